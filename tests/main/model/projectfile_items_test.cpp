// Numbers and texts as the project file holds them, and the item reader.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "main/model/projectfile_items.h"

namespace kpz {
namespace {

// Each text is checked twice: against the expected spelling, and against the limit of 10
// characters, so that a new row cannot slip in a text that is too long. Negative zero loses its
// sign, and 0.00001 takes the exponent form "1e-05".
TEST(ProjectFileNumbers, RealsAreShortDecimalTextThatCondprintCanHold) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},        {-0.0, "0"},          {0.5, "0.5"},       {-15.0, "-15"},   {10.1, "10.1"},
      {0.004, "0.004"},  {1.15, "1.15"},       {-7.0, "-7"},       {200.0, "200"},   {66600.0, "66600"},
      {0.00001, "1e-05"}, {123.456, "123.456"}, {-30.25, "-30.25"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_project_real(c.value), c.text) << c.value;
    EXPECT_LE(format_project_real(c.value).size(), 10u) << "CONDPRINT keeps 10 characters of a number";
  }
}

TEST(ProjectFileNumbers, EveryShortRealReadsBackToTheSameDouble) {
  const double values[] = {17.64, 15.69064, 196.14, -1e-300, 0.30000001, -1234567.1, 5e-324};
  // Every value here has a text that fits the limit; -1234567.1 and 0.30000001 use exactly 10
  // characters. That is why the comparison is exact and not within a tolerance.
  for (double value : values) {
    ProjectItemCursor cursor(split_project_items({format_project_real(value)}));
    EXPECT_EQ(cursor.real(), value) << format_project_real(value);
  }
}

// CONDPRINT keeps 10 characters of a number: a longer one is written as the
// closest text of 10 characters, whether it came from float noise of a
// computation (a settled level, a converted unit) or has more digits than that.
TEST(ProjectFileNumbers, LongRealsBecomeTheClosestTextCondprintCanHold) {
  struct Case {
    double value;
    const char* text;
  };
  // A minus sign costs a digit: 1/3 keeps eight decimals, -1/3 only seven. An exponent costs four
  // characters, so 123456789012 is left with five significant digits, "1.2346e+11".
  const Case cases[] = {
      {0.1 + 0.2, "0.3"},                // 0.30000000000000004
      {3.1 - 0.2, "2.9"},                // 2.9000000000000004
      {-7.3 + 0.1, "-7.2"},              // -7.199999999999999
      {9.80665 * 1.6, "15.69064"},       // 15.690640000000002
      {1.0 / 3.0, "0.33333333"},
      {-1.0 / 3.0, "-0.3333333"},
      {0.1 + 0.2 - 0.3, "5.5511e-17"},   // 5.551115123125783e-17
      {1234567890.7, "1234567891"},
      {-1234567.125, "-1234567.1"},
      {123456789012.0, "1.2346e+11"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_project_real(c.value), c.text);
    ProjectItemCursor cursor(split_project_items({format_project_real(c.value)}));
    // The tolerance is relative, since the values run from 1e-17 to 1e11. The coarsest row,
    // 1.2346e+11, is off by about 2.6e-5 of its value.
    EXPECT_NEAR(cursor.real(), c.value, std::fabs(c.value) * 1e-4);
  }
  // Rounded to 10 characters this would be 1.798e+308, which lies above the largest double and
  // could not be read back, so the long text stays.
  EXPECT_EQ(format_project_real(1.7976931348623157e308), "1.7976931348623157e+308")
      << "no shorter text stays within the range of a double";
}

TEST(ProjectFileItems, ItemsAreTakenAcrossLinesInOrder) {
  const auto items = split_project_items({"\"<15>\"", "", "\"a, b\",-1,2.5", "  7 , \"x\" "});
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].text, "<15>");
  EXPECT_TRUE(items[0].quoted);
  EXPECT_EQ(items[1].text, "a, b");  // a comma inside quotes is text
  EXPECT_EQ(items[1].line, 3);
  EXPECT_EQ(items[2].text, "-1");
  EXPECT_EQ(items[4].text, "7");
  EXPECT_EQ(items[5].text, "x");
  EXPECT_EQ(items[5].line, 4);
}

