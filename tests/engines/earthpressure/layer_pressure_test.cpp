// Design values, surcharges and seismic failure angles of the working rows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engines/earthpressure/layer_pressure.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

constexpr double kPi = 3.141592653589793;
double degrees(double radians) { return radians * 180.0 / kPi; }

// The surcharge factor fills both entries of its pair and the remaining entries are 1, so expected
// values move only through these four arguments and the rounding in the routine.
PartialFactorSet factors(double phi, double cohesion, double gamma, double surcharge) {
  return {phi, cohesion, gamma, {1.0, 1.0}, {surcharge, surcharge}, 1.0, 1.0, 1.0, 1};
}

}  // namespace

// The results end up in two places: the set keeps characteristic (_k) and design (_d) values side
// by side, while the rows of the table itself are overwritten with design values. Code that needs
// the entered values afterwards must read them from the set.
TEST(DesignValues, FactorsOnTanPhiUnitWeightCohesionAndSurcharge) {
  Conditions c;
  c.ground_shape = 1;
  c.surcharge_active[kPersistent] = 10.0;
  c.wall_friction_active[kPersistent] = 15.0;
  LayerTable t{};
  t.count = 3;
  t.rows[0] = {3.0, 18.0, 10.0, 20.0, 0, 30.0, 0, 0, 0, 0};
  t.rows[1] = {-2.0, 16.0, 6.0, 16.0, 1, 35.0, 10.0, 2.0, 4.0, 14.0};
  // The closing row carries only a level. It gives layer 1 its bottom at -7 and is not counted in
  // layer_count, hence 3 rows but 2 layers.
  t.rows[2].top_level = -7.0;
  auto set = std::make_unique<DesignValueSide>();
  *set = DesignValueSide{};
  apply_design_values(c, kPersistent, t, factors(0.8, 0.9, 1.1, 1.2), *set, kLand);

  EXPECT_EQ(set->layer_count, 2);
  // tan 30° · 0.8 = 0.46188 → 0.4619 → 24.8°
  EXPECT_DOUBLE_EQ(set->tan_friction_d[0], 0.4619);
  EXPECT_DOUBLE_EQ(set->friction_angle_d[0], 24.8);
  EXPECT_DOUBLE_EQ(t.rows[0].friction_angle, 24.8);
  EXPECT_DOUBLE_EQ(set->friction_angle_k[0], 30.0);
  // tan 35° · 0.8 = 0.5602 → 29.3°
  EXPECT_DOUBLE_EQ(set->tan_friction_d[1], 0.5602);
  EXPECT_DOUBLE_EQ(set->friction_angle_d[1], 29.3);
  EXPECT_DOUBLE_EQ(set->gamma_k[0][0], 18.0);
  EXPECT_DOUBLE_EQ(set->gamma_d[0][0], 19.8);
  EXPECT_DOUBLE_EQ(t.rows[1].effective_unit_weight, 6.6);
  // 4 · 0.9 and 14 · 0.9. Base cohesion and gradient take the same factor (10 → 9, 2 → 1.8), so
  // the cohesion formula still agrees with the values stored at the layer's ends.
  EXPECT_DOUBLE_EQ(set->cohesion_d[1][0], 3.6);
  EXPECT_DOUBLE_EQ(set->cohesion_d[1][1], 12.6);
  EXPECT_DOUBLE_EQ(t.rows[1].base_cohesion, 9.0);
  EXPECT_DOUBLE_EQ(t.rows[1].cohesion_gradient, 1.8);
  EXPECT_DOUBLE_EQ(set->bottom_level[1], -7.0);
  EXPECT_EQ(set->surcharge_count, 1);
  EXPECT_DOUBLE_EQ(set->surcharge_d[0][0], 12.0);  // 10 · 1.2
  EXPECT_DOUBLE_EQ(set->surcharge_d[0][1], 12.0);
  EXPECT_DOUBLE_EQ(set->wall_friction_d, 15.0);

  LayerTable unchanged{};
  unchanged.count = 2;
  unchanged.rows[0] = {3.0, 18.0, 10.0, 20.0, 0, 35.0, 0, 0, 0, 0};
  unchanged.rows[1].top_level = -1.0;
  // With a factor of 1 the four-decimal tangent must not shift the angle: atan 0.7002 lies just
  // under 35°, and rounding to one decimal restores 35.0.
  apply_design_values(c, kPersistent, unchanged, factors(1.0, 1.0, 1.0, 1.0), *set, kLand);
  EXPECT_DOUBLE_EQ(unchanged.rows[0].friction_angle, 35.0) << "tan 35° = 0.7002 gives 35.0° again";
}

