// Lateral subgrade reaction and anchorage widths against hand numbers: the N
// formulas evaluated on their own, the road-bridge wall value in closed form and
// the pile iteration against its fixed point solved by hand,
//   kh^(29/32) = kH0 0.3^(3/4) D^(-3/8) (D / 4EI)^(3/32).

#include "engines/anchorage/subgrade.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engines/kit/rounding.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::hke;

class Subgrade : public ::testing::Test {
 protected:
  void SetUp() override { kpz::kit::set_rounding_method(1); }
};

TEST_F(Subgrade, KhFromN) {
  struct Row {
    int type;
    double n, kh;
  };
  // 2000 N; 592 N^0.654; 540 N^0.648; 6910 N^0.406; 3910 N^0.733 (by hand).
  const Row rows[] = {
      {1, 10.0, 20000.0},  {1, 1.0, 2000.0},    {1, 50.0, 100000.0}, {2, 5.0, 1696.1},
      {2, 12.0, 3006.8},   {3, 5.0, 1532.2},    {3, 30.0, 4892.9},   {4, 12.0, 18950.7},
      {4, 30.0, 27490.9},  {5, 5.0, 12721.0},   {5, 12.0, 24166.7},  {6, 10.0, 0.0},
      {0, 10.0, 0.0},      {1, 0.00005, 0.0},   {3, 0.00005, 0.0},   {5, 0.00005, 0.0},
  };
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(calc_kh_from_n(r.type, r.n), r.kh) << r.type << " " << r.n;
}

TEST_F(Subgrade, RoadBridgeWallInClosedForm) {
  double e0 = 0;
  // N = 10: E0 = 28000, α = 1, kh = 28000/0.3 · (1.0/0.3)^-0.75 = 37833.6 whatever D.
  EXPECT_DOUBLE_EQ(calc_kh_road_bridge(1, 0, 1, 10.0, 0.0, 0.0, 0.0, 1.0, 0.0, e0), 37833.6);
  EXPECT_DOUBLE_EQ(e0, 28000.0);
  EXPECT_DOUBLE_EQ(calc_kh_road_bridge(2, 0, 1, 10.0, 0.0, 0.0, 0.0, 0.5, 0.0, e0), 63628.3);
  // Kind 2 in the seismic case without a given α uses α = 8: E0 = round(210·51/8) = 1338.8,
  // kh = 1338.8·8/0.3 · 0.3^0.75.
  const double kh = calc_kh_road_bridge(1, 1, 2, 51.0, 0.0, 0.0, 0.0, 1.0, 0.0, e0);
  EXPECT_DOUBLE_EQ(e0, 1338.8);
  EXPECT_DOUBLE_EQ(kh, kpz::kit::round_to_decimals(1338.8 * 8.0 / 0.3 * std::pow(0.3, 0.75), 1));
  // Kind 3 keeps E0 as given; a given α replaces the default.
  EXPECT_DOUBLE_EQ(calc_kh_road_bridge(1, 0, 3, 3000.0, 0.0, 0.0, 0.0, 1.0, 2.0, e0),
                   kpz::kit::round_to_decimals(3000.0 * 2.0 / 0.3 * std::pow(0.3, 0.75), 1));
  EXPECT_DOUBLE_EQ(e0, 3000.0);
}

TEST_F(Subgrade, RoadBridgePileIteratesToTheFixedPoint) {
  double e0 = 0;
  // D = 0.6 m, E I = 150000 kN·m2, N = 10: the fixed point is 33308.96.
  const double persistent = calc_kh_road_bridge(9, 0, 1, 10.0, 0.6, 150000.0, 0.0, 1.0, 0.0, e0);
  EXPECT_DOUBLE_EQ(persistent, 33309.0);
  EXPECT_DOUBLE_EQ(calc_kh_road_bridge(8, 0, 1, 10.0, 0.6, 150000.0, 0.0, 1.0, 0.0, e0), 33309.0);
  // Seismic: B_H from the persistent kh, α = 2, one evaluation: 66617.93.
  EXPECT_DOUBLE_EQ(calc_kh_road_bridge(9, 1, 1, 10.0, 0.6, 150000.0, persistent, 1.0, 0.0, e0), 66617.9);
}

