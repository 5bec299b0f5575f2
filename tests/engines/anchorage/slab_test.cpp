// The anchor slab's check: pressure blocks, the slab's factored values from a
// sand slab worked by hand, the given earth pressures and the passive reduction.

#include "engines/anchorage/slab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engines/anchorage/distance.h"
#include "engines/anchorage/driver.h"
#include "engines/anchorage/slab_branch.h"
#include "engines/embedment/levels.h"
#include "engines/kit/rounding.h"
#include "platform/numfmt.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::hke;
using kpz::kit::round_to_decimals;
using kpz::test::run_in_folder;

constexpr double kDeg = 3.141592653589793 / 180.0;

SlabForceRecord one_layer(double top, double bottom, double p1, double p2) {
  SlabForceRecord r;
  r.layer_count = 1;
  r.layers[0] = {top, bottom, {p1, p2}};
  return r;
}

TEST(SlabPressureBlocks, ShapesByLayer) {
  struct Case {
    double p1, p2;
    std::vector<SlabPressureBlock> expected;
  };
  // Height 2 m throughout.
  const Case cases[] = {
      {10.0004, 10.0001, {{1, 10.0001, 2.0, 20.0}}},  // equal after rounding: the bottom width
      {0.0, 12.0, {{0, 12.0, 2.0, 12.0}}},
      {12.0, 0.0, {{0, 12.0, 2.0, 12.0}}},
      {0.0, 0.0, {}},
      {6.0, 12.0, {{0, 6.0, 2.0, 6.0}, {0, 12.0, 2.0, 12.0}}},
  };
  for (const Case& t : cases) {
    SlabForceRecord r = one_layer(1.0, 3.0, t.p1, t.p2);
    EXPECT_EQ(calc_pressure_blocks(r), 0);
    ASSERT_EQ(r.block_count, static_cast<int>(t.expected.size())) << t.p1 << " " << t.p2;
    double total = 0;
    for (std::size_t i = 0; i < t.expected.size(); ++i) {
      EXPECT_EQ(r.blocks[i].shape, t.expected[i].shape);
      EXPECT_DOUBLE_EQ(r.blocks[i].width, t.expected[i].width);
      EXPECT_DOUBLE_EQ(r.blocks[i].height, t.expected[i].height);
      EXPECT_DOUBLE_EQ(r.blocks[i].resultant, t.expected[i].resultant);
      total += t.expected[i].resultant;
    }
    EXPECT_DOUBLE_EQ(r.total, total);
  }
  // A trapezoid's two triangles sum to (p1 + p2) h / 2.
  SlabForceRecord r = one_layer(0.5, 2.0, 7.25, 19.5);
  calc_pressure_blocks(r);
  EXPECT_NEAR(r.total, (7.25 + 19.5) * 1.5 / 2, 0.0015);
}

// Every layer may give two blocks: 25 trapezoids fill 50 blocks, nothing beyond.
TEST(SlabPressureBlocks, TwoBlocksPerLayerFit) {
  SlabForceRecord r;
  r.layer_count = kMaxSlabLayers;
  for (int i = 0; i < kMaxSlabLayers; ++i) r.layers[static_cast<std::size_t>(i)] = {i * 1.0, i + 1.0, {1.0, 2.0}};
  calc_pressure_blocks(r);
  EXPECT_EQ(r.block_count, 2 * kMaxSlabLayers);
  EXPECT_DOUBLE_EQ(r.total, kMaxSlabLayers * 1.5);
  // A count beyond the room is read only as far as the room goes.
  r.layer_count = kMaxSlabLayers + 5;
  calc_pressure_blocks(r);
  EXPECT_EQ(r.block_count, 2 * kMaxSlabLayers);
}

TEST(SlabReduction, ForceOfTheSoilAboveTheCrossing) {
  // h (K γ h) / 2: 1.2 · (3.0 · 18 · 1.2) / 2 = 38.88.
  EXPECT_DOUBLE_EQ(calc_slab_reduction_force(1.2, 3.0, 18.0), 38.88);
  EXPECT_DOUBLE_EQ(calc_slab_reduction_force(0.0, 3.0, 18.0), 0.0);
  EXPECT_DOUBLE_EQ(calc_slab_reduction_force(0.75, 4.0203, 17.0), round_to_decimals(0.75 * 4.0203 * 17.0 * 0.75 / 2, 3));
}

