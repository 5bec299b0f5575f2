// Page 10, "控え工" when the anchorage is a pair of coupled raked piles. The
// controls the page never offers (protrusion lengths, the pull-out column of the
// bearing inputs, embedded and cast-in-place piles) exist hidden, and those bound
// to fields are filled and stored like the others.
#include "main/pages_general/coupled_pile_page.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/anchorage.h"
#include "main/pages_rules/coupled_pile_rules.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

// The page spreads its boxes over two arrays with separate numbering: box 0 of this one is the
// concrete unit weight, box 0 of the bearing array is N1.
constexpr std::string_view kBox = "txt_gm21";
constexpr std::string_view kBearingBox = "txt_gm22";
constexpr std::string_view kBearingLabel = "lbl_gm22";

// The kh methods in code order.
constexpr int kKhOptions[8] = {7, 8, 9, 10, 11, 12, 19, 23};
// The position in the list is the stored spring code, so the entries must not be reordered.
const QStringList kSprings{"支持杭", "摩擦杭(粘性土)", "摩擦杭(砂質土)"};

template <class T>
T* hidden(T* control) {
  // Gives the control back so that a creation call can be wrapped and chained. In Qt a child
  // hidden this way stays hidden when its parent is shown, until it is shown itself.
  control->hide();
  return control;
}

// A caption whose run of blanks starts its second line, drawn collapsed: on one
// line when it fits, else as wide as its first part so that it breaks at the blanks.
QLabel* two_line_label(QWidget* parent, int index, const QString& caption, int left, int top, int width) {
  // The height of 32 leaves room for two lines.
  QLabel* label = label_at(parent, kBearingLabel, index, caption, px(left, top, width, 32));
  const QFontMetrics metrics(label->font());
  // Two blanks separate the parts, so a single blank inside a part does not split it. With a run
  // of seven blanks the last part still begins with one, which trimmed() removes below.
  const QString first = caption.section(QStringLiteral("  "), 0, 0);
  const QString second = caption.section(QStringLiteral("  "), -1).trimmed();
  // Measured with one blank because rich text draws the run as one. At a width of 220, parts that
  // need 250 together and 150 for the first give a label 154 wide, and the second part wraps; the
  // margin of 4 keeps the first part from breaking too early.
  if (metrics.horizontalAdvance(first + ' ' + second) > width)
    label->resize(std::min(width, metrics.horizontalAdvance(first) + 4), label->height());
  // Rich text is what collapses the blanks; as plain text the whole run would be drawn and the
  // measurement above would not hold.
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  return label;
}

// A bearing input of both piles: the push-in box, and beside it the pull-out box,
// which the page never shows.
void pile_boxes(QWidget* parent, int push, int left, int top) {
  // The pull-out box has the push-in index plus 10, the rule that the loops over both piles in the
  // set and put functions depend on. Indices 10 to 18 are therefore taken by partners of 0 to 8.
  box_at(parent, kBearingBox, push, px(left, top, 80, 22));
  hidden(box_at(parent, kBearingBox, push + 10, px(left + 84, top, 80, 22)));
}

void column_headers(QWidget* parent, int push, int left, int top) {
  // Labels pair by consecutive indices, not by 10 as the boxes do: the three calls use 11 and 12,
  // 13 and 14, 15 and 16.
  label_at(parent, kBearingLabel, push, "押し込み杭", px(left, top, 80, 18))->setAlignment(Qt::AlignCenter);
  hidden(label_at(parent, kBearingLabel, push + 1, "引き抜き杭", px(left + 84, top, 80, 18)))
      ->setAlignment(Qt::AlignCenter);
}

// Either lookup can come back null, and the set and put functions test for that before using the
// grid.
QvxFlg* pipe_grid(const QWidget& form) { return member<QvxFlg>(&form, "qvxflg_gm21", 0); }
QvxFlg* h_grid(const QWidget& form) { return form.findChild<QvxFlg*>("qvxflg_km_hkui"); }

