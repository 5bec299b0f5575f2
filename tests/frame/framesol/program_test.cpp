// FRAMESOL as a program: exit codes, ERROR.txt and the console lines of its stops.

#include <gtest/gtest.h>

#include "frame/framesol/program.h"
#include "platform/process.h"
#include "tests/frame/framesol/caldata_fixture.h"

namespace kpz::test {
namespace {

namespace fs = std::filesystem;

// Runs FRAMESOL from end to end on a CALDATA in a scratch folder, either as a separate process or,
// where the console output matters, by calling run_framesol in the test process. A refused model
// also ends with exit code 0, so the tests tell a stop from a normal run by ERROR.txt, which holds
// the reason in CP932 with a CRLF, and by the results that are absent. The expected lines are
// written in UTF-8 here and go through cp932_line before the bytes are compared.
struct ProgramRun {
  int exit_code = -1;
  std::optional<std::string> error_file;  // raw bytes of ERROR.txt
};

// The real program in a scratch folder holding the fixture as CALDATA.
ProgramRun run_program_on(const std::string& caldata, const ScratchFolder& folder) {
  if (!caldata.empty()) write_file_bytes_atomic(folder / "CALDATA", caldata);
  RunResult result = run_executable(fs::path(KPZ_BIN_DIR) / "FRAMESOL", {}, folder.path());
  // A process that did not start or was killed has no exit code worth comparing, so the way it
  // ended is checked first.
  EXPECT_EQ(result.status, RunResult::Status::Exited) << result.detail;
  return {result.exit_code, read_file_bytes(folder / "ERROR.txt")};
}

// The conversion result is used unchecked, so the text must consist of characters that CP932 has.
std::string cp932_line(const std::string& utf8) { return *to_cp932(utf8) + "\r\n"; }

TEST(FramesolProgram, BuildsEveryModelTypeAndSpringModelWithoutAStop) {
  for (int type : {1, 2, 3})
    for (int wall : {1, 2, 3, 4})
      for (int anchor : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << type << " " << wall << " " << anchor);
        Caldata c;
        c.model_type = type;
        c.wall_spring_model = wall;
        c.anchor_spring_model = anchor;
        c.point_loads = {{9.0, 12.0}};
        c.distributed_loads = {{10.0, 0.0, 0.0, 30.0}};
        // All 36 combinations go through reader and mesh; a stop would leave here as an exception
        // and fail the test.
        auto m = built_model(c);
        EXPECT_GT(m->dof_count, 0);
      }
  ScratchFolder folder;
  // A leftover file would look like a stop of this run, so the program has to remove it even when
  // nothing goes wrong.
  write_file_bytes_atomic(folder / "ERROR.txt", "left by an earlier run\r\n");
  Caldata c;
  c.model_type = 3;
  ProgramRun run = run_program_on(c.text(), folder);
  EXPECT_EQ(run.exit_code, 0);
  // The message is evaluated only if the check fails, and then the file contents are there to
  // print.
  EXPECT_FALSE(run.error_file) << *run.error_file;
}

TEST(FramesolProgram, ModelsBeyondTheSizeLimitsLeaveTheirLineInErrorTxt) {
  struct Case {
    const char* name;
    Caldata caldata;
    std::string line;
  };
  Caldata long_embedment;
  long_embedment.embedment = 35.06;
  Caldata long_piles;
  long_piles.model_type = 3;
  // Steps are 0.15 m, so 351 of them put both pile toes at -44.65, and the rear pile is reported
  // as the later check. With 350 steps per pile and 35 m of embedment, each length is just
  // allowed, but 400 wall elements and 700 pile elements give 2 x 400 + 3 x 700 + 5 = 2905 degrees
  // of freedom.
  long_piles.toe_a = long_piles.toe_b = 8.0 - 351 * 0.15;
  Caldata too_many_dofs = long_piles;
  too_many_dofs.toe_a = too_many_dofs.toe_b = 8.0 - 350 * 0.15;
  too_many_dofs.embedment = 35.0;
  Caldata long_anchor;
  long_anchor.toe = 8.0 - 35.1;
  const Case cases[] = {
      {"embedment", long_embedment, "根入れ長が長すぎます。   351  >   350"},
      {"both piles", long_piles, "後杭の長さが長すぎます。   351  >   350"},
      {"degrees of freedom", too_many_dofs, "自由度数が多すぎます。  2905  >  2500"},
      {"anchor member", long_anchor, "控え工の長さが長すぎます。   351  >   350"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScratchFolder folder;
    ProgramRun run = run_program_on(k.caldata.text(), folder);
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_TRUE(run.error_file);
    EXPECT_EQ(*run.error_file, cp932_line(k.line));
  }
}

// The CALDATA with line `number` (from 1) replaced.
std::string with_line(const std::string& caldata, std::size_t number, const std::string& replacement) {
  // Steps over number - 1 line ends. The line must exist and end in CRLF, as the positions found
  // are not checked.
  std::size_t start = 0;
  for (std::size_t line = 1; line < number; ++line) start = caldata.find("\r\n", start) + 2;
  const std::size_t end = caldata.find("\r\n", start);
  return caldata.substr(0, start) + replacement + caldata.substr(end);
}

// Inputs found outside the suite: a CALDATA whose anchor member has no length (it
// once read past the anchor springs' levels), a real model whose wall spring
// constant was made -1000000 (it once ran 200 spring iterations in every trial),
// and the quay-wall example with one modulus, area, second moment or tolerance
// made 0 or negative (each once gave OUTPUT, FORCE and PREAC as results). All are
// refused before any analysis and leave no result.
TEST(FramesolProgram, ModelsTheFrameCannotBeBuiltFromAreRefused) {
  const fs::path source(KPZ_SOURCE_DIR);
  std::string negative_spring =
      read_file_bytes(source / "tests/golden/cases/sample_quay_wall_chain_pmtrial/out/CALDATA").value_or("");
  const std::size_t at = negative_spring.find("\r\n2401.000000\r\n");
  ASSERT_NE(at, std::string::npos);
  negative_spring.replace(at + 2, 11, "-1000000");
  const std::string example =
      read_file_bytes(source / "tests/golden/cases/sample_quay_wall_framesol/in/CALDATA").value_or("");
  ASSERT_EQ(with_line(example, 31, "8740.000000"), example);
  struct Case {
    const char* name;
    std::string caldata;
    // Name of the results file a completed run would leave; it must be absent, like OUTPUT, FORCE
    // and PREAC.
    std::string result;
    std::string line;
  };
  const Case cases[] = {
      {"no anchor elements",
       read_file_bytes(source / "tests/frame/framesol/fixtures/no_anchor_elements.CALDATA").value_or(""),
       "crash_pari.TXT", "控え工の長さが0以下です。(L=0.000)"},
      {"negative wall spring constant", negative_spring, "sample_quay_wall_pari_1.CSV",
       "矢板の横抵抗定数が0以下です。(CALDATA 32行目: -1000000)"},
      {"negative tie modulus", with_line(example, 21, "-200.000000"), "sample_quay_wall_pari.TXT",
       "タイ材ヤング係数が0以下です。(CALDATA 21行目: -200.000000)"},
      {"tie area 0", with_line(example, 22, "0"), "sample_quay_wall_pari.TXT",
       "タイ材断面積が0以下です。(CALDATA 22行目: 0)"},
      {"negative anchor modulus", with_line(example, 30, "-200.000000"), "sample_quay_wall_pari.TXT",
       "控え工ヤング係数が0以下です。(CALDATA 30行目: -200.000000)"},
      {"negative anchor second moment", with_line(example, 31, "-8740.000000"), "sample_quay_wall_pari.TXT",
       "控え工断面二次モーメントが0以下です。(CALDATA 31行目: -8740.000000)"},
      {"negative spring tolerance", with_line(example, 4, "-0.010000"), "sample_quay_wall_pari.TXT",
       "地盤ばねの収束判定値が負です。(CALDATA 4行目: -0.010000)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_FALSE(k.caldata.empty());
    ScratchFolder folder;
    ProgramRun run = run_program_on(k.caldata, folder);
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_TRUE(run.error_file);
    EXPECT_EQ(*run.error_file, cp932_line(k.line));
    for (const std::string& result : {k.result, std::string("OUTPUT"), std::string("FORCE"), std::string("PREAC")})
      EXPECT_FALSE(fs::exists(folder / result)) << result;
  }
}

// In-process, to see the console.
struct ConsoleRun {
  int exit_code;
  std::string console;
  std::optional<std::string> error_file;
};
ConsoleRun run_in_process(const std::string& caldata) {
  ScratchFolder folder;
  const fs::path previous = fs::current_path();
  // run_framesol takes no folder and works in the current one, so the switch comes before CALDATA
  // is written. ERROR.txt is read by its bare name as well, which is why the old folder is
  // restored only after that, and before the scratch folder goes out of scope.
  fs::current_path(folder.path());
  if (!caldata.empty()) write_file_bytes_atomic("CALDATA", caldata);
  testing::internal::CaptureStdout();
  const int code = framesol::run_framesol();
  ConsoleRun run{code, testing::internal::GetCapturedStdout(), read_file_bytes("ERROR.txt")};
  fs::current_path(previous);
  return run;
}

TEST(FramesolProgram, OwnStopsEndWithExitCodeZeroAndSayWhy) {
  Caldata steep;
  steep.model_type = 3;
  steep.angle_a = 31;
  Caldata upside_down;
  upside_down.distributed_loads = {{2.0, 30.0, 6.0, 10.0}};
  struct Case {
    const char* name;
    std::string caldata;
    std::string line;
  };
  const Case cases[] = {
      {"raked pile steeper than 30 degrees", steep.text(), "斜杭の傾斜角の絶対値が30°を超えています"},
      {"load given upside down", upside_down.text(),
       "分布荷重の上端が下端より下にあります。(h=2.000～6.000)"},
      {"no CALDATA", "", "CALDATAが読み込めません。(ファイルがありません)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ConsoleRun run = run_in_process(k.caldata);
    EXPECT_EQ(run.exit_code, 0);
    // The console gets the same line as ERROR.txt, but in UTF-8 and with a plain newline.
    // Comparing the whole output also shows that nothing else was printed before the stop.
    EXPECT_EQ(run.console, k.line + "\n");
    ASSERT_TRUE(run.error_file);
    EXPECT_EQ(*run.error_file, cp932_line(k.line));
  }
  // A size limit writes its line to ERROR.txt only.
  Caldata long_embedment;
  long_embedment.embedment = 35.06;
  ConsoleRun run = run_in_process(long_embedment.text());
  EXPECT_EQ(run.console, "");
  EXPECT_TRUE(run.error_file);
}

}  // namespace
}  // namespace kpz::test
