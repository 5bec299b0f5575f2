#pragma once
// The rule handlers of the basic-conditions, variable-situation, corrosion and
// soil-layer pages: the handlers that enable, disable, show, hide and re-caption
// the controls that depend on a choice. Each receives the index of the member
// that raised the event and the main window (its controls and commands are found
// under it by name); the pages run them as values change and the fills call some
// directly. Every handler may run any number of times with the same result.

#include <functional>

#include <QString>

class QWidget;

namespace kpz {

void opt_gm1_Click(QWidget& form, int index);
void chk_gm1_Click(QWidget& form, int index);
void opt_gm2_Click(QWidget& form, int index);
void opt_gm3_Click(QWidget& form, int index);
void cbo_gm3_Click(QWidget& form, int index);
// The pointer over frame fra_gm3_n: the picture explaining its options.
void fra_gm3_MouseMove(QWidget& form, int index);
void opt_gm14_Click(QWidget& form, int index);
// The corrosion-allowance formula of the focused choice, in status panel 1.
void opt_gm14_GotFocus(const std::function<void(const QString&)>& set_status_text, int index);
void opt_gm14_LostFocus(const std::function<void(const QString&)>& set_status_text, int index);
void opt_gm15_Click(QWidget& form, int index);

}  // namespace kpz
