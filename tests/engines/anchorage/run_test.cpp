// Whole HIKAE runs in-process: the start-up checks, the burden width, the case
// blocks of NEIRE.DAT and HIKAEBAN.DAT.

#include "engines/anchorage/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <tuple>

#include "engines/kit/handover/hikae_ecj.h"
#include "engines/kit/readers.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::test;
namespace fs = std::filesystem;

// A NEIRE.DAT of the free-earth-support method with one-row reaction blocks:
// reactions (kN/m) of the present cases, then their virtual sea beds, then the
// section-calculation reactions.
std::string neire_dat(double width, const std::vector<double>& reactions, const std::vector<double>& section) {
  auto block = [](double r) { return "$ r\n0 " + std::to_string(r) + " 0 0\n0 0 0 0 0 1\n1 0 0\n1.0 0 0 0 0\n"; };
  std::string text = "$ 決定矢板幅\n" + std::to_string(width) + "\n";
  for (double r : reactions) text += block(r);
  for (std::size_t i = 0; i < reactions.size(); ++i) text += "$ v\n1 -9.0\n-7 -8 0 0 0 0\n";
  for (double r : section) text += block(r);
  return kpz::to_cp932_lossy(text);
}

struct Folder {
  ScratchFolder work;
  Folder() {
    for (const char* name : {"TIRDD.DAT", "TIBL.DAT", "HROKS.DAT", "KOKENSW.DAT"})
      fs::copy_file(kPrograms / name, work.path() / name);
    // The anchor sheet piles come from the installed sheet-pile catalogues.
    for (const auto& entry : fs::directory_iterator(kPrograms))
      if (entry.path().filename().string().starts_with("YAITA."))
        fs::copy_file(entry.path(), work.path() / entry.path().filename());
    fs::copy_file(kSampleCase / "in/CAL_FILE.INF", work.path() / "CAL_FILE.INF");
  }
  void conditions(const std::vector<std::string>& lines) const { write_cp932_lines(work.path() / "CAL_HKE.DAT", lines); }
  void neire(const std::string& text) const { kpz::write_file_bytes_atomic(work.path() / "NEIRE.DAT", text); }
  std::vector<std::string> lines(const char* name) const {
    std::vector<std::string> out;
    for (const auto& line : kpz::split_lines(kpz::read_file_bytes(work.path() / name).value_or("")))
      out.push_back(kpz::from_cp932_lossy(line));
    return out;
  }
  EngineOutcome run(const std::string& answers = "") const {
    return run_in_folder(work, answers, [] { kpz::hke::run_anchorage_calculation(); });
  }
};

TEST(HikaeRun, SampleHandOver) {
  Folder f;
  f.conditions(sample_cal_hke_lines());
  fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
  const EngineOutcome outcome = f.run();
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_TRUE(outcome.boxes.empty());
  // NEIRE.DAT's section-calculation reactions are 155.184 and 241.741 kN/m; B = 1.6.
  const std::vector<std::string> expected = {"2",          "0",          "1",        "1.600000",
                                             "248.294400", "386.785600", "248.294400", "0.000000",
                                             "4",          "155.184000", "241.741000", "155.184000"};
  EXPECT_EQ(f.lines("HIKAEBAN.DAT"), expected);
  for (const char* name : {"HIKAE.SIK", "HIKAE.ECJ", "HIKAE.TRL", "KH_HFSDT.DAT", "TAIHARA.TRL"})
    EXPECT_TRUE(fs::exists(f.work.path() / name)) << name;
}

TEST(HikaeRun, PersistentOnlyAndBurdenWidthFromSheetPiles) {
  Folder f;
  auto lines = sample_cal_hke_lines();
  set_value(lines, 7, "1");
  set_value(lines, 46, "1");
  set_value(lines, 48, "2");
  f.conditions(lines);
  f.neire(neire_dat(600.0, {100.0}, {80.0}));
  ASSERT_EQ(f.run().exit_code, 0);
  const auto ban = f.lines("HIKAEBAN.DAT");
  ASSERT_EQ(ban.size(), 12u);
  EXPECT_EQ(ban[3], "1.200000");  // 2 sheet piles of 600 mm
  EXPECT_EQ(ban[4], "96.000000");
  EXPECT_EQ(ban[5], "0.000000");
  EXPECT_EQ(ban[6], ban[4]);
  EXPECT_EQ(ban[10], "0.000000");
  EXPECT_EQ(ban[11], ban[9]);
  const auto taihara = f.lines("TAIHARA.TRL");
  EXPECT_EQ(taihara.at(2).substr(0, 14), "T_TA1,120.000,");  // 1.2 · 100
  for (const auto& line : taihara) EXPECT_NE(line.substr(0, 5), "T_TA2");
}

