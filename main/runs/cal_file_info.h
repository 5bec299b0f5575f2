#pragma once
// CAL_FILE.INF, the run stamp the calculation and report programs read first:
// the project's base name, the title as a 36-character field and six zeros.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kpz {

inline constexpr int kRunStampTitleChars = 36;

// The eight lines: base_name, the title cut or blank-padded to 36 characters,
// then six times " 0 ". The reports print the base name in their stamp line.
std::vector<std::string> run_stamp_lines(std::string_view base_name, std::string_view title);

// Writes them to the file (the callers pass "CAL_FILE.INF" in the program
// folder). Returns an error text, empty on success; on error the old file stays.
std::string write_run_stamp(const std::filesystem::path& file, std::string_view base_name, std::string_view title);
// The same with the base name of AppState.project_path and ProjectInfo.title.
std::string write_run_stamp(const std::filesystem::path& file);

}  // namespace kpz
