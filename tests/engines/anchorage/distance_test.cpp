// The distance between front wall and anchorage against failure planes drawn by
// hand (closed-form line intersections of the same layer angles), and the refusals
// of a flat layer angle, parallel lines and too many segments.

#include "engines/anchorage/distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::test;
using kpz::hke::HkeSoilTable;

constexpr double kPi = 3.141592653589793;
double tan_deg(double d) { return std::tan(d * kPi / 180.0); }

// Layers given by their bounds and one failure angle each.
HkeSoilTable layers(const std::vector<double>& bounds, const std::vector<double>& angles) {
  HkeSoilTable t;
  t.count = static_cast<int>(angles.size());
  for (int i = 0; i < t.count; ++i) {
    t.layers[i].top = bounds[i];
    t.layers[i].bottom = bounds[i + 1];
    t.layers[i].failure_angle[0] = t.layers[i].failure_angle[1] = angles[i];
  }
  return t;
}

struct Fixture {
  kpz::hke::HkeConditions c;
  HkeSoilTable active, passive, rep_active, rep_passive;
  kpz::hke::AnchorDistanceRecord record;
  kpz::hke::DistanceSetting setting;  // reference at the tie level
  Fixture() {
    c.replacement_switch = 1;
    c.ground_surface = -2.0;
    c.residual_water = 3.0;
    c.anchorage_type = 1;
    kpz::hke::set_backfill_geometry(1, -2.0, 10.0, 3.0, 0.5, record);
  }
  kpz::hke::DistanceLayers sets() const { return {active, passive, rep_active, rep_passive}; }
  EngineOutcome run(double active_start, double passive_start) {
    ScratchFolder work;
    return run_in_folder(work, "", [&] {
      kpz::hke::calc_anchorage_distance(c, setting, sets(), active_start, passive_start, record);
    });
  }
};

double r3(double v) { return std::round(v * 1000.0) / 1000.0; }

TEST(AnchorageDistance, HomogeneousSandHorizontalTie) {
  Fixture f;
  f.active = f.rep_active = layers({-2, 30}, {56.86});  // ζa for φ 30°, δ 15°; 56.9 once rounded
  f.passive = f.rep_passive = layers({-2, 30}, {25.0});
  ASSERT_EQ(f.run(12.0, 2.0).exit_code, 0);
  // H_a / tan ζa + Y / tan ζp
  EXPECT_NEAR(f.record.distance, r3(12 / tan_deg(56.9)) + r3(2 / tan_deg(25)), 1e-9);
  EXPECT_EQ(f.record.active_count, 1);
  EXPECT_EQ(f.record.segment_count, 2);
  EXPECT_DOUBLE_EQ(f.record.height[0], 12.0);
  EXPECT_DOUBLE_EQ(f.record.angle[0], 56.9);
  EXPECT_NEAR(f.record.lower_depth[1], 2.0, 1e-9);
  EXPECT_NEAR(f.record.height[1], 2.0, 1e-9);
  EXPECT_NEAR(f.record.distance, 12.112, 1e-9);
}

TEST(AnchorageDistance, TwoLayersEachSide) {
  Fixture f;
  f.active = f.rep_active = layers({-2, 5, 30}, {60, 50});
  f.passive = f.rep_passive = layers({-2, 1, 30}, {30, 20});
  ASSERT_EQ(f.run(12.0, 3.0).exit_code, 0);
  EXPECT_EQ(f.record.active_count, 2);
  EXPECT_EQ(f.record.segment_count, 4);
  EXPECT_NEAR(f.record.distance, r3(7 / tan_deg(50)) + r3(5 / tan_deg(60)) + r3(1 / tan_deg(30)) + r3(2 / tan_deg(20)),
              1e-9);
  EXPECT_NEAR(f.record.distance, 15.988, 1e-9);
  EXPECT_NEAR(f.record.lower_depth[3], 3.0, 1e-9);
}

// The active plane x = 8 − z meets the face x = 3 + 0.5 (z + 2) at z = 8/3, below
// the tie line, and goes on in the replacement soil; so does the passive plane.
TEST(AnchorageDistance, BackfillFaceMetBeforeTheReferenceLine) {
  Fixture f;
  f.c.replacement_switch = 2;
  kpz::hke::set_backfill_geometry(2, -2.0, 10.0, 3.0, 0.5, f.record);
  EXPECT_DOUBLE_EQ(f.record.wedge.bottom_x, 9.0);
  f.active = layers({-2, 30}, {45});
  f.passive = layers({-2, 30}, {10});
  f.rep_active = layers({-2, 30}, {60});
  f.rep_passive = layers({-2, 30}, {30});
  ASSERT_EQ(f.run(8.0, 2.0).exit_code, 0);
  const double zi = r3(8.0 / 3.0);
  EXPECT_EQ(f.record.active_count, 2);
  EXPECT_NEAR(f.record.lower_depth[1], zi, 1e-9);
  EXPECT_NEAR(f.record.distance, r3(8 - zi) + r3(zi / tan_deg(60)) + r3(2 / tan_deg(30)), 1e-9);
  EXPECT_NEAR(f.record.distance, 10.337, 1e-9);
}

