// The sheet-pile decision sections and Rowe's sections on hand-made records.

#include <gtest/gtest.h>

#include <algorithm>

#include "reports/embprint/section_sections.h"

namespace kpz::report::embedment {
namespace {

using Lines = std::vector<std::string>;

// Both states' factors are filled whatever the count, so a one-state run differs from a two-state
// run in its header only by situation_count.
SectionRun run_of(int states, bool trial = false, int method = 1) {
  SectionRun run;
  run.header.situation_count = states;
  run.header.method = method;
  run.header.embedment_factor[0] = 1.5;
  run.header.embedment_factor[1] = 1.2;
  run.header.stress_factor[0] = 1.67;
  run.header.stress_factor[1] = 1.12;
  run.trial = trial;
  return run;
}

neire::SectionBlock section() {
  neire::SectionBlock s;
  s.name = "SP-X";
  s.governing_depth[0] = 6.474;
  s.governing_depth[1] = 7.153;
  s.seabed_level[0] = s.seabed_level[1] = -7.0;
  s.balance_level[0] = -13.474;
  s.balance_level[1] = -14.153;
  s.governing_seabed_level = -7.0;
  s.toe_level_of[0] = s.toe_level_of[1] = -14.5;
  s.safety_factor[0] = 1.5;  // equal to γ of the persistent state
  s.safety_factor[1] = 1.1;  // below γ 1.2
  // The negative sign is there to show that the sections print and compare the size of the moment.
  s.mmax[0] = -335.261;
  s.mmax[1] = 634.776;
  s.design_stress[0] = 180.0;
  s.design_strength[0] = 180.0;  // equal: OK
  s.design_stress[1] = 250.0;
  s.design_strength[1] = 240.0;  // below the stress: OUT
  return s;
}

// Each test writes sections to a page of its own and then searches its lines by field number or by
// whole line.
class SectionSections : public testing::Test {
 protected:
  // Leaves out the title and stamp lines, which every new page starts with.
  Lines body() const { return Lines(page_.lines().begin() + 2, page_.lines().end()); }
  // Collects all values of one field in page order. Number 5 gives the prefix "05  ", and what
  // follows the four characters keeps its padding, so expected strings need their blanks.
  Lines values(int number) const {
    Lines out;
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d  ", number);
    for (const auto& line : body())
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(4));
    return out;
  }
  // Counts whole lines that match exactly; a form line with anything behind the name is not
  // counted.
  int count(const std::string& line) const {
    const Lines b = body();
    return static_cast<int>(std::count(b.begin(), b.end(), line));
  }
  ReportPage page_{"RPTQ3000.PDT", "t", kit::CalFileInfo{}};
};

TEST_F(SectionSections, RatioEqualToGammaIsOkAndBelowIsOut) {
  write_resistance_ratio_section(page_, run_of(2), section());
  EXPECT_EQ(body().front(), "$R  32");
  EXPECT_EQ(values(5), (Lines{" ≧ ", " ＜ "}));
  EXPECT_EQ(values(6), (Lines{"OK", "OUT"}));
  EXPECT_EQ(values(99), (Lines{"(永続状態)", "(変動状態)"}));
}

TEST_F(SectionSections, StressEqualToTheStrengthIsOk) {
  write_stress_section(page_, run_of(2), section());
  EXPECT_EQ(body().front(), "$R  29");
  EXPECT_EQ(values(4), (Lines{" ≦ ", " ＞ "}));
  EXPECT_EQ(values(5), (Lines{"OK", "OUT"}));
  EXPECT_EQ(values(0), (Lines{"   335.261", "   634.776"}));  // |Mmax|
}

// Two states are calculated but the first must not show: the values come from index 1, and the
// persistent label is absent.
TEST_F(SectionSections, TrialModeShowsTheVariableStateInTheOneStateLayout) {
  const SectionRun run = run_of(2, true);
  write_pile_embedment_section(page_, run, section());
  write_resistance_ratio_section(page_, run, section());
  write_stress_section(page_, run, section());
  EXPECT_EQ(count("$0  YIT_NEF2.PFM"), 1);
  EXPECT_EQ(values(2).front(), "  7.153");   // S#5
  EXPECT_EQ(values(1).front(), " 14.153");   // |S#12|
  EXPECT_EQ(count("$R  23"), 1);
  EXPECT_EQ(count("$R  21"), 1);
  EXPECT_EQ(count("$0  Y_ORYK2.PFM"), 0);
  EXPECT_EQ(count("$0  Y_ORYK3.PFM"), 1);
  EXPECT_EQ(count("99  (永続状態)"), 0);
}

// Equal depths take the same sign as a larger first depth, and the first is the one printed as
// adopted.
TEST_F(SectionSections, EqualDepthsPrintGreaterThanAndTheFirst) {
  write_embedment_comparison(page_, run_of(2), 7.0, 7.0);
  EXPECT_EQ(values(2), Lines{" ＞ "});
  EXPECT_EQ(values(3), Lines{"  7.000"});
}

// With case_code at -1 the form itself is the only line starting with "$" for a sheet pile. The
// pipe pile still gets its own second form, but no corrosion form.
TEST_F(SectionSections, NegativeCorrosionCaseLeavesOutTheCorrosionForms) {
  auto s = section();
  s.case_code = -1;
  write_section_properties(page_, run_of(2), s);
  EXPECT_EQ(body().front(), "$0  YAITA.PFM");
  EXPECT_EQ(count("$0                  FYAITA.PZK"), 0);
  const Lines lines = body();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("$", 0) == 0; }), 1);
  // A second page is needed because the first already holds the sheet pile's lines and the whole
  // text is compared.
  ReportPage pipe{"RPTQ3000.PDT", "t", kit::CalFileInfo{}};
  s.pile_kind = 1;
  write_section_properties(pipe, run_of(2), s);
  EXPECT_EQ(Lines(pipe.lines().begin() + 2, pipe.lines().end()),
            (Lines{"$0  YAITA.PFM", "00  SP-X", "04         0.0", "01           0", "02           0",
                   "$0  KOKAN_FM.PFM", "07     0.000", "08           0", "09           0"}));
}

