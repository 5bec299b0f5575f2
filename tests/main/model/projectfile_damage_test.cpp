// Damaged and foreign files given to Open: each is refused with one box naming
// the reason, and the project that was open stays exactly as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/textio.h"
#include "tests/main/model/old_files.h"
#include "tests/main/model/project_fixture.h"

namespace kpz {
namespace {

using test::BoxLog;
using test::ScratchFolder;

const std::filesystem::path kSample = test::source_path("data/samples/sample_quay_wall.vk3");

std::unique_ptr<test::TestProject> open_project() {
  auto project = test::make_project();
  EXPECT_TRUE(openfile(test::template_path(), project->refs()).ok);
  project->info.title = "開いている岸壁";
  return project;
}

std::string crlf_cp932(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += *to_cp932(line) + "\r\n";
  return bytes;
}

std::string utf8_crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The sample under another title, in UTF-8. The UTF-8 bytes of this title also
// decode as CP932, into different characters.
std::vector<std::string> sample_titled_in_utf8() {
  auto lines = *read_text_lines(kSample);
  lines[1] = "\"北岸壁A\"";
  return lines;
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
         std::filesystem::resize_file(path, 64 * 1024 * 1024);
       },
       "大きすぎます"},
      {"cr_only.vk3",
       [&](const auto& path) {
         std::string bytes = sample;
         std::erase(bytes, '\n');
         test::write_bytes(path, bytes);
       },
       "改行"},
      {"utf8.vk3", [](const auto& path) { test::write_bytes(path, utf8_crlf(sample_titled_in_utf8())); }, "UTF-8"},
      {"utf8_bom.vk3",
       [](const auto& path) { test::write_bytes(path, "\xEF\xBB\xBF" + utf8_crlf(sample_titled_in_utf8())); },
       "UTF-8"},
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

// Half-width katakana in CP932 can look like two-byte UTF-8 ("ﾄｳ" is C4 B3); such a
// project is the engineer's own and opens.
TEST(ProjectFileDamage, ACp932TitleOfHalfWidthKatakanaIsNoUtf8) {
  auto lines = *read_text_lines(kSample);
  lines[1] = "\"ﾄｳ\"";
  ASSERT_EQ(*to_cp932("ﾄｳ"), "\xC4\xB3");
  ScratchFolder folder;
  test::write_bytes(folder / "katakana.vk3", crlf_cp932(lines));
  auto project = open_project();
  BoxLog log;
  EXPECT_TRUE(openfile(folder / "katakana.vk3", project->refs()).ok);
  EXPECT_EQ(project->info.title.rfind("ﾄｳ", 0), 0u);
}

// This version writes all 165 records, so a file of it that ends early at any
// byte, a record boundary included, was cut short and is no older version.
TEST(ProjectFileDamage, AFileOfThisVersionCutAnywhereIsRefused) {
  const std::string sample = *read_file_bytes(kSample);
  ScratchFolder folder;
  const auto path = folder / "cut.vk3";
  auto project = open_project();
  const auto before = project_file_lines(project->refs());
  int opened = 0;
  for (std::size_t keep = 1; keep < sample.size(); ++keep) {
    test::write_bytes(path, sample.substr(0, keep));
    BoxLog log;
    if (openfile(path, project->refs()).ok) {
      ++opened;
      ADD_FAILURE() << "opened when cut after byte " << keep;
      project = open_project();
    }
  }
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(project_file_lines(project->refs()), before);
}

// An older version's file may end after any group; one that ends inside a line
// was cut there, and its last number may have lost digits ("40" read as "4").
TEST(ProjectFileDamage, AnOlderFileCutInsideALineIsRefused) {
  const std::string old = crlf_cp932(test::OldFile(14, 0).lines(165));
  ScratchFolder folder;
  const auto path = folder / "cut.vk2";
  int read_as_older = 0;
  auto project = open_project();
  const auto before = project_file_lines(project->refs());
  for (std::size_t keep = 1; keep < old.size(); ++keep) {
    test::write_bytes(path, old.substr(0, keep));
    BoxLog log;
    const ProjectFileResult result = openfile(path, project->refs());
    if (old[keep - 1] != '\n') {
      EXPECT_FALSE(result.ok) << "cut after byte " << keep;
    } else if (result.ok) {
      ++read_as_older;
      EXPECT_EQ(project->app.modified_by_upgrade, 1);
    }
    if (result.ok) {
      project = open_project();
    } else {
      EXPECT_EQ(project_file_lines(project->refs()), before) << keep;
    }
  }
  EXPECT_GT(read_as_older, 50) << "every cut between groups reads as an older file";
}

TEST(ProjectFileDamage, NegativeRowCountsReadAsEmptyTables) {
  const auto lines = *read_text_lines(kSample);
  auto intact = test::make_project();
  ASSERT_TRUE(read_project_lines(lines, intact->refs()).ok);
  struct Case {
    int line;  // 1-based line of the count in the sample
    const char* count;
    std::function<std::int16_t(const DesignData&)> read;
  };
  const Case cases[] = {
      {243, "-5", [](const DesignData& d) { return d.NdatsJk.grid_set_a[2][0].count; }},  // record 83
      {270, "-3", [](const DesignData& d) { return d.YaitaJk.moment_level_count; }},      // record 120
  };
  for (const Case& c : cases) {
    auto damaged = lines;
    damaged[c.line - 1] = c.count;
    auto project = test::make_project();
    ASSERT_TRUE(read_project_lines(damaged, project->refs()).ok) << c.line;
    EXPECT_EQ(c.read(project->design), 0) << c.line;
    EXPECT_EQ(project_file_lines(project->refs()), project_file_lines(intact->refs())) << "the records after it in place";
  }
}

TEST(ProjectFileDamage, ABracketedTitleOfAnUntaggedFileIsNoVersion) {
  auto lines = test::OldFile(0, 0).lines(26);
  lines[0] = "\"<3号岸壁>\"";
  auto project = test::make_project();
  BoxLog log;
  const ProjectFileResult result = read_project_lines(lines, project->refs());
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(project->info.file_version, 0);
  EXPECT_EQ(project->info.title.substr(0, 12), "<3号岸壁>");
}

}  // namespace
}  // namespace kpz
