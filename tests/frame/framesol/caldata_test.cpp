// Reading CALDATA: groups, defaults, unit conversions and the start of a trial.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/frame/framesol/caldata_fixture.h"

namespace kpz::test {
namespace {

using framesol::ControlValues;
using framesol::FrameModel;

// Checks how parse_caldata turns CALDATA text into a FrameModel and its ControlValues. Many cases
// set members of the fixture, let it write the text and read it back through built_model, which
// also builds the mesh, so those inputs must be ones the mesh can place. Cases with hand-edited
// text, or with input meant for the reader alone, call parse_caldata directly. Refused input ends
// in a FrameStop, whose reason stop_reason hands back as a string to compare.
constexpr double kDegree = 3.1415927410125732 / 180.0;

TEST(ReadCaldata, ZeroControlValuesTakeTheirDefaultsAndANegativeOneStays) {
  Caldata c;
  // The fixture's own values equal the defaults, so without this line the checks below would pass
  // even if the reader put in no default.
  c.trial_step = c.trial_tolerance = c.iteration_tolerance = 0;
  ControlValues control;
  built_model(c, &control);
  EXPECT_EQ(control.trial_step, 0.1);
  EXPECT_EQ(control.trial_tolerance, 0.001);
  EXPECT_EQ(control.iteration_tolerance, 0.0001);

  c.trial_step = -0.5;
  built_model(c, &control);
  EXPECT_EQ(control.trial_step, -0.5);
}

TEST(ReadCaldata, StartOfTheEmbedmentTrial) {
  struct Case {
    double d, ratio, wall_top;
    int trial_mode;
    double embedment;
  };
  // An embedment of 0 asks for a trial (mode 1) that starts 0.1 m beyond ratio x wall top, rounded
  // to a tenth: 0.125 x 10 + 0.1 = 1.35, or 13.5 tenths, gives 1.4. Another value is taken as
  // given (mode 0), without its sign.
  const Case cases[] = {
      {0, 0.5, 12, 1, 6.1},   {0, 0.25, 10, 1, 2.6},  {0, 0.125, 10, 1, 1.4},  // 13.5 rounds up
      {7.3, 0.5, 10, 0, 7.3}, {-7.3, 0.5, 10, 0, 7.3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.d << " " << k.ratio << " " << k.wall_top);
    Caldata c;
    c.embedment = k.d;
    c.start_ratio = k.ratio;
    c.wall_top = k.wall_top;
    c.wall_tie_level = 0.8 * k.wall_top;
    auto m = built_model(c);
    EXPECT_EQ(m->trial_mode, k.trial_mode);
    EXPECT_DOUBLE_EQ(m->embedment, k.embedment);
  }
}

TEST(ReadCaldata, UnitsAreConvertedPerMetreOfWall) {
  Caldata c;  // type 1, W = 1.6
  c.point_loads = {{9.0, 16.0}};
  auto m = built_model(c);
  EXPECT_DOUBLE_EQ(m->tie_modulus, 200e6);
  // What exists once per tie is spread over the spacing, here 20 / 10000 / 1.6 = 0.00125; the
  // sheet pile wall runs on without gaps, so its inertia is only converted. The anchor spring
  // works out as 4000 x 0.3125 = 1250.
  EXPECT_DOUBLE_EQ(m->tie_area, 20.0 / 10000.0 / 1.6);
  EXPECT_DOUBLE_EQ(m->wall_modulus, 200e6);
  EXPECT_DOUBLE_EQ(m->section_inertia[1], 20000.0 / 1e8);
  EXPECT_DOUBLE_EQ(m->section_inertia[2], 10000.0 / 1e8 / 1.6);
  EXPECT_DOUBLE_EQ(m->anchor_spring_modulus, 4000.0 * (50.0 / 100.0 / 1.6));
  EXPECT_DOUBLE_EQ(m->point_load_value[1], 10.0);  // 16 kN per tie over 1.6 m
  EXPECT_EQ(m->anchor_tie_level, m->anchor_head_level);
  EXPECT_DOUBLE_EQ(m->anchor_length, 10.0);
}

TEST(ReadCaldata, AGroupMayRunOverLinesAndTheRestOfItsLastLineIsIgnored) {
  Caldata c;
  c.distributed_loads = {{6.0, 10.0, 2.0, 30.0}};
  std::string text = c.text();
  // The load row split over two lines, the point-load count followed by a stray value.
  const std::string row = "6.000000 10.000000 2.000000 30.000000\r\n";
  text.replace(text.find(row), row.size(), "6.000000 10.000000\r\n  2.000000,30.000000 99.0 text\r\n");
  // The first line holding a bare 0 is the point-load count, since the control values before it
  // carry decimals. The pattern and model type checked below come after both edited groups, so
  // they show that the reader did not lose its place.
  text.replace(text.find("\r\n0\r\n"), 5, "\r\n0 7 comment\r\n");
  FrameModel m;
  framesol::parse_caldata(m, text);
  EXPECT_EQ(m.point_load_count, 0);
  ASSERT_EQ(m.distributed_load_count, 1);
  EXPECT_EQ(m.distributed_load[1], (std::array<double, 4>{6.0, 10.0, 2.0, 30.0}));
  EXPECT_EQ(m.embedded_load_mode, 3);
  EXPECT_EQ(m.model_type, 1);
}

TEST(ReadCaldata, TypeTwoEndsAfterTheAnchorInertiaAndKeepsPerMetreValues) {
  Caldata c;
  c.model_type = 2;
  std::string text = c.text();
  ASSERT_EQ(text.find("50.000000"), std::string::npos);  // no width line
  FrameModel m;
  // The text goes on right where type 1 would have its width. A reader that still asked for one
  // would stop on the word; without a width or spacing to apply, inertia and spring modulus come
  // out undivided.
  framesol::parse_caldata(m, text + "garbage behind the last group\r\n");
  EXPECT_DOUBLE_EQ(m.section_inertia[2], 10000.0 / 1e8);
  EXPECT_DOUBLE_EQ(m.anchor_spring_modulus, 4000.0);
}

TEST(ReadCaldata, TieLevelOnTheAnchorageCountsOnlyForTypeTwoAndNeverAboveTheHead) {
  Caldata c;
  c.anchorage_tie = 7.0;
  EXPECT_EQ(built_model(c)->anchor_tie_level, 8.0);  // type 1: the head
  c.model_type = 2;
  EXPECT_EQ(built_model(c)->anchor_tie_level, 7.0);
  c.anchorage_tie = 9.0;
  EXPECT_EQ(built_model(c)->anchor_tie_level, 8.0);
}

TEST(ReadCaldata, RakedPileAnglesTakeTheirSignsFromThePile) {
  Caldata c;
  c.model_type = 3;
  c.angle_a = -12;
  c.angle_b = 15;
  auto m = built_model(c);
  // The sign given in CALDATA is dropped: pile a comes out positive, pile b negative. kDegree has
  // pi rounded to single precision; full double precision would be off by about 3 parts in 10^8,
  // too much for EXPECT_DOUBLE_EQ.
  EXPECT_DOUBLE_EQ(m->pile_a_angle, 12 * kDegree);
  EXPECT_DOUBLE_EQ(m->pile_b_angle, -15 * kDegree);
  EXPECT_DOUBLE_EQ(m->section_inertia[3], 8000.0 / 1e8 / 1.6);
  EXPECT_DOUBLE_EQ(m->pile_b_spring_modulus, 3000.0 * (60.0 / 100.0 / 1.6));
  EXPECT_DOUBLE_EQ(m->pile_a_area, 150.0 / 10000.0 / 1.6);
  EXPECT_DOUBLE_EQ(m->pile_b_area, 120.0 / 10000.0 / 1.6);
}

TEST(ReadCaldata, RoweSpringsWithTheNetPressureRuleUseActiveMinusAtRestPressure) {
  Caldata c;
  c.wall_spring_model = 4;
  // Depth mode 1 overrides the pattern given in the file, so 3 becomes load mode 1; with depth
  // mode 2 the 3 stays. The fixture writes this line for wall spring model 4 only.
  c.reaction_depth_mode = 1;
  c.embedded_pattern = 3;
  auto m = built_model(c);
  EXPECT_EQ(m->reaction_depth_mode, 1);
  EXPECT_EQ(m->embedded_load_mode, 1);
  c.reaction_depth_mode = 2;
  EXPECT_EQ(built_model(c)->embedded_load_mode, 3);
}

TEST(ReadCaldata, UnreadableFilesStopWithTheirReason) {
  Caldata c;
  const std::string full = c.text();
  struct Case {
    std::string text;
    std::string reason_part;
  };
  std::string not_number = full;
  // The comma separates values, so the reader takes 7 as the embedment and then fails on 3x in the
  // place of the start ratio.
  not_number.replace(not_number.find("7.300000"), 8, "7,3x");
  // The short texts end right at the value in question: 901 and 353 are refused as counts, before
  // any load row is missed.
  const Case cases[] = {
      {"", "空"},
      {full.substr(0, full.size() / 2), "ファイルが終わっています"},
      {not_number, "数値ではありません: 3x"},
      {"T\r\n0.1\r\n0\r\n0\r\n1.5\r\n", "整数ではありません: 1.5"},
      {"T\r\n0.1\r\n0\r\n0\r\n901\r\n", "集中荷重の数が多すぎます。   901  >   900"},
      {"T\r\n0.1\r\n0\r\n0\r\n0\r\n353\r\n", "分布荷重の数が多すぎます。   353  >   352"},
      {"T\r\n0.1\r\n0\r\n0\r\n0\r\n0\r\n3\r\n1 2 inf 4 5\r\n", "数値ではありません: inf"},
  };
  for (const Case& k : cases) {
    FrameModel m;
    std::string reason = stop_reason([&] { framesol::parse_caldata(m, k.text); });
    EXPECT_NE(reason.find(k.reason_part), std::string::npos) << reason;
  }
  Caldata bad_type;
  bad_type.model_type = 4;
  EXPECT_NE(stop_reason([&] { built_model(bad_type); }).find("モデル種別"), std::string::npos);
}

// A spring that pulls or vanishes, a member that bends or stretches the wrong way,
// a tie of no length, a tolerance no change can meet: refused with the line and the
// value as written, before any analysis. Levels, loads and the trial step may be 0
// or negative and are read as they are.
TEST(ReadCaldata, SizesAndTolerancesOfTheModelMustBeAboveZero) {
  struct Case {
    const char* name;
    int type;
    std::function<void(Caldata&)> change;
    std::string reason;
  };
  const Case cases[] = {
      {"trial tolerance", 1, [](Caldata& c) { c.trial_tolerance = -0.001; },
       "最大曲げモーメントの収束判定値が負です。(CALDATA 3行目: -0.001000)"},
      {"iteration tolerance", 1, [](Caldata& c) { c.iteration_tolerance = -0.01; },
       "地盤ばねの収束判定値が負です。(CALDATA 4行目: -0.010000)"},
      {"tie spacing", 2, [](Caldata& c) { c.tie_spacing = -1.6; },
       "タイ材間隔が0以下です。(CALDATA 16行目: -1.600000)"},
      {"tie modulus", 1, [](Caldata& c) { c.tie_modulus = -200; },
       "タイ材ヤング係数が0以下です。(CALDATA 17行目: -200.000000)"},
      {"tie area", 1, [](Caldata& c) { c.tie_area = 0; }, "タイ材断面積が0以下です。(CALDATA 18行目: 0.000000)"},
      {"tie length", 1, [](Caldata& c) { c.tie_length = 0; }, "タイ材水平長が0以下です。(CALDATA 19行目: 0.000000)"},
      {"wall spring constant", 1, [](Caldata& c) { c.wall_k = -1000000; },
       "矢板の横抵抗定数が0以下です。(CALDATA 21行目: -1000000.000000)"},
      {"wall modulus", 1, [](Caldata& c) { c.wall_modulus = 0; },
       "矢板ヤング係数が0以下です。(CALDATA 22行目: 0.000000)"},
      {"wall second moment", 1, [](Caldata& c) { c.wall_inertia = -20000; },
       "矢板断面二次モーメントが0以下です。(CALDATA 23行目: -20000.000000)"},
      {"anchor spring constant", 1, [](Caldata& c) { c.anchor_k = 0; },
       "控え工の横抵抗定数が0以下です。(CALDATA 25行目: 0.000000)"},
      {"anchor modulus", 1, [](Caldata& c) { c.anchor_modulus = 0; },
       "控え工ヤング係数が0以下です。(CALDATA 26行目: 0.000000)"},
      {"anchor second moment", 2, [](Caldata& c) { c.anchor_inertia = -10000; },
       "控え工断面二次モーメントが0以下です。(CALDATA 27行目: -10000.000000)"},
      {"anchor width", 1, [](Caldata& c) { c.anchor_width = 0; },
       "控え工の幅が0以下です。(CALDATA 28行目: 0.000000)"},
      {"rear pile spring constant", 3, [](Caldata& c) { c.anchor_k_b = -5; },
       "後杭の横抵抗定数が0以下です。(CALDATA 29行目: -5.000000)"},
      {"pile modulus", 3, [](Caldata& c) { c.anchor_modulus = -200; },
       "控え工ヤング係数が0以下です。(CALDATA 30行目: -200.000000)"},
      {"front pile second moment", 3, [](Caldata& c) { c.anchor_inertia = 0; },
       "控え工断面二次モーメントが0以下です。(CALDATA 31行目: 0.000000)"},
      {"rear pile second moment", 3, [](Caldata& c) { c.anchor_inertia_b = -8000; },
       "後杭断面二次モーメントが0以下です。(CALDATA 32行目: -8000.000000)"},
      {"rear pile width", 3, [](Caldata& c) { c.anchor_width_b = -60; },
       "後杭の幅が0以下です。(CALDATA 34行目: -60.000000)"},
      {"front pile area", 3, [](Caldata& c) { c.area_a = 0; }, "前杭断面積が0以下です。(CALDATA 35行目: 0.000000)"},
      {"rear pile area", 3, [](Caldata& c) { c.area_b = -120; },
       "後杭断面積が0以下です。(CALDATA 36行目: -120.000000)"},
      {"negative levels and trial step", 3,
       [](Caldata& c) {
         // Accepted by the reader alone: this test does not build the mesh, which would stop on a
         // point load below level 0.
         c.trial_step = -0.5;
         c.wall_top = -1;
         c.head = -2;
         c.wall_tie_level = -3;
         c.point_loads = {{-4.0, -12.0}};
       },
       ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Caldata c;
    c.model_type = k.type;
    k.change(c);
    FrameModel m;
    EXPECT_EQ(stop_reason([&] { framesol::parse_caldata(m, c.text()); }), k.reason);
  }
}

}  // namespace
}  // namespace kpz::test
