// The front wall - anchorage distance pages, written in a scratch folder from a
// case built in code (distance_fixture.h): which pages exist, their headings and
// forms by anchorage type, state, trial mode, replacement soil and arbitrary
// pressures, the seismic rows at the residual water level and the decision page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/reports/ancprint/distance_fixture.h"
#include "tests/support/engine_harness.h"

namespace kpz::report::anchorage {
namespace {

using Lines = std::vector<std::string>;
namespace fx = test::ancprint;

bool contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
long count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }
// The lines after the first `marker` up to the next placement or heading.
Lines fields_after(const Lines& lines, const std::string& marker, std::size_t nth = 0) {
  Lines out;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != marker) continue;
    if (seen++ != nth) continue;
    for (std::size_t j = i + 1; j < lines.size() && lines[j][0] != '$'; ++j) out.push_back(lines[j]);
    break;
  }
  return out;
}

class DistancePages : public testing::Test {
 protected:
  Lines page(const std::string& name) const { return fx::file_lines(folder_ / name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }
  test::EngineOutcome write(const ReportContext& c, const DistancePart& part) {
    for (const char* name : {"RPTQ3040.PDT", "KH_TRIAL.TMP", "RPTQ3050.PDT", "RPTQ3060.PDT", "RPTQ3070.PDT",
                             "TAI_ZIT0.PZK", "TAI_ZIT1.PZK", "TAI_ZIT2.PZK"})
      std::filesystem::remove(folder_ / name);
    return folder_.run("", [&] { write_distance_chapter(c, part); });
  }
  test::EngineFolder folder_;
};

// (33.0 + 33.5)/2 = 33.25: half up gives 33.3, rule A (half to even) 33.2.
TEST_F(DistancePages, MeanFailureAngleFollowsTheRoundingSwitch) {
  const struct {
    int rounding;
    double top, bottom, mean;
    const char* row;
  } cases[] = {
      {1, 33.0, 33.5, 33.3, "06    33.3"}, {0, 33.0, 33.5, 33.2, "06    33.2"}, {1, 45.0, 45.0, 45.0, "06    45.0"}};
  for (const auto& k : cases) {
    ReportContext c = fx::context(1, 1);
    c.header.rounding = k.rounding;
    EXPECT_DOUBLE_EQ(mean_failure_angle(c, k.top, k.bottom), k.mean);
    ASSERT_EQ(write(c, fx::distance_part(c)).exit_code, 0);
    EXPECT_TRUE(contains(page("RPTQ3040.PDT"), k.row)) << k.row;
  }
}

// Which pages a run writes, and where the chapter heading stands.
TEST_F(DistancePages, PagesByStatesTractionAndTrialMode) {
  const struct {
    int situations, traction, traction_anchor;
    bool trial;
    double traction_shift;
    std::vector<std::string> pages, absent;
  } cases[] = {
      {1, 0, 0, false, 1.0, {"RPTQ3040.PDT", "TAI_ZIT0.PZK", "RPTQ3070.PDT"}, {"RPTQ3050.PDT", "RPTQ3060.PDT"}},
      {2, 0, 0, false, 1.0, {"RPTQ3040.PDT", "RPTQ3050.PDT", "TAI_ZIT1.PZK", "RPTQ3070.PDT"}, {"RPTQ3060.PDT"}},
      {2, 1, 1, false, 1.0, {"RPTQ3040.PDT", "RPTQ3050.PDT", "RPTQ3060.PDT", "TAI_ZIT2.PZK"}, {"KH_TRIAL.TMP"}},
      // The traction distance equal to the persistent one within 0.0001 m: no page.
      {2, 1, 1, false, 0.00005, {"RPTQ3040.PDT", "RPTQ3050.PDT"}, {"RPTQ3060.PDT", "TAI_ZIT2.PZK"}},
      {2, 1, 1, false, 0.0002, {"RPTQ3060.PDT"}, {}},
      // Traction without the anchorage designed for it: no traction state.
      {2, 1, 0, false, 1.0, {"RPTQ3050.PDT"}, {"RPTQ3060.PDT"}},
      {2, 0, 0, true, 1.0, {"KH_TRIAL.TMP", "RPTQ3050.PDT", "RPTQ3070.PDT"}, {"RPTQ3040.PDT"}},
  };
  for (const auto& k : cases) {
    ReportContext c = fx::context(1, k.situations);
    c.header.traction_flag = k.traction;
    c.header.traction_anchorage_flag = k.traction_anchor;
    c.trial_mode = k.trial;
    ASSERT_EQ(write(c, fx::distance_part(c, k.traction_shift)).exit_code, 0);
    for (const auto& name : k.pages) EXPECT_TRUE(exists(name)) << name << " situations " << k.situations;
    for (const auto& name : k.absent) EXPECT_FALSE(exists(name)) << name << " situations " << k.situations;
    const std::string heading = "$M0 前面矢板-控え工間距離の検討";
    const std::string persistent = k.trial ? "KH_TRIAL.TMP" : "RPTQ3040.PDT";
    EXPECT_EQ(page(persistent)[0], "[永続状態]前面矢板-控え工間距離の検討");
    EXPECT_TRUE(contains(page(persistent), heading));
    if (k.situations == 2) {
      EXPECT_EQ(page("RPTQ3050.PDT")[0], "[変動状態]前面矢板-控え工間距離の検討");
      EXPECT_EQ(contains(page("RPTQ3050.PDT"), heading), k.trial);
      EXPECT_TRUE(contains(page("RPTQ3050.PDT"), "$M1 レベル１地震動に関する変動状態"));
    }
    if (exists("RPTQ3060.PDT")) {
      EXPECT_FALSE(contains(page("RPTQ3060.PDT"), heading));
      EXPECT_TRUE(contains(page("RPTQ3060.PDT"), "$M1 船舶のけん引力に関する変動状態"));
      // The persistent formulas and default angles.
      EXPECT_TRUE(contains(page("RPTQ3060.PDT"), "$0  ZITA_TT1.PFM    ZITA_TT1.PZK"));
      EXPECT_EQ(fields_after(page("RPTQ3060.PDT"), "$0  ZITA_TT1.PFM    ZITA_TT1.PZK"), Lines{"99   45.0"});
      EXPECT_TRUE(contains(page("RPTQ3060.PDT"), "$0                  TAI_ZIT2.PZK"));
    }
  }
}

// The conditions by anchorage type, and the passive part that coupled piles
// designed for axial forces alone leave out.
TEST_F(DistancePages, ConditionsAndPassiveSideByAnchorageType) {
  const struct {
    int type, position_flag, calc_method, protrusion_flag;
    const char* form;
    Lines fields;
    bool passive;
    const char* distance_form;
  } cases[] = {
      {0,
       0,
       0,
       0,
       "$0  TAILNJKN.PFM",
       {"00   -6.000", "01    2.000", "02    1.000", "98  タイ材取付角        ", "03      0.0 ゜"},
       true,
       "$0  TIZICAL.PFM"},
      // The anchor position given, and a virtual protrusion of 0.75 added to the start depth.
      {0,
       1,
       0,
       1,
       "$0  TAILNJKN.PFM",
       {"00   -6.000", "01    2.750", "02    1.000", "98  控え工側タイ材取付高", "03   -0.250 m"},
       true,
       "$0  TIZICAL.PFM"},
      {1,
       0,
       0,
       0,
       "$0  TAILNHBN.PFM",
       {"00   -6.000", "01    0.000", "02   -1.000", "03   -0.500"},
       true,
       "$0  TIZICAL.PFM"},
      {2, 0, 0, 0, "$0  TAILNKM2.PFM", {"00   -6.000", "02    1.000"}, false, nullptr},
      {2, 0, 1, 0, "$0  TAILNKM1.PFM", {"01    2.000", "00   -6.000", "02    1.000"}, true, "$0  TIZICAL2.PFM"},
  };
  for (const auto& k : cases) {
    ReportContext c = fx::context(k.type, 1);
    c.header.anchorage_position_flag = k.position_flag;
    c.header.anchor_pile_tie_level = -0.25;
    c.header.protrusion_flag = k.protrusion_flag;
    c.anchor_protrusion = {0.75, 0.0, 0.0};
    c.coupled_calc_method = k.calc_method;
    ASSERT_EQ(write(c, fx::distance_part(c)).exit_code, 0) << k.form;
    const Lines p = page("RPTQ3040.PDT");
    EXPECT_EQ(fields_after(p, k.form), k.fields) << k.form;
    EXPECT_EQ(contains(p, "$M2 受働崩壊角"), k.passive) << k.form;
    EXPECT_EQ(contains(p, "$M3 受働側の算定"), k.passive) << k.form;
    EXPECT_EQ(contains(p, "$M3 前面矢板-控え工間距離"), k.passive) << k.form;
    EXPECT_EQ(count(p, "$0  JO_ZITA1.PFM"), k.passive ? 2 : 1) << k.form;
    if (k.distance_form) {
      Lines expected{"00     7.732", "01     6.928", "02    14.660"};
      if (k.calc_method == 1) expected.push_back("03     0.000");
      EXPECT_EQ(fields_after(p, k.distance_form), expected) << k.form;
    } else {
      // The active side's sum and its spacer end the calculation.
      const auto sum = std::find(p.begin(), p.end(), "00     7.732");
      ASSERT_NE(sum, p.end());
      EXPECT_EQ(*(sum + 1), "$0  1行.PFM");
      EXPECT_EQ(*(sum + 2), "$0                  TAI_ZIT0.PZK");
    }
  }
}

// Coupled piles with lateral resistance: the pile's offset is what the distance
// leaves of the two runs, 15.060 - 7.732 - 6.928 = 0.400, whatever the block's
// last value (the plane's start depth, 3.076 here) says.
TEST_F(DistancePages, CoupledPileOffsetFromTheDistance) {
  ReportContext c = fx::context(2, 1);
  c.coupled_calc_method = 1;
  DistancePart part = fx::distance_part(c);
  part.states[0].tie_length.distance = 15.06;
  part.states[0].tie_length.anchorage_passive_start_depth = 3.076;
  ASSERT_EQ(write(c, part).exit_code, 0);
  EXPECT_EQ(fields_after(page("RPTQ3040.PDT"), "$0  TIZICAL2.PFM"),
            (Lines{"00     7.732", "01     6.928", "02    15.060", "03     0.400"}));
}

// The slices: active from the bottom up, passive deepest first, each side numbered from 1.
TEST_F(DistancePages, SlicesOfBothSidesInTheirOrder) {
  const ReportContext c = fx::context(1, 1);
  ASSERT_EQ(write(c, fx::distance_part(c)).exit_code, 0);
  const Lines p = page("RPTQ3040.PDT");
  EXPECT_EQ(fields_after(p, "$0  TLEN2.PFM", 0),
            (Lines{"00    1", "03    -6.000", "01     6.000", "02      45.0", "04     6.000"}));
  EXPECT_EQ(fields_after(p, "$0  TLEN2.PFM", 1),
            (Lines{"00    2", "03     0.000", "01     3.000", "02      60.0", "04     1.732"}));
  EXPECT_EQ(fields_after(p, "$0  TLEN2.PFM", 2),
            (Lines{"00    1", "03    -1.000", "01     1.000", "02      30.0", "04     1.732"}));
  EXPECT_EQ(fields_after(p, "$0  TLEN2.PFM", 3),
            (Lines{"00    2", "03     0.000", "01     3.000", "02      30.0", "04     5.196"}));
  // Two active rows: 2 + 8; two passive rows: 4 - 2 + 6.
  EXPECT_TRUE(contains(p, "$R  10"));
  EXPECT_TRUE(contains(p, "$R  8"));
}

// Replacement soil: each side's replacement table follows its main table without
// headings, its keep-together two lines smaller; seismic tables likewise.
TEST_F(DistancePages, ReplacementTablesContinueTheMainOnes) {
  ReportContext c = fx::context(1, 2);
  DistancePart part = fx::distance_part(c);
  for (auto& s : part.states) s.tie_length.backfill_switch = 2;
  ASSERT_EQ(write(c, part).exit_code, 0);
  const Lines p = page("RPTQ3040.PDT");
  // Two layers: 2·3 + 5 for a main table, 2·3 + 3 for its continuation.
  EXPECT_EQ(count(p, "$R  11"), 2);
  EXPECT_EQ(count(p, "$R  9"), 2);
  EXPECT_EQ(count(p, "$M3 崩壊角の算定"), 2);
  EXPECT_EQ(count(p, "$0  JO_ZITA1.PFM"), 4);
  const Lines v = page("RPTQ3050.PDT");
  EXPECT_EQ(count(v, "$0  JS_ZITA1.PFM"), 4);
  // Seismic tables: 3·2 + 6 first, 3·2 + 4 replacement, on each side.
  Lines keeps;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == "$0  HYOJN1.PFM") keeps.push_back(v[i - (v[i - 1] == "$0  1行.PFM" ? 3 : 1)]);
  EXPECT_EQ(keeps, (Lines{"$R  12", "$R  10", "$R  12", "$R  10"}));
  EXPECT_EQ(count(v, "$M3 主働側"), 1);
  EXPECT_EQ(count(v, "$M3 受働側"), 1);
  EXPECT_EQ(count(v, "$0  HYOJN1.PFM"), 4);
}

