#pragma once
// DOATSU.SIK, the earth-pressure report data: a header and, case by case, the
// blocks of partial factors and design values, apparent seismic coefficients,
// earth pressures per layer, hydrodynamic pressure, loads and other forces.
// The engine runs situation by situation while the file is ordered case by
// case, so the blocks are kept in memory and the file is written once after the
// last case. The layout is the kit's (engines/kit/handover/doatsu_sik.h).

#include <map>
#include <string>
#include <vector>

#include "engines/earthpressure/apparent_seismic.h"
#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/layer_pressure.h"
#include "engines/earthpressure/layers.h"
#include "engines/earthpressure/load_tables.h"
#include "engines/earthpressure/resultants.h"
#include "engines/kit/handover/doatsu_sik.h"
#include "engines/kit/readers.h"

namespace kpz::ep {

using kit::handover::kDoatsuSikFileName;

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

// The blocks of one case as the kit's records.
std::vector<kit::handover::SikBlock> case_blocks(const CaseReport& report);

// The blocks in the file's order, by name ("KAJYU01"), for the cases the run computed.
std::vector<std::string> report_block_order(const Conditions& conditions);

// The report blocks of a run, collected case by case and written once at the end.
struct ReportDataFile {
  std::map<std::string, kit::handover::SikBlock> blocks;  // by block name

  void add_case(const CaseReport& report);
  // Writes DOATSU.SIK from the header and the blocks. A block the run did not
  // compute ends the program with the message of its kind and leaves any older
  // DOATSU.SIK as it was.
  void write(const Conditions& conditions, double residual_water_pressure) const;
};

// The block readers, through the kit's layout: values by position, "$" lines
// skipped, a value missing at the end of the file read as the last line gives
// it. A count beyond the record's room is stored cut to it, so no user of the
// record reads past it. Each returns 0.
int read_partial_factors(kit::LineReader& file, PartialFactorSet& factors);
int read_design_values(kit::LineReader& file, DesignValueSet& values);
int read_shindo_block(kit::LineReader& file, ApparentSeismicData& data);

}  // namespace kpz::ep