TEST(HikaeRun, TractionCarriesTheShare) {
  Folder f;
  auto lines = sample_cal_hke_lines();
  set_value(lines, 7, "1");
  set_value(lines, 8, "1");
  set_value(lines, 9, "100.0");
  set_value(lines, 11, "0");
  f.conditions(lines);
  f.neire(neire_dat(600.0, {100.0, 90.0}, {80.0}));
  ASSERT_EQ(f.run().exit_code, 0);
  const auto taihara = f.lines("TAIHARA.TRL");
  int traction_lines = 0;
  for (const auto& line : taihara) {
    // T2 = 1.6·90 + 100/4 = 169.000; the wale moment 1.6·169/10 = 27.040.
    if (line.starts_with("T_TA3")) {
      EXPECT_EQ(line.substr(0, 14), "T_TA3,169.000,");
      ++traction_lines;
    }
    if (line.starts_with("RSGM3")) {
      EXPECT_NE(line.find(",27.040,"), std::string::npos) << line;
      ++traction_lines;
    }
  }
  EXPECT_GT(traction_lines, 2);
  const auto ban = f.lines("HIKAEBAN.DAT");
  EXPECT_EQ(ban[1], "1");
  EXPECT_EQ(ban[2], "0");
  EXPECT_EQ(ban[6], ban[4]);
  EXPECT_EQ(ban[7], "100.000000");
}

TEST(HikaeRun, BurdenWidthLimit) {
  for (auto [width, code] : {std::pair{"0.0001", 0}, std::pair{"0.00009", 1}}) {
    Folder f;
    auto lines = sample_cal_hke_lines();
    set_value(lines, 7, "1");
    set_value(lines, 47, width);
    f.conditions(lines);
    f.neire(neire_dat(600.0, {100.0}, {80.0}));
    const auto outcome = f.run("Yes\nYes\nYes\n");
    EXPECT_EQ(outcome.exit_code, code) << width;
    if (code == 1) {
      EXPECT_EQ(outcome.boxes.at(0), error_box("(ERROR)-タイ材負担幅が0.0となっています."));
    }
  }
}

TEST(HikaeRun, StartUpFailures) {
  struct Case {
    const char* name;
    std::function<void(const Folder&)> spoil;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no CAL_HKE", [](const Folder& f) { fs::remove(f.work.path() / "CAL_HKE.DAT"); },
       "(ERROR)-計算条件ファイル(CAL_HKE.DAT)がｵｰﾌﾟﾝできません."},
      {"no KOKENSW", [](const Folder& f) { fs::remove(f.work.path() / "KOKENSW.DAT"); },
       "(ERROR)-KOKENSW.DATが検索できません."},
      {"no NEIRE.DAT", [](const Folder& f) { fs::remove(f.work.path() / "NEIRE.DAT"); },
       "(ERROR)-根入れデータファイル(NEIRE.DAT)がオープンできません."},
      {"short NEIRE.DAT", [](const Folder& f) { f.neire(neire_dat(600.0, {100.0, 90.0}, {})); },
       "(ERROR)-根入れデータファイル(NEIRE.DAT)のデータが不足しています."},
      {"no sharing ties",
       [](const Folder& f) {
         auto lines = sample_cal_hke_lines();
         set_value(lines, 8, "1");
         set_value(lines, 10, "0");
         f.conditions(lines);
       },
       "(ERROR)-CAL_HKE.DATの10行目の値「0」が範囲外です.\\nけん引力を分担するタイ材本数は0より大きい値にして下さい."},
      {"HIKAEBAN.DAT blocked", [](const Folder& f) { fs::create_directories(f.work.path() / "HIKAEBAN.DAT" / "x"); },
       "(ERROR)-出力ファイル(HIKAEBAN.DAT)に書き込めません."},
  };
  for (const Case& t : cases) {
    Folder f;
    f.conditions(sample_cal_hke_lines());
    fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
    t.spoil(f);
    const auto outcome = f.run();
    EXPECT_EQ(outcome.exit_code, 1) << t.name;
    ASSERT_FALSE(outcome.boxes.empty()) << t.name;
    EXPECT_EQ(outcome.boxes.back(), error_box(t.message)) << t.name;
  }
}

TEST(HikaeRun, FailedRunLeavesNoEarlierResults) {
  Folder f;
  f.conditions(sample_cal_hke_lines());
  for (const char* name : {"HIKAE.SIK", "TAIHARA.TRL", "HIKAEBAN.DAT"})
    kpz::write_file_bytes_atomic(f.work.path() / name, "old\r\n");
  EXPECT_EQ(f.run().exit_code, 1);  // no NEIRE.DAT
  for (const char* name : {"HIKAE.SIK", "TAIHARA.TRL", "HIKAEBAN.DAT"})
    EXPECT_FALSE(fs::exists(f.work.path() / name)) << name;
}

