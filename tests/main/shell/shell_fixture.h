#pragma once
// A scratch program folder (also the work folder), settings store and lock
// folder for starting the main program in-process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/scratch.h"

namespace kpz::test {

class ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

 public:
  std::filesystem::path programs() const { return scratch_.path() / "programs"; }
  std::filesystem::path settings_file() const { return scratch_.path() / "config/Rqd_win3/Rqd_win3.ini"; }

  // PARICAL.DAT with the proposed-model flag on line 2, as installed.
  void write_parical(const std::string& flag_line);
  // A program folder's Renewer: records that it ran, then ends with the code.
  void install_renewer(int exit_code);
  bool renewer_ran() const;
  void touch(const std::string& name);
  bool exists(const std::string& name) const { return std::filesystem::exists(programs() / name); }

  // The headless box records written to standard error while running f.
  template <class F>
  std::vector<std::string> boxes_of(F&& f) {
    ::testing::internal::CaptureStderr();
    f();
    return box_lines(::testing::internal::GetCapturedStderr());
  }
  static std::vector<std::string> box_lines(const std::string& captured);

 private:
  ScratchFolder scratch_;
};

}  // namespace kpz::test
