#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engines/embedment/free_earth.h"
#include "engines/embedment/levels.h"
#include "platform/textio.h"
#include "tests/engines/embedment/embedment_harness.h"

using namespace kpz;
using namespace kpz::emb;

namespace {

void add_row(PressureTable& t, double top, double bottom, double p_top, double p_bottom) {
  t.rows[t.row_count++] = {{top, bottom}, {p_top, p_bottom}, {0.0, 0.0}};
}

// Bisection of a continuous f with a sign change on [lo, hi].
double bisect(const std::function<double(double)>& f, double lo, double hi) {
  const bool rising = f(lo) < 0.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if ((f(mid) < 0.0) == rising) lo = mid;
    else hi = mid;
  }
  return 0.5 * (lo + hi);
}

// One sand layer on each side, tie at level 0 (datum 0): active 10 kN/m2 from the
// tie down to 20 m, design seabed at 10 m, passive growing 10 kN/m2 per metre.
// Ma(D) = 5D², Mp(D) = 10(D³/3 - 5D² + 500/3).
struct OneLayerEachSide {
  PressureTable active{}, passive{};
  OtherForceSet forces{};
  OneLayerEachSide() {
    add_row(active, 0.0, 10.0, 10.0, 10.0);
    add_row(active, 10.0, 20.0, 10.0, 10.0);
    add_row(passive, 10.0, 20.0, 0.0, 100.0);
  }
  static double ma(double d) { return 5.0 * d * d; }
  static double mp(double d) { return 10.0 * (d * d * d / 3.0 - 5.0 * d * d + 500.0 / 3.0); }
};

EmbedmentInputs inputs(double gamma) { return {0, 0, gamma, -10.0, 0.0, 0.5}; }

}  // namespace

TEST(FreeEarth, TriangleResultantsAndMomentsAboutTheTie) {
  LoadTable t{};
  t.row_count = 1;
  t.rows[0].depth[0] = 2.0;
  t.rows[0].depth[1] = 5.0;
  t.rows[0].pressure[0] = 10.0;
  t.rows[0].pressure[1] = 20.0;
  t.rows[0].point_force = 3.0;
  const LoadSums sums = calc_load_resultants(true, t);
  const LoadRow& r = t.rows[0];
  // Upper triangle 3·10/2 at 2 + 3/3; lower 3·20/2 at 5 - 3/3; point force at 5.
  EXPECT_DOUBLE_EQ(r.resultant[0], 15.0);
  EXPECT_DOUBLE_EQ(r.lever_arm[0], 3.0);
  EXPECT_DOUBLE_EQ(r.moment[0], 45.0);
  EXPECT_DOUBLE_EQ(r.resultant[1], 30.0);
  EXPECT_DOUBLE_EQ(r.lever_arm[1], 4.0);
  EXPECT_DOUBLE_EQ(r.moment[1], 120.0);
  EXPECT_DOUBLE_EQ(r.point_moment, 15.0);
  EXPECT_DOUBLE_EQ(sums.force, 48.0);
  EXPECT_DOUBLE_EQ(sums.moment, 180.0);
  // ∫ p(z)·z dz over the row is the two triangle moments together.
  EXPECT_NEAR(r.moment[0] + r.moment[1], 165.0, 1e-9);
}

