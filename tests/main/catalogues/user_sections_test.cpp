// User-added section files: what the writers put in them and what the importers take back.
#include "main/catalogues/user_sections.h"

#include <gtest/gtest.h>

#include "main/catalogues/section_edit.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

// Fills to 32 bytes, the form in which the catalogue keeps sheet pile names. The name must not be
// longer than that, or the subtraction wraps around.
std::string padded(const std::string& name) { return name + std::string(32 - name.size(), ' '); }

// Appends at index count, so sheet piles start at entry 0. The cracking moment, kind and
// capacities default to 0, which suits steel; PC rows pass them. The caller must leave room, as
// nothing is checked here.
void add_sheet_pile(SheetPileCatalogue& c, std::int16_t number, const std::string& name, double i, double z,
                    double width, double area, std::int16_t user, double cracking = 0, std::int16_t kind = 0,
                    double sls = 0, double uls = 0) {
  const int e = c.count++;
  c.number[e] = number;
  c.entries[e] = padded(name);
  c.i[e] = i;
  c.z[e] = z;
  c.width[e] = width;
  c.area[e] = area;
  c.user_added[e] = user;
  c.cracking_moment[e] = cracking;
  c.pc_kind[e] = kind;
  c.capacity_sls[e] = sls;
  c.capacity_uls[e] = uls;
}

// Unlike the sheet piles, wales start at entry 1: the count is raised before it is used as an
// index, and entry 0 stays untouched.
void add_wale(HroksCatalogueRecord& c, std::int16_t number, const std::string& name, double i, double z,
              std::int16_t user) {
  const int e = ++c.count;
  c.number[e] = number;
  c.names[e] = name;
  c.props[e] = {user ? 0.0 : 200, user ? 0.0 : 90, user ? 0.0 : 8, user ? 0.0 : 13.5, i, z};
  c.user_added[e] = user;
}

class UserSectionsTest : public ::testing::Test {
 protected:
  std::filesystem::path file(const std::string& name) const { return scratch_ / name; }
  // The assertion inside a helper ends only the helper, not the test that called it. An empty
  // string from write_text_lines means success.
  void write(const std::string& name, const std::vector<std::string>& lines) {
    ASSERT_EQ(write_text_lines(file(name), lines), "");
  }
  // GoogleTest builds a new fixture object for each test, so each has its own ScratchFolder object
  // and the file names may repeat between tests.
  ScratchFolder scratch_;
};

// Each kind of file has its own tag: <2.00> for steel, <3.00> for PC and <1.00> for wales.
// Installed sections are not written, yet the tag and a count of 0 are.
TEST_F(UserSectionsTest, CatalogueWithoutUserSectionsWritesTagAndZero) {
  SheetPileCatalogue steel;
  add_sheet_pile(steel, 1, "SP-II", 8740, 874, 400, 153, 0);
  HroksCatalogueRecord wales;
  add_wale(wales, 0, "", 11400, 1140, 0);
  EXPECT_EQ(kouyaita_apd_lines(steel), (std::vector<std::string>{"\"<2.00>\"", "0"}));
  EXPECT_EQ(pcyaita_apd_lines(steel), (std::vector<std::string>{"\"<3.00>\"", "0"}));
  EXPECT_EQ(hroks_apd_lines(wales), (std::vector<std::string>{"\"<1.00>\"", "0"}));
}

TEST_F(UserSectionsTest, WritersTakeUserRowsWithANumberAboveZero) {
  SheetPileCatalogue steel;
  add_sheet_pile(steel, 1, "SP-II", 8740, 874, 400, 153, 0);
  // Three things about this row must not reach the file as they stand: the leading blanks of the
  // name, the padding after it, and the cracking moment of 12.5, which a steel file gives as 0.
  add_sheet_pile(steel, 7, "  MY-PILE", 16800, 1340, 400, 191.5, 1, 12.5);
  // This row and the next are marked as user rows, but their numbers are 0 and -3, so they are
  // neither written nor counted: the count line says 2.
  add_sheet_pile(steel, 0, "HIDDEN", 1, 1, 1, 1, 1);
  add_sheet_pile(steel, -3, "GONE", 1, 1, 1, 1, 1);
  // The small Z has to be written as 0.0001, not in exponent form, and the padding after a name of
  // multi-byte characters has to go as well.
  add_sheet_pile(steel, 9, "Ｕ形特注", 0.25, 1e-4, 600, 100, 1);
  EXPECT_EQ(kouyaita_apd_lines(steel), (std::vector<std::string>{"\"<2.00>\"", "2",
                                                                  "7,\"MY-PILE\",16800,1340,0,400,191.5",
                                                                  "9,\"Ｕ形特注\",0.25,0.0001,0,600,100"}));

  SheetPileCatalogue pc;
  add_sheet_pile(pc, 4, "PC-JIS", 50000, 2500, 996, 800, 0);
  // The distinct values show the column order of a PC row: number, name, I, Z, cracking moment,
  // width, kind, the two capacities, and the area last.
  add_sheet_pile(pc, 3, "PC-A", 52000, 2600, 996, 830, 1, 180.5, 1, 210, 320);
  EXPECT_EQ(pcyaita_apd_lines(pc), (std::vector<std::string>{"\"<3.00>\"", "1",
                                                             "3,\"PC-A\",52000,2600,180.5,996,1,210,320,830"}));

  HroksCatalogueRecord wales;
  add_wale(wales, 0, "", 11400, 1140, 0);
  add_wale(wales, 2, "2H-300 ", 20400, 1360, 1);
  add_wale(wales, 0, "NOPE", 1, 1, 1);
  EXPECT_EQ(hroks_apd_lines(wales), (std::vector<std::string>{"\"<1.00>\"", "1", "2,\"2H-300\",20400,1360"}));
}

