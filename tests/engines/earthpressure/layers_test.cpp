/*
 * Checks how soil layer tables are split at design levels, given cohesions and searched by level,
 * and how entered pressures are laid over the layers. Tables run from the top down, and the last
 * row has no layer of its own: its top level is the bottom of the row before it. Insertion changes
 * the table in place, so the loops build a fresh one for each case. Calls expected to stop the run
 * are made through EngineFolder, whose outcome holds the exit code and the recorded message boxes.
 */
#include <gtest/gtest.h>

#include "engines/earthpressure/layers.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

// Unit weights are fixed, friction is 30° for sand only, and cohesion_top and cohesion_bottom stay
// 0 until compute_layer_cohesion fills them from c0 and the gradient.
SoilLayerRow layer(double top, int soil_type, double c0 = 0, double gradient = 0) {
  SoilLayerRow row{};
  row.top_level = top;
  row.wet_unit_weight = 18;
  row.effective_unit_weight = 10;
  row.saturated_unit_weight = 20;
  row.soil_type = soil_type;
  row.friction_angle = soil_type == 0 ? 30 : 0;
  row.base_cohesion = c0;
  row.cohesion_gradient = gradient;
  return row;
}

LayerTable table_of(std::initializer_list<SoilLayerRow> rows) {
  LayerTable table{};
  for (const auto& row : rows) table.rows[table.count++] = row;
  return table;
}

std::vector<double> tops(const LayerTable& table) {
  std::vector<double> out;
  for (int i = 0; i < table.count; ++i) out.push_back(table.rows[i].top_level);
  return out;
}

// Sand to -8, clay (c = 20 at the reference level 0, +2 per m) to -25, sand to the bottom at -30.
LayerTable land_table() {
  return table_of({layer(3.0, 0), layer(-8.0, 1, 20, 2), layer(-25.0, 0), layer(-30.0, 0)});
}

}  // namespace

// A level within 0.0001 m of a boundary counts as that boundary: -8.00005 leaves four rows,
// -8.0002 adds a thin layer. kLevelSeabedMinus10 is the lenient code: sand is not split for it,
// and a level below the table returns -1 without ending the run.
TEST(InsertLevel, SplitsALayerOnlyWhereTheLevelIsNoBoundary) {
  test::EngineFolder folder;
  Conditions c{};
  struct Case {
    double level;
    LandLevelCode code;
    int result;
    std::vector<double> tops;
  } cases[] = {
      {-8.0, kLevelSeabed, 0, {3.0, -8.0, -25.0, -30.0}},
      {-8.00005, kLevelSeabed, 0, {3.0, -8.0, -25.0, -30.0}},
      {-7.99995, kLevelSeabed, 0, {3.0, -8.0, -25.0, -30.0}},
      {-8.0002, kLevelSeabed, 0, {3.0, -8.0, -8.0002, -25.0, -30.0}},
      {-20.0, kLevelSeabedMinus10, 0, {3.0, -8.0, -20.0, -25.0, -30.0}},
      {-27.0, kLevelSeabedMinus10, 0, {3.0, -8.0, -25.0, -30.0}},  // sandy: not inserted
      {-35.0, kLevelSeabedMinus10, -1, {3.0, -8.0, -25.0, -30.0}},
      {3.0, kLevelCrown, 0, {3.0, -8.0, -25.0, -30.0}},
      {1.5, kLevelTie, 0, {3.0, 1.5, -8.0, -25.0, -30.0}},
  };
  for (const auto& k : cases) {
    LayerTable land = land_table();
    // A value not expected in any case, so a call that stops before the assignment shows up.
    int result = 99;
    auto outcome = folder.run("", [&] { result = insert_land_level(c, land, k.level, k.code); });
    EXPECT_EQ(outcome.exit_code, 0) << k.level;
    EXPECT_EQ(result, k.result) << k.level;
    EXPECT_EQ(tops(land), k.tops) << k.level;
  }
}

