#include <gtest/gtest.h>

#include "engines/embedment/driver.h"
#include "engines/embedment/levels.h"
#include "engines/kit/rounding.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/engines/embedment/embedment_harness.h"
#include "tests/support/installed_files.h"

using namespace kpz;
using namespace kpz::emb;

namespace {

const std::filesystem::path kSample = std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases/sample_quay_wall_epcalc";

// The sample's condition files and EPCALC's GAIRYOK.DAT in a work folder.
void put_sample(const ScratchFolder& work) {
  for (const char* name : {"CAL_FILE.INF", "CAL_NIR.DAT"})
    std::filesystem::copy_file(kSample / "in" / name, work / name);
  std::filesystem::copy_file(kSample / "out/GAIRYOK.DAT", work / "GAIRYOK.DAT");
  test::put_catalogues(work.path());
}

std::vector<std::string> file_lines(const ScratchFolder& work, const char* name) {
  return split_lines(read_file_bytes(work / name).value_or(""));
}

std::vector<double> numbers(const std::string& line) {
  std::vector<double> out;
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t end = line.find(' ', pos);
    if (end == std::string::npos) end = line.size();
    if (end > pos) out.push_back(std::stod(line.substr(pos, end - pos)));
    pos = end + 1;
  }
  return out;
}

struct RunScope {
  ~RunScope() {
    kit::set_rounding_method(0);
    set_datum(0.0);
  }
};

}  // namespace

TEST(NeireRun, SampleQuayWallEmbedment) {
  RunScope scope;
  ScratchFolder work;
  put_sample(work);
  std::unique_ptr<EmbedmentRun> run;
  auto outcome = test::run_in_folder(work, "", [&] { run = run_embedment_calculation_kept(); });
  ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  EXPECT_TRUE(outcome.boxes.empty());

  // Hand check (trapezoid loads of GAIRYOK.DAT integrated exactly, γ·Ma = Mp solved
  // by bisection): persistent γ 1.5 balance at -13.4742, variable γ 1.2 at -14.1534;
  // the variable situation governs: 1.5 - (-14.1534) = 15.653 m, rounded to 16.0 m.
  const auto sik = file_lines(work, "NEIRE.SIK");
  std::vector<std::vector<double>> line13;
  for (std::size_t i = 0; i < sik.size(); ++i)
    if (from_cp932_lossy(sik[i]).rfind("$ 根入れ長データ[", 0) == 0) line13.push_back(numbers(sik[i + 13]));
  ASSERT_EQ(line13.size(), 2u);
  const double hand[2] = {-13.4742, -14.1534};
  for (int s = 0; s < 2; ++s) {
    ASSERT_EQ(line13[s].size(), 4u);
    EXPECT_DOUBLE_EQ(line13[s][0], -7.0) << s;
    EXPECT_NEAR(line13[s][1] - line13[s][2], hand[s], 0.001) << s;
    EXPECT_NEAR(line13[s][3], -7.0 - hand[s], 0.001) << s;
  }
  const SectionRecord& r = run->section;
  EXPECT_NEAR(r.balance_length, 15.6534, 0.001);
  EXPECT_DOUBLE_EQ(r.rounded_length, 16.0);
  EXPECT_DOUBLE_EQ(r.toe_level, -14.5);
  EXPECT_NEAR(r.required_depth, 7.1534, 0.001);
  // Mp/Ma at the toe -14.5 from the same integrals: 1.991 and 1.281.
  EXPECT_EQ(file_lines(work, "KH_TFSDT.DAT"), std::vector<std::string>{"1.990000 1.280000"});
  // The rows of YAITA.D02 in order, corroded t1 = 0.1 x 50 = 5.0, t2 = 0.02 x 50 =
  // 1.0 mm: Z = Z0 - k t1 with k at t2/t1 = 0.2, cut to 3 digits, and
  // sigma = |M| gamma 1e3 / Z (tests/tools/section_hand.py); SP-VIL passes.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"306,\"SP-ⅡA\"", "1829.7,2323.4"}, {"824,\"SP-ⅢA\"", "679.5,862.8"}, {"1410,\"SP-ⅣA\"", "397.1,504.2"},
      {"2370,\"SP-ⅤL\"", "236.2,300.0"}, {"2990,\"SP-ⅥL\"", "187.3,237.8"}};
  std::vector<std::string> trl = {"TRLSW,2"};
  for (const auto& [row, stresses] : rows) {
    trl.push_back(to_cp932_lossy("ZDNMN,0," + row));
    const auto comma = stresses.find(',');
    trl.push_back("ZSGM1,335.261," + stresses.substr(0, comma) + ",295.0");
    trl.push_back("ZSGM2,634.776," + stresses.substr(comma + 1) + ",295.0");
  }
  trl.push_back("ZNEIR,-13.474,-14.153,-14.500");
  EXPECT_EQ(file_lines(work, "NEIRE.TRL"), trl);
  EXPECT_EQ(from_cp932_lossy(r.name), "SP-ⅥL");
  EXPECT_DOUBLE_EQ(r.section_values[8], 2990.0);
  EXPECT_DOUBLE_EQ(r.adopted_width, 500.0);
  // Header, then the flag line before each pair's blocks.
  ASSERT_GT(sik.size(), 8u);
  EXPECT_EQ(sik[7], "0");
  EXPECT_EQ(from_cp932_lossy(sik[8]), "$ 主働側根入れ計算用荷重データ[永続状態]");
}

