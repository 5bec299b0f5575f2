/*
 * Turns soil strength values into spring coefficients for the frame model, by closed power laws in
 * one function and by fixed-point iteration in the other. Both hand back their coefficient through
 * round_frame at one decimal. Where the iteration derives E0 itself, from N or from c, it rounds
 * that too before using it.
 */
#include "frame/common/spring_coefficients.h"

#include <cmath>

#include "platform/rounding.h"

namespace kpz::frame {
namespace {
constexpr double kOneOverPointThree = 3.3333333333333335;
constexpr int kMaxPasses = 20;
}  // namespace

double round_frame(double x, int decimals) { return kpz::round_to_decimals(x, decimals, 0); }

double calc_lateral_resistance_coefficient(int type, double n) {
  if (n < 0.0001) return 0.0;
  double k = 0.0;
  switch (type) {
    case 1:  // the straight line through (1, 2000) and (50, 100000) on log-log axes
      // The slope comes to 1 because 100000 / 2000 is 50, so n = 10 gives 20000.
      k = std::pow(10.0, std::log10(2000.0) +
                             std::log10(n) * (std::log10(100000.0) - std::log10(2000.0)) / std::log10(50.0));
      break;
    case 2: k = 592.0 * std::pow(n, 0.654); break;
    case 3: k = 540.0 * std::pow(n, 0.648); break;
    case 4: k = 6909.999999999999 * std::pow(n, 0.406); break;
    case 5: k = 3910.0 * std::pow(n, 0.733); break;
    default: return 0.0;
  }
  return round_frame(k, 1);
}

double calc_subgrade_coefficient_iterative(int section_kind, int situation, int kind, double value, double width,
                                           double ei, double earlier, double given_bh, double alpha, double& e0,
                                           int* passes) {
  double start = 0.0;
  double default_alpha = 4.0 * (situation + 1);
  e0 = 0.0;
  switch (kind) {
    case 1:
      e0 = round_frame(2800.0 * value, 1);
      start = 560.0 * value * std::pow(width, -0.75);
      default_alpha = situation + 1;
      break;
    case 2:
      // The temporary-earthwork rule E0 = 210 c / α; α cancels again in A below.
      e0 = round_frame(210.0 * value / (alpha > 0.0 ? alpha : default_alpha), 1);
      // With c = 50, situation 0 and no alpha given, E0 is 2625.0 and A is 35000, equal to start.
      start = 700.0 * value;
      break;
    case 3:
      e0 = value;
      start = 0.8 * value * std::pow(width, -0.75);
      break;
    default: break;
  }
  const double a = (alpha > 0.0 ? alpha : default_alpha) * e0 * kOneOverPointThree;
  const bool pile = section_kind == 8 || section_kind == 9;

  double previous = start;
  double kh = start;
  int pass = 0;
  while (pass < kMaxPasses) {
    ++pass;
    double bh = given_bh;
    if (pile) {
      // In situation 1 x depends on earlier alone, so bh stays constant and the loop settles by
      // the second pass; in situation 0 the last kh is fed back in.
      const double x = situation == 0 ? previous * width : width * earlier;
      const double beta = std::pow((x * 0.25) / ei, 0.25);
      bh = std::sqrt(width / beta);
    }
    kh = std::pow(bh * kOneOverPointThree, -0.75) * a;
    if (std::fabs(kh - previous) < 0.0005) break;
    previous = kh;
  }
  if (passes) *passes = pass;
  return round_frame(kh, 1);
}

}  // namespace kpz::frame
