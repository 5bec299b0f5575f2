// The coupled-pile results after the distance: the coupled-pile block to HIKAE.SIK
// and HIKAE.ECJ, six values to KH_HFSDT.DAT, the bearing block and the bearing
// lines of HIKAE.TRL.

#include <cmath>

#include "engines/anchorage/coupled_branch.h"
#include "engines/anchorage/driver.h"
#include "engines/anchorage/trl_lines.h"
#include "engines/embedment/levels.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

namespace ho = kit::handover;
namespace hb = kit::handover::hikae;

double rnd(double x, int n) { return kit::round_to_decimals(x, n); }

// Fills from the start of the array. The list must not be longer than N, and places beyond a
// shorter list keep their values.
template <std::size_t N>
void put(double (&to)[N], std::initializer_list<double> values) {
  std::size_t i = 0;
  for (double v : values) to[i++] = v;
}

ho::HikaeCoupledPile pile_lines(const CoupledPile& p) {
  ho::HikaeCoupledPile o;
  o.name = p.name;
  o.toe = p.toe;
  std::copy(std::begin(p.pipe), std::end(p.pipe), o.pipe);
  std::copy(std::begin(p.h), std::end(p.h), o.h_section);
  o.material = p.material;
  o.angle = p.angle;
  std::copy(std::begin(p.section), std::end(p.section), o.section);
  // forces holds two groups of three: the axial force of case k at k and its transverse force at 3
  // + k.
  for (int k = 0; k < 3; ++k) {
    o.stress[k] = p.stress[k];
    o.yield_strength[k] = p.yield_strength[k];
    o.design_strength[k] = p.design_strength[k];
    o.forces[k] = p.axial[k];
    o.forces[3 + k] = p.transverse[k];
    o.m0[k] = p.head_moment[k];
    o.mmax[k] = p.ground_moment[k];
    o.design_moment[k] = p.design_moment[k];
  }
  std::copy(std::begin(p.widths), std::end(p.widths), o.widths);
  // The third place of the areas carries the pile length, not an area.
  put(o.areas, {p.area[0], p.area[1], p.length});
  std::copy(std::begin(p.beta), std::end(p.beta), o.beta);
  put(o.springs, {p.axial_spring, p.lateral_spring[0], p.lateral_spring[1], p.lateral_spring[2]});
  o.bearing_flags[0] = p.bearing_flag;
  o.bearing_flags[1] = p.bearing_layer_flag;
  return o;
}

