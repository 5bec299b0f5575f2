// Active-side intensities against closed-form hand values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engines/earthpressure/active_pressure.h"
#include "engines/kit/rounding.h"
#include "platform/textio.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

constexpr double kPi = 3.141592653589793;
double radians(double d) { return d * kPi / 180.0; }
double degrees(double r) { return r * 180.0 / kPi; }

// Horizontal Mononobe-Okabe (Coulomb for θ = 0) coefficient K·cos δ, vertical wall, level ground.
double coulomb_horizontal(double phi, double delta, double theta) {
  const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi - theta) / std::cos(delta + theta));
  const double k = std::pow(std::cos(phi - theta), 2) / (std::cos(theta) * std::cos(delta + theta) * std::pow(1 + root, 2));
  return k * std::cos(delta);
}

struct OneLayer {
  std::unique_ptr<CaseTables> tables = std::make_unique<CaseTables>();
  ActiveLayerRow& row() { return tables->active[0]; }
  LayerPressureRow& pressure() { return tables->active_pressure[0]; }
};

OneLayer one_layer(int soil_type, double top, double thickness, double overburden_top, double overburden_bottom,
                   double q, double c_top, double c_bottom) {
  OneLayer l;
  *l.tables = CaseTables{};
  l.tables->active_count = 2;
  ActiveLayerRow& r = l.row();
  r.top_level = top;
  r.thickness = thickness;
  r.soil_type = soil_type;
  r.overburden[0] = overburden_top;
  r.overburden[1] = overburden_bottom;
  r.surcharge[0] = r.surcharge[1] = q;
  r.cohesion[0] = c_top;
  r.cohesion[1] = c_bottom;
  l.tables->active[1].top_level = top - thickness;
  return l;
}

}  // namespace

TEST(ModifiedOkabe, WithoutCohesionItIsTheCoulombPressure) {
  struct Case {
    double phi, delta, theta;
  } cases[] = {{30, 15, 0}, {30, 15, degrees(std::atan(0.2))}, {35, 17.5, degrees(std::atan(0.15))}, {30, 0, 0}};
  for (const auto& c : cases) {
    const auto mu = modified_okabe_mu({0, radians(c.phi), radians(c.delta), 0, radians(c.theta)}, {0, 90, 10});
    ASSERT_TRUE(mu);
    // The stored angle is rounded to 0.1°; the pressure is flat around its maximum.
    const double stored = kit::round_angle(*mu, 1);
    const OkabeTerms t =
        modified_okabe_pressure({0, radians(c.phi), radians(c.delta), 0, radians(c.theta)}, {0, 90, 10}, stored);
    EXPECT_NEAR(t.intensity, 100 * coulomb_horizontal(radians(c.phi), radians(c.delta), radians(c.theta)), 0.002)
        << c.phi << " " << c.delta << " " << c.theta;
    EXPECT_DOUBLE_EQ(t.cohesion, 0.0);
  }
  // θ = δ = β = ψ = 0: μ = 45° + φ/2 and (Σγh + q) tan²(45° - φ/2).
  const auto mu = modified_okabe_mu({0, radians(30), 0, 0, 0}, {0, 90, 10});
  EXPECT_NEAR(degrees(*mu), 60.0, 1e-9);
  EXPECT_DOUBLE_EQ(modified_okabe_pressure({0, radians(30), 0, 0, 0}, {0, 90, 10}, radians(60)).intensity, 33.333);
}

TEST(ModifiedOkabe, WithCohesionOnLevelGroundItIsRankine) {
  // μ stays 45° + φ/2; p = (Σγh + q) Ka - 2c √Ka = 33.333 - 11.547.
  const auto mu = modified_okabe_mu({0, radians(30), 0, 0, 0}, {10, 90, 10});
  EXPECT_NEAR(degrees(*mu), 60.0, 1e-9);
  const OkabeTerms t = modified_okabe_pressure({0, radians(30), 0, 0, 0}, {10, 90, 10}, radians(60));
  EXPECT_DOUBLE_EQ(t.friction, 33.333);
  EXPECT_DOUBLE_EQ(t.cohesion, 11.547);
  EXPECT_DOUBLE_EQ(t.intensity, 21.786);
  // Nothing above the point: the angle from the friction terms alone.
  EXPECT_NEAR(degrees(*modified_okabe_mu({0, radians(30), 0, 0, 0}, {10, 0, 0})), 60.0, 1e-9);
  const OkabeTerms none = modified_okabe_pressure({0, radians(30), 0, 0, 0}, {10, 90, 10}, 0.00005);
  EXPECT_EQ(none.intensity, 0.0);
  EXPECT_EQ(none.friction, 0.0);
}

