#pragma once
// Table sizes the hand-over files share with the programs that write and read them.

namespace kpz::kit::handover {

inline constexpr int kMaxSoilLayers = 25;
inline constexpr int kMaxExternalForces = 5;
inline constexpr int kMaxHydrodynamicPoints = 100;
// Rows of a load table of NEIRE's blocks (the last index; one more row is held).
inline constexpr int kMaxLoadTableRows = 50;

}  // namespace kpz::kit::handover
