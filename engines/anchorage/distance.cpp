/*
 * Traces the failure planes between front wall and anchorage layer by layer and adds up their
 * horizontal runs. calc_anchorage_distance climbs the active plane from the wall to a meeting
 * point, then appends the descending passive plane to the same segment arrays. The wedge from
 * set_backfill_geometry must be in the record first, because both walks test it to change over to
 * the replacement layers. converge_fixed_tie_level repeats that calculation for changing tie
 * angles. calc_slab_plane_intersection keeps the active segments of an earlier calculation and
 * rebuilds the passive ones.
 */
#include "engines/anchorage/distance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/kit/engine.h"
#include "engines/kit/geometry.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

constexpr double kPi = 3.141592653589793;
// Depths closer than this count as equal; it is one unit of the third decimal that round3 keeps.
constexpr double kTol = 0.001;

double rad(double degrees) { return degrees * kPi / 180.0; }

double round3(int exact, double v) { return exact ? v : kit::round_to_decimals(v, 3); }

// A plane at 0 degrees never rises: its run would be a division by tan 0.
double tan_of_layer_angle(double degrees) {
  const double t = std::tan(rad(degrees));
  if (std::fabs(t) < 1e-10)
    kit::stop_with_error("(ERROR)-崩壊角が0度の層があります.前面矢板-控え工間距離が計算できません.");
  return t;
}

// The two angles of the layer are averaged and, unless exact, rounded to one decimal: 52.31 and
// 52.43 give 52.37, used as 52.4.
double mean_angle(int exact, const HkeSoilLayer& layer) {
  const double mean = (layer.failure_angle[0] + layer.failure_angle[1]) / 2.0;
  const double angle = exact ? mean : kit::round_to_decimals(mean, 1);
  // Called for its check alone: a zero angle stops the program here, before a run is divided by
  // its tangent.
  tan_of_layer_angle(angle);
  return angle;
}

// Segments beyond the record's room would overwrite the sums behind them.
void check_room(int k) {
  // Index 17 is the last one with room. The walks also call this before writing angle[k], which
  // happens ahead of put_segment.
  if (k >= kMaxDistanceSegments)
    kit::stop_with_error("(ERROR)-崩壊面の区間数が18を超えます.前面矢板-控え工間距離が計算できません.");
}

// Stores one segment and nothing else: the caller advances k and adds the run to the active or
// passive sum.
void put_segment(AnchorDistanceRecord& r, int k, double lower, double height, double angle, double run) {
  check_room(k);
  r.lower_depth[k] = lower;
  r.height[k] = height;
  r.angle[k] = angle;
  r.run[k] = run;
}

struct Point {
  bool found = false;
  double z = 0, x = 0;
};

// Extends the plane from (z, x) to the reference line and accepts the crossing if it is reached
// before the plane leaves the layer through its top. Angles are measured from the vertical, so a +
// 90 makes x grow while the depth shrinks.
Point intersect_reference_line(const HkeConditions& c, const DistanceSetting& s, double top, double z, double x,
                               double a) {
  const double g = s.protrusion >= 0.0001 && s.ground_below_tie != 1 ? s.reference_depth + s.protrusion
                                                                      : s.reference_depth;
  // 90 degrees is a horizontal line at depth g; otherwise the line falls with the tie, by tan(tie
  // angle) per unit of x.
  const double line = c.plane_intersection_switch != 0 ? kPi / 2 : rad(90.0 - c.tie_angle_section);
  Point p;
  intersect_lines_at_angles(g, 0.0, line, z, x, rad(a + 90.0), p.z, p.x);
  p.z = round3(s.exact, p.z);
  p.x = round3(s.exact, p.x);
  // With a layer top at 2.0, crossings at 2.5 and 1.9995 count as found; one at 1.5 lies in a
  // layer further up and is left to the next pass.
  p.found = !(std::fabs(top - p.z) >= kTol && top >= p.z);
  return p;
}

