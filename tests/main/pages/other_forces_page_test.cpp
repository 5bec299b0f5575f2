// Page 7, other external forces: the "SonotaP" grids (presence, compaction,
// formats, names), the page through Save, Open and F5.
#include "main/pages_general/other_forces_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>

#include "main/catalogues/project_binding.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/model/projectfile_items.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/textio.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

// Builds a record as the file holds it, the name padded to its fixed width, so it can be compared
// directly with what a store writes back.
SonotaPRow force(const std::string& name, double value, double height) {
  SonotaPRow row;
  row.name = fit_characters(name, SonotaPRow::kNameWidth);
  // A nonzero value shows which records a store rewrites: those come back with 0 here, while the
  // untouched fourth one keeps its 3.
  row.spare = 3;
  row.force = value;
  row.height = height;
  return row;
}

// Joins the cells of one row, number column included, so a data row without a force reads "2|||".
// Trimming hides the padding of the names; the stored names are compared separately at full width.
std::string shown_row(const QvxFlg& grid, int row) {
  QStringList cells;
  for (int c = 0; c < grid.ColCount(); ++c) cells << grid.CellText(row, c).trimmed();
  return cells.join('|').toStdString();
}

using OtherForcesGridTest = PagesTest;

TEST_F(OtherForcesGridTest, RowsShowThePresentForcesAndCloseUpWhenStored) {
  start_with_pages();
  choose_item(8);
  QvxFlg& grid = *this->grid("qvxflg_sonota_gairyoku_0");
  const SonotaPRow blank = force("", 0, 0);
  struct Case {
    const char* what;
    ForceRows records;
    std::vector<std::string> rows;  // the data rows shown, cells trimmed
    ForceRows stored;
  };
  // The grid has only three data rows, so this fourth record must neither be shown nor changed,
  // although its force of 9 would count as present.
  const SonotaPRow spare_row = force("予備", 9, 9);
  // Presence depends on the size of the force alone, whatever its sign: -0.001 counts, 0.0009 and
  // -0.0009 do not. In the first case record 1 has a name and a height but force 0, so the 20 kN/m
  // of record 2 appears in row 2 and is stored in record 1, leaving record 2 blank.
  const Case cases[] = {
      {"records 0 and 2 present",
       {force("係船柱", 10, 2.5), force("無効", 0, 1), force("防舷材", 20, 1.25), spare_row},
       {"1|係船柱|10.000|2.500", "2|防舷材|20.000|1.250", "3|||"},
       {force("係船柱", 10, 2.5), force("防舷材", 20, 1.25), blank, spare_row}},
      {"a negative force stays",
       {force("波力", -12.5, 3), blank, blank, spare_row},
       {"1|波力|-12.500|3.000", "2|||", "3|||"},
       {force("波力", -12.5, 3), blank, blank, spare_row}},
      {"below 0.001 is no force",
       {force("微小", 0.0009, 1), force("負の微小", -0.0009, 1), force("境界", -0.001, 4), spare_row},
       {"1|境界|-0.001|4.000", "2|||", "3|||"},
       {force("境界", -0.001, 4), blank, blank, spare_row}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_sonotap_grd(grid, c.records);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(shown_row(grid, 0), "No|外力名称|水平力(kN/m)|作用高さ(m)");
    for (int r = 0; r < 3; ++r) EXPECT_EQ(shown_row(grid, r + 1), c.rows[r]) << r;
    // The store starts from the original records, gap included, so a record vacated by closing up
    // has to be blanked and cannot just keep its old content.
    ForceRows stored = c.records;
    put_sonotap_grd(grid, stored);
    for (int i = 0; i < kForceRowSize; ++i) {
      EXPECT_EQ(stored[i].name, c.stored[i].name) << i;
      EXPECT_DOUBLE_EQ(stored[i].force, c.stored[i].force) << i;
      EXPECT_DOUBLE_EQ(stored[i].height, c.stored[i].height) << i;
      EXPECT_EQ(stored[i].spare, i < 3 ? 0 : 3) << "direction zeroed, element 3 untouched";
    }
  }
}

TEST_F(OtherForcesGridTest, RowsClearedInTheGridLeaveBlankRecordsAndAnEmptyGrid) {
  start_with_pages();
  choose_item(8);
  QvxFlg& grid = *this->grid("qvxflg_sonota_gairyoku_1");
  ForceRows records{force("A", 1, 1), force("B", 2, 2), force("C", 3, 3), {}};
  set_sonotap_grd(grid, records);
  // Column 0 holds the row number, so clearing starts at column 1. An empty text must be accepted
  // in the number columns too, or a force could not be removed.
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(grid.enter_text(r, c, ""), "");
  put_sonotap_grd(grid, records);
  for (int i = 0; i < 3; ++i) {
    // A blank record keeps a name of 20 spaces, not an empty string, because the name has a fixed
    // width.
    EXPECT_EQ(records[i].name, std::string(20, ' '));
    EXPECT_EQ(records[i].force, 0);
    EXPECT_EQ(records[i].height, 0);
  }
  set_sonotap_grd(grid, records);
  // Row 0 is the heading, so a last used row of 0 means that no data row is filled.
  EXPECT_EQ(grid.LastUsedRow(), 0);
  EXPECT_EQ(grid.CellText(0, 1), "外力名称");
  // A name and height without a force is no force either.
  EXPECT_EQ(grid.enter_text(2, 1, "名称のみ"), "");
  EXPECT_EQ(grid.enter_text(2, 3, "5"), "");
  EXPECT_EQ(grid.CellText(2, 3), "5.000");
  put_sonotap_grd(grid, records);
  EXPECT_EQ(records[0].force, 0);
  EXPECT_EQ(records[0].name, std::string(20, ' '));
}

TEST_F(OtherForcesGridTest, ANameTheFileCannotHoldIsRefusedAsTyped) {
  start_with_pages();
  choose_item(8);
  QvxFlg& grid = *this->grid("qvxflg_sonota_gairyoku_0");
  set_sonotap_grd(grid, {force("係船柱", 10, 2.5), {}, {}, {}});
  const QString twenty = "１２３４５６７８９０１２３４５６７８９０";
  struct Case {
    QString typed;
    bool taken;
  };
  // The limit counts characters, not bytes or display width: 20 full-width characters fit, while
  // 21 half-width ones are refused. A quotation mark would end the quoted name in the file, and
  // Hangul has no CP932 code, whereas half-width katakana has.
  const Case cases[] = {
      {twenty, true},
      {twenty + "１", false},
      {"船舶けん引力（ビット）   ", true},  // trailing blanks do not count
      {"abcdefghijklmnopqrstu", false},     // 21 half-width characters
      {"牽引\"力", false},
      {"한국", false},
      {"ｹﾝｲﾝﾘｮｸ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Each case starts from a known accepted name, so a refusal can be seen to leave the earlier
    // text in the cell.
    grid.enter_text(1, 1, "係船柱");
    const QString why = grid.enter_text(1, 1, c.typed);
    EXPECT_EQ(why.isEmpty(), c.taken) << why.toStdString();
    EXPECT_EQ(grid.CellText(1, 1), c.taken ? c.typed : QString("係船柱"));
  }
  // Pasted text goes through the same test, all or nothing.
  grid.setCurrentCell(2, 1);
  // The name has 21 characters. The 5 and the 1 would be valid by themselves, so the empty force
  // cell afterwards shows that nothing of the paste was taken.
  EXPECT_FALSE(grid.paste_text(twenty + "超\t5\t1").isEmpty());
  EXPECT_EQ(grid.CellText(2, 2), "");
  EXPECT_TRUE(grid.paste_text("防舷材\t5\t1").isEmpty());
  EXPECT_EQ(grid.CellText(2, 2), "5.000");
  ForceRows records{};
  // Row 1 still has the force 10 set at the start, so its new name is stored in record 0 and the
  // pasted row follows in record 1.
  grid.enter_text(1, 1, twenty);
  put_sonotap_grd(grid, records);
  EXPECT_EQ(records[0].name, twenty.toStdString());
  EXPECT_EQ(records[1].name, fit_characters("防舷材", 20));
}

TEST_F(OtherForcesGridTest, ATabOrLineBreakInANameStaysInItsCell) {
  start_with_pages();
  choose_item(8);
  QvxFlg& grid = *this->grid("qvxflg_sonota_gairyoku_0");
  const std::string tabbed = "外力\t名称";
  const std::string broken = "外力\r\n改行";
  ForceRows records{force(tabbed, 7, 1), force(broken, -8, 2), {}, {}};
  // If the tab or the line break were taken as a cell or row separator, the force and height would
  // land in other cells; hence the checks of each value's column.
  set_sonotap_grd(grid, records);
  EXPECT_EQ(grid.CellText(1, 1).toStdString(), fit_characters(tabbed, 20));
  EXPECT_EQ(grid.CellText(1, 2), "7.000");
  EXPECT_EQ(grid.CellText(1, 3), "1.000");
  EXPECT_EQ(grid.CellText(2, 2), "-8.000");
  EXPECT_EQ(grid.CellText(2, 3), "2.000");
  put_sonotap_grd(grid, records);
  EXPECT_DOUBLE_EQ(records[0].force, 7);
  EXPECT_DOUBLE_EQ(records[1].height, 2);
}

TEST_F(OtherForcesGridTest, ATabInANameOfAProjectFileMovesNoValueOutOfItsCell) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  ASSERT_TRUE(savefile(projects() / "plain.vk3"));
  std::string bytes = bytes_of(projects() / "plain.vk3");
  // An empty force record as the project file writes it: the quoted name, then the spare value,
  // the force and the height.
  const std::string blank = "\"" + std::string(20, ' ') + "\",0,0,0";
  const auto at = bytes.find(blank);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, blank.size(), *to_cp932("\"外力\t名称            \",0,-7,1.5"));
  // Binary mode keeps the CP932 bytes and line ends exactly as edited.
  std::ofstream(projects() / "tabbed.vk3", std::ios::binary) << bytes;
  ASSERT_TRUE(load_project(f, project("tabbed.vk3")));
  choose_item(8);
  QvxFlg& grid = *this->grid("qvxflg_sonota_gairyoku_0");
  // The opened project holds a blank for the tab; every value stays in its own cell.
  EXPECT_EQ(grid.CellText(1, 1).toStdString(), "外力 名称" + std::string(15, ' '));
  EXPECT_EQ(grid.CellText(1, 2), "-7.000");
  EXPECT_EQ(grid.CellText(1, 3), "1.500");
  choose_item(0);
  ASSERT_TRUE(savefile(projects() / "saved.vk3"));
  EXPECT_NE(bytes_of(projects() / "saved.vk3").find(*to_cp932("\"外力 名称" + std::string(15, ' ') + "\",0,-7,1.5")),
            std::string::npos);
}

