// Page 4, "控え工": the anchor sheet pile or vertical pile (HikaeJk). Two sub-tabs
// of conditions (member form, material, widths, displacement, embedment, kh and
// kc/ks), then the sections the calculation may choose from and the piles the
// user gives, each sub-tab open with its member form only.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include "main/catalogues/catalogues.h"
#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/anchorage.h"
#include "main/pages_general/front_sheet_pile.h"
#include "main/pages_general/section_picks.h"
#include "main/pages_rules/anchorage_rules.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

// Retired inputs the fill and store still carry: created hidden and disabled.
template <class T>
T* retired(T* control) {
  // An explicit hide() survives the parent being shown later, so the control stays out of sight
  // when its sub-tab opens. The pointer is handed back so that the call can wrap the creation of
  // the control.
  control->hide();
  control->setEnabled(false);
  return control;
}

// The result holds pointers into the record, not copies: the list store writes counts and picks
// straight into h through it, so h must outlive it.
SectionPicks steel_picks(HikaeJkRecord& h) {
  return {&h.steel_pick_count, &h.steel_picks, &h.steel_user_pick_count, &h.steel_user_picks};
}
SectionPicks pc_picks(HikaeJkRecord& h) {
  return {&h.pc_pick_count, &h.pc_picks, &h.pc_user_pick_count, &h.pc_user_picks};
}

// Member-form options by code (code 3 has none; the steel pipe pile is code 8).
int form_option_of(int code) {
  // Most codes equal their option number. The exceptions are 8, which takes the option number 3
  // left free by the missing code 3, and 9, which takes 36 because 8 and 9 are already U-type
  // options. Other codes give -1, a number no option here has. put_hikae_jk does the reverse
  // mapping and must change together with this one.
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
      return code;
    case 8:
      return 3;
    case 9:
      return 36;
    default:
      return -1;
  }
}
// Indexed by kh_method, in the same order as kKhMethodCaptions and the kh_boxes of the builder:
// method 3 is option 24 with box 23. The fill looks the option up by method, and the store
// searches the array for the option.
constexpr int kKhOptions[8] = {14, 15, 16, 24, 25, 26, 31, 35};

// Three rows, one per design situation: a label and a box each.
void situation_rows(QGroupBox* frame, const int (&labels)[3], const int (&boxes)[3], int label_width, int top) {
  const char* rows[3] = {"永続状態", "変動状態(L1地震動)", "変動状態(けん引力)"};
  // Each box starts 4 pixels after its label ends. With a label width of 130 the box covers 144 to
  // 214, inside the 224-pixel frame.
  for (int r = 0; r < 3; ++r) {
    label_at(frame, "lbl_gm9", labels[r], rows[r], px(10, top + 24 * r + 2, label_width, 18));
    box_at(frame, "txt_gm9", boxes[r], px(14 + label_width, top + 24 * r, 70, 22));
  }
}

