#pragma once
// PMBUILD: one frame model of the variable (seismic) situation, written as CALDATA
// from the engines' hand-over files, for the seismic-coefficient trial.

namespace kpz::frame {

// Reads CECJDATA, PARICAL.DAT, DOATSU.ECJ, NEIRE.ECJ and HIKAE.ECJ from the
// current folder and writes CALDATA there. Every failure ends the run with its
// box and exit code 1, leaving no CALDATA of this run.
void make_caldata_once();

}  // namespace kpz::frame
