#pragma once
// One π and the degree/radian conversions of every engine.

namespace kpz::kit {

inline constexpr double kPi = 3.141592653589793;

constexpr double radians(double degrees) { return degrees * kPi / 180.0; }
constexpr double degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace kpz::kit
