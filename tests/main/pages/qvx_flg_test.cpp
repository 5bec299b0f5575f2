// The grid control: layout operations, LastUsedRow, locks, and the keyboard,
// copy and paste of a user.
#include "main/widgets/qvx_flg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "main/widgets/qvx_flg.h"
#include "tests/support/headless.h"

namespace kpz::test {
namespace {

// Every test starts from the same small grid: six rows and four columns with one header row and
// one fixed column, so a user can reach rows 1 to 5 and columns 1 to 3. The three columns cover
// three ways of checking input: a number with two decimals, a choice from a list, and a number
// with one decimal that a lock can close.
class QvxFlgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_test_application(); }
  void SetUp() override {
    grid.RowCount(6);
    grid.ColCount(4);
    grid.HeaderRows(1);
    grid.HeaderCols(1);
    grid.CellText(0, 1, "高さ");
    grid.CellText(0, 2, "土質");
    grid.CellText(0, 3, "φ");
    // The formats decide how entered text is stored: "2" in column 1 becomes "2.00" and "33" in
    // column 3 becomes "33.0".
    grid.ColNumberFormat(1, "#0.00");
    grid.ColNumberFormat(3, "#0.0");
    grid.ColEditKind(2, 1);
    grid.ColChoices(2, "砂質土|粘性土");
    // A row whose column 2 reads 粘性土 refuses input in column 3; rows of the other kind, or with no
    // kind yet, stay open.
    grid.LockCellsWhen(3, 2, "粘性土");
    grid.NumberRows(true, 0);
    grid.resize(400, 200);
    grid.show();
  }
  // Message boxes reach the test as stderr lines tagged KPZBOX with title, text and button,
  // separated by tabs. GoogleTest allows one stderr capture at a time, so f must not call boxes_of
  // itself.
  std::vector<std::string> boxes_of(const std::function<void()>& f) {
    ::testing::internal::CaptureStderr();
    f();
    return record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
  }
  // Keys go where a user's keys go: into the open editor, else to the grid.
  QWidget* target() {
    // The receiver is looked up anew for each event, because a key press can open or close the
    // editor. An editor that is no line edit under the viewport falls back to the grid.
    if (!grid.editing()) return &grid;
    const auto editors = grid.viewport()->findChildren<QLineEdit*>();
    return editors.isEmpty() ? static_cast<QWidget*>(&grid) : editors.last();
  }
  void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QCoreApplication::sendEvent(target(), &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QCoreApplication::sendEvent(target(), &release);
    QCoreApplication::processEvents();  // an editor commits after its key has been handled
  }
  // Characters go one by one: the first opens the editor from the grid and the rest land in that
  // editor. Anything but a digit or a period is sent with the code of X, and the event's text
  // carries the real character.
  void type(const QString& text) {
    for (QChar c : text)
      key(c.isDigit() ? Qt::Key_0 + c.digitValue() : c == '.' ? Qt::Key_Period : Qt::Key_X, Qt::NoModifier, QString(c));
  }
  // Column 0 is included, so an expected row starts with its row number.
  QStringList row(int r) {
    QStringList cells;
    for (int c = 0; c < grid.ColCount(); ++c) cells << grid.CellText(r, c);
    return cells;
  }
  QvxFlg grid;
};

TEST_F(QvxFlgTest, RowsAddedAsTextFillEveryCellAndColumnZeroNumbersThem) {
  // The leading "9" is dropped because column 0 numbers itself, hence the "1" expected for row 1.
  // After RowCaptionMode the first field is kept as given.
  grid.AddRowText(1, "9\t1.50\t砂質土\t30.0");
  EXPECT_EQ(row(1), (QStringList{"1", "1.50", "砂質土", "30.0"}));
  EXPECT_EQ(grid.CellText(3, 0), "3");
  grid.RowCaptionMode(true);
  grid.AddRowText(2, "上段\t2.00\t粘性土\t");
  EXPECT_EQ(grid.CellText(2, 0), "上段") << "row captions kept";
}