TEST(LayerPreparation, SurchargesOnTheWorkingRowsOnly) {
  Conditions c;
  c.surcharge_active[kPersistent] = 10.0;
  c.surcharge_passive[kPersistent] = 5.0;
  auto t = std::make_unique<CaseTables>();
  *t = CaseTables{};
  t->active_count = 4;  // superstructure top, crown, one layer, closing row
  t->passive_count = 3;
  // Marks other than 0, so the checks can tell a row that was reset from one that was never
  // touched.
  t->active[0].failure_angle[0] = 1.0;
  t->active[1].failure_angle[0] = 1.0;
  CaseIndices idx;
  idx.land_crown = 1;
  idx.sea_dl = 0;
  // From land_crown on, the rows get the factored surcharge, 10 · 1.2 = 12 active and 5 · 1.2 = 6
  // passive, and row 1 has its failure angle reset to 0. Row 0 lies before the crown and keeps its
  // mark.
  prepare_persistent_layers(c, kPersistent, -4.0, factors(1, 1, 1, 1.2), idx, *t);
  EXPECT_DOUBLE_EQ(t->active[0].surcharge[0], 0.0) << "above the crown";
  EXPECT_DOUBLE_EQ(t->active[0].failure_angle[0], 1.0);
  EXPECT_DOUBLE_EQ(t->active[1].surcharge[0], 12.0);
  EXPECT_DOUBLE_EQ(t->active[2].surcharge[1], 12.0);
  EXPECT_DOUBLE_EQ(t->active[1].failure_angle[0], 0.0);
  EXPECT_DOUBLE_EQ(t->passive[1].surcharge[0], 6.0);

  // Still 12 from the persistent call, so it is cleared first; otherwise the old value could not
  // be told from one written by the seismic call.
  t->active[1].surcharge[0] = 0.0;
  prepare_persistent_layers(c, kSeismic, -4.0, factors(1, 1, 1, 1.2), idx, *t);
  EXPECT_DOUBLE_EQ(t->active[1].surcharge[0], 0.0) << "nothing in the seismic situation";
}

TEST(LayerPreparation, SeismicClayAngleFollowsTheNegativeRootRule) {
  // Port-standard method: R = 1 - tanθ (Σγh + 2q) / 2c = 1 - 0.2 · 120 / 10 < 0 at the top.
  ScratchFolder dir;
  struct Case {
    int rule;
    double top_degrees;
  } cases[] = {{2, 45.0}, {3, 45.0}};
  for (const auto& k : cases) {
    Conditions c;
    c.negative_root_method = k.rule;
    c.clay_seismic_method = 2;
    c.clay_seismic_formula = 1;
    c.clay_angle_active[kSeismic] = 30.0;
    auto t = std::make_unique<CaseTables>();
    *t = CaseTables{};
    t->active_count = 2;
    ActiveLayerRow& row = t->active[0];
    row.top_level = 0.0;
    row.thickness = 5.0;
    row.soil_type = 1;
    row.overburden[0] = 100.0;
    row.overburden[1] = 150.0;
    row.surcharge[0] = row.surcharge[1] = 10.0;
    row.cohesion[0] = 5.0;
    row.cohesion[1] = 200.0;
    row.seismic_angle[0] = row.seismic_angle[1] = std::atan(0.2);
    auto outcome = test::run_engine_routine(dir.path(), "", [&] { calc_seismic_failure_angles(c, -20.0, 0, *t); });
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_TRUE(outcome.boxes.empty()) << "no box in this step";
    // At the top R is 1 - 0.2 · (100 + 2 · 10) / (2 · 5) = -1.4, which has no real root; both
    // rules then give 45°, not the 30° entered for clay.
    EXPECT_NEAR(degrees(row.failure_angle[0]), k.top_degrees, 1e-9) << "rule " << k.rule;
    // Bottom: R = 1 - 0.2 · 170 / 400 = 0.915, ζ = atan √R = 43.7246° → whole seconds.
    const double expected = std::round(degrees(std::atan(std::sqrt(0.915))) * 3600.0) / 3600.0;
    // A second is about 0.00028°, far above the tolerance of 1e-9, so an angle left unrounded
    // would fail here.
    EXPECT_NEAR(degrees(row.failure_angle[1]), expected, 1e-9);
  }
}

