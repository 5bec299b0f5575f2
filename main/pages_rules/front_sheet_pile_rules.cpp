// Rules of the front sheet-pile page: the controls that follow the kind of
// sheet pile, the material, the embedment method, the end of the moment range,
// the virtual sea bed and the given embedment depth.
#include "main/pages_rules/front_sheet_pile_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/widgets/forms.h"
#include "platform/msgbox.h"

namespace kpz {
namespace {

// A button that does not exist counts as not selected, so a missing control reads as a plain no.
bool is_selected(const QWidget& f, int index) {
  auto* option = member<QRadioButton>(&f, "opt_gm4", index);
  return option && option->isChecked();
}

// The U-type frame with its options, enabled with "Ｕ形矢板" only.
void u_type_rule(QWidget& f) {
  const bool u = is_selected(f, 0);
  enable_members(&f, "fra_gm4", {1}, u);
  enable_members(&f, "opt_gm4", {7, 8, 15}, u);
}

// Steel kinds open frames 2 and 3 with options 9 and 10, while option 22 opens only when syw430 is
// true. Inputs 0 and 1 also depend on the situations being studied, so the review flags must
// already stand in the design data when this runs.
void steel_rules(QWidget& f, bool syw430) {
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  u_type_rule(f);
  enable_members(&f, "fra_gm4", {2, 3}, true);
  enable_members(&f, "opt_gm4", {9, 10}, true);
  enable_members(&f, "opt_gm4", {22}, syw430);
  enable_members(&f, "lbl_gm4", {0}, s.review_persistent != 0);
  enable_members(&f, "txt_gm4", {0}, s.review_persistent != 0);
  enable_members(&f, "lbl_gm4", {1}, s.review_seismic != 0);
  enable_members(&f, "txt_gm4", {1}, s.review_seismic != 0);
}

// Closes everything steel_rules can open. A control added there has to be added here too, or it
// would stay editable after a change from a steel kind to one of these.
void pc_rules(QWidget& f) {
  u_type_rule(f);
  enable_members(&f, "fra_gm4", {2, 3}, false);
  enable_members(&f, "opt_gm4", {9, 10, 22}, false);
  enable_members(&f, "lbl_gm4", {0, 1}, false);
  enable_members(&f, "txt_gm4", {0, 1}, false);
}

// The level inputs of the virtual sea bed, each by whether its situation is studied.
void given_levels_rule(QWidget& f) {
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  enable_members(&f, "fra_gm4", {12}, true);
  enable_members(&f, "lbl_gm4", {9}, s.review_persistent == 1);
  enable_members(&f, "txt_gm4", {7}, s.review_persistent == 1);
  enable_members(&f, "lbl_gm4", {10}, s.review_seismic == 1);
  enable_members(&f, "txt_gm4", {8}, s.review_seismic == 1);
}

// Mirrors given_levels_rule: the same frame, labels and boxes, all off whatever situations are
// studied.
void levels_off(QWidget& f) {
  enable_members(&f, "fra_gm4", {12}, false);
  enable_members(&f, "lbl_gm4", {9, 10}, false);
  enable_members(&f, "txt_gm4", {7, 8}, false);
}

// The previous choice lives in AppState and is negative until one is recorded, so the first choice
// passes silently. After 9, a click on 10 shows the box; a second click on 10 does not, because
// the index has been stored by then.
void material_warning(int index) {
  std::int16_t& last = AppState.last_sheet_pile_grade;
  if (last >= 0 && last != index) {
    BoxOptions options;
    options.icon = BoxIcon::Exclamation;
    message_box("確認", "本スイッチを変更した場合、部分係数(γσy)の変更が必要な場合があります。確認してください。", options);
  }
  last = static_cast<std::int16_t>(index);
}

}  // namespace

// section_mode is numbered differently from the option buttons: 9 gets here what option 21 gets in
// opt_gm4_Click. A value outside 0 to 6 and 9, such as 7, refreshes only the U-type controls.
void apply_kind_rules(QWidget& form, int section_mode) {
  if ((section_mode >= 0 && section_mode <= 3) || section_mode == 9)
    steel_rules(form, section_mode == 2 || section_mode == 9);
  else if (section_mode >= 4 && section_mode <= 6)
    pc_rules(form);
  else
    u_type_rule(form);
}

// Only embedment method 0 distinguishes the two ends of the range; under the other methods both
// items carry the design surface. Both items must already exist, since setItemText ignores an
// index that is out of range.
void write_range_end_items(QWidget& form) {
  auto* end = member<QComboBox>(&form, "cbo_gm4", 1);
  if (!end) return;
  const bool river = ProjectInfo.calc_mode == 1;
  const bool fes = design_data().SekkeiJk.embedment_method == 0;
  const QString design = river ? "設計河床面" : "設計海底面";
  const QString first = fes ? (river ? "仮想地盤面" : "仮想海底面") : design;
  // Renaming the current item can make the combo box signal a text change, which would look like a
  // choice by the user.
  const QSignalBlocker quiet(end);
  end->setItemText(0, first);
  end->setItemText(1, design);
}

// Method 0, method 1 and all remaining values each own one group of controls. Each group is
// switched on or off on every run, so a change of method leaves no group of the old one open.
void apply_embedment_method_rules(QWidget& form) {
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  const int method = s.embedment_method;
  const bool rowe = method != 0 && method != 1;
  enable_members(&form, "fra_gm4", {7, 9}, rowe);
  enable_members(&form, "lbl_gm4", {6}, rowe);
  enable_members(&form, "txt_gm4", {4}, rowe);
  enable_members(&form, "opt_gm4", {16, 17}, rowe);
  // This opens both level inputs regardless of options 18 and 19. The narrower rules of those
  // options have to run afterwards, or this call would overwrite them.
  const bool fes = method == 0;
  enable_members(&form, "fra_gm4", {11, 12}, fes);
  enable_members(&form, "opt_gm4", {18, 19}, fes);
  enable_members(&form, "lbl_gm4", {9, 10}, fes);
  enable_members(&form, "txt_gm4", {7, 8}, fes);
  const bool deflection = method == 1;
  enable_members(&form, "fra_gm4", {14}, deflection);
  enable_members(&form, "lbl_gm4", {13}, deflection);
  enable_members(&form, "txt_gm4", {11}, deflection);
  // Input 12 needs two conditions: method 1 and the seismic situation under study.
  enable_members(&form, "lbl_gm4", {14}, deflection && s.review_seismic != 0);
  enable_members(&form, "txt_gm4", {12}, deflection && s.review_seismic != 0);
}

void opt_gm4_Click(QWidget& form, int index) {
  switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 21:
      steel_rules(form, index == 2 || index == 21);
      break;
    case 4:
    case 5:
    case 6:
      pc_rules(form);
      break;
    case 9:
    case 10:
    case 22:
      material_warning(index);
      break;
    case 18:
      levels_off(form);
      break;
    case 19:
      given_levels_rule(form);
      break;
    default:
      break;
  }
  // The sub-tabs follow the buttons as they now stand, not the index received, so any click
  // refreshes them. The count check makes sure that tabs 1 to 3 exist.
  if (QTabWidget* page = tab_gm(form, 2); page && page->count() == 4) {
    set_sub_tab_enabled(page, 1, is_selected(form, 2));
    set_sub_tab_enabled(page, 2, is_selected(form, 3));
    set_sub_tab_enabled(page, 3, is_selected(form, 6));
  }
}

