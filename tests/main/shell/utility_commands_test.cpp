// The main window's utility commands in-process: print through a recording page
// viewer, the update check through a recording update checker, the help pages and
// the settlement shift.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/shell/settlement.h"
#include "main/shell/utility_commands.h"
#include "platform/help_window.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/textio.h"
#include "tests/main/shell/commands_fixture.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"

namespace kpz::test {
namespace {

class UtilityCommandsTest : public CommandsTest {
 public:
  // A program of the program folder that records its arguments in <name>.log of
  // the current folder and then ends as the shell line says ("exit 2", "kill -SEGV $$").
  void recording_program(const std::string& name, const std::string& ending) {
    const auto path = programs() / name;
    ASSERT_EQ(write_file_bytes_atomic(path, "#!/bin/sh\necho \"$@\" >> " + name + ".log\n" + ending + "\n"), "");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  std::string log_of(const std::string& name) { return read_file_bytes(programs() / (name + ".log")).value_or(""); }

  // The run copies of a calculation of the data in memory.
  void calculated() {
    ASSERT_TRUE(write_snapshots("EDT_"));
    const std::pair<const char*, const char*> copies[] = {{"EDT_RQD.DAT", "CAL_RQD.DAT"},
                                                          {"EDT_KYT.DAT", "KOUYAITA.APD"},
                                                          {"EDT_PCYT.DAT", "PCYAITA.APD"},
                                                          {"EDT_HRKS.DAT", "HROKS.APD"},
                                                          {"EDT_GMMA.DAT", "CAL_GMMA.DAT"}};
    for (const auto& [from, to] : copies)
      std::filesystem::copy_file(programs() / from, programs() / to, std::filesystem::copy_options::overwrite_existing);
  }
  void edit() { design_data().SekkeiJk.tie_level += 1.0; }
  std::vector<std::string> run(const std::string& command) {
    return boxes_of([&] { form().run_command(command); });
  }
};

constexpr const char* kChangedSinceRun =
    "KPZBOX\t帳票印刷\t前回の計算よりデータが更新されています。\\n前回の計算結果の印刷を行います。\tOK";

TEST_F(UtilityCommandsTest, PrintWithoutACalculationSaysThereIsNothingToPrint) {
  recording_program("PGSHOW", "exit 0");
  start();
  auto boxes = run("file_print");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t帳票印刷\t未計算の為、印刷する帳票はありません。\tOK");
  EXPECT_EQ(log_of("PGSHOW"), "");
  EXPECT_TRUE(exists(programs() / "EDT_RQD.DAT"));
  EXPECT_TRUE(form().isEnabled());
}

TEST_F(UtilityCommandsTest, PrintWarnsOnlyWhenTheDataChangedSinceTheCalculation) {
  for (bool changed : {false, true}) {
    fresh();
    recording_program("PGSHOW", "exit 0");
    start();
    calculated();
    if (changed) edit();
    auto boxes = run("file_print");
    if (changed) EXPECT_EQ(boxes, std::vector<std::string>{kChangedSinceRun});
    else EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(log_of("PGSHOW"), "/PDTOPEN\n") << "the viewer starts either way";
    EXPECT_TRUE(form().isEnabled());
  }
}

TEST_F(UtilityCommandsTest, AnyEndOfTheViewerEnablesTheWindowAndOnlyZeroOrOneIsQuiet) {
  struct Case {
    const char* ending;  // nullptr: no viewer installed
    const char* box;     // the start of the box; nullptr: none
  } cases[] = {
      {"exit 0", nullptr},
      {"exit 1", nullptr},
      {"exit 2", "KPZBOX\t帳票印刷\tPGSHOW.EXE が終了コード 2 で終了しました。"},
      {"kill -SEGV $$", "KPZBOX\t帳票印刷\tPGSHOW.EXE が異常終了しました。"},
      {nullptr, "KPZBOX\t帳票印刷\tPGSHOW.EXE を起動できませんでした。"},
  };
  for (const auto& c : cases) {
    fresh();
    if (c.ending) recording_program("PGSHOW", c.ending);
    start();
    calculated();
    auto boxes = run("file_print");
    if (c.box) {
      ASSERT_EQ(boxes.size(), 1u) << (c.ending ? c.ending : "missing");
      EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
    } else {
      EXPECT_TRUE(boxes.empty()) << c.ending;
    }
    EXPECT_TRUE(form().isEnabled()) << (c.ending ? c.ending : "missing");
  }
}

TEST_F(UtilityCommandsTest, ToolbarButtonSevenPrints) {
  recording_program("PGSHOW", "exit 1");
  start();
  calculated();
  boxes_of([&] { form().Toolbar1_ButtonClick(7); });
  EXPECT_EQ(log_of("PGSHOW"), "/PDTOPEN\n");
}

TEST_F(UtilityCommandsTest, UpdateCheckIsRefusedAfterAnUnsavedEdit) {
  recording_program("Renewer", "exit 3");
  start();
  edit();
  auto boxes = run("update");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            "KPZBOX\t確認\t入力データが変更されています。\\n最新バージョンの確認を実行するには、データの保存が必要です。\tOK");
  EXPECT_EQ(log_of("Renewer"), "");
  EXPECT_TRUE(form().isVisible() || !form().isHidden());
  EXPECT_EQ(AppState.ask_save_on_close, kFlagTrue);
}

TEST_F(UtilityCommandsTest, UpdaterEndingWithThreeClosesWithoutTheQuestion) {
  recording_program("Renewer", "exit 3");
  start();
  bool unloaded = false;
  QObject::connect(&form(), &Form1::unloaded, [&] { unloaded = true; });
  RunFlags.check_new_version = kFlagTrue;
  auto boxes = run("update");
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(log_of("Renewer"), "/update\n");
  EXPECT_TRUE(unloaded);
  EXPECT_EQ(read_setting("Settings", "VerCheckFlag", ""), "True");
}

TEST_F(UtilityCommandsTest, UpdaterEndingOtherwiseReturnsAndTheNextCloseAsksAgain) {
  recording_program("Renewer", "exit 0");
  start();
  auto boxes = run("update");
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(log_of("Renewer"), "/update\n");
  EXPECT_EQ(AppState.ask_save_on_close, kFlagTrue);
  edit();
  answers({"Cancel"});
  boxes = boxes_of([&] { EXPECT_FALSE(form().close()); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t保存確認\t" + std::string(kUnsavedBeforeRunOrClose) + "\tCancel");
}

TEST_F(UtilityCommandsTest, AnUpdaterThatCannotStartIsNamed) {
  start();
  auto boxes = run("update");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("KPZBOX\t最新バージョンの確認\tRenewer.exe を起動できませんでした。", 0), 0u) << boxes[0];
  EXPECT_EQ(AppState.ask_save_on_close, kFlagTrue);
}

TEST_F(UtilityCommandsTest, EachHelpButtonOpensItsOwnPage) {
  start();
  for (int i = 0; i < kHelpPages; ++i) {
    auto opened = record_lines(stderr_of([&] { form().run_command("cmdHelp_" + std::to_string(i)); }), {"KPZOPEN"});
    ASSERT_EQ(opened.size(), 1u) << i;
    EXPECT_EQ(opened[0], "KPZOPEN\t" + (program_folder() / "help" / kHelpPageFiles[static_cast<std::size_t>(i)]).string());
  }
  EXPECT_EQ(kHelpPageFiles[0], std::string("第１タブ（設計条件１）.htm"));
  EXPECT_EQ(kHelpPageFiles[36], std::string("第１タブ（模式図）.htm"));
  EXPECT_FALSE(help_page_path(-1));
  EXPECT_FALSE(help_page_path(kHelpPages));
}

TEST_F(UtilityCommandsTest, APagesHelpButtonOpensThePageOfItsIndex) {
  start();
  // The first help button of the basic-conditions, variable-situation and soil-layer pages,
  // and the schematic page's, which that page builds itself.
  for (auto [index, item] : {std::pair{0, 0}, std::pair{6, 1}, std::pair{26, 6}, std::pair{36, 9}}) {
    boxes_of([&] { form().run_command("inp_menu_" + std::to_string(item)); });
    auto* button = form().findChild<QPushButton*>("cmdHelp_" + QString::number(index));
    ASSERT_NE(button, nullptr) << index;
    auto opened = record_lines(stderr_of([&] { button->click(); }), {"KPZOPEN"});
    ASSERT_EQ(opened.size(), 1u) << index;
    EXPECT_EQ(opened[0], "KPZOPEN\t" + help_page_path(index)->string());
  }
}

// Every help page of the table and of the dialogs, in the built program folder.
TEST(InstalledHelpPages, AreUtf8HtmlWithATitleAndText) {
  std::vector<std::string> names(kHelpPageFiles.begin(), kHelpPageFiles.end());
  for (const char* dialog : {"鋼矢板データの追加.htm", "ＰＣ矢板データの追加.htm", "腹起しデータの追加.htm", "部分係数の追加.htm"})
    names.emplace_back(dialog);
  for (const auto& name : names) {
    auto text = read_file_bytes(std::filesystem::path(KPZ_BIN_DIR) / "help" / name);
    ASSERT_TRUE(text) << name;
    EXPECT_TRUE(QString::fromUtf8(*text).toUtf8() == QByteArray::fromStdString(*text)) << name << ": not UTF-8";
    EXPECT_NE(text->find("<meta charset=\"utf-8\">"), std::string::npos) << name;
    const auto title = text->find("<title>");
    ASSERT_NE(title, std::string::npos) << name;
    EXPECT_GT(text->find("</title>"), title + 7) << name << ": an empty title";
    EXPECT_GT(text->size(), 1500u) << name << ": hardly any text";
  }
}


std::string output_of(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The two manuals the help menu opens, printed into the built program folder.
TEST(InstalledManuals, ArePdfsOfSeveralPagesWithTheirJapaneseHeadings) {
  struct Manual {
    const char* file;
    std::vector<const char*> headings;
  } manuals[] = {
      {"操作説明.pdf",
       {"操作説明書", "検討データ(プロジェクト)の操作", "計算の実行(F5)", "計算結果の確認", "印刷", "震度トライアル計算と提案モデル",
        "追加断面と部分係数", "沈下量"}},
      {"商品概説.pdf", {"商品概説書", "設計の対象", "設計状態と計算方法", "準拠する基準", "本システムで扱わないもの"}},
  };
  for (const auto& manual : manuals) {
    const auto path = std::filesystem::path(KPZ_BIN_DIR) / manual.file;
    auto bytes = read_file_bytes(path);
    ASSERT_TRUE(bytes) << manual.file;
    EXPECT_EQ(bytes->rfind("%PDF-", 0), 0u) << manual.file;
    const std::string info = output_of("pdfinfo '" + path.string() + "'");
    const auto pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << manual.file;
    EXPECT_GE(std::stoi(info.substr(pages + 6)), 2) << manual.file;
    // Searchable as written: no Kangxi radical stands in for an ideograph.
    const QString text = QString::fromStdString(output_of("pdftotext -enc UTF-8 '" + path.string() + "' -"));
    for (const char* heading : manual.headings)
      EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << manual.file << ": " << heading;
    EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF; }))
        << manual.file;
  }
}

// Help without a browser: the installed pages and the manuals' HTML sources in the
// program's own window.
TEST(HelpWindow, ShowsInstalledHelpPagesAndManualSources) {
  ensure_test_application();
  set_program_folder(KPZ_BIN_DIR);
  const auto page = std::filesystem::path(KPZ_BIN_DIR) / "help" / kHelpPageFiles[36];
  QWidget* window = open_help_window(page);
  ASSERT_NE(window, nullptr);
  auto* browser = window->findChild<QTextBrowser*>("txtHelp");
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("模式図 ― 模式図"));
  EXPECT_EQ(browser->source().toLocalFile().toStdString(), page.string());