// Arbitrary earth pressures: the given angles instead of formulas, soil constants and seismic tables.
TEST_F(DistancePages, GivenFailureAnglesWithArbitraryPressures) {
  ReportContext c = fx::context(1, 2);
  c.header.given_pressure_flag = 1;
  ASSERT_EQ(write(c, fx::distance_part(c)).exit_code, 0);
  for (const char* name : {"RPTQ3040.PDT", "RPTQ3050.PDT"}) {
    const Lines p = page(name);
    EXPECT_EQ(fields_after(p, "$0  NZETAS1.PFM"), Lines{"98  ζ$Sa$Z"}) << name;
    EXPECT_EQ(fields_after(p, "$0  NZETAS1.PFM", 1), Lines{"98  ζ$Sp$Z"}) << name;
    EXPECT_EQ(fields_after(p, "$0  NZETAS2.PFM"), (Lines{"00    3.00", "01    0.00", "02    3.00", "03      33.3"}));
    EXPECT_TRUE(contains(p, "$M2 主働崩壊角"));
    for (const char* absent : {"$0  ZITA_TT1.PFM    ZITA_TT1.PZK", "$M3 土質定数", "$M2 各層毎の震度及び、地震合成角",
                               "$0  HYOJN1.PFM", "$0  JS_ZITA1.PFM", "$0  JO_ZITA1.PFM"})
      EXPECT_FALSE(contains(p, absent)) << name << " " << absent;
  }
}

