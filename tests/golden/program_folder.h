#pragma once
// A scratch program folder for whole runs: links to the built programs and copies
// of the installed data, removed with the folder at the end.

#include <filesystem>
#include <random>
#include <string>

namespace kpz::test {

inline const std::filesystem::path kCases = std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases";
inline const std::filesystem::path kPrograms = KPZ_BIN_DIR;

struct ProgramScratch {
  std::filesystem::path path;
  ProgramScratch() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("kpz-golden-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~ProgramScratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ProgramScratch(const ProgramScratch&) = delete;
  ProgramScratch& operator=(const ProgramScratch&) = delete;
};

inline void build_program_folder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(kPrograms)) {
    const fs::path target = folder / entry.path().filename();
    bool executable =
        entry.is_regular_file() && (fs::status(entry).permissions() & fs::perms::owner_exec) != fs::perms::none;
    if (executable)
      fs::create_symlink(entry.path(), target);
    else
      fs::copy(entry.path(), target, fs::copy_options::recursive);
  }
}

}  // namespace kpz::test
