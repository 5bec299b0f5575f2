// Apparent seismic coefficients of an anchor-side layer set, worked by hand for
// a table with the residual water at 2 m, kh = 0.15, q = 10, γw = 10:
// layer 0 (0–2 m, γ 18) above the water, W = 36; layer 1 (2–5 m, γsat 20, γ' 10);
// layer 2 (5–8 m, γsat 19, γ' 9), S_sat = 60, S_use = 30.

#include "engines/anchorage/seismic.h"

#include <gtest/gtest.h>

#include "engines/anchorage/soil_tables.h"
#include "engines/kit/rounding.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using kpz::hke::HkeSeismicData;
using kpz::hke::HkeSoilTable;

// Shared inputs for the tests below. The given coefficient 0.25 differs from kh = 0.15 and from
// what methods 1 to 3 are expected to give, so a 0.25 in the results shows that method 0 took the
// given value.
kpz::hke::HkeConditions conditions(int method) {
  kpz::hke::HkeConditions c;
  c.residual_water = 2.0;
  c.water_unit_weight = 10.0;
  c.design_seismic = 0.15;
  c.seismic_decimals = 2;
  c.apparent_seismic_switch = method;
  c.apparent_seismic = 0.25;
  return c;
}

HkeSoilTable table(const kpz::hke::HkeConditions& c) {
  HkeSoilTable t;
  t.count = 3;
  t.surcharge = 10.0;
  const double tops[4] = {0, 2, 5, 8};
  const double saturated[3] = {20, 20, 19}, used[3] = {18, 10, 9};
  for (int i = 0; i < 3; ++i) {
    auto& l = t.layers[i];
    l.top = tops[i];
    l.bottom = tops[i + 1];
    l.thickness = l.bottom - l.top;
    l.soil_kind = 1;
    l.unit_weight_saturated = saturated[i];
    l.unit_weight_used = used[i];
  }
  // This call needs the bounds, thicknesses and used weights set above. Each layer is sand (kind
  // 1), so no cohesion has to be given.
  kpz::hke::calc_cohesion_and_overburden(t, c);
  return t;
}

HkeSeismicData run(const kpz::hke::HkeConditions& c) {
  // The rounding method is set through the kit, not passed along, so it has to be chosen before
  // the table and the coefficients are calculated.
  kpz::kit::set_rounding_method(1);
  HkeSeismicData d;
  kpz::hke::prepare_seismic_data(table(c), c, d);
  kpz::hke::calc_apparent_seismic_coefficients(d, c);
  return d;
}

TEST(AnchorSeismic, WeightsAndPorePressures) {
  const HkeSeismicData d = run(conditions(3));
  EXPECT_DOUBLE_EQ(d.layers[0].weight_above_water, 0.0);  // above the water: nothing
  EXPECT_DOUBLE_EQ(d.layers[1].weight_above_water, 36.0);
  EXPECT_DOUBLE_EQ(d.layers[1].pore_pressure[1], 30.0);
  // The sums stop at the layer's top: layer 1 gives 3·20 = 60 and 3·10 = 30, and layer 2's own
  // weight is left out.
  EXPECT_DOUBLE_EQ(d.layers[2].saturated_sum, 60.0);
  EXPECT_DOUBLE_EQ(d.layers[2].used_sum, 30.0);
  EXPECT_DOUBLE_EQ(d.layers[2].pore_pressure[1], 60.0);
}

TEST(AnchorSeismic, CoefficientByMethod) {
  struct Case {
    int method;
    // Method 2 works at each end of a layer, so top and bottom differ. Method 3 counts the layer's
    // own weight once beside the doubled load above it, which gives one value for both ends.
    double layer1_top, layer1_bottom, layer2_top;
  };
  // 1: 20/10·0.15 = 0.30 and 19/9·0.15 = 0.3167 → 0.32.
  // 2: (36 + 0 + 10)/(36 + 10)·0.15 = 0.15; (66 + 30 + 10)/(66 + 10)·0.15 = 0.2092 → 0.21;
  //    (66 + 30 + 10)/(66 + 10)·0.15 again at the top of layer 2.
  // 3: (2·46 + 60)/(2·46 + 30)·0.15 = 0.1869 → 0.19; (2·106 + 57)/(2·76 + 27)·0.15 = 0.2254 → 0.23.
  for (const Case& t : {Case{0, 0.25, 0.25, 0.25}, Case{1, 0.30, 0.30, 0.32}, Case{2, 0.15, 0.21, 0.21},
                        Case{3, 0.19, 0.19, 0.23}}) {
    const HkeSeismicData d = run(conditions(t.method));
    EXPECT_DOUBLE_EQ(d.layers[0].apparent_seismic[0], 0.15) << t.method;  // above the water: kh
    EXPECT_DOUBLE_EQ(d.layers[1].apparent_seismic[0], t.layer1_top) << t.method;
    EXPECT_DOUBLE_EQ(d.layers[1].apparent_seismic[1], t.layer1_bottom) << t.method;
    EXPECT_DOUBLE_EQ(d.layers[2].apparent_seismic[0], t.layer2_top) << t.method;
  }
  const HkeSeismicData d = run(conditions(3));
  // The angle follows from the rounded coefficient: the unrounded 0.1869 would give 10.6°.
  EXPECT_DOUBLE_EQ(d.layers[1].seismic_angle[0], 10.8);  // atan 0.19 = 10.757°
}

TEST(AnchorSeismic, DesignCoefficientAtTheResidualWater) {
  auto c = conditions(3);
  // With treatment 2 the end lying on the residual water takes kh itself, 0.15 instead of 0.19.
  // The bottom of that layer and the layer below keep their method 3 values.
  c.rwl_seismic_treatment = 2;
  const HkeSeismicData d = run(c);
  EXPECT_DOUBLE_EQ(d.layers[1].apparent_seismic[0], 0.15);
  EXPECT_DOUBLE_EQ(d.layers[1].apparent_seismic[1], 0.19);
  EXPECT_DOUBLE_EQ(d.layers[2].apparent_seismic[0], 0.23);
}

TEST(AnchorSeismic, HalfUnitRounding) {
  // 0.237 in half units: round(0.474, 2)·0.5 = 0.235 with 3 digits, round(0.474, 1)·0.5 = 0.25 with 2.
  auto c = conditions(0);
  c.apparent_seismic_switch = 1;
  c.apparent_seismic_rounding = 1;
  c.design_seismic = 0.237 / 2.0;  // γsat 20: kh' = 2 kh
  c.seismic_decimals = 3;
  // Plain rounding would give 0.237 here and 0.24 below, so both expectations tell the half-unit
  // steps apart from it.
  EXPECT_DOUBLE_EQ(run(c).layers[1].apparent_seismic[0], 0.235);
  c.seismic_decimals = 2;
  EXPECT_DOUBLE_EQ(run(c).layers[1].apparent_seismic[0], 0.25);
}

TEST(AnchorSeismic, ResultsGoBackIntoTheTable) {
  const auto c = conditions(3);
  const HkeSeismicData d = run(c);
  // A fresh table that has not been through the seismic calculation, so the values checked below
  // can come only from the store call.
  HkeSoilTable t = table(c);
  kpz::hke::store_seismic_results(d, t);
  EXPECT_DOUBLE_EQ(t.layers[2].apparent_seismic[1], 0.23);
  EXPECT_DOUBLE_EQ(t.layers[2].seismic_angle[1], d.layers[2].seismic_angle[1]);
}

}  // namespace
