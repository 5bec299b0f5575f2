#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/numfmt.h"
#include "platform/rounding.h"

using namespace kpz;

struct RoundCase {
  double x, n, rule_a, rule_b;
};

// Worked numbers of the shared rounding rule (JIS Z 8401 rules A and B).
TEST(Rounding, RulesAAndB) {
  const RoundCase cases[] = {
      {2.5, 0, 2, 3},          {3.5, 0, 4, 4},         {-2.5, 0, -2, -3},      {0.125, 2, 0.12, 0.13},
      {0.285, 2, 0.28, 0.29},  {1.005, 2, 1, 1.01},    {3.49995, 0, 4, 3},     {2.50005, 0, 2, 3},
      {0.05, 1, 0, 0.1},       {123.456, -1, 120, 120}, {0, 3, 0, 0},          {-1.2345, 3, -1.234, -1.235},
      {0.5, 0, 0, 1},          {1.2349995, 2, 1.24, 1.23}, {1000.5, 0, 1000, 1001},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(round_to_decimals(c.x, c.n, 0), c.rule_a) << c.x << " " << c.n;
    EXPECT_DOUBLE_EQ(round_to_decimals(c.x, c.n, 1), c.rule_b) << c.x << " " << c.n;
    EXPECT_DOUBLE_EQ(round_to_decimals(c.x, c.n, 7), c.rule_b) << "any non-zero method is rule B";
  }
}

TEST(Rounding, Log10OfPowersOfTenLiesJustBelow) {
  EXPECT_LT(calc_log10(1000.0), 3.0);
  EXPECT_NEAR(calc_log10(1000.0), 3.0, 1e-12);
}

TEST(Formatting, PatternsRoundHalvesAwayFromZero) {
  struct Case {
    double v;
    const char* pattern;
    const char* text;
  } cases[] = {
      {2.5, "###0", "3"},          {-2.5, "###0", "-3"},          {0.125, "###0.00", "0.13"},
      {0.285, "###0.00", "0.29"},  {1.005, "###0.00", "1.01"},   {-0.001, "###0.00", "0.00"},
      {12345.6, "###0.0", "12345.6"}, {0.05, "###0.0", "0.1"},  {7, "###0.000", "7.000"},
      {0.00005, "###0.0000", "0.0001"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_pattern(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

TEST(Formatting, IgnoresTheCLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = previous ? previous : "C";
  // A decimal-comma locale where the machine has one; the C locale otherwise.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(c_format("%8.3f|%d|%.2e", 1.5, 42, 1234.5), "   1.500|42|1.23e+03");
  // A text longer than the first pass's buffer.
  EXPECT_EQ(c_format("%s|%10.4f", std::string(200, 'x').c_str(), -2.5), std::string(200, 'x') + "|   -2.5000");
  EXPECT_DOUBLE_EQ(parse_double_prefix("2.75$key"), 2.75);
  EXPECT_EQ(format_fixed(1.5, 1), "1.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Parsing, DecimalPrefixRule) {
  EXPECT_DOUBLE_EQ(parse_double_prefix(" -12.5abc"), -12.5);
  EXPECT_DOUBLE_EQ(parse_double_prefix("abc"), 0.0);
  EXPECT_DOUBLE_EQ(parse_double_prefix(".5"), 0.5);
  EXPECT_DOUBLE_EQ(parse_double_prefix("1E3x"), 1000.0);
  EXPECT_EQ(parse_long_prefix("15 $key"), 15);
  EXPECT_EQ(parse_long_prefix(""), 0);
}

// Values too wide for a field's plain form are written whole, never as the
// leftover bytes of a buffer.
TEST(Formatting, HugeValuesAreWrittenWhole) {
  for (double v : {1e61, -1e100, 1.7976931348623157e308}) {
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.2f", v);
    EXPECT_EQ(format_fixed(v, 2), expected) << v;
  }
}

// The hand-over files print thousands of values through the shortcuts: every
// byte must be printf's, at the edges of six decimals, in wide values and in a
// decimal-comma locale.
TEST(Formatting, ShortcutsPrintWhatPrintfPrints) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  std::vector<double> values = {0.0, -0.0, 5e-7, -5e-7, 1.5e-6, 2.5e-7, 0.0000025, 0.0000015, 0.1, -12.3456785};
  for (double v : {1e15, -1e15, 1e22, 123456789012345678.0, 1.7976931348623157e308, -4.9e-324, 522.752, -368.123})
    values.push_back(v);
  std::mt19937_64 bits(20261218);
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::ldexp(static_cast<double>(bits() >> 11), static_cast<int>(bits() % 100) - 90);
    values.push_back(bits() % 2 ? magnitude : -magnitude);
  }
  for (double v : values) ASSERT_EQ(c_format_lf(v), c_format("%lf", v)) << v;
  for (int v : {0, -1, 7, 2147483647, -2147483647 - 1}) EXPECT_EQ(c_format_d(v), c_format("%d", v));
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// The rounding gives the very doubles of the formula with pow, whatever its
// inputs: the engines' numbers are compared byte for byte.
TEST(Rounding, SameDoublesAsThePowFormula) {
  const auto formula = [](double x, double n, int method) {
    if (x == 0.0) return 0.0;
    const double scale = std::pow(10.0, n);
    const double y = std::fabs(x) * scale;
    const double e = 1.0 / std::pow(10.0, 14.0 - std::floor(calc_log10(y)));
    const double whole = std::trunc(y), fraction = y - whole;
    double result = method == 0 && fraction > 0.4999 && fraction < 0.5001
                        ? (std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0)
                        : std::trunc((y + 0.5) + e);
    result /= scale;
    return x < 0.0 ? -result : result;
  };
  std::mt19937_64 bits(64);
  for (int i = 0; i < 200000; ++i) {
    const double x =
        std::ldexp(static_cast<double>(bits() >> 11), static_cast<int>(bits() % 120) - 100) * (bits() % 2 ? 1.0 : -1.0);
    const double n = static_cast<double>(static_cast<int>(bits() % 12) - 3);
    const int method = static_cast<int>(bits() % 2);
    const double got = round_to_decimals(x, n, method), expected = formula(x, n, method);
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << x << " " << n << " " << method;
  }
}
