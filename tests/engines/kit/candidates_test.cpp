// The candidate question through the real CANDPICK, answered from a script: in a
// step of a seismic-coefficient trial an answer is kept for the same list.

#include "engines/kit/candidates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

namespace kpz::test {
namespace {

const kit::CandidateMessages kMessages{"not written", "not run", "no answer", "out of range"};

const std::vector<std::string> kPersistent = {"  -4.338,   522.752", " -12.411,  -368.123"};
const std::vector<std::string> kSeismic = {"  -4.561,   836.194", " -13.541,  -527.108"};

int ask(int situation, int case_index, const std::vector<std::string>& candidates) {
  return kit::ask_candidate_dialog(situation, case_index, kit::CandidateKind::MaxMomentPosition, candidates, kMessages);
}

struct Remembering {
  explicit Remembering(bool on) { kit::remember_candidate_answers(on); }
  ~Remembering() { kit::remember_candidate_answers(false); }
};

TEST(TrialCandidateAnswers, AListAskedBeforeInATrialIsAnsweredAsBefore) {
  EngineFolder folder;
  Remembering trial(true);
  std::vector<int> chosen;
  // The persistent list at three cases, then another list: two questions.
  auto first = folder.run("1\n0\n", [&] {
    for (int c : {0, 2, 3}) chosen.push_back(ask(0, c, kPersistent));
    chosen.push_back(ask(1, 0, kSeismic));
  });
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_EQ(chosen, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(first.answers_left, "");
  // A later step of the same trial: both lists are answered as before, nothing is read.
  chosen.clear();
  auto later = folder.run("0\n", [&] {
    chosen.push_back(ask(0, 0, kPersistent));
    chosen.push_back(ask(1, 2, kSeismic));
  });
  EXPECT_EQ(chosen, (std::vector<int>{1, 0}));
  EXPECT_EQ(later.answers_left, "0\n");
  // A list that differs in one candidate is another question.
  auto changed = folder.run("1\n", [&] { EXPECT_EQ(ask(1, 0, {kSeismic[0], " -13.542,  -527.108"}), 1); });
  EXPECT_EQ(changed.answers_left, "");
}

TEST(TrialCandidateAnswers, OutsideATrialEveryListIsAsked) {
  EngineFolder folder;
  {
    Remembering trial(true);
    folder.run("1\n", [&] { ask(0, 0, kPersistent); });
  }
  Remembering single(false);
  std::vector<int> chosen;
  auto outcome = folder.run("0\n1\n", [&] {
    chosen.push_back(ask(0, 0, kPersistent));
    chosen.push_back(ask(0, 2, kPersistent));
  });
  EXPECT_EQ(chosen, (std::vector<int>{0, 1}));
  EXPECT_EQ(outcome.answers_left, "");
}

// A kept answer that no longer fits the list, or a garbled file, keeps nothing.
TEST(TrialCandidateAnswers, AGarbledKeptAnswerIsAskedAgain) {
  EngineFolder folder;
  Remembering trial(true);
  const std::string key = "1\t" + kPersistent[0] + "\t" + kPersistent[1];
  for (const std::string& kept :
       {key + "\t7\r\n", key + "\tx\r\n", key + "\r\n", std::string("\xff\t\t\n"), std::string()}) {
    ASSERT_EQ(write_file_bytes_atomic(folder / kit::kTrialCandidateAnswersFileName, kept), "");
    int chosen = -1;
    auto outcome = folder.run("1\n", [&] { chosen = ask(0, 0, kPersistent); });
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(outcome.answers_left, "");
  }
}

// With a person there, CANDPICK hands the question to the dialog program beside
// it and ends after it; the engine reads the answer only then, whether the
// dialog takes its time over writing it or answers at once.
TEST(CandidateQuestion, TheAnswerIsReadWholeHoweverLongTheDialogTakes) {
  const struct {
    const char* name;
    const char* window;  // the dialog program's stand-in
  } dialogs[] = {
      {"at once", "#!/bin/sh\nprintf '1\\r\\n' > .answer && mv .answer CANDPICK.DAT\n"},
      {"slowly", "#!/bin/sh\nprintf 1 > .answer\nsleep 0.3\nprintf '\\r\\n' >> .answer\nmv .answer CANDPICK.DAT\n"},
  };
  for (const auto& dialog : dialogs) {
    EngineFolder folder;
    ScratchFolder programs;
    std::filesystem::copy_file(std::filesystem::path(KPZ_BIN_DIR) / "CANDPICK", programs / "CANDPICK");
    ASSERT_EQ(write_file_bytes_atomic(programs / "CANDPICK_WINDOW", dialog.window), "");
    std::filesystem::permissions(programs / "CANDPICK_WINDOW", std::filesystem::perms::owner_all);
    set_program_folder(programs.path());
    setenv("KPZ_HEADLESS", "0", 1);
    int chosen = -1;
    auto outcome = folder.run("", [&] { chosen = ask(0, 0, kPersistent); });
    setenv("KPZ_HEADLESS", "1", 1);
    set_program_folder(KPZ_BIN_DIR);
    EXPECT_EQ(outcome.exit_code, 0) << dialog.name;
    EXPECT_TRUE(outcome.boxes.empty()) << dialog.name;
    EXPECT_EQ(chosen, 1) << dialog.name;
    EXPECT_EQ(read_file_bytes(folder / kit::kCandidateFileName), "1\r\n") << dialog.name;
  }
}

}  // namespace
}  // namespace kpz::test
