/*
 * Moves the user between pages and keeps the table of page routines. A menu choice passes the
 * number check and reaches opt_menu_Click, which stores and hides the page being left, turns the
 * menu item into a page number, then fills and shows the new page. The number of the page on
 * screen lives in a variable of the window that the moves update by reference. Choosing a sub-tab
 * takes a shorter path, which swaps frames without storing or filling.
 */
#include "main/pages_general/navigator.h"

#include <array>
#include <memory>

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/widgets/number_fields.h"

namespace kpz {
namespace {

constexpr int kPages = 12;
constexpr int kItems = 10;
const char* const kItemCaptions[kItems] = {"基本条件", "変動状態", "前面矢板", "ﾀｲ・腹材", "控え工",
                                           "腐食",     "土層",     "任意土圧", "他外力",   "模式図"};

std::array<PageRoutines, kPages>& all_routines() {
  static std::array<PageRoutines, kPages> routines;
  return routines;
}

// The sub-tab frames of a page, in index order.
std::vector<QWidget*> sub_tab_frames(const QWidget& form, int page) {
  // A sub-tab without a frame adds nothing, so positions in the result match the tab indexes only
  // while the frames are numbered without gaps. show_current_frame relies on that match.
  std::vector<QWidget*> frames;
  const char* array = page_routines(page).frame_array;
  QTabWidget* tabs = tab_gm(form, page);
  if (!array || !tabs) return frames;
  for (int i = 0; i < tabs->count(); ++i)
    if (auto* frame = member<QWidget>(tabs, array, i)) frames.push_back(frame);
  return frames;
}

void show_current_frame(const QWidget& form, int page) {
  const auto frames = sub_tab_frames(form, page);
  const int current = tab_gm(form, page)->currentIndex();
  if (current >= 0 && current < static_cast<int>(frames.size())) frames[current]->setVisible(true);
}

}  // namespace

// An out-of-range number gets a shared spare entry, emptied at each such call, so callers can test
// its routines without a range check of their own. Anything written to it is lost at the next such
// call.
PageRoutines& page_routines(int page) {
  static PageRoutines none;
  if (page < 0 || page >= kPages) {
    none = {};
    return none;
  }
  return all_routines()[page];
}

// Item 4 leads to page 9 for anchorage type 1 or 3, to page 10 for type 2 and to page 4 otherwise.
// Items 7, 8 and 9 lead to pages 11, 7 and 8; the others keep their number.
int page_of_item(int item) {
  switch (item) {
    case 4: {
      const std::int16_t type = design_data().SekkeiJk.anchorage_type;
      if (type == 1 || type == 3) return 9;
      if (type == 2) return 10;
      return 4;
    }
    case 7:
      return 11;
    case 8:
      return 7;
    case 9:
      return 8;
    default:
      return item;
  }
}

// Needs no anchorage type: pages 4, 9 and 10 all belong to item 4, so the right item is found even
// if the type has changed since the page was opened.
int item_of_page(int page) {
  switch (page) {
    case 7:
      return 8;
    case 8:
      return 9;
    case 9:
    case 10:
      return 4;
    case 11:
      return 7;
    default:
      return page;
  }
}

void opt_menu_Click(QWidget& form, std::int16_t& tab_no, int& index) {
  const int leaving = tab_no;
  if (QTabWidget* page = tab_gm(form, leaving)) {
    if (!page->isHidden()) {
      if (page_routines(leaving).store) page_routines(leaving).store(form);
      for (QWidget* frame : sub_tab_frames(form, leaving)) frame->setVisible(false);
    }
    page->setVisible(false);
    page->setEnabled(false);
  }
  // Worked out after the store above, so an anchorage type just written by the page being left
  // already decides where item 4 leads.
  index = page_of_item(index);
  QTabWidget* entering = tab_gm(form, index);
  if (!entering) return;
  entering->setEnabled(true);
  if (page_routines(index).fill) page_routines(index).fill(form);
  show_current_frame(form, index);
  entering->setVisible(true);
  // Set only once the new page is shown; if its container is missing, the variable keeps the old
  // number.
  tab_no = static_cast<std::int16_t>(index);
}

void tab_gm_Click(QWidget& form, int page) {
  QTabWidget* tabs = tab_gm(form, page);
  if (!tabs) return;
  tabs->setEnabled(true);
  const auto frames = sub_tab_frames(form, page);
  if (frames.empty()) return;
  for (QWidget* frame : frames) frame->setVisible(false);
  show_current_frame(form, page);
}

void build_page_menu(const PageHost& host) {
  QWidget& form = *host.window;
  std::int16_t& tab_no = *host.tab_no;
  QGroupBox* menu = add_frame(host.client, "frm_menu", QString(), px(4, 64, 92, 300));
  add_label(menu, "Label1", "港湾・漁港", px(6, 8, 80, 20))->setAlignment(Qt::AlignCenter);
  for (int item = 0; item < kItems; ++item) {
    QRadioButton* option =
        add_option(menu, member_name("opt_menu", item), kItemCaptions[item], px(8, 32 + 26 * item, 80, 22));
    auto navigate = [&form, &tab_no, option, item] {
      // A number that cannot be stored stops the move before anything is stored.
      if (!number_fields_ready(&form)) {
        const QSignalBlocker block(option);
        if (auto* back = member<QRadioButton>(&form, "opt_menu", item_of_page(tab_no))) {
          // Checking one button unchecks the other, so both are blocked; otherwise toggled would
          // start navigate again from inside itself.
          const QSignalBlocker block_back(back);
          back->setChecked(true);
        }
        return;
      }
      int index = item;
      opt_menu_Click(form, tab_no, index);
    };
    QObject::connect(option, &QRadioButton::toggled, &form, [navigate](bool on) {
      if (on) navigate();
    });
    // Choosing the item already on turns nothing on, yet the page is stored and
    // refilled all the same.
    auto was_on = std::make_shared<bool>(false);
    // Pressed arrives before the click changes the button, so it records the old state. Going from
    // item 0 to item 2 records false and toggled makes the move; clicking item 2 again records
    // true and the clicked handler makes it.
    QObject::connect(option, &QRadioButton::pressed, &form, [option, was_on] { *was_on = option->isChecked(); });
    QObject::connect(option, &QRadioButton::clicked, &form, [navigate, option, was_on] {
      if (*was_on && option->isChecked()) navigate();
      *was_on = false;
    });
  }
  for (int page = 0; page < kPages; ++page)
    QObject::connect(tab_gm(form, page), &QTabWidget::currentChanged, &form,
                     [&form, page](int) { tab_gm_Click(form, page); });
}

}  // namespace kpz
