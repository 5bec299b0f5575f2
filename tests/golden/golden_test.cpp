// Whole-run cases: each folder under cases/ holds
//   run      one line per program to run, "<PROGRAM> <expected exit code>";
//   in/      files put into a scratch program folder before the run;
//   out/     files the run must leave there, compared byte for byte;
//   answers  optional scripted answers for boxes and dialogs (KPZ_ANSWERS);
//   ORIGIN   where the expected files come from (worked by hand from the file
//            layouts, or "guard": recorded output kept only against change);
//   hand_check.py  optional independent recomputation of the case's key values:
//            run as "python3 hand_check.py <scratch folder>" after the programs,
//            it compares them with the files there and exits non-zero on any
//            disagreement.
// The scratch folder holds links to the real programs and copies of the
// installed data, like a program folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <vector>

#include "platform/process.h"
#include "platform/textio.h"
#include "tests/golden/program_folder.h"
#include "tests/support/case_names.h"

namespace fs = std::filesystem;

namespace {

using kpz::test::build_case_folder;
using kpz::test::kCases;

// Line-by-line difference of two CP932 files, readable in UTF-8.
std::string describe_difference(const std::string& expected, const std::string& actual) {
  auto e = kpz::split_lines(expected), a = kpz::split_lines(actual);
  std::ostringstream out;
  int shown = 0;
  for (std::size_t i = 0; i < std::max(e.size(), a.size()) && shown < 10; ++i) {
    std::string le = i < e.size() ? kpz::from_cp932_lossy(e[i]) : "<none>";
    std::string la = i < a.size() ? kpz::from_cp932_lossy(a[i]) : "<none>";
    if (le == la) continue;
    out << "line " << i + 1 << "\n  expected: [" << le << "]\n  actual:   [" << la << "]\n";
    ++shown;
  }
  if (shown == 0) out << "same lines, different line ends or bytes\n";
  return out.str();
}

#ifndef KPZ_PYTHON3
#define KPZ_PYTHON3 "python3"
#endif

// Single-quoted for /bin/sh.
std::string shell_quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the case's hand check on the scratch folder; its output is the failure message.
void run_hand_check(const fs::path& script, const fs::path& folder) {
  const std::string command =
      shell_quote(KPZ_PYTHON3) + " " + shell_quote(script.string()) + " " + shell_quote(folder.string()) + " 2>&1";
  setenv("PYTHONDONTWRITEBYTECODE", "1", 1);
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr) << "cannot start " << command;
  std::string output;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  EXPECT_TRUE(passed) << "hand_check.py disagrees (status " << status << "):\n" << output;
}

void run_case(const fs::path& dir) {
  ScratchFolder scratch;
  const fs::path answers = build_case_folder(scratch.path(), dir);
  setenv("KPZ_ANSWERS", answers.c_str(), 1);

  std::ifstream run(dir / "run");
  std::string program;
  int expected_code = 0;
  while (run >> program >> expected_code) {
    kpz::RunResult result = kpz::run_executable(scratch.path() / program, {}, scratch.path());
    ASSERT_EQ(result.status, kpz::RunResult::Status::Exited) << program << ": " << result.detail;
    ASSERT_EQ(result.exit_code, expected_code) << program;
  }
  unsetenv("KPZ_ANSWERS");

  for (const auto& entry : fs::recursive_directory_iterator(dir / "out")) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), dir / "out");
    auto expected = kpz::read_file_bytes(entry.path());
    auto actual = kpz::read_file_bytes(scratch.path() / relative);
    ASSERT_TRUE(actual) << relative << " was not written";
    EXPECT_TRUE(*expected == *actual) << relative << " differs:\n" << describe_difference(*expected, *actual);
  }
  if (fs::exists(dir / "hand_check.py")) run_hand_check(dir / "hand_check.py", scratch.path());
}

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  if (fs::exists(kCases))
    for (const auto& entry : fs::directory_iterator(kCases))
      if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// One test per case, so that cases run in parallel and fail by name.
class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, ReproducesItsFilesAndHandCheck) { run_case(kCases / GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(case_names()), kpz::test::CaseName());