TEST_F(UserSectionsTest, SteelRowsReadBackWithoutCrackingMoment) {
  SheetPileCatalogue written;
  add_sheet_pile(written, 7, "MY-PILE", 16800, 1340, 400, 191.5, 1, 12.5);
  ASSERT_EQ(write_text_lines(file("p.KYT"), kouyaita_apd_lines(written)), "");
  // Written by hand, because the writer gives 0 as the fifth item. The 55.5 shows that the
  // importer ignores a cracking moment found in a steel file, too.
  write("q.KYT", {"\"<2.00>\"", "1", "8,\"X\",1,2,55.5,3,4"});

  SheetPileCatalogue steel;
  add_sheet_pile(steel, 1, "SP-II", 8740, 874, 400, 153, 0);
  EXPECT_EQ(import_kyt_file(file("p.KYT"), steel).appended, 1);
  // A second import adds to the first: the installed pile stays entry 0, and the two files become
  // entries 1 and 2.
  EXPECT_EQ(import_kyt_file(file("q.KYT"), steel).appended, 1);
  ASSERT_EQ(steel.count, 3);
  EXPECT_EQ(steel.number[1], 7);
  EXPECT_EQ(steel.entries[1], padded("MY-PILE"));
  EXPECT_EQ(steel.i[1], 16800);
  EXPECT_EQ(steel.z[1], 1340);
  EXPECT_EQ(steel.width[1], 400);
  EXPECT_EQ(steel.area[1], 191.5);
  EXPECT_EQ(steel.cracking_moment[1], 0);
  EXPECT_EQ(steel.user_added[1], 1);
  EXPECT_EQ(steel.cracking_moment[2], 0);
  EXPECT_EQ(steel.width[2], 3);
  EXPECT_EQ(steel.area[2], 4);
}

TEST_F(UserSectionsTest, OlderLayoutsImportWithZerosForWhatTheyLack) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool pc;
    double area, cracking;
    std::int16_t kind;
    double sls;
  };
  // The layouts differ in their item counts: 6 in both first layouts, 9 in PC <2.00> and 10 in PC
  // <3.00>. The fifth item, 9, is a cracking moment; the PC importer keeps it, while the steel
  // importer gives 0.
  const Case cases[] = {
      {"first steel", {"1", "5,\"OLD\",100,10,9,400"}, false, 0, 0, 0, 0},
      {"PC <2.00>", {"\"<2.00>\"", "1", "5,\"OLD\",100,10,9,400,1,30,40"}, true, 0, 9, 1, 30},
      {"first PC", {"1", "5,\"OLD\",100,10,9,400"}, true, 0, 9, 0, 0},
      {"PC <3.00>", {"\"<3.00>\"", "1", "5,\"OLD\",100,10,9,400,1,30,40,77"}, true, 77, 9, 1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("old.dat", c.lines);
    // A new catalogue for each case, so the imported row is always entry 0 and nothing is left
    // over from the case before.
    SheetPileCatalogue catalogue;
    EXPECT_EQ(c.pc ? import_pcy_file(file("old.dat"), catalogue).appended
                   : import_kyt_file(file("old.dat"), catalogue).appended,
              1);
    EXPECT_EQ(catalogue.number[0], 5);
    EXPECT_EQ(catalogue.i[0], 100);
    EXPECT_EQ(catalogue.z[0], 10);
    EXPECT_EQ(catalogue.width[0], 400);
    EXPECT_EQ(catalogue.area[0], c.area);
    EXPECT_EQ(catalogue.cracking_moment[0], c.cracking);
    EXPECT_EQ(catalogue.pc_kind[0], c.kind);
    EXPECT_EQ(catalogue.capacity_sls[0], c.sls);
  }
}

