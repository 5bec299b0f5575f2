// Page 2, "前面矢板": the front sheet pile (YaitaJk) on four sub-tabs: the wall
// itself, the steel sections the calculation may choose from, the steel pipe
// sheet piles and the PC sections to choose from.
#include <cmath>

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
#include "main/model/helpers.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/front_sheet_pile.h"
#include "main/pages_general/general_pages.h"
#include "main/pages_general/section_picks.h"
#include "main/pages_rules/front_sheet_pile_rules.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

// Builds the controls, fills them from the YaitaJk record of design_data() and stores them back,
// keeping no values here between calls. The three routines meet only in control names and indexes,
// so an index changed in one must be changed in the others. The fill selects the wall kind and
// applies the kind and method rules before it writes the numbers, grids and lists. The store reads
// the same controls, but folds Young's modulus and may override the end of the moment range. The
// section lists work through pointers into the record itself, bundled by the two helpers here.
SectionPicks steel_picks(YaitaJkRecord& y) {
  return {&y.steel_pick_count, &y.steel_picks, &y.steel_user_pick_count, &y.steel_user_picks};
}
// The pointers refer to the caller's record, so the result must not outlive it.
SectionPicks pc_picks(YaitaJkRecord& y) {
  return {&y.pc_pick_count, &y.pc_picks, &y.pc_user_pick_count, &y.pc_user_picks};
}

// Option indexes of opt_gm4 in the order of the captions in the builder. Indexes 7 and 8 belong to
// the U-shaped pile types, so the last kind has index 21, which stands for section_mode 9; for the
// others index and mode are equal.
constexpr int kKindOptions[] = {0, 1, 2, 3, 4, 5, 6, 21};

// E = A × 10^B as typed. The condition file and the project file carry the factor
// alone (exponent 0), so a nonzero exponent is folded into the factor, to the
// box's one decimal, as the conversion of older projects folds it.
void store_young_modulus(const QWidget* f, YaitaJkRecord& y) {
  // A factor of 2.0 with exponent 2 is stored as 200.0 with digits 0. With exponent 0 the factor
  // is stored as read, without rounding.
  const double factor = read_box(f, "txt_gm4", 2);
  const std::int16_t exponent = read_box_int16(f, "txt_gm4", 3);
  const double folded = factor * std::pow(10.0, exponent);
  // A large exponent such as 400 makes the power infinite; the typed factor and exponent are then
  // stored unchanged instead of an infinite or undefined modulus.
  if (exponent != 0 && std::isfinite(folded)) {
    y.young_modulus = marume(folded, 1);
    y.digits = 0;
  } else {
    y.young_modulus = factor;
    y.digits = exponent;
  }
}

}  // namespace

