// A save killed between writing the new file and renaming it into place, or
// just after the rename, leaves the old project or the new one, never a mix; and
// only the user's files pay for the sync to the disk.
//
// This program puts its own rename and fsync in front of the C library's, so it
// can stop a save at exactly those points (in a child process) and see the
// order in which a save reaches the disk.

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/main/model/project_fixture.h"
#include "tests/support/scratch.h"

namespace {

enum class Stop { Never, BeforeRename, AfterRename };
Stop stop_at = Stop::Never;
std::vector<std::string>* disk_events = nullptr;

template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto next = real<int (*)(const char*, const char*)>("rename");
  if (stop_at == Stop::BeforeRename) raise(SIGKILL);
  const int result = next(from, to);
  if (disk_events) disk_events->push_back("rename");
  if (stop_at == Stop::AfterRename) raise(SIGKILL);
  return result;
}

extern "C" int fsync(int fd) {
  static const auto next = real<int (*)(int)>("fsync");
  if (disk_events) disk_events->push_back("fsync");
  return next(fd);
}

namespace kpz {
namespace {

// Runs the write in a child stopped at the given point; true when the child
// was killed there (and not earlier or never).
template <class F>
bool killed_at(Stop stop, F write) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    stop_at = stop;
    write();
    _exit(3);  // the stop was never reached
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(SaveInterrupted, LeavesTheOldFileOrTheNewOneNeverAMix) {
  ScratchFolder folder;
  auto project = test::make_project();
  ASSERT_TRUE(openfile(test::template_path(), project->refs()).ok);
  project->info.title = "北岸壁";
  const auto expected = folder / "expected.vk3";
  ASSERT_TRUE(savefile(expected, project->refs()).ok);
  const std::string new_project = *read_file_bytes(expected);
  const std::string old_project = "\"<15>\"\r\n\"previous project\"\r\n";
  const std::vector<std::string> exchange_lines{"new condition", "file"};
  const std::string new_exchange = "new condition\r\nfile\r\n";
  const std::string old_exchange = "old\r\n";

  struct Case {
    const char* what;
    Stop stop;
    std::string file;
    std::string old_bytes, new_bytes;
    std::function<void(const std::filesystem::path&)> write;
  } cases[] = {
      {"project, killed before the rename", Stop::BeforeRename, "p.vk3", old_project, old_project,
       [&](const std::filesystem::path& p) { savefile(p, project->refs()); }},
      {"project, killed after the rename", Stop::AfterRename, "p.vk3", old_project, new_project,
       [&](const std::filesystem::path& p) { savefile(p, project->refs()); }},
      {"exchange file, killed before the rename", Stop::BeforeRename, "CAL_DAT.DAT", old_exchange, old_exchange,
       [&](const std::filesystem::path& p) { write_text_lines(p, exchange_lines); }},
      {"exchange file, killed after the rename", Stop::AfterRename, "CAL_DAT.DAT", old_exchange, new_exchange,
       [&](const std::filesystem::path& p) { write_text_lines(p, exchange_lines); }},
  };
  for (const Case& c : cases) {
    const auto path = folder / c.file;
    test::write_bytes(path, c.old_bytes);
    ASSERT_TRUE(killed_at(c.stop, [&] { c.write(path); })) << c.what;
    EXPECT_EQ(read_file_bytes(path), c.new_bytes) << c.what;
  }
}

TEST(SaveInterrupted, OnlyTheUsersFilesAreSyncedAroundTheRename) {
  ScratchFolder folder;
  auto project = test::make_project();
  ASSERT_TRUE(openfile(test::template_path(), project->refs()).ok);
  std::vector<std::string> project_events, snapshot_events, exchange_events;

  disk_events = &project_events;
  ASSERT_TRUE(savefile(folder / "p.vk3", project->refs()).ok);
  disk_events = &snapshot_events;
  ASSERT_TRUE(savefile(folder / "EDT_RQD.DAT", project->refs(), WriteKind::Exchange).ok);
  disk_events = &exchange_events;
  ASSERT_EQ(write_text_lines(folder / "CAL_DAT.DAT", {"x"}), "");
  disk_events = nullptr;

  // The new file is on the disk before it replaces the old one, and the
  // replacement is on the disk (the folder synced) before the save returns.
  EXPECT_EQ(project_events, (std::vector<std::string>{"fsync", "rename", "fsync"}));
  EXPECT_EQ(snapshot_events, std::vector<std::string>{"rename"});
  EXPECT_EQ(exchange_events, std::vector<std::string>{"rename"});
}

}  // namespace
}  // namespace kpz
