/*
 * Fills the failure angles and pressure intensities at the top and bottom end of each active
 * working row, choosing the sand, clay or c-phi formulas by soil type. The angle is rounded to 0.1
 * degree, stored in the row and read back for the pressure in the clay and c-phi paths, so it has
 * to be found first. Clay also evaluates values at DL and finishes with an interpolation over the
 * 10 m below DL. Overburden, cohesion, surcharge and seismic angles must already be in the rows.
 */
#include "engines/earthpressure/active_pressure.h"

#include <cmath>

#include "engines/kit/angles.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::ep {
namespace {

using kit::round_angle;
using kit::round_to_decimals;

using kit::kPi;

using kit::radians;

}  // namespace

// Closed-form solution for mu. With c = 0, phi = 30 degrees and the other angles 0, p is 2 sin 30
// = 1 and qq and s are 0, so w is 0 and mu = (30 + 90) / 2 = 60 degrees.
std::optional<double> modified_okabe_mu(const WallAngles& angles, const OkabeLoad& load) {
  const auto [beta, phi, delta, psi, theta] = angles;
  const auto [c, overburden, q] = load;
  const double a = std::cos(theta) * std::sin(psi + phi + delta - beta) -
                   std::cos(delta + beta) * std::sin(psi - phi + theta);
  const double b = std::sin(theta) * std::sin(psi + phi + delta - beta) +
                   std::sin(delta + beta) * std::sin(psi - phi + theta);
  double g = 0.0, h = 0.0;
  // Without any load the cohesion parts g and h stay 0, which keeps the division by d away from a
  // vanishing load.
  if (std::fabs(overburden + q) >= 0.0001) {
    const double d = overburden * std::cos(psi - beta) / (2.0 * std::cos(psi)) + q;
    const double common = 2.0 * c * std::cos(psi - beta) * std::cos(phi) * std::cos(theta) / d;
    g = common * std::cos(delta + beta);
    h = common * std::sin(delta + beta);
  }
  const double p = a + g, qq = b - h, s = std::sin(delta + beta + theta);
  const double r = p * p - s * s + qq * qq;
  if (r < 0) return std::nullopt;
  // When the denominator of the tangent vanishes the angle is taken as 90 degrees directly.
  // Elsewhere atan2 keeps the right quadrant for a negative denominator, which a plain arctangent
  // of the quotient would lose.
  const double w =
      std::fabs(p * p - s * s) < 0.0001 ? kPi / 2.0 : std::atan2(s * std::sqrt(r) + p * qq, p * p - s * s);
  return (psi + phi - w + kPi / 2.0) / 2.0;
}

OkabeTerms modified_okabe_pressure(const WallAngles& angles, const OkabeLoad& load, double mu) {
  const auto [beta, phi, delta, psi, theta] = angles;
  const auto [c, overburden, q] = load;
  OkabeTerms terms{0.0, 0.0, 0.0};
  if (mu < 0.0001) return terms;
  const double t = overburden * std::cos(psi - beta) / std::cos(psi) + q;
  const double denominator = std::cos(psi - mu + phi + delta) * std::sin(mu - beta);
  const double pa = t * std::sin(mu - phi + theta) * std::cos(psi - mu) / (std::cos(theta) * denominator);
  const double pc = c * std::cos(psi - beta) * std::cos(phi) / denominator;
  // Both terms are rounded before they are combined, so the intensity agrees with the stored
  // terms. For t = 100, c = 0, phi = 30 degrees, mu = 60 degrees and the other angles 0, friction
  // is 100 x 0.25 / 0.75 = 33.333, and so is the intensity.
  terms.friction = round_to_decimals(pa, 3);
  terms.cohesion = round_to_decimals(pc, 3);
  terms.intensity = round_to_decimals(std::cos(delta + psi) * (terms.friction - terms.cohesion), 3);
  return terms;
}

double calc_modified_okabe_mu(const ActiveLayerRow& row, int situation, int end) {
  const auto mu = modified_okabe_mu(
      {row.ground_slope, row.friction_angle, row.wall_friction[situation], row.wall_angle, row.seismic_angle[end]},
      {row.cohesion[end], row.overburden[end], row.surcharge[end]});
  if (!mu) kit::stop_with_error("(ERROR)-修正岡部式μの計算でルートの中がマイナス値になりました.");
  return *mu;
}

