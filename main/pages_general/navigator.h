#pragma once
// The page navigator: the left page menu (Label1, opt_menu_0 .. opt_menu_9), the
// move from the page on screen to the chosen one (store, then fill), and the
// sub-tab handler that shows the chosen sub-tab's frame.

#include <cstdint>
#include <functional>

class QWidget;

namespace kpz {

struct PageHost;

// The routines of one page container; unset for the pages not built yet, which
// stay empty and are never filled or stored.
struct PageRoutines {
  std::function<void(QWidget&)> fill;
  std::function<void(QWidget&)> store;
  const char* frame_array = nullptr;  // "fra_sgm1": the sub-tab frames; nullptr: none
};
PageRoutines& page_routines(int page);

// The page an item of the page menu leads to, by the anchorage type read now.
int page_of_item(int item);
// The item that leads to a page.
int item_of_page(int page);

// The Click handler of opt_menu: tab_no is the window's variable of the page on
// screen; on return index holds the page shown.
void opt_menu_Click(QWidget& form, std::int16_t& tab_no, int& index);
// The Click handler of tab_gm: the chosen sub-tab's frame is shown.
void tab_gm_Click(QWidget& form, int page);

// Builds the page menu beside the pages and connects it and the sub-tabs.
void build_page_menu(const PageHost& host);

}  // namespace kpz
