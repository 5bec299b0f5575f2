#pragma once
// GAIRYOK.DAT, the loads EPCALC hands on, read through its hand-over layout and
// turned into the embedment engine's records: every level becomes a depth below
// the tie attachment level.

#include <string>
#include <vector>

#include "engines/embedment/load_records.h"
#include "engines/kit/handover/gairyok.h"
#include "engines/kit/readers.h"

namespace kpz::emb {

using kit::handover::kGairyokFileName;

// The blocks of a run of situation_count situations (1 or 2) under the method
// (1 free earth support, 2 deflection curve), in the order EPCALC wrote them, from
// the file's bytes. A file that ends before its last value or inside a line ends
// the program with its error box (no value is taken from a repeated or cut line),
// and so does a count over an engine table in the conversions below.
kit::handover::GairyokFile read_gairyok_file(std::string bytes, int situation_count, int traction_flag, int method);

// The hydrodynamic flag (returned), the other forces and the two embedment tables.
int read_gairyok_embedment_block(const kit::handover::GairyokCase& block, PressureTable& active,
                                 PressureTable& passive, OtherForceSet& forces);

// Free-earth-support method: the ground-reaction tables, the moment data and the virtual seabed.
void read_gairyok_stress_block(const kit::handover::GairyokCase& block, PressureTable& active,
                               PressureTable& passive, LoadTable& reaction, VirtualSeabedRecord& virtual_seabed);

// Deflection-curve method: the load table (a first row from the level 999.9) with
// every other-force depth made a row boundary. Returns the index of the row whose
// bottom is the top of the loads.
int read_gairyok_deflection_block(const kit::handover::GairyokCase& block, const OtherForceSet& forces,
                                  LoadTable& table);

}  // namespace kpz::emb
