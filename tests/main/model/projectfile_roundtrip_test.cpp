// Writing: the template and the sample are exactly what the writer makes of
// them, a saved project reopens to the same data, and the writer keeps the
// record structure whatever the data hold.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "main/model/projectfile_items.h"
#include "platform/textio.h"
#include "tests/main/cp932_lines.h"
#include "tests/main/model/project_fixture.h"

namespace kpz {
namespace {

using test::BoxLog;
using test::ScratchFolder;

// 1-based line numbers of a file this version writes, as the record table lays it out.
constexpr int kTitleLine = 2;
constexpr int kRecord4Line = 4;
constexpr int kRecord7Line = 7;
constexpr int kRecord14Line = 55;
constexpr int kRecord22Line = 109;          // corrosion: item 1 the protection rate, a fraction
constexpr int kFirstActiveLayerLine = 110;  // record 23, 15 lines
constexpr int kFirstForceLine = 140;        // record 25, 3 lines
// Each entry of these lists has a line of its own, so their length decides where all later records
// begin.
constexpr int kTieListsLine = 152;          // records 33 to 35 follow record 32 (line 151)
// In the quay-wall example, whose selection lists are all "-1".
constexpr int kRecord5Line = 5;
constexpr int kFrontPipeRowsLine = 28;  // record 10
constexpr int kRecord15Line = 56;
constexpr int kAnchorPipeRowsLine = 77;       // record 18
// From here on the numbers hold only while each selection list takes a single line. A list with
// two chosen entries takes three lines, the count and two indexes, and moves everything below it
// down by two.
constexpr int kWallFrictionLine = 164;        // record 46
constexpr int kReplacementLayersLine = 176;   // record 58
constexpr int kAnchorWallFrictionLine = 191;  // record 59
constexpr int kJointEfficiencyLine = 273;     // record 125

// A file that cannot be read is recorded as a failure and gives an empty list, so the caller does
// not dereference an empty optional.
std::vector<std::string> read_lines(const std::filesystem::path& path) {
  auto lines = read_text_lines(path);
  EXPECT_TRUE(lines.has_value()) << path;
  return lines.value_or(std::vector<std::string>{});
}

// A project the pages can make rounds by units above 0.
void give_rounding_units(DesignData& design) {
  // Called by the tests that start from a bare make_project() and read their lines back. Tests
  // that open the template get 0.5 for YaitaJk and TaiJk from there.
  design.TaiJk.distance_rounding = design.YaitaJk.embedment_rounding = design.HikaeJk.embedment_rounding = 0.5;
}

TEST(ProjectFileTemplate, WrittenAndReadAgainIsByteIdentical) {
  auto project = test::make_project();
  ASSERT_TRUE(openfile(test::template_path(), project->refs()).ok);
  EXPECT_EQ(project->info.file_version, 15);
  EXPECT_EQ(project->app.modified_by_upgrade, 0);
  // Comparing bytes covers the encoding, the line ends and the spelling of every number at once.
  // Any change to the writer's format therefore means saving the template and the samples again.
  EXPECT_EQ(test::cp932_crlf(project_file_lines(project->refs())), *read_file_bytes(test::template_path()));
}

// The ranges the condition-file writers and the pages take for granted.
TEST(ProjectFileTemplate, HoldsTheDefaultsOfANewProject) {
  auto project = test::make_project();
  ASSERT_TRUE(openfile(test::template_path(), project->refs()).ok);
  const DesignData& d = project->design;
  EXPECT_EQ(project->info.title, std::string(36, ' '));
  EXPECT_EQ(project->info.calc_mode, 0);
  EXPECT_EQ(d.SekkeiJk.review_persistent, 1);
  EXPECT_EQ(d.SekkeiJk.water_unit_weight, 10.1);
  EXPECT_EQ(d.SekkeiJk.wall_friction_persistent[0], 15);
  EXPECT_EQ(d.SekkeiJk.wall_friction_persistent[1], -15);
  // Where several settings are valid, the test pins the permitted range and not the value, so the
  // template may change inside it.
  EXPECT_TRUE(d.SindoJk.kh_digits == 2 || d.SindoJk.kh_digits == 3);
  EXPECT_TRUE(d.SindoJk.hydrodynamic_switch == 1 || d.SindoJk.hydrodynamic_switch == 2);
  EXPECT_EQ(d.SindoJk.apparent_kh_mode, 3);
  EXPECT_TRUE(d.HikaeJk.kh_method >= 0 && d.HikaeJk.kh_method <= 7);
  EXPECT_TRUE(d.HikaekumiJk.kh_method >= 0 && d.HikaekumiJk.kh_method <= 7);
  EXPECT_TRUE(d.HikaeJk.pile_embedment_method >= 0 && d.HikaeJk.pile_embedment_method <= 2);
  EXPECT_TRUE(d.HikaekumiJk.install_method >= 1 && d.HikaekumiJk.install_method <= 4);
  EXPECT_TRUE(d.HikaekumiJk.tip_method >= 1 && d.HikaekumiJk.tip_method <= 6);
  EXPECT_EQ(d.HikaekumiJk.k_reduction, 0);
  EXPECT_EQ(d.HikaebanJk.surcharge_in_angle[0], 1);
  EXPECT_EQ(d.HikaebanJk.section_method, 1);
  // The expected value follows from the section mode: 1 for modes 0 and 2, otherwise 0. The two
  // fields have to be changed together in the template.
  EXPECT_EQ(d.HikaeJk.joint_efficiency_mode, d.HikaeJk.section_mode == 0 || d.HikaeJk.section_mode == 2 ? 1 : 0);
  EXPECT_EQ(d.YaitaJk.embedment_rounding, 0.5);
  EXPECT_EQ(d.TaiJk.distance_rounding, 0.5);
  EXPECT_EQ(d.HikaebanJk.safety_factor[0], 2.5);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(d.YaitaJk.pipe_piles[row].joint_type, 1) << "a cleared pipe row";
  for (int kind = 0; kind < kTieKinds; ++kind) {
    // Index 0 stands for "all" and the entries run from 1 to the count, hence the <= in the loop.
    // Reading "all" sets index 0 and each entry as well.
    for (int j = 0; j <= project->tie_counts[kind]; ++j) EXPECT_EQ(project->ties[kind][j], 1);
  }
  for (int j = 0; j <= project->wale_count; ++j) EXPECT_EQ(d.TaiJk.wale_selected[j], 1);
  EXPECT_EQ(d.DosouJk.layer_counts[0], 0);
}

TEST(ProjectFileSample, IsASavedQuayWallThatReadsBackUnchanged) {
  const auto path = test::source_path("data/samples/sample_quay_wall.vk3");
  auto project = test::make_project();
  ASSERT_TRUE(openfile(path, project->refs()).ok);
  EXPECT_EQ(test::cp932_crlf(project_file_lines(project->refs())), *read_file_bytes(path));
  const DesignData& d = project->design;
  EXPECT_EQ(project->app.modified_by_upgrade, 0);
  // The difference of two decimal levels can carry float noise, as 3.1 - 0.2 gives
  // 2.9000000000000004, so this is not an exact comparison.
  EXPECT_NEAR(d.SekkeiJk.superstructure_top - d.SekkeiJk.seabed_level[0], 10.0, 1e-9);
  EXPECT_GT(d.SekkeiJk.water_levels[0], d.SekkeiJk.water_levels[1]);
  EXPECT_GT(d.SindoJk.design_kh, 0);
  EXPECT_EQ(d.SekkeiJk.review_seismic, 1);
  EXPECT_EQ(d.SekkeiJk.anchorage_type, SekkeiJkRecord::kAnchorPile);
  EXPECT_EQ(d.TaiJk.tie_type, TaiJkRecord::kTieRod);
  // The flags start afresh for each table, so the active and the passive side must both hold a
  // sandy and a clayey layer. A row counts only if it has the strength its kind uses: strength[0]
  // for sand, strength[1] for clay.
  for (const auto* layers : {&d.DosouJk.active_layers, &d.DosouJk.passive_layers}) {
    bool sand = false, clay = false;
    for (const DosouRow& row : *layers) {
      sand |= row.soil_kind == DosouRow::kSandy && row.gamma[1] > 0 && row.strength[0] > 0;
      clay |= row.soil_kind == DosouRow::kClayey && row.gamma[1] > 0 && row.strength[1] > 0;
    }
    EXPECT_TRUE(sand && clay);
  }
  EXPECT_GE(d.DosouJk.layer_counts[0], 2);
  EXPECT_GE(d.DosouJk.layer_counts[1], 2);
}

TEST(ProjectFileSample, TheDeflectionCurveSampleIsASavedProject) {
  const auto path = test::source_path("data/samples/sample_deflection_curve.vk3");
  auto project = test::make_project();
  ASSERT_TRUE(openfile(path, project->refs()).ok);
  EXPECT_EQ(test::cp932_crlf(project_file_lines(project->refs())), *read_file_bytes(path));
  // Byte identity alone would also hold for a sample saved with quite different settings. These
  // checks pin the choices that make it the example of its method, here the deflection curve with
  // both the seismic and the traction review.
  const DesignData& d = project->design;
  EXPECT_EQ(d.SekkeiJk.embedment_method, SekkeiJkRecord::kDeflectionCurve);
  EXPECT_EQ(d.YaitaJk.grade, YaitaJkRecord::kGrade390) << "SP-VIL passes the method's moments only in SYW390";
  EXPECT_EQ(d.SekkeiJk.review_seismic, 1);
  EXPECT_EQ(d.SekkeiJk.review_traction, 1);
  EXPECT_EQ(d.SekkeiJk.traction_anchor_check, 1);
  EXPECT_GT(d.SekkeiJk.traction_force, 0.0);
  EXPECT_EQ(d.YaitaJk.moment_level_count, 3);
}

TEST(ProjectFileSample, TheAnchorSlabSampleIsASavedProject) {
  const auto path = test::source_path("data/samples/sample_anchor_slab.vk3");
  auto project = test::make_project();
  ASSERT_TRUE(openfile(path, project->refs()).ok);
  EXPECT_EQ(test::cp932_crlf(project_file_lines(project->refs())), *read_file_bytes(path));
  const DesignData& d = project->design;
  EXPECT_EQ(d.SekkeiJk.anchorage_type, SekkeiJkRecord::kAnchorSlab);
  // Levels grow upwards, so the bottom of the slab has the smaller value.
  EXPECT_LT(d.HikaebanJk.slab_bottom, d.HikaebanJk.slab_top);
  EXPECT_EQ(d.DosouJk.replacement_soil, 1);
  EXPECT_GT(d.DosouJk.backfill_top_width, 0.0);
  // A complete slab section, so that F6 runs out of the box.
  const HikaebanJkRecord& slab = d.HikaebanJk;
  EXPECT_DOUBLE_EQ(slab.thickness, 0.6);
  for (int bars : {HikaebanJkRecord::kBarsHorizontal, HikaebanJkRecord::kBarsVertical}) {
    EXPECT_DOUBLE_EQ(slab.cover[bars], 7.0) << bars;
    EXPECT_DOUBLE_EQ(slab.pitch[bars], 250.0) << bars;
    EXPECT_EQ(slab.bar_diameter[bars], HikaebanJkRecord::kD19) << bars;
  }
  // The factor 100 brings the thickness to the unit of the cover: 0.6 becomes 60 against a cover
  // of 7, which leaves 53.
  EXPECT_GT(slab.thickness * 100, slab.cover[0]) << "a positive effective depth";
}

TEST(ProjectFileSample, ThePhriPileSampleIsASavedProject) {
  const auto path = test::source_path("data/samples/sample_phri_pile.vk3");
  auto project = test::make_project();
  ASSERT_TRUE(openfile(path, project->refs()).ok);
  EXPECT_EQ(test::cp932_crlf(project_file_lines(project->refs())), *read_file_bytes(path));
  const DesignData& d = project->design;
  EXPECT_EQ(d.SekkeiJk.anchorage_type, SekkeiJkRecord::kAnchorPile);
  // The embedment method, the way its coefficient is found and the pile section belong together in
  // this example; changing one of them in the sample makes it show another calculation.
  EXPECT_EQ(d.HikaeJk.pile_embedment_method, HikaeJkRecord::kSGround);
  EXPECT_EQ(d.HikaeJk.kc_method, HikaeJkRecord::kKcNIncrease);
  EXPECT_EQ(d.HikaeJk.section_mode, HikaeJkRecord::kPipePiles);
  EXPECT_EQ(d.TaiJk.distance_input, 1);
  EXPECT_DOUBLE_EQ(d.TaiJk.distance, 14.5);
}

TEST(ProjectFileSample, TheCoupledPileSampleIsASavedProject) {
  const auto path = test::source_path("data/samples/sample_coupled_piles.vk3");
  auto project = test::make_project();
  ASSERT_TRUE(openfile(path, project->refs()).ok);
  EXPECT_EQ(test::cp932_crlf(project_file_lines(project->refs())), *read_file_bytes(path));
  const DesignData& d = project->design;
  EXPECT_EQ(d.SekkeiJk.anchorage_type, SekkeiJkRecord::kCoupledPiles);
  const HikaekumiJkRecord& k = d.HikaekumiJk;
  EXPECT_EQ(k.calc_method, HikaekumiJkRecord::kAxialAndLateral);
  EXPECT_EQ(k.install_method, HikaekumiJkRecord::kDriven);
  EXPECT_EQ(k.pile_kind, HikaekumiJkRecord::kPipePile);
  // As with the slab, the bottom of the cap must lie below its top.
  EXPECT_LT(k.cap_bottom, k.cap_top);
  EXPECT_EQ(d.DosouJk.active_layer_bearing[1].nsf_push, DosouBearingRow::kSupportNsf);
  EXPECT_EQ(d.DosouJk.active_layer_bearing[2].nsf_push, DosouBearingRow::kBearingLayer);
}

TEST(ProjectFileSample, TheSectionExamplesAreSavedProjects) {
  // The two examples differ in the section of the wall and in the calculation mode, so one loop
  // serves both, and the file name in each message tells which one failed.
  struct Case {
    const char* file;
    int section_mode;
    int calc_mode;
  } cases[] = {{"data/samples/sample_rowe.vk3", YaitaJkRecord::kSteelPicked, 0},
               {"data/samples/sample_river_pipe.vk3", YaitaJkRecord::kSteelPipe, ProjectInfoRecord::kRiverMode}};
  for (const auto& c : cases) {
    const auto path = test::source_path(c.file);
    auto project = test::make_project();
    ASSERT_TRUE(openfile(path, project->refs()).ok) << c.file;
    EXPECT_EQ(test::cp932_crlf(project_file_lines(project->refs())), *read_file_bytes(path)) << c.file;
    EXPECT_EQ(project->design.YaitaJk.section_mode, c.section_mode) << c.file;
    EXPECT_EQ(project->info.calc_mode, c.calc_mode) << c.file;
  }
}

// Every item of a full project moved to a value of its own: a read followed by
// a save must put each one back in its place. Values with an upper bound or tied
// to another take one of their own inside their domain.
TEST(ProjectFileRoundTrip, EveryItemOfASavedProjectReadsBackToItsPlace) {
  std::vector<std::string> lines = read_lines(test::source_path("data/samples/sample_quay_wall.vk3"));
  // One counter feeds nearly all items, so no two of them share a number and an item that lands in
  // the wrong field shows up in the comparison. It starts at 100 to give plain three-digit numbers
  // that the writer spells the same way.
  int next = 100;
  // A second, small counter for items with a low upper bound. Three items use it and get 1, 2 and
  // 3, well inside both limits.
  int next_percent = 1;
  auto below_one = [&] {
    // With next at 100 this moves on to 101, returns "0.101" and leaves 102 for the next item. One
    // step is enough, as the number after a multiple of ten is not one itself.
    if (next % 10 == 0) ++next;  // a trailing zero would not be written back
    return "0." + std::to_string(next++);
  };
  // Items below 1: the protection rate, the friction angles of the soil rows and
  // the walls, the clay failure angles, the seabed slope, the pipe walls (thinner
  // than half their diameter), the joint efficiencies.
  auto below_one_at = [](int line, std::size_t k) {
    const bool soil_row = (line >= kFirstActiveLayerLine && line < kFirstForceLine) ||
                          (line >= kReplacementLayersLine && line < kReplacementLayersLine + 15);
    // Two tables of six pipe rows. Item 1 is the wall thickness; below 1 it stays far under half
    // of the three-digit diameter.
    const bool pipe_row = (line >= kFrontPipeRowsLine && line < kFrontPipeRowsLine + 6) ||
                          (line >= kAnchorPipeRowsLine && line < kAnchorPipeRowsLine + 6);
    return (line == kRecord22Line && k == 1) || (line == kRecord4Line && k >= 8) || (line == kRecord5Line && k == 10) ||
           (soil_row && k == 4) || (pipe_row && k == 1) || (line == kRecord15Line && k == 10) ||
           line == kWallFrictionLine || line == kAnchorWallFrictionLine || (line == kJointEfficiencyLine && k >= 1);
  };
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const int line = static_cast<int>(index) + 1;
    const auto items = split_project_items({lines[index]});
    // A line with one item is the tag, the title, a count or a list entry. Another number in a
    // count would change how many lines the reader expects after it.
    if (items.size() < 2) continue;  // counts and lists keep the structure
    std::string rebuilt;
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (k > 0) rebuilt += ',';
      const bool exponent = (line == kRecord7Line || line == kRecord14Line) && k == 4;
      // The special cases are tested before the running number. An item with a restricted range
      // that is not caught by one of these branches would get a value of 100 or more, and the
      // reader could refuse the whole file.
      if (items[k].quoted) {
        // The splitter strips the quotes, so they have to be put back for the line to match what
        // the writer makes.
        rebuilt += '"' + items[k].text + '"';
      } else if (exponent) {
        rebuilt += "0";  // every save writes 0 there
      } else if (below_one_at(line, k)) {
        rebuilt += below_one();
      } else if (line == kRecord22Line && (k == 6 || k == 10 || k == 12)) {
        rebuilt += std::to_string(next_percent++);  // the reduction rates, at most 100 %; the digits, at most 15
      } else if (line == kRecord5Line && (k == 1 || k == 8 || k == 9)) {
        rebuilt += "-" + std::to_string(next++);  // L.W.L. below H.W.L.; the seabeds below the tie and the crown
      } else {
        rebuilt += std::to_string(next++);
      }
    }
    lines[index] = rebuilt;
  }
  auto project = test::make_project();
  const ProjectFileResult read = read_project_lines(lines, project->refs());
  ASSERT_TRUE(read.ok) << read.error;
  // Reading and writing are tested together: a field that is skipped, swapped or rounded on either
  // way leaves a line that differs from the one that went in.
  EXPECT_EQ(project_file_lines(project->refs()), lines);
  EXPECT_EQ(project->app.modified_by_upgrade, 0);
}

