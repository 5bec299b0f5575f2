#include "engines/embedment/gairyok.h"

#include "engines/embedment/levels.h"
#include "engines/kit/engine.h"

namespace kpz::emb {

namespace {
constexpr const char* kShortFile = "(ERROR)-外力データファイル(GAIRYOK.DAT)のデータが不足しています.";
constexpr const char* kBadCount = "(ERROR)-外力データファイル(GAIRYOK.DAT)のデータ数が不正です.";
}  // namespace

GairyokReader::GairyokReader(kit::LineReader lines) : lines_(std::move(lines)) {}

std::string GairyokReader::data_line() {
  if (!kit::read_line_skipping_comments(lines_, buffer_)) kit::stop_with_error(kShortFile);
  return buffer_;
}

int GairyokReader::integer() {
  std::string line = data_line(), token;
  kit::take_token(line, token);
  return kit::token_to_int(token);
}

int GairyokReader::count(int capacity) {
  const int n = integer();
  if (n < 0 || n > capacity) kit::stop_with_error(kBadCount);
  return n;
}

void GairyokReader::values(double* out, int n) {
  std::string line = data_line(), token;
  for (int i = 0; i < n; ++i) {
    kit::take_token(line, token);
    out[i] = kit::token_to_double(token);
  }
}

int GairyokReader::header() { return integer(); }

void GairyokReader::pressure_table(PressureTable& table) {
  table.row_count = count(kMaxPressureRows);
  for (int r = 0; r < table.row_count; ++r) {
    double v[6];
    values(v, 6);
    PressureRow& row = table.rows[r];
    row = {{level_to_depth(v[0]), level_to_depth(v[1])}, {v[2], v[3]}, {v[4], v[5]}};
  }
}

int GairyokReader::read_embedment_block(PressureTable& active, PressureTable& passive, OtherForceSet& forces) {
  const int hydrodynamic = integer();
  forces.force_count = count(kMaxOtherForces);
  for (int f = 0; f < forces.force_count; ++f) {
    double v[5];
    values(v, 5);
    forces.depth[f] = level_to_depth(v[0]);
    forces.lever_arm[f] = v[1];
    forces.entered_force[f] = v[2];
    forces.force[f] = v[3];
    forces.moment[f] = v[4];
    std::string name = data_line();
    kit::strip_newline(name);
    set_force_name(forces.name[f], name);
  }
  pressure_table(active);
  pressure_table(passive);
  return hydrodynamic;
}

void GairyokReader::read_stress_block(PressureTable& active, PressureTable& passive, LoadTable& reaction,
                                      VirtualSeabedRecord& vs) {
  pressure_table(active);
  pressure_table(passive);
  reaction.row_count = count(kMaxLoadRows);
  for (int r = 0; r < reaction.row_count; ++r) {
    LoadRow& row = reaction.rows[r];
    double v[6];
    values(v, 4);
    row.depth[0] = level_to_depth(v[0]);
    row.depth[1] = level_to_depth(v[1]);
    row.pressure[0] = v[2];
    row.pressure[1] = v[3];
    std::string line = data_line(), token;
    kit::take_token(line, token);
    row.layer_kind = kit::token_to_int(token);
    for (double& value : v) {
      kit::take_token(line, token);
      value = kit::token_to_double(token);
    }
    row.resultant[0] = v[0];
    row.resultant[1] = v[1];
    row.lever_arm[0] = v[2];
    row.lever_arm[1] = v[3];
    row.moment[0] = v[4];
    row.moment[1] = v[5];
  }
  double totals[4];
  values(totals, 4);
  reaction.totals[0] = totals[0];
  reaction.totals[1] = totals[1];
  reaction.totals[3] = totals[2];
  reaction.totals[4] = totals[3];

  std::string line = data_line(), token;
  kit::take_token(line, token);
  vs.kind = kit::token_to_int(token);
  double v[7];
  for (double& value : v) {
    kit::take_token(line, token);
    value = kit::token_to_double(token);
  }
  vs.layer_top_depth = level_to_depth(v[0]);
  vs.layer_bottom_depth = level_to_depth(v[1]);
  vs.active_top = v[2];
  vs.active_bottom = v[3];
  vs.passive_top = v[4];
  vs.passive_bottom = v[5];
  vs.virtual_seabed_depth = level_to_depth(v[6]);
}

int GairyokReader::read_deflection_block(LoadTable& table, const OtherForceSet& forces) {
  table.row_count = count(kMaxLoadRows);
  for (int r = 0; r < table.row_count; ++r) {
    double v[4];
    values(v, 4);
    LoadRow& row = table.rows[r];
    row.depth[0] = level_to_depth(v[0]);
    row.depth[1] = level_to_depth(v[1]);
    row.pressure[0] = v[2];
    row.pressure[1] = v[3];
  }
  // Rows 0 .. inserted lie above the loads; a split of any of them, in whatever
  // order the forces come, moves the top of the loads one row down.
  int inserted = 0;
  for (int f = 0; f < forces.force_count; ++f) {
    const int rows_before = table.row_count;
    const int j = split_load_row_at(table, forces.depth[f]);
    if (j >= 0 && table.row_count > rows_before && j <= inserted) ++inserted;
  }
  return inserted;
}

}  // namespace kpz::emb
