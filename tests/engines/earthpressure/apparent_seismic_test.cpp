// Apparent seismic coefficients checked against hand calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engines/earthpressure/apparent_seismic.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

constexpr double kPi = 3.141592653589793;
double degrees(double radians) { return radians * 180.0 / kPi; }

// A boundary level with the soil below it. The last entry of a list only closes the layer above,
// so its weights stay 0.
struct Boundary {
  double top, wet, effective, saturated;
  int soil_type;
};

LayerTable table_of(const std::vector<Boundary>& boundaries) {
  LayerTable t{};
  for (const auto& b : boundaries) {
    SoilLayerRow& r = t.rows[t.count++];
    r.top_level = b.top;
    r.wet_unit_weight = b.wet;
    r.effective_unit_weight = b.effective;
    r.saturated_unit_weight = b.saturated;
    r.soil_type = b.soil_type;
  }
  return t;
}

// Crown +3, residual water +1, DL -4, bottom -10; sand, two layers below the water.
const std::vector<Boundary> kTwoLayers = {
    {3.0, 18, 10, 20, 0}, {1.0, 18, 10, 20, 0}, {-4.0, 17, 8, 18, 0}, {-10.0, 0, 0, 0, 0}};

struct Fixture {
  std::unique_ptr<ApparentSeismicData> record = std::make_unique<ApparentSeismicData>();
  ApparentSeismicSettings settings;
};

// Builds a record for the active side (side 0) with fixed rules that single tests then override in
// the record. The hand numbers below rely on the water weight of 10 and on two digits for kh.
Fixture filled(const std::vector<Boundary>& rows, int method, double kh, double given, double water_level,
               double crown, double dl, int clay_rule = 2) {
  Fixture f;
  *f.record = ApparentSeismicData{};
  f.record->side = 0;
  // One layer fewer than boundaries, since the last row is only a bottom level.
  f.record->layer_count = static_cast<int>(rows.size()) - 1;
  f.settings.seabed_level = dl;
  f.settings.start_level = crown;
  f.settings.water_unit_weight = 10.0;
  f.settings.method = method;
  f.settings.crown_rule = 1;
  f.settings.kh_digits = 2;
  f.settings.water_level_rule = 1;
  f.settings.clay_rule = clay_rule;
  const LayerTable table = table_of(rows);
  fill_apparent_seismic_data(f.settings, water_level, kh, given, *f.record, table.rows.data());
  return f;
}

// Index 0 is the upper end z, index 1 the lower end z2. A kind of 1 means kh was taken as it is,
// as above the water; 2 means the ratio for soil below the water was applied.
struct Lookup {
  int kind[2];
  double kh[2], angle[2], kh_dl[2], angle_dl[2];
};

// The same surcharge acts at both ends. Its default of 10 is the last term in the brackets of the
// hand calculations below.
Lookup look_up(ApparentSeismicData& r, double z, double z2, double q = 10.0) {
  Lookup l{};
  const double surcharge[2] = {q, q};
  calc_apparent_seismic_at_level(z, z2, r, 1, surcharge, l.kind, l.kh, l.angle, l.kh_dl, l.angle_dl);
  return l;
}

}  // namespace

// Half units round to steps of 5 in the last digit: with two digits 0.26 / 0.05 = 5.2 gives 5
// steps, 0.25. With three digits 0.3825 / 0.005 = 76.5 is a tie and goes to the even 76, 0.380.
TEST(ApparentSeismicFormulas, UnitWeightRatioAndItsRounding) {
  struct Case {
    double gamma, kh;
    int digits, half_units;
    double expected;
  } cases[] = {
      {20.0, 0.15, 2, 0, 0.30}, {20.0, 0.15, 2, 1, 0.30},  // 20/10 · 0.15
      {20.0, 0.13, 2, 0, 0.26}, {20.0, 0.13, 2, 1, 0.25},  // 0.26 → half units of 0.1: 0.25
      // 18/8 · 0.17 = 0.3825: the default rule A takes a half to the even neighbour.
      {18.0, 0.17, 3, 0, 0.382}, {18.0, 0.17, 3, 1, 0.380},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(round_seismic_coefficient(1, c.half_units, seismic_by_unit_weight(c.gamma, c.kh), c.digits), c.expected,
                1e-12)
        << c.gamma << " " << c.kh << " half " << c.half_units;
  }
  EXPECT_DOUBLE_EQ(round_seismic_coefficient(-1, 1, 0.3825, 2), 0.3825) << "negative rounding leaves it";
}

