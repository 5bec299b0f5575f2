#pragma once
// The port and river mode (ProjectInfo.calc_mode): the ｵﾌﾟｼｮﾝ menu's two items
// re-caption the pages for a river, hide the corrosion rates and service lives in
// favour of the corrosion allowances, and force three settings in river mode.

class QWidget;

namespace kpz {

// The Click handler of mode_menu: check marks, Label1, the pages, then the mode
// into the project. A mode other than 0 and 1 counts as port mode.
void mode_menu_Click(QWidget& form, int index);
// 0 port mode, 1 river mode; any other value does nothing.
void set_mode_gm(QWidget& form, int mode);

}  // namespace kpz
