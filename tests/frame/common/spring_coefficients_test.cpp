/*
 * Checks the formulas for ground spring coefficients against values worked out separately. The
 * power laws of N are compared with fixed results, and the iterative subgrade coefficient with the
 * closed formula or, where the width depends on the result, with a root found by bisection.
 * Expected values are rounded to one decimal, as the functions under test do.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/common/spring_coefficients.h"
#include "engines/kit/rounding.h"

using namespace kpz::frame;

namespace {

constexpr double kThird = 1.0 / 0.3;

// The road-bridge rule with B_H known: kh = (1/0.3) α E0 (B_H/0.3)^(-3/4).
double closed_form(double alpha, double e0, double bh) { return kThird * alpha * e0 * std::pow(bh / 0.3, -0.75); }

// B_H = √(D/β), β = (kh D / 4EI)^(1/4).
double pile_bh(double kh, double d, double ei) { return std::sqrt(d / std::pow(kh * d / (4.0 * ei), 0.25)); }

// The root of kh = closed_form(α, E0, B_H(kh)) by bisection.
double pile_root(double alpha, double e0, double d, double ei) {
  // The right-hand side grows only as kh^(3/32), slower than kh itself, so the two cross once.
  // Below the root it exceeds mid and lo moves up; above it hi moves down.
  double lo = 1e-3, hi = 1e9;
  for (int i = 0; i < 300; ++i) {
    const double mid = 0.5 * (lo + hi);
    (closed_form(alpha, e0, pile_bh(mid, d, ei)) > mid ? lo : hi) = mid;
  }
  return lo;
}

// std::round takes a half away from zero, whereas round_frame takes it to the even neighbour, so
// the two can differ on an exact half.
double one_decimal(double x) { return std::round(x * 10.0) / 10.0; }

}  // namespace

TEST(SpringCoefficients, PowerLawsOfN) {
  const struct {
    int type;
    double n, expected;
  } cases[] = {
      {1, 1.0, 2000.0},    {1, 50.0, 100000.0},  {1, 12.0, 24000.0},
      {2, 5.0, 1696.1},    // 592 · 5^0.654 = 1696.087
      {3, 10.0, 2401.0},   // 540 · 10^0.648 = 2401.009
      {3, 8.0, 2077.8},    // 540 · 8^0.648 = 2077.763
      {4, 12.0, 18950.7},  // 6910 · 12^0.406 = 18950.716
      {5, 12.0, 24166.7},  // 3910 · 12^0.733 = 24166.659
      {1, 0.00009, 0.0},   {3, 0.0, 0.0},        {6, 10.0, 0.0},
  };
  // The last three cases give 0. For N = 0.00009 the law 2000 N would round to 0.2, so such a
  // small N counts as none; type 6 has no law.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(calc_lateral_resistance_coefficient(c.type, c.n), c.expected) << c.type << " " << c.n;
}

TEST(SpringCoefficients, RoundingIsRuleAWhateverTheProjectSays) {
  kpz::kit::set_rounding_method(1);
  // A scaled fraction of exactly .5 goes to the even neighbour.
  EXPECT_DOUBLE_EQ(round_frame(0.25, 1), 0.2);
  // 3.5 goes up to 4 while 2.5 above goes down to 2, which neither truncation nor rounding halves
  // up would give.
  EXPECT_DOUBLE_EQ(round_frame(0.35, 1), 0.4);
  // The setting outlasts the test, so it is put back for the tests that follow.
  kpz::kit::set_rounding_method(0);
}

TEST(SpringCoefficients, RoadBridgeRuleWithAGivenWidth) {
  const double bh = 2.0;
  const struct {
    int situation, kind;
    double value, alpha, e0;
  } cases[] = {
      {0, 1, 10.0, 0.0, 28000.0},  // default α 1
      {1, 1, 10.0, 0.0, 28000.0},  // default α 2
      {0, 2, 50.0, 0.0, 2625.0},   // α 4: E0 = 210 · 50 / 4
      {1, 2, 50.0, 0.0, 1312.5},   // α 8
      {1, 2, 50.0, 3.0, 3500.0},   // a given α
      {0, 3, 10000.0, 0.0, 10000.0},
      {1, 3, 10000.0, 0.0, 10000.0},
      {1, 3, 10000.0, 2.5, 10000.0},
  };
  for (const auto& c : cases) {
    // Kind 1 starts from α 1 and the other kinds from 4; situation 1 doubles either.
    const double default_alpha = c.kind == 1 ? c.situation + 1 : 4.0 * (c.situation + 1);
    const double alpha = c.alpha > 0 ? c.alpha : default_alpha;
    // An impossible start value, so the check below proves that the call set e0.
    double e0 = -1.0;
    int passes = 0;
    const double kh = calc_subgrade_coefficient_iterative(1, c.situation, c.kind, c.value, 0.6, 1e5, 0.0, bh, c.alpha,
                                                          e0, &passes);
    EXPECT_DOUBLE_EQ(e0, c.e0);
    EXPECT_NEAR(kh, one_decimal(closed_form(alpha, c.e0, bh)), 1e-9) << c.kind << " " << c.situation;
    EXPECT_EQ(passes, 2) << "a given width converges in the second pass";
  }
}

TEST(SpringCoefficients, RoadBridgeRuleForPiles) {
  const double d = 0.6, ei = 200.0 * 50000.0 * 0.01, n = 10.0;
  for (int kind : {8, 9}) {
    double e0 = 0.0;
    // The 99.0 is a given width that kinds 8 and 9 must ignore in favour of √(D/β).
    const double persistent = calc_subgrade_coefficient_iterative(kind, 0, 1, n, d, ei, 0.0, 99.0, 0.0, e0);
    EXPECT_DOUBLE_EQ(e0, 28000.0);
    EXPECT_NEAR(persistent, one_decimal(pile_root(1.0, 28000.0, d, ei)), 1e-9);
    EXPECT_NEAR(persistent, 34735.8, 1e-9);
    int passes = 0;
    const double variable = calc_subgrade_coefficient_iterative(kind, 1, 1, n, d, ei, persistent, 99.0, 0.0, e0, &passes);
    // The variable situation keeps the width of the persistent result.
    EXPECT_NEAR(variable, one_decimal(closed_form(2.0, 28000.0, pile_bh(persistent, d, ei))), 1e-9);
    // Twice the persistent 34735.8, because α doubles while the width stays the same.
    EXPECT_NEAR(variable, 69471.6, 1e-9);
    EXPECT_EQ(passes, 2);
  }
  // Other section kinds never take the pile width.
  double e0 = 0.0;
  // Kind 1 with the same pile data must use the given width of 2.0.
  EXPECT_NEAR(calc_subgrade_coefficient_iterative(1, 0, 1, n, d, ei, 0.0, 2.0, 0.0, e0),
              one_decimal(closed_form(1.0, 28000.0, 2.0)), 1e-9);
}

TEST(SpringCoefficients, AnIterationThatNeverSettlesStopsAfterTwentyPasses) {
  double e0 = 0.0;
  int passes = 0;
  // A pile without bending stiffness: β and the width run off to infinity and zero.
  const double kh = calc_subgrade_coefficient_iterative(9, 0, 1, 10.0, 0.6, 0.0, 0.0, 0.0, 0.0, e0, &passes);
  EXPECT_EQ(passes, 20);
  // Accepts an infinite result, NaN or a value below 0.0001, since the test fixes only that no
  // usable coefficient comes out.
  EXPECT_FALSE(std::isfinite(kh) && kh >= 0.0001);
}