TEST_F(QvxFlgTest, LastUsedRowIgnoresTheFixedColumnAndBlankCells) {
  EXPECT_EQ(grid.LastUsedRow(), 0) << "HeaderRows - 1 when empty, though column 0 holds numbers";
  // Spaces alone do not make a row used: row 4 holds three of them, and the last expectation still
  // gives 3 and not 4.
  grid.CellText(4, 3, "   ");
  EXPECT_EQ(grid.LastUsedRow(), 0);
  grid.CellText(3, 1, "1.00");
  EXPECT_EQ(grid.LastUsedRow(), 3);
}

TEST_F(QvxFlgTest, ClearGridDropsTextsLocksAndLists) {
  grid.AddRowText(1, "1\t1.00\t粘性土\t5.0");
  EXPECT_FALSE(grid.cell_takes_input(1, 3));
  grid.ClearGrid();
  EXPECT_EQ(grid.CellText(1, 1), "");
  EXPECT_EQ(grid.CellText(0, 1), "");
  EXPECT_TRUE(grid.ColChoices(2).isEmpty());
  EXPECT_EQ(grid.ColEditKind(2), 0);
  // Clay in column 2 would close column 3 again if the lock rule had outlived ClearGrid.
  grid.CellText(1, 2, "粘性土");
  EXPECT_TRUE(grid.cell_takes_input(1, 3)) << "no lock left";
}

TEST_F(QvxFlgTest, ATextColumnsOwnCheckRefusesTypedAndPastedTextUntilClearGrid) {
  // Without its number format the column takes free text, so a refusal here can come only from the
  // check.
  grid.ColNumberFormat(3, "");
  int asked = 0;
  // The check returns the reason for refusing, or an empty string to accept.
  grid.set_text_check(3, [&asked](const QString& text) {
    ++asked;
    return text.size() > 3 ? QString("長すぎます.") : QString();
  });
  grid.AddRowText(1, "1\t1.00\t砂質土\tabc");
  EXPECT_EQ(grid.enter_text(1, 3, "abcd"), "長すぎます.");
  EXPECT_EQ(grid.CellText(1, 3), "abc");
  EXPECT_EQ(grid.enter_text(1, 3, "xyz"), "");
  EXPECT_EQ(grid.enter_text(1, 3, "  "), "") << "a blank cell is no text to check";
  EXPECT_EQ(grid.CellText(1, 3), "");
  // Only "abcd" and "xyz" reached the check; neither the row filled by AddRowText nor the blank
  // entry asked it.
  EXPECT_EQ(asked, 2);
  grid.setCurrentCell(2, 2);
  // The first field is a valid choice, but "long" has four characters and fails the check in
  // column 3, so the valid field must not be written either.
  EXPECT_FALSE(grid.paste_text("粘性土\tlong").isEmpty());
  EXPECT_EQ(grid.CellText(2, 2), "") << "all or nothing";
  grid.ClearGrid();
  grid.RowCount(6);
  grid.ColCount(4);
  EXPECT_EQ(grid.enter_text(1, 3, "abcdef"), "");
}

TEST_F(QvxFlgTest, LockedReadOnlyAndFixedCellsRefuseInput) {
  grid.AddRowText(1, "1\t1.00\t粘性土\t5.0");
  EXPECT_FALSE(grid.enter_text(1, 3, "10").isEmpty()) << "locked while the kind is clay";
  EXPECT_EQ(grid.CellText(1, 3), "5.0");
  EXPECT_FALSE(grid.enter_text(0, 1, "x").isEmpty()) << "header";
  EXPECT_FALSE(grid.enter_text(1, 0, "x").isEmpty()) << "fixed column";
  // Each obstacle is lifted before the next is set, so every refusal has one cause. Column 1 is
  // not affected by the clay lock on column 3.
  grid.ColEditable(1, false);
  EXPECT_FALSE(grid.enter_text(1, 1, "2").isEmpty());
  grid.ColEditable(1, true);
  grid.GridEnabled(false);
  EXPECT_FALSE(grid.enter_text(1, 1, "2").isEmpty());
  grid.GridEnabled(true);
  EXPECT_TRUE(grid.enter_text(1, 1, "2").isEmpty());
  EXPECT_EQ(grid.CellText(1, 1), "2.00") << "entered with the column's format";
}

