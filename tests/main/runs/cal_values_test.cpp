// Value texts, derived values and refusals of the condition-file writers.

#include <gtest/gtest.h>

#include <algorithm>

#include "main/runs/cal_dat.h"
#include "main/runs/cal_hke.h"
#include "main/runs/cal_input_file_values.h"
#include "main/runs/cal_nir.h"
#include "platform/textio.h"
#include "tests/main/runs/harbour_fixture.h"
#include "tests/support/scratch.h"

namespace {

// Integers and raw reals keep one leading place for the sign, a blank when not negative, and end
// in a blank. Formatted values have no such place: 12.5 gives "12.50 " with nothing in front.
TEST(CalValueTexts, KindsOfValue) {
  EXPECT_EQ(kpz::cal_integer(2), " 2 ");
  EXPECT_EQ(kpz::cal_integer(-1), "-1 ");
  EXPECT_EQ(kpz::cal_raw_real(3.25), " 3.25 ");
  EXPECT_EQ(kpz::cal_raw_real(-12.5), "-12.5 ");
  // Raw reals drop the zero before the decimal point, so 0.5 is expected as " .5 ".
  EXPECT_EQ(kpz::cal_raw_real(0.5), " .5 ");
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {12.5, "###0.00 ", "12.50 "},  {-3, "###0.00 ", "-3.00 "},   {1234.4, "###0 ", "1234 "},
      {1500, "#####0.0 ", "1500.0 "}, {0.125, "###0.00 ", "0.13 "}, {-2.5, "###0 ", "-3 "},
      {7, "###0.000 ", "7.000 "},    {123456.5, "#####0 ", "123457 "},
  };
  // The unused # places add no blanks. 0.125, -2.5 and 123456.5 are exact in binary and therefore
  // true ties; all go away from zero, where rounding to even would give 0.12, -2 and 123456.
  for (const auto& c : cases) EXPECT_EQ(kpz::cal_formatted(c.value, c.pattern), c.text) << c.value;
}

// Blanks are trimmed before the first character is looked at, so "  $A$" still gets its full-width
// mark. Only a leading $ is changed; the one at the end stays.
TEST(CalValueTexts, NamesNeverOpenWithTheCommentMark) {
  EXPECT_EQ(kpz::cal_name_text("  クレーン 荷重   "), "クレーン 荷重");
  EXPECT_EQ(kpz::cal_name_text("    "), "");
  EXPECT_EQ(kpz::cal_name_text("$係船柱"), "＄係船柱");
  EXPECT_EQ(kpz::cal_name_text("  $A$"), "＄A$");
  // CR and LF each turn into one blank, which keeps the name on a single line and explains the two
  // blanks expected here.
  EXPECT_EQ(kpz::cal_name_text("上\r\n下"), "上  下");
  EXPECT_EQ(kpz::cal_name_text("A$"), "A$");
}

// Mode 0 takes the lower level plus two thirds of the difference, rounded to two decimals: 0 + 2/3
// x 2.0 = 1.333 gives 1.33. Mode 1 returns the first level, mode 2 the third.
TEST(CalDerivedValues, ResidualWaterLevel) {
  // AppState is shared by the whole test process, so the rounding rule is set here and not taken
  // from whatever ran before.
  kpz::AppState.rounding_switch = 0;
  kpz::SekkeiJkRecord s;
  s.water_levels = {2.0, 0.0, 1.5, 0};
  s.residual_water_mode = 0;
  EXPECT_DOUBLE_EQ(kpz::residual_water_level(s), 1.33);
  s.residual_water_mode = 1;
  EXPECT_DOUBLE_EQ(kpz::residual_water_level(s), 2.0);
  s.residual_water_mode = 2;
  EXPECT_DOUBLE_EQ(kpz::residual_water_level(s), 1.5);
  s.water_levels = {1.6, -0.2, 0, 0};  // -0.2 + 2/3 x 1.8 = 1.0
  s.residual_water_mode = 0;
  EXPECT_DOUBLE_EQ(kpz::residual_water_level(s), 1.0);
}

