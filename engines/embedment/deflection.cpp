/*
 * Finds the embedment of a wall by treating it as a beam held at the tie (depth 0) and at a trial
 * lower support, whose depth is moved until the beam's rotation there is zero.
 * calc_deflection_curve_embedment brackets that depth on a 1 m grid and halves the bracket,
 * cutting the load table at each trial depth. It leaves the cut table and both reactions in
 * target. find_deflection_max_moment needs a table with those reactions set, samples shear and
 * moment down to the support and locates the largest moment and the moment's zero. Searches that
 * fail end the program with an error box.
 */
#include "engines/embedment/deflection.h"

#include <cmath>
#include <string>
#include <vector>

#include "engines/embedment/candidates.h"
#include "engines/embedment/free_earth.h"
#include "engines/embedment/levels.h"
#include "engines/embedment/moment_shear.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "platform/numfmt.h"

namespace kpz::emb {

namespace {

constexpr double kOnLevel = 0.00001;
constexpr double kStep = 0.5;
constexpr int kMaxCandidateIntervals = 11;

double r3(double x) { return kit::round_to_decimals(x, 3); }

MomentShear at_level(LoadTable& table, double depth) {
  return calc_moment_shear_at_level(true, table, depth, false, false);
}

void add_point(MomentCurve& curve, const MomentPoint& point) {
  if (curve.row_count >= kMaxMomentPoints) kit::stop_with_error("(ERROR)-曲げモーメント算出点が150を超えました.");
  curve.points[curve.row_count++] = point;
}

// A sign change of the shear: lower_entry is the index of the curve point just below it, and point
// is the place found by halving.
struct Interval {
  int lower_entry;
  MomentPoint point;
};

// Halves [upper, lower] until the value (shear or moment) is zero within 0.00001;
// at most 30 halvings. Returns the last midpoint, or the upper end when its value
// is already zero.
template <class ValueAt>
MomentPoint halve(LoadTable& table, MomentPoint upper, MomentPoint lower, ValueAt value_at) {
  double up = upper.depth, low = lower.depth;
  double value_up = value_at(upper);
  MomentPoint mid = upper;
  double value_mid = value_up;
  // An upper end already within the limit skips the loop. If 30 halvings do not reach the limit,
  // the last midpoint is still returned, so callers get no sign of it.
  for (int i = 0; i < 30 && std::fabs(value_mid) > 0.00001; ++i) {
    const double depth = 0.5 * (up + low);
    const MomentShear at = at_level(table, depth);
    mid = {depth, at.shear, at.moment};
    value_mid = value_at(mid);
    if (value_up * value_mid > 0.0) {
      up = depth;
      value_up = value_mid;
    } else {
      low = depth;
    }
  }
  return mid;
}

}  // namespace

void cut_load_table_at_depth(const LoadTable& source, double z, int& resume, LoadTable& target) {
  // resume is the last row copied whole. Passing it back with the same target and a greater z
  // skips rows that are already in place; a shallower z or another target must start from 0.
  int k = resume < 0 ? 0 : resume;
  while (k < source.row_count && source.rows[k].depth[0] < z) {
    const LoadRow& row = source.rows[k];
    LoadRow& out = target.rows[k];
    if (z <= row.depth[1]) {
      out.depth[0] = row.depth[0];
      out.pressure[0] = row.pressure[0];
      out.depth[1] = z;
      // The pressure at the cut is read off the row's straight line: 10 at depth 2 and 40 at depth
      // 5 give 20 at depth 3.
      out.pressure[1] = interpolate_linear(row.depth[0], row.pressure[0], row.depth[1], row.pressure[1], z);
      // A point load below the support is not on this beam.
      out.point_force = std::fabs(row.depth[1] - z) < 0.0001 ? row.point_force : 0.0;
      target.row_count = k + 1;
      return;
    }
    out.depth[0] = row.depth[0];
    out.depth[1] = row.depth[1];
    out.pressure[0] = row.pressure[0];
    out.pressure[1] = row.pressure[1];
    out.point_force = row.point_force;
    resume = k;
    ++k;
  }
  target.row_count = k;
}

double calc_support_rotation(const LoadTable& table) {
  // Points and weights of three-point Gauss integration. It is exact up to degree 5, and a linear
  // pressure times the cubic span term has degree 4, so a row lying on one side of the tie needs
  // no subdivision.
  static constexpr double kPoints[3] = {-0.774596669241, 0.0, 0.774596669241};
  static constexpr double kWeights[3] = {0.5555555555555556, 0.888888888888, 0.5555555555555556};
  if (table.row_count <= 0) return 0.0;
  // The bottom of the last row is the lower support, so the table must already be cut there. The
  // result is the rotation times the bending stiffness, which is enough because only its sign and
  // its zero are used.
  const double span = table.rows[table.row_count - 1].depth[1];
  double rotation = 0.0;
  for (int k = 0; k < table.row_count; ++k) {
    const LoadRow& row = table.rows[k];
    const double a = row.depth[0], b = row.depth[1];
    if (b - a > 1e-15) {
      double sum = 0.0;
      for (int j = 0; j < 3; ++j) {
        const double xi = (a + b) * 0.5 + (b - a) * 0.5 * kPoints[j];
        const double q = interpolate_linear(a, row.pressure[0], b, row.pressure[1], xi);
        // Above the tie the load sits on the overhang; below it, on the span.
        if (xi < 0.0) sum -= span / 6.0 * q * xi * kWeights[j];
        else sum -= q * xi * (span * span - xi * xi) / span / 6.0 * kWeights[j];
      }
      rotation += (b - a) * sum * 0.5;
    }
    if (row.point_force != 0.0) {
      const double xi = b, p = row.point_force;
      // Loads above the tie turn the support the opposite way to loads on the span. With a span of
      // 10, a force of 6 at depth 4 adds -33.6, and the same force 1 m above the tie adds +10.
      rotation += xi < 0.0 ? -(span / 6.0) * p * xi : -(xi * p * (span * span - xi * xi) / span / 6.0);
    }
  }
  return rotation;
}

double first_grid_level(double seabed_level) {
  double level = std::floor(seabed_level);
  // A seabed on a whole level would repeat the depth already tried at the seabed, so the grid
  // starts one metre lower: -9.5 gives -10, and -10 gives -11.
  if (std::fabs(seabed_level - level) < 0.001) level -= 1.0;
  return level;
}

void calc_deflection_curve_embedment(const DeflectionInputs& in, const LoadTable& source, LoadTable& target,
                                     DeflectionEmbedmentRecord& record) {
  // The beam needs its lower support below the tie.
  if (!(in.seabed_depth > 0.0))
    kit::stop_with_error("(ERROR)-設計海底面がタイ材取付高より上にあるため、たわみ曲線法の計算ができません.");
  target.top_term = source.top_term;
  const double last_bottom = source.row_count > 0 ? source.rows[source.row_count - 1].depth[1] : 0.0;
  double z = in.seabed_depth, previous = 0.0;
  int i = 0, resume = 0, changed = -1;
  while (z < last_bottom) {
    cut_load_table_at_depth(source, z, resume, target);
    record.grid_rotation[i] = calc_support_rotation(target);
    record.grid_depth[i] = z;
    const LoadSums sums = calc_load_resultants(true, target);
    // Equilibrium about the tie gives the lower reaction, with z as its arm; the tie carries the
    // rest of the force.
    record.grid_bottom_reaction[i] = sums.moment / z;
    record.grid_tie_reaction[i] = sums.force - record.grid_bottom_reaction[i];
    if (i == 0) {
      previous = record.grid_rotation[0];
      z = level_to_depth(first_grid_level(depth_to_level(in.seabed_depth)));
    } else {
      // Later sign changes overwrite earlier ones, so the deepest one on the grid is used.
      if (previous * record.grid_rotation[i] < 0.0) changed = i;
      previous = record.grid_rotation[i];
      z += 1.0;
    }
    // The limit stops one short so that the slot changed + 1, used for the zero below, stays under
    // kMaxGridDepths.
    if (++i > kMaxGridDepths - 1)
      kit::stop_with_error("(ERROR)-たわみ曲線法最終土層下端が深すぎるため領域が確保できません.");
  }
  if (changed < 1) kit::stop_with_error("(ERROR)-たわみ曲線法たわみ角０点が検索出来ませんでした.");

  record.zero_index = changed + 1;
  double low = record.grid_depth[changed - 1], high = record.grid_depth[changed];
  double rotation_low = record.grid_rotation[changed - 1];
  double mid = low, rotation_mid = rotation_low;
  for (int halvings = 0; halvings < 50;) {
    mid = 0.5 * (low + high);
    // The trial depth can move up as well as down, so each cut starts from the first row.
    int from_top = 0;
    cut_load_table_at_depth(source, mid, from_top, target);
    rotation_mid = calc_support_rotation(target);
    if (rotation_low * rotation_mid < 0.0) {
      high = mid;
    } else {
      low = mid;
      rotation_low = rotation_mid;
    }
    ++halvings;
    if (std::fabs(rotation_mid) <= 0.00005) break;
  }
  // A sign change can also come from a jump in the rotation, where halving closes in on a depth
  // without reaching zero.
  if (std::fabs(rotation_mid) > 0.00005)
    kit::stop_with_error("(ERROR)-たわみ角の符号変化は検出しましたが､その中にゼロ点は存在しません.");

  // target still holds the cut at the last mid, so nothing may cut it again between the loop and
  // this line.
  const LoadSums sums = calc_load_resultants(true, target);
  const int zi = record.zero_index;
  // Overwrites the grid point that followed the sign change, if there was one. The tie reaction is
  // taken from the rounded lower reaction, so the two still add up to the whole load.
  record.grid_depth[zi] = r3(mid);
  record.grid_rotation[zi] = r3(rotation_mid);
  record.grid_bottom_reaction[zi] = r3(sums.moment / mid);
  record.grid_tie_reaction[zi] = sums.force - record.grid_bottom_reaction[zi];
  target.bottom_reaction = record.grid_bottom_reaction[zi];
  target.tie_reaction = record.grid_tie_reaction[zi];

  record.seabed_level = depth_to_level(in.seabed_depth);
  record.zero_level = r3(depth_to_level(mid));
  record.required_embedment = r3((record.seabed_level - record.zero_level) * in.factor);
  record.pile_top_level = in.pile_top_level;
  // The factor lengthens only the part below the seabed, but the rounding applies to the whole
  // pile. With the seabed at -10, the zero at -13.2, factor 1.2 and the top at +3, the embedment
  // is 3.84 and the length 16.84.
  record.balance_length = record.pile_top_level - (record.seabed_level - record.required_embedment);
  record.rounded_length = kit::round_up_to_unit(record.balance_length, in.length_unit);
  record.toe_level = record.pile_top_level - record.rounded_length;
}

void find_deflection_max_moment(int situation, int case_index, LoadTable& table, MomentCurve& curve) {
  curve = MomentCurve{};
  table.top_term = table.row_count > 1 ? -table.rows[1].depth[0] : 0.0;
  const double end = table.rows[table.row_count - 1].depth[1];
  auto sample = [&](double depth) {
    const MomentShear at = at_level(table, depth);
    add_point(curve, {depth, at.shear, at.moment});
  };
  sample(table.rows[0].depth[1]);
  bool done = false;
  for (int k = 1; k < table.row_count && !done; ++k) {
    const double top = table.rows[k].depth[0], bottom = table.rows[k].depth[1];
    const double h = (std::fabs(bottom - end) < kOnLevel || bottom > end) ? end - top : bottom - top;
    // A span beyond the curve's room (or not a number) stops at the curve's limit.
    const double whole = std::floor(h / kStep);
    int steps = !(whole > 0.0) ? 0 : whole <= kMaxMomentPoints ? static_cast<int>(whole) : kMaxMomentPoints + 1;
    // The part left after the whole steps becomes a shorter last step, so each row's bottom is
    // sampled: 1.3 m is walked as 0.5, 0.5 and 0.3.
    const double rest = h - steps * kStep;
    if (rest > kOnLevel) ++steps;
    double d = top;
    for (int j = 1; j <= steps; ++j) {
      d += (j == steps && rest > kOnLevel) ? rest : kStep;
      if (std::fabs(d - end) < kOnLevel) {
        done = true;  // the lower support below takes this place
        break;
      }
      sample(d);
    }
  }
  add_point(curve, {end, -table.bottom_reaction, 0.0});
  const int n = curve.row_count;

  std::vector<Interval> candidates;
  double previous = table.tie_reaction;
  for (int i = 1; i < n; ++i) {
    const MomentPoint& p = curve.points[i];
    // Points at or above the tie are passed over, and the sign is followed from the tie reaction
    // on. A sample with zero shear leaves previous alone; the change then shows at the next point
    // of opposite sign, and halve returns the zero sample.
    if (p.depth <= 0.0 || !((previous < 0.0 && p.shear > 0.0) || (previous > 0.0 && p.shear < 0.0))) continue;
    if (static_cast<int>(candidates.size()) >= kMaxCandidateIntervals)
      kit::stop_with_error("(ERROR)-たわみ曲線法最大曲げモーメント位置の候補が11個を超えました.");
    previous = p.shear;
    candidates.push_back({i, halve(table, curve.points[i - 1], p, [](const MomentPoint& m) { return m.shear; })});
  }
  if (candidates.empty()) kit::stop_with_error("(ERROR)-たわみ曲線法最大曲げモーメント位置が検索出来ませんでした.");

  int chosen = 0;
  if (candidates.size() > 1) {
    std::vector<std::string> lines;
    for (const Interval& c : candidates)
      lines.push_back(c_format("%8.3lf,%10.3lf", depth_to_level(c.point.depth), c.point.moment));
    chosen = ask_candidate(situation, case_index, kit::CandidateKind::MaxMomentPosition, lines);
  }
  // This point and the moment's zero go behind the sampled rows without raising row_count, so
  // points needs two places more than kMaxMomentPoints.
  curve.points[n] = candidates[chosen].point;
  curve.max_row = n;

  // The zero of the moment below the first candidate; without a change of sign
  // the lower support, where the moment is zero.
  const int first = candidates.front().lower_entry;
  const double reference = curve.points[first - 1].moment;
  MomentPoint zero = curve.points[n - 1];
  // At i == n the pair is the lower support and the chosen maximum. The support's moment is 0, so
  // halve returns the support at once.
  for (int i = first; i <= n; ++i) {
    if (reference * curve.points[i].moment < 0.0) {
      zero = halve(table, curve.points[i - 1], curve.points[i], [](const MomentPoint& m) { return m.moment; });
      zero.moment = 0.0;
      break;
    }
  }
  curve.points[n + 1] = zero;
  curve.second_row = n + 1;
}

void calc_deflection_moments_at_positions(int count, const double* positions, LoadTable& table, MomentCurve& curve,
                                          int reference_row) {
  curve = MomentCurve{};
  // Positions count downwards from the bottom of the reference row, while the span runs from the
  // bottom of the first row to the lower support. A position beyond the span gets a row of zeros,
  // so the curve keeps one row for each position.
  const double top_of_loads = table.rows[reference_row].depth[1];
  const double span = table.rows[table.row_count - 1].depth[1] - table.rows[0].depth[1];
  for (int i = 0; i < count; ++i) {
    const double v = positions[i];
    if (v < 0.0) kit::stop_with_error("(ERROR)-任意位置の曲げモーメントの算出で指定した位置が範囲を越えています.");
    const double depth = v + top_of_loads;
    if (v > span) {
      add_point(curve, {depth, 0.0, 0.0});
    } else {
      const MomentShear at = at_level(table, depth);
      add_point(curve, {depth, at.shear, at.moment});
    }
  }
}

}  // namespace kpz::emb
