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

// Failure angles and intensities of the active working rows from first_row (the
// crown) to the row before the closing one, top down. May ask the engineer and
// may end the program.
void calc_active_layer_pressures(ClayAngleLog* log, const Conditions& conditions, int situation,
                                 double seabed_level, int first_row, CaseTables& tables);

}  // namespace kpz::ep
