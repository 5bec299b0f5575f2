#pragma once
// The hand-over files of a run: GAIRYOK.DAT for the embedment engine and
// DOATSU.ECJ for the proposed model. The engine's tables are turned into the
// records of the kit's layouts (engines/kit/handover), which write the bytes.

#include <string>

#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/load_tables.h"
#include "engines/earthpressure/resultants.h"
#include "engines/earthpressure/virtual_seabed.h"
#include "engines/kit/handover/doatsu_ecj.h"
#include "engines/kit/handover/gairyok.h"
#include "engines/kit/output_file.h"

namespace kpz::ep {

using kit::cp932_line;
using kit::format_line;
using kit::RunOutputFile;
using kit::handover::case_label;
using kit::handover::kDoatsuEcjFileName;
using kit::handover::kGairyokFileName;

// What one case hands on; every table as it stands when the block is written.
struct GairyokCase {
  int situation;
  int case_index;
  int embedment_method;     // 6 free earth support, anything else deflection curve
  int hydrodynamic_points;  // of the case's hydrodynamic profile
  const ExternalForces* forces;
  const LoadTables* loads;
  const ResultantTables* results;
  const VirtualSeabed* virtual_seabed;  // of the situation
};

// The case as the kit's record, and its GairyokCaseBlock.
kit::handover::GairyokCase gairyok_record(const GairyokCase& c);
std::string gairyok_case_block(const GairyokCase& c);

// The first line of GAIRYOK.DAT.
std::string gairyok_header();

// DOATSU.ECJ line 1: situation count (2 when 検討SW is 3, else 1), traction flag,
// superstructure top.
std::string doatsu_ecj_header(const Conditions& conditions);

// The two DOATSU.ECJ lines of case 0 or 1: the pressures at the design seabed row
// of the active load table, and the unit weight and the active coefficient at the
// bottom of the land layer that begins at the design seabed.
kit::handover::DoatsuEcjCase doatsu_ecj_record(const LoadTables& loads, double unit_weight, double active_coefficient);
std::string doatsu_ecj_case_lines(const LoadTables& loads, double unit_weight, double active_coefficient);

}  // namespace kpz::ep
