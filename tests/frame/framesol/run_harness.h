#pragma once
// Runs FRAMESOL in-process in a scratch folder and reads back its files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/framesol/program.h"
#include "platform/textio.h"
#include "tests/frame/framesol/caldata_fixture.h"

namespace kpz::test {

// One number field of the solver's files; a three-digit exponent stands without "E".
inline double parse_field(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  const std::size_t sign = text.find_last_of("+-");
  if (text.find('E') == std::string::npos && sign != std::string::npos && sign > 0) text.insert(sign, "E");
  return std::strtod(text.c_str(), nullptr);
}

// The number fields of a line: fixed columns of the width, or comma-separated.
inline std::vector<double> parse_fields(const std::string& line, std::size_t skip = 0, std::size_t width = 15) {
  std::vector<double> values;
  if (line.find(',') != std::string::npos) {
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
      values.push_back(parse_field(line.substr(start, comma - start)));
    return values;
  }
  for (std::size_t at = skip; at + width <= line.size(); at += width) values.push_back(parse_field(line.substr(at, width)));
  return values;
}

struct SolverRun {
  int exit_code = -1;
  std::string console;
  std::optional<std::string> error_file;
  std::map<std::string, std::vector<std::string>> files;  // UTF-8 lines of every file the run left
  const std::vector<std::string>& lines(const std::string& name) const {
    static const std::vector<std::string> none;
    auto it = files.find(name);
    return it == files.end() ? none : it->second;
  }
  bool has(const std::string& name) const { return files.count(name) > 0; }
};

inline SolverRun run_solver(const std::string& caldata) {
  ScratchFolder folder;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  write_file_bytes_atomic("CALDATA", caldata);
  testing::internal::CaptureStdout();
  SolverRun run;
  run.exit_code = framesol::run_framesol();
  run.console = testing::internal::GetCapturedStdout();
  run.error_file = read_file_bytes("ERROR.txt");
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name == "CALDATA") continue;
    auto lines = read_text_lines(entry.path());
    if (lines) run.files[name] = *lines;
  }
  std::filesystem::current_path(previous);
  return run;
}

}  // namespace kpz::test