// Controls for the method, failure planes, kh and head springs. The option numbers are shared by
// the whole opt_gm21 array, although they form separate exclusive groups through their parents.
void build_conditions_tab(const PageHost& host, QWidget* f) {
  QGroupBox* method = frame_at(f, "fra_gm21", 0, "組杭の計算方法", px(8, 8, 352, 146));
  // Options exclude each other among all the buttons under their parent: the
  // methods stand in a panel of their own, apart from the moment frame.
  QWidget* methods = add_panel(method, QString(), px(2, 16, 348, 48));
  option_at(methods, "opt_gm21", 0, "各杭の軸方向支持力のみで計算", px(10, 4, 330, 20));
  option_at(methods, "opt_gm21", 1, "杭の軸方向・軸直角方向抵抗を考慮して計算", px(10, 26, 330, 20));
  // The third choice is also what an unknown stored moment method shows, since set_hikaekumi_jk
  // tests for codes 0 and 1 only.
  QGroupBox* moment = frame_at(method, "fra_gm21", 11, "採用するモーメントの計算方法", px(10, 66, 332, 72));
  option_at(moment, "opt_gm21", 20, "杭頭固定の式（H19年事例集）のみによる", px(12, 18, 292, 18));
  option_at(moment, "opt_gm21", 21, "杭頭ピンの式のみによる", px(12, 35, 292, 18));
  option_at(moment, "opt_gm21", 22, "両方を比較し大きいほうを選択する", px(12, 52, 292, 18));

  // Options 4 and 18 share the start code 2; the deflection flag tells them apart.
  QGroupBox* start = frame_at(f, "fra_gm21", 1, "主働崩壊面の立ち上げ位置", px(8, 158, 352, 106));
  option_at(start, "opt_gm21", 2, "設計海底面", px(8, 20, 340, 20));
  option_at(start, "opt_gm21", 3, "仮想海底面", px(8, 40, 340, 20));
  option_at(start, "opt_gm21", 4, "曲げﾓｰﾒﾝﾄ第一０点", px(8, 60, 340, 20));
  option_at(start, "opt_gm21", 18, "曲げﾓｰﾒﾝﾄ第一０点もしくは、設計海底面のうち深いほう", px(8, 80, 340, 20));

  QGroupBox* crossing = frame_at(f, "fra_gm21", 3, "崩壊面の交差位置", px(8, 268, 352, 46));
  option_at(crossing, "opt_gm21", 5, "ﾀｲ材位置", px(12, 20, 140, 20));
  option_at(crossing, "opt_gm21", 6, "地表面", px(170, 20, 140, 20));

  // The option number is 16 plus the stored pile kind.
  QGroupBox* kind = frame_at(f, "fra_gm21", 4, "杭の種類", px(8, 318, 160, 46));
  option_at(kind, "opt_gm21", 16, "鋼管杭", px(8, 20, 70, 20));
  option_at(kind, "opt_gm21", 17, "Ｈ形鋼杭", px(80, 20, 76, 20));
  QGroupBox* surcharge = frame_at(f, "fra_gm21", 2, "上載荷重の考慮", px(174, 318, 186, 46));
  option_at(surcharge, "opt_gm21", 24, "考慮する", px(8, 20, 84, 20));
  option_at(surcharge, "opt_gm21", 25, "考慮しない", px(94, 20, 88, 20));

  label_at(f, "lbl_gm21", 0, "ｺﾝｸﾘｰﾄの単位体積重量(kN/m3)", px(16, 376, 240, 20));
  box_at(f, kBox, 0, px(282, 374, 70, 22));
  label_at(f, "lbl_gm21", 1, "ヤング係数（kN/mm2）", px(16, 402, 240, 20));
  box_at(f, kBox, 1, px(282, 400, 70, 22));

  // Wider than the frames below it: its boxes hold a C of four digits and three decimals.
  QGroupBox* kh = frame_at(f, "fra_gm21", 6, "地盤反力係数(kh)", px(362, 8, 316, 276));
  // Runs parallel to kKhOptions: entry k is the input box of kh method k. Method 6, for example,
  // is option 19 with box 13.
  const int kh_boxes[8] = {3, 4, 5, 6, 7, 8, 13, 14};
  for (int k = 0; k < 8; ++k) {
    option_at(kh, "opt_gm21", kKhOptions[k], kKhMethodCaptions[k], px(3, 20 + 22 * k, 242, 20));
    // Rows are 22 apart, so the eighth box covers 173 to 194 and just clears the check box at 198.
    // A ninth method would need the controls below moved.
    box_at(kh, kBox, kh_boxes[k], px(247, 19 + 22 * k, 66, 21));
  }
  // Always stored as 0 here: shown clear and never offered.
  check_at(kh, "chk_gm21", 0, "計算値または入力値を３／４する", px(10, 198, 288, 20))->setEnabled(false);
  QGroupBox* alpha = frame_at(kh, "fra_gm21", 10, "地盤反力係数の推定に用いる係数α", px(8, 222, 290, 46));
  label_at(alpha, "lbl_gm21", 5, "永続状態", px(10, 22, 60, 18));
  box_at(alpha, kBox, 2, px(70, 20, 52, 21));
  label_at(alpha, "lbl_gm21", 6, "変動状態", px(150, 22, 60, 18));
  box_at(alpha, kBox, 12, px(210, 20, 52, 21));

  QGroupBox* spring = frame_at(f, "fra_gm21", 7, "杭頭軸方向ばね係数", px(366, 288, 306, 74));
  label_at(spring, "lbl_gm21", 7, "押し込み杭", px(12, 22, 90, 18));
  // Combo 0 is the push-in pile and combo 1 the pull-out pile. The rule wired to this array is
  // also run at the end of the fill.
  combo_at(spring, "cbo_gm21", 0, kSprings, px(110, 20, 150, 22));
  label_at(spring, "lbl_gm21", 8, "引き抜き杭", px(12, 48, 90, 18));
  combo_at(spring, "cbo_gm21", 1, kSprings, px(110, 46, 150, 22));

  QGroupBox* divisor = frame_at(f, "fra_gm21", 8, "", px(366, 366, 306, 52));
  QLabel* x = label_at(divisor, "lbl_gm21", 2, "粘性土 C->N値計算時に使用する式 [ qu(N/mm2)=N/X ] の分母の値(X)",
                       px(10, 8, 222, 36));
  x->setWordWrap(true);
  box_at(divisor, kBox, 9, px(240, 15, 58, 22));

  // Never offered: the lengths are kept as the project holds them.
  QGroupBox* protrusion = hidden(frame_at(f, "fra_gm21", 9, "杭の突出長(m)", px(8, 420, 332, 46)));
  label_at(protrusion, "lbl_gm21", 3, "永続状態", px(10, 22, 60, 18));
  box_at(protrusion, kBox, 10, px(72, 20, 70, 22));
  label_at(protrusion, "lbl_gm21", 4, "変動状態", px(170, 22, 60, 18));
  box_at(protrusion, kBox, 11, px(232, 20, 70, 22));

  add_help_button(host, f, 22);
}

