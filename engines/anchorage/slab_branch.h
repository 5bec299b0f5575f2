#pragma once
// The anchor-slab branch of the run (also the short vertical pile): the earth
// pressures in front of and behind the slab for every case the anchorage takes,
// the slab check, the reduction of the passive force when the given distance is
// shorter than the failure planes require, and the slab blocks of HIKAE.SIK.

#include <array>

#include "engines/anchorage/distance.h"
#include "engines/anchorage/driver.h"

namespace kpz::hke {

// The case loop and the slab check: fills run.slab and adds the slab lines to
// HIKAE.TRL. Writes NRTFUHKB.DAT.
void run_anchor_slab_cases(HikaeRun& run);

// One case's sets of the distance step that the reduction reads.
struct SlabDistanceCase {
  const HkeSoilTable* passive = nullptr;
  const HkeSoilTable* replacement_passive = nullptr;
  AnchorDistanceRecord* record = nullptr;
};

// With the given distance: every case whose required distance is longer loses
// the passive resistance above the crossing of the failure planes; its distance
// becomes the given one. HIKAE.TRL's slab lines are written again when a case
// that gets a line changed.
void apply_slab_distance_reduction(HikaeRun& run, const std::array<SlabDistanceCase, 3>& cases, ByCase& distance);

// The slab's layer, force, seismic and safety blocks of HIKAE.SIK.
void write_slab_blocks(HikaeRun& run);

}  // namespace kpz::hke
