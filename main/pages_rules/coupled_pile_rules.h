#pragma once
// The rule handlers of the coupled-raked-pile page. opt_gm21 opens the inputs of
// the calculation method, the kh method and the intersection of the failure
// planes, and swaps the pile grid with the pile kind (H-steel piles are driven);
// cbo_gm21 opens the pull-out pile's spring while the push-in pile bears on its
// tip; opt_gm22 opens the bearing inputs of the installation and tip methods.

class QWidget;

namespace kpz {

void opt_gm21_Click(QWidget& form, int index);
void cbo_gm21_Click(QWidget& form, int index);
void opt_gm22_Click(QWidget& form, int index);

}  // namespace kpz
