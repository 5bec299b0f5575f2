// Bearing capacity of the coupled piles against hand calculations: Ru = U·Σf +
// qd·At, the driven sand tip qd = 300·N̄, the tip-parameter limits, the pile
// weight with the residual water and the segments of a pile through its layers.

#include "engines/anchorage/bearing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engines/kit/rounding.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::hke;

constexpr double kPi = std::numbers::pi;
// The program's rounding rule (halves within a band of float noise), not under test here.
double r1(double x) { return kpz::kit::round_to_decimals(x, 1); }
double r3(double x) { return kpz::kit::round_to_decimals(x, 3); }

// 3 m of sand N 10, 4 m of clay c 50 marked for negative skin friction, 2 m of the sandy bearing layer N 30.
PileSoilSegments three_segments() {
  PileSoilSegments s;
  s.count = 3;
  s.segments[0] = {3.0, kMarkOrdinary, 10.0, 0.0};
  s.segments[1] = {4.0, kMarkNegative, 0.0, 50.0};
  s.segments[2] = {2.0, kMarkBearing, 30.0, 0.0};
  return s;
}

BearingInputs driven_inputs(double axial) {
  BearingInputs in;
  in.method = 1;
  in.support = 1;
  in.k = 0;
  in.water_unit_weight = 10.0;
  in.yield = 235.0;
  in.strength = 235000.0;
  in.axial = axial;
  in.length = 9.0;
  in.length_to_water = 2.0;
  in.pull_factor = 0.4;
  in.push_end_factor = 0.5;
  in.push_friction_factor = 0.45;
  in.analysis_factor = 1.1;
  in.n1 = 30;
  in.n2 = 40;
  in.closure = 1.0;
  return in;
}

TEST(PileBearingDriven, PushedPipeOnASandTipByHand) {
  PileBearingRecord r;
  NegativeFrictionRecord nf;
  nf.factors[0] = 1.0;
  nf.factors[1] = 1.0;
  r.soil = three_segments();
  const double dims[4] = {0.6, 0.012, 0.012, 0};
  calc_bearing_driven(driven_inputs(800.0), 0, dims, r, nf);
  const double U = r3(kPi * 0.6), At = r3(kPi * 0.36 / 4), A = r3((0.36 - 0.576 * 0.576) * kPi / 4);
  EXPECT_DOUBLE_EQ(r.perimeter, U);
  EXPECT_DOUBLE_EQ(r.tip_area, At);
  EXPECT_DOUBLE_EQ(r.sum_sandy, 2 * 3 * 10 + 2 * 2 * 30);
  EXPECT_DOUBLE_EQ(r.sum_clayey, 4 * 50);
  EXPECT_DOUBLE_EQ(r.qd, 300 * 35.0);  // N̄ = (30 + 40) / 2
  EXPECT_NEAR(r.ultimate, r1(380 * U + 10500 * At), 1e-9);
  EXPECT_NEAR(r.design, r1(r.ultimate * 0.5), 1e-9);
  EXPECT_NEAR(r.design_factored, r1(r.design * 1.1), 1e-9);
  // Own weight: 9 m of pile, 7 m of it below the residual water.
  EXPECT_NEAR(r.weight, r3((77 * 9 - 10 * 7) * A), 1e-9);
  // The clay layer adds negative skin friction; the bearing layer never does.
  EXPECT_DOUBLE_EQ(r.sum_negative_clayey, 200.0);
  EXPECT_DOUBLE_EQ(r.sum_negative_sandy, 0.0);
  EXPECT_NEAR(r.negative_force, r1(200 * U), 1e-9);
  EXPECT_NEAR(r.tip_resistance, r1(2 * 30 * 2 * U + 35 * 300 * At), 1e-9);
  EXPECT_DOUBLE_EQ(nf.design, 800.0);  // the load of the check is P
  EXPECT_NEAR(nf.first_limit, r1(r.tip_resistance - r.negative_force), 1e-9);
  EXPECT_NEAR(nf.second_limit, r1(235000.0 * A - r.negative_force), 1e-9);
  EXPECT_EQ(r.clay_tip, 0);
  EXPECT_EQ(r.pulled, 0);
}

TEST(PileBearingDriven, WithoutASupportLayerThereIsNoEndBearing) {
  PileBearingRecord r;
  NegativeFrictionRecord nf;
  r.soil = three_segments();
  BearingInputs in = driven_inputs(800.0);
  in.support = 0;
  const double dims[4] = {0.6, 0.012, 0.012, 0};
  calc_bearing_driven(in, 0, dims, r, nf);
  const double U = r3(kPi * 0.6);
  EXPECT_NEAR(r.ultimate, r1(380 * U), 1e-9);
  EXPECT_NEAR(r.design, r1(r.ultimate * 0.45), 1e-9);  // the friction-pile factor
  EXPECT_NEAR(r.tip_resistance, r1(2 * 30 * 2 * U), 1e-9);
}

