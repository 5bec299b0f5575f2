#pragma once
// The bearing block of HIKAE.SIK ("$  支持力に対する検討"): per case the
// bearing sub-block of the push-in and of the pull-out pile, then the negative
// skin friction of the governing pile. HIKAE writes it after the coupled-pile
// block; the anchorage report writer reads it back with the same layout.
//
// The "$ケース%d" lines are titles, which a reader skips: it is told which cases
// the block holds (those HIKAE took: the persistent case, the seismic one with
// the variable situation, the traction one with traction on the anchorage). The
// length of a tip line follows the installation method and the tip-treatment
// kind that the sub-block's first line carries.

#include <array>
#include <string>
#include <vector>

#include "engines/kit/handover/layout_io.h"

namespace kpz::kit::handover::hikae {

inline constexpr const char* kBearingTitle = "$  支持力に対する検討";
inline constexpr const char* kDrivenPileTitle = "$ 打ち込み鋼管杭 ";
inline constexpr const char* kInnerPileTitle = "$   中堀杭";
inline constexpr const char* kNegativeFrictionTitle = "$ 負の周辺摩擦の検討";

using SegmentLine = std::array<double, 5>;  // length, N, sandy friction, cohesion, clayey friction

// A pile's bearing sub-block. flags: pulled, clay tip (driven) or tip kind
// (others), segment count, split-weight flag. tip: driven N1, N2, At, tip value,
// toe cohesion, η; others by method and kind. last: driven eleven values, others
// nine (the two literal zeros are not held).
struct BearingPileBlock {
  int flags[4] = {};
  std::vector<SegmentLine> segments;
  double sums[2] = {};
  std::vector<double> tip;
  double weight[6] = {};  // A, γs, L, γw, length below the residual water, W
  std::vector<double> last;
};

// The negative-friction form of the governing pile's sub-block. flags: pile
// number, clay tip, 0 or the tip kind, segment count − 1. segments: all of them,
// the last one the tip segment. tail: driven N1, N2, N̄, toe cohesion, η; others by method and kind.
struct BearingFrictionBlock {
  int flags[4] = {};
  std::vector<SegmentLine> segments;
  double sums[2] = {};
  double section[4] = {};
  std::vector<double> tail;
};

struct BearingPass {
  int k = 0;  // the case: "$ケース%d" with k + 1
  BearingPileBlock piles[2];
};

struct BearingBlock {
  std::vector<BearingPass> passes;
  int negative_flag = 0;
  BearingFrictionBlock friction;  // only with negative_flag
  double forces[4] = {};          // Fn, Fn·γn, Rt, Rd'
  double stresses[4] = {};        // σy, fy/1000, fy, As
  double limits[2] = {};
  double factors[3] = {};  // γn, γt, γσ
  double section[4] = {};
  bool ended = false;
  bool over_room = false;  // a segment count outside the reader's room (cut to it)
};

// Values of a tip line of the inner-excavation sub-block (method 2 by the tip
// kind; methods 3 and 4 three values) and of its negative-friction tail.
int inner_tip_count(int method, int tip_kind);
int inner_friction_tail_count(int method, int tip_kind);

// method: the installation method (1 or 5 driven, others inner excavation; 5 to 7 as 1 to 3).
std::string write_bearing_block(const BearingBlock& block, int method);
// cases: the k of each pass in order.
BearingBlock read_bearing_block(LineReader& file, int method, const std::vector<int>& cases);

}  // namespace kpz::kit::handover::hikae