void build_first_conditions(const PageHost& host, QWidget* f) {
  // Three columns: the member and how it is checked; the section's material and
  // widths; the protrusion and the reference depths. They are 198, 224 and 242
  // pixels wide, so that the longest option or caption of each shows whole.
  QGroupBox* form = frame_at(f, "fra_gm9", 0, "控え工形式", px(6, 8, 198, 252));
  // Option numbers run through all frames of both condition sub-tabs, and the fill, the store and
  // the click handler use them as the only key. A new option needs a number that no other frame
  // uses, which is why the ninth form is 36 and not 8.
  const int options[9] = {0, 1, 2, 3, 4, 5, 6, 7, 36};
  const char* captions[9] = {
      "Ｕ形矢板",      "Z形矢板",          "矢板任意指定", "鋼管杭指定",  "ＰＣ矢板(JIS準拠品)［塩対］",
      "ＰＣ矢板(JIS)", "ＰＣ矢板任意指定", "Ｈ形鋼杭指定", "ハット形矢板"};
  for (int k = 0; k < 9; ++k) option_at(form, "opt_gm9", options[k], captions[k], px(6, 20 + 20 * k, 190, 20));
  QLabel* pc_note = label_at(form, "lbl_gm9", 28, "※ 港湾用PC矢板を用いる場合は、PC矢板データの追加を行ってください。",
                             px(10, 202, 182, 46));
  pc_note->setWordWrap(true);

  QGroupBox* method = frame_at(f, "fra_gm9", 14, "根入れ部の計算方法", px(6, 264, 198, 82));
  option_at(method, "opt_gm9", 27, "Ｃ型地盤", px(8, 18, 180, 20));
  option_at(method, "opt_gm9", 28, "Ｓ型地盤", px(8, 38, 180, 20));
  option_at(method, "opt_gm9", 29, "ﾁｬﾝの方式", px(8, 58, 180, 20));

  QGroupBox* decision = frame_at(f, "fra_gm9", 15, "断面の決定方法", px(6, 350, 198, 70));
  check_at(decision, "chk_gm9", 2, "変位量", px(8, 20, 180, 20));
  QLabel* note =
      label_at(decision, "lbl_gm9", 18, "※ 降伏応力度については無条件にチェック     します.", px(10, 40, 180, 28));
  // The blank run only pushed the end onto its own line: drawn collapsed, wrapped by width.
  note->setTextFormat(Qt::RichText);
  note->setWordWrap(true);

  QGroupBox* u = frame_at(f, "fra_gm9", 1, "Ｕ形矢板 ", px(208, 8, 224, 80));
  option_at(u, "opt_gm9", 8, "改良型［添え字Ａ、Ｌがつく］", px(6, 18, 212, 20));
  option_at(u, "opt_gm9", 9, "一般型", px(6, 37, 212, 20));
  option_at(u, "opt_gm9", 23, "広幅型", px(6, 56, 212, 20));
  QGroupBox* grade = frame_at(f, "fra_gm9", 2, "材質", px(208, 92, 224, 80));
  option_at(grade, "opt_gm9", 10, "SYW295 , SKK400 , SHK400(M)", px(4, 18, 218, 20));
  option_at(grade, "opt_gm9", 11, "SYW390 , SKK490 , SHK490M", px(4, 37, 218, 20));
  option_at(grade, "opt_gm9", 37, "SYW430", px(4, 56, 218, 20));

  QGroupBox* stress = frame_at(f, "fra_gm9", 3, "控え工の降伏応力度（N/mm2）", px(208, 176, 224, 48));
  // Only box 0 is meant to be seen in this 48-pixel frame. The retired boxes 1 and 26 still carry
  // yield_stress[1] and yield_stress[2] from the fill to the store, so those values pass through
  // the page unchanged.
  retired(label_at(stress, "lbl_gm9", 0, "常時", px(10, 22, 60, 18)));
  box_at(stress, "txt_gm9", 0, px(144, 18, 70, 22));
  retired(label_at(stress, "lbl_gm9", 1, "地震時", px(10, 46, 60, 18)));
  retired(box_at(stress, "txt_gm9", 1, px(144, 42, 70, 22)));
  retired(label_at(stress, "lbl_gm9", 19, "けん引時", px(10, 70, 60, 18)));
  retired(box_at(stress, "txt_gm9", 26, px(144, 66, 70, 22)));

  QGroupBox* young = frame_at(f, "fra_gm9", 4, "", px(208, 228, 224, 54));
  label_at(young, "lbl_gm9", 4, "ヤング係数（kN/mm2）", px(8, 6, 206, 18));
  box_at(young, "txt_gm9", 2, px(144, 26, 70, 22));
  retired(label_at(young, "lbl_gm9", 2, "Ａ×１０＾ ", px(8, 36, 70, 18)));
  retired(label_at(young, "lbl_gm9", 3, "Ｂ", px(200, 36, 20, 18)));
  retired(label_at(young, "lbl_gm9", 5, "指数：Ｂ", px(8, 60, 70, 18)));
  // Carries the record's digits field through the page in the same way: the fill writes it and the
  // store reads it back.
  retired(box_at(young, "txt_gm9", 3, px(144, 56, 70, 22)));

  QGroupBox* width = frame_at(f, "fra_gm9", 5, "有効幅 Ｂ（m）", px(208, 286, 224, 70));
  label_at(width, "lbl_gm9", 6, "地盤", px(12, 22, 120, 18));
  box_at(width, "txt_gm9", 4, px(144, 20, 70, 22));
  label_at(width, "lbl_gm9", 7, "控え工", px(12, 46, 120, 18));
  box_at(width, "txt_gm9", 5, px(144, 44, 70, 22));

  QGroupBox* displacement = frame_at(f, "fra_gm9", 12, "控え工の許容変位量（cm）", px(208, 360, 224, 94));
  // The numbers are listed one by one because they do not run on: rows 0, 1 and 2 are boxes 20, 21
  // and 27, which the fill and the store match to allowable_disp[0] to [2].
  situation_rows(displacement, {16, 17, 20}, {20, 21, 27}, 130, 20);

  QGroupBox* protrusion = frame_at(f, "fra_gm9", 9, "杭の仮想突出長(m)", px(436, 8, 242, 94));
  situation_rows(protrusion, {8, 10, 21}, {6, 14, 28}, 130, 20);

  QGroupBox* reference = frame_at(f, "fra_gm9", 20, "仮想突出長を考える場合のlm1/3基準位置", px(436, 106, 242, 48));
  option_at(reference, "opt_gm9", 32, "仮想地表面", px(8, 20, 100, 20));
  option_at(reference, "opt_gm9", 33, "タイ材取付位置", px(112, 20, 124, 20));

  QGroupBox* depths = frame_at(f, "fra_gm9", 17, "曲げモーメント算出位置の指定(参考値)", px(436, 158, 242, 260));
  grid_at(depths, "qvxflg_optposM_1", px(8, 20, 128, 232));
  QLabel* origin =
      label_at(depths, "lbl_gm9", 22, "※　タイ材取付位置を基準とした深度で指定します。", px(142, 22, 92, 96));
  origin->setWordWrap(true);
  origin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  add_help_button(host, f, 14);
}

