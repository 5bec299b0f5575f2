// EPCALC on an irregular ground surface behind the wall: the ground points of the
// condition file, the trial wedges of both situations and the seabed wedge rule.
// The hand-worked numbers of a sloping surface are in the golden case
// irregular_ground_epcalc (hand_check.py).

#include <gtest/gtest.h>

#include "engines/earthpressure/driver.h"
#include "tests/engines/earthpressure/cal_dat_fixture.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

struct CalculationRun {
  test::EngineOutcome outcome;
  std::vector<CaseState> cases;
};

CalculationRun run_calculation(const test::EngineFolder& folder, const test::CalDatFixture& fixture) {
  fixture.write(folder.path());
  test::write_furyoku(folder.path());
  CalculationRun run;
  run.outcome = folder.run(
      "", [&] { run_earth_pressure_calculation([&](const CaseState& state) { run.cases.push_back(state); }); });
  return run;
}

// The fixture's crown is +3.00; the ground rises to +5.00 at 4 m and runs level.
const std::vector<test::FixtureGroundPoint> kSlope = {{0.0, 3.0, 10.0, 5.0}, {4.0, 5.0, 20.0, 10.0}, {12.0, 5.0, 0, 0}};

test::CalDatFixture irregular(int shape, std::vector<test::FixtureGroundPoint> ground) {
  test::CalDatFixture fixture;
  fixture.ground_shape = shape;
  fixture.ground = std::move(ground);
  return fixture;
}

template <class F>
void for_working_rows(const CaseState& state, F f) {
  for (int i = state.indices.land_crown; i + 1 < state.tables.active_count; ++i) f(i, state.tables.active[i]);
}

}  // namespace

// A level ground with one surcharge, given as points, is the flat surface: every
// wedge carries (surcharge x width) / width, in both situations, with the case's
// surcharge factor (1.2 in the persistent column 0) on the ground's surcharges too.
TEST(IrregularGround, LevelPointsLoadLikeTheFlatSurface) {
  test::EngineFolder folder;
  test::CalDatFixture flat;
  flat.factors[0][4] = 1.2;
  test::CalDatFixture level = irregular(3, {{0.0, 3.0, 10.0, 5.0}, {20.0, 3.0, 10.0, 5.0}});
  level.factors[0][4] = 1.2;
  const CalculationRun a = run_calculation(folder, flat);
  const CalculationRun b = run_calculation(folder, level);
  ASSERT_EQ(a.outcome.exit_code, 0);
  ASSERT_EQ(b.outcome.exit_code, 0) << (b.outcome.boxes.empty() ? "" : b.outcome.boxes[0]);
  ASSERT_EQ(a.cases.size(), b.cases.size());
  for (std::size_t k = 0; k < a.cases.size(); ++k) {
    const CaseState &x = a.cases[k], &y = b.cases[k];
    ASSERT_EQ(x.tables.active_count, y.tables.active_count);
    EXPECT_EQ(y.tables.ground.count, 3) << "the closing point 100 m further out";
    EXPECT_DOUBLE_EQ(y.tables.ground.points[2].offset, 120.0);
    for_working_rows(x, [&](int i, const ActiveLayerRow& row) {
      const ActiveLayerRow& other = y.tables.active[i];
      for (int e = 0; e < 2; ++e) {
        EXPECT_NEAR(other.surcharge[e], row.surcharge[e], 0.00011) << "case " << k << " row " << i;
        EXPECT_NEAR(y.tables.active_pressure[i].intensity[e], x.tables.active_pressure[i].intensity[e], 0.0011)
            << "case " << k << " row " << i;
      }
    });
  }
  EXPECT_NEAR(b.cases[0].tables.active[b.cases[0].indices.land_crown].surcharge[0], 12.0, 1e-9);
  EXPECT_NEAR(b.cases[3].tables.active[b.cases[3].indices.land_crown].surcharge[1], 5.0, 0.00011);
}

