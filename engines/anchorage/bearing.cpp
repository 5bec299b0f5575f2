/*
 * Works out the axial resistance of one raked pile in one load case, pushed or pulled, and the two
 * limits of its check under negative skin friction. build_pile_soil_segments cuts the soil column
 * into lengths along the pile. calc_bearing_inner_excavation and calc_bearing_driven read that
 * list from r.soil and write friction forces back into it, so it has to be filled first, as do the
 * factors in nf. Both go from friction sums to section, weight, ultimate and design resistance,
 * and end in fill_negative_friction. Many steps round, so merging or reordering them can change
 * the last digits.
 */
#include "engines/anchorage/bearing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engines/anchorage/soil_tables.h"
#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

constexpr double kPi = std::numbers::pi;

double rnd(double x, int n) { return kit::round_to_decimals(x, n); }

// Both values must be exactly zero: a layer with no cohesion at its top but a gradient below it
// still counts as clayey.
bool sandy(const PileColumnLayer& l) { return l.cohesion == 0.0 && l.cohesion_gradient == 0.0; }

// Safety factor n of the case: persistent 3.0 pulled, 2.5 pushed; otherwise
// 2.5 pulled, 1.5 pushed on a bearing layer, 2.0 pushed by friction.
double safety_factor(int k, bool pulled, int support) {
  if (k == 0) return pulled ? 3.0 : 2.5;
  if (pulled) return 2.5;
  return support == 1 ? 1.5 : 2.0;
}

double resistance_factor(const BearingInputs& in, bool pulled) {
  if (pulled) return in.pull_factor;
  return in.support == 1 ? in.push_end_factor : in.push_friction_factor;
}

// The pile's own weight, buoyant below the residual water level. A level below
// the toe leaves the whole pile dry (no negative submerged length).
void pile_weight(const BearingInputs& in, PileBearingRecord& r) {
  r.water_unit_weight = in.water_unit_weight;
  r.buoyant_unit_weight = kSteelUnitWeight - in.water_unit_weight;
  r.length = in.length;
  r.length_to_water = in.length_to_water;
  // A level at or above the pile head gives a distance of 0 or less and submerges the full length.
  // For a 20 m pile, distances of 5, 25 and -1 give 15, 0 and 20 m.
  r.length_below_water = in.length_to_water <= 0.0 ? in.length : std::max(0.0, in.length - in.length_to_water);
  r.weight = rnd((kSteelUnitWeight * r.length - in.water_unit_weight * r.length_below_water) * r.area, 3);
}

// Sets the pulled flag that later picks the branch, so both routines call it first. An axial force
// of exactly 0 counts as pushed.
void common_inputs(const BearingInputs& in, PileBearingRecord& r) {
  r.case_index = in.k;
  r.axial = in.axial;
  r.pulled = in.axial < 0.0 ? 1 : 0;
  r.safety = safety_factor(in.k, r.pulled == 1, in.support);
  r.resistance_factor = resistance_factor(in, r.pulled == 1);
  r.analysis_factor = in.analysis_factor;
}

// Needs the tip resistance, the negative force and the factors in nf beforehand. Each limit is
// what the factored negative friction leaves over: γt 0.8, Rt 1000 and a factored 150 give a first
// limit of 650.
void fill_negative_friction(const BearingInputs& in, const PileBearingRecord& r, double section0, double section1,
                            double steel_area, NegativeFrictionRecord& nf) {
  const double gn = nf.factors[0], gt = nf.factors[1];
  // The check's design load is the pile's axial force (P against γt·Rt − Fn·γn
  // and against fy·As − Fn·γn).
  nf.design = r.axial;
  nf.tip_resistance = r.tip_resistance;
  nf.negative_factored = r.negative_force * gn;
  nf.first_limit = rnd(gt * r.tip_resistance - nf.negative_factored, 1);
  nf.yield = in.yield;
  nf.strength_n_mm2 = in.strength / 1000.0;
  nf.strength = in.strength;
  nf.section[0] = section0;
  nf.section[1] = section1;
  nf.steel_area = steel_area;
  nf.design_copy = nf.design;
  nf.strength_copy = nf.strength;
  nf.area_copy = nf.steel_area;
  nf.negative_copy = nf.negative_factored;
  nf.second_limit = rnd(nf.strength * nf.steel_area - nf.negative_factored, 1);
}

