#pragma once
// Coupled raked piles: a rigid pile cap on a push-in pile (0) and a pull-out pile
// (1) raked in opposite directions. Per design case k (0 persistent, 1 seismic,
// 2 traction) the loads on the cap, their split into the piles' axial force,
// transverse force and moment, and the combined stress of each pile.
// Angles from the vertical in degrees; forces per tie (kN).

#include <array>
#include <string>

#include "engines/anchorage/conditions.h"
#include "engines/embedment/section_table.h"

namespace kpz::hke {

// The soil on the cap: the layers above its top after two divisions.
inline constexpr int kMaxCapLayers = 18;

struct CapLayer {
  double top = 0, bottom = 0;
  double unit_weight_load = 0;            // γv, for the vertical load
  double unit_weight_seismic = 0;         // γs, for the seismic inertia
  double weight = 0, seismic_weight = 0;  // W, Ws (kN/m2)
  ByCase factored{};                      // fs_k · W
  double factored_seismic = 0;            // fs_1 · Ws
};

struct CoupledPile {
  std::string name;  // CP932
  double toe = 0;    // depth
  double pipe[4]{};  // D, Dc, t, tc (mm); zero for H steel
  double h[8]{};     // H, B, t1, t2 sound then corroded (mm); zero for a pipe
  int material = 0;  // code + 1
  double angle = 0;  // degrees from the vertical
  // Z, I before corrosion; Z, I after; E I before and after (cm3, cm4, kN·m2).
  double section[6]{};
  ByCase yield_strength{}, design_strength{}, stress{};
  double widths[4]{};                                  // B1, B2 (m), F1, F2
  double area[2]{};                                    // sound, corroded (m2)
  double length = 0;                                   // along the axis below the tie (m)
  double kh[6]{}, kh_factored[6]{}, kh_inclined[6]{};  // case 0 sound, corroded, case 1 …
  double e0[2]{};
  double diameter[2]{};  // D, Dc (m)
  double beta[6]{};      // case 0 sound, corroded, case 1 …
  double axial_spring = 0;
  ByCase lateral_spring{};
  ByCase axial{}, transverse{}, head_moment{}, ground_moment{}, design_moment{};
  int bearing_flag = 0, bearing_layer_flag = 0;
};

struct CoupledPileRecord {
  int situation_switch = 0;  // "$検討SW": 2 with the seismic case
  int traction = 0;          // 1 with the traction case checked on the anchorage
  double tractive_force = 0;
  int sharing_ties = 0;
  int method = 0;         // 0 force decomposition, 1 elastic analysis
  int moment_method = 0;  // 0 pile-head moment, 1 maximum in the ground, 2 the larger
  int spring_type[2]{};
  int installation_method = 0;
  double cap_top = 0, cap_bottom = 0, cap_width = 0, cap_tie = 0, residual_water = 0;
  double concrete_unit_weight = 0, water_unit_weight = 0;
  double design_seismic = 0, seismic_factor = 0, check_seismic = 0;
  int layer_count = 0;
  std::array<CapLayer, kMaxCapLayers> layers{};
  double surcharge[2]{};
  ByCase surcharge_factor{}, factored_surcharge{};
  ByCase soil_factor{}, cap_factor{};
  // The cap: flag 1 when the residual water lies inside it; parts 1, 2 and the seismic part.
  int cap_flag = 0;
  double cap_unit_weight[3]{}, cap_height[3]{}, cap_weight[3]{};
  double cap_factored[3][2]{};  // case, part
  double cap_seismic_factored = 0;
  int kh_switch = 0;
  double kh_input = 0;
  ByCase subgrade_factor{}, analysis_factor{}, yield_factor{};
  int corrosion_code = 0;
  double corrosion_rate = 0, service_life = 0, corrosion_total = 0;
  double burden_width = 0, plan_angle = 0;
  ByCase reaction{}, horizontal{}, vertical{};
  double young[3]{};  // E (kN/mm2) and its two inputs
  int pile_kind = 0;  // 0 steel pipe, otherwise H steel
  std::array<CoupledPile, 2> piles{};
  ByCase determinant{}, cap_vertical{}, cap_horizontal{};
  int case_passes = 0, records_per_pass = 0;
};

// Whether case k is computed: 0 always, 1 with "$検討SW" 2, 2 with the traction flag.
bool coupled_case_active(const CoupledPileRecord& r, int k);

// Name and the six section values of the pile from its row: after corrosion the
// values of the second corrosion zone.
void copy_pile_section(int pile, const emb::SectionTableRow& row, CoupledPileRecord& r);

// V_k from the cap, the soil on it and the surcharge.
int calc_cap_vertical_loads(CoupledPileRecord& r, const ByCase& cap_factors, const ByCase& soil_factors);
// H_k from the tie reactions R_k (kN/m), the seismic inertia and the tractive force.
int calc_cap_horizontal_loads(CoupledPileRecord& r, const ByCase& reaction);

// kh times the factor of a raked pile: angle +θ1 for the push-in pile, −θ2 for the
// pull-out pile. An angle beyond 30° ends the program with its box.
double apply_inclination_factor(double angle, double kh);

// β of each case and section state, the axial spring K and the transverse springs
// Kh. A kh of 0 or a pile length of 0 ends the program with its box.
int calc_pile_springs(int pile, CoupledPileRecord& r);

// P, Q, moments and σ of the pile for every active case; with the elastic
// analysis also Δ and the cap displacements. s = sin(θ1 + θ2) = 0 and Δ = 0 end
// the program with their boxes.
int calc_coupled_pile_forces(int pile, CoupledPileRecord& r);

}  // namespace kpz::hke
