// Save writes the project file and its four companions as one set: stopped at
// any step (a kill, a full disk, a companion that cannot be written) it leaves
// the old set or the new one, which the next Open finds whole, finishing or
// undoing the renames as the save's journal says, without a question. A set
// changed outside the program opens only after Yes, and then counts as changed.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/gamma.h"
#include "main/catalogues/project_set.h"
#include "main/model/app_state.h"
#include "main/shell/project_commands.h"
#include "platform/textio.h"
#include "tests/main/shell/commands_fixture.h"

namespace kpz::test {
namespace {

using Files = std::map<std::string, std::string>;

// Every file of a folder by name, temporaries included.
Files files_in(const std::filesystem::path& folder) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = read_file_bytes(entry.path()).value();
  return files;
}

bool is_temporary(const std::string& name) { return name.starts_with(".~"); }

Files without_temporaries(Files files) {
  std::erase_if(files, [](const auto& file) { return is_temporary(file.first); });
  return files;
}

// The steps of a save (project_set.h): before step 7 the journal is not yet in place.
constexpr int kFirstStepWithJournal = 7;

// Runs Save and stops it before the step as a kill would: every file stays as
// it is (at kProjectSaveSteps - 1: at the end, after the set is complete).
void save_stopped_at(CommandsTest& test, int step) {
  project_save_hook() = [step](int at) { return at == step; };
  const auto boxes = test.boxes_of([&] { EXPECT_FALSE(file_save(test.form())); });
  project_save_hook() = nullptr;
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

void add_user_steel_section(int number, const std::string& name) {
  const int e = YaitaCatalogue.count++;
  YaitaCatalogue.number[e] = static_cast<std::int16_t>(number);
  YaitaCatalogue.entries[e] = name + std::string(32 - name.size(), ' ');
  YaitaCatalogue.i[e] = 16800;
  YaitaCatalogue.z[e] = 1340;
  YaitaCatalogue.width[e] = 400;
  YaitaCatalogue.area[e] = 191.5;
  YaitaCatalogue.user_added[e] = 1;
}

std::string title() {
  std::string text = ProjectInfo.title;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class ProjectSetTest : public CommandsTest {
 public:
  // A fresh program with the old set on disk (saved by this program, or with a
  // factor file of an older save that carries no checksums) and the new data,
  // which differs in every file of the set, in memory.
  void arrange(bool old_factor_file_has_checksums) {
    fresh();
    start();
    ProjectInfo.title = "旧";
    add_user_steel_section(7, "SP-OLD");
    GammaJk.stress.kh = 0.5;
    answers({project("T.vk3")});
    ASSERT_TRUE(file_add(form()));
    if (!old_factor_file_has_checksums) {
      auto lines = lines_of(project("T.VKG"));
      ASSERT_TRUE(lines.back().starts_with("\"<SET>\""));
      lines.pop_back();
      ASSERT_EQ(write_text_lines(project("T.VKG"), lines), "");
    }
    old_files = files_in(projects());

    ProjectInfo.title = "新";
    add_user_steel_section(8, "SP-NEW");
    int e = PcYaitaCatalogue.count++;
    PcYaitaCatalogue.number[e] = 3;
    PcYaitaCatalogue.entries[e] = "PC-NEW" + std::string(26, ' ');
    PcYaitaCatalogue.i[e] = 52000;
    PcYaitaCatalogue.z[e] = 2600;
    PcYaitaCatalogue.width[e] = 996;
    PcYaitaCatalogue.area[e] = 830;
    PcYaitaCatalogue.user_added[e] = 1;
    e = ++HroksCatalogue.count;
    HroksCatalogue.number[e] = 4;
    HroksCatalogue.names[e] = "腹起しNEW";
    HroksCatalogue.props[e] = {0, 0, 0, 0, 30000, 2000};
    HroksCatalogue.user_added[e] = 1;
    GammaJk.stress.kh = 0.25;
  }

  // What Open makes of the folder: the title loaded, or "" after a refusal.
  std::string open_title(std::vector<std::string>& boxes) {
    ProjectInfo.title = "";
    boxes = boxes_of([&] { load_project(form(), project("T.vk3")); });
    return title();
  }

  Files old_files;
};

TEST_F(ProjectSetTest, ASaveStoppedAtAnyStepOpensAsTheSetBeforeOrAfterItWithoutAQuestion) {
  for (bool checksums : {true, false}) {
    SCOPED_TRACE(checksums ? "old set with checksums" : "old factor file without checksums");
    arrange(checksums);
    save_stopped_at(*this, kProjectSaveSteps - 1);
    const Files new_files = files_in(projects());
    ASSERT_EQ(new_files, without_temporaries(new_files));
    ASSERT_EQ(new_files.size(), old_files.size()) << "no journal left";
    for (const auto& [name, bytes] : old_files) EXPECT_NE(new_files.at(name), bytes) << name;

    for (int step = 0; step < kProjectSaveSteps; ++step) {
      SCOPED_TRACE("stopped before step " + std::to_string(step));
      arrange(checksums);
      save_stopped_at(*this, step);
      const Files left = without_temporaries(files_in(projects()));
      if (step > kFirstStepWithJournal && step < kProjectSaveSteps - 2) {
        EXPECT_NE(left, old_files) << "part renamed";
        EXPECT_NE(left, new_files) << "part renamed";
      }
      const bool after = step >= kFirstStepWithJournal;
      std::vector<std::string> boxes;
      EXPECT_EQ(open_title(boxes), after ? "新" : "旧");
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      EXPECT_EQ(files_in(projects()), after ? new_files : old_files) << "whole, no temporary, no journal";
      EXPECT_EQ(GammaJk.stress.kh, after ? 0.25 : 0.5) << "the factors of the same set";

      // The next save leaves a whole set and nothing else.
      answers({project("T.vk3")});
      ASSERT_TRUE(file_add(form()));
      const Files saved = files_in(projects());
      EXPECT_EQ(saved, without_temporaries(saved));
      EXPECT_EQ(saved.size(), old_files.size());
      EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(load_project(form(), project("T.vk3"))); }).empty());
    }
  }
}

