// Whole PMTRIAL runs in a scratch work folder: the sample project's hand-over
// files (the engines' own output for it), the installed catalogues, and the real
// FRAMESOL or a stand-in for it. Stresses in the tables are recomputed here from
// the solver's result files.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "frame/pmbuild/pmbuild.h"
#include "frame/pmtrial/trials.h"
#include "platform/numfmt.h"
#include "platform/textio.h"
#include "tests/support/engine_harness.h"
#include "tests/support/installed_files.h"

using namespace kpz;

namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases";

std::vector<std::string> lines_of(const fs::path& file) { return split_lines(read_file_bytes(file).value_or("")); }

void write_lines(const fs::path& file, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  ASSERT_EQ(write_file_bytes_atomic(file, bytes), "");
}

// Comma-separated cells of a table line (CP932 bytes); u8cells for an expected line in UTF-8.
std::vector<std::string> cells(const std::string& cp932) {
  std::vector<std::string> out;
  std::stringstream in(cp932);
  std::string cell;
  while (std::getline(in, cell, ',')) out.push_back(cell);
  return out;
}

std::vector<std::string> u8cells(const std::string& utf8) { return cells(to_cp932_lossy(utf8)); }

// The table line that starts with a label (UTF-8), as cells.
std::vector<std::string> row(const fs::path& table, const std::string& label) {
  for (const std::string& l : lines_of(table))
    if (l.rfind(to_cp932_lossy(label) + ",", 0) == 0) return cells(l);
  ADD_FAILURE() << "no row " << label;
  return {};
}

double number(const std::vector<std::string>& r, std::size_t i) {
  return i < r.size() ? std::strtod(r[i].c_str(), nullptr) : NAN;
}

// The first values of a solver result file of an anchor pile with the trial over
// the embedment (the sample's CECJDATA asks for it): D M1 M2 U1 T Ma U2.
std::vector<double> solver_values(const fs::path& file) {
  std::vector<double> v;
  for (const std::string& l : lines_of(file)) {
    if (v.size() == 7) break;
    v.push_back(std::strtod(l.c_str(), nullptr));
  }
  return v;
}

class TrialFolder {
 public:
  explicit TrialFolder(const std::string& title = "quay_pari.CSV") {
    for (const char* name : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04", "YAITA.D05", "TIRDD.DAT",
                             "PARICAL.DAT"})
      fs::copy_file(test::installed_data(name), work / name);
    fs::copy_file(kCases / "sample_quay_wall_epcalc/out/DOATSU.ECJ", work / "DOATSU.ECJ");
    fs::copy_file(kCases / "sample_quay_wall_neire/out/NEIRE.ECJ", work / "NEIRE.ECJ");
    fs::copy_file(kCases / "sample_quay_wall_hikae/out/HIKAE.ECJ", work / "HIKAE.ECJ");
    std::vector<std::string> cecj = lines_of(kCases / "sample_quay_wall_chain_pmbuild/in/CECJDATA");
    cecj[0] = to_cp932_lossy(title);
    write_lines(work / "CECJDATA", cecj);
  }

  // Replaces line `index` of a file, counted from its end when negative.
  void edit(const std::string& file, int index, const std::string& text) {
    std::vector<std::string> lines = lines_of(work / file);
    lines[index < 0 ? lines.size() + index : index] = text;
    write_lines(work / file, lines);
  }

  test::EngineOutcome run(const std::string& answers = "") {
    return work.run(answers, [] { frame::run_section_trials(); });
  }

  fs::path table(const char* suffix, const std::string& base = "quay_pari") const {
    return work / (base + suffix);
  }
  fs::path virtual_beam(const std::string& base = "quay_pari") const { return table("_仮想ばり法結果.csv", base); }
  fs::path section_check(const std::string& base = "quay_pari") const { return table("_断面照査.csv", base); }

  test::EngineFolder work;
};

// The sample's wall: SP-ⅥL corroded to I 66300, Z 2990; factors 1.67 and 1.12; σy 295.
constexpr double kFactor[2] = {1.67, 1.12};

