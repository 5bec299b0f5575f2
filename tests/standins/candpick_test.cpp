#include "standins/CANDPICK/candpick.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <utility>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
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
const std::filesystem::path kCandpickWindow = std::filesystem::path(KPZ_BIN_DIR) / "CANDPICK_WINDOW";
const std::string kRequest = "1\r\n2\r\n0\r\n  -3.250\r\n  -7.125\r\n -12.000\r\n";

struct PickOutcome {
  kpz::RunResult run;
  std::string file;      // CANDPICK.DAT afterwards
  std::string replaced;  // the file that held the request, through a second name
};

// Runs a dialog program headless in a fresh folder with the given request and
// answers. A second name of the request file shows whether the answer was
// written into it or put in place as a new file.
PickOutcome pick(const std::string& request, const char* answers, const std::filesystem::path& program = kCandpick) {
  ScratchFolder work;
  kpz::write_file_bytes_atomic(work / "CANDPICK.DAT", request);
  std::filesystem::create_hard_link(work / "CANDPICK.DAT", work / "request.link");
  if (answers) {
    kpz::write_file_bytes_atomic(work / "answers.txt", answers);
    setenv("KPZ_ANSWERS", (work / "answers.txt").c_str(), 1);
  }
  PickOutcome out{kpz::run_executable(program, {}, work.path()), {}, {}};
  unsetenv("KPZ_ANSWERS");
  out.file = kpz::read_file_bytes(work / "CANDPICK.DAT").value_or("<missing>");
  out.replaced = kpz::read_file_bytes(work / "request.link").value_or("<missing>");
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

// Both programs answer a script; the answer lands whole as a new file renamed
// over the request, so no reader ever meets a half-written answer.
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
  for (const auto& program : {kCandpick, kCandpickWindow})
    for (const auto& c : cases) {
      const std::string name = program.filename().string() + " " + (c.answers ? c.answers : "none");
      const PickOutcome out = pick(kRequest, c.answers, program);
      EXPECT_TRUE(out.run.exited_with(c.exit_code)) << name << out.run.detail;
      EXPECT_EQ(out.file, c.file) << name;
      EXPECT_EQ(out.replaced, kRequest) << name;
    }
}

TEST(Candpick, AGarbledRequestIsLeftAlone) {
  const PickOutcome out = pick("0\r\n", "1\n");
  EXPECT_TRUE(out.run.exited_with(1));
  EXPECT_EQ(out.file, "0\r\n");
}

// With a person there, the static CANDPICK hands the request to the dialog
// program beside it (here a stand-in script) and passes its outcome on once
// that program has ended, however long it takes over its answer.
TEST(Candpick, WithAPersonThereTheDialogProgramAnswers) {
  struct Case {
    const char* window;  // the stand-in's script; nullptr: no dialog program installed
    int exit_code;
    std::string file;
  } cases[] = {
      {"#!/bin/sh\nprintf '1\\r\\n' > CANDPICK.DAT\n", 0, "1\r\n"},
      {"#!/bin/sh\nprintf 2 > .answer\nsleep 0.3\nprintf '\\r\\n' >> .answer\nmv .answer CANDPICK.DAT\n", 0, "2\r\n"},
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

// A question outlives no asker: when the program that started CANDPICK ends
// while the dialog is open, CANDPICK ends too (its dialog program likewise), so
// no answer can arrive later in the request of another run.
TEST(Candpick, AQuestionEndsWithItsAsker) {
  ScratchFolder programs, work;
  std::filesystem::copy_file(kCandpick, programs / "CANDPICK");
  const std::pair<const char*, const char*> scripts[] = {
      {"CANDPICK_WINDOW", "#!/bin/sh\necho $$ > window.pid\nexec sleep 600\n"},
      // Ends once the dialog is open, leaving CANDPICK waiting for it.
      {"asker", "#!/bin/sh\n\"$1\" &\necho $! > candpick.pid\nwhile [ ! -s window.pid ]; do sleep 0.01; done\n"},
  };
  for (const auto& [name, script] : scripts) {
    kpz::write_file_bytes_atomic(programs / name, script);
    std::filesystem::permissions(programs / name, std::filesystem::perms::owner_all);
  }
  kpz::write_file_bytes_atomic(work / "CANDPICK.DAT", kRequest);
  // The orphaned CANDPICK comes to this process, which can then see how it ended.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const std::string headless = std::getenv("KPZ_HEADLESS") ? std::getenv("KPZ_HEADLESS") : "";
  unsetenv("KPZ_HEADLESS");
  const auto asker = kpz::run_executable(programs / "asker", {(programs / "CANDPICK").string()}, work.path());
  setenv("KPZ_HEADLESS", headless.c_str(), 1);
  const auto pid_in = [&](const char* file) {
    return static_cast<pid_t>(std::atol(kpz::read_file_bytes(work / file).value_or("0").c_str()));
  };
  const pid_t candpick = pid_in("candpick.pid"), window = pid_in("window.pid");
  ASSERT_TRUE(asker.exited_with(0)) << asker.detail;
  ASSERT_GT(candpick, 0);
  ASSERT_GT(window, 0);
  // Ending the dialog now would let a CANDPICK that outlived its asker end by
  // itself; one that was ended with its asker has its signal already.
  kill(window, SIGKILL);
  int status = 0;
  EXPECT_EQ(waitpid(candpick, &status, 0), candpick);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  waitpid(window, nullptr, 0);
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  EXPECT_EQ(kpz::read_file_bytes(work / "CANDPICK.DAT"), kRequest);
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
  // Return is pressed as the first thing the open dialog meets, as a person
  // pressing it the moment the dialog appears: it answers the highlighted row.
  enum class Answer { Accept, Reject, ReturnKey };
  struct Case {
    int row;  // -1: the row the dialog opens with
    Answer answer;
    int expected;
  } cases[] = {{2, Answer::Accept, 2},
               {0, Answer::Accept, 0},
               {1, Answer::Reject, -1},
               {-1, Answer::ReturnKey, 0},
               {2, Answer::ReturnKey, 2}};
  for (const Case& c : cases) {
    QStringList shown;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle().toStdString(), "仮想海底面の選択");
      auto* list = dialog->findChild<QListWidget*>("lstCandidates");
      ASSERT_NE(list, nullptr);
      for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
      if (c.row >= 0) list->setCurrentRow(c.row);
      switch (c.answer) {
        case Answer::Accept:
          dialog->accept();
          break;
        case Answer::Reject:
          dialog->reject();
          break;
        case Answer::ReturnKey: {
          QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
          QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : list, &press);
          if (dialog->isVisible()) {
            ADD_FAILURE() << "Return left the dialog open";
            dialog->reject();
          }
          break;
        }
      }
    });
    EXPECT_EQ(show(&request), c.expected) << c.row;
    EXPECT_EQ(shown, (QStringList{"-3.250 m", "-7.125 m", "-12.000 m"}));
  }
}