// The seismic formulas of the variable state.
TEST_F(DistancePages, SeismicFormulaFormsBySwitches) {
  const struct {
    int clay_formula, negative_root, passive_method, kh_switch;
    Lines lines;
  } cases[] = {
      {1,
       0,
       0,
       0,
       {"$0  ZITA_TT3.PFM    ZITA_TT3.PZK", "$2  ZITA_TT5.PFM", "99   40.0", "$2  ZITA_TT7.PFM", "$2  SHINDO6.PFM",
        "98   0.200"}},
      {2, 1, 1, 1, {"$2  ZITA_TT6.PFM    ZITA_TT6.PZK", "$2  ZITA_TT8.PFM    ZITA_TT8.PZK", "$2  SHINDO5.PFM"}},
      {1, 2, 1, 2, {"$2  ZITA_TT9.PFM", "$2  SHINDO4.PFM", "$0  NIKEN1.PFM"}},
      {0,
       0,
       0,
       3,
       {"$0  ZITA_TTA.PFM    ZITA_TTA.PZK", "$0  ZITA_TT4.PFM    ZITA_TT4.PZK", "$2  SHINDO8.PFM", "$0  ARAYOKO1.PFM",
        "97    54.500"}},
  };
  for (const auto& k : cases) {
    ReportContext c = fx::context(1, 2);
    c.header.seismic_clay_formula = k.clay_formula;
    c.header.negative_root_method = k.negative_root;
    c.header.seismic_passive_angle_method = k.passive_method;
    c.header.apparent_seismic_switch = k.kh_switch;
    ASSERT_EQ(write(c, fx::distance_part(c)).exit_code, 0);
    const Lines p = page("RPTQ3050.PDT");
    for (const auto& line : k.lines) EXPECT_TRUE(contains(p, line)) << k.kh_switch << " " << line;
  }
}

