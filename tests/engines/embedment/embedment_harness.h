#pragma once
// Runs embedment routines in a scratch work folder with scripted answers.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/paths.h"
#include "tests/engines/kit/engine_harness.h"
#include "tests/platform/scratch.h"

namespace kpz::test {

inline const std::filesystem::path kPrograms = KPZ_BIN_DIR;

inline EngineOutcome run_in_folder(const ScratchFolder& work, const std::string& answers,
                                   const std::function<void()>& f,
                                   const std::filesystem::path& programs = kPrograms) {
  const auto here = std::filesystem::current_path();
  set_program_folder(programs);
  set_work_folder(work.path());
  std::filesystem::current_path(work.path());
  auto outcome = run_engine_routine(work.path(), answers, f);
  std::filesystem::current_path(here);
  set_program_folder(kPrograms);
  return outcome;
}

inline std::string error_box(const std::string& text) { return "error\t" + text + "\tOK"; }

}  // namespace kpz::test
