#pragma once
// A scratch program folder for running EPCALC's routines in-process.

#include <filesystem>

#include "engines/kit/rounding.h"
#include "platform/paths.h"
#include "tests/engines/kit/engine_harness.h"
#include "tests/platform/scratch.h"

namespace kpz::test {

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

inline constexpr double kPi = 3.141592653589793;
inline double radians(double degrees) { return degrees * kPi / 180.0; }
inline double degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace kpz::test
