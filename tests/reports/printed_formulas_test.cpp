// The formulas of the design-condition, earth-pressure and embedment pages worked
// again from their printed inputs (tests/support/printed_formulas.h): on the golden
// cases of those writers, on an inclined wall, and against the installed forms'
// own formula text.

#include "tests/support/printed_formulas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/process.h"
#include "tests/golden/program_folder.h"
#include "tests/support/scratch.h"
#include "tests/support/installed_files.h"

namespace kpz::test {
namespace {

namespace fs = std::filesystem;
using formulas::Report;

std::string programs_of(const fs::path& run) {
  std::ifstream in(run);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PrintedFormulas, TheFormsStateTheFormulasTheValuesFollow) {
  for (const auto& f : formulas::kFormulaTexts) {
    const auto lines = formulas::form_lines(installed_data("forms") / f.form);
    EXPECT_NE(std::find(lines.begin(), lines.end(), f.line), lines.end()) << f.form << ": " << f.line;
  }
}

// Each golden case of CONDPRINT, EPPRINT and EMBPRINT: every worked formula agrees.
TEST(PrintedFormulas, GoldenPagesOfTheWritersAgreeWithTheirFormulas) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kCases)) {
    const std::string run = programs_of(entry.path() / "run");
    if (run.find("EPPRINT") == std::string::npos && run.find("EMBPRINT") == std::string::npos &&
        run.find("CONDPRINT") == std::string::npos)
      continue;
    // Its DOATSU.SIK is the example's with the method switches changed by hand: the
    // formula block follows the new switches, the intensities are still the example's.
    if (entry.path().filename() == "epprint_clay_methods") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const Report report = formulas::check_folder(entry.path() / "out");
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    checked += report.checked;
  }
  EXPECT_GT(checked, 500) << "the golden pages hold hundreds of worked formulas";
}

// The quay-wall example's earth pressures with a wall inclined 10 degrees: the
// sandy intensities follow K{Σγh + ω cosψ/cos(ψ−β)} with the ψ the page prints.
TEST(PrintedFormulas, InclinedWallPagesAgreeWithTheirFormula) {
  ScratchFolder folder;
  build_case_folder(folder.path(), kCases / "sample_quay_wall_epcalc");
  const fs::path conditions = folder / "CAL_DAT.DAT";
  auto lines = read_text_lines(conditions);
  ASSERT_TRUE(lines);
  int changed = 0;
  for (std::string& line : *lines)
    if (line.find("$壁面が鉛直となす角") != std::string::npos) line = "10.0 $壁面が鉛直となす角", ++changed;
  ASSERT_EQ(changed, 1);
  ASSERT_EQ(write_text_lines(conditions, *lines), "");
  for (const char* program : {"EPCALC", "EPPRINT"}) {
    const RunResult result = run_executable(folder / program, {}, folder.path());
    ASSERT_TRUE(result.exited_with(0)) << program << " " << result.detail << " exit " << result.exit_code;
  }
  const Report report = formulas::check_folder(folder.path());
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  EXPECT_GT(report.checked, 50);
  // The inclination the sandy rows depend on is printed with the soil constants.
  const auto page = formulas::utf8_lines(folder / "RPTQ1001.PDT");
  EXPECT_NE(std::find(page.begin(), page.end(), "97    ψ = 10.0°"), page.end());
}

}  // namespace
}  // namespace kpz::test