// Values 1 and 2 of a data line of HIKAE.ECJ's Chang block (line 1 follows the title).
std::array<double, 2> chang_pair(const TrialFolder& t, int line) {
  const std::vector<std::string> lines = lines_of(t.work / "HIKAE.ECJ");
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(to_cp932_lossy("$ 控え工（チャンの方式）"), 0) == 0) {
      std::istringstream in(lines[i + line]);
      std::array<double, 2> v{};
      in >> v[0] >> v[1];
      return v;
    }
  ADD_FAILURE() << "no Chang block";
  return {};
}

// The stress rows of the section-check table (after "■応力照査"), by label.
std::vector<std::string> stress_row(const fs::path& table, const std::string& label) {
  bool stresses = false;
  for (const std::string& l : lines_of(table)) {
    if (l == to_cp932_lossy("■応力照査")) stresses = true;
    if (stresses && l.rfind(to_cp932_lossy(label) + ",", 0) == 0) return cells(l);
  }
  return {};
}

// The section-check table against the result files of the last trial.
void expect_stresses_from_results(const TrialFolder& t) {
  const auto section = t.section_check();
  const double z = number(row(section, "前面工"), 3);
  const double za = number(row(section, "控え工"), 3);
  const auto front = stress_row(section, "前面工");
  const auto anchor = stress_row(section, "控え工");
  ASSERT_EQ(front.size(), 7u);
  ASSERT_EQ(anchor.size(), 7u);
  const auto anchor_factor = chang_pair(t, 14), anchor_yield = chang_pair(t, 17);
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    const std::vector<double> v = solver_values(t.work / ("quay_pari_" + std::to_string(s) + ".CSV"));
    ASSERT_EQ(v.size(), 7u);
    const double mmax = std::max(std::fabs(v[1]), std::fabs(v[2]));
    const double sigma = kFactor[s] * mmax * 1000.0 / z;
    EXPECT_NEAR(number(front, 1 + 3 * s), sigma, 1e-6);
    EXPECT_EQ(number(front, 2 + 3 * s), 295.0);
    EXPECT_EQ(front[3 + 3 * s], sigma <= 295.0 ? "OK" : "OUT");
    const double sigma_a = anchor_factor[s] * v[5] * 1000.0 / za;
    EXPECT_NEAR(number(anchor, 1 + 3 * s), sigma_a, 1e-6);
    EXPECT_EQ(number(anchor, 2 + 3 * s), anchor_yield[s]);
    EXPECT_EQ(anchor[3 + 3 * s], sigma_a <= anchor_yield[s] ? "OK" : "OUT");
    EXPECT_NEAR(number(row(section, "最大曲げモーメント_前面工"), 2 + 2 * s), mmax, 1e-6 * mmax + 1e-9);
    EXPECT_NEAR(number(row(section, "タイロッド張力"), 2 + 2 * s), v[4], 1e-6 * std::fabs(v[4]) + 1e-9);
  }
}

}  // namespace

TEST(PmtrialProgram, SampleWithTheRealSolver) {
  TrialFolder t;
  const auto outcome = t.run();
  ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  EXPECT_TRUE(outcome.boxes.empty());
  EXPECT_TRUE(fs::exists(t.work / "quay_pari_0.CSV"));
  EXPECT_TRUE(fs::exists(t.work / "quay_pari_1.CSV"));
  ASSERT_TRUE(fs::exists(t.virtual_beam()));
  ASSERT_TRUE(fs::exists(t.section_check()));
  // The engines' values in the first table: NEIRE.ECJ's reactions and section, HIKAE.ECJ's tail.
  EXPECT_EQ(row(t.virtual_beam(), "(仮想ばり)タイロッド取付点反力")[2], "155.184000");
  EXPECT_EQ(row(t.virtual_beam(), "最大曲げモーメント_前面工")[2], "335.261000");
  EXPECT_EQ(row(t.virtual_beam(), "最大曲げモーメント_前面工")[3], "634.776000");
  EXPECT_EQ(row(t.virtual_beam(), "タイロッド張力")[2], "248.294000");
  EXPECT_EQ(row(t.virtual_beam(), "設置距離")[2], "13.537000");
  EXPECT_EQ(row(t.virtual_beam(), "前面工"), u8cells("前面工,200.000000,66300.000000,2990.000000"));
  EXPECT_EQ(row(t.virtual_beam(), "タイロッド"), u8cells("タイロッド,200.000000,,,22.061800"));
  expect_stresses_from_results(t);
  // The frame's tensions need only the 50 mm rod (net 1809.56 mm2); the design keeps
  // HIKAE's rod of 2206.18 mm2, whose area the table shows and whose stress it checks.
  const auto tie = stress_row(t.section_check(), "タイロッド");
  ASSERT_EQ(tie.size(), 7u);
  const double area = number(row(t.section_check(), "タイロッド"), 4) * 100.0;
  EXPECT_DOUBLE_EQ(area, 2206.18);
  const auto tension = row(t.section_check(), "タイロッド張力");
  EXPECT_NEAR(number(tie, 1), 2.5 * number(tension, 2) * 1000.0 / area, 0.05);
  EXPECT_NEAR(number(tie, 4), 1.67 * number(tension, 4) * 1000.0 / area, 0.05);
}

