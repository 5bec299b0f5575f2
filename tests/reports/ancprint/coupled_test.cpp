// Coupled raked piles: the chapter RPTQ3030, the bearing pages RPTQ3031 and the
// negative-skin-friction page RPTQ3032. Expected lines are written from the
// page layouts by hand; the sums are worked by hand from the fixtures' rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/textio.h"
#include "reports/ancprint/coupled_piles.h"
#include "reports/common/page_reader.h"
#include "tests/support/engine_harness.h"
#include "tests/support/report_lint.h"
#include "tests/support/installed_files.h"

namespace kpz::report::anchorage {
namespace {

using Lines = std::vector<std::string>;

// Compares the whole line, so the padding inside a record counts: "04  1.10" and "04   1.10" are
// different lines. A changed column width in a form's field therefore fails these tests even when
// the number is right.
bool has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
long count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }
// Used with 0 to show that a field number is absent whatever its value, and with a count to show
// how many rows carry it. The prefix must include the spaces after the number, or "1" would also
// match "10" to "19".
long count_prefix(const Lines& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
}
// The index of a line, or -1.
long index_of(const Lines& lines, const std::string& line) {
  // The first match wins. Pages repeat the same placement for each state or pile, so the index
  // belongs to the earliest one.
  const auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() ? -1 : it - lines.begin();
}

// The field lines that follow a placement, up to the next directive.
Lines fields_after(const Lines& lines, const std::string& placement) {
  // A placement that isn't on the page gives an empty list. An absence check on the result
  // therefore proves something only beside a check that one of its fields is present.
  Lines out;
  // Signed, because index_of reports a missing line as -1.
  long i = index_of(lines, placement);
  if (i < 0) return out;
  // The step before the first test skips the placement itself. Only a line that begins with "$"
  // ends the run, so a field whose value contains "$", such as "98  $S1$Z", still belongs to it.
  for (++i; i < static_cast<long>(lines.size()) && !lines[static_cast<std::size_t>(i)].starts_with("$"); ++i)
    out.push_back(lines[static_cast<std::size_t>(i)]);
  return out;
}

// Steel pipe piles, driven, under design standard 1. The bearing factors differ between the
// entries of an array, for instance 2.50, 1.50 and 1.60 for the push-in end, so a factor taken
// from the wrong state shows up in the printed line. Tests change single header fields on their
// own copy.
ReportContext context_of(bool trial = false) {
  ReportContext c;
  c.header.installation_method = 1;
  c.header.tie_level = 2.0;
  c.header.coupled_pile_kind_plus_one = 1;
  c.header.design_code = 1;
  c.header.seismic_decimals = 2;
  c.header.bearing_pull = {2.50, 2.00, 2.50};
  c.header.bearing_push_end = {2.50, 1.50, 1.60};
  c.header.bearing_push_friction = {3.00, 2.00, 2.10};
  c.header.bearing_analysis = {1.00, 1.10, 1.20};
  c.trial_mode = trial;
  return c;
}

// Runs one page writer on a page held in memory and returns what it wrote. The first two lines of
// a page are its heading, so index 0 here is index 2 of a page read back from a folder by the
// chapter tests.
template <class Write>
Lines section(Write write) {
  ReportPage page("RPTQ9999.PDT", "test", kit::CalFileInfo{});
  write(page);
  return Lines(page.lines().begin() + 2, page.lines().end());
}

// Two cover layers, a cap in two parts and a surcharge; the factored values are
// the engine's and need not be the products.
KumikuiData coupled_fixture() {
  KumikuiData d;
  // With 2 the persistent and the seismic state are printed, with 1 the seismic one is left out.
  // traction_state adds the traction state, and trial mode drops the persistent one from these
  // pages. In the per-state arrays index 0 is persistent, 1 seismic and 2 traction.
  d.states_switch = 2;
  d.traction_state = 0;
  // 1 is the calculation with lateral resistance, which brings the β, spring and moment sections.
  // With 0 the chapter prints axial forces only and the stress check has no bending fields.
  d.calc_method = 1;
  // 0 prints the fixed-head moment block, 1 the pinned-head block and 2 both.
  d.moment_method = 0;
  // The push-in pile's formula comes first, the pull-out pile's second.
  d.spring_method = {0, 0};
  d.installation = 1;
  // Method 4 places the fixed chart CYANKH1. Methods 2, 7 and 8 write a chart of their own,
  // KHKSKC.PZK, and methods 1 and 3 have neither.
  d.kh_method = 4;
  d.kh_source_value = 10;
  // A negative value means no corrosion, so the section tables after corrosion disappear. Zero and
  // above print them.
  d.corrosion_state = 1;
  // Depths below the front wall's tie at +2.00 (context_of): cap +3.00 to +1.00, tie +2.00.
  d.cap_top_depth = -1.0;
  d.cap_bottom_depth = 1.0;
  d.cap_width = 5.0;
  d.tie_depth = 0.0;
  d.pair_spacing = 2.5;
  d.young_modulus = 200;
  d.concrete_unit_weight = 24.5;
  d.surcharge = {20, 10};
  d.gamma_surcharge = {1.1, 1.0, 1.0};
  d.surcharge_design = {22.0, 10.0, 20.0};
  // The cover factor is 1.0, yet the second layer's persistent design weight below is 10.5 against
  // an unfactored 10.0. A page that multiplied for itself instead of printing the given value
  // would total 91.000, not 91.500.
  d.gamma_cover = {1.0, 1.0, 1.0};
  d.gamma_cap = {1.0, 1.0, 1.0};
  d.gamma_kh = {1.0, 1.0, 1.0};
  d.gamma_yield = {1.05, 1.0, 1.0};
  d.gamma_analysis = {1.1, 1.0, 1.0};
  // The second layer as HIKAE writes it: depths, top above bottom.
  d.covers = {{5.0, 4.0, 18.0, 18.0, 18.0, 18.0, {18.0, 18.0, 18.0}, 18.0},
              {1.0, 2.0, 10.0, 10.0, 10.0, 10.0, {10.5, 10.0, 10.0}, 10.0}};
  d.cap_two_parts = 1;
  // Each part's weight is unit weight times height: 24.5 × 1.2 = 29.4 and 14.5 × 0.8 = 11.6,
  // together 41.0.
  d.cap_gamma = {24.5, 14.5};
  d.cap_height = {1.2, 0.8};
  d.cap_weight = {29.4, 11.6};
  d.cap_design = {{{29.4, 11.6}, {29.4, 11.6}, {29.4, 11.6}}};
  // For inertia the cap is one body over its full height, 24.5 × 2.0 = 49.0, not the 41.0 of the
  // two parts. The differing totals show which set a page used.
  d.cap_gamma_inertia = 24.5;
  d.cap_height_inertia = 2.0;
  d.cap_weight_inertia = 49.0;
  d.cap_design_inertia = 49.0;
  d.inertia_kh = 0.15;
  d.tie_reaction = {100, 150, 0};
  // The tie reaction times the pair spacing: 100 × 2.5 = 250 and 150 × 2.5 = 375. The vertical
  // forces below don't follow from the loads in the same way, since 91.500 × 5.0 × 2.5 would be
  // 1143.75, so finding 1138.750 on the page shows that the given value was printed.
  d.horizontal_force = {250, 375, 0};
  d.vertical_force = {1138.75, 1108.75, 0};
  d.tie_angle = 0;
  // Pile 0 is the push-in pile and pile 1 the pull-out pile. In the section arrays index 0 is
  // before corrosion and index 1 after it, and the two sets differ so that a mix-up is visible.
  for (std::size_t k = 0; k < 2; ++k) {
    KumikuiPile& p = d.piles[k];
    p.pipe_diameter = {800, 798};
    p.pipe_thickness = {12, 11};
    p.h_dims = {{{400, 400, 13, 21}, {398, 398, 11, 19}}};
    // In m². The pages print cm², so 0.02971 becomes 297.1 and 0.02721 becomes 272.1.
    p.area = {0.02971, 0.02721};
    p.section_i = {228000, 209000};
    p.section_z = {5700, 5240};
    p.steel_grade = k == 0 ? 1 : 2;
    p.inclination = k == 0 ? 15 : 20;
    p.beta = {0.3, 0.35, 0};
    p.axial_force = {900, 950, 0};
    p.normal_force = {10, 12, 0};
    p.moment_fixed = {20, 25, 0};
    p.moment_pinned = {30, 35, 0};
    p.moment_design = {22, 25, 0};
    p.stress = {150, 160, 0};
    p.yield_stress = {235, 235, 0};
    // The persistent value is 235 / 1.05 = 223.8, rounded to the 0.1 the stress page shows. The
    // seismic factor is 1.0 and leaves 235.
    p.design_yield_stress = {223.8, 235, 0};
    p.kh_used = {20000, 20000, 0};
    p.pile_width = 0.8;
  }
  // A pull-out force is negative. Some pages keep the sign and the checks take the absolute value,
  // so both forms of the number are tested.
  d.piles[1].axial_force = {-500, -520, 0};
  return d;
}

// ---- the coupled-pile chapter ----

TEST(CoupledConditions, InstallationMethodByItsOwnName) {
  KumikuiData d = coupled_fixture();
  // Methods 5 to 7 print the same names as 1 to 3. The header's installation_method stays 1
  // throughout, so the name must come from the coupled pile's own field.
  const std::pair<int, const char*> cases[] = {{1, "00  打込"}, {2, "00  中堀"}, {3, "00  埋込"}, {4, "00  場所打"},
                                               {5, "00  打込"}, {6, "00  中堀"}, {7, "00  埋込"}};
  for (const auto& [method, line] : cases) {
    d.installation = method;
    const Lines l = section([&](ReportPage& p) { write_coupled_pile_conditions(p, context_of(), d); });
    EXPECT_TRUE(has(l, line)) << method;
  }
}

// HIKAE hands the cap and the tie on it over as depths below the front wall's
// tie; the page prints the levels entered: the coupled-pile example's cap
// +2.00 to +0.50 with its tie at +1.00 (front tie +1.00), and a tie on the cap
// 0.6 m lower than the front wall's.
TEST(CoupledConditions, CapAndTieAsTheLevelsEntered) {
  struct Case {
    double front_tie, top_depth, bottom_depth, tie_depth;
    const char *top, *bottom, *tie;
  };
  // Each level is the front tie's level minus the depth. In the second case the tie is at 1.0 −
  // 0.6 = 0.40, in the third the cap top is at −0.5 − 1.5 = −2.00 and its bottom at −0.5 − 3.0 =
  // −3.50.
  const Case cases[] = {{1.0, -1.0, 0.5, 0.0, "01     2.00", "02     0.50", "04     1.00"},
                        {1.0, -1.0, 0.5, 0.6, "01     2.00", "02     0.50", "04     0.40"},
                        {-0.5, 1.5, 3.0, 1.0, "01    -2.00", "02    -3.50", "04    -1.50"}};
  for (const Case& c : cases) {
    KumikuiData d = coupled_fixture();
    d.cap_top_depth = c.top_depth;
    d.cap_bottom_depth = c.bottom_depth;
    d.tie_depth = c.tie_depth;
    ReportContext context = context_of();
    context.header.tie_level = c.front_tie;
    const Lines l = section([&](ReportPage& p) { write_coupled_pile_conditions(p, context, d); });
    for (const char* line : {c.top, c.bottom, c.tie}) EXPECT_TRUE(has(l, line)) << line << " tie " << c.tie_depth;
  }
}

TEST(CoupledConditions, FormsByStatesCorrosionByModeAndTheTrialSurcharge) {
  KumikuiData d = coupled_fixture();
  Lines l = section([&](ReportPage& p) { write_coupled_pile_conditions(p, context_of(), d); });
  for (const char* line : {"$M2 条 件", "$0  HKMJKN1.PFM", "00  打込", "01     3.00", "05    2.500", "06    200.0",
                           "07   24.500", "08    20.00", "09    10.00", "$2  KU_FSK.PFM"})
    EXPECT_TRUE(has(l, line)) << line;
  // Three changes at once, each with its own effect: no seismic state selects the second form and
  // removes the seismic surcharge in field 09, the installation changes the name, and no corrosion
  // removes the corrosion form.
  d.states_switch = 1;
  d.installation = 2;
  d.corrosion_state = -1;
  l = section([&](ReportPage& p) { write_coupled_pile_conditions(p, context_of(true), d); });
  EXPECT_TRUE(has(l, "$0  HKMJKN2.PFM"));
  EXPECT_TRUE(has(l, "00  中堀"));
  EXPECT_TRUE(has(l, "08   ───"));
  EXPECT_EQ(count_prefix(l, "09  "), 0);
  // The prefix stops before ".PFM" so that it covers KU_FSK and KU_FSK1 alike.
  EXPECT_EQ(count_prefix(l, "$2  KU_FSK"), 0);
  d.corrosion_state = 0;
  ReportContext river = context_of();
  river.header.calc_mode = 1;
  // The river case prints two allowances: field 01 takes entry 3 of the header's list and field 02
  // the coupled pile's own value. They differ, 1.5 and 2.0, so a swap would be caught.
  river.header.corrosion_allowance[3] = 1.5;
  d.corrosion_allowance = 2.0;
  l = section([&](ReportPage& p) { write_coupled_pile_conditions(p, river, d); });
  EXPECT_TRUE(has(l, "$2  KU_FSK1.PFM"));
  EXPECT_TRUE(has(l, "01   1.50"));
  EXPECT_TRUE(has(l, "02   2.00"));
}

// The entries of present are whole lines, those of absent only prefixes, because a field that must
// not appear has no value to name.
struct FactorCase {
  int states_switch, traction;
  bool trial;
  const char* form;
  std::vector<std::string> present, absent;
};

// The form number grows by one when the seismic state is missing and by two when traction is
// added: states 1 with traction 1 gives 1 + 1 + 2 = 4. Without the seismic state field 01 goes,
// without traction field 13 goes, and trial mode keeps the persistent fields but fills them with
// dashes.
TEST(CoupledPartialFactors, FormAndFieldsByStatesTractionAndTrialMode) {
  const FactorCase cases[] = {
      {2, 0, false, "$0  KMGANMA1.PFM", {"00  1.00", "01  1.00", "12  1.00", "09  1.05"}, {"13  "}},
      {1, 0, false, "$0  KMGANMA2.PFM", {"00  1.00", "11  1.10"}, {"01  ", "13  "}},
      {2, 1, false, "$0  KMGANMA3.PFM", {"13  1.00", "18  1.00", "08  1.00"}, {}},
      {1, 1, true, "$0  KMGANMA4.PFM", {"00  ─", "02  ─", "04  ─", "07  ─", "09  ─", "11  ─", "17  1.00"}, {"01  "}},
  };
  for (const FactorCase& c : cases) {
    KumikuiData d = coupled_fixture();
    d.states_switch = c.states_switch;
    d.traction_state = c.traction;
    const Lines l = section([&](ReportPage& p) { write_coupled_pile_partial_factors(p, context_of(c.trial), d); });
    EXPECT_EQ(l[0], "$M2 使用する部分係数");
    EXPECT_EQ(l[2], c.form);
    EXPECT_EQ(l.back(), "$0  1行.PFM");
    for (const std::string& line : c.present) EXPECT_TRUE(has(l, line)) << c.form << " " << line;
    for (const std::string& prefix : c.absent) EXPECT_EQ(count_prefix(l, prefix), 0) << c.form << " " << prefix;
  }
}

TEST(CoupledSections, PipeAndHSectionTablesBeforeAndAfterCorrosion) {
  KumikuiData d = coupled_fixture();
  Lines l = section([&](ReportPage& p) { write_pile_sections(p, d); });
  EXPECT_EQ(l[0], "$R  14");
  EXPECT_TRUE(has(l, "00  (腐食前)"));
  EXPECT_TRUE(has(l, "00  (腐食後)"));
  // Two piles, each before and after corrosion. Without corrosion the H-section half of the test
  // finds one table per pile, two in all.
  EXPECT_EQ(count(l, "$2  KU_DMN2.PFM"), 4);
  for (const char* line : {"01     800.0", "02    12.0", "01     798.0", "02    11.0", "03     297.1", "03     272.1",
                           "04      228000", "05      5700", "06  SKK400", "06  SKK490", "07    15.0", "07    20.0"})
    EXPECT_TRUE(has(l, line)) << line;
  // The pile kind picks the table form, the dimension format and the grade names: grades 1 and 2
  // read SKK400 and SKK490 for pipes, SHK400 and SHK490 for H-sections.
  d.pile_kind = 1;
  d.corrosion_state = -1;
  l = section([&](ReportPage& p) { write_pile_sections(p, d); });
  EXPECT_EQ(l[0], "$R  8");
  EXPECT_FALSE(has(l, "00  (腐食後)"));
  EXPECT_EQ(count(l, "$2  KU_DMN5.PFM"), 2);
  EXPECT_TRUE(has(l, "00  押込"));
  EXPECT_TRUE(has(l, "00  引抜"));
  EXPECT_TRUE(has(l, "01   400.0× 400.0×13.0×21.0"));
  EXPECT_TRUE(has(l, "06  SHK400"));
  EXPECT_TRUE(has(l, "06  SHK490"));
}

// ΣW of the persistent state: 18.000 + 10.500 + 29.400 + 11.600 + 22.000 = 91.500;
// of the seismic state: 18.000 + 10.000 + 29.400 + 11.600 + 10.000 = 79.000.
// Seismic inertia: 18.000 + 10.000 + 49.000 + 10.000 = 87.000.
TEST(CoupledForces, SumsOfTheFactoredLoadsPerStateWorkedByHand) {
  const KumikuiData d = coupled_fixture();
  const Lines v = section([&](ReportPage& p) { write_vertical_forces(p, context_of(), d); });
  EXPECT_EQ(v[2], "$R  31");  // 7 + 2 × (2 + 9 + 1)
  // The same total appears twice with different padding, once as field 00 and once as field 02, so
  // both places are checked.
  EXPECT_TRUE(has(v, "00     91.500"));
  EXPECT_TRUE(has(v, "00     79.000"));
  EXPECT_TRUE(has(v, "02    91.500"));
  EXPECT_TRUE(has(v, "00  土被り 1"));
  EXPECT_EQ(count(v, "02  ×       1.00"), 4);  // both layers in both states, never negative
  EXPECT_TRUE(has(v, "00  上部工 2"));
  EXPECT_TRUE(has(v, "03     20.000"));  // persistent surcharge
  EXPECT_TRUE(has(v, "03     10.000"));  // seismic surcharge
  EXPECT_TRUE(has(v, "04  1.10"));
  EXPECT_TRUE(has(v, "04  1138.750"));
  EXPECT_TRUE(has(v, "99  (永続状態)"));
  EXPECT_TRUE(has(v, "99  (変動状態-L1地震動)"));
  // Five rows in each state, two cover layers, two cap parts and the surcharge, over two states.
  EXPECT_EQ(count_prefix(v, "03  "), 10);

  const Lines h = section([&](ReportPage& p) { write_horizontal_forces(p, context_of(), d); });
  EXPECT_EQ(h[0], "$R  19");  // 7 + 2 + 10
  EXPECT_TRUE(has(h, "99    (変動状態-L1地震動)"));
  // Inertia belongs to the seismic state alone, and its total uses the cap's single weight of 49.0
  // and the seismic surcharge of 10.0.
  EXPECT_TRUE(has(h, "00     87.000"));
  EXPECT_TRUE(has(h, "03    87.000"));
  EXPECT_TRUE(has(h, "05   0.15"));
  EXPECT_TRUE(has(h, "00  上部工  "));
  EXPECT_TRUE(has(h, "06   375.000"));
}

TEST(CoupledForces, TrialModeAndTractionOnTheHorizontalPage) {
  KumikuiData d = coupled_fixture();
  d.states_switch = 1;
  d.traction_state = 1;
  // Index 2 is the traction state. 120 × 2.5 gives the horizontal force of 300, following the
  // pattern of the other two states.
  d.tie_reaction[2] = 120;
  d.horizontal_force[2] = 300;
  d.tractive_force = 150;
  d.sharing_count = 4;
  Lines h = section([&](ReportPage& p) { write_horizontal_forces(p, context_of(true), d); });
  EXPECT_EQ(h[0], "$R  4");
  EXPECT_FALSE(has(h, "$0  HKMH2.PFM"));
  EXPECT_TRUE(has(h, "$0  HKMH4.PFM"));
  EXPECT_TRUE(has(h, "99  (変動状態-けん引力)"));
  EXPECT_TRUE(has(h, "04   150.000"));
  EXPECT_TRUE(has(h, "05    4"));
  // The same data outside trial mode brings back the persistent block, which adds six lines to the
  // reserve: 10 instead of 4.
  h = section([&](ReportPage& p) { write_horizontal_forces(p, context_of(), d); });
  EXPECT_EQ(h[0], "$R  10");
  EXPECT_TRUE(has(h, "$0  HKMH2.PFM"));
  const Lines v = section([&](ReportPage& p) { write_vertical_forces(p, context_of(true), d); });
  EXPECT_FALSE(has(v, "99  (永続状態)"));
  EXPECT_TRUE(has(v, "99  (変動状態-けん引力)"));
  EXPECT_TRUE(has(v, "03     20.000"));  // the traction state takes the persistent surcharge
}

// forms lists the formula placements in page order, push-in pile first. The last two numbers say
// how many fixed-head and pinned-head blocks follow.
struct SpringCase {
  int push, pull, moment;
  std::vector<std::string> forms;
  int fixed_blocks, pinned_blocks;
};

// Spring methods 0, 1 and 2 place HKMHVC2, HKMHVC3 and HKMHVC4. When both piles use the same
// method its form is placed once, and the line after it is already HKMHVC5, which is why the
// fourth line is compared with either the second form or that one.
TEST(CoupledSpringAnalysis, FormulaFormsAndMomentBlocksBySpringAndMomentMethod) {
  const SpringCase cases[] = {
      {0, 0, 0, {"$2  HKMHVC2.PFM"}, 1, 0},
      {1, 2, 1, {"$2  HKMHVC3.PFM", "$2  HKMHVC4.PFM"}, 0, 1},
      {2, 0, 2, {"$2  HKMHVC4.PFM", "$2  HKMHVC2.PFM"}, 1, 1},
  };
  for (const SpringCase& c : cases) {
    KumikuiData d = coupled_fixture();
    d.spring_method = {c.push, c.pull};
    d.moment_method = c.moment;
    const Lines l = section([&](ReportPage& p) { write_pile_spring_analysis(p, context_of(), d); });
    EXPECT_EQ(l[2], c.forms[0]);
    EXPECT_EQ(l[3], c.forms.size() == 2 ? c.forms[1] : "$0  HKMHVC5.PFM");
    EXPECT_EQ(count(l, "$R  27"), c.fixed_blocks);
    EXPECT_EQ(count(l, "$R  55"), c.pinned_blocks);
    // Four rows per block: two piles in each of the two states.
    EXPECT_EQ(count(l, "$2  HKMHVC13.PFM    HKMHVC13.PZK"), 4 * c.fixed_blocks);
    EXPECT_EQ(count(l, "$2  HKMHVC23.PFM    HKMHVC23.PZK"), 4 * c.pinned_blocks);
    if (c.moment == 2) {
      EXPECT_LT(index_of(l, "$R  27"), index_of(l, "$R  55"));  // fixed head first
    }
    if (c.pinned_blocks) {
      EXPECT_TRUE(has(l, "04  -0.300"));
    }
    EXPECT_TRUE(has(l, "98  $S1$Z"));
    EXPECT_TRUE(has(l, "98  $S2$Z"));
    EXPECT_TRUE(has(l, "00    297.10")) << "A to the 0.01 cm2 HIKAE hands over";
    EXPECT_TRUE(has(l, "01           900.000"));
    EXPECT_TRUE(has(l, "03          -500.000"));  // the pull-out pile's axial force keeps its sign here
  }
  KumikuiData d = coupled_fixture();
  // The settlement is handed over in metres and printed twice, as 0.0123 and in centimetres as
  // 1.23.
  d.head_settlement = {0.0123, 0.02, 0};
  const Lines l = section([&](ReportPage& p) { write_pile_spring_analysis(p, context_of(), d); });
  EXPECT_TRUE(has(l, "00    0.0123"));
  EXPECT_TRUE(has(l, "01      1.23"));
}

TEST(CoupledStressCheck, AbsoluteAxialForceEqualityPassesAndTheFormsByMethod) {
  KumikuiData d = coupled_fixture();
  // Four verdicts result. The pull-out pile's persistent 223.8 against 223.8 passes because the
  // limit itself is allowed, the push-in pile's seismic 235.1 against 235 fails, and the fixture's
  // 150 and 160 pass. That makes three OK and one OUT.
  d.piles[1].stress[0] = 223.8;  // equal to the design yield stress
  d.piles[0].stress[1] = 235.1;  // above it
  Lines l = section([&](ReportPage& p) { write_pile_stress_check(p, context_of(), d); });
  EXPECT_EQ(l[0], "$R  50");
  EXPECT_TRUE(has(l, "$2  HKMORYKT.PFM    HKMORYKT.PZK"));
  EXPECT_EQ(count(l, "$2  HKMORYK1.PFM    HKMORYK1.PZK"), 4);
  EXPECT_TRUE(has(l, "00    500.000"));  // |−500|
  EXPECT_TRUE(has(l, "00    520.000"));
  EXPECT_FALSE(has(l, "00   -500.000"));
  EXPECT_TRUE(has(l, "01      272.1"));  // after corrosion
  EXPECT_TRUE(has(l, "94       5240"));
  EXPECT_EQ(count(l, "05  OK"), 3);
  EXPECT_EQ(count(l, "05  OUT"), 1);
  EXPECT_EQ(count(l, "04   ＞ "), 1);
  const long out = index_of(l, "05  OUT");
  // The verdict is field 05 and the stress is field 02 of the same row, three lines earlier. This
  // ties the single OUT to the stress of 235.1 and not to another row.
  EXPECT_EQ(l[static_cast<std::size_t>(out - 3)], "02    235.1");

  // Without lateral resistance the row has no bending part: fields 94 and 95 vanish, the forms
  // change and the reserve falls from 50 to 28 lines.
  d.calc_method = 0;
  d.traction_state = 1;
  l = section([&](ReportPage& p) { write_pile_stress_check(p, context_of(true), d); });
  EXPECT_EQ(l[0], "$R  28");
  EXPECT_TRUE(has(l, "$2  HKMORYK2.PFM    HKMORYK2.PZK"));
  EXPECT_EQ(count(l, "$2  HKMORYK3.PFM    HKMORYK3.PZK"), 4);  // seismic and traction, no persistent
  EXPECT_EQ(count_prefix(l, "95  "), 0);
  EXPECT_EQ(count_prefix(l, "94  "), 0);
  EXPECT_FALSE(has(l, "$M2 永続状態"));
  EXPECT_TRUE(has(l, "$M2 変動状態(けん引力)"));
}

TEST(CoupledAxialForces, OneBlockPerStateWithoutLateralResistance) {
  KumikuiData d = coupled_fixture();
  d.calc_method = 0;
  const Lines l = section([&](ReportPage& p) { write_pile_axial_forces(p, context_of(), d); });
  // One block for the persistent and one for the seismic state, as the fixture has no traction
  // state.
  EXPECT_EQ(count(l, "$2  HKMVC2.PFM"), 2);
  EXPECT_TRUE(has(l, "97  (変動状態-L1地震動)"));
  EXPECT_TRUE(has(l, "04     900.000"));
  EXPECT_TRUE(has(l, "05    -500.000"));
}

// The engine's block holds flat arrays, and this test pins the index of each value that the pages
// read by name. Each assigned number is distinct enough to show a shifted index.
TEST(CoupledBlock, FieldsOfHikaesBlockByName) {
  kit::handover::HikaeCoupledBlock b;
  b.switches[0] = 2;
  b.methods[1] = 1;
  b.methods[3] = 1;
  b.methods[4] = 2;
  // Two parts per state, so the seismic state's first part is at 1 × 2 + 0 = 2.
  b.cap_factored[2] = 7.5;  // seismic state, part 1
  b.kh[1].kh[2][2] = 4321;  // pull-out pile, kh used, seismic
  b.kh[0].e0_widths[2] = 0.8;
  // Both diameters come first, then both thicknesses: index 1 is the diameter after corrosion and
  // index 2 the thickness before it.
  b.piles[0].pipe[1] = 798;
  b.piles[0].pipe[2] = 12;
  // Four dimensions per corrosion state, so the second dimension after corrosion is at 1 × 4 + 1 =
  // 5.
  b.piles[1].h_section[5] = 397;  // B after corrosion
  b.piles[1].section[3] = 209000;
  b.piles[1].beta[4] = 0.4;  // traction state
  // The three axial forces come before the three normal forces, which puts the seismic normal
  // force at 3 + 1 = 4.
  b.piles[1].forces[4] = 11;  // normal force, seismic
  b.piles[0].bearing_flags[1] = 1;
  b.passes[0] = 2;
  b.passes[1] = 2;
  const KumikuiData d = kumikui_data(b);
  EXPECT_EQ(d.states_switch, 2);
  EXPECT_EQ(d.calc_method, 1);
  EXPECT_EQ(d.spring_method[1], 2);
  EXPECT_EQ(d.cap_design[1][0], 7.5);
  EXPECT_EQ(d.piles[1].kh_used[1], 4321);
  EXPECT_EQ(d.piles[0].pile_width, 0.8);
  EXPECT_EQ(d.piles[0].pipe_diameter[1], 798);
  EXPECT_EQ(d.piles[0].pipe_thickness[0], 12);
  EXPECT_EQ(d.piles[1].h_dims[1][1], 397);
  EXPECT_EQ(d.piles[1].section_i[1], 209000);
  EXPECT_EQ(d.piles[1].beta[2], 0.4);
  EXPECT_EQ(d.piles[1].normal_force[1], 11);
  EXPECT_EQ(d.piles[0].end_bearing, 1);
  EXPECT_EQ(d.bearing_case_count, 2);
}

// ---- bearing pages ----

PileBearingCase push_case() {
  PileBearingCase c;
  c.pile_side = 0;
  c.tip_kind = 0;
  // One sandy layer, one with neither kind of soil and one clayey layer, so each dash combination
  // occurs. The last value of each kind is its product with the thickness: 2.0 × 10 = 20 and 1.5 ×
  // 50 = 75, which are also the two sums below.
  c.layers = {{2.0, 10, 20, 0, 0}, {3.0, 0, 0, 0, 0}, {1.5, 0, 0, 50, 75}};
  c.sand_friction_sum = 20;
  c.clay_friction_sum = 75;
  c.tip_values = {30, 40, 0.503, 35, 100, 1.0};
  c.weight_values = {0.0297, 77, 20, 10, 15, 42.875};
  c.pile_weight = 42.875;
  c.pile_diameter = 0.8;
  c.perimeter = 2.513;
  c.safety_factor = 2.5;
  // The three resistance values agree with each other: 6000 × 0.4 = 2400, and 0.4 is 1 / 2.5.
  // Since factor and safety factor give the same result, only the printed number tells which of
  // them a page used.
  c.ultimate_resistance = 6000;
  c.factored_resistance = 2400;
  c.resistance_factor = 0.4;
  c.case_axial_force = 900;
  // 900 + 42.875 is exact in binary floating point, so the equality case doesn't depend on
  // rounding.
  c.design_capacity = 942.875;  // equal to N + W
  return c;
}

PileBearingCase pull_case() {
  PileBearingCase c = push_case();
  c.pile_side = 1;
  c.case_axial_force = -500;
  // Just below the absolute force of 500, so the pull-out verdict fails by 0.1 and would pass if
  // the sign were kept.
  c.design_capacity = 499.9;
  return c;
}

// Selector 0 places CW_SIJ24, which adds the pile weight to the force and has its verdict in field
// 05. Selector 1 places CW_SIJ10, which compares the absolute force alone and has its verdict in
// field 03.
TEST(BearingVerdict, PushInWithItsWeightPullOutByTheAbsoluteValueEqualityPasses) {
  const Lines push = section([&](ReportPage& p) { write_bearing_verdict(p, push_case(), 0); });
  EXPECT_EQ(push[0], "$0  CW_SIJ24.PFM");
  EXPECT_TRUE(has(push, "03   942.875"));
  EXPECT_TRUE(has(push, "04  ≧ "));
  EXPECT_TRUE(has(push, "05  ＯＫ  "));
  const Lines pull = section([&](ReportPage& p) { write_bearing_verdict(p, pull_case(), 1); });
  EXPECT_EQ(pull[0], "$0  CW_SIJ10.PFM");
  EXPECT_TRUE(has(pull, "01   500.000"));
  EXPECT_TRUE(has(pull, "02  ＜ "));
  EXPECT_TRUE(has(pull, "03  ＯＵＴ"));
  // Selector 1 judges the push-in pile without its weight.
  const Lines embedded = section([&](ReportPage& p) { write_bearing_verdict(p, push_case(), 1); });
  EXPECT_TRUE(has(embedded, "03  ＯＫ  "));
  EXPECT_EQ(count_prefix(embedded, "05  "), 0);
}

// Writes all cases on one page, as the chapter does. The caller's chapter number is advanced by
// one for the whole run, however many cases there are.
Lines bearing_pages(const ReportContext& context, const KumikuiData& d, const std::vector<PileBearingCase>& cases,
                    int& chapter) {
  return section([&](ReportPage& p) {
    const int per_state = 2;
    // The cases lie state by state with the push-in pile before the pull-out pile. Case 3 is
    // therefore state 1, pile 1. Another order would print the captions and headings over the
    // wrong data.
    for (std::size_t n = 0; n < cases.size(); ++n)
      write_bearing_case(p, context, d, cases[n], static_cast<int>(n) / per_state, static_cast<int>(n) % per_state,
                         chapter);
  });
}

TEST(BearingPages, DrivenPipePilesEndBearingSandyTipWithDashesAndFactors) {
  KumikuiData d = coupled_fixture();
  d.bearing_state_count = 2;
  d.piles[0].end_bearing = 1;
  int chapter = 5;
  const Lines l = bearing_pages(context_of(), d, {push_case(), pull_case(), push_case(), pull_case()}, chapter);
  EXPECT_EQ(chapter, 6);
  EXPECT_EQ(l[0], "$M0 支持力の検討");
  EXPECT_TRUE(has(l, "$0  CW_SIJ00.PFM    CW_SIJ00.PZK"));
  EXPECT_TRUE(has(l, "$0  SGANMA01.PFM"));
  EXPECT_EQ(count(l, "$M1 各杭毎の支持力の検討"), 1);
  EXPECT_TRUE(has(l, "$M2 永続状態"));
  EXPECT_TRUE(has(l, "$M2 変動状態(L1地震動)"));
  EXPECT_EQ(count(l, "01  軸方向押し込み支持力 （支持層：砂質土）"), 2);
  EXPECT_EQ(count(l, "$0  CW_SIJ07.PFM    CW_SIJ07.PZK"), 2);
  EXPECT_EQ(count(l, "$0  CW_SIJ09.PFM"), 2);
  // Layer 1 sandy only, layer 2 neither, layer 3 clayey only.
  EXPECT_EQ(count(l, "02    10.0"), 4);
  // Layers 1 and 2 have no clayey value and layers 2 and 3 no sandy one, so each pair of fields
  // shows two dashes per pile, times four piles.
  EXPECT_EQ(count(l, "04   ───"), 8);
  EXPECT_EQ(count(l, "02  ───"), 8);
  EXPECT_EQ(count(l, "04   50.000"), 4);
  // n = 3 + 4 + 2 + 19 + 3 + 6 for the push-in pile of case 0, 3 + 4 + 14 + 3 + 6 for the pull-out one.
  EXPECT_EQ(count(l, "$R  37"), 2);
  EXPECT_EQ(count(l, "$R  30"), 2);
  // Both piles' weight tables, the pull-out one without a stray tag.
  EXPECT_EQ(count(l, "99      "), 4);
  EXPECT_EQ(count(l, "99  pk"), 0);
  // Both push-in piles pass on equality and both pull-out piles fail, so the verdict forms are
  // told apart by field number as well as by result.
  EXPECT_EQ(count(l, "05  ＯＫ  "), 2);
  EXPECT_EQ(count(l, "03  ＯＵＴ"), 2);
}

TEST(BearingPages, DrivenFrictionAndClayeyRowsAndHSectionForms) {
  KumikuiData d = coupled_fixture();
  d.bearing_state_count = 1;
  ReportContext context = context_of();
  context.header.coupled_pile_kind_plus_one = 2;
  PileBearingCase clay = push_case();
  clay.tip_kind = 1;
  clay.h_pile_height = 0.4;
  clay.h_pile_width = 0.3;
  int chapter = 5;
  d.piles[0].end_bearing = 1;
  Lines l = bearing_pages(context, d, {clay, pull_case()}, chapter);
  EXPECT_TRUE(has(l, "$0  CH_SIJ00.PFM    CH_SIJ00.PZK"));
  EXPECT_TRUE(has(l, "$0  SGANMA02.PFM"));
  EXPECT_TRUE(has(l, "$0  CH_SIJ08.PFM"));
  EXPECT_TRUE(has(l, "99    6"));
  EXPECT_TRUE(has(l, "97   0.400"));
  EXPECT_TRUE(has(l, "$0  CH_SIJ09.PFM"));
  EXPECT_TRUE(has(l, "$R  31"));  // 3 + 4 + 2 + 13 + 3 + 6 (H, clayey)
  // The same clayey tip on a friction pile: the form changes to CW_SIJ90 and the bearing-layer
  // caption is dropped. A sandy tip gives CW_SIJ80.
  d.piles[0].end_bearing = 0;
  l = bearing_pages(context_of(), d, {clay, pull_case()}, chapter);
  EXPECT_TRUE(has(l, "$0  CW_SIJ90.PFM"));
  EXPECT_TRUE(has(l, "01  軸方向押し込み支持力"));  // no caption for a friction pile
  l = bearing_pages(context_of(), d, {push_case(), pull_case()}, chapter);
  EXPECT_TRUE(has(l, "$0  CW_SIJ80.PFM"));
}

TEST(BearingPages, TrialModeSkipsTheFirstStateOfDrivenPagesButKeepsTheFactors) {
  KumikuiData d = coupled_fixture();
  d.bearing_state_count = 2;
  d.states_switch = 1;  // the second state is the traction state
  int chapter = 5;
  const Lines l = bearing_pages(context_of(true), d, {push_case(), pull_case(), push_case(), pull_case()}, chapter);
  // The chapter number still rises once although the first state, which would normally carry the
  // chapter heading, isn't printed.
  EXPECT_EQ(chapter, 6);
  EXPECT_TRUE(has(l, "$0  SGANMA04.PFM"));
  // The first state's fields 02, 04 and 06 become dashes, while the second state's keep their
  // numbers: 1.50 and 1.10 stand at index 1 of the header's push-in end and analysis factors.
  for (const char* line : {"00  2.50", "02  ─", "04  ─", "06  ─", "08  2.00", "09  1.50", "10  2.00", "11  1.10"})
    EXPECT_TRUE(has(l, line)) << line;
  EXPECT_FALSE(has(l, "$M2 永続状態"));
  EXPECT_TRUE(has(l, "$M2 変動状態(けん引力)"));
  EXPECT_EQ(count(l, "$M1 各杭毎の支持力の検討"), 1);
  EXPECT_EQ(count(l, "$0  CW_SIJ04.PFM"), 2);
}

TEST(BearingPages, InnerExcavationTipTreatmentsAndFormFamilies) {
  KumikuiData d = coupled_fixture();
  d.bearing_state_count = 1;
  ReportContext context = context_of();
  context.header.installation_method = 2;
  // Indexed by tip treatment directly, so entry 0 is a filler. Treatments 2 and 3 share a form,
  // and 3 is told apart by its extra caption.
  const char* forms[] = {"", "$0  CW_SIJ14.PFM", "$0  CW_SIJ15.PFM", "$0  CW_SIJ15.PFM", "$0  CW_SIJ16.PFM",
                         "$0  CW_SIJ17.PFM", "$0  CW_SIJ72.PFM"};
  // The fixed parts add up to 33 lines, and the tip block takes 6, 4 or 2 more: 39 for treatment
  // 1, 37 for 2, 3 and 5, and 35 for 4 and 6.
  const int keeps[] = {0, 39, 37, 37, 35, 37, 35};  // 3 + 4 + 2 + 2 + tip + 13 + 3 + 6
  for (int kind = 1; kind <= 6; ++kind) {
    PileBearingCase c = push_case();
    c.tip_kind = kind;
    int chapter = 5;
    const Lines l = bearing_pages(context, d, {c, pull_case()}, chapter);
    EXPECT_TRUE(has(l, forms[kind])) << kind;
    EXPECT_TRUE(has(l, "$R  " + std::to_string(keeps[kind]))) << kind;
    EXPECT_TRUE(has(l, "$0  CW_SIJ11.PFM"));
    EXPECT_TRUE(has(l, "$0  CW_SIJ19.PFM"));
    EXPECT_TRUE(has(l, "$0  CW_SIJ18.PFM"));
    if (kind == 3) {
      EXPECT_TRUE(has(l, "00  （先端砂礫層）"));
    }
  }
  // The other friction rule switches to a separate family of forms, because the rule is written in
  // the form text and not filled in as a field.
  context.header.max_friction_rule = 1;
  int chapter = 5;
  const Lines l = bearing_pages(context, d, {push_case(), pull_case()}, chapter);
  for (const char* line : {"$0  CW_SIJ70.PFM", "$0  CW_SIJ7a.PFM", "$0  CW_SIJ71.PFM", "$0  CW_SIJ73.PFM",
                           "$0  CW_SIJ74.PFM"})
    EXPECT_TRUE(has(l, line)) << line;
}

TEST(BearingPages, EmbeddedAndCastInPlacePagesListEveryStateEvenInTrialMode) {
  KumikuiData d = coupled_fixture();
  d.bearing_state_count = 2;
  ReportContext context = context_of(true);
  context.header.installation_method = 3;
  int chapter = 5;
  Lines l = bearing_pages(context, d, {push_case(), pull_case(), push_case(), pull_case()}, chapter);
  EXPECT_TRUE(has(l, "$M2 永続状態"));
  EXPECT_TRUE(has(l, "$0  CW_SIJ20.PFM    CW_SIJ20.PZK"));
  // Two states with two piles each. Unlike the driven pages, trial mode leaves out no state here,
  // and the push-in pile too is judged without its weight.
  EXPECT_EQ(count(l, "$0  CW_SIJ10.PFM"), 4);  // no pile weight in the verdicts
  EXPECT_EQ(count(l, "$0  CW_SIJ24.PFM"), 0);
  EXPECT_TRUE(has(l, "$R  34"));  // 3 + 4 + 2 + 16 + 3 + 6

  context.header.installation_method = 4;
  // The headings of the cast-in-place pages carry the number as text, one above the value passed
  // in, so the start value must be set again before each run.
  chapter = 5;
  l = bearing_pages(context, d, {push_case(), pull_case(), push_case(), pull_case()}, chapter);
  EXPECT_EQ(chapter, 6);
  EXPECT_EQ(l[0], "$1  CW_SIJ30.PFM");
  EXPECT_TRUE(has(l, "99  6.支持力の検討"));
  EXPECT_TRUE(has(l, "98  6-1.軸方向押し込み支持力"));
  EXPECT_TRUE(has(l, "99  6-3.各杭毎の支持力の検討"));
  EXPECT_TRUE(has(l, "99  (1) 永続状態"));
  EXPECT_TRUE(has(l, "99  (2) 変動状態(L1地震動)"));
  EXPECT_TRUE(has(l, "$1  CW_SIJ03.PFM"));
  EXPECT_EQ(count(l, "$0  CW_SIJ24.PFM"), 2);
  // Whole numbers here, where the driven page prints the same value as "10.0".
  EXPECT_EQ(count(l, "02      10"), 4);  // "%6.0f"
  EXPECT_EQ(count_prefix(l, "$R  "), 0);

  context.header.design_code = 2;
  chapter = 5;
  // Under design standard 2 both verdicts use CW_SIJ10, so the push-in pile's weight is left out,
  // whereas standard 1 above uses CW_SIJ24 for it.
  l = bearing_pages(context, d, {push_case(), pull_case()}, chapter);
  EXPECT_EQ(l[0], "$1  CW_SIJ40.PFM    CW_SIJ40.PZK");
  EXPECT_TRUE(has(l, "$0  CW_SIJ41.PFM    CW_SIJ04.PZK"));
  EXPECT_TRUE(has(l, "$1  CW_SIJ41.PFM    CW_SIJ04.PZK"));
  EXPECT_TRUE(has(l, "04       50"));  // "%7.0f"
  EXPECT_EQ(count(l, "$0  CW_SIJ10.PFM"), 2);
}

// The bearing pages of one state for the push-in and pull-out fixture piles.
Lines one_state_bearing_pages(int installation_method, int design_code) {
  KumikuiData d = coupled_fixture();
  d.bearing_state_count = 1;
  ReportContext context = context_of();
  context.header.installation_method = installation_method;
  context.header.design_code = design_code;
  int chapter = 5;
  return bearing_pages(context, d, {push_case(), pull_case()}, chapter);
}

TEST(BearingPages, CastInPlaceStandard2SubstitutesRuAndItsResistanceFactor) {
  const Lines l = one_state_bearing_pages(4, 2);
  // Rd is 0.4 × Ru: the summary carries Ru and the resistance factor, not the safety factor 2.5.
  const Lines push = fields_after(l, "$0  CW_SIJ55.PFM");
  EXPECT_TRUE(has(push, "15   6000.0"));
  EXPECT_TRUE(has(push, "14  0.40"));
  EXPECT_TRUE(has(push, "13   2400.0")) << "to the 0.1 kN HIKAE rounds it to";
  EXPECT_EQ(count_prefix(push, "14  2.5"), 0);
  // The pull-out pile: U × (Σ sand + Σ clay) = Rut, and φt for Rutd = φt·Rut + W.
  const Lines pull = fields_after(l, "$0  CW_SIJ43.PFM    CW_SIJ43.PZK");
  for (const char* line : {"01    2.513", "02     20.0", "03     75.0", "04   6000.0", "05  0.40"})
    EXPECT_TRUE(has(pull, line)) << line;
}

// HIKAE's pull-out design value is γR·Rut + W for embedded and cast-in-place piles as
// for driven ones (0.40 × Rut + W here), so the pull-out forms name the resistance
// factor, never the safety factor n = 2.5 that the record also carries.
TEST(BearingPages, PullOutDesignValueNamesTheResistanceFactor) {
  KumikuiData d = coupled_fixture();
  d.bearing_state_count = 1;
  PileBearingCase pull = pull_case();
  // Guards the test's own ground: both factors must be present and different, or finding 0.40 on
  // the page would prove nothing.
  ASSERT_EQ(pull.safety_factor, 2.5);
  ASSERT_EQ(pull.resistance_factor, 0.4);
  struct Row {
    int method, code;
    const char* form;
  };
  for (const Row r : {Row{3, 1, "$0  CW_SIJ54.PFM"}, Row{4, 2, "$0  CW_SIJ54.PFM"}, Row{4, 1, "$0  CW_SIJ52.PFM"},
                      Row{1, 1, "$0  CW_SIJ52.PFM"}, Row{2, 1, "$0  CW_SIJ52.PFM"}}) {
    ReportContext context = context_of();
    context.header.installation_method = r.method;
    context.header.design_code = r.code;
    int chapter = 5;
    const Lines l = bearing_pages(context, d, {push_case(), pull}, chapter);
    EXPECT_TRUE(has(fields_after(l, r.form), "11  0.40")) << r.method << " " << r.code;
  }
}

// Design standard 1's cast-in-place push-in pile shares its design-value line
// with inner excavation, γR·Ru: the resistance factor stands in it.
TEST(BearingPages, CastInPlaceStd1PushInDesignValueNamesTheResistanceFactor) {
  const Lines l = one_state_bearing_pages(4, 1);
  EXPECT_TRUE(has(fields_after(l, "$0  CW_SIJ13.PFM"), "07  0.40"));
}

TEST(BearingPages, LongPileWeightTable) {
  PileBearingCase c = push_case();
  c.weight_variant = 1;
  c.weight_values[11] = 5.5;
  // 42.875 + 5.5 would be 48.375. The slightly different total shows that the page prints the pile
  // weight it was given and doesn't add the parts. The longer table takes 9 lines of the reserve
  // instead of 3.
  c.pile_weight = 48.379;
  const Lines l = section([&](ReportPage& p) {
    int chapter = 5;
    KumikuiData d = coupled_fixture();
    d.bearing_state_count = 1;
    write_bearing_case(p, context_of(), d, c, 0, 0, chapter);
  });
  EXPECT_TRUE(has(l, "$0  CW_SIJ51.PFM"));
  EXPECT_TRUE(has(l, "22    5.500"));
  EXPECT_TRUE(has(l, "23   48.379"));
  EXPECT_TRUE(has(l, "$R  43"));  // 3 + 4 + 2 + 19 + 9 + 6
}

TEST(BearingCase, HikaesSubBlockByName) {
  hikae::BearingPileBlock b;
  b.flags[0] = 1;
  b.flags[1] = 2;
  b.flags[3] = 0;
  b.segments = {{1.5, 2, 3, 4, 5}};
  b.tip = {1, 2, 3};
  b.weight[5] = 42.0;
  // The tail has no fixed length. Without H-section sizes the factor and the capacity are at index
  // 6 and 7, and the height of an H-section must then read as 0.
  b.last = {0.8, 2.5, 3.0, 1000, 333, -250, 0.4, 900};  // nine for inner excavation, last one zero
  b.last.push_back(0);
  const PileBearingCase c = pile_bearing_case(b);
  EXPECT_EQ(c.pile_side, 1);
  EXPECT_EQ(c.tip_kind, 2);
  EXPECT_EQ(c.layers.size(), 1u);
  EXPECT_EQ(c.layers[0].clay, 5);
  EXPECT_EQ(c.tip_values[2], 3);
  EXPECT_EQ(c.pile_weight, 42.0);
  EXPECT_EQ(c.case_axial_force, -250);
  EXPECT_EQ(c.h_pile_height, 0);
  EXPECT_EQ(c.resistance_factor, 0.4);
  EXPECT_EQ(c.design_capacity, 900);
  // With eleven values the H-section's height and width are inserted at index 6 and 7, which moves
  // the capacity from index 7 to 9. Reading by fixed index would take 0.2 as the capacity.
  b.last = {0.8, 2.5, 3.0, 1000, 333, -250, 0.3, 0.2, 0.4, 900, 0};
  const PileBearingCase driven = pile_bearing_case(b);
  EXPECT_EQ(driven.h_pile_width, 0.2);
  EXPECT_EQ(driven.design_capacity, 900);
}

// ---- negative skin friction ----

NegativeFrictionData friction_fixture() {
  NegativeFrictionData n;
  n.tip_soil = 0;
  n.tip_treatment = 1;
  // The first layer is sandy with 3.0 × 10 = 30, which is also sum_a, and the second has neither
  // kind of soil. The tip layer is held apart from the list, as 1.0 × 40 = 40.
  n.layers = {{3.0, 10, 30, 0, 0}, {2.0, 0, 0, 0, 0}};
  n.tip = {1.0, 0, 0, 40, 40};
  n.sum_a = 30;
  n.sum_b = 0;
  n.t2 = {0.8, 0.012, 2.513, 0.503};
  n.t3 = {40, 30, 50, 120, 1.0};
  // The friction force before and after its factor: 100 × 1.2 = 120.
  n.t4 = {100, 120, 1500, 1000};
  // 235 / 1.1 = 213.6, the same strength times 1000 as the third value.
  n.t5 = {235, 213.6, 213600, 0.0297};
  n.t6 = {1000, 999.9};  // the first limit equal to the load
  n.t7 = {1.2, 1.0, 1.1};
  n.t8 = {0.4, 0.3, 0.013, 0.021};
  return n;
}

TEST(NegativeFriction, DrivenPageSymbolDashesAndIndependentVerdicts) {
  int chapter = 5;
  Lines l = section([&](ReportPage& p) { write_negative_friction_page(p, context_of(), friction_fixture(), chapter); });
  EXPECT_EQ(chapter, 6);
  EXPECT_EQ(l[0], "$M0 負の周面摩擦の検討");
  EXPECT_EQ(l[1], "$1  CW_SYM00.PFM    CW_SYM00.PZK");
  // Design standard 1 names the perimeter ψ: the formula, the friction force and the tip.
  EXPECT_EQ(count(l, "00  ψ"), 3);
  EXPECT_TRUE(has(l, "11  ψ"));
  EXPECT_FALSE(has(l, "00  Ｕ"));
  EXPECT_EQ(count(l, "$0  CW_SYM08.PFM"), 2);
  EXPECT_TRUE(has(l, "$0  CW_SYM0B.PFM"));
  EXPECT_TRUE(has(l, "00    3"));  // the tip row numbered n + 1
  // The sandy fields are dashes in layer 2 and the tip, the clayey ones in layers 1 and 2, so two
  // of each although different rows are meant.
  EXPECT_EQ(count(l, "02  ───"), 2);  // layer 2 and the tip row have no sandy pair
  EXPECT_EQ(count(l, "04   ───"), 2);
  EXPECT_TRUE(has(l, "04   40.000"));
  EXPECT_TRUE(has(l, "$0  CW_SYM13.PFM"));
  EXPECT_TRUE(has(l, "$0  CW_SYM24.PFM"));
  EXPECT_TRUE(has(l, "08   0.012"));
  // The two checks are judged apart: 1000 against the limit 1000 passes, and 1000 against 999.9
  // fails. A failure of the second must not change the first.
  EXPECT_TRUE(has(l, "11  ≦ "));
  EXPECT_TRUE(has(l, "12  OK "));
  EXPECT_TRUE(has(l, "13  ＞ "));
  EXPECT_TRUE(has(l, "14  OUT"));

  ReportContext other = context_of();
  other.header.design_code = 2;
  other.header.coupled_pile_kind_plus_one = 2;
  NegativeFrictionData clay = friction_fixture();
  clay.tip_soil = 1;
  l = section([&](ReportPage& p) { write_negative_friction_page(p, other, clay, chapter); });
  EXPECT_EQ(l[1], "$1  CH_SYM00.PFM    CH_SYM00.PZK");
  // Any other standard names it Ｕ (full width), the clayey tip's form too.
  EXPECT_EQ(count(l, "00  Ｕ"), 3);
  EXPECT_TRUE(has(l, "11  Ｕ"));
  EXPECT_FALSE(has(l, "00  ψ"));
  EXPECT_TRUE(has(l, "$0  CH_SYM14.PFM"));
  EXPECT_TRUE(has(l, "$0  CH_SYM24.PFM"));
  // t8.3 in both 97 and 95.
  EXPECT_EQ(count(l, "97   0.021"), 1);
  EXPECT_EQ(count(l, "95   0.021"), 1);
  EXPECT_TRUE(has(l, "99   0.013"));
  EXPECT_EQ(count_prefix(l, "07   "), 1);  // only CH_SYM10's perimeter
}

// Driven piles hand over 2c (qu) for the layers down to the neutral point and
// the tip layer's c itself; the column headed c prints c, so c·l = c × l holds.
TEST(NegativeFriction, DrivenLayerRowsPrintTheCohesionTheirProductUses) {
  NegativeFrictionData n = friction_fixture();
  // The row must read as a true product: 8.282 × 38.0 = 314.7. With the 76.0 handed over it would
  // give 629.4.
  n.layers = {{8.282, 0, 0, 76.0, 314.7}};  // the coupled-pile example's clay layer
  n.tip = {1.0, 0, 0, 40, 40};
  int chapter = 5;
  const Lines l = section([&](ReportPage& p) { write_negative_friction_page(p, context_of(), n, chapter); });
  const Lines row = fields_after(l, "$0  CW_SYM08.PFM");
  EXPECT_TRUE(has(row, "04   38.000")) << "c = qu / 2";
  EXPECT_TRUE(has(row, "05     314.7"));
  const Lines tip = fields_after(l, "$0  CW_SYM0B.PFM");
  EXPECT_TRUE(has(tip, "04   40.000")) << "the tip layer's c as handed over";
  // Inner-excavation piles hand over c itself.
  ReportContext inner = context_of();
  inner.header.installation_method = 2;
  // c is now 38.0 as it stands, and 0.5 × 38.0 × 8.282 = 157.4 is the product under the first
  // friction rule. Halving again would print 19.000.
  n.layers = {{8.282, 0, 0, 38.0, 157.4}};
  const Lines x = section([&](ReportPage& p) { write_negative_friction_page(p, inner, n, chapter); });
  EXPECT_TRUE(has(fields_after(x, "$0  CW_SYM08.PFM"), "04   38.000"));
}

TEST(NegativeFriction, ExcavatedEmbeddedAndCastInPlacePagesWithTheChapterNumber) {
  ReportContext context = context_of();
  context.header.installation_method = 2;
  int chapter = 5;
  Lines l = section([&](ReportPage& p) { write_negative_friction_page(p, context, friction_fixture(), chapter); });
  for (const char* line : {"$1  CW_SYM03.PFM", "$2  CW_SYM01.PFM", "$1  CW_SYM06.PFM", "$0  CW_SYM0C.PFM",
                           "$0  CW_SYM1A.PFM", "$0  CW_SYM11.PFM", "$0  CW_SYM15.PFM", "$0  CW_SYM16.PFM",
                           "$0  CW_SYM20.PFM"})
    EXPECT_TRUE(has(l, line)) << line;
  context.header.installation_method = 3;
  l = section([&](ReportPage& p) { write_negative_friction_page(p, context, friction_fixture(), chapter); });
  EXPECT_TRUE(has(l, "$1  CW_SYM04.PFM    CW_SYM04.PZK"));
  EXPECT_TRUE(has(l, "$0  CW_SYM22.PFM    CW_SYM22.PZK"));
  context.header.installation_method = 4;
  chapter = 6;
  l = section([&](ReportPage& p) { write_negative_friction_page(p, context, friction_fixture(), chapter); });
  EXPECT_EQ(chapter, 7);
  EXPECT_EQ(l[0], "$1  CW_SYM30.PFM");
  EXPECT_EQ(l[1], "99  7.負の周面摩擦の検討");
  EXPECT_TRUE(has(l, "$0  CW_SYM32.PFM"));
  EXPECT_TRUE(has(l, "$0  CW_SYM35.PFM"));
  EXPECT_TRUE(has(l, "02      10"));
  context.header.design_code = 2;
  context.header.coupled_pile_kind_plus_one = 3;
  // The page prints the passed number plus one, so 5 gives heading 6 and 6 gives heading 7.
  chapter = 5;  // no bearing chapter before it
  l = section([&](ReportPage& p) { write_negative_friction_page(p, context, friction_fixture(), chapter); });
  EXPECT_EQ(l[1], "99  6.負の周面摩擦の検討");
  EXPECT_TRUE(has(l, "$0  CW_SYM42.PFM    CW_SYM10.PZK"));
  EXPECT_TRUE(has(l, "$0  CW_SYM43.PFM    CW_SYM43.PZK"));
  EXPECT_TRUE(has(l, "$0  CC_SYM24.PFM"));
  // A cast-in-place pile prints its diameter but no wall thickness, so no field 08 with the
  // fixture's 0.012 may follow.
  EXPECT_TRUE(has(l, "07   0.800"));
  EXPECT_EQ(count_prefix(l, "08   0."), 0);
}

TEST(NegativeFriction, CastInPlaceStandard2PrintsRnfAndQdAndQuOnlyForAClayeyTip) {
  ReportContext context = context_of();
  context.header.installation_method = 4;
  context.header.design_code = 2;
  int chapter = 6;
  NegativeFrictionData n = friction_fixture();
  Lines l = section([&](ReportPage& p) { write_negative_friction_page(p, context, n, chapter); });
  const Lines tip_layer = fields_after(l, "$0  CW_SYM42.PFM    CW_SYM10.PZK");
  for (const char* line : {"10   100.0", "12   120.0", "99  1.20"}) EXPECT_TRUE(has(tip_layer, line)) << line;
  Lines tip = fields_after(l, "$0  CW_SYM43.PFM    CW_SYM43.PZK");
  EXPECT_TRUE(has(tip, "02     40.0"));  // qd, the tail's first value
  // Meaningful because the check before it has shown that the placement was found and has fields.
  EXPECT_EQ(count_prefix(tip, "03  "), 0);
  n.tip_soil = 1;
  l = section([&](ReportPage& p) { write_negative_friction_page(p, context, n, chapter); });
  tip = fields_after(l, "$0  CW_SYM44.PFM    CW_SYM44.PZK");
  EXPECT_TRUE(has(tip, "02     40.0"));
  EXPECT_TRUE(has(tip, "03   30.0"));  // qu
}

TEST(NegativeFriction, TrialModeWritesTheScratchPageInsteadOfRptq3032) {
  test::EngineFolder folder;
  // An older scratch file must be replaced, not appended to: the page's own title is expected as
  // the first line afterwards.
  std::ofstream(folder / "KH_TRIAL.TMP") << "an older scratch page\n";
  int chapter = 6;
  ASSERT_EQ(folder.run("", [&] { write_negative_friction_chapter(context_of(true), friction_fixture(), chapter); })
                .exit_code,
            0);
  EXPECT_EQ(chapter, 7);
  EXPECT_FALSE(std::filesystem::exists(folder / "RPTQ3032.PDT"));
  const Lines page = read_text_lines(folder / "KH_TRIAL.TMP").value_or(Lines{});
  ASSERT_GT(page.size(), 3u);
  EXPECT_EQ(page[0], "負の周面摩擦の検討");
  EXPECT_EQ(page[2], "$M0 負の周面摩擦の検討");
  // The same folder is used again without trial mode, and only now may RPTQ3032 appear.
  chapter = 5;
  ASSERT_EQ(folder.run("", [&] { write_negative_friction_chapter(context_of(), friction_fixture(), chapter); })
                .exit_code,
            0);
  EXPECT_TRUE(std::filesystem::exists(folder / "RPTQ3032.PDT"));
}

// The text of one installed form, empty when it is missing.
std::string installed_form_text(const std::string& name) {
  // A missing form gives an empty text, in which no phrase is found. Checks that a phrase is
  // absent need a check beside them that another one is present.
  std::string text;
  for (const std::string& l : read_decoded_lines(kpz::test::installed_data("forms") / name).value_or(Lines{}))
    text += l + "\n";
  return text;
}

// The text of the installed forms a page places, in placement order.
std::string placed_form_text(const Lines& page) {
  std::string text;
  for (const std::string& line : page) {
    // Only "$0", "$1" and "$2" place a form. Headings ("$M") and reserves ("$R") fall outside this
    // range of characters.
    if (line.size() < 4 || line[0] != '$' || line[1] < '0' || line[1] > '2') continue;
    // The name starts at column 4 and ends at the next space, so a drawing named after it is left
    // out. Without a space the length becomes a huge number, which substr cuts to the end of the
    // line.
    text += installed_form_text(line.substr(4, line.find(' ', 4) - 4));
  }
  return text;
}

// The verdict forms of steel pipe, H-steel and cast-in-place piles compare P with
// Rtd = γt·Rt − γn·Rnf and with fcd·A − γn·Rnf; the statement every method places
// (CW_SYM01) must read the same, not P + γn·Rnf ≦ Rtd with another Rtd.
TEST(NegativeFrictionForms, StatedCheckIsTheOneTheVerdictComputes) {
  const std::string tip = "R$Std$Z = γ$St$Z・R$St$Z - γ$Sn$Z・R$Snf$Z";
  const std::string body = "f$Scd$Z・A - γ$Sn$Z・R$Snf$Z";
  const std::string stated = installed_form_text("CW_SYM01.PFM");
  ASSERT_FALSE(stated.empty());
  EXPECT_NE(stated.find("P ≦ " + tip), std::string::npos) << stated;
  EXPECT_NE(stated.find("P ≦ " + body), std::string::npos) << stated;
  EXPECT_EQ(stated.find("P + γ"), std::string::npos) << stated;
  for (const char* verdict : {"CW_SYM24.PFM", "CH_SYM24.PFM", "CC_SYM24.PFM"}) {
    SCOPED_TRACE(verdict);
    const std::string text = installed_form_text(verdict);
    // A form that can't be read ends the test here, so the searches below don't run on an empty
    // text.
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find(tip), std::string::npos);
    EXPECT_NE(text.find(body), std::string::npos);
  }
}