// Takes mu from the row's failure_angle, so the result of calc_modified_okabe_mu must be stored
// there before this call.
void calc_modified_okabe_pressure(const ActiveLayerRow& row, LayerPressureRow& pressure, int situation, int end) {
  const OkabeTerms terms = modified_okabe_pressure(
      {row.ground_slope, row.friction_angle, row.wall_friction[situation], row.wall_angle, row.seismic_angle[end]},
      {row.cohesion[end], row.overburden[end], row.surcharge[end]}, row.failure_angle[end]);
  pressure.term1[end] = terms.friction;
  pressure.term2[end] = terms.cohesion;
  pressure.intensity[end] = terms.intensity;
}

namespace {

// Inputs common to all rows of one run. The options are held by reference, so they must outlive
// the context.
struct ActiveContext {
  ClayAngleLog* log;
  const ActivePressureOptions& c;
  int s;
  double dl;
};

// Sandy soil and solidified material; the latter carries no intensity.
void sand_layer(const ActiveContext& x, ActiveLayerRow& row, LayerPressureRow& p, const double q[2]) {
  const double delta = row.wall_friction[x.s];
  // The coefficient comes from the row's angles and not from the failure angle, so rounding that
  // angle does not change the sand pressure. Solidified material gets both values as well.
  for (int e = 0; e < 2; ++e) {
    row.failure_angle[e] = round_angle(
        calc_sand_failure_angle({row.ground_slope, row.friction_angle, delta, row.wall_angle, row.seismic_angle[e]}, 0),
        1);
    p.coefficient[e] =
        calc_active_coefficient({row.ground_slope, row.friction_angle, delta, row.wall_angle, row.seismic_angle[e]});
  }
  for (int e = 0; e < 2; ++e) {
    p.intensity[e] = row.soil_type == 0 ? calc_sand_pressure_intensity(p.coefficient[e], row.overburden[e], q[e],
                                                                   row.wall_angle, row.ground_slope)
                                    : 0.0;
    p.term1[e] = p.term2[e] = 0.0;
  }
}

// The clay failure angle of one point, rounded to 0.1 degree. A seismic point
// without a root follows the negative-root rule, which may drop theta and the
// cohesion term for the intensity.
double clay_angle(const ActiveContext& x, double level, double overburden, double q, double c, double& theta,
                  double& cohesion_factor) {
  // Reset on each call, so a cohesion term dropped at the top end does not carry over to the
  // bottom. Theta is not reset here; the caller has to reload it.
  cohesion_factor = 1.0;
  double zeta;
  if (x.s == kPersistent) {
    zeta = radians(x.c.clay_angle_persistent);
  } else {
    const double specified = x.c.clay_angle_seismic;
    const int formula = x.c.formula_rule;
    zeta = calc_clay_seismic_failure_angle(x.log, 1, {level, overburden, q, c, theta}, {0, formula, specified});
    if (zeta < 0) {
      // A negative zeta means no root was found. The fallbacks are the specified angle, a second
      // solution with another mode, or 45 degrees with theta set to 0, where rule 3 also removes
      // cohesion. Theta and the factor go back by reference so that clay_pressure uses the same
      // assumptions as the angle.
      switch (x.c.negative_root_method) {
        case 0:
          zeta = radians(specified);
          break;
        case 1:
          zeta = calc_clay_seismic_failure_angle(x.log, 1, {level, overburden, q, c, theta}, {1, formula, specified});
          break;
        case 2:
          zeta = kPi / 4.0;
          theta = 0.0;
          break;
        case 3:
          zeta = kPi / 4.0;
          theta = 0.0;
          cohesion_factor = 0.0;
          break;
        default:
          break;
      }
    }
  }
  return round_angle(zeta, 1);
}

// Passes the depth below DL as a positive number: with DL at -10 and a level of -14 it is 4. The
// point is 0 for the top end and 1 for the bottom.
double clay_pressure(const ActiveContext& x, double level, double overburden, double q, double c, double zeta,
                     double theta, int point, double cohesion_factor, double& term1, double& term2) {
  return calc_clay_seismic_pressure(
      {x.s, x.dl - level, overburden, q, c, zeta, theta, point, x.c.persistent_rule, x.c.kc, x.c.formula_rule,
       x.c.clay_method, cohesion_factor},
      term1, term2);
}

void clay_layer(const ActiveContext& x, ActiveLayerRow& row, LayerPressureRow& p, const double q[2]) {
  const int method = x.c.clay_method;
  const bool seismic = x.s == kSeismic;
  const double dl = x.dl, dl10 = x.dl - 10.0;
  const double top = row.top_level;
  const double bottom = round_to_decimals(row.top_level - row.thickness, 3);
  // The band includes DL but not its lower limit: with DL at -5, a top at -5 is inside and one at
  // -15 is not. The bottom test further down is the mirror image, including -15 and excluding -5.
  const bool top_in_band = dl10 < top && top <= dl;

  const bool band_top = seismic && method == 4 && top_in_band;
  double theta = row.seismic_angle[0], f = 1.0;
  double weight = band_top ? row.overburden_dl[0] : row.overburden[0];
  double c = band_top ? row.cohesion_dl[0] : row.cohesion[0];
  row.failure_angle[0] = clay_angle(x, top, weight, q[0], c, theta, f);
  p.intensity[0] = clay_pressure(x, top, weight, q[0], c, row.failure_angle[0], theta, 0, f, p.term1[0], p.term2[0]);

  // The extra intensity at DL uses its own theta and cohesion factor, so a fallback there leaves
  // the values of the layer's own top untouched.
  if (seismic && (method == 3 || method == 4) && top_in_band && !(method == 3 && x.c.compare_upper == 0)) {
    double theta_dl = row.seismic_angle_dl[0], f_dl = 1.0;
    const double zeta_dl = clay_angle(x, top, row.overburden_dl[0], q[0], row.cohesion_dl[0], theta_dl, f_dl);
    p.dl_intensity = clay_pressure(x, top, row.overburden_dl[0], q[0], row.cohesion_dl[0], zeta_dl, theta_dl, 0, f_dl,
                                   p.dl_term1, p.dl_term2);
  }

  // Under methods 1 and 4 the bottom value is taken at DL - 10 m and interpolated back.
  const bool band_bottom = seismic && (method == 1 || method == 4) && dl10 <= bottom && bottom < dl;
  row.dl_band_rule = band_bottom ? method : 0;
  // Loaded afresh because clay_angle may have set theta to 0 for the top end.
  theta = row.seismic_angle[1];
  weight = band_bottom ? row.overburden_dl[1] : row.overburden[1];
  c = band_bottom ? row.cohesion_dl[1] : row.cohesion[1];
  row.failure_angle[1] = clay_angle(x, bottom, weight, q[1], c, theta, f);
  p.intensity[1] =
      clay_pressure(x, bottom, weight, q[1], c, row.failure_angle[1], theta, 1, f, p.term1[1], p.term2[1]);

  // Has to come last, since it takes the intensities of both ends together with the one at DL.
  interpolate_clay_pressure_dl10(x.s, top, row.thickness, p.intensity, p.dl_intensity, dl, method,
                                 x.c.compare_upper, x.c.compare_lower);
}

}  // namespace

