/*
 * Places a point against a closed polygon by adding up the angles its edges subtend at that point.
 * The edge test runs first and settles such points by itself. polygon_orientation supplies the
 * flag that makes the walk clockwise, which gives an inside point a positive sum.
 */
#include "engines/anchorage/polygon.h"

#include <cmath>
#include <numbers>

namespace kpz::hke {

int polygon_orientation(const double* xs, const double* ys, int n) {
  int lowest = 0;
  double smallest = 999999.9;
  for (int i = 0; i < n; ++i)
    if (ys[i] < smallest) {
      smallest = ys[i];
      lowest = i;
    }
  const int next = lowest + 1;
  // The strict comparison keeps the first of equal minima, so lowest is never the repeated vertex
  // n − 1 and next stays in range. Before vertex 0 comes n − 2, since n − 1 is the same point.
  const int previous = lowest == 0 ? n - 2 : lowest - 1;
  const double to_next = std::atan2(ys[next] - ys[lowest], xs[next] - xs[lowest]);
  const double to_previous = std::atan2(ys[previous] - ys[lowest], xs[previous] - xs[lowest]);
  return to_next < to_previous ? 1 : 0;
}

namespace {

// The winding sum cannot tell a point on an edge (an angle step of ±π).
bool on_an_edge(double px, double py, const double* xs, const double* ys, int n) {
  constexpr double kTolerance = 0.0001;
  for (int i = 0; i + 1 < n; ++i) {
    const double dx = xs[i + 1] - xs[i], dy = ys[i + 1] - ys[i];
    const double length = std::hypot(dx, dy);
    if (length < kTolerance) {
      if (std::hypot(px - xs[i], py - ys[i]) < kTolerance) return true;
      continue;
    }
    const double across = std::fabs(dx * (py - ys[i]) - dy * (px - xs[i])) / length;
    const double along = (dx * (px - xs[i]) + dy * (py - ys[i])) / length;
    if (across < kTolerance && along > -kTolerance && along < length + kTolerance) return true;
  }
  return false;
}

}  // namespace

int locate_point_in_polygon(double px, double py, const double* xs, const double* ys, int n, int reverse) {
  if (on_an_edge(px, py, xs, ys, n)) return 2;
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  auto angle = [&](int v) {
    const double a = std::atan2(ys[v] - py, xs[v] - px);
    return a < 0.0 ? a + kTwoPi : a;
  };
  double sum = 0.0;
  for (int i = 0; i <= n - 2; ++i) {
    const int from = reverse == 1 ? n - 1 - i : i;
    const int to = reverse == 1 ? n - 2 - i : i + 1;
    double c = angle(from) - angle(to);
    // Brings a step across the 0/2π seam back within ±π: from 10° to 350° gives −340°, which
    // becomes +20°.
    if (c < -std::numbers::pi) c += kTwoPi;
    if (c > std::numbers::pi) c -= kTwoPi;
    sum += c;
  }
  if (std::fabs(sum - kTwoPi) < 0.001) return 0;
  if (std::fabs(sum) < 0.001) return 1;
  return 2;
}

}  // namespace kpz::hke
