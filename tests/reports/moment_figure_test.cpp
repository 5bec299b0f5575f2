// Moment diagrams: the axis scale, the labels, the curve strokes and the Mmax
// leader against hand-computed page coordinates.

#include "reports/common/moment_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/textio.h"
#include "tests/support/engine_harness.h"

namespace kpz::report {
namespace {

neire::MomentBlock moment_block(const std::vector<std::pair<double, double>>& rows, int max_row) {
  neire::MomentBlock b;
  b.row_count = static_cast<int>(rows.size());
  b.max_row = max_row;
  for (const auto& [position, moment] : rows) b.points.push_back({position, 0.0, moment});
  b.points.resize(rows.size() + 2);
  return b;
}

// The text lines that follow the K records at height y.
std::vector<std::string> texts_at(const FigureFile& file, int y) {
  std::vector<std::string> out;
  const auto& lines = file.lines();
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    int x = 0, ly = 0;
    if (std::sscanf(lines[i].c_str(), "K %d %d", &x, &ly) == 2 && ly == y) out.push_back(lines[i + 1]);
  }
  return out;
}

struct Stroke {
  int x1, y1, x2, y2;
};

// The "... 0 3" strokes after the curve's comment line.
std::vector<Stroke> curve_strokes(const std::vector<std::string>& lines) {
  std::vector<Stroke> out;
  bool in_curve = false;
  for (const auto& line : lines) {
    if (line == "#   ﾓｰﾒﾝﾄ Ｍ") in_curve = true;
    Stroke s{};
    int type = 0, pen = 0;
    if (in_curve && std::sscanf(line.c_str(), "L %d %d %d %d %d %d", &s.x1, &s.y1, &s.x2, &s.y2, &type, &pen) == 6 &&
        pen == 3)
      out.push_back(s);
  }
  return out;
}
std::vector<Stroke> curve_strokes(const FigureFile& file) { return curve_strokes(file.lines()); }

// The lines of a figure file a routine wrote.
std::vector<std::string> written_lines(const char* name) {
  const auto bytes = read_file_bytes(name);
  return bytes ? split_lines(from_cp932_lossy(*bytes)) : std::vector<std::string>{};
}

struct AxisCase {
  double largest;
  double step;
  int count;
  double limit;
  std::vector<std::string> labels;
};

TEST(MomentDiagram, AxisScaleFromTheLargestMoment) {
  const AxisCase cases[] = {
      {123.4, 25, 5, 125,
       {"125.00", "100.00", "75.00", "50.00", "25.00", "0.00", "-25.00", "-50.00", "-75.00", "-100.00", "-125.00"}},
      {-125.0, 50, 3, 150, {"150.00", "100.00", "50.00", "0.00", "-50.00", "-100.00", "-150.00"}},
      {0.0, 0.1, 3, 0.3, {"0.30", "0.20", "0.10", "0.00", "-0.10", "-0.20", "-0.30"}},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.largest);
    const auto block = moment_block({{3.0, 0.0}, {1.0, c.largest}, {-2.0, 0.0}}, 1);
    MomentScale scale;
    FigureFile file("ZM_ZMT00.PZK", "モーメント図", "46  64", 4);
    write_moment_figure_frame(file, scale, 0);
    scale_moment_axis(scale, block);
    EXPECT_DOUBLE_EQ(scale.step, c.step);
    EXPECT_EQ(scale.step_count, c.count);
    EXPECT_NEAR(scale.limit, c.limit, 1e-9);
    EXPECT_NEAR(scale.x_factor, 3600 / (2 * c.limit), 1e-9);
    write_moment_axes(file, scale, 0);
    EXPECT_EQ(texts_at(file, 818), c.labels);
    EXPECT_EQ(moment_x(scale, c.limit), 250);
    EXPECT_EQ(moment_x(scale, 0.0), 2050);
  }
}