// The inner-excavation pages must name the tip treatment the engineer chose on the
// input page (1 final blow, 2 and 3 cement milk, 4 to 6 concrete placing on their
// layers) and the skin-friction rule HIKAE applied (N and 0.5c, or 2N and 0.8c).
TEST(InnerExcavationForms, TipTreatmentAndFrictionRuleAsTheInputPageNamesThem) {
  const char* const methods[] = {"",
                                 "最終打撃方式",
                                 "セメントミルク噴出攪拌方式",
                                 "セメントミルク噴出攪拌方式",
                                 "コンクリート打設方式（砂礫層及び砂層）",
                                 "コンクリート打設方式（硬質粘土層）",
                                 "コンクリート打設方式（良質な砂礫層）"};
  const char* const formulas[] = {"", "300/5・a・N", "× N", "× N", "", "3・q$Su$Z", ""};
  KumikuiData d = coupled_fixture();
  d.bearing_state_count = 1;
  for (int rule = 0; rule <= 1; ++rule) {
    for (int kind = 1; kind <= 6; ++kind) {
      SCOPED_TRACE(std::to_string(rule) + "/" + std::to_string(kind));
      ReportContext context = context_of();
      context.header.installation_method = 2;
      context.header.max_friction_rule = rule;
      NegativeFrictionData n = friction_fixture();
      n.tip_treatment = kind;
      int chapter = 5;
      // Reads the text of the forms the page really placed, so the test covers both the choice of
      // form and the wording inside it.
      const std::string friction =
          placed_form_text(section([&](ReportPage& p) { write_negative_friction_page(p, context, n, chapter); }));
      PileBearingCase push = push_case();
      push.tip_kind = kind;
      const std::string bearing = placed_form_text(bearing_pages(context, d, {push, pull_case()}, chapter));
      for (const std::string& text : {friction, bearing}) {
        EXPECT_NE(text.find(methods[kind]), std::string::npos);
        EXPECT_NE(text.find(formulas[kind]), std::string::npos);
        // Each rule's wording must be present and the other's absent. A page that placed the forms
        // of both rules would pass the first kind of check alone.
        EXPECT_NE(text.find(rule == 0 ? "0.5c" : "0.8c"), std::string::npos);
        EXPECT_EQ(text.find(rule == 0 ? "0.8c" : "0.5c"), std::string::npos);
        EXPECT_NE(text.find(rule == 0 ? "200" : "125"), std::string::npos);
        EXPECT_EQ(text.find(rule == 0 ? "2N" : "N・l，0.5c"), std::string::npos);
      }
      for (int other = 1; other <= 6; ++other) {
        // Skips the treatment itself and any other whose name is the same or contained in it.
        // Treatments 2 and 3 share one name, so neither can be required to be absent from the
        // other's page.
        if (std::string(methods[other]).find(methods[kind]) == std::string::npos &&
            std::string(methods[kind]).find(methods[other]) == std::string::npos) {
          EXPECT_EQ(friction.find(methods[other]), std::string::npos) << other;
          EXPECT_EQ(bearing.find(methods[other]), std::string::npos) << other;
        }
      }
    }
  }
}

