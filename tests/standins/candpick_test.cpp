#include "standins/CANDPICK/candpick.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/program_module.h"
#include "platform/textio.h"
#include "standins/CANDPICK/candpick_window.h"
#include "tests/support/scratch.h"

namespace {

const std::filesystem::path kCandpick = std::filesystem::path(KPZ_BIN_DIR) / "CANDPICK";
const std::string kRequest = "1\r\n2\r\n0\r\n  -3.250\r\n  -7.125\r\n -12.000\r\n";

struct PickOutcome {
  kpz::RunResult run;
  std::string file;  // CANDPICK.DAT afterwards
};

// Runs the stand-in headless in a fresh folder with the given request and answers.
PickOutcome pick(const std::string& request, const char* answers) {
  ScratchFolder work;
  kpz::write_file_bytes_atomic(work / "CANDPICK.DAT", request);
  if (answers) {
    kpz::write_file_bytes_atomic(work / "answers.txt", answers);
    setenv("KPZ_ANSWERS", (work / "answers.txt").c_str(), 1);
  }
  PickOutcome out{kpz::run_executable(kCandpick, {}, work.path()), {}};
  unsetenv("KPZ_ANSWERS");
  out.file = kpz::read_file_bytes(work / "CANDPICK.DAT").value_or("<missing>");
  return out;
}

}  // namespace

TEST(Candpick, ReadsTheRequestTheEngineWrites) {
  auto request = kpz::candpick::parse_request(kRequest);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->situation, 1);
  EXPECT_EQ(request->case_index, 2);
  EXPECT_EQ(request->kind, 0);
  EXPECT_EQ(request->levels, (std::vector<std::string>{"-3.250", "-7.125", "-12.000"}));
  EXPECT_NE(kpz::candpick::describe_request(*request).find("地震時"), std::string::npos);

  for (const char* garbled : {"", "0\r\n1\r\n0\r\n", "x\r\n0\r\n0\r\n 1.000\r\n", "0\r\n0\r\n0\r\n\r\n"})
    EXPECT_FALSE(kpz::candpick::parse_request(garbled)) << garbled;
}

TEST(Candpick, HeadlessAnswersComeFromTheAnswersFile) {
  struct Case {
    const char* answers;
    int exit_code;
    std::string file;
  } cases[] = {
      {"2\n", 0, "2\r\n"},        // the deepest of three
      {nullptr, 0, "0\r\n"},      // no script: the list's first entry, as the dialog opens
      {"7\n", 0, "7\r\n"},        // passed on as given: the engine judges the range
      {"Cancel\n", 1, kRequest},  // nothing written
  };
  for (const auto& c : cases) {
    const PickOutcome out = pick(kRequest, c.answers);
    EXPECT_TRUE(out.run.exited_with(c.exit_code)) << (c.answers ? c.answers : "none") << out.run.detail;
    EXPECT_EQ(out.file, c.file) << (c.answers ? c.answers : "none");
  }
}

TEST(Candpick, AGarbledRequestIsLeftAlone) {
  const PickOutcome out = pick("0\r\n", "1\n");
  EXPECT_TRUE(out.run.exited_with(1));
  EXPECT_EQ(out.file, "0\r\n");
}

// With a person there, the static CANDPICK hands the request to the dialog
// program beside it (here a stand-in script) and passes its outcome on.
TEST(Candpick, WithAPersonThereTheDialogProgramAnswers) {
  struct Case {
    const char* window;  // the stand-in's script; nullptr: no dialog program installed
    int exit_code;
    std::string file;
  } cases[] = {
      {"#!/bin/sh\nprintf '1\\r\\n' > CANDPICK.DAT\n", 0, "1\r\n"},
      {"#!/bin/sh\nexit 1\n", 1, kRequest},  // cancelled
      {nullptr, 1, kRequest},
  };
  const std::string headless = std::getenv("KPZ_HEADLESS") ? std::getenv("KPZ_HEADLESS") : "";
  for (const auto& c : cases) {
    ScratchFolder programs, work;
    std::filesystem::copy_file(kCandpick, programs / "CANDPICK");
    if (c.window) {
      kpz::write_file_bytes_atomic(programs / "CANDPICK_WINDOW", c.window);
      std::filesystem::permissions(programs / "CANDPICK_WINDOW", std::filesystem::perms::owner_all);
    }
    kpz::write_file_bytes_atomic(work / "CANDPICK.DAT", kRequest);
    unsetenv("KPZ_HEADLESS");
    const auto run = kpz::run_executable(programs / "CANDPICK", {}, work.path());
    setenv("KPZ_HEADLESS", headless.c_str(), 1);
    EXPECT_TRUE(run.exited_with(c.exit_code)) << (c.window ? c.window : "none") << run.detail;
    EXPECT_EQ(kpz::read_file_bytes(work / "CANDPICK.DAT"), c.file) << (c.window ? c.window : "none");
  }
}