double pipe_area(double d, double t) { return rnd((d * d - (d - 2 * t) * (d - 2 * t)) * kPi / 4.0, 3); }

}  // namespace

double calc_layer_extent_along_pile(int j, const PileSoilColumn& column, int bearing, double bearing_top) {
  if (j < bearing - 1) return column.layers[j].thickness;
  // The layer just above the bearing layer ends at bearing_top, whatever thickness it carries, so
  // the two meet without gap or overlap.
  if (j == bearing - 1) return bearing_top - column.layers[j].top;
  return 100.0;
}

int build_pile_soil_segments(const HkeConditions& c, int method, int pile, const PileLayoutRecord& layout, double z_cb,
                             double z_tie, const PileSoilColumn& column, int bearing, PileSoilSegments& out) {
  const double cos_t = std::cos(layout.piles[pile].angle * kPi / 180.0);
  const double length = layout.piles[pile].length;
  // start and end carry the same offset from the tie level, so it cancels in the segment lengths
  // and just the embedded length counts.
  const double start0 = (z_cb - z_tie) / cos_t;
  const double end = start0 + length;
  const double z_toe = rnd(cos_t * length + z_cb, 3);
  const double bearing_top = column.layers[bearing].top;
  auto cohesion = [&](const PileColumnLayer& l, double z) {
    return soil_value_at_depth(c, l.cohesion, l.cohesion_gradient, z);
  };
  auto clay_value = [&](const PileColumnLayer& l, double bottom) {
    // The average of top and bottom stands for the layer. Method 3 works in N instead: the layer's
    // own mean N or, if that is 0, one converted from the average cohesion.
    const double mean = (cohesion(l, l.top) + cohesion(l, bottom)) / 2.0;
    if (method != 3) return mean;
    return l.mean_n != 0.0 ? l.mean_n : rnd(n_value_from_cohesion(c, mean), 3);
  };
  out = PileSoilSegments{};
  double start = start0;
  for (int j = 0; j < column.count; ++j) {
    const PileColumnLayer& l = column.layers[j];
    if (out.count >= kMaxPileSegments)
      kit::stop_with_error(
          c_format("(ERROR)-杭の周面の土層区分が%d層を超えるため支持力が計算できません.", kMaxPileSegments));
    PileSegment& s = out.segments[out.count++];
    s.length = calc_layer_extent_along_pile(j, column, bearing, bearing_top) / cos_t;
    s.mark = l.mark;
    if (sandy(l)) {
      // A segment holds either n or value and the other stays 0; the bearing routines tell sandy
      // from clayey by that zero.
      s.n = l.mean_n;
    } else {
      s.value = clay_value(l, l.top + l.thickness);
    }
    // The toe lies inside this layer: the segment is cut there, and a clayey value is averaged
    // again down to the toe instead of the layer bottom.
    if (start + s.length > end + 1e-9) {
      s.length = end - start;
      if (!sandy(l)) s.value = clay_value(l, z_toe);
      break;
    }
    start += s.length;
    // The toe falls on a layer boundary, and going on would add a segment of no length. The 1e-9
    // absorbs rounding in the running sum.
    if (start >= end - 1e-9) break;
  }
  const PileColumnLayer& toe = column.layers[bearing];
  out.toe_cohesion = sandy(toe) ? 0.0 : cohesion(toe, z_toe);
  return 0;
}

// Method 3 limits an N value from both sides, the others cap a cohesion. For methods 2 and 4 the
// caps of 200 and 125, times the caller's 0.5 and 0.8, both end at a unit friction of 100.
double limit_skin_friction_value(int method, double v, int rule) {
  if (method == 3) return std::clamp(v, 0.5, 4.0);
  if (method == 1) return std::min(v, 100.0);
  return std::min(v, rule == 0 ? 200.0 : 125.0);
}

