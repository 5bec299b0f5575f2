/*
 * Checks rounding to a number of decimals under the two methods a global switch selects, and the
 * rounding of angles given in radians. The decimal cases run once under each method, with a scope
 * object that sets the switch and puts it back to 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engines/kit/rounding.h"

using namespace kpz::kit;

namespace {
constexpr double kPi = 3.141592653589793;
double degrees(double d) { return d * kPi / 180.0; }

// The destructor sets method 0, not the method that was active before, so these scopes must not be
// nested.
struct MethodScope {
  explicit MethodScope(int m) { set_rounding_method(m); }
  ~MethodScope() { set_rounding_method(0); }
};
}  // namespace

TEST(RoundToDecimals, RuleAAndRuleB) {
  struct Case {
    double x, n, rule_a, rule_b;
  } cases[] = {
      {0.0, 3, 0.0, 0.0},           {-1.2345, 3, -1.234, -1.235}, {0.5, 0, 0.0, 1.0},
      {2.5, 0, 2.0, 3.0},           {3.5, 0, 4.0, 4.0},           {-2.5, 0, -2.0, -3.0},
      {0.125, 2, 0.12, 0.13},       {1.005, 2, 1.0, 1.01},        {1.2349995, 2, 1.24, 1.23},
      {0.285, 2, 0.28, 0.29},       {1234.4, 0, 1234.0, 1234.0},  {26.86, 1, 26.9, 26.9},
  };
  for (const auto& c : cases) {
    {
      MethodScope a(0);
      EXPECT_DOUBLE_EQ(round_to_decimals(c.x, c.n), c.rule_a) << c.x << " rule A";
    }
    {
      MethodScope b(1);
      EXPECT_DOUBLE_EQ(round_to_decimals(c.x, c.n), c.rule_b) << c.x << " rule B";
    }
  }
  MethodScope other(7);
  EXPECT_DOUBLE_EQ(round_to_decimals(2.5, 0), 3.0) << "any method but 0 is rule B";
}

// Mode 1 rounds to tenths of a degree, mode 0 to whole seconds: 10.12345 degrees are 36444.42 s
// and become 36444 s. The result is in radians again.
TEST(RoundAngle, TenthsOfADegreeOrWholeSeconds) {
  struct Case {
    double radians;
    int mode;
    double expected_degrees;
  } cases[] = {
      {0.5236, 1, 30.0},                         // 30.00007 degrees
      {0.5236, 0, 30.0},                         // 108000.25 s
      {degrees(56.857), 1, 56.9},
      {degrees(10.12345), 0, 36444.0 / 3600.0},  // 36444.42 s
      {degrees(41.8103), 1, 41.8},
      {-degrees(12.35), 1, -12.4},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(round_angle(c.radians, c.mode), degrees(c.expected_degrees), 1e-12)
        << c.radians << " mode " << c.mode;
  }
}
