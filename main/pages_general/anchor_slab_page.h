#pragma once
// Page 9, "控え工" for an anchor slab: its safety factors (kept, never shown),
// where the active failure plane starts, the surcharge flags and the data of the
// slab's reinforced-concrete section check with its partial factors (HikaebanJk).

class QWidget;

namespace kpz {

struct PageHost;

void build_anchor_slab_page(const PageHost& host);
void set_hikaeban_jk(QWidget& form);
void put_hikaeban_jk(QWidget& form);

}  // namespace kpz
