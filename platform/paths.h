#pragma once
// The program folder (executables and installed data) and the work folder
// (exchange files; the current folder of every program of a run).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kpz {

// Folder of the running executable, unless overridden (tests).
std::filesystem::path program_folder();
void set_program_folder(const std::filesystem::path& folder);

// The program folder when it is writable; otherwise a per-user folder under
// $XDG_DATA_HOME/Rqd_win3 with links to the installed data files and its own
// copy of the files the main program rewrites. Created on first use.
std::filesystem::path work_folder();
void set_work_folder(const std::filesystem::path& folder);

// The per-user work folder for a read-only program folder, filled on first use.
std::filesystem::path per_user_work_folder(const std::filesystem::path& programs);

// Makes the work folder the current folder.
void enter_work_folder();

// The one table of program names: maps any spelling ("framesol.exe",
// "FRAMESOL.exe", "Renewer.exe") to the executable's file name, or nullopt.
std::optional<std::string> canonical_program_name(std::string_view name);

// Finds a file in a folder by name regardless of letter case (exact match first).
std::optional<std::filesystem::path> find_file_nocase(const std::filesystem::path& folder, std::string_view name);

}  // namespace kpz
