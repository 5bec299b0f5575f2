/*
 * Runs the exchange in which the passive-side engine asks for failure angles its clay formula
 * cannot give. The engine writes the layer's levels and angles to ANGLEDLG.DAT, the dialog program
 * puts the entered angles in their place, and the engine stores them in radians in the layer row.
 * Scripted lines answer message boxes and dialog alike in the order they come up, so a script must
 * follow the engine's sequence exactly. The parser is tested on its own first, then a good answer,
 * a cancelled dialog, a dialog that cannot answer, and the cases that must not ask.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engines/earthpressure/passive_side.h"
#include "standins/ANGLEDLG/angledlg.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;
using test::degrees;
using test::radians;

TEST(AngleDialogFile, ParsesRequestsAndAnswers) {
  // The second number of the header is read as the situation; the next line holds top level,
  // bottom level, top angle and bottom angle. A negative angle has to parse, because the engine
  // uses that slot to pass on a negative radicand.
  auto request = angledlg::parse_request("0 1 1 1\r\n-12.000000 -18.500000 40.540000 -0.250000\r\n");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->header, "0 1 1 1");
  EXPECT_EQ(request->situation, 1);
  EXPECT_DOUBLE_EQ(request->top_level, -12.0);
  EXPECT_DOUBLE_EQ(request->bottom_level, -18.5);
  EXPECT_DOUBLE_EQ(request->angle_top, 40.54);
  EXPECT_DOUBLE_EQ(request->angle_bottom, -0.25);
  // Header and levels come back from the request and only the two angles are replaced, each with
  // six decimals.
  EXPECT_EQ(angledlg::format_answer(*request, 40.0, 35.5),
            "0 1 1 1\r\n-12.000000 -18.500000 40.000000 35.500000\r\n");
  // Refused in turn: empty text, a missing second line, three numbers where four are needed, and a
  // header that is not numeric.
  for (const char* bad : {"", "0 1 1 1\r\n", "0 1 1 1\r\n-12 -18 40\r\n", "x 1 1 1\r\n1 2 3 4\r\n"})
    EXPECT_FALSE(angledlg::parse_request(bad)) << bad;

  // An answer is exactly two numbers, neither negative, with blanks or tabs around them. Zero is a
  // valid angle, so "0 0" must not be taken for an empty answer.
  struct Answer {
    const char* text;
    bool ok;
    double top, bottom;
  } answers[] = {{"40 35", true, 40, 35},  {" 40.5\t35 ", true, 40.5, 35}, {"0 0", true, 0, 0}, {"", false, 0, 0},
                 {"40", false, 0, 0},      {"40 -1", false, 0, 0},       {"40 x", false, 0, 0}, {"1 2 3", false, 0, 0}};
  for (const auto& a : answers) {
    auto angles = angledlg::parse_angles(a.text);
    EXPECT_EQ(angles.has_value(), a.ok) << a.text;
    // Both conditions are needed: a refused text has no angles to read, and one accepted wrongly
    // has already been reported above.
    if (angles && a.ok) {
      EXPECT_DOUBLE_EQ(angles->first, a.top);
      EXPECT_DOUBLE_EQ(angles->second, a.bottom);
    }
  }
}

namespace {

// One passive clay layer from -12 to -18 in the seismic situation, whose Okabe root
// exists at the top but not at the bottom (the seismic angle enters reversed).
CaseTables one_clay_layer() {
  CaseTables t{};
  // One layer takes two rows; the second only supplies the level where the first ends.
  t.passive_count = 2;
  PassiveLayerRow& row = t.passive[0];
  row.top_level = -12.0;
  row.thickness = 6.0;
  row.soil_type = 1;
  // With θ = -16.7° and y = 2c·cos θ/load + sin θ, the top gives y = 5.46 and y² - sin² θ = 29.7.
  // The bottom gives y = -0.19 and 0.037 - 0.083, below 0. Changing load or cohesion can move the
  // failing end and upset the scripts below.
  row.overburden[0] = 10, row.overburden[1] = 100;
  row.cohesion[0] = 30, row.cohesion[1] = 5;
  row.seismic_angle[0] = row.seismic_angle[1] = std::atan(0.3);
  t.passive[1].top_level = -18.0;
  return t;
}

// Worked out apart from the engine with the top values of one_clay_layer, about 46.5°. The
// constants here must follow any change to that layer.
double okabe_top_degrees() {
  const double theta = -std::atan(0.3), c = 30, load = 10;
  const double y = 2 * c * std::cos(theta) / load + std::sin(theta);
  return degrees((M_PI / 2 - std::atan(std::sin(theta) / std::sqrt(y * y - std::pow(std::sin(theta), 2)))) / 2);
}

const char* const kBottomNotice =
    "（地震時）粘性土崩壊角計算\t【土層 -18.000m】\\n\\n岡部の式による計算式の√内が負の値になりました．\\n\\n      指定の崩壊角計算方法で処理を続行します．\tOK";

}  // namespace

TEST(AngleDialog, TheEngineerGivesTheAnglesTheFormulaCannot) {
  test::EngineFolder folder;
  CaseTables t = one_clay_layer();
  // The bottom notice, then ANGLEDLG's answer.
  auto outcome = folder.run("OK\n40 35\n", [&] { calc_passive_layer_angles(1, 0, t, 45.0, 45.0, 1); });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.boxes, std::vector<std::string>{kBottomNotice});
  // Nothing left over proves that both lines were used, one by the notice and one by the dialog.
  EXPECT_EQ(outcome.answers_left, "");
  EXPECT_NEAR(degrees(t.passive[0].failure_angle[0]), 40.0, 1e-12);
  EXPECT_NEAR(degrees(t.passive[0].failure_angle[1]), 35.0, 1e-12);
  // The expected pressure is overburden plus twice the cohesion, 100 + 10 = 110; the entered 35°
  // does not enter into it.
  EXPECT_DOUBLE_EQ(t.passive_pressure[0].intensity[1], 100 + 2 * 5.0);
  EXPECT_EQ(*read_file_bytes(folder / "ANGLEDLG.DAT"), "0 1 1 1\r\n-12.000000 -18.000000 40.000000 35.000000\r\n");
}

TEST(AngleDialog, WithoutAnAnswerTheEngineAsksWhetherToEnd) {
  test::EngineFolder folder;
  CaseTables t = one_clay_layer();
  const std::string q1_cancel = "ﾒｯｾｰｼﾞ\t計算を終了します.\tCancel";
  // Cancelled dialog, Cancel (ask again), a dialog answer.
  auto again = folder.run("OK\n\nCancel\n30 31\n", [&] { calc_passive_layer_angles(1, 0, t, 45.0, 45.0, 1); });
  EXPECT_EQ(again.exit_code, 0);
  // The notice appears once although the dialog ran twice: Cancel goes back to the dialog, not to
  // the calculation that raised the notice.
  EXPECT_EQ(again.boxes, (std::vector<std::string>{kBottomNotice, q1_cancel}));
  EXPECT_NEAR(degrees(t.passive[0].failure_angle[1]), 31.0, 1e-12);

  // The first run has stored its angles in the table, so the second starts from a fresh one.
  t = one_clay_layer();
  auto ended = folder.run("OK\n\nOK\n", [&] { calc_passive_layer_angles(1, 0, t, 45.0, 45.0, 1); });
  EXPECT_EQ(ended.exit_code, 1);
  EXPECT_EQ(ended.boxes.back(), "ﾒｯｾｰｼﾞ\t計算を終了します.\tOK");
  // What the engine asked: the top angle in degrees (0.1 degree not yet applied), the bottom's negative radicand.
  auto request = angledlg::parse_request(*read_file_bytes(folder / "ANGLEDLG.DAT"));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->header, "0 1 1 1");
  EXPECT_DOUBLE_EQ(request->top_level, -12.0);
  EXPECT_DOUBLE_EQ(request->bottom_level, -18.0);
  // The file carries six decimals, hence the tolerance.
  EXPECT_NEAR(request->angle_top, okabe_top_degrees(), 1e-6);
  EXPECT_LT(request->angle_bottom, 0.0);
}

// With nobody to answer (no scripted line left, or a dialog program that cannot
// run) the exchange would start the dialog again forever; the run stops instead.
TEST(AngleDialog, ADialogThatCannotAnswerStopsTheRun) {
  test::EngineFolder folder;
  CaseTables t = one_clay_layer();
  auto outcome = folder.run("OK\n", [&] { calc_passive_layer_angles(1, 0, t, 45.0, 45.0, 1); });
  EXPECT_EQ(outcome.exit_code, 1);
  // back() on an empty vector is undefined, so the test has to stop here if no box was recorded.
  ASSERT_FALSE(outcome.boxes.empty());
  EXPECT_EQ(outcome.boxes.back(), "error\t(ERROR)-崩壊角入力プログラム(ANGLEDLG)を実行できません.\tOK");

  set_program_folder(folder.path());  // no ANGLEDLG there
  t = one_clay_layer();
  // The dialog's line is in the script this time, so only the absent program can be what stops the
  // run.
  auto missing = folder.run("OK\n40 35\n", [&] { calc_passive_layer_angles(1, 0, t, 45.0, 45.0, 1); });
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.boxes.back(), "error\t(ERROR)-崩壊角入力プログラム(ANGLEDLG)を実行できません.\tOK");
}

TEST(AngleDialog, OnlyTheSeismicSituationAsks) {
  test::EngineFolder folder;
  CaseTables t = one_clay_layer();
  // The script is empty, so a box or dialog raised here would find no answer.
  auto persistent = folder.run("", [&] { calc_passive_layer_angles(0, 0, t, -5.0, 45.0, 1); });
  EXPECT_EQ(persistent.exit_code, 0);
  EXPECT_TRUE(persistent.boxes.empty());
  EXPECT_NEAR(degrees(t.passive[0].failure_angle[0]), -5.0, 1e-12) << "a negative specified angle is stored as it is";
  EXPECT_FALSE(std::filesystem::exists(folder / "ANGLEDLG.DAT"));

  t = one_clay_layer();
  // The last argument is now 0: the given angles are used even in the seismic situation, and the
  // bottom without a root raises no question.
  auto specified = folder.run("", [&] { calc_passive_layer_angles(1, 0, t, 45.0, 42.0, 0); });
  EXPECT_TRUE(specified.boxes.empty());
  EXPECT_NEAR(degrees(t.passive[0].failure_angle[1]), 42.0, 1e-12);
}
