#pragma once
// CAL_NIR.DAT: the embedment engine's condition file, read once at start-up.

#include <filesystem>

namespace kpz::emb {

inline constexpr int kMaxChosenPiles = 50;
inline constexpr int kMaxChosenAddedPiles = 50;
inline constexpr int kMaxSteelPipes = 16;
inline constexpr int kMaxMomentPositions = 100;

struct SteelPipe {
  double outer_diameter;  // mm
  double thickness;       // mm
  double joint;           // joint code 1..5, or the effective joint spacing in mm
  double inertia;         // cm4
  double modulus;         // cm3
  double area;            // cm2
};

// The condition values in file order; [s] is the situation (0 persistent, 1 variable).
struct NirConditions {
  int form_number;
  int calc_mode;          // 計算モードフラグ
  int rounding;           // 丸め方法
  int design_code;        // 設計基準 + 1
  int situation_count;    // 検討SW: 1 or 2
  int traction_flag;      // けん引時フラグ
  int corrosion_switch;   // 腐食SW
  int method;             // 矢板計算SW: 1 free earth support, 2 deflection curve
  int rowe_switch;        // ロウの方法で照査する
  int safety_switch;      // 根入れ安全率SW
  double free_earth_safety[2];
  double deflection_safety[2];
  int virtual_seabed_switch;
  double seabed_level[2];  // 設計海底面高
  double ground_level;     // 地表面天端高
  double pile_top_level;   // 矢板天端高
  double tie_level;        // タイ材取付高: the datum of all depths
  double low_water_level;  // 設計潮位 L.W.L.
  int section_method;      // 矢板の指定方法
  int u_pile_variety;      // Ｕ型矢板の指定方法
  int steel_grade_switch;  // 許容応力SW
  double yield_strength[2];
  double construction_allowable;
  double young_mantissa;
  double young_exponent;
  double service_life;        // 前面矢板耐用年数
  double corrosion_rate[2];   // sea side, land side
  double corrosion_allowance[2];  // water side, land side
  int protection_switch;      // 電気防食SW
  double protection_rate;
  double protection_life;
  double reduction_rate;      // 低減率
  int significant_digits;     // 有効桁数
  double rowe_subgrade_modulus;  // MN/m3
  int toe_given;              // 根入れ深度入力SW
  double given_toe_level;     // 根入れ深度(m), a level
  int corrected_section_switch;  // Mmax,タイ材反力修正断面選択用SW
  double length_unit;         // 根入れ長丸め単位
  int virtual_seabed_method;  // 仮想海底面計算方法
  int chosen_pile_count;
  int chosen_piles[kMaxChosenPiles];
  int chosen_added_pile_count;
  int chosen_added_piles[kMaxChosenAddedPiles];
  int steel_pipe_count;
  SteelPipe steel_pipes[kMaxSteelPipes];
  double arc_kh;              // stored, not used
  int moment_position_count;
  double moment_positions[kMaxMomentPositions];
  double embedment_factor[2];  // 根入れ用構造解析係数
  double stress_factor[2];     // 応力計算用構造解析係数
  double yield_factor[3];      // 応力計算用降伏応力度 of each situation, then 1.0
  // トライアル計算SW, a line only the trial runs write after the last value: 1 when
  // the run is one step of a trial, which records a failing step instead of asking.
  int trial_step;
};

// Reads the file into the record (cleared first). Returns 1 when the file cannot
// be opened (record left cleared). A count over its list or a file that ends
// before its last value ends the program with its error box: nothing is stored
// past a list and no value is taken from a repeated line. So does a value outside
// its physical domain (platform/value_domains.h), a steel pipe whose wall is not
// thinner than half its diameter, and a reduction rate outside (0, 100] when an
// added sheet pile is chosen.
int read_cal_nir(const std::filesystem::path& path, NirConditions& conditions);

}  // namespace kpz::emb
