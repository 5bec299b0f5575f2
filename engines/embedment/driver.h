#pragma once
// The whole run of NEIRE: conditions and loads in, embedment, stresses and the
// section out, in the order the later programs read them.

#include <memory>
#include <string>

#include "engines/embedment/conditions.h"
#include "engines/embedment/free_earth.h"
#include "engines/embedment/load_records.h"
#include "engines/embedment/results.h"

namespace kpz::emb {

inline constexpr int kSituations = 2;
inline constexpr int kCases = 4;

// What one (situation, case) pair reads and computes.
struct PairRecords {
  bool present;
  int hydrodynamic;
  PressureTable embedment_pressures[2];  // active, passive
  OtherForceSet forces;
  LoadTable embedment_loads[2];
  EmbedmentRecord embedment;
  // Free-earth-support method.
  PressureTable reaction_pressures[2];
  LoadTable reaction;
  VirtualSeabedRecord virtual_seabed;
  LoadTable stress_loads[2];
  ZeroShearRecord zero_shear;
  LoadTable max_moment;
  OtherForceSet forces_above_zero_shear;
  MomentCurve moment_curve;
  MomentCurve position_moments;
  // Deflection-curve method.
  LoadTable deflection;
  int inserted_rows;
  LoadTable moment_diagram;
  DeflectionEmbedmentRecord deflection_embedment;
  MomentCurve deflection_curve;
};

struct EmbedmentRun {
  NirConditions conditions;
  int gairyok_header;
  PairRecords pairs[kSituations][kCases];
  SectionRecord section;
  RoweRecord rowe[3];  // design, section, traction
  // The output files as they grow; written whole at the end.
  std::string sik, ecj, trl, kh_tfsdt, dat;
};

// The cases of situation s in the order they run.
int case_count(const NirConditions& conditions, int situation);

// Under the deflection-curve method: a toe above the free-earth-support toe of the
// same situation asks whether to go on (No ends the program).
void confirm_deflection_toe(double deflection_toe, double free_earth_toe);

// Reads CAL_FILE.INF, CAL_NIR.DAT and GAIRYOK.DAT from the current folder,
// computes every situation and case and writes NEIRE.SIK, NEIRE.ECJ, NEIRE.TRL,
// KH_TFSDT.DAT and NEIRE.DAT. Ends the program through kit::EngineStop.
void run_embedment_calculation();

// The same, leaving the run's records for the caller to look at.
std::unique_ptr<EmbedmentRun> run_embedment_calculation_kept();

}  // namespace kpz::emb
