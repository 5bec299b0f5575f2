// NEIRE.SIK read back block by block: what the readers fill, written again through
// NEIRE's layouts, gives the file NEIRE wrote; names are cut on a character
// boundary; the other forces are classified against the tie level.

#include <gtest/gtest.h>

#include "platform/textio.h"
#include "reports/embprint/embedment_data.h"
#include "tests/reports/embprint/sik_builder.h"

namespace kpz::report::embedment {
namespace {

using test::embprint::SikShape;
namespace b = test::embprint;

// Reads the file in the run's order and writes every record again.
std::string read_and_rewrite(const std::string& bytes, const SikShape& shape) {
  // The file object stays in scope beside the reader built on it, because the check at the end
  // asks the same object for whatever no reader has taken.
  kit::LineReader file(bytes);
  SikReader sik(file);
  std::string out;
  const neire::SikHeader h = sik.header();
  b::put(out, h, [](auto& io, neire::SikHeader& r) { neire::sik_header(io, r); });
  EXPECT_EQ(h.method, shape.method);
  EXPECT_EQ(h.traction_flag, shape.traction);
  EXPECT_EQ(h.moment_position_count, shape.moment_positions);
  for (int s = 0; s < h.situation_count; ++s) {
    // A run with traction gives the first state a fourth step, k = 3, and later states keep three.
    // Two states with traction make 4 + 3 = 7 passes.
    for (int k = 0; k < (s == 0 && h.traction_flag == 1 ? 4 : 3); ++k) {
      // Under method 2 the file holds nothing for step 1, not even its flag, so the skip has to
      // come before step_flag(). Reading a flag here would take a line that belongs to step 2 and
      // shift all later reads.
      if (k == 1 && h.method == 2) continue;
      // The flag is a bare number outside the record layouts, so it is put back by hand with the
      // file's CR LF ending.
      out += std::to_string(sik.step_flag()) + "\r\n";
      if (k == 0) {
        // The tie level from the header goes in because the step also classifies its other forces
        // against it.
        const EmbedmentStep e = read_embedment_step(sik, h.tie_level);
        b::reaction_out(out, e.active);
        b::reaction_out(out, e.passive);
        b::put(out, e.embedment, [](auto& io, neire::EmbedmentBlock& r) { neire::embedment_block(io, r); });
        b::others_out(out, e.others);
      }
      // Under method 2 a deflection record follows in step 0 too, behind the embedment records.
      // Under method 1 step 0 ends with the embedment records and the stress records begin at step
      // 1.
      if (h.method == 2) {
        const DeflectionStep d = read_deflection_step(sik, h.moment_position_count > 0);
        b::put(out, d.embedment,
               [](auto& io, neire::DeflectionEmbedmentBlock& r) { neire::deflection_embedment_block(io, r); });
        b::reaction_out(out, d.diagram_loads);
        b::moments_out(out, d.moments);
        // This condition must match the flag given to read_deflection_step. Writing the block when
        // the file has none would add lines to the output.
        if (h.moment_position_count > 0) b::moments_out(out, d.arbitrary);
      } else if (k > 0) {
        // Method 1 has moments at arbitrary positions in step 1 alone, while method 2 has them in
        // all its steps.
        const bool arbitrary = k == 1 && h.moment_position_count > 0;
        const StressStep t = read_stress_step(sik, arbitrary);
        b::reaction_out(out, t.active);
        b::reaction_out(out, t.passive);
        b::put(out, t.virtual_seabed,
               [](auto& io, neire::VirtualSeabedBlock& r) { neire::virtual_seabed_block(io, r); });
        b::reaction_out(out, t.reaction);
        b::others_out(out, t.others);
        b::reaction_out(out, t.zero_shear_loads);
        b::put(out, t.zero_shear, [](auto& io, neire::ZeroShearBlock& r) { neire::zero_shear_block(io, r); });
        b::reaction_out(out, t.max_moment_loads);
        b::others_out(out, t.zero_shear_others);
        b::moments_out(out, t.moments);
        if (arbitrary) b::moments_out(out, t.arbitrary);
      }
    }
  }
  // The section records stand once, behind all the states. The flag tells the reader whether a
  // third Rowe record follows, and the write below repeats that condition.
  const SectionRecords c = read_section_records(sik, h.traction_flag == 1);
  b::put(out, c.section, [](auto& io, neire::SectionBlock& r) { neire::section_block(io, r); });
  b::put(out, c.rowe, [](auto& io, neire::RoweBlock& r) { neire::rowe_block(io, r); });
  b::put(out, c.rowe_section, [](auto& io, neire::RoweBlock& r) { neire::rowe_block(io, r); });
  if (h.traction_flag == 1) b::put(out, c.rowe_traction, [](auto& io, neire::RoweBlock& r) { neire::rowe_block(io, r); });
  std::string rest;
  // Unread lines would also make the texts differ, but this message shows the first of them.
  EXPECT_FALSE(file.next(rest)) << "left unread: " << rest;
  return out;
}

// The comparison is on whole bytes, so a lost line, a changed digit or a different line ending
// fails it. The four shapes cover both methods, one and two states, and runs with and without
// traction.
TEST(SikReading, EveryRecordReadsBackAsNeireWroteIt) {
  for (const SikShape shape : {SikShape{1, 2, 1, 1, 2}, SikShape{1, 1, 0, 0, 0}, SikShape{2, 2, 1, 0, 3},
                               SikShape{2, 1, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "method " << shape.method << " traction " << shape.traction);
    const std::string bytes = b::sik_file(shape);
    EXPECT_EQ(read_and_rewrite(bytes, shape), bytes);
  }
}

// The round trip shows that the text survives, not which member holds which number. This test ties
// chosen members to the values the builder writes.
TEST(SikReading, EmbedmentBlockFieldsByPosition) {
  kit::LineReader file(b::sik_file({1, 1, 0, 0, 0}));
  SikReader sik(file);
  const neire::SikHeader h = sik.header();
  EXPECT_DOUBLE_EQ(h.embedment_factor[1], 1.2);
  EXPECT_DOUBLE_EQ(h.tie_level, 1.0);
  EXPECT_EQ(sik.step_flag(), 0);
  const EmbedmentStep e = read_embedment_step(sik, h.tie_level);
  EXPECT_EQ(e.active.row_count, 3);
  // The vector holds one row more than row_count, so loops over the table must stop at the count
  // and not at size().
  ASSERT_EQ(e.active.rows.size(), 4u);
  EXPECT_DOUBLE_EQ(e.active.rows[2].lower.moment, 2.0 * 1 + 1);  // seed 1, row 2: seed x r + 1
  EXPECT_DOUBLE_EQ(e.embedment.gamma_ma_top, 150.0);
  EXPECT_DOUBLE_EQ(e.embedment.difference[1], -2.5);
  EXPECT_DOUBLE_EQ(e.embedment.balance_depth, 6.474);
  ASSERT_EQ(e.others.forces.size(), 2u);
  EXPECT_DOUBLE_EQ(e.others.forces[1].level, 0.0);
  EXPECT_EQ(e.others.forces[1].name, "force 1");
  EXPECT_EQ(e.other_force_case, 1);  // the tie is at 1.0: the forces at 1.0 and 0.0
}

// The block is a comment line, the count, five numbers, the name on a line of its own, and the
// totals. The name goes in as raw bytes, so the caller has to encode it first.
std::string one_force_file(const std::string& name) {
  return "$ t\r\n1\r\n1.0 2.0 3.0 4.0 5.0\r\n" + name + "\r\n6.0 7.0\r\n";
}

// The limit of twenty counts CP932 bytes, not characters, so the names are encoded before reading
// and decoded before comparing.
TEST(SikReading, ForceNamesAreCutToTwentyBytesOnACharacterBoundary) {
  const struct {
    std::string name, cut;
  } cases[] = {
      {"abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrst"},
      {"Ａ" + std::string("ｂｃｄｅｆｇｈｉｊｋ"), "Ａｂｃｄｅｆｇｈｉｊ"},  // 11 double-byte: 20 bytes kept
      {"a" + std::string("ｂｃｄｅｆｇｈｉｊｋ"), "aｂｃｄｅｆｇｈｉｊ"},     // 19 bytes: no half character
  };
  for (const auto& c : cases) {
    kit::LineReader file(one_force_file(to_cp932(c.name).value()));
    SikReader sik(file);
    const neire::OtherForceBlock block = sik.other_forces();
    ASSERT_EQ(block.forces.size(), 1u);
    EXPECT_EQ(from_cp932_lossy(block.forces[0].name), c.cut);
    EXPECT_DOUBLE_EQ(block.forces[0].force, 4.0);
    // The total stands on the line after the name, so a right value here shows that the cut part
    // of a long name was used up and did not run into the next read.
    EXPECT_DOUBLE_EQ(block.total_force, 7.0);
  }
}

// With a count of 0 the next block follows at once. A reader that still took a totals line would
// swallow "3 1 2", and the read below would find nothing.
TEST(SikReading, EmptyForceBlockHasNoTotalsLine) {
  kit::LineReader file("$ t\r\n0\r\n$ next\r\n3 1 2\r\n");
  SikReader sik(file);
  EXPECT_TRUE(sik.other_forces().forces.empty());
  std::string next;
  ASSERT_TRUE(kit::read_line_skipping_comments(file, next));
  EXPECT_EQ(next.substr(0, 5), "3 1 2");
}

// Only the levels differ between the cases, so the results below can come from nothing else.
neire::OtherForceBlock forces_at(std::vector<double> levels) {
  neire::OtherForceBlock b;
  for (double level : levels) b.forces.push_back({level, 0, 0, 0, 0, ""});
  return b;
}

// With the tie at 3.0, case 2 means no forces, 3 that all of them act at the tie, and 1 that at
// least one acts off it. An offset of 0.00005 still counts as at the tie and 0.0002 does not, so
// the tolerance lies between them.
TEST(OtherForces, CaseByDistanceFromTheTie) {
  const struct {
    std::vector<double> levels;
    int expected;
  } cases[] = {{{}, 2}, {{3.00005}, 3}, {{1.0}, 1}, {{1.0, 3.0}, 1}, {{3.0, 3.0}, 3}, {{3.0002}, 1}};
  for (const auto& c : cases) EXPECT_EQ(classify_other_forces(forces_at(c.levels), 3.0), c.expected);
}

// The levels come out from the highest down. The cases put the tie between two forces, below them,
// alone and above the force.
TEST(OtherForces, PointLoadLevelsPutTheTieInLevelOrder) {
  EXPECT_EQ(point_load_levels(forces_at({5.0, 1.0}), 3.0), (std::vector<double>{5.0, 3.0, 1.0}));
  EXPECT_EQ(point_load_levels(forces_at({5.0, 4.0}), 3.0), (std::vector<double>{5.0, 4.0, 3.0}));
  EXPECT_EQ(point_load_levels(forces_at({}), 3.0), (std::vector<double>{3.0}));
  EXPECT_EQ(point_load_levels(forces_at({1.0}), 3.0), (std::vector<double>{3.0, 1.0}));
}

}  // namespace
}  // namespace kpz::report::embedment
