/*
 * Switches the pages between port and river wording and settings. mode_menu_Click reduces the menu
 * index to 0 or 1, passes it to set_mode_gm and afterwards stores it in the project. set_mode_gm
 * walks three constant tables, for captions, port-only controls and corrosion allowances, and
 * passes over controls that the form lacks. In river mode it goes on to write three design-data
 * fields and apply the Click rules of the matching options.
 */
#include "main/pages_rules/calc_mode_rules.h"

#include <string_view>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/pages_rules/general_rules.h"
#include "main/widgets/forms.h"

namespace kpz {
namespace {

// One control with both of its texts. The port text is kept here as well because set_mode_gm
// overwrites the caption in either mode and could not restore it otherwise.
struct Caption {
  std::string_view array;
  int index;
  const char* port;
  const char* river;
};

// Pages 0, 1, 2, 4, 9 and 10, in the order they are set.
constexpr Caption kCaptions[] = {
    {"fra_gm2", 0, "設計潮位（m）", "設計水位（m）"},
    {"lbl_gm2", 6, "前面海底面高[永続状態]", "前面河床面高[永続状態]"},
    {"lbl_gm2", 20, "前面海底面高[変動状態]", "前面河床面高[変動状態]"},
    {"lbl_gm2", 7, "海底面傾斜角（度）", "河床面傾斜角（度）"},
    {"fra_gm3", 7, "海底面～海底面-10ｍにある粘土層の土圧計算方法", "河床面～河床面-10ｍにある粘土層の土圧計算方法"},
    {"opt_gm3", 11, "海底面～海底面-10m間の土圧強度を直線補間　(土層下限値のみ補間で算出)",
     "河床面～河床面-10m間の土圧強度を直線補間　(土層下限値のみ補間で算出)"},
    {"opt_gm3", 17, "海底面～海底面-10m間の土圧強度を直線補間　(土層上・下限値共に補間で算出)",
     "河床面～河床面-10m間の土圧強度を直線補間　(土層上・下限値共に補間で算出)"},
    {"opt_gm3", 16, "海底面～海底面-10m間の見かけの震度を直線補間", "河床面～河床面-10m間の見かけの震度を直線補間"},
    {"fra_gm3", 12, "海底面以下にある粘土層の土圧採用値", "河床面以下にある粘土層の土圧採用値"},
    {"chk_gm3", 0, "(海底面～海底面-10ｍ間)土層上限や海底面での土圧強度と比較",
     "(河床面～河床面-10ｍ間)土層上限や河床面での土圧強度と比較"},
    {"chk_gm3", 2, "(海底面-10m以深)土層上限の土圧強度と比較", "(河床面-10m以深)土層上限の土圧強度と比較"},
    {"fra_gm4", 11, "仮想海底面", "仮想地盤面"},
    {"fra_gm4", 12, "仮想海底面位置(m)", "仮想地盤面位置(m)"},
    {"opt_gm9", 12, "設計海底面", "設計河床面"},
    {"opt_gm9", 13, "仮想海底面", "仮想地盤面"},
    {"opt_gm9", 30, "曲げﾓｰﾒﾝﾄ第一０点もしくは、設計海底面のうち深いほう",
     "曲げﾓｰﾒﾝﾄ第一０点もしくは、設計河床面のうち深いほう"},
    {"opt_gm20", 0, "設計海底面", "設計河床面"},
    {"opt_gm20", 1, "仮想海底面", "仮想地盤面"},
    {"opt_gm20", 5, "曲げﾓｰﾒﾝﾄ第一０点もしくは、設計海底面のうち深いほう",
     "曲げﾓｰﾒﾝﾄ第一０点もしくは、設計河床面のうち深いほう"},
    {"opt_gm21", 2, "設計海底面", "設計河床面"},
    {"opt_gm21", 3, "仮想海底面", "仮想地盤面"},
    {"opt_gm21", 18, "曲げﾓｰﾒﾝﾄ第一０点もしくは、設計海底面のうち深いほう",
     "曲げﾓｰﾒﾝﾄ第一０点もしくは、設計河床面のうち深いほう"},
};

struct Member {
  std::string_view array;
  int index;
};

// Shown in port mode, hidden in river mode, in this order (page 5 after opt_gm3(13)).
constexpr Member kPortOnly[] = {
    {"fra_gm14", 2},  {"lbl_gm14", 4},  {"txt_gm14", 4},  {"fra_gm14", 1},  {"lbl_gm14", 7},  {"txt_gm14", 7},
    {"lbl_gm14", 8},  {"txt_gm14", 8},  {"fra_gm14", 6},  {"lbl_gm14", 11}, {"txt_gm14", 14}, {"lbl_gm14", 12},
    {"txt_gm14", 15}, {"lbl_gm14", 14}, {"txt_gm14", 11}, {"lbl_gm14", 15}, {"txt_gm14", 12}, {"lbl_gm14", 6},
    {"txt_gm14", 6},  {"lbl_gm14", 13}, {"txt_gm14", 13},
};

struct Allowance {
  Member control;
  int top;  // twips within its frame
  int left;
};

constexpr Allowance kAllowances[] = {
    {{"fra_gm14", 10}, 210, 240},  {{"lbl_gm14", 20}, 300, 300},  {{"txt_gm14", 18}, 270, 2760},
    {{"lbl_gm14", 21}, 420, 240},  {{"txt_gm14", 19}, 360, 2880}, {{"lbl_gm14", 22}, 420, 240},
    {{"txt_gm14", 20}, 360, 2880}, {{"lbl_gm14", 23}, 480, 300},  {{"txt_gm14", 21}, 420, 3120},
};

QWidget* widget_of(const QWidget& form, const Member& m) { return member<QWidget>(&form, m.array, m.index); }

void set_caption(QWidget* control, const QString& text) {
  // The control's type picks the setter: a group box has a title, while radio buttons and check
  // boxes share the QAbstractButton branch. A control of another type keeps its text.
  if (auto* frame = qobject_cast<QGroupBox*>(control))
    frame->setTitle(text);
  else if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    button->setText(text);
}

// Turning an option on applies its Click rules as the engineer's choice does, also
// when it was on already.
void turn_on(QWidget& form, std::string_view array, int index, void (*rule)(QWidget&, int)) {
  auto* option = member<QRadioButton>(&form, array, index);
  if (!option) return;
  // Selecting an option that is already on changes nothing in Qt, so in that case the rule is
  // called directly.
  if (option->isChecked())
    rule(form, index);
  else
    select_option(option);
}

}  // namespace

void set_mode_gm(QWidget& form, int mode) {
  if (mode != 0 && mode != 1) return;
  const bool river = mode == 1;
  for (const Caption& c : kCaptions)
    if (QWidget* control = member<QWidget>(&form, c.array, c.index)) set_caption(control, river ? c.river : c.port);
  if (QWidget* option = member<QWidget>(&form, "opt_gm3", 13)) option->setVisible(!river);
  for (const Member& m : kPortOnly)
    if (QWidget* control = widget_of(form, m)) control->setVisible(!river);
  for (const Allowance& a : kAllowances) {
    QWidget* control = widget_of(form, a.control);
    if (!control) continue;
    if (river) {
      // Twips become pixels at 15 to 1, and the added 7 rounds to the nearest pixel: 2760 gives
      // 2767 / 15 = 184, and 100 would give 7 where plain division gives 6.
      control->move((a.left + 7) / 15, (a.top + 7) / 15);
      control->setVisible(true);
    } else {
      control->setVisible(false);
    }
  }
  // Port mode ends here. The three settings below are forced on entering river mode and are not
  // put back on leaving it.
  if (!river) return;
  DesignData& d = design_data();
  // Each field is written before its option is turned on, so the Click rule runs with the new
  // value in the design data. Field value and option index need not agree: corroded_section_mode 1
  // goes with option 3.
  d.SekkeiJk.design_standard = 0;
  turn_on(form, "opt_gm1", 0, opt_gm1_Click);
  d.SindoJk.kh_input_mode = 0;
  turn_on(form, "opt_gm3", 0, opt_gm3_Click);
  d.FusyokuJk.corroded_section_mode = 1;
  turn_on(form, "opt_gm14", 3, opt_gm14_Click);
}

void mode_menu_Click(QWidget& form, int index) {
  // Needed before the index is used: items has two entries, and set_mode_gm would ignore any other
  // mode while the label and the project still changed.
  if (index != 0 && index != 1) index = 0;
  QAction* items[2] = {form.findChild<QAction*>("mode_menu_0"), form.findChild<QAction*>("mode_menu_1")};
  for (QAction* item : items)
    if (item) {
      item->setCheckable(true);
      item->setChecked(false);
    }
  if (auto* label = form.findChild<QLabel*>("Label1")) label->setText(index == 0 ? "港湾・漁港" : "河川");
  set_mode_gm(form, index);
  if (items[index]) items[index]->setChecked(true);
  // Stored last, so rules that run inside set_mode_gm come before this assignment and cannot rely
  // on calc_mode for the new mode.
  ProjectInfo.calc_mode = static_cast<std::int16_t>(index);
}

}  // namespace kpz
