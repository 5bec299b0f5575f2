// The CAL_RQD.DAT reader on files that the main program's project-file writer
// made: every kept field equals the design data it came from, whatever the
// variable-length records before it hold; cut files and wrong tags are refused.

#include <gtest/gtest.h>

#include <random>

#include "engines/kit/rounding.h"
#include "main/model/projectfile.h"
#include "reports/condprint/condition_reader.h"
#include "reports/condprint/condition_report.h"
#include "tests/engines/earthpressure/ep_harness.h"
#include "tests/main/model/project_fixture.h"

namespace kpz::condprint {
namespace {

using test::EngineFolder;

// Checks read_condition_file by a round trip: a project is opened, written out as CAL_RQD.DAT,
// read back, and compared field by field with the design data it came from. open_project,
// write_cal_rqd, read_in and expect_kept_fields are the four steps in that order. Further tests
// alter the lines or bytes between writing and reading, to see that damaged files end in a message
// box instead of a crash. Reading also sets the rounding method shared through kit, so tests that
// may change it put it back to 0.
std::unique_ptr<test::TestProject> open_project(const std::string& relative) {
  auto project = test::make_project();
  EXPECT_TRUE(openfile(test::source_path(relative), project->refs()).ok) << relative;
  return project;
}

// A failed ASSERT leaves only this helper; the calling test goes on, and its read then fails as
// well.
void write_cal_rqd(const std::filesystem::path& folder, test::TestProject& project) {
  ASSERT_EQ(write_text_lines(folder / "CAL_RQD.DAT", project_file_lines(project.refs())), "");
}

// Numbers are compared with exact equality, so they must come through the text file unchanged. The
// condition data keeps less than the design data: where only some entries of an array are kept,
// only those are compared.
void expect_kept_fields(const ConditionData& c, const DesignData& d, const ProjectInfoRecord& info) {
  const auto& sk = d.SekkeiJk;
  EXPECT_EQ(c.calc_mode, info.calc_mode);
  EXPECT_EQ(c.sekkei.design_standard, sk.design_standard);
  EXPECT_EQ(c.sekkei.review_persistent, sk.review_persistent);
  EXPECT_EQ(c.sekkei.review_seismic, sk.review_seismic);
  EXPECT_EQ(c.sekkei.water_unit_weight, sk.water_unit_weight);
  EXPECT_EQ(c.sekkei.surcharge_active[0], sk.surcharge_active[0]);
  EXPECT_EQ(c.sekkei.surcharge_active[1], sk.surcharge_active[1]);
  EXPECT_EQ(c.sekkei.surcharge_passive[0], sk.surcharge_passive[0]);
  EXPECT_EQ(c.sekkei.surcharge_passive[1], sk.surcharge_passive[1]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.sekkei.water_levels[i], sk.water_levels[i]);
  EXPECT_EQ(c.sekkei.residual_water_mode, sk.residual_water_mode);
  EXPECT_EQ(c.sekkei.superstructure_top, sk.superstructure_top);
  EXPECT_EQ(c.sekkei.sheet_pile_top, sk.sheet_pile_top);
  EXPECT_EQ(c.sekkei.tie_level, sk.tie_level);
  EXPECT_EQ(c.sekkei.seabed_level[0], sk.seabed_level[0]);
  EXPECT_EQ(c.sekkei.seabed_level[1], sk.seabed_level[1]);
  EXPECT_EQ(c.sekkei.seabed_slope, sk.seabed_slope);
  EXPECT_EQ(c.sekkei.cohesion_ref_level, sk.cohesion_ref_level);
  EXPECT_EQ(c.sekkei.calc_bottom_level, sk.calc_bottom_level);
  EXPECT_EQ(c.sekkei.anchorage_type, sk.anchorage_type);
  EXPECT_EQ(c.sekkei.rounding_method, sk.rounding_method);
  EXPECT_EQ(c.sekkei.review_traction, sk.review_traction);
  EXPECT_EQ(c.sekkei.traction_anchor_check, sk.traction_anchor_check);

  EXPECT_EQ(c.sindo.kh_input_mode, d.SindoJk.kh_input_mode);
  EXPECT_EQ(c.sindo.design_kh, d.SindoJk.design_kh);
  // Three of the four factors are compared; the fourth is not part of the comparison.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.sindo.kh_factors[i], d.SindoJk.kh_factors[i]);
  EXPECT_EQ(c.sindo.kh_rounding, d.SindoJk.kh_rounding);
  EXPECT_EQ(c.sindo.kh_digits, d.SindoJk.kh_digits);

  EXPECT_EQ(c.yaita.section_mode, d.YaitaJk.section_mode);
  EXPECT_EQ(c.yaita.grade, d.YaitaJk.grade);
  // The design data holds an array here and the reader keeps its first entry as a single number.
  EXPECT_EQ(c.yaita.yield_stress, d.YaitaJk.yield_stress[0]);
  EXPECT_EQ(c.tai.tie_type, d.TaiJk.tie_type);
  EXPECT_EQ(c.tai.tie_grade, d.TaiJk.tie_grade);
  // Both kept values come from the first row of the two-dimensional design array.
  EXPECT_EQ(c.tai.rod_yield_stress[0], d.TaiJk.rod_yield_stress[0][0]);
  EXPECT_EQ(c.tai.rod_yield_stress[1], d.TaiJk.rod_yield_stress[0][1]);
  EXPECT_EQ(c.tai.wale_yield_stress, d.TaiJk.wale_yield_stress[0]);
  EXPECT_EQ(c.hikae.section_mode, d.HikaeJk.section_mode);
  EXPECT_EQ(c.hikae.grade, d.HikaeJk.grade);
  EXPECT_EQ(c.hikae.yield_stress, d.HikaeJk.yield_stress[0]);
  EXPECT_EQ(c.hikae.allowable_disp_switch, d.HikaeJk.allowable_disp_switch);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.hikae.allowable_disp[i], d.HikaeJk.allowable_disp[i]);
  EXPECT_EQ(c.hikaekumi.pile_kind, d.HikaekumiJk.pile_kind);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(c.hikaekumi.pipe_grade[i], d.HikaekumiJk.pipe_grade[i]);
    EXPECT_EQ(c.hikaekumi.h_grade[i], d.HikaekumiJk.h_grade[i]);
  }

