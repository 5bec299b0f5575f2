// The anchor-slab chapter RPTQ3030.PDT from a case built in code: the states,
// partial factors and trial mode, the strips and the passive reduction, the
// stability verdict worked by hand, arbitrary pressures and the short-pile mode.
//
// Hand-worked numbers: active strips a triangle 3.0 m × 20.0 kN/m² × ½ = 30.000 and
// a rectangle 2.0 × 10.0 = 20.000, sum 50.000; passive a rectangle 1.0 × 90.0 =
// 90.000, reduced by ΔP = ½·K·γ·h² = ½·3.0·18.0·1.0² = 27.000 to 63.000.
// Stability: γa·Pa = 1.10 × 40.000 = 44.000, γT·T = 1.00 × 16.000 = 16.000,
// S = γi(γa·Pa + γT·T) = 1.20 × 60.000 = 72.000; γp·Pp = 0.80 × 90.000 = 72.000 = S.

#include <gtest/gtest.h>

#include <algorithm>

#include "reports/ancprint/slab_chapter.h"
#include "tests/reports/ancprint/distance_fixture.h"
#include "tests/support/engine_harness.h"

namespace kpz::report::anchorage {
namespace {

using Lines = std::vector<std::string>;
namespace fx = test::ancprint;

// Feeds write_anchor_slab_chapter with cases assembled in memory and compares the lines of the
// RPTQ3030.PDT it leaves in a scratch folder. slab_part builds the input with the help of strips,
// the fixture's write runs the chapter and returns the file as lines, and small search helpers
// pick out the fields a test is about. slab_part reads the situation and traction flags of the
// context, so a test sets those before it builds the part. The expected figures follow from the
// constants in strips and slab_part, so a change there must be carried into the expectations.
bool contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
long count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }
// Returns the lines that follow the nth occurrence of marker, counted from 0, up to the next line
// starting with '$'. The result is empty when the marker occurs too few times, so a missing form
// shows up as a mismatch against the expected fields.
Lines fields_after(const Lines& lines, const std::string& marker, std::size_t nth = 0) {
  Lines out;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The short circuit matters: seen is advanced only on lines equal to marker, so it counts
    // occurrences and not lines.
    if (lines[i] != marker || seen++ != nth) continue;
    // On an empty line lines[j][0] is the terminating null character, so such a line is kept as a
    // field and does not end the block.
    for (std::size_t j = i + 1; j < lines.size() && lines[j][0] != '$'; ++j) out.push_back(lines[j]);
    break;
  }
  return out;
}

// The total is taken as given and not summed, so the caller keeps it equal to the forces in parts.
// The reduction values are filled in even when reduced is 0, which lets a test show that the flag
// alone decides whether they are printed.
SlabForceStrips strips(std::vector<fx::hk::SlabForcePart> parts, double total, int reduced) {
  SlabForceStrips s;
  s.parts = std::move(parts);
  s.total = total;
  s.reduced = reduced;
  s.reduced_resistance[0] = 3.0;
  s.reduced_resistance[1] = 18.0;
  s.reduction_depth = 1.0;
  s.reduction_force = 27.0;
  return s;
}

