// Coupled raked piles against hand statics: the cap loads, the inclination
// factors, the force decomposition and the elastic analysis checked by a 2 × 2
// stiffness solve written here.

#include "engines/anchorage/coupled.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using kpz::hke::CoupledPileRecord;

double rad(double d) { return d * std::numbers::pi / 180.0; }

// Both signs of the rake are probed because a positive angle lowers the value and a negative one
// raises it. The ±5° rows lie halfway through the first band and pin the linear interpolation
// there: (1.0 + 0.74) / 2 = 0.87 and (1.0 + 1.34) / 2 = 1.17.
TEST(CoupledInclination, FactorsAtTheBandEdges) {
  struct Case {
    double angle, factor;
  } cases[] = {{0, 1.0},   {10, 0.74},  {-10, 1.34}, {20, 0.50}, {-20, 1.73},
               {30, 0.33}, {-30, 2.24}, {5, 0.87},   {-5, 1.17}};
  // The hand value is brought to one decimal, e.g. 0.74 gives round(74000) / 10 = 7400.0, which
  // strips the binary noise of the product before the comparison.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(kpz::hke::apply_inclination_factor(c.angle, 10000.0), std::round(c.factor * 100000.0) / 10.0)
        << c.angle;
}

TEST(CoupledInclination, AnAngleBeyondThirtyDegreesStops) {
  kpz::test::EngineFolder folder;
  // The routine runs through the harness because a refusal ends in an exit code and a message box,
  // and the harness hands both back for checking.
  auto outcome =
      kpz::test::run_engine_routine(folder.path(), "", [] { kpz::hke::apply_inclination_factor(-30.5, 1000.0); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], kpz::test::error_box("(ERROR)-杭の傾斜角が０から３０度の範囲にありません."));
}

// Cap from depth 1.0 to 3.0, 4.0 m wide, B = 2.0 m; concrete 24.5, water 10.1.
CoupledPileRecord cap_record(double residual_water) {
  CoupledPileRecord r;
  r.cap_top = 1.0;
  r.cap_bottom = 3.0;
  r.cap_width = 4.0;
  r.burden_width = 2.0;
  r.concrete_unit_weight = 24.5;
  r.water_unit_weight = 10.1;
  r.residual_water = residual_water;
  // The single layer ends exactly at the cap top, so it adds 1.0 · 18 = 18 kN/m2 to the ordinary
  // vertical load and 1.0 · 19 = 19 kN/m2 to the seismic inertia.
  r.layer_count = 1;  // 1.0 m of soil γv 18, γs 19 on the cap
  r.layers[0].top = 0.0;
  r.layers[0].bottom = 1.0;
  r.layers[0].unit_weight_load = 18.0;
  r.layers[0].unit_weight_seismic = 19.0;
  r.factored_surcharge = {10.0, 5.0, 10.0};
  return r;
}

TEST(CoupledCapLoads, CapWeightWithTheResidualWaterAboveInsideAndBelow) {
  // The flag is 1 only where the water level splits the cap. Part 1 is then the dry upper slice
  // and part 2 the buoyant lower one, at 24.5 − 10.1 = 14.4. In the unsplit cases the whole weight
  // sits in part 1 and part 2 must be 0.
  struct Case {
    double water;
    int flag;
    double part1, part2;  // kN/m2 by hand
  } cases[] = {
      {0.5, 0, 2 * 14.4, 0},             // above the top: all buoyant
      {1.0005, 0, 2 * 14.4, 0},          // at the top within 1 mm
      {1.5, 1, 0.5 * 24.5, 1.5 * 14.4},  // inside
      {3.0, 0, 2 * 24.5, 0},             // at the bottom: all dry
      {4.0, 0, 2 * 24.5, 0},
  };
  for (const Case& c : cases) {
    CoupledPileRecord r = cap_record(c.water);
    kpz::hke::calc_cap_vertical_loads(r, {1.1, 1.0, 0.9}, {1.0, 1.0, 1.0});
    EXPECT_EQ(r.cap_flag, c.flag) << c.water;
    EXPECT_NEAR(r.cap_weight[0], c.part1, 1e-9) << c.water;
    EXPECT_NEAR(r.cap_weight[1], c.part2, 1e-9) << c.water;
    // V0 = (1.1 · cap + 18 + 10) · 4 · 2
    const double cap0 = std::round(1.1 * c.part1 * 1000) / 1000 + std::round(1.1 * c.part2 * 1000) / 1000;
    // Each cap part is factored and rounded to three decimals on its own before the sum. With
    // water at 1.5 the parts are 13.475 and 23.76, so V0 = (37.235 + 18 + 10) · 8 = 521.88.
    EXPECT_NEAR(r.vertical[0], (cap0 + 18.0 + 10.0) * 8.0, 1e-6) << c.water;
  }
}

