// The seismic-coefficient trials in-process: the real engines on the example
// projects, and recording stand-ins where a stop or a refusal is the point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <QLineEdit>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/catalogues/catalogues.h"
#include "main/catalogues/gamma.h"
#include "main/runs/cal_dat.h"
#include "main/runs/proposed_model.h"
#include "main/run_dialogs/frmKh_Tc.h"
#include "main/runs/seismic_trial.h"
#include "main/widgets/forms.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/textio.h"
#include "tests/main/shell/recorder_fixture.h"
#include "tests/support/installed_files.h"

namespace kpz::test {
namespace {

const std::string kEndMessage = "KPZBOX\tVelkor5(部分係数法)\tトライアル計算が終了しました.\tOK";
const char* const kTrialPrograms[] = {"EPCALC", "NEIRE", "HIKAE", "PMBUILD", "FRAMESOL"};

class SeismicTrialTest : public RecorderTest {
 public:
  void install_engines() {
    for (const char* program : {"EPCALC", "NEIRE", "HIKAE", "PMBUILD", "FRAMESOL", "ANGLEDLG", "CANDPICK",
                                "KOKENSW.DAT"})
      std::filesystem::copy_file(installed_file(program), programs() / program,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  void install_recorders() { RecorderTest::install_recorders(kTrialPrograms); }
  // Started in the trial mode with the example project loaded.
  void start_with(const std::string& name) {
    touch(programs() / "KH_TRIAL.DAT");
    start();
    for (const char* ext : {".vk3", ".vkg", ".ECJ", ".KYT"}) {
      const auto source = std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples" / (name + ext);
      if (exists(source)) std::filesystem::copy_file(source, projects() / (name + ext));
    }
    ASSERT_TRUE(load_project(form(), project(name + ".vk3")));
  }
  std::vector<std::string> run(const char* command) {
    return boxes_of([&] { form().run_command(command); });
  }
  // The table's lines split into cells.
  std::vector<std::vector<std::string>> table(const std::string& file) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines_of(projects() / file)) {
      std::vector<std::string> cells;
      std::size_t start = 0;
      for (;;) {
        const auto comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      rows.push_back(cells);
    }
    return rows;
  }
};

TEST_F(SeismicTrialTest, TheEnginesRunOncePerCoefficientOnTheExampleProject) {
  install_engines();
  start_with("sample_quay_wall");
  const double project_kh = design_data().SindoJk.design_kh;
  EXPECT_TRUE(form().menu_item("trun")->isVisible());
  answers({"OK 0.1 0.12 0.01"});
  const auto boxes = run("trun");
  EXPECT_EQ(boxes, (std::vector<std::string>{"KPZDLG\t震度トライアル計算\tOK 0.1 0.12 0.01", kEndMessage}));
  EXPECT_EQ(design_data().SindoJk.design_kh, project_kh);
  const auto rows = table("sample_quay_wall_KhTrl.CSV");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[2][0], "\"設計震度\"");
  for (std::size_t i = 3; i < 6; ++i) ASSERT_EQ(rows[i].size(), rows[2].size()) << i;
  EXPECT_EQ(rows[3][0], "0.1");
  EXPECT_EQ(rows[4][0], "0.11");
  EXPECT_EQ(rows[5][0], "0.12");
  // A larger seismic coefficient loads the wall and the tie more: each step ran
  // with its own coefficient.
  for (std::size_t column : {1u, 4u})
    for (std::size_t i = 4; i < 6; ++i)
      EXPECT_GT(std::stod(rows[i][column]), std::stod(rows[i - 1][column])) << "column " << column << " row " << i;
  // The condition files keep the last step's coefficient, and tell EPCALC that it
  // ran a later step.
  ASSERT_EQ(write_cal_dat(scratch() / "expected.DAT", step_design_data(design_data(), 0.12), ProjectInfo, FuryokuJk,
                          GammaJk, ChainRun::LaterTrialStep),
            "");
  EXPECT_EQ(lines_of(programs() / "CAL_DAT.DAT").back(), " 2 $トライアル計算SW");
  EXPECT_EQ(bytes_of(programs() / "CAL_DAT.DAT"), bytes_of(scratch() / "expected.DAT"));
  EXPECT_EQ(lines_of(projects() / "sample_quay_wall_kekka.TXT").size(), 4u);
  EXPECT_TRUE(form().isEnabled());

