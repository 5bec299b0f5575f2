/*
 * Enables, shows, moves and captions the controls of one form in response to clicks, finding each
 * control by its array name and index. The handlers keep no state of their own: the situations
 * under review come from design_data().SekkeiJk, and the last kind of tie member sits in AppState
 * so that a later change can raise a warning. cbo_gm8_Click decides which list and which
 * yield-stress rows are live, while chk_gm8_Click and opt_gm8_Click look after separate groups of
 * fields. lst_gm8_Click works on list rows alone.
 */
#include "main/pages_rules/tie_member_rules.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QWidget>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/widgets/forms.h"
#include "platform/msgbox.h"

namespace kpz {
namespace {

// An index without a control is skipped rather than treated as an error.
void set_shown(const QWidget* f, std::string_view array, std::initializer_list<int> indexes, bool shown) {
  for (int index : indexes)
    if (auto* widget = member<QWidget>(f, array, index)) widget->setVisible(shown);
}

// Positions in twips, rounded to pixels as the forms kit places controls.
void move_twips(QWidget* widget, int left, int top) { widget->move((left + 7) / 15, (top + 7) / 15); }

// Takes top before left, the reverse of move_twips, so mind the argument order when adding a call.
void move_to(const QWidget* f, std::string_view array, int index, int top, int left) {
  if (auto* widget = member<QWidget>(f, array, index)) move_twips(widget, left, top);
}

// Yield-stress rows of the tie rods: two rows per situation for the grades with
// diameter classes, one row otherwise.
void rod_layout(const QWidget* f, bool two_rows) {
  // The two-row tops lie 630 twips apart to leave room for a second row under each; the single
  // rows lie 450 apart. A top of 605 becomes (605 + 7) / 15 = 40 pixels.
  const int tops[3] = {two_rows ? 270 : 605, two_rows ? 900 : 1055, two_rows ? 1530 : 1505};
  const int headings[3] = {10, 11, 18};
  const int boxes[3] = {4, 5, 13};
  for (int row = 0; row < 3; ++row) {
    // The heading sits 45 twips, three pixels, lower than the top of its box.
    move_to(f, "lbl_gm8", headings[row], tops[row] + 45, 180);
    move_to(f, "txt_gm8", boxes[row], tops[row], 2025);
  }
}

// First sentence of the warning; cbo_gm8_Click appends the ending that goes with the chosen entry.
constexpr std::string_view kTieWarning = "本スイッチを変更した場合、部分係数(γσy)の変更が必要な場合があります。";

}  // namespace

// Entries 0 to 5 use the yield-stress rows of frame 1; the rest use boxes 1 to 3 of cbo_gm8 in
// frame 4. Each branch sets both groups, so a switch in either direction undoes the other.
void cbo_gm8_Click(QWidget& form, int index) {
  if (index != 0) return;
  const QWidget* f = &form;
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  auto* kind_box = member<QComboBox>(f, "cbo_gm8", 0);
  const int k = kind_box ? kind_box->currentIndex() : -1;

  // Entries 6, 7 and 8 map to lists 1, 2 and 3: k = 7 gives 7 - 5 = 2 and the third caption. Any
  // other k, -1 included, falls back to list 0.
  const int shown_list = k >= 6 && k <= 8 ? k - 5 : 0;
  static const char* const kCaptions[] = {"タイロッド", "タイブル", "タイケーブル", "タイロープ"};
  if (auto* frame = member<QGroupBox>(f, "fra_gm8", 2)) frame->setTitle(kCaptions[shown_list]);
  if (auto* heading = member<QLabel>(f, "lbl_gm8", 5)) heading->setText(shown_list == 0 ? " 径 " : "型番");
  for (int list = 0; list < 4; ++list) {
    auto* box = member<QWidget>(f, "lst_gm8", list);
    if (!box) continue;
    box->setVisible(list == shown_list);
    box->setEnabled(list == shown_list);
    // The four lists share one place on the form, so whichever is visible is moved there.
    if (list == shown_list) move_twips(box, 450, 660);
  }

  const bool persistent = s.review_persistent != 0;
  const bool seismic = s.review_seismic != 0;
  const bool traction = s.review_traction != 0;
  if (k >= 0 && k <= 5) {
    enable_members(f, "fra_gm8", {1}, true);
    enable_members(f, "lbl_gm8", {10, 9, 12}, persistent);
    enable_members(f, "txt_gm8", {4, 8}, persistent);
    enable_members(f, "lbl_gm8", {11, 13, 14}, seismic);
    enable_members(f, "txt_gm8", {5, 9}, seismic);
    enable_members(f, "lbl_gm8", {18, 19, 20}, traction);
    enable_members(f, "txt_gm8", {13, 14}, traction);
    // Entries 0 and 1 have a second row per situation; for 2 to 5 those extra labels and boxes are
    // hidden and the remaining rows are spaced anew.
    const bool classes = k <= 1;
    set_shown(f, "lbl_gm8", {9, 12, 13, 14, 19, 20}, classes);
    set_shown(f, "txt_gm8", {8, 9, 14}, classes);
    rod_layout(f, classes);
    enable_members(f, "fra_gm8", {4}, false);
    enable_members(f, "lbl_gm8", {21, 22, 23}, false);
    enable_members(f, "cbo_gm8", {1, 2, 3}, false);
    // A negative last means no earlier choice is on record, so nothing is announced then. Going
    // from 1 to 2 or from 7 to 2 warns; going from 2 to 7 takes the other branch and does not.
    const int last = AppState.last_tie_type_index;
    if (k != last && last >= 0) {
      std::string text(kTieWarning);
      if (k == 0 || k == 4)
        text += "確認してください。";
      else
        text += "\r\nSS400 , HT690以外は設計者が適切に設定することとなっています。確認してください。";
      message_box("確認", text, {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
    }
  } else {
    enable_members(f, "fra_gm8", {1}, false);
    enable_members(f, "lbl_gm8", {10, 9, 12, 11, 13, 14, 18, 19, 20}, false);
    enable_members(f, "txt_gm8", {4, 8, 5, 9, 13, 14}, false);
    enable_members(f, "fra_gm8", {4}, true);
    enable_members(f, "lbl_gm8", {21}, persistent);
    enable_members(f, "cbo_gm8", {1}, persistent);
    enable_members(f, "lbl_gm8", {22}, seismic);
    enable_members(f, "cbo_gm8", {2}, seismic);
    enable_members(f, "lbl_gm8", {23}, traction);
    enable_members(f, "cbo_gm8", {3}, traction);
  }
  // Stored after the comparison above; stored earlier, it would equal k and the warning would not
  // appear.
  AppState.last_tie_type_index = static_cast<std::int16_t>(k);
}

// The index is ignored: each call works out the fields afresh from the current ticks of boxes 0, 2
// and 3.
void chk_gm8_Click(QWidget& form, int) {
  const QWidget* f = &form;
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  // A missing box counts as unticked.
  auto checked = [f](int index) {
    auto* box = member<QCheckBox>(f, "chk_gm8", index);
    return box && check_value(box) == 1;
  };
  enable_members(f, "txt_gm8", {3}, checked(0));
  const bool front = checked(2);
  const bool anchor = checked(3);
  const bool fitted = front || anchor;
  enable_members(f, "fra_gm8", {5}, fitted);
  // The row of a situation whose flag is not 1 is left as it stands, so ticking a box here does
  // not open it.
  if (s.review_persistent == 1) {
    enable_members(f, "lbl_gm8", {8}, fitted);
    enable_members(f, "txt_gm8", {7}, fitted);
  }
  if (s.review_seismic == 1) {
    enable_members(f, "lbl_gm8", {3}, fitted);
    enable_members(f, "txt_gm8", {6}, fitted);
  }
  // The traction row follows its situation like the other two.
  if (s.review_traction == 1) {
    enable_members(f, "lbl_gm8", {24}, fitted);
    enable_members(f, "txt_gm8", {15}, fitted);
  }
  enable_members(f, "fra_gm8", {6}, fitted);
  // These follow box 2 alone, and the pair after them box 3 alone, while the surrounding fields
  // open for either box.
  enable_members(f, "lbl_gm8", {15}, front);
  enable_members(f, "txt_gm8", {10}, front);
  enable_members(f, "lbl_gm8", {25}, anchor);
  enable_members(f, "txt_gm8", {16}, anchor);
  enable_members(f, "fra_gm8", {3}, fitted);
  enable_members(f, "lbl_gm8", {6, 7}, fitted);
  enable_members(f, "lst_gm8", {4}, fitted);
}

// Opening the field of one option closes that of the other; an index other than 0 or 1 returns
// before anything is touched.
void opt_gm8_Click(QWidget& form, int index) {
  if (index != 0 && index != 1) return;
  const QWidget* f = &form;
  enable_members(f, "txt_gm8", {0}, index == 0);
  enable_members(f, "lbl_gm8", {0}, index == 0);
  enable_members(f, "txt_gm8", {11}, index == 1);
  enable_members(f, "lbl_gm8", {16}, index == 1);
}

// Row 0 passes its new state to all rows below it. Deselecting another row clears row 0, as the
// list is no longer chosen in full, but selecting the last remaining row does not set row 0.
void lst_gm8_Click(QWidget& form, int index) {
  auto* list = member<QListWidget>(&form, "lst_gm8", index);
  if (!list || list->count() == 0) return;
  const int r = list->currentRow();
  if (r < 0) return;
  // Selection changes made here are not clicks, so the rule does not run again.
  if (r == 0) {
    const bool all = list->item(0)->isSelected();
    for (int row = 1; row < list->count(); ++row) list->item(row)->setSelected(all);
  } else if (!list->item(r)->isSelected()) {
    list->item(0)->setSelected(false);
  }
}

}  // namespace kpz
