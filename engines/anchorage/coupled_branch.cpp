/*
 * Works out the forces and bearing capacity of a raked pair of piles, one pushed in and one pulled
 * out, under the tie reaction. The stages share one CoupledPileRecord inside run.coupled: the
 * conditions go in first, then the cap soil, cap loads, pile sections, springs and pile forces,
 * and later stages read what earlier ones stored. Index 0 is the push-in pile and index 1 the
 * pull-out pile. Bearing comes last because it needs the axial forces, and it leaves one
 * BearingPass per active case. Unusable input ends the program through stop_with_error.
 */
#include "engines/anchorage/coupled_branch.h"

#include <cmath>
#include <numbers>

#include "engines/anchorage/case_setup.h"
#include "engines/anchorage/driver.h"
#include "engines/anchorage/soil_tables.h"
#include "engines/anchorage/subgrade.h"
#include "engines/anchorage/trl_lines.h"
#include "engines/embedment/corrosion.h"
#include "engines/embedment/levels.h"
#include "engines/embedment/section_check.h"
#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "engines/kit/rounding.h"
#include "platform/textio.h"

namespace kpz::hke {

namespace {

double rnd(double x, int n) { return kit::round_to_decimals(x, n); }
double cos_deg(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }

// Both the soil on the cap and the bearing column start from this choice, so the loads and the
// resistance come from the same table.
const HkeSoilTable& source_table(const HkeInput& input) {
  return input.conditions.replacement_switch == 2 ? input.replacement : input.land;
}

}  // namespace

void fill_coupled_record(const HikaeRun& run, CoupledPileRecord& r) {
  const HkeConditions& c = run.input.conditions;
  r.situation_switch = c.situation_count;
  // Traction counts only when both flags are 1; a traction case without the anchorage flag is
  // recorded as 0.
  r.traction = c.traction_flag == 1 && c.traction_anchorage_flag == 1 ? 1 : 0;
  r.tractive_force = c.tractive_force;
  r.sharing_ties = c.sharing_ties;
  r.method = c.coupled_method;
  r.moment_method = c.coupled_moment_method;
  r.spring_type[0] = c.head_spring_flag[0];
  r.spring_type[1] = c.head_spring_flag[0] != 0 ? c.head_spring_flag[0] : c.head_spring_flag[1];
  r.installation_method = c.installation_method;
  r.cap_top = c.coupled_top;
  r.cap_bottom = c.coupled_bottom;
  r.cap_width = c.coupled_width;
  r.cap_tie = c.coupled_tie;
  r.residual_water = c.residual_water;
  r.concrete_unit_weight = c.concrete_unit_weight;
  r.water_unit_weight = c.water_unit_weight;
  r.design_seismic = c.design_seismic;
  r.seismic_factor = c.coupled_check_seismic;
  // Rounded here, so later steps work with the two-decimal value: 0.16 x 1.2 = 0.192 is stored as
  // 0.19.
  r.check_seismic = rnd(c.design_seismic * c.coupled_check_seismic, 2);
  // With a non-zero flag the record keeps its initial surcharges, and the factored values below
  // are formed from those instead of from the conditions.
  if (c.coupled_surcharge_flag == 0) {
    r.surcharge[0] = c.surcharge[0];
    r.surcharge[1] = c.surcharge[1];
  }
  r.surcharge_factor = c.coupled_surcharge;
  // The third value takes the first surcharge again, with its own factor. Surcharges 10 and 5 with
  // factors 1.0, 1.2 and 0.8 give 10, 6 and 8.
  r.factored_surcharge = {rnd(r.surcharge[0] * r.surcharge_factor[0], 2),
                          rnd(r.surcharge[1] * r.surcharge_factor[1], 2),
                          rnd(r.surcharge[0] * r.surcharge_factor[2], 2)};
  r.subgrade_factor = c.subgrade_factor;
  r.analysis_factor = c.anchor_analysis_factor;
  r.yield_factor = c.anchor_yield_factor;
  r.corrosion_rate = c.anchor_corrosion_rate;
  r.service_life = c.anchor_service_life;
  r.burden_width = run.burden_width;
  r.plan_angle = c.tie_angle_plan;
  r.pile_kind = c.coupled_pile_kind;
  // Only the dimension array of the chosen pile kind is filled. The uncorroded sizes go in here;
  // the corroded ones (pipe[1], pipe[3], h[4] to h[7]) follow in corroded_dimensions.
  for (int p = 0; p < 2; ++p) {
    CoupledPile& pile = r.piles[p];
    if (r.pile_kind == 0) {
      const CoupledPipe& s = c.coupled_pipes[p];
      pile.toe = s.bottom;
      pile.pipe[0] = s.outer_diameter;
      pile.pipe[2] = s.thickness;
      // The record's material number is one higher than that of the conditions; pile_strengths
      // passes it on as the grade switch.
      pile.material = s.material + 1;
      pile.angle = s.inclination;
    } else {
      const CoupledH& s = c.coupled_h[p];
      pile.toe = s.bottom;
      pile.h[0] = s.h, pile.h[1] = s.b, pile.h[2] = s.t1, pile.h[3] = s.t2;
      pile.material = s.material + 1;
      pile.angle = s.inclination;
    }
  }
}

namespace {

// Rows are added in pile order, push-in first, because prepare_piles takes table[p] as the row of
// pile p.
emb::SectionSource section_source(const HkeConditions& c) {
  emb::SectionSource source;
  if (c.coupled_pile_kind == 0) {
    source.kind = emb::kKindPipePile;
    for (const CoupledPipe& p : c.coupled_pipes)
      source.pipes.push_back({p.outer_diameter, p.thickness, 9.0, p.inertia, p.modulus, 0.0});
  } else {
    source.kind = emb::kKindHPile;
    for (const CoupledH& h : c.coupled_h) source.h_piles.push_back({h.h, h.b, h.t1, h.t2, h.inertia, h.modulus, 0.0});
  }
  return source;
}

// Yield strengths of the pile's grade and their design values by case.
void pile_strengths(const HkeConditions& c, int kind, int material, CoupledPile& pile, double young[3]) {
  emb::MaterialInputs m;
  m.kind = kind;
  m.grade_switch = material;
  m.young_mantissa = c.young_mantissa;
  m.young_exponent = c.young_exponent;
  emb::SectionRecord s{};
  // The three calls fill the same record s in turn: material first, then the partial factors, then
  // the strengths. The results are read from s only after the last one.
  emb::check_material_switch(c.design_code, m, s);
  const double factors[3] = {c.anchor_yield_factor[0], c.anchor_yield_factor[1], c.anchor_yield_factor[2]};
  emb::apply_partial_factors(factors, s);
  emb::get_strength_value(c.design_code, m, s);
  for (int k = 0; k < 3; ++k) {
    pile.yield_strength[k] = s.yield_strength[k];
    pile.design_strength[k] = s.design_strength[k];
    // The strengths are kept per pile, but young is the record's single array, shared by both
    // piles.
    young[k] = s.young[k];
  }
}

emb::CorrosionDepths pile_corrosion(const HkeConditions& c, const emb::SectionTableRow& row) {
  emb::CorrosionInputs in;
  in.added = row.added;
  // A non-zero calculation mode overrides the design code with 3 for the corrosion depths only;
  // the strengths still follow c.design_code.
  in.design_code = c.calc_mode != 0 ? 3 : c.design_code;
  in.mud_zone_only = 1;
  // One rate serves all the entries, and one allowance serves both the water and the land side
  // below.
  for (double& rate : in.rate) rate = c.anchor_corrosion_rate;
  in.service_life = c.anchor_service_life;
  in.allowance_water = in.allowance_land = c.anchor_corrosion_allowance;
  return emb::check_corrosion_protection(in);
}

// Corroded dimensions and areas of the pile; the total corrosion c loses from
// every H face and from the pipe's outer diameter, c1 (one face) from its wall.
void corroded_dimensions(CoupledPileRecord& r, CoupledPile& pile, double c, double c1) {
  if (r.pile_kind == 0) {
    const double d = pile.pipe[0], t = pile.pipe[2];
    // Corrosion takes the outside of the pipe only, so the inner diameter d - 2t is the same in
    // both areas. With d = 800, t = 12, c = 2 and c1 = 1, the corroded pipe is 798 by 11 and its
    // inner diameter stays 776.
    pile.pipe[1] = rnd(d - c, 1);
    pile.pipe[3] = rnd(t - c1, 1);
    pile.area[0] = pipe_section_area(d, d - 2 * t);
    pile.area[1] = pipe_section_area(pile.pipe[1], d - 2 * t);
    return;
  }
  // The corroded sizes sit four places after the originals, so area can be applied to h and to h +
  // 4. With c = 2, a 300 x 300 x 10 x 15 section becomes 298 x 298 x 8 x 13.
  for (int i = 0; i < 4; ++i) pile.h[4 + i] = rnd(pile.h[i] - c, 1);
  auto area = [](const double* h) {
    const double H = h[0] / 1000, B = h[1] / 1000, t1 = h[2] / 1000, t2 = h[3] / 1000;
    // Two flanges plus the web between them, in m2 because the sizes were first turned into
    // metres.
    return 2 * B * t2 + (H - 2 * t2) * t1;
  };
  pile.area[0] = area(pile.h);
  pile.area[1] = area(pile.h + 4);
}

// The pile's loaded widths: its diameter (flange width for H steel) before and after corrosion.
void pile_widths(CoupledPile& pile, int pile_kind, double corrosion_total) {
  const int category = pile_kind == 0 ? 1 : 3;
  // The width before corrosion goes in with the total loss. The results come back in pairs, index
  // 0 before and index 1 after corrosion.
  const AnchorWidths w =
      set_anchor_widths(AnchorWidthInputs{}, category, pile_kind == 0 ? pile.pipe[0] : pile.h[1], corrosion_total);
  pile.widths[0] = w.loaded[0];
  pile.widths[1] = w.loaded[1];
  pile.widths[2] = w.factor[0];
  pile.widths[3] = w.factor[1];
  pile.diameter[0] = w.diameter[0];
  pile.diameter[1] = w.diameter[1];
}

// kh of the pile per case, before and after corrosion, by "$kh計算SW"; then
// factored by the case and corrected for the rake (+θ1 push-in, −θ2 pull-out).
void pile_kh(const HkeConditions& c, CoupledPileRecord& r, int p) {
  CoupledPile& pile = r.piles[p];
  // Reads section[4] and section[5], so copy_pile_section has to run for this pile first; the
  // diameters likewise come from pile_widths.
  const double rigidity[2] = {pile.section[4], pile.section[5]};
  const SubgradeByCase kh =
      calc_subgrade_by_switch(c, r.pile_kind == 0 ? emb::kKindPipePile : emb::kKindHPile, pile.diameter, rigidity);
  r.kh_switch = c.subgrade_method;
  // Keeps the one input value that belongs to the chosen method, for output: nothing for 1, the
  // cohesion for 5, e0 for 6 and the N value otherwise.
  r.kh_input = c.subgrade_method == 1   ? 0.0
               : c.subgrade_method == 5 ? c.cohesion_input
               : c.subgrade_method == 6 ? c.e0
                                        : c.n_value;
  pile.e0[0] = kh.e0[0];
  pile.e0[1] = kh.e0[1];
  for (int i = 0; i < 6; ++i) {
    // The flat index holds case i / 2 and state i % 2. For example, i = 3 is the second case after
    // corrosion, and it takes subgrade_factor[1].
    pile.kh[i] = kh.kh[i / 2][i % 2];
    pile.kh_factored[i] = rnd(pile.kh[i] * r.subgrade_factor[i / 2], 1);
    // The rake correction is applied to the rounded, factored value, so the order of the two steps
    // affects the last digit.
    pile.kh_inclined[i] = apply_inclination_factor(p == 0 ? pile.angle : -pile.angle, pile.kh_factored[i]);
  }
}

void prepare_piles(HikaeRun& run, CoupledPileRecord& r) {
  const HkeConditions& c = run.input.conditions;
  const emb::SectionSource source = section_source(c);
  // Strengths come first for both piles because the section table is loaded with r.young[0].
  for (int p = 0; p < 2; ++p) pile_strengths(c, source.kind, r.piles[p].material, r.piles[p], r.young);
  std::vector<emb::SectionTableRow> table = emb::load_section_table(1, r.young[0], source);
  for (int p = 0; p < 2; ++p) {
    CoupledPile& pile = r.piles[p];
    emb::SectionTableRow& row = table[p];
    const emb::CorrosionDepths depths = pile_corrosion(c, row);
    // Entries 0 and 2 add up to the total loss; entry 0 alone is the one-face loss taken from a
    // pipe's wall.
    const double total = depths.corrosion[0] + depths.corrosion[2];
    r.corrosion_code = depths.case_code;
    r.corrosion_total = total;
    corroded_dimensions(r, pile, total, depths.corrosion[0]);
    // Length along the rake from the tie level to the toe. A toe at 20 m, a tie at 2 m and a 20
    // degree rake give 18 / 0.9397 = 19.155 m. The bearing set-up measures its own length from the
    // cap bottom.
    pile.length = rnd((pile.toe - r.cap_tie) / cos_deg(pile.angle), 3);
    pile_widths(pile, r.pile_kind, total);
    emb::CorrosionMaterial material;
    material.kind = source.kind;
    material.young = r.young[0];
    material.corrosion_switch = c.corrosion_switch;
    material.significant_digits = c.significant_digits;
    const double t1[2] = {depths.corrosion[0], depths.corrosion[1]};
    const double t2[2] = {depths.corrosion[2], depths.corrosion[3]};
    double ratio[2] = {};
    // A return of 1 means no section properties could be found for the corroded pile, and the run
    // stops before the row is copied into the record.
    if (emb::calc_corroded_section(row, material, t1, t2, ratio) == 1)
      kit::stop_with_error("(ERROR)-腐食が大きすぎて腐食後の矢板の断面性能が計算できません.");
    copy_pile_section(p, row, r);
    // Other methods use no ground springs, so kh is left uncomputed and coupled_block writes a kh
    // switch of 0.
    if (r.method == 1) {
      pile_kh(c, r, p);
      calc_pile_springs(p, r);
    }
  }
}

void write_pile_lines(HikaeRun& run, const CoupledPileRecord& r, int p) {
  const CoupledPile& pile = r.piles[p];
  // The area after corrosion, turned from m2 into cm2.
  run.trl += trl::hdnmn_pile(pile.area[1] * 10000.0, pile.name);
  for (int k = 0; k < 3; ++k) {
    // Inactive cases write no line, so the number of lines per pile varies with the conditions.
    if (!coupled_case_active(r, k)) continue;
    const double values[5] = {pile.axial[k], pile.stress[k], pile.design_strength[k], r.cap_vertical[k] * 100.0,
                              r.cap_horizontal[k] * 100.0};
    run.trl += trl::hsgm(k, values, false);
  }
}

}  // namespace

double pipe_section_area(double outer_mm, double inner_mm) {
  const double d = outer_mm / 1000.0, di = inner_mm / 1000.0;
  // The constant is pi / 4. An 800 mm pipe with a 776 mm bore gives 0.037824 x 0.7854 = 0.02971
  // m2.
  return rnd((d * d - di * di) * 0.7853981633974483, 5);
}

void collect_cap_soil(const HkeSoilTable& source, const HkeConditions& c, CoupledPileRecord& r) {
  HkeSoilTable work;
  // Works on a copy, so the dividing below leaves the input table as it was. After the cut at the
  // cap top no layer crosses that level, and the loop can decide by the layer top alone.
  copy_layers_above(source, work, r.cap_top);
  divide_soil_table(1, work, work, c.residual_water);
  divide_soil_table(0, work, work, r.cap_top);
  r.layer_count = 0;
  for (int i = 0; i < work.count; ++i) {
    const HkeSoilLayer& l = work.layers[i];
    // Depths grow downwards, so this drops layers that start at or below the cap top. The
    // tolerance keeps rounding noise from letting in a layer that starts exactly there.
    if (l.top > r.cap_top - 0.0001) continue;
    if (r.layer_count >= kMaxCapLayers)
      kit::stop_with_error(
          c_format("(ERROR)-上部工上の土層が%d層を超えるため控え組杭の荷重が計算できません.", kMaxCapLayers));
    CapLayer& o = r.layers[r.layer_count++];
    o.top = l.top;
    o.bottom = l.bottom;
    o.unit_weight_load = l.unit_weight_used;
    // A layer whose load weight equals its submerged weight takes its saturated weight in the
    // seismic case. With 10 used, 10 submerged and 20 saturated the seismic value is 20; a layer
    // using 18 keeps 18.
    o.unit_weight_seismic =
        std::fabs(l.unit_weight_used - l.unit_weight_submerged) < 0.0001 ? l.unit_weight_saturated : l.unit_weight_used;
  }
}

HkeSoilTable build_bearing_soil(const HkeInput& input, CoupledPileRecord& r) {
  const HkeConditions& c = input.conditions;
  const HkeSoilTable& source = source_table(input);
  HkeSoilTable soil;
  soil.count = source.count;
  soil.closing_depth = source.closing_depth;
  soil.ground_slope = source.ground_slope;
  soil.wall_friction = source.wall_friction;
  soil.surcharge = source.surcharge;
  for (int i = 0; i < 3; ++i) soil.layer_index[i] = source.layer_index[i];
  // Resets the flags for both piles; bearing_layer_flag becomes 1 only if the input marks a
  // bearing layer for that pile.
  for (CoupledPile& pile : r.piles) pile.bearing_flag = 1, pile.bearing_layer_flag = 0;
  bool sand_without_n = false;
  for (int i = 0; i < source.count; ++i) {
    const HkeSoilLayer& l = source.layers[i];
    if (l.negative_friction_push == kMarkBearing) r.piles[0].bearing_layer_flag = 1;
    if (l.negative_friction_pull == kMarkBearing) r.piles[1].bearing_layer_flag = 1;
    // Only noted here and reported after the loop. It covers the whole source table, so a sand
    // layer above the cap without N also stops the run.
    if (l.soil_kind == 1 && l.mean_n < 0.001) sand_without_n = true;
    copy_soil_layer(source, i, soil, i);
    if (l.soil_kind == 2 && l.mean_n < 0.001) {
      // Cohesion can vary with depth, so N is taken from its value at mid-layer. The result goes
      // into the copy, and a clay layer that already has an N keeps it.
      const double mid = soil_value_at_depth(c, l.cohesion, l.cohesion_gradient, (l.top + l.bottom) / 2.0);
      soil.layers[i].mean_n = rnd(n_value_from_cohesion(c, mid), 3);
    }
  }
  if (sand_without_n)
    kit::stop_with_error(c.replacement_switch == 2 ? "(ERROR)-置換え土層で砂層のN値が0.0になっています。"
                                                   : "(ERROR)-陸側土層で砂層のN値が0.0になっています。");
  // Cuts at the residual water, the tie level and the cap bottom. The last one matters to
  // fill_pile_column, which picks layers by their top and would otherwise lose the lower part of a
  // layer crossing the cap bottom.
  divide_soil_table(1, soil, soil, c.residual_water);
  divide_soil_table(0, soil, soil, r.cap_tie);
  divide_soil_table(0, soil, soil, r.cap_bottom);
  r.case_passes = 0;
  return soil;
}

int fill_pile_column(const HkeSoilTable& soil, double cap_bottom, double toe, int pile, PileSoilColumn& column,
                     bool& negative_friction) {
  column = PileSoilColumn{};
  negative_friction = false;
  int bearing = -1, toe_layer = -1;
  double bearing_top = 0, bearing_bottom = 0;
  for (int i = 0; i < soil.count; ++i) {
    const HkeSoilLayer& l = soil.layers[i];
    // Layers starting above the cap bottom are skipped, so column indices count from the cap
    // bottom and differ from those of the soil table.
    if (l.top < cap_bottom - 0.0001) continue;
    if (column.count >= kMaxColumnLayers)
      kit::stop_with_error(
          c_format("(ERROR)-上部工下端より下の土層が%d層を超えるため杭の支持力が計算できません.", kMaxColumnLayers));
    const int j = column.count++;
    PileColumnLayer& o = column.layers[j];
    // Shifts the kinds to 0 for sand and 1 for clay.
    o.kind = l.soil_kind - 1;
    o.top = l.top;
    o.thickness = l.thickness;
    o.cohesion = l.cohesion;
    o.cohesion_gradient = l.cohesion_gradient;
    o.mark = pile == 0 ? l.negative_friction_push : l.negative_friction_pull;
    o.mean_n = l.mean_n;
    column.closing_depth = l.bottom;
    // Only the first marked layer counts as bearing; later marks stay in the column but do not
    // move the index.
    if (o.mark == kMarkBearing && bearing < 0) {
      bearing = j;
      bearing_top = o.top;
      bearing_bottom = l.bottom;
    }
    if (o.mark == kMarkNegative || o.mark == kMarkNegativeOnly) negative_friction = true;
    // Ends as the deepest layer starting above the toe, so a toe on a boundary belongs to the
    // upper layer. With tops at 2, 8 and 15 m and a toe at 15 m, it is index 1.
    if (o.top < toe) toe_layer = j;
  }
  // The bearing layer reaches down to the top of the next one; the last layer ends at its own
  // bottom.
  if (bearing >= 0 && bearing + 1 < column.count) bearing_bottom = column.layers[bearing + 1].top;
  if (negative_friction && bearing < 0)
    kit::stop_with_error(pile == 0
                             ? "(ERROR)-押込み杭の支持層がセットされていない場合、負の周面摩擦は検討できません。"
                             : "(ERROR)-引抜き杭の支持層がセットされていない場合、負の周面摩擦は検討できません。");
  if (bearing >= 0) {
    // A toe exactly on either boundary of the bearing layer is accepted, within 1e-6.
    if (bearing_top > toe + 1e-6 || toe > bearing_bottom + 1e-6)
      kit::stop_with_error("(ERROR)-杭の先端が支持層内に存在しません.");
    return bearing;
  }
  if (toe_layer < 0) kit::stop_with_error("(ERROR)-杭の先端が支持層内に存在しません.");
  // Marks the column only, not the soil table, so the other pile and the next case start from the
  // input marks again.
  column.layers[toe_layer].mark = kMarkBearing;
  return toe_layer;
}

namespace {

void prepare_coupled_pile_bearing(HikaeRun& run, CoupledRun& coupled) {
  const HkeConditions& c = run.input.conditions;
  CoupledPileRecord& r = coupled.record;
  // Built once for all cases; it also sets the bearing flags and zeroes the pass count that this
  // loop raises.
  const HkeSoilTable soil = build_bearing_soil(run.input, r);
  for (int k = 0; k < 3; ++k) {
    if (!anchorage_case(c, k)) continue;
    BearingPass& pass = coupled.passes.emplace_back();
    // Skipped cases leave no entry, so the position in passes is not the case number. Readers must
    // use pass.k.
    pass.k = k;
    for (int p = 0; p < 2; ++p) {
      CoupledPile& pile = r.piles[p];
      PileLayoutRecord layout;
      PileLayout& l = layout.piles[p];
      const double cos_t = cos_deg(pile.angle);
      l.length = rnd((pile.toe - r.cap_bottom) / cos_t, 3);
      // The layout takes the push-in rake as negative and the pull-out rake as positive, the
      // reverse of the signs used in pile_kh.
      l.angle = p == 0 ? -pile.angle : pile.angle;
      if (r.pile_kind == 0) {
        l.dims[0] = pile.pipe[0], l.dims[1] = l.dims[2] = pile.pipe[2];
      } else {
        for (int i = 0; i < 4; ++i) l.dims[i] = pile.h[i];
      }
      PileSoilColumn column;
      bool negative = false;
      const int bearing = fill_pile_column(soil, r.cap_bottom, pile.toe, p, column, negative);
      PileBearingRecord& record = pass.records[p];
      NegativeFrictionRecord& nf = pass.friction[p];
      build_pile_soil_segments(c, r.installation_method, p, layout, r.cap_bottom, r.cap_tie, column, bearing,
                               record.soil);
      // Must come before the strength below, which reads factors[2].
      for (int i = 0; i < 3; ++i) nf.factors[i] = c.negative_friction_factor[i];
      BearingInputs in;
      in.method = r.installation_method;
      in.support = pile.bearing_layer_flag;
      in.k = k;
      in.water_unit_weight = c.water_unit_weight;
      in.yield = pile.design_strength[k];
      // Rounded to one decimal before scaling: 235 x 0.9 = 211.5 becomes 211500.
      in.strength = rnd(pile.design_strength[k] * nf.factors[2], 1) * 1000.0;
      in.axial = pile.axial[k];
      in.length = l.length;
      // Measured along the rake from the cap bottom; it is negative when the residual water lies
      // above that level.
      in.length_to_water = rnd((r.residual_water - r.cap_bottom) / cos_t, 3);
      in.pull_factor = c.bearing_pull[k];
      in.push_end_factor = c.bearing_push_end[k];
      in.push_friction_factor = c.bearing_push_friction[k];
      in.analysis_factor = c.bearing_analysis[k];
      if (r.installation_method == 1) {
        // c.driven holds three values per pile, so the pull-out pile starts at index 3. The
        // dimensions go to the driven calculation in metres.
        in.n1 = c.driven[3 * p];
        in.n2 = c.driven[3 * p + 1];
        in.closure = c.driven[3 * p + 2];
        double dims[4] = {};
        if (r.pile_kind == 0) {
          dims[0] = pile.pipe[0] / 1000.0;
          dims[1] = dims[2] = pile.pipe[2] / 1000.0;
        } else {
          for (int i = 0; i < 4; ++i) dims[i] = pile.h[i] / 1000.0;
        }
        calc_bearing_driven(in, r.pile_kind, dims, record, nf);
      } else {
        in.tip_kind = c.tip_treatment;
        // Two parameters per pile here, so the pull-out pile reads indices 2 and 3.
        in.p1 = c.installation_parameter[2 * p];
        in.p2 = c.installation_parameter[2 * p + 1];
        in.friction_rule = c.max_friction_rule;
        calc_bearing_inner_excavation(in, pile.pipe[0] / 1000.0, pile.pipe[2] / 1000.0, record, nf);
      }
      // Once set it stays set: a mark met for either pile in a single case is enough.
      if (negative) coupled.negative_friction = 1;
    }
    ++r.case_passes;
    r.records_per_pass = 2;
  }
}

}  // namespace

void run_coupled_pile_branch(HikaeRun& run) {
  const HkeConditions& c = run.input.conditions;
  run.trl += trl::hkesw(2, c.traction_anchorage_flag);
  run.trl += trl::httrl(c.coupled_method != 0 ? 1 : 0);
  // Its existence also tells write_coupled_pile_results that this branch ran.
  run.coupled = std::make_shared<CoupledRun>();
  CoupledPileRecord& r = run.coupled->record;
  fill_coupled_record(run, r);
  collect_cap_soil(source_table(run.input), c, r);
  calc_cap_vertical_loads(r, c.coupled_structure_weight, c.coupled_soil_weight);
  // The tie reaction of each of the three cases, which have to be in run.reactions before this
  // call.
  const ByCase reaction = {run.reactions[0].line1[0], run.reactions[1].line1[0], run.reactions[2].line1[0]};
  calc_cap_horizontal_loads(r, reaction);
  // Areas, strengths and springs have to be in the record before the forces, and the lines written
  // in the loop read them too.
  prepare_piles(run, r);
  for (int p = 0; p < 2; ++p) {
    calc_coupled_pile_forces(p, r);
    write_pile_lines(run, r, p);
  }
  // Reads the axial forces just stored for both piles.
  prepare_coupled_pile_bearing(run, *run.coupled);
}

}  // namespace kpz::hke
