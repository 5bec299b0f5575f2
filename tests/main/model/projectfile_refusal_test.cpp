// Files the reader must refuse, with a clear box, leaving the project it had.

#include <gtest/gtest.h>

#include <functional>

#include "main/model/project_domains.h"
#include "main/model/projectfile_items.h"
#include "platform/textio.h"
#include "tests/main/model/old_files.h"
#include "tests/main/model/project_fixture.h"

namespace kpz {
namespace {

using test::BoxLog;
using test::ScratchFolder;

// The changed title marks the project as the one that was open before, and the cleared flag lets a
// test see whether a later read sets it. The check is an EXPECT because an ASSERT cannot be used
// in a function that returns a value.
std::unique_ptr<test::TestProject> template_project() {
  auto project = test::make_project();
  EXPECT_TRUE(openfile(test::template_path(), project->refs()).ok);
  project->info.title = "開いている岸壁";
  project->app.modified_by_upgrade = 0;
  return project;
}

// Each call reads the file anew, so a test may overwrite lines of its copy without touching
// another test's.
std::vector<std::string> sample_lines() {
  return *read_text_lines(test::source_path("data/samples/sample_quay_wall.vk3"));
}

TEST(ProjectFileRefusal, ANewerVersionIsRefusedNotReadAsTheOldestFormat) {
  ScratchFolder folder;
  // "<015>" has the number of the current version but not its spelling; it is refused like the
  // higher numbers, so the tag is matched as text.
  for (const char* tag : {"<16>", "<20>", "<015>"}) {
    auto lines = sample_lines();
    lines[0] = std::string("\"") + tag + "\"";
    test::write_lines(folder / "newer.vk3", lines);
    auto project = template_project();
    // The state of the project is compared through the lines the writer makes of it, which covers
    // every written field without naming them. The writer may clear unused values in memory, so
    // the first call also settles the project for the later comparison.
    const auto before = project_file_lines(project->refs());
    BoxLog log;
    const ProjectFileResult result = openfile(folder / "newer.vk3", project->refs());
    const auto boxes = log.lines();
    EXPECT_FALSE(result.ok) << tag;
    ASSERT_EQ(boxes.size(), 1u) << tag;
    EXPECT_NE(boxes[0].find("読込みエラー"), std::string::npos);
    EXPECT_NE(boxes[0].find(tag), std::string::npos) << boxes[0];
    EXPECT_EQ(project_file_lines(project->refs()), before) << "nothing of the open project changed";
  }
}

TEST(ProjectFileRefusal, AnUntaggedOldFileStillOpensAsTheOldest) {
  ScratchFolder folder;
  // Without a tag in the first line the version is taken as 0. This is the counterpart of the
  // refused tags above: a missing tag means an old file, an unknown one an error.
  test::write_lines(folder / "old.vk2", test::OldFile(0, 0).lines(26));
  auto project = template_project();
  BoxLog log;
  ASSERT_TRUE(openfile(folder / "old.vk2", project->refs()).ok);
  EXPECT_EQ(log.lines().size(), 2u) << "the upgrade notices of the old file";
  EXPECT_EQ(project->info.file_version, 0);
}

// Cut after every line: a file of this version is refused wherever it ends; an
// older one cut between guarded groups reads as a file of its version, cut inside
// a group it is refused. Nothing crashes, and a refusal changes nothing.
TEST(ProjectFileRefusal, TruncatedFilesAreRefusedOrReadAsOlderFiles) {
  const std::vector<std::string> files[] = {sample_lines(), test::OldFile(14, 0).lines(165)};
  for (const auto& lines : files) {
    const bool this_version = lines[0] == "\"<15>\"";
    int refused = 0;
    // The loop stops one short of the full length, so each pass really cuts something; keep = 0 is
    // the empty file.
    for (std::size_t keep = 0; keep < lines.size(); ++keep) {
      std::vector<std::string> cut(lines.begin(), lines.begin() + keep);
      auto project = template_project();
      const auto before = project_file_lines(project->refs());
      BoxLog log;
      // The lines go straight to the reader, without a file on disk, which keeps several hundred
      // passes quick.
      const ProjectFileResult result = read_project_lines(cut, project->refs());
      if (result.ok) {
        EXPECT_FALSE(this_version) << keep;
        EXPECT_GE(keep, 145u) << "records 1 to 26 are never optional";
        // A shortened file that is accepted counts as an older one, so the project must be flagged
        // as changed by the upgrade.
        EXPECT_EQ(project->app.modified_by_upgrade, 1) << keep;
      } else {
        ++refused;
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(project_file_lines(project->refs()), before) << keep;
        EXPECT_EQ(project->app.modified_by_upgrade, 0);
      }
    }
    // Cuts of 0 to 144 lines must all be refused for either file, which gives at least 145
    // refusals. The bound keeps the test from passing on a reader that accepts nearly everything.
    EXPECT_GT(refused, 140);
    if (this_version) {
      EXPECT_EQ(refused, static_cast<int>(lines.size()));
    }
  }
}

TEST(ProjectFileRefusal, GarbledItemsAreRefusedWithTheirLine) {
  struct Case {
    int line;           // 1-based
    std::string text;   // replaces the line
    std::string reason;
  };
  // The reason is a fragment of the expected message, so each row shows which check caught it:
  // 99999 does not fit 16 bits, a quoted "0" is no integer, and the counts 17 and 102 are one
  // above their limits of 16 and 101.
  const Case cases[] = {
      {4, "0,0,2,1,1,10.1,x,5,45,45,45,45", "数値"},
      {7, "0,0,0,0,0,0,0,0", "行目"},  // one item short: every later item shifts until a text meets a number's place
      {8, "0,0,0,0,0,0,0,0,0,99999", "範囲"},
      {110, "3,18,20,\"0\",30,0,0", "整数"},
      {140, "\"unterminated,0,0,0", "引用符"},
      {243, "17", "上限"},                               // an earth-pressure table of 17 rows
      {270, "102", "上限"},                              // 102 moment levels
  };
  for (const Case& c : cases) {
    auto lines = sample_lines();
    lines[c.line - 1] = c.text;
    auto project = template_project();
    const auto before = project_file_lines(project->refs());
    const ProjectFileResult result = read_project_lines(lines, project->refs());
    EXPECT_FALSE(result.ok) << c.text;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_EQ(project_file_lines(project->refs()), before);
  }
}

// A negative corrosion rate, allowance or service life would add steel to the
// section and pass a wall that fails: the file opens as stored, and the value is
// named by its page and field until it is mended.
TEST(ProjectFileRefusal, NegativeCorrosionOpensAndIsNamedByItsField) {
  ScratchFolder folder;
  auto rowe = *read_text_lines(test::source_path("data/samples/sample_rowe.vk3"));
  ASSERT_EQ(rowe[108], "1,0.9,30,0.1,0.02,50,80,0.02,0.02,50,0,1,3");
  rowe[108] = "1,0.9,30,-0.1,0.02,50,80,0.02,0.02,50,0,1,3";  // the sea-side rate
  test::write_lines(folder / "rowe.vk3", rowe);
  auto project = template_project();
  BoxLog log;
  EXPECT_TRUE(openfile(folder / "rowe.vk3", project->refs()).ok);
  EXPECT_TRUE(log.lines().empty()) << "the reader names nothing: Open's box does";
  EXPECT_DOUBLE_EQ(project->design.FusyokuJk.front_rate[0], -0.1) << "as stored";
  EXPECT_EQ(finding_lines(values_to_mend(project->design)),
            "［腐食／腐食］前面矢板 腐食速度（海側）「-0.1」が範囲外です。0以上の値にしてください。");

  // Every corrosion value the pages hold, written by the program itself, with both wales present.
  std::vector<std::pair<std::string, std::function<void(FusyokuJkRecord&)>>> fields = {
      {"protection rate", [](FusyokuJkRecord& f) { f.protection_rate = -0.9; }},
      {"protection years", [](FusyokuJkRecord& f) { f.protection_years = -30; }},
      {"front sea-side rate", [](FusyokuJkRecord& f) { f.front_rate[0] = -1000000; }},
      {"front land-side rate", [](FusyokuJkRecord& f) { f.front_rate[1] = -0.02; }},
      {"front years", [](FusyokuJkRecord& f) { f.front_years = -50; }},
      {"front water-side allowance", [](FusyokuJkRecord& f) { f.front_allowance[0] = -2.0; }},
      {"front land-side allowance", [](FusyokuJkRecord& f) { f.front_allowance[1] = -2.0; }},
  };
  for (int m = 0; m < 4; ++m) {
    // The lambdas run after this loop has ended, so m must be captured by value; a reference would
    // dangle.
    fields.push_back({"member rate " + std::to_string(m), [m](FusyokuJkRecord& f) { f.member_rate[m] = -0.1; }});
    fields.push_back({"member years " + std::to_string(m), [m](FusyokuJkRecord& f) { f.member_years[m] = -50; }});
    fields.push_back(
        {"member allowance " + std::to_string(m), [m](FusyokuJkRecord& f) { f.member_allowance[m] = -1.0; }});
  }
  for (const auto& [what, set] : fields) {
    auto source = template_project();
    source->design.TaiJk.wale_present = {1, 1, 0};
    set(source->design.FusyokuJk);
    auto target = template_project();
    // The negative value passes through the writer and the reader, so the test also fails if
    // either of them clamps or drops it.
    ASSERT_TRUE(read_project_lines(project_file_lines(source->refs()), target->refs()).ok) << what;
    const auto to_mend = values_to_mend(target->design);
    // Exactly one finding: the changed field is named, and no neighbour is named along with it.
    ASSERT_EQ(to_mend.size(), 1u) << what << ": " << finding_lines(to_mend);
    EXPECT_NE(to_mend[0].text.find("が範囲外です。0以上"), std::string::npos) << what << ": " << to_mend[0].text;
    // rfind() with position 0 tests whether the text starts with the page and field heading.
    EXPECT_EQ(to_mend[0].text.rfind("［腐食／腐食］", 0), 0u) << to_mend[0].text;
  }
  // Zero is the edge of the permitted range ("0 or more") and must not be named.
  auto zero = template_project();
  zero->design.FusyokuJk.front_rate[0] = 0;
  auto target = template_project();
  EXPECT_TRUE(read_project_lines(project_file_lines(zero->refs()), target->refs()).ok);
  EXPECT_TRUE(values_to_mend(target->design).empty());
}

// A protection rate above 1 removes more than the corrosion: the allowance goes
// negative and a failing section passes. The file opens and the rate is named.
TEST(ProjectFileRefusal, ProtectionRateAboveOneOpensAndIsNamed) {
  ScratchFolder folder;
  auto rowe = *read_text_lines(test::source_path("data/samples/sample_rowe.vk3"));
  ASSERT_EQ(rowe[108], "1,0.9,30,0.1,0.02,50,80,0.02,0.02,50,0,1,3");
  struct Case {
    const char* rate;
    double value;
    // The rows sit on both sides of the upper limit: 1.01 is named, 1 is not, and 0 is the lower
    // limit.
    bool named;
  } cases[] = {{"2.0", 2, true}, {"1.01", 1.01, true}, {"1", 1, false}, {"0", 0, false}};
  for (const Case& c : cases) {
    rowe[108] = std::string("1,") + c.rate + ",30,0.1,0.02,50,80,0.02,0.02,50,0,1,3";
    test::write_lines(folder / "rowe.vk3", rowe);
    auto project = template_project();
    ASSERT_TRUE(openfile(folder / "rowe.vk3", project->refs()).ok) << c.rate;
    EXPECT_DOUBLE_EQ(project->design.FusyokuJk.protection_rate, c.value);
    const std::string named = finding_lines(values_to_mend(project->design));
    // The message shows the number as the program formats it and not the text of the file, so a
    // stored "2.0" is named as 2.
    EXPECT_EQ(named, c.named ? "［腐食／腐食］電気防食率「" + format_project_real(c.value) +
                                   "」が範囲外です。0以上1以下の値にしてください。"
                             : "")
        << c.rate;
  }
}

TEST(ProjectFileRefusal, AnyDamagedByteIsSurvived) {
  const std::string original = *read_file_bytes(test::source_path("data/samples/sample_quay_wall.vk3"));
  // '\x82' is the first byte of a two-byte CP932 character and so also swallows the byte after it;
  // the quote, comma and line feed change the structure of the records.
  const char replacements[] = {'\0', '"', ',', '\n', '-', 'x', '\x82', '\xff'};
  ScratchFolder folder;
  const auto path = folder / "damaged.vk3";
  int opened = 0;
  // The step of 13 shares no factor with the 8 replacements, so the index runs through all of
  // them: 0, 5, 2, 7, 4, 1, 6, 3. A step of 8 or 16 would use the first one throughout.
  for (std::size_t position = 0; position < original.size(); position += 13) {
    std::string bytes = original;
    bytes[position] = replacements[position % sizeof replacements];
    test::write_bytes(path, bytes);
    auto project = template_project();
    BoxLog log;
    // Either outcome is accepted for a single file; what fails the test is a crash or an exception
    // that escapes. The count at the end makes sure that some files got past the first checks.
    if (openfile(path, project->refs()).ok) ++opened;
  }
  EXPECT_GT(opened, 0);
}

TEST(ProjectFileRefusal, MissingEmptyAndNonCp932FilesAreRefused) {
  ScratchFolder folder;
  test::write_bytes(folder / "empty.vk3", "");
  // This file is not empty but holds only blanks and line ends, which must not pass for an
  // untagged old file.
  test::write_bytes(folder / "blank.vk3", "\r\n  \r\n");
  test::write_bytes(folder / "utf8.vk3", "\"<15>\"\r\n\"\xf0\x9f\x98\x80\"\r\n");
  for (const char* name : {"missing.vk3", "empty.vk3", "blank.vk3", "utf8.vk3"}) {
    auto project = template_project();
    BoxLog log;
    EXPECT_FALSE(openfile(folder / name, project->refs()).ok) << name;
    // One box for each file: a failure is neither silent nor reported twice.
    EXPECT_EQ(log.lines().size(), 1u) << name;
    EXPECT_EQ(project->info.title, "開いている岸壁");
  }
}

}  // namespace
}  // namespace kpz
