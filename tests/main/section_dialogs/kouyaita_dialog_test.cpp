// The steel sheet-pile dialog: the numbers of the engineer's sections, the
// duplicate test, imports of every layout, and a catalogue that changes only at OK.
#include <gtest/gtest.h>

#include <cstdlib>

#include "main/catalogues/section_edit.h"
#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/section_dialogs/frmAPDKouYaita.h"
#include "main/widgets/qvx_flg.h"
#include "platform/textio.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

// These tests drive the form with no user at it and compare the global YaitaCatalogue before and
// after OK or Cancel. A test first puts user sections into the catalogue, then builds a form,
// whose grid shows them, and types or imports rows; a user row added later would not be in that
// grid. Boxes are read back from stderr as KPZBOX records, and the file an import opens comes from
// the script named by KPZ_ANSWERS. Catalogue and environment outlive a test, so the fixture resets
// both around each one.
const std::filesystem::path kInstalled = std::filesystem::path(KPZ_SOURCE_DIR) / "data";

// The catalogue holds names blank-filled to 32 bytes, so expected names need the same filling. The
// name must not exceed 32 bytes: the unsigned subtraction would wrap to a huge count and the
// string constructor would throw.
std::string padded(const std::string& name) { return name + std::string(32 - name.size(), ' '); }

class KouYaitaDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::ensure_test_application(); }
  void SetUp() override {
    // A script left in the environment would otherwise answer questions a test expects to go
    // unanswered.
    unsetenv("KPZ_ANSWERS");
    saved_ = YaitaCatalogue;
    frmAPDKouYaita::SetPath(kInstalled);
    ASSERT_TRUE(read_kouyaita_cat(kInstalled));
    // Taken before a user row is added, so it is also the index of the first user section in the
    // catalogue's arrays, as in YaitaCatalogue.i[installed_].
    installed_ = YaitaCatalogue.count;
    ASSERT_GT(installed_, 0);
  }
  void TearDown() override {
    unsetenv("KPZ_ANSWERS");
    YaitaCatalogue = saved_;
  }
  // Each import takes one line of the script as its file path, so a test needs as many lines as it
  // makes imports. A second call replaces the whole script.
  void answers(const std::string& lines) {
    ASSERT_EQ(write_file_bytes_atomic(scratch_ / "answers", lines), "");
    setenv("KPZ_ANSWERS", (scratch_ / "answers").c_str(), 1);
  }
  // Appends straight to the catalogue, past the dialog's checks, which is how a row with number 0
  // can get there. A failed ASSERT here leaves only this helper, and the test body goes on.
  void add_user(std::int16_t number, const std::string& name, double i = 1000) {
    SheetPileRow row;
    row.number = number;
    row.name = name;
    row.i = i;
    row.z = 100;
    row.width = 400;
    row.area = 150.5;
    ASSERT_TRUE(append_sheet_pile_rows(YaitaCatalogue, {row}, false));
  }
  // The user sections as (number, name) in catalogue order.
  static std::vector<std::pair<int, std::string>> users() {
    std::vector<std::pair<int, std::string>> out;
    for (const SheetPileRow& row : user_sheet_piles(YaitaCatalogue, false)) out.emplace_back(row.number, row.name);
    return out;
  }
  // Cells are counted from 0 and grid columns from 1, because column 0 is not a data column. Row 0
  // holds the headings, so sections start at row 1.
  static void type_row(QvxFlg& g, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) g.CellText(row, c + 1, cells[c]);
  }
  // Google Test allows one stderr capture at a time, so the callable must not start its own.
  std::vector<std::string> boxes_of(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    run();
    return test::record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
  }
  void write(const std::string& name, const std::vector<std::string>& lines) {
    ASSERT_EQ(write_text_lines(scratch_ / name, lines), "");
  }

  ScratchFolder scratch_;
  SheetPileCatalogue saved_;
  int installed_ = 0;
};

TEST_F(KouYaitaDialogTest, GridShowsTheUserSectionsWithTheirPatterns) {
  add_user(1, padded("USER-A"), 874.6);
  add_user(0, padded("HIDDEN"));  // number 0: never shown
  frmAPDKouYaita form;
  QvxFlg& g = *form.grid();
  EXPECT_EQ(g.RowCount(), 31);
  // Column 0 plus the five data columns: name, I, Z, width and area.
  EXPECT_EQ(g.ColCount(), 6);
  EXPECT_EQ(g.GridId(), "KouYaita");
  EXPECT_EQ(g.CellText(0, 1), "矢板名称");
  EXPECT_EQ(g.CellText(0, 5), "断面積(cm2/m)");
  EXPECT_EQ(g.CellText(1, 1), "USER-A");
  EXPECT_EQ(g.CellText(1, 2), "875");
  EXPECT_EQ(g.CellText(1, 5), "150.5");
  EXPECT_EQ(g.LastUsedRow(), 1);
}

