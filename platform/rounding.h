#pragma once

namespace kpz {

// Rounds x to n decimals (n may be negative). method 0 is JIS Z 8401 rule A:
// a scaled fraction strictly inside (0.4999, 0.5001) goes to the even neighbour;
// any other method (rule B) rounds halves away from zero. A small epsilon, 14
// decimal places below the leading digit, lifts halves stored just below .5.
double round_to_decimals(double x, double n, int method);

// Base-10 logarithm as ln(x)/ln(10); kept apart because the rounding depends on
// its exact result for powers of ten.
double calc_log10(double x);

}  // namespace kpz