// The cast-in-place pages of design standard 1 print the safety factor n, so their
// forms must give the design values as Ru / n and Rut / n + W, the friction as N and
// 0.5c (HIKAE's first friction rule), and the tip rule of the bearing layer only.
TEST(CastInPlaceStd1Forms, DesignValuesByResistanceFactorAndTheTipRuleOfTheBearingLayer) {
  KumikuiData d = coupled_fixture();
  d.bearing_state_count = 1;
  for (int clay = 0; clay <= 1; ++clay) {
    SCOPED_TRACE(clay);
    ReportContext context = context_of();
    context.header.installation_method = 4;
    context.header.design_code = 1;
    PileBearingCase push = push_case();
    push.tip_kind = clay;
    int chapter = 5;
    const std::string bearing = placed_form_text(bearing_pages(context, d, {push, pull_case()}, chapter));
    NegativeFrictionData n = friction_fixture();
    n.tip_soil = clay;
    const std::string friction =
        placed_form_text(section([&](ReportPage& p) { write_negative_friction_page(p, context, n, chapter); }));
    // Both design values must be stated with the resistance factor γR, and no division by n may
    // remain anywhere in the bearing forms.
    EXPECT_NE(bearing.find("R$Sd$Z = γ$SR$Z・R$Su$Z"), std::string::npos);
    EXPECT_NE(bearing.find("R$Sutd$Z = γ$SR$Z・R$Sut$Z + W"), std::string::npos);
    EXPECT_EQ(bearing.find("/ n"), std::string::npos);
    for (const std::string& text : {bearing, friction}) {
      EXPECT_NE(text.find("f$Si$Z = N$Si$Z"), std::string::npos);
      EXPECT_NE(text.find("0.5・c$Si$Z"), std::string::npos);
      EXPECT_EQ(text.find("2N"), std::string::npos);
      EXPECT_EQ(text.find("0.8c"), std::string::npos);
    }
    // Entry 0 is the wording of the bearing forms and entry 1 that of the friction forms, in the
    // order of the texts array below. The two chapters name the same soil differently.
    const char* const sand_tip[] = {"支持層：砂れき層・砂層", "支持層：砂質土"};
    const char* const clay_tip[] = {"支持層：硬質粘性土層", "支持層：粘性土"};
    const std::string* const texts[] = {&bearing, &friction};
    for (int t = 0; t < 2; ++t) {
      EXPECT_NE(texts[t]->find(clay ? clay_tip[t] : sand_tip[t]), std::string::npos) << t;
      EXPECT_EQ(texts[t]->find(clay ? sand_tip[t] : clay_tip[t]), std::string::npos) << t;
    }
    // The friction page may state only its own tip rule: no N ≧ 30 condition for a clayey tip and
    // no 3・qu for a sandy one.
    EXPECT_EQ(friction.find(clay ? "(N ≧ 30)" : "3・q$Su$Z"), std::string::npos);
  }
}

