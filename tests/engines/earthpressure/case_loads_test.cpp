// Whole runs on condition files: the load tables of every case against pressures
// worked out by hand from the same soil data (textbook formulas written out here).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engines/earthpressure/driver.h"
#include "tests/engines/earthpressure/cal_dat_fixture.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;
using test::degrees;
using test::radians;

namespace {

// Halves go away from zero. Hand values are rounded at the same stages as stored ones, for example
// a coefficient of 0.33333 to 0.3333, since under a pressure of 250 even the fourth decimal shows
// in the result.
double round_to(double x, int n) { return std::round(x * std::pow(10.0, n)) / std::pow(10.0, n); }
// atan kh stored to 0.1°.
double seismic_angle(double kh) { return radians(round_to(degrees(std::atan(kh)), 1)); }

// Mononobe-Okabe coefficients for a vertical wall, level ground and no wall friction.
double active_k(double phi_deg, double theta) {
  const double phi = radians(phi_deg);
  // Needs phi not smaller than theta, otherwise the root is of a negative number and the result is
  // NaN.
  const double root = std::sqrt(std::sin(phi) * std::sin(phi - theta) / std::cos(theta));
  // For 30° and no earthquake the root is 0.5, which gives 0.75 / 1.5² = 0.3333.
  return round_to(std::pow(std::cos(phi - theta), 2) / (std::pow(std::cos(theta), 2) * std::pow(1 + root, 2)), 4);
}
double passive_k(double phi_deg, double theta) {
  const double phi = radians(phi_deg);
  const double root = std::sqrt(std::sin(phi) * std::sin(phi - theta) / std::cos(theta));
  return round_to(std::pow(std::cos(phi - theta), 2) / (std::pow(std::cos(theta), 2) * std::pow(1 - root, 2)), 4);
}

// Clay by the comparison method: the larger of the failure-wedge form (port-standard
// failure angle, to 0.1°) and Kc (Σγh + q).
double clay_seismic(double weight, double q, double c, double theta, double kc) {
  // Must not be negative, or the angle becomes NaN. The clay top in the layered test, weight 65.7,
  // q 5, c 24 and kh' 0.40, gives about 0.37 and an angle of 31.3°.
  const double r = 1 - std::tan(theta) * (weight + 2 * q) / (2 * c);
  const double zeta = radians(round_to(degrees(std::atan(std::sqrt(r))), 1));
  const double p1 = (weight + q) * std::sin(zeta + theta) / (std::cos(theta) * std::sin(zeta)) -
                    c / (std::cos(zeta) * std::sin(zeta));
  // Each form is rounded before the comparison, so the result is a value with three decimals
  // whichever one governs.
  return std::max(round_to(p1, 3), round_to(kc * (weight + q), 3));
}
// The cohesion form can fall low or below zero in strong clay, and then Kc governs. With weight
// 65.7, q 10, c 24 and Kc 0.5 the forms give 27.7 and 37.85, so 37.85 is returned.
double clay_persistent(double weight, double q, double c, double kc) {
  return std::max(round_to(weight + q - 2 * c, 3), round_to(kc * (weight + q), 3));
}

// c-phi soil: the wedge of largest force (searched, not solved), its angle stored to
// 0.1°, then friction and cohesion terms on that wedge.
double c_phi(double phi_deg, double theta, double c, double weight, double q) {
  const double phi = radians(phi_deg);
  // Returns the friction and cohesion parts apart, for a wedge at angle m, because they are
  // rounded separately at the end. The search and the final pressure share it with different
  // overburdens.
  auto terms = [&](double m, double overburden) {
    const double base = std::cos(m - phi) * std::sin(m);  // cos(ψ - m + φ + δ) sin(m - β)
    const double friction = overburden * std::sin(m - phi + theta) * std::cos(m) / (std::cos(theta) * base);
    return std::pair{friction, c * std::cos(phi) / base};
  };
  double best = 0, best_force = -1e300;
  // Steps of 0.0005° are far finer than the 0.1° to which the angle is rounded afterwards. The
  // start value of -1e300 lets the first wedge win even when its net force is negative.
  for (double m = radians(20); m < radians(89); m += radians(0.0005)) {
    // The force on the whole wedge uses half the weight plus q. The pressure at the depth itself,
    // below, uses the full weight plus q.
    const auto [friction, cohesion] = terms(m, weight / 2 + q);
    if (friction - cohesion > best_force) {
      best_force = friction - cohesion;
      best = m;
    }
  }
  // Without an earthquake the 30° soil gives 60°. For weight 136.5, q 10 and c 10 the parts are
  // then 146.5 / 3 = 48.833 and 11.547, a net pressure of 37.286.
  const auto [friction, cohesion] = terms(radians(round_to(degrees(best), 1)), weight + q);
  // Rounding the parts before subtracting can differ by 0.001 from rounding the difference.
  return round_to(friction, 3) - round_to(cohesion, 3);
}

// The hand values of one layer at its top and bottom; inside, the table is linear.
struct HandLayer {
  double top, bottom, p_top, p_bottom;
  // Returns p_top at the top and p_bottom at the bottom. The layer must have a thickness, since
  // the division is by top - bottom.
  double at(double z) const { return p_top + (p_bottom - p_top) * (top - z) / (top - bottom); }
};

// Finds the hand layer that contains a whole table interval, with a small tolerance for levels. An
// interval that crosses a hand boundary matches none: that is recorded as a failure, and the first
// layer is returned only so the test can go on. The list must not be empty.
const HandLayer& layer_of(const std::vector<HandLayer>& layers, double upper, double lower) {
  for (const auto& l : layers)
    if (l.top >= upper - 1e-9 && l.bottom <= lower + 1e-9) return l;
  ADD_FAILURE() << "no hand layer for " << upper << " .. " << lower;
  return layers.front();
}

template <class Row>
void expect_pressures(const Row* rows, int count, const std::vector<HandLayer>& hand,
                      std::function<const double*(const Row&)> values, const char* what) {
  // A table of n levels has n - 1 intervals, and the last row only closes the one above. Each row
  // holds the pressure at its own level and at the next row's level, so a jump at a layer boundary
  // shows as two different values at one elevation.
  for (int i = 0; i + 1 < count; ++i) {
    const HandLayer& l = layer_of(hand, rows[i].level, rows[i + 1].level);
    EXPECT_NEAR(values(rows[i])[0], l.at(rows[i].level), 0.003) << what << " row " << i << " at " << rows[i].level;
    EXPECT_NEAR(values(rows[i])[1], l.at(rows[i + 1].level), 0.003) << what << " row " << i << " bottom";
  }
}

void expect_levels(const std::vector<double>& actual, const std::vector<double>& expected) {
  // A wrong count ends only this helper, before the loop could index past the shorter list. The
  // calling test continues.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "row " << i;
}

// Runs the engine once in a folder of its own and returns a copy of every state it reports. No
// answers are supplied, and a message box of any kind fails the check below.
std::vector<CaseState> run_cases(const test::CalDatFixture& fixture) {
  test::EngineFolder folder;
  fixture.write(folder.path());
  test::write_furyoku(folder.path());
  std::vector<CaseState> cases;
  const auto outcome = folder.run("", [&] {
    run_earth_pressure_calculation([&](const CaseState& state) { cases.push_back(state); });
  });
  EXPECT_EQ(outcome.exit_code, 0);
  // The streamed text is evaluated only when the expectation fails, so front() is not reached on
  // an empty list.
  EXPECT_TRUE(outcome.boxes.empty()) << outcome.boxes.front();
  return cases;
}

std::vector<double> active_levels(const LoadTables& t) {
  std::vector<double> v;
  for (int i = 0; i < t.active_count; ++i) v.push_back(t.active[i].level);
  return v;
}
std::vector<double> passive_levels(const LoadTables& t) {
  std::vector<double> v;
  for (int i = 0; i < t.passive_count; ++i) v.push_back(t.passive[i].level);
  return v;
}

// Residual water 0 at the residual water level +1, 10.1 kN/m2 per m down to the L.W.L. 0, then constant.
double residual_water(double z) { return z >= 1.0 ? 0.0 : z >= 0.0 ? 10.1 * (1.0 - z) : 10.1; }

// Checks both ends of each interval. The constant part is 10.1 × (1 - 0), from the 1 m between the
// residual water level and the L.W.L.
void expect_residual_water(const LoadTables& t) {
  EXPECT_DOUBLE_EQ(t.residual_water_pressure, 10.1);
  for (int i = 0; i + 1 < t.active_count; ++i) {
    EXPECT_NEAR(t.active[i].residual_water[0], residual_water(t.active[i].level), 0.0005) << "row " << i;
    EXPECT_NEAR(t.active[i].residual_water[1], residual_water(t.active[i + 1].level), 0.0005) << "row " << i;
  }
}

// Crown +3, residual water +1, L.W.L. 0, DL -10, no wall friction; kh 0.15 and kh'
// by the unit-weight ratio (γsat 20: 0.30; 16: 0.40); effective weights γsat - 10.1.
test::CalDatFixture base_fixture() {
  test::CalDatFixture f;
  f.residual_water = 1.0;
  f.lwl = 0.0;
  f.superstructure = 3.0;
  f.tie = 1.5;
  f.seabed[0] = f.seabed[1] = -10.0;
  // The hand formulas have no wall friction term, so the fixture's default angles of 15° must go.
  for (double& w : f.wall_friction) w = 0.0;
  f.q_active[0] = 10.0;
  f.q_active[1] = 5.0;
  f.q_passive[0] = f.q_passive[1] = 0.0;
  f.kh = 0.15;
  f.apparent_mode = 1;
  // The default force at +2 would add a level of its own to the persistent table, as the first
  // test shows with its force.
  f.forces[0].clear();
  f.forces[1].clear();
  return f;
}

}  // namespace

