// Page 2, the front sheet pile: the section-pick matching, the depth and pipe
// grids, the rules and the binding against the design data.
#include "main/pages_general/front_sheet_pile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>

#include "main/catalogues/catalogue_lists.h"
#include "main/catalogues/catalogues.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/catalogues/project_binding.h"
#include "main/pages_general/input_pages.h"
#include "main/pages_general/section_picks.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

// ---- pick matching -------------------------------------------------------

struct Entry {
  // Unique only together with user_added: an installed and a user-added section may both be number
  // 3.
  std::int16_t number;
  std::int16_t user_added;
};

// The entries must fit the storage of a default-made catalogue, since nothing here checks the
// bound. Labels are built from the index, not the number, so they differ even where two entries
// share a number.
SheetPileCatalogue catalogue_of(const std::vector<Entry>& entries) {
  SheetPileCatalogue c;
  c.count = static_cast<std::int16_t>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    c.number[i] = entries[i].number;
    c.user_added[i] = entries[i].user_added;
    c.entries[i] = "SP-" + std::to_string(i);
  }
  return c;
}

// The list rows as the list builder makes them: one per entry numbered above 0.
void build_rows(QListWidget& list, const SheetPileCatalogue& c) {
  // Clearing first lets a test rebuild the same list for a changed catalogue. The rows get text
  // only; the entry index that selected_entries reads is put on them later, by
  // select_section_picks or tag_section_rows.
  list.clear();
  for (const std::string& row : sheet_pile_list_rows(c)) list.addItem(QString::fromStdString(row));
}

struct Stored {
  std::int16_t count = 0;
  PickList picks{};
  std::int16_t user_count = 0;
  PickList user_picks{};
  // The result points into this object, so it is good only while the object lives, and a store
  // through it changes these members directly.
  SectionPicks ref() { return {&count, &picks, &user_count, &user_picks}; }
};

// Returns catalogue indexes in row order, not row numbers. An untagged row would read as entry 0,
// so the rows must be tagged before this is called.
std::vector<int> selected_entries(const QListWidget& list) {
  std::vector<int> entries;
  for (int r = 0; r < list.count(); ++r)
    if (list.item(r)->isSelected()) entries.push_back(list.item(r)->data(kEntryRole).toInt());
  return entries;
}

using SectionPicksTest = PagesTest;

TEST_F(SectionPicksTest, PicksAreMatchedByNumberAndKindAndStoredInCatalogueOrder) {
  // Three installed sections and two user-added ones; number 3 is shared.
  const SheetPileCatalogue c = catalogue_of({{3, 0}, {7, 0}, {15, 0}, {3, 1}, {8, 1}});
  QListWidget list;
  list.setSelectionMode(QAbstractItemView::MultiSelection);
  build_rows(list, c);

  Stored s;
  s.picks[0] = 15;
  s.picks[1] = 3;
  s.count = 2;
  // 15 is entry 2 and 3 is entry 0, so the picks 15, 3 select the entries 0 and 2 and are stored
  // back as 3, 15. Entry 3 is also numbered 3 but is user-added, and stays unselected.
  select_section_picks(list, c, s.ref());
  EXPECT_EQ(selected_entries(list), (std::vector<int>{0, 2})) << "a shared number selects its own kind only";
  store_section_picks(list, c, s.ref());
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.picks[0], 3);
  EXPECT_EQ(s.picks[1], 15);
  EXPECT_EQ(s.user_count, 0);

  Stored user;
  user.user_picks[0] = 3;
  user.user_picks[1] = 99;  // no such entry: dropped
  user.user_count = 2;
  select_section_picks(list, c, user.ref());
  EXPECT_EQ(selected_entries(list), (std::vector<int>{3}));
  store_section_picks(list, c, user.ref());
  EXPECT_EQ(user.user_count, 1);
  EXPECT_EQ(user.user_picks[0], 3);
  // The store also clears the slot that held the dropped 99, so no old number is left behind the
  // new count.
  EXPECT_EQ(user.user_picks[1], 0);
  EXPECT_EQ(user.count, 0);

  // A pick after a gap (an older file's zero) is matched all the same.
  Stored gap;
  gap.picks[0] = 7;
  gap.picks[2] = 15;
  // The count covers slot 0 alone. That 15 in slot 2 is still selected shows that matching does
  // not stop at the count or at the first zero.
  gap.count = 1;
  select_section_picks(list, c, gap.ref());
  EXPECT_EQ(selected_entries(list), (std::vector<int>{1, 2}));
}