// A tie bar's and a user wale's names holding IBM-extension characters (Ⅰ FA4A, ㈱ FA58,
// ∵ FA5B) and an NEC-selected one (纊 ED40) reach TAIHARA.TRL and HIKAE.SIK as the
// tables' bytes; a round trip through UTF-8 turns them into 8754, 878A, 81E6 and FA5C.
TEST(HikaeRun, MemberNamesKeepTheirTableBytes) {
  const std::string bar = "B\xFA\x4A-\xFA\x58\xFA\x5B", wale = "W\xED\x40\xFA\x4A";
  Folder f;
  auto lines = sample_cal_hke_lines();
  set_value(lines, 51, "2");  // tie bars
  set_value(lines, 82, "1");  // one wale selected: the user wale after the 14 installed ones
  lines.insert(lines.begin() + 82, "15");
  f.conditions(lines);
  fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
  kpz::write_file_bytes_atomic(f.work.path() / "TIBL.DAT", "$ bars\r\n1\r\n" + bar + " 5000 1\r\n");
  kpz::write_file_bytes_atomic(f.work.path() / "HROKS.APD", "\"<1.00>\"\r\n1\r\n1,\"" + wale + "\",30000,3000\r\n");
  const EngineOutcome outcome = f.run();
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_TRUE(outcome.boxes.empty());
  const std::string taihara = kpz::read_file_bytes(f.work.path() / "TAIHARA.TRL").value_or("");
  for (const std::string& line :
       {"T_ELM,\"" + bar + "\"\r\n", "HROKS,0,3000.0,\"" + wale + "\",1\r\n", "HROKS,1,3000.0,\"" + wale + "\",1\r\n"})
    EXPECT_NE(taihara.find(line), std::string::npos) << kpz::from_cp932_lossy(line);
  const std::string sik = kpz::read_file_bytes(f.work.path() / "HIKAE.SIK").value_or("");
  EXPECT_NE(sik.find(bar), std::string::npos);
  EXPECT_NE(sik.find(wale), std::string::npos);
}

TEST(HikaeRun, PhriSwitch) {
  ScratchFolder work;
  struct Case {
    const char* text;
    int expected;
  };
  for (const Case& t : {Case{"$ only\r\n", 0}, Case{"$ a\r\n0\r\n", 0}, Case{"1\r\n", 1}, Case{"$ a\r\n  -1 x\r\n", -1},
                        Case{"abc\r\n", 0}, Case{"", 0}}) {
    kpz::write_file_bytes_atomic(work.path() / "K.DAT", t.text);
    EXPECT_EQ(kpz::hke::read_phri_switch((work.path() / "K.DAT").string()), t.expected) << t.text;
  }
  EXPECT_FALSE(kpz::hke::read_phri_switch((work.path() / "none").string()).has_value());
  // The installed switch asks for four decimals.
  EXPECT_EQ(kpz::hke::read_phri_switch((kPrograms / "KOKENSW.DAT").string()), 1);
}

TEST(HikaeRun, GroundBelowTheTie) {
  struct Case {
    double ground;
    int type, intersection, expected;
  };
  for (const Case& t : {Case{0.0005, 1, 0, 0}, Case{-3.0, 2, 0, 0}, Case{0.002, 1, 0, -1}, Case{0.002, 2, 1, -1},
                        Case{0.002, 0, 0, -1}, Case{0.5, 0, 1, 1}}) {
    kpz::hke::HkeConditions c;
    c.ground_surface = t.ground;
    c.anchorage_type = t.type;
    c.plane_intersection_switch = t.intersection;
    c.protrusion = {1, 2, 3};
    int result = -1;
    ScratchFolder work;
    auto outcome = run_in_folder(work, "", [&] { result = kpz::hke::check_ground_below_tie(c); });
    if (t.expected < 0) {
      EXPECT_EQ(outcome.exit_code, 1) << t.ground << " " << t.type;
    } else {
      EXPECT_EQ(result, t.expected);
      if (t.expected == 1) {
        EXPECT_DOUBLE_EQ(c.protrusion[2], 0.0);
      }
    }
  }
}

// The sample's anchor sheet pile (Chang's method) with a given embedment depth:
// top +1.0 + 2.0 = +3.0 and 12.0 m give the toe -9.0 and the length 12.0.
TEST(HikaeRun, AnchorPileGivenEmbedmentDepth) {
  Folder f;
  auto lines = sample_cal_hke_lines();
  set_value(lines, 120, "2.00");
  set_value(lines, 123, "1");
  set_value(lines, 124, "12.0");
  f.conditions(lines);
  fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
  ASSERT_EQ(f.run().exit_code, 0);
  const auto trl = f.lines("HIKAE.TRL");
  ASSERT_FALSE(trl.empty());
  EXPECT_EQ(trl.back(), "HNEIR,-3.304,-3.304,1.000,12.000");  // 3.0 - (2.0 + 4.304); no traction: 3.0 - 2.0
  const auto sik = f.lines("HIKAE.SIK");
  const auto title = std::find(sik.begin(), sik.end(), "$ 控え工（チャンの方式）データ");
  ASSERT_NE(title, sik.end());
  EXPECT_EQ(*(title + 2), "3.000000 1.000000 0.000000 0.000000 0.000000");
  EXPECT_EQ((title + 24)->substr(0, 30), "3.000000 12.000000 -9.000000 1");
}