int calc_bearing_inner_excavation(const BearingInputs& in, double d, double t, PileBearingRecord& r,
                                  NegativeFrictionRecord& nf) {
  common_inputs(in, r);
  const bool embedded = in.method == 3;
  const int rule = in.friction_rule;
  r.dims[0] = d;
  r.dims[1] = t;
  r.p1 = in.p1;
  r.p2 = in.p2;
  r.tip_kind = in.tip_kind;
  r.sum_sandy = r.sum_clayey = r.sum_negative_sandy = r.sum_negative_clayey = 0;
  double last_l = 0, last_n = 0, last_v = 0;
  for (int i = 0; i < r.soil.count; ++i) {
    PileSegment& s = r.soil.segments[i];
    const double l = rnd(s.length, 3);
    double sandy_force = 0, clayey_force = 0, negative_clayey = 0;
    if (s.value != 0.0) {
      s.limited = limit_skin_friction_value(in.method, s.value, rule);
      if (embedded) {
        clayey_force = negative_clayey = rnd(l * s.limited * 10.0, 1);
      } else {
        const double f = rule == 0 ? 0.5 : 0.8;
        clayey_force = rnd(l * rnd(s.limited, 3) * f, 1);
        negative_clayey = rnd(l * s.limited * f, 1);
      }
    } else {
      sandy_force = rnd(rnd(s.n, 3) * l * (embedded || rule != 0 ? 2.0 : 1.0), 1);
    }
    // kMarkNegative passes both tests, so such a layer counts as resistance and as negative
    // friction; kMarkNegativeOnly passes just the second and kMarkNoFriction neither.
    if (s.mark != kMarkNoFriction && s.mark != kMarkNegativeOnly) {
      s.sandy = sandy_force;
      s.clayey = clayey_force;
      r.sum_sandy += sandy_force;
      r.sum_clayey += clayey_force;
    }
    if (s.mark == kMarkNegative || s.mark == kMarkNegativeOnly) {
      s.negative_sandy = sandy_force;
      s.negative_clayey = negative_clayey;
      r.sum_negative_sandy += sandy_force;
      r.sum_negative_clayey += negative_clayey;
    }
    last_l = l;
    last_n = s.n;
    last_v = s.limited;
  }
  double t1, t2;
  // Friction of the toe segment alone, which the last pass of the loop left behind, at the loop's
  // unit rates. A sandy toe has a limited value of 0 and a clayey one an n of 0, so one term
  // vanishes.
  if (embedded) {
    t1 = rnd(2 * last_l * last_n, 2), t2 = rnd(last_l * last_v * 10.0, 2);
  } else if (rule == 0) {
    t1 = rnd(last_l * last_n, 2), t2 = rnd(last_l * last_v * 0.5, 2);
  } else {
    t1 = rnd(2 * last_l * last_n, 2), t2 = rnd(last_l * last_v * 0.8, 2);
  }
  double p1 = in.p1;
  if (embedded) {
    r.qd = rnd(p1 * 200.0 * in.p2, 3);
  } else {
    // Cases 1 to 3 cap p1 before using it: 60 becomes 50 and gives 7500 in case 2 and 10000 in
    // case 3. Cases 4 and 6 ignore p1.
    switch (in.tip_kind) {
      case 1:
        p1 = std::min(p1, 5.0), r.qd = rnd(p1 * 300.0 / 5.0 * in.p2, 3);
        break;
      case 2:
        p1 = std::min(p1, 50.0), r.qd = rnd(150.0 * p1, 3);
        break;
      case 3:
        p1 = std::min(p1, 50.0), r.qd = rnd(200.0 * p1, 3);
        break;
      case 4:
        r.qd = 3000.0;
        break;
      case 5:
        r.qd = rnd(3.0 * p1, 3);
        break;
      case 6:
        r.qd = 5000.0;
        break;
      default:
        kit::stop_with_error(
            c_format("中堀り鋼管（道路橋）先端処理方式が入力範囲外です nkbr_sri=%d   (stnkbrra)", in.tip_kind));
    }
  }
  r.p1 = p1;
  r.perimeter = rnd(kPi * d, 3);
  r.area = pipe_area(d, t);
  r.tip_area = rnd(kPi * d * d / 4.0, 3);
  pile_weight(in, r);
  const double u = r.perimeter;
  if (r.pulled == 1) {
    if (std::fabs(r.qd) > 1e10) kit::stop_with_error(c_format("極限支持力 qd が不正です qd=%f (stnkbrra)", r.qd));
    r.ultimate = rnd((r.sum_sandy + r.sum_clayey) * u, 1);
    // The weight helps to hold a pulled pile; it is added after the resistance factor and so
    // enters in full.
    r.design = rnd(r.ultimate * r.resistance_factor + r.weight, 1);
    r.design_factored = rnd(r.design * r.analysis_factor, 1);
  } else {
    if (r.qd == 0.0 || std::fabs(r.qd) > 1e10)
      kit::stop_with_error(c_format("杭の極限支持力 Ru が不正です Ru=%f (stnkbrra)", r.qd));
    r.ultimate = rnd((r.sum_sandy + r.sum_clayey) * u + r.qd * r.tip_area, 1);
    if (embedded) {
      // Method 3 divides by the safety factor and uses neither the resistance nor the analysis
      // factor: 3000 / 2.5 - 30 = 1170.
      r.design = rnd(r.ultimate / r.safety - r.weight, 1);
      r.design_factored = r.design;
    } else {
      r.design = rnd(r.ultimate * r.resistance_factor, 1);
      r.design_factored = rnd(r.design * r.analysis_factor, 1);
    }
    if (std::fabs(r.ultimate) > 1e10)
      kit::stop_with_error(
          c_format("杭の極限支持力Ruの計算値が不正となりました Ru=%f\n", r.ultimate) +
          c_format("ru[0]=%f  ru[1]=%f  ru[2]=%f  ru[3]=%f  ru[4]=%f", r.qd, r.tip_area, r.sum_sandy, r.sum_clayey, u));
  }
  r.tip_resistance = rnd(rnd(t1 + t2, 3) * u + rnd(r.qd * r.tip_area, 3), 3);
  r.negative_force = rnd((r.sum_negative_sandy + r.sum_negative_clayey) * u, 3);
  fill_negative_friction(in, r, d, d - 2 * t, pipe_area(d, t), nf);
  return 0;
}

