// The installed sample quay wall as its condition file gives it to EPCALC: wall
// friction on both sides, the design seabed inside a clay layer, apparent seismic
// coefficients by the wedge ratio and the clay pressure interpolated down to DL - 10 m.
// Load tables of every case against pressures worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/earthpressure/driver.h"
#include "tests/engines/earthpressure/cal_dat_fixture.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;
using test::degrees;
using test::radians;

namespace {

double round_to(double x, int n) { return std::round(x * std::pow(10.0, n)) / std::pow(10.0, n); }
double tenth_degree(double angle) { return radians(round_to(degrees(angle), 1)); }

// Mononobe-Okabe (Coulomb for θ = 0), vertical wall, level ground; horizontal component,
// 4 decimals. δ is negative on the passive side.
double active_k(double phi_deg, double delta_deg, double theta) {
  const double phi = radians(phi_deg), delta = radians(delta_deg);
  const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi - theta) / std::cos(delta + theta));
  return round_to(std::pow(std::cos(phi - theta), 2) /
                      (std::cos(theta) * std::cos(delta + theta) * std::pow(1 + root, 2)) * std::cos(delta),
                  4);
}
double passive_k(double phi_deg, double delta_deg, double theta) {
  const double phi = radians(phi_deg), delta = radians(delta_deg);
  const double root = std::sqrt(std::sin(phi - delta) * std::sin(phi - theta) / std::cos(delta - theta));
  return round_to(std::pow(std::cos(phi - theta), 2) /
                      (std::cos(theta) * std::cos(delta - theta) * std::pow(1 - root, 2)) * std::cos(delta),
                  4);
}

// Arai-Yokoi: kh' = [2(S + Wsat + q) + γsat H] / [2(S + Wsub + q) + γ' H] · kh, 2 decimals.
double wedge_kh(double above_water, double w_sat, double w_sub, double q, double h, double g_sat, double g_sub) {
  return round_to((2 * (above_water + w_sat + q) + g_sat * h) / (2 * (above_water + w_sub + q) + g_sub * h) * 0.15, 2);
}

// Clay, comparison method with Kc = 0.5.
double clay_persistent(double weight, double q, double c) {
  return std::max(round_to(weight + q - 2 * c, 3), round_to(0.5 * (weight + q), 3));
}
double clay_seismic(double weight, double q, double c, double kh) {
  const double theta = tenth_degree(std::atan(kh));
  const double zeta = tenth_degree(std::atan(std::sqrt(1 - kh * (weight + 2 * q) / (2 * c))));
  const double p1 = (weight + q) * std::sin(zeta + theta) / (std::cos(theta) * std::sin(zeta)) -
                    c / (std::cos(zeta) * std::sin(zeta));
  return std::max(round_to(p1, 3), round_to(0.5 * (weight + q), 3));
}

// Land: sand 18/20 kN/m3 φ 30° from +3, clay 16 kN/m3 from -4 (c = 30 + 2 per m below -4),
// sand 18/20 φ 35° from -12; residual water +1.2, L.W.L. 0, DL -7. Effective weights
// γsat - 10.1. Σγh below +1.2: 32.4 + 9.9 per m, 83.88 at -4, 101.58 at -7, 131.08 at -12.
double land_weight(double z) {
  if (z >= 1.2) return 18.0 * (3.0 - z);
  if (z >= -4.0) return 32.4 + 9.9 * (1.2 - z);
  if (z >= -12.0) return 83.88 + 5.9 * (-4.0 - z);
  return 131.08 + 9.9 * (-12.0 - z);
}
double cohesion(double z) { return 30.0 + 2.0 * (-4.0 - z); }
// Sea: the same clay from DL -7, sand φ 35° from -12.
double sea_weight(double z) { return z >= -12.0 ? 5.9 * (-7.0 - z) : 29.5 + 9.9 * (-12.0 - z); }

