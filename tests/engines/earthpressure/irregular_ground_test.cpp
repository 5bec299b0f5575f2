#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engines/earthpressure/irregular_ground.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;
using test::radians;

namespace {

struct RowSpec {
  double top, unit_weight;
};

std::unique_ptr<CaseTables> rows_of(std::vector<RowSpec> rows, double wedge_angle_degrees) {
  auto t = std::make_unique<CaseTables>();
  std::memset(static_cast<void*>(t.get()), 0, sizeof(CaseTables));
  for (const RowSpec& r : rows) {
    ActiveLayerRow& row = t->active[t->active_count++];
    row.top_level = r.top;
    row.layer_unit_weight = r.unit_weight;
    for (double& a : row.wedge_angles) a = radians(wedge_angle_degrees);
  }
  return t;
}

GroundSurface ground_of(std::vector<GroundSurfacePoint> points) {
  GroundSurface g{};
  for (const auto& p : points) g.points[g.count++] = p;
  return g;
}

std::unique_ptr<WedgeTable> no_wedges() {
  auto w = std::make_unique<WedgeTable>();
  std::memset(static_cast<void*>(w.get()), 0, sizeof(WedgeTable));
  return w;
}

}  // namespace

TEST(IrregularGround, AveragedClayAngle) {
  struct Case {
    double top, bottom, expected;
  } cases[] = {
      {-1.0, 0.6, (radians(30) + 0.6) / 2},  // 0.5618
      {0.4, -1.0, (0.4 + radians(30)) / 2},
      {-1.0, -0.2, radians(30)},
      {0.4, 0.6, 0.5},
  };
  for (const auto& c : cases) {
    double angle = 0;
    EXPECT_EQ(average_clay_failure_angle(c.top, c.bottom, 30.0, angle), 0);
    EXPECT_NEAR(angle, c.expected, 1e-12) << c.top << " " << c.bottom;
  }
  double angle = 0;
  average_clay_failure_angle(-0.1, 0.6, 30.0, angle);
  EXPECT_NEAR(angle, 0.5618, 0.00005);
}

TEST(IrregularGround, WedgeReachingTheGroundAtTheCrown) {
  // Crown at 0 is the table's top: no soil above it. 45 degrees over 4 m: x = 4;
  // Q = 2 m x 10 + 2 m x 20 = 60; q = 60 / 4.
  auto t = rows_of({{0.0, 18}, {-4.0, 18}}, 45.0);
  const GroundSurface g = ground_of({{0, 0, {10, 0}}, {2, 0, {20, 0}}, {102, 0, {0, 0}}});
  const WedgeSetting w{t->active, t->active_count, 0, &g, 0, 0.0};
  auto wedges = no_wedges();
  EXPECT_DOUBLE_EQ(calc_wedge_surcharge(w, 0, 0, *wedges), 10.0);  // the ground point at the wall
  EXPECT_DOUBLE_EQ(calc_wedge_surcharge(w, 0, 1, *wedges), 15.0);
  const WedgeEnd& e = wedges->ends[0][1];
  EXPECT_DOUBLE_EQ(e.width, 4.0);
  EXPECT_DOUBLE_EQ(e.weight_above_crown, 0.0);
  EXPECT_DOUBLE_EQ(e.surcharge_load, 60.0);
  EXPECT_DOUBLE_EQ(e.ground_offset, 4.0);
}

TEST(IrregularGround, SoilAboveTheCrownIsWeighedLayerByLayer) {
  // Rows above the crown at 0: 3..1 (20 kN/m3) and 1..0 (10 kN/m3). Ground rises
  // at 1:1 from the wall to +3, then runs flat. The 45-degree failure line from
  // x = 4 meets it at (7, 3): the wedge above the crown is a parallelogram of
  // width 4, so W = 4x1x10 + 4x2x20 = 200 and q = 200 / 4 = 50.
  auto t = rows_of({{3.0, 20}, {1.0, 10}, {0.0, 18}, {-4.0, 18}}, 45.0);
  const GroundSurface g = ground_of({{0, 0, {0, 0}}, {3, 3, {0, 0}}, {103, 3, {0, 0}}});
  const WedgeSetting w{t->active, t->active_count, 2, &g, 0, 0.0};
  auto wedges = no_wedges();
  EXPECT_DOUBLE_EQ(calc_wedge_surcharge(w, 2, 1, *wedges), 50.0);
  EXPECT_DOUBLE_EQ(wedges->ends[2][1].weight_above_crown, 200.0);
  EXPECT_DOUBLE_EQ(wedges->ends[2][1].ground_offset, 7.0);
  EXPECT_DOUBLE_EQ(wedges->ends[2][1].ground_level, 3.0);

  // One row above: W = 8 x 18 = 144 and the surcharge 10 on the flat part up to x = 6: Q = 40.
  auto one = rows_of({{2.0, 18}, {0.0, 18}, {-4.0, 18}}, 45.0);
  const GroundSurface g2 = ground_of({{0, 0, {0, 0}}, {2, 2, {10, 0}}, {102, 2, {0, 0}}});
  const WedgeSetting w2{one->active, one->active_count, 1, &g2, 0, 0.0};
  EXPECT_DOUBLE_EQ(calc_wedge_surcharge(w2, 1, 1, *wedges), 46.0);  // (144 + 40) / 4
}

