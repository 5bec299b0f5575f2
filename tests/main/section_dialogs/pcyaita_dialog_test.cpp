// The PC sheet-pile dialog: the type column decides which strengths are stored,
// the locks follow it, and imports of every PC layout.
#include <gtest/gtest.h>

#include <cstdlib>

#include "main/catalogues/section_edit.h"
#include "main/catalogues/user_sections.h"
#include "main/section_dialogs/frmAPDPCYaita.h"
#include "main/widgets/qvx_flg.h"
#include "platform/textio.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

// These tests type or import rows into the PC form and check what OK writes to the global
// PcYaitaCatalogue, which the fixture saves and restores around each test. The type cell steers
// the result: 港湾矢板 is stored as kind 1 with the two capacities, while JIS矢板 or a blank is stored
// as kind 0 with the cracking moment, and the strengths of the other type become 0. Imports pass
// through the same grid and the same OK, except for the refused layouts at the end, which go
// straight to the file reader.
const std::filesystem::path kInstalled = std::filesystem::path(KPZ_SOURCE_DIR) / "data";

class PcYaitaDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::ensure_test_application(); }
  void SetUp() override {
    unsetenv("KPZ_ANSWERS");
    saved_ = PcYaitaCatalogue;
    frmAPDPCYaita::SetPath(kInstalled);
    ASSERT_TRUE(read_pcyaita_cat(kInstalled));
    // Counted before a user section exists, so later counts can be given as this plus the sections
    // a test adds.
    installed_ = PcYaitaCatalogue.count;
  }
  void TearDown() override {
    unsetenv("KPZ_ANSWERS");
    PcYaitaCatalogue = saved_;
  }
  void answers(const std::string& lines) {
    ASSERT_EQ(write_file_bytes_atomic(scratch_ / "answers", lines), "");
    setenv("KPZ_ANSWERS", (scratch_ / "answers").c_str(), 1);
  }
  static void type_row(QvxFlg& g, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) g.CellText(row, c + 1, cells[c]);
  }
  // Counted from 0 in grid order, so grid row 1 is user(0). With too few sections, at() throws and
  // the test fails instead of reading past the end.
  static SheetPileRow user(int k) { return user_sheet_piles(PcYaitaCatalogue, false).at(static_cast<std::size_t>(k)); }

  ScratchFolder scratch_;
  SheetPileCatalogue saved_;
  int installed_ = 0;
};

TEST_F(PcYaitaDialogTest, TypeDecidesWhichStrengthsAreStored) {
  frmAPDPCYaita form;
  QvxFlg& g = *form.grid();
  EXPECT_EQ(g.ColCount(), 10);
  EXPECT_EQ(g.GridId(), "PCYaita");
  EXPECT_EQ(g.ColChoices(4), (QStringList{"JIS矢板", "港湾矢板"}));
  // The three rows differ only in name and type and fill every strength, so a stored 0 can only
  // come from the type. Columns 5 to 9 are the cracking moment, the two capacities, the width and
  // the area.
  type_row(g, 1, {"HARBOUR", "1000", "100", "港湾矢板", "55.5", "300.5", "400.5", "996", "1500.5"});
  type_row(g, 2, {"JIS", "1000", "100", "JIS矢板", "55.5", "300.5", "400.5", "996", "1500.5"});
  type_row(g, 3, {"NONE", "1000", "100", "", "55.5", "300.5", "400.5", "996", "1500.5"});
  // A harbour pile locks the cracking moment in column 5 and leaves the capacities open; a JIS
  // pile does the reverse.
  EXPECT_TRUE(g.cell_locked(1, 5));
  EXPECT_FALSE(g.cell_locked(1, 6));
  EXPECT_TRUE(g.cell_locked(2, 6));
  EXPECT_TRUE(g.cell_locked(2, 7));
  EXPECT_FALSE(g.cell_locked(2, 5));
  ASSERT_TRUE(form.cmdOk_Click());
  const SheetPileRow harbour = user(0), jis = user(1), none = user(2);
  EXPECT_EQ(harbour.pc_kind, 1);
  // The 55.5 typed into the locked cell is not stored.
  EXPECT_EQ(harbour.cracking_moment, 0);
  EXPECT_DOUBLE_EQ(harbour.capacity_sls, 300.5);
  EXPECT_DOUBLE_EQ(harbour.capacity_uls, 400.5);
  EXPECT_DOUBLE_EQ(harbour.width, 996);
  EXPECT_DOUBLE_EQ(harbour.area, 1500.5);
  // A row without a type is stored just like a JIS pile.
  for (const SheetPileRow& row : {jis, none}) {
    EXPECT_EQ(row.pc_kind, 0) << row.name;
    EXPECT_DOUBLE_EQ(row.cracking_moment, 55.5) << row.name;
    EXPECT_EQ(row.capacity_sls, 0) << row.name;
    EXPECT_EQ(row.capacity_uls, 0) << row.name;
  }
  EXPECT_EQ(PcYaitaCatalogue.count, installed_ + 3);
  // Shown again: the type and the patterns of the columns.
  frmAPDPCYaita again;
  EXPECT_EQ(again.grid()->CellText(1, 4), "港湾矢板");
  EXPECT_EQ(again.grid()->CellText(2, 4), "JIS矢板");
  // The cracking moment is shown with three decimals, the capacities with one.
  EXPECT_EQ(again.grid()->CellText(2, 5), "55.500");
  EXPECT_EQ(again.grid()->CellText(1, 6), "300.5");
}

