// NEIRE.DAT's blocks as HIKAE reads them: rows by the counts, levels to depths,
// and the file position left at the next block.

#include "engines/anchorage/neire_dat.h"

#include <gtest/gtest.h>

#include "engines/embedment/levels.h"
#include "engines/kit/handover/layout_io.h"
#include "engines/kit/handover/neire_files.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::test;

std::string reaction_text(int n, int extra) {
  std::string text = "$ title\n" + std::to_string(n) + " 155.184 -2.5 3.5\n1 2 3 4 5 " + std::to_string(extra) + "\n";
  for (int p = 0; p < n + extra; ++p) {
    text += std::to_string(p + 1) + " " + std::to_string(10 * p) + ".5 7\n";
    // p reaches n only when extra is 1, so this picks out the closing row, which gets one sub-row
    // where the others get two.
    for (int j = 0; j < (extra != 0 && p == n ? 1 : 2); ++j)
      text += std::to_string(100 * p + j) + " 1 2 3 " + std::to_string(p) + "\n";
  }
  // The 999 after the next title is a sentinel: a reader that takes one line too many or too few
  // does not leave it as the next value.
  return text + "$ next\n999\n";
}

// Returns the next data line with title lines passed over and the line ending removed, so it
// serves whether or not a "$" line stands before the sentinel.
std::string next_value(kpz::kit::LineReader& file) {
  std::string line;
  kpz::kit::read_line_skipping_comments(file, line);
  kpz::kit::strip_newline(line);
  return line;
}

TEST(NeireDat, ReactionBlockRowsByCount) {
  for (int extra : {0, 1}) {
    kpz::kit::LineReader file(reaction_text(3, extra));
    kpz::hke::ReactionBlock block;
    ScratchFolder work;
    auto outcome = run_in_folder(work, "", [&] { kpz::hke::read_reaction_block(file, block); });
    ASSERT_EQ(outcome.exit_code, 0);
    // The closing row is not part of the count: row_count stays 3 with extra = 1, although
    // row_tag[3] is then filled too.
    EXPECT_EQ(block.row_count, 3);
    EXPECT_DOUBLE_EQ(block.line1[0], 155.184);
    EXPECT_DOUBLE_EQ(block.line1[1], -2.5);
    EXPECT_DOUBLE_EQ(block.line2[4], 5.0);
    EXPECT_EQ(block.row_tag[2], 3);
    EXPECT_DOUBLE_EQ(block.row_value_a[2], 20.5);
    // Sub-rows lie in one flat array at 2 * row + sub-row, so index 2 * 2 + 1 = 5 holds 100 * 2 +
    // 1 = 201.
    EXPECT_DOUBLE_EQ(block.sub_value1[5], 201.0);  // row 2, sub-row 1
    if (extra == 1) {
      EXPECT_EQ(block.row_tag[3], 4);
      EXPECT_DOUBLE_EQ(block.sub_value1[6], 300.0);
      EXPECT_DOUBLE_EQ(block.sub_value5[6], 3.0);
      EXPECT_DOUBLE_EQ(block.sub_value1[7], 0.0);  // the closing row has one sub-row
    }
    EXPECT_EQ(next_value(file), "999") << extra;
  }
}

TEST(NeireDat, ReactionBlockBeyondItsRecordIsRefused) {
  // The closing row counts towards the limit: 50 + 1 and 51 + 0 both make 51 rows, one more than
  // fits. A negative count gets the same message. No rows follow the header in the text, so the
  // count has to be refused before any row is read.
  for (auto [n, extra] : {std::pair{50, 1}, std::pair{51, 0}, std::pair{-1, 0}}) {
    kpz::kit::LineReader file("$ t\n" + std::to_string(n) + " 1 2 3\n1 2 3 4 5 " + std::to_string(extra) + "\n");
    kpz::hke::ReactionBlock block;
    ScratchFolder work;
    auto outcome = run_in_folder(work, "", [&] { kpz::hke::read_reaction_block(file, block); });
    EXPECT_EQ(outcome.exit_code, 1) << n;
    // The size is asserted first because boxes[0] must not be indexed when no box was shown.
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], error_box("(ERROR)-根入れデータファイル(NEIRE.DAT)の反力データの行数が多すぎます."));
  }
  // 49 rows and the closing row fill the record exactly.
  kpz::kit::LineReader file(reaction_text(49, 1));
  kpz::hke::ReactionBlock block;
  ScratchFolder work;
  EXPECT_EQ(run_in_folder(work, "", [&] { kpz::hke::read_reaction_block(file, block); }).exit_code, 0);
  EXPECT_EQ(block.row_tag[49], 50);
}

