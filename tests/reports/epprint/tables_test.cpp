// Layer tables and apparent seismic coefficient tables: counts, dash texts, the
// band DL .. DL-10 m and the field orders, from the table rules.

#include <algorithm>
#include <tuple>

#include "tests/reports/epprint/epprint_harness.h"
#include "tests/support/installed_files.h"

namespace kpz::test {
namespace {

using namespace report;
using Lines = std::vector<std::string>;

// Lines of the page that fill or place the given form, in order.
Lines placements(const Lines& lines, const std::string& form) {
  // The form name is compared from the fifth character on, so "$0  X" and "$H  X" both match. A
  // count of 1 therefore also says that the form is not repeated in a running header.
  Lines out;
  for (const auto& l : lines)
    if (l.size() > 4 && l.compare(4, std::string::npos, form) == 0) out.push_back(l);
  return out;
}

// The field lines that follow the n-th placement of the form.
Lines fields_of(const Lines& lines, const std::string& form, int n) {
  // Starts at -1 so that n counts from zero. The && below raises the counter only on a line that
  // places this form, so other lines never shift the index.
  int seen = -1;
  Lines out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "$0  " + form && ++seen == n) {
      // Fields run up to the next line that starts with '$' or to the end of the page. If the form
      // has fewer than n + 1 placements, the result is empty, which makes an equality check fail
      // rather than read another row.
      for (std::size_t j = i + 1; j < lines.size() && lines[j][0] != '$'; ++j) out.push_back(lines[j]);
      break;
    }
  }
  return out;
}

// Both sides get DL -7 and DL-10 m -17, so the tests can write active and passive tables from one
// header. The comparison with the upper value is on by default and the residual water level lies
// above the clay layers used below. Tests that need other settings change the returned copy.
EarthPressureReportHeader seismic_header(int method) {
  EarthPressureReportHeader h;
  h.file.seabed_level[0] = h.file.seabed_level[1] = -7.0;
  h.file.seabed_level_minus_10[0] = h.file.seabed_level_minus_10[1] = -17.0;
  h.file.clay_seismic_method = method;
  h.file.clay_seismic_formula = 1;
  h.file.clay_compare_upper = 1;
  h.file.kh_digits = 2;
  h.file.residual_water_level = 1.2;
  return h;
}

TEST(LayerTables, ATableWithoutShownLayersKeepsItsHeadingsAndCloses) {
  EarthPressureReportHeader h;
  const ho::EarthPressureSide t = side({layer(1, 3, 0)}, 1, 1);  // start_layer = layer_count
  ReportPage page = blank_page();
  // All four tables go to one page, so the expected list also fixes how they follow one another:
  // each closes with a blank line form, an empty "$H" and "$F" before the next "$R".
  write_active_soil_constants(page, h, 0, t, 0, 0);
  write_active_coefficients(page, h, 0, t, 0);
  write_passive_soil_constants(page, h, 0, t, 0);
  write_passive_coefficients(page, t, 0);
  // With no layer shown, the numbers after "$R" are the bare sizes: 8 for soil constants and 5 for
  // coefficients. The tests below add 3 per layer to the first and 2 per layer to the second. The
  // zeros in fields 99 and 98 come from the untouched header and side.
  const Lines expected = {
      "$R  8", "$M3 主働土圧の算定", "$0  1行.PFM", "$M4 土質定数", "$0  1行.PFM", "$0  JO_DTT1.PFM", "99    0.0",
      "98    0.0", "$H  JO_DTT1.PFM", "99    0.0", "98    0.0", "$0  1行.PFM", "$H", "$F",
      "$R  5", "$M4 土圧係数及び、土圧強度の算定", "$0  1行.PFM", "$0  JO_DTK1.PFM", "$H  JO_DTK1.PFM", "$0  1行.PFM",
      "$H", "$F",
      "$R  8", "$M3 受働土圧の算定", "$0  1行.PFM", "$M4 土質定数", "$0  1行.PFM", "$0  JO_DTT1.PFM", "99    0.0",
      "98    0.0", "$H  JO_DTT1.PFM", "99    0.0", "98    0.0", "$0  1行.PFM", "$H", "$F",
      "$R  5", "$M4 土圧係数及び、土圧強度の算定", "$0  1行.PFM", "$0  JU_DTP1.PFM", "$H  JU_DTP1.PFM", "$0  1行.PFM",
      "$H", "$F"};
  EXPECT_EQ(body(page), expected);
}