// The tie descends to the fixed depth 1.0 at the anchorage: with 45° planes the
// tie line meets the active plane at x = H/(1 + t) and the anchorage lies Y/(1 − t)
// further, t = tan θt; t·L = 1.0 solves to θt = 4.292°, L = 13.325.
TEST(AnchorageDistance, FixedTieLevelConverges) {
  Fixture f;
  f.c.anchorage_type = 0;
  f.c.anchor_pile_tie = 1.0;
  f.active = f.rep_active = layers({-2, 30}, {45});
  f.passive = f.rep_passive = layers({-2, 30}, {45});
  ScratchFolder work;
  ASSERT_EQ(run_in_folder(work, "",
                          [&] { kpz::hke::converge_fixed_tie_level(f.c, f.setting, f.sets(), 12.0, 2.0, f.record); })
                .exit_code,
            0);
  const double t = tan_deg(f.c.tie_angle_section);
  EXPECT_LT(std::fabs(t * f.record.distance - 1.0), 0.05);
  EXPECT_NEAR(f.record.distance, 12 / (1 + t) + 2 / (1 - t), 0.005);
  EXPECT_NEAR(f.c.tie_angle_section, 4.292, 0.2);
}

TEST(AnchorageDistance, CoupledPilesWithoutPassivePlane) {
  Fixture f;
  f.c.anchorage_type = 2;
  f.c.coupled_method = 0;
  f.active = f.rep_active = layers({-2, 30}, {50});
  f.passive = f.rep_passive = layers({-2, 30}, {25});
  ASSERT_EQ(f.run(10.0, 2.0).exit_code, 0);
  EXPECT_EQ(f.record.segment_count, 1);
  EXPECT_NEAR(f.record.distance, r3(10 / tan_deg(50)), 1e-9);
}

// A slab at 8.0 m: its passive plane x = 8 − (2 − z)/tan 25° crosses the active
// plane x = (12 − z)/tan 56.9° at z = 1.470, x = 6.864.
TEST(AnchorageDistance, SlabAtAGivenDistanceCrossesTheActivePlane) {
  Fixture f;
  f.active = f.rep_active = layers({-2, 30}, {56.9});
  f.passive = f.rep_passive = layers({-2, 30}, {25.0});
  ASSERT_EQ(f.run(12.0, 2.0).exit_code, 0);
  ScratchFolder work;
  double depth = 0;
  auto crossing = run_in_folder(work, "", [&] {
    depth = kpz::hke::calc_slab_plane_intersection(f.c, 0, 8.0, f.passive, f.rep_passive, 2.0, f.record);
  });
  ASSERT_EQ(crossing.exit_code, 0) << (crossing.boxes.empty() ? "" : crossing.boxes[0]);
  EXPECT_NEAR(depth, 1.470 + 2.0, 0.002);
  EXPECT_NEAR(f.record.slab_x, 6.864, 0.002);
  EXPECT_DOUBLE_EQ(f.record.distance, 8.0);
  EXPECT_EQ(f.record.segment_count, 2);
  EXPECT_NEAR(f.record.passive_sum, r3(4 / tan_deg(25)), 1e-9);

  // The same crossing below a residual water level that lies below the ground.
  f.c.residual_water = 1.0;
  auto outcome = run_in_folder(work, "", [&] {
    kpz::hke::calc_slab_plane_intersection(f.c, 0, 8.0, f.passive, f.rep_passive, 2.0, f.record);
  });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("残留水位よりも下"), std::string::npos);
}

TEST(AnchorageDistance, RefusalsWithABox) {
  struct Row {
    const char* what;
    std::vector<double> bounds, active_angles;
    const char* message;
  };
  std::vector<double> many_bounds{-2}, many_angles;
  for (int i = 0; i < 12; ++i) {
    many_bounds.push_back(0.5 * i + 0.5);
    many_angles.push_back(50.0 + i);
  }
  const std::vector<Row> rows = {
      {"flat layer", {-2, 5, 6}, {60, 0}, "0度"},
      {"too many segments", many_bounds, many_angles, "18"},
  };
  for (const Row& row : rows) {
    Fixture f;
    f.active = f.rep_active = layers(row.bounds, row.active_angles);
    // 12 active and 10 passive segments through thin layers
    f.passive = f.rep_passive = layers(row.bounds, row.active_angles);
    auto outcome = f.run(row.bounds.back() - 0.25, 4.75);
    EXPECT_EQ(outcome.exit_code, 1) << row.what << " n=" << f.record.segment_count << " d=" << f.record.distance;
    ASSERT_EQ(outcome.boxes.size(), 1u) << row.what;
    EXPECT_NE(outcome.boxes[0].find(row.message), std::string::npos) << row.what << outcome.boxes[0];
  }
  Fixture empty;
  EXPECT_EQ(empty.run(5.0, 2.0).exit_code, 1);

  ScratchFolder work;
  auto parallel = run_in_folder(work, "", [&] {
    double z = 0, x = 0;
    kpz::hke::intersect_lines_at_angles(0, 0, 1.0, 5, 1, 1.0, z, x);
  });
  EXPECT_EQ(parallel.exit_code, 1);
  ASSERT_EQ(parallel.boxes.size(), 1u);
  EXPECT_NE(parallel.boxes[0].find("平行"), std::string::npos);
}

}  // namespace
