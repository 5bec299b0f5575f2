#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engines/earthpressure/coefficients.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;
using test::degrees;
using test::kPi;
using test::radians;

namespace {

// Maximum (or minimum) of f over (lo, hi): a grid, then golden-section refinement.
double extremum(const std::function<double(double)>& f, double lo, double hi, bool maximum) {
  const double sign = maximum ? 1.0 : -1.0;
  const int steps = 2000;
  double best = lo, best_value = -INFINITY;
  for (int i = 1; i < steps; ++i) {
    const double x = lo + (hi - lo) * i / steps;
    const double v = sign * f(x);
    if (v > best_value) best_value = v, best = x;
  }
  double a = best - (hi - lo) / steps, b = best + (hi - lo) / steps;
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 200; ++i) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    if (sign * f(c) > sign * f(d)) b = d;
    else a = c;
  }
  return (a + b) / 2;
}

struct Vec {
  double x, y;
};
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

struct Wedge {
  double horizontal_coefficient;  // of unit weight and unit height
  double failure_angle;           // radians
};

// Coulomb's trial wedge behind a wall of height 1 in soil of unit weight 1, with the
// inertia force kh W (kh = tan theta) acting on the wedge: the thrust is the extreme
// over the failure-plane angle (largest for the active, smallest for the passive side).
// The wall back leans by psi from the vertical away from the soil, the surface rises at beta.
Wedge coulomb_wedge(double beta, double phi, double delta, double psi, double theta, bool active) {
  const Vec a{0, 0}, b{-std::tan(psi), 1};
  const Vec wall{b.x - a.x, b.y - a.y}, surface{std::cos(beta), std::sin(beta)};
  const double wall_length = std::hypot(wall.x, wall.y);
  const Vec u{wall.x / wall_length, wall.y / wall_length};  // up the wall
  const Vec m{u.y, -u.x};                                    // wall normal into the soil
  const Vec p_dir{std::cos(delta) * m.x + std::sin(delta) * u.x, std::cos(delta) * m.y + std::sin(delta) * u.y};
  const double kh = std::tan(theta);
  auto thrust = [&](double zeta) {
    const Vec d{std::cos(zeta), std::sin(zeta)}, n{-std::sin(zeta), std::cos(zeta)};
    const double s = cross({b.x - a.x, b.y - a.y}, surface) / cross(d, surface);  // a + s d on the surface
    const Vec c{a.x + s * d.x, a.y + s * d.y};
    const double weight = std::fabs(cross(wall, {c.x - a.x, c.y - a.y})) / 2;
    // Friction on the plane opposes the wedge's slide: down the plane when active, up when passive.
    const double f = active ? 1.0 : -1.0;
    const Vec r_dir{std::cos(phi) * n.x + f * std::sin(phi) * d.x, std::cos(phi) * n.y + f * std::sin(phi) * d.y};
    // The inertia force points away from the land: toward the wall behind it, away from it in front.
    const Vec load{f * kh * weight, weight};  // minus (weight + inertia force)
    return cross(r_dir, load) / cross(r_dir, p_dir);
  };
  // The passive thrust grows without bound where the plane's reaction turns parallel
  // to the wall's; the wedges that can form lie below that angle.
  const double parallel = kPi / 2 - phi + std::atan2(p_dir.y, p_dir.x);
  const double lo = std::max(beta, 0.0) + 1e-4, hi = active ? radians(89.9) : parallel - 1e-4;
  const double zeta = extremum(thrust, lo, hi, active);
  return {2 * thrust(zeta) * std::cos(delta + psi), zeta};
}

struct SandCase {
  double phi, delta, psi, beta, theta;  // degrees
};

}  // namespace

