/*
 * Turns the parsed GAIRYOK.DAT into the engine's fixed-size records. read_gairyok_file parses the
 * whole file first; the block functions then convert one case each, checking every count before
 * they fill an array. Levels pass through level_to_depth, so the datum must be set before a block
 * is converted, while forces, arms and moments are copied as they stand.
 */
#include "engines/embedment/gairyok.h"

#include "engines/embedment/levels.h"
#include "engines/kit/engine.h"

namespace kpz::emb {

namespace handover = kit::handover;

namespace {

constexpr double kTopLevel = 999.9;
constexpr const char* kShortFile = "(ERROR)-外力データファイル(GAIRYOK.DAT)のデータが不足しています.";
constexpr const char* kBadCount = "(ERROR)-外力データファイル(GAIRYOK.DAT)のデータ数が不正です.";

template <class Rows>
void check_count(const Rows& rows, int capacity) {
  if (static_cast<int>(rows.size()) > capacity) kit::stop_with_error(kBadCount);
}

// With a datum of 1.5 a level of 2.0 becomes the depth -0.5, above the tie. Rows past row_count
// keep their old contents, so readers must go by the count.
void to_pressure_table(const std::vector<handover::Segment>& rows, PressureTable& table) {
  check_count(rows, kMaxPressureRows);
  table.row_count = static_cast<int>(rows.size());
  for (int r = 0; r < table.row_count; ++r) {
    const handover::Segment& s = rows[r];
    table.rows[r] = {{level_to_depth(s.top_level), level_to_depth(s.bottom_level)}, {s.top, s.bottom}, {0.0, 0.0}};
  }
}

}  // namespace

handover::GairyokFile read_gairyok_file(std::string bytes, int situation_count, int traction_flag, int method) {
  kit::refuse_unreadable_text(bytes, handover::kGairyokFileName);
  // EPCALC ends every line; a last line without its end was cut.
  if (bytes.empty() || bytes.back() != '\n') kit::stop_with_error(kShortFile);
  // The bytes are moved into the reader here, so the checks on the raw text have to come before
  // it.
  kit::LineReader lines(std::move(bytes), handover::kGairyokFileName);
  bool ended = false;
  handover::GairyokFile file = handover::read_gairyok(
      lines, handover::run_cases(situation_count == 2 ? 3 : 1, traction_flag, method == 1 ? 6 : 7), &ended);
  // The flag is tested only after the whole read, and a file that ran out is dropped entirely.
  if (ended) kit::stop_with_error(kShortFile);
  return file;
}

int read_gairyok_embedment_block(const handover::GairyokCase& block, PressureTable& active, PressureTable& passive,
                                 OtherForceSet& forces) {
  check_count(block.forces, kMaxOtherForces);
  forces.force_count = static_cast<int>(block.forces.size());
  for (int f = 0; f < forces.force_count; ++f) {
    const handover::GairyokForce& g = block.forces[f];
    forces.depth[f] = level_to_depth(g.level);
    // An arm is a distance and not a level, so the datum does not apply to it.
    forces.lever_arm[f] = g.arm;
    forces.entered_force[f] = g.force;
    // This design value, not the entered one, is what build_load_tables puts on the wall.
    forces.force[f] = g.design_force;
    forces.moment[f] = g.moment;
    set_force_name(forces.name[f], g.name);
  }
  to_pressure_table(block.active, active);
  to_pressure_table(block.passive, passive);
  return block.hydrodynamic;
}

// Takes the resultants, arms and moments from the file without recomputing them. Point forces and
// totals[2] are not set here and keep what the caller's table held.
void read_gairyok_stress_block(const handover::GairyokCase& block, PressureTable& active, PressureTable& passive,
                               LoadTable& reaction, VirtualSeabedRecord& vs) {
  to_pressure_table(block.reaction_active, active);
  to_pressure_table(block.reaction_passive, passive);
  check_count(block.moment_segments, kMaxLoadRows);
  reaction.row_count = static_cast<int>(block.moment_segments.size());
  for (int r = 0; r < reaction.row_count; ++r) {
    const handover::MomentSegment& m = block.moment_segments[r];
    LoadRow& row = reaction.rows[r];
    row.depth[0] = level_to_depth(m.segment.top_level);
    row.depth[1] = level_to_depth(m.segment.bottom_level);
    row.pressure[0] = m.segment.top;
    row.pressure[1] = m.segment.bottom;
    row.layer_kind = m.pieces;
    for (int end = 0; end < 2; ++end) {
      row.resultant[end] = m.force[end];
      row.lever_arm[end] = m.arm[end];
      row.moment[end] = m.moment[end];
    }
  }
  reaction.totals[0] = block.earth_force;
  reaction.totals[1] = block.total_force;
  reaction.totals[3] = block.earth_moment;
  reaction.totals[4] = block.total_moment;

  vs.kind = block.seabed_collapsed;
  vs.layer_top_depth = level_to_depth(block.seabed_segment_top);
  vs.layer_bottom_depth = level_to_depth(block.seabed_segment_bottom);
  vs.active_top = block.seabed_active_top;
  vs.active_bottom = block.seabed_active_bottom;
  vs.passive_top = block.seabed_passive_top;
  vs.passive_bottom = block.seabed_passive_bottom;
  vs.virtual_seabed_depth = level_to_depth(block.virtual_seabed_level);
}

int read_gairyok_deflection_block(const handover::GairyokCase& block, const OtherForceSet& forces, LoadTable& table) {
  // One row fewer than the capacity, because row 0 is added in front of the loads.
  check_count(block.net, kMaxLoadRows - 1);
  table.row_count = 1;
  table.rows[0].depth[0] = level_to_depth(kTopLevel);
  table.rows[0].depth[1] = level_to_depth(block.net_first_level);
  for (const handover::Segment& s : block.net) {
    LoadRow& row = table.rows[table.row_count++];
    row.depth[0] = level_to_depth(s.top_level);
    row.depth[1] = level_to_depth(s.bottom_level);
    row.pressure[0] = s.top;
    row.pressure[1] = s.bottom;
  }
  // Rows 0 .. inserted lie above the loads; a split of any of them, in whatever
  // order the forces come, moves the top of the loads one row down.
  int inserted = 0;
  // Only boundaries are made here; the forces themselves are not entered in the rows. Say the
  // loads start at depth 2 and forces act at 1, 0 and 3. The first two each split a row above the
  // loads, so inserted becomes 1, then 2, and row 2 ends at depth 2. The third splits a load row
  // and leaves the count alone, as does a force exactly at an existing boundary.
  for (int f = 0; f < forces.force_count; ++f) {
    const int rows_before = table.row_count;
    const int j = split_load_row_at(table, forces.depth[f]);
    if (j < 0) kit::stop_with_error(kForceOutsideLoads);
    if (table.row_count > rows_before && j <= inserted) ++inserted;
  }
  return inserted;
}

}  // namespace kpz::emb