TEST(ModifiedOkabe, TheAngleMaximisesTheWedgeForce) {
  // Force on the wedge for a failure angle m (vertical wall, level ground): the
  // weight term with half the overburden (the wedge is a triangle) less the cohesion term.
  struct Case {
    double phi, delta, theta, c, overburden, q;
  } cases[] = {{30, 15, 11.3, 10, 90, 10}, {25, 10, 16.7, 20, 150, 5}, {35, 0, 8.5, 5, 40, 0}};
  for (const auto& k : cases) {
    const double phi = radians(k.phi), delta = radians(k.delta), theta = radians(k.theta);
    auto force = [&](double m) {
      const double d = k.overburden / 2 + k.q;
      const double denominator = std::cos(-m + phi + delta) * std::sin(m);
      return d * std::sin(m - phi + theta) * std::cos(m) / (std::cos(theta) * denominator) -
             k.c * std::cos(phi) / denominator;
    };
    double best = 0, best_force = -1e300;
    for (double m = radians(10); m < radians(89); m += radians(0.0001)) {
      if (force(m) > best_force) {
        best_force = force(m);
        best = m;
      }
    }
    const auto mu = modified_okabe_mu({0, phi, delta, 0, theta}, {k.c, k.overburden, k.q});
    ASSERT_TRUE(mu);
    EXPECT_NEAR(degrees(*mu), degrees(best), 0.001) << k.phi << " " << k.c;
  }
}

TEST(ModifiedOkabe, NegativeRadicandStopsTheRun) {
  // A seismic angle far beyond φ leaves P² - S² + Q² negative.
  EXPECT_FALSE(modified_okabe_mu({0, radians(10), 0, 0, radians(80)}, {0, 90, 10}));
  OneLayer l = one_layer(2, 0, 5, 90, 180, 10, 0, 0);
  l.row().friction_angle = radians(10);
  l.row().seismic_angle[0] = radians(80);
  ScratchFolder dir;
  auto outcome = test::run_engine_routine(dir.path(), "", [&] { calc_modified_okabe_mu(l.row(), kSeismic, 0); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes,
            std::vector<std::string>{"error\t(ERROR)-修正岡部式μの計算でルートの中がマイナス値になりました.\tOK"});
}

TEST(ActiveLayers, SandSolidifiedAndCphiLayersInThePersistentSituation) {
  Conditions c;
  struct Case {
    int soil_type;
    double c, expected_top, expected_bottom, angle;
  } cases[] = {
      // Ka = 1/3 (0.3333): 0.3333·(36 + 10), 0.3333·(86 + 10)
      {0, 0, 15.332, 31.997, 60.0},
      {3, 0, 0.0, 0.0, 60.0},
      // Rankine for c-phi: (Σγh + q)/3 - 2c/√3 with c = 10
      {2, 10, 46.0 / 3 - 11.547, 96.0 / 3 - 11.547, 60.0},
  };
  for (const auto& k : cases) {
    OneLayer l = one_layer(k.soil_type, 1.0, 5.0, 36, 86, 10, k.c, k.c);
    l.row().friction_angle = radians(30);
    calc_active_layer_pressures(nullptr, active_pressure_options(c), kPersistent, -10.0, 0, *l.tables);
    EXPECT_NEAR(l.pressure().intensity[0], k.expected_top, 0.0011) << "soil " << k.soil_type;
    EXPECT_NEAR(l.pressure().intensity[1], k.expected_bottom, 0.0011) << "soil " << k.soil_type;
    EXPECT_NEAR(degrees(l.row().failure_angle[0]), k.angle, 1e-9) << "soil " << k.soil_type;
    if (k.soil_type != 2) {
      EXPECT_DOUBLE_EQ(l.pressure().coefficient[1], 0.3333);
    }
  }
}

TEST(ActiveLayers, ClayComparesBothFormulasInThePersistentSituation) {
  // max(Σγh + q - 2c, Kc (Σγh + q)) with q = 10, c = 15, Kc = 0.5
  struct Case {
    int rule;
    double top, bottom;
  } cases[] = {
      {0, 15.0, 40.0},  // top: max(0, 15); bottom: max(40, 35)
      {1, 0.0, 40.0},
      {2, 15.0, 35.0},
  };
  for (const auto& k : cases) {
    Conditions c;
    c.persistent_clay_method = k.rule;
    c.consolidation_ratio = 0.5;
    c.clay_angle_active[kPersistent] = 45.0;
    OneLayer l = one_layer(1, -2.0, 4.0, 20, 60, 10, 15, 15);
    calc_active_layer_pressures(nullptr, active_pressure_options(c), kPersistent, -10.0, 0, *l.tables);
    EXPECT_DOUBLE_EQ(l.pressure().intensity[0], k.top) << "rule " << k.rule;
    EXPECT_DOUBLE_EQ(l.pressure().intensity[1], k.bottom) << "rule " << k.rule;
    EXPECT_NEAR(degrees(l.row().failure_angle[1]), 45.0, 1e-9);
  }
}

TEST(ActiveLayers, SeismicClayWithoutARootFollowsTheNegativeRootRule) {
  // R = 1 - 0.2 (100 + 20) / 10 < 0: question C1 (Yes), then 45° with θ = 0:
  // formula 1 gives Σγh + q - 2c = 100, or Σγh + q = 110 with the cohesion term dropped.
  struct Case {
    int rule;
    double top;
  } cases[] = {{2, 100.0}, {3, 110.0}};
  for (const auto& k : cases) {
    ScratchFolder dir;
    Conditions c;
    c.negative_root_method = k.rule;
    c.clay_seismic_method = 2;
    c.clay_seismic_formula = 2;
    c.clay_angle_active[kSeismic] = 30.0;
    OneLayer l = one_layer(1, -2.0, 4.0, 100, 100, 10, 5, 5);
    l.row().seismic_angle[0] = l.row().seismic_angle[1] = std::atan(0.2);
    ClayAngleLog log(dir / "NENRTFU.DAT");
    auto outcome = test::run_engine_routine(dir.path(), "Yes\nYes\n", [&] {
      log.start();
      calc_active_layer_pressures(&log, active_pressure_options(c), kSeismic, 0.0, 0, *l.tables);
    });
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.boxes.size(), 2u) << "one question per point";
    EXPECT_NEAR(degrees(l.row().failure_angle[0]), 45.0, 1e-9);
    EXPECT_DOUBLE_EQ(l.pressure().intensity[0], k.top) << "rule " << k.rule;
    EXPECT_EQ(read_file_bytes(dir / "NENRTFU.DAT").value_or(""), "-2.000\r\n-6.000\r\n");
  }
}

