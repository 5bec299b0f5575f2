/*
 * Computes failure angles, pressure coefficients and pressure intensities for sand and clay from
 * the values passed in; the only state kept is the path of the log file. For sand, a coefficient
 * from WallAngles goes into calc_sand_pressure_intensity. For clay in an earthquake, the failure
 * angle comes first, calc_clay_seismic_pressure takes it as zeta, and
 * interpolate_clay_pressure_dl10 then adjusts the layer's top and bottom intensities. A negative
 * value under a root leads to a question, a notice or a negative return value, depending on the
 * routine and its switches.
 */
#include "engines/earthpressure/coefficients.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engines/kit/angles.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "platform/numfmt.h"

namespace kpz::ep {

using kit::ask_to_continue;
using kit::round_to_decimals;
using std::cos;
using std::sin;
using std::sqrt;
using std::tan;

namespace {

using kit::kPi;
constexpr const char* kClayAngleTitle = "（地震時）粘性土崩壊角計算";

double square(double x) { return x * x; }

std::string point_heading(double level) { return "【土層 " + c_format("%1.3f", level) + "m】\n\n"; }

}  // namespace

ClayAngleLog::ClayAngleLog(std::filesystem::path file) : file_(std::move(file)) {}

void ClayAngleLog::start() {
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  if (!out) kit::stop_with_error("(ERROR)-" + file_.filename().string() + "が作成できません.");
}

void ClayAngleLog::append(double level) {
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << c_format("%1.3f", level) << "\r\n";
}

// Mononobe-Okabe form with the seismic composite angle (port standards).
double calc_sand_failure_angle(const WallAngles& angles, int side) {
  const auto [beta, phi, delta, psi, theta] = angles;
  if (side == 0) {
    const double r = sin(phi + delta) * cos(psi + delta + theta) / (sin(phi - beta - theta) * cos(psi - beta));
    if (r < 0) {
      ask_to_continue("waring",
                      "砂質土主働崩壊角計算式の√内が負の値になりました．\n\n        主働崩壊角を0.0として計算を続行しますか？");
      return 0.0;
    }
    // With phi 30 degrees and the other angles 0, r is 1 and the result is atan(1 / (1.1547 -
    // 0.5774)) = 60 degrees; the passive branch adds the tangent and gives 30.
    const double omega = phi + delta + psi - beta;
    return beta + std::atan(1.0 / (sqrt(r) / cos(omega) - tan(omega)));
  }
  const double r = sin(phi - delta) * cos(psi + delta - theta) / (sin(phi + beta - theta) * cos(psi - beta));
  if (r < 0) {
    ask_to_continue("waring",
                    "砂質土受働崩壊角計算式の√内が負の値になりました．\n\n        受働崩壊角を0.0として計算を続行しますか？");
    return 0.0;
  }
  const double omega = phi - delta - psi + beta;
  return beta + std::atan(1.0 / (sqrt(r) / cos(omega) + tan(omega)));
}

double calc_active_coefficient(const WallAngles& angles) {
  const auto [beta, phi, delta, psi, theta] = angles;
  double r = sin(phi + delta) * sin(phi - beta - theta) / (cos(delta + psi + theta) * cos(psi - beta));
  if (r < 0) {
    ask_to_continue("waring", "主働土圧係数計算式の√内が負の値になりました．\n\n      0.0として計算を続行しますか？");
    // The accepted 0 replaces only the radicand: the last factor of the denominator becomes 1, and
    // the coefficient itself does not become 0.
    r = 0;
  }
  const double ka = square(cos(phi - psi - theta)) /
                    (cos(theta) * square(cos(psi)) * cos(delta + psi + theta) * square(1 + sqrt(r)));
  return round_to_decimals(ka * cos(delta + psi), 4);
}

double calc_passive_coefficient(const WallAngles& angles) {
  const auto [beta, phi, delta, psi, theta] = angles;
  double r = sin(phi - delta) * sin(phi + beta - theta) / (cos(delta + psi - theta) * cos(psi - beta));
  if (r < 0) {
    ask_to_continue("waring", "受働土圧係数計算式の√内が負の値になりました．\n\n      0.0として計算を続行しますか？");
    r = 0;
  }
  // At 1 the denominator vanishes and beyond it the formula no longer describes
  // a failure wedge: the passive resistance would come out unboundedly large.
  if (r >= 1)
    kit::stop_with_error("(ERROR)-受働土圧係数計算式の√内が1以上になりました.壁面摩擦角などの条件を見直してください.");
  // With phi 30 degrees and the other angles 0, r is 0.25 and kp is 0.75 / 0.25 = 3.0; the active
  // form divides by 1.5 squared and gives 0.3333.
  const double kp = square(cos(phi + psi - theta)) /
                    (cos(theta) * square(cos(psi)) * cos(delta + psi - theta) * square(1 - sqrt(r)));
  return round_to_decimals(kp * cos(delta + psi), 4);
}

double calc_sand_pressure_intensity(double k, double overburden, double q, double psi, double beta) {
  return round_to_decimals(k * (overburden + q * cos(psi) / cos(psi - beta)), 3);
}

double calc_clay_seismic_failure_angle(ClayAngleLog* log, int show, const ClayPoint& point, const ClayAngleRule& rule) {
  const auto [level, overburden, q, c, theta] = point;
  const auto [method, formula_rule, specified_angle] = rule;
  if (method == 0) {
    // Comes before the cohesion test, so the specified angle is returned even for a soil without
    // cohesion.
    if (formula_rule == 3) return kit::radians(specified_angle);
    if (c < 0.00001) return -1.0;
    // With tan(theta) 0.2, overburden 50, q 10 and c 20, r is 1 - 14 / 40 = 0.65 and the angle
    // about 38.9 degrees; c 5 gives r = -0.4, returned as it is.
    const double r = 1 - tan(theta) * (overburden + 2 * q) / (2 * c);
    if (r >= 0) return std::atan(sqrt(r));
    if (show == 1) {
      ask_to_continue(kClayAngleTitle,
                      point_heading(level) +
                          "基準の方法による計算式の√内が負の値になりました．\n港湾基準では地盤改良を行うなどの対策が必要とされています．\n\n指定の崩壊角計算方法で処理を続行しますか？");
      if (log) log->append(level);
    }
    return r;
  }
  if (c < 0.00001) return -1.0;
  const double y = 2 * c * cos(theta) / (overburden + q) + sin(theta);
  const double r = y * y - square(sin(theta));
  if (r >= 0) return (kPi / 2 - std::atan(sin(theta) / sqrt(r))) / 2;
  if (show == 1)
    kit::show_warning_notice(kClayAngleTitle, point_heading(level) +
                                                  "岡部の式による計算式の√内が負の値になりました．\n\n      指定の崩壊角計算方法で処理を続行します．");
  return r;
}

double calc_clay_seismic_pressure(const ClayPressureInput& input, double& term1, double& term2) {
  const auto [situation, depth, overburden, q, c, zeta, theta, point, persistent_rule, kc, formula_rule, clay_method,
              cohesion_factor] = input;
  const double load = overburden + q;
  bool with_p1, with_p2, persistent_form = true;
  if (situation == 0) {
    with_p1 = persistent_rule == 0 || persistent_rule == 1;
    with_p2 = persistent_rule != 1;
  } else {
    // For methods 1 and 4 the bottom point takes the persistent form even at less than 10 m depth,
    // because interpolate_clay_pressure_dl10 reads that intensity as the value at DL - 10 m.
    persistent_form = depth >= 10 || (depth > 0.0001 && depth < 10 && point == 1 &&
                                      (clay_method == 1 || clay_method == 4));
    // The p1 formula divides by sin(zeta). Negative results of the angle routine stop here too, so
    // the caller must replace them first.
    if (!persistent_form && zeta < 0.0001)
      kit::stop_with_error("地震時粘性土の崩壊角が0.0のため土圧が計算できません.\n\n崩壊角既定値が0.0の可能性があります.");
    with_p1 = formula_rule == 1 || formula_rule == 2;
    with_p2 = formula_rule != 2;
  }
  double p1 = kNotComputed, p2 = kNotComputed;
  if (with_p1)
    p1 = persistent_form ? load - 2 * c
                         : load * sin(zeta + theta) / (cos(theta) * sin(zeta)) -
                               cohesion_factor * c / (cos(zeta) * sin(zeta));
  if (with_p2) p2 = kc * load;
  // Every rule forms at least one candidate. With load 60, c 20 and kc 0.5, the persistent form
  // gives 20 and 30, so 30 is adopted.
  const double adopted = !with_p2 ? p1 : !with_p1 ? p2 : std::max(p1, p2);
  term1 = round_to_decimals(p1, 3);
  term2 = round_to_decimals(p2, 3);
  return round_to_decimals(adopted, 3);
}

void interpolate_clay_pressure_dl10(int situation, double top_level, double thickness, double intensity[2],
                                    double dl_value, double seabed_level, int clay_method, int compare_upper,
                                    int compare_lower) {
  constexpr double eps = 0.0001;
  if (situation == 0) return;
  const double dl = seabed_level, dl10 = seabed_level - 10.0;
  const double bottom = top_level - thickness;
  double& pt = intensity[0];
  double& pb = intensity[1];
  if (std::fabs(bottom - dl) < eps || bottom >= dl) return;
  // A layer ending below DL - 10 m is not interpolated; one ending on that level within eps goes
  // on to the switch.
  if (std::fabs(bottom - dl10) >= eps && bottom < dl10) {
    if (compare_lower == 1 && pb < pt) pb = pt;
    return;
  }
  switch (clay_method) {
    case 1:
      // pb arrives as the value at DL - 10 m and leaves as the value at the layer bottom: with 20
      // at a top on DL and 40 at 10 m, a 4 m layer gets 28.
      pb = round_to_decimals(pt + thickness * (pb - pt) / (top_level - dl10), 3);
      if (compare_upper == 1 && pb < pt) pb = pt;
      break;
    case 2:
      if (std::fabs(bottom - dl10) < eps && compare_upper == 1 && pb < pt) pb = pt;
      break;
    case 3:
      if (compare_upper == 1) {
        pt = std::max(pt, dl_value);
        pb = std::max(pb, pt);
      }
      break;
    case 4: {
      // Copied because pt is overwritten before pb is computed. The inputs are the values at DL
      // and DL - 10 m: with 20 and 40, a layer from 2 to 6 m below DL gets 24 and 32.
      const double at_dl = pt, at_dl10 = pb;
      pt = round_to_decimals(at_dl + (dl - top_level) * (at_dl10 - at_dl) / 10.0, 3);
      pb = round_to_decimals(at_dl + (dl - bottom) * (at_dl10 - at_dl) / 10.0, 3);
      if (compare_upper == 1) {
        pt = std::max(pt, dl_value);
        pb = std::max(pb, dl_value);
      }
      break;
    }
    default:
      break;
  }
}

double calc_clay_passive_pressure(double overburden, double q, double c) {
  return round_to_decimals(overburden + q + 2 * c, 3);
}

}  // namespace kpz::ep