TEST(LayerTables, PersistentSoilConstantRows) {
  EarthPressureReportHeader h;
  // Type 1 prints a friction angle and dashes for both cohesions; type 2, the clay below, does the
  // reverse. One layer of each kind covers both dash patterns.
  ho::EarthPressureLayer sand = layer(1, 3, 1.2);
  sand.friction_angle = 30, sand.layer_unit_weight = 18;
  ho::EarthPressureLayer clay = layer(2, -4, -7);
  clay.cohesion[0] = 30, clay.cohesion[1] = 36, clay.layer_unit_weight = 5.9;
  ho::EarthPressureSide t = side({sand, clay});
  t.wall_friction = 15, t.slope = 15;
  ReportPage page = blank_page();
  write_active_soil_constants(page, h, 0, t, 0, 0);
  const Lines lines = body(page);
  // Two layers give 8 + 2 × 3 = 14.
  EXPECT_EQ(lines[0], "$R  14");
  // γh = round(18 × 1.8, 3) = 32.400; round(5.9 × 3, 3) = 17.700
  EXPECT_EQ(fields_of(lines, "JO_DTT2.PFM", 0),
            (Lines{"00    3.00", "01    1.20", "02    1.80", "03    30.0", "04  ────", "05  ────", "06    18.000",
                   "07    32.400"}));
  // Field 02 is the thickness, -4 - (-7) = 3.00, and the two cohesions stay separate as top and
  // bottom values.
  EXPECT_EQ(fields_of(lines, "JO_DTT2.PFM", 1),
            (Lines{"00   -4.00", "01   -7.00", "02    3.00", "03  ───", "04    30.000", "05    36.000", "06     5.900",
                   "07    17.700"}));
}