TEST(NeireRun, MissingOrShortInputsStopTheRun) {
  RunScope scope;
  struct Case {
    const char* removed;
    const char* message;
  } cases[] = {
      {"CAL_NIR.DAT", "(ERROR)-計算条件ファイル(CAL_NIR.DAT)がｵｰﾌﾟﾝできません."},
      {"GAIRYOK.DAT", "(ERROR)-外力データファイル(GAIRYOK.DAT)がオープンできません."},
  };
  for (const auto& c : cases) {
    ScratchFolder work;
    put_sample(work);
    std::filesystem::remove(work / c.removed);
    auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
    EXPECT_EQ(outcome.exit_code, 1) << c.removed;
    ASSERT_EQ(outcome.boxes.size(), 1u) << c.removed;
    EXPECT_EQ(outcome.boxes[0], test::error_box(c.message));
    EXPECT_FALSE(std::filesystem::exists(work / "NEIRE.SIK"));
  }

  ScratchFolder work;
  put_sample(work);
  const std::string gairyok = read_file_bytes(work / "GAIRYOK.DAT").value();
  write_file_bytes_atomic(work / "GAIRYOK.DAT", gairyok.substr(0, gairyok.size() / 2));
  auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
  EXPECT_EQ(outcome.exit_code, 1) << "a cut GAIRYOK.DAT";
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-外力データファイル(GAIRYOK.DAT)のデータが不足しています."));
}

// The next programs must never take an earlier run's results for this run's.
TEST(NeireRun, AFailedRunLeavesNoneOfAnEarlierRunsResults) {
  RunScope scope;
  ScratchFolder work;
  put_sample(work);
  ASSERT_EQ(test::run_in_folder(work, "", [] { run_embedment_calculation(); }).exit_code, 0);
  const char* results[] = {"NEIRE.SIK", "NEIRE.ECJ", "NEIRE.TRL", "KH_TFSDT.DAT", "NEIRE.DAT"};
  for (const char* name : results) ASSERT_TRUE(std::filesystem::exists(work / name)) << name;

  std::filesystem::remove(work / "GAIRYOK.DAT");
  EXPECT_EQ(test::run_in_folder(work, "", [] { run_embedment_calculation(); }).exit_code, 1);
  for (const char* name : results) EXPECT_FALSE(std::filesystem::exists(work / name)) << name << " of the earlier run";
}

TEST(NeireRun, AnOutputFileThatCannotBeWrittenIsNamed) {
  RunScope scope;
  ScratchFolder work;
  put_sample(work);
  std::filesystem::create_directory(work / "NEIRE.SIK");
  write_file_bytes_atomic(work / "NEIRE.SIK" / "kept", "a folder in the way");
  auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-出力ファイル(NEIRE.SIK)に書き込めません."));
}

TEST(NeireRun, AZeroRoundingUnitIsRefused) {
  RunScope scope;
  ScratchFolder work;
  put_sample(work);
  std::string nir = read_file_bytes(work / "CAL_NIR.DAT").value();
  const std::string unit = to_cp932(" .5 $根入れ長丸め単位").value();
  nir.replace(nir.find(unit), unit.size(), to_cp932(" 0 $根入れ長丸め単位").value());
  write_file_bytes_atomic(work / "CAL_NIR.DAT", nir);
  auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0],
            test::error_box(
                "(ERROR)-CAL_NIR.DATの46行目の値「0」が範囲外です.\\n根入れ長丸め単位は0より大きい値にして下さい."));
}

