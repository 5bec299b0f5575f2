/*
 * Runs the handover files GAIRYOK.DAT, DOATSU.SIK and DOATSU.ECJ through their readers and
 * writers. Most tests start from the golden bytes of one sample project, wrap them in a LineReader
 * and compare either single values or the bytes written again. The GAIRYOK reader needs the list
 * of cases from its caller and the SIK reader the embedment method, so the helpers below pass the
 * sample's constants and must stay in step with that project. Lines the sample lacks are built in
 * memory, written, read and written again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engines/kit/engine.h"
#include "engines/kit/handover/doatsu_ecj.h"
#include "engines/kit/handover/doatsu_sik.h"
#include "engines/kit/handover/gairyok.h"
#include "platform/textio.h"

using namespace kpz;
using namespace kpz::kit::handover;

namespace {

// The sample quay wall: both situations, free earth support, no traction.
constexpr int kReviewSwitch = 3, kTraction = 0, kEmbedmentMethod = 6;

// A missing file is recorded as a failure under its name and yields no bytes, so the calling test
// goes on and its later checks may fail as well.
std::string golden(const char* name) {
  const auto bytes =
      read_file_bytes(std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases/sample_quay_wall_epcalc/out" / name);
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

// The case list comes from run_cases and not from the bytes; with the sample's constants it must
// match the six cases in the file.
GairyokFile read_gairyok_bytes(const std::string& bytes) {
  kit::LineReader lines(bytes);
  return read_gairyok(lines, run_cases(kReviewSwitch, kTraction, kEmbedmentMethod));
}

DoatsuSikFile read_sik_bytes(const std::string& bytes) {
  kit::LineReader lines(bytes);
  return read_doatsu_sik(lines, kEmbedmentMethod);
}

DoatsuEcjFile read_ecj_bytes(const std::string& bytes) {
  kit::LineReader lines(bytes);
  return read_doatsu_ecj(lines);
}

}  // namespace

// Write, read, write gives the same bytes: the one layout serves both sides.
TEST(HandoverLayouts, SampleProjectFilesRoundTripByteForByte) {
  // Comparing bytes also covers blanks, decimals and line ends, which a comparison of values would
  // miss.
  const std::string gairyok = golden("GAIRYOK.DAT"), sik = golden("DOATSU.SIK"), ecj = golden("DOATSU.ECJ");
  EXPECT_EQ(write_gairyok(read_gairyok_bytes(gairyok)), gairyok);
  EXPECT_EQ(write_doatsu_sik(read_sik_bytes(sik)), sik);
  EXPECT_EQ(write_doatsu_ecj(read_ecj_bytes(ecj)), ecj);
}

// Values where the sample's files put them (read off the files by eye).
TEST(HandoverLayouts, ReadersFindTheSampleValuesInTheirRecords) {
  const GairyokFile g = read_gairyok_bytes(golden("GAIRYOK.DAT"));
  // Sizes are asserted before an element is used, since indexing past the end of a vector is
  // undefined.
  ASSERT_EQ(g.cases.size(), 6u);
  const GairyokCase& first = g.cases[0];
  EXPECT_EQ(first.key.situation, 0);
  EXPECT_EQ(first.key.case_index, 0);
  ASSERT_EQ(first.active.size(), 7u);
  EXPECT_DOUBLE_EQ(first.active[0].top_level, 3.0);
  EXPECT_DOUBLE_EQ(first.active[0].bottom, 12.343);
  ASSERT_EQ(first.passive.size(), 2u);
  EXPECT_DOUBLE_EQ(first.passive[1].bottom, 1315.032);
  ASSERT_EQ(first.moment_segments.size(), 5u);
  EXPECT_EQ(first.moment_segments[0].pieces, 2);
  EXPECT_DOUBLE_EQ(first.moment_segments[0].moment[1], -8.887);
  EXPECT_DOUBLE_EQ(first.total_moment, 1663.166);
  EXPECT_EQ(first.seabed_collapsed, 1);
  EXPECT_DOUBLE_EQ(first.virtual_seabed_level, -7.0);

  const DoatsuEcjFile e = read_ecj_bytes(golden("DOATSU.ECJ"));
  EXPECT_EQ(e.header.situations, 2);
  EXPECT_DOUBLE_EQ(e.header.superstructure_top, 3.0);
  ASSERT_EQ(e.cases.size(), 4u);
  EXPECT_DOUBLE_EQ(e.cases[2].pressure_above, 81.768);
  EXPECT_DOUBLE_EQ(e.cases[3].unit_weight, 5.9);

  const DoatsuSikFile s = read_sik_bytes(golden("DOATSU.SIK"));
  EXPECT_EQ(s.header.situations, 2);
  EXPECT_EQ(s.header.method_flag, 1);
  EXPECT_EQ(s.blocks.size(), 30u);  // cases 0, 1, 2 with ten blocks each
  // find gives a pointer into s, null when there is no such block: the sample has Shindo for 1, 0
  // but not for 0, 0. std::get then throws if the block holds another type than its kind promises.
  const SikBlock* shindo = s.find(SikBlockKind::Shindo, 1, 0);
  ASSERT_NE(shindo, nullptr);
  EXPECT_EQ(std::get<ShindoBlock>(shindo->data).passive.side, 1);
  EXPECT_EQ(s.find(SikBlockKind::Shindo, 0, 0), nullptr);
}

// A reader never reads past the file, whatever is cut off or garbled.
TEST(HandoverLayouts, ReadersSurviveCutAndGarbledFiles) {
  for (const char* name : {"GAIRYOK.DAT", "DOATSU.SIK", "DOATSU.ECJ"}) {
    const std::string bytes = golden(name);
    // Cuts fall at 0, 97, 194 and so on, a step unrelated to the line lengths, so they land inside
    // numbers as well as between lines.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 97) {
      std::string damaged = bytes.substr(0, cut);
      // A value that is no number ends the program with its box: that is surviving too.
      auto survive = [](auto read) {
        try {
          read();
        } catch (const kit::EngineStop& stop) {
          EXPECT_EQ(stop.exit_code, 1);
        }
      };
      // All three readers get the bytes of all three files, so two of them face a foreign layout
      // each time. An exception other than EngineStop is not caught and fails the test.
      survive([&] { read_gairyok_bytes(damaged); });
      survive([&] { read_sik_bytes(damaged); });
      survive([&] { read_ecj_bytes(damaged); });
      // The tail offers a huge count, a negative one and a word. After a cut inside a line it
      // joins that line and so garbles its last value too.
      damaged += "99999999 -5 x\r\n";
      // Six is the length of the case list handed to the reader, so no count in the damaged text
      // may yield more cases.
      survive([&] { EXPECT_LE(read_gairyok_bytes(damaged).cases.size(), 6u) << name << " cut at " << cut; });
      survive([&] { read_sik_bytes(damaged); });
      survive([&] { read_ecj_bytes(damaged); });
    }
  }
}

// Order counts as well as content, because a GAIRYOK file is read in the order of this list.
TEST(HandoverLayouts, RunCasesFollowTheReviewSwitch) {
  auto pairs = [](const std::vector<CaseKey>& keys) {
    std::vector<std::pair<int, int>> out;
    for (const CaseKey& k : keys) out.emplace_back(k.situation, k.case_index);
    return out;
  };
  using P = std::vector<std::pair<int, int>>;
  // Switch 1 gives situation 0, switch 2 situation 1 and switch 3 both. The last row also changes
  // traction and method, so its missing cases are not the switch's doing alone.
  EXPECT_EQ(pairs(run_cases(1, 1, 6)), (P{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
  EXPECT_EQ(pairs(run_cases(2, 1, 6)), (P{{1, 0}, {1, 1}, {1, 2}}));
  EXPECT_EQ(pairs(run_cases(3, 0, 7)), (P{{0, 0}, {0, 2}, {1, 0}, {1, 2}}));
}

// The lines the sample does not have: the deflection-curve tail, single loaded
// triangles at either end of a segment, and other forces with their names.
TEST(HandoverLayouts, RarerLinesRoundTrip) {
  GairyokCase deflection;
  deflection.key = {1, 2, 7};
  deflection.hydrodynamic = 1;
  deflection.forces = {{1.0, 0.5, 20.0, 24.0, 12.0, "\x8c\x57\x91\x44\x92\x8c"}};
  deflection.active = {{3.0, 0.0, 1.5, 2.5}};
  // One more than the two net entries below; the line beginning 999.9 carries net_first_level, and
  // two entries must come back.
  deflection.net_rows = 3;
  deflection.net_first_level = 3.0;
  deflection.net = {{3.0, 0.0, 0.0, 10.0}, {0.0, -2.0, 10.0, 0.0}};
  GairyokCase reaction;
  reaction.key = {0, 0, 6};
  MomentSegment upper, lower;
  upper.pieces = lower.pieces = 1;
  // A single triangle uses slot 0 when it is the upper one and slot 1 when it is the lower one.
  upper.upper = lower.lower = true;
  upper.force[0] = lower.force[1] = 15.0;
  upper.arm[0] = lower.arm[1] = 0.5;
  reaction.moment_segments = {upper, lower};
  const GairyokFile file{0, {reaction, deflection}};
  const std::string bytes = write_gairyok(file);
  // The line holds the piece count, then force, arm and moment as pairs. The side in use has six
  // decimals even for a zero moment, the absent side a short 0.0.
  EXPECT_NE(bytes.find("\r\n1 15.000000 0.0 0.500000 0.0 0.000000 0.0\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n1 0.0 15.000000 0.0 0.500000 0.0 0.000000\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n999.9 3.000000 0.0 0.0\r\n"), std::string::npos);
  kit::LineReader lines(bytes);
  const GairyokFile back = read_gairyok(lines, {reaction.key, deflection.key});
  EXPECT_EQ(write_gairyok(back), bytes);
  ASSERT_EQ(back.cases.size(), 2u);
  EXPECT_TRUE(back.cases[0].moment_segments[1].lower);
  EXPECT_FALSE(back.cases[0].moment_segments[1].upper);
  EXPECT_EQ(back.cases[1].forces[0].name, deflection.forces[0].name);
  EXPECT_EQ(back.cases[1].net.size(), 2u);
}