// The soil-constant header prints the entered δ as δ and the file's design δ as
// δd, each side and situation its own; the slope stored beside δ gets its own
// label only when there is one. The anchorage's tables carry the entered angle.
TEST(LayerTables, SoilConstantHeaderPrintsEachAngleUnderItsOwnName) {
  EarthPressureReportHeader h;
  // The four design angles all differ, in size or in sign, so a table that picked the wrong side
  // or situation would print a visibly wrong field 99.
  h.file.wall_friction_active[0] = 15, h.file.wall_friction_passive[0] = -15;
  h.file.wall_friction_active[1] = 20, h.file.wall_friction_passive[1] = -10;
  ho::EarthPressureSide flat = side({layer(1, 3, 1.2)});
  flat.wall_friction = 13.5;  // a factor of 0.9 on 15°
  ho::EarthPressureSide sloped = flat;
  sloped.slope = 5.0;
  const struct {
    bool active;
    int s;
    // A reference, not a copy: flat and sloped must outlive the table of cases, and they must not
    // be changed once the loop has begun.
    const ho::EarthPressureSide& t;
    bool anchorage;
    Lines header;
  } cases[] = {
      {true, 0, flat, false, {"99   15.0", "98   13.5"}},
      {false, 0, flat, false, {"99  -15.0", "98   13.5"}},
      {true, 1, flat, false, {"99   20.0", "98   13.5"}},
      {false, 1, flat, false, {"99  -10.0", "98   13.5"}},
      {true, 0, sloped, false, {"99   15.0", "98   13.5", "97    地表面傾斜角 β =  5.0°"}},
      {false, 0, sloped, false, {"99  -15.0", "98   13.5", "97    海底面傾斜角 β =  5.0°"}},
      {true, 2, flat, true, {"99   13.5", "98   13.5"}},
      {false, 1, sloped, true, {"99   13.5", "98   13.5", "97    地表面傾斜角 β =  5.0°"}},
  };
  // Field 97 appears only for the sloped side, and its text depends on the table: ground surface
  // for active, seabed for passive. The anchorage's passive table says ground surface again, and
  // there field 99 repeats the entered 13.5 instead of the file's angle.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.active) + " " + std::to_string(c.s) + " " + std::to_string(c.anchorage));
    EarthPressureReportHeader hc = h;
    hc.anchorage_tables = c.anchorage;
    ReportPage page = blank_page();
    if (c.active)
      write_active_soil_constants(page, hc, c.s, c.t, 0, 0);
    else
      write_passive_soil_constants(page, hc, c.s, c.t, 0);
    const Lines lines = body(page);
    // Situation 1 uses the JS form; situations 0 and 2 share the JO form.
    const std::string form = c.s == 1 ? "JS_DTT1.PFM" : "JO_DTT1.PFM";
    EXPECT_EQ(fields_of(lines, form, 0), c.header);
    // The "$H" block is what repeats as the running header, so it has to carry the same fields as
    // the first placement. The assertion on the iterator must come before the range is built from
    // it; when it fails, it leaves the whole test and the remaining cases are not run.
    const auto running = std::find(lines.begin(), lines.end(), "$H  " + form);
    ASSERT_NE(running, lines.end());
    EXPECT_EQ(Lines(running + 1, running + 1 + static_cast<long>(c.header.size())), c.header);
  }
}

