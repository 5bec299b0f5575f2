// Chang's method against closed forms and a check independent of its formulas:
// the maximum moment with protrusion is compared with the largest moment found by
// scanning the moment curve, lm1 with the first sign change of the curve.
// The protrusion search and iteration frames run on stand-in distance functions.

#include "engines/anchorage/chang.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engines/anchorage/anchor_pile.h"
#include "engines/kit/rounding.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::hke;
constexpr double kPi = 3.141592653589793;

class Chang : public ::testing::Test {
 protected:
  void SetUp() override {
    kpz::kit::set_rounding_method(1);
    c.embedment_factor = 3.0;
    c.embedment_unit = 0.5;
    c.situation_count = 1;
    // kh B / (4 EI) = 25600 / 1e6 = 0.0256: beta = 0.4 /m for both states.
    for (int k = 0; k < 3; ++k) r.kh_design[k][0] = r.kh_design[k][1] = 25600.0;
    r.width[0] = r.width[1] = 1.0;
    r.ei1 = r.ei2 = 250000.0;
    r.tie_force = {100.0, 150.0, 0.0};
    r.gamma = {1.0, 1.0, 1.0};
    r.z_design = 1000.0;
    r.resistance = {80.6, 200.0, 0.0};
  }
  // M(x) below the ground with protrusion h0 (the moment curve of the method).
  static double moment(double h, double b, double h0, double x) {
    return -(h / b) * std::exp(-b * x) * ((b * h0 + 1.0) * std::sin(b * x) + b * h0 * std::cos(b * x));
  }
  HkeConditions c;
  ChangRecord r;
  MomentDiagram d;
};

TEST_F(Chang, WithoutProtrusionClosedForms) {
  for (double h0 : {0.0, 0.00009}) {  // 0.00009 m counts as no protrusion
    r.protrusion[0] = h0;
    calc_chang_case(c, 0, 0, false, r, d);
    EXPECT_DOUBLE_EQ(r.beta1[0], 0.4);
    EXPECT_DOUBLE_EQ(r.m_max[0], 80.6);  // 0.3224 · 100 / 0.4
    EXPECT_DOUBLE_EQ(r.lm1[0], 7.854);   // π / β
    EXPECT_DOUBLE_EQ(r.embedment[0], 7.5);
    EXPECT_DOUBLE_EQ(r.length_below_tie[0], 7.5);
    EXPECT_NEAR(r.top_deflection[0], 100.0 / (2 * 250000.0 * 0.064) * 100.0, 0.0006);  // H / (2EIβ³), cm
    EXPECT_NEAR(r.top_slope[0], 100.0 / (2 * 250000.0 * 0.16), 1e-12);
    EXPECT_DOUBLE_EQ(r.stress[0], 80.6);  // 80.6 kN·m · 1e6 / 1000 cm3 / 1000
    EXPECT_EQ(d.count, 16);
    EXPECT_NEAR(d.depth[d.count], kPi / 4 / 0.4, 1e-12);
    EXPECT_DOUBLE_EQ(d.moment[d.count], -80.6);
  }
  // Mode 1 keeps lm1 unrounded.
  calc_chang_case(c, 0, 1, false, r, d);
  EXPECT_DOUBLE_EQ(r.lm1[0], kPi / 0.4);
}

TEST_F(Chang, DiagramOfAnEmbedmentOf7_8) {
  c.embedment_factor = 3.12;  // 3.12 / 0.4 = 7.8 m
  calc_chang_case(c, 0, 0, false, r, d);
  ASSERT_EQ(d.count, 17);
  for (int j = 0; j < 16; ++j) EXPECT_NEAR(d.depth[j], 0.5 * j, 1e-12);
  EXPECT_DOUBLE_EQ(d.depth[16], 7.8);
  EXPECT_DOUBLE_EQ(d.moment[16], kpz::kit::round_to_decimals(-250.0 * std::exp(-3.12) * std::sin(3.12), 3));
  EXPECT_DOUBLE_EQ(d.moment[17], -80.6);
}

