/*
 * Looks a path up in the menu, rewrites the stored list with that path first, then reloads the
 * menu from the settings.
 */
#include "main/shell/recent_files_list.h"

#include "main/shell/form1.h"
#include "main/shell/recent_files.h"
#include "platform/settings.h"

namespace kpz {

bool OnRecentFilesList(const Form1& form, const std::string& path, std::int16_t& position) {
  for (int i = 1; i <= kRecentFilesKept; ++i) {
    if (recent_file_path(form, i) == path) {
      position = static_cast<std::int16_t>(i);
      return true;
    }
  }
  position = kRecentFilesKept;
  return false;
}

void WriteRecentFiles(const std::string& path, std::int16_t position) {
  // Runs from the bottom up so that no entry is overwritten before it is moved. With position 3,
  // entry 2 goes to 3 and entry 1 to 2; with position 4, the old fourth drops out.
  for (int n = position - 1; n >= 1; --n) {
    const std::string value = read_setting(kRecentFilesSection, recent_file_key(n), "");
    if (!value.empty()) write_setting(kRecentFilesSection, recent_file_key(n + 1), value);
  }
  write_setting(kRecentFilesSection, recent_file_key(1), path);
}

void UpdateFileMenu(Form1& form, const std::string& path) {
  std::int16_t position = 0;
  OnRecentFilesList(form, path, position);
  WriteRecentFiles(path, position);
  GetRecentFiles(form);
}

}  // namespace kpz