  const auto opened = run("tKekka");
  EXPECT_TRUE(opened.empty());
}

// A cell is the engineer's number, not the binary noise of a sum: on the PHRI
// example the step 0.11 once wrote 8.966000000000001.
TEST_F(SeismicTrialTest, ThePhriExampleTabulatesNumbersOfAtMostFifteenDigits) {
  install_engines();
  start_with("sample_phri_pile");
  answers({"OK 0.1 0.12 0.01"});
  EXPECT_EQ(run("trun").back(), kEndMessage);
  const auto rows = table("sample_phri_pile_KhTrl.CSV");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[4][0], "0.11");
  EXPECT_EQ(std::count(rows[4].begin(), rows[4].end(), "8.966"), 1) << "the cell of step 0.11";
  for (std::size_t i = 3; i < rows.size(); ++i)
    for (const std::string& cell : rows[i]) {
      if (cell.empty() || cell[0] == '"') continue;
      std::string digits;  // the significant ones
      for (char c : cell.substr(0, cell.find('E')))
        if (std::isdigit(static_cast<unsigned char>(c)) && (c != '0' || !digits.empty())) digits += c;
      EXPECT_LE(digits.size(), 15u) << cell;
    }
}

// The trial runs to its end where sections stop passing: NEIRE asks nothing where
// no section passes, and every step's row carries the verdict of NEIRE.TRL's last
// section.
TEST_F(SeismicTrialTest, StepsWhereNoSectionPassesAreTabulatedWithoutAQuestion) {
  install_engines();
  start_with("sample_quay_wall");
  // Every step is checked against one section only, SP-ⅥL, so the upper steps fail.
  design_data().YaitaJk.section_mode = YaitaJkRecord::kSteelPicked;
  design_data().YaitaJk.steel_pick_count = 1;
  design_data().YaitaJk.steel_picks[0] = 10;
  answers({"OK"});  // the range dialog's initial texts: 0.010 to 0.250 by 0.010
  const auto boxes = run("trun");
  EXPECT_EQ(boxes.front(), "KPZDLG\t震度トライアル計算\tOK");
  EXPECT_EQ(boxes.back(), kEndMessage);
  for (const std::string& box : boxes) EXPECT_EQ(box.find("照査を満足する"), std::string::npos) << box;
  const auto rows = table("sample_quay_wall_KhTrl.CSV");
  ASSERT_EQ(rows.size(), 28u);
  EXPECT_EQ(rows[2][1], "\"応力度\"");
  EXPECT_EQ(rows[2][2], "\"判定\"");
  std::vector<std::string> verdicts;
  for (std::size_t i = 3; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), rows[2].size()) << i;
    verdicts.push_back(rows[i][2]);
    // SP-ⅥL's limit is 295 N/mm2 in the variable situation: the verdict follows the stress.
    EXPECT_EQ(rows[i][2], std::stod(rows[i][1]) <= 295.0 ? "\"OK\"" : "\"OUT\"") << rows[i][0];
  }
  EXPECT_EQ(verdicts.front(), "\"OK\"");
  EXPECT_EQ(verdicts.back(), "\"OUT\"");
  // The trial's NEIRE file carries the switch; F5 writes the file without it.
  const auto nir = lines_of(programs() / "CAL_NIR.DAT");
  EXPECT_EQ(nir.back(), " 1 $トライアル計算SW");
}