TEST_F(KouYaitaDialogTest, EmptyGridLeavesOnlyTheInstalledSections) {
  add_user(0, padded("HIDDEN"));
  frmAPDKouYaita form;
  EXPECT_EQ(form.grid()->LastUsedRow(), 0);
  EXPECT_TRUE(form.cmdOk_Click());
  // OK rebuilds the user part from the grid, so the number-0 row, which the grid never showed, is
  // dropped from the catalogue too.
  EXPECT_EQ(YaitaCatalogue.count, installed_);
}

// Sections 1, 2, 3: removing 2 and adding one gives 4; a later addition gets 2.
TEST_F(KouYaitaDialogTest, RemovedNumbersAreFreeOnlyFromTheNextOk) {
  add_user(1, padded("A"));
  add_user(2, padded("B"));
  add_user(3, padded("C"));
  {
    frmAPDKouYaita form;
    QvxFlg& g = *form.grid();
    type_row(g, 2, {"", "", "", "", ""});  // an emptied row is no section
    // Number 2 is still in the catalogue when this OK assigns numbers, and 1 and 3 are taken as
    // well, so D gets 4.
    type_row(g, 4, {"D", "10", "20", "400", "1.5"});
    ASSERT_TRUE(form.cmdOk_Click());
  }
  EXPECT_EQ(users(), (std::vector<std::pair<int, std::string>>{{1, padded("A")}, {3, padded("C")}, {4, padded("D")}}));
  EXPECT_EQ(YaitaCatalogue.count, installed_ + 3);
  {
    frmAPDKouYaita form;
    // The emptied row left no gap: A, C and D now fill rows 1 to 3, and row 4 is the first free
    // one.
    type_row(*form.grid(), 4, {"E", "1", "1", "1", "1"});
    ASSERT_TRUE(form.cmdOk_Click());
  }
  // E comes last although its number is lower than those of C and D: the catalogue follows the
  // order of the grid rows, not the numbers.
  EXPECT_EQ(users().back(), (std::pair<int, std::string>{2, padded("E")}));
}

// Numbers belong to names, not to grid rows. B is found by name and keeps 2 in its new row; A2 is
// an unknown name, and since 1 and 2 are both held when OK starts, it gets 3.
TEST_F(KouYaitaDialogTest, RenamedSectionGetsANewNumberAMovedOneKeepsIts) {
  add_user(1, padded("A"));
  add_user(2, padded("B"));
  frmAPDKouYaita form;
  QvxFlg& g = *form.grid();
  type_row(g, 1, {"B", "1", "1", "1", "1"});   // B moved up
  type_row(g, 2, {"A2", "1", "1", "1", "1"});  // A renamed
  ASSERT_TRUE(form.cmdOk_Click());
  EXPECT_EQ(users(), (std::vector<std::pair<int, std::string>>{{2, padded("B")}, {3, padded("A2")}}));
}

TEST_F(KouYaitaDialogTest, DuplicateNamesAreRefusedAndNothingChanges) {
  // Only 32 bytes of a name are stored, so two names that differ first at the 33rd would become
  // the same section name.
  const std::string name32(32, 'N');
  // The pairs clash by trailing blanks, by the cut at 32 bytes, and by being blank: a row whose
  // other cells are filled counts as a section even without a name.
  const struct {
    QString first, second;
  } cases[] = {{"X", "X   "}, {QString::fromStdString(name32 + "1"), QString::fromStdString(name32 + "2")}, {"", " "}};
  for (const auto& c : cases) {
    YaitaCatalogue = saved_;
    ASSERT_TRUE(read_kouyaita_cat(kInstalled));
    add_user(1, padded("KEEP"));
    const SheetPileCatalogue before = YaitaCatalogue;
    frmAPDKouYaita form;
    QvxFlg& g = *form.grid();
    type_row(g, 2, {c.first, "1", "1", "1", "1"});
    type_row(g, 3, {c.second, "2", "2", "2", "2"});
    bool closed = true;
    auto boxes = boxes_of([&] { closed = form.cmdOk_Click(); });
    EXPECT_FALSE(closed) << c.first.toStdString();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "KPZBOX\tエラー\t矢板名称が重複しています。\tOK");
    EXPECT_EQ(user_sheet_piles(YaitaCatalogue, false).size(), 1u);
    EXPECT_EQ(YaitaCatalogue.count, before.count);
    EXPECT_EQ(g.CellText(3, 1), c.second) << "the edits stay";
  }
}