TEST(CoupledCapLoads, SeismicInertiaUsesTheDryCapAndTheSeismicUnitWeight) {
  // The water stands inside the cap, so an inertia taken from the buoyant weight would miss the
  // expected 24.5 · 2 = 49 per square metre.
  CoupledPileRecord r = cap_record(1.5);
  r.plan_angle = 0;
  r.check_seismic = 0.15;
  r.traction = 1;
  r.tractive_force = 200;
  r.sharing_ties = 4;
  kpz::hke::calc_cap_vertical_loads(r, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0});
  kpz::hke::calc_cap_horizontal_loads(r, {50.0, 60.0, 40.0});
  // The tie force per metre acts over the burden width: 50 · 2.0 = 100.
  EXPECT_DOUBLE_EQ(r.horizontal[0], 100.0);
  // (24.5 · 2 + 19 · 1 + 5) · 4 · 2 · 0.15 + 60 · 2
  EXPECT_NEAR(r.horizontal[1], (49.0 + 19.0 + 5.0) * 8.0 * 0.15 + 120.0, 1e-9);
  // The traction case shares the 200 among four ties and adds the tie force over the burden width:
  // 50 + 40 · 2 = 130.
  EXPECT_NEAR(r.horizontal[2], 200.0 / 4 + 80.0, 1e-9);
  // The same record is used again, so the traction entry still holds 130 and the routine has to
  // reset it to 0 itself.
  r.traction = 0;
  kpz::hke::calc_cap_horizontal_loads(r, {50.0, 60.0, 40.0});
  EXPECT_EQ(r.horizontal[2], 0.0);
}

// Two pipes raked 15° and 10°, sound and corroded values of a Φ600 × 12.
CoupledPileRecord pile_pair(int method) {
  CoupledPileRecord r;
  // Method 0 resolves the loads into axial forces alone; method 1 solves the cap on axial and
  // lateral springs and needs calc_pile_springs first.
  r.method = method;
  r.moment_method = 2;
  r.situation_switch = 2;
  r.analysis_factor = {1.1, 1.0, 1.0};
  r.young[0] = 200.0;
  r.horizontal = {300.0, 450.0, 0.0};
  r.vertical = {500.0, 480.0, 0.0};
  const double angles[2] = {15.0, 10.0};
  for (int p = 0; p < 2; ++p) {
    auto& pile = r.piles[p];
    pile.angle = angles[p];
    pile.area[0] = 0.02217;
    pile.area[1] = 0.01990;
    pile.section[2] = 2800.0;
    pile.section[4] = 200.0e6 * 9.8e-4 / 1000.0;  // E I in kN·m2
    pile.section[5] = pile.section[4] * 0.9;
    pile.diameter[0] = 0.6;
    pile.diameter[1] = 0.596;
    pile.length = 25.0 + 5 * p;
    // The four coefficients run by load case and then by section state: index 2k is the sound pile
    // of case k and 2k + 1 the corroded one. The beta values checked below follow the same order.
    for (double& kh : pile.kh_inclined) kh = 20000.0 - 3000.0 * p;
  }
  r.spring_type[0] = 0;
  r.spring_type[1] = 1;
  return r;
}

