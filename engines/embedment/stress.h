#pragma once
// The stress cases of the free-earth-support method: the wall as a simple beam
// between the tie and the virtual seabed; its reactions, the point of zero shear
// below the tie with the maximum moment there, the moment diagram and the
// moments at the positions the user asked for.

#include "engines/embedment/load_records.h"
#include "engines/embedment/results.h"

namespace kpz::emb {

// Span, bottom reaction R_B = ΣM / span and tie reaction T = ΣP - R_B of the
// reaction table read from GAIRYOK.DAT; with rounding each to 3 decimals.
void calc_virtual_seabed_reaction(bool rounding, LoadTable& reaction, double virtual_seabed_depth);

// The reaction table below a first row from the level 999.9, with each other
// force acting at its own depth (a row that holds it is split there, the parts'
// triangles resolved again). Returns the index of the row whose bottom is the top
// of the loads.
int build_zero_shear_load_table(const LoadTable& reaction, const OtherForceSet& forces, LoadTable& zero_shear);

// Finds the zero shear below the tie, fills the record, the maximum-moment table
// (the rows down to the zero-shear point and a closing row holding Mmax) and the
// other forces above that point with their moments about it.
void find_zero_shear_point(const LoadTable& zero_shear, const OtherForceSet& forces, ZeroShearRecord& record,
                           LoadTable& max_moment, OtherForceSet& forces_above);

// The maximum bending moment of a maximum-moment table (its closing row).
double max_moment_of(const LoadTable& max_moment);

// Moments every 0.5 m of each row down to the virtual seabed, the virtual-seabed
// point and then the maximum point.
void calc_moment_curve(LoadTable& zero_shear, MomentCurve& curve, double zero_shear_depth, double mmax);

// The moments at distances below the top of the loads (row `reference_row`'s
// bottom); positions below the span give 0.
void calc_moments_at_positions(int count, const double* positions, LoadTable& zero_shear, MomentCurve& curve,
                               int reference_row);

}  // namespace kpz::emb
