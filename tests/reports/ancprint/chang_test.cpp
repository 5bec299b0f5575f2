// Chang's method chapter: the lateral-resistance sections, the conditions page
// RPTQ3030, the state pages RPTQ3031-3033 and the pile-length page RPTQ3034, from
// HIKAE.SIK files written with HIKAE's own hand-over writers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/textio.h"
#include "reports/ancprint/anchor_pile.h"
#include "tests/reports/ancprint/chang_fixture.h"
#include "tests/support/engine_harness.h"
#include "tests/support/report_lint.h"
#include "tests/support/installed_files.h"

namespace kpz::report::anchorage {
namespace {

using Lines = std::vector<std::string>;
namespace fx = test::ancprint;

// Compares whole lines, so the padding inside a field counts: a value printed one column off is
// not found.
bool has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
long count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }
// Field lines start with a two-digit field number, so a prefix such as "95  " counts a field
// whatever value it carries. The tests use this mostly to show that a field is absent.
long count_prefix(const Lines& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
}

ReportContext context_of(const AnchorReportHeader& h, bool trial = false) {
  ReportContext c;
  c.header = h;
  c.trial_mode = trial;
  return c;
}

// Runs one section writer on a scratch page and drops the first two lines, which stand there
// before the section's own output. Index 0 in the tests is therefore the first line the section
// wrote. The page must hold at least those two lines, or the start iterator would pass the end.
template <class Write>
Lines section(Write write) {
  ReportPage page("RPTQ9999.PDT", "test", kit::CalFileInfo{});
  write(page);
  return Lines(page.lines().begin() + 2, page.lines().end());
}

// ---- the N-value chart section ----

struct ChartCase {
  // method, situations and reduction go into the header, traction into both traction flags. chart
  // is handed to the section as its last argument, and keep is the number expected on the opening
  // $R line.
  int method, chart, situations, traction, reduction, trial;
  const char* form;
  int keep;
};

TEST(ChartSection, FormKeepTogetherAndChartLineByMethodStatesAndSwitches) {
  // The form name is KHKSKC, then 2 with reduction or 1 without, then a suffix for the states:
  // none for two situations, 1 for one, 2 for two with traction, 3 for one with traction. keep is
  // 38, 39 or 40 for one, two or three states. It falls by 29 when method 3 has chart -1, so one
  // state gives 9 and two give 10.
  const ChartCase cases[] = {
      {3, 0, 1, 0, 0, 0, "KHKSKC11", 38}, {3, -1, 1, 0, 0, 0, "KHKSKC11", 9}, {3, 0, 1, 0, 1, 0, "KHKSKC21", 38},
      {3, 1, 2, 0, 0, 0, "KHKSKC1", 39},  {3, 7, 2, 1, 0, 0, "KHKSKC12", 40}, {3, 0, 1, 1, 0, 0, "KHKSKC13", 39},
      {3, 0, 1, 1, 1, 0, "KHKSKC23", 39}, {3, 0, 2, 1, 1, 0, "KHKSKC22", 40}, {3, -1, 2, 0, 1, 1, "KHKSKC2", 10},
      {1, -1, 2, 0, 0, 0, "KHKSKC1", 39}, {2, -1, 1, 1, 0, 0, "KHKSKC13", 39}, {1, -1, 1, 0, 0, 0, "KHKSKC11", 38},
      {2, -1, 2, 1, 1, 1, "KHKSKC22", 40}};
  for (const ChartCase& c : cases) {
    AnchorReportHeader h = fx::chang_header();
    h.anchor_pile_method = c.method;
    h.situations = c.situations;
    h.traction_flag = h.traction_anchorage_flag = c.traction;
    h.k_reduction_switch = c.reduction;
    const Lines l = section([&](ReportPage& p) {
      // The figures differ from state to state, so a value printed in the wrong state's field is
      // noticed. They belong together: 12345.6 × 1.1 gives 13580.2, and three quarters of that is
      // 10185.1.
      write_ground_coefficient_chart_section(p, context_of(h, c.trial), 12345.6, {1.1, 1.2, 1.3},
                                             {13580.2, 14814.7, 16049.3}, {10185.1, 11111.0, 12037.0}, c.chart);
    });
    const std::string label = std::to_string(c.method) + " " + std::to_string(c.chart) + " " + c.form;
    EXPECT_EQ(l[0], "$R  " + std::to_string(c.keep)) << label;
    EXPECT_TRUE(has(l, std::string("$0  ") + c.form + ".PFM")) << label;
    // A chart index of -1 suppresses the figure for method 3 alone; methods 1 and 2 place it even
    // then.
    EXPECT_EQ(has(l, "$0                  KHKSKC.PZK"), c.method != 3 || c.chart >= 0) << label;
    EXPECT_TRUE(has(l, "05     12345.6")) << label;
    // Fields 06 to 08 belong to the persistent state, which the trial mode prints as dashes. Field
    // 07 exists only on the reduction forms, so its checks also need the reduction switch.
    EXPECT_EQ(has(l, "06  ────"), c.trial == 1) << label;
    EXPECT_EQ(has(l, "06        1.10"), c.trial == 0) << label;
    EXPECT_EQ(has(l, "08  ────"), c.trial == 1) << label;
    EXPECT_EQ(has(l, "07  ────"), c.trial == 1 && c.reduction == 1) << label;
    EXPECT_EQ(has(l, "07     13580.2"), c.trial == 0 && c.reduction == 1) << label;
    // The later states appear by their own switches: field 09 needs the second situation, fields
    // 13 and 14 need traction, and 13 needs reduction as well.
    EXPECT_EQ(has(l, "09        1.20"), c.situations == 2) << label;
    EXPECT_EQ(has(l, "14     12037.0"), c.traction == 1) << label;
    EXPECT_EQ(has(l, "13     16049.3"), c.traction == 1 && c.reduction == 1) << label;
  }
}

TEST(ChartSection, HeadingsLabelsAndTheNValueLine) {
  // The N value turns into dashes below a threshold, not just at zero: 0.0009 gives dashes while
  // 0.001 is printed, though it rounds to 0.0. Method 2 shows a rate of increase with two decimals
  // (0.25), the others one decimal.
  const struct {
    int method;
    double n;
    const char* heading;
    const char* field00;
    const char* field02;
    const char* label;
  } cases[] = {
      {3, 10, "$M2 横方向地盤反力係数の算出(kh)", "00    Ｎ    値  ", "02          10.0", "00  k$Shk$Z"},
      {3, 0, "$M2 横方向地盤反力係数の算出(kh)", "00    Ｎ    値  ", "02  ──────", "00  k$Shk$Z"},
      {3, 0.0009, "$M2 横方向地盤反力係数の算出(kh)", "00    Ｎ    値  ", "02  ──────", "00  k$Shk$Z"},
      {3, 0.001, "$M2 横方向地盤反力係数の算出(kh)", "00    Ｎ    値  ", "02           0.0", "00  k$Shk$Z"},
      {2, 0.25, "$M2 横抵抗定数の算出(ks)", "00  Ｎ値の増加率", "02          0.25", "00  k$Ssk$Z"},
      {1, 4, "$M2 横抵抗定数の算出(kc)", "00    Ｎ    値  ", "02           4.0", "00  k$Sck$Z"}};
  for (const auto& c : cases) {
    AnchorReportHeader h = fx::chang_header();
    h.anchor_pile_method = c.method;
    h.n_value = c.n;
    const Lines l = section([&](ReportPage& p) {
      write_ground_coefficient_chart_section(p, context_of(h), 1000, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 0);
    });
    EXPECT_TRUE(has(l, c.heading)) << c.n;
    EXPECT_TRUE(has(l, c.field00)) << c.n;
    EXPECT_TRUE(has(l, c.field02)) << c.n;
    EXPECT_TRUE(has(l, c.label)) << c.n;
  }
  // With reduction on, the kc section needs the extra label for the three-quarter value and the
  // unit with exponent 2.5. Field 03 is expected twice, as a label and as 1000.0, because field
  // numbers start afresh under each form.
  AnchorReportHeader kc = fx::chang_header();
  kc.anchor_pile_method = 1;
  kc.k_reduction_switch = 1;
  const Lines l = section([&](ReportPage& p) {
    write_ground_coefficient_chart_section(p, context_of(kc), 1000, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, -1);
  });
  for (const char* line : {"01   ｋ$Sc$Z(kN/m$U2.5$Z) ", "01  γ$Skc$Z", "02  k$Scd$Z", "03  k$Scd$Z･3/4",
                           "04  (kN/m$U2.5$Z)", "03          1000.0"})
    EXPECT_TRUE(has(l, line)) << line;
}

// ---- the E0 sections ----

fx::ho::HikaeChangBlock e0_block(int method, int pile_kind, int corrosion_state) {
  // Builds the record for one E0 method. codes[2] selects the pile kind, and codes[0] the
  // corrosion state, where -1 leaves out the after-corrosion values. The source value is 10 as N
  // for method 4 and 25 otherwise, which method 5 reads as cohesion.
  fx::ho::HikaeChangBlock b = fx::chang_block();
  b.kh_switch = method;
  b.codes[2] = pile_kind;
  b.codes[0] = corrosion_state;
  b.kh_inputs[0] = method == 4 ? 10 : 25;
  return b;
}

// Passes the record through chang_anchor_data as well, so these tests cover the conversion from
// file layout to report data along with the section itself.
Lines formula_lines(const AnchorReportHeader& h, const fx::ho::HikaeChangBlock& b, bool trial = false) {
  return section(
      [&](ReportPage& p) { write_chang_kh_formula_section(p, context_of(h, trial), chang_anchor_data(b)); });
}

// Keeps order and repeats, so a comparison with its result checks which state got which value, not
// merely that the value occurs somewhere.
Lines field_values(const Lines& lines, const std::string& prefix) {
  Lines out;
  for (const std::string& l : lines)
    if (l.starts_with(prefix)) out.push_back(l);
  return out;
}

TEST(ChangE0Section, TwoThousandEightHundredNWithAlphaOneTwoOne) {
  AnchorReportHeader h = fx::chang_header();
  h.traction_flag = h.traction_anchorage_flag = 1;
  const Lines l = formula_lines(h, e0_block(4, 0, 0));
  EXPECT_EQ(l[0], "$M2 横方向地盤反力係数の算出(kh)");
  EXPECT_EQ(l[1], "$0  CYANKH2.PFM     CYANKH2.PZK");
  EXPECT_EQ(l[2], "97  10.0");
  EXPECT_EQ(l[3], "$2  CYANKH3.PFM");
  EXPECT_EQ(l[4], "99  2800N = 2800× 10.0 =    28000.0 kN/m$U2$Z");
  // The keep-together height grows by 8 for each state listed: 24 for three states here, 16 for
  // two and 8 for one in the tests below. The pipe forms with after-corrosion values take 10 a
  // state instead, so two states give 20.
  EXPECT_EQ(l[5], "$R  24");
  // One α for each state in page order: persistent 1, earthquake 2, traction 1. Traction shares
  // the persistent value.
  EXPECT_EQ(field_values(l, "02  "), (Lines{"02     1", "02     2", "02     1"}));
  EXPECT_EQ(count(l, "$0  CYANKH8.PFM"), 3);
  EXPECT_EQ(count(l, "$0  CYANKH14.PFM"), 3);
  EXPECT_EQ(count(l, "98  N値"), 3);
  for (const char* label : {"99  (永続状態)", "99  (変動状態-L1地震動)", "99  (変動状態-けん引力)"})
    EXPECT_TRUE(has(l, label)) << label;
}

TEST(ChangE0Section, TwoHundredTenCOverAlphaWithAndWithoutAlpha) {
  AnchorReportHeader h = fx::chang_header();
  h.traction_flag = h.traction_anchorage_flag = 1;
  Lines l = formula_lines(h, e0_block(5, 2, -1));
  // The result is the E0 stored in the record, not one worked out from the text: 210 × 25 / 4
  // would be 1312.5, while the line ends in 28000.0 from kh_inputs. The section must go on
  // printing the engine's figure.
  EXPECT_TRUE(has(l, "99  210･c/α = 210×    25.000/4 =    28000.0 kN/m$U2$Z"));
  EXPECT_TRUE(has(l, "99  210･c/α = 210×    25.000/8 =    56000.0 kN/m$U2$Z"));
  EXPECT_EQ(field_values(l, "02  "), (Lines{"02     4", "02     8", "02     4"}));
  EXPECT_EQ(count(l, "98  c (kN/m$U2$Z)"), 3);
  EXPECT_EQ(count(l, "00      25.000"), 3);
  // Values set in the header replace the 4 and 8 seen above, both in the formula text and in field
  // 02. The traction state follows the persistent value again, hence 3, 6, 3.
  h.road_alpha_persistent = 3;
  h.road_alpha_seismic = 6;
  l = formula_lines(h, e0_block(5, 2, -1));
  EXPECT_TRUE(has(l, "99  210･c/α = 210×    25.000/3 =    28000.0 kN/m$U2$Z"));
  EXPECT_TRUE(has(l, "99  210･c/α = 210×    25.000/6 =    56000.0 kN/m$U2$Z"));
  EXPECT_EQ(field_values(l, "02  "), (Lines{"02     3", "02     6", "02     3"}));
  // One situation: no seismic line.
  h.situations = 1;
  h.traction_flag = h.traction_anchorage_flag = 0;
  l = formula_lines(h, e0_block(5, 2, -1));
  EXPECT_EQ(count(l, "$2  CYANKH3.PFM"), 1);
  EXPECT_TRUE(has(l, "$R  8"));
}

TEST(ChangE0Section, PipeWithAndWithoutAfterCorrosionValues) {
  AnchorReportHeader h = fx::chang_header();
  // A pipe takes CYANKH1 and has no width field 97. Its diameter is shown in field 03 in
  // millimetres, so the 0.4 in the record becomes 400.000.
  Lines l = formula_lines(h, e0_block(4, 1, -1));
  EXPECT_EQ(l[1], "$0  CYANKH1.PFM     CYANKH1.PZK");
  EXPECT_FALSE(has(l, "97  10.0"));
  EXPECT_TRUE(has(l, "$R  16"));
  EXPECT_EQ(count(l, "$0  CYANKH5.PFM"), 2);
  EXPECT_EQ(count(l, "$0  CYANKH11.PFM"), 2);
  EXPECT_EQ(count(l, "03     400.000"), 2);
  EXPECT_EQ(count_prefix(l, "06  ") + count_prefix(l, "07  "), 0);
  // Reduction changes the form again and brings in the design kh of 20000.0. With corrosion state
  // 0 the same pile also shows the reduced diameter, 0.398 in the record and 398.000 on the page.
  h.k_reduction_switch = 1;
  l = formula_lines(h, e0_block(4, 3, -1));
  EXPECT_EQ(count(l, "$0  CYANKH13.PFM"), 2);
  EXPECT_EQ(count(l, "02     20000.0"), 2);
  l = formula_lines(h, e0_block(4, 1, 0));
  EXPECT_TRUE(has(l, "$R  20"));
  EXPECT_EQ(count(l, "$0  CYANKH4.PFM"), 2);
  EXPECT_EQ(count(l, "$0  CYANKH12.PFM"), 2);
  EXPECT_EQ(count(l, "06     398.000"), 2);
  EXPECT_EQ(count(l, "05     20000.0"), 2);
  h.k_reduction_switch = 0;
  // Method 6 prints E0 without deriving it from N or cohesion, so no source label may appear in
  // field 98.
  l = formula_lines(h, e0_block(6, 1, 0));
  EXPECT_TRUE(has(l, "99     28000.0 kN/m$U2$Z"));
  EXPECT_EQ(count(l, "$0  CYANKH6.PFM"), 2);
  EXPECT_EQ(count(l, "$0  CYANKH10.PFM"), 2);
  EXPECT_EQ(count_prefix(l, "98  "), 0);
  l = formula_lines(h, e0_block(6, 1, -1));
  EXPECT_EQ(count(l, "$0  CYANKH7.PFM"), 2);
  // The trial mode still lists the persistent state.
  l = formula_lines(h, e0_block(6, 0, 0), true);
  EXPECT_EQ(count(l, "$0  CYANKH9.PFM"), 2);
  EXPECT_TRUE(has(l, "99  (永続状態)"));
}

TEST(KumikuiSections, FormulaTextsUseTheMiddleDotAndBothPiles) {
  KumikuiKhValues k;
  k.states_switch = 2;
  k.traction_state = 1;
  k.kh_method = 5;
  k.kh_source_value = 25;
  // These are true results of the formula: 210 × 25 / 4 = 1312.5 and 210 × 25 / 8 = 656.25. The
  // second is expected as 656.2, since the exact half goes to the even digit when one decimal is
  // printed.
  k.e0 = {1312.5, 656.25};
  // The two piles have different widths so that each can be told apart on the page: 600.000 in
  // field 03 for the push pile, 500.000 in field 06 for the pull pile.
  k.push_pile_width = 0.6;
  k.pull_pile_width = 0.5;
  k.gamma_kh = {1, 1, 1};
  k.push_kh_char = {5000, 6000, 5000};
  const Lines l = section([&](ReportPage& p) { write_kumikui_kh_formula_section(p, context_of(fx::chang_header()), k); });
  EXPECT_EQ(l[1], "$0  CYANKH1.PFM     CYANKH1.PZK");
  EXPECT_TRUE(has(l, "99  210･c/α = 210･    25.000/4 =     1312.5 kN/m$U2$Z"));
  EXPECT_TRUE(has(l, "99  210･c/α = 210･    25.000/8 =      656.2 kN/m$U2$Z"));
  EXPECT_TRUE(has(l, "$R  30"));
  EXPECT_EQ(count(l, "$0  CYANKH4B.PFM"), 3);
  EXPECT_EQ(count(l, "$0  CYANKH16.PFM"), 3);
  EXPECT_EQ(count(l, "03     600.000"), 3);
  EXPECT_EQ(count(l, "06     500.000"), 3);
  // e0 is left as it was, so the N formula line still ends in 1312.5 although 2800 × 10 is 28000.
  // This shows again that the result is copied from the input.
  k.kh_method = 4;
  k.kh_source_value = 10;
  const Lines n = section([&](ReportPage& p) { write_kumikui_kh_formula_section(p, context_of(fx::chang_header()), k); });
  EXPECT_TRUE(has(n, "99  2800N = 2800･ 10.0 =     1312.5 kN/m$U2$Z"));

  k.kh_method = 1;
  const Lines c = section([&](ReportPage& p) { write_kumikui_kh_chart_section(p, context_of(fx::chang_header(), true), k, -1); });
  EXPECT_EQ(c[0], "$R  15");  // 38 + 1 − 29 + 1 + 4 in the trial mode
  EXPECT_TRUE(has(c, "02  ──────"));
  EXPECT_TRUE(has(c, "$0  KHKSKC12.PFM"));
  EXPECT_TRUE(has(c, "01  γ$SkCH$Z"));
  EXPECT_EQ(count(c, "$0  KHKSKC3.PFM"), 2);  // no persistent table in the trial mode
  EXPECT_FALSE(has(c, "00  永続状態"));
  // Three states with two piles each give six β blocks. The label checked next belongs to the last
  // state and the pull pile.
  const Lines b = section([&](ReportPage& p) { write_kumikui_beta_section(p, context_of(fx::chang_header()), k); });
  EXPECT_EQ(count(b, "$2  CYAN2.PFM       CYAN2.PZK"), 6);
  EXPECT_TRUE(has(b, "99  (変動状態-けん引力)－引抜き杭"));
}

// The PHRI chapter's twins: one blank fewer before "h", its F corrosion forms and
// embedment reduction forms glued to the block before, its own factor labels.
TEST(SharedSections, PhriTwinsDifferInBlanksPlacementsAndLabels) {
  AnchorReportHeader h = fx::chang_header();
  h.traction_flag = h.traction_anchorage_flag = 1;
  // Only the first of the three rates is below 1. That is enough for YAITA_KL, while YAITA_KF
  // stays away from the PHRI page; the run test further down lowers all three and expects both.
  h.joint_reduction = {0.8, 1.0, 1.0};
  const ChangAnchorData r = chang_anchor_data(fx::chang_block());
  // Writes the four sections for one method onto one page. The effective-width section is called
  // inside the argument list, so its lines are on the page before the reduced-section writer
  // starts, and its result decides how that writer proceeds.
  const auto both = [&](PileMethod m) {
    return section([&](ReportPage& p) {
      write_anchor_conditions(p, context_of(h), r, m);
      write_anchor_partial_factors(p, context_of(h), r.gamma_kh, r.gamma_p1, r.gamma_p2, m);
      write_anchor_section_properties(p, context_of(h), r, m);
      write_reduced_section_section(p, context_of(h), r, write_effective_width_section(p, r), m);
    });
  };
  const Lines chang = both(PileMethod::Chang), phri = both(PileMethod::Phri);
  for (const char* line : {"02  突出長[永続状態]            h =   0.000 m", "03  突出長[変動状態(L1地震動)]  h =   0.000 m",
                           "04  突出長[変動状態(けん引力)]  h =   0.000 m", "99  γ$Skh$Z", "$0  HKE_FS.PFM",
                           "$0  YAITA_KL.PFM", "$0  KGANMA03.PFM"})
    EXPECT_TRUE(has(chang, line)) << line;
  for (const char* line : {"02  突出長[永続状態]           h =   0.000 m", "03  突出長[変動状態(L1地震動)] h =   0.000 m",
                           "04  突出長[変動状態(けん引力)] h =   0.000 m", "99  γ$Sks$Z,γ$Skc$Z", "98  横抵抗定数",
                           "$2  HKE_FS.PFM", "$2  YAITA_KL.PFM"})
    EXPECT_TRUE(has(phri, line)) << line;
  EXPECT_FALSE(has(phri, "$0  YAITA_KF.PFM"));  // section rates 1.0
  // The lambda holds h by reference, so this change takes effect in the next call without building
  // it again.
  h.calc_mode = 1;
  const Lines river = both(PileMethod::Phri);
  EXPECT_TRUE(has(river, "$0  HKE_KS.PFM"));
  EXPECT_TRUE(has(river, "01  1.000"));
}

// ---- whole runs ----

// The field lines of a page after the placement of a form, up to the next directive.
Lines after_form(const Lines& lines, const std::string& placement) {
  // Limits a check to the first placement of one form, because the same field number is reused by
  // other forms on the page. An absent placement gives an empty list, which makes a check for a
  // field under it fail.
  auto it = std::find(lines.begin(), lines.end(), placement);
  Lines out;
  if (it != lines.end())
    for (++it; it != lines.end() && !it->starts_with("$"); ++it) out.push_back(*it);
  return out;
}

// Runs the whole report in a temporary folder: a header and block become HIKAE.SIK, the engine
// writes its pages beside it, and the tests read them back with page, exists and lint. The folder
// lives as long as one test, so a test that loops over cases reuses it.
class ChangRun : public testing::Test {
 protected:
  test::EngineOutcome run(const AnchorReportHeader& h, const fx::ho::HikaeChangBlock& b, bool trial = false) {
    return run_bytes(fx::chang_sik(h, b), trial);
  }
  test::EngineOutcome run_bytes(const std::string& sik, bool trial = false) {
    // Clears pages and figures of the previous run in the same folder. Otherwise an old RPTQ3033
    // could satisfy exists, or be linted as if the present case had written it.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
      if (entry.path().filename().string().starts_with("RPTQ") || entry.path().extension() == ".PZK")
        std::filesystem::remove(entry.path());
    // The trial mode is switched by the presence of this file, which is written empty below. It
    // has to go before each run, or one trial run would turn the following ones into trials.
    std::filesystem::remove(folder_ / "KH_TRIAL.DAT");
    std::ofstream(folder_ / "KOKENSW.DAT", std::ios::binary) << "$ 桁数\r\n1\r\n";
    // A second run in the same folder finds the file already there, and copy_file without this
    // option would throw.
    std::filesystem::copy_file(kpz::test::installed_data("YAITA.FDM"), folder_ / "YAITA.FDM",
                               std::filesystem::copy_options::overwrite_existing);
    // Binary mode keeps the writers' bytes as they are. On Windows a text stream would put another
    // carriage return before each line feed and shift the record.
    std::ofstream(folder_ / "HIKAE.SIK", std::ios::binary) << sik;
    if (trial) std::ofstream(folder_ / "KH_TRIAL.DAT") << "";
    return folder_.run("", [] { make_anchorage_report(); });
  }
  // One situation of the standard block with the pile's kind, width factor and protrusion.
  test::EngineOutcome run_one_situation(int kind, double factor, double protrusion) {
    fx::ho::HikaeChangBlock b = fx::chang_block();
    b.codes[2] = kind;
    // widths[2] and widths[3] hold the factor before and after corrosion; both get the same value
    // here. levels[2] is the persistent state's protrusion, and with one situation that is the
    // state page to read.
    b.widths[2] = b.widths[3] = factor;
    b.levels[2] = protrusion;
    AnchorReportHeader h = fx::chang_header();
    h.situations = 1;
    return run(h, b);
  }
  // A missing page reads as a single "<missing>" line, so a test that looks at p[0] fails with a
  // readable message instead of indexing an empty vector.
  Lines page(const std::string& name) const { return read_text_lines(folder_ / name).value_or(Lines{"<missing>"}); }
  bool exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }
  std::vector<std::string> lint() const {
    test::LintSources sources = test::installed_lint_sources();
    std::vector<std::string> problems;
    // Problems found while reading the marker list go into the same vector as the lint findings,
    // so a faulty list fails the test too. Returning the texts lets a comparison with an empty
    // vector print what was wrong.
    sources.optional_markers = test::read_optional_markers(
        std::filesystem::path(KPZ_SOURCE_DIR) / "tests/reports/optional_markers.txt", problems);
    for (const std::string& p : test::lint_report_folder(folder_.path(), sources)) problems.push_back(p);
    return problems;
  }
  test::EngineFolder folder_;
};