TEST(CoupledForces, ForceDecompositionByHand) {
  CoupledPileRecord r = pile_pair(0);
  kpz::hke::calc_coupled_pile_forces(0, r);
  kpz::hke::calc_coupled_pile_forces(1, r);
  // The denominator is the sine of the two rakes added, 15° + 10°. For the first case the axial
  // forces come to about 904.5 and −379.5, so the second pile's sign matters, and the stress check
  // below takes its magnitude.
  const double t1 = rad(15), t2 = rad(10), s = std::sin(rad(25));
  for (int k = 0; k < 2; ++k) {
    const double H = r.horizontal[k], V = r.vertical[k];
    EXPECT_NEAR(r.piles[0].axial[k], (H * std::cos(t2) + V * std::sin(t2)) / s, 5e-4);
    EXPECT_NEAR(r.piles[1].axial[k], (V * std::sin(t1) - H * std::cos(t1)) / s, 5e-4);
    EXPECT_EQ(r.piles[0].design_moment[k], 0.0);
    // σ is the axial stress alone: |P| / Ac · γi
    EXPECT_NEAR(r.piles[1].stress[k],
                std::round(std::fabs(r.piles[1].axial[k]) / 0.01990 / 1000.0 * r.analysis_factor[k] * 10) / 10, 1e-9);
  }
  EXPECT_EQ(r.piles[0].axial[2], 0.0);  // no traction case
}

TEST(CoupledForces, ElasticAnalysisMatchesAStiffnessSolve) {
  // The springs of both piles must be in the record before the forces are computed, because the
  // cap's 2 × 2 system is built from them.
  CoupledPileRecord r = pile_pair(1);
  kpz::hke::calc_pile_springs(0, r);
  kpz::hke::calc_pile_springs(1, r);
  // K = A E / L, the second pile's type 1 twice that.
  EXPECT_NEAR(r.piles[0].axial_spring, 0.02217 * 200e6 / 25.0, 1e-3);
  // In numbers, 0.02217 · 200e6 is 4434000, which gives 177360 over 25 m for the first pile and 2
  // · 147800 = 295600 over 30 m for the second.
  EXPECT_NEAR(r.piles[1].axial_spring, 2 * 0.02217 * 200e6 / 30.0, 1e-3);
  kpz::hke::calc_coupled_pile_forces(0, r);
  kpz::hke::calc_coupled_pile_forces(1, r);
  const double s1 = std::sin(rad(15)), c1 = std::cos(rad(15)), s2 = std::sin(rad(10)), c2 = std::cos(rad(10));
  for (int k = 0; k < 2; ++k) {
    // The springs are taken from the record, so from here on the test judges the solve and the
    // forces, not the spring values.
    const double K1 = r.piles[0].axial_spring, K2 = r.piles[1].axial_spring;
    const double Kh1 = r.piles[0].lateral_spring[k], Kh2 = r.piles[1].lateral_spring[k];
    ASSERT_GT(Kh1, 0.0);
    // [a b; b d] (h, v) = (H, V) from P0 = K1(v c1 + h s1), Q0 = Kh1(h c1 − v s1),
    // P1 = K2(v c2 − h s2), Q1 = Kh2(h c2 + v s2) and the cap's equilibrium.
    const double a = K1 * s1 * s1 + K2 * s2 * s2 + Kh1 * c1 * c1 + Kh2 * c2 * c2;
    const double b = K1 * s1 * c1 - K2 * s2 * c2 - Kh1 * s1 * c1 + Kh2 * s2 * c2;
    const double d = K1 * c1 * c1 + K2 * c2 * c2 + Kh1 * s1 * s1 + Kh2 * s2 * s2;
    const double det = a * d - b * b;
    const double H = r.horizontal[k], V = r.vertical[k];
    const double h = (d * H - b * V) / det, v = (a * V - b * H) / det;
    const double P0 = K1 * (v * c1 + h * s1), Q0 = Kh1 * (h * c1 - v * s1);
    const double P1 = K2 * (v * c2 - h * s2), Q1 = Kh2 * (h * c2 + v * s2);
    // This checks the hand solution against horizontal equilibrium, so a sign slip in a, b or d
    // shows up here and not as an apparent engine error.
    EXPECT_NEAR(P0 * s1 - P1 * s2 + Q0 * c1 + Q1 * c2, H, 1e-6);
    EXPECT_NEAR(r.piles[0].axial[k], P0, 0.01) << k;
    EXPECT_NEAR(r.piles[0].transverse[k], Q0, 0.01) << k;
    EXPECT_NEAR(r.piles[1].axial[k], P1, 0.01) << k;
    EXPECT_NEAR(r.piles[1].transverse[k], Q1, 0.01) << k;
    EXPECT_NEAR(r.cap_vertical[k], v, 1e-4);
    EXPECT_NEAR(r.cap_horizontal[k], h, 1e-4);
    // The pile-head moment 0.5 Q / (β cos θ) and Mmax = −Q/(2β) · √2 · e^(−π/4).
    const double beta = r.piles[0].beta[2 * k];
    EXPECT_NEAR(r.piles[0].head_moment[k], 0.5 * Q0 / (beta * c1), 0.01);
    EXPECT_NEAR(r.piles[0].ground_moment[k], -Q0 / (2 * beta) * std::sqrt(2.0) * std::exp(-std::atan(1.0)), 0.01);
    EXPECT_DOUBLE_EQ(r.piles[0].design_moment[k],
                     std::max(std::fabs(r.piles[0].head_moment[k]), std::fabs(r.piles[0].ground_moment[k])));
  }
  // β = (kh D / 4 E I)^(1/4)
  EXPECT_NEAR(r.piles[0].beta[0], std::pow(20000.0 * 0.6 / 4 / r.piles[0].section[4], 0.25), 5e-4);
  // The corroded value uses the reduced diameter 0.596 together with the stiffness cut to 0.9.
  EXPECT_NEAR(r.piles[0].beta[1], std::pow(20000.0 * 0.596 / 4 / r.piles[0].section[5], 0.25), 5e-4);
}

