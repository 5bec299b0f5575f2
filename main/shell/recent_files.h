#pragma once
// The recent-files entries of the File menu, loaded from section "Recent Files".

#include <string>
#include <string_view>

namespace kpz {

class Form1;

// Loads mnuRecentFile_1.. from "RecentFile1".. (most recent first) and shows
// them with the separator mnuRecentFile_0; with no "RecentFile1" the menu stays
// as it is. An entry's text is the path as displayed; its data() is the path itself.
void GetRecentFiles(Form1& form);

// The stored path of a recent-file entry (1..5); empty while it shows none.
std::string recent_file_path(const Form1& form, int index);

// Folder part of a path, up to and including its last separator; empty when it
// has none.
std::string folder_part(std::string_view path);

}  // namespace kpz
