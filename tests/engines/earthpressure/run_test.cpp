// EPCALC from the condition file to its three output files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/earthpressure/driver.h"
#include "engines/earthpressure/output_steps.h"
#include "platform/numfmt.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/engines/earthpressure/cal_dat_fixture.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

const std::filesystem::path kEpcalc = std::filesystem::path(KPZ_BIN_DIR) / "EPCALC";

// The outputs are CP932, so they are converted before being compared with the UTF-8 labels here. A
// missing file gives no lines, which the callers notice by their checks on size or count.
std::vector<std::string> utf8_lines(const std::filesystem::path& file) {
  const auto bytes = read_file_bytes(file);
  if (!bytes) return {};
  return split_lines(from_cp932_lossy(*bytes));
}

std::vector<double> numbers(const std::string& line) {
  std::vector<double> out;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t end = line.find(' ', pos);
    const std::string token = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // Runs of blanks give empty tokens, which are skipped: "2 1 3.000000" yields three numbers
    // however it is padded.
    if (!token.empty()) out.push_back(parse_double_prefix(token));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

// The totals of one free-earth-support block, recomputed from its own lines.
struct BlockStatics {
  double earth_force = 0, earth_moment = 0, other_force = 0, other_moment = 0;
  double force_tolerance = 0, moment_tolerance = 0;  // of the rounded pieces' sums
  std::vector<double> totals;  // the block's own line: earth F, total F, earth M, total M
};

// Checks every triangle of the moment data against 1/2 p h at its third point
// and returns the sums. Pieces carry rounded centroids and forces: 0.0005 each.
BlockStatics check_block_statics(const std::vector<std::string>& lines, std::size_t& at, double tie, const char* what) {
  // The cursor belongs to the caller. It ends on this block's totals line, so the next call goes
  // on to the following block. If a header is not found, lines.at throws instead of reading past
  // the end.
  BlockStatics s;
  while (at < lines.size() && lines[at] != "$ その他外力") ++at;
  const int forces = static_cast<int>(numbers(lines.at(++at))[0]);
  for (int f = 0; f < forces; ++f) {
    const auto v = numbers(lines.at(++at));  // level, arm, H, design force, moment
    // Arms count positive below the tie and negative above it. With the tie at 1.5, a force at 2.5
    // has the arm -1.0, and a negative force there gives a positive moment.
    EXPECT_NEAR(v[1], tie - v[0], 1e-6) << what;
    EXPECT_NEAR(v[4], v[3] * v[1], 0.0005) << what;
    s.other_force += v[3];
    s.other_moment += v[4];
    ++at;  // the name
  }
  while (at < lines.size() && lines[at] != "$ 地盤反力計算用曲げモーメントデータ") ++at;
  const int segments = static_cast<int>(numbers(lines.at(++at))[0]);
  for (int j = 0; j < segments; ++j) {
    const auto seg = numbers(lines.at(++at));
    // The segment line holds top level, bottom level, top intensity and bottom intensity. The
    // piece line holds the number of triangles, then forces, arms and moments in pairs, upper
    // triangle first.
    const auto piece = numbers(lines.at(++at));
    const double z0 = seg[0], z1 = seg[1], h = z0 - z1;
    // An intensity below 0.0001 makes no triangle, so a segment may have two, one or none.
    const bool upper = seg[2] >= 0.0001, lower = seg[3] >= 0.0001;
    EXPECT_EQ(piece[0], (upper ? 1 : 0) + (lower ? 1 : 0)) << what << " segment " << z0;
    // Upper triangle: top intensity, centroid a third down; lower: bottom intensity, two thirds down.
    const double force[2] = {upper ? 0.5 * seg[2] * h : 0.0, lower ? 0.5 * seg[3] * h : 0.0};
    // For a segment from 0 to -3 the centroids lie at -1 and -2; with the tie at 1.5 the arms are
    // 2.5 and 3.5.
    const double arm[2] = {tie - (z0 - h / 3.0), tie - (z0 - 2.0 * h / 3.0)};
    for (int t = 0; t < 2; ++t) {
      EXPECT_NEAR(piece[1 + t], force[t], 0.0006) << what << " segment " << z0 << " triangle " << t;
      // An absent triangle must still show zero force, but its arm and moment are not compared.
      if (force[t] == 0.0) continue;
      EXPECT_NEAR(piece[3 + t], arm[t], 0.0006) << what << " segment " << z0 << " triangle " << t;
      // The moment is a product of two rounded values, so the error of one is scaled by the size
      // of the other. Force 15 and arm 2 allow 0.0006 * 18 = 0.0108.
      EXPECT_NEAR(piece[5 + t], force[t] * arm[t], 0.0006 * (std::fabs(arm[t]) + std::fabs(force[t]) + 1))
          << what << " segment " << z0 << " triangle " << t;
      s.earth_force += force[t];
      s.earth_moment += force[t] * arm[t];
      // The file's totals add up rounded pieces, so the permitted error grows with the number of
      // triangles: 20 of them allow 0.012 on the force.
      s.force_tolerance += 0.0006;
      s.moment_tolerance += 0.0006 * (std::fabs(arm[t]) + std::fabs(force[t]) + 1);
    }
  }
  // The totals stand directly after the last segment, so no header is searched for here.
  s.totals = numbers(lines.at(++at));
  return s;
}

struct RunOutcome {
  test::EngineOutcome outcome;
  std::vector<double> action_heights;  // by case, in the order of the blocks
};

RunOutcome run_in_process(const test::EngineFolder& folder, const test::CalDatFixture& fixture) {
  fixture.write(folder.path());
  test::write_furyoku(folder.path());
  RunOutcome run;
  // Runs the calculation inside the test instead of starting the executable, because the callback
  // gives access to the action height of a case as it is finished. The heights must arrive in the
  // order of the blocks in GAIRYOK.DAT, since they are matched by index.
  run.outcome = folder.run("", [&] {
    run_earth_pressure_calculation(
        [&](const CaseState& state) { run.action_heights.push_back(state.results->results.resultants.action_height); });
  });
  return run;
}

}  // namespace

