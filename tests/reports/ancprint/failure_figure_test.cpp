// The failure-angle figure TAI_ZIT{s}.PZK: the window and its scale, the
// dimension texts, the angle markers, the level labels, the slab's passive
// plane clipped at the wall, coupled piles without a passive plane and the
// windows that cannot be drawn. Expected page points are worked by hand from
// P(x, z) = (trunc((x − xc)·k + 2025), trunc((yc − z)·k + 2100)).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/reports/ancprint/distance_fixture.h"
#include "tests/support/engine_harness.h"

namespace kpz::report::anchorage {
namespace {

using Lines = std::vector<std::string>;
namespace fx = test::ancprint;

class FailureFigure : public testing::Test {
 protected:
  // Writes the figure of state 0; the lines of TAI_ZIT0.PZK.
  Lines draw(const ReportContext& c, const DistanceState& d, test::EngineOutcome* outcome = nullptr) {
    std::filesystem::remove(folder_ / "TAI_ZIT0.PZK");
    ReportPage page("RPTQ3040.PDT", "t", c.info);
    const test::EngineOutcome o = folder_.run("", [&] { write_failure_angle_figure(page, c, 0, d); });
    if (outcome) *outcome = o;
    if (o.exit_code == 0) {
      EXPECT_EQ(page.lines().back(), "$0                  TAI_ZIT0.PZK");
    }
    return fx::file_lines(folder_ / "TAI_ZIT0.PZK");
  }
  test::EngineFolder folder_;
};

long count_prefix(const Lines& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}
bool has_text(const Lines& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The window example corrected: 20 m wide and 15 m high gives k = min(3150/20,
// 3000/15) = 157.5, and the wall at x = 0 lands on 2025 − 10·157.5 = 450.
TEST_F(FailureFigure, WindowTwentyByFifteenMetres) {
  ReportContext c = fx::context(1, 1);
  DistanceState d = fx::distance_state();
  d.tie_length.distance = 20.0;
  d.tie_length.active_start_level = -11.0;  // window bottom A = -12; top +3.0
  const FailureFigureScale s = compute_failure_figure_scale(c, 0, d.tie_length);
  EXPECT_DOUBLE_EQ(s.k, 157.5);
  EXPECT_DOUBLE_EQ(s.xc, 10.0);
  EXPECT_DOUBLE_EQ(s.yc, -4.5);
  EXPECT_DOUBLE_EQ(s.bottom, -12.0);
  // (0, +3.0): y = (-4.5 - 3.0)·157.5 + 2100 = 918.75; (0, -12.0): 7.5·157.5 + 2100 = 3281.25.
  const Lines f = draw(c, d);
  ASSERT_GT(f.size(), 10u);
  EXPECT_EQ(f[0], "TAI_ZIT0.PZK  崩壊角図[永続状態]");
  EXPECT_EQ(f[1], "46 38");
  const auto wall = std::find(f.begin(), f.end(), "（崩壊角図）［永続状態］");
  ASSERT_NE(wall, f.end());
  EXPECT_EQ(*(wall + 1), "L  450  918  450 3281 0 2");
  // The slab at x = 20: 10·157.5 + 2025 = 3600, from 0.0 (-4.5·157.5 + 2100 = 1391.25)
  // to -1.0 (-3.5·157.5 + 2100 = 1548.75).
  EXPECT_EQ(*(wall + 2), "L 3600 1391 3600 1548 0 2");
}

// "12.300m" is 7 bytes: it starts 7·60/4 = 105 units left of the midpoint.
TEST_F(FailureFigure, DistanceTextCentredOverTheDistance) {
  ReportContext c = fx::context(1, 1);
  DistanceState d = fx::distance_state();
  d.tie_length.distance = 12.3;
  const Lines f = draw(c, d);
  const auto text = std::find(f.begin(), f.end(), "12.300m");
  ASSERT_NE(text, f.end());
  // Wall at 2025 - 6.15·k, anchorage at 2025 + 6.15·k: the midpoint is 2025 (k = 3150/12.3 = 256.1).
  const FailureFigureScale s = compute_failure_figure_scale(c, 0, d.tie_length);
  const int xw = figure_point(s, 0, 3).x, xa = figure_point(s, 12.3, 0).x;
  char expected[64];
  std::snprintf(expected, sizeof expected, "K %4d %4d   60   60    0 2", (xw + xa) / 2 - 105,
                figure_point(s, 0, 3).y - 40 - 20);
  EXPECT_EQ(*(text - 1), expected);
}

// A slice 0.5 m high at k = 150 spans 75 units, less than 90: label but no marker.
TEST_F(FailureFigure, AngleMarkerOnlyOnSlicesTallerThanNinetyUnits) {
  ReportContext c = fx::context(1, 1);
  DistanceState d = fx::distance_state();
  auto& t = d.tie_length;
  t.distance = 21.0;  // 3150/21 = 150 against 3000/15 = 200
  t.active_start_level = -11.0;
  t.segments = {{-11.0, 0.5, 45.0, 0.5}, {-10.5, 13.5, 45.0, 13.5}, {0.0, 3.0, 30.0, 5.196}, {-1.0, 1.0, 30.0, 1.732}};
  ASSERT_DOUBLE_EQ(compute_failure_figure_scale(c, 0, t).k, 150.0);
  const Lines f = draw(c, d);
  // Each slice: its line, the marker when due, the label record and its text.
  std::vector<std::size_t> labels;
  for (std::size_t i = 2; i < f.size(); ++i)
    if (f[i] == "ζa=45.0°") labels.push_back(i);
  ASSERT_EQ(labels.size(), 2u);
  // First active slice, -11.0 to -10.5: y 3075 to 3000, no marker.
  EXPECT_EQ(f[labels[0] - 2], "L  450 3075  525 3000 0 1");
  // The second spans 13.5·150 = 2025 units: its marker stands before the label.
  EXPECT_EQ(f[labels[1] - 2].substr(0, 2), "P ");
}

// The tie-level label is left out when the tie lies on a shown layer top within 0.0001;
// a little further off it still names the same level at the same height, and the
// figure library writes such a label once.
TEST_F(FailureFigure, TieLabelLeftOutOnALayerTop) {
  const struct {
    double tie;
    const char* text;
    long labels;
  } cases[] = {{0.00005, "+0.000", 1}, {0.0, "+0.000", 1}, {0.0002, "+0.000", 1}, {1.0, "+1.000", 1}};
  for (const auto& k : cases) {
    ReportContext c = fx::context(1, 1);
    c.header.tie_level = k.tie;
    DistanceState d = fx::distance_state();
    d.tie_length.active_start_level = -8.5;  // the window reaches -9.5: both layers shown
    const Lines f = draw(c, d);
    EXPECT_EQ(
        std::count_if(f.begin(), f.end(), [&](const std::string& l) { return l.find(k.text) != std::string::npos; }),
        k.labels)
        << k.tie;
  }
}

// The slab's passive plane ends where it crosses the wall; later slices are not drawn.
TEST_F(FailureFigure, SlabPassivePlaneStopsAtTheWall) {
  ReportContext c = fx::context(1, 1);
  DistanceState d = fx::distance_state();
  auto& t = d.tie_length;
  t.distance = 3.0;
  t.segments = {{-6.0, 6.0, 45.0, 6.0},
                {0.0, 3.0, 60.0, 1.732},
                {1.5, 1.5, 30.0, 2.598},
                {0.0, 1.5, 30.0, 2.598},
                {-1.0, 1.0, 30.0, 1.732}};
  // Passive from (3.0, -1.0) to (1.268, 0.0), then toward (-1.330, 1.5): it meets
  // the wall at z = tan 30°·1.268 = 0.732.
  const FailureFigureScale s = compute_failure_figure_scale(c, 0, t);
  const Lines f = draw(c, d);
  EXPECT_EQ(std::count_if(f.begin(), f.end(), [](const std::string& l) { return l.rfind("ζp=", 0) == 0; }), 2);
  const FigurePoint start = figure_point(s, 1.268, 0.0), wall = figure_point(s, 0.0, 0.732);
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "L %4d %4d ", start.x, start.y);
  const auto slice = std::find_if(f.begin(), f.end(), [&](const std::string& l) {
    return l.rfind(prefix, 0) == 0 && l.substr(l.size() - 4) == " 0 1";
  });
  ASSERT_NE(slice, f.end());
  int x1, y1, x2, y2;
  ASSERT_EQ(std::sscanf(slice->c_str(), "L %d %d %d %d", &x1, &y1, &x2, &y2), 4);
  EXPECT_NEAR(x2, wall.x, 1);
  EXPECT_NEAR(y2, wall.y, 2);
}

// Coupled piles designed for axial forces alone: no passive plane, no depth
// dimension; the window bottom is the lower of the active start − 1 and the tie.
TEST_F(FailureFigure, CoupledPilesWithoutLateralResistance) {
  const struct { double active_start, bottom; } cases[] = {{-6.0, -7.0}, {3.0, 1.0}};
  for (const auto& k : cases) {
    ReportContext c = fx::context(2, 1);
    c.header.superstructure_top = 5.0;
    DistanceState d = fx::distance_state();
    d.tie_length.active_start_level = k.active_start;
    EXPECT_DOUBLE_EQ(compute_failure_figure_scale(c, 0, d.tie_length).bottom, k.bottom);
    const Lines f = draw(c, d);
    EXPECT_FALSE(has_text(f, "ζp"));
    EXPECT_TRUE(has_text(f, "ζa"));
    EXPECT_EQ(count_prefix(f, "Y "), 1);  // the distance only
  }
}

// The layers shown end at the first that reaches below the window bottom (-7.0);
// its top is still drawn, as the bottom of the layer above.
TEST_F(FailureFigure, LayersEndAtTheFirstBelowTheWindow) {
  ReportContext c = fx::context(1, 1);
  DistanceState d = fx::distance_state();
  d.soil[0].layers = {fx::soil_layer(3.0, 0.0, 30, 30), fx::soil_layer(0.0, -5.0, 30, 30),
                      fx::soil_layer(-5.0, -20.0, 30, 30)};
  const Lines f = draw(c, d);
  for (const char* level : {"+3.000", "+0.000", "-5.000"}) EXPECT_TRUE(has_text(f, level)) << level;
  EXPECT_FALSE(has_text(f, "-20.000"));
  const FailureFigureScale s = compute_failure_figure_scale(c, 0, d.tie_length);
  const FigurePoints p = compute_failure_figure_points(c, 0, d, s);
  ASSERT_EQ(p.boundaries.size(), 3u);
  EXPECT_DOUBLE_EQ(p.boundaries.back().level, -5.0);
}

// A window in which no layer lies wholly above the bottom draws no layer line.
TEST_F(FailureFigure, NoLayerInTheWindowDrawsNoLayerLines) {
  ReportContext c = fx::context(1, 1);
  DistanceState d = fx::distance_state();
  d.soil[0].layers = {fx::soil_layer(3.0, -30.0, 30, 30)};
  const Lines f = draw(c, d);
  EXPECT_FALSE(has_text(f, "+3.000"));
  EXPECT_FALSE(has_text(f, "-30.000"));
  EXPECT_FALSE(std::any_of(f.begin(), f.end(), [](const std::string& l) {
    return l.rfind("L ", 0) == 0 && l.substr(l.size() - 4) == " 2 2";
  }));
  EXPECT_TRUE(has_text(f, "ζa"));
}

// Tie and raked-pile angles are degrees: a tie inclined 30° drops tan 30°·14.66 = 8.464 m.
TEST_F(FailureFigure, AnglesAreDegrees) {
  ReportContext c = fx::context(0, 1);
  c.header.tie_angle_section = 30.0;
  const DistanceState d = fx::distance_state();
  const FailureFigureScale s = compute_failure_figure_scale(c, 0, d.tie_length);
  // Window bottom B = 1.0 - 8.464 - 2.0 - 1 = -10.464 below A = -7.
  EXPECT_NEAR(s.bottom, -10.464, 0.001);
  const FigurePoints p = compute_failure_figure_points(c, 0, d, s);
  EXPECT_NEAR(p.anchor_tie_level, 1.0 - 8.464, 0.001);
  EXPECT_EQ(p.tie_anchor.y, figure_point(s, 14.66, 1.0 - 14.66 * std::tan(30.0 * M_PI / 180)).y);
}

// The passive plane starts at the anchorage, shifted toward the wall only for
// coupled piles with lateral resistance, by what the distance 15.060 leaves of
// the runs 7.732 + 6.928: 0.400. The block's last value (3.0 here) is the start
// depth HIKAE keeps there, never an offset.
TEST_F(FailureFigure, PassivePlaneStartsAtTheAnchorage) {
  const struct {
    int type, calc_method;
    double start_x;  // m from the wall
  } cases[] = {{1, 0, 15.06}, {0, 0, 15.06}, {2, 0, 15.06}, {2, 1, 14.66}};
  for (const auto& k : cases) {
    ReportContext c = fx::context(k.type, 1);
    c.coupled_calc_method = k.calc_method;
    DistanceState d = fx::distance_state();
    d.tie_length.distance = 15.06;
    d.tie_length.anchorage_passive_start_depth = 3.0;
    EXPECT_NEAR(pile_offset(c, d.tie_length), k.calc_method == 1 ? 0.4 : 0.0, 1e-9) << k.type;
    const FailureFigureScale s = compute_failure_figure_scale(c, 0, d.tie_length);
    const FigurePoints p = compute_failure_figure_points(c, 0, d, s);
    ASSERT_EQ(p.passive.size(), 2u);
    EXPECT_EQ(p.passive[0].lower.x, figure_point(s, k.start_x, -1.0).x) << k.type;
    EXPECT_EQ(p.passive[0].lower.y, figure_point(s, k.start_x, -1.0).y) << k.type;
  }
}

// No width or no height: the box and exit code 1, no figure.
TEST_F(FailureFigure, ZeroExtentsEndWithTheirBoxes) {
  const struct {
    double distance, top;
    const char* text;
  } cases[] = {{0.0, 3.0, "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました."},
               {0.00005, 3.0, "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました."},
               {14.66, -7.0, "(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました."}};
  for (const auto& k : cases) {
    ReportContext c = fx::context(1, 1);
    c.header.superstructure_top = k.top;
    DistanceState d = fx::distance_state();
    d.tie_length.distance = k.distance;
    test::EngineOutcome outcome;
    draw(c, d, &outcome);
    EXPECT_EQ(outcome.exit_code, 1);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_NE(outcome.boxes[0].find(k.text), std::string::npos) << outcome.boxes[0];
    EXPECT_FALSE(std::filesystem::exists(folder_ / "TAI_ZIT0.PZK"));
  }
}

}  // namespace
}  // namespace kpz::report::anchorage
