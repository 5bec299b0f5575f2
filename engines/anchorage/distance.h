#pragma once
// The distance between front wall and anchorage: the active failure plane of the
// front wall and the passive plane of the anchorage traced as polylines through
// the layers of one case, the tie angle iterated to a fixed anchorage tie depth,
// and an anchor slab's passive plane at a given distance.

#include <array>

#include "engines/anchorage/conditions.h"

namespace kpz::hke {

inline constexpr int kMaxDistanceSegments = 18;

// The backfill wedge against the front wall; the replacement soil lies on the
// land side of its sloping face. Depths below the tie level, x from the wall.
struct BackfillWedge {
  int replacement_switch = 0;  // 1 none, 2 replacement soil used
  double top = 0, top_x = 0, bottom = 0, bottom_x = 0;
  double face_angle = 0;  // degrees
};

struct AnchorDistanceRecord {
  int segment_count = 0;
  int reserved = 0;
  int active_count = 0;  // segments 0 … active_count − 1 are the active plane
  std::array<double, kMaxDistanceSegments> lower_depth{}, height{}, angle{}, run{};  // angle in degrees
  double active_sum = 0, passive_sum = 0;
  double distance = 0;
  double active_start = 0, passive_start = 0;
  double slab_x = 0, slab_depth = 0;  // the slab's crossing, its depth below the ground
  int reduced_pressure_flag = 0;
  BackfillWedge wedge;
};

// The four layer sets of a case: failure angles of the active sets are active
// angles, of the passive sets passive ones.
struct DistanceLayers {
  const HkeSoilTable& active;
  const HkeSoilTable& passive;
  const HkeSoilTable& replacement_active;
  const HkeSoilTable& replacement_passive;
};

// Where the planes meet: z_ref, and the run-wide values the planes read.
struct DistanceSetting {
  double reference_depth = 0;  // ground depth, or the tie depth
  int exact = 0;               // 1: nothing rounded (iterative searches)
  int ground_below_tie = 0;
  double protrusion = 0;
};

void set_backfill_geometry(int replacement_switch, double top, double bottom, double top_width, double slope,
                           AnchorDistanceRecord& record);

// Lines through (z, x) with x − x0 = tan(a)(z − z0), a in radians. Parallel lines
// end the program with their box.
void intersect_lines_at_angles(double z1, double x1, double a1, double z2, double x2, double a2, double& z,
                               double& x);

// Both planes into the record; the record's distance is the result. Every failure
// ends the program with its box.
void calc_anchorage_distance(const HkeConditions& c, const DistanceSetting& s, const DistanceLayers& layers,
                             double active_start, double passive_start, AnchorDistanceRecord& record);

// The tie angle in the cross section iterated until the tie reaches the fixed
// anchorage tie depth at the computed distance; the converged angle stays in c.
void converge_fixed_tie_level(HkeConditions& c, const DistanceSetting& s, const DistanceLayers& layers,
                              double active_start, double passive_start, AnchorDistanceRecord& record);

// An anchor slab at the given distance: its passive plane replaces the record's
// passive segments and the crossing with the active plane is stored. start_position:
// 0 inside the backfill wedge (or none), 1 outside. Returns the crossing's depth
// below the ground.
double calc_slab_plane_intersection(const HkeConditions& c, int start_position, double distance,
                                    const HkeSoilTable& passive, const HkeSoilTable& replacement_passive,
                                    double slab_start, AnchorDistanceRecord& record);

}  // namespace kpz::hke
