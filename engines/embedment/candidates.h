#pragma once
// NEIRE's side of the candidate dialog: balance levels (free-earth-support
// method) and maximum-moment positions (deflection-curve method).

#include <string>
#include <vector>

#include "engines/kit/candidates.h"

namespace kpz::emb {

// Writes the request, runs CANDPICK and returns the chosen 0-based index; every
// failure of the exchange ends the program with its box.
int ask_candidate(int situation, int case_index, kit::CandidateKind kind, const std::vector<std::string>& lines);

}  // namespace kpz::emb
