// Page 9, "控え工" when the anchorage is an anchor slab: sub-tab "条件" (safety
// factors, start of the active failure plane, surcharge flags, section method,
// slab, reinforcement and concrete) and sub-tab "安全係数" (Young's moduli and the
// partial factors of the limit-state check, crack-check edition).
#include "main/pages_general/anchor_slab_page.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/anchorage.h"
#include "main/pages_rules/anchor_slab_rules.h"

namespace kpz {
namespace {

// Boxes and labels are numbered separately: label 41 belongs to box 36, for instance. A box number
// is used in three places, the tab builder, set_hikaeban_jk and put_hikaeban_jk, and has to change
// in all of them together.
constexpr std::string_view kBox = "txt_gm20";
constexpr std::string_view kLabel = "lbl_gm20";

// The position in the list is the code stored in the project (SR235 is 0, SD345 is 4). Reordering
// or inserting items would change the meaning of saved projects; a new grade can only go at the
// end.
const QStringList kRebarGrades{"SR235", "SR295", "SD295A", "SD295B", "SD345", "SD390"};
// Stored by position as well: 0 is the minimum-reinforcement entry, D13 is 3 and D51 is 13.
const QStringList kBarDiameters{"最小鉄筋", "D6",  "D10", "D13", "D16", "D19", "D22",
                                "D25",      "D29", "D32", "D35", "D38", "D41", "D51"};

// A label with its box on one line.
void labelled_box(QWidget* parent, int label, const QString& caption, int box, int left, int top, int label_width,
                  int box_width = 70) {
  // The label sits 2 pixels lower than the box to line up with its text, and the box starts 4
  // pixels after the label. The slab thickness, with left 16 and label width 160, has its box at
  // 180.
  label_at(parent, kLabel, label, caption, px(left, top + 2, label_width, 20));
  box_at(parent, kBox, box, px(left + label_width + 4, top, box_width, 22));
}

// The rows of a never-shown allowable-stress frame: persistent, seismic, traction.
void stress_rows(QGroupBox* frame, const int (&labels)[3], const int (&boxes)[3]) {
  const char* const rows[3] = {"常時", "地震時", "けん引時"};
  // The rows start at 20, 46 and 72; the last box ends at 94, inside the 100 pixels of the frames
  // that use this.
  for (int row = 0; row < 3; ++row) labelled_box(frame, labels[row], rows[row], boxes[row], 10, 20 + 26 * row, 70);
}

// A frame of partial factors by limit state: column headings, then one row of
// boxes per caption. Column 1 (variable state) has its own heading label.
struct FactorTable {
  // headings and the second index of boxes run over the columns; rows, row_labels and the first
  // index of boxes run over the rows. A null caption means a row without a label, and its
  // row_labels entry is then not used.
  int headings[3];
  const char* rows[2];
  int row_labels[2];
  int boxes[2][3];
};

// rows says how many of the two possible rows are built; the entries of a row beyond it are not
// read.
void factor_table(QGroupBox* frame, const FactorTable& t, int rows) {
  const char* const columns[3] = {"終局限界\n永続状態", "終局限界\n変動状態", "使用限界"};
  // The columns are 78 pixels apart: a 70 pixel box and a gap of 8.
  const int lefts[3] = {172, 250, 328};
  for (int c = 0; c < 3; ++c)
    label_at(frame, kLabel, t.headings[c], columns[c], px(lefts[c], 16, 70, 32))->setAlignment(Qt::AlignCenter);
  for (int r = 0; r < rows; ++r) {
    // The rows start at 52 and 80, so two rows end at 102 in a frame 112 high and a single row
    // ends at 74 in one 84 high.
    const int top = 52 + 28 * r;
    if (t.rows[r]) label_at(frame, kLabel, t.row_labels[r], t.rows[r], px(10, top + 2, 158, 20));
    for (int c = 0; c < 3; ++c) box_at(frame, kBox, t.boxes[r][c], px(lefts[c], top, 70, 22));
  }
}

// All options of the page share the array opt_gm20, but radio buttons exclude each other only
// within one parent. The group boxes therefore form the choices: 0, 1, 2 and 5 for the start of
// the failure plane, 3 and 4 for the section method.
void build_conditions_tab(const PageHost& host, QWidget* f) {
  QGroupBox* start = frame_at(f, "fra_gm20", 1, "主働崩壊面の立ち上げ位置", px(8, 8, 354, 116));
  option_at(start, "opt_gm20", 0, "設計海底面", px(8, 20, 342, 20));
  option_at(start, "opt_gm20", 1, "仮想海底面", px(8, 44, 342, 20));
  option_at(start, "opt_gm20", 2, "曲げﾓｰﾒﾝﾄ第一０点", px(8, 68, 342, 20));
  // Shares the stored start 2 with option 2; deflection_flag tells the two apart.
  option_at(start, "opt_gm20", 5, "曲げﾓｰﾒﾝﾄ第一０点もしくは、設計海底面のうち深いほう", px(8, 92, 342, 20));

  QGroupBox* surcharge = frame_at(f, "fra_gm20", 18, "上載荷重の考慮（考慮するものにチェック）", px(8, 130, 354, 72));
  check_at(surcharge, "chk_gm20", 0, "主働土圧", px(12, 20, 150, 20));
  check_at(surcharge, "chk_gm20", 1, "受働土圧", px(180, 20, 150, 20));
  // Always considered: the store keeps 1, so the box offers no choice.
  check_at(surcharge, "chk_gm20", 2, "主働崩壊角", px(12, 44, 150, 20))->setEnabled(false);
  check_at(surcharge, "chk_gm20", 3, "受働崩壊角", px(180, 44, 150, 20));

  QGroupBox* method = frame_at(f, "fra_gm20", 2, "断面の検討方法", px(8, 208, 354, 50));
  // Shown so that a stored 0 is seen and kept, but never offered.
  option_at(method, "opt_gm20", 3, "許容応力度法", px(12, 22, 150, 20))->setEnabled(false);
  option_at(method, "opt_gm20", 4, "限界状態設計法", px(180, 22, 160, 20));

  labelled_box(f, 2, "控え版の厚さ(m)", 2, 16, 270, 160);

  // Never shown: the safety factors are kept as the project holds them.
  QGroupBox* safety = frame_at(f, "fra_gm20", 0, "控え版安全率", px(8, 304, 354, 52));
  labelled_box(safety, 0, "常時", 0, 10, 20, 40);
  labelled_box(safety, 1, "地震時", 1, 124, 20, 40);
  labelled_box(safety, 41, "けん引時", 36, 238, 20, 40);
  // Hidden controls are still found by name, so the fill and the store carry their values through.
  // Were these boxes left out, read_box would give 0 and the next store would overwrite the
  // project's factors with it.
  safety->hide();

  QGroupBox* rebar = frame_at(f, "fra_gm20", 3, "鉄筋", px(370, 8, 302, 248));
  QGroupBox* cover = frame_at(rebar, "fra_gm20", 4, "かぶり(cm)", px(8, 18, 138, 74));
  labelled_box(cover, 3, "水平筋", 3, 10, 20, 50);
  labelled_box(cover, 4, "鉛直筋", 4, 10, 46, 50);
  QGroupBox* pitch = frame_at(rebar, "fra_gm20", 5, "ピッチ(mm)", px(154, 18, 138, 74));
  labelled_box(pitch, 5, "水平筋", 5, 10, 20, 50);
  labelled_box(pitch, 6, "鉛直筋", 6, 10, 46, 50);
  label_at(rebar, kLabel, 10, "鉄筋の種類", px(12, 102, 140, 20));
  combo_at(rebar, "cbo_gm20", 2, kRebarGrades, px(156, 100, 100, 22));
  labelled_box(rebar, 9, "引張降伏強度(N/mm2)", 9, 12, 128, 140);
  QGroupBox* bars = frame_at(rebar, "fra_gm20", 7, "使用鉄筋径", px(8, 158, 284, 80));
  label_at(bars, kLabel, 11, "水平筋", px(10, 22, 60, 20));
  combo_at(bars, "cbo_gm20", 0, kBarDiameters, px(80, 20, 110, 22));
  label_at(bars, kLabel, 12, "鉛直筋", px(10, 50, 60, 20));
  combo_at(bars, "cbo_gm20", 1, kBarDiameters, px(80, 48, 110, 22));

  // The allowable stresses of the allowable-stress method: never shown, kept
  // below the visible area of their frames.
  QGroupBox* tension = frame_at(rebar, "fra_gm20", 6, "許容引張応力度(N/mm2)", px(8, 250, 284, 100));
  // Labels and boxes are listed in the row order of stress_rows; boxes 7, 8 and 37 match elements
  // 0, 1 and 2 of rebar_allowable_tension.
  stress_rows(tension, {7, 8, 42}, {7, 8, 37});
  tension->hide();

  QGroupBox* concrete = frame_at(f, "fra_gm20", 8, "鉄筋コンクリート", px(370, 262, 302, 54));
  labelled_box(concrete, 13, "設計基準強度(N/mm2)", 10, 12, 22, 140);
  const char* const stresses[3] = {"許容圧縮応力度(N/mm2)", "許容せん断応力度(N/mm2)", "許容付着応力度(N/mm2)"};
  const int frames[3] = {14, 15, 16};
  const int labels[3][3] = {{34, 35, 43}, {37, 36, 44}, {38, 39, 45}};
  const int boxes[3][3] = {{30, 31, 38}, {32, 33, 39}, {34, 35, 40}};
  for (int k = 0; k < 3; ++k) {
    // Row k of the tables above supplies frame k: compression, shear, bond. The tops 60, 164 and
    // 268 all lie beyond the 54 pixel height of the parent frame.
    QGroupBox* stress = frame_at(concrete, "fra_gm20", frames[k], stresses[k], px(8, 60 + 104 * k, 284, 100));
    stress_rows(stress, labels[k], boxes[k]);
    stress->hide();
  }

  add_help_button(host, f, 20);
}

void build_factors_tab(const PageHost& host, QWidget* f) {
  QGroupBox* load = frame_at(f, "fra_gm20", 11, "荷重係数(γf)", px(8, 8, 404, 112));
  // The second row, for the traction force, uses boxes 41 to 43 and label 47, out of sequence with
  // the first row's 17 to 19. Both rows are read back into load_factor[row][column].
  factor_table(load, {{20, 22, 21}, {"けん引力以外の荷重", "けん引力"}, {24, 47}, {{17, 18, 19}, {41, 42, 43}}}, 2);
  QGroupBox* member = frame_at(f, "fra_gm20", 12, "部材係数(γb)", px(8, 126, 404, 112));
  factor_table(member, {{25, 23, 26}, {"曲げ・軸方向耐力", "せん断耐力"}, {27, 28}, {{20, 21, 22}, {23, 24, 25}}}, 2);
  QGroupBox* structure = frame_at(f, "fra_gm20", 13, "構造物係数(γi)", px(8, 244, 404, 84));
  // The row count must stay 1. The empty second row of boxes is filled with zeros, so a count of 2
  // would build three more boxes under number 0, the name already held by the first safety factor.
  factor_table(structure, {{30, 29, 31}, {nullptr, nullptr}, {-1, -1}, {{26, 27, 28}, {}}}, 1);

  QGroupBox* young = frame_at(f, "fra_gm20", 9, "ヤング係数(kN/mm2)", px(420, 8, 252, 76));
  labelled_box(young, 14, "コンクリート", 11, 12, 20, 100);
  labelled_box(young, 15, "鉄筋", 12, 12, 46, 100);

  QGroupBox* material = frame_at(f, "fra_gm20", 10, "材料係数(γm)", px(420, 90, 252, 98));
  label_at(material, kLabel, 18, "終局限界", px(96, 18, 70, 18))->setAlignment(Qt::AlignCenter);
  label_at(material, kLabel, 19, "使用限界", px(170, 18, 70, 18))->setAlignment(Qt::AlignCenter);
  label_at(material, kLabel, 16, "コンクリート", px(10, 42, 84, 20));
  box_at(material, kBox, 13, px(96, 40, 70, 22));
  box_at(material, kBox, 14, px(170, 40, 70, 22));
  label_at(material, kLabel, 17, "鉄筋", px(10, 70, 84, 20));
  box_at(material, kBox, 15, px(96, 68, 70, 22));
  box_at(material, kBox, 16, px(170, 68, 70, 22));

  labelled_box(f, 33, "許容ひび割れ幅係数", 29, 428, 200, 150, 76);  // "###0.0000": nine characters

  QGroupBox* crack = frame_at(f, "fra_gm20", 17, "曲げひび割れの検討方法", px(420, 232, 252, 72));
  // Options 6 and 7 stand for the crack_check_code values 0 and 1.
  option_at(crack, "opt_gm20", 6, "平成8年制定示方書", px(12, 20, 230, 20));
  option_at(crack, "opt_gm20", 7, "2002年定示方書", px(12, 44, 230, 20));

  add_help_button(host, f, 21);
}

// A stored index outside the items shows none; the store then keeps the index.
void show_item(const QWidget* f, int index, int item) {
  if (auto* combo = member<QComboBox>(f, "cbo_gm20", index))
    combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : -1);
}

// With six grades, a stored code of 9 shows as an empty combo; read_combo then gives -1 and the
// code remains 9 until the user picks an item.
void store_item(const QWidget* f, int index, std::int16_t& code) {
  if (const int item = read_combo(f, "cbo_gm20", index); item >= 0) code = static_cast<std::int16_t>(item);
}

void write(const QWidget* f, int box, double value, const char* pattern) { write_box(f, kBox, box, value, pattern); }

}  // namespace