TEST_F(KouYaitaDialogTest, ImportOfEveryLayoutThenOkOrCancel) {
  // A first line with a comma marks the oldest layout; it is skipped.
  write("v0.apd", {"2,0", "1,\"OLD-0\",874.6,100,0", "2,\"OLD-1\",10,20,0"});
  write("v1.apd", {"1", "5,\"ONE\",10,20,0,400"});
  // The count of 2 includes the number-0 record, which is read but gets no grid row. The area
  // 150.55 is shown with one decimal as 150.6.
  write("v2.kyt", {"\"<2.00>\"", "2", "7,\"TWO\",874.6,20,0,400,150.55", "0,\"NOT SHOWN\",1,1,0,1,1"});
  struct Case {
    const char* file;
    std::vector<std::pair<int, std::string>> rows;
    QString width, area;
  };
  const Case cases[] = {
      {"v0.apd", {{1, padded("OLD-0")}, {2, padded("OLD-1")}}, "0", "0.0"},
      {"v1.apd", {{5, padded("ONE")}}, "400", "0.0"},
      {"v2.kyt", {{7, padded("TWO")}}, "400", "150.6"},
  };
  for (const Case& c : cases) {
    YaitaCatalogue = saved_;
    ASSERT_TRUE(read_kouyaita_cat(kInstalled));
    add_user(3, padded("BEFORE"));
    const SheetPileCatalogue before = YaitaCatalogue;
    // The path stands twice because the file is imported twice, once before Cancel and once before
    // OK.
    answers((scratch_ / c.file).string() + "\n" + (scratch_ / c.file).string() + "\n");
    {
      frmAPDKouYaita form;
      form.cmdImport_Click();
      // An import replaces the rows in the grid instead of adding to them: BEFORE is gone, and
      // only the file's sections count.
      EXPECT_EQ(form.grid()->LastUsedRow(), static_cast<int>(c.rows.size())) << c.file;
      EXPECT_EQ(form.grid()->CellText(1, 4), c.width) << c.file;
      EXPECT_EQ(form.grid()->CellText(1, 5), c.area) << c.file;
      form.cmdCancel_Click();
    }
    EXPECT_EQ(users(), (std::vector<std::pair<int, std::string>>{{3, padded("BEFORE")}})) << "cancel keeps " << c.file;
    EXPECT_EQ(YaitaCatalogue.count, before.count);
    frmAPDKouYaita form;
    form.cmdImport_Click();
    if (c.width == "0") {
      // The oldest layout holds no width: OK wants one for each section.
      const auto boxes = boxes_of([&] { EXPECT_FALSE(form.cmdOk_Click()); });
      ASSERT_EQ(boxes.size(), 1u);
      // Both old sections lack a width, yet there is one box: OK stops at the first bad row and
      // stores nothing.
      EXPECT_EQ(boxes[0], "KPZBOX\tエラー\tNo.1「OLD-0」：幅「0」が範囲外です。0より大きい値にしてください。\tOK");
      EXPECT_EQ(users(), (std::vector<std::pair<int, std::string>>{{3, padded("BEFORE")}}));
      for (int row = 1; row <= form.grid()->LastUsedRow(); ++row) form.grid()->CellText(row, 4, "400");
    }
    ASSERT_TRUE(form.cmdOk_Click());
    // Imported sections keep the numbers of their file, such as 5 for ONE, instead of being
    // numbered from 1.
    EXPECT_EQ(users(), c.rows) << c.file;
  }
  // An imported I of 874.6 shows as 875 and is stored so.
  EXPECT_EQ(YaitaCatalogue.i[installed_], 875);
  const auto lines = kouyaita_apd_lines(YaitaCatalogue);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].rfind("7,\"TWO\",875,20,0,400,", 0), 0u) << lines[2];
}