TEST_F(SectionPicksTest, AnEmptyCatalogueStoresNothingAtAll) {
  const SheetPileCatalogue c = catalogue_of({});
  QListWidget list;
  Stored s;
  // Every slot and both counts start with old values. With no row to select, the store must still
  // reset them all, not just leave them alone.
  s.picks.fill(5);
  s.user_picks.fill(6);
  s.count = 101;
  s.user_count = 101;
  select_section_picks(list, c, s.ref());
  store_section_picks(list, c, s.ref());
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.user_count, 0);
  for (std::size_t k = 0; k < s.picks.size(); ++k) {
    EXPECT_EQ(s.picks[k], 0) << k;
    EXPECT_EQ(s.user_picks[k], 0) << k;
  }
}

TEST_F(SectionPicksTest, AnEntryNumberedZeroShiftsNoRow) {
  // The entry numbered 0 gets no row: the rows after it still show their own entries.
  const SheetPileCatalogue c = catalogue_of({{4, 0}, {0, 0}, {9, 0}, {2, 1}});
  QListWidget list;
  list.setSelectionMode(QAbstractItemView::MultiSelection);
  build_rows(list, c);
  ASSERT_EQ(list.count(), 3);
  Stored s;
  s.picks[0] = 9;
  s.count = 1;
  s.user_picks[0] = 2;
  s.user_count = 1;
  select_section_picks(list, c, s.ref());
  // Rows 0, 1 and 2 stand for the entries 0, 2 and 3. Taking a row number for an entry index would
  // read the selected rows 1 and 2 as the entries numbered 0 and 9, and the user-added 2 would be
  // lost.
  EXPECT_EQ(selected_entries(list), (std::vector<int>{2, 3}));
  store_section_picks(list, c, s.ref());
  EXPECT_EQ(s.picks[0], 9);
  EXPECT_EQ(s.user_picks[0], 2);
}

TEST_F(SectionPicksTest, PicksSurviveACatalogueRebuiltWithAUserSectionAppended) {
  SheetPileCatalogue c = catalogue_of({{1, 0}, {2, 0}, {5, 1}});
  QListWidget list;
  list.setSelectionMode(QAbstractItemView::MultiSelection);
  build_rows(list, c);
  Stored s;
  s.picks[0] = 2;
  s.count = 1;
  s.user_picks[0] = 5;
  s.user_count = 1;
  select_section_picks(list, c, s.ref());
  store_section_picks(list, c, s.ref());
  // Rebuilding the rows drops the selection, so only the stored numbers carry the picks across.
  // The new entry 6 must not become selected by it.
  c = catalogue_of({{1, 0}, {2, 0}, {5, 1}, {6, 1}});
  build_rows(list, c);
  select_section_picks(list, c, s.ref());
  store_section_picks(list, c, s.ref());
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.picks[0], 2);
  EXPECT_EQ(s.user_count, 1);
  EXPECT_EQ(s.user_picks[0], 5);
}

// ---- grids ---------------------------------------------------------------

TEST(JointCodes, FollowTheItemTextNeverItsPosition) {
  // The two bracketed 75 and 100 joints have the codes 4 and 5 wherever they stand in the list.
  // Empty or unknown text falls back to 1, the code of the 65 joint.
  const std::pair<const char*, int> cases[] = {
      {"継手有効間隔入力", 0},          {"二港湾型(L-T型) [L-65×65×8]", 1},   {"パイプ型(P-T型)", 2},
      {"パイプ型(P-P型)", 3},           {"二港湾型(L-T型) [L-75×75×9]", 4},   {"二港湾型(L-T型) [L-100×75×10]", 5},
      {"", 1},                          {"something else", 1},
  };
  for (auto [text, code] : cases) EXPECT_EQ(joint_code_of(QString::fromUtf8(text)), code) << text;
}