TEST(NeireDat, TruncatedBlockIsRefused) {
  std::string text = reaction_text(3, 1);
  // Cuts just before the first sub-row of row 2, so the text ends after that row's own line "3
  // 20.5 7" and the data runs out in the middle of a row.
  text.resize(text.find("200 1 2 3"));
  kpz::kit::LineReader file(text);
  kpz::hke::ReactionBlock block;
  ScratchFolder work;
  auto outcome = run_in_folder(work, "", [&] { kpz::hke::read_reaction_block(file, block); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], error_box("(ERROR)-根入れデータファイル(NEIRE.DAT)のデータが不足しています."));
}

TEST(NeireDat, VirtualSeabedDepths) {
  // The datum is shared state, not an argument of the reader, so it must be set before the block
  // is read. Depth is datum minus level: 1.5 - (-12.5) = 14.0.
  kpz::emb::set_datum(1.5);
  kpz::kit::LineReader file("$ 仮想海底面データ[常  時]\n1 -12.500000\n-10.0 -13.0 1 2 3 4\n999\n");
  kpz::hke::VirtualSeabedBlock block;
  kpz::hke::read_virtual_seabed_depths(file, block);
  EXPECT_EQ(block.kind, 1);
  EXPECT_DOUBLE_EQ(block.virtual_seabed_depth, 14.0);
  EXPECT_DOUBLE_EQ(block.values[0], 11.5);
  EXPECT_DOUBLE_EQ(block.values[1], 14.5);
  // Only the first two values of the line are levels turned into depths (-10.0 gives 11.5, -13.0
  // gives 14.5); the other four are kept as read.
  EXPECT_DOUBLE_EQ(block.values[2], 1.0);
  EXPECT_DOUBLE_EQ(block.values[5], 4.0);
  EXPECT_EQ(next_value(file), "999");
}

TEST(NeireDat, MaxMomentBlockReadsCountPlusTwoRows) {
  kpz::emb::set_datum(1.0);
  std::string text = "$ たわみ曲線法最大曲げモーメントデータ[常  時]\n4  4  5\n";
  // A count of 4 is followed by 4 + 2 = 6 rows, with levels 0 to -5 and a third column of 10q.
  for (int q = 0; q < 6; ++q) text += std::to_string(-q) + ".0 0 " + std::to_string(q * 10) + "\n";
  kpz::kit::LineReader file(text + "999\n");
  kpz::hke::MaxMomentBlock block;
  kpz::hke::read_max_moment_depths(file, block);
  EXPECT_EQ(block.row_count, 4);
  EXPECT_EQ(block.max_row, 4);
  EXPECT_EQ(block.zero_row, 5);
  // zero_row is used as a 0-based index, so 5 is the last of the six rows: 1.0 - (-5.0) = 6.0.
  EXPECT_DOUBLE_EQ(block.depth[block.zero_row], 6.0);
  EXPECT_DOUBLE_EQ(block.value3[5], 50.0);
  EXPECT_EQ(next_value(file), "999");
}

TEST(NeireDat, MaxMomentBlockBeyondItsRecordIsRefused) {
  // Three ways to leave the record: a count of 149 asks for 151 rows, row number 9 lies past the
  // six rows that a count of 4 gives, and -1 lies before the first.
  for (const char* first : {"149  1  2", "4  4  9", "4  -1  5"}) {
    kpz::kit::LineReader file(std::string("$ t\n") + first + "\n");
    kpz::hke::MaxMomentBlock block;
    ScratchFolder work;
    auto outcome = run_in_folder(work, "", [&] { kpz::hke::read_max_moment_depths(file, block); });
    EXPECT_EQ(outcome.exit_code, 1) << first;
  }
}

}  // namespace

