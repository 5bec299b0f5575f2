#pragma once
// Point-in-polygon tests of the backfill wedge. The polygon is closed: vertex
// n − 1 repeats vertex 0.

namespace kpz::hke {

// 1 when the polygon runs counter-clockwise, else 0.
int polygon_orientation(const double* xs, const double* ys, int n);

// 0 inside, 1 outside (by the winding sum), 2 on an edge (within 0.0001 m) or undecided.
// reverse = the polygon's orientation walks it so that inside sums to +2π.
int locate_point_in_polygon(double px, double py, const double* xs, const double* ys, int n, int reverse);

// An anchor slab whose start lies on the edge of the backfill wedge counts as inside it.
inline bool inside_backfill_wedge(int location) { return location != 1; }

}  // namespace kpz::hke
