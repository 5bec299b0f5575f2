/*
 * Carries the anchor slab check from the soil layers to the output text. run_anchor_slab_cases
 * builds the active and passive layers of each case, their pressures and the part acting on the
 * slab, and leaves them in run.slab. apply_slab_distance_reduction then lowers the passive
 * resistance where the given distance is too short, and write_slab_blocks prints what run.slab
 * holds. Call them in that order, with the reactions, the burden width and the start depths of the
 * failure planes already in the run.
 */
#include "engines/anchorage/slab_branch.h"

#include <cmath>
#include <memory>

#include "engines/anchorage/case_setup.h"
#include "engines/anchorage/polygon.h"
#include "engines/anchorage/sik_blocks.h"
#include "engines/anchorage/soil_tables.h"
#include "engines/earthpressure/active_pressure.h"
#include "engines/earthpressure/coefficients.h"
#include "engines/earthpressure/layers.h"
#include "engines/earthpressure/passive_side.h"
#include "engines/embedment/levels.h"
#include "engines/embedment/section_table.h"
#include "engines/kit/angles.h"
#include "engines/kit/engine.h"
#include "engines/kit/handover/hikae_files.h"

namespace kpz::hke {

namespace {

namespace ho = kit::handover::hikae;

constexpr double kToRadians = 0.017453292519943295;
// Least overlap of a layer with the slab height; thinner slivers carry no force.
constexpr double kSlabTolerance = 0.001;
// Depths and distances closer together than this count as equal.
constexpr double kCutTolerance = 0.0001;
constexpr const char* kClayLog = "NRTFUHKB.DAT";
// Every layer of a set and the closing row fit EPCALC's working tables.
static_assert(kMaxHkeSoilLayers + 1 <= ep::MAX_SOIL_LAYERS);
// Lets each layer of a full set have a place in the slab's force record.
static_assert(kMaxHkeSoilLayers <= kMaxSlabLayers);

// The given-pressure rows above the case's start depth, as levels.
ep::ArbitraryPressureTable given_rows_above(const ArbitraryPressureTable& rows, double start) {
  ep::ArbitraryPressureTable out{};
  for (int i = 0; i < rows.count && i < kMaxArbitraryRows && i < ep::MAX_SOIL_LAYERS; ++i) {
    const ArbitraryPressureRow& r = rows.rows[static_cast<std::size_t>(i)];
    // Stopping at the first row that starts at or below the start depth relies on rows ordered by
    // depth. A row crossing the start is kept whole: with a start of 3.0, a row from 2.0 to 4.0
    // stays with its bottom at 4.0, and one beginning at 3.0 ends the loop.
    if (r.top > start - kCutTolerance) break;
    out.levels[i][0] = emb::depth_to_level(r.top);
    out.levels[i][1] = emb::depth_to_level(r.bottom);
    out.intensities[i][0] = r.value1;
    out.intensities[i][1] = r.value2;
    out.row_count = i + 1;
  }
  return out;
}

// The values both sides' working rows share.
template <class Row>
void fill_row(Row& row, const HkeSoilTable& t, const HkeSoilLayer& l, int situation) {
  row.top_level = emb::depth_to_level(l.top);
  row.thickness = l.thickness;
  // Soil kinds count from 1 in the soil table and from 0 in the working rows, so clay, kind 2,
  // becomes 1.
  row.soil_type = l.soil_kind - 1;
  row.friction_angle = l.friction_angle * kToRadians;
  // Only the slot of the current situation is filled, so the same situation number must be used
  // when the row is read. Angles go in as radians here and copy_back returns the failure angles to
  // degrees.
  row.wall_friction[situation] = t.wall_friction * kToRadians;
  row.ground_slope = t.ground_slope * kToRadians;
  row.wall_angle = l.wall_inclination * kToRadians;
  for (int e = 0; e < 2; ++e) {
    row.seismic_angle[e] = l.seismic_angle[e] * kToRadians;
    row.apparent_kh[e] = l.apparent_seismic[e];
    row.overburden[e] = l.overburden[e];
    row.cohesion[e] = l.cohesion_at[e];
    row.surcharge[e] = t.surcharge;
  }
}

// Layer rows and the closing row at the bottom of the last layer.
void fill_working_rows(const HkeSoilTable& active, const HkeSoilTable& passive, int situation, ep::CaseTables& t) {
  // The layers take rows 0 to count − 1 and the closing row follows. Three layers give a row count
  // of 4, with row 3 carrying only the bottom level of the third layer. For an empty set the count
  // is still 1, but no level is set, because there is no last layer to read.
  for (int i = 0; i < active.count; ++i) {
    fill_row(t.active[i], active, active.layers[static_cast<std::size_t>(i)], situation);
    t.active[i].kh_kind[0] = t.active[i].kh_kind[1] = 1;
  }
  if (active.count > 0)
    t.active[active.count].top_level = emb::depth_to_level(active.layers[static_cast<std::size_t>(active.count - 1)].bottom);
  t.active_count = active.count + 1;
  for (int i = 0; i < passive.count; ++i)
    fill_row(t.passive[i], passive, passive.layers[static_cast<std::size_t>(i)], situation);
  if (passive.count > 0)
    t.passive[passive.count].top_level =
        emb::depth_to_level(passive.layers[static_cast<std::size_t>(passive.count - 1)].bottom);
  t.passive_count = passive.count + 1;
}

// Keeps the rule of the force record that an intensity is never negative, so soil that would pull
// on the slab counts as zero pressure.
double not_negative(double intensity) { return intensity < 0 ? 0.0 : intensity; }

// Returns the results by row number, which works because the working rows were filled in the order
// of the sets. The closing rows are not read.
void copy_back(const ep::CaseTables& t, HkeSoilTable& active, HkeSoilTable& passive) {
  for (int i = 0; i < active.count; ++i) {
    HkeSoilLayer& l = active.layers[static_cast<std::size_t>(i)];
    const ep::LayerPressureRow& p = t.active_pressure[i];
    for (int e = 0; e < 2; ++e) {
      l.pressure_terms[0][e] = p.coefficient[e];
      l.pressure_terms[1][e] = p.term1[e];
      l.pressure_terms[2][e] = p.term2[e];
      l.intensity[e] = not_negative(p.intensity[e]);
      l.failure_angle[e] = kit::degrees(t.active[i].failure_angle[e]);
    }
  }
  for (int i = 0; i < passive.count; ++i) {
    HkeSoilLayer& l = passive.layers[static_cast<std::size_t>(i)];
    const ep::PassivePressureRow& p = t.passive_pressure[i];
    for (int e = 0; e < 2; ++e) {
      l.pressure_terms[0][e] = p.coefficient[e];
      // The passive rows supply no separate terms here, so both are zeroed and do not keep old
      // values from the table.
      l.pressure_terms[1][e] = l.pressure_terms[2][e] = 0.0;
      l.intensity[e] = not_negative(p.intensity[e]);
      l.failure_angle[e] = kit::degrees(t.passive[i].failure_angle[e]);
    }
  }
}

// Earth pressures of both sets: EPCALC's routines, or the given tables.
void calc_slab_pressures(const HikaeRun& run, int k, ep::ClayAngleLog& log, HkeSoilTable& active,
                         HkeSoilTable& passive) {
  const HkeConditions& c = run.input.conditions;
  // Only case 1 is calculated as seismic. The traction case, k = 2, shares situation 0 with the
  // first case.
  const int situation = k == 1 ? 1 : 0;
  auto tables = std::make_unique<ep::CaseTables>();
  // The tables must be cleared before filling, since fill_working_rows sets only some of their
  // fields.
  ep::clear_case_tables(*tables);
  fill_working_rows(active, passive, situation, *tables);
  if (c.given_pressure_flag == 1) {
    const double start = run.plane_start_depth[static_cast<std::size_t>(k)];
    const auto& given = run.input.pressures;
    // The first index of the given pressures picks the side, 2 for active and 3 for passive, and
    // the second the case.
    ep::map_arbitrary_active_layers(0, tables->active_count, tables->active, tables->active_pressure,
                                    given_rows_above(given[2][static_cast<std::size_t>(k)], start));
    ep::map_arbitrary_passive_layers(0, tables->passive_count, tables->passive, tables->passive_pressure,
                                     given_rows_above(given[3][static_cast<std::size_t>(k)], start));
    // The reduction at a short distance needs the first passive layer's coefficient.
    if (passive.count > 0) {
      // Only row 0 is needed, because run_slab_case takes the coefficient from the first passive
      // layer alone. The given intensities are not touched.
      const ep::PassiveLayerRow& row = tables->passive[0];
      for (int e = 0; e < 2; ++e)
        tables->passive_pressure[0].coefficient[e] = ep::calc_passive_coefficient(
            {row.ground_slope, row.friction_angle, row.wall_friction[situation], row.wall_angle, row.seismic_angle[e]});
    }
  } else {
    ep::ActivePressureOptions o;
    // The active side takes preset angles 0 and 2; the passive call below takes 1 and 3.
    o.clay_angle_persistent = c.preset_failure_angle[0];
    o.clay_angle_seismic = c.preset_failure_angle[2];
    o.negative_root_method = c.negative_root_method;
    o.clay_method = 2;
    o.persistent_rule = c.persistent_clay_method;
    o.kc = c.consolidation_coefficient;
    o.formula_rule = c.seismic_clay_formula;
    o.compare_upper = c.seismic_clay_compare_upper;
    o.compare_lower = c.seismic_clay_compare_lower;
    ep::calc_active_layer_pressures(&log, o, situation, 0.0, 0, *tables);
    ep::calc_passive_layer_angles(situation, 0, *tables, c.preset_failure_angle[1], c.preset_failure_angle[3],
                                  c.seismic_passive_angle_method);
  }
  copy_back(*tables, active, passive);
}

// Cuts the set at both slab edges so that each layer lies either wholly within the slab height or
// wholly outside it. Each cut goes through a work table, which is then copied back, so the second
// cut works on the result of the first.
void divide_at_slab(HkeSoilTable& set, double top, double bottom) {
  HkeSoilTable work;
  divide_soil_table(0, set, work, top);
  copy_soil_table(work, set);
  divide_soil_table(0, set, work, bottom);
  copy_soil_table(work, set);
}

// The layers over the slab height.
void fill_force_record(const HkeSoilTable& set, double top, double bottom, SlabForceRecord& r) {
  // The reset also clears the reduction and the first-layer values, so these must be set after
  // this call.
  r = SlabForceRecord{};
  for (int i = 0; i < set.count; ++i) {
    const HkeSoilLayer& l = set.layers[static_cast<std::size_t>(i)];
    // For a slab from 1.0 to 3.0, a layer ending at 1.0 and one starting at 3.0 both have zero
    // overlap and are skipped. Layers are not trimmed here, so the set must already be cut at the
    // slab edges.
    if (l.bottom - top < kSlabTolerance || bottom - l.top < kSlabTolerance) continue;
    if (r.layer_count >= kMaxSlabLayers) kit::stop_with_error("(ERROR)-控え版の水平力計算用の土層数が上限を超えました.");
    SlabForceLayer& o = r.layers[static_cast<std::size_t>(r.layer_count++)];
    o.top = l.top;
    o.bottom = l.bottom;
    o.intensity[0] = l.intensity[0];
    o.intensity[1] = l.intensity[1];
  }
}

// Takes one case from the soil table to the force records. The order is fixed: the cut at the
// water level, the side values, the overburden, the seismic coefficients, the pressures and last
// the cut at the slab, each step using what the one before stored.
void run_slab_case(HikaeRun& run, int k, ep::ClayAngleLog& log) {
  const HkeConditions& c = run.input.conditions;
  SlabState& slab = run.slab;
  const std::size_t kk = static_cast<std::size_t>(k);
  // One soil table serves both sides: the replacement soil when replacement_switch is 2, else the
  // land soil.
  const HkeSoilTable& whole = c.replacement_switch == 2 ? run.input.replacement : run.input.land;
  auto source = std::make_unique<HkeSoilTable>();
  copy_layers_above(whole, *source, run.plane_start_depth[kk]);

  auto active = std::make_unique<HkeSoilTable>();
  auto passive = std::make_unique<HkeSoilTable>();
  divide_soil_table(1, *source, *active, c.residual_water);
  // Index 0 and 2 of the wall friction belong to the active side, 1 and 3 to the passive side; the
  // surcharge flags are split the same way, 0 and 1.
  set_case_side_values(*active, c, k, c.surcharge_flags[0], c.anchorage_wall_friction[0],
                       c.anchorage_wall_friction[2]);
  divide_soil_table(1, *source, *passive, c.residual_water);
  set_case_side_values(*passive, c, k, c.surcharge_flags[1], c.anchorage_wall_friction[1],
                       c.anchorage_wall_friction[3]);
  // Must come before the seismic step, which copies the overburden out of the tables.
  calc_cohesion_and_overburden(*active, c);
  calc_cohesion_and_overburden(*passive, c);
  if (k == 1) {
    prepare_seismic_data(*active, c, slab.seismic_active);
    prepare_seismic_data(*passive, c, slab.seismic_passive);
    calc_apparent_seismic_coefficients(slab.seismic_active, c);
    calc_apparent_seismic_coefficients(slab.seismic_passive, c);
    // Without this the pressure step would not see the new coefficients and angles, as it reads
    // them from the soil tables and not from the seismic records.
    store_seismic_results(slab.seismic_active, *active);
    store_seismic_results(slab.seismic_passive, *passive);
  }
  calc_slab_pressures(run, k, log, *active, *passive);
  // These copies go into the layer blocks of HIKAE.SIK, so they are taken before the slab edges
  // add boundaries of their own.
  copy_soil_table(*active, slab.layers_active[kk]);
  copy_soil_table(*passive, slab.layers_passive[kk]);

  divide_at_slab(*active, c.slab_top, c.slab_bottom);
  divide_at_slab(*passive, c.slab_top, c.slab_bottom);
  fill_force_record(*active, c.slab_top, c.slab_bottom, slab.active[kk]);
  SlabForceRecord& p = slab.passive[kk];
  fill_force_record(*passive, c.slab_top, c.slab_bottom, p);
  // Set after fill_force_record, which clears the record. The coefficient is the one at the bottom
  // end of the first layer. For an empty set the values stay at zero.
  if (passive->count > 0) {
    const HkeSoilLayer& first = passive->layers[0];
    p.first_soil_kind = first.soil_kind;
    p.first_coefficient = first.pressure_terms[0][1];
    p.first_unit_weight = first.unit_weight_used;
    p.first_thickness = first.thickness;
  }
}

ByCase slab_reactions(const HikaeRun& run) {
  return {run.reactions[0].line1[0], run.reactions[1].line1[0], run.reactions[2].line1[0]};
}

// Can be called more than once, since the blocks and totals are rebuilt from the layers; a second
// call takes in the reduction forces set in between.
std::string slab_results(HikaeRun& run) {
  return write_slab_results(run.input.conditions, run.slab.active, run.slab.passive, run.slab.safety,
                            slab_reactions(run), run.burden_width);
}

// The wedge as (x, −depth), closed, and where the point lies against it.
int locate_in_wedge(const BackfillWedge& w, double x, double y) {
  // Runs along the top, down the sloping face and back along the bottom to x = 0, with the first
  // point repeated at the end. Depths are negated so that y points upward. With a top width of 6,
  // a bottom width of 2 and depths 0 to 4, the points are (0, 0), (6, 0), (2, −4), (0, −4), which
  // is clockwise, so the orientation is 0.
  const double xs[5] = {0.0, w.top_x, w.bottom_x, 0.0, 0.0};
  const double ys[5] = {-w.top, -w.top, -w.bottom, -w.bottom, -w.top};
  return locate_point_in_polygon(x, y, xs, ys, 5, polygon_orientation(xs, ys, 5));
}

// Cases 1 and 2 count only when the conditions include them, so a flag in a case without a line
// does not cause a rewrite.
bool any_line_changed(const HkeConditions& c, const SlabForcePair& passive) {
  return passive[0].reduced == 1 || (passive[1].reduced == 1 && c.situation_count == 2) ||
         (passive[2].reduced == 1 && c.traction_flag == 1 && c.traction_anchorage_flag == 1);
}

// The anchorage member's section table as the short pile's own form gives it.
emb::SectionSource short_pile_source(const HkeConditions& c) {
  emb::SectionSource source;
  source.kind = c.anchor_pile_form;
  source.u_variety = c.u_pile_variety;
  // The counts serve directly as offsets and must lie between 0 and the size of the array.
  source.chosen.assign(c.chosen_piles.begin(), c.chosen_piles.begin() + c.chosen_pile_count);
  source.chosen_added.assign(c.chosen_added_piles.begin(), c.chosen_added_piles.begin() + c.chosen_added_pile_count);
  for (int i = 0; i < c.pipe_count; ++i) {
    const SteelPipeSection& p = c.pipes[static_cast<std::size_t>(i)];
    source.pipes.push_back({p.outer_diameter, p.thickness, p.constant, p.inertia, p.modulus, 0.0});
  }
  for (int i = 0; i < c.h_count; ++i) {
    const HSection& h = c.h_sections[static_cast<std::size_t>(i)];
    source.h_piles.push_back({h.h, h.b, h.t1, h.t2, h.inertia, h.modulus, 0.0});
  }
  return source;
}

ho::SlabForceBlock force_block(const SlabForceRecord& r) {
  ho::SlabForceBlock b;
  b.first_soil_kind = r.first_soil_kind;
  // These two slots hold the factors of the reduction, K and γ of the first layer, and not a
  // resistance; the depth and the resulting force follow in fields of their own.
  b.reduced_resistance[0] = r.first_coefficient;
  b.reduced_resistance[1] = r.first_unit_weight;
  b.reduction_depth = r.reduction_depth;
  b.reduction_force = r.reduction_force;
  b.reduced = r.reduced;
  for (int i = 0; i < r.layer_count; ++i) {
    const SlabForceLayer& l = r.layers[static_cast<std::size_t>(i)];
    // The layer limits stay depths in this block, whereas the safety block turns its depths into
    // levels.
    b.layers.push_back({l.top, l.bottom, l.intensity[0], l.intensity[1]});
  }
  b.total = r.total;
  for (int i = 0; i < r.block_count; ++i) {
    const SlabPressureBlock& p = r.blocks[static_cast<std::size_t>(i)];
    b.parts.push_back({p.shape, p.width, p.height, p.resultant});
  }
  return b;
}

ho::SlabSafetyBlock safety_block(const SlabSafetyRecord& r) {
  ho::SlabSafetyBlock b;
  b.top_level = emb::depth_to_level(r.top);
  b.bottom_level = emb::depth_to_level(r.bottom);
  b.tie_level = emb::depth_to_level(r.tie);
  for (std::size_t k = 0; k < 3; ++k) {
    const SlabCaseValues& v = r.cases[k];
    ho::SlabSafetyCase& o = b.cases[k];
    o.active = v.active;
    o.passive = v.passive;
    o.tie = v.tie;
    o.active_factor = v.active_factor;
    o.passive_factor = v.passive_factor;
    o.tie_factor = v.tie_factor;
    o.active_design = v.active_design;
    o.passive_design = v.passive_design;
    o.tie_design = v.tie_design;
    o.analysis_factor = v.analysis_factor;
    o.resistance_ratio = v.resistance_ratio;
    o.required_safety = v.required_safety;
    o.design_action = v.design_action;
  }
  b.short_pile_section = r.short_pile_section;
  // Inertia comes first and modulus second, the reverse of their order in the record.
  b.short_pile_values[0] = r.short_pile_inertia;
  b.short_pile_values[1] = r.short_pile_modulus;
  return b;
}

}  // namespace

void run_anchor_slab_cases(HikaeRun& run) {
  const HkeConditions& c = run.input.conditions;
  run.slab.safety.top = c.slab_top;
  run.slab.safety.bottom = c.slab_bottom;
  run.slab.safety.tie = c.slab_tie;
  {
    // One log serves all the cases, and its scope ends before the results are formed.
    ep::ClayAngleLog log(kClayLog);
    log.start();
    for (int k = 0; k < 3; ++k)
      if (anchorage_case(c, k)) run_slab_case(run, k, log);
  }
  run.trl += slab_results(run);
}

// On entry distance holds the required distance of each case; for a reduced case it leaves with
// the recalculated one. The record and both passive tables of a case must be present when that
// case is reduced. A reduction sets only the flag, depth and force, and the slab lines are then
// calculated again from them.
void apply_slab_distance_reduction(HikaeRun& run, const std::array<SlabDistanceCase, 3>& cases, ByCase& distance) {
  const HkeConditions& c = run.input.conditions;
  const double given = c.given_distance, slab_bottom = c.slab_bottom;
  for (int k = 0; k < 3; ++k) {
    if (!anchorage_case(c, k)) continue;
    const std::size_t kk = static_cast<std::size_t>(k);
    const double required = distance[kk];
    // With a required distance of 12.5, a given 10.0 is reduced, while 12.49995 counts as equal
    // and 13.0 is long enough; those two keep their full passive resistance.
    if (std::fabs(given - required) < kCutTolerance || given > required) continue;
    SlabForceRecord& p = run.slab.passive[kk];
    AnchorDistanceRecord& record = *cases[kk].record;
    p.reduced = 1;
    record.reduced_pressure_flag = 1;
    // The wedge matters only with replaced soil. Position becomes 1 when the slab bottom at the
    // given distance lies outside the wedge, and stays 0 inside it or without replacement.
    const bool backfill = record.wedge.replacement_switch == 2;
    // A slab on the face of the wedge counts as inside it.
    const int position =
        backfill && !inside_backfill_wedge(locate_in_wedge(record.wedge, given, -slab_bottom)) ? 1 : 0;
    // Must run before the checks below, which read the position of the crossing from the record,
    // and before the record's distance is taken over.
    const double h = calc_slab_plane_intersection(c, position, given, *cases[kk].passive,
                                                  *cases[kk].replacement_passive, slab_bottom, record);
    p.reduction_depth = h;
    if (p.first_soil_kind == 2)
      kit::stop_with_error("(ERROR)-地表面直下の土層は粘性土です.港湾基準による土圧低減は行えません.");
    // The reduction force uses one coefficient and one unit weight, those of the first layer, so
    // it holds only while the crossing lies within that layer. A depth equal to the thickness is
    // still accepted.
    if (p.first_thickness < h)
      kit::stop_with_error("(ERROR)-土圧を低減する深度が、土層第１層目の層厚を超えています.");
    // slab_depth counts from the ground surface, so the surface depth is added before the sign is
    // turned. Only a crossing strictly inside the wedge (0) stops the run; one on its edge (2)
    // does not.
    if (backfill && locate_in_wedge(record.wedge, record.slab_x, -(c.ground_surface + record.slab_depth)) == 0)
      kit::stop_with_error(
          "(ERROR)-裏込め土内で主働・受働崩壊面の交点が発生します.現在の設定では控え版の安定に用いる土圧は置き換え土です.");
    p.reduction_force = calc_slab_reduction_force(h, p.first_coefficient, p.first_unit_weight);
    distance[kk] = record.distance;
  }
  // Nothing but the slab lines is in HIKAE.TRL yet: they are written anew.
  if (any_line_changed(c, run.slab.passive)) run.trl = slab_results(run);
}

// Appends the blocks to run.sik in a fixed order: four for each case taken, then the two seismic
// blocks and the safety block. Call it after the distance reduction, so that the force blocks
// carry the reduced values.
void write_slab_blocks(HikaeRun& run) {
  const HkeConditions& c = run.input.conditions;
  SlabState& slab = run.slab;
  if (c.short_pile_flag == 1) {
    // The first row of the table is the section reported. Without rows the name stays empty and
    // the values zero. This has to precede the safety block, which prints them.
    const std::vector<emb::SectionTableRow> rows = emb::load_section_table(1, 200.0, short_pile_source(c));
    if (!rows.empty()) {
      slab.safety.short_pile_section = rows.front().name;
      slab.safety.short_pile_modulus = rows.front().section_modulus[0];
      slab.safety.short_pile_inertia = rows.front().inertia[0];
    }
  }
  for (std::size_t k = 0; k < 3; ++k) {
    if (!anchorage_case(c, static_cast<int>(k))) continue;
    run.sik += ho::write_layer_block(layer_block(slab.layers_active[k]), "$ 控え版計算用主働側土層データ");
    run.sik += ho::write_layer_block(layer_block(slab.layers_passive[k]), "$ 控え版計算用受働側土層データ");
    run.sik += ho::write_slab_force_block(force_block(slab.active[k]), "$ 控え版計算用主働側水平力データ");
    run.sik += ho::write_slab_force_block(force_block(slab.passive[k]), "$ 控え版計算用受働側水平力データ");
  }
  // Written once and in every run; without a seismic case they hold no layers.
  run.sik += ho::write_seismic_block(seismic_block(slab.seismic_active), "$ 控え版計算用主働側震度データ");
  run.sik += ho::write_seismic_block(seismic_block(slab.seismic_passive), "$ 控え版計算用受働側震度データ");
  run.sik += ho::write_slab_safety_block(safety_block(slab.safety), "$ 控え版安全率データ");
}

}  // namespace kpz::hke
