#pragma once
// Program entry and message boxes of the calculation and report programs.
//
// A program ends with exit code 1 after an error or a No by throwing EngineStop;
// run_engine turns it into the exit code, so the engine's routines can also be
// called in-process by tests.

#include <functional>
#include <string_view>

namespace kpz::kit {

struct EngineStop {
  int exit_code = 1;
};

// Ends the program (through run_engine) with the given exit code.
[[noreturn]] void stop_engine(int exit_code = 1);

// Runs the program's driver and returns the process exit code: 0 when the driver
// returns, the code of an EngineStop otherwise. The engine's current folder is
// its work folder. The title names the program (its window is never shown).
int run_engine(std::string_view title, const std::function<void()>& driver);

// The engines' error box: title "error", error icon, OK, topmost. Does not end the program.
void show_error_box(std::string_view text);

// show_error_box, then exit code 1.
[[noreturn]] void stop_with_error(std::string_view text);

// A topmost Yes/No question with the warning icon; No ends the program with exit code 1.
void ask_to_continue(std::string_view title, std::string_view text);

// A topmost notice with the warning icon and OK only; the run goes on.
void show_warning_notice(std::string_view title, std::string_view text);

}  // namespace kpz::kit
