#pragma once
// The design conditions of an earth-pressure run, as CAL_DAT.DAT carries them.
// Comments give the key under which each value stands in the file.

#include <array>
#include <filesystem>
#include <string>

#include "engines/kit/buoyancy.h"
#include "engines/kit/handover/limits.h"

namespace kpz::ep {

inline constexpr int MAX_SOIL_LAYERS = kit::handover::kMaxSoilLayers;
inline constexpr int MAX_EXTERNAL_FORCES = kit::handover::kMaxExternalForces;

enum Situation { kPersistent = 0, kSeismic = 1 };
enum Side { kLand = 0, kSea = 1 };

// One boundary of a layer table: the layer from top_level down to the next row's top.
struct SoilLayerRow {
  double top_level;              // m
  double wet_unit_weight;        // kN/m3, above the water level
  double effective_unit_weight;  // kN/m3, below the water level
  double saturated_unit_weight;  // kN/m3
  int soil_type;                 // 0 sandy, 1 cohesive, 2 c-phi, 3 solidified material
  double friction_angle;         // degrees
  double base_cohesion;          // kN/m2 at the cohesion reference level
  double cohesion_gradient;      // kN/m2 per m below the reference level
  double cohesion_top;           // kN/m2, computed
  double cohesion_bottom;        // kN/m2, computed
};

struct LayerTable {
  std::array<SoilLayerRow, MAX_SOIL_LAYERS> rows;
  int count;
};

struct ArbitraryPressureTable {
  int row_count;
  double levels[MAX_SOIL_LAYERS][2];       // top and bottom level of each row, m
  double intensities[MAX_SOIL_LAYERS][2];  // at the top and at the bottom, kN/m2
};

inline constexpr int MAX_GROUND_POINTS = 80;

// A point of an irregular ground surface behind the wall.
struct GroundSurfacePoint {
  double offset;        // horizontal distance from the wall, m
  double level;         // m
  double surcharge[2];  // kN/m2 on the segment that starts here, [persistent], [seismic]
};

struct GroundSurface {
  GroundSurfacePoint points[MAX_GROUND_POINTS];
  int count;
};

struct ExternalForce {
  std::string name;  // CP932 bytes
  double force;      // 水平外力, kN/m
  double level;      // 作用位置, m
};

struct ExternalForces {
  int count = 0;
  std::array<ExternalForce, MAX_EXTERNAL_FORCES> rows{};
};

// One column of partial factors, in the order of the file.
struct FactorColumn {
  double phi;             // せん断抵抗角 (on tan phi)
  double cohesion;        // 粘着力
  double unit_weight;     // 単位体積重量
  double wall_friction;   // 壁面摩擦角
  double surcharge;       // 上載荷重
  double residual_water;  // 残留水位
  double seismic;         // 照査用震度
  double external_force;  // その他の外力
};

struct TractionFactors {  // "[牽引力用]"
  double phi, cohesion, unit_weight, wall_friction, surcharge, residual_water, external_force;
};

struct Conditions {
  int structure_kind = 0;  // the unkeyed line "2": a wall held by a tie
  int calc_mode = 0;       // 計算モードフラグ: 0 port, 1 river
  int rounding = 0;        // 丸め方法
  // 各種SW
  int embedment_method = 0;        // 根入れ部の計算方法: 6 free earth support, 7 deflection curve
  int review_switch = 0;           // 検討SW
  int traction_flag = 0;           // けん引時フラグ
  int arbitrary_input = 0;         // 任意土圧入力フラグ
  int ground_shape = 1;            // 地表面形状: 1 flat, anything else irregular
  int load_switch = 0;             // 荷重SW
  int rwl_kh_treatment = 0;        // R.W.L.位置震度の取り扱い
  int lwl_kh_treatment = 0;        // L.W.L.位置震度の取り扱い
  int clay_seismic_formula = 0;    // 地震時粘性土土圧式
  int negative_root_method = 0;    // √内負の値の場合の土圧の計算方法
  int passive_angle_method = 0;    // 地震時受働崩壊角計算方法
  int clay_seismic_method = 0;     // 地震時粘性土土圧計算方法
  int clay_compare_upper = 0;      // 地震時粘性土比較方法(DL～DL-10m)
  int clay_compare_lower = 0;      // 地震時粘性土比較方法(DL-10m以深)
  int moment_range_start = 0;      // モーメントの計算範囲(開始)
  int moment_range_end = 0;        // モーメントの計算範囲(終了)
  int persistent_clay_method = 0;  // 常時粘性土主働度圧計算方法
  int virtual_seabed_method = 0;   // 仮想海底面計算方法
  double virtual_seabed_level[2] = {};  // 仮想海底面位置[常時], [地震時]
  // 設計条件
  double lwl = 0;                    // 設計潮位 L.W.L.
  double residual_water_level = 0;   // 残留水位
  double crown_level = 0;            // 地表面天端高
  double superstructure_top = 0;     // 上部工天端高
  double tie_level = 0;              // タイ材取付高
  double seabed_level[2] = {};       // 設計海底面高[常時], [地震時]
  double cohesion_ref_level = 0;     // 粘着基準高
  double calc_bottom_level = 0;      // 最終土層下限深さ (a level)
  double ground_slope = 0;           // 地表面傾斜角, degrees
  double seabed_slope = 0;           // 設計海底面傾斜角, degrees
  double water_unit_weight = 0;      // 水の単位体積重量
  // トライアル計算SW, a line only the trial runs write after the last value: 1 at
  // a trial's first step, 2 at a later one, which does not ask again the input
  // questions the first step asked (they would be the same at every coefficient).
  int trial_step = 0;
  double surcharge_active[2] = {};   // 主働側上載荷重[常  時], [地震時]
  double surcharge_passive[2] = {};  // 受働側上載荷重[常  時], [地震時]
  // 震度
  int kh_digits = 0;         // 震度の桁数
  double design_kh = 0;      // 設計震度
  int apparent_kh_mode = 0;  // みかけの震度計算SW
  double apparent_kh = 0;    // みかけの震度
  int hydrodynamic_switch = 0;  // 動水圧計算SW