TEST(ProjectFileRoundTrip, SelectionListsAreWrittenAsAllOrCountAndIndexes) {
  // Kind 1 entries 3 and 7, kind 2 "all", kinds 3 and 4 nothing: "2, 3, 7, -1, 0, 0".
  auto project = test::make_project();
  project->ties[0][3] = project->ties[0][7] = 1;
  project->ties[1][0] = 1;
  project->ties[1][5] = 1;   // ignored beside "all"
  project->ties[3][2] = 2;   // only 1 counts as set
  project->ties[3][9] = 1;   // beyond the 6 entries of kind 4
  // All wales are cleared first, so the list holds exactly the two entries set below, whatever the
  // new project started with.
  project->design.TaiJk.wale_selected = {};
  // Entry 20 is set before entry 1, yet the file lists them in ascending order.
  project->design.TaiJk.wale_selected[20] = 1;
  project->design.TaiJk.wale_selected[1] = 1;
  give_rounding_units(project->design);
  const auto lines = project_file_lines(project->refs());
  // In order: kind 1 as count 2 with entries 3 and 7, kind 2 as -1 for "all", kinds 3 and 4 as
  // count 0, then the wales as count 2 with entries 1 and 20.
  const std::vector<std::string> expected = {"2", "3", "7", "-1", "0", "0", "2", "1", "20"};
  // Ends the test before the loop would index past the last line.
  ASSERT_GE(lines.size(), kTieListsLine + expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[kTieListsLine - 1 + i], expected[i]) << i;

  auto reread = test::make_project();
  ASSERT_TRUE(read_project_lines(lines, reread->refs()).ok);
  EXPECT_EQ(reread->ties[0][3], 1);
  EXPECT_EQ(reread->ties[0][7], 1);
  EXPECT_EQ(reread->ties[0][0], 0);
  // "All" comes back as index 0 and every entry set, so the single entry 5 that was set beside it
  // leaves no trace of its own.
  for (int j = 0; j <= reread->tie_counts[1]; ++j) EXPECT_EQ(reread->ties[1][j], 1);
  EXPECT_EQ(reread->ties[3][2], 0);
  EXPECT_EQ(reread->design.TaiJk.wale_selected[1], 1);
  EXPECT_EQ(reread->design.TaiJk.wale_selected[20], 1);
  EXPECT_EQ(reread->design.TaiJk.wale_selected[0], 0);
  // The ignored settings were dropped by the first save, so a second one writes the same lines.
  EXPECT_EQ(project_file_lines(reread->refs()), lines);
}

