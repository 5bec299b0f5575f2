// The PHRI method: the closed formulas against hand values from the coefficient
// table; the installed standard curves against the closed formulas (small
// protrusion) and against the pile equation integrated from the ground (interior
// rows), which is independent of the finite differences that produced them; the
// table lookup, the decimals and the failing cases.

#include "engines/anchorage/phri.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>

#include "engines/anchorage/anchor_pile.h"
#include "engines/kit/rounding.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::hke;
using kpz::test::kPrograms;
namespace fs = std::filesystem;

class Phri : public ::testing::Test {
 protected:
  void SetUp() override {
    kpz::kit::set_rounding_method(1);
    c.situation_count = 1;
    c.embedment_unit = 0.5;
    set_type(1, 2000.0);
    PhriRecord& r = s.record;
    r.base.width[0] = r.base.width[1] = 1.0;
    for (double& ei : r.ei) ei = 1e5;
    r.base.tie_force = {100.0, 100.0, 0.0};
    r.base.gamma = {1.0, 1.0, 1.0};
    r.base.z_design = 1000.0;
    r.base.resistance = {200.0, 200.0, 0.0};
    s.decimals = 4;
  }
  void set_type(int method, double k) {
    c.anchor_pile_method = method;
    s.coefficients = phri_coefficients(method);
    s.record.k_design = {k, k, k};
  }
  // The current folder holds the installed curves (or nothing) while f runs.
  kpz::test::EngineOutcome in_folder(bool with_curves, const std::function<void()>& f) {
    if (with_curves)
      for (const char* name : {"CGATA.MST", "SGATA.MST"}) fs::copy_file(kPrograms / name, work.path() / name);
    return kpz::test::run_in_folder(work, "", f);
  }
  HkeConditions c;
  PhriState s;
  ScratchFolder work;
};

// T = 100 kN, EI = 1e5 kN·m2, B = 1 m. C-type k = 2000: L^5 = T EI / kB^2 = 2.5;
// S-type k = 4000: L^7 = 0.625. Each value 10^((±a log EI − b log kB + c log T) / n + C):
// C-type M = 10^-0.28846 (1e5 · 100^6 / 2000^2)^(1/5) = 0.51466 · 120.11 = 61.820,
// lm1 = 10^0.55205 (1e5 · 100 / 2000^2)^(1/5) = 3.5650 · 1.2011 = 4.282,
// y = 10^0.11328 (100^8 / (1e5^2 · 2000^6))^(1/5) = 0.00225 m, i = 0.0014218;
// S-type M = 10^-0.05825 (1e5 · 100^8 / 4000^2)^(1/7) = 81.769, lm1 = 3.203,
// y = 0.00200 m, i = 0.0014692.
TEST_F(Phri, ClosedFormulasByHand) {
  struct Case {
    int method;
    double k, m, lm1, deflection, slope;
  };
  for (const Case& t : {Case{1, 2000.0, 61.820, 4.282, 0.225, 0.0014218}, Case{2, 4000.0, 81.769, 3.203, 0.200, 0.0014692}}) {
    set_type(t.method, t.k);
    for (double h0 : {0.0, 0.0003}) {  // up to 0.0005 m counts as no protrusion (no table is read)
      s.record.base.protrusion = {h0, h0, h0};
      const auto outcome = in_folder(false, [&] { ASSERT_EQ(calc_phri_case(c, 0, 0, false, s), 0); });
      ASSERT_EQ(outcome.exit_code, 0) << t.method;
      const ChangRecord& b = s.record.base;
      EXPECT_DOUBLE_EQ(s.record.kb[0][0], t.k);
      EXPECT_DOUBLE_EQ(s.record.kb[0][1], t.k);
      EXPECT_DOUBLE_EQ(b.m_max[0], t.m) << t.method;
      EXPECT_DOUBLE_EQ(b.lm1[0], t.lm1) << t.method;
      EXPECT_DOUBLE_EQ(b.embedment[0], kpz::kit::round_to_decimals(1.5 * t.lm1, 3));
      EXPECT_DOUBLE_EQ(b.length_below_tie[0], b.embedment[0]);
      EXPECT_NEAR(s.record.deflection[0], t.deflection, 1e-12) << t.method;
      EXPECT_NEAR(s.record.slope[0], t.slope, 5e-8) << t.method;
      EXPECT_DOUBLE_EQ(b.stress[0], kpz::kit::round_to_decimals(t.m * 1e6 / 1000.0 / 1000.0, 1));
    }
  }
}

