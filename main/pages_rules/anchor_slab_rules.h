#pragma once
// The rule handler of the anchor-slab page: the section method opens either the
// rebar yield strength or the allowable stresses (those of the studied situations),
// and the partial-factor sub-tab only for the limit-state method.

class QWidget;

namespace kpz {

void opt_gm20_Click(QWidget& form, int index);

}  // namespace kpz