  const auto& f = d.FusyokuJk;
  EXPECT_EQ(c.fusyoku.cathodic_protection, f.cathodic_protection);
  EXPECT_EQ(c.fusyoku.protection_rate, f.protection_rate);
  EXPECT_EQ(c.fusyoku.protection_years, f.protection_years);
  EXPECT_EQ(c.fusyoku.front_years, f.front_years);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(c.fusyoku.front_rate[i], f.front_rate[i]);
    EXPECT_EQ(c.fusyoku.front_allowance[i], f.front_allowance[i]);
  }
  // The design arrays have six entries, of which the first four are checked.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c.fusyoku.member_rate[i], f.member_rate[i]) << i;
    EXPECT_EQ(c.fusyoku.member_years[i], f.member_years[i]) << i;
    EXPECT_EQ(c.fusyoku.member_allowance[i], f.member_allowance[i]) << i;
  }

  for (int side = 0; side < 2; ++side) {
    const auto& rows = side == 0 ? d.DosouJk.active_layers : d.DosouJk.passive_layers;
    const auto& kept = side == 0 ? c.active_layers : c.passive_layers;
    // Goes through all kMaxLayers rows, used or not, so a row shifted within the table shows up
    // even behind the last real layer.
    for (int r = 0; r < kMaxLayers; ++r) {
      SCOPED_TRACE(testing::Message() << "side " << side << " row " << r);
      EXPECT_EQ(kept[r].top_level, rows[r].top_level);
      // gamma and strength are arrays in the design data but named fields here: gamma holds wet
      // then saturated weight, strength holds friction angle, cohesion and gradient. Two swapped
      // columns fail here.
      EXPECT_EQ(kept[r].wet_unit_weight, rows[r].gamma[0]);
      EXPECT_EQ(kept[r].saturated_unit_weight, rows[r].gamma[1]);
      EXPECT_EQ(kept[r].soil_kind, rows[r].soil_kind);
      EXPECT_EQ(kept[r].friction_angle, rows[r].strength[0]);
      EXPECT_EQ(kept[r].cohesion, rows[r].strength[1]);
      EXPECT_EQ(kept[r].cohesion_gradient, rows[r].strength[2]);
    }
  }
}

// The reader fills c through the reference captured by the lambda. The defaults demand a clean
// read: exit code 0 and no message box. After an expected refusal c may be incomplete, so those
// tests ignore the returned value.
ConditionData read_in(const EngineFolder& folder, int expected_exit = 0, std::vector<std::string> boxes = {}) {
  ConditionData c;
  auto outcome = folder.run("", [&] { read_condition_file(c); });
  EXPECT_EQ(outcome.exit_code, expected_exit);
  EXPECT_EQ(outcome.boxes, boxes);
  return c;
}