// The coefficient is the product of the factors. With kh_rounding 1 it is doubled, rounded to one
// decimal fewer than kh_digits and halved, so two digits give steps of 0.05 and three digits steps
// of 0.005.
TEST(CalDerivedValues, DesignSeismicCoefficient) {
  struct Case {
    double f0, f1, f2;
    int digits, rounding, rule;
    double kh;
  } cases[] = {
      {0.15, 1.2, 1.0, 2, 0, 0, 0.18},   // rounded
      {0.15, 1.2, 1.0, 2, 1, 0, 0.20},   // 二捨三入、七捨八入: 0.36 -> 0.4, halved
      {0.17, 1.0, 1.0, 2, 1, 0, 0.15},   // 0.34 -> 0.3, halved
      {0.12, 1.0, 1.2, 3, 1, 0, 0.145},  // 0.288 -> 0.29, halved
      {0.15, 1.0, 1.15, 3, 0, 0, 0.172}, // 0.1725: rule A goes to the even digit
      {0.15, 1.0, 1.15, 3, 0, 1, 0.173}, // rule B rounds the half up
  };
  // The last two cases differ only in the rule. 0.1725 has no exact binary form, so both results
  // hold only when the tie is recognised in spite of the binary error.
  for (const auto& c : cases) {
    kpz::SindoJkRecord s;
    s.kh_input_mode = 1;
    s.kh_factors = {c.f0, c.f1, c.f2, 0};
    s.kh_digits = static_cast<std::int16_t>(c.digits);
    s.kh_rounding = static_cast<std::int16_t>(c.rounding);
    kpz::AppState.rounding_switch = static_cast<std::int16_t>(c.rule);
    EXPECT_NEAR(kpz::design_seismic_coefficient(s), c.kh, 1e-12) << c.f0 << " " << c.f2 << " " << c.rounding;
  }
  // The last case leaves rule 1 in the shared state; it is put back before anything else reads it.
  kpz::AppState.rounding_switch = 0;
  kpz::SindoJkRecord given;
  // Mode 0 returns the entered coefficient. The factors would give 0.2, so a product taken by
  // mistake shows.
  given.kh_input_mode = 0;
  given.design_kh = 0.123;
  given.kh_factors = {0.2, 1, 1, 0};
  EXPECT_DOUBLE_EQ(kpz::design_seismic_coefficient(given), 0.123);
}

// Water is taken off the saturated weight 18, not the wet 17. In the first condition clay uses the
// second value, 18 - 10.0 = 8.0, and sand the first, 18 - 10.1 = 7.9.
TEST(CalDerivedValues, EffectiveUnitWeight) {
  const kpz::FuryokuValues furyoku{10.1, 10.0, 9.0, 8.0};
  auto clay = layer(0, 17.0, 18.0, 1, 0, 0, 0);
  auto sand = layer(0, 17.0, 18.0, 0, 30, 0, 0);
  EXPECT_NEAR(kpz::effective_unit_weight(clay, 0, furyoku), 8.0, 1e-12);
  EXPECT_NEAR(kpz::effective_unit_weight(sand, 0, furyoku), 7.9, 1e-12);
  EXPECT_NEAR(kpz::effective_unit_weight(clay, 1, furyoku), 9.0, 1e-12);
  EXPECT_NEAR(kpz::effective_unit_weight(sand, 1, furyoku), 8.0, 1e-12);
  // With the second value raised to 10.1 clay drops to the 7.9 of sand.
  EXPECT_NEAR(kpz::effective_unit_weight(clay, 0, {10.1, 10.1, 0, 0}), 7.9, 1e-12);
}

// The force keeps its value 12.5 and loses only its name. The expected line is an empty value, a
// blank and the $ remark; leaving it out would move every later line up by one.
TEST(CalDatLines, EmptyForceNameIsStillAValueLine) {
  CalFixture f = harbour_fixture();
  f.data.GairyokuJk.persistent_forces[0].name = "";
  kpz::CalInputFile out;
  kpz::build_cal_dat(out, f.data, f.project, f.furyoku, f.gamma);
  const auto& lines = out.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), " $名称"), lines.end());
}

