// Page 9, the anchor slab: the start of the active failure plane by the front
// wall's embedment method, the section method's rule, the factor columns of the
// studied situations, and the slab data through Save, Open, F5 and F6.
#include "main/pages_general/anchor_slab_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "main/catalogues/project_binding.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/pages/page_registry.h"
#include "main/pages_general/input_pages.h"
#include "main/pages_rules/anchor_slab_rules.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

// Exercises the anchor slab page through its fill, set_hikaeban_jk, and its store,
// put_hikaeban_jk. Most tests write the design record, fill the controls, check what is chosen and
// enabled, then store and check the record again. Both steps may correct the record, and both
// depend on fields of SekkeiJk, so those must be set before the call they are meant to influence.
// The pages have to be started before a control is looked up. AnchorSlabRunTest below builds on
// this fixture and follows edits through saving, loading and the calculation commands, down to the
// values written to CAL_HKE.DAT.
class AnchorSlabPageTest : public PagesTest {
 public:
  bool on(std::string_view array, int index) { return own_enabled(control<QWidget>(array, index)); }
  bool chosen(int index) { return option("opt_gm20", index)->isChecked(); }
  // Page 9 on screen, as 控え版 on page 0 and the anchorage item lead to it.
  void show_page() {
    choose_item(0);
    option("opt_gm1", 13)->click();
    choose_item(4);
    // In a helper, a failed ASSERT returns from the helper only. The calling test goes on with the
    // failure recorded, and its later checks may then fail as a consequence.
    ASSERT_EQ(form().tab_no, 9);
  }
  // The anchor-slab sample with its factors in the projects folder; its path.
  std::string slab_sample() { return sample_project("sample_anchor_slab"); }
};

// Covers how start and flag become one choice. With method 1 a start of 2 shows as option 2 when
// the flag is 0 and as option 5 when it is 1; with method 0 the options 2 and 5 are off.
TEST_F(AnchorSlabPageTest, TheStartFollowsTheEmbedmentMethodInFillAndStore) {
  start_with_pages();
  QWidget& f = form();
  struct Case {
    int method;
    int start;
    int flag;
    bool virtual_on, zero_point_on;  // opt_gm20(1); opt_gm20(2) and (5)
    int selected;                    // -1 none
    int filled_start;
    int stored_start, stored_flag;
  };
  // Row {1, 1, 1}: method 1 does not offer start 1, so the fill changes it to 2 and, as the flag
  // is set, selects option 5; the store keeps 2 and 1. Row {0, 2, 1} goes the other way, from 2 to
  // 1, with its flag kept. In the last row the start 7 matches no option: nothing is selected, the
  // fill leaves the 7, and the store then writes 2 with flag 1.
  const Case cases[] = {
      {0, 0, 0, true, false, 0, 0, 0, 0},  {0, 1, 0, true, false, 1, 1, 1, 0},  {0, 2, 1, true, false, 1, 1, 1, 1},
      {1, 0, 1, false, true, 0, 0, 0, 1},  {1, 1, 0, false, true, 2, 2, 2, 0},  {1, 1, 1, false, true, 5, 2, 2, 1},
      {1, 2, 1, false, true, 5, 2, 2, 1},  {1, 2, 0, false, true, 2, 2, 2, 0},  {2, 2, 1, false, false, 0, 0, 0, 1},
      {2, 1, 0, false, false, 0, 0, 0, 0}, {3, 1, 0, false, false, 1, 1, 1, 0}, {3, 7, 0, false, false, -1, 7, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + " start " + std::to_string(c.start) + " flag " +
                 std::to_string(c.flag));
    HikaebanJkRecord& b = design_data().HikaebanJk;
    design_data().SekkeiJk.embedment_method = static_cast<std::int16_t>(c.method);
    select_option(option("opt_gm20", 0));  // a selection left by an earlier case
    b.active_plane_start = static_cast<std::int16_t>(c.start);
    b.deflection_flag = static_cast<std::int16_t>(c.flag);
    set_hikaeban_jk(f);
    EXPECT_TRUE(on("opt_gm20", 0));
    EXPECT_EQ(on("opt_gm20", 1), c.virtual_on);
    EXPECT_EQ(on("opt_gm20", 2), c.zero_point_on);
    EXPECT_EQ(on("opt_gm20", 5), c.zero_point_on);
    // Options 0, 1, 2 and 5 form the choice of the start; 3 and 4 belong to the section method. A
    // selected value of -1 equals none of the indices, so all four must be off.
    for (int index : {0, 1, 2, 5}) EXPECT_EQ(chosen(index), index == c.selected) << index;
    // Checked before the store runs, because the store writes the same field and would hide what
    // the fill did.
    EXPECT_EQ(b.active_plane_start, c.filled_start) << "corrected by the fill";
    put_hikaeban_jk(f);
    EXPECT_EQ(b.active_plane_start, c.stored_start);
    EXPECT_EQ(b.deflection_flag, c.stored_flag);
  }
}

