#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/textio.h"
#include "tests/support/scratch.h"

using namespace kpz;

struct Cp932Case {
  const char* utf8;
  const char* cp932;
};

TEST(Cp932, RoundTripsTheCharactersTheFilesUse) {
  const Cp932Case cases[] = {
      {"～", "\x81\x60"}, {"－", "\x81\x7C"}, {"･", "\xA5"},       {"ﾀｲ材", "\xC0\xB2\x8D\xDE"},
      {"Ｋ", "\x82\x6A"}, {"γ", "\x83\xC1"},  {"φ", "\x83\xD3"}, {"ソ表能", "\x83\x5C\x95\x5C\x94\x5C"},
  };
  for (const auto& c : cases) {
    auto encoded = to_cp932(c.utf8);
    ASSERT_TRUE(encoded) << c.utf8;
    EXPECT_EQ(*encoded, c.cp932) << c.utf8;
    auto decoded = from_cp932(c.cp932);
    ASSERT_TRUE(decoded) << c.utf8;
    EXPECT_EQ(*decoded, c.utf8);
  }
}

TEST(Cp932, RefusesWhatItCannotConvert) {
  EXPECT_FALSE(to_cp932("\xF0\x9F\x98\x80"));  // an emoji
  EXPECT_FALSE(from_cp932("\x83"));            // a lead byte cut off
  EXPECT_EQ(to_cp932_lossy("a\xF0\x9F\x98\x80" "b"), "a?b");
}

TEST(Cp932, ByteWidthsAndTruncation) {
  EXPECT_EQ(cp932_byte_length("ABC"), 3);
  EXPECT_EQ(cp932_byte_length("ﾀｲ"), 2);
  EXPECT_EQ(cp932_byte_length("鋼矢板"), 6);
  EXPECT_EQ(truncate_to_cp932_bytes("鋼矢板", 5), "鋼矢");
  EXPECT_EQ(truncate_to_cp932_bytes("A鋼", 2), "A");
  EXPECT_EQ(truncate_to_cp932_bytes("ﾀｲ材", 3), "ﾀｲ");
  EXPECT_EQ(truncate_cp932_bytes("\x83\x5C\x83\x5C", 3), "\x83\x5C");
}