void build_piles_tab(const PageHost& host, QWidget* f) {
  // Sized to their columns; the pile-kind rule places the one shown.
  grid_at(f, member_name("qvxflg_gm21", 0), px(104, 60, 544, 96));
  // The H-pile grid has two more columns than the pipe grid and nearly fills the tab, so it starts
  // further left. Both are filled and stored whichever is visible.
  hidden(grid_at(f, "qvxflg_km_hkui", px(10, 60, 662, 96)));
  add_help_button(host, f, 23);
}

void build_bearing_tab(const PageHost& host, QWidget* f) {
  // The four installation options share this frame as one exclusive group. Their numbers are the
  // stored method code minus 1.
  QGroupBox* method = frame_at(f, "fra_gm22", 0, "打設工法", px(8, 8, 664, 48));
  option_at(method, "opt_gm22", 0, "打ち込み杭", px(12, 20, 96, 20));
  option_at(method, "opt_gm22", 1, "中掘り杭(道路橋)", px(112, 20, 140, 20));
  // Disabled as well as hidden: a project that holds this method shows the option, but it cannot
  // be picked by clicking.
  hidden(option_at(method, "opt_gm22", 2, "埋込み杭", px(256, 20, 90, 20)))->setEnabled(false);
  hidden(option_at(method, "opt_gm22", 3, "場所打ち杭", px(350, 20, 96, 20)));
  hidden(label_at(method, kBearingLabel, 10, "（漁港構造物設計ガイド平成6年度版）", px(450, 22, 208, 18)))
      ->setEnabled(false);

  QGroupBox* driven = frame_at(f, "fra_gm22", 1, "打ち込み杭", px(8, 62, 328, 134));
  column_headers(driven, 11, 236, 16);
  label_at(driven, kBearingLabel, 0, "Ｎ1：杭先端位置でのＮ値", px(10, 40, 220, 20));
  // Creates box 0 and its hidden partner 10.
  pile_boxes(driven, 0, 236, 38);
  two_line_label(driven, 1, "Ｎ2：杭先端から上方へ杭径の４倍までの       平均値", 10, 64, 220);
  pile_boxes(driven, 1, 236, 68);
  two_line_label(driven, 17, "α：杭の閉塞率                     （閉端杭ではα=1）", 10, 96, 220);
  // The closure ratio is one value without a pull-out partner, so it stands outside the plus-10
  // pairing, at index 19.
  box_at(driven, kBearingBox, 19, px(236, 100, 80, 22));

  // Embedded and cast-in-place piles share a place: a project holding one shows it.
  QGroupBox* embedded = hidden(frame_at(f, "fra_gm22", 2, "埋込み杭", px(344, 62, 328, 134)));
  // Disabling the frame disables its contents in Qt, so the values can be seen but not edited when
  // the frame is shown.
  embedded->setEnabled(false);
  column_headers(embedded, 13, 236, 16);
  // Boxes 2 and 12 hold the closure effect, a field separate from the closure ratio of driven
  // piles.
  two_line_label(embedded, 2, "η：開端くいの閉塞効力                       (閉端くいでは η=1)", 10, 38, 220);
  pile_boxes(embedded, 2, 236, 42);
  label_at(embedded, kBearingLabel, 3, "Ｎ：先端抵抗Ｎ値", px(10, 76, 220, 20));
  pile_boxes(embedded, 3, 236, 74);

  // Covers the same rectangle as the embedded frame. That works because show_unoffered_method
  // shows at most one of the two.
  QGroupBox* cast = hidden(frame_at(f, "fra_gm22", 4, "場所打ち杭", px(344, 62, 328, 134)));
  cast->setEnabled(false);
  option_at(cast, "opt_gm22", 9, "砂礫層及び砂層(N≧30)                        [qd=3000]", px(10, 20, 310, 20))
      ->setEnabled(false);
  option_at(cast, "opt_gm22", 10, "硬質粘土層                                        [qd=3･qu]", px(10, 42, 310, 20))
      ->setEnabled(false);
  label_at(cast, kBearingLabel, 9, "qu：一軸圧縮強度(kN/m2)", px(10, 76, 220, 20))->setEnabled(false);
  QGroupBox* cast_box = frame_at(cast, "fra_gm22", 6, "", px(232, 68, 88, 30));
  cast_box->setFlat(true);
  box_at(cast_box, kBearingBox, 9, px(4, 6, 80, 22))->setEnabled(false);

  QGroupBox* inner = frame_at(f, "fra_gm22", 3, "中掘り杭：道路橋示方書", px(8, 200, 664, 218));
  // Position plus 1 is the stored tip method. The numbers jump from 8 to 11 because 9 and 10 are
  // used by the cast-in-place frame.
  const int tip_options[6] = {4, 5, 6, 7, 8, 11};
  const char* tip_captions[6] = {
      "最終打撃方式    [qd=300/5･N･a]",
      "ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式                    (先端砂層)      [qd=150･N]",
      "ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式                  (先端砂礫砂層)    [qd=200･N]",
      "ｺﾝｸﾘｰﾄ打設方式                     (砂礫層及び砂層)       [qd=3000]",
      "ｺﾝｸﾘｰﾄ打設方式                        (硬質粘土層)           [qd=3･qu]",
      "ｺﾝｸﾘｰﾄ打設方式                     (良質な砂礫層)          [qd=5000]"};
  // Apart from the skin-friction frame, so that the two groups stay separate.
  QWidget* tips = add_panel(inner, QString(), px(2, 16, 404, 130));
  // Six rows 21 apart end at 129, inside the panel's height of 130.
  for (int k = 0; k < 6; ++k) option_at(tips, "opt_gm22", tip_options[k], tip_captions[k], px(6, 4 + 21 * k, 398, 20));
  QGroupBox* skin = frame_at(inner, "fra_gm22", 7, "杭周面に働く最大周面摩擦力度の推定", px(8, 150, 396, 62));
  option_at(skin, "opt_gm22", 14, "(H8)  砂質土　N≦50，粘性土　0.5c（≦100）", px(10, 18, 380, 20));
  option_at(skin, "opt_gm22", 15, "(H14) 砂質土　2N（≦100），粘性土　0.8c（≦100）", px(10, 38, 380, 20));

  column_headers(inner, 15, 584, 20);
  const char* rows[5] = {"ａ：支持層への換算根入れ／杭径", "Ｎ：先端地盤平均Ｎ値", "Ｎ：杭先端位置のＮ値",
                         "Ｎ：杭先端位置のＮ値", "qu：一軸圧縮強度(kN/m2)"};
  // The boxes have a frame of their own, so their positions count from its corner at 592, 38. Box
  // k is at 42 + 28k within the outer frame, 2 above its label at 44 + 28k.
  QGroupBox* boxes = frame_at(inner, "fra_gm22", 5, "", px(592, 38, 66, 144));
  boxes->setFlat(true);
  for (int k = 0; k < 5; ++k) {
    label_at(inner, kBearingLabel, 4 + k, rows[k], px(406, 44 + 28 * k, 186, 20));
    box_at(boxes, kBearingBox, 4 + k, px(2, 4 + 28 * k, 60, 22));
    // The pull-out boxes lie exactly over the push-in ones, which does no harm while they are
    // hidden. Showing them would need places of their own.
    hidden(box_at(boxes, kBearingBox, 14 + k, px(2, 4 + 28 * k, 60, 22)));
  }

  add_help_button(host, f, 24);
}