void build_second_conditions(const PageHost& host, QWidget* f) {
  // The left frames 350 pixels wide, the ground's 324: their longest options and the
  // ground's boxes show whole.
  QGroupBox* joints = frame_at(f, "fra_gm9", 18, "矢板の継ぎ手効率（α）", px(6, 8, 350, 94));
  const char* joint_rows[3] = {"根入れ長計算時（ Ｉ ）", "矢板断面計算時（ I ）", "矢板断面計算時（ Z ）"};
  for (int r = 0; r < 3; ++r) {
    label_at(joints, "lbl_gm9", 25 + r, joint_rows[r], px(12, 22 + 24 * r, 180, 18));
    box_at(joints, "txt_gm9", 31 + r, px(200, 20 + 24 * r, 70, 22));
  }

  QGroupBox* start = frame_at(f, "fra_gm9", 6, "主働崩壊面の立ち上げ位置", px(6, 106, 350, 108));
  option_at(start, "opt_gm9", 12, "設計海底面", px(6, 20, 340, 20));
  option_at(start, "opt_gm9", 13, "仮想海底面", px(6, 40, 340, 20));
  option_at(start, "opt_gm9", 22, "曲げﾓｰﾒﾝﾄ第一０点", px(6, 60, 340, 20));
  // Shares the start code 2 with option 22; deflection_flag tells the two apart, 0 for option 22
  // and 1 for this one.
  option_at(start, "opt_gm9", 30, "曲げﾓｰﾒﾝﾄ第一０点もしくは、設計海底面のうち深いほう", px(6, 80, 340, 20));

  QGroupBox* crossing = frame_at(f, "fra_gm9", 16, "崩壊面の交差位置", px(6, 218, 350, 48));
  option_at(crossing, "opt_gm9", 20, "ﾀｲ材位置", px(10, 20, 120, 20));
  option_at(crossing, "opt_gm9", 21, "地表面", px(140, 20, 120, 20));

  QGroupBox* embedment = frame_at(f, "fra_gm9", 10, "根入れ長", px(6, 270, 350, 94));
  label_at(embedment, "lbl_gm9", 14, "根入れ長係数", px(12, 22, 180, 18));
  box_at(embedment, "txt_gm9", 18, px(200, 20, 70, 22));
  label_at(embedment, "lbl_gm9", 15, "根入れ長丸め単位(m)", px(12, 46, 180, 18));
  box_at(embedment, "txt_gm9", 19, px(200, 44, 70, 22));
  check_at(embedment, "chk_gm9", 0, "根入れ深度(m)", px(10, 68, 180, 20));
  box_at(embedment, "txt_gm9", 22, px(200, 68, 70, 22));

  QGroupBox* ground = frame_at(f, "fra_gm9", 13, "地盤反力係数(kh)･横抵抗定数(kc,ks)", px(356, 8, 324, 410));
  // The boxes hold a kh of six digits and a decimal ("#####0.0").
  QGroupBox* kh = frame_at(ground, "fra_gm9", 7, "地盤反力係数(kh)", px(3, 18, 318, 276));
  // Box k sits beside option k, so the order must match kKhOptions. The fill and the store name
  // these boxes by number, and moving a number here would put a value beside the wrong method.
  const int kh_boxes[8] = {7, 8, 9, 23, 24, 25, 34, 35};
  for (int k = 0; k < 8; ++k) {
    option_at(kh, "opt_gm9", kKhOptions[k], kKhMethodCaptions[k], px(3, 20 + 22 * k, 242, 20));
    box_at(kh, "txt_gm9", kh_boxes[k], px(247, 19 + 22 * k, 66, 21));
  }
  label_at(kh, "lbl_gm9", 9, "BH：矢板壁の場合の換算載荷幅(m)", px(24, 200, 220, 18));
  box_at(kh, "txt_gm9", 13, px(247, 198, 66, 21));
  QGroupBox* alpha = frame_at(kh, "fra_gm9", 19, "地盤反力係数の推定に用いる係数α", px(24, 224, 270, 46));
  label_at(alpha, "lbl_gm9", 23, "永続状態", px(10, 22, 58, 18));
  box_at(alpha, "txt_gm9", 29, px(70, 20, 56, 21));
  label_at(alpha, "lbl_gm9", 24, "変動状態", px(140, 22, 58, 18));
  box_at(alpha, "txt_gm9", 30, px(200, 20, 56, 21));

  QGroupBox* kc = frame_at(ground, "fra_gm9", 8, "横抵抗定数(kc,ks)", px(3, 298, 318, 84));
  const char* kc_captions[3] = {"直接入力(Kc:kN/m2.5,Ks:kN/m3.5)", "平均Ｎ値より計算", "Ｎ値の増加率より計算"};
  // Option 17 + k and box 10 + k both stand for kc_method k, so method 1 is option 18 with box 11.
  for (int k = 0; k < 3; ++k) {
    option_at(kc, "opt_gm9", 17 + k, kc_captions[k], px(3, 18 + 22 * k, 242, 20));
    box_at(kc, "txt_gm9", 10 + k, px(247, 16 + 22 * k, 66, 21));
  }
  check_at(ground, "chk_gm9", 1, "計算値または入力値を３／４する", px(12, 386, 290, 20));

  // The soil frame is bound to nothing and never shown.
  QGroupBox* soil = retired(frame_at(f, "fra_gm9", 11, "土質", px(8, 368, 316, 50)));
  for (int k = 0; k < 3; ++k) box_at(soil, "txt_gm9", 15 + k, px(10 + 100 * k, 20, 90, 22));
  add_help_button(host, f, 15);
}

}  // namespace

