/*
 * Checks the text blocks in which the embedment engine hands over its results: their line counts,
 * number formats and closing lines. Records are filled by hand, written to CP932 bytes and split
 * into lines, and the last test reads joined blocks back through the shared layouts. Depths in the
 * records become levels by subtraction from a global datum, so a test that sets the datum has to
 * return it to 0.0 for the others.
 */
#include <gtest/gtest.h>

#include "engines/embedment/blocks.h"
#include "engines/embedment/levels.h"
#include "engines/kit/handover/neire_files.h"
#include "engines/kit/handover/layout_io.h"
#include "platform/textio.h"

using namespace kpz;
using namespace kpz::emb;
namespace layout = kpz::kit::handover::neire;

namespace {

// A missing final CR LF is reported even when the line count is right. The size test keeps size()
// - 2 from wrapping around on short output.
std::vector<std::string> lines_of(const std::string& bytes) {
  EXPECT_EQ(bytes.size() >= 2 ? bytes.substr(bytes.size() - 2) : "", "\r\n") << "every line ends in CR LF";
  return split_lines(bytes);
}

const std::string kTitle = block_title(layout::titles::kReaction, 1);

}  // namespace

TEST(NeireBlocks, TitlesCarryTheSituationLabel) {
  EXPECT_EQ(kTitle, "$ 矢板反力データ[変動状態]");
  // The section title is passed without block_title, so it carries no situation label.
  const auto lines = lines_of(write_section_block(layout::titles::kSection, SectionRecord{}));
  EXPECT_EQ(from_cp932_lossy(lines[0]), "$ 矢板の断面性能データ");
}

TEST(NeireBlocks, ReactionBlockHasThreeLinesPerRowAndAClosingRow) {
  // With the datum 1.0 a depth of 4 is written as the level 1 - 4 = -3, and depth 0 as 1.
  set_datum(1.0);
  for (int n : {0, 1, 4}) {
    LoadTable t{};
    t.row_count = n;
    for (int r = 0; r < n; ++r) {
      t.rows[r].depth[0] = r;
      t.rows[r].depth[1] = r + 1;
      t.rows[r].pressure[1] = 10.0 * r;
    }
    t.tie_reaction = 155.184;
    const auto lines = lines_of(write_reaction_block(kTitle, t));
    // Three lines come before the rows, each row takes three more, and the closing row takes two.
    // For n = 4 this gives 17 lines.
    ASSERT_EQ(static_cast<int>(lines.size()), 3 * n + 5) << n;
    EXPECT_EQ(lines[1], std::to_string(n) + " 155.184000 0.000000 0.000000");
    EXPECT_EQ(lines[2], "0.000000 0.000000 0.000000 0.000000 0.000000 1");
    // The closing row is empty: the tie attachment level and zeros.
    EXPECT_EQ(lines.back(), "1.000000 0.000000 0.000000 0.000000 0.000000");
    if (n == 4) {
      // Row 3 starts at index 3 + 3 * 3 = 12, and its bottom values are two lines further on:
      // level 1 - 4 and pressure 10 * 3.
      EXPECT_EQ(lines[3 + 3 * 3 + 2], "-3.000000 30.000000 0.000000 0.000000 0.000000") << "row 3 bottom";
    }
  }
  // The datum is shared by the whole program; the next test expects depth 2.0 to become -2.0.
  set_datum(0.0);
}

TEST(NeireBlocks, OtherForceBlock) {
  OtherForceSet none{};
  EXPECT_EQ(lines_of(write_other_force_block(kTitle, none)).size(), 2u);
  EXPECT_EQ(lines_of(write_other_force_block(kTitle, none))[1], "0");

  OtherForceSet two{};
  two.force_count = 2;
  two.depth[0] = 2.0;
  two.force[0] = 12.5;
  set_force_name(two.name[0], to_cp932("ボラード").value());
  set_force_name(two.name[1], "crane");
  const auto lines = lines_of(write_other_force_block(kTitle, two));
  // Title and count, two lines for each force, and one closing line. Without forces the block ends
  // at the count.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "-2.000000 0.000000 0.000000 12.500000 0.000000");
  EXPECT_EQ(from_cp932_lossy(lines[3]), "ボラード");
  EXPECT_EQ(lines[5], "crane");
  // The closing values come from the record and are not summed here: they stay 0 although one
  // force is 12.5.
  EXPECT_EQ(lines[6], "0.000000 0.000000");
}

