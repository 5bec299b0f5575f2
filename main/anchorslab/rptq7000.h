#pragma once
// RPTQ7000.PDT, the report page of the anchor-slab section design.

#include <filesystem>
#include <string>
#include <vector>

namespace kpz {

struct AnchorSlabDesign;
struct HikaebanJkRecord;

// The page's lines (UTF-8) for the run stamp and project name of CAL_FILE.INF.
std::vector<std::string> rptq7000_lines(const AnchorSlabDesign& design, const HikaebanJkRecord& slab,
                                        const std::vector<std::string>& cal_file_info);

// Reads CAL_FILE.INF from the folder and writes RPTQ7000.PDT there (temporary
// file, then rename). Returns the cause of a failure, or "" on success.
std::string write_rptq7000(const std::filesystem::path& folder, const AnchorSlabDesign& design,
                           const HikaebanJkRecord& slab);

// A number by its pattern, right-justified in width bytes; a wider text is
// written whole.
std::string rpt_number(double value, const char* pattern, int width);

}  // namespace kpz
