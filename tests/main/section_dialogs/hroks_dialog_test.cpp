// The wale dialog: numbers, whole-name duplicates, selection flags that move
// with their wales, and imports that change nothing before OK.
#include <gtest/gtest.h>

#include <cstdlib>

#include "main/catalogues/section_edit.h"
#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/section_dialogs/frmAPDHroks.h"
#include "main/widgets/qvx_flg.h"
#include "platform/textio.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

// Drives the wale dialog through its grid and button handlers, then checks the global
// HroksCatalogue and the selection flags in design_data(). The fixture saves that shared state,
// loads the installed wales and clears the flags before each test, and puts the old values back
// afterwards. User wales follow the installed ones, so the first is entry installed_ + 1 in
// catalogue and flags alike. A test adds its wales before it makes the form, whose grid shows
// them, and OK carries the grid back to the catalogue.
const std::filesystem::path kInstalled = std::filesystem::path(KPZ_SOURCE_DIR) / "data";

class HroksDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::ensure_test_application(); }
  void SetUp() override {
    unsetenv("KPZ_ANSWERS");
    // The saves come before the first ASSERT, because googletest runs TearDown even after a fatal
    // failure in SetUp and would otherwise restore unset values.
    saved_ = HroksCatalogue;
    saved_flags_ = flags();
    saved_folder_ = AppState.program_folder;
    // read_hroks_dat takes no folder argument, so the program folder has to be set before the
    // call.
    AppState.program_folder = kInstalled.string();
    ASSERT_TRUE(read_hroks_dat());
    installed_ = HroksCatalogue.count;
    ASSERT_GT(installed_, 0);
    // Cleared so that a flag found set later can only come from add_user or from the dialog.
    flags().fill(0);
  }
  void TearDown() override {
    unsetenv("KPZ_ANSWERS");
    HroksCatalogue = saved_;
    flags() = saved_flags_;
    AppState.program_folder = saved_folder_;
  }
  static std::array<std::int16_t, kWaleFlagSize>& flags() { return design_data().TaiJk.wale_selected; }
  // Answers are used up in order, so the lines must follow the order of the prompts in the test. A
  // failed ASSERT here leaves only this helper, not the calling test.
  void answers(const std::string& lines) {
    ASSERT_EQ(write_file_bytes_atomic(scratch_ / "answers", lines), "");
    setenv("KPZ_ANSWERS", (scratch_ / "answers").c_str(), 1);
  }
  void add_user(std::int16_t number, const std::string& name, std::int16_t selected = 0) {
    ASSERT_TRUE(append_wale_rows(HroksCatalogue, flags(), {{number, name, 1234.5, 234.5, selected}}));
  }
  // (number, name, flag) of the user wales in catalogue order.
  static std::vector<std::tuple<int, std::string, int>> users() {
    std::vector<std::tuple<int, std::string, int>> out;
    for (const WaleRow& row : user_wales(HroksCatalogue, flags(), false))
      out.emplace_back(row.number, row.name, row.selected);
    return out;
  }
  // Cells start at column 1: cells[0] is the name, cells[1] and cells[2] the two numbers. An empty
  // string blanks its cell.
  static void type_row(QvxFlg& g, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) g.CellText(row, c + 1, cells[c]);
  }
  std::vector<std::string> boxes_of(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    run();
    return test::record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
  }

  ScratchFolder scratch_;
  HroksCatalogueRecord saved_;
  std::array<std::int16_t, kWaleFlagSize> saved_flags_{};
  std::string saved_folder_;
  int installed_ = 0;
};

TEST_F(HroksDialogTest, GridShowsTheUserWales) {
  add_user(1, "H-300x300");
  frmAPDHroks form;
  QvxFlg& g = *form.grid();
  EXPECT_EQ(g.ColCount(), 4);
  EXPECT_EQ(g.GridId(), "Hroks");
  EXPECT_EQ(g.CellText(0, 1), "腹起し名称");
  EXPECT_EQ(g.CellText(1, 1), "H-300x300");
  EXPECT_EQ(g.CellText(1, 2), "1234.5");
  EXPECT_EQ(g.CellText(1, 3), "234.5");
}

// A wale selected on the tie-member page stays selected when its index changes.
TEST_F(HroksDialogTest, SelectionMovesWithItsWale) {
  add_user(1, "A", 0);
  add_user(2, "B", 1);
  // B is the second user wale, hence installed_ + 2; this fixes the starting point before the
  // dialog moves it.
  ASSERT_EQ(flags()[static_cast<std::size_t>(installed_ + 2)], 1);
  frmAPDHroks form;
  QvxFlg& g = *form.grid();
  // Blanking row 1 removes A at OK, so B moves up one entry, from installed_ + 2 to installed_ +
  // 1, and C takes the entry B had. Flags left in place would deselect B and select C.
  type_row(g, 1, {"", "", ""});
  type_row(g, 3, {"C", "10", "20"});
  ASSERT_TRUE(form.cmdOk_Click());
  EXPECT_EQ(users(), (std::vector<std::tuple<int, std::string, int>>{{2, "B", 1}, {3, "C", 0}}));
  EXPECT_EQ(flags()[static_cast<std::size_t>(installed_ + 1)], 1);
  EXPECT_EQ(HroksCatalogue.count, installed_ + 2);
  EXPECT_EQ(flags()[static_cast<std::size_t>(installed_ + 3)], 0) << "no flag left on an unused entry";
}

