// CAL_HKE.DAT written by the main program's own writer for each anchorage type,
// read back by HIKAE. Expected values are the fixture project's data (see
// tests/main/runs/fixtures/harbour/CAL_HKE.txt, written by hand from them).

#include <gtest/gtest.h>

#include "engines/anchorage/conditions.h"
#include "harbour_fixture.h"
#include "runs/cal_hke.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::test;

// Each type gets a fresh fixture and folder, so no file or setting carries over to the next. The
// writer and the reader are checked against fixed values, not only against each other.
TEST(CalHkeFromMainProgram, EachAnchorageType) {
  for (int type : {0, 1, 2, 3}) {
    CalFixture f = harbour_fixture();
    f.data.SekkeiJk.anchorage_type = type;
    ScratchFolder work;
    // The writer returns an error text, and an empty one means success.
    ASSERT_EQ(kpz::write_cal_hke(work.path() / "CAL_HKE.DAT", f.data, f.project, f.furyoku, f.gamma, f.ties, f.wales),
              "")
        << type;
    kpz::hke::HkeInput input;
    // Starts at a value other than success, so a reader that stops before returning cannot pass
    // the check for 0.
    int result = -1;
    // The reader gets a bare file name, which is found because the routine runs inside the scratch
    // folder.
    auto outcome = run_in_folder(work, "", [&] { result = kpz::hke::read_cal_hke("CAL_HKE.DAT", input); });
    // Checked before the values, so that a reader that stopped shows its first message box instead
    // of a row of mismatches.
    ASSERT_EQ(outcome.exit_code, 0) << type << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
    ASSERT_EQ(result, 0);
    const auto& c = input.conditions;
    EXPECT_EQ(c.format_number, 2);
    // Type 3 has no number of its own in the engine: it comes back as type 1 with the short-pile
    // flag set.
    EXPECT_EQ(c.anchorage_type, type == 3 ? 1 : type);
    EXPECT_EQ(c.short_pile_flag, type == 3 ? 1 : 0);
    // Tie level +1.50: a level L is held as 1.50 − L.
    EXPECT_DOUBLE_EQ(c.tie_level, 1.5);
    // The ground at +3.00 becomes 1.50 − 3.00 = −1.5; values above the tie are negative.
    EXPECT_DOUBLE_EQ(c.ground_surface, -1.5);
    EXPECT_DOUBLE_EQ(c.burden_width, 1.6);
    EXPECT_EQ(c.burden_width_piles, 4);
    EXPECT_DOUBLE_EQ(c.tie_angle_section, 5.0);
    EXPECT_EQ(c.tie_material, 2);
    EXPECT_DOUBLE_EQ(c.tie_corrosion_allowance, 1.5);
    EXPECT_DOUBLE_EQ(c.rod_yield_large[2], 215.0);
    EXPECT_DOUBLE_EQ(c.given_distance, 25.75);
    // Counts are asserted before entries are compared, because entries beyond the count would say
    // nothing about what was read.
    ASSERT_EQ(c.tie_selection_count, 2);
    EXPECT_EQ(c.tie_selection[0], 1);
    EXPECT_EQ(c.tie_selection[1], 4);
    EXPECT_EQ(c.wale_selection_count, -1);
    EXPECT_DOUBLE_EQ(c.wale_divisor[1], 8.0);
    EXPECT_DOUBLE_EQ(c.slab_top, 0.5);
    EXPECT_DOUBLE_EQ(c.slab_bottom, 2.5);
    EXPECT_DOUBLE_EQ(c.slab_tie, 1.25);
    EXPECT_DOUBLE_EQ(c.coupled_top, -0.5);
    EXPECT_DOUBLE_EQ(c.concrete_unit_weight, 24.5);
    EXPECT_DOUBLE_EQ(c.coupled_h[1].bottom, 20.5);
    EXPECT_DOUBLE_EQ(c.coupled_h[1].inclination, 12.5);
    EXPECT_DOUBLE_EQ(c.qu_divisor, 60.0);
    EXPECT_DOUBLE_EQ(c.tie_yield_factor[2], 0.53);
    EXPECT_DOUBLE_EQ(c.wale_analysis_factor[1], 0.81);
    // The protrusion reaches the engine for type 0 only; the other types must read 0 and a cleared
    // flag, although the fixture is the same.
    if (type == 0) {
      EXPECT_DOUBLE_EQ(c.subgrade_factor[1], 0.91);
      EXPECT_DOUBLE_EQ(c.anchor_analysis_factor[2], 1.52);
      EXPECT_DOUBLE_EQ(c.protrusion[2], 0.7);
      EXPECT_EQ(c.protrusion_flag, 1);
    } else {
      EXPECT_DOUBLE_EQ(c.protrusion[0], 0.0);
      EXPECT_EQ(c.protrusion_flag, 0);
    }
    if (type == 2) {
      EXPECT_DOUBLE_EQ(c.coupled_check_seismic, 1.0);
      EXPECT_DOUBLE_EQ(c.negative_friction_factor[2], 4.9);
    }
    // Land side: 4 layers from +3.00 to −30.00.
    ASSERT_EQ(input.land.count, 4);
    // A layer top at −2.00 is held as 1.50 + 2.00 = 3.5.
    EXPECT_DOUBLE_EQ(input.land.layers[1].top, 3.5);
    EXPECT_DOUBLE_EQ(input.land.layers[2].cohesion, 10.0);
    EXPECT_EQ(input.land.layers[3].negative_friction_push, 4);
    // The bottom of the lowest layer at −30.00 gives 1.50 + 30.00 = 31.5.
    EXPECT_DOUBLE_EQ(input.land.closing_depth, 31.5);
    EXPECT_DOUBLE_EQ(c.land_wall_friction[2], 7.5);
    // Replacement soil: one solidified layer (kind 4).
    ASSERT_EQ(input.replacement.count, 1);
    EXPECT_EQ(input.replacement.layers[0].soil_kind, 4);
    EXPECT_DOUBLE_EQ(c.anchorage_wall_friction[1], -12.0);
    // The backfill runs from +2.00 to −6.00, so its top lies above the tie and is negative.
    EXPECT_DOUBLE_EQ(c.backfill_top, -0.5);
    EXPECT_DOUBLE_EQ(c.backfill_bottom, 7.5);
    EXPECT_EQ(c.installation_method, 1);
    EXPECT_DOUBLE_EQ(c.driven[0], 30.0);
    EXPECT_DOUBLE_EQ(c.driven[5], 0.6);
    EXPECT_EQ(input.pressures[0][1].count, 1);
    EXPECT_DOUBLE_EQ(input.pressures[0][1].rows[0].value1, 45.5);
    EXPECT_DOUBLE_EQ(input.pressures[0][2].count, 0);  // the persistent table again
    // The last values of the file: one moment depth.
    ASSERT_EQ(c.moment_depth_count, 1);
    EXPECT_DOUBLE_EQ(c.moment_depths[0], 2.5);
  }
}

}  // namespace