TEST(InsertLevel, ALevelOutsideTheTableEndsTheRunWithTheMessageOfItsCode) {
  test::EngineFolder folder;
  Conditions c{};
  struct Case {
    double level;
    LandLevelCode code;
    std::string message;
  } cases[] = {
      {-35.0, kLevelSeabed, "(ERROR)-陸側の土層内に海底面がありません."},
      {-30.0, kLevelSeabed, "(ERROR)-陸側の土層内に海底面がありません."},  // the lower limit closes the table
      {-31.0, kLevelResidualWater, "(ERROR)-陸側の土層内に残留水位がありません."},
      {4.0, kLevelCrown, "(ERROR)-陸側の土層内に地表面天端がありません."},
      {5.0, kLevelSuperstructure, "(ERROR)-陸側の土層内に上部工天端がありません."},
      {-40.0, kLevelTie, "(ERROR)-陸側の土層内にタイ材位置がありません."},
      {-40.0, kLevelSeabedAgain, "(ERROR)-陸側の土層内に海底面位置がありません."},
  };
  for (const auto& k : cases) {
    LayerTable land = land_table();
    auto outcome = folder.run("", [&] { insert_land_level(c, land, k.level, k.code); });
    EXPECT_EQ(outcome.exit_code, 1) << k.level;
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t" + k.message + "\tOK"});
  }
  // Level 0 lies above the sea column, which starts at -10. With the last argument true this gives
  // -1 and no box; with false, a level outside the table stops the run.
  LayerTable sea = table_of({layer(-10.0, 0), layer(-30.0, 0)});
  int silent = 0;
  auto quiet = folder.run("", [&] { silent = insert_sea_level(c, sea, 0.0, true); });
  EXPECT_EQ(silent, -1);
  EXPECT_TRUE(quiet.boxes.empty());
  auto loud = folder.run("", [&] { insert_sea_level(c, sea, -31.0, false); });
  EXPECT_EQ(loud.exit_code, 1);
  EXPECT_EQ(loud.boxes, std::vector<std::string>{"error\t(ERROR)-海側の土層内に海底面がありません.\tOK"});
}

TEST(InsertLevel, AFullTableIsRefusedNotOverrun) {
  test::EngineFolder folder;
  Conditions c{};
  CaseTables t{};
  // Tops at 10, 9, 8 and so on, so 9.5 falls inside the first layer and would need one more row.
  // Insertion and appending must both stop before they write past the array, and leave the count
  // as it was.
  for (int i = 0; i < MAX_SOIL_LAYERS; ++i) t.land.rows[t.land.count++] = layer(10.0 - i, 0);
  auto insert = folder.run("", [&] { insert_land_level(c, t.land, 9.5, kLevelCrown); });
  EXPECT_EQ(insert.exit_code, 1);
  EXPECT_EQ(insert.boxes, std::vector<std::string>{"error\t(ERROR)-陸側の土層数が多すぎます.\tOK"});
  EXPECT_EQ(t.land.count, MAX_SOIL_LAYERS);
  auto append = folder.run("", [&] { append_bottom_boundary(c, t); });
  EXPECT_EQ(append.exit_code, 1);
  EXPECT_EQ(t.land.count, MAX_SOIL_LAYERS);
}

TEST(LayerCohesion, GrowsBelowTheReferenceLevel) {
  test::EngineFolder folder;
  Conditions c{};
  c.cohesion_ref_level = 0.0;
  CaseTables t{};
  // c(z) = (0 - z) 2 + 10: 4 at +3, 14 at -2, 30 at -10; the c-phi layer from -10 to -12 likewise.
  t.land = table_of({layer(3.0, 1, 10, 2), layer(-2.0, 0), layer(-10.0, 2, 10, 2), layer(-12.0, 0)});
  // The same formula on the sea side: 10 · 1 + 5 = 15 at -10 and 20 at -15.
  t.sea = table_of({layer(-10.0, 1, 5, 1), layer(-15.0, 0)});
  auto ok = folder.run("", [&] { compute_layer_cohesion(c, t); });
  EXPECT_EQ(ok.exit_code, 0);
  EXPECT_DOUBLE_EQ(t.land.rows[0].cohesion_top, 4.0);
  EXPECT_DOUBLE_EQ(t.land.rows[0].cohesion_bottom, 14.0);
  EXPECT_DOUBLE_EQ(t.land.rows[1].cohesion_top, 0.0) << "sandy layers keep 0";
  EXPECT_DOUBLE_EQ(t.land.rows[2].cohesion_top, 30.0);
  EXPECT_DOUBLE_EQ(t.land.rows[2].cohesion_bottom, 34.0);
  EXPECT_DOUBLE_EQ(t.sea.rows[0].cohesion_top, 15.0);
  EXPECT_DOUBLE_EQ(t.sea.rows[0].cohesion_bottom, 20.0);

  // Splitting a cohesive layer puts the formula's value on both sides of the new boundary.
  insert_land_level(c, t.land, 0.5, kLevelResidualWater);
  // (0 - 0.5) · 2 + 10 = 9. The upper part now ends with this value, and the new row below takes
  // over the old bottom value 14.
  EXPECT_DOUBLE_EQ(t.land.rows[0].cohesion_bottom, 9.0);
  EXPECT_DOUBLE_EQ(t.land.rows[1].cohesion_top, 9.0);
  EXPECT_DOUBLE_EQ(t.land.rows[1].cohesion_bottom, 14.0);

  // The bottom at 0 still has c = 10, so one negative end is enough to stop the run.
  t.land = table_of({layer(6.0, 1, 10, 2), layer(0.0, 0)});  // -2 at the top
  auto negative = folder.run("", [&] { compute_layer_cohesion(c, t); });
  EXPECT_EQ(negative.exit_code, 1);
  EXPECT_EQ(negative.boxes, std::vector<std::string>{"error\t(ERROR)-粘着力Ｃが－値になりました.\tOK"});
}