// Linking the module loader (directly or through the box) into the static program
// brings dlopen, which a static link warns about and which it never needs: its
// question and its refusal box belong to CANDPICK_WINDOW.
TEST(Candpick, TheStaticProgramLinksNeitherBoxesNorTheModuleLoader) {
  const auto bytes = kpz::read_file_bytes(kCandpick);
  ASSERT_TRUE(bytes);
  if (bytes->find("_ZN3kpz8candpick12run_candpickEv") == std::string::npos)
    GTEST_SKIP() << "CANDPICK carries no symbol table";
  for (const char* symbol : {"_ZN3kpz21program_module_symbolEPKc", "_ZN3kpz11message_boxE"})
    EXPECT_EQ(bytes->find(symbol), std::string::npos) << symbol;
}

TEST(Candpick, EachRequestKindHasItsOwnCaptionAndList) {
  using kpz::candpick::describe_candidate;
  using kpz::candpick::describe_request;
  using kpz::candpick::request_title;
  kpz::candpick::Request balance{0, 0, 2, {"-13.474", "-15.460"}};
  EXPECT_NE(describe_request(balance).find("つりあい深さ"), std::string::npos);
  EXPECT_EQ(std::string(request_title(2)), "つりあい深さの選択");
  EXPECT_EQ(describe_candidate(2, " -13.474"), "-13.474 m");
  kpz::candpick::Request moment{1, 0, 1, {" -3.500,   120.250"}};
  EXPECT_NE(describe_request(moment).find("最大曲げモーメント"), std::string::npos);
  EXPECT_EQ(std::string(request_title(1)), "最大曲げモーメント位置の選択");
  EXPECT_EQ(describe_candidate(1, " -3.500,   120.250"), "-3.500 m   M = 120.250 kN·m/m");
  EXPECT_EQ(std::string(request_title(0)), kpz::candpick::kTitle);
  EXPECT_EQ(describe_candidate(0, "  -7.125"), "-7.125 m");

  auto parsed = kpz::candpick::parse_request("0\r\n0\r\n1\r\n  -3.500,   120.250\r\n  -6.000,  -80.000\r\n");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->kind, 1);
  EXPECT_EQ(parsed->levels.size(), 2u);
}

// A person's answer comes from the dialog module, which only that road loads.
TEST(Candpick, TheDialogModuleListsTheCandidatesAndReturnsTheChosenRow) {
  int argc = 1;
  char name[] = "candpick_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  const auto previous = kpz::program_folder();
  kpz::set_program_folder(KPZ_BIN_DIR);
  const auto show = reinterpret_cast<KpzCandpickWindowFunction>(
      kpz::program_module_symbol(kpz::candpick::kWindowModule, kpz::candpick::kWindowSymbol));
  kpz::set_program_folder(previous);
  ASSERT_NE(show, nullptr);
  const char* entries[] = {"-3.250 m", "-7.125 m", "-12.000 m"};
  const KpzCandpickRequest request{"仮想海底面の選択", "常時", entries, 3};
  struct Case {
    int row;
    bool accept;
    int expected;
  } cases[] = {{2, true, 2}, {0, true, 0}, {1, false, -1}};
  for (const Case& c : cases) {
    QStringList shown;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle().toStdString(), "仮想海底面の選択");
      auto* list = dialog->findChild<QListWidget*>("lstCandidates");
      ASSERT_NE(list, nullptr);
      for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
      list->setCurrentRow(c.row);
      if (c.accept)
        dialog->accept();
      else
        dialog->reject();
    });
    EXPECT_EQ(show(&request), c.expected) << c.row;
    EXPECT_EQ(shown, (QStringList{"-3.250 m", "-7.125 m", "-12.000 m"}));
  }
}
