// The names PMTRIAL derives from line 1 of CECJDATA.

#include <gtest/gtest.h>

#include "frame/pmtrial/names.h"
#include "platform/textio.h"

using namespace kpz;
using namespace kpz::frame;

namespace {

std::string cp(const std::string& utf8) { return to_cp932_lossy(utf8); }

}  // namespace

TEST(PmtrialNames, SplitAtTheLastDotOfTheFileName) {
  const struct {
    const char* path;
    const char* base;
    const char* extension;
  } cases[] = {
      {"C:\\work\\quay_pari.CSV", "C:\\work\\quay_pari", ".CSV"},
      {"/home/kpz/岸壁_pari.CSV", "/home/kpz/岸壁_pari", ".CSV"},
      {"quay.v2_pari.CSV", "quay.v2_pari", ".CSV"},
      // A "." in a folder's name is no extension; the whole name then has none.
      {"/data/proj.2026/quay_pari", "/data/proj.2026/quay_pari", ""},
      {"C:\\proj.a\\quay", "C:\\proj.a\\quay", ""},
      {"quay_pari", "quay_pari", ""},
      // "ソ" ends in the byte of "\": it is no folder separator.
      {"ソ.a\\x", "ソ.a\\x", ""},
      {"ソ.CSV", "ソ", ".CSV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const ResultNames names = split_result_path(cp(c.path));
    EXPECT_EQ(names.base, cp(c.base));
    EXPECT_EQ(names.extension, cp(c.extension));
  }
}

TEST(PmtrialNames, ResultFilesAndTablesBesideTheProject) {
  const ResultNames names = split_result_path("C:\\work\\quay_pari.CSV");
  EXPECT_EQ(state_title(names, 0), "C:\\work\\quay_pari_0.CSV");
  EXPECT_EQ(state_title(names, 1), "C:\\work\\quay_pari_1.CSV");
  EXPECT_EQ(virtual_beam_table_name(names), cp("C:\\work\\quay_pari_仮想ばり法結果.csv"));
  EXPECT_EQ(section_check_table_name(names), cp("C:\\work\\quay_pari_断面照査.csv"));
  const ResultNames bare = split_result_path("/p.q/quay");
  EXPECT_EQ(state_title(bare, 1), "/p.q/quay_1");
}
