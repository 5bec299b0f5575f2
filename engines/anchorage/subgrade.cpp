/*
 * Turns soil values into the lateral subgrade reaction kh of an anchorage section, before and
 * after corrosion, and supplies the section category and widths that go with it.
 * calc_subgrade_by_switch picks the method: a given value, a formula in N, or the road-bridge
 * formula, where kh of a pile depends on its own loaded width and is iterated. The persistent case
 * must be solved before the seismic one, which takes its pile width from the persistent kh.
 */
#include "engines/anchorage/subgrade.h"

#include <cmath>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

using kit::round_to_decimals;

double calc_kh_from_n(int type, double n) {
  // The logarithm in type 1 has no finite value at N = 0, so tiny and negative N leave here.
  if (n < 0.0001) return 0.0;
  double kh = 0.0;
  switch (type) {
    case 1:  // Yokoyama's chart: log-log line through (1, 2000) and (50, 100000)
      // Both spans equal log10(50), so the slope is 1 and the line amounts to 2000 N: N = 10 gives
      // 20000.
      kh = std::pow(10.0, std::log10(2000.0) + (std::log10(100000.0) - std::log10(2000.0)) *
                                                   (std::log10(n) - std::log10(1.0)) /
                                                   (std::log10(50.0) - std::log10(1.0)));
      break;
    case 2: kh = 592.0 * std::pow(n, 0.654); break;            // PHRI, S-type ground
    case 3: kh = 540.0 * std::pow(n, 0.648); break;            // PHRI, C-type ground
    case 4: kh = 0.691 * 10000.0 * std::pow(n, 0.406); break;  // Fukuoka and Uto
    case 5: kh = 3910.0 * std::pow(n, 0.733); break;           // correlation formula
    default: return 0.0;
  }
  return round_to_decimals(kh, 1);
}

double calc_kh_road_bridge(int member_form, int seismic_case, int kind, double value, double diameter,
                           double rigidity, double persistent_kh, double wall_width, double alpha_given, double& e0) {
  double alpha = alpha_given;
  // Without a given alpha, N takes 1 persistent and 2 seismic, cohesion and E0 take 4 and 8.
  if (!(alpha_given > 0.0)) alpha = kind == 1 ? seismic_case + 1.0 : 4.0 * (seismic_case + 1.0);
  double start = 0.0;
  switch (kind) {
    case 1:
      e0 = round_to_decimals(2800.0 * value, 1);
      start = 560.0 * value * std::pow(diameter, -0.75);
      break;
    case 2:
      // Dividing by alpha here cancels the factor in kh0, so cohesion gives the same kh0 in both
      // cases, apart from rounding: for 40, alpha 4 gives E0 2100, alpha 8 gives 1050, and kh0 is
      // 28000 each time.
      e0 = round_to_decimals(210.0 * value / alpha, 1);
      start = (alpha / 0.3 * 210.0 * value) / alpha;
      break;
    default:
      e0 = value;
      start = 0.8 * value * std::pow(diameter, -0.75);
      break;
  }
  const bool pile = member_form == 8 || member_form == 9;
  double kh = start;
  // Only a persistent pile really iterates. Its width varies with kh to the power -1/8, so the new
  // kh varies with the old one to the power 3/32 and settles in a few passes. For walls and
  // seismic piles the width is fixed, and the second pass merely confirms the first.
  for (int pass = 1; pass <= 20; ++pass) {
    const double kh0 = e0 * alpha / 0.3;
    double loaded_width = wall_width;
    if (pile) {
      const double kh_for_beta = seismic_case == 0 ? start : persistent_kh;
      const double beta = std::sqrt(std::sqrt(kh_for_beta * diameter / 4.0 / rigidity));
      loaded_width = std::sqrt(diameter / beta);
    }
    kh = std::pow(loaded_width / 0.3, -0.75) * kh0;  // kH = kH0 (B_H / 0.3)^-3/4
    if (std::fabs(kh - start) < 0.0005) break;
    start = kh;
  }
  return round_to_decimals(kh, 1);
}

