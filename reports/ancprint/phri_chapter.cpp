// The PHRI method chapter: the conditions page RPTQ3030, one page per design state
// (RPTQ3031 to RPTQ3033) and the pile-length page RPTQ3034.
#include "reports/ancprint/phri_chapter.h"

#include <cmath>

#include "engines/kit/rounding.h"
#include "reports/ancprint/charts.h"
#include "reports/common/report_format.h"

namespace kpz::report::anchorage {
namespace {

// Kinds 2 and 4 are checked by moment against resistance, the other kinds by stress. The
// protruding-pile check takes its forms and its compared value from this split.
bool pc_kind(int kind) { return kind == 2 || kind == 4; }

// Indexed by state s: 0 persistent, 1 earthquake, 2 traction. The page titles and the per-state
// arrays use the same order.
const char* const kStateHeadings[3] = {"永続状態の検討", "レベル１地震動に関する変動状態の検討",
                                       "船舶のけん引力に関する変動状態の検討"};

// The closed formulas' constants and exponents by ground (C-type, S-type).
struct GroundTexts {
  const char* moment;      // maximum bending moment
  const char* first_zero;  // first zero point of the moment
  const char* displacement;
  const char* n_full;  // the divisor n: ５ or ７
  const char* m_full;  // the moment's root: ６ or ８
  const char* n_half;
  const char* m_half;
  const char* y_n_full;  // the displacement's exponents
  const char* y_a_full;
  const char* y_c_full;
  const char* y_n_half;
  const char* y_a_half;
  const char* y_c_half;
  const char* bk;
  const char* k_note;
};

// Row 0 is C-type and row 1 S-type. The initialisers are positional, so a new member in
// GroundTexts needs its text at the same place in both rows. The spaces in the texts are part of
// what is printed.
const GroundTexts kGround[2] = {
    {"0.28846", "0.55205", "0.11328", "５", "６", " 5 ", " 6 ", " ５ ", " ２ ", " ８ ", " 5 ", " 2 ", " 8 ",
     "Ｂk$Sc$Z", "k$Sc$Z：Ｃ型地盤の横抵抗定数(kN/m$U2.5$Z)"},
    {"0.05825", "0.53473", "0.38958", "７", "８", " 7 ", " 8 ", " ７ ", " ４ ", "１０", " 7 ", " 4 ", " 10",
     "Ｂk$Ss$Z", "k$Ss$Z：Ｓ型地盤の横抵抗定数(kN/m$U3.5$Z)"}};

// Ground 1 gives row 0, and any other value gives the S-type row, so the index stays inside the
// table.
const GroundTexts& ground_texts(int g) { return kGround[g == 1 ? 0 : 1]; }

// Equality passes. The values are compared unrounded, so a stress of 180.04 against 180.00 is OUT
// although both print as 180.0 with one decimal.
void write_verdict(ReportPage& page, int sign_field, int verdict_field, double compared, double resistance) {
  const bool out = compared > resistance;
  page.field(sign_field, out ? " ＞ " : " ≦ ");
  page.field(verdict_field, out ? "OUT" : "OK");
}

// The verdict is printed only when the header's displacement switch is 1; otherwise field 95 of
// the form placed last is left unset. The state s selects the allowable value, so it must be 0 to
// 2.
void write_displacement_verdict(ReportPage& page, const ReportContext& context, double displacement, int s) {
  const AnchorReportHeader& h = context.header;
  if (h.displacement_switch == 1)
    page.field(95, displacement_verdict(displacement, h.allowable_displacement[static_cast<std::size_t>(s)]));
}

}  // namespace

// Nothing is calculated here: the block's arrays are cut up by position and given names. Several
// arrays hold more than one quantity, so the offsets must follow the block's layout exactly.
KokenAnchorData koken_anchor_data(const kit::handover::HikaePhriBlock& b) {
  KokenAnchorData r;
  copy_common_pile_values(r, b);
  r.k_char = b.k[0];
  r.gamma_k = take<3>(b.k + 1);
  r.k_design = take<3>(b.k + 4);
  r.k_used = take<3>(b.k_design);
  // The pairs start at index 1, each before and after corrosion: state 0 takes ratios 1 and 2,
  // state 1 takes 3 and 4, state 2 takes 5 and 6.
  for (std::size_t k = 0; k < 3; ++k) r.bk[k] = {b.ratios[1 + 2 * k], b.ratios[2 + 2 * k]};
  r.max_moment = take<3>(b.per_case[0]);
  r.stress = take<3>(b.per_case[1]);
  r.gamma_p1 = take<3>(b.per_case[2]);
  r.gamma_p2 = take<3>(b.per_case[3]);
  r.design_strength = take<3>(b.per_case[4]);
  r.resistance = take<3>(b.per_case[5]);
  r.corrosion_field_value = b.coefficients[0];  // l16_0
  r.corrosion_table_values = take<5>(b.coefficients + 1);
  // The outer index is corrosion and the inner one the calculation kind, so b.ei[1] is the
  // uncorroded pile for the embedment and b.ei[2] the corroded pile for the section.
  r.ei = {{{b.ei[0], b.ei[1]}, {b.ei[2], b.ei[3]}}};
  r.first_zero = take<3>(b.lm1);
  r.embedment = take<3>(b.embedment);
  r.total_length = take<3>(b.lengths);
  r.adopted_length = b.lengths[3];
  r.length_set_a = take<4>(b.pile_lengths);
  // The array ends serves two purposes: elements 0 to 2 are lengths and elements 3 to 5 the head
  // displacements of the three states.
  r.length_set_b = take<3>(b.ends);
  r.head_displacement = take<3>(b.ends + 3);
  r.young_modulus = b.slopes[3];
  r.pile_width = {b.widths[0], b.widths[1]};
  r.width_factor = {b.widths[2], b.widths[3]};
  r.crack_moment_per_m = b.widths[4];
  r.strength_moment_per_m = take<3>(b.widths + 5);
  return r;
}

// Groups are stored only for existing states, so next runs on separately from s. If state 0 is
// missing, groups 0 and 1 belong to state 1 and groups 2 and 3 to state 2.
void koken_protrusion_data(const kit::handover::HikaePhriProtrusionBlock& block, const AnchorReportHeader& h,
                           PartsA& parts_a, PartsB& parts_b) {
  // Both parts are cleared first, so a state that gets no group reads as zero even when the caller
  // passes in used arrays.
  parts_a = {};
  parts_b = {};
  const StatePresence states = anchorage_states(h);
  std::size_t next = 0;
  for (std::size_t s = 0; s < 3; ++s) {
    if (!states[static_cast<int>(s)]) continue;
    KokenProtrusionPartA& a = parts_a[s];
    KokenProtrusionPartB& b = parts_b[s];
    // The bound on next ends the filling when the block holds fewer groups than the states need;
    // the values not reached stay zero.
    for (std::size_t k = 0; k < 2 && next < block.groups.size(); ++k, ++next) {
      const kit::handover::HikaePhriProtrusionGroup& g = block.groups[next];
      // A curve line holds two columns, each as c0 r0, c0 r1, c1 r0, c1 r1.
      auto curve = [&](std::size_t q, const double* values) {
        // The line's order is changed to [q][c][k][r] here. For c = 1 and r = 0 the source index
        // is 2, the third value of the line.
        for (std::size_t c = 0; c < 2; ++c)
          for (std::size_t r = 0; r < 2; ++r) a.curve[q][c][k][r] = values[2 * c + r];
      };
      // A quantity line holds its quantities each as c0, c1.
      auto quantities = [&](std::size_t first, const double* values, std::size_t count) {
        // The parameter first shifts the line into its place among the 20 quantities. With first =
        // 2, n = 1 and c = 0, values[2] goes to quantity[3][0][k].
        for (std::size_t n = 0; n < count; ++n)
          for (std::size_t c = 0; c < 2; ++c) b.quantity[first + n][c][k] = values[2 * n + c];
      };
      for (std::size_t c = 0; c < 2; ++c) a.basic_load[c][k] = g.log_ts[c];
      // The arrays passed twice hold two curve columns of four values each, hence the offset of 4.
      // The index q follows this storage order, not the numbers in the names: columns_7_2 fills 4
      // and 5, and column_6 comes last as 6.
      curve(0, g.columns_1_3);
      curve(1, g.columns_1_3 + 4);
      curve(2, g.columns_4_5);
      curve(3, g.columns_4_5 + 4);
      curve(4, g.columns_7_2);
      curve(5, g.columns_7_2 + 4);
      curve(6, g.column_6);
      // The second group overwrites the per-state values.
      b.head_value = g.h0_ei[0];
      b.head_log = g.h0_ei[1];
      for (std::size_t c = 0; c < 2; ++c) {
        b.ei_ratio[c][k] = g.h0_ei[2 + c];
        b.ei_ratio_log[c][k] = g.h0_ei[4 + c];
        b.ratio_2[c] = g.kb_g_h[c];
        b.ratio_2_log[c] = g.kb_g_h[2 + c];
      }
      // The first four values of kb_g_h are the ratios and logarithms taken above, so the
      // quantities begin at offset 4. The calls fill 0-1, 2-5, 6-9, 10-13, 14, 15-18 and 19, which
      // covers the 20 entries without gap or overlap.
      quantities(0, g.kb_g_h + 4, 2);
      quantities(2, g.j_i_3_4, 4);
      quantities(6, g.columns_5_7_2_6, 4);
      quantities(10, g.p_3_4_5_7, 4);
      quantities(14, g.p2, 1);
      quantities(15, g.m_lm1_y5_slope, 4);
      quantities(19, g.y2, 1);
    }
  }
}

// A tolerance is used instead of equality so that tiny floating-point differences don't split the
// output. Rates of 0.80 and 0.80 give one kind, 0.80 and 1.00 give two. The rate for Z plays no
// part.
bool two_calculation_kinds(const AnchorReportHeader& h) {
  // Header line 15: embedment I, section I, section Z.
  return std::fabs(h.joint_reduction[1] - h.joint_reduction[0]) >= 0.0001;
}

// The calls run in printing order. The width section must come before the reduced-section one,
// because its return value is handed on to it.
void write_koken_conditions_page(const ReportContext& context, const KokenAnchorData& r, int g) {
  ReportPage page(page_file_name(3030), "控え工条件", context.info);
  page.heading(0, g == 1 ? "控え工(港研方式 C型地盤)の検討" : "控え工(港研方式 S型地盤)の検討");
  page.spacer(Placement::Full);
  page.heading(1, "検討条件");
  page.spacer();
  write_anchor_conditions(page, context, r, PileMethod::Phri);
  write_anchor_partial_factors(page, context, r.gamma_k, r.gamma_p1, r.gamma_p2, PileMethod::Phri);
  write_anchor_section_properties(page, context, r, PileMethod::Phri);
  place_corrosion_table_figure(page, r);
  const int width = write_effective_width_section(page, r);
  write_reduced_section_section(page, context, r, width, PileMethod::Phri);
  write_anchor_corrosion_figure(context, r);
  write_ground_coefficient_chart_section(page, context, r.k_char, r.gamma_k, r.k_design, r.k_used, -1);
  // The chart must match the ground, since k_char holds kc or ks in the same member and does not
  // itself tell which.
  if (g == 1)
    write_kc_chart(context.header.n_value, r.k_char);
  else
    write_ks_chart(context.header.n_value, r.k_char);
  page.write();
}

void write_koken_pile_properties(ReportPage& page, const ReportContext& context, const KokenAnchorData& r, int g,
                                 int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  page.heading(1, kStateHeadings[i]);
  page.spacer(Placement::Full);
  page.heading(2, "控え工の諸元");
  page.spacer();
  const bool two = two_calculation_kinds(context.header);
  // With equal reduction rates one pass is enough, and its section values (k = 0) stand for both
  // kinds. With two rates and corrosion, four HKEJYO1 blocks are printed: 2 kinds times 2
  // corrosion states.
  for (std::size_t k = 0; k < (two ? 2u : 1u); ++k) {
    if (two) {
      page.place_form("HKEJYO2.PFM", Placement::Glued);
      page.field(99, k == 0 ? "[矢板断面計算用]" : "[根入れ長計算用]");
    }
    // A negative corrosion_state means there is no corroded section to show, so only the block
    // before corrosion is printed.
    for (std::size_t c = 0; c < (r.corrosion_state >= 0 ? 2u : 1u); ++c) {
      page.place_form("HKEJYO1.PFM", Placement::Glued);
      page.field(95, c == 0 ? "腐食前" : "腐食後");
      page.fieldf(98, "%6.1lf", r.young_modulus);
      page.field(97, "10$U6$Z");
      page.fieldf(0, "%10.0lf", k == 0 ? r.i_red_section[c] : r.i_red_embedment[c]);
      // EI is shown in units of 10000 kN·m2 and rounded to three decimals before formatting, so
      // the kit's rule decides the last digit: 123456.7 becomes 12.346.
      page.fieldf(1, "%8.3lf", kit::round_to_decimals(r.ei[c][k] / 10000, 3));
      page.field(99, g == 1 ? "k$Sc$Z" : "k$Ss$Z");
      // B·k is a width in m times k, which lowers the exponent by one: kN/m2.5 becomes kN/m1.5 for
      // C-type, and kN/m3.5 becomes kN/m2.5 for S-type.
      page.field(94, g == 1 ? "$U1.5$Z" : "$U2.5$Z");
      page.fieldf(96, "%10.3lf", r.pile_width[c]);
      page.fieldf(4, "%10.1lf", r.k_used[i]);
      page.fieldf(5, "%10.3lf", r.bk[i][c]);
      if (*section_unit_suffix(r)) page.field(93, section_unit_suffix(r));
    }
  }
}

// The general formula is printed first, then the same formula with its numbers. The moment comes
// from the block and is not recalculated, so the inputs shown must be those it belongs to: EI and
// B·k after corrosion, with EI of the section kind.
void write_koken_moment_check(ReportPage& page, const KokenAnchorData& r, int g, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  const GroundTexts& t = ground_texts(g);
  page.heading(2, "最大曲げモーメントの算出");
  page.place_form("HKKKNMO1.PFM");
  page.field(99, t.moment);
  page.field(98, t.n_full);
  page.field(97, t.m_full);
  page.field(96, t.bk);
  page.field(95, t.k_note);
  // Field numbers belong to the form placed last. Field 95 was the note on k in the form above and
  // is the head moment's unit here, so fields must be set before the next form is placed.
  page.place_form("HKKKNMO2.PFM", Placement::Glued);
  page.field(99, t.moment);
  page.field(98, t.n_half);
  page.field(97, t.m_half);
  page.field(96, head_force_unit(r));
  page.field(95, head_moment_unit(r));
  page.fieldf(0, "%8.3lf", r.head_force[i]);
  page.fieldf(1, "%8.3lf", r.ei[1][0] / 10000);
  page.fieldf(2, "%10.3lf", r.bk[i][1]);
  page.fieldf(4, "%8.3lf", r.max_moment[i]);
  if (*section_unit_suffix(r)) page.field(93, section_unit_suffix(r));
  write_anchor_stress_check(page, r, s, PileMethod::Phri);
}

// Unlike the moment and the displacement, this uses the pile before corrosion and the embedment
// kind: ei[0][1] and bk[i][0]. Swapping in the indices of the other two sections would show
// numbers that don't belong to the stored depth.
void write_koken_first_zero_point(ReportPage& page, const KokenAnchorData& r, int g, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  const GroundTexts& t = ground_texts(g);
  page.heading(2, "曲げモーメント第一零点の算出");
  page.place_form("HKKKNLN1.PFM");
  page.field(99, t.first_zero);
  page.field(98, t.n_full);
  page.field(96, t.bk);
  page.field(95, t.k_note);
  page.place_form("HKKKNLNA.PFM", Placement::Glued);
  page.field(99, t.first_zero);
  page.field(98, t.n_half);
  page.field(96, head_force_unit(r));
  page.fieldf(0, "%8.3lf", r.head_force[i]);
  page.fieldf(1, "%8.3lf", r.ei[0][1] / 10000);
  page.fieldf(2, "%10.3lf", r.bk[i][0]);
  page.fieldf(5, "%7.3lf", r.first_zero[i]);
  if (*section_unit_suffix(r)) page.field(93, section_unit_suffix(r));
}

// Shows EI[1][0] and B·k[1], the same corroded section values as the moment check, beside the
// stored displacement.
void write_koken_head_displacement(ReportPage& page, const ReportContext& context, const KokenAnchorData& r, int g,
                                   int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  const GroundTexts& t = ground_texts(g);
  page.heading(2, "頭部変位量の算出");
  page.place_form("HKKKNY01.PFM");
  page.field(99, t.displacement);
  page.field(98, t.y_n_full);
  page.field(97, t.y_a_full);
  page.field(96, t.bk);
  page.field(95, t.k_note);
  page.field(94, t.y_c_full);
  page.place_form("HKKKNY02.PFM", Placement::Glued);
  page.field(99, t.displacement);
  page.field(98, t.y_n_half);
  page.field(97, t.y_a_half);
  page.field(94, t.y_c_half);
  page.field(96, head_force_unit(r));
  page.fieldf(0, "%8.3lf", r.head_force[i]);
  page.fieldf(1, "%8.3lf", r.ei[1][0] / 10000);
  page.fieldf(2, "%10.3lf", r.bk[i][1]);
  page.fieldf(4, "%8.3lf", r.head_displacement[i]);
  // The same displacement is shown again divided by 100. Two more decimals keep its digits: 1.234
  // becomes 0.01234.
  page.fieldf(5, "%8.5lf", r.head_displacement[i] / 100);
  if (*section_unit_suffix(r)) page.field(93, section_unit_suffix(r));
  write_displacement_verdict(page, context, r.head_displacement[i], s);
}

// Steel kinds compare the stress with the resistance, while kinds 2 and 4 compare the moment
// itself. Both branches leave their value in compared and end on a form whose fields 4 and 5 take
// the common verdict.
void write_koken_moment_check_protruding(ReportPage& page, const KokenAnchorData& r, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  const bool pc = pc_kind(r.pile_kind);
  double compared = 0;
  page.heading(2, "応力度の照査");
  if (!pc) {
    page.place_form("K_ORYK2.PFM");
    page.fieldf(98, "%4.2lf", r.gamma_p1[i]);
    page.fieldf(97, "%4.2lf", r.gamma_p2[i]);
    page.fieldf(96, "%6.1lf", r.design_strength[i]);
    page.fieldf(0, "%10.3lf", std::fabs(r.max_moment[i]));
    page.fieldf(1, "%10.0lf", r.z_red[1]);
    page.fieldf(2, "%7.1lf", r.stress[i]);
    compared = r.stress[i];
    page.fieldf(3, "%6.1lf", r.resistance[i]);
  } else {
    page.spacer();
    // With per-metre values the width factor's form is left out and the unit gets "/m"; otherwise
    // K_MMAX4 shows the factor first.
    const bool metre = per_metre_values(r);
    if (!metre) {
      page.place_form("K_MMAX4.PFM", Placement::Glued);
      page.fieldf(5, "%4.2lf", r.width_factor[0]);
    }
    page.place_form(r.pile_kind == 2 ? "K_MMAX2.PFM" : "K_MMAX5.PFM", Placement::Glued);
    page.fieldf(0, "%8.3lf", r.max_moment[i]);
    page.field(6, pc_resistance_text(r, s, false));
    if (metre) page.field(98, "/m");
    if (r.pile_kind == 2) page.field(1, "Mγ");
    // The moment is printed with its sign but compared by its size: -120.5 against a resistance of
    // 150 prints as -120.500 and passes.
    compared = std::fabs(r.max_moment[i]);
    page.fieldf(3, "%8.3lf", r.resistance[i]);
  }
  write_verdict(page, 4, 5, compared, r.resistance[i]);
}

// Only the result is printed, because the basic-pile sections before it on the page show how it is
// reached.
void write_koken_head_displacement_protruding(ReportPage& page, const ReportContext& context,
                                              const KokenAnchorData& r, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  page.heading(2, "頭部変位量の算出");
  page.spacer();
  page.place_form("K_HENI2.PFM", Placement::Glued);
  page.fieldf(1, "%8.3lf", r.head_displacement[i]);
  write_displacement_verdict(page, context, r.head_displacement[i], s);
}

void write_koken_embedment_section(ReportPage& page, const KokenAnchorData& r, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  page.heading(2, "根入れ長の算出");
  page.place_form("KOKENLN.PFM");
  page.fieldf(0, "%7.3lf", r.first_zero[i]);
  page.fieldf(1, "%7.3lf", r.embedment[i]);
  // A protruding pile gets one more line that leads from protrusion and embedment to the total
  // length. The total is the stored value, not a sum made here.
  if (protruding(r.protrusion[i])) {
    page.place_form("YTHLEN.PFM", Placement::Glued);
    page.fieldf(0, "%7.3lf", r.protrusion[i]);
    page.fieldf(1, "%7.3lf", r.embedment[i]);
    page.fieldf(2, "%7.3lf", r.total_length[i]);
  }
}

void write_koken_state_page(const ReportContext& context, const KokenAnchorData& r, const PartsA& a,
                            const PartsB& b, int g, int s) {
  static const char* const kTitles[3] = {"[永続状態]控え工(港研方式)", "[変動状態]控え工(港研方式)",
                                         "[けん引時]控え工(港研方式)"};
  const std::size_t i = static_cast<std::size_t>(s);
  ReportPage page(page_file_name(3031 + s), kTitles[i], context.info);
  write_koken_pile_properties(page, context, r, g, s);
  // The choice is made for each state from its own protrusion, so one chapter can hold pages of
  // both methods. The protruding branch prints no closed formula for the first zero point; its
  // stored depth appears in the embedment section, which both branches share.
  if (protruding(r.protrusion[i])) {
    write_koken_basic_pile_sections(page, context, r, a, b, g, s);
    write_koken_moment_check_protruding(page, r, s);
    write_koken_head_displacement_protruding(page, context, r, s);
  } else {
    write_koken_moment_check(page, r, g, s);
    write_koken_first_zero_point(page, r, g, s);
    write_koken_head_displacement(page, context, r, g, s);
  }
  write_koken_embedment_section(page, r, s);
  page.write();
}

void write_phri_chapter(const ReportContext& context, const kit::handover::HikaePhriBlock& block,
                        const kit::handover::HikaePhriProtrusionBlock& protrusion, Three& anchor_protrusion) {
  const AnchorReportHeader& h = context.header;
  const KokenAnchorData r = koken_anchor_data(block);
  PartsA a;
  PartsB b;
  koken_protrusion_data(protrusion, h, a, b);
  // The method is reduced to the two grounds the page functions know: 1 stays C-type, anything
  // else becomes 2, S-type.
  const int g = h.anchor_pile_method == 1 ? 1 : 2;
  write_koken_conditions_page(context, r, g);
  for (int s = 0; s < 3; ++s) {
    // Trial mode drops the persistent state, and the earthquake page needs situations to be 2. A
    // skipped state leaves a gap in the page numbers: traction is RPTQ3033 even when it is the
    // only page.
    if ((s == 0 && context.trial_mode) || (s == 1 && h.situations != 2) || (s == 2 && !traction_state_exists(h)))
      continue;
    write_koken_state_page(context, r, a, b, g, s);
    // Only states with a page are set; for a skipped state the caller's value stays as it was.
    anchor_protrusion[static_cast<std::size_t>(s)] = r.protrusion[static_cast<std::size_t>(s)];
  }
  write_anchor_embedment_summary(context, r);
}

}  // namespace kpz::report::anchorage
