/*
 * Runs the calculation chain against a scratch folder in which every program is a copy of one
 * recorder, then compares the log the copies leave with the expected order. Exit codes are planted
 * as small files before a run, and message boxes are read back as lines on stderr. Program and
 * work folder are process-wide settings, so a ChainFolder must exist before run_chain is called.
 * The remaining tests cover the clearing of run outputs, project base names and the number of
 * material warnings.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "main/runs/calc_chain.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

using namespace kpz;

namespace {

// Names carry no extension, while the outcome and the boxes speak of "EPCALC.EXE"; the runner has
// to find the plain file for it. A name left out here would break the chain at that program.
const char* const kNames[] = {"INPVERIFY", "CONDPRINT", "EPCALC",   "EPPRINT", "NEIRE",
                              "EMBPRINT",  "HIKAE",     "ANCPRINT", "CHAINEND"};

// A program folder whose chain programs are recorders; the work folder is the same.
struct ChainFolder {
  ScratchFolder dir;
  // The recorder logs the name it was started under, hence one copy per name. They must be real
  // copies: it finds its folder through /proc/self/exe, which resolves links, and a link would
  // send the log to the build folder.
  ChainFolder() {
    for (const char* name : kNames)
      std::filesystem::copy_file(std::filesystem::path(KPZ_TEST_DIR) / "chain_recorder", dir / name);
    set_program_folder(dir.path());
    set_work_folder(dir.path());
  }
  // The recorder opens <name>.code relative to its current folder, so this takes effect only when
  // the program is started in the work folder.
  void exit_code(const std::string& program, const std::string& code) {
    write_file_bytes_atomic(dir / (program + ".code"), code);
  }
  // Gives an empty text when no program has run yet, since the log is created by the first one.
  std::string log() { return read_file_bytes(dir / "chain.log").value_or(""); }
};

}  // namespace

// One comparison of the whole log proves order, completeness and that nothing ran twice.
TEST(CalcChain, RunsEveryProgramInOrderWhenEachEndsWithZero) {
  ChainFolder folder;
  testing::internal::CaptureStderr();
  ChainOutcome outcome = run_chain(kCalculationChain);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(outcome.end, ChainOutcome::End::Completed);
  EXPECT_EQ(folder.log(), "INPVERIFY\nCONDPRINT\nEPCALC\nEPPRINT\nNEIRE\nEMBPRINT\nHIKAE\nANCPRINT\nCHAINEND\n");
}

// Code 1 is a quiet stop: the program logs itself, ends, and nothing after it starts, so each
// expected log closes with the failing name. The page is shown again for EPCALC and HIKAE but not
// for NEIRE or INPVERIFY.
TEST(CalcChain, ExitCodeOneStopsSilentlyAndNamesThePageRule) {
  struct Case {
    const char* program;
    const char* log;
    bool page_again;
  } cases[] = {
      {"EPCALC", "INPVERIFY\nCONDPRINT\nEPCALC\n", true},
      {"NEIRE", "INPVERIFY\nCONDPRINT\nEPCALC\nEPPRINT\nNEIRE\n", false},
      {"HIKAE", "INPVERIFY\nCONDPRINT\nEPCALC\nEPPRINT\nNEIRE\nEMBPRINT\nHIKAE\n", true},
      {"INPVERIFY", "INPVERIFY\n", false},
  };
  for (const auto& c : cases) {
    // A new folder per case, because the recorder appends to its log and the planted code file
    // would stay active.
    ChainFolder folder;
    folder.exit_code(c.program, "1");
    testing::internal::CaptureStderr();
    ChainOutcome outcome = run_chain(kCalculationChain);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the program reported it; no box of our own";
    EXPECT_EQ(outcome.end, ChainOutcome::End::Stopped) << c.program;
    EXPECT_EQ(outcome.program, std::string(c.program) + ".EXE");
    EXPECT_EQ(outcome.show_page_again, c.page_again) << c.program;
    EXPECT_EQ(folder.log(), c.log);
  }
}

// A program that cannot be started and one that ends with code 2 both give Broken and a box,
// unlike the silent code 1.
TEST(CalcChain, AMissingOrMisbehavingProgramBreaksTheChainWithABox) {
  {
    ChainFolder folder;
    std::filesystem::remove(folder.dir / "EPPRINT");
    testing::internal::CaptureStderr();
    ChainOutcome outcome = run_chain(kCalculationChain);
    std::string boxes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(outcome.end, ChainOutcome::End::Broken);
    EXPECT_EQ(outcome.program, "EPPRINT.EXE");
    // rfind from position 0 is a prefix test: the box must be the first thing on stderr, with tag,
    // title and text parted by tabs.
    EXPECT_EQ(boxes.rfind("KPZBOX\t計算実行\tEPPRINT.EXE を起動できませんでした。", 0), 0u) << boxes;
    EXPECT_EQ(folder.log(), "INPVERIFY\nCONDPRINT\nEPCALC\n");
  }
  {
    ChainFolder folder;
    folder.exit_code("NEIRE", "2");
    testing::internal::CaptureStderr();
    ChainOutcome outcome = run_chain(kCalculationChain);
    std::string boxes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(outcome.end, ChainOutcome::End::Broken);
    EXPECT_NE(boxes.find("NEIRE.EXE が終了コード 2 で終了しました。"), std::string::npos) << boxes;
    EXPECT_EQ(folder.log().find("EMBPRINT"), std::string::npos);
  }
}

// The lower-case rptq2011.pdt must go as well, so names are matched without regard to case.
// RPTQ.PFM and the condition file CAL_DAT.DAT have to survive.
TEST(RunOutputs, OldPagesAndSlabFileGoDetailPagesOnlyOnRequest) {
  ScratchFolder dir;
  for (const char* f : {"RPTQ1000.PDT", "rptq2011.pdt", "HIKAEBAN.DAT", "CAL_DAT.DAT", "RPTQ.PFM", "ZM_ZMT00.PZK"})
    write_file_bytes_atomic(dir / f, "x");
  clear_run_outputs(dir.path());
  EXPECT_FALSE(std::filesystem::exists(dir / "ZM_ZMT00.PZK"));
  EXPECT_FALSE(std::filesystem::exists(dir / "RPTQ1000.PDT"));
  EXPECT_FALSE(std::filesystem::exists(dir / "rptq2011.pdt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "HIKAEBAN.DAT"));
  EXPECT_TRUE(std::filesystem::exists(dir / "CAL_DAT.DAT"));
  EXPECT_TRUE(std::filesystem::exists(dir / "RPTQ.PFM"));

  // Pages 4001 and 6000 must go on request, while 3010 lies outside the detail pages and stays.
  for (const char* f : {"RPTQ4001.PDT", "RPTQ5003.PDT", "RPTQ6000.PDT", "RPTQ3010.PDT"})
    write_file_bytes_atomic(dir / f, "x");
  delete_detail_pages(dir.path());  // RPTQ4002 etc. missing: nothing happens for them
  EXPECT_FALSE(std::filesystem::exists(dir / "RPTQ4001.PDT"));
  EXPECT_FALSE(std::filesystem::exists(dir / "RPTQ6000.PDT"));
  EXPECT_TRUE(std::filesystem::exists(dir / "RPTQ3010.PDT"));
}

// Both slash and backslash count as separators. Only the last extension is cut, so "a.b.vk3" keeps
// "a.b".
TEST(ProjectBaseName, DropsFolderAndLastExtension) {
  EXPECT_EQ(project_base_name("無題"), "無題");
  EXPECT_EQ(project_base_name("/home/u/a.b.vk3"), "a.b");
  EXPECT_EQ(project_base_name("C:\\data\\岸壁.vk3"), "岸壁");
  EXPECT_EQ(project_base_name("/x/plain"), "plain");
}

TEST(MaterialWarnings, ShownOnlyWhereTheyApply) {
  // Each box is one line on stderr, so counting line ends counts boxes.
  auto boxes_for = [](const DesignData& d) {
    testing::internal::CaptureStderr();
    show_material_warnings(d);
    std::string err = testing::internal::GetCapturedStderr();
    return static_cast<int>(std::count(err.begin(), err.end(), '\n'));
  };
  // The steps build on one record: front wall 1 box, anchor pile 2, an efficiency below 1.0 makes
  // 3, and switching the anchorage type leaves the front wall's 1.
  DesignData d;
  EXPECT_EQ(boxes_for(d), 0);
  d.YaitaJk.section_mode = 2;
  d.YaitaJk.grade = 2;
  EXPECT_EQ(boxes_for(d), 1);
  d.HikaeJk.section_mode = 2;
  d.HikaeJk.grade = 2;
  d.HikaeJk.joint_efficiency_mode = 1;
  d.HikaeJk.joint_efficiency_embedment = d.HikaeJk.joint_efficiency_section_i = 1.0;
  d.HikaeJk.joint_efficiency_section_z = 1.0;
  EXPECT_EQ(boxes_for(d), 2);
  d.HikaeJk.joint_efficiency_section_i = 0.95;
  EXPECT_EQ(boxes_for(d), 3);
  d.SekkeiJk.anchorage_type = 1;  // anchor slab: no anchor warnings
  EXPECT_EQ(boxes_for(d), 1);
}

// The stand-in logs beside itself, so one started by hand from the source tree
// leaves no chain.log there.
TEST(CalcChain, TheRecorderLogsInTheFolderItLivesInNotWhereItIsStarted) {
  ChainFolder folder;
  ScratchFolder elsewhere;
  // Started with another current folder, the recorder finds no code file there and ends with 0.
  const RunResult result = run_executable(folder.dir / "EPCALC", {}, elsewhere.path());
  EXPECT_TRUE(result.exited_with(0));
  EXPECT_EQ(folder.log(), "EPCALC\n");
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "chain.log"));
}
