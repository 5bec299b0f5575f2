// Page 11, arbitrary earth pressures: the eleven "InpDat" grids (layouts by mode,
// read-back with compaction), the kind shown per side with the level-1 box, the
// level fetch from the soil layers, and the page through Save, Open and F5.
#include "main/pages_general/arbitrary_ep_page.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "main/catalogues/project_binding.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/pages_general/arbitrary_ep_grids.h"
#include "main/pages_general/input_pages.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

// The grids' headings are compared whole with these, so the two leading spaces count. Modes 10 and
// 11 use headings without a state tag, which are spelled out in their own case.
const QString kPersistentTop = "  [永続状態]  層上限の土圧強度(kN/m2)";
const QString kPersistentBottom = "  [永続状態]  層下限の土圧強度(kN/m2)";
const QString kVariableTop = "  [変動状態]  層上限の土圧強度(kN/m2)";
const QString kVariableBottom = "  [変動状態]  層下限の土圧強度(kN/m2)";

// The helpers find the controls by name and index and go through the live record, so a test can
// change either side and then call set_ndats_jk (record to page) or put_ndats_jk (page to record).
class ArbitraryEpPageTest : public PagesTest {
 public:
  QvxFlg& ndat(int index) { return *grid(("qvxflg_ndat_" + std::to_string(index)).c_str()); }
  QComboBox* kind(int side) { return control<QComboBox>("cbo_ndat", side); }
  QCheckBox* level1(int side) { return control<QCheckBox>("chk_ndat", side); }
  // A reference into the global design data. Writing through it does not change the page until
  // set_ndats_jk runs.
  NdatsJkRecord& ndats() { return design_data().NdatsJk; }
  // Page 11 on screen, as "入力値により設定" and the page menu lead to it.
  void show_page() {
    // Option 5 has to be clicked before item 7 is chosen, because option 4 leaves that item
    // disabled. A failed ASSERT here ends just this helper; the calling test goes on.
    choose_item(0);
    option("opt_gm1", 5)->click();
    choose_item(7);
    ASSERT_EQ(form().tab_no, 11);
  }
  // The data row r of the grid, cells trimmed and joined by bars.
  static std::string row_text(const QvxFlg& grid, int r) {
    // Column 0 holds the row number, so an expected text such as "2|-2.00|..." begins with it.
    QStringList cells;
    for (int c = 0; c < grid.ColCount(); ++c) cells << grid.CellText(r, c).trimmed();
    return cells.join('|').toStdString();
  }
  // Cell texts as code writes them, whatever the column's pattern would show.
  static void put_cells(QvxFlg& grid, int row, const std::vector<const char*>& cells) {
    // Column 0 is the row number, so cells[0] goes to column 1, the top level. Unlike type_row
    // this does not go through enter_text.
    for (std::size_t c = 0; c < cells.size(); ++c) grid.CellText(row, static_cast<int>(c) + 1, cells[c]);
  }
  // Two decimals, to match the "#0.00" pattern of the level columns.
  static std::string format_level(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
  static void type_row(QvxFlg& grid, int row, const std::vector<const char*>& cells) {
    // enter_text gives back an empty string when it accepts the entry, so a refused cell shows its
    // message together with its row and column.
    for (std::size_t c = 0; c < cells.size(); ++c)
      ASSERT_EQ(grid.enter_text(row, static_cast<int>(c) + 1, cells[c]), "") << row << "," << c;
  }
};

TEST_F(ArbitraryEpPageTest, TheModeChoosesTheLayout) {
  start_with_pages();
  // One grid serves for every mode in turn, so each call must also undo the layout before it: the
  // column count goes from 11 to 7 and later down to 5.
  QvxFlg& grid = ndat(0);
  struct Case {
    int mode;
    std::vector<QString> headers;
    std::vector<QString> patterns;
    std::vector<int> widths;  // pixels of the twips
  };
  const QString top = "層上限の標高(m)";
  const QString bottom = "層下限の標高(m)";
  const QString pa = "[永続状態]主働崩壊角(度)", pp = "[永続状態]受働崩壊角(度)";
  const QString va = "[変動状態]主働崩壊角(度)", vp = "[変動状態]受働崩壊角(度)";
  const std::vector<QString> b_headers{"No",           top, bottom, kPersistentTop, kPersistentBottom, kVariableTop,
                                       kVariableBottom};
  const std::vector<QString> b_patterns{"", "#0.00", "#0.00", "#0.000", "#0.000", "#0.000", "#0.000"};
  const std::vector<int> b_widths{33, 60, 60, 80, 80, 80, 80};
  std::vector<Case> cases{
      {1,
       {"No", top, bottom, kPersistentTop, kPersistentBottom, pa, pp, kVariableTop, kVariableBottom, va, vp},
       {"", "#0.00", "#0.00", "#0.000", "#0.000", "#0.0", "#0.0", "#0.000", "#0.000", "#0.0", "#0.0"},
       {33, 60, 60, 80, 80, 67, 67, 80, 80, 67, 67}},
      {3,
       {"No", top, bottom, pa, pp, va, vp},
       {"", "#0.00", "#0.00", "#0.0", "#0.0", "#0.0", "#0.0"},
       {33, 60, 60, 67, 67, 67, 67}},
  };
  // These seven modes share one layout: the two levels, then top and bottom pressure for the
  // persistent state and the same pair for the variable state, with no angles.
  for (int mode : {2, 4, 5, 6, 7, 8, 9}) cases.push_back({mode, b_headers, b_patterns, b_widths});
  // One untagged pressure pair stands for both states here; the read-back writes it to each of
  // them.
  for (int mode : {10, 11})
    cases.push_back({mode,
                     {"No", top, bottom, "層上限の土圧強度(kN/m2)", "層下限の土圧強度(kN/m2)"},
                     {"", "#0.00", "#0.00", "#0.000", "#0.000"},
                     {33, 60, 60, 80, 80}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    set_inpdat_grd(grid, {}, c.mode);
    ASSERT_EQ(grid.ColCount(), static_cast<int>(c.headers.size()));
    // The count includes the heading row, so an empty group still offers 15 rows for typing.
    EXPECT_EQ(grid.RowCount(), 16);
    EXPECT_EQ(grid.HeaderRows(), 1);
    EXPECT_EQ(grid.HeaderCols(), 1);
    EXPECT_EQ(grid.GridId(), "InpDat");
    EXPECT_EQ(grid.rowHeight(0), 53);
    for (int col = 0; col < grid.ColCount(); ++col) {
      EXPECT_EQ(grid.CellText(0, col), c.headers[col]) << col;
      EXPECT_EQ(grid.ColNumberFormat(col), c.patterns[col]) << col;
      EXPECT_EQ(grid.columnWidth(col), c.widths[col]) << col;
      EXPECT_TRUE(grid.ColEditable(col)) << col;
    }
  }
}

TEST_F(ArbitraryEpPageTest, FillShowsTheStoredRowsInTheColumnPatterns) {
  start_with_pages();
  QvxFlg& grid = ndat(0);
  InpDatGroup group{};
  group[0].count = 1;
  group[1].count = 7;  // the fill goes by state 0's count
  // The values test the rounding: 10.006 shows as 10.01 and 1.23456 as 1.235. The angle 15.25 is
  // an exact half and must go up to 15.3, which rounding halves to even would turn into 15.2.
  // State 1's passive angle is never set and shows as 0.0.
  group[0].level[0] = {10.006, -2, 0};
  group[0].pressure[0] = {1.23456, 2, 0};
  group[0].active_angle[0] = 30;
  group[0].passive_angle[0] = 15.25;
  group[1].pressure[0] = {3, 4, 0};
  group[1].active_angle[0] = 20;
  set_inpdat_grd(grid, group, 1);
  EXPECT_EQ(row_text(grid, 1), "1|10.01|-2.00|1.235|2.000|30.0|15.3|3.000|4.000|20.0|0.0");
  EXPECT_EQ(grid.LastUsedRow(), 1);

  // A stored count of 16 shows all 16 rows; a count beyond the records shows 16 as well.
  for (int count : {16, 17, -1}) {
    SCOPED_TRACE(count);
    InpDatGroup full{};
    // Row k runs from -k down to -k - 1, so the last record, k = 15, has the levels -15 and -16
    // that are looked for below. State 1 is left at zero.
    for (int k = 0; k < kInpDatRowSize; ++k) full[0].level[k] = {-1.0 * k, -1.0 * k - 1, 0};
    full[0].count = static_cast<std::int16_t>(count);
    set_inpdat_grd(grid, full, 2);
    // A count of 17 is cut to the 16 records, so the fill does not read past the table, and a
    // negative count shows no row.
    const int shown = count < 0 ? 0 : 16;
    // With 16 rows shown the grid grows to 17, heading included; with none it stays at its usual
    // 16.
    EXPECT_EQ(grid.RowCount(), std::max(16, shown + 1));
    EXPECT_EQ(grid.LastUsedRow(), shown);
    if (shown == 16) {
      EXPECT_EQ(grid.CellText(16, 1), "-15.00");
      // State 1 had no levels in the copied group, so finding -16 there proves that the read-back
      // writes the levels to both states, down to the last record.
      InpDatGroup back = full;
      EXPECT_EQ(put_inpdat_grd(grid, back, grid.LastUsedRow(), 2), 16);
      EXPECT_DOUBLE_EQ(back[1].level[15][1], -16);
    }
  }
}

TEST_F(ArbitraryEpPageTest, ReadBackKeepsRowsWithLevelsAndClosesUp) {
  start_with_pages();
  QvxFlg& grid = ndat(5);
  struct Case {
    const char* what;
    int mode;
    std::vector<std::vector<const char*>> rows;  // typed data rows, columns 1 on
    int kept;
    std::vector<std::array<double, 2>> levels;  // of the kept rows
  };
  // A row is kept when at least one of its levels is big enough: 0.001 is, 0.0009 is not.
  // Pressures alone do not keep a row, as the second row of the middle case shows with four 9s and
  // no levels. The order of top and bottom is not checked.
  const Case cases[] = {
      {"levels 0 and 0.001 kept, 0 and 0.0009 dropped",
       2,
       {{"0", "0.001", "5"}, {"0", "0.0009", "6"}},
       1,
       {{0, 0.001}}},
      {"rows 1 and 3 kept as rows 0 and 1",
       2,
       {{"1", "-2", "1", "2", "3", "4"}, {"", "", "9", "9", "9", "9"}, {"-2", "-5", "5", "6", "7", "8"}},
       2,
       {{1, -2}, {-2, -5}}},
      {"a top below its bottom stands", 6, {{"-5", "3", "1"}}, 1, {{-5, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_inpdat_grd(grid, {}, c.mode);
    for (std::size_t r = 0; r < c.rows.size(); ++r) put_cells(grid, static_cast<int>(r) + 1, c.rows[r]);
    InpDatGroup group{};
    // Markers are put in beforehand so that the checks can tell three outcomes apart: a value
    // overwritten by the grid, a value cleared to 0, and a value left alone.
    for (auto& state : group) {
      state.count = 9;
      for (int k = 0; k < kInpDatRowSize; ++k) state.level[k] = {7, 8, 9};
    }
    // The third argument is the number of grid rows to look at, blank ones included. The result is
    // the number kept, which the caller has to store as the count.
    const int kept = put_inpdat_grd(grid, group, static_cast<int>(c.rows.size()), c.mode);
    EXPECT_EQ(kept, c.kept);
    for (int k = 0; k < kept; ++k)
      for (int state : {0, 1}) {
        EXPECT_DOUBLE_EQ(group[state].level[k][0], c.levels[k][0]) << k;
        EXPECT_DOUBLE_EQ(group[state].level[k][1], c.levels[k][1]) << k;
        EXPECT_EQ(group[state].level[k][2], 9) << "the third level column is not the grid's";
      }
    // Records after the last kept row are cleared up to the end of the table, so no old row stays
    // behind when the grid has become shorter.
    for (int k = kept; k < kInpDatRowSize; ++k) EXPECT_EQ(group[0].level[k][0], 0) << k;
    EXPECT_EQ(group[0].count, 9) << "the count is the caller's";
    EXPECT_EQ(group[2].level[0][0], 7) << "state 2 untouched";
  }
  // Rows 1 and 3 of the example: the variable-state pressures of the kept rows.
  set_inpdat_grd(grid, {}, 2);
  // Grid row 2 stays blank, so what is typed in row 3 must end up in record 1.
  put_cells(grid, 1, {"1", "-2", "1", "2", "3", "4"});
  put_cells(grid, 3, {"-2", "-5", "5", "6", "7", "8"});
  InpDatGroup group{};
  ASSERT_EQ(put_inpdat_grd(grid, group, 3, 2), 2);
  // The read-back does not set the counts, and the fill goes by state 0's. Without this line the
  // refill would show no rows.
  group[0].count = group[1].count = 2;
  EXPECT_DOUBLE_EQ(group[0].pressure[1][0], 5);
  EXPECT_DOUBLE_EQ(group[1].pressure[1][1], 8);
  set_inpdat_grd(grid, group, 2);
  // Typed in row 3, the values come back in row 2 and under number 2.
  EXPECT_EQ(row_text(grid, 2), "2|-2.00|-5.00|5.000|6.000|7.000|8.000");
}

TEST_F(ArbitraryEpPageTest, EachLayoutZeroesWhatItHasNoColumnFor) {
  start_with_pages();
  QvxFlg& grid = ndat(0);
  struct Case {
    int mode;
    std::vector<const char*> cells;
    std::array<double, 4> pressures;  // state 0 top, bottom; state 1 top, bottom
    std::array<double, 4> angles;     // state 0 active, passive; state 1 active, passive
  };
  // Mode 1 alternates by state: columns 3 and 4 are state 0's pressures, 5 and 6 its angles, then
  // 7 to 10 the same for state 1. Mode 10 has a single pair, so 5 and 6 are expected in both
  // states.
  const Case cases[] = {
      {1, {"2", "-1", "1", "2", "30", "15", "3", "4", "25", "10"}, {1, 2, 3, 4}, {30, 15, 25, 10}},
      {2, {"2", "-1", "1", "2", "3", "4"}, {1, 2, 3, 4}, {0, 0, 0, 0}},
      {3, {"2", "-1", "30", "15", "25", "10"}, {0, 0, 0, 0}, {30, 15, 25, 10}},
      {10, {"2", "-1", "5", "6"}, {5, 6, 5, 6}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    set_inpdat_grd(grid, {}, c.mode);
    put_cells(grid, 1, c.cells);
    InpDatGroup group{};
    // Every field that can be written starts at 99, so an expected 0 means the read-back cleared
    // it and did not merely leave it empty.
    for (auto& state : group) {
      state.pressure[0] = {99, 99, 99};
      state.active_angle[0] = state.passive_angle[0] = 99;
    }
    ASSERT_EQ(put_inpdat_grd(grid, group, 1, c.mode), 1);
    EXPECT_DOUBLE_EQ(group[0].pressure[0][0], c.pressures[0]);
    EXPECT_DOUBLE_EQ(group[0].pressure[0][1], c.pressures[1]);
    EXPECT_DOUBLE_EQ(group[1].pressure[0][0], c.pressures[2]);
    EXPECT_DOUBLE_EQ(group[1].pressure[0][1], c.pressures[3]);
    EXPECT_DOUBLE_EQ(group[0].active_angle[0], c.angles[0]);
    EXPECT_DOUBLE_EQ(group[0].passive_angle[0], c.angles[1]);
    EXPECT_DOUBLE_EQ(group[1].active_angle[0], c.angles[2]);
    EXPECT_DOUBLE_EQ(group[1].passive_angle[0], c.angles[3]);
    EXPECT_EQ(group[0].pressure[0][2], 99) << "the third pressure column is not the grid's";
    EXPECT_EQ(group[2].pressure[0][0], 99) << "state 2 untouched";
  }
}

TEST_F(ArbitraryEpPageTest, TheStoreCountsEveryGridInBothStatesAndLeavesGroupFour) {
  Form1& f = start_with_pages();
  show_page();
  // Index 4 of either side has no grid on the page. Its values are set before the store, which
  // must not clear them.
  ndats().grid_set_a[4][0].count = 3;
  ndats().grid_set_b[4][1].level[0][0] = 5;
  // Grids hidden behind another kind and on disabled sub-tabs are stored too.
  type_row(ndat(6), 1, {"1", "-2"});
  // Row 2 is left blank, so the last used row is 3 but the stored count must be 2.
  type_row(ndat(6), 3, {"-2", "-4"});
  // A top level of 0 is a real level. The row counts because its bottom, -3, is not zero, and the
  // blank row 1 above it is dropped.
  put_cells(ndat(4), 2, {"0", "-3"});
  put_ndats_jk(f);
  EXPECT_EQ(ndats().grid_set_a[1][0].count, 2);
  EXPECT_EQ(ndats().grid_set_a[1][1].count, 2);
  EXPECT_EQ(ndats().grid_e[0].count, 1);
  EXPECT_EQ(ndats().grid_e[1].count, 1);
  EXPECT_EQ(ndats().grid_set_a[4][0].count, 3);
  EXPECT_EQ(ndats().grid_set_b[4][1].level[0][0], 5);
}

TEST_F(ArbitraryEpPageTest, ARowTypedButNotYetLeftIsCounted) {
  Form1& f = start_with_pages();
  show_page();
  QvxFlg& grid = ndat(0);
  type_row(grid, 1, {"1", "-2", "10"});
  // The only text of row 2 is still in its editor.
  grid.setFocus();
  grid.setCurrentCell(2, 1);
  // The cast selects the base class's public edit() that takes just an index.
  static_cast<QAbstractItemView&>(grid).edit(grid.currentIndex());
  ASSERT_TRUE(grid.editing());
  const auto editors = grid.viewport()->findChildren<QLineEdit*>();
  ASSERT_FALSE(editors.isEmpty());
  // setText changes the editor but not the cell. The store must take in the open editor before it
  // looks for the last used row; otherwise it would stop at row 1 and count 1 instead of 2.
  editors.last()->setText("-6");
  put_ndats_jk(f);
  EXPECT_EQ(ndats().grid_set_a[2][0].count, 2);
  EXPECT_EQ(ndats().grid_set_a[2][1].count, 2);
  // The bottom level of this row is empty and reads as 0; the top of -6 is enough to keep it.
  EXPECT_DOUBLE_EQ(ndats().grid_set_a[2][1].level[1][0], -6);
}

TEST_F(ArbitraryEpPageTest, TheKindShowsItsGridWhereTheSideKeepsIt) {
  Form1& f = start_with_pages();
  show_page();
  struct Case {
    int side;
    int kind;
    int shown;
    bool box_enabled;
  };
  const Case cases[] = {{1, 2, 8, true}, {1, 1, 7, true}, {1, 3, 10, false}, {1, 0, 1, false},
                        {0, 1, 5, true}, {0, 2, 6, true}, {0, 3, 9, false},  {0, 0, 0, false}};
  // Indexed by side, then by kind: on side 0 kind 2 shows grid 6, on side 1 it shows grid 8. The
  // other three grids of the side must be hidden.
  const int side_grids[2][4] = {{0, 5, 6, 9}, {1, 7, 8, 10}};
  level1(0)->setChecked(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + "/" + std::to_string(c.kind));
    level1(c.side)->setChecked(true);
    kind(c.side)->setCurrentIndex(c.kind);
    for (int g : side_grids[c.side]) EXPECT_EQ(own_visible(&ndat(g)), g == c.shown) << g;
    // Positions are given in twips, 15 to a pixel: 120 is x = 8 and 2700 is x = 180; below, 1320
    // is y = 88 and 1020 is y = 68.
    EXPECT_EQ(ndat(c.shown).x() * 15, c.side == 0 ? 120 : 2700);
    EXPECT_EQ(ndat(c.shown).y() * 15, c.side == 0 ? 1320 : 1020);
    EXPECT_EQ(own_enabled(level1(c.side)), c.box_enabled);
    // Kinds 0 and 3 disable the box but do not clear it, so its setting is still there when a
    // design-value kind returns.
    EXPECT_TRUE(level1(c.side)->isChecked()) << "the tick stays";
  }
  // The box locks columns 5 and 6 of both design-value grids of its side, shown or not.
  kind(1)->setCurrentIndex(2);
  level1(1)->setChecked(false);
  for (int g : {7, 8})
    for (int col : {5, 6}) EXPECT_TRUE(ndat(g).ColEditable(col));
  // Columns 5 and 6 are the variable-state pressures. With the box ticked they are taken from the
  // characteristic grid, so typing there would be lost. Grid 7 is hidden at this point and must be
  // locked as well.
  level1(1)->setChecked(true);
  for (int g : {7, 8})
    for (int col : {5, 6}) EXPECT_FALSE(ndat(g).ColEditable(col)) << g << "," << col;
  EXPECT_TRUE(ndat(7).ColEditable(4));
  // Each box acts on its own side: releasing grids 5 and 6 must leave the lock on grid 7.
  level1(0)->setChecked(false);
  EXPECT_TRUE(ndat(5).ColEditable(5)) << "the other side's";
  EXPECT_FALSE(ndat(7).ColEditable(5));
  kind(1)->setCurrentIndex(1);
  EXPECT_FALSE(ndat(7).cell_takes_input(1, 5));
  EXPECT_TRUE(ndat(7).cell_takes_input(1, 4));

  // The fill rebuilds all of it from the records; a kind outside 0..3 shows item 0.
  for (std::int16_t stored : {-1, 4, 2}) {
    SCOPED_TRACE(stored);
    // Side 0 gets the kind under test, while side 1 stays at kind 1 with its box clear, which
    // shows that the fill treats the sides separately.
    ndats().kind_selection = {stored, 1, 0};
    ndats().skip_l1_flags = {1, 0, 0};
    set_ndats_jk(f);
    const int item = stored == 2 ? 2 : 0;
    EXPECT_EQ(kind(0)->currentIndex(), item);
    EXPECT_EQ(kind(0)->currentText().toStdString(), item == 0 ? "特性値（断面計算用）" : "設計用値（応力計算用）");
    EXPECT_TRUE(own_visible(&ndat(item == 0 ? 0 : 6)));
    EXPECT_FALSE(own_visible(&ndat(5)));
    EXPECT_EQ(own_enabled(level1(0)), item == 2);
    // The stored flag locks the columns even when the kind falls back to 0 and the box itself is
    // disabled.
    EXPECT_FALSE(ndat(5).ColEditable(5));
    EXPECT_FALSE(ndat(6).ColEditable(6));
    EXPECT_TRUE(ndat(7).ColEditable(5));
    EXPECT_TRUE(own_visible(&ndat(7)));
    EXPECT_TRUE(own_enabled(level1(1)));
  }
  put_ndats_jk(f);
  // The last pass stored kind 2 with the flag set, and a store straight after the fill must give
  // the same values back.
  EXPECT_EQ(ndats().kind_selection[0], 2);
  EXPECT_EQ(ndats().skip_l1_flags[0], 1);
}

TEST_F(ArbitraryEpPageTest, SubTabsFollowReplacementSoilAndAnchorageType) {
  Form1& f = start_with_pages();
  show_page();
  QTabWidget* tabs = f.tab_gm(11);
  ASSERT_EQ(tabs->count(), 5);
  const char* const captions[] = {"陸側土層", "海側土層", "置換え土層", "控え版-主働側", "控え版-受働側"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(tabs->tabText(k).toStdString(), captions[k]);
  struct Case {
    std::int16_t replacement;
    std::int16_t type;
    bool replacement_tab;
    bool slab_tabs;
  };
  // Only a replacement value of 1 opens the third sub-tab; 2 does not. The two slab sub-tabs open
  // for anchorage types 1 and 3 and stay shut for 0 and 2.
  const Case cases[] = {{1, 0, true, false}, {0, 1, false, true}, {2, 3, false, true}, {0, 2, false, false}};
  for (const Case& c : cases) {
    design_data().DosouJk.replacement_soil = c.replacement;
    design_data().SekkeiJk.anchorage_type = c.type;
    // Both settings live in other records, so the sub-tabs follow them when the page is filled.
    set_ndats_jk(f);
    EXPECT_EQ(tabs->isTabEnabled(2), c.replacement_tab);
    EXPECT_EQ(tabs->isTabEnabled(3), c.slab_tabs);
    EXPECT_EQ(tabs->isTabEnabled(4), c.slab_tabs);
    EXPECT_TRUE(tabs->isTabEnabled(0));
    EXPECT_TRUE(tabs->isTabEnabled(1));
  }
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(control<QLabel>("lbl_ndat", k)->text().toStdString(), "※一般には、γ=1.0(=特性値)の値を使用します。");
  // All five sub-tabs must be enabled here, or the loop below would skip some and press their help
  // buttons from the first one.
  design_data().DosouJk.replacement_soil = 1;
  design_data().SekkeiJk.anchorage_type = 1;
  set_ndats_jk(f);
  std::vector<int> ran;
  for (int k = 30; k <= 34; ++k) f.set_command_handler("cmdHelp_" + std::to_string(k), [&ran, k] { ran.push_back(k); });
  for (int k = 0; k < 5; ++k) {
    tabs->setCurrentIndex(0);
    if (tabs->isTabEnabled(k)) tabs->setCurrentIndex(k);
    control<QPushButton>("cmdHelp", 30 + k)->click();
  }
  EXPECT_EQ(ran, (std::vector<int>{30, 31, 32, 33, 34}));
}

TEST_F(ArbitraryEpPageTest, TheLevelFetchTakesTheLayerTopsAndKeepsTypedPressures) {
  Form1& f = start_with_pages();
  show_page();
  DosouJkRecord& soil = design_data().DosouJk;
  // The soil record gives just the top of a layer. Its bottom is the next layer's top, and the
  // last layer ends at calc_bottom_level: the tops 2, -3 and -8 with -20 give 2 to -3, -3 to -8
  // and -8 to -20.
  soil.active_layers[0].top_level = 2.0;
  soil.active_layers[1].top_level = -3.0;
  soil.active_layers[2].top_level = -8.0;
  soil.layer_counts[DosouJkRecord::kLandSide] = 3;
  soil.passive_layers[0].top_level = -4.5;
  // No layers on this side, yet the first record still holds a top of -4.5, which the fetch uses
  // for its single row.
  soil.layer_counts[DosouJkRecord::kSeaSide] = 0;
  soil.replacement_layers[0].top_level = 1.0;
  soil.replacement_layers[1].top_level = -6.0;
  soil.layer_counts[DosouJkRecord::kReplacement] = 2;
  design_data().SekkeiJk.calc_bottom_level = -20.0;

  // Pressures typed since the last store stay with their rows.
  kind(0)->setCurrentIndex(1);
  // The box is cleared so that columns 5 and 6 can be typed in, then ticked again to see whether
  // the lock outlasts the fetch. The characteristic grid is empty, so the tick has no rows to copy
  // over 13 and 14.
  level1(0)->setChecked(false);
  type_row(ndat(5), 1, {"9", "0", "11", "12", "13", "14"});
  level1(0)->setChecked(true);
  // The fetch fills the grid of the kind shown, here grid 5. It has to read the typed cells before
  // it refills the grid: the levels 9 and 0 are replaced, while the four pressures stay in row 1.
  control<QPushButton>("cmd_ndat", 0)->click();
  const InpDatGroup& land = ndats().grid_set_a[NdatsJkRecord::kDesignEmbedment];
  const double expected[3][2] = {{2, -3}, {-3, -8}, {-8, -20}};
  for (int state : {0, 1}) {
    ASSERT_EQ(land[state].count, 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(land[state].level[k][0], expected[k][0]) << state << "," << k;
      EXPECT_DOUBLE_EQ(land[state].level[k][1], expected[k][1]) << state << "," << k;
    }
  }
  EXPECT_EQ(row_text(ndat(5), 1), "1|2.00|-3.00|11.000|12.000|13.000|14.000");
  EXPECT_EQ(row_text(ndat(5), 3), "3|-8.00|-20.00|0.000|0.000|0.000|0.000");
  EXPECT_FALSE(ndat(5).ColEditable(5)) << "the ticked box keeps its lock after a fetch";
  EXPECT_FALSE(ndat(5).ColEditable(6));

  // No layer: one row from the stored top of the first record to the bottom.
  kind(1)->setCurrentIndex(3);
  control<QPushButton>("cmd_ndat", 1)->click();
  const InpDatGroup& sea = ndats().grid_set_b[NdatsJkRecord::kDesignTraction];
  EXPECT_EQ(sea[0].count, 1);
  EXPECT_EQ(sea[1].count, 1);
  EXPECT_DOUBLE_EQ(sea[1].level[0][0], -4.5);
  EXPECT_DOUBLE_EQ(sea[1].level[0][1], -20);
  EXPECT_EQ(row_text(ndat(10), 1), "1|-4.50|-20.00|0.000|0.000");

  // The anchor-slab sub-tabs take the replacement layers only with replacement soil.
  for (std::int16_t replacement : {0, 1}) {
    SCOPED_TRACE(replacement);
    // Without replacement soil both sub-tabs fall back to the land-side layers: 3 rows, the first
    // from 2 to -3. With it they take 2 rows, the first from 1 to -6, so the second pass must also
    // shorten the tables.
    soil.replacement_soil = replacement;
    cmd_ndat_Click(f, 3);
    cmd_ndat_Click(f, 4);
    for (const InpDatGroup* group : {&ndats().grid_d, &ndats().grid_e}) {
      EXPECT_EQ((*group)[0].count, replacement ? 2 : 3);
      EXPECT_DOUBLE_EQ((*group)[0].level[0][0], replacement ? 1.0 : 2.0);
      EXPECT_DOUBLE_EQ((*group)[1].level[0][1], replacement ? -6.0 : -3.0);
    }
  }
  cmd_ndat_Click(f, 2);
  EXPECT_EQ(ndats().grid_c[1].count, 2);
  EXPECT_EQ(row_text(ndat(2), 2), "2|-6.00|-20.00|0.0|0.0|0.0|0.0");
}

TEST_F(ArbitraryEpPageTest, TheLevelOneBoxCopiesRowByRow) {
  Form1& f = start_with_pages();
  show_page();
  struct Case {
    const char* what;
    int shown_kind;
    std::vector<std::vector<const char*>> characteristic;  // layout A rows
    std::vector<std::vector<const char*>> design;          // layout B rows
    std::vector<std::array<double, 2>> variable;           // stored variable pressures of the design rows
  };
  // The copy pairs rows by index and never compares levels. In the second case design row 0 ends
  // at -3 and characteristic row 0 at -5, yet it still gets 21 and 22. In the third there is just
  // one characteristic row, so design row 1 keeps its 31 and 32.
  const Case cases[] = {
      {"equal layering",
       1,
       {{"2", "-3", "1", "2", "0", "0", "21", "22"}, {"-3", "-8", "3", "4", "0", "0", "23", "24"}},
       {{"2", "-3", "5", "6", "7", "8"}, {"-3", "-8", "5", "6", "7", "8"}},
       {{21, 22}, {23, 24}}},
      {"levels that differ: rows still go by index",
       2,
       {{"0", "-5", "1", "2", "0", "0", "21", "22"},
        {"-5", "-10", "3", "4", "0", "0", "23", "24"},
        {"-10", "-20", "3", "4", "0", "0", "25", "26"}},
       {{"0", "-3", "5", "6", "99", "99"}, {"-3", "-10", "5", "6", "99", "99"}, {"-10", "-20", "5", "6", "99", "99"}},
       {{21, 22}, {23, 24}, {25, 26}}},
      {"more design rows than characteristic ones keep their own",
       2,
       {{"2", "-3", "1", "2", "0", "0", "21", "22"}},
       {{"-3", "-8", "5", "6", "7", "8"}, {"-8", "-12", "5", "6", "31", "32"}},
       {{21, 22}, {31, 32}}},
      {"box ticked while kind 0 is shown",
       0,
       {{"2", "-3", "1", "2", "0", "0", "21", "22"}},
       {{"2", "-3", "5", "6", "7", "8"}},
       {{21, 22}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows of the previous case must go first. The second case leaves three characteristic rows;
    // if they stayed, the third case would get 23 and 24 in design row 1 instead of 31 and 32.
    ndats() = NdatsJkRecord{};
    set_ndats_jk(f);
    for (std::size_t r = 0; r < c.characteristic.size(); ++r)
      type_row(ndat(0), static_cast<int>(r) + 1, c.characteristic[r]);
    for (int g : {5, 6})
      for (std::size_t r = 0; r < c.design.size(); ++r) type_row(ndat(g), static_cast<int>(r) + 1, c.design[r]);
    // Kind 1 enables the box before it is ticked. The case's own kind comes afterwards, and with
    // kind 0 the tick must still count although the box is then disabled.
    kind(0)->setCurrentIndex(1);
    level1(0)->setChecked(true);
    kind(0)->setCurrentIndex(c.shown_kind);
    put_ndats_jk(f);
    // Both design tables receive the copy at the store, whichever kind is on screen.
    for (int group : {NdatsJkRecord::kDesignEmbedment, NdatsJkRecord::kDesignStress}) {
      const InpDatTable& variable = ndats().grid_set_a[group][1];
      const InpDatTable& persistent = ndats().grid_set_a[group][0];
      ASSERT_EQ(variable.count, static_cast<int>(c.variable.size()));
      EXPECT_DOUBLE_EQ(persistent.pressure[0][0], 5) << "the persistent state is the grid's own";
      for (std::size_t r = 0; r < c.variable.size(); ++r) {
        EXPECT_DOUBLE_EQ(variable.pressure[r][0], c.variable[r][0]) << group << "," << r;
        EXPECT_DOUBLE_EQ(variable.pressure[r][1], c.variable[r][1]) << group << "," << r;
      }
    }
  }
}

TEST_F(ArbitraryEpPageTest, TheLevelOneCopyCoversTheCharacteristicRowsWhateverTheDesignCount) {
  start_with_pages();
  InpDatTable characteristic{};
  characteristic.count = 2;
  characteristic.level[0] = {2, -3, 0};
  characteristic.pressure[0] = {21, 22, 0};
  characteristic.level[1] = {-3, -8, 0};
  characteristic.pressure[1] = {23, 24, 0};
  InpDatTable design{};
  design.count = 1;
  design.level[0] = {7, 1, 0};
  design.pressure[0] = {7, 8, 0};
  // A marker in the row after the last characteristic one, to show where the copy stops.
  design.pressure[2] = {9, 9, 0};
  // The number of rows copied comes from the first table, count 2, and not from the target's count
  // of 1. Row 1 of the target therefore gets 23 and 24 but stays outside its count.
  copy_level1_pressures(characteristic, design);
  EXPECT_EQ(design.count, 1) << "the count is the design grid's own";
  EXPECT_DOUBLE_EQ(design.pressure[0][0], 21);
  EXPECT_DOUBLE_EQ(design.pressure[0][1], 22);
  EXPECT_DOUBLE_EQ(design.pressure[1][0], 23) << "a row beyond the design count is written too";
  EXPECT_DOUBLE_EQ(design.pressure[1][1], 24);
  EXPECT_DOUBLE_EQ(design.pressure[2][0], 9) << "a row beyond the characteristic count is left";
  EXPECT_DOUBLE_EQ(design.level[0][0], 7) << "levels are not copied";
}

// The store closes up rows and zeroes fields that have no column, so opening and leaving the page
// could alter a project nobody edited. Neither the template nor the sample may change that way.
TEST_F(ArbitraryEpPageTest, FillAndStoreLeaveTheTemplateAndTheSamplesByteForByte) {
  Form1& f = start_with_pages();
  for (const std::string& path : {(programs() / "新規.vk3").string(), sample_project()})
    expect_fill_and_store_keep_bytes(f, path, set_ndats_jk, put_ndats_jk);
}

TEST_F(ArbitraryEpPageTest, BothMenusOpenThePageOnlyWithPressuresByInput) {
  Form1& f = start_with_pages();
  choose_item(0);
  // Option 4 must close both ways to the page, the item list and the menu action; option 5 opens
  // them again, and each way is then tried in turn.
  option("opt_gm1", 4)->click();
  EXPECT_FALSE(own_enabled(control<QWidget>("opt_menu", 7)));
  EXPECT_FALSE(f.findChild<QAction*>("inp_menu_7")->isEnabled());
  option("opt_gm1", 5)->click();
  EXPECT_TRUE(f.findChild<QAction*>("inp_menu_7")->isEnabled());
  f.findChild<QAction*>("inp_menu_7")->trigger();
  EXPECT_EQ(f.tab_no, 11);
  EXPECT_TRUE(f.tab_gm(11)->isVisibleTo(&f));
  EXPECT_TRUE(ndat(0).isVisibleTo(&f));
  choose_item(0);
  choose_item(7);
  EXPECT_EQ(f.tab_no, 11);
}

TEST_F(ArbitraryEpPageTest, EditsSurviveSaveAndOpenAndReachCalDat) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  show_page();
  // The level fetch on the sample gives a row for each of its land-side layers.
  const DosouJkRecord soil = design_data().DosouJk;
  const int layers = soil.layer_counts[DosouJkRecord::kLandSide];
  // At least two layers are needed so that both kinds of bottom are met: the next layer's top and,
  // for the last one, the calculation bottom.
  ASSERT_GT(layers, 1);
  control<QPushButton>("cmd_ndat", 0)->click();
  for (int k = 0; k < layers; ++k) {
    EXPECT_EQ(ndat(0).CellText(k + 1, 1).toStdString(), format_level(soil.active_layers[k].top_level)) << k;
    EXPECT_EQ(
        ndat(0).CellText(k + 1, 2).toStdString(),
        format_level(k + 1 < layers ? soil.active_layers[k + 1].top_level : design_data().SekkeiJk.calc_bottom_level))
        << k;
  }
  EXPECT_EQ(ndat(0).LastUsedRow(), layers);
  ASSERT_EQ(ndat(0).enter_text(1, 3, "12.5"), "");
  // Column 8 is the variable state's bottom pressure in this layout, so it is looked for below in
  // state 1 at pressure[0][1].
  ASSERT_EQ(ndat(0).enter_text(1, 8, "-3.25"), "");
  kind(1)->setCurrentIndex(2);
  // With the box ticked, the 42 and 43 typed next would be open to replacement by the
  // characteristic pressures.
  level1(1)->setChecked(false);
  type_row(ndat(8), 1, {"-1", "-7", "40", "41", "42", "43"});
  // put_ndats_jk is not called here: leaving the page and saving have to bring the typed cells
  // into the record by themselves.
  choose_item(0);

  const std::string saved = project("pressures.vk3");
  ASSERT_TRUE(savefile(saved));
  // The data in memory is wiped, so the values checked after the load can come only from the saved
  // file.
  design_data() = DesignData{};
  ASSERT_TRUE(load_project(f, saved));
  EXPECT_EQ(ndats().grid_set_a[2][0].count, layers);
  EXPECT_DOUBLE_EQ(ndats().grid_set_a[2][0].pressure[0][0], 12.5);
  EXPECT_DOUBLE_EQ(ndats().grid_set_a[2][1].pressure[0][1], -3.25);
  EXPECT_DOUBLE_EQ(ndats().grid_set_b[1][1].pressure[0][1], 43);
  choose_item(7);
  EXPECT_EQ(ndat(8).CellText(1, 6), "43.000");

  // Queued before the command runs, because the question comes up while mnuCal is at work.
  answers({"No"});  // the save question
  boxes_of([&] { f.run_command("mnuCal"); });
  const std::vector<std::string> lines = lines_of(programs() / "CAL_DAT.DAT");
  bool stress_sea_found = false;
  // Looks for five lines in a row: a layer count of 1, the levels -1.00 and -7.00, then 42.000 and
  // 43.000. The persistent state holds 40 and 41, so a match means the variable state was written.
  // The caption is tested before stoi, which throws on a line that does not begin with a number.
  for (std::size_t i = 0; i + 4 < lines.size(); ++i)
    if (lines[i].find("$土層数") != std::string::npos && std::stoi(lines[i]) == 1 &&
        lines[i + 1].find("-1.00") != std::string::npos && lines[i + 2].find("-7.00") != std::string::npos &&
        lines[i + 3].find("42.000") != std::string::npos && lines[i + 4].find("43.000") != std::string::npos)
      stress_sea_found = true;
  EXPECT_TRUE(stress_sea_found) << "the variable state of the sea side's stress table";
}

}  // namespace
}  // namespace kpz::test
