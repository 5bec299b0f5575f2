#pragma once
// The decided and the design distance between front wall and anchorage from the
// distances of the cases, and the tie inclination to a fixed anchorage tie point.

#include <string>

#include "engines/anchorage/conditions.h"

namespace kpz::hke {

struct TieLengthResult {
  ByCase distance{};   // L_k, 0 for a case not taken
  double decided = 0;  // the largest L_k
  double design = 0;   // rounded up to the unit, or the given distance
};

// L_k of the cases the anchorage takes; sets the tie inclination in the cross
// section when the anchorage's tie point is fixed (anchor slab, coupled piles,
// anchor pile with a fixed tie level). A distance of a case, or a given design
// distance, at or below 0 ends the program with the box naming it and the case.
TieLengthResult decide_tie_length(HkeConditions& c, const ByCase& case_distance);

// "$ 決定タイ材長さデータ" for HIKAE.SIK and the "T_LEN" line for HIKAE.TRL.
std::string write_decided_tie_length(const TieLengthResult& r);
std::string write_t_len_line(const TieLengthResult& r);

}  // namespace kpz::hke
