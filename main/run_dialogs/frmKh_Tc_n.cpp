/*
 * Carries the shared ProposedModelParams through a form: build() creates the controls, Form_Load()
 * lays them out and fills them, and OKButton_Click() reads them back. Controls are found by array
 * name and index, so the numbers of Option1, opt_tn and txt_tn tie building, filling, enabling and
 * reading together. Option1_Click(), opt_tn_Click() and Check1_Click() only enable or disable
 * controls and change no parameter. The design data decides which parts are shown and which can be
 * edited. The analysis settings behind cmd_env_Click() go to their own file at once, whether or
 * not this dialog is confirmed later.
 */
#include "main/run_dialogs/frmKh_Tc_n.h"

#include <initializer_list>

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/run_dialogs/decimal_box.h"
#include "main/run_dialogs/frmPariPara.h"
#include "main/runs/proposed_model.h"
#include "main/widgets/forms.h"
#include "main/widgets/number_text.h"
#include "platform/form_script.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

namespace kpz {
namespace {

// Decimals of txt_tn_0 .. txt_tn_21.
constexpr int kTxtDecimals[22] = {1, 1, 1, 2, 1, 1, 1, 1, 1, 3, 1, 1, 1, 0, 0, 1, 1, 2, 0, 1, 1, 1};
// The kh options opt_tn_6 .. opt_tn_13 and their codes of HikaeJk.kh_method.
constexpr int kKhCodeOfOption[8] = {0, 1, 2, 7, 3, 4, 5, 6};
// Inverse of kKhCodeOfOption, indexed by code: option 9 carries code 7, so entry 7 is 9, and code
// 3 leads to option 10. The two tables must change together, or a reopened dialog would select
// another method than the stored one.
constexpr int kKhOptionOfCode[8] = {6, 7, 8, 10, 11, 12, 13, 9};

const char* const kKcCaptions[3] = {"直接入力(Kc:kN/m2.5,Ks:kN/m3.5)", "平均Ｎ値より計算", "Ｎ値の増加率より計算"};
const char* const kKhCaptions[8] = {"直接入力(kN/m3)",          "Ｎ値より計算（横山の図）",
                                    "Ｎ値より計算（Kh=1500N）", "Ｎ値より計算（相関式）",
                                    "Ｎ値より計算（道路橋）",   "C(kN/m2)より計算（道路土工[仮設]）",
                                    "Ｅ0(kN/m2)より計算",       "Ｎ値より計算（福岡・宇都の図）"};

QString utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

namespace {

// Controls of the dialog by member name.
struct Controls {
  const QWidget* root;
  QWidget* w(const char* array, int index) const { return member<QWidget>(root, array, index); }
  QWidget* frame(const char* name) const { return root->findChild<QWidget*>(name); }
  QRadioButton* option(const char* array, int index) const { return member<QRadioButton>(root, array, index); }
  QLineEdit* text(const char* array, int index) const { return member<QLineEdit>(root, array, index); }
  QCheckBox* check(const char* array, int index) const { return member<QCheckBox>(root, array, index); }
  bool selected(const char* array, int index) const {
    auto* o = option(array, index);
    return o && o->isChecked();
  }
  // The code of the first selected member (codes in member order), else fallback.
  int code_of(const char* array, std::initializer_list<std::pair<int, int>> members, int fallback) const {
    // Pairs are (control index, code) and are tried as listed, so index and code need not agree:
    // {{1, 0}, {2, 1}, {0, 2}} gives 1 when member 2 is selected.
    for (auto [index, code] : members)
      if (selected(array, index)) return code;
    return fallback;
  }
};

// Null entries are skipped, so the result of a name lookup can be passed unchecked. In Qt a widget
// enabled here stays unusable while its parent frame is disabled, so callers switch the frame as
// well as its members.
void turn(std::initializer_list<QWidget*> widgets, bool on) {
  for (QWidget* widget : widgets)
    if (widget) widget->setEnabled(on);
}

void turn_members(const Controls& c, const char* array, int first, int last, bool on) {
  for (int i = first; i <= last; ++i) turn({c.w(array, i)}, on);
}

QLineEdit* add_box(QWidget* parent, int index, const Twips& at) {
  QLineEdit* box = add_text(parent, member_name("txt_tn", index), at);
  // Boxes 0 and 21 get a typing limit of 9, the others 10. The index also picks the decimals, so
  // it must lie in 0 to 21.
  limit_typing(box, index == 0 || index == 21 ? 9 : 10);
  install_decimal_box(box, kTxtDecimals[index]);
  return box;
}

// The three options of a lateral-resistance frame with their boxes.
void add_kc_rows(QWidget* frame, int first_option, int first_box) {
  // Option first_option + k belongs to box first_box + k. With (0, 1) and (14, 15) the box number
  // is the option number plus 1 in both frames, and opt_tn_Click() computes it that way.
  for (int k = 0; k < 3; ++k) {
    add_option(frame, member_name("opt_tn", first_option + k), utf8(kKcCaptions[k]), {180, 270 + 300 * k, 3570, 270});
    add_box(frame, first_box + k, {3780, 240 + 300 * k, 1000, 300});
  }
}

void set_text(QLineEdit* box, double value, int decimals) {
  if (box) box->setText(decimal_text(value, decimals));
}

}  // namespace

frmKh_Tc_n::frmKh_Tc_n(QWidget* owner, std::int16_t flag)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      g_KHTFlag(flag) {
  setObjectName("frmKh_Tc_n");
  setModal(true);
  // Form_Load() looks the controls up by name and uses several without a null check, so build()
  // must come first.
  build();
  Form_Load();
}

void frmKh_Tc_n::build() {
  // Top: the trial range.
  add_check(this, "Check1", "震度トライアルを行う", {180, 180, 3000, 270});
  const char* range_captions[3] = {"終  了", "開  始", "計算ピッチ"};
  const int range_tops[3] = {900, 540, 1260};
  for (int i = 0; i < 3; ++i) {
    add_label(this, member_name("Label1", i), utf8(range_captions[i]), {360, range_tops[i] + 30, 1200, 270});
    QLineEdit* box = add_text(this, member_name("Text1", i), {1560, range_tops[i], 1000, 300});
    install_decimal_box(box, 3);
  }
  add_label(this, member_name("Label1", 3), "照査用震度の特性値", {2880, 570, 2400, 270});
  install_decimal_box(add_text(this, member_name("Text1", 3), {2880, 870, 1000, 300}), 3);

  // The front wall.
  QGroupBox* front = add_frame(this, "fraFront", "前面矢板", {180, 2040, 5160, 7860});
  // Radio buttons under one parent exclude each other in Qt, so each choice needs its own frame
  // although the members share the name Option1: 0 to 2 here, then 8 and 9, 3 to 5, 6 and 7, 10
  // and 11, 12 and 13.
  QGroupBox* method = add_frame(front, "fraWallMethod", "根入れ部の計算方法", {120, 240, 4920, 660});
  add_option(method, member_name("Option1", 0), "Roweの方法", {180, 300, 1700, 270});
  add_option(method, member_name("Option1", 1), "C型地盤", {1980, 300, 1300, 270});
  add_option(method, member_name("Option1", 2), "S型地盤", {3360, 300, 1300, 270});
  QGroupBox* rowe = add_frame(front, "fraRowe", "Roweの方法", {120, 960, 4920, 1500});
  add_label(rowe, member_name("Label1", 11), "地盤反力係数(MN/m3)", {180, 300, 2400, 270});
  add_box(rowe, 0, {2700, 270, 1200, 300});
  QGroupBox* dr = add_frame(rowe, "fraDr", "DRの取り方", {120, 660, 4680, 780});
  add_option(dr, member_name("Option1", 8), "港研推奨法(背面主働土圧-静止土圧)", {180, 240, 4400, 270});
  add_option(dr, member_name("Option1", 9), "lhxy/DR>0", {180, 480, 4400, 270});
  QGroupBox* kc = add_frame(front, member_name("fra_tn", 0), "横抵抗定数(kc,ks)", {120, 2520, 4920, 1200});
  add_kc_rows(kc, 0, 1);
  add_check(front, member_name("chk_tn", 0), "計算値または入力値を３／４する", {240, 3780, 4600, 270});
  QGroupBox* pattern = add_frame(front, "fraPattern", "根入れ部土圧パターン", {120, 4110, 4920, 1080});
  const char* pattern_captions[3] = {"背面主働土圧-静止土圧", "三角形分布(杭先端に作用する強度が0）",
                                     "三角形分布(杭先端で残留水圧強度のみ作用）"};
  for (int k = 0; k < 3; ++k)
    add_option(pattern, member_name("Option1", 3 + k), utf8(pattern_captions[k]), {180, 270 + 240 * k, 4620, 255});
  QGroupBox* seabed = add_frame(front, "fraSeabed", "海底面位置で採用する土圧強度", {120, 5250, 4920, 840});
  add_option(seabed, member_name("Option1", 6), "海底面上の土層の下端位置の土圧強度を採用する", {180, 270, 4620, 255});
  add_option(seabed, member_name("Option1", 7), "海底面下の土層の上端位置の土圧強度を採用する", {180, 510, 4620, 255});
  QGroupBox* params = add_frame(front, "fraPatternParams", "根入れ部土圧パラメータ", {120, 6150, 4920, 660});
  add_label(params, member_name("Label1", 12), "K0：静止土圧係数", {180, 300, 2400, 270});
  add_box(params, 21, {2700, 270, 1200, 300});
  QGroupBox* decision = add_frame(front, "fraDecision", "根入れ長決定方法", {120, 6870, 4920, 840});
  add_option(decision, member_name("Option1", 10), "森川式で収束根入れ長を計算する", {180, 270, 4620, 255});
  add_option(decision, member_name("Option1", 11), "従来の方法で根入れ長を計算する", {180, 510, 4620, 255});
  QGroupBox* section = add_frame(this, "fraSection", "検討断面性能", {5520, 10200, 5220, 840});
  add_option(section, member_name("Option1", 12), "腐食前の断面性能を使用して検討", {180, 270, 4900, 255});
  add_option(section, member_name("Option1", 13), "腐食後の断面性能を使用して検討", {180, 510, 4900, 255});
  // The frame stays hidden, but Form_Load() still selects one of its options and OKButton_Click()
  // takes section_state from it.
  section->hide();

  // The tie member, the anchor slab and the anchorage.
  QGroupBox* tie = add_frame(this, "fraTie", "タイ材(タイロッド以外)", {5520, 180, 5220, 1200});
  add_label(tie, member_name("Label1", 4), "ヤング係数(kN/mm2)", {180, 300, 2200, 270});
  add_box(tie, 19, {2400, 270, 1200, 300});
  QLabel* note = add_label(tie, member_name("Label1", 5), "0.0の場合、E=200kN/mm2を使用します", {180, 570, 4900, 270});
  note->setStyleSheet("color: red;");
  add_label(tie, member_name("Label1", 10), "断面積(mm2)", {180, 870, 2200, 270});
  add_box(tie, 20, {2400, 840, 1200, 300});
  QGroupBox* slab = add_frame(this, "fraSlab", "控え版", {5520, 1440, 5220, 660});
  add_label(slab, member_name("Label1", 6), "断面二次モーメント(cm4/m)", {180, 300, 2600, 270});
  add_box(slab, 18, {2900, 270, 1200, 300});

  QGroupBox* anchorage = add_frame(this, "fraAnchorage", "控え工", {5520, 2220, 5220, 6480});
  QGroupBox* anchor_method =
      add_frame(anchorage, member_name("fra_tn", 1), "根入れ部の計算方法", {120, 240, 4980, 660});
  add_option(anchor_method, member_name("opt_tn", 3), "Ｃ型地盤", {180, 300, 1400, 270});
  add_option(anchor_method, member_name("opt_tn", 4), "Ｓ型地盤", {1680, 300, 1400, 270});
  add_option(anchor_method, member_name("opt_tn", 5), "ﾁｬﾝの方式", {3180, 300, 1600, 270});
  QGroupBox* kh = add_frame(anchorage, member_name("fra_tn", 3), "地盤反力係数(kh)", {120, 960, 4980, 2760});
  for (int k = 0; k < 8; ++k) {
    add_option(kh, member_name("opt_tn", 6 + k), utf8(kKhCaptions[k]), {180, 270 + 300 * k, 3660, 270});
    // Option 6 + k goes with box 4 + k, so here the box number is the option number minus 2.
    add_box(kh, 4 + k, {3900, 240 + 300 * k, 960, 300});
  }
  add_label(anchorage, member_name("Label1", 7), "BH：矢板壁の場合の換算載荷幅(m)", {240, 3810, 3400, 270});
  add_box(anchorage, 12, {4020, 3780, 960, 300});
  QGroupBox* alpha =
      add_frame(anchorage, member_name("fra_tn", 4), "地盤反力係数の推定に用いる係数α", {120, 4140, 4980, 660});
  add_label(alpha, member_name("Label1", 8), "永続状態", {180, 300, 900, 270});
  add_box(alpha, 13, {1080, 270, 1000, 300});
  add_label(alpha, member_name("Label1", 9), "変動状態", {2400, 300, 900, 270});
  add_box(alpha, 14, {3300, 270, 1000, 300});
  QGroupBox* anchor_kc = add_frame(anchorage, member_name("fra_tn", 5), "横抵抗定数(kc,ks)", {120, 4860, 4980, 1200});
  add_kc_rows(anchor_kc, 14, 15);
  add_check(anchorage, member_name("chk_tn", 1), "計算値または入力値を３／４する", {240, 6120, 4600, 270});

  QPushButton* env = add_button(this, "cmd_env", "解析条件設定", {180, 11520, 1800, 375});
  // An auto-default button takes Enter while it has the focus; switching that off here and on the
  // cancel button keeps Enter for 実行.
  env->setAutoDefault(false);
  connect(env, &QPushButton::clicked, this, &frmKh_Tc_n::cmd_env_Click);
  QPushButton* ok = add_button(this, "OKButton", "実行", {3960, 11520, 1700, 375});
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &frmKh_Tc_n::OKButton_Click);
  QPushButton* cancel = add_button(this, "CancelButton", "ｷｬﾝｾﾙ", {5880, 11520, 1700, 375});
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &frmKh_Tc_n::CancelButton_Click);