TEST(MomentDiagram, DepthLabelsEveryHalfMetreAndTheBottom) {
  struct Case {
    double bottom;
    int labels;
    std::string last_regular;
  } cases[] = {{-7.0, 21, "-6.500"}, {-7.2, 22, "-7.000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bottom);
    const auto block = moment_block({{3.0, 0.0}, {0.0, 10.0}, {c.bottom, 0.0}}, 1);
    MomentScale scale;
    FigureFile file("ZM_ZMT00.PZK", "モーメント図", "46  64", 4);
    write_moment_figure_frame(file, scale, 0);
    scale_moment_axis(scale, block);
    write_moment_axes(file, scale, 0);
    std::vector<std::string> labels;
    const auto& lines = file.lines();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      int x = 0, y = 0, w = 0, h = 0;
      if (std::sscanf(lines[i].c_str(), "K %d %d %d %d", &x, &y, &w, &h) == 4 && y >= 1000) {
        labels.push_back(lines[i + 1]);
        // Right-aligned to the depth axis: 2050 - chars * 30 - 60.
        EXPECT_EQ(x, 2050 - static_cast<int>(lines[i + 1].size()) * 30 - 60);
      }
    }
    ASSERT_EQ(static_cast<int>(labels.size()), c.labels);
    EXPECT_EQ(labels.front(), "3.000");
    EXPECT_EQ(labels[labels.size() - 2], c.last_regular);
    EXPECT_EQ(labels.back(), c.bottom == -7.0 ? "-7.000" : "-7.200");
  }
  // The first label and its underline: "3.000" at (1840, 1000), rule 1810 to 2020.
  const auto block = moment_block({{3.0, 0.0}, {-7.0, 1.0}}, 1);
  MomentScale scale;
  FigureFile file("ZM_ZMT00.PZK", "モーメント図", "46  64", 4);
  scale_moment_axis(scale, block);
  write_moment_axes(file, scale, 0);
  const auto& lines = file.lines();
  const auto at = std::find(lines.begin(), lines.end(), "K 1840 1000   60   60    0 2");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 2), "L 1810 1000 2020 1000 0 2");
}

// The depth labels written: text, x and y of each, below the moment axis.
struct DepthLabel {
  std::string text;
  int x, y;
  bool operator==(const DepthLabel&) const = default;
};
std::vector<DepthLabel> depth_labels(const FigureFile& file) {
  std::vector<DepthLabel> out;
  const auto& lines = file.lines();
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    int x = 0, y = 0;
    if (std::sscanf(lines[i].c_str(), "K %d %d", &x, &y) == 2 && y >= 1000) out.push_back({lines[i + 1], x, y});
  }
  return out;
}

bool has_line(const FigureFile& file, const std::string& line) {
  return std::find(file.lines().begin(), file.lines().end(), line) != file.lines().end();
}

// Levels 3.000 to -7.000 over 5000 units: 500 units a metre, a label every 250.
// A label "3.000" takes 1840 to 1990 left of the depth axis, 2110 to 2260 right of it.
TEST(MomentDiagram, LevelLabelsStandClearOfTheCurve) {
  const auto block = moment_block({{3.0, 0.0}, {-7.0, 1.0}}, 1);
  MomentScale scale;
  scale_moment_axis(scale, block);
  {
    SCOPED_TRACE("a curve through the left of every label, room on the right");
    FigureFile file("ZM_ZMT00.PZK", "モーメント図", "46  64", 4);
    write_moment_axes(file, scale, 0, {{1900, 900, 1900, 6000}});
    const auto labels = depth_labels(file);
    ASSERT_EQ(labels.size(), 21u);
    for (const DepthLabel& l : labels) EXPECT_EQ(l.x, 2110) << l.text;
    // The underline runs from half a character right of the axis to half one past the text.
    EXPECT_TRUE(has_line(file, "L 2080 1000 2290 1000 0 2"));
    EXPECT_TRUE(has_line(file, "L 2080 6000 2320 6000 0 2"));  // "-7.000", six characters
  }
  {
    SCOPED_TRACE("a curve on both sides: the labels keep their place");
    FigureFile file("ZM_ZMT00.PZK", "モーメント図", "46  64", 4);
    write_moment_axes(file, scale, 0, {{1900, 900, 1900, 6000}, {2200, 900, 2200, 6000}});
    for (const DepthLabel& l : depth_labels(file)) EXPECT_EQ(l.x, 2050 - static_cast<int>(l.text.size()) * 30 - 60);
  }
  {
    SCOPED_TRACE("a curve left of the axis from 1.800 down to 0.400 only");
    FigureFile file("ZM_ZMT00.PZK", "モーメント図", "46  64", 4);
    write_moment_axes(file, scale, 0, {{1900, 1600, 1900, 2300}});
    const auto labels = depth_labels(file);
    std::vector<std::string> right;
    for (const DepthLabel& l : labels)
      if (l.x == 2110) right.push_back(l.text);
    // A stroke from y 1600 to 2300 passes the texts standing on 1750, 2000 and 2250.
    EXPECT_EQ(right, (std::vector<std::string>{"1.500", "1.000", "0.500"}));
  }
}

