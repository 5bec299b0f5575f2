#pragma once
// Starting the other programs of the system.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kpz {

struct RunResult {
  enum class Status { Exited, FailedToStart, Crashed };
  Status status = Status::FailedToStart;
  int exit_code = -1;
  std::string detail;  // why it failed to start, or the signal that ended it
  bool exited_with(int code) const { return status == Status::Exited && exit_code == code; }
};

// Starts a program of the system by its absolute path in the program folder
// (resolved through the program-name table), with the work folder as current
// folder and no shell, and waits for it, calling the wait callback meanwhile.
RunResult run_program(std::string_view name, const std::vector<std::string>& args = {});

// Same for an executable given by absolute path.
RunResult run_executable(const std::filesystem::path& executable, const std::vector<std::string>& args,
                         const std::filesystem::path& working_folder);

// Called every 1 to 10 ms while a program started here runs: the main program
// processes its window events there, so its window repaints while disabled.
// Without a callback the wait blocks until the program ends.
void set_wait_callback(std::function<void()> callback);

// Called first by a dialog program: it ends (SIGTERM) when the program that
// started it ends, so that a question whose asker has gone cannot answer later
// into the exchange file of another run.
void end_with_parent();

// A short text for a box: "<name> を起動できません。..." and the like.
std::string describe_failure(std::string_view name, const RunResult& result);

}  // namespace kpz