TEST(SandCoefficients, MatchTheExtremeOfCoulombsTrialWedge) {
  const SandCase active[] = {
      {30, 15, 0, 0, 0},   {30, 0, 0, 0, 0},   {35, 17.5, 0, 10, 0},         {30, 15, 0, 0, degrees(std::atan(0.2))},
      {34, 15, 5, 0, 8.5}, {28, 10, -5, 5, 6}, {40, 20, 0, 0, degrees(std::atan(0.25))},
  };
  for (const auto& c : active) {
    const Wedge w = coulomb_wedge(radians(c.beta), radians(c.phi), radians(c.delta), radians(c.psi),
                                  radians(c.theta), true);
    const double args[] = {radians(c.beta), radians(c.phi), radians(c.delta), radians(c.psi), radians(c.theta)};
    EXPECT_NEAR(calc_active_coefficient({args[0], args[1], args[2], args[3], args[4]}), w.horizontal_coefficient, 6e-5)
        << c.phi << " " << c.delta << " " << c.psi << " " << c.beta << " " << c.theta;
    EXPECT_NEAR(degrees(calc_sand_failure_angle({args[0], args[1], args[2], args[3], args[4]}, 0)),
                degrees(w.failure_angle), 1e-3)
        << c.phi << " " << c.delta << " " << c.psi << " " << c.beta << " " << c.theta;
  }
  const SandCase passive[] = {
      {30, 0, 0, 0, 0}, {35, -15, 0, 0, 0}, {35, -15, 0, 0, 8.5}, {30, -10, 5, -5, 0}, {40, -20, 0, 0, 11.3},
  };
  for (const auto& c : passive) {
    const Wedge w = coulomb_wedge(radians(c.beta), radians(c.phi), radians(c.delta), radians(c.psi),
                                  radians(c.theta), false);
    const double args[] = {radians(c.beta), radians(c.phi), radians(c.delta), radians(c.psi), radians(c.theta)};
    EXPECT_NEAR(calc_passive_coefficient({args[0], args[1], args[2], args[3], args[4]}), w.horizontal_coefficient,
                6e-5 * std::max(1.0, w.horizontal_coefficient))
        << c.phi << " " << c.delta << " " << c.psi << " " << c.beta << " " << c.theta;
    EXPECT_NEAR(degrees(calc_sand_failure_angle({args[0], args[1], args[2], args[3], args[4]}, 1)),
                degrees(w.failure_angle), 1e-3)
        << c.phi << " " << c.delta << " " << c.psi << " " << c.beta << " " << c.theta;
  }
}

TEST(SandCoefficients, WorkedValues) {
  const double phi = radians(30);
  EXPECT_DOUBLE_EQ(calc_active_coefficient({0, phi, radians(15), 0, 0}), 0.2911);
  const double zeta = calc_sand_failure_angle({0, phi, radians(15), 0, 0}, 0);
  EXPECT_NEAR(degrees(zeta), 56.86, 0.005);
  EXPECT_NEAR(degrees(kit::round_angle(zeta, 1)), 56.9, 1e-9);
  EXPECT_DOUBLE_EQ(calc_active_coefficient({0, phi, 0, 0, 0}), 0.3333);
  EXPECT_NEAR(degrees(calc_sand_failure_angle({0, phi, 0, 0, 0}, 0)), 60.0, 1e-9);
  EXPECT_DOUBLE_EQ(calc_passive_coefficient({0, phi, 0, 0, 0}), 3.0);
  EXPECT_NEAR(degrees(calc_sand_failure_angle({0, phi, 0, 0, 0}, 1)), 30.0, 1e-9);
  // K (overburden + q cos psi / cos(psi - beta)): 0.3333 (50 + 10) = 19.998
  EXPECT_DOUBLE_EQ(calc_sand_pressure_intensity(0.3333, 50, 10, 0, 0), 19.998);
  // With beta = 10 and psi = 0 the surcharge counts 1 / cos 10: 0.5 (20 + 10 / 0.98481) = 15.077
  EXPECT_DOUBLE_EQ(calc_sand_pressure_intensity(0.5, 20, 10, 0, radians(10)), 15.077);
}

TEST(SandCoefficients, ANegativeRadicandIsAskedAbout) {
  test::EngineFolder folder;
  // theta larger than phi - beta: both active radicands are negative.
  const double beta = 0, phi = radians(30), delta = radians(15), psi = 0, theta = radians(35);
  const std::string s1 = "waring\t砂質土主働崩壊角計算式の√内が負の値になりました．\\n\\n        主働崩壊角を0.0として計算を続行しますか？";
  const std::string s3 = "waring\t主働土圧係数計算式の√内が負の値になりました．\\n\\n      0.0として計算を続行しますか？";
  double zeta = -1, k = -1;
  auto yes = folder.run("Yes\nYes\n", [&] {
    zeta = calc_sand_failure_angle({beta, phi, delta, psi, theta}, 0);
    k = calc_active_coefficient({beta, phi, delta, psi, theta});
  });
  EXPECT_EQ(yes.exit_code, 0);
  EXPECT_EQ(yes.boxes, (std::vector<std::string>{s1 + "\tYes", s3 + "\tYes"}));
  EXPECT_EQ(zeta, 0.0);
  // With the radicand taken as 0 the bracket is 1.
  const double expected = std::pow(std::cos(phi - theta), 2) / (std::cos(theta) * std::cos(delta + theta)) * std::cos(delta);
  EXPECT_NEAR(k, expected, 5e-5);

  auto no = folder.run("No\n", [&] { calc_sand_failure_angle({beta, phi, delta, psi, theta}, 0); });
  EXPECT_EQ(no.exit_code, 1);
  EXPECT_EQ(no.boxes, std::vector<std::string>{s1 + "\tNo"});
  auto no_k = folder.run("No\n", [&] { calc_active_coefficient({beta, phi, delta, psi, theta}); });
  EXPECT_EQ(no_k.exit_code, 1);

  // Passive side: phi + beta - theta < 0.
  auto passive = folder.run("Yes\nNo\n", [&] {
    EXPECT_EQ(calc_sand_failure_angle({0, radians(20), radians(-10), 0, radians(25)}, 1), 0.0);
    calc_passive_coefficient({0, radians(20), radians(-10), 0, radians(25)});
  });
  EXPECT_EQ(passive.exit_code, 1);
  EXPECT_EQ(passive.boxes,
            (std::vector<std::string>{
                "waring\t砂質土受働崩壊角計算式の√内が負の値になりました．\\n\\n        受働崩壊角を0.0として計算を続行しますか？\tYes",
                "waring\t受働土圧係数計算式の√内が負の値になりました．\\n\\n      0.0として計算を続行しますか？\tNo"}));
}