TEST(PmtrialProgram, NamesBesideTheProjectFolderWithADot) {
  for (const std::string base : {"proj.2026/quay_pari", "proj.2026/quay"}) {
    SCOPED_TRACE(base);
    const std::string extension = base.back() == 'i' ? ".CSV" : "";
    TrialFolder t(base + extension);
    fs::create_directories(t.work / "proj.2026");
    ASSERT_EQ(t.run().exit_code, 0);
    EXPECT_TRUE(fs::exists(t.work / (base + "_0" + extension)));
    EXPECT_TRUE(fs::exists(t.work / (base + "_1" + extension)));
    EXPECT_TRUE(fs::exists(t.virtual_beam(base)));
    EXPECT_TRUE(fs::exists(t.section_check(base)));
  }
}

namespace {

// YAITA.D02 corroded as the sample's wall (t1 5, t2 1 mm: Z0 − (k0 + 0.8·(k1 − k0))·5)
// and cut to the 3 significant digits of NEIRE.ECJ's header: SP-ⅡA 306.07 → 306,
// SP-ⅢA 823.81 → 823, SP-ⅣA 1411.49 → 1410, SP-ⅤL 2372.21 → 2370, SP-ⅥL 2989.55 → 2980;
// widths 400, 400, 400, 500, 500 mm.
constexpr double kCorrodedZ[] = {306, 823, 1410, 2370, 2980};
constexpr double kWidth[] = {400, 400, 400, 500, 500};

// The section block's line with I and Z (values 6 and 7), Z replaced.
std::string section_line_with_z(double z) {
  return c_format("0.000000 0.000000 0.000000 86000.000000 3820.000000 66300.000000 %f 2989.550000", z);
}

}  // namespace

TEST(PmtrialProgram, FrontWallThatMustGrow) {
  TrialFolder t;
  t.edit("NEIRE.ECJ", -9, section_line_with_z(100.0));
  // Three sheet piles per tie, the tie spacing from the adopted pile's width.
  t.edit("HIKAE.ECJ", 0, "0 0 1 1.600000 3 1 1 1 3");
  const auto outcome = t.run();
  ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  const double z = number(row(t.section_check(), "前面工"), 3);
  int adopted = -1;
  for (int i = 0; i < 5; ++i)
    if (z == kCorrodedZ[i]) adopted = i;
  ASSERT_GE(adopted, 0) << z;
  expect_stresses_from_results(t);
  // The last CALDATA carries the spacing 3 · width · 0.001 just before the tie's E and area.
  const std::vector<std::string> caldata = lines_of(t.work / "CALDATA");
  const std::string spacing = c_format("%f", 3.0 * kWidth[adopted] * 0.001);
  bool found = false;
  for (std::size_t i = 0; i + 1 < caldata.size(); ++i)
    if (caldata[i].find(spacing) != std::string::npos && caldata[i + 1].find("200.000000") != std::string::npos)
      found = true;
  EXPECT_TRUE(found) << spacing;
}