TEST(LayerTables, SeismicSoilConstantsMarkTheClayBand) {
  // DL -7, DL-10 m -17: a clay layer ending at -12 (inside), one ending exactly at -17.
  ho::EarthPressureLayer inside = layer(2, -7, -12);
  ho::EarthPressureLayer at_bottom = layer(2, -12, -17);
  ho::EarthPressureLayer sand = layer(1, -17, -30);
  // Every layer gets the same coefficients and angles, so any difference between rows can come
  // only from the band rule. The loop has to run before side() is called, because the braced list
  // there copies the layers.
  for (auto* a : {&inside, &at_bottom, &sand}) {
    a->apparent_kh[0] = 0.25, a->apparent_kh[1] = 0.3, a->seismic_angle[0] = 14.0, a->seismic_angle[1] = 16.7;
  }
  const ho::EarthPressureSide t = side({inside, at_bottom, sand});
  // The tails list the fields after the first eight. The active table prints the top pair 08 and
  // 10 before the bottom pair 09 and 11. Method 1 replaces the bottom pair by dashes, method 4
  // also adds the mark in field 99, and method 2 leaves the row alone.
  struct Case {
    int method;
    double rwl;
    Lines first_row_tail, second_row_tail;
    const char* first_line;
  } cases[] = {
      {4, 1.2, {"08    0.25", "10    14.0", "09  ───", "11  ───", "99  ※"},
       {"08    0.25", "10    14.0", "09    0.30", "11    16.7", "99  ※"}, "$R  19"},
      {1, 1.2, {"08    0.25", "10    14.0", "09  ───", "11  ───"}, {"08    0.25", "10    14.0", "09    0.30", "11    16.7"},
       "$R  17"},
      {2, 1.2, {"08    0.25", "10    14.0", "09    0.30", "11    16.7"},
       {"08    0.25", "10    14.0", "09    0.30", "11    16.7"}, "$R  17"},
      // The residual water level below the layer bottoms: no band marks.
      {4, -20.0, {"08    0.25", "10    14.0", "09    0.30", "11    16.7"},
       {"08    0.25", "10    14.0", "09    0.30", "11    16.7"}, "$R  19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    EarthPressureReportHeader h = seismic_header(c.method);
    h.file.residual_water_level = c.rwl;
    ReportPage page = blank_page();
    write_active_soil_constants(page, h, 1, t, 0, 0);
    const Lines lines = body(page);
    // Three layers give 8 + 3 × 3 = 17, and method 4 adds 2 for its band message, giving 19.
    EXPECT_EQ(lines[0], c.first_line);
    for (auto [n, tail] : {std::pair{0, c.first_row_tail}, std::pair{1, c.second_row_tail}}) {
      const Lines f = fields_of(lines, "JS_DTT2.PFM", n);
      // Skips fields 00 to 07, which the persistent test already covers. The row must have at
      // least eight fields for this range to be valid.
      EXPECT_EQ(Lines(f.begin() + 8, f.end()), tail) << n;
    }
    // The message follows the method and not the marks: in the last case no row is marked, yet it
    // is still expected.
    EXPECT_EQ(lines[lines.size() - 2] == "$0  JS_DLMSG.PFM", c.method == 4) << "band message under method 4 only";
  }
  // The passive seismic table prints 08 09 10 11 in order and never marks the band.
  EarthPressureReportHeader h = seismic_header(4);
  // Method 4 is chosen on purpose, since it is the one that dashes and marks this same layer in
  // the active table.
  ReportPage passive = blank_page();
  write_passive_soil_constants(passive, h, 1, t, 0);
  const Lines f = fields_of(body(passive), "JS_DTT2.PFM", 0);
  EXPECT_EQ(Lines(f.begin() + 8, f.end()), (Lines{"08    0.25", "09    0.30", "10    14.0", "11    16.7"}));
}

TEST(LayerTables, SeismicCoefficientsAndTheirSeabedTables) {
  ho::EarthPressureLayer inside = layer(2, -7, -12, 40, 45);
  // The dl_ terms are the values at DL-10 m and the plain terms those at the layer's own ends.
  // They are given different numbers so that the two tables checked further down cannot be
  // mistaken for each other.
  inside.dl_term1[0] = 10, inside.dl_term2[0] = 20, inside.dl_term1[1] = 30, inside.dl_term2[1] = 25;
  inside.term1[0] = 1, inside.term2[0] = 2, inside.term1[1] = 3, inside.term2[1] = 4;
  const ho::EarthPressureSide t = side({inside, layer(1, -12, -30, 50, 60)});
  // Methods 1 and 4 always print a note and two seabed tables, and the upper flag changes only the
  // wording of the rule. Under method 3 the flag decides whether the tables appear at all. Method
  // 2 prints none.
  struct Case {
    int method, upper;
    Lines forms;  // the placements after the coefficient table
    const char* first_line;
    const char* rule = "";  // the note's rule for the marked values: what the engine did with them
  } cases[] = {
      {1, 1, {"$0  JS_10MSG.PFM", "$0  JS_TOK1.PFM", "$0  JS_TOK2.PFM"}, "$R  11",
       "99  土層上限と DL－１０ｍ位置(下表)の値から直線補間し、土層上限の値と比較し大きい方とする。"},
      {1, 0, {"$0  JS_10MSG.PFM", "$0  JS_TOK1.PFM", "$0  JS_TOK2.PFM"}, "$R  11",
       "99  土層上限と DL－１０ｍ位置(下表)の値から直線補間で求める。"},
      {2, 1, {}, "$R  9"},
      {3, 1, {"$0  JS_TOK1.PFM", "$0  JS_TOK2.PFM"}, "$R  9"},
      {3, 0, {}, "$R  9"},
      {4, 1, {"$0  JS_HKMSG.PFM", "$0  JS_TOK4.PFM", "$0  JS_TOK5.PFM"}, "$R  11",
       "99  DL 位置と DL－１０ｍ位置(下表)の値から直線補間し、DL 位置の値と比較し大きい方とする。"},
      {4, 0, {"$0  JS_HKMSG.PFM", "$0  JS_TOK4.PFM", "$0  JS_TOK5.PFM"}, "$R  11",
       "99  DL 位置と DL－１０ｍ位置(下表)の値から直線補間で求める。"},
  };
  for (const auto& c : cases) {
    // Reads as two digits in a failure message: 41 is method 4 with the comparison on.
    SCOPED_TRACE(c.method * 10 + c.upper);
    EarthPressureReportHeader h = seismic_header(c.method);
    h.file.clay_compare_upper = c.upper;
    ReportPage page = blank_page();
    write_active_coefficients(page, h, 1, t, 0);
    const Lines lines = body(page);
    // Two layers give 5 + 2 × 2 = 9; a note to the table adds 2, giving 11.
    EXPECT_EQ(lines[0], c.first_line);
    Lines after;
    // Only forms placed after the first "$F" count, so this checks that the seabed tables follow
    // the closed coefficient table. The flag stays set, as the tables that follow have their own
    // closing lines.
    bool closed = false;
    for (const auto& l : lines) {
      if (l == "$F") closed = true;
      else if (closed && (l == "$0  JS_10MSG.PFM" || l == "$0  JS_HKMSG.PFM" || l.rfind("$0  JS_TOK", 0) == 0))
        after.push_back(l);
    }
    EXPECT_EQ(after, c.forms);
    auto note = std::find(lines.begin(), lines.end(), "$0  JS_10MSG.PFM");
    if (note == lines.end()) note = std::find(lines.begin(), lines.end(), "$0  JS_HKMSG.PFM");
    // The rule is the line right after the note. Where there is no note, the left side becomes an
    // empty string, which matches the default of rule in the cases that leave it out.
    EXPECT_EQ(note != lines.end() && note + 1 != lines.end() ? *(note + 1) : std::string(), c.rule);
  }
  // Method 1: the band layer's bottom is marked and the DL-10 m table shows its values.
  EarthPressureReportHeader h = seismic_header(1);
  ReportPage page = blank_page();
  write_active_coefficients(page, h, 1, t, 0);
  const Lines lines = body(page);
  // The top keeps its terms 1 and 2 in fields 10 and 12, while the bottom terms 3 and 4 give way
  // to dashes in 11 and 13 and the mark in 99. The pressures 40 and 45 are printed all the same.
  EXPECT_EQ(fields_of(lines, "JS_DTK2.PFM", 0),
            (Lines{"00   -7.00", "01  -12.00", "02     0.000", "03     0.000", "04     0.000", "05     0.000",
                   "06     0.0", "08  ────", "10     1.000", "12     2.000", "07     0.0", "09  ────", "11  ────",
                   "13  ────", "99  ※", "14    40.000", "15    45.000"}));
  EXPECT_EQ(fields_of(lines, "JS_TOK1.PFM", 0), Lines{"99  (海底面下－１０ｍ位置での土圧強度)"});
  // The values of the band hold at DL − 10 m (-17.00), not at the layer's bottom (-12.00).
  EXPECT_EQ(fields_of(lines, "JS_TOK2.PFM", 0), (Lines{"00  -17.00", "01     0.000", "02     0.000", "03     0.000",
                                                       "04    30.000", "05    25.000", "06    30.000"}));
  // Method 3 compares at DL, method 4 at DL and at DL − 10 m: each group names its level.
  for (const auto& [method, form, levels] : {std::tuple{3, "JS_TOK2.PFM", Lines{"00   -7.00"}},
                                             std::tuple{4, "JS_TOK5.PFM", Lines{"00   -7.00", "07  -17.00"}}}) {
    EarthPressureReportHeader m = seismic_header(method);
    ho::EarthPressureSide lower = t;
    lower.layers[0].top_level = -9.0;  // a band layer whose top lies below DL
    ReportPage band = blank_page();
    write_active_coefficients(band, m, 1, lower, 0);
    Lines printed;
    for (const std::string& l : fields_of(body(band), form, 0))
      if (l.starts_with("00  ") || l.starts_with("07  ")) printed.push_back(l);
    // The layer's top is at -9, so a table that took its level from the layer would print -9.00
    // here instead of DL.
    EXPECT_EQ(printed, levels) << method;
  }
}

TEST(LayerTables, ZeroPressureLayersAndArbitraryPressures) {
  ho::EarthPressureLayer clay = layer(2, -4, -7, -5, 8);
  // The level agrees with a straight line between the two pressures: from -5 at -4 m to 8 at -7 m
  // it crosses zero at -4 - 3 × 5 / 13 = -5.15.
  clay.clay_zero_flag = 1, clay.clay_zero_level = -5.15;
  const ho::EarthPressureSide t = side({clay});
  EarthPressureReportHeader h;
  ReportPage page = blank_page();
  write_active_coefficients(page, h, 0, t, 0);
  const Lines lines = body(page);
  // The zero pressure table comes last on the page, so its seven lines are taken from the end,
  // whatever the length of the coefficient table before it.
  const Lines tail(lines.end() - 7, lines.end());
  EXPECT_EQ(tail, (Lines{"$R  4", "$0  FU_DAT1.PFM", "$0  FU_DAT2.PFM", "00    -4.00", "01    -7.00", "02    -5.15",
                         "$0  1行.PFM"}));

  ReportPage given = blank_page();
  // The fifth argument selects active (0) or passive (1). The last one asks for the situation
  // heading, which takes two more rows: "$R  10" against "$R  8".
  write_arbitrary_pressure_table(given, h, 1, t, 0, 1);
  write_arbitrary_pressure_table(given, h, 1, t, 1, 0);
  EXPECT_EQ(body(given),
            (Lines{"$R  10", "$M1 レベル１地震動に関する変動状態", "$0  1行.PFM", "$M2 主働土圧", "$0  1行.PFM",
                   "$0  NDATS1.PFM", "98  Ｐ$Sa$Z", "$H  NDATS1.PFM", "98  Ｐ$Sa$Z", "$0  NDATS2.PFM", "00   -4.00",
                   "01   -7.00", "02    3.00", "03    -5.000", "04     8.000", "$0  1行.PFM", "$H", "$F",
                   "$R  8", "$M3 受働土圧", "$0  1行.PFM", "$0  NDATS1.PFM", "98  Ｐ$Sp$Z", "$H  NDATS1.PFM",
                   "98  Ｐ$Sp$Z", "$0  NDATS2.PFM", "00   -4.00", "01   -7.00", "02    3.00", "03    -5.000",
                   "04     8.000", "$0  1行.PFM", "$H", "$F"}));
}

// The arguments do not land in the fields their names suggest: method goes to clay_rule, the
// treatment of the clay band, and formula goes to d.method, the way k' was found.
ho::ApparentSeismicData seismic_data(int method, int formula) {
  ho::ApparentSeismicData d{};
  d.layer_count = 3, d.first_layer = 0, d.water_layer = 1, d.water_level_rule = 1, d.clay_rule = method;
  d.kh = 0.15, d.method = formula, d.seabed_level = -7.0, d.water_unit_weight = 10.1, d.kh_digits = 2;
  // The second layer's top lies 0.0005 above DL, close enough to print as -7.00 and to test the
  // tolerance of the band.
  const double levels[][2] = {{3.0, -7.0}, {-6.9995, -12.0}, {-12.0, -17.0}};
  for (int i = 0; i < 3; ++i) {
    // Here 0 is sand and 1 is clay, unlike the layers of the earth pressure tables, where clay is
    // 2.
    d.soil_type[i] = i == 0 ? 0 : 1;
    d.top_level[i] = levels[i][0], d.bottom_level[i] = levels[i][1];
    d.apparent_kh[i][0] = 0.2, d.apparent_kh[i][1] = 0.25;
    // Angles are stored in radians and printed in degrees.
    d.composite_angle[i][0] = 0.2, d.composite_angle[i][1] = 0.25;
  }
  return d;
}

TEST(ApparentSeismic, BandTestsAtTheirTolerances) {
  ho::ApparentSeismicData d = seismic_data(4, 0);
  EXPECT_EQ(is_top_in_clay_band(1, d), 1) << "0.0005 above DL counts as in the band";
  d.top_level[1] = -6.998;
  EXPECT_EQ(is_top_in_clay_band(1, d), 0) << "0.002 above DL does not";
  EXPECT_EQ(is_bottom_in_clay_band(1, d), 1);
  EXPECT_EQ(is_bottom_in_clay_band(2, d), 0) << "a bottom exactly at DL-10 m is outside";
  EXPECT_EQ(is_top_in_clay_band(0, d), 0) << "not clay";
  d.clay_rule = 1;
  // Layer 2 is used because layer 1's top was moved out of the band above. Its top at -12 is well
  // inside, so only the change of method can turn the answer to 0.
  EXPECT_EQ(is_top_in_clay_band(2, d), 0) << "top marks only under method 4";
  EXPECT_EQ(is_bottom_in_clay_band(1, d), 1);
}

// The interpolation table's heading names how k' was found: an entered coefficient
// is no standard formula's.
TEST(ApparentSeismic, InterpolationHeadingNamesTheWayTheCoefficientWasFound) {
  const struct {
    int formula;
    const char* form;
  } cases[] = {{0, "HOKAN41.PFM"}, {1, "HOKAN31.PFM"}, {2, "HOKAN21.PFM"}, {3, "HOKAN11.PFM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    ReportPage page = blank_page();
    write_active_layer_seismic(page, EarthPressureReportHeader{}, seismic_data(4, c.formula));
    const Lines lines = body(page);
    EXPECT_EQ(placements(lines, c.form).size(), 1u);
    // Checks the other three headings too, since a writer that placed several of them would still
    // pass the count above.
    for (const char* other : {"HOKAN11.PFM", "HOKAN21.PFM", "HOKAN31.PFM", "HOKAN41.PFM"}) {
      if (std::string(other) != c.form) {
        EXPECT_EQ(placements(lines, other).size(), 0u) << other;
      }
    }
  }
  // Reads the installed form itself, because the page holds only the form's name and not the words
  // printed from it.
  const auto entered = read_file_bytes(installed_data("forms") / "HOKAN41.PFM");
  ASSERT_TRUE(entered);
  EXPECT_NE(from_cp932_lossy(*entered).find("(入力値)"), std::string::npos);
  EXPECT_EQ(from_cp932_lossy(*entered).find("標準式"), std::string::npos);
}

TEST(ApparentSeismic, StandardTableMarksBandAndLayersBeforeTheFirst) {
  EarthPressureReportHeader h;
  const ho::ApparentSeismicData d = seismic_data(4, 0);
  ReportPage page = blank_page();
  write_active_layer_seismic(page, h, d);
  const Lines lines = body(page);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8),
            (Lines{"$R  17", "$M3 各層毎の震度及び、地震合成角", "$0  1行.PFM", "$M4 主働側", "$0  1行.PFM",
                   "$0  HYOJN1.PFM", "98    0.15", "$H  HYOJN1.PFM"}));
  // θ = 0.2 rad = 11.5°, 0.25 rad = 14.3°.
  EXPECT_EQ(fields_of(lines, "HYOJN2.PFM", 0),
            (Lines{"00    3.00", "01   -7.00", "02    0.00", "03     0.000", "04  ───", "06    11.5", "05  ───",
                   "07    14.3"}))
      << "before the first apparent layer: dashes, θ still printed";
  // Both ends of this layer are in the band: the top at -6.9995 through the tolerance and the
  // bottom at -12. The next layer ends exactly at -17, outside the band, so its bottom values are
  // printed.
  EXPECT_EQ(fields_of(lines, "HYOJN2.PFM", 1),
            (Lines{"00   -7.00", "01  -12.00", "02    0.00", "03     0.000", "04  ───", "06  ───", "05  ───",
                   "07  ───"}));
  EXPECT_EQ(fields_of(lines, "HYOJN2.PFM", 2),
            (Lines{"00  -12.00", "01  -17.00", "02    0.00", "03     0.000", "04  ───", "06  ───", "05    0.25",
                   "07    14.3"}));
  EXPECT_EQ(placements(lines, "HOKAN41.PFM").size(), 1u) << "method 4 adds the interpolation table";

  ReportPage passive_page = blank_page();
  write_passive_layer_seismic(passive_page, d);
  const Lines passive = body(passive_page);
  EXPECT_EQ(passive[0], "$R  15");
  EXPECT_EQ(fields_of(passive, "HYOJN2.PFM", 1),
            (Lines{"00   -7.00", "01  -12.00", "02    0.00", "03     0.000", "04    0.20", "06    11.5", "05    0.25",
                   "07    14.3"}))
      << "no band marks on the passive side";
}

