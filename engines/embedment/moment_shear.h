#pragma once
// Bending moment and shear in the front wall at one depth, from the trapezoid
// rows of a load table, the point loads at the row bottoms and the tie force at
// the datum. Loads act against the tie: each triangle's resultant is -p·h/2.

#include "engines/embedment/load_records.h"

namespace kpz::emb {

struct MomentShear {
  double moment;
  double shear;
  double load_moment;  // rows and point loads alone, before the tie term
  int tie_counted;     // 1 when the tie term was added (z > 0)
};

// The moment and shear at depth z on the table (tie force table.tie_reaction).
// Every row summed whole gets its resultants, lever arms about z and moments
// written back. with_point_loads adds the point loads of the rows wholly above z;
// cut shortens the row that holds z to end there, sets the row count and writes
// the tie entry into the slot after the rows kept; rounding rounds every
// intermediate value to 3 decimals.
MomentShear calc_moment_shear_at_level(bool with_point_loads, LoadTable& table, double z, bool cut, bool rounding);

}  // namespace kpz::emb
