/*
 * Runs child programs and checks how their end is reported and where they are found and started.
 * The helper exit_with turns its argument into an exit code or a crash and writes its working
 * folder to cwd.txt, which the second test reads back. That test sets both folders before
 * run_program, which is given only a name.
 */
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

using namespace kpz;

namespace {
const std::filesystem::path kExitWith = std::filesystem::path(KPZ_TEST_DIR) / "exit_with";
}

TEST(Process, ReportsExitCodesCrashesAndMissingPrograms) {
  ScratchFolder work;
  struct Case {
    std::vector<std::string> args;
    RunResult::Status status;
    int code;
  } cases[] = {
      {{"0"}, RunResult::Status::Exited, 0},
      {{"1"}, RunResult::Status::Exited, 1},
      {{"3"}, RunResult::Status::Exited, 3},
      {{"crash"}, RunResult::Status::Crashed, -1},
  };
  for (const auto& c : cases) {
    RunResult r = run_executable(kExitWith, c.args, work.path());
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_EQ(r.exit_code, c.code) << c.args[0];
  }
  RunResult missing = run_executable(work / "NOPE", {}, work.path());
  EXPECT_EQ(missing.status, RunResult::Status::FailedToStart);
  EXPECT_NE(describe_failure("NOPE", missing).find("NOPE"), std::string::npos);
}

TEST(Process, RunsByNameFromTheProgramFolderInTheWorkFolder) {
  ScratchFolder programs, work;
  // The copy is called EPCALC but the call asks for epcalc.exe, so the run depends on the name
  // being canonicalised.
  std::filesystem::copy_file(kExitWith, programs / "EPCALC");
  set_program_folder(programs.path());
  set_work_folder(work.path());
  RunResult r = run_program("epcalc.exe", {"1"});
  EXPECT_TRUE(r.exited_with(1));
  EXPECT_EQ(*read_file_bytes(work / "cwd.txt"), std::filesystem::canonical(work.path()).string());
  EXPECT_EQ(run_program("NEIRE").status, RunResult::Status::FailedToStart);
  EXPECT_EQ(run_program("sh").status, RunResult::Status::FailedToStart) << "only the system's own programs";
}
