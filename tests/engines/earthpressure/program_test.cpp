/*
 * Runs the built EPCALC executable in a scratch folder and checks its exit code, its stderr and a
 * file it leaves. run_epcalc passes the answers through a file named in KPZ_ANSWERS, and message
 * boxes come back as KPZBOX lines on stderr. The input files must be written to the folder before
 * the run.
 */
#include <gtest/gtest.h>

#include "platform/process.h"
#include "tests/engines/earthpressure/cal_dat_fixture.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;

namespace {
const std::filesystem::path kEpcalc = std::filesystem::path(KPZ_BIN_DIR) / "EPCALC";

struct ProgramRun {
  RunResult result;
  std::string err;
};

ProgramRun run_epcalc(const test::EngineFolder& folder, const std::string& answers) {
  write_file_bytes_atomic(folder / "answers.txt", answers);
  // The child inherits this variable and the redirected stderr, so both are set up before it
  // starts and undone afterwards.
  setenv("KPZ_ANSWERS", (folder / "answers.txt").c_str(), 1);
  testing::internal::CaptureStderr();
  ProgramRun run;
  run.result = run_executable(kEpcalc, {}, folder.path());
  run.err = testing::internal::GetCapturedStderr();
  unsetenv("KPZ_ANSWERS");
  return run;
}
}  // namespace

TEST(EpcalcProgram, RunsEveryCaseAndEndsWithZero) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  fixture.review_traction = 1;
  fixture.write(folder.path());
  test::write_furyoku(folder.path());
  write_text_lines(folder / "CAL_FILE.INF", {"岸壁", "タイトル", "0", "0", "0", "0", "0", "0"});
  const ProgramRun run = run_epcalc(folder, "");
  EXPECT_TRUE(run.result.exited_with(0)) << run.result.detail << run.err;
  EXPECT_EQ(run.err, "");
  // A missing file would not compare equal to an empty string, so this also proves that the file
  // exists.
  EXPECT_EQ(read_file_bytes(folder / "NENRTFU.DAT"), std::string()) << "created empty";
}

TEST(EpcalcProgram, EndsWithOneAfterItsBox) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  fixture.clay_angles[0] = 0.0;
  fixture.write(folder.path());
  test::write_furyoku(folder.path());
  const ProgramRun no = run_epcalc(folder, "No\n");
  EXPECT_TRUE(no.result.exited_with(1)) << no.result.detail;
  EXPECT_NE(no.err.find("KPZBOX\twaring\t粘性土崩壊角既定値(常時)に0.0が設定されています．"), std::string::npos) << no.err;

  // The clay angle is still 0.0, yet this box alone appears: the missing file ends the run before
  // the clay question.
  std::filesystem::remove(folder / "Furyoku.dat");
  const ProgramRun missing = run_epcalc(folder, "");
  EXPECT_TRUE(missing.result.exited_with(1));
  EXPECT_EQ(missing.err, "KPZBOX\terror\t(ERROR)-浮力用ﾌｧｲﾙ(Furyoku.dat)がｵｰﾌﾟﾝできません.\tOK\n");
}
