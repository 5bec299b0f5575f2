#pragma once
// Writing the result files of a run: the file as a whole or appended case by
// case, and the line helpers every writer uses (CP932 bytes, CR LF ends).

#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/numfmt.h"

namespace kpz::kit {

// An output file of the run: created empty before the first case and appended to
// case by case. A file that cannot be created or written ends the program with its box.
class RunOutputFile {
 public:
  explicit RunOutputFile(std::filesystem::path path);
  void create();
  void append(std::string_view bytes);

 private:
  std::filesystem::path path_;
};

// Writes the whole file at once (temporary file, then rename); a failure ends the
// program with the output-file box and leaves any older file as it was.
void write_run_output(const std::filesystem::path& path, std::string_view bytes);

// Removes the result files a run is about to write, so that a run that fails
// leaves none of an earlier run's results for the next program to take. Every
// engine calls it first thing with the names of all the files it writes.
void remove_result_files(std::span<const std::string_view> names);

// The files of this run's results, noted as the run writes them or is about to
// (remove_result_files, RunOutputFile and write_run_output note theirs). When the
// run ends with a non-zero exit code, run_engine removes every noted file: a
// failed run leaves no result that looks like its own, and none of an earlier
// run's that it was about to replace.
void note_result_file(const std::filesystem::path& path);
void forget_result_files();
void remove_noted_result_files();

// A UTF-8 text as CP932 bytes with CR LF.
std::string cp932_line(std::string_view utf8);

// A computed value that is no number (nan, inf) ends the run with its box rather
// than reach a file.
[[noreturn]] void refuse_non_finite_result();
// The same for any value a result field cannot hold: nan, inf, or beyond what a
// field holds (a reader takes no more), so no run ends with success over it.
void refuse_unwritable_result(double value);
template <class... Args>
void check_result_values(Args... args) {
  auto check = [](auto value) {
    if constexpr (std::is_floating_point_v<decltype(value)>) refuse_unwritable_result(value);
  };
  (check(args), ...);
}

// "%lf"/"%d" lines; numbers go through the "C" locale whatever locale Qt has set.
inline std::string format_line(const char* text) { return std::string(text) + "\r\n"; }
template <class... Args>
std::string format_line(const char* format, Args... args) {
  check_result_values(args...);
  return c_format(format, args...) + "\r\n";
}

}  // namespace kpz::kit
