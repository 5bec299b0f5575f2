// HIKAE.SIK's PHRI blocks: the block of the adopted row and the block with
// protrusion (two groups of thirteen lines per case), written and read back
// through the one LayoutReader of the file.

#include <gtest/gtest.h>

#include "engines/kit/handover/hikae_ecj.h"
#include "engines/kit/handover/layout_io.h"

using namespace kpz::kit;
using namespace kpz::kit::handover;

namespace {

// Numbers the 80 values of a group without a gap from base, in the order in which the thirteen
// lines are written, so that a value tells its own place. With base 301 the first value is 301 and
// the last, y2[1], is 301 + 79 = 380. A new array must be filled at its place in this order, or
// the expected values below shift.
HikaePhriProtrusionGroup numbered_group(double base) {
  HikaePhriProtrusionGroup g;
  double next = base;
  auto fill = [&](double* values, int n) {
    for (int k = 0; k < n; ++k) values[k] = next++;
  };
  fill(g.log_ts, 2);
  fill(g.columns_1_3, 8);
  fill(g.columns_4_5, 8);
  fill(g.columns_7_2, 8);
  fill(g.column_6, 4);
  fill(g.h0_ei, 6);
  fill(g.kb_g_h, 8);
  fill(g.j_i_3_4, 8);
  fill(g.columns_5_7_2_6, 8);
  fill(g.p_3_4_5_7, 8);
  fill(g.p2, 2);
  fill(g.m_lm1_y5_slope, 8);
  fill(g.y2, 2);
  return g;
}

}  // namespace

TEST(HikaeSikPhri, ProtrusionGroupsAreThirteenLinesOfTheirCountsInOrder) {
  HikaePhriProtrusionBlock block;
  block.groups = {numbered_group(1), numbered_group(1001)};
  const std::string bytes = write_hikae_sik_phri_protrusion(block);
  LineReader lines(bytes);
  std::string line;
  ASSERT_TRUE(lines.next(line));
  EXPECT_EQ(line.rfind("$ ", 0), 0u) << "the title first";
  const int counts[13] = {2, 8, 8, 8, 4, 6, 8, 8, 8, 8, 2, 8, 2};
  for (int group = 0; group < 2; ++group)
    for (int n : counts) {
      ASSERT_TRUE(lines.next(line));
      int tokens = 0;
      // A token starts at a character that is no blank and follows a blank or the start of the
      // line. The line end is left out, or a blank before it would make it count as a token.
      for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\r' && line[i] != '\n' && (i == 0 || line[i - 1] == ' ')) ++tokens;
      EXPECT_EQ(tokens, n) << line;
    }
  EXPECT_FALSE(lines.next(line));
  EXPECT_NE(bytes.find("\r\n1.000000 2.000000\r\n"), std::string::npos);
}

TEST(HikaeSikPhri, BothBlocksReadBackThroughOneReaderAndAShortFileIsSeen) {
  HikaePhriBlock phri;
  phri.codes[0] = -1;
  phri.name = "SP-IV";
  phri.ei[3] = 12345.0;
  phri.widths[7] = 99.5;
  HikaePhriProtrusionBlock protrusion;
  // Bases 100 apart leave the 80 numbers of the groups disjoint, so a value read into the wrong
  // group cannot match by chance.
  protrusion.groups = {numbered_group(1), numbered_group(101), numbered_group(201), numbered_group(301)};
  const std::string bytes = write_hikae_ecj_phri(phri) + write_hikae_sik_phri_protrusion(protrusion);

  LineReader lines(bytes);
  LayoutReader io(lines);
  HikaePhriBlock p;
  read_hikae_phri(io, p);
  HikaePhriProtrusionBlock q;
  read_hikae_phri_protrusion(io, q, 4);
  EXPECT_FALSE(io.ended());
  EXPECT_EQ(p.codes[0], -1);
  EXPECT_EQ(p.name, "SP-IV");
  EXPECT_DOUBLE_EQ(p.ei[3], 12345.0);
  EXPECT_DOUBLE_EQ(p.widths[7], 99.5);
  ASSERT_EQ(q.groups.size(), 4u);
  EXPECT_DOUBLE_EQ(q.groups[2].log_ts[1], 202.0);
  EXPECT_DOUBLE_EQ(q.groups[3].y2[1], 380.0);

  // The last line, "379.000000 380.000000" with its line end, takes 23 bytes, so cutting 40
  // removes it whole and also the tail of the line before it.
  LineReader cut(bytes.substr(0, bytes.size() - 40));
  LayoutReader short_io(cut);
  read_hikae_phri(short_io, p);
  read_hikae_phri_protrusion(short_io, q, 4);
  EXPECT_TRUE(short_io.ended());
}