namespace {

const std::filesystem::path kCases = std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases";

// The condition files of a golden case and EPCALC's GAIRYOK.DAT, run here.
void put_case_with_loads(const ScratchFolder& work, const char* name) {
  for (const auto& entry : std::filesystem::directory_iterator(kCases / name / "in"))
    std::filesystem::copy_file(entry.path(), work / entry.path().filename().string());
  std::filesystem::copy_file(kpz::test::installed_data("Furyoku.dat"), work / "Furyoku.dat");
  test::put_catalogues(work.path());
  const RunResult epcalc = run_executable(test::kPrograms / "EPCALC", {}, work.path());
  ASSERT_TRUE(epcalc.exited_with(0)) << name;
}

void set_situation_count(const ScratchFolder& work, int count) {
  std::string nir = read_file_bytes(work / "CAL_NIR.DAT").value();
  const std::string key = to_cp932("2 $検討SW").value();
  nir.replace(nir.find(key), key.size(), to_cp932(std::to_string(count) + " $検討SW").value());
  write_file_bytes_atomic(work / "CAL_NIR.DAT", nir);
}

}  // namespace

TEST(NeireRun, TrialFilesForOneAndTwoSituationsUnderBothMethods) {
  // Balance levels and toes by hand (hand_check.py of the golden cases): free earth
  // support -13.474 / -14.153, toe -14.5 with both situations, -13.5 (15.0 m) with
  // the persistent one alone, where Mp/Ma is 1.51; deflection curve -17.966 /
  // -17.879 (seabed level minus the required embedment), toe -18.0.
  struct Case {
    const char* golden;
    int situations;
    std::vector<std::string> trl;  // first and last line
    std::size_t rows_tried;
    const char* answers;  // CANDPICK's picks of the deflection curve
    std::string kh_tfsdt;
    bool seismic_dat_blocks;
  } cases[] = {
      {"sample_quay_wall_neire", 2, {"TRLSW,2", "ZNEIR,-13.474,-14.153,-14.500"}, 5, "", "1.990000 1.280000\r\n", true},
      {"sample_quay_wall_neire", 1, {"TRLSW,1", "ZNEIR,-13.474,999.900,-13.500"}, 4, "", "1.510000 0.000000\r\n", false},
      {"sample_deflection_curve_neire", 2, {"TRLSW,2", "ZNEIR,-17.966,-17.879,-18.000"}, 5, "0\n0\n0\n0\n0\n", "", true},
      // Of SYW390, the persistent moment alone lets SP-VL (368.4 <= 390) pass.
      {"sample_deflection_curve_neire", 1, {"TRLSW,1", "ZNEIR,-17.966,0.000,-18.000"}, 4, "", "", false},
  };
  for (const auto& c : cases) {
    RunScope scope;
    ScratchFolder work;
    put_case_with_loads(work, c.golden);
    set_situation_count(work, c.situations);
    auto outcome = test::run_in_folder(work, c.answers, [] { run_embedment_calculation(); });
    ASSERT_EQ(outcome.exit_code, 0) << c.golden << " " << c.situations;
    const auto trl = file_lines(work, "NEIRE.TRL");
    ASSERT_FALSE(trl.empty());
    EXPECT_EQ(trl.front(), c.trl.front()) << c.golden << " " << c.situations;
    EXPECT_EQ(trl.back(), c.trl.back()) << c.golden << " " << c.situations;
    // Each row tried writes ZDNMN, ZSGM1 and, with two situations, ZSGM2.
    EXPECT_EQ(trl.size(), 2 + c.rows_tried * (1 + c.situations)) << c.golden << " " << c.situations;
    EXPECT_EQ(read_file_bytes(work / "KH_TFSDT.DAT").value_or("<none>"), c.kh_tfsdt);
    const std::string dat = from_cp932_lossy(read_file_bytes(work / "NEIRE.DAT").value_or(""));
    EXPECT_EQ(dat.find("[地震時]") != std::string::npos, c.seismic_dat_blocks) << c.golden << " " << c.situations;
    EXPECT_NE(dat.find("[常  時]"), std::string::npos);
    const auto sik = file_lines(work, "NEIRE.SIK");
    if (c.situations == 1) {
      // The section block shows 999.9 for the variable situation's levels and depths.
      for (std::size_t i = 0; i < sik.size(); ++i) {
        if (from_cp932_lossy(sik[i]) != "$ 矢板の断面性能データ") continue;
        const std::string persistent = c.kh_tfsdt.empty() ? "-14.311000 10.966000" : "-13.474000 6.474000";
        EXPECT_EQ(sik[i + 2], "-7.000000 " + persistent + " 999.900000 999.900000 999.900000");
      }
    }
  }
}

