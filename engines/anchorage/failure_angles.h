#pragma once
// Active and passive failure angles of the anchor-side layer sets (degrees, one
// decimal), the given angles of the arbitrary-pressure tables, and the ANGLEDLG
// exchange for a passive clay angle that comes out negative.

#include "engines/anchorage/conditions.h"

namespace kpz::hke {

// Sand's closed form (EPCALC's) in degrees; side 0 active, 1 passive.
double calc_sand_failure_angle_deg(double beta, double phi, double delta, double psi, double theta, int side);
// Clay in the seismic case: method 0 the standard formula, 1 Okabe's; a negative
// value when there is no angle.
double calc_clay_seismic_failure_angle_deg(double overburden, double q, double c, double theta, int method,
                                           int formula_rule, double given_angle);

// Layers of kind 2 are clay; every other kind (sand, c-φ soil, a solidified
// replacement soil) takes its angle from its friction angle.
int calc_anchor_active_angles(HkeSoilTable& table, const HkeConditions& c, int k);
int calc_anchor_passive_angles(HkeSoilTable& table, const HkeConditions& c, int k);

// The given angles (side 0 active, 1 passive) from the table's second layer index on.
void apply_arbitrary_failure_angles(int side, HkeSoilTable& table, const ArbitraryPressureTable& rows);

}  // namespace kpz::hke
