/*
 * Turns the results of each computed case into the kit's report records and writes them out as one
 * text. A CaseReport only points at the run's data; block_of copies what one block kind needs into
 * a SikBlock, converting angles to degrees on the way. ReportDataFile keeps these blocks in a map
 * by name, so cases may be added in a different order from the one the file needs. At the end,
 * write puts the header first and fetches the blocks in the kit's order. The text layout itself is
 * left to the kit's writers and readers.
 */
#include "engines/earthpressure/report_data_file.h"

#include <algorithm>
#include <cmath>

#include "engines/kit/angles.h"
#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "engines/kit/rounding.h"

namespace kpz::ep {
namespace {

namespace ho = kit::handover;
using ho::SikBlockKind;

// Radians to degrees, to 0.1 degree.
double deg(double radians) { return kit::round_to_decimals(kit::degrees(radians), 1); }

// The message for a block the run did not compute, by its kind.
std::string missing_block_message(const std::string& name) {
  struct Kind {
    const char* prefix;
    const char* what;
  } kinds[] = {{"DGANMA", "部分係数用"}, {"SHINDO", "見かけの震度用"}, {"DOATSU", "土圧用"},
               {"DOSUI", "動水圧用"},    {"KAJYU", "荷重用"},           {"ETC", "その他外力用"}};
  // A block name is its kind followed by a number, so only the start is compared: KAJYU01 matches
  // KAJYU. A name that fits no prefix falls through to the general message below.
  for (const auto& k : kinds)
    if (name.rfind(k.prefix, 0) == 0)
      return std::string("(ERROR)-") + k.what + "中間ファイル(" + name + ".TMP)がオープンできません.";
  return "(ERROR)-中間ファイル(" + name + ".TMP)がオープンできません.";
}

// Sets the part shared by all kinds. The conditions pointer is read here, so it must be valid
// whichever block is asked for.
ho::SikBlock make_block(const CaseReport& r, SikBlockKind kind) {
  ho::SikBlock b;
  b.key = {kind, r.situation, r.case_index};
  b.embedment_method = r.conditions->embedment_method;
  return b;
}

// Serves active and passive rows alike through the fields they have in common. A working row holds
// its own top level, so the caller supplies the bottom, taken from the next row's top.
ho::EarthPressureLayer common_layer(const auto& a, double bottom_level) {
  ho::EarthPressureLayer out;
  // The record numbers soil types one higher than the working tables: type 0 is stored as 1.
  out.soil_type = a.soil_type + 1;
  out.apparent_kh[0] = a.apparent_kh[0];
  out.apparent_kh[1] = a.apparent_kh[1];
  out.top_level = a.top_level;
  out.bottom_level = bottom_level;
  out.thickness = a.thickness;
  out.surcharge[0] = a.surcharge[0];
  out.surcharge[1] = a.surcharge[1];
  out.overburden[0] = a.overburden[0];
  out.overburden[1] = a.overburden[1];
  out.saturated_unit_weight = a.saturated_unit_weight;
  out.layer_unit_weight = a.layer_unit_weight;
  out.friction_angle = deg(a.friction_angle);
  out.wall_angle = deg(a.wall_angle);
  out.cohesion[0] = a.cohesion[0];
  out.cohesion[1] = a.cohesion[1];
  out.failure_angle[0] = deg(a.failure_angle[0]);
  out.failure_angle[1] = deg(a.failure_angle[1]);
  return out;
}

ho::DoatsuBlock doatsu_record(const CaseReport& r) {
  const CaseTables& t = *r.tables;
  const Conditions& c = *r.conditions;
  const int s = r.situation;
  ho::DoatsuBlock out;

  // The friction angle in the side's head is taken from row 0 for the current situation and stands
  // for the whole side, while the wall angle is stored layer by layer.
  ho::EarthPressureSide& land = out.active;
  land.first_index = r.indices->land_crown;
  land.second_index = r.indices->land_superstructure;
  land.wall_friction = deg(t.active[0].wall_friction[s]);
  land.slope = c.ground_slope;
  // The last working row only closes the layer above it, so 3 rows give 2 layers. The max keeps
  // the loop empty when the table has no rows.
  for (int i = 0; i < std::max(t.active_count - 1, 0); ++i) {
    const ActiveLayerRow& a = t.active[i];
    const LayerPressureRow& p = t.active_pressure[i];
    ho::EarthPressureLayer row = common_layer(a, t.active[i + 1].top_level);
    for (int e : {0, 1}) {
      row.coefficient[e] = p.coefficient[e];
      // The active rows carry no seismic angle of their own here, so it is derived from the
      // apparent coefficient: 0.2 gives atan(0.2) = 11.31 degrees, stored as 11.3.
      row.seismic_angle[e] = deg(std::atan(a.apparent_kh[e]));
      row.term1[e] = p.term1[e];
      row.term2[e] = p.term2[e];
      row.intensity[e] = p.intensity[e];
      row.residual_water_pressure[e] = p.residual_water_pressure[e];
      row.overburden_dl[e] = a.overburden_dl[e];
      row.cohesion_dl[e] = a.cohesion_dl[e];
    }
    // Only the upper end has separate values for these terms; the lower end repeats the ordinary
    // lower terms.
    row.dl_term1[0] = p.dl_term1;
    row.dl_term1[1] = p.term1[1];
    row.dl_term2[0] = p.dl_term2;
    row.dl_term2[1] = p.term2[1];
    row.clay_zero_flag = a.clay_zero_flag;
    row.clay_zero_level = a.clay_zero_level;
    land.layers.push_back(row);
  }

  ho::EarthPressureSide& sea = out.passive;
  // The sea side has a single starting row, the design seabed, so both indices are the same.
  sea.first_index = sea.second_index = r.indices->sea_dl;
  sea.wall_friction = deg(t.passive[0].wall_friction[s]);
  sea.slope = c.seabed_slope;
  for (int i = 0; i < std::max(t.passive_count - 1, 0); ++i) {
    const PassiveLayerRow& a = t.passive[i];
    const PassivePressureRow& p = t.passive_pressure[i];
    ho::EarthPressureLayer row = common_layer(a, t.passive[i + 1].top_level);
    for (int e : {0, 1}) {
      row.coefficient[e] = p.coefficient[e];
      // Unlike the active side, the passive row already holds this angle in radians, so only the
      // unit changes. The terms, residual water and clay zero fields are not set for passive
      // layers and stay as the record initialises them.
      row.seismic_angle[e] = deg(a.seismic_angle[e]);
      row.intensity[e] = p.intensity[e];
    }
    sea.layers.push_back(row);
  }
  return out;
}

ho::DosuiBlock dosui_record(const HydrodynamicProfile& h) {
  ho::DosuiBlock out;
  out.step = h.step;
  out.start_level = h.start_level;
  // The count is held within the array size because it sets how far the two copies below read; a
  // negative count gives empty lists.
  const int count = std::clamp(h.point_count, 0, MAX_HYDRODYNAMIC_POINTS);
  out.depth.assign(h.depth, h.depth + count);
  out.intensity.assign(h.intensity, h.intensity + count);
  return out;
}

ho::KajyuBlock kajyu_record(const LoadTables& l) {
  ho::KajyuBlock out;
  // Each record spans from one load row to the next, so the last row gives only a bottom level.
  // Writing the test as i + 1 < count also makes tables of 0 or 1 row yield nothing.
  for (int i = 0; i + 1 < l.active_count; ++i) {
    const ActiveLoadRow& a = l.active[i];
    out.active.push_back({a.level,
                          l.active[i + 1].level,
                          {a.earth_pressure[0], a.earth_pressure[1]},
                          {a.residual_water[0], a.residual_water[1]},
                          {a.hydrodynamic[0], a.hydrodynamic[1]}});
  }
  for (int j = 0; j + 1 < l.passive_count; ++j)
    out.passive.push_back({l.passive[j].level, l.passive[j + 1].level, l.passive[j].passive_intensity[0],
                           l.passive[j].passive_intensity[1]});
  return out;
}

ho::EtcBlock etc_record(const CaseReport& r) {
  const ExternalForces& forces = r.conditions->forces[r.situation];
  const ResultantTables& res = *r.results;
  ho::EtcBlock out;
  // Input forces and their results share the index f, so the results must come from the same force
  // list, in the same order.
  for (int f = 0; f < std::clamp(forces.count, 0, MAX_EXTERNAL_FORCES); ++f)
    out.forces.push_back({forces.rows[f].level, res.forces[f].arm, forces.rows[f].force, res.forces[f].design_force,
                          res.forces[f].moment, forces.rows[f].name});
  // The totals include the earth pressure, so subtracting it leaves the other forces: a total of
  // 120 with 100 from earth gives 20. This holds only once both resultant calculations have run
  // for the case.
  out.other_force = res.resultants.total_force - res.resultants.earth_force;
  out.other_moment = res.resultants.total_moment - res.resultants.earth_moment;
  return out;
}

// Reads just the pointers the chosen kind needs, besides the conditions. The seismic records and
// the hydrodynamic profile are therefore not touched unless their own block is requested.
ho::SikBlock block_of(const CaseReport& r, SikBlockKind kind) {
  ho::SikBlock b = make_block(r, kind);
  switch (kind) {
    case SikBlockKind::Dganma:
      b.data = ho::DganmaBlock{*r.factors, *r.design_values};
      break;
    case SikBlockKind::Shindo:
      b.data = ho::ShindoBlock{*r.active_seismic, *r.passive_seismic};
      break;
    case SikBlockKind::Doatsu:
      b.data = doatsu_record(r);
      break;
    case SikBlockKind::Dosui:
      b.data = dosui_record(*r.hydrodynamic);
      break;
    case SikBlockKind::Kajyu:
      b.data = kajyu_record(*r.loads);
      break;
    case SikBlockKind::Etc:
      b.data = etc_record(r);
      break;
  }
  return b;
}

ho::DoatsuSikHeader header_record(const Conditions& c, double pw) {
  ho::DoatsuSikHeader h;
  h.calc_mode = c.calc_mode;
  h.rounding = c.rounding;
  // A review switch of 3 means both situations are reported, any other value one.
  // report_block_order uses the same test, and the two must agree or the header would announce a
  // different number of situations than the file holds.
  h.situations = c.review_switch == 3 ? 2 : 1;
  h.arbitrary_input = c.arbitrary_input;
  h.apparent_kh_mode = c.apparent_kh_mode;
  h.clay_seismic_formula = c.clay_seismic_formula;
  h.clay_seismic_method = c.clay_seismic_method;
  h.rwl_kh_treatment = c.rwl_kh_treatment;
  h.lwl_kh_treatment = c.lwl_kh_treatment;
  h.persistent_clay_method = c.persistent_clay_method;
  h.negative_root_method = c.negative_root_method;
  h.passive_angle_method = c.passive_angle_method;
  h.clay_compare_upper = c.clay_compare_upper;
  h.clay_compare_lower = c.clay_compare_lower;
  for (int s : {0, 1}) {
    h.wall_friction_active[s] = c.wall_friction_active[s];
    h.wall_friction_passive[s] = c.wall_friction_passive[s];
    h.seabed_level[s] = c.seabed_level[s];
    // Stored alongside the level itself: a seabed at -5.0 gives -15.0.
    h.seabed_level_minus_10[s] = c.seabed_level[s] - 10.0;
  }
  h.design_kh = c.design_kh;
  h.apparent_kh = c.apparent_kh;
  h.consolidation_ratio = c.consolidation_ratio;
  h.seabed_slope = c.seabed_slope;
  h.water_unit_weight = c.water_unit_weight;
  h.crown_level = c.crown_level;
  h.superstructure_top = c.superstructure_top;
  h.lwl = c.lwl;
  h.residual_water_level = c.residual_water_level;
  h.residual_water_pressure = pw;
  h.clay_angle_active_seismic = c.clay_angle_active[1];
  h.kh_digits = c.kh_digits;
  // The header reduces the embedment method to two choices: method 6 gives 1, all others 2.
  h.method_flag = c.embedment_method == 6 ? 1 : 2;
  h.traction_flag = c.traction_flag;
  return h;
}

}  // namespace

std::string partial_factor_lines(const PartialFactorSet& f) { return ho::write_partial_factors(f); }

std::string design_value_lines(const DesignValueSet& v) { return ho::write_design_values(v); }

std::string shindo_block_lines(const ApparentSeismicData& d) { return ho::write_apparent_seismic(d); }

std::string dganma_block(const CaseReport& r) { return ho::write_sik_block(block_of(r, SikBlockKind::Dganma)); }
std::string shindo_block(const CaseReport& r) { return ho::write_sik_block(block_of(r, SikBlockKind::Shindo)); }
std::string doatsu_block(const CaseReport& r) { return ho::write_sik_block(block_of(r, SikBlockKind::Doatsu)); }
std::string dosui_block(const CaseReport& r) { return ho::write_sik_block(block_of(r, SikBlockKind::Dosui)); }
std::string kajyu_block(const CaseReport& r) { return ho::write_sik_block(block_of(r, SikBlockKind::Kajyu)); }
std::string etc_block(const CaseReport& r) { return ho::write_sik_block(block_of(r, SikBlockKind::Etc)); }

std::string doatsu_sik_header(const Conditions& c, double pw) {
  return ho::write_doatsu_sik_header(header_record(c, pw));
}

// The apparent seismic and hydrodynamic blocks exist only for situation 1. The sequence here does
// not decide the file's order, since write looks blocks up by name.
std::vector<ho::SikBlock> case_blocks(const CaseReport& r) {
  std::vector<ho::SikBlock> blocks;
  blocks.push_back(block_of(r, SikBlockKind::Dganma));
  if (r.situation == 1) blocks.push_back(block_of(r, SikBlockKind::Shindo));
  blocks.push_back(block_of(r, SikBlockKind::Doatsu));
  blocks.push_back(block_of(r, SikBlockKind::Kajyu));
  blocks.push_back(block_of(r, SikBlockKind::Etc));
  if (r.situation == 1) blocks.push_back(block_of(r, SikBlockKind::Dosui));
  return blocks;
}

std::vector<std::string> report_block_order(const Conditions& c) {
  std::vector<std::string> names;
  for (const ho::SikBlockKey& key :
       ho::sik_block_order(c.review_switch == 3 ? 2 : 1, c.traction_flag, c.embedment_method))
    names.push_back(key.name());
  return names;
}

// The name is taken before the block is moved into the map. Adding the same situation and case
// again replaces the earlier block instead of keeping both.
void ReportDataFile::add_case(const CaseReport& report) {
  for (ho::SikBlock& block : case_blocks(report)) {
    const std::string name = block.key.name();
    blocks.insert_or_assign(name, std::move(block));
  }
}

// The whole text is put together before anything is written, so a block that is not found stops
// the run before the output file is touched. The lookup result is used straight after the check,
// which relies on stop_with_error not returning.
void ReportDataFile::write(const Conditions& conditions, double pw) const {
  std::string out = doatsu_sik_header(conditions, pw);
  for (const std::string& name : report_block_order(conditions)) {
    const auto found = blocks.find(name);
    if (found == blocks.end()) kit::stop_with_error(missing_block_message(name));
    out += ho::write_sik_block(found->second);
  }
  kit::write_run_output(kDoatsuSikFileName, out);
}

// This reader and the two below pass the record to the kit, which fills it in place; the return
// value says nothing about lines that were absent.
int read_partial_factors(kit::LineReader& file, PartialFactorSet& f) {
  ho::read_partial_factor_lines(file, f);
  return 0;
}

int read_design_values(kit::LineReader& file, DesignValueSet& v) {
  ho::read_design_value_lines(file, v);
  return 0;
}

int read_shindo_block(kit::LineReader& file, ApparentSeismicData& d) {
  ho::read_apparent_seismic_lines(file, d);
  return 0;
}

}  // namespace kpz::ep