TEST(HikaeRun, AnchorPileMethodOutsideOneToThreeIsRefused) {
  Folder f;
  auto lines = sample_cal_hke_lines();
  set_value(lines, 83, "0");
  f.conditions(lines);
  fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
  const auto outcome = f.run();
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], error_box("(ERROR)-指定された控え矢板計算SWでは控え工が計算できません."));
}

// The sample's anchor sheet pile by the PHRI method without protrusion (closed
// formulas, no curve read): k from N = 10 by the ground type's formula; the PHRI
// blocks are written, the one with protrusion to HIKAE.SIK only. lm1 is checked
// against 10^C (EI T / kB^2)^(1/n) with the block's own EI, kB and T.
TEST(HikaeRun, SampleByPhriMethod) {
  struct Case {
    const char* method;
    double k, constant;
    int n;
  };
  for (const Case& t : {Case{"1", 2401.0, 0.55205, 5}, Case{"2", 2668.8, 0.53473, 7}}) {
    Folder f;
    auto lines = sample_cal_hke_lines();
    set_value(lines, 83, t.method);
    f.conditions(lines);
    fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
    const auto outcome = f.run();
    ASSERT_EQ(outcome.exit_code, 0) << t.method;
    EXPECT_TRUE(outcome.boxes.empty());
    const auto sik = f.lines("HIKAE.SIK"), ecj = f.lines("HIKAE.ECJ");
    const auto at = std::find(sik.begin(), sik.end(), "$ 控え工（港研方式）データ");
    ASSERT_NE(at, sik.end());
    EXPECT_NE(std::find(sik.begin(), sik.end(), "$ 控え工（港研方式）データ[突出あり]"), sik.end());
    EXPECT_NE(std::find(ecj.begin(), ecj.end(), "$ 控え工（港研方式）データ"), ecj.end());
    EXPECT_EQ(std::find(ecj.begin(), ecj.end(), "$ 控え工（港研方式）データ[突出あり]"), ecj.end());
    std::string bytes;
    for (auto i = at; i != sik.end(); ++i) bytes += kpz::to_cp932_lossy(*i) + "\n";
    kpz::kit::LineReader reader(bytes);
    const kpz::kit::handover::HikaePhriBlock block = kpz::kit::handover::read_hikae_ecj_phri(reader);
    ASSERT_FALSE(block.ended);
    EXPECT_DOUBLE_EQ(block.k[0], t.k) << t.method;  // 540 N^0.648, 592 N^0.654
    const double kb = block.ratios[1], tie = block.corrosion[4], ei = block.ei[1];
    EXPECT_DOUBLE_EQ(kb, t.k * block.widths[0]);
    const double lm1 = std::pow(10.0, t.constant) * std::pow(ei * tie / (kb * kb), 1.0 / t.n);
    EXPECT_NEAR(block.lm1[0], lm1, 0.0006) << t.method;
    EXPECT_NEAR(block.embedment[0], 1.5 * block.lm1[0], 0.0006);
  }
}

// A given distance that no protrusion reaches: every row has a case not found.
TEST(HikaeRun, GivenDistanceNoProtrusionReaches) {
  Folder f;
  auto lines = sample_cal_hke_lines();
  set_value(lines, 66, "1");
  set_value(lines, 67, "3.0");
  f.conditions(lines);
  fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
  const auto outcome = f.run();
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], error_box("(ERROR)-全てのケースで指定距離を満足する突出長は検索できません."));
}

// An anchorage at or in front of the wall is no design, whichever input led there:
// a given active failure angle of -30° on the land (the active run 8.0 / tan(-30°)
// = -13.856 m outweighs the passive one) stops the run naming the distance; a given
// distance of 0 is refused where it is read, naming its line.
TEST(HikaeRun, ADistanceAtOrBelowZeroIsNoDesign) {
  auto given_angle = sample_cal_hke_lines();
  set_value(given_angle, 12, "1");
  const std::vector<std::string> table = {"1 $土層数", "3.00", "-30.00", "-30.0", "60.0"};
  given_angle.erase(given_angle.begin() + 269, given_angle.begin() + 271);
  given_angle.insert(given_angle.begin() + 269, table.begin(), table.end());
  given_angle.insert(given_angle.begin() + 269, table.begin(), table.end());
  auto given_distance = sample_cal_hke_lines();
  set_value(given_distance, 66, "1");
  set_value(given_distance, 67, "0");
  const std::tuple<std::vector<std::string>, std::string, std::string> cases[] = {
      {given_angle, "(ERROR)-前面矢板-控え工間距離[常時]が-", "、0以下です.入力値を確認して下さい."},
      {given_distance, "(ERROR)-CAL_HKE.DATの67行目の値「0」が範囲外です.\\n前面矢板-控え工間距離",
       "は0より大きい値にして下さい."}};
  for (const auto& [lines, named, end] : cases) {
    Folder f;
    f.conditions(lines);
    fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
    const auto outcome = f.run();
    EXPECT_EQ(outcome.exit_code, 1) << named;
    ASSERT_EQ(outcome.boxes.size(), 1u) << named;
    const std::string& box = outcome.boxes[0];
    EXPECT_TRUE(box.starts_with("error\t" + named)) << box;
    EXPECT_TRUE(box.ends_with(end + "\tOK")) << box;
    EXPECT_FALSE(fs::exists(f.work.path() / "HIKAE.TRL")) << named;
  }
}

