/*
 * Checks the small numeric helpers of the embedment engine: level and depth conversion, integer
 * powers, linear interpolation, copying a load table and rounding a pile length up to a unit.
 * Calls that are expected to stop the engine go through run_in_folder, which reports the exit code
 * and error boxes.
 */
#include <gtest/gtest.h>

#include "engines/embedment/levels.h"
#include "engines/kit/rounding.h"
#include "tests/engines/embedment/embedment_harness.h"

using namespace kpz;
using namespace kpz::emb;

TEST(Levels, DepthsBelowTheDatum) {
  set_datum(3.0);
  EXPECT_DOUBLE_EQ(level_to_depth(-10.0), 13.0);
  EXPECT_DOUBLE_EQ(depth_to_level(13.0), -10.0);
  EXPECT_DOUBLE_EQ(level_to_depth(3.0), 0.0);
  // The datum is shared with later tests. The checks above are EXPECTs, which do not return, so
  // this reset is reached even when one fails.
  set_datum(0.0);
}

TEST(Levels, IntegerPower) {
  struct Case {
    double x;
    int n;
    double expected;
  } cases[] = {{10, -2, 0.01}, {2, 0, 1}, {2, 10, 1024}, {-3, 3, -27}, {0.5, -3, 8}, {7, 1, 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(power_int(c.x, c.n), c.expected) << c.x << "^" << c.n;
}

TEST(Levels, LinearInterpolation) {
  // The arguments are x1, y1, x2, y2, x: 10 + 20 x 1.5 / 2 = 25. The last check runs with x2 below
  // x1.
  EXPECT_DOUBLE_EQ(interpolate_linear(1.0, 10.0, 3.0, 30.0, 2.5), 25.0);
  EXPECT_EQ(interpolate_linear(1.0, 10.3, 3.0, 30.0, 1.0), 10.3) << "x = x1 gives y1 exactly";
  EXPECT_DOUBLE_EQ(interpolate_linear(0.0, 0.0, -2.0, 4.0, -1.0), 2.0);
}

// Both points lie at x = 2, so the slope would divide by zero, even though x equals x1.
TEST(Levels, InterpolationOverAZeroLengthStopsTheRun) {
  ScratchFolder work;
  auto outcome = test::run_in_folder(work, "", [] { interpolate_linear(2.0, 1.0, 2.0, 5.0, 2.0); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-一次補間の計算で元の長さが0.0になっています."));
}

TEST(Levels, CopyOfALoadTableTakesEveryRow) {
  LoadTable source{};
  source.row_count = 2;
  source.rows[7].point_force = 3.5;  // beyond the count, copied all the same
  source.rows[1].moment[1] = 12.0;
  source.totals[4] = 9.0;
  source.tie_reaction = 1.0;
  source.bottom_reaction = 2.0;
  source.top_term = 4.0;
  LoadTable target{};
  copy_load_table(source, target);
  EXPECT_EQ(target.row_count, 2);
  EXPECT_EQ(target.rows[7].point_force, 3.5);
  EXPECT_EQ(target.rows[1].moment[1], 12.0);
  EXPECT_EQ(target.totals[4], 9.0);
  EXPECT_EQ(target.top_term, 4.0);
}

TEST(RoundUpToUnit, PileLengths) {
  struct Case {
    double length, unit, expected;
  } cases[] = {
      {12.3, 0.5, 12.5},
      {12.5, 0.5, 12.5},                  // an exact multiple stays
      {-2.98 - (-5.48), 0.5, 2.5},        // 2.5000000000000004 from level arithmetic
      {15.653, 0.5, 16.0},
      {15.501, 0.5, 16.0},
      {7.0, 1.0, 7.0},
      {7.2, 0.1, 7.2},
      {0.0, 0.5, 0.0},
  };
  // 15.653 / 0.5 = 31.306 goes up to 32 units, 16.0. A plain ceiling would turn 2.5000000000000004
  // into 3.0, so tiny excesses must be ignored, but 15.501, only 0.002 of a unit over 15.5, must
  // still round up.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(kit::round_up_to_unit(c.length, c.unit), c.expected) << c.length;
  EXPECT_GT(-2.98 - (-5.48), 2.5) << "the fixture must carry the float noise";
}

TEST(RoundUpToUnit, AUnitOfZeroOrLessIsRefused) {
  for (double unit : {0.0, -0.5}) {
    ScratchFolder work;
    auto outcome = test::run_in_folder(work, "", [&] { kit::round_up_to_unit(3.0, unit); });
    EXPECT_EQ(outcome.exit_code, 1) << unit;
    EXPECT_EQ(outcome.boxes.size(), 1u) << unit;
  }
}
