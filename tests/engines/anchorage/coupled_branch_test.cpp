// The coupled-pile branch's own steps: the soil on the cap, the soil column below
// it with N from cohesion, the bearing layer and toe checks, the pipe area, the
// installation method read, and the blocks' lines by case.

#include "engines/anchorage/coupled_branch.h"

#include <gtest/gtest.h>

#include "engines/anchorage/conditions.h"
#include "engines/anchorage/driver.h"
#include "platform/textio.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::hke;
namespace hb = kpz::kit::handover::hikae;

// The blocks are written in CP932, so each line is converted before it can be compared with the
// UTF-8 literals of this source.
std::vector<std::string> utf8_lines(const std::string& bytes) {
  std::vector<std::string> out;
  for (const std::string& line : kpz::split_lines(bytes)) out.push_back(kpz::from_cp932_lossy(line));
  return out;
}

// The diameters are in millimetres and the area in square metres: π / 4 · (0.6² − 0.576²) =
// 0.022167, which comes back rounded to 0.02217.
TEST(CoupledBranch, PipeAreaOfASixHundredMillimetrePipe) { EXPECT_DOUBLE_EQ(pipe_section_area(600.0, 576.0), 0.02217); }

// Sand 0–4 m (wet 18, submerged 9.9, saturated 20), clay 4–10 m, sand 10–30 m.
HkeSoilTable three_layers() {
  HkeSoilTable t;
  t.count = 3;
  const double tops[4] = {0, 4, 10, 30};
  for (int i = 0; i < 3; ++i) {
    HkeSoilLayer& l = t.layers[i];
    l.top = tops[i];
    l.bottom = tops[i + 1];
    l.thickness = l.bottom - l.top;
    l.unit_weight_wet = 18;
    l.unit_weight_submerged = 9.9;
    l.unit_weight_saturated = 20;
    l.unit_weight_used = 18;
    l.soil_kind = i == 1 ? 2 : 1;
    // Gives N = 10 and 50 to the sands and 0 to the clay, so that only the clay has to take its N
    // from the cohesion.
    l.mean_n = i == 1 ? 0.0 : 10.0 + 20 * i;
  }
  t.layers[1].cohesion = 30.0;  // at the reference depth 7 m, the clay's mid-depth
  t.layers[1].cohesion_gradient = 2.0;
  t.closing_depth = 30;
  return t;
}

TEST(CoupledBranch, SoilOnTheCapIsDividedAtTheWaterAndTheCapTop) {
  HkeConditions c;
  // The water at 1.0 and the cap top at 2.5 both lie inside the first sand, so one table layer
  // becomes two, 0–1.0 and 1.0–2.5. The soil below the cap top is no load on it and is left out.
  c.residual_water = 1.0;
  CoupledPileRecord r;
  r.cap_top = 2.5;
  collect_cap_soil(three_layers(), c, r);
  ASSERT_EQ(r.layer_count, 2);
  EXPECT_DOUBLE_EQ(r.layers[0].bottom, 1.0);
  EXPECT_DOUBLE_EQ(r.layers[0].unit_weight_load, 18.0);
  EXPECT_DOUBLE_EQ(r.layers[0].unit_weight_seismic, 18.0);
  EXPECT_DOUBLE_EQ(r.layers[1].top, 1.0);
  EXPECT_DOUBLE_EQ(r.layers[1].bottom, 2.5);
  // Below the water: submerged for the load, saturated for the inertia.
  EXPECT_DOUBLE_EQ(r.layers[1].unit_weight_load, 9.9);
  EXPECT_DOUBLE_EQ(r.layers[1].unit_weight_seismic, 20.0);
}

TEST(CoupledBranch, ClayWithoutNTakesItFromItsCohesionAndSandWithoutNStops) {
  HkeInput input;
  input.conditions.qu_divisor = 50.0;
  // The reference depth equals the clay's mid-depth, so the gradient adds nothing and the cohesion
  // there is 30 + 2 · (7 − 7) = 30.
  input.conditions.cohesion_reference = 7.0;
  input.conditions.residual_water = 1.0;
  input.land = three_layers();
  CoupledPileRecord r;
  r.cap_tie = 0.0;
  r.cap_bottom = 2.0;
  const HkeSoilTable soil = build_bearing_soil(input, r);
  // Divided at the water (1.0) and the cap bottom (2.0): the clay is the fourth layer.
  ASSERT_EQ(soil.count, 5);
  EXPECT_DOUBLE_EQ(soil.layers[3].top, 4.0);
  EXPECT_DOUBLE_EQ(soil.layers[3].mean_n, 3.0);  // c 30 with X 50
  EXPECT_EQ(r.piles[0].bearing_flag, 1);
  EXPECT_EQ(r.piles[1].bearing_flag, 1);

  kpz::test::EngineFolder folder;
  // Sand has no cohesion to derive N from, so a zero there stops the run instead of being replaced
  // as it is for clay.
  input.land.layers[0].mean_n = 0.0;
  auto outcome = kpz::test::run_engine_routine(folder.path(), "", [&] { build_bearing_soil(input, r); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], kpz::test::error_box("(ERROR)-陸側土層で砂層のN値が0.0になっています。"));
}