  EXPECT_EQ(manual_source_path("操作説明.pdf"), std::filesystem::path(KPZ_BIN_DIR) / "manuals" / "操作説明.html");
  for (const char* manual : {"操作説明.pdf", "商品概説.pdf"}) {
    EXPECT_EQ(open_help_window(manual_source_path(manual)), window) << manual;  // one window, reused
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8(manual).chopped(4) + "書")) << manual;
  }
  EXPECT_EQ(open_help_window(std::filesystem::path(KPZ_BIN_DIR) / "help" / "no such page.htm"), nullptr);
  window->close();
}

// Help asked for from a modal dialog (the partial-factor editor, the section
// dialogs) belongs to that dialog, so the dialog does not block it: the engineer
// can scroll and close it before closing the dialog.
TEST(HelpWindow, HelpFromAModalDialogAnswersWhileTheDialogIsOpen) {
  ensure_test_application();
  const auto page = std::filesystem::path(KPZ_BIN_DIR) / "help" / kHelpPageFiles[0];
  QDialog dialog;
  bool shown = false, free_of_the_dialog = false;
  QTimer::singleShot(0, &dialog, [&] {
    QWidget* window = open_help_window(page);
    if (window) {
      shown = window->isVisible() && window->isWindow();
      // A window is blocked by a modal one unless that one is its (transient) ancestor.
      free_of_the_dialog = dialog.windowHandle() && window->windowHandle() &&
                           dialog.windowHandle()->isAncestorOf(window->windowHandle(), QWindow::IncludeTransients);
    }
    dialog.accept();
  });
  dialog.exec();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(free_of_the_dialog);

  // Outside any dialog the window is a window of its own again.
  QWidget* window = open_help_window(page);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->parentWidget(), nullptr);
  window->close();
}

// The manual's PDF missing (or no viewer for it): its HTML source in the help
// window; with neither there, the box that says no application was found.
TEST(HelpWindow, AManualWithoutItsPdfShowsItsHtmlSource) {
  ScratchFolder folder;
  set_program_folder(folder.path());
  std::filesystem::create_directories(folder / "manuals");
  ASSERT_EQ(write_file_bytes_atomic(folder / "manuals" / "操作説明.html", "<html><title>操作説明書</title></html>"), "");
  testing::internal::CaptureStderr();
  open_manual("操作説明.pdf");
  open_manual("商品概説.pdf");
  const std::string err = testing::internal::GetCapturedStderr();
  set_program_folder(KPZ_BIN_DIR);
  EXPECT_EQ(record_lines(err, {"KPZOPEN", "KPZBOX"}),
            (std::vector<std::string>{"KPZOPEN\t" + (folder / "manuals" / "操作説明.html").string(),
                                      "KPZOPEN\t" + (folder / "manuals" / "商品概説.html").string(),
                                      "KPZBOX\tVelkor5(部分係数法)\tpdfファイルに関連づけられたアプリケーションが見つかりません\tOK"}));
}

}  // namespace
}  // namespace kpz::test
