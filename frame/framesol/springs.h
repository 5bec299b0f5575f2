#pragma once
// Soil springs and the secant iteration of the square-root law.

#include "frame/framesol/model.h"

namespace kpz::framesol {

// The iteration whose solution is accepted whether it settled or not.
inline constexpr int kIterationLimit = 200;

struct DirectionTerms {
  double c, s, cc, ss, cs;
};
DirectionTerms direction_terms(double phi);

// Wall spring model 4 only: the depth Dr from the latest solution, then the springs.
void refresh_wall_springs(FrameModel& model, double& reaction_depth, int k);
void find_reaction_depth(FrameModel& model, double& reaction_depth, int k);
// The system matrix of iteration k: the frame plus the springs at the previous displacements.
void add_soil_springs(FrameModel& model, int k);
// Solves the system for the load vector into the displacements. Stops the run on
// a zero or non-finite pivot or a displacement that is not a finite number.
void solve_iteration(FrameModel& model);
// Compares the new displacements with the kept ones; writes the progress line.
// A solution accepted at the iteration limit while still moving is counted in
// the model's unsettled analyses.
bool test_convergence(FrameModel& model, int k, double tolerance);

// The largest relative change of the odd displacement entries and its node.
Change displacement_change(const FrameModel& model);

}  // namespace kpz::framesol
