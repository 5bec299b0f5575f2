// The backfill wedge's point-in-polygon tests on the unit square, walked either way.

#include "engines/anchorage/polygon.h"

#include <gtest/gtest.h>

namespace {

TEST(Polygon, UnitSquareBothWays) {
  const double ccw_x[5] = {0, 1, 1, 0, 0}, ccw_y[5] = {0, 0, 1, 1, 0};
  const double cw_x[5] = {0, 0, 1, 1, 0}, cw_y[5] = {0, 1, 1, 0, 0};
  EXPECT_EQ(kpz::hke::polygon_orientation(ccw_x, ccw_y, 5), 1);
  EXPECT_EQ(kpz::hke::polygon_orientation(cw_x, cw_y, 5), 0);
  for (auto [xs, ys] : {std::pair{ccw_x, ccw_y}, std::pair{cw_x, cw_y}}) {
    const int reverse = kpz::hke::polygon_orientation(xs, ys, 5);
    EXPECT_EQ(kpz::hke::locate_point_in_polygon(0.5, 0.5, xs, ys, 5, reverse), 0);
    EXPECT_EQ(kpz::hke::locate_point_in_polygon(2.0, 0.5, xs, ys, 5, reverse), 1);
    const int edge = kpz::hke::locate_point_in_polygon(1.0, 0.5, xs, ys, 5, reverse);
    EXPECT_EQ(edge, 2);
    EXPECT_TRUE(kpz::hke::inside_backfill_wedge(edge));  // a slab start on the edge is inside
  }
  EXPECT_FALSE(kpz::hke::inside_backfill_wedge(1));
}

}  // namespace