// A code outside the list selects nothing instead of a wrong entry. Together with store_spring
// this lets an unknown code survive: 5 in a list of three gives index -1, which is not stored.
void write_spring(const QWidget* f, int index, int code) {
  if (auto* combo = member<QComboBox>(f, "cbo_gm21", index))
    combo->setCurrentIndex(code >= 0 && code < combo->count() ? code : -1);
}

// No entry shown keeps the stored code.
void store_spring(const QWidget* f, int index, std::int16_t& code) {
  // The index is checked before the cast, so -1 never reaches the record.
  if (const int item = read_combo(f, "cbo_gm21", index); item >= 0) code = static_cast<std::int16_t>(item);
}

void write(const QWidget* f, int box, double value, const char* pattern) { write_box(f, kBox, box, value, pattern); }
void write_bearing(const QWidget* f, int box, double value, const char* pattern) {
  write_box(f, kBearingBox, box, value, pattern);
}
double bearing(const QWidget* f, int box) { return read_box(f, kBearingBox, box); }

// Embedded and cast-in-place piles are not offered; a project holding one shows
// its option and frame so that the method is seen and can be changed.
void show_unoffered_method(const QWidget* f, int install_method) {
  // Each control is set both ways, so loading a project with another method hides what an earlier
  // one had shown.
  if (auto* option = member<QWidget>(f, "opt_gm22", 2)) option->setVisible(install_method == 3);
  if (auto* frame = member<QWidget>(f, "fra_gm22", 2)) frame->setVisible(install_method == 3);
  if (auto* option = member<QWidget>(f, "opt_gm22", 3)) option->setVisible(install_method == 4);
  if (auto* frame = member<QWidget>(f, "fra_gm22", 4)) frame->setVisible(install_method == 4);
}

}  // namespace

