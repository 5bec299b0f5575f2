#pragma once
// What every fuzz target shares: a scratch folder that is the current folder (and,
// for whole engine runs, the program folder), headless boxes, the input written as
// a file, and a check that turns a broken promise into a finding.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/textio.h"

namespace kpz::fuzz {

// A reason for the log: standard error, which scripts/fuzz.sh closes for the run
// (-close_fd_mask=2), and the file KPZ_FUZZ_REPORT names, which it shows.
inline void report(std::string_view text) {
  kpz::write_all(2, text);
  if (const char* file = std::getenv("KPZ_FUZZ_REPORT"); file && *file) {
    const int fd = kpz::open_retrying(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd >= 0) {
      kpz::write_all(fd, text);
      ::close(fd);
    }
  }
}

// The harness itself could not set up a run: not the reader's fault, but the
// run ends all the same, with its reason in the log.
[[noreturn]] inline void setup_failed(const std::string& reason) {
  report("\nfuzz set-up: " + reason + "\n");
  std::abort();
}

// Once per process: headless, no scripted answers, a fresh current folder,
// removed again when the process ends normally (scripts/fuzz.sh removes the
// folder of a run that ends otherwise).
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path folder = [] {
    setenv("KPZ_HEADLESS", "1", 1);
    unsetenv("KPZ_ANSWERS");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    if (ec) setup_failed("no folder for temporary files: " + ec.message());
    std::string pattern = (temporary / "kpz-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) setup_failed("cannot create " + pattern + ": " + std::strerror(errno));
    std::filesystem::current_path(pattern, ec);
    if (ec) setup_failed("cannot work in " + pattern + ": " + ec.message());
    return std::filesystem::path(pattern);
  }();
  static const bool removal_registered = [] {
    return std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }) == 0;
  }();
  (void)removal_registered;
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

// The bytes as they are, without the atomic write's sync: thousands of runs a second.
inline void write_input(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = kpz::open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) setup_failed("cannot create " + path.string() + ": " + std::strerror(errno));
  const bool written = kpz::write_all(fd, bytes);
  const int error = errno;
  ::close(fd);
  if (!written) setup_failed("cannot write " + path.string() + ": " + std::strerror(error));
}

// A file copied byte for byte; read and write both go on after a signal.
inline void copy_bytes(const std::filesystem::path& from, const std::filesystem::path& to) {
  const auto bytes = read_file_bytes(from);
  if (!bytes) setup_failed("cannot read " + from.string() + ": " + std::strerror(errno));
  write_input(to, *bytes);
}

// A file of the source tree copied into the scratch folder as name.
// A failed copy is the harness's own fault, not the reader's: say which file and why.
inline void copy_in(const std::string& from, const std::string& name) {
  copy_bytes(source_path(from), scratch() / name);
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
  std::fflush(stderr);
  report(std::string("\nBROKEN PROMISE: ") + promise + "\n");
  std::abort();
}

inline void check(bool kept, const char* promise) {
  if (!kept) broken(promise);
}

}  // namespace kpz::fuzz
