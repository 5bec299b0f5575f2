#pragma once
// A program folder for whole runs in a ScratchFolder: links to the built programs
// and copies of the installed data.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/textio.h"
#include "tests/support/scratch.h"

namespace kpz::test {

inline const std::filesystem::path kCases = std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases";
inline const std::filesystem::path kPrograms = KPZ_BIN_DIR;
inline const std::filesystem::path kInstalledData = KPZ_INSTALLED_DIR;

// The programs are taken from the program folder, the data from the build's untouched copy:
// the program folder is also the window's work folder, where exchange files of earlier use
// and rewritten settings (PARICAL.DAT) may lie.
inline void build_program_folder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(kPrograms)) {
    const bool executable =
        entry.is_regular_file() && (fs::status(entry).permissions() & fs::perms::owner_exec) != fs::perms::none;
    if (executable) fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
  fs::copy(kInstalledData, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// A golden case's programs and in/ files in the folder, and its scripted answers, when it
// has them, as the folder's .answers file; returns that file's path (for KPZ_ANSWERS).
inline std::filesystem::path build_case_folder(const std::filesystem::path& folder, const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  build_program_folder(folder);
  if (fs::exists(dir / "in")) fs::copy(dir / "in", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path answers = folder / ".answers";
  if (fs::exists(dir / "answers")) fs::copy_file(dir / "answers", answers);
  return answers;
}

// A file a run wrote, as bytes ("" when it is not there), and as UTF-8 lines.
inline std::string read_all(const std::filesystem::path& file) { return read_file_bytes(file).value_or(""); }
inline std::vector<std::string> utf8_lines(const std::filesystem::path& file) {
  return split_lines(from_cp932_lossy(read_all(file)));
}

}  // namespace kpz::test