TEST_F(ChangRun, ConditionsPageOfACorrodedSheetPileWithTheYokoyamaChart) {
  ASSERT_EQ(run(fx::chang_header(), fx::chang_block()).exit_code, 0);
  const Lines p = page("RPTQ3030.PDT");
  EXPECT_EQ(p[0], "控え工(チャンの方式)の検討");
  for (const char* line :
       {"$M0 控え工（チャンの方式）の検討", "$1  1行.PFM", "$M1 検討条件", "$M2 条 件", "$0  HKEJKN.PFM",
        "00     3.00", "01     1.50", "02  突出長[永続状態]            h =   0.000 m",
        "03  突出長[変動状態(L1地震動)]  h =   0.000 m", "$0  KGANMA01.PFM", "99  γ$Skh$Z", "98  横方向地盤反力係数",
        "$0  HKEKOU.PFM", "99  鋼矢板", "03  /m", "00  SP-Ⅲ", "01       16800", "02        1340", "04       200.0",
        "$0  HKE_FS.PFM", "99  /m", "00   50.0", "01  0.020", "02   1.00", "03       15120", "04        1206",
        "07   1.0", "$0                  FHKE.PZK", "$R  39", "$0                  KHKSKC.PZK", "$0  KHKSKC1.PFM",
        "02          10.0", "03         20000.0", "$M1 地盤の特性値(β)の算出", "$1  CYAN1.PFM       CYAN1.PZK",
        "99  (永続状態)－腐食前", "99  (変動状態-L1地震動)－腐食後", "98   200.0", "97  10$U6$Z", "96  1.000",
        "00   20000.0", "01       16800", "01       15120", "02   0.409", "02   0.420"})
    EXPECT_TRUE(has(p, line)) << line;
  // Two states, each before and after corrosion, give four β blocks: 0.409 with I 16800 before and
  // 0.420 with 15120 after.
  EXPECT_EQ(count(p, "$2  CYAN2.PFM       CYAN2.PZK"), 4);
  EXPECT_FALSE(has(p, "$0  HKEYKOU.PFM"));
  EXPECT_EQ(count_prefix(p, "$0  YAITA_K"), 0);
  EXPECT_TRUE(exists("FHKE.PZK"));
  const Lines chart = page("KHKSKC.PZK");
  // The plotted point is the N value and kh of the record, which ties the figure file to the
  // numbers printed in the section.
  EXPECT_TRUE(has(chart, "(10.0,20000.0)"));
  EXPECT_TRUE(has(chart, "横山の提案"));
  EXPECT_TRUE(exists("RPTQ3031.PDT") && exists("RPTQ3032.PDT") && !exists("RPTQ3033.PDT"));
  EXPECT_EQ(lint(), std::vector<std::string>{});
}