TEST(NeireRun, AShallowerDeflectionCurveToeAsksWhetherToGoOn) {
  const std::string question =
      "waring\tたわみ曲線法  EL =  -12.000\\nﾌﾘｰｱｰｽｻﾎﾟｰﾄ法 EL =  -14.500\\n"
      "(ERROR)-たわみ曲線法の根入れ長がﾌﾘｰｱｰｽｻﾎﾟｰﾄ法の根入れ長より短いです.\\n計算を続行しますか？\t";
  struct Case {
    double toe;
    const char* answer;
    int exit_code;
    std::size_t boxes;
  } cases[] = {{-12.0, "Yes\n", 0, 1}, {-12.0, "No\n", 1, 1}, {-14.5, "No\n", 0, 0}, {-18.0, "No\n", 0, 0}};
  for (const auto& c : cases) {
    ScratchFolder work;
    auto outcome = test::run_in_folder(work, c.answer, [&] { confirm_deflection_toe(c.toe, -14.5); });
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.toe << c.answer;
    ASSERT_EQ(outcome.boxes.size(), c.boxes) << c.toe;
    if (c.boxes) {
      EXPECT_EQ(outcome.boxes[0], question + std::string(c.answer).substr(0, std::string(c.answer).size() - 1));
    }
  }
}

namespace {

void replace_condition(const ScratchFolder& work, const std::string& from, const std::string& to) {
  std::string nir = read_file_bytes(work / "CAL_NIR.DAT").value();
  const std::string key = to_cp932(from).value();
  ASSERT_NE(nir.find(key), std::string::npos) << from;
  nir.replace(nir.find(key), key.size(), to_cp932(to).value());
  write_file_bytes_atomic(work / "CAL_NIR.DAT", nir);
}

}  // namespace

TEST(NeireRun, ACatalogueWithoutSectionsIsRefusedByName) {
  // No row to check would leave a nameless section with Z = 0 reported as a pass.
  RunScope scope;
  ScratchFolder work;
  put_sample(work);
  write_file_bytes_atomic(work / "YAITA.D02", "# U-shaped sheet piles\r\n# none left\r\n");
  auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-矢板データファイル(YAITA.D02)に断面がありません."));
  EXPECT_FALSE(std::filesystem::exists(work / "NEIRE.TRL"));
  EXPECT_FALSE(std::filesystem::exists(work / "NEIRE.DAT"));
}

// When no row passes, NEIRE asks nothing, in a single run as in a step of a
// seismic-coefficient trial (its condition file ends with the trial switch): the
// results describe the last row and NEIRE.TRL carries its failing verdict. On
// SYW295 sheet piles no row of YAITA.D02 carries the deflection-curve example's
// moments: the last, SP-VIL, at 292.0 / 313.2 against 295.
TEST(NeireRun, NoPassingSectionGoesOnWithTheLastRowWithoutAsking) {
  for (const bool trial_step : {false, true}) {
    RunScope scope;
    ScratchFolder work;
    put_case_with_loads(work, "sample_deflection_curve_neire");
    replace_condition(work, " 2 $許容応力SW", " 1 $許容応力SW");
    if (trial_step) {
      std::string nir = read_file_bytes(work / "CAL_NIR.DAT").value();
      nir += to_cp932(" 1 $トライアル計算SW\r\n").value();
      write_file_bytes_atomic(work / "CAL_NIR.DAT", nir);
    }
    auto outcome = test::run_in_folder(work, "0\n0\n0\n0\n0\nNo\n", [] { run_embedment_calculation(); });
    EXPECT_EQ(outcome.exit_code, 0) << trial_step;
    EXPECT_TRUE(outcome.boxes.empty()) << trial_step << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
    EXPECT_TRUE(std::filesystem::exists(work / "NEIRE.DAT")) << trial_step;
    const std::vector<std::string> trl = split_lines(read_file_bytes(work / "NEIRE.TRL").value_or(""));
    std::string last_zdnmn, last_zsgm2;
    for (const std::string& line : trl) {
      if (line.rfind("ZDNMN,", 0) == 0) last_zdnmn = line;
      if (line.rfind("ZSGM2,", 0) == 0) last_zsgm2 = line;
    }
    EXPECT_NE(last_zdnmn.find(to_cp932("\"SP-ⅥL\"").value()), std::string::npos) << trial_step;
    EXPECT_EQ(last_zsgm2.substr(last_zsgm2.find(',', 6)), ",313.2,295.0") << last_zsgm2;
  }
}