// Creates the three sub-tabs, fills them and then connects the option and combo rules. The tabs
// are created first because their order here is their order on screen.
void build_coupled_pile_page(const PageHost& host) {
  QWidget& form = *host.window;
  QTabWidget* page = tab_gm(form, 10);
  QWidget* conditions = add_sub_tab(page, "条件", "fra_sgm10_0");
  QWidget* piles = add_sub_tab(page, "杭条件", "fra_sgm10_1");
  QWidget* bearing = add_sub_tab(page, "支持力条件", "fra_sgm10_2");
  build_conditions_tab(host, conditions);
  build_piles_tab(host, piles);
  build_bearing_tab(host, bearing);
  // The rules are connected after the builders have run, when the controls they belong to exist.
  // The lambdas hold a reference to the window, which therefore has to outlive the page's
  // controls.
  wire_option_rule(&form, "opt_gm21", [&form](int index) { opt_gm21_Click(form, index); });
  wire_combo_rule(&form, "cbo_gm21", [&form](int index) { cbo_gm21_Click(form, index); });
  wire_option_rule(&form, "opt_gm22", [&form](int index) { opt_gm22_Click(form, index); });
  // Done last, when each tab has all its controls.
  for (QWidget* tab : {conditions, piles, bearing}) order_tabs_top_down(tab);
}

