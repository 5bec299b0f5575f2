/*
 * Exercises the checks that run on conditions after they are read from a file, and the message
 * boxes and exit codes they lead to. Most tests are tables of cases: each case changes a fresh
 * default fixture, load writes it and reads it back, and the check runs inside folder.run with
 * prepared answers. The recorded boxes are then compared as whole strings, so their text, order
 * and answers all count.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engines/earthpressure/checks.h"
#include "tests/engines/earthpressure/cal_dat_fixture.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

// One condition set as the engine holds it after reading. The tables start zeroed.
struct Loaded {
  Conditions conditions;
  LayerTable land{}, sea{};
};

// Goes through the real file, so values arrive with the shifts of the fixture writer applied. The
// defaults are set before the read so that they do not overwrite what the file supplies.
Loaded load(const test::EngineFolder& folder, const test::CalDatFixture& fixture) {
  fixture.write(folder.path());
  Loaded loaded;
  set_input_defaults(loaded.conditions);
  EXPECT_EQ(read_cal_dat(folder / "CAL_DAT.DAT", loaded.conditions, loaded.land, loaded.sea), 0);
  return loaded;
}

// Indexed by situation. A recorded box is its kind, its text and the answer, separated by tabs,
// and a line break in the text is kept as a backslash and an n.
const std::string kClayQuestion[2] = {
    "waring\t粘性土崩壊角既定値(常時)に0.0が設定されています．\\n\\nこのまま継続した場合、粘性土崩壊面の計算でエラーが発生する可能性があります．\\n\\nこのまま続行しますか？",
    "waring\t粘性土崩壊角既定値(地震時)に0.0が設定されています．\\n\\nこのまま継続した場合、粘性土崩壊面の計算でエラーが発生する可能性があります．\\n\\nこのまま続行しますか？"};
const std::string kWaterQuestion =
    "waring\t水の単位体積重量に0.0が設定されています．\\n\\n計算を続行した場合、残留水圧が作用しません．\\n\\nこのまま続行しますか？";

}  // namespace

TEST(CaseChecks, QuestionsAndTheirAnswers) {
  test::EngineFolder folder;
  // k and s are the case index and the situation passed to the check. The answers hold one line
  // per question, in the order asked. In these cases a "No" or an error box ends the run with exit
  // code 1, a "Yes" lets it go on.
  struct Case {
    const char* what;
    std::function<void(test::CalDatFixture&)> change;
    int k, s;
    std::string answers;
    int exit_code;
    std::vector<std::string> boxes;
  } cases[] = {
      {"fine", [](auto&) {}, 0, 0, "", 0, {}},
      {"persistent active clay angle 0, Yes", [](auto& f) { f.clay_angles[0] = 0; }, 0, 0, "Yes\n", 0, {kClayQuestion[0] + "\tYes"}},
      {"persistent passive clay angle 0, No", [](auto& f) { f.clay_angles[1] = 0; }, 0, 0, "No\n", 1, {kClayQuestion[0] + "\tNo"}},
      {"only case 0 asks", [](auto& f) { f.clay_angles[1] = 0; }, 1, 0, "", 0, {}},
      {"the seismic angles are not asked in the persistent situation", [](auto& f) { f.clay_angles[3] = 0; }, 0, 0, "", 0, {}},
      {"seismic passive clay angle 0", [](auto& f) { f.clay_angles[3] = 0.0; }, 0, 1, "No\n", 1, {kClayQuestion[1] + "\tNo"}},
      {"water unit weight 0", [](auto& f) { f.water = 0; }, 0, 0, "Yes\n", 0, {kWaterQuestion + "\tYes"}},
      {"water is asked after the clay angle", [](auto& f) { f.water = 0, f.clay_angles[0] = 0; }, 0, 0, "Yes\nNo\n", 1,
       {kClayQuestion[0] + "\tYes", kWaterQuestion + "\tNo"}},
      {"water only in the persistent situation", [](auto& f) { f.water = 0; }, 0, 1, "", 0, {}},
      {"river mode with the Arai-Yokoi formula", [](auto& f) { f.calc_mode = 1, f.apparent_mode = 3; }, 1, 0, "", 1,
       {"error\t(ERROR)-河川モードの場合、見かけの震度式に荒井・横井の提案式は選択できません.\tOK"}},
  };
  for (const auto& c : cases) {
    test::CalDatFixture fixture;
    c.change(fixture);
    // Rewrites the file in the shared folder, so nothing carries over from the previous case.
    Loaded in = load(folder, fixture);
    auto outcome = folder.run(c.answers, [&] { check_case_conditions(c.k, c.s, -10.0, in.conditions, in.land); });
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.what;
    EXPECT_EQ(outcome.boxes, c.boxes) << c.what;
  }
}

// The input questions repeat unchanged at every step of a seismic-coefficient
// trial: its first step (switch 1) asks them like a single run (no switch line),
// a later step (switch 2) runs on the first step's Yes.
TEST(CaseChecks, ALaterTrialStepAsksNoInputQuestionAgain) {
  test::EngineFolder folder;
  // trailer is raw text put after the last line of the file, and trial_step is what the reader
  // must make of it. An empty trailer reads as 0.
  struct Case {
    const char* trailer;
    int trial_step;
    std::vector<std::string> boxes;
  } cases[] = {
      {"", 0, {kClayQuestion[0] + "\tYes", kWaterQuestion + "\tYes"}},
      {" 1 $トライアル計算SW\r\n", 1, {kClayQuestion[0] + "\tYes", kWaterQuestion + "\tYes"}},
      {" 2 $トライアル計算SW\r\n", 2, {}},
  };
  for (const auto& c : cases) {
    test::CalDatFixture fixture;
    fixture.water = 0;
    fixture.clay_angles[0] = 0;
    fixture.write(folder.path());
    // The fixture has no member for this switch, so the line is appended to the bytes of the
    // finished file. It is converted to code page 932 first because its key holds Japanese text.
    std::string bytes = read_file_bytes(folder / "CAL_DAT.DAT").value() + to_cp932(c.trailer).value();
    write_file_bytes_atomic(folder / "CAL_DAT.DAT", bytes);
    Loaded in;
    set_input_defaults(in.conditions);
    ASSERT_EQ(read_cal_dat(folder / "CAL_DAT.DAT", in.conditions, in.land, in.sea), 0);
    EXPECT_EQ(in.conditions.trial_step, c.trial_step);
    // Both answers are on offer even in step 2. Its empty box list therefore shows that nothing
    // was asked, not that an answer was lacking.
    auto outcome = folder.run("Yes\nYes\n", [&] { check_case_conditions(0, 0, -10.0, in.conditions, in.land); });
    EXPECT_EQ(outcome.exit_code, 0) << c.trial_step;
    EXPECT_EQ(outcome.boxes, c.boxes) << c.trial_step;
  }
}

TEST(CaseChecks, ForcedValuesAndTheSeabedInClay) {
  test::EngineFolder folder;
  test::CalDatFixture fixture;
  fixture.arbitrary_input = 1;
  fixture.clay_method = 3;  // 4 in the file
  fixture.embedment_method = 1;
  fixture.moment_end = 0;
  // The method is read as 4 and the range end as 1, both one above the fixture's values. The
  // assertions fix this starting point, so the changes seen after the check are its own work.
  Loaded in = load(folder, fixture);
  ASSERT_EQ(in.conditions.clay_seismic_method, 4);
  ASSERT_EQ(in.conditions.moment_range_end, 1);
  // The check changes the conditions it is given: method 4 becomes 2 and range end 1 becomes 2.
  // The ground shape was 1 already and has to stay so.
  check_case_conditions(0, 0, -10.0, in.conditions, in.land);
  EXPECT_EQ(in.conditions.clay_seismic_method, 2);
  EXPECT_EQ(in.conditions.ground_shape, 1);
  EXPECT_EQ(in.conditions.moment_range_end, 2);

  // The clay layer of the fixture runs from -8 to -25.
  struct Case {
    // The result is 1 only for a DL strictly inside the clay: -10 and -24.9 count, the boundary -8
    // and the deeper -26 do not. Method 2 gives 0 even inside the clay.
    int clay_method;
    double dl;
    int in_clay;
  } cases[] = {{1, -10.0, 1}, {2, -10.0, 0}, {1, -8.0, 0}, {1, -26.0, 0}, {4, -24.9, 1}};
  for (const auto& c : cases) {
    // Loaded anew for each case because the check may alter the conditions. The method is then set
    // directly, so these numbers are the file's, not the page's.
    Loaded fresh = load(folder, test::CalDatFixture{});
    fresh.conditions.clay_seismic_method = c.clay_method;
    EXPECT_EQ(check_case_conditions(1, 0, c.dl, fresh.conditions, fresh.land), c.in_clay) << c.clay_method << " " << c.dl;
  }
}

TEST(LayerOrder, EachFailureHasItsMessage) {
  test::EngineFolder folder;
  using Fixture = test::CalDatFixture;
  // Each change must break one rule and keep those checked before it. The last case moves the land
  // layer to -27 as well, above the new bottom of -28, so that the land check passes and the sea
  // message is reached.
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;
    std::string message;  // empty: passes
  } cases[] = {
      {"fine", [](Fixture&) {}, ""},
      {"land tops equal", [](Fixture& f) { f.land[1].top = f.land[2].top; }, "(ERROR)-陸側の土層の標高が逆転しています."},
      {"sea reversed", [](Fixture& f) { f.sea[1].top = -9.0; }, "(ERROR)-海側の土層の標高が逆転しています."},
      {"land above the superstructure", [](Fixture& f) { f.superstructure = 2.9; },
       "(ERROR)-陸側土層の開始位置が上部工天端位置より上になっています."},
      {"sea below the seabed", [](Fixture& f) { f.sea[0].top = -10.5; },
       "(ERROR)-海側土層の開始位置が設計海底面位置より下になっています."},
      {"bottom at the last land top", [](Fixture& f) { f.bottom = -25.0; },
       "(ERROR)-計算範囲下限高が陸側最終土層標高と等しいか高く設定されています."},
      {"bottom above the last sea top", [](Fixture& f) { f.sea[1].top = -29.0, f.bottom = -28.0, f.land[2].top = -27.0; },
       "(ERROR)-計算範囲下限高が海側最終土層標高と等しいか高く設定されています."},
  };
  for (const auto& c : cases) {
    Fixture fixture;
    c.change(fixture);
    Loaded in = load(folder, fixture);
    // The last argument is the design seabed level, equal to the fixture's default, against which
    // the first sea layer is compared.
    auto outcome = folder.run("", [&] { check_layer_order(in.conditions, in.land, in.sea, -10.0); });
    // A failed order check shows one error box and ends with exit code 1. A passing one shows
    // none.
    EXPECT_EQ(outcome.exit_code, c.message.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(outcome.boxes,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{"error\t" + c.message + "\tOK"})
        << c.what;
  }
}

TEST(LayerOrder, ArbitraryTablesOfCaseTwoMustSpanTheLayers) {
  test::EngineFolder folder;
  using Fixture = test::CalDatFixture;
  // Land from the crown (+3) and sea from the first sea layer (-10), both to the bottom (-30).
  auto complete = [](Fixture& f) {
    // Gives every case, side and situation one row over the full depth, so a change to a single
    // table is the only thing that can fail.
    f.arbitrary_input = 1;
    for (int k = 0; k < 4; ++k)
      for (int s = 0; s < 2; ++s) {
        f.arbitrary[k][0][s] = {{3.0, -30.0, 0, 50}};
        f.arbitrary[k][1][s] = {{-10.0, -30.0, 0, 200}};
      }
  };
  const std::string start_land = "(ERROR)-任意土圧データの開始位置が地表面天端高さではありません.";
  const std::string start_sea = "(ERROR)-任意土圧データの開始位置が受働側土層第１層目の高さではありません.";
  const std::string end = "(ERROR)-任意土圧データの終了位置が最終土層下限高さではありません.";
  // The index 2 in these changes is the one case whose tables are checked: a wrong start in case 0
  // passes. An empty table counts as a wrong start. When one table ends wrongly and another starts
  // wrongly, the start is reported.
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;
    std::string message;
  } cases[] = {
      {"complete", [](Fixture&) {}, ""},
      {"other cases are not checked", [](Fixture& f) { f.arbitrary[0][0][0] = {{2.0, -30.0, 0, 0}}; }, ""},
      {"land start 0.01 below the crown", [](Fixture& f) { f.arbitrary[2][0][1] = {{2.99, -30.0, 0, 0}}; }, start_land},
      {"sea start", [](Fixture& f) { f.arbitrary[2][1][0] = {{-11.0, -30.0, 0, 0}}; }, start_sea},
      {"sea end", [](Fixture& f) { f.arbitrary[2][1][1] = {{-10.0, -20.0, 0, 0}}; }, end},
      {"the starts come before the ends", [](Fixture& f) { f.arbitrary[2][0][0] = {{3.0, -20.0, 0, 0}}, f.arbitrary[2][1][1] = {{-9.0, -30.0, 0, 0}}; }, start_sea},
      {"no rows", [](Fixture& f) { f.arbitrary[2][0][0].clear(); }, start_land},
      {"seismic tables unchecked without the seismic situation",
       [](Fixture& f) { f.review_seismic = 0, f.arbitrary[2][0][1] = {{2.0, -30.0, 0, 0}}; }, ""},
  };
  for (const auto& c : cases) {
    Fixture fixture;
    // Must come before the change, since it would overwrite the altered table.
    complete(fixture);
    c.change(fixture);
    Loaded in = load(folder, fixture);
    auto outcome = folder.run("", [&] { check_layer_order(in.conditions, in.land, in.sea, -10.0); });
    EXPECT_EQ(outcome.boxes,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{"error\t" + c.message + "\tOK"})
        << c.what;
  }
}
