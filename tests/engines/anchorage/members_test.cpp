// Tie members and wales against worked numbers (hand calculation, see each test):
// the rod example B = 1.6, R0 = 100, SS400, Δ = 3.0 mm gives T0 = 160.000,
// d0 = 2·√(160000/π/235) + 3 = 32.44 mm, φ36 with A = 33²·π/4 = 855.30 mm2 and
// σ0 = 160000/855.30 = 187.1 N/mm2.

#include "engines/anchorage/members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engines/kit/rounding.h"
#include "platform/numfmt.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::test;
using kpz::hke::HkeConditions;
using kpz::hke::MemberInputs;

std::string file_text(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += kpz::to_cp932_lossy(line) + "\r\n";
  return text;
}

void write_rods(const ScratchFolder& work, const std::vector<std::string>& diameters) {
  std::vector<std::string> lines = {"$ rods", std::to_string(diameters.size())};
  for (std::size_t i = 0; i < diameters.size(); ++i) lines.push_back("No." + std::to_string(i + 1) + " " + diameters[i] + " 0");
  kpz::write_file_bytes_atomic(work.path() / "TIRDD.DAT", file_text(lines));
}

std::vector<std::string> lines_of(const std::string& cp932) {
  std::vector<std::string> out;
  for (const auto& line : kpz::split_lines(cp932)) out.push_back(kpz::from_cp932_lossy(line));
  return out;
}

HkeConditions rod_conditions() {
  HkeConditions c;
  c.rounding = 1;
  c.situation_count = 1;
  c.tie_kind = 1;
  c.tie_material = 1;
  c.tie_service_life = 50;
  c.tie_corrosion_rate = 0.03;
  c.tie_selection_count = -1;
  c.tie_analysis_factor = {1.0, 1.0, 1.0};
  c.tie_yield_factor = {1.0, 1.0, 1.0};
  return c;
}

struct RodRun {
  EngineOutcome outcome;
  kpz::hke::TieRodRecord record;
  std::vector<std::string> lines;
};

RodRun run_rod(const HkeConditions& c, double b, double r0, const std::vector<std::string>& table,
               const std::string& answers = "") {
  ScratchFolder work;
  write_rods(work, table);
  RodRun run;
  std::string taihara = "stale";
  run.outcome = run_in_folder(work, answers, [&] {
    kpz::kit::set_rounding_method(c.rounding);
    run.record = kpz::hke::select_tie_rod(taihara, MemberInputs{&c, b, {r0, 0.0, 0.0}});
  });
  run.lines = lines_of(taihara);
  return run;
}

TEST(TieRods, WorkedExample) {
  const RodRun run = run_rod(rod_conditions(), 1.6, 100.0, {"30", "32", "36", "38"});
  ASSERT_EQ(run.outcome.exit_code, 0);
  const auto& r = run.record;
  EXPECT_DOUBLE_EQ(r.tie_force[0], 160.0);
  EXPECT_DOUBLE_EQ(r.corrosion_loss, 3.0);
  EXPECT_DOUBLE_EQ(r.design_yield[0], 235.0);
  EXPECT_DOUBLE_EQ(r.required_diameter[0], 32.44);
  EXPECT_DOUBLE_EQ(r.diameter, 36.0);
  EXPECT_DOUBLE_EQ(r.area, 855.30);
  EXPECT_DOUBLE_EQ(r.stress[0], 187.1);
  const std::vector<std::string> expected = {
      "TIZAI,1,1,0,\"SS400\"",           "T_ELM,30,572.56", "T_TA1,160.000,279.4,235.0,235.0,0.0",
      "T_ELM,32,660.52",                 "T_TA1,160.000,242.2,235.0,235.0,0.0",
      "T_ELM,36,855.30",                 "T_TA1,160.000,187.1,235.0,235.0,0.0"};
  EXPECT_EQ(run.lines, expected);
}

TEST(TieRods, DiameterEqualToTheRequiredIsRejected) {
  const RodRun run = run_rod(rod_conditions(), 1.6, 100.0, {"30", "32.44", "36"});
  ASSERT_EQ(run.outcome.exit_code, 0);
  EXPECT_DOUBLE_EQ(run.record.diameter, 36.0);
}