TEST_F(SectionSections, SheetPileWithCorrosionPlacesItsFormAndTheChart) {
  write_section_properties(page_, run_of(2), section());
  EXPECT_EQ(count("$0  YAITA_FS.PFM"), 1);
  EXPECT_EQ(count("$0                  FYAITA.PZK"), 1);
}

// For this pile kind design_strength is taken as a moment capacity and design_stress plays no
// part. State 0 is equal at 335.261, and state 1 has 240 against 634.776. "OK" is padded to three
// characters here, unlike in the stress section.
TEST_F(SectionSections, PcWallComparesTheMomentWithItsCapacity) {
  auto s = section();
  s.pile_kind = 2;
  s.design_strength[0] = 335.261;  // equal to |Mmax|: OK
  write_pc_moment_section(page_, run_of(2), s);
  EXPECT_EQ(body().front(), "$R  14");
  EXPECT_EQ(count("$0  Y_MMAX2.PFM"), 2);
  EXPECT_EQ(values(0).front(), "ひび割れモーメント Ｍγ =  335.261 kN･m/m");
  EXPECT_EQ(values(4), (Lines{" ≦ ", " ＞ "}));
  EXPECT_EQ(values(5), (Lines{"OK ", "OUT"}));
}

// The flags say for each state whether the free-earth depth governs. Only index 1 gets an adopted
// depth, so a printed level shows which state it came from.
neire::RoweBlock rowe_block(int governs0, int governs1) {
  neire::RoweBlock r;
  r.free_earth_governs[0] = governs0;
  r.free_earth_governs[1] = governs1;
  r.depth_adopted[1] = 8.0;
  r.tie_reaction[0] = 150.0;
  r.tie_reaction[1] = 240.0;
  return r;
}

// State 0 is governed by the free-earth depth and state 1 is not, so one call gives both layouts,
// and the level in field 16 appears just once.
TEST_F(SectionSections, RoweEmbedmentKeepsSixteenOrTwentyFiveLinesByWhichDepthGoverns) {
  write_rowe_embedment_section(page_, run_of(2), rowe_block(1, 0), section());
  EXPECT_EQ(count("$R  16"), 1);
  EXPECT_EQ(count("$R  25"), 1);
  EXPECT_EQ(count("$0  ROW_NE2.PFM"), 1);
  EXPECT_EQ(values(10), (Lines{"OK", "OUT"}));
  EXPECT_EQ(values(16), Lines{"-15.000"});  // -7.0 - 8.0
  EXPECT_EQ(count("$0  YIT_NEF1.PFM"), 1);
}

// With a single row there is nothing to tell apart, so field 97 is not written.
TEST_F(SectionSections, OneStateWithoutTractionHasNoRowLabels) {
  write_rowe_tie_correction(page_, run_of(1), rowe_block(1, 1), rowe_block(1, 1), 0);
  write_rowe_moment_correction(page_, run_of(1), rowe_block(1, 1));
  EXPECT_TRUE(values(97).empty());
  EXPECT_EQ(body().front(), "$R  33");  // 14 x 1 + 19
}

// The traction row has no tie reaction of its own in the record. It repeats index 0, which is why
// 150.000 stands both first and last.
TEST_F(SectionSections, TractionAddsARowFromThePersistentValues) {
  SectionRun run = run_of(2);
  // The header flag and the last argument of the call are both set to 1 for the traction row.
  run.header.traction_flag = 1;
  auto r = rowe_block(1, 1);
  write_rowe_tie_correction(page_, run, r, r, 1);
  EXPECT_EQ(body()[0], "$R  61");  // 14 x 3 + 19
  EXPECT_EQ(body()[1], "$M1 ロウの方法によるタイ材取付点反力の修正");
  EXPECT_EQ(values(97), (Lines{"(永続状態)", "(変動状態)", "(けん引力)"}));
  EXPECT_EQ(values(1), (Lines{" 150.000", " 240.000", " 150.000"}));
  EXPECT_EQ(values(99), (Lines{"1.8259", "1.8259", "2.3174", "1.8259"}));
}

}  // namespace
}  // namespace kpz::report::embedment