// Coefficients at the residual water level (0.0): a top above it shows dashes; a
// top at it shows its coefficient unless the rule is 2 (ARAYOKO2, HYOJN2), while
// NIKEN2 always shows it; a bottom at or above it shows dashes.
TEST_F(DistancePages, SeismicRowsAtTheResidualWaterLevel) {
  const struct {
    int kh_switch, rwl_rule;
    double top, bottom;  // of the first layer
    const char* form;
    Lines fields;
  } cases[] = {
      {1, 0, 3.0, 0.0, "$0  HYOJN2.PFM", {"04  ───", "05  ───"}},
      {1, 0, 0.0, -2.0, "$0  HYOJN2.PFM", {"04   0.150", "05   0.250"}},
      {1, 2, 0.0, -2.0, "$0  HYOJN2.PFM", {"04  ───", "05   0.250"}},
      {3, 2, 0.0, -2.0, "$0  ARAYOKO2.PFM", {"05     0.000", "08  ───", "09   0.250"}},
      {3, 0, 0.0, -2.0, "$0  ARAYOKO2.PFM", {"05     0.000", "08   0.150", "09   0.250"}},
      {3, 0, 3.0, 0.0, "$0  ARAYOKO2.PFM", {"05  ────", "06  ────", "08  ───", "09  ───"}},
      {2, 2, 0.0, -2.0, "$0  NIKEN2.PFM", {"08     1.500", "10   0.150", "09     2.500", "11   0.250"}},
      {2, 0, 3.0, 0.0, "$0  NIKEN2.PFM", {"08  ────", "10  ───", "09  ────", "11  ───"}},
  };
  for (const auto& k : cases) {
    ReportContext c = fx::context(1, 2);
    c.header.apparent_seismic_switch = k.kh_switch;
    c.header.rwl_seismic_treatment = k.rwl_rule;
    DistancePart part = fx::distance_part(c);
    for (auto& t : part.states[1].seismic) {
      t = fx::seismic_layers(k.top, k.bottom);
      t.layers[1].top_level = -3.0;
    }
    ASSERT_EQ(write(c, part).exit_code, 0);
    const Lines row = fields_after(page("RPTQ3050.PDT"), k.form);
    for (const auto& f : k.fields) EXPECT_TRUE(contains(row, f)) << k.form << " rule " << k.rwl_rule << " " << f;
    // The second layer lies below the water level: every value shown.
    const Lines below = fields_after(page("RPTQ3050.PDT"), k.form, 1);
    EXPECT_FALSE(std::any_of(below.begin(), below.end(), [](const std::string& l) {
      return l.find("───") != std::string::npos;
    })) << k.form;
  }
}