// A journal that does not describe the save it stands for is no reason to
// rename anything: before any rename the save's temporaries go and the old set
// opens; once renames happened, the set is one that no journal explains, and
// Open asks as for a set changed by hand. A file of the journal's name that
// no save wrote stays.
TEST_F(ProjectSetTest, AJournalThatDoesNotMatchItsTemporariesIsUndone) {
  struct Case {
    const char* what;
    int stopped_before;
    std::function<void(ProjectSetTest&)> damage;
    bool asked;  // the mixed-set question, answered No
  };
  auto temporaries = [](ProjectSetTest& t) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(t.projects()))
      if (is_temporary(entry.path().filename().string()) &&
          entry.path().filename().string().find(".JNL") == std::string::npos)
        found.push_back(entry.path());
    return found;
  };
  auto rewrite = [](const std::filesystem::path& path, const std::function<void(std::string&)>& edit) {
    std::string bytes = read_file_bytes(path).value();
    edit(bytes);
    ASSERT_TRUE(write_file_bytes_atomic(path, bytes).empty());
  };
  const Case cases[] = {
      {"the journal cut short", kFirstStepWithJournal,
       [&](ProjectSetTest& t) { rewrite(t.project("T.JNL"), [](std::string& b) { b.resize(b.size() / 2); }); }, false},
      {"a checksum of the journal changed", kFirstStepWithJournal,
       [&](ProjectSetTest& t) {
         rewrite(t.project("T.JNL"), [](std::string& b) { b[b.size() - 4] = b[b.size() - 4] == '0' ? '1' : '0'; });
       },
       false},
      {"a temporary removed", kFirstStepWithJournal,
       [&](ProjectSetTest& t) { std::filesystem::remove(temporaries(t).front()); }, false},
      {"a temporary changed", kFirstStepWithJournal,
       [&](ProjectSetTest& t) { rewrite(temporaries(t).back(), [](std::string& b) { b += "\r\n"; }); }, false},
      {"the journal garbled after two renames", kFirstStepWithJournal + 2,
       [&](ProjectSetTest& t) { rewrite(t.project("T.JNL"), [](std::string& b) { b.resize(b.rfind("\"VKG\"")); }); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arrange(true);
    save_stopped_at(*this, c.stopped_before);
    c.damage(*this);
    if (c.asked) answers({"No"});
    std::vector<std::string> boxes;
    const std::string opened = open_title(boxes);
    if (c.asked) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(boxes[0].starts_with("KPZBOX\t確認\tプロジェクトのファイルが同じ保存で書かれた組になっていません"))
          << boxes[0];
      EXPECT_EQ(opened, "");
      continue;
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(opened, "旧");
    EXPECT_EQ(files_in(projects()), old_files) << "whole, no temporary, no journal";
  }

  // Someone's own file of that name, and the temporaries of a save stopped early.
  arrange(true);
  save_stopped_at(*this, 3);
  ASSERT_TRUE(write_file_bytes_atomic(project("T.JNL"), "作業記録\r\n").empty());
  std::vector<std::string> boxes;
  EXPECT_EQ(open_title(boxes), "旧");
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  Files expected = old_files;
  expected["T.JNL"] = read_file_bytes(project("T.JNL")).value();
  EXPECT_EQ(files_in(projects()), expected);
}

// A companion (or the journal) that cannot be replaced stops the save before
// any file of the set has changed (the project file and the companions before
// it were replaced, and then the box came).
TEST_F(ProjectSetTest, ACompanionThatCannotBeWrittenLeavesTheWholeOldSet) {
  for (const char* blocked : {"T.KYT", "T.PCY", "T.HKS", "T.VKG", "T.JNL"}) {
    SCOPED_TRACE(blocked);
    arrange(true);
    std::filesystem::remove(project(blocked));
    std::filesystem::create_directory(project(blocked));
    const Files before = files_in(projects());
    const auto boxes = boxes_of([&] { EXPECT_FALSE(file_save(form())); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(
        boxes[0].starts_with("KPZBOX\t保存エラー\tファイル「" + project(blocked) + "」に保存できませんでした。"))
        << boxes[0];
    EXPECT_NE(boxes[0].find("元のファイルは変更されていません。"), std::string::npos) << boxes[0];
    EXPECT_EQ(files_in(projects()), before) << "no file replaced, no temporary left";
  }
}

// A folder nothing can be written into while the object lives: by its
// permissions, or, for a user they do not bind, as an immutable folder where
// the file system has them.
struct ReadOnlyFolder {
  explicit ReadOnlyFolder(const std::filesystem::path& path) : folder(path) {
    if (::geteuid() != 0) {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
      made = true;
      return;
    }
    made = set_immutable(true);
  }
  ~ReadOnlyFolder() {
    if (!made) return;
    if (::geteuid() != 0)
      std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    else
      set_immutable(false);
  }
  bool set_immutable(bool on) const {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }
  std::filesystem::path folder;
  bool made = false;
};

// The limit on the size of a file this process writes, lifted again by the first
// write it stops: from then on the disk has room, so the box can be written.
rlimit saved_file_size{};
void lift_file_size_limit(int) { ::setrlimit(RLIMIT_FSIZE, &saved_file_size); }

// The disk full when the save comes to a file of the set or the journal (the
// first write then fails, as on a full disk), and a folder made read-only: the
// save says so, and the old set is whole.
TEST_F(ProjectSetTest, ADiskFullDuringTheSaveLeavesTheWholeOldSet) {
  const std::pair<int, const char*> full_at[] = {{0, "T.vk3"}, {1, "T.KYT"}, {2, "T.PCY"},
                                                 {3, "T.HKS"}, {4, "T.VKG"}, {5, "T.JNL"}};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_file_size), 0);
  struct sigaction lift {
  }, before{};
  lift.sa_handler = lift_file_size_limit;
  ASSERT_EQ(::sigaction(SIGXFSZ, &lift, &before), 0);
  for (const auto& [step, file] : full_at) {
    SCOPED_TRACE(file);
    arrange(true);
    project_save_hook() = [step = step](int at) {
      if (at != step) return false;
      rlimit full = saved_file_size;
      full.rlim_cur = 0;
      ::setrlimit(RLIMIT_FSIZE, &full);
      return false;
    };
    const auto boxes = boxes_of([&] { EXPECT_FALSE(file_save(form())); });
    project_save_hook() = nullptr;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].starts_with("KPZBOX\t保存エラー\tファイル「" + project(file) + "」に保存できませんでした。"))
        << boxes[0];
    EXPECT_NE(boxes[0].find("元のファイルは変更されていません。"), std::string::npos) << boxes[0];
    EXPECT_EQ(files_in(projects()), old_files) << "no file replaced, no temporary left";
    std::vector<std::string> opened;
    EXPECT_EQ(open_title(opened), "旧");
    EXPECT_TRUE(opened.empty()) << opened.front();
  }
  ::sigaction(SIGXFSZ, &before, nullptr);

  arrange(true);
  {
    const ReadOnlyFolder read_only(projects());
    if (!read_only.made) GTEST_SKIP() << "no folder can be made read-only for this user here";
    const auto boxes = boxes_of([&] { EXPECT_FALSE(file_save(form())); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(
        boxes[0].starts_with("KPZBOX\t保存エラー\tファイル「" + project("T.vk3") + "」に保存できませんでした。"))
        << boxes[0];
    EXPECT_NE(boxes[0].find("元のファイルは変更されていません。"), std::string::npos) << boxes[0];
  }
  EXPECT_EQ(files_in(projects()), old_files);
}

// Companions whose extension differs from the written one only in letter case
// (the examples' ".vkg") are the ones Save replaces, never a second file beside
// them that the next Open would prefer.
TEST_F(ProjectSetTest, SaveReplacesEachCompanionUnderItsOwnLetterCase) {
  arrange(true);
  const std::map<std::string, std::string> renamed{
      {"T.KYT", "T.kyt"}, {"T.PCY", "T.Pcy"}, {"T.HKS", "T.hks"}, {"T.VKG", "T.vkg"}};
  for (const auto& [from, to] : renamed) std::filesystem::rename(project(from), project(to));
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(file_save(form())); }).empty());

  Files files = files_in(projects());
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.first);
  EXPECT_EQ(names, (std::vector<std::string>{"T.Pcy", "T.hks", "T.kyt", "T.vk3", "T.vkg"}));
  EXPECT_EQ(read_text_lines(project("T.kyt")).value().back(), "8,\"SP-NEW\",16800,1340,0,400,191.5");
  std::vector<std::string> boxes;
  EXPECT_EQ(open_title(boxes), "新");
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(GammaJk.stress.kh, 0.25);
}