TEST(ProjectFileWriter, TitleAndNamesKeepTheirFieldsAndTheRecordStructure) {
  struct Case {
    std::string title;
    std::string name;
    std::string title_line;
    std::string name_item;
  };
  // The title is trimmed first and cut to 30 characters afterwards: with the cut first, the two
  // leading blanks would cost two of the A's. The title is not padded, while a name is always
  // filled with blanks or cut to 20 characters. In the last row a character that CP932 lacks
  // becomes "?", and a name of 21 characters loses its last one.
  const Case cases[] = {
      {"  " + std::string(40, 'A'), "Pa", "\"" + std::string(30, 'A') + "\"", "\"Pa                  \""},
      {"      ", "", "\"\"", "\"" + std::string(20, ' ') + "\""},
      {"第\"2\"岸壁,北", "牽引\n力", "\"第'2'岸壁,北\"", "\"牽引 力                \""},
      {"𠮷野家岸壁", "名前が二十文字を超える外力の名称です、長い", "\"?野家岸壁\"", "\"名前が二十文字を超える外力の名称です、長\""},
  };
  for (const Case& c : cases) {
    auto project = test::make_project();
    ASSERT_TRUE(openfile(test::template_path(), project->refs()).ok);
    project->info.title = c.title;
    project->design.GairyokuJk.persistent_forces[0].name = c.name;
    const auto lines = project_file_lines(project->refs());
    EXPECT_EQ(lines[kTitleLine - 1], c.title_line) << c.title;
    // The name is the first item of its record, followed by the three zeros of a force that has
    // not been set.
    EXPECT_EQ(lines[kFirstForceLine - 1], c.name_item + ",0,0,0") << c.name;
    auto reread = test::make_project();
    ASSERT_TRUE(read_project_lines(lines, reread->refs()).ok) << c.title;
    // An unreplaced quote or line break would split a record and shift all items after it; equal
    // lines after a reread show that each record kept its length.
    EXPECT_EQ(project_file_lines(reread->refs()), lines) << "the structure holds";
  }
}

