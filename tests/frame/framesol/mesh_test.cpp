// Mesh generation: levels, load pieces, element counts, tie nodes and springs.

#include <gtest/gtest.h>

#include <cmath>

#include "frame/framesol/size_limits.h"
#include "tests/frame/framesol/caldata_fixture.h"

namespace kpz::test {
namespace {

using framesol::FrameModel;

// Checks the mesh that build_mesh lays over a model read from the fixture, and calls the helpers
// for level lists, batter factors and size limits directly. Nodes and elements count from 1: down
// the wall from its top to level 0, on through the embedded part to the toe, then along the
// anchorage. Loads, tie and springs refer to these numbers, so most expectations are index sums
// built from the element counts. Input that cannot be meshed ends in a FrameStop, and its reason
// is compared.
constexpr double kDegree = 3.1415927410125732 / 180.0;

// Searches the part of the wall from its top down to level 0. Nodes count from 1, so 0 can stand
// for no node at this level.
int wall_node_at(const FrameModel& m, double level) {
  for (int n = 1; n <= m.upper_element_count + 1; ++n)
    if (std::fabs(m.node_level[n] - level) < 1e-9) return n;
  return 0;
}

TEST(LevelLists, SortingKeepsEqualLevelsAndCleaningKeepsTheLastOfARun) {
  std::vector<double> levels{1.0, 3.0, 2.0, 3.0, -1.0};
  framesol::sort_levels_descending(levels);
  EXPECT_EQ(levels, (std::vector<double>{3.0, 3.0, 2.0, 1.0, -1.0}));
  framesol::remove_duplicate_levels(levels);
  EXPECT_EQ(levels, (std::vector<double>{3.0, 2.0, 1.0, -1.0}));

  // Levels less than 1e-14 apart count as one: 5e-15 is below that and 2e-14 above. Both
  // differences survive in a double, whose steps just above 5.0 are about 9e-16.
  std::vector<double> close{5.0 + 5e-15, 5.0};
  framesol::remove_duplicate_levels(close);
  EXPECT_EQ(close, std::vector<double>{5.0});
  std::vector<double> apart{5.0 + 2e-14, 5.0};
  framesol::remove_duplicate_levels(apart);
  EXPECT_EQ(apart.size(), 2u);
  // A run of three closer than 1e-14 pair by pair keeps only its last level.
  std::vector<double> run{1.0 + 1.6e-14, 1.0 + 8e-15, 1.0};
  framesol::remove_duplicate_levels(run);
  EXPECT_EQ(run, std::vector<double>{1.0});
  // The removal mark takes a genuine level at or below -990 with it.
  std::vector<double> deep{0.0, -995.0};
  framesol::remove_duplicate_levels(deep);
  EXPECT_EQ(deep, std::vector<double>{0.0});
}

TEST(Mesh, WallLevelsTieNodesAndLoadPieces) {
  struct Case {
    const char* name;
    double tie;
    std::vector<std::pair<double, double>> points;
    std::vector<std::array<double, 4>> loads;
    int upper;
    double tie_node_level;
    int pieces;
  };
  // The 10 m wall has a grid of 50 steps of 0.2 m, and a level off the grid adds a node. So 3.05
  // gives 51 elements, and a load from 6.1 to 6.0 gets a node at 6.1 and covers just the one
  // element below it. A load becomes one piece per element it covers, (6 - 2) / 0.2 = 20.
  const Case cases[] = {
      {"tie on a grid level", 8.0, {}, {}, 50, 8.0, 0},
      // 10 - 14 x 0.2 is 7.199999999999999: 7.2 goes as its near-duplicate.
      {"tie beside a grid level", 7.2, {}, {}, 50, 10.0 - 14 * (10.0 / 50.0), 0},
      {"point load between grid levels", 8.0, {{3.05, 8.0}}, {}, 51, 8.0, 0},
      {"distributed load over 20 elements", 8.0, {}, {{6.0, 10.0, 2.0, 30.0}}, 50, 8.0, 20},
      {"distributed load within one element", 8.0, {}, {{6.1, 10.0, 6.0, 30.0}}, 51, 8.0, 1},
      {"distributed load of no length", 8.0, {}, {{5.0, 10.0, 5.0, 30.0}}, 50, 8.0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Caldata c;
    c.wall_tie_level = k.tie;
    c.point_loads = k.points;
    c.distributed_loads = k.loads;
    framesol::ControlValues control;
    auto m = built_model(c, &control);
    EXPECT_EQ(m->upper_element_count, k.upper);
    // Exact on purpose: of two near-equal levels the lower one stays, and the tie must still find
    // that node although its own level 7.2 has left the list.
    EXPECT_EQ(m->node_level[m->wall_tie_node], k.tie_node_level);
    EXPECT_EQ(control.upper_load_piece_count, k.pieces);
    // The embedded part adds one piece per element behind those of the upper wall.
    EXPECT_EQ(m->load_piece_count, k.pieces + m->embedded_element_count);
    for (int n = 1; n <= m->upper_element_count; ++n) EXPECT_GT(m->node_level[n], m->node_level[n + 1]);
    EXPECT_NEAR(m->node_level[m->upper_element_count + 1], 0.0, 1e-14);
  }
}

TEST(Mesh, PointLoadNodeAndTheIntensitiesOfTheLoadPieces) {
  Caldata c;
  c.point_loads = {{3.05, 8.0}};
  c.distributed_loads = {{6.0, 10.0, 2.0, 30.0}};
  auto m = built_model(c);
  const int node = m->point_load_node[1];
  EXPECT_EQ(m->node_level[node], 3.05);
  EXPECT_NEAR(m->node_level[node - 1], 3.2, 1e-12);
  EXPECT_NEAR(m->node_level[node + 1], 3.0, 1e-12);
  // The piece from 4.2 to 4.0 carries 19 and 20 kN/m2.
  bool found = false;
  for (int p = 1; p <= 20; ++p) {
    // An element has the number of its upper node, so the pieces start at the node on level 6.0
    // and go down one by one. The intensity grows by (30 - 10) / 4 = 5 per metre: 10 + 1.8 x 5 =
    // 19 at level 4.2.
    EXPECT_EQ(m->load_piece_element[p], wall_node_at(*m, 6.0) + p - 1);
    if (std::fabs(m->load_piece_top_level[p] - 4.2) > 1e-9) continue;
    found = true;
    EXPECT_NEAR(m->load_piece_bottom_level[p], 4.0, 1e-12);
    EXPECT_NEAR(m->load_piece_top_intensity[p], 19.0, 1e-9);
    EXPECT_NEAR(m->load_piece_bottom_intensity[p], 20.0, 1e-9);
  }
  // Without this the loop could pass by skipping every piece.
  EXPECT_TRUE(found);
}

TEST(Mesh, EmbeddedElementCountFollowsTheStartEmbedment) {
  struct Case {
    double embedment;
    int elements;
  };
  // The counts fit steps of about 0.1 m, rounded to the nearest whole number, with 100 as the
  // least: 7.3 m would give 73 and gets 100, 12.34 m gives 123. By the same rule 35.06 m below
  // becomes 351, one over the limit.
  for (const Case& k : {Case{7.3, 100}, Case{12.34, 123}, Case{35.0, 350}}) {
    Caldata c;
    c.embedment = k.embedment;
    auto m = built_model(c);
    EXPECT_EQ(m->embedded_element_count, k.elements);
    const int toe = m->wall_node_count();
    EXPECT_NEAR(m->node_level[toe], -k.embedment, 1e-12);
    EXPECT_NEAR(m->element_length[toe - 1], k.embedment / k.elements, 1e-12);
    // The springs begin at the node on level 0, which the upper and embedded parts share, so there
    // is one more spring than embedded elements.
    EXPECT_EQ(m->wall_spring_node[1], m->upper_element_count + 1);
    EXPECT_EQ(m->wall_spring_node[k.elements + 1], toe);
  }
  Caldata over;
  over.embedment = 35.06;
  EXPECT_EQ(stop_reason([&] { built_model(over); }), "根入れ長が長すぎます。   351  >   350");
}

TEST(Mesh, EmbeddedLoadRunsToTheToeIntensityOfItsMode) {
  Caldata c;  // c1 18, c2 0.3, c3 0.5, c4 20, c5 5
  c.embedded_pattern = 1;
  auto m = built_model(c);
  // Mode 1 works the toe value out from the embedment: 18 x (0.3 - 0.5) x 7.3 + 20 = -6.28. Mode 2
  // ends at 0, and mode 3 keeps the fifth coefficient as read.
  const double toe = 18.0 * (0.3 - 0.5) * 7.3 + 20.0;
  EXPECT_DOUBLE_EQ(m->embedded_load_coef[5], toe);
  const int last = m->load_piece_count;
  EXPECT_NEAR(m->load_piece_bottom_intensity[last], toe, 1e-12);
  // With no load on the upper wall, piece 1 is already the first embedded one.
  EXPECT_EQ(m->load_piece_top_intensity[1], 20.0);
  c.embedded_pattern = 2;
  m = built_model(c);
  EXPECT_EQ(m->embedded_load_coef[5], 0.0);
  c.embedded_pattern = 3;
  m = built_model(c);
  EXPECT_EQ(m->embedded_load_coef[5], 5.0);
  EXPECT_NEAR(m->load_piece_bottom_intensity[m->load_piece_count], 5.0, 1e-12);
}

TEST(Mesh, AnchorMemberAndItsTieNode) {
  Caldata c;  // head 8, toe -2: 100 elements of 0.1 m
  auto m = built_model(c);
  const int head = m->wall_node_count() + 1;
  EXPECT_EQ(m->anchor_element_count, 100);
  EXPECT_EQ(m->anchor_tie_node, head);
  // Wall and anchor are separate members, each with one node more than elements, hence the 2. Each
  // node has two degrees of freedom.
  EXPECT_EQ(m->node_count, m->upper_element_count + m->embedded_element_count + 100 + 2);
  EXPECT_EQ(m->dof_count, 2 * m->node_count);
  EXPECT_EQ(m->element_node_i[m->wall_element_count() + 1], head);
  EXPECT_EQ(m->element_section[m->element_count], 2);

  c.model_type = 2;
  c.anchorage_tie = 7.55;  // between the grid levels 7.6 and 7.5
  m = built_model(c);
  EXPECT_EQ(m->anchor_element_count, 101);
  EXPECT_EQ(m->node_level[m->anchor_tie_node], 7.55);
  EXPECT_NEAR(m->node_level[m->anchor_tie_node - 1], 7.6, 1e-12);
  // The tie drops from level 8.0 on the wall to 7.55 on the anchorage, 0.45 m over a horizontal
  // length of 20 m.
  EXPECT_DOUBLE_EQ(m->tie_cosine, 20.0 / std::sqrt(0.45 * 0.45 + 400.0));
}

TEST(Mesh, RakedPilesShareTheirHead) {
  Caldata c;
  c.model_type = 3;  // head 8, toes -12: 20 m over 0.15 m steps
  auto m = built_model(c);
  const int pa = m->pile_a_element_count, pb = m->pile_b_element_count;
  EXPECT_EQ(pa, 133);
  EXPECT_EQ(pb, 133);
  const int base = m->wall_element_count();
  // Node order: wall 1 to base + 1, the common head at base + 2, the rest of pile a down to its
  // toe at base + pa + 2, then pile b without a head of its own. The base + 1 wall nodes have two
  // degrees of freedom and the pa + pb + 1 pile nodes three, which adds up to the 5 below.
  const int head = base + 2;
  EXPECT_EQ(m->anchor_tie_node, head);
  EXPECT_EQ(m->node_count, base + pa + pb + 2);
  EXPECT_EQ(m->dof_count, 2 * base + 3 * (pa + pb) + 5);
  EXPECT_EQ(m->element_node_i[base + pa + 1], head);
  EXPECT_EQ(m->element_node_j[base + pa + 1], base + pa + 3);
  EXPECT_EQ(m->element_section[base + pa + 1], 3);
  EXPECT_NEAR(m->node_level[base + pa + 2], -12.0, 1e-12);
  EXPECT_NEAR(m->element_length[base + 1], (20.0 / pa) / std::cos(15 * kDegree), 1e-12);
  EXPECT_NEAR(m->element_length[base + pa + 1], (20.0 / pb) / std::cos(10 * kDegree), 1e-12);
  // Pile b lists the springs of its own nodes first and puts the shared head last, at pb + 1.
  EXPECT_EQ(m->anchor_spring_node[1][pb + 1], head);
}

TEST(BatterFactor, PiecewiseLinearUpToThirtyDegrees) {
  struct Case {
    double degrees, factor;
  };
  const Case cases[] = {{-30, 2.24}, {-20, 1.73}, {-10, 1.34}, {0, 1.0},  {10, 0.74},
                        {15, 0.62},  {20, 0.50},  {30, 0.33},  {-25, 0.71 + 0.051 * 25}};
  for (const Case& k : cases) EXPECT_NEAR(framesol::batter_factor(k.degrees * kDegree), k.factor, 1e-9) << k.degrees;
  // 30 degrees as read from CALDATA is exactly 30 after both conversions.
  EXPECT_EQ(57.29577791868205 * (30 * 3.1415927410125732 / 180), 30.0);
  for (double degrees : {31.0, -31.0, 30.01})
    EXPECT_EQ(stop_reason([&] { framesol::batter_factor(degrees * kDegree); }),
              "斜杭の傾斜角の絶対値が30°を超えています");
  // Every comparison with NaN is false, so a plain test for more than 30 degrees would let it
  // through.
  EXPECT_FALSE(stop_reason([] { framesol::batter_factor(std::nan("")); }).empty());
}

TEST(Springs, RakedPilesGetTheirBatterFactorsAcrossTheAxis) {
  Caldata c;
  c.model_type = 3;  // pile a 15 degrees, pile b 10 degrees
  auto m = built_model(c);
  // These are 1250 and 1125. Pile a leans by +15 degrees and takes 0.62; pile b was given as 10
  // but is held as -10, so its factor is 1.34, not 0.74.
  const double k_a = 4000.0 * (50.0 / 100.0 / 1.6), k_b = 3000.0 * (60.0 / 100.0 / 1.6);
  EXPECT_NEAR(m->anchor_spring_modulus_at_node[0][1], 0.62 * k_a, 1e-9);
  EXPECT_NEAR(m->anchor_spring_modulus_at_node[1][1], 1.34 * k_b, 1e-9);
  const double step_a = 20.0 / 133;
  EXPECT_NEAR(m->anchor_spring[0][1], step_a / 2 * 0.62 * k_a / std::cos(15 * kDegree), 1e-9);
  EXPECT_NEAR(m->anchor_spring[0][2], step_a * 0.62 * k_a / std::cos(15 * kDegree), 1e-9);
  // Full step, unlike the first spring of pile a: index 1 of pile b is the node below the head.
  // Its toe at 133 has half a step.
  EXPECT_NEAR(m->anchor_spring[1][1], step_a * 1.34 * k_b / std::cos(10 * kDegree), 1e-9);
  EXPECT_NEAR(m->anchor_spring[1][133], step_a / 2 * 1.34 * k_b / std::cos(10 * kDegree), 1e-9);

  c.angle_a = 31;
  EXPECT_EQ(stop_reason([&] { built_model(c); }), "斜杭の傾斜角の絶対値が30°を超えています");
}

TEST(Springs, LinearlyGrowingModuliStartAtZeroAtTheirHeads) {
  Caldata c;
  c.wall_spring_model = 1;
  c.anchor_spring_model = 1;
  auto m = built_model(c);
  const double dz = 7.3 / 100;
  EXPECT_EQ(m->wall_spring[1], 0.0);
  // Node 11 lies 10 steps of 0.073 m below level 0, so its modulus is 5000 x 0.73 = 3650. A spring
  // is the modulus times the length its node stands for, a full step inside and half a step at the
  // ends.
  EXPECT_NEAR(m->wall_spring_modulus_at_node[11], 5000.0 * 10 * dz, 1e-9);
  EXPECT_NEAR(m->wall_spring[11], dz * 5000.0 * 10 * dz, 1e-9);
  EXPECT_NEAR(m->wall_spring[101], dz / 2 * 5000.0 * 7.3, 1e-9);
  const double k = 4000.0 * (50.0 / 100.0 / 1.6);
  EXPECT_EQ(m->anchor_spring_modulus_at_node[0][1], 0.0);
  EXPECT_EQ(m->anchor_spring[0][1], 0.0);
  EXPECT_NEAR(m->anchor_spring_modulus_at_node[0][21], k * 2.0, 1e-9);
  EXPECT_NEAR(m->anchor_spring[0][21], 0.1 * k * 2.0, 1e-9);

  c.wall_spring_model = 3;
  c.anchor_spring_model = 3;
  m = built_model(c);
  EXPECT_NEAR(m->wall_spring[1], dz / 2 * 5000.0, 1e-9);
  EXPECT_NEAR(m->wall_spring[50], dz * 5000.0, 1e-9);
  EXPECT_NEAR(m->anchor_spring[0][1], 0.05 * k, 1e-9);
  EXPECT_NEAR(m->anchor_spring[0][101], 0.05 * k, 1e-9);
}

TEST(SizeLimits, TheLastViolationInOrderIsReported) {
  struct Case {
    int type, embedded, anchor, pile_a, pile_b, elements, dofs;
    std::string line;
  };
  // The limits themselves, 350, 900 and 2500, are still allowed. Where several are broken, a later
  // check replaces the line of an earlier one: 2501 degrees of freedom hide the embedment of 351,
  // and pile b hides pile a.
  const Case cases[] = {
      {1, 350, 350, 0, 0, 900, 2500, ""},
      {3, 350, 0, 350, 350, 900, 2500, ""},
      {1, 351, 100, 0, 0, 500, 2501, "自由度数が多すぎます。  2501  >  2500"},
      {1, 351, 100, 0, 0, 500, 1000, "根入れ長が長すぎます。   351  >   350"},
      {2, 100, 351, 0, 0, 901, 1000, "要素数が多すぎます。   901  >   900"},
      {2, 100, 351, 0, 0, 600, 1000, "控え工の長さが長すぎます。   351  >   350"},
      {3, 100, 0, 351, 351, 800, 2400, "後杭の長さが長すぎます。   351  >   350"},
      {3, 100, 0, 351, 100, 800, 2400, "前杭の長さが長すぎます。   351  >   350"},
      {1, 100, 100, 400, 400, 800, 2000, ""},  // piles are not counted for types 1 and 2
      {3, 100, 400, 100, 100, 800, 2000, ""},  // nor the anchor member for type 3
  };
  for (const Case& k : cases)
    EXPECT_EQ(framesol::model_size_violation(k.type, k.embedded, k.anchor, k.pile_a, k.pile_b, k.elements, k.dofs),
              k.line);
}

TEST(Mesh, LevelsTheMeshCannotPlaceStopTheRun) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> points;
    std::vector<std::array<double, 4>> loads;
    double tie;
    std::string reason_start;
  };
  const Case cases[] = {
      {"load given upside down", {}, {{2.0, 30.0, 6.0, 10.0}}, 8.0, "分布荷重の上端が下端より下にあります。"},
      {"distributed load above the wall", {}, {{11.0, 30.0, 6.0, 10.0}}, 8.0, "分布荷重の作用位置が矢板の範囲外です。"},
      {"point load below level 0", {{-1.0, 5.0}}, {}, 8.0, "集中荷重の作用位置が矢板の範囲外です。"},
      {"tie above the wall", {}, {}, 10.5, "タイ材の取付位置が矢板の範囲外です。"},
      {"tie at level 0", {}, {}, 0.0, "タイ材(矢板)の位置に節点がありません。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Caldata c;
    c.point_loads = k.points;
    c.distributed_loads = k.loads;
    c.wall_tie_level = k.tie;
    // Compares the beginning only, because levels may follow it: rfind from position 0 gives 0 if
    // the reason starts with this text and npos otherwise.
    EXPECT_EQ(stop_reason([&] { built_model(c); }).rfind(k.reason_start, 0), 0u);
  }
}

// A member that does not run down from the anchorage head has no element to put
// a spring on: the run stops before the springs are set.
TEST(Mesh, AnchorageWithoutLengthStopsTheRun) {
  struct Case {
    const char* name;
    int type;
    double toe, toe_a, toe_b;
    std::string reason;
  };
  // L is head minus toe with the head at 8, so a toe at 9.5 gives -1.500. Toes the type does not
  // use keep the fixture's values.
  const Case cases[] = {
      {"anchor toe at its head", 1, 8.0, -12.0, -12.0, "控え工の長さが0以下です。(L=0.000)"},
      {"anchor toe above its head", 2, 9.5, -12.0, -12.0, "控え工の長さが0以下です。(L=-1.500)"},
      {"front pile toe at the head", 3, -2.0, 8.0, -12.0, "前杭の長さが0以下です。(L=0.000)"},
      {"rear pile toe above the head", 3, -2.0, -12.0, 9.0, "後杭の長さが0以下です。(L=-1.000)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Caldata c;
    c.model_type = k.type;
    c.toe = k.toe;
    c.toe_a = k.toe_a;
    c.toe_b = k.toe_b;
    EXPECT_EQ(stop_reason([&] { built_model(c); }), k.reason);
  }
  // Longer than 0, but its levels closer than two nodes can be told apart.
  Caldata c;
  // The fixture writes six decimals and would turn 7.99999999999999 into 8.000000, so 7.0 only
  // marks the line to be replaced in the text.
  c.toe = 7.0;
  std::string text = c.text();
  const std::size_t toe = text.find("\r\n7.000000\r\n");
  ASSERT_NE(toe, std::string::npos);
  text.replace(toe + 2, 8, "7.99999999999999");
  FrameModel m;
  EXPECT_EQ(stop_reason([&] {
              framesol::parse_caldata(m, text);
              framesol::build_mesh(m);
            }),
            "控え工の長さが短すぎます。(L=0.000)");
}

}  // namespace
}  // namespace kpz::test