// The pile sub-block: a driven pile's N1 and N2 are those of the push-in pile
// for a pushed record, of the pull-out pile for a pulled one.
hb::BearingPileBlock pile_block(const PileBearingRecord& r, const HkeConditions& c) {
  hb::BearingPileBlock b;
  const bool driven = c.installation_method == 1;
  b.flags[0] = r.pulled;
  // The second flag changes meaning with the method: whether the toe is in clay for a driven pile,
  // the tip treatment otherwise.
  b.flags[1] = driven ? r.clay_tip : r.tip_kind;
  for (int i = 0; i < r.soil.count; ++i) {
    const PileSegment& s = r.soil.segments[i];
    b.segments.push_back({s.length, s.n, s.sandy, s.value, s.clayey});
  }
  put(b.sums, {r.sum_sandy, r.sum_clayey});
  // A pulled pile shows its own section area here instead of the tip area; the branches for driven
  // piles and for methods other than 2 write r.tip_area directly.
  const double tip_area = r.pulled == 1 ? r.area : r.tip_area;
  if (driven) {
    // r.pulled serves as the pile index into the triples of c.driven: 0 reads entries 0 and 1, 1
    // reads entries 3 and 4.
    const double n1 = c.driven[3 * r.pulled], n2 = c.driven[3 * r.pulled + 1];
    // The fourth value is the mean N at a sandy toe, or the toe cohesion at a clayey one. N values
    // of 30 and 41 give 35.5.
    b.tip = {n1, n2, r.tip_area, r.clay_tip == 0 ? rnd((n1 + n2) / 2.0, 1) : r.toe_cohesion, r.toe_cohesion, r.closure};
  } else if (c.installation_method == 2) {
    // The tip treatment decides how many parameters follow the area and qd: two for 1, one for 2,
    // 3 and 5, none for 4 and 6. An unlisted kind leaves the tip list empty.
    switch (r.tip_kind) {
      case 1:
        b.tip = {tip_area, r.qd, r.p1, r.p2};
        break;
      case 2:
      case 3:
      case 5:
        b.tip = {tip_area, r.qd, r.p1};
        break;
      case 4:
      case 6:
        b.tip = {tip_area, r.qd};
        break;
      default:
        break;
    }
  } else {
    b.tip = {r.p1, r.p2, r.tip_area};
  }
  put(b.weight, {r.area, r.steel_unit_weight, r.length, r.water_unit_weight, r.length_below_water, r.weight});
  const bool pipe = r.pile_kind == 0;
  // A driven pile has eleven values, the other methods nine. The driven list repeats dims[0] and
  // follows it with the perimeter for a pipe or the second dimension for H steel.
  if (driven)
    b.last = {r.dims[0],
              r.perimeter,
              r.safety,
              r.ultimate,
              r.design,
              r.axial,
              r.dims[0],
              pipe ? r.perimeter : r.dims[1],
              r.resistance_factor,
              r.design_factored,
              r.analysis_factor};
  else
    b.last = {r.dims[0], r.perimeter,         r.safety,          r.ultimate,       r.design,
              r.axial,   r.resistance_factor, r.design_factored, r.analysis_factor};
  return b;
}

hb::BearingFrictionBlock friction_block(const PileBearingRecord& r, int pile, const HkeConditions& c) {
  hb::BearingFrictionBlock b;
  const bool driven = c.installation_method == 1;
  const int n = r.soil.count;
  // A pile without segments gets a default one, so the code below can read last without checking
  // n.
  const PileSegment last = n > 0 ? r.soil.segments[n - 1] : PileSegment{};
  b.flags[0] = pile + 1;
  // Other methods take clay at the toe from the last segment, where an N of practically zero
  // stands for clay.
  b.flags[1] = driven ? r.clay_tip : (last.n < 0.0001 ? 1 : 0);
  b.flags[2] = driven ? 0 : r.tip_kind;
  // Stops before the last segment, which is written separately below with its own formulas. With
  // one segment or none the loop does nothing.
  for (int i = 0; i + 1 < n; ++i) {
    const PileSegment& s = r.soil.segments[i];
    const bool marked = s.mark == kMarkNegative || s.mark == kMarkNegativeOnly;
    // A segment without a negative mark keeps its length but shows 0 for N and cohesion. For
    // marked ones a driven pile shows twice the stored value, the other methods the value itself.
    b.segments.push_back(
        {s.length, marked ? s.n : 0.0, s.negative_sandy, marked ? (driven ? 2 : 1) * s.value : 0.0, s.negative_clayey});
  }
  if (driven) {
    const double cb = r.clay_tip == 1 ? r.bearing_cohesion : 0.0;
    // The sandy product is 2 x length x N, so 3 m at N = 20 gives 120. The cohesion part counts
    // only when the toe is in clay.
    b.segments.push_back({last.length, last.n, 2 * last.length * last.n, cb, last.length * cb});
  } else {
    // Sand and cohesion coefficients of the last segment. Method 3 is tested first, so the
    // friction rule matters only to the other methods. With rule 0, 3 m at N = 20 gives 1 x 3 x 20
    // = 60 instead of 120.
    double a = 2, f = 0.8;
    if (c.installation_method == 3)
      a = 2, f = 10;
    else if (c.max_friction_rule == 0)
      a = 1, f = 0.5;
    b.segments.push_back(
        {last.length, last.n, rnd(a * last.length * last.n, 2), last.limited, rnd(f * last.length * last.limited, 2)});
  }
  put(b.sums, {r.sum_negative_sandy, r.sum_negative_clayey});
  // The bore of the pipe, from the outer diameter less two walls; H steel has none and gets 0.
  const double inner = r.pile_kind == 0 ? r.dims[0] - 2 * r.dims[1] : 0.0;
  // The tip area is shown for driven and for pushed piles; a pulled pile of another method shows
  // its section area.
  put(b.section, {r.dims[0], inner, r.perimeter, driven || r.pulled == 0 ? r.tip_area : r.area});
  if (driven) {
    const double n1 = c.driven[3 * r.pulled], n2 = c.driven[3 * r.pulled + 1];
    b.tail = {n1, n2, (n1 + n2) / 2.0, r.toe_cohesion, r.closure};
  } else if (c.installation_method == 3) {
    b.tail = {r.p1, r.p2};
  } else {
    // For kind 1 the order is qd, p2, p1, the reverse of the parameter order in pile_block.
    switch (r.tip_kind) {
      case 1:
        b.tail = {r.qd, r.p2, r.p1};
        break;
      case 2:
      case 3:
      case 5:
        b.tail = {r.qd, r.p1};
        break;
      case 4:
        b.tail = {3000.0};
        break;
      case 6:
        b.tail = {5000.0};
        break;
      default:
        break;
    }
  }
  return b;
}