// The ratio divides by γ - 10, so the limit itself must be refused while 10.001 still passes,
// giving about 1500.15. Subtracting such close numbers loses digits, which the wider tolerance
// allows for.
TEST(ApparentSeismicFormulas, UnitWeightAtOrBelowTenStopsTheRun) {
  ScratchFolder dir;
  auto refused = test::run_engine_routine(dir.path(), "", [] { seismic_by_unit_weight(10.0, 0.15); });
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.boxes,
            std::vector<std::string>{"error\t(ERROR)-震度の計算でγが 10.0 以下になっています.\tOK"});
  double kh = 0;
  auto passed = test::run_engine_routine(dir.path(), "", [&] { kh = seismic_by_unit_weight(10.001, 0.15); });
  EXPECT_EQ(passed.exit_code, 0);
  EXPECT_NEAR(kh, 10.001 / 0.001 * 0.15, 1e-6);
}

TEST(ApparentSeismicFormulas, WeightRatioAndItsCrownRule) {
  // (S + γw·hw + q) / (S + q) · kh = (50 + 30 + 10) / 60 · 0.2
  EXPECT_NEAR(seismic_by_weight_ratio(50, 3, 10, 20, 0, 1, 0.2, 10), 0.3, 1e-12);
  // No weight above the point: kh itself, or the unit-weight ratio of γsat.
  EXPECT_DOUBLE_EQ(seismic_by_weight_ratio(0, 0, 10, 20, 0, 1, 0.2, 10), 0.2);
  // The second-last flag decides at zero weight: 1 keeps kh, 0 takes 20/10 · 0.2 = 0.4. The next
  // call shows that side 1 takes the ratio even with the flag at 1.
  EXPECT_NEAR(seismic_by_weight_ratio(0, 0, 10, 20, 0, 0, 0.2, 10), 0.4, 1e-12);
  EXPECT_NEAR(seismic_by_weight_ratio(0, 0, 10, 20, 1, 1, 0.2, 10), 0.4, 1e-12) << "passive side";
  // [2(36 + 100 + 10) + 18·6] / [2(36 + 50 + 10) + 8·6] · 0.2 = 400 / 240 · 0.2
  EXPECT_NEAR(seismic_by_wedge_ratio(36, 100, 50, 10, 6, 18, 8, 0.2), 1.0 / 3.0, 1e-12);
}

TEST(ApparentSeismicFormulas, CompositeAngleToATenthOfADegree) {
  EXPECT_NEAR(degrees(calc_seismic_angle(0.30, 1)), 16.7, 1e-9);  // atan 0.30 = 16.699°
  EXPECT_NEAR(degrees(calc_seismic_angle(0.35, 1)), 19.3, 1e-9);  // 19.290°
  // A negative rounding argument leaves the angle exact, as it does for the coefficient.
  EXPECT_NEAR(calc_seismic_angle(0.30, -1), std::atan(0.30), 1e-15);
}

TEST(ApparentSeismicFill, WeightsOfTheTwoLayerCase) {
  auto f = filled(kTwoLayers, 2, 0.2, 0.0, 1.0, 3.0, -4.0);
  const ApparentSeismicData& r = *f.record;
  EXPECT_EQ(r.first_layer, 0);
  // Layer 1 is the one whose top lies at the residual water level of +1.
  EXPECT_EQ(r.water_layer, 1);
  // Σγh: 2·18 = 36 above the water, then 5·10 and 6·8 with the effective weights.
  EXPECT_DOUBLE_EQ(r.overburden[0][1], 36.0);
  EXPECT_DOUBLE_EQ(r.overburden[1][1], 86.0);
  EXPECT_DOUBLE_EQ(r.overburden[2][1], 134.0);
  // The second index is the end of the layer: layer 2 runs from -4 to -10, so its ends lie 5 and
  // 11 m below the water at +1.
  EXPECT_DOUBLE_EQ(r.water_depth[2][0], 5.0);
  EXPECT_DOUBLE_EQ(r.water_depth[2][1], 11.0);
  EXPECT_DOUBLE_EQ(r.weight_above_water[2], 36.0);
  EXPECT_DOUBLE_EQ(r.sat_weight_to_top[2], 100.0);  // 5·20
  EXPECT_DOUBLE_EQ(r.sub_weight_to_top[2], 50.0);   // 5·10
  EXPECT_DOUBLE_EQ(r.water_depth[0][0], 0.0) << "above the water nothing is summed";
}