TEST(EpcalcOutputs, ProgramWritesTheThreeFilesAndExitsZero) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  // Adds the traction block as a fourth case of the first situation, which makes seven blocks;
  // runs without it have six.
  fixture.review_traction = 1;
  fixture.write(folder.path());
  test::write_furyoku(folder.path());
  const RunResult run = run_executable(kEpcalc, {}, folder.path());
  ASSERT_TRUE(run.exited_with(0)) << run.detail;

  const auto gairyok = utf8_lines(folder / "GAIRYOK.DAT");
  ASSERT_FALSE(gairyok.empty());
  EXPECT_EQ(gairyok[0], "0");
  // The situation stands two lines below the case label. Joining both makes the check cover which
  // blocks exist, their order and the situation they belong to.
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < gairyok.size(); ++i)
    if (gairyok[i].rfind("$ <", 0) == 0) labels.push_back(gairyok[i] + gairyok[i + 2]);
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "$ <根入れ長計算用>$ *  常  時  *", "$ <矢板応力計算用>$ *  常  時  *",
                        "$ <設計用値=特性値>$ *  常  時  *", "$ <船舶の牽引力計算用>$ *  常  時  *",
                        "$ <根入れ長計算用>$ *  地震時  *", "$ <矢板応力計算用>$ *  地震時  *",
                        "$ <設計用値=特性値>$ *  地震時  *"}));

  // Two pairs per situation: cases 0 and 1 only.
  const auto ecj = utf8_lines(folder / "DOATSU.ECJ");
  // One header line and two lines for a pair: 1 + 2 situations * 2 pairs * 2 lines = 9.
  ASSERT_EQ(ecj.size(), 9u);
  EXPECT_EQ(ecj[0], "2 1 3.000000");
  // The header is left out; after it, lines of three numbers and lines of two alternate.
  for (std::size_t i = 1; i < ecj.size(); ++i) EXPECT_EQ(numbers(ecj[i]).size(), i % 2 ? 3u : 2u) << i;

  const auto sik = utf8_lines(folder / "DOATSU.SIK");
  ASSERT_GT(sik.size(), 6u);
  EXPECT_EQ(numbers(sik[0]).size(), 14u);
  EXPECT_EQ(sik[4], "1");
  EXPECT_EQ(sik[5], "1");
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().extension(), ".TMP") << entry.path() << " left behind";
}