using FrontGridsTest = PagesTest;

TEST_F(FrontGridsTest, PipeGridJointsAndSpacing) {
  QvxFlg grid;
  std::array<KokanYaitaRow, kPileRowSize> rows{};
  rows[0] = {800, 12, 0, 400, 1000, 2000, 300};
  // Slot 1 stays empty, so this record is shown in grid row 2. Storing goes by grid rows, so it
  // ends up in rows[1] and its old slot is free for row 3.
  rows[2] = {1000, 14, 2, 0, 1500, 2500, 400};
  rows[6].diameter = 77;  // the spare record is never touched
  set_kokanyaita_grd(grid, rows);
  EXPECT_EQ(grid.CellText(1, 3), "継手有効間隔入力");
  EXPECT_EQ(grid.CellText(1, 4), "400.0");
  EXPECT_FALSE(grid.cell_locked(1, 4));
  EXPECT_EQ(grid.CellText(2, 0), "2") << "empty slots leave no gap";
  EXPECT_EQ(grid.CellText(2, 3), "パイプ型(P-T型)");
  EXPECT_TRUE(grid.cell_locked(2, 4));
  // The second item of the list is the 75 L-T joint: code 4.
  grid.CellText(2, 3, grid.ColChoices(3).at(1));
  // Switching row 1 to P-P locks the spacing but keeps it.
  grid.CellText(1, 3, "パイプ型(P-P型)");
  EXPECT_TRUE(grid.cell_locked(1, 4));
  grid.CellText(3, 1, "600");
  grid.CellText(3, 2, "10");  // joint never chosen: code 1
  put_kokanyaita_grd(grid, rows);
  EXPECT_EQ(rows[0].joint_type, 3);
  EXPECT_DOUBLE_EQ(rows[0].joint_spacing, 400.0);
  EXPECT_EQ(rows[1].joint_type, 4);
  EXPECT_DOUBLE_EQ(rows[1].diameter, 1000);
  EXPECT_EQ(rows[2].joint_type, 1);
  EXPECT_DOUBLE_EQ(rows[2].diameter, 600);
  // A grid row with nothing in it is stored as a record too, with diameter 0 and the fallback
  // joint code 1. An unused record is therefore known by its diameter, not by its joint.
  EXPECT_EQ(rows[3].joint_type, 1);
  EXPECT_DOUBLE_EQ(rows[3].diameter, 0);
  EXPECT_DOUBLE_EQ(rows[6].diameter, 77);
}

TEST_F(FrontGridsTest, DepthGridCountsUpToTheLastUsedRow) {
  QvxFlg grid;
  std::array<double, kMomentLevelSize> levels{};
  levels[0] = 2.5;
  levels[1] = 5;
  levels[2] = 10;
  set_optposm_grd(grid, 3, levels);
  // Three depths still give 50 rows, which leaves blank ones to type in. A longer list gets more,
  // as the 60 depths below show.
  EXPECT_EQ(grid.RowCount(), 50);
  EXPECT_EQ(grid.CellText(1, 1), "2.500");
  EXPECT_EQ(grid.CellText(2, 1), "5.000");
  EXPECT_EQ(grid.CellText(3, 1), "10.000");
  EXPECT_EQ(grid.CellText(3, 0), "3");

  // Rows 1, 2 and 4 typed: the gap stays as 0.
  set_optposm_grd(grid, 0, levels);
  grid.CellText(1, 1, "1");
  grid.CellText(2, 1, "2");
  grid.CellText(4, 1, "4");
  std::int16_t count = 0;
  put_optposm_grd(grid, count, levels);
  // The count is the number of the last filled row, 4, and not the three cells typed. Row 3 lies
  // inside it, so levels[2], which held 10 before, becomes 0.
  EXPECT_EQ(count, 4);
  EXPECT_DOUBLE_EQ(levels[2], 0);
  EXPECT_DOUBLE_EQ(levels[3], 4);

  // The last of five rows cleared: count 4, the fifth element kept.
  levels = {1, 2, 3, 4, 5};
  set_optposm_grd(grid, 5, levels);
  grid.CellText(5, 1, "");
  put_optposm_grd(grid, count, levels);
  EXPECT_EQ(count, 4);
  // Only the elements within the count are written. What lies behind it is left over from earlier,
  // so readers must go by the count.
  EXPECT_DOUBLE_EQ(levels[4], 5);

  // More depths than the usual rows: all shown, all stored back.
  for (int i = 0; i < 60; ++i) levels[static_cast<std::size_t>(i)] = i + 1;
  set_optposm_grd(grid, 60, levels);
  EXPECT_EQ(grid.CellText(60, 1), "60.000");
  put_optposm_grd(grid, count, levels);
  EXPECT_EQ(count, 60);
  EXPECT_DOUBLE_EQ(levels[59], 60);
}