// The choice on the page can be out of date when it is stored, because the method is changed
// elsewhere. The store therefore has to apply the current method's rule and cannot rely on the
// correction made by the fill.
TEST_F(AnchorSlabPageTest, TheStoreCorrectsTheStartAfterTheMethodChangedOnPageZero) {
  start_with_pages();
  QWidget& f = form();
  HikaebanJkRecord& b = design_data().HikaebanJk;
  struct Case {
    int filled_method, start, flag, stored_method;
    int stored_start, stored_flag;
  };
  // First row: filled under method 0 with start 1, stored under method 1, which turns the start
  // into 2. The third row goes back from 2 to 1 and keeps its flag. Method 2 has only start 0, so
  // the fourth row ends there, while a start of 0 is kept in the last two rows.
  const Case cases[] = {{0, 1, 0, 1, 2, 0}, {0, 1, 1, 1, 2, 1}, {1, 2, 1, 0, 1, 1},
                        {1, 2, 0, 2, 0, 0}, {0, 0, 0, 1, 0, 0}, {2, 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.filled_method) + " -> " + std::to_string(c.stored_method));
    design_data().SekkeiJk.embedment_method = static_cast<std::int16_t>(c.filled_method);
    b.active_plane_start = static_cast<std::int16_t>(c.start);
    b.deflection_flag = static_cast<std::int16_t>(c.flag);
    set_hikaeban_jk(f);
    // Changed between fill and store on purpose: the controls still show the choice made under the
    // old method while the record already has the new one.
    design_data().SekkeiJk.embedment_method = static_cast<std::int16_t>(c.stored_method);
    put_hikaeban_jk(f);
    EXPECT_EQ(b.active_plane_start, c.stored_start);
    EXPECT_EQ(b.deflection_flag, c.stored_flag);
  }
}

