/*
 * Finds the replacement sections and tie rods that the trial loop puts into the frame model. The
 * candidate tables are loaded once. In each trial the solver's moments go through
 * required_modulus, and a pick function corrodes rows in table order until one exceeds that value.
 * An anchor row is compared only after its effective-width factor and reduction rates are applied,
 * while ties are selected or rated from tensions through conditions rebuilt from the state.
 * Corrosion results are written into the caller's rows, so the tables must stay mutable and a row
 * must be corroded before its modulus or inertia is read.
 */
#include "frame/pmtrial/candidates.h"

#include <cmath>
#include <string>

#include "engines/anchorage/conditions.h"
#include "engines/embedment/corrosion.h"
#include "engines/embedment/section_check.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "platform/numfmt.h"

namespace kpz::frame {
namespace {

double round_to(double x, int decimals) { return kit::round_to_decimals(x, decimals); }

bool is_pc(int kind) { return kind == emb::kKindPc1 || kind == emb::kKindPc2 || kind == emb::kKindChosenPc; }

void refuse_unusable_kind(int kind, int table_switch) {
  // The main program never hands PC sheet piles to the proposed model; a table of
  // them would be checked as steel.
  if (is_pc(kind)) kit::stop_with_error("(ERROR)-PC矢板は現在のところ計算対象外です。");
  // The switch matters for this kind alone; other kinds pass whatever value it holds.
  if (kind == emb::kKindUCatalogue && (table_switch < 1 || table_switch > 3))
    kit::stop_with_error(c_format("(ERROR)-Ｕ形矢板の指定方法(%d)が正しくありません.", table_switch));
}

// Gathers one wall's selection into the form the table loader takes. Each count must match its
// array, since exactly that many entries are read. Pipe rows carry six values and H-pile rows
// seven, passed on in column order.
emb::SectionSource source_of(int kind, int table_switch, const int* chosen, int chosen_count, const int* added,
                             int added_count, const double (*pipes)[6], int pipe_count, const FrameBuildState& s) {
  emb::SectionSource source;
  source.kind = kind;
  source.u_variety = table_switch;
  source.chosen.assign(chosen, chosen + chosen_count);
  source.chosen_added.assign(added, added + added_count);
  for (int i = 0; i < pipe_count; ++i) {
    const double* p = pipes[i];
    source.pipes.push_back({p[0], p[1], p[2], p[3], p[4], p[5]});
  }
  // The H-pile list is HIKAE.ECJ's whichever table is built.
  for (int i = 0; i < s.anchor_h_row_count; ++i) {
    const double* h = s.anchor_h_rows[i];
    source.h_piles.push_back({h[0], h[1], h[2], h[3], h[4], h[5], h[6]});
  }
  return source;
}

// The corrosion switch and the significant digits are the front wall's for either table; only the
// kind, the non-corroding flag, Young's modulus and the reduction rates differ between the two
// callers.
emb::CorrosionMaterial material_of(const FrameBuildState& s, int kind, int not_corroded, double young,
                                   const double reduction[2]) {
  emb::CorrosionMaterial m;
  m.kind = kind;
  m.not_corroded = not_corroded;
  m.young = young;
  m.corrosion_switch = s.front_corrosion_switch;
  m.significant_digits = s.front_significant_digits;
  m.reduction_rate[0] = reduction[0];
  m.reduction_rate[1] = reduction[1];
  return m;
}

}  // namespace

std::vector<emb::SectionTableRow> load_front_candidates(const FrameBuildState& s, double young) {
  // The refusal comes first, so no table is built from a kind or switch that cannot be checked.
  refuse_unusable_kind(s.front_kind, s.front_table_switch);
  return emb::load_section_table(0, young,
                                 source_of(s.front_kind, s.front_table_switch, s.front_selection,
                                           s.front_selection_count, s.front_added_selection,
                                           s.front_added_selection_count, s.front_pipe_rows, s.front_pipe_row_count, s));
}

std::vector<emb::SectionTableRow> load_anchor_candidates(const FrameBuildState& s, double young) {
  refuse_unusable_kind(s.anchor_section_kind, s.anchor_table_switch);
  return emb::load_section_table(
      1, young,
      source_of(s.anchor_section_kind, s.anchor_table_switch, s.anchor_selection, s.anchor_selection_count,
                s.anchor_added_selection, s.anchor_added_selection_count, s.anchor_pipe_rows,
                s.anchor_pipe_row_count, s));
}

// Of the wall's four corrosion values, the first two form one pair and the last two the other. The
// result goes into the row itself; the ratio output is required by the call but not used here.
int corrode_front_row(emb::SectionTableRow& row, const FrameBuildState& s, const WallSection& wall) {
  const emb::CorrosionMaterial m =
      material_of(s, s.front_kind, emb::non_steel_flag(s.front_kind), wall.young_modulus, s.front_reduction);
  const double t1[2] = {wall.corrosion[0], wall.corrosion[1]};
  const double t2[2] = {wall.corrosion[2], wall.corrosion[3]};
  double ratio[2] = {};
  return emb::calc_corroded_section(row, m, t1, t2, ratio);
}

int corrode_anchor_row(emb::SectionTableRow& row, const FrameBuildState& s, double allowance, double young) {
  const emb::CorrosionMaterial m = material_of(s, s.anchor_section_kind, 0, young, s.anchor_reduction);
  const double pair[2] = {allowance, allowance};
  double ratio[2] = {};
  return emb::calc_corroded_section(row, m, pair, pair, ratio);
}

// Rounding happens once, on the product: 0.03 and 41.3 give 1.239, hence 1.24. The same rounded
// allowance then serves both the corroded section and the width calculation.
double anchor_corrosion_allowance(const AnchorPileValues& pile) {
  return round_to(pile.corrosion_factors[0] * pile.corrosion_factors[1], 2);
}

int no_width_ratio_flag(const FrameBuildState& s) {
  // The flag can be 1 only for anchorage type 0 with a kind other than the three pile kinds below.
  if (s.anchorage_type != 0) return 0;
  const int k = s.anchor_section_kind;
  if (k == emb::kKindPipeSheetPile || k == emb::kKindHPile || k == emb::kKindPipePile) return 0;
  const double g = s.ground_width, a = s.anchorage_width;
  // Both widths must be zero, or both must equal the tie spacing, within 0.0001. With a spacing of
  // 1.6, widths 1.6 and 1.6 give 1, but 1.6 and 0 give 0.
  return (g < 0.0001 && a < 0.0001) || (std::fabs(g - s.tie_spacing) < 0.0001 && std::fabs(a - s.tie_spacing) < 0.0001)
             ? 1
             : 0;
}

hke::AnchorWidths anchor_candidate_widths(const FrameBuildState& s, const emb::SectionTableRow& row,
                                          int no_width_ratio, double corrosion_total) {
  const hke::AnchorWidthInputs in{s.ground_width, s.anchorage_width, s.tie_spacing, no_width_ratio == 1};
  const int category = hke::classify_anchor_section(s.anchor_section_kind, 0);
  // Both the pipe diameter and the H flange width are handed over; the section kind tells the
  // callee which applies.
  const double pile_width =
      hke::anchor_pile_width(s.anchor_section_kind, {row.pipe.outer_diameter, row.h_pile.flange_width});
  return hke::set_anchor_widths(in, category, pile_width, corrosion_total);
}

namespace {

// The anchorage engine's tie-rod conditions as PMTRIAL has them.
hke::HkeConditions trial_tie_conditions(const FrameBuildState& s) {
  hke::HkeConditions c;
  c.calc_mode = 0;  // the corrosion loss in its product form
  c.situation_count = s.situation_count;
  c.traction_flag = 0;
  c.tie_kind = 1;
  c.tie_material = s.tie_material;
  c.tie_service_life = s.tie_service_life;
  c.tie_corrosion_rate = s.tie_corrosion_rate;
  // Each of the three rows of yield values holds the small-rod value in column 0 and the large-rod
  // value in column 1.
  for (int k = 0; k < 3; ++k) {
    c.rod_yield_small[k] = s.tie_rod_yield[k][0];
    c.rod_yield_large[k] = s.tie_rod_yield[k][1];
    c.tie_analysis_factor[k] = s.tie_analysis_factor[k];
    c.tie_yield_factor[k] = s.tie_yield_factor[k];
  }
  c.tie_selection_count = s.tie_selection_count;
  for (int i = 0; i < s.tie_selection_count && i < static_cast<int>(c.tie_selection.size()); ++i)
    c.tie_selection[i] = s.tie_selection[i];
  return c;
}

// Per tie, straight: the tension is the solver's, rounded to 3 decimals.
hke::MemberInputs trial_tie_inputs(const hke::HkeConditions& c, const double tension[2]) {
  hke::MemberInputs in;
  // Only the address is stored, so the conditions must outlive the returned inputs. Both callers
  // therefore keep them in a named local until the engine call returns.
  in.conditions = &c;
  // A width of 1 leaves the reaction as it stands, because the solver's tension is already per tie
  // and not per metre.
  in.burden_width = 1.0;
  in.reaction = {tension[0], tension[1], 0.0};
  return in;
}

}  // namespace

hke::TieRodRecord select_trial_tie_rod(const FrameBuildState& s, const double tension[2]) {
  const hke::HkeConditions c = trial_tie_conditions(s);
  std::string trial_lines;  // PMTRIAL writes no trial records
  return hke::select_tie_rod(trial_lines, trial_tie_inputs(c, tension));
}

// Unlike the selection, this takes the area as given and chooses no rod, so the record describes
// the rod the design actually keeps.
hke::TieRodRecord rate_trial_tie_rod(const FrameBuildState& s, const double tension[2]) {
  const hke::HkeConditions c = trial_tie_conditions(s);
  return hke::rate_tie_rod(trial_tie_inputs(c, tension), s.tie_area);
}

int pick_front_row(std::vector<emb::SectionTableRow>& table, const FrameBuildState& s, const WallSection& wall,
                   double required) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    // An unusable row is skipped and does not end the search. The comparison is strict and the
    // first fit wins: for a required 1500, corroded moduli of 1400, 1500 and 1620 pick the third
    // row, index 2.
    if (corrode_front_row(table[i], s, wall) != 0) continue;
    if (corroded_modulus(table[i]) > required) return static_cast<int>(i);
  }
  return -1;
}