// Below the cap bottom at 2.0: a layer 2–20 m, the bearing layer 20–23 m, a layer below.
HkeSoilTable bearing_at_twenty(int push_mark_of_upper) {
  // Only the push marks are set: the caller's on the layer above and the bearing mark on 20–23 m.
  // The pull-out side stays unmarked, which lets the same table serve the tests of a pile without
  // a flagged layer.
  HkeSoilTable t;
  t.count = 4;
  const double tops[5] = {0, 2, 20, 23, 40};
  for (int i = 0; i < 4; ++i) {
    HkeSoilLayer& l = t.layers[i];
    l.top = tops[i];
    l.bottom = tops[i + 1];
    l.thickness = l.bottom - l.top;
    l.soil_kind = 1;
    l.mean_n = 20;
  }
  t.layers[1].negative_friction_push = push_mark_of_upper;
  t.layers[2].negative_friction_push = kMarkBearing;
  return t;
}

TEST(CoupledBranch, TheToeMustLieInTheFlaggedBearingLayer) {
  kpz::test::EngineFolder folder;
  PileSoilColumn column;
  bool negative = false;
  // The result is the bearing layer's index in the column, counted from 0. The column starts at
  // the cap bottom, so the table's layer 2 becomes the column's layer 1. A toe on the layer's
  // lower boundary, 23.0, still counts as inside.
  EXPECT_EQ(fill_pile_column(bearing_at_twenty(0), 2.0, 23.0, 0, column, negative), 1);
  EXPECT_EQ(column.count, 3);
  EXPECT_DOUBLE_EQ(column.layers[0].top, 2.0);
  // A push mark of 1 on the layer above reports negative friction through the last argument and
  // does not move the bearing layer.
  EXPECT_EQ(fill_pile_column(bearing_at_twenty(1), 2.0, 20.5, 0, column, negative), 1);
  EXPECT_TRUE(negative);
  // One toe half a metre below the bearing layer and one half a metre above it. Both lie in
  // ordinary soil of the table, yet the flag on 20–23 m rules them out.
  for (double toe : {23.5, 19.5}) {
    auto outcome = kpz::test::run_engine_routine(
        folder.path(), "", [&] { fill_pile_column(bearing_at_twenty(0), 2.0, toe, 0, column, negative); });
    EXPECT_EQ(outcome.exit_code, 1) << toe;
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], kpz::test::error_box("(ERROR)-杭の先端が支持層内に存在しません.")) << toe;
  }
}

TEST(CoupledBranch, WithoutAFlaggedLayerTheToeLayerBearsUnlessNegativeFrictionIsMarked) {
  kpz::test::EngineFolder folder;
  PileSoilColumn column;
  bool negative = false;
  // The pull-out pile has no flag: the layer holding its toe at 21.0 bears.
  EXPECT_EQ(fill_pile_column(bearing_at_twenty(0), 2.0, 21.0, 1, column, negative), 1);
  EXPECT_EQ(column.layers[1].mark, kMarkBearing);
  // A toe exactly on a layer boundary lies in the layer above it.
  EXPECT_EQ(fill_pile_column(bearing_at_twenty(0), 2.0, 23.0, 1, column, negative), 1);

  // Here the push pile loses its bearing mark while the layer above is marked for negative
  // friction. The fallback to the toe's layer, used for the pull-out pile above, is then refused.
  HkeSoilTable t = bearing_at_twenty(kMarkNegativeOnly);
  t.layers[2].negative_friction_push = 0;
  auto outcome =
      kpz::test::run_engine_routine(folder.path(), "", [&] { fill_pile_column(t, 2.0, 21.0, 0, column, negative); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0],
            kpz::test::error_box("(ERROR)-押込み杭の支持層がセットされていない場合、負の周面摩擦は検討できません。"));
}