// L_0 and L_1 of the T_LEN line and the protrusions of the method's block.
struct PileResult {
  std::array<double, 2> distance{};
  std::array<double, 3> protrusion{};
};

PileResult pile_result(const Folder& f, bool phri) {
  PileResult out;
  for (const std::string& line : f.lines("HIKAE.TRL"))
    if (line.starts_with("T_LEN,")) std::sscanf(line.c_str(), "T_LEN,%lf,%lf", &out.distance[0], &out.distance[1]);
  const auto ecj = f.lines("HIKAE.ECJ");
  const auto at =
      std::find(ecj.begin(), ecj.end(), phri ? "$ 控え工（港研方式）データ" : "$ 控え工（チャンの方式）データ");
  if (at == ecj.end()) return out;
  std::string bytes;
  for (auto i = at; i != ecj.end(); ++i) bytes += kpz::to_cp932_lossy(*i) + "\n";
  kpz::kit::LineReader reader(bytes);
  if (phri) {
    const auto block = kpz::kit::handover::read_hikae_ecj_phri(reader);
    for (int k = 0; k < 3; ++k) out.protrusion[k] = block.levels[2 + k];
  } else {
    const auto block = kpz::kit::handover::read_hikae_ecj_chang(reader);
    for (int k = 0; k < 3; ++k) out.protrusion[k] = block.levels[2 + k];
  }
  return out;
}

// A given distance: the search meets it without rounding, and the distances then
// computed with rounded angles and runs came out 1 to 8 mm beyond it (Chang's
// method at 12.0 m: 12.001 and 12.007; at 12.4 m the persistent 12.399 already
// fitted). The searched protrusions are raised until the printed distances fit:
// each case within D, the same files as a run with those protrusions given (no
// search), and for a raised case a millimetre less protrusion prints beyond D.
TEST(HikaeRun, SearchedProtrusionFitsTheGivenDistance) {
  struct Case {
    const char* method;
    double distance;
    std::array<bool, 2> raised;
  };
  for (const Case& t : {Case{"3", 12.0, {true, true}}, Case{"3", 12.4, {false, true}}, Case{"2", 12.2, {false, true}},
                        Case{"2", 12.6, {false, true}}}) {
    SCOPED_TRACE(std::string(t.method) + " " + std::to_string(t.distance));
    const bool phri = std::string(t.method) != "3";
    auto lines = sample_cal_hke_lines();
    set_value(lines, 66, "1");
    set_value(lines, 67, std::to_string(t.distance));
    set_value(lines, 83, t.method);
    auto run = [&](const std::vector<std::string>& conditions, Folder& f) {
      f.conditions(conditions);
      fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
      for (const char* curves : {"CGATA.MST", "SGATA.MST"}) fs::copy_file(kPrograms / curves, f.work.path() / curves);
      const auto outcome = f.run();
      EXPECT_EQ(outcome.exit_code, 0);
      EXPECT_TRUE(outcome.boxes.empty()) << outcome.boxes[0];
      return pile_result(f, phri);
    };
    Folder searched;
    const PileResult found = run(lines, searched);
    auto given = [&](int k, double less) {
      auto g = lines;
      for (int j = 0; j < 3; ++j) {
        char value[32];
        std::snprintf(value, sizeof value, "%.3f", found.protrusion[j] - (j == k ? less : 0.0));
        set_value(g, 116 + j, value);
      }
      return g;
    };
    Folder same;
    run(given(0, 0.0), same);
    for (const char* name : {"HIKAE.TRL", "HIKAE.SIK", "HIKAE.ECJ", "KH_HFSDT.DAT"})
      EXPECT_EQ(same.lines(name), searched.lines(name)) << name;
    for (int k = 0; k < 2; ++k) {
      EXPECT_LE(found.distance[k], t.distance) << k;
      if (!t.raised[k]) continue;
      Folder less;
      EXPECT_GT(run(given(k, 0.001), less).distance[k], t.distance) << k;
    }
  }
}

