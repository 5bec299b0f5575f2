// F5 end to end in-process: stand-in programs record the order they were started
// in (chain.log) and end with the codes the tests give them.

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/main/shell/installed_chain_fixture.h"
#include "tests/main/shell/recorder_fixture.h"

namespace kpz::test {
namespace {

const char* const kChain[] = {"INPVERIFY", "CONDPRINT", "EPCALC",   "EPPRINT", "NEIRE",
                              "EMBPRINT",  "HIKAE",     "ANCPRINT", "CHAINEND"};

class CalcCommandTest : public RecorderTest {
 public:
  void install_chain(std::initializer_list<const char*> leave_out = {}) { install_recorders(kChain, leave_out); }
  std::vector<std::string> press_f5() {
    return boxes_of([&] { form().run_command("mnuCal"); });
  }
};

TEST_F(CalcCommandTest, UnchangedDataRunsTheWholeChainAfterWritingEveryInput) {
  install_chain();
  start();
  touch(programs() / "RPTQ1000.PDT");
  touch(programs() / "RPTQ4001.PDT");
  touch(programs() / "HIKAEBAN.DAT");
  auto boxes = press_f5();
  // Only the result summary, which takes its line of the answer script.
  EXPECT_EQ(boxes, (std::vector<std::string>{"KPZDLG\t計算結果\t"}));
  EXPECT_EQ(chain_log(), "INPVERIFY\nCONDPRINT\nEPCALC\nEPPRINT\nNEIRE\nEMBPRINT\nHIKAE\nANCPRINT\nCHAINEND\n");
  for (const char* file : kRunInputs) EXPECT_TRUE(exists(programs() / file)) << file;
  EXPECT_FALSE(exists(programs() / "RPTQ1000.PDT"));
  EXPECT_FALSE(exists(programs() / "HIKAEBAN.DAT"));
  EXPECT_EQ(lines_of(programs() / "CAL_FILE.INF"),
            (std::vector<std::string>{"無題", std::string(36, ' '), " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}));
  EXPECT_TRUE(form().isEnabled());
}

TEST_F(CalcCommandTest, ExitCodeOneStopsTheChainAndRefillsThePageAfterTheEngines) {
  struct Case {
    const char* program;
    const char* log;
    int fills;
  } cases[] = {
      {"EPCALC", "INPVERIFY\nCONDPRINT\nEPCALC\n", 1},
      {"NEIRE", "INPVERIFY\nCONDPRINT\nEPCALC\nEPPRINT\nNEIRE\n", 0},
      {"HIKAE", "INPVERIFY\nCONDPRINT\nEPCALC\nEPPRINT\nNEIRE\nEMBPRINT\nHIKAE\n", 1},
  };
  for (const auto& c : cases) {
    fresh();
    install_chain();
    exit_code(c.program, 1);
    start();
    const int fills_before = fills_of_all_pages;
    auto boxes = press_f5();
    EXPECT_TRUE(boxes.empty()) << c.program << ": the program has shown its own box";
    EXPECT_EQ(chain_log(), c.log);
    EXPECT_EQ(fills_of_all_pages - fills_before, c.fills) << c.program;
    EXPECT_TRUE(form().isEnabled()) << c.program;
  }
}

TEST_F(CalcCommandTest, AProgramThatCannotStartIsNamedInABox) {
  install_chain({"CONDPRINT"});
  start();
  auto boxes = press_f5();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("KPZBOX\t計算実行\tCONDPRINT.EXE を起動できませんでした。", 0), 0u) << boxes[0];
  EXPECT_EQ(chain_log(), "INPVERIFY\n");
  EXPECT_TRUE(form().isEnabled());
}

TEST_F(CalcCommandTest, CancelledSaveQuestionWritesNothingAndStartsNothing) {
  install_chain();
  start();
  design_data().SekkeiJk.anchorage_type = design_data().SekkeiJk.anchorage_type == 0 ? 3 : 0;
  answers({"Cancel"});
  auto boxes = press_f5();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t保存確認\t検討条件が更新されています。保存しますか？\tCancel");
  EXPECT_EQ(chain_log(), "");
  EXPECT_FALSE(exists(programs() / "CAL_DAT.DAT"));
  EXPECT_FALSE(exists(programs() / "CAL_FILE.INF"));
  EXPECT_TRUE(form().isEnabled());
}

// The calculation divides by the rounding units: one of 0 or below that came
// past the page stops F5 before anything is written or started; a unit finer
// than the pages' 0.1, as the two oldest file states hold, computes.
TEST_F(CalcCommandTest, ARoundingUnitOfZeroOrBelowStopsF5AndAFinerOneComputes) {
  struct Case {
    const char* what;
    void (*set)(DesignData&);
    bool computes;
  } cases[] = {
      {"distance 0", [](DesignData& d) { d.TaiJk.distance_rounding = 0; }, false},
      {"front wall embedment -0.5", [](DesignData& d) { d.YaitaJk.embedment_rounding = -0.5; }, false},
      {"anchor pile embedment 0",
       [](DesignData& d) {
         d.SekkeiJk.anchorage_type = SekkeiJkRecord::kAnchorPile;
         d.HikaeJk.embedment_rounding = 0;
       },
       false},
      {"distance 0.01", [](DesignData& d) { d.TaiJk.distance_rounding = 0.01; }, true},
      {"front wall embedment 0.05", [](DesignData& d) { d.YaitaJk.embedment_rounding = 0.05; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    install_chain();
    start();
    c.set(design_data());
    answers({"No"});  // run without saving the change
    const auto boxes = press_f5();
    if (c.computes) {
      for (const std::string& box : boxes) EXPECT_EQ(box.find("入力値不正"), std::string::npos) << box;
      EXPECT_EQ(chain_log(), "INPVERIFY\nCONDPRINT\nEPCALC\nEPPRINT\nNEIRE\nEMBPRINT\nHIKAE\nANCPRINT\nCHAINEND\n");
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値は0より大きい値を設定してください.\tOK");
    EXPECT_EQ(chain_log(), "");
    EXPECT_FALSE(exists(programs() / "CAL_DAT.DAT"));
  }
}

TEST_F(CalcCommandTest, DetailPagesStayOnlyWhenAskedFor) {
  for (std::int16_t detail : {std::int16_t{0}, kFlagTrue}) {
    fresh();
    install_chain();
    // The report writers' pages, as they stand when the chain ends.
    ASSERT_EQ(write_file_bytes_atomic(programs() / "ANCPRINT.touch", "RPTQ1000.PDT RPTQ4001.PDT RPTQ6000.PDT"), "");
    start();
    RunFlags.detail_print = detail;
    press_f5();
    EXPECT_TRUE(exists(programs() / "RPTQ1000.PDT"));
    EXPECT_EQ(exists(programs() / "RPTQ4001.PDT"), detail != 0);
    EXPECT_EQ(exists(programs() / "RPTQ6000.PDT"), detail != 0);
    RunFlags.detail_print = 0;
  }
}

TEST_F(CalcCommandTest, AnchorSlabRunAsksForTheSectionDesign) {
  install_chain();
  start();
  design_data().SekkeiJk.anchorage_type = 1;
  answers({"No", "", "No"});
  auto boxes = press_f5();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1], "KPZDLG\t計算結果\t") << "the summary comes before the question";
  EXPECT_EQ(boxes[2], "KPZBOX\t計算実行\t引き続き、控え版の断面計算を行いますか？\tNo");
  EXPECT_EQ(AppState.called_from_run, 0);
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

// The sample project runs the whole chain through ANCPRINT and ends with the
// calculation summary; the detail pages are deleted (no detail print).
TEST_F(InstalledChainTest, SampleProjectRunsThroughTheAnchorageReport) {
  const auto boxes = run_on("sample_quay_wall");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("KPZDLG\t計算結果\t", 0), 0u) << boxes[0];
  expect_condition_chapter();
  // Both situations of sub-cases 0, 1 (free earth support) and 2.
  expect_earth_pressure_chapter({"RPTQ1001.PDT", "RPTQ1002.PDT", "RPTQ1011.PDT", "RPTQ1012.PDT", "RPTQ2001.PDT",
                                 "RPTQ2002.PDT", "RPTQ2011.PDT", "RPTQ2012.PDT", "DOAT_Z00.PZK", "DOAT_Z10.PZK"});
  // The embedment chapter of the free-earth-support method, two situations.
  for (const char* file : {"RPTQ1003.PDT", "RPTQ1013.PDT", "RPTQ2003.PDT", "RPTQ2013.PDT", "RPTQ3000.PDT"})
    EXPECT_TRUE(exists(programs() / file)) << file;
  expect_detail_pages_deleted();
  // The tie-rod and wale pages of ANCPRINT.
  for (const char* file : {"RPTQ3010.PDT", "RPTQ3020.PDT"}) EXPECT_TRUE(exists(programs() / file)) << file;
  RunResult epcalc = run_epcalc();
  EXPECT_TRUE(epcalc.exited_with(0)) << epcalc.detail << " exit " << epcalc.exit_code;
  EXPECT_TRUE(epcalc_boxes.empty()) << epcalc_boxes.front();
  for (const char* file : {"GAIRYOK.DAT", "DOATSU.ECJ", "DOATSU.SIK"}) EXPECT_TRUE(exists(programs() / file)) << file;
  RunResult epprint = run_engine("EPPRINT");
  EXPECT_TRUE(epprint.exited_with(0)) << epprint.detail << " exit " << epprint.exit_code;
  EXPECT_TRUE(epcalc_boxes.empty()) << epcalc_boxes.front();
  RunResult neire = run_engine("NEIRE");
  EXPECT_TRUE(neire.exited_with(0)) << neire.detail << " exit " << neire.exit_code;
  EXPECT_TRUE(epcalc_boxes.empty()) << epcalc_boxes.front();
  for (const char* file : {"NEIRE.SIK", "NEIRE.DAT", "NEIRE.ECJ", "NEIRE.TRL", "KH_TFSDT.DAT"})
    EXPECT_TRUE(exists(programs() / file)) << file;
}

// The deflection-curve example runs the whole chain through ANCPRINT; EPCALC and
// NEIRE, started by hand, run through; CANDPICK, asked for the maximum moments,
// takes its first candidate. Its SYW390 wall passes, so nothing else is asked.
TEST_F(InstalledChainTest, DeflectionCurveSampleRunsThroughTheAnchorageReport) {
  const auto boxes = run_on("sample_deflection_curve");
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().rfind("KPZDLG\t計算結果\t", 0), 0u) << boxes.back();
  for (std::size_t i = 0; i + 1 < boxes.size(); ++i)
    EXPECT_EQ(boxes[i].rfind("KPZDLG\t最大曲げモーメント位置の選択\t", 0), 0u) << boxes[i];
  expect_condition_chapter();
  expect_earth_pressure_chapter({"RPTQ1001.PDT", "RPTQ1002.PDT"});
  expect_detail_pages_deleted();
  EXPECT_FALSE(exists(programs() / "RPTQ1011.PDT")) << "no stress sub-case with the deflection curve";
  // The embedment chapter of the deflection-curve method with the traction case.
  for (const char* file : {"RPTQ1003.PDT", "RPTQ1004.PDT", "RPTQ2033.PDT", "RPTQ2003.PDT", "RPTQ2004.PDT",
                           "RPTQ3000.PDT", "RPTQ3010.PDT", "RPTQ3020.PDT"})
    EXPECT_TRUE(exists(programs() / file)) << file;
  RunResult epcalc = run_epcalc();
  EXPECT_TRUE(epcalc.exited_with(0)) << epcalc.detail << " exit " << epcalc.exit_code;
  RunResult neire = run_engine("NEIRE");
  EXPECT_TRUE(neire.exited_with(0)) << neire.detail << " exit " << neire.exit_code;
  EXPECT_FALSE(epcalc_boxes.empty());
  for (const auto& line : epcalc_boxes) EXPECT_EQ(line.rfind("KPZDLG\t最大曲げモーメント位置の選択\t", 0), 0u) << line;
  const auto trl = read_file_bytes(programs() / "NEIRE.TRL");
  ASSERT_TRUE(trl);
  EXPECT_NE(trl->find("ZNEIR,-17.966,-17.879,-18.000"), std::string::npos) << *trl;
  EXPECT_NE(trl->find("ZSGM2,836.194,313.2,390.0"), std::string::npos) << *trl;
  EXPECT_EQ(read_file_bytes(programs() / "KH_TFSDT.DAT").value_or("x"), "") << "deflection curve: left empty";
}

// The fields of every group of a form on a report page, in page order.
std::vector<std::map<int, std::string>> form_fields(const std::vector<std::string>& page, const std::string& form) {
  std::vector<std::map<int, std::string>> groups;
  bool inside = false;
  for (const std::string& line : page) {
    if (line.starts_with("$")) {
      inside = line.find(" " + form) != std::string::npos;
      if (inside) groups.emplace_back();
    } else if (inside && line.size() >= 2 && std::isdigit(static_cast<unsigned char>(line[0])) &&
               std::isdigit(static_cast<unsigned char>(line[1]))) {
      std::string value = line.substr(2);
      value.erase(0, value.find_first_not_of(' '));
      while (!value.empty() && value.back() == ' ') value.pop_back();
      groups.back().emplace(std::stoi(line.substr(0, 2)), value);
    }
  }
  return groups;
}

// The anchor-slab example out of the box: F5, Yes to the section design, and F6
// writes the limit-state page of its 0.60 m slab (cover 7 cm, D19 at 250 mm both
// ways, f'ck 24, SD345, crack width by the 2002 edition) from HIKAE's tie forces
// 1.6 x 155.184 and 1.6 x 241.741 kN.
// The expected values were worked by hand (tests/tools/slab_section.py, from the
// design formulas): T = 1.1 x 248.294 and 1.0 x 386.786; horizontal bars
// M = T x 1.6 / 12 / 1.2, V = T / 2 / 1.2; vertical bars M = T x 2.0 / 8 / 1.6,
// V = T / 2 / 1.6; d = 53 cm, As 11.46 cm2/m, p 0.0022; every check passes.
TEST_F(InstalledChainTest, AnchorSlabSampleRunsF5ThenF6ToItsSectionPage) {
  for (const char* program : {"INPVERIFY", "CONDPRINT", "CHAINEND", "EPCALC", "EPPRINT", "NEIRE", "EMBPRINT", "HIKAE",
                              "ANCPRINT", "ANGLEDLG", "CANDPICK", "KOKENSW.DAT"})
    install(program);
  start();
  for (const char* ext : {".vk3", ".vkg"})
    std::filesystem::copy_file(
        std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples" / ("sample_anchor_slab" + std::string(ext)),
        projects() / ("sample_anchor_slab" + std::string(ext)));
  ASSERT_TRUE(load_project(form(), project("sample_anchor_slab.vk3")));
  answers({"", "Yes", ""});
  const auto boxes = boxes_of([&] { form().run_command("mnuCal"); });
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].rfind("KPZDLG\t計算結果\t", 0), 0u) << boxes[0];
  EXPECT_EQ(boxes[1], "KPZBOX\t計算実行\t引き続き、控え版の断面計算を行いますか？\tYes");
  EXPECT_TRUE(form().isEnabled());
  ASSERT_TRUE(exists(programs() / "RPTQ7000.PDT")) << boxes[2];
  const std::vector<std::string> page = lines_of(programs() / "RPTQ7000.PDT");

  struct State {  // per direction and state: design force, M, V, Mud, Vyd, checks
    const char* force_form;
    const char *tie, *moment, *shear, *capacity, *shear_capacity, *bending_ratio, *shear_ratio;
  };
  const State states[2][2] = {{{"BANGNM6.PFM", "273.124", "30.347", "113.802", "177.807", "152.958", "0.19", "0.82"},
                               {"BANGNM6.PFM", "386.786", "42.976", "161.161", "204.478", "172.909", "0.21", "0.93"}},
                              {{"BANGNM7.PFM", "273.124", "42.676", "85.351", "177.807", "152.958", "0.26", "0.61"},
                               {"BANGNM7.PFM", "386.786", "60.435", "120.870", "204.478", "172.909", "0.30", "0.70"}}};
  const auto bending = form_fields(page, "BANGNM8.PFM"), shear = form_fields(page, "BANGNM9.PFM");
  ASSERT_EQ(bending.size(), 4u);
  ASSERT_EQ(shear.size(), 4u);
  for (int d = 0; d < 2; ++d) {
    const auto forces = form_fields(page, states[d][0].force_form);
    ASSERT_EQ(forces.size(), 2u) << d;
    for (int s = 0; s < 2; ++s) {
      SCOPED_TRACE("direction " + std::to_string(d) + " state " + std::to_string(s));
      const State& e = states[d][s];
      const auto& b = bending[2 * d + s];
      const auto& v = shear[2 * d + s];
      EXPECT_EQ(forces[s].at(0), e.tie);
      EXPECT_EQ(forces[s].at(3), e.moment);
      EXPECT_EQ(forces[s].at(4), e.shear);
      EXPECT_EQ(b.at(1), "53.0");
      EXPECT_EQ(b.at(2), "11.46");
      EXPECT_EQ(b.at(11), e.capacity);
      EXPECT_EQ(b.at(13), e.bending_ratio);
      EXPECT_EQ(b.at(14), "OK");
      EXPECT_EQ(v.at(11), e.shear_capacity);
      EXPECT_EQ(v.at(13), e.shear_ratio);
      EXPECT_EQ(v.at(14), "OK");
    }
  }
  // Serviceability, from the persistent tie force 248.294: bar stress, crack width
  // (formula of the 2002 edition, 1.1 k1 k2 k3 with k2 1.041, limit 0.004 x 7), shear
  // and concrete stress.
  const auto crack = form_fields(page, "BANGNM14.PFM"), stress = form_fields(page, "BANGNM17.PFM"),
             service_shear = form_fields(page, "BANGNM11.PFM");
  ASSERT_EQ(crack.size(), 2u);
  ASSERT_EQ(stress.size(), 2u);
  ASSERT_EQ(service_shear.size(), 2u);
  const char* const sigma_s[] = {"48.17", "67.74"};
  const char* const width[] = {"0.019766", "0.024714"};
  const char* const concrete[] = {"1.22", "1.71"};
  const char* const shear_ratio[] = {"0.68", "0.51"};
  for (int d = 0; d < 2; ++d) {
    EXPECT_EQ(crack[d].at(7), sigma_s[d]) << d;
    EXPECT_EQ(crack[d].at(1), "0.028000") << d;
    EXPECT_EQ(crack[d].at(10), width[d]) << d;
    EXPECT_EQ(crack[d].at(11), "OK") << d;
    EXPECT_EQ(stress[d].at(8), concrete[d]) << d;
    EXPECT_EQ(stress[d].at(9), "OK") << d;
    EXPECT_EQ(service_shear[d].at(11), "216.442") << d;
    EXPECT_EQ(service_shear[d].at(13), shear_ratio[d]) << d;
    EXPECT_EQ(service_shear[d].at(14), "OK") << d;
  }
}

// The Rowe example (chosen sheet piles with a user-added one, cathodic protection)
// and the river example (steel pipe sheet piles, corrosion allowances): F5, then
// EPCALC and NEIRE by hand write all five NEIRE files.
class SectionExampleTest : public InstalledChainTest {
 public:
  void run_example(const char* project) {
    run_on(project);
    RunResult epcalc = run_epcalc();
    EXPECT_TRUE(epcalc.exited_with(0)) << epcalc.detail << " exit " << epcalc.exit_code;
    RunResult neire = run_engine("NEIRE");
    EXPECT_TRUE(neire.exited_with(0)) << neire.detail << " exit " << neire.exit_code;
    EXPECT_TRUE(epcalc_boxes.empty()) << epcalc_boxes.front();
    for (const char* file : {"NEIRE.SIK", "NEIRE.DAT", "NEIRE.ECJ", "NEIRE.TRL", "KH_TFSDT.DAT"})
      EXPECT_TRUE(exists(programs() / file)) << file;
  }
};

TEST_F(SectionExampleTest, Rowe) { run_example("sample_rowe"); }
TEST_F(SectionExampleTest, RiverPipe) { run_example("sample_river_pipe"); }

// The quay-wall example whose factor file holds the structural analysis factors of
// the stress calculation as -1 (line 20): F5 names the factor, its set and its
// value, and starts nothing, where the chain would adopt a failing wall.
TEST_F(InstalledChainTest, ANegativePartialFactorStopsF5NamingItsSetAndValue) {
  for (const char* program :
       {"INPVERIFY", "CONDPRINT", "CHAINEND", "EPCALC", "EPPRINT", "NEIRE", "EMBPRINT", "HIKAE", "ANCPRINT"})
    install(program);
  start();
  const auto samples = std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples";
  std::filesystem::copy_file(samples / "sample_quay_wall.vk3", projects() / "sample_quay_wall.vk3");
  std::string factors = read_file_bytes(samples / "sample_quay_wall.vkg").value();
  const std::size_t at = factors.find("1.67,1.67,1.12\r\n");
  ASSERT_NE(at, std::string::npos);
  factors.replace(at, 14, "-1,-1,-1");
  write_file_bytes_atomic(projects() / "sample_quay_wall.vkg", factors);
  ASSERT_TRUE(load_project(form(), (projects() / "sample_quay_wall.vk3").string()));
  const auto boxes = boxes_of([&] { form().run_command("mnuCal"); });
  EXPECT_EQ(
      boxes,
      (std::vector<std::string>{
          "KPZBOX\t入力値不正\t部分係数 前面矢板[応力計算用]の構造解析係数（永続状態・砂質土）「-1」が範囲外です。"
          "0より大きい値にしてください。\tOK"}));
  EXPECT_FALSE(exists(programs() / "CAL_DAT.DAT"));
  EXPECT_FALSE(exists(programs() / "NEIRE.TRL"));
  EXPECT_TRUE(form().isEnabled());
}

// A new project has no soil layers yet: EPCALC reads every input and refuses the
// data itself, as an engineer would expect, rather than missing a file.
TEST_F(InstalledChainTest, TemplateProjectRunsUpToTheFirstMissingProgram) {
  // CONDPRINT writes its chapter; EPCALC refuses the data in the chain and stops it.
  EXPECT_EQ(run_on(""), (std::vector<std::string>{"KPZBOX\terror\t(ERROR)-陸側の土層内に残留水位がありません.\tOK"}));
  expect_condition_chapter();
  RunResult epcalc = run_epcalc();
  EXPECT_TRUE(epcalc.exited_with(1));
  EXPECT_EQ(epcalc_boxes, (std::vector<std::string>{"KPZBOX\terror\t(ERROR)-陸側の土層内に残留水位がありません.\tOK"}));
}

}  // namespace
}  // namespace kpz::test
