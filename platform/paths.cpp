/*
 * Settles which folder holds the installed programs and data and which one the programs exchange
 * files in, and matches program and file names regardless of letter case. The work folder derives
 * from the program folder: it is the same folder when writable, otherwise a per-user folder filled
 * with links and copies. The two override holders are the shared state, and setters have to run
 * before the first call that depends on them.
 */
#include "platform/paths.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/textio.h"

namespace kpz {
namespace {

std::optional<std::filesystem::path>& program_folder_override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}
// Filled either by set_work_folder or by work_folder when it falls back to the per-user folder.
// Once filled, a later set_program_folder no longer changes the work folder.
std::optional<std::filesystem::path>& work_folder_override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::string upper(std::string_view text) {
  std::string out(text);
  // toupper is defined only for unsigned char values and EOF, so bytes above 0x7F must not arrive
  // as negative chars.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// Files the main program rewrites; the per-user work folder holds its own copy.
constexpr std::array<const char*, 1> kRewrittenFiles = {"PARICAL.DAT"};

std::filesystem::path per_user_folder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // An empty variable counts as unset; taken as it is, it would give a path relative to the
  // current folder.
  if (data && *data) base = data;
  else if (const char* home = std::getenv("HOME")) base = std::filesystem::path(home) / ".local/share";
  else base = std::filesystem::temp_directory_path();
  return base / "Rqd_win3";
}

// Links every installed file into the per-user folder, copies the rewritten ones.
void populate_work_folder(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::create_directories(to, ec);
  // With the error code, a folder that cannot be opened gives an end iterator, and nothing is
  // linked.
  for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
    const auto name = entry.path().filename();
    const auto target = to / name;
    // symlink_status looks at the link itself, so a dangling link also counts as present and is
    // left alone.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
    bool rewritten = std::any_of(kRewrittenFiles.begin(), kRewrittenFiles.end(),
                                 [&](const char* f) { return name == f; });
    // The copy goes through a temporary: a copy broken off (by a signal, a full
    // disk) must not stand as the file, since an existing file is never copied again.
    if (rewritten) {
      if (const auto bytes = read_file_bytes(entry.path())) write_file_bytes_atomic(target, *bytes, WriteKind::UserFile);
    } else {
      // The link stores this path as it stands, so the source folder must be absolute for the link
      // to resolve from the other folder.
      std::filesystem::create_symlink(entry.path(), target, ec);
    }
  }
}

}  // namespace

std::filesystem::path program_folder() {
  if (program_folder_override()) return *program_folder_override();
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

void set_program_folder(const std::filesystem::path& folder) {
  program_folder_override() = std::filesystem::absolute(folder);
}

std::filesystem::path work_folder() {
  if (work_folder_override()) return *work_folder_override();
  const auto programs = program_folder();
  // A writable program folder is not remembered and is tested again on each call; the fallback is
  // remembered, so this function fills it once per process.
  if (access(programs.c_str(), W_OK) == 0) return programs;
  work_folder_override() = per_user_work_folder(programs);
  return *work_folder_override();
}

std::filesystem::path per_user_work_folder(const std::filesystem::path& programs) {
  const auto folder = per_user_folder();
  populate_work_folder(programs, folder);
  return folder;
}

void set_work_folder(const std::filesystem::path& folder) {
  work_folder_override() = std::filesystem::absolute(folder);
}

void enter_work_folder() {
  std::error_code ec;
  std::filesystem::current_path(work_folder(), ec);
}

std::optional<std::string> canonical_program_name(std::string_view name) {
  static const std::array<const char*, 18> programs = {
      "KPZMAIN",  "EPCALC",   "NEIRE",    "HIKAE",           "CONDPRINT", "EPPRINT",
      "EMBPRINT", "ANCPRINT", "PMTRIAL",  "PMBUILD",         "FRAMESOL",  "INPVERIFY",
      "CHAINEND", "ANGLEDLG", "CANDPICK", "CANDPICK_WINDOW", "PGSHOW",    "Renewer"};
  std::string key = upper(name);
  // "framesol.exe" arrives as "FRAMESOL.EXE", 12 characters, and is cut to the 8 of "FRAMESOL". A
  // bare ".exe" is not longer than 4 and stays whole.
  if (key.size() > 4 && key.compare(key.size() - 4, 4, ".EXE") == 0) key.resize(key.size() - 4);
  for (const char* program : programs)
    if (upper(program) == key) return std::string(program);
  return std::nullopt;
}

std::optional<std::filesystem::path> find_file_nocase(const std::filesystem::path& folder, std::string_view name) {
  std::error_code ec;
  if (std::filesystem::exists(folder / std::string(name), ec)) return folder / std::string(name);
  const std::string key = upper(name);
  // When several names differ only in case, the first in directory order wins, and that order is
  // unspecified.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (upper(entry.path().filename().string()) == key) return entry.path();
  return std::nullopt;
}

}  // namespace kpz
