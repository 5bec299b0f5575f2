#include "tests/main/shell/shell_fixture.h"

#include <QApplication>

#include <cstdlib>
#include <sstream>

#include "platform/paths.h"
#include "platform/textio.h"
#include "tests/support/headless.h"

namespace kpz::test {

void ShellTest::SetUpTestSuite() { ensure_test_application(); }

void ShellTest::SetUp() {
  std::error_code ec;
  for (const char* folder : {"programs", "config", "run"}) std::filesystem::remove_all(scratch_.path() / folder, ec);
  std::filesystem::create_directories(programs());
  std::filesystem::create_directories(scratch_.path() / "config");
  std::filesystem::create_directories(scratch_.path() / "run");
  setenv("XDG_CONFIG_HOME", (scratch_.path() / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (scratch_.path() / "run").c_str(), 1);
  set_program_folder(programs());
  set_work_folder(programs());
  // The tie tables of the Load event, then the catalogues and templates of New.
  for (const char* table : {"TIRDD.DAT", "TIBL.DAT", "TIKBL.DAT", "TIROP.DAT", "HROKS.DAT", "YAITA.D01", "YAITA.D02",
                            "YAITA.D03", "YAITA.D04", "YAITA.D05", "YAITA.C01", "YAITA.C02", "新規.vk3", "新規.vkg"})
    std::filesystem::copy_file(std::filesystem::path(KPZ_BIN_DIR) / table, programs() / table);
  write_parical(" 0 ");
  ASSERT_EQ(write_text_lines(programs() / "SYSVER.DAT", {"\"1.2.3\",2024"}), "");
  ASSERT_EQ(write_text_lines(programs() / "Furyoku.dat",
                             {"港湾(kN/m3)", "砂質土,10.1", "粘性土,10.1", "河川(kN/m3)", "砂質土,9.8", "粘性土,9.8"}),
            "");
}

void ShellTest::TearDown() {
  std::error_code ec;
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
}

void ShellTest::write_parical(const std::string& flag_line) {
  ASSERT_EQ(write_text_lines(programs() / "PARICAL.DAT",
                             {"$提案モデル通常計算フラグ  0:OFF  1:ON", flag_line, "$(DelDD)根入れ長の増分", " .1 "}),
            "");
}

void ShellTest::install_renewer(int exit_code) {
  const auto path = programs() / "Renewer";
  ASSERT_EQ(write_file_bytes_atomic(path, "#!/bin/sh\necho ran > renewer_ran\nexit " + std::to_string(exit_code) + "\n"),
            "");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

bool ShellTest::renewer_ran() const { return exists("renewer_ran"); }

void ShellTest::touch(const std::string& name) { ASSERT_EQ(write_file_bytes_atomic(programs() / name, "x\r\n"), ""); }

std::vector<std::string> ShellTest::box_lines(const std::string& captured) {
  return record_lines(captured, {"KPZBOX"});
}

}  // namespace kpz::test