int classify_anchor_section(int member_form, int pc_port_type) {
  switch (member_form) {
    case 1: case 2: case 3: case 10: return 0;
    case 9: return 1;
    case 5: case 6: case 7: return pc_port_type == 1 ? 4 : 2;
    // Forms not listed also land here and count as piles, so a new wall form needs its own case
    // above.
    default: return 3;
  }
}

AnchorWidths set_anchor_widths(const AnchorWidthInputs& in, int category, double pile_width, double corrosion_total) {
  AnchorWidths w;
  if (is_wall_category(category)) {
    // Per-unit-width design takes precedence over any effective width given. Walls leave diameter
    // at 0.
    if (in.per_unit_width) {
      w.loaded[0] = w.loaded[1] = w.factor[0] = w.factor[1] = 1.0;
      return w;
    }
    w.loaded[0] = w.loaded[1] = in.ground_effective_width >= 0.0001 ? in.ground_effective_width : in.burden_width;
    w.factor[0] = w.factor[1] =
        in.anchorage_effective_width >= 0.0001 ? in.anchorage_effective_width : in.burden_width;
    return w;
  }
  w.factor[0] = w.factor[1] = 1.0;
  w.loaded[0] = w.diameter[0] = round_to_decimals(pile_width / 1000.0, 4);
  // A 500 mm pile losing 2 mm in total is loaded over 0.5 m before corrosion and 0.498 m after.
  w.loaded[1] = w.diameter[1] = round_to_decimals((pile_width - corrosion_total) / 1000.0, 4);
  return w;
}

// Steel pipe sheet piles (form 4) are built from the pipe list, so they are
// loaded over the pipe's diameter like steel pipe piles.
double anchor_pile_width(int member_form, const AnchorPileDimensions& row) {
  if (member_form == 4 || member_form == 9) return row.pipe_outer_diameter;
  if (member_form == 8) return row.h_flange_width;
  return 0.0;
}

SubgradeByCase calc_subgrade_by_switch(const HkeConditions& c, int member_form, const double diameter[2],
                                       const double rigidity[2]) {
  SubgradeByCase r;
  auto all = [&r](double kh) {
    for (auto& by_state : r.kh) by_state[0] = by_state[1] = kh;
  };
  switch (c.subgrade_method) {
    case 1: all(c.subgrade_value); break;
    case 2: all(calc_kh_from_n(1, c.n_value)); break;
    case 3: all(round_to_decimals(1500.0 * c.n_value, 2)); break;
    case 7: all(calc_kh_from_n(4, c.n_value)); break;
    case 8: all(calc_kh_from_n(5, c.n_value)); break;
    case 4: case 5: case 6: {
      // Switches 4, 5 and 6 become kinds 1, 2 and 3: N, cohesion and E0.
      const int kind = c.subgrade_method - 3;
      r.input = kind == 1 ? c.n_value : kind == 2 ? c.cohesion_input : c.e0;
      for (int s = 0; s < 2; ++s) {
        r.kh[0][s] = calc_kh_road_bridge(member_form, 0, kind, r.input, diameter[s], rigidity[s], 0.0,
                                         c.road_loading_width, c.road_alpha[0], r.e0[0]);
        // Reads r.kh[0][s], so the persistent call has to come first. E0 does not depend on the
        // diameter, so both corrosion states write the same r.e0.
        r.kh[1][s] = calc_kh_road_bridge(member_form, 1, kind, r.input, diameter[s], rigidity[s], r.kh[0][s],
                                         c.road_loading_width, c.road_alpha[1], r.e0[1]);
        r.kh[2][s] = r.kh[0][s];
      }
      break;
    }
    default:
      kit::stop_with_error("(ERROR)-指定されたスイッチでは、横方向地盤反力係数(Kh)が計算できません.");
  }
  return r;
}

}  // namespace kpz::hke
