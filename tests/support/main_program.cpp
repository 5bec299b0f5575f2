/*
 * Points process-wide state (environment variables, program and work folders) at the fixture's
 * scratch folder before each case, so cases cannot share one process concurrently. SetUp comes
 * before install and answers: it creates the folder install copies into and clears KPZ_ANSWERS,
 * which answers then sets.
 */
#include "tests/support/main_program.h"

#include <cstdlib>

#include "main/pages/page_registry.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "tests/support/headless.h"
#include "tests/support/installed_files.h"

namespace kpz::test {

void MainProgramTest::SetUpTestSuite() { ensure_test_application(); }

void MainProgramTest::SetUp() {
  std::error_code ec;
  for (const char* folder : {"programs", "config", "run"}) {
    std::filesystem::remove_all(scratch() / folder, ec);
    std::filesystem::create_directories(scratch() / folder);
  }
  setenv("XDG_CONFIG_HOME", (scratch() / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (scratch() / "run").c_str(), 1);
  unsetenv("KPZ_ANSWERS");
  set_program_folder(programs());
  set_work_folder(programs());
}

void MainProgramTest::TearDown() {
  page_registry().clear();  // its pages belonged to the window of the case
  unsetenv("KPZ_ANSWERS");
  std::error_code ec;
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
}

void MainProgramTest::install(std::initializer_list<const char*> names) const {
  // A name found in neither source makes copy_file throw, which fails the case.
  for (const char* name : names)
    std::filesystem::copy_file(installed_file(name), programs() / name,
                               std::filesystem::copy_options::overwrite_existing);
}

void MainProgramTest::answers(const std::vector<std::string>& lines) {
  std::string text;
  // {"a", "b"} becomes "a\nb\n"; an empty list still sets KPZ_ANSWERS, to an empty file.
  for (const auto& line : lines) text += line + "\n";
  // A failed write returns from this method only: the calling case runs on, with KPZ_ANSWERS
  // unchanged.
  ASSERT_EQ(write_file_bytes_atomic(scratch() / "answers", text), "");
  setenv("KPZ_ANSWERS", (scratch() / "answers").c_str(), 1);
}

}  // namespace kpz::test