// Creates the controls of the six sub-tabs without the record's values; set_hikae_jk later finds
// them by name and number and fills them. The names of the grids and lists given here must
// therefore match those used in the fill and the store.
void build_anchorage_page(const PageHost& host) {
  QTabWidget* page = tab_gm(*host.window, 4);
  build_first_conditions(host, add_sub_tab(page, "条件１", "fra_sgm3_0"));
  build_second_conditions(host, add_sub_tab(page, "条件２", "fra_sgm3_1"));

  QWidget* steel = add_sub_tab(page, "矢板任意", "fra_sgm3_2");
  build_section_list(steel, "lst_gm10", YaitaCatalogue, "lbl_gm10");
  add_help_button(host, steel, 16);

  QWidget* pipes = add_sub_tab(page, "鋼管杭指定", "fra_sgm3_3");
  grid_at(pipes, "qvxflg_kokan_kui", px(8, 8, 343, 176));
  add_help_button(host, pipes, 17);

  QWidget* pc = add_sub_tab(page, "ＰＣ矢板任意", "fra_sgm3_4");
  build_section_list(pc, "lst_gm12", PcYaitaCatalogue, "lbl_gm12");
  add_help_button(host, pc, 18);

  QWidget* h_piles = add_sub_tab(page, "Ｈ形鋼指定", "fra_sgm3_5");
  grid_at(h_piles, "qvxflg_H_kui", px(8, 8, 463, 176));
  add_help_button(host, h_piles, 19);
}