// Two projects whose names differ only in letter case are two projects: saving
// one writes its own companions and leaves the other's set as it was, so the
// other still opens. A companion whose name differs only in case still serves a
// project when no project of that name is there (a set copied from a file
// system that ignores case).
TEST_F(ProjectSetTest, AProjectNamedInAnotherCaseKeepsItsOwnCompanions) {
  arrange(true);
  const Files other = files_in(projects());  // T.vk3 and its set
  answers({project("t.vk3")});
  EXPECT_TRUE(file_add(form()));
  Files files = files_in(projects());
  for (const auto& [name, bytes] : other) EXPECT_EQ(files[name], bytes) << name << " of the other project changed";
  for (const char* name : {"t.vk3", "t.KYT", "t.PCY", "t.HKS", "t.VKG"}) EXPECT_TRUE(files.count(name)) << name;
  std::vector<std::string> boxes;
  EXPECT_EQ(open_title(boxes), "旧");
  EXPECT_TRUE(boxes.empty());

  // Without its own factor file, the project in the other case does not take T's.
  std::filesystem::remove(project("t.VKG"));
  ProjectInfo.title = "";
  boxes = boxes_of([&] { load_project(form(), project("t.vk3")); });
  for (const std::string& box : boxes) EXPECT_EQ(box.find("組になっていません"), std::string::npos) << box;
  EXPECT_EQ(title(), "新");

  // A lone set whose companions carry the name in another case is still one set.
  for (const char* name : {"t.vk3", "t.KYT", "t.PCY", "t.HKS", "T.vk3"}) std::filesystem::remove(project(name));
  std::filesystem::rename(project("T.VKG"), project("U.VKG"));
  std::filesystem::copy_file(project("T.KYT"), project("u.kyt"));
  ASSERT_TRUE(write_file_bytes_atomic(project("u.vk3"), other.at("T.vk3")).empty());
  ProjectInfo.title = "";
  boxes = boxes_of([&] { load_project(form(), project("u.vk3")); });
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(title(), "旧");
  EXPECT_EQ(GammaJk.stress.kh, 0.5);
}