// One sand layer from the ground at the tie level (depth 0) to depth 10, dry,
// level ground, δ = 0, a 2 m slab from depth 1 to 3, surcharge 10 on both sides.
struct SandSlab {
  std::unique_ptr<HikaeRun> run = std::make_unique<HikaeRun>();
  SandSlab() {
    HkeConditions& c = run->input.conditions;
    c.anchorage_type = 1;
    c.situation_count = 1;
    c.traction_flag = 1;
    c.traction_anchorage_flag = 1;
    c.tractive_force = 100.0;
    c.sharing_ties = 2;
    c.residual_water = 20.0;
    c.surcharge[0] = c.surcharge[1] = 10.0;
    c.surcharge_flags[0] = c.surcharge_flags[1] = 1;
    c.slab_top = 1.0;
    c.slab_bottom = 3.0;
    c.slab_tie = 2.0;
    c.slab_safety = {1.5, 1.2, 1.1};
    c.slab_active_factor = {1.1, 1.0, 1.05};
    c.slab_passive_factor = {0.9, 1.0, 0.95};
    c.slab_reaction_factor = {1.2, 1.0, 1.15};
    c.slab_analysis_factor = {1.1, 1.0, 1.05};
    c.rounding = 1;
    HkeSoilTable& land = run->input.land;
    land.count = 1;
    HkeSoilLayer& l = land.layers[0];
    l.top = 0.0;
    l.bottom = 10.0;
    l.thickness = 10.0;
    l.soil_kind = 1;
    l.friction_angle = 30.0;
    l.unit_weight_wet = 18.0;
    l.unit_weight_saturated = 20.0;
    l.unit_weight_submerged = 10.0;
    land.closing_depth = 10.0;
    run->plane_start_depth = {10.0, 10.0, 10.0};
    run->reactions[0].line1[0] = 50.0;
    run->reactions[2].line1[0] = 40.0;
    run->burden_width = 1.6;
    kpz::emb::set_datum(0.0);
  }
  int slab() {
    ScratchFolder work;
    kpz::kit::set_rounding_method(1);
    return run_in_folder(work, "", [&] { run_anchor_slab_cases(*run); }).exit_code;
  }
};

// The program interpolates within a layer between its end intensities.
double at_depth(double p0, double p10, double z) { return p0 + (p10 - p0) * z / 10.0; }
double triangles(double p0, double p10) {
  return round_to_decimals(at_depth(p0, p10, 1.0) * 2.0 / 2.0, 3) + round_to_decimals(at_depth(p0, p10, 3.0) * 2.0 / 2.0, 3);
}

