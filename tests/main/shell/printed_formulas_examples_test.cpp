// Every example project through the chain (F5), then its pages of the design
// conditions, earth pressures and embedment read as an engineer checks a book:
// every formula printed with its inputs gives its printed result to the last digit.

#include <gtest/gtest.h>

#include "tests/main/shell/installed_chain_fixture.h"
#include "tests/support/figure_overlaps.h"
#include "tests/support/printed_formulas.h"

namespace kpz::test {
namespace {

class PrintedFormulasOfExample : public InstalledChainTest, public testing::WithParamInterface<const char*> {};

TEST_P(PrintedFormulasOfExample, AgreeWithTheirPrintedInputs) {
  run_on(GetParam());
  ASSERT_TRUE(exists(programs() / "RPTQ1001.PDT")) << "the earth-pressure chapter was written";
  const formulas::Report report = formulas::check_folder(programs());
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  EXPECT_GT(report.checked, 100);
  // The figures of the run: no text drawn over another, no line through a text the system places.
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(programs()))
    if (entry.path().extension() == ".PZK") {
      const auto more = figures::overlaps(entry.path());
      found.insert(found.end(), more.begin(), more.end());
      const auto crossed = figures::crossed_texts_where_checked(entry.path());
      found.insert(found.end(), crossed.begin(), crossed.end());
    }
  EXPECT_EQ(found, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Examples, PrintedFormulasOfExample,
                         testing::Values("sample_quay_wall", "sample_deflection_curve", "sample_rowe",
                                         "sample_river_pipe", "sample_anchor_slab", "sample_coupled_piles",
                                         "sample_phri_pile", "sample_proposed_model"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace kpz::test