// build_holding_pages must have run first: the retired inputs go on the first sheet of tab 13,
// which that routine adds, and without it widget(0) would be null.
void build_front_sheet_pile_page(const PageHost& host) {
  QWidget& form = *host.window;
  QTabWidget* page = tab_gm(form, 2);
  QWidget* f = add_sub_tab(page, "前面矢板", "fra_sgm2_0");

  // Three columns of frames, 206, 214 and 230 pixels wide: the longest option of each fits.
  QGroupBox* kind = frame_at(f, "fra_gm4", 0, "矢板形式", px(8, 8, 206, 232));
  const char* kinds[] = {"Ｕ形矢板",         "Z形矢板",       "矢板任意指定",     "鋼管矢板指定",
                         "ＰＣ矢板(JIS準拠品)［塩対］", "ＰＣ矢板(JIS)", "ＰＣ矢板任意指定", "ハット形矢板"};
  // The loop pairs caption k with option index kKindOptions[k]. The last, k = 7, gets index 21 at
  // height 20 + 20 * 7 = 160 and ends at 180, just above the note at 182.
  for (int k = 0; k < 8; ++k) option_at(kind, "opt_gm4", kKindOptions[k], kinds[k], px(12, 20 + 20 * k, 190, 20));
  QLabel* pc_note =
      caption_at(kind, "※ 港湾用PC矢板を用いる場合は、PC矢板データの追加を行ってください。", px(12, 182, 190, 44));
  pc_note->setWordWrap(true);

  QGroupBox* u = frame_at(f, "fra_gm4", 1, "Ｕ形矢板 ", px(222, 8, 214, 84));
  // All option groups of the page share the name opt_gm4 and differ by index. Each group has its
  // own frame because Qt makes radio buttons exclusive among those with the same parent.
  option_at(u, "opt_gm4", 7, "改良型［添え字Ａ、Ｌがつく］", px(10, 18, 200, 20));
  option_at(u, "opt_gm4", 8, "一般型", px(10, 38, 200, 20));
  option_at(u, "opt_gm4", 15, "広幅型", px(10, 58, 200, 20));
  QGroupBox* grade = frame_at(f, "fra_gm4", 2, "材質", px(222, 96, 214, 84));
  option_at(grade, "opt_gm4", 9, "SYW295 , SKY400", px(10, 18, 200, 20));
  option_at(grade, "opt_gm4", 10, "SYW390 , SKY490", px(10, 38, 200, 20));
  option_at(grade, "opt_gm4", 22, "SYW430", px(10, 58, 200, 20));

  QGroupBox* rounding = frame_at(f, "fra_gm4", 10, "", px(222, 184, 214, 34));
  caption_at(rounding, "根入れ長丸め単位（m）", px(6, 8, 144, 20));
  box_at(rounding, "txt_gm4", 6, px(154, 6, 52, 22));
  QGroupBox* depth = frame_at(f, "fra_gm4", 8, "", px(222, 222, 214, 34));
  check_at(depth, "chk_gm4", 0, "根入れ深度(m)", px(6, 8, 140, 20));
  box_at(depth, "txt_gm4", 5, px(148, 6, 60, 22));  // a depth of four digits and two decimals

  QGroupBox* stress = frame_at(f, "fra_gm4", 3, "", px(444, 8, 230, 56));
  label_at(stress, "lbl_gm4", 0, "矢板の降伏応力度（N/mm2）", px(8, 8, 204, 18));
  box_at(stress, "txt_gm4", 0, px(140, 28, 70, 22));
  QGroupBox* young = frame_at(f, "fra_gm4", 4, "", px(444, 68, 230, 84));
  caption_at(young, "ヤング係数（kN/mm2）", px(8, 8, 204, 18));
  caption_at(young, "Ａ×１０＾", px(8, 32, 70, 18));
  box_at(young, "txt_gm4", 2, px(80, 30, 70, 22));
  caption_at(young, "Ｂ", px(154, 32, 20, 18));
  caption_at(young, "指数：Ｂ", px(8, 58, 70, 18));
  box_at(young, "txt_gm4", 3, px(80, 56, 70, 22));

  QGroupBox* seabed = frame_at(f, "fra_gm4", 11, "仮想海底面", px(444, 156, 230, 64));
  option_at(seabed, "opt_gm4", 18, "主働側･受働側強度のつりあい位置", px(8, 18, 218, 20));
  option_at(seabed, "opt_gm4", 19, "任意指定", px(8, 38, 218, 20));
  QGroupBox* level = frame_at(f, "fra_gm4", 12, "仮想海底面位置(m)", px(444, 224, 230, 64));
  label_at(level, "lbl_gm4", 9, "永続状態", px(12, 18, 100, 18));
  box_at(level, "txt_gm4", 7, px(140, 16, 70, 22));
  label_at(level, "lbl_gm4", 10, "変動状態", px(12, 40, 100, 18));
  box_at(level, "txt_gm4", 8, px(140, 38, 70, 22));

  QGroupBox* rowe = frame_at(f, "fra_gm4", 7, "ロウの方法", px(444, 292, 230, 112));
  label_at(rowe, "lbl_gm4", 6, "地盤反力係数(MN/m3)", px(8, 22, 132, 18));
  box_at(rowe, "txt_gm4", 4, px(146, 20, 70, 22));
  QGroupBox* section = frame_at(rowe, "fra_gm4", 9, "Mmax,ﾀｲ材取付点反力修正用断面性能", px(3, 48, 224, 58));
  option_at(section, "opt_gm4", 16, "腐食前", px(10, 26, 90, 20));
  option_at(section, "opt_gm4", 17, "腐食後", px(104, 26, 90, 20));

  QGroupBox* range = frame_at(f, "fra_gm4", 6, "モーメントを計算する範囲", px(8, 246, 428, 50));
  // The record stores the positions in these two lists, so their order matters: start 0 is the
  // crown of the superstructure and 1 the tie fitting point. The fill rewrites the end items
  // through write_range_end_items.
  combo_at(range, "cbo_gm4", 0, {"上部工天端", "タイ材取付点"}, px(10, 20, 180, 22));
  label_at(range, "lbl_gm4", 8, "～", px(198, 22, 20, 18));
  combo_at(range, "cbo_gm4", 1, {"仮想海底面", "設計海底面"}, px(222, 20, 180, 22));

  QGroupBox* levels = frame_at(f, "fra_gm4", 15, "曲げモーメント算出位置の指定(参考値)", px(8, 300, 428, 150));
  grid_at(levels, "qvxflg_optposM_0", px(8, 18, 180, 124));
  QLabel* origin =
      label_at(levels, "lbl_gm4", 15, "※ 上部工天端位置を基準とした深度で指定します。", px(196, 20, 224, 60));
  origin->setWordWrap(true);
  add_help_button(host, f, 8);

  QWidget* steel = add_sub_tab(page, "矢板任意", "fra_sgm2_1");
  // The list name and the catalogue go together: the fill and the store must use the same pair to
  // find the list and interpret its picks.
  build_section_list(steel, "lst_gm5", YaitaCatalogue);
  add_help_button(host, steel, 9);

  QWidget* pipes = add_sub_tab(page, "鋼管指定", "fra_sgm2_2");
  grid_at(pipes, "qvxflg_kokan_yaita", px(4, 8, 672, 200));
  add_help_button(host, pipes, 10);

  QWidget* pc = add_sub_tab(page, "ＰＣ矢板任意", "fra_sgm2_3");
  build_section_list(pc, "lst_gm7", PcYaitaCatalogue);
  add_help_button(host, pc, 11);

  // The retired inputs live on the sheet that is never shown.
  QWidget* sheet = tab_gm(form, 13)->widget(0);
  // Though not visible, these inputs are still filled and stored, so their values pass through the
  // page unchanged in role. Box 1 holds yield_stress[1], the seismic partner of the visible box 0.
  label_at(sheet, "lbl_gm4", 1, "前面矢板  地震時", px(430, 8, 120, 20));
  box_at(sheet, "txt_gm4", 1, px(556, 6, 70, 22));
  QGroupBox* safety = frame_at(sheet, "fra_gm4", 13, "根入れ安全率", px(430, 36, 240, 200));
  QGroupBox* fes = frame_at(safety, "fra_gm4", 16, "フリーアースサポート法", px(6, 18, 228, 100));
  option_at(fes, "opt_gm4", 11, "砂質土 Ｆ=1.5", px(8, 18, 110, 20));
  option_at(fes, "opt_gm4", 12, "粘性土 Ｆ=1.2", px(118, 18, 106, 20));
  caption_at(fes, "常時", px(8, 44, 60, 18));
  // Boxes 9 and 10 are elements 0 and 1 of fes_safety_factor, permanent case first; boxes 11 and
  // 12 do the same for deflection_safety_factor.
  box_at(fes, "txt_gm4", 9, px(70, 42, 60, 22));
  caption_at(fes, "地震時", px(8, 70, 60, 18));
  box_at(fes, "txt_gm4", 10, px(70, 68, 60, 22));
  QGroupBox* deflection = frame_at(safety, "fra_gm4", 14, "たわみ曲線法", px(6, 122, 228, 72));
  label_at(deflection, "lbl_gm4", 13, "常時", px(8, 20, 60, 18));
  box_at(deflection, "txt_gm4", 11, px(70, 18, 60, 22));
  label_at(deflection, "lbl_gm4", 14, "地震時", px(8, 46, 60, 18));
  box_at(deflection, "txt_gm4", 12, px(70, 44, 60, 22));
}