TEST(FreeEarth, LayerMomentCubicIsTheIntegralOfTheLoad) {
  struct Case {
    double z1, z2, p1, p2, m0;
  } cases[] = {{10.0, 14.0, 20.0, 60.0, 100.0}, {3.0, 4.5, 12.0, 9.0, 0.0}, {-2.0, 1.0, 0.0, 30.0, 7.5}};
  for (const auto& c : cases) {
    LoadTable t{};
    t.row_count = 1;
    t.rows[0].depth[0] = c.z1;
    t.rows[0].depth[1] = c.z2;
    t.rows[0].pressure[0] = c.p1;
    t.rows[0].pressure[1] = c.p2;
    const LayerCubic cubic = calc_layer_moment_cubic(t, 0, c.m0);
    const double k = (c.p2 - c.p1) / (2.0 * (c.z2 - c.z1));
    EXPECT_NEAR(cubic.cubic[0], 2.0 * k / 3.0, 0.001);
    EXPECT_NEAR(cubic.cubic[1], c.p1 / 2.0 + k * c.z1, 0.002);
    EXPECT_NEAR(cubic.cubic[2], c.p1 * c.z1, 0.002);
    EXPECT_EQ(cubic.cubic[3], c.m0);
    for (double x : {0.0, 0.5, 1.0, c.z2 - c.z1}) {
      // M0 + ∫ from z1 to z1 + x of p(z)·z dz, p(z) = p1 + 2k(z - z1).
      const double z = c.z1 + x;
      const double exact = c.m0 + c.p1 * (z * z - c.z1 * c.z1) / 2.0 +
                           2.0 * k * ((z * z * z - c.z1 * c.z1 * c.z1) / 3.0 - c.z1 * (z * z - c.z1 * c.z1) / 2.0);
      const double value = ((cubic.cubic[0] * x + cubic.cubic[1]) * x + cubic.cubic[2]) * x + cubic.cubic[3];
      // k and the coefficients are kept to 3 decimals.
      EXPECT_NEAR(value, exact, 0.05) << c.z1 << " x " << x;
    }
  }
}

TEST(FreeEarth, BalanceDepthSolvesGammaMaEqualsMp) {
  for (double gamma : {1.0, 1.2, 1.5}) {
    OneLayerEachSide f;
    LoadTable active{}, passive{};
    EmbedmentRecord e{};
    ScratchFolder work;
    auto outcome = test::run_in_folder(work, "", [&] {
      find_balance_depth(inputs(gamma), f.active, f.passive, active, passive, f.forces, e);
    });
    ASSERT_EQ(outcome.exit_code, 0) << gamma;
    EXPECT_TRUE(outcome.boxes.empty());
    const double d = bisect([&](double z) { return gamma * f.ma(z) - f.mp(z); }, 10.0, 20.0);
    EXPECT_NEAR(e.balance_depth, d - 10.0, 0.002) << gamma;
    EXPECT_NEAR(e.layer_top_level - e.layer_x, -d, 0.002);
    EXPECT_DOUBLE_EQ(e.layer_top_level, -10.0);
    EXPECT_DOUBLE_EQ(e.seabed_level, -10.0);
    EXPECT_DOUBLE_EQ(e.gamma, gamma);
    EXPECT_NEAR(e.gamma_ma_top, gamma * 500.0, 0.002);
    EXPECT_EQ(e.mp_top, 0.0);
    // Lever arms are kept to 3 decimals: 500 kN/m at 16.667 m instead of 16.6667 m.
    EXPECT_NEAR(e.gamma_ma_bottom, gamma * f.ma(20.0), 0.01);
    EXPECT_NEAR(e.mp_bottom, f.mp(20.0), 0.2);
    // Active: p1 10, k 0 -> (0, 5, 100, Ma(10)); passive: p1 0, k 5 -> (10/3, 50, 0, 0).
    EXPECT_DOUBLE_EQ(e.active.cubic[1], 5.0);
    EXPECT_DOUBLE_EQ(e.active.cubic[2], 100.0);
    EXPECT_DOUBLE_EQ(e.active.cubic[3], 500.0);
    EXPECT_DOUBLE_EQ(e.passive.cubic[0], 3.333);
    EXPECT_DOUBLE_EQ(e.passive.cubic[1], 50.0);
    EXPECT_DOUBLE_EQ(e.difference[3], -gamma * 500.0);
    // Pile from level 0 down to the balance point, rounded up to 0.5 m.
    EXPECT_NEAR(e.balance_length, d, 0.002);
    EXPECT_DOUBLE_EQ(e.rounded_length, std::ceil(e.balance_length / 0.5) * 0.5);
    EXPECT_DOUBLE_EQ(e.toe_level, -e.rounded_length);
  }
}

