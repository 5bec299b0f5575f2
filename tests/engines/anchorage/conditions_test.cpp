// CAL_HKE.DAT as HIKAE reads it: values by position, the depth datum, the
// selections and the checks that stop the run.

#include "engines/anchorage/conditions.h"

#include <gtest/gtest.h>

#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::test;
using kpz::hke::HkeInput;

// Result starts at -1, a value the reader is not seen to return, so a run that stops inside it is
// told apart from 0 (read) and 1 (no file).
struct Read {
  EngineOutcome outcome;
  HkeInput input;
  int result = -1;
};

// Writes the lines as a CP932 file in a scratch folder of its own and runs the reader there. The
// lambda fills the record by reference, so what was read before a stop stays beside the exit code
// and the boxes.
Read read_lines(const std::vector<std::string>& lines) {
  ScratchFolder work;
  write_cp932_lines(work.path() / "CAL_HKE.DAT", lines);
  Read r;
  r.outcome = run_in_folder(work, "", [&] { r.result = kpz::hke::read_cal_hke("CAL_HKE.DAT", r.input); });
  return r;
}

// The eight given-pressure tables (lines 270 to 277 of the sample) replaced by these lines.
std::vector<std::string> with_tables(std::vector<std::string> lines, const std::vector<std::string>& tables) {
  // Erasing the indices 269 to 276 takes out eight lines and the insertion goes to the same place.
  // The replacement may be longer, so an edit by line number behind the tables would no longer hit
  // its line, while earlier lines keep their numbers.
  lines.erase(lines.begin() + 269, lines.begin() + 277);
  lines.insert(lines.begin() + 269, tables.begin(), tables.end());
  return lines;
}