TEST_F(FrontGridsTest, ACellStillBeingEditedIsCounted) {
  start_with_pages();
  choose_item(2);
  // Starting from no depths means that the count of 2 below can come only from the cell being
  // edited.
  design_data().YaitaJk.moment_level_count = 0;
  set_yaita_jk(form());
  QvxFlg* g = grid("qvxflg_optposM_0");
  ASSERT_NE(g, nullptr);
  form().show();
  g->setFocus();
  g->setCurrentCell(2, 1);
  // A key press on a current cell opens its editor with the typed character, so the 7 is in the
  // editor and not yet in the cell.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
  QCoreApplication::sendEvent(g, &press);
  QCoreApplication::processEvents();
  // Without an open editor the test would pass without ever reaching its case: the store has to
  // take in the unfinished text by itself. Row 1 is blank, yet the count is 2 because row 2 is the
  // last one used.
  ASSERT_TRUE(g->editing());
  put_yaita_jk(form());
  EXPECT_EQ(design_data().YaitaJk.moment_level_count, 2);
  EXPECT_DOUBLE_EQ(design_data().YaitaJk.moment_levels[1], 7);
}

// ---- rules and binding ---------------------------------------------------

using FrontPageTest = PagesTest;

TEST_F(FrontPageTest, SectionTypeDecidesControlsAndSubTabs) {
  Form1& f = start_with_pages();
  choose_item(2);  // pages off screen take no clicks
  // Only the first of the two situations is studied, so txt_gm4_0 follows the section type while
  // txt_gm4_1 stays disabled in every case.
  design_data().SekkeiJk.review_persistent = 1;
  design_data().SekkeiJk.review_seismic = 0;
  set_yaita_jk(f);
  QTabWidget* page = f.tab_gm(2);
  // option is the index of the opt_gm4 button, which is not a running number: 21 is a section
  // type, while 7, 9 and 22 are choices that depend on the type.
  struct Case {
    int option;
    bool u_frame, material, syw430, stress;
    bool tab1, tab2, tab3;
  } cases[] = {
      {0, true, true, false, true, false, false, false},  {1, false, true, false, true, false, false, false},
      {2, false, true, true, true, true, false, false},   {3, false, true, false, true, false, true, false},
      {4, false, false, false, false, false, false, false}, {5, false, false, false, false, false, false, false},
      {6, false, false, false, false, false, false, true}, {21, false, true, true, true, false, false, false},
  };
  // The clicks run the page's rule without a new fill, and each case starts from the state left by
  // the one before. So the rule must switch off as well as on: type 2 opens sub-tab 1 and type 3
  // has to close it again.
  for (const Case& c : cases) {
    option("opt_gm4", c.option)->click();
    SCOPED_TRACE(c.option);
    // The frame and a button inside it are checked separately, because own_enabled does not see
    // the parent. Disabling the frame alone would fail the next line.
    EXPECT_EQ(own_enabled(control<QWidget>("fra_gm4", 1)), c.u_frame);
    EXPECT_EQ(own_enabled(option("opt_gm4", 7)), c.u_frame);
    EXPECT_EQ(own_enabled(control<QWidget>("fra_gm4", 2)), c.material);
    EXPECT_EQ(own_enabled(option("opt_gm4", 9)), c.material);
    EXPECT_EQ(own_enabled(option("opt_gm4", 22)), c.syw430);
    EXPECT_EQ(own_enabled(box("txt_gm4", 0)), c.stress);
    EXPECT_FALSE(own_enabled(box("txt_gm4", 1))) << "variable situation not studied";
    EXPECT_EQ(page->isTabEnabled(1), c.tab1);
    EXPECT_EQ(page->isTabEnabled(2), c.tab2);
    EXPECT_EQ(page->isTabEnabled(3), c.tab3);
  }
}