TEST(CoupledBranch, TheLongestSoilTableFitsTheColumn) {
  kpz::test::EngineFolder folder;
  HkeSoilTable t;
  // The table is filled to its limit and the column starts at 0.0, so no layer is dropped on top.
  // The toe at 17.5 lies in the last layer, which has index 17.
  t.count = kMaxHkeSoilLayers;
  for (int i = 0; i < t.count; ++i) {
    t.layers[i].top = i;
    t.layers[i].bottom = i + 1;
    t.layers[i].thickness = 1;
  }
  PileSoilColumn column;
  bool negative = false;
  EXPECT_EQ(fill_pile_column(t, 0.0, 17.5, 0, column, negative), 17);  // 18 layers fit
  EXPECT_EQ(column.count, 18);
}

TEST(CoupledBranch, BlockLineCounts) {
  CoupledPileRecord r;
  // This count alone is set, and it gives the 3 × 2 layer lines; the block comes to 72 lines in
  // all.
  r.layer_count = 3;
  const std::vector<std::string> lines = utf8_lines(kpz::kit::handover::write_hikae_ecj_coupled(coupled_block(r)));
  // title, five lines, 3 × 2 layer lines, five lines, 2 × 4 kh lines, seven
  // lines, 2 × 18 pile lines and four last lines.
  EXPECT_EQ(lines.size(), 1u + 5 + 6 + 5 + 8 + 7 + 36 + 4);
  EXPECT_EQ(lines[0], "$ 控え組杭データ");
}

TEST(CoupledBranch, EveryBearingPassIsLabelledByItsOwnCase) {
  HkeConditions c;
  c.installation_method = 1;
  CoupledRun coupled;
  // Leaves out case index 1, so a label counted by position would read 2 for the second pass. The
  // label has to come from the pass's own k, as k + 1.
  for (int k : {0, 2}) {
    BearingPass& pass = coupled.passes.emplace_back();
    pass.k = k;
    for (PileBearingRecord& record : pass.records) record.soil.count = 1;
  }
  const std::string bytes = hb::write_bearing_block(bearing_block(coupled, c), 1);
  const std::vector<std::string> lines = utf8_lines(bytes);
  std::vector<std::string> cases;
  for (const std::string& line : lines)
    if (line.starts_with("$ケース")) cases.push_back(line);
  EXPECT_EQ(cases, (std::vector<std::string>{"$ケース1", "$ケース3"}));
  EXPECT_EQ(lines.back(), "0");
  kpz::kit::LineReader file(bytes);
  // The reader is told which cases to expect, and the second pass must come back with k = 2, not
  // with its position 1.
  const hb::BearingBlock read = hb::read_bearing_block(file, 1, {0, 2});
  EXPECT_FALSE(read.ended);
  EXPECT_EQ(read.passes[1].k, 2);
}

TEST(CoupledBranch, CastInPlacePilesAreRefusedWhenRead) {
  kpz::test::EngineFolder folder;
  const auto in =
      std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases/sample_coupled_piles_hikae/in/CAL_HKE.DAT";
  std::vector<std::string> lines;
  for (const std::string& line : kpz::split_lines(kpz::read_file_bytes(in).value()))
    lines.push_back(kpz::from_cp932_lossy(line));
  std::size_t method = 0;
  // Two searches in a row: the slope key is looked for only after the heading of the replacement
  // soil table, so an earlier line with the same key is not taken.
  while (method < lines.size() && lines[method].find("$土質定数データテーブル[置換え土層]") == std::string::npos)
    ++method;
  while (method < lines.size() && lines[method].find("$裏込め土勾配") == std::string::npos) ++method;
  ASSERT_LT(method + 1, lines.size());
  // The method line has no key to search by and is found only as the line after the slope. This
  // check makes sure the edit below hits it.
  ASSERT_EQ(lines[method + 1], " 1 ");
  lines[method + 1] = " 4 ";
  kpz::test::write_cp932_lines(folder / "CAL_HKE.DAT", lines);
  HkeInput input;
  auto outcome = kpz::test::run_engine_routine(folder.path(), "", [&] { read_cal_hke("CAL_HKE.DAT", input); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0],
            kpz::test::error_box("(ERROR)-場所打ち杭の支持力は計算できません.杭の施工方法を変更して下さい."));
}

}  // namespace

