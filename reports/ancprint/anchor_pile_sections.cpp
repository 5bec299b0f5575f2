// The conditions page's sections of an anchor pile, shared by Chang's method and
// the port-research-institute method, and the β sections.
#include <cmath>

#include "platform/textio.h"
#include "reports/ancprint/anchor_pile.h"
#include "reports/common/corrosion_figure.h"

namespace kpz::report::anchorage {
namespace {

// A factor of the width equal to 1 (within 0.0001) means the values are per metre.
bool unit_width(double factor) { return std::fabs(factor - 1) < 0.0001; }

// Kinds 0, 2 and 4 are wall members whose values may be stated per metre; a steel pipe pile (1) or
// an H pile (3) is counted per pile whatever its width factor.
bool sheet_pile_kind(int kind) { return kind == 0 || kind == 2 || kind == 4; }

// The default covers both sheet-pile kinds 2 and 4, and would also label an unknown code.
const char* kind_text(int kind) {
  switch (kind) {
    case 0: return "鋼矢板";
    case 1: return "鋼管杭";
    case 3: return "Ｈ形鋼";
    default: return "PC矢板";
  }
}

}  // namespace

// The threshold keeps a rounding residue such as 0.00003 m from counting as a protrusion; negative
// values count as none too.
bool protruding(double protrusion) { return protrusion >= 0.0001; }

// Per metre needs both a sheet-pile kind and a width factor of 1: kind 0 with factor 1.0 gives
// kN/m, with 0.6 kN/本. Only the factor before corrosion is asked, so one unit holds for both
// conditions.
const char* head_force_unit(const AnchorPileData& r) {
  return sheet_pile_kind(r.pile_kind) && unit_width(r.width_factor[0]) ? "(kN/m)" : "(kN/本)";
}

const char* head_moment_unit(const AnchorPileData& r) {
  return sheet_pile_kind(r.pile_kind) && unit_width(r.width_factor[0]) ? "(kN･m/m)" : "(kN･m/本)";
}

const char* section_unit_suffix(const AnchorPileData& r) {
  return sheet_pile_kind(r.pile_kind) && unit_width(r.width_factor[0]) ? "/m" : "";
}

void write_anchor_conditions(ReportPage& page, const ReportContext& context, const AnchorPileData& r,
                             PileMethod method) {
  const AnchorReportHeader& h = context.header;
  // The PHRI texts have one blank fewer before "h".
  const std::string gap = method == PileMethod::Chang ? " " : "";
  page.heading(2, "条 件");
  page.place_form("HKEJKN.PFM");
  page.fieldf(0, "%7.2lf", r.level_1);
  page.fieldf(1, "%7.2lf", r.level_2);
  // The persistent state is not designed in trial mode, so its row stays unwritten while the later
  // rows keep their places.
  if (!context.trial_mode)
    page.fieldf(2, "突出長[永続状態]           %sh = %7.3lf m", gap.c_str(), r.protrusion[0]);
  if (h.situations == 2) page.fieldf(3, "突出長[変動状態(L1地震動)] %sh = %7.3lf m", gap.c_str(), r.protrusion[1]);
  // With one situation the seismic row is not written, so the traction row moves up into field 3;
  // with two it takes field 4.
  if (traction_state_exists(h))
    page.fieldf(h.situations == 1 ? 3 : 4, "突出長[変動状態(けん引力)] %sh = %7.3lf m", gap.c_str(), r.protrusion[2]);
}

void write_anchor_partial_factors(ReportPage& page, const ReportContext& context, const Three& ground,
                                  const Three& gamma_p1, const Three& gamma_p2, PileMethod method) {
  const AnchorReportHeader& h = context.header;
  const bool traction = traction_state_exists(h);
  page.heading(2, "使用する部分係数");
  page.spacer();
  // The form must match the rows filled below: 02 for the persistent state alone, 04 with traction
  // added, 01 for persistent and seismic, 03 for all three.
  if (h.situations == 1)
    page.place_form(traction ? "KGANMA04.PFM" : "KGANMA02.PFM");
  else
    page.place_form(traction ? "KGANMA03.PFM" : "KGANMA01.PFM");
  // Chang's method applies the ground factor to the subgrade reaction coefficient, the other
  // method to its lateral resistance constants, so the column heading changes while the fields
  // stay the same.
  if (method == PileMethod::Chang) {
    page.field(99, "γ$Skh$Z");
    page.field(98, "横方向地盤反力係数");
  } else {
    page.field(99, "γ$Sks$Z,γ$Skc$Z");
    page.field(98, "横抵抗定数");
  }
  // Fields of the ground factor, gamma_p2 and gamma_p1 per state.
  static constexpr int kFields[3][3] = {{4, 0, 2}, {5, 1, 3}, {8, 6, 7}};
  for (std::size_t s = 0; s < 3; ++s) {
    // These are the same conditions that chose the form, so a state without a row is passed over.
    if ((s == 1 && h.situations == 1) || (s == 2 && !traction)) continue;
    // The order must follow the columns of kFields: ground factor, gamma_p2, gamma_p1. For state 1
    // they land in fields 5, 1 and 3.
    const double values[3] = {ground[s], gamma_p2[s], gamma_p1[s]};
    for (std::size_t f = 0; f < 3; ++f) {
      // The persistent row exists on each of the forms, so trial mode fills it with dashes rather
      // than leaving it out.
      if (s == 0 && context.trial_mode)
        page.field(kFields[s][f], "─");
      else
        page.fieldf(kFields[s][f], "%4.2lf", values[f]);
    }
  }
  page.spacer();
}

void write_anchor_section_properties(ReportPage& page, const ReportContext& context, const AnchorPileData& r,
                                     PileMethod method) {
  page.heading(2, "控え工の断面性能");
  page.place_form("HKEKOU.PFM");
  page.field(99, kind_text(r.pile_kind));
  if (sheet_pile_kind(r.pile_kind)) page.field(3, "/m");
  // The name is held as CP932 bytes and has to be converted before it joins the page's text.
  page.field(0, from_cp932_lossy(r.section_name));
  page.fieldf(1, "%10.0lf", r.i[0]);
  page.fieldf(2, "%10.0lf", r.z[0]);
  page.fieldf(4, "%10.1lf", r.young_modulus);
  write_anchor_corrosion_section(page, context, r, method);
}

// Chooses one of three forms: T for a section flagged by section_row_flag, Z for kind 0 with
// corrosion_switch 1, S for the rest. The prefix tells whether corrosion is given as an allowance
// or as a rate over the service life.
void write_anchor_corrosion_section(ReportPage& page, const ReportContext& context, const AnchorPileData& r,
                                    PileMethod method) {
  // A negative state means corrosion is not considered, so the block vanishes without a trace on
  // the page.
  if (r.corrosion_state < 0) return;
  const AnchorReportHeader& h = context.header;
  const bool allowance = h.calc_mode != 0;
  const std::string prefix = allowance ? "HKE_K" : "HKE_F";
  // The PHRI chapter glues its F forms to the section block.
  const Placement mode = method == PileMethod::Phri && !allowance ? Placement::Glued : Placement::Normal;
  // Shared by the T and Z forms, which show the section before corrosion beside the reduced one.
  // The ratio is printed twice, so 0.85 appears as 85 and as 0.85.
  auto ratio_fields = [&] {
    page.fieldf(98, "%3.0lf", r.z_ratio * 100);
    page.fieldf(97, "%4.2lf", r.z_ratio);
    page.fieldf(5, "%10.0lf", r.i[0]);
    page.fieldf(6, "%10.0lf", r.z[0]);
  };
  // The T form takes only the ratio and the values before and after corrosion, hence the return
  // ahead of the thickness fields.
  if (r.section_row_flag != 0) {
    page.place_form(prefix + "T.PFM", mode);
    ratio_fields();
    page.fieldf(3, "%10.0lf", r.i[1]);
    page.fieldf(4, "%10.0lf", r.z[1]);
    return;
  }
  if (r.pile_kind != 0 || h.corrosion_switch != 1) {
    page.place_form(prefix + "S.PFM", mode);
    if (sheet_pile_kind(r.pile_kind)) page.field(99, "/m");
  } else {
    page.place_form(prefix + "Z.PFM", mode);
    ratio_fields();
  }
  // Field 1 carries the allowance in one mode and the corrosion rate in the other; the service
  // life in field 0 belongs only to the rate mode.
  if (allowance) {
    page.fieldf(1, "%5.3lf", h.corrosion_allowance[3]);
  } else {
    page.fieldf(0, "%5.1lf", r.service_life);
    page.fieldf(1, "%5.3lf", r.corrosion_rate);
  }
  page.fieldf(2, "%5.2lf", r.corrosion_amount);
  page.fieldf(3, "%10.0lf", r.i[1]);
  page.fieldf(4, "%10.0lf", r.z[1]);
  page.fieldf(7, "%4.1lf", r.corrosion_field_value);
}

// The result is 4 when the section was printed and 3 when it was skipped.
// write_reduced_section_section takes it as effective_width_result to settle its units, so this
// call has to come first.
int write_effective_width_section(ReportPage& page, const AnchorPileData& r) {
  // One unit factor is enough to skip the section: factors of 0.6 before and 1.0 after corrosion
  // still return 3.
  if (!sheet_pile_kind(r.pile_kind) || unit_width(r.width_factor[0]) || unit_width(r.width_factor[1])) return 3;
  const bool after = r.corrosion_state >= 0;
  // The room is requested before the first form goes down, 16 for both conditions and 9 for one,
  // so the heading form stays with its blocks.
  page.keep_together(after ? 16 : 9);
  page.place_form("HKEYKOU.PFM");
  // Index 0 is the state before corrosion and 1 after it. The block form is placed anew in each
  // pass, because the fields that follow belong to the form placed last.
  for (std::size_t c = 0; c < (after ? 2u : 1u); ++c) {
    page.place_form("HKE_YK.PFM");
    page.field(99, c == 0 ? "腐食前" : "腐食後");
    page.fieldf(98, "%5.3lf", r.width_factor[c]);
    page.fieldf(3, "%10.0lf", r.i[c]);
    page.fieldf(4, "%10.0lf", r.z[c]);
    page.fieldf(5, "%10.0lf", r.i_eff[c]);
    page.fieldf(6, "%10.0lf", r.z_eff[c]);
  }
  return 4;
}

// A reduction factor of 1 means no reduction. The section and embedment tables are decided
// separately, so a page may show both, either or neither.
void write_reduced_section_section(ReportPage& page, const ReportContext& context, const AnchorPileData& r,
                                   int effective_width_result, PileMethod method) {
  const AnchorReportHeader& h = context.header;
  const bool after = r.corrosion_state >= 0;
  // Per metre only for a sheet-pile wall taken over a unit width; a pile's I is per pile.
  const bool per_metre = effective_width_result == 3 && sheet_pile_kind(r.pile_kind);
  // Header line 15: embedment I, section I, section Z.
  const double embedment_i = h.joint_reduction[0], section_i = h.joint_reduction[1], section_z = h.joint_reduction[2];
  // Either factor below 1 brings up the whole table, so with 0.80 and 1.00 both factors and both
  // results are printed.
  if (section_i < 1 || section_z < 1) {
    page.place_form(after ? "YAITA_KF.PFM" : "YAITA_KM.PFM");
    if (per_metre) page.field(99, "/m ");
    page.fieldf(0, "%4.2lf", section_i);
    page.fieldf(1, "%4.2lf", section_z);
    page.fieldf(6, "%10.0lf", r.i_red_section[0]);
    page.fieldf(7, "%10.0lf", r.z_red[0]);
    if (after) {
      page.fieldf(8, "%10.0lf", r.i_red_section[1]);
      page.fieldf(9, "%10.0lf", r.z_red[1]);
    }
  }
  if (embedment_i < 1) {
    page.place_form(after ? "YAITA_KL.PFM" : "YAITA_KN.PFM",
                    method == PileMethod::Phri ? Placement::Glued : Placement::Normal);
    if (per_metre) page.field(99, "/m ");
    page.fieldf(0, "%4.2lf", embedment_i);
    page.fieldf(6, "%10.0lf", r.i_red_embedment[0]);
    if (after) page.fieldf(8, "%10.0lf", r.i_red_embedment[1]);
  }
}

// The figure applies to kind 0 with corrosion considered and no section row, which is where the
// corrosion section would otherwise use its T form.
void place_corrosion_table_figure(ReportPage& page, const AnchorPileData& r) {
  if (r.pile_kind == 0 && r.corrosion_state >= 0 && r.section_row_flag == 0)
    page.place_figure("FHKE.PZK", Placement::Normal);
}

void write_anchor_corrosion_figure(const ReportContext& context, const AnchorPileData& r) {
  const AnchorReportHeader& h = context.header;
  // In rate mode the thickness is worked out here from its inputs: 0.02 over 50 years gives 1.0.
  const double amount = h.calc_mode != 0 ? h.corrosion_allowance[3] : r.corrosion_rate * r.service_life;
  write_corrosion_table_figure(r.pile_kind, r.corrosion_state, r.section_row_flag, r.section_number, r.z[0], r.z[1],
                               r.corrosion_table_value, r.corrosion_table_values.data(), amount, 2);
}

namespace {

// One block per state and condition. It is filled by position from braces, so reordering the five
// doubles would swap printed values without any compile error.
struct BetaBlock {
  std::string label;
  double young_modulus, width, kh, inertia, beta;
};

// An empty suffix leaves the unit field untouched; the pointer is dereferenced and must not be
// null.
void write_beta_formula(ReportPage& page, const char* inertia_suffix) {
  page.place_form_with_figure("CYAN1.PFM", "CYAN1.PZK", Placement::Full);
  if (*inertia_suffix) page.field(99, inertia_suffix);
}

// Prints a β already computed elsewhere. The powers of ten are fixed text and the numbers go out
// unscaled, so the caller's values must already suit them.
void write_beta_block(ReportPage& page, const BetaBlock& b) {
  page.place_form_with_figure("CYAN2.PFM", "CYAN2.PZK", Placement::Glued);
  page.field(99, b.label);
  page.fieldf(98, "%6.1lf", b.young_modulus);
  page.field(97, "10$U6$Z");
  page.fieldf(96, "%5.3lf", b.width);
  page.field(95, "10$U-8$Z");
  page.fieldf(0, "%8.1lf", b.kh);
  page.fieldf(1, "%10.0lf", b.inertia);
  page.fieldf(2, "%6.3lf", b.beta);
}

const char* const kBetaStates[3] = {"(永続状態)", "(変動状態-L1地震動)", "(変動状態-けん引力)"};

}  // namespace

// With two situations, traction and corrosion this gives six blocks; trial mode drops the
// persistent pair and leaves four.
void write_chang_beta_section(ReportPage& page, const ReportContext& context, const ChangAnchorData& r) {
  const AnchorReportHeader& h = context.header;
  page.heading(1, "地盤の特性値(β)の算出");
  write_beta_formula(page, section_unit_suffix(r));
  for (std::size_t s = 0; s < 3; ++s) {
    if ((s == 0 && context.trial_mode) || (s == 1 && h.situations != 2) || (s == 2 && !traction_state_exists(h)))
      continue;
    // Before corrosion the β of the embedment, after it the β of the moment and displacement.
    write_beta_block(page, {std::string(kBetaStates[s]) + "－腐食前", r.young_modulus, r.beta_width[0],
                            r.kh_used[s][0], r.i_red_embedment[0], r.beta_before[s]});
    if (r.corrosion_state >= 0)
      write_beta_block(page, {std::string(kBetaStates[s]) + "－腐食後", r.young_modulus, r.beta_width[1],
                              r.kh_used[s][1], r.i_red_section[1], r.beta_after[s]});
  }
}

// The states come from the record's own switches instead of the header. There is no corrosion pair
// here; each state has one block for the push-in pile and one for the pull-out pile, and the
// inertia carries no per-metre suffix.
void write_kumikui_beta_section(ReportPage& page, const ReportContext& context, const KumikuiKhValues& k) {
  page.heading(1, "地盤の特性値(β)の算出");
  write_beta_formula(page, "");
  for (std::size_t s = 0; s < 3; ++s) {
    if ((s == 0 && context.trial_mode) || (s == 1 && k.states_switch != 2) || (s == 2 && k.traction_state != 1))
      continue;
    // In section_i, index 0 is the push-in pile and index 1 the pull-out pile.
    write_beta_block(page, {std::string(kBetaStates[s]) + "－押込み杭", k.young_modulus, k.push_beta_width,
                            k.push_kh_used[s], k.section_i[0], k.push_beta[s]});
    write_beta_block(page, {std::string(kBetaStates[s]) + "－引抜き杭", k.young_modulus, k.pull_beta_width,
                            k.pull_kh_used[s], k.section_i[1], k.pull_beta[s]});
  }
}

}  // namespace kpz::report::anchorage
