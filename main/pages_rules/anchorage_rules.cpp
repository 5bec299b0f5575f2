// Rules of the anchorage page: the inputs that follow the member form, the
// embedment calculation (C-type ground, S-type ground, Chang's method), the kh and
// kc/ks methods, the intersection of the failure planes, the section-decision
// check and the given embedment depth; and which section sub-tab can be chosen.
#include "main/pages_rules/anchorage_rules.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/widgets/forms.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

// The kh options and the input box beside each, in the order the rules set them.
constexpr int kKhOptions[8] = {14, 15, 16, 24, 25, 26, 31, 35};
// Position k here belongs to position k of kKhOptions: option 24 at position 3 has box 23. Both
// arrays must be reordered or extended together, along with the loops that run to 8.
constexpr int kKhBoxes[8] = {7, 8, 9, 23, 24, 25, 34, 35};

bool chosen(const QWidget& f, int index) {
  auto* option = member<QRadioButton>(&f, "opt_gm9", index);
  return option && option->isChecked();
}

bool chang(const QWidget& f) { return chosen(f, 29); }

// kh estimated by the road-bridge formula from N, from C or from E0: BH and α apply.
bool road_bridge_kh(const QWidget& f) { return chosen(f, 24) || chosen(f, 25) || chosen(f, 26); }

// The sheet-pile walls; a steel pipe pile, an H-steel pile and the hat-type sheet pile are not.
bool sheet_pile_form(const QWidget& f) {
  for (int index : {0, 1, 2, 4, 5, 6})
    if (chosen(f, index)) return true;
  return false;
}

// BH opens when three conditions meet: Chang's method, a road-bridge kh and a sheet-pile form. The
// callers combine them, because the click that leads here has already settled one of the three.
void bh_rule(QWidget& f, bool on) {
  enable_members(&f, "lbl_gm9", {9}, on);
  enable_members(&f, "txt_gm9", {13}, on);
}

// The frame follows the kh method alone, while its persistent and seismic rows also need their
// situation to be under study. A row whose review flag is 0 is closed even with the frame open.
void alpha_rule(QWidget& f, bool on) {
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  enable_members(&f, "fra_gm9", {19}, on);
  enable_members(&f, "lbl_gm9", {23}, on && s.review_persistent != 0);
  enable_members(&f, "txt_gm9", {29}, on && s.review_persistent != 0);
  enable_members(&f, "lbl_gm9", {24}, on && s.review_seismic != 0);
  enable_members(&f, "txt_gm9", {30}, on && s.review_seismic != 0);
}

// Reads option 0 from the form and not a section code, so when a stored code is applied the option
// must be checked before apply_member_form_code_rules runs.
void u_type_rule(QWidget& f) {
  const bool u = chosen(f, 0);
  enable_members(&f, "fra_gm9", {1}, u);
  enable_members(&f, "opt_gm9", {8, 9, 23}, u);
}

// What a member form decides besides BH: steel or PC, whether it has an effective
// width and whether "SYW430" is offered.
struct MemberForm {
  bool steel;
  bool width;
  bool syw430;
};

void member_form_rule(QWidget& f, const MemberForm& m) {
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  u_type_rule(f);
  // A PC form takes an effective width whatever m.width says; for steel the flag decides.
  const bool width = !m.steel || m.width;
  enable_members(&f, "fra_gm9", {5}, width);
  enable_members(&f, "txt_gm9", {4, 5}, width);
  enable_members(&f, "lbl_gm9", {6, 7}, width);
  enable_members(&f, "fra_gm9", {2}, m.steel);
  enable_members(&f, "opt_gm9", {10, 11, 37}, m.steel);
  // Must come after the call above, which opens 37 together with 10 and 11: this one closes it
  // again for a steel form without SYW430. In the opposite order any steel form would offer it.
  enable_members(&f, "opt_gm9", {37}, m.steel && m.syw430);
  enable_members(&f, "fra_gm9", {3}, m.steel);
  enable_members(&f, "lbl_gm9", {0}, m.steel && s.review_persistent != 0);
  enable_members(&f, "txt_gm9", {0}, m.steel && s.review_persistent != 0);
  enable_members(&f, "lbl_gm9", {1}, m.steel && s.review_seismic != 0);
  enable_members(&f, "txt_gm9", {1}, m.steel && s.review_seismic != 0);
  enable_members(&f, "lbl_gm9", {19}, m.steel && s.review_traction != 0);
  enable_members(&f, "txt_gm9", {26}, m.steel && s.review_traction != 0);
}

