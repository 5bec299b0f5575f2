/*
 * Computes line intersections and polygon areas from plain coordinates, keeping no state between
 * calls. The intersection divides cross products to place the point on both lines, then reports
 * through added flags which segment it misses.
 */
#include "engines/kit/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engines/kit/rounding.h"

namespace kpz::kit {

double cross_product_2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  return (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
}

int intersect_segments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& x, double& y) {
  x = 0.0;
  y = 0.0;
  const double a = cross_product_2d(x1, y1, x2, y2, x3, y3, x4, y4);
  if (std::fabs(a) < 1e-10) return kSegmentsParallel;
  // This is -a with the segments swapped, so the parallel test above also keeps the division by b
  // away from zero.
  const double b = cross_product_2d(x3, y3, x4, y4, x1, y1, x2, y2);
  const double c = cross_product_2d(x1, y1, x3, y3, x3, y3, x4, y4);
  const double d = cross_product_2d(x3, y3, x1, y1, x1, y1, x2, y2);
  const double t = c / a;  // position along P1P2
  const double u = d / b;  // position along P3P4
  if (std::fabs(u) < std::fabs(t)) {
    x = x3 + u * (x4 - x3);
    y = y3 + u * (y4 - y3);
  } else {
    x = x1 + t * (x2 - x1);
    y = y1 + t * (y2 - y1);
  }
  int result = 0;
  if (t < 0.0 || t > 1.0) result += kOutsideFirstSegment;
  if (u < 0.0 || u > 1.0) result += kOutsideSecondSegment;
  return result;
}

double calc_polygon_area(std::span<const double> xs, std::span<const double> ys) {
  const std::size_t n = std::min(xs.size(), ys.size());
  if (n < 3) return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0.
    const double before = xs[(i + n - 1) % n];
    const double after = xs[(i + 1) % n];
    sum += round_to_decimals((before - after) * ys[i], 8);
  }
  // The sum's sign follows the direction of travel; the unit square (0,0), (1,0), (1,1), (0,1)
  // sums to 2, giving area 1.
  return std::fabs(sum) / 2.0;
}

}  // namespace kpz::kit
