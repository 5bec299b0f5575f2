#pragma once
// Mesh generation: levels, nodes, elements, load pieces, tie nodes and springs.

#include <vector>

#include "frame/framesol/model.h"

namespace kpz::framesol {

// Sorts into descending order by exchanging a later larger level forward; equal
// levels are never exchanged.
void sort_levels_descending(std::vector<double>& levels);
// Of a run of neighbours closer than 1e-14 in a descending list only the last
// survives (and a level at or below -990, the mark of a removed one, is lost).
void remove_duplicate_levels(std::vector<double>& levels);
// Lateral-resistance factor of a pile raked by the angle (radians); stops the
// run beyond 30 degrees either way.
double batter_factor(double angle);

// Builds the whole mesh from the values read, checks the model size and sizes
// the working arrays. Returns the number of load pieces of the distributed loads.
int build_mesh(FrameModel& model);

// Sizes the node, element, spring and working tables to the model's counts.
void size_model_tables(FrameModel& model);

// The embedded wall for the current embedment: levels, element lengths and load pieces.
void layout_embedded_part(FrameModel& model, int upper_load_piece_count);
// The wall springs for the current levels.
void set_wall_springs(FrameModel& model);
// The anchorage springs.
void set_anchor_springs(FrameModel& model);

}  // namespace kpz::framesol