TEST(NeireRun, RoweWithTheDeflectionCurveIsRefused) {
  RunScope scope;
  ScratchFolder work;
  put_case_with_loads(work, "sample_deflection_curve_neire");
  replace_condition(work, " 0 $ロウの方法で照査しない", " 1 $ロウの方法で照査する");
  auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-たわみ曲線法ではロウの方法で照査できません."));
}

TEST(NeireRun, ATooCorrodedLastRowEndsTheRun) {
  // 2 mm a year for 50 years takes every section of YAITA.D02 below Z = 0.
  RunScope scope;
  ScratchFolder work;
  put_sample(work);
  replace_condition(work, "0.100 $腐食速度[海側]", "2.000 $腐食速度[海側]");
  auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-腐食が大きすぎて腐食後の矢板の断面性能が計算できません."));
}

TEST(NeireRun, RowesDepthRatioCanGovernTheEmbedment) {
  // The quay wall with Rowe's method and a soft ground (k 20 MN/m3): on SP-VIL
  // before corrosion (I 86000) rho' = 8^4 / 200 / 1000 / 86000 / 1e-8 = 23.814,
  // omega' = 476.28 and Rowe's ratios 4.951 omega'^-0.2 - 0.2486 = 1.1939 and
  // 5.0916 omega'^-0.2 - 0.2591 = 1.2244 exceed 6.474 / 8 and 7.153 / 8: the
  // depths 8 x 1.1939 = 9.551 and 8 x 1.2244 = 9.795 below the seabed govern.
  // The reduced moments exceed every section's strength (omega < 3100 enlarges
  // them), so NEIRE goes on with SP-VIL without a word.
  RunScope scope;
  ScratchFolder work;
  put_sample(work);
  replace_condition(work, " 0 $ロウの方法で照査しない", " 1 $ロウの方法で照査する");
  replace_condition(work, " 0 $ロウの方法のための横方向地盤反力係数(MN/m3)", " 20 $ロウの方法のための横方向地盤反力係数(MN/m3)");
  std::unique_ptr<EmbedmentRun> run;
  auto outcome = test::run_in_folder(work, "", [&] { run = run_embedment_calculation_kept(); });
  ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  EXPECT_TRUE(outcome.boxes.empty());
  const RoweRecord& design = run->rowe[0];
  EXPECT_DOUBLE_EQ(design.similarity_embedment[0], 476.28);
  EXPECT_DOUBLE_EQ(design.depth_ratio_rowe[0], 1.1939);
  EXPECT_DOUBLE_EQ(design.depth_ratio_rowe[1], 1.2244);
  EXPECT_EQ(design.free_earth_governs[0], 0);
  EXPECT_EQ(design.free_earth_governs[1], 0);
  EXPECT_DOUBLE_EQ(design.depth_adopted[0], 9.551);
  EXPECT_DOUBLE_EQ(design.depth_adopted[1], 9.795);
  // The variable situation governs: seabed -7.0 - 9.795 = -16.795; pile top 1.5,
  // length 18.295 rounded up to 18.5 m, toe -17.0.
  EXPECT_EQ(design.governing_situation, 1);
  const SectionRecord& r = run->section;
  EXPECT_NEAR(r.balance_length, 18.295, 1e-9);
  EXPECT_DOUBLE_EQ(r.rounded_length, 18.5);
  EXPECT_DOUBLE_EQ(r.toe_level, -17.0);
  const auto trl = file_lines(work, "NEIRE.TRL");
  EXPECT_EQ(trl.back(), "ZNEIR,-16.551,-16.795,-17.000");
}