// T0 = 259.540: first class d = 2·√(259540/π/235) + 3 = 40.50 → φ42; over 40 mm,
// so SS400's second class: d = 2·√(259540/π/215) + 3 = 42.20 → φ46, A = 43²·π/4
// = 1452.20, σ = 259540/1452.20 = 178.7.
TEST(TieRods, SecondDiameterClassOfSs400) {
  const RodRun run = run_rod(rod_conditions(), 1.0, 259.54, {"38", "42", "46"});
  ASSERT_EQ(run.outcome.exit_code, 0);
  EXPECT_DOUBLE_EQ(run.record.required_diameter[0], 42.20);
  EXPECT_DOUBLE_EQ(run.record.diameter, 46.0);
  EXPECT_DOUBLE_EQ(run.record.area, 1452.20);
  EXPECT_DOUBLE_EQ(run.record.stress[0], 178.7);
  EXPECT_DOUBLE_EQ(run.record.design_yield[0], 215.0);
  const std::vector<std::string> expected = {
      "TIZAI,1,1,0,\"SS400\"", "T_ELM,38,962.11",  "T_TA1,259.540,269.8,215.0,235.0,215.0",
      "T_ELM,42,1194.59",      "T_TA1,259.540,217.3,215.0,235.0,215.0",
      "T_ELM,46,1452.20",      "T_TA1,259.540,178.7,215.0,235.0,215.0"};
  EXPECT_EQ(run.lines, expected);
}

TEST(TieRods, FortyMillimetresStayInTheFirstClass) {
  // T0 = 236.000: d = 38.76 → φ40, A = 37²·π/4 = 1075.21, σ = 236000/1075.21 = 219.5.
  const RodRun run = run_rod(rod_conditions(), 2.0, 118.0, {"38", "40", "46"});
  EXPECT_DOUBLE_EQ(run.record.diameter, 40.0);
  EXPECT_EQ(run.lines.size(), 5u);
  EXPECT_EQ(run.lines.back(), "T_TA1,236.000,219.5,235.0,235.0,0.0");
}

TEST(TieRods, HighTensileGradesHaveOneClass) {
  HkeConditions c = rod_conditions();
  c.tie_material = 3;  // 高張力鋼490, 325 N/mm2
  const RodRun run = run_rod(c, 1.0, 400.0, {"38", "42", "46"});
  EXPECT_EQ(run.lines.front(), "TIZAI,1,3,0,\"高張力鋼490\"");
  EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), run.lines.front()), 1);
  EXPECT_DOUBLE_EQ(run.record.design_yield_large[0], 0.0);
}

TEST(TieRods, RiverModeTakesTheAllowance) {
  HkeConditions c = rod_conditions();
  c.calc_mode = 1;
  c.tie_corrosion_allowance = 1.5;
  const RodRun run = run_rod(c, 1.6, 100.0, {"30", "32", "36"});
  EXPECT_DOUBLE_EQ(run.record.corrosion_loss, 3.0);
  EXPECT_DOUBLE_EQ(run.record.service_life, 0.0);
  EXPECT_DOUBLE_EQ(run.record.corrosion_rate, 0.0);
}

TEST(TieRods, SeismicAndTractionLines) {
  HkeConditions c = rod_conditions();
  c.situation_count = 2;
  c.traction_flag = 1;
  c.tractive_force = 100.0;
  c.sharing_ties = 4;
  ScratchFolder work;
  write_rods(work, {"30", "36", "50"});
  std::string taihara;
  kpz::hke::TieRodRecord r;
  auto outcome = run_in_folder(work, "", [&] {
    kpz::kit::set_rounding_method(1);
    r = kpz::hke::select_tie_rod(taihara, MemberInputs{&c, 1.6, {100.0, 120.0, 90.0}});
  });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_DOUBLE_EQ(r.tie_force[1], 192.0);
  EXPECT_DOUBLE_EQ(r.tie_force[2], 169.0);  // 1.6·90 + 100/4
  const auto lines = lines_of(taihara);
  EXPECT_EQ(lines[2].substr(0, 14), "T_TA1,160.000,");
  EXPECT_EQ(lines[3].substr(0, 14), "T_TA2,192.000,");
  EXPECT_EQ(lines[4].substr(0, 14), "T_TA3,169.000,");
}

TEST(TieRods, NoCandidatePassesAsks) {
  const RodRun no = run_rod(rod_conditions(), 1.6, 100.0, {"25", "30"}, "No\n");
  EXPECT_EQ(no.outcome.exit_code, 1);
  ASSERT_EQ(no.outcome.boxes.size(), 1u);
  EXPECT_EQ(no.outcome.boxes[0],
            "waring\t計算したタイロッド径が指定したタイロッド径を超えました.\\n計算を続行しますか？\tNo");
  const RodRun yes = run_rod(rod_conditions(), 1.6, 100.0, {"25", "30"}, "Yes\n");
  EXPECT_EQ(yes.outcome.exit_code, 0);
  EXPECT_DOUBLE_EQ(yes.record.diameter, 30.0);
}