void joint_rule(QWidget& f, bool joints) {
  // The design data changes here too, not just the widgets, so applying a member form also
  // overwrites the stored joint mode.
  design_data().HikaeJk.joint_efficiency_mode = joints ? 1 : 0;
  enable_members(&f, "fra_gm9", {18}, joints);
  enable_members(&f, "lbl_gm9", {25, 26, 27}, joints);
  enable_members(&f, "txt_gm9", {31, 32, 33}, joints);
}

void member_form_click(QWidget& f, int index) {
  // Indexes 4, 5 and 6 are the PC forms. Index 3 gives {true, false, false}, steel without
  // effective width; index 36 gives {true, true, true}.
  const bool steel = index != 4 && index != 5 && index != 6;
  member_form_rule(f, {steel, index != 3 && index != 7, index == 2 || index == 36});
  // Yields the same six forms as sheet_pile_form (0, 1, 2, 4, 5, 6), but from the clicked index. A
  // change to one list has to reach the other, or BH would depend on which option was clicked
  // last.
  const bool bh_form = steel ? index == 0 || index == 1 || index == 2 : true;
  bh_rule(f, chang(f) && bh_form && road_bridge_kh(f));
  joint_rule(f, index == 0 || index == 2);
}

void kh_click(QWidget& f, int index) {
  // Sets all eight boxes in one pass, so the box of the previous option closes as the new one
  // opens. Index 25 matches at k = 4 and opens box 24, provided Chang's method is chosen.
  for (int k = 0; k < 8; ++k) enable_members(&f, "txt_gm9", {kKhBoxes[k]}, kKhOptions[k] == index && chang(f));
  const bool road_bridge = index == 24 || index == 25 || index == 26;
  bh_rule(f, road_bridge && chang(f) && sheet_pile_form(f));
  alpha_rule(f, road_bridge);
}

void kc_click(QWidget& f, int index) {
  // The clicked option opens its own box and the other two comparisons close the rest. Option 18
  // further needs C-type ground (27) and option 19 S-type ground (28); option 17 suits both, but
  // not Chang's method.
  enable_members(&f, "txt_gm9", {10}, index == 17 && !chang(f));
  enable_members(&f, "txt_gm9", {11}, index == 18 && chosen(f, 27));
  enable_members(&f, "txt_gm9", {12}, index == 19 && chosen(f, 28));
}

void intersection_click(QWidget& f, int index) {
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  if (index == 20) {
    enable_members(&f, "fra_gm9", {9}, true);
    enable_members(&f, "lbl_gm9", {8}, s.review_persistent == 1);
    enable_members(&f, "txt_gm9", {6}, s.review_persistent == 1);
    enable_members(&f, "lbl_gm9", {10}, s.review_seismic == 1);
    enable_members(&f, "txt_gm9", {14}, s.review_seismic == 1);
    const bool traction = s.review_traction == 1 && s.traction_anchor_check == 1;
    enable_members(&f, "lbl_gm9", {21}, traction);
    enable_members(&f, "txt_gm9", {28}, traction);
    return;
  }
  // At the ground surface the piles protrude nowhere: the lengths show 0 until stored.
  enable_members(&f, "fra_gm9", {9}, false);
  const int pairs[3][2] = {{8, 6}, {10, 14}, {21, 28}};
  for (const auto& [label, box] : pairs) {
    enable_members(&f, "lbl_gm9", {label}, false);
    enable_members(&f, "txt_gm9", {box}, false);
    write_box(&f, "txt_gm9", box, 0, "###0.000");
  }
}

void ground_type_click(QWidget& f, int index) {
  const bool c_type = index == 27;
  enable_members(&f, "fra_gm9", {7}, false);
  enable_members(&f, "opt_gm9", {14, 15, 16, 24, 25, 26, 31, 35}, false);
  enable_members(&f, "txt_gm9", {7, 8, 9, 23, 24, 25, 34, 35}, false);
  enable_members(&f, "fra_gm9", {8}, true);
  enable_members(&f, "opt_gm9", {17}, true);
  enable_members(&f, "opt_gm9", {18}, c_type);
  enable_members(&f, "opt_gm9", {19}, !c_type);
  // Closed first so that the next three lines reopen just what fits the new ground type. If 27 is
  // clicked while option 19 is still chosen, none of them matches and all three boxes stay closed.
  enable_members(&f, "txt_gm9", {10, 11, 12}, false);
  if (chosen(f, 17)) enable_members(&f, "txt_gm9", {10}, true);
  if (c_type && chosen(f, 18)) enable_members(&f, "txt_gm9", {11}, true);
  if (!c_type && chosen(f, 19)) enable_members(&f, "txt_gm9", {12}, true);
  enable_members(&f, "lbl_gm9", {14}, false);
  enable_members(&f, "txt_gm9", {18}, false);
  bh_rule(f, false);
  enable_members(&f, "fra_gm9", {17}, false);
  if (auto* grid = f.findChild<QvxFlg*>("qvxflg_optposM_1")) grid->GridEnabled(false);
  alpha_rule(f, false);
}

