// F5 end to end in-process: stand-in programs record the order they were started
// in (chain.log) and end with the codes the tests give them.

#include <gtest/gtest.h>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/main/shell/installed_chain_fixture.h"
#include "tests/main/shell/recorder_fixture.h"

namespace kpz::test {
namespace {

const char* const kChain[] = {"INPVERIFY", "CONDPRINT", "EPCALC",   "EPPRINT", "NEIRE",
                              "EMBPRINT",  "HIKAE",     "ANCPRINT", "CHAINEND"};

class CalcCommandTest : public RecorderTest {
 public:
  void install_chain(std::initializer_list<const char*> leave_out = {}) { install_recorders(kChain, leave_out); }
  std::vector<std::string> press_f5() {
    return boxes_of([&] { form().run_command("mnuCal"); });
  }
};

TEST_F(CalcCommandTest, UnchangedDataRunsTheWholeChainAfterWritingEveryInput) {
  install_chain();
  start();
  touch(programs() / "RPTQ1000.PDT");
  touch(programs() / "RPTQ4001.PDT");
  touch(programs() / "HIKAEBAN.DAT");
  auto boxes = press_f5();
  // Only the result summary, which takes its line of the answer script.
  EXPECT_EQ(boxes, (std::vector<std::string>{"KPZDLG\t計算結果\t"}));
  EXPECT_EQ(chain_log(), "INPVERIFY\nCONDPRINT\nEPCALC\nEPPRINT\nNEIRE\nEMBPRINT\nHIKAE\nANCPRINT\nCHAINEND\n");
  for (const char* file : kRunInputs) EXPECT_TRUE(exists(programs() / file)) << file;
  EXPECT_FALSE(exists(programs() / "RPTQ1000.PDT"));
  EXPECT_FALSE(exists(programs() / "HIKAEBAN.DAT"));
  EXPECT_EQ(lines_of(programs() / "CAL_FILE.INF"),
            (std::vector<std::string>{"無題", std::string(36, ' '), " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}));
  EXPECT_TRUE(form().isEnabled());
}

TEST_F(CalcCommandTest, ExitCodeOneStopsTheChainAndRefillsThePageAfterTheEngines) {
  struct Case {
    const char* program;
    const char* log;
    int fills;
  } cases[] = {
      {"EPCALC", "INPVERIFY\nCONDPRINT\nEPCALC\n", 1},
      {"NEIRE", "INPVERIFY\nCONDPRINT\nEPCALC\nEPPRINT\nNEIRE\n", 0},
      {"HIKAE", "INPVERIFY\nCONDPRINT\nEPCALC\nEPPRINT\nNEIRE\nEMBPRINT\nHIKAE\n", 1},
  };
  for (const auto& c : cases) {
    fresh();
    install_chain();
    exit_code(c.program, 1);
    start();
    const int fills_before = fills_of_all_pages;
    auto boxes = press_f5();
    EXPECT_TRUE(boxes.empty()) << c.program << ": the program has shown its own box";
    EXPECT_EQ(chain_log(), c.log);
    EXPECT_EQ(fills_of_all_pages - fills_before, c.fills) << c.program;
    EXPECT_TRUE(form().isEnabled()) << c.program;
  }
}

TEST_F(CalcCommandTest, AProgramThatCannotStartIsNamedInABox) {
  install_chain({"CONDPRINT"});
  start();
  auto boxes = press_f5();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("KPZBOX\t計算実行\tCONDPRINT.EXE を起動できませんでした。", 0), 0u) << boxes[0];
  EXPECT_EQ(chain_log(), "INPVERIFY\n");
  EXPECT_TRUE(form().isEnabled());
}

TEST_F(CalcCommandTest, CancelledSaveQuestionWritesNothingAndStartsNothing) {
  install_chain();
  start();
  design_data().SekkeiJk.anchorage_type = design_data().SekkeiJk.anchorage_type == 0 ? 3 : 0;
  answers({"Cancel"});
  auto boxes = press_f5();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t保存確認\t検討条件が更新されています。保存しますか？\tCancel");
  EXPECT_EQ(chain_log(), "");
  EXPECT_FALSE(exists(programs() / "CAL_DAT.DAT"));
  EXPECT_FALSE(exists(programs() / "CAL_FILE.INF"));
  EXPECT_TRUE(form().isEnabled());
}

TEST_F(CalcCommandTest, DetailPagesStayOnlyWhenAskedFor) {
  for (std::int16_t detail : {std::int16_t{0}, kFlagTrue}) {
    fresh();
    install_chain();
    // The report writers' pages, as they stand when the chain ends.
    ASSERT_EQ(write_file_bytes_atomic(programs() / "ANCPRINT.touch", "RPTQ1000.PDT RPTQ4001.PDT RPTQ6000.PDT"), "");
    start();
    RunFlags.detail_print = detail;
    press_f5();
    EXPECT_TRUE(exists(programs() / "RPTQ1000.PDT"));
    EXPECT_EQ(exists(programs() / "RPTQ4001.PDT"), detail != 0);
    EXPECT_EQ(exists(programs() / "RPTQ6000.PDT"), detail != 0);
    RunFlags.detail_print = 0;
  }
}

TEST_F(CalcCommandTest, AnchorSlabRunAsksForTheSectionDesign) {
  install_chain();
  start();
  design_data().SekkeiJk.anchorage_type = 1;
  answers({"No", "", "No"});
  auto boxes = press_f5();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1], "KPZDLG\t計算結果\t") << "the summary comes before the question";
  EXPECT_EQ(boxes[2], "KPZBOX\t計算実行\t引き続き、控え版の断面計算を行いますか？\tNo");
  EXPECT_EQ(AppState.called_from_run, 0);
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

// The sample project runs the whole chain through ANCPRINT and ends with the
// calculation summary; the detail pages are deleted (no detail print).
TEST_F(InstalledChainTest, SampleProjectRunsThroughTheAnchorageReport) {
  const auto boxes = run_on("sample_quay_wall");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("KPZDLG\t計算結果\t", 0), 0u) << boxes[0];
  expect_condition_chapter();
  // Both situations of sub-cases 0, 1 (free earth support) and 2.
  expect_earth_pressure_chapter({"RPTQ1001.PDT", "RPTQ1002.PDT", "RPTQ1011.PDT", "RPTQ1012.PDT", "RPTQ2001.PDT",
                                 "RPTQ2002.PDT", "RPTQ2011.PDT", "RPTQ2012.PDT", "DOAT_Z00.PZK", "DOAT_Z10.PZK"});
  // The embedment chapter of the free-earth-support method, two situations.
  for (const char* file : {"RPTQ1003.PDT", "RPTQ1013.PDT", "RPTQ2003.PDT", "RPTQ2013.PDT", "RPTQ3000.PDT"})
    EXPECT_TRUE(exists(programs() / file)) << file;
  expect_detail_pages_deleted();
  // The tie-rod and wale pages of ANCPRINT.
  for (const char* file : {"RPTQ3010.PDT", "RPTQ3020.PDT"}) EXPECT_TRUE(exists(programs() / file)) << file;
  RunResult epcalc = run_epcalc();
  EXPECT_TRUE(epcalc.exited_with(0)) << epcalc.detail << " exit " << epcalc.exit_code;
  EXPECT_TRUE(epcalc_boxes.empty()) << epcalc_boxes.front();
  for (const char* file : {"GAIRYOK.DAT", "DOATSU.ECJ", "DOATSU.SIK"}) EXPECT_TRUE(exists(programs() / file)) << file;
  RunResult epprint = run_engine("EPPRINT");
  EXPECT_TRUE(epprint.exited_with(0)) << epprint.detail << " exit " << epprint.exit_code;
  EXPECT_TRUE(epcalc_boxes.empty()) << epcalc_boxes.front();
  RunResult neire = run_engine("NEIRE");
  EXPECT_TRUE(neire.exited_with(0)) << neire.detail << " exit " << neire.exit_code;
  EXPECT_TRUE(epcalc_boxes.empty()) << epcalc_boxes.front();
  for (const char* file : {"NEIRE.SIK", "NEIRE.DAT", "NEIRE.ECJ", "NEIRE.TRL", "KH_TFSDT.DAT"})
    EXPECT_TRUE(exists(programs() / file)) << file;
}

// The deflection-curve example runs the whole chain through ANCPRINT; EPCALC and
// NEIRE, started by hand, run through; CANDPICK, asked for the maximum moments,
// takes its first candidate.
TEST_F(InstalledChainTest, DeflectionCurveSampleRunsThroughTheAnchorageReport) {
  // NEIRE in the chain asks CANDPICK for the maximum moments and whether to go on
  // with the last section before the chain ends with the calculation summary.
  const auto boxes = run_on("sample_deflection_curve");
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().rfind("KPZDLG\t計算結果\t", 0), 0u) << boxes.back();
  for (std::size_t i = 0; i + 1 < boxes.size(); ++i)
    EXPECT_TRUE(boxes[i].rfind("KPZDLG\t最大曲げモーメント位置の選択\t", 0) == 0 ||
                boxes[i].rfind("KPZBOX\twaring\t照査を満足する矢板がありません.", 0) == 0)
        << boxes[i];
  expect_condition_chapter();
  expect_earth_pressure_chapter({"RPTQ1001.PDT", "RPTQ1002.PDT"});
  expect_detail_pages_deleted();
  EXPECT_FALSE(exists(programs() / "RPTQ1011.PDT")) << "no stress sub-case with the deflection curve";
  // The embedment chapter of the deflection-curve method with the traction case.
  for (const char* file : {"RPTQ1003.PDT", "RPTQ1004.PDT", "RPTQ2033.PDT", "RPTQ2003.PDT", "RPTQ2004.PDT",
                           "RPTQ3000.PDT", "RPTQ3010.PDT", "RPTQ3020.PDT"})
    EXPECT_TRUE(exists(programs() / file)) << file;
  RunResult epcalc = run_epcalc();
  EXPECT_TRUE(epcalc.exited_with(0)) << epcalc.detail << " exit " << epcalc.exit_code;
  RunResult neire = run_engine("NEIRE");
  EXPECT_TRUE(neire.exited_with(0)) << neire.detail << " exit " << neire.exit_code;
  ASSERT_FALSE(epcalc_boxes.empty());
  // Its moments exceed every section of its catalogue: NEIRE asks whether to go on
  // with the last one (answered Yes headless).
  EXPECT_EQ(epcalc_boxes.back().rfind("KPZBOX\twaring\t照査を満足する矢板がありません.", 0), 0u) << epcalc_boxes.back();
  epcalc_boxes.pop_back();
  EXPECT_FALSE(epcalc_boxes.empty());
  for (const auto& line : epcalc_boxes) EXPECT_EQ(line.rfind("KPZDLG\t最大曲げモーメント位置の選択\t", 0), 0u) << line;
  const auto trl = read_file_bytes(programs() / "NEIRE.TRL");
  ASSERT_TRUE(trl);
  EXPECT_NE(trl->find("ZNEIR,-17.966,-17.879,-18.000"), std::string::npos) << *trl;
  EXPECT_EQ(read_file_bytes(programs() / "KH_TFSDT.DAT").value_or("x"), "") << "deflection curve: left empty";
}

// The Rowe example (chosen sheet piles with a user-added one, cathodic protection)
// and the river example (steel pipe sheet piles, corrosion allowances): F5, then
// EPCALC and NEIRE by hand write all five NEIRE files.
class SectionExampleTest : public InstalledChainTest {
 public:
  void run_example(const char* project) {
    run_on(project);
    RunResult epcalc = run_epcalc();
    EXPECT_TRUE(epcalc.exited_with(0)) << epcalc.detail << " exit " << epcalc.exit_code;
    RunResult neire = run_engine("NEIRE");
    EXPECT_TRUE(neire.exited_with(0)) << neire.detail << " exit " << neire.exit_code;
    EXPECT_TRUE(epcalc_boxes.empty()) << epcalc_boxes.front();
    for (const char* file : {"NEIRE.SIK", "NEIRE.DAT", "NEIRE.ECJ", "NEIRE.TRL", "KH_TFSDT.DAT"})
      EXPECT_TRUE(exists(programs() / file)) << file;
  }
};

TEST_F(SectionExampleTest, Rowe) { run_example("sample_rowe"); }
TEST_F(SectionExampleTest, RiverPipe) { run_example("sample_river_pipe"); }

// A new project has no soil layers yet: EPCALC reads every input and refuses the
// data itself, as an engineer would expect, rather than missing a file.
TEST_F(InstalledChainTest, TemplateProjectRunsUpToTheFirstMissingProgram) {
  // CONDPRINT writes its chapter; EPCALC refuses the data in the chain and stops it.
  EXPECT_EQ(run_on(""), (std::vector<std::string>{"KPZBOX\terror\t(ERROR)-陸側の土層内に残留水位がありません.\tOK"}));
  expect_condition_chapter();
  RunResult epcalc = run_epcalc();
  EXPECT_TRUE(epcalc.exited_with(1));
  EXPECT_EQ(epcalc_boxes, (std::vector<std::string>{"KPZBOX\terror\t(ERROR)-陸側の土層内に残留水位がありません.\tOK"}));
}

}  // namespace
}  // namespace kpz::test
