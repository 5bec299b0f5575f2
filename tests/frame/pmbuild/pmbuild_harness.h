#pragma once
// A scratch work folder for running PMBUILD's routine in-process.

#include <filesystem>
#include <optional>
#include <string>

#include "frame/pmbuild/pmbuild.h"
#include "platform/paths.h"
#include "tests/frame/common/proposed_model_fixture.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

namespace kpz::test {

class PmbuildFolder {
 public:
  PmbuildFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(scratch_.path());
    set_work_folder(scratch_.path());
  }
  ~PmbuildFolder() { std::filesystem::current_path(previous_); }
  const std::filesystem::path& path() const { return scratch_.path(); }

  // Writes the fixture, runs make_caldata_once and returns what it ended with.
  EngineOutcome run(const ProposedModelFixture& fixture) const {
    fixture.write(path());
    return run_engine_routine(path(), "", [] { frame::make_caldata_once(); });
  }

  std::optional<std::string> caldata() const { return read_file_bytes(path() / "CALDATA"); }

 private:
  std::filesystem::path previous_;
  ScratchFolder scratch_;
};

}  // namespace kpz::test