// Data a file cannot carry without shifting the lines after it: refused with
// a message, and the previous file stays as it was.
TEST(CalRefusals, DamagedSwitchesLeaveThePreviousFile) {
  ScratchFolder folder;
  const auto file = folder / "CAL.DAT";
  ASSERT_EQ(kpz::write_file_bytes_atomic(file, "old\r\n"), "");
  struct Case {
    const char* name;
    void (*change)(CalFixture&);
    bool dat, nir, hke;  // which writers refuse
  } cases[] = {
      {"kh digits 4", [](CalFixture& f) { f.data.SindoJk.kh_digits = 4; }, true, false, true},
      {"residual water mode 3", [](CalFixture& f) { f.data.SekkeiJk.residual_water_mode = 3; }, true, false, true},
      {"ground type 2", [](CalFixture& f) { f.data.SekkeiJk.ground_type = 2; }, true, true, true},
      {"17 rows in a pressure table", [](CalFixture& f) { f.data.NdatsJk.grid_set_b[1][0].count = 17; }, true,
       false, true},
      {"anchorage type 4", [](CalFixture& f) { f.data.SekkeiJk.anchorage_type = 4; }, false, false, true},
      {"pile method 3", [](CalFixture& f) { f.data.HikaeJk.pile_embedment_method = 3; }, false, false, true},
      {"kh method 8 of the coupled piles",
       [](CalFixture& f) {
         f.data.SekkeiJk.anchorage_type = 1;
         f.data.HikaekumiJk.kh_method = 8;
       },
       false, false, true},
      {"tie type 4", [](CalFixture& f) { f.data.TaiJk.tie_type = 4; }, false, false, true},
      {"102 front-wall picks", [](CalFixture& f) { f.data.YaitaJk.steel_pick_count = 102; }, false, true, false},
      {"negative anchor picks", [](CalFixture& f) { f.data.HikaeJk.steel_user_pick_count = -1; }, false, false,
       true},
      {"102 moment levels", [](CalFixture& f) { f.data.HikaeJk.moment_level_count = 102; }, false, false, true},
      {"wale catalogue of 101", [](CalFixture& f) { f.wales.count = 101; }, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh fixture, so no earlier change can cause the refusal.
    CalFixture f = harbour_fixture();
    c.change(f);
    const std::string dat = kpz::write_cal_dat(file, f.data, f.project, f.furyoku, f.gamma);
    const std::string nir = kpz::write_cal_nir(file, f.data, f.project, f.gamma);
    // The dat and nir writers use the same path and replace the file when they accept the data.
    // Restoring it here makes the content check below speak for the hke writer alone.
    ASSERT_EQ(kpz::write_file_bytes_atomic(file, "old\r\n"), "");
    const std::string hke = kpz::write_cal_hke(file, f.data, f.project, f.furyoku, f.gamma, f.ties, f.wales);
    // An empty return text means the file was written; any other text is the refusal message.
    EXPECT_EQ(!dat.empty(), c.dat) << dat;
    EXPECT_EQ(!nir.empty(), c.nir) << nir;
    EXPECT_EQ(!hke.empty(), c.hke) << hke;
    if (c.hke) {
      EXPECT_EQ(kpz::read_file_bytes(file).value_or(""), "old\r\n");
      EXPECT_NE(hke.find("CAL.DAT"), std::string::npos);
    }
    ASSERT_EQ(kpz::write_file_bytes_atomic(file, "old\r\n"), "");
  }
}

// The builder throws where the writer returns a message. The factor must still be the 0.75 from
// set_factors, so a refusal may not leave a half-changed gamma record behind.
TEST(CalRefusals, RefusedAnchorageFileLeavesTheFactorsAlone) {
  CalFixture f = harbour_fixture();
  f.data.SekkeiJk.anchorage_type = 2;
  f.data.HikaekumiJk.kh_method = 9;
  kpz::CalInputFile out;
  EXPECT_THROW(kpz::build_cal_hke(out, f.data, f.project, f.furyoku, f.gamma, f.ties, f.wales), kpz::CalDataError);
  EXPECT_EQ(f.gamma.coupled_piles.kh, 0.75);
}

TEST(CalRefusals, UnwritableCharacterIsReported) {
  ScratchFolder folder;
  CalFixture f = harbour_fixture();
  // The emoji has no CP932 code, so the text cannot be encoded. The writer must report this and
  // create no file at all.
  f.data.GairyokuJk.persistent_forces[0].name = "荷重😀";
  EXPECT_NE(kpz::write_cal_dat(folder / "CAL_DAT.DAT", f.data, f.project, f.furyoku, f.gamma), "");
  EXPECT_FALSE(std::filesystem::exists(folder / "CAL_DAT.DAT"));
}

}  // namespace