namespace {

TEST(CoupledBranch, RecordFromTheConditions) {
  // The surcharge flag 1 drops the surcharge to 0. The check coefficient is 0.15 times the factor
  // at two decimals, so 0.5 gives 0.075 and then 0.08. The pull pile's spring type is not its flag
  // copied: the flags 0 and 2 give 2, 1 and 0 give 1, 2 and 1 give 2.
  struct Case {
    int surcharge_flag, spring_push, spring_pull;
    double factor;
    double surcharge0, check;
    int pull_type;
  } cases[] = {{0, 0, 2, 1.0, 10.0, 0.15, 2}, {1, 1, 0, 0.5, 0.0, 0.08, 1}, {0, 2, 1, 1.0, 10.0, 0.15, 2}};
  for (const Case& t : cases) {
    kpz::hke::HikaeRun run;
    kpz::hke::HkeConditions& c = run.input.conditions;
    c.surcharge[0] = 10.0;
    c.surcharge[1] = 5.0;
    c.coupled_surcharge = {1.2, 1.0, 1.0};
    c.coupled_surcharge_flag = t.surcharge_flag;
    c.head_spring_flag[0] = t.spring_push;
    c.head_spring_flag[1] = t.spring_pull;
    c.design_seismic = 0.15;
    c.coupled_check_seismic = t.factor;
    c.coupled_pipes[1].material = 1;
    kpz::hke::CoupledPileRecord r;
    kpz::hke::fill_coupled_record(run, r);
    EXPECT_DOUBLE_EQ(r.surcharge[0], t.surcharge0);
    EXPECT_DOUBLE_EQ(r.factored_surcharge[0], t.surcharge0 * 1.2);
    // The third case starts from the first surcharge, 10, and not from the second, 5; its factor
    // is 1.0.
    EXPECT_DOUBLE_EQ(r.factored_surcharge[2], t.surcharge0);
    EXPECT_DOUBLE_EQ(r.check_seismic, t.check);
    EXPECT_EQ(r.spring_type[0], t.spring_push);
    EXPECT_EQ(r.spring_type[1], t.pull_type);
    EXPECT_EQ(r.piles[1].material, 2);  // the grade code + 1
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The coupled-pile example's HIKAE inputs with the value of the lines whose key
// contains each given key replaced (an empty value removes the line).
kpz::test::EngineOutcome run_example(const std::vector<std::pair<std::string, std::string>>& values,
                                     const ScratchFolder& work) {
  const fs::path in = fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases/coupled_piles_decomposition_hikae/in";
  for (const char* name : {"TIRDD.DAT", "TIBL.DAT", "HROKS.DAT", "KOKENSW.DAT"})
    fs::copy_file(kpz::test::kPrograms / name, work.path() / name, fs::copy_options::overwrite_existing);
  for (const char* name : {"CAL_FILE.INF", "NEIRE.DAT"})
    fs::copy_file(in / name, work.path() / name, fs::copy_options::overwrite_existing);
  std::vector<std::string> lines;
  for (const std::string& line : kpz::split_lines(kpz::read_file_bytes(in / "CAL_HKE.DAT").value()))
    lines.push_back(kpz::from_cp932_lossy(line));
  // A value goes to every line that contains its key, so one entry can change both piles. The keys
  // must contain the '$', because the text from there on is kept behind the new value.
  for (const auto& [key, value] : values)
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(key) != std::string::npos) {
        if (value.empty())
          lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i--));
        else
          lines[i] = value + " " + lines[i].substr(lines[i].find('$'));
      }
  kpz::test::write_cp932_lines(work.path() / "CAL_HKE.DAT", lines);
  return kpz::test::run_in_folder(work, "", [] { kpz::hke::run_anchorage_calculation(); });
}

TEST(CoupledBranch, AnUnknownKhSwitchStopsOnlyTheElasticAnalysis) {
  const std::string message = "(ERROR)-指定されたスイッチでは、横方向地盤反力係数(Kh)が計算できません.";
  {
    ScratchFolder work;
    const auto outcome = run_example({{"$kh計算SW", "9"}, {"$Ｎ値", ""}, {"$控え組杭計算方法", "1"}}, work);
    EXPECT_EQ(outcome.exit_code, 1);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], kpz::test::error_box(message));
  }
  ScratchFolder work;
  // The same switch, now with calculation method 0: the run must reach its end without a message,
  // since Kh is asked for only by the elastic analysis.
  const auto outcome = run_example({{"$kh計算SW", "9"}, {"$Ｎ値", ""}, {"$控え組杭計算方法", "0"}}, work);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_TRUE(outcome.boxes.empty());
}

TEST(CoupledBranch, PilesAtTheSameRakeAreRefusedByTheRun) {
  ScratchFolder work;
  // The key matches the rake lines of both piles. Two vertical piles have no horizontal part in
  // their axial forces, so a horizontal load cannot be divided between them.
  const auto outcome = run_example({{"$傾斜角", "0.0"}}, work);
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("傾斜角の和が0度"), std::string::npos);
}

}  // namespace
