// Values that the pages' help or the calculation gives a meaning (0 = the kind's
// value or the default, a protrusion of 0 or below = none, a negative passive clay
// angle = ask), and values inside their domain that look odd (a negative passive
// wall friction angle, H.W.L. = L.W.L., kh = 0, ...), each run on the examples that
// use the field: saved and opened again, then F5 runs every program of the chain to
// its end and the viewer makes the whole book. An example held as condition files
// runs the engines and the report writers from those files.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/pages/page_registry.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/golden/program_folder.h"
#include "tests/main/shell/installed_chain_fixture.h"
#include "tests/support/case_names.h"

namespace kpz::test {
namespace {

namespace fs = std::filesystem;

// One line of a condition file, found by its "$" key, given a new value.
struct ConditionLine {
  const char* file;
  const char* key;
  const char* value;
};

struct Meaning {
  std::string name;
  std::string example;  // a sample project, or "cases/<case>" / "fixtures/<folder>" of the golden tests
  std::function<void(DesignData&)> set;  // on a sample project
  // Condition files: the lines changed; a sample: the lines F5 writes for the value.
  std::vector<ConditionLine> lines;
  std::vector<std::string> answers;  // the dialogs' answers the value brings
  std::vector<std::string> pages = {};  // pages beyond the chapters of every book
  // Golden cases whose expected files this run must write byte for byte: a value
  // that means none gives what none gives.
  std::vector<std::string> same_as = {};
};

void PrintTo(const Meaning& meaning, std::ostream* out) { *out << meaning.name; }

bool is_sample(const Meaning& m) { return m.example.starts_with("sample_"); }

// The report writers, each with the page that opens its chapter.
const char* const kChapters[][2] = {
    {"CONDPRINT", "RPTQ1000.PDT"}, {"EPPRINT", "RPTQ1001.PDT"}, {"EMBPRINT", "RPTQ3000.PDT"}};

class ValueMeaningChain : public InstalledChainTest, public testing::WithParamInterface<Meaning> {
 public:
  std::string errors_of(const fs::path& file) { return from_cp932_lossy(read_file_bytes(file).value_or("")); }

  // The sample saved with the value and opened again, then F5; the boxes of F5.
  std::vector<std::string> run_sample(const Meaning& m) {
    const std::vector<std::string> opened = run_on_changed(m);
    EXPECT_EQ(opened, std::vector<std::string>{}) << "saved and opened again without a word";
    answers(m.answers);
    const auto boxes = boxes_of([&] { form().run_command("mnuCal"); });
    EXPECT_EQ(read_file_bytes(scratch() / "answers").value_or(""), "") << "every answer was asked for";
    return boxes;
  }

  std::vector<std::string> run_on_changed(const Meaning& m) {
    for (const char* program : {"INPVERIFY", "CONDPRINT", "CHAINEND", "EPCALC", "EPPRINT", "NEIRE", "EMBPRINT", "HIKAE",
                                "ANCPRINT", "ANGLEDLG", "CANDPICK", "KOKENSW.DAT", "CGATA.MST", "SGATA.MST"})
      install(program);
    start();
    for (const char* ext : {".vk3", ".vkg", ".KYT"}) {
      const fs::path source = fs::path(KPZ_SOURCE_DIR) / "data/samples" / (m.example + ext);
      if (exists(source)) fs::copy_file(source, projects() / (m.example + ext));
    }
    const std::string path = project(m.example + ".vk3");
    std::vector<std::string> boxes = boxes_of([&] { EXPECT_TRUE(load_project(form(), path)); });
    m.set(design_data());
    page_registry().fill_all(design_data());
    const auto saved = boxes_of([&] { EXPECT_TRUE(file_save(form())); });
    const auto opened = boxes_of([&] { EXPECT_TRUE(load_project(form(), path)); });
    boxes.insert(boxes.end(), saved.begin(), saved.end());
    boxes.insert(boxes.end(), opened.begin(), opened.end());
    return boxes;
  }

