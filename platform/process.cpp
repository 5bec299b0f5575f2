#include "platform/process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/paths.h"

extern char** environ;

namespace kpz {
namespace {

std::function<void()>& wait_callback() {
  static std::function<void()> callback;
  return callback;
}

}  // namespace

void set_wait_callback(std::function<void()> callback) { wait_callback() = std::move(callback); }

RunResult run_executable(const std::filesystem::path& executable, const std::vector<std::string>& args,
                         const std::filesystem::path& working_folder) {
  RunResult result;
  if (!executable.is_absolute()) {
    result.detail = "not an absolute path";
    return result;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(executable, ec) || access(executable.c_str(), X_OK) != 0) {
    result.detail = "プログラムがありません: " + executable.string();
    return result;
  }

  std::vector<std::string> storage;
  storage.push_back(executable.string());
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!working_folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
  pid_t pid = 0;
  int rc = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    result.detail = std::strerror(rc);
    return result;
  }

  // A caller with a window polls so the window keeps repainting while it is
  // disabled; the pause grows from 1 ms to 10 ms so that a short child (a dialog
  // stand-in answering at once) costs no fixed 10 ms. Without a window the wait
  // simply blocks until the child ends.
  int status = 0;
  const bool polling = static_cast<bool>(wait_callback());
  auto pause = std::chrono::microseconds(1000);
  for (;;) {
    pid_t done = waitpid(pid, &status, polling ? WNOHANG : 0);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      result.status = RunResult::Status::Crashed;
      result.detail = std::strerror(errno);
      return result;
    }
    if (!polling) continue;
    wait_callback()();
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(10000));
  }
  if (WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    // 127 from a spawned child means exec itself failed (e.g. a bad interpreter).
    result.status = RunResult::Status::Exited;
    result.exit_code = code;
  } else {
    result.status = RunResult::Status::Crashed;
    result.detail = WIFSIGNALED(status) ? std::string("signal ") + strsignal(WTERMSIG(status)) : "abnormal end";
  }
  return result;
}

RunResult run_program(std::string_view name, const std::vector<std::string>& args) {
  auto canonical = canonical_program_name(name);
  if (!canonical) {
    RunResult result;
    result.detail = "unknown program";
    return result;
  }
  return run_executable(program_folder() / *canonical, args, work_folder());
}

void end_with_parent() {
  const pid_t parent = ::getppid();
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // A parent that ended before the request took hold sends nothing.
  if (::getppid() != parent) ::raise(SIGTERM);
}

std::string describe_failure(std::string_view name, const RunResult& result) {
  std::string program(name);
  switch (result.status) {
    case RunResult::Status::FailedToStart:
      return program + " を起動できませんでした。" + (result.detail.empty() ? "" : "\n" + result.detail);
    case RunResult::Status::Crashed:
      return program + " が異常終了しました。" + (result.detail.empty() ? "" : "\n" + result.detail);
    case RunResult::Status::Exited:
      return program + " が終了コード " + std::to_string(result.exit_code) + " で終了しました。";
  }
  return program;
}

}  // namespace kpz