// On a slope every row's wedge reaches further and carries more soil: the
// surcharge grows down the wall, and each row's top repeats the row above's bottom.
TEST(IrregularGround, ASlopeLoadsEachRowWithItsOwnWedgeInBothSituations) {
  test::EngineFolder folder;
  const CalculationRun run = run_calculation(folder, irregular(3, kSlope));
  ASSERT_EQ(run.outcome.exit_code, 0) << (run.outcome.boxes.empty() ? "" : run.outcome.boxes[0]);
  ASSERT_EQ(run.cases.size(), 6u);
  for (const CaseState& state : run.cases) {
    const int crown = state.indices.land_crown;
    const double top_q = state.situation == 0 ? 10.0 : 5.0;
    EXPECT_DOUBLE_EQ(state.tables.active[crown].surcharge[0], top_q) << "the ground's own at the wall";
    double above = top_q;
    for_working_rows(state, [&](int i, const ActiveLayerRow& row) {
      EXPECT_DOUBLE_EQ(row.surcharge[0], above) << state.situation << "/" << state.case_index << " row " << i;
      EXPECT_GT(row.surcharge[1], top_q) << state.situation << "/" << state.case_index << " row " << i;
      above = row.surcharge[1];
    });
  }
}

// Shape 2 with the load switch on: every row takes the wedge that reaches the
// design seabed, at top and bottom; with the switch off each row keeps its own.
TEST(IrregularGround, ShapeTwoWithTheLoadSwitchTakesTheSeabedWedgeForEveryRow) {
  test::EngineFolder folder;
  test::CalDatFixture own = irregular(3, kSlope);
  own.clay_method = 0;  // DL a boundary of the land table in every run
  test::CalDatFixture seabed = own, switched_off = own;
  seabed.ground_shape = 2;
  switched_off.ground_shape = 2;
  switched_off.load_switch = 0;
  const CalculationRun a = run_calculation(folder, own);
  const CalculationRun b = run_calculation(folder, seabed);
  const CalculationRun c = run_calculation(folder, switched_off);
  for (const auto* run : {&a, &b, &c}) {
    ASSERT_EQ(run->outcome.exit_code, 0) << (run->outcome.boxes.empty() ? "" : run->outcome.boxes[0]);
    ASSERT_EQ(run->cases.size(), 6u);
  }
  for (std::size_t k = 0; k < a.cases.size(); ++k) {
    const CaseState& state = a.cases[k];
    const int dl = state.indices.land_dl;
    ASSERT_GT(dl, state.indices.land_crown);
    const double tip = state.tables.active[dl - 1].surcharge[1];  // the row whose bottom is DL
    for_working_rows(b.cases[k], [&](int i, const ActiveLayerRow& row) {
      EXPECT_DOUBLE_EQ(row.surcharge[0], tip) << "case " << k << " row " << i;
      EXPECT_DOUBLE_EQ(row.surcharge[1], tip) << "case " << k << " row " << i;
    });
    for_working_rows(c.cases[k], [&](int i, const ActiveLayerRow& row) {
      EXPECT_DOUBLE_EQ(row.surcharge[1], state.tables.active[i].surcharge[1]) << "case " << k << " row " << i;
    });
  }
}

TEST(IrregularGround, GroundPointsThatCannotCarryAWedgeAreRefused) {
  test::EngineFolder folder;
  struct Case {
    std::vector<test::FixtureGroundPoint> ground;
    const char* message;
  } cases[] = {
      {{{0.0, 3.5, 10, 5}, {4.0, 5.0, 0, 0}},
       "(ERROR)-地表面形状の第1点が壁面位置(離れ0.0)の地表面天端高にありません."},
      {{{1.0, 3.0, 10, 5}, {4.0, 5.0, 0, 0}},
       "(ERROR)-地表面形状の第1点が壁面位置(離れ0.0)の地表面天端高にありません."},
      {{{0.0, 3.0, 10, 5}, {4.0, 5.0, 0, 0}, {4.0, 6.0, 0, 0}},
       "(ERROR)-地表面形状の第3点の離れが前の点より大きくありません."},
      {{}, "(ERROR)-地表面形状の座標データがありません."},
      {std::vector<test::FixtureGroundPoint>(80, {0.0, 3.0, 0, 0}), "(ERROR)-地表面形状の座標数が不正です."},
  };
  for (const auto& c : cases) {
    const CalculationRun run = run_calculation(folder, irregular(3, c.ground));
    EXPECT_EQ(run.outcome.exit_code, 1) << c.message;
    EXPECT_EQ(run.outcome.boxes, std::vector<std::string>{std::string("error\t") + c.message + "\tOK"});
  }
  // A file cut off inside the ground points.
  auto lines = irregular(3, kSlope).lines();
  lines.resize(lines.size() - 2);
  write_text_lines(folder / "CAL_DAT.DAT", lines);
  test::write_furyoku(folder.path());
  const auto outcome = folder.run("", [] { run_earth_pressure_calculation(); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes,
            std::vector<std::string>{"error\t(ERROR)-計算条件ファイル(CAL_DAT.DAT)のデータが不足しています.\tOK"});
}
