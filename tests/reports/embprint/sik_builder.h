/*
 * Builds a whole NEIRE.SIK as a string out of made-up numbers, so that a test can rebuild an
 * expected block from the same helper and seed. One SikShape sets the header values and also picks
 * the blocks that follow, which keeps the two in agreement on method, state count, traction and
 * the extra moment table. The small helpers each fill one record, put titles it and appends its
 * text, and sik_file fixes the order. The layouts decide how a record is spelled, so block order
 * and the match between row counts and stored rows are what this code must keep right.
 */
#pragma once
// NEIRE.SIK files for the tests, written through NEIRE's own layouts (as NEIRE
// writes them): a header and every block of every state and step in file order,
// each record filled with values of its own so that a read that slips shows.

#include <string>

#include "engines/kit/handover/layout_io.h"
#include "engines/kit/handover/neire_files.h"

namespace kpz::test::embprint {

namespace neire = kit::handover::neire;

// Method 2 drops step 1 and writes the deflection blocks in its other steps; other methods write
// the zero-shear blocks from step 1 on. A traction of 1 adds a fourth step to state 0 and a third
// Rowe block. The rowe value reaches only the header, since Rowe blocks are written either way.
struct SikShape {
  int method = 1;
  int states = 2;
  int traction = 0;
  int rowe = 0;
  int moment_positions = 0;
  int pile_kind = 0;  // the SectionBlock's kind code: 2 and 4 are checked by moment capacity
};

inline neire::SikHeader sik_header(const SikShape& shape) {
  neire::SikHeader h;
  h.situation_count = shape.states;
  h.method = shape.method;
  h.embedment_factor[0] = 1.5;
  h.embedment_factor[1] = 1.2;
  h.stress_factor[0] = 1.67;
  h.stress_factor[1] = 1.12;
  h.seabed_level[0] = h.seabed_level[1] = -7.0;
  h.tie_level = 1.0;
  h.rowe_switch = shape.rowe;
  h.moment_position_count = shape.moment_positions;
  h.traction_flag = shape.traction;
  return h;
}

// A load table of n rows whose values grow with seed.
inline neire::ReactionBlock reaction(int n, double seed) {
  neire::ReactionBlock b;
  b.row_count = n;
  b.tie_reaction = seed;
  b.totals[0] = seed + 0.5;
  b.rows.resize(static_cast<std::size_t>(n + 1));
  // Rows 0 to n are stored although row_count is n. Row r runs from level 1 - r down to -r, so
  // each lower end meets the next upper end: row 1 covers 0 to -1, row 2 covers -1 to -2.
  for (int r = 0; r <= n; ++r) {
    auto& row = b.rows[static_cast<std::size_t>(r)];
    row.point_moment = r == 0 ? 0.0 : seed + r;
    row.point_force = r == 1 ? seed : 0.0;
    row.upper = {1.0 - r, seed + r, 2.0 * r, 0.5 * r, seed * r};
    row.lower = {-static_cast<double>(r), seed + r + 1, 2.0 * r + 1, 0.5 * r + 0.25, seed * r + 1};
  }
  return b;
}

inline neire::OtherForceBlock other_forces(int count, double seed) {
  neire::OtherForceBlock b;
  for (int i = 0; i < count; ++i)
    b.forces.push_back({seed - i, 1.0 + i, 10.0 * i, 12.0 * i, seed * i, "force " + std::to_string(i)});
  // With a count of 0 the totals keep their defaults, which gives an empty block.
  if (count > 0) b.total_moment = seed, b.total_force = seed + 1;
  return b;
}

inline neire::MomentBlock moments(int n, double seed) {
  neire::MomentBlock b;
  b.row_count = n;
  b.max_row = n;
  b.second_row = n + 1;
  // Two points more than row_count, so that second_row is still a stored index: moments(4, seed)
  // holds points 0 to 5 and second_row is 5.
  for (int i = 0; i < n + 2; ++i) b.points.push_back({1.0 - i, seed - i, seed * i});
  return b;
}

inline neire::EmbedmentBlock embedment(double seed) {
  neire::EmbedmentBlock e;
  e.gamma = seed;
  e.layer_x = 1.474;
  e.top_level = -12.0;
  e.gamma_ma_top = seed * 100;
  e.mp_top = seed * 50;
  e.active.cubic[0] = seed;
  e.passive.cubic[3] = -seed;
  e.difference[1] = -2.5;
  e.seabed_level = -7.0;
  e.layer_top_level = -12.0;
  // Fits the levels above: -12.0 - 1.474 = -13.474, which lies 6.474 below the seabed at -7.0.
  e.balance_depth = 6.474;
  return e;
}

inline neire::DeflectionEmbedmentBlock deflection(double seed) {
  neire::DeflectionEmbedmentBlock d;
  d.count = 3;
  // Point 0 comes on top of the count, so a count of 3 goes with four points.
  for (int i = 0; i < 4; ++i) d.points.push_back({-8.0 - i, seed - i, seed * 10 + i, seed + i});
  d.seabed_level = -7.0;
  d.zero_level = -9.5;
  d.required_embedment = 3.0;
  return d;
}

// Every block gets a "$" title line, as NEIRE gives each one.
template <class Record, class Layout>
void put(std::string& out, Record record, Layout layout) {
  // The record is passed by value, so the title lands in a copy and the caller's block is
  // unchanged. Records without a title member skip the assignment instead of failing to compile.
  if constexpr (requires { record.title; }) record.title = "$ block";
  out += kit::handover::write_with(record, layout);
}

inline void reaction_out(std::string& out, const neire::ReactionBlock& b) {
  put(out, b, [](auto& io, neire::ReactionBlock& r) { neire::reaction_block(io, r); });
}
inline void others_out(std::string& out, const neire::OtherForceBlock& b) {
  put(out, b, [](auto& io, neire::OtherForceBlock& r) { neire::other_force_block(io, r); });
}
inline void moments_out(std::string& out, const neire::MomentBlock& b) {
  put(out, b, [](auto& io, neire::MomentBlock& r) { neire::moment_block(io, r); });
}

// The whole file.
inline std::string sik_file(const SikShape& shape) {
  std::string out;
  neire::SikHeader h = sik_header(shape);
  put(out, h, [](auto& io, neire::SikHeader& r) { neire::sik_header(io, r); });
  for (int s = 0; s < shape.states; ++s) {
    const int steps = s == 0 && shape.traction == 1 ? 4 : 3;
    for (int k = 0; k < steps; ++k) {
      // Must come before the "0" line is written, so that a skipped step leaves nothing in the
      // file. Later steps keep their seeds: state 0 without traction then uses 1 and 3.
      if (k == 1 && shape.method == 2) continue;
      // State 1, step 2 gives 13. The tenths added below tell apart the tables within one step.
      const double seed = 10.0 * s + k + 1;
      out += "0\r\n";
      if (k == 0) {
        reaction_out(out, reaction(3, seed));
        reaction_out(out, reaction(2, seed + 0.1));
        // Gives 1.5 for state 0 and 1.2 for state 1, equal to the header's two embedment factors.
        put(out, embedment(1.5 - 0.3 * s), [](auto& io, neire::EmbedmentBlock& r) { neire::embedment_block(io, r); });
        others_out(out, other_forces(s == 0 ? 2 : 0, seed));
      }
      if (shape.method == 2) {
        put(out, deflection(seed),
            [](auto& io, neire::DeflectionEmbedmentBlock& r) { neire::deflection_embedment_block(io, r); });
        reaction_out(out, reaction(2, seed + 0.2));
        moments_out(out, moments(4, seed));
        if (shape.moment_positions > 0) moments_out(out, moments(shape.moment_positions, seed + 0.5));
      } else if (k > 0) {
        reaction_out(out, reaction(2, seed));
        reaction_out(out, reaction(2, seed + 0.1));
        neire::VirtualSeabedBlock v;
        v.kind = 2;
        v.level = -9.0 - s;
        put(out, v, [](auto& io, neire::VirtualSeabedBlock& r) { neire::virtual_seabed_block(io, r); });
        reaction_out(out, reaction(3, seed + 0.2));
        others_out(out, other_forces(1, seed));
        reaction_out(out, reaction(2, seed + 0.3));
        neire::ZeroShearBlock z;
        z.row_count = 2;
        z.rows = {{1, 2, 3, 4}, {5, 6, 7, 8}};
        z.zero_shear_level = -3.5 - s;
        put(out, z, [](auto& io, neire::ZeroShearBlock& r) { neire::zero_shear_block(io, r); });
        reaction_out(out, reaction(2, seed + 0.4));
        others_out(out, other_forces(0, seed));
        moments_out(out, moments(5, seed));
        // Here the extra table belongs to step 1 alone, whereas method 2 writes it in each of its
        // steps.
        if (k == 1 && shape.moment_positions > 0) moments_out(out, moments(shape.moment_positions, seed + 0.5));
      }
    }
  }
  neire::SectionBlock section;
  section.name = "SP-IV";
  section.pile_kind = shape.pile_kind;
  section.toe_level = -14.5;
  put(out, section, [](auto& io, neire::SectionBlock& r) { neire::section_block(io, r); });
  // The number of Rowe blocks follows traction alone, not the number of states.
  for (int i = 0; i < (shape.traction == 1 ? 3 : 2); ++i) {
    neire::RoweBlock rowe;
    rowe.moment[0] = 100.0 + i;
    put(out, rowe, [](auto& io, neire::RoweBlock& r) { neire::rowe_block(io, r); });
  }
  return out;
}

}  // namespace kpz::test::embprint
