#pragma once
// Runs engine routines in-process: answers for their boxes, the boxes they showed
// and the exit code they ended with.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engines/kit/engine.h"
#include "platform/textio.h"

namespace kpz::test {

struct EngineOutcome {
  int exit_code = 0;               // 0 when the routine returned
  std::vector<std::string> boxes;  // "title\ttext\tanswer" per box (line breaks as \n)
  std::string answers_left;        // what the routines did not read of the answers file
};

// Runs f with the given answer lines (one per box or dialog) in a file of the folder.
inline EngineOutcome run_engine_routine(const std::filesystem::path& folder, const std::string& answers,
                                        const std::function<void()>& f) {
  const auto answer_file = folder / "answers.txt";
  write_file_bytes_atomic(answer_file, answers);
  setenv("KPZ_ANSWERS", answer_file.c_str(), 1);
  testing::internal::CaptureStderr();
  EngineOutcome outcome;
  try {
    f();
  } catch (const kit::EngineStop& stop) {
    outcome.exit_code = stop.exit_code;
  }
  const std::string err = testing::internal::GetCapturedStderr();
  unsetenv("KPZ_ANSWERS");
  std::size_t start = 0;
  while (start < err.size()) {
    std::size_t end = err.find('\n', start);
    if (end == std::string::npos) end = err.size();
    const std::string line = err.substr(start, end - start);
    if (line.rfind("KPZBOX\t", 0) == 0) outcome.boxes.push_back(line.substr(7));
    start = end + 1;
  }
  outcome.answers_left = read_file_bytes(answer_file).value_or("");
  return outcome;
}

}  // namespace kpz::test
