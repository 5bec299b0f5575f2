#pragma once
// Keeping the recent-files list of section "Recent Files" ("RecentFile1" the
// most recent .. "RecentFile4"): a path opened or saved under a new name moves
// to the top, and the menu is loaded again.

#include <cstdint>
#include <string>

namespace kpz {

class Form1;

inline constexpr int kRecentFilesKept = 4;

// Puts the path at the top of the stored list and reloads the menu.
void UpdateFileMenu(Form1& form, const std::string& path);

// True with the position 1..4 of the first menu entry whose path equals this one
// exactly (letter case counts); false with position 4 when none does.
bool OnRecentFilesList(const Form1& form, const std::string& path, std::int16_t& position);

// Moves the stored entries above position down one place (an empty one is not
// moved) and writes the path to "RecentFile1".
void WriteRecentFiles(const std::string& path, std::int16_t position);

}  // namespace kpz
