// HIKAE.ECJ's anchor blocks and tail: the lines HIKAE writes and the same values read back.

#include <gtest/gtest.h>

#include "engines/kit/handover/hikae_ecj.h"
#include "platform/textio.h"

using namespace kpz::kit;
using namespace kpz::kit::handover;

// Values sit at scattered places, often the last of an array, so a line or number skipped by the
// reader moves them and shows up.
TEST(HikaeEcj, EveryPartReadsBackAsWritten) {
  HikaeChangBlock chang;
  chang.codes[2] = 9;
  chang.levels[1] = 1.5;
  chang.kh_inputs[4] = 0.6;
  // Kept in CP932, as in the file; the name read back is compared with these bytes and not with
  // the UTF-8 literal.
  chang.name = *kpz::to_cp932("鋼管杭 φ600");
  chang.sections[6] = 50000.0;
  chang.ends[2] = -12.0;
  chang.widths[3] = 0.8;
  chang.curves[0].count = chang.curves[0].second = 2;
  // Four points for a count of 2, and two for the curves below whose count stays 0: each list here
  // is two longer than its count.
  chang.curves[0].points = {{0.0, 1.0, 2.0}, {0.5, 1.0, 3.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
  for (int i = 1; i < 6; ++i) chang.curves[i].points.resize(2);
  HikaeEcjTail tail{18.5, 1134.0, {120.0, 150.0}};
  const std::string bytes = write_hikae_ecj_chang(chang) + write_hikae_ecj_tail(tail, 1);
  EXPECT_NE(bytes.find("\r\n2  2  0\r\n"), std::string::npos) << "curve counts two blanks apart";

  // One reader serves both parts. The tail is read from where the anchor block stopped, so a line
  // too many or too few there spoils the tail's values.
  LineReader lines(bytes);
  const HikaeChangBlock c = read_hikae_ecj_chang(lines);
  EXPECT_FALSE(c.ended);
  EXPECT_EQ(c.codes[2], 9);
  EXPECT_EQ(c.name, chang.name);
  EXPECT_DOUBLE_EQ(c.sections[6], 50000.0);
  EXPECT_DOUBLE_EQ(c.ends[2], -12.0);
  EXPECT_DOUBLE_EQ(c.widths[3], 0.8);
  EXPECT_EQ(c.curves[0].count, 2);
  EXPECT_DOUBLE_EQ(c.curves[0].points[1][2], 3.0);
  const HikaeEcjTail t = read_hikae_ecj_tail(lines, 1, true);
  EXPECT_FALSE(t.ended);
  EXPECT_DOUBLE_EQ(t.distance, 18.5);
  EXPECT_DOUBLE_EQ(t.rod_area, 1134.0);
  EXPECT_DOUBLE_EQ(t.tension[1], 150.0);
  // The same reader is asked for a second tail; with the lines used up, it must set ended instead
  // of returning a tail that looks complete.
  EXPECT_TRUE(read_hikae_ecj_tail(lines, 1, false).ended) << "nothing after the tail";
}

TEST(HikaeEcj, CoupledPilesAndPhriReadBack) {
  HikaeCoupledBlock coupled;
  coupled.methods[1] = 1;
  coupled.cap[3] = 1.0;
  // layer_count is left alone on purpose of the check below: it must read back as 2, the size of
  // this list.
  coupled.layers.resize(2);
  coupled.layers[1].values[0] = 0.5;
  coupled.kh[1].e0_widths[3] = 0.5;
  coupled.young[0] = 200.0;
  coupled.piles[1].name = "b";
  coupled.piles[1].angle = -10.0;
  coupled.piles[1].areas[1] = 0.015;
  coupled.piles[1].design_moment[1] = 200.0;
  coupled.passes[1] = 2;
  HikaePhriBlock phri;
  phri.reduced[4] = 8740.0;
  phri.per_case[5][1] = 295.0;
  phri.slopes[3] = 200.0;
  // Three blocks in one text, read below in the same order by one reader, so each block must
  // consume exactly its own lines.
  LineReader lines(write_hikae_ecj_coupled(coupled) + write_hikae_ecj_phri(phri) + write_hikae_ecj_tail({16.0}, 2));
  const HikaeCoupledBlock c = read_hikae_ecj_coupled(lines);
  EXPECT_FALSE(c.ended);
  EXPECT_EQ(c.layer_count, 2);
  EXPECT_DOUBLE_EQ(c.layers[1].values[0], 0.5);
  EXPECT_DOUBLE_EQ(c.kh[1].e0_widths[3], 0.5);
  EXPECT_EQ(c.piles[1].name, "b");
  EXPECT_DOUBLE_EQ(c.piles[1].angle, -10.0);
  EXPECT_DOUBLE_EQ(c.piles[1].design_moment[1], 200.0);
  EXPECT_EQ(c.passes[1], 2);
  const HikaePhriBlock p = read_hikae_ecj_phri(lines);
  EXPECT_FALSE(p.ended);
  EXPECT_DOUBLE_EQ(p.reduced[4], 8740.0);
  EXPECT_DOUBLE_EQ(p.per_case[5][1], 295.0);
  EXPECT_DOUBLE_EQ(p.slopes[3], 200.0);
  const HikaeEcjTail t = read_hikae_ecj_tail(lines, 2, true);
  EXPECT_FALSE(t.ended) << "other tie members hand over the distance only";
  // Distance is the one value given to this tail; kind 1 in the test above carries rod area and
  // tensions too.
  EXPECT_DOUBLE_EQ(t.distance, 16.0);
}

// The PHRI block with protrusion (HIKAE.SIK only): the title and thirteen lines per
// group, two groups per case; a count beyond the groups written runs out.
TEST(HikaeEcj, PhriProtrusionGroupsReadBack) {
  // Each value set here lies in another row of a group, and the unset ones are zero, so a mix-up
  // of rows or groups is seen.
  HikaePhriProtrusionBlock block;
  block.groups.resize(2);
  block.groups[0].log_ts[1] = 3.3045;
  block.groups[1].columns_4_5[7] = -3.38396;
  block.groups[1].m_lm1_y5_slope[2] = 6.745;
  block.groups[1].y2[1] = 2.761;
  const std::string bytes = write_hikae_sik_phri_protrusion(block);
  const auto lines = kpz::split_lines(bytes);
  // The title stands once for the whole block, not once per group: 27 lines for two groups.
  ASSERT_EQ(lines.size(), 1u + 2 * 13);
  EXPECT_EQ(kpz::from_cp932_lossy(lines[0]), "$ 控え工（港研方式）データ[突出あり]");
  EXPECT_EQ(lines[1], "0.000000 3.304500");
  LineReader reader(bytes);
  const HikaePhriProtrusionBlock back = read_hikae_sik_phri_protrusion(reader, 2);
  EXPECT_FALSE(back.ended);
  ASSERT_EQ(back.groups.size(), 2u);
  EXPECT_DOUBLE_EQ(back.groups[0].log_ts[1], 3.3045);
  EXPECT_DOUBLE_EQ(back.groups[1].columns_4_5[7], -3.38396);
  EXPECT_DOUBLE_EQ(back.groups[1].m_lm1_y5_slope[2], 6.745);
  EXPECT_DOUBLE_EQ(back.groups[1].y2[1], 2.761);
  LineReader short_reader(bytes);
  // Three groups would need 1 + 3 * 13 = 40 lines and the text has 27, so the third group meets
  // the end.
  EXPECT_TRUE(read_hikae_sik_phri_protrusion(short_reader, 3).ended);
}
