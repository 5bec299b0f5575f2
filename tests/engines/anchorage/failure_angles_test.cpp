// Failure angles of the anchor-side layers against the closed forms worked in
// python: sand φ 30°, δ 15°: ζa = 56.86°; δ −15°: ζp = 20.65°; with θ 10°: 46.90°.
// Clay σ 50, q 10, c 40, θ 10°: atan√(1 − 70·tan 10°/80) = 42.60°; σ 100, c 5 has
// no root, Okabe's formula gives 24.36°.

#include "engines/anchorage/failure_angles.h"

#include <gtest/gtest.h>

#include "engines/kit/rounding.h"
#include "standins/ANGLEDLG/angledlg.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::test;
using kpz::hke::HkeSoilTable;

// The four presets all differ, so an expected angle shows which slot was read: 43.0 in the
// negative-root check below can only come from slot 2.
kpz::hke::HkeConditions conditions() {
  kpz::hke::HkeConditions c;
  c.preset_failure_angle[0] = 45.0;
  c.preset_failure_angle[1] = 44.0;
  c.preset_failure_angle[2] = 43.0;
  c.preset_failure_angle[3] = 42.0;
  return c;
}

// Layer 0 sand (φ 30), layer 1 clay (σ 50 at the top, 100 at the bottom).
HkeSoilTable sand_over_clay(double clay_cohesion_bottom = 40.0) {
  // Positive wall friction suits the active side; the passive test flips its sign. Both layers
  // carry θ = 10° even for cases that must ignore it, so a wrongly applied θ would show up as 46.9
  // instead of 56.9 in the sand.
  HkeSoilTable t;
  t.count = 2;
  t.surcharge = 10.0;
  t.wall_friction = 15.0;
  auto& sand = t.layers[0];
  sand.soil_kind = 1;
  sand.friction_angle = 30.0;
  sand.top = 0;
  sand.bottom = 2;
  sand.seismic_angle[0] = sand.seismic_angle[1] = 10.0;
  auto& clay = t.layers[1];
  clay.soil_kind = 2;
  clay.top = 2;
  clay.bottom = 5;
  clay.overburden[0] = 50;
  clay.overburden[1] = 100;
  clay.cohesion_at[0] = 40;
  // Index 1 is the layer's bottom. Only this end varies, so lowering it to 5 removes the root
  // there while the top keeps its 42.6°.
  clay.cohesion_at[1] = clay_cohesion_bottom;
  clay.seismic_angle[0] = clay.seismic_angle[1] = 10.0;
  return t;
}