TEST(ProjectFileWriter, SoilStrengthsTheKindDoesNotUseAreClearedInMemoryToo) {
  auto project = test::make_project();
  // A reference into the project and not a copy, since the test later looks at what the writer did
  // to these rows.
  auto& rows = project->design.DosouJk.active_layers;
  // The rows give every strength a value, so what is missing from the file was cleared by the
  // writer. Sand keeps the first strength, clay the second and third, a c-phi soil all three and
  // solidified soil only the first.
  rows[0] = DosouRow{3, {18, 20, 0}, DosouRow::kSandy, {30, 5, 0.5, 0}};
  rows[1] = DosouRow{-4, {16, 16, 0}, DosouRow::kClayey, {30, 25, 2, 0}};
  rows[2] = DosouRow{-8, {17, 18, 0}, DosouRow::kCPhi, {20, 10, 1, 0}};
  rows[3] = DosouRow{-9, {17, 18, 0}, DosouRow::kSolidified, {40, 10, 1, 0}};
  const auto lines = project_file_lines(project->refs());
  EXPECT_EQ(lines[kFirstActiveLayerLine - 1], "3,18,20,0,30,0,0");
  EXPECT_EQ(lines[kFirstActiveLayerLine], "-4,16,16,1,0,25,2");
  EXPECT_EQ(lines[kFirstActiveLayerLine + 1], "-8,17,18,2,20,10,1");
  EXPECT_EQ(lines[kFirstActiveLayerLine + 2], "-9,17,18,3,40,0,0");
  // The memory has to match the file, or the open project would differ from the same project after
  // it is reopened.
  EXPECT_EQ(rows[0].strength[1], 0);
  EXPECT_EQ(rows[1].strength[0], 0);
  EXPECT_EQ(project_file_lines(project->refs()), lines) << "saving twice gives the same text";
}