  // The condition files with the changed lines, run through the engines and writers.
  std::vector<std::string> run_conditions(const Meaning& m) {
    build_program_folder(programs());
    const fs::path dir = fs::path(KPZ_SOURCE_DIR) / "tests/golden" / m.example;
    fs::copy(fs::exists(dir / "in") ? dir / "in" : dir, programs(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const ConditionLine& line : m.lines) set_line(programs() / line.file, line.key, line.value);
    // A golden case's own answers, when it has them, come first.
    std::vector<std::string> lines = split_lines(read_file_bytes(dir / "answers").value_or(""));
    lines.insert(lines.end(), m.answers.begin(), m.answers.end());
    answers(lines);
    std::vector<std::string> boxes;
    const bool conditions_printed = exists(programs() / "CAL_RQD.DAT");
    for (const char* program : {"CONDPRINT", "EPCALC", "EPPRINT", "NEIRE", "EMBPRINT", "HIKAE", "ANCPRINT"}) {
      if (std::string(program) == "CONDPRINT" && !conditions_printed) continue;
      testing::internal::CaptureStderr();
      const RunResult result = run_executable(programs() / program, {}, programs());
      const auto more = box_lines(testing::internal::GetCapturedStderr());
      boxes.insert(boxes.end(), more.begin(), more.end());
      EXPECT_TRUE(result.exited_with(0)) << program << " " << result.exit_code << " " << result.detail;
      if (!result.exited_with(0)) break;
    }
    return boxes;
  }

  // The first value of the line with the key, as written.
  std::string value_of(const fs::path& file, const std::string& key) {
    for (const std::string& line : split_lines(from_cp932_lossy(read_file_bytes(file).value_or("")))) {
      const std::size_t at = line.find(" $");
      if (at == std::string::npos || line.substr(at + 1) != key) continue;
      const std::size_t start = line.find_first_not_of(' ');
      return line.substr(start, line.find(' ', start) - start);
    }
    return "(no line " + key + ")";
  }

  void set_line(const fs::path& file, const std::string& key, const std::string& value) {
    std::vector<std::string> lines = split_lines(from_cp932_lossy(read_file_bytes(file).value_or("")));
    bool found = false;
    for (std::string& line : lines) {
      const std::size_t at = line.find(" $");
      if (at == std::string::npos || line.substr(at + 1) != key) continue;
      line = value + line.substr(at);
      found = true;
      break;
    }
    ASSERT_TRUE(found) << key << " in " << file.filename();
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    ASSERT_EQ(write_file_bytes_atomic(file, to_cp932(text).value_or("")), "");
  }

  // The viewer lays out every page the chain left: the whole book.
  void expect_whole_book() {
    for (const char* folder : {"forms", "figures"})
      if (!exists(programs() / folder))
        fs::copy(installed_data(folder), programs() / folder, fs::copy_options::recursive);
    if (!exists(programs() / "PGSHOW")) install("PGSHOW");
    testing::internal::CaptureStderr();
    const RunResult viewer = run_executable(programs() / "PGSHOW", {"--pdf", "book.pdf"}, programs());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(viewer.exited_with(0)) << viewer.exit_code << " " << said;
    EXPECT_TRUE(exists(programs() / "book.pdf"));
  }
};

TEST_P(ValueMeaningChain, RunsEveryProgramToTheWholeBook) {
  const Meaning& m = GetParam();
  const std::vector<std::string> boxes = is_sample(m) ? run_sample(m) : run_conditions(m);
  for (const std::string& box : boxes) {
    EXPECT_EQ(box.find("(ERROR)"), std::string::npos) << box;
    EXPECT_EQ(box.find("KPZBOX\terror\t"), std::string::npos) << box;
  }
  if (is_sample(m)) {
    // The result summary comes only when the last program of the chain has ended well.
    const auto summary = [](const std::string& box) { return box.starts_with("KPZDLG\t計算結果\t"); };
    EXPECT_NE(std::find_if(boxes.begin(), boxes.end(), summary), boxes.end()) << testing::PrintToString(boxes);
    for (const auto& chapter : kChapters) EXPECT_TRUE(exists(programs() / chapter[1])) << chapter[0];
    for (const ConditionLine& line : m.lines) EXPECT_EQ(value_of(programs() / line.file, line.key), line.value);
  }
  for (const std::string& page : m.pages) EXPECT_TRUE(exists(programs() / page)) << page;
  for (const std::string& golden : m.same_as)
    for (const auto& expected : fs::directory_iterator(kCases / golden / "out")) {
      const fs::path written = programs() / expected.path().filename();
      EXPECT_EQ(read_file_bytes(written).value_or("(none)"), read_file_bytes(expected.path()).value_or(""))
          << golden << ": " << expected.path().filename();
    }
  EXPECT_TRUE(exists(programs() / "HIKAE.SIK"));
  expect_whole_book();
}

// Examples by what they hold.
const std::vector<std::string> kAllSamples = {"sample_quay_wall",  "sample_deflection_curve", "sample_rowe",
                                              "sample_river_pipe", "sample_anchor_slab",      "sample_coupled_piles",
                                              "sample_phri_pile",  "sample_proposed_model"};
const std::vector<std::string> kAnchorPileSamples = {"sample_quay_wall", "sample_deflection_curve", "sample_phri_pile",
                                                     "sample_proposed_model"};

std::vector<Meaning> on(const std::vector<std::string>& examples, const std::string& what,
                        std::function<void(DesignData&)> set, std::vector<ConditionLine> written = {},
                        std::vector<std::string> answers = {}) {
  std::vector<Meaning> cases;
  for (const std::string& example : examples) cases.push_back({what + "_" + example, example, set, written, answers});
  return cases;
}

std::vector<Meaning> on_conditions(const std::vector<std::string>& examples, const std::string& what,
                                   std::vector<ConditionLine> lines, std::vector<std::string> answers = {}) {
  std::vector<Meaning> cases;
  for (const std::string& example : examples) {
    std::string name = what + "_" + example.substr(example.find('/') + 1);
    cases.push_back({name, example, nullptr, lines, answers});
  }
  return cases;
}

// A golden case's condition files with the protrusions -1: the run writes what the
// case expects with none.
std::vector<Meaning> protrusion_none(const std::string& golden, std::vector<std::string> same_as) {
  std::vector<Meaning> cases =
      on_conditions({"cases/" + golden}, "AnchorProtrusionMinus1",
                    {{"CAL_HKE.DAT", "$突出長(常時)", "-1.000"}, {"CAL_HKE.DAT", "$突出長(地震時)", "-1.000"}});
  cases[0].same_as = std::move(same_as);
  return cases;
}

// EPCALC's question on a default below 0.01, then one angle dialog per clay layer and case.
std::vector<std::string> angles_asked(int dialogs) {
  std::vector<std::string> lines = {"Yes", "Yes"};
  lines.insert(lines.end(), static_cast<std::size_t>(dialogs), "45 45");
  return lines;
}

// The anchor slab's rebar and concrete values all 0, its section designed after F5.
std::vector<Meaning> slab_materials_0(std::int16_t method, const std::string& what) {
  std::vector<Meaning> cases = on({"sample_anchor_slab"}, what, [method](DesignData& d) {
    HikaebanJkRecord& s = d.HikaebanJk;
    s.section_method = method;
    s.rebar_allowable_tension = s.concrete_allowable_compression = s.concrete_allowable_shear =
        s.concrete_allowable_bond = {};
    s.rebar_yield = s.rebar_young = s.concrete_young = 0;
  });
  cases[0].answers = {"Yes"};
  cases[0].pages = {"RPTQ7000.PDT"};
  return cases;
}

// Every level of an anchor-pile design moved down by dz: the same wall below the datum.
void move_levels(DesignData& d, double dz) {
  SekkeiJkRecord& s = d.SekkeiJk;
  for (double* level :
       {&s.water_levels[0], &s.water_levels[1], &s.water_levels[2], &s.superstructure_top, &s.sheet_pile_top,
        &s.tie_level, &s.seabed_level[0], &s.seabed_level[1], &s.cohesion_ref_level, &s.calc_bottom_level,
        &d.HikaeJk.tie_level, &d.YaitaJk.virtual_seabed_level[0], &d.YaitaJk.virtual_seabed_level[1]})
    *level += dz;
  for (auto* layers : {&d.DosouJk.active_layers, &d.DosouJk.passive_layers, &d.DosouJk.replacement_layers})
    for (DosouRow& row : *layers)
      if (row.gamma[0] >= 0.0001 && row.gamma[1] >= 0.0001) row.top_level += dz;
  for (auto* forces : {&d.GairyokuJk.persistent_forces, &d.GairyokuJk.seismic_forces})
    for (SonotaPRow& force : *forces) force.height += dz;
}

void for_each_layer(DesignData& d, const std::function<void(DosouRow&)>& f) {
  for (auto* layers : {&d.DosouJk.active_layers, &d.DosouJk.passive_layers, &d.DosouJk.replacement_layers})
    for (DosouRow& row : *layers)
      if (row.gamma[0] >= 0.0001 && row.gamma[1] >= 0.0001) f(row);
}

std::vector<Meaning> meanings() {
  const std::vector<std::string> all = kAllSamples, piles = kAnchorPileSamples;
  const char* const nir = "CAL_NIR.DAT";
  const char* const hke = "CAL_HKE.DAT";
  const char* const dat = "CAL_DAT.DAT";
  std::vector<std::vector<Meaning>> groups = {
      // 0 takes the value of the chosen material or section kind.
      on(all, "FrontWallYieldStress0", [](DesignData& d) { d.YaitaJk.yield_stress = {}; }, {{nir, "$降伏応力度", "0"}}),
      on({"sample_deflection_curve", "sample_rowe"}, "FrontWallYoungModulus0",
         [](DesignData& d) { d.YaitaJk.young_modulus = 0; }, {{nir, "$ヤング係数[実数部]", "0.0"}}),
      on(all, "TieRodYieldStresses0", [](DesignData& d) { d.TaiJk.rod_yield_stress = {}; },
         {{hke, "$タイロッドの降伏応力度SS400,490はφ≦40mm", "0"},
          {hke, "$タイロッドの降伏応力度SS400,490はφ＞40mm", "0"}}),
      on(all, "WaleYieldStresses0", [](DesignData& d) { d.TaiJk.wale_yield_stress = {}; },
         {{hke, "$腹おこし材の降伏応力度", "0"}}),
      on(piles, "AnchorPileYieldStress0", [](DesignData& d) { d.HikaeJk.yield_stress = {}; },
         {{hke, "$降伏応力度", "0"}}),
      on(piles, "AnchorPileYoungModulus0", [](DesignData& d) { d.HikaeJk.young_modulus = 0; },
         {{hke, "$ヤング係数[実数部]", "0.0"}}),
      on({"sample_coupled_piles"}, "CoupledPileYoungModulus0", [](DesignData& d) { d.HikaekumiJk.young_modulus = 0; },
         {{hke, "$ヤング係数[実数部]", "0.0"}}),
      // 0 for both effective widths takes the tie spacing.
      on(piles, "AnchorEffectiveWidths0", [](DesignData& d) { d.HikaeJk.effective_width = {}; },
         {{hke, "$地盤の有効幅", "0.000"}, {hke, "$控え工の有効幅", "0.000"}}),
      on(piles, "AnchorGroundEffectiveWidth0",
         [](DesignData& d) {
           d.HikaeJk.effective_width[0] = 0;
           d.HikaeJk.effective_width[1] = 1.0;
         },
         {{hke, "$地盤の有効幅", "0.000"}}),
      on(piles, "AnchorPileEffectiveWidth0",
         [](DesignData& d) {
           d.HikaeJk.effective_width[0] = 1.0;
           d.HikaeJk.effective_width[1] = 0;
         },
         {{hke, "$控え工の有効幅", "0.000"}}),
      // The anchor pile's protrusion: 0 or a negative value is none, also where lm1/3
      // is taken from the tie point.
      on(piles, "AnchorProtrusionMinus1",
         [](DesignData& d) {
           d.HikaeJk.virtual_protrusion = {-1, -1, -1, 0};
         },
         {{hke, "$突出長(常時)", "-1.000"}, {hke, "$突出長(地震時)", "-1.000"}}),
      on(piles, "AnchorProtrusionMinus1FromTheTie",
         [](DesignData& d) {
           d.HikaeJk.virtual_protrusion = {-1, -1, -1, 0};
           d.HikaeJk.virtual_protrusion_ref = HikaeJkRecord::kRefTieLevel;
         },
         {{hke, "$突出長(常時)", "-1.000"}}),
      on({"sample_coupled_piles"}, "CoupledProtrusionMinus1",
         [](DesignData& d) {
           d.HikaekumiJk.virtual_protrusion = {-1, -1, -1, 0};
         }),
      protrusion_none("sample_quay_wall_ancprint", {"sample_quay_wall_ancprint", "sample_quay_wall_hikae"}),
      protrusion_none("sample_phri_pile_ancprint", {"sample_phri_pile_ancprint", "sample_phri_pile_hikae"}),
      protrusion_none("sample_deflection_curve_hikae", {"sample_deflection_curve_hikae"}),
      on_conditions({"fixtures/superstructure_above_ground"}, "AnchorProtrusionMinus1",
                    {{hke, "$突出長(常時)", "-1.000"}, {hke, "$突出長(地震時)", "-1.000"}}),
      // 0 takes 3.0 in the embedment length X / β.
      on(piles, "AnchorEmbedmentFactor0", [](DesignData& d) { d.HikaeJk.embedment_factor = 0; },
         {{hke, "$根入れ長係数", "3.00"}}),
      // 0 takes the road-bridge α of the kind (1 from N, 4 from E0).
      on({"sample_quay_wall"}, "RoadBridgeKhAlpha0",
         [](DesignData& d) {
           d.HikaeJk.kh_method = HikaeJkRecord::kKhRoadBridge;
           d.HikaeJk.n_road_bridge = 10;
           d.HikaeJk.kh_alpha = {};
         },
         {{hke, "$(道路橋)常時のα", "0"}}),
      on({"sample_quay_wall"}, "CohesionKhAlpha0",
         [](DesignData& d) {
           d.HikaeJk.kh_method = HikaeJkRecord::kKhFromCohesion;
           d.HikaeJk.cohesion_for_kh = 50;
           d.HikaeJk.kh_alpha = {};
         },
         {{hke, "$(道路橋)常時のα", "0"}}),
      on({"sample_quay_wall"}, "E0KhAlpha0",
         [](DesignData& d) {
           d.HikaeJk.kh_method = HikaeJkRecord::kKhFromE0;
           d.HikaeJk.e0_for_kh = 5000;
           d.HikaeJk.kh_alpha = {};
         },
         {{hke, "$(道路橋)常時のα", "0"}}),
      on({"sample_coupled_piles"}, "CoupledRoadBridgeKhAlpha0",
         [](DesignData& d) {
           d.HikaekumiJk.kh_method = HikaeJkRecord::kKhRoadBridge;
           d.HikaekumiJk.n_road_bridge = 10;
           d.HikaekumiJk.kh_alpha = {};
         },
         {{hke, "$(道路橋)常時のα", "0"}}),
      // 0 takes the value of the chosen rebar and concrete, in both section methods.
      slab_materials_0(HikaebanJkRecord::kLimitState, "AnchorSlabMaterials0LimitState"),
      slab_materials_0(HikaebanJkRecord::kAllowableStress, "AnchorSlabMaterials0AllowableStress"),
      // A pipe's I, Z and A of 0 are computed from its diameter and wall.
      on({"sample_river_pipe"}, "FrontPipeSectionValues0",
         [](DesignData& d) {
           for (KokanYaitaRow& row : d.YaitaJk.pipe_piles) row.i = row.z = row.area = 0;
         }),
      on({"sample_phri_pile"}, "AnchorPipeSectionValues0",
         [](DesignData& d) {
           for (KokanKuiRow& row : d.HikaeJk.pipe_piles) row.i = row.z = 0;
         }),
      // 0 significant digits rounds the corroded section at its first decimal.
      on(all, "CorrodedSectionDigits0", [](DesignData& d) { d.FusyokuJk.digits = 0; }, {{nir, "$有効桁数", "0"}}),
      // A service life of 0: no corrosion (and no protection, which cannot outlast it).
      on(all, "ServiceLives0",
         [](DesignData& d) {
           d.FusyokuJk.front_years = 0;
           d.FusyokuJk.member_years = {};
           d.FusyokuJk.protection_years = 0;
         },
         {{nir, "$前面矢板耐用年数", "0"}}),
      // Corrosion rates and allowances of 0: no corrosion.
      on({"sample_quay_wall", "sample_river_pipe"}, "CorrosionRatesAndAllowances0",
         [](DesignData& d) {
           d.FusyokuJk.front_rate = {};
           d.FusyokuJk.member_rate = {};
           d.FusyokuJk.front_allowance = {};
           d.FusyokuJk.member_allowance = {};
         }),
      on({"sample_rowe"}, "ProtectionYears0", [](DesignData& d) { d.FusyokuJk.protection_years = 0; },
         {{nir, "$電気防食耐用年数", "0"}}),
      // A negative passive clay default is none given: the engines ask for the angles
      // (EPCALC first asks whether to go on with a default below 0.01).
      on(
          {"sample_quay_wall"}, "PassiveClayAnglesMinus1",
          [](DesignData& d) {
            d.SekkeiJk.clay_failure_angle_persistent[1] = -1;
            d.SekkeiJk.clay_failure_angle_variable[1] = -1;
          },
          {{dat, "$粘性土の崩壊角[常　時-受働]", "-1.0"}, {hke, "$崩壊角既定値(地震時･受働)", "-1.0"}},
          angles_asked(8)),
      on(
          {"sample_anchor_slab"}, "PassiveClayAnglesMinus1",
          [](DesignData& d) {
            d.SekkeiJk.clay_failure_angle_persistent[1] = -1;
            d.SekkeiJk.clay_failure_angle_variable[1] = -1;
          },
          {{dat, "$粘性土の崩壊角[常　時-受働]", "-1.0"}, {hke, "$崩壊角既定値(地震時･受働)", "-1.0"}},
          angles_asked(11)),
      // Inside their domain, odd as they look: these run as they are.
      on({"sample_quay_wall", "sample_anchor_slab", "sample_coupled_piles"}, "PassiveWallFrictionMinus20",
         [](DesignData& d) {
           d.SekkeiJk.wall_friction_persistent[1] = d.SekkeiJk.wall_friction_variable[1] = -20;
           d.SekkeiJk.anchor_wall_friction_persistent[1] = d.SekkeiJk.anchor_wall_friction_variable[1] = -20;
         },
         {{dat, "$壁面摩擦角[常　時-受働]", "-20.0"}}),
      on({"sample_quay_wall", "sample_coupled_piles"}, "CohesionFallingWithDepth",
         [](DesignData& d) {
           for_each_layer(d, [](DosouRow& row) {
             if (row.soil_kind != DosouRow::kSandy) row.strength[DosouRow::kCohesionGradient] = -0.1;
           });
         }),
      on({"sample_quay_wall"}, "ClayPhi0",
         [](DesignData& d) {
           for_each_layer(d, [](DosouRow& row) {
             if (row.soil_kind == DosouRow::kClayey || row.soil_kind == DosouRow::kCPhi)
               row.strength[DosouRow::kFrictionAngle] = 0;
           });
         }),
      on({"sample_quay_wall", "sample_anchor_slab", "sample_coupled_piles"}, "SeismicCoefficient0",
         [](DesignData& d) { d.SindoJk.design_kh = 0; }, {{dat, "$設計震度", "0.00"}}),
      on({"sample_quay_wall", "sample_river_pipe"}, "HwlEqualsLwl",
         [](DesignData& d) { d.SekkeiJk.water_levels[0] = d.SekkeiJk.water_levels[1]; }),
      on({"sample_quay_wall", "sample_anchor_slab"}, "TieAngle0", [](DesignData& d) { d.TaiJk.tie_angle_section = 0; },
         {{hke, "$タイ材取付角(横断面)", "0.000"}}),
      on({"sample_quay_wall", "sample_anchor_slab"}, "TieAngle10",
         [](DesignData& d) { d.TaiJk.tie_angle_section = 10; }, {{hke, "$タイ材取付角(横断面)", "10.000"}}),
      on({"sample_quay_wall"}, "LevelsMovedBelow0", [](DesignData& d) { move_levels(d, -5); }),
      on({"sample_rowe"}, "ReductionRate100",
         [](DesignData& d) {
           d.FusyokuJk.front_reduction = 100;
           d.FusyokuJk.anchor_reduction = 100;
         },
         {{nir, "$低減率", "100"}}),
      // 0 is asked about: EPCALC goes on without residual water pressure on Yes.
      on({"sample_quay_wall"}, "WaterUnitWeight0", [](DesignData& d) { d.SekkeiJk.water_unit_weight = 0; }, {},
         {"Yes"}),
      on({"sample_river_pipe"}, "PipeWallJustUnderHalfTheDiameter",
         [](DesignData& d) {
           for (KokanYaitaRow& row : d.YaitaJk.pipe_piles)
             if (row.diameter >= 0.001 && row.thickness >= 0.001) row.thickness = row.diameter / 2 - 0.5;
         }),
  };
  std::vector<Meaning> cases;
  for (auto& group : groups) cases.insert(cases.end(), group.begin(), group.end());
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Meanings, ValueMeaningChain, testing::ValuesIn(meanings()), CaseName());

}  // namespace
}  // namespace kpz::test