// The count line says 5 and three rows follow; all three are taken. The count still has to be a
// number, as the last case of the typo test below shows.
TEST_F(UserSectionsTest, ImportersReadRowsToTheEndAndIgnoreTheCount) {
  write("three.KYT", {"\"<2.00>\"", "5", "1,\"A\",1,1,0,1,1", "2,\"B\",1,1,0,1,1", "3,\"C\",1,1,0,1,1"});
  SheetPileCatalogue steel;
  EXPECT_EQ(import_kyt_file(file("three.KYT"), steel).appended, 3);
  EXPECT_EQ(steel.count, 3);
  EXPECT_EQ(steel.number[2], 3);
}

// A typo must not become another section: a row with another number of items,
// or an item that is not wholly a number, refuses the whole file, naming the line
// and the item, and nothing of it is appended.
TEST_F(UserSectionsTest, ATypoRefusesTheWholeFileNamingLineAndItem) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int line;
    const char* error;
  };
  // The second case shows why the item count matters: read by place, 5,2000,2600 would pass as I =
  // 5 and Z = 2000, and the later values would each move one place on. With 8 items instead of 7
  // the row is refused before that can happen.
  const Case cases[] = {
      {"thousands separator",
       {"\"<2.00>\"", "1", "101,\"追加矢板A\",52,000,2600,0,600,200"},
       3,
       "行の項目数が 7 ではありません（8 項目あります）。"},
      {"comma inside the number",
       {"\"<2.00>\"", "1", "101,\"追加矢板A\",5,2000,2600,0,600,200"},
       3,
       "行の項目数が 7 ではありません（8 項目あります）。"},
      {"letter O for zero",
       {"\"<2.00>\"", "2", "101,\"追加矢板A\",5200O,2600,0,600,200", "2,\"B\",1,1,0,1,1"},
       3,
       "3 番目の項目「5200O」が数値ではありません。"},
      {"full-width digits",
       {"\"<2.00>\"", "2", "1,\"A\",1,1,0,1,1", "101,\"追加矢板A\",52000,２６００,0,600,200"},
       4,
       "4 番目の項目「２６００」が数値ではありません。"},
      {"empty width",
       {"\"<2.00>\"", "1", "101,\"追加矢板A\",52000,2600,0,,200"},
       3,
       "6 番目の項目「」が数値ではありません。"},
      {"row cut short",
       {"\"<2.00>\"", "2", "1,\"A\",1,1,0,1,1", "2,\"B\",1,1"},
       4,
       "行の項目数が 7 ではありません（4 項目あります）。"},
      {"text for a number",
       {"\"<2.00>\"", "2", "1,\"A\",1,1,0,1,1", "2,\"B\",x,1,0,1,1"},
       4,
       "3 番目の項目「x」が数値ではありません。"},
      {"quoted number", {"\"<2.00>\"", "1", "\"1\",\"A\",1,1,0,1,1"}, 3, "1 番目の項目「1」が数値ではありません。"},
      {"number out of range",
       {"\"<2.00>\"", "1", "70000,\"A\",1,1,0,1,1"},
       3,
       "1 番目の項目「70000」が -32768～32767 の整数ではありません。"},
      {"count that is no number",
       {"\"<2.00>\"", "l", "1,\"A\",1,1,0,1,1"},
       2,
       "1 番目の項目「l」が数値ではありません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("bad.KYT", c.lines);
    SheetPileCatalogue steel;
    // One entry is there beforehand, so a count of 1 afterwards shows both that it survived and
    // that a good row ahead of the bad one, as in the full-width case, was not kept.
    add_sheet_pile(steel, 1, "SP-II", 8740, 874, 400, 153, 0);
    const SectionImport result = import_kyt_file(file("bad.KYT"), steel);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.appended, 0);
    EXPECT_EQ(result.line, c.line);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(steel.count, 1) << "nothing of the file is appended";
  }
  SheetPileCatalogue steel;
  // A file that does not exist and one without lines both count as success with nothing appended;
  // only content that cannot be read as rows is an error.
  EXPECT_TRUE(import_kyt_file(file("missing.KYT"), steel)) << "a missing companion adds nothing";
  EXPECT_EQ(import_kyt_file(file("missing.KYT"), steel).appended, 0);
  write("empty.KYT", {});
  EXPECT_TRUE(import_kyt_file(file("empty.KYT"), steel));
  // The length of 10 is given because the literal contains a zero byte, at which the string would
  // otherwise end.
  ASSERT_EQ(write_file_bytes_atomic(file("bin.KYT"), std::string("\x81\x40\x01,\x82\0\xff\r\n\"", 10)), "");
  EXPECT_FALSE(import_kyt_file(file("bin.KYT"), steel));
  EXPECT_EQ(steel.count, 0);
}

