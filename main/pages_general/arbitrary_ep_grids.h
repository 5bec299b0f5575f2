#pragma once
// The eleven "InpDat" grids of page 11, "任意土圧": layer levels with either
// earth-pressure intensities or failure angles of the persistent and the
// variable state. The mode (grid index + 1) picks one of four column layouts.

#include <array>

#include "main/model/design_data.h"

namespace kpz {

class QvxFlg;

// The three states of one table: [0] persistent, [1] variable, [2] left alone.
using InpDatGroup = std::array<InpDatTable, 3>;

inline constexpr int kInpDatGrids = 11;

// The group grid `grid` (0..10) edits.
InpDatGroup& inpdat_group(NdatsJkRecord& ndats, int grid);
const InpDatGroup& inpdat_group(const NdatsJkRecord& ndats, int grid);

// Lays the grid out for the mode and shows rows 0 .. count-1 of state 0 (a stored
// count of 16 shows all 16 rows).
void set_inpdat_grd(QvxFlg& grid, const InpDatGroup& group, int mode);
// Reads the first `rows` data rows back into states 0 and 1, keeping the rows whose
// levels differ by at least 0.001; returns how many were kept. Counts are the caller's.
int put_inpdat_grd(QvxFlg& grid, InpDatGroup& group, int rows, int mode);
// The data rows the grid holds after a pending cell edit has gone into its cell.
int inpdat_rows_in_use(QvxFlg& grid);

// Levels of the layers into states 0 and 1: each layer's bottom is the next
// layer's top, the last one's the lower limit of the calculation range.
void set_inpdat_level(const std::array<DosouRow, kLayerRowSize>& layers, int layer_count, double bottom_level,
                      InpDatGroup& group);

}  // namespace kpz
