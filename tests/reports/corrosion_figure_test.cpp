// The corrosion chart against hand-computed grid positions, and YAITA.FDM
// against the catalogues it is derived from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "engines/kit/readers.h"
#include "platform/textio.h"
#include "reports/common/corrosion_figure.h"
#include "tests/support/engine_harness.h"

namespace kpz::report {
namespace {

// Loss of section modulus per millimetre of corrosion for the five chart lines. The end points in
// the test tables follow from it: starting at Z 1000 and ending at 500, the lines stop at 500/50 =
// 10.000, 500/62.5 = 8.000, 500/75 = 6.667, 500/87.5 = 5.714 and 500/100 = 5.000.
const double kK[5] = {50, 62.5, 75, 87.5, 100};

void write_table(const std::string& lines) {
  std::ofstream out(kCorrosionChartFile, std::ios::binary);
  out << "# test table\r\n" << *to_cp932(lines);
}

std::vector<std::string> figure_lines(const char* name) {
  const auto bytes = read_file_bytes(name);
  // A missing file gives an empty list, so callers assert that it is not empty before they index
  // into it.
  return bytes ? split_lines(from_cp932_lossy(*bytes)) : std::vector<std::string>{};
}

int count_prefix(const std::vector<std::string>& lines, const std::string& prefix, const std::string& suffix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    // The size check must come before the subtraction, which would wrap around for a line shorter
    // than the suffix.
    return l.rfind(prefix, 0) == 0 && l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0;
  }));
}

TEST(CorrosionChart, TenMillimetresInStepsOfTwoWithTwoLinesEach) {
  test::EngineFolder folder;
  // The row reads: catalogue row 10, Z from 0 to 1000 in steps of 200 with 2 lines per step, t
  // from 0 to 10 in steps of 2 with 2 lines per step, the five line ends, the name. Two lines per
  // step of 2 mm make the 1 mm grid checked below.
  write_table("10,0,1000,200,2,0,10,2,2,10.000,8.000,6.667,5.714,5.000,\"SP-T\"\r\n");
  ASSERT_EQ(write_corrosion_table_figure(0, 0, 0, 10, 1000, 700, 700, kK, 5.0, 1), 0);
  const auto lines = figure_lines("FYAITA.PZK");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "FYAITA.PZK  腐食後矢板の断面表");
  EXPECT_EQ(lines[2], "Q  500 2500 3800  300 0 3");
  // Vertical grid lines every millimetre: X = 500 + t x 330, from Z min (2500) to Z max (300).
  for (int t = 0; t <= 10; ++t) {
    const int x = 500 + 330 * t;
    char expected[64];
    std::snprintf(expected, sizeof expected, "L %4d 2500 %4d  300 0 2", x, x);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1) << t;
  }
  // The loop above proves that the expected lines are there; this count proves that there are no
  // others. It takes full-height verticals with pen 2 only, so the design-point line, drawn with
  // pen 3, is not counted.
  const auto verticals = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, type = 0, pen = 0;
    return std::sscanf(l.c_str(), "L %d %d %d %d %d %d", &x1, &y1, &x2, &y2, &type, &pen) == 6 && x1 == x2 &&
           y1 == 2500 && y2 == 300 && pen == 2;
  });
  EXPECT_EQ(verticals, 11);
  // Labels 0, 2, ..., 10 under the axis: "0" at 500 - 15, "10" at 500 + 3300 - 30.
  const auto zero = std::find(lines.begin(), lines.end(), "K  485 2575   60   60    0 2");
  ASSERT_NE(zero, lines.end());
  // The text of a label stands on the line after its K record.
  EXPECT_EQ(*(zero + 1), "0");
  const auto ten = std::find(lines.begin(), lines.end(), "K 3770 2575   60   60    0 2");
  ASSERT_NE(ten, lines.end());
  EXPECT_EQ(*(ten + 1), "10");
  // Design point t 5.0, Z 700: X 2150, Y 2500 - 700 x 2.2 = 960.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "L 2150 2500 2150  960 0 3"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "L  500  960 2150  960 0 3"), lines.end());
  EXPECT_EQ(lines.back(), "(5.0,700)");
  // The alpha = 0 line from (0, Z0) to (10, 1000 - 500).
  EXPECT_NE(std::find(lines.begin(), lines.end(), "L  500  300 3800 1400 0 3"), lines.end());
}

