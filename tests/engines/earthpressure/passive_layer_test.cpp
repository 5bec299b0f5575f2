#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/earthpressure/passive_side.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;
using test::radians;

namespace {

// One passive sand layer in the seismic situation whose seismic angle exceeds its
// friction angle at the top and the bottom (phi + beta - theta < 0): both failure
// angles and both coefficients meet a negative root.
CaseTables steep_seismic_sand() {
  CaseTables t{};
  t.passive_count = 2;
  PassiveLayerRow& row = t.passive[0];
  row.top_level = -10.0;
  row.thickness = 5.0;
  row.soil_type = 0;
  row.friction_angle = radians(20);
  row.wall_friction[1] = radians(-10);
  row.seismic_angle[0] = radians(25);
  row.seismic_angle[1] = radians(26);
  row.overburden[0] = 20, row.overburden[1] = 60;
  t.passive[1].top_level = -15.0;
  return t;
}

const std::string kAngleQuestion =
    "waring\t砂質土受働崩壊角計算式の√内が負の値になりました．\\n\\n        受働崩壊角を0.0として計算を続行しますか？";
const std::string kCoefficientQuestion =
    "waring\t受働土圧係数計算式の√内が負の値になりました．\\n\\n      0.0として計算を続行しますか？";

}  // namespace

// The failure angles of top and bottom are asked for before the coefficients of
// top and bottom, so an answer file lists the two angle answers first.
TEST(PassiveSandQuestions, BothFailureAnglesAreAskedBeforeBothCoefficients) {
  test::EngineFolder folder;
  CaseTables t = steep_seismic_sand();
  auto all = folder.run("Yes\nYes\nYes\nYes\n", [&] { calc_passive_layer_angles(1, 0, t, 45.0, 45.0, 0); });
  EXPECT_EQ(all.exit_code, 0);
  EXPECT_EQ(all.boxes, (std::vector<std::string>{kAngleQuestion + "\tYes", kAngleQuestion + "\tYes",
                                                 kCoefficientQuestion + "\tYes", kCoefficientQuestion + "\tYes"}));
  EXPECT_EQ(t.passive[0].failure_angle[0], 0.0);
  EXPECT_EQ(t.passive[0].failure_angle[1], 0.0);
  EXPECT_GT(t.passive_pressure[0].coefficient[1], 0.0);

  // No to the bottom angle ends the run before any coefficient is asked for.
  t = steep_seismic_sand();
  auto stopped = folder.run("Yes\nNo\nYes\n", [&] { calc_passive_layer_angles(1, 0, t, 45.0, 45.0, 0); });
  EXPECT_EQ(stopped.exit_code, 1);
  EXPECT_EQ(stopped.boxes, (std::vector<std::string>{kAngleQuestion + "\tYes", kAngleQuestion + "\tNo"}));
  EXPECT_EQ(stopped.answers_left, "Yes\n");
}