// The row must already be corroded, since its corroded modulus and inertia are read here without
// being computed.
AnchorCandidate anchor_candidate(const FrameBuildState& s, const emb::SectionTableRow& row, int no_width_ratio,
                                 double allowance) {
  AnchorCandidate a;
  // Both faces corrode by the allowance.
  a.widths = anchor_candidate_widths(s, row, no_width_ratio, 2.0 * allowance);
  const double w = a.widths.factor[1];
  // Rounding to a whole number precedes the reduction, so the result may have decimals: a factor
  // of 0.8 on 1234 gives 987.2, then 987, and a reduction of 0.9 makes it 888.3.
  a.modulus = round_to(w * corroded_modulus(row), 0) * s.modulus_reduction;
  a.inertia = round_to(corroded_inertia(row) * w, 0) * s.inertia_reduction;
  a.pile_width = a.widths.diameter[1];
  return a;
}

int pick_anchor_row(std::vector<emb::SectionTableRow>& table, const FrameBuildState& s, double allowance,
                    double young, int no_width_ratio, double required, AnchorCandidate& chosen) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (corrode_anchor_row(table[i], s, allowance, young) != 0) continue;
    const AnchorCandidate a = anchor_candidate(s, table[i], no_width_ratio, allowance);
    // The chosen candidate is written only on success; when -1 is returned, the caller's value is
    // untouched.
    if (a.modulus > required) {
      chosen = a;
      return static_cast<int>(i);
    }
  }
  return -1;
}

double required_modulus(int states, const double factor[2], const double moment[2], const double yield[2]) {
  double z = 0.0;
  for (int s = 0; s < states && s < 2; ++s) {
    // This is the table's bending stress formula solved for Z, with kN·m taken to N·mm and mm3 to
    // cm3. A factor of 1.0, a moment of 200 and a yield of 250 give 800000 mm3, or 800 cm3.
    const double zs = factor[s] * moment[s] * 1.0e6 / yield[s] * 0.001;
    // State 0 sets the starting value whatever its sign; state 1 replaces it only when larger.
    if (s == 0 || zs > z) z = zs;
  }
  return z;
}

}  // namespace kpz::frame
