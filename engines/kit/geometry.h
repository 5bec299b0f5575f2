#pragma once
// Plane geometry shared by the earth-pressure engine, the anchorage engine and
// the anchorage report: segment intersection, cross product, polygon area.

#include <span>

namespace kpz::kit {

// (x2 - x1)(y4 - y3) - (y2 - y1)(x4 - x3): the cross product of P1P2 and P3P4.
double cross_product_2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

inline constexpr int kSegmentsParallel = -1;
inline constexpr int kOutsideFirstSegment = 1;
inline constexpr int kOutsideSecondSegment = 2;

// Intersection of the lines through P1P2 and P3P4. Returns kSegmentsParallel
// (point (0, 0)) for parallel lines, else 0 when the point lies on both segments,
// plus kOutsideFirstSegment and/or kOutsideSecondSegment. The point is taken along
// the segment whose parameter is smaller in magnitude, which keeps it closest to
// an end point that was given exactly.
int intersect_segments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& x, double& y);

// Area of the closed polygon (shoelace sum, each term rounded to 8 decimals by
// the program's rounding rule); fewer than 3 points give 0. Uses the shorter of
// the two lists.
double calc_polygon_area(std::span<const double> xs, std::span<const double> ys);

}  // namespace kpz::kit