void set_yaita_jk(QWidget& form) {
  DesignData& d = design_data();
  YaitaJkRecord& y = d.YaitaJk;
  const QWidget* f = &form;
  const SekkeiJkRecord& s = d.SekkeiJk;

  // 1, 2: the kind and its rules.
  const int mode = y.section_mode;
  // Modes 0 to 6 are their own option indexes and mode 9 is option 21. Any other mode selects no
  // option here, but is still passed to apply_kind_rules.
  if (mode >= 0 && mode <= 6) select_member(f, "opt_gm4", mode);
  if (mode == 9) select_member(f, "opt_gm4", 21);
  apply_kind_rules(form, mode);

  // 3: the end items by method and mode, then the method's rules.
  write_range_end_items(form);
  apply_embedment_method_rules(form);

  // 4, 5.
  if (y.u_pile_type >= 0 && y.u_pile_type <= 2) select_member(f, "opt_gm4", y.u_pile_type == 2 ? 15 : 7 + y.u_pile_type);
  // Grades 0 and 1 map to options 9 and 10, grade 2 to option 22. A grade outside this range
  // leaves the selection alone and skips the click handler.
  if (y.grade >= 0 && y.grade <= 2) {
    const int option = y.grade == 2 ? 22 : 9 + y.grade;
    select_member(f, "opt_gm4", option);
    // The handler is called directly, so its rules run even if the option was already selected. It
    // comes before the yield stress is written, so the stored stress is what the box finally
    // shows.
    opt_gm4_Click(form, option);
  }

  // 6 .. 8.
  write_box(f, "txt_gm4", 0, y.yield_stress[0], "###0.0");
  write_box(f, "txt_gm4", 1, y.yield_stress[1], "###0.0");
  write_box(f, "txt_gm4", 2, y.young_modulus, "###0.0");
  write_box(f, "txt_gm4", 3, y.digits, "###0");
  // Zero selects option 11 and any other value option 12, so a value such as 5 comes back from the
  // store as 1.
  select_member(f, "opt_gm4", y.safety_factor_switch == 0 ? 11 : 12);
  write_box(f, "txt_gm4", 9, y.fes_safety_factor[0], "###0.0");
  write_box(f, "txt_gm4", 10, y.fes_safety_factor[1], "###0.0");
  write_box(f, "txt_gm4", 11, y.deflection_safety_factor[0], "###0.0");
  write_box(f, "txt_gm4", 12, y.deflection_safety_factor[1], "###0.0");

  // 9, 10.
  write_combo(f, "cbo_gm4", 0, y.moment_range_start);
  // The end items were set earlier in this routine, because a position can only be selected once
  // its item exists.
  write_combo(f, "cbo_gm4", 1, y.moment_range_end);
  // The depths in the grid are measured from the start of the moment range, so the note must name
  // the same origin as the first combo box.
  if (auto* origin = member<QLabel>(f, "lbl_gm4", 15))
    origin->setText(y.moment_range_start != 0 ? "※ タイ材取付位置を基準とした深度で指定します。"
                                              : "※ 上部工天端位置を基準とした深度で指定します。");

  // 11 .. 15.
  if (y.virtual_seabed_method == 0) select_member(f, "opt_gm4", 18);
  // A method other than 0 or 1 selects neither option.
  if (y.virtual_seabed_method == 1) select_member(f, "opt_gm4", 19);
  write_box(f, "txt_gm4", 7, y.virtual_seabed_level[0], "###0.000");
  write_box(f, "txt_gm4", 8, y.virtual_seabed_level[1], "###0.000");
  write_box(f, "txt_gm4", 4, y.rowe_subgrade_modulus, "###0.0");
  select_member(f, "opt_gm4", y.mmax_tie_correction == 0 ? 16 : 17);
  write_rounding_unit_box(f, "txt_gm4", 6, y.embedment_rounding);

  // 16, 17: the depth box follows the check box, changed or not.
  enable_members(f, "txt_gm4", {5}, read_check(f, "chk_gm4", 0) == 1);
  write_check(f, "chk_gm4", 0, y.embedment_depth_input);
  write_box(f, "txt_gm4", 5, y.embedment_depth, "###0.00");

  // 18, 19.
  if (auto* grid = form.findChild<QvxFlg*>("qvxflg_optposM_0"))
    set_optposm_grd(*grid, y.moment_level_count, y.moment_levels);
  // A grid that is not found is skipped, here and in the store, which then leaves its part of the
  // record untouched.
  if (auto* grid = form.findChild<QvxFlg*>("qvxflg_kokan_yaita")) set_kokanyaita_grd(*grid, y.pipe_piles);

  // 20, 21.
  if (QListWidget* list = find_list(form, "lst_gm5")) select_section_picks(*list, YaitaCatalogue, steel_picks(y));
  if (QListWidget* list = find_list(form, "lst_gm7")) select_section_picks(*list, PcYaitaCatalogue, pc_picks(y));
  (void)s;
}