TEST_F(Phri, ChartUnitFactors) {
  // C-type, k_design 2000, B2 = 1.0: kb = 2000.000 and kB' = 2.000.
  s.record.base.protrusion = {0.5, 0.0, 0.0};
  const auto outcome = in_folder(true, [&] { ASSERT_EQ(calc_phri_chart_values(c, 0, 0, s), 0); });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_DOUBLE_EQ(s.record.kb[0][1], 2000.0);
  EXPECT_DOUBLE_EQ(s.logs[0].kb[1], 2.0);
  EXPECT_DOUBLE_EQ(s.logs[0].ei[2], 10.0);  // 1e5 · 0.0001
  // G = 5 log h0' − log EI' + 2 log kB' from the rounded logs: 5 (−0.3010) − 1 + 2 (0.3010)
  EXPECT_DOUBLE_EQ(s.logs[0].g[2], -1.903);
  EXPECT_DOUBLE_EQ(s.lookup[0].log_ts[2], 3.903);  // log T − G
}

// With KOKENSW.DAT 0 the logarithms keep 3 decimals, with 1 four.
TEST_F(Phri, Decimals) {
  s.record.base.protrusion = {0.5, 0.0, 0.0};
  for (int d : {3, 4}) {
    s.decimals = d;
    in_folder(d == 3, [&] { ASSERT_EQ(calc_phri_chart_values(c, 0, 0, s), 0); });
    EXPECT_DOUBLE_EQ(s.logs[0].log_h0, d == 3 ? -0.301 : -0.3010);
    EXPECT_DOUBLE_EQ(s.logs[0].log_kb[0], d == 3 ? 0.301 : 0.3010);
    EXPECT_DOUBLE_EQ(s.logs[0].col3[0], kpz::kit::round_to_decimals(s.logs[0].col3[0], d));
  }
}

// At a small protrusion (log Ts near the first rows) the curves give what the
// closed formulas give without protrusion: checks the derivation and the factors.
TEST_F(Phri, CurvesMeetClosedFormulas) {
  for (int method : {1, 2}) {
    set_type(method, method == 1 ? 2000.0 : 4000.0);
    ChangRecord closed, chart;
    ByCase closed_deflection{}, chart_deflection{};
    const auto outcome = in_folder(method == 1, [&] {
      s.record.base.protrusion = {0.0, 0.0, 0.0};
      ASSERT_EQ(calc_phri_case(c, 0, 1, false, s), 0);
      closed = s.record.base;
      closed_deflection = s.record.deflection;
      s.record.base.protrusion = {0.001, 0.0, 0.0};
      ASSERT_EQ(calc_phri_case(c, 0, 1, false, s), 0);
      chart = s.record.base;
      chart_deflection = s.record.deflection;
    });
    ASSERT_EQ(outcome.exit_code, 0) << method;
    EXPECT_GT(s.lookup[0].log_ts[2], method == 1 ? 17.0 : 22.0);  // near the first rows (20, 27)
    EXPECT_NEAR(chart.m_max[0] / closed.m_max[0], 1.0, 0.01) << method;
    EXPECT_NEAR(chart.lm1[0] / closed.lm1[0], 1.0, 0.01) << method;
    EXPECT_NEAR(chart_deflection[0] / closed_deflection[0], 1.0, 0.01) << method;
  }
}

struct Curve {
  const char* file;
  int n;
  bool s_type;
  double closed[4];  // log constants: displacement, slope, moment, lm1
};
const Curve kCurves[2] = {{"CGATA.MST", 5, false, {0.11328, -0.00634, -0.28846, 0.55205}},
                          {"SGATA.MST", 7, true, {0.38958, 0.22539, -0.05825, 0.53473}}};

// The dimensionless values of a row: lambda = L / h0, displacements in T L^3 / EI,
// slope in T L^2 / EI, moment in T L, lengths in L.
struct RowValues {
  double mu, head, moment, lm1, ground, moment_depth, slope;
};
RowValues row_values(const Curve& curve, const double (&row)[7]) {
  const int n = curve.n;
  const double lambda = std::pow(10.0, (row[0] - 2.0) / n);
  auto p = [](double x) { return std::pow(10.0, x); };
  return {1.0 / lambda,
          p(row[1]) / (0.01 * std::pow(lambda, n + 3)),
          p(row[2]) / (100.0 * std::pow(lambda, n + 1)),
          p(row[3]) / lambda,
          p(row[4]) / (0.01 * std::pow(lambda, n + 3)),
          p(row[5]) / lambda,
          p(row[6]) / (0.01 * std::pow(lambda, n + 2))};
}