test::CalDatFixture sample_quay_wall() {
  test::CalDatFixture f;
  f.clay_method = 0;  // intensity interpolated between DL and DL - 10 m, bottom value only
  f.compare_upper = f.compare_lower = 1;
  f.lwl = 0.0;
  f.residual_water = 1.2;
  f.superstructure = 3.0;
  f.tie = 1.0;
  f.seabed[0] = f.seabed[1] = -7.0;
  f.cohesion_ref = -4.0;
  f.bottom = -30.0;
  f.q_active[0] = 10.0;
  f.q_active[1] = 5.0;
  f.q_passive[0] = f.q_passive[1] = 0.0;
  f.kh = 0.15;
  f.apparent_mode = 3;
  f.hydrodynamic = 1;
  f.land = {{3.0, 18.0, 20.0, 0, 30.0}, {-4.0, 16.0, 16.0, 1, 0, 30.0, 2.0}, {-12.0, 18.0, 20.0, 0, 35.0}};
  f.sea = {{-7.0, 16.0, 16.0, 1, 0, 30.0, 2.0}, {-12.0, 18.0, 20.0, 0, 35.0}};
  f.forces[0].clear();
  f.forces[1].clear();
  for (int i = 0; i < 4; ++i) f.wall_friction[i] = i % 2 == 0 ? 15.0 : -15.0;
  return f;
}

// Hand values at the levels of one layer; the tables are linear in between.
struct HandLayer {
  double top, bottom, p_top, p_bottom;
  double at(double z) const { return p_top + (p_bottom - p_top) * (top - z) / (top - bottom); }
};

template <class Row, class Values>
void expect_pressures(const Row* rows, int count, const std::vector<HandLayer>& hand, Values values,
                      const char* side) {
  for (int i = 0; i + 1 < count; ++i) {
    const double z = rows[i].level, z2 = rows[i + 1].level;
    const auto l = std::find_if(hand.begin(), hand.end(),
                                [&](const HandLayer& h) { return h.top >= z - 1e-9 && h.bottom <= z2 + 1e-9; });
    ASSERT_NE(l, hand.end()) << side << " " << z << " .. " << z2;
    EXPECT_NEAR(values(rows[i])[0], l->at(z), 0.002) << side << " at " << z;
    EXPECT_NEAR(values(rows[i])[1], l->at(z2), 0.002) << side << " above " << z2;
  }
}

}  // namespace