TEST_F(FrontPageTest, MethodAndModeGiveTheEndItemsAndTheStoredEnd) {
  Form1& f = start_with_pages();
  choose_item(2);  // pages off screen take no clicks
  // Method 0 offers two different ends and stores the chosen one. The other methods show the same
  // text twice and store 1 even though 0 was chosen. The mode changes only the wording.
  struct Case {
    int method, mode;
    const char *item0, *item1;
    int chosen, stored;
  } cases[] = {
      {0, 0, "仮想海底面", "設計海底面", 0, 0}, {0, 1, "仮想地盤面", "設計河床面", 0, 0},
      {1, 0, "設計海底面", "設計海底面", 0, 1}, {2, 1, "設計河床面", "設計河床面", 0, 1},
      {0, 0, "仮想海底面", "設計海底面", 1, 1},
  };
  for (const Case& c : cases) {
    design_data().SekkeiJk.embedment_method = static_cast<std::int16_t>(c.method);
    ProjectInfo.calc_mode = static_cast<std::int16_t>(c.mode);
    design_data().YaitaJk.moment_range_end = static_cast<std::int16_t>(c.chosen);
    set_yaita_jk(f);
    auto* end = control<QComboBox>("cbo_gm4", 1);
    EXPECT_EQ(end->itemText(0), QString::fromUtf8(c.item0));
    EXPECT_EQ(end->itemText(1), QString::fromUtf8(c.item1));
    put_yaita_jk(f);
    EXPECT_EQ(design_data().YaitaJk.moment_range_end, c.stored) << c.method << " " << c.mode;
  }
  // ProjectInfo is global and outlives the test, so the mode is put back for the tests that
  // follow.
  ProjectInfo.calc_mode = 0;
}

TEST_F(FrontPageTest, MaterialWarningOncePerRealChangeNeverOnOpen) {
  Form1& f = start_with_pages();
  choose_item(2);  // pages off screen take no clicks
  ASSERT_TRUE(openfile(sample_project()));
  EXPECT_TRUE(boxes_of([&] { choose_item(1); choose_item(2); }).empty()) << "the fill after Open";
  EXPECT_TRUE(boxes_of([&] { set_yaita_jk(f); }).empty()) << "re-entering the page";
  // Turns the stored grade into its button: grade 0 is button 9, grade 1 is button 10, but grade 2
  // is button 22.
  const int stored = design_data().YaitaJk.grade == 2 ? 22 : 9 + design_data().YaitaJk.grade;
  // Must differ from the stored material, or the click would change nothing and no box would come.
  // A stored 9 gives 10; 10 and 22 give 9.
  const int other = stored == 9 ? 10 : 9;
  option("opt_gm4", 2)->click();  // a kind that offers SYW430
  EXPECT_EQ(boxes_of([&] { option("opt_gm4", other)->click(); }).size(), 1u);
  EXPECT_TRUE(boxes_of([&] { option("opt_gm4", other)->click(); }).empty()) << "the same material again";
  EXPECT_EQ(boxes_of([&] { option("opt_gm4", 22)->click(); }).size(), 1u) << "SYW430 warns too";
  EXPECT_EQ(boxes_of([&] { option("opt_gm4", other)->click(); }).size(), 1u);
  // Stores the last material clicked, so that the fill below finds page and data in agreement and
  // has no change to warn about.
  put_yaita_jk(f);
  EXPECT_TRUE(boxes_of([&] { set_yaita_jk(f); }).empty()) << "a fill of what the page stored";
}

