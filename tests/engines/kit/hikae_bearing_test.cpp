// The bearing block of HIKAE.SIK: its lines in the order the anchorage report
// writer reads them, the tip lines by method and kind, and the values read back.

#include "engines/kit/handover/hikae_bearing.h"

#include <gtest/gtest.h>

#include "platform/textio.h"

using namespace kpz::kit;
using namespace kpz::kit::handover::hikae;

namespace {

// Splits first and decodes afterwards, which is sound because the second byte of a CP932 character
// is never a line break. Decoded lines can be compared with the UTF-8 literals in this source.
std::vector<std::string> utf8_lines(const std::string& bytes) {
  std::vector<std::string> out;
  for (const std::string& line : kpz::split_lines(bytes)) out.push_back(kpz::from_cp932_lossy(line));
  return out;
}

// Segment i starts with 1.0 + i, so a shifted or repeated segment shows in the values read back.
// The first sum follows the count: 3 segments give 60. The lengths of tip and last are left to the
// caller because they depend on the installation method.
BearingPileBlock pile(int kind_or_clay, int segments, int tip_values, int last_values) {
  BearingPileBlock b;
  b.flags[1] = kind_or_clay;
  for (int i = 0; i < segments; ++i) b.segments.push_back({1.0 + i, 10.0, 20.0, 0.0, 0.0});
  b.sums[0] = 20.0 * segments;
  b.tip.assign(tip_values, 3.5);
  b.weight[5] = 12.5;
  b.last.assign(last_values, 7.0);
  return b;
}

// Two passes of two piles, with 3 and 2 segments so that the sub-blocks differ in length. The
// friction part, limits and factors are filled only with the flag set; with flag 0 the written
// block ends at the flag.
BearingBlock driven_block(int negative_flag) {
  BearingBlock b;
  for (int k : {0, 1}) b.passes.push_back({k, {pile(0, 3, 6, 11), pile(1, 2, 6, 11)}});
  b.negative_flag = negative_flag;
  if (negative_flag) {
    b.friction.flags[0] = 1;
    for (int i = 0; i < 3; ++i) b.friction.segments.push_back({2.0, 0.0, 0.0, 0.0, 40.0});
    b.friction.tail.assign(5, 1.5);
    b.limits[0] = 1234.5;
    b.factors[2] = 1.0;
  }
  return b;
}

TEST(HikaeBearingBlock, TwoCasePassesOfTwoPilesThenTheNegativeFriction) {
  const std::vector<std::string> lines = utf8_lines(write_bearing_block(driven_block(0), 1));
  // title; per pass the case line and two sub-blocks of title, flags, segments,
  // sums, tip, weight and last; the negative-friction title and its flag.
  const auto sub = [](int segments) { return 1 + 1 + segments + 4; };
  // sub(3) is 9 and sub(2) is 8, so the block has 1 + 2 * 18 + 2 = 39 lines.
  ASSERT_EQ(lines.size(), 1u + 2 * (1 + sub(3) + sub(2)) + 2);
  EXPECT_EQ(lines[0], "$  支持力に対する検討");
  EXPECT_EQ(lines[1], "$ケース1");
  EXPECT_EQ(lines[2], "$ 打ち込み鋼管杭 ");
  // The 3 is the number of segments; pile() sets no flag to it, so the writer takes it from the
  // list.
  EXPECT_EQ(lines[3], "0 0 3 0");
  EXPECT_EQ(lines[7], "60.000000  0.000000") << "the sums two blanks apart";
  // Index 19: the block title, the case line and the 9 + 8 lines of the first pass come before it.
  EXPECT_EQ(lines[1 + 1 + sub(3) + sub(2)], "$ケース2");
  EXPECT_EQ(lines[lines.size() - 2], "$ 負の周辺摩擦の検討");
  EXPECT_EQ(lines.back(), "0");
}

TEST(HikaeBearingBlock, NegativeFrictionPartReadsBack) {
  const BearingBlock written = driven_block(1);
  const std::string bytes = write_bearing_block(written, 1);
  // Counted from the end, so the lengths of the passes do not matter: with 39.. no
  const std::vector<std::string> lines = utf8_lines(bytes);
  // … the flag 1, the sub-block (title, flags, 3 segments, sums, section, tail) and five lines.
  EXPECT_EQ(lines[lines.size() - 5 - 8], "$ 打ち込み鋼管杭 ");
  EXPECT_EQ(lines[lines.size() - 5 - 7], "1 0 0 2") << "n − 1 on the first line";
  EXPECT_EQ(lines[lines.size() - 5 - 2], "0.000000  0.000000  0.000000  0.000000");

  LineReader file(bytes);
  // Method and pass list are given by the caller and must be those used for writing, since they
  // decide which lines the reader expects.
  const BearingBlock read = read_bearing_block(file, 1, {0, 1});
  EXPECT_FALSE(read.ended);
  ASSERT_EQ(read.passes.size(), 2u);
  EXPECT_EQ(read.passes[1].piles[1].flags[1], 1);
  EXPECT_EQ(read.passes[0].piles[0].segments.size(), 3u);
  // The third segment was built as 1.0 + 2.
  EXPECT_DOUBLE_EQ(read.passes[0].piles[0].segments[2][0], 3.0);
  EXPECT_DOUBLE_EQ(read.passes[1].piles[1].last[10], 7.0);
  EXPECT_EQ(read.negative_flag, 1);
  EXPECT_EQ(read.friction.segments.size(), 3u);
  EXPECT_DOUBLE_EQ(read.friction.segments[2][4], 40.0);
  EXPECT_DOUBLE_EQ(read.limits[0], 1234.5);
  EXPECT_DOUBLE_EQ(read.factors[2], 1.0);
}

TEST(HikaeBearingBlock, InnerExcavationTipLinesFollowTheMethodAndKind) {
  struct Case {
    int method, kind, tip, tail;
  } cases[] = {{2, 1, 4, 3}, {2, 2, 3, 2}, {2, 4, 2, 1}, {2, 5, 3, 2}, {2, 6, 2, 1}, {2, 0, 0, 0}, {3, 0, 3, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(inner_tip_count(c.method, c.kind), c.tip);
    EXPECT_EQ(inner_friction_tail_count(c.method, c.kind), c.tail);
    BearingBlock b;
    b.passes.push_back({0, {pile(c.kind, 1, c.tip, 9), pile(c.kind, 1, c.tip, 9)}});
    const std::string bytes = write_bearing_block(b, c.method);
    const std::vector<std::string> lines = utf8_lines(bytes);
    // A pile takes title, flags, one segment, sums, weight and last, plus a tip line if it has tip
    // values: 18 lines in all with tips, 16 without.
    ASSERT_EQ(lines.size(), 1u + 1 + 2 * (5 + (c.tip > 0 ? 1 : 0) + 1) + 2) << c.method << c.kind;
    EXPECT_EQ(lines[2], "$   中堀杭");
    // Without a tip line the last line moves up from index 8 to 7. It shows eleven numbers for the
    // nine values in last: two zeros stand after the sixth, and the reader must skip them to find
    // last[8].
    EXPECT_EQ(lines[8 - (c.tip > 0 ? 0 : 1)],
              "7.000000 7.000000 7.000000 7.000000 7.000000 7.000000 0 0 7.000000 7.000000 7.000000");
    LineReader file(bytes);
    const BearingBlock read = read_bearing_block(file, c.method, {0});
    EXPECT_FALSE(read.ended);
    EXPECT_EQ(read.passes[0].piles[1].tip.size(), static_cast<std::size_t>(c.tip));
    EXPECT_DOUBLE_EQ(read.passes[0].piles[1].last[8], 7.0);
  }
}

// Installation methods 5, 6 and 7 are driven, inner-excavation and embedded
// piles: a block of method 1, 2 or 3 reads back whole under 5, 6 or 7 (the
// inner-excavation tip of kind 1 with its four values).
TEST(HikaeBearingBlock, MethodsFiveSixSevenAreLaidOutAsOneTwoThree) {
  struct Case {
    int written, read, kind, tip, last;
  } cases[] = {{1, 5, 0, 6, 11}, {2, 6, 1, 4, 9}, {3, 7, 0, 3, 9}};
  for (const Case& c : cases) {
    BearingBlock b;
    BearingPileBlock p = pile(c.kind, 2, c.tip, c.last);
    // Unlike the other tip values of 3.5, so a reader that takes too few of them, or starts at the
    // wrong place, is caught.
    p.tip.back() = 30.0;
    b.passes.push_back({0, {p, p}});
    b.negative_flag = 0;
    const std::string bytes = write_bearing_block(b, c.written);
    // Writing under the paired method must give identical bytes; reading under it is then checked
    // separately.
    EXPECT_EQ(write_bearing_block(b, c.read), bytes) << c.read;
    LineReader file(bytes);
    const BearingBlock read = read_bearing_block(file, c.read, {0});
    EXPECT_FALSE(read.ended) << c.read;
    EXPECT_FALSE(read.over_room) << c.read;
    ASSERT_EQ(read.passes[0].piles[1].tip.size(), static_cast<std::size_t>(c.tip)) << c.read;
    EXPECT_DOUBLE_EQ(read.passes[0].piles[1].tip.back(), 30.0) << c.read;
    EXPECT_DOUBLE_EQ(read.passes[0].piles[1].last.back(), 7.0) << c.read;
  }
}

TEST(HikaeBearingBlock, ATruncatedBlockIsReportedAsEnded) {
  const std::string bytes = write_bearing_block(driven_block(1), 1);
  LineReader file(bytes.substr(0, bytes.size() / 2));
  EXPECT_TRUE(read_bearing_block(file, 1, {0, 1}).ended);
  // A negative segment count of the negative-friction part is refused, not read.
  std::string garbled = write_bearing_block(driven_block(1), 1);
  // The line breaks on both sides tie the match to a whole line, and rfind takes the last one,
  // which lies in the friction part behind the passes.
  const std::string flags = "\r\n1 0 0 2\r\n";
  const std::size_t at = garbled.rfind(flags);
  ASSERT_NE(at, std::string::npos);
  // That number is the count less one, so -7 would mean -6 segments. The reader reports this as
  // over_room, a different flag from the ended of a cut file.
  garbled.replace(at, flags.size(), "\r\n1 0 0 -7\r\n");
  LineReader bad(garbled);
  EXPECT_TRUE(read_bearing_block(bad, 1, {0, 1}).over_room);
}

}  // namespace
