#pragma once
// CAL_HKE.DAT, the condition file of the tie-member and anchorage engine HIKAE.

#include <filesystem>
#include <string>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/gamma.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/helpers.h"
#include "main/runs/cal_input_file.h"

namespace kpz {

// The lines of CAL_HKE.DAT: blocks 1 to 21 in one pass. The tie selection comes
// from ties.lists[TaiJk.tie_type], the wale selection from TaiJk.wale_selected
// over entries 1 to wales.count. Throws CalDataError (before anything else) for
// a switch outside its page's values or a count beyond its table.
// With coupled raked piles it stores 1.0 in gamma.coupled_piles.kh, the factor
// of the check seismic coefficient HIKAE is always given for them.
void build_cal_hke(CalInputFile& out, const DesignData& data, const ProjectInfoRecord& project,
                   const FuryokuValues& furyoku, GammaJkRecord& gamma, const TieCatalogueRecord& ties,
                   const HroksCatalogueRecord& wales);

// Writes the file (the callers pass "CAL_HKE.DAT" in the program folder).
// Returns an error text, empty on success; on error the old file stays.
std::string write_cal_hke(const std::filesystem::path& file, const DesignData& data,
                          const ProjectInfoRecord& project, const FuryokuValues& furyoku, GammaJkRecord& gamma,
                          const TieCatalogueRecord& ties, const HroksCatalogueRecord& wales,
                          ChainRun run = ChainRun::Single);
// The same from the program's design data, ProjectInfo, FuryokuJk, GammaJk,
// TieCatalogue and HroksCatalogue.
std::string write_cal_hke(const std::filesystem::path& file);

}  // namespace kpz