TEST(CaseLoads, SandOnBothSidesInBothSituations) {
  test::CalDatFixture f = base_fixture();
  f.land = {{3.0, 18.0, 20.0, 0, 30.0}};
  f.sea = {{-10.0, 18.0, 20.0, 0, 35.0}};
  f.bottom = -20.0;
  f.hydrodynamic = 1;
  // Only the persistent situation has this force, so level 2.0 appears in its expected levels and
  // not in the seismic ones.
  f.forces[0] = {{"F", 5.0, 2.0}};
  const auto cases = run_cases(f);
  // An assertion, because with no cases the loop below would pass without checking anything.
  ASSERT_EQ(cases.size(), 6u);

  // Σγh: 18 above +1, then 9.9 per m.
  auto weight = [](double z) { return z >= 1.0 ? 18.0 * (3.0 - z) : 36.0 + 9.9 * (1.0 - z); };
  for (const CaseState& state : cases) {
    SCOPED_TRACE(testing::Message() << "situation " << state.situation << " case " << state.case_index);
    const LoadTables& t = state.loads;
    std::vector<HandLayer> active, passive;
    if (state.situation == kPersistent) {
      // One coefficient serves the whole depth. The layer is still cut at +1, where the weight per
      // metre changes from 18 to 9.9 and the pressure line bends, at 0.3333 × 46 = 15.33.
      const double k = active_k(30, 0);  // 0.3333
      active = {{3.0, 1.0, k * (weight(3.0) + 10), k * (weight(1.0) + 10)},
                {1.0, -20.0, k * (weight(1.0) + 10), k * (weight(-20.0) + 10)}};
      passive = {{-10.0, -20.0, 0.0, passive_k(35, 0) * 99.0}};  // Kp 3.6902
      expect_levels(active_levels(t), {3.0, 2.0, 1.5, 1.0, 0.0, -10.0, -20.0});
    } else {
      // Above the residual water kh applies, below it the larger kh'. The pressure therefore jumps
      // at +1 although the soil is the same, and the two hand layers hold different values there.
      const double above = active_k(30, seismic_angle(0.15)), below = active_k(30, seismic_angle(0.30));
      active = {{3.0, 1.0, above * (weight(3.0) + 5), above * (weight(1.0) + 5)},
                {1.0, -20.0, below * (weight(1.0) + 5), below * (weight(-20.0) + 5)}};
      passive = {{-10.0, -20.0, 0.0, passive_k(35, seismic_angle(0.30)) * 99.0}};
      // With the hydrodynamic pressure switched on, the curve between L.W.L. and DL is tabulated
      // every metre, which explains the extra levels.
      expect_levels(active_levels(t), {3.0, 1.5, 1.0, 0.0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10.0, -20.0});
      // Westergaard 7/8 · 0.15 · 10.1 · √(10 y) from the L.W.L. down to DL.
      for (int i = 0; i + 1 < t.active_count; ++i) {
        const double z = t.active[i].level, z2 = t.active[i + 1].level;
        // The row that starts at DL is excluded, so the interval below the seabed must carry zero
        // even though the curve has reached 13.256 there.
        const bool wet = z <= 0.0 && z > -10.0;
        auto w = [](double level) { return round_to(0.875 * 0.15 * 10.1 * std::sqrt(10.0 * -level), 3); };
        EXPECT_NEAR(t.active[i].hydrodynamic[0], wet ? w(z) : 0.0, 1e-9) << "row " << i;
        EXPECT_NEAR(t.active[i].hydrodynamic[1], wet ? w(z2) : 0.0, 1e-9) << "row " << i;
      }
    }
    // The row type is given explicitly because a lambda cannot be matched to the std::function
    // parameter by deduction.
    expect_pressures<ActiveLoadRow>(t.active, t.active_count, active,
                                    [](const ActiveLoadRow& r) { return r.earth_pressure; }, "active");
    expect_levels(passive_levels(t), {-10.0, -20.0});
    expect_pressures<PassiveLoadRow>(t.passive, t.passive_count, passive,
                                     [](const PassiveLoadRow& r) { return r.passive_intensity; }, "passive");
    expect_residual_water(t);
    EXPECT_NEAR(t.active[t.seabed_row].level, -10.0, 1e-9);
  }
}