TEST(TieRods, TableErrors) {
  HkeConditions c = rod_conditions();
  c.tie_selection_count = 1;
  c.tie_selection[0] = 5;  // beyond the table
  EXPECT_EQ(run_rod(c, 1.6, 100.0, {"30"}).outcome.boxes.at(0),
            error_box("(ERROR)-選択したタイ材がテーブルにありません."));
  c = rod_conditions();
  c.tie_material = 7;
  EXPECT_EQ(run_rod(c, 1.6, 100.0, {"30"}).outcome.boxes.at(0),
            error_box("(ERROR)-タイロッドの材質の指定が間違っています."));
  std::vector<std::string> many(101, "30");
  EXPECT_EQ(run_rod(rod_conditions(), 1.6, 100.0, many).outcome.boxes.at(0),
            error_box("(ERROR)-タイ材テーブル(TIRDD.DAT)の件数が100を超えています."));
  ScratchFolder work;
  std::string taihara;
  auto outcome = run_in_folder(work, "", [&] {
    HkeConditions c2 = rod_conditions();
    kpz::hke::select_tie_rod(taihara, MemberInputs{&c2, 1.6, {100.0, 0, 0}});
  });
  EXPECT_EQ(outcome.boxes.at(0), error_box("(ERROR)-タイロッド標準寸法ファイル(TIRDD.DAT)が見つかりません."));
}

// The installed rod diameters (TIRDD.DAT).
const std::vector<std::string> kInstalledRods = {"25", "28", "30", "32", "36", "38", "42", "46", "48", "50",
                                                 "55", "60", "65", "70", "75", "80", "85", "90", "95", "100"};

// Corrosion that reaches a rod's diameter leaves no rod: such a rod writes no line
// and a larger one is adopted. By hand: T0 = 1.6·100 = 160 kN, SS400; every required
// diameter here is over 40 mm, so the class φ > 40 mm governs:
// d = 2·√(160000/π/215) + Δ = 30.78 + Δ, the first installed rod above it is adopted,
// A = (D − Δ)²·π/4 and σ = 160000/A. Δ = 29 leaves a 25 mm rod nothing (not the
// 12.57 mm2 that (25 − 29)² would give).
TEST(TieRods, ARodCorrodedThroughIsNoCandidate) {
  struct Case {
    const char* name;
    int calc_mode;
    double life, rate, allowance;
    double loss, diameter, area, stress;
    const char* first_tried;
  } cases[] = {
      {"0.3 mm/year over 50 years", 0, 50, 0.3, 0, 30, 65, 962.11, 166.3, "32"},      // 35²·π/4
      {"0.25 mm/year over 50 years", 0, 50, 0.25, 0, 25, 60, 962.11, 166.3, "28"},    // 35²·π/4
      {"0.28 mm/year over 50 years", 0, 50, 0.28, 0, 28, 60, 804.25, 198.9, "30"},    // 32²·π/4
      {"0.29 mm/year over 50 years", 0, 50, 0.29, 0, 29, 60, 754.77, 212.0, "30"},    // 31²·π/4
      {"0.15 mm/year over 100 years", 0, 100, 0.15, 0, 30, 65, 962.11, 166.3, "32"},  // 35²·π/4
      {"river allowance 12.5 mm", 1, 0, 0, 12.5, 25, 60, 962.11, 166.3, "28"},
      {"river allowance 15 mm", 1, 0, 0, 15, 30, 65, 962.11, 166.3, "32"},
  };
  for (const Case& k : cases) {
    HkeConditions c = rod_conditions();
    c.calc_mode = k.calc_mode;
    c.tie_service_life = k.life;
    c.tie_corrosion_rate = k.rate;
    c.tie_corrosion_allowance = k.allowance;
    const RodRun run = run_rod(c, 1.6, 100.0, kInstalledRods);
    ASSERT_EQ(run.outcome.exit_code, 0) << k.name;
    EXPECT_TRUE(run.outcome.boxes.empty()) << k.name;
    EXPECT_DOUBLE_EQ(run.record.corrosion_loss, k.loss) << k.name;
    EXPECT_DOUBLE_EQ(run.record.diameter, k.diameter) << k.name;
    EXPECT_DOUBLE_EQ(run.record.area, k.area) << k.name;
    EXPECT_DOUBLE_EQ(run.record.stress[0], k.stress) << k.name;
    // The rods at or below the loss write nothing; the last group is the adopted rod's.
    ASSERT_GE(run.lines.size(), 3u) << k.name;
    EXPECT_EQ(run.lines[1].substr(0, run.lines[1].find(',', 6)), std::string("T_ELM,") + k.first_tried) << k.name;
    EXPECT_EQ(run.lines[run.lines.size() - 2],
              "T_ELM," + std::to_string(static_cast<int>(k.diameter)) + "," + kpz::c_format("%.2f", k.area))
        << k.name;
  }
}

