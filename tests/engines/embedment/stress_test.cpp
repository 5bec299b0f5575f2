#include <gtest/gtest.h>

#include <cmath>

#include "engines/embedment/levels.h"
#include "engines/embedment/moment_shear.h"
#include "engines/embedment/stress.h"
#include "tests/engines/embedment/embedment_harness.h"

using namespace kpz;
using namespace kpz::emb;

namespace {

void add_row(LoadTable& t, double top, double bottom, double p_top, double p_bottom, double point = 0.0) {
  LoadRow& row = t.rows[t.row_count++];
  row.depth[0] = top;
  row.depth[1] = bottom;
  row.pressure[0] = p_top;
  row.pressure[1] = p_bottom;
  row.point_force = point;
}

// Tie T = 50 at depth 0. 10 kN/m2 over the metre above the tie, a triangle 0 -> 20
// down to 4 m with 5 kN/m at its bottom, then 20 kN/m2 down to 6 m.
LoadTable beam() {
  LoadTable t{};
  add_row(t, -1.0, 0.0, 10.0, 10.0);
  add_row(t, 0.0, 4.0, 0.0, 20.0, 5.0);
  add_row(t, 4.0, 6.0, 20.0, 20.0);
  t.tie_reaction = 50.0;
  t.top_term = 1.0;
  return t;
}

}  // namespace

TEST(MomentShear, HandStaticsOfOneTable) {
  // Moments by hand: each load times its distance above z, the tie T·z below the datum.
  struct Case {
    const char* what;
    double z;
    bool point_loads;
    double moment, shear, load_moment;
    int tie_counted;
  } cases[] = {
      {"above the datum, inside the first row", -0.5, true, -1.25, -5.0, -1.25, 0},
      {"at the datum", 0.0, true, -5.0, -10.0, -5.0, 0},
      {"inside a row: its point load left out", 2.0, true, 100.0 - 25.0 - 20.0 / 3.0, 30.0, -25.0 - 20.0 / 3.0, 1},
      {"within 0.00001 of a row end: the row whole", 4.000005, true, 200.0 - 45.0 - 160.0 / 3.0, -5.0,
       -45.0 - 160.0 / 3.0, 1},
      {"the same without point loads", 4.000005, false, 200.0 - 45.0 - 160.0 / 3.0, 0.0, -45.0 - 160.0 / 3.0, 1},
      {"above the first row", -2.0, true, 0.0, 0.0, 0.0, 0},
      {"below the last row", 8.0, true, 400.0 - 85.0 - 640.0 / 3.0 - 20.0 - 120.0, -45.0,
       -85.0 - 640.0 / 3.0 - 20.0 - 120.0, 1},
  };
  for (const auto& c : cases) {
    for (bool rounding : {false, true}) {
      LoadTable t = beam();
      const MomentShear at = calc_moment_shear_at_level(c.point_loads, t, c.z, false, rounding);
      // z = 4.000005 lies 5e-6 m off the row end; rounded lever arms are kept to 1 mm.
      const double tolerance = rounding ? 0.02 : 0.001;
      EXPECT_NEAR(at.moment, c.moment, tolerance) << c.what << (rounding ? " rounded" : "");
      EXPECT_NEAR(at.shear, c.shear, tolerance) << c.what;
      EXPECT_NEAR(at.load_moment, c.load_moment, tolerance) << c.what;
      EXPECT_EQ(at.tie_counted, c.tie_counted) << c.what;
      EXPECT_EQ(t.row_count, 3) << "no cut, no change of the count";
    }
  }
}

TEST(MomentShear, RoundingRoundsEachTerm) {
  // A 1 m row of 10 kN/m2 ending 1/3 m above z: triangles of 5 kN/m, arms 1 and 2/3 m.
  LoadTable t{};
  add_row(t, 0.0, 1.0, 10.0, 10.0);
  t.tie_reaction = 0.0;
  LoadTable u = t;
  const double z = 1.0 + 1.0 / 3.0;
  EXPECT_NEAR(calc_moment_shear_at_level(false, t, z, false, false).moment, -10.0 * (z - 0.5), 1e-9);
  // Rounded: r(-5 × 1.0) + r(-5 × r(0.66667)) = -5 - 3.335, not -8.3333.
  const double rounded = calc_moment_shear_at_level(false, u, z, false, true).moment;
  EXPECT_NEAR(rounded, -8.335, 1e-9);
  EXPECT_DOUBLE_EQ(u.rows[0].lever_arm[0], 1.0);
  EXPECT_DOUBLE_EQ(u.rows[0].lever_arm[1], 0.667);
}