TEST(CaseLoads, SandClayAndCphiLayersInBothSituations) {
  test::CalDatFixture f = base_fixture();
  // Clay: c = 20 + 2 per m below 0; c-phi: c = 10 throughout.
  f.land = {{3.0, 18.0, 20.0, 0, 30.0}, {-2.0, 16.0, 16.0, 1, 0, 20.0, 2.0}, {-14.0, 18.0, 20.0, 2, 30.0, 10.0, 0.0}};
  f.sea = {{-10.0, 18.0, 20.0, 0, 35.0}};
  f.bottom = -25.0;
  f.consolidation = 0.5;
  const auto cases = run_cases(f);
  ASSERT_EQ(cases.size(), 6u);

  // Σγh at the layer boundaries: 36 at +1, 65.7 at -2, 136.5 at -14, 245.4 at -25.
  for (const CaseState& state : cases) {
    SCOPED_TRACE(testing::Message() << "situation " << state.situation << " case " << state.case_index);
    const LoadTables& t = state.loads;
    std::vector<HandLayer> active;
    double kp;
    if (state.situation == kPersistent) {
      // Kc governs at both ends of the clay: 37.85 at -2 as against 27.7, and 73.25 at -14 as
      // against 50.5. The layer is therefore linear between its hand values.
      const double k = active_k(30, 0);
      active = {{3.0, 1.0, k * 10, k * 46},
                {1.0, -2.0, k * 46, k * 75.7},
                {-2.0, -14.0, clay_persistent(65.7, 10, 24, 0.5), clay_persistent(136.5, 10, 48, 0.5)},
                {-14.0, -25.0, c_phi(30, 0, 10, 136.5, 10), c_phi(30, 0, 10, 245.4, 10)}};
      kp = passive_k(35, 0);
    } else {
      const double k_air = active_k(30, seismic_angle(0.15)), k_wet = active_k(30, seismic_angle(0.30));
      // kh' depends on the saturated weight, so the clay at 16 uses 0.40 and the c-phi soil at 20
      // uses 0.30.
      const double clay_theta = seismic_angle(0.40), c_phi_theta = seismic_angle(0.30);
      active = {{3.0, 1.0, k_air * 5, k_air * 41},
                {1.0, -2.0, k_wet * 41, k_wet * 70.7},
                {-2.0, -14.0, clay_seismic(65.7, 5, 24, clay_theta, 0.5), clay_seismic(136.5, 5, 48, clay_theta, 0.5)},
                {-14.0, -25.0, c_phi(30, c_phi_theta, 10, 136.5, 5), c_phi(30, c_phi_theta, 10, 245.4, 5)}};
      kp = passive_k(35, seismic_angle(0.30));
    }
    // Both situations share these levels, as there is neither an outer force nor hydrodynamic
    // pressure here. The row at -10 is DL, which cuts the clay layer.
    expect_levels(active_levels(t), {3.0, 1.5, 1.0, 0.0, -2.0, -10.0, -14.0, -25.0});
    expect_pressures<ActiveLoadRow>(t.active, t.active_count, active,
                                    [](const ActiveLoadRow& r) { return r.earth_pressure; }, "active");
    // Passive sand from DL down, 15 m of 9.9 kN/m3.
    const std::vector<HandLayer> passive = {{-10.0, -25.0, 0.0, kp * 148.5}};
    // The single sea layer is also cut at -14, the land boundary, so the passive rows line up with
    // the active ones.
    expect_levels(passive_levels(t), {-10.0, -14.0, -25.0});
    expect_pressures<PassiveLoadRow>(t.passive, t.passive_count, passive,
                                     [](const PassiveLoadRow& r) { return r.passive_intensity; }, "passive");
    expect_residual_water(t);
  }
}
