#pragma once
// DOATSU.SIK: the earth-pressure report data EPCALC hands to EPPRINT.
//
// Six header lines, then for each report case (sik_block_order) the blocks of
// partial factors and design values (DGANMA), apparent seismic coefficients
// (SHINDO), earth pressures per layer (DOATSU), hydrodynamic pressure (DOSUI),
// loads (KAJYU) and other forces (ETC). EPCALC collects the blocks case by case
// and writes the file once with write_doatsu_sik; EPPRINT reads it back with
//   auto lines = kit::LineReader::open("DOATSU.SIK");
//   DoatsuSikFile file = read_doatsu_sik(*lines, embedment_method);
// and finds a block with file.find(kind, situation, case_index).

#include <string>
#include <variant>
#include <vector>

#include "engines/kit/handover/doatsu_sik_records.h"
#include "engines/kit/handover/gairyok.h"
#include "engines/kit/handover/layout_io.h"

namespace kpz::kit::handover {

inline constexpr const char* kDoatsuSikFileName = "DOATSU.SIK";

struct DoatsuSikHeader {
  int calc_mode = 0, rounding = 0, situations = 1, arbitrary_input = 0, apparent_kh_mode = 0;
  int clay_seismic_formula = 0, clay_seismic_method = 0, rwl_kh_treatment = 0, lwl_kh_treatment = 0;
  int persistent_clay_method = 0, negative_root_method = 0, passive_angle_method = 0;
  int clay_compare_upper = 0, clay_compare_lower = 0;
  double wall_friction_active[2] = {}, wall_friction_passive[2] = {};  // persistent, seismic (degrees)
  double design_kh = 0.0, apparent_kh = 0.0, consolidation_ratio = 0.0, seabed_slope = 0.0;
  double seabed_level[2] = {}, seabed_level_minus_10[2] = {};
  double water_unit_weight = 0.0, crown_level = 0.0, superstructure_top = 0.0, lwl = 0.0;
  double residual_water_level = 0.0, residual_water_pressure = 0.0, clay_angle_active_seismic = 0.0;
  int kh_digits = 0;
  int method_flag = 1;  // 1 free earth support, 2 deflection curve
  int traction_flag = 0;
};

struct DganmaBlock {
  PartialFactorSet factors{};
  DesignValueSet values{};
};

struct ShindoBlock {
  ApparentSeismicData active{}, passive{};
};

// One layer of the earth-pressure table; angles in degrees (0.1). The passive
// side writes constants in place of the values it does not have.
struct EarthPressureLayer {
  int soil_type = 0;  // 1 sandy, 2 clayey
  double apparent_kh[2] = {}, top_level = 0.0, bottom_level = 0.0;
  double thickness = 0.0, surcharge[2] = {};
  double overburden[2] = {}, saturated_unit_weight = 0.0, layer_unit_weight = 0.0;
  double friction_angle = 0.0, wall_angle = 0.0, cohesion[2] = {};
  double coefficient[2] = {}, seismic_angle[2] = {}, term1[2] = {};
  double term2[2] = {}, intensity[2] = {}, residual_water_pressure[2] = {}, failure_angle[2] = {};
  double overburden_dl[2] = {}, cohesion_dl[2] = {}, dl_term1[2] = {}, dl_term2[2] = {};
  int clay_zero_flag = 0;
  double clay_zero_level = 0.0;
};

struct EarthPressureSide {
  int first_index = 0, second_index = 0;  // crown and superstructure rows (active), DL row twice (passive)
  double wall_friction = 0.0;             // degrees
  double slope = 0.0;                     // ground (active) or seabed (passive)
  std::vector<EarthPressureLayer> layers;
};

struct DoatsuBlock {
  EarthPressureSide active, passive;
};

struct DosuiBlock {
  double step = 0.0, start_level = 0.0;
  std::vector<double> depth, intensity;  // of equal length
};

struct ActiveLoadSegment {
  double top_level = 0.0, bottom_level = 0.0;
  double earth_pressure[2] = {}, residual_water[2] = {}, hydrodynamic[2] = {};
};

struct KajyuBlock {
  std::vector<ActiveLoadSegment> active;
  std::vector<Segment> passive;
};

struct EtcBlock {
  std::vector<GairyokForce> forces;
  double other_force = 0.0, other_moment = 0.0;  // written only after forces
};

enum class SikBlockKind { Dganma, Shindo, Doatsu, Dosui, Kajyu, Etc };

struct SikBlockKey {
  SikBlockKind kind;
  int situation;
  int case_index;
  bool operator==(const SikBlockKey&) const = default;
  // "KAJYU01", "SHINDO2": the name the engine's messages give the block.
  std::string name() const;
};

struct SikBlock {
  SikBlockKey key{};
  int embedment_method = 6;  // picks the case label
  std::variant<DganmaBlock, ShindoBlock, DoatsuBlock, DosuiBlock, KajyuBlock, EtcBlock> data;
};

// The blocks of the report cases in the file's order: per case the persistent
// blocks, the seismic ones (both situations, not case 3) after their kind's
// persistent one.
std::vector<SikBlockKey> sik_block_order(int situations, int traction_flag, int embedment_method);

struct DoatsuSikFile {
  DoatsuSikHeader header;
  std::vector<SikBlock> blocks;
  // The block of that key, nullptr when the file has none.
  const SikBlock* find(SikBlockKind kind, int situation, int case_index) const;
};

std::string write_doatsu_sik_header(const DoatsuSikHeader& header);
std::string write_sik_block(const SikBlock& block);
std::string write_doatsu_sik(const DoatsuSikFile& file);

// Counts beyond a record's room are stored cut to it; a short file leaves the
// rest as the last line gives it.
DoatsuSikFile read_doatsu_sik(LineReader& file, int embedment_method);

// What a checked read found wrong: the file ended inside the record, or a count
// lay outside its record's room (the record then holds it cut to the room).
struct SikReadCheck {
  bool ended = false;
  bool over_room = false;
  bool sound() const { return !ended && !over_room; }
};

// The header, and one block of the given key, read one at a time (the report
// writers consume the file in their page order).
SikReadCheck read_doatsu_sik_header_checked(LineReader& file, DoatsuSikHeader& header);
SikReadCheck read_sik_block_checked(LineReader& file, SikBlock& block);

// The pieces of a block by themselves (the report readers take them one by one).
std::string write_partial_factors(const PartialFactorSet& factors);
std::string write_design_values(const DesignValueSet& values);
std::string write_apparent_seismic(const ApparentSeismicData& data);
void read_partial_factor_lines(LineReader& file, PartialFactorSet& factors);
void read_design_value_lines(LineReader& file, DesignValueSet& values);
void read_apparent_seismic_lines(LineReader& file, ApparentSeismicData& data);

}  // namespace kpz::kit::handover
