#include "platform/rounding.h"

#include <cmath>

namespace kpz {

double calc_log10(double x) { return std::log(x) / std::log(10.0); }

double round_to_decimals(double x, double n, int method) {
  if (x == 0.0) return 0.0;
  const bool negative = x < 0.0;
  const double scale = std::pow(10.0, n);
  double y = std::fabs(x) * scale;
  const double e = 1.0 / std::pow(10.0, 14.0 - std::floor(calc_log10(y)));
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
