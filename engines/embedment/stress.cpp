/*
 * Turns a resolved reaction table into beam results, with depth 0 at the tie and depths growing
 * downward. The support reactions come first, since the zero-shear table copies them. That table
 * then serves both the downward walk that finds where the shear changes sign and the moment
 * diagram, which also needs the depth and maximum moment found by the walk. Loads lower the
 * running shear and the tie reaction raises it. Conditions that leave no usable result end in an
 * error box rather than a return code.
 */
#include "engines/embedment/stress.h"

#include <cmath>

#include "engines/embedment/levels.h"
#include "engines/embedment/moment_shear.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::emb {

namespace {

constexpr double kTopLevel = 999.9;
constexpr double kOnLevel = 0.00001;
constexpr double kStep = 0.5;

double r3(double x) { return kit::round_to_decimals(x, 3); }

// The triangles of a row as EPCALC resolves them for its moment data.
void resolve_row(LoadRow& row) {
  const double z1 = row.depth[0], z2 = row.depth[1], t = z2 - z1;
  row.resultant[0] = r3(t * row.pressure[0] * 0.5);
  row.lever_arm[0] = r3(z1 + t / 3.0);
  row.moment[0] = r3(row.resultant[0] * row.lever_arm[0]);
  row.resultant[1] = r3(t * row.pressure[1] * 0.5);
  row.lever_arm[1] = r3(z2 - t / 3.0);
  row.moment[1] = r3(row.resultant[1] * row.lever_arm[1]);
  row.layer_kind = (row.pressure[0] >= 0.0001 ? 1 : 0) + (row.pressure[1] >= 0.0001 ? 1 : 0);
}

void add_point(MomentCurve& curve, const MomentPoint& point) {
  if (curve.row_count >= kMaxMomentPoints)
    kit::stop_with_error("(ERROR)-曲げモーメント算出点が150を超えました.");
  curve.points[curve.row_count++] = point;
}

MomentPoint point_at(LoadTable& table, double depth, bool rounding) {
  const MomentShear at = calc_moment_shear_at_level(true, table, depth, false, rounding);
  return {depth, at.shear, at.moment};
}

}  // namespace

void calc_virtual_seabed_reaction(bool rounding, LoadTable& reaction, double virtual_seabed_depth) {
  auto r = [rounding](double x) { return rounding ? r3(x) : x; };
  // A virtual seabed at the tie leaves no span to carry the loads.
  if (std::fabs(virtual_seabed_depth) < kOnLevel)
    kit::stop_with_error("(ERROR)-仮想海底面がタイ材取付位置にあるため矢板反力が計算できません.");
  reaction.totals[2] = virtual_seabed_depth;
  // The bottom reaction must come first: taking the tie reaction as the remainder keeps their sum
  // equal to the total load even after rounding. Total load 120, moment 400 and span 8 give 50
  // below and 70 at the tie.
  reaction.bottom_reaction = r(reaction.totals[4] / reaction.totals[2]);
  reaction.tie_reaction = r(reaction.totals[1] - reaction.bottom_reaction);
  reaction.top_term = r(-reaction.rows[0].depth[0]);
}

int build_zero_shear_load_table(const LoadTable& reaction, const OtherForceSet& forces, LoadTable& t) {
  t = LoadTable{};
  t.row_count = 1;
  t.rows[0].depth[0] = level_to_depth(kTopLevel);
  t.rows[0].depth[1] = reaction.row_count > 0 ? reaction.rows[0].depth[0] : t.rows[0].depth[0];
  const double load_top = t.rows[0].depth[1];
  // Forces above the loads split the opening row before any reaction row is appended, so that
  // inserted ends up as the index of the row whose bottom is the load top. Two different depths
  // there give three rows and inserted = 2.
  for (int f = 0; f < forces.force_count; ++f)
    if (forces.depth[f] < load_top) split_load_row_at(t, forces.depth[f]);
  const int inserted = t.row_count - 1;
  for (int r = 0; r < reaction.row_count; ++r) {
    if (t.row_count >= kMaxLoadRows) kit::stop_with_error("(ERROR)-荷重データの行数が50を超えました.");
    LoadRow& row = t.rows[t.row_count++];
    row = reaction.rows[r];
    // Cleared because the forces are added again below from the separate set; a value carried over
    // would count twice.
    row.point_force = 0.0;
    row.point_moment = 0.0;
  }
  // The tie reaction enters the shear at the row that ends at the tie.
  {
    const int rows_before = t.row_count;
    // The shear walk adds the tie reaction only at a row whose bottom lies at depth 0, so such a
    // boundary has to exist. The triangles are resolved again only if a loaded row was really cut;
    // the rows up to inserted carry no pressure.
    const int j = split_load_row_at(t, 0.0);
    if (j > inserted && t.row_count > rows_before) {
      resolve_row(t.rows[j]);
      resolve_row(t.rows[j + 1]);
    }
  }
  for (int f = 0; f < forces.force_count; ++f) {
    const int rows_before = t.row_count;
    const int j = split_load_row_at(t, forces.depth[f]);
    if (j < 0) continue;  // below the virtual seabed: outside the beam
    if (t.row_count > rows_before && j > inserted) {
      resolve_row(t.rows[j]);
      resolve_row(t.rows[j + 1]);
    }
    // Added rather than assigned, so forces sharing one depth accumulate on the same row.
    t.rows[j].point_force += forces.force[f];
    t.rows[j].point_moment += forces.moment[f];
  }
  for (int n = 0; n < 5; ++n) t.totals[n] = reaction.totals[n];
  t.tie_reaction = reaction.tie_reaction;
  t.bottom_reaction = reaction.bottom_reaction;
  t.top_term = reaction.top_term;
  return inserted;
}