TEST(ApparentSeismicMethods, WeightRatioOnTheTwoLayerCase) {
  auto f = filled(kTwoLayers, 2, 0.2, 0.0, 1.0, 3.0, -4.0);
  struct Expect {
    double z, z2;
    int kind[2];
    // At the top of layer 1 the ratio is 46/46 and gives 0.20, the same as kh. Only the kind tells
    // that the ratio was used there.
    double kh[2];
  } expected[] = {
      {3.0, 1.0, {1, 1}, {0.20, 0.20}},   // above the water: kh
      {1.0, -4.0, {2, 2}, {0.20, 0.30}},  // (36+0+10)/46·0.2; (86+50+10)/96·0.2 = 0.304
      {-4.0, -10.0, {2, 2}, {0.30, 0.35}},  // 146/96·0.2; (134+110+10)/144·0.2 = 0.353
  };
  for (const auto& e : expected) {
    const Lookup l = look_up(*f.record, e.z, e.z2);
    for (int end = 0; end < 2; ++end) {
      EXPECT_EQ(l.kind[end], e.kind[end]) << e.z << " end " << end;
      EXPECT_NEAR(l.kh[end], e.kh[end], 1e-12) << e.z << " end " << end;
      // The angle comes from the rounded coefficient: 0.30 gives 16.7°, whereas the unrounded
      // 0.304 would give 16.9°.
      EXPECT_NEAR(l.angle[end], std::round(degrees(std::atan(e.kh[end])) * 10) / 10 * kPi / 180, 1e-12);
    }
  }
}

// Layer 1 is 5 m thick with nothing between the water and its top: [2(36 + 0 + 10) + 20·5] / [2(36
// + 0 + 10) + 10·5] = 192/142. In half units 0.2704 goes down to 0.25 and 0.3333 up to 0.35.
TEST(ApparentSeismicMethods, WedgeRatioOnTheTwoLayerCase) {
  struct Case {
    int half_units;
    double kh1, kh2;
  } cases[] = {
      {0, 0.27, 0.33},  // 192/142·0.2 = 0.2704; 400/240·0.2 = 0.3333
      {1, 0.25, 0.35},  // half units of 0.1
  };
  for (const auto& c : cases) {
    auto f = filled(kTwoLayers, 3, 0.2, 0.0, 1.0, 3.0, -4.0);
    // Set after the record was filled, so this passes only if rounding happens at lookup and not
    // during the fill.
    f.record->half_units = c.half_units;
    const Lookup l1 = look_up(*f.record, 1.0, -4.0);
    const Lookup l2 = look_up(*f.record, -4.0, -10.0);
    EXPECT_NEAR(l1.kh[0], c.kh1, 1e-12);
    EXPECT_NEAR(l1.kh[1], c.kh1, 1e-12) << "one value per layer";
    EXPECT_NEAR(l2.kh[0], c.kh2, 1e-12);
    EXPECT_NEAR(l2.kh[1], c.kh2, 1e-12);
  }
}

TEST(ApparentSeismicMethods, EnteredValueAndWaterLevelRuleTwo) {
  auto entered = filled(kTwoLayers, 0, 0.2, 0.123, 1.0, 3.0, -4.0);
  // With two digits a rounded value would be 0.12.
  EXPECT_DOUBLE_EQ(look_up(*entered.record, -4.0, -10.0).kh[1], 0.123) << "never rounded";

  auto f = filled(kTwoLayers, 2, 0.2, 0.0, 1.0, 3.0, -4.0);
  // Rule 2 counts the top of the first layer below the water as still above it. The coefficient is
  // 0.20 under either rule, so the kind is what shows the change.
  f.record->water_level_rule = 2;
  const Lookup first_below = look_up(*f.record, 1.0, -4.0);
  EXPECT_EQ(first_below.kind[0], 1);
  EXPECT_DOUBLE_EQ(first_below.kh[0], 0.2);
  EXPECT_EQ(first_below.kind[1], 2);
  EXPECT_NEAR(first_below.kh[1], 0.30, 1e-12);
  EXPECT_EQ(look_up(*f.record, -4.0, -10.0).kind[0], 2) << "only the first layer below the water";
}