// direction 0: a plane going up from (z, x), d1 the layer top and d2 its bottom;
// direction 1: going down, d1 the bottom and d2 the top.
Point intersect_backfill_face(int exact, int direction, double d1, double d2, const BackfillWedge& w, double z,
                              double x, double a) {
  Point p;
  if (w.replacement_switch != 2) return p;
  // The start must lie within the wedge's depths. The end the plane is heading for is excluded: a
  // rising plane at the top or a descending one at the bottom has no face left ahead of it.
  if (direction == 0 ? !(w.top + kTol <= z && z <= w.bottom) : !(w.top <= z && z <= w.bottom - kTol)) return p;
  double zi = 0, xi = 0;
  intersect_lines_at_angles(w.top, w.top_x, rad(w.face_angle), z, x, rad(a + 90.0), zi, xi);
  const double xmin = std::min(w.top_x, w.bottom_x);
  // The face's line is met only at or below the wedge's bottom. A rising plane already beyond the
  // smaller face x then gets its own start point as the crossing; a descending one gets none.
  if (std::fabs(w.bottom - zi) < kTol || zi > w.bottom) {
    p = {direction == 0 && x > xmin, z, x};
    return p;
  }
  // The mirror case at or above the wedge's top: a descending plane counts as crossing at its
  // start point, a rising one only when it already stands beyond the smaller face x.
  if (std::fabs(w.top - zi) < kTol || zi < w.top) {
    p = {direction == 1 || x > xmin, z, x};
    return p;
  }
  zi = round3(exact, zi);
  xi = round3(exact, xi);
  // Going down, a crossing within the tolerance of either layer boundary is not taken. Going up,
  // the test further below accepts one there.
  if (direction == 1) {
    p = {std::fabs(d1 - zi) >= kTol && zi < d1 && std::fabs(d2 - zi) >= kTol && zi >= d2, zi, xi};
    return p;
  }
  if ((std::fabs(d1 - zi) >= kTol && d1 >= zi) || (std::fabs(d2 - zi) >= kTol && d2 <= zi)) return p;
  // This is a notice only; the crossing is still returned and the calculation goes on with it.
  if (std::fabs(z - w.bottom) < kTol && w.bottom_x < x)
    kit::show_warning_notice("確認",
                             "【矢板間距離の算出】\n主働側崩壊面と裏込めに交点が計算されましたが、置き換え土層→陸側土層となります."
                             "採用している崩壊角を確認してください.");
  p = {true, zi, xi};
  return p;
}

// The layer a rising plane starts in: from the last layer up to layer 1 the first
// with top < z ≤ bottom, else layer 0.
int rising_start_layer(const HkeSoilTable& t, double z) {
  // A depth on a boundary belongs to the layer above, so the first step upward has a height: with
  // layers 0–3 and 3–8, z = 3 gives layer 0. The caller has to rule out an empty table, since 0 is
  // also the fallback.
  for (int i = t.count - 1; i >= 1; --i)
    if (t.layers[i].top < z && z <= t.layers[i].bottom) return i;
  return 0;
}

// The layer a descending plane starts in, -1 when none holds z.
int descending_start_layer(const HkeSoilTable& t, double z) {
  for (int i = 0; i < t.count; ++i) {
    const HkeSoilLayer& l = t.layers[i];
    // Here a boundary depth belongs to the layer below: with layers 0–3 and 3–8, z = 3 gives layer
    // 1. The tolerance lets a z that rounding left just above the first layer's top still find
    // that layer.
    if ((std::fabs(l.top - z) < kTol || l.top < z) && z < l.bottom) return i;
  }
  return -1;
}

// The relative depth of the passive plane: below the tie line, or below the
// reference depth while the tie runs above it.
struct RelativeDepth {
  // S is the fall of the tie accumulated along the runs, U the relative depth reached so far. Both
  // describe the start of the next step.
  double zref = 0, z0 = 0, tan_tie = 0;
  double S = 0, U = 0;

  struct Step {
    // dh is the step's descent, X its horizontal run, Z the tie's fall over X, and rho the
    // relative depth at its end.
    double dh = 0, X = 0, Z = 0, rho = 0;
  };