TEST(PhriCurves, FirstRowMeetsClosedFormulas) {
  for (const Curve& curve : kCurves) {
    const std::string bytes = kpz::read_file_bytes(kPrograms / curve.file).value();
    CurveRows rows;
    ASSERT_EQ(find_standard_curve_rows(bytes, 1e6, rows), 1);  // above the first row
    // The first row is row A of any value just below it (rows are 0.1 apart).
    ASSERT_EQ(find_standard_curve_rows(bytes, curve.n == 5 ? 19.95 : 26.95, rows), 0);
    ASSERT_EQ(rows.a[0], curve.n == 5 ? 20.0 : 27.0);
    const RowValues v = row_values(curve, rows.a);
    EXPECT_LT(v.mu, 0.001);
    EXPECT_NEAR(v.ground / std::pow(10.0, curve.closed[0]), 1.0, 0.01) << curve.file;
    EXPECT_NEAR(v.head / std::pow(10.0, curve.closed[0]), 1.0, 0.01) << curve.file;
    EXPECT_NEAR(v.slope / std::pow(10.0, curve.closed[1]), 1.0, 0.01) << curve.file;
    EXPECT_NEAR(v.moment / std::pow(10.0, curve.closed[2]), 1.0, 0.01) << curve.file;
    EXPECT_NEAR(v.lm1 / std::pow(10.0, curve.closed[3]), 1.0, 0.01) << curve.file;
  }
}

// From the row's ground displacement and slope, with eta''(0) = mu and
// eta'''(0) = 1, the pile equation eta'''' = −w sqrt(eta) is integrated by
// Runge-Kutta down to the first zero of the moment: its largest moment, the
// depth of it and lm1 must be the row's. The head displacement follows from the
// cantilever above the ground.
TEST(PhriCurves, InteriorRowsByIntegration) {
  for (const Curve& curve : kCurves) {
    const std::string bytes = kpz::read_file_bytes(kPrograms / curve.file).value();
    for (double log_ts : {16.0, 12.0, 10.7, 8.0, 5.0, 3.3, 3.0, 2.3, 1.0, 0.0, -1.1, -2.0, -3.0, -3.9}) {
      CurveRows rows;
      ASSERT_EQ(find_standard_curve_rows(bytes, log_ts, rows), 0);
      ASSERT_EQ(rows.a[0], log_ts);
      const RowValues v = row_values(curve, rows.a);
      auto rhs = [&](double x, const std::array<double, 4>& y) {
        const double w = curve.s_type ? x : 1.0;
        const double root = y[0] < 0 ? -std::sqrt(-y[0]) : std::sqrt(y[0]);
        return std::array<double, 4>{y[1], y[2], y[3], -w * root};
      };
      std::array<double, 4> y{v.ground, -v.slope, v.mu, 1.0};
      const double h = 1e-4;
      double x = 0, peak = v.mu, peak_depth = 0, lm1 = 0;
      for (int i = 0; i < 200000 && lm1 == 0; ++i) {
        const auto k1 = rhs(x, y);
        std::array<double, 4> t;
        for (int j = 0; j < 4; ++j) t[j] = y[j] + h / 2 * k1[j];
        const auto k2 = rhs(x + h / 2, t);
        for (int j = 0; j < 4; ++j) t[j] = y[j] + h / 2 * k2[j];
        const auto k3 = rhs(x + h / 2, t);
        for (int j = 0; j < 4; ++j) t[j] = y[j] + h * k3[j];
        const auto k4 = rhs(x + h, t);
        const double before = y[2];
        for (int j = 0; j < 4; ++j) y[j] += h / 6 * (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]);
        x += h;
        if (y[2] > peak) {
          peak = y[2];
          peak_depth = x;
        }
        if (before > 0 && y[2] <= 0) lm1 = x - h * y[2] / (y[2] - before);
      }
      const std::string at = std::string(curve.file) + " log Ts " + std::to_string(log_ts);
      EXPECT_NEAR(peak / v.moment, 1.0, 0.01) << at;
      EXPECT_NEAR(lm1 / v.lm1, 1.0, 0.01) << at;
      EXPECT_NEAR(peak_depth / v.moment_depth, 1.0, 0.01) << at;
      const double head = v.ground + v.slope * v.mu + v.mu * v.mu * v.mu / 3.0;
      EXPECT_NEAR(head / v.head, 1.0, 0.01) << at;
    }
  }
}