TEST_F(FrontPageTest, GreyEmbedmentCheckDisablesTheDepth) {
  Form1& f = start_with_pages();
  choose_item(2);  // pages off screen take no clicks
  design_data().YaitaJk.embedment_depth_input = 1;
  set_yaita_jk(f);
  EXPECT_TRUE(own_enabled(box("txt_gm4", 5)));
  // A two-state box would turn the value 2 into a plain tick, and the depth would stay enabled.
  // Three states are needed to reach the grey one.
  control<QCheckBox>("chk_gm4", 0)->setTristate(true);
  set_check_value(control<QCheckBox>("chk_gm4", 0), 2);
  EXPECT_FALSE(own_enabled(box("txt_gm4", 5)));
  design_data().YaitaJk.embedment_depth_input = 0;
  // A disabled depth is still filled from the data: the check box decides whether it can be
  // edited, not whether it is shown.
  design_data().YaitaJk.embedment_depth = 12.34;
  set_yaita_jk(f);
  EXPECT_FALSE(own_enabled(box("txt_gm4", 5)));
  EXPECT_EQ(box("txt_gm4", 5)->text(), "12.34");
}

// The exponent's box takes the nearest integer, halves to the even one; the store
// folds that power of ten into the factor.
TEST_F(FrontPageTest, ExponentRoundsHalvesToEven) {
  Form1& f = start_with_pages();
  choose_item(2);  // pages off screen take no clicks
  // 2.5 goes to 2, giving 2.0 × 10^2 = 200; 3.5 goes to 4, giving 20000. Rounding halves up would
  // make the first one 2000. Text that is no number counts as the exponent 0 and leaves the factor
  // at 2.0.
  const std::pair<const char*, double> cases[] = {{"2.5", 200.0}, {"3.5", 20000.0}, {"abc", 2.0}};
  for (auto [text, modulus] : cases) {
    set_yaita_jk(f);
    box("txt_gm4", 2)->setText("2.0");
    box("txt_gm4", 3)->setText(text);
    put_yaita_jk(f);
    EXPECT_EQ(design_data().YaitaJk.young_modulus, modulus) << text;
    EXPECT_EQ(design_data().YaitaJk.digits, 0) << text;
  }
}

// E = A × 10^B: the condition file and the project file carry the factor alone,
// so the store folds the exponent into it (to the box's one decimal); an E typed
// with an exponent is the E computed and saved.
TEST_F(FrontPageTest, TheYoungsModulusExponentIsFoldedIntoTheFactor) {
  Form1& f = start_with_pages();
  choose_item(2);  // pages off screen take no clicks
  // The moduli are compared exactly. A product such as 2.05 × 100 need not come out as a whole
  // number in binary, so the rounding to one decimal is what makes it 205.0. The cases also cover
  // a negative exponent and a zero factor.
  struct Case {
    const char* factor;
    const char* exponent;
    double modulus;
  } cases[] = {{"2.0", "2", 200.0}, {"2.05", "2", 205.0}, {"20000", "-2", 200.0},
               {"0.2", "3", 200.0}, {"35.0", "0", 35.0},  {"0.0", "2", 0.0}};
  for (const Case& c : cases) {
    set_yaita_jk(f);
    box("txt_gm4", 2)->setText(c.factor);
    box("txt_gm4", 3)->setText(c.exponent);
    put_yaita_jk(f);
    EXPECT_EQ(design_data().YaitaJk.young_modulus, c.modulus) << c.factor << " x 10^" << c.exponent;
    EXPECT_EQ(design_data().YaitaJk.digits, 0) << c.factor << " x 10^" << c.exponent;
    // The fill must show the exponent 0 after the fold. If the old 2 came back, the next store
    // would multiply the factor by 100 once more.
    set_yaita_jk(f);
    EXPECT_EQ(box("txt_gm4", 3)->text(), "0") << c.factor << " x 10^" << c.exponent;
  }
}