  // Computes a step without changing S or U. Only the part of the tie's fall below zref reduces
  // the depth gained: with z0 = 0, zref = 1, U = 1.2, dh = 2 and Z = 0.2, S = 1.5 gives 3.0, S = 0
  // gives 3.2, and S = 0.9, where the tie passes zref inside the step, gives 3.1.
  Step step(double dh, double theta, bool first) const {
    Step st;
    st.dh = dh;
    st.X = dh / std::tan(rad(theta));
    st.Z = tan_tie * st.X;
    const double SZ = S + st.Z;
    const bool outside = zref <= S || SZ <= zref;
    if (first)
      st.rho = outside ? (zref <= SZ ? dh + U - st.Z : dh) : dh + (zref - z0) - SZ;
    else
      st.rho = outside ? (zref <= S ? dh + U - st.Z : dh + U) : dh + (zref - z0) + U - SZ;
    return st;
  }
  // Commits a step. It must not be called for the step that passes Y, because run_to needs S and U
  // as they were at that step's start.
  void take(const Step& st) {
    U = st.rho;
    S += st.Z;
  }
  // The run inside the step to where the relative depth reaches Y.
  double run_to(const Step& st, double Y, bool first) const {
    // Inverts step by linear interpolation. If the tie passes zref inside the step, the depth
    // grows along two straight legs that join at run h1 and depth t. For z0 = 0, zref = 1, S =
    // 0.9, U = 1.2, dh = X = 2 and Z = 0.2, h1 is 1.0 and t is 2.2; Y = 2.65 then lies halfway to
    // rho = 3.1, at run 1.5.
    const double SZ = S + st.Z;
    const double X = st.X, Z = st.Z, dh = st.dh;
    if (zref <= S || SZ <= zref) {
      if (zref <= SZ) return (Y - U) * X / (dh - Z);
      return first ? X * Y / dh : (Y - U) * X / dh;
    }
    if (first) {
      const double h1 = X * U / Z;
      const double t = dh * h1 / X;
      return Y <= t ? h1 * Y / t : (Y - t) * (X - h1) / (st.rho - t) + h1;
    }
    const double h1 = ((zref - z0) - S) * X / Z;
    const double t = dh * h1 / X + U;
    return Y <= t ? (Y - U) * h1 / (t - U) : (Y - t) * (X - h1) / (st.rho - t) + h1;
  }
};

// Works from the stored heights and angles, not the stored runs, so segment_count must be set
// before the call.
double total_distance(int exact, const AnchorDistanceRecord& r) {
  double sum = 0;
  for (int k = 0; k < r.segment_count; ++k) sum += round3(exact, r.height[k] / tan_of_layer_angle(r.angle[k]));
  return sum;
}

}  // namespace

// slope is horizontal per vertical: top 1, bottom 6, width 2 and slope 0.5 give bottom_x = 4.5 and
// a face angle of about 26.6 degrees. The angle is taken from the vertical, as
// intersect_lines_at_angles expects.
void set_backfill_geometry(int replacement_switch, double top, double bottom, double top_width, double slope,
                           AnchorDistanceRecord& record) {
  BackfillWedge& w = record.wedge;
  w.replacement_switch = replacement_switch;
  w.top = top;
  w.top_x = top_width;
  w.bottom = bottom;
  w.bottom_x = (bottom - top) * slope + top_width;
  w.face_angle = std::atan2(w.bottom_x - w.top_x, w.bottom - w.top) * 180.0 / kPi;
}

void intersect_lines_at_angles(double z1, double x1, double a1, double z2, double x2, double a2, double& z,
                               double& x) {
  // Each line as p·z + q·x = r.
  auto coefficients = [](double zp, double xp, double a, double& p, double& q, double& r) {
    // Near 90 degrees the tangent grows without bound, so from about 80 degrees on the line is
    // written with the cotangent. This keeps the coefficients small and makes a horizontal line an
    // ordinary case.
    if (std::fabs(std::cos(a)) > 0.17) {
      p = std::tan(a);
      q = -1.0;
      r = std::tan(a) * zp - xp;
    } else {
      const double cot = std::cos(a) / std::sin(a);
      p = 1.0;
      q = -cot;
      r = zp - cot * xp;
    }
  };
  double p1 = 0, q1 = 0, r1 = 0, p2 = 0, q2 = 0, r2 = 0;
  coefficients(z1, x1, a1, p1, q1, r1);
  coefficients(z2, x2, a2, p2, q2, r2);
  // Cramer's rule for the two equations. A horizontal line at depth 1 and a plane rising at 45
  // degrees from (4, 0) give det = -1, z = 1 and x = 3.
  const double det = p1 * q2 - p2 * q1;
  if (std::fabs(det) < 1e-10)
    kit::stop_with_error("(ERROR)-崩壊面と交わる直線が平行です.前面矢板-控え工間距離が計算できません.");
  z = (r1 * q2 - r2 * q1) / det;
  x = (p1 * r2 - p2 * r1) / det;
}

