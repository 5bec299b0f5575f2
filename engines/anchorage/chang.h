#pragma once
// Anchor sheet piles and vertical piles by Chang's method: a semi-infinite beam
// on a Winkler foundation loaded at the tie point, h0 above the ground. The rows
// of the anchor-pile section table are tried in order; the first whose stress
// (moment for PC sheet piles) and, when asked, head displacement pass is adopted.
// Cases k: 0 persistent, 1 seismic, 2 ship traction. Lengths m, forces kN,
// moments kN·m, kh kN/m3, stresses N/mm2.

#include <array>
#include <string>
#include <vector>

#include "engines/anchorage/conditions.h"
#include "engines/anchorage/subgrade.h"
#include "engines/embedment/corrosion.h"
#include "engines/embedment/section_check.h"
#include "engines/embedment/section_table.h"

namespace kpz::hke {

inline constexpr int kMaxDiagramRows = 150;

// One case's moment diagram: depth below the ground (negative above it), a
// second column left 0, the moment. The row after the counted ones holds the
// maximum moment.
struct MomentDiagram {
  int count = 0;
  std::array<double, kMaxDiagramRows> depth{}, second{}, moment{};
};

struct ChangRecord {
  int case_code = 0, category = 0, added = 0;
  double top_level = 0, tie_level = 0;
  ByCase protrusion{};
  double kh[3][2] = {}, kh_factored[3][2] = {}, kh_design[3][2] = {};
  ByCase kh_factor{};
  int kh_switch = 0;
  double kh_input = 0;
  double e0[2] = {}, pile_width[2] = {};
  double corrosion_rate = 0, service_life = 0, corrosion_total = 0, tie_share_width = 0;
  ByCase tie_force{};
  int number = 0;
  std::string name;
  double z0 = 0, z0_w = 0, i0 = 0, i0_w = 0, z2 = 0, z2_w = 0, i2 = 0, i2_w = 0;
  double reduced[6] = {};
  double z2_raw = 0, z2_raw_w = 0, z_ratio = 0, z_design = 0;
  double ei1 = 0, ei2 = 0;
  ByCase beta1{}, beta2{}, m_max{}, stress{};
  ByCase gamma{}, input_factors{}, yield_strength{}, resistance{};
  double one = 1.0;
  double coefficients[5] = {};
  ByCase lm1{}, embedment{}, length_below_tie{};
  double governing_length = 0, top_to_tie = 0, governing_copy = 0, pile_length = 0, pile_length_rounded = 0;
  double end_values[3] = {};  // top level, toe level, length kept by the run
  ByCase top_deflection{}, top_slope{};
  double e_modulus[3] = {};  // E, its mantissa and exponent
  double width[2] = {}, width_factor[2] = {};
  double pc_values[4] = {};
};

// What the method reads besides the record: the conditions, the section table
// and the material and width inputs the branch prepared.
struct ChangSetup {
  const HkeConditions* c = nullptr;
  std::vector<emb::SectionTableRow> table;
  emb::MaterialInputs material;
  emb::CorrosionMaterial corrosion_rules;
  AnchorWidthInputs widths;
  int pc_flag = 0;
};

struct ChangVerdict {
  bool stress_fail = false, deflection_fail = false;
};

// Mode 0 rounds lm1 to 3 decimals; mode 1 (iterations and searches) keeps it.
void calc_chang_case(const HkeConditions& c, int k, int mode, bool pc, ChangRecord& r, MomentDiagram& diagram);
ChangVerdict calc_chang_cases(const HkeConditions& c, int mode, bool pc, ChangRecord& r,
                              std::array<MomentDiagram, 3>& diagrams);
// The section fields of row i.
void fill_chang_section_values(const HkeConditions& c, const emb::SectionTableRow& row, ChangRecord& r);
// The row set-up before the cases: corrosion, category, widths, resistance,
// corroded section and kh. Returns 1 when the row is too corroded to be used.
// protrusion: the three values the record takes.
int set_up_chang_row(ChangSetup& s, std::size_t i, const ByCase& protrusion, ChangRecord& r,
                     emb::CorrosionDepths& depths);
// kh_factored and kh_design of every case; rounded: round the factored value
// to 1 decimal (the method) or keep it (the protrusion search).
void factor_chang_kh(const HkeConditions& c, bool rounded, ChangRecord& r);

// The whole method; trl receives HKESW, HTTRL and the HDNMN/HSGM lines of every
// row computed. Returns 1 when the last row tried was too corroded (the run then
// ends), else 0. passed: a row passed every check.
int calc_anchor_pile_chang(ChangSetup& s, int mode, std::string& trl, ChangRecord& r,
                           std::array<MomentDiagram, 3>& diagrams, bool& passed);

// The bending moments at the given depths below the tie point, case k.
void calc_chang_moments_at_depths(const HkeConditions& c, int k, const ChangRecord& r, MomentDiagram& out);

}  // namespace kpz::hke
