#pragma once
// The steps of a case from the virtual seabed to the report and hand-over
// blocks, and the run's output files, in the order the run driver calls them.

#include <array>
#include <string_view>

#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/driver.h"
#include "engines/earthpressure/handover_files.h"
#include "engines/earthpressure/report_data_file.h"
#include "engines/earthpressure/resultants.h"
#include "engines/earthpressure/virtual_seabed.h"

namespace kpz::ep {

// The virtual seabed and the resultants of the current case.
struct CaseResults {
  VirtualSeabedCandidates candidates;
  int specified_index;  // where the user's own level stands in the list
  VirtualSeabed virtual_seabed[2];  // by situation
  double reference_level;           // of the moments
  ResultantTables results;
};

// Once the load tables stand: the virtual seabed of the case, the ground-reaction
// and net load tables and the resultants.
void settle_virtual_seabed_and_resultants(const Conditions& conditions, const CaseState& state,
                                          CaseResults& results);

// The land working row whose layer holds the soil just below the level (the
// one that begins there when the level is a boundary), -1 when none does. The
// proposed model takes the unit weight and coefficient below the design seabed from it.
int land_layer_below(const CaseTables& tables, double level);

// The files a run writes; the driver removes them before it reads anything, so a
// failed run leaves none of an earlier run's, and run_engine again when it fails.
inline constexpr std::array<std::string_view, 4> kRunResultFiles = {
    kit::handover::kGairyokFileName, kit::handover::kDoatsuEcjFileName, kit::handover::kDoatsuSikFileName,
    "NENRTFU.DAT"};

// GAIRYOK.DAT, DOATSU.ECJ and, at the end, DOATSU.SIK.
class RunOutputs {
 public:
  RunOutputs();
  // Creates GAIRYOK.DAT with its first line and DOATSU.ECJ with its header.
  void start(const Conditions& conditions);
  // The case's report blocks, the cut of the loads above the tie when the moment
  // range starts there, the GAIRYOK.DAT block and the DOATSU.ECJ lines.
  void write_case(const Conditions& conditions, CaseState& state, CaseResults& results);
  // DOATSU.SIK from the report blocks of every case.
  void finish(const Conditions& conditions, const CaseState& last_case);

 private:
  RunOutputFile gairyok_;
  RunOutputFile doatsu_ecj_;
  ReportDataFile report_;
};

}  // namespace kpz::ep
