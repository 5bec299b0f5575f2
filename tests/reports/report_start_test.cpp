// A report program started by hand that stops before it draws (here: no input at
// all) leaves none of the figures it would have drawn, so the viewer cannot show
// an earlier run's figure beside the refusal; other files stay.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/textio.h"
#include "reports/common/report_run.h"
#include "tests/support/scratch.h"

namespace kpz::test {
namespace {

namespace fs = std::filesystem;
using report::ReportProgram;

struct StartCase {
  const char* program;
  ReportProgram kind;
  std::vector<std::string> figures;  // figures a run of the program draws (from the golden cases)
};

const StartCase kCases[] = {
    {"CONDPRINT", ReportProgram::Conditions, {"SJOKEN0.PZK", "SJOKEN1.PZK"}},
    {"EPPRINT", ReportProgram::EarthPressure, {"DOAT_Z00.PZK", "DOAT_Z02.PZK", "DOAT_Z12.PZK", "DOAT_Z03.PZK"}},
    {"EMBPRINT",
     ReportProgram::Embedment,
     {"FYAITA.PZK", "FRE_NMZ0.PZK", "FRE_NMZ1.PZK", "ZM_ZMT00.PZK", "ZM_ZMT01.PZK", "FRE_NEI.PZK", "FREHNR11.PZK",
      "FRE_MO0.PZK"}},
    {"ANCPRINT",
     ReportProgram::Anchorage,
     {"TAI_ZIT0.PZK", "TAI_ZIT1.PZK", "ZM_CMT00.PZK", "ZM_CMT01.PZK", "KHKSKC.PZK", "FHKE.PZK"}},
};

class ReportStart : public testing::TestWithParam<StartCase> {};

TEST_P(ReportStart, AFailedRunLeavesNoEarlierFigureItWouldDraw) {
  const StartCase& c = GetParam();
  ScratchFolder folder;
  for (const std::string& name : c.figures) ASSERT_EQ(write_text_lines(folder / name, {name, "46 1"}), "");
  // Not the program's: a figure of another writer and an installed one.
  const std::string foreign = c.kind == ReportProgram::EarthPressure ? "SJOKEN0.PZK" : "DOAT_Z00.PZK";
  for (const std::string& name : {foreign, std::string("JO_DTS1.PZK")})
    ASSERT_EQ(write_text_lines(folder / name, {name, "46 1"}), "");

  const RunResult result = run_executable(fs::path(KPZ_BIN_DIR) / c.program, {}, folder.path());
  EXPECT_TRUE(result.exited_with(1)) << result.detail << " exit " << result.exit_code;
  for (const std::string& name : c.figures) EXPECT_FALSE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(fs::exists(folder / foreign));
  EXPECT_TRUE(fs::exists(folder / "JO_DTS1.PZK"));
  // The list the start removes holds every figure the case names.
  const auto names = report::drawn_figure_names(c.kind);
  for (const std::string& name : c.figures) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

INSTANTIATE_TEST_SUITE_P(Programs, ReportStart, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.program); });

}  // namespace
}  // namespace kpz::test
