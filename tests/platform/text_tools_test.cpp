/*
 * Checks blank trimming, the splitting of comma-separated input and padding to a byte width
 * against fixed texts.
 */
#include "platform/text_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kpz;

TEST(TextTools, TrimTakesOnlyTheGivenBlanks) {
  EXPECT_EQ(trim_blanks("  a b  "), "a b");
  EXPECT_EQ(trim_blanks("   "), "");
  // Tabs are not in the default set, so the outer ones stop the trim and shield the spaces inside.
  EXPECT_EQ(trim_blanks("\t a \t"), "\t a \t");
  EXPECT_EQ(trim_blanks("\t a \r", " \t\r"), "a");
}

// An empty line is still one empty item, and a trailing comma adds another. Text between a closing
// quote and the next comma is dropped, and a quote left open runs to the end of the line.
TEST(TextTools, ListInputSplitsIntoQuotedAndBareItems) {
  struct Case {
    const char* line;
    std::vector<std::pair<std::string, bool>> items;
  } cases[] = {
      {"", {{"", false}}},
      {" 1.5 , 2,", {{"1.5", false}, {"2", false}, {"", false}}},
      {"\"a, b\" tail, 3", {{"a, b", true}, {"3", false}}},
      {"\t\"鋼矢板", {{"鋼矢板", true}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, bool>> got;
    const ListItems split = split_list_input(c.line);
    for (const ListItem& item : split.items) got.emplace_back(item.text, item.quoted);
    EXPECT_EQ(got, c.items) << c.line;
    EXPECT_EQ(split.count, c.items.size()) << c.line;
  }
}

// A line of a million commas is counted whole (the refusal names the count) but
// keeps no more items than a row holds.
TEST(TextTools, ListInputCountsEveryItemAndKeepsARowsWorth) {
  std::string line = "7,\"鋼矢板\"";
  line.append(1'000'000, ',');
  const ListItems split = split_list_input(line);
  // One comma in the initial text plus the million appended make 1,000,001 separators, hence
  // 1,000,002 items.
  EXPECT_EQ(split.count, 1'000'002u);
  ASSERT_EQ(split.items.size(), kListItemsKept);
  EXPECT_EQ(split.items[0].text, "7");
  EXPECT_EQ(split.items[1].text, "鋼矢板");
  EXPECT_TRUE(split.items[1].quoted);
  EXPECT_EQ(split.items.back().text, "");
}

TEST(TextTools, FittingCountsCp932Bytes) {
  // The text is trimmed before it is padded: " ab " becomes "ab", then gets three blanks to reach
  // five bytes.
  EXPECT_EQ(fit_to_byte_width(" ab ", 5, Justify::Left), "ab   ");
  EXPECT_EQ(fit_to_byte_width("ab", 5, Justify::Right), "   ab");
  EXPECT_EQ(fit_to_byte_width("鋼矢板", 8, Justify::Right), "  鋼矢板");  // two bytes a character
  EXPECT_EQ(fit_to_byte_width("ｱｲ", 3, Justify::Left), "ｱｲ ");            // half-width katakana one byte
  EXPECT_EQ(fit_to_byte_width("鋼矢板", 5, Justify::Left), "     ");      // too long: blanks only
  EXPECT_EQ(fit_to_byte_width("a", -1, Justify::Left), "");
}