// HIKAE too goes on where no member passes in a trial step: with one tie rod
// alone the upper steps fail it, and the trial still asks nothing and tabulates
// every step with the tie's verdict.
TEST_F(SeismicTrialTest, StepsWhereNoTieRodPassesAreTabulatedWithoutAQuestion) {
  install_engines();
  start_with("sample_quay_wall");
  TieList& rods = TieCatalogue.lists[design_data().TaiJk.tie_type];
  rods.selected.fill(0);
  rods.selected[11] = 1;  // φ55 alone
  answers({"OK"});
  const auto boxes = run("trun");
  EXPECT_EQ(boxes.front(), "KPZDLG\t震度トライアル計算\tOK");
  EXPECT_EQ(boxes.back(), kEndMessage);
  // Besides the unsaved selection and the virtual sea bed, chosen once for the
  // whole trial, nothing is asked.
  for (const std::string& box : boxes) EXPECT_EQ(box.find("続行しますか"), std::string::npos) << box;
  const auto rows = table("sample_quay_wall_KhTrl.CSV");
  ASSERT_EQ(rows.size(), 28u);
  EXPECT_EQ(rows[2][4], "\"応力度\"");
  EXPECT_EQ(rows[2][5], "\"判定\"");
  for (std::size_t i = 3; i < rows.size(); ++i) ASSERT_EQ(rows[i].size(), rows[2].size()) << i;
  // The tie's verdict turns from OK to OUT once and stays, as its stress grows.
  EXPECT_EQ(rows[3][5], "\"OK\"");
  EXPECT_EQ(rows.back()[5], "\"OUT\"");
  for (std::size_t i = 4; i < rows.size(); ++i)
    if (rows[i - 1][5] == "\"OUT\"") {
      EXPECT_EQ(rows[i][5], "\"OUT\"") << rows[i][0];
    }
  EXPECT_EQ(lines_of(programs() / "CAL_HKE.DAT").back(), " 1 $トライアル計算SW");
}

// EPCALC's input questions are the same at every coefficient: the first step
// asks, the later steps run on its answer; a single F5 run asks as before.
TEST_F(SeismicTrialTest, AnInputQuestionIsAskedOnceForTheWholeTrial) {
  install_engines();
  start_with("sample_quay_wall");
  design_data().SekkeiJk.water_unit_weight = 0;
  answers({"OK", "No", "Yes"});  // the range, the unsaved change, the water question
  const auto boxes = run("trun");
  EXPECT_EQ(boxes.back(), kEndMessage);
  const auto asked = std::count_if(boxes.begin(), boxes.end(), [](const std::string& box) {
    return box.find("水の単位体積重量に0.0が設定されています") != std::string::npos;
  });
  EXPECT_EQ(asked, 1) << testing::PrintToString(boxes);
  EXPECT_EQ(table("sample_quay_wall_KhTrl.CSV").size(), 28u);
}

// The deflection-curve example asks CANDPICK for the maximum-moment position of
// five lists a step (NEIRE alone asks each one): its persistent situation's three
// cases share one list, which does not change with the coefficient, and the
// seismic situation's two cases share another, which does. So the trial asks two
// questions at its first step and one at each later step, where it used to ask
// five at every step; every question names the step's coefficient in its title.
TEST_F(SeismicTrialTest, ARecurringCandidateQuestionIsAskedOnceAndEachNamesItsCoefficient) {
  install_engines();
  start_with("sample_deflection_curve");
  answers({"OK 0.1 0.14 0.01"});
  const auto boxes = run("trun");
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes.front(), "KPZDLG\t震度トライアル計算\tOK 0.1 0.14 0.01");
  EXPECT_EQ(boxes.back(), kEndMessage);
  const std::vector<std::string> questions(boxes.begin() + 1, boxes.end() - 1);
  std::map<std::string, int> asked;  // by the coefficient named in the title
  for (const std::string& question : questions) {
    EXPECT_EQ(question.rfind("KPZDLG\t最大曲げモーメント位置の選択 (設計震度 ", 0), 0u) << question;
    const auto open = question.find("(設計震度 "), close = question.find(")\t");
    ASSERT_NE(open, std::string::npos) << question;
    ASSERT_NE(close, std::string::npos) << question;
    const std::size_t start = open + std::string("(設計震度 ").size();
    ++asked[question.substr(start, close - start)];
  }
  EXPECT_EQ(asked, (std::map<std::string, int>{{"0.1", 2}, {"0.11", 1}, {"0.12", 1}, {"0.13", 1}, {"0.14", 1}}))
      << testing::PrintToString(questions);
  EXPECT_EQ(table("sample_deflection_curve_KhTrl.CSV").size(), 8u);
  // The kept answers belong to this trial alone.
  EXPECT_FALSE(std::filesystem::exists(programs() / kTrialCandidateAnswers));
}