// No anchor sheet pile or pile passes when the design strength is cut to a tenth:
// HIKAE asks nothing, in a single run as in a step of a seismic-coefficient trial
// (its condition file ends with the trial switch); the run ends with its result files
// and HSGM lines whose stress exceeds the limit. The sample's anchor sheet pile by
// both methods, the H pile of the road-bridge case.
TEST(HikaeRun, NoAnchorPilePassingGoesOnWithoutAsking) {
  const fs::path cases = fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases";
  struct Member {
    fs::path folder;
    std::vector<const char*> methods;  // "$控え矢板計算SW": 3 Chang's method, 1 PHRI
  } members[] = {{kSampleCase, {"3", "1"}}, {cases / "hikae_chang_h_pile_road_bridge", {"3"}}};
  for (const Member& member : members) {
    for (const char* method : member.methods) {
      for (const bool trial_step : {false, true}) {
        SCOPED_TRACE(member.folder.filename().string() + ", method " + method + (trial_step ? ", trial step" : ""));
        Folder f;
        std::vector<std::string> lines;
        for (const std::string& line : kpz::split_lines(kpz::read_file_bytes(member.folder / "in/CAL_HKE.DAT").value()))
          lines.push_back(kpz::from_cp932_lossy(line));
        for (std::size_t i = 0; i < lines.size(); ++i) {
          if (lines[i].find("$控え矢板計算SW") != std::string::npos) set_value(lines, static_cast<int>(i + 1), method);
          if (lines[i].find("$[控え矢板・直杭]降伏応力度") != std::string::npos)
            set_value(lines, static_cast<int>(i + 1), "0.10");
        }
        if (trial_step) lines.push_back(" 1 $トライアル計算SW");
        f.conditions(lines);
        const fs::path neire = member.folder / (member.folder == kSampleCase ? "out/NEIRE.DAT" : "in/NEIRE.DAT");
        fs::copy_file(neire, f.work.path() / "NEIRE.DAT");
        const auto outcome = f.run("No\n");
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_TRUE(outcome.boxes.empty()) << testing::PrintToString(outcome.boxes);
        for (const char* name : {"HIKAE.SIK", "HIKAE.ECJ", "HIKAE.TRL", "KH_HFSDT.DAT", "TAIHARA.TRL", "HIKAEBAN.DAT"})
          EXPECT_TRUE(fs::exists(f.work.path() / name)) << name;
        bool failing = false;
        for (const std::string& line : f.lines("HIKAE.TRL")) {
          if (!line.starts_with("HSGM")) continue;
          std::vector<std::string> fields;
          std::istringstream in(line);
          for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
          if (fields.size() > 3 && std::stod(fields[2]) > std::stod(fields[3])) failing = true;
        }
        EXPECT_TRUE(failing);
      }
    }
  }
}

// The sample's anchor sheet piles with "$腐食SW" 1 and 0.0916 mm a year over 50 years
// (t1 = t2 = 4.58 mm, k4): SP-IIA keeps Z = 880 - 191.30 x 4.58 = 4, whose ratio
// 4/880 rounds to 0.00, so Z = 0 and nothing is left: the row is skipped without
// lines and SP-IIIA (1520 - 232.06 x 4.58 = 457, ratio 0.30, Z 456) is the first
// row checked, by both methods.
TEST(HikaeRun, AnAnchorPileCorrodedToNothingIsSkipped) {
  for (const char* method : {"3", "1"}) {  // Chang's method, PHRI
    Folder f;
    auto lines = sample_cal_hke_lines();
    set_value(lines, 15, "1");
    set_value(lines, 83, method);
    set_value(lines, 112, "0.0916");
    f.conditions(lines);
    fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
    const auto outcome = f.run();
    ASSERT_EQ(outcome.exit_code, 0) << method << " " << testing::PrintToString(outcome.boxes);
    std::vector<std::string> sections;
    for (const std::string& line : f.lines("HIKAE.TRL")) {
      if (line.starts_with("HDNMN")) sections.push_back(line);
      EXPECT_EQ(line.find("nan"), std::string::npos) << line;
      EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    }
    ASSERT_FALSE(sections.empty()) << method;
    EXPECT_EQ(sections[0], "HDNMN,0,456,\"SP-ⅢA\"") << method;
  }
}

// The PHRI lateral resistance constant: given or from N; factored per case and
// reduced to 3/4 with "$Ｋ値の低減SW"; another switch or a constant of 0 ends the run.
TEST(HikaeRun, PhriLateralResistanceConstant) {
  struct Case {
    const char* k_switch;
    const char* value;
    const char* reduction;
    const char* box;  // empty: the run goes on
    const char* line3;
    const char* line4;
  };
  const Case cases[] = {
      {"1", "2000.0", "1", "", "2000.000000 1.000000 1.000000 1.000000 2000.000000 2000.000000 2000.000000",
       "1500.000000 1500.000000 1500.000000"},
      {"2", "0", "0", "", "2401.000000 1.000000 1.000000 1.000000 2401.000000 2401.000000 2401.000000",
       "2401.000000 2401.000000 2401.000000"},
      {"3", "0", "0", "(ERROR)-横抵抗定数(Kc,Ks)が計算できません.", "", ""},
      {"1", "0.0", "0", "(ERROR)-横抵抗定数(Kc,Ks)が0.0となっています.", "", ""},
  };
  for (const Case& t : cases) {
    Folder f;
    auto lines = sample_cal_hke_lines();
    set_value(lines, 83, "1");
    set_value(lines, 104, t.k_switch);
    set_value(lines, 105, t.value);
    set_value(lines, 110, t.reduction);
    f.conditions(lines);
    fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
    const auto outcome = f.run("Yes\n");
    const std::string at = std::string(t.k_switch) + " " + t.value;
    if (*t.box) {
      EXPECT_EQ(outcome.exit_code, 1) << at;
      ASSERT_EQ(outcome.boxes.size(), 1u) << at;
      EXPECT_EQ(outcome.boxes[0], error_box(t.box));
      continue;
    }
    ASSERT_EQ(outcome.exit_code, 0) << at;
    const auto sik = f.lines("HIKAE.SIK");
    const auto block = std::find(sik.begin(), sik.end(), "$ 控え工（港研方式）データ");
    ASSERT_NE(block, sik.end());
    EXPECT_EQ(*(block + 3), t.line3) << at;
    EXPECT_EQ(*(block + 4), t.line4) << at;
  }
}