// A set whose files were not written by one save: a hand edit, other line ends,
// a removed or borrowed companion, a companion linked to another project's.
// Open names the files, and opens only after Yes, with the project changed.
TEST_F(ProjectSetTest, ASetChangedOutsideTheProgramOpensAfterYesAndNotAfterNo) {
  struct Case {
    const char* what;
    std::function<void(ProjectSetTest&)> damage;
    std::vector<std::string> named;  // files the question names besides T.VKG
  };
  auto rewrite = [](const std::string& path, const std::function<void(std::string&)>& edit) {
    std::string bytes = read_file_bytes(path).value();
    edit(bytes);
    ASSERT_TRUE(write_file_bytes_atomic(path, bytes).empty());
  };
  const Case cases[] = {
      {"a number of the project file edited",
       [&](ProjectSetTest& t) {
         rewrite(t.project("T.vk3"), [](std::string& bytes) {
           const auto at = bytes.find_first_of("123456789", bytes.find("\r\n", 20));
           ASSERT_NE(at, std::string::npos);
           bytes[at] = bytes[at] == '9' ? '8' : static_cast<char>(bytes[at] + 1);
         });
       },
       {"T.vk3"}},
      {"CR LF turned to LF",
       [&](ProjectSetTest& t) {
         rewrite(t.project("T.vk3"), [](std::string& bytes) { std::erase(bytes, '\r'); });
       },
       {"T.vk3"}},
      {"one more line end",
       [&](ProjectSetTest& t) { rewrite(t.project("T.vk3"), [](std::string& bytes) { bytes += "\r\n"; }); },
       {"T.vk3"}},
      {"a number of the user sections edited",
       [&](ProjectSetTest& t) {
         rewrite(t.project("T.KYT"), [](std::string& bytes) {
           const auto at = bytes.find("16800");
           ASSERT_NE(at, std::string::npos);
           bytes.replace(at, 5, "16900");
         });
       },
       {"T.KYT"}},
      {"the user sections removed", [](ProjectSetTest& t) { std::filesystem::remove(t.project("T.KYT")); }, {"T.KYT"}},
      {"the factor file copied from another project",
       [](ProjectSetTest& t) {
         std::filesystem::copy_file(t.project("U.VKG"), t.project("T.VKG"),
                                    std::filesystem::copy_options::overwrite_existing);
       },
       {"T.vk3", "T.KYT", "T.PCY", "T.HKS"}},
      {"a companion linked to another project's",
       [](ProjectSetTest& t) {
         std::filesystem::remove(t.project("T.KYT"));
         std::filesystem::create_symlink("U.KYT", t.project("T.KYT"));
       },
       {"T.KYT"}},
  };
  for (const Case& c : cases) {
    for (const char* answer : {"No", "Yes"}) {
      SCOPED_TRACE(std::string(c.what) + ", answered " + answer);
      arrange(true);
      answers({project("U.vk3")});
      ASSERT_TRUE(file_add(form()));  // another project: the new data under another name
      c.damage(*this);
      AppState.modified_by_upgrade = 0;
      answers({answer});
      std::vector<std::string> boxes;
      const std::string opened = open_title(boxes);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(boxes[0].starts_with("KPZBOX\t確認\tプロジェクトのファイルが同じ保存で書かれた組になっていません"))
          << boxes[0];
      EXPECT_NE(boxes[0].find("プログラムの外でファイルが変更された可能性があります"), std::string::npos);
      std::vector<std::string> named = c.named;
      named.push_back("T.VKG");
      for (const std::string name : {"T.vk3", "T.KYT", "T.PCY", "T.HKS", "T.VKG"}) {
        const bool expected = std::find(named.begin(), named.end(), name) != named.end();
        EXPECT_EQ(boxes[0].find(project(name)) != std::string::npos, expected) << name << ": " << boxes[0];
      }
      if (std::string(answer) == "No") {
        EXPECT_EQ(opened, "") << "refused";
        continue;
      }
      EXPECT_EQ(opened, "旧");
      EXPECT_EQ(AppState.modified_by_upgrade, 1) << "opened as changed";
      EXPECT_TRUE(project_changed(form()));

      // The next save writes one set, and leaves the other project's as it was.
      const Files others = files_in(projects());
      EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(file_save(form())); }).empty());
      for (const char* name : {"U.vk3", "U.KYT", "U.PCY", "U.HKS", "U.VKG"})
        EXPECT_EQ(read_file_bytes(project(name)), others.at(name)) << name;
      EXPECT_FALSE(std::filesystem::is_symlink(project("T.KYT")));
      EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(load_project(form(), project("T.vk3"))); }).empty());
      EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(load_project(form(), project("U.vk3"))); }).empty());
      EXPECT_EQ(title(), "新");
    }
  }
}