// Runs all eight combinations of method, seismic and traction. The allowable stresses depend on
// the method and the situation together, the factor columns on the situations alone.
TEST_F(AnchorSlabPageTest, SectionMethodAndStudiedSituationsSwitchTheInputs) {
  start_with_pages();
  show_page();
  QWidget& f = form();
  QTabWidget* tabs = form().tab_gm(9);
  // Label and box of the allowable stresses: rows persistent, seismic, traction of four frames.
  const int labels[4][3] = {{7, 8, 42}, {34, 35, 43}, {37, 36, 44}, {38, 39, 45}};
  // Same layout as the labels: one line per frame, one column per situation. The two tables are
  // read with the same indices, so a change in one needs the matching change in the other.
  const int boxes[4][3] = {{7, 8, 37}, {30, 31, 38}, {32, 33, 39}, {34, 35, 40}};
  for (int method : {0, 1})
    for (int seismic : {0, 1})
      for (int traction : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method) + " seismic " + std::to_string(seismic) + " traction " +
                     std::to_string(traction));
        DesignData& d = design_data();
        // Kept at 1 throughout, which is why the first entry of rows below is a constant true.
        d.SekkeiJk.review_persistent = 1;
        d.SekkeiJk.review_seismic = static_cast<std::int16_t>(seismic);
        d.SekkeiJk.review_traction = static_cast<std::int16_t>(traction);
        d.HikaebanJk.section_method = static_cast<std::int16_t>(method);
        set_hikaeban_jk(f);
        const bool allowable = method == 0;
        EXPECT_EQ(chosen(3), allowable);
        EXPECT_EQ(chosen(4), !allowable);
        EXPECT_FALSE(on("opt_gm20", 3)) << "never offered";
        EXPECT_EQ(on("txt_gm20", 9), !allowable);
        EXPECT_EQ(on("lbl_gm20", 9), !allowable);
        EXPECT_EQ(tabs->isTabEnabled(1), !allowable);
        const bool rows[3] = {true, seismic == 1, traction == 1};
        for (int frame = 0; frame < 4; ++frame) {
          EXPECT_EQ(on("fra_gm20", std::vector<int>{6, 14, 15, 16}[frame]), allowable);
          for (int row = 0; row < 3; ++row) {
            // Needs both conditions. With method 0, no seismic and traction on, the first and
            // third rows of each frame are enabled and the second is off; with method 1 all are
            // off whatever is studied.
            EXPECT_EQ(on("lbl_gm20", labels[frame][row]), allowable && rows[row]) << frame << "," << row;
            EXPECT_EQ(on("txt_gm20", boxes[frame][row]), allowable && rows[row]) << frame << "," << row;
          }
        }
        // The factor columns and the safety factors follow the studied situations alone.
        for (int box : {18, 21, 24, 27}) EXPECT_EQ(on("txt_gm20", box), seismic == 1) << box;
        for (int label : {22, 23, 29}) EXPECT_EQ(on("lbl_gm20", label), seismic == 1) << label;
        EXPECT_EQ(on("txt_gm20", 41), traction == 1);
        EXPECT_EQ(on("txt_gm20", 43), traction == 1);
        EXPECT_EQ(on("lbl_gm20", 47), traction == 1);
        // The only one of these boxes that needs both situations; its neighbours 41 and 43 follow
        // traction alone.
        EXPECT_EQ(on("txt_gm20", 42), seismic == 1 && traction == 1);
        EXPECT_TRUE(on("txt_gm20", 17));
        EXPECT_EQ(on("txt_gm20", 1), seismic == 1);
        EXPECT_EQ(on("txt_gm20", 36), traction == 1);
        // Option 3 cannot be chosen by the user, yet it is shown selected for a stored 0, and the
        // store has to write that 0 back instead of moving the project to the other method.
        put_hikaeban_jk(f);
        EXPECT_EQ(d.HikaebanJk.section_method, method) << "a stored 0 is kept";
      }
  // A click on another option re-applies the method's sub-tab state and nothing else.
  design_data().HikaebanJk.section_method = 0;
  set_hikaeban_jk(f);
  // Switched on by hand against what the fill for method 0 gives. If the click below repeated the
  // whole fill, the box would go off again and show it.
  control<QWidget>("txt_gm20", 9)->setEnabled(true);
  option("opt_gm20", 7)->click();
  EXPECT_FALSE(tabs->isTabEnabled(1));
  EXPECT_TRUE(on("txt_gm20", 9)) << "a click on the crack edition leaves the other controls";
  // This click changes the section method itself. Besides opening the second sub-tab it switches
  // off frame 6, which the fill for method 0 had enabled.
  option("opt_gm20", 4)->click();
  EXPECT_TRUE(tabs->isTabEnabled(1));
  EXPECT_TRUE(on("txt_gm20", 9));
  EXPECT_FALSE(on("fra_gm20", 6));
}

