// The report lint on small hand-made folders, on the sample report, and over the
// out/ folder of every golden case that holds report pages.

#include <gtest/gtest.h>

#include "platform/textio.h"
#include "reports/common/page_reader.h"
#include "tests/support/report_lint.h"
#include "tests/support/scratch.h"

namespace kpz::test {
namespace {

namespace fs = std::filesystem;

// Writes small pages, forms and figures into a scratch folder, runs the report lint over them and
// compares the whole list of messages, so an extra message fails a test just as a missing one
// does. The fixture lays down one form and one figure before each of its tests. The last two tests
// turn the same lint on the stored sample and on golden output. The sources for a lint run come
// from one function, which adds the project's optional markers to the installed sources.
const fs::path kSource = KPZ_SOURCE_DIR;

LintSources project_sources() {
  LintSources sources = installed_lint_sources();
  std::vector<std::string> problems;
  sources.optional_markers = read_optional_markers(kSource / "tests/reports/optional_markers.txt", problems);
  // A bad entry in the list fails whichever test asked for the sources. EXPECT is needed because
  // ASSERT cannot leave a function that returns a value.
  EXPECT_EQ(problems, std::vector<std::string>{});
  return sources;
}

class ReportLint : public testing::Test {
 protected:
  void write(const std::string& name, const std::vector<std::string>& lines) {
    ASSERT_EQ(write_text_lines(folder_ / name, lines), "");
  }
  void page(const std::vector<std::string>& body) {
    std::vector<std::string> lines = {"t", "   0   0   0   0   0   0        p"};
    lines.insert(lines.end(), body.begin(), body.end());
    write("RPTQ1000.PDT", lines);
  }
  std::vector<std::string> lint() { return lint_report_folder(folder_.path(), project_sources()); }
  void SetUp() override {
    write("A.PFM", {"A.PFM", "2", "  x = {01}", "  y = {02}"});
    write("F.PZK", {"F.PZK  図", "46 10"});
  }
  ScratchFolder folder_;
};

TEST_F(ReportLint, SoundPagesPass) {
  // $R 13 is satisfied: heading 1, A.PFM 2, one-line form 1 and figure 10 already make 14 lines.
  // The later A.PFM leaves {02} blank, which is fine because the first one filled it.
  page({"$M0 章", "$R  13", "$M1 節", "$0  A.PFM", "01  1.0", "02  2.0", "$0  1行.PFM", "$1                  F.PZK",
        "$0  A.PFM      F.PZK", "01  3", "$0  1行.PFM", "99  文"});
  EXPECT_EQ(lint(), std::vector<std::string>{});
}

TEST_F(ReportLint, MissingFormsAndFigures) {
  // A.PFM lies in the folder but is not placed under its plain name, so its unfilled markers raise
  // no message.
  page({"$0  NONE.PFM", "$1                  NONE.PZK", "$0  ../A.PFM"});
  EXPECT_EQ(lint(), (std::vector<std::string>{"RPTQ1000.PDT line 3: form NONE.PFM does not exist",
                                              "RPTQ1000.PDT line 4: figure NONE.PZK does not exist",
                                              "RPTQ1000.PDT line 5: form name with a folder part: ../A.PFM"}));
}

TEST_F(ReportLint, StrayFields) {
  // $H opens a placement of its own, whose fields are checked against its form; a figure placed
  // alone takes no fields.
  page({"01  before any placement", "$0  A.PFM", "01  1", "02  2", "03  3", "$H  A.PFM", "01  1", "04  4",
        "$1                  F.PZK", "01  after a figure"});
  EXPECT_EQ(lint(), (std::vector<std::string>{"RPTQ1000.PDT line 3: field 01 follows no placement",
                                              "RPTQ1000.PDT line 7: field 03 is no marker of A.PFM",
                                              "RPTQ1000.PDT line 10: field 04 is no marker of A.PFM",
                                              "RPTQ1000.PDT line 12: field 01 follows no placement"}));
}

TEST_F(ReportLint, MarkerUnfilledByEveryPlacement) {
  page({"$0  A.PFM", "01  1", "$0  A.PFM", "01  2"});
  EXPECT_EQ(lint(), std::vector<std::string>{
                        "A.PFM: marker {02} is filled by no placement (list it as optional with a reason if it may "
                        "stay blank)"});
  LintSources sources = project_sources();
  sources.optional_markers[{"A.PFM", 2}] = "blank in the persistent state";
  EXPECT_EQ(lint_report_folder(folder_.path(), sources), std::vector<std::string>{});
  // One placement filling it is enough.
  page({"$0  A.PFM", "01  1", "$0  A.PFM", "02  2"});
  // The sources are read afresh here, so the exemption added above plays no part.
  EXPECT_EQ(lint(), std::vector<std::string>{});
}

TEST_F(ReportLint, KeepTogetherLongerThanWhatFollows) {
  // The writer counts A.PFM as three lines; installed it has two.
  page({"$R  4", "$M1 節", "$0  A.PFM", "01  1", "02  2", "$R  2", "$0  A.PFM", "01  1", "02  2", "$R  11",
        "$1                  F.PZK"});
  // In the first block heading 1 + form 2 = 3, short of 4. The second asks for exactly its 2 lines
  // and passes.
  EXPECT_EQ(lint(), (std::vector<std::string>{
                        "RPTQ1000.PDT line 3: $R  4 keeps more lines than the 3 printed up to the next $R or the "
                        "page end",
                        "RPTQ1000.PDT line 12: $R  11 keeps more lines than the 10 printed up to the next $R or the "
                        "page end"}));
}

TEST_F(ReportLint, ValueWiderThanItsRoomPrintsOverTheForm) {
  // Two blanks after {01} before "(m)", three after {02} before the next marker.
  write("B.PFM", {"B.PFM", "1", "  x = {01}  (m$U2$Z) {02}   {03}"});
  // {01} has 4 + 2 = 6 columns: 123456 fits, 1234567 does not. {02} has 4 + 3 = 7. Markup takes no
  // column, so kN/m$U2$Z counts as 5, and ─── with its trailing blank as 6 + 1 = 7.
  page({"$0  B.PFM", "01  123456", "02   1.5", "03  9", "$0  B.PFM", "01  1234567", "02  1234567890", "03  9",
        "$0  B.PFM", "01  kN/m$U2$Z", "02  ─── ", "03  9"});
  EXPECT_EQ(lint(),
            (std::vector<std::string>{"RPTQ1000.PDT line 8: field 01 \"1234567\" prints over the text of B.PFM",
                                      "RPTQ1000.PDT line 9: field 02 \"1234567890\" prints over the text of B.PFM"}));
}

TEST(ReportLintOptionalList, EveryEntryGivesAReason) {
  ScratchFolder folder;
  // The comment and the blank line are passed over; B.PFM 03 lacks a reason, so it is reported and
  // not listed.
  ASSERT_EQ(write_file_bytes_atomic(folder / "list.txt", "# comment\nA.PFM 02 reason here\nB.PFM 03\n\n"), "");
  std::vector<std::string> problems;
  const auto list = read_optional_markers(folder / "list.txt", problems);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list.at(std::make_pair(std::string("A.PFM"), 2)), "reason here");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("B.PFM 03"), std::string::npos);
}

TEST(ReportLintRuns, SampleReportIsSound) {
  ScratchFolder folder;
  for (const auto& entry : fs::directory_iterator(kSource / "tests/reports/samples")) {
    const auto lines = split_lines(read_file_bytes(entry.path()).value_or(""));
    ASSERT_EQ(write_text_lines(folder / entry.path().filename().string(), lines), "");
  }
  EXPECT_EQ(lint_report_folder(folder.path(), project_sources()), std::vector<std::string>{});
}

TEST(ReportLintRuns, EveryGoldenReportCaseIsSound) {
  const fs::path cases = kSource / "tests/golden/cases";
  for (const auto& entry : fs::directory_iterator(cases)) {
    const fs::path out = entry.path() / "out";
    if (!fs::is_directory(out) || report::page_files_in(out).empty()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    // Built anew for each case, so one case's in/ folder is not searched for the next.
    LintSources sources = project_sources();
    // Generated forms and figures that a case keeps among its inputs.
    sources.form_folders.insert(sources.form_folders.begin(), entry.path() / "in");
    sources.figure_folders.insert(sources.figure_folders.begin(), entry.path() / "in");
    EXPECT_EQ(lint_report_folder(out, sources), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kpz::test