TEST(CorrosionChart, ZMinAboveNinetyPercentShowsOnlyTheHundredTick) {
  test::EngineFolder folder;
  // The chart starts at Z 950, but 90 percent of Z0 is 900, which falls below it. Only the 100
  // percent tick, at 1000, is left in range.
  write_table("10,950,1000,10,1,0,10,2,2,1.000,0.800,0.667,0.571,0.500,\"SP-T\"\r\n");
  ASSERT_EQ(write_corrosion_table_figure(0, 0, 0, 10, 1000, 980, 980, kK, 0.2, 2), 0);
  const auto lines = figure_lines("FHKE.PZK");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "FHKE.PZK    腐食後控え矢板の断面表");
  // One tick at X 200 is expected. The searches below compare whole lines, so the axis label 1000
  // cannot pass for "100".
  EXPECT_EQ(count_prefix(lines, "L  200 ", " 0 3"), 1);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "100"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "90"), lines.end());
}

TEST(CorrosionChart, TitleFollowsTheCatalogueRow) {
  // The row number decides which makers' prefixes are put before the name, and the name is
  // repeated for each prefix. Rows 10 and 1 get the bare name.
  EXPECT_EQ(corrosion_chart_title(3, "SP-Ⅳ"), "ＫSP-Ⅳ");
  EXPECT_EQ(corrosion_chart_title(7, "A"), "ＦA  ＮＫA  ＫA  ＳＫA");
  EXPECT_EQ(corrosion_chart_title(12, "B"), "ＦB  ＮＫB  ＫB");
  EXPECT_EQ(corrosion_chart_title(10, "C"), "C");
  EXPECT_EQ(corrosion_chart_title(1, "D"), "D");
}

TEST(CorrosionChart, NothingDrawnForOtherPilesOrRowsTheTableLacks) {
  test::EngineFolder folder;
  // No YAITA.FDM here: other pile kinds, given materials and no corrosion never look for it.
  auto outcome = folder.run("", [] {
    // Each of the three calls changes one of the leading arguments that are 0, 0, 0 when a chart
    // is drawn. With no table in the folder, a call that went looking for it would end with exit
    // code 1, as the last step of this test shows.
    write_corrosion_table_figure(1, 0, 0, 10, 1000, 700, 700, kK, 5.0, 1);
    write_corrosion_table_figure(0, 0, 1, 10, 1000, 700, 700, kK, 5.0, 1);
    write_corrosion_table_figure(0, -1, 0, 10, 1000, 700, 700, kK, 5.0, 1);
  });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_TRUE(outcome.boxes.empty());
  EXPECT_FALSE(std::filesystem::exists("FYAITA.PZK"));
  // A catalogue row the table does not hold gives no figure rather than a division by zero.
  write_table("10,0,1000,200,2,0,10,2,2,10.000,8.000,6.667,5.714,5.000,\"SP-T\"\r\n");
  EXPECT_EQ(write_corrosion_table_figure(0, 0, 0, 99, 1000, 700, 700, kK, 5.0, 1), 0);
  EXPECT_FALSE(std::filesystem::exists("FYAITA.PZK"));
  // A missing table for a catalogue pile is an error.
  std::filesystem::remove(kCorrosionChartFile);
  // Run through the folder because this call ends in an error exit, which the outcome then reports
  // as exit code 1.
  auto missing = folder.run("", [] { write_corrosion_table_figure(0, 0, 0, 10, 1000, 700, 700, kK, 5.0, 1); });
  EXPECT_EQ(missing.exit_code, 1);
}

// A typo in the table is refused with its line and item, not drawn as another chart.
TEST(CorrosionChart, ATypoInTheTableIsRefusedNamingLineAndItem) {
  test::EngineFolder folder;
  write_table(
      "10,0,1000,200,2,0,10,2,2,10.000,8.000,6.667,5.714,5.000,\"SP-T\"\r\n"
      "11,0,1OOO,200,2,0,10,2,2,10.000,8.000,6.667,5.714,5.000,\"SP-U\"\r\n");
  // The chart asked for is row 10, which is correct and stands before the faulty row. The refusal
  // therefore shows that the whole table is checked, not just the row in use.
  auto outcome = folder.run("", [] { write_corrosion_table_figure(0, 0, 0, 10, 1000, 700, 700, kK, 5.0, 1); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], "error\t(ERROR)-YAITA.FDMの3行目の3番目の項目「1OOO」は数値として読めません.\tOK");
}

