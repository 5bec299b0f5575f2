/*
 * Checks how the level below the design seabed where active and passive earth pressure balance is
 * found, and how one such level is chosen. search_virtual_seabed fills a candidate list from the
 * load tables, add_specified_virtual_seabed puts a given level into it, choose_virtual_seabed
 * returns an index into it, and apply_virtual_seabed_choice turns that index into the segment
 * around the level. The tests follow this chain on the tables of three_crossings(), whose balances
 * lie at -2.0, -5.0 and -7.5. Routines that may stop with an error box run inside the engine
 * harness, which reports the exit code, the boxes and the unused answers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engines/earthpressure/virtual_seabed.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "tests/engines/earthpressure/load_fixture.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

using namespace kpz;
using namespace kpz::ep;
using kpz::test::make_loads;
using kpz::test::three_crossings;

namespace {

// Runs a routine in a scratch work folder (its current folder too) with the
// program folder given, and the answers for its boxes and dialogs.
test::EngineOutcome run_in_folder(const ScratchFolder& work, const std::filesystem::path& programs,
                                  const std::string& answers, const std::function<void()>& f) {
  // Only the current folder is put back after the run. The program and work folders stay as set
  // here, so a test that depends on them must set its own.
  const auto here = std::filesystem::current_path();
  set_program_folder(programs);
  set_work_folder(work.path());
  std::filesystem::current_path(work.path());
  auto outcome = test::run_engine_routine(work.path(), answers, f);
  std::filesystem::current_path(here);
  return outcome;
}

// choose_virtual_seabed starts CANDPICK from the program folder, so the tests that expect its
// dialog need the built programs here.
const std::filesystem::path kPrograms = KPZ_BIN_DIR;

}  // namespace

TEST(VirtualSeabed, BalanceLevelInsideASegment) {
  // level = y - h*d0/(d0 - d1) with d = passive - active, values linear in between.
  struct Case {
    // In the first row d runs from 0 - 10 = -10 to 30 - 15 = 15, so the level is 0 - 5*(-10)/(-25)
    // = -2. Results are expected rounded to three decimals: an unrounded -3.3333... would fail the
    // EXPECT_DOUBLE_EQ below.
    double y, h, a0, a1, p0, p1;
    int result;
    double level, active, passive;
  } cases[] = {
      {0.0, 5.0, 10, 15, 0, 30, 0, -2.0, 12.0, 12.0},
      {-2.0, 4.0, 10, 20, 0, 40, 0, -3.333, 13.333, 13.333},  // -2 - 4*(-10)/(-30)
      {0.0, 5.0, 10, 15, 0, 15, 0, -5.0, 15.0, 15.0},          // equal at the bottom end
      {0.0, 5.0, 10, 15, 10, 40, 0, 0.0, 10.0, 10.0},          // equal at the top end
      {-5.0, 0.0, 15, 40, 30, 30, 0, -5.0, 40.0, 30.0},        // a jump: the larger values
      {0.0, 5.0, 10, 15, 10, 15, 0, 0.0, 10.0, 10.0},          // coinciding lines: the top, not 0/0
      {0.0, 5.0, 10, 15, 0, 5, -1, 0, 0, 0},                   // passive below throughout
      {0.0, 5.0, 10, 15, 20, 30, -1, 0, 0, 0},                 // passive above throughout
  };
  for (const auto& c : cases) {
    const double a[2] = {c.a0, c.a1}, p[2] = {c.p0, c.p1};
    // No row expects 99, so an output left unwritten fails the comparison.
    double level = 99, active = 99, passive = 99;
    ASSERT_EQ(find_balance_in_segment(c.y, c.h, a, p, level, active, passive), c.result) << c.y << " " << c.p0;
    // The zeros in the rows with result -1 are fillers; without a balance the outputs are not
    // compared.
    if (c.result != 0) continue;
    EXPECT_DOUBLE_EQ(level, c.level) << c.y << " " << c.p0;
    EXPECT_DOUBLE_EQ(active, c.active) << c.y << " " << c.p0;
    EXPECT_DOUBLE_EQ(passive, c.passive) << c.y << " " << c.p0;
  }
}

TEST(VirtualSeabed, SearchFindsEveryCrossingBelowTheSeabedHighestFirst) {
  const LoadTables loads = three_crossings();
  VirtualSeabedCandidates found{};
  search_virtual_seabed(loads, 0, found);
  ASSERT_EQ(found.count, 3);
  // At -5.0 active jumps from 15 to 40 while passive stays 30, so the balance lies in the jump and
  // the two values differ. The last one comes from -5 - 5*(-10)/(-20) = -7.5.
  const VirtualSeabedCandidate expected[] = {{-2.0, 12.0, 12.0}, {-5.0, 40.0, 30.0}, {-7.5, 45.0, 45.0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(found.rows[i].level, expected[i].level) << i;
    EXPECT_DOUBLE_EQ(found.rows[i].active_value, expected[i].active_value) << i;
    EXPECT_DOUBLE_EQ(found.rows[i].passive_value, expected[i].passive_value) << i;
  }

  // A balance reached exactly at a segment bottom is met again by the jump there.
  const LoadTables at_row = make_loads({{3, 0, 10}, {0, 10, 15}, {-5, 20, 20}, {-10, 0, 0}},
                                     {{0, 0, 15}, {-5, 15, 30}, {-10, 0, 0}}, 1);
  // found still holds the three rows of the first search, so a count of 3 also shows that a search
  // restarts the list and does not append. Active jumps from 15 to 20 at -5.0, which is why the
  // second row carries 20.
  search_virtual_seabed(at_row, 0, found);
  ASSERT_EQ(found.count, 3);
  EXPECT_DOUBLE_EQ(found.rows[0].level, -5.0);
  EXPECT_DOUBLE_EQ(found.rows[1].level, -5.0);
  EXPECT_DOUBLE_EQ(found.rows[1].active_value, 20.0);
  EXPECT_DOUBLE_EQ(found.rows[2].level, -6.667);  // -5 - 5*(-5)/(-15)
}

TEST(VirtualSeabed, NoBalanceStopsOnlyTheBalanceMethod) {
  ScratchFolder work;
  const LoadTables weak = make_loads({{3, 0, 10}, {0, 10, 15}, {-5, 20, 20}, {-10, 0, 0}},
                                   {{0, 0, 5}, {-5, 5, 10}, {-10, 0, 0}}, 1);
  VirtualSeabedCandidates found{};
  // With 0 as the second argument a search without a crossing ends the run; with 1, further down,
  // it returns an empty list.
  auto outcome = test::run_engine_routine(work.path(), "", [&] { search_virtual_seabed(weak, 0, found); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  // rfind from position 0 can match only at the start, so this is a prefix test. The box text
  // holds line breaks as a backslash and an n.
  EXPECT_EQ(outcome.boxes[0].rfind("error\t全土層を検索しましたが、仮想海底面が検出できませんでした.\\n\\n受働", 0), 0u)
      << outcome.boxes[0];

  outcome = test::run_engine_routine(work.path(), "", [&] {
    search_virtual_seabed(weak, 1, found);
    EXPECT_EQ(found.count, 0);
    // The return value is the index of the level in the list, here 0 because the search left the
    // list empty.
    EXPECT_EQ(add_specified_virtual_seabed(weak, -3.0, found), 0);
  });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(found.count, 1);
  EXPECT_DOUBLE_EQ(found.rows[0].active_value, 13.0);  // 10 + (15 - 10) * 3/5
  EXPECT_DOUBLE_EQ(found.rows[0].passive_value, 3.0);  // 0 + 5 * 3/5
}

TEST(VirtualSeabed, SpecifiedLevelTakesItsPlaceInTheList) {
  const LoadTables loads = three_crossings();
  VirtualSeabedCandidates list{};
  search_virtual_seabed(loads, 1, list);

  // Inside a segment: values interpolated, placed by level.
  EXPECT_EQ(add_specified_virtual_seabed(loads, -3.0, list), 1);
  ASSERT_EQ(list.count, 4);
  EXPECT_DOUBLE_EQ(list.rows[1].level, -3.0);
  EXPECT_DOUBLE_EQ(list.rows[1].active_value, 13.0);   // 10 + 5 * 3/5
  EXPECT_DOUBLE_EQ(list.rows[1].passive_value, 18.0);  // 30 * 3/5
  EXPECT_DOUBLE_EQ(list.rows[2].level, -5.0);

  // Within 0.0001 m of a candidate: that one, nothing added.
  EXPECT_EQ(add_specified_virtual_seabed(loads, -7.50005, list), 3);
  EXPECT_EQ(list.count, 4);

  // On a row: the larger of the values just above and just below; below all candidates: the end.
  VirtualSeabedCandidates only{};
  // Active is 15 just above -5.0 and 40 just below, so 40 is stored; passive is 30 on both sides.
  EXPECT_EQ(add_specified_virtual_seabed(loads, -5.0, only), 0);
  EXPECT_DOUBLE_EQ(only.rows[0].active_value, 40.0);
  EXPECT_DOUBLE_EQ(only.rows[0].passive_value, 30.0);
  EXPECT_EQ(add_specified_virtual_seabed(loads, -9.0, only), 1);
}

TEST(VirtualSeabed, SpecifiedLevelOutsideTheTablesIsRefused) {
  ScratchFolder work;
  const LoadTables loads = three_crossings();
  // The active table starts at +3.0, the passive one at 0.0, and both end at -10.0. The level
  // 0.00005 is therefore inside the active table but above the passive one.
  struct Case {
    double level;
    const char* message;
  } cases[] = {
      {3.5, "指定した仮想海底面位置が、最大の土層位置よりも高くなっています．"},
      // above the design seabed by less than the tolerance of the active table: still refused
      {0.00005, "指定した仮想海底面位置が、最大の土層位置よりも高くなっています．"},
      {-10.5, "全土層を超えても指定した仮想海底面位置が検索できませんでした．"},
  };
  for (const auto& c : cases) {
    VirtualSeabedCandidates list{};
    auto outcome = test::run_engine_routine(work.path(), "", [&] { add_specified_virtual_seabed(loads, c.level, list); });
    EXPECT_EQ(outcome.exit_code, 1) << c.level;
    ASSERT_EQ(outcome.boxes.size(), 1u) << c.level;
    // A box is recorded as kind, text and button with tabs between them, and the whole record must
    // match.
    EXPECT_EQ(outcome.boxes[0], std::string("error\t") + c.message + "\tOK");
  }
}

TEST(VirtualSeabed, ChoiceStoresTheSegmentThatHoldsTheLevel) {
  const LoadTables loads = three_crossings();
  VirtualSeabedCandidates list{};
  search_virtual_seabed(loads, 0, list);
  struct Case {
    // Candidate 1 lies on a row, so its segment has no height: top and bottom are both -5.0, and
    // the top and bottom values are those on either side of the jump.
    int index;
    VirtualSeabed expected;
  } cases[] = {
      {0, {-2.0, 0.0, -5.0, 10.0, 15.0, 0.0, 30.0}},    // inside the segment 0 .. -5
      {1, {-5.0, -5.0, -5.0, 15.0, 40.0, 30.0, 30.0}},  // on a row: just above, just below
      {2, {-7.5, -5.0, -10.0, 40.0, 50.0, 30.0, 60.0}},
  };
  for (const auto& c : cases) {
    const VirtualSeabed vs = apply_virtual_seabed_choice(loads, list, c.index);
    const double got[] = {vs.level, vs.segment_top, vs.segment_bottom, vs.active_top, vs.active_bottom, vs.passive_top, vs.passive_bottom};
    const double want[] = {c.expected.level, c.expected.segment_top, c.expected.segment_bottom, c.expected.active_top,
                           c.expected.active_bottom, c.expected.passive_top, c.expected.passive_bottom};
    for (int f = 0; f < 7; ++f) EXPECT_DOUBLE_EQ(got[f], want[f]) << "candidate " << c.index << " field " << f;
  }

  // The design seabed as the only candidate (deflection-curve method): the first passive row has 0 above it.
  use_design_seabed_as_candidate(0.0, list);
  ASSERT_EQ(list.count, 1);
  const VirtualSeabed dl = apply_virtual_seabed_choice(loads, list, 0);
  EXPECT_DOUBLE_EQ(dl.segment_top, 0.0);
  EXPECT_DOUBLE_EQ(dl.segment_bottom, 0.0);
  EXPECT_DOUBLE_EQ(dl.active_top, 10.0);
  EXPECT_DOUBLE_EQ(dl.active_bottom, 10.0);
  EXPECT_DOUBLE_EQ(dl.passive_top, 0.0);
  EXPECT_DOUBLE_EQ(dl.passive_bottom, 0.0);
}

TEST(VirtualSeabed, CandidateFileAndAnswerParsing) {
  const LoadTables loads = three_crossings();
  VirtualSeabedCandidates list{};
  search_virtual_seabed(loads, 0, list);
  // The first two arguments head the file, and the levels follow highest first, in eight columns
  // with three decimals.
  EXPECT_EQ(candidate_request(1, 2, list), "1\r\n2\r\n0\r\n  -2.000\r\n  -5.000\r\n  -7.500\r\n");
  struct Case {
    // With three candidates the valid answers are 0 to 2. Leading blanks, a CR and text after the
    // number are accepted; anything else, including a number too large for an int, gives -1.
    const char* line;
    int index;
  } cases[] = {{"1", 1}, {" 2\r", 2}, {"0 $選択", 0}, {"3", -1}, {"-1", -1}, {"", -1}, {"x", -1}, {"99999999999", -1}};
  for (const auto& c : cases) EXPECT_EQ(parse_candidate_answer(c.line, 3), c.index) << c.line;
}

TEST(VirtualSeabed, ChoiceThroughCandpickRoundTrip) {
  const LoadTables loads = three_crossings();
  VirtualSeabedCandidates list{};
  search_virtual_seabed(loads, 0, list);

  // The user picks the deeper of the first two.
  ScratchFolder work;
  int chosen = -1;
  auto outcome = run_in_folder(work, kPrograms, "1\n", [&] { chosen = choose_virtual_seabed(0, 0, 0, 1, list); });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(outcome.answers_left, "");
  // The answer file holds the zero-based index, so 1 means the candidate at -5.0. value_or turns a
  // missing file into a mismatch.
  EXPECT_EQ(read_file_bytes(work / "CANDPICK.DAT").value_or(""), "1\r\n");

  // A single candidate, or a specified level, asks nobody.
  VirtualSeabedCandidates one{};
  use_design_seabed_as_candidate(0.0, one);
  // The answer offered here must remain unused. In the second call the first argument 1 marks a
  // specified level, and the second argument, 2, comes back as the index.
  outcome = run_in_folder(work, kPrograms, "2\n", [&] {
    EXPECT_EQ(choose_virtual_seabed(0, 0, 0, 0, one), 0);
    EXPECT_EQ(choose_virtual_seabed(1, 2, 0, 0, list), 2);
  });
  EXPECT_EQ(outcome.answers_left, "2\n");
}

TEST(VirtualSeabed, BadAnswerFromCandpickStopsTheRun) {
  const LoadTables loads = three_crossings();
  VirtualSeabedCandidates list{};
  search_virtual_seabed(loads, 0, list);
  // Holds no CANDPICK, so starting the program fails.
  ScratchFolder empty_programs;
  struct Case {
    const char* answers;
    bool programs_present;
    const char* message;
  } cases[] = {
      {"3\n", true, "(ERROR)-仮想海底面の候補選択結果が候補の範囲外です."},
      {"abc\n", true, "(ERROR)-仮想海底面の候補選択結果が候補の範囲外です."},
      {"Cancel\n", true, "(ERROR)-仮想海底面の候補選択結果(CANDPICK.DAT)が書き込まれていません."},
      {"1\n", false, "(ERROR)-仮想海底面の候補選択プログラム(CANDPICK)を実行できませんでした."},
  };
  for (const auto& c : cases) {
    // A fresh folder for each case keeps an earlier CANDPICK.DAT from being read as the answer of
    // a cancelled dialog.
    ScratchFolder work;
    auto outcome = run_in_folder(work, c.programs_present ? kPrograms : empty_programs.path(), c.answers,
                                 [&] { choose_virtual_seabed(0, 0, 1, 0, list); });
    EXPECT_EQ(outcome.exit_code, 1) << c.answers;
    ASSERT_FALSE(outcome.boxes.empty()) << c.answers;
    // Only the last box is compared, as others may come before the one that stops the run.
    EXPECT_EQ(outcome.boxes.back(), std::string("error\t") + c.message + "\tOK") << c.answers;
  }
  // The last case leaves the program folder pointing at empty_programs, which later tests must not
  // inherit.
  set_program_folder(kPrograms);
}
