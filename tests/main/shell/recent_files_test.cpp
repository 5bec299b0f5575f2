// The recent-files list: order of the stored entries and the menu that shows them.
#include <QAction>

#include "main/model/app_state.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/shell/recent_files.h"
#include "main/shell/recent_files_list.h"
#include "platform/settings.h"
#include "platform/textio.h"
#include "tests/main/shell/commands_fixture.h"
#include "tests/support/installed_files.h"

namespace kpz::test {
namespace {

std::vector<std::string> stored() {
  std::vector<std::string> entries;
  for (int i = 1; i <= 5; ++i) entries.push_back(read_setting("Recent Files", "RecentFile" + std::to_string(i), ""));
  while (!entries.empty() && entries.back().empty()) entries.pop_back();
  return entries;
}

std::vector<std::string> shown(Form1& form) {
  std::vector<std::string> entries;
  for (int i = 1; i <= 5 && form.mnuRecentFile(i)->isVisible(); ++i) entries.push_back(recent_file_path(form, i));
  return entries;
}

TEST_F(CommandsTest, RecentFilesOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::string path;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"first entry of a new user", {}, "/p/a.vk3", {"/p/a.vk3"}},
      {"new path enters at the top", {"/p/a.vk3", "/p/b.vk3"}, "/p/c.vk3", {"/p/c.vk3", "/p/a.vk3", "/p/b.vk3"}},
      {"entry 3 of a full list moves up",
       {"/p/1.vk3", "/p/2.vk3", "/p/3.vk3", "/p/4.vk3"},
       "/p/3.vk3",
       {"/p/3.vk3", "/p/1.vk3", "/p/2.vk3", "/p/4.vk3"}},
      {"a fifth project pushes entry 4 out",
       {"/p/1.vk3", "/p/2.vk3", "/p/3.vk3", "/p/4.vk3"},
       "/p/5.vk3",
       {"/p/5.vk3", "/p/1.vk3", "/p/2.vk3", "/p/3.vk3"}},
      {"the top entry stays alone at the top", {"/p/a.vk3", "/p/b.vk3"}, "/p/a.vk3", {"/p/a.vk3", "/p/b.vk3"}},
      {"another letter case is another project", {"/p/a.vk3", "/p/b.vk3"}, "/p/A.vk3",
       {"/p/A.vk3", "/p/a.vk3", "/p/b.vk3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    for (std::size_t i = 0; i < c.before.size(); ++i)
      write_setting("Recent Files", "RecentFile" + std::to_string(i + 1), c.before[i]);
    start();
    EXPECT_EQ(shown(form()), c.before);
    EXPECT_EQ(form().mnuRecentFile(0)->isVisible(), !c.before.empty());
    UpdateFileMenu(form(), c.path);
    EXPECT_EQ(stored(), c.after);
    EXPECT_EQ(shown(form()), c.after);
    EXPECT_TRUE(form().mnuRecentFile(0)->isVisible());
  }
}

TEST_F(CommandsTest, AnEmptyEntryIsNotMovedDown) {
  write_setting("Recent Files", "RecentFile1", "/p/1.vk3");
  write_setting("Recent Files", "RecentFile2", "");
  write_setting("Recent Files", "RecentFile3", "/p/3.vk3");
  WriteRecentFiles("/p/new.vk3", 4);
  EXPECT_EQ(read_setting("Recent Files", "RecentFile1", ""), "/p/new.vk3");
  EXPECT_EQ(read_setting("Recent Files", "RecentFile2", ""), "/p/1.vk3");
  EXPECT_EQ(read_setting("Recent Files", "RecentFile3", ""), "/p/3.vk3") << "kept: entry 2 above it was empty";
  EXPECT_EQ(read_setting("Recent Files", "RecentFile4", ""), "/p/3.vk3");
}

TEST_F(CommandsTest, SaveAsPutsThePathFirstAndTheMenuOpensIt) {
  write_setting("Recent Files", "RecentFile1", "/p/other.vk3");
  start();
  const std::string path = project("r.vk3");
  answers({path});
  ASSERT_TRUE(file_add(form()));
  EXPECT_EQ(stored(), (std::vector<std::string>{path, "/p/other.vk3"}));
  file_new(form());
  // The menu entry runs Open recent for its own path and moves it to the top.
  answers({path});
  ASSERT_TRUE(file_add(form()));  // again under its own name: to the top, no duplicate
  EXPECT_EQ(stored(), (std::vector<std::string>{path, "/p/other.vk3"}));
  file_new(form());
  form().mnuRecentFile(1)->trigger();
  EXPECT_EQ(AppState.project_path, path);
  EXPECT_EQ(stored(), (std::vector<std::string>{path, "/p/other.vk3"}));
}

TEST_F(CommandsTest, ARecentEntryWithoutAProjectExtensionDoesNothing) {
  write_setting("Recent Files", "RecentFile1", "/p/notes.txt");
  start();
  EXPECT_TRUE(boxes_of([&] { form().mnuRecentFile(1)->trigger(); }).empty());
  EXPECT_EQ(AppState.project_path, "無題");
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

// The operating manual promises as many recent files as the menu keeps.
TEST(RecentFilesManual, TheManualStatesTheNumberTheMenuKeeps) {
  const auto page = read_file_bytes(installed_data("manuals") / "操作説明.html");
  ASSERT_TRUE(page);
  const std::string lead = "最近使ったファイルが";
  const auto at = page->find(lead);
  ASSERT_NE(at, std::string::npos);
  const std::string rest = page->substr(at + lead.size(), 16);
  EXPECT_TRUE(rest.starts_with(std::to_string(kRecentFilesKept) + "件まで")) << rest;
}

}  // namespace
}  // namespace kpz::test