// Only when corrosion leaves no selected rod a section does the run stop, naming
// the corrosion; no question is asked, as no rod could go on.
TEST(TieRods, NoRodLeftStopsNamingTheCorrosion) {
  HkeConditions c = rod_conditions();
  c.tie_corrosion_rate = 0.3;  // Δ = 30 mm
  const RodRun run = run_rod(c, 1.6, 100.0, {"25", "28", "30"});
  EXPECT_EQ(run.outcome.exit_code, 1);
  EXPECT_EQ(run.outcome.boxes, std::vector<std::string>{
                                   error_box("(ERROR)-腐食が大きすぎて腐食後のタイロッドの断面性能が計算できません.")});
  // One rod left that fails: the Part's question, and Yes goes on with it (A = 2²·π/4 = 3.14).
  const RodRun yes = run_rod(c, 1.6, 100.0, {"25", "30", "32"}, "Yes\n");
  EXPECT_EQ(yes.outcome.exit_code, 0);
  EXPECT_EQ(yes.outcome.boxes,
            std::vector<std::string>{
                "waring\t計算したタイロッド径が指定したタイロッド径を超えました.\\n計算を続行しますか？\tYes"});
  EXPECT_DOUBLE_EQ(yes.record.diameter, 32.0);
  EXPECT_DOUBLE_EQ(yes.record.area, 3.14);
}

// A row of an installed tie table that no steel can have is refused by its line
// and item when the table is read, whether it is selected or not.
TEST(OtherTies, ARowNoSteelCanHaveIsRefusedNamingLineItemAndValue) {
  HkeConditions c = rod_conditions();
  c.tie_selection_count = 1;
  c.tie_selection[0] = 2;  // φ30: the bad row is not selected
  for (const char* diameter : {"0", "-25"}) {
    const RodRun run = run_rod(c, 1.6, 100.0, {"25", diameter, "30"});
    EXPECT_EQ(run.outcome.exit_code, 1) << diameter;
    EXPECT_EQ(run.outcome.boxes,
              std::vector<std::string>{error_box(std::string("(ERROR)-TIRDD.DATの4行目の2番目の項目「") + diameter +
                                                 "」が範囲外です.\\n呼び径は0より大きい値にして下さい.")})
        << diameter;
  }
  c.tie_kind = 2;
  for (const char* capacity : {"0", "-449"}) {
    ScratchFolder work;
    kpz::write_file_bytes_atomic(work.path() / "TIBL.DAT",
                                 file_text({"$ bars", "2", std::string("B-1 ") + capacity, "B-2 300"}));
    std::string taihara;
    auto outcome = run_in_folder(work, "", [&] {
      kpz::hke::select_tie_member(taihara, MemberInputs{&c, 1.0, {95.0, 0, 0}});
    });
    EXPECT_EQ(outcome.exit_code, 1) << capacity;
    EXPECT_EQ(outcome.boxes,
              std::vector<std::string>{error_box(std::string("(ERROR)-TIBL.DATの3行目の2番目の項目「") + capacity +
                                                 "」が範囲外です.\\n降伏荷重は0より大きい値にして下さい.")})
        << capacity;
  }
}

// A bar with P = 150.09 kN: 2P/3 = 100.06, truncated to Pa = 100.0; with γf = 1
// Rd = 100.0, and T0 = 1.0·95 = 95.000 < 100.0 passes.
TEST(OtherTies, AllowableTensionIsTruncated) {
  ScratchFolder work;
  kpz::write_file_bytes_atomic(work.path() / "TIBL.DAT",
                               file_text({"$ bars", "2", "B-1 150.09 100", "B-2 300 200"}));
  HkeConditions c = rod_conditions();
  c.tie_kind = 2;
  std::string taihara;
  kpz::hke::TieMemberRecord r;
  auto outcome = run_in_folder(work, "", [&] {
    kpz::kit::set_rounding_method(1);
    r = kpz::hke::select_tie_member(taihara, MemberInputs{&c, 1.0, {95.0, 0, 0}});
  });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_DOUBLE_EQ(r.allowable, 100.0);
  EXPECT_DOUBLE_EQ(r.design_resistance[0], 100.0);
  EXPECT_EQ(r.name, "B-1");
  EXPECT_EQ(lines_of(taihara), (std::vector<std::string>{"TIZAI,2,1,0,\"タイブル\"", "T_ELM,\"B-1\"",
                                                         "T_TA1,95.000,95.000,100.0,0.0,0.0"}));
  // 75.3 kN: 2P/3 = 50.2 exactly, kept as 50.2 although 50.2·10 is 501.99… in binary.
  kpz::write_file_bytes_atomic(work.path() / "TIBL.DAT", file_text({"1", "B-3 75.3 1"}));
  outcome = run_in_folder(work, "Yes\n", [&] {
    r = kpz::hke::select_tie_member(taihara, MemberInputs{&c, 1.0, {95.0, 0, 0}});
  });
  EXPECT_DOUBLE_EQ(r.allowable, 50.2);
  EXPECT_EQ(outcome.boxes.at(0), "waring\t指定した最大のタイブルでも応力が入りません.\\n計算を続行しますか？\tYes");
}

