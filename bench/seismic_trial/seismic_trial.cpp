// bench/seismic_trial_bench: the cost of a step of the seismic-coefficient trial.
//
//   build/bench/seismic_trial_bench [--runs N] [--project FILE.vk3] [--range FROM TO STEP]
//
// Assembles a scratch program folder, opens the project (the quay-wall example
// by default) in the main program offscreen and runs 震度トライアル計算 with 1
// coefficient and with the range (0.01 to 0.25 by 0.01: 25 steps), N times each; in the same passes it runs the
// engines EPCALC, NEIRE and HIKAE once on the project's own condition files.
// It prints the median wall time of each and the cost per step against the
// engine chain (the goal: close to 1.0x), and each engine's share of the chain
// with what as many runs as the range has steps cost.

#include <QApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <tuple>
#include <vector>

#include "main/model/app_state.h"
#include "main/runs/cal_file_info.h"
#include "main/runs/calc_chain.h"
#include "main/runs/run_inputs.h"
#include "main/runs/seismic_trial.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/shell/startup.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

// Directories usually carry the execute bit too, as search permission, so the regular-file test
// comes first to keep them out.
bool is_executable(const fs::directory_entry& entry) {
  return entry.is_regular_file() && (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Executables are linked and everything else is copied, subfolders with their content, so what a
// run changes in the data stays in the scratch folder. A link stores the path as given, so
// programs must be absolute: a relative path would be resolved from the link's own folder.
void assemble_program_folder(const fs::path& programs, const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(programs)) {
    const fs::path target = folder / entry.path().filename();
    if (is_executable(entry)) fs::create_symlink(entry.path(), target);
    else fs::copy(entry.path(), target, fs::copy_options::recursive);
  }
}

// Sorts its own copy, so the caller's series keeps its pass order. An even count gives the upper
// of the two middle values: of 4 values, index 2, the third smallest.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The result of f is dropped; callers carry theirs out through a captured reference.
template <class F>
double wall_ms(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// User and system time of the children waited for so far.
double children_cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A file that cannot be opened counts as 0 lines, so a missing table fails the row check in main.
std::size_t table_rows(const fs::path& table) {
  std::ifstream in(table);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::string from = "0.01", to = "0.25", pitch = "0.01";
  fs::path project = fs::path(KPZ_SAMPLES_DIR) / "sample_quay_wall.vk3";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Text that is not a number reads as 0 and is raised to one run. An option without all its
    // values falls through to the usage message.
    if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--project" && i + 1 < argc) project = argv[++i];
    else if (arg == "--range" && i + 3 < argc) from = argv[++i], to = argv[++i], pitch = argv[++i];
    else {
      std::fprintf(stderr, "usage: %s [--runs N] [--project FILE.vk3] [--range FROM TO STEP]\n", argv[0]);
      return 2;
    }
  }
  project = fs::absolute(project);
  // Both ends count: 0.01 to 0.25 by 0.01 gives 24 intervals and 25 steps. Rounding is needed
  // because the quotient of such decimals can land just below the whole number.
  const int steps = static_cast<int>(std::lround((std::atof(to.c_str()) - std::atof(from.c_str())) /
                                                 std::atof(pitch.c_str()))) + 1;
  // A reversed range ends here, before any folder is created: 0.25 to 0.01 by 0.01 gives -23.
  if (steps < 1) {
    std::fprintf(stderr, "seismic_trial: the range %s to %s by %s has no step\n", from.c_str(), to.c_str(),
                 pitch.c_str());
    return 2;
  }
  std::random_device rd;
  const fs::path scratch = fs::temp_directory_path() / ("kpz-bench-" + std::to_string(rd()) + std::to_string(rd()));
  const fs::path folder = scratch / "programs", projects = scratch / "projects";
  for (const char* sub : {"programs", "projects", "config", "run", "data"}) fs::create_directories(scratch / sub);
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (scratch / "run").c_str(), 1);
  setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
  setenv("KPZ_HEADLESS", "1", 1);
  // Must precede the QApplication below, which picks its platform plugin when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  unsetenv("KPZ_ANSWERS");
  assemble_program_folder(KPZ_BIN_DIR, folder);
  std::ofstream(folder / "KH_TRIAL.DAT").put('\n');
  // The project is opened as a copy together with its companion files of the same stem; those that
  // do not exist are skipped.
  for (const char* ext : {".vk3", ".vkg", ".KYT"}) {
    fs::path source = project;
    source.replace_extension(ext);
    if (fs::exists(source)) fs::copy_file(source, projects / source.filename());
  }

  QApplication application(argc, argv);
  kpz::set_program_folder(folder);
  kpz::set_work_folder(folder);
  kpz::StartUp start = kpz::Main();
  const fs::path copy = projects / project.filename();
  if (!start.window || !kpz::load_project(*start.window, copy.string())) {
    std::fprintf(stderr, "seismic_trial: cannot open %s\n", project.c_str());
    return 1;
  }
  kpz::Form1& form = *start.window;
  const fs::path table = projects / (copy.stem().string() + "_KhTrl.CSV");
  const fs::path answers = scratch / "answers";
  setenv("KPZ_ANSWERS", answers.c_str(), 1);

  std::vector<double> chain, one, many;
  constexpr std::size_t kEngines = std::size(kpz::kSeismicTrialPrograms);
  std::array<std::vector<double>, kEngines> engines, engines_cpu;
  // Every pass measures the chain, the single step and the range in turn, so a slow change in
  // machine load touches all three series alike.
  for (int run = 0; run < runs; ++run) {
    // The returned text is an error message, empty on success. The writing stays outside the timed
    // parts.
    if (!kpz::write_run_inputs(folder, false).empty()) {
      std::fprintf(stderr, "seismic_trial: the condition files cannot be written\n");
      return 1;
    }
    double chain_ms = 0;
    bool ok = true;
    for (std::size_t e = 0; e < kEngines; ++e) {
      const double cpu_before = children_cpu_ms();
      // After a failure the remaining engines are not started. Their near-zero times are still
      // stored, but the check after the loop ends the program before any median uses them.
      const double ms = wall_ms([&] { ok = ok && kpz::run_program(kpz::kSeismicTrialPrograms[e]).exited_with(0); });
      engines[e].push_back(ms);
      // The children's total only grows, so the difference of two readings is this engine's share.
      engines_cpu[e].push_back(children_cpu_ms() - cpu_before);
      chain_ms += ms;
    }
    if (!ok) {
      std::fprintf(stderr, "seismic_trial: an engine did not end with 0 on %s\n", project.c_str());
      return 1;
    }
    chain.push_back(chain_ms);
    const std::string range = "OK " + from + " " + to + " " + pitch;
    // Each entry holds the answer line, the number of coefficients it should produce and the
    // series that takes the time.
    for (auto [line, count, into] : {std::tuple{std::string("OK 0.1 0.1 0.01"), 1, &one}, {range, steps, &many}}) {
      // The temporary stream closes at the end of this statement, so the line is in the file
      // before the command starts; opening it also discards the previous answer.
      std::ofstream(answers) << line << "\n";
      into->push_back(wall_ms([&] { form.run_command("trun"); }));
      // A complete table has three lines besides one per coefficient: 4 for the single step, 28
      // for 25 steps. As the two runs alternate, a table left by the previous one also fails here,
      // provided the range has more than one step.
      if (table_rows(table) != static_cast<std::size_t>(3 + count)) {
        std::fprintf(stderr, "seismic_trial: the run with %d steps did not complete\n", count);
        return 1;
      }
    }
  }
  // The chain's median is taken over the sums per pass, so the engine medians printed below need
  // not add up to it.
  const double c = median(chain), o = median(one), m = median(many);
  std::printf("%s (%d runs; milliseconds, medians)\n", project.filename().c_str(), runs);
  std::printf("  engine chain (EPCALC, NEIRE, HIKAE) %10.1f\n", c);
  for (std::size_t e = 0; e < kEngines; ++e) {
    // A name without a dot stays whole, since substr then runs to the end.
    const std::string name(kpz::kSeismicTrialPrograms[e].substr(0, kpz::kSeismicTrialPrograms[e].find('.')));
    const double ms = median(engines[e]), cpu = median(engines_cpu[e]);
    std::printf("    %-32s %10.1f   CPU %.1f; %d such runs: %.0f, CPU %.0f\n", name.c_str(), ms, cpu, steps,
                steps * ms, steps * cpu);
  }
  std::printf("  trial, 1 step                       %10.1f   %.2fx the chain\n", o, c > 0 ? o / c : 0.0);
  // With a chain of 10 ms, a 25-step trial of 300 ms prints 1.20x and 12.0 per step.
  std::printf("  trial, %2d steps                     %10.1f   %.2fx %d chains, %.1f per step\n", steps, m,
              c > 0 ? m / (steps * c) : 0.0, steps, m / steps);
  // From here on form refers to a destroyed window and must not be used.
  start.window.reset();
  start.instance.reset();
  // Removes the links themselves, not the executables they point to.
  fs::remove_all(scratch);
  return 0;
}