// The last member is the cell's text after the attempt. Accepted text appears formatted,
// full-width digits included ("１．５" becomes "1.50"), while refused text leaves the earlier value,
// such as "7.00".
TEST_F(QvxFlgTest, EnteredTextIsCheckedAgainstTheColumn) {
  struct Case {
    int column;
    const char* text;
    bool taken;
    const char* shown;
  } cases[] = {
      {1, "3.456", true, "3.46"},    {1, "１．５", true, "1.50"},   {1, "abc", false, "7.00"}, {1, "", true, ""},
      {2, "粘性土", true, "粘性土"}, {2, "ｃ－φ", false, "砂質土"}, {3, "-2", true, "-2.0"},
  };
  for (const Case& c : cases) {
    // The row is filled afresh for each case, with sand so that column 3 is open.
    grid.AddRowText(1, "1\t7.00\t砂質土\t1.0");
    EXPECT_EQ(grid.enter_text(1, c.column, QString::fromUtf8(c.text)).isEmpty(), c.taken) << c.text;
    EXPECT_EQ(grid.CellText(1, c.column).toStdString(), c.shown) << c.text;
  }
}

TEST_F(QvxFlgTest, KeyboardMovesEditsCancelsAndClears) {
  grid.setFocus();
  grid.setCurrentCell(1, 1);
  type("1");
  // This must continue the open edit: "1" followed by "2.5" gives 12.50, while a restarted edit
  // would give 2.50.
  type("2.5");
  key(Qt::Key_Return);
  EXPECT_EQ(grid.CellText(1, 1), "12.50");
  EXPECT_EQ(grid.currentRow(), 2) << "Enter moves down";

  key(Qt::Key_Up);
  EXPECT_EQ(grid.currentRow(), 1);
  type("99");
  key(Qt::Key_Escape);
  EXPECT_EQ(grid.CellText(1, 1), "12.50") << "Esc cancels";

  key(Qt::Key_Tab);
  EXPECT_EQ(grid.currentColumn(), 2) << "Tab moves right";
  // Back to column 1, so that Delete hits the cell that still holds 12.50.
  key(Qt::Key_Left);
  key(Qt::Key_Delete);
  EXPECT_EQ(grid.CellText(1, 1), "") << "Delete clears";
}

