/*
 * Checks how the contents of GAIRYOK.DAT reach the embedment engine's tables. Handover cases built
 * in memory go to one of three block readers (embedment, stress, deflection), which turn levels
 * into depths below the datum, while the sample file is parsed from its bytes. Refusals run
 * through run_in_folder, which turns the engine's stop into an exit code and a list of error boxes
 * to compare. The datum is shared state that outlives a test, so the tests that check depths hold
 * a DatumScope.
 */
#include <gtest/gtest.h>

#include "engines/embedment/gairyok.h"
#include "engines/embedment/levels.h"
#include "platform/textio.h"
#include "tests/engines/embedment/embedment_harness.h"

using namespace kpz;
using namespace kpz::emb;
namespace handover = kpz::kit::handover;

namespace {

// Force names are stored and cut by CP932 bytes, not characters, so the UTF-8 literals here must
// be converted before they are compared.
std::string cp932(const std::string& utf8) { return to_cp932(utf8).value(); }

// Restores datum 0 in the destructor, because a failed ASSERT returns from the test early and a
// reset at its end would be skipped, leaving later tests with shifted depths.
struct DatumScope {
  explicit DatumScope(double d) { set_datum(d); }
  ~DatumScope() { set_datum(0.0); }
};

// Takes the two levels first, then the intensities at them. Levels count upwards, so the bottom is
// the smaller number, while the depths made from them grow downwards.
handover::Segment segment(double top_level, double bottom_level, double top, double bottom) {
  return {top_level, bottom_level, top, bottom};
}

// A deflection table of rows (depths) 999.9 down to 2, then 2..6 (0 -> 40) and 6..10 (40 -> 40).
handover::GairyokCase deflection_table_to_10() {
  handover::GairyokCase block;
  // Counts one row more than net holds: the reader itself makes the first row, from depth -999.9
  // down to net_first_level.
  block.net_rows = 3;
  block.net_first_level = -2.0;
  block.net = {segment(-2.0, -6.0, 0.0, 40.0), segment(-6.0, -10.0, 40.0, 40.0)};
  return block;
}

// The counts and the level expected from this file in the layout test belong to this golden output
// and must follow it if it is regenerated.
const std::filesystem::path kSampleGairyok =
    std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases/sample_quay_wall_epcalc/out/GAIRYOK.DAT";

}  // namespace

// With the datum at 1.0 a depth is 1.0 minus the level: the force at level 2.0 lands at depth
// -1.0, and the segment 3.0 to -4.0 becomes -2.0 to 5.0. A datum other than 0 shows up a reader
// that merely flips the sign. Lever arms, forces and moments pass through unchanged.
TEST(Gairyok, EmbedmentPartTurnsLevelsIntoDepths) {
  DatumScope datum(1.0);
  handover::GairyokCase block;
  block.hydrodynamic = 1;
  block.forces = {{2.0, -1.0, 10.0, 12.0, -12.0, cp932("ボラード牽引力")},
                  // 22 bytes are kept whole; 17 double-byte characters (34 bytes) are cut to 32.
                  {-3.0, 4.0, 5.0, 6.0, 24.0, cp932("船舶の牽引力による外力")},
                  {0.0, 1.0, 1.0, 1.0, 1.0, cp932("あいうえおかきくけこさしすせそたち")}};
  block.active = {segment(3.0, -4.0, 2.0, 16.0), segment(-4.0, -9.0, 20.0, 30.0)};
  block.passive = {segment(-4.0, -9.0, 0.0, 50.0)};
  PressureTable active{}, passive{};
  OtherForceSet forces{};
  // The return value is the block's hydrodynamic flag, not a count.
  EXPECT_EQ(read_gairyok_embedment_block(block, active, passive, forces), 1);
  ASSERT_EQ(forces.force_count, 3);
  EXPECT_DOUBLE_EQ(forces.depth[0], -1.0);
  EXPECT_DOUBLE_EQ(forces.lever_arm[0], -1.0);
  EXPECT_DOUBLE_EQ(forces.entered_force[0], 10.0);
  EXPECT_DOUBLE_EQ(forces.force[0], 12.0);
  EXPECT_DOUBLE_EQ(forces.moment[1], 24.0);
  EXPECT_EQ(forces.name[1].view(), cp932("船舶の牽引力による外力"));
  // 16 of the 17 characters remain, 32 bytes in all, so the cut falls between two characters and
  // not inside one.
  EXPECT_EQ(forces.name[2].view(), cp932("あいうえおかきくけこさしすせそた"));
  ASSERT_EQ(active.row_count, 2);
  EXPECT_DOUBLE_EQ(active.rows[0].depth[0], -2.0);
  EXPECT_DOUBLE_EQ(active.rows[0].depth[1], 5.0);
  EXPECT_DOUBLE_EQ(active.rows[1].pressure[1], 30.0);
  ASSERT_EQ(passive.row_count, 1);
  EXPECT_DOUBLE_EQ(passive.rows[0].depth[1], 10.0);

  // Reads an empty case into the tables just filled. Their counts must drop to 0, or one case's
  // rows and forces would carry over into the next.
  handover::GairyokCase none;
  EXPECT_EQ(read_gairyok_embedment_block(none, active, passive, forces), 0);
  EXPECT_EQ(forces.force_count, 0);
  EXPECT_EQ(active.row_count, 0);
}

