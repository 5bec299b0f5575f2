#pragma once
// CAL_NIR.DAT, the condition file of the embedment engine NEIRE.

#include <filesystem>
#include <string>

#include "main/catalogues/gamma.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/runs/cal_input_file.h"

namespace kpz {

// The lines of CAL_NIR.DAT. Throws CalDataError for a count beyond its table.
void build_cal_nir(CalInputFile& out, const DesignData& data, const ProjectInfoRecord& project,
                   const GammaJkRecord& gamma);

// Writes the file (the callers pass "CAL_NIR.DAT" in the program folder). A
// trial step's file ends with one more line, "$トライアル計算SW" 1, that tells
// NEIRE to record a step where no section passes instead of asking.
// Returns an error text, empty on success; on error the old file stays.
std::string write_cal_nir(const std::filesystem::path& file, const DesignData& data, const ProjectInfoRecord& project,
                          const GammaJkRecord& gamma, ChainRun run = ChainRun::Single);
// The same from the program's design data, ProjectInfo and GammaJk.
std::string write_cal_nir(const std::filesystem::path& file, ChainRun run = ChainRun::Single);

}  // namespace kpz