// ---- whole chapters ----

struct ChapterCase {
  int calc_method, moment_method, push_spring, pull_spring, pile_kind, corrosion, states_switch, traction, kh_method;
  bool trial;
};

Lines page_lines(const test::EngineFolder& folder, const std::string& name) {
  // A page that wasn't written comes back as one marker line, so a search for an expected line
  // fails plainly.
  return read_text_lines(folder / name).value_or(Lines{"<missing>"});
}

std::vector<std::string> lint(const test::EngineFolder& folder) {
  test::LintSources sources = test::installed_lint_sources();
  std::vector<std::string> problems;
  // The marker reader is given the same list as the lint results, so a problem it records there
  // fails the test too.
  sources.optional_markers =
      test::read_optional_markers(std::filesystem::path(KPZ_SOURCE_DIR) / "tests/reports/optional_markers.txt", problems);
  for (const std::string& p : test::lint_report_folder(folder.path(), sources)) problems.push_back(p);
  return problems;
}

TEST(CoupledChapter, SectionsByMethodStatesAndPileKindAndEveryPagePassesTheLint) {
  const ChapterCase cases[] = {
      {1, 0, 0, 0, 0, 1, 2, 0, 2, false},  {1, 1, 1, 2, 1, -1, 1, 1, 7, false}, {1, 2, 2, 2, 0, 0, 2, 1, 8, true},
      {1, 2, 0, 1, 1, 1, 1, 0, 1, false},  {1, 0, 1, 1, 0, 1, 2, 1, 4, false}, {0, 0, 0, 0, 0, -1, 2, 1, 4, false},
      {0, 1, 0, 0, 1, 1, 1, 1, 2, true},
  };
  for (const ChapterCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.calc_method) + "/" + std::to_string(c.kh_method) + "/" + std::to_string(c.trial));
    KumikuiData d = coupled_fixture();
    d.calc_method = c.calc_method;
    d.moment_method = c.moment_method;
    d.spring_method = {c.push_spring, c.pull_spring};
    d.pile_kind = c.pile_kind;
    d.corrosion_state = c.corrosion;
    d.states_switch = c.states_switch;
    d.traction_state = c.traction;
    d.kh_method = c.kh_method;
    // A new folder for each case, because the chart file's presence is tested and one left by an
    // earlier case would be taken for this one's.
    test::EngineFolder folder;
    ASSERT_EQ(folder.run("", [&] { write_coupled_pile_chapter(context_of(c.trial), d); }).exit_code, 0);
    const Lines l = page_lines(folder, "RPTQ3030.PDT");
    EXPECT_EQ(l[0], "控え工(控え組杭)の検討");
    EXPECT_EQ(l[2], "$M0 控え工（控え組杭）の検討");
    const bool lateral = c.calc_method == 1;
    // A chart needs both lateral resistance and a method that draws one. The case with calc_method
    // 0 and method 2 must therefore leave no KHKSKC.PZK.
    const bool chart = lateral && (c.kh_method == 2 || c.kh_method == 7 || c.kh_method == 8);
    EXPECT_EQ(std::filesystem::exists(folder / "KHKSKC.PZK"), chart);
    EXPECT_EQ(has(l, "$0  CYANKH1.PFM     CYANKH1.PZK"), lateral && !chart && c.kh_method != 1 && c.kh_method != 3);
    EXPECT_EQ(has(l, "$M1 地盤の特性値(β)の算出"), lateral);
    EXPECT_EQ(has(l, "$M1 各杭の軸方向力と軸直角方向力の計算"), lateral);
    EXPECT_EQ(has(l, "$M1 各杭の軸方向力の計算"), !lateral);
    EXPECT_EQ(has(l, "$0  KU_DMN1.PFM"), c.pile_kind == 0);
    EXPECT_EQ(has(l, "00  (腐食後)"), c.corrosion >= 0);
    EXPECT_EQ(has(l, "08   ───"), c.trial);
    EXPECT_EQ(has(l, "$M2 変動状態(けん引力)"), c.traction == 1);
    EXPECT_EQ(has(l, "$M2 永続状態"), !c.trial);
    EXPECT_EQ(lint(folder), std::vector<std::string>{});
  }
}

