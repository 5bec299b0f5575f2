// Chang's method chapter: the conditions page RPTQ3030, one page per design state
// (RPTQ3031 to RPTQ3033) and the pile-length page RPTQ3034.
#include <algorithm>
#include <cmath>

#include "reports/ancprint/anchor_pile.h"
#include "reports/ancprint/charts.h"
#include "reports/common/report_format.h"

namespace kpz::report::anchorage {
namespace {

// Cuts six consecutive values into three pairs, one pair per design state: values[2] and values[3]
// become pair 1. The state order 0, 1, 2 is the one kStateHeadings uses, so a pair and its heading
// share an index.
std::array<Two, 3> by_state(const double (&values)[6]) {
  return {{{values[0], values[1]}, {values[2], values[3]}, {values[4], values[5]}}};
}

// The factors are computed values, hence the tolerance instead of an exact comparison with 1. One
// factor within 0.0001 of 1 is enough; the moment texts then carry /m and leave out the
// multiplication by the width.
bool per_metre(const AnchorPileData& r) {
  return std::fabs(r.width_factor[0] - 1) < 0.0001 || std::fabs(r.width_factor[1] - 1) < 0.0001;
}

// Kinds 2 and 4 are checked by bending moment in write_anchor_stress_check, the remaining kinds by
// stress.
bool pc_kind(int kind) { return kind == 2 || kind == 4; }

// Indexed by state: 0 persistent, 1 level 1 earthquake, 2 ship traction.
const char* const kStateHeadings[3] = {"永続状態の検討", "レベル１地震動に関する変動状態の検討",
                                       "船舶のけん引力に関する変動状態の検討"};

// The chart kind of a kh method read from a chart, or -1.
int chart_flag_of(int kh_method) {
  // The result steers the conditions page: 0 and above prints the chart section and draws a chart,
  // -1 prints the section without a drawing, and -2 leads to the formula section. The 7 returned
  // for method 8 is the number for the printed section, not a KhChart value.
  switch (kh_method) {
    case 2: return 0;
    case 7: return 1;
    case 8: return 7;
    case 1:
    case 3: return -1;
    default: return -2;  // computed from E0
  }
}

}  // namespace

// Turns the positional arrays of the handover block into named fields without calculating
// anything. The offsets are the contract with the block's layout: a shifted index still compiles
// and prints a plausible but wrong number.
ChangAnchorData chang_anchor_data(const kit::handover::HikaeChangBlock& b) {
  ChangAnchorData r;
  copy_common_pile_values(r, b);
  r.kh_char = by_state(b.kh);
  r.gamma_kh = take<3>(b.kh_factor);
  // The names move by one step here: the block's kh_factored becomes kh_design, and the block's
  // kh_design becomes kh_used.
  r.kh_design = by_state(b.kh_factored);
  r.kh_used = by_state(b.kh_design);
  r.kh_method = b.kh_switch;
  r.kh_source_value = b.kh_inputs[0];
  r.e0 = {b.kh_inputs[1], b.kh_inputs[2]};
  r.pile_width = {b.kh_inputs[3], b.kh_inputs[4]};
  // Three triples lie one after another from index 1: 1 to 3 beta before corrosion, 4 to 6 beta
  // after it, 7 to 9 the largest moments. Index 0 is not part of them.
  r.beta_before = take<3>(b.ratios + 1);
  r.beta_after = take<3>(b.ratios + 4);
  r.max_moment = take<3>(b.ratios + 7);
  // In per_case the row is the quantity and the column the design state.
  r.stress = take<3>(b.per_case[0]);
  r.gamma_p1 = take<3>(b.per_case[1]);
  r.gamma_p2 = take<3>(b.per_case[2]);
  r.design_strength = take<3>(b.per_case[3]);
  r.resistance = take<3>(b.per_case[4]);
  r.corrosion_field_value = b.one;
  r.corrosion_table_values = take<5>(b.coefficients);
  r.embedment = take<3>(b.embedment);
  // Entries 0 to 2 are the lengths per state and entry 3 is the adopted one, which
  // anchor_pile_span reads from the block again.
  r.total_length = take<3>(b.lengths);
  r.adopted_length = b.lengths[3];
  r.length_set_a = take<4>(b.pile_lengths);
  // ends holds two unrelated triples: lengths at 0 to 2 and head displacements at 3 to 5.
  r.length_set_b = take<3>(b.ends);
  r.head_displacement = take<3>(b.ends + 3);
  r.young_modulus = b.slopes[3];
  // widths mixes lengths, factors and moments: 0 and 1 widths for beta, 2 and 3 the factors tested
  // by per_metre, 4 the crack moment, 5 to 7 the strength moment per state.
  r.beta_width = {b.widths[0], b.widths[1]};
  r.width_factor = {b.widths[2], b.widths[3]};
  r.crack_moment_per_m = b.widths[4];
  r.strength_moment_per_m = take<3>(b.widths + 5);
  return r;
}

// row_count comes from the handed-over count, not from the number of points copied, so the two can
// differ. Code that loops over the rows has to respect both, as write_chang_moment_at_depths does.
neire::MomentBlock moment_list(const kit::handover::HikaeMomentCurve& curve) {
  neire::MomentBlock out;
  out.row_count = curve.count;
  out.max_row = curve.second;
  out.second_row = curve.third;
  for (const auto& p : curve.points) out.points.push_back({p[0], p[1], p[2]});
  return out;
}

// Builds the conditions page from top to bottom; the call order is the order of the printed
// sections. The source of kh decides between the chart section and the formula section, and beta
// follows in both cases because it is worked out from kh.
void write_chang_conditions_page(const ReportContext& context, const ChangAnchorData& r) {
  ReportPage page(page_file_name(3030), "控え工(チャンの方式)の検討", context.info);
  page.heading(0, "控え工（チャンの方式）の検討");
  page.spacer(Placement::Full);
  page.heading(1, "検討条件");
  page.spacer();
  write_anchor_conditions(page, context, r, PileMethod::Chang);
  write_anchor_partial_factors(page, context, r.gamma_kh, r.gamma_p1, r.gamma_p2, PileMethod::Chang);
  write_anchor_section_properties(page, context, r, PileMethod::Chang);
  place_corrosion_table_figure(page, r);
  // The width section returns a value that the reduced-section table needs, so these two calls
  // cannot change places.
  const int width = write_effective_width_section(page, r);
  write_reduced_section_section(page, context, r, width, PileMethod::Chang);
  write_anchor_corrosion_figure(context, r);

  const int chart = chart_flag_of(r.kh_method);
  if (chart >= -1) {
    const Three gamma = r.gamma_kh;
    // Each state has a pair of kh values; the chart section gets the first of each pair.
    const Three design{r.kh_design[0][0], r.kh_design[1][0], r.kh_design[2][0]};
    const Three used{r.kh_used[0][0], r.kh_used[1][0], r.kh_used[2][0]};
    write_ground_coefficient_chart_section(page, context, r.kh_char[0][0], gamma, design, used, chart);
    // Methods 1 and 3 stop at the section. The drawing has its own numbering: method 2 gives 0,
    // method 7 gives 1 and method 8 gives 2, although method 8 was 7 for the section above.
    if (chart >= 0)
      write_kh_chart(context.header.n_value, r.kh_char[0][0], r.kh_method == 2 ? 0 : r.kh_method == 7 ? 1 : 2);
  } else {
    write_chang_kh_formula_section(page, context, r);
  }
  write_chang_beta_section(page, context, r);
  page.write();
}

// Gives code outside this file access to the file-local test, so both use the same tolerance.
bool per_metre_values(const AnchorPileData& r) { return per_metre(r); }

// Words the resistance line for pile kinds 2 and 4. For kind 2 the persistent state is held to the
// crack moment and the other two to the breaking moment, twice the crack moment; otherwise the
// bending strength is named. The products are only written out: the result after the equals sign
// is the handed-over resistance, not a multiplication done here.
std::string pc_resistance_text(const AnchorPileData& r, int s, bool traction_prime) {
  const std::size_t i = static_cast<std::size_t>(s);
  const bool metre = per_metre(r);
  if (r.pile_kind == 2) {
    if (s == 0) {
      if (metre) return report_format("ひび割れモーメント Mγ =%8.3lfkN･m/m", r.resistance[0]);
      return report_format("ひび割れモーメント Mγ =%8.3lfkN･m/m × %4.2lfm=%8.3lfkN･m", r.crack_moment_per_m,
                           r.width_factor[0], r.resistance[0]);
    }
    if (metre)
      return report_format(traction_prime && s == 2 ? "破壊規定モーメント Mγ'= 2･Mγ =%8.3lfkN･m/m"
                                                    : "破壊規定モーメント Mγ = 2･Mγ =%8.3lfkN･m/m",
                           r.resistance[i]);
    return report_format("破壊規定モーメント Mγ =2×%8.3lfkN･m/m × %4.2lfm=%8.3lfkN･m", r.crack_moment_per_m,
                         r.width_factor[0], r.resistance[i]);
  }
  if (metre) return report_format("曲げによる断面耐力 γ$Si$ZM$Su$Z =%8.3lfkN･m/m", r.resistance[i]);
  return report_format("曲げによる断面耐力 γ$Si$ZM$Su$Z =%8.3lfkN･m/m × %4.2lfm=%8.3lfkN･m",
                       r.strength_moment_per_m[i], r.width_factor[0], r.resistance[i]);
}

// Prints one state's strength check for both pile methods; the method changes the form names and
// one moment symbol, not the comparison. Steel kinds compare stress with resistance, kinds 2 and 4
// compare the size of the moment with it. Both branches leave the value in compared so that the
// verdict is written once, into fields 9 and 10 of the form placed last.
void write_anchor_stress_check(ReportPage& page, const AnchorPileData& r, int s, PileMethod method) {
  const std::size_t i = static_cast<std::size_t>(s);
  const bool chang = method == PileMethod::Chang;
  double compared = 0;
  if (!pc_kind(r.pile_kind)) {
    page.heading(2, "応力度の照査");
    page.place_form(chang ? "CYANMO51.PFM" : "HKKKNMO4.PFM");
    page.fieldf(98, "%4.2lf", r.gamma_p1[i]);
    page.fieldf(97, "%4.2lf", r.gamma_p2[i]);
    page.fieldf(96, "%6.1lf", r.design_strength[i]);
    page.fieldf(4, "%10.3lf", r.max_moment[i]);
    page.fieldf(6, "%10.0lf", r.z_red[1]);
    page.fieldf(7, "%7.1lf", r.stress[i]);
    compared = r.stress[i];
    page.fieldf(8, "%6.1lf", r.resistance[i]);
    // The suffix can be an empty string, and then the field is left unwritten. The test reads the
    // first character, so the function must not return null.
    if (*section_unit_suffix(r)) page.field(99, section_unit_suffix(r));
  } else {
    const bool metre = per_metre(r);
    // Values that are not per metre need the extra form that shows the width they were multiplied
    // by.
    if (!metre) {
      page.place_form(chang ? "CYANMO7.PFM" : "HKKKNMO8.PFM", Placement::Glued);
      page.fieldf(5, "%4.2lf", r.width_factor[0]);
    }
    if (r.pile_kind == 2) {
      page.place_form(chang ? "CYANMO61.PFM" : "HKKKNMO6.PFM", Placement::Glued);
      page.fieldf(4, "%8.3lf", r.max_moment[i]);
      // The PHRI check writes the traction state's breaking moment as Mγ'.
      page.field(6, pc_resistance_text(r, s, !chang));
      if (metre) page.field(99, "/m");
      page.field(7, "Mγ");
    } else {
      page.place_form(chang ? "CYANMO8.PFM" : "HKKKNMO9.PFM", Placement::Glued);
      page.fieldf(4, "%8.3lf", r.max_moment[i]);
      page.field(6, pc_resistance_text(r, s, false));
      if (metre) page.field(99, "/m");
    }
    // The moment may carry a sign, and its size is what has to stay within the resistance.
    compared = std::fabs(r.max_moment[i]);
    page.fieldf(8, "%8.3lf", r.resistance[i]);
  }
  // Equality passes. The comparison uses the unrounded values, so 120.0004 against 120.0001 is OUT
  // although both print as 120.000.
  const bool out = compared > r.resistance[i];
  page.field(9, out ? " ＞ " : " ≦ ");
  page.field(10, out ? "OUT" : "OK");
}

// The variant for a pile head without protrusion. It prints the handed-over moment next to the
// head force and beta after corrosion, then goes on to the strength check under the same state
// heading.
void write_chang_moment_check(ReportPage& page, const ChangAnchorData& r, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  page.heading(1, kStateHeadings[i]);
  page.spacer(Placement::Full);
  page.heading(2, "最大曲げモーメントの算出");
  page.place_form("CYANMO1.PFM");
  page.field(99, head_force_unit(r));
  page.place_form("CYANMO21.PFM", Placement::Glued);
  page.field(99, head_moment_unit(r));
  page.fieldf(0, "%8.3lf", r.head_force[i]);
  page.fieldf(2, "%6.3lf", r.beta_after[i]);
  page.fieldf(3, "%8.3lf", r.max_moment[i]);
  write_anchor_stress_check(page, r, s);
}

// The variant for a protruding head, with figures and the protrusion as an extra input. The field
// numbers differ from the plain variant: here 99 on the second form is the force unit and 98 the
// moment unit, while there 99 is the moment unit.
void write_chang_moment_check_protruding(ReportPage& page, const ChangAnchorData& r, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  page.heading(1, kStateHeadings[i]);
  page.spacer(Placement::Full);
  page.heading(2, "最大曲げモーメントの算出");
  page.place_form_with_figure("CYANMO3.PFM", "CYANMO3.PZK");
  page.field(99, head_force_unit(r));
  page.place_form_with_figure("CYANMO41.PFM", "CYANMO4.PZK", Placement::Glued);
  page.field(99, head_force_unit(r));
  page.field(98, head_moment_unit(r));
  page.fieldf(0, "%8.3lf", r.head_force[i]);
  page.fieldf(1, "%6.3lf", r.beta_after[i]);
  page.fieldf(2, "%6.3lf", r.protrusion[i]);
  page.fieldf(4, "%8.3lf", r.max_moment[i]);
  write_anchor_stress_check(page, r, s);
}

void write_chang_moment_at_depths(ReportPage& page, const neire::MomentBlock& list) {
  // An empty list prints nothing, not even the heading.
  if (list.row_count <= 0) return;
  page.heading(2, "任意位置の曲げモーメント[タイ材取付位置からの深度]");
  page.spacer();
  // The declared count and the stored points are both limits: a count of 12 with 10 points prints
  // 10 rows.
  const int n = std::min<int>(list.row_count, static_cast<int>(list.points.size()));
  for (int k = 0; k < n; ++k) {
    const auto& p = list.points[static_cast<std::size_t>(k)];
    page.place_form("OPT_MO.PFM", Placement::Glued);
    page.fieldf(0, "%8.3lf", p.level);
    page.fieldf(1, "%10.3lf", p.moment);
  }
}

// Returns only the sign, the limit and the verdict, because the displacement itself is already
// printed in field 4. A displacement equal to the limit is OK.
std::string displacement_verdict(double displacement, double allowable) {
  if (displacement > allowable) return report_format(" ＞ %8.3lf cm ･･･ OUT", allowable);
  return report_format(" ≦ %8.3lf cm ･･･ OK", allowable);
}

namespace {

// The fields that the plain and the protruding form have in common. Call it after placing the
// second form, since it writes to whatever form is current.
void write_displacement_fields(ReportPage& page, const ChangAnchorData& r, std::size_t i) {
  page.fieldf(98, "%6.1lf", r.young_modulus);
  page.field(97, "10$U2$Z");
  page.fieldf(0, "%8.3lf", r.head_force[i]);
  page.fieldf(2, "%10.0lf", r.i_red_section[1]);
  page.fieldf(3, "%6.3lf", r.beta_after[i]);
  page.fieldf(4, "%8.3lf", r.head_displacement[i]);
}

void write_displacement_verdict(ReportPage& page, const ReportContext& context, const ChangAnchorData& r,
                                std::size_t i) {
  const AnchorReportHeader& h = context.header;
  // Without this switch no limit is checked, and field 95 stays unwritten.
  if (h.displacement_switch == 1)
    page.field(95, displacement_verdict(r.head_displacement[i], h.allowable_displacement[i]));
}

}  // namespace

void write_chang_head_displacement(ReportPage& page, const ReportContext& context, const ChangAnchorData& r, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  page.heading(2, "頭部変位量の算出");
  page.place_form("CYANY01.PFM");
  page.field(99, head_force_unit(r));
  if (*section_unit_suffix(r)) page.field(98, section_unit_suffix(r));
  page.place_form("CYANY021.PFM", Placement::Glued);
  write_displacement_fields(page, r, i);
  write_displacement_verdict(page, context, r, i);
}

// Differs from the plain variant by the forms, the protrusion in field 5 and the repeated units in
// fields 94 and 93 of the second form.
void write_chang_head_displacement_protruding(ReportPage& page, const ReportContext& context,
                                              const ChangAnchorData& r, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  page.heading(2, "頭部変位量の算出");
  page.place_form("CYANY03.PFM");
  page.field(99, head_force_unit(r));
  if (*section_unit_suffix(r)) page.field(98, section_unit_suffix(r));
  page.place_form("CYANY041.PFM", Placement::Glued);
  page.field(94, head_force_unit(r));
  write_displacement_fields(page, r, i);
  page.fieldf(5, "%6.3lf", r.protrusion[i]);
  if (*section_unit_suffix(r)) page.field(93, section_unit_suffix(r));
  write_displacement_verdict(page, context, r, i);
}

// The embedment is shown with beta before corrosion, unlike the moment and displacement sections,
// which print beta after it. A protruding head adds a second form leading from the embedment to
// the total length, so more lines are kept together.
void write_chang_embedment_section(ReportPage& page, const ReportContext& context, const ChangAnchorData& r, int s) {
  const std::size_t i = static_cast<std::size_t>(s);
  const bool out = protruding(r.protrusion[i]);
  page.keep_together(out ? 18 : 14);
  page.heading(2, "根入れ長の算出");
  page.place_form("CYANLEN.PFM");
  page.fieldf(99, "%4.2lf", context.header.embedment_factor);
  page.fieldf(0, "%6.3lf", r.beta_before[i]);
  page.fieldf(2, "%7.3lf", r.embedment[i]);
  if (out) {
    page.place_form("YTHLEN.PFM");
    page.fieldf(0, "%7.3lf", r.protrusion[i]);
    page.fieldf(1, "%7.3lf", r.embedment[i]);
    page.fieldf(2, "%7.3lf", r.total_length[i]);
  }
}

// Depth range for the moment figure, measured downward from the tie. With top_to_tie 0.5,
// lengths[3] 10 and pile_lengths[3] 11 the toe is max(10, 10.5) = 10.5 and the top -0.5. A
// negative top_to_tie gives a top of 0, so the range always includes the tie.
PileSpan anchor_pile_span(const kit::handover::HikaeChangBlock& block) {
  const double top_to_tie = block.pile_lengths[0];
  const double toe = std::max(block.lengths[3], block.pile_lengths[3] - top_to_tie);
  return pile_span(std::min(-top_to_tie, 0.0), toe);
}

// Writes one state's page, numbered 3031 + s. The protrusion test is made once and selects both
// the moment and the displacement variant, so the two always match. The table of depths and the
// figure take their points from different lists.
void write_chang_state_page(const ReportContext& context, const ChangAnchorData& r,
                            const std::array<neire::MomentBlock, 3>& figure_lists,
                            const std::array<neire::MomentBlock, 3>& depth_lists, int s, const PileSpan& span) {
  static const char* const kTitles[3] = {"[永続状態]控え工(チャンの方式)", "[変動状態]控え工(チャンの方式)",
                                         "[けん引時]控え工(チャンの方式)"};
  const std::size_t i = static_cast<std::size_t>(s);
  ReportPage page(page_file_name(3031 + s), kTitles[i], context.info);
  const bool out = protruding(r.protrusion[i]);
  if (out)
    write_chang_moment_check_protruding(page, r, s);
  else
    write_chang_moment_check(page, r, s);
  write_chang_moment_at_depths(page, depth_lists[i]);
  if (out)
    write_chang_head_displacement_protruding(page, context, r, s);
  else
    write_chang_head_displacement(page, context, r, s);
  write_chang_embedment_section(page, context, r, s);
  write_anchor_moment_figure(page, s, figure_lists[i], head_moment_unit(r), span);
  page.write();
}

void write_anchor_embedment_summary(const ReportContext& context, const AnchorPileData& r) {
  const AnchorReportHeader& h = context.header;
  // The traction length is worth a row only if it differs from the persistent one by at least
  // 0.0001.
  const bool traction = traction_state_exists(h) && std::fabs(r.total_length[0] - r.total_length[2]) >= 0.0001;
  const bool listed[3] = {!context.trial_mode, h.situations == 2, traction};
  const int count = listed[0] + listed[1] + listed[2];
  ReportPage page(page_file_name(3034), "控え工根入れ長の計算", context.info);
  page.heading(1, "根入れ長の算出");
  page.spacer();
  // With a single listed state the short form shows just the adopted length. Any other count takes
  // the table, including 0, which occurs in the trial mode when neither of the other states is
  // listed.
  if (count == 1) {
    page.place_form("HKETLN2.PFM", Placement::Glued);
  } else {
    static const char* const kLabels[3] = {"永続状態", "変動状態(L1地震動)", "変動状態(けん引力)"};
    // The persistent state is listed here in the trial mode too.
    const bool shown[3] = {true, h.situations == 2, traction};
    for (std::size_t s = 0; s < 3; ++s) {
      if (!shown[s]) continue;
      page.place_form("HKETLN1.PFM", Placement::Glued);
      page.field(99, kLabels[s]);
      page.fieldf(0, "%7.3lf", r.total_length[s]);
    }
    page.place_form("HKETLN3.PFM", Placement::Glued);
  }
  // Goes to the form placed last, so HKETLN2 and HKETLN3 must both keep field 3 for the adopted
  // length.
  page.fieldf(3, "%7.3lf", r.adopted_length);
  page.place_form("HKKKNLN5.PFM", Placement::Glued);
  for (std::size_t k = 0; k < 4; ++k) page.fieldf(static_cast<int>(k), "%7.3lf", r.length_set_a[k]);
  page.place_form("HKKKNLN6.PFM", Placement::Glued);
  for (std::size_t k = 0; k < 3; ++k) page.fieldf(static_cast<int>(k), "%7.3lf", r.length_set_b[k]);
  page.write();
}

// Runs the chapter: unpack the block, write the conditions page, one page per existing state, then
// the summary. anchor_protrusion is filled for the states written; the entry of a skipped state
// keeps the caller's value.
void write_chang_chapter(const ReportContext& context, const kit::handover::HikaeChangBlock& block,
                         Three& anchor_protrusion) {
  const ChangAnchorData r = chang_anchor_data(block);
  const PileSpan span = anchor_pile_span(block);
  std::array<neire::MomentBlock, 3> figure_lists, depth_lists;
  // Curves 0 to 2 feed the figures and curves 3 to 5 the tables of depths, both in state order.
  for (std::size_t s = 0; s < 3; ++s) {
    figure_lists[s] = moment_list(block.curves[s]);
    depth_lists[s] = moment_list(block.curves[s + 3]);
  }
  write_chang_conditions_page(context, r);
  const AnchorReportHeader& h = context.header;
  for (int s = 0; s < 3; ++s) {
    if ((s == 0 && context.trial_mode) || (s == 1 && h.situations != 2) || (s == 2 && !traction_state_exists(h)))
      continue;
    write_chang_state_page(context, r, figure_lists, depth_lists, s, span);
    anchor_protrusion[static_cast<std::size_t>(s)] = r.protrusion[static_cast<std::size_t>(s)];
  }
  write_anchor_embedment_summary(context, r);
}

}  // namespace kpz::report::anchorage