TEST_F(SeismicTrialTest, TheProposedModelRunsPerCoefficientOnTheExampleProject) {
  install_engines();
  ASSERT_EQ(write_parical_dat(programs() / "PARICAL.DAT", 0, {0.1, 0.01, 0.01, 0.5}), "");
  start_with("sample_proposed_model");
  const double project_kh = design_data().SindoJk.design_kh;
  answers({"OK"});
  const auto boxes = run("trun_n");
  EXPECT_EQ(boxes, (std::vector<std::string>{"KPZDLG\t震度トライアル計算(提案モデル)\tOK", kEndMessage}));
  EXPECT_EQ(design_data().SindoJk.design_kh, project_kh);
  const auto rows = table("sample_proposed_model_KhTrl_pari.CSV");
  ASSERT_EQ(rows.size(), 28u) << "the dialog's range 0.010 to 0.250 by 0.010";
  for (std::size_t i = 3; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 6u) << i;
    EXPECT_EQ(std::stod(rows[i][0]), (static_cast<double>(i) - 2) / 100) << i;
  }
  EXPECT_GT(std::stod(rows[27][1]), std::stod(rows[3][1])) << "front stress grows with the coefficient";
  EXPECT_EQ(lines_of(programs() / "CECJDATA")[0], project("sample_proposed_model_pari.TXT"));
  EXPECT_TRUE(exists(projects() / "sample_proposed_model_pari.TXT"));
  EXPECT_TRUE(form().isEnabled());
}

// The trial takes what the single run refuses: a project that checks the ship's
// tractive force, and a tie member other than a tie rod, which enters the frame
// with the Young's modulus and area of the conditions dialog and is reported by
// its design tension (the yield-load column).
TEST_F(SeismicTrialTest, TractionAndTieBarProjectsRunTheProposedModelTrialToItsTable) {
  struct Case {
    const char* what;
    std::function<void(ProposedModelParams&)> setup;
    const char* tie_heading;
  } cases[] = {
      {"ship traction",
       [](ProposedModelParams&) {
         design_data().SekkeiJk.review_traction = 1;
         design_data().SekkeiJk.traction_force = 350;
         design_data().SekkeiJk.traction_tie_count = 2;
       },
       "応力度"},
      {"tie bar",
       [](ProposedModelParams& p) {
         design_data().TaiJk.tie_type = TaiJkRecord::kTieBar;
         p.tie_young_modulus = 0;  // taken as 200 kN/mm2
         p.tie_area = 2000;
       },
       "降伏荷重"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    install_engines();
    ASSERT_EQ(write_parical_dat(programs() / "PARICAL.DAT", 0, {0.1, 0.01, 0.01, 0.5}), "");
    start_with("sample_proposed_model");
    const auto companion = projects() / "sample_proposed_model.ECJ";
    ProposedModelParams params;
    ASSERT_EQ(read_ecj_file(companion, params), "");
    c.setup(params);
    ASSERT_EQ(write_ecj_file(companion, "old", params), "");
    answers({"OK", "No"});  // the conditions as loaded; the changed design is not saved
    const auto boxes = run("trun_n");
    ASSERT_EQ(boxes.size(), 3u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[1].rfind("KPZBOX\t保存確認\t", 0), 0u) << boxes[1];
    EXPECT_EQ(boxes.back(), kEndMessage);
    const auto rows = table("sample_proposed_model_KhTrl_pari.CSV");
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rows[2][3], "\"" + std::string(c.tie_heading) + "\"");
    for (std::size_t i = 3; i < rows.size(); ++i) ASSERT_EQ(rows[i].size(), 6u) << i;
    // The last step's tie value from its frame result by hand: the tension r4 (after
    // the embedment when the conditions decide it by Morikawa's formula) times γt,
    // over the rod's area for a tie rod.
    const auto result = lines_of(projects() / "sample_proposed_model_pari.TXT");
    const std::size_t skip = params.embedment_decision == 1 ? 1 : 0;
    ASSERT_GT(result.size(), 4 + skip);
    const double tension = std::stod(result[3 + skip]);
    const double factor = GammaJk.tie_member.structural_analysis[2];
    const double tie_value = std::stod(rows[27][3]);
    if (design_data().TaiJk.tie_type == TaiJkRecord::kTieRod) {
      EXPECT_GT(tie_value, 0);
    } else {
      EXPECT_NEAR(tie_value, tension * factor, 0.0005) << tension;
      // CALDATA carries the modulus taken for 0 and the dialog's area in cm2.
      EXPECT_NE(bytes_of(programs() / "CALDATA").find("\r\n200.000000\r\n20.000000\r\n"), std::string::npos);
    }
    EXPECT_TRUE(form().isEnabled());
  }
}

