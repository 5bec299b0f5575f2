#pragma once
// PMTRIAL: the section trials of the proposed model. From the engines' hand-over
// files it writes the virtual-beam table, then has FRAMESOL analyse the wall, tie
// and anchorage once per design state, re-selects the front wall, the tie rod and
// an anchor pile where the solver's forces exceed them (coupled piles are only
// checked), and analyses again (at most ten trials) before it writes the
// section-check table.

namespace kpz::frame {

inline constexpr int kMaxSectionTrials = 10;

// Works in the current folder; every failure ends the run with its box and exit code 1.
void run_section_trials();

}  // namespace kpz::frame
