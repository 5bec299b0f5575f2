#pragma once
// EPCALC's tests: the engine harness and angles in degrees for the expected values.

#include "tests/support/engine_harness.h"

namespace kpz::test {

inline constexpr double kPi = 3.141592653589793;
inline double radians(double degrees) { return degrees * kPi / 180.0; }
inline double degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace kpz::test
