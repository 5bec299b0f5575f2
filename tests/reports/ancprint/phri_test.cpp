// The PHRI method chapter: the conditions page RPTQ3030 with the kc or ks chart,
// the state pages RPTQ3031-3033 by the closed formulas or by the basic pile, and
// RPTQ3034, from HIKAE.SIK files written with HIKAE's own hand-over writers. The
// expected lines are written by hand from the chapter's rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/textio.h"
#include "reports/ancprint/phri_chapter.h"
#include "tests/reports/ancprint/phri_fixture.h"
#include "tests/support/engine_harness.h"
#include "tests/support/report_lint.h"
#include "tests/support/installed_files.h"

namespace kpz::report::anchorage {
namespace {

using Lines = std::vector<std::string>;
namespace fx = test::ancprint;

// Compares whole lines, blanks included, so an expected string must carry the field's padding as
// printed: "00    7" and "03   10" are both right-aligned values.
bool has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
long count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }
// Used mainly to show that a form is absent, because a prefix also catches variants of the form
// name that an exact match would miss.
long count_prefix(const Lines& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
}

// The field lines after the n-th placement of a form, up to the next directive.
Lines after_form(const Lines& page, const std::string& placement, int n = 0) {
  // The placement counter n starts at 0. A placement that is not found gives one "<no ...>" line
  // instead of an empty list, so a failed comparison names the form that is missing.
  Lines out;
  auto it = page.begin();
  for (int k = 0; k <= n; ++k) {
    it = std::find(it, page.end(), placement);
    if (it == page.end()) return {"<no " + placement + ">"};
    // Step past a hit only when a later placement is still wanted. After the last round the
    // iterator must stay on the placement itself, since the copying loop below starts one line
    // after it.
    if (k < n) ++it;
  }
  // Only a "$" in the first column ends the block. Markup inside a field line, as in "97
  // $U1.5$Z", does not, because the line starts with its field number.
  for (++it; it != page.end() && !it->starts_with("$"); ++it) out.push_back(*it);
  return out;
}

// Each test gets its own fixture object and so its own folder, but the runs inside one test share
// that folder. run() turns a header and a block into file bytes, run_bytes() lays out the folder
// and starts the report, and page(), exists() and lint() look at what the latest run left there.
class PhriRun : public testing::Test {
 protected:
  // One situation of the standard block with the pile's kind and width factor.
  test::EngineOutcome run_one_situation(int kind, double factor) {
    // The argument 1 of phri_header is the ground type (1 for C, 2 for S), not a count of
    // situations. The header's own situations stay as they are, and the callers read the
    // earthquake page RPTQ3032.
    fx::ho::HikaePhriBlock b = fx::phri_block();
    b.codes[2] = kind;
    b.widths[2] = b.widths[3] = factor;
    return run(fx::phri_header(1), b);
  }
  // The protrusion groups are left to phri_sik here. A test that needs its own groups builds the
  // bytes itself and calls run_bytes.
  test::EngineOutcome run(const AnchorReportHeader& h, const fx::ho::HikaePhriBlock& b, bool trial = false,
                          int precision_switch = 1) {
    return run_bytes(fx::phri_sik(h, b), trial, precision_switch);
  }
  test::EngineOutcome run_bytes(const std::string& sik, bool trial = false, int precision_switch = 1) {
    // Pages and charts of the previous run must go first. Tests loop over cases in one folder, and
    // a leftover RPTQ3033.PDT would make exists() true for a case that must not write that page.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
      if (entry.path().filename().string().starts_with("RPTQ") || entry.path().extension() == ".PZK")
        std::filesystem::remove(entry.path());
    // Without this a trial case would turn the later runs of the same test into trial runs too.
    // Removing a file that is not there is no error.
    std::filesystem::remove(folder_ / "KH_TRIAL.DAT");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // report starts. Binary mode keeps the \r\n as written on every platform.
    std::ofstream(folder_ / "KOKENSW.DAT", std::ios::binary) << "$ 桁数\r\n" << precision_switch << "\r\n";
    // A second run finds the copy of the first one in place, and copy_file fails on an existing
    // target unless told to overwrite.
    std::filesystem::copy_file(kpz::test::installed_data("YAITA.FDM"), folder_ / "YAITA.FDM",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder_ / "HIKAE.SIK", std::ios::binary) << sik;
    // The file is empty: its presence alone makes the run a trial run.
    if (trial) std::ofstream(folder_ / "KH_TRIAL.DAT") << "";
    return folder_.run("", [] { make_anchorage_report(); });
  }
  // A page that was not written reads as the single line "<missing>", so p[0] can still be
  // compared and the failure shows the reason.
  Lines page(const std::string& name) const { return read_text_lines(folder_ / name).value_or(Lines{"<missing>"}); }
  bool exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }
  // only: the problems of the files whose names start so.
  std::vector<std::string> lint(const std::string& only = "") const {
    // Problems met while reading the list of optional markers land in the same vector as the lint
    // findings and are not filtered by the prefix, so an empty result also means that the list was
    // read without complaint.
    test::LintSources sources = test::installed_lint_sources();
    std::vector<std::string> problems;
    sources.optional_markers = test::read_optional_markers(
        std::filesystem::path(KPZ_SOURCE_DIR) / "tests/reports/optional_markers.txt", problems);
    // The whole folder is linted and the prefix only selects what is reported. The empty default
    // matches every problem.
    for (const std::string& p : test::lint_report_folder(folder_.path(), sources))
      if (p.starts_with(only)) problems.push_back(p);
    return problems;
  }
  test::EngineFolder folder_;
};

fx::ho::HikaePhriBlock protruding_block(double h0 = 1.5) {
  fx::ho::HikaePhriBlock b = fx::phri_block();
  // The three entries are the protrusions of the persistent, the earthquake and the traction
  // state, in that order. A value above zero sends a state to the basic pile, zero keeps it on the
  // closed formulas, so tests pass 0.0 to get the other road from the same helper.
  b.levels[2] = b.levels[3] = b.levels[4] = h0;
  return b;
}

// ---- conditions page ----

