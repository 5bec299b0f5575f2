// Load diagram of the embedment page against hand-computed layout points.

#include "reports/embprint/load_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/textio.h"
#include "tests/support/engine_harness.h"
#include "tests/support/figure_overlaps.h"

namespace kpz::report::embedment {
namespace {

neire::ReactionBlock table(const std::vector<std::array<double, 4>>& rows) {
  neire::ReactionBlock b;
  b.row_count = static_cast<int>(rows.size()) + 1;
  neire::ReactionRow first;  // row 0 is not drawn: an unloaded row above the first
  first.upper.level = rows.front()[0] + 2.0;
  first.lower.level = rows.front()[0];
  b.rows.push_back(first);
  for (const auto& [top, bottom, p_top, p_bottom] : rows) {
    neire::ReactionRow row;
    row.upper = {top, p_top, 0, 0, 0};
    row.lower = {bottom, p_bottom, 0, 0, 0};
    b.rows.push_back(row);
  }
  b.rows.emplace_back();
  return b;
}

// Active: 3.0 to 1.0 with no load, 1.0 to -2.0 from 10 to 20; passive -2.0 to -5.0 from 0 to 30.
const neire::ReactionBlock kActive = table({{3.0, 1.0, 0.0, 0.0}, {1.0, -2.0, 10.0, 20.0}});
const neire::ReactionBlock kPassive = table({{-2.0, -5.0, 0.0, 30.0}});

TEST(LoadDiagram, PressureAtALevel) {
  EXPECT_NEAR(calc_pressure_at_level(kActive, 0.0), 13.333, 1e-9);  // 10 + 10 x 1/3
  EXPECT_DOUBLE_EQ(calc_pressure_at_level(kActive, 1.0), 0.0);      // the row above's lower value
  EXPECT_DOUBLE_EQ(calc_pressure_at_level(kActive, -2.0), 20.0);
  EXPECT_DOUBLE_EQ(calc_pressure_at_level(kActive, 5.0), 0.0);
}

TEST(LoadDiagram, WallLevelsTakeTheDesignWaterLevelOnce) {
  EXPECT_EQ(wall_label_levels(kActive, kPassive, 1.0), (std::vector<double>{3.0, 1.0, -2.0, -5.0}));
  EXPECT_EQ(wall_label_levels(kActive, kPassive, 0.0), (std::vector<double>{3.0, 1.0, 0.0, -2.0, -5.0}));
  EXPECT_EQ(wall_label_levels(kActive, kPassive, 9.0), (std::vector<double>{3.0, 1.0, -2.0, -5.0}));
}

TEST(LoadDiagram, ZeroRowsDrawNothingAndTrianglesAreNumberedAtTheirCentroids) {
  test::EngineFolder folder;
  kit::CalFileInfo info{};
  ReportPage page("RPTQ1003.PDT", "t", info);
  ASSERT_EQ(write_embedment_load_figure(page, 0, kActive, kPassive, 1.0, 0), 0);
  EXPECT_EQ(page.lines().back(), "$1                  FRE_NMZ0.PZK");
  const auto bytes = read_file_bytes("FRE_NMZ0.PZK");
  ASSERT_TRUE(bytes);
  const auto lines = split_lines(from_cp932_lossy(*bytes));
  EXPECT_EQ(lines[0], "FRE_NMZ0.PZK  荷重図[永続状態]");
  // x: -30 .. 20 over 640 .. 4900 (85.2 a kN/m2, centre -5); y: 3.0 .. -5.0 over 500 .. 3600
  // (387.5 a metre). Wall x 3196; the loaded active row: U (4048, 1275), L (4900, 2437).
  // Triangle 1 (3196, 1275), U, (3196, 2437): centroid (3480, 1662.333), text at
  // (3465, 1692.333), on the page turned by 90 degrees (1692, 5900 - 3465).
  std::vector<std::pair<std::string, std::string>> numbers;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].rfind("K ", 0) == 0 && lines[i].find("  60   60   90 2") != std::string::npos &&
        lines[i + 1].find_first_not_of("0123456789") == std::string::npos)
      numbers.emplace_back(lines[i], lines[i + 1]);
  // The unloaded row has no triangle; the passive row's upper end lies on the wall: one triangle.
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_EQ(numbers[0], (std::pair<std::string, std::string>{"K 1692 2435   60   60   90 2", "1"}));
  EXPECT_EQ(numbers[1].second, "2");
  EXPECT_EQ(numbers[2].second, "1");
  // The wall line from level 3.0 to -5.0 at layout x 3196.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "L  500 2704 3600 2704 0 2"), lines.end());
}

