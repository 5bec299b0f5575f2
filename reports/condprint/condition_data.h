#pragma once
// The design conditions that the design-conditions report prints, as read from the
// run's copy of the project (CAL_RQD.DAT), with the run stamp, the buoyancy
// constants and the trial-mode flag. Field names follow the design data they come from.

#include <array>
#include <string>

#include "engines/kit/buoyancy.h"
#include "engines/kit/cal_file_info.h"

namespace kpz::condprint {

inline constexpr int kMaxLayers = 15;
// The run stamp's name width: every report chapter of a project shows the same name.
inline constexpr std::size_t kReportNameBytes = 256;

enum CalcMode { kPortMode = 0, kRiverMode = 1 };

struct SoilLayer {
  double top_level = 0;
  double wet_unit_weight = 0;
  double saturated_unit_weight = 0;
  int soil_kind = 0;  // 1 = clay
  double friction_angle = 0;
  double cohesion = 0;           // C0
  double cohesion_gradient = 0;  // K
};

struct SekkeiConditions {
  int design_standard = 0;  // 0 port, 1 fishing port
  int review_persistent = 0;
  int review_seismic = 0;
  double water_unit_weight = 0;
  std::array<double, 2> surcharge_active{};
  std::array<double, 2> surcharge_passive{};
  std::array<double, 3> water_levels{};  // H.W.L., L.W.L., R.W.L. as entered
  int residual_water_mode = 0;
  double superstructure_top = 0;
  double sheet_pile_top = 0;
  double tie_level = 0;
  std::array<double, 2> seabed_level{};
  double seabed_slope = 0;  // degrees
  double cohesion_ref_level = 0;
  double calc_bottom_level = 0;
  int anchorage_type = 0;  // 0 anchor sheet pile or vertical pile, 1 slab, 2 coupled raked piles, 3 short pile
  int rounding_method = 0;
  int review_traction = 0;
  int traction_anchor_check = 0;
};

struct SindoConditions {
  int kh_input_mode = 0;
  double design_kh = 0;
  std::array<double, 3> kh_factors{};
  int kh_rounding = 0;
  int kh_digits = 0;
};

struct YaitaConditions {
  int section_mode = 0;  // 3 steel pipe sheet pile, 4-6 prestressed concrete
  int grade = 0;
  double yield_stress = 0;  // persistent state; 0 or less: the standard value
};

struct TaiConditions {
  int tie_type = 0;  // 0 tie rod
  int tie_grade = 0;
  std::array<double, 2> rod_yield_stress{};  // persistent state, diameter up to 40 mm and over 40 mm
  double wale_yield_stress = 0;
};

struct HikaeConditions {
  int section_mode = 0;  // 7 H-steel pile, 8 steel pipe pile, 4-6 prestressed concrete
  int grade = 0;
  double yield_stress = 0;
  int allowable_disp_switch = 0;
  std::array<double, 3> allowable_disp{};  // cm: persistent, L1 earthquake, traction
};

struct HikaekumiConditions {
  int pile_kind = 0;  // non-zero: H-steel piles
  std::array<int, 2> pipe_grade{};
  std::array<int, 2> h_grade{};
};

struct FusyokuConditions {
  int cathodic_protection = 0;
  double protection_rate = 0;
  double protection_years = 0;
  std::array<double, 2> front_rate{};  // sea side, land side (mm/year)
  double front_years = 0;
  // [0] tie member, [1] anchorage, [2] wale on the anchorage side, [3] wale on the front-wall side
  std::array<double, 4> member_rate{};
  std::array<double, 4> member_years{};
  std::array<double, 2> front_allowance{};  // water side, land side (mm)
  std::array<double, 4> member_allowance{};
};

struct ConditionData {
  kit::CalFileInfo stamp;
  std::string title;  // record 2, kept and not printed
  int calc_mode = kPortMode;
  SekkeiConditions sekkei;
  SindoConditions sindo;
  YaitaConditions yaita;
  TaiConditions tai;
  HikaeConditions hikae;
  HikaekumiConditions hikaekumi;
  FusyokuConditions fusyoku;
  std::array<SoilLayer, kMaxLayers> active_layers{};   // land side
  std::array<SoilLayer, kMaxLayers> passive_layers{};  // sea side
  kit::BuoyancyConstants buoyancy;
  bool trial_mode = false;
  double residual_water_level = 0;  // as the R.W.L. section computes it, for the figures
};

}  // namespace kpz::condprint
