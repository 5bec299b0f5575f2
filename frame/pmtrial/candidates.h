#pragma once
// What PMTRIAL re-selects with: the candidate tables, corroded sections, tie-rod
// selection and anchor widths of NEIRE and HIKAE, called with PMTRIAL's inputs
// (the proposed-model files) and its differences (tensions from the frame
// solver, no traction case, the product form of the corrosion loss, no trial lines).

#include <vector>

#include "engines/anchorage/members.h"
#include "engines/anchorage/subgrade.h"
#include "engines/embedment/section_table.h"
#include "frame/common/records.h"

namespace kpz::frame {

// The front wall's table from NEIRE.ECJ's lists, the anchor's from HIKAE.ECJ's;
// E is the front wall's Young's modulus for both. A kind-1 table switch outside
// 1 to 3 and PC sheet piles are refused with their box.
std::vector<emb::SectionTableRow> load_front_candidates(const FrameBuildState& state, double young);
std::vector<emb::SectionTableRow> load_anchor_candidates(const FrameBuildState& state, double young);

// The corroded Z and I a check compares (zone 1, as the engines check it).
inline double corroded_modulus(const emb::SectionTableRow& row) { return row.section_modulus[2]; }
inline double corroded_inertia(const emb::SectionTableRow& row) { return row.inertia[2]; }

// Computes the row's corroded section; 1 when the row cannot be used.
int corrode_front_row(emb::SectionTableRow& row, const FrameBuildState& state, const WallSection& wall);
// The anchor corrodes by its allowance on both faces.
int corrode_anchor_row(emb::SectionTableRow& row, const FrameBuildState& state, double allowance, double young);

// The anchor's corrosion allowance: the product of its two corrosion values, 2 decimals.
double anchor_corrosion_allowance(const AnchorPileValues& pile);

// 1 when the anchor's effective widths do not apply (every width taken as 1.0).
int no_width_ratio_flag(const FrameBuildState& state);

// The width pairs of an anchor candidate: loaded (first pair), factor (second
// pair) and diameter (output pair). corrosion_total: both faces' allowances (mm).
hke::AnchorWidths anchor_candidate_widths(const FrameBuildState& state, const emb::SectionTableRow& row,
                                          int no_width_ratio, double corrosion_total);

// HIKAE's tie-rod selection on the solver's tensions of states 0 and 1.
hke::TieRodRecord select_trial_tie_rod(const FrameBuildState& state, const double tension[2]);
// The check of the tie rod the design holds, of area state.tie_area (mm2, after
// corrosion), on the same tensions: the rod whose stresses the table reports.
hke::TieRodRecord rate_trial_tie_rod(const FrameBuildState& state, const double tension[2]);

// The first row of the front table that is usable after corrosion and whose
// corroded modulus is greater than required; -1 when none is.
int pick_front_row(std::vector<emb::SectionTableRow>& table, const FrameBuildState& state, const WallSection& wall,
                   double required);

// An anchor row as the check sees it: modulus round(w·Zi)·kZ, inertia
// round(Ii·w)·kI, w the second width factor; the pile width for CALDATA.
struct AnchorCandidate {
  double modulus = 0, inertia = 0, pile_width = 0;
  hke::AnchorWidths widths;
};
AnchorCandidate anchor_candidate(const FrameBuildState& state, const emb::SectionTableRow& corroded_row,
                                 int no_width_ratio, double allowance);
// The first usable anchor row whose candidate modulus is greater than required; -1 when none is.
int pick_anchor_row(std::vector<emb::SectionTableRow>& table, const FrameBuildState& state, double allowance,
                    double young, int no_width_ratio, double required, AnchorCandidate& chosen);

// Zreq (cm3/m) = max over the states of γ·M·10^6/σy·0.001.
double required_modulus(int states, const double factor[2], const double moment[2], const double yield[2]);

}  // namespace kpz::frame
