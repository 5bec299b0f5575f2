#include "platform/rounding.h"

#include <cmath>

namespace kpz {

namespace {

// 10^k. The whole powers up to 10^22 are exact doubles, which pow returns
// exactly too: the table only spares the engines a pow per rounded value.
double power_of_ten(double k) {
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (k >= 0.0 && k <= 22.0 && k == std::floor(k)) return kExact[static_cast<int>(k)];
  return std::pow(10.0, k);
}

}  // namespace

double calc_log10(double x) { return std::log(x) / std::log(10.0); }

double round_to_decimals(double x, double n, int method) {
  if (x == 0.0) return 0.0;
  const bool negative = x < 0.0;
  const double scale = power_of_ten(n);
  double y = std::fabs(x) * scale;
  const double e = 1.0 / power_of_ten(14.0 - std::floor(calc_log10(y)));
  double result;
  const double whole = std::trunc(y);
  const double fraction = y - whole;
  if (method == 0 && fraction > 0.4999 && fraction < 0.5001) {
    result = std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
  } else {
    result = std::trunc((y + 0.5) + e);
  }
  result /= scale;
  return negative ? -result : result;
}

}  // namespace kpz