void find_zero_shear_point(const LoadTable& zs, const OtherForceSet& forces, ZeroShearRecord& record,
                           LoadTable& max_moment, OtherForceSet& above) {
  max_moment = LoadTable{};
  max_moment.tie_reaction = zs.tie_reaction;
  max_moment.top_term = zs.row_count > 1 ? -zs.rows[1].depth[0] : 0.0;
  record.tie_reaction = zs.tie_reaction;

  double shear = 0.0, cumulative = 0.0, previous = 0.0;
  bool tie_passed = false, inside = false, at_force = false;
  int o = 0;
  for (; o < zs.row_count; ++o) {
    // Checked before the record is written, since its row limit is lower than that of the load
    // table.
    if (o >= kMaxZeroShearRows) kit::stop_with_error("(ERROR)-せん断力０点計算用の行数が30を超えました.");
    const LoadRow& row = zs.rows[o];
    ZeroShearRow& out = record.rows[o];
    out.depth = row.depth[1];
    const double loads = row.resultant[0] + row.resultant[1];
    cumulative += loads;
    shear -= loads;
    out.resultant = loads;
    // Only depths and pressures go into this table; the other forces join the maximum moment
    // further down, through their own set.
    max_moment.rows[o].depth[0] = row.depth[0];
    max_moment.rows[o].depth[1] = row.depth[1];
    max_moment.rows[o].pressure[0] = row.pressure[0];
    max_moment.rows[o].pressure[1] = row.pressure[1];
    out.cumulative_load = cumulative;
    out.shear = shear;
    // Sign changes above the tie do not count. With shear 50 at the row top and loads of 60 in the
    // row, it ends at -10, so the zero lies inside the row.
    if (tie_passed && ((previous < 0.0 && shear > 0.0) || (previous > 0.0 && shear < 0.0))) {
      inside = true;
      break;
    }
    // The row's point force acts at its bottom, after the distributed load. A shear of 10 before a
    // force of 15 jumps to -5, which puts the zero exactly at that depth with no equation to
    // solve.
    const double before = shear;
    cumulative += row.point_force;
    shear -= row.point_force;
    out.cumulative_load = cumulative;
    out.shear = shear;
    if (tie_passed && ((before < 0.0 && shear > 0.0) || (before > 0.0 && shear < 0.0))) {
      at_force = true;
      break;
    }
    if (std::fabs(row.depth[1]) < kOnLevel) {
      shear += zs.tie_reaction;
      out.shear = shear;
      tie_passed = true;
    }
    previous = shear;
  }
  if (!inside && !at_force) kit::stop_with_error("(ERROR)-せん断力０点が検索できませんでした.");
  record.row_count = o + 1;
  max_moment.row_count = o + 1;

  const LoadRow& row = zs.rows[o];
  if (at_force) {
    record.x = 0.0;
    record.zero_shear_depth = row.depth[1];
    record.zero_shear_pressure = row.pressure[1];
  } else {
    const double z1 = row.depth[0], z2 = row.depth[1], p1 = row.pressure[0];
    record.shear_top = previous;
    record.pressure_top = p1;
    record.gradient = r3((row.pressure[1] - p1) / (z2 - z1));
    record.minus_pressure_top = -p1;
    record.minus_half_gradient = r3(-record.gradient / 2.0);
    // With pressures 20 and 30 over depths 1 to 3 and a top shear of 30, the gradient is 5, a =
    // -2.5, b = -20 and c = 30. Newton goes from 2 to 1.333 to 1.292, giving depth 2.292.
    const double a = record.minus_half_gradient, b = record.minus_pressure_top, c = record.shear_top;
    // q(x) = a·x² + b·x + c, the shear x below the row top; Newton from the row bottom.
    double x = z2 - z1;
    int iterations = 0;
    for (;;) {
      const double slope = 2.0 * a * x + b;
      if (slope == 0.0) kit::stop_with_error("(ERROR)-せん断力0点の検索で二次方程式が収束しませんでした.");
      const double next = x - (a * x * x + b * x + c) / slope;
      const double step = std::fabs(next - x);
      x = next;
      if (step <= 0.00001) break;
      if (++iterations >= 100) kit::stop_with_error("(ERROR)-せん断力0点の検索で二次方程式が収束しませんでした.");
    }
    if (a != 0.0) {
      const double vertex = -b / a / 2.0;
      // The two roots mirror each other about the vertex. Had Newton reached -9.292 in that
      // example, the vertex at -4 would turn it into 1.292.
      if ((x < 0.0 || (vertex > 0.0 && x > vertex)) && 2.0 * vertex - x > 0.0) x = 2.0 * vertex - x;
    }
    record.x = r3(x);
    record.zero_shear_depth = record.x + z1;
    record.zero_shear_pressure = r3(record.gradient * record.x + p1);
  }

  // Mmax at the zero-shear point, the table cut there.
  const MomentShear at = calc_moment_shear_at_level(false, max_moment, record.zero_shear_depth, true, true);
  // The closing row sits one past row_count, so loops over the counted rows do not meet it.
  LoadRow& closing = max_moment.rows[max_moment.row_count];
  closing.depth[0] = record.zero_shear_depth;
  closing.moment[0] = at.moment;
  max_moment.totals[0] = at.shear;
  max_moment.totals[3] = at.load_moment;

  above = OtherForceSet{};
  for (int f = 0; f < forces.force_count; ++f) {
    if (forces.depth[f] > record.zero_shear_depth) continue;
    const int k = above.force_count++;
    above.depth[k] = forces.depth[f];
    above.name[k] = forces.name[f];
    above.entered_force[k] = forces.entered_force[f];
    above.lever_arm[k] = record.zero_shear_depth - forces.depth[f];
    // The sign is reversed to match the shear convention: a force of 10 at depth 1 with zero shear
    // at depth 4 has arm 3 and moment -30.
    above.force[k] = -forces.force[f];
    above.moment[k] = r3(above.force[k] * above.lever_arm[k]);
    above.total_moment += above.moment[k];
    above.total_force += above.force[k];
  }
  closing.moment[0] += above.total_moment;
  max_moment.totals[4] = max_moment.totals[3] + above.total_moment;
  max_moment.totals[1] = max_moment.totals[0] + above.total_force;
}