int calc_bearing_driven(const BearingInputs& in, int pile_kind, const double (&dims)[4], PileBearingRecord& r,
                        NegativeFrictionRecord& nf) {
  common_inputs(in, r);
  r.pile_kind = pile_kind;
  std::copy(std::begin(dims), std::end(dims), r.dims);
  r.closure = in.closure;
  r.n1 = in.n1;
  r.n2 = in.n2;
  r.sum_sandy = r.sum_clayey = r.sum_negative_sandy = r.sum_negative_clayey = 0;
  for (int i = 0; i < r.soil.count; ++i) {
    PileSegment& s = r.soil.segments[i];
    const double l = s.length;
    // Tip data come from the segment marked as bearing, where the inner-excavation routine uses
    // the last one. An n of 0 makes it a clay tip, which switches the end bearing formula further
    // down.
    if (s.mark == kMarkBearing) {
      r.bearing_length = l;
      if (s.n == 0.0) {
        r.clay_tip = 1;
        r.toe_cohesion = rnd(r.soil.toe_cohesion, 3);
        r.bearing_cohesion = rnd(limit_skin_friction_value(1, s.value, 0), 3);
      } else {
        r.tip_n = rnd(s.n, 3);
      }
    } else if (s.mark == kMarkNegative || s.mark == kMarkNegativeOnly) {
      if (s.value == 0.0) {
        s.negative_sandy = rnd(2.0 * rnd(s.n, 3) * l, 1);
        r.sum_negative_sandy += rnd(s.negative_sandy, 3);
      } else {
        // The value goes in without the cap of 100 that ordinary friction gets: 120 over 2 m makes
        // 240 here and 200 below.
        s.negative_clayey = rnd(rnd(s.value, 3) * l, 1);
        r.sum_negative_clayey += rnd(s.negative_clayey, 3);
      }
    }
    if (s.mark != kMarkNoFriction && s.mark != kMarkNegativeOnly) {
      if (s.value == 0.0) {
        s.sandy = rnd(2.0 * l * s.n, 1);
        r.sum_sandy += s.sandy;
      } else {
        s.limited = limit_skin_friction_value(1, s.value, 0);
        s.clayey = rnd(l * s.limited, 1);
        r.sum_clayey += s.clayey;
      }
    }
  }
  const bool pipe = pile_kind == 0;
  double section0, section1;
  if (pipe) {
    const double d = dims[0], t = dims[1];
    r.perimeter = rnd(kPi * d, 3);
    r.area = pipe_area(d, t);
    r.tip_area = rnd(kPi * d * d / 4.0, 3);
    section0 = d;
    section1 = d - 2 * t;
  } else {
    // Friction acts on the rectangle around the H and the tip bears on all of h·b, while the
    // weight uses the steel alone. An H of 0.4 by 0.4 has a perimeter of 1.6 and a tip area of
    // 0.16.
    const double h = dims[0], b = dims[1], t1 = dims[2], t2 = dims[3];
    r.perimeter = rnd(2 * (h + b), 3);
    r.area = rnd((h - 2 * t2) * t1 + 2 * b * t2, 3);
    r.tip_area = rnd(h * b, 3);
    section0 = 2 * b * t2;
    section1 = (h - 2 * t2) * t1;
  }
  pile_weight(in, r);
  const double u = r.perimeter;
  const double skin = r.sum_sandy + r.sum_clayey;
  // Taken before the pulled branch clears n1 and n2, since tip_end below still needs the mean.
  const double n_mean = rnd((r.n1 + r.n2) / 2.0, 1);
  if (r.pulled == 1) {
    r.end_factor = 0;
    r.n1 = r.n2 = 0;
    r.ultimate = skin * u;
    r.design = rnd(r.ultimate * r.resistance_factor + r.weight, 1);
  } else {
    if (r.clay_tip == 0) {
      r.end_factor = 300.0;
      r.qd = rnd(n_mean * 300.0, 3);
    } else {
      r.end_factor = 6.0;
      r.qd = rnd(6.0 * r.toe_cohesion, 3);
    }
    // The closure ratio scales the end bearing, which drops out altogether without a bearing
    // layer.
    r.ultimate = in.support == 1 ? rnd(skin * u + r.qd * r.tip_area * r.closure, 1) : rnd(skin * u, 1);
    r.design = rnd(r.ultimate * r.resistance_factor, 1);
  }
  r.design_factored = rnd(r.design * r.analysis_factor, 1);
  // Worked out afresh instead of from r.qd, which the pulled branch does not set.
  const double tip_end = r.clay_tip == 0 ? n_mean * 300.0 : r.toe_cohesion * 6.0;
  const double tip_skin =
      r.clay_tip == 0 ? 2.0 * r.tip_n * r.bearing_length * u : r.bearing_cohesion * r.bearing_length * u;
  r.tip_resistance = in.support == 1 ? rnd(tip_skin + tip_end * r.tip_area * r.closure, 1) : rnd(tip_skin, 1);
  r.negative_force = rnd((r.sum_negative_sandy + r.sum_negative_clayey) * u, 1);
  const double steel_area = pipe ? r.area : rnd(section0 + section1, 3);
  fill_negative_friction(in, r, section0, section1, steel_area, nf);
  return 0;
}

}  // namespace kpz::hke
