#pragma once
// The main program started in-process over a scratch program folder holding the
// installed tables and templates, with its own settings store and answer script.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main/shell/startup.h"
#include "tests/support/main_program.h"

namespace kpz::test {

class CommandsTest : public MainProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Where the tests keep their projects.
  std::filesystem::path projects() const { return scratch() / "projects"; }
  std::string project(const std::string& name) const { return (projects() / name).string(); }

  // Back to a fresh scratch state, for the next case of a table.
  void fresh();

  // Starts KPZMAIN (its start runs New); the page routines record what they are asked.
  Form1& start();
  Form1& form() { return *started_.window; }

  // The KPZBOX and KPZDLG lines written while running f.
  template <class F>
  std::vector<std::string> boxes_of(F&& f) {
    return box_lines(stderr_of(f));
  }
  static std::vector<std::string> box_lines(const std::string& captured) {
    return record_lines(captured, {"KPZBOX", "KPZDLG"});
  }

  std::vector<std::string> lines_of(const std::filesystem::path& path) const;
  std::string bytes_of(const std::filesystem::path& path) const;
  void touch(const std::filesystem::path& path) const;

  int stores_of_all_pages = 0;
  int fills_of_all_pages = 0;

 private:
  StartUp started_;
};

}  // namespace kpz::test