// Results are rounded to one decimal, so 56.86° is expected as 56.9. The last argument of the sand
// function picks active (0) or passive (1), and passive goes with a negative δ.
TEST(FailureAngles, ClosedForms) {
  kpz::kit::set_rounding_method(1);
  EXPECT_DOUBLE_EQ(kpz::hke::calc_sand_failure_angle_deg(0, 30, 15, 0, 0, 0), 56.9);
  EXPECT_DOUBLE_EQ(kpz::hke::calc_sand_failure_angle_deg(0, 30, -15, 0, 0, 1), 20.7);
  EXPECT_DOUBLE_EQ(kpz::hke::calc_sand_failure_angle_deg(0, 30, 15, 0, 10, 0), 46.9);
  EXPECT_DOUBLE_EQ(kpz::hke::calc_clay_seismic_failure_angle_deg(50, 10, 40, 10, 0, 0, 0), 42.6);
  // A negative return is the signal for "no root": 1 − 120·tan 10°/10 ≈ −1.12. The next two calls
  // show the ways round it, Okabe's formula or a given angle handed back unchanged.
  EXPECT_LT(kpz::hke::calc_clay_seismic_failure_angle_deg(100, 10, 5, 10, 0, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(kpz::hke::calc_clay_seismic_failure_angle_deg(100, 10, 5, 10, 1, 0, 0), 24.4);
  EXPECT_DOUBLE_EQ(kpz::hke::calc_clay_seismic_failure_angle_deg(100, 10, 5, 10, 0, 3, 41.5), 41.5);
}

TEST(FailureAngles, ActiveByCase) {
  kpz::kit::set_rounding_method(1);
  auto c = conditions();
  for (int k : {0, 2}) {
    // The angles are written into the table, so each case starts from a fresh one; a reused table
    // could pass on values left by the case before.
    auto t = sand_over_clay();
    kpz::hke::calc_anchor_active_angles(t, c, k);
    EXPECT_DOUBLE_EQ(t.layers[0].failure_angle[0], 56.9) << k;  // θ = 0 outside the seismic case
    EXPECT_DOUBLE_EQ(t.layers[1].failure_angle[1], 45.0) << k;
  }
  auto t = sand_over_clay();
  kpz::hke::calc_anchor_active_angles(t, c, 1);
  EXPECT_DOUBLE_EQ(t.layers[0].failure_angle[0], 46.9);
  EXPECT_DOUBLE_EQ(t.layers[1].failure_angle[0], 42.6);
  // No root at the bottom (c = 5): by "$√内負の値の場合の土圧の計算方法".
  for (auto [method, expected] : {std::pair{0, 43.0}, std::pair{1, 24.4}, std::pair{2, 45.0}}) {
    c.negative_root_method = method;
    t = sand_over_clay(5.0);
    kpz::hke::calc_anchor_active_angles(t, c, 1);
    EXPECT_DOUBLE_EQ(t.layers[1].failure_angle[1], expected) << method;
  }
}

// Kind 4 must give the same angle as kind 1 with the same φ and δ.
TEST(FailureAngles, SolidifiedReplacementSoilIsTakenAsSand) {
  kpz::kit::set_rounding_method(1);
  auto t = sand_over_clay();
  t.layers[0].soil_kind = 4;
  kpz::hke::calc_anchor_active_angles(t, conditions(), 0);
  EXPECT_DOUBLE_EQ(t.layers[0].failure_angle[0], 56.9);
}

TEST(FailureAngles, NegativePassiveClayAngleAsksAngleDialog) {
  kpz::kit::set_rounding_method(1);
  auto c = conditions();
  c.preset_failure_angle[1] = -1.0;  // a negative persistent default also asks
  auto t = sand_over_clay();
  t.wall_friction = -15.0;
  ScratchFolder work;
  // One answer line is enough because only the clay layer asks; its two numbers become the top and
  // bottom angles.
  auto outcome = run_in_folder(work, "40 35\n", [&] { kpz::hke::calc_anchor_passive_angles(t, c, 0); });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_DOUBLE_EQ(t.layers[0].failure_angle[0], 20.7);
  EXPECT_DOUBLE_EQ(t.layers[1].failure_angle[0], 40.0);
  EXPECT_DOUBLE_EQ(t.layers[1].failure_angle[1], 35.0);
  // HIKAE's request (side digit 1, the case, the layer's depths) as the dialog
  // answered it, with its angles in degrees.
  EXPECT_EQ(kpz::read_file_bytes(work.path() / "ANGLEDLG.DAT").value(),
            "1 0 1 1\r\n2.000000 5.000000 40.000000 35.000000\r\n");
}

TEST(FailureAngles, GivenAnglesCoverTheirLayers) {
  HkeSoilTable t;
  t.count = 3;
  // Four boundaries make three layers without gaps, each bottom being the next top.
  const double tops[4] = {0, 2, 5, 8};
  for (int i = 0; i < 3; ++i) {
    t.layers[i].top = tops[i];
    t.layers[i].bottom = tops[i + 1];
  }
  kpz::hke::ArbitraryPressureTable rows;
  rows.count = 2;
  rows.rows[0] = {0, 2, 50, 30};
  rows.rows[1] = {2, 8, 55, 25};  // spans layers 1 and 2
  // With 1 as first argument the fourth value of each row is used, 30 and 25 rather than 50 and
  // 55. A row spanning several layers gives each the same angle, without interpolation.
  kpz::hke::apply_arbitrary_failure_angles(1, t, rows);
  EXPECT_DOUBLE_EQ(t.layers[0].failure_angle[1], 30.0);
  EXPECT_DOUBLE_EQ(t.layers[1].failure_angle[0], 25.0);
  EXPECT_DOUBLE_EQ(t.layers[2].failure_angle[1], 25.0);
  rows.rows[1].top = 2.5;  // not a layer boundary
  ScratchFolder work;
  // A row edge inside a layer ends the run with exit code 1, so the call goes through the harness.
  auto outcome = run_in_folder(work, "", [&] { kpz::hke::apply_arbitrary_failure_angles(0, t, rows); });
  EXPECT_EQ(outcome.exit_code, 1);
}

}  // namespace

namespace {

TEST(FailureAngles, AngleDialogShowsTheAnchorageCaseAndDepths) {
  const auto request = kpz::angledlg::parse_request("1 2 1 1\r\n2.000000 5.000000 -1.000000 -1.000000\r\n");
  ASSERT_TRUE(request.has_value());
  const std::string text = kpz::angledlg::describe_request(*request);
  EXPECT_NE(text.find("けん引時"), std::string::npos) << text;
  EXPECT_NE(text.find("層上端の深さ 2.000 m"), std::string::npos) << text;
  EXPECT_NE(text.find("層下端の深さ 5.000 m"), std::string::npos) << text;
  // With side digit 0 the label drops the word for depth and the level keeps its minus sign.
  const auto front = kpz::angledlg::parse_request("0 1 1 1\r\n-12.000000 -18.000000 -1.000000 -1.000000\r\n");
  ASSERT_TRUE(front.has_value());
  EXPECT_NE(kpz::angledlg::describe_request(*front).find("層上端 -12.000 m"), std::string::npos);
}

}  // namespace