// Passive wall friction far beyond the friction angle (as a wall-friction factor of
// about 4 gives) puts the radicand at or past 1, where Kp grows without bound
// (phi 32, delta -60.2 deg: radicand 1.074, Kp 538). The run is refused, not fed
// an enormous resistance.
TEST(SandCoefficients, APassiveRadicandOfOneOrMoreIsRefused) {
  test::EngineFolder folder;
  const double phi = radians(32.3), delta = radians(-60.2);
  const double r = std::sin(phi - delta) * std::sin(phi) / std::cos(delta);
  ASSERT_GT(r, 1.0);
  auto refused = folder.run("", [&] { calc_passive_coefficient({0, phi, delta, 0, 0}); });
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.boxes, std::vector<std::string>{
                               "error\t(ERROR)-受働土圧係数計算式の√内が1以上になりました.壁面摩擦角などの条件を見直してください.\tOK"});
  // Ordinary passive friction stays far below the pole: phi 35, delta -15 gives Kp cos(delta) 6.3314.
  auto normal = folder.run("", [&] {
    EXPECT_NEAR(calc_passive_coefficient({0, radians(35), radians(-15), 0, 0}), 6.3314, 1e-4);
  });
  EXPECT_EQ(normal.exit_code, 0);
}

namespace {
// The port-standard clay angle maximises the thrust of a clay wedge of height H with
// sum gamma h = gamma H: P = (gamma H^2 / 2 + q H)(1 + tan theta cot zeta) - c H / (sin zeta cos zeta).
double clay_wedge_angle(double overburden, double q, double c, double theta) {
  auto thrust = [&](double zeta) {
    return (overburden / 2 + q) * (1 + std::tan(theta) / std::tan(zeta)) - c / (std::sin(zeta) * std::cos(zeta));
  };
  return extremum(thrust, radians(1), radians(89), true);
}
}  // namespace

TEST(ClayFailureAngle, PortStandardAndOkabeFormula) {
  test::EngineFolder folder;
  const double theta = std::atan(0.2);
  EXPECT_NEAR(degrees(calc_clay_seismic_failure_angle(nullptr, 1, {-5, 100, 10, 60, theta}, {0, 1, 0})), 41.81, 0.005);
  EXPECT_NEAR(degrees(calc_clay_seismic_failure_angle(nullptr, 1, {-5, 100, 10, 60, theta}, {1, 1, 0})), 40.54, 0.005);
  struct Case {
    double overburden, q, c, kh;
  } cases[] = {{100, 10, 60, 0.2}, {40, 0, 25, 0.15}, {250, 20, 200, 0.1}, {10, 5, 8, 0.25}};
  for (const auto& c : cases) {
    const double theta_c = std::atan(c.kh);
    EXPECT_NEAR(calc_clay_seismic_failure_angle(nullptr, 1, {0, c.overburden, c.q, c.c, theta_c}, {0, 1, 0}),
                clay_wedge_angle(c.overburden, c.q, c.c, theta_c), 1e-6)
        << c.overburden << " " << c.c;
  }
  auto silent = folder.run("", [&] {
    EXPECT_EQ(calc_clay_seismic_failure_angle(nullptr, 1, {0, 100, 10, 0.000001, theta}, {0, 1, 30}), -1.0);
    EXPECT_EQ(calc_clay_seismic_failure_angle(nullptr, 1, {0, 100, 10, 0.0, theta}, {1, 1, 30}), -1.0);
    EXPECT_NEAR(degrees(calc_clay_seismic_failure_angle(nullptr, 1, {0, 100, 10, 0.0, theta}, {0, 3, 30})), 30.0,
                1e-12);
  });
  EXPECT_TRUE(silent.boxes.empty());
}