// The defaults put the stability check exactly on its limit, 0.80 × 90 = 72. passive and
// passive_design are independent arguments, so a caller changing one must supply the matching
// other. They reach only the stability cases; the passive strip below stays at 90.
SlabPart slab_part(const ReportContext& c, int reduced = 1, double passive = 90.0, double passive_design = 72.0) {
  SlabPart p;
  for (int s = 0; s < 3; ++s) {
    SlabState& d = p.states[static_cast<std::size_t>(s)];
    // State 0 is present in every case, state 1 needs two situations, and state 2 needs both
    // traction flags. One situation with both flags therefore gives states 0 and 2 without 1.
    d.present = s == 0 || (s == 1 && c.header.situations == 2) ||
                (s == 2 && c.header.traction_flag == 1 && c.header.traction_anchorage_flag == 1);
    d.active_soil = d.passive_soil = fx::two_layers();
    // Each part holds shape, pressure, height and force in that order, with 0 for a triangle and 1
    // for a rectangle. The report prints height before pressure, so the order differs from the
    // expected lines.
    d.active_force = strips({{0, 20.0, 3.0, 30.0}, {1, 10.0, 2.0, 20.0}}, 50.0, 0);
    d.passive_force = strips({{1, 90.0, 1.0, 90.0}}, 90.0, reduced);
  }
  p.active_seismic = p.passive_seismic = fx::seismic_layers();
  p.safety.top_level = 0.0;
  p.safety.bottom_level = -1.0;
  p.safety.tie_level = -0.5;
  // All three cases are filled whether or not the state is present, so the tests also show that
  // the factors of an absent state stay off the page.
  for (int s = 0; s < 3; ++s) {
    auto& k = p.safety.cases[static_cast<std::size_t>(s)];
    // The products are written out, not computed: 44 = 1.1 × 40, 16 = 1.0 × 16, and the closing 72
    // = 1.2 × (44 + 16).
    k = {40.0, passive, 16.0, 1.1, 0.8, 1.0, 44.0, passive_design, 16.0, 1.2, 1.0, 0.0, 72.0};
    // Gives 1.10, 1.11 and 1.12 for states 0, 1 and 2. The 44.0 above is not recomputed, so it
    // fits the factor of state 0 only.
    k.active_factor = 1.1 + 0.01 * s;  // tells the states apart
  }
  p.safety.short_pile_section = to_cp932_lossy("SP-ⅡA 600x12");  // CP932, as HIKAE.SIK holds it
  p.safety.short_pile_values[0] = 123456.0;
  p.safety.short_pile_values[1] = 4115.0;
  return p;
}

class SlabChapter : public testing::Test {
 protected:
  // The old file is removed first because a test may call this twice; otherwise a run that wrote
  // nothing could pass on the previous output. The exit code is checked with EXPECT, since gtest's
  // ASSERT macros cannot be used in a function that returns a value.
  Lines write(const ReportContext& c, const SlabPart& part) {
    std::filesystem::remove(folder_ / "RPTQ3030.PDT");
    EXPECT_EQ(folder_.run("", [&] { write_anchor_slab_chapter(c, part); }).exit_code, 0);
    return fx::file_lines(folder_ / "RPTQ3030.PDT");
  }
  test::EngineFolder folder_;
};

// Picks the heading of each stability block in page order. The bracket in the prefix is needed
// because the strip tables also use field 99, as in "99  主働土圧".
Lines state_labels(const Lines& p) {
  Lines out;
  for (const auto& l : p)
    if (l.rfind("99  (", 0) == 0) out.push_back(l);
  return out;
}