// Fills the segments in walking order, the active plane upward and then the passive plane
// downward. The arrays are not cleared, so entries from segment_count on may hold old values.
void calc_anchorage_distance(const HkeConditions& c, const DistanceSetting& s, const DistanceLayers& layers,
                             double active_start, double passive_start, AnchorDistanceRecord& r) {
  const int exact = s.exact;
  r.active_start = active_start;
  r.passive_start = passive_start;
  r.reserved = 0;
  r.active_sum = 0;
  int k = 0;

  // The active plane rises from the wall to the reference line or the backfill face.
  if (layers.active.count <= 0) kit::stop_with_error("(ERROR)-主働側崩壊角の立ち上げ位置が検索できません.");
  double z = active_start, x = 0;
  int f = rising_start_layer(layers.active, z);
  bool entered = false;
  Point chosen;
  double theta = 0;
  for (bool first = true; f >= 0; --f, first = false) {
    const HkeSoilLayer& l = layers.active.layers[f];
    theta = mean_angle(exact, l);
    check_room(k);
    r.angle[k] = theta;
    const Point b = intersect_backfill_face(exact, 0, l.top, l.bottom, r.wedge, z, x, theta);
    const Point ref = intersect_reference_line(c, s, l.top, z, x, theta);
    // A rising plane meets the deeper crossing first, so the face wins only if it lies below the
    // reference line's crossing: a face at 4.2 beats a line at 3.0.
    if (b.found && (!ref.found || b.z > ref.z)) {
      chosen = b;
      entered = true;
    } else if (ref.found) {
      chosen = ref;
    }
    if (chosen.found) break;
    // The first step starts inside a layer at z; later ones cover their layer's full thickness.
    const double height = first ? z - l.top : l.bottom - l.top;
    const double run = round3(exact, height / tan_of_layer_angle(theta));
    put_segment(r, k, first ? z : l.bottom, height, theta, run);
    x += run;
    r.active_sum += run;
    z = l.top;
    ++k;
  }
  if (!chosen.found) kit::stop_with_error("(ERROR)-主働側崩壊面交点位置が検索できません.");
  // Stores the piece between the last layer boundary and the crossing. It reads z, theta and k by
  // reference, so the same lambda also closes the walk through the replacement layers.
  auto close_active = [&](double zi) {
    // When the crossing lies on the boundary, the previous segment already ends there and no empty
    // one is added.
    if (std::fabs(z - zi) <= kTol) return;
    const double run = round3(exact, (z - zi) / tan_of_layer_angle(theta));
    put_segment(r, k, z, z - zi, theta, run);
    r.active_sum += run;
    ++k;
  };
  close_active(chosen.z);
  double zi = chosen.z, xi = chosen.x;

  if (entered) {
    const HkeSoilTable& t = layers.replacement_active;
    if (t.count <= 0) kit::stop_with_error("(ERROR)-置換え土層主働側崩壊角の立ち上げ位置が検索できません.");
    int g = 0;
    for (int i = t.count - 1; i >= 1; --i)
      if (t.layers[i].top < zi && (std::fabs(zi - t.layers[i].bottom) < kTol || zi < t.layers[i].bottom)) {
        g = i;
        break;
      }
    z = zi;
    // The walk resumes at the sum of the stored runs, so its coordinates agree with the segments
    // recorded so far.
    x = r.active_sum;
    Point met;
    for (bool first = true; g >= 0; --g, first = false) {
      const HkeSoilLayer& l = t.layers[g];
      theta = mean_angle(exact, l);
      check_room(k);
      r.angle[k] = theta;
      met = intersect_reference_line(c, s, l.top, z, x, theta);
      if (met.found) break;
      const double height = first ? z - l.top : l.bottom - l.top;
      const double run = round3(exact, height / tan_of_layer_angle(theta));
      put_segment(r, k, first ? z : l.bottom, height, theta, run);
      x += run;
      r.active_sum += run;
      z = l.top;
      ++k;
    }
    if (!met.found) kit::stop_with_error("(ERROR)-主働側崩壊面交点位置が検索できません.");
    close_active(met.z);
    zi = met.z;
    xi = met.x;
  }

  r.active_count = k;
  r.passive_sum = 0;
  // For this type and method the distance is the active plane's run alone; no passive plane is
  // traced.
  if (c.anchorage_type == 2 && c.coupled_method == 0) {
    r.segment_count = k;
    r.distance = total_distance(exact, r);
    return;
  }

  // The passive plane descends from the meeting point until its depth below the
  // tie line (or the reference depth) reaches the start depth Y of the anchorage.
  const double Y = passive_start;
  RelativeDepth rel;
  rel.zref = s.reference_depth;
  rel.z0 = c.tie_level_depth;
  rel.tan_tie = std::tan(rad(c.tie_angle_section));
  // The tie has already fallen over the active run: with zref = 1, z0 = 0, a tangent of 0.1 and an
  // active sum of 6, S is 0.6 and U starts at 0.4.
  rel.S = std::fabs(rel.z0 - rel.zref) >= 0.0001 ? rel.tan_tie * r.active_sum : 0.0;
  rel.U = rel.zref - rel.z0 - rel.S;

  // Holds the step that passes Y. It is kept back unrecorded, and the code after the walks cuts it
  // off at Y.
  struct Pending {
    RelativeDepth::Step step;
    double upper = 0, layer_top = 0, theta = 0;
    bool first = false, at_face = false;
  } pending;
  bool reached = false;
  bool crossed = false;
  const char* past_last = "(ERROR)-控え工崩壊面立ち上げ位置(lm1/3.0)が計算できません.";
  auto record_step = [&](const RelativeDepth::Step& st, double lower, double height, double th) {
    const double run = round3(exact, height / tan_of_layer_angle(th));
    put_segment(r, k, lower, height, th, run);
    rel.take(st);
    r.passive_sum += run;
    ++k;
    return run;
  };

  z = zi;
  x = xi;
  if (!entered) {
    int g = descending_start_layer(layers.passive, z);
    if (g < 0) kit::stop_with_error("(ERROR)-受働側崩壊面交点位置が検索できません.");
    for (bool first = true; !reached && !crossed; ++g, first = false) {
      if (g >= layers.passive.count) kit::stop_with_error(past_last);
      const HkeSoilLayer& l = layers.passive.layers[g];
      const double th = mean_angle(exact, l);
      check_room(k);
      r.angle[k] = th;
      // The negated angle makes x grow with depth, so the plane descends away from the wall.
      const Point face = intersect_backfill_face(exact, 1, l.bottom, l.top, r.wedge, z, x, -th);
      const double end = face.found ? face.z : l.bottom;
      const RelativeDepth::Step st = rel.step(end - z, th, first);
      // A step that ends exactly at Y is still recorded whole; the next one then passes Y with
      // nothing left to add.
      if (st.rho > Y) {
        pending = {st, z, l.top, th, first, face.found};
        reached = true;
        break;
      }
      // The first passive segment begins at the meeting point, which may lie inside a layer, so
      // its height is taken from z and not from the layer top.
      const bool first_passive = k == r.active_count;
      const double height = first_passive ? end - z : end - l.top;
      x += record_step(st, end, height, th);
      z = end;
      if (face.found) {
        x = face.x;
        crossed = true;
      }
    }
  }
  // Reached when the active plane already entered the replacement soil or the passive plane has
  // just crossed the face into it.
  if (!reached) {
    const HkeSoilTable& t = layers.replacement_passive;
    int g = descending_start_layer(t, z);
    if (g < 0) kit::stop_with_error("(ERROR)-置換え土層受働側崩壊面交点位置が検索できません.");
    const double entry = z;
    // After a crossing this is not the plane's first step, and the formulas must carry on from the
    // U of the steps before.
    for (bool first = !crossed; !reached; ++g, first = false) {
      if (g >= t.count) kit::stop_with_error(past_last);
      const HkeSoilLayer& l = t.layers[g];
      const double th = mean_angle(exact, l);
      check_room(k);
      r.angle[k] = th;
      const RelativeDepth::Step st = rel.step(l.bottom - z, th, first);
      if (st.rho > Y) {
        pending = {st, z, l.top, th, first, false};
        reached = true;
        break;
      }
      const double height = z == entry ? l.bottom - entry : l.bottom - l.top;
      record_step(st, l.bottom, height, th);
      z = l.bottom;
    }
  }

  // The last, partial step up to Y.
  const double h = rel.run_to(pending.step, Y, pending.first);
  // h is a horizontal run; the tangent turns it into the descent. The run stored below is derived
  // again from that height, so height, angle and run of the segment agree.
  const double z_end = pending.upper + round3(exact, std::tan(rad(pending.theta)) * h);
  const double s_top = pending.at_face ? pending.upper : pending.layer_top;
  // If Y falls on a layer boundary, the end equals the top and no segment of zero height is
  // stored.
  if (std::fabs(z_end - s_top) > 0.0001) {
    const double height = z_end - pending.upper;
    const double run = round3(exact, height / tan_of_layer_angle(pending.theta));
    put_segment(r, k, z_end, height, pending.theta, run);
    r.passive_sum += run;
    ++k;
  }
  r.segment_count = k;
  r.distance = total_distance(exact, r);
}

