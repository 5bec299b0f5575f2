/*
 * Turns the load tables of a case into net pressures, forces, moments and the height at which the
 * resultant acts. The active and passive loads are first split at the virtual seabed candidates,
 * then subtracted row by row to give the net table. The other forces start the totals and the
 * earth pressure, cut into triangles, is added to them, so the two resultant functions must run in
 * that order. Forces, moments and centroids are rounded to three decimals at each step, and the
 * sums are built from the rounded values. Full tables and a zero resultant end the program.
 */
#include "engines/earthpressure/resultants.h"

#include <algorithm>
#include <cstring>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::ep {
namespace {

constexpr const char* kTooManyPieces =
    "(ERROR)-水平力を計算するための配列要素がオーバーしました.土層を少なくするか配列を拡張する必要があります.";
constexpr const char* kTooManyReactionRows =
    "(ERROR)-地盤反力を計算するための配列要素がオーバーしました.土層を少なくするか配列を拡張する必要があります.";
constexpr const char* kZeroResultant = "(ERROR)-水平力の合力が0.0のため、作用位置を計算できません.";

// The bottom value stays 0 until the caller sets it through the returned reference, which remains
// usable because the rows sit in a fixed array.
NetPressureRow& append_row(NetPressureTable& table, double level, double top) {
  if (table.count >= MAX_LOAD_ROWS) kit::stop_with_error(kTooManyReactionRows);
  NetPressureRow& row = table.rows[table.count++];
  row = {level, top, 0.0};
  return row;
}

// One side's table: each segment split at the candidates that lie strictly inside it.
template <class ValueOf, class CandidateValueOf>
void build_reaction_table(int load_count, const double* levels, ValueOf value_of,
                          const VirtualSeabedCandidates& candidates, CandidateValueOf candidate_value,
                          NetPressureTable& table) {
  table.count = 0;
  for (int i = 0; i + 1 < load_count; ++i) {
    NetPressureRow* open = &append_row(table, levels[i], value_of(i, 0));
    for (int c = 0; c < candidates.count; ++c) {
      const VirtualSeabedCandidate& candidate = candidates.rows[c];
      // A segment from 2.0 to -4.0 with a candidate at -1.0 becomes two rows, starting at 2.0 and
      // -1.0. The test is strict, so a candidate on a boundary adds no row of zero height.
      // Candidates must be listed from the top down, because each one closes the row opened before
      // it.
      if (candidate.level > levels[i + 1] && candidate.level < levels[i]) {
        open->bottom = candidate_value(candidate);
        open = &append_row(table, candidate.level, candidate_value(candidate));
      }
    }
    open->bottom = value_of(i, 1);
  }
  // The last load row has no segment below it but is kept, since later loops take a row's lower
  // level from the row that follows.
  if (load_count > 0) {
    NetPressureRow& closing = append_row(table, levels[load_count - 1], value_of(load_count - 1, 0));
    closing.bottom = value_of(load_count - 1, 1);
  }
}

// Removes the first n rows of a table.
template <class Row>
void drop_leading_rows(Row* rows, int& count, int n) {
  // The rows move towards the front, so the forward copy is valid although source and target
  // overlap. n must not exceed the count.
  if (n <= 0) return;
  std::copy(rows + n, rows + count, rows);
  count -= n;
}

// Rows whose segment lies wholly at or above level t: row r goes while it is not
// the last and the next row begins at t or higher.
template <class LevelOf>
int rows_above(int count, LevelOf level_of, double t) {
  // With rows at 5, 3 and 1 and t = 3, one row goes. With t = 2 it is also one: the row from 3 to
  // 1 crosses t and stays whole.
  int n = 0;
  while (n < count - 1 && level_of(n + 1) >= t) ++n;
  return n;
}

}  // namespace

void clear_resultant_tables(ResultantTables& tables) { std::memset(&tables, 0, sizeof tables); }

double active_load_sum(const ActiveLoadRow& row, int end) {
  return row.earth_pressure[end] + row.residual_water[end] + row.hydrodynamic[end] + row.extra_intensity[end];
}