struct PagesCase {
  int method, design, pile_flag, inner_int, tip_kind, states, weight_variant;
  bool trial;
};

TEST(CoupledPages, BearingAndFrictionPagesOfEveryMethodPassTheLint) {
  const PagesCase cases[] = {
      {1, 1, 1, 0, 0, 2, 0, false}, {1, 1, 2, 0, 1, 3, 1, false}, {1, 2, 1, 0, 1, 1, 0, true},
      {2, 1, 1, 0, 1, 2, 0, false}, {2, 1, 1, 1, 2, 2, 1, false}, {2, 1, 1, 0, 3, 1, 0, true},
      {2, 1, 1, 1, 4, 2, 0, false}, {2, 1, 1, 0, 5, 2, 0, false}, {2, 2, 3, 0, 6, 2, 0, false},
      {3, 1, 1, 0, 0, 2, 0, false}, {3, 2, 1, 0, 1, 2, 1, true},  {4, 1, 1, 0, 0, 2, 0, false},
      {4, 1, 1, 0, 1, 3, 1, false}, {4, 2, 3, 0, 0, 2, 0, false}, {4, 2, 1, 0, 1, 1, 1, false},
  };
  for (const PagesCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.method) + "/" + std::to_string(c.design) + "/" + std::to_string(c.tip_kind));
    ReportContext context = context_of(c.trial);
    context.header.installation_method = c.method;
    context.header.design_code = c.design;
    context.header.coupled_pile_kind_plus_one = c.pile_flag;
    context.header.max_friction_rule = c.inner_int;
    KumikuiData d = coupled_fixture();
    d.bearing_state_count = c.states;
    // Only a sandy tip (0) is treated as end bearing, so the driven cases with a clayey tip go
    // through the friction-pile forms.
    d.piles[0].end_bearing = c.tip_kind == 0 ? 1 : 0;
    // Hides the table of the same name inside the loop body. The loop itself goes on over the
    // table.
    std::vector<PileBearingCase> cases;
    // Push-in before pull-out within each state, the order the chapter expects.
    for (int s = 0; s < c.states; ++s) {
      PileBearingCase push = push_case();
      push.tip_kind = c.tip_kind;
      push.weight_variant = c.weight_variant;
      cases.push_back(push);
      cases.push_back(pull_case());
    }
    NegativeFrictionData n = friction_fixture();
    n.tip_soil = c.tip_kind == 0 ? 0 : 1;
    n.tip_treatment = c.tip_kind;
    test::EngineFolder folder;
    int chapter = 5;
    // Both chapters share one counter, 5 to 6 to 7, so the bearing chapter must be written first.
    ASSERT_EQ(folder
                  .run("",
                       [&] {
                         write_bearing_capacity_chapter(context, d, cases, chapter);
                         write_negative_friction_chapter(context, n, chapter);
                       })
                  .exit_code,
              0);
    EXPECT_EQ(chapter, 7);
    // Only the cast-in-place pages print the chapter number, and in trial mode the friction page
    // goes to the scratch file and not to RPTQ3032.
    if (c.method == 4) {
      EXPECT_TRUE(has(page_lines(folder, "RPTQ3031.PDT"), "99  6.支持力の検討"));
      if (!c.trial) {
        EXPECT_TRUE(has(page_lines(folder, "RPTQ3032.PDT"), "99  7.負の周面摩擦の検討"));
      }
    }
    EXPECT_EQ(std::filesystem::exists(folder / "RPTQ3032.PDT"), !c.trial);
    EXPECT_EQ(lint(folder), std::vector<std::string>{});
  }
}