// A refusal comes before any file of the run is written or any report page deleted.
TEST_F(SeismicTrialTest, RefusalsWriteNothing) {
  struct Case {
    const char* what;
    const char* command;
    std::string answer;
    std::function<void()> setup;
    std::string box;
  } cases[] = {
      {"zero pitch", "trun", "OK 0.01 0.25 0", [] {},
       "KPZBOX\t震度トライアル計算\t計算ピッチが 0 です。0.001 以上の大きさで設定してください。\tOK"},
      {"pitch rounding to zero", "trun", "OK 0.01 0.25 0.0004", [] {},
       "KPZBOX\t震度トライアル計算\t計算ピッチが 0 です。0.001 以上の大きさで設定してください。\tOK"},
      {"beyond the counters", "trun", "OK 0.01 40 0.01", [] {},
       "KPZBOX\t震度トライアル計算\t開始、終了、計算ピッチは -32.768 ～ 32.767 の範囲で設定してください。\tOK"},
      {"no seismic review", "trun", "OK", [] { design_data().SekkeiJk.review_seismic = 0; },
       "KPZBOX\t震度トライアル計算\t本計算は、地震時の検討が含まれている必要があります。\tOK"},
      {"proposed model, no seismic review", "trun_n", "OK", [] { design_data().SekkeiJk.review_seismic = 0; },
       "KPZBOX\t震度トライアル計算\t本計算は、地震時の検討が含まれている必要があります。\tOK"},
      {"proposed model, a tie bar without its area in the conditions", "trun_n", "OK",
       [] { design_data().TaiJk.tie_type = TaiJkRecord::kTieBar; },
       "KPZBOX\t震度トライアル計算\tタイ材(タイロッド以外)の断面積(mm2)を0より大きい値で設定してください。\tOK"},
      {"proposed model, vertical piles computed as a slab", "trun_n", "OK",
       [] { design_data().SekkeiJk.anchorage_type = SekkeiJkRecord::kAnchorPileShort; },
       "KPZBOX\t震度トライアル計算\t本計算は、現在のところ控え版には対応していません。\tOK"},
  };
  for (const Case& c : cases) {
    fresh();
    install_recorders();
    start_with("sample_proposed_model");
    c.setup();
    touch(programs() / "RPTQ1000.PDT");
    const std::string companion = bytes_of(projects() / "sample_proposed_model.ECJ");
    answers({c.answer});
    const auto boxes = run(c.command);
    ASSERT_EQ(boxes.size(), 2u) << c.what;
    EXPECT_EQ(boxes[1], c.box) << c.what;
    for (const char* file : {"CAL_DAT.DAT", "CAL_HKE.DAT", "CAL_FILE.INF", "CECJDATA", "chain.log"})
      EXPECT_FALSE(exists(programs() / file)) << c.what << ": " << file;
    EXPECT_TRUE(exists(programs() / "RPTQ1000.PDT")) << c.what;
    EXPECT_EQ(bytes_of(projects() / "sample_proposed_model.ECJ"), companion) << c.what;
    EXPECT_FALSE(exists(projects() / "sample_proposed_model_KhTrl.CSV")) << c.what;
    EXPECT_FALSE(exists(projects() / "sample_proposed_model_KhTrl_pari.CSV")) << c.what;
    EXPECT_TRUE(form().isEnabled()) << c.what;
  }
}