TEST_F(PhriRun, ConditionsPageByGroundWithTheChartAndNoBeta) {
  // Ground type 1 is C with kc and 2 is S with ks. The two runs share the same field values and
  // differ in titles, chart and correlation text.
  for (const int g : {1, 2}) {
    ASSERT_EQ(run(fx::phri_header(g), fx::phri_block()).exit_code, 0);
    const Lines p = page("RPTQ3030.PDT");
    EXPECT_EQ(p[0], "控え工条件");
    EXPECT_TRUE(has(p, g == 1 ? "$M0 控え工(港研方式 C型地盤)の検討" : "$M0 控え工(港研方式 S型地盤)の検討"));
    for (const char* line :
         {"$1  1行.PFM", "$M1 検討条件", "02  突出長[永続状態]           h =   0.000 m",
          "03  突出長[変動状態(L1地震動)] h =   0.000 m", "99  γ$Sks$Z,γ$Skc$Z", "98  横抵抗定数", "$0  HKEKOU.PFM",
          "$2  HKE_FS.PFM", "07   1.0", "$0                  FHKE.PZK", "$0                  KHKSKC.PZK",
          "03          1322.7", "05      1322.7", "06        1.00", "09        1.10", "11      1455.0"})
      EXPECT_TRUE(has(p, line)) << g << " " << line;
    EXPECT_TRUE(has(p, g == 1 ? "$M2 横抵抗定数の算出(kc)" : "$M2 横抵抗定数の算出(ks)")) << g;
    // The β section and the CYAN2 forms have no place in this method's conditions page, so they
    // are counted by prefix and expected at zero for both grounds.
    EXPECT_EQ(count_prefix(p, "$M1 地盤の特性値(β)"), 0) << g;
    EXPECT_EQ(count_prefix(p, "$2  CYAN2"), 0) << g;
    const Lines chart = page("KHKSKC.PZK");
    // The chart marks the adopted point at 4 with the same 1322.7 that the conditions page prints.
    // The abscissa has one decimal on the kc chart and two on the ks chart.
    EXPECT_TRUE(has(chart, g == 1 ? "(4.0,1322.7)" : "(4.00,1322.7)")) << g;
    EXPECT_TRUE(has(chart, g == 1 ? "相関式：kc=540N\\U0\\U.\\U6\\U4\\U8" : "相関式：ks=592N\\U0\\U.\\U6\\U5\\U4")) << g;
    EXPECT_TRUE(exists("FHKE.PZK"));
    // The fixture's header has two situations and no traction, which gives the persistent and the
    // earthquake page but no traction page.
    EXPECT_TRUE(exists("RPTQ3031.PDT") && exists("RPTQ3032.PDT") && !exists("RPTQ3033.PDT")) << g;
    EXPECT_TRUE(exists("RPTQ3034.PDT") && exists("RPTQ3010.PDT") && exists("RPTQ3020.PDT")) << g;
    EXPECT_EQ(lint(), std::vector<std::string>{}) << g;
  }
}

// ---- the closed-formula road ----

struct ClosedFormCase {
  // ground is 1 for C and 2 for S, situations is 1 or 2, and traction is written to both traction
  // flags of the header.
  int ground, situations, traction;
  bool trial;
};

TEST_F(PhriRun, ClosedFormulasPrintTheGroundsConstantsInBothNotations) {
  // All 2 x 2 x 2 x 2 = 16 combinations are run, because the ground decides the constants while
  // the other three decide which pages exist.
  std::vector<ClosedFormCase> cases;
  for (int g : {1, 2})
    for (bool trial : {false, true})
      for (int situations : {1, 2})
        for (int traction : {0, 1}) cases.push_back({g, situations, traction, trial});
  for (const ClosedFormCase& c : cases) {
    AnchorReportHeader h = fx::phri_header(c.ground);
    h.situations = c.situations;
    h.traction_flag = h.traction_anchorage_flag = c.traction;
    const std::string label = std::to_string(c.ground) + " " + std::to_string(c.situations) + " " +
                              std::to_string(c.traction) + (c.trial ? " trial" : "");
    ASSERT_EQ(run(h, fx::phri_block(), c.trial).exit_code, 0) << label;
    const bool C = c.ground == 1;
    // A trial run drops the persistent page, a single situation drops the earthquake page, and the
    // traction page needs its flag. A trial run with one situation and no traction therefore has
    // none of the three.
    const bool present[3] = {!c.trial, c.situations == 2, c.traction == 1};
    static const char* const kTitles[3] = {"[永続状態]控え工(港研方式)", "[変動状態]控え工(港研方式)",
                                           "[けん引時]控え工(港研方式)"};
    // Each page that exists must carry the same ground constants, whatever its state. Absence is
    // asserted as well, so a page written for a state that was not asked for fails the test.
    for (int s = 0; s < 3; ++s) {
      const std::string name = "RPTQ303" + std::to_string(s + 1) + ".PDT";
      ASSERT_EQ(exists(name), present[s]) << label << " " << s;
      if (!present[s]) continue;
      const Lines p = page(name);
      EXPECT_EQ(p[0], kTitles[s]) << label;
      // Only the subscript and the exponent of the unit change with the ground: kN/m to the power
      // 2.5 for C and 3.5 for S.
      const std::string bk = C ? "96  Ｂk$Sc$Z" : "96  Ｂk$Ss$Z";
      const std::string note = C ? "95  k$Sc$Z：Ｃ型地盤の横抵抗定数(kN/m$U2.5$Z)"
                                 : "95  k$Ss$Z：Ｓ型地盤の横抵抗定数(kN/m$U3.5$Z)";
      // The formula in symbols takes its exponents as full-width digits (５ and ６ for C, ７ and ８
      // for S), while the form with the numbers put in, HKKKNMO2, takes half-width ones. Both have
      // to switch together with the constant 0.28846 or 0.05825.
      EXPECT_EQ(after_form(p, "$0  HKKKNMO1.PFM"),
                (Lines{C ? "99  0.28846" : "99  0.05825", C ? "98  ５" : "98  ７", C ? "97  ６" : "97  ８", bk, note}))
          << label;
      const Lines mo2 = after_form(p, "$2  HKKKNMO2.PFM");
      // Only the leading constants are compared here. The loads, EI and results that follow them
      // differ by state and are checked in ClosedFormulaValuesOfTheStates.
      EXPECT_EQ(Lines(mo2.begin(), mo2.begin() + 3),
                (Lines{C ? "99  0.28846" : "99  0.05825", C ? "98   5 " : "98   7 ", C ? "97   6 " : "97   8 "}))
          << label;
      EXPECT_EQ(after_form(p, "$0  HKKKNLN1.PFM"),
                (Lines{C ? "99  0.55205" : "99  0.53473", C ? "98  ５" : "98  ７", bk, note}))
          << label;
      const Lines lna = after_form(p, "$2  HKKKNLNA.PFM");
      EXPECT_EQ(Lines(lna.begin(), lna.begin() + 2), (Lines{C ? "99  0.55205" : "99  0.53473", C ? "98   5 " : "98   7 "}))
          << label;
      // The last exponent keeps its column width in both notations. A full-width digit takes two
      // columns, so " ８ " and "１０" both fill four, and in the half-width form below " 8 " and "
      // 10" both fill three.
      EXPECT_EQ(after_form(p, "$0  HKKKNY01.PFM"),
                (Lines{C ? "99  0.11328" : "99  0.38958", C ? "98   ５ " : "98   ７ ", C ? "97   ２ " : "97   ４ ", bk,
                       note, C ? "94   ８ " : "94  １０"}))
          << label;
      const Lines y02 = after_form(p, "$2  HKKKNY02.PFM");
      EXPECT_EQ(Lines(y02.begin(), y02.begin() + 4),
                (Lines{C ? "99  0.11328" : "99  0.38958", C ? "98   5 " : "98   7 ", C ? "97   2 " : "97   4 ",
                       C ? "94   8 " : "94   10"}))
          << label;
      EXPECT_EQ(count_prefix(p, "$0  KOKEN"), 1) << label;  // KOKENLN alone
      EXPECT_FALSE(has(p, "$2  YTHLEN.PFM")) << label;
    }
    // A trial run with one situation and no traction keeps the tie page's base
    // counts over sections without state rows: the tie chapter's matter.
    EXPECT_EQ(lint(c.trial && c.situations == 1 ? "RPTQ303" : ""), std::vector<std::string>{}) << label;
  }
}