void cbo_gm4_Click(QWidget& form, int index) {
  // The end of the range matters to these inputs only under method 0; otherwise
  // apply_embedment_method_rules has closed them and they must stay closed.
  if (index != 1 || design_data().SekkeiJk.embedment_method != 0) return;
  const int item = read_combo(&form, "cbo_gm4", 1);
  if (item == 0) {
    enable_members(&form, "fra_gm4", {11}, true);
    enable_members(&form, "opt_gm4", {18, 19}, true);
    // Reopening the group must respect the option chosen earlier, so the level boxes open only if
    // option 19 is still selected.
    if (is_selected(form, 19))
      given_levels_rule(form);
    else
      levels_off(form);
  } else if (item == 1) {
    enable_members(&form, "fra_gm4", {11}, false);
    enable_members(&form, "opt_gm4", {18, 19}, false);
    levels_off(form);
  }
}

// The note names the reference that depths are measured from. With neither item selected, the old
// text stays.
void cbo_gm4_LostFocus(QWidget& form, int index) {
  if (index != 0) return;
  auto* note = member<QLabel>(&form, "lbl_gm4", 15);
  if (!note) return;
  const int item = read_combo(&form, "cbo_gm4", 0);
  if (item == 0) note->setText("※ 上部工天端位置を基準とした深度で指定します。");
  if (item == 1) note->setText("※ タイ材取付位置を基準とした深度で指定します。");
}

// The index is ignored: box 0 is read directly, and text box 5 opens only while it is checked.
void chk_gm4_Click(QWidget& form, int) {
  enable_members(&form, "txt_gm4", {5}, read_check(&form, "chk_gm4", 0) == 1);
}

}  // namespace kpz
