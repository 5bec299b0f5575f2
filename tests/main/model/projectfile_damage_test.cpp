// Damaged and foreign files given to Open: each is refused with one box naming
// the reason, and the project that was open stays exactly as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>

#include "main/model/helpers.h"
#include "platform/textio.h"
#include "tests/main/cp932_lines.h"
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
  test::write_bytes(folder / "katakana.vk3", test::cp932_crlf(lines));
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
  const std::string old = test::cp932_crlf(test::OldFile(14, 0).lines(165));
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

namespace kpz {
namespace {

// Every character of CP932 in classes, as UTF-8: ASCII, half-width katakana, the
// double-byte rows by what they hold.
std::map<std::string, std::vector<std::string>> cp932_classes() {
  std::map<std::string, std::vector<std::string>> classes;
  for (int c = 0x20; c < 0x7F; ++c)
    if (c != '"') classes["ascii"].push_back(std::string(1, static_cast<char>(c)));
  for (int c = 0xA1; c <= 0xDF; ++c) classes["half-width katakana"].push_back(*from_cp932(std::string(1, static_cast<char>(c))));
  auto row_class = [](int lead) -> const char* {
    if (lead <= 0x84) return "symbols, letters and kana";
    if (lead <= 0x87) return "NEC special";
    if (lead <= 0x9F) return "first-level kanji";
    if (lead <= 0xEA) return "second-level kanji";
    if (lead <= 0xEE) return "NEC-selected IBM extensions";
    return "IBM extensions";
  };
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const auto text = from_cp932(bytes);
      // A character with two codes (NEC-selected and IBM) is saved under one of them; it reads back the same.
      if (text) classes[row_class(lead)].push_back(*text);
    }
  }
  return classes;
}

// Writes the project as a save does (the same writer, the same encoding) and opens it again.
std::string save_and_reopen_title(const std::string& title, const ScratchFolder& folder) {
  auto project = test::make_project();
  EXPECT_TRUE(openfile(test::template_path(), project->refs()).ok);
  project->info.title = title;
  test::write_bytes(folder / "title.vk3", test::cp932_crlf(project_file_lines(project->refs())));
  auto reopened = test::make_project();
  BoxLog log;
  const ProjectFileResult result = openfile(folder / "title.vk3", reopened->refs());
  if (!result.ok) return "refused: " + result.error;
  return std::string(trim_blanks(reopened->info.title));
}

// A project saved under any CP932 title opens again with that title, including
// titles whose bytes also happen to be valid UTF-8 ("爐ｺ" is E0 A2 BA).
TEST(ProjectFileDamage, TitlesOfEveryCp932CharacterClassSaveAndReopen) {
  ScratchFolder folder;
  const auto classes = cp932_classes();
  ASSERT_EQ(classes.size(), 8u);
  for (const auto& [name, characters] : classes) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(characters.empty());
    // Runs of 16 consecutive characters cover the whole class.
    for (std::size_t start = 0; start < characters.size(); start += 16) {
      std::string title;
      for (std::size_t i = start; i < std::min(start + 16, characters.size()); ++i) title += characters[i];
      title = std::string(trim_blanks(title));
      if (title.empty()) continue;
      ASSERT_EQ(save_and_reopen_title(title, folder), title);
    }
  }
  // A second-level kanji and a half-width katakana, as in "爐ｺ": the pairs whose
  // bytes are valid three-byte UTF-8.
  const auto& kana = classes.at("half-width katakana");
  int pairs = 0;
  for (const std::string& kanji : classes.at("second-level kanji")) {
    const std::string bytes = *to_cp932(kanji);
    const auto trail = static_cast<unsigned char>(bytes[1]);
    if (trail < 0x80 || trail > 0xBF || static_cast<unsigned char>(bytes[0]) > 0xEA) continue;
    const std::string title = kanji + kana[pairs % 31];  // ｡ to ｿ: the bytes A1 to BF
    ASSERT_EQ(save_and_reopen_title(title, folder), title);
    ++pairs;
  }
  EXPECT_GT(pairs, 600);
  // Titles as engineers write them, every class together.
  for (const char* title : {"爐ｺ", "第２岸壁（－10ｍ）ｹｰｿﾝ式 Ⅰ期 ①", "鋼矢板式岸壁 No.3 ﾀｲﾛｯﾄﾞ", "髙﨑港 纊褜 ｱｲｳ ΑΒΓ АБВ ─│┌"})
    EXPECT_EQ(save_and_reopen_title(title, folder), title);
}

}  // namespace
}  // namespace kpz

namespace kpz {
namespace {

// A file of this version holds one record per line: lines swapped, joined or
// split would put values into the wrong fields, and values no field holds
// would reach the condition files. Each is refused naming its line.
TEST(ProjectFileDamage, RecordsOnTheWrongLinesAndValuesNoFieldHoldsAreRefused) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> change;
    std::string reason;
  };
  const Case cases[] = {
      {"records 4 and 5 swapped", [](auto& lines) { std::swap(lines[3], lines[4]); },
       "行の項目数が記録の項目数と合いません。（4 行目）"},
      {"records 5 and 6 joined",
       [](auto& lines) {
         lines[4] += "," + lines[5];
         lines.erase(lines.begin() + 5);
       },
       "行の項目数が記録の項目数と合いません。（5 行目）"},
      {"record 4 split",
       [](auto& lines) {
         lines.insert(lines.begin() + 4, lines[3].substr(lines[3].find(',', 10) + 1));
         lines[3].resize(lines[3].find(',', 10));
       },
       "行の項目数が記録の項目数と合いません。（4 行目）"},
      {"title and record 3 on one line", [](auto& lines) { lines[1] += "," + lines[2], lines.erase(lines.begin() + 2); },
       "行の項目数が記録の項目数と合いません。（2 行目）"},
      {"a bottom depth of 1e100", [](auto& lines) { lines[4].replace(lines[4].rfind(",-30"), 4, ",-1e100"); },
       "数値の範囲を超える値「-1e100」があります。（5 行目）"},
      {"a level of 1.5e15", [](auto& lines) { lines[4].replace(0, 3, "1.5e15"); },
       "数値の範囲を超える値「1.5e15」があります。（5 行目）"},
      {"nan", [](auto& lines) { lines[4].replace(0, 3, "nan"); }, "数値が必要な位置に「nan」があります。（5 行目）"},
      {"1e400", [](auto& lines) { lines[4].replace(0, 3, "1e400"); }, "数値が必要な位置に「1e400」があります。（5 行目）"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = *read_text_lines(kSample);
    c.change(lines);
    test::write_bytes(folder / "changed.vk3", test::cp932_crlf(lines));
    auto project = open_project();
    const auto before = project_file_lines(project->refs());
    BoxLog log;
    const ProjectFileResult result = openfile(folder / "changed.vk3", project->refs());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(project_file_lines(project->refs()), before);
  }
  // The largest value a field holds still opens, and the sample as it is.
  auto lines = *read_text_lines(kSample);
  lines[4].replace(lines[4].rfind(",-30"), 4, ",-1e15");
  test::write_bytes(folder / "deep.vk3", test::cp932_crlf(lines));
  auto project = open_project();
  EXPECT_TRUE(openfile(folder / "deep.vk3", project->refs()).ok);
  EXPECT_TRUE(openfile(kSample, project->refs()).ok);
}

}  // namespace
}  // namespace kpz