void converge_fixed_tie_level(HkeConditions& c, const DistanceSetting& s, const DistanceLayers& layers,
                              double active_start, double passive_start, AnchorDistanceRecord& record) {
  const double z0 = c.tie_level_depth, zf = c.anchor_pile_tie;
  // Recalculates the whole record as a side effect and returns the tie's depth at the anchorage
  // for the current angle.
  auto tie_end = [&] {
    calc_anchorage_distance(c, s, layers, active_start, passive_start, record);
    return std::tan(rad(c.tie_angle_section)) * record.distance + z0;
  };
  c.tie_angle_section = 0;
  double previous = 0;
  for (int i = 0; i < 100; ++i) {
    if (std::fabs(tie_end() - zf) < 0.05) return;
    previous = c.tie_angle_section;
    // Averaging the new angle with the old damps the iteration: from 0 degrees, a drop of 1 over a
    // distance of 10 asks for 5.71 and moves to 2.86.
    c.tie_angle_section = (std::atan2(zf - z0, record.distance) * 180.0 / kPi + c.tie_angle_section) / 2.0;
  }
  // If averaging does not settle, the interval between the last two angles is bisected. A tie
  // ending above zf raises the lower bound, one ending below it lowers the upper bound. On return
  // the angle in c is the one the record was calculated with.
  double lo = std::min(c.tie_angle_section, previous), hi = std::max(c.tie_angle_section, previous);
  for (int i = 0; i < 100; ++i) {
    c.tie_angle_section = (lo + hi) / 2.0;
    const double y = tie_end();
    if (std::fabs(y - zf) < 0.05) return;
    (y < zf ? lo : hi) = c.tie_angle_section;
  }
  kit::stop_with_error("(ERROR)-[タイ材取付位置固定] 収束計算で前面矢板-控え工間距離が計算できません.");
}