TEST_F(QvxFlgTest, TypingANonNumberChangesNothingAndSaysWhy) {
  grid.AddRowText(1, "1\t7.00\t砂質土\t1.0");
  grid.setFocus();
  grid.setCurrentCell(1, 1);
  const auto boxes = boxes_of([&] {
    type("x");
    key(Qt::Key_Return);
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値を入力してください.\tOK");
  EXPECT_EQ(grid.CellText(1, 1), "7.00");
}

// A command refuses the text still in a cell's editor with a box, which takes the
// focus to a window of its own: the edit neither goes into its cell nor is
// refused a second time, and it stays open for the person to correct.
TEST_F(QvxFlgTest, AnotherWindowTakingTheFocusLeavesTheEditOpen) {
  grid.AddRowText(1, "1\t7.00\t砂質土\t1.0");
  // The grid's window has to be active first, or there would be no focus for the other window to
  // take.
  grid.activateWindow();
  grid.setFocus();
  grid.setCurrentCell(1, 1);
  type("x");
  ASSERT_TRUE(grid.editing());
  ASSERT_EQ(grid.edit_refusal(), "数値を入力してください.");
  QWidget box;  // where a box shown now takes the focus
  const auto boxes = boxes_of([&] {
    box.show();
    box.activateWindow();
    // Activation and focus changes arrive as events, so several rounds are run before looking at
    // the result.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  });
  ASSERT_TRUE(box.isActiveWindow()) << "the other window has the focus";
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_TRUE(grid.editing());
  // text_at reads the text in the open editor, CellText the value stored in the cell; the two
  // differ until the edit is committed.
  EXPECT_EQ(grid.text_at(1, 1), "x");
  EXPECT_EQ(grid.CellText(1, 1), "7.00");
}

TEST_F(QvxFlgTest, CopyAndPasteRowsAsTabSeparatedText) {
  grid.AddRowText(1, "1\t1.00\t砂質土\t30.0");
  grid.AddRowText(2, "2\t-2.00\t粘性土\t0.0");
  grid.setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 3), true);
  grid.setFocus();
  key(Qt::Key_C, Qt::ControlModifier);
  // Cells are joined by tabs and rows by CR LF, with no line end after the last row.
  EXPECT_EQ(QApplication::clipboard()->text(), "1.00\t砂質土\t30.0\r\n-2.00\t粘性土\t0.0");

  grid.clearSelection();
  grid.setCurrentCell(3, 1);
  EXPECT_TRUE(boxes_of([&] { key(Qt::Key_V, Qt::ControlModifier); }).empty());
  EXPECT_EQ(row(3), (QStringList{"3", "1.00", "砂質土", "30.0"}));
  EXPECT_EQ(row(4), (QStringList{"4", "-2.00", "粘性土", "0.0"}));
}

// The first case needs rows 4 to 6 where row 5 is the last; the second needs columns 2 to 4 where
// column 3 is the last.
TEST_F(QvxFlgTest, APasteThatDoesNotFitChangesNothing) {
  struct Case {
    int row;
    int column;
    const char* text;
  } cases[] = {
      {4, 1, "1\t砂質土\t1\n2\t砂質土\t2\n3\t砂質土\t3"},  // beyond the last row
      {1, 2, "砂質土\t1\t9"},                              // beyond the last column
      {1, 1, "1.0\t砂質土\tabc"},                          // no number in a number column
      {1, 1, "1.0\t礫\t3"},                                // no such item
      {2, 1, "1.0\t粘性土\t3"},                            // the friction cell locks for clay... and was clay
  };
  for (const Case& c : cases) {
    grid.ClearGrid();
    // ClearGrid also drops formats, choices and locks, so the whole set-up runs again for each
    // case.
    SetUp();
    grid.AddRowText(2, "2\t5.00\t粘性土\t");
    grid.setCurrentCell(c.row, c.column);
    QString why = grid.paste_text(QString::fromUtf8(c.text));
    EXPECT_FALSE(why.isEmpty()) << c.text;
    EXPECT_EQ(grid.CellText(1, 1), "") << c.text;
    EXPECT_EQ(grid.CellText(2, 1), "5.00") << c.text;
    EXPECT_EQ(grid.CellText(4, 1), "") << c.text;
  }
  grid.setCurrentCell(1, 1);
  // The same refusal by Ctrl+V: paste_text only returns the reason, while the key shows it in a
  // single box.
  QApplication::clipboard()->setText("x\t砂質土");
  grid.setFocus();
  const auto boxes = boxes_of([&] { key(Qt::Key_V, Qt::ControlModifier); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("数値を入力してください."), std::string::npos) << boxes[0];
}

TEST_F(QvxFlgTest, ClearGridDropsAnEditInProgress) {
  grid.setFocus();
  grid.setCurrentCell(2, 1);
  type("5");
  ASSERT_TRUE(grid.editing());
  grid.ClearGrid();
  EXPECT_FALSE(grid.editing());
  // With no editor open, a commit must not bring the dropped "5" back.
  grid.CommitEdit();
  EXPECT_EQ(grid.CellText(2, 1), "");
}

TEST_F(QvxFlgTest, CommitEditPutsAPendingEditIntoItsCell) {
  grid.setFocus();
  grid.setCurrentCell(2, 3);
  type("33");
  EXPECT_EQ(grid.CellText(2, 3), "");
  grid.CommitEdit();
  EXPECT_EQ(grid.CellText(2, 3), "33.0");
}

}  // namespace
}  // namespace kpz::test
