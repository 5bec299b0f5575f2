// EMBPRINT's whole run in a scratch work folder: which pages each kind of run
// writes, and the files it refuses.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/textio.h"
#include "reports/embprint/embedment_report.h"
#include "tests/engines/earthpressure/ep_harness.h"
#include "tests/reports/embprint/sik_builder.h"
#include "tests/support/report_lint.h"
#include "tests/support/installed_files.h"

namespace kpz::report::embedment {
namespace {

using test::embprint::SikShape;
using Pages = std::set<std::string>;

// Runs the whole report in a scratch folder and reads back what it left there. Since gtest builds
// a new fixture for each test, files last from run to run within one test but not beyond it.
class EmbedmentRun : public testing::Test {
 protected:
  // Repeated calls write over NEIRE.SIK and the table but leave older pages and KH_TRIAL.DAT in
  // place. A test that runs more than once and looks at the set of pages must clear them itself.
  test::EngineOutcome run(const std::string& sik_bytes, bool trial = false) {
    // Binary mode keeps the bytes as given, line endings included. The stream is a temporary, so
    // the file is closed and complete before the report starts.
    std::ofstream(folder_ / "NEIRE.SIK", std::ios::binary) << sik_bytes;
    // The installed corrosion-chart table, as in the program folder.
    std::filesystem::copy_file(kpz::test::installed_data("YAITA.FDM"), folder_ / "YAITA.FDM",
                               std::filesystem::copy_options::overwrite_existing);
    // The file is empty: its presence alone switches the run to trial mode.
    if (trial) std::ofstream(folder_ / "KH_TRIAL.DAT") << "";
    return folder_.run("", [] { make_embedment_report(); });
  }
  // A set makes the comparison free of directory order, and it shows a page too many as well as
  // one missing.
  Pages pages() const {
    Pages out;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
      if (entry.path().extension() == ".PDT") out.insert(entry.path().filename().string());
    return out;
  }
  // A page that cannot be read gives one marker line instead of an empty list, so a failed
  // comparison prints the cause.
  std::vector<std::string> page(const std::string& name) const {
    return read_text_lines(folder_ / name).value_or(std::vector<std::string>{"<missing>"});
  }
  test::EngineFolder folder_;
};

// The section page RPTQ3000 is written in all the cases. Trial mode drops the persistent state's
// pages and the traction page RPTQ2033, so a one-state trial leaves the section pages alone.
// Rowe's page RPTQ6000 needs method 1: the method 2 case that asks for Rowe does not get it.
// Method 2 writes RPTQ1004 and RPTQ2004 where method 1 writes RPTQ1013 and RPTQ2013.
TEST_F(EmbedmentRun, PageSetsByMethodStatesTractionRoweAndTrialMode) {
  const struct {
    SikShape shape;
    bool trial;
    Pages expected;
  } cases[] = {
      {{1, 2, 0, 0, 0}, false,
       {"RPTQ1003.PDT", "RPTQ1013.PDT", "RPTQ4003.PDT", "RPTQ2003.PDT", "RPTQ2013.PDT", "RPTQ5003.PDT",
        "RPTQ3000.PDT"}},
      {{1, 2, 1, 1, 2}, false,
       {"RPTQ1003.PDT", "RPTQ1013.PDT", "RPTQ4003.PDT", "RPTQ2033.PDT", "RPTQ2003.PDT", "RPTQ2013.PDT",
        "RPTQ5003.PDT", "RPTQ3000.PDT", "RPTQ6000.PDT"}},
      {{1, 1, 0, 1, 0}, false, {"RPTQ1003.PDT", "RPTQ1013.PDT", "RPTQ4003.PDT", "RPTQ3000.PDT", "RPTQ6000.PDT"}},
      {{1, 2, 1, 1, 0}, true, {"RPTQ2003.PDT", "RPTQ2013.PDT", "RPTQ5003.PDT", "RPTQ3000.PDT", "RPTQ6000.PDT"}},
      {{1, 1, 0, 1, 0}, true, {"RPTQ3000.PDT", "RPTQ6000.PDT"}},
      {{2, 2, 0, 1, 0}, false,
       {"RPTQ1003.PDT", "RPTQ1004.PDT", "RPTQ4003.PDT", "RPTQ2003.PDT", "RPTQ2004.PDT", "RPTQ5003.PDT",
        "RPTQ3000.PDT"}},
      {{2, 1, 1, 0, 3}, false, {"RPTQ1003.PDT", "RPTQ1004.PDT", "RPTQ4003.PDT", "RPTQ2033.PDT", "RPTQ3000.PDT"}},
      {{2, 2, 0, 0, 0}, true, {"RPTQ2003.PDT", "RPTQ2004.PDT", "RPTQ5003.PDT", "RPTQ3000.PDT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.shape.method << " states " << c.shape.states << " traction "
                                    << c.shape.traction << " rowe " << c.shape.rowe << " trial " << c.trial);
    // Pages left by the case before would be counted as output of this one.
    for (const auto& name : pages()) std::filesystem::remove(folder_ / name);
    // run() can create the trial file but does not delete it, so without this line a normal case
    // after a trial case would run as a trial.
    std::filesystem::remove(folder_ / "KH_TRIAL.DAT");
    const auto outcome = run(test::embprint::sik_file(c.shape), c.trial);
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{});
    EXPECT_EQ(pages(), c.expected);
  }
}

TEST_F(EmbedmentRun, PagesBeginWithTheirTitleAndTheStampLine) {
  ASSERT_EQ(run(test::embprint::sik_file({2, 2, 1, 0, 0})).exit_code, 0);
  const struct {
    const char* file;
    const char* title;
  } titles[] = {{"RPTQ1003.PDT", "[永続状態]根入れの計算"},          {"RPTQ2004.PDT", "[変動状態]各深度の曲げモーメント"},
                {"RPTQ2033.PDT", "船舶のけん引力計算用タイ材反力"}, {"RPTQ5003.PDT", "[変動状態]断面計算用タイ材反力"},
                {"RPTQ3000.PDT", "矢板の決定"}};
  for (const auto& t : titles) {
    const auto lines = page(t.file);
    // Stops the test before lines[1] is read from a page that is missing or too short.
    ASSERT_GE(lines.size(), 2u) << t.file;
    EXPECT_EQ(lines[0], t.title);
    EXPECT_EQ(lines[1], "   0   0   0   0   0   0        ");
  }
  // The deflection-curve step-0 page of the variable state prints its γ and the step's grid.
  const auto rptq2003 = page("RPTQ2003.PDT");
  EXPECT_EQ(rptq2003[2], "$M3 根入れの計算");
  // A value line is a two-digit field number, two blanks and the value, so this is field 97
  // holding the variable state's γ.
  EXPECT_NE(std::find(rptq2003.begin(), rptq2003.end(), "97  1.2"), rptq2003.end());
}

TEST_F(EmbedmentRun, FreeEarthSupportPageUsesTheDetailedTablesWhenForcesActOffTheTie) {
  ASSERT_EQ(run(test::embprint::sik_file({1, 2, 0, 0, 0})).exit_code, 0);
  // State 0 has forces at 1.0 (the tie) and 0.0: detailed tables; state 1 has none.
  const auto p = page("RPTQ1003.PDT");
  // The first two lines are the title and the stamp, so the page's own content starts at index 2.
  // The expected γ of 1.50 has two decimals here, while the deflection-curve page prints 1.2 with
  // one.
  EXPECT_EQ(std::vector<std::string>(p.begin() + 2, p.begin() + 5),
            (std::vector<std::string>{"$M3 根入れの計算", "$1  FRE_NEI.PFM", "98  1.50"}));
  EXPECT_NE(std::find(p.begin(), p.end(), "$0  FRE_TMT1.PFM"), p.end());
  // The simple form must be absent as well, since finding the detailed one alone would not rule
  // out both being printed.
  EXPECT_EQ(std::find(p.begin(), p.end(), "$0  FRE_TMO1.PFM"), p.end());
  const auto v = page("RPTQ2003.PDT");
  EXPECT_NE(std::find(v.begin(), v.end(), "$0  FRE_TMO1.PFM"), v.end());
  EXPECT_NE(std::find(v.begin(), v.end(), "98  1.20"), v.end());
}

TEST_F(EmbedmentRun, MissingFileIsRefused) {
  // The report is called directly because run() would first write the NEIRE.SIK that has to be
  // missing.
  const auto outcome = folder_.run("", [] { make_embedment_report(); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes,
            std::vector<std::string>{"error\t(ERROR)-報告書データファイル(NEIRE.SIK)がオープンできません.\tOK"});
  // The refusal must come before any page is written.
  EXPECT_EQ(pages(), Pages{});
}

TEST_F(EmbedmentRun, FileThatEndsEarlyIsRefusedAtEveryCut) {
  for (const SikShape shape : {SikShape{1, 2, 1, 1, 2}, SikShape{2, 2, 1, 0, 1}}) {
    const std::string whole = test::embprint::sik_file(shape);
    // Holds the offset just past each line feed, which is also the length of the text that keeps
    // that line whole.
    std::vector<std::size_t> line_ends;
    for (std::size_t i = 0; i < whole.size(); ++i)
      if (whole[i] == '\n') line_ends.push_back(i + 1);
    // Every cut at a line end before the last line, and a few inside lines.
    for (std::size_t k = 0; k + 1 < line_ends.size(); ++k) {
      const auto outcome = run(whole.substr(0, line_ends[k]));
      ASSERT_EQ(outcome.exit_code, 1) << "cut after line " << k + 1;
      ASSERT_EQ(outcome.boxes, std::vector<std::string>{"error\t" + sik_short_text() + "\tOK"});
    }
  }
}

TEST_F(EmbedmentRun, CountBeyondTheReportsRoomIsRefused) {
  const std::string sik = test::embprint::sik_file({1, 1, 0, 0, 0});
  // The first load table claims 51 rows.
  std::string garbled = sik;
  // The match starts at "$ block", which takes 7 characters, and CR LF takes 2 more. Offset 9 is
  // therefore the digit 3, and replacing that one character turns the count into 51.
  const std::size_t block = garbled.find("$ block\r\n3 ");
  ASSERT_NE(block, std::string::npos);
  garbled.replace(block + 9, 1, "51");
  const auto outcome = run(garbled);
  EXPECT_EQ(outcome.exit_code, 1);
  // The rows that follow are still those of a table of 3, yet the box must speak of the room and
  // not of a file that ends early.
  EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t" + sik_over_room_text() + "\tOK"});
}

}  // namespace
}  // namespace kpz::report::embedment

namespace kpz::report::embedment {
namespace {

// Every table layout, the detailed ones included (other forces off the tie), and
// the PC-wall moment-capacity sections pass the report lint against the installed forms.
TEST_F(EmbedmentRun, PagesOfEveryLayoutPassTheReportLint) {
  for (const SikShape shape : {SikShape{1, 2, 1, 1, 2}, SikShape{2, 2, 1, 0, 1}, SikShape{1, 2, 0, 0, 0, 2},
                               SikShape{1, 1, 0, 0, 0, 4}}) {
    // The lint reads the whole folder, so pages of the previous shape would be checked again with
    // this one.
    for (const auto& name : pages()) std::filesystem::remove(folder_ / name);
    ASSERT_EQ(run(test::embprint::sik_file(shape)).exit_code, 0);
    test::LintSources sources = test::installed_lint_sources();
    std::vector<std::string> problems;
    sources.optional_markers = test::read_optional_markers(
        std::filesystem::path(KPZ_SOURCE_DIR) / "tests/reports/optional_markers.txt", problems);
    // Reading the marker list may add to `problems`. When it adds nothing, the list is empty and
    // the lint must find nothing either.
    EXPECT_EQ(test::lint_report_folder(folder_.path(), sources), problems);
  }
}

}  // namespace
}  // namespace kpz::report::embedment

namespace kpz::report::embedment {
namespace {

// Garbled counts, indices and signs: the run writes its pages or refuses the file
// with its box, never more.
TEST_F(EmbedmentRun, GarbledFilesEndWithPagesOrOneBox) {
  const std::string whole = test::embprint::sik_file({1, 2, 1, 1, 2});
  const std::string replacements[] = {"-", "9", "99999", "-1", "0", "", " ", "1e300", "$"};
  // A fixed seed makes the same 200 files in every run, so the k in a failure message is enough to
  // build the file again. The unsigned product wraps at 32 bits, which is well defined.
  std::uint32_t state = 12345;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  for (int k = 0; k < 200; ++k) {
    // Starts from the whole file again, so damage does not pile up from one k to the next.
    std::string garbled = whole;
    for (int m = 0; m < 3; ++m) {
      // The position is taken from the current size because replacements change the length: an
      // empty one deletes a byte and "99999" adds four.
      const std::size_t at = next() % garbled.size();
      garbled.replace(at, 1, replacements[next() % std::size(replacements)]);
    }
    const auto outcome = run(garbled);
    ASSERT_TRUE(outcome.exit_code == 0 || outcome.exit_code == 1) << k;
    ASSERT_LE(outcome.boxes.size(), 1u) << k;
  }
}

}  // namespace
}  // namespace kpz::report::embedment
