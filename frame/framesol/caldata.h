#pragma once
// Reading the frame-model input CALDATA into the frame model.

#include <filesystem>
#include <string_view>

#include "frame/framesol/model.h"

namespace kpz::framesol {

// The control values CALDATA hands to the solver driver.
struct ControlValues {
  int upper_load_piece_count = 0;  // load pieces of the distributed loads; the embedded ones follow
  double trial_step = 0;
  double trial_tolerance = 0;
  double iteration_tolerance = 0;
};

// Reads the value groups of CALDATA (raw CP932 bytes) into the model, with the
// defaults and unit conversions, and leaves the mesh to build_mesh. Stops the
// run (FrameStop) on a file that cannot be read as CALDATA.
ControlValues parse_caldata(FrameModel& model, std::string_view bytes);

// parse_caldata and build_mesh on the file.
ControlValues read_caldata(FrameModel& model, const std::filesystem::path& path = "CALDATA");

}  // namespace kpz::framesol
