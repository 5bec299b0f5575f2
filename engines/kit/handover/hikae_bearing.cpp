/*
 * Writes and reads the bearing block through templates shared by both directions. bearing_layout
 * folds methods 5 to 7 onto 1 to 3, then goes through two piles per pass and, unless negative_flag
 * is 0, the friction part. The lengths of the varying value lines are not stored: they follow from
 * the method and a sub-block's flags line, which must therefore be handled before the lines it
 * governs. When reading, passes must already hold one entry per case, because the layout takes
 * their number from the vector.
 */
#include "engines/kit/handover/hikae_bearing.h"

#include <algorithm>

namespace kpz::kit::handover::hikae {

namespace {

constexpr int kMaxLineValues = 11;

// A line of n values ("%f" each, one blank apart); n from the layout, not the file.
template <class IO>
void values_line(IO& io, std::vector<double>& values, int n) {
  // The zero fill pads a vector shorter than n when writing; values beyond n are dropped, so the
  // line length depends on the layout alone.
  double v[kMaxLineValues] = {};
  n = std::clamp(n, 0, kMaxLineValues);
  std::copy_n(values.begin(), std::min<std::size_t>(values.size(), n), v);
  switch (n) {
    case 0:
      break;
    case 1:
      io.line(v[0]);
      break;
    case 2:
      io.line(v[0], v[1]);
      break;
    case 3:
      io.line(v[0], v[1], v[2]);
      break;
    case 4:
      io.line(v[0], v[1], v[2], v[3]);
      break;
    case 5:
      io.line(v[0], v[1], v[2], v[3], v[4]);
      break;
    case 6:
      io.line(v[0], v[1], v[2], v[3], v[4], v[5]);
      break;
    case 9:
      io.line(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
      break;
    default:
      io.line(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
      break;
  }
  // After reading, the vector holds exactly n values, and is empty for n = 0, where no line was
  // touched.
  if constexpr (!IO::kWriting) values.assign(v, v + n);
}

template <class IO>
void segment_lines(IO& io, std::vector<SegmentLine>& segments, int count) {
  io.resize(segments, io.room(count, kMaxRows));
  for (SegmentLine& s : segments) io.line(s[0], s[1], s[2], s[3], s[4]);
}

template <class IO>
void pile_layout(IO& io, BearingPileBlock& b, int method) {
  const bool driven = method == 1;
  io.title(driven ? kDrivenPileTitle : kInnerPileTitle);
  // The count is taken from the vector when writing, so the flags line cannot disagree with the
  // segment lines that follow it.
  if constexpr (IO::kWriting) b.flags[2] = static_cast<int>(b.segments.size());
  io.line(b.flags[0], b.flags[1], b.flags[2], b.flags[3]);
  segment_lines(io, b.segments, b.flags[2]);
  io.line(b.sums[0], Gap{}, b.sums[1]);
  values_line(io, b.tip, driven ? 6 : inner_tip_count(method, b.flags[1]));
  io.line(b.weight[0], b.weight[1], b.weight[2], b.weight[3], b.weight[4], b.weight[5]);
  if (driven) {
    values_line(io, b.last, 11);
    return;
  }
  double v[9] = {};
  std::copy_n(b.last.begin(), std::min<std::size_t>(b.last.size(), 9), v);
  // The two literal zeros are columns 7 and 8, so v[6] to v[8] land in columns 9 to 11 of an
  // eleven-column line.
  io.line(v[0], v[1], v[2], v[3], v[4], v[5], Fixed{"0"}, Fixed{"0"}, v[6], v[7], v[8]);
  if constexpr (!IO::kWriting) b.last.assign(v, v + 9);
}

template <class IO>
void friction_layout(IO& io, BearingFrictionBlock& b, int method) {
  const bool driven = method == 1;
  io.title(driven ? kDrivenPileTitle : kInnerPileTitle);
  if constexpr (IO::kWriting) b.flags[3] = static_cast<int>(b.segments.size()) - 1;
  io.line(b.flags[0], b.flags[1], b.flags[2], b.flags[3]);
  // flags[3] is the index of the last segment, not the count: 4 means five lines. The range test
  // comes before the + 1, so a huge value from a file cannot overflow; out-of-range values go to
  // the room check as -1.
  segment_lines(io, b.segments, b.flags[3] >= 0 && b.flags[3] < kMaxRows ? b.flags[3] + 1 : -1);
  io.line(b.sums[0], Gap{}, b.sums[1]);
  if (driven)
    io.line(b.section[0], Gap{}, b.section[1], Gap{}, b.section[2], Gap{}, b.section[3]);
  else
    io.line(b.section[0], b.section[1], b.section[2], b.section[3]);
  values_line(io, b.tail, driven ? 5 : inner_friction_tail_count(method, b.flags[2]));
}

template <class IO>
void bearing_layout(IO& io, BearingBlock& b, int method) {
  // Methods 5, 6 and 7 are driven, inner-excavation and embedded piles and
  // are laid out as 1, 2 and 3.
  if (method >= 5 && method <= 7) method -= 4;
  io.title(kBearingTitle);
  for (BearingPass& pass : b.passes) {
    if constexpr (IO::kWriting) io.title(c_format("$ケース%d", pass.k + 1));
    for (BearingPileBlock& pile : pass.piles) pile_layout(io, pile, method);
  }
  io.title(kNegativeFrictionTitle);
  io.line(b.negative_flag);
  // Nothing follows the flag line in this case; a reader keeps the defaults in the friction,
  // forces and later members.
  if (b.negative_flag == 0) return;
  friction_layout(io, b.friction, method);
  io.line(b.forces[0], b.forces[1], b.forces[2], b.forces[3]);
  io.line(b.stresses[0], b.stresses[1], b.stresses[2], b.stresses[3]);
  io.line(b.limits[0], b.limits[1]);
  io.line(b.factors[0], b.factors[1], b.factors[2]);
  if (method == 1)
    io.line(b.section[0], b.section[1], b.section[2], b.section[3]);
  else
    io.line(Fixed{"0.0"}, Fixed{"0.0"}, Fixed{"0.0"}, Fixed{"0.0"});
}

}  // namespace

int inner_tip_count(int method, int tip_kind) {
  if (method != 2) return 3;
  switch (tip_kind) {
    case 1:
      return 4;
    case 2:
    case 3:
    case 5:
      return 3;
    case 4:
    case 6:
      return 2;
    default:
      return 0;
  }
}

int inner_friction_tail_count(int method, int tip_kind) {
  // Only method 3 has a fixed length here. Method 4 goes by tip_kind like method 2, unlike in
  // inner_tip_count, where it has a fixed three values.
  if (method == 3) return 2;
  switch (tip_kind) {
    case 1:
      return 3;
    case 2:
    case 3:
    case 5:
      return 2;
    case 4:
    case 6:
      return 1;
    default:
      return 0;
  }
}

std::string write_bearing_block(const BearingBlock& block, int method) {
  return write_with(block, [method](auto& io, BearingBlock& b) { bearing_layout(io, b, method); });
}

BearingBlock read_bearing_block(LineReader& file, int method, const std::vector<int>& cases) {
  LayoutReader io(file);
  BearingBlock block;
  // The k values come from the caller, as the layout uses the case titles only when writing.
  for (int k : cases) block.passes.push_back(BearingPass{k, {}});
  bearing_layout(io, block, method);
  block.ended = io.ended();
  block.over_room = io.over_room();
  return block;
}

}  // namespace kpz::kit::handover::hikae
