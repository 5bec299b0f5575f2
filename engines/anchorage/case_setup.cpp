/*
 * Settles, per design case, whether the case applies, where the failure plane starts, what force
 * reaches the wales and the anchorage, and which soil layers and side values hold. The functions
 * keep nothing between calls; the one moving state is the reader in find_plane_start_depths, which
 * takes the blocks in case order. The seismic case has its own seabed, surcharge and wall
 * friction, while traction shares the persistent ones.
 */
#include "engines/anchorage/case_setup.h"

#include <cmath>

#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kLayerTolerance = 0.0001;

double case_seabed(const HkeConditions& c, int k) { return k == 1 ? c.seabed[1] : c.seabed[0]; }

// The traction share P / n: a real division by the integer count.
double traction_share(const HkeConditions& c) { return c.tractive_force / static_cast<double>(c.sharing_ties); }

}  // namespace

bool case_present(const HkeConditions& c, int k) {
  if (k == 0) return true;
  if (k == 1) return c.situation_count == 2;
  return c.traction_flag == 1;
}

bool anchorage_case(const HkeConditions& c, int k) {
  return case_present(c, k) && (k != 2 || c.traction_anchorage_flag == 1);
}

std::array<double, 3> find_plane_start_depths(kit::LineReader& neire, const HkeConditions& c) {
  std::array<double, 3> start{};
  for (int k = 0; k < 3; ++k) {
    if (!case_present(c, k)) continue;
    // The block is read even when the seabed replaces its depth, so that the reader moves on to
    // the next case's block.
    if (c.wall_method == 1) {
      VirtualSeabedBlock block;
      read_virtual_seabed_depths(neire, block);
      start[k] = c.plane_start_switch == 1 ? case_seabed(c, k) : block.virtual_seabed_depth;
    } else {
      MaxMomentBlock block;
      read_max_moment_depths(neire, block);
      if (c.plane_start_switch == 1) {
        start[k] = case_seabed(c, k);
      } else {
        start[k] = block.depth[block.zero_row];
        // Depths grow downwards, so a start above the seabed is moved down to it: 3.2 with a
        // seabed at 4.0 becomes 4.0.
        if (c.deflection_option == 1 && start[k] < case_seabed(c, k)) start[k] = case_seabed(c, k);
      }
    }
  }
  return start;
}

ByCase calc_wale_forces(const HkeConditions& c, double b, const ByCase& r) {
  ByCase w{};
  w[0] = kit::round_to_decimals(b * r[0], 3);
  w[1] = kit::round_to_decimals(b * r[1], 3);
  if (c.traction_flag == 1) w[2] = kit::round_to_decimals(b * r[2] + traction_share(c), 3);
  return w;
}

ByCase calc_anchorage_tie_forces(const HkeConditions& c, double b, const ByCase& r, bool per_unit_width) {
  ByCase t{};
  const bool traction = c.traction_flag == 1;
  if (per_unit_width) {
    t[0] = r[0];
    t[1] = r[1];
    // These forces are per metre, so the traction share is divided by the width: 75 / 1.5 + 100 =
    // 150.
    if (traction) t[2] = kit::round_to_decimals(traction_share(c) / b + r[2], 3);
  } else if (c.anchor_pile_form == 8 || c.anchor_pile_form == 9) {
    // The tie runs at an angle in plan, so its axial force is larger: 200 / cos 30° = 230.940.
    const double cosine = std::cos(c.tie_angle_plan * kDegree);
    for (int k = 0; k < 2; ++k) t[k] = kit::round_to_decimals(b * r[k] / cosine, 3);
    if (traction) t[2] = kit::round_to_decimals((b * r[2] + traction_share(c)) / cosine, 3);
  } else {
    for (int k = 0; k < 2; ++k) t[k] = kit::round_to_decimals(b * r[k], 3);
    if (traction) t[2] = kit::round_to_decimals(b * r[2] + traction_share(c), 3);
  }
  return t;
}

void copy_layers_above(const HkeSoilTable& source, HkeSoilTable& destination, double limit) {
  destination = source;
  keep_layers_above(destination, limit);
}

void keep_layers_above(HkeSoilTable& table, double limit) {
  // Layers must be ordered by top, as the scan stops at the first one too deep. With a limit of
  // 10, a top of 9.99995 is already dropped. The entries stay in the array; just the count
  // shrinks.
  int kept = 0;
  while (kept < table.count && table.layers[kept].top <= limit - kLayerTolerance) ++kept;
  table.count = kept;
}

void set_case_side_values(HkeSoilTable& table, const HkeConditions& c, int k, int surcharge_flag,
                          double persistent_friction, double seismic_friction) {
  table.surcharge = 0.0;
  if (surcharge_flag == 1) table.surcharge = k == 1 ? c.surcharge[1] : c.surcharge[0];
  table.wall_friction = k == 1 ? seismic_friction : persistent_friction;
}

}  // namespace kpz::hke
