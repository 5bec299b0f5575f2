#pragma once
// Runs engine routines in-process over a scratch work folder: answers for their
// boxes, the boxes they showed and the exit code they ended with.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "tests/support/box_records.h"
#include "tests/support/scratch.h"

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
  for (const std::string& line : record_lines(err, {"KPZBOX"})) outcome.boxes.push_back(line.substr(7));
  outcome.answers_left = read_file_bytes(answer_file).value_or("");
  return outcome;
}

// Makes a fresh folder the current and work folder; programs come from the build's program folder.
class EngineFolder {
 public:
  EngineFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(scratch_.path());
    set_work_folder(scratch_.path());
    set_program_folder(KPZ_BIN_DIR);
    kit::set_rounding_method(0);
  }
  ~EngineFolder() { std::filesystem::current_path(previous_); }
  const std::filesystem::path& path() const { return scratch_.path(); }
  std::filesystem::path operator/(const std::string& name) const { return scratch_.path() / name; }

  // Runs f with the given answer lines; see run_engine_routine.
  template <class F>
  EngineOutcome run(const std::string& answers, F f) const {
    return run_engine_routine(scratch_.path(), answers, f);
  }

 private:
  std::filesystem::path previous_;
  ScratchFolder scratch_;
};

}  // namespace kpz::test