// The report prints log Ts of the two rows and their difference with one decimal:
// every row must be a multiple of 0.1 for the page to show the numbers used.
TEST(PhriCurves, RowsPrintExactlyWithOneDecimal) {
  for (const Curve& curve : kCurves) {
    std::istringstream lines(kpz::read_file_bytes(kPrograms / curve.file).value());
    std::string line;
    int count = 0;
    double previous = std::numeric_limits<double>::infinity();
    while (std::getline(lines, line)) {
      if (line.empty() || line[0] == '#') continue;
      const double log_ts = std::stod(line.substr(0, line.find(',')));
      char printed[16];
      std::snprintf(printed, sizeof printed, "%5.1lf", log_ts);
      EXPECT_EQ(std::stod(printed), log_ts) << curve.file << " " << line;
      EXPECT_LT(log_ts, previous) << curve.file << " " << line;
      previous = log_ts;
      ++count;
    }
    // 20 to -4 (C-type) and 27 to -6 (S-type) in steps of 0.1.
    EXPECT_EQ(count, curve.n == 5 ? 241 : 331) << curve.file;
  }
}

TEST(PhriCurves, Lookup) {
  const std::string table =
      "# comment\r\n3.0,1,2,3,4,5,6\r\n2.0,2,3,4,5,6,7\r\n# between\r\n1.0,3,4,5,6,7,8\r\n";
  struct Case {
    double v;
    int result;
    double a0, b0;
  };
  for (const Case& t : {Case{2.0, 0, 2.0, 1.0},   // equal to a row: that row is A, the next B
                        Case{2.5, 0, 3.0, 2.0},
                        Case{3.0, 0, 3.0, 2.0},
                        Case{3.5, 1, 0, 0},       // above the first row
                        Case{1.0, 1, 0, 0},       // the last row has no row below
                        Case{0.5, 1, 0, 0}}) {
    CurveRows rows;
    EXPECT_EQ(find_standard_curve_rows(table, t.v, rows), t.result) << t.v;
    if (t.result != 0) continue;
    EXPECT_EQ(rows.a[0], t.a0) << t.v;
    EXPECT_EQ(rows.b[0], t.b0) << t.v;
    EXPECT_EQ(rows.a[6], t.a0 == 3.0 ? 6.0 : 7.0);
  }
  // A garbled or short row is not used: the value is outside the curves.
  CurveRows rows;
  EXPECT_EQ(find_standard_curve_rows("3.0,1,2,3,4,5,6\r\n2.0,x,3\r\n", 2.5, rows), 1);
  EXPECT_EQ(find_standard_curve_rows("3.0,1,2,3,4,5,6\r\n2.0,2,3\r\n", 2.5, rows), 1);
  EXPECT_EQ(find_standard_curve_rows("", 2.5, rows), 1);
  // Rows past the two a value needs are never used, garbled or not.
  EXPECT_EQ(find_standard_curve_rows("3.0,1,2,3,4,5,6\r\n2.0,2,3,4,5,6,7\r\n1.0,x,3\r\n", 2.5, rows), 0);
  EXPECT_EQ(rows.b[0], 2.0);
  // Linear in log Ts: halfway between 2.0 (value 5) and 3.0 (value 4).
  EXPECT_DOUBLE_EQ(interpolate_log_value(5.0, 2.5, 2.0, 4.0 - 5.0, 3.0 - 2.0, 3), 4.5);
  EXPECT_DOUBLE_EQ(phri_log_term(1.23456, 0.5, 0.1, 3), 0.935);
}

TEST_F(Phri, MissingCurvesMatterOnlyWithProtrusion) {
  s.record.base.protrusion = {0.0, 0.0, 0.0};
  EXPECT_EQ(in_folder(false, [&] { calc_phri_case(c, 0, 0, false, s); }).exit_code, 0);
  s.record.base.protrusion = {0.5, 0.0, 0.0};
  const auto outcome = in_folder(false, [&] { calc_phri_case(c, 0, 0, false, s); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], kpz::test::error_box("(ERROR)-基準曲線表ファイルがオープンできません."));
}

