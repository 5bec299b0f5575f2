// One project file per version state: what each generation holds, the values
// and defaults the reader fills in, and the upgrade mark.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "main/model/project_upgrade.h"
#include "tests/main/model/old_files.h"
#include "tests/main/model/project_fixture.h"

namespace kpz {
namespace {

using test::BoxLog;
using test::OldFile;
using test::TestProject;

// Reads built project files of several generations through read_project_lines and compares the
// resulting design data, defaults, upgrade mark and notices with expected values. The table
// kVersionCases drives the main test: a row gives the state, the record after which the file is
// cut and the expected counts, and its lambda checks what is particular to that version.
// check_common runs for each row first; check_complete and check_upgraded are shared blocks that
// the lambdas call. BoxLog has to exist before the read, since it collects the notices raised
// meanwhile. The first test works on the version item alone, and the last three look closer at the
// notices and at files that end early.
TEST(ProjectFileVersions, FirstItemGivesTheVersionState) {
  struct Case {
    const char* item;
    std::optional<std::int16_t> state;
  };
  // Three outcomes are told apart. A known mark gives its state, which is not always the printed
  // number: "<2.00>" is 1 and "<1.01>" is 2. Text that is not a number in brackets counts as a
  // plain first item and gives 0, even when bracketed like "<3号岸壁>". A bracketed number that is no
  // known mark gives no state at all, and "<015>" shows that the spelling must match exactly.
  // Blanks outside the brackets are accepted, blanks inside are not.
  const Case cases[] = {
      {"<15>", 15},   {" <14> ", 14}, {"<13>", 13},   {"<6>", 6},     {"<2.00>", 1},       {"<1.01>", 2},
      {"<2.01>", 3},  {"<1.02>", 4},  {"<2.02>", 5},  {"岸壁A", 0},   {"", 0},             {"<15", 0},
      {"< 15>", 0},   {"<>", 0},      {"<3号岸壁>", 0},
      {"<16>", std::nullopt},   {"<015>", std::nullopt}, {"<5>", std::nullopt},  {"<2.03>", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(file_version_of_first_item(c.item), c.state) << c.item;
}

// One row of the table below. The state alone does not fix the outcome: last_record decides which
// values come from the file and which the reader has to fill in, so both belong to an expectation.
struct VersionCase {
  int state;
  int last_record;   // the file ends after this record
  int calc_mode;     // written in record 3 where the state has it
  int modified;      // AppState.modified_by_upgrade expected
  int boxes;         // notices shown while reading
  std::function<void(const TestProject&)> check;
};

// Holds what can be said of each row whatever its cut, with the differences written as conditions
// on the state or on last_record. A new row must satisfy these conditions as well as its own
// lambda.
void check_common(const VersionCase& c, const TestProject& p) {
  const DesignData& d = p.design;
  EXPECT_EQ(p.info.file_version, c.state);
  // The 33 trailing blanks are part of the stored title; the reader does not trim them, and a
  // comparison with the bare text would fail. The force name further down keeps its padding in the
  // same way.
  EXPECT_EQ(p.info.title, "岸壁A" + std::string(33, ' '));
  EXPECT_EQ(d.SekkeiJk.seabed_level[0], -9);
  // Before state 8 the second level equals the first: state 6 gives -9 twice, state 9 gives -9 and
  // -8.5.
  EXPECT_EQ(d.SekkeiJk.seabed_level[1], c.state >= 8 ? -8.5 : -9);
  EXPECT_EQ(d.YaitaJk.steel_picks[2], 7);
  EXPECT_EQ(d.YaitaJk.steel_pick_count, 2) << "nonzero entries after a zero count too";
  EXPECT_EQ(d.YaitaJk.u_pile_type, 3);
  EXPECT_EQ(d.YaitaJk.section_mode, c.state < 15 ? 9 : 0) << "hat type before version 15";
  // Unlike the front wall, the anchor wall has three outcomes: states 0 to 3 give 8, states 4 to
  // 14 give 9, and state 15 gives 0.
  EXPECT_EQ(d.HikaeJk.section_mode, c.state <= 3 ? 8 : c.state < 15 ? 9 : 0);
  EXPECT_EQ(d.HikaeJk.pipe_piles[0].diameter, 600);
  EXPECT_EQ(d.HikaeJk.pipe_piles[0].i, c.state >= 6 ? 100 : 0);
  EXPECT_EQ(d.HikaeJk.h_piles[0].z, 1300);
  EXPECT_EQ(d.HikaeJk.h_piles[0].spare, c.state >= 6 ? 9 : 0);
  EXPECT_EQ(d.FusyokuJk.digits, 3);
  EXPECT_EQ(d.DosouJk.layer_counts[0], 3) << "rows 0, 1 and 3 have both unit weights, row 2 neither";
  EXPECT_EQ(d.DosouJk.layer_counts[1], 1);
  // Depends on the cut and not on the version: the state 6 file runs to record 81 and has the
  // layer, while the files ending at 26 to 30 stop before record 58 and leave 0.
  EXPECT_EQ(d.DosouJk.layer_counts[2], c.last_record >= 58 ? 1 : 0);
  EXPECT_EQ(d.GairyokuJk.persistent_forces[0].name, "船舶牽引力" + std::string(15, ' '));
  EXPECT_EQ(d.GairyokuJk.persistent_forces[0].height, 2);
  EXPECT_EQ(p.app.last_sheet_pile_grade, -1);
  EXPECT_EQ(p.app.last_tie_type_index, -1);
  // Compared with the design value instead of a literal, so the check holds both for files that
  // carry the rounding record and for those that end before it.
  EXPECT_EQ(p.app.rounding_switch, d.SekkeiJk.rounding_method);
  EXPECT_EQ(d.NdatsJk.kind_selection[0], 0);
}

// Versions up to 9 go through the upgrade whatever the file holds.
void check_upgraded(const DesignData& d) {
  // The counterpart of check_complete, which expects 1 for this field and for kh_input_mode from
  // version 10 on. The last two checks expect 1, so the upgrade does not simply clear all it
  // touches.
  EXPECT_EQ(d.SekkeiJk.design_standard, 0);
  EXPECT_EQ(d.SindoJk.kh_input_mode, 0);
  EXPECT_EQ(d.SindoJk.kh_digits, 2);
  EXPECT_EQ(d.SindoJk.apparent_kh_mode, 3);
  EXPECT_EQ(d.YaitaJk.yield_stress[0], 0);
  EXPECT_EQ(d.TaiJk.rod_yield_stress[0][0], 0);
  EXPECT_EQ(d.TaiJk.wale_yield_stress[1], 0);
  EXPECT_EQ(d.HikaeJk.yield_stress[0], 0);
  EXPECT_EQ(d.HikaebanJk.section_method, 1);
  EXPECT_EQ(d.HikaekumiJk.install_method, 1);
}

// Files that hold every record of their version.
void check_complete(const TestProject& p) {
  const DesignData& d = p.design;
  EXPECT_EQ(d.SekkeiJk.design_standard, 1) << "no upgrade from version 10 on";
  EXPECT_EQ(d.SindoJk.kh_input_mode, 1);
  EXPECT_EQ(d.HikaeJk.yield_stress[2], 150);
  EXPECT_EQ(d.TaiJk.rod_yield_stress[2][1], 217);
  // ties holds one flag per catalogue entry, not a list of picks. For kind 1 the entries 3 and 7
  // are on, and entry 4 between them stays 0. wale_selected works the same way.
  EXPECT_EQ(p.ties[0][0], 1);
  EXPECT_EQ(p.ties[0][10], 1);
  EXPECT_EQ(p.ties[1][0], 0);
  EXPECT_EQ(p.ties[1][3], 1);
  EXPECT_EQ(p.ties[1][7], 1);
  EXPECT_EQ(p.ties[1][4], 0);
  EXPECT_EQ(p.ties[2][1], 0);
  EXPECT_EQ(p.ties[3][5], 1) << "entry 99 is beyond the catalogue and dropped";
  EXPECT_EQ(d.TaiJk.wale_selected[0], 0);
  EXPECT_EQ(d.TaiJk.wale_selected[4], 1);
  EXPECT_EQ(d.TaiJk.wale_selected[20], 1);
  EXPECT_EQ(d.TaiJk.wale_selected[2], 0);
  // The count goes with the filled angles: a count of 2 reaches passive_angle[1], a count of 1
  // only passive_angle[0].
  EXPECT_EQ(d.NdatsJk.grid_set_a[2][0].count, 2);
  EXPECT_EQ(d.NdatsJk.grid_set_a[2][0].passive_angle[1], -31);
  EXPECT_EQ(d.NdatsJk.grid_set_a[0][0].count, 1);
  EXPECT_EQ(d.NdatsJk.grid_set_a[0][0].passive_angle[0], 4);
  EXPECT_EQ(d.NdatsJk.skip_l1_flags[1], 1);
  EXPECT_EQ(d.NdatsJk.skip_l1_flags[0], 0);
  EXPECT_EQ(d.YaitaJk.moment_level_count, 2);
  EXPECT_EQ(d.YaitaJk.moment_levels[1], 7.5);
  EXPECT_EQ(d.HikaeJk.moment_levels[0], 3);
  EXPECT_EQ(d.SekkeiJk.rounding_method, 1);
  EXPECT_EQ(p.app.rounding_switch, 1);
  EXPECT_EQ(d.HikaeJk.n_correlation, 5);
  EXPECT_EQ(d.HikaekumiJk.n_correlation, 6);
  EXPECT_EQ(d.HikaekumiJk.h_spare[1], 5);
  EXPECT_EQ(d.FusyokuJk.member_allowance[4], 9);
}

// Rows 15 to 10 run to record 165 and expect neither a mark nor a notice; the rows from 9 down
// expect both. The lambdas capture nothing and get the project after check_common has run.
const VersionCase kVersionCases[] = {
    {15, 165, 1, 0, 0,
     [](const TestProject& p) {
       check_complete(p);
       EXPECT_EQ(p.info.calc_mode, 1);
       EXPECT_EQ(p.design.HikaekumiJk.closure_ratio[0], 0.9);
       EXPECT_EQ(p.design.HikaekumiJk.head_spring_pull, 0);
     }},
    {14, 165, 1, 0, 0,
     [](const TestProject& p) {
       check_complete(p);
       EXPECT_EQ(p.design.HikaekumiJk.surcharge_flag, 1);
       // Here the value is 12; the version 12 row gets 8, copied from the front-wall side.
       // Together the two rows show from which generation this copy is no longer made.
       EXPECT_EQ(p.design.TaiJk.wale_moment_divisor[1], 12);
       EXPECT_EQ(p.design.HikaekumiJk.head_spring_pull, 0);
     }},
    {12, 165, 1, 0, 0,
     [](const TestProject& p) {
       check_complete(p);
       EXPECT_EQ(p.design.HikaekumiJk.closure_ratio[1], 0.8);
       EXPECT_EQ(p.design.HikaekumiJk.surcharge_flag, 1);
       EXPECT_EQ(p.design.TaiJk.wale_moment_divisor[1], 8) << "copied from the front-wall side";
       EXPECT_EQ(p.design.HikaekumiJk.head_spring_pull, 2) << "copied from the push-in pile";
     }},
    {10, 165, 1, 0, 0,
     [](const TestProject& p) {
       check_complete(p);
       EXPECT_EQ(p.info.calc_mode, 1) << "a river project of version 10 stays in river mode";
       // Both ratios fall back to 1.0 in this version, where the version 12 row expects 0.8 for
       // the second and the version 15 row 0.9 for the first.
       EXPECT_EQ(p.design.HikaekumiJk.closure_ratio[0], 1.0);
       EXPECT_EQ(p.design.HikaekumiJk.closure_ratio[1], 1.0);
       EXPECT_EQ(p.design.HikaekumiJk.surcharge_flag, 0);
       EXPECT_EQ(p.design.TaiJk.wale_moment_divisor[1], 8);
       EXPECT_EQ(p.design.HikaekumiJk.head_spring_pull, 2);
       EXPECT_EQ(p.design.SekkeiJk.ground_type, 1) << "record 136 follows record 130";
     }},
    {9, 26, 1, 1, 3,  // river, kh from factors, apparent formula of 二建
     [](const TestProject& p) {
       const DesignData& d = p.design;
       check_upgraded(d);
       // Record 3 of this file says 1, but version 9 is switched to 0 and the switch accounts for
       // one of the three notices. Version 10 with the same mode keeps 1.
       EXPECT_EQ(p.info.calc_mode, 0);
       EXPECT_EQ(d.SekkeiJk.wall_friction_persistent[0], 15.0);
       EXPECT_EQ(d.SekkeiJk.wall_friction_variable[1], -15.0);
       EXPECT_EQ(d.HikaeJk.embedment_factor, 3.0);
       EXPECT_EQ(d.SekkeiJk.traction_anchor_check, 1);
       EXPECT_EQ(d.FusyokuJk.member_years[0], 40) << "takes member_years[1] of record 22";
       EXPECT_EQ(d.TaiJk.distance_rounding, 0.5);
       EXPECT_EQ(d.SindoJk.hydrodynamic_switch, 2);
       for (int kind = 0; kind < kTieKinds; ++kind) {
         // The bound is inclusive, so tie_counts[kind] serves as the last index checked. With a
         // file ending at record 26 all these entries, and all wales below, come out selected.
         for (int j = 0; j <= p.tie_counts[kind]; ++j) EXPECT_EQ(p.ties[kind][j], 1);
       }
       for (int j = 0; j <= p.wale_count; ++j) EXPECT_EQ(d.TaiJk.wale_selected[j], 1);
       EXPECT_EQ(d.HikaeJk.virtual_protrusion[2], 0.8) << "the value of record 14";
       EXPECT_EQ(d.HikaeJk.joint_efficiency_mode, 1);
       EXPECT_EQ(d.HikaebanJk.safety_factor[0], 2.5);
       EXPECT_EQ(d.HikaebanJk.concrete_strength, 18.0);
       EXPECT_EQ(d.HikaebanJk.member_factor_shear[1], 1.15);
       EXPECT_EQ(d.HikaekumiJk.qu_divisor, 40.0);
       EXPECT_EQ(d.NdatsJk.skip_l1_flags[0], 1);
       EXPECT_EQ(d.SekkeiJk.traction_tie_count, 4);
       EXPECT_EQ(d.SindoJk.clay_compare_upper, 1);
       EXPECT_EQ(d.HikaeJk.loading_width, 10.0);
     }},
    {6, 81, 0, 1, 3,  // kh from factors, apparent formula, slab checked by allowable stress
     [](const TestProject& p) {
       const DesignData& d = p.design;
       check_upgraded(d);
       EXPECT_EQ(p.info.calc_mode, 0) << "no record 3 before version 9";
       EXPECT_EQ(d.HikaeJk.yield_stress[2], 0);
       EXPECT_EQ(d.HikaeJk.allowable_disp[1], 15);
       // Entry 1 has a value and entry 2 stays 0, as for the rebar tension and the bond stress
       // below.
       EXPECT_EQ(d.HikaeJk.allowable_disp[2], 0);
       EXPECT_EQ(d.TaiJk.tensile_load_handling[0], 1);
       EXPECT_EQ(d.TaiJk.tensile_load_handling[1], 1);
       EXPECT_EQ(d.TaiJk.tensile_load_handling[2], 1);
       EXPECT_EQ(d.SekkeiJk.wall_friction_persistent[0], 20) << "record 46 follows the short record 43";
       EXPECT_EQ(d.SekkeiJk.anchorage_type, 1);
       EXPECT_EQ(d.HikaebanJk.safety_factor[1], 2.5);
       EXPECT_EQ(d.HikaebanJk.safety_factor[2], 2.0);
       EXPECT_EQ(d.HikaekumiJk.pipe_i[0], 100);
       EXPECT_EQ(d.HikaekumiJk.pipe_spare[1], 8);
       EXPECT_EQ(d.HikaebanJk.rebar_allowable_tension[1], 270);
       EXPECT_EQ(d.HikaebanJk.rebar_allowable_tension[2], 0);
       EXPECT_EQ(d.HikaebanJk.bar_diameter[1], 4);
       EXPECT_EQ(d.HikaebanJk.concrete_allowable_compression[1], 12);
       EXPECT_EQ(d.HikaebanJk.concrete_allowable_shear[1], 0.59);
       EXPECT_EQ(d.HikaebanJk.concrete_allowable_bond[0], 1.6);
       EXPECT_EQ(d.HikaebanJk.concrete_allowable_bond[2], 0);
       EXPECT_EQ(d.HikaebanJk.load_factor[0][0], 1.2);
       EXPECT_EQ(d.HikaebanJk.load_factor[1][0], 1.1);
       EXPECT_EQ(d.HikaebanJk.structure_factor[0], 1.1);
       EXPECT_EQ(d.SekkeiJk.surcharge_passive[1], 1.5);
       EXPECT_EQ(d.SekkeiJk.arbitrary_ep_input, 0) << "record 82 is missing";
     }},
    {1, 30, 0, 1, 2,
     [](const TestProject& p) {
       const DesignData& d = p.design;
       EXPECT_EQ(d.TaiJk.old_format_flag, 2);
       // The step is 0.1 to the power of the decimals: 2 decimals give about 0.01, and the 0
       // decimals of the state 0 row give 1.0. std::pow is used instead of the literal 0.01
       // because EXPECT_EQ compares doubles exactly and the two differ in the last bits.
       EXPECT_EQ(d.TaiJk.distance_rounding, std::pow(0.1, 2));
       EXPECT_EQ(d.YaitaJk.pipe_piles[0].joint_type, 0) << "joint type 4 of the older edition";
       EXPECT_EQ(d.YaitaJk.pipe_piles[0].joint_spacing, 35);
       EXPECT_EQ(d.YaitaJk.pipe_piles[1].joint_spacing, 0);
       EXPECT_EQ(d.YaitaJk.pipe_piles[0].area, 0);
       EXPECT_EQ(d.HikaeJk.embedment_factor, 2.5);
       EXPECT_EQ(d.YaitaJk.embedment_rounding, 0.5);
       // The need for conversion does not follow the order of the state numbers: 0 and 2 need it,
       // 1 between them does not. A comparison such as "state below 3" would be wrong.
       EXPECT_FALSE(needs_si_conversion(p.info.file_version));
     }},
    {2, 27, 0, 1, 2,
     [](const TestProject& p) {
       EXPECT_EQ(p.design.FusyokuJk.member_years[2], 40);
       EXPECT_EQ(p.design.TaiJk.distance_rounding, 0.5);
       EXPECT_EQ(p.design.YaitaJk.digits, 6) << "kept for the unit conversion";
       EXPECT_TRUE(needs_si_conversion(p.info.file_version));
     }},
    {0, 28, 0, 1, 2,
     [](const TestProject& p) {
       EXPECT_EQ(p.design.TaiJk.distance_rounding, 1.0) << "0 decimals";
       EXPECT_EQ(p.design.TaiJk.old_format_flag, 0);
       EXPECT_EQ(p.design.SekkeiJk.water_unit_weight, 1.03);
       EXPECT_TRUE(needs_si_conversion(p.info.file_version));
     }},
};

TEST(ProjectFileVersions, EachStateReadsToItsValuesDefaultsAndMark) {
  for (const VersionCase& c : kVersionCases) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    auto project = test::make_project();
    OldFile file(c.state, c.calc_mode);
    // Created before the read, so that the notices raised by it land in the log.
    BoxLog log;
    const ProjectFileResult result = read_project_lines(file.lines(c.last_record), project->refs());
    const auto boxes = log.lines();
    // A failed ASSERT leaves the whole test, so the rows after a failing read are not run; the
    // trace names the state that stopped it.
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(project->app.modified_by_upgrade, c.modified);
    EXPECT_EQ(static_cast<int>(boxes.size()), c.boxes);
    // Each notice must carry the title 確認 between tabs. A box of another kind fails here even if
    // the number of boxes is right.
    for (const auto& box : boxes) EXPECT_NE(box.find("\t確認\t"), std::string::npos) << box;
    check_common(c, *project);
    c.check(*project);
  }
}

TEST(ProjectFileVersions, UpgradeNoticesNameWhatChanged) {
  auto project = test::make_project();
  BoxLog log;
  ASSERT_TRUE(read_project_lines(OldFile(9, 1).lines(26), project->refs()).ok);
  const auto boxes = log.lines();
  // Must stay an ASSERT: the lines below index up to boxes[2]. They also fix the order of the
  // notices: river mode, then direct input of the design seismic coefficient, then the apparent
  // formula.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_NE(boxes[0].find("本データは、河川モードのデータです。モードを切り替えました。"), std::string::npos);
  EXPECT_NE(boxes[1].find("設計震度は直接入力のみ可能です。特性値を設定してください。"), std::string::npos);
  EXPECT_NE(boxes[2].find("見かけの震度式は、荒井・横井の提案式のみ設定可能です。設定を変更しました。"), std::string::npos);
}

TEST(ProjectFileVersions, ShipTractionNoticeOnlyWhenTractionIsChecked) {
  for (const bool traction : {false, true}) {
    auto lines = OldFile(12, 0).lines(154);
    // Record 119 of the fixture checks the traction situation; turn it off for one run.
    if (!traction) {
      for (auto& line : lines) {
        // The record is found by its full text, not by its position. If the fixture's line
        // changes, nothing is replaced and the run without traction fails on the number of boxes.
        if (line == "1,150,2") line = "0,150,2";
      }
    }
    auto project = test::make_project();
    BoxLog log;
    ASSERT_TRUE(read_project_lines(lines, project->refs()).ok);
    const auto boxes = log.lines();
    // Both runs expect the setting and the mark, so the upgrade also happens silently; traction
    // decides only whether a notice appears.
    EXPECT_EQ(project->design.SekkeiJk.traction_anchor_check, 1);
    EXPECT_EQ(project->app.modified_by_upgrade, 1);
    ASSERT_EQ(boxes.size(), traction ? 1u : 0u);
    if (traction) {
      // The expected text holds a backslash followed by the letter n, not a line break, because
      // that is how a break appears in the logged line.
      EXPECT_NE(boxes[0].find("船舶のけん引力を考慮する場合、次の項目について必要であれば確認を行ってください。\\n\\n"
                              "船舶のけん引力作用時の任意土圧の設定\\n"),
                std::string::npos)
          << boxes[0];
    }
  }
}

// A file of this version always holds record 165, so the file that ends after
// record 164 is one of an earlier version.
TEST(ProjectFileVersions, FileEndingAfterRecord164SetsOnlyTheLastGroup) {
  auto project = test::make_project();
  // Starts from a value the read has to overwrite. Without the 42, a 0 afterwards could simply be
  // the initial content.
  project->design.HikaeJk.n_correlation = 42;
  ASSERT_TRUE(read_project_lines(OldFile(14, 0).lines(164), project->refs()).ok);
  EXPECT_EQ(project->design.HikaeJk.n_correlation, 0);
  EXPECT_EQ(project->design.HikaekumiJk.moment_method, 2);
  // The same version read to record 165 expects 0 in the table, so the early end of the file alone
  // causes the mark.
  EXPECT_EQ(project->app.modified_by_upgrade, 1);
}

}  // namespace
}  // namespace kpz