// The same typos in the PC sheet piles and the wales.
TEST_F(UserSectionsTest, ATypoRefusesPcAndWaleFilesToo) {
  // The capacity 21O ends in the letter O and is the eighth item of a PC row.
  write("bad.PCY", {"\"<3.00>\"", "1", "3,\"PC-A\",52000,2600,180.5,996,1,21O,320,830"});
  SheetPileCatalogue pc;
  const SectionImport pc_result = import_pcy_file(file("bad.PCY"), pc);
  EXPECT_EQ(pc_result.line, 3);
  EXPECT_EQ(pc_result.error, "8 番目の項目「21O」が数値ではありません。");
  EXPECT_EQ(pc.count, 0);

  // The first wale is sound and the second has 30,000 split in two, giving 5 items instead of 4.
  // The count of 0 below shows that W1 was not kept either.
  write("bad.HKS", {"\"<1.00>\"", "2", "4,\"W1\",30000,2000", "6,\"W2\",30,000,2000"});
  HroksCatalogueRecord wales;
  std::array<std::int16_t, kWaleFlagSize> flags{};
  const SectionImport wale_result = import_hks_file(file("bad.HKS"), wales, flags);
  EXPECT_EQ(wale_result.line, 4);
  EXPECT_EQ(wale_result.error, "行の項目数が 4 ではありません（5 項目あります）。");
  EXPECT_EQ(wales.count, 0);
}

// The dialogs' import reads the same files: a typo there refuses the file too,
// naming the line and the item, rather than shifting the numbers of the row.
TEST_F(UserSectionsTest, TheDialogImportRefusesTheSameTypos) {
  // The dialog reader words the item count differently from the importers and puts the line number
  // in front, so these texts cannot be shared with the cases above.
  const std::pair<std::string, std::string> steel[] = {
      {"101,\"追加矢板A\",52,000,2600,0,600,200", "3行目: 項目の数が 8 です（7 項目の行です）。"},
      {"101,\"追加矢板A\",5200O,2600,0,600,200", "3行目: 3 番目の項目「5200O」が数値ではありません。"},
      {"101,\"追加矢板A\",52000,２６００,0,600,200", "3行目: 4 番目の項目「２６００」が数値ではありません。"},
      {"101,\"追加矢板A\",52000,2600,0,,200", "3行目: 6 番目の項目「」が数値ではありません。"},
  };
  for (const auto& [row, error] : steel) {
    write("d.KYT", {"\"<2.00>\"", "1", row});
    // The second argument tells the reader whether to expect PC rows; it is false for a steel
    // file.
    const SheetPileImport result = read_sheet_pile_import(file("d.KYT"), false);
    EXPECT_TRUE(result.rows.empty()) << row;
    // Only the part naming line and item is searched for, so the message may say more around it.
    EXPECT_NE(result.error.find(error), std::string::npos) << row << ": " << result.error;
  }
  write("d.HKS", {"\"<1.00>\"", "1", "4,\"W1\",30,000,2000"});
  EXPECT_NE(read_wale_import(file("d.HKS")).error.find("3行目: 項目の数が 5 です（4 項目の行です）。"),
            std::string::npos);
  write("d.HKS", {"\"<1.00>\"", "1", "4,\"W1\",30000,2OOO"});
  EXPECT_NE(read_wale_import(file("d.HKS")).error.find("3行目: 4 番目の項目「2OOO」が数値ではありません。"),
            std::string::npos);
}