TEST(PmtrialProgram, NoCandidateLeftShowsOutAndGoesOn) {
  TrialFolder t;
  // The arbitrary choice of SP-ⅡA only (306 after corrosion), the wall's Z set to 100.
  std::vector<std::string> neire = lines_of(t.work / "NEIRE.ECJ");
  neire[0] = "1 3 1 1.000000";
  neire[2] = "1";
  neire.insert(neire.begin() + 3, "6");
  write_lines(t.work / "NEIRE.ECJ", neire);
  t.edit("NEIRE.ECJ", -9, section_line_with_z(100.0));
  const auto outcome = t.run();
  ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  EXPECT_EQ(number(row(t.section_check(), "前面工"), 3), 100.0);
  const auto front = stress_row(t.section_check(), "前面工");
  ASSERT_EQ(front.size(), 7u);
  EXPECT_EQ(front[3], "OUT");
  EXPECT_EQ(front[6], "OUT");
  expect_stresses_from_results(t);
}

TEST(PmtrialProgram, PmbuildCaldataIsTheFirstTrialOfSituation1) {
  // The sample passes at once, so the CALDATA left is the first trial's of situation 1.
  TrialFolder t;
  ASSERT_EQ(t.run().exit_code, 0);
  ASSERT_FALSE(fs::exists(t.work / "quay_pari_2.CSV"));
  const std::vector<std::string> pmtrial = lines_of(t.work / "CALDATA");
  ASSERT_EQ(t.work.run("", [] { frame::make_caldata_once(); }).exit_code, 0);
  const std::vector<std::string> pmbuild = lines_of(t.work / "CALDATA");
  ASSERT_EQ(pmtrial.size(), pmbuild.size());
  EXPECT_EQ(pmtrial[0], "quay_pari_1.CSV");
  EXPECT_EQ(pmbuild[0], "quay_pari.CSV");
  for (std::size_t i = 1; i < pmtrial.size(); ++i) EXPECT_EQ(pmtrial[i], pmbuild[i]) << "line " << i + 1;
}

TEST(PmtrialProgram, RefusesWhatItCannotModel) {
  const struct {
    const char* name;
    const char* file;
    int line;
    std::string text;
    std::string box;
  } cases[] = {
      {"anchor slab", "HIKAE.ECJ", 0, "1 0 0 1.600000 0 1 1 1 3",
       "(ERROR)-本計算は、現在のところ控え版には対応していません。"},
      {"deflection-curve method", "NEIRE.ECJ", 0, "2 1 1 1.000000",
       "(ERROR)-本計算は、現在のところたわみ曲線法には対応していません。"},
      {"kind-1 table switch 5", "NEIRE.ECJ", 0, "1 1 5 1.000000", "(ERROR)-Ｕ形矢板の指定方法(5)が正しくありません."},
      {"no selected tie rod", "HIKAE.ECJ", 6, "1\n25", "(ERROR)-選択したタイ材がテーブルにありません."},
      {"a tie bar", "HIKAE.ECJ", 0, "0 0 0 1.600000 0 1 1 2 3",
       "(ERROR)-本計算は、現在のところタイロッドのみ計算可能です。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TrialFolder t;
    t.edit(c.file, c.line, c.text);
    const auto outcome = t.run();
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t" + c.box + "\tOK"});
    EXPECT_FALSE(fs::exists(t.section_check()));
  }
}

// An input that is no text past its first line is refused before anything is
// read; the six results of an earlier run must not stand beside the project as
// this run's.
TEST(PmtrialProgram, InputThatIsNoTextLeavesNoEarlierResults) {
  const struct {
    const char* file;
    int line;
  } cases[] = {{"CECJDATA", 6}, {"DOATSU.ECJ", 3}, {"HIKAE.ECJ", 2}};
  const std::vector<std::string> results = {"quay_pari_0.CSV", "quay_pari_1.CSV", "quay_pari_0_DD_Mmax_Tie.csv",
                                            "quay_pari_1_DD_Mmax_Tie.csv", "quay_pari_仮想ばり法結果.csv",
                                            "quay_pari_断面照査.csv"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TrialFolder t;
    for (const std::string& name : results) write_lines(t.work / name, {"left by an earlier run"});
    t.edit(c.file, c.line, std::string("\xff\xfe\x00\x01\x9f", 5));
    const auto outcome = t.run();
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t(ERROR)-" + std::string(c.file) + "の" +
                                                      std::to_string(c.line + 1) +
                                                      "行目は文字として読めません(テキストファイルではありません).\tOK"});
    for (const std::string& name : results) EXPECT_FALSE(fs::exists(t.work / name)) << name;
  }
}