TEST(TextFiles, SplitsCrLfAndLfAndKeepsALastLineWithoutEnd) {
  EXPECT_EQ(split_lines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(split_lines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(split_lines("").empty());
}

TEST(TextFiles, WritesCp932WithCrLfAndReadsItBack) {
  ScratchFolder dir;
  const std::vector<std::string> lines = {"ﾀｲ材,\"表\"", "", "γ=18.0"};
  ASSERT_EQ(write_text_lines(dir / "a.dat", lines), "");
  EXPECT_EQ(*read_file_bytes(dir / "a.dat"), "\xC0\xB2\x8D\xDE,\"\x95\x5C\"\r\n\r\n\x83\xC1=18.0\r\n");
  EXPECT_EQ(*read_text_lines(dir / "a.dat"), lines);
}

TEST(TextFiles, ARewrittenFileKeepsItsPermissions) {
  ScratchFolder dir;
  ASSERT_EQ(write_text_lines(dir / "p.vk3", {"old"}), "");
  std::filesystem::permissions(dir / "p.vk3", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_read);
  ASSERT_EQ(write_text_lines(dir / "p.vk3", {"new"}), "");
  EXPECT_EQ(std::filesystem::status(dir / "p.vk3").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

TEST(TextFiles, AFailedWriteLeavesTheOldFile) {
  ScratchFolder dir;
  ASSERT_EQ(write_text_lines(dir / "p.vk3", {"old"}), "");
  EXPECT_NE(write_text_lines(dir / "p.vk3", {"new", "\xF0\x9F\x98\x80"}), "");
  EXPECT_EQ(*read_file_bytes(dir / "p.vk3"), "old\r\n");
  EXPECT_NE(write_file_bytes_atomic(dir / "missing-folder" / "x", "x"), "");
  // No temporary file is left behind.
  int files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(TextFiles, ReadersRefuseMissingAndGarbledFiles) {
  ScratchFolder dir;
  std::string error;
  EXPECT_FALSE(read_file_bytes(dir.path()));
  EXPECT_FALSE(read_text_lines(dir.path()));
  EXPECT_FALSE(read_text_lines(dir / "none.dat", &error));
  EXPECT_NE(error, "");
  ASSERT_EQ(write_file_bytes_atomic(dir / "bad.dat", "ok\r\n\x83"), "");
  EXPECT_FALSE(read_text_lines(dir / "bad.dat", &error));
  EXPECT_NE(error.find("2"), std::string::npos);
}

// A FIFO would keep a reader waiting forever, a device would feed it endlessly.
TEST(TextFiles, ReadersRefuseWhatIsNoRegularFile) {
  ScratchFolder dir;
  ASSERT_EQ(::mkfifo((dir / "CAL_DAT.DAT").c_str(), 0600), 0);
  EXPECT_FALSE(read_file_bytes(dir / "CAL_DAT.DAT"));
  EXPECT_FALSE(read_text_lines(dir / "CAL_DAT.DAT"));
  EXPECT_FALSE(read_file_bytes("/dev/zero"));
  std::filesystem::create_symlink(dir / "CAL_DAT.DAT", dir / "link.dat");
  EXPECT_FALSE(read_file_bytes(dir / "link.dat"));
}

// A save killed between write and rename leaves its temporary; the next save of
// the same file removes it, and leaves alone what a live process is writing and
// every other file.
TEST(TextFiles, TheNextSaveRemovesTemporariesAKilledSaveLeft) {
  ScratchFolder dir;
  const std::string live = std::to_string(::getppid());
  const std::vector<std::string> stale = {".~p.vk3.999999999.0.tmp", ".~p.vk3.1234567.tmp"};
  const std::vector<std::string> kept = {".~p.vk3." + live + ".3.tmp", ".~q.vk3.999999999.0.tmp", "p.vk3.tmp",
                                         ".~p.vk3.x.tmp", ".~p.vk3.1.2.txt", "p.vk3.bak"};
  for (const auto& name : stale) ASSERT_EQ(write_text_lines(dir / name, {"half"}), "");
  for (const auto& name : kept) ASSERT_EQ(write_text_lines(dir / name, {"other"}), "");
  EXPECT_EQ(save_temporary_owner(dir / stale[0], dir / "p.vk3"), 999999999L);
  EXPECT_EQ(save_temporary_owner(dir / stale[1], dir / "p.vk3"), 0L);
  for (const auto& name : {".~q.vk3.999999999.0.tmp", "p.vk3.tmp", ".~p.vk3.x.tmp", ".~p.vk3.1.2.txt"})
    EXPECT_FALSE(save_temporary_owner(dir / name, dir / "p.vk3")) << name;
  ASSERT_EQ(write_text_lines(dir / "p.vk3", {"new"}), "");
  std::set<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) left.insert(e.path().filename().string());
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert("p.vk3");
  EXPECT_EQ(left, expected);
}

// A file whose name is near the 255-byte limit is saved too: its temporary's
// name stays within the limit, and a killed save's temporary of that file is
// still found and removed by the next save, while another long name's stays.
TEST(TextFiles, ALongNameSavesAndItsStaleTemporaryIsRemoved) {
  ScratchFolder dir;
  const std::string kanji = "岸";  // three bytes in UTF-8
  std::string long_stem;
  while (long_stem.size() + kanji.size() <= 240) long_stem += kanji;  // 240 bytes
  for (const std::string& name : {long_stem + ".vk3", long_stem + "abcdefghijklm.x", std::string(255, 'p')}) {
    SCOPED_TRACE(std::to_string(name.size()) + " bytes");
    ASSERT_LE(name.size(), 255u);
    ASSERT_EQ(write_text_lines(dir / name, {"first"}), "");
    EXPECT_EQ(*read_text_lines(dir / name), std::vector<std::string>{"first"});

    StagedFile staged(dir / name, "half");
    ASSERT_EQ(staged.error(), "");
    std::filesystem::path temporary;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().starts_with(".~")) temporary = entry.path();
    ASSERT_FALSE(temporary.empty());
    EXPECT_LE(temporary.filename().string().size(), 255u);
    EXPECT_EQ(save_temporary_owner(temporary, dir / name), static_cast<long>(::getpid()));
    EXPECT_FALSE(save_temporary_owner(temporary, dir / (name.substr(0, name.size() - 1) + "y")));

    // As a killed save of another process leaves it.
    std::string stale_name = temporary.filename().string();
    stale_name.replace(stale_name.rfind('.' + std::to_string(::getpid()) + '.'),
                       std::to_string(::getpid()).size() + 2, ".999999999.");
    ASSERT_LE(stale_name.size(), 255u);
    { std::ofstream(dir / stale_name) << "half"; }
    std::filesystem::last_write_time(dir.path(),
                                     std::filesystem::last_write_time(dir.path()) + std::chrono::seconds(5));
    ASSERT_EQ(write_text_lines(dir / name, {"second"}), "");
    EXPECT_FALSE(std::filesystem::exists(dir / stale_name));
    EXPECT_EQ(*read_text_lines(dir / name), std::vector<std::string>{"second"});
  }
}

// A process reads its folder once for its saves; a temporary that another
// process leaves later is still removed by the next save of the same file.
TEST(TextFiles, ATemporaryLeftAfterTheFirstSaveGoesWithTheNextSave) {
  ScratchFolder dir;
  ASSERT_EQ(write_text_lines(dir / "p.vk3", {"first"}), "");
  const auto stale = dir / ".~p.vk3.999999999.0.tmp";
  { std::ofstream(stale) << "half"; }
  // Another process's change shows as a new modification time of the folder.
  std::filesystem::last_write_time(dir.path(), std::filesystem::last_write_time(dir.path()) + std::chrono::seconds(5));
  ASSERT_EQ(write_text_lines(dir / "q.vk3", {"other"}), "");
  EXPECT_TRUE(std::filesystem::exists(stale)) << "a temporary of another file stays";
  ASSERT_EQ(write_text_lines(dir / "p.vk3", {"second"}), "");
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_EQ(*read_text_lines(dir / "p.vk3"), std::vector<std::string>{"second"});
}

// A set of files is replaced together: each written whole to its temporary,
// nothing beside the targets changes until commit, and a staged file that is
// never committed leaves neither its temporary nor a change.
TEST(TextFiles, StagedFilesChangeNothingUntilCommittedAndLeaveNoTemporaryWhenDropped) {
  ScratchFolder dir;
  ASSERT_EQ(write_file_bytes_atomic(dir / "a.txt", "old a"), "");
  ASSERT_EQ(write_file_bytes_atomic(dir / "b.txt", "old b"), "");
  const auto names = [&] {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      found.insert(entry.path().filename().string());
    return found;
  };
  {
    StagedFile a(dir / "a.txt", "new a");
    StagedFile b(dir / "b.txt", "new b");
    ASSERT_EQ(a.error(), "");
    ASSERT_EQ(b.error(), "");
    EXPECT_EQ(names().size(), 4u) << "two temporaries beside the targets";
    EXPECT_EQ(*read_file_bytes(dir / "a.txt"), "old a");
    EXPECT_EQ(a.commit(), "");
    EXPECT_EQ(*read_file_bytes(dir / "a.txt"), "new a");
    EXPECT_EQ(*read_file_bytes(dir / "b.txt"), "old b");
  }
  EXPECT_EQ(names(), (std::set<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(*read_file_bytes(dir / "b.txt"), "old b");

  // A folder in the target's place: the temporary is written, the rename fails.
  std::filesystem::create_directory(dir / "c.txt");
  StagedFile c(dir / "c.txt", "new c");
  EXPECT_EQ(c.error(), "");
  EXPECT_NE(c.commit(), "");
  EXPECT_EQ(names(), (std::set<std::string>{"a.txt", "b.txt", "c.txt"}));
}

// What a save stopped by a kill leaves, as Open finds it: the temporaries of the
// target whose process is gone and this process's own, never those of a save
// running in another process nor another target's; an abandoned staged file
// stays on disk.
TEST(TextFiles, AbandonedTemporariesAreThoseNoRunningSaveOwns) {
  ScratchFolder dir;
  const std::string live = std::to_string(::getppid());
  const std::vector<std::string> abandoned = {".~p.vk3.999999999.0.tmp", ".~p.vk3.1234567.tmp"};
  const std::vector<std::string> others = {".~p.vk3." + live + ".3.tmp", ".~q.vk3.999999999.0.tmp", "p.vk3.tmp"};
  StagedFile own(dir / "p.vk3", "own");
  ASSERT_EQ(own.error(), "");
  own.abandon();
  for (const auto& name : abandoned) ASSERT_EQ(write_text_lines(dir / name, {"half"}), "");
  for (const auto& name : others) ASSERT_EQ(write_text_lines(dir / name, {"other"}), "");

  std::set<std::string> found;
  for (const auto& path : abandoned_save_temporaries(dir / "p.vk3")) found.insert(path.filename().string());
  ASSERT_EQ(found.size(), 3u);
  for (const std::string& name : abandoned) EXPECT_TRUE(found.count(name)) << name;
  const std::string own_prefix = ".~p.vk3." + std::to_string(::getpid()) + ".";
  EXPECT_EQ(std::count_if(found.begin(), found.end(), [&](const std::string& n) { return n.starts_with(own_prefix); }),
            1);
  for (const std::string& name : others) EXPECT_FALSE(found.count(name)) << name;
}