// A section no steel can have (an I, Z or width of 0 or below, a negative area)
// is refused by the dialogs' import as a typo is, naming the line and the value;
// an area of 0 is one not given, as the older layouts give none.
TEST_F(UserSectionsTest, TheDialogImportRefusesASectionNoSteelCanHave) {
  struct Case {
    const char* file;
    std::vector<std::string> lines;
    const char* error;
  };
  const Case cases[] = {
      {"z.KYT", {"\"<2.00>\"", "1", "1,\"A\",52000,0,0,600,200"}, "3行目: 断面係数「0」が範囲外です。"},
      {"i.KYT",
       {"\"<2.00>\"", "1", "1,\"A\",-52000,2600,0,600,200"},
       "3行目: 断面二次モーメント「-52000」が範囲外です。"},
      {"width.KYT",
       {"\"<2.00>\"", "2", "1,\"A\",1,1,0,1,1", "2,\"B\",52000,2600,0,-600,200"},
       "4行目: 幅「-600」が範囲外です。0より大きい値にしてください。"},
      {"width0.KYT", {"\"<2.00>\"", "1", "1,\"A\",52000,2600,0,0,200"}, "3行目: 幅「0」が範囲外です。"},
      {"area.KYT", {"\"<2.00>\"", "1", "1,\"A\",52000,2600,0,600,-200"}, "3行目: 断面積「-200」が範囲外です。"},
      {"area.PCY", {"\"<3.00>\"", "1", "1,\"P\",52000,2600,0,996,1,100,200,-1"}, "3行目: 断面積「-1」が範囲外です。"},
      {"z.HKS", {"\"<1.00>\"", "1", "4,\"W1\",30000,0"}, "3行目: 断面係数「0」が範囲外です。"},
  };
  for (const Case& c : cases) {
    write(c.file, c.lines);
    const std::string name = c.file;
    // The extension chooses the reader: .HKS goes to the wales, .PCY to the sheet piles as PC, and
    // the rest to the sheet piles as steel.
    const std::string error = name.ends_with(".HKS")
                                  ? read_wale_import(file(c.file)).error
                                  : read_sheet_pile_import(file(c.file), name.ends_with(".PCY")).error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
  }
  // The layouts without an area hold none to refuse; a 0 is a value not given.
  write("first.KYT", {"1", "1,\"A\",52000,2600,0,600"});
  EXPECT_EQ(read_sheet_pile_import(file("first.KYT"), false).error, "");
  write("zero.KYT", {"\"<2.00>\"", "1", "1,\"A\",52000,2600,0,600,0"});
  EXPECT_EQ(read_sheet_pile_import(file("zero.KYT"), false).error, "");
}

// At Open a companion's row no section can have is left out and named, the rows
// after it keep their order; rows numbered 0 or below are kept but noted, for no
// save writes them; a wale file without its tag is noted with its lines. A file
// of the older layout (no area) saves and opens again whole.
TEST_F(UserSectionsTest, OpenLeavesOutImpossibleRowsAndNotesThoseNoSaveWrites) {
  // A and C are sound, B has a Z of 0, D is numbered 0 with an area not given, and E has a
  // negative area as well as a negative number.
  write("p.KYT", {"\"<2.00>\"", "5", "1,\"A\",52000,2600,0,600,200", "2,\"B\",52000,0,0,600,200",
                  "3,\"C\",52000,2600,0,600,200", "0,\"D\",52000,2600,0,600,0", "-3,\"E\",1,1,0,1,-1"});
  SheetPileCatalogue steel;
  add_sheet_pile(steel, 1, "SP-II", 8740, 874, 400, 153, 0);
  const SectionImport read = import_kyt_file(file("p.KYT"), steel);
  ASSERT_TRUE(read);
  // A, C and D. D counts because a number of 0 does not keep a row out of the catalogue.
  EXPECT_EQ(read.appended, 3);
  ASSERT_EQ(read.impossible.size(), 2u);
  EXPECT_EQ(read.impossible[0].line, 4);
  EXPECT_EQ(read.impossible[0].name, "B");
  EXPECT_EQ(read.impossible[0].reason, "断面係数「0」が範囲外です。0より大きい値にしてください。");
  EXPECT_EQ(read.impossible[1].reason, "断面積「-1」が範囲外です。0以上の値にしてください。");
  // E is not listed here although its number is -3: it was already left out for its area, and only
  // rows that were kept are noted for their number.
  ASSERT_EQ(read.unnumbered.size(), 1u);
  EXPECT_EQ(read.unnumbered[0].line, 6);
  EXPECT_EQ(read.unnumbered[0].reason, "番号 0");
  // One item for each row of the file, giving the entry it became or -1. The installed pile holds
  // entry 0, so A is 1, C moves up to 2 in place of B, and D is 3.
  const std::vector<int> entries = {1, -1, 2, 3, -1};
  ASSERT_EQ(read.rows.size(), entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) EXPECT_EQ(read.rows[k].entry, entries[k]) << k;
  EXPECT_EQ(steel.entries[2], padded("C"));
  // The four lines are the tag, the count and two rows.
  EXPECT_EQ(kouyaita_apd_lines(steel).size(), 4u) << "A and C written back, D never";

  // Every layout holds a width: one of 0 is left out like any value no section has.
  write("old.KYT", {"2", "1,\"A\",52000,2600,0,600", "2,\"B\",52000,2600,0,0"});
  SheetPileCatalogue old;
  const SectionImport older = import_kyt_file(file("old.KYT"), old);
  ASSERT_EQ(older.appended, 1);
  ASSERT_EQ(older.impossible.size(), 1u);
  EXPECT_EQ(older.impossible[0].reason, "幅「0」が範囲外です。0より大きい値にしてください。");
  // The old row goes out in the present layout with an area of 0. Reading it must not treat that 0
  // as impossible, or a section would be lost on the second opening.
  write("saved.KYT", kouyaita_apd_lines(old));
  SheetPileCatalogue again;
  EXPECT_EQ(import_kyt_file(file("saved.KYT"), again).appended, 1) << "an area of 0: not given";

  write("w.HKS", {"2", "1,\"W1\",30000,2000", "2,\"W2\",30000,2000"});
  HroksCatalogueRecord wales;
  std::array<std::int16_t, kWaleFlagSize> flags{};
  const SectionImport untagged = import_hks_file(file("w.HKS"), wales, flags);
  EXPECT_TRUE(untagged);
  EXPECT_EQ(untagged.appended, 0);
  // The count line is included: one count and two rows make 3. The import still succeeds, so a
  // caller learns of the ignored lines only through noteworthy().
  EXPECT_EQ(untagged.untagged_lines, 3);
  EXPECT_TRUE(untagged.noteworthy());
}