// The decision page: one state shown gives TAI_LEN2 naming that state as the
// basis, without rows; more give the rows.
TEST_F(DistancePages, DecisionPageStates) {
  const struct {
    int situations, traction;
    bool trial;
    double traction_shift;
    const char* form;
    const char* basis;  // TAI_LEN2 only
    Lines states;
  } cases[] = {
      {1, 0, false, 1.0, "$1  TAI_LEN2.PFM", "99  永続状態の必要距離から決定する。", {}},
      // A trial run decides from the L1 state alone and says so.
      {2, 0, true, 1.0, "$1  TAI_LEN2.PFM", "99  変動状態(L1地震動)の必要距離から決定する。", {}},
      {2,
       1,
       true,
       1.0,
       "$1  TAI_LEN1.PFM",
       nullptr,
       {"99  永続状態", "99  変動状態(L1地震動)", "99  変動状態(けん引力)"}},
      {2, 1, false, 0.00001, "$1  TAI_LEN1.PFM", nullptr, {"99  永続状態", "99  変動状態(L1地震動)"}},
      {1, 1, false, 2.0, "$1  TAI_LEN1.PFM", nullptr, {"99  永続状態", "99  変動状態(けん引力)"}},
  };
  for (const auto& k : cases) {
    ReportContext c = fx::context(1, k.situations);
    c.header.traction_flag = k.traction;
    c.header.traction_anchorage_flag = k.traction;
    c.trial_mode = k.trial;
    ASSERT_EQ(write(c, fx::distance_part(c, k.traction_shift)).exit_code, 0);
    const Lines p = page("RPTQ3070.PDT");
    EXPECT_EQ(p[0], "前面矢板-控え工間距離の決定");
    EXPECT_EQ(p[2], "$M1 前面矢板-控え工間距離の決定");
    EXPECT_EQ(p[3], k.form);
    if (k.basis) {
      EXPECT_EQ(p[4], k.basis);
    }
    Lines states;
    for (auto l = p.begin() + 4; l != p.end(); ++l)
      if (l->rfind("99  ", 0) == 0 && k.basis == nullptr) states.push_back(*l);
    EXPECT_EQ(states, k.states) << k.form;
    EXPECT_EQ(count(p, "$2  TAI_LEN3.PFM"), static_cast<long>(k.states.size()));
    EXPECT_EQ(contains(p, "$2  TAI_LEN4.PFM"), !k.states.empty());
    EXPECT_EQ(*(p.end() - 2), "03    16.000");
    EXPECT_EQ(p.back(), "04    16.500");
    if (!k.states.empty()) {
      EXPECT_EQ(fields_after(p, "$2  TAI_LEN3.PFM"), (Lines{"99  永続状態", "00    14.660"}));
    }
  }
}

