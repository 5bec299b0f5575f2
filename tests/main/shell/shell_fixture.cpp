/*
 * Builds a program folder that the start routine accepts, and offers small helpers for disturbing
 * it. SetUp runs the base fixture first, then installs the tables and writes the three start-up
 * files. A test then removes or rewrites single files before it calls Main().
 */
#include "tests/main/shell/shell_fixture.h"

#include "platform/textio.h"

namespace kpz::test {

void ShellTest::SetUp() {
  MainProgramTest::SetUp();
  // The tie tables of the Load event, then the catalogues and templates of New.
  install({"TIRDD.DAT", "TIBL.DAT", "TIKBL.DAT", "TIROP.DAT", "HROKS.DAT", "YAITA.D01", "YAITA.D02", "YAITA.D03",
           "YAITA.D04", "YAITA.D05", "YAITA.C01", "YAITA.C02", "新規.vk3", "新規.vkg"});
  write_parical(" 0 ");
  ASSERT_EQ(write_text_lines(programs() / "SYSVER.DAT", {"\"1.2.3\",2024"}), "");
  ASSERT_EQ(write_text_lines(programs() / "Furyoku.dat",
                             {"港湾(kN/m3)", "砂質土,10.1", "粘性土,10.1", "河川(kN/m3)", "砂質土,9.8", "粘性土,9.8"}),
            "");
}

void ShellTest::write_parical(const std::string& flag_line) {
  ASSERT_EQ(write_text_lines(programs() / "PARICAL.DAT",
                             {"$提案モデル通常計算フラグ  0:OFF  1:ON", flag_line, "$(DelDD)根入れ長の増分", " .1 "}),
            "");
}

void ShellTest::install_renewer(int exit_code) {
  const auto path = programs() / "Renewer";
  // The script records its run under a relative name, so renewer_ran() finds it only if the
  // updater was started with the program folder as its current folder.
  ASSERT_EQ(write_file_bytes_atomic(path, "#!/bin/sh\necho ran > renewer_ran\nexit " + std::to_string(exit_code) + "\n"),
            "");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

bool ShellTest::renewer_ran() const { return exists("renewer_ran"); }

void ShellTest::touch(const std::string& name) { ASSERT_EQ(write_file_bytes_atomic(programs() / name, "x\r\n"), ""); }

}  // namespace kpz::test
