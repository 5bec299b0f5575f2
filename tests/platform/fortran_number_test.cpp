// The Fortran-style exponent field of the frame solver's files, against a table.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/fortran_number.h"

namespace kpz {
namespace {

TEST(FortranNumber, FifteenCharactersWithSevenMantissaDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {12.5, "  0.1250000E+02"},
      {-0.00375, " -0.3750000E-02"},
      {0.0, "  0.0000000E+00"},
      {-0.0, "  0.0000000E+00"},
      {1.0, "  0.1000000E+01"},
      {0.1, "  0.1000000E+00"},
      {-7.3, " -0.7300000E+01"},
      {123456789.0, "  0.1234568E+09"},  // rounded to nearest
      {123456749.0, "  0.1234567E+09"},
      {9.99999996, "  0.1000000E+02"},   // rounding carries into the exponent
      {1e-99, "  0.1000000E-98"},
      {1e98, "  0.1000000E+99"},
      {1e99, "  0.1000000+100"},
      {1e100, "  0.1000000+101"},        // three exponent digits, no E
      {-1e-150, " -0.1000000-149"},
      {4.9e-324, "  0.4940656-323"},
      {std::nan(""), "            NaN"},
      {-std::numeric_limits<double>::infinity(), "      -Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_fortran_e(c.value), c.text) << c.value;
}

TEST(FortranNumber, OtherWidthsAndDigits) {
  EXPECT_EQ(format_fortran_e(0.5, 12, 5), " 0.50000E+00");
  EXPECT_EQ(format_fortran_e(-1.5e-3, 12, 5), "-0.15000E-02");
  EXPECT_EQ(format_fortran_e(-1.5e-300, 12, 5), "-0.15000-299");
  EXPECT_EQ(format_fortran_e(-1.5, 8, 5), "********");
}

}  // namespace
}  // namespace kpz
