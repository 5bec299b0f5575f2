#pragma once
// FRAMESOL, the frame solver: reads CALDATA in the current folder and writes its
// results there. Every stop of its own ends with exit code 0 (its callers expect
// it) and leaves its reason as one line in ERROR.txt.

#include <memory>

#include "frame/framesol/caldata.h"
#include "frame/framesol/model.h"

namespace kpz::framesol {

// Runs the whole program; returns the process exit code.
int run_framesol();

// The start routine inside run_framesol: reads the model and analyses it.
// Throws FrameStop for the program's own stops.
void solver_main(FrameModel& model);

}  // namespace kpz::framesol
