#pragma once
// The size limits of the frame model and their line in ERROR.txt.

#include <string>

namespace kpz::framesol {

// The ERROR.txt line of the last limit the counts exceed, empty when all hold.
std::string model_size_violation(int model_type, int embedded_element_count, int anchor_element_count,
                                 int pile_a_element_count, int pile_b_element_count, int element_count,
                                 int dof_count);

// Returns when all limits hold; otherwise stops the run with that line (no console line).
void check_model_size(int model_type, int embedded_element_count, int anchor_element_count, int pile_a_element_count,
                      int pile_b_element_count, int element_count, int dof_count);

}  // namespace kpz::framesol