// Fills the page from the record in a fixed order, because the option rules called on the way
// change what later steps rely on. The numbers in the comments mark that order.
void set_hikaekumi_jk(QWidget& form) {
  DesignData& d = design_data();
  HikaekumiJkRecord& k = d.HikaekumiJk;
  const QWidget* f = &form;

  // 1, 2: the pile kind chooses the grid; the calculation method opens its inputs.
  if (k.pile_kind == 0 || k.pile_kind == 1)
    select_member(f, "opt_gm21", 16 + k.pile_kind);
  else
    clear_members(f, "opt_gm21", {16, 17});
  // The selection is followed by a direct call of the rule, so the dependent inputs are set even
  // though nobody clicked. An unknown code clears both options and runs no rule.
  if (k.calc_method == 0 || k.calc_method == 1) {
    select_member(f, "opt_gm21", k.calc_method);
    opt_gm21_Click(form, k.calc_method);
  } else {
    clear_members(f, "opt_gm21", {0, 1});
  }

  // 3, 4.
  select_member(f, "opt_gm21", k.moment_method == 0 ? 20 : k.moment_method == 1 ? 21 : 22);
  select_member(f, "opt_gm21", k.surcharge_flag == 0 ? 24 : 25);

  // 5, 6: the starts the front wall's embedment method allows.
  const std::int16_t method = d.SekkeiJk.embedment_method;
  // Embedment method 0 opens option 3, and method 1 opens 4 and 18. Option 2 is not touched here,
  // so it does not depend on the method.
  enable_members(f, "opt_gm21", {3}, method == 0);
  enable_members(f, "opt_gm21", {4, 18}, method == 1);
  // Fitted before the switch, so that the option selected suits the embedment method. The result
  // goes into the record itself: filling this page can change the project data.
  k.active_plane_start = fitted_active_plane_start(k.active_plane_start, method);
  switch (k.active_plane_start) {
    case 0: select_member(f, "opt_gm21", 2); break;
    case 1: select_member(f, "opt_gm21", 3); break;
    // Start 2 with a deflection flag other than 0 selects option 18, otherwise option 4.
    case 2: select_member(f, "opt_gm21", k.deflection_flag != 0 ? 18 : 4); break;
    default: clear_members(f, "opt_gm21", {2, 3, 4, 18}); break;
  }

  // 7 .. 9: the intersection and the kh method correct what step 2 derived.
  write(f, 0, k.concrete_unit_weight, "###0.0");
  write(f, 1, k.young_modulus, "###0.0");
  if (k.plane_intersection == 0 || k.plane_intersection == 1) {
    // Code 0 is option 5, the tie position, and code 1 is option 6, the ground surface.
    const int option = 5 + k.plane_intersection;
    select_member(f, "opt_gm21", option);
    opt_gm21_Click(form, option);
  } else {
    clear_members(f, "opt_gm21", {5, 6});
  }
  if (k.kh_method >= 0 && k.kh_method <= 7) {
    // The code is an index into the table, so the range test must come first. Code 7 gives option
    // 23; a code of 8 clears the group and is kept by the store unless a method is chosen.
    const int option = kKhOptions[k.kh_method];
    select_member(f, "opt_gm21", option);
    opt_gm21_Click(form, option);
  } else {
    clear_members(f, "opt_gm21", {7, 8, 9, 10, 11, 12, 19, 23});
  }

  // 10 .. 14.
  write(f, 3, k.kh_direct, "#####0.0");
  write(f, 4, k.n_yokoyama, "###0.0");
  write(f, 5, k.n_1500n, "###0.0");
  write(f, 6, k.n_road_bridge, "###0.0");
  write(f, 7, k.cohesion_for_kh, "###0.000");
  write(f, 8, k.e0_for_kh, "###0.0");
  // Boxes 13 and 14 belong to kh methods 6 and 7 and lie apart from 3 to 8, because 9 to 12 hold
  // the divisor, the protrusion lengths and the second alpha.
  write(f, 13, k.n_fukuoka_uto, "###0.0");
  write(f, 14, k.n_correlation, "###0.0");
  write_check(f, "chk_gm21", 0, 0);  // what the store keeps, whatever the project held
  write(f, 2, k.kh_alpha[0], "#0");
  write(f, 12, k.kh_alpha[1], "#0");
  // Both springs are written before the combo rule runs at the end, since that rule works from the
  // entry shown.
  write_spring(f, 0, k.head_spring_push);
  write_spring(f, 1, k.head_spring_pull);
  write(f, 9, k.qu_divisor, "###0.0");
  write(f, 10, k.virtual_protrusion[0], "###0.000");
  write(f, 11, k.virtual_protrusion[1], "###0.000");

  // 15: both grids, whichever kind is shown.
  if (QvxFlg* grid = pipe_grid(form)) set_kumikui_grd(*grid, k);
  if (QvxFlg* grid = h_grid(form)) set_hkumikui_grd(*grid, k);

  // 16 .. 20: the installation method before the tip method, so that the tip
  // method's rule opens its rows.
  show_unoffered_method(f, k.install_method);
  // Codes 2 to 4 select the option one lower. Code 1 and anything unknown show driven piles, and
  // are stored as 1.
  switch (k.install_method) {
    case 2: select_member(f, "opt_gm22", 1); break;
    case 3: select_member(f, "opt_gm22", 2); break;
    case 4: select_member(f, "opt_gm22", 3); break;
    default: select_member(f, "opt_gm22", 0); break;
  }
  // The first index is the input row and the second the pile, 0 for push-in and 1 for pull-out.
  // Rows 0 and 1 belong to driven piles, 2 to 4 to inner-excavated piles and 5 to embedded piles.
  const auto& bv = k.bearing_values;
  write_bearing(f, 0, bv[0][0], "0.0");
  write_bearing(f, 1, bv[1][0], "0.0");
  write_bearing(f, 19, k.closure_ratio[0], "0.00");
  write_bearing(f, 10, bv[0][1], "0.0");
  write_bearing(f, 11, bv[1][1], "0.0");
  write_bearing(f, 2, k.closure_effect[0], "0.00");
  write_bearing(f, 3, bv[5][0], "0.0");
  write_bearing(f, 12, k.closure_effect[1], "0.00");
  write_bearing(f, 13, bv[5][1], "0.0");
  const int tip_options[6] = {4, 5, 6, 7, 8, 11};
  // Tip methods 2 to 6 look up their option, so 6 gives entry 5, option 11. Method 1 and any code
  // out of range give option 4.
  select_member(f, "opt_gm22", k.tip_method >= 2 && k.tip_method <= 6 ? tip_options[k.tip_method - 1] : 4);
  // Pile 1 adds 10 to each box number, so its tip ratio goes to box 14, the hidden partner of box
  // 4.
  for (int pile = 0; pile < 2; ++pile) {
    write_bearing(f, 4 + 10 * pile, k.tip_n[pile], "0.00");
    write_bearing(f, 5 + 10 * pile, bv[2][pile], "0.0");
    write_bearing(f, 6 + 10 * pile, bv[3][pile], "0.0");
    write_bearing(f, 7 + 10 * pile, bv[4][pile], "0.0");
    write_bearing(f, 8 + 10 * pile, k.bearing_values_b[0][pile], "0.0");
  }
  // Code 0 is option 14 and code 1 is option 15; with any other code neither is selected, and the
  // store then leaves the code alone.
  if (k.skin_friction_rule == 0 || k.skin_friction_rule == 1)
    select_member(f, "opt_gm22", 14 + k.skin_friction_rule);
  else
    clear_members(f, "opt_gm22", {14, 15});

  // The pull-out spring follows the push-in entry just filled.
  cbo_gm21_Click(form, 0);
}