TEST_F(KouYaitaDialogTest, BadImportFilesAreRefusedNamingFileAndLine) {
  write("unknown.kyt", {"\"<5.00>\"", "1", "1,\"A\",1,1,0,1,1"});
  write("short.kyt", {"\"<2.00>\"", "2", "1,\"A\",1,1,0,1,1", "2,\"B\",1,1"});
  write("text.kyt", {"\"<2.00>\"", "1", "1,\"A\",1,abc,0,1,1"});
  const struct {
    const char* file;
    const char* line;
  } cases[] = {{"unknown.kyt", "1行目"}, {"short.kyt", "4行目"}, {"text.kyt", "3行目"}};
  add_user(1, padded("KEEP"));
  for (const auto& c : cases) {
    answers((scratch_ / c.file).string() + "\n");
    frmAPDKouYaita form;
    auto boxes = boxes_of([&] { form.cmdImport_Click(); });
    ASSERT_EQ(boxes.size(), 1u) << c.file;
    EXPECT_NE(boxes[0].find(c.file), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(c.line), std::string::npos) << boxes[0];
    EXPECT_EQ(form.grid()->CellText(1, 1), "KEEP") << "the grid is unchanged";
    // OK after a refused import stores KEEP again under number 1, so the next case starts from the
    // same catalogue without a reset.
    ASSERT_TRUE(form.cmdOk_Click());
    EXPECT_EQ(users(), (std::vector<std::pair<int, std::string>>{{1, padded("KEEP")}}));
  }
}

// A file is taken whole or refused: one section more than the catalogue's room
// refuses it with the room in the box, and the grid keeps what it showed; a file
// that just fits is taken.
TEST_F(KouYaitaDialogTest, AnImportThatDoesNotFitIsRefusedWhole) {
  // User sections already present do not reduce the room, because an import replaces them: KEEP
  // holds a place below, and a file of exactly this many sections still fits.
  const int room = kSheetPileCapacity - installed_;
  for (int rows : {room + 1, room}) {
    std::vector<std::string> lines = {"\"<2.00>\"", std::to_string(rows)};
    for (int k = 1; k <= rows; ++k) lines.push_back(std::to_string(k) + ",\"S" + std::to_string(k) + "\",1,1,0,1,1");
    write(std::to_string(rows) + ".kyt", lines);
  }
  add_user(1, padded("KEEP"));
  const std::string many = (scratch_ / (std::to_string(room + 1) + ".kyt")).string();
  answers(many + "\n");
  frmAPDKouYaita form;
  auto boxes = boxes_of([&] { form.cmdImport_Click(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(many), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("このファイルの " + std::to_string(room + 1) + " 断面は入りません。"), std::string::npos)
      << boxes[0];
  EXPECT_NE(boxes[0].find("追加断面は " + std::to_string(room) + " 断面までです。"), std::string::npos) << boxes[0];
  EXPECT_EQ(form.grid()->LastUsedRow(), 1) << "the grid is unchanged";
  EXPECT_EQ(form.grid()->CellText(1, 1), "KEEP");

  // The same form is used again, which shows that a refused import does not stop a later one.
  answers((scratch_ / (std::to_string(room) + ".kyt")).string() + "\n");
  EXPECT_TRUE(boxes_of([&] { form.cmdImport_Click(); }).empty());
  EXPECT_EQ(form.grid()->LastUsedRow(), room);
  ASSERT_TRUE(form.cmdOk_Click());
  EXPECT_EQ(YaitaCatalogue.count, kSheetPileCapacity);
}

TEST(SectionNumbering, NoNumberLeftIsReported) {
  std::vector<std::pair<std::string, std::int16_t>> present;
  // Numbers are passed negative, yet -1 to -100 still occupy 1 to 100. None of these names is
  // among the wanted rows, and their numbers stay taken all the same.
  for (int k = 1; k <= 100; ++k) present.emplace_back("P" + std::to_string(k), static_cast<std::int16_t>(-k));
  EXPECT_FALSE(number_rows({"NEW"}, present));
  present.pop_back();
  // Removing P100 frees 100, the only number left for NEW.
  EXPECT_EQ(number_rows({"NEW"}, present), (std::vector<std::int16_t>{100}));
}

TEST_F(KouYaitaDialogTest, HeadlessOpeningCancelsUnlessTheScriptSaysOk) {
  add_user(1, padded("A"), 874.6);
  EXPECT_FALSE(show_frmAPDKouYaita(nullptr));
  // The unrounded 874.6 shows that the catalogue was not rewritten; an OK would have stored the
  // grid's 875.
  EXPECT_EQ(YaitaCatalogue.i[installed_], 874.6);
  answers("OK\n");
  // The fixture restores only the catalogue and the script variable, so this global is put back by
  // hand.
  const std::string program_folder = AppState.program_folder;
  AppState.program_folder = kInstalled.string();
  EXPECT_TRUE(show_frmAPDKouYaita(nullptr));
  EXPECT_EQ(YaitaCatalogue.i[installed_], 875);
  AppState.program_folder = program_folder;
}

}  // namespace
}  // namespace kpz
