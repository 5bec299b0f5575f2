/*
 * Damages one input of the earth pressure calculation at a time and checks that the run ends with
 * exit code 1 and a single box naming the bad value, or that it goes through where the value does
 * no harm. The condition-file tests start from the good lines of CalDatFixture, spoil a field,
 * write the result into a test folder and compare the one box with the expected text. The angle
 * tests go to the dialog's parsers directly, or let the engine read back a written answer. Cases
 * of a test share one folder, so the spoiled file must be written again before each run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/driver.h"
#include "engines/earthpressure/passive_side.h"
#include "platform/value_domains.h"
#include "standins/ANGLEDLG/angledlg.h"
#include "tests/engines/earthpressure/cal_dat_fixture.h"
#include "tests/engines/earthpressure/ep_harness.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

// Runs the whole calculation on the given condition-file lines.
test::EngineOutcome run_on(const test::EngineFolder& folder, const std::vector<std::string>& lines) {
  // Both input files must be in place before the run, because the calculation takes no arguments
  // and finds them by name.
  write_text_lines(folder / "CAL_DAT.DAT", lines);
  test::write_furyoku(folder.path());
  // The outcome carries the exit code and the box texts, so a refused run comes back as data to
  // compare and the loop over the cases goes on.
  return folder.run("", [] { run_earth_pressure_calculation(); });
}

// The index of the first line holding the key after its value.
std::size_t line_of(const std::vector<std::string>& lines, const std::string& key) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The key must reach to the end of the line. A key that is only the start of a longer one is
    // passed over: "$設計海底面高" would not match a line ending in "$設計海底面高[常時]".
    const auto at = lines[i].find(key);
    if (at != std::string::npos && at + key.size() == lines[i].size()) return i;
  }
  // ADD_FAILURE marks the test as failed but does not stop it, so an index must still be returned.
  // 0 keeps the callers' lines[at] within bounds as long as there are lines.
  ADD_FAILURE() << key;
  return 0;
}

// Checks the exit code and hands back the text of the sole box. With no box or several it returns
// "boxes: N" instead, which can't equal an expected text beginning with "error", so the caller's
// comparison fails and shows the count.
std::string only_box(const test::EngineOutcome& outcome) {
  EXPECT_EQ(outcome.exit_code, 1);
  return outcome.boxes.size() == 1 ? outcome.boxes[0] : "boxes: " + std::to_string(outcome.boxes.size());
}

}  // namespace

// A number field holding no number, or one beyond the range of doubles, ends the
// run with a box naming the line instead of reading 0, nan or inf.
TEST(DamagedConditionFile, ANumberFieldWithoutANumberIsRefusedWithItsLine) {
  // The values fail in different ways: words, names of non-finite values, numbers past the largest
  // double (about 1.8e308), and an exponent without digits. 99999999999 is a fine double but
  // exceeds a 32-bit int, and it is given to a digit count.
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {
      {"$土の単重[湿潤]", "abc"}, {"$土の単重[湿潤]", "nan"},     {"$設計震度", "inf"},
      {"$設計震度", "1e400"},    {"$残留水位", "-1e400"},       {"$水の単位体積重量", "NaN"},
      {"$内部摩擦角", "x30"},     {"$土層数", "abc"},             {"$震度の桁数", "99999999999"},
      {"$丸め方法", "-"},         {"$単位体積重量[根入れ長用]", ".e5"},
  };
  test::EngineFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    auto lines = test::CalDatFixture{}.lines();
    const std::size_t at = line_of(lines, c.key);
    // The value comes first and the key ends the line, the layout that line_of relies on.
    lines[at] = std::string(c.value) + " " + c.key;
    const auto outcome = run_on(folder, lines);
    // The conversion to std::string makes this compare characters; two const char* would be
    // compared by address.
    if (std::string(c.value) == "-") {
      EXPECT_EQ(outcome.exit_code, 0) << "a lone minus reads as 0";
      continue;
    }
    EXPECT_EQ(only_box(outcome), "error\t(ERROR)-CAL_DAT.DATの" + std::to_string(at + 1) + "行目の値「" + c.value +
                                     "」は数値として読めません.\tOK");
  }
}

// What would index a table out of its bounds or divide by nothing is refused by name.
TEST(DamagedConditionFile, IndexesAndDivisorsOutOfRangeAreRefused) {
  // As the messages show, the first index of factors is the situation (0 permanent, 1 variable)
  // and the second the column: 2 is the unit weight for the embedment length, 10 the one for
  // stresses.
  struct Case {
    const char* what;
    std::function<void(test::CalDatFixture&)> change;
    std::string message;
  } cases[] = {
      {"factor column 5", [](auto& f) { f.embedment_method = 1, f.deflection_flag = 5; },
       "(ERROR)-計算条件ファイル(CAL_DAT.DAT)のたわみ曲線法使用部分係数フラグ(5)が不正です."},
      {"factor column -7", [](auto& f) { f.embedment_method = 1, f.deflection_flag = -7; },
       "(ERROR)-計算条件ファイル(CAL_DAT.DAT)のたわみ曲線法使用部分係数フラグ(-7)が不正です."},
      {"factor column 18", [](auto& f) { f.embedment_method = 1, f.deflection_flag = 18; },
       "(ERROR)-計算条件ファイル(CAL_DAT.DAT)のたわみ曲線法使用部分係数フラグ(18)が不正です."},
      {"factor column 35", [](auto& f) { f.embedment_method = 1, f.deflection_flag = 35; },
       "(ERROR)-計算条件ファイル(CAL_DAT.DAT)のたわみ曲線法使用部分係数フラグ(35)が不正です."},
      {"kh digits 1e9", [](auto& f) { f.kh_digits = 1000000000; },
       "(ERROR)-計算条件ファイル(CAL_DAT.DAT)の震度の桁数(1000000000)が不正です."},
      {"kh digits 1000", [](auto& f) { f.kh_digits = 1000; },
       "(ERROR)-計算条件ファイル(CAL_DAT.DAT)の震度の桁数(1000)が不正です."},
      {"kh digits -1000", [](auto& f) { f.kh_digits = -1000; },
       "(ERROR)-計算条件ファイル(CAL_DAT.DAT)の震度の桁数(-1000)が不正です."},
      {"unit-weight factor 0", [](auto& f) { f.factors[1][2] = 0.0; },
       "(ERROR)-単位体積重量の部分係数[根入れ長用・変動状態]「0」が0以下です."},
      {"unit-weight factor 0, stress column", [](auto& f) { f.factors[0][10] = 0.0; },
       "(ERROR)-単位体積重量の部分係数[応力計算用・永続状態]「0」が0以下です."},
      {"traction unit-weight factor 0", [](auto& f) { f.review_traction = 1, f.traction[2] = 0.0; },
       "(ERROR)-単位体積重量の部分係数[船舶の牽引力用]「0」が0以下です."},
      {"tan phi factor -1", [](auto& f) { f.factors[0][0] = -1.0; },
       "(ERROR)-せん断抵抗角の部分係数[根入れ長用・永続状態]「-1」が0以下です."},
      {"seismic factor 0 of the variable situation", [](auto& f) { f.factors[1][14] = 0.0; },
       "(ERROR)-照査用震度の部分係数[応力計算用・変動状態]「0」が0以下です."},
      {"traction surcharge factor -0.5", [](auto& f) { f.review_traction = 1, f.traction[4] = -0.5; },
       "(ERROR)-上載荷重の部分係数[船舶の牽引力用]「-0.5」が0以下です."},
      // A clay layer whose saturated unit weight equals the port buoyancy constant.
      {"effective unit weight 0", [](auto& f) { f.land[1].saturated = 10.1; },
       "(ERROR)-陸側の第2層の水中単位体積重量が0以下です(単位体積重量が浮力の定数(Furyoku.dat)以下です)."},
      {"effective unit weight below 0, sea side", [](auto& f) { f.sea[1].saturated = 9.0; },
       "(ERROR)-海側の第2層の水中単位体積重量が0以下です(単位体積重量が浮力の定数(Furyoku.dat)以下です)."},
  };
  test::EngineFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each case keeps one change from reaching the next. The change must come
    // before lines(), which turns the fields into text.
    test::CalDatFixture fixture;
    c.change(fixture);
    EXPECT_EQ(only_box(run_on(folder, fixture.lines())), "error\t" + c.message + "\tOK");
  }
  // The columns a run does not use may hold anything.
  test::CalDatFixture unused;
  // These settings make the difference: the same zero in factors[1][2] is refused above, where the
  // fixture keeps its own method.
  unused.embedment_method = 1;
  unused.deflection_flag = 1;
  unused.factors[0][2] = unused.factors[1][2] = 0.0;
  EXPECT_EQ(run_on(folder, unused.lines()).exit_code, 0);
}

TEST(DamagedConditionFile, TheBuoyancyFileMustHoldNumbers) {
  test::EngineFolder folder;
  test::CalDatFixture{}.write(folder.path());
  for (const char* value : {"nan", "abc", "1e999"}) {
    SCOPED_TRACE(value);
    // The bad value stands on the second line, after "port", which is the line number the box must
    // give. The clay value stays good.
    write_file_bytes_atomic(folder / "Furyoku.dat",
                            std::string("port\r\nsand,") + value + "\r\nclay,10.1\r\n");
    const auto outcome = folder.run("", [] { run_earth_pressure_calculation(); });
    EXPECT_EQ(only_box(outcome), std::string("error\t(ERROR)-Furyoku.datの2行目の値「") + value +
                                     "」は数値として読めません.\tOK");
  }
}

// The dialog's answers lie between 0 and 90 degrees; anything else counts as no answer.
TEST(DamagedAngleAnswer, AnglesBeyondTheirRangeAreNoAnswer) {
  // One bad angle spoils the pair, whichever side it is on. 1e308 is finite, so a test for inf
  // alone would miss it, and nan makes every ordered comparison false, so it must fail the range
  // test too.
  for (const char* text : {"inf inf", "1e308 1e308", "nan 30", "40 90.5", "-inf 3", "1e400 2"})
    EXPECT_FALSE(angledlg::parse_angles(text)) << text;
  // Both limits belong to the range, and the second angle may be smaller than the first.
  EXPECT_TRUE(angledlg::parse_angles("90 0"));
  EXPECT_FALSE(angledlg::parse_request("0 1 1 1\r\nnan -18 40 -1\r\n"));
}

// What EPCALC reads back from ANGLEDLG.DAT: angles beyond 90 degrees or no
// number at all end the run with its box; a negative angle is "none given".
TEST(DamagedAngleAnswer, TheEngineTakesOnlyAnglesWithinTheirRange) {
  // The last two numbers of a line are the angles. Refused rows carry 0, 0 only as filler, since
  // their angles are not compared.
  struct Case {
    const char* line;
    bool refused;
    double top, bottom;
  } cases[] = {
      {"-12.0 -18.0 40.0 35.0", false, 40.0, 35.0}, {"-12.0 -18.0 -1 35", false, -1.0, 35.0},
      {"-12.0 -18.0 inf inf", true, 0, 0},          {"-12.0 -18.0 1e308 1e308", true, 0, 0},
      {"-12.0 -18.0 nan 30", true, 0, 0},           {"-12.0 -18.0 40 1e400", true, 0, 0},
      {"-12.0 -18.0 90.5 30", true, 0, 0},          {"-12.0 -18.0 abc 30", true, 0, 0},
  };
  test::EngineFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    write_file_bytes_atomic(folder / "ANGLEDLG.DAT", std::string("0 1 1 1\r\n") + c.line + "\r\n");
    std::pair<double, double> angles{0, 0};
    const auto outcome = folder.run("", [&] { angles = read_angle_answer(); });
    if (c.refused) {
      EXPECT_EQ(only_box(outcome), "error\t(ERROR)-崩壊角入力プログラム(ANGLEDLG)の崩壊角が0～90度の範囲にありません.\tOK");
    } else {
      EXPECT_EQ(outcome.exit_code, 0);
      EXPECT_DOUBLE_EQ(angles.first, c.top);
      EXPECT_DOUBLE_EQ(angles.second, c.bottom);
    }
  }
}

// Levels no wall can have are refused before anything is calculated, naming both
// lines and the relation (crown +3.00, tie +1.50 in the fixture); just inside
// each relation the file is read.
TEST(DamagedConditionFile, LevelsNoWallCanHaveAreRefusedNamingBothLines) {
  // The keys stand in the order in which the box names them. The relations are strict: a seabed at
  // 1.5 equals the tie level and is refused, while 1.49 is read. A variable seabed at 4.0 lies
  // above the crown at 3.00, yet passes when review_seismic is 0.
  struct Case {
    const char* what;
    std::function<void(test::CalDatFixture&)> change;
    const char* first_key;
    const char* second_key;
    const char* relation;  // nullptr: the file is read
  } cases[] = {
      {"seabed above the crown", [](auto& f) { f.seabed[0] = 4.0; }, "$設計海底面高[常時]", "$地表面天端高",
       "seabed_below_crown"},
      {"variable seabed 99999999999", [](auto& f) { f.seabed[1] = 99999999999.0; }, "$設計海底面高[地震時]",
       "$地表面天端高", "seabed_below_crown"},
      {"seabed at the tie", [](auto& f) { f.seabed[0] = 1.5; }, "$タイ材取付高", "$設計海底面高[常時]",
       "tie_above_seabed"},
      {"tie below the seabed", [](auto& f) { f.tie = -12.0; }, "$タイ材取付高", "$設計海底面高[常時]",
       "tie_above_seabed"},
      {"seabed just below the tie", [](auto& f) { f.seabed[0] = 1.49; }, "", "", nullptr},
      {"variable seabed above the crown, variable situation not computed",
       [](auto& f) { f.review_seismic = 0, f.seabed[1] = 4.0; }, "", "", nullptr},
  };
  test::EngineFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::CalDatFixture fixture;
    c.change(fixture);
    const std::vector<std::string> lines = fixture.lines();
    if (!c.relation) {
      // Only the reading is run here, so the case tests the relation alone and does not depend on
      // what the calculation makes of such levels.
      write_text_lines(folder / "CAL_DAT.DAT", lines);
      test::write_furyoku(folder.path());
      Conditions conditions;
      LayerTable land, sea;
      const auto taken = folder.run("", [&] { read_cal_dat("CAL_DAT.DAT", conditions, land, sea); });
      EXPECT_EQ(taken.exit_code, 0);
      EXPECT_TRUE(taken.boxes.empty());
      continue;
    }
    // Builds the box's name for a line from the written text itself, up to the first blank, so the
    // expected value has the same digits as the file however the fixture formats it.
    const auto named = [&](const char* key) {
      const std::size_t at = line_of(lines, key);
      return std::to_string(at + 1) + "行目の値「" + lines[at].substr(0, lines[at].find(' ')) + "」";
    };
    // The doubled backslash puts a backslash and an n into the expected text, not a line break.
    EXPECT_EQ(only_box(run_on(folder, lines)), "error\t(ERROR)-CAL_DAT.DATの" + named(c.first_key) + "と" +
                                                   named(c.second_key) + "が範囲外です.\\n" +
                                                   std::string(value_relation(c.relation).text) + "\tOK");
  }
}
