// DOATSU.SIK as the report writers read it: counts of 0, cut names, counts beyond
// a record's room, files that end inside a block, and EPCALC's file of the sample.

#include "tests/reports/epprint/epprint_harness.h"

namespace kpz::test {
namespace {

using report::read_dganma_block;
using report::read_doatsu_block;
using report::read_dosui_block;
using report::read_etc_block;
using report::read_kajyu_block;
using report::read_shindo_block;

// Converts to CP932 first, so that lengths and cuts are counted in the bytes the file would hold.
kit::LineReader reader(const std::string& utf8) { return kit::LineReader(to_cp932_lossy(utf8)); }

// Shows where the reader before it stopped: if that one took a line too many or too few, the
// sentinel NEXT does not come back.
std::string next_data_line(kit::LineReader& file) {
  std::string line;
  kit::read_line_skipping_comments(file, line);
  kit::strip_newline(line);
  return line;
}

TEST(DoatsuReaders, ACountOfZeroTakesOnlyItsCountLine) {
  auto file = reader("$ その他外力データ[常  時]\n0\nNEXT\n");
  EXPECT_TRUE(read_etc_block(file, 0, 0).forces.empty());
  EXPECT_EQ(next_data_line(file), "NEXT") << "no totals line after no force";

  // Two counts, one per side; a 0 for the active side must still let the passive count be read. No
  // title line stands before them here.
  auto loads = reader("0\n0\nNEXT\n");
  const ho::KajyuBlock k = read_kajyu_block(loads, 0, 0);
  EXPECT_TRUE(k.active.empty() && k.passive.empty());
  EXPECT_EQ(next_data_line(loads), "NEXT");

  // The count shares its line with two more numbers, so a count of 0 still uses up that whole
  // line.
  auto hydro = reader("$ 動水圧データ\n0 1.0 0.0\nNEXT\n");
  EXPECT_TRUE(read_dosui_block(hydro, 0).depth.empty());
  EXPECT_EQ(next_data_line(hydro), "NEXT");
}

// The limit counts CP932 bytes, where a kana takes two. 19 letters and あ would need 21 bytes, so あ
// is dropped whole; 18 letters and あ fill exactly 20.
TEST(DoatsuReaders, ForceNamesKeepTwentyBytesCutOnACharacterBoundary) {
  struct Case {
    std::string name, kept;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRSあい", "ABCDEFGHIJKLMNOPQRS"},  // the 20th byte is the first half of あ
      {"ABCDEFGHIJKLMNOPQRあい", "ABCDEFGHIJKLMNOPQRあ"},
      {"牽引力", "牽引力"},
  };
  for (const auto& c : cases) {
    // One force takes a line of five numbers and a line for its name, and the totals line follows
    // the last force. The fourth number, 12.0, is the design force.
    auto file = reader("1\n5.0 2.0 10.0 12.0 24.0\n" + c.name + "\n12.0 24.0\n");
    const ho::EtcBlock etc = read_etc_block(file, 0, 0);
    ASSERT_EQ(etc.forces.size(), 1u);
    EXPECT_EQ(from_cp932_lossy(etc.forces[0].name), c.kept);
    EXPECT_DOUBLE_EQ(etc.forces[0].design_force, 12.0);
  }
}

// Builds one side as a count line and eight lines per layer. Layers are 1 m thick and go down from
// 0: layer 1 spans -1 to -2. Passive layers have the same line layout but carry -9999.9 or -999 in
// places where active ones carry 0.
std::string doatsu_side(int layers, bool passive) {
  std::string text = std::to_string(layers) + " 0 0 15.0 0.0\n";
  for (int i = 0; i < layers; ++i) {
    text += "1 0.0 0.0 " + std::to_string(-i) + " " + std::to_string(-i - 1) + "\n1.0 0.0 0.0\n";
    text += "0 0 18 -9999.9 -9999.9 18\n30 0 -9999.9 -9999.9 0 0\n0.3 0.3 0 0 0 0\n";
    text += passive ? "-9999.9 -9999.9 1 2 -9999.9 -9999.9 45 45\n-9999.9 -9999.9 -9999.9 -9999.9 -9999.9 -9999.9 "
                      "-9999.9 -9999.9\n-999 -9999.9\n"
                    : "0 0 1 2 0 0 45 45\n0 0 0 0 0 0 0 0\n0 0.0\n";
  }
  return text;
}

// Each text holds as many rows as its count announces, so the refusal comes from the count and not
// from a file that ends early, which has a message of its own.
TEST(DoatsuReaders, CountsBeyondTheirRoomAreRefusedNamingTheFile) {
  const std::string over = "(ERROR)-報告書データファイル(DOATSU.SIK)の件数が上限を超えています.";
  struct Case {
    const char* what;
    std::function<void(kit::LineReader&)> read;
    std::string text;
  } cases[] = {
      {"26 layers", [](auto& f) { read_doatsu_block(f, 0, 0); }, doatsu_side(26, false) + doatsu_side(1, true)},
      {"51 load rows", [](auto& f) { read_kajyu_block(f, 0, 0); },
       "51\n" + [] {
         std::string rows;
         // Eight numbers per row: two levels and three pairs of pressures.
         for (int i = 0; i < 51; ++i) rows += "0 -1 1 1 0 0 0 0\n";
         return rows;
       }() + "0\n"},
      {"51 hydrodynamic points", [](auto& f) { read_dosui_block(f, 0); },
       "51 1.0 0.0\n" + [] {
         std::string rows;
         for (int i = 0; i < 51; ++i) rows += "0 0\n";
         return rows;
       }()},
      {"6 forces", [](auto& f) { read_etc_block(f, 0, 0); },
       "6\n" + [] {
         std::string rows;
         for (int i = 0; i < 6; ++i) rows += "1 1 1 1 1\nF\n";
         return rows;
       }() + "1 1\n"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    auto file = reader(c.text);
    // The refusal ends the routine; run_in turns that into an exit code and the message boxes
    // shown, so the loop can go on to the next case.
    const EngineOutcome outcome = run_in(folder, [&] { c.read(file); });
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t" + over + "\tOK"});
  }
}

TEST(DoatsuReaders, AFileEndingInsideABlockIsRefused) {
  const std::string ended = "(ERROR)-報告書データファイル(DOATSU.SIK)が途中で終わっています.";
  const std::string full = doatsu_side(2, false) + doatsu_side(1, true);
  // Both cuts are moved back to the end of a line, so whole lines are missing and no number is
  // broken. The second cut, four bytes before the end, lies in the last line and drops just that
  // one.
  for (std::size_t cut : {full.size() / 2, full.size() - 4}) {
    ScratchFolder folder;
    auto file = reader(full.substr(0, full.rfind('\n', cut) + 1));
    const EngineOutcome outcome = run_in(folder, [&] { read_doatsu_block(file, 0, 0); });
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t" + ended + "\tOK"});
  }
  // The uncut text must pass, which proves that the two refusals above come from the cut.
  ScratchFolder folder;
  auto whole = reader(full);
  EXPECT_EQ(run_in(folder, [&] { read_doatsu_block(whole, 0, 0); }).exit_code, 0);
}

// EPCALC's DOATSU.SIK of the sample project (two situations, free earth support,
// no traction) read back block by block in the file's order, to its last line.
TEST(DoatsuReaders, SampleFileReadsBackInTheOrderOfItsBlocks) {
  auto file = kit::LineReader::open(std::filesystem::path(KPZ_SOURCE_DIR) /
                                    "tests/golden/cases/sample_quay_wall_epcalc/out/DOATSU.SIK");
  ASSERT_TRUE(file);
  ScratchFolder folder;
  report::EarthPressureReportHeader h;
  // The loop adds two entries per sub-case, so situation s of sub-case k sits at index 2k + s:
  // factors[2] is situation 0 of sub-case 1.
  std::vector<ho::DoatsuBlock> tables;
  std::vector<ho::PartialFactorSet> factors;
  const EngineOutcome outcome = run_in(folder, [&] {
    report::read_doatsu_header(*file, h);
    // The readers take lines from where the last one stopped, so this order must follow the file.
    // Only situation 1 has a shindo block, between its factors and its table; loads and other
    // forces come after both tables.
    for (int k : {0, 1, 2}) {
      factors.push_back(read_dganma_block(*file, 0, k).factors);
      tables.push_back(read_doatsu_block(*file, 0, k));
      factors.push_back(read_dganma_block(*file, 1, k).factors);
      read_shindo_block(*file, k);
      tables.push_back(read_doatsu_block(*file, 1, k));
      read_dosui_block(*file, k);
      read_kajyu_block(*file, 0, k);
      read_kajyu_block(*file, 1, k);
      read_etc_block(*file, 0, k);
      read_etc_block(*file, 1, k);
    }
  });
  // Must stop here on failure, because the checks below index into lists that a broken run leaves
  // short.
  ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  std::string rest;
  EXPECT_FALSE(file->next(rest)) << "the whole file is consumed: " << rest;
  // Header: 0 0 2 0 3 1 1 ... ; L.W.L. 0.0, R.W.L. 1.2, γw 10.1; free earth support.
  EXPECT_EQ(h.file.situations, 2);
  EXPECT_EQ(h.file.method_flag, 1);
  EXPECT_DOUBLE_EQ(h.file.water_unit_weight, 10.1);
  EXPECT_DOUBLE_EQ(h.file.residual_water_level, 1.2);
  // The persistent active table of sub-case 0: 7 layers, the first one above the coping.
  ASSERT_EQ(tables[0].active.layers.size(), 7u);
  EXPECT_EQ(tables[0].active.first_index, 1);
  EXPECT_DOUBLE_EQ(tables[0].active.layers[1].intensity[0], 2.911);  // q·Ka·cosδ = 10 × 0.2911
  EXPECT_EQ(tables[0].passive.layers.size(), 2u);
  EXPECT_EQ(factors[0].differs, 1);
  EXPECT_EQ(factors[2].differs, 0) << "sub-case 1 repeats the factors of sub-case 0";
}

}  // namespace
}  // namespace kpz::test
