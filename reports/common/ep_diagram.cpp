// The earth-pressure diagram DOAT_Z{s}{k}.PZK: active and passive pressure
// distributions with their values, the residual-water diagram and one column of
// level labels, laid out across the sheet and turned by 90 degrees.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engines/kit/engine.h"
#include "reports/common/ep_sections.h"
#include "reports/common/figure_labels.h"
#include "reports/common/report_format.h"

namespace kpz::report {
namespace {

// Sheet coordinates already truncated to integers, which is what lets write_distribution compare x
// values exactly.
struct Point {
  int x = 0, y = 0;
};

// kx and ky are sheet units per unit of pressure and level. pc and zc are the data centre of the
// earth pressure diagram, placed at Xc; the water diagram is centred on Xw. pw is the full
// residual water pressure, also used as that diagram's width.
struct Layout {
  double kx = 0, ky = 0, pc = 0, zc = 0, Xc = 0, Xw = 0;
  double pw = 0;
};

// Both diagrams use this vertical centre together with the same ky and zc, so a given level has
// the same height in each and in the label column.
constexpr double kYc = 2050;

// Layers past the report limit are ignored throughout, so the last layer drawn also supplies the
// lowest level.
int end_of(const ho::EarthPressureSide& t) { return std::min(static_cast<int>(t.layers.size()), kMaxReportLayers); }
// Layers above the wall-top layer have no points: they are not drawn.
int drawn_from(const ho::EarthPressureSide& t) {
  // The clamp turns a negative index into 0, and one past the end into an empty range, so callers
  // can loop without further checks.
  return std::clamp(std::max(t.first_index, t.second_index), 0, end_of(t));
}

Point earth_point(const Layout& l, double p, double z) {
  double X = 0, Y = 0;
  transform_point_xy(p, -z, l.pc, -l.zc, 1, 0, l.kx, l.ky, l.Xc, kYc, X, Y);
  return {truncate_coordinate(X), truncate_coordinate(Y)};
}

// Centring on half of pw makes pressures 0 to pw spread evenly about Xw.
Point water_point(const Layout& l, double p, double z) {
  double X = 0, Y = 0;
  transform_point_xy(p, -z, l.pw / 2, -l.zc, 1, 0, l.kx, l.ky, l.Xw, kYc, X, Y);
  return {truncate_coordinate(X), truncate_coordinate(Y)};
}

void line(FigureFile& file, Point a, Point b) { write_sheet_line(file, a.x, a.y, b.x, b.y); }

// Writes a K record directly, so the position has to be converted with to_written and the quarter
// turn given as the angle 90.
void caption(FigureFile& file, double x, double y, const char* text) {
  int X = 0, Y = 0;
  file.to_written(x, y, X, Y);
  file.recordf("K %4d %4d %4d %4d %4d 2", X, Y, 100, 100, 90);
  file.record(text);
}

// Finds the extents that make both diagrams fit the sheet. b to c spans passive pressure, taken as
// negative, up to active pressure with water added; d to e covers earth pressure alone and gives
// the centre pc. The lowest level is the deeper of the two sides' last layers, or the wall top
// when neither has layers.
Layout compute_scales(const EarthPressureReportHeader& h, const ho::EarthPressureSide& active,
                      const ho::EarthPressureSide& passive) {
  double c = -999999.9, b = 999999.9, e = -999999.9, d = 999999.9;
  for (int i = std::max(passive.first_index, 0); i < end_of(passive); ++i)
    for (double p : {-passive.layers[i].intensity[0], -passive.layers[i].intensity[1]}) {
      c = std::max(c, p), b = std::min(b, p), e = std::max(e, p), d = std::min(d, p);
    }
  for (int i = std::max(active.first_index, 0); i < end_of(active); ++i)
    for (int at : {0, 1}) {
      const auto& a = active.layers[i];
      const double with_water = a.intensity[at] + a.residual_water_pressure[at];
      c = std::max(c, with_water), b = std::min(b, with_water);
      e = std::max(e, a.intensity[at]), d = std::min(d, a.intensity[at]);
    }
  const double T = h.file.superstructure_top;
  std::optional<double> low;
  if (end_of(active) > 0) low = active.layers[end_of(active) - 1].bottom_level;
  if (end_of(passive) > 0) {
    const double z = passive.layers[end_of(passive) - 1].bottom_level;
    low = low ? std::min(*low, z) : z;
  }
  const double Zlow = low.value_or(T);
  // The negated comparison also refuses a NaN, which a plain "less than" would let through to the
  // division. When neither side has layers the starting extremes pass this test, but the level
  // test after it stops the run because Zlow equals T.
  if (!(std::fabs(c - b) >= 0.0001))
    kit::stop_with_error("(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.");
  if (!(std::fabs(T - Zlow) >= 0.0001))
    kit::stop_with_error("(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.");
  Layout l;
  l.pw = h.residual_water_pressure;
  l.kx = 3480 / std::fabs(c - b);
  l.ky = 2900 / std::fabs(T - Zlow);
  // The 3480 units are shared between earth (u) and water (v), with a gap of 660 between the
  // diagrams. For a range of 200 with pw 20, kx is 17.4, u is 3132 and v is 348, which puts Xc at
  // 2296 and Xw at 4696.
  const double u = (std::fabs(c - b) - l.pw) * l.kx;
  const double v = l.pw * l.kx;
  l.Xc = 100 + 630 + u / 2;
  l.pc = (e + d) / 2;
  l.zc = (T + Zlow) / 2;
  l.Xw = 100 + 630 + u + 660 + v / 2;
  return l;
}

struct SidePoints {
  std::vector<Point> top, bottom;  // indexed by layer; only drawn layers are set
};

// Passive pressures are negated so that they extend to the opposite side of the wall line from the
// active ones.
SidePoints side_points(const Layout& l, const ho::EarthPressureSide& t, bool passive) {
  SidePoints p;
  p.top.resize(end_of(t));
  p.bottom.resize(end_of(t));
  for (int i = drawn_from(t); i < end_of(t); ++i) {
    const auto& a = t.layers[i];
    if (passive) {
      p.top[i] = earth_point(l, -a.intensity[0], a.top_level);
      p.bottom[i] = earth_point(l, -a.intensity[1], a.bottom_level);
      continue;
    }
    // When the pressure reaches zero strictly inside a layer, the outline starts at that level
    // with zero pressure. A layer from 2 to -3 with its zero at -1 is drawn from -1 down, and the
    // part above stays on the wall line.
    const bool zero_inside =
        a.clay_zero_flag == 1 && a.clay_zero_level > a.bottom_level && a.clay_zero_level < a.top_level;
    p.top[i] = zero_inside ? earth_point(l, 0, a.clay_zero_level) : earth_point(l, a.intensity[0], a.top_level);
    p.bottom[i] = earth_point(l, a.intensity[1], a.bottom_level);
  }
  return p;
}

// W is the x of the wall line. Each layer gets its top and bottom edges out from the wall and the
// sloping line joining them; extreme tracks the point furthest out so that the caption can be
// centred.
void write_distribution(FigureFile& file, const ho::EarthPressureSide& t, const SidePoints& p, int W, bool passive) {
  const int from = drawn_from(t), to = end_of(t);
  if (from >= to) return;
  int extreme = p.top[from].x;
  for (int i = from; i < to; ++i) {
    // An edge whose end falls on the wall line would have no length, so it is left out.
    if (p.top[i].x != W) line(file, {W, p.top[i].y}, p.top[i]);
    if (p.bottom[i].x != W) line(file, {W, p.bottom[i].y}, p.bottom[i]);
    line(file, p.top[i], p.bottom[i]);
    for (const Point& q : {p.top[i], p.bottom[i]}) extreme = passive ? std::min(extreme, q.x) : std::max(extreme, q.x);
  }
  // 350 is half the width of the seven full-width characters at size 100, which centres the
  // caption between the wall and the furthest point.
  caption(file, (W + extreme) / 2 - 350, p.bottom[to - 1].y + 150, passive ? "（受働土圧図）" : "（主働土圧図）");
}

void write_pressure_labels(FigureFile& file, const FigureFrame& frame, const ho::EarthPressureSide& t,
                           const SidePoints& p, bool passive) {
  const int from = drawn_from(t), to = end_of(t);
  if (from >= to) return;
  LabelBox box{};
  const char* format = passive ? " pp=%8.3lfkN/m\\U2 " : " pa=%8.3lfkN/m\\U2 ";
  const int side = passive ? 1 : 0;
  // Labels one boundary with the pressures just above and just below it, anchored at the larger of
  // the two; equal values use the upper layer's point.
  auto label = [&](double upper, Point at_upper, double lower, Point at_lower) {
    const std::string first = report_format(format, upper), second = report_format(format, lower);
    const Point anchor = upper < lower ? at_lower : at_upper;
    // The \U2 code takes three bytes but prints as a single raised digit, so the visible length is
    // two less than the string's size.
    write_figure_label(file, frame, box, first, second, anchor.x, anchor.y, anchor.x, anchor.y,
                       static_cast<int>(first.size()) - 2, side);
  };
  // prev starts as the first layer's own top value, so the first boundary carries the same number
  // twice, as does the last one after the loop. Layers 10 to 20 and 15 to 25 give the pairs 10/10,
  // 20/15 and 25/25.
  double prev = t.layers[from].intensity[0];
  Point prev_point = p.top[from];
  for (int i = from; i < to; ++i) {
    label(prev, prev_point, t.layers[i].intensity[0], p.top[i]);
    prev = t.layers[i].intensity[1];
    prev_point = p.bottom[i];
  }
  label(prev, prev_point, prev, prev_point);
}

void write_residual_water(FigureFile& file, const FigureFrame& frame, const EarthPressureReportHeader& h,
                          const Layout& l, const ho::EarthPressureSide& active, double Zlow) {
  const double T = h.file.superstructure_top, lwl = h.file.lwl, rwl = h.file.residual_water_level;
  const int wall_top = active.second_index;
  const bool has_wall_top = wall_top >= 0 && wall_top < end_of(active);
  // With the residual level above the wall top, the diagram is cut at the wall top and starts with
  // the pressure already reached there. Otherwise it starts from zero at the residual level.
  const bool above = rwl > T && has_wall_top;
  Point P1, P2;
  double p2_value = 0.0;
  if (above) {
    const auto& a = active.layers[wall_top];
    P1 = water_point(l, 0, a.top_level);
    P2 = water_point(l, a.residual_water_pressure[0], a.top_level);
    p2_value = a.residual_water_pressure[0];
  } else {
    // P1 and P2 coincide here, so the slope drawn from P2 begins at zero pressure.
    P1 = P2 = water_point(l, 0, rwl);
  }
  const Point P3 = water_point(l, 0, lwl), P4 = water_point(l, l.pw, lwl);
  const Point P5 = water_point(l, 0, Zlow), P6 = water_point(l, l.pw, Zlow);
  if (above) line(file, P1, P2);
  // The pressure grows down to lwl and stays at pw below it. The bend at P4 exists when the wall
  // top is above lwl; otherwise the outer edge runs straight from P2 to P6.
  if (T > lwl) {
    line(file, P3, P4);
    line(file, P2, P4);
  }
  line(file, P5, P6);
  line(file, T > lwl ? P4 : P2, P6);
  line(file, P1, P5);
  caption(file, (P5.x + P6.x) / 2 - 350, P6.y + 150, "（残留水圧図）");

  LabelBox box{};
  auto label = [&](Point at, double value) {
    const std::string text = report_format(" pw=%6.3lfkN/m\\U2 ", value);
    write_figure_label(file, frame, box, text, text, at.x, at.y, at.x, at.y, static_cast<int>(text.size()) - 2, 0);
  };
  label(P2, p2_value);
  // P4 is labelled under the same condition that draws it.
  if (T > lwl) label(P4, l.pw);
  label(P6, l.pw);
}

// The boundaries of both sides from the top down, a level common to both once.
std::vector<double> merged_levels(const EarthPressureReportHeader& h, const ho::EarthPressureSide& active,
                                  const ho::EarthPressureSide& passive) {
  struct Interval {
    double top, bottom;
  };
  std::vector<Interval> a_list, p_list;
  for (int i = 0; i < end_of(active); ++i) {
    const auto& a = active.layers[i];
    // Splitting the layer at its zero level gives that level a label of its own, matching the
    // point where the active outline starts.
    if (a.clay_zero_flag == 1 && a.clay_zero_level > a.bottom_level && a.clay_zero_level < a.top_level) {
      a_list.push_back({a.top_level, a.clay_zero_level});
      a_list.push_back({a.clay_zero_level, a.bottom_level});
    } else {
      a_list.push_back({a.top_level, a.bottom_level});
    }
  }
  for (int i = 0; i < end_of(passive); ++i) p_list.push_back({passive.layers[i].top_level, passive.layers[i].bottom_level});

  // A walk yields its first interval's top, then every interval's bottom.
  struct Walk {
    const std::vector<Interval>* list;
    int start, step = 0;
    // Step 0 is the top of the starting interval and step n the bottom of the nth, so two
    // intervals 3 to 1 and 1 to -2 yield 3, 1, -2. An empty optional marks the end of the walk,
    // including a start outside the list.
    std::optional<double> current() const {
      const int count = static_cast<int>(list->size()) - start;
      if (start < 0 || count <= 0 || step > count) return std::nullopt;
      return step == 0 ? (*list)[start].top : (*list)[start + step - 1].bottom;
    }
  };
  Walk aw{&a_list, active.second_index}, pw{&p_list, passive.second_index};
  std::vector<double> levels;
  for (;;) {
    const auto a = aw.current(), b = pw.current();
    if (!a && !b) break;
    // The higher of the two current levels is taken next, which keeps the result descending. A tie
    // goes to the other branch, which then advances both walks so that the level is listed once.
    if (a && (!b || *a > *b)) {
      levels.push_back(*a);
      ++aw.step;
    } else {
      levels.push_back(*b);
      ++pw.step;
      if (a && std::fabs(*a - *b) < 0.001) ++aw.step;
    }
  }
  const double lwl = h.file.lwl;
  // lwl is added when it falls strictly between two neighbours. One that equals a listed level, or
  // lies above the first or below the last, adds nothing.
  for (std::size_t j = 0; j + 1 < levels.size(); ++j)
    if (levels[j] > lwl && lwl > levels[j + 1]) {
      levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(j) + 1, lwl);
      break;
    }
  return levels;
}

}  // namespace