// KOKENSW.DAT 0 rounds the logarithms of the curves to 3 decimals, 1 to 4:
// log h0' of h0 = 1.5 m is 0.176 or 0.1761 (the block with protrusion, line 6).
TEST(HikaeRun, PhriDecimalsFromKokensw) {
  for (const auto& [value, expected] : {std::pair{"0", "1.500000 0.176000"}, std::pair{"1", "1.500000 0.176100"}}) {
    Folder f;
    for (const char* name : {"CGATA.MST", "SGATA.MST"}) fs::copy_file(kPrograms / name, f.work.path() / name);
    kpz::write_file_bytes_atomic(f.work.path() / "KOKENSW.DAT", std::string(value) + "\r\n");
    auto lines = sample_cal_hke_lines();
    set_value(lines, 83, "1");
    set_value(lines, 116, "1.500");
    f.conditions(lines);
    fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
    const auto outcome = f.run("Yes\n");
    ASSERT_EQ(outcome.exit_code, 0) << value;
    const auto sik = f.lines("HIKAE.SIK");
    const auto block = std::find(sik.begin(), sik.end(), "$ 控え工（港研方式）データ[突出あり]");
    ASSERT_NE(block, sik.end());
    EXPECT_EQ((block + 6)->substr(0, 17), expected) << value;
  }
}

// A given protrusion that puts log Ts below the curves: the question names the
// protrusion; No ends the run, Yes goes on with that case's protrusion 0.
TEST(HikaeRun, PhriProtrusionOutsideCurvesAsks) {
  for (const auto& [answer, code] : {std::pair{"No", 1}, std::pair{"Yes", 0}}) {
    Folder f;
    for (const char* name : {"CGATA.MST", "SGATA.MST"}) fs::copy_file(kPrograms / name, f.work.path() / name);
    auto lines = sample_cal_hke_lines();
    set_value(lines, 83, "1");
    set_value(lines, 116, "30.000");
    f.conditions(lines);
    fs::copy_file(kSampleCase / "out/NEIRE.DAT", f.work.path() / "NEIRE.DAT");
    const auto outcome = f.run(std::string(answer) + "\n");
    EXPECT_EQ(outcome.exit_code, code) << answer;
    ASSERT_GE(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0],
              std::string("waring\t指定した logＴs が基準曲線表内に収まっていません.\\n\\n突出長が短すぎる可能性があります。"
                          "\\n突出長を0.0として計算を続行しますか？\\n\\n突出長=30.000m\t") +
                  answer);
    if (code == 0) {
      EXPECT_EQ(outcome.boxes.size(), 1u);  // asked once; the persistent case goes on without protrusion
      const auto sik = f.lines("HIKAE.SIK");
      const auto at = std::find(sik.begin(), sik.end(), "$ 控え工（港研方式）データ");
      ASSERT_NE(at, sik.end());
      EXPECT_EQ(*(at + 2), "1.500000 1.000000 0.000000 0.000000 0.000000");
    }
  }
}

}  // namespace

namespace {

// The anchor-slab example's conditions as the main program wrote them.
std::vector<std::string> slab_lines() {
  const fs::path file = fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases/sample_anchor_slab_hikae/in/CAL_HKE.DAT";
  std::vector<std::string> lines;
  for (const std::string& line : kpz::split_lines(kpz::read_file_bytes(file).value()))
    lines.push_back(kpz::from_cp932_lossy(line));
  return lines;
}

std::vector<std::string> titles(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.starts_with("$ タイ材長さ用") || line.starts_with("$ 決定タイ材長さ")) out.push_back(line);
  return out;
}