TEST(ConditionReader, KeepsEveryFieldOfTheTemplateAndTheSample) {
  for (const char* file : {"data/新規.vk3", "data/samples/sample_quay_wall.vk3"}) {
    SCOPED_TRACE(file);
    // A new folder for each project, so the second read cannot pick up the first one's file.
    EngineFolder folder;
    auto project = open_project(file);
    write_cal_rqd(folder.path(), *project);
    expect_kept_fields(read_in(folder), project->design, project->info);
  }
}

// Every kept field set to a value of its own, behind variable-length records of
// every kind: selection lists of -1 and of three members, tables with rows.
TEST(ConditionReader, FindsEveryFieldBehindVariableRecords) {
  EngineFolder folder;
  auto project = open_project("data/samples/sample_quay_wall.vk3");
  DesignData& d = project->design;
  project->info.calc_mode = 1;
  project->ties[0][0] = 1;  // all selected: one line
  // Clears the "all selected" entry so that the single members set below count.
  project->ties[1][0] = 0;
  project->ties[1][2] = project->ties[1][5] = project->ties[1][7] = 1;  // three members: four lines
  // Rows in these tables lengthen the file ahead of later records. A reader that went by fixed
  // line numbers would then take values from the wrong lines.
  d.NdatsJk.grid_set_a[0][0].count = 2;
  d.NdatsJk.grid_set_b[4][2].count = 3;
  d.NdatsJk.grid_e[2].count = 1;
  // From here on fields get values that differ from their neighbours where the type allows, so
  // reading an adjacent cell is noticed.
  d.SekkeiJk.design_standard = 1;
  d.SekkeiJk.seabed_slope = -1.25;
  d.SekkeiJk.surcharge_passive = {2.5, 1.5};
  d.SekkeiJk.anchorage_type = 2;
  d.SekkeiJk.rounding_method = 1;
  d.SekkeiJk.review_traction = 1;
  d.SekkeiJk.traction_anchor_check = 1;
  d.SindoJk.kh_input_mode = 1;
  d.SindoJk.kh_factors = {0.15, 1.2, 0.8, 0};
  d.SindoJk.kh_rounding = 1;
  d.SindoJk.kh_digits = 3;
  d.YaitaJk.yield_stress[0] = 312.5;
  d.TaiJk.rod_yield_stress[0] = {241, 221, 0};
  d.TaiJk.wale_yield_stress[0] = 236;
  d.HikaeJk.yield_stress[0] = 301;
  d.HikaeJk.allowable_disp_switch = 1;
  d.HikaeJk.allowable_disp = {3, 4, 5.5, 0};
  d.HikaekumiJk.pile_kind = 1;
  d.HikaekumiJk.pipe_grade = {1, 0, 0};
  d.HikaekumiJk.h_grade = {0, 1, 0};
  d.FusyokuJk.cathodic_protection = 1;
  d.FusyokuJk.protection_rate = 0.9;
  d.FusyokuJk.protection_years = 30;
  // The trailing zeros fill the two entries that are not compared; the first four differ from each
  // other to expose a shifted index.
  d.FusyokuJk.member_rate = {0.011, 0.012, 0.013, 0.014, 0, 0};
  d.FusyokuJk.member_years = {41, 42, 43, 44, 0, 0};
  d.FusyokuJk.front_allowance = {1.5, 2.5, 0};
  d.FusyokuJk.member_allowance = {1.1, 1.2, 1.3, 1.4, 0, 0};
  write_cal_rqd(folder.path(), *project);
  // Starts from 0 while the project asks for method 1, so the check after the read proves that the
  // reader made the change.
  kit::set_rounding_method(0);
  const ConditionData c = read_in(folder);
  expect_kept_fields(c, d, project->info);
  EXPECT_EQ(c.sekkei.seabed_slope, -1.25);
  EXPECT_EQ(kit::rounding_method(), 1);  // the switch follows record 111
  // The setting outlives this test within the process, so it is restored for the ones that follow.
  kit::set_rounding_method(0);
}

