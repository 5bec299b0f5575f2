/*
 * Declares the plain records that pass between the programs through the two HIKAE files, with a
 * write and a read function for each. The records hold values as they were handed in: nothing here
 * computes, compares or converts one field from another. A writer returns the bytes of its header
 * or block, and a reader fills a record the caller owns from a LayoutReader shared by successive
 * calls. Fields start at zero unless a default says otherwise, so a case left unset is written as
 * zeros.
 */
#pragma once
// HIKAE.SIK (read by the anchorage report writer) and HIKAE.ECJ (read by the
// proposed-model builder): the header lines and the blocks of the tie members,
// the wales and the decided tie length. Each is described once; HIKAE writes
// through it and the readers take it back with a LayoutReader over the file,
// block after block, skipping the "$" titles. Levels are levels (m); "%f"/"%lf"
// print six decimals. Texts are CP932 bytes.

#include <array>
#include <string>
#include <vector>

#include "engines/kit/handover/layout_io.h"

namespace kpz::kit::handover::hikae {

inline constexpr const char* kSikFileName = "HIKAE.SIK";
inline constexpr const char* kEcjFileName = "HIKAE.ECJ";
// Titles are given as UTF-8 and converted by LayoutWriter::title, while the names inside the
// records are CP932 already and are written byte for byte. A title has to begin with "$", or the
// reader would take it for a data line.
inline constexpr const char* kTieRodTitle = "$ タイロッド許容応力データ";
inline constexpr const char* kOtherTieTitle = "$ タイロッド以外許容応力データ";
// Index 0 is the front sheet pile side, index 1 the anchorage side. With two to choose from,
// write_wale_block has no default title.
inline constexpr const char* kWaleTitle[2] = {"$ 腹起こし許容応力データ[前面矢板側]", "$ 腹起こし許容応力データ[控え矢板側]"};
inline constexpr const char* kDecidedLengthTitle = "$ 決定タイ材長さデータ";

using Three = std::array<double, 3>;  // persistent, variable, traction

// HIKAE.SIK's first 20 lines (no title).
struct SikHeader {
  // The type of a field is part of the format: an int is written with "%d", a double with six
  // decimals. Changing one to the other changes the bytes of the file.
  int calc_mode = 0, rounding = 0, situations = 0, traction_flag = 0, traction_anchorage_flag = 0,
      given_pressure_flag = 0, anchorage_type = 0, corrosion_switch = 0, tie_kind = 0, tie_material = 0,
      apparent_seismic_switch = 0, short_pile_flag = 0;
  // constant_two is an ordinary field that starts at 2, not a Fixed column, so a reader replaces
  // it with what the file holds.
  int seismic_clay_formula = 0, constant_two = 2, rwl_seismic_treatment = 0, persistent_clay_method = 0,
      negative_root_method = 0, seismic_passive_angle_method = 0, seismic_clay_compare_upper = 0,
      seismic_clay_compare_lower = 0;
  int anchor_pile_method = 0;
  double n_value = 0, embedment_factor = 0;
  double tie_level = 0, tie_angle_section = 0;
  std::array<double, 4> preset_failure_angle{};
  // In the file these four are followed by five constant columns that have no field here.
  double residual_water_level = 0, design_seismic = 0, apparent_seismic = 0, consolidation_coefficient = 0;
  int displacement_switch = 0;
  Three allowable_displacement{};
  double superstructure_top = 0, length_from_anchorage_top = 0;
  int anchorage_position_flag = 0;
  double anchor_pile_tie_level = 0, coupled_tie_level = 0;
  double road_loading_width = 0, road_alpha_persistent = 0, road_alpha_seismic = 0;
  int k_reduction_switch = 0;
  // The layout neither adds nor takes off the one in coupled_pile_kind_plus_one; the number goes
  // through unchanged.
  int design_code = 0, installation_method = 0, coupled_pile_kind_plus_one = 0, max_friction_rule = 0;
  int seismic_decimals = 0;
  int ground_below_tie = 0;
  double tractive_force = 0;
  int sharing_ties = 0;
  Three joint_reduction{};
  std::array<double, 4> corrosion_allowance{};  // tie, front-wall wale, anchorage wale, anchor pile
  int protrusion_flag = 0;
  // bearing_cohesion and bearing_n share one file line, the pull and push values the next, and
  // bearing_analysis has its own.
  Three bearing_cohesion{}, bearing_n{}, bearing_pull{}, bearing_push_end{}, bearing_push_friction{},
      bearing_analysis{};
};

// One row of the pipe table. The file has a sixth column, a constant that is dropped on reading.
struct PipeSectionLine {
  double outer_diameter = 0, thickness = 0, constant = 0, inertia = 0, modulus = 0;
};
// One row of the H-section table; its seventh column in the file is a constant as well.
struct HSectionLine {
  double h = 0, b = 0, t1 = 0, t2 = 0, inertia = 0, modulus = 0;
};

// HIKAE.ECJ's header.
struct EcjHeader {
  int anchorage_type = 0, short_pile_flag = 0, burden_width_flag = 0;
  double burden_width = 0;
  int burden_width_piles = 0, anchor_pile_form = 0, u_pile_variety = 0, tie_kind = 0, tie_material = 0;
  // These lists and the two section tables have no count field: the vector's size is written as
  // the count, and a reader sizes the vector from it.
  std::vector<int> chosen_piles, chosen_added_piles;
  std::vector<PipeSectionLine> pipes;
  std::vector<HSectionLine> h_sections;
  // Stands twice on its line in the file.
  double added_pile_reduction = 0;
  // Not derived from tie_selection, so whoever fills the record keeps the two in step: 2 with two
  // entries, -1 with an empty list.
  int tie_selection_count = 0;  // -1 for all
  std::vector<int> tie_selection;  // 0-based
  double tie_service_life = 0, tie_corrosion_rate = 0;
  Three tie_analysis_factor{}, tie_yield_factor{};
  Three rod_yield_small{}, rod_yield_large{};  // by case: φ ≦ 40 mm, φ > 40 mm
  double ground_effective_width = 0, anchorage_effective_width = 0, reduction_i = 0, reduction_z = 0;
};

// Members are grouped by type, not in file order: burden_width, for instance, stands on the line
// of the reactions, and required_diameter shares the last line with diameter, area and stress.
struct TieRodBlock {
  int situations = 0, traction_flag = 0;
  double service_life = 0, corrosion_rate = 0, corrosion_loss = 0;
  Three reaction{};
  double burden_width = 0, angle_section = 0, angle_plan = 0, tractive_force = 0;
  int sharing_ties = 0;
  Three tie_force{}, analysis_factor{}, yield_factor{}, yield_stress{}, design_yield{}, required_diameter{};
  double diameter = 0, area = 0;
  Three stress{};
};

struct OtherTieBlock {
  int situations = 0, traction_flag = 0;
  Three reaction{};
  double burden_width = 0, angle_section = 0, angle_plan = 0, tractive_force = 0;
  int sharing_ties = 0;
  Three tie_force{};
  // A real column that is written and read back, unlike the constant ones.
  double reserved = 0;
  Three design_resistance{};
  // Last on its line after the numbers. Blanks inside it survive, leading blanks are lost on
  // reading.
  std::string name;
  double capacity = 0, allowable = 0;
  Three yield_factor{}, analysis_factor{}, design_tension{};
};

struct WaleBlock {
  int situations = 0, traction_flag = 0;
  double service_life = 0, burden_width = 0, corrosion_rate = 0, corrosion_loss = 0, tractive_force = 0;
  int sharing_ties = 0;
  Three tie_force{}, moment{};
  // Carried beside the three moments and not worked out from them on writing; governing_yield and
  // governing_factor are handled the same way.
  double governing_moment = 0;
  Three design_yield{};
  double governing_yield = 0;
  Three yield_stress{}, yield_factor{}, analysis_factor{};
  double governing_factor = 0;
  double h = 0, b = 0, t1 = 0, t2 = 0, modulus = 0, modulus_used = 0;
  Three stress{};
  double divisor = 0;
  int present = 0, user = 0;
  // Has a line of its own, so leading blanks are kept here, unlike in OtherTieBlock.
  std::string name;
};

struct DecidedTieLength {
  Three distance{};  // 0 for a case not taken
  double decided = 0, design = 0;
};

// Layer block: one soil table of a case with its working values (levels in m).
struct LayerBlockLayer {
  // One layer takes eight lines in the file. Several columns there are constants with no member
  // here, so the member count says nothing about the column count.
  int soil_kind = 0;
  double seismic_top = 0, seismic_bottom = 0, top_level = 0, bottom_level = 0;
  double thickness = 0, surcharge = 0;
  double overburden_top = 0, overburden_bottom = 0, unit_weight_saturated = 0, unit_weight_wet = 0,
         unit_weight_submerged = 0, unit_weight_used = 0;
  double friction_angle = 0, wall_inclination = 0, cohesion = 0, cohesion_gradient = 0, cohesion_top = 0,
         cohesion_bottom = 0;
  double coefficient_top = 0, coefficient_bottom = 0, seismic_angle_top = 0, seismic_angle_bottom = 0,
         first_term_top = 0, first_term_bottom = 0;
  double second_term_top = 0, second_term_bottom = 0, intensity_top = 0, intensity_bottom = 0,
         failure_angle_top = 0, failure_angle_bottom = 0;
};
struct LayerBlock {
  // Written right after the layer count, in this order.
  int second_index = 0, first_index = 0;
  double wall_friction = 0, ground_slope = 0;
  std::vector<LayerBlockLayer> layers;
};

// Seismic block: the apparent seismic coefficients of one layer set.
struct SeismicBlockLayer {
  double seismic_top = 0, seismic_bottom = 0, top_level = 0, bottom_level = 0;
  // surcharge fills two columns of the file, as it does in LayerBlockLayer.
  double thickness = 0, surcharge = 0, water_top = 0, water_bottom = 0;
  double overburden_top = 0, overburden_bottom = 0, unit_weight_saturated = 0, unit_weight_used = 0;
  double seismic_angle_top = 0, seismic_angle_bottom = 0;
  double weight_above = 0, saturated_sum = 0, used_sum = 0;
};
struct SeismicBlock {
  // Follows the layer count on the head line of the block.
  int layer_index = 0;
  std::vector<SeismicBlockLayer> layers;
};

// Slab horizontal-force block.
struct SlabForceLayer {
  double top = 0, bottom = 0, intensity_top = 0, intensity_bottom = 0;  // depths
};
struct SlabForcePart {
  int rectangle = 0;  // 1 rectangle, 0 triangle
  double width = 0, height = 0, resultant = 0;
};
// Holds two tables of independent length. The layers come first; the second table opens with a
// line that holds the number of parts and the total.
struct SlabForceBlock {
  int first_soil_kind = 0;
  double reduced_resistance[2]{}, reduction_depth = 0, reduction_force = 0;
  int reduced = 0;
  std::vector<SlabForceLayer> layers;
  double total = 0;
  std::vector<SlabForcePart> parts;
};

// Slab safety block: all three cases, a case not taken with zeros.
struct SlabSafetyCase {
  double active = 0, passive = 0, tie = 0;
  double active_factor = 0, passive_factor = 0, tie_factor = 0;
  double active_design = 0, passive_design = 0, tie_design = 0;
  double analysis_factor = 0, resistance_ratio = 0, required_safety = 0, design_action = 0;
};
struct SlabSafetyBlock {
  double top_level = 0, bottom_level = 0, tie_level = 0;
  // Fixed at three with no count in the file, so leaving a case out would put a reader out of step
  // with the lines after it.
  std::array<SlabSafetyCase, 3> cases{};
  std::string short_pile_section;  // CP932; empty without the short pile
  // Written after the section name on the same line, and there even when the name is empty.
  double short_pile_values[2]{};
};

// Distance block: the failure planes of one case.
struct DistanceSegment {
  // One file line for each segment.
  double lower_level = 0, height = 0, angle = 0, run = 0;
};
struct DistanceBlock {
  int reserved = 0, active_segments = 0;
  double active_runs = 0, passive_runs = 0, distance = 0, active_start_level = 0, passive_start_depth = 0;
  std::vector<DistanceSegment> segments;
  int backfill_switch = 0;
  double backfill_top_level = 0, backfill_top_x = 0, backfill_bottom_level = 0, backfill_bottom_x = 0,
         backfill_face_angle = 0;
  double slab_top_level = 0, slab_bottom_level = 0, anchorage_tie_level = 0;
  int reduced = 0;
  double slab_intersection_depth = 0, slab_intersection_x = 0;
  // Last line of the block, with this one value on it.
  double anchorage_passive_start_depth = 0;
};

// Stands inside the slab safety block, ahead of its last line, and not at its head; the block's
// own title is passed to write_slab_safety_block.
inline constexpr const char* kShortPileComment = "$ 長杭とみなし得ない場合の鋼材諸元";

// Each returns the title and the data lines as one string, so a file is built by joining the
// strings in order. Doubles given to line() go through refuse_unwritable_result before they are
// printed.
std::string write_layer_block(const LayerBlock& block, const char* title);
std::string write_seismic_block(const SeismicBlock& block, const char* title);
std::string write_slab_force_block(const SlabForceBlock& block, const char* title);
std::string write_slab_safety_block(const SlabSafetyBlock& block, const char* title);
std::string write_distance_block(const DistanceBlock& block, const char* title = "$ タイ材長さ用データ");
// The record need not be fresh: its tables are resized to the counts in the file and the fields of
// each row are overwritten.
void read_layer_block(LayoutReader& io, LayerBlock& block);
void read_seismic_block(LayoutReader& io, SeismicBlock& block);
void read_slab_force_block(LayoutReader& io, SlabForceBlock& block);
void read_slab_safety_block(LayoutReader& io, SlabSafetyBlock& block);
void read_distance_block(LayoutReader& io, DistanceBlock& block);

// The two headers are written without a title, so their first data line is the first line of the
// string.
std::string write_sik_header(const SikHeader& header);
std::string write_ecj_header(const EcjHeader& header);
std::string write_tie_rod_block(const TieRodBlock& block, const char* title = kTieRodTitle);
std::string write_other_tie_block(const OtherTieBlock& block, const char* title = kOtherTieTitle);
std::string write_wale_block(const WaleBlock& block, const char* title);
std::string write_decided_tie_length(const DecidedTieLength& block, const char* title = kDecidedLengthTitle);

// Readers over one LayoutReader, in the order the file holds the blocks.
void read_sik_header(LayoutReader& io, SikHeader& header);
void read_ecj_header(LayoutReader& io, EcjHeader& header);
void read_tie_rod_block(LayoutReader& io, TieRodBlock& block);
void read_other_tie_block(LayoutReader& io, OtherTieBlock& block);
void read_wale_block(LayoutReader& io, WaleBlock& block);
void read_decided_tie_length(LayoutReader& io, DecidedTieLength& block);

}  // namespace kpz::kit::handover::hikae