int write_earth_pressure_diagram(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                 const ho::EarthPressureSide& active, const ho::EarthPressureSide& passive, int k) {
  const FigureFrame frame{0, 300, 3900, 5900, 0, 0, 60, 60};
  const Layout l = compute_scales(h, active, passive);
  const double T = h.file.superstructure_top;
  // This repeats the lowest-level rule of compute_scales and has to stay in step with it, or the
  // wall line and the water diagram would end at a different depth from the one the scale was
  // fitted to.
  double Zlow = T;
  {
    std::optional<double> low;
    if (end_of(active) > 0) low = active.layers[end_of(active) - 1].bottom_level;
    if (end_of(passive) > 0) {
      const double z = passive.layers[end_of(passive) - 1].bottom_level;
      low = low ? std::min(*low, z) : z;
    }
    Zlow = low.value_or(T);
  }
  // Zero pressure marks the wall, so these two points share one x, which is passed on as the base
  // line of both distributions.
  const Point wall_top = earth_point(l, 0, T), wall_bottom = earth_point(l, 0, Zlow);
  const SidePoints ap = side_points(l, active, false), pp = side_points(l, passive, true);

  const std::string name = report_format("DOAT_Z%1d%1d.PZK", s, k);
  // k equal to 3 takes precedence over s, so s matters for the wording with other values of k.
  const char* state = k == 3 ? "けん引力" : s == 0 ? "永続状態" : "変動状態";
  FigureFile file(name, report_format("土圧・残留水圧図[%s]", state), "46 65");
  file.set_sheet(90, 0, 5900);
  write_figure_caption_box(file, frame, report_format("（土圧・残留水圧図）［%s］", state), 1);
  line(file, wall_top, wall_bottom);
  write_distribution(file, active, ap, wall_top.x, false);
  write_distribution(file, passive, pp, wall_top.x, true);
  write_pressure_labels(file, frame, active, ap, false);
  write_pressure_labels(file, frame, passive, pp, true);
  // Without residual water the width reserved for its diagram is zero, so there is nothing to
  // draw.
  if (l.pw > 0) write_residual_water(file, frame, h, l, active, Zlow);

  LabelBox box{};
  for (double z : merged_levels(h, active, passive)) {
    const std::string text = report_format(" %+7.3lf ", z);
    // The labels stand in a fixed column at 5440 and take their height from the same transform as
    // the diagrams, so each lines up with its boundary.
    const int y = earth_point(l, 0, z).y;
    write_figure_label(file, frame, box, text, text, 5440, y, 5440, y, static_cast<int>(text.size()), 0);
  }
  // The figure is written out before the page refers to it by name.
  file.write();
  page.place_figure(name);
  return 0;
}

}  // namespace kpz::report