TEST(Gairyok, StressPartAndVirtualSeabed) {
  DatumScope datum(1.0);
  handover::GairyokCase block;
  block.reaction_active = {segment(0.0, -1.0, 1.0, 2.0)};
  block.reaction_passive = {segment(-1.0, -2.0, 3.0, 4.0)};
  // The numbers agree with each other: the row is 3.0 - 1.2 = 1.8 m high, so its upper triangle is
  // 2.911 x 1.8 / 2 = 2.62, acting at depth -2.0 + 1.8 / 3 = -1.4 with moment 2.62 x -1.4 =
  // -3.668. The reader has to hand these values on as they are.
  handover::MomentSegment m{segment(3.0, 1.2, 2.911, 12.343), 2, true, true, {2.62, 11.109}, {-1.4, -0.8}, {-3.668, -8.887}};
  block.moment_segments = {m};
  block.earth_force = 363.08;
  block.total_force = 370.08;
  block.earth_moment = 1663.166;
  block.total_moment = 1700.166;
  // A seabed segment whose top and bottom share one level. The flag arrives as the record's kind,
  // and level -7.0 becomes depth 1.0 + 7.0 = 8.0.
  block.seabed_collapsed = 1;
  block.seabed_segment_top = block.seabed_segment_bottom = -7.0;
  block.seabed_passive_bottom = 72.0;
  block.virtual_seabed_level = -7.0;
  PressureTable active{}, passive{};
  LoadTable reaction{};
  VirtualSeabedRecord vs{};
  read_gairyok_stress_block(block, active, passive, reaction, vs);
  EXPECT_EQ(active.row_count, 1);
  EXPECT_DOUBLE_EQ(passive.rows[0].depth[1], 3.0);
  ASSERT_EQ(reaction.row_count, 1);
  EXPECT_DOUBLE_EQ(reaction.rows[0].depth[0], -2.0);
  EXPECT_EQ(reaction.rows[0].layer_kind, 2);
  EXPECT_DOUBLE_EQ(reaction.rows[0].resultant[1], 11.109);
  EXPECT_DOUBLE_EQ(reaction.rows[0].lever_arm[0], -1.4);
  EXPECT_DOUBLE_EQ(reaction.rows[0].moment[1], -8.887);
  // Forces take slots 0 and 1 of the totals and moments slots 3 and 4; in both pairs the earth
  // part comes before the total.
  EXPECT_DOUBLE_EQ(reaction.totals[0], 363.08);
  EXPECT_DOUBLE_EQ(reaction.totals[1], 370.08);
  EXPECT_DOUBLE_EQ(reaction.totals[3], 1663.166);
  EXPECT_DOUBLE_EQ(reaction.totals[4], 1700.166);
  EXPECT_EQ(vs.kind, 1);
  EXPECT_DOUBLE_EQ(vs.layer_top_depth, 8.0);
  EXPECT_DOUBLE_EQ(vs.passive_bottom, 72.0);
  EXPECT_DOUBLE_EQ(vs.virtual_seabed_depth, 8.0);
}

