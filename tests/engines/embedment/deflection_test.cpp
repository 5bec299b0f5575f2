#include <gtest/gtest.h>

#include <cmath>

#include "engines/embedment/deflection.h"
#include "engines/embedment/levels.h"
#include "platform/textio.h"
#include "tests/engines/embedment/embedment_harness.h"

using namespace kpz;
using namespace kpz::emb;

namespace {

void add_row(LoadTable& t, double top, double bottom, double p_top, double p_bottom, double point = 0.0) {
  LoadRow& row = t.rows[t.row_count++];
  row.depth[0] = top;
  row.depth[1] = bottom;
  row.pressure[0] = p_top;
  row.pressure[1] = p_bottom;
  row.point_force = point;
}

}  // namespace

TEST(Deflection, SupportRotationOfAUniformLoad) {
  // θ·EI at the lower support of a simply supported span under q: -qL³/24; the
  // three-point rule is exact for the quartic integrand.
  for (double span : {4.0, 7.5}) {
    LoadTable t{};
    add_row(t, 0.0, 2.0, 12.0, 12.0);
    add_row(t, 2.0, span, 12.0, 12.0);
    EXPECT_NEAR(calc_support_rotation(t), -12.0 * span * span * span / 24.0, 1e-6) << span;
  }
  // A point load P at a: -P·a(L² - a²)/(6L).
  LoadTable p{};
  add_row(p, 0.0, 2.0, 0.0, 0.0, 30.0);
  add_row(p, 2.0, 5.0, 0.0, 0.0);
  EXPECT_NEAR(calc_support_rotation(p), -30.0 * 2.0 * (25.0 - 4.0) / 30.0, 1e-9);
}

