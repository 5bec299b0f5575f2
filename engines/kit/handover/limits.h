#pragma once
// Table sizes the hand-over files share with the programs that write and read them.

namespace kpz::kit::handover {

inline constexpr int kMaxSoilLayers = 25;
inline constexpr int kMaxExternalForces = 5;
inline constexpr int kMaxHydrodynamicPoints = 100;

}  // namespace kpz::kit::handover
