#pragma once
// Failure angles, coefficients and intensities of the sea-side layers.

#include <utility>

#include "engines/earthpressure/layers.h"

namespace kpz::ep {

// Fills every passive working row from first_row (the design seabed) to the row
// before the closing bottom row for the situation. Clay angles come in degrees;
// okabe_passive non-zero computes the seismic clay angles by the Okabe formula.
// A seismic clay layer without a usable angle is asked about through ANGLEDLG.
void calc_passive_layer_angles(int situation, int first_row, CaseTables& tables, double clay_angle_persistent,
                               double clay_angle_seismic, int okabe_passive);

// The two angles (degrees) of ANGLEDLG.DAT's second data line in the current
// folder; -1 each when the file or the line is missing. An angle that is no
// number or lies above 90 degrees ends the program with its box.
std::pair<double, double> read_angle_answer();

// The ANGLEDLG exchange in degrees: request line "side index 1 1", then the two
// values of the layer (levels for EPCALC's side 0, depths for HIKAE's side 1) and
// the two angles. Returns with both angles 0 or above, or ends the program.
void exchange_failure_angles(int side, int index, double first, double second, double& top, double& bottom);

// The ANGLEDLG exchange for one clay layer: angles in radians, a value of 0 or
// below meaning none. Returns with both angles usable (radians) or ends the program.
void ask_passive_failure_angles(int situation, double top_level, double bottom_level, double& zeta_top,
                                double& zeta_bottom);

}  // namespace kpz::ep
