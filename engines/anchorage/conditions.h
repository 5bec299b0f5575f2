#pragma once
// CAL_HKE.DAT: the condition file of the tie-member and anchorage engine, read
// once at start-up. Every level marked "depth" is held as a depth below the front
// wall's tie level (positive downwards; the tie level itself is depth 0).

#include <array>
#include <filesystem>
#include <string>

namespace kpz::hke {

inline constexpr int kMaxHkeSoilLayers = 18;     // MAX_HKE_SOIL_LAYERS
inline constexpr int kMaxArbitraryRows = 25;     // MAX_ARBITRARY_ROWS
inline constexpr int kMaxSelections = 100;       // the main program's selection lists
inline constexpr int kMaxPipeSections = 6;
inline constexpr int kMaxHSections = 6;
inline constexpr int kMaxMomentDepths = 101;

using ByCase = std::array<double, 3>;  // persistent, variable, traction

struct HkeSoilLayer {
  double top = 0, bottom = 0, thickness = 0;  // depths (m)
  double unit_weight_wet = 0, unit_weight_submerged = 0, unit_weight_saturated = 0;
  int soil_kind = 0;  // 1 sandy, 2 clayey, 3 c-φ
  double friction_angle = 0, cohesion = 0, cohesion_gradient = 0, wall_inclination = 0, mean_n = 0;
  int negative_friction_push = 0, negative_friction_pull = 0;
  // Working values of a case's layer set, [0] at the top and [1] at the bottom.
  double unit_weight_used = 0;
  double apparent_seismic[2]{}, cohesion_at[2]{}, overburden[2]{}, seismic_angle[2]{};
  double pressure_terms[3][2]{};  // the earth-pressure coefficient and two further terms
  double intensity[2]{}, failure_angle[2]{};
};

// A side's soil table and the three values a case sets on it (set up with the case).
struct HkeSoilTable {
  int count = 0;
  int layer_index[3]{};         // set by the run's builders; [1] is where given failure angles start
  std::array<HkeSoilLayer, kMaxHkeSoilLayers> layers{};
  double closing_depth = 0;     // bottom of the last layer
  double ground_slope = 0;      // degrees
  double wall_friction = 0;     // degrees, set per case
  double surcharge = 0;         // kN/m2, set per case
};

struct ArbitraryPressureRow {
  double top = 0, bottom = 0;  // depths
  double value1 = 0, value2 = 0;
};

struct ArbitraryPressureTable {
  int count = 0;
  std::array<ArbitraryPressureRow, kMaxArbitraryRows> rows{};
};

// [kind][case]: kinds land side, replacement soil, slab active, slab passive.
using ArbitraryPressureSet = std::array<std::array<ArbitraryPressureTable, 3>, 4>;

struct SteelPipeSection {
  double outer_diameter = 0, thickness = 0, inertia = 0, modulus = 0, constant = 0;
};
struct HSection {
  double h = 0, b = 0, t1 = 0, t2 = 0, inertia = 0, modulus = 0;
};
struct CoupledPipe {
  double bottom = 0, outer_diameter = 0, thickness = 0, inertia = 0, modulus = 0;  // bottom: depth
  int material = 0;
  double inclination = 0;
};
struct CoupledH {
  double bottom = 0, h = 0, b = 0, t1 = 0, t2 = 0, inertia = 0, modulus = 0;
  int material = 0;
  double inclination = 0;
};

// One field per data line, in file order; the comment names the key.
struct HkeConditions {
  int format_number = 0;
  int calc_mode = 0;            // 計算モードフラグ: 0 port, 1 river
  int rounding = 0;             // 丸め方法
  int design_code = 0;          // 設計基準 (+1)
  int situation_count = 0;      // 検討SW
  int traction_flag = 0;        // けん引時フラグ
  double tractive_force = 0;    // けん引力 (kN)
  int sharing_ties = 0;         // 分担本数
  int traction_anchorage_flag = 0;  // けん引時控えフラグ
  int given_pressure_flag = 0;  // 任意土圧入力フラグ
  int anchorage_type = 0;       // 控え工形式 as held: 0, 1 (also the short pile), 2
  int short_pile_flag = 0;
  int displacement_switch = 0;  // 許容変位量SW
  int corrosion_switch = 0;     // 腐食SW
  int wall_method = 0;          // 矢板計算SW: 1 free earth support, 2 deflection curve
  int rwl_seismic_treatment = 0;
  double cohesion_reference = 0;  // depth
  double surcharge[2]{};          // 上載荷重 persistent, variable
  double residual_water = 0;      // depth
  double seabed[2]{};             // depths: 設計海底面高 persistent, variable
  double water_unit_weight = 0;
  int seismic_decimals = 0;
  double design_seismic = 0;
  int design_seismic_rounding = 0;
  int apparent_seismic_switch = 0;
  double apparent_seismic = 0;
  int apparent_seismic_rounding = 0;
  double preset_failure_angle[4]{};  // 常時主働, 常時受働, 地震時主働, 地震時受働
  int persistent_clay_method = 0;
  int seismic_clay_formula = 0;
  double consolidation_coefficient = 0;
  int negative_root_method = 0;
  int seismic_passive_angle_method = 0;
  int seismic_clay_method = 0;
  int seismic_clay_compare_upper = 0;
  int seismic_clay_compare_lower = 0;
  double ground_surface = 0;      // depth: 地表面天端高
  double superstructure_top = 0;  // level: 上部工天端高
  double tie_level = 0;           // the datum, as written in the file (level)
  double tie_level_depth = 0;     // 0 once converted
  int burden_width_flag = 0;      // タイ材負担幅ﾌﾗｸﾞ
  double burden_width = 0;        // タイ材負担幅 (m)
  int burden_width_piles = 0;     // タイ材負担幅矢板枚数
  double tie_angle_section = 0;   // タイ材取付角(横断面)
  double tie_angle_plan = 0;      // タイ材取付角(平面)
  int tie_kind = 0;               // タイ材種類: 1 rod, 2 bar, 3 cable, 4 rope
  int tie_material = 0;           // タイ材材質 (+1)
  double tie_service_life = 0, tie_corrosion_rate = 0, tie_corrosion_allowance = 0;
  ByCase rod_yield_small{};       // φ ≦ 40 mm
  ByCase rod_yield_large{};       // φ ＞ 40 mm
  int tie_tension_treatment[3]{};
  double distance_unit = 0;       // 矢板間距離丸め単位
  int distance_given = 0;
  double given_distance = 0;
  int tie_selection_count = 0;    // -1 all; else the list below (0-based)
  std::array<int, kMaxSelections> tie_selection{};
  int wale_present[2]{};          // front wall, anchorage
  double wale_service_life[2]{}, wale_corrosion_rate[2]{}, wale_corrosion_allowance[2]{};
  ByCase wale_yield{};
  double wale_divisor[2]{};       // X of M = T·L/X: front wall, anchorage
  int wale_selection_count = 0;
  std::array<int, kMaxSelections> wale_selection{};
  int anchor_pile_method = 0;     // 控え矢板計算SW
  int plane_start_switch = 0;     // 崩壊角立ち上げ位置SW
  int deflection_option = 0;      // たわみ曲線法の場合のフラグ
  int surcharge_flags[4]{};       // 主働土圧, 受働土圧, 主働崩壊角, 受働崩壊角
  int plane_intersection_switch = 0;
  int anchor_pile_form = 0;       // 控え矢板の指定方法 (+1)
  int u_pile_variety = 0;
  int steel_grade_switch = 0;
  ByCase anchor_yield{};
  ByCase allowable_displacement{};
  double young_mantissa = 0, young_exponent = 0;
  double ground_effective_width = 0, anchorage_effective_width = 0;
  int subgrade_method = 0;        // K
  double subgrade_value = 0;
  double n_value = 0, cohesion_input = 0, e0 = 0;
  double road_loading_width = 0, road_alpha[2]{};
  int k_reduction_switch = 0;
  double anchor_service_life = 0, anchor_corrosion_rate = 0, anchor_corrosion_allowance = 0;
  double added_pile_reduction = 0;
  int significant_digits = 0;
  ByCase protrusion{};
  int protrusion_flag = 0;
  double length_from_anchorage_top = 0;
  double embedment_factor = 0;
  double embedment_unit = 0;
  int embedment_given = 0;
  double given_embedment = 0;
  double joint_reduction[3]{};
  int anchorage_position_flag = 0;
  double anchor_pile_tie = 0;     // depth
  int replacement_switch = 0;     // 置き換え土SW (+1)
  double replacement_saturated = 0, replacement_wet = 0, replacement_friction = 0;
  double replacement_surcharge[2]{};
  int chosen_pile_count = 0;
  std::array<int, kMaxSelections> chosen_piles{};
  int chosen_added_pile_count = 0;
  std::array<int, kMaxSelections> chosen_added_piles{};
  int pipe_count = 0;
  std::array<SteelPipeSection, kMaxPipeSections> pipes{};
  int h_count = 0;
  std::array<HSection, kMaxHSections> h_sections{};
  double slab_top = 0, slab_bottom = 0, slab_tie = 0;  // depths
  ByCase slab_safety{};
  double coupled_top = 0, coupled_bottom = 0, coupled_width = 0, coupled_tie = 0;  // top, bottom, tie: depths
  double coupled_tie_length = 0;
  int coupled_method = 0, coupled_moment_method = 0, coupled_surcharge_flag = 0;
  double concrete_unit_weight = 0;
  int head_spring_flag[2]{};
  int coupled_pile_kind = 0;
  CoupledPipe coupled_pipes[2]{};
  CoupledH coupled_h[2]{};
  double qu_divisor = 0;
  ByCase tie_yield_factor{}, tie_analysis_factor{};
  ByCase wale_yield_factor{}, wale_analysis_factor{};
  // Anchorage factors (No. 161) by type.
  ByCase slab_active_factor{}, slab_passive_factor{}, slab_reaction_factor{}, slab_analysis_factor{};
  ByCase coupled_structure_weight{}, coupled_soil_weight{}, coupled_surcharge{};
  double coupled_check_seismic = 0;
  ByCase subgrade_factor{}, anchor_yield_factor{}, anchor_analysis_factor{};  // shared with type 0
  ByCase bearing_cohesion{}, bearing_n{}, bearing_pull{}, bearing_push_end{}, bearing_push_friction{},
      bearing_analysis{};
  double negative_friction_factor[3]{};
  double backfill_top = 0, backfill_bottom = 0, backfill_width = 0, backfill_slope = 0;  // top, bottom: depths
  int installation_method = 0;    // 1 driven, 2 inner excavation, 3 embedded, 4 cast in place
  double driven[6]{};             // method 1
  int tip_treatment = 0;          // method 2
  double installation_parameter[4]{};  // first, second push-in; first, second pull-out
  int max_friction_rule = 0;
  int moment_depth_count = 0;
  std::array<double, kMaxMomentDepths> moment_depths{};
  double land_wall_friction[4]{};       // 常時主働, 常時受働, 地震時主働, 地震時受働
  double anchorage_wall_friction[4]{};  // 控え工側, same order
  // トライアル計算SW, a line only the trial runs write after the last value: 1 when
  // the run is one step of a trial, which goes on with the last member or pile
  // tried where none passes instead of asking, its lines showing the failing check.
  int trial_step = 0;
};

struct HkeInput {
  HkeConditions conditions;
  HkeSoilTable land;
  HkeSoilTable replacement;
  ArbitraryPressureSet pressures{};
};

// Reads the file into input (zero-filled first). Returns 1 when the file cannot be
// opened (nothing shown); 0 after a complete read. Every check failure, a file that
// ends early, a count beyond its table and a format number other than 1 or 2 end
// the program with their boxes.
int read_cal_hke(const std::filesystem::path& path, HkeInput& input);

}  // namespace kpz::hke