TEST(MomentShear, CutEndsTheTableAtTheLevel) {
  LoadTable t = beam();
  const MomentShear at = calc_moment_shear_at_level(false, t, 5.0, true, true);
  ASSERT_EQ(t.row_count, 3);
  EXPECT_DOUBLE_EQ(t.rows[2].depth[1], 5.0);
  EXPECT_DOUBLE_EQ(t.rows[2].pressure[1], 20.0);
  // The tie entry after the rows kept: T, z and T·(z - top term).
  EXPECT_DOUBLE_EQ(t.rows[3].resultant[0], 50.0);
  EXPECT_DOUBLE_EQ(t.rows[3].lever_arm[0], 5.0);
  EXPECT_DOUBLE_EQ(t.rows[3].moment[0], 50.0 * (5.0 - 1.0));
  EXPECT_NEAR(at.moment, 250.0 - 10.0 * 5.5 - 40.0 * (5.0 - 8.0 / 3.0) - 20.0 * 0.5, 0.02) << "arms kept to 1 mm";

  LoadTable above = beam();
  calc_moment_shear_at_level(false, above, -2.0, true, true);
  EXPECT_EQ(above.row_count, 1) << "z above the first row";
  LoadTable below = beam();
  calc_moment_shear_at_level(false, below, 9.0, true, true);
  EXPECT_EQ(below.row_count, 3) << "z below the last row";
  EXPECT_DOUBLE_EQ(below.rows[2].depth[1], 6.0);
}

namespace {

// A simple beam of span L = 6 m between the tie and the virtual seabed under a
// triangular load 0 -> q = 30 kN/m2: ΣF = 90, ΣM = 90 × 4, R_B = ΣM/L = 60,
// T = 30, zero shear at L/√3, Mmax = qL²/(9√3).
LoadTable triangular_reaction() {
  LoadTable r{};
  add_row(r, 0.0, 6.0, 0.0, 30.0);
  r.rows[0].layer_kind = 1;
  r.rows[0].resultant[1] = 90.0;
  r.rows[0].lever_arm[0] = 2.0;
  r.rows[0].lever_arm[1] = 4.0;
  r.rows[0].moment[1] = 360.0;
  r.totals[0] = r.totals[1] = 90.0;
  r.totals[3] = r.totals[4] = 360.0;
  return r;
}

}  // namespace

TEST(FreeEarthStress, SimpleBeamUnderATriangularLoad) {
  LoadTable reaction = triangular_reaction();
  calc_virtual_seabed_reaction(true, reaction, 6.0);
  EXPECT_DOUBLE_EQ(reaction.totals[2], 6.0);
  EXPECT_DOUBLE_EQ(reaction.bottom_reaction, 60.0);
  EXPECT_DOUBLE_EQ(reaction.tie_reaction, 30.0);

  OtherForceSet none{};
  LoadTable zs{}, max_moment{};
  EXPECT_EQ(build_zero_shear_load_table(reaction, none, zs), 0);
  ASSERT_EQ(zs.row_count, 2);
  ZeroShearRecord record{};
  OtherForceSet above{};
  find_zero_shear_point(zs, none, record, max_moment, above);
  EXPECT_NEAR(record.zero_shear_depth, 6.0 / std::sqrt(3.0), 0.001);
  EXPECT_EQ(record.row_count, 2);
  EXPECT_DOUBLE_EQ(record.tie_reaction, 30.0);
  EXPECT_DOUBLE_EQ(record.gradient, 5.0);
  EXPECT_DOUBLE_EQ(record.minus_half_gradient, -2.5);
  const double mmax = 30.0 * 36.0 / (9.0 * std::sqrt(3.0));
  // Mmax is formed from arms and intensities kept to 3 decimals (69.272 against 69.282).
  EXPECT_NEAR(max_moment_of(max_moment), mmax, 0.02);
  EXPECT_EQ(above.force_count, 0);

  MomentCurve curve{};
  calc_moment_curve(zs, curve, record.zero_shear_depth, max_moment_of(max_moment));
  // The bottom of row 0, every 0.5 m down to 5.5 m, the virtual seabed, then the maximum.
  ASSERT_EQ(curve.row_count, 13);
  EXPECT_EQ(curve.max_row, 13);
  EXPECT_DOUBLE_EQ(curve.points[6].depth, 3.0);
  EXPECT_NEAR(curve.points[6].moment, 30.0 * 3.0 - 30.0 * 27.0 / 36.0, 1e-6);  // T·x - q·x³/(6L)
  EXPECT_DOUBLE_EQ(curve.points[12].depth, 6.0);
  EXPECT_DOUBLE_EQ(curve.points[12].shear, -60.0);
  EXPECT_NEAR(curve.points[13].moment, mmax, 0.02);

  double positions[] = {3.0, 7.0};
  MomentCurve at{};
  calc_moments_at_positions(2, positions, zs, at, 0);
  EXPECT_EQ(at.row_count, 2);
  EXPECT_NEAR(at.points[0].moment, 67.5, 0.01);
  EXPECT_DOUBLE_EQ(at.points[1].depth, 7.0);
  EXPECT_EQ(at.points[1].moment, 0.0) << "below the span";
}