namespace {

// Two sign changes of γ·Ma - Mp below the seabed at 10 m (γ = 1): a strong passive
// layer 10..12 m, then a strong active layer 14..30 m. The roots, by hand:
// x² + 20x - 1 = 0 in the first (level -10 - x), x² + 28x - 43 = 0 in the second.
struct TwoBalances {
  PressureTable active{}, passive{};
  OtherForceSet forces{};
  TwoBalances() {
    add_row(active, 0.0, 10.0, 10.0, 10.0);
    add_row(active, 10.0, 12.0, 0.0, 0.0);
    add_row(active, 12.0, 14.0, 0.0, 0.0);
    add_row(active, 14.0, 30.0, 1000.0, 1000.0);
    add_row(passive, 10.0, 12.0, 1000.0, 1000.0);
    add_row(passive, 12.0, 14.0, 0.0, 0.0);
    add_row(passive, 14.0, 30.0, 0.0, 0.0);
  }
};

}  // namespace

TEST(FreeEarth, SeveralBalancesAskCandpick) {
  const double first = -10.0 - (-10.0 + std::sqrt(101.0));
  const double second = -14.0 - (-14.0 + std::sqrt(239.0));
  struct Case {
    const char* answer;
    double level;
  } cases[] = {{"0\n", first}, {"1\n", second}};
  for (const auto& c : cases) {
    TwoBalances f;
    LoadTable active{}, passive{};
    EmbedmentRecord e{};
    ScratchFolder work;
    std::string request;
    auto outcome = test::run_in_folder(work, c.answer, [&] {
      find_balance_depth(inputs(1.0), f.active, f.passive, active, passive, f.forces, e);
    });
    ASSERT_EQ(outcome.exit_code, 0) << c.answer;
    EXPECT_EQ(outcome.answers_left, "");
    EXPECT_NEAR(e.layer_top_level - e.layer_x, c.level, 0.001) << c.answer;
  }
}

TEST(FreeEarth, TheBalanceRequestListsLevelsAndABadAnswerStops) {
  TwoBalances f;
  LoadTable active{}, passive{};
  EmbedmentRecord e{};
  // A CANDPICK that echoes nothing: the request stays in the file and the run stops.
  struct Case {
    const char* answer;
    bool programs;
    const char* message;
  } cases[] = {
      {"2\n", true, "(ERROR)-候補選択結果が候補の範囲外です."},
      {"x\n", true, "(ERROR)-候補選択結果が候補の範囲外です."},
      {"Cancel\n", true, "(ERROR)-候補選択結果(CANDPICK.DAT)が書き込まれていません."},
      {"0\n", false, "(ERROR)-候補選択プログラム(CANDPICK)を実行できませんでした."},
  };
  for (const auto& c : cases) {
    ScratchFolder work, no_programs;
    auto outcome = test::run_in_folder(
        work, c.answer,
        [&] { find_balance_depth(inputs(1.0), f.active, f.passive, active, passive, f.forces, e); },
        c.programs ? test::kPrograms : no_programs.path());
    EXPECT_EQ(outcome.exit_code, 1) << c.answer;
    ASSERT_FALSE(outcome.boxes.empty()) << c.answer;
    EXPECT_EQ(outcome.boxes.back(), test::error_box(c.message)) << c.answer;
    if (std::string(c.answer) == "Cancel\n") {
      EXPECT_EQ(read_file_bytes(work / "CANDPICK.DAT").value_or(""), "0\r\n0\r\n2\r\n -10.050\r\n -15.460\r\n");
    }
  }
}

