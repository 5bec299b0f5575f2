// The embedment sections on small hand-made records: the printed values come from
// the records and hand sums, not from earlier output.

#include <gtest/gtest.h>

#include <algorithm>

#include "engines/kit/rounding.h"
#include "reports/embprint/embedment_sections.h"

namespace kpz::report::embedment {
namespace {

using Lines = std::vector<std::string>;

// The third and fourth numbers are the same for all rows, so these records differ only in level,
// pressure and moment.
neire::RowEnd end(double level, double pressure, double moment) { return {level, pressure, 10.0, 2.0, moment}; }

// Takes the values in pairs, top then bottom, for level, pressure and moment. The tables print
// these two ends as the two sub-rows of a load row.
neire::ReactionRow load_row(double top, double bottom, double p_top, double p_bottom, double m_top, double m_bottom) {
  neire::ReactionRow row;
  row.upper = end(top, p_top, m_top);
  row.lower = end(bottom, p_bottom, m_bottom);
  return row;
}

// Row 0 is the tie row the tables skip; rows 1.. are loads.
neire::ReactionBlock loads(std::vector<neire::ReactionRow> rows) {
  // The count is taken after the tie row goes in front and before the spare row goes behind. Three
  // loads thus give row_count 4 and five rows, and an empty list gives 1 and two.
  neire::ReactionBlock b;
  rows.insert(rows.begin(), neire::ReactionRow{});
  b.row_count = static_cast<int>(rows.size());
  rows.push_back(neire::ReactionRow{});
  b.rows = rows;
  return b;
}

// Writes sections to a fresh page for each test and looks up the printed lines by field number or
// as whole lines.
class Sections : public testing::Test {
 protected:
  // The rounding method is set through a free function and outlives the fixture, so it is set
  // before each test to keep the last digits independent of what ran earlier.
  void SetUp() override { kit::set_rounding_method(0); }
  // The lines after the title and the stamp line.
  Lines body() const { return Lines(page_.lines().begin() + 2, page_.lines().end()); }
  // A field number can occur on several forms, so the result is in page order and the tests pick a
  // form by position. The padding behind the four-character prefix is kept.
  std::vector<std::string> field_values(int number) const {
    std::vector<std::string> out;
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d  ", number);
    for (const auto& line : body())
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(4));
    return out;
  }
  // Matches complete lines, so a form line that also names a figure must be given with both names
  // and the blanks between.
  bool has(const std::string& line) const {
    const Lines b = body();
    return std::find(b.begin(), b.end(), line) != b.end();
  }
  ReportPage page_{"RPTQ1003.PDT", "t", kit::CalFileInfo{}};
};

TEST_F(Sections, SimpleTieMomentTableSumsFactoredMomentsRoundedRowByRow) {
  // Moments 0.0004 each, factor 1: carried rounding gives 0.001, 0.002, 0.003
  // (unrounded sums would print 0.001, 0.002, 0.002).
  const auto table = loads({load_row(3, 2, 1, 2, 0.0004, 0.0004), load_row(2, 1, 2, 3, 0.0004, 0.0004),
                            load_row(1, 0, 3, 4, 0.0004, 0.0004)});
  write_tie_moment_simple(page_, table, 1, 1.0);
  // The count is 2 lines for each of the three load rows plus 9 for the rest of the table.
  EXPECT_EQ(body().front(), "$R  15");
  EXPECT_EQ(field_values(17), (Lines{"       0.001", "       0.002", "       0.003"}));
  EXPECT_EQ(field_values(98), (Lines{"γ$Sa$Z･Ｍ$Sa$Z", "γ$Sa$Z･Ｍ$Sa$Z"}));
  EXPECT_EQ(field_values(99), Lines{"Ｍ$Sa$Z：タイ材取付け点まわりのモーメント(kN･m/m)"});
  EXPECT_EQ(body().back(), "$F");
}

// The factor goes on the moments alone: thicknesses and intensities are printed as they stand in
// the record.
TEST_F(Sections, SimpleTableMultipliesTheActiveSideByGamma) {
  const auto table = loads({load_row(3, 1, 5, 10, 12.5, 40.0), load_row(1, -2, 10, 20, 100.0, 250.125)});
  write_tie_moment_simple(page_, table, 1, 1.2);
  // 1.2 x (12.5 + 40) = 63; + 1.2 x (100 + 250.125) = 483.15
  EXPECT_EQ(field_values(17), (Lines{"      63.000", "     483.150"}));
  // Row thickness on both sub-rows, intensities followed by "x".
  EXPECT_EQ(field_values(4), (Lines{"  2.000", "  3.000"}));
  EXPECT_EQ(field_values(13), (Lines{"  2.000", "  3.000"}));
  EXPECT_EQ(field_values(3), (Lines{"   5.000x", "  10.000x"}));
  EXPECT_EQ(field_values(2), (Lines{"1/2x", "1/2x"}));
}

// A sub-row without pressure gets a dash and uses up no number, so the lower end of the first row
// is 1 and the next row has 2 and 3.
TEST_F(Sections, ZeroIntensitySubRowPrintsDashAndKeepsTheNumber) {
  const auto table = loads({load_row(3, 2, 0, 2, 0.0, 5.0), load_row(2, 1, 2, 3, 5.0, 6.0)});
  write_tie_moment_simple(page_, table, 2, 1.0);
  EXPECT_EQ(field_values(0), (Lines{"─", " 2"}));
  EXPECT_EQ(field_values(9), (Lines{" 1", " 3"}));
  // The dashed sub-row's moment is still printed and summed: 0 + 5, then + 11.
  EXPECT_EQ(field_values(7), (Lines{"       0.000", "       5.000"}));
  EXPECT_EQ(field_values(17), (Lines{"       5.000", "      16.000"}));
  // On the passive side the factor is left out of the label, while the active side prints it in
  // front of the moment.
  EXPECT_EQ(field_values(98), (Lines{"Ｍ$Sp$Z", "Ｍ$Sp$Z"}));
}

// With no loads only the frame of the table remains, on 9 lines. The whole text is compared, which
// also fixes the order of the title, form, repeated heading and footer lines.
TEST_F(Sections, TableOfOneRowKeepsNineLines) {
  write_tie_moment_simple(page_, loads({}), 1, 1.5);
  EXPECT_EQ(body(), (Lines{"$R  9", "$M4 主働土圧および残留水圧によるタイ材取付け点に関するモーメント", "$0  1行.PFM",
                           "$0  FRE_TMO1.PFM", "98  γ$Sa$Z･Ｍ$Sa$Z", "$H  FRE_TMO1.PFM", "98  γ$Sa$Z･Ｍ$Sa$Z",
                           "$0  FRE_TMO3.PFM", "99  Ｍ$Sa$Z：タイ材取付け点まわりのモーメント(kN･m/m)", "$H", "$F"}));
}

// With hydrodynamic pressure the active loads hold it too: the heading says so, in
// both layouts; the passive heading never does.
TEST_F(Sections, TieMomentHeadingNamesTheHydrodynamicPressureItHolds) {
  // The side, the flag and the layout vary apart from each other. Side 2 with the flag set shows
  // that the flag alone does not change the heading.
  const struct {
    int side, hydrodynamic;
    bool detailed;
    const char* heading;
  } cases[] = {
      {1, 0, false, "$M4 主働土圧および残留水圧によるタイ材取付け点に関するモーメント"},
      {1, 1, false, "$M4 主働土圧、残留水圧および動水圧によるタイ材取付け点に関するモーメント"},
      {1, 1, true, "$M4 主働土圧、残留水圧および動水圧によるタイ材取付け点に関するモーメント"},
      {2, 1, false, "$M4 受働土圧によるタイ材取付け点に関するモーメント"},
      {2, 1, true, "$M4 受働土圧によるタイ材取付け点に関するモーメント"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << " hydrodynamic " << c.hydrodynamic << " detailed "
                                    << c.detailed);
    // A new page for each case, since body()[1] would otherwise still be the first case's heading.
    page_ = ReportPage{"RPTQ2003.PDT", "t", kit::CalFileInfo{}};
    const auto table = loads({load_row(3, 2, 1, 2, 4.0, 5.0)});
    if (c.detailed)
      write_tie_moment_detailed(page_, table, c.side, c.hydrodynamic);
    else
      write_tie_moment_simple(page_, table, c.side, 1.0, c.hydrodynamic);
    ASSERT_GE(body().size(), 2u);
    // Index 0 is the "$R" line, so the heading is the second line of the body.
    EXPECT_EQ(body()[1], c.heading);
  }
}

// The γ label and the running sum belong to the simple table. Here fields 98 and 17 must be absent
// altogether, not merely blank.
TEST_F(Sections, DetailedTableHasNoFactorSumOrFooterText) {
  write_tie_moment_detailed(page_, loads({load_row(3, 2, 1, 2, 4.0, 5.0)}), 2);
  EXPECT_EQ(body().front(), "$R  11");
  EXPECT_TRUE(field_values(17).empty());
  EXPECT_TRUE(field_values(98).empty());
  EXPECT_TRUE(has("$0  FRE_TMG2.PFM"));
  EXPECT_TRUE(has("$0  FRE_TMG3.PFM"));
}

// The numbers agree with a tie at 3.0: a force at 5.0 has the arm -2.0 and one at 1.0 has 2.0, so
// the moments are -2.0 x 12.0 = -24.0 and 2.0 x 6.0 = 12.0. The sign of the arm has to survive
// into the table.
TEST_F(Sections, OtherForcesTableListsEveryForce) {
  neire::OtherForceBlock others;
  others.forces = {{5.0, -2.0, 10.0, 12.0, -24.0, "a"}, {1.0, 2.0, 5.0, 6.0, 12.0, "b"}};
  write_other_force_tie_moments(page_, others);
  EXPECT_EQ(body().front(), "$R  11");
  EXPECT_EQ(field_values(0), (Lines{" 1", " 2"}));
  EXPECT_EQ(field_values(1), (Lines{"  5.00", "  1.00"}));
  EXPECT_EQ(field_values(4), (Lines{"     -24.000", "      12.000"}));
}

// Active and passive rows share the lines of one table and are paired by level. The passive side
// starts at 0, where the first active row ends, so that row stands alone and the passive sums
// begin one row later.
TEST_F(Sections, SummaryPassiveRowsWaitForTheirLevel) {
  auto active = loads({load_row(3, 0, 1, 2, 10.0, 20.0), load_row(0, -2, 2, 3, 30.0, 40.0),
                       load_row(-2, -4, 3, 4, 50.0, 0.0)});
  // Index 2 is the second load row, because loads() puts the tie row at index 0. The point moment
  // therefore enters the sum in that row, multiplied by γ like the others.
  active.rows[2].point_moment = 7.0;
  // Passive rows start at -2.0005 (within 0.001 of the second active row) and -4.
  const auto passive = loads({load_row(0, -2.0005, 1, 2, 100.0, 200.0), load_row(-2, -4, 3, 4, 0.0, 400.0)});
  write_tie_moment_summary(page_, active, passive, 2.0);
  EXPECT_EQ(body().front(), "$R  11");  // from row 1 (no tie moment): 2 x 4 rows + 3
  // γ sums: 2 x (10 + 20) = 60; + 2 x (30 + 40) + 2 x 7 = 214; + 2 x 50 = 314.
  EXPECT_EQ(field_values(7), (Lines{"      60.000", "     214.000", "     314.000"}));
  EXPECT_EQ(field_values(6), Lines{"   7.000"});
  EXPECT_EQ(field_values(2), (Lines{" 1", " 3", " 5"}));
  // The dash stands for a moment of zero, not for a pressure of zero: the last active row has a
  // pressure of 4 at its lower end but no moment there.
  EXPECT_EQ(field_values(3), (Lines{" 2", " 4", "─"}));
  // The first active row has no passive match; the passive numbers start at 1.
  EXPECT_EQ(field_values(8), (Lines{" 1", "─"}));
  EXPECT_EQ(field_values(9), (Lines{" 2", " 3"}));
  // The passive sums take no γ, although 2.0 is passed in: 100 + 200 = 300, then + 0 + 400 = 700.
  EXPECT_EQ(field_values(12), (Lines{"     300.000", "     700.000"}));
}

// The tie row is normally skipped. A point moment on it gives it a line of its own, and the sum
// starts there.
TEST_F(Sections, SummaryStartsAtTheTieRowWhenItCarriesAMoment) {
  auto active = loads({load_row(3, 0, 1, 2, 10.0, 20.0)});
  active.rows[0].point_moment = 1.2345;
  // The table prints the lower level of the tie row, which loads() leaves at its default.
  active.rows[0].lower.level = 3.0;
  write_tie_moment_summary(page_, active, loads({}), 2.0);
  EXPECT_EQ(body().front(), "$R  9");  // 2 x 2 rows + 5
  EXPECT_EQ(field_values(1).front(), "  3.00");
  // R3(2 x 1.2345) = 2.469; + 2 x 30 = 62.469.
  EXPECT_EQ(field_values(7), (Lines{"       2.469", "      62.469"}));
}

// The two levels enclose the balance: at -12.0 the active moment is the larger, at -30.0 the
// passive one. The depth 1.474 below the upper level gives -13.474, between the two.
neire::EmbedmentBlock embedment_block() {
  neire::EmbedmentBlock e;
  e.gamma = 1.5;
  e.layer_x = 1.474;
  e.top_level = -12.0;
  e.gamma_ma_top = 8469.516;
  e.mp_top = 5182.459;
  e.bottom_level = -30.0;
  e.gamma_ma_bottom = 50114.586;
  e.mp_bottom = 333003.355;
  e.active.cubic[0] = 7.0;
  e.passive.cubic[3] = -8.0;
  // The coefficients include a negative, a zero and a positive one, so the printing of signs is
  // tested for all three.
  e.difference[0] = 1.0;
  e.difference[1] = -2.5;
  e.difference[2] = 0.0;
  e.difference[3] = 3.25;
  e.layer_top_level = -12.0;
  return e;
}

// Several forms on this page reuse the same field numbers, so front() picks the first form that
// has the field and back() the last.
TEST_F(Sections, EmbedmentLengthPrintsTheBlockWithSigns) {
  write_embedment_length_section(page_, embedment_block(), 1);
  EXPECT_TRUE(has("$2  FRE_NE1.PFM     FRE_NEI.PZK"));
  EXPECT_TRUE(has("$2  FRE_NE2.PFM     FRE_NE2.PZK"));
  EXPECT_EQ(field_values(4).front(), "    8469.516");
  EXPECT_EQ(field_values(5).front(), " ＞ ");  // 8469.516 > 5182.459
  EXPECT_EQ(field_values(9).front(), " ＜ ");  // 50114.586 < 333003.355
  // The sign of a difference coefficient goes into a field of its own, so -2.5 is printed as 2.500
  // here and its minus in field 99.
  EXPECT_EQ(field_values(10).back(), "     2.500");
  EXPECT_TRUE(has("99   - "));
  // A coefficient of zero counts as positive and gets a plus.
  EXPECT_TRUE(has("98   + "));
  EXPECT_TRUE(has("97   + "));
  EXPECT_EQ(field_values(12).back(), "     3.250");
  EXPECT_EQ(field_values(13).back(), "  1.474");
  EXPECT_EQ(field_values(16).back(), "-13.474");  // -12.0 - 1.474
  EXPECT_EQ(field_values(17).back(), "変動状態");
  EXPECT_EQ(field_values(0).back(), "1.50");
  // The cubic of each side on its FRE_NE4 and again on FRE_NE5.
  EXPECT_EQ(field_values(14).front(), "     7.000");
  EXPECT_EQ(field_values(1).back(), "     7.000");
  // The cubics of the two sides keep their sign in the number itself, unlike the difference.
  EXPECT_EQ(field_values(8).back(), "    -8.000");
  EXPECT_EQ(field_values(94), (Lines{"主働", "受働"}));
}

// Equal moments get the same sign as a larger active moment, so a change from >= to > in the
// comparison would show here.
TEST_F(Sections, EqualMomentsPrintGreaterThan) {
  auto e = embedment_block();
  e.mp_top = e.gamma_ma_top;
  write_embedment_length_section(page_, e, 0);
  EXPECT_EQ(field_values(5).front(), " ＞ ");
  EXPECT_EQ(field_values(17).back(), "永続状態");
}

// The fourth point lies beyond count and is the zero crossing. Between -9 and -10 the second value
// falls from 1 to -2, so zero is a third of the way down: level -9.333, reaction 110 + 10/3 =
// 113.333 and the last value 20 + 10/3 = 23.333.
neire::DeflectionEmbedmentBlock grid(double zero_level) {
  neire::DeflectionEmbedmentBlock d;
  d.count = 3;
  d.points = {{-8, 5, 100, 10}, {-9, 1, 110, 20}, {-10, -2, 120, 30}, {-9.333, 0, 113.333, 23.333}};
  d.seabed_level = -7.0;
  d.zero_level = zero_level;
  d.required_embedment = 3.3;
  return d;
}

TEST_F(Sections, DeflectionEmbedmentListsTheGridAndTheZeroPoint) {
  write_deflection_embedment_section(page_, 0, grid(-3.2), 1.2, 0, -7.0, 0);
  EXPECT_EQ(body()[0], "$M3 根入れの計算");
  EXPECT_EQ(body()[1], "$1  TYM_NEIT.PFM");
  EXPECT_EQ(field_values(77), Lines{"海底面"});
  EXPECT_EQ(field_values(97), Lines{"1.2"});
  const Lines lines = body();
  // One form for each counted point: the zero crossing behind them is not listed as a grid row.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("$0  TYM_NEI2.PFM")), 3);
  EXPECT_EQ(field_values(99), (Lines{" -9.000", "1.2"}));  // TYM_NEI3, then γ on TYM_NEI5
  // Fields 99 and 98 hold the grid levels on either side of the zero crossing, -9 and -10.
  EXPECT_EQ(field_values(98).back(), "-10.000");
  // The level is subtracted in the printed formula, so a negative one shows as a plus followed by
  // its size, 3.200.
  EXPECT_TRUE(has("03   + "));
  EXPECT_EQ(field_values(1).back(), "  3.200");
  EXPECT_EQ(field_values(5).back(), "-10.300");  // -7.0 - 3.3
  EXPECT_EQ(field_values(0).back(), " 113.333");  // TYM_NEI6: the tie reaction at zero rotation
}

// Zero is not negative, so it falls on the minus side. The same call has state 1 and a last
// argument of 1, which change the state's name and the word for the bed.
TEST_F(Sections, ZeroPointAtZeroPrintsMinus) {
  write_deflection_embedment_section(page_, 1, grid(0.0), 1.2, 0, -7.0, 1);
  EXPECT_TRUE(has("03   - "));
  EXPECT_EQ(field_values(77), Lines{"河床面"});
  EXPECT_EQ(field_values(4).back(), "変動状態");
}

// The fifth argument is the step. In step 2 the grid and the zero point are still printed, under
// another heading, but the forms for the embedment length and the tie reaction belong to step 0.
TEST_F(Sections, OtherStepsHaveNoEmbedmentLengthOrTieReaction) {
  write_deflection_embedment_section(page_, 0, grid(-3.2), 1.2, 2, -7.0, 0);
  EXPECT_EQ(body()[0], "$M3 タイ材反力の算出");
  EXPECT_TRUE(has("$0  TYM_NEI3.PFM"));
  EXPECT_TRUE(has("$0  TYM_NEI4.PFM"));
  EXPECT_FALSE(has("$0  TYM_NEI5.PFM"));
  EXPECT_FALSE(has("$0  TYM_NEI6.PFM"));
}

// The points hold row_count listed rows and then two extra ones. max_row and second_row are
// indices into the same vector, here 2 and 3, so they point just past the listed rows.
TEST_F(Sections, MaxMomentTableLeavesOutTheTwoExtraRows) {
  neire::MomentBlock m;
  m.row_count = 2;
  m.max_row = 2;
  m.second_row = 3;
  m.points = {{3.0, 10.0, 0.0}, {0.0, -5.0, 20.0}, {1.5, 0.0, 25.5}, {-4.0, 7.0, 0.0}};
  write_deflection_max_moment_section(page_, m);
  EXPECT_EQ(body().front(), "$R  13");
  EXPECT_EQ(field_values(1).size(), 3u);  // two rows and the TYM_MO4 level
  // The extra point's moment, 25.500, still appears as the last value of field 0, but on the
  // closing form and not in the table.
  EXPECT_EQ(field_values(0), (Lines{"   3.000", "   0.000", "    25.500"}));
  EXPECT_EQ(field_values(1).back(), "     1.500");
  EXPECT_EQ(field_values(2).back(), "    -4.000");
}

}  // namespace
}  // namespace kpz::report::embedment