// The next program must never take an earlier run's results for this run's.
TEST(EpcalcOutputs, AFailedRunLeavesNoneOfAnEarlierRunsResults) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  fixture.write(folder.path());
  test::write_furyoku(folder.path());
  // The first run must succeed and leave its files, otherwise their absence after the second run
  // would prove nothing.
  ASSERT_TRUE(run_executable(kEpcalc, {}, folder.path()).exited_with(0));
  for (const char* name : {"GAIRYOK.DAT", "DOATSU.ECJ", "DOATSU.SIK", "NENRTFU.DAT"})
    ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;

  // Without its condition file the second run cannot calculate, yet it still has to clear away the
  // earlier results.
  std::filesystem::remove(folder / "CAL_DAT.DAT");
  const RunResult failed = run_executable(kEpcalc, {}, folder.path());
  EXPECT_TRUE(failed.exited_with(1)) << failed.detail;
  for (const char* name : {"GAIRYOK.DAT", "DOATSU.ECJ", "DOATSU.SIK", "NENRTFU.DAT"})
    EXPECT_FALSE(std::filesystem::exists(folder / name)) << name << " of the earlier run left behind";
}

// DOATSU.SIK is written last: a folder in its way fails the run after the other
// files were written whole. The run leaves none of them.
TEST(EpcalcOutputs, ARunThatFailsAtItsLastFileLeavesNoneOfItsResults) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  fixture.write(folder.path());
  test::write_furyoku(folder.path());
  std::filesystem::create_directory(folder / "DOATSU.SIK");
  const RunResult failed = run_executable(kEpcalc, {}, folder.path());
  EXPECT_TRUE(failed.exited_with(1)) << failed.detail;
  for (const char* name : {"GAIRYOK.DAT", "DOATSU.ECJ", "NENRTFU.DAT"})
    EXPECT_FALSE(std::filesystem::exists(folder / name)) << name << " of the failed run left behind";
  // The cleanup must leave the folder that occupies the output name alone.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "DOATSU.SIK"));
}

TEST(EpcalcOutputs, ResultantsOfEveryCaseAgreeWithTheirLoadLines) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  // With the tie at 1.5 these have the arms 1.0 and -1.0, so forces on both sides of the tie and
  // of both signs enter the sums.
  fixture.forces[1] = {{"防舷材", 8.0, 0.5}, {"係船柱", -3.0, 2.5}};
  const RunOutcome run = run_in_process(folder, fixture);
  ASSERT_EQ(run.outcome.exit_code, 0);
  const auto lines = utf8_lines(folder / "GAIRYOK.DAT");
  // Declared outside the loop so that the blocks are read one after another; resetting it would
  // check the first block six times.
  std::size_t at = 0;
  ASSERT_EQ(run.action_heights.size(), 6u);
  for (std::size_t block = 0; block < run.action_heights.size(); ++block) {
    const std::string what = "block " + std::to_string(block);
    const BlockStatics s = check_block_statics(lines, at, fixture.tie, what.c_str());
    ASSERT_EQ(s.totals.size(), 4u) << what;
    EXPECT_NEAR(s.totals[0], s.earth_force, s.force_tolerance) << what;
    // Total less earth pressure leaves the share of the other forces, which is compared with the
    // sum of their own lines.
    EXPECT_NEAR(s.totals[1] - s.totals[0], s.other_force, 1e-6) << what;
    EXPECT_NEAR(s.totals[2], s.earth_moment, s.moment_tolerance) << what;
    EXPECT_NEAR(s.totals[3] - s.totals[2], s.other_moment, 1e-6) << what;
    // Action height = sum(M) / sum(F), both with the other forces.
    EXPECT_NEAR(run.action_heights[block], s.totals[3] / s.totals[1], 0.0005) << what;
  }
}

