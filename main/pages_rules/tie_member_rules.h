#pragma once
// The rule handlers of the tie-member and wale page: the kind of tie member
// (its list, captions, yield-stress layout and the change warning), the distance
// and wale check boxes, the burden-width options and the select-all row of the
// five catalogue lists.

class QWidget;

namespace kpz {

void cbo_gm8_Click(QWidget& form, int index);
void chk_gm8_Click(QWidget& form, int index);
void opt_gm8_Click(QWidget& form, int index);
// Runs for the user's clicks only: the selections the fill makes are never clicks.
void lst_gm8_Click(QWidget& form, int index);

}  // namespace kpz
