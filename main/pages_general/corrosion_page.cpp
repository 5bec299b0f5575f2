// Page 5, "腐食": corrosion of the steel members (FusyokuJk), in the port-mode
// layout; the corrosion allowances exist hidden for the river mode.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/general_pages.h"

namespace kpz {
namespace {

// A label, its box and the unit after it, on one line.
void input_line(QWidget* frame, int label, const QString& caption, int box, int top, int label_width,
                const QString& unit = {}) {
  // A label of 0 or more joins the lbl_gm14 array, where enable_members and hide_member can reach
  // it by index; a negative one makes a plain caption without an index.
  if (label >= 0)
    label_at(frame, "lbl_gm14", label, caption, px(12, top + 2, label_width, 20));
  else
    caption_at(frame, caption, px(12, top + 2, label_width, 20));
  // The box follows the caption with a gap of 4: for a width of 170 the caption covers 12 to 182,
  // the box 186 to 256, and a unit starts at 262. Rows placed by hand elsewhere on the page use
  // the same 186 to stay in line.
  box_at(frame, "txt_gm14", box, px(16 + label_width, top, 70, 22));
  if (!unit.isEmpty()) caption_at(frame, unit, px(92 + label_width, top + 2, 60, 20));
}

// The front wall uses index 16 and the anchorage 17, so that set_fusyoku_jk can grey each note
// together with its own reduction box, 5 or 9.
QLabel* note(QWidget* frame, int index, const Twips& at) {
  QLabel* label =
      label_at(frame, "lbl_gm14", index, "※指定した矢板が追加矢板データの場合、矢板の低減率により腐食後の断面性能を計算します。", at);
  // The sentence is far longer than the 306 pixels it gets, so without wrapping it would be cut
  // off.
  label->setWordWrap(true);
  return label;
}

// The index counts within one array: text box 18 and label 18 are different controls, so the array
// name must go with it. A member that is not found is passed over.
void hide_member(QWidget* f, std::string_view array, int index) {
  if (auto* widget = member<QWidget>(f, array, index)) widget->hide();
}

}  // namespace

// Builds the controls only; set_fusyoku_jk fills them and put_fusyoku_jk stores them, and the
// three agree through the array indices alone. Changing an index here means changing it in both of
// the others.
void build_corrosion_page(const PageHost& host) {
  QWidget& form = *host.window;
  QWidget* f = add_sub_tab(tab_gm(form, 5), "腐食", "fra_sgm14_0");

  QGroupBox* front = frame_at(f, "fra_gm14", 0, "前面矢板", px(8, 8, 330, 330));
  // The protection options get a frame of their own because Qt makes radio buttons exclusive among
  // those with the same parent.
  QGroupBox* protection = frame_at(front, "fra_gm14", 1, "電気防食", px(8, 18, 314, 104));
  option_at(protection, "opt_gm14", 0, "防食しない", px(12, 20, 120, 20));
  option_at(protection, "opt_gm14", 1, "防食する", px(140, 20, 120, 20));
  input_line(protection, 0, "電気防食率", 0, 46, 170);
  input_line(protection, 1, "電気防食有効年数（年）", 1, 74, 170);
  QGroupBox* rate = frame_at(front, "fra_gm14", 2, "腐食速度（mm/年）", px(8, 128, 314, 76));
  input_line(rate, 2, "海側", 2, 20, 170, "mm/年");
  input_line(rate, 3, "陸側", 3, 46, 170, "mm/年");
  input_line(front, 4, "耐用年数（年）", 4, 212, 178);
  input_line(front, 5, "矢板の低減率（%）", 5, 240, 178);
  note(front, 16, px(12, 268, 306, 54));
  // The allowances of the front wall: the river mode shows them in place of the rates.
  QGroupBox* allowance = frame_at(front, "fra_gm14", 10, "腐食しろ(mm)", px(8, 128, 300, 76));
  // These controls take the place of the rate frame, at the same top of 128. Boxes 16 and 17 are
  // filled and stored even while the frame is hidden.
  label_at(allowance, "lbl_gm14", 18, "水側", px(12, 22, 170, 20));
  box_at(allowance, "txt_gm14", 16, px(186, 20, 70, 22));
  label_at(allowance, "lbl_gm14", 19, "陸側", px(12, 48, 170, 20));
  box_at(allowance, "txt_gm14", 17, px(186, 46, 70, 22));
  // Hiding the frame takes its two labels and two boxes with it, so they are not in the lists
  // hidden one by one at the end.
  allowance->hide();

  QGroupBox* anchor = frame_at(f, "fra_gm14", 3, "控え工", px(346, 8, 326, 160));
  input_line(anchor, 7, "腐食速度（mm/年）", 7, 20, 170);
  input_line(anchor, 8, "耐用年数（年）", 8, 48, 170);
  input_line(anchor, 9, "矢板の低減率（%）", 9, 76, 170);
  note(anchor, 17, px(12, 102, 306, 54));
  // Lies over the rate row of label 7 and box 7. One of the two rows has to be hidden or they
  // would be drawn on top of each other.
  label_at(anchor, "lbl_gm14", 20, "腐食しろ(mm)", px(12, 22, 170, 20));
  box_at(anchor, "txt_gm14", 18, px(186, 20, 70, 22));

  // The two wale frames stand one above the other, wide enough for the river
  // mode's allowance boxes at their own places.
  QGroupBox* wale = frame_at(f, "fra_gm14", 4, "腹おこし", px(346, 172, 326, 176));
  // The indices do not run in screen order: the front-wall side holds boxes 14, 15 and 19, the
  // anchorage side below it 11, 12 and 20.
  QGroupBox* wale_front = frame_at(wale, "fra_gm14", 8, "前面矢板側", px(6, 18, 314, 74));
  label_at(wale_front, "lbl_gm14", 11, "腐食速度(mm/年)", px(16, 20, 170, 20));
  box_at(wale_front, "txt_gm14", 14, px(192, 18, 70, 22));
  label_at(wale_front, "lbl_gm14", 12, "耐用年数(年)", px(16, 46, 170, 20));
  box_at(wale_front, "txt_gm14", 15, px(192, 44, 70, 22));
  // Shares its place with label 11 and box 14, the rate of the same wale.
  label_at(wale_front, "lbl_gm14", 21, "腐食しろ（mm)", px(16, 20, 170, 20));
  box_at(wale_front, "txt_gm14", 19, px(192, 18, 70, 22));
  QGroupBox* wale_anchor = frame_at(wale, "fra_gm14", 9, "控え工側", px(6, 96, 314, 74));
  label_at(wale_anchor, "lbl_gm14", 14, "腐食速度(mm/年)", px(16, 20, 170, 20));
  box_at(wale_anchor, "txt_gm14", 11, px(192, 18, 70, 22));
  label_at(wale_anchor, "lbl_gm14", 15, "耐用年数(年)", px(16, 46, 170, 20));
  box_at(wale_anchor, "txt_gm14", 12, px(192, 44, 70, 22));
  label_at(wale_anchor, "lbl_gm14", 22, "腐食しろ（mm）", px(16, 20, 170, 20));
  box_at(wale_anchor, "txt_gm14", 20, px(192, 18, 70, 22));

  // Box 21 shares the place of box 6 here, as in the wale frames, while the service life in box 13
  // has a row to itself.
  QGroupBox* tie = frame_at(f, "fra_gm14", 7, "タイ材", px(346, 350, 326, 72));
  label_at(tie, "lbl_gm14", 6, "腐食速度（mm/年）", px(12, 20, 170, 20));
  box_at(tie, "txt_gm14", 6, px(186, 18, 70, 22));
  label_at(tie, "lbl_gm14", 13, "耐用年数（年）", px(12, 48, 170, 20));
  box_at(tie, "txt_gm14", 13, px(186, 46, 70, 22));
  label_at(tie, "lbl_gm14", 23, "腐食しろ（mm）", px(12, 20, 170, 20));
  box_at(tie, "txt_gm14", 21, px(186, 18, 70, 22));

  QGroupBox* corroded = frame_at(f, "fra_gm14", 5, "鋼矢板の腐食後の断面性能", px(8, 344, 330, 100));
  // A second radio group in its own frame: choosing option 2 or 3 leaves the protection options 0
  // and 1 as they are.
  QGroupBox* method = frame_at(corroded, "fra_gm14", 6, "", px(8, 16, 314, 50));
  option_at(method, "opt_gm14", 2, "腐食後の断面係数から算出", px(10, 6, 290, 20));
  option_at(method, "opt_gm14", 3, "残存断面性能から算出", px(10, 26, 290, 20));
  input_line(corroded, 10, "断面性能有効桁数", 10, 70, 170);

  // The nine allowance controls belong to the river mode, which shows and moves them.
  for (int index : {18, 19, 20, 21}) hide_member(f, "txt_gm14", index);
  // Labels 20 to 23 belong to boxes 18 to 21, so the label index is the box index plus 2.
  for (int index : {20, 21, 22, 23}) hide_member(f, "lbl_gm14", index);

  add_help_button(host, f, 25);
}

// Works in two stages: first the whole record goes into the controls, then the enabling is worked
// out from the options and from the wall and anchorage records. The second stage changes no
// values, so greyed boxes still hold what the project has.
void set_fusyoku_jk(QWidget& form) {
  const DesignData& d = design_data();
  const FusyokuJkRecord& s = d.FusyokuJk;
  const QWidget* f = &form;

  // Any code other than 0 selects option 1, and is stored back as 1.
  select_member(f, "opt_gm14", s.cathodic_protection == 0 ? 0 : 1);
  write_box(f, "txt_gm14", 0, s.protection_rate, "###0.00");
  write_box(f, "txt_gm14", 1, s.protection_years, "###0.0");
  write_box(f, "txt_gm14", 2, s.front_rate[0], "###0.000");
  write_box(f, "txt_gm14", 3, s.front_rate[1], "###0.000");
  write_box(f, "txt_gm14", 4, s.front_years, "###0.0");
  write_box(f, "txt_gm14", 5, s.front_reduction, "###0");
  // The member arrays are ordered tie member 0, anchorage 1, wale on the anchorage side 2, wale on
  // the front-wall side 3. The boxes follow another order, so entry 1 is in box 7 and entry 0 in
  // box 6.
  write_box(f, "txt_gm14", 7, s.member_rate[1], "###0.000");
  write_box(f, "txt_gm14", 8, s.member_years[1], "###0.0");
  write_box(f, "txt_gm14", 9, s.anchor_reduction, "###0");
  select_member(f, "opt_gm14", s.corroded_section_mode == 0 ? 2 : 3);
  write_box(f, "txt_gm14", 10, s.digits, "###0");
  write_box(f, "txt_gm14", 14, s.member_rate[3], "###0.000");
  write_box(f, "txt_gm14", 15, s.member_years[3], "###0.0");
  write_box(f, "txt_gm14", 11, s.member_rate[2], "###0.000");
  write_box(f, "txt_gm14", 12, s.member_years[2], "###0.0");
  write_box(f, "txt_gm14", 6, s.member_rate[0], "###0.000");
  write_box(f, "txt_gm14", 13, s.member_years[0], "###0.0");
  write_box(f, "txt_gm14", 16, s.front_allowance[0], "###0.0");
  write_box(f, "txt_gm14", 17, s.front_allowance[1], "###0.0");
  write_box(f, "txt_gm14", 21, s.member_allowance[0], "###0.0");
  write_box(f, "txt_gm14", 18, s.member_allowance[1], "###0.0");
  write_box(f, "txt_gm14", 20, s.member_allowance[2], "###0.0");
  write_box(f, "txt_gm14", 19, s.member_allowance[3], "###0.0");

  // Everything the rules below may close is opened first. Without this reset a control closed for
  // the previous project would stay closed, since most rules below only close; in Qt, enabling a
  // frame does not enable a child that was disabled itself.
  enable_members(f, "fra_gm14", {0, 1, 2, 3, 4, 5, 10}, true);
  enable_members(f, "opt_gm14", {0, 1, 2, 3}, true);
  enable_members(f, "lbl_gm14", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 19, 20}, true);
  enable_members(f, "txt_gm14", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18}, true);

  // Read from the option and not from the record, so it must come after the selection above.
  const bool protected_wall = selected_option(f, "opt_gm14", {0}) != 0;
  enable_members(f, "lbl_gm14", {0, 1}, protected_wall);
  enable_members(f, "txt_gm14", {0, 1}, protected_wall);

  const std::int16_t front_form = d.YaitaJk.section_mode;
  // The reduction ratio and its note apply to section mode 2 alone.
  enable_members(f, "lbl_gm14", {5, 16}, front_form == 2);
  enable_members(f, "txt_gm14", {5}, front_form == 2);
  // Modes 4 to 6 close the whole front-wall group. This has to follow the two rules above, which
  // could otherwise reopen boxes 0, 1 and 5: with mode 5 and protection on, boxes 0 and 1 are
  // opened first and closed here.
  if (front_form >= 4 && front_form <= 6) {
    enable_members(f, "opt_gm14", {0, 1}, false);
    enable_members(f, "lbl_gm14", {0, 1, 2, 3, 4, 5, 16, 18, 19}, false);
    enable_members(f, "txt_gm14", {0, 1, 2, 3, 4, 5, 16, 17}, false);
    enable_members(f, "fra_gm14", {0, 1, 2, 10}, false);
  }

  const std::int16_t type = d.SekkeiJk.anchorage_type;
  // Anchorage types 1 and 3 take no corrosion input, so the anchorage frame and its contents are
  // closed.
  const bool slab_like = type == 1 || type == 3;
  enable_members(f, "fra_gm14", {3}, !slab_like);
  enable_members(f, "lbl_gm14", {7, 8, 9, 17, 20}, !slab_like);
  enable_members(f, "txt_gm14", {7, 8, 9, 18}, !slab_like);
  // Narrows what was just opened. Type 0 with section mode 2 keeps box 9 open; type 2 keeps the
  // rate and the service life but closes the reduction.
  if (!slab_like) {
    const bool reduction = type == 0 && d.HikaeJk.section_mode == 2;
    enable_members(f, "lbl_gm14", {9, 17}, reduction);
    enable_members(f, "txt_gm14", {9}, reduction);
  }
}