TEST_F(ChangRun, TrialModeHidesThePersistentStateButTheFormulaSectionListsIt) {
  fx::ho::HikaeChangBlock b = fx::chang_block();
  // Method 4 uses the formula section in place of the chart, which is why no KHKSKC.PZK is
  // expected. The persistent state must disappear from the protrusions, the β blocks and the state
  // pages, yet stay in the formula section.
  b.kh_switch = 4;
  ASSERT_EQ(run(fx::chang_header(), b, true).exit_code, 0);
  const Lines p = page("RPTQ3030.PDT");
  EXPECT_EQ(count_prefix(p, "02  突出長"), 0);
  for (const char* line : {"04  ─", "00  ─", "02  ─", "05  1.00", "99  (永続状態)", "$0  CYANKH8.PFM"})
    EXPECT_TRUE(has(p, line)) << line;
  EXPECT_FALSE(has(p, "99  (永続状態)－腐食前"));
  EXPECT_TRUE(has(p, "99  (変動状態-L1地震動)－腐食前"));
  EXPECT_FALSE(exists("RPTQ3031.PDT"));
  EXPECT_TRUE(exists("RPTQ3032.PDT"));
  EXPECT_FALSE(exists("KHKSKC.PZK"));
  // Only the earthquake state is counted: the length form alone.
  const Lines summary = page("RPTQ3034.PDT");
  EXPECT_TRUE(has(summary, "$2  HKETLN2.PFM"));
  EXPECT_FALSE(has(summary, "$2  HKETLN1.PFM"));
  EXPECT_EQ(lint(), std::vector<std::string>{});
}