TEST(SampleQuayWall, LoadTablesOfEveryCaseAgainstHandValues) {
  test::EngineFolder folder;
  sample_quay_wall().write(folder.path());
  test::write_furyoku(folder.path());
  std::vector<CaseState> cases;
  const auto outcome = folder.run("", [&] {
    run_earth_pressure_calculation([&](const CaseState& state) { cases.push_back(state); });
  });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_TRUE(outcome.boxes.empty()) << outcome.boxes.front();
  ASSERT_EQ(cases.size(), 6u);

  // kh' below the residual water (S = 32.4 above it, q = 5): sand to -4 0.21, clay 0.27,
  // sand below -12 0.30; sea side (no weight above the water) clay 0.41, sand 0.33.
  const double kh_sand = wedge_kh(32.4, 0, 0, 5, 5.2, 20, 9.9);
  const double kh_clay = wedge_kh(32.4, 104, 51.48, 5, 8, 16, 5.9);
  const double kh_deep = wedge_kh(32.4, 232, 98.68, 5, 18, 20, 9.9);
  const double kh_sea_sand = wedge_kh(0, 80, 29.5, 0, 18, 20, 9.9);
  EXPECT_DOUBLE_EQ(kh_sand, 0.21);
  EXPECT_DOUBLE_EQ(kh_clay, 0.27);
  EXPECT_DOUBLE_EQ(kh_deep, 0.30);
  EXPECT_DOUBLE_EQ(kh_sea_sand, 0.33);

  for (const CaseState& state : cases) {
    SCOPED_TRACE(testing::Message() << "situation " << state.situation << " case " << state.case_index);
    const LoadTables& t = state.loads;
    std::vector<HandLayer> active, passive;
    const double clay_sea_top = 2 * cohesion(-7.0), clay_sea_bottom = sea_weight(-12.0) + 2 * cohesion(-12.0);
    if (state.situation == kPersistent) {
      const double k30 = active_k(30, 15, 0), k35 = active_k(35, 15, 0), kp = passive_k(35, -15, 0);
      EXPECT_DOUBLE_EQ(k30, 0.2911);
      EXPECT_DOUBLE_EQ(k35, 0.2393);
      EXPECT_DOUBLE_EQ(kp, 6.3314);
      auto sand = [&](double k, double z) { return k * (land_weight(z) + 10.0); };
      auto clay = [&](double z) { return clay_persistent(land_weight(z), 10.0, cohesion(z)); };
      active = {{3.0, 1.2, sand(k30, 3.0), sand(k30, 1.2)},  // 2.911 .. 12.343
                {1.2, -4.0, sand(k30, 1.2), sand(k30, -4.0)},  // .. 27.328
                {-4.0, -12.0, clay(-4.0), clay(-12.0)},        // Kc(Σγh + q): 46.94 .. 70.54
                {-12.0, -30.0, sand(k35, -12.0), sand(k35, -30.0)}};
      passive = {{-7.0, -12.0, clay_sea_top, clay_sea_bottom},  // Σγh + 2c: 72 .. 121.5
                 {-12.0, -30.0, kp * sea_weight(-12.0), kp * sea_weight(-30.0)}};  // 186.776 .. 1315.032
    } else {
      const double k_air = active_k(30, 15, tenth_degree(std::atan(0.15)));
      const double k_wet = active_k(30, 15, tenth_degree(std::atan(kh_sand)));
      const double k_deep = active_k(35, 15, tenth_degree(std::atan(kh_deep)));
      const double kp = passive_k(35, -15, tenth_degree(std::atan(kh_sea_sand)));
      auto clay = [&](double z) { return clay_seismic(land_weight(z), 5.0, cohesion(z), kh_clay); };
      // Method 1: DL - 10 m (-17) by the persistent form with the clay carried on down,
      // then interpolated back to the layer bottom at -12.
      const double at_dl10 = clay_persistent(101.58 + 5.9 * 10, 5.0, cohesion(-17.0));  // 82.79
      const double at_bottom = round_to(clay(-7.0) + 5.0 * (at_dl10 - clay(-7.0)) / 10.0, 3);
      active = {{3.0, 1.2, k_air * 5.0, k_air * (land_weight(1.2) + 5.0)},
                {1.2, -4.0, k_wet * (land_weight(1.2) + 5.0), k_wet * (land_weight(-4.0) + 5.0)},
                {-4.0, -7.0, clay(-4.0), clay(-7.0)},  // 58.180 .. 69.648
                {-7.0, -12.0, clay(-7.0), at_bottom},  // 69.648 .. 76.219
                {-12.0, -30.0, k_deep * (land_weight(-12.0) + 5.0), k_deep * (land_weight(-30.0) + 5.0)}};
      passive = {{-7.0, -12.0, clay_sea_top, clay_sea_bottom},
                 {-12.0, -30.0, kp * sea_weight(-12.0), kp * sea_weight(-30.0)}};  // 139.019 .. 978.786
    }
    expect_pressures(t.active, t.active_count, active, [](const ActiveLoadRow& r) { return r.earth_pressure; },
                     "active");
    expect_pressures(t.passive, t.passive_count, passive,
                     [](const PassiveLoadRow& r) { return r.passive_intensity; }, "passive");
    EXPECT_NEAR(t.active[t.active_count - 1].level, -30.0, 1e-9);
    EXPECT_NEAR(t.active[t.seabed_row].level, -7.0, 1e-9);
    // Residual water: (1.2 - 0) · 10.1 = 12.12, from 0 at +1.2 linearly to the L.W.L.
    EXPECT_DOUBLE_EQ(t.residual_water_pressure, 12.12);
    for (int i = 0; i + 1 < t.active_count; ++i) {
      auto water = [](double z) { return z >= 1.2 ? 0.0 : z >= 0.0 ? 12.12 * (1.2 - z) / 1.2 : 12.12; };
      EXPECT_NEAR(t.active[i].residual_water[0], water(t.active[i].level), 0.0005) << t.active[i].level;
      EXPECT_NEAR(t.active[i].residual_water[1], water(t.active[i + 1].level), 0.0005) << t.active[i].level;
    }
  }
}
