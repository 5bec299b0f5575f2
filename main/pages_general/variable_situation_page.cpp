// Page 1, "変動状態": the seismic conditions of the variable design situation (SindoJk).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/general_pages.h"
#include "main/pages_rules/general_rules.h"

namespace kpz {
namespace {

// Item 0 stands for a stored kh_digits of 2 and item 1 for 3; write_seismic_coefficient relies on
// the same order.
const QStringList kDigitItems{"小数点以下2桁", "小数点以下3桁"};
// The item index is stored unchanged as negative_root_method, so the order is fixed by the saved
// data.
const QStringList kNegativeRootItems{"崩壊角既定値で計算", "岡部式で計算", "常時土圧式で計算", "Σγｈ＋ｗで計算"};

void build_variable_1(const PageHost& host, QWidget* f) {
  label_at(f, "lbl_gm3", 6, "震度の桁数", px(12, 12, 96, 20));
  combo_at(f, "cbo_gm3", 3, kDigitItems, px(110, 10, 150, 22));

  QGroupBox* design = frame_at(f, "fra_gm3", 0, "照査用震度の特性値", px(8, 40, 250, 56));
  box_at(design, "txt_gm3", 0, px(12, 24, 80, 22));

  QGroupBox* apparent = frame_at(f, "fra_gm3", 1, "見かけの震度", px(8, 104, 353, 100));
  // Qt makes radio buttons exclusive within their parent widget, so each group of choices needs a
  // frame of its own. Options 2, 3, 4 and 13 exclude one another here without disturbing the
  // others on the page.
  QGroupBox* mode = frame_at(apparent, "fra_gm3", 10, "見かけの震度", px(8, 20, 180, 70));
  option_at(mode, "opt_gm3", 2, "直接入力", {60, 300, 2550, 270});  // the trial layout moves the other three below it
  option_at(mode, "opt_gm3", 3, "一般式[γ/(γ-10)・ｋ]", {60, 390, 2550, 270});
  option_at(mode, "opt_gm3", 4, "二建の提案式", {60, 660, 2550, 270});
  option_at(mode, "opt_gm3", 13, "荒井・横井の提案式", {60, 600, 2550, 270});
  QWidget* value = add_panel(apparent, "fra_gm3_8", px(200, 24, 140, 40));
  box_at(value, "txt_gm3", 4, px(8, 8, 80, 22));

  QGroupBox* hydro =
      frame_at(f, "fra_gm3", 13, "動水圧作用SW", px(8, 240, 250, 52));  // below the trial layout's larger frame
  // Option 14 is stored as 1 and option 15 as 2.
  option_at(hydro, "opt_gm3", 14, "する", px(16, 24, 80, 20));
  option_at(hydro, "opt_gm3", 15, "しない", px(110, 24, 80, 20));

  add_help_button(host, f, 6);
}

// The long level-handling captions share their row with the picture: a size smaller.
void compact(QWidget* option) {
  // The option's own font is copied and changed, so family and weight stay as they were and only
  // this widget is affected.
  QFont font = option->font();
  font.setPixelSize(11);
  option->setFont(font);
}

// The image box of the explanatory pictures: empty until the pointer passes over
// a frame that has one (fra_gm3_MouseMove).
QLabel* add_picture_box(QWidget* f) {
  auto* picture = new QLabel(f);
  picture->setObjectName("img_gm3");
  place(picture, px(290, 2, 390, 190));  // the picture ends at the frame's right edge
  return picture;
}

void build_variable_2(const PageHost& host, QWidget* f) {
  // Every frame's controls start below its caption (20 pixels in the style in use);
  // the Okabe check stands beside the formula frame so the clay frame fits the page.
  QGroupBox* levels = frame_at(f, "fra_gm3", 2, "震度の取り扱い", px(4, 2, 282, 174));
  // The two water level frames are separate parents for the same reason as above: in one common
  // frame, choosing option 7 or 8 would release option 5 or 6.
  QGroupBox* rwl = frame_at(levels, "fra_gm3", 3, "Ｒ．Ｗ．Ｌ．位置", px(6, 20, 272, 74));
  compact(option_at(rwl, "opt_gm3", 5, "上側は空中震度、下側は見かけの震度を用いる", px(4, 22, 264, 22)));
  option_at(rwl, "opt_gm3", 6, "上・下共に空中震度を用いる", px(6, 46, 256, 22));
  QGroupBox* lwl = frame_at(levels, "fra_gm3", 4, "Ｌ．Ｗ．Ｌ．位置", px(6, 96, 272, 74));
  compact(option_at(lwl, "opt_gm3", 7, "上側は空中震度、下側は見かけの震度を用いる", px(4, 22, 264, 22)));
  option_at(lwl, "opt_gm3", 8, "上・下共に空中震度を用いる", px(6, 46, 256, 22));
  add_picture_box(f);

  QGroupBox* clay = frame_at(f, "fra_gm3", 5, "粘性土の取り扱い", px(4, 192, 672, 264));
  QGroupBox* formula = frame_at(clay, "fra_gm3", 6, "土圧強度式", px(6, 20, 436, 84));
  // The option numbers are not consecutive: 9, 10 and 18 stand for clay_seismic_formula 0, 1 and
  // 2.
  option_at(formula, "opt_gm3", 9, "（式－1）と（式－2）を比較し、構造物に危険となる土圧分布をとる",
            px(10, 20, 420, 17));
  option_at(formula, "opt_gm3", 10, "（式－1）のみで土圧を計算する", px(10, 37, 210, 17));
  option_at(formula, "opt_gm3", 18, "（式－2）のみで土圧を計算する", px(222, 37, 210, 17));
  QWidget* negative = add_panel(formula, "fra_gm3_9", px(10, 55, 420, 25));
  label_at(negative, "lbl_gm3", 5, "上記式で√内が負の場合", px(10, 4, 170, 18));
  combo_at(negative, "cbo_gm3", 2, kNegativeRootItems, px(184, 2, 200, 22));

  check_at(clay, "chk_gm3", 1, "受働崩壊角の計算に岡部式を用いる", px(444, 86, 224, 17));

  QGroupBox* method =
      frame_at(clay, "fra_gm3", 7, "海底面～海底面-10ｍにある粘土層の土圧計算方法", px(6, 105, 660, 92));
  // Shown from top to bottom, options 11, 12, 16 and 17 stand for clay_seismic_method 0 to 3. The
  // method array in set_sindo_jk and the switch in put_sindo_jk both repeat this pairing.
  option_at(method, "opt_gm3", 11, "海底面～海底面-10m間の土圧強度を直線補間　(土層下限値のみ補間で算出)",
            px(10, 20, 630, 17));
  option_at(method, "opt_gm3", 12, "上・下共に見かけの震度を用いて土圧を計算する", px(10, 37, 630, 17));
  option_at(method, "opt_gm3", 16, "海底面～海底面-10m間の見かけの震度を直線補間", px(10, 54, 630, 17));
  option_at(method, "opt_gm3", 17, "海底面～海底面-10m間の土圧強度を直線補間　(土層上・下限値共に補間で算出)",
            px(10, 71, 630, 17));

  QGroupBox* compare = frame_at(clay, "fra_gm3", 12, "海底面以下にある粘土層の土圧採用値", px(6, 198, 570, 58));
  // Checks 0 and 2 allow a third, partially checked state. For that reason put_sindo_jk stores
  // their value as read, whereas check 1 is reduced to 0 or 1.
  check_at(compare, "chk_gm3", 0, "(海底面～海底面-10ｍ間)土層上限や海底面での土圧強度と比較", px(10, 20, 550, 17))
      ->setTristate(true);
  check_at(compare, "chk_gm3", 2, "(海底面-10m以深)土層上限の土圧強度と比較", px(10, 37, 550, 17))->setTristate(true);

  add_help_button(host, f, 7);
}

// The write of a seismic coefficient by the decimals selected in cbo_gm3_3; not
// written while no item is selected.
void write_seismic_coefficient(const QWidget* f, int index, double value) {
  // The decimals come from the form and not from the record, so the combo has to be set before
  // this is called. A value of 0.15 is shown as 0.15 with item 0 and as 0.150 with item 1.
  const int digits = read_combo(f, "cbo_gm3", 3);
  if (digits == 0)
    write_box(f, "txt_gm3", index, value, "###0.00");
  else if (digits == 1)
    write_box(f, "txt_gm3", index, value, "###0.000");
}

// A member that the form does not have is passed over without effect.
void set_enabled(const QWidget* f, std::string_view array, int index, bool on) {
  if (auto* widget = member<QWidget>(f, array, index)) widget->setEnabled(on);
}

}  // namespace

// Both sub-tabs use the gm3 names, so indices must stay unique across the two. The page has to
// exist before set_sindo_jk fills it.
void build_variable_situation_page(const PageHost& host) {
  QWidget& form = *host.window;
  QTabWidget* page = tab_gm(form, 1);
  build_variable_1(host, add_sub_tab(page, "変動状態１", "fra_sgm5_0"));
  build_variable_2(host, add_sub_tab(page, "変動状態２", "fra_sgm5_1"));
}

// Fills the page from the record, but may also correct the record: the input mode is forced to 0
// under design standard 1, which is why the data is taken by non-const reference.
void set_sindo_jk(QWidget& form) {
  DesignData& d = design_data();
  SindoJkRecord& s = d.SindoJk;
  const QWidget* f = &form;

  // This comes first because both coefficient boxes are formatted by the decimals chosen here. A
  // digit count other than 2 or 3 leaves the combo as it was.
  if (s.kh_digits == 2)
    write_combo(f, "cbo_gm3", 3, 0);
  else if (s.kh_digits == 3)
    write_combo(f, "cbo_gm3", 3, 1);

  // The second sub-tab can be used only while arbitrary_ep_input is 0.
  set_sub_tab_enabled(tab_gm(form, 1), 1, d.SekkeiJk.arbitrary_ep_input == 0);

  // The mode is changed in the record and not only on the form, so the rest of this function sees
  // 0 as well. The other branch enables the option again, since the form may have last shown a
  // record with standard 1.
  if (d.SekkeiJk.design_standard == 1) {
    s.kh_input_mode = 0;
    set_enabled(f, "opt_gm3", 1, false);
  } else {
    set_enabled(f, "opt_gm3", 1, true);
  }
  select_member(f, "opt_gm3", s.kh_input_mode == 0 ? 0 : 1);

  write_seismic_coefficient(f, 0, s.design_kh);
  // The factors always have two decimals; the digit choice applies only to the coefficients in
  // boxes 0 and 4.
  for (int i = 0; i < 3; ++i) write_box(f, "txt_gm3", i + 1, s.kh_factors[i], "###0.00");

  write_combo(f, "cbo_gm3", 1, s.kh_rounding);
  // Maps the stored mode to its option: mode 2 selects option 4 and mode 3 option 13. The range
  // test also guards the array, and a mode outside 0 to 3 gives -1, which matches no option.
  const int apparent[] = {2, 3, 4, 13};
  select_member(f, "opt_gm3", s.apparent_kh_mode >= 0 && s.apparent_kh_mode <= 3 ? apparent[s.apparent_kh_mode] : -1);
  write_seismic_coefficient(f, 4, s.apparent_kh);
  write_combo(f, "cbo_gm3", 0, s.apparent_kh_rounding);

  // Every value but 1 selects option 15, so a stored 0 is shown as "しない" and comes back from
  // put_sindo_jk as 2.
  select_member(f, "opt_gm3", s.hydrodynamic_switch == 1 ? 14 : 15);
  select_member(f, "opt_gm3", s.rwl_kh_treatment == 0 ? 5 : s.rwl_kh_treatment == 1 ? 6 : -1);
  select_member(f, "opt_gm3", s.lwl_kh_treatment == 0 ? 7 : s.lwl_kh_treatment == 1 ? 8 : -1);
  // Here the last option takes all remaining codes, unlike the two water level choices above,
  // where an unknown code selects nothing.
  select_member(f, "opt_gm3", s.clay_seismic_formula == 0 ? 9 : s.clay_seismic_formula == 1 ? 10 : 18);
  write_combo(f, "cbo_gm3", 2, s.negative_root_method);
  write_check(f, "chk_gm3", 1, s.seismic_passive_angle_method);
  const int method[] = {11, 12, 16, 17};
  select_member(f, "opt_gm3",
                s.clay_seismic_method >= 0 && s.clay_seismic_method <= 3 ? method[s.clay_seismic_method] : -1);
  write_check(f, "chk_gm3", 0, s.clay_compare_upper);
  write_check(f, "chk_gm3", 2, s.clay_compare_lower);

  // Options already chosen raise no click: the rules of the stored choices run here.
  opt_gm3_Click(form, s.kh_input_mode == 0 ? 0 : 1);
  // The selection is read back from the form, so a mode that matched no option gives a negative
  // number and no rule is run for it.
  const int apparent_option = selected_option(f, "opt_gm3", {2, 3, 4, 13});
  if (apparent_option >= 0) opt_gm3_Click(form, apparent_option);
}

// Mirror of set_sindo_jk. Choices read through a switch keep the old value when no option is
// selected; those read by a single comparison fall to 1 instead.
void put_sindo_jk(QWidget& form) {
  SindoJkRecord& s = design_data().SindoJk;
  const QWidget* f = &form;

  // With no item selected, kh_digits keeps its stored value.
  const int digits = read_combo(f, "cbo_gm3", 3);
  if (digits == 0)
    s.kh_digits = 2;
  else if (digits == 1)
    s.kh_digits = 3;
  s.kh_input_mode = selected_option(f, "opt_gm3", {0}) == 0 ? 0 : 1;
  s.design_kh = read_box(f, "txt_gm3", 0);
  for (int i = 0; i < 3; ++i) s.kh_factors[i] = read_box(f, "txt_gm3", i + 1);
  s.kh_rounding = static_cast<std::int16_t>(read_combo(f, "cbo_gm3", 1));
  // Inverse of the apparent array in set_sindo_jk: option 13 is stored as mode 3. An unknown mode
  // that selected nothing survives through the default branch.
  switch (selected_option(f, "opt_gm3", {2, 3, 4, 13})) {
    case 2:
      s.apparent_kh_mode = 0;
      break;
    case 3:
      s.apparent_kh_mode = 1;
      break;
    case 4:
      s.apparent_kh_mode = 2;
      break;
    case 13:
      s.apparent_kh_mode = 3;
      break;
    default:
      break;
  }
  s.apparent_kh = read_box(f, "txt_gm3", 4);
  s.apparent_kh_rounding = static_cast<std::int16_t>(read_combo(f, "cbo_gm3", 0));
  switch (selected_option(f, "opt_gm3", {14, 15})) {
    case 14:
      s.hydrodynamic_switch = 1;
      break;
    case 15:
      s.hydrodynamic_switch = 2;
      break;
    default:
      break;
  }
  // Only the first option of each pair is asked for. A stored 3, shown with neither option chosen,
  // is therefore written back as 1.
  s.rwl_kh_treatment = selected_option(f, "opt_gm3", {5}) == 5 ? 0 : 1;
  s.lwl_kh_treatment = selected_option(f, "opt_gm3", {7}) == 7 ? 0 : 1;
  switch (selected_option(f, "opt_gm3", {9, 10, 18})) {
    case 9:
      s.clay_seismic_formula = 0;
      break;
    case 10:
      s.clay_seismic_formula = 1;
      break;
    case 18:
      s.clay_seismic_formula = 2;
      break;
    default:
      break;
  }
  s.negative_root_method = static_cast<std::int16_t>(read_combo(f, "cbo_gm3", 2));
  // Any checked state counts as 1, so the field holds only 0 or 1 after storing.
  s.seismic_passive_angle_method = read_check(f, "chk_gm3", 1) != 0 ? 1 : 0;
  // Must stay the inverse of the method array in set_sindo_jk; option 16, for example, is stored
  // as 2 and selects 16 again on loading.
  switch (selected_option(f, "opt_gm3", {11, 12, 16, 17})) {
    case 11:
      s.clay_seismic_method = 0;
      break;
    case 12:
      s.clay_seismic_method = 1;
      break;
    case 16:
      s.clay_seismic_method = 2;
      break;
    case 17:
      s.clay_seismic_method = 3;
      break;
    default:
      break;
  }
  s.clay_compare_upper = static_cast<std::int16_t>(read_check(f, "chk_gm3", 0));
  s.clay_compare_lower = static_cast<std::int16_t>(read_check(f, "chk_gm3", 2));
}

}  // namespace kpz