TEST_F(AnchorSlabPageTest, ValuesShowWithTheirPatternsAndOddCodesAreKept) {
  start_with_pages();
  show_page();
  QWidget& f = form();
  HikaebanJkRecord& b = design_data().HikaebanJk;
  b.crack_width_factor = 0.25;
  b.thickness = 0.5;
  // 7.25 and the 1.125 below are exact in binary, so they are true halfway cases: the page shows
  // 7.3 and 1.13, rounding away from zero, where rounding to even would give 7.2 and 1.12.
  b.cover = {7, 7.25, 0};
  b.concrete_strength = 24;
  b.load_factor[1][2] = 1.125;
  b.surcharge_in_angle = {0, 0, 0};
  // 5 matches neither crack edition, and the 9 and 14 below match no list item. They test that a
  // code the page cannot show survives a fill and a store.
  b.crack_check_code = 5;
  b.rebar_grade = 9;
  b.bar_diameter = {3, 14, 0};
  b.section_method = 1;
  set_hikaeban_jk(f);
  EXPECT_EQ(box("txt_gm20", 29)->text(), "0.2500");
  EXPECT_EQ(box("txt_gm20", 2)->text(), "0.50");
  EXPECT_EQ(box("txt_gm20", 4)->text(), "7.3");
  EXPECT_EQ(box("txt_gm20", 10)->text(), "24.0");
  EXPECT_EQ(box("txt_gm20", 43)->text(), "1.13");
  // "主働崩壊角" is always considered: shown ticked and never offered.
  auto* active_angle = control<QCheckBox>("chk_gm20", 2);
  EXPECT_TRUE(active_angle->isChecked());
  EXPECT_FALSE(own_enabled(active_angle));
  EXPECT_FALSE(control<QCheckBox>("chk_gm20", 3)->isChecked());
  EXPECT_FALSE(chosen(6));
  EXPECT_FALSE(chosen(7));
  EXPECT_EQ(control<QComboBox>("cbo_gm20", 2)->currentIndex(), -1);
  EXPECT_EQ(control<QComboBox>("cbo_gm20", 0)->currentText(), "D13");
  EXPECT_EQ(control<QComboBox>("cbo_gm20", 1)->currentIndex(), -1);
  put_hikaeban_jk(f);
  // The record held 0. The box is ticked whatever the record says, so the store turns the entry
  // into 1, while entry 1 stays 0.
  EXPECT_EQ(b.surcharge_in_angle[0], 1);
  EXPECT_EQ(b.surcharge_in_angle[1], 0);
  EXPECT_EQ(b.crack_check_code, 5) << "neither edition chosen keeps the code";
  EXPECT_EQ(b.rebar_grade, 9) << "no item shown keeps the code";
  EXPECT_EQ(b.bar_diameter[1], 14);
  EXPECT_EQ(b.bar_diameter[0], 3);
  // The store reads back the displayed text, so digits beyond the pattern are lost: 7.25 becomes
  // 7.3 for good. The crack width factor has a pattern of four decimals and keeps its 0.25.
  EXPECT_DOUBLE_EQ(b.cover[1], 7.3);
  EXPECT_DOUBLE_EQ(b.load_factor[1][2], 1.13);
  EXPECT_DOUBLE_EQ(b.crack_width_factor, 0.25);
  // Once an edition is chosen, the unknown 5 is replaced by that option's code.
  option("opt_gm20", 7)->click();
  put_hikaeban_jk(f);
  EXPECT_EQ(b.crack_check_code, 1);
}

TEST_F(AnchorSlabPageTest, FillAndStoreLeaveTheTemplateAndTheSlabSampleByteForByte) {
  Form1& f = start_with_pages();
  // Unlike the odd values of the previous test, the contents of these two files have to come
  // through fill and store without any change, so that merely visiting the page leaves such a
  // project as it was.
  for (const std::string& path : {(programs() / "新規.vk3").string(), slab_sample()})
    expect_fill_and_store_keep_bytes(f, path, set_hikaeban_jk, put_hikaeban_jk);
}

TEST_F(AnchorSlabPageTest, HelpButtonsRunTheWindowsHelpCommandOfTheirSubTab) {
  Form1& f = start_with_pages();
  std::vector<int> ran;
  for (int index : {20, 21})
    f.set_command_handler("cmdHelp_" + std::to_string(index), [&ran, index] { ran.push_back(index); });
  show_page();
  control<QPushButton>("cmdHelp", 20)->click();
  // Button 21 belongs to the second sub-tab, so that tab is brought to the front before the click.
  f.tab_gm(9)->setCurrentIndex(1);
  control<QPushButton>("cmdHelp", 21)->click();
  EXPECT_EQ(ran, (std::vector<int>{20, 21}));
}