// A typo in a tie table is refused with its line and item, never read as the
// number it opens with ("15O" is no 150, "2S" no 28 mm).
TEST(OtherTies, ATypoInATableIsRefusedNamingLineAndItem) {
  ScratchFolder work;
  kpz::write_file_bytes_atomic(work.path() / "TIBL.DAT", file_text({"$ bars", "2", "B-1 150.09 100", "B-2 3OO 200"}));
  HkeConditions c = rod_conditions();
  c.tie_kind = 2;
  std::string taihara;
  auto outcome = run_in_folder(work, "", [&] {
    kpz::hke::select_tie_member(taihara, MemberInputs{&c, 1.0, {95.0, 0, 0}});
  });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes.at(0), error_box("(ERROR)-TIBL.DATの4行目の2番目の項目「3OO」は数値として読めません."));

  const RodRun rods = run_rod(rod_conditions(), 1.0, 100.0, {"25", "2S", "30"});
  EXPECT_EQ(rods.outcome.exit_code, 1);
  EXPECT_EQ(rods.outcome.boxes.at(0), error_box("(ERROR)-TIRDD.DATの4行目の2番目の項目「2S」は数値として読めません."));
}

TEST(OtherTies, MissingTableNamesItsFile) {
  ScratchFolder work;
  HkeConditions c = rod_conditions();
  c.tie_kind = 4;
  std::string taihara;
  auto outcome = run_in_folder(work, "", [&] {
    kpz::hke::select_tie_member(taihara, MemberInputs{&c, 1.0, {95.0, 0, 0}});
  });
  EXPECT_EQ(outcome.boxes.at(0), error_box("(ERROR)-タイロープ寸法ファイル[TIROP.DAT]が開けません."));
}

HkeConditions wale_conditions() {
  HkeConditions c;
  c.rounding = 1;
  c.situation_count = 1;
  c.wale_present[0] = 1;
  c.wale_divisor[0] = 10.0;
  c.wale_selection_count = -1;
  c.wale_analysis_factor = {1.0, 1.0, 1.0};
  c.wale_yield_factor = {1.0, 1.0, 1.0};
  return c;
}

struct WaleRun {
  EngineOutcome outcome;
  kpz::hke::WaleRecord record;
  std::vector<std::string> lines;
};

WaleRun run_wale(const HkeConditions& c, double b, const kpz::hke::ByCase& r, const std::vector<std::string>& hroks,
                 const std::vector<std::string>& apd = {}, const std::string& answers = "") {
  ScratchFolder work;
  kpz::write_file_bytes_atomic(work.path() / "HROKS.DAT", file_text(hroks));
  if (!apd.empty()) kpz::write_file_bytes_atomic(work.path() / "HROKS.APD", file_text(apd));
  WaleRun run;
  std::string taihara;
  run.outcome = run_in_folder(work, answers, [&] {
    kpz::kit::set_rounding_method(c.rounding);
    run.record = kpz::hke::select_wale(taihara, MemberInputs{&c, b, r}, 0);
  });
  run.lines = lines_of(taihara);
  return run;
}

// B = 2, R0 = 50: T0 = 100, M0 = 2·100/10 = 20 kN·m; a channel pair of Z = 150 cm3
// without corrosion: σ = 20·10⁶/150/1000/2 = 66.7 N/mm2 < 235.
TEST(Wales, WorkedExample) {
  const WaleRun run = run_wale(wale_conditions(), 2.0, {50.0, 0, 0}, {"1", "200 80 7.5 11 1950 150"});
  ASSERT_EQ(run.outcome.exit_code, 0);
  EXPECT_DOUBLE_EQ(run.record.moment[0], 20.0);
  EXPECT_DOUBLE_EQ(run.record.stress[0], 66.7);
  EXPECT_EQ(run.record.adopted_position, 1);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"HROKS,0,150.0,\"2[200×80×7.5×11.0\",1", "RSGM1,0,20.000,66.7,235.0"}));
}

