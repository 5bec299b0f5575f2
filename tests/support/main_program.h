#pragma once
// The main program in-process: a scratch program folder (also the work folder),
// its own settings store, lock folder and answer script, and one QApplication for
// the whole test program. Suites derive from it and install what their cases need.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/box_records.h"
#include "tests/support/scratch.h"

namespace kpz::test {

class MainProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  // Empty program, config and run folders; the settings store and lock folder
  // point into them; no answer script; program and work folder set.
  void SetUp() override;
  // No answer script; the current folder leaves the scratch folder.
  void TearDown() override;

 public:
  const std::filesystem::path& scratch() const { return scratch_.path(); }
  std::filesystem::path programs() const { return scratch() / "programs"; }
  std::filesystem::path settings_file() const { return scratch() / "config/Rqd_win3/Rqd_win3.ini"; }

  // Copies installed data files and built programs into the scratch program folder.
  void install(std::initializer_list<const char*> names) const;

  // The answer script: one line per box or dialog.
  void answers(const std::vector<std::string>& lines);

  // What f wrote to standard error.
  template <class F>
  static std::string stderr_of(F&& f) {
    ::testing::internal::CaptureStderr();
    f();
    return ::testing::internal::GetCapturedStderr();
  }

 private:
  ScratchFolder scratch_;
};

}  // namespace kpz::test