  ExternalForces forces[2];  // by situation

  double wall_friction_active[2] = {};   // 壁面摩擦角[常　時-主働], [地震時-主働]
  double wall_friction_passive[2] = {};  // 壁面摩擦角[常　時-受働], [地震時-受働]
  double wall_angle = 0;                 // 壁面が鉛直となす角
  double clay_angle_active[2] = {};      // 粘性土の崩壊角[常　時-主働], [地震時-主働]
  double clay_angle_passive[2] = {};     // 粘性土の崩壊角[常　時-受働], [地震時-受働]
  int crown_kh_switch = 0;               // 天端位置の震度の計算SW
  int hw_switch_active = 0;              // hw計算SW[主働側]
  int hw_switch_passive = 0;             // hw計算SW[受動側]
  double ground_dummy_length = 0;        // 地表面形状ダミー長さ
  double consolidation_ratio = 0;        // 圧密平衡係数
  int apparent_kh_rounding = 0;          // みかけの震度丸め方法
  int design_kh_rounding = 0;            // 設計震度丸め方法

  ArbitraryPressureTable arbitrary[4][2][2] = {};  // [case][side][situation]

  FactorColumn factors[2][2] = {};  // [situation][column]: 0 "[根入れ長用]", 1 "[応力計算用]"
  int factors_differ[2][2] = {};    // [situation][column]
  TractionFactors traction{};
  int deflection_factor_column = 0;  // たわみ曲線法使用部分係数フラグ

  // An irregular ground surface (地表面形状 other than 1) from the wall outwards,
  // the first point at the wall at 地表面天端高; its closing point is added per case.
  GroundSurface ground_points{};
};

// The buoyancy constants of Furyoku.dat; no calculation uses them, the file must be there.
using kit::BuoyancyConstants;

// The values the conditions keep when no condition file is read.
void set_input_defaults(Conditions& conditions);

// Empties the external-force tables.
void clear_input_counts(Conditions& conditions);

// Reads the condition file. Returns 1 when it cannot be opened (nothing changed),
// else 0. Ends the program with its box when the file holds more than the tables
// take or ends before its last value.
// Seismic coefficients are given to 2 or 3 decimals; more cannot be meant.
inline constexpr int kMaxSeismicDigits = 6;

// Also refuses, with its box, what cannot be calculated with: a number field
// without a number, a value outside its physical domain (platform/value_domains.h:
// unit weights, angles, surcharges, seismic coefficients), an index out of its
// range, a unit-weight factor or an
// effective unit weight below the water that is not positive, ground points that
// do not start at the wall at the crown level or do not run outwards.
//
// With 地表面形状 other than 1 the file goes on after its last factor line with
// the ground surface: "$地表面形状の座標数" n, then per point four lines, 地表面の
// 離れ (m from the wall), 地表面の標高, 地表面上載荷重[常  時], [地震時] (kN/m2 on the
// segment from this point to the next). The main program's writer always writes 1.
int read_cal_dat(const std::filesystem::path& file, Conditions& conditions, LayerTable& land, LayerTable& sea);

// Reads "Furyoku.dat"; ends the program with its box when it cannot be opened.
using kit::read_furyoku_dat;

}  // namespace kpz::ep
