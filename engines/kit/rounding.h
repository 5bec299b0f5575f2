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

// An angle in radians rounded in degrees: mode 0 to whole seconds of arc, any
// other mode m to m decimals of a degree. Returns radians.
double round_angle(double angle, int mode);

}  // namespace kpz::kit
