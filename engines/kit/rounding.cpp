/*
 * Rounds lengths and angles, with one method setting shared by the whole process that decimal and
 * angle rounding both read.
 */
#include "engines/kit/rounding.h"

#include <cmath>

#include "engines/kit/angles.h"
#include "engines/kit/engine.h"
#include "platform/rounding.h"

namespace kpz::kit {
namespace {
int g_rounding_method = 0;
}  // namespace

int rounding_method() { return g_rounding_method; }

void set_rounding_method(int method) { g_rounding_method = method; }

double round_to_decimals(double x, double n) { return kpz::round_to_decimals(x, n, g_rounding_method); }

double round_up_to_unit(double length, double unit) {
  // Written as a negation so that a NaN unit also stops.
  if (!(unit > 0.0)) stop_with_error("(ERROR)-丸め単位が0以下です.");
  return std::ceil((length - kUnitTolerance) / unit) * unit + 0.0;  // no -0 for a zero length
}

double round_angle(double angle, int mode) {
  // Mode 0 scales to seconds, and mode then doubles as the decimal count, zero.
  const double scale = mode == 0 ? 3600.0 : 1.0;
  const double rounded = round_to_decimals(degrees(angle) * scale, mode);
  return radians(rounded / scale);
}

}  // namespace kpz::kit
