// RPTQ7000.PDT against pages written by hand from the field tables, for the
// worked examples of the section checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "main/anchorslab/anchor_slab_design.h"
#include "main/anchorslab/rptq7000.h"
#include "main/model/app_state.h"
#include "platform/textio.h"
#include "tests/main/anchorslab/slab_fixture.h"
#include "tests/support/report_lint.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

// A file that cannot be opened yields an empty list instead of an error, which is why callers
// assert that the result is not empty before comparing.
std::vector<std::string> expected_lines(const std::string& name) {
  std::ifstream in(std::string(KPZ_SOURCE_DIR) + "/tests/main/anchorslab/expected/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The same eight entries that CAL_FILE.INF holds, passed in memory so that the page can be built
// without a work folder.
const std::vector<std::string> kCalFileInfo = {"岸壁A", std::string(36, ' '), " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "};

// One situation with a tie spacing of 2 m and 200 kN throughout. The traction force is 0 over 1
// tie, so the share is 0: the flags change which parts the page contains without changing the
// forces, and the division stays defined.
HikaebanDat one_state(int traction, int anchorage) {
  HikaebanDat dat;
  dat.situations = 1;
  dat.traction_flag = traction;
  dat.anchorage_traction = anchorage;
  dat.tie_width = 2;
  dat.tie_persistent = 200;
  dat.tie_variable = 200;
  dat.tie_traction_base = 200;
  dat.traction_force = 0;
  dat.traction_ties = 1;
  dat.reaction_persistent = 100;
  dat.reaction_variable = 100;
  return dat;
}

// Goes from the input to the page lines without touching a file. A refused design fails the test
// and returns an empty page, so the comparisons that follow fail too instead of reading a missing
// result.
std::vector<std::string> page_of(const HikaebanJkRecord& slab, const HikaebanDat& dat) {
  AppState.rounding_switch = 0;
  auto design = design_anchor_slab(slab, dat);
  EXPECT_TRUE(design);
  return design ? rptq7000_lines(*design, slab, kCalFileInfo) : std::vector<std::string>{};
}

// Compares whole lines, so the padding inside a field counts as well as its number.
bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(Rptq7000, AllowableStressOneStateMatchesTheHandWrittenPage) {
  HikaebanJkRecord slab = worked_slab(false);
  HikaebanDat dat = one_state(0, 0);
  // Raises the tie force to the 300 kN of the allowable stress example, which gives a moment of 50
  // and a shear of 150.
  dat.tie_persistent = 300;
  const auto lines = page_of(slab, dat);
  const auto expected = expected_lines("rptq7000_allowable_stress.txt");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(lines, expected);
}

TEST(Rptq7000, AllowableStressStatesPresentAndAFailingFixedSize) {
  HikaebanJkRecord slab = worked_slab(false);
  // Only the first entry is fixed; the 0 for the vertical direction leaves that size to the
  // automatic choice. The bond stress of 1.88 then exceeds 1.6 and must be printed with the
  // greater-than sign and OUT.
  slab.bar_diameter = {4, 0, 0};  // D16 horizontally: fails on bond
  HikaebanDat dat = one_state(1, 0);
  dat.tie_persistent = 300;
  const auto lines = page_of(slab, dat);
  // Each state heading is expected twice, once per direction. The seismic state has no heading, as
  // there is only one situation.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "99  (永続状態)"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "99  (けん引力変動状態)"), 2);
  EXPECT_FALSE(has(lines, "99  (L1地震動変動状態)"));
  EXPECT_TRUE(has(lines, "22      1.88"));
  EXPECT_TRUE(has(lines, "24   ＞ "));
  EXPECT_TRUE(has(lines, "25  OUT"));
}

TEST(Rptq7000, LimitStateWithTractionAndCrackCode1MatchesTheHandWrittenPage) {
  const auto lines = page_of(worked_slab(true), one_state(1, 1));
  const auto expected = expected_lines("rptq7000_limit_state_horizontal.txt");
  ASSERT_FALSE(expected.empty());
  // The expected file covers only the horizontal part. The page has to be longer than it, as the
  // slices below take that many lines and then the three that follow.
  ASSERT_GT(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
  // The vertical direction follows with its own forms and no fields 00 and 01.
  const std::vector<std::string> next(lines.begin() + expected.size(), lines.begin() + expected.size() + 3);
  EXPECT_EQ(next, (std::vector<std::string>{"$M1 鉛直方向の断面検討", "$0  BANSGM03.PFM    BANSGM03.PZK", "02    50.0"}));
  EXPECT_TRUE(has(lines, "$0  BANGNM7A.PFM"));
  EXPECT_TRUE(has(lines, "$0  BANGNM16.PFM"));
  // This command belongs to a second state, and one situation has none.
  EXPECT_FALSE(has(lines, "$R  30"));
}

TEST(Rptq7000, CrackCode0AndNoTractionUseTheOtherForms) {
  HikaebanJkRecord slab = worked_slab(true);
  // Code 0 selects the crack formula without the extra factor, so the forms differ and the 1.041
  // of that factor must not be printed.
  slab.crack_check_code = 0;
  const auto lines = page_of(slab, one_state(1, 0));  // traction checked, but not for the anchorage
  for (const char* line : {"$0  BANGNM4.PFM     BANGNM4.PZK", "$0  BANGNM10.PFM", "$R  34", "$0  BANGNM6.PFM",
                           "$0  BANGNM12.PFM", "$0  BANGNM7.PFM", "$0  BANGNM13.PFM"})
    EXPECT_TRUE(has(lines, line)) << line;
  for (const char* line : {"$0  BANGNM14.PFM", "$R  36", "$0  BANGNM6A.PFM", "$0  BANGNM15.PFM", "12      1.041"})
    EXPECT_FALSE(has(lines, line)) << line;
  // rfind with position 0 can match only at the start of a line, so this counts the lines whose
  // field number is 96 and expects none.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("96  ", 0) == 0; }), 0);
}

TEST(Rptq7000, TwoLimitStatesOpenTheSecondWithR30) {
  HikaebanDat dat = one_state(1, 1);
  dat.situations = 2;
  const auto lines = page_of(worked_slab(true), dat);
  // Once in each direction, where the second state begins.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "$R  30"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "99  変動状態"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "$0  BANGNM6A.PFM"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "$0  BANGNM6.PFM"), 1);
}

TEST(Rptq7000, NumberFields) {
  struct Row {
    double value;
    const char* pattern;
    int width;
    const char* text;
  };
  // A # drops a leading zero and a 0 keeps it, so 0.5 prints as .50 under the one pattern. Results
  // are padded on the left: -1.500 has six characters and gets four blanks to fill a width of 10.
  const Row rows[] = {
      {300, "#####0.000", 10, "   300.000"},
      {1234567.5, "#####0.000", 10, "1234567.500"},  // wider than its field: written whole
      {0.5, "######.00", 9, "      .50"},
      {-0.5, "######.00", 9, "     -.50"},
      {25.4, "######.00", 9, "    25.40"},
      {-1.5, "#####0.000", 10, "    -1.500"},
      {0, "0", 4, "   0"},
  };
  for (const Row& r : rows) EXPECT_EQ(rpt_number(r.value, r.pattern, r.width), r.text) << r.value << r.pattern;
}

// The problems list must stay empty, otherwise a marker file that was not read properly would go
// unnoticed and change what the lint accepts.
test::LintSources lint_sources() {
  test::LintSources sources = test::installed_lint_sources();
  std::vector<std::string> problems;
  sources.optional_markers = test::read_optional_markers(
      std::filesystem::path(KPZ_SOURCE_DIR) / "tests/reports/optional_markers.txt", problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  return sources;
}

// Every variant of the page against the installed forms and figures.
TEST(Rptq7000, PagesPassTheReportLint) {
  struct Variant {
    bool limit_state;
    int situations, traction, anchorage, crack_code;
  };
  // Covers both methods, one and two situations, traction on and off, and both crack codes, since
  // these choices decide which forms a page calls for.
  const Variant variants[] = {{true, 1, 1, 1, 1}, {true, 2, 0, 0, 0}, {true, 2, 1, 1, 0},
                              {false, 1, 0, 0, 0}, {false, 2, 1, 0, 0}};
  for (const Variant& v : variants) {
    // A new folder for each variant, so the lint sees just this one page and not a leftover from
    // the variant before.
    ScratchFolder folder;
    HikaebanJkRecord slab = worked_slab(v.limit_state);
    slab.crack_check_code = static_cast<std::int16_t>(v.crack_code);
    HikaebanDat dat = one_state(v.traction, v.anchorage);
    dat.situations = v.situations;
    ASSERT_EQ(write_text_lines(folder / "RPTQ7000.PDT", page_of(slab, dat)), "");
    EXPECT_EQ(test::lint_report_folder(folder.path(), lint_sources()), std::vector<std::string>{})
        << v.limit_state << v.situations << v.traction << v.anchorage << v.crack_code;
  }
}

}  // namespace
}  // namespace kpz