// Start 0 is kept under every method. Otherwise the method decides alone: a stored 2 becomes 1
// under method 0, a stored 1 becomes 2 under method 1, and both become 0 under method 2. Applying
// it twice changes nothing more, so the fill and the store can both call it. It does not touch
// deflection_flag.
std::int16_t fitted_active_plane_start(std::int16_t start, std::int16_t embedment_method) {
  if (start == 0) return 0;
  switch (embedment_method) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
      return 0;
    default:
      return start;
  }
}

// Direct input (0) is kept. A stored 2 on ground type 0 becomes 1, and a stored 1 on ground type 1
// becomes 2. A second pass gives the same result, so the fill and the store agree on the method.
std::int16_t fitted_kc_method(std::int16_t kc_method, std::int16_t pile_embedment_method) {
  if (kc_method == 0) return 0;
  if (pile_embedment_method == 0) return 1;
  if (pile_embedment_method == 1) return 2;
  return kc_method;
}

// Copies the record to the controls, but is not read-only: active_plane_start and kc_method are
// fitted and written back into the record. Options are selected and their click rules run before
// the boxes of that group are written, so the stored numbers are what remains on the page.
void set_hikae_jk(QWidget& form) {
  DesignData& d = design_data();
  HikaeJkRecord& h = d.HikaeJk;
  const QWidget* f = &form;

  // 1, 2: the embedment calculation (its click switches kh against kc/ks), the displacement check.
  if (h.pile_embedment_method >= 0 && h.pile_embedment_method <= 2)
    select_member(f, "opt_gm9", 27 + h.pile_embedment_method);
  // The box gets its stored state first, as the click rule is called by hand right after and
  // should work on that state.
  write_check(f, "chk_gm9", 2, h.allowable_disp_switch);
  chk_gm9_Click(form, 2);

  // 3 .. 5: the member form and its rules; the starts the front wall's method allows.
  select_member(f, "opt_gm9", form_option_of(h.section_mode));
  apply_member_form_code_rules(form, h.section_mode);
  const int method = d.SekkeiJk.embedment_method;
  // These two lines mirror fitted_active_plane_start: method 0 leaves 13 open, method 1 leaves 22
  // and 30, and method 2 neither. Changing one side alone would let the page offer a start that
  // the store then replaces.
  enable_members(f, "opt_gm9", {13}, method == 0);
  enable_members(f, "opt_gm9", {22, 30}, method == 1);

  // 6 .. 8.
  if (h.u_pile_type >= 0 && h.u_pile_type <= 2)
    select_member(f, "opt_gm9", h.u_pile_type == 2 ? 23 : 8 + h.u_pile_type);
  // Codes 0 and 1 are options 10 and 11, but 12 already belongs to the failure plane start, so
  // code 2 is option 37. The U type above jumps to 23 for the same reason. A code out of range
  // selects nothing.
  if (h.grade >= 0 && h.grade <= 2) select_member(f, "opt_gm9", h.grade == 2 ? 37 : 10 + h.grade);
  write_box(f, "txt_gm9", 0, h.yield_stress[0], "###0.0");
  write_box(f, "txt_gm9", 1, h.yield_stress[1], "###0.0");
  write_box(f, "txt_gm9", 26, h.yield_stress[2], "###0.0");
  write_box(f, "txt_gm9", 20, h.allowable_disp[0], "###0.00");
  write_box(f, "txt_gm9", 21, h.allowable_disp[1], "###0.00");
  write_box(f, "txt_gm9", 27, h.allowable_disp[2], "###0.00");
  write_box(f, "txt_gm9", 2, h.young_modulus, "###0.0");
  write_box(f, "txt_gm9", 3, h.digits, "###0");
  write_box(f, "txt_gm9", 4, h.effective_width[0], "###0.000");
  write_box(f, "txt_gm9", 5, h.effective_width[1], "###0.000");

  // 9: the start of the active failure plane, fitted to the front wall's method.
  h.active_plane_start = fitted_active_plane_start(h.active_plane_start, d.SekkeiJk.embedment_method);
  if (h.active_plane_start == 0) select_member(f, "opt_gm9", 12);
  if (h.active_plane_start == 1) select_member(f, "opt_gm9", 13);
  // Code 2 stands for two options, and the flag picks between them. A start that was just fitted
  // from 1 to 2 is thus shown according to whatever flag the record already held.
  if (h.active_plane_start == 2) select_member(f, "opt_gm9", h.deflection_flag == 0 ? 22 : 30);

  // 10, 11: the intersection first, so that the stored protrusion lengths stay shown.
  if (h.plane_intersection == 0 || h.plane_intersection == 1) {
    const int option = 20 + h.plane_intersection;
    select_member(f, "opt_gm9", option);
    opt_gm9_Click(form, option);
  }
  write_box(f, "txt_gm9", 6, h.virtual_protrusion[0], "###0.000");
  write_box(f, "txt_gm9", 14, h.virtual_protrusion[1], "###0.000");
  write_box(f, "txt_gm9", 28, h.virtual_protrusion[2], "###0.000");

  // 12 .. 15.
  if (h.virtual_protrusion_ref == 0) select_member(f, "opt_gm9", 32);
  if (h.virtual_protrusion_ref == 1) select_member(f, "opt_gm9", 33);
  write_box(f, "txt_gm9", 18, h.embedment_factor, "###0.00");
  write_rounding_unit_box(f, "txt_gm9", 19, h.embedment_rounding);
  enable_members(f, "txt_gm9", {22}, read_check(f, "chk_gm9", 0) == 1);
  write_check(f, "chk_gm9", 0, h.embedment_depth_input);
  write_box(f, "txt_gm9", 22, h.embedment_depth, "###0.00");

  // 16, 17.
  if (QvxFlg* grid = find_grid(form, "qvxflg_optposM_1")) set_optposm_grd(*grid, h.moment_level_count, h.moment_levels);
  write_box(f, "txt_gm9", 31, h.joint_efficiency_embedment, "###0.00");
  write_box(f, "txt_gm9", 32, h.joint_efficiency_section_i, "###0.00");
  write_box(f, "txt_gm9", 33, h.joint_efficiency_section_z, "###0.00");

  // 18, 19: kh, after the embedment calculation is chosen.
  if (h.kh_method >= 0 && h.kh_method <= 7) {
    // The range check above keeps the index inside the eight entries. Method 6, for example, gives
    // option 31.
    const int option = kKhOptions[h.kh_method];
    select_member(f, "opt_gm9", option);
    opt_gm9_Click(form, option);
  }
  write_box(f, "txt_gm9", 7, h.kh_direct, "#####0.0");
  write_box(f, "txt_gm9", 8, h.n_yokoyama, "###0.0");
  write_box(f, "txt_gm9", 9, h.n_1500n, "###0.0");
  write_box(f, "txt_gm9", 23, h.n_road_bridge, "###0.0");
  write_box(f, "txt_gm9", 24, h.cohesion_for_kh, "###0.000");
  write_box(f, "txt_gm9", 25, h.e0_for_kh, "###0.0");
  write_box(f, "txt_gm9", 34, h.n_fukuoka_uto, "###0.0");
  write_box(f, "txt_gm9", 35, h.n_correlation, "###0.0");
  write_box(f, "txt_gm9", 13, h.loading_width, "###0.0");
  write_box(f, "txt_gm9", 29, h.kh_alpha[0], "###0");
  write_box(f, "txt_gm9", 30, h.kh_alpha[1], "###0");

  // 20 .. 22: kc/ks, fitted to the ground type.
  h.kc_method = fitted_kc_method(h.kc_method, h.pile_embedment_method);
  if (h.kc_method >= 0 && h.kc_method <= 2) {
    // The method is already fitted here: a stored 2 on ground type 0 has become 1, so option 18 is
    // selected and its click rule runs.
    select_member(f, "opt_gm9", 17 + h.kc_method);
    opt_gm9_Click(form, 17 + h.kc_method);
  }
  write_box(f, "txt_gm9", 10, h.kc_direct, "#####0.0");
  write_box(f, "txt_gm9", 11, h.n_mean, "###0.0");
  write_box(f, "txt_gm9", 12, h.n_increase, "###0.00");
  write_check(f, "chk_gm9", 1, h.k_reduction);

  // 23: the section choice.
  if (QvxFlg* grid = find_grid(form, "qvxflg_kokan_kui")) set_kokankui_grd(*grid, h.pipe_piles);
  // A list that is not found is skipped, and its picks in the record stay as they are.
  if (QListWidget* list = find_list(form, "lst_gm10")) select_section_picks(*list, YaitaCatalogue, steel_picks(h));
  if (QListWidget* list = find_list(form, "lst_gm12")) select_section_picks(*list, PcYaitaCatalogue, pc_picks(h));
  if (QvxFlg* grid = find_grid(form, "qvxflg_H_kui")) set_hkui_grd(*grid, h.h_piles);
}