// The governing negative-friction check: the largest ratio of load to limit over
// the push-in pile's records of the cases checked for negative skin friction.
std::size_t governing_pass(const CoupledRun& coupled) {
  std::size_t best = 0;
  // Starts below zero, so even a ratio of 0 is taken as a first candidate.
  double largest = -1.0;
  for (std::size_t i = 0; i < coupled.passes.size(); ++i) {
    // Only case 0 is compared; passes of other cases never govern.
    if (coupled.passes[i].k != 0) continue;
    const NegativeFrictionRecord& nf = coupled.passes[i].friction[0];
    for (double limit : {nf.first_limit, nf.second_limit}) {
      // A limit of zero or less is skipped, which also keeps the division below defined.
      if (limit <= 0.0) continue;
      const double ratio = nf.design / limit;
      // Both limits compete and the worse one counts: a load of 800 against 1000 and 640 gives 0.8
      // and 1.25, so 1.25 stands. On a tie the earlier pass stays.
      if (ratio > largest) largest = ratio, best = i;
    }
  }
  // Returns 0 when nothing qualified, so callers must make sure that passes is not empty before
  // using the index.
  return best;
}

}  // namespace

ho::HikaeCoupledBlock coupled_block(const CoupledPileRecord& r) {
  ho::HikaeCoupledBlock b;
  b.switches[0] = r.situation_switch;
  b.switches[1] = r.traction;
  b.traction = r.tractive_force;
  b.methods[0] = r.sharing_ties;
  b.methods[1] = r.method;
  b.methods[2] = r.moment_method;
  b.methods[3] = r.spring_type[0];
  b.methods[4] = r.spring_type[1];
  b.methods[5] = r.installation_method;
  put(b.cap, {r.cap_top, r.cap_bottom, r.cap_width, r.cap_tie, r.residual_water});
  put(b.seismic, {r.design_seismic, r.seismic_factor, r.check_seismic, r.concrete_unit_weight, r.water_unit_weight});
  put(b.surcharge, {r.surcharge[0], r.surcharge[1], r.surcharge_factor[0], r.surcharge_factor[1], r.surcharge_factor[2],
                    r.factored_surcharge[0], r.factored_surcharge[1], r.factored_surcharge[2]});
  put(b.soil_factors, {r.soil_factor[0], r.soil_factor[1], r.soil_factor[2]});
  // Only the layers collect_cap_soil counted are written, not the whole array.
  for (int i = 0; i < r.layer_count; ++i) {
    const CapLayer& l = r.layers[i];
    ho::HikaeCoupledLayer o;
    put(o.values, {l.top, l.bottom, l.unit_weight_load, l.weight, l.unit_weight_seismic, l.seismic_weight});
    put(o.factored, {l.factored[0], l.factored[1], l.factored[2], l.factored_seismic});
    b.layers.push_back(o);
  }
  b.cap_flag = r.cap_flag;
  put(b.cap_weights, {r.cap_unit_weight[0], r.cap_unit_weight[1], r.cap_unit_weight[2], r.cap_height[0],
                      r.cap_height[1], r.cap_height[2]});
  put(b.cap_loads,
      {r.cap_weight[0], r.cap_weight[1], r.cap_weight[2], r.cap_factor[0], r.cap_factor[1], r.cap_factor[2]});
  // Two values per case in case order, followed by the single seismic one.
  put(b.cap_factored, {r.cap_factored[0][0], r.cap_factored[0][1], r.cap_factored[1][0], r.cap_factored[1][1],
                       r.cap_factored[2][0], r.cap_factored[2][1], r.cap_seismic_factored});
  // kh is computed only for method 1, so other methods report switch 0 rather than the record's
  // value.
  b.kh_switch = r.method == 1 ? r.kh_switch : 0;
  b.kh_input = r.kh_input;
  put(b.kh_factors, {r.subgrade_factor[0], r.subgrade_factor[1], r.subgrade_factor[2]});
  for (int p = 0; p < 2; ++p) {
    const CoupledPile& pile = r.piles[p];
    // Three rows of six: raw, factored and rake-corrected kh. Within a row, values run case by
    // case, before and then after corrosion.
    std::copy(std::begin(pile.kh), std::end(pile.kh), b.kh[p].kh[0]);
    std::copy(std::begin(pile.kh_factored), std::end(pile.kh_factored), b.kh[p].kh[1]);
    std::copy(std::begin(pile.kh_inclined), std::end(pile.kh_inclined), b.kh[p].kh[2]);
    put(b.kh[p].e0_widths, {pile.e0[0], pile.e0[1], pile.diameter[0], pile.diameter[1]});
    b.piles[p] = pile_lines(pile);
  }
  b.corrosion_code = r.corrosion_code;
  put(b.corrosion, {r.corrosion_rate, r.service_life, r.corrosion_total});
  put(b.geometry, {r.burden_width, r.plan_angle, r.reaction[0], r.reaction[1], r.reaction[2]});
  put(b.loads, {r.horizontal[0], r.horizontal[1], r.horizontal[2], r.vertical[0], r.vertical[1], r.vertical[2]});
  put(b.young, {r.young[0], r.young[1], r.young[2]});
  b.pile_kind = r.pile_kind;
  put(b.gamma_i, {r.analysis_factor[0], r.analysis_factor[1], r.analysis_factor[2]});
  put(b.yield_factor, {r.yield_factor[0], r.yield_factor[1], r.yield_factor[2]});
  put(b.determinant, {r.determinant[0], r.determinant[1], r.determinant[2]});
  put(b.vertical, {r.cap_vertical[0], r.cap_vertical[1], r.cap_vertical[2]});
  put(b.horizontal, {r.cap_horizontal[0], r.cap_horizontal[1], r.cap_horizontal[2]});
  b.passes[0] = r.case_passes;
  b.passes[1] = r.records_per_pass;
  return b;
}