void build_ground_reaction_tables(const LoadTables& loads, const VirtualSeabedCandidates& candidates,
                                  ResultantTables& tables) {
  double active_levels[MAX_LOAD_ROWS], passive_levels[MAX_LOAD_ROWS];
  for (int i = 0; i < loads.active_count; ++i) active_levels[i] = loads.active[i].level;
  for (int j = 0; j < loads.passive_count; ++j) passive_levels[j] = loads.passive[j].level;
  // Both sides are split at the same candidates, which lets the net table pair their rows below
  // the seabed one to one.
  build_reaction_table(
      loads.active_count, active_levels, [&](int i, int end) { return active_load_sum(loads.active[i], end); },
      candidates, [](const VirtualSeabedCandidate& c) { return c.active_value; }, tables.active_reaction);
  build_reaction_table(
      loads.passive_count, passive_levels, [&](int j, int end) { return loads.passive[j].passive_intensity[end]; },
      candidates, [](const VirtualSeabedCandidate& c) { return c.passive_value; }, tables.passive_reaction);
}

void build_net_load_table(int deflection_method, int seabed_row, ResultantTables& tables) {
  tables.net.count = 0;
  int passive_row = 0;
  for (int i = 0; i < tables.active_reaction.count; ++i) {
    const NetPressureRow& active = tables.active_reaction.rows[i];
    double a = 0.0, b = 0.0;
    // Passive rows are used up from the first one once the active row index reaches seabed_row,
    // which therefore counts rows of the split active table. Above it, or when the passive rows
    // run out, the passive part is 0.
    if (i >= seabed_row && passive_row < tables.passive_reaction.count) {
      a = tables.passive_reaction.rows[passive_row].top;
      b = tables.passive_reaction.rows[passive_row].bottom;
      ++passive_row;
    }
    // Method 0 limits the passive value to the active one, so the net never drops below 0: active
    // 30 against passive 50 gives 0, where other methods give -20.
    if (deflection_method == 0) {
      a = std::min(a, active.top);
      b = std::min(b, active.bottom);
    }
    NetPressureRow& net = append_row(tables.net, active.level, active.top - a);
    net.bottom = active.bottom - b;
  }
}

void calc_other_force_resultants(const ExternalForces& forces, double factor, double reference_level,
                                 ResultantTables& tables) {
  LoadResultants& r = tables.resultants;
  // The totals are reset here and not in the earth pressure step, which adds to them.
  r.total_force = 0.0;
  r.total_moment = 0.0;
  for (int f = 0; f < forces.count && f < MAX_EXTERNAL_FORCES; ++f) {
    OtherForceResult& out = tables.forces[f];
    // Arms are measured downwards: with the reference at 3.0, a force at 1.0 has an arm of 2.0,
    // and one above the reference gets a negative arm.
    out.arm = reference_level - forces.rows[f].level;
    out.design_force = kit::round_to_decimals(factor * forces.rows[f].force, 3);
    out.moment = calc_force_moment(out.design_force, out.arm);
    r.total_force += out.design_force;
    r.total_moment += out.moment;
  }
}

void calc_earth_pressure_resultants(double virtual_seabed_level, double reference_level, ResultantTables& tables) {
  LoadResultants& r = tables.resultants;
  r.earth_force = 0.0;
  r.earth_moment = 0.0;
  r.piece_count = 0;
  const NetPressureTable& net = tables.net;
  for (int i = 0; i + 1 < net.count; ++i) {
    double intensity[2] = {net.rows[i].top, net.rows[i].bottom};
    double levels[2] = {net.rows[i].level, net.rows[i + 1].level};
    // The segment holding the virtual seabed is cut there and tapers to zero: from 2.0 to -4.0
    // with the seabed at -1.0, it ends at -1.0. If the seabed meets the segment's lower end
    // exactly, the bottom intensity is kept. Nothing below is counted.
    if (virtual_seabed_level > levels[1]) {
      intensity[1] = 0.0;
      levels[1] = virtual_seabed_level;
    }
    split_trapezoid_load(intensity, levels, reference_level, tables);
    if (virtual_seabed_level >= net.rows[i + 1].level) break;
  }
  r.total_force += r.earth_force;
  r.total_moment += r.earth_moment;
  // Action height = sum(M) / sum(F); without a resultant there is no height to hand on.
  if (kit::round_to_decimals(r.total_force, 3) == 0.0) kit::stop_with_error(kZeroResultant);
  r.action_height = kit::round_to_decimals(r.total_moment / r.total_force, 3);
}