// A typo in the installed wale table is refused with its line and item, never read
// as the number it opens with, and a missing item is not read as 0.
TEST(Wales, ATypoInTheTableIsRefusedNamingLineAndItem) {
  const std::pair<const char*, const char*> cases[] = {
      {"200 80 7.5 11 1950 15O", "(ERROR)-HROKS.DATの2行目の6番目の項目「15O」は数値として読めません."},
      {"200 80 7.5 11 1950", "(ERROR)-HROKS.DATの2行目の6番目の項目「」は数値として読めません."},
  };
  for (const auto& [row, message] : cases) {
    const WaleRun run = run_wale(wale_conditions(), 2.0, {50.0, 0, 0}, {"1", row});
    EXPECT_EQ(run.outcome.exit_code, 1) << row;
    ASSERT_EQ(run.outcome.boxes.size(), 1u) << row;
    EXPECT_EQ(run.outcome.boxes[0], std::string("error\t") + message + "\tOK");
  }
  // The user wales the main program hands over: "30,000" is two items, not I = 30.
  const std::pair<std::vector<std::string>, const char*> user_cases[] = {
      {{"\"<1.00>\"", "1", "1,\"USER\",30,000,300"}, "(ERROR)-HROKS.APDの3行目の項目の数が5です(4項目の行です)."},
      {{"\"<1.00>\"", "1", "1,\"USER\",3000,3OO"},
       "(ERROR)-HROKS.APDの3行目の4番目の項目「3OO」は数値として読めません."},
      {{"\"<1.00>\"", "2", "1,\"USER\",3000,300"}, "(ERROR)-HROKS.APDの腹おこし材の数が2行目の件数(2)と合いません."},
  };
  for (const auto& [apd, message] : user_cases) {
    const WaleRun run = run_wale(wale_conditions(), 2.0, {50.0, 0, 0}, {"1", "200 80 7.5 11 1950 150"}, apd);
    EXPECT_EQ(run.outcome.exit_code, 1) << message;
    ASSERT_EQ(run.outcome.boxes.size(), 1u) << message;
    EXPECT_EQ(run.outcome.boxes[0], std::string("error\t") + message + "\tOK");
  }
}

// 2 mm of corrosion (50 years at 0.02 mm on both faces): c = 0.2 cm on each
// dimension, H' = 19.8, B' = 7.8, t1' = 0.55, t2' = 0.9:
// Z' = (19.8³·7.8 − 18.0³·7.25)/6/19.8 = 153.7 cm3.
TEST(Wales, CorrodedChannel) {
  HkeConditions c = wale_conditions();
  c.wale_service_life[0] = 50;
  c.wale_corrosion_rate[0] = 0.02;
  const WaleRun run = run_wale(c, 2.0, {50.0, 0, 0}, {"1", "200 80 7.5 11 1950 195"});
  EXPECT_DOUBLE_EQ(run.record.corrosion_loss, 2.0);
  EXPECT_DOUBLE_EQ(run.record.adopted.modulus_used, 153.7);
  EXPECT_DOUBLE_EQ(run.record.stress[0], 65.1);  // 20·10⁶/153.7/1000/2
}

// A channel that the 2 mm of corrosion leaves with nothing (B 2, t1 2 mm: B' = t1' = 0,
// Z' = (19.8³·0 − 18.0³·0)/6/19.8 = 0) writes no lines and the next entry is tried
// (Z' 153.7 as above); when no entry is left the run ends naming the corrosion.
TEST(Wales, AChannelCorrodedToNothingIsSkipped) {
  HkeConditions c = wale_conditions();
  c.wale_service_life[0] = 50;
  c.wale_corrosion_rate[0] = 0.02;
  const WaleRun run = run_wale(c, 2.0, {50.0, 0, 0}, {"2", "200 2 2 11 1950 150", "200 80 7.5 11 1950 195"});
  ASSERT_EQ(run.outcome.exit_code, 0);
  EXPECT_TRUE(run.outcome.boxes.empty());
  EXPECT_EQ(run.record.adopted_position, 2);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"HROKS,0,153.7,\"2[200×80×7.5×11.0\",1", "RSGM1,0,20.000,65.1,235.0"}));

  // No entry left to a fitted wale: the question of the search that found none; a
  // Yes cannot go on without a section, so the run ends naming the corrosion.
  const std::string question = "waring\t指定した最大の腹起こし材でも応力が入りません.\\n計算を続行しますか？\t";
  const WaleRun no = run_wale(c, 2.0, {50.0, 0, 0}, {"1", "200 2 2 11 1950 150"}, {}, "No\n");
  EXPECT_EQ(no.outcome.exit_code, 1);
  EXPECT_EQ(no.outcome.boxes, std::vector<std::string>{question + "No"});
  const WaleRun yes = run_wale(c, 2.0, {50.0, 0, 0}, {"1", "200 2 2 11 1950 150"}, {}, "Yes\n");
  EXPECT_EQ(yes.outcome.exit_code, 1);
  EXPECT_EQ(yes.outcome.boxes,
            (std::vector<std::string>{
                question + "Yes", error_box("(ERROR)-腐食が大きすぎて腐食後の腹おこし材の断面性能が計算できません.")}));
  EXPECT_TRUE(yes.lines.empty());
}