TEST(CoupledPages, ChapterNumberRunsFiveSixSevenAndTheFlagDecidesTheFrictionPage) {
  CoupledPart part;
  part.piles.switches[0] = 1;
  part.piles.passes[0] = 1;
  part.piles.passes[1] = 2;
  ReportContext context = context_of();
  context.header.installation_method = 4;
  hikae::BearingPass pass;
  // Marks the second pile of the pass as the pull-out pile. The first keeps the default, push-in.
  pass.piles[1].flags[0] = 1;
  part.bearing.passes = {pass};
  part.bearing.negative_flag = 1;
  {
    test::EngineFolder folder;
    // Starts at 0, so the 7 can only come from the returned value: 5 for the coupled piles, one
    // more for bearing and one more for friction.
    int chapter = 0;
    ASSERT_EQ(folder.run("", [&] { chapter = write_coupled_pile_pages(context, part); }).exit_code, 0);
    EXPECT_EQ(chapter, 7);
    EXPECT_TRUE(has(page_lines(folder, "RPTQ3031.PDT"), "99  6.支持力の検討"));
    EXPECT_TRUE(has(page_lines(folder, "RPTQ3032.PDT"), "99  7.負の周面摩擦の検討"));
  }
  {
    // No bearing cases: no bearing page, the friction chapter is 6.
    part.piles.passes[1] = 0;
    test::EngineFolder folder;
    int chapter = 0;
    ASSERT_EQ(folder.run("", [&] { chapter = write_coupled_pile_pages(context, part); }).exit_code, 0);
    EXPECT_EQ(chapter, 6);
    EXPECT_FALSE(std::filesystem::exists(folder / "RPTQ3031.PDT"));
    EXPECT_TRUE(has(page_lines(folder, "RPTQ3032.PDT"), "99  6.負の周面摩擦の検討"));
  }
  {
    // The bearing cases are still switched off from the block before, so only the coupled-pile
    // chapter remains and the number stays at 5. The three blocks change the same data and depend
    // on their order.
    part.bearing.negative_flag = 0;
    test::EngineFolder folder;
    int chapter = 0;
    ASSERT_EQ(folder.run("", [&] { chapter = write_coupled_pile_pages(context, part); }).exit_code, 0);
    EXPECT_EQ(chapter, 5);
    EXPECT_TRUE(std::filesystem::exists(folder / "RPTQ3030.PDT"));
    EXPECT_FALSE(std::filesystem::exists(folder / "RPTQ3032.PDT"));
  }
}

}  // namespace
}  // namespace kpz::report::anchorage