TEST(FreeEarthStress, SamplingEveryHalfMetre) {
  // Rows of 1.2 m and 1.0 m: points 0.5, 1.0, 1.2 and 1.7, 2.2 (the seabed at 2.2).
  LoadTable zs{};
  add_row(zs, -5.0, 0.0, 0.0, 0.0);
  add_row(zs, 0.0, 1.2, 10.0, 10.0);
  add_row(zs, 1.2, 2.2, 10.0, 10.0);
  zs.tie_reaction = 11.0;
  MomentCurve curve{};
  calc_moment_curve(zs, curve, 1.1, 6.05);
  const double expected[] = {0.0, 0.5, 1.0, 1.2, 1.7, 2.2};
  ASSERT_EQ(curve.row_count, 6);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(curve.points[i].depth, expected[i], 1e-9) << i;
  EXPECT_DOUBLE_EQ(curve.points[6].depth, 1.1);
}

TEST(FreeEarthStress, AnOtherForceActsAtItsOwnDepthInTheZeroShearTable) {
  LoadTable reaction = triangular_reaction();
  calc_virtual_seabed_reaction(true, reaction, 6.0);
  OtherForceSet forces{};
  forces.force_count = 2;
  forces.depth[0] = 2.0;
  forces.force[0] = 10.0;
  forces.moment[0] = 20.0;
  forces.depth[1] = -1.0;  // above the loads
  forces.force[1] = 4.0;
  LoadTable zs{};
  EXPECT_EQ(build_zero_shear_load_table(reaction, forces, zs), 1);
  ASSERT_EQ(zs.row_count, 4);  // 999.9..-1, -1..0, 0..2, 2..6
  EXPECT_DOUBLE_EQ(zs.rows[0].point_force, 4.0);
  EXPECT_DOUBLE_EQ(zs.rows[2].depth[1], 2.0);
  EXPECT_DOUBLE_EQ(zs.rows[2].point_force, 10.0);
  EXPECT_DOUBLE_EQ(zs.rows[2].point_moment, 20.0);
  // The split parts are resolved again: 0 -> 10 over 2 m and 10 -> 30 over 4 m.
  EXPECT_DOUBLE_EQ(zs.rows[2].resultant[1], 10.0);
  EXPECT_DOUBLE_EQ(zs.rows[3].resultant[0], 20.0);
  EXPECT_DOUBLE_EQ(zs.rows[3].resultant[1], 60.0);

  // The force above the zero-shear point enters the moments about it.
  ZeroShearRecord record{};
  LoadTable max_moment{};
  OtherForceSet above{};
  find_zero_shear_point(zs, forces, record, max_moment, above);
  EXPECT_EQ(above.force_count, 2);
  EXPECT_DOUBLE_EQ(above.force[0], -10.0);
  EXPECT_NEAR(above.lever_arm[0], record.zero_shear_depth - 2.0, 1e-9);
}