double calc_slab_plane_intersection(const HkeConditions& c, int start_position, double distance,
                                    const HkeSoilTable& passive, const HkeSoilTable& replacement_passive,
                                    double slab_start, AnchorDistanceRecord& r) {
  struct Segment {
    double lower, height, angle, run;
  };
  // Collected in walking order and stored in reverse, so the passive segments in the record run
  // downward as calc_anchorage_distance leaves them.
  std::vector<Segment> rising;  // from the slab upward
  double z = slab_start, x = distance;
  bool go_on = start_position == 0;
  bool first = true;
  if (start_position == 1) {
    int g = descending_start_layer(replacement_passive, z);
    if (g < 0) kit::stop_with_error("(ERROR)-置換え土層受働側崩壊面交点位置が検索できません.");
    for (; g >= 0; --g, first = false) {
      const HkeSoilLayer& l = replacement_passive.layers[g];
      const double th = mean_angle(0, l);
      const Point face = intersect_backfill_face(0, 0, l.top, l.bottom, r.wedge, z, x, 180.0 - th);
      // intersect_backfill_face can return the start point itself; that is no crossing ahead, and
      // the step up to the layer top is taken instead.
      if (face.found && (std::fabs(face.z - z) > 0.0001 || std::fabs(face.x - x) > 0.0001)) {
        const double height = first ? slab_start - face.z : l.bottom - face.z;
        rising.push_back({first ? slab_start : l.bottom, height, th, round3(0, height / tan_of_layer_angle(th))});
        z = face.z;
        x = face.x;
        // The next walk starts at the face, inside a layer, so its first height must again be
        // measured from z.
        first = true;
        go_on = true;
        break;
      }
      const double height = first ? slab_start - l.top : l.bottom - l.top;
      const double run = round3(0, height / tan_of_layer_angle(th));
      rising.push_back({first ? slab_start : l.bottom, height, th, run});
      x -= run;
      z = l.top;
    }
  }
  // A plane that started outside the wedge and never met the face has ended at the top of the
  // replacement layers and skips this walk.
  if (go_on) {
    int g = descending_start_layer(passive, z);
    if (g < 0) kit::stop_with_error("(ERROR)-裏込め土層受働側崩壊面交点位置が検索できません.");
    const double from = z;
    for (; g >= 0; --g, first = false) {
      const HkeSoilLayer& l = passive.layers[g];
      const double th = mean_angle(0, l);
      const double height = first ? from - l.top : l.bottom - l.top;
      const double run = round3(0, height / tan_of_layer_angle(th));
      rising.push_back({first ? from : l.bottom, height, th, run});
      x -= run;
    }
  }

  const int na = r.active_count;
  int k = na;
  r.passive_sum = 0;
  for (auto it = rising.rbegin(); it != rising.rend(); ++it, ++k) {
    put_segment(r, k, it->lower, it->height, it->angle, it->run);
    r.passive_sum += it->run;
  }
  r.segment_count = k;

  // Rebuilds a segment's upper depth from its rounded run, so that the corners fit the x values:
  // lower depth 5, 45 degrees and run 3 give 2.
  auto top_of = [&](int i) { return r.lower_depth[i] - std::tan(rad(r.angle[i])) * r.run[i]; };
  bool found = false;
  double cx = 0, cz = 0;
  if (na > 0 && k > na) {
    // The active plane is stored from its start upward: walk it from the top down.
    double ax = r.active_sum, az = top_of(na - 1);
    for (int i = na - 1; i >= 0 && !found; --i) {
      const double ax2 = ax - r.run[i], az2 = r.lower_depth[i];
      // The passive polyline is walked again from its top for each active segment. Its x starts at
      // the given distance less the passive runs.
      double px = distance - r.passive_sum, pz = top_of(na);
      for (int j = na; j < k && !found; ++j) {
        const double px2 = px + r.run[j], pz2 = r.lower_depth[j];
        if (kit::intersect_segments(ax, az, ax2, az2, px, pz, px2, pz2, cx, cz) == 0) found = true;
        px = px2;
        pz = pz2;
      }
      ax = ax2;
      az = az2;
    }
  }
  if (!found) kit::stop_with_error("(ERROR)-主働崩壊面と受働崩壊面の交点が検索できません.");
  // Depths grow downward, so a larger cz is below the water. The check applies only if the
  // residual water lies below the ground surface.
  if (c.residual_water > c.ground_surface && cz > c.residual_water)
    kit::stop_with_error("(ERROR)-交点位置が残留水位よりも下です.港湾基準では､RWLよりも上となっています.");
  r.slab_depth = kit::round_to_decimals(cz, 3) - c.ground_surface;
  r.slab_x = kit::round_to_decimals(cx, 3);
  // The given distance replaces the one the earlier calculation left in the record.
  r.distance = distance;
  return r.slab_depth;
}

}  // namespace kpz::hke
