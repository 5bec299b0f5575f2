/*
 * Checks the chain from load tables to the resultant force, moment and action height. The ground
 * reaction tables are built first, from the loads and the virtual seabed candidates; the net load
 * table is derived from them, and the resultants from the net loads. The stages share one
 * ResultantTables, so a later call works on what the earlier ones left there. Routines that may
 * end the run go through run_engine_routine, which hands back the exit code and the boxes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engines/earthpressure/resultants.h"
#include "tests/engines/earthpressure/load_fixture.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

using namespace kpz;
using namespace kpz::ep;
using kpz::test::make_loads;
using kpz::test::three_crossings;

namespace {

// One expected row: the intensity at its own level and the one just above the next level. A jump
// therefore shows between two rows, as at -5.0 on the active side, where 15 is followed by 40.
struct Row {
  double level, top, bottom;
};

void expect_table(const NetPressureTable& table, const std::vector<Row>& rows, const char* what) {
  // A wrong count leaves this helper at once, so the loop does not index past the rows that were
  // filled.
  ASSERT_EQ(table.count, static_cast<int>(rows.size())) << what;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_DOUBLE_EQ(table.rows[i].level, rows[i].level) << what << " row " << i;
    EXPECT_DOUBLE_EQ(table.rows[i].top, rows[i].top) << what << " row " << i;
    EXPECT_DOUBLE_EQ(table.rows[i].bottom, rows[i].bottom) << what << " row " << i;
  }
}

std::unique_ptr<ResultantTables> fresh() {
  auto t = std::make_unique<ResultantTables>();
  // store_triangle_piece adds to the pieces already counted, so the tables have to start out
  // cleared.
  clear_resultant_tables(*t);
  return t;
}

VirtualSeabedCandidates candidates_of(const LoadTables& loads) {
  VirtualSeabedCandidates list{};
  search_virtual_seabed(loads, 0, list);
  return list;
}

}  // namespace

TEST(Resultants, GroundReactionTablesSplitAtTheCandidates) {
  const LoadTables loads = three_crossings();
  auto t = fresh();
  build_ground_reaction_tables(loads, candidates_of(loads), *t);
  // -2.0 and -7.5 lie inside segments and split them; -5.0 is a row already.
  expect_table(t->active_reaction,
               {{3, 0, 10}, {0, 10, 12}, {-2, 12, 15}, {-5, 40, 45}, {-7.5, 45, 50}, {-10, 0, 0}}, "active");
  // Both sides reach 12 at -2.0 and 45 at -7.5, so the net load is zero there. At -5.0 the active
  // side jumps from 15 to 40 past the passive 30: the sign changes without a zero.
  expect_table(t->passive_reaction,
               {{0, 0, 12}, {-2, 12, 30}, {-5, 30, 45}, {-7.5, 45, 60}, {-10, 0, 0}}, "passive");
}

TEST(Resultants, NetLoadsNeverNegativeWithFreeEarthSupport) {
  const LoadTables loads = three_crossings();
  auto t = fresh();
  build_ground_reaction_tables(loads, candidates_of(loads), *t);
  build_net_load_table(0, loads.seabed_row, *t);
  // Active less passive, with negative values set to 0: just above -5.0 it is 15 - 30 = -15, which
  // becomes 0.
  expect_table(t->net, {{3, 0, 10}, {0, 10, 0}, {-2, 0, 0}, {-5, 10, 0}, {-7.5, 0, 0}, {-10, 0, 0}}, "free earth");
  build_net_load_table(1, loads.seabed_row, *t);
  // With method 1 the negative values stay: 15 - 30 = -15 above -5.0 and 50 - 60 = -10 above
  // -10.0.
  expect_table(t->net, {{3, 0, 10}, {0, 10, 0}, {-2, 0, -15}, {-5, 10, 0}, {-7.5, 0, -10}, {-10, 0, 0}},
               "deflection curve");
}

TEST(Resultants, TrianglePiecesForcesMomentsAndActionHeight) {
  // Net loads 0 -> 10 from +3 to 0 and 10 -> 0 from 0 to -2 (virtual seabed), tie at +1.5:
  // lower triangle of the first segment F = 1/2*10*3 = 15 at +1.0 (arm 0.5, M = 7.5);
  // upper triangle of the second F = 1/2*10*2 = 10 at -2/3 (arm 2.167, M = 21.67).
  const LoadTables loads = three_crossings();
  auto t = fresh();
  build_ground_reaction_tables(loads, candidates_of(loads), *t);
  build_net_load_table(0, loads.seabed_row, *t);
  ExternalForces forces{};
  // The other forces come first, because the earth pressure step forms the totals that include
  // them.
  calc_other_force_resultants(forces, 1.2, 1.5, *t);
  calc_earth_pressure_resultants(-2.0, 1.5, *t);
  // A reference, so the checks after each recalculation below see the new values.
  const LoadResultants& r = t->resultants;
  ASSERT_EQ(r.piece_count, 2);
  EXPECT_DOUBLE_EQ(t->pieces[0].force, 15.0);
  EXPECT_DOUBLE_EQ(t->pieces[0].centroid_level, 1.0);
  // The centroid lies a third of the base from the wall line: 10 / 3, rounded to 3 decimals.
  EXPECT_DOUBLE_EQ(t->pieces[0].centroid_intensity, 3.333);
  EXPECT_DOUBLE_EQ(t->pieces[0].moment, 7.5);
  EXPECT_DOUBLE_EQ(t->pieces[1].force, 10.0);
  EXPECT_DOUBLE_EQ(t->pieces[1].arm, 2.167);
  // The moment uses the rounded arm: 10 * 2.167 = 21.67, not 21.667.
  EXPECT_DOUBLE_EQ(t->pieces[1].moment, 21.67);
  EXPECT_DOUBLE_EQ(r.earth_force, 25.0);
  EXPECT_DOUBLE_EQ(r.earth_moment, 29.17);
  EXPECT_DOUBLE_EQ(r.total_force, 25.0);
  // The action height is a distance below the tie, not a level.
  EXPECT_DOUBLE_EQ(r.action_height, 1.167);  // 29.17 / 25

  // With a force H = 20 at +1.0 and the factor 1.2: 24 kN/m, arm 0.5, M = 12.
  forces.count = 1;
  forces.rows[0] = {"係船柱", 20.0, 1.0};
  calc_other_force_resultants(forces, 1.2, 1.5, *t);
  calc_earth_pressure_resultants(-2.0, 1.5, *t);
  EXPECT_DOUBLE_EQ(t->forces[0].design_force, 24.0);
  EXPECT_DOUBLE_EQ(t->forces[0].arm, 0.5);
  EXPECT_DOUBLE_EQ(t->forces[0].moment, 12.0);
  EXPECT_DOUBLE_EQ(r.total_force, 49.0);
  EXPECT_DOUBLE_EQ(r.total_moment, 41.17);
  EXPECT_DOUBLE_EQ(r.action_height, 0.84);  // 41.17 / 49 = 0.8402

  // A virtual seabed inside a segment cuts it there with zero intensity: 1/2*10*1 = 5.
  calc_other_force_resultants(ExternalForces{}, 1.0, 1.5, *t);
  calc_earth_pressure_resultants(-1.0, 1.5, *t);
  // Keeping the intensity 5 that the segment has at -1.0 would give a third piece.
  ASSERT_EQ(r.piece_count, 2);
  EXPECT_DOUBLE_EQ(t->pieces[1].force, 5.0);
  EXPECT_DOUBLE_EQ(t->pieces[1].centroid_level, -0.333);
}

TEST(Resultants, PieceTableHoldsOneHundred) {
  ScratchFolder work;
  auto t = fresh();
  const double p[3] = {0, 1, 0}, z[3] = {0, 0, -1};
  auto outcome = test::run_engine_routine(work.path(), "", [&] {
    for (int i = 0; i < 100; ++i) store_triangle_piece(1, p, z, 0.0, *t);
  });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(t->resultants.piece_count, 100);
  // The 101st piece ends the run with a box and leaves the count at 100.
  outcome = test::run_engine_routine(work.path(), "", [&] { store_triangle_piece(1, p, z, 0.0, *t); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("(ERROR)-水平力を計算するための配列要素がオーバーしました."), std::string::npos);
  EXPECT_EQ(t->resultants.piece_count, 100);
}

TEST(Resultants, ZeroResultantHasNoActionHeight) {
  ScratchFolder work;
  // With zero intensities and no other force the total force is 0, so moment over force has no
  // value and the run must end with an error.
  const LoadTables empty = make_loads({{3, 0, 0}, {0, 0, 0}, {-5, 0, 0}}, {{0, 0, 0}, {-5, 0, 0}}, 1);
  auto t = fresh();
  build_ground_reaction_tables(empty, VirtualSeabedCandidates{}, *t);
  build_net_load_table(0, 1, *t);
  auto outcome = test::run_engine_routine(work.path(), "", [&] {
    calc_other_force_resultants(ExternalForces{}, 1.0, 1.5, *t);
    calc_earth_pressure_resultants(0.0, 1.5, *t);
  });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0].rfind("error\t(ERROR)-", 0), 0u) << outcome.boxes[0];
}

TEST(Resultants, CutAboveTheTieKeepsTheSeabedRow) {
  LoadTables loads = make_loads({{3.0, 0, 3}, {1.5, 3, 6}, {0.0, 6, 11, 4, 4}, {-5.0, 36, 46, 4, 4}, {-10.0, 0, 0}},
                                {{0.0, 0, 30}, {-5.0, 30, 60}, {-10.0, 0, 0}}, 2);
  auto t = fresh();
  build_ground_reaction_tables(loads, candidates_of(loads), *t);
  build_net_load_table(0, loads.seabed_row, *t);
  // Taken before the cut, which shortens the loads and both tables in place.
  const int reaction_rows = t->active_reaction.count, net_rows = t->net.count;

  cut_loads_above_tie(3.0, loads, *t);  // the tie at the top: nothing lies wholly above it
  EXPECT_EQ(loads.active_count, 5);

  cut_loads_above_tie(1.5, loads, *t);
  ASSERT_EQ(loads.active_count, 4);
  EXPECT_DOUBLE_EQ(loads.active[0].level, 1.5);
  // The row from 3.0 to 1.5 is gone, so the seabed index moves from 2 to 1 to stay on level 0.0.
  EXPECT_EQ(loads.seabed_row, 1);
  EXPECT_DOUBLE_EQ(loads.active[loads.seabed_row].level, 0.0);
  EXPECT_EQ(t->active_reaction.count, reaction_rows - 1);
  EXPECT_DOUBLE_EQ(t->active_reaction.rows[0].level, 1.5);
  EXPECT_EQ(t->net.count, net_rows - 1);
  EXPECT_DOUBLE_EQ(t->net.rows[0].top, 3.0);
  EXPECT_EQ(loads.passive_count, 3);  // the passive side stays
}
