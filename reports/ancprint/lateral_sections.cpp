// The lateral ground-resistance sections: the value read from an N-value chart
// (kh, ks, kc) or computed from the deformation modulus E0 and the loading width,
// with its partial factor, design value and 3/4 reduction per state.
#include "reports/ancprint/anchor_pile.h"
#include "reports/ancprint/charts.h"

namespace kpz::report::anchorage {
namespace {

// Which of the three coefficients the chart section prints; one choice sets the heading, the
// unit's exponent (2.5, 3.5 or 3), the subscript letter and the N column's label and format.
enum class Ground { Kc, Ks, Kh };

// Methods 1 and 2 give kc and ks; any other value falls through to kh.
Ground ground_of(int anchor_pile_method) {
  return anchor_pile_method == 1 ? Ground::Kc : anchor_pile_method == 2 ? Ground::Ks : Ground::Kh;
}

const char* const kDash4 = "────";
const char* const kDash6 = "──────";

// KHKSKC1 ... KHKSKC23 by the states present and the reduction switch.
std::string factor_form(bool seismic, bool traction, bool reduced) {
  // The number must agree with the fields the caller fills: seismic with traction and no reduction
  // gives KHKSKC12.PFM, the persistent state alone with reduction gives KHKSKC21.PFM.
  const char* base = seismic ? (traction ? "12" : "1") : (traction ? "13" : "11");
  if (reduced) base = seismic ? (traction ? "22" : "2") : (traction ? "23" : "21");
  return std::string("KHKSKC") + base + ".PFM";
}

// The α of the E0 rule for the state's E0 index e: 1 or 2 for 2800·N, 4 or 8 for
// 210·c/α; a positive α of the header replaces it.
double alpha_of(const AnchorReportHeader& h, int method, int e) {
  // Index 0 is the persistent α of the header, any other index the seismic one; zero or a negative
  // value means none was given.
  const double given = e == 0 ? h.road_alpha_persistent : h.road_alpha_seismic;
  if (given > 0) return given;
  // Only method 4 takes 1 and 2. All others, method 6 included, get 4e + 4, so e = 1 gives 8.
  return method == 4 ? e + 1 : 4.0 * e + 4;
}

// The E0 line of CYANKH3: times is "×" in the Chang section, "･" in the coupled one;
// the seismic 210·c/α line comes with two situations.
void write_e0_lines(ReportPage& page, const AnchorReportHeader& h, int situations, int method, double source,
                    const Two& e0, const char* times) {
  // Methods 4 and 6 need a single line, taken from e0[0]; method 5 writes one per situation
  // because α differs between them. Any other method writes nothing.
  if (method == 4) {
    page.place_form("CYANKH3.PFM", Placement::Glued);
    page.fieldf(99, "2800N = 2800%s%5.1lf = %10.1lf kN/m$U2$Z", times, source, e0[0]);
  } else if (method == 5) {
    for (int e = 0; e < 2; ++e) {
      if (e == 1 && situations == 1) break;
      const double alpha = e == 0 ? h.road_alpha_persistent : h.road_alpha_seismic;
      page.place_form("CYANKH3.PFM", Placement::Glued);
      // The divisor shown here has to follow alpha_of: a positive header α wins, otherwise the
      // literals "4" and "8" stand for its 4e + 4 at e = 0 and 1. Changing the defaults in one
      // place only would make this line disagree with the α in the state table.
      if (alpha > 0)
        page.fieldf(99, "210･c/α = 210%s%10.3lf/%1.0lf = %10.1lf kN/m$U2$Z", times, source, alpha, e0[e]);
      else
        page.fieldf(99, "210･c/α = 210%s%10.3lf/%s = %10.1lf kN/m$U2$Z", times, source, e == 0 ? "4" : "8", e0[e]);
    }
  } else if (method == 6) {
    page.place_form("CYANKH3.PFM", Placement::Glued);
    page.fieldf(99, "%10.1lf kN/m$U2$Z", e0[0]);
  }
}

// The state label and the source value of the E0 table (none when E0 was given).
void write_e0_source(ReportPage& page, int method, double source, double e0, double alpha, int s) {
  write_state_label(page, s);
  // With method 6 there is no source value, so fields 98 and 0 stay unfilled; the callers place a
  // separate form for that method.
  if (method != 6) {
    if (method == 4) {
      page.field(98, "N値");
      page.fieldf(0, "%10.1lf", source);
    } else {
      page.field(98, "c (kN/m$U2$Z)");
      page.fieldf(0, "%10.3lf", source);
    }
  }
  page.fieldf(1, "%10.1lf", e0);
  page.fieldf(2, "%4.0lf", alpha);
}

}  // namespace

// Both flags must be 1. The chart and Chang sections go by this test, while the coupled-pile
// sections go by traction_state of their own data.
bool traction_state_exists(const AnchorReportHeader& h) {
  return h.traction_flag == 1 && h.traction_anchorage_flag == 1;
}

// Prints values already worked out elsewhere: first the chart reading, then one row per state.
// Gamma, design and used are indexed 0 persistent, 1 seismic, 2 traction. A negative chart_flag
// drops the figure, but only for kh.
int write_ground_coefficient_chart_section(ReportPage& page, const ReportContext& context, double characteristic,
                                           const Three& gamma, const Three& design, const Three& used,
                                           int chart_flag) {
  const AnchorReportHeader& h = context.header;
  const Ground g = ground_of(h.anchor_pile_method);
  const bool seismic = h.situations != 1;
  const bool traction = traction_state_exists(h);
  const bool reduced = h.k_reduction_switch == 1;
  // Reserves the section's height before anything is placed. Both branches come to 38 plus 1 for
  // seismic and 1 for traction; a kh section without its chart gives back 29, so all states give
  // 40 with the chart and 11 without. The deduction must match the condition that places the
  // figure below.
  if (g == Ground::Kh)
    page.keep_together(38 + (seismic ? 1 : 0) + (traction ? 1 : 0) - (chart_flag < 0 ? 29 : 0));
  else
    page.keep_together(39 + (traction ? 1 : 0) - (seismic ? 0 : 1));
  page.heading(2, g == Ground::Kc   ? "横抵抗定数の算出(kc)"
                  : g == Ground::Ks ? "横抵抗定数の算出(ks)"
                                    : "横方向地盤反力係数の算出(kh)");
  page.spacer();
  if (g != Ground::Kh || chart_flag >= 0) page.place_figure(kChartFile, Placement::Normal);

  page.place_form("KHKSKC.PFM");
  page.field(0, g == Ground::Ks ? "Ｎ値の増加率" : "  Ｎ    値  ");
  page.field(1, g == Ground::Kc   ? " ｋ$Sc$Z(kN/m$U2.5$Z) "
                : g == Ground::Ks ? " ｋ$Ss$Z(kN/m$U3.5$Z) "
                                  : "  ｋ$Sh$Z(kN/m$U3$Z)  ");
  // A value under 0.001 counts as not given and prints as a dash. The N-value's rate of increase
  // for ks gets two decimals, a plain N value one.
  if (h.n_value >= 0.001)
    page.fieldf(2, g == Ground::Ks ? "%12.2lf" : "%12.1lf", h.n_value);
  else
    page.field(2, kDash6);
  page.fieldf(3, "%14.1lf", characteristic);
  page.spacer();

  // The same three switches choose the form and guard the fields below: 6 to 8 are the persistent
  // row, 9 to 11 the seismic one, 12 to 14 the traction one, and 3, 7, 10 and 13 the extra column
  // of the reduction.
  page.place_form(factor_form(seismic, traction, reduced));
  const char* letter = g == Ground::Kc ? "c" : g == Ground::Ks ? "s" : "h";
  page.fieldf(0, "k$S%sk$Z", letter);
  page.fieldf(1, "γ$Sk%s$Z", letter);
  page.fieldf(2, "k$S%sd$Z", letter);
  if (reduced) page.fieldf(3, "k$S%sd$Z･3/4", letter);
  page.field(4, g == Ground::Kc ? "(kN/m$U2.5$Z)" : g == Ground::Ks ? "(kN/m$U3.5$Z)" : "(kN/m$U3$Z)");
  page.fieldf(5, "%10.1lf", characteristic);
  // The trial mode dashes out the persistent row only; the seismic and traction rows keep their
  // numbers.
  if (context.trial_mode) {
    page.field(6, kDash4);
    if (reduced) page.field(7, kDash4);
    page.field(8, kDash4);
  } else {
    page.fieldf(6, "%10.2lf", gamma[0]);
    if (reduced) page.fieldf(7, "%10.1lf", design[0]);
    // The value finally used goes to the last field of the row with or without reduction; the
    // reduction only puts the unreduced design value before it.
    page.fieldf(8, "%10.1lf", used[0]);
  }
  if (seismic) {
    page.fieldf(9, "%10.2lf", gamma[1]);
    if (reduced) page.fieldf(10, "%10.1lf", design[1]);
    page.fieldf(11, "%10.1lf", used[1]);
  }
  if (traction) {
    page.fieldf(12, "%10.2lf", gamma[2]);
    if (reduced) page.fieldf(13, "%10.1lf", design[2]);
    page.fieldf(14, "%10.1lf", used[2]);
  }
  page.spacer();
  return 0;
}

// Writes the E0 lines once, then two forms per state: how the characteristic kh follows from E0
// and α, and how the factor and reduction turn it into the used value. A corrosion_state of 0 or
// more adds a second set of pile values, index 1 of the arrays.
int write_chang_kh_formula_section(ReportPage& page, const ReportContext& context, const ChangAnchorData& r) {
  const AnchorReportHeader& h = context.header;
  const int method = r.kh_method;
  const bool pile = r.pile_kind == 1 || r.pile_kind == 3;
  const bool after = r.corrosion_state >= 0;
  const bool traction = traction_state_exists(h);
  const bool reduced = h.k_reduction_switch == 1;
  page.heading(2, "横方向地盤反力係数の算出(kh)");
  if (pile) {
    page.place_form_with_figure("CYANKH1.PFM", "CYANKH1.PZK");
  } else {
    page.place_form_with_figure("CYANKH2.PFM", "CYANKH2.PZK");
    // The loading width of the header stands in for the pile width, so field 3 of the state tables
    // is left out for these kinds.
    page.fieldf(97, "%4.1lf", h.road_loading_width);
  }
  write_e0_lines(page, h, h.situations, method, r.kh_source_value, r.e0, "×");
  // Space is asked for all states together: a pile with the second set of values, two situations
  // and traction needs 10 · 2 + 10 = 30. The heading and the E0 lines are already placed and not
  // covered by it.
  const int per_state = pile && after ? 10 : 8;
  page.keep_together(per_state * h.situations + (traction ? per_state : 0));
  for (int s = 0; s < 3; ++s) {
    if ((s == 1 && h.situations != 2) || (s == 2 && !traction)) continue;
    // The traction state borrows the persistent E0 and α (s = 2 gives e = 0) but keeps its own
    // index si for kh and its factor.
    const int e = s == 2 ? 0 : s;
    const std::size_t si = static_cast<std::size_t>(s);
    if (pile)
      page.place_form(after ? (method == 6 ? "CYANKH6.PFM" : "CYANKH4.PFM")
                            : (method == 6 ? "CYANKH7.PFM" : "CYANKH5.PFM"));
    else
      page.place_form(method == 6 ? "CYANKH9.PFM" : "CYANKH8.PFM");
    write_e0_source(page, method, r.kh_source_value, r.e0[static_cast<std::size_t>(e)], alpha_of(h, method, e), s);
    // Widths are scaled by 1000 for print, so 0.8 appears as 800.000.
    if (pile) page.fieldf(3, "%10.3lf", r.pile_width[0] * 1000);
    page.fieldf(4, "%10.1lf", r.kh_char[si][0]);
    if (pile && after) {
      page.fieldf(6, "%10.3lf", r.pile_width[1] * 1000);
      page.fieldf(7, "%10.1lf", r.kh_char[si][1]);
    }
    page.spacer();
    // The form must be picked by the same pile, after and reduced switches that guard fields 2 and
    // 4 to 6 below.
    if (pile)
      page.place_form(after ? (reduced ? "CYANKH12.PFM" : "CYANKH10.PFM") : (reduced ? "CYANKH13.PFM" : "CYANKH11.PFM"));
    else
      page.place_form(reduced ? "CYANKH15.PFM" : "CYANKH14.PFM");
    page.fieldf(0, "%10.1lf", r.kh_char[si][0]);
    page.fieldf(1, "%10.2lf", r.gamma_kh[si]);
    if (reduced) page.fieldf(2, "%10.1lf", r.kh_design[si][0]);
    page.fieldf(3, "%10.1lf", r.kh_used[si][0]);
    // The second set has no factor field of its own; the one γ printed in field 1 applies to both.
    if (pile && after) {
      page.fieldf(4, "%10.1lf", r.kh_char[si][1]);
      if (reduced) page.fieldf(5, "%10.1lf", r.kh_design[si][1]);
      page.fieldf(6, "%10.1lf", r.kh_used[si][1]);
    }
    page.spacer();
  }
  return 0;
}

// Shows the chart reading and factors for the push-in pile only, then a small table per state
// setting the design and used values of both piles side by side.
int write_kumikui_kh_chart_section(ReportPage& page, const ReportContext& context, const KumikuiKhValues& k,
                                   int chart_flag) {
  const int v = k.states_switch != 1 ? 1 : 0;
  const int t = k.traction_state == 1 ? 1 : 0;
  const int n = chart_flag < 0 ? 29 : 0;
  // The closing terms allow 4 for each table at the end: with the chart, all three states and no
  // trial mode this is 38 + 1 + 1 + 4 + 8 = 52, and 23 without the chart.
  page.keep_together(38 + v - n + t + 4 + (context.trial_mode ? 0 : 4 * v + 4 * t));
  page.heading(2, "横方向地盤反力係数の算出(kh)");
  page.spacer();
  if (chart_flag >= 0) page.place_figure(kChartFile, Placement::Normal);
  page.place_form("KHKSKC.PFM");
  page.field(0, "  Ｎ    値  ");
  page.field(1, "  ｋ$Sh$Z(kN/m$U3$Z)  ");
  // Method 1 has no N value to show, so the column gets a dash.
  if (k.kh_method == 1)
    page.field(2, kDash6);
  else
    page.fieldf(2, "%12.1lf", context.header.n_value);
  page.fieldf(3, "%14.1lf", k.push_kh_char[0]);
  page.spacer();
  // No reduced form is chosen here, whatever the header's switch says: these rows end with the
  // design value, and the used value appears in the tables below.
  page.place_form(k.states_switch == 1 ? (t ? "KHKSKC13.PFM" : "KHKSKC11.PFM") : (t ? "KHKSKC12.PFM" : "KHKSKC1.PFM"));
  page.field(0, "k$Shk$Z");
  page.field(1, "γ$SkCH$Z");
  page.field(2, "k$Shd$Z");
  page.field(4, "(kN/m$U3$Z)");
  page.fieldf(5, "%10.1lf", k.push_kh_char[0]);
  if (context.trial_mode) {
    page.field(6, kDash4);
    page.field(8, kDash4);
  } else {
    page.fieldf(6, "%10.2lf", k.gamma_kh[0]);
    page.fieldf(8, "%10.1lf", k.push_kh_design[0]);
  }
  if (v) {
    page.fieldf(9, "%10.2lf", k.gamma_kh[1]);
    page.fieldf(11, "%10.1lf", k.push_kh_design[1]);
  }
  if (t) {
    page.fieldf(12, "%10.2lf", k.gamma_kh[2]);
    page.fieldf(14, "%10.1lf", k.push_kh_design[2]);
  }
  page.spacer();
  static const char* const kLabels[3] = {"永続状態", "変動状態(L1地震動)", "変動状態(けん引力)"};
  for (std::size_t s = 0; s < 3; ++s) {
    // Skips the persistent table in the trial mode, in step with the dashes in the rows above.
    if ((s == 0 && context.trial_mode) || (s == 1 && !v) || (s == 2 && !t)) continue;
    page.place_form("KHKSKC3.PFM");
    page.field(0, kLabels[s]);
    page.fieldf(1, "%12.1lf", k.push_kh_design[s]);
    page.fieldf(2, "%12.1lf", k.push_kh_used[s]);
    page.fieldf(3, "%12.1lf", k.pull_kh_design[s]);
    page.fieldf(4, "%12.1lf", k.pull_kh_used[s]);
    page.spacer();
  }
  return 0;
}

// Follows the Chang section's layout, with the pull-out pile in the fields that section gives to
// its second set of values. Both piles are always printed, so the forms vary only with method 6.
int write_kumikui_kh_formula_section(ReportPage& page, const ReportContext& context, const KumikuiKhValues& k) {
  const int method = k.kh_method;
  const int t = k.traction_state == 1 ? 1 : 0;
  page.heading(2, "横方向地盤反力係数の算出(kh)");
  page.place_form_with_figure("CYANKH1.PFM", "CYANKH1.PZK");
  write_e0_lines(page, context.header, k.states_switch, method, k.kh_source_value, k.e0, "･");
  // This relies on states_switch being the number of situations, 1 or 2; two plus traction reserve
  // 30.
  page.keep_together(10 * (k.states_switch + t));
  for (int s = 0; s < 3; ++s) {
    if ((s == 1 && k.states_switch != 2) || (s == 2 && !t)) continue;
    // As in the Chang section, traction takes the persistent E0 and α.
    const int e = s == 2 ? 0 : s;
    const std::size_t si = static_cast<std::size_t>(s);
    page.place_form(method == 6 ? "CYANKH6B.PFM" : "CYANKH4B.PFM");
    write_e0_source(page, method, k.kh_source_value, k.e0[static_cast<std::size_t>(e)],
                    alpha_of(context.header, method, e), s);
    page.fieldf(3, "%10.3lf", k.push_pile_width * 1000);
    page.fieldf(4, "%10.1lf", k.push_kh_char[si]);
    page.fieldf(6, "%10.3lf", k.pull_pile_width * 1000);
    page.fieldf(7, "%10.1lf", k.pull_kh_char[si]);
    page.spacer();
    page.place_form("CYANKH16.PFM");
    page.fieldf(0, "%10.1lf", k.push_kh_char[si]);
    // One factor per state serves both piles.
    page.fieldf(1, "%10.2lf", k.gamma_kh[si]);
    page.fieldf(2, "%10.1lf", k.push_kh_design[si]);
    page.fieldf(3, "%10.1lf", k.push_kh_used[si]);
    page.fieldf(4, "%10.1lf", k.pull_kh_char[si]);
    page.fieldf(5, "%10.1lf", k.pull_kh_design[si]);
    page.fieldf(6, "%10.1lf", k.pull_kh_used[si]);
    page.spacer();
  }
  return 0;
}

}  // namespace kpz::report::anchorage
