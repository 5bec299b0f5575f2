/*
 * Enables and shows the inputs of the coupled-pile page in answer to its option and combo clicks.
 * opt_gm21_Click covers the calculation method, kh method, tie position and pile kind;
 * opt_gm22_Click covers the installation method and tip resistance. No state is kept between
 * clicks: the helpers read the checked options and the studied situations again. Clicks also reach
 * across groups, since the axial-and-lateral method reapplies the combo rule and an H-steel pile
 * selects the first installation method.
 */
#include "main/pages_rules/coupled_pile_rules.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include <QComboBox>
#include <QRadioButton>
#include <QWidget>

#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/widgets/forms.h"

namespace kpz {
namespace {

constexpr std::string_view kOption = "opt_gm21";
constexpr std::string_view kFrame = "fra_gm21";
constexpr std::string_view kLabel = "lbl_gm21";
constexpr std::string_view kBox = "txt_gm21";

// The kh methods in code order: their options and the box of each.
constexpr int kKhOptions[8] = {7, 8, 9, 10, 11, 12, 19, 23};
// Pairs with kKhOptions by position: option 19 at position 6 has box 13. An entry added to one
// array needs its partner at the same position in the other.
constexpr int kKhBoxes[8] = {3, 4, 5, 6, 7, 8, 13, 14};

bool chosen(const QWidget& f, std::string_view array, int index) {
  auto* option = member<QRadioButton>(&f, array, index);
  return option && option->isChecked();
}

// Closes the inputs without touching which option is checked, so axial_and_lateral can later
// reopen the box of the earlier choice.
void kh_group_off(const QWidget& f) {
  enable_members(&f, kFrame, {6}, false);
  for (int option : kKhOptions) enable_members(&f, kOption, {option}, false);
  for (int box : kKhBoxes) enable_members(&f, kBox, {box}, false);
}

// Opening the group opens both combos, whatever the first one holds. The caller has to run
// cbo_gm21_Click afterwards to close the second where it does not apply.
void spring_group(const QWidget& f, bool on) {
  enable_members(&f, kFrame, {7}, on);
  enable_members(&f, kLabel, {7}, on);
  enable_members(&f, "cbo_gm21", {0}, on);
  enable_members(&f, kLabel, {8}, on);
  enable_members(&f, "cbo_gm21", {1}, on);
}

void moment_group(const QWidget& f, bool on) {
  enable_members(&f, kFrame, {11}, on);
  enable_members(&f, kOption, {20, 21, 22}, on);
}

void protrusion_group_off(const QWidget& f) {
  enable_members(&f, kFrame, {9}, false);
  enable_members(&f, kLabel, {3, 4}, false);
  enable_members(&f, kBox, {10, 11}, false);
}

void alpha_group_off(const QWidget& f) {
  enable_members(&f, kFrame, {10}, false);
  enable_members(&f, kLabel, {5}, false);
  enable_members(&f, kBox, {2}, false);
  enable_members(&f, kLabel, {6}, false);
  enable_members(&f, kBox, {12}, false);
}

// The α frame and the pairs of the studied situations.
void alpha_group_by_situations(const QWidget& f) {
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  enable_members(&f, kFrame, {10}, true);
  enable_members(&f, kLabel, {5}, s.review_persistent != 0);
  enable_members(&f, kBox, {2}, s.review_persistent != 0);
  enable_members(&f, kLabel, {6}, s.review_seismic != 0);
  enable_members(&f, kBox, {12}, s.review_seismic != 0);
}

bool alpha_method_chosen(const QWidget& f) {
  return chosen(f, kOption, 10) || chosen(f, kOption, 11) || chosen(f, kOption, 12);
}

// Rebuilds all groups that option 0 closes, using the choices still checked on the form. Option 1
// itself must already be checked, because cbo_gm21_Click returns at once without it.
void axial_and_lateral(QWidget& f) {
  enable_members(&f, kFrame, {6}, true);
  for (int option : kKhOptions) enable_members(&f, kOption, {option}, true);
  for (int k = 0; k < 8; ++k) enable_members(&f, kBox, {kKhBoxes[k]}, chosen(f, kOption, kKhOptions[k]));
  spring_group(f, true);
  // Has to follow spring_group, which has just opened the second combo; run earlier, its result
  // would be overwritten.
  cbo_gm21_Click(f, 0);
  moment_group(f, true);
  if (chosen(f, kOption, 5)) {
    // A pair whose situation is not studied keeps its state.
    const SekkeiJkRecord& s = design_data().SekkeiJk;
    enable_members(&f, kFrame, {9}, true);
    if (s.review_persistent == 1) {
      enable_members(&f, kLabel, {3}, true);
      enable_members(&f, kBox, {10}, true);
    }
    if (s.review_seismic == 1) {
      enable_members(&f, kLabel, {4}, true);
      enable_members(&f, kBox, {11}, true);
    }
  } else {
    protrusion_group_off(f);
  }
  if (alpha_method_chosen(f))
    alpha_group_by_situations(f);
  else
    alpha_group_off(f);
}

void tie_position(const QWidget& f) {
  // With option 0 chosen the protrusion group stays closed, whatever the tie position. Otherwise
  // both pairs are set on or off by their situation, unlike in axial_and_lateral, which only ever
  // opens them.
  if (chosen(f, kOption, 0)) {
    protrusion_group_off(f);
    return;
  }
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  enable_members(&f, kFrame, {9}, true);
  enable_members(&f, kLabel, {3}, s.review_persistent == 1);
  enable_members(&f, kBox, {10}, s.review_persistent == 1);
  enable_members(&f, kLabel, {4}, s.review_seismic == 1);
  enable_members(&f, kBox, {11}, s.review_seismic == 1);
}

void kh_method(const QWidget& f, int index) {
  // Index 19 matches at k = 6 and opens box 13, while the seven other boxes close in the same
  // pass.
  for (int k = 0; k < 8; ++k) enable_members(&f, kBox, {kKhBoxes[k]}, kKhOptions[k] == index);
  // Options 10, 11 and 12 are the methods that use α. The group opens for them under option 1 and
  // closes under option 0; with neither chosen it keeps its state.
  if (index == 10 || index == 11 || index == 12) {
    if (chosen(f, kOption, 0))
      alpha_group_off(f);
    else if (chosen(f, kOption, 1))
      alpha_group_by_situations(f);
  } else {
    alpha_group_off(f);
  }
}

// Grid positions in twips within the sub-tab frame. The H-steel grid is wider
// than the room right of its place: it moves left just as far as it must.
void place_grid(QWidget* grid, int top, int left) {
  if (!grid) return;
  int x = left / 15;
  // The right edge keeps 8 pixels free. A left of 780 twips is 52 pixels; in a frame 600 wide a
  // grid 560 wide has room for 600 - 560 - 8 = 32, so x becomes 32. A grid wider than the frame
  // starts at 0.
  if (const QWidget* frame = grid->parentWidget()) x = std::max(0, std::min(x, frame->width() - grid->width() - 8));
  grid->move(x, top / 15);
}

void pile_kind(const QWidget& f, bool h_steel) {
  auto* pipe = member<QWidget>(&f, "qvxflg_gm21", 0);
  auto* h = f.findChild<QWidget*>("qvxflg_km_hkui");
  if (pipe) pipe->setVisible(!h_steel);
  if (h) h->setVisible(h_steel);
  if (h_steel) {
    place_grid(h, 900, 780);
    // H-steel piles are driven: the only method the page then offers.
    if (auto* driven = member<QRadioButton>(&f, "opt_gm22", 0)) select_option(driven);
  } else {
    place_grid(pipe, 900, 1560);
  }
  // Comes after the driven method is selected, so that options 1 and 2 are not closed while one of
  // them is still the chosen method.
  enable_members(&f, "opt_gm22", {1, 2}, !h_steel);
  enable_members(&f, "lbl_gm22", {10}, !h_steel);
}

// A bearing row: its label, the push-in box and the pull-out box.
void bearing_row(const QWidget& f, int row, bool on) {
  // The pull-out box sits 10 above the push-in box: row 4 has label 4 and boxes 4 and 14.
  enable_members(&f, "lbl_gm22", {row}, on);
  enable_members(&f, "txt_gm22", {row, row + 10}, on);
}

// The bearing rows of a tip-resistance method, by its option.
void tip_rows_on(const QWidget& f, int option) {
  // Opens rows and closes none, so callers first close rows 4 to 8. Options 7 and 11 have no row
  // and end in the default branch.
  switch (option) {
    case 4:
      bearing_row(f, 4, true);
      bearing_row(f, 5, true);
      break;
    case 5:
      bearing_row(f, 6, true);
      break;
    case 6:
      bearing_row(f, 7, true);
      break;
    case 8:
      bearing_row(f, 8, true);
      break;
    default:
      break;
  }
}

void installation_method(const QWidget& f, int index) {
  // Everything is closed first and the chosen method then opens its own part: rows 0 and 1 for
  // method 0, rows 4 to 8 by tip option for method 1, rows 2 and 3 for method 2. Index 3 opens
  // nothing.
  enable_members(&f, "fra_gm22", {1, 2, 3, 4, 7}, false);
  enable_members(&f, "lbl_gm22", {11, 12, 13, 14, 15, 16}, false);
  for (int row = 0; row <= 8; ++row) bearing_row(f, row, false);
  enable_members(&f, "lbl_gm22", {17}, false);
  enable_members(&f, "txt_gm22", {19}, false);
  enable_members(&f, "opt_gm22", {4, 5, 6, 7, 8, 9, 10, 11, 14, 15}, false);
  switch (index) {
    case 0:
      enable_members(&f, "fra_gm22", {1}, true);
      enable_members(&f, "lbl_gm22", {11, 12}, true);
      bearing_row(f, 0, true);
      bearing_row(f, 1, true);
      enable_members(&f, "lbl_gm22", {17}, true);
      enable_members(&f, "txt_gm22", {19}, true);
      break;
    case 1:
      enable_members(&f, "fra_gm22", {3, 7}, true);
      enable_members(&f, "opt_gm22", {4, 5, 6, 7, 8, 11, 14, 15}, true);
      enable_members(&f, "lbl_gm22", {15, 16}, true);
      // Brings back the rows of the tip option chosen earlier. Options 7 and 11 are not tried, as
      // they have no rows; if one of them is checked, rows 4 to 8 stay closed.
      for (int option : {4, 5, 6, 8})
        if (chosen(f, "opt_gm22", option)) {
          tip_rows_on(f, option);
          break;
        }
      break;
    case 2:
      enable_members(&f, "fra_gm22", {2}, true);
      enable_members(&f, "lbl_gm22", {13, 14}, true);
      bearing_row(f, 2, true);
      bearing_row(f, 3, true);
      break;
    default:
      break;
  }
}

}  // namespace

void opt_gm21_Click(QWidget& form, int index) {
  switch (index) {
    case 0:
      kh_group_off(form);
      spring_group(form, false);
      moment_group(form, false);
      protrusion_group_off(form);
      alpha_group_off(form);
      break;
    case 1:
      axial_and_lateral(form);
      break;
    case 5:
      tie_position(form);
      break;
    case 6:
      // The protrusion boxes are never shown: they keep the lengths, which the
      // store writes as 0 while the planes meet at the ground surface.
      protrusion_group_off(form);
      break;
    case 7: case 8: case 9: case 10: case 11: case 12: case 19: case 23:
      kh_method(form, index);
      break;
    case 16:
      pile_kind(form, false);
      break;
    case 17:
      pile_kind(form, true);
      break;
    default:
      break;
  }
}

void cbo_gm21_Click(QWidget& form, int index) {
  // The second combo depends on the first one alone, so a click on index 1 changes nothing.
  // Without option 1 the spring group is closed and must not be reopened from here.
  if (index != 0 || !chosen(form, kOption, 1)) return;
  auto* push = member<QComboBox>(&form, "cbo_gm21", 0);
  // A missing combo or an empty selection (index -1) counts as no end bearing and closes the
  // second combo.
  const bool end_bearing = push && push->currentIndex() == 0;
  enable_members(&form, kLabel, {8}, end_bearing);
  enable_members(&form, "cbo_gm21", {1}, end_bearing);
}

void opt_gm22_Click(QWidget& form, int index) {
  if (index >= 0 && index <= 3) installation_method(form, index);
  const bool tip = index == 4 || index == 5 || index == 6 || index == 7 || index == 8 || index == 11;
  // Tip options matter under installation method 1 only. The rows of the former option are closed
  // before the new ones open: going from option 4 to 5 shuts rows 4 and 5 and opens row 6.
  if (tip && chosen(form, "opt_gm22", 1)) {
    for (int row = 4; row <= 8; ++row) bearing_row(form, row, false);
    tip_rows_on(form, index);
  }
}

}  // namespace kpz
