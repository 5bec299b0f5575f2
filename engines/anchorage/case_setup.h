#pragma once
// What every anchorage type shares per design case k (0 persistent, 1 seismic,
// 2 ship traction): the start depth of the active failure plane, the member
// forces of the tie into the wales and the anchorage, and case layer sets.

#include <array>

#include "engines/anchorage/conditions.h"
#include "engines/anchorage/neire_dat.h"
#include "engines/kit/readers.h"

namespace kpz::hke {

// k = 0 always; 1 with the variable situation; 2 with the traction case.
bool case_present(const HkeConditions& c, int k);
// case_present, and for k = 2 also the anchorage checked under traction.
bool anchorage_case(const HkeConditions& c, int k);

// Reads the case's virtual-seabed (free earth support) or maximum-moment block
// for every present case and returns the start depths of the failure plane.
std::array<double, 3> find_plane_start_depths(kit::LineReader& neire, const HkeConditions& c);

// W_k = B·R_k, W_2 = B·R_2 + P/n (3 decimals); 0 for a case not taken.
ByCase calc_wale_forces(const HkeConditions& c, double burden_width, const ByCase& reaction);

// T_k into the anchorage by the per-unit-width flag and the member form.
ByCase calc_anchorage_tie_forces(const HkeConditions& c, double burden_width, const ByCase& reaction,
                                 bool per_unit_width);

void copy_layers_above(const HkeSoilTable& source, HkeSoilTable& destination, double limit_depth);
void keep_layers_above(HkeSoilTable& table, double limit_depth);
void set_case_side_values(HkeSoilTable& table, const HkeConditions& c, int k, int surcharge_flag,
                          double persistent_friction, double seismic_friction);

}  // namespace kpz::hke