TEST_F(FrontPageTest, PicksAndDepthsSurviveSaveAndOpen) {
  Form1& f = start_with_pages();
  choose_item(2);  // pages off screen take no clicks
  ASSERT_TRUE(openfile(sample_project()));
  fill_all_pages(f);
  auto* list = form().findChild<QListWidget*>("lst_gm5");
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->count(), 3);
  option("opt_gm4", 2)->click();
  list->clearSelection();
  list->item(0)->setSelected(true);
  list->item(2)->setSelected(true);
  QvxFlg* g = grid("qvxflg_optposM_0");
  g->ClearGrid();
  // A count of 0 lays out blank rows whatever moment_levels holds, so the two depths typed next
  // are the only ones.
  set_optposm_grd(*g, 0, design_data().YaitaJk.moment_levels);
  g->CellText(1, 1, "3.5");
  g->CellText(2, 1, "7");
  store_all_pages_built(f);
  const int first = YaitaCatalogue.number[0];
  ASSERT_TRUE(savefile(projects() / "picked.vk3"));
  ASSERT_TRUE(openfile((projects() / "picked.vk3").string()));
  EXPECT_EQ(design_data().YaitaJk.section_mode, 2);
  EXPECT_EQ(design_data().YaitaJk.moment_level_count, 2);
  EXPECT_DOUBLE_EQ(design_data().YaitaJk.moment_levels[1], 7);
  // Row 0 may be an installed or a user-added section, so a number in the first slot of either
  // array will do.
  EXPECT_EQ(design_data().YaitaJk.steel_picks[0] + design_data().YaitaJk.steel_user_picks[0] > 0, true);
  // Opening changes the data only. The pages have to be filled again before the list's selection
  // says anything about the file.
  fill_all_pages(f);
  std::vector<int> rows;
  for (int r = 0; r < list->count(); ++r)
    if (list->item(r)->isSelected()) rows.push_back(r);
  EXPECT_EQ(rows, (std::vector<int>{0, 2}));
  EXPECT_GT(first, 0);
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

using ExtraPickTest = PagesTest;

TEST_F(ExtraPickTest, AHundredAndFirstPickOfAKindIsRefusedWithABox) {
  std::vector<Entry> entries;
  for (int n = 1; n <= 101; ++n) entries.push_back({static_cast<std::int16_t>(n), 0});
  const SheetPileCatalogue c = catalogue_of(entries);
  QListWidget list;
  list.setSelectionMode(QAbstractItemView::MultiSelection);
  build_rows(list, c);
  // No select_section_picks runs in this test, so the rows are tagged with their entries here.
  tag_section_rows(list, c);
  for (int r = 0; r < 100; ++r) list.item(r)->setSelected(true);
  // Row 99 is the hundredth pick, the last one allowed: no box, and it stays selected.
  EXPECT_TRUE(boxes_of([&] { EXPECT_FALSE(refuse_extra_pick(list, c, list.item(99))); }).empty());
  // The pick is already selected when it is checked, as it would be after a click. Refusing it
  // therefore means taking the selection back, which the lines below confirm.
  list.item(100)->setSelected(true);
  EXPECT_EQ(boxes_of([&] { EXPECT_TRUE(refuse_extra_pick(list, c, list.item(100))); }).size(), 1u);
  EXPECT_FALSE(list.item(100)->isSelected());
  Stored s;
  store_section_picks(list, c, s.ref());
  EXPECT_EQ(s.count, 100);
  EXPECT_EQ(s.picks[99], 100);
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

using FrontPageF5Test = PagesTest;

// The first line of a condition file that holds key, or "" when none does.
std::string first_line_with(const std::vector<std::string>& lines, const std::string& key) {
  // Matches the key anywhere in the line and takes the first hit. The empty string for a missing
  // key makes the searches on it fail as ordinary expectations.
  for (const std::string& l : lines)
    if (l.find(key) != std::string::npos) return l;
  return std::string();
}

TEST_F(FrontPageF5Test, PickedSectionsAndDepthsReachTheEmbedmentFileOnF5) {
  Form1& f = start_on_sample_page(2);
  option("opt_gm4", 2)->click();
  auto* list = form().findChild<QListWidget*>("lst_gm5");
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->count(), 3);
  list->clearSelection();
  list->item(0)->setSelected(true);
  list->item(2)->setSelected(true);
  QvxFlg* g = grid("qvxflg_optposM_0");
  g->CellText(1, 1, "3.5");
  g->CellText(2, 1, "7");
  // The answer must be queued before the command runs, because the question comes up inside it.
  answers({"No"});  // the save question
  // Nothing here stores the page, so the command itself must take over the typed values before it
  // writes the file, even though saving the project is declined.
  boxes_of([&] { f.run_command("mnuCal"); });
  const auto lines = lines_of(programs() / "CAL_NIR.DAT");
  auto line_with = [&](const std::string& key) { return first_line_with(lines, key); };
  // The blanks around the 2 keep counts such as 12 or 20 from matching.
  EXPECT_NE(line_with("$任意矢板指定数").find(" 2 "), std::string::npos) << line_with("$任意矢板指定数");
  EXPECT_NE(line_with("$任意位置曲げモーメント算出個数").find(" 2 "), std::string::npos);
  EXPECT_NE(line_with("$標高").find("3.500"), std::string::npos) << line_with("$標高");
  EXPECT_EQ(design_data().YaitaJk.steel_picks[0], YaitaCatalogue.number[0]);
}