TEST(FindLevel, MatchesWithinATenthOfAMillimetre) {
  const LayerTable land = land_table();
  // The result is the row index, or -1 for no match. The closing row is found here, although
  // insertion refuses a level at the bottom of the table.
  EXPECT_EQ(find_level(land, -8.00009), 1);
  EXPECT_EQ(find_level(land, -8.0002), -1);
  EXPECT_EQ(find_level(land, -30.0), 3) << "the bottom row counts";
}

TEST(ArbitraryPressures, MapOntoTheLayerBoundaries) {
  test::EngineFolder folder;
  ActiveLayerRow rows[MAX_SOIL_LAYERS]{};
  const double levels[] = {3, 1, -1, -3, -5};
  for (int i = 0; i < 5; ++i) {
    rows[i].top_level = levels[i];
    rows[i].thickness = i < 4 ? 2.0 : 0.0;
  }
  ArbitraryPressureTable table{};
  // One entered row spans the whole column: 40 over 8 m is 5 per metre, so 10 at +1. Its two ends
  // must be layer boundaries; the boundaries between them are interpolated.
  table.row_count = 1;
  table.levels[0][0] = 3, table.levels[0][1] = -5;
  table.intensities[0][0] = 0, table.intensities[0][1] = 40;
  LayerPressureRow pressures[MAX_SOIL_LAYERS]{};
  map_arbitrary_active_layers(0, 5, rows, pressures, table);
  // Linear from 0 at +3 to 40 at -5: 10, 20, 30 at the inner boundaries.
  const double expected[4][2] = {{0, 10}, {10, 20}, {20, 30}, {30, 40}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(pressures[i].intensity[0], expected[i][0]) << i;
    EXPECT_DOUBLE_EQ(pressures[i].intensity[1], expected[i][1]) << i;
    EXPECT_DOUBLE_EQ(pressures[i].coefficient[0], 0.0);
  }

  table.row_count = 2;  // one row per layer for the first two layers
  table.levels[0][0] = 3, table.levels[0][1] = 1, table.intensities[0][0] = 5, table.intensities[0][1] = 6;
  table.levels[1][0] = 1, table.levels[1][1] = -1, table.intensities[1][0] = 7, table.intensities[1][1] = 8;
  LayerPressureRow per_layer[MAX_SOIL_LAYERS]{};
  // At +1 the first entered row ends with 6 and the second starts with 7. The jump is kept,
  // because each layer takes the values of its own row.
  map_arbitrary_active_layers(0, 5, rows, per_layer, table);
  EXPECT_DOUBLE_EQ(per_layer[0].intensity[1], 6);
  EXPECT_DOUBLE_EQ(per_layer[1].intensity[0], 7);
  EXPECT_DOUBLE_EQ(per_layer[1].intensity[1], 8);

  table.row_count = 1;
  // 2 mm off the layer top at +3, which is too far to count as that boundary.
  table.levels[0][0] = 2.998;
  auto off = folder.run("", [&] { map_arbitrary_active_layers(0, 5, rows, pressures, table); });
  EXPECT_EQ(off.exit_code, 1);
  // The recorded text shows a line break as a backslash and an n, hence the doubled backslashes.
  EXPECT_EQ(off.boxes, std::vector<std::string>{
                           "error\t(ERROR)-任意土圧土層が、通常の土層データに存在しません.\\n\\n任意土圧を入力する場合、その高さは必ず通常の土層データに必要です.\tOK"});
}