TEST_F(ChangRun, CorrosionFormsBySectionRowFlagModeAndSwitch) {
  // The form name follows the three inputs: F or K for calc_mode 0 or 1, then Z with the corrosion
  // switch on, otherwise T with the row flag and S without it. The figure is placed except where
  // the row flag is set.
  const struct {
    int row_flag, calc_mode, corrosion_switch;
    const char* form;
    bool figure;
  } cases[] = {{0, 0, 0, "$0  HKE_FS.PFM", true},  {1, 0, 0, "$0  HKE_FT.PFM", false},
               {1, 1, 0, "$0  HKE_KT.PFM", false}, {0, 1, 0, "$0  HKE_KS.PFM", true},
               {0, 0, 1, "$0  HKE_FZ.PFM", true},  {0, 1, 1, "$0  HKE_KZ.PFM", true}};
  for (const auto& c : cases) {
    AnchorReportHeader h = fx::chang_header();
    h.calc_mode = c.calc_mode;
    h.corrosion_switch = c.corrosion_switch;
    fx::ho::HikaeChangBlock b = fx::chang_block();
    b.codes[3] = c.row_flag;
    ASSERT_EQ(run(h, b).exit_code, 0);
    const Lines p = page("RPTQ3030.PDT");
    EXPECT_TRUE(has(p, c.form)) << c.form;
    EXPECT_EQ(has(p, "$0                  FHKE.PZK"), c.figure) << c.form;
    EXPECT_EQ(exists("FHKE.PZK"), c.figure) << c.form;
    EXPECT_EQ(has(p, "98   90"), c.row_flag == 1 || c.corrosion_switch == 1) << c.form;
    EXPECT_EQ(has(p, "01  1.000"), c.calc_mode == 1 && c.row_flag == 0) << c.form;
    EXPECT_EQ(has(p, "00   50.0"), c.calc_mode == 0 && c.row_flag == 0) << c.form;
    EXPECT_EQ(lint(), std::vector<std::string>{}) << c.form;
  }
}

