// Writes the condition files of a project into a program folder as the
// calculation command does before it starts the chain, and prints the chain's
// programs in their order, one executable name a line:
//   chain_conditions PROGRAM_FOLDER PROJECT.vk3
// Runs headless; the bench starts it with its own settings store.

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>

#include "main/runs/cal_file_info.h"
#include "main/runs/calc_chain.h"
#include "main/runs/run_inputs.h"
#include "main/shell/project_commands.h"
#include "main/shell/startup.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: chain_conditions PROGRAM_FOLDER PROJECT.vk3\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  const std::string project = std::filesystem::absolute(argv[2]).string();
  QApplication application(argc, argv);
  kpz::set_program_folder(folder);
  kpz::set_work_folder(folder);
  kpz::StartUp start = kpz::Main();
  if (!start.window || !kpz::load_project(*start.window, project)) {
    std::fprintf(stderr, "chain_conditions: cannot open %s\n", project.c_str());
    return 1;
  }
  std::string error = kpz::write_run_inputs(folder, false);
  if (error.empty()) {
    kpz::clear_run_outputs(folder);
    error = kpz::write_run_stamp(folder / "CAL_FILE.INF");
  }
  if (!error.empty()) {
    std::fprintf(stderr, "chain_conditions: %s\n", error.c_str());
    return 1;
  }
  for (std::string_view program : kpz::kCalculationChain)
    std::printf("%s\n", kpz::canonical_program_name(program).value_or(std::string(program)).c_str());
  return 0;
}