bool has_line(const std::string& file, const std::string& line) {
  const auto bytes = read_file_bytes(file);
  if (!bytes) return false;
  const auto lines = split_lines(from_cp932_lossy(*bytes));
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(LoadDiagram, PortraitAreaFollowsThePassiveIntensityAtTheCut) {
  test::EngineFolder folder;
  kit::CalFileInfo info{};
  ReportPage page("RPTQ1013.PDT", "t", info);
  // Cut at -2.0, where the passive side has not started: x 0 .. 20 over 1600 .. 3260, wall at 1600.
  const auto to_two = table({{3.0, 1.0, 0.0, 0.0}, {1.0, -2.0, 10.0, 20.0}});
  ASSERT_EQ(write_reaction_load_figure(page, 0, kActive, kPassive, to_two, 1, 0), 0);
  EXPECT_EQ(page.lines().back(), "$1                  FREHNR01.PZK");
  EXPECT_TRUE(has_line("FREHNR01.PZK", "L 1600 1000 1600 5000 0 2"));
  // Cut at -3.0 with 10 kN/m2 passive there (the passive row ends at the cut): x -10 .. 20
  // over 100 .. 3260 (105.33 a kN/m2, centre 5), wall at 1680 - 5 x 105.33 = 1153.
  const auto to_three = table({{3.0, 1.0, 0.0, 0.0}, {1.0, -3.0, 10.0, 23.333}});
  ASSERT_EQ(write_max_moment_load_figure(page, 1, kActive, kPassive, to_three, 0), 0);
  EXPECT_EQ(page.lines().back(), "$1                  FRE_MO1.PZK");
  EXPECT_TRUE(has_line("FRE_MO1.PZK", "L 1153 1000 1153 5000 0 2"));
  EXPECT_TRUE(has_line("FRE_MO1.PZK", "L 1153 5000  100 5000 1 2"));  // passive 10 at the cut, dashed
}

// Rows of 0.2 m at the top of a 30 m wall are a few units high: their triangles
// hold no number, which then stands beside the wall with a leader; the numbers
// that fit stay at their centroids.
TEST(LoadDiagram, NumbersTooBigForTheirTrianglesStandBesideTheWall) {
  test::EngineFolder folder;
  kit::CalFileInfo info{};
  ReportPage page("RPTQ1003.PDT", "t", info);
  const auto active =
      table({{3.0, 2.8, 2.0, 4.0}, {2.8, 2.6, 4.0, 6.0}, {2.6, 2.4, 6.0, 8.0}, {2.4, -27.0, 8.0, 90.0}});
  const auto passive = table({{-10.0, -27.0, 0.0, 800.0}});
  ASSERT_EQ(write_embedment_load_figure(page, 0, active, passive, -30.0, 0), 0);
  const auto bytes = read_file_bytes("FRE_NMZ0.PZK");
  ASSERT_TRUE(bytes);
  const auto lines = split_lines(from_cp932_lossy(*bytes));
  int leaders = 0, numbers = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind("L ", 0) == 0 && lines[i].size() > 4 && lines[i].compare(lines[i].size() - 4, 4, " 0 1") == 0)
      ++leaders;
    if (lines[i].find("  60   60   90 2") != std::string::npos &&
        lines[i + 1].find_first_not_of("0123456789") == std::string::npos)
      ++numbers;
  }
  // Two triangles in each of the four active rows and one in the passive row; a
  // 0.2 m row is 3100 / 30 x 0.2 = 21 units high, less than half a number's 60, so
  // the six triangles of the three thin rows have their numbers beside the wall.
  EXPECT_EQ(numbers, 9);
  EXPECT_EQ(leaders, 6);
  const std::filesystem::path figure = std::filesystem::current_path() / "FRE_NMZ0.PZK";
  EXPECT_EQ(test::figures::overlaps(figure), std::vector<std::string>{});
  EXPECT_EQ(test::figures::crossed_texts_where_checked(figure), std::vector<std::string>{});
}

TEST(LoadDiagram, AllZeroLoadsAskWhetherToGoOnWithoutTheFigure) {
  test::EngineFolder folder;
  kit::CalFileInfo info{};
  const auto empty = table({{3.0, 1.0, 0.0, 0.0}, {1.0, -2.0, 0.0, 0.0}});
  ReportPage page("RPTQ4003.PDT", "t", info);
  const std::size_t before = page.lines().size();
  int result = 0;
  auto yes = folder.run("Yes\n", [&] { result = write_reaction_load_figure(page, 0, empty, empty, empty, 2, 0); });
  EXPECT_EQ(yes.exit_code, 0);
  EXPECT_EQ(result, -1);
  ASSERT_EQ(yes.boxes.size(), 1u);
  EXPECT_EQ(yes.boxes[0].substr(0, 7), "waring\t");
  EXPECT_EQ(page.lines().size(), before);
  EXPECT_FALSE(std::filesystem::exists("FREHNR02.PZK"));
  auto no = folder.run("No\n", [&] { write_reaction_load_figure(page, 0, empty, empty, empty, 2, 0); });
  EXPECT_EQ(no.exit_code, 1);
}

TEST(ExplanatoryFigure, FixedDrawingWrittenAlikeEveryTime) {
  test::EngineFolder folder;
  ASSERT_EQ(write_embedment_explanatory_figure(), 0);
  const auto first = read_file_bytes("FRE_NEI.PZK");
  ASSERT_TRUE(first);
  ASSERT_EQ(write_embedment_explanatory_figure(), 0);
  EXPECT_EQ(read_file_bytes("FRE_NEI.PZK"), first);
  const auto lines = split_lines(from_cp932_lossy(*first));
  // 39 records, 17 of them texts with their text lines, after the two header lines.
  ASSERT_EQ(lines.size(), 58u);
  EXPECT_EQ(lines[0], "FRE_NEI.PZK  説明図");
  EXPECT_EQ(lines[1], "46 23");
  EXPECT_EQ(lines[2], "L 2000  300 2000 2200 0 3");
  EXPECT_EQ(lines[4], "K 2000  300   60   60    0 2");
  EXPECT_EQ(lines[5], "タイ材取付け位置");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "L  700 1600 3150 1600 3 3"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Ｍp＝Ｆ･Ｍa"), lines.end());
  EXPECT_EQ(lines[lines.size() - 3], "Y 2650 1450 2450 1450 30 20 1");
  EXPECT_EQ(lines.back(), "Ｓa2");
}

}  // namespace
}  // namespace kpz::report::embedment
