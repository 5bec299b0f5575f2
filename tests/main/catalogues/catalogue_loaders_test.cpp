/*
 * Checks that the tables of steel and PC sheet piles, wales and tie members are read into the
 * right fields, and that a bad table is refused with a message naming the file and, for a faulty
 * row, its line. The loader tests write small tables into a scratch folder, load from it, and look
 * at the returned CatalogueLoad and the catalogue. A refused load must leave the caller's
 * catalogue as it was, so several tests put a marker value in it first. One test goes through
 * read_hroks_dat instead, which takes its folder from AppState and reports in a box.
 */
#include "main/catalogues/catalogues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/model/app_state.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

// write_text_lines returns an empty text on success. When the ASSERT fails it leaves only this
// helper, so the calling test still runs on to its load.
void write_table(const ScratchFolder& folder, const std::string& name, const std::vector<std::string>& lines)
{
    ASSERT_EQ(write_text_lines(folder / name, lines), "");
}

std::string steel_row(int number, const std::string& name, double z, double i, double width, double area)
{
    return std::to_string(number) + ",\"" + name + "\"," + std::to_string(z) + ",1,2,3,4,5,125," + std::to_string(i) +
           ",600,6.5," + std::to_string(width) + "," + std::to_string(area);
}

// Five steel tables, the given rows in D01 and D03, the others empty but present.
void write_steel_tables(const ScratchFolder& folder, const std::vector<std::string>& d01,
                        const std::vector<std::string>& d03)
{
    // A table that cannot be found fails the load, so the unused ones are written too. They come
    // in two forms, without a line and with a comment only, and neither may add an entry.
    write_table(folder, "YAITA.D01", d01);
    write_table(folder, "YAITA.D02", {"# nothing yet"});
    write_table(folder, "YAITA.D03", d03);
    write_table(folder, "YAITA.D04", {});
    write_table(folder, "YAITA.D05", {"# nothing yet"});
}

// The numbers in the record all differ, so a value taken from a neighbouring item would show. The
// record supplies no cracking moment, which stays 0, and a loaded entry is not marked as added by
// the user.
TEST(SteelCatalogue, TakesNumberNameZIWidthAndAreaFromTheirItems)
{
    ScratchFolder folder;
    write_steel_tables(folder, {"# heading", "2,\"SP-Ⅲ\",1340,103.08,128.85,154.62,180.38,206.15,125,16800,670,6.5,400,191.0"},
                       {});
    SheetPileCatalogue catalogue;
    const CatalogueLoad load = load_steel_sheet_piles(folder.path(), catalogue);
    ASSERT_TRUE(load.ok) << load.message;
    ASSERT_EQ(catalogue.count, 1);
    EXPECT_EQ(catalogue.number[0], 2);
    EXPECT_EQ(catalogue.entries[0], "SP-Ⅲ" + std::string(28, ' '));  // 32 characters, not bytes
    EXPECT_EQ(catalogue.z[0], 1340);
    EXPECT_EQ(catalogue.i[0], 16800);
    EXPECT_EQ(catalogue.width[0], 400);
    EXPECT_EQ(catalogue.area[0], 191.0);
    EXPECT_EQ(catalogue.cracking_moment[0], 0);
    EXPECT_EQ(catalogue.user_added[0], 0);
}

// Entries are appended table after table: the D01 row becomes entry 0 and the two D03 rows entries
// 1 and 2. If the remark used up an index, Z2 would land in entry 3 and leave a hole at 2.
TEST(SteelCatalogue, CommentBetweenRecordsKeepsTheEntriesContinuous)
{
    ScratchFolder folder;
    write_steel_tables(folder, {steel_row(1, "A", 800, 8000, 400, 150)},
                       {steel_row(11, "Z1", 2500, 38000, 400, 240), "# a remark between two rows",
                        steel_row(12, "Z2", 3200, 55000, 400, 280)});
    SheetPileCatalogue catalogue;
    ASSERT_TRUE(load_steel_sheet_piles(folder.path(), catalogue).ok);
    ASSERT_EQ(catalogue.count, 3);
    EXPECT_EQ(catalogue.number[0], 1);
    EXPECT_EQ(catalogue.number[1], 11);
    EXPECT_EQ(catalogue.number[2], 12);
    EXPECT_EQ(catalogue.z[2], 3200);
}