TEST(NeireBlocks, MomentBlockCountLineHasTwoBlanks) {
  MomentCurve curve{};
  curve.row_count = 3;
  curve.max_row = 3;
  const auto lines = lines_of(write_moment_block(kTitle, curve));
  EXPECT_EQ(lines[1], "3  3  0");
  // Title and count line, then row_count + 2 points, because a point beyond the rows is written at
  // either end.
  EXPECT_EQ(lines.size(), 2u + 3u + 2u);
}

TEST(NeireBlocks, FixedLengthBlocks) {
  EXPECT_EQ(lines_of(write_embedment_block(kTitle, EmbedmentRecord{})).size(), 14u);
  EXPECT_EQ(lines_of(write_rowe_block(kTitle, RoweRecord{})).size(), 8u);
  EXPECT_EQ(lines_of(write_section_block(kTitle, SectionRecord{})).size(), 17u);
  EXPECT_EQ(lines_of(write_virtual_seabed_block(kTitle, VirtualSeabedRecord{})).size(), 3u);
  ZeroShearRecord z{};
  z.row_count = 2;
  EXPECT_EQ(lines_of(write_zero_shear_block(kTitle, z)).size(), 2u + 2u + 3u);
  DeflectionEmbedmentRecord d{};
  d.zero_index = 4;
  // zero_index 4 brings five lines, for the indices 0 to 4.
  EXPECT_EQ(lines_of(write_deflection_embedment_block(kTitle, d)).size(), 2u + 5u + 1u);

  NirConditions c{};
  c.situation_count = 2;
  c.method = 1;
  c.seabed_level[0] = -7.0;
  c.traction_flag = 1;
  const auto header = lines_of(write_neire_sik_header(c));
  ASSERT_EQ(header.size(), 7u);
  EXPECT_EQ(header[0], "0 0 2 1 0 0.000000 0.000000 0.000000 0.000000 0 0 0");
  EXPECT_EQ(header[2], "-7.000000 0.000000 0.000000 0.000000 0.000000");
  EXPECT_EQ(header[6], "1");
}

TEST(NeireBlocks, ReadersTakeBackWhatTheWriterWrote) {
  // The report writer and HIKAE read the blocks through the same layouts.
  set_datum(1.0);
  LoadTable t{};
  t.row_count = 2;
  t.rows[0].depth[1] = 2.0;
  t.rows[1].depth[0] = 2.0;
  t.rows[1].depth[1] = 5.0;
  t.rows[1].pressure[1] = 30.0;
  t.rows[1].point_force = 12.5;
  // With row_count 2 this is the closing row, which must be written and read although the count
  // does not include it.
  t.rows[2].moment[0] = 335.261;
  t.tie_reaction = 155.184;
  OtherForceSet forces{};
  forces.force_count = 1;
  set_force_name(forces.name[0], to_cp932("ボラード").value());
  MomentCurve curve{};
  curve.row_count = 1;
  curve.max_row = 1;
  curve.points[1].moment = 42.0;
  const std::string bytes = write_reaction_block(kTitle, t) + write_other_force_block(kTitle, forces) +
                            write_moment_block(kTitle, curve);
  kit::LineReader file(bytes);
  kit::handover::LayoutReader io(file);
  layout::ReactionBlock reaction;
  layout::OtherForceBlock other;
  layout::MomentBlock moments;
  // The layouts must be called in the order in which the blocks were joined. Each one has to
  // consume exactly its own lines, or the next would start in the wrong place.
  layout::reaction_block(io, reaction);
  layout::other_force_block(io, other);
  layout::moment_block(io, moments);
  EXPECT_FALSE(io.ended());
  ASSERT_EQ(reaction.row_count, 2);
  ASSERT_EQ(reaction.rows.size(), 3u);
  EXPECT_DOUBLE_EQ(reaction.tie_reaction, 155.184);
  // Depth 5.0 under the datum 1.0 comes back as 1 - 5 = -4; the reader returns levels, not depths.
  EXPECT_DOUBLE_EQ(reaction.rows[1].lower.level, -4.0);
  EXPECT_DOUBLE_EQ(reaction.rows[1].lower.pressure, 30.0);
  EXPECT_DOUBLE_EQ(reaction.rows[1].point_force, 12.5);
  EXPECT_DOUBLE_EQ(reaction.rows[2].upper.moment, 335.261) << "the closing row";
  ASSERT_EQ(other.forces.size(), 1u);
  // The name stays in CP932 after reading, so it is compared without conversion.
  EXPECT_EQ(other.forces[0].name, to_cp932("ボラード").value());
  EXPECT_EQ(moments.max_row, 1);
  ASSERT_EQ(moments.points.size(), 3u);
  EXPECT_DOUBLE_EQ(moments.points[1].moment, 42.0);
  set_datum(0.0);
}
