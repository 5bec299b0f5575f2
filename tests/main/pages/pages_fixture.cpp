/*
 * Starts the program with its real pages, supplies project files to it and checks that passing
 * data through the controls leaves a saved project unchanged. Samples are copied into the test's
 * projects folder first, so tests never write to the source tree. Starting must come before
 * anything that looks up a control, since those lookups go through the running form.
 */
#include "tests/main/pages/pages_fixture.h"

#include "main/catalogues/project_binding.h"
#include "main/pages_general/input_pages.h"
#include "main/shell/project_commands.h"

namespace kpz::test {

Form1& PagesTest::start_with_pages() {
  Form1& f = start();
  register_general_pages(f);
  return f;
}

std::string PagesTest::sample_project(const std::string& name) {
  const std::filesystem::path samples = std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples";
  // Overwriting lets a test ask for the same sample twice; the second call restores the shipped
  // contents.
  for (const std::string& file : {name + ".vk3", name + ".vkg"})
    std::filesystem::copy_file(samples / file, projects() / file, std::filesystem::copy_options::overwrite_existing);
  return project(name + ".vk3");
}

std::vector<std::filesystem::path> PagesTest::template_and_samples() {
  const std::filesystem::path samples = std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples";
  std::vector<std::filesystem::path> paths{programs() / "新規.vk3"};
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    // Only a .vk3 file yields a path. Its companions are matched by stem, so a.vk3 brings a.vkg
    // along.
    if (entry.path().extension() != ".vk3") continue;
    // The project with every companion of its name (factors, user sections, conditions).
    for (const auto& file : std::filesystem::directory_iterator(samples))
      if (file.path().stem() == entry.path().stem())
        std::filesystem::copy_file(file.path(), projects() / file.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    paths.push_back(projects() / entry.path().filename());
  }
  return paths;
}

void PagesTest::expect_fill_and_store_keep_bytes(Form1& f, const std::filesystem::path& path, void (*fill)(QWidget&),
                                                 void (*store)(QWidget&), bool every_page) {
  SCOPED_TRACE(path.string());
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_TRUE(openfile(path));
  // The baseline is a fresh save, not the opened file, so differences that saving alone makes do
  // not count.
  ASSERT_TRUE(savefile(projects() / "before.vk3"));
  fill(f);
  store(f);
  ASSERT_TRUE(savefile(projects() / "after.vk3"));
  EXPECT_EQ(bytes_of(projects() / "before.vk3"), bytes_of(projects() / "after.vk3"));
  if (!every_page) return;
  fill_all_pages(f);
  store_all_pages_built(f);
  ASSERT_TRUE(savefile(projects() / "all.vk3"));
  EXPECT_EQ(bytes_of(projects() / "before.vk3"), bytes_of(projects() / "all.vk3"));
}

QvxFlg* PagesTest::grid(const char* name) {
  auto* found = form().findChild<QvxFlg*>(name);
  // EXPECT records the failure without stopping, so the caller can still receive null.
  EXPECT_NE(found, nullptr) << name;
  return found;
}

Form1& PagesTest::start_on_sample_page(int item) {
  Form1& f = start_with_pages();
  EXPECT_TRUE(load_project(f, sample_project()));
  choose_item(item);
  return f;
}

void PagesTest::choose_item(int item) {
  if (auto* option = member<QRadioButton>(&form(), "opt_menu", item)) option->click();
}

}  // namespace kpz::test
