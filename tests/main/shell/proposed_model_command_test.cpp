// 提案モデル実行 in-process: recording stand-ins for EPCALC, NEIRE, HIKAE and
// PMTRIAL log the order they were started in; the preconditions, a cancel and a
// file that cannot be written change no file.

#include <gtest/gtest.h>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/runs/proposed_model.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/textio.h"
#include "tests/main/shell/recorder_fixture.h"
#include "tests/support/installed_files.h"

namespace kpz::test {
namespace {

const char* const kPrograms[] = {"EPCALC", "NEIRE", "HIKAE", "PMTRIAL"};
const char* const kWrittenByARun[] = {"CECJDATA",    "CAL_RQD.DAT", "CAL_GMMA.DAT", "CAL_DAT.DAT",
                                      "CAL_NIR.DAT", "CAL_HKE.DAT", "CAL_FILE.INF"};
const std::string kDialogOk = "KPZDLG\t提案モデル計算\tOK";
const std::string kEndMessage = "KPZBOX\tVelkor5(部分係数法)\t提案モデル計算が終了しました.\tOK";

DosouRow layer(double top, std::int16_t kind) {
  DosouRow row;
  row.top_level = top;
  row.gamma = {18, 20, 0};
  row.soil_kind = kind;
  row.strength = {30, 0, 0, 0};
  return row;
}

class ProposedModelCommandTest : public RecorderTest {
 public:
  void install_programs(std::initializer_list<const char*> leave_out = {}) { install_recorders(kPrograms, leave_out); }