// States, trial mode and traction: the factor form, the state pages and the stability blocks.
TEST_F(SlabChapter, StatesTrialModeAndTraction) {
  // In the two-situation forms fields 00 to 07 come in pairs, the even code for the persistent
  // state and the odd one for the seismic state. One situation leaves out the odd codes, and
  // fields 08 to 11 appear only with both traction flags. Trial mode keeps the even codes but puts
  // a dash in them.
  const struct {
    int situations, traction, traction_anchor;
    bool trial;
    const char* form;
    Lines factors, labels;
    bool persistent_pages, seismic_pages;
  } cases[] = {
      {2,
       0,
       0,
       true,
       "$0  BNGANMA1.PFM",
       {"00  ─", "01  1.11", "02  ─", "03  0.80", "04  ─", "05  1.00", "06  ─", "07  1.20"},
       {"99  (変動状態-L1地震動)"},
       false,
       true},
      {1,
       0,
       0,
       false,
       "$0  BNGANMA2.PFM",
       {"00  1.10", "02  0.80", "04  1.00", "06  1.20"},
       {"99  (永続状態)"},
       true,
       false},
      {2,
       1,
       0,
       false,
       "$0  BNGANMA1.PFM",
       {"00  1.10", "01  1.11", "02  0.80", "03  0.80", "04  1.00", "05  1.00", "06  1.20", "07  1.20"},
       {"99  (永続状態)", "99  (変動状態-L1地震動)"},
       true,
       true},
      {2,
       1,
       1,
       false,
       "$0  BNGANMA3.PFM",
       {"00  1.10", "01  1.11", "02  0.80", "03  0.80", "04  1.00", "05  1.00", "06  1.20", "07  1.20", "08  1.12",
        "09  0.80", "10  1.00", "11  1.20"},
       {"99  (永続状態)", "99  (変動状態-L1地震動)", "99  (変動状態-けん引力)"},
       true,
       true},
      {1,
       1,
       1,
       false,
       "$0  BNGANMA4.PFM",
       {"00  1.10", "02  0.80", "04  1.00", "06  1.20", "08  1.12", "09  0.80", "10  1.00", "11  1.20"},
       {"99  (永続状態)", "99  (変動状態-けん引力)"},
       true,
       false},
  };
  for (const auto& k : cases) {
    ReportContext c = fx::context(1, k.situations);
    c.header.traction_flag = k.traction;
    c.header.traction_anchorage_flag = k.traction_anchor;
    c.trial_mode = k.trial;
    // The flags are already set here, because slab_part derives the present states from them.
    const Lines p = write(c, slab_part(c));
    EXPECT_EQ(p[0], "控え工(控え版)の検討");
    EXPECT_EQ(p[2], "$M0 控え工（控え版）の検討");
    EXPECT_EQ(p[3], "$1  1行.PFM");
    EXPECT_EQ(fields_after(p, k.form), k.factors) << k.form;
    EXPECT_EQ(state_labels(p), k.labels) << k.form;
    // One stability block is expected for each state label, the traction state included.
    EXPECT_EQ(count(p, "$2  HBNF2.PFM"), static_cast<long>(k.labels.size()));
    // The state headings of the layer tables at their own chapter level.
    EXPECT_EQ(contains(p, "$M1 永続状態") || contains(p, "$M1 永続状態・船舶のけん引力に関する変動状態"),
              k.persistent_pages)
        << k.form;
    EXPECT_EQ(contains(p, "$M1 レベル１地震動に関する変動状態"), k.seismic_pages) << k.form;
    // Traction adds a stability block but no resultant page of its own: the case with three labels
    // still expects two of these headings.
    EXPECT_EQ(count(p, "$M2 土圧の水平成分合力の算定"), (k.persistent_pages ? 1 : 0) + (k.seismic_pages ? 1 : 0));
    EXPECT_EQ(count(p, "$M2 受働土圧の低減"), (k.persistent_pages ? 1 : 0) + (k.seismic_pages ? 1 : 0));
    // The seismic tables come first in the variable state.
    EXPECT_EQ(count(p, "$M3 主働側"), k.seismic_pages ? 1 : 0);
    EXPECT_EQ(count(p, "$M3 受働側"), k.seismic_pages ? 1 : 0);
  }
}

// Strips: a triangle carries "1/2x", a rectangle does not; the reduction page
// only with the reduction flag.
TEST_F(SlabChapter, StripsAndPassiveReduction) {
  // With one situation only state 0 is printed, so occurrence 0 of a form belongs to the active
  // side and occurrence 1 to the passive side.
  const ReportContext c = fx::context(1, 1);
  Lines p = write(c, slab_part(c, 1));
  EXPECT_TRUE(contains(p, "$R  13"));  // 2 + 1 strips + 10
  EXPECT_EQ(fields_after(p, "$0  HBNPH1.PFM"), (Lines{"99  主働土圧", "98  Ｅ$Sa$Z", "97  Ｐ$Sa$Z"}));
  EXPECT_EQ(fields_after(p, "$0  HBNPH1.PFM", 1), (Lines{"99  受働土圧", "98  Ｅ$Sp$Z", "97  Ｐ$Sp$Z"}));
  EXPECT_EQ(fields_after(p, "$0  HBNPH2.PFM", 0),
            (Lines{"00     1", "01   1/2", "02     x    3.000", "03     x   20.000", "04     30.000"}));
  EXPECT_EQ(fields_after(p, "$0  HBNPH2.PFM", 1),
            (Lines{"00     2", "02     x    2.000", "03     x   10.000", "04     20.000"}));
  // The active resultant is 30 + 20 = 50; the passive one is printed here before its reduction.
  EXPECT_EQ(fields_after(p, "$0  HBNPH3.PFM", 0), Lines{"00     50.000"});
  EXPECT_EQ(fields_after(p, "$0  HBNPH3.PFM", 1), Lines{"00     90.000"});
  // Fields 00 to 03 are K, γ, h and ΔP, followed by the passive force before and after the
  // reduction, 90 - 27 = 63.
  EXPECT_EQ(fields_after(p, "$0  HBNDEP.PFM"),
            (Lines{"00    3.0000", "01    18.000", "02     1.000", "03    27.000", "04    90.000", "05    63.000"}));
  // Only the flag changes; the reduction values are still in the part.
  p = write(c, slab_part(c, 0));
  EXPECT_FALSE(contains(p, "$M2 受働土圧の低減"));
  EXPECT_FALSE(contains(p, "$0  HBNDEP.PFM"));
}

