#include "reports/common/moment_figure.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engines/embedment/load_records.h"
#include "engines/embedment/moment_shear.h"
#include "engines/kit/engine.h"
#include "engines/kit/handover/hikae_files.h"
#include "platform/textio.h"
#include "reports/common/report_format.h"

namespace kpz::report {
namespace {

constexpr double kStroke = 0.05;
constexpr double kStrokeRest = 0.00001;
constexpr double kLabelSlack = 0.0001;

struct CurvePoint {
  double distance = 0;  // below the first drawn row
  double moment = 0;
};

int drawn_rows(const neire::MomentBlock& block) {
  return std::clamp(block.row_count, 0, static_cast<int>(block.points.size()));
}

void text(FigureFile& file, int x, int y, int h, const std::string& value) {
  file.recordf("K %4d %4d %4d %4d    0 2", x, y, h, h);
  file.record(value);
}

bool distinct_nodes(const double x[4]) {
  for (int j = 0; j < 4; ++j)
    for (int k = j + 1; k < 4; ++k)
      if (std::fabs(x[j] - x[k]) < 1e-9) return false;
  return true;
}

// The points of one run as strokes of 0.05 m, each interval through four of its points.
void run_strokes(const MomentScale& scale, const std::vector<CurvePoint>& points, std::vector<CurveStroke>& out) {
  const int count = static_cast<int>(points.size());
  const int intervals = count - 1;
  for (int p = 0; p < intervals; ++p) {
    const CurvePoint& a = points[static_cast<std::size_t>(p)];
    const CurvePoint& b = points[static_cast<std::size_t>(p + 1)];
    const double length = std::fabs(b.distance - a.distance);
    const double sheet_length = length * std::fabs(scale.depth_factor);
    if (!std::isfinite(sheet_length)) continue;
    // Strokes shorter than a sheet unit draw nothing new; over a garbled depth
    // range they would run into millions of records.
    double step = kStroke;
    if (length / kStroke > sheet_length + 1) step = length / (std::floor(sheet_length) + 1);
    int strokes = static_cast<int>(std::floor(length / step));
    if (length - strokes * step > kStrokeRest) ++strokes;
    int first = p == 0 ? 0 : p - 1;
    if (p >= intervals - 1) first = p - 2;
    first = std::clamp(first, 0, std::max(count - 4, 0));
    double xs[4] = {}, ys[4] = {};
    const bool four = count >= 4;
    for (int j = 0; j < 4 && four; ++j) {
      xs[j] = points[static_cast<std::size_t>(first + j)].distance;
      ys[j] = points[static_cast<std::size_t>(first + j)].moment;
    }
    // Repeated positions (a row doubled at a boundary) leave no cubic: draw straight.
    const bool cubic = four && distinct_nodes(xs);
    const double direction = b.distance >= a.distance ? 1.0 : -1.0;
    int x0 = moment_x(scale, a.moment), y0 = depth_y(scale, a.distance);
    for (int s = 1; s <= strokes; ++s) {
      const double run = std::min(s * step, length);
      const double d = a.distance + direction * run;
      double m = 0;
      if (cubic) interpolate_lagrange4(xs, ys, d, m);
      else m = length > 0 ? a.moment + (b.moment - a.moment) * run / length : b.moment;
      const int x1 = moment_x(scale, m), y1 = depth_y(scale, d);
      out.push_back({x0, y0, x1, y1});
      x0 = x1;
      y0 = y1;
    }
  }
}

void write_curve(FigureFile& file, const std::vector<CurveStroke>& curve) {
  file.comment("   ﾓｰﾒﾝﾄ Ｍ");
  for (const CurveStroke& s : curve) file.recordf("L %4d %4d %4d %4d %1d 3", s.x1, s.y1, s.x2, s.y2, 0);
}

// Whether the curve runs through a label of chars characters standing on (x, y).
bool any_runs_through(const std::vector<CurveStroke>& curve, int x, int y, int chars, int h) {
  const LabelArea glyphs = text_glyphs(x, y, chars, h, h);
  return std::any_of(curve.begin(), curve.end(),
                     [&](const CurveStroke& s) { return line_runs_through(s.x1, s.y1, s.x2, s.y2, glyphs); });
}

// The label states the value and unit its page prints: the wall's signed moment per
// metre of wall; an anchor pile's maximum as a magnitude (its page gives Mmax = 0.3224·T/β
// while the curve bends to the negative side), per metre or per pile. The leader
// underlines the text, which keeps one half character clear of the point on either side.
void write_max_leader(FigureFile& file, const MomentScale& scale, const neire::MomentBlock& block, double distance,
                      const std::string& unit, bool magnitude) {
  const int row = block.max_row;
  if (row < 0 || row >= static_cast<int>(block.points.size())) return;
  const double m = block.points[static_cast<std::size_t>(row)].moment;
  const int px = moment_x(scale, m), py = depth_y(scale, distance);
  const int h = scale.h;
  const std::string label = report_format("Mmax=%10.3f%s", magnitude ? std::fabs(m) : m, unit.c_str());
  const int chars = cp932_byte_length(label);
  const int ty = py - truncate_coordinate(h * 0.2);
  const int lx = m >= 0 ? px + ((chars + 2) * h) / 2 : px - ((chars + 2) * h) / 2;
  const int tx = m >= 0 ? px + h : px - ((chars + 1) * h) / 2;
  file.recordf("L %4d %4d %4d %4d %1d 2", px, py, lx, py, 0);
  text(file, tx, ty, h, label);
}

std::unique_ptr<emb::LoadTable> to_load_table(const neire::ReactionBlock& loads, double datum) {
  auto table = std::make_unique<emb::LoadTable>();
  *table = emb::LoadTable{};
  const int rows = std::clamp(std::min(loads.row_count, static_cast<int>(loads.rows.size()) - 1), 0,
                              emb::kMaxLoadRows);
  table->row_count = rows;
  for (int r = 0; r <= rows && r < static_cast<int>(loads.rows.size()); ++r) {
    const neire::ReactionRow& in = loads.rows[static_cast<std::size_t>(r)];
    emb::LoadRow& out = table->rows[r];
    out.layer_kind = in.layer_kind;
    out.point_force = in.point_force;
    out.point_moment = in.point_moment;
    const neire::RowEnd* ends[2] = {&in.upper, &in.lower};
    for (int e = 0; e < 2; ++e) {
      out.depth[e] = datum - ends[e]->level;
      out.pressure[e] = ends[e]->pressure;
      out.resultant[e] = ends[e]->resultant;
      out.lever_arm[e] = ends[e]->lever_arm;
      out.moment[e] = ends[e]->moment;
    }
  }
  std::copy(loads.totals, loads.totals + 5, table->totals);
  table->tie_reaction = loads.tie_reaction;
  table->bottom_reaction = loads.bottom_reaction;
  table->top_term = loads.top_term;
  return table;
}

// The figure is drawn only over a depth range that has a length.
bool drawable(const neire::MomentBlock& block) {
  const int n = drawn_rows(block);
  if (n < 2) return false;
  const double range = std::fabs(block.points[0].level - block.points[static_cast<std::size_t>(n - 1)].level);
  return std::isfinite(range) && range > 0;
}

// NEIRE and HIKAE sample a curve at most 0.5 m apart in at most 150 points, so no
// curve they write is 75 m long; beyond this length a depth is garbled and the
// labels every 0.5 m alone would run to millions of records.
constexpr double kLongestCurve = 200.0;
constexpr double kLevelSlack = 0.001;
// The levels of the rows and of the pile's ends are each printed rounded.
constexpr double kSpanSlack = 0.01;

// Every row the engines write is drawn, from wherever the curve starts (the top of
// the superstructure) to wherever it ends (a given virtual seabed below the toe).
// What they never write ends the report with its box, naming the file and the row:
// a row above the one before it (levels falling for the wall, depths growing for
// the anchor pile), a value that is no number, a curve longer than any they
// sample, or a row off a span the caller knows.
void refuse_rows_no_engine_writes(const neire::MomentBlock& block, bool levels_fall, const PileSpan& span,
                                  const char* source, const std::string& figure) {
  const int n = drawn_rows(block);
  auto refuse = [&](int r, const std::string& what) {
    kit::stop_with_error("(ERROR)-" + std::string(source) + "のモーメント図(" + figure + ")の" + std::to_string(r + 1) +
                         "行目の" + what);
  };
  for (int r = 0; r < n; ++r) {
    const neire::MomentPointLine& point = block.points[static_cast<std::size_t>(r)];
    const double here = point.level;
    if (!std::isfinite(here) || !std::isfinite(point.moment)) refuse(r, "値が数値ではありません.");
    const double first = block.points[0].level;
    const double along = levels_fall ? first - here : here - first;
    const double step = r == 0 ? 0.0
                               : (levels_fall ? block.points[static_cast<std::size_t>(r - 1)].level - here
                                              : here - block.points[static_cast<std::size_t>(r - 1)].level);
    const std::string shown = "(" + report_format("%.3f", here) + ")";
    if (!(step > -kLevelSlack)) refuse(r, "深さ" + shown + "が前の行より上にあります.");
    if (!(along < kLongestCurve)) refuse(r, "深さ" + shown + "が1行目から200m以上離れています.");
    if (span.known && !(here >= span.low - kSpanSlack && here <= span.high + kSpanSlack))
      refuse(r, "深さ" + shown + "が杭の範囲外です.");
  }
}

constexpr const char* kWallFigure = "ZM_ZMT%02d.PZK";
constexpr const char* kAnchorFigure = "ZM_CMT%02d.PZK";

FigureFile open_figure(ReportPage& page, const std::string& name) {
  page.place_figure(name);
  return FigureFile(name, "モーメント図", "46  64", 4);
}

}  // namespace

PileSpan pile_span(double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return {};
  return {std::min(a, b), std::max(a, b), true};
}

int moment_x(const MomentScale& scale, double moment) {
  return 250 + truncate_coordinate((scale.limit - moment) * scale.x_factor);
}

int depth_y(const MomentScale& scale, double distance) {
  return 1000 + truncate_coordinate(distance * scale.depth_factor);
}

int interpolate_lagrange4(const double x[4], const double y[4], double at, double& out) {
  out = 0;
  for (int j = 0; j < 4; ++j) {
    double term = y[j];
    for (int k = 0; k < 4; ++k)
      if (k != j) term *= (at - x[k]) / (x[j] - x[k]);
    out += term;
  }
  return 0;
}

void write_moment_figure_frame(FigureFile& file, MomentScale& scale, int state) {
  scale.h = 60;
  file.record("L  100  300 4000  300 0 3");
  file.record("L 4000  300 4000 6200 0 3");
  file.record("L 4000 6200  100 6200 0 3");
  file.record("L  100 6200  100  300 0 3");
  file.record("L  100  500 4000  500 0 3");
  static const char* const kStates[] = {"[永続状態]", "[変動状態]", "[けん引力]"};
  file.record("K  200  460  120  120    0 2");
  file.record(std::string("(モーメント図) ") + kStates[std::clamp(state, 0, 2)]);
  file.record("L  250  850 3850  850 0 3");
  file.record("L 2050 1000 2050 6000 0 3");
}

void scale_moment_axis(MomentScale& scale, const neire::MomentBlock& block) {
  const int n = drawn_rows(block);
  double largest = -999.9;
  for (int r = 0; r < n; ++r) largest = std::max(largest, std::fabs(block.points[static_cast<std::size_t>(r)].moment));
  static const int kMultiples[] = {10, 20, 25, 50};
  double base = 0.01;
  bool found = false;
  // Beyond 1e15 no moment is real; the last candidate is kept.
  for (int decade = 0; decade < 18 && !found; ++decade, base *= 10) {
    for (int multiple : kMultiples) {
      const double s = base * multiple;
      const double above = s * (std::trunc(largest / s) + 1);
      for (int count = 3; count <= 5; ++count)
        if (count * s >= above) {
          scale.step = s;
          scale.step_count = count;
          found = true;
          break;
        }
      if (found) break;
      scale.step = s;
      scale.step_count = 5;
    }
  }
  scale.limit = scale.step_count * scale.step;
  scale.minimum = -scale.limit;
  scale.x_factor = 3600.0 / (2 * scale.limit);
  scale.top = n > 0 ? block.points[0].level : 0;
  scale.bottom = n > 0 ? block.points[static_cast<std::size_t>(n - 1)].level : 0;
  scale.depth_factor = 5000.0 / std::fabs(scale.top - scale.bottom);
}

void write_moment_axes(FigureFile& file, const MomentScale& scale, int depth_labels) {
  write_moment_axes(file, scale, depth_labels, {});
}

void write_moment_axes(FigureFile& file, const MomentScale& scale, int depth_labels,
                       const std::vector<CurveStroke>& curve) {
  const int h = scale.h;
  for (int i = 0; i <= 2 * scale.step_count; ++i) {
    const double v = scale.limit - i * scale.step;
    const int x = moment_x(scale, v);
    file.recordf("L %4d %4d %4d %4d 0 2", x, 850, x, 830);
    const std::string label = report_format("%1.2f", v);
    text(file, x - static_cast<int>(label.size()) * h / 4, 830 - truncate_coordinate(h * 0.2), h, label);
  }
  const double range = std::fabs(scale.top - scale.bottom);
  // A level's label stands left of the depth axis; where the curve runs through it
  // there and not on the right, it stands right of the axis.
  auto depth_label = [&](double d, double value) {
    const std::string label = report_format("%1.3f", value);
    const int chars = static_cast<int>(label.size());
    const int y = depth_y(scale, d);
    const int left = 2050 - chars * h / 2 - h, right = 2050 + h;
    const bool moved = any_runs_through(curve, left, y, chars, h) && !any_runs_through(curve, right, y, chars, h);
    if (moved) {
      text(file, right, y, h, label);
      file.recordf("L %4d %4d %4d %4d 0 2", 2050 + h / 2, y, right + chars * h / 2 + h / 2, y);
    } else {
      text(file, left, y, h, label);
      file.recordf("L %4d %4d %4d %4d 0 2", left - h / 2, y, 2050 - h / 2, y);
    }
  };
  // A step closer to the pile's end than a text and a half is left out, tick and
  // all: the end's own level is the one a reader needs there.
  const int end_y = depth_y(scale, range);
  for (int i = 0;; ++i) {
    const double d = i * 0.5;
    if (range - d < kLabelSlack) break;
    if (std::abs(end_y - depth_y(scale, d)) >= 3 * h / 2)
      depth_label(d, depth_labels == 0 ? scale.top - d : scale.top + d);
  }
  depth_label(range, scale.bottom);
}

namespace {

std::vector<CurveStroke> wall_moment_curve(const MomentScale& scale, const neire::MomentBlock& block,
                                           const std::vector<double>& point_levels, const neire::ReactionBlock& loads,
                                           double datum) {
  std::vector<CurveStroke> curve;
  const auto table = to_load_table(loads, datum);
  const int n = drawn_rows(block);
  const int m = static_cast<int>(point_levels.size());
  auto level_of = [&block](int r) { return block.points[static_cast<std::size_t>(r)].level; };
  int start = 0;
  for (int i = 0; i <= m && start < n; ++i) {
    int end = n;  // one past the run's last row
    if (i < m) {
      end = start;
      while (end < n && level_of(end) >= point_levels[static_cast<std::size_t>(i)]) ++end;
    }
    const int k = end - start;
    if (k <= 0) continue;
    std::vector<CurvePoint> points;
    if (k >= 4) {
      for (int r = start; r < end; ++r)
        points.push_back({scale.top - level_of(r), block.points[static_cast<std::size_t>(r)].moment});
    } else {
      const double first = level_of(start);
      const double step = std::fabs(first - level_of(end - 1)) / 4;
      points.push_back({scale.top - first, block.points[static_cast<std::size_t>(start)].moment});
      for (int j = 1; j <= 4; ++j) {
        const double depth = (datum - first) + j * step;
        const emb::MomentShear at = emb::calc_moment_shear_at_level(true, *table, depth, false, false);
        points.push_back({scale.top - (datum - depth), at.moment});
      }
    }
    run_strokes(scale, points, curve);
    start = end - 1;
  }
  return curve;
}

void write_wall_max_leader(FigureFile& file, const MomentScale& scale, const neire::MomentBlock& block) {
  const int r = block.max_row;
  if (r >= 0 && r < static_cast<int>(block.points.size()))
    write_max_leader(file, scale, block, scale.top - block.points[static_cast<std::size_t>(r)].level, "(kN･m/m)",
                     false);
}

}  // namespace

void write_wall_moment_curve(FigureFile& file, const MomentScale& scale, const neire::MomentBlock& block,
                             const std::vector<double>& point_levels, const neire::ReactionBlock& loads, double datum) {
  write_curve(file, wall_moment_curve(scale, block, point_levels, loads, datum));
  write_wall_max_leader(file, scale, block);
}

namespace {

std::vector<CurveStroke> anchor_moment_curve(const MomentScale& scale, const neire::MomentBlock& block) {
  std::vector<CurveStroke> curve;
  const int n = drawn_rows(block);
  std::vector<CurvePoint> points;
  for (int r = 0; r < n; ++r) {
    const auto& p = block.points[static_cast<std::size_t>(r)];
    points.push_back({p.level - scale.top, p.moment});
  }
  run_strokes(scale, points, curve);
  return curve;
}

void write_anchor_max_leader(FigureFile& file, const MomentScale& scale, const neire::MomentBlock& block,
                             const std::string& moment_unit) {
  const int r = block.max_row;
  if (r >= 0 && r < static_cast<int>(block.points.size()))
    write_max_leader(file, scale, block, block.points[static_cast<std::size_t>(r)].level - scale.top, moment_unit,
                     true);
}

}  // namespace

void write_anchor_moment_curve(FigureFile& file, const MomentScale& scale, const neire::MomentBlock& block,
                               const std::string& moment_unit) {
  write_curve(file, anchor_moment_curve(scale, block));
  write_anchor_max_leader(file, scale, block, moment_unit);
}

int write_wall_moment_figure(ReportPage& page, int state, const neire::MomentBlock& block,
                             const std::vector<double>& point_levels, const neire::ReactionBlock& loads, double datum) {
  const std::string name = report_format(kWallFigure, state);
  refuse_rows_no_engine_writes(block, true, {}, neire::kSikFileName, name);
  if (!drawable(block)) return 1;
  FigureFile file = open_figure(page, name);
  MomentScale scale;
  write_moment_figure_frame(file, scale, state);
  scale_moment_axis(scale, block);
  const std::vector<CurveStroke> curve = wall_moment_curve(scale, block, point_levels, loads, datum);
  write_moment_axes(file, scale, 0, curve);
  write_curve(file, curve);
  write_wall_max_leader(file, scale, block);
  file.write();
  return 0;
}

int write_anchor_moment_figure(ReportPage& page, int state, const neire::MomentBlock& block,
                               const std::string& moment_unit, const PileSpan& span) {
  const std::string name = report_format(kAnchorFigure, state);
  refuse_rows_no_engine_writes(block, false, span, kit::handover::hikae::kSikFileName, name);
  if (!drawable(block)) return 1;
  FigureFile file = open_figure(page, name);
  MomentScale scale;
  write_moment_figure_frame(file, scale, state);
  scale_moment_axis(scale, block);
  const std::vector<CurveStroke> curve = anchor_moment_curve(scale, block);
  write_moment_axes(file, scale, 1, curve);
  write_curve(file, curve);
  write_anchor_max_leader(file, scale, block, moment_unit);
  file.write();
  return 0;
}

}  // namespace kpz::report