// No wale on the side, every channel corroded through (0.3 mm/year over 50 years:
// 30 mm, more than any flange): the search writes nothing, asks nothing and the run
// goes on; the record names the last entry looked at, with nothing checked.
TEST(Wales, WithoutAWaleACorrodedThroughTableAsksNothing) {
  HkeConditions c = wale_conditions();
  c.wale_present[0] = 0;
  c.wale_service_life[0] = 50;
  c.wale_corrosion_rate[0] = 0.3;
  const WaleRun run = run_wale(c, 2.0, {50.0, 0, 0}, {"2", "150 75 6.5 10 861 115", "380 100 10.5 16 14500 763"});
  EXPECT_EQ(run.outcome.exit_code, 0);
  EXPECT_TRUE(run.outcome.boxes.empty());
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(run.record.adopted_position, 2);
  EXPECT_EQ(run.record.present, 0);
  EXPECT_DOUBLE_EQ(run.record.adopted.modulus_used, 0.0);
  EXPECT_EQ(run.record.stress, (kpz::hke::ByCase{0.0, 0.0, 0.0}));
}

// A channel of the installed table that no steel can have is refused by its line
// and item when the table is read.
TEST(Wales, ARowNoSteelCanHaveIsRefusedNamingLineItemAndValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"200 80 7.5 11 1950 0", "6番目の項目「0」が範囲外です.\\n断面係数は0より大きい値にして下さい."},
      {"200 80 0 11 1950 195", "3番目の項目「0」が範囲外です.\\n寸法は0より大きい値にして下さい."},
      {"200 80 7.5 11 -1950 195", "5番目の項目「-1950」が範囲外です.\\n断面二次モーメントは0より大きい値にして下さい."},
  };
  for (const auto& [row, message] : cases) {
    const WaleRun run = run_wale(wale_conditions(), 2.0, {50.0, 0, 0}, {"2", "150 75 6.5 10 861 115", row});
    EXPECT_EQ(run.outcome.exit_code, 1) << row;
    EXPECT_EQ(run.outcome.boxes,
              std::vector<std::string>{error_box(std::string("(ERROR)-HROKS.DATの3行目の") + message)})
        << row;
  }
}

TEST(Wales, UserWaleIsPlacedByItsModulus) {
  const std::vector<std::string> hroks = {"3", "150 75 6.5 10 861 150", "150 75 9 12.5 1050 151",
                                          "200 90 8 13.5 2490 249"};
  const std::vector<std::string> apd = {"\"<1.00>\"", "1", "1,\"USER-300\",3000,300"};
  // M0 = 2·(2·300)/10 = 120 kN·m: 150 → 400.0, user 300 → 400.0, 151 → 397.4, 249 → 241.0, all fail.
  const WaleRun run = run_wale(wale_conditions(), 2.0, {300.0, 0, 0}, hroks, apd, "Yes\n");
  ASSERT_EQ(run.record.entries.size(), 4u);
  EXPECT_EQ(run.record.entries[0].modulus, 150.0);
  EXPECT_TRUE(run.record.entries[1].user);
  EXPECT_EQ(run.record.entries[1].number, 3);
  EXPECT_EQ(run.record.entries[2].modulus, 151.0);
  EXPECT_EQ(run.lines[2], "HROKS,0,300.0,\"USER-300\",1");
  EXPECT_EQ(run.lines[3], "RSGM1,0,120.000,400.0,235.0");
  EXPECT_EQ(run.record.adopted_position, 4);
  EXPECT_EQ(run.outcome.boxes.at(0), "waring\t指定した最大の腹起こし材でも応力が入りません.\\n計算を続行しますか？\tYes");
}

