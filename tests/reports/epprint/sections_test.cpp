// Formula forms, partial factors, design values, water pressures, apparent
// seismic coefficients and loads: expected lines written from the section rules.

#include "tests/reports/epprint/epprint_harness.h"

namespace kpz::test {
namespace {

using namespace report;
using Lines = std::vector<std::string>;

// Each case sets switches on a fresh header, calls one writer and compares the whole page after
// the title and stamp line, so the order of the forms is checked along with their choice.
TEST(FormulaSections, FormsFollowTheMethodSwitches) {
  struct Case {
    const char* what;
    std::function<void(ho::DoatsuSikHeader&)> set;
    std::function<void(ReportPage&, const EarthPressureReportHeader&)> write;
    Lines expected;
  };
  // Binds the situation and the layer table, by value, into a writer for the table of cases. Most
  // cases leave the table empty; only the two compared method 2 cases pass layers.
  auto active = [](int s, ho::EarthPressureSide t = {}) {
    return [s, t](ReportPage& p, const EarthPressureReportHeader& h) { write_active_pressure_formula(p, h, s, t); };
  };
  // Method 2 compares a clay bottom with its layer's top only at DL - 10 m (-17.00 here).
  auto method2_compared = [](auto& f) {
    f.clay_seismic_formula = 3, f.clay_compare_upper = 1, f.clay_seismic_method = 2, f.clay_compare_lower = 0;
    f.consolidation_ratio = 0.5, f.seabed_level[1] = -7.0, f.seabed_level_minus_10[1] = -17.0;
  };
  // The two pages differ in the rule line alone. With clay from -7 to -17 a clay bottom lies at DL
  // - 10 m and the comparison is announced. In the other table the layer ending at -17 is sand and
  // the clay ends at -12 and -20, so the text says that none is made.
  auto method2_lines = [](const char* rule) {
    return Lines{"$M3 主働土圧計算式", "$0  1行.PFM", "$0  JS_DTS1.PFM     JS_DTS1.PZK", "$0  JS_DTS30.PFM",
                 "$0  JS_DTS4.PFM", "77  海底面", rule, "$0  JS_DTS16.PFM", "77  海底面", "$0  JS_DTS31.PFM",
                 "$0  JS_DTS6.PFM", "99     ζ$Sa$Z：土層の崩壊面が水平となす角(度)", "98   0.5"};
  };
  // The numbers of forms and switches do not run in parallel. For the apparent kh, modes 0, 1, 2
  // and 3 give SHINDO3, SHINDO2, SHINDO1 and SHINDO7, while clay methods 1 and 2 give SND_MSG2 and
  // SND_MSG1. The consolidation ratio is printed with one decimal, so 0.45 appears as 0.5.
  const Case cases[] = {
      {"persistent both terms", [](auto& f) { f.persistent_clay_method = 0; f.consolidation_ratio = 0.5; }, active(0),
       {"$M3 主働土圧計算式", "$0  1行.PFM", "$0  JO_DTS1.PFM     JO_DTS1.PZK", "$0  JO_DTS2.PFM", "98   0.5"}},
      {"persistent first term", [](auto& f) { f.persistent_clay_method = 1; }, active(0),
       {"$M3 主働土圧計算式", "$0  1行.PFM", "$0  JO_DTS1.PFM     JO_DTS1.PZK", "$0  JO_DTS3.PFM"}},
      {"persistent second term", [](auto& f) { f.persistent_clay_method = 5; f.consolidation_ratio = 0.45; }, active(0),
       {"$M3 主働土圧計算式", "$0  1行.PFM", "$0  JO_DTS1.PFM     JO_DTS1.PZK", "$0  JO_DTS4.PFM", "98   0.5"}},
      {"seismic formula 1, given angle, compared upper band, river",
       [](auto& f) {
         // Formula 1 brings JS_DTS2 and, further down, JS_DTS7. Root method 0 prints JS_DTS10 with
         // the given angle, 45.0. The upper band compared under method 1 gives JS_DTS5 and the
         // compared lower band JS_DTS15. calc_mode 1 changes the word for the ground surface in
         // both 77 lines.
         f.clay_seismic_formula = 1, f.negative_root_method = 0, f.clay_angle_active_seismic = 45;
         f.clay_compare_upper = 1, f.clay_seismic_method = 1, f.clay_compare_lower = 1, f.calc_mode = 1;
         f.consolidation_ratio = 0.5;
       },
       active(1),
       {"$M3 主働土圧計算式", "$0  1行.PFM", "$0  JS_DTS1.PFM     JS_DTS1.PZK", "$0  JS_DTS2.PFM     JS_DTS2.PZK",
        "$0  JS_DTS10.PFM", "99   45.0", "$0  JS_DTS5.PFM", "77  河床面", "$0  JS_DTS15.PFM", "77  河床面",
        "$0  JS_DTS7.PFM", "$0  JS_DTS6.PFM", "99     ζ$Sa$Z：土層の崩壊面が水平となす角(度)", "98   0.5"}},
      {"seismic formula 2, figure angle, plain upper band method 3",
       [](auto& f) {
         // Formula 2 brings JS_DTS3 and JS_DTS8. Root method 1 points to a figure, so its line
         // names a PZK file and no angle follows. Without comparison the bands take JS_DTS19 and
         // JS_DTS16. No ratio is set, and no 98 line is expected.
         f.clay_seismic_formula = 2, f.negative_root_method = 1, f.clay_compare_upper = 0, f.clay_seismic_method = 3;
         f.clay_compare_lower = 0;
       },
       active(1),
       {"$M3 主働土圧計算式", "$0  1行.PFM", "$0  JS_DTS1.PFM     JS_DTS1.PZK", "$0  JS_DTS3.PFM     JS_DTS3.PZK",
        "$0  JS_DTS11.PFM    JS_DTS11.PZK", "$0  JS_DTS19.PFM", "77  海底面", "$0  JS_DTS16.PFM", "77  海底面",
        "$0  JS_DTS8.PFM", "$0  JS_DTS9.PFM", "99  α,ζ$Sa$Z：土層の崩壊面が水平となす角(度)"}},
      {"seismic formula 3: no negative-root form",
       [](auto& f) {
         // A root method is set on purpose: formula 3 must ignore it, so none of JS_DTS10 to
         // JS_DTS12 may appear. Method 4 with comparison gives JS_DTS14 for the upper band.
         f.clay_seismic_formula = 3, f.negative_root_method = 2, f.clay_compare_upper = 1, f.clay_seismic_method = 4;
         f.clay_compare_lower = 1, f.consolidation_ratio = 0.6;
       },
       active(1),
       {"$M3 主働土圧計算式", "$0  1行.PFM", "$0  JS_DTS1.PFM     JS_DTS1.PZK", "$0  JS_DTS30.PFM", "$0  JS_DTS14.PFM",
        "77  海底面", "$0  JS_DTS15.PFM", "77  海底面", "$0  JS_DTS31.PFM", "$0  JS_DTS6.PFM",
        "99     ζ$Sa$Z：土層の崩壊面が水平となす角(度)", "98   0.6"}},
      {"seismic negative root method 2 and plain upper band method 2",
       [](auto& f) {
         // Same formula as the first seismic case, but root method 2 replaces the angle with the
         // text -２ｃ under JS_DTS12. Method 2 without comparison takes JS_DTS17 and prints no rule
         // line about DL - 10 m, so the empty layer table does not matter.
         f.clay_seismic_formula = 1, f.negative_root_method = 2, f.clay_compare_upper = 0, f.clay_seismic_method = 2;
         f.clay_compare_lower = 0, f.consolidation_ratio = 0.5;
       },
       active(1),
       {"$M3 主働土圧計算式", "$0  1行.PFM", "$0  JS_DTS1.PFM     JS_DTS1.PZK", "$0  JS_DTS2.PFM     JS_DTS2.PZK",
        "$0  JS_DTS12.PFM", "99  -２ｃ", "$0  JS_DTS17.PFM", "77  海底面", "$0  JS_DTS16.PFM", "77  海底面",
        "$0  JS_DTS7.PFM", "$0  JS_DTS6.PFM", "99     ζ$Sa$Z：土層の崩壊面が水平となす角(度)", "98   0.5"}},
      {"method 2 compared, a clay bottom at DL - 10 m", method2_compared,
       active(1, side({layer(2, -4, -7), layer(2, -7, -17), layer(2, -17, -20)})),
       method2_lines("99  土層下限が DL－１０ｍ位置の層は、その土圧強度を土層上限の土圧強度と比較し、大きい方とする。")},
      {"method 2 compared, no clay bottom at DL - 10 m", method2_compared,
       active(1, side({layer(2, -4, -12), layer(1, -12, -17), layer(2, -17, -20)})),
       method2_lines("99  土層下限が DL－１０ｍ位置の層がないため、比較は行わない。")},
      {"passive persistent", [](auto&) {},
       [](ReportPage& p, const EarthPressureReportHeader& h) { write_passive_pressure_formula(p, h, 0); },
       {"$M3 受働土圧計算式", "$0  JO_DTJ.PFM      JO_DTJ.PZK"}},
      {"passive seismic, angle method 2", [](auto& f) { f.passive_angle_method = 2; },
       [](ReportPage& p, const EarthPressureReportHeader& h) { write_passive_pressure_formula(p, h, 1); },
       {"$M3 受働土圧の算定", "$0  JS_DTJ.PFM      JS_DTJ.PZK", "$2  JS_DTJ2.PFM",
        "99  α,ζ$Sp$Z：土層の崩壊面が水平となす角(度)"}},
      {"passive seismic, angle method 1", [](auto& f) { f.passive_angle_method = 1; },
       [](ReportPage& p, const EarthPressureReportHeader& h) { write_passive_pressure_formula(p, h, 1); },
       {"$M3 受働土圧の算定", "$0  JS_DTJ.PFM      JS_DTJ.PZK", "$2  JS_DTJ1.PFM     JS_DTJ1.PZK", "$2  JS_DTJ2.PFM",
        "99  α,ζ$Sp$Z：土層の崩壊面が水平となす角(度)"}},
      {"apparent kh given", [](auto& f) { f.apparent_kh_mode = 0, f.kh_digits = 3, f.apparent_kh = 0.2, f.clay_seismic_method = 2; },
       [](ReportPage& p, const EarthPressureReportHeader& h) { write_apparent_seismic_formula(p, h); },
       {"$M3 見かけの震度計算式", "$0  1行.PFM", "$0  SHINDO3.PFM", "98   0.200", "$0  SND_MSG1.PFM", "77  海底面"}},
      {"apparent kh by weight ratio, method 3", [](auto& f) { f.apparent_kh_mode = 2, f.clay_seismic_method = 3; },
       [](ReportPage& p, const EarthPressureReportHeader& h) { write_apparent_seismic_formula(p, h); },
       {"$M3 見かけの震度計算式", "$0  1行.PFM", "$0  SHINDO1.PFM", "$0  SND_MSG3.PFM", "77  海底面"}},
      {"apparent kh formula 1, method 4, river", [](auto& f) { f.apparent_kh_mode = 1, f.clay_seismic_method = 4, f.calc_mode = 1; },
       [](ReportPage& p, const EarthPressureReportHeader& h) { write_apparent_seismic_formula(p, h); },
       {"$M3 見かけの震度計算式", "$0  1行.PFM", "$0  SHINDO2.PFM", "$0  SND_MSG4.PFM", "77  河床面"}},
      {"apparent kh other, method 1", [](auto& f) { f.apparent_kh_mode = 3, f.clay_seismic_method = 1; },
       [](ReportPage& p, const EarthPressureReportHeader& h) { write_apparent_seismic_formula(p, h); },
       {"$M3 見かけの震度計算式", "$0  1行.PFM", "$0  SHINDO7.PFM", "$0  SND_MSG2.PFM", "77  海底面"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new header per case keeps the switches of one case from reaching the next.
    EarthPressureReportHeader h;
    c.set(h.file);
    ReportPage page = blank_page();
    c.write(page, h);
    EXPECT_EQ(body(page), c.expected);
  }
}

// Where a factor has two entries, index 0 is for the persistent and index 1 for the seismic
// situation. The two values differ, 1.0 against 1.1 and 1.2 against 1.3, so a wrong index shows on
// the page.
ho::PartialFactorSet factors() {
  ho::PartialFactorSet f{};
  f.phi_factor = 0.8, f.cohesion_factor = 0.9, f.gamma_factor = 1.0;
  f.wall_friction_factor[0] = 1.0, f.wall_friction_factor[1] = 1.1;
  f.surcharge_factor[0] = 1.2, f.surcharge_factor[1] = 1.3;
  f.residual_water_factor = 1.05, f.seismic_factor = 1.5, f.external_force_factor = 1.4, f.differs = 1;
  return f;
}

// The seismic page adds a seventh form for kh. The persistent page is compared in full, the
// seismic one only at the lines that set it apart.
TEST(FactorSections, PersistentTableHasSixFormsAndSeismicSeven) {
  EarthPressureReportHeader h;
  h.file.method_flag = 1;
  ReportPage persistent = blank_page();
  write_factor_pages(persistent, h, 0, factors(), 0);
  const Lines head = {"$R  13", "$M2 根入れ長の算出", "$0  1行.PFM", "$M3 部分係数及び設計用値", "$0  1行.PFM",
                      "$M4 土圧、残留水圧計算用部分係数", "$0  1行.PFM"};
  Lines expected = head;
  // Every form takes four lines: the form name, then symbol, description and factor as fields 00
  // to 02.
  for (Lines form : {Lines{"tanφ'", "せん断抵抗角φの正接", "    0.80"}, Lines{"c'", "粘着力", "    0.90"},
                     Lines{"w", "単位体積重量", "    1.00"}, Lines{"δ", "壁面摩擦角", "    1.00"},
                     Lines{"q", "上載荷重", "    1.20"}, Lines{"RWL", "残留水位", "    1.05"}})
    expected.insert(expected.end(), {"$0  DGANMA1.PFM", "00  " + form[0], "01  " + form[1], "02  " + form[2]});
  expected.push_back("$0  1行.PFM");
  EXPECT_EQ(body(persistent), expected);

  h.file.method_flag = 2;
  ReportPage seismic = blank_page();
  write_factor_pages(seismic, h, 1, factors(), 2);
  const Lines lines = body(seismic);
  // Seven heading lines, seven forms of four lines and one closing line make 36. The assertion
  // also guards the indexes below.
  ASSERT_EQ(lines.size(), 7u + 7 * 4 + 1);
  EXPECT_EQ(lines[0], "$R  14");
  EXPECT_EQ(lines[1], "$M2 タイ材反力の算出");
  // 7 + 3 × 4 + 3 = 22 is the last line of the fourth form, which holds the factor of δ.
  EXPECT_EQ(lines[7 + 3 * 4 + 3], "02      1.10") << "δ of the seismic situation";
  EXPECT_EQ(lines[7 + 6 * 4 + 1], "00  kh");
  EXPECT_EQ(lines[7 + 6 * 4 + 3], "02      1.50");
}

// The same sub-case number has another heading under each method: sub-case 1 is the maximum
// bending moment under method 1 but already the tie reaction under method 2.
TEST(FactorSections, SubCaseHeadingsByEmbedmentMethod) {
  const std::pair<int, Lines> cases[] = {
      {1, {"$M2 根入れ長の算出", "$M2 最大曲げモーメントの算出", "$M2 タイ材反力の算出", "$M2 タイ材反力の算出"}},
      {2, {"$M2 前面矢板壁に関する設計用値の算出", "$M2 タイ材反力の算出", "$M2 タイ材反力の算出", "$M2 タイ材反力の算出"}}};
  for (const auto& [method, headings] : cases)
    for (int k = 0; k < 4; ++k) {
      EarthPressureReportHeader h;
      h.file.method_flag = method;
      ReportPage page = blank_page();
      write_sub_case_heading(page, h, k);
      EXPECT_EQ(body(page), Lines{headings[k]}) << method << " " << k;
    }
}

ho::DesignValueSide design_side() {
  ho::DesignValueSide v{};
  v.layer_count = 2, v.first_layer = 0, v.wall_friction_k = 15, v.wall_friction_d = 15;
  v.top_level[0] = 3, v.bottom_level[0] = -4, v.soil_type[0] = 0;
  v.friction_angle_k[0] = 30, v.tan_friction_d[0] = 0.4619, v.friction_angle_d[0] = 24.8;
  v.top_level[1] = -4, v.bottom_level[1] = -12, v.soil_type[1] = 1;
  v.cohesion_k[1][0] = 30, v.cohesion_k[1][1] = 46, v.cohesion_d[1][0] = 27, v.cohesion_d[1][1] = 41.4;
  // Fills the three unit weights of both layers, characteristic and design alike; the second
  // assignment belongs to the loop as well because a comma joins it to the first.
  for (int w = 0; w < 3; ++w) v.gamma_k[0][w] = v.gamma_d[0][w] = 18, v.gamma_k[1][w] = v.gamma_d[1][w] = 16;
  return v;
}

TEST(FactorSections, LayerDesignValuesWithOneSurcharge) {
  ho::DesignValueSide v = design_side();
  // 10 × 1.20 = 12. With a single surcharge its symbol carries no number.
  v.surcharge_count = 1, v.surcharge_k[0][0] = 10, v.surcharge_d[0][0] = 12;
  ReportPage page = blank_page();
  write_layer_design_values(page, 0, factors(), v, 0);
  // Values that do not apply to a soil are printed as dashes: the cohesion fields 05 to 08 for
  // sand, the friction fields 02 to 04 for clay.
  const Lines expected = {
      "$R  5", "$M4 主働側土層に関する設計用値", "$0  1行.PFM", "$2  1行.PFM",
      "99    δ$Sd$Z = γ$Sδ$Z・δ$Sk$Z =   1.00×    15.0(°)    =     15.0(°)", "$2  1行.PFM",
      "99    q$Sd $Z = γ$Sq$Z ・q$Sk $Z =   1.20×   10.00(kN/m$U2$Z) =    12.00(kN/m$U2$Z)", "$2  1行.PFM",
      "$R  9", "$0  SVALUE01.PFM",
      "$0  SVALUE02.PFM", "00  3.00", "01  -4.00", "02  30.0", "03  0.4619", "04  24.8", "05   ────", "06   ────",
      "07   ────", "08   ────",
      "$0  SVALUE02.PFM", "00  -4.00", "01  -12.00", "02   ───", "03   ────", "04   ───", "05  30.000", "06  46.000",
      "07  27.000", "08  41.400",
      "$0  1行.PFM", "$R  5", "$0  SVALUE03.PFM",
      "$0  SVALUE04.PFM", "00  3.00", "01    -4.00", "02  18.000", "03  18.000", "04  18.000", "05  18.000",
      "06  18.000", "07  18.000",
      "$0  SVALUE04.PFM", "00  -4.00", "01   -12.00", "02  16.000", "03  16.000", "04  16.000", "05  16.000",
      "06  16.000", "07  16.000",
      "$0  1行.PFM"};
  EXPECT_EQ(body(page), expected);
}

// The first surcharge has the design value 0 and gets no line, and $R stays at 5 as with a single
// surcharge. The second keeps its number 2 although it is the only one printed.
TEST(FactorSections, OnlySurchargesWithAPositiveDesignValueAreCountedAndNumbered) {
  ho::DesignValueSide v = design_side();
  v.surcharge_count = 2;
  v.surcharge_k[0][0] = 5, v.surcharge_d[0][0] = 0;
  v.surcharge_k[1][0] = 10, v.surcharge_d[1][0] = 13;
  ReportPage page = blank_page();
  // The wall friction line reads 1.10 × 15.0 = 15.0 because the writer prints the stored design
  // angle and does not multiply. The surcharge agrees with its factor: 10 × 1.30 = 13.
  write_layer_design_values(page, 1, factors(), v, 1);
  const Lines lines = body(page);
  const Lines expected_head = {
      "$R  5", "$M4 受働側土層に関する設計用値", "$0  1行.PFM", "$2  1行.PFM",
      "99    δ$Sd$Z = γ$Sδ$Z・δ$Sk$Z =   1.10×    15.0(°)    =     15.0(°)", "$2  1行.PFM",
      "99    q$Sd2$Z = γ$Sq$Z ・q$Sk2$Z =   1.30×   10.00(kN/m$U2$Z) =    13.00(kN/m$U2$Z)", "$2  1行.PFM", "$R  9"};
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 9), expected_head);
}

// The stored design values agree with the factors: 1.05 × 1.20 = 1.26 and 1.50 × 0.150 = 0.225.
// kh_digits sets the decimals of kh only; the level keeps two.
TEST(FactorSections, ResidualWaterLevelAndSeismicCoefficient) {
  ho::DesignValueSet v{};
  v.residual_water_level_k = 1.2, v.residual_water_level_d = 1.26, v.seismic_coefficient_k = 0.15;
  v.seismic_coefficient_d = 0.225;
  EarthPressureReportHeader h;
  h.file.kh_digits = 3;
  ReportPage page = blank_page();
  write_rwl_design_value(page, factors(), v);
  write_kh_design_value(page, h, factors(), v);
  EXPECT_EQ(body(page),
            (Lines{"$R  4", "$M4 残留水位に関する設計用値", "$0  1行.PFM", "$2  1行.PFM",
                   "99    RWL$Sd$Z = γ$SRWL$Z・RWL$Sk$Z =   1.05×    1.20(m)  =     1.26(m)", "$2  1行.PFM", "$R  4",
                   "$M4 照査用震度に関する設計用値", "$0  1行.PFM", "$2  1行.PFM",
                   "99    kh$Sd$Z = γ$Skh$Z・kh$Sk$Z =   1.50×   0.150        =    0.225", "$2  1行.PFM"}));
}

// The return value tells which form was printed: 0 for the table with a pressure, 1 for the
// no-pressure form.
TEST(WaterSections, ResidualWaterPressureTableOrNoPressureForm) {
  ho::DesignValueSet v{};
  v.residual_water_level_k = 1.2, v.residual_water_level_d = 1.26;
  EarthPressureReportHeader h;
  h.file.water_unit_weight = 10.1, h.file.lwl = 0.0;
  // Set by hand, since the section takes the pressure from the report header.
  h.residual_water_pressure = 12.726;  // (1.26 - 0.00) × 10.1
  ReportPage page = blank_page();
  EXPECT_EQ(write_residual_water_pressure(page, h, factors(), v), 0);
  EXPECT_EQ(body(page), (Lines{"$R  4", "$M3 残留水圧強度", "$0  RWL_KYO1.PFM", "00   10.100", "01    1.260",
                               "03    0.000", "02   12.726"}));

  // With given pressures the section also prints the line that derives the design level, and $R
  // grows from 4 to 6 to make room for it.
  h.file.arbitrary_input = 1;
  ReportPage arbitrary = blank_page();
  EXPECT_EQ(write_residual_water_pressure(arbitrary, h, factors(), v), 0);
  EXPECT_EQ(body(arbitrary),
            (Lines{"$R  6", "$M3 残留水圧強度", "$0  1行.PFM", "$0  1行.PFM",
                   "99    RWL$Sd$Z = γ$SRWL$Z・RWL$Sk$Z =   1.05×    1.20(m)  =     1.26(m)", "$0  RWL_KYO1.PFM",
                   "00   10.100", "01    1.260", "03    0.000", "02   12.726"}));

  // Zero counts as no pressure, just like a negative value. arbitrary_input is still 1 here, yet
  // the derivation line is missing: the no-pressure form comes before that choice.
  for (double pw : {0.0, -2.02}) {
    h.residual_water_pressure = pw;
    ReportPage none = blank_page();
    EXPECT_EQ(write_residual_water_pressure(none, h, factors(), v), 1);
    EXPECT_EQ(body(none), (Lines{"$R  4", "$M3 残留水圧強度", "$0  RWL_KYO2.PFM"}));
  }
}

// The $R line must follow the heading and its blank row, not precede them as in the other water
// section.
TEST(WaterSections, HydrodynamicPressureKeepsItsRowsAfterTheHeading) {
  EarthPressureReportHeader h;
  h.file.lwl = 0.0, h.file.seabed_level[1] = -7.0, h.file.water_unit_weight = 10.1, h.file.kh_digits = 2;
  ho::DosuiBlock dosui;
  // Two points give two DOSUI_B2 rows. Field 01 is the water depth, 0.0 - (-7.0) = 7.00, the same
  // in both rows; the point's own level and its intensity come from the block.
  dosui.depth = {0.0, -7.0};
  dosui.intensity = {0.0, 6.497};
  ho::DesignValueSet v{};
  v.seismic_coefficient_k = 0.15, v.seismic_coefficient_d = 0.15;
  ReportPage page = blank_page();
  write_hydrodynamic_pressure(page, h, 1, dosui, factors(), v);
  EXPECT_EQ(body(page),
            (Lines{"$M3 分割後の動水圧の算定", "$0  1行.PFM", "$R  16", "$0  DOSUI_BT.PFM    DOSUI_B1.PZK",
                   "$0  DOSUI_B1.PFM", "$0  DOSUI_B2.PFM", "00    0.00", "01    7.00", "02    0.15", "03     10.10",
                   "04     0.000", "$0  DOSUI_B2.PFM", "00   -7.00", "01    7.00", "02    0.15", "03     10.10",
                   "04     6.497", "$0  1行.PFM"}));
}

// Active rows go down from 10.0 in steps of 1 and share the same pressures. Passive rows start at
// -10.0 and differ, 0 to 5 and then 10 to 15, so the page shows which passive row was placed
// where.
ho::KajyuBlock loads(int active_rows, int passive_rows) {
  ho::KajyuBlock k;
  for (int i = 0; i < active_rows; ++i) k.active.push_back({10.0 - i, 9.0 - i, {1, 2}, {0.5, 0.5}, {0.25, 0.25}});
  for (int j = 0; j < passive_rows; ++j) k.passive.push_back({-10.0 - j, -11.0 - j, 10.0 * j, 10.0 * j + 5});
  return k;
}

// Rows are paired by position from the bottom, not by level: with three active rows and one
// passive row, the passive pressures 0 and 5 appear in the third row and the two above get dashes.
// The 0.25 of the third pressure pair stays out of these two-term sums.
TEST(LoadSections, PassiveRowsLineUpWithTheLastActiveRows) {
  EarthPressureReportHeader h;
  ReportPage page = blank_page();
  write_loads_summary(page, h, 0, loads(3, 1));
  const Lines expected = {
      "$R  16", "$M3 荷重のまとめ", "$0  KAJYUT.PFM", "$0  KAJYU1.PFM", "$H  KAJYU1.PFM",
      "$0  KAJYU2.PFM", "00   10.00", "01    9.00", "02     1.000+   0.500=   1.500", "03     2.000+   0.500=   2.500",
      "04  ───────", "05  ───────",
      "$0  KAJYU2.PFM", "00    9.00", "01    8.00", "02     1.000+   0.500=   1.500", "03     2.000+   0.500=   2.500",
      "04  ───────", "05  ───────",
      "$0  KAJYU2.PFM", "00    8.00", "01    7.00", "02     1.000+   0.500=   1.500", "03     2.000+   0.500=   2.500",
      "04           0.000", "05           5.000",
      "$0  1行.PFM", "$H", "$F"};
  EXPECT_EQ(body(page), expected);
}

TEST(LoadSections, SurplusPassiveRowsArePrintedWithDashesForTheActiveSide) {
  EarthPressureReportHeader h;
  // Together with situation 1 this selects the three-term forms, so the sum becomes 1.000 + 0.500
  // + 0.250 = 1.750.
  h.hydrodynamic_written = 1;
  ReportPage page = blank_page();
  write_loads_summary(page, h, 1, loads(1, 2));
  // The first passive row shares the only active row and shows that row's levels. The second has
  // no partner, so it is printed with its own levels, -11.00 and -12.00.
  const Lines expected = {
      "$R  15", "$M3 荷重のまとめ", "$0  KAJYUDT.PFM", "$0  KAJYUD1.PFM", "$H  KAJYUD1.PFM",
      "$0  KAJYUD2.PFM", "00   10.00", "01    9.00", "02     1.000+   0.500+   0.250=    1.750",
      "03     2.000+   0.500+   0.250=    2.750", "04           0.000", "05           5.000",
      "$0  KAJYUD2.PFM", "00  -11.00", "01  -12.00", "02  ───────", "03  ───────", "04          10.000",
      "05          15.000",
      "$0  1行.PFM", "$H", "$F"};
  EXPECT_EQ(body(page), expected);
  // The three-term forms only once a hydrodynamic section was written, never on a persistent page.
  for (auto [s, written, form] : {std::tuple{1, 0, "$0  KAJYUT.PFM"}, std::tuple{0, 1, "$0  KAJYUT.PFM"}}) {
    // Each pair meets just one of the two conditions, and neither may be enough by itself. The
    // third line of the body names the title form.
    h.hydrodynamic_written = written;
    ReportPage other = blank_page();
    write_loads_summary(other, h, s, loads(1, 1));
    EXPECT_EQ(body(other)[2], form);
  }
}

TEST(LoadSections, OtherForcesTableOrNothing) {
  ho::EtcBlock none;
  ReportPage empty = blank_page();
  // Returning 1 means that nothing was printed, not even the heading, so a page without forces
  // keeps no empty section.
  EXPECT_EQ(write_other_forces(empty, none, factors()), 1);
  EXPECT_TRUE(body(empty).empty());

  ho::EtcBlock etc;
  // The record holds the name as CP932 bytes. Its 8 bytes are padded with 12 spaces to the 20 of
  // the column, while the second name fills the column exactly.
  etc.forces.push_back({2.5, 1.0, 10.0, 14.0, 14.0, to_cp932_lossy("けん引力")});
  etc.forces.push_back({1.0, 2.5, 5.0, 7.0, 17.5, "ABCDEFGHIJKLMNOPQRST"});
  ReportPage page = blank_page();
  EXPECT_EQ(write_other_forces(page, etc, factors()), 0);
  // The factor 1.40 comes from the factor set and the forces from the block: 10 × 1.40 = 14 and 5
  // × 1.40 = 7. Field 03, the level, is written after 05; the second and fifth values of the
  // record are not printed.
  EXPECT_EQ(body(page),
            (Lines{"$R  9", "$M3 その他外力", "$0  GAI_MTMT.PFM", "$0  GAI_MTM1.PFM", "$0  GAI_MTM2.PFM", "00     1",
                   "01  けん引力            ", "02    10.000", "04      1.40", "05    14.000", "03     2.500",
                   "$0  GAI_MTM2.PFM", "00     2", "01  ABCDEFGHIJKLMNOPQRST", "02     5.000", "04      1.40",
                   "05     7.000", "03     1.000", "$0  1行.PFM"}));
}

}  // namespace
}  // namespace kpz::test
