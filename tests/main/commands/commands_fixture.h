#pragma once
// The main program started in-process over a scratch program folder holding the
// installed tables and templates, with its own settings store and answer script.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main/shell/startup.h"
#include "tests/platform/scratch.h"

namespace kpz::test {

class CommandsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

 public:
  std::filesystem::path programs() const { return scratch_.path() / "programs"; }
  // Where the tests keep their projects.
  std::filesystem::path projects() const { return scratch_.path() / "projects"; }
  std::string project(const std::string& name) const { return (projects() / name).string(); }

  // Back to a fresh scratch state, for the next case of a table.
  void fresh();

  // Starts KPZMAIN (its start runs New); the page routines record what they are asked.
  Form1& start();
  Form1& form() { return *started_.window; }

  // The answer script: one line per box or dialog.
  void answers(const std::vector<std::string>& lines);
  // The KPZBOX and KPZDLG lines written while running f.
  template <class F>
  std::vector<std::string> boxes_of(F&& f) {
    ::testing::internal::CaptureStderr();
    f();
    return box_lines(::testing::internal::GetCapturedStderr());
  }
  static std::vector<std::string> box_lines(const std::string& captured);

  std::vector<std::string> lines_of(const std::filesystem::path& path) const;
  std::string bytes_of(const std::filesystem::path& path) const;
  void touch(const std::filesystem::path& path) const;

  int stores_of_all_pages = 0;
  int fills_of_all_pages = 0;

 private:
  ScratchFolder scratch_;
  StartUp started_;
};

}  // namespace kpz::test
