#pragma once
// The anchor-pile chapter of Chang's method (RPTQ3030 to RPTQ3034) and the section
// writers it shares with the port-research-institute chapter (the conditions,
// partial-factor and section-property blocks, the state checks' verdicts and the
// pile-length page) and with the coupled-pile chapter (the kh and β sections).

#include <array>
#include <string>

#include "engines/kit/handover/hikae_ecj.h"
#include "reports/ancprint/anchorage_report.h"
#include "reports/common/moment_figure.h"

namespace kpz::report::anchorage {

using Two = std::array<double, 2>;  // before, after corrosion
using Three = std::array<double, 3>;

// What the Chang and the PHRI blocks both hold for the pile's conditions,
// section, stress check and length, by the same names.
struct AnchorPileData {
  int corrosion_state = 0;  // negative: no values after corrosion
  int section_number = 0;
  int pile_kind = 0;  // 0 steel sheet pile, 1 steel pipe, 2 and 4 PC sheet pile, 3 H-section
  int section_row_flag = 0;
  double level_1 = 0, level_2 = 0;
  Three protrusion{};
  double corrosion_rate = 0, service_life = 0, corrosion_amount = 0;
  Three head_force{};
  std::string section_name;  // CP932
  Two z{}, z_eff{}, i{}, i_eff{};
  double corrosion_table_value = 0;
  Two z_red{}, i_red_section{}, i_red_embedment{};
  double z_ratio = 0;
  Three max_moment{}, stress{}, gamma_p1{}, gamma_p2{}, design_strength{}, resistance{};
  double corrosion_field_value = 0;  // field 07 of the corrosion forms
  std::array<double, 5> corrosion_table_values{};
  Three embedment{}, total_length{};
  double adopted_length = 0;
  std::array<double, 4> length_set_a{};
  Three length_set_b{}, head_displacement{};
  double young_modulus = 0;
  Two width_factor{};
  double crack_moment_per_m = 0;
  Three strength_moment_per_m{};
};

// The next N values of a block line.
template <std::size_t N>
std::array<double, N> take(const double* values) {
  std::array<double, N> out{};
  for (std::size_t k = 0; k < N; ++k) out[k] = values[k];
  return out;
}

// Codes, levels, corrosion and section values, which the Chang and the PHRI
// blocks hold in the same places.
template <class Block>
void copy_common_pile_values(AnchorPileData& r, const Block& b) {
  r.corrosion_state = b.codes[0];
  r.section_number = b.codes[1];
  r.pile_kind = b.codes[2];
  r.section_row_flag = b.codes[3];
  r.level_1 = b.levels[0];
  r.level_2 = b.levels[1];
  r.protrusion = take<3>(b.levels + 2);
  r.corrosion_rate = b.corrosion[0];
  r.service_life = b.corrosion[1];
  r.corrosion_amount = b.corrosion[2];
  r.head_force = take<3>(b.corrosion + 4);
  r.section_name = b.name;
  const double* s = b.sections;
  r.z = {s[0], s[4]};
  r.z_eff = {s[1], s[5]};
  r.i = {s[2], s[6]};
  r.i_eff = {s[3], s[7]};
  r.corrosion_table_value = s[8];
  r.z_red = {b.reduced[0], b.reduced[3]};
  r.i_red_section = {b.reduced[1], b.reduced[4]};
  r.i_red_embedment = {b.reduced[2], b.reduced[5]};
  r.z_ratio = b.ratios[0];
}

struct ChangAnchorData : AnchorPileData {
  std::array<Two, 3> kh_char{}, kh_design{}, kh_used{};  // [state][corrosion]
  Three gamma_kh{};
  int kh_method = 0;
  double kh_source_value = 0;  // N, or the cohesion c (kN/m2)
  Two e0{};                    // persistent, seismic (kN/m2)
  Two pile_width{};            // m
  Three beta_before{}, beta_after{};
  Two beta_width{};
};

// The Chang block of HIKAE.SIK by its fields' names.
ChangAnchorData chang_anchor_data(const kit::handover::HikaeChangBlock& block);
// A moment list of the block as the moment diagram takes it.
neire::MomentBlock moment_list(const kit::handover::HikaeMomentCurve& curve);

// Which chapter a shared section writer serves; the PHRI twins differ in a few
// placements and blanks.
enum class PileMethod { Chang = 0, Phri = 1 };

// The design states of the anchorage pages (no trial-mode skip).
bool traction_state_exists(const AnchorReportHeader& h);
// Protruding: a protrusion of 0.0001 m or more.
bool protruding(double protrusion);

// Lateral-resistance sections.
// chart_flag negative: no chart line.
int write_ground_coefficient_chart_section(ReportPage& page, const ReportContext& context, double characteristic,
                                           const Three& gamma, const Three& design, const Three& used,
                                           int chart_flag);
int write_chang_kh_formula_section(ReportPage& page, const ReportContext& context, const ChangAnchorData& r);

// The coupled-pile values the kh and β sections print (push-in pile, pull-out pile).
struct KumikuiKhValues {
  int states_switch = 1, traction_state = 0;
  int kh_method = 0;
  double kh_source_value = 0;
  Two e0{};
  double push_pile_width = 0, pull_pile_width = 0;  // m
  Three gamma_kh{};
  Three push_kh_char{}, push_kh_design{}, push_kh_used{};
  Three pull_kh_char{}, pull_kh_design{}, pull_kh_used{};
  // β section
  double young_modulus = 0;
  double push_beta_width = 0, pull_beta_width = 0;
  Two section_i{};  // push-in, pull-out pile before corrosion
  Three push_beta{}, pull_beta{};
};
int write_kumikui_kh_chart_section(ReportPage& page, const ReportContext& context, const KumikuiKhValues& k,
                                   int chart_flag);
int write_kumikui_kh_formula_section(ReportPage& page, const ReportContext& context, const KumikuiKhValues& k);
void write_kumikui_beta_section(ReportPage& page, const ReportContext& context, const KumikuiKhValues& k);

// Conditions-page sections.
void write_anchor_conditions(ReportPage& page, const ReportContext& context, const AnchorPileData& r,
                             PileMethod method);
void write_anchor_partial_factors(ReportPage& page, const ReportContext& context, const Three& ground,
                                  const Three& gamma_p1, const Three& gamma_p2, PileMethod method);
void write_anchor_section_properties(ReportPage& page, const ReportContext& context, const AnchorPileData& r,
                                     PileMethod method);
void write_anchor_corrosion_section(ReportPage& page, const ReportContext& context, const AnchorPileData& r,
                                    PileMethod method);
// 3 when nothing was written, 4 when the effective-width forms were.
int write_effective_width_section(ReportPage& page, const AnchorPileData& r);
void write_reduced_section_section(ReportPage& page, const ReportContext& context, const AnchorPileData& r,
                                   int effective_width_result, PileMethod method);
// FHKE.PZK's placement line and the figure itself.
void place_corrosion_table_figure(ReportPage& page, const AnchorPileData& r);
void write_anchor_corrosion_figure(const ReportContext& context, const AnchorPileData& r);
void write_chang_beta_section(ReportPage& page, const ReportContext& context, const ChangAnchorData& r);

// RPTQ3030.PDT.
void write_chang_conditions_page(const ReportContext& context, const ChangAnchorData& r);

// State pages.
void write_chang_moment_check(ReportPage& page, const ChangAnchorData& r, int s);
void write_chang_moment_check_protruding(ReportPage& page, const ChangAnchorData& r, int s);
// The stress or moment check of a state, after the moment's own forms; the PHRI
// closed-formula check places its twins of the forms.
void write_anchor_stress_check(ReportPage& page, const AnchorPileData& r, int s,
                               PileMethod method = PileMethod::Chang);
// Per metre: one of the effective-width factors is 1 (within 0.0001).
bool per_metre_values(const AnchorPileData& r);
// The head force T and the moments from it are per metre of a sheet-pile wall
// taken over a unit width, otherwise per pile (the tie member's share).
const char* head_force_unit(const AnchorPileData& r);
const char* head_moment_unit(const AnchorPileData& r);
// "/m" after a section value's unit under the same rule (the values are then per
// metre of wall); empty for a pile's own values.
const char* section_unit_suffix(const AnchorPileData& r);
// The "06" text of a PC sheet pile's resistance in state s: the cracking moment
// (state 0) or the breaking moment (kind 2), the bending strength (kind 4); per
// metre, or per metre times the width factor. traction_prime: the traction
// state's breaking moment per metre reads "Mγ'".
std::string pc_resistance_text(const AnchorPileData& r, int s, bool traction_prime);
void write_chang_moment_at_depths(ReportPage& page, const neire::MomentBlock& list);
void write_chang_head_displacement(ReportPage& page, const ReportContext& context, const ChangAnchorData& r, int s);
void write_chang_head_displacement_protruding(ReportPage& page, const ReportContext& context,
                                              const ChangAnchorData& r, int s);
// " ≦ %8.3lf cm ･･･ OK" or " ＞ %8.3lf cm ･･･ OUT" against the allowable displacement.
std::string displacement_verdict(double displacement, double allowable);
void write_chang_embedment_section(ReportPage& page, const ReportContext& context, const ChangAnchorData& r, int s);

// Where the anchor pile runs, in depths below the tie: from its top (or the tie)
// down to the governing length or the rounded pile length below the tie,
// whichever reaches deeper.
PileSpan anchor_pile_span(const kit::handover::HikaeChangBlock& block);

// RPTQ3031.PDT to RPTQ3033.PDT; span bounds the rows of the moment diagram.
void write_chang_state_page(const ReportContext& context, const ChangAnchorData& r,
                            const std::array<neire::MomentBlock, 3>& figure_lists,
                            const std::array<neire::MomentBlock, 3>& depth_lists, int s, const PileSpan& span);
// RPTQ3034.PDT, shared with the PHRI chapter.
void write_anchor_embedment_summary(const ReportContext& context, const AnchorPileData& r);

// The whole chapter from the Chang block; sets the protrusions of the pages written.
void write_chang_chapter(const ReportContext& context, const kit::handover::HikaeChangBlock& block,
                         Three& anchor_protrusion);

}  // namespace kpz::report::anchorage
