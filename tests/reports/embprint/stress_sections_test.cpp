// The free-earth-support stress sections on small hand-made records.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engines/kit/rounding.h"
#include "reports/embprint/stress_sections.h"

namespace kpz::report::embedment {
namespace {

using Lines = std::vector<std::string>;

neire::ReactionRow row(double top, double bottom, double p_top, double p_bottom, double resultant = 10.0) {
  neire::ReactionRow r;
  r.upper = {top, p_top, resultant, 1.0, 2.0};
  r.lower = {bottom, p_bottom, resultant, 1.5, 3.0};
  return r;
}

// rows[0] is the tie row; a closing row is added after them.
neire::ReactionBlock table(std::vector<neire::ReactionRow> rows) {
  neire::ReactionBlock b;
  b.row_count = static_cast<int>(rows.size());
  rows.push_back(neire::ReactionRow{});
  b.rows = rows;
  return b;
}

class StressSections : public testing::Test {
 protected:
  void SetUp() override { kit::set_rounding_method(0); }
  Lines body() const { return Lines(page_.lines().begin() + 2, page_.lines().end()); }
  Lines values(int number) const {
    Lines out;
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d  ", number);
    for (const auto& line : body())
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(4));
    return out;
  }
  int count(const std::string& line) const {
    const Lines b = body();
    return static_cast<int>(std::count(b.begin(), b.end(), line));
  }
  ReportPage page_{"RPTQ1013.PDT", "t", kit::CalFileInfo{}};
};

TEST_F(StressSections, ActiveRowWithoutPassiveMatchPrintsDashesAndKeepsThePassiveRow) {
  const auto active = table({row(1, 1, 0, 0), row(1, -2, 5, 8), row(-2, -4, 8, 9)});
  // The passive table starts at -2 (within 0.001 m of the second active row).
  const auto passive = table({row(1, 1, 0, 0), row(-2.0004, -4.0004, 3, 20)});
  write_acting_pressures(page_, active, passive);
  EXPECT_EQ(body().front(), "$R  9");  // 2 x 3 + 3
  EXPECT_EQ(values(4), (Lines{"────", "   3.000"}));
  EXPECT_EQ(values(5), (Lines{"────", "  20.000"}));
  // Active alone, then active minus passive: 8 - 3 and 9 - 20.
  EXPECT_EQ(values(6), (Lines{"   5.000", "   5.000"}));
  EXPECT_EQ(values(7), (Lines{"   8.000", " -11.000"}));
}

TEST_F(StressSections, DistributedMomentsOfKindTwoSkipRowZeroAndUnloadedSubRows) {
  // Row 0 is loaded but kind 2 starts at row 1; sub-rows below 0.0001 are left out.
  const auto b = table({row(1, 0, 5, 5), row(0, -1, 0.00009, 2), row(-1, -2, 0.0001, 0)});
  write_distributed_load_moments(page_, b, 2);
  EXPECT_EQ(body().front(), "$R  12");  // two printed sub-rows + 10
  EXPECT_EQ(values(0), (Lines{"  1", "  2", "────"}));
  EXPECT_EQ(values(2), (Lines{"   2.000x", "   0.000x"}));
  EXPECT_EQ(values(98), Lines{"ｌ：せん断力０点からの距離(m)"});
}

TEST_F(StressSections, DistributedMomentsOfKindOneStartAtTheTieRow) {
  neire::ReactionBlock b = table({row(1, 0, 5, 0), row(0, -1, 1, 2)});
  b.totals[0] = 12.5;
  b.totals[3] = 30.25;
  write_distributed_load_moments(page_, b, 1);
  EXPECT_EQ(body().front(), "$R  13");
  EXPECT_EQ(values(3), (Lines{"  1.000", "  1.000", "  1.000"}));
  EXPECT_EQ(values(0).back(), "  12.500");
  EXPECT_EQ(values(1).back(), "    30.250");
}

neire::ZeroShearBlock zero_shear(double level) {
  neire::ZeroShearBlock z;
  z.row_count = 2;
  z.tie_reaction = 100.0;
  z.rows = {{0, 0, 0, 0}, {-4, 0, 0, 0}};
  z.zero_shear_level = level;
  z.zero_shear_pressure = 7.5;
  z.x = -1.25;
  return z;
}

TEST_F(StressSections, TieReactionAppearsFromTheFirstRowAtOrBelowTheTie) {
  // Tie at 1.0; rows end at 2.0 (above), 1.0 (at the tie) and -3.0.
  auto loads = table({row(3, 3, 0, 0), row(3, 2, 1, 1, 4.0), row(2, 1, 1, 1, 6.0), row(1, -3, 1, 1, 30.0)});
  write_zero_shear_section(page_, 1.0, loads, zero_shear(-2.0));
  EXPECT_EQ(body().front(), "$R  12");  // from row 1: 2 x 4 + 4
  // The table's rows, then the result form's fields 05 and 06 (zero here).
  EXPECT_EQ(values(5), (Lines{" 100.000", " 100.000", "   0.000"}));
  // T - S: 0 - 8, 100 - 20, 100 - 80.
  EXPECT_EQ(values(6), (Lines{"  -8.000", "  80.000", "  20.000", "   0.000"}));
  EXPECT_EQ(count("$0  FRE_S0E1.PFM"), 1);
  EXPECT_EQ(count("13   + "), 1);  // x < 0
  EXPECT_EQ(values(14).back(), "  1.250");
}

TEST_F(StressSections, ZeroShearAtARowBoundarySwitchesToTheShortResult) {
  auto loads = table({row(1, 1, 0, 0), row(1, -3, 1, 1, 30.0), row(-3, -5, 1, 1, 10.0)});
  loads.rows[1].point_force = 12.0;
  write_zero_shear_section_with_forces(page_, 1.0, loads, zero_shear(-3.0009));
  EXPECT_EQ(body().front(), "$R  12");  // row 0 at the tie: 2 x 3 + 6
  EXPECT_EQ(count("$0  FRE_S0E2.PFM"), 1);
  EXPECT_EQ(count("$0  FRE_S0E1.PFM"), 0);
  EXPECT_EQ(values(4), Lines{"  12.000"});
  EXPECT_EQ(values(5), (Lines{"   0.000", "  72.000", "  92.000"}));
  EXPECT_EQ(values(0).back(), " -3.001");  // the zero-shear level on FRE_S0E2
}

TEST_F(StressSections, ZeroShearInsideAnIntervalKeepsTheQuadratic) {
  auto loads = table({row(1, 1, 0, 0), row(1, -3, 1, 1, 30.0)});
  loads.rows[1].point_force = 12.0;
  write_zero_shear_section_with_forces(page_, 1.0, loads, zero_shear(-2.0));
  EXPECT_EQ(count("$0  FRE_S0E1.PFM"), 1);
  EXPECT_EQ(count("$0  FRE_S0E2.PFM"), 0);
}

// A falling intensity in the interval: the gradient follows the minus of its form, so the
// line reads "p1 - |2k|･x", never "p1 + -|2k|･x"; the rest of the result is as for a rising one.
TEST_F(StressSections, FallingIntensityPrintsItsGradientAfterAMinus) {
  for (const auto& [gradient, form, other, printed] :
       {std::tuple{2.882, "$0  FRE_S0E1.PFM", "$0  FRE_S0E3.PFM", "05     2.882"},
        std::tuple{-2.882, "$0  FRE_S0E3.PFM", "$0  FRE_S0E1.PFM", "05     2.882"}}) {
    SCOPED_TRACE(gradient);
    page_ = ReportPage{"RPTQ1013.PDT", "t", kit::CalFileInfo{}};
    auto loads = table({row(1, 1, 0, 0), row(1, -3, 1, 1, 30.0)});
    neire::ZeroShearBlock z = zero_shear(-2.0);
    z.pressure_top = z.pressure_top_copy = 27.921, z.minus_pressure_top = -27.921;
    z.gradient = gradient, z.minus_half_gradient = -gradient / 2;
    write_zero_shear_section_with_forces(page_, 1.0, loads, z);
    EXPECT_EQ(count(form), 1);
    EXPECT_EQ(count(other), 0);
    const Lines lines = body();
    const auto at = std::find(lines.begin(), lines.end(), form);
    ASSERT_NE(at, lines.end());
    const Lines fields(at + 1, std::find_if(at + 1, lines.end(), [](const std::string& l) { return l[0] == '$'; }));
    EXPECT_EQ(fields[4], "04    27.921");
    EXPECT_EQ(fields[5], printed);
    // -k･x² keeps its own sign field: + for a falling intensity, - for a rising one.
    EXPECT_EQ(fields[9], gradient < 0 ? "09   + " : "09   - ");
    EXPECT_EQ(fields[10], "10     1.441");
  }
}

TEST_F(StressSections, GivenVirtualSeabedGetsItsHeadingAndForm) {
  neire::SikHeader h;
  h.virtual_seabed_method = 1;
  neire::VirtualSeabedBlock v;
  v.level = -8.5;
  write_virtual_seabed_section(page_, h, v, 0);
  EXPECT_EQ(body(), (Lines{"$M4 仮想海底面の算出", "$0  KASOU1.PFM", "00   -8.500", "77  海底面"}));
}

TEST_F(StressSections, VirtualSeabedLayerLayoutComparesBothEnds) {
  neire::SikHeader h;
  h.calc_mode = 1;
  neire::VirtualSeabedBlock v{"", 2, -8.25, -7.0, -9.0, 10.0, 30.0, 12.0, 20.0};
  write_virtual_seabed_section(page_, h, v, 0);
  EXPECT_EQ(body()[0], "$M4 仮想地盤面の算出");
  EXPECT_EQ(body()[1], "$0  KASOU2.PFM");
  EXPECT_EQ(values(2), Lines{" ＜ "});
  EXPECT_EQ(values(3), Lines{" ＞ "});
  EXPECT_EQ(values(9), Lines{"  2.00"});
  EXPECT_EQ(values(10), Lines{" -8.250"});
}

TEST_F(StressSections, MaxMomentIsTieReactionTimesDistancePlusOrMinusTheLoadMoments) {
  neire::ReactionBlock m = table({row(1, 1, 0, 0), row(1, -3, 1, 1)});
  m.rows[2].upper = {-3.55, 0.0, 0.0, 4.55, 335.261};
  m.tie_reaction = 155.184;
  m.totals[4] = -370.826;
  write_max_moment_position(page_, 1.0, m);
  EXPECT_EQ(values(98), Lines{" - "});
  EXPECT_EQ(values(4), Lines{" 370.826"});
  EXPECT_EQ(values(5), Lines{" 335.261"});
  EXPECT_EQ(values(1), Lines{" -3.550"});
}

}  // namespace
}  // namespace kpz::report::embedment