TEST(CalHke, SampleValuesAndDepths) {
  const Read r = read_lines(sample_cal_hke_lines());
  ASSERT_EQ(r.outcome.exit_code, 0);
  ASSERT_EQ(r.result, 0);
  const auto& c = r.input.conditions;
  EXPECT_EQ(c.format_number, 2);
  EXPECT_EQ(c.situation_count, 2);
  EXPECT_EQ(c.sharing_ties, 4);
  EXPECT_EQ(c.wall_method, 1);
  // Tie level +1.00 is the datum: a level L becomes the depth 1.00 − L.
  EXPECT_DOUBLE_EQ(c.tie_level, 1.0);
  // The datum's own depth is 1.00 − 1.00 = 0. Levels above the tie give negative depths: the
  // ground at +3.00 becomes −2.0, the seabed at −7.00 becomes 8.0.
  EXPECT_DOUBLE_EQ(c.tie_level_depth, 0.0);
  EXPECT_DOUBLE_EQ(c.ground_surface, -2.0);
  EXPECT_DOUBLE_EQ(c.seabed[0], 8.0);
  EXPECT_DOUBLE_EQ(c.seabed[1], 8.0);
  // The level 1.20 has no exact binary form, so 1.00 − 1.20 misses −0.2 by a rounding error and
  // needs a tolerance.
  EXPECT_NEAR(c.residual_water, -0.2, 1e-12);
  EXPECT_DOUBLE_EQ(c.cohesion_reference, 5.0);
  EXPECT_DOUBLE_EQ(c.superstructure_top, 3.0);  // stays a level
  EXPECT_DOUBLE_EQ(c.burden_width, 1.6);
  EXPECT_EQ(c.tie_kind, 1);
  EXPECT_EQ(c.tie_material, 3);
  // With −1 no list of selected numbers follows the count, unlike a positive count, which is
  // followed by that many lines. Zero is refused as nothing selected.
  EXPECT_EQ(c.tie_selection_count, -1);
  EXPECT_EQ(c.wale_selection_count, -1);
  EXPECT_DOUBLE_EQ(c.wale_divisor[0], 10.0);
  EXPECT_EQ(c.subgrade_method, 2);
  EXPECT_DOUBLE_EQ(c.n_value, 10.0);
  EXPECT_DOUBLE_EQ(c.road_loading_width, 10.0);
  EXPECT_DOUBLE_EQ(c.slab_safety[0], 2.5);
  EXPECT_DOUBLE_EQ(c.concrete_unit_weight, 24.0);
  EXPECT_DOUBLE_EQ(c.qu_divisor, 40.0);
  EXPECT_DOUBLE_EQ(c.tie_analysis_factor[0], 2.5);
  EXPECT_DOUBLE_EQ(c.tie_analysis_factor[1], 1.67);
  EXPECT_DOUBLE_EQ(c.wale_analysis_factor[2], 1.12);
  EXPECT_DOUBLE_EQ(c.anchor_analysis_factor[0], 1.67);
  EXPECT_DOUBLE_EQ(c.anchor_analysis_factor[2], 1.12);
  // Land side: 3 layers read 4 levels and 33 layer lines.
  const auto& land = r.input.land;
  ASSERT_EQ(land.count, 3);
  EXPECT_DOUBLE_EQ(land.layers[0].top, -2.0);
  EXPECT_DOUBLE_EQ(land.layers[0].bottom, 5.0);
  EXPECT_DOUBLE_EQ(land.layers[0].thickness, 7.0);
  EXPECT_EQ(land.layers[1].soil_kind, 2);
  EXPECT_DOUBLE_EQ(land.layers[1].cohesion, 30.0);
  EXPECT_DOUBLE_EQ(land.layers[1].cohesion_gradient, 2.0);
  EXPECT_DOUBLE_EQ(land.layers[2].friction_angle, 35.0);
  EXPECT_DOUBLE_EQ(land.layers[2].thickness, 18.0);
  // The closing depth is the bottom of the last layer: level −30.00 gives 31.0, and with a
  // thickness of 18.0 that layer starts at 13.0.
  EXPECT_DOUBLE_EQ(land.closing_depth, 31.0);
  EXPECT_DOUBLE_EQ(c.land_wall_friction[1], -15.0);
  EXPECT_EQ(r.input.replacement.count, 0);
  // A table without layers still carries its closing level, so this depth is set although the
  // count is 0.
  EXPECT_DOUBLE_EQ(r.input.replacement.closing_depth, 31.0);
  EXPECT_DOUBLE_EQ(c.anchorage_wall_friction[2], 15.0);
  EXPECT_EQ(c.installation_method, 1);
  EXPECT_DOUBLE_EQ(c.driven[2], 1.0);
  EXPECT_DOUBLE_EQ(c.driven[5], 1.0);
  EXPECT_EQ(c.moment_depth_count, 0);
}

TEST(CalHke, MissingFileReadsNothing) {
  ScratchFolder work;
  HkeInput input;
  // Starts at 0 so that the expected 1 can only come from the call. A missing file is reported by
  // the return value alone, without a message box.
  int result = 0;
  auto outcome = run_in_folder(work, "", [&] { result = kpz::hke::read_cal_hke("CAL_HKE.DAT", input); });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(outcome.boxes.empty());
}

TEST(CalHke, ShortFileIsRefused) {
  // The cuts fall at the joints of the file: 212 lines end just before the land layer count, 269
  // just before the given-pressure tables and 277 just before the count of moment depths. Running
  // out at any of them must give the same message.
  for (int keep : {1, 60, 212, 269, 277}) {
    auto lines = sample_cal_hke_lines();
    lines.resize(keep);
    const Read r = read_lines(lines);
    EXPECT_EQ(r.outcome.exit_code, 1) << keep;
    ASSERT_EQ(r.outcome.boxes.size(), 1u) << keep;
    EXPECT_EQ(r.outcome.boxes[0], error_box("(ERROR)-計算条件ファイル(CAL_HKE.DAT)のデータが不足しています."));
  }
}

