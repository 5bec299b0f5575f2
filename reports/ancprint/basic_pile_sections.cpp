// The basic-pile sections of a protruding pile by the PHRI method: the basic pile
// (B·k = 1000) against the prototype, their ratios, the interpolation between two
// rows of the standard curve and the conversion back to the prototype. The
// logarithms print with the report's precision (3 or 4 decimals, KOKENSW.DAT);
// the curve rows and their differences with the curve file's six, the digits
// HIKAE interpolates with, so each interpolation works out from the page.
#include <cmath>

#include "engines/kit/rounding.h"
#include "reports/ancprint/phri_chapter.h"

namespace kpz::report::anchorage {
namespace {

// Zero is the state before corrosion and any other value the one after it. The same c indexes the
// per-state arrays, so label and values stay on one state.
const char* corrosion_label(int c) { return c == 0 ? "腐食前" : "腐食後"; }

// The similarity law's exponents e1..e4 of the ground: full-width on KOKEN3,
// half-width on KOKEN4.
const char* const kFullExponents[2][4] = {{"  ５", "  ６", "  ７", "  ８"}, {"  ７", "  ８", "  ９", "１０"}};
// Each entry is three characters wide, " 10" included, so both grounds fill the same columns on
// the form.
const char* const kHalfExponents[2][4] = {{"  5", "  6", "  7", "  8"}, {"  7", "  8", "  9", " 10"}};

// Ground 1 takes row 0 of the exponent tables (5 to 8). Any other value takes row 1 (7 to 10), so
// no ground number can index past the two rows.
std::size_t ground_index(int g) { return g == 1 ? 0 : 1; }

}  // namespace

// Writes one comparison block for corrosion state c. The index s picks the protrusion and Bk
// values from r, and the caller passes the matching entry of part B as b, so both must come from
// the same s.
void write_koken_pile_comparison(ReportPage& page, const ReportContext& context, const KokenAnchorData& r,
                                 const KokenProtrusionPartB& b, int c, int g, int s, int kinds) {
  // The precision goes through the * of "%8.*lf", which takes an int argument ahead of the value:
  // with 4, 1.23456 prints as 1.2346.
  const int d = context.value_precision;
  const std::size_t ci = static_cast<std::size_t>(c);
  const bool two = kinds == 2;
  page.place_form("KOKEN2.PFM");
  page.field(99, corrosion_label(c));
  // Both texts hang on the same test as ground_index, so ground 1 shows Sc with 1.5 and any other
  // ground Ss with 2.5.
  page.field(98, g == 1 ? "Bk$Sc$Z" : "Bk$Ss$Z");
  page.field(97, g == 1 ? "$U1.5$Z" : "$U2.5$Z");
  page.fieldf(0, "%12.1lf", 1000.0);
  page.fieldf(1, "%12.3lf", r.protrusion[static_cast<std::size_t>(s)]);
  // EI is shown in units of 10^4, so 123456 becomes 12.3456 and is rounded to 12.346 before
  // printing. printf then only formats a value that is already rounded.
  page.fieldf(2, "%8.3lf", kit::round_to_decimals(r.ei[ci][0] * 0.0001, 3));
  // This form serves one and two calculation kinds alike. With one kind, fields 10 to 12 are still
  // written, as blanks, instead of being left out.
  if (two)
    page.fieldf(10, "%8.3lfx10$U4$Z", kit::round_to_decimals(r.ei[ci][1] * 0.0001, 3));
  else
    page.field(10, "           $U $Z");
  page.fieldf(3, "%12.3lf", r.bk[static_cast<std::size_t>(s)][ci]);
  page.fieldf(4, "%8.3lf", b.head_value);
  page.fieldf(5, "%10.3lf", b.ei_ratio[ci][0]);
  if (two)
    page.fieldf(11, "R$SEI$Z=%10.3lf", b.ei_ratio[ci][1]);
  else
    page.field(11, " $S  $Z           ");
  page.fieldf(6, "%10.3lf", b.ratio_2[ci]);
  page.fieldf(7, "%8.*lf", d, b.head_log);
  page.fieldf(8, "%8.*lf", d, b.ei_ratio_log[ci][0]);
  if (two)
    page.fieldf(12, "%8.*lf", d, b.ei_ratio_log[ci][1]);
  else
    page.field(12, "        ");
  page.fieldf(9, "%8.*lf", d, b.ratio_2_log[ci]);
  page.spacer();
}

// Writes one state's ratio block, glued below what stands before it: KOKEN3 for the first state,
// the first state's block for the second. The placement order in write_koken_basic_pile_sections
// therefore matters.
void write_koken_pile_ratio(ReportPage& page, const ReportContext& context, const KokenProtrusionPartB& b, int c,
                            int g, int kinds) {
  const int d = context.value_precision;
  const std::size_t ci = static_cast<std::size_t>(c);
  const bool two = kinds == 2;
  // Unlike the comparison, two kinds get a form of their own here, so fields 11 and 12 need no
  // blanks when there is one kind.
  page.place_form(two ? "KOKEN4A.PFM" : "KOKEN4.PFM", Placement::Glued);
  page.field(99, corrosion_label(c));
  for (int e = 0; e < 4; ++e) page.field(e, kHalfExponents[ground_index(g)][e]);
  page.fieldf(4, "%8.*lf", d, b.head_log);
  page.fieldf(5, "%8.*lf", d, b.ei_ratio_log[ci][0]);
  page.fieldf(6, "%8.*lf", d, b.ratio_2_log[ci]);
  page.fieldf(7, "%8.*lf", d, b.quantity[0][ci][0]);
  page.fieldf(8, "%8.*lf", d, b.quantity[1][ci][0]);
  // Fields 9 and 10 take quantity 3 before quantity 2, the reverse of the array's order.
  page.fieldf(9, "%8.*lf", d, b.quantity[3][ci][0]);
  page.fieldf(10, "%8.*lf", d, b.quantity[2][ci][0]);
  if (two) {
    page.fieldf(11, "%8.*lf", d, b.ei_ratio_log[ci][1]);
    page.fieldf(12, "%8.*lf", d, b.quantity[0][ci][1]);
  }
}

namespace {

// Row 0 minus row 1 of a curve column: the loads (fields 13 and 26) with one
// decimal (the rows are tenths), the logarithms with six; written twice per block.
void write_curve_differences(ReportPage& page, const KokenProtrusionPartA& a, std::size_t c, std::size_t kind,
                             bool two) {
  // The curve is indexed by quantity, corrosion state, calculation kind and row, in that order.
  // Rows of 2.3 and 2.2 give a difference of 0.1.
  auto diff = [&](std::size_t q, std::size_t k) { return a.curve[q][c][k][0] - a.curve[q][c][k][1]; };
  page.fieldf(13, "%5.1lf", diff(0, 0));
  page.fieldf(14, "%10.6lf", diff(1, 0));
  // Only quantity 2 follows the kind passed in. The other logarithms exist for the page under kind
  // 0, and the second kind adds just its load difference in field 26.
  page.fieldf(15, "%10.6lf", diff(2, kind));
  page.fieldf(16, "%10.6lf", diff(5, 0));
  page.fieldf(17, "%10.6lf", diff(6, 0));
  if (two) page.fieldf(26, "%5.1lf", diff(0, 1));
}

}  // namespace

// Prints the interpolation in three steps: the basic pile's load, the two curve rows with their
// differences, then the same load, row 1 and differences again beside the interpolated results.
void write_koken_curve_interpolation(ReportPage& page, const ReportContext& context, const KokenAnchorData& r,
                                     const KokenProtrusionPartA& a, const KokenProtrusionPartB& b, int c, int s,
                                     int kinds) {
  const int d = context.value_precision;
  const std::size_t ci = static_cast<std::size_t>(c);
  const bool two = kinds == 2;
  // The first zero point comes from the embedment kind when there are two.
  const std::size_t K = two ? 1 : 0;
  const auto& curve = a.curve;
  page.place_form(two ? "KOKEN6A.PFM" : "KOKEN6.PFM");
  page.field(99, corrosion_label(c));
  page.fieldf(0, "%8.3lf", r.head_force[static_cast<std::size_t>(s)]);
  page.fieldf(1, "%8.*lf", d, b.quantity[0][ci][0]);
  page.fieldf(2, "%8.*lf", d, a.basic_load[ci][0]);
  if (two) {
    page.fieldf(22, "%8.*lf", d, b.quantity[0][ci][1]);
    page.fieldf(23, "%8.*lf", d, a.basic_load[ci][1]);
  }

  page.place_form(two ? "KOKEN6C.PFM" : "KOKEN6B.PFM");
  // Row 0 fills fields 3 to 7 and row 1 fields 8 to 12, since e is 0 or 5. The second kind's loads
  // go to fields 24 and 25.
  for (std::size_t row = 0; row < 2; ++row) {
    const int e = 5 * static_cast<int>(row);
    page.fieldf(e + 3, "%5.1lf", curve[0][ci][0][row]);
    page.fieldf(e + 4, "%10.6lf", curve[1][ci][0][row]);
    if (two) page.fieldf(static_cast<int>(row) + 24, "%5.1lf", curve[0][ci][1][row]);
    page.fieldf(e + 5, "%10.6lf", curve[2][ci][K][row]);
    page.fieldf(e + 6, "%10.6lf", curve[5][ci][0][row]);
    page.fieldf(e + 7, "%10.6lf", curve[6][ci][0][row]);
  }
  // Field numbers start again with each form placed, so the differences must be written after this
  // form and once more after the next.
  write_curve_differences(page, a, ci, K, two);

  page.place_form(two ? "KOKEN6E.PFM" : "KOKEN6D.PFM");
  page.fieldf(2, "%8.*lf", d, a.basic_load[ci][0]);
  if (two) page.fieldf(23, "%8.*lf", d, a.basic_load[ci][1]);
  // Only row 1 is repeated here, as the base the differences are counted from.
  page.fieldf(8, "%5.1lf", curve[0][ci][0][1]);
  page.fieldf(9, "%10.6lf", curve[1][ci][0][1]);
  if (two) {
    page.fieldf(25, "%5.1lf", curve[0][ci][1][1]);
    page.fieldf(10, "%10.6lf", curve[2][ci][1][1]);
  } else {
    page.fieldf(10, "%10.6lf", curve[2][ci][0][1]);
  }
  page.fieldf(11, "%10.6lf", curve[5][ci][0][1]);
  page.fieldf(12, "%10.6lf", curve[6][ci][0][1]);
  write_curve_differences(page, a, ci, K, two);
  // Each result's index is its curve column plus 3: columns 1, 2, 5 and 6 give quantities 4, 5, 8
  // and 9. Quantity 5 takes the kind K just as column 2 did.
  page.fieldf(18, "%8.*lf", d, b.quantity[4][ci][0]);
  page.fieldf(19, "%8.*lf", d, b.quantity[5][ci][K]);
  page.fieldf(20, "%8.*lf", d, b.quantity[8][ci][0]);
  page.fieldf(21, "%8.*lf", d, b.quantity[9][ci][0]);
}

// Writes three lines, each with the basic pile's logarithm, the conversion term, the converted
// logarithm and the plain value. The moment runs through quantities 4, 10 and 15, the first zero
// point through 5, 11 and 16, the displacement through 8, 14 and 19.
void write_koken_conversion(ReportPage& page, const ReportContext& context, const KokenAnchorData& r,
                            const KokenProtrusionPartB& b, int c, int states) {
  const int d = context.value_precision;
  const std::size_t ci = static_cast<std::size_t>(c);
  // The first zero point by the embedment kind when there are two.
  const std::size_t K = two_calculation_kinds(context.header) ? 1 : 0;
  // The adopted marks need two states to choose between; with one state none is printed.
  const bool marks = states == 2;
  // The sign is a text of its own and the term follows as an absolute value, otherwise a negative
  // term would show two signs. A term of -0.3012 prints as " - " and 0.3012; zero counts as plus.
  auto sign = [&](int field, double factor) { page.field(field, factor < 0 ? " - " : " + "); };
  page.place_form("KOKEN8.PFM", Placement::Glued);
  page.field(99, corrosion_label(c));
  // The moment and the displacement are adopted after corrosion, the first zero
  // point before it.
  page.fieldf(0, "%8.*lf", d, b.quantity[4][ci][0]);
  sign(98, b.quantity[1][ci][0]);
  page.fieldf(1, "%8.*lf", d, std::fabs(b.quantity[1][ci][0]));
  page.fieldf(2, "%8.*lf", d, b.quantity[10][ci][0]);
  page.fieldf(3, "%8.3lf", b.quantity[15][ci][0]);
  page.field(92, head_moment_unit(r));
  if (marks && c == 1) page.field(95, "(採用値)");
  page.fieldf(4, "%8.*lf", d, b.quantity[5][ci][K]);
  sign(97, b.head_log);
  page.fieldf(5, "%8.*lf", d, std::fabs(b.head_log));
  page.fieldf(6, "%8.*lf", d, b.quantity[11][ci][K]);
  page.fieldf(7, "%8.3lf", b.quantity[16][ci][K]);
  if (marks && c == 0) page.field(94, "(採用値)");
  page.fieldf(8, "%8.*lf", d, b.quantity[8][ci][0]);
  sign(96, b.quantity[2][ci][0]);
  page.fieldf(9, "%8.*lf", d, std::fabs(b.quantity[2][ci][0]));
  page.fieldf(10, "%8.*lf", d, b.quantity[14][ci][0]);
  page.fieldf(11, "%8.3lf", b.quantity[19][ci][0]);
  if (marks && c == 1) page.field(93, "(採用値)");
}

// Prints the four steps in the order they build on each other, and within each step one block per
// corrosion state. Entry s of a and b and the same s in r describe one case.
void write_koken_basic_pile_sections(ReportPage& page, const ReportContext& context, const KokenAnchorData& r,
                                     const PartsA& a, const PartsB& b, int g, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  // A negative corrosion state leaves only c = 0; otherwise both states are printed.
  const int states = r.corrosion_state < 0 ? 1 : 2;
  const int kinds = two_calculation_kinds(context.header) ? 2 : 1;
  // Room is asked for before the heading so that heading and blocks stay together: 13 for one
  // state, 24 for two.
  page.keep_together(11 * states + 2);
  page.heading(2, "基準杭と原型杭の諸元の比較");
  page.spacer();
  for (int c = 0; c < states; ++c) write_koken_pile_comparison(page, context, r, b[i], c, g, s, kinds);

  page.heading(2, "基準杭と原型杭の諸元比");
  page.place_form("KOKEN3.PFM");
  for (int e = 0; e < 4; ++e) page.field(e, kFullExponents[ground_index(g)][e]);
  for (int c = 0; c < states; ++c) write_koken_pile_ratio(page, context, b[i], c, g, kinds);

  // The second state adds 21 with two kinds (30 to 51) and 20 with one (29 to 49). A change to the
  // interpolation forms has to be followed here.
  page.keep_together(kinds == 2 ? (states == 1 ? 30 : 51) : (states == 1 ? 29 : 49));
  page.heading(2, "基準杭の荷重を計算し、基準曲線表から基準杭の各諸量を比例配分して求める");
  page.place_form("KOKEN5.PFM");
  page.place_form("KOKEN98.PFM");
  page.fieldf(0, "%8.3lf", r.head_force[i]);
  page.field(99, head_force_unit(r));
  for (int c = 0; c < states; ++c) write_koken_curve_interpolation(page, context, r, a[i], b[i], c, s, kinds);

  page.heading(2, "換算係数を用いて基準杭の諸量を原型杭のものに直す");
  page.spacer();
  for (int c = 0; c < states; ++c) write_koken_conversion(page, context, r, b[i], c, states);
}

}  // namespace kpz::report::anchorage
