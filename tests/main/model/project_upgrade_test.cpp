// Old projects: retired settings replaced with notices, gravitational units
// converted with the worked numbers of the conversion rules.

#include <gtest/gtest.h>

#include <cmath>

#include "main/model/project_upgrade.h"
#include "tests/main/model/old_files.h"
#include "tests/main/model/project_fixture.h"

namespace kpz {
namespace {

using test::BoxLog;

// Checks the conversion of a project from gravitational to SI units in place, on a new project for
// each test, so no test sees values another has already converted. The rounding switch is set back
// beforehand because it lives in a global that outlasts the fixture, and the expected numbers are
// stated for 0. Tests fill the records, call conv_si_jk through refs() and read the same records
// back. Calling it twice on one set of values would convert them twice, so loops refill their
// inputs each time round.
class ConversionTest : public testing::Test {
 protected:
  void SetUp() override { AppState.rounding_switch = 0; }
  std::unique_ptr<test::TestProject> project_ = test::make_project();
  DesignData& d() { return project_->design; }
};

TEST_F(ConversionTest, UnitWeightsAndCohesionsFollowTheWorkedNumbers) {
  struct Case {
    std::int16_t kind;
    double gamma;
    double cohesion;
    double gamma_si;     // kN/m3
    double cohesion_si;  // kN/m2
  };
  // Sandy weights are multiplied by 9.8 and rounded to whole numbers, so 1.8 gives 17.64 and then
  // 18. The other kinds use 9.80665 and keep three decimals: 1.6 gives 15.69064 and then 15.691.
  const Case cases[] = {
      {DosouRow::kSandy, 1.8, 0, 18, 0},             // 17.64 to 0 decimals
      {DosouRow::kClayey, 1.6, 3, 15.691, 29.42},    // 15.69064 and 29.41995 to 3 decimals
      {DosouRow::kCPhi, 2.0, 1.5, 19.613, 14.71},    // 19.6133, 14.709975
      {DosouRow::kSandy, 2.0, 0, 20, 0},             // 19.6
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    d().DosouJk.active_layers[i] = DosouRow{-1.0 * i, {cases[i].gamma, cases[i].gamma, 0}, cases[i].kind,
                                            {30, cases[i].cohesion, 0.2, 0}};
  }
  // Copied before the conversion, so it still holds 1.6. The passive rows ahead of it stay at
  // their defaults, which shows that blank rows do not end the conversion early.
  d().DosouJk.passive_layers[14] = d().DosouJk.active_layers[1];
  conv_si_jk(project_->refs());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const DosouRow& row = d().DosouJk.active_layers[i];
    EXPECT_DOUBLE_EQ(row.gamma[0], cases[i].gamma_si) << i;
    EXPECT_DOUBLE_EQ(row.gamma[1], cases[i].gamma_si) << i;
    EXPECT_DOUBLE_EQ(row.strength[1], cases[i].cohesion_si) << i;
    EXPECT_DOUBLE_EQ(row.strength[2], 1.961) << "0.2 × 9.80665 = 1.96133";
    EXPECT_EQ(row.strength[0], 30) << "angles are not converted";
    EXPECT_EQ(row.top_level, -1.0 * i) << "levels are not converted";
  }
  EXPECT_DOUBLE_EQ(d().DosouJk.passive_layers[14].gamma[0], 15.691);
}

TEST_F(ConversionTest, YoungsModulusFromMantissaAndExponent) {
  struct Case {
    double a;
    std::int16_t b;
    double si;
  };
  // The formula is not followed for 2.1 and 3.5. It would turn 2.1 × 10^6 into about 205.9, but
  // 200 is expected, and 2.1 gives 200 with exponent 3 as well. Likewise 3.5 × 10^5 would come to
  // about 34.3 and is expected as 35.
  const Case cases[] = {
      {2.0, 6, 196.1},  // 2.0 × 10^6 × 9.807 / 10^5 = 196.14
      {2.1, 6, 200},    {2.1, 3, 200}, {3.5, 5, 35},
      {3.0, 5, 29.4},   // 29.421
  };
  for (const Case& c : cases) {
    d().YaitaJk.young_modulus = c.a;
    d().YaitaJk.digits = c.b;
    d().HikaeJk.young_modulus = c.a;
    d().HikaeJk.digits = c.b;
    conv_si_jk(project_->refs());
    EXPECT_DOUBLE_EQ(d().YaitaJk.young_modulus, c.si) << c.a << "e" << c.b;
    EXPECT_DOUBLE_EQ(d().HikaeJk.young_modulus, c.si);
    // The converted modulus is a plain number, so the exponent has to be cleared or it would be
    // applied again.
    EXPECT_EQ(d().YaitaJk.digits, 0);
    EXPECT_EQ(d().HikaeJk.digits, 0);
  }
}

TEST_F(ConversionTest, LateralResistanceConstantsByGround) {
  struct Case {
    std::int16_t method;
    double kc_si;
  };
  // The length power depends on the method: 0.0098 × 100^2.5 is 980 and 0.0098 × 100^3.5 is 98000.
  // With kChang the constant keeps its value, while kh_direct is converted under all three
  // methods.
  const Case cases[] = {
      {HikaeJkRecord::kCGround, 980},    // 1.0 × 9.8 / 1000 × 100^2.5
      {HikaeJkRecord::kSGround, 98000},  // 100^3.5
      {HikaeJkRecord::kChang, 1.0},
  };
  for (const Case& c : cases) {
    d().HikaeJk.pile_embedment_method = c.method;
    d().HikaeJk.kc_direct = 1.0;
    d().HikaeJk.kh_direct = 0.5;
    conv_si_jk(project_->refs());
    // The tolerance scales with the expected value, since results from fractional powers need not
    // be exact to the last bit.
    EXPECT_NEAR(d().HikaeJk.kc_direct, c.kc_si, 1e-9 * c.kc_si) << c.method;
    EXPECT_NEAR(d().HikaeJk.kh_direct, 4900, 1e-6) << "0.5 × 9.8 / 1000 × 100^3";
  }
}

TEST_F(ConversionTest, LoadsSwitchesAndSelections) {
  d().SekkeiJk.water_unit_weight = 1.03;
  d().SekkeiJk.surcharge_active = {1.0, 0.5, 0};
  d().SekkeiJk.surcharge_passive = {2.0, 1.0, 0};
  d().DosouJk.replacement_soil_props = {1.8, 1.6, 30, 0};
  d().DosouJk.replacement_surcharge = {1.0, 0.5, 0};
  d().GairyokuJk.persistent_forces[0].force = 1.0;
  d().GairyokuJk.seismic_forces[2].force = 2.5;
  d().GairyokuJk.seismic_forces[2].height = 1.5;
  // Starts at a value other than 0 so that the reset checked below can be seen.
  d().YaitaJk.rowe_subgrade_modulus = 30;
  // One wale and one tie are selected beforehand; the conversion is expected to select all the
  // others too.
  d().TaiJk.wale_selected[3] = 1;
  project_->ties[2][1] = 1;
  conv_si_jk(project_->refs());
  EXPECT_DOUBLE_EQ(d().SekkeiJk.water_unit_weight, 10.1);  // 10.1043
  EXPECT_DOUBLE_EQ(d().SekkeiJk.surcharge_active[0], 9.81);
  EXPECT_EQ(d().SekkeiJk.surcharge_passive[0], 2.0) << "the passive surcharge is not converted";
  EXPECT_DOUBLE_EQ(d().DosouJk.replacement_soil_props[0], 18);
  EXPECT_DOUBLE_EQ(d().DosouJk.replacement_soil_props[1], 16);  // 15.68
  EXPECT_EQ(d().DosouJk.replacement_soil_props[2], 30);
  EXPECT_DOUBLE_EQ(d().DosouJk.replacement_surcharge[0], 9.807);
  EXPECT_DOUBLE_EQ(d().GairyokuJk.persistent_forces[0].force, 9.807);   // 9.80665
  EXPECT_DOUBLE_EQ(d().GairyokuJk.seismic_forces[2].force, 24.517);     // 24.516625
  EXPECT_EQ(d().GairyokuJk.seismic_forces[2].height, 1.5);
  EXPECT_EQ(d().SindoJk.kh_rounding, 1);
  EXPECT_EQ(d().SindoJk.hydrodynamic_switch, 2);
  EXPECT_EQ(d().YaitaJk.rowe_subgrade_modulus, 0);
  EXPECT_EQ(d().YaitaJk.mmax_tie_correction, 1);
  for (int kind = 0; kind < kTieKinds; ++kind) {
    // The flags run from 0 up to and including the count: a count of 10 means entries 0 to 10 are
    // set and entry 11 stays 0. Stopping at j < count would miss the last one.
    for (int j = 0; j <= project_->tie_counts[kind]; ++j) EXPECT_EQ(project_->ties[kind][j], 1);
    EXPECT_EQ(project_->ties[kind][project_->tie_counts[kind] + 1], 0);
  }
  for (int j = 0; j <= project_->wale_count; ++j) EXPECT_EQ(d().TaiJk.wale_selected[j], 1);
}

TEST_F(ConversionTest, WholeOpenOfAnUntaggedProject) {
  BoxLog log;
  ASSERT_TRUE(read_project_lines(test::OldFile(0, 0).lines(26), project_->refs()).ok);
  ASSERT_TRUE(needs_si_conversion(project_->info.file_version));
  conv_si_jk(project_->refs());
  EXPECT_EQ(d().YaitaJk.yield_stress[0], 0);
  EXPECT_EQ(d().TaiJk.rod_yield_stress[0][0], 0);
  EXPECT_EQ(d().HikaeJk.yield_stress[1], 0);
  EXPECT_EQ(d().SindoJk.kh_rounding, 1);
  EXPECT_DOUBLE_EQ(d().YaitaJk.young_modulus, 196.1);
  EXPECT_DOUBLE_EQ(d().DosouJk.active_layers[0].gamma[0], 18);
  EXPECT_DOUBLE_EQ(d().DosouJk.active_layers[1].gamma[0], 15.691);
  EXPECT_EQ(d().HikaeJk.kc_direct, 1.0) << "Chang's method";
  const std::vector<std::string> saved = project_file_lines(project_->refs());
  // The file was read as one that needs conversion but is saved with tag 15, for which
  // needs_si_conversion is false, so reopening it does not convert the values again.
  EXPECT_EQ(saved[0], "\"<15>\"");
}

TEST(OldProjectUpgrade, OnlyStatesUpToNineAreTouched) {
  for (const std::int16_t state : {10, 15}) {
    auto project = test::make_project();
    project->info.file_version = state;
    // Settings get values other than 0 so that a reset by the upgrade would show.
    project->info.calc_mode = 1;
    project->design.SindoJk.kh_input_mode = 1;
    project->design.YaitaJk.yield_stress[0] = 295;
    BoxLog log;
    upgrade_old_jk(project->refs());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(project->info.calc_mode, 1);
    EXPECT_EQ(project->design.YaitaJk.yield_stress[0], 295);
  }
}

TEST(OldProjectUpgrade, NoticesOnlyWhereTheUserMustKnow) {
  struct Case {
    std::int16_t anchorage;
    std::int16_t slab_method;
    std::int16_t install;
    std::int16_t apparent;
    std::vector<std::string> notices;
    std::int16_t apparent_after;
  };
  // Settings are replaced in every case, but a notice depends on the anchorage type. Section
  // method 0 is reported with type 1 and passes silently with type 0; install method 3 is reported
  // with type 2 and not with type 0. Apparent modes 1 and 2 become 3 with a notice, while 0 and 3
  // are kept.
  const Case cases[] = {
      {0, 0, 1, 0, {}, 0},
      {1, 0, 1, 3, {"控え版断面検討方法に許容応力度法"}, 3},
      {2, 1, 3, 1, {"見かけの震度式は", "杭の打設工法に埋め込み杭"}, 3},
      {0, 1, 3, 2, {"見かけの震度式は"}, 3},
  };
  for (const Case& c : cases) {
    auto project = test::make_project();
    project->info.file_version = 9;
    project->design.SekkeiJk.anchorage_type = c.anchorage;
    project->design.HikaebanJk.section_method = c.slab_method;
    project->design.HikaekumiJk.install_method = c.install;
    project->design.SindoJk.apparent_kh_mode = c.apparent;
    project->design.SekkeiJk.design_standard = 1;
    BoxLog log;
    upgrade_old_jk(project->refs());
    // Reading the lines ends the capture of standard error, so the result is kept rather than
    // asked for again.
    const auto boxes = log.lines();
    // Must stop the test on a mismatch, because the loop uses the box index on the expected
    // notices. It also fixes their order: the apparent mode comes before the install method.
    ASSERT_EQ(boxes.size(), c.notices.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_NE(boxes[i].find(c.notices[i]), std::string::npos) << boxes[i];
      EXPECT_EQ(boxes[i].rfind("KPZBOX\t確認\t", 0), 0u);
    }
    EXPECT_EQ(project->design.HikaebanJk.section_method, 1);
    EXPECT_EQ(project->design.HikaekumiJk.install_method, 1);
    EXPECT_EQ(project->design.SindoJk.apparent_kh_mode, c.apparent_after);
    EXPECT_EQ(project->design.SekkeiJk.design_standard, 0);
  }
}

// Age alone does not decide: 3 is left as it is, yet the later state 4 is converted.
TEST(OldProjectUpgrade, TheOlderEditionsSiTagsAreNotConverted) {
  for (const std::int16_t state : {1, 3, 5, 6, 15}) EXPECT_FALSE(needs_si_conversion(state)) << state;
  for (const std::int16_t state : {0, 2, 4}) EXPECT_TRUE(needs_si_conversion(state)) << state;
}

}  // namespace
}  // namespace kpz