// A step 0.214 m above the pile's end (84 units, less than a text and a half) is
// left out with its tick: no bare tick stands beside the end's own label.
TEST(MomentDiagram, NoStepLabelOrTickBesideTheEndLabel) {
  const auto block = moment_block({{1.0, 0.0}, {-11.714, 1.0}}, 1);
  MomentScale scale;
  FigureFile file("ZM_ZMT01.PZK", "モーメント図", "46  64", 4);
  scale_moment_axis(scale, block);
  write_moment_axes(file, scale, 0);
  const auto labels = depth_labels(file);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.back().text, "-11.714");
  EXPECT_EQ(labels[labels.size() - 2].text, "-11.000");
  const int step_y = depth_y(scale, 12.5);  // -11.500
  int ticks_there = 0;
  for (const auto& line : file.lines()) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (std::sscanf(line.c_str(), "L %d %d %d %d", &x1, &y1, &x2, &y2) == 4 && y1 == step_y && y2 == step_y)
      ++ticks_there;
  }
  EXPECT_EQ(ticks_there, 0);
}

TEST(MomentDiagram, LagrangeReproducesACubic) {
  auto cubic = [](double x) { return 2 * x * x * x - x * x + 3 * x - 5; };
  const double xs[4] = {0.0, 1.0, 2.5, 4.0};
  double ys[4];
  for (int j = 0; j < 4; ++j) ys[j] = cubic(xs[j]);
  for (double x : {-1.0, 0.3, 1.7, 3.3, 4.0, 6.0}) {
    double y = 0;
    interpolate_lagrange4(xs, ys, x, y);
    EXPECT_NEAR(y, cubic(x), 1e-9) << x;
  }
}

// One uniform load row of 10 kN/m2 from the tie (level 3.0) down to -7.0 and a tie
// force of 20 kN/m: M(z) = 20 z - 5 z^2 at depth z below the tie.
neire::ReactionBlock uniform_loads() {
  neire::ReactionBlock b;
  b.row_count = 1;
  b.tie_reaction = 20.0;
  neire::ReactionRow row;
  row.layer_kind = 2;
  row.upper = {3.0, 10.0, 0, 0, 0};
  row.lower = {-7.0, 10.0, 0, 0, 0};
  b.rows = {row, neire::ReactionRow{}};
  return b;
}

TEST(MomentDiagram, ShortRunIsDrawnThroughFivePointsFromTheLoads) {
  // Two rows only (levels 3.0 and 1.0): the run below the tie is re-sampled at
  // depths 0.5, 1.0, 1.5 and 2.0 and drawn as 4 x 10 strokes of 0.05 m.
  const auto block = moment_block({{3.0, 0.0}, {1.0, 20.0}}, 1);
  MomentScale scale;
  FigureFile file("ZM_ZMT00.PZK", "モーメント図", "46  64", 4);
  write_moment_figure_frame(file, scale, 0);
  scale_moment_axis(scale, block);
  ASSERT_DOUBLE_EQ(scale.limit, 25.0);  // step 5, five steps: 72 units per kN·m/m
  ASSERT_DOUBLE_EQ(scale.depth_factor, 2500.0);
  write_wall_moment_curve(file, scale, block, {3.0}, uniform_loads(), 3.0);
  const auto strokes = curve_strokes(file);
  ASSERT_EQ(strokes.size(), 40u);
  EXPECT_EQ(strokes.front().x1, 2050);
  EXPECT_EQ(strokes.front().y1, 1000);
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const double z = 0.05 * static_cast<double>(i + 1);
    const double m = 20 * z - 5 * z * z;
    EXPECT_NEAR(strokes[i].x2, 250 + (25 - m) * 72, 1.01) << i;
    EXPECT_NEAR(strokes[i].y2, 1000 + z * 2500, 1.01) << i;
    if (i > 0) {
      EXPECT_EQ(strokes[i].x1, strokes[i - 1].x2);
      EXPECT_EQ(strokes[i].y1, strokes[i - 1].y2);
    }
  }
  // Mmax 20 at (610, 6000), per metre of wall: the text of 23 half-width characters
  // 60 right and 12 up, its leader to the right by (23 + 2) x 60 / 2 = 750.
  const auto& lines = file.lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "L  610 6000 1360 6000 0 2");
  EXPECT_EQ(lines[lines.size() - 2], "K  670 5988   60   60    0 2");
  EXPECT_EQ(lines.back(), "Mmax=    20.000(kN･m/m)");
}