  // Started with a design the proposed model supports, saved as it stands, as
  // the project 岸壁 in the projects folder.
  void start_supported() {
    start();
    supported_design();
    AppState.project_folder = projects().string() + "/";
    AppState.project_name = "岸壁";
  }
  static void supported_design() {
    DesignData& d = design_data();
    d.SekkeiJk.anchorage_type = SekkeiJkRecord::kAnchorPile;
    d.SekkeiJk.embedment_method = SekkeiJkRecord::kFreeEarthSupport;
    d.SekkeiJk.review_persistent = 1;
    d.SekkeiJk.review_seismic = 1;
    d.SekkeiJk.review_traction = 0;
    d.SekkeiJk.seabed_level = {-10, -10, 0};
    d.YaitaJk.moment_range_end = 1;
    d.YaitaJk.section_mode = 0;
    d.HikaeJk.section_mode = 0;
    d.TaiJk.tie_type = TaiJkRecord::kTieRod;
    d.DosouJk.active_layers[0] = layer(3, DosouRow::kSandy);
    d.DosouJk.active_layers[1] = layer(-10, DosouRow::kSandy);
  }
  // The conditions a dialog opens with: the project's .ECJ file.
  void conditions(const std::function<void(ProposedModelParams&)>& change) {
    ProposedModelParams p;
    set_proposed_model_defaults(p, design_data());
    change(p);
    ASSERT_EQ(write_ecj_file(companion(), "old", p), "");
  }
  std::filesystem::path companion() const { return projects() / "岸壁.ECJ"; }
  void saved_as_it_stands() { ASSERT_TRUE(write_snapshots("ORG_")); }
  std::vector<std::string> run() {
    return boxes_of([&] { form().run_command("trun_c"); });
  }
};

TEST_F(ProposedModelCommandTest, RunsTheFourProgramsInOrderAndEndsWithOneMessage) {
  install_programs();
  start_supported();
  HikaeJkRecord& page = design_data().HikaeJk;
  page.pile_embedment_method = 2;
  page.kh_method = 3;
  page.n_road_bridge = 17;
  // The companion of an earlier run says otherwise; the page holds.
  conditions([](ProposedModelParams& p) {
    p.anchor_method = 0;
    p.anchor_kh_method = 1;
    p.anchor_n_road_bridge = 5;
    p.k0 = 0.4;
  });
  saved_as_it_stands();
  touch(programs() / "RPTQ1000.PDT");
  touch(programs() / "HIKAEBAN.DAT");
  answers({"OK"});
  EXPECT_EQ(run(), (std::vector<std::string>{kDialogOk, kEndMessage}));
  EXPECT_EQ(chain_log(), "EPCALC\nNEIRE\nHIKAE\nPMTRIAL\n");
  for (const char* file : kWrittenByARun) EXPECT_TRUE(exists(programs() / file)) << file;
  EXPECT_FALSE(exists(programs() / "RPTQ1000.PDT"));
  EXPECT_FALSE(exists(programs() / "HIKAEBAN.DAT"));
  EXPECT_EQ(bytes_of(companion()), bytes_of(programs() / "CECJDATA"));
  const auto lines = lines_of(programs() / "CECJDATA");
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[0], (projects() / "岸壁_pari.CSV").string());
  EXPECT_EQ(lines[8], " 2 ") << "anchor method from the page";
  EXPECT_EQ(lines[9], " 3 ") << "kh method from the page";
  EXPECT_EQ(lines[13], " 17 ");
  EXPECT_EQ(lines[32], " .4 ") << "the front wall's values from the companion";
  EXPECT_EQ(lines_of(programs() / "CAL_FILE.INF")[0], "無題");
  EXPECT_TRUE(form().isEnabled());
}

// The conditions file of the project under another letter case of ".ECJ" is
// the one read and rewritten, never a second file beside it.
TEST_F(ProposedModelCommandTest, TheConditionsFileKeepsItsLetterCase) {
  install_programs();
  start_supported();
  conditions([](ProposedModelParams& p) { p.k0 = 0.4; });
  std::filesystem::rename(companion(), projects() / "岸壁.ecj");
  saved_as_it_stands();
  answers({"OK"});
  EXPECT_EQ(run(), (std::vector<std::string>{kDialogOk, kEndMessage}));
  EXPECT_FALSE(exists(companion()));
  EXPECT_EQ(bytes_of(projects() / "岸壁.ecj"), bytes_of(programs() / "CECJDATA"));
  EXPECT_EQ(lines_of(programs() / "CECJDATA")[32], " .4 ") << "the front wall's values from the companion";
}

TEST_F(ProposedModelCommandTest, AProgramThatStopsOrCannotStartEndsTheRunWithoutTheEndMessage) {
  struct Case {
    const char* what;
    const char* program;
    int code;  // -1: not installed
    const char* log;
    const char* box;  // the box naming the program, if any
  } cases[] = {
      {"EPCALC stops", "EPCALC", 1, "EPCALC\n", nullptr},
      {"NEIRE stops", "NEIRE", 1, "EPCALC\nNEIRE\n", nullptr},
      {"PMTRIAL stops", "PMTRIAL", 1, "EPCALC\nNEIRE\nHIKAE\nPMTRIAL\n", nullptr},
      {"HIKAE ends with 3", "HIKAE", 3, "EPCALC\nNEIRE\nHIKAE\n",
       "KPZBOX\t計算実行\tHIKAE.EXE が終了コード 3 で終了しました。"},
      {"no PMTRIAL", "PMTRIAL", -1, "EPCALC\nNEIRE\nHIKAE\n", "KPZBOX\t計算実行\tPMTRIAL.exe を起動できませんでした。"},
  };
  for (const Case& c : cases) {
    fresh();
    if (c.code < 0)
      install_programs({c.program});
    else {
      install_programs();
      exit_code(c.program, c.code);
    }
    start_supported();
    saved_as_it_stands();
    answers({"OK"});
    const auto boxes = run();
    EXPECT_EQ(chain_log(), c.log) << c.what;
    ASSERT_EQ(boxes.size(), c.box ? 2u : 1u) << c.what;
    EXPECT_EQ(boxes[0], kDialogOk) << c.what;
    if (c.box) {
      EXPECT_EQ(boxes[1].rfind(c.box, 0), 0u) << c.what << ": " << boxes[1];
    }
    EXPECT_TRUE(form().isEnabled()) << c.what;
  }
}

TEST_F(ProposedModelCommandTest, ARefusedDesignWritesAndDeletesNothing) {
  using Setup = std::function<void(ProposedModelCommandTest&)>;
  auto pattern_1 = [](ProposedModelCommandTest& t) {
    t.conditions([](ProposedModelParams& p) { p.embedded_pressure_pattern = 1; });
  };
  const char* const kSandy =
      "前面矢板根入れ部土圧パターンが背面主働土圧-静止土圧の場合は、海底面以下の陸側土層は砂質土である必要があります。";
  struct Case {
    const char* what;
    Setup setup;
    const char* message;
  } cases[] = {
      {"anchor slab", [](auto&) { design_data().SekkeiJk.anchorage_type = 1; },
       "本計算は、現在のところ控え版には対応していません。"},
      {"vertical pile not a long pile, computed as a slab", [](auto&) { design_data().SekkeiJk.anchorage_type = 3; },
       "本計算は、現在のところ控え版には対応していません。"},
      {"deflection curve", [](auto&) { design_data().SekkeiJk.embedment_method = 1; },
       "本計算は、現在のところたわみ曲線法には対応していません。"},
      {"free earth support to the virtual sea bed", [](auto&) { design_data().YaitaJk.moment_range_end = 0; },
       "本計算は、フリーアースサポート法の場合、設計海底面を基準としてください。"},
      {"ship traction", [](auto&) { design_data().SekkeiJk.review_traction = 1; },
       "本計算は、現在のところけん引力作用時には対応していません。"},
      {"tie bar", [](auto&) { design_data().TaiJk.tie_type = TaiJkRecord::kTieBar; },
       "本計算は、現在のところタイロッドのみ計算可能です。"},
      {"PC front wall", [](auto&) { design_data().YaitaJk.section_mode = 4; }, "PC矢板は現在のところ計算対象外です。"},
      {"PC anchorage page behind coupled piles",
       [](auto&) {
         design_data().SekkeiJk.anchorage_type = 2;
         design_data().HikaeJk.section_mode = 6;
       },
       "PC矢板は現在のところ計算対象外です。"},
      {"Rowe with the recommended DR and pattern 3",
       [](ProposedModelCommandTest& t) { t.conditions([](ProposedModelParams& p) { p.rowe_dr_method = 1; }); },
       "Roweの方法でDRの取り方が港研推奨法の場合は、根入れ部土圧パターンを背面主働土圧-静止土圧に設定して下さい。"},
      {"pattern 1, persistent sea bed above the last layer",
       [&](ProposedModelCommandTest& t) {
         pattern_1(t);
         design_data().SekkeiJk.seabed_level[0] = -9.5;
       },
       "[常時]前面矢板根入れ部土圧パターンが背面主働土圧-"
       "静止土圧の場合は、海底面以下の陸側土層は単層である必要があります。"},
      {"pattern 1, seismic sea bed above the last layer",
       [&](ProposedModelCommandTest& t) {
         pattern_1(t);
         design_data().SekkeiJk.seabed_level[1] = -9.5;
       },
       "[地震時]前面矢板根入れ部土圧パターンが背面主働土圧-"
       "静止土圧の場合は、海底面以下の陸側土層は単層である必要があります。"},
      {"pattern 1, clay below the sea bed",
       [&](ProposedModelCommandTest& t) {
         pattern_1(t);
         design_data().DosouJk.active_layers[1].soil_kind = DosouRow::kClayey;
       },
       kSandy},
      {"pattern 1, clay in the last row in use after an empty row",
       [&](ProposedModelCommandTest& t) {
         pattern_1(t);
         design_data().DosouJk.active_layers[1] = DosouRow{};
         design_data().DosouJk.active_layers[2] = layer(-10, DosouRow::kClayey);
       },
       kSandy},
      {"pattern 1, no land-side layer",
       [&](ProposedModelCommandTest& t) {
         pattern_1(t);
         design_data().DosouJk.active_layers = {};
       },
       kSandy},
  };
  for (const Case& c : cases) {
    fresh();
    install_programs();
    start_supported();
    c.setup(*this);
    saved_as_it_stands();
    const std::string companion_before = exists(companion()) ? bytes_of(companion()) : "";
    touch(programs() / "RPTQ1000.PDT");
    touch(programs() / "HIKAEBAN.DAT");
    answers({"OK"});
    EXPECT_EQ(run(),
              (std::vector<std::string>{kDialogOk, "KPZBOX\t提案モデル計算\t" + std::string(c.message) + "\tOK"}))
        << c.what;
    EXPECT_EQ(chain_log(), "") << c.what;
    for (const char* file : kWrittenByARun) EXPECT_FALSE(exists(programs() / file)) << c.what << ": " << file;
    EXPECT_EQ(exists(companion()) ? bytes_of(companion()) : "", companion_before) << c.what;
    EXPECT_TRUE(exists(programs() / "RPTQ1000.PDT")) << c.what;
    EXPECT_TRUE(exists(programs() / "HIKAEBAN.DAT")) << c.what;
    EXPECT_FALSE(exists(programs() / "EDT_RQD.DAT")) << c.what << ": not even the save question ran";
    EXPECT_TRUE(form().isEnabled()) << c.what;
  }
}

TEST_F(ProposedModelCommandTest, SupportedEdgesRunThrough) {
  struct Case {
    const char* what;
    std::function<void(ProposedModelCommandTest&)> setup;
  } cases[] = {
      {"pattern 1, both sea-bed levels at the top of the last layer",
       [](ProposedModelCommandTest& t) {
         t.conditions([](ProposedModelParams& p) { p.embedded_pressure_pattern = 1; });
       }},
      {"pattern 1 with coupled piles skips the soil checks",
       [](ProposedModelCommandTest& t) {
         design_data().SekkeiJk.anchorage_type = 2;
         design_data().DosouJk.active_layers[1].soil_kind = DosouRow::kClayey;
         t.conditions([](ProposedModelParams& p) { p.embedded_pressure_pattern = 1; });
       }},
      {"Rowe's method passes the free-earth-support row",
       [](ProposedModelCommandTest&) {
         design_data().SekkeiJk.embedment_method = SekkeiJkRecord::kRowe;
         design_data().YaitaJk.moment_range_end = 0;
       }},
  };
  for (const auto& c : cases) {
    fresh();
    install_programs();
    start_supported();
    c.setup(*this);
    saved_as_it_stands();
    answers({"OK"});
    EXPECT_EQ(run(), (std::vector<std::string>{kDialogOk, kEndMessage})) << c.what;
    EXPECT_EQ(chain_log(), "EPCALC\nNEIRE\nHIKAE\nPMTRIAL\n") << c.what;
  }
}

TEST_F(ProposedModelCommandTest, CancelInTheDialogOrTheSaveQuestionWritesNothing) {
  for (const auto& script : {std::vector<std::string>{"Cancel"}, std::vector<std::string>{"OK", "Cancel"}}) {
    fresh();
    install_programs();
    start_supported();  // changed since New: the save question comes
    answers(script);
    const auto boxes = run();
    ASSERT_EQ(boxes.size(), script.size());
    if (script.size() == 2) {
      EXPECT_EQ(boxes[1], "KPZBOX\t保存確認\t検討条件が更新されています。保存しますか？\tCancel");
    }
    EXPECT_EQ(chain_log(), "");
    for (const char* file : kWrittenByARun) EXPECT_FALSE(exists(programs() / file)) << file;
    EXPECT_FALSE(exists(companion()));
  }
}

TEST_F(ProposedModelCommandTest, SaveAsInTheSaveQuestionNamesTheFilesAfterTheNewProject) {
  install_programs();
  start_supported();
  project_dialog().file_name = "無題";
  const std::string saved_as = (projects() / "新岸壁.vk3").string();
  answers({"OK", "Yes", saved_as});
  const auto boxes = run();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[3], kEndMessage);
  EXPECT_TRUE(exists(projects() / "新岸壁.ECJ"));
  EXPECT_FALSE(exists(companion()));
  EXPECT_EQ(lines_of(programs() / "CECJDATA")[0], (projects() / "新岸壁_pari.CSV").string());
  EXPECT_EQ(lines_of(programs() / "CAL_FILE.INF")[0], "新岸壁");
}