TEST(CalHke, FormatNumberOtherThanOneOrTwoIsRefused) {
  for (const char* format : {"0", "3"}) {
    auto lines = sample_cal_hke_lines();
    // Index 1 is the second line of the file. The sample holds 2 there, so 1 is tried separately
    // below as the other accepted format.
    lines[1] = format;
    const Read r = read_lines(lines);
    EXPECT_EQ(r.outcome.exit_code, 1);
    ASSERT_EQ(r.outcome.boxes.size(), 1u);
    EXPECT_EQ(r.outcome.boxes[0], error_box("(ERROR)-計算条件ファイル(CAL_HKE.DAT)の形式番号が不正です."));
  }
  auto lines = sample_cal_hke_lines();
  lines[1] = "1";
  EXPECT_EQ(read_lines(lines).outcome.exit_code, 0);
}

TEST(CalHke, SelectionsAreStoredZeroBased) {
  auto lines = sample_cal_hke_lines();
  set_value(lines, 68, "2");
  lines.insert(lines.begin() + 68, {"3 $タイ材指定番号", "7 $タイ材指定番号"});
  set_value(lines, 84, "1");  // the wale count, two lines further down
  lines.insert(lines.begin() + 84, "14 $腹おこし材指定番号");
  const Read r = read_lines(lines);
  ASSERT_EQ(r.outcome.exit_code, 0);
  EXPECT_EQ(r.input.conditions.tie_selection_count, 2);
  EXPECT_EQ(r.input.conditions.tie_selection[0], 2);
  EXPECT_EQ(r.input.conditions.tie_selection[1], 6);
  EXPECT_EQ(r.input.conditions.wale_selection_count, 1);
  EXPECT_EQ(r.input.conditions.wale_selection[0], 13);
  // A wrong number of list lines consumed would shift every later value, so this field and the
  // last count show that both lists were read at their full length.
  EXPECT_EQ(r.input.conditions.anchor_pile_method, 3);  // the lines after stay in step
  EXPECT_EQ(r.input.conditions.moment_depth_count, 0);
}

TEST(CalHke, SubgradeInputByMethod) {
  struct Case {
    const char* k;
    double n, cohesion, e0;
  };
  for (const Case& t : {Case{"1", 0, 0, 0}, Case{"3", 10, 0, 0}, Case{"5", 0, 10, 0}, Case{"6", 0, 0, 10}}) {
    auto lines = sample_cal_hke_lines();
    set_value(lines, 104, t.k);
    const Read r = read_lines(lines);
    ASSERT_EQ(r.outcome.exit_code, 0) << t.k;
    EXPECT_DOUBLE_EQ(r.input.conditions.n_value, t.n) << t.k;
    EXPECT_DOUBLE_EQ(r.input.conditions.cohesion_input, t.cohesion) << t.k;
    EXPECT_DOUBLE_EQ(r.input.conditions.e0, t.e0) << t.k;
    EXPECT_DOUBLE_EQ(r.input.conditions.road_loading_width, 10.0) << t.k;
  }
}

TEST(CalHke, InnerExcavationParameters) {
  auto lines = sample_cal_hke_lines();
  lines[267] = " 2 ";
  // The six values are the tip treatment, four parameters and the friction rule. A parameter of
  // zero or less is replaced by 100.0, so 0 and −1 become 100.0 while 1.5 and 2.5 are kept.
  lines[268] = " 3  1.5  0  2.5  -1  4 ";
  const Read r = read_lines(lines);
  ASSERT_EQ(r.outcome.exit_code, 0);
  const auto& c = r.input.conditions;
  EXPECT_EQ(c.tip_treatment, 3);
  EXPECT_DOUBLE_EQ(c.installation_parameter[0], 1.5);
  EXPECT_DOUBLE_EQ(c.installation_parameter[1], 100.0);
  EXPECT_DOUBLE_EQ(c.installation_parameter[2], 2.5);
  EXPECT_DOUBLE_EQ(c.installation_parameter[3], 100.0);
  EXPECT_EQ(c.max_friction_rule, 4);
}