TEST(MomentDiagram, AnchorCurvePassesThroughTheRowsAndLeadsNegativeMaxLeft) {
  // Depths 0..3 m, moments 0, -10, -30, -15: step 10 with four steps (45 units per
  // kN·m/m), 5000 / 3 units per metre.
  const auto block = moment_block({{0.0, 0.0}, {1.0, -10.0}, {2.0, -30.0}, {3.0, -15.0}}, 2);
  MomentScale scale;
  FigureFile file("ZM_CMT00.PZK", "モーメント図", "46  64", 4);
  write_moment_figure_frame(file, scale, 0);
  scale_moment_axis(scale, block);
  ASSERT_DOUBLE_EQ(scale.limit, 40.0);
  write_moment_axes(file, scale, 1);
  EXPECT_EQ(texts_at(file, 1000), std::vector<std::string>{"0.000"});
  EXPECT_EQ(texts_at(file, 6000), std::vector<std::string>{"3.000"});
  write_anchor_moment_curve(file, scale, block, "(kN･m/m)");
  const auto strokes = curve_strokes(file);
  ASSERT_EQ(strokes.size(), 60u);
  // Every row is a stroke end: (250 + (40 - M) * 45, 1000 + d * 5000 / 3).
  const int rows_x[] = {2050, 2500, 3400, 2725};
  const int rows_y[] = {1000, 2666, 4333, 6000};
  for (int r = 1; r < 4; ++r) {
    const Stroke& s = strokes[static_cast<std::size_t>(20 * r - 1)];
    EXPECT_NEAR(s.x2, rows_x[r], 1) << r;
    EXPECT_NEAR(s.y2, rows_y[r], 1) << r;
  }
}

// The anchor pile's page prints Mmax = 0.3224·T/β, a magnitude, per metre of a sheet
// pile or per pile; the figure's label names that value and unit beside the curve's
// negative maximum. Leader (chars + 2)·h/2 to the left, text (chars + 1)·h/2 left of the point.
TEST(MomentDiagram, AnchorMaxLabelNamesTheValueAndUnitOfItsPage) {
  const auto block = moment_block({{0.0, 0.0}, {1.0, -10.0}, {2.0, -30.0}, {3.0, -15.0}}, 2);
  struct Case {
    const char* unit;
    const char* leader;
    const char* text_at;
    const char* label;
  };
  const Case cases[] = {
      {"(kN･m/m)", "L 3400 4333 2650 4333 0 2", "K 2680 4321   60   60    0 2", "Mmax=    30.000(kN･m/m)"},
      {"(kN･m/本)", "L 3400 4333 2620 4333 0 2", "K 2650 4321   60   60    0 2", "Mmax=    30.000(kN･m/本)"},
  };
  for (const Case& c : cases) {
    MomentScale scale;
    FigureFile file("ZM_CMT00.PZK", "モーメント図", "46  64", 4);
    write_moment_figure_frame(file, scale, 0);
    scale_moment_axis(scale, block);
    write_anchor_moment_curve(file, scale, block, c.unit);
    const auto& lines = file.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], c.leader) << c.unit;
    EXPECT_EQ(lines[lines.size() - 2], c.text_at) << c.unit;
    EXPECT_EQ(lines.back(), c.label);
  }
}

TEST(MomentDiagram, RunsSplitAtThePointLoadLevelsShareTheirBoundaryRow) {
  // Six rows, a point load at 0.0: the runs are rows 0-3 (own rows) and rows 3-5
  // (three rows, re-sampled); the tie run above holds row 0 alone and draws nothing.
  const auto block = moment_block({{3.0, 0.0}, {2.0, 15.0}, {1.0, 20.0}, {0.0, 15.0}, {-0.5, 8.75}, {-1.0, 0.0}}, 2);
  MomentScale scale;
  FigureFile file("ZM_ZMT00.PZK", "モーメント図", "46  64", 4);
  scale_moment_axis(scale, block);
  write_wall_moment_curve(file, scale, block, {3.0, 0.0}, uniform_loads(), 3.0);
  const auto strokes = curve_strokes(file);
  // 3 m in 60 strokes, then 1 m in 4 x 5 strokes.
  ASSERT_EQ(strokes.size(), 80u);
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const double z = 0.05 * static_cast<double>(i + 1);
    EXPECT_NEAR(strokes[i].y2, 1000 + z * 1250, 1.01) << i;
    EXPECT_NEAR(strokes[i].x2, 250 + (25 - (20 * z - 5 * z * z)) * 72, 1.01) << i;
  }
}

