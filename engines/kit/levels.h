#pragma once
// Tolerances for comparing levels (m). Two levels within kLevelTolerance are the
// same boundary; the coarser kLevelBandTolerance is what the rules of the layer
// bands (the design seabed, DL - 10 m, the ends of a band) use, and
// the two must not be merged without changing results.

#include <cmath>

namespace kpz::kit {

inline constexpr double kLevelTolerance = 0.0001;
inline constexpr double kLevelBandTolerance = 0.001;

inline bool same_level(double a, double b) { return std::fabs(a - b) < kLevelTolerance; }

}  // namespace kpz::kit