TEST(PileBearingDriven, APulledPileAddsItsWeightAndAPileBelowTheWaterIsBuoyantThroughout) {
  PileBearingRecord r;
  NegativeFrictionRecord nf;
  r.soil = three_segments();
  BearingInputs in = driven_inputs(-300.0);
  in.length_to_water = -1.0;
  const double dims[4] = {0.6, 0.012, 0.012, 0};
  calc_bearing_driven(in, 0, dims, r, nf);
  const double U = r3(kPi * 0.6), A = r3((0.36 - 0.576 * 0.576) * kPi / 4);
  EXPECT_EQ(r.pulled, 1);
  EXPECT_DOUBLE_EQ(r.length_below_water, 9.0);
  EXPECT_NEAR(r.weight, r3((77 * 9 - 10 * 9) * A), 1e-9);
  EXPECT_NEAR(r.ultimate, 380 * U, 1e-9);
  EXPECT_NEAR(r.design, r1(380 * U * 0.4 + r.weight), 1e-9);
  EXPECT_EQ(r.qd, 0.0);
  EXPECT_EQ(r.safety, 3.0);
}

TEST(PileBearingDriven, AWaterLevelBelowTheToeLeavesThePileDry) {
  PileBearingRecord r;
  NegativeFrictionRecord nf;
  r.soil = three_segments();
  BearingInputs in = driven_inputs(500.0);
  in.length_to_water = 12.0;
  const double dims[4] = {0.6, 0.012, 0.012, 0};
  calc_bearing_driven(in, 0, dims, r, nf);
  EXPECT_DOUBLE_EQ(r.length_below_water, 0.0);
  EXPECT_NEAR(r.weight, r3(77 * 9 * r.area), 1e-9);
}

TEST(PileBearingDriven, HSteelSectionValues) {
  PileBearingRecord r;
  NegativeFrictionRecord nf;
  r.soil = three_segments();
  const double dims[4] = {0.4, 0.4, 0.013, 0.021};
  calc_bearing_driven(driven_inputs(500.0), 1, dims, r, nf);
  EXPECT_DOUBLE_EQ(r.perimeter, 1.6);
  EXPECT_DOUBLE_EQ(r.tip_area, 0.16);
  EXPECT_DOUBLE_EQ(r.area, r3((0.4 - 0.042) * 0.013 + 2 * 0.4 * 0.021));
  EXPECT_DOUBLE_EQ(nf.section[0], 2 * 0.4 * 0.021);
}

BearingInputs inner_inputs(int method, int kind, double p1, double p2) {
  BearingInputs in = driven_inputs(600.0);
  in.method = method;
  in.tip_kind = kind;
  in.p1 = p1;
  in.p2 = p2;
  return in;
}

TEST(PileBearingInner, TipParametersAreCutToTheirLimits) {
  struct Case {
    int kind;
    double p1, p2, qd;
  } cases[] = {{1, 8.0, 100.0, 5 * 300.0 / 5 * 100},
               {1, 4.0, 100.0, 4 * 300.0 / 5 * 100},
               {2, 60.0, 0, 150 * 50.0},
               {3, 60.0, 0, 200 * 50.0},
               {4, 10.0, 0, 3000.0},
               {5, 900.0, 0, 2700.0},
               {6, 1.0, 0, 5000.0}};
  for (const Case& c : cases) {
    PileBearingRecord r;
    NegativeFrictionRecord nf;
    r.soil = three_segments();
    calc_bearing_inner_excavation(inner_inputs(2, c.kind, c.p1, c.p2), 0.6, 0.012, r, nf);
    EXPECT_DOUBLE_EQ(r.qd, c.qd) << c.kind << " " << c.p1;
    // Ru = U Σf + qd At with the sand at N (rule 0) and the clay at 0.5 c.
    const double U = r3(kPi * 0.6), At = r3(kPi * 0.36 / 4);
    EXPECT_NEAR(r.ultimate, r1((3 * 10 + 2 * 30 + 4 * 50 * 0.5) * U + c.qd * At), 1e-9) << c.kind;
  }
}

TEST(PileBearingInner, EmbeddedPilesLimitTheClayValueAndSubtractTheWeight) {
  EXPECT_DOUBLE_EQ(limit_skin_friction_value(3, 0.3, 0), 0.5);
  EXPECT_DOUBLE_EQ(limit_skin_friction_value(3, 6.0, 0), 4.0);
  EXPECT_DOUBLE_EQ(limit_skin_friction_value(2, 250.0, 0), 200.0);
  EXPECT_DOUBLE_EQ(limit_skin_friction_value(2, 250.0, 1), 125.0);
  EXPECT_DOUBLE_EQ(limit_skin_friction_value(1, 150.0, 0), 100.0);
  PileBearingRecord r;
  NegativeFrictionRecord nf;
  r.soil = three_segments();
  r.soil.segments[1].value = 6.0;  // an N value for embedded piles
  calc_bearing_inner_excavation(inner_inputs(3, 0, 7.5, 1.0), 0.6, 0.012, r, nf);
  const double U = r3(kPi * 0.6), At = r3(kPi * 0.36 / 4);
  EXPECT_DOUBLE_EQ(r.qd, 7.5 * 200);
  EXPECT_DOUBLE_EQ(r.sum_clayey, 4 * 4.0 * 10);
  EXPECT_DOUBLE_EQ(r.sum_sandy, 2 * 3 * 10 + 2 * 2 * 30);
  EXPECT_NEAR(r.ultimate, r1(r.sum_sandy * U + r.sum_clayey * U + 1500 * At), 1e-9);
  EXPECT_NEAR(r.design, r1(r.ultimate / 2.5 - r.weight), 1e-9);
}

