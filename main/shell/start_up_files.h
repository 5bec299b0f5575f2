#pragma once
// The installed files that the start of the main program reads.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kpz {

// An installed file of the work folder, its name matched regardless of letter
// case; nullopt when there is none (a link to a removed file counts as none).
std::optional<std::filesystem::path> find_work_file(std::string_view name);

// First comma-separated item of a line: blanks before it skipped, a quoted item
// runs to the closing quote and loses its quotes, any other item ends at a comma
// or the line end and loses trailing blanks.
std::string first_item(std::string_view line);

// The version text: first item of SYSVER.DAT; nullopt when it cannot be read.
std::optional<std::string> read_program_version(const std::filesystem::path& sysver);

// The proposed-model flag: line 1 of PARICAL.DAT is a comment, line 2 holds the
// flag. nullopt when the file cannot be read; a missing or malformed flag, or one
// outside the 16-bit range, reads as 0 (off).
std::optional<std::int16_t> read_proposed_model_flag(const std::filesystem::path& parical);

// Texts of section "Settings": "True"/"False" (either letter case, or a number,
// non-zero for true); "CalMode" as decimal text, where anything but 0 or 1
// gives port mode 0.
bool setting_is_true(std::string_view text);
std::string setting_text(bool value);
std::int16_t calc_mode_from_setting(std::string_view text);

}  // namespace kpz
