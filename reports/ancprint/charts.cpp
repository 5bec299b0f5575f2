/*
 * Draws the log-log charts from which a coefficient is read off for an N value, with the design
 * point marked. A settings function describes a chart as data: axes with step bands and labels,
 * titles and curves. build turns that description into figure records, first the grid, then
 * titles, curves and finally the design point. axes_of derives the scales, and chart_point
 * converts every data point with them, so grid, curves and design point stay aligned. The write
 * functions put the result into the one chart file, so a later chart replaces an earlier one.
 */
#include "reports/ancprint/charts.h"

#include <cmath>
#include <vector>

#include "platform/textio.h"
#include "reports/common/report_format.h"

namespace kpz::report::anchorage {
namespace {

// Sheet coordinates grow downward, so the top edge has the smaller number. The right edge is set
// per chart in x2.
constexpr double kLeft = 500, kBottom = 2700, kTop = 200;
constexpr int kGridText = 60, kTitleText = 70;
// Endpoint pens are decided within this distance; the steps and labels within a
// relative tolerance, since the grid values are sums of decimal steps.
constexpr double kEndTolerance = 0.0001;
constexpr double kRelativeTolerance = 1e-9;

// The tolerance scales with b, so it works equally for 0.3 and 200000. Against a b of 0 only exact
// equality would count, which the positive axis values avoid.
bool same_value(double a, double b) { return std::fabs(a - b) <= kRelativeTolerance * std::fabs(b); }

struct Band {
  double from, step;
};
struct Label {
  double value;
  std::string text;
};
struct Axis {
  double min = 0, max = 0;
  std::vector<Band> bands;  // ascending: the step applies from `from` on
  std::vector<Label> labels;
  bool exponent_labels = false;  // "10\U%1.0lf" texts
};
// A straight line between two points. On log-log axes that is a power law, so two end points
// describe a whole correlation curve.
struct Curve {
  double n1, k1, n2, k2;
  int type;
};
// A bar over the letter N (the mean N value): over the text's first character
// before it, or over its fifteenth byte after it.
enum class Bar { None, OverFirst, OverFifteenth };
struct Text {
  int x, y, angle;
  std::string text;
  Bar bar = Bar::None;
};
struct Chart {
  double x2 = 0;
  Axis n{}, k{};
  // The byte length of an exponent label counts without "\U" (the kh charts).
  bool short_exponent = false;
  std::vector<Text> titles;
  std::vector<Curve> curves;
  const char* point_format = "(%1.1lf,%1.1lf)";
};

Chart chart_of(double x2, Axis n, Axis k) {
  Chart c;
  c.x2 = x2;
  c.n = std::move(n);
  c.k = std::move(k);
  c.short_exponent = true;  // the kh charts; ks and kc count the whole text
  return c;
}

// The divisor changes the text and not the value: 20000 with divisor 1e4 reads 2 but keeps the
// value 20000, which label_at needs to find it on the grid.
std::vector<Label> plain_labels(std::initializer_list<double> values, const char* format, double divisor = 1) {
  std::vector<Label> out;
  for (double v : values) out.push_back({v, report_format(format, v / divisor)});
  return out;
}

// Exponent 3 gives the value 1000 and the text 10\U3, which is five bytes long; write_grid
// corrects for the two marker bytes when asked to.
std::vector<Label> exponent_labels(std::initializer_list<int> exponents) {
  std::vector<Label> out;
  for (int e : exponents) out.push_back({std::pow(10.0, e), report_format("10\\U%1.0lf", static_cast<double>(e))});
  return out;
}

Axis yokoyama_n() { return {0.3, 50, {{0.3, 0.1}, {1, 1}, {10, 10}}, plain_labels({1, 10, 50}, "%1.0lf")}; }
Axis yokoyama_k() {
  return {1000, 200000, {{1000, 1000}, {10000, 10000}, {100000, 100000}}, exponent_labels({3, 4, 5}), true};
}

// Titles of the kh charts: the N axis, the k axis and the chart's own.
std::vector<Text> kh_titles(double x2, double m, const std::string& title) {
  // For a right edge of 3000 the middle is 1750. The chart title starts m text sizes to its left,
  // so m is about half the title's width: 2.5 gives 1575.
  const int middle = static_cast<int>((kLeft + x2) / 2);
  return {{middle + kTitleText, static_cast<int>(kBottom) + 170, 0, "Ｎ  値"},
          {300, static_cast<int>((kTop + kBottom) / 2) - kTitleText, 90, "ｋ\\Dh(kN/m\\U3)"},
          {static_cast<int>(middle - kTitleText * m), static_cast<int>(kTop) - 50, 0, title}};
}

// The line for 1000·N starts at N = 1 because k would fall below the axis minimum of 1000 before
// that.
Chart yokoyama_chart() {
  Chart c = chart_of(3000, yokoyama_n(), yokoyama_k());
  c.titles = kh_titles(c.x2, 2.5, "横山の提案");
  // kh = 2000·N, with the band 1000·N to 4000·N.
  c.curves = {{0.5, 1000, 50, 100000, 0}, {0.5, 2000, 50, 200000, 2}, {1, 1000, 50, 50000, 2}};
  return c;
}

Chart fukuoka_uto_chart() {
  Axis n{0.1, 100, {{0.1, 0.1}, {1, 1}, {10, 10}}, plain_labels({0.1, 0.2, 0.3, 0.4, 0.5, 0.7}, "%1.1lf")};
  for (Label& l : plain_labels({1, 2, 3, 4, 5, 6, 8, 10, 20, 30, 40, 50, 70, 100}, "%1.0lf")) n.labels.push_back(l);
  // k is labelled in units of 10^4.
  Axis k{1000, 100000, {{1000, 1000}, {10000, 10000}}, plain_labels({2000, 3000, 4000, 5000, 6000, 8000}, "%1.1lf", 1e4)};
  for (Label& l : plain_labels({10000, 20000, 30000, 40000, 50000, 60000, 80000, 100000}, "%1.0lf", 1e4))
    k.labels.push_back(l);
  Chart c = chart_of(4000, n, k);
  c.titles = kh_titles(c.x2, 4, "福岡・宇都の提案");
  // Inserted before the chart's own title, so that title moves from index 2 to 3.
  c.titles.insert(c.titles.begin() + 2, Text{200, 270, 0, "×10\\U4"});
  // kh = 6910·N^0.406 through the chart.
  c.curves = {{0.24, 3871.18, 100, 44820.64, 0}};
  return c;
}

Chart correlation_kh_chart() {
  Chart c = chart_of(3000, yokoyama_n(), yokoyama_k());
  c.titles = kh_titles(c.x2, 5, "相関式：kh=3910N\\U0\\U.\\U7\\U3\\U3");
  c.curves = {{0.3, 3910 * std::pow(0.3, 0.733), 50, 3910 * std::pow(50.0, 0.733), 0}};
  return c;
}

// The ks and kc charts put their axis titles left of the middle.
std::vector<Text> port_titles(double k_title_x, const std::string& k_title, const std::string& title) {
  return {{static_cast<int>((kLeft + 3000) / 2) - kTitleText, static_cast<int>(kBottom) + 170, 0, "Ｎ  値"},
          {static_cast<int>(k_title_x), static_cast<int>((kTop + kBottom) / 2) - kTitleText, 90, k_title},
          {static_cast<int>((kLeft + 3000) / 2 - kTitleText * 5), static_cast<int>(kTop) - 50, 0, title}};
}

Chart ks_chart_settings() {
  Chart c = chart_of(3000, {0.3, 100, {{0.3, 0.1}, {1, 1}, {10, 10}}, plain_labels({1, 10, 100}, "%1.0lf")},
                     {100, 30000, {{100, 100}, {1000, 1000}, {10000, 10000}}, exponent_labels({2, 3, 4}), true});
  // Undoes the setting of chart_of, so the marker bytes count when the k labels are placed.
  c.short_exponent = false;
  c.titles = port_titles(kLeft - kTitleText * 3, "ｋ\\Ds(kN/m\\U3\\U.\\U5)", "相関式：ks=592N\\U0\\U.\\U6\\U5\\U4");
  c.curves = {{0.3, 592 * std::pow(0.3, 0.654), 100, 592 * std::pow(100.0, 0.654), 0}};
  // The indices rely on the order in port_titles: 0 is the N axis title and 2 the chart title.
  c.titles[0].bar = Bar::OverFirst;
  c.titles[2].bar = Bar::OverFifteenth;
  c.point_format = "(%1.2lf,%1.1lf)";
  return c;
}

Chart kc_chart_settings() {
  Chart c = chart_of(3000, {0.5, 100, {{0.5, 0.1}, {1, 1}, {10, 10}}, plain_labels({1, 10, 100}, "%1.0lf")},
                     {100, 20000, {{100, 100}, {1000, 1000}, {10000, 10000}}, exponent_labels({2, 3, 4}), true});
  c.short_exponent = false;
  c.titles = port_titles(kLeft - kTitleText * 2.5, "ｋ\\Dc(kN/m\\U2\\U.\\U5)", "相関式：kc=540N\\U0\\U.\\U6\\U4\\U8");
  c.curves = {{0.5, 540 * std::pow(0.5, 0.648), 100, 540 * std::pow(100.0, 0.648), 0}};
  return c;
}

// Numbers 0 to 2 match KhChart; anything outside 0 to 3 ends up with the kc chart.
Chart settings(int chart) {
  switch (chart) {
    case 0: return yokoyama_chart();
    case 1: return fukuoka_uto_chart();
    case 2: return correlation_kh_chart();
    case 3: return ks_chart_settings();
    default: return kc_chart_settings();
  }
}

// Sheet units per decade. For a k axis from 1000 to 200000 that is -2500 / 2.301, about -1086.
ChartAxes axes_of(const Chart& c) {
  ChartAxes a;
  a.lx0 = std::log10(c.n.min);
  a.ly0 = std::log10(c.k.min);
  a.kx = (c.x2 - kLeft) / (std::log10(c.n.max) - std::log10(c.n.min));
  a.ky = (kTop - kBottom) / (std::log10(c.k.max) - std::log10(c.k.min));
  return a;
}

// A text takes two records, its position and then its content, which must stay next to each other.
void text(FigureFile& file, int x, int y, int size, int angle, const std::string& value) {
  file.recordf("K %4d %4d %4d %4d %4d 2", x, y, size, size, angle);
  file.record(value);
}

void line(FigureFile& file, const ChartAxes& a, double n1, double k1, double n2, double k2, int type, int pen) {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  chart_point(a, n1, k1, X1, Y1);
  chart_point(a, n2, k2, X2, Y2);
  file.recordf("L %4d %4d %4d %4d %d %d", X1, Y1, X2, Y2, type, pen);
}

const Label* label_at(const Axis& axis, double v) {
  for (const Label& l : axis.labels)
    if (same_value(v, l.value)) return &l;
  return nullptr;
}

// The grid values of an axis: each the previous plus the step of its band, summed
// in double precision; a band's step applies once the sum reaches its start.
std::vector<double> grid_values(const Axis& axis) {
  std::vector<double> out;
  double step = axis.bands.front().step;
  // The sum 0.3 + 0.1 + ... can arrive a hair under 1. The tolerant comparison still switches to
  // step 1 there, so the next line is 2 and not 1.1, and it also keeps the line at the maximum.
  // The step has to be updated before the loop adds it.
  for (double v = axis.min; v <= axis.max || same_value(v, axis.max); v += step) {
    for (const Band& b : axis.bands)
      if (v >= b.from || same_value(v, b.from)) step = b.step;
    out.push_back(v);
  }
  return out;
}

// The frame lines at both ends of the axis get pen 3, the lines between them pen 2.
int end_pen(const Axis& axis, double v) {
  return std::fabs(v - axis.min) <= kEndTolerance || std::fabs(v - axis.max) <= kEndTolerance ? 3 : 2;
}

void write_grid(FigureFile& file, const Chart& c, const ChartAxes& a) {
  for (double v : grid_values(c.n)) {
    line(file, a, v, c.k.min, v, c.k.max, 0, end_pen(c.n, v));
    if (const Label* l = label_at(c.n, v)) {
      int X = 0, Y = 0;
      chart_point(a, v, c.k.min, X, Y);
      const int b = cp932_byte_length(l->text);
      // Centres the label: a byte is taken as half the text size, so two bytes move it 30 units to
      // the left.
      text(file, X - kGridText * b / 4, static_cast<int>(kBottom) + kGridText + kGridText / 4, kGridText, 0, l->text);
    }
  }
  for (double v : grid_values(c.k)) {
    line(file, a, c.n.min, v, c.n.max, v, 0, end_pen(c.k, v));
    if (const Label* l = label_at(c.k, v)) {
      int X = 0, Y = 0;
      chart_point(a, c.n.min, v, X, Y);
      int b = cp932_byte_length(l->text);
      // Drops the two bytes of \U from the width. 10\U3 then counts 3 bytes instead of 5 and
      // starts at 500 - 90 - 15 = 395.
      if (c.k.exponent_labels && c.short_exponent) b -= 2;
      text(file, static_cast<int>(kLeft) - 30 * b - 15, Y + 30, kGridText, 0, l->text);
    }
  }
}

FigureFile build(const Chart& c, double n, double k) {
  FigureFile file(kChartFile, "横抵抗定数表", "46 29");
  const ChartAxes a = axes_of(c);
  write_grid(file, c, a);
  const int rise = static_cast<int>(1.2 * kTitleText);
  for (const Text& t : c.titles) {
    if (t.bar == Bar::OverFirst) file.recordf("L %4d %4d %4d %4d 0 1", t.x, t.y - rise, t.x + kTitleText, t.y - rise);
    text(file, t.x, t.y, kTitleText, t.angle, t.text);
    // Fourteen bytes of half a text size each are 7 text sizes, so the bar runs from 7 to 7.5 and
    // covers one byte.
    if (t.bar == Bar::OverFifteenth)
      file.recordf("L %4d %4d %4d %4d 0 1", t.x + kTitleText * 7, t.y - rise,
                   static_cast<int>(t.x + kTitleText * 7.5), t.y - rise);
  }
  for (const Curve& curve : c.curves) line(file, a, curve.n1, curve.k1, curve.n2, curve.k2, curve.type, 3);
  // A point on the edge of the range counts as inside despite rounding.
  const bool in_range = n > 0 && (n >= c.n.min || same_value(n, c.n.min)) && (n <= c.n.max || same_value(n, c.n.max));
  if (in_range && k > 0) {
    // Two guide lines run from the axes and meet at the design point, where the pair of values is
    // written.
    line(file, a, n, c.k.min, n, k, 0, 3);
    line(file, a, c.n.min, k, n, k, 0, 3);
    int X = 0, Y = 0;
    chart_point(a, n, k, X, Y);
    text(file, X, Y, kGridText, 0, report_format(c.point_format, n, k));
  }
  return file;
}

}  // namespace

// Takes logarithms, so n and k must be greater than 0; build checks this for the design point.
void chart_point(const ChartAxes& a, double n, double k, int& X, int& Y) {
  double x = 0, y = 0;
  transform_point_xy(std::log10(n), std::log10(k), a.lx0, a.ly0, 1, 0, a.kx, a.ky, kLeft, kBottom, x, y);
  X = truncate_coordinate(x);
  Y = truncate_coordinate(y);
}

ChartAxes chart_axes(int chart) { return axes_of(settings(chart)); }

FigureFile kh_chart(double n, double k, KhChart kind) { return build(settings(static_cast<int>(kind)), n, k); }
FigureFile ks_chart(double n, double k) { return build(settings(3), n, k); }
FigureFile kc_chart(double n, double k) { return build(settings(4), n, k); }

// A kind outside 0 to 2 falls back to chart 0 instead of reaching the ks or kc settings.
int write_kh_chart(double n, double k, int kind) {
  kh_chart(n, k, static_cast<KhChart>(kind < 0 || kind > 2 ? 0 : kind)).write();
  return 0;
}
int write_ks_chart(double n, double k) {
  ks_chart(n, k).write();
  return 0;
}
int write_kc_chart(double n, double k) {
  kc_chart(n, k).write();
  return 0;
}

}  // namespace kpz::report::anchorage