// A name with outer blanks (from a file) shows without them; OK still knows the wale.
TEST_F(HroksDialogTest, NameWithOuterBlanksKeepsNumberAndSelection) {
  add_user(5, " W1 ", 1);
  frmAPDHroks form;
  EXPECT_EQ(form.grid()->CellText(1, 1), "W1");
  ASSERT_TRUE(form.cmdOk_Click());
  // The number stays 5 although the wale stands in row 1, so numbers are not reassigned from row
  // positions; the stored name loses its blanks.
  EXPECT_EQ(users(), (std::vector<std::tuple<int, std::string, int>>{{5, "W1", 1}}));
}

TEST_F(HroksDialogTest, WholeNamesAreCompared) {
  // With the digit added, the names are 41 characters long and differ only in the last one.
  const std::string long_name(40, 'W');
  frmAPDHroks form;
  QvxFlg& g = *form.grid();
  type_row(g, 1, {QString::fromStdString(long_name + "1"), "1", "1"});
  type_row(g, 2, {QString::fromStdString(long_name + "2"), "1", "1"});
  ASSERT_TRUE(form.cmdOk_Click()) << "names differing after 32 characters are distinct";
  EXPECT_EQ(std::get<1>(users()[1]), long_name + "2");

  frmAPDHroks again;
  // The new form already shows the two accepted wales, so row 3 is the first free one; its name
  // repeats row 1.
  type_row(*again.grid(), 3, {QString::fromStdString(long_name + "1"), "2", "2"});
  bool closed = true;
  auto boxes = boxes_of([&] { closed = again.cmdOk_Click(); });
  EXPECT_FALSE(closed);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\tエラー\t腹起し名称が重複しています。\tOK");
  EXPECT_EQ(users().size(), 2u);
}

TEST_F(HroksDialogTest, ImportThenCancelOrOk) {
  // The second wale has number 0, which the import leaves out of the grid.
  ASSERT_EQ(write_text_lines(scratch_ / "w.hks", {"\"<1.00>\"", "2", "4,\"IMP\",100.04,20", "0,\"HID\",1,1"}), "");
  ASSERT_EQ(write_text_lines(scratch_ / "bad.hks", {"\"<2.00>\"", "1", "4,\"IMP\",100,20"}), "");
  add_user(1, "OLD", 1);
  const std::string file = (scratch_ / "w.hks").string();
  // In order: the file for the cancelled import, the bad file, OK for its refusal box, and the
  // good file again.
  answers(file + "\n" + (scratch_ / "bad.hks").string() + "\nOK\n" + file + "\n");
  {
    frmAPDHroks form;
    form.cmdImport_Click();
    EXPECT_EQ(form.grid()->CellText(1, 1), "IMP");
    EXPECT_EQ(form.grid()->LastUsedRow(), 1);
    form.cmdCancel_Click();
  }
  EXPECT_EQ(users(), (std::vector<std::tuple<int, std::string, int>>{{1, "OLD", 1}}));
  frmAPDHroks form;
  auto boxes = boxes_of([&] { form.cmdImport_Click(); });
  ASSERT_EQ(boxes.size(), 1u) << "an unknown layout is refused";
  EXPECT_NE(boxes[0].find("bad.hks"), std::string::npos);
  EXPECT_EQ(form.grid()->CellText(1, 1), "OLD");
  form.cmdImport_Click();
  ASSERT_TRUE(form.cmdOk_Click());
  EXPECT_EQ(users(), (std::vector<std::tuple<int, std::string, int>>{{4, "IMP", 0}}));
  // OK takes the text of the cell, not the imported value: 100.04 is shown as 100.0 and stored as
  // 100.
  EXPECT_DOUBLE_EQ(HroksCatalogue.props[static_cast<std::size_t>(installed_ + 1)][4], 100.0) << "shown as 100.0";
  EXPECT_EQ(flags()[static_cast<std::size_t>(installed_ + 1)], 0);
  const auto lines = hroks_apd_lines(HroksCatalogue);
  // Only one wale line follows the first two, so the hidden one did not reach the catalogue
  // either.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "4,\"IMP\",100,20");
}

}  // namespace
}  // namespace kpz
