// Decided and design distance and the tie inclination, against hand numbers:
// max(14.2, 15.7, 15.1) = 15.7 rounded up to 0.5 m is 16.0; atan(1.0/15.7) = 3.644°.

#include "engines/anchorage/tie_length.h"

#include <gtest/gtest.h>

#include "engines/kit/rounding.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

kpz::hke::HkeConditions all_cases() {
  kpz::hke::HkeConditions c;
  c.situation_count = 2;
  c.traction_flag = 1;
  c.traction_anchorage_flag = 1;
  c.distance_unit = 0.5;
  c.tie_angle_section = 5.0;
  return c;
}

TEST(TieLength, DecidedAndDesignDistance) {
  kpz::kit::set_rounding_method(1);
  auto c = all_cases();
  const auto r = kpz::hke::decide_tie_length(c, {14.2, 15.7, 15.1});
  EXPECT_DOUBLE_EQ(r.decided, 15.7);
  EXPECT_DOUBLE_EQ(r.design, 16.0);
  EXPECT_DOUBLE_EQ(c.tie_angle_section, 5.0);  // an anchor pile without a fixed tie keeps its input
  EXPECT_EQ(kpz::hke::write_t_len_line(r), "T_LEN,14.200,15.700,15.100,16.000\r\n");
  EXPECT_EQ(kpz::hke::write_decided_tie_length(r),
            kpz::to_cp932_lossy("$ 決定タイ材長さデータ") + "\r\n14.200000 15.700000 15.100000 15.700000 16.000000\r\n");
}

TEST(TieLength, GivenDistanceAndCasesNotTaken) {
  auto c = all_cases();
  c.traction_anchorage_flag = 0;
  c.distance_given = 1;
  c.given_distance = 17.0;
  const auto r = kpz::hke::decide_tie_length(c, {14.2, 15.7, 19.0});
  EXPECT_DOUBLE_EQ(r.distance[2], 0.0);
  EXPECT_DOUBLE_EQ(r.decided, 15.7);
  EXPECT_DOUBLE_EQ(r.design, 17.0);
  // A distance on the unit stays there, also a float step above it.
  c.distance_given = 0;
  EXPECT_DOUBLE_EQ(kpz::hke::decide_tie_length(c, {15.000000000000002, 14.0, 0}).design, 15.0);
}

// A case's distance or the given design distance at or below 0 stops the run naming
// it and its case; a case not taken is not looked at.
TEST(TieLength, ADistanceAtOrBelowZeroStopsNamingItsCase) {
  struct Case {
    kpz::hke::ByCase distance;
    int given;
    double given_distance;
    const char* box;
  };
  const Case cases[] = {
      {{-3.5, 15.7, 15.1}, 0, 0, "(ERROR)-前面矢板-控え工間距離[常時]が-3.500mで、0以下です.入力値を確認して下さい."},
      {{14.2, 0, 15.1}, 0, 0, "(ERROR)-前面矢板-控え工間距離[地震時]が0.000mで、0以下です.入力値を確認して下さい."},
      {{14.2, 15.7, -0.001},
       0,
       0,
       "(ERROR)-前面矢板-控え工間距離[けん引時]が-0.001mで、0以下です.入力値を確認して下さい."},
      {{14.2, 15.7, 15.1}, 1, 0, "(ERROR)-前面矢板-控え工間距離(入力値)が0.000mで、0以下です.入力値を確認して下さい."},
      {{14.2, 15.7, 15.1},
       1,
       -2,
       "(ERROR)-前面矢板-控え工間距離(入力値)が-2.000mで、0以下です.入力値を確認して下さい."},
  };
  for (const Case& t : cases) {
    auto c = all_cases();
    c.distance_given = t.given;
    c.given_distance = t.given_distance;
    ScratchFolder work;
    const auto outcome = kpz::test::run_in_folder(work, "", [&] { kpz::hke::decide_tie_length(c, t.distance); });
    EXPECT_EQ(outcome.exit_code, 1) << t.box;
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{kpz::test::error_box(t.box)});
  }
  auto c = all_cases();
  c.traction_anchorage_flag = 0;
  EXPECT_DOUBLE_EQ(kpz::hke::decide_tie_length(c, {14.2, 15.7, -1.0}).decided, 15.7);
}

TEST(TieLength, SlabTieInclination) {
  kpz::kit::set_rounding_method(1);
  auto c = all_cases();
  c.anchorage_type = 1;
  c.slab_tie = 1.0;
  kpz::hke::decide_tie_length(c, {14.2, 15.7, 15.1});
  EXPECT_DOUBLE_EQ(c.tie_angle_section, 3.644);
}

}  // namespace