// Each of the reader's nine checks, made on the sample by a few edits.
TEST(CalHke, ChecksStopWithTheirMessages) {
  // One layer whose top, level 3.00, is the ground surface of the sample, which is what the start
  // check asks for.
  const std::vector<std::string> land_ok = {"1 $土層数", "3.00", "-1.00", "45", "30"};
  // Four kinds times two situations give the eight tables in file order: land, replacement, slab
  // active, slab passive. The failing kind gets tables of no layers, which cannot start at the
  // ground; −1 matches no kind and leaves all of them good.
  auto tables = [&](int failing_kind) {
    std::vector<std::string> out;
    for (int kind = 0; kind < 4; ++kind)
      for (int situation = 0; situation < 2; ++situation)
        if (kind == failing_kind) out.push_back("0 $土層数");
        else out.insert(out.end(), land_ok.begin(), land_ok.end());
    return out;
  };
  auto slab = [](std::vector<std::string> lines) {
    set_value(lines, 13, "1");
    set_value(lines, 140, "0.50");  // the slab's top and bottom
    set_value(lines, 141, "-1.50");
    lines.insert(lines.begin() + 211, {"1", "1", "1"});  // 12 slab factors in place of 9
    return lines;
  };
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::string message;
  };
  std::vector<Case> cases;
  auto base = sample_cal_hke_lines();
  {
    auto l = base;
    set_value(l, 68, "0");
    cases.push_back({"no tie", l, "(ERROR)-タイ材が選択されていません."});
  }
  {
    auto l = base;
    set_value(l, 82, "0");
    cases.push_back({"no wale", l, "(ERROR)-腹おこし材が選択されていません."});
  }
  {
    auto l = base;
    l[267] = " 5 ";
    cases.push_back({"installation", l, "(ERROR)-該当する杭の打ち込み方法SWが検索できません."});
  }
  {
    auto l = base;
    l[267] = " 2 ";
    l[268] = " 7  1  1  1  1  0 ";
    cases.push_back({"tip treatment", l, "(ERROR)-中堀工法のSWの種類がどれにも該当しません."});
  }
  {
    auto l = base;
    set_value(l, 12, "1");
    l = with_tables(l, tables(0));
    cases.push_back({"land", l, "(ERROR)-陸側任意土圧データの開始位置が地表面天端高さではありません."});
  }
  {
    auto l = base;
    set_value(l, 12, "1");
    set_value(l, 130, "2");
    l = with_tables(l, tables(1));
    cases.push_back({"replacement", l, "(ERROR)-置換え土任意土圧データの開始位置が地表面天端高さではありません."});
  }
  {
    auto l = base;
    set_value(l, 12, "1");
    l = slab(with_tables(l, tables(2)));
    cases.push_back({"slab active", l, "(ERROR)-控え版-主働側任意土圧データの開始位置が地表面天端高さではありません."});
  }
  {
    auto l = base;
    set_value(l, 12, "1");
    l = slab(with_tables(l, tables(3)));
    cases.push_back({"slab passive", l, "(ERROR)-控え版-受働側任意土圧データの開始位置が地表面天端高さではありません."});
  }
  {
    auto l = base;
    // The refusal concerns a combination, traction acting on an anchorage of PC sheet piles, so
    // two lines are edited for this one case.
    set_value(l, 8, "1");
    set_value(l, 91, "6");
    cases.push_back({"pc pile", l,
                     "(ERROR)-控え工がPC矢板の場合、けん引力作用時は検討できません.けん引力はその他外力で設定して下さい."});
  }
  for (const Case& t : cases) {
    const Read r = read_lines(t.lines);
    EXPECT_EQ(r.outcome.exit_code, 1) << t.name;
    ASSERT_EQ(r.outcome.boxes.size(), 1u) << t.name;
    EXPECT_EQ(r.outcome.boxes[0], error_box(t.message)) << t.name;
  }
  // The same files without the failing table pass.
  auto l = base;
  set_value(l, 12, "1");
  set_value(l, 130, "2");
  // With the settings of the failing cases made together and tables(−1), the reader must come
  // through with every table starting at the ground.
  EXPECT_EQ(read_lines(slab(with_tables(l, tables(-1)))).outcome.exit_code, 0);
  // Given pressures off: no table is checked.
  EXPECT_EQ(read_lines(with_tables(base, tables(0))).outcome.exit_code, 0);
}

