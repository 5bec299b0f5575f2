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

TEST(FigureLabelsOfGoldenRuns, NoLabelIsDrawnOverAnother) {
  const fs::path cases = fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases";
  std::vector<std::string> found;
  int figure_count = 0;
  for (const auto& entry : fs::directory_iterator(cases)) {
    if (!fs::is_directory(entry.path() / "out")) continue;
    for (const auto& file : fs::directory_iterator(entry.path() / "out")) {
      if (file.path().extension() != ".PZK") continue;
      ++figure_count;
      const auto more = figures::overlaps(file.path());
      found.insert(found.end(), more.begin(), more.end());
    }
  }
  EXPECT_EQ(found, std::vector<std::string>{});
  EXPECT_GT(figure_count, 50);
}

TEST(FigureLabelsOfGoldenRuns, NoLineRunsThroughALabel) {
  const fs::path cases = fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases";
  std::vector<std::string> found;
  int figure_count = 0;
  for (const auto& entry : fs::directory_iterator(cases)) {
    if (!fs::is_directory(entry.path() / "out")) continue;
    for (const auto& file : fs::directory_iterator(entry.path() / "out")) {
      const std::string name = file.path().filename().string();
      if (file.path().extension() != ".PZK") continue;
      if (name.rfind("SJOKEN", 0) == 0 || name.rfind("ZM_", 0) == 0 || name.rfind("FRE", 0) == 0) ++figure_count;
      const auto more = figures::crossed_texts_where_checked(file.path());
      found.insert(found.end(), more.begin(), more.end());
    }
  }
  EXPECT_EQ(found, std::vector<std::string>{});
  EXPECT_GT(figure_count, 20);
}

}  // namespace
}  // namespace kpz::test
