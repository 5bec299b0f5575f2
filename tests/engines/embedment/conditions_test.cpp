/*
 * Checks how read_cal_nir fills NirConditions from the text of CAL_NIR.DAT and which contents it
 * refuses. Nearly every test starts from the golden sample, edits it in memory with replace, and
 * hands the bytes to read, which writes them to a scratch folder and returns the exit code and the
 * message boxes. The sample is CP932 while the literals here are UTF-8, so replace converts both
 * sides before it searches.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engines/embedment/conditions.h"
#include "platform/textio.h"
#include "tests/engines/embedment/embedment_harness.h"

using namespace kpz;
using namespace kpz::emb;

namespace {

// The condition file F5 writes for the sample quay wall.
std::string sample_cal_nir() {
  return read_file_bytes(std::filesystem::path(KPZ_SOURCE_DIR) /
                         "tests/golden/cases/sample_quay_wall_epcalc/in/CAL_NIR.DAT")
      .value();
}

std::string cp932(const std::string& utf8) { return to_cp932(utf8).value(); }

// Changes the first match only, so the search text must carry enough of the key to be unique. A
// failed ASSERT_NE leaves this helper but not the calling test, which goes on with the text
// unchanged.
void replace(std::string& text, const std::string& from_utf8, const std::string& to_utf8) {
  const std::string from = cp932(from_utf8);
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from_utf8;
  text.replace(at, from.size(), cp932(to_utf8));
}

// Each copy brings its own line end, the last one too. Put in front of a line end already in the
// file, the result leaves a blank line behind it.
std::string repeated(int n, const std::string& line) {
  std::string out;
  for (int i = 0; i < n; ++i) out += line + "\r\n";
  return out;
}

// Reads the text as CAL_NIR.DAT in a scratch folder.
test::EngineOutcome read(const std::string& bytes, NirConditions& c, int* result = nullptr) {
  ScratchFolder work;
  write_file_bytes_atomic(work / "CAL_NIR.DAT", bytes);
  return test::run_in_folder(work, "", [&] {
    const int r = read_cal_nir("CAL_NIR.DAT", c);
    // Stored only once read_cal_nir has returned, so a caller that starts from -1 can tell a
    // returned 0 from no return at all.
    if (result) *result = r;
  });
}

// The sample file with one line replaced is refused with the one box of the message.
void expect_refused(const std::string& line, const std::string& replacement, const std::string& message) {
  std::string file = sample_cal_nir();
  replace(file, line, replacement);
  NirConditions conditions;
  auto outcome = read(file, conditions);
  EXPECT_EQ(outcome.exit_code, 1) << replacement;
  // Stops here when there is no box, since boxes[0] below would then read past the end.
  ASSERT_EQ(outcome.boxes.size(), 1u) << replacement;
  EXPECT_EQ(outcome.boxes[0], test::error_box(message));
}

}  // namespace

TEST(CalNir, TheSampleFileByPosition) {
  NirConditions c;
  int result = -1;
  auto outcome = read(sample_cal_nir(), c, &result);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(c.form_number, 2);
  EXPECT_EQ(c.situation_count, 2);
  EXPECT_EQ(c.method, 1);
  EXPECT_EQ(c.safety_switch, 1);
  EXPECT_DOUBLE_EQ(c.seabed_level[0], -7.0);
  EXPECT_DOUBLE_EQ(c.ground_level, 3.0);
  EXPECT_DOUBLE_EQ(c.pile_top_level, 1.5);
  EXPECT_DOUBLE_EQ(c.tie_level, 1.0);
  EXPECT_DOUBLE_EQ(c.service_life, 50.0);
  EXPECT_DOUBLE_EQ(c.corrosion_rate[0], 0.1);
  EXPECT_DOUBLE_EQ(c.corrosion_rate[1], 0.02);
  EXPECT_DOUBLE_EQ(c.protection_rate, 0.9);
  EXPECT_EQ(c.significant_digits, 3);
  EXPECT_EQ(c.corrected_section_switch, 1);
  EXPECT_DOUBLE_EQ(c.length_unit, 0.5);
  EXPECT_EQ(c.chosen_pile_count, 0);
  EXPECT_EQ(c.moment_position_count, 0);
  EXPECT_DOUBLE_EQ(c.embedment_factor[0], 1.5);
  EXPECT_DOUBLE_EQ(c.stress_factor[0], 1.67);
  EXPECT_DOUBLE_EQ(c.embedment_factor[1], 1.2);
  EXPECT_DOUBLE_EQ(c.stress_factor[1], 1.12);
  EXPECT_DOUBLE_EQ(c.yield_factor[1], 1.0);
  EXPECT_DOUBLE_EQ(c.yield_factor[2], 1.0);
}

TEST(CalNir, ListsBlanksDashesAndKeys) {
  std::string file = sample_cal_nir();
  // Extra blanks before the value and before the $ must not change what is read.
  replace(file, "2 $検討SW", "   2   $検討SW");
  // Only the first of the two seabed levels becomes a dash; index 1 keeps the sample's -7.0.
  replace(file, "-7.00 $設計海底面高[常時]", "- $設計海底面高[常時]");
  // The count and its list go in together: the values are read by position, so 2 must be followed
  // by exactly two lines or whatever comes after would shift.
  replace(file, " 0 $任意矢板指定数", " 2 $任意矢板指定数\r\n 11 $任意矢板指定番号\r\n 12 $任意矢板指定番号");
  // One pipe takes six lines, from diameter to area. Checking the first (800) and the last (300)
  // below pins both ends of the group.
  replace(file, " 0 $鋼管矢板数",
          " 1 $鋼管矢板数\r\n800.0 $鋼管矢板外形\r\n12.0 $鋼管矢板厚さ\r\n 2 $継手有効間隔\r\n"
          "100.0 $鋼管矢板 I\r\n200.0 $鋼管矢板 Z\r\n300.0 $鋼管矢板 A");
  replace(file, " 0 $任意位置曲げモーメント算出個数",
          " 3 $任意位置曲げモーメント算出個数\r\n2.0 $標高\r\n4.5 $標高\r\n6.0 $標高");
  NirConditions c;
  ASSERT_EQ(read(file, c).exit_code, 0);
  EXPECT_EQ(c.situation_count, 2);
  EXPECT_EQ(c.seabed_level[0], 0.0) << "a lone dash reads as 0";
  EXPECT_DOUBLE_EQ(c.seabed_level[1], -7.0);
  EXPECT_EQ(c.chosen_pile_count, 2);
  EXPECT_EQ(c.chosen_piles[1], 12);
  EXPECT_EQ(c.chosen_added_pile_count, 0);
  ASSERT_EQ(c.steel_pipe_count, 1);
  EXPECT_DOUBLE_EQ(c.steel_pipes[0].outer_diameter, 800.0);
  EXPECT_DOUBLE_EQ(c.steel_pipes[0].area, 300.0);
  ASSERT_EQ(c.moment_position_count, 3);
  EXPECT_DOUBLE_EQ(c.moment_positions[2], 6.0);
  EXPECT_DOUBLE_EQ(c.embedment_factor[0], 1.5) << "the factors follow the lists";
  EXPECT_DOUBLE_EQ(c.stress_factor[1], 1.12);
}

// A negative corrosion would add steel to the wall: SP-IIIW would pass at 232.1
// against 295 where +0.1 mm a year makes it fail. So would a protection rate above
// 1, which removes more than the corrosion. The file is refused, naming the value.
TEST(CalNir, CorrosionValuesOutsideTheirDomainAreRefused) {
  // The doubled backslash puts a backslash and an n into the expected text, not a line break.
  const std::string negative = "\\n腐食速度・腐食しろ・耐用年数などは0以上にして下さい.";
  const std::string above_one = "\\n電気防食率は0以上1以下にして下さい.";
  // The message quotes the value as it is typed in the file, "2.00" and not 2, so replacement and
  // message must be changed together. A negative protection rate gets the negative text, not the
  // one for rates above 1.
  struct Case {
    const char* line;
    const char* replacement;
    std::string message;
  } cases[] = {
      {"0.100 $腐食速度[海側]", "-0.100 $腐食速度[海側]", "(ERROR)-CAL_NIR.DATの33行目の値「-0.100」が負です." + negative},
      {"0.020 $腐食速度[陸側]", "-1000000 $腐食速度[陸側]",
       "(ERROR)-CAL_NIR.DATの34行目の値「-1000000」が負です." + negative},
      {"0.0 $腐食しろ[水側]", "-2.0 $腐食しろ[水側]", "(ERROR)-CAL_NIR.DATの35行目の値「-2.0」が負です." + negative},
      {"0.0 $腐食しろ[陸側]", "-2.0 $腐食しろ[陸側]", "(ERROR)-CAL_NIR.DATの36行目の値「-2.0」が負です." + negative},
      {" 50 $前面矢板耐用年数", " -50 $前面矢板耐用年数", "(ERROR)-CAL_NIR.DATの32行目の値「-50」が負です." + negative},
      {"0.90 $電気防食率", "-0.90 $電気防食率", "(ERROR)-CAL_NIR.DATの38行目の値「-0.90」が負です." + negative},
      {"0.90 $電気防食率", "2.00 $電気防食率", "(ERROR)-CAL_NIR.DATの38行目の値「2.00」が1を超えています." + above_one},
      {"0.90 $電気防食率", "1.01 $電気防食率", "(ERROR)-CAL_NIR.DATの38行目の値「1.01」が1を超えています." + above_one},
      {" 50 $電気防食耐用年数", " -5 $電気防食耐用年数", "(ERROR)-CAL_NIR.DATの39行目の値「-5」が負です." + negative},
  };
  for (const auto& c : cases) expect_refused(c.line, c.replacement, c.message);
  // The bounds themselves are accepted: a corrosion rate of 0 and a protection rate of exactly 1.
  for (auto [line, replacement] : {std::pair{"0.100 $腐食速度[海側]", "0 $腐食速度[海側]"},
                                   std::pair{"0.90 $電気防食率", "1.00 $電気防食率"}}) {
    std::string file = sample_cal_nir();
    replace(file, line, replacement);
    NirConditions conditions;
    EXPECT_EQ(read(file, conditions).exit_code, 0) << replacement << ": inside the domain";
  }
}

TEST(CalNir, CountsOverTheirListsAreRefused) {
  // Each list is one entry over its capacity and supplied in full, 17 * 6 = 102 lines for the
  // pipes, so the message about missing data cannot be the one that appears. A count of -1 gets
  // the same message as one that is too large.
  struct Case {
    const char* line;
    std::string replacement;
    const char* message;
  } cases[] = {
      {" 0 $任意矢板指定数", " 51 $任意矢板指定数\r\n" + repeated(51, " 1"),
       "(ERROR)-任意矢板指定数が50を超えています."},
      {" 0 $任意追加矢板指定数", " 51 $任意追加矢板指定数\r\n" + repeated(51, " 1"),
       "(ERROR)-任意追加矢板指定数が50を超えています."},
      {" 0 $鋼管矢板数", " 17 $鋼管矢板数\r\n" + repeated(17 * 6, "1.0"), "(ERROR)-鋼管矢板数が16を超えています."},
      {" 0 $任意位置曲げモーメント算出個数", " 101 $任意位置曲げモーメント算出個数\r\n" + repeated(101, "1.0"),
       "(ERROR)-任意位置曲げモーメント算出個数が100を超えています."},
      {" 0 $任意矢板指定数", " -1 $任意矢板指定数", "(ERROR)-任意矢板指定数が50を超えています."},
  };
  for (const auto& c : cases) expect_refused(c.line, c.replacement, c.message);
  // Exactly at the capacity is fine.
  std::string file = sample_cal_nir();
  // The line end of the replaced line follows: no blank line is left before the factors.
  replace(file, " 0 $任意位置曲げモーメント算出個数",
          " 100 $任意位置曲げモーメント算出個数\r\n" + repeated(99, "1.0") + "1.0");
  NirConditions conditions;
  // The 99 repeated lines and the final one make up the 100 announced values.
  EXPECT_EQ(read(file, conditions).exit_code, 0);
  EXPECT_EQ(conditions.moment_position_count, 100);
}

TEST(CalNir, AMissingFileIsReportedAndAShortOneRefused) {
  ScratchFolder work;
  NirConditions c;
  // Any value but 0 would do; it makes the clearing visible.
  c.method = 7;
  // Called without run_in_folder, because a missing file comes back as the return value 1 and does
  // not end the run.
  EXPECT_EQ(read_cal_nir(work / "CAL_NIR.DAT", c), 1);
  EXPECT_EQ(c.method, 0) << "the record is left cleared";

  const std::string full = sample_cal_nir();
  // Cuts are in bytes: an empty file, half of it, and all but the last 30, which shows that data
  // is still needed near the very end. An empty file is refused with a box, unlike a missing one.
  for (std::size_t keep : {std::size_t{0}, full.size() / 2, full.size() - 30}) {
    NirConditions cut;
    auto outcome = read(full.substr(0, keep), cut);
    EXPECT_EQ(outcome.exit_code, 1) << keep;
    ASSERT_EQ(outcome.boxes.size(), 1u) << keep;
    EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-計算条件ファイル(CAL_NIR.DAT)のデータが不足しています."));
  }
}
