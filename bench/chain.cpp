// bench/chain: the cost of the calculation chain on the example projects.
//
//   build/bench/chain [--runs N] [--samples FOLDER] [--programs FOLDER] [--keep]
//
// For each project (*.vk3) in the samples folder it assembles a scratch program
// folder, writes the project's condition files as the calculation command does,
// and runs every program of the chain that exists, in chain order, N times
// (headless, answers by default). Each start of a program is paired with two
// starts of a trivial program of ours in the same pass: one that only starts and
// ends, one that reads the same input files and writes the same output files.
// It prints the median wall and CPU time of each program and of the chain, and
// the ratios to both references; at the end, HIKAE's CPU ratio to the trivial
// program with the same files per project, since its protrusion search is the
// one engine loop that can multiply a run's cost.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Cost {
  double wall_ms = 0;
  double cpu_ms = 0;
  int exit_code = -1;  // -1 when it did not start or did not end normally
};

double ms_of(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// Starts the program in the folder with standard output and error appended to
// the log, and waits for it. CPU time is the child's user and system time.
Cost run(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder,
         const fs::path& log) {
  std::vector<std::string> storage{program.string()};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);

  Cost cost;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return cost;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
  }
  cost.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  cost.cpu_ms = ms_of(usage.ru_utime) + ms_of(usage.ru_stime);
  if (WIFEXITED(status)) cost.exit_code = WEXITSTATUS(status);
  return cost;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool is_executable(const fs::directory_entry& entry) {
  return entry.is_regular_file() && (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// A program folder like the installed one: links to the executables, copies of the data.
void assemble_program_folder(const fs::path& programs, const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(programs)) {
    const fs::path target = folder / entry.path().filename();
    if (is_executable(entry)) fs::create_symlink(entry.path(), target);
    else fs::copy(entry.path(), target, fs::copy_options::recursive);
  }
}

struct Stamp {
  std::uintmax_t size;
  fs::file_time_type time;
  bool operator==(const Stamp&) const = default;
};

// The plain files of the folder (not the hidden ones of the bench) with size and time.
std::map<std::string, Stamp> snapshot(const fs::path& folder) {
  std::map<std::string, Stamp> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.front() == '.' || !entry.is_regular_file()) continue;
    files[name] = {entry.file_size(), entry.last_write_time()};
  }
  return files;
}

struct Step {
  std::string program;
  std::vector<std::string> reference_args;  // for the trivial program reading and writing the same files
  std::vector<double> wall, cpu, same_files_wall, same_files_cpu, start_wall, start_cpu;
};

std::string tail_of(const fs::path& log) {
  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  for (std::size_t i = lines.size() > 5 ? lines.size() - 5 : 0; i < lines.size(); ++i) out += "    " + lines[i] + "\n";
  return out;
}

struct Figures {
  double wall = 0, cpu = 0;
};

std::string ratio(double value, double reference) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1fx", reference > 0 ? value / reference : 0.0);
  return text;
}

void print_header() {
  std::printf("  %-12s %8s %8s | %8s %8s %7s %7s | %8s %8s %7s %7s\n", "program", "wall", "CPU", "wall", "CPU",
              "ratio", "CPU", "wall", "CPU", "ratio", "CPU");
}

// HIKAE's median CPU time on one project and that of the trivial program with the same files.
struct HikaeFigure {
  std::string project;
  double cpu = 0, same_files_cpu = 0;
};

void print_row(const std::string& name, Figures program, Figures same_io, Figures start) {
  std::printf("  %-12s %8.2f %8.2f | %8.2f %8.2f %7s %7s | %8.2f %8.2f %7s %7s\n", name.c_str(), program.wall,
              program.cpu, same_io.wall, same_io.cpu, ratio(program.wall, same_io.wall).c_str(),
              ratio(program.cpu, same_io.cpu).c_str(), start.wall, start.cpu, ratio(program.wall, start.wall).c_str(),
              ratio(program.cpu, start.cpu).c_str());
}