ActivePressureOptions active_pressure_options(const Conditions& c) {
  ActivePressureOptions o;
  o.clay_angle_persistent = c.clay_angle_active[kPersistent];
  o.clay_angle_seismic = c.clay_angle_active[kSeismic];
  o.negative_root_method = c.negative_root_method;
  o.clay_method = c.clay_seismic_method;
  o.persistent_rule = c.persistent_clay_method;
  o.kc = c.consolidation_ratio;
  o.formula_rule = c.clay_seismic_formula;
  o.compare_upper = c.clay_compare_upper;
  o.compare_lower = c.clay_compare_lower;
  return o;
}

void calc_active_layer_pressures(ClayAngleLog* log, const ActivePressureOptions& options, int situation,
                                 double seabed_level, int first_row, CaseTables& tables) {
  // A negative index means there is no starting row, and the tables are left as they are.
  if (first_row < 0) return;
  const ActiveContext x{log, options, situation, seabed_level};
  // The closing row is not calculated: with active_count 5 and first_row 1, rows 1, 2 and 3 are.
  for (int i = first_row; i + 1 < tables.active_count; ++i) {
    ActiveLayerRow& row = tables.active[i];
    LayerPressureRow& p = tables.active_pressure[i];
    const double q[2] = {round_to_decimals(row.surcharge[0], 2), round_to_decimals(row.surcharge[1], 2)};
    switch (row.soil_type) {
      case 0:
      case 3:
        sand_layer(x, row, p, q);
        break;
      case 1:
        clay_layer(x, row, p, q);
        break;
      default:
        for (int end = 0; end < 2; ++end) {
          // The pressure call below reads this rounded angle from the row, so the two calls cannot
          // be swapped.
          row.failure_angle[end] = round_angle(calc_modified_okabe_mu(row, situation, end), 1);
          calc_modified_okabe_pressure(row, p, situation, end);
        }
        break;
    }
  }
}

}  // namespace kpz::ep