// The wale selection names rows of the file by place: read against all of them,
// each pick follows its row to the entry it became, and the pick of a row left
// out is dropped and named.
TEST_F(UserSectionsTest, WalePicksFollowTheirRowsPastOneLeftOut) {
  // W2 has a Z of 0 and is left out, so the place of W3 in the file and its entry in the catalogue
  // differ by one.
  write("w.HKS", {"\"<1.00>\"", "3", "1,\"W1\",30000,2000", "2,\"W2\",30000,0", "3,\"W3\",30000,2000"});
  HroksCatalogueRecord wales;
  add_wale(wales, 0, "", 11400, 1140, 0);
  add_wale(wales, 0, "", 11400, 1140, 0);
  std::array<std::int16_t, kWaleFlagSize> flags{};
  const SectionImport read = import_hks_file(file("w.HKS"), wales, flags);
  EXPECT_EQ(wales.count, 4);
  // The four entries now in the catalogue plus the one row left out: the number of places the
  // saved selection was made against.
  EXPECT_EQ(wale_rows_of_file(read, wales), 5);
  // Cleared because the import writes to the flags itself; what follows plays the part of the
  // selection read from the project.
  flags = {};
  // By place in the file as saved, the installed wales are 1 and 2, W1 is 3, W2 is 4 and W3 is 5.
  flags[2] = flags[3] = flags[4] = flags[5] = 1;  // an installed wale, W1, W2 and W3, as the file was saved
  const auto dropped = move_wale_flags(flags, read);
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dropped->sections, std::vector<std::string>{"「W2」"});
  EXPECT_EQ(dropped->kept, 3);
  // Flag 4 is now set on behalf of W3, not W2, and flag 5 must be cleared, or it would select an
  // entry that does not exist.
  std::array<std::int16_t, kWaleFlagSize> expected{};
  expected[2] = expected[3] = expected[4] = 1;
  EXPECT_EQ(flags, expected) << "W3 is entry 4 now";

  flags = {};
  // Flag 0 stands for all wales and belongs to no row, so it stays where it is and nothing is
  // returned.
  flags[0] = 1;
  EXPECT_FALSE(move_wale_flags(flags, read)) << "all wales: nothing to name";
  EXPECT_EQ(flags[0], 1);
}