TEST(Wales, SelectionByEntryNumber) {
  HkeConditions c = wale_conditions();
  c.wale_selection_count = 1;
  c.wale_selection[0] = 3;  // the first user wale
  const std::vector<std::string> apd = {"\"<1.00>\"", "1", "7,\"溝形鋼Ｕ\",3000,300"};
  const WaleRun run =
      run_wale(c, 2.0, {50.0, 0, 0}, {"3", "150 75 6.5 10 861 150", "150 75 9 12.5 1050 151", "200 90 8 13.5 2490 249"}, apd);
  EXPECT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0], "HROKS,0,300.0,\"溝形鋼Ｕ\",1");  // the user's name, CP932 in and out
  EXPECT_EQ(run.record.adopted_position, 2);
}

// Equal required moduli: γa0·M/fyd0 = 1·20/235 and γa1·M/fyd1 = 2·20/470 — the
// variable case governs.
TEST(Wales, GoverningCaseAtEqualRequiredModulus) {
  HkeConditions c = wale_conditions();
  c.situation_count = 2;
  c.wale_analysis_factor = {1.0, 2.0, 1.0};
  c.wale_yield_factor = {1.0, 2.0, 1.0};
  const WaleRun run = run_wale(c, 2.0, {50.0, 50.0, 0}, {"1", "200 80 7.5 11 1950 150"});
  EXPECT_DOUBLE_EQ(run.record.governing_yield, 470.0);
  EXPECT_DOUBLE_EQ(run.record.governing_factor, 2.0);
  EXPECT_EQ(run.lines[2], "RSGM2,0,20.000,133.3,470.0");
}

TEST(Wales, EveryEntryOfALargeTableHasItsSlot) {
  std::vector<std::string> hroks = {"40"};
  for (int i = 1; i <= 40; ++i) hroks.push_back("200 80 7.5 11 1950 " + std::to_string(10 * i));
  // T0 = 2·450 = 900, M0 = 2·900/10 = 180 kN·m needs 180000/Z/2 < 235, Z > 383.0:
  // the 39th entry (Z = 390), σ = 180000/390/2 = 230.8.
  const WaleRun run = run_wale(wale_conditions(), 2.0, {450.0, 0, 0}, hroks);
  EXPECT_EQ(run.record.entries.size(), 40u);
  EXPECT_EQ(run.record.adopted_position, 39);
  EXPECT_DOUBLE_EQ(run.record.stress[0], 230.8);
}

TEST(Wales, WithoutAWaleNoQuestionIsAsked) {
  HkeConditions c = wale_conditions();
  c.wale_present[0] = 0;
  const WaleRun run = run_wale(c, 2.0, {300.0, 0, 0}, {"1", "150 75 6.5 10 861 150"});
  EXPECT_EQ(run.outcome.exit_code, 0);
  EXPECT_TRUE(run.outcome.boxes.empty());
  EXPECT_EQ(run.lines[0], "HROKS,0,150.0,\"2[150×75×6.5×10.0\",0");
}

// A step of a seismic-coefficient trial asks none of the three questions: it
// keeps the last member tried, and its lines show the stress that fails.
TEST(TrialStep, NoMemberPassingGoesOnWithoutAsking) {
  HkeConditions c = rod_conditions();
  c.trial_step = 1;
  const RodRun rod = run_rod(c, 1.6, 100.0, {"25", "30"});
  EXPECT_EQ(rod.outcome.exit_code, 0);
  EXPECT_TRUE(rod.outcome.boxes.empty());
  EXPECT_DOUBLE_EQ(rod.record.diameter, 30.0);

  ScratchFolder work;
  kpz::write_file_bytes_atomic(work.path() / "TIBL.DAT", file_text({"1", "B-3 75.3 1"}));
  c.tie_kind = 2;
  std::string taihara;
  kpz::hke::TieMemberRecord bar;
  const auto outcome = run_in_folder(work, "", [&] {
    kpz::kit::set_rounding_method(1);
    bar = kpz::hke::select_tie_member(taihara, MemberInputs{&c, 1.0, {95.0, 0, 0}});
  });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_TRUE(outcome.boxes.empty());
  EXPECT_EQ(bar.name, "B-3");
  EXPECT_EQ(lines_of(taihara).back(), "T_TA1,95.000,95.000,50.2,0.0,0.0");

  HkeConditions w = wale_conditions();
  w.trial_step = 1;
  const WaleRun wale = run_wale(w, 2.0, {300.0, 0, 0}, {"1", "150 75 6.5 10 861 150"});
  EXPECT_EQ(wale.outcome.exit_code, 0);
  EXPECT_TRUE(wale.outcome.boxes.empty());
  EXPECT_EQ(wale.record.adopted_position, 1);
}

}  // namespace
