// Display lists of the schematic cross-section for small designs; the expected
// records are worked out by hand from the drawing rules.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "main/results/schematic_lists.h"

namespace kpz {
namespace {

// A plain design: ground 3.0 over one sandy layer, sea bed -10, lower limit -20,
// wall top 3.5, tie 1.5, H.W.L. 2.0, L.W.L. 0.0.
DesignData plain_design() {
  DesignData d{};
  auto& s = d.SekkeiJk;
  s.review_persistent = 1;
  s.water_levels = {2.0, 0.0, 1.0, 0};
  s.superstructure_top = 3.5;
  s.tie_level = 1.5;
  s.seabed_level = {-10.0, -10.0, 0};
  s.calc_bottom_level = -20.0;
  auto& land = d.DosouJk.active_layers[0];
  land.top_level = 3.0;
  land.gamma = {18.0, 20.0, 0};
  land.soil_kind = DosouRow::kSandy;
  land.strength[0] = 30;
  auto& sea = d.DosouJk.passive_layers[0];
  sea.top_level = -10.0;
  sea.gamma = {18.0, 20.0, 0};
  sea.strength[0] = 35;
  return d;
}

const FuryokuValues kBuoyancy{10.1, 10.0, 9.8, 9.7};

std::vector<std::string> texts_of_kind(const SchematicLists& l, int kind) {
  std::vector<std::string> out;
  for (const auto& t : l.texts)
    if (t.kind == kind) out.push_back(t.text);
  return out;
}

const SchematicText* find_text(const SchematicLists& l, const std::string& text) {
  for (const auto& t : l.texts)
    if (t.text == text) return &t;
  return nullptr;
}

TEST(SchematicLists, PlainDesignGivesEveryElementInOrder) {
  const SchematicLists l = build_schematic_lists(plain_design(), 0, kBuoyancy, 0);
  // ground, H.W.L., L.W.L., R.W.L., sea bed, lower limit, wall
  ASSERT_EQ(l.lines.size(), 7u);
  const auto expect_line = [&](std::size_t i, double x1, double y1, double x2, double y2, int colour, int style) {
    EXPECT_DOUBLE_EQ(l.lines[i].x1, x1) << i;
    EXPECT_DOUBLE_EQ(l.lines[i].y1, y1) << i;
    EXPECT_DOUBLE_EQ(l.lines[i].x2, x2) << i;
    EXPECT_NEAR(l.lines[i].y2, y2, 1e-12) << i;
    EXPECT_EQ(l.lines[i].colour, colour) << i;
    EXPECT_EQ(l.lines[i].style, style) << i;
  };
  expect_line(0, 0, 3.0, 23.0, 3.0, 10, 0);        // Lg = 3 - (-20)
  expect_line(1, -999.9, 2.0, 0, 2.0, 11, 2);
  expect_line(2, -999.9, 0.0, 0, 0.0, 11, 2);
  expect_line(3, 999.9, 4.0 / 3.0, 0, 4.0 / 3.0, 11, 2);
  expect_line(4, 0, -10.0, -23.5, -10.0, 10, 0);   // Ls = 3.5 - (-20), flat
  expect_line(5, -999.9, -20.0, 999.9, -20.0, 12, 0);
  expect_line(6, 0, 3.5, 0, -20.0, 15, 0);
  EXPECT_EQ(texts_of_kind(l, 999), (std::vector<std::string>{"       3.00", "R.W.L. 1.33", "       -20.00"}));
  EXPECT_EQ(texts_of_kind(l, -999), (std::vector<std::string>{"H.W.L. 2.00", "L.W.L. 0.00", "D.L. -10.00", "-20.00"}));
  EXPECT_EQ(texts_of_kind(l, 0), (std::vector<std::string>{"3.50"}));
  EXPECT_EQ(texts_of_kind(l, 6), (std::vector<std::string>{"1.50 ﾀｲ材"}));
  // One land layer from 3.0 down to the lower limit -20: labels at -8.5; port
  // mode subtracts the port sand value from the saturated weight.
  EXPECT_EQ(texts_of_kind(l, 1), (std::vector<std::string>{"γ =18.000"}));
  EXPECT_EQ(texts_of_kind(l, 2), (std::vector<std::string>{"γ'=9.900"}));
  EXPECT_EQ(texts_of_kind(l, 3), (std::vector<std::string>{"Φ =30.0"}));
  EXPECT_DOUBLE_EQ(find_text(l, "γ =18.000")->y, -8.5);
  // The sea layer from the sea bed -10 to -20: labels at -15.
  EXPECT_EQ(texts_of_kind(l, -3), (std::vector<std::string>{"Φ =35.0"}));
  EXPECT_DOUBLE_EQ(find_text(l, "Φ =35.0")->y, -15.0);
}

TEST(SchematicLists, ResidualWaterModes) {
  struct Case {
    int mode;
    double level;
    const char* text;
  } cases[] = {{0, 4.0 / 3.0, "R.W.L. 1.33"}, {1, 2.0, "R.W.L. 2.00"}, {2, 1.0, "R.W.L. 1.00"}};
  for (const auto& c : cases) {
    DesignData d = plain_design();
    d.SekkeiJk.residual_water_mode = static_cast<std::int16_t>(c.mode);
    const SchematicLists l = build_schematic_lists(d, 0, kBuoyancy, 0);
    EXPECT_NEAR(l.lines[3].y1, c.level, 1e-12) << c.mode;
    EXPECT_NE(find_text(l, c.text), nullptr) << c.mode;
  }
}

TEST(SchematicLists, SurchargeBlocksAndSlope) {
  DesignData d = plain_design();
  d.SekkeiJk.surcharge_active = {10.0, 0, 0};
  d.SekkeiJk.surcharge_passive = {0, 5.0, 0};
  d.SekkeiJk.seabed_slope = 10.0;
  const SchematicLists persistent = build_schematic_lists(d, 0, kBuoyancy, 0);
  ASSERT_EQ(persistent.lines.size(), 10u);
  // A 1.0 m block over the ground from x = 0 to Lg = 23.
  EXPECT_DOUBLE_EQ(persistent.lines[1].y1, 4.0);
  EXPECT_DOUBLE_EQ(persistent.lines[1].x2, 23.0);
  EXPECT_DOUBLE_EQ(persistent.lines[2].y2, 4.0);
  EXPECT_DOUBLE_EQ(persistent.lines[3].x1, 23.0);
  const double far = -10.0 - 23.5 * std::tan(10.0 * 3.14159265358979 / 180.0);
  EXPECT_NEAR(persistent.lines[7].y2, far, 1e-12);
  // The variable situation: no land block, a 0.5 m sea block following the slope.
  const SchematicLists variable = build_schematic_lists(d, 0, kBuoyancy, 1);
  ASSERT_EQ(variable.lines.size(), 10u);
  EXPECT_DOUBLE_EQ(variable.lines[5].y1, -9.5);
  EXPECT_NEAR(variable.lines[5].y2, far + 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(variable.lines[7].x1, -23.5);
  EXPECT_NEAR(variable.lines[7].y2, far + 0.5, 1e-12);
}

TEST(SchematicLists, LayerLabelsBySoilKindOnEachSide) {
  DesignData d = plain_design();
  auto& land = d.DosouJk.active_layers;
  land[1] = land[0];
  land[1].top_level = -5.0;
  land[1].soil_kind = DosouRow::kCPhi;
  land[1].strength = {20.0, 15.0, 2.5, 0};
  land[2] = land[0];
  land[2].top_level = -12.0;
  land[2].soil_kind = DosouRow::kSolidified;
  auto& sea = d.DosouJk.passive_layers;
  sea[0].top_level = 0.0;  // bottom equals the sea bed: skipped
  sea[1] = sea[0];
  sea[1].top_level = -10.0;
  sea[1].soil_kind = DosouRow::kClayey;
  sea[1].strength = {0, 40.0, 1.5, 0};
  const SchematicLists l = build_schematic_lists(d, 1, kBuoyancy, 0);
  EXPECT_EQ(texts_of_kind(l, 4), (std::vector<std::string>{"Ｃ =2.500Ｚ"}));
  EXPECT_EQ(texts_of_kind(l, 5), (std::vector<std::string>{"   +15.000"}));
  EXPECT_EQ(texts_of_kind(l, 3), (std::vector<std::string>{"Φ =30.0", "Φ =20.0", "Φ =30.0"}));
  // River mode: wet weight minus the river values (sand 9.8, clay 9.7).
  EXPECT_EQ(texts_of_kind(l, 2), (std::vector<std::string>{"γ'=8.200", "γ'=8.200", "γ'=8.200"}));
  EXPECT_EQ(texts_of_kind(l, -2), (std::vector<std::string>{"γ'=8.300"}));
  EXPECT_EQ(texts_of_kind(l, -3), (std::vector<std::string>{"Ｃ =1.500Ｚ"}));
  EXPECT_EQ(texts_of_kind(l, -4), (std::vector<std::string>{"   +40.000"}));
  // Land boundaries at -5 and -12, the sea's first drawn row none.
  EXPECT_EQ(texts_of_kind(l, 999),
            (std::vector<std::string>{"       3.00", "R.W.L. 1.33", "       -20.00", "       -5.00", "       -12.00"}));
  EXPECT_EQ(texts_of_kind(l, -999).size(), 4u);
  EXPECT_DOUBLE_EQ(find_text(l, "Ｃ =2.500Ｚ")->y, -8.5);
  EXPECT_DOUBLE_EQ(find_text(l, "   +40.000")->y, -15.0);
  EXPECT_EQ(l.lines.size(), 9u);
}

TEST(SchematicLists, FitIsSquareAroundTheWall) {
  const SchematicView v = fit_schematic_view(build_schematic_lists(plain_design(), 0, kBuoyancy, 0));
  // Levels from -20 to 3.5: r = 23.5.
  EXPECT_NEAR(v.width, 28.2, 1e-12);
  EXPECT_NEAR(v.height, -28.2, 1e-12);
  EXPECT_NEAR(v.left, -14.1, 1e-12);
  EXPECT_NEAR(v.top, 5.85, 1e-12);
  EXPECT_NEAR(v.centre_x, 0.0, 1e-12);
  EXPECT_NEAR(v.centre_y, 5.85 - 14.1, 1e-12);
  // All lines at one level: a 1 m view with its left edge at 0.
  DesignData flat{};
  const SchematicView one = fit_schematic_view(build_schematic_lists(flat, 0, kBuoyancy, 0));
  EXPECT_EQ(one.width, 1.0);
  EXPECT_EQ(one.height, -1.0);
  EXPECT_EQ(one.left, 0.0);
  EXPECT_EQ(one.top, 0.0);
}

TEST(SchematicLists, AFullListDropsFurtherRecords) {
  SchematicLists l;
  for (int i = 0; i < 600; ++i) {
    l.add_Mse({});
    l.add_Mmo({0, 0, 0, std::string(100, 'x')});
  }
  EXPECT_EQ(l.lines.size(), SCHEMATIC_LIST_CAPACITY);
  EXPECT_EQ(l.texts.size(), SCHEMATIC_LIST_CAPACITY);
  EXPECT_EQ(l.texts[0].text.size(), 64u);
}

}  // namespace
}  // namespace kpz

namespace kpz {
namespace {

// The drawing holds ground, water, surcharges, layers, wall and tie level, never
// a selected section: the operating manual and the page's help say so.
TEST(SchematicLists, ManualAndHelpDescribeWhatThePageDraws) {
  const std::filesystem::path source(KPZ_SOURCE_DIR);
  for (const char* file : {"data/manuals/操作説明.html", "data/help/第１タブ（模式図）.htm"}) {
    std::ifstream in(source / file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* claim :
         {"模式図」ページでも選定断面", "選定された前面矢板・タイ材・控え工の断面と", "計算結果の断面図"})
      EXPECT_EQ(text.find(claim), std::string::npos) << file << ": " << claim;
    EXPECT_NE(text.find("タイ材取付高"), std::string::npos) << file;
  }
}

}  // namespace
}  // namespace kpz