TEST(FreeEarthStress, NegativePositionStops) {
  LoadTable reaction = triangular_reaction();
  calc_virtual_seabed_reaction(true, reaction, 6.0);
  LoadTable zs{};
  OtherForceSet none{};
  build_zero_shear_load_table(reaction, none, zs);
  double positions[] = {-0.5};
  MomentCurve at{};
  ScratchFolder work;
  auto outcome = test::run_in_folder(work, "", [&] { calc_moments_at_positions(1, positions, zs, at, 0); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0],
            test::error_box("(ERROR)-任意位置の曲げモーメントの算出で指定した位置が範囲を越えています."));
}

TEST(FreeEarthStress, TheTieGetsARowBoundaryOfItsOwn) {
  // The same beam with a metre of load above the tie in the same row: 10 kN/m2
  // from 1 m above the tie down to the virtual seabed at 6 m.
  LoadTable reaction{};
  add_row(reaction, -1.0, 6.0, 10.0, 10.0);
  reaction.rows[0].resultant[0] = reaction.rows[0].resultant[1] = 35.0;
  reaction.totals[0] = reaction.totals[1] = 70.0;
  reaction.totals[3] = reaction.totals[4] = 70.0 * 2.5;
  calc_virtual_seabed_reaction(true, reaction, 6.0);
  EXPECT_NEAR(reaction.bottom_reaction, 175.0 / 6.0, 0.001);
  OtherForceSet none{};
  LoadTable zs{};
  build_zero_shear_load_table(reaction, none, zs);
  ASSERT_EQ(zs.row_count, 3);
  EXPECT_DOUBLE_EQ(zs.rows[1].depth[1], 0.0);
  EXPECT_DOUBLE_EQ(zs.rows[1].resultant[0] + zs.rows[1].resultant[1], 10.0);
  ZeroShearRecord record{};
  LoadTable max_moment{};
  OtherForceSet above{};
  find_zero_shear_point(zs, none, record, max_moment, above);
  // T = 70 - 175/6 = 40.833; the shear T - 10 - 10x is zero at x = 3.0833 m.
  EXPECT_NEAR(record.zero_shear_depth, (70.0 - 175.0 / 6.0 - 10.0) / 10.0, 0.001);
}

TEST(FreeEarthStress, ZeroShearRightAtAPointForce) {
  // 10 kN/m2 over a 6 m span and 40 kN/m at 2 m: ΣF = 100, ΣM = 180 + 80,
  // R_B = 260/6, T = 100 - R_B = 56.667; the shear drops from 36.667 to -3.333 at
  // the force, so Mmax = T·2 - 10·2·1 there. The force at the zero-shear depth
  // counts as above it, with no lever arm.
  LoadTable reaction{};
  add_row(reaction, 0.0, 6.0, 10.0, 10.0);
  reaction.rows[0].resultant[0] = reaction.rows[0].resultant[1] = 30.0;
  reaction.totals[0] = 60.0;
  reaction.totals[1] = 100.0;
  reaction.totals[3] = 180.0;
  reaction.totals[4] = 260.0;
  calc_virtual_seabed_reaction(true, reaction, 6.0);
  OtherForceSet forces{};
  forces.force_count = 1;
  forces.depth[0] = 2.0;
  forces.force[0] = 40.0;
  forces.moment[0] = 80.0;
  LoadTable zs{}, max_moment{};
  build_zero_shear_load_table(reaction, forces, zs);
  ZeroShearRecord record{};
  OtherForceSet above{};
  find_zero_shear_point(zs, forces, record, max_moment, above);
  EXPECT_EQ(record.x, 0.0);
  EXPECT_DOUBLE_EQ(record.zero_shear_depth, 2.0);
  EXPECT_DOUBLE_EQ(record.zero_shear_pressure, 10.0);
  EXPECT_NEAR(max_moment_of(max_moment), 56.667 * 2.0 - 20.0, 0.002);
  ASSERT_EQ(above.force_count, 1);
  EXPECT_EQ(above.lever_arm[0], 0.0);
  EXPECT_EQ(above.moment[0], 0.0);
}
