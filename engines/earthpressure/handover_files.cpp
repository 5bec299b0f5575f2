#include "engines/earthpressure/handover_files.h"

#include <cmath>
#include <cstdio>
#include <algorithm>

#include "engines/kit/engine.h"
#include "platform/textio.h"

namespace kpz::ep {
namespace {

void stop_on_file(const std::filesystem::path& path) {
  kit::stop_with_error("(ERROR)-出力ファイル(" + path.filename().string() + ")に書き込めません.");
}

// "%lf %lf %lf %lf 0.0 0.0" segment lines of one table.
template <class RowValues>
void append_segment_lines(std::string& out, int rows, RowValues values, const char* tail) {
  out += format_line("%d", rows > 0 ? rows - 1 : 0);
  for (int i = 0; i + 1 < rows; ++i) {
    double v[4];
    values(i, v);
    out += format_line("%lf %lf %lf %lf%s", v[0], v[1], v[2], v[3], tail);
  }
}

// The piece line of a net segment; pieces are taken in table order as the
// segment's loaded triangles need them (a missing piece reads as zero).
std::string piece_line(const NetPressureRow& row, const ResultantTables& r, int& next_piece) {
  auto take = [&]() -> TrianglePiece {
    return next_piece < r.resultants.piece_count ? r.pieces[next_piece++] : TrianglePiece{};
  };
  const bool upper = row.top >= 0.0001, lower = row.bottom >= 0.0001;
  if (upper && lower) {
    const TrianglePiece a = take(), b = take();
    return format_line("2 %lf %lf %lf %lf %lf %lf", a.force, b.force, a.arm, b.arm, a.moment, b.moment);
  }
  if (upper) {
    const TrianglePiece a = take();
    return format_line("1 %lf 0.0 %lf 0.0 %lf 0.0", a.force, a.arm, a.moment);
  }
  if (lower) {
    const TrianglePiece b = take();
    return format_line("1 0.0 %lf 0.0 %lf 0.0 %lf", b.force, b.arm, b.moment);
  }
  return format_line("0 0.0 0.0 0.0 0.0 0.0 0.0");
}

void append_deflection_tail(std::string& out, const ResultantTables& r) {
  const NetPressureTable& net = r.net;
  out += cp932_line("$ たわみ曲線法荷重強度データ");
  out += format_line("%d", net.count);
  out += format_line("999.9 %lf 0.0 0.0", net.count > 0 ? net.rows[0].level : 0.0);
  for (int i = 0; i + 1 < net.count; ++i)
    out += format_line("%lf %lf %lf %lf", net.rows[i].level, net.rows[i + 1].level, net.rows[i].top,
                       net.rows[i].bottom);
}

void append_reaction_tail(std::string& out, const ResultantTables& r, const VirtualSeabed& vs) {
  auto reaction_values = [](const NetPressureTable& t) {
    return [&t](int i, double v[4]) {
      v[0] = t.rows[i].level;
      v[1] = t.rows[i + 1].level;
      v[2] = t.rows[i].top;
      v[3] = t.rows[i].bottom;
    };
  };
  out += cp932_line("$ 地盤反力計算用[主働側]");
  append_segment_lines(out, r.active_reaction.count, reaction_values(r.active_reaction), " 0.0 0.0");
  out += cp932_line("$ 地盤反力計算用[受働側]");
  append_segment_lines(out, r.passive_reaction.count, reaction_values(r.passive_reaction), " 0.0 0.0");

  // The moment data run down to the net row at the virtual seabed.
  const NetPressureTable& net = r.net;
  int m = net.count > 0 ? net.count - 1 : 0;
  for (int i = 0; i < net.count; ++i) {
    if (std::fabs(net.rows[i].level - vs.level) < 0.0001) {
      m = std::min(i, m);
      break;
    }
  }
  out += cp932_line("$ 地盤反力計算用曲げモーメントデータ");
  out += format_line("%d", m);
  int next_piece = 0;
  for (int j = 0; j < m; ++j) {
    const NetPressureRow& row = net.rows[j];
    out += format_line("%lf %lf %lf %lf", row.level, net.rows[j + 1].level, row.top, row.bottom);
    out += piece_line(row, r, next_piece);
  }
  const LoadResultants& t = r.resultants;
  out += format_line("%lf %lf %lf %lf", t.earth_force, t.total_force, t.earth_moment, t.total_moment);
  out += cp932_line("$ 仮想海底面データ");
  out += format_line("%d %lf %lf %lf %lf %lf %lf %lf", std::fabs(vs.segment_top - vs.segment_bottom) < 0.0001 ? 1 : 0,
                     vs.segment_top, vs.segment_bottom, vs.active_top, vs.active_bottom, vs.passive_top,
                     vs.passive_bottom, vs.level);
}

}  // namespace

void refuse_non_finite_result() {
  kit::stop_with_error("(ERROR)-計算結果が数値になりません(入力値を確認してください).");
}

RunOutputFile::RunOutputFile(std::filesystem::path path) : path_(std::move(path)) {}

void RunOutputFile::create() {
  std::FILE* file = std::fopen(path_.c_str(), "wb");
  if (!file) stop_on_file(path_);
  std::fclose(file);
}

void RunOutputFile::append(std::string_view bytes) {
  std::FILE* file = std::fopen(path_.c_str(), "ab");
  if (!file) stop_on_file(path_);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) stop_on_file(path_);
}