TEST(ActiveLayers, ClayMethodOneInterpolatesTheBottomBetweenDlAndDlMinus10) {
  // Layer DL-2 .. DL-6 (DL = 0). The bottom value comes in at DL - 10 (persistent
  // form Σγh + q - 2c with the band values) and is interpolated back to -6.
  Conditions c;
  c.clay_seismic_method = 1;
  c.clay_seismic_formula = 2;
  c.clay_angle_active[kSeismic] = 30.0;
  OneLayer l = one_layer(1, -2.0, 4.0, 40, 72, 10, 20, 20);
  ActiveLayerRow& r = l.row();
  r.overburden_dl[1] = 104;  // Σγh at DL - 10
  r.cohesion_dl[1] = 20;
  r.seismic_angle[0] = r.seismic_angle[1] = std::atan(0.1);
  calc_active_layer_pressures(nullptr, active_pressure_options(c), kSeismic, 0.0, 0, *l.tables);
  // Top: R = 1 - 0.1 (40 + 20) / 40 = 0.85, ζ = atan √0.85 → 0.1°; seismic form of formula 1.
  const double zeta = radians(std::round(degrees(std::atan(std::sqrt(0.85))) * 10) / 10);
  const double theta = std::atan(0.1);
  const double top = 50 * std::sin(zeta + theta) / (std::cos(theta) * std::sin(zeta)) -
                     20 / (std::cos(zeta) * std::sin(zeta));
  EXPECT_NEAR(l.pressure().intensity[0], top, 0.0011);
  // At DL - 10: 104 + 10 - 40 = 74; interpolated over 8 m: top + 4 (74 - top) / 8.
  EXPECT_NEAR(l.pressure().intensity[1], top + 4 * (74 - top) / 8, 0.0021);
  EXPECT_EQ(r.dl_band_rule, 1);
}