// The rows beyond the room are counted and named, for the box that tells them.
TEST_F(UserSectionsTest, ImportStopsWhenTheCatalogueIsFull) {
  SheetPileCatalogue steel;
  // Leaves room for exactly one of the three rows below, so A goes in and B and C are the first
  // and last left out. Running out of room is not an error: the rows that fit are kept.
  for (int e = 0; e < kSheetPileCapacity - 1; ++e) add_sheet_pile(steel, 1, "SP", 1, 1, 1, 1, 0);
  write("many.KYT", {"\"<2.00>\"", "3", "1,\"A\",1,1,0,1,1", "2,\"B\",1,1,0,1,1", "3,\"C\",1,1,0,1,1"});
  const SectionImport sheet_piles = import_kyt_file(file("many.KYT"), steel);
  EXPECT_EQ(sheet_piles.appended, 1);
  EXPECT_EQ(steel.count, kSheetPileCapacity);
  EXPECT_EQ(sheet_piles.left_out, 2);
  EXPECT_EQ(sheet_piles.first_left_out, "B");
  EXPECT_EQ(sheet_piles.last_left_out, "C");
  EXPECT_EQ(sheet_piles.in_use_before, kSheetPileCapacity - 1);
  EXPECT_EQ(sheet_piles.capacity, kSheetPileCapacity);

  HroksCatalogueRecord wales;
  // Wales fill entries 1 to kListCapacity - 1 here, so W1 takes entry kListCapacity, the last one,
  // and W2 is left over.
  for (int e = 0; e < kListCapacity - 1; ++e) add_wale(wales, 0, "", 1, 1, 0);
  write("many.HKS", {"\"<1.00>\"", "2", "1,\"W1\",1,1", "2,\"W2\",1,1"});
  std::array<std::int16_t, kWaleFlagSize> flags{};
  const SectionImport wale_import = import_hks_file(file("many.HKS"), wales, flags);
  EXPECT_EQ(wale_import.appended, 1);
  EXPECT_EQ(wales.count, kListCapacity);
  EXPECT_EQ(wale_import.left_out, 1);
  EXPECT_EQ(wale_import.first_left_out, "W2");
  EXPECT_EQ(wale_import.in_use_before, kListCapacity - 1);
  EXPECT_EQ(wale_import.capacity, kListCapacity);
}

TEST_F(UserSectionsTest, UserWalesFollowTheInstalledOnesUnselected) {
  HroksCatalogueRecord wales;
  add_wale(wales, 0, "", 11400, 1140, 0);
  add_wale(wales, 0, "", 20400, 1360, 0);
  write("w.HKS", {"\"<1.00>\"", "2", "4,\"自作腹起し\",30000,2000", "6,\"B\",1.5,2.5"});
  std::array<std::int16_t, kWaleFlagSize> flags{};
  // All flags are set beforehand to show which ones the import touches: it clears those of the two
  // new entries, 3 and 4, and leaves 2 and 5 on either side as they were.
  flags.fill(1);
  EXPECT_EQ(import_hks_file(file("w.HKS"), wales, flags).appended, 2);
  ASSERT_EQ(wales.count, 4);
  EXPECT_EQ(wales.number[3], 4);
  EXPECT_EQ(wales.names[3], "自作腹起し");
  EXPECT_EQ(wales.props[3], (std::array<double, 6>{0, 0, 0, 0, 30000, 2000}));
  EXPECT_EQ(wales.user_added[4], 1);
  EXPECT_EQ(flags[3], 0);
  EXPECT_EQ(flags[4], 0);
  EXPECT_EQ(flags[2], 1);
  EXPECT_EQ(flags[5], 1);
}

// Unlike a steel or PC file, where a missing tag means the first layout, a wale file has no
// untagged form to fall back on; its rows are passed over without an error.
TEST_F(UserSectionsTest, WaleFileWithoutItsTagAddsNothing) {
  write("w.HKS", {"2", "4,\"A\",1,1", "6,\"B\",1,1"});
  HroksCatalogueRecord wales;
  add_wale(wales, 0, "", 11400, 1140, 0);
  std::array<std::int16_t, kWaleFlagSize> flags{};
  EXPECT_EQ(import_hks_file(file("w.HKS"), wales, flags).appended, 0);
  EXPECT_EQ(wales.count, 1);
}

TEST_F(UserSectionsTest, NameWithADoubleQuoteKeepsTheRowWhole) {
  SheetPileCatalogue steel;
  // The quote inside the name would end the quoted item early. After writing and reading it has
  // become an apostrophe, and the area, the last item, is still in its place.
  add_sheet_pile(steel, 2, "12\"PILE", 1, 2, 3, 4, 1);
  ASSERT_EQ(write_text_lines(file("q.KYT"), kouyaita_apd_lines(steel)), "");
  SheetPileCatalogue back;
  EXPECT_EQ(import_kyt_file(file("q.KYT"), back).appended, 1);
  EXPECT_EQ(back.entries[0], padded("12'PILE"));
  EXPECT_EQ(back.area[0], 4);
}

