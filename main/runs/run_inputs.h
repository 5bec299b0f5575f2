#pragma once
// The input files of a calculation run.

#include <filesystem>
#include <string>

namespace kpz {

// Writes the run's input files into the folder: CAL_RQD.DAT, CAL_GMMA.DAT, the
// three .APD files, then (after the material warnings, when asked for) the three
// condition files. Returns an error text, empty on success; the run must not go on
// after an error, or the engines would read the files of an earlier run.
std::string write_run_inputs(const std::filesystem::path& folder, bool show_warnings);

}  // namespace kpz