// The installed table keeps one line per catalogue section, by the rules its "#" lines state.
TEST(CorrosionChart, InstalledTableFollowsTheCatalogues) {
  const std::filesystem::path data = std::filesystem::path(KPZ_SOURCE_DIR) / "data";
  // Keyed by catalogue row number, so a row entered twice would overwrite itself and leave the map
  // smaller.
  std::map<int, std::vector<std::string>> table;
  std::map<int, std::string> table_names;
  {
    auto file = kit::LineReader::open(data / "YAITA.FDM");
    ASSERT_TRUE(file);
    kit::CsvSlots slots;
    for (int kind = kit::read_csv_line(*file, slots); kind != kit::kCsvEnd; kind = kit::read_csv_line(*file, slots)) {
      if (kind != kit::kCsvRecord) continue;
      std::vector<std::string> cells;
      // Slots hold numbers and quoted texts separately: 14 numbers, then the name as text 0. They
      // are copied into strings because the next read refills slots.
      for (std::size_t i = 0; i < 14; ++i) cells.emplace_back(slots.number(i));
      const int row = kit::token_to_int(cells[0]);
      table[row] = cells;
      table_names[row] = std::string(slots.text(0));
    }
  }
  int sections = 0;
  for (const char* name : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04", "YAITA.D05"}) {
    auto file = kit::LineReader::open(data / name);
    ASSERT_TRUE(file) << name;
    kit::CsvSlots slots;
    for (int kind = kit::read_csv_line(*file, slots); kind != kit::kCsvEnd; kind = kit::read_csv_line(*file, slots)) {
      if (kind != kit::kCsvRecord) continue;
      ++sections;
      const int row = kit::token_to_int(slots.number(0));
      SCOPED_TRACE(row);
      // Must stop the test here: table[row] on a missing key would insert an empty vector, which
      // cell() would then index out of bounds.
      ASSERT_TRUE(table.count(row));
      const auto& c = table[row];
      auto cell = [&c](int i) { return kit::token_to_double(c[static_cast<std::size_t>(i)]); };
      EXPECT_EQ(table_names[row], std::string(slots.text(0)));
      const double z0 = kit::token_to_double(slots.number(1));
      const double z_floor = kit::token_to_double(slots.number(9));
      const double t1_max = kit::token_to_double(slots.number(10));
      double smallest = z0;
      for (int u = 0; u < 5; ++u) {
        const double k = kit::token_to_double(slots.number(static_cast<std::size_t>(2 + u)));
        // A line ends at the greatest corrosion of the catalogue or where Z reaches its floor,
        // whichever comes first. With Z0 1000, floor 500, k 62.5 and a limit of 10 that is min(10,
        // 8) = 8. The tolerance covers an end point rounded to three decimals.
        const double t_end = std::min(t1_max, (z0 - z_floor) / k);
        EXPECT_NEAR(cell(9 + u), t_end, 0.0006) << u;
        smallest = std::min(smallest, z0 - k * cell(9 + u));
      }
      const double z_min = cell(1), z_max = cell(2), z_step = cell(3);
      // The axis starts at the last step strictly below the lowest line end. For a lowest value of
      // 500 and steps of 200 down from 1000, that is 400.
      EXPECT_LT(z_min, smallest);
      EXPECT_GT(z_min + z_step, smallest - 1e-6);
      // The top is the first step at or above Z0, and the range must be a whole number of steps.
      EXPECT_GE(z_max, z0);
      EXPECT_LT(z_max - z_step, z0);
      EXPECT_EQ(std::fmod(z_max - z_min, z_step), 0.0);
      EXPECT_GT(cell(4), 0);
      EXPECT_EQ(cell(5), 0.0);
      // The corrosion axis covers the greatest value with less than one step to spare: 9 in steps
      // of 2 gives 10.
      EXPECT_GE(cell(6), t1_max);
      EXPECT_LT(cell(6) - cell(7), t1_max);
      EXPECT_EQ(std::fmod(cell(6), cell(7)), 0.0);
      EXPECT_GT(cell(8), 0);
    }
  }
  // Every section was found in the table above, so equal counts mean that the table has no rows
  // beyond the catalogues.
  EXPECT_EQ(static_cast<int>(table.size()), sections);
}

}  // namespace
}  // namespace kpz::report