// Cuts the trapezoid along its diagonal. Intensities 10 and 40 between levels 3 and 0 give an
// upper triangle of 15 acting at level 2 and a lower one of 60 at level 1, together the
// trapezoid's 75. The rounded values only decide whether a triangle is worth storing; the exact
// ones are passed on.
void split_trapezoid_load(const double intensity[2], const double levels[2], double reference_level,
                          ResultantTables& tables) {
  const double upper = kit::round_to_decimals(intensity[0], 3);
  const double lower = kit::round_to_decimals(intensity[1], 3);
  if (upper != 0.0) {
    const double p[3] = {0.0, intensity[0], 0.0};
    const double z[3] = {levels[0], levels[0], levels[1]};
    store_triangle_piece(1, p, z, reference_level, tables);
  }
  if (lower != 0.0) {
    const double p[3] = {intensity[0], intensity[1], 0.0};
    const double z[3] = {levels[0], levels[1], levels[1]};
    store_triangle_piece(0, p, z, reference_level, tables);
  }
}

void store_triangle_piece(int kind, const double intensities[3], const double levels[3], double reference_level,
                          ResultantTables& tables) {
  LoadResultants& r = tables.resultants;
  // Checked before the slot is taken, so a full array stops the run instead of being overrun.
  if (r.piece_count >= MAX_TRIANGLE_PIECES) kit::stop_with_error(kTooManyPieces);
  TrianglePiece& piece = tables.pieces[r.piece_count];
  piece.kind_word = 0;
  calc_third_points(intensities, levels, piece.centroid_intensity, piece.centroid_level);
  piece.arm = reference_level - piece.centroid_level;
  // The base is the intensity along the triangle's horizontal edge, at the top for kind 1 and at
  // the bottom otherwise.
  piece.intensity = kind == 1 ? intensities[1] - intensities[0] : intensities[1] - intensities[2];
  piece.height = levels[0] - levels[2];
  piece.force = calc_block_resultant(0, piece.intensity, piece.height);
  piece.moment = calc_force_moment(piece.force, piece.arm);
  r.earth_force += piece.force;
  r.earth_moment += piece.moment;
  ++r.piece_count;
}

void calc_third_points(const double a[3], const double b[3], double& mean_a, double& mean_b) {
  mean_a = kit::round_to_decimals((a[0] + a[1] + a[2]) / 3.0, 3);
  mean_b = kit::round_to_decimals((b[0] + b[1] + b[2]) / 3.0, 3);
}

// Shape 1 is a rectangle; any other value is a triangle, with half the area.
double calc_block_resultant(int shape, double intensity, double height) {
  return kit::round_to_decimals(intensity * height * (shape == 1 ? 1.0 : 0.5), 3);
}

double calc_force_moment(double force, double arm) { return kit::round_to_decimals(force * arm, 3); }

// Rows are counted separately for each table because the candidate splits can give the reaction
// tables more rows than the loads. The seabed row moves with the loads: with 3 rows removed, 5
// becomes 2. The passive tables are left alone.
void cut_loads_above_tie(double tie_level, LoadTables& loads, ResultantTables& tables) {
  const int removed = rows_above(loads.active_count, [&](int r) { return loads.active[r].level; }, tie_level);
  drop_leading_rows(loads.active, loads.active_count, removed);
  loads.seabed_row -= removed;
  for (NetPressureTable* table : {&tables.active_reaction, &tables.net}) {
    const int n = rows_above(table->count, [&](int r) { return table->rows[r].level; }, tie_level);
    drop_leading_rows(table->rows, table->count, n);
  }
}

}  // namespace kpz::ep
