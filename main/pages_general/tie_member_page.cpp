// Page 3, "ﾀｲ・腹材": the tie member (kind, material, burden width, plan angle,
// distance to the anchorage, rod yield stresses, allowable tensile load) and the
// wales (where fitted, moment divisor, yield stresses), with the catalogue
// lists whose selected rows the calculation may choose from.
#include <cmath>
#include <cstdint>
#include <limits>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include "main/catalogues/catalogues.h"
#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/general_pages.h"
#include "main/pages_rules/tie_member_rules.h"
#include "main/widgets/number_fields.h"

namespace kpz {
namespace {

// The catalogue rows are columns of blanks and digits: a fixed-pitch font keeps them under their headings.
QFont list_font() {
  // The families are tried in the order listed. The style hint and the fixed-pitch request steer
  // the font matching when none of them is installed.
  QFont font;
  font.setFamilies({"ＭＳ ゴシック", "MS Gothic", "Noto Sans Mono CJK JP", "monospace"});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

QListWidget* list_at(QWidget* parent, int index, const Twips& at) {
  auto* list = new QListWidget(parent);
  list->setObjectName(member_name("lst_gm8", index));
  // In this mode a click toggles one row and leaves the others alone, which suits the one flag per
  // row that restore_selection and store_selection exchange with the lists.
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  list->setFont(list_font());
  place(list, at);
  return list;
}

// The order is part of the stored data. Items 0 to 5 are the grades of tie_type 0, and items 6 to
// 8 are tie_type 1 to 3, converted by adding or taking off 5. Inserting or moving an item changes
// the meaning of saved records unless set_tai_jk and put_tai_jk change with it.
const QStringList kKinds{"タイロッド（SS４００）",
                         "タイロッド（SS４９０）",
                         "タイロッド（高張力鋼４９０）",
                         "タイロッド（高張力鋼５９０）",
                         "タイロッド（高張力鋼６９０）",
                         "タイロッド（高張力鋼７４０）",
                         "タイブル",
                         "タイケーブル",
                         "タイロープ"};
// The item index itself is stored in tensile_load_handling, so these two must keep their order.
const QStringList kTreatments{"永続状態扱い", "変動状態扱い"};

void build_tie_tab(const PageHost& host, QWidget* f) {
  QGroupBox* kind = frame_at(f, "fra_gm8", 0, "タイ材の種類", px(8, 8, 364, 54));
  combo_at(kind, "cbo_gm8", 0, kKinds, px(10, 22, 344, 22));

  QGroupBox* burden = frame_at(f, "fra_gm8", 7, "タイ材の負担幅", px(8, 66, 364, 78));
  option_at(burden, "opt_gm8", 0, "負担幅を指定", px(10, 20, 170, 20));
  box_at(burden, "txt_gm8", 0, px(218, 18, 70, 22));
  label_at(burden, "lbl_gm8", 0, "m", px(292, 20, 40, 20));
  option_at(burden, "opt_gm8", 1, "前面矢板の幅から計算", px(10, 48, 170, 20));
  box_at(burden, "txt_gm8", 11, px(218, 46, 70, 22));
  label_at(burden, "lbl_gm8", 16, "枚分", px(292, 48, 40, 20));

  QLabel* plan = caption_at(f, "タイ材の傾斜角度（度）     ［平面で見た角度］", px(8, 156, 284, 20));
  plan->setWordWrap(true);
  box_at(f, "txt_gm8", 12, px(296, 154, 70, 22));
  caption_at(f, "前面矢板-控え工間距離丸め単位(ｍ)", px(8, 192, 284, 20));
  box_at(f, "txt_gm8", 2, px(296, 190, 70, 22));
  check_at(f, "chk_gm8", 0, "前面矢板-控え工間距離(ｍ)", px(8, 220, 284, 20));
  box_at(f, "txt_gm8", 3, px(296, 218, 70, 22));
  QLabel* note = label_at(f, "lbl_gm8", 26, "※控え組杭の場合、計算値よりも短く設定しても計算内容に変更はありません。",
                          px(8, 246, 364, 34));
  note->setWordWrap(true);

  // Rows in twips: the kind's rule moves the first-value boxes and headings
  // between the two-row and the one-row layout.
  QGroupBox* rods = frame_at(f, "fra_gm8", 1, "タイロッド降伏応力度(N/mm2)", px(8, 284, 364, 156));
  const int tops[3] = {270, 900, 1530};
  const char* const rows[3] = {"常時", "地震時", "けん引時"};
  const int headings[3] = {10, 11, 18};
  // Each pair is a label index and a box index. The box numbers do not run in row order: 4, 5, 13
  // are the small diameters and 8, 9, 14 the large ones, matching rod_yield_stress[state][0] and
  // [state][1] in the set and put functions.
  const int small[3][2] = {{9, 4}, {13, 5}, {19, 13}};
  const int large[3][2] = {{12, 8}, {14, 9}, {20, 14}};
  for (int row = 0; row < 3; ++row) {
    label_at(rods, "lbl_gm8", headings[row], rows[row], {180, tops[row] + 45, 1200, 285});
    label_at(rods, "lbl_gm8", small[row][0], "φ≦40mm", {1050, tops[row] + 45, 960, 285});
    box_at(rods, "txt_gm8", small[row][1], {2025, tops[row], 1050, 300});
    label_at(rods, "lbl_gm8", large[row][0], "φ＞40mm", {1050, tops[row] + 345, 960, 285});
    box_at(rods, "txt_gm8", large[row][1], {2025, tops[row] + 300, 1050, 300});
  }

  QGroupBox* ties = frame_at(f, "fra_gm8", 2, "タイロッド", px(380, 8, 292, 280));
  label_at(ties, "lbl_gm8", 4, "選択", {450, 330, 600, 285});
  label_at(ties, "lbl_gm8", 5, " 径 ", {1200, 330, 1500, 285});
  // The four lists lie on the same rectangle, so one covers the others when several are shown.
  // List n belongs to TieCatalogue.lists[n].
  for (int list = 0; list < 4; ++list) list_at(ties, list, {450, 660, 3870, 3450});

  QGroupBox* tensile = frame_at(f, "fra_gm8", 4, "許容引張り荷重の取り扱い", px(380, 292, 292, 100));
  const char* const situations[3] = {"永続状態", "変動状態(L1地震動)", "変動状態(けん引力)"};
  for (int row = 0; row < 3; ++row) {
    label_at(tensile, "lbl_gm8", 21 + row, situations[row], px(10, 22 + 26 * row, 130, 20));
    // Combos 1 to 3 correspond to tensile_load_handling[0] to [2]; combo 0 is the kind of tie.
    combo_at(tensile, "cbo_gm8", 1 + row, kTreatments, px(144, 20 + 26 * row, 136, 22));
  }
  // Bound by nothing: an input that changes nothing would mislead, so it stays hidden.
  check_at(tensile, "chk_gm8", 1, "常時でも異常時扱いとする", px(10, 100, 250, 20))->hide();
  // This box has the same rectangle as the plan angle box 12, so showing it would cover that
  // input. Neither set_tai_jk nor put_tai_jk uses it.
  box_at(f, "txt_gm8", 1, px(296, 154, 70, 22))->hide();

  add_help_button(host, f, 12);
}

void build_wale_tab(const PageHost& host, QWidget* f) {
  QGroupBox* present = frame_at(f, "fra_gm8", 8, "腹起しの有無", px(8, 8, 330, 72));
  check_at(present, "chk_gm8", 2, "前面矢板側に腹起しを取付ける", px(10, 20, 300, 20));
  check_at(present, "chk_gm8", 3, "控え工側に腹起しを取付ける", px(10, 44, 300, 20));

  QGroupBox* divisor = frame_at(f, "fra_gm8", 6, "Mmax算出式【M=TL/X】 分母の値(X)", px(346, 8, 326, 72));
  label_at(divisor, "lbl_gm8", 15, "前面矢板側", px(10, 20, 150, 20));
  box_at(divisor, "txt_gm8", 10, px(164, 18, 70, 22));
  label_at(divisor, "lbl_gm8", 25, "控え工側", px(10, 44, 150, 20));
  box_at(divisor, "txt_gm8", 16, px(164, 42, 70, 22));

  QGroupBox* yield = frame_at(f, "fra_gm8", 5, "腹起し材降伏応力度(N/mm2)", px(8, 86, 330, 100));
  // The numbers are not in row order: the boxes 7, 6 and 15 hold wale_yield_stress[0], [1] and
  // [2]. The labels 8, 3 and 24 are enabled together with them in set_tai_jk.
  const int labels[3] = {8, 3, 24};
  const int boxes[3] = {7, 6, 15};
  const char* const rows[3] = {"常時", "地震時", "けん引時"};
  for (int row = 0; row < 3; ++row) {
    label_at(yield, "lbl_gm8", labels[row], rows[row], px(10, 22 + 26 * row, 150, 20));
    box_at(yield, "txt_gm8", boxes[row], px(164, 20 + 26 * row, 70, 22));
  }

  QGroupBox* wales = frame_at(f, "fra_gm8", 3, "腹起し材", px(8, 192, 664, 226));
  label_at(wales, "lbl_gm8", 6, "選択", px(10, 20, 40, 18));
  QLabel* columns =
      label_at(wales, "lbl_gm8", 7, "H             B             t1             t2             I              Z",
               px(66, 20, 584, 18));
  // The caption's blanks are narrow in the window font: so its headings stand over the list's columns.
  columns->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // List 4 shows the wales. Unlike lists 0 to 3, its flags are kept in the TaiJk record and not in
  // the catalogue.
  list_at(wales, 4, px(10, 40, 644, 178));

  add_help_button(host, f, 13);
}

// A stored code without an item shows no item; the store then keeps the code.
void show_item(const QWidget* f, int index, int item) {
  // An index of -1 clears the combo. With the nine kinds, item 9 fails the test against count()
  // and clears it, as a negative item does.
  if (auto* combo = member<QComboBox>(f, "cbo_gm8", index))
    combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : -1);
}

// The argument rows is the last row index visited and not a number of rows: with rows = 3, rows 0
// to 3 are restored, provided the list has that many. The flags array must therefore reach index
// rows as far as the list does.
void restore_selection(QListWidget* list, int rows, const std::int16_t* flags) {
  if (!list) return;
  for (int row = 0; row <= rows && row < list->count(); ++row) {
    // The row is cleared first because the function may run again on a list that still shows an
    // earlier record; a flag other than 1 then leaves it unselected.
    list->item(row)->setSelected(false);
    if (flags[row] == 1) list->item(row)->setSelected(true);
  }
}

// Writing stops at the shorter of the list and the flag array. Flags beyond the last list row keep
// their old values, and a missing list leaves them all unchanged.
void store_selection(const QListWidget* list, std::int16_t* flags, int capacity) {
  if (!list) return;
  for (int row = 0; row < list->count() && row < capacity; ++row) flags[row] = list->item(row)->isSelected() ? 1 : 0;
}

}  // namespace

// Builds both sub-tabs under tab 3. Controls of both share the gm8 names, so an index has to be
// unique across the two sub-tabs and not just within one.
void build_tie_member_page(const PageHost& host) {
  QTabWidget* page = tab_gm(*host.window, 3);
  build_tie_tab(host, add_sub_tab(page, "タイ材", "fra_sgm8_0"));
  build_wale_tab(host, add_sub_tab(page, "腹起し材", "fra_sgm8_1"));
}

void set_tai_jk(QWidget& form) {
  const DesignData& d = design_data();
  const TaiJkRecord& t = d.TaiJk;
  const QWidget* f = &form;

  // Type 0 shows its grade as the item, and types 1 to 3 become items 6 to 8; type 2, for example,
  // shows item 7. Another type clears the combo, and put_tai_jk then keeps the stored code.
  show_item(f, 0, t.tie_type == 0 ? t.tie_grade : t.tie_type >= 1 && t.tie_type <= 3 ? t.tie_type + 5 : -1);
  // The rule for the kind runs once the combo shows it and before the boxes are filled, as it
  // rearranges the yield stress boxes.
  cbo_gm8_Click(form, 0);
  write_box(f, "txt_gm8", 4, t.rod_yield_stress[0][0], "###0.0");
  write_box(f, "txt_gm8", 8, t.rod_yield_stress[0][1], "###0.0");
  write_box(f, "txt_gm8", 5, t.rod_yield_stress[1][0], "###0.0");
  write_box(f, "txt_gm8", 9, t.rod_yield_stress[1][1], "###0.0");
  write_box(f, "txt_gm8", 13, t.rod_yield_stress[2][0], "###0.0");
  write_box(f, "txt_gm8", 14, t.rod_yield_stress[2][1], "###0.0");
  for (int state = 0; state < 3; ++state) show_item(f, 1 + state, t.tensile_load_handling[state]);
  write_box(f, "txt_gm8", 7, t.wale_yield_stress[0], "###0.0");
  write_box(f, "txt_gm8", 6, t.wale_yield_stress[1], "###0.0");
  write_box(f, "txt_gm8", 15, t.wale_yield_stress[2], "###0.0");

  // A mode other than 0 or 1 passes -1, which matches neither option.
  select_member(f, "opt_gm8", t.burden_width_mode == 0 ? 0 : t.burden_width_mode == 1 ? 1 : -1);
  write_box(f, "txt_gm8", 0, t.burden_width, "###0.000");
  // The count is a whole number, so it goes in as an integer text without the decimal format used
  // for the other boxes.
  if (auto* box = member<QLineEdit>(f, "txt_gm8", 11)) fill_number_box(box, QString::number(t.burden_pile_count));
  write_box(f, "txt_gm8", 12, t.tie_angle_plan, "###0.000");
  write_rounding_unit_box(f, "txt_gm8", 2, t.distance_rounding);

  enable_members(f, "txt_gm8", {3}, read_check(f, "chk_gm8", 0) == 1);
  write_check(f, "chk_gm8", 0, t.distance_input);
  write_box(f, "txt_gm8", 3, t.distance, "###0.00");

  write_check(f, "chk_gm8", 2, t.wale_present[0]);
  write_check(f, "chk_gm8", 3, t.wale_present[1]);
  // The checks are read back from the form after being written. With at least one wale fitted,
  // each yield stress label and its box follow the review switch of their design state; with none
  // fitted, this block leaves their enabled state alone.
  if (read_check(f, "chk_gm8", 2) == 1 || read_check(f, "chk_gm8", 3) == 1) {
    const SekkeiJkRecord& s = d.SekkeiJk;
    enable_members(f, "lbl_gm8", {8}, s.review_persistent != 0);
    enable_members(f, "txt_gm8", {7}, s.review_persistent != 0);
    enable_members(f, "lbl_gm8", {3}, s.review_seismic != 0);
    enable_members(f, "txt_gm8", {6}, s.review_seismic != 0);
    enable_members(f, "lbl_gm8", {24}, s.review_traction != 0);
    enable_members(f, "txt_gm8", {15}, s.review_traction != 0);
  }

  // The selected tie rows live in the catalogue lists themselves, so they are shared by whatever
  // uses TieCatalogue and are not part of the TaiJk record.
  for (int kind = 0; kind < 4; ++kind) {
    const TieList& list = TieCatalogue.lists[kind];
    restore_selection(member<QListWidget>(f, "lst_gm8", kind), list.count, list.selected.data());
  }
  if (auto* wales = member<QListWidget>(f, "lst_gm8", 4)) {
    const int rows = HroksCatalogue.count;
    restore_selection(wales, rows, t.wale_selected.data());
    // Row 0 stays selected only if all flags from 0 to rows are 1. With flags 1, 1, 0, 1 it is
    // cleared although its own flag is 1. The step has to follow restore_selection, which would
    // otherwise select the row again. The bound kWaleFlagSize keeps the scan inside the flag
    // array.
    bool every = true;
    for (int row = 0; row <= rows && row < kWaleFlagSize; ++row) every = every && t.wale_selected[row] == 1;
    if (!every && wales->count() > 0) wales->item(0)->setSelected(false);
  }

  write_box(f, "txt_gm8", 10, t.wale_moment_divisor[0], "###0.00");
  write_box(f, "txt_gm8", 16, t.wale_moment_divisor[1], "###0.00");
}

// Mirror of set_tai_jk. Where a combo has no item selected the old code stays in the record, so a
// code the form cannot show is not lost by opening and storing the page.
void put_tai_jk(QWidget& form) {
  TaiJkRecord& t = design_data().TaiJk;
  const QWidget* f = &form;

  const int kind = read_combo(f, "cbo_gm8", 0);
  // Item 7 gives tie_type 2, the inverse of the + 5 in set_tai_jk. The grade is left alone for
  // these kinds, so the last rod grade remains in the record. A negative index changes neither
  // field.
  if (kind >= 6 && kind <= 8) {
    t.tie_type = static_cast<std::int16_t>(kind - 5);
  } else if (kind >= 0) {
    t.tie_type = 0;
    t.tie_grade = static_cast<std::int16_t>(kind);
  }
  t.rod_yield_stress[0][0] = read_box(f, "txt_gm8", 4);
  t.rod_yield_stress[0][1] = read_box(f, "txt_gm8", 8);
  t.rod_yield_stress[1][0] = read_box(f, "txt_gm8", 5);
  t.rod_yield_stress[1][1] = read_box(f, "txt_gm8", 9);
  t.rod_yield_stress[2][0] = read_box(f, "txt_gm8", 13);
  t.rod_yield_stress[2][1] = read_box(f, "txt_gm8", 14);
  for (int state = 0; state < 3; ++state)
    if (const int item = read_combo(f, "cbo_gm8", 1 + state); item >= 0)
      t.tensile_load_handling[state] = static_cast<std::int16_t>(item);
  t.wale_yield_stress[0] = read_box(f, "txt_gm8", 7);
  t.wale_yield_stress[1] = read_box(f, "txt_gm8", 6);
  t.wale_yield_stress[2] = read_box(f, "txt_gm8", 15);
  // Only option 0 is asked for; if it is not the selected one, mode 1 is stored.
  t.burden_width_mode = selected_option(f, "opt_gm8", {0}) == 0 ? 0 : 1;
  t.burden_width = read_box(f, "txt_gm8", 0);
  // Halves go to the even neighbour; a count beyond 16 bits is held at the bound.
  const double piles = std::nearbyint(read_box(f, "txt_gm8", 11));
  // The bounds are held as doubles so that the comparison happens before the narrowing: converting
  // a double outside the 16-bit range to an integer is undefined in C++.
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  // The NaN test must come first, since both comparisons are false for NaN and it would reach the
  // cast. Under default rounding 2.5 becomes 2 and 3.5 becomes 4, while 40000 is held at 32767.
  t.burden_pile_count = static_cast<std::int16_t>(std::isnan(piles) ? 0
                                                  : piles < kLow    ? kLow
                                                  : piles > kHigh   ? kHigh
                                                                    : piles);
  t.tie_angle_plan = read_box(f, "txt_gm8", 12);
  t.distance_rounding = read_box(f, "txt_gm8", 2);
  t.distance_input = static_cast<std::int16_t>(read_check(f, "chk_gm8", 0));
  t.distance = read_box(f, "txt_gm8", 3);
  // The tie selections go straight into the global catalogue lists, each limited to kListArraySize
  // flags.
  for (int kind_list = 0; kind_list < 4; ++kind_list)
    store_selection(member<QListWidget>(f, "lst_gm8", kind_list), TieCatalogue.lists[kind_list].selected.data(),
                    kListArraySize);
  t.wale_present[0] = static_cast<std::int16_t>(read_check(f, "chk_gm8", 2));
  t.wale_present[1] = static_cast<std::int16_t>(read_check(f, "chk_gm8", 3));
  // Row 0 is stored like the other rows, as it stands in the list. If set_tai_jk cleared it
  // because some row was unselected, its flag is now written as 0.
  store_selection(member<QListWidget>(f, "lst_gm8", 4), t.wale_selected.data(), kWaleFlagSize);
  t.wale_moment_divisor[0] = read_box(f, "txt_gm8", 10);
  t.wale_moment_divisor[1] = read_box(f, "txt_gm8", 16);
}

}  // namespace kpz
