/*
 * Gives each test a scratch program folder, points the process at it through environment variables
 * and the folder setters, and runs the main program inside the test process. The page registry,
 * dialog state and environment are process-wide, so SetUp and TearDown reset them around each
 * test, and fresh() runs the two back to back between table cases. Scripted replies go in through
 * KPZ_ANSWERS; results come back as captured stderr lines or file contents.
 */
#include "tests/main/commands/commands_fixture.h"

#include <QApplication>

#include <cstdlib>
#include <sstream>

#include "main/catalogues/gamma.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/pages/page_registry.h"
#include "main/shell/project_commands.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "tests/support/headless.h"

namespace kpz::test {

void CommandsTest::SetUpTestSuite() { ensure_test_application(); }

void CommandsTest::SetUp() {
  for (const char* folder : {"programs", "projects", "config", "run"})
    std::filesystem::create_directories(scratch_.path() / folder);
  setenv("XDG_CONFIG_HOME", (scratch_.path() / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (scratch_.path() / "run").c_str(), 1);
  unsetenv("KPZ_ANSWERS");
  set_program_folder(programs());
  set_work_folder(programs());
  const char* installed[] = {"TIRDD.DAT", "TIBL.DAT",  "TIKBL.DAT", "TIROP.DAT", "HROKS.DAT",   "YAITA.D01",
                             "YAITA.D02", "YAITA.D03", "YAITA.D04", "YAITA.D05", "YAITA.C01",   "YAITA.C02",
                             "新規.vk3",  "新規.vkg",  "SYSVER.DAT", "Furyoku.dat", "PARICAL.DAT"};
  // copy_file throws when the target already exists, which is why fresh() deletes the folders
  // before it calls SetUp again.
  for (const char* name : installed)
    std::filesystem::copy_file(std::filesystem::path(KPZ_BIN_DIR) / name, programs() / name);
  project_dialog() = {};
  GammaJk = {};
}

void CommandsTest::fresh() {
  // TearDown comes first so that the current folder lies outside the scratch tree before its
  // folders are deleted.
  TearDown();
  for (const char* folder : {"programs", "projects", "config", "run"})
    std::filesystem::remove_all(scratch_.path() / folder);
  SetUp();
}

void CommandsTest::TearDown() {
  started_ = {};
  page_registry().clear();
  unsetenv("KPZ_ANSWERS");
  std::error_code ec;
  // The error_code overload keeps a failed change of folder from throwing out of TearDown.
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
}

Form1& CommandsTest::start() {
  page_registry().clear();
  started_ = Main();
  EXPECT_NE(started_.window, nullptr);
  PageRegistry& pages = page_registry();
  // Both lambdas hold this fixture's address, so TearDown has to empty the registry before the
  // fixture is destroyed.
  pages.add({"counting", -1, [this](const DesignData&) { ++fills_of_all_pages; },
             [this](DesignData&) { ++stores_of_all_pages; }, {}});
  pages.calc_mode = [](int mode) { ProjectInfo.calc_mode = static_cast<std::int16_t>(mode); };
  return *started_.window;
}

void CommandsTest::answers(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  ASSERT_EQ(write_file_bytes_atomic(scratch_.path() / "answers", text), "");
  setenv("KPZ_ANSWERS", (scratch_.path() / "answers").c_str(), 1);
}

std::vector<std::string> CommandsTest::box_lines(const std::string& captured) {
  return record_lines(captured, {"KPZBOX", "KPZDLG"});
}

std::vector<std::string> CommandsTest::lines_of(const std::filesystem::path& path) const {
  // An unreadable file gives one marker line, so it cannot pass for an empty file in a comparison.
  return read_text_lines(path).value_or(std::vector<std::string>{"<unreadable>"});
}

std::string CommandsTest::bytes_of(const std::filesystem::path& path) const {
  return read_file_bytes(path).value_or("<unreadable>");
}

void CommandsTest::touch(const std::filesystem::path& path) const {
  ASSERT_EQ(write_file_bytes_atomic(path, "x\r\n"), "");
}

}  // namespace kpz::test
