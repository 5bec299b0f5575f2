/*
 * Checks the rounding, column-fitting and Furyoku-file helpers against small tables of worked
 * values. The rounding test drives a global switch and restores it afterwards. The parsing tests
 * write their own files into a scratch folder, while the last test loads the installed file into
 * the global FuryokuJk.
 */
#include <gtest/gtest.h>

#include "main/model/app_state.h"
#include "main/model/helpers.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

using namespace kpz;

namespace {

struct MarumeCase {
  double x, n, rule_a, rule_b;
};

}  // namespace

// The worked numbers of the project's two rounding rules.
TEST(Marume, FollowsTheProjectRoundingSwitch) {
  // Rule A takes halves to the even digit (2.5 gives 2), rule B away from zero (3). Rule A also
  // treats 3.49995 and 2.50005 as halves, giving 4 and 2, where B gives 3 for both. A negative n
  // rounds left of the point: -1 takes 123.456 to 120.
  const MarumeCase cases[] = {
      {2.5, 0, 2, 3},         {3.5, 0, 4, 4},       {-2.5, 0, -2, -3},  {0.125, 2, 0.12, 0.13},
      {0.285, 2, 0.28, 0.29}, {1.005, 2, 1, 1.01},  {3.49995, 0, 4, 3}, {2.50005, 0, 2, 3},
      {0.05, 1, 0, 0.1},      {123.456, -1, 120, 120}, {0, 2, 0, 0},
  };
  const auto saved = AppState.rounding_switch;
  for (const auto& c : cases) {
    AppState.rounding_switch = 0;
    EXPECT_DOUBLE_EQ(marume(c.x, c.n), c.rule_a) << c.x << " " << c.n;
    AppState.rounding_switch = 1;
    EXPECT_DOUBLE_EQ(marume(c.x, c.n), c.rule_b) << c.x << " " << c.n;
  }
  AppState.rounding_switch = saved;
}

TEST(AddSpace, FitsTextIntoByteColumns) {
  // Widths count bytes: the three kanji need 6, so width 5 yields only blanks. Mode 1 pads on the
  // right, mode 0 on the left.
  struct Case {
    const char* text;
    int width, mode;
    const char* result;
  } cases[] = {
      {"ABC", 5, 1, "ABC  "},    {"ABC", 5, 0, "  ABC"},   {" ABC ", 3, 1, "ABC"},
      {"鋼矢板", 5, 1, "     "}, {"鋼矢板", 6, 0, "鋼矢板"}, {"ﾀｲﾛｯﾄﾞ", 7, 1, "ﾀｲﾛｯﾄﾞ "},
  };
  for (const auto& c : cases) {
    std::string out;
    add_space(c.text, c.width, c.mode, out);
    EXPECT_EQ(out, c.result) << c.text << " " << c.width;
  }
  EXPECT_EQ(get_byte_len("ﾀｲ材"), 4);
}

TEST(Furyoku, ReadsTheFourValuesWhateverTheHeadings) {
  ScratchFolder dir;
  kpz::write_text_lines(dir / "Furyoku.dat", {"# 港湾", "砂,10.1", "粘土,10.05", "#河川", "砂,9.8", "粘土,9.81"});
  FuryokuValues v;
  ASSERT_TRUE(parse_furyoku(dir / "Furyoku.dat", v));
  EXPECT_DOUBLE_EQ(v.port_sand, 10.1);
  EXPECT_DOUBLE_EQ(v.port_clay, 10.05);
  EXPECT_DOUBLE_EQ(v.river_sand, 9.8);
  EXPECT_DOUBLE_EQ(v.river_clay, 9.81);
}

TEST(Furyoku, RefusesShortAndGarbledFiles) {
  ScratchFolder dir;
  FuryokuValues v{1, 2, 3, 4};
  kpz::write_text_lines(dir / "short.dat", {"h", "a,1", "b,2", "h"});
  EXPECT_FALSE(parse_furyoku(dir / "short.dat", v));
  kpz::write_text_lines(dir / "bad.dat", {"h", "a,1", "b", "h", "c,3", "d,4"});
  EXPECT_FALSE(parse_furyoku(dir / "bad.dat", v));
  EXPECT_FALSE(parse_furyoku(dir / "missing.dat", v));
  // 1e400 overflows a double, while 1e16 is finite and must still be refused for its size.
  for (const char* value : {"1e400", "-1e400", "-inf", "nan", "abc", "1e16"}) {
    kpz::write_text_lines(dir / "huge.dat", {"h", "a,1", std::string("b,") + value, "h", "c,3", "d,4"});
    EXPECT_FALSE(parse_furyoku(dir / "huge.dat", v)) << value;
  }
  EXPECT_DOUBLE_EQ(v.port_sand, 1);
}

TEST(Furyoku, InstalledFileHoldsSeaAndFreshWater) {
  ASSERT_TRUE(load_furyoku(KPZ_INSTALLED_DIR));
  EXPECT_DOUBLE_EQ(FuryokuJk.port_sand, 10.1);
  EXPECT_DOUBLE_EQ(FuryokuJk.port_clay, 10.1);
  EXPECT_DOUBLE_EQ(FuryokuJk.river_sand, 9.8);
  EXPECT_DOUBLE_EQ(FuryokuJk.river_clay, 9.8);
}