TEST(ProjectFileItems, BrokenTextsAreRefusedWithTheirLine) {
  const std::vector<std::vector<std::string>> broken = {
      {"\"<15>\"", "\"unterminated"},
      {"\"<15>\"", "\"a\"b,1"},
  };
  for (const auto& lines : broken) {
    try {
      split_project_items(lines);
      ADD_FAILURE() << lines[1];
    } catch (const ProjectFormatError& error) {
      EXPECT_EQ(error.line(), 2) << lines[1];
    }
  }
}

TEST(ProjectFileItems, NumbersMustBeWholeNumbers) {
  struct Case {
    const char* text;
    bool valid;
    double value;
  };
  // A D exponent reads like an E one. 1e999 is refused because it exceeds a double, and the empty
  // line because it gives no item to read.
  const Case cases[] = {
      {"1.5", true, 1.5},   {".5", true, 0.5},     {"-.5", true, -0.5},  {"+3", true, 3},
      {"1E+05", true, 1e5}, {"2.5D-1", true, 0.25}, {"7.", true, 7},     {"abc", false, 0},
      {"1.2.3", false, 0},  {"", false, 0},        {"1 2", false, 0},    {"12kN", false, 0},
      {"1e", false, 0},     {"-", false, 0},       {"1e999", false, 0},
  };
  for (const Case& c : cases) {
    ProjectItemCursor cursor(split_project_items({c.text}));
    if (c.valid) {
      EXPECT_EQ(cursor.real(), c.value) << c.text;
    } else {
      EXPECT_THROW(cursor.real(), ProjectFormatError) << c.text;
    }
  }
}

TEST(ProjectFileItems, IntegerPlacesCheckTheirRange) {
  // A refused item is used up all the same: after 32768 throws, the next call gets 2.5, and after
  // the quoted "1" throws, int32() gets 70000.
  ProjectItemCursor cursor(split_project_items({"32767,-32768,32768,2.5,3.5,\"1\",70000"}));
  EXPECT_EQ(cursor.int16(), 32767);
  EXPECT_EQ(cursor.int16(), -32768);
  EXPECT_THROW(cursor.int16(), ProjectFormatError);
  EXPECT_EQ(cursor.int16(), 2);  // halves to even, the project file's integer rule
  EXPECT_EQ(cursor.int16(), 4);
  EXPECT_THROW(cursor.int16(), ProjectFormatError) << "a quoted text is no number";
  EXPECT_EQ(cursor.int32(), 70000);
  EXPECT_TRUE(cursor.at_end());
  EXPECT_THROW(cursor.real(), ProjectFormatError);
}

TEST(ProjectFileTexts, WhatWouldBreakARecordIsReplaced) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Quotes become apostrophes, each control character one blank, and a character outside CP932 a
  // question mark. A comma may stay, because it is harmless inside a quoted item.
  const Case cases[] = {
      {"岸壁\"A\"", "岸壁'A'"},
      {"line1\nline2\r", "line1 line2 "},
      {"a,b", "a,b"},
      {"tab\there", "tab here"},
      {"emoji😀", "emoji?"},
      {"－７．５ｍ岸壁", "－７．５ｍ岸壁"},
  };
  for (const Case& c : cases) EXPECT_EQ(clean_project_text(c.in), c.out) << c.in;
}

TEST(ProjectFileTexts, FixedFieldsCountCharactersNotBytes) {
  // Each of the two kanji takes three bytes in UTF-8, so a cut by bytes would end after the first
  // one. fit_characters() both pads with blanks and cuts.
  EXPECT_EQ(take_characters("岸壁ABC", 3), "岸壁A");
  EXPECT_EQ(fit_characters("岸壁", 4), "岸壁  ");
  EXPECT_EQ(fit_characters("0123456789", 4), "0123");
  EXPECT_EQ(trim_blanks("  a b  "), "a b");
  EXPECT_EQ(trim_blanks("   "), "");
}

}  // namespace
}  // namespace kpz
