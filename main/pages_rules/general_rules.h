#pragma once
// The rule handlers of the basic-conditions, variable-situation and soil-layer
// pages: the Click handlers that enable, disable, show, hide and re-caption the
// controls that depend on a choice. Each receives the index of the member that
// changed and the main window (its controls are found under it by name); the
// pages run them as values change and the fills call some directly.

class QWidget;

namespace kpz {

void opt_gm1_Click(QWidget& form, int index);
void chk_gm1_Click(QWidget& form, int index);
void opt_gm2_Click(QWidget& form, int index);
void opt_gm3_Click(QWidget& form, int index);
void cbo_gm3_Click(QWidget& form, int index);
void opt_gm15_Click(QWidget& form, int index);

}  // namespace kpz
