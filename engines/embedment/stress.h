#pragma once
// The stress cases of the free-earth-support method: the wall as a simple beam
// between the tie and the virtual seabed.

#include "engines/embedment/load_records.h"

namespace kpz::emb {

// Span, bottom reaction R_B = ΣM / span and tie reaction T = ΣP - R_B of the
// reaction table read from GAIRYOK.DAT; with rounding each to 3 decimals.
void calc_virtual_seabed_reaction(bool rounding, LoadTable& reaction, double virtual_seabed_depth);

}  // namespace kpz::emb
