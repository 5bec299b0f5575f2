// Residual water, hydrodynamic pressure and the merged load tables.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engines/earthpressure/load_tables.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

// Intensities at the top and the bottom of one layer. Neighbours may differ at their common level,
// which makes a jump in the load. The layer's bottom is the top of the next entry.
struct Layer {
  double top;
  int soil_type;
  double p_top, p_bottom;
};

// Working rows with intensities; the last entry only closes the table.
void fill_active(CaseTables& t, const std::vector<Layer>& layers) {
  t.active_count = static_cast<int>(layers.size());
  for (int i = 0; i < t.active_count; ++i) {
    t.active[i].top_level = layers[i].top;
    t.active[i].soil_type = layers[i].soil_type;
    if (i + 1 < t.active_count) t.active[i].thickness = layers[i].top - layers[i + 1].top;
    t.active_pressure[i].intensity[0] = layers[i].p_top;
    t.active_pressure[i].intensity[1] = layers[i].p_bottom;
  }
}

void fill_passive(CaseTables& t, const std::vector<Layer>& layers) {
  t.passive_count = static_cast<int>(layers.size());
  for (int i = 0; i < t.passive_count; ++i) {
    t.passive[i].top_level = layers[i].top;
    t.passive_pressure[i].intensity[0] = layers[i].p_top;
    t.passive_pressure[i].intensity[1] = layers[i].p_bottom;
  }
}

struct Case {
  Conditions conditions;
  std::unique_ptr<CaseTables> tables = std::make_unique<CaseTables>();
  std::unique_ptr<LoadTables> loads = std::make_unique<LoadTables>();
  std::unique_ptr<HydrodynamicProfile> profile = std::make_unique<HydrodynamicProfile>();
  CaseIndices indices;
  Case() {
    *tables = CaseTables{};
    *loads = LoadTables{};
    *profile = HydrodynamicProfile{};
    conditions.structure_kind = 2;
    conditions.water_unit_weight = 10.0;
  }
};

std::vector<double> levels(const ActiveLoadRow* rows, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(rows[i].level);
  return v;
}
std::vector<double> levels(const PassiveLoadRow* rows, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(rows[i].level);
  return v;
}

}  // namespace

TEST(Hydrodynamic, WestergaardIntensity) {
  // 7/8 · 0.2 · 10.1 · √(10 · 4) = 11.1787
  EXPECT_NEAR(calc_hydrodynamic_intensity(10.0, 4.0, 0.2, 10.1), 11.178652, 1e-6);
  EXPECT_DOUBLE_EQ(calc_hydrodynamic_intensity(10.0, 0.0, 0.2, 10.1), 0.0);
}

// Points run in steps of 1 m of depth below the L.W.L., and a last one is put at DL if the
// remainder exceeds about 0.001 m: 5.0005 m of water gives 6 points, 5.0015 m gives 7. With the
// switch off, in situation 0, or with the L.W.L. below DL, the profile is empty.
TEST(Hydrodynamic, PointsOfTheProfile) {
  struct Row {
    int situation, on;
    double lwl, dl, top;
    int count;
    std::vector<double> depths;
  } rows[] = {
      {1, 1, 0.0, -5.5, 3.0, 7, {0, 1, 2, 3, 4, 5, 5.5}},
      {1, 1, 0.0, -5.0, 3.0, 6, {0, 1, 2, 3, 4, 5}},
      {1, 1, 0.0, -5.0005, 3.0, 6, {}},
      {1, 1, 0.0, -5.0015, 3.0, 7, {}},
      {1, 1, 2.0, -3.5, 1.0, 6, {1, 2, 3, 4, 5, 5.5}},  // top below the water: from the top down
      {0, 1, 0.0, -5.5, 3.0, 0, {}},
      {1, 0, 0.0, -5.5, 3.0, 0, {}},
      {1, 1, -6.0, -5.5, 3.0, 0, {}},  // L.W.L. below DL
  };
  for (const auto& r : rows) {
    auto p = std::make_unique<HydrodynamicProfile>();
    *p = HydrodynamicProfile{};
    calc_hydrodynamic_profile(*p, r.situation, r.on, r.lwl, r.dl, r.top, 0.2, 10.0);
    EXPECT_EQ(p->point_count, r.count) << r.dl;
    for (std::size_t i = 0; i < r.depths.size(); ++i) {
      EXPECT_DOUBLE_EQ(p->depth[i], r.depths[i]) << r.dl << " point " << i;
      // The height under the root is the full distance from L.W.L. to DL, even where the profile
      // starts at a top under water: 5.5 m, not 4.5 m, in the case with the top at +1.
      const double h = r.lwl - r.dl;
      // Half a unit in the third decimal, to allow for intensities rounded to three decimals.
      EXPECT_NEAR(p->intensity[i], 0.875 * 0.2 * 10.0 * std::sqrt(h * r.depths[i]), 0.0005);
    }
  }
}

