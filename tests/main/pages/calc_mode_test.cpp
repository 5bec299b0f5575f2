// The port and river mode of the ｵﾌﾟｼｮﾝ menu: captions of pages 0, 1, 2, 4, 9 and
// 10, the corrosion page's rates and allowances, the three settings river mode
// forces, and the mode through Save, Open and New.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>

#include "main/catalogues/project_binding.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/pages/page_registry.h"
#include "main/pages_rules/calc_mode_rules.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

// One control whose wording depends on the mode. expect_mode finds it by array and index and
// compares its text with port in mode 0 and with river in mode 1.
struct Caption {
  std::string_view array;
  int index;
  const char* port;
  const char* river;
};

// Written out from the table of captions, not from the code.
const Caption kCaptions[] = {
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

// Names a control by array and index alone, for checks of visibility that need no text.
struct Member {
  std::string_view array;
  int index;
};

// expect_mode wants the own visible flag of these controls set in mode 0 and cleared in mode 1,
// the reverse of kAllowances.
const Member kPortOnly[] = {
    {"opt_gm3", 13},  {"fra_gm14", 2},  {"lbl_gm14", 4},  {"txt_gm14", 4},  {"fra_gm14", 1},  {"lbl_gm14", 7},
    {"txt_gm14", 7},  {"lbl_gm14", 8},  {"txt_gm14", 8},  {"fra_gm14", 6},  {"lbl_gm14", 11}, {"txt_gm14", 14},
    {"lbl_gm14", 12}, {"txt_gm14", 15}, {"lbl_gm14", 14}, {"txt_gm14", 11}, {"lbl_gm14", 15}, {"txt_gm14", 12},
    {"lbl_gm14", 6},  {"txt_gm14", 6},  {"lbl_gm14", 13}, {"txt_gm14", 13},
};

// Where an allowance control must stand in river mode. Top and left are relative to its frame and
// in units of 15 to the pixel, so they are divided before being compared with Qt positions.
struct Allowance {
  Member control;
  std::string_view frame;  // its frame's caption
  const char* caption;     // "" for a box
  int top;
  int left;
};

// These controls show in river mode alone. The brackets in the captions differ from row to row,
// half width, full width or one of each, and the texts are compared exactly, so evening them out
// here would fail the test.
const Allowance kAllowances[] = {
    {{"fra_gm14", 10}, "前面矢板", "腐食しろ(mm)", 210, 240},
    {{"lbl_gm14", 20}, "控え工", "腐食しろ(mm)", 300, 300},
    {{"txt_gm14", 18}, "控え工", "", 270, 2760},
    {{"lbl_gm14", 21}, "前面矢板側", "腐食しろ（mm)", 420, 240},
    {{"txt_gm14", 19}, "前面矢板側", "", 360, 2880},
    {{"lbl_gm14", 22}, "控え工側", "腐食しろ（mm）", 420, 240},
    {{"txt_gm14", 20}, "控え工側", "", 360, 2880},
    {{"lbl_gm14", 23}, "タイ材", "腐食しろ（mm）", 480, 300},
    {{"txt_gm14", 21}, "タイ材", "", 420, 3120},
};

// Switches the mode through the menu as a user would, then checks everything that must follow it
// in one place, expect_mode, which the tests call after each way of reaching a mode.
class CalcModeTest : public PagesTest {
 public:
  // The action is looked up by object name and used at once, so mode must be one that has a menu
  // action, 0 or 1 in these tests.
  void choose_mode(int mode) { form().findChild<QAction*>("mode_menu_" + QString::number(mode))->trigger(); }
  // Group boxes, labels and buttons keep their text under different properties, so the widget's
  // real type decides which one is read. Any other type gives "?", which matches no expected
  // caption.
  QString caption_of(std::string_view array, int index) {
    QWidget* control = this->control<QWidget>(array, index);
    if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    return "?";
  }
  // Compares the record, the menu, the mode label and all three tables with one mode. It changes
  // nothing, so it can follow a menu choice, an opened project or a new one alike.
  void expect_mode(int mode) {
    const bool river = mode == 1;
    EXPECT_EQ(ProjectInfo.calc_mode, mode);
    // The two actions must exclude each other: mode 1 needs the first unchecked as well as the
    // second checked.
    EXPECT_EQ(form().findChild<QAction*>("mode_menu_0")->isChecked(), !river);
    EXPECT_EQ(form().findChild<QAction*>("mode_menu_1")->isChecked(), river);
    EXPECT_EQ(form().findChild<QLabel*>("Label1")->text().toStdString(), river ? "河川" : "港湾・漁港");
    for (const Caption& c : kCaptions)
      EXPECT_EQ(caption_of(c.array, c.index).toStdString(), river ? c.river : c.port) << c.array << "_" << c.index;
    for (const Member& m : kPortOnly)
      EXPECT_EQ(own_visible(control<QWidget>(m.array, m.index)), !river) << m.array << "_" << m.index;
    for (const Allowance& a : kAllowances)
      EXPECT_EQ(own_visible(control<QWidget>(a.control.array, a.control.index)), river);
  }
};

TEST_F(CalcModeTest, EveryCaptionAndTheCorrosionInputsFollowTheMode) {
  start_with_pages();
  expect_mode(0);
  // Starting from mode 0, this order passes through all four transitions: 0 to 1, 1 to 0, 1 to 1
  // and 0 to 0. Choosing the current mode again must leave every caption in place.
  for (int mode : {1, 0, 1, 1, 0, 0}) {
    SCOPED_TRACE(mode);
    choose_mode(mode);
    expect_mode(mode);
  }
  // Other captions that name the sea keep their wording.
  choose_mode(1);
  EXPECT_EQ(form().tab_gm(11)->tabText(1).toStdString(), "海側土層");
}

TEST_F(CalcModeTest, RiverModeMovesTheAllowancesToTheirPlacesInTheirFrames) {
  start_with_pages();
  std::vector<std::pair<int, int>> port_places;
  for (const Allowance& a : kAllowances) {
    QWidget* control = this->control<QWidget>(a.control.array, a.control.index);
    port_places.emplace_back(control->x(), control->y());
  }
  choose_mode(1);
  // The page has to be on screen, because isVisibleTo also takes the parents between the control
  // and the form into account.
  choose_item(5);
  for (const Allowance& a : kAllowances) {
    SCOPED_TRACE(std::string(a.control.array) + "_" + std::to_string(a.control.index));
    QWidget* control = this->control<QWidget>(a.control.array, a.control.index);
    // The position is relative to the parent, so the parent must be the frame itself. The
    // assertion below stops the test before a null frame is used.
    auto* frame = qobject_cast<QGroupBox*>(control->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title().toStdString(), a.frame);
    // Boxes have no caption, and caption_of would answer "?" for them, so an empty caption skips
    // the comparison.
    if (*a.caption) {
      EXPECT_EQ(caption_of(a.control.array, a.control.index).toStdString(), a.caption);
    }
    // Adding 7 before dividing by 15 rounds to the nearest pixel: a left of 2760 gives 2767 / 15 =
    // 184.
    EXPECT_EQ(control->x(), (a.left + 7) / 15);
    EXPECT_EQ(control->y(), (a.top + 7) / 15);
    EXPECT_TRUE(control->isVisibleTo(&form()));
    // The whole control lies inside its frame.
    EXPECT_LE(control->geometry().right(), frame->width());
    EXPECT_LE(control->geometry().bottom(), frame->height());
  }
  // The front wall's allowance boxes show with their frame.
  EXPECT_TRUE(box("txt_gm14", 16)->isVisibleTo(&form()));
  EXPECT_TRUE(box("txt_gm14", 17)->isVisibleTo(&form()));
  choose_mode(0);
  for (std::size_t i = 0; i < std::size(kAllowances); ++i) {
    QWidget* control = this->control<QWidget>(kAllowances[i].control.array, kAllowances[i].control.index);
    // Going back to port mode clears the control's own flag but does not move it, so x still
    // matches the river table.
    EXPECT_FALSE(own_visible(control));
    EXPECT_EQ(control->x(), (kAllowances[i].left + 7) / 15) << "port mode leaves them where they are";
  }
}

// Adds the reading of CAL_HKE.DAT, so that a test can follow a setting from the menu into the file
// a calculation run writes.
class CalcModeRunTest : public CalcModeTest {
 public:
  // The CAL_HKE.DAT value before the key.
  int cal_hke_value(const std::string& key) {
    // The first line that contains the key counts. std::stoi reads the number at its start and
    // stops at the text after it; it throws if the line does not begin with a number. Without a
    // matching line the result is -99, which no test expects.
    for (const std::string& line : lines_of(programs() / "CAL_HKE.DAT"))
      if (line.find(key) != std::string::npos) return std::stoi(line);
    return -99;
  }
};

TEST_F(CalcModeRunTest, RiverModeForcesThreeSettingsThatPortModeKeeps) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  // Settings river mode does not allow, as an older project may hold them.
  design_data().SekkeiJk.design_standard = 1;
  // The record is set directly and then shown by fill_all. The two assertions below prove that the
  // pages really start from the disallowed choices, so the later checks show a change.
  design_data().SindoJk.kh_input_mode = 1;
  design_data().FusyokuJk.corroded_section_mode = 0;
  page_registry().fill_all(design_data());
  ASSERT_TRUE(option("opt_gm1", 1)->isChecked());
  ASSERT_TRUE(option("opt_gm14", 2)->isChecked());

  choose_mode(1);
  // The switch must reach both the record and the options. If one of them kept the old value, the
  // next fill or store could bring it back.
  EXPECT_EQ(design_data().SekkeiJk.design_standard, 0);
  EXPECT_EQ(design_data().SindoJk.kh_input_mode, 0);
  EXPECT_EQ(design_data().FusyokuJk.corroded_section_mode, 1);
  EXPECT_TRUE(option("opt_gm1", 0)->isChecked());
  EXPECT_TRUE(option("opt_gm3", 0)->isChecked());
  EXPECT_TRUE(option("opt_gm14", 3)->isChecked());

  // The same mode again runs every step: a choice made meanwhile is forced back.
  option("opt_gm14", 2)->click();
  // Option and record are both set back by hand, so the repeated mode 1 has to correct each of
  // them.
  design_data().FusyokuJk.corroded_section_mode = 0;
  choose_mode(1);
  EXPECT_TRUE(option("opt_gm14", 3)->isChecked());
  EXPECT_EQ(design_data().FusyokuJk.corroded_section_mode, 1);

  // Port mode does not bring back the earlier choices: the options stay where river mode put them.
  choose_mode(0);
  EXPECT_TRUE(option("opt_gm1", 0)->isChecked());
  EXPECT_TRUE(option("opt_gm3", 0)->isChecked());
  EXPECT_TRUE(option("opt_gm14", 3)->isChecked());
  choose_mode(1);

  const std::string saved = project("river.vk3");
  ASSERT_TRUE(savefile(saved));
  answers({"No"});  // the save question
  boxes_of([&] { f.run_command("mnuCal"); });
  EXPECT_EQ(cal_hke_value("$計算モードフラグ"), 1);
  // The record holds 0 for the design standard at this point and the file gives 1, whereas the
  // corrosion setting is 1 in both.
  EXPECT_EQ(cal_hke_value("$設計基準"), 1);
  EXPECT_EQ(cal_hke_value("$腐食SW"), 1);

  // A project saved in river mode opens in river mode, whatever was on screen.
  choose_mode(0);
  // The screen is in port mode and the record is blank, so mode 1 after loading can come from the
  // saved file alone.
  design_data() = DesignData{};
  ASSERT_TRUE(load_project(f, saved));
  expect_mode(1);
  EXPECT_EQ(design_data().SekkeiJk.design_standard, 0);
  EXPECT_EQ(design_data().SindoJk.kh_input_mode, 0);
  EXPECT_EQ(design_data().FusyokuJk.corroded_section_mode, 1);
  // The reverse case: a port project opened while river mode is on screen must switch everything
  // back.
  ASSERT_TRUE(load_project(f, sample_project()));
  expect_mode(0);
}

