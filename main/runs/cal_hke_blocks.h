#pragma once
// The blocks of CAL_HKE.DAT, in the order write_cal_hke writes them.

#include "main/runs/cal_hke.h"

namespace kpz::hke {

// Blocks 7 to 14: anchorage, subgrade reaction, corrosion and replacement soil,
// chosen sheet piles, pipe piles, H piles, anchor slab, coupled raked piles.
void write_anchorage_blocks(CalInputFile& out, const DesignData& data);
// Block 15: partial factors of tie members, wales and the anchorage.
void write_factor_block(CalInputFile& out, const DesignData& data, GammaJkRecord& gamma);
// Blocks 16 to 21: soil tables, backfill, pile installation, arbitrary earth
// pressures, reference depths.
void write_soil_blocks(CalInputFile& out, const DesignData& data, const ProjectInfoRecord& project,
                       const FuryokuValues& furyoku);

// The anchorage types that take the anchor-slab variants.
inline bool slab_variant(int anchorage_type) {
  return anchorage_type == SekkeiJkRecord::kAnchorSlab || anchorage_type == SekkeiJkRecord::kAnchorPileShort;
}

}  // namespace kpz::hke