TEST(Deflection, FirstGridLevelLiesBelowTheSeabed) {
  struct Case {
    double seabed, first;
  } cases[] = {{-10.5, -11.0}, {0.0, -1.0}, {0.5, 0.0}, {-7.0, -8.0}, {-6.9995, -8.0}, {2.3, 2.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(first_grid_level(c.seabed), c.first) << c.seabed;
}

TEST(Deflection, CutKeepsThePointLoadOnlyWhereTheRowStillEndsAtIt) {
  LoadTable source{};
  add_row(source, 0.0, 2.0, 10.0, 10.0, 5.0);
  add_row(source, 2.0, 6.0, 10.0, 30.0, 7.0);
  LoadTable target{};
  int resume = 0;
  cut_load_table_at_depth(source, 4.0, resume, target);
  ASSERT_EQ(target.row_count, 2);
  EXPECT_DOUBLE_EQ(target.rows[0].point_force, 5.0);
  EXPECT_DOUBLE_EQ(target.rows[1].depth[1], 4.0);
  EXPECT_DOUBLE_EQ(target.rows[1].pressure[1], 20.0);
  EXPECT_EQ(target.rows[1].point_force, 0.0) << "the 7 kN/m acts below the support";
  EXPECT_EQ(resume, 0);
  cut_load_table_at_depth(source, 6.0, resume, target);
  EXPECT_DOUBLE_EQ(target.rows[1].point_force, 7.0);
  cut_load_table_at_depth(source, 2.0, resume, target);
  EXPECT_EQ(target.row_count, 1);
}

TEST(Deflection, ZeroRotationDepthInClosedForm) {
  // q = 10 kN/m2 from the tie down to s = 5 m (the seabed), -10 kN/m2 below it.
  // θ(L) = 0 gives s²(2L² - s²) = (L² - s²)², so L = s·√(2 + √2).
  set_datum(0.0);
  LoadTable source{};
  add_row(source, -2.0, 0.0, 0.0, 0.0);
  add_row(source, 0.0, 5.0, 10.0, 10.0);
  add_row(source, 5.0, 20.0, -10.0, -10.0);
  LoadTable target{};
  DeflectionEmbedmentRecord d{};
  const DeflectionInputs in{0, 0, 1.2, 5.0, 0.0, 0.5};
  calc_deflection_curve_embedment(in, source, target, d);
  const double root = 5.0 * std::sqrt(2.0 + std::sqrt(2.0));
  // Grid 5, 6, 7, 8, 9, 10 m: the change of sign between 9 and 10.
  EXPECT_EQ(d.zero_index, 6);
  EXPECT_DOUBLE_EQ(d.grid_depth[1], 6.0);
  EXPECT_LT(d.grid_rotation[4], 0.0);
  EXPECT_GT(d.grid_rotation[5], 0.0);
  EXPECT_NEAR(d.grid_depth[6], root, 0.0006);
  EXPECT_NEAR(d.zero_level, -root, 0.0006);
  EXPECT_DOUBLE_EQ(d.seabed_level, -5.0);
  EXPECT_NEAR(d.required_embedment, (root - 5.0) * 1.2, 0.001);
  EXPECT_NEAR(d.balance_length, 5.0 + (root - 5.0) * 1.2, 0.001);
  EXPECT_DOUBLE_EQ(d.rounded_length, 10.5);
  EXPECT_DOUBLE_EQ(d.toe_level, -10.5);
  // Reactions at the support: R_B = ΣM/L, T = ΣF - R_B of the loads down to L.
  const double sum_f = 50.0 - 10.0 * (root - 5.0);
  const double sum_m = 125.0 - 5.0 * (root * root - 25.0);
  EXPECT_NEAR(target.bottom_reaction, sum_m / root, 0.01);
  EXPECT_NEAR(target.tie_reaction, sum_f - sum_m / root, 0.01);
  EXPECT_NEAR(target.rows[target.row_count - 1].depth[1], root, 1e-4) << "the table ends at the support";
}

TEST(Deflection, NoZeroOfTheRotationStops) {
  LoadTable source{};
  add_row(source, 0.0, 5.0, 10.0, 10.0);
  add_row(source, 5.0, 8.0, 10.0, 10.0);
  LoadTable target{};
  DeflectionEmbedmentRecord d{};
  ScratchFolder work;
  auto outcome = test::run_in_folder(work, "", [&] {
    calc_deflection_curve_embedment({0, 0, 1.0, 5.0, 0.0, 0.5}, source, target, d);
  });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-たわみ曲線法たわみ角０点が検索出来ませんでした."));
}

TEST(Deflection, MaximumMomentOfASimpleBeam) {
  // q = 10 over a 6 m span, T = R_B = 30: Mmax = qL²/8 = 45 at 3 m (the shear is
  // zero right on a sample), zero moment only at the support.
  set_datum(0.0);
  LoadTable t{};
  add_row(t, -1.0, 0.0, 0.0, 0.0);
  add_row(t, 0.0, 6.0, 10.0, 10.0);
  t.tie_reaction = 30.0;
  t.bottom_reaction = 30.0;
  MomentCurve curve{};
  ScratchFolder work;
  auto outcome = test::run_in_folder(work, "", [&] { find_deflection_max_moment(0, 0, t, curve); });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(work / "CANDPICK.DAT")) << "one candidate asks nobody";
  ASSERT_EQ(curve.row_count, 13);  // 0, 0.5 .. 5.5, the support
  EXPECT_DOUBLE_EQ(curve.points[12].depth, 6.0);
  EXPECT_DOUBLE_EQ(curve.points[12].shear, -30.0);
  EXPECT_EQ(curve.max_row, 13);
  EXPECT_DOUBLE_EQ(curve.points[13].depth, 3.0);
  EXPECT_NEAR(curve.points[13].moment, 45.0, 1e-9);
  EXPECT_EQ(curve.second_row, 14);
  EXPECT_DOUBLE_EQ(curve.points[14].depth, 6.0) << "no change of sign: the lower support";
  EXPECT_EQ(curve.points[14].moment, 0.0);
}

TEST(Deflection, SeveralShearZerosAskCandpick) {
  // Loads +10, -10, +10 kN/m2 over 2 m each, T = 15, R_B = 5: the shear is zero at
  // 1.5, 2.5 and 5.5 m with moments 11.25, 8.75 and 31.25 (by hand).
  set_datum(0.0);
  auto table = [] {
    LoadTable t{};
    add_row(t, -1.0, 0.0, 0.0, 0.0);
    add_row(t, 0.0, 2.0, 10.0, 10.0);
    add_row(t, 2.0, 4.0, -10.0, -10.0);
    add_row(t, 4.0, 6.0, 10.0, 10.0);
    t.tie_reaction = 15.0;
    t.bottom_reaction = 5.0;
    return t;
  };
  ScratchFolder work;
  LoadTable t = table();
  MomentCurve curve{};
  auto outcome = test::run_in_folder(work, "1\n", [&] { find_deflection_max_moment(1, 0, t, curve); });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.answers_left, "");
  const int n = curve.row_count;
  EXPECT_DOUBLE_EQ(curve.points[n].depth, 2.5);
  EXPECT_NEAR(curve.points[n].moment, 8.75, 1e-9);
  // The zero of the moment after the first candidate: M = 15x - 5x² on 0..2 never
  // turns; the first negative moment decides.
  EXPECT_EQ(curve.second_row, n + 1);

  ScratchFolder cancelled;
  LoadTable u = table();
  outcome = test::run_in_folder(cancelled, "Cancel\n", [&] { find_deflection_max_moment(1, 0, u, curve); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(read_file_bytes(cancelled / "CANDPICK.DAT").value_or(""),
            "1\r\n0\r\n1\r\n  -1.500,    11.250\r\n  -2.500,     8.750\r\n  -5.500,    31.250\r\n");

  ScratchFolder outside;
  LoadTable v = table();
  outcome = test::run_in_folder(outside, "3\n", [&] { find_deflection_max_moment(1, 0, v, curve); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_FALSE(outcome.boxes.empty());
  EXPECT_EQ(outcome.boxes.back(), test::error_box("(ERROR)-候補選択結果が候補の範囲外です."));
}

TEST(Deflection, MomentsAtPositions) {
  set_datum(0.0);
  LoadTable t{};
  add_row(t, -1.0, 0.0, 0.0, 0.0);
  add_row(t, 0.0, 6.0, 10.0, 10.0);
  t.tie_reaction = 30.0;
  const double positions[] = {2.0, 9.0};
  MomentCurve curve{};
  calc_deflection_moments_at_positions(2, positions, t, curve, 0);
  ASSERT_EQ(curve.row_count, 2);
  EXPECT_NEAR(curve.points[0].moment, 30.0 * 2.0 - 10.0 * 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(curve.points[1].depth, 9.0);
  EXPECT_EQ(curve.points[1].moment, 0.0);
  EXPECT_EQ(curve.max_row, 0);
}