// A protrusion so long that log Ts falls below the last row fails its case only.
TEST_F(Phri, CaseOutsideCurves) {
  c.situation_count = 2;
  s.record.base.protrusion = {0.5, 50.0, 0.0};  // C-type: log Ts = 2 − (5 log 50 − 1 + 2 log 2) < −4
  ChangVerdict v;
  int result = -1;
  const auto outcome = in_folder(true, [&] { result = calc_phri_cases(c, 0, false, s, v); });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(result, 2);
  s.record.base.protrusion[1] = 0.0;
  in_folder(false, [&] { result = calc_phri_cases(c, 0, false, s, v); });
  EXPECT_EQ(result, 0);
  EXPECT_DOUBLE_EQ(s.record.base.m_max[1], 61.820);
  // The curve values of a case without protrusion are zeros.
  EXPECT_EQ(s.logs[1].log_h0, 0.0);
  EXPECT_EQ(s.lookup[1].log_ts[2], 0.0);
}

TEST(PhriCoefficientsTable, OtherSwitchEnds) {
  ScratchFolder work;
  const auto outcome = kpz::test::run_in_folder(work, "", [] { phri_coefficients(3); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], kpz::test::error_box("(ERROR)-港研方式該当する計算式がありません."));
}

}  // namespace

namespace {

using kpz::test::EngineOutcome;

EngineOutcome start_of(double target, const std::function<std::optional<double>(double)>& distance, double& start,
                       std::vector<double>& tried) {
  ScratchFolder work;
  tried.clear();
  return kpz::test::run_in_folder(work, "", [&] {
    start = phri_start_protrusion(target, [&](double h) {
      tried.push_back(h);
      return distance(h);
    });
  });
}

// The start value of the PHRI search: 0 when the distance without protrusion
// fits; else the first protrusion whose curves can be read, found in steps of
// 0.001 m; the box when that one already fits; the end after 100 passes.
TEST(PhriSearch, StartValue) {
  double start = -1;
  std::vector<double> tried;
  auto readable_from = [](double first, double d) {
    return [first, d](double h) { return h == 0.0 || h >= first - 1e-9 ? std::optional<double>(d) : std::nullopt; };
  };
  EXPECT_EQ(start_of(12.0, readable_from(0.0, 11.0), start, tried).exit_code, 0);
  EXPECT_EQ(start, 0.0);
  EXPECT_EQ(tried.size(), 1u);

  auto outcome = start_of(12.0, readable_from(0.004, 13.0), start, tried);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_TRUE(outcome.boxes.empty());
  EXPECT_NEAR(start, 0.004, 1e-12);
  ASSERT_EQ(tried.size(), 5u);  // 0, then 0.001 to 0.004
  EXPECT_NEAR(tried[1], 0.001, 1e-12);

  // Readable at 0.002 and already within the distance: the box, and that value.
  outcome = start_of(12.0, [](double h) { return h == 0.0 ? 12.5 : h >= 0.002 - 1e-9 ? std::optional(11.9) : std::nullopt; },
                     start, tried);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_NEAR(start, 0.002, 1e-12);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0],
            "ﾒｯｾｰｼﾞ\t突出長なしで計算した距離と、指定した距離が非常に近いため、これ以上調整できません.\tOK");

  outcome = start_of(12.0, readable_from(0.5, 13.0), start, tried);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(tried.size(), 100u);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0],
            kpz::test::error_box("(ERROR)-0.0～0.1の範囲でも指定した logＴs が基準曲線表内に収まっていません."));
}

// A trial whose curves cannot be read counts as not satisfied (the search used
// to go on with the last values computed): with d = 10 − 2h unreadable from
// 0.45 to 0.55 and D = 9, the trial 0.5 is passed over, 0.6 is the first that
// fits, and the bisection closes on the edge of the readable range above 0.55.
TEST(PhriSearch, UnreadableTrialIsNotSatisfied) {
  constexpr double kUnreadable = std::numeric_limits<double>::infinity();
  std::vector<double> tried;
  auto distance = [&](double h) {
    tried.push_back(h);
    return h > 0.45 && h < 0.55 + 1e-12 ? kUnreadable : 10.0 - 2.0 * h;
  };
  double h = 0;
  ASSERT_TRUE(search_case_protrusion(0.0, 1.0, 9.0, distance, h));
  EXPECT_GT(h, 0.55);
  EXPECT_LT(h, 0.551);
  EXPECT_NEAR(tried[6], 0.6, 1e-12);  // 0, 0.1, ..., 0.5 unsatisfied, then 0.6
}

}  // namespace