// A line of DOATSU.ECJ doubled shifts its values into each other's places (unit
// weights of 68 to 82 kN/m3, coefficients as large): every trial of the sections
// and of the embedment then ran to its limit. Refused before the first trial.
TEST(PmtrialProgram, DoubledEarthPressureLineIsRefusedBeforeAnyTrial) {
  const struct {
    int doubled;  // 1-based line written twice
    std::string box;
  } cases[] = {
      {1, "3行目の値の数が違います(2個のところ3個): 67.910000 67.910000 12.120000"},
      {6, "7行目の値の数が違います(2個のところ3個): 81.768000 81.768000 12.120000"},
      {9, "10行目は余分な行です: 5.900000 0.000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doubled);
    TrialFolder t;
    std::vector<std::string> lines = lines_of(t.work / "DOATSU.ECJ");
    ASSERT_EQ(lines.size(), 9u);
    lines.insert(lines.begin() + c.doubled, lines[c.doubled - 1]);
    write_lines(t.work / "DOATSU.ECJ", lines);
    const auto outcome = t.run();
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t(ERROR)-データファイル(DOATSU.ECJ)の" + c.box + "\tOK"});
    EXPECT_FALSE(fs::exists(t.work / "CALDATA")) << "a trial ran";
  }
}

namespace {

// A stand-in for FRAMESOL: a shell script in its own program folder.
class StandInSolver {
 public:
  explicit StandInSolver(const std::string& script) {
    const fs::path program = folder_.path() / "FRAMESOL";
    write_file_bytes_atomic(program, "#!/bin/sh\n" + script);
    fs::permissions(program, fs::perms::owner_all);
    set_program_folder(folder_.path());
  }
  ~StandInSolver() { set_program_folder(KPZ_BIN_DIR); }
  void remove() { fs::remove(folder_.path() / "FRAMESOL"); }

 private:
  ScratchFolder folder_;
};

// Counts its runs in "runs"; writes the value block D M1 M2 U1 T Ma U2 to the title's file.
std::string block_script(const std::string& tension) {
  return "n=$(cat runs 2>/dev/null || echo 0); n=$((n+1)); echo $n > runs\n"
         "title=$(head -n 1 CALDATA | tr -d '\\r')\n"
         "printf '  0.5000000E+01\\r\\n  0.1000000E+02\\r\\n  0.5000000E+01\\r\\n  0.0\\r\\n  %s\\r\\n  0.1000000E+01\\r\\n  0.0\\r\\n\\r\\n' "
         "\"" + tension + "\" > \"$title\"\n";
}

}  // namespace

TEST(PmtrialProgram, StandInTiesThatGrowEveryTrialEndAfterTen) {
  TrialFolder t;
  t.edit("HIKAE.ECJ", -2, "100.000000");  // the engine's tie area, below every rod's
  // Tensions T with 2.5·T just under the next rod of TIRDD.DAT in every trial:
  // d = 2·sqrt(2.5·T·1000/(π·325)) + 2 is 26.5, 28.99, 31.01, 34.01, 37, 40, 44, 47, 49, 52.5 mm,
  // so the rods 28, 30, 32, 36, 38, 42, 46, 48, 50, 55 mm follow one another.
  StandInSolver solver(block_script(
      "$(set -- 61.3 74.4 85.9 104.6 125.1 147.4 180.1 206.8 225.5 260.4; shift $(((n-1)/2)); echo $1)"));
  const auto outcome = t.run();
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes,
            std::vector<std::string>{"error\t(ERROR)-トライアル実行回数を超えても最適断面が検出できません.\tOK"});
  EXPECT_EQ(read_file_bytes(t.work / "runs").value_or(""), "20\n");  // ten trials of two states
  EXPECT_TRUE(fs::exists(t.virtual_beam()));
  EXPECT_FALSE(fs::exists(t.section_check()));
}

