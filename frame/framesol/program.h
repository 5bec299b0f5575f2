#pragma once
// FRAMESOL, the frame solver: reads CALDATA in the current folder and writes its
// results there. Every stop of its own ends with exit code 0 (its callers expect
// it) and leaves its reason as one line in ERROR.txt. A run whose spring iteration
// was stopped by its limit writes its results and then a "(WARNING)-" line there.

#include <memory>

#include "frame/framesol/caldata.h"
#include "frame/framesol/model.h"
#include "frame/framesol/results.h"

namespace kpz::framesol {

// Runs the whole program; returns the process exit code.
int run_framesol();

// The start routine inside run_framesol: reads the model, analyses it (over
// growing embedments in a trial) and writes the results. Throws FrameStop for
// the program's own stops.
void solver_main(FrameModel& model);

// One analysis of the current embedment: frame, loads, spring iteration, end forces.
// reaction_depth is carried between the iterations (wall spring model 4).
void analyse_embedment(FrameModel& model, double iteration_tolerance, double& reaction_depth);

// Row trial_number of the trial over the embedment, from the analysis just made;
// G2 keeps its value when the embedded wall has no moment.
TrialRow record_trial_row(const FrameModel& model, double& m2, double& g2);

inline constexpr int kMaxTrialRows = 999;

}  // namespace kpz::framesol