// Switching the mode with no other edit must raise the save question on closing. Cancel then
// refuses the close, hence the false result.
TEST_F(CalcModeRunTest, AModeSwitchIsAChangeOfTheProject) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  choose_mode(1);
  answers({"Cancel"});
  const std::vector<std::string> boxes = boxes_of([&] { EXPECT_FALSE(f.close()); });
  ASSERT_EQ(boxes.size(), 1u);
  // The recorded box is one line with tabs between its marker, title, text and the answer given.
  EXPECT_EQ(boxes[0], "KPZBOX\t保存確認\t検討条件が更新されています。保存しますか？\tCancel");
}

TEST_F(CalcModeRunTest, TheRiverSampleOpensInRiverModeUnchanged) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project("sample_river_pipe")));
  expect_mode(1);
  choose_item(5);
  EXPECT_TRUE(box("txt_gm14", 16)->isVisibleTo(&f));
  EXPECT_FALSE(box("txt_gm14", 2)->isVisibleTo(&f));
  // The answer is ready in case a question appears: Cancel would refuse the close and fail the
  // inner check as well as the empty list.
  answers({"Cancel"});
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(f.close()); }).empty()) << "no question for a project just opened";
}

TEST_F(CalcModeRunTest, NewAppliesTheStartingMode) {
  Form1& f = start_with_pages();
  // The starting mode differs from the one on screen, so the switch can come only from the new
  // project. The second round tests the way back and leaves the global setting at 0.
  AppState.default_calc_mode = 1;
  answers({"No"});
  boxes_of([&] { f.run_command("file_new"); });
  expect_mode(1);
  AppState.default_calc_mode = 0;
  answers({"No"});
  boxes_of([&] { f.run_command("file_new"); });
  expect_mode(0);
}

}  // namespace
}  // namespace kpz::test
