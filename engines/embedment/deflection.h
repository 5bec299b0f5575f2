#pragma once
// Embedment by the deflection-curve method: the wall as a beam on the tie and a
// lower support, the support taken where the beam's rotation there is zero; then
// the moment diagram, its maximum and the moments at the asked positions.

#include "engines/embedment/load_records.h"
#include "engines/embedment/results.h"

namespace kpz::emb {

struct DeflectionInputs {
  int situation;
  int case_index;
  double factor;          // structural analysis factor of the embedment
  double seabed_depth;    // design seabed below the tie
  double pile_top_level;  // m
  double length_unit;     // rounding unit of the pile length, m
};

// Copies the source rows down to depth z into the target. resume carries the last
// row copied whole from call to call (0 starts at the top). A point load stays
// with its row only where the row still ends at it.
void cut_load_table_at_depth(const LoadTable& source, double z, int& resume, LoadTable& target);

// Rotation at the lower support (times EI) of a beam on supports at depth 0 and at
// the bottom of the last row, by three-point Gauss integration over each row.
double calc_support_rotation(const LoadTable& table);

// The first grid level below the seabed: the next whole metre down, a full metre
// further when the seabed lies on one.
double first_grid_level(double seabed_level);

// The grid of trial support depths (every metre below the seabed), the zero of the
// rotation refined by halving, the reactions there and the rounded pile length.
// The target becomes the load table cut at the support (the moment-diagram table).
void calc_deflection_curve_embedment(const DeflectionInputs& in, const LoadTable& source, LoadTable& target,
                                     DeflectionEmbedmentRecord& record);

// Samples the moment diagram every 0.5 m, finds the maximum moment where the shear
// changes sign (several: CANDPICK) and the point of zero moment below it.
void find_deflection_max_moment(int situation, int case_index, LoadTable& table, MomentCurve& curve);

// The moments at distances below the top of the loads (row reference_row's bottom).
void calc_deflection_moments_at_positions(int count, const double* positions, LoadTable& table, MomentCurve& curve,
                                          int reference_row);

}  // namespace kpz::emb
