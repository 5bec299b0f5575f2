#include <gtest/gtest.h>

#include <vector>

#include "engines/kit/geometry.h"

using namespace kpz::kit;

TEST(IntersectSegments, PointAndCodeAgainstHandWorkedCases) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int code;
    double x, y;
  } cases[] = {
      // crossing inside both segments
      {0, 0, 2, 0, 1, -1, 1, 1, 0, 1, 0},
      // the line through P3P4 meets P1P2 beyond P2
      {0, 0, 1, 0, 2, -1, 2, 1, kOutsideFirstSegment, 2, 0},
      // beyond the end of P3P4 only
      {0, 0, 4, 4, 0, 4, 1, 3, kOutsideSecondSegment, 2, 2},
      // outside both
      {0, 0, 1, 1, 3, 0, 4, -1, kOutsideFirstSegment + kOutsideSecondSegment, 1.5, 1.5},
      // touching at an end point counts as on the segment
      {0, 0, 2, 2, 2, 2, 4, 0, 0, 2, 2},
      // parallel and collinear lines
      {0, 0, 1, 0, 0, 1, 1, 1, kSegmentsParallel, 0, 0},
      {0, 0, 1, 1, 2, 2, 3, 3, kSegmentsParallel, 0, 0},
  };
  for (const auto& c : cases) {
    double x = -7, y = -7;
    EXPECT_EQ(intersect_segments(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y), c.code)
        << c.x1 << "," << c.y1 << " " << c.x3 << "," << c.y3;
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
}

TEST(IntersectSegments, CrossProductSign) {
  EXPECT_DOUBLE_EQ(cross_product_2d(0, 0, 1, 0, 0, 0, 0, 1), 1.0);
  EXPECT_DOUBLE_EQ(cross_product_2d(0, 0, 0, 1, 0, 0, 1, 0), -1.0);
  EXPECT_DOUBLE_EQ(cross_product_2d(1, 1, 3, 2, 5, 5, 9, 7), 0.0);  // parallel
}

TEST(PolygonArea, ShoelaceOfKnownFigures) {
  struct Case {
    std::vector<double> x, y;
    double area;
  } cases[] = {
      {{0, 1, 1, 0}, {0, 0, 1, 1}, 1.0},               // unit square, counter-clockwise
      {{0, 0, 1, 1}, {0, 1, 1, 0}, 1.0},               // the same clockwise
      {{0, 4, 0}, {0, 0, 3}, 6.0},                     // right triangle 3-4-5
      {{0, 4, 4, 2, 0}, {0, 0, 2, 4, 2}, 12.0},        // a house: 4x2 box and a roof of 4
      {{0, 10, 10, 0}, {-1.5, -1.5, -4.5, -4.5}, 30},  // below the datum
      {{0, 1}, {0, 1}, 0.0},                           // two points
      {{}, {}, 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(calc_polygon_area(c.x, c.y), c.area, 1e-9) << c.x.size();
}