TEST(ApparentSeismic, NikenTableIgnoresTheFirstLayerMode) {
  EarthPressureReportHeader h;
  ho::ApparentSeismicData d = seismic_data(2, 2);
  d.water_level_rule = 2;  // would blank the top of the first apparent layer in the other tables
  d.overburden[1][0] = 10, d.overburden[1][1] = 20, d.surcharge[1][0] = 5, d.surcharge[1][1] = 6;
  // Fields 08 and 09 are these depths times the unit weight of water: 1 × 10.1 = 10.100 and 2 ×
  // 10.1 = 20.200.
  d.water_depth[1][0] = 1, d.water_depth[1][1] = 2;
  ReportPage page = blank_page();
  write_active_layer_seismic(page, h, d);
  EXPECT_EQ(fields_of(body(page), "NIKEN2.PFM", 1),
            (Lines{"00   -7.00", "01  -12.00", "02    0.00", "03     0.000", "04    10.000", "05    20.000",
                   "06     5.000", "07     6.000", "08    10.100", "10    0.20", "12    11.5", "09    20.200",
                   "11    0.25", "13    14.3"}));
}

TEST(ApparentSeismic, InterpolationAtTheSeabedUnderMethodThree) {
  EarthPressureReportHeader h;
  ho::ApparentSeismicData d = seismic_data(3, 3);
  d.top_level[1] = -5.0;  // straddles DL -7
  // These values at DL appear in field 02 of the interpolation rows, apart from the top and bottom
  // coefficients 0.20 and 0.25 in fields 03 and 04.
  d.apparent_kh_dl[1][0] = 0.22, d.apparent_kh_dl[2][0] = 0.24;
  d.weight_above_water[2] = 32.4;
  ReportPage page = blank_page();
  write_active_layer_seismic(page, h, d);
  const Lines lines = body(page);
  EXPECT_EQ(lines[0], "$R  18") << "3n + 8, one more for the 荒井・横井 table";
  EXPECT_EQ(fields_of(lines, "ARAYOKO1.PFM", 0), (Lines{"98    0.15", "97    32.400"}));
  EXPECT_EQ(fields_of(lines, "HOKAN01.PFM", 0), Lines{"77  海底面"});
  EXPECT_EQ(fields_of(lines, "HOKAN02.PFM", 0),
            (Lines{"00   -5.00～-12.00", "02      0.22", "03  ─────", "04        0.25"}))
      << "a layer across DL has no top value";
  EXPECT_EQ(fields_of(lines, "HOKAN02.PFM", 1),
            (Lines{"00  -12.00～-17.00", "02      0.24", "03        0.20", "04  ─────"}))
      << "a bottom exactly at DL-10 m shows dashes";
}

}  // namespace
}  // namespace kpz::test