TEST_F(SeismicTrialTest, TheRangeDialogStartsFromItsInitialTextsEveryTime) {
  start();
  for (int round = 0; round < 2; ++round) {
    frmKh_Tc dialog(&form());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "震度トライアル計算");
    EXPECT_EQ(dialog.ButtonMessage, "Cancel");
    EXPECT_EQ(member<QLineEdit>(&dialog, "Text1", 1)->text().toStdString(), "0.010");
    EXPECT_EQ(member<QLineEdit>(&dialog, "Text1", 0)->text().toStdString(), "0.250");
    EXPECT_EQ(member<QLineEdit>(&dialog, "Text1", 2)->text().toStdString(), "0.010");
    answers({"OK .1 .2 5e-3"});
    dialog.exec();
    EXPECT_EQ(dialog.ButtonMessage, "OK");
    EXPECT_EQ(member<QLineEdit>(&dialog, "Text1", 1)->text().toStdString(), "0.100");
    EXPECT_EQ(member<QLineEdit>(&dialog, "Text1", 2)->text().toStdString(), "0.005");
    const TrialRange range = dialog.range();
    EXPECT_EQ(range.start, 0.1);
    EXPECT_EQ(range.end, 0.2);
    EXPECT_EQ(range.pitch, 0.005);
  }
}

TEST_F(SeismicTrialTest, ACancelledDialogEndsTheCommand) {
  install_recorders();
  start_with("sample_quay_wall");
  answers({"Cancel"});
  EXPECT_EQ(run("trun"), (std::vector<std::string>{"KPZDLG\t震度トライアル計算\tCancel"}));
  EXPECT_FALSE(exists(programs() / "CAL_DAT.DAT"));
}

// The stand-ins stop the run at its first step: the header rows stay, the
// coefficient is the project's, and the page comes back except after NEIRE.
TEST_F(SeismicTrialTest, AProgramThatStopsEndsTheRunWithoutAMessageOfItsOwn) {
  struct Case {
    const char* command;
    const char* program;
    const char* log;
    bool page_again;
  } cases[] = {
      {"trun", "EPCALC", "EPCALC\n", true},
      {"trun", "NEIRE", "EPCALC\nNEIRE\n", false},
      {"trun", "HIKAE", "EPCALC\nNEIRE\nHIKAE\n", true},
      {"trun_n", "PMBUILD", "EPCALC\nNEIRE\nHIKAE\nPMBUILD\n", true},
      {"trun_n", "FRAMESOL", "EPCALC\nNEIRE\nHIKAE\nPMBUILD\nFRAMESOL\n", true},
  };
  for (const Case& c : cases) {
    fresh();
    install_recorders();
    exit_code(c.program, 1);
    start_with("sample_proposed_model");
    const double project_kh = design_data().SindoJk.design_kh;
    const int fills = fills_of_all_pages;
    answers({"OK"});
    const auto boxes = run(c.command);
    EXPECT_EQ(boxes.size(), 1u) << c.program;
    EXPECT_EQ(chain_log(), c.log) << c.program;
    EXPECT_EQ(fills_of_all_pages > fills, c.page_again) << c.program;
    EXPECT_EQ(design_data().SindoJk.design_kh, project_kh) << c.program;
    const std::string table = std::string("sample_proposed_model") + (c.command == std::string("trun") ? "_KhTrl.CSV"
                                                                                                       : "_KhTrl_pari.CSV");
    EXPECT_EQ(lines_of(projects() / table).size(), 3u) << c.program;
    EXPECT_TRUE(form().isEnabled()) << c.program;
  }
}