class OtherForcesPageTest : public PagesTest {};

TEST_F(OtherForcesPageTest, TheNoteAndTheHelpButtonOfThePage) {
  Form1& f = start_with_pages();
  int ran = 0;
  // The handler is registered under the button's name and index joined by an underscore; the
  // counter shows that one click runs it once.
  f.set_command_handler("cmdHelp_35", [&ran] { ++ran; });
  choose_item(8);
  // Menu item and page number differ here: item 8 opens page 7.
  EXPECT_EQ(f.tab_no, 7);
  control<QPushButton>("cmdHelp", 35)->click();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(control<QLabel>("lbl_gm17", 18)->text().toStdString(),
            "※本システムでは、その他外力が作用     する場合と作用しない場合の計算を      同時に行うことはできません."
            "本項目      を設定した場合、常に作用するものと    して計算を行います.");
}

TEST_F(OtherForcesPageTest, ForcesEnteredOnThePageSurviveSaveAndOpenAndReachCalDat) {
  Form1& f = start_on_sample_page(8);
  QvxFlg* persistent = grid("qvxflg_sonota_gairyoku_0");
  QvxFlg* seismic = grid("qvxflg_sonota_gairyoku_1");
  // The empty middle row makes a gap for the store to close, and the height of -1 checks that a
  // negative height is kept.
  const char* const typed[][3] = {{"係船柱けん引力", "15", "2.5"}, {"", "", ""}, {"波力", "-12.5", "-1"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(persistent->enter_text(r + 1, c + 1, typed[r][c]), "");
  EXPECT_EQ(seismic->enter_text(1, 1, "地震時慣性力"), "");
  EXPECT_EQ(seismic->enter_text(1, 2, "4.25"), "");
  EXPECT_EQ(seismic->enter_text(1, 3, "3"), "");
  // The page is left before saving: savefile receives only a path, so the typed cells must already
  // be in the design data.
  choose_item(0);

  const std::string saved = project("forces.vk3");
  ASSERT_TRUE(savefile(saved));
  // Emptying the design data first ensures that the values checked below come from the file and
  // not from memory.
  design_data() = DesignData{};
  ASSERT_TRUE(load_project(f, saved));
  const GairyokuJkRecord& g = design_data().GairyokuJk;
  EXPECT_EQ(g.persistent_forces[0].name, fit_characters("係船柱けん引力", 20));
  EXPECT_DOUBLE_EQ(g.persistent_forces[1].force, -12.5) << "the gap closed up";
  EXPECT_DOUBLE_EQ(g.persistent_forces[1].height, -1);
  EXPECT_DOUBLE_EQ(g.persistent_forces[2].force, 0);
  EXPECT_DOUBLE_EQ(g.seismic_forces[0].force, 4.25);
  choose_item(8);
  EXPECT_EQ(shown_row(*persistent, 2), "2|波力|-12.500|-1.000");

  answers({"No"});  // the save question
  boxes_of([&] { f.run_command("mnuCal"); });
  std::vector<std::string> forces;
  // Only the part before the "$" is kept, so the numbers are looked for among the values and not
  // in the label.
  for (const std::string& line : lines_of(programs() / "CAL_DAT.DAT"))
    if (line.find("$水平外力") != std::string::npos) forces.push_back(line.substr(0, line.find('$')));
  // Two persistent forces and one seismic force give three lines; blank records write none. The
  // persistent ones come first, in their closed-up order.
  ASSERT_EQ(forces.size(), 3u);
  EXPECT_NE(forces[0].find("15.000"), std::string::npos) << forces[0];
  EXPECT_NE(forces[1].find("-12.500"), std::string::npos) << forces[1];
  EXPECT_NE(forces[2].find("4.250"), std::string::npos) << forces[2];
}

}  // namespace
}  // namespace kpz::test
