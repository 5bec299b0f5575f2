#pragma once
// The five files a proposed-model run starts from, read in their one order:
// CECJDATA, PARICAL.DAT, DOATSU.ECJ, NEIRE.ECJ, HIKAE.ECJ, each closed before
// the next is opened.

#include <array>
#include <memory>

#include "frame/common/caldata.h"
#include "frame/common/records.h"

namespace kpz::frame {

struct CaseTables {
  std::unique_ptr<ReactionLoadTable> reactions;
  std::unique_ptr<OtherForceTable> forces;
};

struct ProposedModelInputs {
  FrameBuildState state{};
  // Per situation and case; case 0 stays empty, cases 1 to 3 as NEIRE.ECJ has them.
  std::array<std::array<CaseTables, kMaxCases>, kMaxSituations> cases;
  std::unique_ptr<WallSection> section;
  std::unique_ptr<KokenAnchorData> koken;
  std::unique_ptr<ChangAnchorData> chang;
  std::array<std::unique_ptr<MomentCurveData>, 6> curves;  // two groups of three
  std::unique_ptr<KumikuiData> kumikui;

  // What write_caldata reads for one situation and case.
  CaldataRecords records(int situation, int case_index) const;
};

struct InputOptions {
  bool require_variable_situation = false;  // PMBUILD models situation 1 only
  bool read_tie_tensions = false;           // PMTRIAL takes the tie-rod tensions of the tail
};

// Reads all five files from the current folder. A missing file, a design without
// the free-earth-support reaction tables or without an anchor to model (an anchor
// slab), and a short or over-long file end the run with their box.
void read_proposed_model_inputs(ProposedModelInputs& inputs, const InputOptions& options);

// Copies the earth-pressure pair of sub-case 1 of the situation into the state.
void use_earth_pressure_of(FrameBuildState& state, int situation);

}  // namespace kpz::frame