// Each force needs a row boundary at its own depth. The reader splits the row the force falls in,
// unless a boundary is already there, and the order in which the forces are given must not matter:
// 8.0 before 4.0 still yields rows sorted by depth.
TEST(Gairyok, ForcesSplitTheDeflectionTable) {
  DatumScope datum(0.0);
  const handover::GairyokCase block = deflection_table_to_10();
  struct Case {
    std::vector<double> force_depths;
    int rows;
    int inserted;
    std::vector<double> boundaries;  // bottoms of the rows
  } cases[] = {
      {{}, 3, 0, {2, 6, 10}},
      {{6.0}, 3, 0, {2, 6, 10}},          // on a row bottom: nothing inserted
      {{6.00005}, 3, 0, {2, 6, 10}},      // within 0.0001 m of it
      {{3.0, 3.0}, 4, 0, {2, 3, 6, 10}},  // two forces at one depth: one boundary
      {{1.0}, 4, 1, {1, 2, 6, 10}},       // above the loads: splits the first row
      {{1.0, 0.5}, 5, 2, {0.5, 1, 2, 6, 10}},
      {{8.0, 4.0}, 5, 0, {2, 4, 6, 8, 10}},
  };
  for (const auto& c : cases) {
    OtherForceSet forces{};
    forces.force_count = static_cast<int>(c.force_depths.size());
    for (int f = 0; f < forces.force_count; ++f) forces.depth[f] = c.force_depths[f];
    LoadTable t{};
    // Counts just the splits above the first loaded depth, 2. Forces at 8.0 and 4.0 add two rows
    // yet return 0, while 1.0 and 0.5 add two and return 2.
    EXPECT_EQ(read_gairyok_deflection_block(block, forces, t), c.inserted) << c.force_depths.size();
    ASSERT_EQ(t.row_count, c.rows);
    EXPECT_DOUBLE_EQ(t.rows[0].depth[0], -999.9);
    for (int r = 0; r < c.rows; ++r) {
      EXPECT_NEAR(t.rows[r].depth[1], c.boundaries[r], 0.0001) << r;
      if (r + 1 < c.rows) {
        // Compared exactly, unlike the boundary depths above: both sides of a split must hold the
        // same value, so that no gap or step appears between rows.
        EXPECT_EQ(t.rows[r].depth[1], t.rows[r + 1].depth[0]) << "rows stay joined";
        EXPECT_EQ(t.rows[r].pressure[1], t.rows[r + 1].pressure[0]);
      }
    }
  }
  // The intensity at a split is interpolated: depth 3 lies a quarter down 2..6.
  OtherForceSet one{};
  // The split gives 40 x (3 - 2) / (6 - 2) = 10 at depth 3. Row 0 is the one above the loads, so
  // the halves are rows 1 and 2.
  one.force_count = 1;
  one.depth[0] = 3.0;
  LoadTable t{};
  read_gairyok_deflection_block(block, one, t);
  EXPECT_DOUBLE_EQ(t.rows[1].pressure[1], 10.0);
  EXPECT_DOUBLE_EQ(t.rows[2].pressure[0], 10.0);
  EXPECT_DOUBLE_EQ(t.rows[2].pressure[1], 40.0);
}