TEST(SlabRun, SandSlabByHand) {
  SandSlab s;
  ASSERT_EQ(s.slab(), 0);
  const double ka = round_to_decimals(std::pow(std::tan((45.0 - 15.0) * kDeg), 2), 4);
  const double kp = round_to_decimals(std::pow(std::tan((45.0 + 15.0) * kDeg), 2), 4);
  EXPECT_DOUBLE_EQ(ka, 0.3333);
  EXPECT_DOUBLE_EQ(kp, 3.0);
  // σv + q at depth 0 and 10.
  const double pa = triangles(round_to_decimals(ka * 10.0, 3), round_to_decimals(ka * 190.0, 3));
  const double pp = triangles(round_to_decimals(kp * 10.0, 3), round_to_decimals(kp * 190.0, 3));
  const SlabSafetyRecord& safety = s.run->slab.safety;
  for (int k : {0, 2}) {
    const SlabCaseValues& v = safety.cases[static_cast<std::size_t>(k)];
    EXPECT_NEAR(v.active, pa, 1e-9) << k;
    EXPECT_NEAR(v.passive, pp, 1e-9) << k;
  }
  const SlabForceRecord& active = s.run->slab.active[0];
  ASSERT_EQ(active.layer_count, 1);
  EXPECT_DOUBLE_EQ(active.layers[0].top, 1.0);
  EXPECT_DOUBLE_EQ(active.layers[0].bottom, 3.0);
  // T per metre; under traction the ship's pull per tie over the share width is added.
  const SlabCaseValues& v0 = safety.cases[0];
  const SlabCaseValues& v2 = safety.cases[2];
  EXPECT_DOUBLE_EQ(v0.tie, 50.0);
  EXPECT_DOUBLE_EQ(v2.tie, round_to_decimals(100.0 / 2 / 1.6 + 40.0, 3));
  const double pa_d = round_to_decimals(1.1 * pa, 3), pp_d = round_to_decimals(0.9 * pp, 3),
               t_d = round_to_decimals(1.2 * 50.0, 3);
  EXPECT_DOUBLE_EQ(v0.resistance_ratio, round_to_decimals(pp_d / (t_d + pa_d), 2));
  EXPECT_DOUBLE_EQ(v0.design_action, round_to_decimals((pa_d + t_d) * 1.1, 3));
  EXPECT_DOUBLE_EQ(v0.required_safety, 1.5);
  // The seismic case is not taken: zeros.
  EXPECT_DOUBLE_EQ(safety.cases[1].passive, 0.0);
  // HBNF1 and HBNF3 carry Pp·γp and the design action.
  const std::string expected = "HKESW,1,1\r\nHKSWT,0\r\n" +
                               kpz::c_format("HBNF1,%1.3lf,%1.3lf\r\n", pp_d, round_to_decimals((pa_d + t_d) * 1.1, 3)) +
                               kpz::c_format("HBNF3,%1.3lf,%1.3lf\r\n", v2.passive_design, v2.design_action);
  EXPECT_EQ(s.run->trl, expected);
  // The passive record keeps what a reduction would need: the first layer below the ground.
  const SlabForceRecord& passive = s.run->slab.passive[0];
  EXPECT_EQ(passive.first_soil_kind, 1);
  EXPECT_DOUBLE_EQ(passive.first_coefficient, kp);
  EXPECT_DOUBLE_EQ(passive.first_unit_weight, 18.0);
  EXPECT_DOUBLE_EQ(passive.first_thickness, 1.0);  // ground to the slab top
}

// T·γt + Pa·γa = 0 would divide by zero: refused with the box.
TEST(SlabRun, ZeroDenominatorIsRefused) {
  SandSlab s;
  HkeConditions& c = s.run->input.conditions;
  c.traction_flag = 0;
  c.slab_active_factor = {0.0, 0.0, 0.0};
  c.slab_reaction_factor = {0.0, 0.0, 0.0};
  ScratchFolder work;
  const auto outcome = run_in_folder(work, "", [&] { run_anchor_slab_cases(*s.run); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("0.0です"), std::string::npos) << outcome.boxes[0];
}

// A seismic clay point without a root that the engineer accepts is logged in
// NRTFUHKB.DAT by its level; a declined one ends the run.
TEST(SlabRun, ClayRootsAcceptedAreLogged) {
  for (const char* answer : {"Yes", "No"}) {
    SandSlab s;
    HkeConditions& c = s.run->input.conditions;
    c.traction_flag = 0;
    c.situation_count = 2;
    c.design_seismic = 0.2;
    c.negative_root_method = 2;
    HkeSoilLayer& clay = s.run->input.land.layers[0];
    clay.soil_kind = 2;
    clay.cohesion = 1.0;  // far too little for the standard seismic angle
    s.run->reactions[1].line1[0] = 60.0;
    ScratchFolder work;
    const std::string answers = std::string(answer) + "\n" + answer + "\n";
    const auto outcome = run_in_folder(work, answers, [&] { run_anchor_slab_cases(*s.run); });
    const auto log = kpz::read_file_bytes(work.path() / "NRTFUHKB.DAT");
    ASSERT_TRUE(log.has_value()) << answer;
    if (std::string(answer) == "Yes") {
      EXPECT_EQ(outcome.exit_code, 0);
      EXPECT_EQ(outcome.boxes.size(), 2u);  // the top and the bottom of the layer
      EXPECT_EQ(*log, "0.000\r\n-10.000\r\n");
    } else {
      EXPECT_EQ(outcome.exit_code, 1);
      EXPECT_EQ(*log, "");
    }
  }
}

// Given earth pressures: the intensities come from the tables, only the first
// passive layer gets computed coefficients (for the reduction).
TEST(SlabRun, GivenPressures) {
  SandSlab s;
  HkeConditions& c = s.run->input.conditions;
  c.traction_flag = 0;
  c.given_pressure_flag = 1;
  c.residual_water = 4.0;  // two layers on each side: 0-4 and 4-10
  auto& given = s.run->input.pressures;
  given[2][0].count = 2;
  given[2][0].rows[0] = {0.0, 4.0, 5.0, 9.0};
  given[2][0].rows[1] = {4.0, 10.0, 9.0, 21.0};
  given[3][0].count = 1;
  given[3][0].rows[0] = {0.0, 10.0, 30.0, 130.0};  // spans both layers: interpolated at 4
  ASSERT_EQ(s.slab(), 0);
  const HkeSoilTable& passive = s.run->slab.layers_passive[0];
  ASSERT_EQ(passive.count, 2);
  EXPECT_DOUBLE_EQ(passive.layers[0].pressure_terms[0][0], 3.0);
  EXPECT_DOUBLE_EQ(passive.layers[0].pressure_terms[0][1], 3.0);
  EXPECT_DOUBLE_EQ(passive.layers[1].pressure_terms[0][0], 0.0);
  EXPECT_DOUBLE_EQ(passive.layers[0].intensity[1], 70.0);
  EXPECT_DOUBLE_EQ(passive.layers[1].intensity[0], 70.0);
  EXPECT_DOUBLE_EQ(passive.layers[1].intensity[1], 130.0);
  const HkeSoilTable& active = s.run->slab.layers_active[0];
  EXPECT_DOUBLE_EQ(active.layers[0].pressure_terms[0][0], 0.0);
  EXPECT_DOUBLE_EQ(active.layers[0].intensity[0], 5.0);
  EXPECT_DOUBLE_EQ(active.layers[1].intensity[1], 21.0);
  // Over the slab (1 to 3): active 6 to 8, passive 40 to 60.
  const SlabCaseValues& v = s.run->slab.safety.cases[0];
  EXPECT_NEAR(v.active, 6.0 + 8.0, 1e-9);
  EXPECT_NEAR(v.passive, 40.0 + 60.0, 1e-9);
}

}  // namespace