  // Wired once the controls exist, because the rules reach into other frames. One array name
  // covers several choices, so each handler branches on the index.
  wire_option_rule(this, "Option1", [this](int index) { Option1_Click(index); });
  wire_option_rule(this, "opt_tn", [this](int index) { opt_tn_Click(index); });
  connect(findChild<QCheckBox*>("Check1"), &QCheckBox::toggled, this, [this] { Check1_Click(); });
}

void frmKh_Tc_n::arrange_for_caller() {
  const Controls c{this};
  const bool trial = g_KHTFlag != 0;
  // The narrow layout needs both a single run and an anchor-pile anchorage; the anchorage frame is
  // then hidden and only the front-wall column remains. A trial, or a single run with another
  // anchorage type, uses the wide layout.
  const bool narrow = !trial && design_data().SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorPile;
  setWindowTitle(trial ? kCaptionTrial : kCaptionSingle);
  for (QWidget* widget : {c.frame("Check1"), c.frame("fraTie"), c.frame("fraSlab")}) widget->setVisible(trial);
  for (int i = 0; i <= 3; ++i) {
    c.w("Label1", i)->setVisible(trial);
    c.w("Text1", i)->setVisible(trial);
  }
  c.frame("fraAnchorage")->setVisible(!narrow);
  QWidget* front = c.frame("fraFront");
  const Twips size = narrow ? Twips{0, 0, 5580, 10620} : Twips{0, 0, 10950, 12400};
  place(front, {180, narrow ? 180 : 2040, 5160, 7860});
  const int buttons = narrow ? 9720 : 11520;
  place(c.frame("cmd_env"), {180, buttons, 1800, 375});
  place(c.frame("OKButton"), {narrow ? 2580 : 3960, buttons, narrow ? 1335 : 1700, 375});
  place(c.frame("CancelButton"), {narrow ? 4080 : 5880, buttons, narrow ? 1335 : 1700, 375});
  // 15 twips make one pixel, and the added 7 rounds to the nearest: 12400 gives 827, where plain
  // division would give 826.
  setFixedSize((size.width + 7) / 15, (size.height + 7) / 15);
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void frmKh_Tc_n::Form_Load() {
  const Controls c{this};
  ProposedModelParams& p = proposed_model_params();
  const DesignData& data = design_data();
  ButtonMessage = "Cancel";
  arrange_for_caller();
  // The trial fields open with fixed values, not with the kh_trial_ values an earlier OK stored.
  set_check_value(findChild<QCheckBox*>("Check1"), 1);
  c.text("Text1", 1)->setText("0.010");
  c.text("Text1", 0)->setText("0.250");
  c.text("Text1", 2)->setText("0.010");
  set_text(c.text("Text1", 3), data.SindoJk.design_kh, 3);
  // For display only: the value comes from the design data and OKButton_Click() does not read it
  // back.
  c.w("Text1", 3)->setEnabled(false);

  // Indexed by wall_method: 0 is the C type at Option1(1), 1 the S type at Option1(2), 2 Rowe at
  // Option1(0). A value outside 0 to 2 selects nothing.
  const int wall_option[3] = {1, 2, 0};
  if (p.wall_method >= 0 && p.wall_method <= 2) select_option(c.option("Option1", wall_option[p.wall_method]));
  set_text(c.text("txt_tn", 0), p.rowe_subgrade_modulus, kTxtDecimals[0]);
  select_option(c.option("Option1", p.rowe_dr_method == 1 ? 8 : 9));

  // A method other than direct input must fit the ground type: 1 (mean N) for the C type, 2
  // (increase of N) for the S type. An S type stored with 1 therefore becomes 2, while Rowe keeps
  // its stored value. The change goes into the shared parameters at load, so a cancel does not
  // undo it.
  if (p.wall_kc_method != 0) {
    if (p.wall_method == 0)
      p.wall_kc_method = 1;
    else if (p.wall_method == 1)
      p.wall_kc_method = 2;
  }
  if (p.wall_kc_method >= 0 && p.wall_kc_method <= 2) select_option(c.option("opt_tn", p.wall_kc_method));
  set_text(c.text("txt_tn", 1), p.wall_kc_direct, kTxtDecimals[1]);
  set_text(c.text("txt_tn", 2), p.wall_n_mean, kTxtDecimals[2]);
  set_text(c.text("txt_tn", 3), p.wall_n_increase, kTxtDecimals[3]);
  set_check_value(c.check("chk_tn", 0), p.wall_k_reduction == 1 ? 1 : 0);

  // Values other than 1 and 2 select option 5, which OK reads back as 3.
  select_option(c.option("Option1", p.embedded_pressure_pattern == 1 ? 3 : p.embedded_pressure_pattern == 2 ? 4 : 5));
  select_option(c.option("Option1", p.seabed_pressure_choice == 1 ? 6 : 7));
  set_text(c.text("txt_tn", 21), p.k0, kTxtDecimals[21]);
  select_option(c.option("Option1", p.embedment_decision == 1 ? 10 : 11));

  // Modulus and area can be edited only when the tie is not a tie rod. For a rod they are still
  // filled in and stored again on OK, rounded to one decimal.
  const bool other_tie = data.TaiJk.tie_type != TaiJkRecord::kTieRod;
  turn({c.w("Label1", 4), c.w("txt_tn", 19), c.w("Label1", 10), c.w("txt_tn", 20)}, other_tie);
  set_text(c.text("txt_tn", 19), p.tie_young_modulus, kTxtDecimals[19]);
  set_text(c.text("txt_tn", 20), p.tie_area, kTxtDecimals[20]);
  turn({c.w("Label1", 6), c.w("txt_tn", 18)}, data.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorSlab);
  set_text(c.text("txt_tn", 18), p.slab_moment_of_inertia, kTxtDecimals[18]);

  if (p.anchor_method >= 0 && p.anchor_method <= 2) select_option(c.option("opt_tn", 3 + p.anchor_method));
  if (p.anchor_kh_method >= 0 && p.anchor_kh_method <= 7)
    select_option(c.option("opt_tn", kKhOptionOfCode[p.anchor_kh_method]));
  // Ordered as txt_tn 4 to 14: eight kh inputs, the loading width, then the two α values, so
  // element 8 lands in txt_tn(12). In another order a value would appear in the wrong box and OK
  // would store it under that box's parameter.
  const double kh_values[11] = {
      p.anchor_kh_direct,     p.anchor_n_yokoyama,  p.anchor_n_1500n,    p.anchor_n_correlation,
      p.anchor_n_road_bridge, p.anchor_cohesion,    p.anchor_e0,         p.anchor_n_fukuoka_uto,
      p.anchor_loading_width, p.anchor_kh_alpha[0], p.anchor_kh_alpha[1]};
  for (int i = 0; i < 11; ++i) set_text(c.text("txt_tn", 4 + i), kh_values[i], kTxtDecimals[4 + i]);

  // Same fitting as for the wall; with anchor_method 2 (ﾁｬﾝの方式) the stored value stays.
  if (p.anchor_kc_method != 0) {
    if (p.anchor_method == 0)
      p.anchor_kc_method = 1;
    else if (p.anchor_method == 1)
      p.anchor_kc_method = 2;
  }
  if (p.anchor_kc_method >= 0 && p.anchor_kc_method <= 2) select_option(c.option("opt_tn", 14 + p.anchor_kc_method));
  set_text(c.text("txt_tn", 15), p.anchor_kc_direct, kTxtDecimals[15]);
  set_text(c.text("txt_tn", 16), p.anchor_n_mean, kTxtDecimals[16]);
  set_text(c.text("txt_tn", 17), p.anchor_n_increase, kTxtDecimals[17]);

  // Coupled piles lock the tick box, but its stored value is still shown and read back on OK.
  c.w("chk_tn", 1)->setEnabled(data.SekkeiJk.anchorage_type != SekkeiJkRecord::kCoupledPiles);
  set_check_value(c.check("chk_tn", 1), p.anchor_k_reduction == 1 ? 1 : 0);

  select_option(c.option("Option1", p.section_state == 1 ? 12 : 13));
}

// An anchor slab counts as a wall, and an anchor pile does for section_mode 0 to 6 or 9, so 7 and
// 8 do not. opt_tn_Click() opens the loading-width box only when this holds.
bool frmKh_Tc_n::anchorage_is_wall() const {
  const DesignData& data = design_data();
  const std::int16_t type = data.SekkeiJk.anchorage_type;
  const std::int16_t mode = data.HikaeJk.section_mode;
  return type == SekkeiJkRecord::kAnchorSlab ||
         (type == SekkeiJkRecord::kAnchorPile && ((mode >= 0 && mode <= 6) || mode == 9));
}

// Two of the choices have rules: 0 to 2 pick the wall method and 3 to 5 the pressure pattern. The
// other indices switch nothing.
void frmKh_Tc_n::Option1_Click(int index) {
  const Controls c{this};
  const std::initializer_list<QWidget*> rowe = {c.frame("fraRowe"), c.w("Label1", 11), c.w("txt_tn", 0),
                                                c.frame("fraDr"),   c.w("Option1", 8), c.w("Option1", 9)};
  switch (index) {
    case 0:
      turn(rowe, true);
      turn({c.w("fra_tn", 0)}, false);
      turn_members(c, "opt_tn", 0, 2, false);
      turn_members(c, "txt_tn", 1, 3, false);
      break;
    case 1:
    case 2: {
      const bool clay_type = index == 1;
      turn(rowe, false);
      turn({c.w("fra_tn", 0), c.w("opt_tn", 0)}, true);
      turn({c.w("opt_tn", 1)}, clay_type);
      turn({c.w("opt_tn", 2)}, !clay_type);
      // Exactly one of the three boxes opens. Direct input opens txt_tn(1); otherwise the ground
      // type decides, so Option1(1) opens txt_tn(2) and Option1(2) opens txt_tn(3).
      const bool direct = c.selected("opt_tn", 0);
      turn({c.w("txt_tn", 1)}, direct);
      turn({c.w("txt_tn", 2)}, !direct && clay_type);
      turn({c.w("txt_tn", 3)}, !direct && !clay_type);
      turn({c.frame("fraPattern")}, true);
      turn_members(c, "Option1", 3, 5, true);
      break;
    }
    case 3:
    case 4:
    case 5:
      // K0 is an input of the first pattern only, the one that uses the earth pressure at rest.
      turn({c.frame("fraPatternParams"), c.w("Label1", 12), c.w("txt_tn", 21)}, index == 3);
      break;
    default:
      break;
  }
}

// The index ranges are tested in ascending order, so each branch relies on the ones before it: 0
// to 2 wall constants, 3 to 5 anchorage method, 6 to 13 kh method, 14 and up anchorage constants.
void frmKh_Tc_n::opt_tn_Click(int index) {
  const Controls c{this};
  auto only_box = [&](int first, int last, int on) {
    for (int i = first; i <= last; ++i) turn({c.w("txt_tn", i)}, i == on);
  };
  const std::initializer_list<QWidget*> bh = {c.w("Label1", 7), c.w("txt_tn", 12)};
  const std::initializer_list<QWidget*> alpha = {c.w("fra_tn", 4), c.w("Label1", 8), c.w("Label1", 9),
                                                 c.w("txt_tn", 13), c.w("txt_tn", 14)};
  auto alpha_kh_selected = [&] {
    return c.selected("opt_tn", 10) || c.selected("opt_tn", 11) || c.selected("opt_tn", 12);
  };
  if (index <= 2) {
    only_box(1, 3, index + 1);
  } else if (index <= 4) {
    // The C and S types work with kc and ks, so the whole kh side closes, including the loading
    // width and α. Direct input opens for both types, the mean N value only for C and its increase
    // only for S.
    const bool clay_type = index == 3;
    turn({c.w("fra_tn", 3), c.w("Label1", 7), c.w("fra_tn", 4), c.w("Label1", 8), c.w("Label1", 9)}, false);
    turn_members(c, "opt_tn", 6, 13, false);
    turn_members(c, "txt_tn", 4, 14, false);
    turn({c.w("fra_tn", 5), c.w("opt_tn", 14), c.w("txt_tn", 15)}, true);
    turn({c.w("opt_tn", 15), c.w("txt_tn", 16)}, clay_type);
    turn({c.w("opt_tn", 16), c.w("txt_tn", 17)}, !clay_type);
  } else if (index == 5) {
    turn({c.w("fra_tn", 3)}, true);
    turn_members(c, "opt_tn", 6, 13, true);
    // Reopening the kh frame brings back the box of the option still selected: option 10 gives box
    // 8. With none selected, -1 matches no box and all eight close.
    int on = -1;
    for (int k = 6; k <= 13; ++k)
      if (c.selected("opt_tn", k)) on = k - 2;
    only_box(4, 11, on);
    // The loading width needs both a wall-type anchorage and one of options 10 to 12; α needs only
    // the option.
    turn(bh, anchorage_is_wall() && alpha_kh_selected());
    turn(alpha, alpha_kh_selected());
    turn({c.w("fra_tn", 5)}, false);
    turn_members(c, "opt_tn", 14, 16, false);
    turn_members(c, "txt_tn", 15, 17, false);
  } else if (index <= 13) {
    // Same rules as under ﾁｬﾝの方式, but taken from the clicked index: option 9 opens box 7 and
    // closes the loading width and α.
    only_box(4, 11, index - 2);
    const bool alpha_kh = index >= 10 && index <= 12;
    turn(bh, alpha_kh && anchorage_is_wall());
    turn(alpha, alpha_kh);
  } else {
    only_box(15, 17, index + 1);
  }
}

void frmKh_Tc_n::Check1_Click() {
  const Controls c{this};
  const bool on = findChild<QCheckBox*>("Check1")->isChecked();
  // Index 3 is left out, because the characteristic value stays locked whatever the tick says.
  for (int i = 0; i <= 2; ++i) turn({c.w("Label1", i), c.w("Text1", i)}, on);
}

void frmKh_Tc_n::OKButton_Click() {
  const Controls c{this};
  ProposedModelParams& p = proposed_model_params();
  auto number = [&](const char* array, int index) { return leading_number(c.text(array, index)->text()); };
  auto ticked = [&](const char* array, int index) -> std::int16_t { return check_value(c.check(array, index)) == 1; };
  auto code = [&](const char* array, std::initializer_list<std::pair<int, int>> members, int last) {
    return static_cast<std::int16_t>(c.code_of(array, members, last));
  };
  ButtonMessage = "OK";
  p.kh_trial_on = check_value(findChild<QCheckBox*>("Check1")) == 1 ? 1 : 0;
  p.kh_trial_start = number("Text1", 1);
  p.kh_trial_end = number("Text1", 0);
  p.kh_trial_pitch = number("Text1", 2);

  // Inverse of wall_option in Form_Load(). The last argument is the code stored when no member is
  // selected.
  p.wall_method = code("Option1", {{1, 0}, {2, 1}, {0, 2}}, 1);
  p.rowe_subgrade_modulus = number("txt_tn", 0);
  p.rowe_dr_method = code("Option1", {{8, 1}, {9, 2}}, 2);
  p.wall_kc_method = code("opt_tn", {{0, 0}, {1, 1}, {2, 2}}, 2);
  p.wall_kc_direct = number("txt_tn", 1);
  p.wall_n_mean = number("txt_tn", 2);
  // The boxes hold rounded texts, so a stored 1.234 shown here with two decimals comes back as
  // 1.23 even if nobody edited it.
  p.wall_n_increase = number("txt_tn", 3);
  p.wall_k_reduction = ticked("chk_tn", 0);
  p.embedded_pressure_pattern = code("Option1", {{3, 1}, {4, 2}, {5, 3}}, 3);
  p.seabed_pressure_choice = code("Option1", {{6, 1}, {7, 2}}, 2);
  p.k0 = number("txt_tn", 21);
  p.embedment_decision = code("Option1", {{10, 1}, {11, 2}}, 2);

  p.tie_young_modulus = number("txt_tn", 19);
  p.tie_area = number("txt_tn", 20);
  p.slab_moment_of_inertia = number("txt_tn", 18);

  p.anchor_method = code("opt_tn", {{3, 0}, {4, 1}, {5, 2}}, 2);
  // Unlike the choices read through code(), this one has no fallback: without a selected option
  // anchor_kh_method keeps its earlier value. Option 9 (k = 3) stores 7.
  for (int k = 0; k < 8; ++k)
    if (c.selected("opt_tn", 6 + k)) p.anchor_kh_method = static_cast<std::int16_t>(kKhCodeOfOption[k]);
  p.anchor_kh_direct = number("txt_tn", 4);
  p.anchor_n_yokoyama = number("txt_tn", 5);
  p.anchor_n_1500n = number("txt_tn", 6);
  p.anchor_n_correlation = number("txt_tn", 7);
  p.anchor_n_road_bridge = number("txt_tn", 8);
  p.anchor_cohesion = number("txt_tn", 9);
  p.anchor_e0 = number("txt_tn", 10);
  p.anchor_n_fukuoka_uto = number("txt_tn", 11);
  p.anchor_loading_width = number("txt_tn", 12);
  p.anchor_kh_alpha[0] = number("txt_tn", 13);
  p.anchor_kh_alpha[1] = number("txt_tn", 14);
  p.anchor_kc_method = code("opt_tn", {{14, 0}, {15, 1}, {16, 2}}, 2);
  p.anchor_kc_direct = number("txt_tn", 15);
  p.anchor_n_mean = number("txt_tn", 16);
  p.anchor_n_increase = number("txt_tn", 17);
  p.anchor_k_reduction = ticked("chk_tn", 1);

  p.section_state = code("Option1", {{12, 1}, {13, 2}}, 2);
  accept();
}

void frmKh_Tc_n::CancelButton_Click() { reject(); }

void frmKh_Tc_n::cmd_env_Click() {
  // Kept for the failure branch, which puts the settings in memory back to their state before
  // frmPariPara opened.
  const PariCalParams before = pari_cal_params();
  {
    frmPariPara dialog(this);
    dialog.exec();
    if (dialog.ButtonMessage != "OK") return;
  }
  // Written from the settings in memory; an empty return means success. Cancelling this dialog
  // afterwards does not take the file back.
  const std::string error =
      write_parical_dat(work_folder() / "PARICAL.DAT", RunFlags.proposed_model, pari_cal_params());
  if (error.empty()) return;
  // PMTRIAL reads the file: a run now would compute with other values than those entered.
  pari_cal_params() = before;
  error_box(windowTitle().toStdString(), "PARICAL.DATを書き込めません。\n" + error + "\n計算を中止しました。");
  // ButtonMessage is still "Cancel" here, since only OKButton_Click() changes it, so
  // show_frmKh_Tc_n() returns false.
  CancelButton_Click();
}

int frmKh_Tc_n::exec() {
  if (auto answer = scripted_form_answer(windowTitle().toStdString(), "Cancel")) {
    // The whole line must equal "OK"; unlike in frmKh_Tc, no values may follow it.
    // OKButton_Click() then stores what Form_Load() put into the controls.
    if (*answer == "OK")
      OKButton_Click();
    else
      CancelButton_Click();
    return result();
  }
  return QDialog::exec();
}

bool show_frmKh_Tc_n(QWidget* owner, std::int16_t g_KHTFlag) {
  frmKh_Tc_n dialog(owner, g_KHTFlag);
  dialog.exec();
  return dialog.ButtonMessage == "OK";
}

}  // namespace kpz
