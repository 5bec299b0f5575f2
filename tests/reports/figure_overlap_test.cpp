// The figures of every golden run read as a person reads them: no text is drawn
// over another (level labels of nearby levels, failure angles of nearby slices,
// pressure labels, the numbers of the load triangles), and on the figures whose
// texts the system places no line runs through one (surcharge arrows over the
// ground's level, a moment curve through a level label, a triangle's outline
// through its number).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/figure_overlaps.h"

namespace kpz::test {
namespace {

namespace fs = std::filesystem;

// Every figure the golden runs expect.
std::vector<fs::path> golden_figures() {
  std::vector<fs::path> figures;
  for (const auto& entry : fs::directory_iterator(fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases")) {
    if (!fs::is_directory(entry.path() / "out")) continue;
    for (const auto& file : fs::directory_iterator(entry.path() / "out"))
      if (file.path().extension() == ".PZK") figures.push_back(file.path());
  }
  return figures;
}

TEST(FigureLabelsOfGoldenRuns, NoLabelIsDrawnOverAnother) {
  std::vector<std::string> found;
  const std::vector<fs::path> figures = golden_figures();
  for (const fs::path& figure : figures) {
    const auto more = figures::overlaps(figure);
    found.insert(found.end(), more.begin(), more.end());
  }
  EXPECT_EQ(found, std::vector<std::string>{});
  EXPECT_GT(figures.size(), 50u);
}

TEST(FigureLabelsOfGoldenRuns, NoLineRunsThroughALabel) {
  std::vector<std::string> found;
  int checked = 0;
  for (const fs::path& figure : golden_figures()) {
    const std::string name = figure.filename().string();
    if (name.rfind("SJOKEN", 0) == 0 || name.rfind("ZM_", 0) == 0 || name.rfind("FRE", 0) == 0) ++checked;
    const auto more = figures::crossed_texts_where_checked(figure);
    found.insert(found.end(), more.begin(), more.end());
  }
  EXPECT_EQ(found, std::vector<std::string>{});
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace kpz::test
