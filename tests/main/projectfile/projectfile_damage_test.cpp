// Damaged and foreign files given to Open: each is refused with one box naming
// the reason, and the project that was open stays exactly as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/textio.h"
#include "project_fixture.h"

namespace kpz {
namespace {

using test::BoxLog;
using test::ScratchFolder;

// Each case puts something unusable at a path, loads a good project, then calls openfile on that
// path through the same refs(). The project's lines are taken just before the call and compared
// afterwards, so a load that stops halfway shows up as a difference.
const std::filesystem::path kSample = test::source_path("data/samples/sample_quay_wall.vk3");

std::unique_ptr<test::TestProject> open_project() {
  auto project = test::make_project();
  EXPECT_TRUE(openfile(test::template_path(), project->refs()).ok);
  // The title is changed after loading, so the later check covers a value held in memory and not
  // one just read from the template.
  project->info.title = "開いている岸壁";
  return project;
}

TEST(ProjectFileDamage, WhatIsNoProjectFileIsRefusedAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  const std::string sample = *read_file_bytes(kSample);
  const Case cases[] = {
      {"folder.vk3", [](const auto& path) { std::filesystem::create_directory(path); }, "ファイルではありません"},
      {"fifo.vk3", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "ファイルではありません"},
      {"huge.vk3",
       [&](const auto& path) {
         test::write_bytes(path, sample);
         // The file starts as a complete sample and is then stretched with zero bytes to 64 MiB
         // (67,108,864 bytes), so its size is what the refusal has to name.
         std::filesystem::resize_file(path, 64 * 1024 * 1024);
       },
       "大きすぎます"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(folder / c.name);
    auto project = open_project();
    const auto before = project_file_lines(project->refs());
    BoxLog log;
    const ProjectFileResult result = openfile(folder / c.name, project->refs());
    const auto boxes = log.lines();
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("読込みエラー"), std::string::npos);
    EXPECT_NE(boxes[0].find(c.reason), std::string::npos) << boxes[0];
    EXPECT_EQ(project->info.title, "開いている岸壁");
    EXPECT_EQ(project_file_lines(project->refs()), before);
  }
}

}  // namespace
}  // namespace kpz