namespace {

using kpz::hke::HkeSoilTable;

double tan_deg(double d) { return std::tan(d * kDeg); }
double r3(double v) { return std::round(v * 1000.0) / 1000.0; }

HkeSoilTable angled_layers(const std::vector<double>& bounds, const std::vector<double>& angles) {
  HkeSoilTable t;
  t.count = static_cast<int>(angles.size());
  for (int i = 0; i < t.count; ++i) {
    t.layers[static_cast<std::size_t>(i)].top = bounds[static_cast<std::size_t>(i)];
    t.layers[static_cast<std::size_t>(i)].bottom = bounds[static_cast<std::size_t>(i) + 1];
    t.layers[static_cast<std::size_t>(i)].failure_angle[0] = t.layers[static_cast<std::size_t>(i)].failure_angle[1] =
        angles[static_cast<std::size_t>(i)];
  }
  return t;
}

// Ground at depth -2, two layers on each side (bound at 1), the front wall's active
// plane from depth 12 at 50° and 60°, the slab's passive plane from its bottom at
// depth 2 at 20° and 30°; the planes meet at the ground at the required distance L.
struct ShortDistance {
  std::unique_ptr<HikaeRun> run = std::make_unique<HikaeRun>();
  HkeSoilTable active = angled_layers({-2, 1, 30}, {60, 50});
  HkeSoilTable passive = angled_layers({-2, 1, 30}, {30, 20});
  AnchorDistanceRecord record;
  ByCase distance{};
  double required = 0;
  explicit ShortDistance(int backfill = 1, double backfill_width = 3.0) {
    HkeConditions& c = run->input.conditions;
    c.anchorage_type = 1;
    c.situation_count = 1;
    c.ground_surface = -2.0;
    c.residual_water = 3.0;
    c.slab_top = 1.5;
    c.slab_bottom = 2.0;
    c.distance_given = 1;
    c.slab_active_factor = c.slab_passive_factor = c.slab_reaction_factor = c.slab_analysis_factor = {1, 1, 1};
    run->reactions[0].line1[0] = 50.0;
    set_backfill_geometry(backfill, -2.0, 10.0, backfill_width, 0.0, record);
    DistanceSetting setting;
    setting.reference_depth = c.ground_surface;
    ScratchFolder work;
    run_in_folder(work, "", [&] {
      calc_anchorage_distance(c, setting, {active, passive, active, passive}, 12.0, 2.0, record);
    });
    required = distance[0] = record.distance;
    SlabForceRecord& p = run->slab.passive[0];
    p.first_soil_kind = 1;
    p.first_coefficient = 3.0;
    p.first_unit_weight = 18.0;
    p.first_thickness = 3.0;
    run->trl = "the first lines\r\n";
  }
  kpz::test::EngineOutcome reduce(double given) {
    run->input.conditions.given_distance = given;
    ScratchFolder work;
    return run_in_folder(work, "", [&] {
      apply_slab_distance_reduction(*run, {SlabDistanceCase{&passive, &passive, &record}, {}, {}}, distance);
    });
  }
};

TEST(SlabReduction, GivenDistanceShorterThanRequired) {
  // Equal within 0.0001 m: nothing is reduced and HIKAE.TRL keeps its lines.
  for (double given : {0.0, 0.00009, 0.3}) {
    ShortDistance s;
    ASSERT_NEAR(s.required, r3(11 / tan_deg(50)) + r3(3 / tan_deg(60)) + r3(1 / tan_deg(20)) + r3(3 / tan_deg(30)),
                1e-9);
    ASSERT_EQ(s.reduce(s.required + given).exit_code, 0);
    EXPECT_EQ(s.run->slab.passive[0].reduced, 0) << given;
    EXPECT_EQ(s.record.reduced_pressure_flag, 0);
    EXPECT_EQ(s.run->trl, "the first lines\r\n");
    EXPECT_DOUBLE_EQ(s.distance[0], s.required);
  }
  // 0.5 m shorter: the planes cross h below the ground in their top layers, where
  // h (cot 60° + cot 30°) = 0.5; the case loses h (K γ h) / 2 and the slab lines
  // are written once more, in place of the earlier ones.
  ShortDistance s;
  ASSERT_EQ(s.reduce(s.required - 0.5).exit_code, 0);
  const double h = 0.5 / (1 / tan_deg(60) + 1 / tan_deg(30));
  const SlabForceRecord& p = s.run->slab.passive[0];
  EXPECT_EQ(p.reduced, 1);
  EXPECT_EQ(s.record.reduced_pressure_flag, 1);
  EXPECT_NEAR(p.reduction_depth, h, 0.0015);
  EXPECT_DOUBLE_EQ(p.reduction_force, round_to_decimals(p.reduction_depth * (3.0 * 18.0 * p.reduction_depth) / 2, 3));
  EXPECT_NEAR(s.record.slab_x, s.required - 0.5 - r3(1 / tan_deg(20)) - r3(3 / tan_deg(30)) + h / tan_deg(30), 0.002);
  EXPECT_DOUBLE_EQ(s.distance[0], s.required - 0.5);
  EXPECT_EQ(s.run->trl, "HKESW,1,0\r\nHKSWT,0\r\n" + kpz::c_format("HBNF1,%1.3lf,%1.3lf\r\n", -p.reduction_force, 50.0));
}

TEST(SlabReduction, RefusedWithABox) {
  struct Row {
    const char* what;
    int soil_kind;
    double thickness;
    int backfill;
    double width;
    const char* message;
  };
  const Row rows[] = {
      {"clay below the ground", 2, 3.0, 1, 3.0, "粘性土"},
      {"h deeper than the first layer", 1, 0.1, 1, 3.0, "層厚を超えて"},
      {"crossing inside the wedge", 1, 3.0, 2, 100.0, "裏込め土内"},
  };
  for (const Row& row : rows) {
    ShortDistance s(row.backfill, row.width);
    s.run->slab.passive[0].first_soil_kind = row.soil_kind;
    s.run->slab.passive[0].first_thickness = row.thickness;
    const auto outcome = s.reduce(s.required - 0.5);
    EXPECT_EQ(outcome.exit_code, 1) << row.what;
    ASSERT_EQ(outcome.boxes.size(), 1u) << row.what;
    EXPECT_NE(outcome.boxes[0].find(row.message), std::string::npos) << outcome.boxes[0];
  }
}

}  // namespace