// The tie-length blocks per case in their order, the T_LEN line and the decided
// distance in HIKAE.ECJ, for one and for two situations.
TEST(HikaeRun, SlabTieLengthBlocksByCase) {
  const std::vector<std::string> plain = {"$ タイ材長さ用主働側土層データ", "$ タイ材長さ用受働側土層データ",
                                          "$ タイ材長さ用主働側置換え土層データ",
                                          "$ タイ材長さ用受働側置換え土層データ", "$ タイ材長さ用データ"};
  const std::vector<std::string> seismic = {
      "$ タイ材長さ用主働側土層データ",         "$ タイ材長さ用受働側土層データ",
      "$ タイ材長さ用主働側震度データ",         "$ タイ材長さ用受働側震度データ",
      "$ タイ材長さ用主働側置換え土層データ",   "$ タイ材長さ用受働側置換え土層データ",
      "$ タイ材長さ用主働側置換え土層震度データ", "$ タイ材長さ用受働側置換え土層震度データ",
      "$ タイ材長さ用データ"};
  for (int situations : {1, 2}) {
    Folder f;
    auto lines = slab_lines();
    ASSERT_NE(lines.at(6).find("$検討SW"), std::string::npos);
    set_value(lines, 7, std::to_string(situations));
    f.conditions(lines);
    std::vector<double> reactions(situations, 150.0);
    f.neire(neire_dat(400.0, reactions, reactions));
    const EngineOutcome outcome = f.run();
    ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
    std::vector<std::string> expected = plain;
    if (situations == 2) expected.insert(expected.end(), seismic.begin(), seismic.end());
    expected.push_back("$ 決定タイ材長さデータ");
    EXPECT_EQ(titles(f.lines("HIKAE.SIK")), expected) << situations;
    const auto trl = f.lines("HIKAE.TRL");
    ASSERT_FALSE(trl.empty());
    EXPECT_TRUE(trl.back().starts_with("T_LEN,")) << trl.back();
    // HIKAE.ECJ: the header, then the decided distance before the tie rod's lines.
    const auto ecj = f.lines("HIKAE.ECJ");
    ASSERT_GE(ecj.size(), 3u);
    const double decided = std::stod(ecj[ecj.size() - 3]);
    const auto sik = f.lines("HIKAE.SIK");
    const auto at = std::find(sik.begin(), sik.end(), "$ 決定タイ材長さデータ");
    ASSERT_NE(at, sik.end());
    std::istringstream values(*(at + 1));
    double l0 = 0, l1 = 0, l2 = 0, d = 0, design = 0;
    values >> l0 >> l1 >> l2 >> d >> design;
    EXPECT_DOUBLE_EQ(decided, d);
    EXPECT_DOUBLE_EQ(d, std::max(l0, l1));
    EXPECT_DOUBLE_EQ(design, std::ceil(d / 0.5) * 0.5);
  }
}

}  // namespace

namespace {

// The slab blocks come before the tie-length blocks: per case the two layer
// blocks and the two force blocks, then once the two seismic blocks (empty
// without the seismic case) and the safety block; HIKAE.TRL starts with the slab
// lines and NRTFUHKB.DAT is created.
TEST(HikaeRun, SlabBlocksByCase) {
  const std::vector<std::string> per_case = {"$ 控え版計算用主働側土層データ", "$ 控え版計算用受働側土層データ",
                                             "$ 控え版計算用主働側水平力データ", "$ 控え版計算用受働側水平力データ"};
  const std::vector<std::string> once = {"$ 控え版計算用主働側震度データ", "$ 控え版計算用受働側震度データ",
                                         "$ 控え版安全率データ", "$ 長杭とみなし得ない場合の鋼材諸元"};
  for (int situations : {1, 2}) {
    Folder f;
    auto lines = slab_lines();
    set_value(lines, 7, std::to_string(situations));
    f.conditions(lines);
    std::vector<double> reactions(situations, 150.0);
    f.neire(neire_dat(400.0, reactions, reactions));
    const EngineOutcome outcome = f.run();
    ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
    std::vector<std::string> expected;
    for (int k = 0; k < situations; ++k) expected.insert(expected.end(), per_case.begin(), per_case.end());
    expected.insert(expected.end(), once.begin(), once.end());
    std::vector<std::string> slab_titles;
    const auto sik = f.lines("HIKAE.SIK");
    for (std::size_t i = 0; i < sik.size(); ++i) {
      if (!sik[i].starts_with("$ 控え版") && !sik[i].starts_with("$ 長杭")) continue;
      slab_titles.push_back(sik[i]);
      // Without the seismic case its blocks hold no layer.
      if (situations == 1 && sik[i].find("震度") != std::string::npos) {
        EXPECT_EQ(sik[i + 1], "0 0");
      }
    }
    EXPECT_EQ(slab_titles, expected) << situations;
    const auto first_tie_length = std::find(sik.begin(), sik.end(), "$ タイ材長さ用主働側土層データ");
    const auto safety = std::find(sik.begin(), sik.end(), "$ 控え版安全率データ");
    EXPECT_LT(safety, first_tie_length);
    const auto trl = f.lines("HIKAE.TRL");
    ASSERT_EQ(trl.size(), 3u + situations);
    EXPECT_EQ(trl[0], "HKESW,1,1");
    EXPECT_EQ(trl[1], "HKSWT,0");
    EXPECT_TRUE(trl[2].starts_with("HBNF1,"));
    if (situations == 2) {
      EXPECT_TRUE(trl[3].starts_with("HBNF2,"));
    }
    EXPECT_TRUE(fs::exists(f.work.path() / "NRTFUHKB.DAT"));
    EXPECT_TRUE(f.lines("KH_HFSDT.DAT").empty());
  }
}

}  // namespace
