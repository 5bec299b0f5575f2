// Dividing and copying the anchor side's layer tables, cohesion and overburden,
// against values worked by hand for a three-layer table.

#include "engines/anchorage/soil_tables.h"

#include <gtest/gtest.h>

#include "engines/kit/rounding.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using kpz::hke::HkeSoilTable;

// 0–2 m sand, 2–5 m clay (intensity 10 → 40), 5–10 m sand; wet 18, submerged 9.
HkeSoilTable three_layers() {
  HkeSoilTable t;
  t.count = 3;
  const double tops[4] = {0, 2, 5, 10};
  for (int i = 0; i < 3; ++i) {
    auto& l = t.layers[i];
    l.top = tops[i];
    l.bottom = tops[i + 1];
    l.thickness = l.bottom - l.top;
    l.unit_weight_wet = 18;
    l.unit_weight_submerged = 9;
    // Wet weight everywhere, even in the deeper layers, so a 9 found after a division shows that
    // the division itself chose the submerged weight.
    l.unit_weight_used = 18;
    l.soil_kind = i == 1 ? 2 : 1;
  }
  t.layers[1].intensity[0] = 10;
  t.layers[1].intensity[1] = 40;
  t.layers[1].cohesion = 30;
  t.layers[1].cohesion_gradient = 2;
  // One index each for the layer to be split, the layer below it and the layer above it, so a
  // division at 3.5 m shows which of them move.
  t.layer_index[0] = 1;
  t.layer_index[1] = 2;
  t.layer_index[2] = 0;
  t.wall_friction = 15;
  return t;
}

TEST(SoilTables, DivisionInsideALayer) {
  HkeSoilTable d;
  const int result = kpz::hke::divide_soil_table(1, three_layers(), d, 3.5);
  // The result matches the index of the new lower part: layer 1 is split at 3.5 m into layers 1
  // and 2, and the old layer 2 becomes layer 3.
  EXPECT_EQ(result, 2);
  ASSERT_EQ(d.count, 4);
  EXPECT_DOUBLE_EQ(d.layers[1].bottom, 3.5);
  EXPECT_DOUBLE_EQ(d.layers[1].thickness, 1.5);
  EXPECT_DOUBLE_EQ(d.layers[2].top, 3.5);
  EXPECT_DOUBLE_EQ(d.layers[2].thickness, 1.5);
  EXPECT_DOUBLE_EQ(d.layers[1].intensity[1], 25.0);  // 10 + (40 − 10)·1.5/3
  EXPECT_DOUBLE_EQ(d.layers[2].intensity[0], 25.0);
  // Mode 1 also resets the used weights, wet above the division and submerged below it.
  EXPECT_DOUBLE_EQ(d.layers[1].unit_weight_used, 18.0);
  EXPECT_DOUBLE_EQ(d.layers[2].unit_weight_used, 9.0);
  EXPECT_DOUBLE_EQ(d.layers[3].unit_weight_used, 9.0);
  EXPECT_DOUBLE_EQ(d.wall_friction, 15.0);
  // Indices at or below the lower part move down by one; those above stay.
  EXPECT_EQ(d.layer_index[0], 1);
  EXPECT_EQ(d.layer_index[1], 3);
  EXPECT_EQ(d.layer_index[2], 0);
}

TEST(SoilTables, DivisionAtABoundaryOrOutside) {
  HkeSoilTable d;
  // A depth within 0.000005 m of the bound at 2 m counts as the bound itself. No sliver layer
  // arises, the indices stay and the result is 0, yet the weights still change at that depth.
  EXPECT_EQ(kpz::hke::divide_soil_table(1, three_layers(), d, 2.000005), 0);
  EXPECT_EQ(d.count, 3);
  EXPECT_EQ(d.layer_index[1], 2);
  EXPECT_DOUBLE_EQ(d.layers[0].unit_weight_used, 18.0);
  EXPECT_DOUBLE_EQ(d.layers[1].unit_weight_used, 9.0);
  // A division above the table leaves every layer below it, hence submerged; one beneath the
  // table, at 20 m, leaves every layer wet. The same output table is reused, so each call has to
  // overwrite the earlier weights.
  kpz::hke::divide_soil_table(1, three_layers(), d, -1.0);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(d.layers[i].unit_weight_used, 9.0);
  kpz::hke::divide_soil_table(1, three_layers(), d, 20.0);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(d.layers[i].unit_weight_used, 18.0);
  // Mode 0 keeps the weights as copied.
  auto source = three_layers();
  // Layer 2 is split at 7 m and its upper part is checked. Mode 1 would make that part wet, 18, so
  // the 9 can only be the copied weight.
  source.layers[2].unit_weight_used = 9;
  kpz::hke::divide_soil_table(0, source, d, 7.0);
  EXPECT_EQ(d.count, 4);
  EXPECT_DOUBLE_EQ(d.layers[2].unit_weight_used, 9.0);
}