TEST(Hydrodynamic, MoreWaterThanTheProfileHoldsIsRefused) {
  ScratchFolder dir;
  auto p = std::make_unique<HydrodynamicProfile>();
  *p = HydrodynamicProfile{};
  // 99 m of water gives depths 0 to 99, which is 100 points and just fills the profile. Another
  // half metre would need one more point at DL.
  auto fits = test::run_engine_routine(dir.path(), "", [&] { calc_hydrodynamic_profile(*p, 1, 1, 0, -99, 3, 0.2, 10); });
  EXPECT_EQ(fits.exit_code, 0);
  EXPECT_EQ(p->point_count, 100);
  auto refused =
      test::run_engine_routine(dir.path(), "", [&] { calc_hydrodynamic_profile(*p, 1, 1, 0, -99.5, 3, 0.2, 10); });
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.boxes, std::vector<std::string>{"error\t(ERROR)-動水圧を計算するための配列要素がオーバーしました.\tOK"});
}

TEST(ResidualWater, FromTheResidualWaterLevelDownToTheLowWaterLevel) {
  Case c;
  c.conditions.lwl = 0.0;
  fill_active(*c.tables, {{3, 0, 0, 0}, {1, 0, 0, 0}, {0.5, 0, 0, 0}, {0, 0, 0, 0}, {-5, 0, 0, 0}, {-10, 0, 0, 0}});
  // Row 1, at +1, is where the pressure starts from zero. Its size comes from the design level 1.2
  // instead, so 12 builds up over the 1 m down to the L.W.L.: 6 at +0.5, then constant below 0.
  c.indices.land_residual_water = 1;
  // pw = (1.2 - 0) · 10 from the design level; zero point at the entered level +1.
  calc_residual_water_pressure(c.conditions, 1.2, c.indices, *c.tables, *c.loads);
  EXPECT_DOUBLE_EQ(c.loads->residual_water_pressure, 12.0);
  const double expected[][2] = {{0, 0}, {0, 6}, {6, 12}, {12, 12}, {12, 12}};
  for (int i = 0; i < 5; ++i)
    for (int e = 0; e < 2; ++e)
      EXPECT_DOUBLE_EQ(c.tables->active_pressure[i].residual_water_pressure[e], expected[i][e]) << i << " " << e;

  calc_residual_water_pressure(c.conditions, -0.1, c.indices, *c.tables, *c.loads);
  EXPECT_DOUBLE_EQ(c.loads->residual_water_pressure, 0.0) << "design level below the L.W.L.";
  // This held 12 after the first call, so the 0 shows that a second call on the same tables writes
  // over old values.
  EXPECT_DOUBLE_EQ(c.tables->active_pressure[3].residual_water_pressure[0], 0.0);
}

TEST(LoadTables, InsertionInterpolatesAndKeepsCloseLevelsOut) {
  auto t = std::make_unique<LoadTables>();
  *t = LoadTables{};
  const double p0[2] = {0, 10}, p1[2] = {10, 30}, none[2] = {0, 0};
  // Each append gives a level and the pressures at the top and bottom of the layer under it; the
  // last row, with zeros, closes the table.
  append_active_load_row(*t, 0.0, p0);
  append_active_load_row(*t, -4.0, p1);
  append_active_load_row(*t, -8.0, none);
  EXPECT_EQ(insert_active_load_level(*t, -1.0), 0);
  EXPECT_EQ(levels(t->active, t->active_count), (std::vector<double>{0, -1, -4, -8}));
  // 10 · 1 / 4 = 2.5 at -1. The upper part ends with it, and the lower part starts with it and
  // keeps the old bottom value 10.
  EXPECT_DOUBLE_EQ(t->active[0].earth_pressure[1], 2.5);
  EXPECT_DOUBLE_EQ(t->active[1].earth_pressure[0], 2.5);
  EXPECT_DOUBLE_EQ(t->active[1].earth_pressure[1], 10.0);
  EXPECT_EQ(insert_active_load_level(*t, -4.005), -1) << "within 0.01 m of a row";
  EXPECT_EQ(insert_active_load_level(*t, -9.0), -1) << "below the table";
  EXPECT_EQ(t->active_count, 4);
}