// Needs the page container tab_gm_9 to exist already, since the sub-tabs are added to it directly.
// The option rule is wired only after both tabs are built, because the opt_gm20 options are spread
// over the two. Its handler refers to the window itself, not to the short-lived host.
void build_anchor_slab_page(const PageHost& host) {
  QWidget& form = *host.window;
  QTabWidget* page = tab_gm(form, 9);
  QWidget* conditions = add_sub_tab(page, "条件", "fra_sgm9_0");
  QWidget* factors = add_sub_tab(page, "安全係数", "fra_sgm9_1");
  build_conditions_tab(host, conditions);
  build_factors_tab(host, factors);
  wire_option_rule(&form, "opt_gm20", [&form](int index) { opt_gm20_Click(form, index); });
  order_tabs_top_down(conditions);
  order_tabs_top_down(factors);
}

// Copies the anchor slab record into the controls and sets which of them can be edited. The review
// flags and the embedment method come from SekkeiJk, so after a change there this has to run again
// for the page to match. It is not a pure display step: it also writes the fitted start of the
// failure plane back to the record.
void set_hikaeban_jk(QWidget& form) {
  DesignData& d = design_data();
  HikaebanJkRecord& b = d.HikaebanJk;
  const SekkeiJkRecord& s = d.SekkeiJk;
  const QWidget* f = &form;

  write(f, 0, b.safety_factor[0], "###0.0");
  write(f, 1, b.safety_factor[1], "###0.0");
  write(f, 36, b.safety_factor[2], "###0.0");
  // Label and box of a safety factor are switched together, each pair by the review case it
  // belongs to.
  enable_members(f, kLabel, {0}, s.review_persistent == 1);
  enable_members(f, kBox, {0}, s.review_persistent == 1);
  enable_members(f, kLabel, {1}, s.review_seismic == 1);
  enable_members(f, kBox, {1}, s.review_seismic == 1);
  enable_members(f, kLabel, {41}, s.review_traction == 1);
  enable_members(f, kBox, {36}, s.review_traction == 1);

  // Option 0 is open under either method; option 1 needs embedment method 0, options 2 and 5 need
  // method 1.
  enable_members(f, "opt_gm20", {1}, s.embedment_method == 0);
  enable_members(f, "opt_gm20", {2, 5}, s.embedment_method == 1);
  // Fitted before an option is chosen, so that the selection below follows the present embedment
  // method rather than the one in force when the value was stored.
  b.active_plane_start = fitted_active_plane_start(b.active_plane_start, s.embedment_method);
  switch (b.active_plane_start) {
    case 0:
      select_member(f, "opt_gm20", 0);
      break;
    case 1:
      select_member(f, "opt_gm20", 1);
      break;
    case 2:
      // Any flag other than 0 shows as option 5; the store writes it back as 1.
      select_member(f, "opt_gm20", b.deflection_flag != 0 ? 5 : 2);
      break;
    default:
      clear_members(f, "opt_gm20", {0, 1, 2, 5});
      break;
  }

  write_check(f, "chk_gm20", 0, b.surcharge_in_pressure[0]);
  write_check(f, "chk_gm20", 1, b.surcharge_in_pressure[1]);
  write_check(f, "chk_gm20", 2, 1);  // what the store keeps, whatever the project held
  // Check boxes 2 and 3 belong to elements 0 and 1 of surcharge_in_angle, just as 0 and 1 belong
  // to those of surcharge_in_pressure.
  write_check(f, "chk_gm20", 3, b.surcharge_in_angle[1]);

  // Any stored method other than 0 shows as option 4, the limit-state method, and is stored again
  // as 1.
  const int method = b.section_method == 0 ? 3 : 4;
  select_member(f, "opt_gm20", method);
  // Runs the option's rule directly, so that the controls depending on the method match the loaded
  // project without a click by the user.
  opt_gm20_Click(form, method);

  // The pattern also limits what survives a store, because put_hikaeban_jk reads the text of the
  // box: a thickness of 0.347 shows as 0.35 and is stored as 0.35. A pattern with fewer decimals
  // would lose digits of the project without any input.
  write(f, 2, b.thickness, "###0.00");
  write(f, 3, b.cover[0], "###0.0");
  write(f, 4, b.cover[1], "###0.0");
  write(f, 5, b.pitch[0], "###0.0");
  write(f, 6, b.pitch[1], "###0.0");
  // show_item and not write_combo, which would leave the previous project's item on screen for a
  // code outside the list.
  show_item(f, 2, b.rebar_grade);
  write(f, 9, b.rebar_yield, "###0.0");
  write(f, 7, b.rebar_allowable_tension[0], "###0.00");
  write(f, 8, b.rebar_allowable_tension[1], "###0.00");
  write(f, 37, b.rebar_allowable_tension[2], "###0.00");
  show_item(f, 0, b.bar_diameter[0]);
  show_item(f, 1, b.bar_diameter[1]);
  write(f, 10, b.concrete_strength, "###0.0");
  write(f, 30, b.concrete_allowable_compression[0], "###0.00");
  write(f, 31, b.concrete_allowable_compression[1], "###0.00");
  write(f, 38, b.concrete_allowable_compression[2], "###0.00");
  write(f, 32, b.concrete_allowable_shear[0], "###0.00");
  write(f, 33, b.concrete_allowable_shear[1], "###0.00");
  write(f, 39, b.concrete_allowable_shear[2], "###0.00");
  write(f, 34, b.concrete_allowable_bond[0], "###0.00");
  write(f, 35, b.concrete_allowable_bond[1], "###0.00");
  write(f, 40, b.concrete_allowable_bond[2], "###0.00");
  write(f, 11, b.concrete_young, "###0.0");
  write(f, 12, b.rebar_young, "###0.0");
  write(f, 13, b.material_factor_concrete[0], "###0.00");
  write(f, 14, b.material_factor_concrete[1], "###0.00");
  write(f, 15, b.material_factor_rebar[0], "###0.00");
  write(f, 16, b.material_factor_rebar[1], "###0.00");
  // The second index follows the columns of the tab: 0 for the ultimate state under permanent
  // load, 1 for the ultimate state under variable load, 2 for serviceability. The first index is 1
  // for the traction force and 0 for other loads.
  write(f, 17, b.load_factor[0][0], "###0.00");
  write(f, 18, b.load_factor[0][1], "###0.00");
  write(f, 19, b.load_factor[0][2], "###0.00");
  write(f, 41, b.load_factor[1][0], "###0.00");
  write(f, 42, b.load_factor[1][1], "###0.00");
  write(f, 43, b.load_factor[1][2], "###0.00");
  write(f, 20, b.member_factor_bending[0], "###0.00");
  write(f, 21, b.member_factor_bending[1], "###0.00");
  write(f, 22, b.member_factor_bending[2], "###0.00");
  write(f, 23, b.member_factor_shear[0], "###0.00");
  write(f, 24, b.member_factor_shear[1], "###0.00");
  write(f, 25, b.member_factor_shear[2], "###0.00");
  write(f, 26, b.structure_factor[0], "###0.00");
  write(f, 27, b.structure_factor[1], "###0.00");
  write(f, 28, b.structure_factor[2], "###0.00");
  // Needs its four decimals: 0.0035 under "###0.00" would show as 0.00 and be stored as 0.
  write(f, 29, b.crack_width_factor, "###0.0000");

  if (b.crack_check_code == 0)
    select_member(f, "opt_gm20", 6);
  else if (b.crack_check_code == 1)
    select_member(f, "opt_gm20", 7);
  else
    clear_members(f, "opt_gm20", {6, 7});

  const bool seismic = s.review_seismic == 1;
  const bool traction = s.review_traction == 1;
  // Labels 22, 23 and 29 head the variable-state column of the three factor tables, and boxes 18,
  // 21, 24 and 27 are that column's boxes, so the column opens only with the seismic review.
  enable_members(f, kLabel, {22, 23, 29}, seismic);
  enable_members(f, kBox, {18, 21, 24, 27}, seismic);
  enable_members(f, kLabel, {47}, traction);
  enable_members(f, kBox, {41, 43}, traction);
  // Box 42 is where the traction row meets the variable-state column, so it needs both reviews.
  // That is why it is missing from the two lists above.
  enable_members(f, kBox, {42}, seismic && traction);
}

