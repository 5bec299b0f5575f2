/*
 * Tests how program names, file names and the per-user work folder are resolved. The file tests
 * run in scratch folders of their own. The work folder test steers per_user_work_folder through
 * XDG_DATA_HOME, so the variable must be set before that call.
 */
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

using namespace kpz;

TEST(ProgramNames, EverySpellingMeansOneExecutable) {
  EXPECT_EQ(canonical_program_name("framesol.exe"), "FRAMESOL");
  EXPECT_EQ(canonical_program_name("FRAMESOL.exe"), "FRAMESOL");
  EXPECT_EQ(canonical_program_name("PMTRIAL.exe"), "PMTRIAL");
  // The canonical spelling is not plain upper case, so upper-casing the input would break this
  // name.
  EXPECT_EQ(canonical_program_name("Renewer.exe"), "Renewer");
  EXPECT_EQ(canonical_program_name("PGSHOW.EXE"), "PGSHOW");
  EXPECT_FALSE(canonical_program_name("../EPCALC"));
  EXPECT_FALSE(canonical_program_name("bash"));
}

TEST(Files, FoundRegardlessOfLetterCase) {
  ScratchFolder dir;
  write_file_bytes_atomic(dir / "Furyoku.dat", "x");
  EXPECT_EQ(find_file_nocase(dir.path(), "FURYOKU.DAT"), dir / "Furyoku.dat");
  EXPECT_EQ(find_file_nocase(dir.path(), "Furyoku.dat"), dir / "Furyoku.dat");
  EXPECT_FALSE(find_file_nocase(dir.path(), "none.dat"));
}

TEST(WorkFolder, PerUserFolderLinksDataAndCopiesRewrittenFiles) {
  ScratchFolder programs, data;
  write_file_bytes_atomic(programs / "PARICAL.DAT", "0\r\n");
  write_file_bytes_atomic(programs / "YAITA.D01", "t\r\n");
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  auto work = per_user_work_folder(programs.path());
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(work, data / "Rqd_win3");
  EXPECT_TRUE(std::filesystem::is_symlink(work / "YAITA.D01"));
  // A copy lets the user's PARICAL.DAT differ from the one in the program folder, as the rewrite
  // to "1" below does.
  EXPECT_FALSE(std::filesystem::is_symlink(work / "PARICAL.DAT"));
  // A second start keeps the user's own copy.
  write_file_bytes_atomic(work / "PARICAL.DAT", "1\r\n");
  per_user_work_folder(programs.path());
  EXPECT_EQ(*read_file_bytes(work / "PARICAL.DAT"), "1\r\n");
}
