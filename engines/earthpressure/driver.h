#pragma once
// The whole run of EPCALC: conditions in, every situation and case of the run.

#include <functional>
#include <utility>
#include <vector>

#include "engines/earthpressure/apparent_seismic.h"
#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/layer_pressure.h"
#include "engines/earthpressure/layers.h"
#include "engines/earthpressure/load_tables.h"

namespace kpz::ep {

struct CaseResults;

// What one case has built, as it stands after the case's last step.
struct CaseState {
  int situation;  // 0 persistent, 1 seismic
  int case_index;
  PartialFactorSet factors;
  double residual_water_level[2];  // characteristic, design
  double seismic_coefficient[2];   // characteristic, design
  double design_seabed;            // DL of the situation
  int seabed_in_clay;
  CaseIndices indices;
  CaseTables tables;
  DesignValueSet design_values;
  const ApparentSeismicData* apparent_seismic[2];  // active, passive; allocated apart
  LoadTables loads;
  HydrodynamicProfile hydrodynamic;  // step and start level carry over from case to case
  const CaseResults* results;        // virtual seabed and resultants; allocated apart
};

// Called after every case; lets tests see the computed values.
using CaseObserver = std::function<void(const CaseState&)>;

// Reads CAL_FILE.INF, CAL_DAT.DAT and Furyoku.dat from the current folder and
// computes every case of every situation. Ends the program through kit::EngineStop.
void run_earth_pressure_calculation(const CaseObserver& after_case = {});

// The situations of the run [first, end): 検討SW 1 persistent only, 2 seismic only, else both.
std::pair<int, int> get_situation_range(const Conditions& conditions);

// The case indices of a situation in the order they run.
std::vector<int> cases_of_situation(const Conditions& conditions, int situation);

// The partial factors of case k in situation s.
PartialFactorSet make_partial_factor_set(const Conditions& conditions, int k, int s);

}  // namespace kpz::ep