// Reads the whole page back into the record, with two dependencies: pile_embedment_method has to
// be stored before kc_method is fitted to it, and the failure plane start is fitted to the front
// wall's method as SekkeiJk holds it at the time of the call.
void put_hikae_jk(QWidget& form) {
  DesignData& d = design_data();
  HikaeJkRecord& h = d.HikaeJk;
  const QWidget* f = &form;

  const int method = selected_option(f, "opt_gm9", {27, 28});
  // Only 27 and 28 are asked for, so option 29 and a page with no choice both end up as 2.
  h.pile_embedment_method = static_cast<std::int16_t>(method == 27 ? 0 : method == 28 ? 1 : 2);
  h.allowable_disp_switch = static_cast<std::int16_t>(read_check(f, "chk_gm9", 2));

  const int option = selected_option(f, "opt_gm9", {0, 1, 2, 3, 4, 5, 6, 7, 36});
  // The reverse of form_option_of: option 3 is stored as 8 and 36 as 9, while the others keep
  // their number. With nothing selected the stored form remains.
  if (option >= 0) h.section_mode = static_cast<std::int16_t>(option == 3 ? 8 : option == 36 ? 9 : option);
  const int u = selected_option(f, "opt_gm9", {8, 9, 23});
  // Option 9 gives 9 - 8 = 1, and 23 gives 2. As with the form and the grade, no selection keeps
  // the old value.
  if (u >= 0) h.u_pile_type = static_cast<std::int16_t>(u == 23 ? 2 : u - 8);
  const int grade = selected_option(f, "opt_gm9", {10, 11, 37});
  if (grade >= 0) h.grade = static_cast<std::int16_t>(grade == 37 ? 2 : grade - 10);

  h.yield_stress[0] = read_box(f, "txt_gm9", 0);
  h.yield_stress[1] = read_box(f, "txt_gm9", 1);
  h.yield_stress[2] = read_box(f, "txt_gm9", 26);
  h.allowable_disp[0] = read_box(f, "txt_gm9", 20);
  h.allowable_disp[1] = read_box(f, "txt_gm9", 21);
  h.allowable_disp[2] = read_box(f, "txt_gm9", 27);
  h.young_modulus = read_box(f, "txt_gm9", 2);
  h.digits = read_box_int16(f, "txt_gm9", 3);
  h.effective_width[0] = read_box(f, "txt_gm9", 4);
  h.effective_width[1] = read_box(f, "txt_gm9", 5);

  // The options of a page filled under another front-wall method may still show a
  // start that method does not allow: the store keeps to what the fill would show.
  switch (selected_option(f, "opt_gm9", {12, 13, 22})) {
    case 12:
      h.active_plane_start = 0;
      break;
    case 13:
      h.active_plane_start = 1;
      break;
    case 22:
      h.active_plane_start = 2;
      h.deflection_flag = 0;
      break;
    // Option 30 is not in the list asked for, so it arrives here, as does a page with no start
    // selected.
    default:
      h.active_plane_start = 2;
      h.deflection_flag = 1;
      break;
  }
  // Must follow the switch, which stores the raw choice. If option 13 is still chosen while the
  // front wall uses method 1, the switch gives 1 and this line turns it into 2, with
  // deflection_flag left as it was.
  h.active_plane_start = fitted_active_plane_start(h.active_plane_start, d.SekkeiJk.embedment_method);
  // Anything but option 20 counts as 1, including no selection; virtual_protrusion_ref below
  // treats option 32 in the same way.
  h.plane_intersection = static_cast<std::int16_t>(selected_option(f, "opt_gm9", {20}) == 20 ? 0 : 1);

  h.virtual_protrusion[0] = read_box(f, "txt_gm9", 6);
  h.virtual_protrusion[1] = read_box(f, "txt_gm9", 14);
  h.virtual_protrusion[2] = read_box(f, "txt_gm9", 28);
  h.virtual_protrusion_ref = static_cast<std::int16_t>(selected_option(f, "opt_gm9", {32}) == 32 ? 0 : 1);

  h.embedment_factor = read_box(f, "txt_gm9", 18);
  h.embedment_rounding = read_box(f, "txt_gm9", 19);
  h.embedment_depth_input = static_cast<std::int16_t>(read_check(f, "chk_gm9", 0));
  // Stored whether or not the check box is set, so the depth is not lost when the user switches
  // the input off.
  h.embedment_depth = read_box(f, "txt_gm9", 22);
  if (QvxFlg* grid = find_grid(form, "qvxflg_optposM_1")) put_optposm_grd(*grid, h.moment_level_count, h.moment_levels);

  h.joint_efficiency_embedment = read_box(f, "txt_gm9", 31);
  h.joint_efficiency_section_i = read_box(f, "txt_gm9", 32);
  h.joint_efficiency_section_z = read_box(f, "txt_gm9", 33);

  // Repeats the numbers of kKhOptions, so a new method has to be entered in both places.
  const int kh = selected_option(f, "opt_gm9", {14, 15, 16, 24, 25, 26, 31, 35});
  // Searches for the position of the chosen option: 24 is found at k = 3. If no option is selected
  // nothing matches, and the stored method stays.
  for (int k = 0; k < 8; ++k)
    if (kKhOptions[k] == kh) h.kh_method = static_cast<std::int16_t>(k);
  // The inputs of all eight methods are stored, not just that of the chosen one, so changing the
  // method and back keeps the numbers.
  h.kh_direct = read_box(f, "txt_gm9", 7);
  h.n_yokoyama = read_box(f, "txt_gm9", 8);
  h.n_1500n = read_box(f, "txt_gm9", 9);
  h.n_road_bridge = read_box(f, "txt_gm9", 23);
  h.cohesion_for_kh = read_box(f, "txt_gm9", 24);
  h.e0_for_kh = read_box(f, "txt_gm9", 25);
  h.n_fukuoka_uto = read_box(f, "txt_gm9", 34);
  h.n_correlation = read_box(f, "txt_gm9", 35);
  h.loading_width = read_box(f, "txt_gm9", 13);
  h.kh_alpha[0] = read_box(f, "txt_gm9", 29);
  h.kh_alpha[1] = read_box(f, "txt_gm9", 30);

  // A method the ground type cannot use (its option greyed out but still chosen)
  // is stored as the one the fill would show.
  const int kc = selected_option(f, "opt_gm9", {17, 18});
  // Option 19 and no selection both become 2 before the fit.
  h.kc_method = static_cast<std::int16_t>(kc == 17 ? 0 : kc == 18 ? 1 : 2);
  // Uses the ground type stored at the top of this function. With option 18 still chosen on ground
  // type 1, the value 1 becomes 2; run before that store, it would fit to the previous ground
  // type.
  h.kc_method = fitted_kc_method(h.kc_method, h.pile_embedment_method);
  h.kc_direct = read_box(f, "txt_gm9", 10);
  h.n_mean = read_box(f, "txt_gm9", 11);
  h.n_increase = read_box(f, "txt_gm9", 12);
  h.k_reduction = static_cast<std::int16_t>(read_check(f, "chk_gm9", 1));

  if (QvxFlg* grid = find_grid(form, "qvxflg_kokan_kui")) put_kokankui_grd(*grid, h.pipe_piles);
  // The list itself is only read; the picks reach the record through the pointers that
  // steel_picks(h) supplies.
  if (const QListWidget* list = find_list(form, "lst_gm10")) store_section_picks(*list, YaitaCatalogue, steel_picks(h));
  if (const QListWidget* list = find_list(form, "lst_gm12")) store_section_picks(*list, PcYaitaCatalogue, pc_picks(h));
  // As with the pipe piles above, rows without full dimensions are dropped and the rest close up,
  // so a pile's index in the record may differ from its row on the screen.
  if (QvxFlg* grid = find_grid(form, "qvxflg_H_kui")) put_hkui_grd(*grid, h.h_piles);
}

}  // namespace kpz
