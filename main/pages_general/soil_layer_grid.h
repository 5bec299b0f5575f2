#pragma once
// The soil-layer grid (kind "Dosou"): one row per present layer, with the
// bearing columns of the coupled raked piles on the land-side and
// replacement-soil grids.

#include <array>
#include <cstdint>

#include "main/model/design_data.h"

namespace kpz {

class QvxFlg;

using LayerRows = std::array<DosouRow, kLayerRowSize>;
using BearingRows = std::array<DosouBearingRow, kLayerRowSize>;

// Grid numbers: 0 land side, 1 sea side, 2 replacement soil.
enum SoilGrid : std::int16_t { kLandGrid = 0, kSeaGrid = 1, kReplacementGrid = 2 };

// A layer is present when both unit weights are at least 0.0001.
bool layer_present(const DosouRow& row);

// Whether the grid carries the bearing columns now (not the sea side; coupled piles).
bool has_bearing_columns(std::int16_t grid_number);

void set_dosou_grd(std::int16_t grid_number, QvxFlg& grid, const LayerRows& layers, const BearingRows& bearing);
// count: on entry the grid rows to read, on return the layers kept.
void put_dosou_grd(std::int16_t grid_number, QvxFlg& grid, LayerRows& layers, BearingRows& bearing,
                   std::int16_t& count);

}  // namespace kpz