// A = 2.0 and B = 2 typed on the page reach the embedment file as E = 200.0 with
// the exponent 0, and come back from the saved project as 200.0 and 0.
TEST_F(FrontPageF5Test, AYoungsModulusWithAnExponentReachesTheEmbedmentFileAndTheProject) {
  Form1& f = start_on_sample_page(2);
  box("txt_gm4", 2)->setText("2.0");
  box("txt_gm4", 3)->setText("2");
  answers({"No"});  // the save question
  boxes_of([&] { f.run_command("mnuCal"); });
  const auto lines = lines_of(programs() / "CAL_NIR.DAT");
  auto line_with = [&](const std::string& key) { return first_line_with(lines, key); };
  // rfind with position 0 tests the start of the line only, so 1200.0 would not pass.
  EXPECT_EQ(line_with("$ヤング係数[実数部]").rfind("200.0 ", 0), 0u) << line_with("$ヤング係数[実数部]");
  EXPECT_EQ(line_with("$ヤング係数[指数部]"), " 0 $ヤング係数[指数部]");
  ASSERT_TRUE(savefile(projects() / "young.vk3"));
  ASSERT_TRUE(openfile((projects() / "young.vk3").string()));
  EXPECT_EQ(design_data().YaitaJk.young_modulus, 200.0);
  EXPECT_EQ(design_data().YaitaJk.digits, 0);
  fill_all_pages(f);
  EXPECT_EQ(box("txt_gm4", 2)->text(), "200.0");
  EXPECT_EQ(box("txt_gm4", 3)->text(), "0");
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

using FrontPageRoundTripTest = PagesTest;

TEST_F(FrontPageRoundTripTest, FillAndStoreLeaveEverySampleByteForByte) {
  // With deflection-curve or Rowe's method the store ends the moment range at
  // the design sea bed whatever the file held; a second fill and store changes
  // nothing in any project. The page is chosen once: the projects are read
  // without refilling it, so choosing it again would store the previous one.
  Form1& f = start_with_pages();
  const std::vector<std::filesystem::path> paths = template_and_samples();
  ASSERT_GE(paths.size(), 5u);
  choose_item(2);
  for (const auto& path : paths) {
    ASSERT_TRUE(openfile(path)) << path;
    const bool changes = design_data().SekkeiJk.embedment_method != 0;
    // The project is compared with its own save, not with the file it was read from, so only
    // changes made by the page's fill and store can show up.
    ASSERT_TRUE(savefile(projects() / "before.vk3"));
    set_yaita_jk(f);
    put_yaita_jk(f);
    ASSERT_TRUE(savefile(projects() / "after.vk3"));
    set_yaita_jk(f);
    put_yaita_jk(f);
    ASSERT_TRUE(savefile(projects() / "again.vk3"));
    EXPECT_EQ(bytes_of(projects() / "after.vk3"), bytes_of(projects() / "again.vk3")) << path;
    // Any method but 0 makes the store set the range end to 1, so the first save may differ from
    // the one before it. For method 0 the two must be equal byte for byte.
    if (changes)
      EXPECT_EQ(design_data().YaitaJk.moment_range_end, 1) << path;
    else
      EXPECT_EQ(bytes_of(projects() / "before.vk3"), bytes_of(projects() / "after.vk3")) << path;
  }
}

}  // namespace
}  // namespace kpz::test
