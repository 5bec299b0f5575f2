/*
 * Runs the engine on condition files made from a fixture and compares the reported cases with
 * hand-worked numbers. Most tests change a few fixture fields and call run_calculation, which
 * writes the inputs, runs the calculation and gathers the cases through its callback; the last two
 * tests call the file readers directly. Situation 0 is the persistent and 1 the seismic one, and
 * the persistent cases come first, so a position in the list depends on how many cases the fixture
 * asks for. Many expected numbers rest on the fixture's defaults and change with them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engines/earthpressure/driver.h"
#include "tests/engines/earthpressure/cal_dat_fixture.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;
using test::radians;

namespace {

// Runs the whole calculation in the folder; returns the outcome and every case as it ended.
struct CalculationRun {
  test::EngineOutcome outcome;
  // Holds the cases reported before the run ended, so it can be filled even when the exit code is
  // 1.
  std::vector<CaseState> cases;
};

// Writes both input files anew on each call, so one folder can serve several runs with different
// fixtures. A refused run is returned like a successful one; the caller has to check the exit code
// or the number of cases before indexing them.
CalculationRun run_calculation(const test::EngineFolder& folder, const test::CalDatFixture& fixture,
                    const std::string& answers = "") {
  fixture.write(folder.path());
  test::write_furyoku(folder.path());
  CalculationRun run;
  run.outcome = folder.run(answers, [&] {
    // push_back copies the state at the moment of the callback, so later cases do not alter what
    // was gathered.
    run_earth_pressure_calculation([&](const CaseState& state) { run.cases.push_back(state); });
  });
  return run;
}

std::vector<std::pair<int, int>> order_of(const CalculationRun& run) {
  std::vector<std::pair<int, int>> order;
  for (const auto& state : run.cases) order.emplace_back(state.situation, state.case_index);
  return order;
}

std::vector<double> land_tops(const CaseState& state) {
  std::vector<double> tops;
  for (int i = 0; i < state.tables.land.count; ++i) tops.push_back(state.tables.land.rows[i].top_level);
  return tops;
}

}  // namespace

// The review text picks the situations: 1 is persistent, 2 seismic, 3 both. Method 0 walks cases
// 0, 1 and 2, while method 1 leaves out case 1; the traction switch adds case 3 to the persistent
// situation only. Review 3 with traction 1 and method 1 thus gives 0, 2, 3 and then 0, 2.
TEST(Driver, WalksTheSituationsAndCasesInOrder) {
  test::EngineFolder folder;
  using Order = std::vector<std::pair<int, int>>;
  struct Case {
    const char* review;
    int traction, method;
    Order order;
    const char* box = nullptr;
  } cases[] = {
      {"1 ", 1, 0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {"3 ", 0, 1, {{0, 0}, {0, 2}, {1, 0}, {1, 2}}},
      // The report file of a seismic-only run lacks its persistent blocks and is not written.
      {"2 ", 1, 0, {{1, 0}, {1, 1}, {1, 2}}, "error\t(ERROR)-部分係数用中間ファイル(DGANMA00.TMP)がオープンできません.\tOK"},
      {"3 ", 1, 1, {{0, 0}, {0, 2}, {0, 3}, {1, 0}, {1, 2}}},
  };
  for (const auto& c : cases) {
    test::CalDatFixture fixture;
    fixture.review_text = c.review;
    fixture.review_traction = c.traction;
    fixture.embedment_method = c.method;
    const CalculationRun run = run_calculation(folder, fixture);
    EXPECT_EQ(run.outcome.exit_code, c.box ? 1 : 0) << c.review << c.traction << c.method;
    EXPECT_EQ(order_of(run), c.order) << c.review << c.traction << c.method;
    if (c.box) EXPECT_EQ(run.outcome.boxes, std::vector<std::string>{c.box});
    else EXPECT_TRUE(run.outcome.boxes.empty());
  }
}

TEST(Driver, PicksTheFactorsOfEachCase) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  // Persistent block: column 0 then column 1; seismic block likewise.
  fixture.factors[0] = {0.80, 1.1, 1.2, 1.3, 1.4, 1.5, 0.0, 1.6, 0.85, 1.1, 1.2, 1.3, 1.4, 1.5, 0.0, 1.7};
  fixture.factors[1] = {0.90, 1.0, 1.0, 2.3, 2.4, 1.0, 1.25, 1.0, 0.95, 1.0, 1.0, 2.5, 2.6, 1.0, 1.5, 1.0};
  // Seven factors without a seismic one, which is why case 3 is expected to have 1.0 there; entry
  // 3 goes to both wall friction factors.
  fixture.traction = {0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1};
  fixture.review_traction = 1;
  fixture.kh = 0.15;
  const CalculationRun run = run_calculation(folder, fixture);
  ASSERT_EQ(run.outcome.exit_code, 0);
  // Four persistent cases, 0 to 3, and three seismic ones, 4 to 6; the indices below rely on this
  // count.
  ASSERT_EQ(run.cases.size(), 7u);
  const PartialFactorSet& persistent0 = run.cases[0].factors;
  EXPECT_DOUBLE_EQ(persistent0.phi_factor, 0.80);
  EXPECT_DOUBLE_EQ(persistent0.wall_friction_factor[0], 1.3);
  EXPECT_DOUBLE_EQ(persistent0.wall_friction_factor[1], 2.3) << "the seismic column of the same kind";
  EXPECT_DOUBLE_EQ(persistent0.surcharge_factor[1], 2.4);
  EXPECT_DOUBLE_EQ(persistent0.seismic_factor, 0.0) << "the persistent seismic factor is a dummy 0";
  // Index 1 is the coefficient after the factor, here 0.15 x 0 = 0; index 0 is the one before it.
  EXPECT_DOUBLE_EQ(run.cases[0].seismic_coefficient[1], 0.0);
  EXPECT_EQ(persistent0.differs, 1);
  EXPECT_EQ(run.cases[1].factors.differs, 1) << "phi factors differ";
  EXPECT_DOUBLE_EQ(run.cases[1].factors.phi_factor, 0.85);
  const PartialFactorSet& unit = run.cases[2].factors;
  EXPECT_DOUBLE_EQ(unit.phi_factor, 1.0);
  EXPECT_DOUBLE_EQ(unit.wall_friction_factor[1], 1.0);
  const PartialFactorSet& traction = run.cases[3].factors;
  EXPECT_DOUBLE_EQ(traction.phi_factor, 0.7);
  EXPECT_DOUBLE_EQ(traction.wall_friction_factor[0], 0.4);
  EXPECT_DOUBLE_EQ(traction.wall_friction_factor[1], 0.4);
  EXPECT_DOUBLE_EQ(traction.seismic_factor, 1.0);
  EXPECT_DOUBLE_EQ(traction.external_force_factor, 0.1);
  // Seismic case 0: kh 0.15 x 1.25 = 0.1875 -> 0.19 at two decimals (rule A: 18.75 is no half).
  EXPECT_DOUBLE_EQ(run.cases[4].seismic_coefficient[0], 0.15);
  EXPECT_DOUBLE_EQ(run.cases[4].seismic_coefficient[1], 0.19);
  EXPECT_DOUBLE_EQ(run.cases[6].seismic_coefficient[1], 0.15);
  // Residual water level 1.33 x 1.5 = 1.995 -> 2.00 (rule A: 199.5 goes to the even 200).
  EXPECT_DOUBLE_EQ(run.cases[0].residual_water_level[1], 2.0);
}

TEST(Driver, ColumnOneCountsAsCaseZeroWhenItsSoilFactorsAreEqual) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  // Entries 0 to 6 equal entries 8 to 14; only the last of each column differs, 1.0 against 1.2.
  fixture.factors[0] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 1.2};
  CalculationRun run = run_calculation(folder, fixture);
  ASSERT_EQ(run.cases.size(), 6u);
  EXPECT_EQ(run.cases[1].factors.differs, 0) << "the external-force factor is not compared";
  // With three cases in each situation, index 4 is case 1 of the seismic one.
  EXPECT_EQ(run.cases[4].factors.differs, 0);

  fixture.embedment_method = 1;
  fixture.deflection_flag = 1;
  // Entry 8 is the phi factor of column 1 and entry 15, still 1.2, its external-force factor. Case
  // 0 is expected to show 0.9 and 1.2, which column 0 with its 1.0 and 1.0 could not give.
  fixture.factors[0][8] = 0.9;
  run = run_calculation(folder, fixture);
  ASSERT_EQ(run.cases.size(), 4u);
  EXPECT_DOUBLE_EQ(run.cases[0].factors.phi_factor, 0.9) << "case 0 takes the stress-calculation column";
  EXPECT_DOUBLE_EQ(run.cases[0].factors.external_force_factor, 1.2);
  EXPECT_EQ(run.cases[0].factors.differs, 1) << "the deflection-curve method never shares column 0";
}

// Key levels that fall inside a layer become boundaries of their own: the tie at 1.5, the residual
// water at 1.33, DL at -10 and DL - 10 m at -20. The row at 999.99 stands first, so the crown at
// 3.0 has index 1.
TEST(Driver, SplitsTheLandTableAtTheKeyLevels) {
  test::EngineFolder folder;
  struct Case {
    int clay_method;  // the page's value
    int apparent_mode;
    std::vector<double> tops;
  } cases[] = {
      // Method 2 keeps DL out of the land table; DL - 10 m falls in the clay layer.
      {1, 0, {999.99, 3.0, 1.5, 1.33, -8.0, -20.0, -25.0, -30.0}},
      {0, 0, {999.99, 3.0, 1.5, 1.33, -8.0, -10.0, -20.0, -25.0, -30.0}},
      // The Arai-Yokoi formula inserts the tie and DL - 10 m only later, with the same result.
      {0, 3, {999.99, 3.0, 1.5, 1.33, -8.0, -10.0, -20.0, -25.0, -30.0}},
  };
  for (const auto& c : cases) {
    test::CalDatFixture fixture;
    fixture.clay_method = c.clay_method;
    fixture.apparent_mode = c.apparent_mode;
    const CalculationRun run = run_calculation(folder, fixture);
    ASSERT_EQ(run.outcome.exit_code, 0) << c.clay_method;
    ASSERT_FALSE(run.cases.empty());
    const CaseState& state = run.cases.front();
    // The levels are compared without a tolerance, so an inserted boundary must be the very number
    // written in the table.
    EXPECT_EQ(land_tops(state), c.tops) << c.clay_method << " " << c.apparent_mode;
    EXPECT_EQ(state.indices.land_crown, 1);
    EXPECT_EQ(state.indices.land_superstructure, 1);
    EXPECT_EQ(state.indices.land_tie, 2);
    EXPECT_EQ(state.indices.land_residual_water, 3);
    // -1 marks a level without a row of its own. With page value 0 the tops 999.99, 3.0, 1.5, 1.33
    // and -8 come before DL, which gives index 5.
    EXPECT_EQ(state.indices.land_dl, c.clay_method == 1 ? -1 : 5);
    EXPECT_EQ(state.indices.sea_dl, 0);
    EXPECT_EQ(state.indices.sea_lwl, -1) << "L.W.L. lies above the sea table";
  }
}

TEST(Driver, WorkingRowsCarryUnitWeightsOverburdenAndCohesion) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  fixture.clay_method = 0;  // method 1: the DL band of a clay layer
  const CalculationRun run = run_calculation(folder, fixture);
  ASSERT_EQ(run.outcome.exit_code, 0);
  // Three persistent cases come first, so index 3 is seismic case 0; at() throws if the run
  // reported fewer.
  const CaseState& seismic = run.cases.at(3);
  ASSERT_EQ(seismic.situation, 1);
  // A row reaches from its own top to the next row's top, and the overburden and cohesion pairs
  // hold the value at the top in [0] and at the bottom in [1]. The ninth row, at -30, only closes
  // the one above.
  const ActiveLayerRow* a = seismic.tables.active;
  // Rows: 999.99, 3.0, 1.5, 1.33 (RWL), -8, -10 (DL), -20, -25, -30.
  EXPECT_EQ(seismic.tables.active_count, 9);
  EXPECT_DOUBLE_EQ(a[1].thickness, 1.5);
  EXPECT_DOUBLE_EQ(a[2].thickness, 0.17);
  EXPECT_DOUBLE_EQ(a[2].layer_unit_weight, 18.0) << "wet above the residual water level";
  EXPECT_DOUBLE_EQ(a[3].layer_unit_weight, 9.9) << "effective from it down: 20 - 10.1";
  EXPECT_DOUBLE_EQ(a[4].layer_unit_weight, 5.9) << "clay: 16 - 10.1";
  EXPECT_DOUBLE_EQ(a[0].overburden[1], 0.0) << "rows above the crown carry none";
  // 1.5 x 18 = 27; 0.17 x 18 = 3.06; 9.33 x 9.9 = 92.367; 2 x 5.9 = 11.8
  EXPECT_DOUBLE_EQ(a[1].overburden[1], 27.0);
  EXPECT_DOUBLE_EQ(a[2].overburden[1], 30.06);
  EXPECT_DOUBLE_EQ(a[3].overburden[1], 122.427);
  EXPECT_DOUBLE_EQ(a[4].overburden[0], 122.427);
  EXPECT_DOUBLE_EQ(a[4].overburden[1], 134.227);
  // Cohesion of the clay: 20 + 2 per m below 0: 36 at -8, 40 at -10, 60 at -20.
  EXPECT_DOUBLE_EQ(a[4].cohesion[0], 36.0);
  EXPECT_DOUBLE_EQ(a[4].cohesion[1], 40.0);
  EXPECT_DOUBLE_EQ(a[5].cohesion[1], 60.0);
  // DL band, method 1, row at DL: overburden to DL - 10 m; cohesion at DL - 10 m.
  EXPECT_DOUBLE_EQ(a[5].overburden_dl[0], 134.227);
  EXPECT_DOUBLE_EQ(a[5].overburden_dl[1], 134.227 + 59.0);
  EXPECT_DOUBLE_EQ(a[5].cohesion_dl[0], 40.0);
  EXPECT_DOUBLE_EQ(a[5].cohesion_dl[1], 60.0);
  const CaseState& persistent = run.cases.at(0);
  EXPECT_DOUBLE_EQ(persistent.tables.active[5].overburden_dl[1], 134.227 + 59.0);
  EXPECT_DOUBLE_EQ(persistent.tables.active[5].cohesion_dl[1], 0.0) << "no DL-band cohesion in the persistent situation";
  // Wall friction: 15 degrees x factor 1.
  EXPECT_NEAR(a[3].wall_friction[0], radians(15), 1e-15);
  EXPECT_NEAR(seismic.tables.passive[0].wall_friction[0], radians(-15), 1e-15);
}

TEST(Driver, ComputesThePassiveSideOfEveryCase) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  const CalculationRun run = run_calculation(folder, fixture);
  ASSERT_EQ(run.outcome.exit_code, 0);
  ASSERT_EQ(run.cases.size(), 6u);
  for (const CaseState& state : run.cases) {
    const CaseTables& t = state.tables;
    ASSERT_EQ(t.passive_count, 3);  // -10, -18, -30
    const double delta = state.situation == 0 ? radians(-15) : 0.0;
    // Sand, phi 35: Kp cos(delta) with delta -15 (persistent) or 0 (seismic), no seismic angle yet.
    const double phi = radians(35);
    // Coulomb's passive coefficient for a vertical wall and level ground; a delta of -15 widens
    // phi - delta to 50 degrees. The last cos(delta) takes the horizontal part. With delta 0, r =
    // 0.329 and kp = 0.671 / 0.182 = 3.69.
    const double r = std::sin(phi - delta) * std::sin(phi) / std::cos(delta);
    const double kp = std::pow(std::cos(phi), 2) / (std::cos(delta) * std::pow(1 - std::sqrt(r), 2)) * std::cos(delta);
    EXPECT_NEAR(t.passive_pressure[0].coefficient[0], kp, 5e-5) << state.situation << state.case_index;
    EXPECT_DOUBLE_EQ(t.passive[0].overburden[1], 79.2);  // 8 m x (20 - 10.1)
    EXPECT_DOUBLE_EQ(t.passive_pressure[0].intensity[0], 0.0);
    EXPECT_NEAR(t.passive_pressure[0].intensity[1], t.passive_pressure[0].coefficient[1] * 79.2, 0.0005);
    // Clay from -18: sum gamma h + q + 2c with c = 30 + 1.5 per m below 0.
    EXPECT_DOUBLE_EQ(t.passive_pressure[1].intensity[0], 79.2 + 2 * 57.0);
    EXPECT_DOUBLE_EQ(t.passive_pressure[1].intensity[1], 79.2 + 12 * 5.9 + 2 * 75.0);
    EXPECT_NEAR(t.passive[1].failure_angle[0], radians(45.0), 1e-12);
    EXPECT_EQ(t.passive_pressure[2].intensity[0], 0.0) << "the bottom row only closes the last layer";
  }
}

TEST(Driver, RefusesConditionFilesItCannotUse) {
  test::EngineFolder folder;
  // With the buoyancy file in place, the condition file is the only input missing from the first
  // run.
  test::write_furyoku(folder.path());
  auto missing = folder.run("", [] { run_earth_pressure_calculation(); });
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.boxes, std::vector<std::string>{"error\t(ERROR)-計算条件ファイル(CAL_DAT.DAT)がｵｰﾌﾟﾝできません.\tOK"});

  test::CalDatFixture fixture;
  auto lines = fixture.lines();
  lines.resize(lines.size() - 10);
  write_text_lines(folder / "CAL_DAT.DAT", lines);
  auto truncated = folder.run("", [] { run_earth_pressure_calculation(); });
  EXPECT_EQ(truncated.exit_code, 1);
  EXPECT_EQ(truncated.boxes,
            std::vector<std::string>{"error\t(ERROR)-計算条件ファイル(CAL_DAT.DAT)のデータが不足しています.\tOK"});

  struct Case {
    const char* what;
    std::function<void(test::CalDatFixture&)> change;
    std::string message;
  } cases[] = {
      {"26 land layers", [](auto& f) { f.land.resize(26, f.land.back()); }, "(ERROR)-陸側の土層数が不正です."},
      {"6 forces", [](auto& f) { f.forces[1].assign(6, {"f", 1.0, 0.0}); }, "(ERROR)-その他外力の数が不正です."},
      {"26 arbitrary rows", [](auto& f) { f.arbitrary[3][1][1].assign(26, {0, 0, 0, 0}); },
       "(ERROR)-任意土圧データの土層数が不正です."},
      {"layers and insertions beyond the table",
       [](auto& f) {
         f.land.clear();
         // Tops from 3 down to -20 in steps of 1 m. 24 layers pass the count check that refuses
         // 26, but the boundaries inserted for the key levels then overfill the table.
         for (int i = 0; i < 24; ++i) f.land.push_back({3.0 - i, 18, 20, 0, 30});
         f.bottom = -30;
       },
       "(ERROR)-陸側の土層数が多すぎます."},
  };
  for (const auto& c : cases) {
    test::CalDatFixture changed;
    c.change(changed);
    const CalculationRun run = run_calculation(folder, changed);
    EXPECT_EQ(run.outcome.exit_code, 1) << c.what;
    EXPECT_EQ(run.outcome.boxes, std::vector<std::string>{"error\t" + c.message + "\tOK"}) << c.what;
  }

  // The runs above left both files behind. This one goes and a usable condition file comes back,
  // so the missing buoyancy file is the only fault.
  std::filesystem::remove(folder / "Furyoku.dat");
  fixture.write(folder.path());
  auto no_buoyancy = folder.run("", [] { run_earth_pressure_calculation(); });
  EXPECT_EQ(no_buoyancy.exit_code, 1);
  EXPECT_EQ(no_buoyancy.boxes, std::vector<std::string>{"error\t(ERROR)-浮力用ﾌｧｲﾙ(Furyoku.dat)がｵｰﾌﾟﾝできません.\tOK"});
}

TEST(Driver, ReadsEveryValueOfTheConditionFile) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  fixture.forces[0] = {{"係船柱 荷重", 5.0, 2.0}, {"", 1.5, -1.0}};
  fixture.virtual_seabed_level[0] = -12.5;
  fixture.kh_digits = 3;
  fixture.kh = 0.18;
  fixture.deflection_flag = 1;
  fixture.traction[6] = 0.3;
  fixture.write(folder.path());
  Conditions c;
  set_input_defaults(c);
  LayerTable land{}, sea{};
  ASSERT_EQ(read_cal_dat(folder / "CAL_DAT.DAT", c, land, sea), 0);
  EXPECT_EQ(c.structure_kind, 2);
  EXPECT_EQ(c.embedment_method, 6);
  EXPECT_EQ(c.review_switch, 3);
  EXPECT_EQ(c.clay_seismic_method, 2);
  EXPECT_DOUBLE_EQ(c.virtual_seabed_level[0], -12.5);
  EXPECT_DOUBLE_EQ(c.residual_water_level, 1.33);
  EXPECT_DOUBLE_EQ(c.crown_level, 3.0);
  EXPECT_DOUBLE_EQ(c.calc_bottom_level, -30.0);
  EXPECT_DOUBLE_EQ(c.surcharge_active[1], 5.0);
  EXPECT_EQ(c.kh_digits, 3);
  EXPECT_DOUBLE_EQ(c.design_kh, 0.18);
  ASSERT_EQ(land.count, 3);
  EXPECT_DOUBLE_EQ(land.rows[1].effective_unit_weight, 5.9);
  // Cohesion at level 0, with its growth per metre of depth below: 20 + 2 x 8 = 36 at -8.
  EXPECT_DOUBLE_EQ(land.rows[1].base_cohesion, 20.0);
  EXPECT_DOUBLE_EQ(land.rows[1].cohesion_gradient, 2.0);
  EXPECT_EQ(sea.count, 2);
  ASSERT_EQ(c.forces[0].count, 2);
  // Names are kept in CP932, so the UTF-8 literal is converted before comparing.
  EXPECT_EQ(c.forces[0].rows[0].name, *to_cp932("係船柱 荷重")) << "inner blanks stay";
  EXPECT_EQ(c.forces[0].rows[1].name, "") << "an empty name line still counts";
  EXPECT_DOUBLE_EQ(c.forces[0].rows[1].level, -1.0);
  EXPECT_EQ(c.forces[1].count, 0);
  EXPECT_DOUBLE_EQ(c.wall_friction_passive[0], -15.0);
  EXPECT_DOUBLE_EQ(c.clay_angle_passive[1], 45.0);
  EXPECT_DOUBLE_EQ(c.consolidation_ratio, 0.5);
  EXPECT_DOUBLE_EQ(c.ground_dummy_length, 100.0);
  EXPECT_DOUBLE_EQ(c.traction.external_force, 0.3);
  EXPECT_EQ(c.deflection_factor_column, 1);
}

TEST(Driver, ReadsTheInstalledBuoyancyFile) {
  test::EngineFolder folder;
  std::filesystem::copy_file(std::filesystem::path(KPZ_SOURCE_DIR) / "data/Furyoku.dat", folder / "Furyoku.dat");
  BuoyancyConstants constants;
  auto outcome = folder.run("", [&] { constants = read_furyoku_dat(); });
  EXPECT_EQ(outcome.exit_code, 0);
  // Only the sign is checked, so the installed file may hold other positive constants without
  // failing here.
  EXPECT_GT(constants.port_sand, 0.0);
  EXPECT_GT(constants.port_clay, 0.0);
  EXPECT_GT(constants.river_sand, 0.0);
  EXPECT_GT(constants.river_clay, 0.0);

  test::write_furyoku(folder.path());
  constants = read_furyoku_dat();
  EXPECT_DOUBLE_EQ(constants.port_sand, 10.1);
  EXPECT_DOUBLE_EQ(constants.river_clay, 9.8);
}