hb::BearingBlock bearing_block(const CoupledRun& coupled, const HkeConditions& c) {
  hb::BearingBlock b;
  // Each pass is labelled and flagged by its own case, so a traction pass
  // without the seismic one is neither skipped nor taken for the seismic case.
  for (const BearingPass& pass : coupled.passes) {
    hb::BearingPass& o = b.passes.emplace_back();
    o.k = pass.k;
    for (int p = 0; p < 2; ++p) o.piles[p] = pile_block(pass.records[p], c);
  }
  // Set before the early return, so the flag is handed over even when no friction check follows.
  // Without one, the friction, force, stress and limit blocks keep their defaults.
  b.negative_flag = coupled.negative_friction;
  if (b.negative_flag == 0 || coupled.passes.empty()) return b;
  // The guard above rules out an empty list, which governing_pass relies on. Only the push-in
  // pile's record is shown.
  const BearingPass& pass = coupled.passes[governing_pass(coupled)];
  const PileBearingRecord& r = pass.records[0];
  const NegativeFrictionRecord& nf = pass.friction[0];
  b.friction = friction_block(r, 0, c);
  put(b.forces, {r.negative_force, nf.negative_factored, nf.tip_resistance, nf.design_copy});
  put(b.stresses, {nf.yield, nf.strength_n_mm2, nf.strength, nf.steel_area});
  put(b.limits, {nf.first_limit, nf.second_limit});
  put(b.factors, {nf.factors[0], nf.factors[1], nf.factors[2]});
  std::copy(std::begin(r.dims), std::end(r.dims), b.section);
  return b;
}