// Mirrors set_fusyoku_jk box by box and reads greyed and hidden controls too, so the page must
// have been filled before this runs, or the record takes whatever the empty boxes give.
void put_fusyoku_jk(QWidget& form) {
  FusyokuJkRecord& s = design_data().FusyokuJk;
  const QWidget* f = &form;

  s.cathodic_protection = selected_option(f, "opt_gm14", {0}) == 0 ? 0 : 1;
  s.protection_rate = read_box(f, "txt_gm14", 0);
  s.protection_years = read_box(f, "txt_gm14", 1);
  s.front_rate[0] = read_box(f, "txt_gm14", 2);
  s.front_rate[1] = read_box(f, "txt_gm14", 3);
  s.front_years = read_box(f, "txt_gm14", 4);
  s.front_reduction = read_box_int16(f, "txt_gm14", 5);
  s.member_rate[1] = read_box(f, "txt_gm14", 7);
  s.member_years[1] = read_box(f, "txt_gm14", 8);
  s.anchor_reduction = read_box_int16(f, "txt_gm14", 9);
  // Option 2 stands for code 0, and any other answer is stored as 1.
  s.corroded_section_mode = selected_option(f, "opt_gm14", {2}) == 2 ? 0 : 1;
  s.digits = read_box_int16(f, "txt_gm14", 10);
  s.member_rate[3] = read_box(f, "txt_gm14", 14);
  s.member_years[3] = read_box(f, "txt_gm14", 15);
  s.member_rate[2] = read_box(f, "txt_gm14", 11);
  s.member_years[2] = read_box(f, "txt_gm14", 12);
  s.member_rate[0] = read_box(f, "txt_gm14", 6);
  s.member_years[0] = read_box(f, "txt_gm14", 13);
  s.front_allowance[0] = read_box(f, "txt_gm14", 16);
  s.front_allowance[1] = read_box(f, "txt_gm14", 17);
  // The same member order as the rates: tie, anchorage, anchorage-side wale, front-side wale, from
  // boxes 21, 18, 20 and 19.
  s.member_allowance[0] = read_box(f, "txt_gm14", 21);
  s.member_allowance[1] = read_box(f, "txt_gm14", 18);
  s.member_allowance[2] = read_box(f, "txt_gm14", 20);
  s.member_allowance[3] = read_box(f, "txt_gm14", 19);
}

}  // namespace kpz
