/*
 * Gives each command test a scratch program folder, starts the main program in it, and swaps the
 * real input pages for one that only counts fills and stores. The page registry and the partial
 * factors live outside the fixture, so they are cleared here between tests. SetUp must come before
 * start(), which needs the installed tables.
 */
#include "tests/main/shell/commands_fixture.h"

#include "main/catalogues/gamma.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/pages/page_registry.h"
#include "main/shell/project_commands.h"
#include "platform/textio.h"

namespace kpz::test {

void CommandsTest::SetUp() {
  MainProgramTest::SetUp();
  std::filesystem::create_directories(projects());
  install({"TIRDD.DAT", "TIBL.DAT", "TIKBL.DAT", "TIROP.DAT", "HROKS.DAT", "YAITA.D01", "YAITA.D02", "YAITA.D03",
           "YAITA.D04", "YAITA.D05", "YAITA.C01", "YAITA.C02", "新規.vk3", "新規.vkg", "SYSVER.DAT", "Furyoku.dat",
           "PARICAL.DAT", "YAITA.FDM"});
  project_dialog() = {};
  GammaJk = {};
}

void CommandsTest::fresh() {
  // The window and registry go before the folders do; the two counters keep their values.
  TearDown();
  for (const char* folder : {"programs", "projects", "config", "run"})
    std::filesystem::remove_all(scratch() / folder);
  SetUp();
}

void CommandsTest::TearDown() {
  started_ = {};
  page_registry().clear();
  MainProgramTest::TearDown();
}

Form1& CommandsTest::start() {
  started_ = Main();
  EXPECT_NE(started_.window, nullptr);
  // In place of the pages: a page that counts what the commands ask of it.
  PageRegistry& pages = page_registry();
  // Done after Main(), so whatever the start's own New asked of the pages is not counted.
  pages.clear();
  pages.add({"counting", -1, [this](const DesignData&) { ++fills_of_all_pages; },
             [this](DesignData&) { ++stores_of_all_pages; }, {}});
  pages.calc_mode = [](int mode) { ProjectInfo.calc_mode = static_cast<std::int16_t>(mode); };
  return *started_.window;
}

std::vector<std::string> CommandsTest::lines_of(const std::filesystem::path& path) const {
  // An unreadable file gives a marker line, so a comparison fails visibly.
  return read_text_lines(path).value_or(std::vector<std::string>{"<unreadable>"});
}

std::string CommandsTest::bytes_of(const std::filesystem::path& path) const {
  return read_file_bytes(path).value_or("<unreadable>");
}

void CommandsTest::touch(const std::filesystem::path& path) const {
  ASSERT_EQ(write_file_bytes_atomic(path, "x\r\n"), "");
}

}  // namespace kpz::test