TEST(Gairyok, AForceBelowTheDeflectionTableIsRefused) {
  // The table ends at depth 10; a force at 12 has no row to act on and would be lost.
  DatumScope datum(0.0);
  const handover::GairyokCase block = deflection_table_to_10();
  // The second set puts a valid force first, so that a reader checking just the first force would
  // not pass.
  for (const std::vector<double>& depths : {std::vector<double>{12.0}, std::vector<double>{3.0, 10.5}}) {
    OtherForceSet forces{};
    forces.force_count = static_cast<int>(depths.size());
    for (int f = 0; f < forces.force_count; ++f) forces.depth[f] = depths[f];
    ScratchFolder work;
    LoadTable t{};
    auto outcome = test::run_in_folder(work, "", [&] { read_gairyok_deflection_block(block, forces, t); });
    EXPECT_EQ(outcome.exit_code, 1) << depths.back();
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-その他外力の作用位置が荷重データの範囲外です."));
  }
}

TEST(Gairyok, TheSampleFileThroughItsLayout) {
  auto bytes = read_file_bytes(kSampleGairyok);
  ASSERT_TRUE(bytes);
  const handover::GairyokFile file = read_gairyok_file(*bytes, 2, 0, 1);
  ASSERT_EQ(file.cases.size(), 6u);
  EXPECT_EQ(file.header, 0);
  EXPECT_EQ(file.cases[3].key.situation, 1);
  EXPECT_EQ(file.cases[3].hydrodynamic, 1);
  EXPECT_EQ(file.cases[3].reaction_active.size(), 13u);
  EXPECT_DOUBLE_EQ(file.cases[5].virtual_seabed_level, -8.138);
}

TEST(Gairyok, ShortFilesAndCountsOverTablesAreRefused) {
  const std::string bytes = read_file_bytes(kSampleGairyok).value();
  // Cut anywhere: at a line end, inside a line, or inside the last line.
  const std::size_t line_end = bytes.find('\n', bytes.size() / 2) + 1;
  for (std::size_t keep : {std::size_t{0}, std::size_t{3}, bytes.size() / 2, line_end, bytes.size() - 20}) {
    ScratchFolder work;
    auto outcome = test::run_in_folder(work, "", [&] {
      read_gairyok_file(bytes.substr(0, keep), 2, 0, 1);
    });
    EXPECT_EQ(outcome.exit_code, 1) << keep;
    ASSERT_EQ(outcome.boxes.size(), 1u) << keep;
    EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-外力データファイル(GAIRYOK.DAT)のデータが不足しています."));
  }

  // The added entries hold default values, so it is their number alone that has to be refused: 6
  // forces, 51 pressure rows or 51 moment rows. The check must come before the copy, as the tables
  // have a fixed size.
  handover::GairyokCase many_forces;
  many_forces.forces.resize(6);
  handover::GairyokCase many_rows;
  many_rows.active.resize(51);
  handover::GairyokCase many_moment_rows;
  many_moment_rows.moment_segments.resize(51);
  struct Case {
    const handover::GairyokCase* block;
    bool stress;
  } cases[] = {{&many_forces, false}, {&many_rows, false}, {&many_moment_rows, true}};
  for (const auto& c : cases) {
    ScratchFolder work;
    auto outcome = test::run_in_folder(work, "", [&] {
      PressureTable active{}, passive{};
      OtherForceSet forces{};
      LoadTable reaction{};
      VirtualSeabedRecord vs{};
      // Moment segments are read by the stress reader, so that case has to go there; the other two
      // go to the embedment reader.
      if (c.stress) read_gairyok_stress_block(*c.block, active, passive, reaction, vs);
      else read_gairyok_embedment_block(*c.block, active, passive, forces);
    });
    EXPECT_EQ(outcome.exit_code, 1);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-外力データファイル(GAIRYOK.DAT)のデータ数が不正です."));
  }
}
