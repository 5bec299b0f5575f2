#pragma once
// Per-user settings store of the application "Rqd_win3" (sections as groups).

#include <string>
#include <string_view>

namespace kpz {

std::string read_setting(std::string_view section, std::string_view key, std::string_view default_value);
void write_setting(std::string_view section, std::string_view key, std::string_view value);
void remove_setting(std::string_view section, std::string_view key);

}  // namespace kpz
