#pragma once
// Runs embedment routines in a scratch work folder with scripted answers.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/paths.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"
#include "tests/support/installed_files.h"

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

// The installed section catalogues, as the work folder of an installation has them.
inline void put_catalogues(const std::filesystem::path& work) {
  for (const char* name : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04", "YAITA.D05", "YAITA.C01", "YAITA.C02"})
    std::filesystem::copy_file(installed_data(name), work / name, std::filesystem::copy_options::overwrite_existing);
}

inline std::string error_box(const std::string& text) { return "error\t" + text + "\tOK"; }

}  // namespace kpz::test
