/*
 * Prints the check of an anchor slab, or of anchor piles treated like one, on a single report
 * page. The chapter function picks the headings and conditions by the short-pile flag, then prints
 * the partial factors, the earth pressures and resultants state by state, and last the stability
 * check. The results come from the data passed in; only the reduced passive force and the verdict
 * are worked out here. Traction appears among the factors and in the stability check but has no
 * earth-pressure section, as that loop covers only the persistent and earthquake states.
 */
#include "reports/ancprint/slab_chapter.h"

#include "platform/textio.h"
#include "reports/ancprint/distance_chapter.h"
#include "reports/common/ep_sections.h"

namespace kpz::report::anchorage {
namespace {

bool short_piles(const ReportContext& c) { return c.header.short_pile_flag != 0; }
// Both flags must be 1. The factor table and the stability check share this test, so a traction
// case is checked only where its factors are printed too.
bool traction_state(const AnchorReportHeader& h) { return h.traction_flag == 1 && h.traction_anchorage_flag == 1; }

// A strip: its height (m) times its intensity (kN/m², HIKAE's "width" of the
// pressure figure), halved for a triangle, gives its force (kN/m).
void write_strips(ReportPage& page, const SlabForceStrips& strips, int side) {
  page.spacer();
  page.place_form("HBNPH1.PFM");
  page.field(99, side == 0 ? "主働土圧" : "受働土圧");
  page.field(98, side == 0 ? "Ｅ$Sa$Z" : "Ｅ$Sp$Z");
  page.field(97, side == 0 ? "Ｐ$Sa$Z" : "Ｐ$Sp$Z");
  int i = 1;
  for (const hikae::SlabForcePart& part : strips.parts) {
    page.place_form("HBNPH2.PFM");
    page.fieldf(0, "%4d", i++);
    // The factor is printed for triangles only; a rectangle leaves field 1 unset. For a height of
    // 2.000 and a width of 10.000 the stored force to expect is 10.000 for a triangle and 20.000
    // for a rectangle.
    if (part.rectangle == 0) page.field(1, " 1/2");
    page.fieldf(2, "   x%9.3lf", part.height);
    page.fieldf(3, "   x%9.3lf", part.width);
    page.fieldf(4, "%9.3lf", part.resultant);
  }
  page.place_form("HBNPH3.PFM");
  page.fieldf(0, "%9.3lf", strips.total);
}

}  // namespace

void write_anchor_slab_chapter(const ReportContext& c, const SlabPart& part) {
  const bool piles = short_piles(c);
  ReportPage page("RPTQ3030.PDT", piles ? "控え工(長杭とみなし得ない)の検討" : "控え工(控え版)の検討", c.info);
  page.heading(0, piles ? "控え工の検討" : "控え工（控え版）の検討");
  page.spacer(Placement::Full);
  page.heading(1, "検討条件");
  page.spacer();
  if (piles)
    write_short_pile_conditions(page, part.safety);
  else
    write_slab_conditions(page, part.safety);
  write_slab_partial_factors(page, c, part.safety);
  for (int s = 0; s < 2; ++s) {
    // A trial run has no persistent state, and the earthquake state exists only when situations is
    // 2. The stability check repeats these conditions and must stay in step.
    if ((s == 0 && c.trial_mode) || (s == 1 && c.header.situations != 2)) continue;
    const SlabState& state = part.states[static_cast<std::size_t>(s)];
    write_slab_earth_pressure_pages(page, c, part, s);
    write_slab_pressure_resultants(page, state.active_force, state.passive_force);
    // The reduction starts from the passive total, so it follows the resultants that print this
    // total.
    if (state.passive_force.reduced == 1) write_passive_reduction(page, state.passive_force);
  }
  write_slab_stability_check(page, c, part.safety);
  page.write();
}

void write_slab_conditions(ReportPage& page, const SlabSafetyData& safety) {
  page.heading(2, "条 件");
  page.place_form("HBNJKN.PFM");
  page.fieldf(0, "%7.2lf", safety.top_level);
  page.fieldf(1, "%7.2lf", safety.bottom_level);
  page.fieldf(2, "%7.2lf", safety.tie_level);
}

void write_short_pile_conditions(ReportPage& page, const SlabSafetyData& safety) {
  page.heading(2, "条 件");
  page.place_form("HBNJKNNT.PFM");
  page.fieldf(0, "%7.2lf", safety.top_level);
  page.fieldf(1, "%7.2lf", safety.bottom_level);
  page.fieldf(2, "%7.2lf", safety.tie_level);
  // HIKAE.SIK holds the name as CP932 bytes.
  page.field(10, from_cp932_lossy(safety.short_pile_section));
  page.fieldf(11, "%10.0lf", safety.short_pile_values[0]);
  page.fieldf(12, "%10.0lf", safety.short_pile_values[1]);
}

void write_slab_partial_factors(ReportPage& page, const ReportContext& c, const SlabSafetyData& safety) {
  const AnchorReportHeader& h = c.header;
  const bool seismic = h.situations == 2, traction = traction_state(h);
  page.heading(2, "使用する部分係数");
  page.spacer();
  // The four forms differ in the states they have room for. The fields written below must
  // therefore follow the same two conditions, seismic and traction.
  page.place_form(seismic ? (traction ? "BNGANMA3.PFM" : "BNGANMA1.PFM")
                          : (traction ? "BNGANMA4.PFM" : "BNGANMA2.PFM"));
  // Fields by state: γa, γp, γT, γi of the persistent state 00 02 04 06, of the
  // earthquake 01 03 05 07, of the traction 08 09 10 11.
  const auto factors = [&safety](int s) {
    const hikae::SlabSafetyCase& k = safety.cases[static_cast<std::size_t>(s)];
    return std::array<double, 4>{k.active_factor, k.passive_factor, k.tie_factor, k.analysis_factor};
  };
  for (int i = 0; i < 4; ++i) {
    // The persistent column is kept in trial mode but filled with dashes. For i = 2, the tie
    // factor, the persistent value goes to field 4, the earthquake's to 5 and the traction's to
    // 10.
    if (c.trial_mode)
      page.field(2 * i, "─");
    else
      page.fieldf(2 * i, "%4.2lf", factors(0)[static_cast<std::size_t>(i)]);
    if (seismic) page.fieldf(2 * i + 1, "%4.2lf", factors(1)[static_cast<std::size_t>(i)]);
  }
  if (traction)
    for (int i = 0; i < 4; ++i) page.fieldf(8 + i, "%4.2lf", factors(2)[static_cast<std::size_t>(i)]);
  page.spacer();
}

void write_slab_earth_pressure_pages(ReportPage& page, const ReportContext& c, const SlabPart& part, int state) {
  const EarthPressureReportHeader eph = earth_pressure_header(c.header);
  const SlabState& d = part.states[static_cast<std::size_t>(state)];
  const ho::EarthPressureSide active = earth_pressure_side(d.active_soil),
                              passive = earth_pressure_side(d.passive_soil);
  // Given pressures are printed as plain tables for both sides, and the return skips the seismic
  // tables, soil constants and coefficients, which belong to calculated pressures.
  if (c.header.given_pressure_flag != 0) {
    write_arbitrary_pressure_table(page, eph, state, active, 0, 1);
    write_arbitrary_pressure_table(page, eph, state, passive, 1, 1);
    return;
  }
  // The seismic tables are needed only for the earthquake state, and they come before the
  // constants and coefficients of that state.
  if (state != 0) {
    write_layer_seismic_table(page, c, part.active_seismic, 0, 2);
    write_layer_seismic_table(page, c, part.passive_seismic, 1, 2);
  }
  write_active_soil_constants(page, eph, state, active, 1, 2);
  write_active_coefficients(page, eph, state, active, 2);
  write_passive_soil_constants(page, eph, state, passive, 2);
  write_passive_coefficients(page, passive, 2);
}

void write_slab_pressure_resultants(ReportPage& page, const SlabForceStrips& active, const SlabForceStrips& passive) {
  // One line for each strip plus 10 for the heading, forms and spacers keeps both sides on one
  // page: 3 active and 4 passive strips ask for 17 lines.
  page.keep_together(static_cast<int>(active.parts.size() + passive.parts.size()) + 10);
  page.heading(2, "土圧の水平成分合力の算定");
  write_strips(page, active, 0);
  write_strips(page, passive, 1);
  page.spacer();
}

void write_passive_reduction(ReportPage& page, const SlabForceStrips& passive) {
  page.heading(2, "受働土圧の低減");
  page.place_form("HBNDEP.PFM");
  page.fieldf(0, "%8.4lf", passive.reduced_resistance[0]);
  page.fieldf(1, "%8.3lf", passive.reduced_resistance[1]);
  page.fieldf(2, "%8.3lf", passive.reduction_depth);
  page.fieldf(3, "%8.3lf", passive.reduction_force);
  page.fieldf(4, "%8.3lf", passive.total);
  // The remaining passive force is worked out here from the unrounded values: a total of 250.000
  // less 30.000 gives 220.000.
  page.fieldf(5, "%8.3lf", passive.total - passive.reduction_force);
}

void write_slab_stability_check(ReportPage& page, const ReportContext& c, const SlabSafetyData& safety) {
  const AnchorReportHeader& h = c.header;
  page.heading(1, "安定検討");
  page.place_form(short_piles(c) ? "HBNF1NT.PFM" : "HBNF1.PFM");
  static const char* const kLabel[3] = {"(永続状態)", "(変動状態-L1地震動)", "(変動状態-けん引力)"};
  // Three states here, against two in the pressure loop, because traction is checked as well. The
  // number s also picks the label and the stored case, so their order must agree.
  for (int s = 0; s < 3; ++s) {
    if ((s == 0 && c.trial_mode) || (s == 1 && h.situations != 2) || (s == 2 && !traction_state(h))) continue;
    const hikae::SlabSafetyCase& k = safety.cases[static_cast<std::size_t>(s)];
    page.place_form("HBNF2.PFM", Placement::Glued);
    page.field(99, kLabel[s]);
    page.fieldf(98, "%4.2lf", k.active_factor);
    page.fieldf(97, "%8.3lf", k.active);
    page.fieldf(96, "%4.2lf", k.passive_factor);
    page.fieldf(95, "%8.3lf", k.passive);
    page.fieldf(94, "%4.2lf", k.tie_factor);
    page.fieldf(93, "%8.3lf", k.tie);
    page.fieldf(92, "%4.2lf", k.analysis_factor);
    page.fieldf(0, "%8.3lf", k.passive_design);
    page.fieldf(1, "%8.3lf", k.tie_design);
    page.fieldf(2, "%8.3lf", k.active_design);
    page.fieldf(3, "%8.3lf", k.design_action);
    // The stored values compared as they stand: equality is enough.
    const bool ok = k.passive_design >= k.design_action;
    page.field(5, ok ? " ≧ " : " ＜ ");
    page.field(6, ok ? "OK" : "OUT");
  }
}

}  // namespace kpz::report::anchorage
