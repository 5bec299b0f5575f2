#pragma once
// The linear frame: element matrices, the assembled stiffness, the load vector
// and the element end forces of a solution.

#include <array>

#include "frame/framesol/model.h"

namespace kpz::framesol {

// Beam element of two nodes (horizontal displacement, rotation), column after column.
std::array<double, 16> beam_element_stiffness(double ei, double length);

struct FrameElementMatrices {
  std::array<double, 36> global{};  // (u_i, v_i, θ_i, u_j, v_j, θ_j)
  std::array<double, 36> local{};   // (axial_i, transverse_i, θ_i, axial_j, transverse_j, θ_j)
};
// Plane frame element with axis direction (c, s) from the horizontal.
FrameElementMatrices frame_element_stiffness(double ei, double ea, double c, double s, double length);

// Axis direction of a pile raked by the angle (radians).
struct Direction {
  double c = 0, s = 0;
};
Direction pile_direction(double angle);

void assemble_stiffness(FrameModel& model);
// Stops the run on a load piece whose top lies below its bottom.
void build_load_vector(FrameModel& model);
void compute_element_forces(FrameModel& model);

}  // namespace kpz::framesol