TEST(ProjectFileWriter, CountsBeyondTheirTablesAreCutBack) {
  auto project = test::make_project();
  give_rounding_units(project->design);
  // Both counts are far beyond their tables. The reader refuses a count above 16 rows or 101
  // levels, so writing 40 or 500 would give a file that cannot be opened again.
  project->design.NdatsJk.grid_set_a[2][0].count = 40;
  project->design.YaitaJk.moment_level_count = 500;
  const auto lines = project_file_lines(project->refs());
  // The count is cut back in the project too and not just in the text, so the data in memory agree
  // with what was saved.
  EXPECT_EQ(project->design.NdatsJk.grid_set_a[2][0].count, 16);
  EXPECT_EQ(project->design.YaitaJk.moment_level_count, 101);
  auto reread = test::make_project();
  ASSERT_TRUE(read_project_lines(lines, reread->refs()).ok);
  EXPECT_EQ(reread->design.NdatsJk.grid_set_a[2][0].count, 16);
  EXPECT_EQ(reread->design.YaitaJk.moment_level_count, 101);
}

TEST(ProjectFileSave, WritesCp932WithCrLfAndReplacesTheOldFile) {
  ScratchFolder folder;
  // The file name itself is not ASCII, so the test also covers a path with Japanese characters.
  const auto path = folder / "岸壁.vk3";
  test::write_bytes(path, "old");
  auto project = test::make_project();
  ASSERT_TRUE(openfile(test::template_path(), project->refs()).ok);
  project->info.title = "北岸壁";
  ASSERT_TRUE(savefile(path, project->refs()).ok);
  const std::string bytes = *read_file_bytes(path);
  // The tag takes 8 bytes: two quotes, four characters, CR and LF. The title line then takes 10:
  // three characters of two bytes each, two quotes and the line end.
  EXPECT_EQ(bytes.substr(0, 8), "\"<15>\"\r\n");
  EXPECT_EQ(bytes.substr(8, 10), "\"\x96\x6b\x8a\xdd\x95\xc7\"\r\n");  // 北岸壁 in CP932
  // Counts the entries of the folder; one means that the project is alone there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary left";
}

