#include "tests/main/pages/pages_fixture.h"

#include "main/pages_general/input_pages.h"
#include "main/shell/project_commands.h"

namespace kpz::test {

Form1& PagesTest::start_with_pages() {
  Form1& f = start();
  register_general_pages(f);
  return f;
}

std::string PagesTest::sample_project() {
  const std::filesystem::path samples = std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples";
  for (const char* name : {"sample_quay_wall.vk3", "sample_quay_wall.vkg"})
    std::filesystem::copy_file(samples / name, projects() / name, std::filesystem::copy_options::overwrite_existing);
  return project("sample_quay_wall.vk3");
}

QvxFlg* PagesTest::grid(const char* name) {
  auto* found = form().findChild<QvxFlg*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

void PagesTest::choose_item(int item) {
  if (auto* option = member<QRadioButton>(&form(), "opt_menu", item)) option->click();
}

}  // namespace kpz::test