namespace {

// A reaction that is not a number would be taken as 0 and a tie designed for no force.
TEST(NeireDat, TextInPlaceOfANumberIsRefused) {
  // Apart from "abc" the block is complete: count 0, flag 1, and a closing row with its single
  // sub-row. The refusal can then come only from the text, which the box has to quote.
  kpz::kit::LineReader file("$ t\n0 abc 0 0\n0 0 0 0 0 1\n1 0 0\n1 0 0 0 0\n");
  kpz::hke::ReactionBlock block;
  ScratchFolder work;
  auto outcome = kpz::test::run_in_folder(work, "", [&] { kpz::hke::read_reaction_block(file, block); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("abc"), std::string::npos) << outcome.boxes[0];
}

}  // namespace

namespace {

// A reaction table as NEIRE's own layout writes it, read back by HIKAE value by
// value: the closing row has its upper end only, and the next block follows.
TEST(NeireDat, ReactionBlockWrittenByNeireReadsBackValueByValue) {
  namespace nf = kpz::kit::handover::neire;
  nf::ReactionBlock written;
  written.title = "$ [常  時] 反力";
  written.row_count = 2;
  written.tie_reaction = 155.25;
  written.bottom_reaction = -2.5;
  written.top_term = 3.75;
  for (int i = 0; i < 5; ++i) written.totals[i] = 1.5 + i;
  // One row more than row_count: rows[2] is the closing row.
  written.rows.resize(3);
  for (int r = 0; r < 3; ++r) {
    nf::ReactionRow& row = written.rows[r];
    row.layer_kind = r + 1;
    row.point_force = 10.0 * r + 0.5;
    row.point_moment = 7.0 + r;
    // The five values of an end differ from each other within a row, so two swapped columns cannot
    // pass unnoticed.
    row.upper = {1.0 - r, 2.0 + r, 3.0 + r, 4.0 + r, 5.0 + r};
    if (r < 2) row.lower = {-0.5 - r, 12.0 + r, 13.0 + r, 14.0 + r, 15.0 + r};
  }
  const std::string text =
      kpz::kit::handover::write_with(written, [](auto& io, nf::ReactionBlock& b) { nf::reaction_block(io, b); }) +
      "$ next\r\n999\r\n";

  kpz::kit::LineReader file(text);
  kpz::hke::ReactionBlock read;
  ScratchFolder work;
  ASSERT_EQ(run_in_folder(work, "", [&] { kpz::hke::read_reaction_block(file, read); }).exit_code, 0);
  EXPECT_EQ(read.row_count, 2);
  EXPECT_DOUBLE_EQ(read.line1[0], 155.25);
  EXPECT_DOUBLE_EQ(read.line1[1], -2.5);
  EXPECT_DOUBLE_EQ(read.line1[2], 3.75);
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(read.line2[i], 1.5 + i);
  for (int r = 0; r < 3; ++r) {
    const nf::ReactionRow& row = written.rows[r];
    EXPECT_EQ(read.row_tag[r], row.layer_kind);
    EXPECT_DOUBLE_EQ(read.row_value_a[r], row.point_force);
    EXPECT_DOUBLE_EQ(read.row_value_b[r], row.point_moment);
    // Upper ends take the even slots and lower ends the odd ones; the closing row, r = 2, fills
    // slot 4 and has no lower end to compare.
    const int up = 2 * r;
    EXPECT_DOUBLE_EQ(read.sub_value1[up], row.upper.level);
    EXPECT_DOUBLE_EQ(read.sub_value2[up], row.upper.pressure);
    EXPECT_DOUBLE_EQ(read.sub_value3[up], row.upper.resultant);
    EXPECT_DOUBLE_EQ(read.sub_value4[up], row.upper.lever_arm);
    EXPECT_DOUBLE_EQ(read.sub_value5[up], row.upper.moment);
    if (r < 2) {
      EXPECT_DOUBLE_EQ(read.sub_value1[up + 1], row.lower.level);
      EXPECT_DOUBLE_EQ(read.sub_value2[up + 1], row.lower.pressure);
      EXPECT_DOUBLE_EQ(read.sub_value3[up + 1], row.lower.resultant);
      EXPECT_DOUBLE_EQ(read.sub_value4[up + 1], row.lower.lever_arm);
      EXPECT_DOUBLE_EQ(read.sub_value5[up + 1], row.lower.moment);
    }
  }
  // The lines appended here end in "\r\n", while the other tests use "\n"; the comparison holds
  // only if both characters are stripped.
  EXPECT_EQ(next_value(file), "999");
}

}  // namespace