TEST(PileBearingInner, BadTipKindAndZeroEndBearingStop) {
  kpz::test::EngineFolder folder;
  PileBearingRecord r;
  NegativeFrictionRecord nf;
  r.soil = three_segments();
  auto outcome = kpz::test::run_engine_routine(
      folder.path(), "", [&] { calc_bearing_inner_excavation(inner_inputs(2, 0, 1, 1), 0.6, 0.012, r, nf); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0],
            kpz::test::error_box("中堀り鋼管（道路橋）先端処理方式が入力範囲外です nkbr_sri=0   (stnkbrra)"));
  outcome = kpz::test::run_engine_routine(
      folder.path(), "", [&] { calc_bearing_inner_excavation(inner_inputs(2, 5, 0.0, 1), 0.6, 0.012, r, nf); });
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], kpz::test::error_box("杭の極限支持力 Ru が不正です Ru=0.000000 (stnkbrra)"));
}

// A vertical pile from the cap bottom at 2.0 m (tie at 0.5 m) through sand 2–5 m,
// clay 5–9 m (c 20 + 2 per m below the reference depth 0) and the bearing sand below 9 m.
TEST(PileSegments, APileThroughItsLayersEndsAtTheToe) {
  HkeConditions c;
  c.cohesion_reference = 0.0;
  c.qu_divisor = 50.0;
  PileSoilColumn column;
  column.count = 3;
  column.layers[0] = {0, 2.0, 3.0, 0, 0, kMarkOrdinary, 8.0};
  column.layers[1] = {1, 5.0, 4.0, 20.0, 2.0, kMarkNegative, 0.0};
  column.layers[2] = {0, 9.0, 6.0, 0, 0, kMarkBearing, 30.0};
  column.closing_depth = 15.0;
  PileLayoutRecord layout;
  layout.piles[1].length = 8.5;  // toe at 10.5
  PileSoilSegments s;
  build_pile_soil_segments(c, 1, 1, layout, 2.0, 0.5, column, 2, s);
  ASSERT_EQ(s.count, 3);
  EXPECT_DOUBLE_EQ(s.segments[0].length, 3.0);
  EXPECT_DOUBLE_EQ(s.segments[0].n, 8.0);
  EXPECT_DOUBLE_EQ(s.segments[1].length, 4.0);
  EXPECT_DOUBLE_EQ(s.segments[1].value, (30.0 + 38.0) / 2);  // c at 5 and at 9 m
  EXPECT_NEAR(s.segments[2].length, 1.5, 1e-9);
  EXPECT_EQ(s.toe_cohesion, 0.0);

  // Raked 20°: the lengths run along the axis; embedded piles take the clay's N from c.
  layout.piles[1].angle = -20.0;
  layout.piles[1].length = 8.5 / std::cos(20 * kPi / 180);
  build_pile_soil_segments(c, 3, 1, layout, 2.0, 0.5, column, 2, s);
  ASSERT_EQ(s.count, 3);
  EXPECT_NEAR(s.segments[1].length, 4.0 / std::cos(20 * kPi / 180), 1e-9);
  EXPECT_DOUBLE_EQ(s.segments[1].value, r3(50 * 0.001 * 2 * 34.0));
  EXPECT_NEAR(s.segments[2].length, 1.5 / std::cos(20 * kPi / 180), 1e-9);
}

TEST(PileSegments, AToeInTheClayTakesTheCohesionAtTheToe) {
  HkeConditions c;
  PileSoilColumn column;
  column.count = 2;
  column.layers[0] = {0, 0.0, 4.0, 0, 0, kMarkOrdinary, 8.0};
  column.layers[1] = {1, 4.0, 6.0, 20.0, 2.0, kMarkBearing, 0.0};
  PileLayoutRecord layout;
  layout.piles[0].length = 7.0;  // toe at 7.0
  PileSoilSegments s;
  build_pile_soil_segments(c, 1, 0, layout, 0.0, 0.0, column, 1, s);
  ASSERT_EQ(s.count, 2);
  EXPECT_DOUBLE_EQ(s.segments[1].length, 3.0);
  EXPECT_DOUBLE_EQ(s.segments[1].value, (28.0 + 34.0) / 2);  // c at 4 and at the toe
  EXPECT_DOUBLE_EQ(s.toe_cohesion, 34.0);
}

}  // namespace