TEST(CoupledForces, NoSpringsWithoutKhOrLength) {
  kpz::test::EngineFolder folder;
  CoupledPileRecord r = pile_pair(1);
  r.piles[0].kh_inclined[3] = 0.0;  // seismic, corroded
  auto outcome = kpz::test::run_engine_routine(folder.path(), "", [&] { kpz::hke::calc_pile_springs(0, r); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], kpz::test::error_box("(ERROR)-横方向地盤反力係数(Kh)が0.0となっています."));
  // The zero coefficient stays in the record; only the choice of load cases changes, and the same
  // call now succeeds. The length refusal that follows therefore cannot come from the coefficient.
  r.situation_switch = 1;  // the seismic case is not computed: its kh does not matter
  outcome = kpz::test::run_engine_routine(folder.path(), "", [&] { kpz::hke::calc_pile_springs(0, r); });
  EXPECT_EQ(outcome.exit_code, 0);
  r.piles[0].length = 0.0;
  outcome = kpz::test::run_engine_routine(folder.path(), "", [&] { kpz::hke::calc_pile_springs(0, r); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], kpz::test::error_box("(ERROR)-杭の下端がタイ材取付け位置より上にあります."));
}

TEST(CoupledForces, PilesAtTheSameRakeOrASingularSystemStop) {
  kpz::test::EngineFolder folder;
  CoupledPileRecord r = pile_pair(0);
  // Rakes of 10° and −10° are parallel piles: their sum is 0, and so is the sine the decomposition
  // divides by.
  r.piles[0].angle = 10;
  r.piles[1].angle = -10;
  auto outcome = kpz::test::run_engine_routine(folder.path(), "", [&] { kpz::hke::calc_coupled_pile_forces(0, r); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("傾斜角の和が0度"), std::string::npos);

  CoupledPileRecord e = pile_pair(1);  // no springs computed: Δ = 0
  outcome = kpz::test::run_engine_routine(folder.path(), "", [&] { kpz::hke::calc_coupled_pile_forces(0, e); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("行列式が0"), std::string::npos);
}

}  // namespace
