#pragma once
// Tie members and wales: the first selected catalogue entry that carries the tie
// force of every case taken is adopted; each candidate tried leaves its lines in
// TAIHARA.TRL (CP932 bytes with CR LF, held in memory until the run writes it).

#include <string>
#include <vector>

#include "engines/anchorage/conditions.h"

namespace kpz::hke {

struct TieRodRecord {
  int situations = 0, traction_flag = 0;
  double tractive_force = 0;
  int sharing_ties = 0;
  double service_life = 0, corrosion_rate = 0, corrosion_loss = 0;  // Δ (mm)
  ByCase reaction{};
  double burden_width = 0, angle_section = 0, angle_plan = 0;
  ByCase tie_force{}, analysis_factor{}, yield_factor{}, yield_stress{}, design_yield{}, design_yield_small{},
      design_yield_large{}, required_diameter{};
  double diameter = 0;  // the largest required, then the adopted nominal diameter (mm)
  double area = 0;      // mm2 after corrosion
  ByCase stress{};
};

struct TieMemberRecord {
  int situations = 0, traction_flag = 0;
  double tractive_force = 0;
  int sharing_ties = 0;
  ByCase reaction{};
  double burden_width = 0, angle_section = 0, angle_plan = 0;
  ByCase tie_force{};
  double reserved = 0;
  ByCase design_tension{};
  double capacity = 0;    // P of the entry (kN)
  double allowable = 0;   // Pa
  ByCase design_resistance{}, analysis_factor{}, yield_factor{};
  std::string name;  // CP932 bytes of the table
};

struct WaleEntry {
  int number = 0;                 // installed rows first, then user wales in file order
  double h = 0, b = 0, t1 = 0, t2 = 0, inertia = 0, modulus = 0;
  std::string name;               // CP932 bytes: the user's, or made from the dimensions
  bool selected = false, user = false;
  double modulus_used = 0, governing_stress = 0;
};

struct WaleRecord {
  int situations = 0, traction_flag = 0;
  double tractive_force = 0;
  int sharing_ties = 0;
  int adopted_position = 0;       // 1-based in the merged table
  double service_life = 0, burden_width = 0, corrosion_rate = 0, corrosion_loss = 0;
  ByCase tie_force{}, moment{};
  double governing_moment = 0;
  ByCase analysis_factor{}, yield_factor{}, yield_stress{}, design_yield{};
  double governing_factor = 0, governing_yield = 0;
  std::vector<WaleEntry> entries; // one slot for every entry of the merged table
  ByCase stress{};
  double divisor = 0;
  int present = 0;
  // The adopted (or last tried) entry's values for the report.
  WaleEntry adopted;
  std::string adopted_name;
};

// The run values the member checks start from.
struct MemberInputs {
  const HkeConditions* conditions = nullptr;
  double burden_width = 0;
  ByCase reaction{};  // R_k per metre of wall, 0 for a case not taken
};

// Tie rods ("$タイ材種類" 1); the table TIRDD.DAT in the current folder.
TieRodRecord select_tie_rod(std::string& taihara, const MemberInputs& in);
// The check of a tie rod already chosen, given by its area after corrosion (mm2):
// its diameter class, design strengths and stresses under the inputs' tie forces.
TieRodRecord rate_tie_rod(const MemberInputs& in, double net_area);
// Tie bars, cables, ropes (2 to 4); TIBL.DAT, TIKBL.DAT, TIROP.DAT.
TieMemberRecord select_tie_member(std::string& taihara, const MemberInputs& in);
// One side's wale (0 front wall, 1 anchorage); HROKS.DAT merged with HROKS.APD.
WaleRecord select_wale(std::string& taihara, const MemberInputs& in, int side);

}  // namespace kpz::hke