void write_coupled_pile_results(HikaeRun& run) {
  // Nothing is written when run_coupled_pile_branch did not create the record.
  if (!run.coupled) return;
  const HkeConditions& c = run.input.conditions;
  const CoupledRun& coupled = *run.coupled;
  const CoupledPileRecord& r = coupled.record;
  // Formatted once and appended to both outputs, so the two hold the same text.
  const std::string block = ho::write_hikae_ecj_coupled(coupled_block(r));
  run.sik += block;
  run.ecj += block;
  // Grouped by quantity, not by pile: section[2] of both piles, then the corroded area of both,
  // then the design moment of the second case of both.
  for (const CoupledPile& p : r.piles) run.kh_hfsdt += trl::kh_hfsdt_value(p.section[2]);
  for (const CoupledPile& p : r.piles) run.kh_hfsdt += trl::kh_hfsdt_value(p.area[1]);
  for (const CoupledPile& p : r.piles) run.kh_hfsdt += trl::kh_hfsdt_value(p.design_moment[1]);

  // The bearing block goes to run.sik only, after the coupled-pile block.
  run.sik += hb::write_bearing_block(bearing_block(coupled, c), c.installation_method);
  // The record stores toes as depths, so they are turned into levels for this line.
  run.trl += trl::hneir_piles(emb::depth_to_level(r.piles[0].toe), emb::depth_to_level(r.piles[1].toe));
  run.trl += trl::hsjsw(r.piles[0].bearing_flag, r.piles[1].bearing_flag, coupled.negative_friction);
  for (const BearingPass& pass : coupled.passes) {
    const PileBearingRecord& push = pass.records[0];
    const PileBearingRecord& pull = pass.records[1];
    // Embedded piles already take the pile weight off their resistance (Rd = Ru / n - W): their load is the
    // axial force alone, as the calculation book judges it; the other methods add W to the load.
    const double push_load = c.installation_method == 3 ? push.axial : push.axial + push.weight;
    // The pull-out force is written as a magnitude, so -412.3456 appears as 412.346, and the pile
    // weight is not added to it.
    run.trl += trl::hsij(pass.k, r.piles[0].bearing_flag == 1, rnd(push_load, 3), push.design,
                         r.piles[1].bearing_flag == 1, std::fabs(rnd(pull.axial, 3)), pull.design);
  }
  // The same conditions and the same governing pass as in bearing_block, so this line and the
  // bearing block describe the same check.
  if (coupled.negative_friction == 1 && !coupled.passes.empty()) {
    const NegativeFrictionRecord& nf = coupled.passes[governing_pass(coupled)].friction[0];
    run.trl += trl::hnega(rnd(nf.design, 1), rnd(nf.first_limit, 1), rnd(nf.second_limit, 1));
  }
}

}  // namespace kpz::hke