std::string cp932_line(std::string_view utf8) { return to_cp932_lossy(utf8) + "\r\n"; }

std::string case_label(int embedment_method, int case_index) {
  switch (case_index) {
    case 0:
      return embedment_method == 6 ? "$ <根入れ長計算用>" : "$ <矢板照査用>";
    case 1:
      return "$ <矢板応力計算用>";
    case 3:
      return "$ <船舶の牽引力計算用>";
    default:
      return "$ <設計用値=特性値>";
  }
}

std::string gairyok_header() { return format_line("0"); }

std::string gairyok_case_block(const GairyokCase& c) {
  std::string out;
  out += cp932_line(case_label(c.embedment_method, c.case_index));
  out += cp932_line("$ ************");
  out += cp932_line(c.situation == 0 ? "$ *  常  時  *" : "$ *  地震時  *");
  out += cp932_line("$ ************");
  out += cp932_line("$ 動水圧の作用の有無");
  out += format_line(c.hydrodynamic_points > 0 ? "1" : "0");

  const ExternalForces& forces = *c.forces;
  const ResultantTables& r = *c.results;
  out += cp932_line("$ その他外力");
  out += format_line("%d", forces.count);
  for (int f = 0; f < forces.count && f < MAX_EXTERNAL_FORCES; ++f) {
    const ExternalForce& force = forces.rows[f];
    out += format_line("%lf %lf %lf %lf %lf", force.level, r.forces[f].arm, force.force, r.forces[f].design_force,
                       r.forces[f].moment);
    out += force.name + "\r\n";  // CP932 as read
  }

  const LoadTables& loads = *c.loads;
  out += cp932_line("$ フリーアースサポート法根入れ計算用[主働側]");
  append_segment_lines(
      out, loads.active_count,
      [&](int i, double v[4]) {
        const ActiveLoadRow& row = loads.active[i];
        v[0] = row.level;
        v[1] = loads.active[i + 1].level;
        v[2] = row.earth_pressure[0] + row.residual_water[0] + row.hydrodynamic[0];
        v[3] = row.earth_pressure[1] + row.residual_water[1] + row.hydrodynamic[1];
      },
      " 0.0 0.0");
  out += cp932_line("$ フリーアースサポート法根入れ計算用[受働側]");
  append_segment_lines(
      out, loads.passive_count,
      [&](int j, double v[4]) {
        v[0] = loads.passive[j].level;
        v[1] = loads.passive[j + 1].level;
        v[2] = loads.passive[j].passive_intensity[0];
        v[3] = loads.passive[j].passive_intensity[1];
      },
      " 0.0 0.0");

  if (c.embedment_method == 6) append_reaction_tail(out, r, *c.virtual_seabed);
  else append_deflection_tail(out, r);
  return out;
}

std::string doatsu_ecj_header(const Conditions& conditions) {
  return format_line("%d %d %lf", conditions.review_switch == 3 ? 2 : 1, conditions.traction_flag,
                     conditions.superstructure_top);
}

std::string doatsu_ecj_case_lines(const LoadTables& loads, double unit_weight, double active_coefficient) {
  const int n = loads.seabed_row;
  const bool above = n >= 1 && n - 1 < loads.active_count;
  const bool below = n >= 0 && n < loads.active_count;
  const ActiveLoadRow none{};
  const ActiveLoadRow& up = above ? loads.active[n - 1] : none;
  const ActiveLoadRow& down = below ? loads.active[n] : none;
  std::string out = format_line("%lf %lf %lf", up.earth_pressure[1] + up.residual_water[1],
                                down.earth_pressure[0] + down.residual_water[0], up.residual_water[1]);
  out += format_line("%lf %lf", unit_weight, active_coefficient);
  return out;
}

}  // namespace kpz::ep