TEST(EpcalcOutputs, DeflectionCurveMethodHandsOnTheNetLoads) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  fixture.embedment_method = 1;  // the page's deflection curve: 7 in the file
  const RunOutcome run = run_in_process(folder, fixture);
  ASSERT_EQ(run.outcome.exit_code, 0);
  const auto lines = utf8_lines(folder / "GAIRYOK.DAT");
  int tails = 0;
  for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
    // The row checked below stands two lines after this header.
    if (lines[i] != "$ たわみ曲線法荷重強度データ") continue;
    ++tails;
    EXPECT_EQ(lines[i + 2].rfind("999.9 3.000000 0.0 0.0", 0), 0u) << "from 999.9 to the superstructure top";
  }
  EXPECT_EQ(tails, 4);  // cases 0 and 2 of both situations
  // One header line and 2 situations * 1 pair * 2 lines = 5, against 9 with the default method.
  EXPECT_EQ(utf8_lines(folder / "DOATSU.ECJ").size(), 5u) << "one pair per situation";
  // This line reads "1" in the run with the default method above.
  EXPECT_EQ(utf8_lines(folder / "DOATSU.SIK")[4], "2");
}

TEST(EpcalcOutputs, LoadsBelowTheTieForNeireFullLoadsForTheReport) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  // Leaves the three cases of one situation, hence the counts of 3 below.
  fixture.review_seismic = 0;
  // Makes the loads in GAIRYOK.DAT start at the tie, 1.5, while those in DOATSU.SIK still start at
  // 3.0. Cutting the loads for one file must not shorten them for the other.
  fixture.moment_start = 1;
  fixture.virtual_seabed_method = 1;  // the user's own level
  fixture.virtual_seabed_level[0] = -12.0;
  const RunOutcome run = run_in_process(folder, fixture);
  ASSERT_EQ(run.outcome.exit_code, 0);

  const auto gairyok = utf8_lines(folder / "GAIRYOK.DAT");
  int blocks = 0;
  for (std::size_t i = 0; i + 1 < gairyok.size(); ++i) {
    if (gairyok[i] == "$ フリーアースサポート法根入れ計算用[主働側]") {
      EXPECT_EQ(gairyok[i + 2].rfind("1.500000 ", 0), 0u) << "from the tie down: " << gairyok[i + 2];
    }
    if (gairyok[i] == "$ 仮想海底面データ") {
      ++blocks;
      const auto v = numbers(gairyok[i + 1]);
      // Guards the indexes below: v[7] is the virtual seabed level, and v[1] and v[2] are the
      // levels that enclose it.
      ASSERT_EQ(v.size(), 8u);
      EXPECT_DOUBLE_EQ(v[7], -12.0);
      EXPECT_TRUE(v[1] >= -12.0 && v[2] <= -12.0) << gairyok[i + 1];
    }
  }
  // Without this count the checks in the loop would pass unnoticed if the header were missing.
  EXPECT_EQ(blocks, 3);

  const auto sik = utf8_lines(folder / "DOATSU.SIK");
  int kajyu = 0;
  for (std::size_t i = 0; i + 2 < sik.size(); ++i)
    if (sik[i] == "$ 荷重データ[常  時][主働側]") {
      ++kajyu;
      EXPECT_EQ(sik[i + 2].rfind("3.000000 ", 0), 0u) << "from the superstructure top: " << sik[i + 2];
    }
  // Likewise shows that the check on the top level was reached, once for a case.
  EXPECT_EQ(kajyu, 3);
}
