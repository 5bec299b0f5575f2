#pragma once
// The anchor slab's stability per metre of wall: the earth pressures over the
// slab height turned into rectangle and triangle blocks, the factored active
// thrust, passive resistance and tie force of each case, and the slab lines of
// HIKAE.TRL. The short vertical pile is checked the same way.

#include <array>
#include <string>

#include "engines/anchorage/conditions.h"
#include "engines/anchorage/seismic.h"

namespace kpz::hke {

inline constexpr int kMaxSlabLayers = 25;
// A layer gives at most two blocks (a trapezoid is two triangles).
inline constexpr int kMaxSlabBlocks = 2 * kMaxSlabLayers;

struct SlabForceLayer {
  double top = 0, bottom = 0;  // depths
  double intensity[2]{};       // kN/m2 at top and bottom, never negative
};

struct SlabPressureBlock {
  int shape = 0;  // 1 rectangle, 0 triangle
  double width = 0, height = 0, resultant = 0;
};

// One side of one case. The passive side also carries what the reduction at a
// short given distance needs: the first layer below the ground and the result.
struct SlabForceRecord {
  int layer_count = 0;
  int first_soil_kind = 0;  // 2 clay
  double first_coefficient = 0, first_unit_weight = 0, first_thickness = 0;
  double reduction_depth = 0;  // h below the ground
  double reduction_force = 0;  // kN/m
  int reduced = 0;
  std::array<SlabForceLayer, kMaxSlabLayers> layers{};
  int block_count = 0;
  std::array<SlabPressureBlock, kMaxSlabBlocks> blocks{};
  double total = 0;  // kN/m
};

struct SlabCaseValues {
  double active = 0, passive = 0, tie = 0;  // Pa, Pp, T
  double active_factor = 0, passive_factor = 0, tie_factor = 0, analysis_factor = 0;
  double active_design = 0, passive_design = 0, tie_design = 0;  // Pa·γa, Pp·γp, T·γt
  double design_action = 0, resistance_ratio = 0, required_safety = 0;
};

struct SlabSafetyRecord {
  double top = 0, bottom = 0, tie = 0;  // depths
  std::array<SlabCaseValues, 3> cases{};
  std::string short_pile_section;  // CP932
  double short_pile_modulus = 0, short_pile_inertia = 0;
};

using SlabForcePair = std::array<SlabForceRecord, 3>;  // by case

// What the anchor-slab branch keeps for the distance step and the blocks.
struct SlabState {
  SlabForcePair active{}, passive{};
  SlabSafetyRecord safety;
  // By case, with their pressures, before the division at the slab top and bottom.
  std::array<HkeSoilTable, 3> layers_active{}, layers_passive{};
  // As the seismic case leaves them; zero without it.
  HkeSeismicData seismic_active{}, seismic_passive{};
};

// round(width · height · (1 for a rectangle, else 1/2), 3).
double calc_block_resultant(int shape, double width, double height);

// Rebuilds the blocks and the total of the record from its layers.
int calc_pressure_blocks(SlabForceRecord& record);

// round(h · (K · γ · h) / 2, 3): the passive resistance of the soil above the
// crossing of the failure planes, which a slab standing too close loses.
double calc_slab_reduction_force(double depth, double coefficient, double unit_weight);

// Fills the safety record from the force records of the cases the anchorage
// takes and returns the slab lines of HIKAE.TRL (HKESW, HKSWT, HBNF1 to HBNF3).
// reaction: R_k per metre of wall. A resistance ratio over a zero denominator
// ends the program with its box.
std::string write_slab_results(const HkeConditions& c, SlabForcePair& active, SlabForcePair& passive,
                               SlabSafetyRecord& safety, const ByCase& reaction, double burden_width);

}  // namespace kpz::hke