TEST_F(Subgrade, SectionCategory) {
  struct Row {
    int form, port, category;
  };
  const Row rows[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {10, 0, 0}, {9, 0, 1}, {5, 0, 2}, {6, 0, 2},
                      {7, 0, 2}, {6, 1, 4}, {4, 0, 3}, {8, 0, 3}, {8, 1, 3}};
  for (const Row& r : rows) EXPECT_EQ(classify_anchor_section(r.form, r.port), r.category) << r.form;
  EXPECT_TRUE(is_wall_category(0));
  EXPECT_TRUE(is_wall_category(4));
  EXPECT_FALSE(is_wall_category(3));
}

TEST_F(Subgrade, Widths) {
  AnchorWidthInputs in{0.00005, 0.0, 1.6, false};  // effective widths of 0.00005 count as not given
  AnchorWidths w = set_anchor_widths(in, 0, 0.0, 2.0);
  EXPECT_DOUBLE_EQ(w.loaded[0], 1.6);
  EXPECT_DOUBLE_EQ(w.loaded[1], 1.6);
  EXPECT_DOUBLE_EQ(w.factor[1], 1.6);
  EXPECT_DOUBLE_EQ(w.diameter[0], 0.0);
  in = {1.2, 0.8, 1.6, false};
  w = set_anchor_widths(in, 2, 0.0, 2.0);
  EXPECT_DOUBLE_EQ(w.loaded[1], 1.2);
  EXPECT_DOUBLE_EQ(w.factor[0], 0.8);
  in.per_unit_width = true;
  w = set_anchor_widths(in, 4, 0.0, 2.0);
  EXPECT_DOUBLE_EQ(w.loaded[0], 1.0);
  EXPECT_DOUBLE_EQ(w.factor[1], 1.0);
  // A pile: D = 0.6096 m, after 2 mm of corrosion 0.6076 m; factors 1.
  w = set_anchor_widths(in, 1, 609.6, 2.0);
  EXPECT_DOUBLE_EQ(w.loaded[0], 0.6096);
  EXPECT_DOUBLE_EQ(w.diameter[1], 0.6076);
  EXPECT_DOUBLE_EQ(w.loaded[1], 0.6076);
  EXPECT_DOUBLE_EQ(w.factor[0], 1.0);
}

TEST_F(Subgrade, PipeSheetPilesAreLoadedOverThePipeDiameter) {
  const AnchorPileDimensions row{800.0, 300.0};
  EXPECT_DOUBLE_EQ(anchor_pile_width(4, row), 800.0);
  EXPECT_DOUBLE_EQ(anchor_pile_width(9, row), 800.0);
  EXPECT_DOUBLE_EQ(anchor_pile_width(8, row), 300.0);
  EXPECT_DOUBLE_EQ(anchor_pile_width(1, row), 0.0);
}

TEST_F(Subgrade, KhBySwitch) {
  HkeConditions c;
  c.n_value = 10.0;
  const double d[2] = {0.6, 0.598}, ei[2] = {150000.0, 140000.0};
  struct Row {
    int method;
    double kh;
  };
  c.subgrade_value = 12345.0;
  const Row rows[] = {{1, 12345.0}, {2, 20000.0}, {3, 15000.0}, {7, 17598.6}, {8, 21143.5}};
  for (const Row& r : rows) {
    c.subgrade_method = r.method;
    const SubgradeByCase s = calc_subgrade_by_switch(c, 1, d, ei);
    for (int k = 0; k < 3; ++k)
      for (int st = 0; st < 2; ++st) EXPECT_DOUBLE_EQ(s.kh[k][st], r.kh) << r.method;
  }
  c.subgrade_method = 4;
  c.road_loading_width = 1.0;
  const SubgradeByCase s = calc_subgrade_by_switch(c, 9, d, ei);
  EXPECT_DOUBLE_EQ(s.kh[0][0], 33309.0);
  EXPECT_DOUBLE_EQ(s.kh[2][1], s.kh[0][1]);
  EXPECT_DOUBLE_EQ(s.e0[0], 28000.0);
  EXPECT_DOUBLE_EQ(s.input, 10.0);
  c.subgrade_method = 9;
  kpz::test::EngineFolder folder;
  const auto out = kpz::test::run_engine_routine(folder.path(), "", [&] { calc_subgrade_by_switch(c, 1, d, ei); });
  EXPECT_EQ(out.exit_code, 1);
  ASSERT_EQ(out.boxes.size(), 1u);
  EXPECT_NE(out.boxes[0].find("横方向地盤反力係数(Kh)が計算できません"), std::string::npos);
}

}  // namespace
