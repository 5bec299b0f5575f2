// The preview window in-process (offscreen): sheet list, paging, zoom and save as PDF.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPrinter>

#include "platform/settings.h"
#include "platform/textio.h"
#include "standins/PGSHOW/layout.h"
#include "standins/PGSHOW/render.h"
#include "standins/PGSHOW/viewer_window.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"

namespace kpz::pgshow {
namespace {

namespace fs = std::filesystem;

// Drives the preview window offscreen by triggering its named actions, then looks at the sheet
// list, the sheet view and the files written. Most tests start from this document of two titled
// sheets with one line of text each. The save dialogs take their answers from a file named by
// KPZ_ANSWERS and leave a record on stderr, so the variable must be set and the capture started
// before the action is triggered. Tests of the proposed file name also move the home and settings
// folders into a scratch folder and put HOME back at the end.
Document two_sheets() {
  Document document;
  for (int i = 1; i <= 2; ++i) {
    Sheet sheet;
    sheet.number = i;
    sheet.title = i == 1 ? "設計条件" : "土圧";
    put_text(sheet.rows[0], 0, "行 " + std::to_string(i));
    document.sheets.push_back(sheet);
  }
  return document;
}

TEST(ViewerWindow, ListsSheetsPagesAndZooms) {
  // Qt needs the application object before any widget is made.
  test::ensure_test_application();
  ViewerWindow window(two_sheets());
  auto* list = window.findChild<QListWidget*>("lstSheets");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  // An entry is the sheet number, two blanks and the title.
  EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("2  土圧"));
  EXPECT_EQ(list->currentRow(), 0);
  window.findChild<QAction*>("actNext")->trigger();
  EXPECT_EQ(list->currentRow(), 1);
  window.findChild<QAction*>("actNext")->trigger();  // stays on the last sheet
  EXPECT_EQ(list->currentRow(), 1);
  window.findChild<QAction*>("actPrevious")->trigger();
  EXPECT_EQ(list->currentRow(), 0);
  auto* view = window.findChild<SheetView*>("sheetView");
  ASSERT_NE(view, nullptr);
  const int width = view->width();
  window.findChild<QAction*>("actZoomIn")->trigger();
  EXPECT_GT(view->width(), width);
  // Grabbing the widget makes it paint itself into a pixmap, so the drawing code runs without a
  // screen.
  EXPECT_FALSE(view->grab().isNull());
}

// The longest titles the writers give their pages are read whole in the sheet
// list; a title that cannot fit keeps it as a tooltip.
TEST(ViewerWindow, SheetListShowsWholeTitles) {
  test::ensure_test_application();
  Document document;
  const char* titles[] = {"設計条件", "(応力計算用)-[変動状態]土圧及び残留水圧", "[永続状態]前面矢板-控え工間距離の検討",
                          "控え工(長杭とみなし得ない)の検討"};
  for (const char* title : titles) {
    Sheet sheet;
    sheet.number = static_cast<int>(document.sheets.size()) + 1;
    sheet.title = title;
    document.sheets.push_back(sheet);
  }
  ViewerWindow window(document);
  window.show();
  // The list gets its real width only once the window is shown and its pending events are handled;
  // measured earlier, it would mean nothing.
  QApplication::processEvents();
  auto* list = window.findChild<QListWidget*>("lstSheets");
  ASSERT_NE(list, nullptr);
  const QFontMetrics metrics(list->font());
  for (int row = 0; row < list->count(); ++row) {
    const QListWidgetItem* item = list->item(row);
    SCOPED_TRACE(item->text().toStdString());
    EXPECT_EQ(item->toolTip().toStdString(), titles[row]);
    // The room must hold the number and title plus two average characters to spare.
    EXPECT_GE(list->viewport()->width(), metrics.horizontalAdvance(item->text()) + 2 * metrics.averageCharWidth());
  }
  // The sheet itself keeps most of the window.
  EXPECT_LT(list->width(), window.width() / 2);
}

TEST(ViewerWindow, SaveAsPdfWritesTheChosenFile) {
  test::ensure_test_application();
  ScratchFolder folder;
  const auto target = folder / "report.pdf";
  ASSERT_EQ(write_file_bytes_atomic(folder / "answers", target.string() + "\n"), "");
  setenv("KPZ_ANSWERS", (folder / "answers").c_str(), 1);
  testing::internal::CaptureStderr();
  ViewerWindow window(two_sheets());
  window.findChild<QAction*>("actSavePdf")->trigger();
  const std::string err = testing::internal::GetCapturedStderr();
  unsetenv("KPZ_ANSWERS");
  // One dialog record and no KPZBOX: the target does not exist yet, so there is no question about
  // replacing it.
  EXPECT_EQ(test::record_lines(err, {"KPZDLG", "KPZBOX"}),
            std::vector<std::string>{"KPZDLG\tPDF保存\t" + target.string()});
  const auto pdf = read_file_bytes(target);
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->rfind("%PDF", 0), 0u);
}

