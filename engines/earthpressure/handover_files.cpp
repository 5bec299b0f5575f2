/*
 * Turns the finished tables of a case into the records of two hand-over files and lets the kit
 * write them as text. Tables with one level per row become segments between neighbouring rows, so
 * the last row only closes the segment before it. The embedment method decides how the first
 * record ends: reactions, moment data and seabed values for 6, the net pressure rows otherwise.
 */
#include "engines/earthpressure/handover_files.h"

#include <algorithm>
#include <cmath>

#include "engines/kit/levels.h"

namespace kpz::ep {
namespace {

namespace ho = kit::handover;

ho::Segment segment(double top_level, double bottom_level, double top, double bottom) {
  return {top_level, bottom_level, top, bottom};
}

std::vector<ho::Segment> net_segments(const NetPressureTable& t) {
  std::vector<ho::Segment> rows;
  // Rows at 2.0, 0.0 and -3.0 m give two segments, 2.0 to 0.0 and 0.0 to -3.0. An empty table or a
  // single row gives none.
  for (int i = 0; i + 1 < t.count; ++i)
    rows.push_back(segment(t.rows[i].level, t.rows[i + 1].level, t.rows[i].top, t.rows[i].bottom));
  return rows;
}

// The moment segment of a net row; pieces are taken in table order as the
// segment's loaded triangles need them (a missing piece reads as zero).
ho::MomentSegment moment_segment(const NetPressureTable& net, int j, const ResultantTables& r, int& next_piece) {
  // The cursor belongs to the caller and moves on from segment to segment, so segments must be
  // built in row order without gaps.
  auto take = [&]() -> TrianglePiece {
    return next_piece < r.resultants.piece_count ? r.pieces[next_piece++] : TrianglePiece{};
  };
  const NetPressureRow& row = net.rows[j];
  ho::MomentSegment m;
  m.segment = segment(row.level, net.rows[j + 1].level, row.top, row.bottom);
  // Zero and negative intensities do not count as loaded. With 0 at the top and 5 at the bottom,
  // one piece is taken; it goes into slot 1 and slot 0 stays zero.
  m.upper = row.top >= kit::kLevelTolerance;
  m.lower = row.bottom >= kit::kLevelTolerance;
  m.pieces = int{m.upper} + int{m.lower};
  const TrianglePiece a = m.upper ? take() : TrianglePiece{};
  const TrianglePiece b = m.lower ? take() : TrianglePiece{};
  m.force[0] = a.force, m.force[1] = b.force;
  m.arm[0] = a.arm, m.arm[1] = b.arm;
  m.moment[0] = a.moment, m.moment[1] = b.moment;
  return m;
}

void fill_reaction_tail(ho::GairyokCase& out, const ResultantTables& r, const VirtualSeabed& vs) {
  out.reaction_active = net_segments(r.active_reaction);
  out.reaction_passive = net_segments(r.passive_reaction);

  // The moment data run down to the net row at the virtual seabed.
  const NetPressureTable& net = r.net;
  // Without a row at the virtual seabed all segments are handed on, five for six rows. A match at
  // row 3 leaves segments 0 to 2, and a match at row 0 leaves none.
  int m = net.count > 0 ? net.count - 1 : 0;
  for (int i = 0; i < net.count; ++i) {
    if (kit::same_level(net.rows[i].level, vs.level)) {
      m = std::min(i, m);
      break;
    }
  }
  int next_piece = 0;
  for (int j = 0; j < m; ++j) out.moment_segments.push_back(moment_segment(net, j, r, next_piece));
  const LoadResultants& t = r.resultants;
  out.earth_force = t.earth_force;
  out.total_force = t.total_force;
  out.earth_moment = t.earth_moment;
  out.total_moment = t.total_moment;
  out.seabed_collapsed = kit::same_level(vs.segment_top, vs.segment_bottom) ? 1 : 0;
  out.seabed_segment_top = vs.segment_top;
  out.seabed_segment_bottom = vs.segment_bottom;
  out.seabed_active_top = vs.active_top;
  out.seabed_active_bottom = vs.active_bottom;
  out.seabed_passive_top = vs.passive_top;
  out.seabed_passive_bottom = vs.passive_bottom;
  out.virtual_seabed_level = vs.level;
}

}  // namespace

ho::GairyokCase gairyok_record(const GairyokCase& c) {
  ho::GairyokCase out;
  out.key = {c.situation, c.case_index, c.embedment_method};
  out.hydrodynamic = c.hydrodynamic_points > 0 ? 1 : 0;

  // Forces, results and loads are read for every method and must be set; virtual_seabed is read
  // only for method 6.
  const ExternalForces& forces = *c.forces;
  const ResultantTables& r = *c.results;
  for (int f = 0; f < forces.count && f < MAX_EXTERNAL_FORCES; ++f) {
    const ExternalForce& force = forces.rows[f];
    out.forces.push_back({force.level, r.forces[f].arm, force.force, r.forces[f].design_force, r.forces[f].moment,
                          force.name});
  }

  const LoadTables& loads = *c.loads;
  for (int i = 0; i + 1 < loads.active_count; ++i) {
    const ActiveLoadRow& row = loads.active[i];
    // Index 0 is the intensity at the row's own level and index 1 the one at the next row's level;
    // earth, residual water and hydrodynamic pressure are added at each.
    out.active.push_back(segment(row.level, loads.active[i + 1].level,
                                 row.earth_pressure[0] + row.residual_water[0] + row.hydrodynamic[0],
                                 row.earth_pressure[1] + row.residual_water[1] + row.hydrodynamic[1]));
  }
  for (int j = 0; j + 1 < loads.passive_count; ++j)
    out.passive.push_back(segment(loads.passive[j].level, loads.passive[j + 1].level,
                                  loads.passive[j].passive_intensity[0], loads.passive[j].passive_intensity[1]));

  if (c.embedment_method == 6) {
    fill_reaction_tail(out, r, *c.virtual_seabed);
  } else {
    // Counts rows, not segments, so it is one more than the size of out.net unless the table is
    // empty.
    out.net_rows = r.net.count;
    out.net_first_level = r.net.count > 0 ? r.net.rows[0].level : 0.0;
    out.net = net_segments(r.net);
  }
  return out;
}

std::string gairyok_header() { return ho::write_gairyok_header(0); }

std::string gairyok_case_block(const GairyokCase& c) { return ho::write_gairyok_case(gairyok_record(c)); }

std::string doatsu_ecj_header(const Conditions& conditions) {
  return ho::write_doatsu_ecj_header(
      {conditions.review_switch == 3 ? 2 : 1, conditions.traction_flag, conditions.superstructure_top});
}

ho::DoatsuEcjCase doatsu_ecj_record(const LoadTables& loads, double unit_weight, double active_coefficient) {
  // The seabed level is seen from both sides: the bottom of row n - 1 and the top of row n. With n
  // = 4 these are row 3 at index 1 and row 4 at index 0. A row outside the table reads as zeros,
  // as the upper one does for n = 0.
  const int n = loads.seabed_row;
  const bool above = n >= 1 && n - 1 < loads.active_count;
  const bool below = n >= 0 && n < loads.active_count;
  const ActiveLoadRow none{};
  const ActiveLoadRow& up = above ? loads.active[n - 1] : none;
  const ActiveLoadRow& down = below ? loads.active[n] : none;
  // The third value repeats the water part of the first: 20 of earth and 5 of residual water give
  // 25 and 5. Hydrodynamic pressure is left out here.
  return {up.earth_pressure[1] + up.residual_water[1], down.earth_pressure[0] + down.residual_water[0],
          up.residual_water[1], unit_weight, active_coefficient};
}

std::string doatsu_ecj_case_lines(const LoadTables& loads, double unit_weight, double active_coefficient) {
  return ho::write_doatsu_ecj_case(doatsu_ecj_record(loads, unit_weight, active_coefficient));
}

}  // namespace kpz::ep