TEST(LayerPreparation, SeismicRowsTakeTheApparentCoefficient) {
  Conditions c;
  c.surcharge_active[kSeismic] = 5.0;
  c.surcharge_passive[kSeismic] = 2.0;
  auto t = std::make_unique<CaseTables>();
  *t = CaseTables{};
  t->active_count = 2;
  t->active[0] = ActiveLayerRow{};
  t->active[0].top_level = 1.0;
  t->active[0].thickness = 5.0;
  t->active[0].soil_type = 0;
  // The working rows hold the friction angle in radians, while the soil tables further down take
  // 30 in degrees.
  t->active[0].friction_angle = 30.0 * kPi / 180.0;
  t->active[1].top_level = -4.0;
  t->passive_count = 2;
  t->passive[0].top_level = -4.0;
  t->passive[1].top_level = -10.0;
  CaseIndices idx;
  idx.land_crown = 0;
  idx.sea_dl = 0;

  auto active = std::make_unique<ApparentSeismicData>();
  auto passive = std::make_unique<ApparentSeismicData>();
  *active = ApparentSeismicData{};
  *passive = ApparentSeismicData{};
  LayerTable land{};
  land.count = 2;
  land.rows[0] = {1.0, 18, 10, 20, 0, 30, 0, 0, 0, 0};
  land.rows[1].top_level = -4.0;
  LayerTable sea{};
  sea.count = 2;
  sea.rows[0] = {-4.0, 18, 10, 20, 0, 30, 0, 0, 0, 0};
  sea.rows[1].top_level = -10.0;
  ApparentSeismicSettings s;
  s.method = 1;
  s.kh_digits = 2;
  s.seabed_level = -4.0;
  // Both fill calls share these settings, so start_level has to be set anew to the top of each
  // side's own column: +1 on land, -4 at sea.
  s.start_level = 1.0;
  active->side = 0;
  active->layer_count = 1;
  fill_apparent_seismic_data(s, 1.0, 0.15, 0.0, *active, land.rows.data());
  s.start_level = -4.0;
  passive->side = 1;
  passive->layer_count = 1;
  fill_apparent_seismic_data(s, 1.0, 0.15, 0.0, *passive, sea.rows.data());

  // Must follow both fill calls, since the coefficients and angles that reach the working rows
  // come from these two data sets.
  prepare_seismic_layers(c, kSeismic, -4.0, *active, *passive, factors(1, 1, 1, 1.2), idx, *t);
  EXPECT_DOUBLE_EQ(t->active[0].surcharge[0], 6.0);
  EXPECT_NEAR(t->active[0].apparent_kh[0], 0.30, 1e-12);  // 20/10 · 0.15
  EXPECT_EQ(t->active[0].kh_kind[1], 2);
  // atan 0.30 = 16.699°, rounded to one decimal.
  EXPECT_NEAR(degrees(t->active[0].seismic_angle[1]), 16.7, 1e-9);
  EXPECT_GT(t->active[0].failure_angle[0], 0.0) << "sand angle from the seismic formula";
  EXPECT_DOUBLE_EQ(t->passive[0].surcharge[1], 2.4);
  EXPECT_NEAR(t->passive[0].apparent_kh[0], 0.30, 1e-12);
}
