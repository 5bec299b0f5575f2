#pragma once
// Per-user settings store of the application "Rqd_win3" (sections as groups).

#include <string>
#include <string_view>

namespace kpz {

std::string read_setting(std::string_view section, std::string_view key, std::string_view default_value);
void write_setting(std::string_view section, std::string_view key, std::string_view value);
void remove_setting(std::string_view section, std::string_view key);

// The main program's recent projects, newest first: section "Recent Files", keys
// "RecentFile1", "RecentFile2", ... holding full paths. The page viewer reads them too.
inline constexpr const char* kRecentFilesSection = "Recent Files";
inline std::string recent_file_key(int position) { return "RecentFile" + std::to_string(position); }

}  // namespace kpz