TEST(ApparentSeismicLookup, MatchesABoundaryWithinATenthOfAMillimetre) {
  auto f = filled(kTwoLayers, 2, 0.2, 0.0, 1.0, 3.0, -4.0);
  // 0.00005 m is inside the matching tolerance, so a level that is slightly off still finds its
  // boundary.
  EXPECT_NEAR(look_up(*f.record, -4.00005, -10.0).kh[0], 0.30, 1e-12) << "matched to the boundary";
  // 0.0002 m below the boundary lies inside layer 2, whose top value is taken.
  EXPECT_NEAR(look_up(*f.record, -4.0002, -10.0).kh[0], 0.30, 1e-12);
  // The top value of layer 1 is 0.20, so 0.30 shows that the lower end was read.
  EXPECT_NEAR(look_up(*f.record, -3.9998, -4.0).kh[1], 0.30, 1e-12) << "inside layer 1: its bottom value";

  ScratchFolder dir;
  // The record ends at -10; a level below the last layer stops the run instead of reusing the
  // nearest value.
  auto outside = test::run_engine_routine(dir.path(), "", [&] { look_up(*f.record, -12.0, -13.0); });
  EXPECT_EQ(outside.exit_code, 1);
  EXPECT_EQ(outside.boxes, std::vector<std::string>{"error\t見かけの震度構造体に該当する土層がありません。\tOK"});
}

// With water at the crown every layer is submerged, so kh' is 0.30 throughout and each difference
// comes from the rule. Rule 3 reduces by depth: -6 lies 4 m above DL - 10, so 4/10 · 0.30 = 0.12.
// Rules 1 and 4 give 0 at the lower end even for the layer ending at -6. Rule 2 keeps 0.30 until
// DL - 10 is reached.
TEST(ApparentSeismicClayRule, BetweenTheSeabedAndTenMetresBelow) {
  // DL 0: sand down to -2, clay layers -2..-6, -6..-10 and -10..-14; water at the crown.
  const std::vector<Boundary> rows = {{5.0, 18, 10, 20, 0},  {-2.0, 18, 10, 20, 1}, {-6.0, 18, 10, 20, 1},
                                      {-10.0, 18, 10, 20, 1}, {-14.0, 0, 0, 0, 0}};
  struct Case {
    int rule;
    double layer1[2], layer2[2], layer3[2], dl_value;
  } cases[] = {
      // kh' 20/10·0.15 = 0.30 falls linearly to 0 at DL - 10: 8/10, 4/10, 0 of it.
      {3, {0.24, 0.12}, {0.12, 0.0}, {0.0, 0.0}, 0.30},
      {1, {0.30, 0.0}, {0.30, 0.0}, {0.0, 0.0}, 0.30},
      {4, {0.30, 0.0}, {0.30, 0.0}, {0.0, 0.0}, 0.30},
      {2, {0.30, 0.30}, {0.30, 0.0}, {0.0, 0.0}, 0.30},
  };
  for (const auto& c : cases) {
    auto f = filled(rows, 1, 0.15, 0.0, 5.0, 5.0, 0.0, c.rule);
    const Lookup l1 = look_up(*f.record, -2.0, -6.0);
    const Lookup l2 = look_up(*f.record, -6.0, -10.0);
    const Lookup l3 = look_up(*f.record, -10.0, -14.0);
    for (int e = 0; e < 2; ++e) {
      EXPECT_NEAR(l1.kh[e], c.layer1[e], 1e-12) << "rule " << c.rule << " end " << e;
      EXPECT_NEAR(l2.kh[e], c.layer2[e], 1e-12) << "rule " << c.rule << " end " << e;
      EXPECT_NEAR(l3.kh[e], c.layer3[e], 1e-12) << "rule " << c.rule << " end " << e;
    }
    // For rule 2 the value at DL is not compared, so its table entry has no effect.
    if (c.rule != 2) {
      EXPECT_NEAR(l1.kh_dl[0], c.dl_value, 1e-12) << "rule " << c.rule;
    }
  }
  // The passive side is never touched by the clay rule.
  auto passive = filled(rows, 1, 0.15, 0.0, 5.0, 5.0, 0.0, 3);
  // On the active side rule 3 would give 0 at -10; with side 1 the full 0.30 has to remain.
  passive.record->side = 1;
  EXPECT_NEAR(look_up(*passive.record, -6.0, -10.0).kh[1], 0.30, 1e-12);
}
