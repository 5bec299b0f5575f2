#include <gtest/gtest.h>

#include "embedment_harness.h"
#include "engines/embedment/gairyok.h"
#include "engines/embedment/levels.h"
#include "platform/textio.h"

using namespace kpz;
using namespace kpz::emb;

namespace {

// A GAIRYOK.DAT block in EPCALC's layout, datum 1.0 (levels 1 - depth).
const char* const kEmbedmentPart =
    "$ <根入れ長計算用>\r\n$ ************\r\n$ *  常  時  *\r\n$ ************\r\n"
    "$ 動水圧の作用の有無\r\n1\r\n"
    "$ その他外力\r\n2\r\n"
    "2.000000 -1.000000 10.000000 12.000000 -12.000000\r\n"
    "ボラード牽引力 $その他外力名称\r\n"
    "-3.000000 4.000000 5.000000 6.000000 24.000000\r\n"
    "船舶の牽引力による外力\r\n"
    "$ フリーアースサポート法根入れ計算用[主働側]\r\n2\r\n"
    "3.000000 -4.000000 2.000000 16.000000 0.0 0.0\r\n"
    "-4.000000 -9.000000 20.000000 30.000000 0.0 0.0\r\n"
    "$ フリーアースサポート法根入れ計算用[受働側]\r\n1\r\n"
    "-4.000000 -9.000000 0.000000 50.000000 0.0 0.0\r\n";

std::string cp932(const std::string& utf8) { return to_cp932(utf8).value(); }

GairyokReader reader(const std::string& utf8) { return GairyokReader(kit::LineReader(cp932(utf8))); }

struct DatumScope {
  explicit DatumScope(double d) { set_datum(d); }
  ~DatumScope() { set_datum(0.0); }
};

}  // namespace

TEST(Gairyok, EmbedmentPartTurnsLevelsIntoDepths) {
  DatumScope datum(1.0);
  auto in = reader(std::string("0\r\n") + kEmbedmentPart);
  EXPECT_EQ(in.header(), 0);
  PressureTable active{}, passive{};
  OtherForceSet forces{};
  EXPECT_EQ(in.read_embedment_block(active, passive, forces), 1);
  ASSERT_EQ(forces.force_count, 2);
  EXPECT_DOUBLE_EQ(forces.depth[0], -1.0);
  EXPECT_DOUBLE_EQ(forces.lever_arm[0], -1.0);
  EXPECT_DOUBLE_EQ(forces.entered_force[0], 10.0);
  EXPECT_DOUBLE_EQ(forces.force[0], 12.0);
  EXPECT_DOUBLE_EQ(forces.moment[1], 24.0);
  EXPECT_EQ(forces.name[0].view(), cp932("ボラード牽引力 $その他外力名称")) << "the whole line, as EPCALC wrote it";
  // 22 bytes: kept whole, not cut at 20.
  EXPECT_EQ(forces.name[1].view(), cp932("船舶の牽引力による外力"));
  ASSERT_EQ(active.row_count, 2);
  EXPECT_DOUBLE_EQ(active.rows[0].depth[0], -2.0);
  EXPECT_DOUBLE_EQ(active.rows[0].depth[1], 5.0);
  EXPECT_DOUBLE_EQ(active.rows[1].pressure[1], 30.0);
  ASSERT_EQ(passive.row_count, 1);
  EXPECT_DOUBLE_EQ(passive.rows[0].depth[1], 10.0);
}

TEST(Gairyok, ZeroCountsAndLongNames) {
  DatumScope datum(0.0);
  // No forces: the active count follows at once. A name over 32 bytes is cut on
  // a character boundary (17 double-byte characters are 34 bytes).
  auto in = reader("0\r\n0\r\n0\r\n1\r\n0.0 -1.0 1.0 2.0 0.0 0.0\r\n"
                   "0\r\n1\r\n1.0 2.0 3.0 4.0 5.0\r\nあいうえおかきくけこさしすせそたち\r\n"
                   "1\r\n0.0 -1.0 1.0 2.0 0.0 0.0\r\n0\r\n");
  PressureTable active{}, passive{};
  OtherForceSet forces{};
  EXPECT_EQ(in.read_embedment_block(active, passive, forces), 0);
  EXPECT_EQ(forces.force_count, 0);
  EXPECT_EQ(active.row_count, 0);
  EXPECT_EQ(passive.row_count, 1) << "the next data line was the passive count";
  EXPECT_EQ(in.read_embedment_block(active, passive, forces), 0);
  ASSERT_EQ(forces.force_count, 1);
  EXPECT_EQ(forces.name[0].view(), cp932("あいうえおかきくけこさしすせそた"));
  EXPECT_EQ(active.row_count, 1);
  EXPECT_EQ(passive.row_count, 0);
}

