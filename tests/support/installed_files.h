#pragma once
// Where tests take the build's files from: programs from the program folder,
// data from the build's untouched copy. The program folder is also the window's
// work folder, so a person's runs leave exchange files there and rewrite
// PARICAL.DAT; none of that may reach a test.

#include <filesystem>
#include <string_view>

namespace kpz::test {

// The installed data file or folder (catalogues, tables, forms, figures, help).
inline std::filesystem::path installed_data(std::string_view name) {
  return std::filesystem::path(KPZ_INSTALLED_DIR) / name;
}

// A file to copy into a scratch program folder: the installed data file of that
// name, or else the built program.
inline std::filesystem::path installed_file(std::string_view name) {
  const std::filesystem::path data = installed_data(name);
  return std::filesystem::exists(data) ? data : std::filesystem::path(KPZ_BIN_DIR) / name;
}

}  // namespace kpz::test
