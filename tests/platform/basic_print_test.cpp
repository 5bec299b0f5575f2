#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/basic_print.h"

using namespace kpz;

// The runtime's printed forms of reals: shortest text of at most 15 significant
// digits, no leading zero, exponent form below 1E-04 and from 1E+15 on.
TEST(BasicPrint, RealsAsTheRuntimePrintsThem) {
  struct Case {
    double value;
    const char* printed;
  } cases[] = {
      {3.25, " 3.25 "},
      {-12.5, "-12.5 "},
      {0.5, " .5 "},
      {-0.25, "-.25 "},
      {50, " 50 "},
      {0, " 0 "},
      {-0.0, " 0 "},
      {-1.25, "-1.25 "},
      {0.1 + 0.2, " .3 "},                       // 15 digits hide the binary tail
      {1.0 / 3.0, " .333333333333333 "},
      {2.0 / 3.0, " .666666666666667 "},         // the 15th digit is rounded
      {123456789012345.0, " 123456789012345 "},  // largest without an exponent
      {1e15, " 1E+15 "},
      {1234567890123456.0, " 1.23456789012346E+15 "},
      {0.0001, " .0001 "},                       // smallest without an exponent
      {0.00001, " 1E-05 "},
      {-0.000015, "-1.5E-05 "},
      {1e-100, " 1E-100 "},
      {235, " 235 "},
      {0.04, " .04 "},
  };
  for (const auto& c : cases) EXPECT_EQ(basic_print(c.value), c.printed) << c.value;
}

TEST(BasicPrint, IntegersHaveASignBlankAndATrailingBlank) {
  EXPECT_EQ(basic_print(2), " 2 ");
  EXPECT_EQ(basic_print(0), " 0 ");
  EXPECT_EQ(basic_print(-1), "-1 ");
  EXPECT_EQ(basic_print(static_cast<short>(-32768)), "-32768 ");
  EXPECT_EQ(basic_print(32767), " 32767 ");
  EXPECT_EQ(basic_number_text(12LL), "12");
}

TEST(BasicPrint, IgnoresTheCLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(basic_print(-12.5), "-12.5 ");
  EXPECT_EQ(basic_print(0.5), " .5 ");
  std::setlocale(LC_NUMERIC, saved.c_str());
}