TEST(ViewerWindow, SavePdfStartsAtTheProjectAndAsksBeforeReplacingAFile) {
  test::ensure_test_application();
  ScratchFolder folder;
  // Copied into a string because the pointer from getenv may no longer hold the old value after
  // setenv.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  // Settings are kept below this folder, so the recent files start out empty and the user's own
  // are not touched.
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("HOME", (folder / "home").c_str(), 1);
  Document document = two_sheets();
  for (auto& sheet : document.sheets) sheet.project = "岸壁A";
  EXPECT_EQ(pdf_save_start(document), folder / "home/岸壁A.pdf");  // no project known
  write_setting(kRecentFilesSection, recent_file_key(1), "/data/other/岸壁B.vk3");
  write_setting(kRecentFilesSection, recent_file_key(2), "/data/quay/岸壁A.vk3");
  // The second entry is taken because its file name matches the project on the sheets; the first,
  // of another project, is passed over.
  EXPECT_EQ(pdf_save_start(document), fs::path("/data/quay/岸壁A.pdf"));
  document.sheets.clear();
  // With no sheets there is no project name to look up, so the recent files do not matter and a
  // general name in the home folder is used.
  EXPECT_EQ(pdf_save_start(document), folder / "home/帳票.pdf");

  const auto target = folder / "report.pdf";
  ASSERT_EQ(write_file_bytes_atomic(target, "kept"), "");
  // Each call writes its own answers and opens a new window, so no answer is left over from the
  // call before. It returns the dialog and question records in order.
  auto save = [&](const std::string& answers) {
    EXPECT_EQ(write_file_bytes_atomic(folder / "answers", answers), "");
    setenv("KPZ_ANSWERS", (folder / "answers").c_str(), 1);
    testing::internal::CaptureStderr();
    ViewerWindow window(two_sheets());
    window.findChild<QAction*>("actSavePdf")->trigger();
    unsetenv("KPZ_ANSWERS");
    return test::record_lines(testing::internal::GetCapturedStderr(), {"KPZDLG", "KPZBOX"});
  };
  const std::string question = "KPZBOX\tPDF保存\t既存の report.pdf に上書きしますか？\t";
  // No: the dialog again, then cancelled; the file stays as it was.
  EXPECT_EQ(save(target.string() + "\nNo\n\n"),
            (std::vector<std::string>{"KPZDLG\tPDF保存\t" + target.string(), question + "No", "KPZDLG\tPDF保存\t"}));
  EXPECT_EQ(read_file_bytes(target), "kept");
  EXPECT_EQ(save(target.string() + "\nYes\n"),
            (std::vector<std::string>{"KPZDLG\tPDF保存\t" + target.string(), question + "Yes"}));
  EXPECT_EQ(read_file_bytes(target)->rfind("%PDF", 0), 0u);
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", home.c_str(), 1);
}

// The sheets may keep only the start of a long project name; PDF保存 names the file
// after the whole project, as the main program wrote it for the run.
TEST(ViewerWindow, SavePdfTakesTheWholeProjectNameOfTheRun) {
  test::ensure_test_application();
  ScratchFolder folder;
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("HOME", (folder / "home").c_str(), 1);
  const std::string full = "第二工区岸壁改良設計_とても長いプロジェクト名_sample_quay_wall_改訂版";
  ASSERT_GT(cp932_byte_length(full), 60);
  // The first 10 characters and the underscore take 21 bytes and the next seven 14 more, 35 in
  // all, so byte 36 falls inside a two-byte character.
  const std::string kept = truncate_to_cp932_bytes(full, 36);
  fs::create_directories(folder / "work");
  ASSERT_EQ(write_text_lines(folder / "work/RPTQ1000.PDT", {"設計条件", "   0   0   0   0   0   0        " + kept}), "");
  struct Case {
    const char* what;
    std::optional<std::string> run_name;  // line 1 of CAL_FILE.INF
    std::string expected;
  } cases[] = {
      {"the run's whole name", full, full},
      {"another project's run", "別の岸壁", kept},
      {"no run stamp", std::nullopt, kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing a file that is not there is no error, so the first round passes, and the last one
    // really runs without a stamp.
    fs::remove(folder / "work/CAL_FILE.INF");
    if (c.run_name) {
      ASSERT_EQ(write_text_lines(folder / "work/CAL_FILE.INF", {*c.run_name, "", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}),
                "");
    }
    const Document document = lay_out_folder(default_sources(folder / "work", KPZ_INSTALLED_DIR));
    // The run's name is used only where the name on the sheets is the start of it; otherwise the
    // shortened name stands.
    EXPECT_EQ(pdf_save_start(document), folder / "home" / (c.expected + ".pdf"));
    if (c.run_name == full) {
      write_setting(kRecentFilesSection, recent_file_key(1), "/data/quay/" + full + ".vk3");
      EXPECT_EQ(pdf_save_start(document), fs::path("/data/quay/" + full + ".pdf"));
      // Cleared again because the next cases expect the home folder.
      write_setting(kRecentFilesSection, recent_file_key(1), "");
    }
  }
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", home.c_str(), 1);
}

TEST(ViewerPrinting, PrintsTheChosenRangeOnAPrinter) {
  test::ensure_test_application();
  ScratchFolder folder;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString((folder / "printed.pdf").string()));
  // Puts the origin at the corner of the paper instead of inside the printer's margins.
  printer.setFullPage(true);
  ASSERT_TRUE(paint_sheets(printer, two_sheets(), 2, 2));
  const auto pdf = read_file_bytes(folder / "printed.pdf");
  ASSERT_TRUE(pdf);
  // One page object: only sheet 2 was printed.
  std::size_t pages = 0;
  // The line end in the search text keeps /Type /Pages, the page tree, from being counted as a
  // page.
  for (std::size_t at = pdf->find("/Type /Page\n"); at != std::string::npos; at = pdf->find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_EQ(pages, 1u);
}

}  // namespace
}  // namespace kpz::pgshow
