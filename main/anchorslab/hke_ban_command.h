#pragma once
// The anchor-slab design command ("控え版断面計算", F6, toolbar button 6, and the
// calculation command's closing question).

#include <functional>

class QWidget;

namespace kpz {

struct AnchorSlabDesign;

// Shows the result dialog over the main window; replaced by tests.
using ShowSlabResults = std::function<void(QWidget& main_window, const AnchorSlabDesign& design)>;

// store_pages stores the input pages into the design data (not when called
// from the run). The main window is enabled again on every exit.
void mnuCalHkeBan_Click(QWidget& main_window, const std::function<void()>& store_pages,
                        const ShowSlabResults& show_results);

}  // namespace kpz
