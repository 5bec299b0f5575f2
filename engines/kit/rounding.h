#pragma once
// Decimal and angle rounding by the program-wide rounding option.

namespace kpz::kit {

// 0 = JIS Z 8401 rule A (half to even within a band around the half), any other
// value = rule B (half away from zero). Each program sets it from its condition
// file before it rounds anything; until then it is 0.
int rounding_method();
void set_rounding_method(int method);

// x rounded to n decimals by the program's rounding option.
double round_to_decimals(double x, double n);

// The smallest multiple of unit that is not below length, as a length is rounded
// up to its pile unit. Lengths are differences of levels with three decimals, so
// a length within kUnitTolerance above a multiple (float noise such as
// 2.5000000000000004) stays on that multiple. A unit of 0 or less ends the
// program with its error box.
inline constexpr double kUnitTolerance = 1e-6;
double round_up_to_unit(double length, double unit);

// An angle in radians rounded in degrees: mode 0 to whole seconds of arc, any
// other mode m to m decimals of a degree. Returns radians.
double round_angle(double angle, int mode);

}  // namespace kpz::kit
