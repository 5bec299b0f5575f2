// Designs whose moment curves run beyond the ground, the pile top or the toe, run
// whole from their condition files through the books: NEIRE's curves start at the top
// of the superstructure and may run down to a given virtual seabed, and every row
// of them is drawn in the wall's moment diagrams.
//   superstructure_above_ground: superstructure top +2.10 above the ground +1.60,
//     pile top and tie below both; the curves run from +2.10 down to -14.50.
//   virtual_seabed_below_toe: a given virtual seabed at -7.75 below the toe; the
//     persistent curve runs from +0.70 down to -7.75.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/textio.h"
#include "tests/golden/program_folder.h"
#include "tests/support/case_names.h"

namespace fs = std::filesystem;

namespace {

using kpz::test::read_all;
using kpz::test::utf8_lines;

// The levels of the drawn rows (0 to n - 1) of the first moment block under the title.
std::vector<double> curve_levels(const std::vector<std::string>& sik, const std::string& title) {
  std::vector<double> levels;
  for (std::size_t i = 0; i < sik.size(); ++i) {
    if (sik[i] != title) continue;
    const int n = std::stoi(sik.at(i + 1));
    for (int r = 0; r < n; ++r) levels.push_back(std::stod(sik.at(i + 2 + static_cast<std::size_t>(r))));
    break;
  }
  return levels;
}

struct Diagram {
  std::vector<std::pair<int, std::string>> labels;  // (y, text) of the depth labels
  std::vector<int> stroke_ends;                     // y of both ends of every curve stroke
};

Diagram read_diagram(const fs::path& file) {
  const std::vector<std::string> lines = utf8_lines(file);
  Diagram d;
  bool curve = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, style = 0, pen = 0;
    if (lines[i] == "#   ﾓｰﾒﾝﾄ Ｍ") curve = true;
    if (std::sscanf(lines[i].c_str(), "K %d %d", &x1, &y1) == 2 && y1 >= 1000 && i + 1 < lines.size() && !curve)
      d.labels.emplace_back(y1, lines[i + 1]);
    if (curve && std::sscanf(lines[i].c_str(), "L %d %d %d %d %d %d", &x1, &y1, &x2, &y2, &style, &pen) == 6 &&
        pen == 3)
      d.stroke_ends.insert(d.stroke_ends.end(), {y1, y2});
  }
  return d;
}

std::string level_text(double level) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", level);
  return text;
}

struct Figure {
  const char* name;
  const char* title;  // of the NEIRE.SIK block it draws
  double first, last;
};

struct Design {
  const char* name;  // the fixture's folder

  std::vector<Figure> figures;
  std::vector<const char*> anchorage_pages;
};

void PrintTo(const Design& design, std::ostream* out) { *out << design.name; }

class MomentCurveRange : public ::testing::TestWithParam<Design> {};

TEST_P(MomentCurveRange, TheChainRunsThroughAndTheDiagramsHoldEveryRow) {
  const Design& design = GetParam();
  ScratchFolder scratch;
  const fs::path folder = scratch.path();
  kpz::test::build_program_folder(folder);
  const fs::path fixture = fs::path(KPZ_SOURCE_DIR) / "tests/golden/fixtures" / design.name;
  for (const auto& entry : fs::directory_iterator(fixture))
    fs::copy_file(entry.path(), folder / entry.path().filename());
  unsetenv("KPZ_ANSWERS");

  for (const char* program : {"EPCALC", "EPPRINT", "NEIRE", "EMBPRINT", "HIKAE", "ANCPRINT"}) {
    const kpz::RunResult result =
        kpz::run_executable("/bin/sh", {"-c", std::string("exec ./") + program + " 2>.stderr"}, folder);
    ASSERT_TRUE(result.exited_with(0)) << program << ": " << result.exit_code << " " << result.detail << "\n"
                                       << kpz::from_cp932_lossy(read_all(folder / ".stderr"));
  }
  EXPECT_TRUE(fs::exists(folder / "RPTQ3000.PDT"));  // the sheet-pile decision closes the embedment chapter
  for (const char* page : design.anchorage_pages) EXPECT_TRUE(fs::exists(folder / page)) << page;

  const std::vector<std::string> sik = utf8_lines(folder / "NEIRE.SIK");
  for (const Figure& figure : design.figures) {
    SCOPED_TRACE(figure.name);
    const std::vector<double> levels = curve_levels(sik, figure.title);
    ASSERT_GE(levels.size(), 2u);
    EXPECT_DOUBLE_EQ(levels.front(), figure.first);
    EXPECT_DOUBLE_EQ(levels.back(), figure.last);
    const Diagram diagram = read_diagram(folder / figure.name);
    ASSERT_FALSE(diagram.labels.empty());
    // The depth axis runs from row 0 at y 1000 to row n - 1 at y 6000.
    EXPECT_EQ(diagram.labels.front(), std::make_pair(1000, level_text(levels.front())));
    EXPECT_EQ(diagram.labels.back(), std::make_pair(6000, level_text(levels.back())));
    // Each row lies on a stroke end: y = 1000 + trunc((top - level) * 5000 / range).
    const double factor = 5000.0 / std::fabs(levels.front() - levels.back());
    for (double level : levels) {
      const int y = 1000 + static_cast<int>((levels.front() - level) * factor);
      bool found = false;
      for (int end : diagram.stroke_ends) found = found || std::abs(end - y) <= 1;
      EXPECT_TRUE(found) << "no stroke ends at the row " << level << " (y " << y << ")";
    }
  }
}

const char* const kPersistent = "$ フリーアースサポート法曲げモーメントデータ[永続状態]";
const char* const kVariable = "$ フリーアースサポート法曲げモーメントデータ[変動状態]";

INSTANTIATE_TEST_SUITE_P(Designs, MomentCurveRange,
                         ::testing::Values(Design{"superstructure_above_ground",
                                                  {{"ZM_ZMT00.PZK", kPersistent, 2.1, -14.5},
                                                   {"ZM_ZMT01.PZK", kVariable, 2.1, -14.5}},
                                                  {"RPTQ3010.PDT", "RPTQ3070.PDT"}},
                                           Design{"virtual_seabed_below_toe",
                                                  {{"ZM_ZMT00.PZK", kPersistent, 0.7, -7.75}},
                                                  {"RPTQ3010.PDT", "RPTQ3031.PDT", "RPTQ3070.PDT"}}),
                         kpz::test::CaseName());

}  // namespace
