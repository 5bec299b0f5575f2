#pragma once
// The checks run at the start of every case.

#include "engines/earthpressure/conditions.h"

namespace kpz::ep {

// The per-case checks, questions and forced values of case k in situation s with
// the design seabed level dl. Returns 1 when dl lies strictly inside a clay layer of
// the land table (only looked for unless the seismic clay method is 2), else 0.
// Ends the program on an error or a No.
int check_case_conditions(int k, int s, double dl, Conditions& conditions, const LayerTable& land);

// Order and range checks of the layer tables as copied for the case (before the
// bottom row is appended) and of the arbitrary tables. Ends the program on the first failure.
void check_layer_order(const Conditions& conditions, const LayerTable& land, const LayerTable& sea, double dl);

}  // namespace kpz::ep