TEST(Gairyok, StressPartAndVirtualSeabed) {
  DatumScope datum(1.0);
  auto in = reader(
      "1\r\n0.0 -1.0 1.0 2.0 0.0 0.0\r\n1\r\n-1.0 -2.0 3.0 4.0 0.0 0.0\r\n"
      "$ 地盤反力計算用曲げモーメントデータ\r\n2\r\n"
      "3.000000 1.200000 2.911000 12.343000\r\n2 2.620000 11.109000 -1.400000 -0.800000 -3.668000 -8.887000\r\n"
      "1.200000 1.000000 12.343000 14.939000\r\n1 1.234000 0.0 -0.133000 0.0 -0.164000 0.0\r\n"
      "363.080000 370.080000 1663.166000 1700.166000\r\n"
      "$ 仮想海底面データ\r\n1 -7.000000 -7.000040 67.910000 67.910000 0.000000 72.000000 -7.000000\r\n");
  PressureTable active{}, passive{};
  LoadTable reaction{};
  VirtualSeabedRecord vs{};
  in.read_stress_block(active, passive, reaction, vs);
  EXPECT_EQ(active.row_count, 1);
  EXPECT_DOUBLE_EQ(passive.rows[0].depth[1], 3.0);
  ASSERT_EQ(reaction.row_count, 2);
  EXPECT_DOUBLE_EQ(reaction.rows[0].depth[0], -2.0);
  EXPECT_EQ(reaction.rows[0].layer_kind, 2);
  EXPECT_DOUBLE_EQ(reaction.rows[0].resultant[1], 11.109);
  EXPECT_DOUBLE_EQ(reaction.rows[0].lever_arm[0], -1.4);
  EXPECT_DOUBLE_EQ(reaction.rows[0].moment[1], -8.887);
  EXPECT_EQ(reaction.rows[1].layer_kind, 1);
  EXPECT_DOUBLE_EQ(reaction.totals[0], 363.08);
  EXPECT_DOUBLE_EQ(reaction.totals[1], 370.08);
  EXPECT_DOUBLE_EQ(reaction.totals[3], 1663.166);
  EXPECT_DOUBLE_EQ(reaction.totals[4], 1700.166);
  EXPECT_EQ(vs.kind, 1);
  EXPECT_DOUBLE_EQ(vs.layer_top_depth, 8.0);
  EXPECT_DOUBLE_EQ(vs.passive_bottom, 72.0);
  EXPECT_DOUBLE_EQ(vs.virtual_seabed_depth, 8.0);
}

TEST(Gairyok, ForcesSplitTheDeflectionTable) {
  DatumScope datum(0.0);
  // Rows (depths): 999.9 row down to 2, then 2..6 (0 -> 40) and 6..10 (40 -> 40).
  const std::string table = "3\r\n999.9 -2.0 0.0 0.0\r\n-2.0 -6.0 0.0 40.0\r\n-6.0 -10.0 40.0 40.0\r\n";
  struct Case {
    std::vector<double> force_depths;
    int rows;
    int inserted;
    std::vector<double> boundaries;  // bottoms of the rows
  } cases[] = {
      {{}, 3, 0, {2, 6, 10}},
      {{6.0}, 3, 0, {2, 6, 10}},              // on a row bottom: nothing inserted
      {{6.00005}, 3, 0, {2, 6, 10}},          // within 0.0001 m of it
      {{3.0, 3.0}, 4, 0, {2, 3, 6, 10}},      // two forces at one depth: one boundary
      {{1.0}, 4, 1, {1, 2, 6, 10}},           // above the loads: splits the first row
      {{1.0, 0.5}, 5, 2, {0.5, 1, 2, 6, 10}},
      {{8.0, 4.0}, 5, 0, {2, 4, 6, 8, 10}},
  };
  for (const auto& c : cases) {
    OtherForceSet forces{};
    forces.force_count = static_cast<int>(c.force_depths.size());
    for (int f = 0; f < forces.force_count; ++f) forces.depth[f] = c.force_depths[f];
    auto in = reader(table);
    LoadTable t{};
    EXPECT_EQ(in.read_deflection_block(t, forces), c.inserted) << c.force_depths.size();
    ASSERT_EQ(t.row_count, c.rows);
    for (int r = 0; r < c.rows; ++r) {
      EXPECT_NEAR(t.rows[r].depth[1], c.boundaries[r], 0.0001) << r;
      if (r + 1 < c.rows) {
        EXPECT_EQ(t.rows[r].depth[1], t.rows[r + 1].depth[0]) << "rows stay joined";
        EXPECT_EQ(t.rows[r].pressure[1], t.rows[r + 1].pressure[0]);
      }
    }
  }
  // The intensity at a split is interpolated: depth 3 lies a quarter down 2..6.
  OtherForceSet one{};
  one.force_count = 1;
  one.depth[0] = 3.0;
  auto in = reader(table);
  LoadTable t{};
  in.read_deflection_block(t, one);
  EXPECT_DOUBLE_EQ(t.rows[1].pressure[1], 10.0);
  EXPECT_DOUBLE_EQ(t.rows[2].pressure[0], 10.0);
  EXPECT_DOUBLE_EQ(t.rows[2].pressure[1], 40.0);
}

TEST(Gairyok, CountsOverTablesAndShortFilesAreRefused) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"0\r\n6\r\n", "(ERROR)-外力データファイル(GAIRYOK.DAT)のデータ数が不正です."},
      {"0\r\n0\r\n51\r\n", "(ERROR)-外力データファイル(GAIRYOK.DAT)のデータ数が不正です."},
      {"0\r\n0\r\n-1\r\n", "(ERROR)-外力データファイル(GAIRYOK.DAT)のデータ数が不正です."},
      {"0\r\n0\r\n2\r\n1.0 0.0 1.0 2.0 0.0 0.0\r\n", "(ERROR)-外力データファイル(GAIRYOK.DAT)のデータが不足しています."},
      {"0\r\n1\r\n1.0 2.0 3.0 4.0 5.0\r\n", "(ERROR)-外力データファイル(GAIRYOK.DAT)のデータが不足しています."},
      {"", "(ERROR)-外力データファイル(GAIRYOK.DAT)のデータが不足しています."},
  };
  for (const auto& c : cases) {
    ScratchFolder work;
    auto outcome = test::run_in_folder(work, "", [&] {
      auto in = reader(c.text);
      PressureTable active{}, passive{};
      OtherForceSet forces{};
      in.read_embedment_block(active, passive, forces);
    });
    EXPECT_EQ(outcome.exit_code, 1) << c.text;
    ASSERT_EQ(outcome.boxes.size(), 1u) << c.text;
    EXPECT_EQ(outcome.boxes[0], test::error_box(c.message)) << c.text;
  }
}
