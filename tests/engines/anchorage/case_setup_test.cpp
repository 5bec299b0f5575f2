// Per-case set-up: failure-plane start depths, member forces, layer sets.
// Expected forces worked by hand: B = 2.0, R0 = 100, R2 = 90, P = 350, n = 2;
// 200/cos 10° = 203.0853, 355/cos 10° = 360.4764, 350/2/2 + 90 = 177.5.

#include "engines/anchorage/case_setup.h"

#include <gtest/gtest.h>

#include "engines/embedment/levels.h"
#include "engines/kit/rounding.h"

namespace {

using kpz::hke::ByCase;
using kpz::hke::HkeConditions;

// One situation plus traction: cases 0 and 2 exist and case 1 does not, which leaves a gap that
// the routines must handle.
HkeConditions traction_conditions() {
  HkeConditions c;
  c.situation_count = 1;
  c.traction_flag = 1;
  c.tractive_force = 350.0;
  c.sharing_ties = 2;
  return c;
}

// Case 1 depends on the number of situations and case 2 on the traction flag. For the anchorage,
// case 2 also needs its own flag, so it can be present and still not be an anchorage case.
TEST(CaseSetup, CaseRules) {
  HkeConditions c = traction_conditions();
  EXPECT_TRUE(kpz::hke::case_present(c, 0));
  EXPECT_FALSE(kpz::hke::case_present(c, 1));
  EXPECT_TRUE(kpz::hke::case_present(c, 2));
  EXPECT_FALSE(kpz::hke::anchorage_case(c, 2));
  c.traction_anchorage_flag = 1;
  c.situation_count = 2;
  EXPECT_TRUE(kpz::hke::anchorage_case(c, 2));
  EXPECT_TRUE(kpz::hke::anchorage_case(c, 1));
}

TEST(CaseSetup, WaleAndAnchorageTieForces) {
  // The rounding method is not part of the conditions, so it is set before any force is computed.
  kpz::kit::set_rounding_method(1);
  HkeConditions c = traction_conditions();
  const ByCase r{100.0, 0.0, 90.0};
  const ByCase w = kpz::hke::calc_wale_forces(c, 2.0, r);
  EXPECT_DOUBLE_EQ(w[0], 200.0);
  EXPECT_DOUBLE_EQ(w[1], 0.0);
  // The tie reaction over the spacing plus the traction shared by two ties: 2.0 * 90 + 350 / 2 =
  // 355.
  EXPECT_DOUBLE_EQ(w[2], 355.0);

  c.anchor_pile_form = 1;
  EXPECT_DOUBLE_EQ(kpz::hke::calc_anchorage_tie_forces(c, 2.0, r, false)[2], 355.0);
  // Form 9 divides by the cosine of the plan angle, so 200 becomes 203.085, rounded to three
  // decimals.
  c.anchor_pile_form = 9;
  c.tie_angle_plan = 10.0;
  const ByCase pipe = kpz::hke::calc_anchorage_tie_forces(c, 2.0, r, false);
  EXPECT_DOUBLE_EQ(pipe[0], 203.085);
  EXPECT_DOUBLE_EQ(pipe[2], 360.476);
  // The plan angle of 10° is still set, yet the results are undivided: form 1 ignores it. The last
  // argument asks for the force per unit width, 355 / 2.0 = 177.5.
  c.anchor_pile_form = 1;
  const ByCase unit = kpz::hke::calc_anchorage_tie_forces(c, 2.0, r, true);
  EXPECT_DOUBLE_EQ(unit[0], 100.0);
  EXPECT_DOUBLE_EQ(unit[2], 177.5);

  // Without traction, case 2 must be zero even though its reaction of 90 is still passed in.
  c.traction_flag = 0;
  EXPECT_DOUBLE_EQ(kpz::hke::calc_wale_forces(c, 2.0, r)[2], 0.0);
  EXPECT_DOUBLE_EQ(kpz::hke::calc_anchorage_tie_forces(c, 2.0, r, true)[2], 0.0);
}

kpz::hke::HkeSoilTable three_layers() {
  kpz::hke::HkeSoilTable t;
  t.count = 3;
  t.layers[0].top = 0.0;
  t.layers[1].top = 2.0;
  t.layers[2].top = 5.0;
  t.layers[2].friction_angle = 35.0;
  t.ground_slope = 3.0;
  return t;
}

TEST(CaseSetup, LayersAboveALimit) {
  const auto source = three_layers();
  kpz::hke::HkeSoilTable copy;
  // A layer counts as above the limit only if its top is clearly higher: the top at 5.0 is left
  // out at 5.00005 and taken at 5.0001. One copy serves all rows, so the count must also shrink
  // from 3 to 0 and grow back.
  for (auto [limit, expected] : {std::pair{5.00005, 2}, std::pair{4.99995, 2}, std::pair{5.0001, 3},
                                 std::pair{0.0, 0}, std::pair{99.0, 3}}) {
    kpz::hke::copy_layers_above(source, copy, limit);
    EXPECT_EQ(copy.count, expected) << limit;
    EXPECT_DOUBLE_EQ(copy.ground_slope, 3.0);
  }
  auto table = three_layers();
  // The in-place form follows the same rule: the layer whose top equals the limit of 2.0 goes, and
  // only the first stays.
  kpz::hke::keep_layers_above(table, 2.0);
  EXPECT_EQ(table.count, 1);
}

TEST(CaseSetup, CaseSideValues) {
  HkeConditions c;
  c.surcharge[0] = 10.0;
  c.surcharge[1] = 5.0;
  auto t = three_layers();
  // Case 2 takes the surcharge and wall friction of case 0, and case 1 has its own. A flag of 0
  // clears the surcharge but leaves the friction. The same table is reused, so each row must
  // overwrite the one before.
  for (auto [k, flag, surcharge, friction] :
       {std::tuple{0, 1, 10.0, 15.0}, std::tuple{1, 1, 5.0, 7.5}, std::tuple{2, 1, 10.0, 15.0},
        std::tuple{1, 0, 0.0, 7.5}}) {
    kpz::hke::set_case_side_values(t, c, k, flag, 15.0, 7.5);
    EXPECT_DOUBLE_EQ(t.surcharge, surcharge) << k;
    EXPECT_DOUBLE_EQ(t.wall_friction, friction) << k;
  }
}

TEST(CaseSetup, FreeEarthSupportStartDepths) {
  // The datum is shared state outside the conditions, so each test of start depths sets its own.
  // Here level −10.0 becomes depth 1.0 + 10.0 = 11.0.
  kpz::emb::set_datum(1.0);
  HkeConditions c = traction_conditions();
  c.wall_method = 1;
  c.seabed[0] = 8.0;
  c.seabed[1] = 9.0;
  const std::string blocks =
      "$ a\n1 -10.0\n1 2 3 4 5 6\n$ b\n1 -11.0\n1 2 3 4 5 6\n";
  {
    kpz::kit::LineReader file(blocks);
    auto start = kpz::hke::find_plane_start_depths(file, c);
    // Blocks are stored only for the cases present: case 1 is absent and takes none, so the second
    // block, at −11.0, belongs to case 2 and gives 12.0.
    EXPECT_DOUBLE_EQ(start[0], 11.0);
    EXPECT_DOUBLE_EQ(start[1], 0.0);
    EXPECT_DOUBLE_EQ(start[2], 12.0);
  }
  c.plane_start_switch = 1;
  // With the switch on, the depths come from the sea bed, but the blocks must still be read past,
  // or the next reader would start inside them. The added line shows where reading stopped.
  kpz::kit::LineReader file(blocks + "999\n");
  auto start = kpz::hke::find_plane_start_depths(file, c);
  EXPECT_DOUBLE_EQ(start[0], 8.0);
  EXPECT_DOUBLE_EQ(start[2], 8.0);  // the traction case starts at the persistent sea bed
  std::string line;
  kpz::kit::read_line_skipping_comments(file, line);
  EXPECT_EQ(line, "999\n");  // both blocks consumed
}

TEST(CaseSetup, DeflectionCurveStartDepths) {
  kpz::emb::set_datum(0.0);
  HkeConditions c;
  c.situation_count = 1;
  c.wall_method = 2;
  c.seabed[0] = 12.0;
  // The last row carries the depth under test as a level; with the datum at 0, level −11 is depth
  // 11.
  auto block = [](double zero_depth) {
    return "$ m\n1  1  2\n0 0 0\n-5 0 100\n" + std::to_string(-zero_depth) + " 0 0\n";
  };
  struct Case {
    int option;
    double zero, expected;
  };
  // Option 1 takes the deeper of the sea bed at 12 and the depth from the block, so 11 gives 12
  // and 13 stays 13. Option 0 takes the block's depth even above the sea bed.
  for (const Case& t : {Case{1, 11.0, 12.0}, Case{1, 13.0, 13.0}, Case{0, 11.0, 11.0}}) {
    c.deflection_option = t.option;
    // Reading uses up the text, so each case needs a new reader.
    kpz::kit::LineReader file(block(t.zero));
    EXPECT_DOUBLE_EQ(kpz::hke::find_plane_start_depths(file, c)[0], t.expected) << t.option << " " << t.zero;
  }
}

}  // namespace
