#pragma once
// Active-side failure angles and intensities of every land layer: the
// seismic-coefficient formulas for sand, the comparison method for clay and the
// modified Okabe method for c-phi soil.

#include <optional>

#include "engines/earthpressure/coefficients.h"
#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/layers.h"

namespace kpz::ep {

// Failure angle mu of the modified Okabe method (radians, unrounded); nullopt when
// the radicand is negative.
struct OkabeLoad {
  double c, overburden, q;
};
std::optional<double> modified_okabe_mu(const WallAngles& angles, const OkabeLoad& load);

struct OkabeTerms {
  double friction;  // term1, 3 decimals
  double cohesion;  // term2, 3 decimals
  double intensity; // cos(delta + psi) (term1 - term2), 3 decimals
};

// The intensity of the modified Okabe method for the failure angle mu; all 0 when
// mu < 0.0001.
OkabeTerms modified_okabe_pressure(const WallAngles& angles, const OkabeLoad& load, double mu);

// The same on one end (0 top, 1 bottom) of a working row in the situation. A
// negative radicand ends the program with its error box.
double calc_modified_okabe_mu(const ActiveLayerRow& row, int situation, int end);
void calc_modified_okabe_pressure(const ActiveLayerRow& row, LayerPressureRow& pressure, int situation, int end);

// The options of the active side: EPCALC takes them from its condition file,
// HIKAE's anchor slab from its own.
struct ActivePressureOptions {
  double clay_angle_persistent = 0, clay_angle_seismic = 0;  // specified clay angles, degrees
  int negative_root_method = 0;
  int clay_method = 0;       // 地震時粘性土土圧計算方法
  int persistent_rule = 0;   // 常時粘性土主働度圧計算方法
  double kc = 0;             // 圧密平衡係数
  int formula_rule = 0;      // 地震時粘性土土圧式
  int compare_upper = 0, compare_lower = 0;
};
ActivePressureOptions active_pressure_options(const Conditions& conditions);

// Failure angles and intensities of the active working rows from first_row (the
// crown) to the row before the closing one, top down. May ask the engineer and
// may end the program.
void calc_active_layer_pressures(ClayAngleLog* log, const ActivePressureOptions& options, int situation,
                                 double seabed_level, int first_row, CaseTables& tables);

}  // namespace kpz::ep