double max_moment_of(const LoadTable& max_moment) {
  return max_moment.row_count <= kMaxLoadRows ? max_moment.rows[max_moment.row_count].moment[0] : 0.0;
}

void calc_moment_curve(LoadTable& zs, MomentCurve& curve, double zero_shear_depth, double mmax) {
  curve = MomentCurve{};
  zs.top_term = zs.row_count > 1 ? -zs.rows[1].depth[0] : 0.0;
  const double end = zs.rows[zs.row_count - 1].depth[1];
  add_point(curve, point_at(zs, zs.rows[0].depth[1], false));
  bool done = false;
  for (int r = 1; r < zs.row_count && !done; ++r) {
    const double top = zs.rows[r].depth[0], bottom = zs.rows[r].depth[1];
    const double span = (std::fabs(bottom - end) < kOnLevel || bottom > end) ? end - top : bottom - top;
    // A span beyond the curve's room (or not a number) stops at the curve's limit.
    const double whole = std::floor(span / kStep);
    // A span of 1.3 gives two steps of 0.5 and a last one of 0.3. The cap keeps the conversion to
    // int in range and still lets add_point report the overflow.
    int steps = !(whole > 0.0) ? 0 : whole <= kMaxMomentPoints ? static_cast<int>(whole) : kMaxMomentPoints + 1;
    const double rest = span - steps * kStep;
    if (rest > kOnLevel) ++steps;
    double d = top;
    for (int j = 1; j <= steps; ++j) {
      d += (j == steps && rest > kOnLevel) ? rest : kStep;
      // The point at the virtual seabed is the closing point below.
      if (std::fabs(d - end) < kOnLevel) {
        done = true;
        break;
      }
      add_point(curve, point_at(zs, d, false));
    }
  }
  add_point(curve, {end, -zs.bottom_reaction, 0.0});
  // Stored beyond the counted points and reached through max_row, so it does not break the depth
  // order of the diagram.
  curve.points[curve.row_count] = {zero_shear_depth, 0.0, mmax};
  curve.max_row = curve.row_count;
  curve.second_row = 0;
}

void calc_moments_at_positions(int count, const double* positions, LoadTable& zs, MomentCurve& curve,
                               int reference_row) {
  curve = MomentCurve{};
  const double top_of_loads = zs.rows[reference_row].depth[1];
  const double span = zs.rows[zs.row_count - 1].depth[1] - zs.rows[0].depth[1];
  for (int i = 0; i < count; ++i) {
    const double v = positions[i];
    if (v < 0.0) kit::stop_with_error("(ERROR)-任意位置の曲げモーメントの算出で指定した位置が範囲を越えています.");
    // Position 2.0 with the load top at -1.5 is depth 0.5 below the tie.
    const double depth = v + top_of_loads;
    if (v > span) add_point(curve, {depth, 0.0, 0.0});
    else add_point(curve, point_at(zs, depth, true));
  }
  // No maximum point is appended here, so both markers stay at 0.
  curve.max_row = 0;
  curve.second_row = 0;
}

}  // namespace kpz::emb