// The reduced sections' I and Z are per metre for a sheet-pile wall taken over a
// unit width, per pile for a pile (kind 1 steel pipe, 3 H-section), as the section
// properties above them.
TEST_F(ChangRun, EffectiveWidthAndReductionForms) {
  // The width form depends on w0 alone: the first case has w1 at 0.95 and still expects none. A
  // reduced sheet pile loses "/m" as soon as w0 leaves 1, while kinds 1 and 3 lack it even at
  // factor 1.
  const struct {
    int kind;
    double w0, w1, reduction;
    bool width_form;
    bool reduced_forms;
    bool per_metre;
  } cases[] = {{0, 1.0, 0.95, 1.0, false, false, false}, {0, 0.95, 0.90, 1.0, true, false, false},
               {0, 1.0, 1.0, 0.8, false, true, true},    {0, 0.95, 0.90, 0.8, true, true, false},
               {1, 1.0, 1.0, 0.8, false, true, false},   {3, 1.0, 1.0, 0.8, false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " width " << c.w0 << " rate " << c.reduction);
    AnchorReportHeader h = fx::chang_header();
    h.joint_reduction = {c.reduction, c.reduction, c.reduction};
    fx::ho::HikaeChangBlock b = fx::chang_block();
    b.codes[2] = c.kind;
    b.widths[2] = c.w0;
    b.widths[3] = c.w1;
    ASSERT_EQ(run(h, b).exit_code, 0);
    const Lines p = page("RPTQ3030.PDT");
    EXPECT_EQ(has(p, "$0  HKEYKOU.PFM"), c.width_form);
    EXPECT_EQ(has(p, "$R  16"), c.width_form);
    // Two blocks when the width form is used, one before and one after corrosion, matching w0 and
    // w1.
    EXPECT_EQ(count(p, "$0  HKE_YK.PFM"), c.width_form ? 2 : 0);
    EXPECT_EQ(has(p, "$0  YAITA_KF.PFM"), c.reduced_forms);
    EXPECT_EQ(has(p, "$0  YAITA_KL.PFM"), c.reduced_forms);
    // The trailing space is part of the line. It separates the suffix on the reduced forms from
    // the "99  /m" that the section and corrosion forms write.
    EXPECT_EQ(count(p, "99  /m "), c.per_metre ? 2 : 0);
    EXPECT_EQ(lint(), std::vector<std::string>{});
  }
}