int bench_project(const fs::path& project, const fs::path& programs, const fs::path& tools, int runs, bool keep,
                  std::vector<HikaeFigure>& hikae) {
  std::random_device rd;
  const fs::path scratch = fs::temp_directory_path() / ("kpz-bench-" + std::to_string(rd()) + std::to_string(rd()));
  const fs::path folder = scratch / "programs";
  for (const char* sub : {"programs", "config", "run", "data"}) fs::create_directories(scratch / sub);
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (scratch / "run").c_str(), 1);
  setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
  assemble_program_folder(programs, folder);
  const fs::path log = scratch / "log.txt";
  const fs::path trivial = tools / "chain_trivial";

  std::printf("%s (%d runs; milliseconds, medians)\n", project.filename().c_str(), runs);
  const fs::path chain_list = scratch / "chain.txt";
  const Cost written = run(tools / "chain_conditions", {folder.string(), project.string()}, folder, chain_list);
  if (written.exit_code != 0) {
    std::printf("  the condition files could not be written:\n%s", tail_of(chain_list).c_str());
    return 1;
  }
  std::set<std::string> installed;
  for (const auto& entry : fs::directory_iterator(programs)) installed.insert(entry.path().filename().string());

  // A first pass finds each program's input and output files; it stops where the chain would.
  std::vector<Step> steps;
  std::ifstream chain(chain_list);
  const fs::path references = folder / ".reference";
  for (std::string program; std::getline(chain, program);) {
    if (program.empty() || !fs::exists(programs / program)) continue;
    const auto before = snapshot(folder);
    const Cost first = run(folder / program, {}, folder, log);
    if (first.exit_code != 0) {
      std::printf("  %s ended with exit code %d; the chain stops there:\n%s", program.c_str(), first.exit_code,
                  tail_of(log).c_str());
      break;
    }
    Step step{program, {}, {}, {}, {}, {}, {}, {}};
    for (const auto& [name, stamp] : before)
      if (!installed.count(name)) step.reference_args.push_back(name);
    step.reference_args.push_back("--");
    fs::create_directories(references / program);
    for (const auto& [name, stamp] : snapshot(folder)) {
      auto old = before.find(name);
      if (old != before.end() && old->second == stamp) continue;
      fs::copy_file(folder / name, references / program / name, fs::copy_options::overwrite_existing);
      step.reference_args.push_back((fs::path(".reference") / program / name).string() + ":" + name);
    }
    steps.push_back(std::move(step));
  }

  std::vector<double> chain_wall, chain_cpu, chain_same_wall, chain_same_cpu, chain_start_wall, chain_start_cpu;
  for (int pass = 0; pass < runs; ++pass) {
    Figures program, same, start;
    for (Step& step : steps) {
      const Cost c = run(folder / step.program, {}, folder, log);
      const Cost s = run(trivial, step.reference_args, folder, log);
      const Cost t = run(trivial, {}, folder, log);
      if (c.exit_code != 0 || s.exit_code != 0 || t.exit_code != 0) {
        std::printf("  %s: a measured run failed (exit codes %d, %d, %d)\n", step.program.c_str(), c.exit_code,
                    s.exit_code, t.exit_code);
        return 1;
      }
      step.wall.push_back(c.wall_ms);
      step.cpu.push_back(c.cpu_ms);
      step.same_files_wall.push_back(s.wall_ms);
      step.same_files_cpu.push_back(s.cpu_ms);
      step.start_wall.push_back(t.wall_ms);
      step.start_cpu.push_back(t.cpu_ms);
      program.wall += c.wall_ms, program.cpu += c.cpu_ms;
      same.wall += s.wall_ms, same.cpu += s.cpu_ms;
      start.wall += t.wall_ms, start.cpu += t.cpu_ms;
    }
    chain_wall.push_back(program.wall), chain_cpu.push_back(program.cpu);
    chain_same_wall.push_back(same.wall), chain_same_cpu.push_back(same.cpu);
    chain_start_wall.push_back(start.wall), chain_start_cpu.push_back(start.cpu);
  }

  std::printf("  %-12s %17s | %33s | %33s\n", "", "the program", "trivial, same files read/written",
              "trivial, only started");
  print_header();
  for (const Step& step : steps) {
    print_row(step.program, {median(step.wall), median(step.cpu)},
              {median(step.same_files_wall), median(step.same_files_cpu)},
              {median(step.start_wall), median(step.start_cpu)});
    if (step.program == "HIKAE")
      hikae.push_back({project.filename().string(), median(step.cpu), median(step.same_files_cpu)});
  }
  print_row("chain (" + std::to_string(steps.size()) + ")", {median(chain_wall), median(chain_cpu)},
            {median(chain_same_wall), median(chain_same_cpu)}, {median(chain_start_wall), median(chain_start_cpu)});
  std::printf("  For the chain: the sums per pass, with the trivial program started once per program.\n");
  if (keep) std::printf("  kept: %s\n", scratch.c_str());
  else fs::remove_all(scratch);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 30;
  bool keep = false;
  fs::path samples = KPZ_SAMPLES_DIR, programs = KPZ_BIN_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--samples" && i + 1 < argc) samples = argv[++i];
    else if (arg == "--programs" && i + 1 < argc) programs = argv[++i];
    else if (arg == "--keep") keep = true;
    else {
      std::fprintf(stderr, "usage: %s [--runs N] [--samples FOLDER] [--programs FOLDER] [--keep]\n", argv[0]);
      return 2;
    }
  }
  const fs::path tools = fs::canonical("/proc/self/exe").parent_path();
  programs = fs::absolute(programs);
  setenv("KPZ_HEADLESS", "1", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  unsetenv("KPZ_ANSWERS");

  std::vector<fs::path> projects;
  for (const auto& entry : fs::directory_iterator(samples))
    if (entry.path().extension() == ".vk3") projects.push_back(fs::absolute(entry.path()));
  std::sort(projects.begin(), projects.end());
  if (projects.empty()) {
    std::fprintf(stderr, "no *.vk3 project in %s\n", samples.c_str());
    return 2;
  }
  int failures = 0;
  std::vector<HikaeFigure> hikae;
  for (const fs::path& project : projects) failures += bench_project(project, programs, tools, runs, keep, hikae);
  std::printf("HIKAE, CPU against the trivial program with the same files (medians; goal at most 4.0x)\n");
  for (const HikaeFigure& f : hikae)
    std::printf("  %-32s %7s  (%.2f ms against %.2f ms)%s\n", f.project.c_str(), ratio(f.cpu, f.same_files_cpu).c_str(),
                f.cpu, f.same_files_cpu,
                f.same_files_cpu > 0 && f.cpu > 4.0 * f.same_files_cpu ? "  above the goal" : "");
  return failures == 0 ? 0 : 1;
}