// Stores the page, hidden controls included. Groups differ in how they treat a missing selection:
// the two-way options fall to code 1, while the kh, tip and skin-friction codes keep their stored
// value.
void put_hikaekumi_jk(QWidget& form) {
  DesignData& d = design_data();
  HikaekumiJkRecord& k = d.HikaekumiJk;
  const QWidget* f = &form;

  k.pile_kind = selected_option(f, "opt_gm21", {16}) == 16 ? 0 : 1;
  k.calc_method = selected_option(f, "opt_gm21", {0}) == 0 ? 0 : 1;
  // Option 22 is not in the list asked for, so it arrives at the default and becomes code 2.
  switch (selected_option(f, "opt_gm21", {20, 21})) {
    case 20: k.moment_method = 0; break;
    case 21: k.moment_method = 1; break;
    default: k.moment_method = 2; break;
  }
  k.surcharge_flag = selected_option(f, "opt_gm21", {24}) == 24 ? 0 : 1;
  // Option 18 is left out of the list and handled by the default as start 2 with the deflection
  // flag set. Starts 0 and 1 leave the flag as it was.
  switch (selected_option(f, "opt_gm21", {2, 3, 4})) {
    case 2: k.active_plane_start = 0; break;
    case 3: k.active_plane_start = 1; break;
    case 4: k.active_plane_start = 2; k.deflection_flag = 0; break;
    default: k.active_plane_start = 2; k.deflection_flag = 1; break;
  }
  // The embedment method may have changed on page 0 since this page was filled.
  k.active_plane_start = fitted_active_plane_start(k.active_plane_start, d.SekkeiJk.embedment_method);
  k.concrete_unit_weight = read_box(f, kBox, 0);
  k.young_modulus = read_box(f, kBox, 1);
  // Kept in a variable because it also decides the protrusion lengths below.
  const bool ground_surface = selected_option(f, "opt_gm21", {5}) != 5;
  k.plane_intersection = ground_surface ? 1 : 0;

  const int kh = selected_option(f, "opt_gm21", {7, 8, 9, 10, 11, 12, 19, 23});
  // Turns the option back into its position in the table: option 19 is found at 6. If no entry
  // matches, the code is not touched.
  for (int m = 0; m < 8; ++m)
    if (kKhOptions[m] == kh) k.kh_method = static_cast<std::int16_t>(m);
  k.kh_direct = read_box(f, kBox, 3);
  k.n_yokoyama = read_box(f, kBox, 4);
  k.n_1500n = read_box(f, kBox, 5);
  k.n_road_bridge = read_box(f, kBox, 6);
  k.cohesion_for_kh = read_box(f, kBox, 7);
  k.e0_for_kh = read_box(f, kBox, 8);
  k.n_fukuoka_uto = read_box(f, kBox, 13);
  k.n_correlation = read_box(f, kBox, 14);
  // The check box is not read; the flag is stored as 0 whatever the project held.
  k.k_reduction = 0;
  k.kh_alpha[0] = read_box(f, kBox, 2);
  k.kh_alpha[1] = read_box(f, kBox, 12);
  // The records are passed by reference, so a combo without an entry leaves them unchanged.
  store_spring(f, 0, k.head_spring_push);
  store_spring(f, 1, k.head_spring_pull);
  k.qu_divisor = read_box(f, kBox, 9);
  // Planes meeting at the ground surface have no protrusion; the boxes keep the
  // lengths for a return to the tie position.
  k.virtual_protrusion[0] = ground_surface ? 0 : read_box(f, kBox, 10);
  k.virtual_protrusion[1] = ground_surface ? 0 : read_box(f, kBox, 11);

  // Both grids are stored regardless of the pile kind, so switching the kind does not lose the
  // other pile's dimensions.
  if (QvxFlg* grid = pipe_grid(form)) put_kumikui_grd(*grid, k);
  if (QvxFlg* grid = h_grid(form)) put_hkumikui_grd(*grid, k);

  // The code is the option plus 1. Cast-in-place, option 3, is not asked for and comes out of the
  // default as 4.
  switch (selected_option(f, "opt_gm22", {0, 1, 2})) {
    case 0: k.install_method = 1; break;
    case 1: k.install_method = 2; break;
    case 2: k.install_method = 3; break;
    default: k.install_method = 4; break;
  }
  auto& bv = k.bearing_values;
  // The box numbers repeat those of set_hikaekumi_jk: row 0 is in boxes 0 and 10, row 5 in 3 and
  // 13. A change to one list must be made in the other.
  bv[0][0] = bearing(f, 0);
  bv[1][0] = bearing(f, 1);
  k.closure_ratio[0] = bearing(f, 19);
  bv[0][1] = bearing(f, 10);
  bv[1][1] = bearing(f, 11);
  k.closure_effect[0] = bearing(f, 2);
  bv[5][0] = bearing(f, 3);
  k.closure_effect[1] = bearing(f, 12);
  bv[5][1] = bearing(f, 13);
  const int tip_options[6] = {4, 5, 6, 7, 8, 11};
  const int tip = selected_option(f, "opt_gm22", {4, 5, 6, 7, 8, 11});
  // The reverse of the lookup in the fill: option 11 is found at m = 5 and stored as 6.
  for (int m = 0; m < 6; ++m)
    if (tip_options[m] == tip) k.tip_method = static_cast<std::int16_t>(m + 1);
  // Reads boxes 4 to 8 for the push-in pile and 14 to 18 for the pull-out pile.
  for (int pile = 0; pile < 2; ++pile) {
    k.tip_n[pile] = bearing(f, 4 + 10 * pile);
    bv[2][pile] = bearing(f, 5 + 10 * pile);
    bv[3][pile] = bearing(f, 6 + 10 * pile);
    bv[4][pile] = bearing(f, 7 + 10 * pile);
    k.bearing_values_b[0][pile] = bearing(f, 8 + 10 * pile);
  }
  // With neither option selected the default stores nothing, so a code the page cannot show is
  // preserved.
  switch (selected_option(f, "opt_gm22", {14, 15})) {
    case 14: k.skin_friction_rule = 0; break;
    case 15: k.skin_friction_rule = 1; break;
    default: break;
  }
}

}  // namespace kpz
