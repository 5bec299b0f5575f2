#pragma once
// The coupled-pile branch of HIKAE's run: the record from the conditions, the
// soil on the cap, both pile sections with their corrosion, kh and springs, the
// pile forces with their HIKAE.TRL lines, and the bearing set-up of each case;
// after the distance the coupled-pile and bearing blocks and KH_HFSDT.DAT.

#include <vector>

#include "engines/anchorage/bearing.h"
#include "engines/anchorage/coupled.h"
#include "engines/kit/handover/hikae_bearing.h"
#include "engines/kit/handover/hikae_ecj.h"

namespace kpz::hke {

struct HikaeRun;

// One case of the bearing checks: the records of the push-in and the pull-out pile.
struct BearingPass {
  int k = 0;
  std::array<PileBearingRecord, 2> records{};
  std::array<NegativeFrictionRecord, 2> friction{};
};

struct CoupledRun {
  CoupledPileRecord record;
  std::vector<BearingPass> passes;
  int negative_friction = 0;  // 1 once a layer marked 1 or 4 was met
};

// The record's values from the conditions and the run: surcharges only when
// "$控え組杭上載荷重考慮フラグ" is 0, the pull-out pile's spring type that of the
// push-in pile unless that is 0, the check coefficient to 2 decimals.
void fill_coupled_record(const HikaeRun& run, CoupledPileRecord& r);

// The steel area (m2, 5 decimals) of a pipe of outer and inner diameter (mm).
double pipe_section_area(double outer_mm, double inner_mm);

// The soil on the cap from the source table: the layers above the cap top after
// dividing at the residual water and at the cap top. More than the record holds
// ends the program with a box.
void collect_cap_soil(const HkeSoilTable& source, const HkeConditions& c, CoupledPileRecord& r);

// The soil column below the cap for the bearing checks, with the clayey layers'
// N from their cohesion; a sandy layer without N ends the program with its box.
HkeSoilTable build_bearing_soil(const HkeInput& input, CoupledPileRecord& r);

// The column of pile p below the cap bottom and the index of its bearing layer
// (the flagged one, or the layer holding the toe, marked as bearing). Ends the
// program when the toe lies outside a flagged bearing layer, when negative skin
// friction is marked without a flagged bearing layer, or when the column is full.
int fill_pile_column(const HkeSoilTable& soil, double cap_bottom, double toe, int pile, PileSoilColumn& column,
                     bool& negative_friction);

void run_coupled_pile_branch(HikaeRun& run);
void write_coupled_pile_results(HikaeRun& run);

// The record's blocks as the hand-over layouts hold them.
kit::handover::HikaeCoupledBlock coupled_block(const CoupledPileRecord& r);
kit::handover::hikae::BearingBlock bearing_block(const CoupledRun& coupled, const HkeConditions& c);

}  // namespace kpz::hke
