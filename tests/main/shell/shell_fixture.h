#pragma once
// The main program's start-up in-process: the installed tables and templates,
// with PARICAL.DAT, SYSVER.DAT and Furyoku.dat written by the suite.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/main_program.h"

namespace kpz::test {

class ShellTest : public MainProgramTest {
 protected:
  void SetUp() override;

 public:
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
    return box_lines(stderr_of(f));
  }
  static std::vector<std::string> box_lines(const std::string& captured) { return record_lines(captured, {"KPZBOX"}); }
};

}  // namespace kpz::test
