#pragma once
// PMTRIAL's two tables for the engineer, beside the project: the engines'
// virtual-beam results (before the trials) and the section check of the last
// trial. CP932 bytes with CR LF line ends, numbers as "%lf".

#include <string>
#include <vector>

#include "engines/anchorage/members.h"
#include "frame/common/inputs.h"

namespace kpz::frame {

// The frame solver's values of one trial, per design state.
struct TrialForces {
  double mmax[2] = {};  // front wall, kN·m/m
  double tie[2] = {};   // T, kN
  double ma[2] = {};    // anchor pile (pile a of coupled piles), kN·m
  double mp[2] = {};    // pile b of coupled piles, kN·m
  double nc[2] = {};    // push-in force of pile a, kN
  double nt[2] = {};    // pull-out force of pile b, kN
};

// The anchor pile's values (null for any other anchorage).
const AnchorPileValues* anchor_pile_of(const ProposedModelInputs& inputs);

std::string virtual_beam_table(const ProposedModelInputs& inputs);
// notes: UTF-8 texts that head the table, one "※" row each (the solver's
// warnings about the forces the table holds).
std::string section_check_table(const ProposedModelInputs& inputs, const TrialForces& forces,
                                const hke::TieRodRecord& tie_rod, const std::vector<std::string>& notes = {});

// "OK" when the stress does not exceed its limit.
inline const char* verdict(double stress, double limit) { return stress <= limit ? "OK" : "OUT"; }

}  // namespace kpz::frame