TEST(ClayFailureAngle, NegativeRadicandsAreToldAndLogged) {
  test::EngineFolder folder;
  ClayAngleLog log(folder / "NENRTFU.DAT");
  log.start();
  const double theta = std::atan(0.3);
  // Port-standard: 1 - 0.3 (200 + 20) / 20 < 0. Okabe: c = 1 gives Y below sin theta... use a tiny c.
  const std::string c1 =
      "（地震時）粘性土崩壊角計算\t【土層 -12.500m】\\n\\n基準の方法による計算式の√内が負の値になりました．\\n港湾基準では地盤改良を行うなどの対策が必要とされています．\\n\\n指定の崩壊角計算方法で処理を続行しますか？";
  double yes_result = 0;
  auto yes = folder.run("Yes\n", [&] {
    yes_result = calc_clay_seismic_failure_angle(&log, 1, {-12.5, 200, 10, 10, theta}, {0, 1, 0});
    calc_clay_seismic_failure_angle(&log, 0, {-13.0, 200, 10, 10, theta}, {0, 1, 0});  // silent: no box, no line
  });
  EXPECT_EQ(yes.exit_code, 0);
  EXPECT_EQ(yes.boxes, std::vector<std::string>{c1 + "\tYes"});
  EXPECT_NEAR(yes_result, 1 - 0.3 * 220 / 20, 1e-12);
  EXPECT_EQ(*read_file_bytes(folder / "NENRTFU.DAT"), "-12.500\r\n");

  auto no = folder.run("No\n", [&] { calc_clay_seismic_failure_angle(&log, 1, {-1, 200, 10, 10, theta}, {0, 1, 0}); });
  EXPECT_EQ(no.exit_code, 1);
  EXPECT_EQ(*read_file_bytes(folder / "NENRTFU.DAT"), "-12.500\r\n");

  // Okabe with the seismic angle reversed (passive side): Y = 2c cos(-t)/(w + q) + sin(-t) < |sin t|.
  double okabe = 0;
  auto notice = folder.run("", [&] {
    okabe = calc_clay_seismic_failure_angle(&log, 1, {-20, 100, 0, 5, -theta}, {1, -1, 0});
  });
  EXPECT_EQ(notice.exit_code, 0);
  EXPECT_EQ(notice.boxes,
            std::vector<std::string>{"（地震時）粘性土崩壊角計算\t【土層 -20.000m】\\n\\n岡部の式による計算式の√内が負の値になりました．\\n\\n      指定の崩壊角計算方法で処理を続行します．\tOK"});
  const double y = 2 * 5 * std::cos(theta) / 100 - std::sin(theta);
  EXPECT_NEAR(okabe, y * y - std::pow(std::sin(theta), 2), 1e-12);
  EXPECT_EQ(*read_file_bytes(folder / "NENRTFU.DAT"), "-12.500\r\n") << "the notice is not logged";
}