void chang_click(QWidget& f) {
  enable_members(&f, "fra_gm9", {7}, true);
  enable_members(&f, "opt_gm9", {14, 15, 16, 24, 25, 26, 31, 35}, true);
  // This click names no kh option, so the one chosen earlier is read back from the form and its
  // box reopened.
  for (int k = 0; k < 8; ++k) enable_members(&f, "txt_gm9", {kKhBoxes[k]}, chosen(f, kKhOptions[k]));
  enable_members(&f, "opt_gm9", {17, 18, 19}, false);
  enable_members(&f, "txt_gm9", {10, 11, 12}, false);
  enable_members(&f, "fra_gm9", {8}, false);
  enable_members(&f, "lbl_gm9", {14}, true);
  enable_members(&f, "txt_gm9", {18}, true);
  bh_rule(f, sheet_pile_form(f) && road_bridge_kh(f));
  alpha_rule(f, road_bridge_kh(f));
  enable_members(&f, "fra_gm9", {17}, true);
  if (auto* grid = f.findChild<QvxFlg*>("qvxflg_optposM_1")) grid->GridEnabled(true);
}

// Every click ends here: each section sub-tab can be chosen with its member form only.
void section_tabs_rule(QWidget& f) {
  QTabWidget* page = tab_gm(f, 4);
  // Sub-tabs are addressed by position, so the rule applies just to a page with six of them. Forms
  // 2, 3, 6 and 7 open tabs 2, 3, 4 and 5; tabs 0 and 1 are left alone.
  if (!page || page->count() != 6) return;
  set_sub_tab_enabled(page, 2, chosen(f, 2));
  set_sub_tab_enabled(page, 3, chosen(f, 3));
  set_sub_tab_enabled(page, 4, chosen(f, 6));
  set_sub_tab_enabled(page, 5, chosen(f, 7));
}

}  // namespace

void apply_member_form_code_rules(QWidget& form, int section_mode) {
  // The stored code is numbered differently from the options: effective width is missing for codes
  // 7 and 8 but for options 3 and 7, and SYW430 goes with code 9 but option 36. The two mappings
  // cannot be merged by index.
  if ((section_mode >= 0 && section_mode <= 3) || (section_mode >= 7 && section_mode <= 9)) {
    member_form_rule(form, {true, section_mode != 7 && section_mode != 8, section_mode == 2 || section_mode == 9});
    joint_rule(form, section_mode == 0 || section_mode == 2);
  } else if (section_mode >= 4 && section_mode <= 6) {
    member_form_rule(form, {false, true, false});
    joint_rule(form, false);
  } else {
    // A code outside 0 to 9 settles the U-type group alone; the other groups and the joint mode
    // keep their state.
    u_type_rule(form);
  }
}

void opt_gm9_Click(QWidget& form, int index) {
  switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 36:
      member_form_click(form, index);
      break;
    case 14:
    case 15:
    case 16:
    case 24:
    case 25:
    case 26:
    case 31:
    case 35:
      kh_click(form, index);
      break;
    case 17:
    case 18:
    case 19:
      kc_click(form, index);
      break;
    case 20:
    case 21:
      intersection_click(form, index);
      break;
    case 27:
    case 28:
      ground_type_click(form, index);
      break;
    case 29:
      chang_click(form);
      break;
    default:
      break;
  }
  section_tabs_rule(form);
}

void chk_gm9_Click(QWidget& form, int) {
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  // The clicked index is ignored: both check boxes are read afresh, so the result is the same
  // whichever was clicked.
  enable_members(&form, "txt_gm9", {22}, read_check(&form, "chk_gm9", 0) == 1);
  if (read_check(&form, "chk_gm9", 2) == 1) {
    // The persistent allowance is always examined with the displacement check.
    enable_members(&form, "fra_gm9", {12}, true);
    enable_members(&form, "lbl_gm9", {16}, true);
    enable_members(&form, "txt_gm9", {20}, true);
    enable_members(&form, "lbl_gm9", {17}, s.review_seismic == 1);
    enable_members(&form, "txt_gm9", {21}, s.review_seismic == 1);
    const bool traction = s.review_traction == 1 && s.traction_anchor_check == 1;
    enable_members(&form, "lbl_gm9", {20}, traction);
    enable_members(&form, "txt_gm9", {27}, traction);
  } else {
    enable_members(&form, "fra_gm9", {12}, false);
    enable_members(&form, "lbl_gm9", {16, 17, 20}, false);
    enable_members(&form, "txt_gm9", {20, 21, 27}, false);
  }
}

}  // namespace kpz