TEST(IrregularGround, FailureLineMissingTheGroundStopsTheRun) {
  test::EngineFolder folder;
  auto t = rows_of({{2.0, 18}, {0.0, 18}, {-4.0, 18}}, 45.0);
  const GroundSurface g = ground_of({{0, 0, {0, 0}}, {1, 0, {0, 0}}});
  const WedgeSetting w{t->active, t->active_count, 1, &g, 0, 0.0};
  auto wedges = no_wedges();
  auto outcome = folder.run("", [&] { calc_wedge_surcharge(w, 1, 1, *wedges); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t\tOK"});
}

TEST(IrregularGround, FlatGroundKeepsItsSurchargeInBothSituations) {
  // Sand, phi 30, no wall friction: the persistent failure angle is 60 degrees; a
  // uniform surcharge on flat ground is its own equivalent.
  test::EngineFolder folder;
  Conditions c;
  set_input_defaults(c);
  c.crown_level = 0.0;
  auto t = rows_of({{0.0, 18}, {-3.0, 18}, {-6.0, 18}}, 0.0);
  for (int i = 0; i < 2; ++i) t->active[i].friction_angle = radians(30.0);
  const GroundSurface g = ground_of({{0, 0, {10, 5}}, {100, 0, {0, 0}}});
  auto wedges = no_wedges();
  auto outcome = folder.run("", [&] { calc_persistent_wedges(c, g, 0, *t, *wedges); });
  ASSERT_EQ(outcome.exit_code, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(test::degrees(t->active[i].failure_angle[0]), 60.0, 1e-9) << i;
    EXPECT_NEAR(t->active[i].surcharge[0], 10.0, 1e-4) << i;
    EXPECT_NEAR(t->active[i].surcharge[1], 10.0, 1e-4) << i;
  }
  EXPECT_NEAR(wedges->ends[1][1].width, 6.0 / std::tan(radians(60.0)), 0.0001);

  // Seismic: kh 0.2 in air gives theta = atan 0.2 and the Mononobe-Okabe angle
  // 49.604 degrees (to whole seconds); the surcharge settles at 5 after two rounds.
  auto data = std::make_unique<ApparentSeismicData>();
  std::memset(static_cast<void*>(data.get()), 0, sizeof(ApparentSeismicData));
  data->layer_count = 2;
  data->water_layer = 5;  // every layer above the water
  data->kh = 0.2;
  data->clay_rule = 2;
  data->kh_digits = 2;
  for (int i = 0; i < 2; ++i) {
    data->top_level[i] = t->active[i].top_level;
    data->bottom_level[i] = t->active[i + 1].top_level;
  }
  outcome = folder.run("", [&] { calc_seismic_wedges(c, -6.0, g, 0, *data, *t, *wedges); });
  ASSERT_EQ(outcome.exit_code, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(t->active[i].surcharge[1], 5.0, 1e-4) << i;
    EXPECT_NEAR(test::degrees(t->active[0].wedge_angles[i]), 49.60418, 1.0 / 3600) << i;
  }
}

TEST(IrregularGround, OneWedgeForAllRowsTakesTheSeabedTip) {
  auto t = rows_of({{0.0, 18}, {-3.0, 18}, {-6.0, 18}, {-9.0, 18}}, 45.0);
  auto wedges = no_wedges();
  wedges->ends[1][1].surcharge = 12.5;
  wedges->ends[1][1].width = 6.0;
  use_seabed_wedge_for_all_rows(-6.0, 0, *t, *wedges);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(t->active[i].surcharge[0], 12.5) << i;
    EXPECT_DOUBLE_EQ(t->active[i].surcharge[1], 12.5) << i;
    EXPECT_DOUBLE_EQ(wedges->ends[i][0].width, 6.0) << i;
  }
}