TEST(CalHke, ShortPileIsReadAsSlab) {
  auto lines = sample_cal_hke_lines();
  set_value(lines, 13, "3");
  set_value(lines, 140, "0.50");
  set_value(lines, 141, "-1.50");
  // Type 3 is stored as type 1 with a flag, and it needs the twelve slab factors too. Without
  // these three lines the soil tables would be read out of step, which the land count below would
  // show.
  lines.insert(lines.begin() + 211, {"1", "1", "1"});
  const Read r = read_lines(lines);
  ASSERT_EQ(r.outcome.exit_code, 0);
  EXPECT_EQ(r.input.conditions.anchorage_type, 1);
  EXPECT_EQ(r.input.conditions.short_pile_flag, 1);
  EXPECT_EQ(r.input.land.count, 3);
}

TEST(CalHke, CountsBeyondTheTablesAreRefused) {
  struct Case {
    int line;
    const char* value;
    const char* message;
  };
  // Each count is one above its limit and no entries are added for it. The message about the count
  // shows that it is checked before the entries are read into their table.
  for (const Case& t : {Case{68, "101", "(ERROR)-計算条件ファイル(CAL_HKE.DAT)の選択タイ材数が100を超えています."},
                        Case{82, "101", "(ERROR)-計算条件ファイル(CAL_HKE.DAT)の選択腹おこし材数が100を超えています."},
                        Case{136, "101", "(ERROR)-計算条件ファイル(CAL_HKE.DAT)の任意矢板指定数が100を超えています."},
                        Case{138, "7", "(ERROR)-計算条件ファイル(CAL_HKE.DAT)の鋼管杭数が6を超えています."},
                        Case{139, "7", "(ERROR)-計算条件ファイル(CAL_HKE.DAT)のＨ形鋼数が6を超えています."},
                        Case{213, "19", "(ERROR)-計算条件ファイル(CAL_HKE.DAT)の土層数が18を超えています."},
                        Case{270, "26", "(ERROR)-計算条件ファイル(CAL_HKE.DAT)の任意土圧の層数が25を超えています."},
                        Case{278, "102",
                             "(ERROR)-計算条件ファイル(CAL_HKE.DAT)の任意位置曲げモーメント算出個数が101を超えています."}}) {
    auto lines = sample_cal_hke_lines();
    set_value(lines, t.line, t.value);
    const Read r = read_lines(lines);
    EXPECT_EQ(r.outcome.exit_code, 1) << t.line;
    ASSERT_EQ(r.outcome.boxes.size(), 1u) << t.line;
    EXPECT_EQ(r.outcome.boxes[0], error_box(t.message)) << t.line;
  }
  // 18 layers fit.
  auto lines = sample_cal_hke_lines();
  // Each layer takes its top level and eleven values, so the table has 1 + 18 × 12 + 1 = 218 lines
  // in place of the sample's 38. The tops run from 3.00 down to −14.00, which puts the last one at
  // the depth 15.0.
  std::vector<std::string> table = {"18 $土層数"};
  for (int k = 0; k < 18; ++k) {
    table.push_back(std::to_string(3 - k) + ".00");
    for (const char* v : {"18", "9", "20", "1", "30", "0", "0", "0", "0", "0", "0"}) table.push_back(v);
  }
  table.push_back("-30.00");
  lines.erase(lines.begin() + 212, lines.begin() + 250);
  lines.insert(lines.begin() + 212, table.begin(), table.end());
  const Read r = read_lines(lines);
  ASSERT_EQ(r.outcome.exit_code, 0);
  EXPECT_EQ(r.input.land.count, 18);
  EXPECT_DOUBLE_EQ(r.input.land.layers[17].top, 15.0);
  EXPECT_DOUBLE_EQ(r.input.land.closing_depth, 31.0);
}

}  // namespace
