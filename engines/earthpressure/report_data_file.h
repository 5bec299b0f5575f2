#pragma once
// DOATSU.SIK, the earth-pressure report data: a header and, case by case, the
// blocks of partial factors and design values, apparent seismic coefficients,
// earth pressures per layer, hydrodynamic pressure, loads and other forces.
// The engine runs situation by situation while the file is ordered case by
// case, so each block goes to a temporary file first and the file is merged
// from them after the last case. The readers here are also linked by EPPRINT.

#include <string>

#include "engines/earthpressure/apparent_seismic.h"
#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/layer_pressure.h"
#include "engines/earthpressure/layers.h"
#include "engines/earthpressure/load_tables.h"
#include "engines/earthpressure/resultants.h"
#include "engines/kit/readers.h"

namespace kpz::ep {

inline constexpr const char* kDoatsuSikFileName = "DOATSU.SIK";

// What one (situation, case) pair puts into the report, as it stands after the
// case's resultants and before the cut of the loads above the tie.
struct CaseReport {
  int situation;
  int case_index;
  const Conditions* conditions;
  const PartialFactorSet* factors;
  const DesignValueSet* design_values;
  const ApparentSeismicData* active_seismic;
  const ApparentSeismicData* passive_seismic;
  const CaseTables* tables;
  const CaseIndices* indices;
  const LoadTables* loads;
  const HydrodynamicProfile* hydrodynamic;
  const ResultantTables* results;
};

// The block writers; each returns CP932 lines with CR LF.
std::string partial_factor_lines(const PartialFactorSet& factors);
std::string design_value_lines(const DesignValueSet& values);
std::string shindo_block_lines(const ApparentSeismicData& data);
std::string dganma_block(const CaseReport& report);
std::string shindo_block(const CaseReport& report);
std::string doatsu_block(const CaseReport& report);
std::string dosui_block(const CaseReport& report);
std::string kajyu_block(const CaseReport& report);
std::string etc_block(const CaseReport& report);

// The six header lines; pw is the residual water pressure of the last case.
std::string doatsu_sik_header(const Conditions& conditions, double residual_water_pressure);

// Writes the case's temporary block files into the current folder.
void write_case_temp_files(const CaseReport& report);

// The temporary files in the file's order, for the cases the run computed.
std::vector<std::string> temp_file_order(const Conditions& conditions);

// Removes every temporary block file a run can write, so that blocks left by an
// earlier run that ended early are never merged into this run's file.
void remove_temp_files();

// Writes DOATSU.SIK from the header and the temporary files, then deletes them.
// A missing temporary file ends the program with the message of its kind and
// leaves any older DOATSU.SIK as it was.
void write_doatsu_sik(const Conditions& conditions, double residual_water_pressure);

// The readers of EPPRINT: values by position, "$" lines skipped, a value missing
// at the end of the file read as the last line gives it. A count beyond the
// record's room is stored cut to it, so no user of the record reads past it. Each returns 0.
int read_partial_factors(kit::LineReader& file, PartialFactorSet& factors);
int read_design_values(kit::LineReader& file, DesignValueSet& values);
int read_shindo_block(kit::LineReader& file, ApparentSeismicData& data);

}  // namespace kpz::ep