// The counterpart of set_hikaeban_jk: each value is read from the box number that routine wrote.
// Disabled and hidden boxes are read as well, which keeps the factors of a review that is switched
// off. A box that does not exist would store 0.
void put_hikaeban_jk(QWidget& form) {
  DesignData& d = design_data();
  HikaebanJkRecord& b = d.HikaebanJk;
  const QWidget* f = &form;

  b.safety_factor[0] = read_box(f, kBox, 0);
  b.safety_factor[1] = read_box(f, kBox, 1);
  b.safety_factor[2] = read_box(f, kBox, 36);

  // Option 5 is not in the list searched and arrives at default, which stores the start 2 with the
  // flag 1. Options 0 and 1 leave deflection_flag untouched, so the earlier choice between 2 and 5
  // is remembered.
  switch (selected_option(f, "opt_gm20", {0, 1, 2})) {
    case 0:
      b.active_plane_start = 0;
      break;
    case 1:
      b.active_plane_start = 1;
      break;
    case 2:
      b.active_plane_start = 2;
      b.deflection_flag = 0;
      break;
    default:
      b.active_plane_start = 2;
      b.deflection_flag = 1;
      break;
  }
  // The embedment method may have changed on page 0 since this page was filled.
  b.active_plane_start = fitted_active_plane_start(b.active_plane_start, d.SekkeiJk.embedment_method);

  b.surcharge_in_pressure[0] = static_cast<std::int16_t>(read_check(f, "chk_gm20", 0));
  b.surcharge_in_pressure[1] = static_cast<std::int16_t>(read_check(f, "chk_gm20", 1));
  b.surcharge_in_angle[1] = static_cast<std::int16_t>(read_check(f, "chk_gm20", 3));
  // Fixed at 1 without reading check box 2, which is disabled and shown checked by the fill.
  b.surcharge_in_angle[0] = 1;

  // Only option 3 gives 0; the search for that single option is enough, as everything else counts
  // as the limit-state method.
  b.section_method = selected_option(f, "opt_gm20", {3}) == 3 ? 0 : 1;

  b.thickness = read_box(f, kBox, 2);
  b.cover[0] = read_box(f, kBox, 3);
  b.cover[1] = read_box(f, kBox, 4);
  b.pitch[0] = read_box(f, kBox, 5);
  b.pitch[1] = read_box(f, kBox, 6);
  // Combos go through store_item so that an empty selection does not overwrite the stored code
  // with -1.
  store_item(f, 2, b.rebar_grade);
  b.rebar_yield = read_box(f, kBox, 9);
  b.rebar_allowable_tension[0] = read_box(f, kBox, 7);
  b.rebar_allowable_tension[1] = read_box(f, kBox, 8);
  b.rebar_allowable_tension[2] = read_box(f, kBox, 37);
  store_item(f, 0, b.bar_diameter[0]);
  store_item(f, 1, b.bar_diameter[1]);
  b.concrete_strength = read_box(f, kBox, 10);
  b.concrete_allowable_compression[0] = read_box(f, kBox, 30);
  b.concrete_allowable_compression[1] = read_box(f, kBox, 31);
  b.concrete_allowable_compression[2] = read_box(f, kBox, 38);
  b.concrete_allowable_shear[0] = read_box(f, kBox, 32);
  b.concrete_allowable_shear[1] = read_box(f, kBox, 33);
  b.concrete_allowable_shear[2] = read_box(f, kBox, 39);
  b.concrete_allowable_bond[0] = read_box(f, kBox, 34);
  b.concrete_allowable_bond[1] = read_box(f, kBox, 35);
  b.concrete_allowable_bond[2] = read_box(f, kBox, 40);
  b.concrete_young = read_box(f, kBox, 11);
  b.rebar_young = read_box(f, kBox, 12);
  b.material_factor_concrete[0] = read_box(f, kBox, 13);
  b.material_factor_concrete[1] = read_box(f, kBox, 14);
  b.material_factor_rebar[0] = read_box(f, kBox, 15);
  b.material_factor_rebar[1] = read_box(f, kBox, 16);
  b.load_factor[0][0] = read_box(f, kBox, 17);
  b.load_factor[0][1] = read_box(f, kBox, 18);
  b.load_factor[0][2] = read_box(f, kBox, 19);
  // Boxes 41 to 43 again, the traction row of the load factors; numbering on from 19 would hit the
  // member factors in box 20.
  b.load_factor[1][0] = read_box(f, kBox, 41);
  b.load_factor[1][1] = read_box(f, kBox, 42);
  b.load_factor[1][2] = read_box(f, kBox, 43);
  b.member_factor_bending[0] = read_box(f, kBox, 20);
  b.member_factor_bending[1] = read_box(f, kBox, 21);
  b.member_factor_bending[2] = read_box(f, kBox, 22);
  b.member_factor_shear[0] = read_box(f, kBox, 23);
  b.member_factor_shear[1] = read_box(f, kBox, 24);
  b.member_factor_shear[2] = read_box(f, kBox, 25);
  b.structure_factor[0] = read_box(f, kBox, 26);
  b.structure_factor[1] = read_box(f, kBox, 27);
  b.structure_factor[2] = read_box(f, kBox, 28);
  b.crack_width_factor = read_box(f, kBox, 29);

  switch (selected_option(f, "opt_gm20", {6, 7})) {
    case 6:
      b.crack_check_code = 0;
      break;
    case 7:
      b.crack_check_code = 1;
      break;
    // With neither edition selected the stored code is kept, which preserves a code that the fill
    // could not show.
    default:
      break;
  }
}

}  // namespace kpz