TEST(SteelCatalogue, NameIsCutToThirtyTwoCharacters)
{
    ScratchFolder folder;
    // This makes 43 characters, with the three kanji taking three bytes each in UTF-8. A cut at 32
    // bytes would keep only 23 of the X's, while the cut by characters keeps 29.
    const std::string long_name = "鋼矢板" + std::string(40, 'X');
    write_steel_tables(folder, {steel_row(1, long_name, 800, 8000, 400, 150)}, {});
    SheetPileCatalogue catalogue;
    ASSERT_TRUE(load_steel_sheet_piles(folder.path(), catalogue).ok);
    EXPECT_EQ(catalogue.entries[0], "鋼矢板" + std::string(29, 'X'));
}

// Each case breaks one rule in D01 and leaves the other tables acceptable, so the message has to
// name D01. The message part then tells which rule was hit, either by the limit or by the line.
TEST(SteelCatalogue, RefusesBadTablesAndKeepsThePreviousEntries)
{
    struct Case {
        const char* what;
        std::vector<std::string> d01;
        std::string message_part;
    };
    std::vector<std::string> too_many;
    // Z starts at 100 because a Z of 0 is refused for its own sake; here the only fault is the
    // 21st row.
    for (int n = 1; n <= 21; ++n) too_many.push_back(steel_row(n, "S" + std::to_string(n), 100.0 * n, 1000, 400, 100));
    const Case cases[] = {
        {"more rows than the calculation programs hold", too_many, "上限(20)"},
        {"a record with 13 items", {"1,\"A\",800,1,2,3,4,5,125,8000,400,6,400"}, "1行目"},
        {"a blank line", {steel_row(1, "A", 800, 8000, 400, 150), "   "}, "2行目"},
        {"Z that is not a number", {"1,\"A\",abc,1,2,3,4,5,125,8000,400,6,400,150"}, "1行目"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        write_steel_tables(folder, c.d01, {});
        SheetPileCatalogue catalogue;
        // Entry 77 plays the part of an earlier load. A loader that wrote rows straight into the
        // catalogue before the whole table was checked would lose it.
        catalogue.count = 1;
        catalogue.number[0] = 77;
        const CatalogueLoad load = load_steel_sheet_piles(folder.path(), catalogue);
        EXPECT_FALSE(load.ok) << c.what;
        EXPECT_NE(load.message.find("YAITA.D01"), std::string::npos) << c.what << ": " << load.message;
        EXPECT_NE(load.message.find(c.message_part), std::string::npos) << c.what << ": " << load.message;
        EXPECT_EQ(catalogue.count, 1) << c.what;
        EXPECT_EQ(catalogue.number[0], 77) << c.what;
    }
}

TEST(SteelCatalogue, MissingTableIsNamed)
{
    ScratchFolder folder;
    // D01 is present but empty, so the load gets past it, and D02 is the first table it cannot
    // find.
    write_table(folder, "YAITA.D01", {});
    const CatalogueLoad load = load_steel_sheet_piles(folder.path(), YaitaCatalogue);
    EXPECT_FALSE(load.ok);
    EXPECT_NE(load.message.find("YAITA.D02"), std::string::npos);
}

// Where the file system tells capitals from small letters, opening the name as spelled in the code
// would fail here. The loader therefore has to match the names without regard to case, in the
// extension as well as the stem.
TEST(SteelCatalogue, TablesAreFoundInAnyLetterCase)
{
    ScratchFolder folder;
    write_table(folder, "yaita.d01", {steel_row(1, "A", 800, 8000, 400, 150)});
    for (const char* name : {"Yaita.D02", "YAITA.d03", "yaita.D04", "YAITA.D05"}) write_table(folder, name, {});
    SheetPileCatalogue catalogue;
    ASSERT_TRUE(load_steel_sheet_piles(folder.path(), catalogue).ok);
    EXPECT_EQ(catalogue.count, 1);
}

TEST(PcCatalogue, ReadsThreeLineRecords)
{
    ScratchFolder folder;
    write_table(folder, "YAITA.C01",
                {"# PC", "3,\"PC120\",2400,21.6,4.0,500,1200,120,14400", "\"L\",120,500", "\"W\",147.0",
                 "4,\"PC150\",3750,33.8,4.0,500,1500,150,28125", "\"L\",150,500", "\"W\",183.8"});
    write_table(folder, "YAITA.C02", {"9,\"PC200\",6667,60.0,4.0,500,2000,200,66667", "\"L\",200,500", "\"W\",245"});
    SheetPileCatalogue catalogue;
    const CatalogueLoad load = load_pc_sheet_piles(folder.path(), catalogue);
    ASSERT_TRUE(load.ok) << load.message;
    ASSERT_EQ(catalogue.count, 3);
    EXPECT_EQ(catalogue.number[1], 4);
    EXPECT_EQ(catalogue.z[1], 3750);
    EXPECT_EQ(catalogue.cracking_moment[1], 33.8);
    EXPECT_EQ(catalogue.width[1], 500);
    EXPECT_EQ(catalogue.area[1], 1500);
    EXPECT_EQ(catalogue.i[1], 28125);
    EXPECT_EQ(catalogue.number[2], 9);
    EXPECT_EQ(catalogue.pc_kind[2], SheetPileCatalogue::kJisPile);
    EXPECT_EQ(catalogue.capacity_uls[2], 0);
}

TEST(PcCatalogue, RecordWithoutItsTwoMarkerLinesIsRefused)
{
    // The first table ends before its "W" line, the second starts a new record where "W" is due,
    // and the third begins with a marker line that has no data line. The second would be misread
    // if the loader skipped three lines at a time without looking at the markers.
    const std::vector<std::vector<std::string>> tables = {
        {"3,\"PC120\",2400,21.6,4.0,500,1200,120,14400", "\"L\",120,500"},
        {"3,\"PC120\",2400,21.6,4.0,500,1200,120,14400", "\"L\",120,500",
         "4,\"PC150\",3750,33.8,4.0,500,1500,150,28125"},
        {"\"L\",120,500", "\"W\",147.0"},
    };
    for (const auto& c01 : tables) {
        ScratchFolder folder;
        write_table(folder, "YAITA.C01", c01);
        write_table(folder, "YAITA.C02", {});
        SheetPileCatalogue catalogue;
        const CatalogueLoad load = load_pc_sheet_piles(folder.path(), catalogue);
        EXPECT_FALSE(load.ok);
        EXPECT_NE(load.message.find("YAITA.C01"), std::string::npos) << load.message;
    }
}

// Each column is 7 characters wide, counted from the first character that is not blank, so the
// three leading blanks of the second row do not shift its columns. In the third row the first
// column holds "38 0" and gives 380; splitting at blanks would make two values of it. Rows are
// stored from index 1 and get number 0.
TEST(WaleCatalogue, ReadsFixedColumnsFromTheFirstNonBlankCharacter)
{
    ScratchFolder folder;
    write_table(folder, "HROKS.DAT",
                {"$ title", "3", "$ H B t1 t2 I Z", "150    75     6.5    10     861    115",
                 "   300    90     9      13     6440   429.5",
                 // Blanks inside a column are ignored by the leading-number rule.
                 "38 0   100    10.5   16     14500  763"});
    HroksCatalogueRecord catalogue;
    const CatalogueLoad load = load_wales(folder.path(), catalogue);
    ASSERT_TRUE(load.ok) << load.message;
    ASSERT_EQ(catalogue.count, 3);
    const std::array<double, 6> first{150, 75, 6.5, 10, 861, 115};
    const std::array<double, 6> second{300, 90, 9, 13, 6440, 429.5};
    const std::array<double, 6> third{380, 100, 10.5, 16, 14500, 763};
    EXPECT_EQ(catalogue.props[1], first);
    EXPECT_EQ(catalogue.props[2], second);
    EXPECT_EQ(catalogue.props[3], third);
    EXPECT_EQ(catalogue.user_added[1], 0);
    EXPECT_EQ(catalogue.number[1], 0);
}

TEST(WaleCatalogue, RefusesACountOverCapacityOrBeyondTheRows)
{
    struct Case {
        std::string count;
        std::string message_part;
    };
    // A count is checked as the number it is written as: 1e20 or nan never becomes an integer.
    const Case cases[] = {{"101", "上限(100)"}, {"2", "件数(2)"}, {"x", "2行目"},     {"-1", "2行目"},
                          {"1e20", "2行目"}, {"nan", "2行目"},   {"-1e20", "2行目"}, {"inf", "2行目"},
                          {"1.5", "2行目"}};
    for (const Case& c : cases) {
        ScratchFolder folder;
        write_table(folder, "HROKS.DAT", {"$ title", c.count, "$ headings", "150    75     6.5    10     861    115"});
        HroksCatalogueRecord catalogue;
        catalogue.count = 5;
        const CatalogueLoad load = load_wales(folder.path(), catalogue);
        EXPECT_FALSE(load.ok) << c.count;
        EXPECT_NE(load.message.find("HROKS.DAT"), std::string::npos) << load.message;
        EXPECT_NE(load.message.find(c.message_part), std::string::npos) << load.message;
        EXPECT_EQ(catalogue.count, 5);
    }
}

TEST(WaleCatalogue, RefusalIsShownInABox)
{
    ScratchFolder folder;
    std::vector<std::string> lines{"$ title", "101", "$ headings"};
    // All 101 rows are really there, so the count cannot be refused for lack of rows, only for
    // exceeding the limit.
    for (int n = 0; n < 101; ++n) lines.push_back("150    75     6.5    10     861    115");
    write_table(folder, "HROKS.DAT", lines);
    // read_hroks_dat takes its folder from the global AppState. The old value is put back before
    // the first EXPECT, so later tests do not look for their tables in this scratch folder.
    const std::string saved = AppState.program_folder;
    AppState.program_folder = folder.path().string();
    testing::internal::CaptureStderr();
    const bool ok = read_hroks_dat();
    const std::string boxes = testing::internal::GetCapturedStderr();
    AppState.program_folder = saved;
    EXPECT_FALSE(ok);
    EXPECT_NE(boxes.find("KPZBOX\t"), std::string::npos);
    EXPECT_NE(boxes.find("HROKS.DAT"), std::string::npos) << boxes;
    // The wales go into the global HroksCatalogue, and a count of 0 shows that none of the 101
    // rows got there.
    EXPECT_EQ(HroksCatalogue.count, 0);
}

// The tables differ in their heading: the count follows three lines for kinds 1 and 3, but one
// line for kinds 2 and 4, and one more heading line comes before the rows. List kind - 1 receives
// the result, with its names from index 1.
TEST(TieCatalogue, BuildsTheDisplayTextOfEachKind)
{
    ScratchFolder folder;
    write_table(folder, "TIRDD.DAT",
                {"$ 1", "$ 2", "$ 3", "2", "$ heading", "No.1         25                 490.9",
                 "   No.2         100                7854.0"});
    write_table(folder, "TIBL.DAT", {"$ 1", "1", "$ heading", "B1-23   449     415.5"});
    write_table(folder, "TIKBL.DAT", {"$ 1", "$ 2", "$ 3", "1", "$ heading", "19S28.6 949"});
    write_table(folder, "TIROP.DAT", {"$ 1", "1", "$ heading", "WS36-100 2000"});
    TieCatalogueRecord catalogue;
    for (int kind = 1; kind <= 4; ++kind) {
        const CatalogueLoad load = load_tie_members(folder.path(), kind, catalogue.lists[kind - 1]);
        ASSERT_TRUE(load.ok) << kind << ": " << load.message;
    }
    // Rods: four blanks, "φ", characters 14 to 32 of the row, filled up to 32 characters.
    EXPECT_EQ(catalogue.lists[0].count, 2);
    // In the row, "No.1" and nine blanks fill characters 1 to 13, so the diameter starts at 14 and
    // the area at 33, just outside the part taken. The leading blanks of the second row are
    // dropped before counting, or its 100 would be cut off in the wrong place.
    EXPECT_EQ(catalogue.lists[0].names[1], "    φ25" + std::string(25, ' '));
    EXPECT_EQ(catalogue.lists[0].names[2], "    φ100" + std::string(24, ' '));
    // Other kinds: four blanks and characters 1 to 7.
    EXPECT_EQ(catalogue.lists[1].names[1], "    B1-23  " + std::string(21, ' '));
    EXPECT_EQ(catalogue.lists[2].names[1], "    19S28.6" + std::string(21, ' '));
    // "WS36-100" has eight characters and loses its last one, as only seven are taken.
    EXPECT_EQ(catalogue.lists[3].names[1], "    WS36-10" + std::string(21, ' '));
}

TEST(TieCatalogue, KeepsTheSelectionFlagsAndRefusesOverCapacity)
{
    ScratchFolder folder;
    std::vector<std::string> lines{"$ 1", "101", "$ heading"};
    for (int n = 0; n < 101; ++n) lines.push_back("B1-23   449");
    write_table(folder, "TIBL.DAT", lines);
    TieList list;
    // The count and the flag are set beforehand so that a load which clears the list before
    // checking the table is caught.
    list.count = 3;
    list.selected[2] = 1;
    const CatalogueLoad load = load_tie_members(folder.path(), 2, list);
    EXPECT_FALSE(load.ok);
    EXPECT_NE(load.message.find("TIBL.DAT"), std::string::npos);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.selected[2], 1);
    EXPECT_TRUE(load_tie_members(folder.path(), 5, list).ok);  // no such kind: nothing to do
}