TEST(PmtrialProgram, StandInSettlesAndTheTablesShowItsValues) {
  TrialFolder t;
  StandInSolver solver(block_script("0.1000000E+03"));
  const auto outcome = t.run();
  ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  EXPECT_EQ(read_file_bytes(t.work / "runs").value_or(""), "2\n");  // one run per state
  // 1.67·10·1000/2990 = 5.585284; 1.12·10·1000/2990 = 3.745819
  EXPECT_EQ(stress_row(t.section_check(), "前面工"),
            u8cells("前面工,5.585284,295.000000,OK,3.745819,295.000000,OK"));
  EXPECT_EQ(row(t.section_check(), "タイロッド張力"), u8cells("タイロッド張力,(kN),100.000000,,100.000000"));
  EXPECT_EQ(lines_of(t.section_check())[0], to_cp932_lossy("■断面定数")) << "no note when every analysis settled";
}

TEST(PmtrialProgram, SolverWithoutAResultStopsWithItsBox) {
  const struct {
    const char* name;
    std::string script;
    std::string box;
  } cases[] = {
      {"no result, ERROR.txt", "printf 'ELEMENTS OVER 900\\r\\n' > ERROR.txt\n",
       "(ERROR)-FRAMESOLの計算結果が得られません.\\n(quay_pari_0.CSV)\\nELEMENTS OVER 900"},
      {"short result", "title=$(head -n 1 CALDATA | tr -d '\\r')\nprintf '  0.1\\r\\n  0.2\\r\\n' > \"$title\"\n",
       "(ERROR)-FRAMESOLの計算結果が得られません.\\n(quay_pari_0.CSV)"},
      {"crash", "kill -SEGV $$\n", ""},
      {"cannot start", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TrialFolder t;
    // What an earlier run left must not pass for this run's.
    write_lines(t.work / "quay_pari_0.CSV", {"1", "1", "1", "1", "1", "1", ""});
    write_lines(t.work / "ERROR.txt", {"OLD"});
    write_lines(t.section_check(), {"old"});
    StandInSolver solver(c.script);
    if (c.script.empty()) solver.remove();
    const auto outcome = t.run();
    EXPECT_EQ(outcome.exit_code, 1);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    if (c.box.empty())
      EXPECT_EQ(outcome.boxes[0].rfind("error\t(ERROR)-FRAMESOLの計算結果が得られません.\\n", 0), 0u) << outcome.boxes[0];
    else
      EXPECT_EQ(outcome.boxes[0], "error\t" + c.box + "\tOK");
    EXPECT_TRUE(fs::exists(t.virtual_beam()));
    EXPECT_FALSE(fs::exists(t.section_check()));
  }
}

// A solver whose spring iteration stopped at its limit writes its result and a
// warning line: PMTRIAL goes on, and both its box and the table's head say whose
// forces did not settle.
TEST(PmtrialProgram, ForcesOfAnUnsettledAnalysisAreMarked) {
  TrialFolder t;
  const std::string warning = "(WARNING)-地盤ばねの繰返し計算が200回で収束していません.結果は収束していない解です.";
  StandInSolver solver(block_script("0.1000000E+03") + "case \"$title\" in *_1.CSV) printf '" +
                       to_cp932_lossy(warning) + "\\r\\n' > ERROR.txt ;; esac\n");
  const auto outcome = t.run();
  ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0],
            "waring\t骨組解析の地盤ばねの繰返し計算が収束していません.\\n断面照査表(quay_pari_断面照査.csv)の"
            "注記を確認してください.\\n地震時の断面力は収束していない骨組解析の結果です," +
                warning + "\tOK");
  const std::vector<std::string> lines = lines_of(t.section_check());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], to_cp932_lossy("※地震時の断面力は収束していない骨組解析の結果です," + warning));
  EXPECT_EQ(lines[1], to_cp932_lossy("■断面定数"));
  // The checks themselves are those of the settled case.
  EXPECT_EQ(stress_row(t.section_check(), "前面工"), u8cells("前面工,5.585284,295.000000,OK,3.745819,295.000000,OK"));
}
