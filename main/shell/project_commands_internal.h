#pragma once
// Steps the project commands share; not for other modules.

#include <string>
#include <string_view>

#include "main/catalogues/gamma.h"

#include "main/model/helpers.h"  // trim_blanks

namespace kpz {

class Form1;

// The store routine of the page on screen.
void store_visible_page(Form1& form);

// The file title of a project file's name: what stands before its last period.
std::string project_name_of(const std::string& file_name);

// AppState.project_path, _folder and _name from a chosen path, and the caption.
void take_project_path(Form1& form, const std::string& path);

// The report pages, KEKKA?.DAT and HIKAEBAN.DAT of the last run in the work folder.
void delete_run_files();

// The section lists of the pages from the catalogues as loaded now.
void fill_wale_list(Form1& form);
void fill_section_lists(Form1& form);

// mode_menu's Click with the mode.
void apply_calc_mode(Form1& form, int mode);

// The design-data switches that decide how an old partial-factor file is completed.
GammaCompletionKeys completion_keys();

// Hides the page on screen, selects the first page button, fills every page and
// shows the basic-conditions page.
void reset_pages(Form1& form);

// The last four characters in upper case (".VK3"), or "" for a shorter path.
std::string upper_extension(const std::string& path);
// Whether the last four characters are ".vk3" or ".vk2" in any letter case.
bool has_project_extension(const std::string& path);

}  // namespace kpz
