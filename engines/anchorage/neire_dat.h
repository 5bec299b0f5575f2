#pragma once
// The blocks of NEIRE.DAT as HIKAE reads them, front to back. read_reaction_block
// also reads the blocks of the same layout in NEIRE.SIK for the embedment report.

#include <array>
#include <string>

#include "engines/kit/readers.h"

namespace kpz::hke {

inline constexpr int kMaxReactionRows = 50;
inline constexpr int kMaxMomentRows = 150;

struct ReactionBlock {
  int row_count = 0;
  std::array<int, kMaxReactionRows> row_tag{};
  std::array<double, 2 * kMaxReactionRows> sub_value1{};  // a level, as written
  std::array<double, 2 * kMaxReactionRows> sub_value2{};
  std::array<double, kMaxReactionRows> row_value_a{};
  std::array<double, 2 * kMaxReactionRows> sub_value3{}, sub_value4{}, sub_value5{};
  std::array<double, kMaxReactionRows> row_value_b{};
  std::array<double, 5> line2{};
  std::array<double, 3> line1{};  // [0]: the tie reaction per metre of wall (kN/m)
};

struct VirtualSeabedBlock {
  int kind = 0;
  std::array<double, 6> values{};   // [0], [1] depths; the others as written
  double virtual_seabed_depth = 0;
};

struct MaxMomentBlock {
  int row_count = 0;
  std::array<double, kMaxMomentRows> depth{}, value2{}, value3{};
  int max_row = 0;
  int zero_row = 0;  // first zero point of the moment below the maximum
};

// Each reads one block from the current position (the "$" title is skipped). A
// count beyond the record or a file that ends inside the block ends the program
// with its box naming file_name.
void read_reaction_block(kit::LineReader& file, ReactionBlock& block, const std::string& file_name = "NEIRE.DAT");
void read_virtual_seabed_depths(kit::LineReader& file, VirtualSeabedBlock& block,
                                const std::string& file_name = "NEIRE.DAT");
void read_max_moment_depths(kit::LineReader& file, MaxMomentBlock& block, const std::string& file_name = "NEIRE.DAT");

}  // namespace kpz::hke
