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

// The quay-wall example's seismic clay band DL (-7.00) .. DL-10 m (-17.00) under each clay
// method and upper comparison: the rule the form and the note state is the one the ※ values
// and the other band intensities follow. "deep" extends the clay to -20.00 with a cohesion
// growing fast enough for the intensity to fall from DL to DL-10 m, so that the comparisons act.
TEST(PrintedFormulas, ClayBandRulesStatedAreTheOnesThePagesFollow) {
  struct Case {
    bool deep;
    int method, upper;
    const char* form;       // the upper band form of the formula block
    const char* stated;     // a line the formula block or the note prints, or ""
    const char* rule;       // a rule the band values were worked by
  } cases[] = {
      {false, 1, 1, "JS_DTS5.PFM", "", "p = max(interpolated to DL-10 m, p top)"},
      {true, 1, 0, "JS_DTS18.PFM", "", "p interpolated to DL-10 m"},
      {false, 2, 1, "JS_DTS4.PFM", "99  土層下限が DL－１０ｍ位置の層がないため、比較は行わない。", "pa = the larger"},
      {true, 2, 1, "JS_DTS4.PFM",
       "99  土層下限が DL－１０ｍ位置の層は、その土圧強度を土層上限の土圧強度と比較し、大きい方とする。",
       "p bottom at DL-10 m = max(the larger, p top)"},
      {false, 2, 0, "JS_DTS17.PFM", "", "pa = the larger"},
      {false, 3, 1, "JS_DTS13.PFM", "99  (海底面位置での土圧強度)", "p bottom = max(the larger, p top)"},
      {true, 3, 1, "JS_DTS13.PFM", "99  (海底面位置での土圧強度)", "p top = max(the larger, p at DL)"},
      {false, 3, 0, "JS_DTS19.PFM", "", "pa = the larger"},
      {true, 4, 1, "JS_DTS14.PFM",
       "99  DL 位置と DL－１０ｍ位置(下表)の値から直線補間し、DL 位置の値と比較し大きい方とする。",
       "p = max(interpolated DL .. DL-10 m, p at DL)"},
      {true, 4, 0, "JS_DTS20.PFM", "99  DL 位置と DL－１０ｍ位置(下表)の値から直線補間で求める。",
       "p interpolated DL .. DL-10 m"},
      {false, 4, 1, "JS_DTS14.PFM",
       "99  DL 位置と DL－１０ｍ位置(下表)の値から直線補間し、DL 位置の値と比較し大きい方とする。",
       "p = max(interpolated DL .. DL-10 m, p at DL)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.deep ? "deep clay" : "example") + ", method " + std::to_string(c.method) +
                 ", upper comparison " + std::to_string(c.upper));
    ScratchFolder folder;
    build_case_folder(folder.path(), kCases / "sample_quay_wall_epcalc");
    const fs::path conditions = folder / "CAL_DAT.DAT";
    auto lines = read_text_lines(conditions);
    ASSERT_TRUE(lines);
    bool active = false;
    for (std::string& line : *lines) {
      if (line.find("$土質常数データテーブル") != std::string::npos) active = line.find("[主働側]") != std::string::npos;
      if (line.find("$地震時粘性土土圧計算方法") != std::string::npos)
        line = " " + std::to_string(c.method) + " $地震時粘性土土圧計算方法";
      if (line.find("$地震時粘性土比較方法(DL～DL-10m)") != std::string::npos)
        line = " " + std::to_string(c.upper) + " $地震時粘性土比較方法(DL～DL-10m)";
      if (!c.deep || !active) continue;
      if (line == "-12.00 $土層上限の標高") line = "-20.00 $土層上限の標高";
      if (line == "30.000 $基準粘着力") line = "10.000 $基準粘着力";
      if (line == "2.000 $粘着勾配") line = "5.000 $粘着勾配";
    }
    ASSERT_EQ(write_text_lines(conditions, *lines), "");
    for (const char* program : {"EPCALC", "EPPRINT"}) {
      const RunResult result = run_executable(folder / program, {}, folder.path());
      ASSERT_TRUE(result.exited_with(0)) << program << " " << result.detail << " exit " << result.exit_code;
    }
    const auto page = formulas::utf8_lines(folder / "RPTQ2001.PDT");
    EXPECT_NE(std::find(page.begin(), page.end(), std::string("$0  ") + c.form), page.end());
    if (*c.stated) {
      EXPECT_NE(std::find(page.begin(), page.end(), c.stated), page.end());
    }
    const Report report = formulas::check_folder(folder.path());
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_TRUE(report.worked_rules.contains(c.rule)) << c.rule;
  }
}

}  // namespace
}  // namespace kpz::test
