/*
 * Finds the surcharge that an irregular ground surface puts on each active layer, using a wedge
 * behind the wall. A failure line is carried up from the row's bottom through the working rows to
 * the ground; the soil above the first working row and the loads on the ground, divided by the
 * wedge's width at that row's top, give the surcharge. The top end of a row reuses the bottom end
 * of the row above, so rows must be worked downwards. The persistent wedges need one pass per row,
 * while the seismic ones iterate because angle and surcharge depend on each other.
 */
#include "engines/earthpressure/irregular_ground.h"

#include <cmath>
#include <vector>

#include "engines/earthpressure/coefficients.h"
#include "engines/earthpressure/layer_pressure.h"
#include "engines/kit/angles.h"
#include "engines/kit/engine.h"
#include "engines/kit/geometry.h"
#include "engines/kit/levels.h"
#include "engines/kit/rounding.h"

namespace kpz::ep {
namespace {

using kit::round_to_decimals;


struct Point {
  double x, y;
};

bool near(const Point& a, const Point& b) { return std::fabs(a.x - b.x) < 0.001 && std::fabs(a.y - b.y) < 0.001; }

void add_point(std::vector<Point>& polygon, std::size_t at, const Point& p) {
  // Checked before the insertion, so a polygon never grows past MAX_WEDGE_POINTS.
  if (polygon.size() >= MAX_WEDGE_POINTS) kit::stop_with_error("(ERROR)-仮想くさびの座標数が多すぎます.");
  polygon.insert(polygon.begin() + static_cast<std::ptrdiff_t>(at), p);
}

// Splits the polygon's edges (not the closing one) where they cross the level.
void cut_at_level(std::vector<Point>& polygon, double level) {
  for (std::size_t e = 0; e + 1 < polygon.size(); ++e) {
    double x = 0, y = 0;
    if (kit::intersect_segments(polygon[e].x, polygon[e].y, polygon[e + 1].x, polygon[e + 1].y, 0.0, level,
                                kWedgeCutLength, level, x, y) != 0)
      continue;
    const Point p{round_to_decimals(x, 4), round_to_decimals(y, 4)};
    // A cut that falls on an end of the edge adds nothing, which keeps double points out of the
    // polygon.
    if (near(p, polygon[e]) || near(p, polygon[e + 1])) continue;
    add_point(polygon, e + 1, p);
    // Steps over the half edge that starts at the new point, since it begins on the level just
    // cut.
    ++e;
  }
}

double polygon_area(const std::vector<Point>& points) {
  std::vector<double> xs, ys;
  for (const Point& p : points) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  return kit::calc_polygon_area(xs, ys);
}

}  // namespace

int average_clay_failure_angle(double top, double bottom, double given_angle_degrees, double& angle) {
  // Only the given angle is in degrees; top, bottom and the result are in radians. A negative
  // angle means none was found, and the given one takes its place: top -1, bottom 0.8 and 45
  // degrees give (0.785 + 0.8) / 2 = 0.793.
  const double given = kit::radians(given_angle_degrees);
  if (top < 0 && bottom < 0) angle = given;
  else if (top < 0) angle = (given + bottom) / 2.0;
  else if (bottom < 0) angle = (top + given) / 2.0;
  else angle = (top + bottom) / 2.0;
  return 0;
}

int calc_wedge_weight_above_crown(const WedgeSetting& w, int i, double x, double y, double& ground_x,
                                  double& ground_y, double& weight) {
  const double top = w.rows[0].top_level;
  // No soil lies above this point, so it is itself the ground point. The weight is left as it came
  // in; the function only adds to it, so the caller must start it at zero.
  if (top == y) {
    ground_x = x;
    ground_y = y;
    return 0;
  }
  // The failure line goes on up to the top of the table at the first working layer's angle.
  const double top_x = x + (top - y) / std::tan(w.rows[w.first_row].wedge_angles[i]);
  const GroundSurface& g = *w.ground;
  // Ground segments are tried from the first point on, and the first one the failure line meets is
  // kept.
  int segment = -1;
  for (int s = 0; s + 1 < g.count; ++s) {
    double px = 0, py = 0;
    if (kit::intersect_segments(x, y, top_x, top, g.points[s].offset, g.points[s].level, g.points[s + 1].offset,
                                g.points[s + 1].level, px, py) == 0) {
      ground_x = round_to_decimals(px, 4);
      ground_y = round_to_decimals(py, 4);
      segment = s;
      break;
    }
  }
  // Without a crossing there is no closed wedge to weigh, so the run ends here.
  if (segment < 0) kit::stop_with_error("");

  // The outline follows the ground from its first point to the crossing and then the failure line
  // down to (x, y). The edge back to the start is implied.
  std::vector<Point> polygon;
  for (int p = 0; p <= segment; ++p) add_point(polygon, polygon.size(), {g.points[p].offset, g.points[p].level});
  add_point(polygon, polygon.size(), {ground_x, ground_y});
  add_point(polygon, polygon.size(), {x, y});
  // Rows are taken upwards from the one just above the first working row. Each step cuts the
  // outline at the row's top; its bottom was cut in the step before or is the base of the wedge.
  // The points within the two levels then form the part that carries the row's unit weight.
  for (int k = w.first_row - 1; k >= 0; --k) {
    const double row_top = w.rows[k].top_level, row_bottom = w.rows[k + 1].top_level;
    cut_at_level(polygon, row_top);
    std::vector<Point> part;
    for (const Point& p : polygon)
      if (p.y > row_bottom - kit::kLevelBandTolerance && p.y < row_top + kit::kLevelBandTolerance) part.push_back(p);
    weight += round_to_decimals(polygon_area(part) * w.rows[k].layer_unit_weight, 4);
  }
  return 0;
}

double calc_wedge_surcharge(const WedgeSetting& w, int i, int end, WedgeTable& wedges) {
  WedgeEnd& out = wedges.ends[i][end];
  const GroundSurface& g = *w.ground;
  if (end == 0) {
    // The end is copied whole, so the bottom of row i - 1 must already have been calculated.
    if (i > w.first_row) {
      out = wedges.ends[i - 1][1];
      return out.surcharge;
    }
    out = {};
    // At the wall itself there is no wedge yet, so the surcharge is that of the ground point at
    // offset 0 and crown level, or zero if no point matches exactly.
    for (int p = 0; p < g.count; ++p)
      if (g.points[p].offset == 0.0 && g.points[p].level == w.crown_level) {
        out.surcharge = g.points[p].surcharge[w.situation];
        break;
      }
    return out.surcharge;
  }

  // Each row adds its height divided by the tangent of its angle for wedge i: rows of 2 m and 3 m
  // at 45 degrees give x = 5.
  double x = 0.0;
  for (int j = w.first_row; j <= i; ++j)
    x += (w.rows[j].top_level - w.rows[j + 1].top_level) / std::tan(w.rows[j].wedge_angles[i]);
  x = round_to_decimals(x, 4);
  // Written as a negated test so that NaN is caught as well as zero and negative widths; x is a
  // divisor below.
  if (!(x > 0.0) || !std::isfinite(x)) kit::stop_with_error("(ERROR)-仮想くさびの幅が計算できません.");
  const double y = round_to_decimals(w.rows[w.first_row].top_level, 4);
  // Weight and load are summed up from zero, which matters because the seismic iteration calls
  // this repeatedly for the same end.
  out = {};
  out.width = x;
  calc_wedge_weight_above_crown(w, i, x, y, out.ground_offset, out.ground_level, out.weight_above_crown);

  for (int s = 0; s + 1 < g.count; ++s) {
    const double start = g.points[s].offset, stop = g.points[s + 1].offset, q = g.points[s].surcharge[w.situation];
    // The segment holding the ground point counts only up to that point. With points at 0, 3 and
    // 10 m, loads of 10 and 20 and the ground point at 5 m, the sum is 30 + 40 = 70; with no
    // weight above and x = 5 the surcharge is 14.
    if (start <= out.ground_offset && out.ground_offset < stop) {
      out.surcharge_load += round_to_decimals((out.ground_offset - start) * q, 4);
      break;
    }
    out.surcharge_load += round_to_decimals((stop - start) * q, 4);
  }
  out.surcharge = round_to_decimals((out.weight_above_crown + out.surcharge_load) / x, 4);
  return out.surcharge;
}

void calc_persistent_wedges(const Conditions& c, const GroundSurface& ground, int first_row, CaseTables& t,
                            WedgeTable& wedges) {
  const WedgeSetting w{t.active, t.active_count, first_row, &ground, kPersistent, c.crown_level};
  for (int i = first_row; i + 1 < t.active_count; ++i) {
    ActiveLayerRow& row = t.active[i];
    double omega = 0.0;
    bool has_angle = true;
    if (row.soil_type == 0 || row.soil_type == 3)
      omega = calc_sand_failure_angle(
          {row.ground_slope, row.friction_angle, row.wall_friction[kPersistent], row.wall_angle, 0.0}, 0);
    else if (row.soil_type == 1)
      omega = kit::radians(c.clay_angle_active[kPersistent]);
    else
      has_angle = false;
    if (has_angle) {
      row.wedge_failure_angle = kit::round_angle(omega, 0);
      row.failure_angle[0] = row.failure_angle[1] = kit::round_angle(omega, 1);
    }
    // Wedge i takes each row's own angle, and these must be in the table before the surcharge
    // calls below read them.
    for (int j = first_row; j <= i; ++j) t.active[j].wedge_angles[i] = t.active[j].wedge_failure_angle;
    row.surcharge[0] = calc_wedge_surcharge(w, i, 0, wedges);
    row.surcharge[1] = calc_wedge_surcharge(w, i, 1, wedges);
  }
}

void calc_seismic_wedges(const Conditions& c, double seabed_level, const GroundSurface& ground, int first_row,
                         ApparentSeismicData& active, CaseTables& t, WedgeTable& wedges) {
  const WedgeSetting w{t.active, t.active_count, first_row, &ground, kSeismic, c.crown_level};
  for (int i = first_row; i + 1 < t.active_count; ++i) {
    // The top end does not depend on the iterated surcharge, so it is calculated once, outside the
    // loop.
    const double top = calc_wedge_surcharge(w, i, 0, wedges);
    // q is the surcharge assumed for a round, starting at 1.0, and next is what the resulting
    // wedge gives. The rounds stop when the two agree within the tolerance; after 20 rounds the
    // last value is used.
    double q = 1.0, next = q;
    for (int round = 0; round < 20; ++round) {
      for (int j = first_row; j <= i; ++j) {
        ActiveLayerRow& row = t.active[j];
        const double surcharge[2] = {q, q};
        int kind[2];
        double kh[2], theta[2], kh_dl[2], theta_dl[2];
        calc_apparent_seismic_at_level(row.top_level, t.active[j + 1].top_level, active, -1, surcharge, kind, kh, theta,
                                       kh_dl, theta_dl);
        if (row.soil_type == 0 || row.soil_type == 3) {
          row.wedge_angles[i] = kit::round_angle(
              calc_sand_failure_angle(
                  {row.ground_slope, row.friction_angle, row.wall_friction[kSeismic], row.wall_angle, theta[1]}, 0),
              0);
        } else if (row.soil_type == 1) {
          // The row's own clay angles, with this round's surcharge and angles in place of its own.
          const ActiveLayerRow kept = row;
          row.surcharge[0] = row.surcharge[1] = q;
          row.seismic_angle[0] = theta[0];
          row.seismic_angle[1] = theta[1];
          calc_seismic_failure_angles(c, seabed_level, j, t);
          double angle = 0.0;
          average_clay_failure_angle(row.failure_angle[0], row.failure_angle[1], c.clay_angle_active[kSeismic], angle);
          // The row is restored before the angle is stored, because the saved copy would otherwise
          // overwrite it.
          row = kept;
          row.wedge_angles[i] = angle;
        }
      }
      next = calc_wedge_surcharge(w, i, 1, wedges);
      if (std::fabs(q - next) < kit::kLevelBandTolerance) break;
      q = next;
    }
    t.active[i].surcharge[0] = top;
    t.active[i].surcharge[1] = next;
  }
}

void use_seabed_wedge_for_all_rows(double seabed_level, int first_row, CaseTables& t, WedgeTable& wedges) {
  for (int i = first_row; i + 1 < t.active_count; ++i) {
    // Looks for the row whose bottom lies at the seabed; without one, the wedges and surcharges
    // stay as they are.
    if (!kit::same_level(t.active[i + 1].top_level, seabed_level)) continue;
    // Held by value, because the loop below overwrites the entry it came from. Rows above and
    // below the seabed all receive the same surcharge at both ends.
    const WedgeEnd tip = wedges.ends[i][1];
    for (int r = first_row; r + 1 < t.active_count; ++r) {
      wedges.ends[r][0] = wedges.ends[r][1] = tip;
      t.active[r].surcharge[0] = t.active[r].surcharge[1] = tip.surcharge;
    }
    return;
  }
}

}  // namespace kpz::ep
