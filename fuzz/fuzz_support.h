#pragma once
// What every fuzz target shares: a scratch folder that is the current folder (and,
// for whole engine runs, the program folder), headless boxes, the input written as
// a file, and a check that turns a broken promise into a finding.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/textio.h"

namespace kpz::fuzz {

// Once per process: headless, no scripted answers, a fresh current folder.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path folder = [] {
    setenv("KPZ_HEADLESS", "1", 1);
    unsetenv("KPZ_ANSWERS");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "kpz-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::current_path(pattern);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

inline std::filesystem::path source_path(const std::string& relative) {
  return std::filesystem::path(KPZ_SOURCE_DIR) / relative;
}

// Once per process: the scratch folder is also the program and the work folder, where a
// whole engine run reads its tables and writes its results.
inline const std::filesystem::path& engine_folder() {
  static const std::filesystem::path& folder = []() -> const std::filesystem::path& {
    set_program_folder(scratch());
    set_work_folder(scratch());
    return scratch();
  }();
  return folder;
}

// A file of the source tree copied into the scratch folder as name.
// A failed copy is the harness's own fault, not the reader's: say which file and why.
inline void copy_in(const std::string& from, const std::string& name) {
  std::error_code ec;
  std::filesystem::copy_file(source_path(from), scratch() / name, std::filesystem::copy_options::overwrite_existing,
                             ec);
  if (!ec) return;
  std::fprintf(stderr, "fuzz set-up: cannot copy %s to %s: %s\n", from.c_str(), name.c_str(), ec.message().c_str());
  std::abort();
}

// The bytes as they are, without the atomic write's sync: thousands of runs a second.
inline void write_input(const std::filesystem::path& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A whole engine run's input: restore() puts the sample's files back in the program
// folder, then the first byte chooses which of them the rest replaces. False, with
// nothing written, for an empty input.
template <std::size_t N, class Restore>
bool place_chosen_input(const char* const (&files)[N], Restore restore, const std::uint8_t* data, std::size_t size) {
  engine_folder();
  if (size == 0) return false;
  restore();
  write_input(files[data[0] % N], as_text(data + 1, size - 1));
  return true;
}

// UTF-8 lines as a save writes them: CP932, each ended by CR LF.
inline std::string cp932_crlf(const std::vector<std::string>& lines, bool& ok) {
  std::string bytes;
  ok = true;
  for (const auto& line : lines) {
    auto encoded = to_cp932(line);
    if (!encoded) ok = false;
    bytes += encoded.value_or("") + "\r\n";
  }
  return bytes;
}

// A reader broke its promise: report it and abort, so libFuzzer keeps the input.
[[noreturn]] inline void broken(const char* promise) {
  std::fprintf(stderr, "\nBROKEN PROMISE: %s\n", promise);
  std::fflush(stderr);
  std::abort();
}

inline void check(bool kept, const char* promise) {
  if (!kept) broken(promise);
}

}  // namespace kpz::fuzz
