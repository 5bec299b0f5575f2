#pragma once
// Layer tables of the anchor side: dividing and copying them, cohesion and
// overburden per layer, and the two soil values of the pile checks.

#include "engines/anchorage/conditions.h"

namespace kpz::hke {

// Mode 1 at the residual water depth (the unit weight in use becomes the wet one
// above z and the submerged one below), mode 0 at any other depth. Returns the
// index of the lower part of a divided layer, 0 when none was divided.
int divide_soil_table(int mode, const HkeSoilTable& source, HkeSoilTable& destination, double z);

// One layer without its cohesion and overburden, which are recomputed after a division.
void copy_soil_layer(const HkeSoilTable& source, int source_index, HkeSoilTable& destination, int destination_index);
void copy_soil_table(const HkeSoilTable& source, HkeSoilTable& destination);

// Cohesion at both ends of every layer that is not sand, and the overburden of
// the soil above each end (without surcharge).
int calc_cohesion_and_overburden(HkeSoilTable& table, const HkeConditions& c);

// a + b·(z − the cohesion reference depth).
double soil_value_at_depth(const HkeConditions& c, double a, double b, double z);
// qu = 2c = N / X: N = X·0.001·2c.
double n_value_from_cohesion(const HkeConditions& c, double cohesion);

}  // namespace kpz::hke
