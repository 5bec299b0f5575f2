/*
 * Feeds hand-over file text, built in memory, to the frame readers and checks the records they
 * fill. Lines from the fixture, often altered by a test first, pass through file_of into a
 * HandoverFile, and the readers then take their blocks from it one after another. The file object
 * keeps the reading position, so calls must follow the order of the blocks, and a value read
 * correctly at the end shows that the blocks before it took the right number of lines. Bad files
 * are read inside the engine harness, which reports the exit code and the boxes shown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engines/kit/handover/doatsu_ecj.h"
#include "frame/common/readers.h"
#include "tests/frame/common/proposed_model_fixture.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

using namespace kpz;
using namespace kpz::frame;

namespace {

// Joins the lines into CP932 text, the encoding the readers are given here. The name matters only
// for refusals: it appears in brackets in the error box.
HandoverFile file_of(const std::vector<std::string>& lines, const std::string& name) {
  return HandoverFile(kit::LineReader(test::ProposedModelFixture::cp932_text(lines)), name);
}

// Runs a reader that must refuse its file; returns the box it showed.
std::string refusal(const std::function<void()>& read) {
  // A new folder for each run keeps one refused read from leaving anything for the next.
  ScratchFolder folder;
  const test::EngineOutcome outcome = test::run_engine_routine(folder.path(), "", read);
  EXPECT_EQ(outcome.exit_code, 1);
  // front() on an empty vector is undefined, so a run without a box gives an empty string, which
  // then fails the caller's comparison.
  return outcome.boxes.empty() ? std::string() : outcome.boxes.front();
}

// Takes the lines by value, so the caller's list stays as it was. The new line goes in front of
// the zero-based index at, which must not exceed the number of lines.
std::vector<std::string> with_inserted(std::vector<std::string> lines, std::size_t at, const std::string& line) {
  lines.insert(lines.begin() + static_cast<long>(at), line);
  return lines;
}

// Only the first of the six curves gets the given count; the others keep the fixture's.
std::vector<std::string> chang_with_curve(int points) {
  test::ProposedModelFixture f;
  f.curve_points[0] = points;
  return f.chang_lines();
}

}  // namespace

TEST(ProposedModelReaders, CecjdataDerivesTheMethodsFromItsValues) {
  test::ProposedModelFixture f;
  f.title = std::string(300, 'a') + "/岸壁_pari.TXT";  // longer than any line buffer
  f.cecj[3] = " 1 ";                                     // Kc from the average N
  f.cecj[27] = " 0 ";                                    // no tie modulus: 200
  FrameBuildState s{};
  HandoverFile file = file_of(f.cecjdata_lines(), "CECJDATA");
  read_cecjdata(file, s);
  // The path is kept as CP932 bytes, so the fixture's title has to be converted before the two can
  // be compared.
  EXPECT_EQ(s.result_path, *to_cp932(f.title));
  EXPECT_EQ(s.front_method, 1);
  EXPECT_EQ(s.front_k_source, 2);
  EXPECT_DOUBLE_EQ(s.front_k, 1500.0);
  EXPECT_DOUBLE_EQ(s.front_n, 10.0);
  EXPECT_EQ(s.anchor_method, 1);
  EXPECT_EQ(s.anchor_k_method, 1);
  EXPECT_DOUBLE_EQ(s.anchor_k, 2000.0);
  EXPECT_DOUBLE_EQ(s.tie_young_modulus, 200.0);
  EXPECT_EQ(s.dr_option, 1);
  EXPECT_EQ(s.embedded_pattern, 1);
  EXPECT_EQ(s.seabed_option, 1);
  EXPECT_DOUBLE_EQ(s.k0, 0.5);
  EXPECT_EQ(s.embedment_rule, 1);
  EXPECT_EQ(s.section_state_option, 1);
}

TEST(ProposedModelReaders, CecjdataRoweAndChangLeaveTheUnusedValuesAtZero) {
  test::ProposedModelFixture f;
  f.cecj[1] = " 2 ";  // Rowe's method
  f.cecj[2] = " 30 ";
  // The same setting gives source 2 and an N of 10 in the test above. Under Rowe's method it must
  // have no effect, so front_k_source and front_n are expected to be 0.
  f.cecj[3] = " 1 ";
  f.cecj[8] = " 2 ";  // Chang's method, kh given
  f.cecj[10] = " 25000 ";
  // Planted to be ignored: with kh given directly, this N must not reach anchor_n.
  f.cecj[11] = " 12 ";
  f.cecj[18] = " 2.5 ";
  f.cecj[19] = " 1.5 ";
  f.cecj[20] = " 3 ";
  f.cecj[27] = " 205 ";
  FrameBuildState s{};
  HandoverFile file = file_of(f.cecjdata_lines(), "CECJDATA");
  read_cecjdata(file, s);
  EXPECT_EQ(s.front_method, 3);
  EXPECT_EQ(s.front_k_source, 0);
  EXPECT_DOUBLE_EQ(s.front_n, 0.0);
  // The front value is scaled by a thousand on reading, 30 becoming 30000, while the anchor's
  // 25000 below is taken as it stands.
  EXPECT_DOUBLE_EQ(s.front_k, 30000.0);
  EXPECT_EQ(s.anchor_method, 3);
  EXPECT_EQ(s.anchor_k_method, 1);
  EXPECT_DOUBLE_EQ(s.anchor_n, 0.0);
  EXPECT_DOUBLE_EQ(s.anchor_k, 25000.0);
  EXPECT_DOUBLE_EQ(s.given_bh, 2.5);
  EXPECT_DOUBLE_EQ(s.alpha_persistent, 1.5);
  EXPECT_DOUBLE_EQ(s.alpha_variable, 3.0);
  EXPECT_DOUBLE_EQ(s.tie_young_modulus, 205.0);
}

TEST(ProposedModelReaders, ChangTakesTheNOfTheChosenMethod) {
  const struct {
    int option;  // CECJDATA value 9
    // The N that must come out. Options 4 and 5 use none, so the slot is not simply 10 plus the
    // option: option 6 takes slot 14 and option 7 slot 15.
    double n;
  } cases[] = {{1, 11.0}, {2, 12.0}, {3, 13.0}, {4, 0.0}, {5, 0.0}, {6, 14.0}, {7, 15.0}};
  for (const auto& c : cases) {
    test::ProposedModelFixture f;
    f.cecj[8] = " 2 ";
    f.cecj[9] = c_format(" %d ", c.option);
    // Each slot holds its own index, so the N that comes out tells which slot was read.
    for (int i = 11; i <= 15; ++i) f.cecj[i] = c_format(" %d ", i);
    FrameBuildState s{};
    HandoverFile file = file_of(f.cecjdata_lines(), "CECJDATA");
    read_cecjdata(file, s);
    // The stored method is one above the option in the file; 1 is what the tests above expect when
    // kh is given.
    EXPECT_EQ(s.anchor_k_method, c.option + 1);
    EXPECT_DOUBLE_EQ(s.anchor_n, c.n) << "option " << c.option;
  }
}

TEST(ProposedModelReaders, ParicalAndDoatsuBetweenTitleLines) {
  test::ProposedModelFixture f;
  FrameBuildState s{};
  HandoverFile parical = file_of(f.parical, "PARICAL.DAT");
  read_parical_dat(parical, s);
  EXPECT_DOUBLE_EQ(s.DelDD, 0.1);
  EXPECT_DOUBLE_EQ(s.TLEM, 0.01);
  EXPECT_DOUBLE_EQ(s.TLERF, 0.01);
  EXPECT_DOUBLE_EQ(s.initial_embedment_ratio, 0.5);

  // Index 3 lies behind the header and the two lines of the first case, so the title line
  // separates the first case from the second.
  HandoverFile doatsu = file_of(with_inserted(f.doatsu_lines(), 3, "$ 変動状態"), "DOATSU.ECJ");
  read_doatsu_ecj(doatsu, s);
  EXPECT_EQ(s.situation_count, 2);
  EXPECT_EQ(s.traction_flag, 0);
  EXPECT_DOUBLE_EQ(s.superstructure_top_level, 3.0);
  // The second case is the first data behind the title line; had that line been counted as data,
  // the values from here on would be shifted.
  EXPECT_DOUBLE_EQ(s.pairs[0][1].seabed_pressure_below, 13.0);
  EXPECT_DOUBLE_EQ(s.pairs[1][1].seabed_pressure_above, 21.5);
  EXPECT_DOUBLE_EQ(s.pairs[1][1].seabed_pressure_below, 23.5);
  EXPECT_DOUBLE_EQ(s.pairs[1][1].toe_water_pressure, 8.0);
  EXPECT_DOUBLE_EQ(s.pairs[1][1].embedded_unit_weight, 9.3);
  EXPECT_DOUBLE_EQ(s.pairs[1][1].embedded_active_coefficient, 0.33);
}

TEST(ProposedModelReaders, NeireHeaderListsAndBlocks) {
  test::ProposedModelFixture f;
  f.forces = {{2.5, 12.0, "係船柱ＡＢＣＤＥＦＧＨ"}};  // 3 + 8 double-byte characters: 22 bytes
  FrameBuildState s{};
  // read_doatsu_ecj is the reader that fills this count, so a test that begins with NEIRE.ECJ sets
  // it by hand.
  s.situation_count = 2;
  std::vector<std::string> lines = f.neire_lines();
  HandoverFile file = file_of(with_inserted(lines, 1, "$ 注記"), "NEIRE.ECJ");
  read_neire_ecj_header(file, s);
  EXPECT_EQ(s.embedment_method, 1);
  EXPECT_DOUBLE_EQ(s.tie_level, 1.5);
  EXPECT_DOUBLE_EQ(s.front_factor[0], 1.1);
  ASSERT_EQ(s.front_selection_count, 2);
  EXPECT_EQ(s.front_selection[1], 5);
  EXPECT_EQ(s.front_added_selection_count, 0);
  EXPECT_EQ(s.front_corrosion_switch, 0);
  EXPECT_DOUBLE_EQ(s.front_reduction[1], 0.6);

  // Two situations with two cases make four pairs of blocks, reactions first and then other
  // forces. Those not under test are read into these spare records just to move the file forward.
  ReactionLoadTable other{};
  OtherForceTable other_forces{};
  read_neire_ecj_reactions(file, other);  // situation 0, case 1
  read_neire_ecj_other_forces(file, other_forces);
  read_neire_ecj_reactions(file, other);  // situation 0, case 2
  read_neire_ecj_other_forces(file, other_forces);
  // Situation 1, case 1 goes into new records, so nothing left from an earlier block can satisfy
  // the checks.
  ReactionLoadTable table{};
  OtherForceTable forces{};
  read_neire_ecj_reactions(file, table);
  read_neire_ecj_other_forces(file, forces);
  EXPECT_EQ(table.row_count, 3);
  // The extra row is not part of row_count. It is stored straight after the counted rows, so with
  // three of them it is rows[3].
  EXPECT_EQ(table.extra_rows, 1);
  EXPECT_DOUBLE_EQ(table.tie_reaction, 55.5);
  EXPECT_DOUBLE_EQ(table.seabed_reaction, 33.3);
  EXPECT_DOUBLE_EQ(table.rows[2].lower.level, -10.0);
  EXPECT_DOUBLE_EQ(table.rows[2].lower.intensity, 42.25);
  EXPECT_DOUBLE_EQ(table.rows[3].upper.level, 1.5) << "the extra row has its upper line only";
  // ASSERT rather than EXPECT, because the checks below make no sense without a first force.
  ASSERT_EQ(forces.force_count, 1);
  EXPECT_DOUBLE_EQ(forces.forces[0].level, 2.5);
  EXPECT_DOUBLE_EQ(forces.forces[0].horizontal_force, 12.0);
  EXPECT_EQ(std::string(forces.forces[0].name), *to_cp932("係船柱ＡＢＣＤＥＦＧ")) << "cut at 20 bytes, whole characters";

  // The section block comes after the last pair, so this one has to be consumed before
  // read_neire_ecj_section is called.
  read_neire_ecj_reactions(file, other);  // situation 1, case 2
  read_neire_ecj_other_forces(file, other_forces);
  WallSection section{};
  read_neire_ecj_section(file, section);
  EXPECT_EQ(section.section_class, 0);
  EXPECT_DOUBLE_EQ(section.toe_level, -18.0);
  EXPECT_DOUBLE_EQ(section.max_moment[1], 180.0);
  EXPECT_DOUBLE_EQ(section.corrosion[0], 1.5);
  EXPECT_EQ(section.catalogue_number, 7);
  EXPECT_STREQ(section.name, "SP-IIIw");
  EXPECT_DOUBLE_EQ(section.moment_of_inertia, 39600.0);
  EXPECT_DOUBLE_EQ(section.section_modulus, 2270.0);
  EXPECT_DOUBLE_EQ(section.yield_stress[0], 265.0);
  EXPECT_DOUBLE_EQ(section.young_modulus, 200.0);
}

TEST(ProposedModelReaders, HikaeAnchorPileWidthLineOnlyForType0) {
  for (int type : {0, 1, 2}) {
    test::ProposedModelFixture f;
    f.anchorage_type = type;
    f.pile_width = 0.75;
    f.ground_width = 3.0;
    std::vector<std::string> lines = f.hikae_header_lines();
    // This is the anchorage distance, the first line of the tail. It is read as 18.5 only if the
    // header stopped at the right line, whether or not a pile width line came before it.
    lines.push_back("18.500000");
    FrameBuildState s{};
    HandoverFile file = file_of(lines, "HIKAE.ECJ");
    read_hikae_ecj_header(file, s);
    EXPECT_EQ(s.anchorage_type, type);
    EXPECT_DOUBLE_EQ(s.tie_spacing, 1.6);
    EXPECT_EQ(s.anchor_section_kind, 1);
    EXPECT_EQ(s.tie_rod_flag, 1);
    EXPECT_EQ(s.anchor_pipe_row_count, 1);
    EXPECT_DOUBLE_EQ(s.anchor_pipe_rows[0][3], 120000.0);
    EXPECT_EQ(s.tie_selection_count, -1);
    EXPECT_DOUBLE_EQ(s.tie_rod_yield[2][1], 215.0);
    EXPECT_DOUBLE_EQ(s.ground_width, 3.0);
    EXPECT_DOUBLE_EQ(s.modulus_reduction, 0.6);
    // For types 1 and 2 the field keeps the zero it was initialised with, although the fixture has
    // a width of 0.75.
    EXPECT_DOUBLE_EQ(s.anchor_pile_width, type == 0 ? 0.75 : 0.0);
    // Replaces the 1 read from the header. With flag 2 the tail is the distance line alone, so the
    // area set next must still be 900 afterwards.
    s.tie_rod_flag = 2;
    s.tie_area_input = 900.0;
    read_hikae_ecj_tail(file, s, false);
    EXPECT_DOUBLE_EQ(s.anchorage_distance, 18.5) << "type " << type;
    EXPECT_DOUBLE_EQ(s.tie_area, 900.0);
  }
}

TEST(ProposedModelReaders, HikaeAnchorBlocksAndTail) {
  test::ProposedModelFixture f;
  f.anchor_head = 2.0;
  f.anchor_toe = -12.0;
  f.anchor_inertia = 8740.0;
  std::vector<std::string> koken = f.koken_lines();
  // With tie_rod_flag at 1 the tail has three parts: the distance, the tie area and a line with
  // two tensions.
  koken.push_back("18.500000");
  koken.push_back("1134.000000");
  koken.push_back("120.000000 150.000000");
  FrameBuildState s{};
  // The header is not read in this test, and the tail's layout depends on this flag, so it must be
  // set before read_hikae_ecj_tail.
  s.tie_rod_flag = 1;
  HandoverFile file = file_of(koken, "HIKAE.ECJ");
  KokenAnchorData k{};
  read_hikae_ecj_phri(file, k);
  read_hikae_ecj_tail(file, s, true);
  EXPECT_EQ(k.pile.section_kind, 1);
  EXPECT_DOUBLE_EQ(k.pile.head_level, 2.0);
  EXPECT_DOUBLE_EQ(k.pile.corrosion_factors[0] * k.pile.corrosion_factors[1], 1.0);
  EXPECT_STREQ(k.pile.name, "SP-III");
  EXPECT_DOUBLE_EQ(k.pile.section_modulus, 1340.0);
  EXPECT_DOUBLE_EQ(k.pile.moment_of_inertia, 8740.0);
  EXPECT_DOUBLE_EQ(k.pile.max_moment[1], 150.0);
  EXPECT_DOUBLE_EQ(k.pile.length_below_tie[0], 8.0);
  EXPECT_DOUBLE_EQ(k.pile.toe_level, -12.0);
  EXPECT_DOUBLE_EQ(k.pile.young_modulus, 200.0);
  EXPECT_DOUBLE_EQ(k.pile.width, 1.6);
  EXPECT_DOUBLE_EQ(s.anchorage_distance, 18.5);
  EXPECT_DOUBLE_EQ(s.tie_area, 1134.0);
  EXPECT_DOUBLE_EQ(s.tie_tension[1], 150.0);

  // The fixture is used again with the head, toe and inertia set above, which is why the Chang
  // block also gives levels of 2.0 and -12.0.
  f.cecj[8] = " 2 ";
  f.pile_width = 0.6;
  f.curve_points = {3, 0, 148, 2, 1, 5};  // six curves of their own lengths
  std::vector<std::string> chang = f.chang_lines();
  chang.push_back("21.000000");
  HandoverFile chang_file = file_of(chang, "HIKAE.ECJ");
  ChangAnchorData c{};
  MomentCurveData curves[6]{};
  // The reader takes an array of pointers to the records, not the records themselves, so curves
  // must outlive the call.
  MomentCurveData* const curve_records[6] = {&curves[0], &curves[1], &curves[2], &curves[3], &curves[4], &curves[5]};
  read_hikae_ecj_chang(chang_file, c, curve_records);
  // The same state is read into again, so the flag has to change from 1 to 2 to match the single
  // tail line added to this file. The distance of 21 differs from the earlier 18.5, so an old
  // value cannot pass.
  s.tie_rod_flag = 2;
  read_hikae_ecj_tail(chang_file, s, true);
  EXPECT_DOUBLE_EQ(s.anchorage_distance, 21.0) << "the six curves end where the tail begins";
  EXPECT_DOUBLE_EQ(c.pile_width, 0.6);
  EXPECT_DOUBLE_EQ(c.beta_moment_of_inertia, 50000.0);
  EXPECT_DOUBLE_EQ(c.pile.head_level, 2.0);
  EXPECT_DOUBLE_EQ(c.pile.max_moment[0], 120.0);
  EXPECT_DOUBLE_EQ(c.pile.toe_level, -12.0);
  EXPECT_DOUBLE_EQ(c.pile.young_modulus, 200.0);
  EXPECT_EQ(curves[2].point_count, 148);
  // With a count of 148 the reader still fills index 149, so a curve's rows reach beyond its
  // point_count. One point more, 149, is refused in CountsBeyondARecordAreRefused.
  EXPECT_DOUBLE_EQ(curves[2].points[149][0], 74.5);
}

TEST(ProposedModelReaders, CoupledPiles) {
  test::ProposedModelFixture f;
  f.anchorage_type = 2;
  std::vector<std::string> lines = f.kumikui_lines();
  lines.push_back("16.000000");
  HandoverFile file = file_of(lines, "HIKAE.ECJ");
  KumikuiData d{};
  EXPECT_EQ(read_hikae_ecj_coupled_piles(file, d), 0);
  EXPECT_EQ(d.moments_flag, 1);
  EXPECT_DOUBLE_EQ(d.head_level, 1.0);
  EXPECT_EQ(d.table_rows, 1);
  EXPECT_DOUBLE_EQ(d.young_modulus, 200.0);
  // The name contains a space, so it must be taken whole and not cut at the first blank.
  EXPECT_EQ(std::string(d.piles[0].name), *to_cp932("鋼管杭 φ600"));
  EXPECT_DOUBLE_EQ(d.piles[0].width, 0.6);
  EXPECT_DOUBLE_EQ(d.piles[1].width, 0.5);
  EXPECT_DOUBLE_EQ(d.piles[0].length, 20.0);
  EXPECT_DOUBLE_EQ(d.piles[1].angle, -10.0);
  EXPECT_DOUBLE_EQ(d.piles[0].inertia, 120000.0);
  EXPECT_DOUBLE_EQ(d.piles[1].area, 0.015);
  EXPECT_DOUBLE_EQ(d.piles[1].pile_length, 21.0);
  EXPECT_DOUBLE_EQ(d.piles[0].force[1], 600.0);
  EXPECT_DOUBLE_EQ(d.piles[1].max_moment[1], 200.0);
  FrameBuildState s{};
  // Flag 2 again makes the tail the distance line alone, so 16.0 shows that the coupled pile block
  // ended just before it.
  s.tie_rod_flag = 2;
  read_hikae_ecj_tail(file, s, false);
  EXPECT_DOUBLE_EQ(s.anchorage_distance, 16.0);
}

TEST(ProposedModelReaders, ATruncatedFileIsRefused) {
  test::ProposedModelFixture f;
  std::vector<std::string> lines = f.neire_lines();
  lines.resize(lines.size() - 1);  // the last line of the section block
  const std::string box = refusal([&] {
    FrameBuildState s{};
    s.situation_count = 2;
    HandoverFile file = file_of(lines, "NEIRE.ECJ");
    read_neire_ecj_header(file, s);
    ReactionLoadTable table{};
    OtherForceTable forces{};
    // All four pairs of blocks are intact and must be read first, so that it is the section reader
    // that runs out of lines.
    for (int i = 0; i < 4; ++i) {
      read_neire_ecj_reactions(file, table);
      read_neire_ecj_other_forces(file, forces);
    }
    WallSection section{};
    read_neire_ecj_section(file, section);
  });
  // The box is recorded as title, text and button, separated by tabs. The text names the file by
  // the name passed to file_of.
  EXPECT_EQ(box, "error\t(ERROR)-データファイル(NEIRE.ECJ)のデータが不足しています.\tOK");

  std::vector<std::string> cecj = f.cecjdata_lines();
  cecj.pop_back();
  EXPECT_EQ(refusal([&] {
              FrameBuildState s{};
              HandoverFile file = file_of(cecj, "CECJDATA");
              read_cecjdata(file, s);
            }),
            "error\t(ERROR)-データファイル(CECJDATA)のデータが不足しています.\tOK");
}

TEST(ProposedModelReaders, CountsBeyondARecordAreRefused) {
  const struct {
    const char* what;
    // The start of a block, as far as the line with the excessive count; the loop below adds the
    // rest.
    std::vector<std::string> lines;
    std::function<void(HandoverFile&)> read;
  } cases[] = {
      {"reaction rows", {"50 1 2 3", "1 2 3 4 5 1"},
       [](HandoverFile& file) {
         ReactionLoadTable t{};
         read_neire_ecj_reactions(file, t);
       }},
      {"forces", {"6"},
       [](HandoverFile& file) {
         OtherForceTable t{};
         read_neire_ecj_other_forces(file, t);
       }},
      {"front selection", {"1 1 0 1.5", "1 1", "51"},
       [](HandoverFile& file) {
         FrameBuildState s{};
         read_neire_ecj_header(file, s);
       }},
      {"pipe rows", {"1 1 0 1.5", "1 1", "0", "0", "17"},
       [](HandoverFile& file) {
         // The third line, 51 in the case before, is 0 here, so the reader gets past it to the 17
         // in the fifth.
         FrameBuildState s{};
         read_neire_ecj_header(file, s);
       }},
      {"tie selection", {"0 0 0 1.6 1 1 1 1 1", "0", "0", "0", "0", "1 1", "101"},
       [](HandoverFile& file) {
         FrameBuildState s{};
         read_hikae_ecj_header(file, s);
       }},
      {"coupled rows", {"1 1 1 1 1 1 1 1 1", "1 2 3 4 5", "1 2 3 4 5", "19 1 1 1 1 1 1 1 1"},
       [](HandoverFile& file) {
         KumikuiData d{};
         read_hikae_ecj_coupled_piles(file, d);
       }},
      {"curve lines", chang_with_curve(149),
       [](HandoverFile& file) {
         // One more than the 148 points that HikaeAnchorBlocksAndTail reads successfully.
         ChangAnchorData d{};
         MomentCurveData c[6]{};
         MomentCurveData* const records[6] = {&c[0], &c[1], &c[2], &c[3], &c[4], &c[5]};
         read_hikae_ecj_chang(file, d, records);
       }},
      {"situations", {"3 0 3.0"},
       [](HandoverFile& file) {
         // Two situations are the most these tests read. The nine-value lines added below would
         // bring up the box for a wrong number of values, so the shortage box means that the 3
         // itself was refused before any case was read.
         FrameBuildState s{};
         read_doatsu_ecj(file, s);
       }},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = c.lines;
    // The largest count here is 149, so 400 further lines cover it. The file does not run out, and
    // the box must come from the check of the count.
    for (int i = 0; i < 400; ++i) lines.push_back("1 1 1 1 1 1 1 1 1");  // plenty to read past the record
    EXPECT_EQ(refusal([&] {
                HandoverFile file = file_of(lines, "X.ECJ");
                c.read(file);
              }),
              "error\t(ERROR)-データファイル(X.ECJ)のデータが不足しています.\tOK")
        << c.what;
  }
}

TEST(ProposedModelReaders, DoatsuAsEpcalcWritesIt) {
  kit::handover::DoatsuEcjFile written;
  written.header = {2, 1, 4.5};
  // Cases are stored situation by situation, two to each, so case i lands in pairs[i / 2][i % 2].
  // Case 2 gives pairs[1][0] its 20 + 2 = 22, and case 3 gives pairs[1][1] a toe pressure of 3 + 3
  // = 6.
  for (int i = 0; i < 4; ++i) written.cases.push_back({10.0 + i, 20.0 + i, 3.0 + i, 9.0, 0.25 + i});
  FrameBuildState s{};
  // The writer's output is passed on directly, without file_of, so writer and reader are tested
  // against each other on the same text.
  HandoverFile file(kit::LineReader(kit::handover::write_doatsu_ecj(written)), "DOATSU.ECJ");
  read_doatsu_ecj(file, s);
  EXPECT_EQ(s.situation_count, 2);
  EXPECT_EQ(s.traction_flag, 1);
  EXPECT_DOUBLE_EQ(s.superstructure_top_level, 4.5);
  EXPECT_DOUBLE_EQ(s.pairs[0][0].seabed_pressure_above, 10.0);
  EXPECT_DOUBLE_EQ(s.pairs[1][0].seabed_pressure_below, 22.0);
  EXPECT_DOUBLE_EQ(s.pairs[1][1].toe_water_pressure, 6.0);
  EXPECT_DOUBLE_EQ(s.pairs[1][1].embedded_active_coefficient, 3.25);

  // The header still announces two situations, which need four cases, and now three are left.
  written.cases.pop_back();  // a situation without its second pair
  EXPECT_EQ(refusal([&] {
              FrameBuildState t{};
              HandoverFile cut(kit::LineReader(kit::handover::write_doatsu_ecj(written)), "DOATSU.ECJ");
              read_doatsu_ecj(cut, t);
            }),
            "error\t(ERROR)-データファイル(DOATSU.ECJ)のデータが不足しています.\tOK");
}

// Every case is a line of three values and a line of two, and the header's count
// of situations fixes how many: a line doubled or lost is refused with its place.
TEST(ProposedModelReaders, DoatsuLinesOutOfPlaceAreRefused) {
  test::ProposedModelFixture f;
  const std::vector<std::string> lines = f.doatsu_lines();
  std::vector<std::string> doubled_pair_line = lines;
  // The copy becomes the fourth line, where the three values of the second case are due.
  doubled_pair_line.insert(doubled_pair_line.begin() + 3, lines[2]);
  std::vector<std::string> lost_line = lines;
  // Removes the line of two of the second case, so the next case's line of three moves up to be
  // the fifth line.
  lost_line.erase(lost_line.begin() + 4);
  // Keeps the number of lines unchanged, so the refusal must come from the misplaced line and not
  // from a shortage.
  lost_line.push_back(lines.back());
  std::vector<std::string> extra_case = lines;
  // The header and four cases of two lines make nine lines, so the first one added is the tenth.
  extra_case.insert(extra_case.end(), {lines[1], lines[2]});
  std::vector<std::string> titled_and_blank_end = with_inserted(lines, 5, "$ 変動状態");
  titled_and_blank_end.push_back("");
  const struct {
    const char* what;
    std::vector<std::string> lines;
    // Holds just the part of the message after the file name; the text common to all refusals is
    // added in the loop.
    std::string box;  // empty: read
  } cases[] = {
      {"as written", lines, ""},
      {"title line and a blank last line", titled_and_blank_end, ""},
      {"a line of two doubled", doubled_pair_line, "4行目の値の数が違います(3個のところ2個): " + lines[2]},
      {"a line of two lost", lost_line, "5行目の値の数が違います(2個のところ3個): " + lines[5]},
      {"a case beyond the situations", extra_case, "10行目は余分な行です: " + lines[1]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    // refusal() would not do here, since it expects exit code 1 and two of these files must be
    // read without a box.
    const test::EngineOutcome outcome = test::run_engine_routine(folder.path(), "", [&] {
      HandoverFile file = file_of(c.lines, "DOATSU.ECJ");
      FrameBuildState s{};
      read_doatsu_ecj(file, s);
    });
    EXPECT_EQ(outcome.exit_code, c.box.empty() ? 0 : 1);
    const std::vector<std::string> boxes =
        c.box.empty() ? std::vector<std::string>{}
                      : std::vector<std::string>{"error\t(ERROR)-データファイル(DOATSU.ECJ)の" + c.box + "\tOK"};
    EXPECT_EQ(outcome.boxes, boxes);
  }
}

TEST(ProposedModelReaders, ANegativeCountReadsAsNoRows) {
  // As every hand-over layout takes it: nothing is read for the block's rows.
  HandoverFile file = file_of({"-1", "18.500000"}, "NEIRE.ECJ");
  OtherForceTable t{};
  read_neire_ecj_other_forces(file, t);
  EXPECT_EQ(t.force_count, 0);
  // The next value in the file is the line after the count, so the -1 consumed no line but its
  // own.
  EXPECT_DOUBLE_EQ(file.values().real(), 18.5);
}
