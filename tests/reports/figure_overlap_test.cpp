// The figures of every golden run read as a person reads them: no label text is
// drawn over another (level labels of nearby levels, failure angles of nearby
// slices, pressure labels). The numbers inside the load triangles are marks of
// the triangles, not labels, and stay where their triangle is.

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

}  // namespace
}  // namespace kpz::test