TEST_F(PhriRun, ClosedFormulaValuesOfTheStates) {
  AnchorReportHeader h = fx::phri_header(1);
  h.traction_flag = h.traction_anchorage_flag = 1;
  ASSERT_EQ(run(h, fx::phri_block()).exit_code, 0);
  const Lines p = page("RPTQ3032.PDT");
  // Moment and displacement after corrosion by the section kind, the first zero
  // point before corrosion by the embedment kind.
  EXPECT_EQ(after_form(p, "$2  HKKKNMO2.PFM"),
            (Lines{"99  0.28846", "98   5 ", "97   6 ", "96  (kN/m)", "95  (kN･m/m)", "00   200.000", "01     3.024",
                   "02    1455.000", "04    88.765", "93  /m"}));
  // The stress line fits its inputs: 88.765 x 1000 / 1206 = 73.6, below the resistance 295.0,
  // hence "≦" and OK.
  EXPECT_EQ(after_form(p, "$0  HKKKNMO4.PFM"),
            (Lines{"98  1.00", "97  1.00", "96   295.0", "04      88.765", "06        1206", "07     73.6",
                   "08   295.0", "99  /m", "09   ≦ ", "10  OK"}));
  // The first two lines, constant and exponent, are skipped because the test above covers them. EI
  // is 3.360 here against 3.024 in the moment and displacement forms, which shows that this form
  // reads the values before corrosion.
  const Lines lna = after_form(p, "$2  HKKKNLNA.PFM");
  EXPECT_EQ(Lines(lna.begin() + 2, lna.end()),
            (Lines{"96  (kN/m)", "00   200.000", "01     3.360", "02    1455.000", "05    3.012", "93  /m"}));
  // The same displacement appears twice, as 0.01765 and a hundred times larger as 1.765, and the
  // second is the one compared with the limit of 7.500 cm.
  const Lines y02 = after_form(p, "$2  HKKKNY02.PFM");
  EXPECT_EQ(Lines(y02.begin() + 4, y02.end()),
            (Lines{"96  (kN/m)", "00   200.000", "01     3.024", "02    1455.000", "04     1.765", "05   0.01765",
                   "93  /m", "95   ≦    7.500 cm ･･･ OK"}));
  // The embedment length is one and a half times the first zero point: 1.5 x 3.012 = 4.518.
  EXPECT_EQ(after_form(p, "$0  KOKENLN.PFM"), (Lines{"00    3.012", "01    4.518"}));
  EXPECT_EQ(page("RPTQ3033.PDT")[0], "[けん引時]控え工(港研方式)");
  EXPECT_EQ(lint(), std::vector<std::string>{});
}

// T is the force at one pile's head unless a sheet-pile wall was taken over a
// unit width (width factor 1): then T is per metre of wall, and the moment too.
TEST_F(PhriRun, HeadForceAndMomentUnitsFollowTheWidthTheEngineTook) {
  // Both conditions are needed for the per-metre units. The second case breaks only the kind and
  // the third only the width factor, and each falls back to units per pile.
  const struct {
    int kind;
    double factor;
    const char *force, *moment;
  } cases[] = {{0, 1.0, "96  (kN/m)", "95  (kN･m/m)"},
               {1, 1.0, "96  (kN/本)", "95  (kN･m/本)"},
               {0, 1.6, "96  (kN/本)", "95  (kN･m/本)"}};
  for (const auto& c : cases) {
    ASSERT_EQ(run_one_situation(c.kind, c.factor).exit_code, 0);
    const Lines p = page("RPTQ3032.PDT");
    const Lines mo = after_form(p, "$2  HKKKNMO2.PFM");
    EXPECT_TRUE(has(mo, c.force) && has(mo, c.moment)) << c.kind << " " << c.factor;
    EXPECT_TRUE(has(after_form(p, "$2  HKKKNLNA.PFM"), c.force)) << c.kind << " " << c.factor;
    EXPECT_TRUE(has(after_form(p, "$2  HKKKNY02.PFM"), c.force)) << c.kind << " " << c.factor;
  }
}

