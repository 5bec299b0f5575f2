/*
 * Fills three fixed-size records from consecutive blocks of a text data file. Each reader wraps
 * the caller's LineReader in a BlockLines, loads a line with next() and takes its values in column
 * order with real() and integer(), so the order of the calls is the file format. The reader's
 * position carries over from one block to the next. Counts are checked before the row loops,
 * because the arrays cannot grow.
 */
#include "engines/anchorage/neire_dat.h"

#include "engines/embedment/levels.h"
#include "engines/kit/engine.h"

namespace kpz::hke {

namespace {

// The tokens of the next data line; a file that ends first stops the program.
class BlockLines {
 public:
  BlockLines(kit::LineReader& file, const std::string& file_name) : file_(file), name_(file_name) {}
  void next() {
    if (!kit::read_line_skipping_comments(file_, line_)) fail("のデータが不足しています.");
    kit::strip_newline(line_);
  }
  // A value that is not a number would be taken as 0: a tie designed for no force.
  double real() {
    const std::string text = token();
    const auto value = kit::number_field(text);
    if (!value) kit::stop_with_error(kit::bad_number_message(name_, file_.line_number(), text));
    return *value;
  }
  int integer() {
    const std::string text = token();
    const auto value = kit::integer_field(text);
    if (!value) kit::stop_with_error(kit::bad_number_message(name_, file_.line_number(), text));
    return *value;
  }
  [[noreturn]] void fail(const char* what) const {
    kit::stop_with_error("(ERROR)-根入れデータファイル(" + name_ + ")" + what);
  }

 private:
  std::string token() {
    std::string token;
    kit::take_token(line_, token);
    return token;
  }
  kit::LineReader& file_;
  // Held by reference: file_name outlives the local BlockLines, even when it is the temporary made
  // for a default argument.
  const std::string& name_;
  std::string line_;
};

}  // namespace

void read_reaction_block(kit::LineReader& file, ReactionBlock& b, const std::string& file_name) {
  BlockLines in(file, file_name);
  in.next();
  b.row_count = in.integer();
  for (double& value : b.line1) value = in.real();
  in.next();
  for (double& value : b.line2) value = in.real();
  const int extra = in.integer();
  const int n = b.row_count;
  // extra is compared with the room left instead of adding the two counts, whose sum could
  // overflow. With n = 48, extra may be at most 2.
  if (n < 0 || extra < 0 || n > kMaxReactionRows || extra > kMaxReactionRows - n)
    in.fail("の反力データの行数が多すぎます.");
  for (int p = 0; p < n + extra; ++p) {
    in.next();
    b.row_tag[p] = in.integer();
    b.row_value_a[p] = in.real();
    b.row_value_b[p] = in.real();
    for (int j = 0; j < 2; ++j) {
      // Row p owns slots 2p and 2p + 1, so row 3 fills 6 and 7, and the last permitted row, 49,
      // ends at slot 99.
      const int s = 2 * p + j;
      in.next();
      b.sub_value1[s] = in.real();
      b.sub_value2[s] = in.real();
      b.sub_value3[s] = in.real();
      b.sub_value4[s] = in.real();
      b.sub_value5[s] = in.real();
      // The first extra row has a single sub-line in the file. Reading a second would take the
      // next row's line; slot 2n + 1 keeps its earlier value.
      if (extra != 0 && p == n) break;
    }
  }
}

void read_virtual_seabed_depths(kit::LineReader& file, VirtualSeabedBlock& b, const std::string& file_name) {
  BlockLines in(file, file_name);
  in.next();
  b.kind = in.integer();
  b.virtual_seabed_depth = emb::level_to_depth(in.real());
  in.next();
  for (double& value : b.values) value = in.real();
  b.values[0] = emb::level_to_depth(b.values[0]);
  b.values[1] = emb::level_to_depth(b.values[1]);
}

void read_max_moment_depths(kit::LineReader& file, MaxMomentBlock& b, const std::string& file_name) {
  BlockLines in(file, file_name);
  in.next();
  b.row_count = in.integer();
  b.max_row = in.integer();
  b.zero_row = in.integer();
  // Two rows more than row_count are stored, so a count of 148 fills the 150 places exactly.
  if (b.row_count < 0 || b.row_count > kMaxMomentRows - 2) in.fail("の曲げモーメントデータの行数が多すぎます.");
  // Both numbers are indexes from 0 and may point at either of the two additional rows, hence the
  // upper bound row_count + 1.
  if (b.zero_row < 0 || b.zero_row > b.row_count + 1 || b.max_row < 0 || b.max_row > b.row_count + 1)
    in.fail("の曲げモーメントデータの行番号が範囲外です.");
  for (int q = 0; q < b.row_count + 2; ++q) {
    in.next();
    b.depth[q] = emb::level_to_depth(in.real());
    b.value2[q] = in.real();
    b.value3[q] = in.real();
  }
}

}  // namespace kpz::hke
