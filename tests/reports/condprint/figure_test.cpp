// The design-condition figures: scale and layout, sloped datum, layer lines and
// labels, surcharge arrows. Coordinates worked by hand from Y = 3300 + m (o - L).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "reports/condprint/condition_figure.h"

namespace kpz::condprint {
namespace {

SoilLayer sand(double top) { return SoilLayer{top, 18, 20, 0, 30, 0, 0}; }

// Crown and ground +3.00, H.W.L. +1.00, L.W.L. 0, R.W.L. +0.50, datum and the
// sea-side layer -5.00, bottom -20.00: m = 5000/23, o = -8.5.
ConditionData levels_3_to_20() {
  ConditionData d;
  d.sekkei.superstructure_top = 3.0;
  d.sekkei.tie_level = 1.0;
  d.sekkei.calc_bottom_level = -20;
  d.sekkei.water_levels = {1.0, 0.0, 0.5};
  d.residual_water_level = 0.5;
  d.sekkei.seabed_level = {-5, -5};
  d.active_layers[0] = sand(3.0);
  d.passive_layers[0] = sand(-5.0);
  d.buoyancy = {10.1, 10.1, 9.8, 9.8};
  return d;
}

std::vector<std::string> figure_lines(const ConditionData& d, int state = 0) {
  return build_condition_figure(d, state).lines();
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The text record just before a text line.
std::string record_of(const std::vector<std::string>& lines, const std::string& text) {
  auto it = std::find(lines.begin(), lines.end(), text);
  return it == lines.begin() || it == lines.end() ? "" : *(it - 1);
}

TEST(ConditionFigure, ScalesTheLevelsOntoTheSheet) {
  const ConditionData d = levels_3_to_20();
  const LevelTransform t = fit_condition_figure(d);
  EXPECT_NEAR(t.m, 5000.0 / 23.0, 1e-9);
  EXPECT_EQ(t.Y(3.0), 800);
  EXPECT_EQ(t.Y(-20.0), 5800);
  EXPECT_EQ(t.Y(0.5), 1343);  // 3300 - 9 x 5000/23 = 1343.48

  const auto lines = figure_lines(d);
  EXPECT_EQ(lines[0], "SJOKEN0.PZK  設計条件図[永続状態]");
  EXPECT_EQ(lines[1], "46 65");
  EXPECT_EQ(lines[2], "Q    0   15 3900 5900 0 3");
  EXPECT_EQ(lines[3], "L    0  300 3900  300 0 3");
  EXPECT_EQ(lines[4], "K  100  225  150  150 0 3");
  EXPECT_EQ(lines[5], "（設計条件図）［永続状態］");
  EXPECT_EQ(lines[6], "L 1950  800 1950 5800 0 2");  // the wall
  EXPECT_EQ(lines[7], "L 1950  800 3800  800 0 2");  // the ground
  // R.W.L.: the label of 12 bytes ends 150 units before the land-side end, the symbol 112 units left of it.
  EXPECT_TRUE(has(lines, "L 1950 1343 3800 1343 0 2"));
  EXPECT_EQ(record_of(lines, "R.W.L. +0.50"), "K 3200 1343   70   75    0 2");
  EXPECT_TRUE(has(lines, "L 3087 1343 3062 1293 0 2"));
  // H.W.L. at 3300 - 9.5 x 5000/23 = 1234.78; symbol at x 250, label at 362.
  EXPECT_TRUE(has(lines, "L 1950 1234  100 1234 0 2"));
  EXPECT_TRUE(has(lines, "L  250 1234  225 1184 0 2"));
  EXPECT_EQ(record_of(lines, "H.W.L. +1.00"), "K  362 1234   70   75    0 2");
  // Crown leader: "+3.000" is 6 bytes, so it reaches 1950 - 8 x 75/2 = 1650; tie: 17 bytes, 1237.
  EXPECT_TRUE(has(lines, "L 1950  800 1650  800 0 2"));
  EXPECT_EQ(record_of(lines, "+3.00"), "K 3463  800   70   75    0 2");  // the ground label (5 bytes) comes first
  EXPECT_TRUE(has(lines, "K 1687  800   70   75    0 2"));
  EXPECT_TRUE(has(lines, "L 1950 1234 1237 1234 0 2"));
  EXPECT_EQ(record_of(lines, "ﾀｲ材取付高 +1.00"), "K 1274 1234   70   75    0 2");
  // Land layer 1 from 800 to 5800: its label at x 1950 + 187.5, y 3300 + 35.
  EXPECT_EQ(record_of(lines, "γ =  18.000,γ'=   9.900,φ =30.0ﾟ"), "K 2137 3335   70   75    0 2");
}

TEST(ConditionFigure, ClayLabelsAndRiverBuoyancy) {
  ConditionData d = levels_3_to_20();
  d.calc_mode = kRiverMode;
  d.active_layers[0] = SoilLayer{3.0, 16, 17, 1, 0, 30, 2};
  const auto lines = figure_lines(d);
  // River mode: the wet weight less the river clay constant; the two lines 17.5 above and 87.5 below the middle.
  EXPECT_EQ(record_of(lines, "γ =  16.000,γ'=   6.200"), "K 2137 3282   70   75    0 2");
  EXPECT_EQ(record_of(lines, "ｃ =   2.000・Ｚ+  30.000"), "K 2137 3387   70   75    0 2");
}

TEST(ConditionFigure, SlopedDatumLowersItsSeaSideEnd) {
  ConditionData d = levels_3_to_20();
  d.sekkei.seabed_slope = 10;
  d.sekkei.surcharge_passive = {5, 0};
  const auto lines = figure_lines(d);
  // Datum -5.00 at 3300 - 3.5 x 5000/23 = 2539.13; the end 1850 tan 10° = 326.2 lower.
  EXPECT_TRUE(has(lines, "L 1950 2539  100 2865 0 2"));
  // The label "D.L. -5.00" of 10 bytes and the level line beside it.
  EXPECT_EQ(record_of(lines, "D.L. -5.00"), "K  137 2539   70   75    0 2");
  EXPECT_TRUE(has(lines, "L  625 2539  100 2539 0 2"));
  // The passive surcharge along the slope, its label at the slope's angle.
  EXPECT_EQ(record_of(lines, "ｗ =   5.000 kN/m\\U2"), "K  100 2665   70   75   10 2");
  EXPECT_TRUE(has(lines, "L 1950 2339  100 2665 0 1"));
  EXPECT_EQ(count_prefix(lines, "Y "), 1 + 18);  // trunc(1850 cos 10° / 100) = 18 beside the one at the wall
  // Arrow i stands 100 (i + 1) tan 10° = 17.63 (i + 1) below the datum's 2539.13 at the wall.
  EXPECT_TRUE(has(lines, "Y 1950 2339 1950 2539 30 20 1"));
  EXPECT_TRUE(has(lines, "Y 1850 2356 1850 2556 30 20 1"));
  EXPECT_TRUE(has(lines, "Y  150 2656  150 2856 30 20 1"));

  ConditionData level = levels_3_to_20();
  const auto flat = figure_lines(level);
  EXPECT_TRUE(has(flat, "L 1950 2539  100 2539 0 2"));
  EXPECT_FALSE(has(flat, "L  625 2539  100 2539 0 2"));
}

TEST(ConditionFigure, FifteenLayersEachSide) {
  ConditionData d = levels_3_to_20();
  d.sekkei.calc_bottom_level = -25;
  for (int r = 0; r < kMaxLayers; ++r) {
    d.active_layers[r] = sand(3.0 - r);
    d.passive_layers[r] = sand(-5.0 - r);
  }
  const auto lines = figure_lines(d);
  const LevelTransform t = fit_condition_figure(d);
  const std::string fifteenth = "L 1950 " + std::to_string(t.Y(-19.0)) + "  100 " + std::to_string(t.Y(-19.0)) + " 0 2";
  EXPECT_TRUE(has(lines, fifteenth));
  EXPECT_EQ(count_prefix(lines, "K 2137 "), 15);  // every land-side layer labelled
  EXPECT_EQ(count_prefix(lines, "K  475 "), 14);  // the 15th sea-side layer is not
}

TEST(ConditionFigure, SeaLayersAboveTheDatum) {
  ConditionData d = levels_3_to_20();
  d.passive_layers[0] = sand(-2.0);  // wholly above the datum -5: no label
  d.passive_layers[1] = sand(-3.0);  // from above the datum to below it: a label, no line
  d.passive_layers[2] = sand(-6.0);  // below the datum: line and label
  const auto lines = figure_lines(d);
  const LevelTransform t = fit_condition_figure(d);
  EXPECT_FALSE(has(lines, "L 1950 " + std::to_string(t.Y(-3.0)) + "  100 " + std::to_string(t.Y(-3.0)) + " 0 2"));
  EXPECT_EQ(count_prefix(lines, "K  475 "), 2);  // layers 2 and 3
  EXPECT_TRUE(has(lines, "L 1950 " + std::to_string(t.Y(-6.0)) + "  100 " + std::to_string(t.Y(-6.0)) + " 0 2"));
}

TEST(ConditionFigure, SurchargeArrows) {
  ConditionData d = levels_3_to_20();
  EXPECT_EQ(count_prefix(figure_lines(d), "Y "), 0);
  d.sekkei.surcharge_active = {0, 10};
  EXPECT_EQ(count_prefix(figure_lines(d, 0), "Y "), 0);
  const auto lines = figure_lines(d, 1);
  // 1 + 18 arrows 100 apart, less the three that would run through the ground's
  // label "+3.00" at x 3463 to 3638 (and a quarter character either side).
  EXPECT_EQ(record_of(lines, "+3.00"), "K 3463  800   70   75    0 2");
  EXPECT_EQ(count_prefix(lines, "Y "), 1 + 18 - 3);
  EXPECT_TRUE(has(lines, "Y 1950  600 1950  800 30 20 1"));
  EXPECT_TRUE(has(lines, "Y 3350  600 3350  800 30 20 1"));
  for (const char* x : {"3450", "3550", "3650"}) EXPECT_EQ(count_prefix(lines, std::string("Y ") + x), 0) << x;
  EXPECT_TRUE(has(lines, "Y 3750  600 3750  800 30 20 1"));
  EXPECT_TRUE(has(lines, "L 1950  600 3800  600 0 1"));
  EXPECT_EQ(record_of(lines, "ｗ'=  10.000 kN/m\\U2"), "K 1950  600   70   75    0 2");
  EXPECT_EQ(lines[0], "SJOKEN1.PZK  設計条件図[変動状態]");
}

TEST(ConditionFigure, AllLevelsEqualAreDrawnOverOneMetre) {
  ConditionData d;
  d.active_layers[0] = sand(0);
  const LevelTransform t = fit_condition_figure(d);
  EXPECT_EQ(t.m, 5000);
  const auto lines = figure_lines(d);
  EXPECT_EQ(lines[6], "L 1950 3300 1950 3300 0 2");
}

}  // namespace
}  // namespace kpz::condprint
