#pragma once
// Rules of page 11, "任意土圧": each side shows the grid of the kind chosen in its
// combo box, and its check box locks the variable-state pressures of the side's
// two design-value grids (the store then takes the characteristic ones).

class QWidget;

namespace kpz {

// The grid (qvxflg_ndat index) of a side (0 land, 1 sea) for a kind 0..3; -1 for another kind.
int ndat_grid_of_kind(int side, int kind);

void cbo_ndat_Click(QWidget& form, int index);
void chk_ndat_Click(QWidget& form, int index);

}  // namespace kpz