// A distance given shorter than the largest required one reads NG beside the
// decided distance, on both forms; reaching it (to the printed millimetre) passes.
TEST_F(DistancePages, GivenDistanceShorterThanRequiredReadsNg) {
  const struct {
    int situations;
    double adopted;
    bool ng;
  } cases[] = {{1, 14.500, true}, {1, 14.505, false}, {1, 14.5049, false}, {2, 14.500, true}, {2, 15.000, false}};
  for (const auto& k : cases) {
    ReportContext c = fx::context(1, k.situations);
    DistancePart part = fx::distance_part(c);
    part.decided.decided = 14.505;
    part.decided.design = k.adopted;
    ASSERT_EQ(write(c, part).exit_code, 0);
    const Lines p = page("RPTQ3070.PDT");
    const std::string decided_line = "04  " + [&] {
      char b[16];
      std::snprintf(b, sizeof b, "%8.3lf", k.adopted);
      return std::string(b);
    }();
    const auto at = std::find(p.begin(), p.end(), decided_line);
    ASSERT_NE(at, p.end()) << decided_line;
    EXPECT_EQ(at + 1 != p.end() && *(at + 1) == "05    ＜ L$Smax$Z  NG", k.ng) << k.situations << " " << k.adopted;
    EXPECT_EQ(count(p, "05    ＜ L$Smax$Z  NG"), k.ng ? 1 : 0);
  }
}

}  // namespace
}  // namespace kpz::report::anchorage