TEST_F(UserSectionsTest, LongNamesAreCutToThirtyTwoCharacters) {
  // 35 characters of three bytes each. The limit counts characters, so 32 of them, 96 bytes,
  // remain; cutting at 32 bytes would leave ten characters and part of another.
  const std::string name = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも";
  write("long.PCY", {"\"<3.00>\"", "1", "1,\"" + name + "\",1,1,0,1,0,0,0,1"});
  SheetPileCatalogue pc;
  EXPECT_EQ(import_pcy_file(file("long.PCY"), pc).appended, 1);
  EXPECT_EQ(pc.entries[0], name.substr(0, 32 * 3));
}

TEST_F(UserSectionsTest, CompanionsAreFoundInAnyLetterCase) {
  write("proj.kyt", {"\"<2.00>\"", "1", "1,\"A\",1,1,0,1,1"});
  const std::string folder = scratch_.path().string() + "/";
  // The file on disk is proj.kyt while .KYT is asked for: the path returned carries the name as
  // found. When nothing matches, the name comes back as it was asked for, which gives a path for a
  // new file.
  EXPECT_EQ(companion_path(folder, "proj", ".KYT"), file("proj.kyt"));
  EXPECT_EQ(companion_path(folder, "other", ".KYT"), std::filesystem::path(folder + "other.KYT"));
}

// A name holding a double quote or a control character (an unquoted item runs to
// the comma) would break its record when the catalogue is written back: it is
// stored as the project file stores such text, and reads back the same.
TEST_F(UserSectionsTest, NamesThatWouldBreakTheirRecordAreStoredReadably) {
  // The first name is unquoted and has quotes inside it. The second holds the control character 2
  // followed by a blank; the blank in the literal also ends the hex escape, so the digit after it
  // stays text.
  write("q.HKS", {"\"<1.00>\"", "2", "4,W\"1\",30000,2000", "6,\"W\x02 2\",1.5,2.5"});
  HroksCatalogueRecord wales;
  std::array<std::int16_t, kWaleFlagSize> flags{};
  ASSERT_EQ(import_hks_file(file("q.HKS"), wales, flags).appended, 2);
  EXPECT_EQ(wales.names[1], "W'1'");
  // Two blanks: one takes the place of the control character, the other was there already, so the
  // name keeps its length.
  EXPECT_EQ(wales.names[2], "W  2");
  write("back.HKS", hroks_apd_lines(wales));
  HroksCatalogueRecord again;
  // The names changed on the first import must not change again on the second, so saving and
  // opening repeatedly leaves them alone.
  ASSERT_EQ(import_hks_file(file("back.HKS"), again, flags).appended, 2);
  EXPECT_EQ(again.names, wales.names);

  write("q.KYT", {"\"<2.00>\"", "1", "1,A\"B,1,1,0,1,1"});
  SheetPileCatalogue steel;
  ASSERT_EQ(import_kyt_file(file("q.KYT"), steel).appended, 1);
  EXPECT_EQ(steel.entries[0].substr(0, 3), "A'B");
}

}  // namespace
}  // namespace kpz

namespace kpz {
namespace {

// "nan", "inf" and values no field holds are text where a number belongs: the
// file that holds one is refused, in every kind of file.
TEST_F(UserSectionsTest, NonFiniteAndHugeNumbersRefuseTheFileLikeText) {
  // 1e400 is too large for a double, but -1e308 and 1e16 are finite and are refused all the same,
  // so testing for infinity alone would not be enough.
  for (const char* value : {"nan", "NaN", "inf", "-inf", "infinity", "1e400", "-1e308", "1e16"}) {
    SCOPED_TRACE(value);
    const std::string v = value;
    write("bad.KYT", {"\"<2.00>\"", "2", "1,\"A\",1,1,0,1,1", "2,\"B\"," + v + ",1,0,1,1"});
    SheetPileCatalogue steel;
    EXPECT_EQ(import_kyt_file(file("bad.KYT"), steel).line, 4);
    EXPECT_EQ(steel.count, 0);
    write("bad.PCY", {"\"<3.00>\"", "2", "1,\"A\",1,1,0,1,0,0,0,1", "2,\"B\",1,1,0,1,0,0,0," + v});
    SheetPileCatalogue pc;
    EXPECT_EQ(import_pcy_file(file("bad.PCY"), pc).line, 4);
    write("bad.HKS", {"\"<1.00>\"", "2", "1,\"W1\",1,1", "2,\"W2\",1," + v});
    HroksCatalogueRecord wales;
    std::array<std::int16_t, kWaleFlagSize> flags{};
    EXPECT_EQ(import_hks_file(file("bad.HKS"), wales, flags).line, 4);
    EXPECT_EQ(wales.count, 0);
  }
}

}  // namespace
}  // namespace kpz
