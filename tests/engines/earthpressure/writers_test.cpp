/*
 * Checks the text files that the earth pressure engine hands to later programs, and the readers
 * that take them back. WriterFixture builds one small wall case by filling in conditions, design
 * values and layer tables and then deriving candidates, net loads and resultants from them. The
 * writers turn it into CP932 text, which is compared with expected files or with lines listed in
 * the tests. ReportDataFile gathers named blocks through add_case and joins them in write, so the
 * blocks that report_block_order asks for must be added first. The round-trip tests compare whole
 * structures byte by byte and depend on zeroed() for that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engines/earthpressure/handover_files.h"
#include "engines/earthpressure/report_data_file.h"
#include "platform/textio.h"
#include "tests/engines/earthpressure/ep_harness.h"
#include "tests/engines/earthpressure/load_fixture.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

// The case tables hold angles in radians, while the conditions and design values set below hold
// degrees.
double rad(double degrees) { return degrees * 3.141592653589793 / 180.0; }

// The memset also clears padding and members with default values, so two objects made here can be
// compared with memcmp. T must be a plain data type, since its bytes are overwritten after
// construction.
template <class T>
std::unique_ptr<T> zeroed() {
  auto p = std::make_unique<T>();
  std::memset(static_cast<void*>(p.get()), 0, sizeof(T));
  return p;
}

// One persistent case of a wall: a sand layer from +3 to the design seabed at 0
// behind it, a clay layer from 0 to -10 in front; the load tables of
// three_crossings(); the virtual seabed at -2.0; the tie at +1.5; one other force
// of 20 kN/m at +1.0 with the factor 1.2.
struct WriterFixture {
  Conditions conditions;
  // The factor 1.2 is the one for external forces: the force of 20 appears as 24 in the written
  // lines. The final 1 is the differs flag, and the 0.0 before the 1.2 is the seismic factor.
  PartialFactorSet factors{1.0, 1.0, 1.0, {1.0, 1.0}, {1.0, 1.0}, 1.0, 0.0, 1.2, 1};
  std::unique_ptr<DesignValueSet> design = zeroed<DesignValueSet>();
  std::unique_ptr<CaseTables> tables = zeroed<CaseTables>();
  CaseIndices indices;
  LoadTables loads = test::three_crossings();
  std::unique_ptr<HydrodynamicProfile> hydrodynamic = zeroed<HydrodynamicProfile>();
  std::unique_ptr<ResultantTables> results = zeroed<ResultantTables>();
  VirtualSeabedCandidates candidates{};
  VirtualSeabed virtual_seabed{};

  // Inputs come first and derived tables last, because each derived step reads what the earlier
  // ones stored. A test that changes an input afterwards must rebuild the tables that depend on
  // it.
  WriterFixture() {
    Conditions& c = conditions;
    // Must stay ahead of the assignments below, which replace some of the defaults.
    set_input_defaults(c);
    c.review_switch = 1;
    // Together with review_switch 1 this makes the report consist of cases 0, 1 and 2, so a
    // complete DOATSU.SIK needs three add_case calls.
    c.embedment_method = 6;
    c.apparent_kh_mode = 1;
    c.clay_seismic_formula = 1;
    c.clay_seismic_method = 2;
    c.rwl_kh_treatment = 1;
    c.lwl_kh_treatment = 2;
    c.negative_root_method = 3;
    c.passive_angle_method = 1;
    c.clay_compare_upper = 1;
    c.wall_friction_active[0] = 15.0;
    c.wall_friction_active[1] = 7.5;
    c.wall_friction_passive[0] = -15.0;
    c.wall_friction_passive[1] = -7.5;
    c.design_kh = 0.15;
    c.apparent_kh = 0.25;
    c.consolidation_ratio = 0.5;
    c.seabed_level[0] = 0.0;
    c.seabed_level[1] = -0.5;
    c.water_unit_weight = 10.1;
    c.crown_level = 3.0;
    c.superstructure_top = 3.0;
    c.tie_level = 1.5;
    c.lwl = 0.0;
    c.residual_water_level = 1.33;
    c.clay_angle_active[1] = 45.0;
    c.kh_digits = 2;
    c.forces[0].count = 1;
    // The row is name, force and level. The name is stored in CP932 like the output; to_cp932
    // returns an optional, so dereferencing it needs a name that CP932 can express.
    c.forces[0].rows[0] = {*to_cp932("係船柱"), 20.0, 1.0};

    // Side 0 is the land side and side 1 the sea side. The _k and _d members get equal values
    // here, and whatever is not assigned stays 0 from zeroed().
    DesignValueSide& land = design->sides[0];
    land.layer_count = land.surcharge_count = 1;
    land.wall_friction_k = land.wall_friction_d = 15.0;
    land.top_level[0] = 3.0;
    land.gamma_k[0][0] = land.gamma_d[0][0] = 18.0;
    land.gamma_k[0][1] = land.gamma_d[0][1] = 10.0;
    land.gamma_k[0][2] = land.gamma_d[0][2] = 20.0;
    land.friction_angle_k[0] = land.friction_angle_d[0] = 30.0;
    // tan 30 degrees, rounded to four decimals.
    land.tan_friction_d[0] = 0.5774;
    land.surcharge_k[0][0] = land.surcharge_k[0][1] = land.surcharge_d[0][0] = land.surcharge_d[0][1] = 10.0;
    DesignValueSide& sea = design->sides[1];
    sea.layer_count = sea.surcharge_count = 1;
    sea.wall_friction_k = sea.wall_friction_d = -15.0;
    sea.bottom_level[0] = -10.0;
    // The soil type 1 is the clay layer; the sand layer on the land side keeps 0.
    sea.soil_type[0] = 1;
    sea.gamma_k[0][0] = sea.gamma_d[0][0] = 16.0;
    sea.gamma_k[0][1] = sea.gamma_d[0][1] = 6.0;
    sea.gamma_k[0][2] = sea.gamma_d[0][2] = 16.0;
    sea.cohesion_k[0][0] = sea.cohesion_d[0][0] = 20.0;
    sea.cohesion_k[0][1] = sea.cohesion_d[0][1] = 40.0;
    design->residual_water_level_k = design->residual_water_level_d = 1.33;
    design->seismic_coefficient_k = 0.15;

    CaseTables& t = *tables;
    // One layer takes two rows: the second one supplies only the level where the layer ends.
    t.active_count = 2;
    ActiveLayerRow& a = t.active[0];
    a.top_level = 3.0;
    a.thickness = 3.0;
    a.layer_unit_weight = 18.0;
    a.saturated_unit_weight = 20.0;
    a.friction_angle = rad(30.0);
    a.wall_friction[0] = rad(15.0);
    a.failure_angle[0] = a.failure_angle[1] = rad(56.9);
    // 18 * 3 = 54 at the bottom of the layer; the value at the top stays 0.
    a.overburden[1] = 54.0;
    a.surcharge[0] = a.surcharge[1] = 10.0;
    t.active[1].top_level = 0.0;
    LayerPressureRow& ap = t.active_pressure[0];
    ap.coefficient[0] = ap.coefficient[1] = 0.2911;
    // 0.2911 * (0 + 10), from the surcharge alone.
    ap.intensity[0] = 2.911;
    ap.intensity[1] = 18.63;  // 0.2911 * (54 + 10)
    t.passive_count = 2;
    PassiveLayerRow& p = t.passive[0];
    p.top_level = 0.0;
    p.thickness = 10.0;
    p.layer_unit_weight = 6.0;
    p.saturated_unit_weight = 16.0;
    p.soil_type = 1;
    p.wall_friction[0] = rad(-15.0);
    // 6 * 10 = 60, which is the sigma in the passive intensity of 140 = 60 + 2 * 40 below.
    p.overburden[1] = 60.0;
    p.cohesion[0] = 20.0;
    p.cohesion[1] = 40.0;
    p.failure_angle[0] = p.failure_angle[1] = rad(45.0);
    t.passive[1].top_level = -10.0;
    t.passive_pressure[0].intensity[0] = 40.0;   // 2c
    t.passive_pressure[0].intensity[1] = 140.0;  // sigma + 2c
    // Row 0 is the level +3.0 in the active table and the design seabed at 0.0 in the passive one.
    indices.land_crown = indices.land_superstructure = indices.sea_dl = 0;

    // (1.33 - 0.0) * 10.1, from the residual water level, the low water level and the unit weight
    // set above.
    loads.residual_water_pressure = 13.433;
    search_virtual_seabed(loads, 0, candidates);
    // Candidate 0 is the highest crossing, at -2.0; the choice needs the list that the search has
    // just filled.
    virtual_seabed = apply_virtual_seabed_choice(loads, candidates, 0);
    build_ground_reaction_tables(loads, candidates, *results);
    build_net_load_table(0, loads.seabed_row, *results);
    // Moments are taken about the tie at 1.5: the force at 1.0 has an arm of 0.5, so 20 * 1.2 *
    // 0.5 = 12.
    calc_other_force_resultants(c.forces[0], factors.external_force_factor, c.tie_level, *results);
    calc_earth_pressure_resultants(virtual_seabed.level, c.tie_level, *results);
  }

  // The report holds pointers into this fixture, so the fixture must outlive it. The situation is
  // 0, and k is the case number; a caller that needs another situation sets it on the returned
  // copy.
  CaseReport report(int k) const {
    return {0, k, &conditions, &factors, design.get(), nullptr, nullptr, tables.get(), &indices, &loads,
            hydrodynamic.get(), results.get()};
  }
};

// The expected file (UTF-8 lines, written by hand from the layouts) against the
// written one (CP932, every line ended by CR LF).
void expect_same_lines(const std::filesystem::path& written, const std::string& expected_name) {
  const auto bytes = read_file_bytes(written);
  ASSERT_TRUE(bytes) << written;
  // The size is tested first because size() - 2 would wrap around on a shorter file.
  ASSERT_TRUE(bytes->size() >= 2 && bytes->substr(bytes->size() - 2) == "\r\n") << written;
  // lf counts the line feeds and crlf those with a CR just before them, so equal counts mean that
  // no bare LF was written. The first byte has no predecessor, hence the test of i.
  std::size_t crlf = 0, lf = 0;
  for (std::size_t i = 0; i < bytes->size(); ++i)
    if ((*bytes)[i] == '\n') (++lf, crlf += i > 0 && (*bytes)[i - 1] == '\r');
  EXPECT_EQ(crlf, lf) << written << ": every line ends with CR LF";

  const auto actual = from_cp932(*bytes);
  ASSERT_TRUE(actual) << written << " is not CP932";
  // The path starts at the source folder, so the result does not depend on the folder the test
  // runs in.
  const auto want = read_file_bytes(std::filesystem::path(KPZ_SOURCE_DIR) / "tests/engines/earthpressure/expected" /
                                    expected_name);
  ASSERT_TRUE(want) << expected_name;
  const std::vector<std::string> got_lines = split_lines(*actual), want_lines = split_lines(*want);
  for (std::size_t i = 0; i < std::max(got_lines.size(), want_lines.size()); ++i) {
    EXPECT_EQ(i < got_lines.size() ? got_lines[i] : "<none>", i < want_lines.size() ? want_lines[i] : "<none>")
        << expected_name << " line " << i + 1;
  }
}

}  // namespace

TEST(HandoverFiles, ThreeFilesOfASmallCaseFollowTheirLayouts) {
  test::EngineFolder folder;
  WriterFixture f;
  auto outcome = folder.run("", [&] {
    RunOutputFile gairyok(kGairyokFileName), ecj(kDoatsuEcjFileName);
    gairyok.create();
    gairyok.append(gairyok_header());
    // The leading numbers are the situation, the case, the embedment method and the hydrodynamic
    // points; 0 points means there is no profile.
    gairyok.append(gairyok_case_block({0, 0, 6, 0, &f.conditions.forces[0], &f.loads, f.results.get(), &f.virtual_seabed}));
    ecj.create();
    ecj.append(doatsu_ecj_header(f.conditions));
    ecj.append(doatsu_ecj_case_lines(f.loads, 9.9, 0.2911));
    ReportDataFile sik;
    // The three cases can be gathered in memory first; write then puts their blocks in order.
    for (int k = 0; k < 3; ++k) sik.add_case(f.report(k));
    sik.write(f.conditions, f.loads.residual_water_pressure);
  });
  ASSERT_EQ(outcome.exit_code, 0);
  expect_same_lines(folder / "GAIRYOK.DAT", "GAIRYOK.DAT.txt");
  expect_same_lines(folder / "DOATSU.ECJ", "DOATSU.ECJ.txt");
  expect_same_lines(folder / "DOATSU.SIK", "DOATSU.SIK.txt");
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().extension(), ".TMP") << entry.path() << " left behind";
}

TEST(HandoverFiles, DeflectionTailPieceLinesAndTheSeabedOnARow) {
  WriterFixture f;
  // Deflection curve: the net table follows a first row from 999.9 down to the top of the loads.
  build_net_load_table(1, f.loads.seabed_row, *f.results);
  // Situation 1 and case 2 select the labels checked below, and the 3 hydrodynamic points are
  // written as the flag 1.
  std::vector<std::string> lines = split_lines(
      *from_cp932(gairyok_case_block({1, 2, 7, 3, &f.conditions.forces[1], &f.loads, f.results.get(), &f.virtual_seabed})));
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "$ <設計用値=特性値>");
  EXPECT_EQ(lines[2], "$ *  地震時  *");
  EXPECT_EQ(lines[5], "1") << "hydrodynamic points present";
  const auto tail = std::find(lines.begin(), lines.end(), "$ たわみ曲線法荷重強度データ");
  // Must stop the test here, since tail + 1 is invalid when the title is not found.
  ASSERT_NE(tail, lines.end());
  // After the count, a row gives top, bottom and active minus passive at both. At -5.0 the
  // difference jumps from 15 - 30 = -15 to 40 - 30 = 10, and the table is split at -2.0 and -7.5,
  // where it is zero.
  EXPECT_EQ(std::vector<std::string>(tail + 1, lines.end()),
            (std::vector<std::string>{"6", "999.9 3.000000 0.0 0.0", "3.000000 0.000000 0.000000 10.000000",
                                      "0.000000 -2.000000 10.000000 0.000000", "-2.000000 -5.000000 0.000000 -15.000000",
                                      "-5.000000 -7.500000 10.000000 0.000000", "-7.500000 -10.000000 0.000000 -10.000000"}));

  // Free earth support down to a virtual seabed on a row (-5.0): both triangles,
  // none, and the collapsed segment marked 1.
  build_net_load_table(0, f.loads.seabed_row, *f.results);
  f.virtual_seabed = apply_virtual_seabed_choice(f.loads, f.candidates, 1);
  // The empty set takes the place of the force of 20 kN/m entered by the constructor, so the
  // totals contain earth pressure only.
  calc_other_force_resultants(ExternalForces{}, 1.0, 1.5, *f.results);
  calc_earth_pressure_resultants(-5.0, 1.5, *f.results);
  lines = split_lines(
      *from_cp932(gairyok_case_block({0, 1, 6, 0, &f.conditions.forces[1], &f.loads, f.results.get(), &f.virtual_seabed})));
  const auto moments = std::find(lines.begin(), lines.end(), "$ 地盤反力計算用曲げモーメントデータ");
  ASSERT_NE(moments, lines.end());
  // The first triangle is 10 * 3 / 2 = 15 at level 1.0, with the arm 0.5 and the moment 7.5. The
  // second is 10 * 2 / 2 = 10 at -0.667, with the arm 2.167 and the moment 21.67. From -2.0 to
  // -5.0 passive exceeds active and the load is written as zero, so the totals are 25 and 29.17.
  EXPECT_EQ(std::vector<std::string>(moments + 1, lines.end()),
            (std::vector<std::string>{"3", "3.000000 0.000000 0.000000 10.000000",
                                      "1 0.0 15.000000 0.0 0.500000 0.0 7.500000",
                                      "0.000000 -2.000000 10.000000 0.000000",
                                      "1 10.000000 0.0 2.167000 0.0 21.670000 0.0",
                                      "-2.000000 -5.000000 0.000000 0.000000", "0 0.0 0.0 0.0 0.0 0.0 0.0",
                                      "25.000000 25.000000 29.170000 29.170000", "$ 仮想海底面データ",
                                      "1 -5.000000 -5.000000 15.000000 40.000000 30.000000 30.000000 -5.000000"}));
}

TEST(ReportDataFile, BlockOrderFollowsCasesThenSituations) {
  Conditions c;
  set_input_defaults(c);
  struct Case {
    int review, traction, method;
    // The digits after a name are the situation and then the case. SHINDO and DOSUI occur only in
    // situation 1 and carry just the case. Method 7 leaves out case 1, and traction adds case 3 in
    // situation 0 alone.
    std::vector<std::string> names;
  } cases[] = {
      {1, 0, 7, {"DGANMA00", "DOATSU00", "KAJYU00", "ETC00", "DGANMA02", "DOATSU02", "KAJYU02", "ETC02"}},
      {3, 1, 7, {"DGANMA00", "DOATSU00", "DGANMA10", "SHINDO0", "DOATSU10", "DOSUI0", "KAJYU00", "KAJYU10",
                 "ETC00", "ETC10", "DGANMA02", "DOATSU02", "DGANMA12", "SHINDO2", "DOATSU12", "DOSUI2",
                 "KAJYU02", "KAJYU12", "ETC02", "ETC12", "DGANMA03", "DOATSU03", "KAJYU03", "ETC03"}},
  };
  for (const auto& k : cases) {
    c.review_switch = k.review;
    c.traction_flag = k.traction;
    c.embedment_method = k.method;
    EXPECT_EQ(report_block_order(c), k.names) << k.review << k.traction << k.method;
  }
  c.embedment_method = 6;
  c.review_switch = 1;
  c.traction_flag = 0;
  EXPECT_EQ(report_block_order(c).size(), 12u);  // cases 0, 1, 2 with four blocks each
}

TEST(ReportDataFile, AMissingBlockStopsTheWriteAndKeepsTheOldFile) {
  test::EngineFolder folder;
  WriterFixture f;
  // Stands for the result of an earlier run, which a failed write must leave untouched.
  write_file_bytes_atomic(folder / "DOATSU.SIK", "old\r\n");
  auto outcome = folder.run("", [&] {
    ReportDataFile sik;
    for (int k = 0; k < 3; ++k) sik.add_case(f.report(k));
    // KAJYU01 is situation 0, case 1. Blocks are looked up by name, so the gap lies in the middle
    // of the order, with blocks present before and after it.
    sik.blocks.erase("KAJYU01");
    sik.write(f.conditions, 0.0);
  });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t(ERROR)-荷重用中間ファイル(KAJYU01.TMP)がオープンできません.\tOK"});
  EXPECT_EQ(read_file_bytes(folder / "DOATSU.SIK"), "old\r\n");
}

TEST(ReportDataFile, ReadersTakeBackWhatTheWritersWrote) {
  WriterFixture f;
  const std::string text = partial_factor_lines(f.factors) + design_value_lines(*f.design);
  // Both readers share this one LineReader, so the second starts where the first stopped, and the
  // reads must follow the order in which the text was joined. The title line is put in front by
  // hand.
  kit::LineReader file("$ 部分係数データ[常  時]\r\n" + text);
  PartialFactorSet factors{};
  auto values = zeroed<DesignValueSet>();
  EXPECT_EQ(read_partial_factors(file, factors), 0);
  EXPECT_EQ(read_design_values(file, *values), 0);
  // Member by member: the padding after the last int holds whatever the stack held.
  const auto members = [](const PartialFactorSet& p) {
    return std::make_tuple(p.phi_factor, p.cohesion_factor, p.gamma_factor, p.wall_friction_factor[0],
                           p.wall_friction_factor[1], p.surcharge_factor[0], p.surcharge_factor[1],
                           p.residual_water_factor, p.seismic_factor, p.external_force_factor, p.differs);
  };
  EXPECT_EQ(members(factors), members(f.factors));
  // Works because both sides come from zeroed(): padding and unset members are 0 in each. The
  // values are short decimals that survive the conversion to text and back unchanged.
  EXPECT_EQ(std::memcmp(values.get(), f.design.get(), sizeof(DesignValueSet)), 0);

  // Only members that the block carries may be set here. One that is not written would come back
  // as 0 and fail the memcmp below.
  auto seismic = zeroed<ApparentSeismicData>();
  seismic->side = 1;
  seismic->layer_count = 2;
  seismic->first_layer = 0;
  seismic->water_layer = -1;
  seismic->kh = 0.15;
  seismic->method = 3;
  seismic->kh_digits = 2;
  seismic->top_level[1] = -5.0;
  seismic->bottom_level[1] = -10.0;
  seismic->apparent_kh[1][1] = 0.25;
  seismic->kh_kind[1][0] = 2;
  seismic->composite_angle[1][1] = 0.245;
  seismic->sub_weight_dl[1] = 12.5;
  kit::LineReader shindo(shindo_block_lines(*seismic));
  auto back = zeroed<ApparentSeismicData>();
  EXPECT_EQ(read_shindo_block(shindo, *back), 0);
  EXPECT_EQ(std::memcmp(back.get(), seismic.get(), sizeof(ApparentSeismicData)), 0);
}

TEST(ReportDataFile, ReadersSurviveShortAndOversizedBlocks) {
  struct Case {
    // The texts stop early or claim impossible counts. Each reader must still return 0 and bring
    // counts such as 99 and -5 into the range of its fixed arrays.
    const char* text;
  } cases[] = {{""}, {"1.0 2.0\r\n"}, {"99 99 1 1 0\r\n1 2 3\r\n"}, {"-5 -5 0 0 0\r\n"}, {"$ only a title\r\n"}};
  for (const auto& c : cases) {
    // Reading moves a LineReader forward, so each reader gets its own to begin at the first line.
    kit::LineReader a(c.text), b(c.text), d(c.text);
    PartialFactorSet factors{};
    auto values = zeroed<DesignValueSet>();
    auto seismic = zeroed<ApparentSeismicData>();
    EXPECT_EQ(read_partial_factors(a, factors), 0);
    EXPECT_EQ(read_design_values(b, *values), 0);
    EXPECT_EQ(read_shindo_block(d, *seismic), 0);
    for (const DesignValueSide& side : values->sides) {
      EXPECT_GE(side.layer_count, 0);
      EXPECT_LE(side.layer_count, MAX_SOIL_LAYERS);
      EXPECT_LE(side.surcharge_count, MAX_SOIL_LAYERS);
    }
    EXPECT_LE(seismic->layer_count, MAX_SOIL_LAYERS);
  }
}

// The terminating lines the readers count on, from the layouts' own edge cases:
// no other forces, no hydrodynamic profile, a totals line only after forces,
// and the labels and header lines of the deflection curve with traction.
TEST(ReportDataFile, EtcAndDosuiBlocksEndWhereTheirReadersStop) {
  WriterFixture f;
  f.conditions.embedment_method = 7;
  f.conditions.review_switch = 1;
  f.conditions.traction_flag = 1;
  struct Case {
    int situation, k;
    // Each case names its writer, so one loop serves both kinds of block.
    std::string (*block)(const CaseReport&);
    // Situation 1 reads forces[1], which is empty, and so ends at the count 0. Situation 0 has the
    // one force: level 1.0, arm 1.5 - 1.0 = 0.5, force 20, factored force 24 and moment 12, with
    // the name and the totals after it.
    std::vector<std::string> lines;
  } cases[] = {
      {1, 0, etc_block, {"$ <矢板照査用>", "$ その他外力データ[地震時]", "0"}},
      {1, 2, dosui_block, {"$ <設計用値=特性値>", "$ 動水圧データ", "0 0.000000 0.000000"}},
      {0, 3, etc_block, {"$ <船舶の牽引力計算用>", "$ その他外力データ[常  時]", "1",
                         "1.000000 0.500000 20.000000 24.000000 12.000000", "係船柱", "24.000000 12.000000"}},
  };
  for (const auto& c : cases) {
    CaseReport report = f.report(c.k);
    // report() fills in situation 0, so the case's own value has to be set afterwards.
    report.situation = c.situation;
    EXPECT_EQ(split_lines(*from_cp932(c.block(report))), c.lines) << c.situation << c.k;
  }
  const std::vector<std::string> header = split_lines(doatsu_sik_header(f.conditions, 0.0));
  ASSERT_EQ(header.size(), 6u);
  EXPECT_EQ(header[0].substr(0, 6), "0 0 1 ") << "one situation";
  // The embedment method 7 set above is written as 2 in the header.
  EXPECT_EQ(header[4], "2") << "deflection curve";
  EXPECT_EQ(header[5], "1") << "traction";
}