TEST(SoilTables, LayerWithoutThicknessAtTheDivisionIsKept) {
  auto source = three_layers();
  source.count = 4;
  // The sand moves down first; copying the clay into layer 2 before this would overwrite it.
  source.layers[3] = source.layers[2];
  source.layers[2] = source.layers[1];
  // The inserted layer begins and ends at 5 m, exactly at the division. Its thickness is a
  // separate field and has to be set to zero as well.
  source.layers[2].top = source.layers[2].bottom = 5.0;
  source.layers[2].thickness = 0;
  HkeSoilTable d;
  EXPECT_EQ(kpz::hke::divide_soil_table(1, source, d, 5.0), 0);
  EXPECT_EQ(d.count, 4);
  // The sand is still the fourth layer, so the empty one before it was neither dropped nor merged,
  // and the sand below the division gets the submerged weight.
  EXPECT_DOUBLE_EQ(d.layers[3].top, 5.0);
  EXPECT_DOUBLE_EQ(d.layers[3].unit_weight_used, 9.0);
}

TEST(SoilTables, DivisionBeyondTheTableIsRefused) {
  HkeSoilTable t;
  // The table is already full. The depth 3.5 lies inside the layer from 3 to 4 m, so the split
  // would need one layer more than there is room for.
  t.count = kpz::hke::kMaxHkeSoilLayers;
  for (int i = 0; i < t.count; ++i) {
    t.layers[i].top = i;
    t.layers[i].bottom = i + 1;
  }
  HkeSoilTable d;
  ScratchFolder work;
  // The refusal ends the run, so the call goes through the harness, which hands back the exit code
  // and the message boxes for checking.
  auto outcome = kpz::test::run_in_folder(work, "", [&] { kpz::hke::divide_soil_table(0, t, d, 3.5); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes.at(0), kpz::test::error_box("(ERROR)-土層の分割で土層数が18を超えました."));
}

// Clay c0 = 30 at the reference depth 1.0, gradient 2: c = 30 + 2·(2 − 1) = 32 at
// 2 m and 38 at 5 m. Overburden with 18 above and 9 below 3.5 m: 36, 63, 76.5, 121.5.
TEST(SoilTables, CohesionAndOverburden) {
  kpz::kit::set_rounding_method(1);
  kpz::hke::HkeConditions c;
  c.cohesion_reference = 1.0;
  HkeSoilTable d;
  // The division has to come first, because the overburden is summed from the used weights it
  // sets: 36 + 1.5·18 = 63, then 63 + 1.5·9 = 76.5 and 76.5 + 5·9 = 121.5.
  kpz::hke::divide_soil_table(1, three_layers(), d, 3.5);
  kpz::hke::calc_cohesion_and_overburden(d, c);
  EXPECT_DOUBLE_EQ(d.layers[1].cohesion_at[0], 32.0);
  // Both parts of the split clay keep the same reference depth, so the value at the cut is 30 +
  // 2·(3.5 − 1) = 35.
  EXPECT_DOUBLE_EQ(d.layers[1].cohesion_at[1], 35.0);
  EXPECT_DOUBLE_EQ(d.layers[2].cohesion_at[1], 38.0);
  EXPECT_DOUBLE_EQ(d.layers[0].cohesion_at[1], 0.0);  // sand keeps its cohesion values
  EXPECT_DOUBLE_EQ(d.layers[0].overburden[1], 36.0);
  EXPECT_DOUBLE_EQ(d.layers[1].overburden[1], 63.0);
  EXPECT_DOUBLE_EQ(d.layers[2].overburden[1], 76.5);
  EXPECT_DOUBLE_EQ(d.layers[3].overburden[1], 121.5);
  // The result would be −6 at the top of the clay, and a negative cohesion is refused with a
  // message.
  c.cohesion_reference = 20.0;  // 30 + 2·(2 − 20) < 0
  ScratchFolder work;
  auto outcome = kpz::test::run_in_folder(work, "", [&] { kpz::hke::calc_cohesion_and_overburden(d, c); });
  EXPECT_EQ(outcome.boxes.at(0), kpz::test::error_box("(ERROR)-粘着力Ｃが－値になりました."));
}

TEST(SoilTables, PileSoilValues) {
  kpz::hke::HkeConditions c;
  c.cohesion_reference = 2.0;
  c.qu_divisor = 40.0;
  // Linear from the reference depth: 10 + 1.5·(6 − 2) = 16.
  EXPECT_DOUBLE_EQ(kpz::hke::soil_value_at_depth(c, 10.0, 1.5, 6.0), 16.0);
  EXPECT_DOUBLE_EQ(kpz::hke::n_value_from_cohesion(c, 50.0), 4.0);
  // A divisor this close to zero is refused like zero would be, and the run ends with exit code 1.
  c.qu_divisor = 0.0009;
  ScratchFolder work;
  auto outcome = kpz::test::run_in_folder(work, "", [&] { kpz::hke::n_value_from_cohesion(c, 50.0); });
  EXPECT_EQ(outcome.exit_code, 1);
}

}  // namespace