TEST_F(Chang, WithProtrusionAgainstTheCurve) {
  r.ei1 = 200000.0;  // beta1 differs from beta2
  r.protrusion[0] = 1.2;
  calc_chang_case(c, 0, 1, false, r, d);
  const double h = 100.0, b2 = r.beta2[0], b1 = r.beta1[0], h0 = 1.2;
  EXPECT_DOUBLE_EQ(b2, 0.4);
  EXPECT_DOUBLE_EQ(b1, kpz::kit::round_to_decimals(std::pow(25600.0 / 800000.0, 0.25), 3));
  double largest = 0.0, first_zero = 0.0;
  for (double x = 0.0; x < 20.0; x += 1e-5) {
    largest = std::max(largest, std::fabs(moment(h, b2, h0, x)));
    if (first_zero == 0.0 && x > 0.0 && moment(h, b1, h0, x) > 0.0) first_zero = x;
  }
  EXPECT_NEAR(r.m_max[0], largest, 0.001);
  EXPECT_NEAR(r.lm1[0], first_zero, 1e-4);
  EXPECT_DOUBLE_EQ(r.length_below_tie[0], 1.2 + r.embedment[0]);
  const double head = 1.0 + b2 * h0;  // y = H ((1 + βh0)³ + 1/2) / (3EIβ³)
  EXPECT_NEAR(r.top_deflection[0], h * (head * head * head + 0.5) / (3 * 250000.0 * 0.064) * 100.0, 0.0006);
  // Rows above the ground from −1.2 in steps of 0.5 to 0, then below it.
  EXPECT_DOUBLE_EQ(d.depth[0], -1.2);
  EXPECT_DOUBLE_EQ(d.moment[0], 0.0);
  EXPECT_NEAR(d.depth[2], -0.2, 1e-12);
  EXPECT_DOUBLE_EQ(d.depth[3], 0.0);
  EXPECT_DOUBLE_EQ(d.moment[3], -120.0);
  EXPECT_DOUBLE_EQ(d.depth[4], 0.5);
  EXPECT_NEAR(d.depth[d.count], std::atan(1.0 / (1.0 + 2.0 * b2 * h0)) / b2, 1e-12);
  EXPECT_DOUBLE_EQ(d.moment[d.count], -r.m_max[0]);
}

TEST_F(Chang, CasesAndChecks) {
  c.situation_count = 2;
  std::array<MomentDiagram, 3> diagrams{};
  ChangVerdict v = calc_chang_cases(c, 0, false, r, diagrams);
  EXPECT_FALSE(v.stress_fail);  // 80.6 equal to its resistance passes
  EXPECT_DOUBLE_EQ(r.m_max[2], 0.0);  // the traction case is not computed
  EXPECT_DOUBLE_EQ(r.pile_length_rounded, 7.5);
  r.resistance[0] = 80.55;
  v = calc_chang_cases(c, 0, false, r, diagrams);
  EXPECT_TRUE(v.stress_fail);
  // PC sheet piles compare the moment itself.
  r.resistance[0] = 80.6;
  r.stress = {};
  v = calc_chang_cases(c, 0, true, r, diagrams);
  EXPECT_FALSE(v.stress_fail);
  EXPECT_DOUBLE_EQ(r.stress[0], 0.0);
  // Displacements equal to the allowance pass.
  c.allowable_displacement = {r.top_deflection[0], r.top_deflection[1] - 0.001, 0.0};
  EXPECT_TRUE(calc_chang_cases(c, 0, true, r, diagrams).deflection_fail);
  c.allowable_displacement[1] = r.top_deflection[1];
  EXPECT_FALSE(calc_chang_cases(c, 0, true, r, diagrams).deflection_fail);
}

TEST_F(Chang, ReducedKh) {
  r.kh[0][0] = 10000.0;
  r.kh_factor = {1.0, 1.0, 1.0};
  c.k_reduction_switch = 1;
  factor_chang_kh(c, true, r);
  EXPECT_DOUBLE_EQ(r.kh_factored[0][0], 10000.0);
  EXPECT_DOUBLE_EQ(r.kh_design[0][0], 7500.0);
}

TEST_F(Chang, MomentsAtGivenDepths) {
  c.moment_depth_count = 3;
  c.moment_depths[0] = 0.5;
  c.moment_depths[1] = 1.2;
  c.moment_depths[2] = 3.2;
  r.protrusion[0] = 1.2;
  r.beta2[0] = 0.4;
  MomentDiagram out;
  calc_chang_moments_at_depths(c, 0, r, out);
  ASSERT_EQ(out.count, 3);
  EXPECT_NEAR(out.depth[0], -0.7, 1e-12);
  EXPECT_DOUBLE_EQ(out.moment[0], -50.0);  // −H (h0 + x) above the ground
  EXPECT_DOUBLE_EQ(out.moment[1], -120.0);  // at the ground, −H h0
  EXPECT_DOUBLE_EQ(out.moment[2], kpz::kit::round_to_decimals(moment(100.0, 0.4, 1.2, 2.0), 3));
  calc_chang_moments_at_depths(c, 1, r, out);  // the seismic case is not taken
  EXPECT_EQ(out.count, 0);
  c.moment_depths[1] = -0.1;
  kpz::test::EngineFolder folder;
  const auto outcome =
      kpz::test::run_engine_routine(folder.path(), "", [&] { calc_chang_moments_at_depths(c, 0, r, out); });
  EXPECT_EQ(outcome.exit_code, 1);
}