// EI is per metre of wall under the same rule, and the forms then say "/m" after kN･m².
TEST_F(PhriRun, EiUnitFollowsTheWidthTheEngineTook) {
  const struct {
    int kind;
    double factor;
    bool per_metre;
  } cases[] = {{0, 1.0, true}, {1, 1.0, false}, {0, 1.6, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(run_one_situation(c.kind, c.factor).exit_code, 0);
    const Lines p = page("RPTQ3032.PDT");
    // The line is checked for presence and absence alike: without the per-metre rule the form must
    // leave field 93 out.
    for (const char* form : {"$2  HKEJYO1.PFM", "$2  HKKKNMO2.PFM", "$2  HKKKNLNA.PFM", "$2  HKKKNY02.PFM"})
      EXPECT_EQ(has(after_form(p, form), "93  /m"), c.per_metre) << form << " " << c.kind << " " << c.factor;
    // The stress check carries the same "/m" in field 99 instead of 93, so it is looked up
    // separately.
    EXPECT_EQ(has(after_form(p, "$0  HKKKNMO4.PFM"), "99  /m"), c.per_metre) << c.kind << " " << c.factor;
  }
}

// The properties form rounds EI/10^4 to three decimals by the program's rounding
// rule; the closed formulas print the quotient as it is.
TEST_F(PhriRun, EiRoundedOnThePropertiesFormAndNotInTheFormulas) {
  // The two cases take values halfway between two printed steps, where the rounding rule and
  // printf disagree. Any other EI would pass under either.
  const struct {
    int rounding;
    double section_i;  // reduction rate of the section's I: 0.8 gives two kinds
    std::vector<std::string> properties;
  } cases[] = {
      // 3.3605 to even (rule A) is 3.360; printf gives 3.361 for the same quotient.
      {0, 1.0, {"01     3.360"}},
      // Rule B rounds 1.2345 up, printf down; two kinds show the embedment EI.
      {1, 0.8, {"01     3.361", "01     1.235"}}};
  for (const auto& c : cases) {
    AnchorReportHeader h = fx::phri_header(1);
    h.situations = 1;
    h.rounding = c.rounding;
    h.joint_reduction = {1.0, c.section_i, c.section_i};
    fx::ho::HikaePhriBlock b = fx::phri_block();
    // The order is section and embedment before corrosion, then section and embedment after it.
    // 33605 stands in both section places, so the moment and displacement forms print it whichever
    // corrosion state they use.
    const double ei[4] = {33605, 12345, 33605, 30240};
    std::copy(ei, ei + 4, b.ei);
    ASSERT_EQ(run(h, b).exit_code, 0);
    const Lines p = page("RPTQ3031.PDT");
    // The properties form is placed once per kind and corrosion state, and the wanted line may be
    // in any of the first three. A placement that does not exist gives the "<no ...>" line, which
    // matches nothing.
    for (const std::string& line : c.properties) EXPECT_TRUE(has(after_form(p, "$2  HKEJYO1.PFM"), line) ||
                                                             has(after_form(p, "$2  HKEJYO1.PFM", 1), line) ||
                                                             has(after_form(p, "$2  HKEJYO1.PFM", 2), line))
        << c.rounding << " " << line;
    EXPECT_TRUE(has(after_form(p, "$2  HKKKNMO2.PFM"), "01     3.361")) << c.rounding;
    EXPECT_TRUE(has(after_form(p, "$2  HKKKNY02.PFM"), "01     3.361")) << c.rounding;
    // The zero point reads the embedment EI of 12345 even when the two kinds are equal and only
    // one is shown. 1.2345 printed without the rounding rule is 1.234, against 1.235 on the
    // properties form under rule B.
    EXPECT_TRUE(has(after_form(p, "$2  HKKKNLNA.PFM"), "01     1.234")) << c.rounding;
  }
}

TEST_F(PhriRun, ReductionRatesEqualOrDifferentGiveOneOrTwoCalculationKinds) {
  // blocks is the number of kinds times the number of corrosion states: 0.8 with state 0 gives 2 x
  // 2 = 4, and 1.0 with state -1 gives 1. The last two cases bracket the tolerance of the
  // comparison: rates 0.00005 apart count as equal, rates 0.0002 apart as different.
  const struct {
    double embedment_i;
    int corrosion_state;
    int groups, blocks;
  } cases[] = {{1.0, 0, 0, 2}, {0.8, 0, 2, 4}, {1.0, -1, 0, 1}, {0.8, -1, 2, 2}, {0.99995, 0, 0, 2},
               {0.9998, 0, 2, 4}};
  for (const auto& c : cases) {
    AnchorReportHeader h = fx::phri_header(2);
    h.situations = 1;
    h.joint_reduction = {c.embedment_i, 1.0, 1.0};
    fx::ho::HikaePhriBlock b = fx::phri_block();
    b.codes[0] = c.corrosion_state;
    const double reduced[6] = {1340, 16800, 13440, 1206, 15120, 12096};
    std::copy(reduced, reduced + 6, b.reduced);
    ASSERT_EQ(run(h, b).exit_code, 0);
    const Lines p = page("RPTQ3031.PDT");
    const std::string label = std::to_string(c.embedment_i) + " " + std::to_string(c.corrosion_state);
    EXPECT_EQ(count(p, "$2  HKEJYO2.PFM"), c.groups) << label;
    EXPECT_EQ(count(p, "$2  HKEJYO1.PFM"), c.blocks) << label;
    EXPECT_EQ(has(p, "99  [矢板断面計算用]"), c.groups == 2) << label;
    EXPECT_EQ(has(p, "99  [根入れ長計算用]"), c.groups == 2) << label;
    // State -1 has no block after corrosion. Otherwise exactly half of the blocks are of that
    // kind.
    EXPECT_EQ(count(p, "95  腐食後"), c.corrosion_state < 0 ? 0 : c.blocks / 2) << label;
    // Section kind first: I reduced for the section, then for the embedment.
    EXPECT_EQ(after_form(p, "$2  HKEJYO1.PFM"),
              (Lines{"95  腐食前", "98   200.0", "97  10$U6$Z", "00       16800", "01     3.360", "99  k$Ss$Z",
                     "94  $U2.5$Z", "96       1.000", "04      1322.7", "05    1322.700", "93  /m"}))
        << label;
    EXPECT_EQ(has(p, "00       13440"), c.groups == 2) << label;
    EXPECT_TRUE(has(p, "$M2 控え工の諸元")) << label;
    EXPECT_EQ(lint(), std::vector<std::string>{}) << label;
  }
}

// ---- the protruding pile ----

TEST_F(PhriRun, AProtrudingPileTakesTheBasicPileRoadAndItsOwnChecks) {
  AnchorReportHeader h = fx::phri_header(1);
  fx::ho::HikaePhriBlock b = protruding_block();
  b.levels[3] = 0.0;  // the earthquake state was recalculated without protrusion
  // The total length of the persistent state, which the length form must show as the protrusion
  // 1.500 plus the embedment 4.307.
  b.lengths[0] = 5.807;
  ASSERT_EQ(run(h, b).exit_code, 0);
  const Lines p = page("RPTQ3031.PDT");
  // The closed-formula forms are searched under both placement numbers, since a single one of them
  // left over would mean that the two roads were mixed on one page.
  for (const char* form : {"HKKKNMO", "HKKKNLN", "HKKKNY"}) {
    EXPECT_EQ(count_prefix(p, std::string("$0  ") + form) + count_prefix(p, std::string("$2  ") + form), 0) << form;
  }
  EXPECT_EQ(after_form(p, "$0  K_ORYK2.PFM"),
            (Lines{"98  1.00", "97  1.00", "96   295.0", "00      61.234", "01        1206", "02     50.8",
                   "03   295.0", "04   ≦ ", "05  OK"}));
  // The persistent state has its own limit of 5.000 cm, where the earthquake page of the closed
  // formulas compares with 7.500 cm.
  EXPECT_EQ(after_form(p, "$2  K_HENI2.PFM"), (Lines{"01     1.234", "95   ≦    5.000 cm ･･･ OK"}));
  EXPECT_EQ(after_form(p, "$0  KOKENLN.PFM"), (Lines{"00    2.871", "01    4.307"}));
  EXPECT_EQ(after_form(p, "$2  YTHLEN.PFM"), (Lines{"00    1.500", "01    4.307", "02    5.807"}));
  EXPECT_TRUE(has(p, "$M2 基準杭と原型杭の諸元の比較"));
  EXPECT_TRUE(has(p, "$M2 換算係数を用いて基準杭の諸量を原型杭のものに直す"));
  // The page of the state without protrusion keeps the closed formulas.
  const Lines q = page("RPTQ3032.PDT");
  // The road is chosen per state and not per file: with a protrusion of zero this page has neither
  // the length sum nor the comparison of piles.
  EXPECT_TRUE(has(q, "$0  HKKKNMO1.PFM"));
  EXPECT_FALSE(has(q, "$2  YTHLEN.PFM"));
  EXPECT_EQ(count_prefix(q, "$0  KOKEN2"), 0);
  // A stress above the resistance is out; the absolute moment is printed.
  b.per_case[0][0] = -61.234;
  // Row 0 of per_case holds the moments and row 1 the stresses, each by state. The stress is set
  // directly, just above the 295.0 it is compared with, while the moment keeps its size and
  // changes only its sign.
  b.per_case[1][0] = 295.1;
  ASSERT_EQ(run(h, b).exit_code, 0);
  const Lines out = after_form(page("RPTQ3031.PDT"), "$0  K_ORYK2.PFM");
  EXPECT_TRUE(has(out, "00      61.234"));
  EXPECT_TRUE(has(out, "04   ＞ "));
  EXPECT_TRUE(has(out, "05  OUT"));
  EXPECT_EQ(lint(), std::vector<std::string>{});
}

TEST_F(PhriRun, BasicPileKeepTogetherCountsAndAdoptedMarks) {
  // The keep-together counts grow with what is printed. A second corrosion state lifts the first
  // from 13 to 24 and the second from 29 to 49. Two calculation kinds add one line per corrosion
  // block to the second count only, 29 to 30 and 49 to 51, and switch to the forms ending in A.
  const struct {
    int corrosion_state;
    double embedment_i;
    const char* first;
    const char* second;
    int marks;
    const char* ratio_form;
    const char* curve_form;
  } cases[] = {{-1, 1.0, "$R  13", "$R  29", 0, "$2  KOKEN4.PFM", "$0  KOKEN6.PFM"},
               {-1, 0.8, "$R  13", "$R  30", 0, "$2  KOKEN4A.PFM", "$0  KOKEN6A.PFM"},
               {0, 1.0, "$R  24", "$R  49", 3, "$2  KOKEN4.PFM", "$0  KOKEN6.PFM"},
               {0, 0.8, "$R  24", "$R  51", 3, "$2  KOKEN4A.PFM", "$0  KOKEN6A.PFM"}};
  for (const auto& c : cases) {
    AnchorReportHeader h = fx::phri_header(2);
    h.situations = 1;
    h.joint_reduction = {c.embedment_i, 1.0, 1.0};
    fx::ho::HikaePhriBlock b = protruding_block();
    b.codes[0] = c.corrosion_state;
    ASSERT_EQ(run(h, b).exit_code, 0);
    const Lines p = page("RPTQ3031.PDT");
    const std::string label = std::to_string(c.corrosion_state) + " " + std::to_string(c.embedment_i);
    const long blocks = c.corrosion_state < 0 ? 1 : 2;
    EXPECT_TRUE(has(p, c.first)) << label;
    EXPECT_TRUE(has(p, c.second)) << label;
    EXPECT_EQ(count(p, "$0  KOKEN2.PFM"), blocks) << label;
    EXPECT_EQ(count(p, c.ratio_form), blocks) << label;
    EXPECT_EQ(count(p, c.curve_form), blocks) << label;
    EXPECT_EQ(count(p, "$2  KOKEN8.PFM"), blocks) << label;
    // The general formulas and the load stand once on the page, however many corrosion blocks
    // follow.
    EXPECT_EQ(count(p, "$0  KOKEN3.PFM"), 1) << label;
    EXPECT_EQ(count(p, "$0  KOKEN98.PFM"), 1) << label;
    // The mark for the adopted value has the same text in three fields, so the three counts are
    // added. It appears only when results before and after corrosion stand side by side and one
    // has to be chosen.
    EXPECT_EQ(count(p, "95  (採用値)") + count(p, "94  (採用値)") + count(p, "93  (採用値)"), c.marks) << label;
    if (c.marks) {
      // The moment and displacement after corrosion, the first zero point before.
      EXPECT_TRUE(has(after_form(p, "$2  KOKEN8.PFM", 0), "94  (採用値)")) << label;
      EXPECT_TRUE(has(after_form(p, "$2  KOKEN8.PFM", 1), "95  (採用値)")) << label;
      EXPECT_TRUE(has(after_form(p, "$2  KOKEN8.PFM", 1), "93  (採用値)")) << label;
    }
    EXPECT_EQ(lint(), std::vector<std::string>{}) << label;
  }
}

TEST_F(PhriRun, ComparisonAndRatioBlocksByKinds) {
  for (const double embedment_i : {1.0, 0.8}) {
    AnchorReportHeader h = fx::phri_header(1);
    h.situations = 1;
    h.joint_reduction = {embedment_i, 1.0, 1.0};
    fx::ho::HikaePhriBlock b = protruding_block();
    b.codes[0] = -1;
    // Section and embedment before corrosion, then after it. With state -1 only the first pair is
    // printed: 33605 as 3.360 by the rounding to even, and 26880 as 2.688 when there are two
    // kinds.
    const double ei[4] = {33605, 26880, 30240, 24192};
    std::copy(ei, ei + 4, b.ei);
    ASSERT_EQ(run(h, b).exit_code, 0);
    const Lines p = page("RPTQ3031.PDT");
    const bool two = embedment_i < 1.0;
    // The logarithms follow from the ratios: log 1.500 = 0.1761, log 3.360 = 0.5263, and 1322.7 /
    // 1000.0 = 1.3227 gives 0.1215. With one kind the fields 10, 11 and 12 are still written,
    // filled with blanks, because the form itself is the same for both cases.
    EXPECT_EQ(after_form(p, "$0  KOKEN2.PFM"),
              (Lines{"99  腐食前", "98  Bk$Sc$Z", "97  $U1.5$Z", "00        1000.0", "01         1.500", "02     3.360",
                     two ? "10     2.688x10$U4$Z" : "10             $U $Z", "03      1322.700", "04     1.500",
                     "05       3.360", two ? "11  R$SEI$Z=     4.360" : "11   $S  $Z           ", "06       1.323",
                     "07    0.1761", "08    0.5263", two ? "12    1.5263" : "12          ", "09    0.1215"}))
        << embedment_i;
    EXPECT_EQ(after_form(p, "$0  KOKEN3.PFM"), (Lines{"00    ５", "01    ６", "02    ７", "03    ８"}));
    Lines ratio{"99  腐食前",   "00    5",     "01    6",     "02    7",     "03    8",    "04    0.1761",
                "05    0.5263", "06    0.1215", "07    0.5678", "08   -0.1234", "09    0.3500", "10    0.2500"};
    // Here the second kind has a form of its own, so its two values are appended for KOKEN4A and
    // are missing altogether, not blank, for KOKEN4.
    if (two) ratio.insert(ratio.end(), {"11    1.5263", "12    1.5678"});
    EXPECT_EQ(after_form(p, two ? "$2  KOKEN4A.PFM" : "$2  KOKEN4.PFM"), ratio) << embedment_i;
    EXPECT_EQ(lint(), std::vector<std::string>{}) << embedment_i;
  }
  AnchorReportHeader s = fx::phri_header(2);
  s.situations = 1;
  ASSERT_EQ(run(s, protruding_block()).exit_code, 0);
  const Lines p = page("RPTQ3031.PDT");
  EXPECT_EQ(after_form(p, "$0  KOKEN3.PFM"), (Lines{"00    ７", "01    ８", "02    ９", "03  １０"}));
  const Lines ratio = after_form(p, "$2  KOKEN4.PFM");
  // The first line, the corrosion label, is skipped. The S ground moves the four exponents from 5
  // to 8 up to 7 to 10, in full-width digits in the general formula and half-width ones here.
  EXPECT_EQ(Lines(ratio.begin() + 1, ratio.begin() + 5), (Lines{"00    7", "01    8", "02    9", "03   10"}));
  EXPECT_TRUE(has(after_form(p, "$0  KOKEN2.PFM"), "98  Bk$Ss$Z"));
  EXPECT_TRUE(has(after_form(p, "$0  KOKEN2.PFM"), "97  $U2.5$Z"));
}

// The table rows of the fixture's group (sik fixture): section kind c0 load 1.3 and
// 1.2, column 1 0.6543 and 0.5432, column 2 0.9876 and 0.8765, column 5 -0.2345
// and -0.3456, column 6 0.1000 and -0.0500; the embedment kind's load 1.4 and 1.2
// and column 2 0.7777 and 0.5555. Differences by hand: 0.1, 0.1111, 0.1111,
// 0.1111, 0.1500; the embedment kind's 0.2 and 0.2222.
TEST_F(PhriRun, CurveInterpolationRowsAndDifferencesByKinds) {
  for (const double embedment_i : {1.0, 0.8}) {
    AnchorReportHeader h = fx::phri_header(1);
    h.situations = 1;
    h.joint_reduction = {embedment_i, 1.0, 1.0};
    fx::ho::HikaePhriBlock b = protruding_block();
    b.codes[0] = -1;
    ASSERT_EQ(run(h, b).exit_code, 0);
    const Lines p = page("RPTQ3031.PDT");
    const bool two = embedment_i < 1.0;
    EXPECT_EQ(after_form(p, "$0  KOKEN98.PFM"), (Lines{"00   150.000", "99  (kN/m)"}));
    Lines head{"99  腐食前", "00   150.000", "01    0.5678", "02    1.2345"};
    if (two) head.insert(head.end(), {"22    1.5678", "23    1.3345"});
    EXPECT_EQ(after_form(p, two ? "$0  KOKEN6A.PFM" : "$0  KOKEN6.PFM"), head) << embedment_i;
    // With two kinds, column 2 comes from the embedment kind and brings its own load along: fields
    // 24 and 25 hold 1.4 and 1.2, and field 05 changes from 0.987600 to 0.777700. The other
    // columns stay with the section kind.
    Lines rows = two ? Lines{"03    1.3",      "04    0.654300", "24    1.4",      "05    0.777700",
                             "06   -0.234500", "07    0.100000", "08    1.2",      "09    0.543200",
                             "25    1.2",      "10    0.555500", "11   -0.345600", "12   -0.050000"}
                     : Lines{"03    1.3",      "04    0.654300", "05    0.987600", "06   -0.234500", "07    0.100000",
                             "08    1.2",      "09    0.543200", "10    0.876500", "11   -0.345600", "12   -0.050000"};
    // Each difference is the first row minus the second, also for negative values: -0.2345 -
    // (-0.3456) = 0.1111. The embedment's load difference, 1.4 - 1.2 = 0.2, goes to the end as
    // field 26.
    const Lines differences = two ? Lines{"13    0.1",      "14    0.111100", "15    0.222200",
                                          "16    0.111100", "17    0.150000", "26    0.2"}
                                  : Lines{"13    0.1",      "14    0.111100", "15    0.111100",
                                          "16    0.111100", "17    0.150000"};
    rows.insert(rows.end(), differences.begin(), differences.end());
    EXPECT_EQ(after_form(p, two ? "$0  KOKEN6C.PFM" : "$0  KOKEN6B.PFM"), rows) << embedment_i;
    // The interpolation form repeats only the load and the second table row, then the differences,
    // then the results in fields 18 to 21.
    Lines interpolation = two ? Lines{"02    1.2345", "23    1.3345", "08    1.2", "09    0.543200", "25    1.2",
                                      "10    0.555500", "11   -0.345600", "12   -0.050000"}
                              : Lines{"02    1.2345", "08    1.2", "09    0.543200", "10    0.876500", "11   -0.345600",
                                      "12   -0.050000"};
    interpolation.insert(interpolation.end(), differences.begin(), differences.end());
    // The results are the block's own numbers and not a new interpolation: 0.5432 + 0.345 x 0.1111
    // would be about 0.5815, while field 18 expects the stored 0.4512.
    interpolation.insert(interpolation.end(),
                         {"18    0.4512", two ? "19    1.8123" : "19    0.8123", "20   -0.3012", "21    0.0512"});
    EXPECT_EQ(after_form(p, two ? "$0  KOKEN6E.PFM" : "$0  KOKEN6D.PFM"), interpolation) << embedment_i;
    EXPECT_EQ(lint(), std::vector<std::string>{}) << embedment_i;
  }
}

TEST_F(PhriRun, ConversionSignsAbsoluteFactorsAndPrecision) {
  // The sign is split off the correction: -0.1234 prints as "-" and 0.1234, and zero counts as
  // positive. In the first case 0.4512 - 0.1234 = 0.3278, and 10 to that power is 2.127. The zero
  // case still expects 0.3278, so the sum comes from the file and is not worked out on the page.
  const struct {
    int precision_switch;
    double h;
    std::vector<std::string> moment;
  } cases[] = {{1, -0.1234, {"00    0.4512", "98   - ", "01    0.1234", "02    0.3278", "03     2.127"}},
               {0, -0.1234, {"00     0.451", "98   - ", "01     0.123", "02     0.328", "03     2.127"}},
               {1, 0.0, {"00    0.4512", "98   + ", "01    0.0000", "02    0.3278", "03     2.127"}}};
  for (const auto& c : cases) {
    AnchorReportHeader h = fx::phri_header(1);
    h.situations = 1;
    fx::ho::HikaePhriBlock b = protruding_block();
    b.codes[0] = -1;
    fx::ho::HikaePhriProtrusionBlock p = fx::phri_protrusion(h);
    // The correction is set in every group, so the result does not depend on which group the page
    // reads.
    for (auto& g : p.groups) g.kb_g_h[6] = c.h;
    ASSERT_EQ(run_bytes(fx::phri_sik(h, b, p), false, c.precision_switch).exit_code, 0);
    Lines expected{"99  腐食前"};
    expected.insert(expected.end(), c.moment.begin(), c.moment.end());
    expected.push_back("92  (kN･m/m)");
    // Only the logarithms lose a decimal under switch 0, and they keep their width: "0.4512"
    // becomes " 0.451". The converted values 2.127, 9.737 and 88.872 have three decimals either
    // way.
    const bool four = c.precision_switch != 0;
    expected.insert(expected.end(), {four ? "04    0.8123" : "04     0.812", "97   + ", four ? "05    0.1761" : "05     0.176",
                                     four ? "06    0.9884" : "06     0.988", "07     9.737",
                                     four ? "08   -0.3012" : "08    -0.301", "96   + ", four ? "09    0.2500" : "09     0.250",
                                     four ? "10   -0.0512" : "10    -0.051", "11    88.872"});
    EXPECT_EQ(after_form(page("RPTQ3031.PDT"), "$2  KOKEN8.PFM"), expected) << c.precision_switch << " " << c.h;
  }
}

// KOKENSW.DAT 0 and 1 give the same page, the logarithms with 3 and 4 decimals.
TEST_F(PhriRun, PrecisionSwitchChangesOnlyTheDecimalsOfTheLogarithms) {
  AnchorReportHeader h = fx::phri_header(2);
  h.joint_reduction = {0.8, 1.0, 1.0};
  ASSERT_EQ(run(h, protruding_block(), false, 0).exit_code, 0);
  const Lines three = page("RPTQ3031.PDT");
  ASSERT_EQ(run(h, protruding_block(), false, 1).exit_code, 0);
  const Lines four = page("RPTQ3031.PDT");
  // The pages are compared line by line below, so they must have the same length first.
  ASSERT_EQ(three.size(), four.size());
  int differing = 0;
  for (std::size_t k = 0; k < three.size(); ++k) {
    // Directives carry the form names and the keep-together counts, and neither may depend on the
    // switch.
    if (three[k].starts_with("$")) {
      EXPECT_EQ(three[k], four[k]) << k;
    }
    if (three[k] != four[k]) ++differing;
  }
  // Guards against a switch that has no effect: two identical pages would pass the checks on the
  // directives.
  EXPECT_GT(differing, 20);
  EXPECT_TRUE(has(after_form(three, "$0  KOKEN2.PFM"), "07     0.176"));
  EXPECT_TRUE(has(after_form(four, "$0  KOKEN2.PFM"), "07    0.1761"));
  // Loads and table values keep their own formats.
  EXPECT_EQ(after_form(three, "$0  KOKEN6C.PFM"), after_form(four, "$0  KOKEN6C.PFM"));
}

// ---- PC sheet piles ----

TEST_F(PhriRun, TractionBreakingMomentPerMetreReadsMGammaPrimeOnlyInTheClosedFormulas) {
  for (const double h0 : {0.0, 1.5}) {
    AnchorReportHeader h = fx::phri_header(1);
    h.traction_flag = h.traction_anchorage_flag = 1;
    fx::ho::HikaePhriBlock b = protruding_block(h0);
    // Kind 2 is checked by moments instead of stresses. Its persistent state uses the cracking
    // moment, its other states the breaking moment.
    b.codes[2] = 2;
    // One resistance per state: 120.0 for the persistent state and twice that, 240.0, for the
    // earthquake and traction states, as the printed text "2･Mγ" says.
    const double resistance[3] = {120.0, 240.0, 240.0};
    std::copy(resistance, resistance + 3, b.per_case[5]);
    ASSERT_EQ(run(h, b).exit_code, 0);
    const bool closed = h0 == 0.0;
    const Lines traction = page("RPTQ3033.PDT");
    const Lines seismic = page("RPTQ3032.PDT");
    const Lines persistent = page("RPTQ3031.PDT");
    const std::string form = closed ? "$2  HKKKNMO6.PFM" : "$2  K_MMAX2.PFM";
    // Only the traction page on the closed formulas writes the prime. The earthquake page on the
    // same road and both pages on the basic-pile road must keep the plain Mγ.
    EXPECT_TRUE(has(after_form(traction, form), closed ? "06  破壊規定モーメント Mγ'= 2･Mγ = 240.000kN･m/m"
                                                        : "06  破壊規定モーメント Mγ = 2･Mγ = 240.000kN･m/m"))
        << h0;
    EXPECT_TRUE(has(after_form(seismic, form), "06  破壊規定モーメント Mγ = 2･Mγ = 240.000kN･m/m")) << h0;
    EXPECT_TRUE(has(after_form(persistent, form), "06  ひび割れモーメント Mγ = 120.000kN･m/m")) << h0;
    // The two roads use different field numbers for the same content: the unit is in 99 or 98, the
    // symbol in 07 or 01.
    EXPECT_TRUE(has(after_form(traction, form), closed ? "99  /m" : "98  /m")) << h0;
    EXPECT_TRUE(has(after_form(traction, form), closed ? "07  Mγ" : "01  Mγ")) << h0;
    EXPECT_EQ(count_prefix(traction, "$M2 応力度の照査"), closed ? 0 : 1) << h0;
    EXPECT_EQ(lint(), std::vector<std::string>{}) << h0;
  }
}

TEST_F(PhriRun, PcSheetPilesWithWidthFactorsAndTheBendingStrength) {
  const struct {
    int kind;
    double h0;
    const char* width_form;
    const char* form;
    const char* text;
  } cases[] = {{2, 0.0, "$2  HKKKNMO8.PFM", "$2  HKKKNMO6.PFM", "06  破壊規定モーメント Mγ =2× 126.316kN･m/m × 0.95m= 240.000kN･m"},
               {2, 1.5, "$2  K_MMAX4.PFM", "$2  K_MMAX2.PFM", "06  破壊規定モーメント Mγ =2× 126.316kN･m/m × 0.95m= 240.000kN･m"},
               {4, 0.0, "$2  HKKKNMO8.PFM", "$2  HKKKNMO9.PFM", "06  曲げによる断面耐力 γ$Si$ZM$Su$Z = 150.000kN･m/m × 0.95m= 240.000kN･m"},
               {4, 1.5, "$2  K_MMAX4.PFM", "$2  K_MMAX5.PFM", "06  曲げによる断面耐力 γ$Si$ZM$Su$Z = 150.000kN･m/m × 0.95m= 240.000kN･m"}};
  for (const auto& c : cases) {
    AnchorReportHeader h = fx::phri_header(1);
    fx::ho::HikaePhriBlock b = protruding_block(c.h0);
    b.codes[2] = c.kind;
    // The two factors differ on purpose for the test: a page that printed widths[3] would show
    // 0.90 and fail on the width form.
    b.widths[2] = 0.95;
    b.widths[3] = 0.90;
    // The cracking moment per metre of wall. For kind 2 the text multiplies it out: 2 x 126.316 x
    // 0.95 = 240.000, the resistance set for this state below.
    b.widths[4] = 126.316;
    for (int k = 5; k < 8; ++k) b.widths[k] = 150.0;
    const double resistance[3] = {120.0, 240.0, 240.0};
    std::copy(resistance, resistance + 3, b.per_case[5]);
    b.per_case[0][1] = -240.0;  // |M| equal to the resistance passes
    ASSERT_EQ(run(h, b).exit_code, 0);
    const Lines p = page("RPTQ3032.PDT");
    const std::string label = std::to_string(c.kind) + " " + std::to_string(c.h0);
    EXPECT_EQ(after_form(p, c.width_form), (Lines{"05  0.95"})) << label;
    const Lines check = after_form(p, c.form);
    EXPECT_TRUE(has(check, c.text)) << label;
    // With a width factor other than 1 the moment belongs to one pile, so the per-metre unit must
    // be gone from both possible fields.
    EXPECT_FALSE(has(check, "99  /m") || has(check, "98  /m")) << label;
    // The moment checks of PC piles keep the sign, unlike the stress check K_ORYK2, which prints
    // the absolute moment.
    EXPECT_TRUE(has(check, c.h0 > 0 ? "00  -240.000" : "04  -240.000")) << label;
    EXPECT_TRUE(has(check, c.h0 > 0 ? "05  OK" : "10  OK")) << label;
    EXPECT_EQ(lint(), std::vector<std::string>{}) << label;
  }
}

// ---- the driver ----

TEST_F(PhriRun, PagesOfEveryKindGroundAndRoadPassTheLint) {
  // Five kinds, two grounds and four variants make 40 runs. Even kinds take the basic pile and odd
  // kinds the closed formulas, so each road meets both grounds and every variant.
  for (int kind = 0; kind <= 4; ++kind)
    for (int g = 1; g <= 2; ++g)
      for (int variant = 0; variant < 4; ++variant) {
        AnchorReportHeader h = fx::phri_header(g);
        // The variant number packs the switches: odd variants have traction, 2 and 3 have two
        // calculation kinds, 3 alone reduces k and 1 alone is a trial run.
        h.traction_flag = h.traction_anchorage_flag = variant % 2;
        h.joint_reduction = {variant / 2 == 0 ? 1.0 : 0.8, 1.0, 1.0};
        h.displacement_switch = kind % 2;
        h.k_reduction_switch = variant == 3;
        fx::ho::HikaePhriBlock b = protruding_block(kind % 2 == 0 ? 1.5 : 0.0);
        b.codes[2] = kind;
        // Depends on kind plus variant, so each kind is run both with and without the state after
        // corrosion.
        b.codes[0] = (kind + variant) % 2 == 0 ? 0 : -1;
        if (kind == 2) b.widths[2] = b.widths[3] = 0.9;
        ASSERT_EQ(run(h, b, variant == 1).exit_code, 0) << kind << " " << g << " " << variant;
        EXPECT_TRUE(exists("KHKSKC.PZK"));
        EXPECT_TRUE(exists("RPTQ3034.PDT"));
        EXPECT_EQ(lint(), std::vector<std::string>{}) << kind << " " << g << " " << variant;
      }
}

TEST_F(PhriRun, ProtrusionsOfTheWrittenStatePagesAreKept) {
  AnchorReportHeader h = fx::phri_header(1);
  h.traction_flag = h.traction_anchorage_flag = 1;
  fx::ho::HikaePhriBlock b = fx::phri_block();
  // Three different values, so a protrusion stored under the wrong state shows up.
  b.levels[2] = 1.1;
  b.levels[3] = 1.2;
  b.levels[4] = 1.3;
  // The chapter is called directly here, without run_bytes, so its input file has to be put in
  // place by hand. Once is enough because nothing clears the folder between the two passes.
  std::filesystem::copy_file(kpz::test::installed_data("YAITA.FDM"), folder_ / "YAITA.FDM");
  for (const bool trial : {false, true}) {
    ReportContext c;
    c.header = h;
    c.trial_mode = trial;
    // Must start at zero: a trial run writes no persistent page and leaves that entry untouched,
    // and the test expects 0.0 for it.
    Three protrusion{};
    ASSERT_EQ(folder_.run("", [&] { write_phri_chapter(c, b, fx::phri_protrusion(h), protrusion); }).exit_code, 0);
    EXPECT_EQ(protrusion, (Three{trial ? 0.0 : 1.1, 1.2, 1.3})) << trial;
  }
}

TEST_F(PhriRun, TheProtrusionGroupsGoToTheirStates) {
  AnchorReportHeader h = fx::phri_header(1);
  h.situations = 1;
  h.traction_flag = h.traction_anchorage_flag = 1;
  fx::ho::HikaePhriProtrusionBlock block = fx::phri_protrusion(h);
  // Two groups belong to each state that exists. One situation plus traction makes two states and
  // so four groups.
  ASSERT_EQ(block.groups.size(), 4u);
  PartsA a;
  PartsB b;
  koken_protrusion_data(block, h, a, b);
  // State 1 is missing: the second pair of groups belongs to the traction state.
  EXPECT_DOUBLE_EQ(a[2].basic_load[0][0], 1.2345 + 0.02);
  EXPECT_DOUBLE_EQ(a[2].basic_load[0][1], 1.3345 + 0.02);
  // The state without groups must keep its initial zeros.
  EXPECT_DOUBLE_EQ(a[1].basic_load[0][0], 0.0);
  // The indices of curve are column, corrosion state, calculation kind and table row. The value
  // 0.5555 below is thus column 2, before corrosion, embedment kind, second row.
  EXPECT_DOUBLE_EQ(a[0].curve[0][1][0][1], 1.1);   // load column, after corrosion, row 1
  EXPECT_DOUBLE_EQ(a[0].curve[1][0][0][0], 0.6543);
  EXPECT_DOUBLE_EQ(a[0].curve[2][0][1][1], 0.5555);
  EXPECT_DOUBLE_EQ(a[0].curve[6][1][0][0], 0.2);
  EXPECT_DOUBLE_EQ(b[0].ei_ratio[1][1], 4.024);
  EXPECT_DOUBLE_EQ(b[0].ratio_2_log[1], 0.12146);
  EXPECT_DOUBLE_EQ(b[0].quantity[1][1][0], -0.1234);
  EXPECT_DOUBLE_EQ(b[0].quantity[9][1][0], 0.0623);
  EXPECT_DOUBLE_EQ(b[0].quantity[14][0][0], -0.0512);
  EXPECT_DOUBLE_EQ(b[0].quantity[16][1][1], 10.988);
  EXPECT_DOUBLE_EQ(b[0].quantity[19][1][1], 91.177);
}

TEST_F(PhriRun, APhriBlockCutShortEndsWithTheBoxAndNoPage) {
  const AnchorReportHeader h = fx::phri_header(1);
  // The same three parts in the order in which the report reads them, joined by hand so that the
  // end can be cut off. The header at the front stays whole.
  const std::string sik = fx::ho::hikae::write_sik_header(h) + fx::ho::write_hikae_ecj_phri(fx::phri_block()) +
                          fx::ho::write_hikae_sik_phri_protrusion(fx::phri_protrusion(h));
  const test::EngineOutcome out = run_bytes(sik.substr(0, sik.size() - 200));
  EXPECT_EQ(out.exit_code, 1);
  ASSERT_EQ(out.boxes.size(), 1u);
  EXPECT_NE(out.boxes[0].find("データが不足しています"), std::string::npos);
  // Not even the first page may appear, so the missing data has to be noticed before any output of
  // this chapter is written.
  EXPECT_FALSE(exists("RPTQ3030.PDT"));
}

// A header asking for the PHRI method over a file holding a Chang block is out
// of step: the box, and no page printed from the wrong block.
TEST_F(PhriRun, APhriHeaderOverAChangBlockEndsWithTheBox) {
  const test::EngineOutcome out = run_bytes(fx::chang_sik(fx::phri_header(1), fx::chang_block()));
  EXPECT_EQ(out.exit_code, 1);
  ASSERT_EQ(out.boxes.size(), 1u);
  EXPECT_NE(out.boxes[0].find("位置が正しくありません"), std::string::npos);
  EXPECT_FALSE(exists("RPTQ3030.PDT"));
  // The pages outside this chapter must be missing too: the mismatch stops the whole report and
  // not only the PHRI part.
  EXPECT_FALSE(exists("RPTQ3010.PDT"));
}

}  // namespace
}  // namespace kpz::report::anchorage