// Adds lookups in the condition file, whose lines start with the value and end with a key such as
// "$崩壊角立ち上げ位置SW". The key is matched at the end of the line, and the first match wins.
class AnchorSlabRunTest : public AnchorSlabPageTest {
 public:
  // The CAL_HKE.DAT line that ends in the key, without its trailing blanks.
  std::string line_with(const std::string& key) {
    // Taken by value because the blanks are cut off the copy.
    for (std::string line : lines_of(programs() / "CAL_HKE.DAT")) {
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
      // The length is tested first: the sizes are unsigned, and for a line shorter than the key
      // the subtraction would wrap around to a huge position.
      if (line.size() >= key.size() && line.compare(line.size() - key.size(), key.size(), key) == 0) return line;
    }
    return {};
  }
  int value_of(const std::string& key) {
    const std::string line = line_with(key);
    // Returns -99 when no line ends in the key, so a missing entry shows up as a wrong number.
    // std::stoi reads the leading integer and ignores the key after it; a line that does not start
    // with a number makes it throw.
    return line.empty() ? -99 : std::stoi(line);
  }
};

TEST_F(AnchorSlabRunTest, ChoosingTheSlabOpensPageNineAndItsEditsSurviveSaveOpenF5AndF6) {
  Form1& f = start_on_sample_page(0);
  option("opt_gm1", 12)->click();
  auto* f6 = f.findChild<QAction*>("mnuCalHkeBan");
  ASSERT_NE(f6, nullptr);
  // With option 12 the slab calculation is not offered; option 13 enables it at once, before page
  // 9 has been opened.
  EXPECT_FALSE(f6->isEnabled());
  option("opt_gm1", 13)->click();
  EXPECT_TRUE(f6->isEnabled());
  choose_item(4);
  EXPECT_EQ(f.tab_no, 9);
  EXPECT_TRUE(f.tab_gm(9)->isVisibleTo(&f));

  option("opt_gm20", 4)->click();
  control<QCheckBox>("chk_gm20", 0)->setChecked(true);
  control<QCheckBox>("chk_gm20", 1)->setChecked(true);
  control<QCheckBox>("chk_gm20", 3)->setChecked(false);
  box("txt_gm20", 2)->setText("0.5");
  box("txt_gm20", 3)->setText("7");
  box("txt_gm20", 4)->setText("7");
  box("txt_gm20", 5)->setText("250");
  box("txt_gm20", 6)->setText("250");
  control<QComboBox>("cbo_gm20", 2)->setCurrentIndex(4);
  control<QComboBox>("cbo_gm20", 0)->setCurrentIndex(5);
  box("txt_gm20", 10)->setText("24");
  // Paired by position with the texts below: box 13 gets "1.3", box 41 "1.0", box 28 "1.0". The
  // loop takes its length from this array, so both must keep the same 19 entries.
  const int factor_boxes[] = {13, 14, 15, 16, 17, 18, 19, 41, 42, 43, 20, 21, 22, 23, 24, 25, 26, 27, 28};
  const char* const factors[] = {"1.3", "1.0", "1.0", "1.0", "1.5", "1.5", "1.0", "1.0", "1.0", "1.0",
                                 "1.1", "1.1", "1.1", "1.3", "1.3", "1.3", "1.1", "1.1", "1.0"};
  for (std::size_t i = 0; i < std::size(factor_boxes); ++i) box("txt_gm20", factor_boxes[i])->setText(factors[i]);
  box("txt_gm20", 29)->setText("0.005");
  option("opt_gm20", 7)->click();
  // The test never calls the store itself. It leaves the page as a user would, before the file is
  // written.
  choose_item(0);

  const std::string saved = project("slab.vk3");
  ASSERT_TRUE(savefile(saved));
  // Clears the design data, so that the values checked after loading can only come from the saved
  // file.
  design_data() = DesignData{};
  ASSERT_TRUE(load_project(f, saved));
  const HikaebanJkRecord& b = design_data().HikaebanJk;
  EXPECT_EQ(design_data().SekkeiJk.anchorage_type, 1);
  EXPECT_DOUBLE_EQ(b.thickness, 0.5);
  EXPECT_DOUBLE_EQ(b.pitch[1], 250);
  EXPECT_EQ(b.rebar_grade, 4);
  EXPECT_EQ(b.bar_diameter[0], 5);
  EXPECT_EQ(b.section_method, 1);
  EXPECT_EQ(b.crack_check_code, 1);
  EXPECT_DOUBLE_EQ(b.structure_factor[2], 1.0);
  EXPECT_DOUBLE_EQ(b.crack_width_factor, 0.005);
  choose_item(4);
  // The box was given "0.5"; after the reload it shows the value in its pattern with two decimals.
  EXPECT_EQ(box("txt_gm20", 2)->text(), "0.50");
  EXPECT_EQ(control<QComboBox>("cbo_gm20", 0)->currentText(), "D19");

  answers({"No"});  // the save question
  // The slab's levels, which F5 asks for before any condition file.
  design_data().HikaebanJk.slab_top = 0.5;
  design_data().HikaebanJk.slab_bottom = -1.5;
  // The levels were written straight into the record. Filling the pages brings the controls into
  // line with it, so a later store writes the same levels and not the earlier ones.
  page_registry().fill_all(design_data());
  boxes_of([&] { f.run_command("mnuCal"); });
  // The four flags mirror the check boxes: 0 and 1 were ticked above, 2 is always ticked, and 3
  // was cleared.
  EXPECT_EQ(value_of("$上載荷重考慮フラグ(主働土圧)"), 1);
  EXPECT_EQ(value_of("$上載荷重考慮フラグ(受働土圧)"), 1);
  EXPECT_EQ(value_of("$上載荷重考慮フラグ(主働崩壊角)"), 1);
  EXPECT_EQ(value_of("$上載荷重考慮フラグ(受働崩壊角)"), 0);

  // F6 takes the slab as the page holds it, over the anchorage run of the slab example.
  const std::filesystem::path run =
      std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases/sample_anchor_slab_hikae/out";
  std::filesystem::copy_file(run / "HIKAEBAN.DAT", programs() / "HIKAEBAN.DAT",
                             std::filesystem::copy_options::overwrite_existing);
  // Removed first, so that the file's existence at the end shows that this run wrote it. Removing
  // a file that is not there is no error.
  std::filesystem::remove(programs() / "RPTQ7000.PDT");
  const std::vector<std::string> boxes = boxes_of([&] { f.run_command("mnuCalHkeBan"); });
  // Boxes as such are allowed; only one that reports 中止 fails the test.
  for (const std::string& line : boxes) EXPECT_EQ(line.find("中止"), std::string::npos) << line;
  EXPECT_TRUE(std::filesystem::exists(programs() / "RPTQ7000.PDT"));
}

TEST_F(AnchorSlabRunTest, AMethodChangedOnPageZeroReachesTheStartInCalHke) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, slab_sample()));
  // Item 4 leads to the slab page only for this kind of anchorage, so the clicks below depend on
  // it.
  ASSERT_EQ(design_data().SekkeiJk.anchorage_type, 1);
  choose_item(0);
  option("opt_gm1", 2)->click();  // free earth support
  choose_item(4);
  option("opt_gm20", 1)->click();  // 仮想海底面
  // Page 9 is not opened again after this, so no later visit to it can correct the start for the
  // new method before the calculation.
  choose_item(0);
  option("opt_gm1", 9)->click();  // Rowe's method allows only the design sea bed
  answers({"No"});
  boxes_of([&] { f.run_command("mnuCal"); });
  EXPECT_EQ(design_data().HikaebanJk.active_plane_start, 0);
  // The file's switch has its own code: start 0 in the record is written as 1. A result of -99
  // would mean that the line is not in the file.
  EXPECT_EQ(value_of("$崩壊角立ち上げ位置SW"), 1) << "from the design sea bed";
}

}  // namespace
}  // namespace kpz::test