// Over 100 km of depth a 0.05 m stroke is far below one sheet unit: the curve is
// drawn in strokes of about one unit (5000 over the range) and still ends on the row.
TEST(MomentDiagram, StrokesOfAHugeDepthRangeAreNoFinerThanASheetUnit) {
  const auto block = moment_block({{0.0, 0.0}, {100000.0, -10.0}}, 1);
  MomentScale scale;
  FigureFile file("ZM_CMT00.PZK", "モーメント図", "46  64", 4);
  scale_moment_axis(scale, block);
  write_anchor_moment_curve(file, scale, block, "(kN･m/m)");
  const auto strokes = curve_strokes(file);
  ASSERT_EQ(strokes.size(), 5001u);
  EXPECT_EQ(strokes.back().y2, 6000);
  for (const Stroke& s : strokes) EXPECT_LE(s.y2 - s.y1, 1);
}

TEST(MomentDiagram, NoFigureForAZeroDepthRange) {
  test::EngineFolder folder;
  kit::CalFileInfo info{};
  ReportPage page("RPTQ1004.PDT", "t", info);
  const std::size_t before = page.lines().size();
  const auto flat = moment_block({{3.0, 0.0}, {3.0, 10.0}}, 1);
  EXPECT_EQ(write_wall_moment_figure(page, 0, flat, {3.0}, uniform_loads(), 3.0), 1);
  EXPECT_EQ(write_anchor_moment_figure(page, 0, moment_block({{1.0, 5.0}}, 0), "(kN･m/m)"), 1);
  EXPECT_EQ(page.lines().size(), before);
  EXPECT_FALSE(std::filesystem::exists("ZM_ZMT00.PZK"));
  EXPECT_FALSE(std::filesystem::exists("ZM_CMT00.PZK"));

  const auto block = moment_block({{3.0, 0.0}, {1.0, 20.0}}, 1);
  EXPECT_EQ(write_wall_moment_figure(page, 1, block, {3.0}, uniform_loads(), 3.0), 0);
  EXPECT_EQ(page.lines().back(), "$1                  ZM_ZMT01.PZK");
  EXPECT_TRUE(std::filesystem::exists("ZM_ZMT01.PZK"));
}

// What no engine writes ends the report with its box naming the file, the figure
// and the row, and writes neither the figure nor its placement: a row above the one
// before it, a value that is no number, a curve of 200 m or more, an anchor-pile row
// off the pile HIKAE.SIK describes.
TEST(MomentDiagram, RowsNoEngineWritesAreRefused) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    bool wall;
    std::vector<std::pair<double, double>> rows;
    const char* box;
    PileSpan span;
  } cases[] = {
      {"wall row below then above",
       true,
       {{3.0, 0.0}, {1.0, 5.0}, {2.5, 8.0}, {-2.0, 0.0}},
       "(ERROR)-NEIRE.SIKのモーメント図(ZM_ZMT00.PZK)の3行目の深さ(2.500)が前の行より上にあります.",
       {}},
      {"wall row far down",
       true,
       {{3.0, 0.0}, {-500000.0, 5.0}, {-2.0, 0.0}},
       "(ERROR)-NEIRE.SIKのモーメント図(ZM_ZMT00.PZK)の2行目の深さ(-500000.000)が1行目から200m以上離れています.",
       {}},
      {"wall level not a number",
       true,
       {{3.0, 0.0}, {nan, 5.0}, {-2.0, 0.0}},
       "(ERROR)-NEIRE.SIKのモーメント図(ZM_ZMT00.PZK)の2行目の値が数値ではありません.",
       {}},
      {"wall moment not finite",
       true,
       {{3.0, 0.0}, {1.0, HUGE_VAL}, {-2.0, 0.0}},
       "(ERROR)-NEIRE.SIKのモーメント図(ZM_ZMT00.PZK)の2行目の値が数値ではありません.",
       {}},
      {"anchor row back up",
       false,
       {{0.0, 0.0}, {2.0, -10.0}, {1.0, -5.0}},
       "(ERROR)-HIKAE.SIKのモーメント図(ZM_CMT00.PZK)の3行目の深さ(1.000)が前の行より上にあります.",
       {}},
      {"anchor row at 1e15",
       false,
       {{0.0, 0.0}, {1e15, -10.0}},
       "(ERROR)-HIKAE.SIKのモーメント図(ZM_CMT00.PZK)の2行目の深さ(1000000000000000.000)"
       "が1行目から200m以上離れています.",
       {}},
      {"anchor row below the toe",
       false,
       {{0.0, 0.0}, {2.0, -10.0}, {7.5, -5.0}},
       "(ERROR)-HIKAE.SIKのモーメント図(ZM_CMT00.PZK)の3行目の深さ(7.500)が杭の範囲外です.",
       pile_span(-0.5, 5.0)},
  };
  for (const Case& c : cases) {
    test::EngineFolder folder;
    kit::CalFileInfo info{};
    ReportPage page("RPTQ1004.PDT", "t", info);
    const std::size_t before = page.lines().size();
    const auto block = moment_block(c.rows, 1);
    const auto outcome = folder.run("", [&] {
      if (c.wall)
        write_wall_moment_figure(page, 0, block, {3.0}, uniform_loads(), 3.0);
      else
        write_anchor_moment_figure(page, 0, block, "(kN･m/m)", c.span);
    });
    EXPECT_EQ(outcome.exit_code, 1) << c.what;
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{std::string("error\t") + c.box + "\tOK"}) << c.what;
    EXPECT_EQ(page.lines().size(), before) << c.what;
    EXPECT_FALSE(std::filesystem::exists(c.wall ? "ZM_ZMT00.PZK" : "ZM_CMT00.PZK")) << c.what;
  }
}