// A save that fails half-way (here: the file size limit of the process) keeps
// the previous project whole and says so.
TEST(ProjectFileSave, AFailedSaveLeavesTheOldFileWholeAndSaysSo) {
  ScratchFolder folder;
  const auto path = folder / "old.vk3";
  test::write_bytes(path, "previous project");
  auto project = test::make_project();
  ASSERT_TRUE(openfile(test::template_path(), project->refs()).ok);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal ignored
  // the write fails with an error instead, and that is the case to be tested. This has to happen
  // before the limit is lowered.
  auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  BoxLog log;
  rlimit small = saved;
  // Only the soft limit is lowered; the hard one stays as it was, so the process may raise the
  // soft limit again afterwards. 2048 bytes is less than the project needs, so the write stops
  // part-way.
  small.rlim_cur = 2048;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const ProjectFileResult result = savefile(path, project->refs());
  // The limit and the handler are put back before anything is checked. They apply to the whole
  // process, and an ASSERT that fails leaves the test at once, which would pass the small limit on
  // to later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);
  const auto boxes = log.lines();

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(*read_file_bytes(path), "previous project");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("保存エラー"), std::string::npos);
  EXPECT_NE(boxes[0].find("元のファイルは変更されていません。"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary left";
}

// Saving replaces the file by renaming a new one over it; that must neither pass
// over a write protection (a plain write into the file would fail) nor turn a
// link to the project into a file of its own, leaving the project unsaved.
TEST(ProjectFileSave, AWriteProtectedFileStaysAndALinkIsSavedThrough) {
  ScratchFolder folder;
  auto project = test::make_project();
  ASSERT_TRUE(openfile(test::template_path(), project->refs()).ok);

  const auto protected_file = folder / "protected.vk3";
  test::write_bytes(protected_file, "previous project");
  // Replaces all permission bits, so nobody may write to the file. The folder stays writable, and
  // a rename needs no more than that, so the writer has to look at the file's own permission.
  std::filesystem::permissions(protected_file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  {
    // The block limits the log to the refused save, so its single box cannot be mixed with
    // anything from the save through the link below.
    BoxLog log;
    EXPECT_FALSE(savefile(protected_file, project->refs()).ok);
    const auto boxes = log.lines();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("書き込みが禁止されたファイルです。"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("元のファイルは変更されていません。"), std::string::npos);
  }
  // The message claims that the file is unchanged; this checks that the claim is true.
  EXPECT_EQ(*read_file_bytes(protected_file), "previous project");

  const auto real = folder / "real.vk3";
  const auto link = folder / "link.vk3";
  test::write_bytes(real, "previous project");
  // A rename onto the link's own path would put a regular file in its place and leave real.vk3
  // with the old text. The writer has to follow the link to its target first, so the test checks
  // both that the link is still one and that the target has the new tag.
  std::filesystem::create_symlink(real, link);
  ASSERT_TRUE(savefile(link, project->refs()).ok);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_file_bytes(real)->substr(0, 6), "\"<15>\"");
}

TEST(ProjectFileSave, AnUnreachableFolderIsReported) {
  auto project = test::make_project();
  BoxLog log;
  // The parent folder does not exist, so the save already fails when it tries to create its file.
  // It must report this in one box and in its result, and not by an exception.
  const ProjectFileResult result = savefile("/nonexistent-folder-kpz/p.vk3", project->refs());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace kpz