// T is the force at one pile's head unless a sheet-pile wall was taken over a
// unit width (width factor 1): then T is per metre of wall. The moment from T
// follows it. Every form of the moment and displacement that names T's unit.
TEST_F(ChangRun, HeadForceAndMomentUnitsFollowTheWidthTheEngineTook) {
  const struct {
    int kind;
    double factor, protrusion;
    const char *force, *moment;
  } cases[] = {{0, 1.0, 0, "(kN/m)", "(kN･m/m)"},
               {1, 1.0, 0, "(kN/本)", "(kN･m/本)"},
               {0, 1.6, 0, "(kN/本)", "(kN･m/本)"},
               {0, 1.0, 0.5, "(kN/m)", "(kN･m/m)"},
               {3, 1.0, 0.5, "(kN/本)", "(kN･m/本)"}};
  for (const auto& c : cases) {
    ASSERT_EQ(run_one_situation(c.kind, c.factor, c.protrusion).exit_code, 0);
    const Lines p = page("RPTQ3031.PDT");
    const std::string label =
        std::to_string(c.kind) + " " + std::to_string(c.factor) + " " + std::to_string(c.protrusion);
    const std::string force = std::string("  ") + c.force, moment = std::string("  ") + c.moment;
    // A protruding pile uses another set of forms, and the units sit in other fields there: the
    // moment is 98 on CYANMO41 but 99 on CYANMO21, and the force is 94 on CYANY041. A change to
    // one form's numbering has to be followed here.
    if (c.protrusion > 0) {
      EXPECT_TRUE(has(after_form(p, "$0  CYANMO3.PFM     CYANMO3.PZK"), "99" + force)) << label;
      const Lines mo = after_form(p, "$2  CYANMO41.PFM    CYANMO4.PZK");
      EXPECT_TRUE(has(mo, "99" + force) && has(mo, "98" + moment)) << label;
      EXPECT_TRUE(has(after_form(p, "$0  CYANY03.PFM"), "99" + force)) << label;
      EXPECT_TRUE(has(after_form(p, "$2  CYANY041.PFM"), "94" + force)) << label;
    } else {
      EXPECT_TRUE(has(after_form(p, "$0  CYANMO1.PFM"), "99" + force)) << label;
      EXPECT_TRUE(has(after_form(p, "$2  CYANMO21.PFM"), "99" + moment)) << label;
      EXPECT_TRUE(has(after_form(p, "$0  CYANY01.PFM"), "99" + force)) << label;
    }
  }
}

