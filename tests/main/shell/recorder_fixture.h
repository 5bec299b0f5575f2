#pragma once
// The main program in-process with recording stand-ins in place of the programs
// it starts: each stand-in logs its name to chain.log and ends with the code the
// test gives it.

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>

#include "platform/textio.h"
#include "tests/main/shell/commands_fixture.h"

namespace kpz::test {

class RecorderTest : public CommandsTest {
 public:
  // Stand-ins for the named programs, all but those left out.
  void install_recorders(std::span<const char* const> names, std::initializer_list<const char*> leave_out = {}) {
    for (const char* name : names) {
      if (std::find(leave_out.begin(), leave_out.end(), std::string(name)) != leave_out.end()) continue;
      std::filesystem::copy_file(std::filesystem::path(KPZ_TEST_DIR) / "chain_recorder", programs() / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  void exit_code(const std::string& program, int code) {
    ASSERT_EQ(write_file_bytes_atomic(programs() / (program + ".code"), std::to_string(code)), "");
  }
  // The names the stand-ins logged, one a line, in the order they were started.
  std::string chain_log() const { return read_file_bytes(programs() / "chain.log").value_or(""); }
};

}  // namespace kpz::test
