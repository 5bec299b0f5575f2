// Page 0, "基本条件": the basic design conditions (SekkeiJk), the project title
// and the levels of the anchorage.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/general_pages.h"
#include "main/pages_general/title_box.h"
#include "main/pages_rules/general_rules.h"
#include "main/pages_rules/rule_pictures.h"

namespace kpz {
namespace {

// Positions are laid out on a grid of whole pixels (15 twips each).
// A label on the left and its box on the right, on one line of a frame.
void labelled_box(QWidget* frame, const QString& caption, std::string_view array, int index, int top, int label_width,
                  int box_left, int box_width = 80) {
  // The caption starts 2 pixels lower than the box, so that its text lines up with the taller box.
  // The caption has no member name and cannot be looked up later; a row whose label must be
  // reachable is built with label_at instead.
  caption_at(frame, caption, px(12, top + 2, label_width, 20));
  box_at(frame, array, index, px(box_left, top, box_width, 22));
}

// Two-by-two inputs: design situations down, sides across. The labels are
// members too: the rules switch each row with its label.
struct GridLabels {
  // Indexes into lbl_gm1, not into the text-box array. In a braced list the order is the two
  // column headings first, then the two row headings.
  int active, passive, persistent, variable;
};
// The four box indexes are passed one by one because they do not run in sequence on this page. The
// passive column starts 6 pixels after the active one ends: with left 10 and width 70, the active
// boxes span 80 to 150 and the passive ones start at 156.
void situation_side_grid(QWidget* frame, int left, int top, std::string_view array, int persistent_active,
                         int persistent_passive, int variable_active, int variable_passive, GridLabels labels,
                         int box_width = 70) {
  label_at(frame, "lbl_gm1", labels.active, "主働側", px(left + 70, top, box_width, 18))->setAlignment(Qt::AlignCenter);
  label_at(frame, "lbl_gm1", labels.passive, "受働側", px(left + 76 + box_width, top, box_width, 18))
      ->setAlignment(Qt::AlignCenter);
  label_at(frame, "lbl_gm1", labels.persistent, "永続状態", px(left, top + 22, 66, 20));
  label_at(frame, "lbl_gm1", labels.variable, "変動状態", px(left, top + 48, 66, 20));
  box_at(frame, array, persistent_active, px(left + 70, top + 20, box_width, 22));
  box_at(frame, array, persistent_passive, px(left + 76 + box_width, top + 20, box_width, 22));
  box_at(frame, array, variable_active, px(left + 70, top + 46, box_width, 22));
  box_at(frame, array, variable_passive, px(left + 76 + box_width, top + 46, box_width, 22));
}

// The option numbers of opt_gm1 run across the frames of this tab and the next, and set_sekkei_jk
// and put_sekkei_jk translate them to stored codes. Each question has a frame of its own because
// Qt keeps auto-exclusive radio buttons exclusive among the children of one parent. A new option
// needs an unused number and an entry in both translations.
void build_design_conditions_1(const PageHost& host, QWidget* f) {
  caption_at(f, "業務名称", px(8, 12, 60, 20));
  make_title_box(box_at(f, "txt_gm1", 0, px(72, 10, 330, 22)));
  caption_at(f, "(Max:32文字)", px(408, 12, 100, 20));

  QGroupBox* anchorage = add_frame(f, "fra_gm1_1", "控え工の形式", px(8, 40, 325, 112));
  // Options 12, 13, 14 and 19 stand for the stored anchorage types 0, 1, 2 and 3. The last number
  // is out of sequence, so the type cannot be computed by subtracting 12.
  option_at(anchorage, "opt_gm1", 12, "控え矢板・直杭", {240, 300, 4500, 270});
  option_at(anchorage, "opt_gm1", 13, "控え版", {240, 600, 4500, 270});
  option_at(anchorage, "opt_gm1", 14, "控え組杭", {240, 900, 4500, 270});
  option_at(anchorage, "opt_gm1", 19, "控え矢板・直杭(長杭とみなし得ない)", {240, 1200, 4500, 270});
  // For display only: the box is disabled, and neither set_sekkei_jk nor put_sekkei_jk reads or
  // writes index 21.
  QLineEdit* steel = box_at(anchorage, "txt_gm1", 21, px(16, 86, 300, 20));
  steel->setEnabled(false);
  steel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  QGroupBox* embedment = add_frame(f, "fra_gm1_2", "前面矢板根入れ部の計算方法", px(8, 158, 325, 84));
  option_at(embedment, "opt_gm1", 2, "ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法", px(16, 20, 300, 18));
  option_at(embedment, "opt_gm1", 3, "たわみ曲線法", px(16, 40, 300, 18));
  option_at(embedment, "opt_gm1", 9, "ロウの方法", px(16, 60, 300, 18));

  QGroupBox* source = add_frame(f, "fra_gm1_10", "土圧強度の設定方法", px(8, 248, 325, 64));
  option_at(source, "opt_gm1", 4, "土圧計算により算定", px(16, 20, 300, 18));
  option_at(source, "opt_gm1", 5, "入力値により設定", px(16, 40, 300, 18));

  QGroupBox* rounding = add_frame(f, "fra_gm1_13", "丸め方法", px(8, 318, 325, 64));
  // Option 15 is stored as 0 and option 6 as 1, so the screen order follows the stored codes and
  // not the option numbers.
  option_at(rounding, "opt_gm1", 15, "五捨五入(JIS Z8401 規則A)", px(16, 20, 300, 18));
  option_at(rounding, "opt_gm1", 6, "四捨五入(JIS Z8401 規則B)", px(16, 40, 300, 18));

  QGroupBox* ground = add_frame(f, "fra_gm1_14", "地盤の種別(部分係数)", px(342, 40, 330, 50));
  option_at(ground, "opt_gm1", 17, "砂質土系地盤", px(16, 22, 150, 18));
  option_at(ground, "opt_gm1", 18, "粘性土系地盤", px(130, 22, 120, 18));
  auto* factors_button = add_button(ground, "Command1", "部分係数", px(250, 18, 72, 24));
  // The command callback is copied into the slot, so a later click does not depend on the host
  // reference that was passed in for building.
  QObject::connect(factors_button, &QPushButton::clicked, factors_button, [run = host.run_command] { run("Command1"); });

  QGroupBox* factors = add_frame(f, "fra_gm1_15", "たわみ曲線法外力計算用部分係数", px(342, 96, 330, 68));
  option_at(factors, "opt_gm1", 7, "根入れ長用項目", px(16, 22, 150, 18));
  option_at(factors, "opt_gm1", 8, "応力計算用項目", px(170, 22, 150, 18));
  label_at(factors, "lbl_gm1", 22, "※ 設定注意！！  (操作説明書参照)", px(16, 44, 300, 18));

  QGroupBox* review = add_frame(f, "fra_gm1_4", "検討条件(※ 永続状態は無条件に検討)", px(342, 170, 330, 196));
  // Only the variable-state reviews have boxes. The persistent review has none, as the frame's
  // title says, and put_sekkei_jk sets its flag to 1 on each store.
  check_at(review, "chk_gm1", 0, "レベル１地震動に関する変動状態の検討", px(12, 22, 310, 20));
  check_at(review, "chk_gm1", 1, "船舶の牽引力に関する変動状態の検討", px(12, 46, 310, 20));
  label_at(review, "lbl_gm1", 19, "1個所の係船柱に作用するけん引力(kN)", px(30, 74, 222, 20));
  box_at(review, "txt_gm1", 19, px(254, 72, 66, 22));
  label_at(review, "lbl_gm1", 20, "けん引力を分担するタイ材本数(本)", px(30, 100, 226, 20));
  box_at(review, "txt_gm1", 20, px(258, 98, 62, 22));
  check_at(review, "chk_gm1", 2, "控え工の検討を行う", px(30, 126, 290, 20));
  QLabel* note = label_at(review, "lbl_gm1", 23, "※土圧式やそれにかかわる諸元(上載荷    重など)は永続状態のものを用います。",
                          px(30, 150, 290, 40));
  // The note is longer than one line of its 290-pixel width, so it wraps within the 40 pixels of
  // height it was given.
  note->setWordWrap(true);

  add_help_button(host, f, 0);
}

void build_design_conditions_2(const PageHost& host, QWidget* f) {
  caption_at(f, "水の単位体積重量（kN/m3）", px(8, 12, 190, 20));
  box_at(f, "txt_gm1", 1, px(200, 10, 70, 22));

  QGroupBox* surcharge = add_frame(f, "fra_gm1_5", "上載荷重（kN/m2）", px(8, 40, 260, 96));
  // Boxes 2 and 17 are the persistent active and passive loads, 3 and 18 the variable ones. The
  // record splits them the other way, by side first: boxes 2 and 3 go to surcharge_active, 17 and
  // 18 to surcharge_passive, with the persistent value at index 0.
  situation_side_grid(surcharge, 10, 20, "txt_gm1", 2, 17, 3, 18, {17, 18, 2, 3});

  QGroupBox* friction = add_frame(f, "fra_gm1_11", "δ：壁面摩擦角(度)", px(276, 40, 396, 120));
  QGroupBox* front = add_frame(friction, "fra_gm1_3", "前面矢板側", px(6, 20, 190, 92));
  // The friction boxes count downwards: 11, 10, 9, 8 for the front wall and 16, 15, 14, 13 for the
  // anchorage, each in the order persistent active, persistent passive, variable active, variable
  // passive. Load and store repeat this order, so a change of index has to be made in all three
  // places.
  situation_side_grid(front, 4, 16, "txt_gm1", 11, 10, 9, 8, {10, 9, 12, 11}, 50);
  QGroupBox* anchor = add_frame(friction, "fra_gm1_9", "控え工側", px(200, 20, 190, 92));
  situation_side_grid(anchor, 4, 16, "txt_gm1", 16, 15, 14, 13, {14, 8, 16, 15}, 50);

  QGroupBox* clay = add_frame(f, "fra_gm1_6", "粘性土", px(8, 168, 664, 238));
  // The number is the index of the active-side label and box; the passive side uses the next one.
  // The first pass makes frame 7 with boxes 4 and 5 at left 8, the second frame 8 with boxes 6 and
  // 7 at left 216.
  const std::pair<const char*, int> angle_frames[] = {{"崩壊角既定値(永続状態)", 4}, {"崩壊角既定値(変動状態)", 6}};
  int left = 8;
  int frame_index = 7;
  for (auto [caption, first] : angle_frames) {
    QGroupBox* angles = add_frame(clay, member_name("fra_gm1", frame_index++), caption, px(left, 20, 200, 84));
    label_at(angles, "lbl_gm1", first, "主働側", px(10, 26, 60, 20));
    box_at(angles, "txt_gm1", first, px(76, 24, 70, 22));
    caption_at(angles, "(度)", px(152, 26, 40, 20));
    label_at(angles, "lbl_gm1", first + 1, "受働側", px(10, 54, 60, 20));
    box_at(angles, "txt_gm1", first + 1, px(76, 52, 70, 22));
    caption_at(angles, "(度)", px(152, 54, 40, 20));
    left += 208;
  }
  // Label and box numbers differ here: the consolidation ratio is in txt_gm1 12, while lbl_gm1 12
  // already belongs to the front-wall friction grid.
  label_at(clay, "lbl_gm1", 13, "圧密平衡係数(Kc)", px(430, 46, 130, 20));
  box_at(clay, "txt_gm1", 12, px(566, 44, 70, 22));

  // Options 10, 11 and 16 are stored as methods 0, 1 and 2. They come in the order of the stored
  // codes, with 16 out of sequence.
  QGroupBox* method = add_frame(clay, "fra_gm1_12", "土圧の計算方法(永続状態)", px(8, 112, 648, 112));
  option_at(method, "opt_gm1", 10, "Pa=Σγh+w-2c , Pa=Kc(Σγh+w)を比較し、構造物に危険となる方を採用する",
            px(10, 24, 630, 20));
  option_at(method, "opt_gm1", 11, "Pa=Σγh+w-2cのみで計算", px(10, 50, 630, 20));
  option_at(method, "opt_gm1", 16, "Pa=Kc(Σγh+w)のみで計算", px(10, 76, 630, 20));

  add_help_button(host, f, 1);
}

void build_height_conditions_1(const PageHost& host, QWidget* f) {
  QGroupBox* tide = add_frame(f, "fra_gm2_0", "設計潮位（m）", px(8, 8, 250, 86));
  labelled_box(tide, "Ｈ．Ｗ．Ｌ．", "txt_gm2", 0, 24, 90, 110);
  labelled_box(tide, "Ｌ．Ｗ．Ｌ．", "txt_gm2", 1, 52, 90, 110);

  QGroupBox* residual = add_frame(f, "fra_gm2_1", "残留水位（m）", px(8, 102, 330, 100));
  // Here the option number equals the stored residual-water mode. By the captions, an H.W.L. of
  // 2.0 and an L.W.L. of 0.5 give a residual level of 1.5 for the first choice and 2.0 for the
  // second; the third takes the level from box 2 beside it.
  option_at(residual, "opt_gm2", 0, "2/3（H.W.L-L.W.L）+L.W.L", px(12, 22, 300, 20));
  option_at(residual, "opt_gm2", 1, "1.0（H.W.L-L.W.L）+L.W.L", px(12, 46, 300, 20));
  option_at(residual, "opt_gm2", 2, "入力値を使用", px(12, 70, 130, 20));
  box_at(residual, "txt_gm2", 2, px(150, 68, 80, 22));

  QGroupBox* levels = add_frame(f, "fra_gm2_3", "各種高さ条件（m）", px(346, 8, 326, 170));
  // The seabed rows use label_at so that their labels have member names and can be found later,
  // while the last two rows have anonymous captions. Box numbers run one ahead of the labels:
  // label 6 goes with box 7, and label 20 with box 21.
  label_at(levels, "lbl_gm2", 6, "前面海底面高[永続状態]", px(12, 26, 196, 20));
  box_at(levels, "txt_gm2", 7, px(214, 24, 90, 22));
  label_at(levels, "lbl_gm2", 20, "前面海底面高[変動状態]", px(12, 54, 196, 20));
  box_at(levels, "txt_gm2", 21, px(214, 52, 90, 22));
  label_at(levels, "lbl_gm2", 7, "海底面傾斜角（度）", px(12, 82, 196, 20));
  box_at(levels, "txt_gm2", 8, px(214, 80, 90, 22));
  labelled_box(levels, "粘着力基準高（m）", "txt_gm2", 9, 108, 196, 214, 90);
  labelled_box(levels, "計算範囲下限高（m）", "txt_gm2", 10, 136, 196, 214, 90);

  add_help_button(host, f, 2);
}

// A label over its box, for the narrow heights frames beside the figure.
void stacked_box(QWidget* frame, std::string_view label_array, int label_index, const QString& caption,
                 std::string_view array, int index, int top) {
  // A negative label index asks for an anonymous caption, and label_array is then ignored, which
  // is why such callers pass an empty name. The height of 32 leaves room for a caption wrapped
  // onto a second line.
  QLabel* label = label_index >= 0 ? label_at(frame, label_array, label_index, caption, px(12, top, 236, 32))
                                   : caption_at(frame, caption, px(12, top, 236, 32));
  label->setWordWrap(true);
  box_at(frame, array, index, px(252, top + 4, 80, 22));
}

void build_height_conditions_2(const PageHost& host, QWidget* f) {
  QGroupBox* front = add_frame(f, "fra_gm2_2", "前面矢板", px(8, 8, 350, 114));
  labelled_box(front, "ａ：上部工天端高(m)", "txt_gm2", 3, 24, 230, 252);
  labelled_box(front, "ｂ：矢板天端高(m)", "txt_gm2", 4, 52, 230, 252);
  labelled_box(front, "ｃ：タイ材取り付け高(m)", "txt_gm2", 5, 80, 230, 252);

  // The three anchorage frames share one place; the anchorage-type rule shows one.
  const Twips heights = {300, 2100, 5160, 3840};
  // This is the frame left visible after building, together with figure 0 and help button 3; the
  // slab and coupled frames are hidden below. These three starting states have to agree until the
  // anchorage-type rule runs.
  QGroupBox* pile = add_frame(f, "fra_gm2_4", "控え工", heights);
  option_at(pile, "opt_gm2", 3, "タイ材傾斜角を固定", px(12, 22, 320, 20));
  option_at(pile, "opt_gm2", 4, "タイ材取り付け位置固定", px(12, 44, 320, 20));
  stacked_box(pile, "", -1, "ｄ：控え工の天端からタイ材までの長さ(m)", "txt_gm2", 6, 72);
  // The boxes of this frame belong to different records: the length goes to SekkeiJk, the tie
  // angle to TaiJk and the tie level to HikaeJk. Storing the frame therefore takes more than one
  // record.
  stacked_box(pile, "lbl_gm2", 18, "ｅ：タイ材の傾斜角度（度）    ［横断面で見た角度］", "txt_gm2", 19, 110);
  stacked_box(pile, "lbl_gm2", 19, "f：タイ材取り付け高(m)", "txt_gm2", 20, 148);

  QGroupBox* slab = add_frame(f, "fra_gm2_5", "控え工", heights);
  stacked_box(slab, "", -1, "ｄ：控え版天端高(m)", "txt_gm2", 11, 24);
  stacked_box(slab, "", -1, "e：控え版下端高(m)", "txt_gm2", 12, 62);
  stacked_box(slab, "", -1, "f：ﾀｲ材取付け高(m)", "txt_gm2", 13, 100);
  slab->hide();

  QGroupBox* coupled = add_frame(f, "fra_gm2_6", "控え工", heights);
  // The first three boxes count downwards, 16, 15 and 14, for the top, bottom and width of the
  // cap. Going by screen position instead of by index would swap top and width.
  stacked_box(coupled, "", -1, "d：上部工天端高(m)", "txt_gm2", 16, 24);
  stacked_box(coupled, "", -1, "e：上部工下端高(m)", "txt_gm2", 15, 62);
  stacked_box(coupled, "", -1, "f：上部工幅(m)", "txt_gm2", 14, 100);
  stacked_box(coupled, "", -1, "g：ﾀｲ材取付け高(m)", "txt_gm2", 17, 138);
  stacked_box(coupled, "", -1, "h：控え工の天端からタイ材までの長さ(m)", "txt_gm2", 18, 176);
  coupled->hide();

  for (int layout = 0; layout < 3; ++layout) {
    auto* figure = new QLabel(f);
    // The object name follows the same name-and-index scheme as the other members, which lets a
    // figure be looked up after this pointer is gone.
    figure->setObjectName(member_name("img_gm1", layout));
    figure->setPixmap(anchorage_figure(layout));
    // In twips, at 15 to the pixel: the figure starts at pixel 372, just right of the anchorage
    // frames, which end at 20 + 344 = 364.
    place(figure, {5580, 300, 4500, 5700});
    figure->setVisible(layout == 0);
  }

  // One help button per anchorage frame, at the bottom left; the rule shows one.
  for (int index : {3, 4, 5}) {
    add_help_button(host, f, index);
    // add_help_button takes no position, so the new button is looked up by name and then moved.
    // The pointer is used without a test, so the button must exist under cmdHelp with this index.
    // All three buttons share one place, and only the first is visible.
    auto* button = member<QPushButton>(f, "cmdHelp", index);
    place(button, {120, 6120, 1200, 375});
    button->setVisible(index == 3);
  }
}

}  // namespace

void build_basic_conditions_page(const PageHost& host) {
  QWidget& form = *host.window;
  QTabWidget* page = tab_gm(form, 0);
  build_design_conditions_1(host, add_sub_tab(page, "設計条件1", "fra_sgm1_0"));
  build_design_conditions_2(host, add_sub_tab(page, "設計条件2", "fra_sgm1_1"));
  build_height_conditions_1(host, add_sub_tab(page, "高さ条件1", "fra_sgm1_2"));
  build_height_conditions_2(host, add_sub_tab(page, "高さ条件2", "fra_sgm1_3"));
}

// Fills the controls from the records and then runs the rules that depend on them. Single-choice
// codes are turned into option numbers, with -1 where a code has no option; other choices send
// every remaining code to their last option. Rules that look at several controls run at the end,
// once all of these hold their stored values.
void set_sekkei_jk(QWidget& form) {
  const SekkeiJkRecord& s = design_data().SekkeiJk;
  const QWidget* f = &form;

  show_title(member<QLineEdit>(f, "txt_gm1", 0), ProjectInfo.title);

  select_member(f, "opt_gm1", s.design_standard == 0 ? 0 : s.design_standard == 1 ? 1 : -1);
  select_member(f, "opt_gm1",
                s.embedment_method == 0   ? 2
                : s.embedment_method == 1 ? 3
                : s.embedment_method == 2 ? 9
                                          : -1);
  // Any ground type other than 0 selects option 18, so an unexpected code still shows a choice,
  // unlike the embedment method above.
  select_member(f, "opt_gm1", s.ground_type == 0 ? 17 : 18);
  select_member(f, "opt_gm1", s.deflection_factor_items == 0 ? 7 : 8);

  const int anchorage[] = {12, 13, 14, 19};
  // The range test comes before the table access, because a stored type such as 4 or -1 would
  // index outside the four entries. Type 3 gives option 19.
  select_member(f, "opt_gm1", s.anchorage_type >= 0 && s.anchorage_type <= 3 ? anchorage[s.anchorage_type] : -1);
  if (s.anchorage_type == 3) opt_gm1_Click(form, 19);

  write_check(f, "chk_gm1", 0, s.review_seismic);
  chk_gm1_Click(form, 0);
  write_check(f, "chk_gm1", 1, s.review_traction);
  chk_gm1_Click(form, 1);
  // Written after the traction rule has run, so the stored state of this box is the last value put
  // into it at this stage.
  write_check(f, "chk_gm1", 2, s.traction_anchor_check);

  select_member(f, "opt_gm1", s.arbitrary_ep_input == 0 ? 4 : 5);

  write_box(f, "txt_gm1", 19, s.traction_force, "###0.000");
  write_box(f, "txt_gm1", 20, s.traction_tie_count, "###0");
  // Index 0 of each friction pair is the active side and index 1 the passive side. The pairs below
  // use the same order, and put_sekkei_jk reads each box back into the element it was written
  // from.
  write_box(f, "txt_gm1", 11, s.wall_friction_persistent[0], "###0.0");
  write_box(f, "txt_gm1", 10, s.wall_friction_persistent[1], "###0.0");
  write_box(f, "txt_gm1", 9, s.wall_friction_variable[0], "###0.0");
  write_box(f, "txt_gm1", 8, s.wall_friction_variable[1], "###0.0");
  write_box(f, "txt_gm1", 16, s.anchor_wall_friction_persistent[0], "###0.0");
  write_box(f, "txt_gm1", 15, s.anchor_wall_friction_persistent[1], "###0.0");
  write_box(f, "txt_gm1", 14, s.anchor_wall_friction_variable[0], "###0.0");
  write_box(f, "txt_gm1", 13, s.anchor_wall_friction_variable[1], "###0.0");
  write_box(f, "txt_gm1", 12, s.consolidation_ratio, "###0.0");
  write_box(f, "txt_gm1", 1, s.water_unit_weight, "###0.00");
  write_box(f, "txt_gm1", 2, s.surcharge_active[0], "###0.00");
  write_box(f, "txt_gm1", 3, s.surcharge_active[1], "###0.00");
  write_box(f, "txt_gm1", 17, s.surcharge_passive[0], "###0.00");
  write_box(f, "txt_gm1", 18, s.surcharge_passive[1], "###0.00");
  write_box(f, "txt_gm1", 4, s.clay_failure_angle_persistent[0], "###0.0");
  write_box(f, "txt_gm1", 5, s.clay_failure_angle_persistent[1], "###0.0");
  write_box(f, "txt_gm1", 6, s.clay_failure_angle_variable[0], "###0.0");
  write_box(f, "txt_gm1", 7, s.clay_failure_angle_variable[1], "###0.0");

  select_member(f, "opt_gm1", s.clay_active_method == 0 ? 10 : s.clay_active_method == 1 ? 11 : 16);
  select_member(f, "opt_gm1", s.rounding_method == 0 ? 15 : 6);

  write_box(f, "txt_gm2", 0, s.water_levels[0], "###0.00");
  write_box(f, "txt_gm2", 1, s.water_levels[1], "###0.00");
  // The mode is used directly as the option number, so only 0 to 2 may pass; any other code
  // becomes -1.
  select_member(f, "opt_gm2", s.residual_water_mode >= 0 && s.residual_water_mode <= 2 ? s.residual_water_mode : -1);
  write_box(f, "txt_gm2", 2, s.water_levels[2], "###0.00");
  write_box(f, "txt_gm2", 7, s.seabed_level[0], "###0.00");
  write_box(f, "txt_gm2", 21, s.seabed_level[1], "###0.00");
  write_box(f, "txt_gm2", 8, s.seabed_slope, "###0.0");
  write_box(f, "txt_gm2", 9, s.cohesion_ref_level, "###0.00");
  write_box(f, "txt_gm2", 10, s.calc_bottom_level, "###0.00");
  write_box(f, "txt_gm2", 3, s.superstructure_top, "###0.00");
  write_box(f, "txt_gm2", 4, s.sheet_pile_top, "###0.00");
  write_box(f, "txt_gm2", 5, s.tie_level, "###0.00");

  const DesignData& d = design_data();
  const std::int16_t position = d.HikaeJk.position_mode;
  // Position mode 0 is the fixed tie angle, option 3, and mode 1 the fixed attachment point,
  // option 4.
  select_member(f, "opt_gm2", position == 0 ? 3 : position == 1 ? 4 : -1);

  write_box(f, "txt_gm2", 6, s.anchor_top_to_tie, "###0.00");
  write_box(f, "txt_gm2", 19, d.TaiJk.tie_angle_section, "###0.000");
  write_box(f, "txt_gm2", 20, d.HikaeJk.tie_level, "###0.00");
  // The boxes of all three anchorage frames are filled whatever type is chosen, so a hidden frame
  // already has its stored values when the user switches to it.
  write_box(f, "txt_gm2", 11, d.HikaebanJk.slab_top, "###0.00");
  write_box(f, "txt_gm2", 12, d.HikaebanJk.slab_bottom, "###0.00");
  write_box(f, "txt_gm2", 13, d.HikaebanJk.tie_level, "###0.00");
  write_box(f, "txt_gm2", 16, d.HikaekumiJk.cap_top, "###0.00");
  write_box(f, "txt_gm2", 15, d.HikaekumiJk.cap_bottom, "###0.00");
  write_box(f, "txt_gm2", 14, d.HikaekumiJk.cap_width, "###0.00");
  write_box(f, "txt_gm2", 17, d.HikaekumiJk.tie_level, "###0.00");
  write_box(f, "txt_gm2", 18, d.HikaekumiJk.top_to_tie, "###0.00");

  // Options already chosen raise no click: the rules of the stored choices run here,
  // the anchorage type after the catalogue picks are known, the earth-pressure source
  // after the checks.
  for (int option : {2, 3, 9, 4, 5, 12, 13, 14, 19})
    if (selected_option(f, "opt_gm1", {option}) == option) opt_gm1_Click(form, option);
  // These rules ran once during loading, before option 4 or 5 was selected. The second run sees
  // the final earth-pressure source and the filled boxes.
  chk_gm1_Click(form, 0);
  chk_gm1_Click(form, 1);
  opt_gm2_Click(form, 0);
}

// Reverse of set_sekkei_jk: each control is read into the element it was loaded from. Boxes in
// hidden frames are read as well, so values entered for another anchorage type are stored too.
void put_sekkei_jk(QWidget& form) {
  DesignData& d = design_data();
  SekkeiJkRecord& s = d.SekkeiJk;
  const QWidget* f = &form;

  ProjectInfo.title = stored_title(member<QLineEdit>(f, "txt_gm1", 0));

  s.design_standard = selected_option(f, "opt_gm1", {0}) == 0 ? 0 : 1;
  // Only options 2 and 3 are asked for; any other answer, including no selection at all, is stored
  // as 2. The anchorage type below works the same way, with 3 as the remaining case.
  const int embedment = selected_option(f, "opt_gm1", {2, 3});
  s.embedment_method = embedment == 2 ? 0 : embedment == 3 ? 1 : 2;
  s.ground_type = selected_option(f, "opt_gm1", {17}) == 17 ? 0 : 1;
  s.deflection_factor_items = selected_option(f, "opt_gm1", {7}) == 7 ? 0 : 1;
  const int anchorage = selected_option(f, "opt_gm1", {12, 13, 14});
  s.anchorage_type = anchorage == 12 ? 0 : anchorage == 13 ? 1 : anchorage == 14 ? 2 : 3;
  // Any nonzero check state is stored as 1, so the flags in the record are strictly 0 or 1.
  s.review_seismic = read_check(f, "chk_gm1", 0) != 0 ? 1 : 0;
  s.review_traction = read_check(f, "chk_gm1", 1) != 0 ? 1 : 0;
  s.traction_anchor_check = read_check(f, "chk_gm1", 2) != 0 ? 1 : 0;
  s.arbitrary_ep_input = selected_option(f, "opt_gm1", {4}) == 4 ? 0 : 1;

  s.traction_force = read_box(f, "txt_gm1", 19);
  s.traction_tie_count = read_box_int16(f, "txt_gm1", 20);
  s.wall_friction_persistent[0] = read_box(f, "txt_gm1", 11);
  s.wall_friction_persistent[1] = read_box(f, "txt_gm1", 10);
  s.wall_friction_variable[0] = read_box(f, "txt_gm1", 9);
  s.wall_friction_variable[1] = read_box(f, "txt_gm1", 8);
  s.anchor_wall_friction_persistent[0] = read_box(f, "txt_gm1", 16);
  s.anchor_wall_friction_persistent[1] = read_box(f, "txt_gm1", 15);
  s.anchor_wall_friction_variable[0] = read_box(f, "txt_gm1", 14);
  s.anchor_wall_friction_variable[1] = read_box(f, "txt_gm1", 13);
  s.consolidation_ratio = read_box(f, "txt_gm1", 12);
  s.water_unit_weight = read_box(f, "txt_gm1", 1);
  s.surcharge_active[0] = read_box(f, "txt_gm1", 2);
  s.surcharge_active[1] = read_box(f, "txt_gm1", 3);
  s.surcharge_passive[0] = read_box(f, "txt_gm1", 17);
  s.surcharge_passive[1] = read_box(f, "txt_gm1", 18);
  s.clay_failure_angle_persistent[0] = read_box(f, "txt_gm1", 4);
  s.clay_failure_angle_persistent[1] = read_box(f, "txt_gm1", 5);
  s.clay_failure_angle_variable[0] = read_box(f, "txt_gm1", 6);
  s.clay_failure_angle_variable[1] = read_box(f, "txt_gm1", 7);

  // Unlike the choices above, no selection leaves the stored method as it was. The default
  // branches of the rounding and position switches also keep the old value.
  switch (selected_option(f, "opt_gm1", {10, 11, 16})) {
    case 10:
      s.clay_active_method = 0;
      break;
    case 11:
      s.clay_active_method = 1;
      break;
    case 16:
      s.clay_active_method = 2;
      break;
    default:
      break;
  }
  switch (selected_option(f, "opt_gm1", {15, 6})) {
    case 15:
      s.rounding_method = 0;
      break;
    case 6:
      s.rounding_method = 1;
      break;
    default:
      break;
  }
  // Copied after the switch, so the application-wide setting matches the record even when no
  // option was selected and the old method was kept.
  AppState.rounding_switch = s.rounding_method;

  s.water_levels[0] = read_box(f, "txt_gm2", 0);
  s.water_levels[1] = read_box(f, "txt_gm2", 1);
  // Option 2 is not asked for: whatever is neither 0 nor 1 is stored as mode 2, the entered level.
  // The box is read in every mode, so an entered level survives a change to one of the formulas.
  const int residual = selected_option(f, "opt_gm2", {0, 1});
  s.residual_water_mode = residual == 0 ? 0 : residual == 1 ? 1 : 2;
  s.water_levels[2] = read_box(f, "txt_gm2", 2);
  s.seabed_level[0] = read_box(f, "txt_gm2", 7);
  s.seabed_level[1] = read_box(f, "txt_gm2", 21);
  s.seabed_slope = read_box(f, "txt_gm2", 8);
  s.cohesion_ref_level = read_box(f, "txt_gm2", 9);
  // cmd_ndat_Click takes the bottom of its last layer from this field. A lower limit typed here
  // reaches that button only after this function has run.
  s.calc_bottom_level = read_box(f, "txt_gm2", 10);
  s.superstructure_top = read_box(f, "txt_gm2", 3);
  s.sheet_pile_top = read_box(f, "txt_gm2", 4);
  s.tie_level = read_box(f, "txt_gm2", 5);

  switch (selected_option(f, "opt_gm2", {3, 4})) {
    case 3:
      d.HikaeJk.position_mode = 0;
      break;
    case 4:
      d.HikaeJk.position_mode = 1;
      break;
    default:
      break;
  }
  s.anchor_top_to_tie = read_box(f, "txt_gm2", 6);
  // The tie angle and the levels below go to the records of their own component instead of
  // SekkeiJk, so one call changes several records of the design data.
  d.TaiJk.tie_angle_section = read_box(f, "txt_gm2", 19);
  d.HikaeJk.tie_level = read_box(f, "txt_gm2", 20);
  d.HikaebanJk.slab_top = read_box(f, "txt_gm2", 11);
  d.HikaebanJk.slab_bottom = read_box(f, "txt_gm2", 12);
  d.HikaebanJk.tie_level = read_box(f, "txt_gm2", 13);
  d.HikaekumiJk.cap_top = read_box(f, "txt_gm2", 16);
  d.HikaekumiJk.cap_bottom = read_box(f, "txt_gm2", 15);
  d.HikaekumiJk.cap_width = read_box(f, "txt_gm2", 14);
  d.HikaekumiJk.tie_level = read_box(f, "txt_gm2", 17);
  d.HikaekumiJk.top_to_tie = read_box(f, "txt_gm2", 18);

  // No control stands behind this flag: the persistent state is reviewed in every design, so each
  // store sets it whatever the record had before.
  s.review_persistent = 1;
}

}  // namespace kpz
