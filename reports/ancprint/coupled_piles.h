#pragma once
// Coupled raked piles: the chapter RPTQ3030 (conditions, factors, sections, kh
// and β, forces, axial forces or the spring analysis, stress check), the
// bearing-capacity page RPTQ3031 and the negative-skin-friction page RPTQ3032
// (KH_TRIAL.TMP in the trial mode). The records carry the values of HIKAE's
// blocks by the names the pages use; the pages compute only sums, absolute
// values and unit conversions.

#include <array>
#include <vector>

#include "reports/ancprint/anchor_pile.h"

namespace kpz::report::anchorage {

struct KumikuiCover {
  double top = 0, bottom = 0, gamma = 0, weight = 0, gamma_inertia = 0, weight_inertia = 0;
  Three design{};
  double design_inertia = 0;
};

struct KumikuiPile {
  Two pipe_diameter{}, pipe_thickness{};           // mm, before and after corrosion
  std::array<std::array<double, 4>, 2> h_dims{};   // H, B, t1, t2 (mm) before, after
  Two area{};                                      // m2
  Two section_i{}, section_z{};                    // cm4, cm3
  int steel_grade = 1;                             // 1: 400 grade
  double inclination = 0;                          // degrees
  double spring_length = 0, axial_spring = 0, beta_width = 0;
  Three beta{}, lateral_spring{}, axial_force{}, normal_force{};
  Three moment_fixed{}, moment_pinned{}, moment_design{};
  Three stress{}, yield_stress{}, design_yield_stress{};
  Three kh_char{}, kh_design{}, kh_used{};
  Two e0{};
  double pile_width = 0;
  int end_bearing = 0;  // 1: end-bearing pile
};

struct KumikuiData {
  int states_switch = 1, traction_state = 0, sharing_count = 0, calc_method = 0, moment_method = 0;
  std::array<int, 2> spring_method{};
  int installation = 1, pile_kind = 0, kh_method = 0, corrosion_state = -1;
  double tractive_force = 0;
  // HIKAE hands the cap over as depths below the front wall's tie (the run's datum).
  double cap_top_depth = 0, cap_bottom_depth = 0, cap_width = 0, tie_depth = 0;
  double inertia_kh = 0, concrete_unit_weight = 0;
  Two surcharge{};
  Three gamma_surcharge{}, surcharge_design{}, gamma_cover{}, gamma_cap{}, gamma_kh{};
  Three gamma_analysis{}, gamma_yield{};
  std::vector<KumikuiCover> covers;
  int cap_two_parts = 0;
  Two cap_gamma{}, cap_height{}, cap_weight{};
  std::array<Two, 3> cap_design{};  // [state][part]
  double cap_gamma_inertia = 0, cap_height_inertia = 0, cap_weight_inertia = 0, cap_design_inertia = 0;
  double kh_source_value = 0;
  double corrosion_rate = 0, service_life = 0, corrosion_allowance = 0;
  double pair_spacing = 0, tie_angle = 0, young_modulus = 0;
  Three tie_reaction{}, horizontal_force{}, vertical_force{};
  std::array<KumikuiPile, 2> piles{};  // push-in, pull-out
  Three stiffness_determinant{}, head_settlement{}, head_displacement{};
  int bearing_state_count = 0, bearing_case_count = 0;
};

// The coupled-pile block of HIKAE.SIK by the names above.
KumikuiData kumikui_data(const kit::handover::HikaeCoupledBlock& block);
// What the shared kh and β sections print.
KumikuiKhValues kumikui_kh_values(const KumikuiData& d);

// The states the chapter visits: persistent unless in the trial mode, the seismic
// one with two situations, the traction one when designed for.
StatePresence kumikui_states(const KumikuiData& d, bool trial_mode);

// RPTQ3030.PDT and its sections.
void write_coupled_pile_chapter(const ReportContext& context, const KumikuiData& d);
void write_coupled_pile_conditions(ReportPage& page, const ReportContext& context, const KumikuiData& d);
void write_coupled_pile_partial_factors(ReportPage& page, const ReportContext& context, const KumikuiData& d);
void write_pile_sections(ReportPage& page, const KumikuiData& d);
void write_vertical_forces(ReportPage& page, const ReportContext& context, const KumikuiData& d);
void write_horizontal_forces(ReportPage& page, const ReportContext& context, const KumikuiData& d);
void write_pile_axial_forces(ReportPage& page, const ReportContext& context, const KumikuiData& d);
void write_pile_spring_analysis(ReportPage& page, const ReportContext& context, const KumikuiData& d);
void write_pile_stress_check(ReportPage& page, const ReportContext& context, const KumikuiData& d);

// One pile case of the bearing page.
struct PileBearingCase {
  int pile_side = 0, tip_kind = 0, weight_variant = 0;
  struct Layer {
    double thickness = 0, sand_unit = 0, sand = 0, clay_unit = 0, clay = 0;
  };
  std::vector<Layer> layers;
  double sand_friction_sum = 0, clay_friction_sum = 0;
  std::array<double, 6> tip_values{};
  std::array<double, 12> weight_values{};
  double pile_weight = 0;
  double pile_diameter = 0, perimeter = 0, safety_factor = 0, ultimate_resistance = 0, factored_resistance = 0;
  double case_axial_force = 0, h_pile_height = 0, h_pile_width = 0, resistance_factor = 0, design_capacity = 0;
};
PileBearingCase pile_bearing_case(const hikae::BearingPileBlock& block);

// RPTQ3031.PDT: every pass's push-in and pull-out case in file order. The chapter
// number arrives as 5 and leaves incremented once.
void write_bearing_capacity_chapter(const ReportContext& context, const KumikuiData& d,
                                    const std::vector<PileBearingCase>& cases, int& chapter);
// The case pages, for tests: state i, case j.
void write_bearing_case(ReportPage& page, const ReportContext& context, const KumikuiData& d, const PileBearingCase& c,
                        int i, int j, int& chapter);
void write_bearing_verdict(ReportPage& page, const PileBearingCase& c, int pile_selector);

struct NegativeFrictionData {
  int tip_soil = 0, tip_treatment = 0;
  std::vector<PileBearingCase::Layer> layers;
  PileBearingCase::Layer tip;
  double sum_a = 0, sum_b = 0;
  std::array<double, 4> t2{}, t4{}, t5{}, t8{};
  std::array<double, 5> t3{};
  std::array<double, 2> t6{};
  std::array<double, 3> t7{};
};
NegativeFrictionData negative_friction_data(const hikae::BearingBlock& block);

// RPTQ3032.PDT, KH_TRIAL.TMP in the trial mode; increments the chapter number once.
void write_negative_friction_chapter(const ReportContext& context, const NegativeFrictionData& n, int& chapter);
void write_negative_friction_page(ReportPage& page, const ReportContext& context, const NegativeFrictionData& n,
                                  int& chapter);

// The coupled-pile chapter, then the bearing pages when HIKAE wrote cases and the
// negative-friction page when its flag is 1, the chapter number running 5, 6, 7.
// Returns the chapter number left.
int write_coupled_pile_pages(const ReportContext& context, const CoupledPart& part);

}  // namespace kpz::report::anchorage