TEST_F(ProposedModelCommandTest, NewLeavesThePreviousProjectsFilesAlone) {
  install_programs();
  start_supported();
  conditions([](ProposedModelParams& p) { p.k0 = 0.3; });
  const std::string previous = bytes_of(companion());
  saved_as_it_stands();
  form().run_command("file_new");
  EXPECT_EQ(AppState.project_name, "無題");
  EXPECT_EQ(AppState.project_folder, projects().string() + "/") << "the folder stays for the file dialogs";
  supported_design();
  saved_as_it_stands();
  answers({"OK"});
  EXPECT_EQ(run().back(), kEndMessage);
  EXPECT_EQ(bytes_of(companion()), previous);
  EXPECT_EQ(lines_of(programs() / "CECJDATA")[0], (projects() / "無題_pari.CSV").string());
  EXPECT_EQ(lines_of(projects() / "無題.ECJ")[32], " .5 ") << "the defaults, not the previous project's";
}

TEST_F(ProposedModelCommandTest, FilesThatCannotBeWrittenStopTheRunWithABox) {
  struct Case {
    const char* what;
    std::string folder, name;
    const char* start;
    bool cecjdata_blocked = false;
  } cases[] = {
      {"CECJDATA cannot be replaced", projects().string() + "/", "岸壁", "ファイルを書き込めません。", true},
      {"no such folder", projects().string() + "/gone/", "岸壁", "ファイルを書き込めません。"},
      {"a name CP932 cannot hold", projects().string() + "/", "한",
       "プロジェクトのパスにシフトJISで表せない文字があります。"},
  };
  for (const Case& c : cases) {
    fresh();
    install_programs();
    start_supported();
    AppState.project_folder = c.folder;
    AppState.project_name = c.name;
    if (c.cecjdata_blocked) std::filesystem::create_directory(programs() / "CECJDATA");
    saved_as_it_stands();
    answers({"OK"});
    const auto boxes = run();
    ASSERT_EQ(boxes.size(), 2u) << c.what;
    EXPECT_EQ(boxes[1].rfind("KPZBOX\t提案モデル計算\t" + std::string(c.start), 0), 0u) << c.what << ": " << boxes[1];
    EXPECT_NE(boxes[1].find("計算を中止しました。"), std::string::npos) << c.what;
    EXPECT_EQ(chain_log(), "") << c.what;
    EXPECT_FALSE(exists(companion())) << c.what << ": the project's companion stays as it was";
    EXPECT_FALSE(exists(programs() / "CAL_DAT.DAT")) << c.what;
  }
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

// The example project with the installed engines and PARICAL.DAT's flag at 1: the
// command is offered, the dialog opens, EPCALC, NEIRE and HIKAE run through, and
// the run stops at PMTRIAL, not installed in this folder, with the box naming it.
class ProposedModelSampleTest : public CommandsTest {};

TEST_F(ProposedModelSampleTest, TheExampleRunsTheEnginesUpToPmtrial) {
  for (const char* program : {"EPCALC", "NEIRE", "HIKAE", "ANGLEDLG", "CANDPICK", "KOKENSW.DAT"})
    std::filesystem::copy_file(installed_file(program), programs() / program,
                               std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(write_parical_dat(programs() / "PARICAL.DAT", 1, {0.1, 0.01, 0.01, 0.5}), "");
  start();
  EXPECT_TRUE(form().menu_item("trun_c")->isVisible());
  for (const char* ext : {".vk3", ".vkg", ".ECJ"})
    std::filesystem::copy_file(
        std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples" / ("sample_proposed_model" + std::string(ext)),
        projects() / ("sample_proposed_model" + std::string(ext)));
  ASSERT_TRUE(load_project(form(), project("sample_proposed_model.vk3")));
  answers({"OK"});
  const auto boxes = boxes_of([&] { form().run_command("trun_c"); });
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes.front(), "KPZDLG\t提案モデル計算\tOK");
  EXPECT_EQ(boxes.back().rfind("KPZBOX\t計算実行\tPMTRIAL.exe を起動できませんでした。", 0), 0u) << boxes.back();
  for (std::size_t i = 1; i + 1 < boxes.size(); ++i) ADD_FAILURE() << "unexpected box: " << boxes[i];
  for (const char* file : {"DOATSU.ECJ", "NEIRE.ECJ", "HIKAE.ECJ", "CECJDATA"})
    EXPECT_TRUE(exists(programs() / file)) << file;
  const auto cecj = lines_of(programs() / "CECJDATA");
  ASSERT_EQ(cecj.size(), 35u);
  EXPECT_EQ(cecj[0], project("sample_proposed_model_pari.CSV"));
  EXPECT_EQ(bytes_of(projects() / "sample_proposed_model.ECJ"), bytes_of(programs() / "CECJDATA"));
  EXPECT_TRUE(form().isEnabled());
  RunFlags.proposed_model = 0;
}

// The example project end to end with the installed engines, PMTRIAL and the
// frame solver: the run ends with its message and the two tables stand beside
// the project.
TEST_F(ProposedModelSampleTest, TheExampleRunsThroughPmtrialWithItsTables) {
  for (const char* program : {"EPCALC", "NEIRE", "HIKAE", "PMTRIAL", "FRAMESOL", "ANGLEDLG", "CANDPICK", "KOKENSW.DAT"})
    std::filesystem::copy_file(installed_file(program), programs() / program,
                               std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(write_parical_dat(programs() / "PARICAL.DAT", 1, {0.1, 0.01, 0.01, 0.5}), "");
  start();
  for (const char* ext : {".vk3", ".vkg", ".ECJ"})
    std::filesystem::copy_file(
        std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples" / ("sample_proposed_model" + std::string(ext)),
        projects() / ("sample_proposed_model" + std::string(ext)));
  ASSERT_TRUE(load_project(form(), project("sample_proposed_model.vk3")));
  answers({"OK"});
  const auto boxes = boxes_of([&] { form().run_command("trun_c"); });
  EXPECT_EQ(boxes, (std::vector<std::string>{kDialogOk, kEndMessage}));
  for (const char* file : {"sample_proposed_model_pari_仮想ばり法結果.csv", "sample_proposed_model_pari_断面照査.csv",
                           "sample_proposed_model_pari_0.CSV", "sample_proposed_model_pari_1.CSV"})
    EXPECT_TRUE(exists(projects() / file)) << file;
  // The tie rod's stress is that of the rod in the design, whose area the table
  // shows (HIKAE's φ50 less 2 mm: 1809.56 mm2), by hand 2.5 x T0 x 1000 / A and
  // 1.67 x T1 x 1000 / A from the table's tensions.
  std::vector<std::string> tie, tension, section;
  for (const std::string& line : lines_of(projects() / "sample_proposed_model_pari_断面照査.csv")) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
      cells.push_back(line.substr(start, comma - start));
    cells.push_back(line.substr(start));
    if (cells[0] == "タイロッド") (cells.size() == 5 ? section : tie) = cells;
    if (cells[0] == "タイロッド張力") tension = cells;
  }
  ASSERT_EQ(section.size(), 5u);
  ASSERT_EQ(tie.size(), 7u);
  ASSERT_EQ(tension.size(), 5u);
  EXPECT_EQ(section[4], "18.095600");
  const double t0 = std::stod(tension[2]), t1 = std::stod(tension[4]);
  EXPECT_NEAR(t0, 203.37, 0.01);
  EXPECT_NEAR(std::stod(tie[1]), 2.5 * t0 * 1000.0 / 1809.56, 0.05);
  EXPECT_EQ(tie[1], "281.000000");
  EXPECT_NEAR(std::stod(tie[4]), 1.67 * t1 * 1000.0 / 1809.56, 0.05);
  EXPECT_TRUE(form().isEnabled());
  RunFlags.proposed_model = 0;
}

}  // namespace
}  // namespace kpz::test