// γp·Pp equal to S passes; a thousandth below fails.
TEST_F(SlabChapter, StabilityVerdictWorkedByHand) {
  const struct {
    double passive, design;
    const char* sign;
    const char* verdict;
  } cases[] = {
      {90.0, 72.0, "05   ≧ ", "06  OK"}, {89.999, 71.999, "05   ＜ ", "06  OUT"}, {100.0, 80.0, "05   ≧ ", "06  OK"}};
  // The limit case compares two literals of 72.0, so the equality is exact and does not hang on
  // rounding. In the failing case 0.8 × 89.999 = 71.9992, passed in as 71.999.
  for (const auto& k : cases) {
    const ReportContext c = fx::context(1, 1);
    const Lines p = write(c, slab_part(c, 1, k.passive, k.design));
    char pp[32], design[32];
    // The fixed width of 8 makes the padding depend on the value: 90.000 gets two more blanks and
    // 100.000 one, so these lines are formatted rather than typed in.
    std::snprintf(pp, sizeof pp, "95  %8.3lf", k.passive);
    std::snprintf(design, sizeof design, "00  %8.3lf", k.design);
    EXPECT_EQ(fields_after(p, "$2  HBNF2.PFM"),
              (Lines{"99  (永続状態)", "98  1.10", "97    40.000", "96  0.80", pp, "94  1.00", "93    16.000",
                     "92  1.20", design, "01    16.000", "02    44.000", "03    72.000", k.sign, k.verdict}));
  }
}

// Arbitrary pressures: the two given-pressure tables of the state, no seismic or soil tables.
TEST_F(SlabChapter, ArbitraryPressures) {
  ReportContext c = fx::context(1, 2);
  c.header.given_pressure_flag = 1;
  const Lines p = write(c, slab_part(c));
  // Two states with an active and a passive side each give four tables.
  EXPECT_EQ(count(p, "$0  NDATS1.PFM"), 4);
  for (const char* absent : {"$M3 主働側", "$M3 土質定数", "$0  HYOJN1.PFM"})
    EXPECT_FALSE(contains(p, absent)) << absent;
  // The state heading must survive although the seismic tables below it are dropped.
  EXPECT_TRUE(contains(p, "$M1 レベル１地震動に関する変動状態"));
}

// Piles that cannot be regarded as long piles: their own title, conditions and check header.
TEST_F(SlabChapter, ShortPileMode) {
  ReportContext c = fx::context(1, 1);
  c.header.short_pile_flag = 1;
  const Lines p = write(c, slab_part(c));
  EXPECT_EQ(p[0], "控え工(長杭とみなし得ない)の検討");
  EXPECT_EQ(p[2], "$M0 控え工の検討");
  // Levels are printed with two decimals but both section values with none, so 123456.0 becomes
  // 123456.
  EXPECT_EQ(fields_after(p, "$0  HBNJKNNT.PFM"), (Lines{"00     0.00", "01    -1.00", "02    -0.50", "10  SP-ⅡA 600x12",
                                                        "11      123456", "12        4115"}));
  EXPECT_TRUE(contains(p, "$0  HBNF1NT.PFM"));
  EXPECT_FALSE(contains(p, "$0  HBNF1.PFM"));
  // Same folder and same part with the flag cleared: the section name and values are still filled
  // in, yet fields 10 to 12 must not appear.
  c.header.short_pile_flag = 0;
  const Lines slab = write(c, slab_part(c));
  EXPECT_EQ(fields_after(slab, "$0  HBNJKN.PFM"), (Lines{"00     0.00", "01    -1.00", "02    -0.50"}));
  EXPECT_TRUE(contains(slab, "$0  HBNF1.PFM"));
}

}  // namespace
}  // namespace kpz::report::anchorage