// The y of the first label that reads text, -1 without one.
int label_y(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    int x = 0, y = 0;
    if (lines[i + 1] == text && std::sscanf(lines[i].c_str(), "K %d %d", &x, &y) == 2) return y;
  }
  return -1;
}

// A wall curve may start above the ground and the pile top (at the top of the
// superstructure) and run below the toe (down to a given virtual seabed): every
// row is drawn, the first at the top of the depth axis and the last at its foot.
TEST(MomentDiagram, EveryRowOfAWallCurveIsDrawnWhereverItRuns) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> rows;
    const char* first;
    const char* last;
  } cases[] = {
      {"from the superstructure's top",
       {{3.5, 0.0}, {3.0, 0.0}, {1.0, -12.0}, {-3.5, 335.0}, {-7.0, 0.0}},
       "3.500",
       "-7.000"},
      {"down to a virtual seabed below the toe",
       {{0.7, 0.0}, {-2.8, 245.0}, {-7.5, 30.0}, {-7.75, 0.0}},
       "0.700",
       "-7.750"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::EngineFolder folder;
    kit::CalFileInfo info{};
    ReportPage page("RPTQ1013.PDT", "t", info);
    const auto block = moment_block(c.rows, 3);
    EXPECT_EQ(write_wall_moment_figure(page, 0, block, {c.rows.front().first}, uniform_loads(), 1.0), 0);
    EXPECT_EQ(page.lines().back(), "$1                  ZM_ZMT00.PZK");
    const auto lines = written_lines("ZM_ZMT00.PZK");
    EXPECT_EQ(label_y(lines, c.first), 1000);
    EXPECT_EQ(label_y(lines, c.last), 6000);
    const auto strokes = curve_strokes(lines);
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(strokes.front().y1, 1000);
    EXPECT_EQ(strokes.back().y2, 6000);
  }
}

// The ends of the anchor pile and the rows are printed rounded: rows a few
// millimetres past an end are still drawn, and a span that is not known bounds nothing.
TEST(MomentDiagram, RowsOnTheAnchorPileAreDrawn) {
  EXPECT_FALSE(pile_span(3.0, std::nan("")).known);
  const PileSpan span = pile_span(5.0, -0.5);
  EXPECT_TRUE(span.known);
  EXPECT_EQ(span.low, -0.5);
  EXPECT_EQ(span.high, 5.0);
  test::EngineFolder folder;
  kit::CalFileInfo info{};
  ReportPage page("RPTQ3031.PDT", "t", info);
  const auto anchor = moment_block({{-0.5, 0.0}, {2.0, -10.0}, {5.005, 0.0}}, 1);
  EXPECT_EQ(write_anchor_moment_figure(page, 0, anchor, "(kN･m/m)", span), 0);
  EXPECT_TRUE(std::filesystem::exists("ZM_CMT00.PZK"));
}

}  // namespace
}  // namespace kpz::report
