// The instance locks: per user (never in a folder other users share) and per
// work folder (whoever runs the program).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/desktop.h"
#include "tests/support/scratch.h"

namespace {

// Sets or unsets an environment variable for the life of the object.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvironmentVariable() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(InstanceLock, WithoutARuntimeFolderTheUsersLockStaysOutOfTheSharedTemporaryFolder) {
  ScratchFolder shared;
  EnvironmentVariable runtime("XDG_RUNTIME_DIR", nullptr);
  EnvironmentVariable temp("TMPDIR", shared.path().c_str());
  // Left open to all by someone's umask: taken back for this user alone.
  const std::string own = (shared / ("Rqd_win3-" + std::to_string(::getuid()))).string();
  ASSERT_EQ(::mkdir(own.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(own.c_str(), 0777), 0);

  auto lock = kpz::acquire_single_instance("LOCKTEST");
  ASSERT_TRUE(lock);
  EXPECT_FALSE(kpz::acquire_single_instance("LOCKTEST")) << "a second copy of this user";
  int lock_files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(shared.path())) {
    if (!entry.is_regular_file()) continue;
    ++lock_files;
    SCOPED_TRACE(entry.path().string());
    EXPECT_NE(entry.path().parent_path(), shared.path()) << "another user's start would meet it";
    struct stat folder {};
    ASSERT_EQ(::stat(entry.path().parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_uid, ::getuid());
    EXPECT_EQ(folder.st_mode & 077, 0u);
  }
  EXPECT_EQ(lock_files, 1);
  lock.reset();
  EXPECT_TRUE(kpz::acquire_single_instance("LOCKTEST"));
}

// A runtime folder that is gone, or another user's (su, sudo), is no running
// instance: the lock goes to this user's own folder, and only a lock that a live
// instance holds there refuses the next start, naming where it is.
TEST(InstanceLock, ARuntimeFolderThatTakesNoLockGivesWayToTheUsersOwnFolder) {
  struct Case {
    const char* what;
    std::function<std::filesystem::path(const std::filesystem::path&)> runtime;
  };
  const Case cases[] = {
      {"missing", [](const std::filesystem::path& scratch) { return scratch / "gone"; }},
      {"another user's",
       [](const std::filesystem::path& scratch) {
         const auto folder = scratch / "other";
         std::filesystem::create_directory(folder);
         ::chmod(folder.c_str(), 0700);
         if (::getuid() == 0) EXPECT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
         else ::chmod(folder.c_str(), 0500);  // as closed to this user as another's
         return folder;
       }},
      {"a file", [](const std::filesystem::path& scratch) {
         std::ofstream(scratch / "file") << "x";
         return scratch / "file";
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    ScratchFolder shared;
    const std::filesystem::path runtime_folder = c.runtime(scratch.path());
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", runtime_folder.c_str());
    EnvironmentVariable temp("TMPDIR", shared.path().c_str());
    const std::filesystem::path own = shared / ("Rqd_win3-" + std::to_string(::getuid()));

    std::filesystem::path folder;
    auto lock = kpz::acquire_single_instance("LOCKTEST", &folder);
    EXPECT_TRUE(lock) << "nothing runs";
    EXPECT_EQ(folder, own);
    EXPECT_TRUE(std::filesystem::exists(own / "Rqd_win3-LOCKTEST.lock"));
    folder.clear();
    EXPECT_FALSE(kpz::acquire_single_instance("LOCKTEST", &folder)) << "the first one runs";
    EXPECT_EQ(folder, own);
    lock.reset();
    EXPECT_TRUE(kpz::acquire_single_instance("LOCKTEST"));
    ::chmod(runtime_folder.c_str(), 0700);
  }
}

TEST(InstanceLock, OneInstancePerWorkFolderWhateverItsRuntimeFolder) {
  ScratchFolder work;
  ScratchFolder first_user;
  ScratchFolder second_user;
  std::unique_ptr<kpz::InstanceLock> first;
  {
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", first_user.path().c_str());
    first = kpz::acquire_folder_lock(work.path(), "LOCKTEST");
    ASSERT_TRUE(first);
  }
  EnvironmentVariable runtime("XDG_RUNTIME_DIR", second_user.path().c_str());
  EXPECT_TRUE(kpz::acquire_single_instance("LOCKTEST")) << "the users' own locks are apart";
  EXPECT_FALSE(kpz::acquire_folder_lock(work.path(), "LOCKTEST"));
  first.reset();
  EXPECT_TRUE(kpz::acquire_folder_lock(work.path(), "LOCKTEST"));
}

}  // namespace
