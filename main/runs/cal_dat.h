#pragma once
// CAL_DAT.DAT, the condition file of the earth-pressure engine EPCALC.

#include <filesystem>
#include <string>

#include "main/catalogues/gamma.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/helpers.h"
#include "main/runs/cal_input_file.h"

namespace kpz {

// The lines of CAL_DAT.DAT from the design data. Throws CalDataError for a
// switch outside its page's values. Residual water and kh round with marume.
void build_cal_dat(CalInputFile& out, const DesignData& data, const ProjectInfoRecord& project,
                   const FuryokuValues& furyoku, const GammaJkRecord& gamma);

// Writes the file (the callers pass "CAL_DAT.DAT" in the program folder).
// Returns an error text, empty on success; on error the old file stays.
std::string write_cal_dat(const std::filesystem::path& file, const DesignData& data,
                          const ProjectInfoRecord& project, const FuryokuValues& furyoku,
                          const GammaJkRecord& gamma, ChainRun run = ChainRun::Single);
// The same from the program's design data, ProjectInfo, FuryokuJk and GammaJk.
std::string write_cal_dat(const std::filesystem::path& file);

}  // namespace kpz