TEST(ConditionReader, QuotedTitleDoesNotShiftTheCells) {
  EngineFolder folder;
  auto project = open_project("data/samples/sample_quay_wall.vk3");
  auto lines = project_file_lines(project->refs());
  // A quoted cell may contain commas, and a doubled quote stands for one quote character.
  // Splitting at every comma would give four cells here instead of one.
  lines[1] = "\"岸壁,A-1 \"\"改\"\",1,2\"";
  lines[2] = "0";
  ASSERT_EQ(write_text_lines(folder / "CAL_RQD.DAT", lines), "");
  const ConditionData c = read_in(folder);
  EXPECT_EQ(c.title, "岸壁,A-1 \"改\",1,2");
  // Comparing all the other fields as well shows that the records after the title are still found
  // in their places.
  expect_kept_fields(c, project->design, project->info);
}

TEST(ConditionReader, RefusesMissingCutAndForeignFiles) {
  EngineFolder folder;
  // The folder is still empty at this point, so this is the missing-file case; it has to come
  // before anything is written.
  read_in(folder, 1, {"error\t(ERROR)-設計条件ﾌｧｲﾙ(CAL_RQD.DAT)がｵｰﾌﾟﾝできません.\tOK"});

  auto project = open_project("data/samples/sample_quay_wall.vk3");
  const auto whole = project_file_lines(project->refs());
  // Cuts after the first line, inside the file and just before its last line. Even one missing
  // line must be refused.
  for (std::size_t keep : {std::size_t{1}, std::size_t{100}, whole.size() - 1}) {
    SCOPED_TRACE(keep);
    std::vector<std::string> cut(whole.begin(), whole.begin() + keep);
    ASSERT_EQ(write_text_lines(folder / "CAL_RQD.DAT", cut), "");
    read_in(folder, 1, {"error\t(ERROR)-設計条件ﾌｧｲﾙ(CAL_RQD.DAT)のデータが不足しています.\tOK"});
  }

  auto foreign = whole;
  // Everything after the first line stays intact, so the version message can come only from the
  // tag.
  foreign[0] = "\"<14>\"";
  ASSERT_EQ(write_text_lines(folder / "CAL_RQD.DAT", foreign), "");
  read_in(folder, 1, {"error\t(ERROR)-設計条件ﾌｧｲﾙ(CAL_RQD.DAT)のバージョンが違います.\tOK"});
}


// Whatever the bytes, the reader and the whole step end normally or with one box:
// files cut at any byte and files with a line replaced by garbage.
TEST(ConditionReader, SurvivesCutAndGarbledFiles) {
  EngineFolder folder;
  std::filesystem::copy_file(test::source_path("data/Furyoku.dat"), folder / "Furyoku.dat");
  auto project = open_project("data/samples/sample_quay_wall.vk3");
  std::string whole;
  // The file is put together as CP932 bytes with CRLF line ends, because the damage below is done
  // to bytes and may split a two-byte character.
  for (const auto& line : project_file_lines(project->refs())) whole += to_cp932_lossy(line) + "\r\n";
  // With a fixed seed mt19937 yields the same numbers on each run, so a failure can be repeated
  // from the trial number in its message.
  std::mt19937 random(22);
  // Covers oversized and negative numbers, unbalanced quotes, a row of empty cells, nan and inf,
  // and a number of 300 digits.
  const std::string garbage[] = {"999999999", "-5", "\"", "\"\"\"", ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", "#", "1e308,nan,inf",
                                 std::string(300, '9'), "\x81", "\x82\xa0\x82"};
  for (int trial = 0; trial < 300; ++trial) {
    std::string bytes = whole;
    if (trial % 2 == 0) {
      // The remainder is always below the full size, so an even trial loses at least one byte and
      // may leave an empty file.
      bytes.resize(random() % whole.size());
    } else {
      auto lines = split_lines(whole);
      // Exactly one line is replaced; the rest of the file keeps its content and order.
      lines[random() % lines.size()] = garbage[random() % std::size(garbage)];
      bytes.clear();
      for (const auto& line : lines) bytes += line + "\r\n";
    }
    ASSERT_EQ(write_file_bytes_atomic(folder / "CAL_RQD.DAT", bytes), "");
    const auto outcome = folder.run("", [] { make_condition_report(); });
    // Both exit codes are allowed, since a replaced line may still be readable. What must hold is
    // that the step ends in one of these two ways with no more than one box.
    EXPECT_TRUE(outcome.exit_code == 0 || outcome.exit_code == 1) << trial;
    EXPECT_LE(outcome.boxes.size(), 1u) << trial;
  }
  // A trial that got as far as the rounding record may have changed the shared setting.
  kit::set_rounding_method(0);
}

}  // namespace
}  // namespace kpz::condprint