TEST(LoadTables, AFullTableIsRefusedNotOverrun) {
  ScratchFolder dir;
  auto t = std::make_unique<LoadTables>();
  *t = LoadTables{};
  const double p[2] = {0, 0};
  // Rows at 0, -1, -2 and so on up to the limit, so -0.5 would split the first layer. The capacity
  // has to be checked before rows are shifted, which the unchanged level of row 1 confirms.
  for (int i = 0; i < MAX_LOAD_ROWS; ++i) append_active_load_row(*t, -i, p);
  auto refused = test::run_engine_routine(dir.path(), "", [&] { insert_active_load_level(*t, -0.5); });
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.boxes.size(), 1u);
  EXPECT_NE(refused.boxes[0].find("(ERROR)-荷重を計算するための配列要素がオーバーしました."), std::string::npos);
  EXPECT_EQ(t->active_count, MAX_LOAD_ROWS);
  EXPECT_DOUBLE_EQ(t->active[1].level, -1.0) << "nothing moved";
}

TEST(LoadTables, BothSidesMergedOnTheUnionOfTheirBoundaries) {
  Case c;
  c.conditions.lwl = 5.0;  // above the superstructure: no row for it
  c.conditions.residual_water_level = 5.0;
  // Land: superstructure top +3, DL -5, boundaries -9 and -15, closing -20.
  fill_active(*c.tables,
              {{3, 0, 0, 10}, {-5, 0, 20, 30}, {-9, 0, 30, 50}, {-15, 0, 50, 70}, {-20, 0, 0, 0}});
  // Sea: DL -5, boundaries -7 and -12, closing -17 (the shallower column).
  fill_passive(*c.tables, {{-5, 0, 0, 40}, {-7, 0, 40, 140}, {-12, 0, 140, 240}, {-17, 0, 0, 0}});
  c.indices.land_superstructure = 0;
  c.indices.sea_dl = 0;
  // Both tables end at -17, the bottom of the shallower column, though the land goes on to -20:
  // the last active value is 50 + 20 · 2 / 5 = 58. Above DL only the active side has a row.
  build_load_tables(c.conditions, 0, -5.0, 0.0, c.indices, *c.tables, *c.profile, *c.loads);

  const std::vector<double> union_levels = {-5, -7, -9, -12, -15, -17};
  std::vector<double> active_expected = {3};
  active_expected.insert(active_expected.end(), union_levels.begin(), union_levels.end());
  EXPECT_EQ(levels(c.loads->active, c.loads->active_count), active_expected);
  EXPECT_EQ(levels(c.loads->passive, c.loads->passive_count), union_levels);
  // Active 20 → 30 over -5..-9 gives 25 at -7; passive 40 → 140 over -7..-12 gives 80 at -9.
  const double active_values[][2] = {{0, 10}, {20, 25}, {25, 30}, {30, 40}, {40, 50}, {50, 58}};
  for (int i = 0; i < 6; ++i)
    for (int e = 0; e < 2; ++e)
      EXPECT_DOUBLE_EQ(c.loads->active[i].earth_pressure[e], active_values[i][e]) << i << " " << e;
  const double passive_values[][2] = {{0, 40}, {40, 80}, {80, 140}, {140, 200}, {200, 240}};
  for (int i = 0; i < 5; ++i)
    for (int e = 0; e < 2; ++e)
      EXPECT_DOUBLE_EQ(c.loads->passive[i].passive_intensity[e], passive_values[i][e]) << i << " " << e;
  // An index into the active table: row 0 is the superstructure top, so DL at -5 is row 1.
  EXPECT_EQ(c.loads->seabed_row, 1);
  EXPECT_EQ(c.loads->search_start_row, 0);
}

