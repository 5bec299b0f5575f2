/*
 * Turns choices on several input pages into the enabled, visible and captioned state of the
 * controls that depend on them. A handler takes the index of the control that raised the event,
 * often rereads the buttons or the design data, and passes lists of array name and index to the
 * set_on helpers, which look the widgets up under the form. Menu and toolbar commands are reached
 * the same way by action name. Nothing is remembered here between calls: the state lives in the
 * widgets and in the design data, so the data must be current before a handler that reads it runs.
 */
#include "main/pages_rules/general_rules.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "main/catalogues/catalogues.h"
#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages_rules/rule_pictures.h"
#include "main/widgets/forms.h"
#include "main/widgets/number_fields.h"
#include "main/widgets/number_text.h"

namespace kpz {
namespace {

using Member = std::pair<std::string_view, int>;
using Members = std::initializer_list<Member>;

// A member that is not found is skipped, so one list can be applied even if some of its controls
// do not exist.
void set_on(const QWidget& form, std::string_view array, int index, bool on) {
  if (auto* widget = member<QWidget>(&form, array, index)) widget->setEnabled(on);
}

// Takes braced lists written at the call.
void set_on(const QWidget& form, Members members, bool on) {
  for (auto [array, index] : members) set_on(form, array, index, on);
}

// Takes the named constant tables, because an array does not convert to an initializer_list. The
// size is deduced, so a table can grow without changes here.
template <std::size_t N>
void set_on(const QWidget& form, const Member (&members)[N], bool on) {
  for (auto [array, index] : members) set_on(form, array, index, on);
}

// Menu and toolbar commands are actions under the window, named as their commands.
void set_command_on(const QWidget& form, const QString& name, bool on) {
  // Every action with this name is switched, so commands that share a name stay in step.
  for (QAction* action : form.findChildren<QAction*>(name)) action->setEnabled(on);
}

// The page entries of the page menu (opt_menu_n) and the menu bar (inp_menu_n).
void set_page_entry_on(const QWidget& form, int item, bool on) {
  set_on(form, "opt_menu", item, on);
  set_command_on(form, member_name("inp_menu", item), on);
}

// The toolbar button and the menu entry start the same command and have to change together.
void set_anchor_slab_check_on(const QWidget& form, bool on) {
  set_command_on(form, "Toolbar1_6", on);
  set_command_on(form, "mnuCalHkeBan", on);
}

bool chosen(const QWidget& form, std::string_view array, int index) {
  auto* option = member<QRadioButton>(&form, array, index);
  return option && option->isChecked();
}

// A partially checked box counts as not ticked, as does a missing one.
bool ticked(const QWidget& form, std::string_view array, int index) {
  auto* box = member<QCheckBox>(&form, array, index);
  return box && box->checkState() == Qt::Checked;
}

// Positions are twips within the containing frame, 15 to the pixel.
void move_twips_within(QWidget* widget, const Twips& at) { widget->move(at.left / 15, at.top / 15); }

// Shows one member of a control array and hides the others listed. With a position, the shown
// member is moved first, so it does not appear at its old place. With an empty index list, the
// call only moves.
void show_one(const QWidget& form, std::string_view array, std::initializer_list<int> indexes, int shown,
              const Twips* at) {
  if (at)
    if (auto* widget = member<QWidget>(&form, array, shown)) move_twips_within(widget, *at);
  for (int index : indexes)
    if (auto* widget = member<QWidget>(&form, array, index)) widget->setVisible(index == shown);
}

// Earth-pressure inputs of "設計条件2" by situation.
constexpr Member kPersistentEarthPressure[] = {
    {"fra_gm1", 11}, {"fra_gm1", 3},  {"lbl_gm1", 9},  {"lbl_gm1", 10}, {"lbl_gm1", 12}, {"txt_gm1", 10},
    {"txt_gm1", 11}, {"fra_gm1", 9},  {"lbl_gm1", 8},  {"lbl_gm1", 14}, {"lbl_gm1", 16}, {"txt_gm1", 15},
    {"txt_gm1", 16}, {"fra_gm1", 5},  {"lbl_gm1", 2},  {"lbl_gm1", 17}, {"lbl_gm1", 18}, {"txt_gm1", 2},
    {"txt_gm1", 17}, {"fra_gm1", 6},  {"fra_gm1", 7},  {"lbl_gm1", 4},  {"lbl_gm1", 5},  {"txt_gm1", 4},
    {"txt_gm1", 5},  {"fra_gm1", 12}, {"opt_gm1", 10}, {"opt_gm1", 11}, {"opt_gm1", 16}, {"lbl_gm1", 13},
    {"txt_gm1", 12}};
// Kept apart from the persistent table because these rows need two conditions: calculated earth
// pressures and a ticked chk_gm1 0.
constexpr Member kVariableEarthPressure[] = {
    {"lbl_gm1", 3},  {"txt_gm1", 3},  {"txt_gm1", 18}, {"fra_gm1", 8},  {"lbl_gm1", 6},  {"lbl_gm1", 7},
    {"txt_gm1", 6},  {"txt_gm1", 7},  {"lbl_gm1", 11}, {"txt_gm1", 9},  {"txt_gm1", 8},  {"lbl_gm1", 15},
    {"txt_gm1", 14}, {"txt_gm1", 13}};

// Earth pressures calculated (index 4): the persistent rows on, the variable rows
// with the level-1 check, the arbitrary earth-pressure page off.
void earth_pressures_calculated(QWidget& form) {
  set_on(form, kPersistentEarthPressure, true);
  set_page_entry_on(form, 7, false);
  const bool seismic = ticked(form, "chk_gm1", 0);
  set_on(form, kVariableEarthPressure, seismic);
  set_page_entry_on(form, 1, seismic);
}

// Earth pressures given (index 5): every earth-pressure input off, the arbitrary
// earth-pressure page on; the variable-situation entries are left alone.
void earth_pressures_given(QWidget& form) {
  set_on(form, kPersistentEarthPressure, false);
  set_on(form, kVariableEarthPressure, false);
  set_page_entry_on(form, 7, true);
}

// Swaps frame, figure and help button together. Layout 1, for example, shows fra_gm2 5, img_gm1 1
// and cmdHelp 4. The frame position of 300 by 2100 twips becomes 20 by 140 pixels.
void anchorage_layout(QWidget& form, int layout, bool anchor_slab_check) {
  const Twips frame_at = {300, 2100, 0, 0};
  const Twips figure_at = {5580, 300, 0, 0};
  const Twips help_at = {120, 6120, 0, 0};
  show_one(form, "fra_gm2", {4, 5, 6}, 4 + layout, &frame_at);
  show_one(form, "img_gm1", {0, 1, 2}, layout, &figure_at);
  show_one(form, "cmdHelp", {3, 4, 5}, 3 + layout, nullptr);
  // The empty list leaves visibility as the line above set it and only places the help button.
  show_one(form, "cmdHelp", {}, 3 + layout, &help_at);
  set_anchor_slab_check_on(form, anchor_slab_check);
}

// Anchorage type 3 takes the one steel sheet pile picked for the anchorage.
void show_anchorage_sheet_pile(QWidget& form) {
  // This undoes the true that anchorage_layout has just set for layout 1, so it has to run after
  // that call.
  set_anchor_slab_check_on(form, false);
  auto* display = member<QLineEdit>(&form, "txt_gm1", 21);
  if (!display) return;
  const HikaeJkRecord& h = design_data().HikaeJk;
  // Sheet piles are picked one by one only in section mode 2; in other modes the box shows a
  // prompt in place of a name.
  if (h.section_mode != 2) {
    display->setText("鋼矢板任意指定で矢板を１つ選択してください");
    return;
  }
  // The picks from both lists are added: one from each makes 2 and brings the prompt, just as none
  // does.
  if (h.steel_pick_count + h.steel_user_pick_count != 1) {
    display->setText("鋼矢板は１つだけ選択してください");
    return;
  }
  const bool installed = h.steel_pick_count > 0;
  // With a total of exactly one, the list that is not empty holds the pick at index 0.
  const std::int16_t wanted = installed ? h.steel_picks[0] : h.steel_user_picks[0];
  const SheetPileCatalogue& c = YaitaCatalogue;
  // The count is capped at the capacity so the loop cannot run past the catalogue arrays.
  const int count = std::min<int>(c.count, kSheetPileCapacity);
  for (int i = 0; i < count; ++i) {
    // The number alone is not enough: the entry must also come from the same source, installed or
    // added by the user. If nothing matches, the box keeps its previous text.
    if (c.user_added[i] == (installed ? 0 : 1) && c.number[i] == wanted) {
      display->setText(QString::fromStdString(c.entries[i]));
      return;
    }
  }
}

}  // namespace

// Options 2, 9 and 3 form one group in which only 3 opens the dependent controls. Options 12, 13,
// 14 and 19 choose the anchorage, and 19 borrows the layout of 13.
void opt_gm1_Click(QWidget& form, int index) {
  switch (index) {
    case 2:
    case 9:
    case 3:
      set_on(form, {{"fra_gm1", 15}, {"opt_gm1", 7}, {"opt_gm1", 8}, {"lbl_gm1", 22}}, index == 3);
      break;
    case 4:
      earth_pressures_calculated(form);
      break;
    case 5:
      earth_pressures_given(form);
      break;
    case 12:
      anchorage_layout(form, 0, false);
      break;
    case 13:
      anchorage_layout(form, 1, true);
      break;
    case 14:
      anchorage_layout(form, 2, false);
      break;
    case 19:
      anchorage_layout(form, 1, true);
      show_anchorage_sheet_pile(form);
      break;
    default:
      break;
  }
}

void chk_gm1_Click(QWidget& form, int index) {
  if (index == 0) {
    // The box itself is read, so a fill may call this directly once the check has been set.
    const bool seismic = ticked(form, "chk_gm1", 0);
    set_page_entry_on(form, 1, seismic);
    // The variable rows follow the check only while the earth pressures are calculated.
    if (!seismic || chosen(form, "opt_gm1", 4)) set_on(form, kVariableEarthPressure, seismic);
    set_on(form, {{"lbl_gm2", 20}, {"txt_gm2", 21}}, seismic);
  } else if (index == 1) {
    set_on(form,
           {{"lbl_gm1", 19}, {"lbl_gm1", 20}, {"txt_gm1", 19}, {"txt_gm1", 20}, {"lbl_gm1", 23}, {"chk_gm1", 2}},
           ticked(form, "chk_gm1", 1));
  }
}

// The index is ignored and the buttons are read. Options 3 and 4 open opposite pairs; while
// neither is chosen, both pairs keep their state.
void opt_gm2_Click(QWidget& form, int) {
  set_on(form, "txt_gm2", 2, chosen(form, "opt_gm2", 2));
  if (chosen(form, "opt_gm2", 3)) {
    set_on(form, {{"lbl_gm2", 18}, {"txt_gm2", 19}}, true);
    set_on(form, {{"lbl_gm2", 19}, {"txt_gm2", 20}}, false);
  } else if (chosen(form, "opt_gm2", 4)) {
    set_on(form, {{"lbl_gm2", 18}, {"txt_gm2", 19}}, false);
    set_on(form, {{"lbl_gm2", 19}, {"txt_gm2", 20}}, true);
  }
}

void opt_gm3_Click(QWidget& form, int index) {
  switch (index) {
    case 0:
    case 1:
      set_on(form, "txt_gm3", 0, chosen(form, "opt_gm3", 0));
      set_on(form, {{"txt_gm3", 1}, {"txt_gm3", 2}, {"txt_gm3", 3}, {"lbl_gm3", 0}, {"lbl_gm3", 1}, {"lbl_gm3", 2}},
             chosen(form, "opt_gm3", 1));
      // Unlike the lines above, this follows the index received, so a direct call must pass the
      // option that is really selected.
      set_on(form, {{"lbl_gm3", 4}, {"cbo_gm3", 1}}, index == 1);
      break;
    case 2:
    case 3:
    case 4:
    case 13:
      // Two things vary within this group. Option 2 leaves the frames open and closes the combo
      // box, 4 does the reverse, and 3 and 13 open both.
      set_on(form, "txt_gm3", 4, chosen(form, "opt_gm3", 2));
      set_on(form,
             {{"fra_gm3", 2}, {"fra_gm3", 3}, {"fra_gm3", 4}, {"opt_gm3", 5}, {"opt_gm3", 6}, {"opt_gm3", 7},
              {"opt_gm3", 8}},
             index != 4);
      set_on(form, {{"lbl_gm3", 3}, {"cbo_gm3", 0}}, index != 2);
      break;
    default:
      break;
  }
}

// Only combo box 3 matters here. Its first item gives two decimals and its second three, so 0.5 is
// rewritten as 0.50 or 0.500. Going from three to two loses the third decimal of the displayed
// text, and switching back cannot restore it.
void cbo_gm3_Click(QWidget& form, int index) {
  if (index != 3) return;
  auto* digits = member<QComboBox>(&form, "cbo_gm3", 3);
  if (!digits) return;
  const int item = digits->currentIndex();
  if (item != 0 && item != 1) return;
  const QString pattern = item == 0 ? "###0.00" : "###0.000";
  // The value keeps its standing: as the design's when untouched, as typed when typed.
  for (int box : {0, 4})
    if (auto* coefficient = member<QLineEdit>(&form, "txt_gm3", box)) {
      const QString text = format_number(leading_number(coefficient->text()), pattern);
      if (typed_since_fill(coefficient))
        coefficient->setText(text);
      else
        fill_number_box(coefficient, text);
    }
}

void fra_gm3_MouseMove(QWidget& form, int index) {
  int picture = 0;
  switch (index) {
    case 3:
      picture = 1;
      break;
    case 4:
      picture = 2;
      break;
    case 6:
      picture = 3;
      break;
    case 7:
      picture = 4;
      break;
    default:
      return;
  }
  if (auto* shown = form.findChild<QLabel*>("img_gm3")) {
    // Mouse moves arrive in quick succession, so the number of the picture on show is kept as a
    // property and the same one is not painted again. An unset property reads as 0, which matches
    // none of the pictures 1 to 4.
    if (shown->property("picture").toInt() == picture) return;
    shown->setPixmap(img_lst1_picture(picture));
    shown->setProperty("picture", picture);
  }
}

void opt_gm14_Click(QWidget& form, int index) {
  if (index != 0 && index != 1) return;
  set_on(form, {{"lbl_gm14", 0}, {"lbl_gm14", 1}, {"txt_gm14", 0}, {"txt_gm14", 1}}, index == 1);
}

// An empty callback is accepted and does nothing. To compare the formulas, take a life of 50
// years, a rate of 0.1, and protection of 0.9 for 30 years: the first gives 50 × 0.1 = 5, the
// second (0.1 × 30 + 50 − 30) × 0.1 = 2.3.
void opt_gm14_GotFocus(const std::function<void(const QString&)>& set_status_text, int index) {
  if (!set_status_text) return;
  if (index == 0)
    set_status_text("腐食しろ＝耐用年数×腐食速度");
  else if (index == 1)
    set_status_text("腐食しろ＝{(1-電気防食率)×電気防食有効年数＋耐用年数－電気防食有効年数}×腐食速度");
}

// Clears the text whichever option loses focus.
void opt_gm14_LostFocus(const std::function<void(const QString&)>& set_status_text, int) {
  if (set_status_text) set_status_text(QString());
}

void opt_gm15_Click(QWidget& form, int index) {
  constexpr Member kSurcharge[] = {
      {"lbl_gm19", 9}, {"lbl_gm19", 10}, {"txt_gm19", 13}, {"txt_gm19", 14}, {"fra_gm19", 10}};
  if (index == 20) {
    set_on(form, kSurcharge, false);
  } else if (index == 21) {
    // The whole group goes on first and the next two calls narrow it by situation. In the reverse
    // order, the box of a situation that is not studied would be opened again.
    set_on(form, kSurcharge, true);
    const SekkeiJkRecord& s = design_data().SekkeiJk;
    set_on(form, {{"lbl_gm19", 9}, {"txt_gm19", 13}}, s.review_persistent != 0);
    set_on(form, {{"lbl_gm19", 10}, {"txt_gm19", 14}}, s.review_seismic != 0);
  }
  // Read from the button, so the sub-tabs are brought up to date for any index, not just 20 and
  // 21.
  const bool replaced = chosen(form, "opt_gm15", 21);
  if (QTabWidget* page = tab_gm(form, 6)) {
    set_sub_tab_enabled(page, 2, replaced);
    set_sub_tab_enabled(page, 3, replaced);
  }
}

}  // namespace kpz
