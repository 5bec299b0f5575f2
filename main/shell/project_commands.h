#pragma once
// The project half of the File menu: New, Open, Open recent, Save and Save As,
// with the project file's four companions (.KYT, .PCY, .HKS user sections, .VKG
// partial factors), and the unsaved-change test that guards them and the
// commands that hand the data on (calculation runs, closing).
//
// The saved state is a set of five ORG_ snapshots in the work folder, written
// after New, Open, Open recent, Save and Save As; a test writes the current state
// as the five EDT_ files and compares each pair line by line.

#include <filesystem>
#include <string>
#include <string_view>

namespace kpz {

class Form1;

// The save question's texts: before New, Open and Open recent; before a
// calculation run or closing the window.
inline constexpr const char* kUnsavedBeforeNewOrOpen = "現在開いているデータが保存されていません。保存しますか？";
inline constexpr const char* kUnsavedBeforeRunOrClose = "検討条件が更新されています。保存しますか？";

// The settings the project file dialog keeps between commands. file_name is the
// save target: "無題" while the project has no file.
struct ProjectDialogState {
  std::string initial_folder;
  std::string file_name = "無題";
};
ProjectDialogState& project_dialog();

// Stores all pages into the design data (the page registry).
void store_all_pages();

// True when the two text files differ line by line (or one of them cannot be
// read), or while AppState.modified_by_upgrade is 1. Bare names are files of the
// work folder.
bool cmp_file(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes the five snapshots of the data in memory: prefix "ORG_" (saved state) or
// "EDT_" (current state). False when one could not be written.
bool write_snapshots(std::string_view prefix);

// Stores all pages, writes the EDT_ files and compares them with the ORG_ files.
bool project_changed(Form1& form);

// The unsaved-change test and save question. False when the asking command must
// end: Cancel, or Yes followed by a save that was cancelled or failed.
bool confirm_unsaved_changes(Form1& form, std::string_view message);

// The commands. The Boolean ones tell whether the project was saved.
void file_new(Form1& form);
void file_open(Form1& form);
bool file_save(Form1& form);
bool file_add(Form1& form);
void open_recent_file(Form1& form, int index);

// Loads the project from a path (the load sequence of Open and Open recent).
// False, with the project in memory left as it was, when it is refused.
bool load_project(Form1& form, const std::string& path);

// Closing the main window: the save question with the closing text.
bool confirm_close(Form1& form);

// Registers the File menu's project commands and the recent-file entries with the window.
void install_project_commands(Form1& form);

}  // namespace kpz