TEST_F(PcYaitaDialogTest, ImportOfEveryPcLayout) {
  const struct {
    const char* file;
    // Each layout adds fields at the end of the record: v1 the width, v2 the kind and two
    // capacities, v3 the area. A field the layout lacks arrives as 0, hence kind 0 for v0 and v1,
    // and area 0 up to v2.
    std::vector<std::string> lines;
    int kind;
    double sls, width, area;
  } cases[] = {
      {"v0.apd", {"1,0", "1,\"P0\",100,10,5.5"}, 0, 0, 996, 0},  // no width: typed before OK
      {"v1.apd", {"1", "1,\"P1\",100,10,5.5,996"}, 0, 0, 996, 0},
      {"v2.pcy", {"\"<2.00>\"", "1", "1,\"P2\",100,10,0,996,1,300,400"}, 1, 300, 996, 0},
      {"v3.pcy", {"\"<3.00>\"", "1", "1,\"P3\",100,10,0,996,1,300,400,1500"}, 1, 300, 996, 1500},
  };
  for (const auto& c : cases) {
    PcYaitaCatalogue = saved_;
    ASSERT_TRUE(read_pcyaita_cat(kInstalled));
    ASSERT_EQ(write_text_lines(scratch_ / c.file, c.lines), "");
    answers((scratch_ / c.file).string() + "\n");
    frmAPDPCYaita form;
    form.cmdImport_Click();
    // Only v0 arrives without a width; 996 is typed in after OK has refused it, which is why that
    // case also expects 996.
    if (form.grid()->CellText(1, 8) == "0") {
      ::testing::internal::CaptureStderr();
      EXPECT_FALSE(form.cmdOk_Click()) << c.file << ": a width of 0 is no section";
      EXPECT_NE(::testing::internal::GetCapturedStderr().find("幅「0」が範囲外です。"), std::string::npos);
      form.grid()->CellText(1, 8, "996");
    }
    ASSERT_TRUE(form.cmdOk_Click()) << c.file;
    const SheetPileRow row = user(0);
    EXPECT_EQ(row.pc_kind, c.kind) << c.file;
    EXPECT_EQ(row.capacity_sls, c.sls) << c.file;
    EXPECT_EQ(row.width, c.width) << c.file;
    EXPECT_EQ(row.area, c.area) << c.file;
    EXPECT_EQ(row.cracking_moment, c.kind == 0 ? 5.5 : 0) << c.file;
  }
  // A layout beyond the family's newest is refused: "<4.00>" for PC, "<3.00>" for steel.
  ASSERT_EQ(write_text_lines(scratch_ / "v4.pcy", {"\"<4.00>\"", "0"}), "");
  // The count of 0 leaves no record that could be wrong, so the refusal comes from the version
  // marker alone.
  EXPECT_FALSE(read_sheet_pile_import(scratch_ / "v4.pcy", true).error.empty());
  ASSERT_EQ(write_text_lines(scratch_ / "kind.pcy", {"\"<3.00>\"", "1", "1,\"P\",1,1,0,1,1e10,1,1,1"}), "");
  EXPECT_NE(read_sheet_pile_import(scratch_ / "kind.pcy", true).error.find("3行目"), std::string::npos);
  ASSERT_EQ(write_text_lines(scratch_ / "v3.kyt", {"\"<3.00>\"", "0"}), "");
  // The same marker was accepted above for v3.pcy; the second argument selects the family, and
  // with it the newest layout allowed.
  EXPECT_FALSE(read_sheet_pile_import(scratch_ / "v3.kyt", false).error.empty());
}

}  // namespace
}  // namespace kpz