TEST_F(Chang, DiagramBeyondItsRoomIsRefused) {
  c.embedment_factor = 40.0;  // 100 m of embedment: 201 rows
  kpz::test::EngineFolder folder;
  const auto outcome = kpz::test::run_engine_routine(folder.path(), "", [&] { calc_chang_case(c, 0, 0, false, r, d); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("150"), std::string::npos);
}

TEST_F(Chang, KhOfZeroIsRefused) {
  r.kh_design[0][1] = 0.0;
  kpz::test::EngineFolder folder;
  const auto outcome = kpz::test::run_engine_routine(folder.path(), "", [&] { calc_chang_case(c, 0, 0, false, r, d); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("(Kh)が0.0"), std::string::npos);
}

TEST(ProtrusionSearch, TrialValues) {
  const std::vector<double> w35 = protrusion_trials(0.0, 0.35), w30 = protrusion_trials(0.0, 0.3);
  ASSERT_EQ(w35.size(), 5u);
  EXPECT_NEAR(w35[3], 0.3, 1e-12);
  EXPECT_DOUBLE_EQ(w35[4], 0.35);
  ASSERT_EQ(w30.size(), 4u);
  EXPECT_NEAR(w30[3], 0.3, 1e-12);
}

TEST(ProtrusionSearch, BisectionStopsNearTheGivenDistance) {
  // The distance falls by 2 m per metre of protrusion: D = 9.3 is met at 0.35.
  int trials = 0;
  double h = -1;
  auto distance = [&](double p) {
    ++trials;
    return 10.0 - 2.0 * p;
  };
  ASSERT_TRUE(search_case_protrusion(0.0, 0.6, 9.3, distance, h));
  EXPECT_LT(std::fabs(9.3 - distance(h)), 0.0005);
  EXPECT_LT(trials, 20);
  // Already within the distance without protrusion: 0, no bisection.
  trials = 0;
  ASSERT_TRUE(search_case_protrusion(0.0, 0.6, 10.5, distance, h));
  EXPECT_EQ(h, 0.0);
  EXPECT_EQ(trials, 1);
  // Never within it: the case is not found.
  EXPECT_FALSE(search_case_protrusion(0.0, 0.35, 5.0, distance, h));
}

// The rounded recomputation of the distance, standing in: 12.0 m less 3 m per metre
// of protrusion, each millimetre of distance rounded up, plus an overshoot of its own.
TEST(ProtrusionSearch, RaisedUntilThePrintedDistanceFits) {
  const std::array<bool, 3> both{true, true, false};
  auto rounded = [](double p, double extra) { return std::ceil((12.0 - 3.0 * p) * 1000.0 - 1e-6) / 1000.0 + extra; };
  int calls = 0;
  auto distances = [&](const ByCase& q) -> std::optional<ByCase> {
    ++calls;
    return ByCase{rounded(q[0], 0.0), rounded(q[1], 0.007), 99.0};
  };
  // Case 0 fits at its searched 0.3 (11.100); case 1 prints 11.107 and needs 0.003 m more.
  const ByCase start{0.3, 0.3, 0.0};
  std::optional<ByCase> q = raise_protrusions_to_fit(start, *distances(start), both, 11.1, distances);
  ASSERT_TRUE(q);
  EXPECT_DOUBLE_EQ((*q)[0], 0.3);
  EXPECT_DOUBLE_EQ((*q)[1], 0.303);
  EXPECT_DOUBLE_EQ((*q)[2], 0.0);  // not a case of the anchorage: 99 m never counts
  EXPECT_LE(rounded((*q)[1], 0.007), 11.1);
  EXPECT_GT(rounded((*q)[1] - 0.001, 0.007), 11.1);
  // Printed to the millimetre: 11.1004 fits 11.1.
  calls = 0;
  q = raise_protrusions_to_fit(start, ByCase{11.0, 11.1004, 0.0}, both, 11.1, distances);
  ASSERT_TRUE(q);
  EXPECT_EQ(*q, start);
  EXPECT_EQ(calls, 0);
  // Nothing fits within 100 steps, or the row stops serving: nothing is changed.
  auto never = [&](const ByCase&) -> std::optional<ByCase> {
    ++calls;
    return ByCase{11.2, 11.2, 0.0};
  };
  calls = 0;
  EXPECT_FALSE(raise_protrusions_to_fit(start, ByCase{11.2, 11.0, 0.0}, both, 11.1, never));
  EXPECT_EQ(calls, 100);
  EXPECT_FALSE(raise_protrusions_to_fit(start, ByCase{11.2, 11.0, 0.0}, both, 11.1,
                                        [](const ByCase&) { return std::optional<ByCase>(); }));
}

TEST(ProtrusionSearch, ActualProtrusionIteration) {
  int passes = 0;
  // The protrusion changes by 0.004 m in the first pass: it stops there.
  const double p = iterate_actual_protrusion(1.0, [&](double q) {
    ++passes;
    return q + 0.004;
  });
  EXPECT_EQ(passes, 1);
  EXPECT_DOUBLE_EQ(p, 1.0);
  // A contraction toward 2.0 stops once a step is below 0.005 m.
  passes = 0;
  const double q = iterate_actual_protrusion(1.0, [&](double x) {
    ++passes;
    return 2.0 + (x - 2.0) / 2.0;
  });
  EXPECT_LT(std::fabs(q - 2.0), 0.01);
  EXPECT_EQ(passes, 8);
  kpz::test::EngineFolder folder;
  const auto outcome = kpz::test::run_engine_routine(
      folder.path(), "", [] { iterate_actual_protrusion(0.0, [](double x) { return x + 1.0; }); });
  EXPECT_EQ(outcome.exit_code, 1);
}

}  // namespace
