// Every shipped project and the new-project template, opened and saved under
// another name, give the same bytes, and nothing counts as changed after
// opening or saving it: the pages show exactly what the files hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

using ProjectRoundTripTest = PagesTest;

// The companion of a project with this extension, whatever the case of the extension.
std::filesystem::path companion(const std::filesystem::path& project, const std::string& extension) {
  for (const auto& entry : std::filesystem::directory_iterator(project.parent_path())) {
    if (entry.path().stem() != project.stem()) continue;
    std::string found = entry.path().extension().string();
    std::transform(found.begin(), found.end(), found.begin(), [](unsigned char c) { return std::toupper(c); });
    if (found == extension) return entry.path();
  }
  return {};
}

// Equal, or equal but for one line the saving program adds or renews (a stamp).
bool same_but_a_stamp(std::vector<std::string> a, std::vector<std::string> b) {
  if (a == b) return true;
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (a.size() == b.size())
    return std::equal(a.begin() + static_cast<long>(i) + 1, a.end(), b.begin() + static_cast<long>(i) + 1);
  return std::equal(a.begin() + static_cast<long>(i), a.end(), b.begin() + static_cast<long>(i) + 1);
}

// "line n: was / now" for the first line that differs, "" when none does.
std::string first_difference(const std::vector<std::string>& was, const std::vector<std::string>& now) {
  for (std::size_t i = 0; i < std::max(was.size(), now.size()); ++i) {
    const std::string a = i < was.size() ? was[i] : "(none)", b = i < now.size() ? now[i] : "(none)";
    if (a != b) return "line " + std::to_string(i + 1) + ": " + a + " / " + b;
  }
  return {};
}

TEST_F(ProjectRoundTripTest, EverySampleAndTheTemplateOpenUnchangedAndSaveByteForByte) {
  Form1& f = start_with_pages();
  const std::vector<std::filesystem::path> paths = template_and_samples();
  ASSERT_GT(paths.size(), 2u);
  int n = 0;
  for (const std::filesystem::path& path : paths) {
    SCOPED_TRACE(path.filename().string());
    ASSERT_TRUE(load_project(f, path.string()));
    EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(confirm_close(f)); }).empty()) << "closing right after opening asks";

    const std::filesystem::path saved = projects() / ("round_trip_" + std::to_string(n++) + ".vk3");
    answers({saved.string()});
    ASSERT_TRUE(file_add(f));
    EXPECT_EQ(first_difference(lines_of(path), lines_of(saved)), "") << "Save As changed the project";
    EXPECT_TRUE(bytes_of(saved) == bytes_of(path)) << "Save As changed the project's bytes";
    for (const char* extension : {".KYT", ".PCY", ".HKS", ".VKG"}) {
      const std::filesystem::path source = companion(path, extension);
      if (source.empty()) continue;
      EXPECT_TRUE(same_but_a_stamp(lines_of(source), lines_of(companion(saved, extension)))) << extension;
    }
    EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(confirm_close(f)); }).empty()) << "closing right after Save As asks";

    ASSERT_TRUE(load_project(f, saved.string()));
    EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(confirm_close(f)); }).empty()) << "closing after opening the copy asks";
  }
}

}  // namespace
}  // namespace kpz::test