// For option groups tested with >= 0, a negative result keeps the recorded value, so a group with
// nothing selected does not overwrite it. Number boxes are stored whatever the wall kind.
void put_yaita_jk(QWidget& form) {
  DesignData& d = design_data();
  YaitaJkRecord& y = d.YaitaJk;
  const QWidget* f = &form;

  // This list must hold the same indexes as kKindOptions. Option 21 is turned back into mode 9,
  // the reverse of the fill.
  const int kind = selected_option(f, "opt_gm4", {0, 1, 2, 3, 4, 5, 6, 21});
  if (kind >= 0) y.section_mode = static_cast<std::int16_t>(kind == 21 ? 9 : kind);
  // Options 7, 8 and 15 become types 0, 1 and 2: 8 - 7 = 1, while 15 is out of sequence and needs
  // its own case.
  const int u = selected_option(f, "opt_gm4", {7, 8, 15});
  if (u >= 0) y.u_pile_type = static_cast<std::int16_t>(u == 15 ? 2 : u - 7);
  const int grade = selected_option(f, "opt_gm4", {9, 10, 22});
  if (grade >= 0) y.grade = static_cast<std::int16_t>(grade == 22 ? 2 : grade - 9);

  y.yield_stress[0] = read_box(f, "txt_gm4", 0);
  y.yield_stress[1] = read_box(f, "txt_gm4", 1);
  store_young_modulus(f, y);

  // Only option 11 gives 0; with neither option selected the switch becomes 1, unlike the groups
  // above that keep their value.
  y.safety_factor_switch = selected_option(f, "opt_gm4", {11}) == 11 ? 0 : 1;
  y.fes_safety_factor[0] = read_box(f, "txt_gm4", 9);
  y.fes_safety_factor[1] = read_box(f, "txt_gm4", 10);
  y.deflection_safety_factor[0] = read_box(f, "txt_gm4", 11);
  y.deflection_safety_factor[1] = read_box(f, "txt_gm4", 12);

  y.moment_range_start = static_cast<std::int16_t>(read_combo(f, "cbo_gm4", 0));
  y.moment_range_end = static_cast<std::int16_t>(read_combo(f, "cbo_gm4", 1));
  // With any embedment method but 0, the end is stored as 1, the design seabed in the list as
  // built, whatever position the combo box gives. The method is read from the record, not from its
  // control, so put_sekkei_jk has to store a changed method first.
  if (d.SekkeiJk.embedment_method != 0) y.moment_range_end = 1;

  // Options 18 and 19 become methods 0 and 1 by subtracting 18.
  const int seabed = selected_option(f, "opt_gm4", {18, 19});
  if (seabed >= 0) y.virtual_seabed_method = static_cast<std::int16_t>(seabed - 18);
  y.virtual_seabed_level[0] = read_box(f, "txt_gm4", 7);
  y.virtual_seabed_level[1] = read_box(f, "txt_gm4", 8);

  y.rowe_subgrade_modulus = read_box(f, "txt_gm4", 4);
  y.mmax_tie_correction = selected_option(f, "opt_gm4", {16}) == 16 ? 0 : 1;
  y.embedment_rounding = read_box(f, "txt_gm4", 6);

  // The depth is stored even when the check box is clear, so a typed value is still there when the
  // box is ticked again.
  y.embedment_depth_input = static_cast<std::int16_t>(read_check(f, "chk_gm4", 0));
  y.embedment_depth = read_box(f, "txt_gm4", 5);

  if (auto* grid = form.findChild<QvxFlg*>("qvxflg_optposM_0"))
    put_optposm_grd(*grid, y.moment_level_count, y.moment_levels);
  // The picks and their counts go straight into the record through the pointers from steel_picks.
  if (const QListWidget* list = find_list(form, "lst_gm5")) store_section_picks(*list, YaitaCatalogue, steel_picks(y));
  if (auto* grid = form.findChild<QvxFlg*>("qvxflg_kokan_yaita")) put_kokanyaita_grd(*grid, y.pipe_piles);
  if (const QListWidget* list = find_list(form, "lst_gm7")) store_section_picks(*list, PcYaitaCatalogue, pc_picks(y));
}

}  // namespace kpz