TEST(FreeEarth, OtherForcesActAtTheirOwnDepth) {
  // Active 10 kN/m2 from 0 to 10 m, seabed at 5 m; forces of 50 kN/m at 4 m and
  // 6 m and 20 kN/m also at 6 m.
  PressureTable active{}, passive{};
  add_row(active, 0.0, 5.0, 10.0, 10.0);
  add_row(active, 5.0, 10.0, 10.0, 10.0);
  add_row(passive, 5.0, 10.0, 0.0, 50.0);
  OtherForceSet forces{};
  forces.force_count = 3;
  const double depth[] = {4.0, 6.0, 6.0}, force[] = {50.0, 50.0, 20.0};
  for (int i = 0; i < 3; ++i) {
    forces.depth[i] = depth[i];
    forces.force[i] = force[i];
  }
  LoadTable a{}, p{};
  build_load_tables(active, passive, a, p, forces);
  ASSERT_EQ(a.row_count, 5);  // 999.9..0, 0..4, 4..5, 5..6, 6..10
  EXPECT_DOUBLE_EQ(a.rows[1].depth[1], 4.0);
  EXPECT_DOUBLE_EQ(a.rows[1].point_force, 50.0);
  EXPECT_DOUBLE_EQ(a.rows[3].depth[1], 6.0);
  EXPECT_DOUBLE_EQ(a.rows[3].point_force, 70.0) << "both forces at 6 m are kept";
  // Below the seabed the passive rows split with the active ones, so they still pair.
  ASSERT_EQ(p.row_count, 3);
  EXPECT_DOUBLE_EQ(p.rows[1].depth[1], 6.0);
  EXPECT_DOUBLE_EQ(p.rows[1].pressure[1], 10.0);
  EXPECT_DOUBLE_EQ(p.rows[2].depth[0], 6.0);
  const LoadSums sums = calc_load_resultants(true, a);
  // 10·10·10/2 from the load, 50·4 + 70·6 from the forces.
  EXPECT_NEAR(sums.moment, 500.0 + 200.0 + 420.0, 0.01);
  EXPECT_NEAR(sums.force, 100.0 + 120.0, 1e-9);

  ScratchFolder work;
  forces.depth[2] = 40.0;
  auto outcome = test::run_in_folder(work, "", [&] { build_load_tables(active, passive, a, p, forces); });
  EXPECT_EQ(outcome.exit_code, 1) << "a force below the loads cannot be carried";
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-その他外力の作用位置が荷重データの範囲外です."));
}

TEST(FreeEarth, SafetyFactorAtTheAdoptedToe) {
  OneLayerEachSide f;
  LoadTable active{}, passive{};
  EmbedmentRecord e{};
  calc_embedment_safety_factor(f.active, f.passive, active, passive, f.forces, -15.0, e);
  EXPECT_NEAR(e.toe_active_moment, f.ma(15.0), 0.01);
  EXPECT_NEAR(e.toe_passive_moment, f.mp(15.0), 0.05);
  EXPECT_DOUBLE_EQ(e.toe_depth, 15.0);
  EXPECT_DOUBLE_EQ(e.safety_factor, 1.48);  // 1666.7 / 1125

  ScratchFolder work;
  auto outcome = test::run_in_folder(
      work, "", [&] { calc_embedment_safety_factor(f.active, f.passive, active, passive, f.forces, -25.0, e); });
  EXPECT_EQ(outcome.exit_code, 1) << "a toe below the loads";
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法決定根入れ長の安全率が計算できませんでした."));
}

TEST(FreeEarth, NoBalanceStopsTheRun) {
  // The passive side never catches up.
  PressureTable active{}, passive{};
  add_row(active, 0.0, 10.0, 10.0, 10.0);
  add_row(active, 10.0, 12.0, 100.0, 100.0);
  add_row(passive, 10.0, 12.0, 1.0, 1.0);
  OtherForceSet forces{};
  LoadTable a{}, p{};
  EmbedmentRecord e{};
  ScratchFolder work;
  auto outcome = test::run_in_folder(
      work, "", [&] { find_balance_depth(inputs(1.0), active, passive, a, p, forces, e); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法つりあい深さが検索出来ませんでした."));
}

TEST(FreeEarth, AnEleventhBalanceIsRefused) {
  // Below the seabed, 1 m layers load alternately the passive and the active side,
  // each three times as hard as the one before: every layer turns the sign.
  PressureTable active{}, passive{};
  add_row(active, 0.0, 10.0, 10.0, 10.0);
  double p = 1000.0;
  for (int i = 0; i < 11; ++i, p *= 3.0) {
    const double top = 10.0 + i, bottom = top + 1.0;
    add_row(active, top, bottom, i % 2 ? p : 0.0, i % 2 ? p : 0.0);
    add_row(passive, top, bottom, i % 2 ? 0.0 : p, i % 2 ? 0.0 : p);
  }
  OtherForceSet forces{};
  LoadTable a{}, b{};
  EmbedmentRecord e{};
  ScratchFolder work;
  auto outcome = test::run_in_folder(
      work, "", [&] { find_balance_depth(inputs(1.0), active, passive, a, b, forces, e); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法つりあい深さの候補が10個を超えました."));
  EXPECT_FALSE(std::filesystem::exists(work / "CANDPICK.DAT")) << "nobody is asked";
}