// FRAMESOL reports its own stops in ERROR.txt and ends with 0: a result or an
// error line of an earlier step must not pass for this step's.
TEST_F(SeismicTrialTest, FramesolLeavingNoResultEndsTheRunWithABox) {
  install_recorders();
  start_with("sample_proposed_model");
  const auto golden = std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases";
  for (const char* file : {"NEIRE.TRL"})
    std::filesystem::copy_file(golden / "sample_quay_wall_neire/out" / file, programs() / file);
  for (const char* file : {"HIKAE.TRL", "TAIHARA.TRL", "KH_HFSDT.DAT"})
    std::filesystem::copy_file(golden / "sample_quay_wall_hikae/out" / file, programs() / file);
  touch(projects() / "sample_proposed_model_pari.TXT");
  ASSERT_EQ(write_text_lines(programs() / "ERROR.txt", {"前の計算のエラー"}), "");
  answers({"OK"});
  const auto boxes = run("trun_n");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1],
            "KPZBOX\t震度トライアル計算\t設計震度 0.01 の計算で中止しました。\\nsample_proposed_model_pari.TXT "
            "がありません。\tOK");
  EXPECT_FALSE(exists(programs() / "ERROR.txt"));
  EXPECT_EQ(lines_of(projects() / "sample_proposed_model_KhTrl_pari.CSV").size(), 3u);
}

TEST_F(SeismicTrialTest, TheResultCommandsOpenTheirTablesOrSayThereIsNone) {
  start_with("sample_quay_wall");
  EXPECT_EQ(run("tKekka"), (std::vector<std::string>{
                               "KPZBOX\t震度トライアル結果表示\t未計算の為、表示するデータがありません。\tOK"}));
  EXPECT_EQ(run("tKekka_n"), (std::vector<std::string>{"KPZBOX\t震度トライアル結果(提案モデル)表示\t"
                                                       "未計算の為、表示するデータがありません。\tOK"}));
  touch(projects() / "sample_quay_wall_KhTrl.CSV");
  touch(projects() / "sample_quay_wall_KhTrl_pari.CSV");
  std::string opened = stderr_of([&] {
    form().run_command("tKekka");
    form().run_command("tKekka_n");
  });
  EXPECT_NE(opened.find("KPZOPEN\t" + project("sample_quay_wall_KhTrl.CSV") + "\n"), std::string::npos) << opened;
  EXPECT_NE(opened.find("KPZOPEN\t" + project("sample_quay_wall_KhTrl_pari.CSV") + "\n"), std::string::npos);
}

// With no application for CSV files the box says where the table is, so the
// engineer can open it by hand.
TEST_F(SeismicTrialTest, WithoutACsvApplicationTheBoxNamesTheTable) {
  start_with("sample_quay_wall");
  touch(projects() / "sample_quay_wall_KhTrl.CSV");
  std::filesystem::remove(programs() / "kpz_boxwindow.so");  // the box as a text record
  unsetenv("KPZ_HEADLESS");  // a person at a desktop that opens no CSV file
  const std::string said = stderr_of([&] { form().run_command("tKekka"); });
  setenv("KPZ_HEADLESS", "1", 1);
  EXPECT_NE(said.find("KPZBOX\tVelkor5(部分係数法)\tCSVファイルに関連づけられたアプリケーションが見つかりません\\n" +
                      project("sample_quay_wall_KhTrl.CSV") + "\tOK"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace kpz::test