TEST(ClayPressure, ComparisonMethod) {
  test::EngineFolder folder;
  const double theta = std::atan(0.2), zeta = radians(41.8);
  // Seismic form of formula 1: (w + q)(1 + tan theta cot zeta) - c / (sin zeta cos zeta).
  const double seismic_p1 = 110 * (1 + 0.2 / std::tan(zeta)) - 60 / (std::sin(zeta) * std::cos(zeta));
  ASSERT_NEAR(seismic_p1, 13.853, 0.0005);
  struct Case {
    int situation;
    double depth;
    int point, persistent_rule, formula_rule, clay_method;
    double term1, term2, adopted;
  } cases[] = {
      {1, 5, 0, 0, 1, 2, 13.853, 55.0, 55.0},        // Kc (w + q) = 0.5 * 110 is larger
      {1, 5, 0, 0, 2, 2, 13.853, kNotComputed, 13.853},
      {1, 5, 0, 0, 3, 2, kNotComputed, 55.0, 55.0},
      {1, 12, 0, 0, 2, 2, -10.0, kNotComputed, -10.0},  // 10 m or more below the seabed: persistent form
      {1, 5, 1, 0, 2, 1, -10.0, kNotComputed, -10.0},   // a layer bottom in the band, method 1
      {1, 5, 1, 0, 2, 2, 13.853, kNotComputed, 13.853},
      {0, 5, 0, 0, 1, 2, -10.0, 55.0, 55.0},
      {0, 5, 0, 1, 1, 2, -10.0, kNotComputed, -10.0},
      {0, 5, 0, 2, 1, 2, kNotComputed, 55.0, 55.0},
  };
  for (const auto& c : cases) {
    double t1 = 0, t2 = 0;
    const double adopted = calc_clay_seismic_pressure({c.situation, c.depth, 100, 10, 60, zeta, theta, c.point,
                                                       c.persistent_rule, 0.5, c.formula_rule, c.clay_method, 1.0},
                                                      t1, t2);
    EXPECT_NEAR(t1, c.term1, 1e-9) << c.situation << " " << c.depth << " " << c.formula_rule;
    EXPECT_NEAR(t2, c.term2, 1e-9);
    EXPECT_NEAR(adopted, c.adopted, 1e-9);
  }
  // Dropping the cohesion term leaves (w + q)(1 + tan theta cot zeta).
  double t1 = 0, t2 = 0;
  calc_clay_seismic_pressure({1, 5, 100, 10, 60, zeta, theta, 0, 0, 0.5, 2, 2, 0.0}, t1, t2);
  EXPECT_NEAR(t1, 110 * (1 + 0.2 / std::tan(zeta)), 0.0005);

  const std::string e1 = "error\t地震時粘性土の崩壊角が0.0のため土圧が計算できません.\\n\\n崩壊角既定値が0.0の可能性があります.\tOK";
  auto zero_angle = folder.run("", [&] {
    calc_clay_seismic_pressure({1, 5, 100, 10, 60, 0.0, theta, 0, 0, 0.5, 3, 2, 1.0}, t1, t2);
  });
  EXPECT_EQ(zero_angle.exit_code, 1) << "also when only formula 2 is wanted";
  EXPECT_EQ(zero_angle.boxes, std::vector<std::string>{e1});
  auto deep = folder.run("", [&] {
    calc_clay_seismic_pressure({1, 12, 100, 10, 60, 0.0, theta, 0, 0, 0.5, 1, 2, 1.0}, t1, t2);
  });
  EXPECT_EQ(deep.exit_code, 0) << "no angle check below DL - 10 m";
  EXPECT_DOUBLE_EQ(calc_clay_passive_pressure(100, 10, 60.0004), 230.001);
}

TEST(ClayPressure, AdjustmentBetweenSeabedAndTenMetresBelow) {
  const double dl = -10;
  struct Case {
    int situation;
    double top, thickness;
    double in_top, in_bottom, dl_value;
    int method, upper, lower;
    double out_top, out_bottom;
  } cases[] = {
      {0, -12, 4, 50, 40, 0, 1, 1, 1, 50, 40},       // persistent: unchanged
      {1, -6, 4, 50, 40, 0, 1, 1, 1, 50, 40},        // bottom exactly at DL
      {1, -22, 4, 50, 40, 0, 1, 1, 1, 50, 50},       // below DL - 10: compare_lower raises pb
      {1, -22, 4, 50, 40, 0, 1, 1, 0, 50, 40},
      {1, -12, 4, 20, 40, 0, 1, 0, 0, 20, 30.0},     // method 1: 20 + 4 (40 - 20) / (-12 - -20)
      {1, -16, 4, 50, 40, 0, 2, 1, 0, 50, 50},       // bottom at DL - 10, method 2
      {1, -16, 2, 50, 40, 0, 2, 1, 0, 50, 40},       // method 2 acts only at DL - 10
      {1, -12, 4, 30, 20, 45, 3, 1, 0, 45, 45},      // method 3: raised to the value at DL
      {1, -12, 4, 30, 50, 35, 4, 0, 0, 34.0, 42.0},  // method 4: 30 at DL to 50 at DL - 10, read at -12 and -16
      {1, -12, 4, 30, 50, 36, 4, 1, 0, 36.0, 42.0},
      {1, -12, 4, 30, 50, 35, 5, 1, 1, 30, 50},      // other methods: unchanged
  };
  for (const auto& c : cases) {
    double intensity[2] = {c.in_top, c.in_bottom};
    interpolate_clay_pressure_dl10(c.situation, c.top, c.thickness, intensity, c.dl_value, dl, c.method, c.upper,
                                   c.lower);
    EXPECT_NEAR(intensity[0], c.out_top, 1e-9) << c.top << " method " << c.method;
    EXPECT_NEAR(intensity[1], c.out_bottom, 1e-9) << c.top << " method " << c.method;
  }
}