TEST(LoadTables, WaterLevelsForcesAndHydrodynamicPointsBecomeRows) {
  Case c;
  c.conditions.lwl = 0.0;
  c.conditions.residual_water_level = 1.0;
  c.conditions.forces[1].count = 1;
  // The last number is the level of the force and becomes a row at +2. The force is stored under
  // 1, the situation passed to build_load_tables below.
  c.conditions.forces[1].rows[0] = {"F", 10.0, 2.0};
  fill_active(*c.tables, {{3, 0, 0, 6}, {-2.5, 0, 6, 9}, {-6, 0, 9, 12}, {-10, 0, 0, 0}});
  fill_passive(*c.tables, {{-2.5, 0, 0, 20}, {-10, 0, 0, 0}});
  c.indices.land_superstructure = 0;
  c.indices.sea_dl = 0;
  calc_hydrodynamic_profile(*c.profile, 1, 1, 0.0, -2.5, 3.0, 0.2, 10.0);
  ASSERT_EQ(c.profile->point_count, 4);  // depths 0, 1, 2, 2.5
  // Set by hand here, where calc_residual_water_pressure would fill it. It has to be in place
  // before the tables are built, because the water column takes its full value from it.
  c.loads->residual_water_pressure = 10.0;
  build_load_tables(c.conditions, 1, -2.5, 0.2, c.indices, *c.tables, *c.profile, *c.loads);
  // +2 comes from the force, 0 from the L.W.L., -1 and -2 from the profile, whose depths 0 and 2.5
  // fall on the L.W.L. and DL and add no second row. The entered residual level +1 gets no row.
  // The land boundary -6 appears in the passive table too.
  EXPECT_EQ(levels(c.loads->active, c.loads->active_count),
            (std::vector<double>{3, 2, 0, -1, -2, -2.5, -6, -10}));
  EXPECT_EQ(levels(c.loads->passive, c.loads->passive_count), (std::vector<double>{-2.5, -6, -10}));
  // Residual water: 0 at +1 (entered), 10 at the L.W.L. and below; +2 lies above it.
  const double water[][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}};
  for (int i = 0; i < 7; ++i)
    for (int e = 0; e < 2; ++e) EXPECT_DOUBLE_EQ(c.loads->active[i].residual_water[e], water[i][e]) << i << " " << e;
  // Westergaard from the L.W.L. down to DL, 7/8 · 0.2 · 10 · √(2.5 y).
  auto w = [](double y) { return std::round(1.75 * std::sqrt(2.5 * y) * 1000) / 1000; };
  EXPECT_DOUBLE_EQ(c.loads->active[1].hydrodynamic[1], 0.0) << "above the water";
  EXPECT_DOUBLE_EQ(c.loads->active[2].hydrodynamic[0], 0.0);
  EXPECT_DOUBLE_EQ(c.loads->active[2].hydrodynamic[1], w(1));
  EXPECT_DOUBLE_EQ(c.loads->active[4].hydrodynamic[1], w(2.5));
  // Row 5 starts at DL: the pressure drops from w(2.5) at the bottom of row 4 to 0 at the same
  // level.
  EXPECT_DOUBLE_EQ(c.loads->active[5].hydrodynamic[0], 0.0) << "below DL";
  EXPECT_EQ(c.loads->seabed_row, 5);
}

TEST(LoadTables, ClayZeroLevelBecomesARowAndNegativePressuresAreCleared) {
  Case c;
  // Both water levels lie below the closing level -5, so they add no rows to the expected levels.
  c.conditions.lwl = -20.0;
  c.conditions.residual_water_level = -20.0;
  // Clay 3 m thick above DL: formula 1 runs from -5 to +10, formula 2 not computed.
  fill_active(*c.tables, {{3, 1, -5, 10}, {0, 0, 10, 20}, {-5, 0, 0, 0}});
  fill_passive(*c.tables, {{0, 0, 0, 30}, {-5, 0, 0, 0}});
  c.tables->active_pressure[0].term1[0] = -5;
  c.tables->active_pressure[0].term1[1] = 10;
  c.tables->active_pressure[0].term2[0] = c.tables->active_pressure[0].term2[1] = -99999.9;
  c.indices.land_superstructure = 0;
  c.indices.land_crown = 0;
  c.indices.sea_dl = 0;
  // From -5 to 10 over 3 m is 5 per metre, so zero is reached 1 m below +3. This call has to come
  // before build_load_tables, which turns the flagged level into a row.
  find_clay_zero_levels(0, c.tables->active_count, c.tables->active, c.tables->active_pressure, 0.0);
  EXPECT_EQ(c.tables->active[0].clay_zero_flag, 1);
  EXPECT_DOUBLE_EQ(c.tables->active[0].clay_zero_level, 2.0) << "1 m below the top";
  build_load_tables(c.conditions, 0, 0.0, 0.0, c.indices, *c.tables, *c.profile, *c.loads);
  // Clearing must wait until the tables are built. With the -5 at the top already set to 0,
  // interpolation at +2 would run from 0 to 10 and give 3.3 instead of 0.
  clear_negative_pressures(0, c.tables->active_count, c.tables->active_pressure, *c.loads);
  EXPECT_EQ(levels(c.loads->active, c.loads->active_count), (std::vector<double>{3, 2, 0, -5}));
  EXPECT_DOUBLE_EQ(c.loads->active[0].earth_pressure[0], 0.0);
  EXPECT_DOUBLE_EQ(c.loads->active[0].earth_pressure[1], 0.0);
  EXPECT_DOUBLE_EQ(c.loads->active[1].earth_pressure[1], 10.0);
  EXPECT_DOUBLE_EQ(c.tables->active_pressure[0].intensity[0], 0.0);

  // A positive formula-2 term at both ends: no zero level.
  c.tables->active_pressure[0].term2[0] = c.tables->active_pressure[0].term2[1] = 1.0;
  // Term 1 still changes sign, but term 2 is now positive at both ends, so no zero level remains.
  // The flag was 1 from the first call, so the routine has to reset it and not merely leave it
  // alone.
  find_clay_zero_levels(0, c.tables->active_count, c.tables->active, c.tables->active_pressure, 0.0);
  EXPECT_EQ(c.tables->active[0].clay_zero_flag, 0);
}