TEST(LeadingNumber, FollowsTheLeadingNumberRule)
{
    struct Case {
        const char* text;
        double value;
    };
    // Blanks are skipped even inside the number, so "1 2" gives 12 and "- 6" gives -6. D works as
    // an exponent letter like E, which makes "2D3" 2000. An exponent without digits is ignored, a
    // second decimal point ends the number, and a text without a leading number gives 0 rather
    // than an error.
    const Case cases[] = {
        {"  12.5  ", 12.5}, {"1 2", 12},      {"", 0},         {"abc", 0},      {"-3.5e2x", -350},
        {"7.5.3", 7.5},     {"1E", 1},         {".5", 0.5},     {"+4", 4},       {"2D3", 2000},
        {"13mm", 13},       {"- 6", -6},       {"1e+", 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(leading_number(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace kpz

namespace kpz {
namespace {

// A value no field holds is refused where it is read, instead of showing as
// garbage in the wale list.
TEST(WaleCatalogue, AValueNoFieldHoldsIsRefusedWithItsLine)
{
    for (const char* row : {"150    75     6.5    10     1e100  115", "150    75     6.5    10     861    -1e16"}) {
        ScratchFolder folder;
        write_table(folder, "HROKS.DAT", {"$ title", "1", "$ headings", row});
        HroksCatalogueRecord catalogue;
        const CatalogueLoad load = load_wales(folder.path(), catalogue);
        EXPECT_FALSE(load.ok) << row;
        EXPECT_NE(load.message.find("4行目"), std::string::npos) << load.message;
    }
}

}  // namespace
}  // namespace kpz

namespace kpz {
namespace {

// A row no steel can have is refused when the table is read, naming file, line and
// value, as the calculation programs refuse it; the list is left as it was.
TEST(TieCatalogue, ARowNoSteelCanHaveIsRefusedWithItsLineAndValue) {
  struct Case {
    int kind;
    const char* table;
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {1,
       "TIRDD.DAT",
       {"$ 1", "$ 2", "$ 3", "2", "$ heading", "No.1         25                 490.9",
        "No.2         0                  0"},
       "断面データファイル(TIRDD.DAT)の7行目：呼び径「0」が範囲外です。0より大きい値にしてください。"},
      {2,
       "TIBL.DAT",
       {"$ 1", "2", "$ heading", "B1-23   449     415.5", "C1-23   -511    415.5"},
       "断面データファイル(TIBL.DAT)の5行目：降伏荷重「-511」が範囲外です。0より大きい値にしてください。"},
      {3,
       "TIKBL.DAT",
       {"$ 1", "$ 2", "$ 3", "1", "$ heading", "19S28.6 0"},
       "断面データファイル(TIKBL.DAT)の6行目：降伏荷重「0」が範囲外です。0より大きい値にしてください。"},
      {4,
       "TIROP.DAT",
       {"$ 1", "1", "$ heading", "WS36-100"},
       "断面データファイル(TIROP.DAT)の4行目の2番目の項目「」が数値ではありません。"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    write_table(folder, c.table, c.lines);
    TieList list;
    // Two of the tables have a good row before the bad one. The count of 3 shows that this good
    // row is not taken over either.
    list.count = 3;
    const CatalogueLoad load = load_tie_members(folder.path(), c.kind, list);
    EXPECT_FALSE(load.ok) << c.table;
    EXPECT_EQ(load.message, c.message);
    EXPECT_EQ(list.count, 3) << c.table;
  }
}

TEST(SteelCatalogue, ARowNoSteelCanHaveIsRefusedWithItsLineAndValue) {
  // steel_row writes -8000 as -8000.000000, yet the message must show -8000, so the value is
  // formatted anew instead of being copied from the table.
  const std::pair<std::string, const char*> steel[] = {
      {steel_row(2, "B", 0, 8000, 400, 150), "断面係数「0」が範囲外です。0より大きい値にしてください。"},
      {steel_row(2, "B", 800, -8000, 400, 150),
       "断面二次モーメント「-8000」が範囲外です。0より大きい値にしてください。"},
      {steel_row(2, "B", 800, 8000, 0, 150), "幅「0」が範囲外です。0より大きい値にしてください。"},
      {steel_row(2, "B", 800, 8000, 400, 0), "断面積「0」が範囲外です。0より大きい値にしてください。"},
  };
  for (const auto& [row, refusal] : steel) {
    ScratchFolder folder;
    // The bad row stands in D03 with D01 empty, which shows that later tables are checked as well
    // and that lines are counted within each file.
    write_steel_tables(folder, {}, {steel_row(1, "A", 800, 8000, 400, 150), row});
    SheetPileCatalogue catalogue;
    const CatalogueLoad load = load_steel_sheet_piles(folder.path(), catalogue);
    EXPECT_FALSE(load.ok) << row;
    EXPECT_EQ(load.message, std::string("断面データファイル(YAITA.D03)の2行目：") + refusal);
  }
  // The PC tables follow the same rule. Item 7, the area, is 0 here, and both marker lines are in
  // place so that nothing else can be refused.
  ScratchFolder folder;
  write_table(folder, "YAITA.C01", {"9,\"PC200\",6667,60.0,4.0,500,0,200,66667", "\"L\",200,500", "\"W\",245"});
  write_table(folder, "YAITA.C02", {});
  SheetPileCatalogue catalogue;
  const CatalogueLoad load = load_pc_sheet_piles(folder.path(), catalogue);
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(load.message,
            "断面データファイル(YAITA.C01)の1行目：断面積「0」が範囲外です。0より大きい値にしてください。");
}

TEST(WaleCatalogue, ARowNoSteelCanHaveIsRefusedWithItsLineAndValue) {
  // The message names the quantity by column: the last is the section modulus, the fifth the
  // moment of inertia, and the second a plain dimension.
  const std::pair<const char*, const char*> cases[] = {
      {"150    75     6.5    10     861    0", "断面係数「0」が範囲外です。0より大きい値にしてください。"},
      {"150    0      6.5    10     861    115", "寸法「0」が範囲外です。0より大きい値にしてください。"},
      {"150    75     6.5    10     -861   115",
       "断面二次モーメント「-861」が範囲外です。0より大きい値にしてください。"},
  };
  for (const auto& [row, refusal] : cases) {
    ScratchFolder folder;
    write_table(folder, "HROKS.DAT", {"$ title", "2", "$ headings", "150    75     6.5    10     861    115", row});
    HroksCatalogueRecord catalogue;
    const CatalogueLoad load = load_wales(folder.path(), catalogue);
    EXPECT_FALSE(load.ok) << row;
    EXPECT_EQ(load.message, std::string("断面データファイル(HROKS.DAT)の5行目：") + refusal);
    // The first row was good, but a refused table delivers no rows at all.
    EXPECT_EQ(catalogue.count, 0);
  }
}

}  // namespace
}  // namespace kpz