// A section value (Z of the stress check, I of the displacement and of β) is per
// metre of wall under the same rule as T, and the forms then say "/m" after its
// unit; a pile's own I and Z have no suffix.
TEST_F(ChangRun, SectionUnitsFollowTheWidthTheEngineTook) {
  const struct {
    int kind;
    double factor, protrusion;
    bool per_metre;
  } cases[] = {{0, 1.0, 0, true}, {1, 1.0, 0, false}, {0, 1.6, 0, false}, {0, 1.0, 0.5, true}, {3, 1.0, 0.5, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(run_one_situation(c.kind, c.factor, c.protrusion).exit_code, 0);
    const Lines p = page("RPTQ3031.PDT"), conditions = page("RPTQ3030.PDT");
    const std::string label =
        std::to_string(c.kind) + " " + std::to_string(c.factor) + " " + std::to_string(c.protrusion);
    EXPECT_EQ(has(after_form(p, "$0  CYANMO51.PFM"), "99  /m"), c.per_metre) << label;
    EXPECT_EQ(has(after_form(conditions, "$1  CYAN1.PFM       CYAN1.PZK"), "99  /m"), c.per_metre) << label;
    if (c.protrusion > 0) {
      EXPECT_EQ(has(after_form(p, "$0  CYANY03.PFM"), "98  /m"), c.per_metre) << label;
      EXPECT_EQ(has(after_form(p, "$2  CYANY041.PFM"), "93  /m"), c.per_metre) << label;
    } else {
      EXPECT_EQ(has(after_form(p, "$0  CYANY01.PFM"), "98  /m"), c.per_metre) << label;
    }
  }
}

TEST_F(ChangRun, StatePagesCheckTheStressAndProtrusion) {
  // A stress equal to the allowable 295.0 passes and 295.01 does not. The protrusion has a
  // tolerance: 0.0001 counts as protruding and selects the longer set of forms, 0.00009 is treated
  // as none.
  const struct {
    double protrusion, stress;
    bool out, protruding;
  } cases[] = {{0, 295.0, false, false}, {0, 295.01, true, false}, {0.0001, 100, false, true},
               {0.00009, 100, false, false}};
  for (const auto& c : cases) {
    fx::ho::HikaeChangBlock b = fx::chang_block();
    b.levels[2] = c.protrusion;
    b.per_case[0][0] = c.stress;
    AnchorReportHeader h = fx::chang_header();
    h.situations = 1;
    ASSERT_EQ(run(h, b).exit_code, 0);
    const Lines p = page("RPTQ3031.PDT");
    EXPECT_EQ(p[0], "[永続状態]控え工(チャンの方式)");
    EXPECT_TRUE(has(p, "$M1 永続状態の検討"));
    EXPECT_EQ(has(p, "09   ＞ "), c.out) << c.stress;
    EXPECT_EQ(has(p, "10  OUT"), c.out) << c.stress;
    EXPECT_EQ(has(p, "10  OK"), !c.out) << c.stress;
    EXPECT_EQ(has(p, "$0  CYANMO3.PFM     CYANMO3.PZK"), c.protruding) << c.protrusion;
    EXPECT_EQ(has(p, "$2  CYANMO41.PFM    CYANMO4.PZK"), c.protruding) << c.protrusion;
    EXPECT_EQ(has(p, "$0  CYANY03.PFM"), c.protruding) << c.protrusion;
    EXPECT_EQ(has(p, "$R  18"), c.protruding) << c.protrusion;
    EXPECT_EQ(has(p, "$0  YTHLEN.PFM"), c.protruding) << c.protrusion;
    EXPECT_EQ(has(p, "$0  CYANMO1.PFM"), !c.protruding) << c.protrusion;
    EXPECT_EQ(has(p, "$R  14"), !c.protruding) << c.protrusion;
    // These lines hold in all four cases. 1.000 and 50.000 are the first row of depth_list, and
    // the last line compares the displacement 1.234 from ends[3] with the allowable 5.0.
    for (const char* line : {"$0  CYANMO51.PFM", "98  1.00", "96   295.0", "04     115.143", "06        1206",
                             "08   295.0", "$2  OPT_MO.PFM", "00     1.000", "01      50.000",
                             "$1                  ZM_CMT00.PZK", "99  1.00", "00   0.409", "02    7.681",
                             "95   ≦    5.000 cm ･･･ OK"})
      EXPECT_TRUE(has(p, line)) << line;
    EXPECT_TRUE(exists("ZM_CMT00.PZK"));
    EXPECT_EQ(lint(), std::vector<std::string>{}) << c.protrusion;
  }
}

TEST_F(ChangRun, PcSheetPileMomentChecks) {
  const struct {
    int kind;
    double w0, w1;
    std::vector<std::string> lines;
    bool width_form;
  } cases[] = {
      {2, 1.0, 1.0, {"$2  CYANMO61.PFM", "06  ひび割れモーメント Mγ = 120.000kN･m/m", "99  /m", "07  Mγ",
                     "06  破壊規定モーメント Mγ = 2･Mγ = 240.000kN･m/m"}, false},
      {2, 0.95, 0.90, {"05  0.95", "06  ひび割れモーメント Mγ = 126.316kN･m/m × 0.95m= 120.000kN･m",
                       "06  破壊規定モーメント Mγ =2× 126.316kN･m/m × 0.95m= 240.000kN･m"}, true},
      {4, 1.0, 1.0, {"$2  CYANMO8.PFM", "06  曲げによる断面耐力 γ$Si$ZM$Su$Z = 120.000kN･m/m"}, false},
      {4, 0.95, 0.90, {"06  曲げによる断面耐力 γ$Si$ZM$Su$Z = 150.000kN･m/m × 0.95m= 120.000kN･m"}, true}};
  for (const auto& c : cases) {
    fx::ho::HikaeChangBlock b = fx::chang_block();
    b.codes[2] = c.kind;
    b.widths[2] = c.w0;
    b.widths[3] = c.w1;
    b.widths[4] = 126.316;
    for (int k = 5; k < 8; ++k) b.widths[k] = 150.0;
    // The resistance printed at the end comes from this row, not from the product before it:
    // 126.316 × 0.95 does give 120.000, but 150 × 0.95 would be 142.5 and the text still ends in
    // 120.000. The second state gets 240, twice the cracking moment.
    for (double& r : b.per_case[4]) r = 120.0;
    b.per_case[4][1] = 240.0;
    b.ratios[7] = -120.0;  // |M| equal to the resistance passes
    ASSERT_EQ(run(fx::chang_header(), b).exit_code, 0);
    Lines p = page("RPTQ3031.PDT");
    const Lines p1 = page("RPTQ3032.PDT");
    // The limits of 120 and 240 belong to different states and so to different pages. Joining the
    // pages lets one list of expected lines serve both.
    p.insert(p.end(), p1.begin(), p1.end());
    for (const std::string& line : c.lines) EXPECT_TRUE(has(p, line)) << line;
    EXPECT_EQ(has(p, "$2  CYANMO7.PFM"), c.width_form) << c.kind;
    EXPECT_FALSE(has(p, "$0  CYANMO51.PFM"));
    EXPECT_TRUE(has(p, "10  OK"));
    EXPECT_EQ(lint(), std::vector<std::string>{}) << c.kind << " " << c.w0;
  }
}

TEST_F(ChangRun, DisplacementVerdictAndMomentListsAndTheLengthPage) {
  AnchorReportHeader h = fx::chang_header();
  // With the switch off no verdict may be printed, so field 95 is absent altogether. Entries 3 to
  // 5 of curves are the lists at chosen depths, and the empty one for the persistent state must
  // drop its heading while the earthquake page keeps its own.
  h.displacement_switch = 0;
  h.traction_flag = h.traction_anchorage_flag = 1;
  fx::ho::HikaeChangBlock b = fx::chang_block();
  b.curves[3] = fx::depth_list(0);
  ASSERT_EQ(run(h, b).exit_code, 0);
  EXPECT_EQ(count_prefix(page("RPTQ3031.PDT"), "95  "), 0);
  EXPECT_EQ(count_prefix(page("RPTQ3031.PDT"), "$M2 任意位置"), 0);
  EXPECT_EQ(count_prefix(page("RPTQ3032.PDT"), "$M2 任意位置"), 1);
  EXPECT_EQ(page("RPTQ3033.PDT")[0], "[けん引時]控え工(チャンの方式)");
  // The traction state's length equals the persistent one: two states listed.
  Lines s = page("RPTQ3034.PDT");
  EXPECT_EQ(s[0], "控え工根入れ長の計算");
  EXPECT_EQ(count(s, "$2  HKETLN1.PFM"), 2);
  EXPECT_FALSE(has(s, "99  変動状態(けん引力)"));
  for (const char* line : {"$2  HKETLN3.PFM", "03    7.681", "$2  HKKKNLN5.PFM", "03    9.500", "$2  HKKKNLN6.PFM",
                           "02   -6.181"})
    EXPECT_TRUE(has(s, line)) << line;
  EXPECT_EQ(lint(), std::vector<std::string>{});

  h.displacement_switch = 1;
  h.situations = 1;
  // The second run continues with the same header and block. 5.001 against the allowable 5.0 is
  // just enough for OUT. A traction length of 8.0 differs from the persistent 7.681, so traction
  // is now listed and the count is again two, this time without an earthquake state.
  b.ends[3] = 5.001;
  b.lengths[2] = 8.0;
  ASSERT_EQ(run(h, b).exit_code, 0);
  EXPECT_TRUE(has(page("RPTQ3031.PDT"), "95   ＞    5.000 cm ･･･ OUT"));
  s = page("RPTQ3034.PDT");
  EXPECT_TRUE(has(s, "99  変動状態(けん引力)"));
  EXPECT_TRUE(has(s, "00    8.000"));
  EXPECT_EQ(count(s, "$2  HKETLN1.PFM"), 2);

  // With equal lengths again and one situation, a single state is left. The page then uses HKETLN2
  // and drops the per-state form.
  b.lengths[2] = 7.681;
  ASSERT_EQ(run(h, b).exit_code, 0);
  s = page("RPTQ3034.PDT");
  EXPECT_TRUE(has(s, "$2  HKETLN2.PFM"));
  EXPECT_EQ(count(s, "$2  HKETLN1.PFM"), 0);
}

// Every pile kind, with and without corrosion, each kh method, protruding or not:
// the pages and figures the chapter places exist and carry the fields written.
TEST_F(ChangRun, PagesOfEveryKindAndMethodPassTheLint) {
  // Forty runs, with the other switches tied to the two loop counters: odd methods have traction
  // and no after-corrosion values, methods 3 and 6 use reduction, odd kinds protrude by 1.5, and
  // method 5 runs in the trial mode.
  for (int kind = 0; kind <= 4; ++kind)
    for (int method = 1; method <= 8; ++method) {
      AnchorReportHeader h = fx::chang_header();
      h.traction_flag = h.traction_anchorage_flag = method % 2;
      h.k_reduction_switch = method % 3 == 0;
      fx::ho::HikaeChangBlock b = fx::chang_block();
      b.codes[2] = kind;
      b.codes[0] = method % 2 == 0 ? 0 : -1;
      b.kh_switch = method;
      b.levels[2] = b.levels[3] = b.levels[4] = kind % 2 == 0 ? 0.0 : 1.5;
      ASSERT_EQ(run(h, b, method == 5).exit_code, 0) << kind << " " << method;
      // The chart figure belongs to methods 2, 7 and 8. ZM_CMT01 is checked because the earthquake
      // page is written in trial runs too, where the persistent page is left out.
      const bool chart = method == 2 || method == 7 || method == 8;
      EXPECT_EQ(exists("KHKSKC.PZK"), chart) << kind << " " << method;
      EXPECT_TRUE(exists("ZM_CMT01.PZK"));
      EXPECT_EQ(lint(), std::vector<std::string>{}) << kind << " " << method;
    }
}

// A moment list beyond the record's 148 points, or a diagram whose rows climb back
// up the pile, is a garbled file: the box, not a figure of millions of strokes.
TEST_F(ChangRun, GarbledMomentListsEndWithTheBox) {
  fx::ho::HikaeChangBlock over = fx::chang_block();
  // The limit applies to the count, not to the stored rows: depth_list(148) holds 150 rows and is
  // accepted, 149 is refused.
  over.curves[4] = fx::depth_list(149);
  test::EngineOutcome out = run(fx::chang_header(), over);
  EXPECT_EQ(out.exit_code, 1);
  ASSERT_EQ(out.boxes.size(), 1u);
  EXPECT_NE(out.boxes[0].find("件数が上限を超えています"), std::string::npos);
  fx::ho::HikaeChangBlock room = fx::chang_block();
  room.curves[4] = fx::depth_list(148);
  EXPECT_EQ(run(fx::chang_header(), room).exit_code, 0);

  fx::ho::HikaeChangBlock back = fx::chang_block();
  // Row 5 lies at 2.5 m, so a negative depth there makes the diagram turn back. The two rows after
  // the count, at 1.96 and 0, also step back in a good file, so the order rule must not reach
  // them.
  back.curves[1].points[5][0] = -3000.0;
  out = run(fx::chang_header(), back);
  EXPECT_EQ(out.exit_code, 1);
  ASSERT_EQ(out.boxes.size(), 1u);
  EXPECT_NE(out.boxes[0].find("モーメント図データが正しくありません"), std::string::npos);
  // The refusal has to come before the first page is stored, so that no partial chapter is left
  // behind.
  EXPECT_FALSE(exists("RPTQ3030.PDT"));
  // The lists of moments at chosen depths need no order.
  fx::ho::HikaeChangBlock depths = fx::chang_block();
  depths.curves[3].points[1][0] = -1.0;
  EXPECT_EQ(run(fx::chang_header(), depths).exit_code, 0);
}

// The distance chapter reads the protrusion of each state whose page was written.
TEST_F(ChangRun, ProtrusionsOfTheWrittenStatePagesAreKept) {
  // This test calls the chapter directly and does not go through run_bytes, so it has to supply
  // the section table itself. One copy before the loop serves both passes.
  std::filesystem::copy_file(kpz::test::installed_data("YAITA.FDM"), folder_ / "YAITA.FDM");
  fx::ho::HikaeChangBlock b = fx::chang_block();
  b.levels[2] = 1.1;
  b.levels[3] = 1.2;
  b.levels[4] = 1.3;
  for (const bool trial : {false, true}) {
    // Starts at zero, and a state without a page must leave its entry so. The third stays 0.0
    // although the block holds 1.3, because traction is off; in the trial mode the first stays 0.0
    // as well.
    Three protrusion{};
    const ReportContext c = context_of(fx::chang_header(), trial);
    ASSERT_EQ(folder_.run("", [&] { write_chang_chapter(c, b, protrusion); }).exit_code, 0);
    EXPECT_EQ(protrusion, (Three{trial ? 0.0 : 1.1, 1.2, 0.0})) << trial;
  }
}

TEST_F(ChangRun, AChangBlockCutShortEndsWithTheBoxAndNoPage) {
  // The blocks that chang_sik would add after the Chang block are left out, so the bytes cut off
  // belong to the header and the Chang block alone.
  const std::string sik = fx::ho::hikae::write_sik_header(fx::chang_header()) + fx::ho::write_hikae_ecj_chang(fx::chang_block());
  const test::EngineOutcome out = run_bytes(sik.substr(0, sik.size() / 2 + 400));
  EXPECT_EQ(out.exit_code, 1);
  ASSERT_EQ(out.boxes.size(), 1u);
  EXPECT_NE(out.boxes[0].find("データが不足しています"), std::string::npos);
  EXPECT_FALSE(exists("RPTQ3030.PDT"));
}

}  // namespace
}  // namespace kpz::report::anchorage
