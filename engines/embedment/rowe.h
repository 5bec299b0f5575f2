#pragma once
// Rowe's reduction of the maximum moment and tie reaction for the flexibility of
// the wall, and the depth ratio his method asks of the embedment.

#include "engines/embedment/results.h"

namespace kpz::emb {

// The reduction of situation s: k is the subgrade modulus (MN/m³), H the depth
// of the design seabed below the tie (m), E in kN/mm², the inertias in cm⁴/m;
// section_switch 0 takes inertia_before for ρ. Returns the reduced moment. A
// modulus below 0.001 ends the program with its error box.
double calc_rowe_reduction(int s, RoweRecord& record, double moment, double tie_reaction, double height,
                           double young, double inertia_before, double inertia_after, double subgrade_modulus,
                           int section_switch);

// The embedment depth D of situation s below the seabed against Rowe's ratio.
void apply_rowe_embedment(int s, RoweRecord& record, double depth);

// True when 500 <= ω <= 15000.
bool similarity_in_range(double omega);

// Warns (Yes/No, No ends the program) when a similarity number lies out of range.
int confirm_rowe_range(const RoweRecord& design, int situation_count);

}  // namespace kpz::emb