// A project name as long as the file system's 255-byte names allow with its
// extension: the whole set is saved (each temporary's name kept short) and opens.
TEST_F(ProjectSetTest, AProjectNamedUpToTheNameLimitSavesAndOpens) {
  arrange(true);
  std::string name;
  while (name.size() + 3 <= 240) name += "岸";  // three bytes each
  ASSERT_EQ(name.size(), 240u);
  answers({project(name + ".vk3")});
  std::vector<std::string> boxes = boxes_of([&] { EXPECT_TRUE(file_add(form())); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].starts_with("KPZDLG\t名前を付けて保存\t")) << boxes[0];
  const Files files = files_in(projects());
  for (const char* extension : {".vk3", ".KYT", ".PCY", ".HKS", ".VKG"})
    EXPECT_TRUE(files.count(name + extension)) << extension;
  EXPECT_EQ(files, without_temporaries(files));
  boxes = boxes_of([&] { EXPECT_TRUE(load_project(form(), project(name + ".vk3"))); });
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(GammaJk.stress.kh, 0.25);
}

// A save never writes through a companion linked to another project's file: the
// link is replaced by this project's own file. A project whose files all link
// into another folder is still saved through its links.
TEST_F(ProjectSetTest, SaveReplacesACompanionLinkedToAnotherProjectsFile) {
  arrange(true);
  answers({project("U.vk3")});
  ASSERT_TRUE(file_add(form()));
  const Files other = files_in(projects());
  for (const char* name : {"T.KYT", "T.VKG"}) {
    std::filesystem::remove(project(name));
    std::filesystem::create_symlink(std::string("U") + (name + 1), project(name));
  }
  answers({project("T.vk3"), "Yes"});  // over the old T
  EXPECT_TRUE(file_add(form()));
  for (const char* name : {"U.vk3", "U.KYT", "U.PCY", "U.HKS", "U.VKG"})
    EXPECT_EQ(read_file_bytes(project(name)), other.at(name)) << name << " of the other project changed";
  for (const char* name : {"T.KYT", "T.VKG"}) EXPECT_FALSE(std::filesystem::is_symlink(project(name))) << name;
  for (const char* name : {"T.vk3", "U.vk3"})
    EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(load_project(form(), project(name))); }).empty()) << name;

  // Every file of the set a link into one real folder: the real set is saved.
  const auto real = scratch() / "real";
  std::filesystem::create_directories(real);
  for (const char* name : {"T.vk3", "T.KYT", "T.PCY", "T.HKS", "T.VKG"}) {
    std::filesystem::rename(project(name), real / name);
    std::filesystem::create_symlink(real / name, project(name));
  }
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(load_project(form(), project("T.vk3"))); }).empty());
  GammaJk.stress.kh = 0.75;
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(file_save(form())); }).empty());
  for (const char* name : {"T.vk3", "T.KYT", "T.PCY", "T.HKS", "T.VKG"})
    EXPECT_TRUE(std::filesystem::is_symlink(project(name))) << name;
  GammaJk.stress.kh = 0;
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(load_project(form(), (real / "T.vk3").string())); }).empty());
  EXPECT_EQ(GammaJk.stress.kh, 0.75);
}

}  // namespace
}  // namespace kpz::test
