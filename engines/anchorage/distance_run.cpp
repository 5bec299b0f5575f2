// The distance step of the run: the four layer sets of each anchorage case, the
// anchorage side's start depth of the passive plane, the distance, the decided and
// design distance, the T_LEN line and the tie-length blocks.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engines/anchorage/anchor_pile.h"
#include "engines/anchorage/case_setup.h"
#include "engines/anchorage/coupled_branch.h"
#include "engines/anchorage/distance.h"
#include "engines/anchorage/driver.h"
#include "engines/anchorage/failure_angles.h"
#include "engines/anchorage/seismic.h"
#include "engines/anchorage/sik_blocks.h"
#include "engines/anchorage/slab_branch.h"
#include "engines/anchorage/soil_tables.h"
#include "engines/anchorage/tie_length.h"
#include "engines/embedment/levels.h"
#include "engines/kit/handover/hikae_files.h"
#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

namespace ho = kit::handover::hikae;

// Working data of one case. DistanceLayers refers to the four tables here and does not copy them,
// so they must outlive it, and trimming them changes what it sees.
struct CaseSets {
  HkeSoilTable active, passive, replacement_active, replacement_passive;
  std::array<HkeSeismicData, 4> seismic{};  // the seismic case only, same order
  AnchorDistanceRecord record;
  double anchorage_depth[3]{};  // slab top, slab bottom, anchorage tie (depths)
  double anchor_side_depth = 0;  // S_k
  double limit_depth = 0;        // anchor pile: the depth the layer blocks reach
};

// The anchorage types whose start depth of the passive plane is known: the anchor
// slab, coupled piles (with the elastic analysis the branch's β places the virtual
// fixed point) and the anchor pile after its method.
bool distance_built(const HikaeRun& run) {
  // If this is false, run_anchor_distance returns before it writes anything.
  const HkeConditions& c = run.input.conditions;
  return c.anchorage_type == 1 || (c.anchorage_type == 2 && (c.coupled_method == 0 || run.coupled)) ||
         (c.anchorage_type == 0 && run.anchor_pile);
}

// The push-in pile's virtual fixed point 1/β below its head along the axis, for
// coupled piles by the elastic analysis: its offset h and its depth below the tie.
struct FixedPoint {
  double offset = 0, depth = 0;
};

FixedPoint coupled_fixed_point(const HikaeRun& run, int k) {
  // Without the elastic analysis both values stay 0, so the start depth taken from this point is 0
  // as well.
  if (run.input.conditions.coupled_method != 1 || !run.coupled) return {};
  const CoupledPile& pile = run.coupled->record.piles[0];
  const double beta = pile.beta[2 * k];
  if (beta <= 0.0) kit::stop_with_error("(ERROR)-控え組杭のβが0のため前面矢板-控え工間距離が計算できません.");
  const double angle = pile.angle * std::numbers::pi / 180.0;
  // The length 1/β is split along the pile's axis: β = 0.5 and 30 degrees give an offset of 1.0
  // and a depth of about 1.732. Only the offset is rounded. β divides here, hence the stop above
  // for zero or less.
  return {kit::round_to_decimals(std::sin(angle) / beta, 3), std::cos(angle) / beta};
}

// The tie inclination iterated until the tie reaches the piles' tie depth at the
// distance plus the offset of the fixed point; L_k is that sum.
void converge_coupled_tie(HkeConditions& c, const DistanceSetting& setting, const DistanceLayers& layers,
                          double active_start, const FixedPoint& fixed, AnchorDistanceRecord& record) {
  // The first pass runs with a level tie and the fixed point's own depth; the later passes correct
  // both from the distance just found.
  const double t = c.coupled_tie, h = fixed.offset;
  c.tie_angle_section = 0;
  double start = fixed.depth;
  for (int pass = 0; pass < 20; ++pass) {
    calc_anchorage_distance(c, setting, layers, active_start, start, record);
    const double d = record.distance;
    const double slope = std::tan(c.tie_angle_section * std::numbers::pi / 180.0);
    // The angle is tested against the distance it produced, so on return c, the segments and the
    // distance belong to the same pass.
    if (std::fabs(slope * (h + d) - t) < 0.001) {
      // The offset is added on top, so from here on the record's distance is larger than the sum
      // of its segments by h.
      record.distance = d + h;
      return;
    }
    // The new angle is taken over without averaging. With t = 1, h = 1, d = 9 and a fixed point
    // depth of 2, the tangent becomes 0.1 and the start depth 0.1 · 1 + 2 = 2.1, because the tie
    // also falls over the offset.
    c.tie_angle_section = std::atan2(t, h + d) * 180.0 / std::numbers::pi;
    start = std::tan(c.tie_angle_section * std::numbers::pi / 180.0) * h + fixed.depth;
  }
  kit::stop_with_error("(ERROR)-[タイ材取付位置固定] 収束計算で前面矢板-控え工間距離が計算できません.");
}

// The source table is left alone: the divided copy goes to out, and the values of case k are then
// set on that copy.
void build_side(const HkeSoilTable& source, HkeSoilTable& out, const HkeConditions& c, int k, int flag,
                double persistent, double seismic) {
  divide_soil_table(1, source, out, c.residual_water);
  set_case_side_values(out, c, k, flag, persistent, seismic);
}

void build_layer_sets(const HkeInput& in, HkeConditions& c, int k, CaseSets& s, ArbitraryPressureSet& pressures) {
  const double seabed = k == 1 ? c.seabed[1] : c.seabed[0];
  const HkeSoilTable land = in.land;
  build_side(land, s.active, c, k, c.surcharge_flags[2], c.land_wall_friction[0], c.land_wall_friction[2]);
  build_side(land, s.passive, c, k, c.surcharge_flags[3], c.anchorage_wall_friction[1],
             c.anchorage_wall_friction[3]);
  // This cut comes before the seismic data are prepared, so those are built from the divided
  // active layers.
  if (c.seismic_clay_method != 2 && c.apparent_seismic_switch != 3) divide_soil_table(0, s.active, s.active, seabed);
  if (c.replacement_switch == 2) {
    const HkeSoilTable replacement = in.replacement;
    build_side(replacement, s.replacement_active, c, k, c.surcharge_flags[2], c.land_wall_friction[0],
               c.land_wall_friction[2]);
    build_side(replacement, s.replacement_passive, c, k, c.surcharge_flags[3], c.anchorage_wall_friction[1],
               c.anchorage_wall_friction[3]);
  } else {
    // Without replacement soil the second pair copies the first, which lets the steps below treat
    // four sets alike.
    s.replacement_active = s.active;
    s.replacement_passive = s.passive;
    // The given pressures are copied too, so the duplicate sets receive the same angles as their
    // originals. This writes into the caller's input.
    if (c.given_pressure_flag == 1) pressures[1][k] = pressures[0][k];
  }
  // The order is shared with s.seismic and with the block titles of the output; entry i must mean
  // the same set in all of them.
  HkeSoilTable* sets[4] = {&s.active, &s.passive, &s.replacement_active, &s.replacement_passive};
  for (HkeSoilTable* t : sets) calc_cohesion_and_overburden(*t, c);
  // Cohesion and overburden come first, the coefficients follow, and the results go back into the
  // tables before the failure angles are computed from them.
  if (k == 1) {
    for (int i = 0; i < 4; ++i) prepare_seismic_data(*sets[i], c, s.seismic[i]);
    for (HkeSeismicData& d : s.seismic) calc_apparent_seismic_coefficients(d, c);
    for (int i = 0; i < 4; ++i) store_seismic_results(s.seismic[i], *sets[i]);
  }
  // The cut can change the layers of the active set, so its cohesion and overburden are computed
  // again before the angles.
  if (c.seismic_clay_method != 2) {
    divide_soil_table(0, s.active, s.active, seabed);
    calc_cohesion_and_overburden(s.active, c);
  }
  // The angles come either from the given pressures, with index 0 for the land soil and 1 for the
  // replacement soil, or from the calculation; the two are not mixed within a case.
  if (c.given_pressure_flag == 1) {
    apply_arbitrary_failure_angles(0, s.active, pressures[0][k]);
    apply_arbitrary_failure_angles(1, s.passive, pressures[0][k]);
    apply_arbitrary_failure_angles(0, s.replacement_active, pressures[1][k]);
    apply_arbitrary_failure_angles(1, s.replacement_passive, pressures[1][k]);
  } else {
    calc_anchor_active_angles(s.active, c, k);
    calc_anchor_active_angles(s.replacement_active, c, k);
    calc_anchor_passive_angles(s.passive, c, k);
    calc_anchor_passive_angles(s.replacement_passive, c, k);
  }
}

// The layers whose top lies above the limit, for the report.
void keep_seismic_layers_above(HkeSeismicData& d, double limit) {
  // Layers are expected from the top down, since counting stops at the first one that fails. With
  // a limit of 5, a top at 4.9 is kept and one at 5.0 is dropped. Only the count shrinks.
  int kept = 0;
  while (kept < d.count && d.layers[kept].top <= limit - 0.0001) ++kept;
  d.count = kept;
}

// Absolute depths are turned into levels here. Heights, runs and angles, the start depths of the
// passive plane and the slab crossing's depth pass through unchanged.
ho::DistanceBlock distance_block(const CaseSets& s) {
  const AnchorDistanceRecord& r = s.record;
  ho::DistanceBlock b;
  b.reserved = r.reserved;
  b.active_segments = r.active_count;
  b.active_runs = r.active_sum;
  b.passive_runs = r.passive_sum;
  b.distance = r.distance;
  b.active_start_level = emb::depth_to_level(r.active_start);
  b.passive_start_depth = r.passive_start;
  for (int i = 0; i < r.segment_count; ++i)
    b.segments.push_back({emb::depth_to_level(r.lower_depth[i]), r.height[i], r.angle[i], r.run[i]});
  b.backfill_switch = r.wedge.replacement_switch;
  b.backfill_top_level = emb::depth_to_level(r.wedge.top);
  b.backfill_top_x = r.wedge.top_x;
  b.backfill_bottom_level = emb::depth_to_level(r.wedge.bottom);
  b.backfill_bottom_x = r.wedge.bottom_x;
  b.backfill_face_angle = r.wedge.face_angle;
  b.slab_top_level = emb::depth_to_level(s.anchorage_depth[0]);
  b.slab_bottom_level = emb::depth_to_level(s.anchorage_depth[1]);
  b.anchorage_tie_level = emb::depth_to_level(s.anchorage_depth[2]);
  b.reduced = r.reduced_pressure_flag;
  b.slab_intersection_depth = r.slab_depth;
  b.slab_intersection_x = r.slab_x;
  b.anchorage_passive_start_depth = s.anchor_side_depth;
  return b;
}

}  // namespace

// Works in passes over the cases: layer sets and raw distances first, then the corrections for
// anchor piles or a given slab distance, then trimming for the report, and last the decision and
// the output. The later passes need the results of all cases, so the loops can't be merged.
void run_anchor_distance(HikaeRun& run) {
  HkeConditions& c = run.input.conditions;
  if (!distance_built(run)) return;
  std::array<CaseSets, 3> cases{};
  std::array<PileDistanceCase, 3> pile_cases{};
  std::vector<DistanceLayers> layers;
  // pile_cases keeps pointers to elements of this vector. With room for all three cases, push_back
  // doesn't reallocate and the pointers stay valid.
  layers.reserve(3);
  ByCase distance{};
  const bool anchor_pile = c.anchorage_type == 0;
  for (int k = 0; k < 3; ++k) {
    // A case that does not apply is skipped in each loop; its distance keeps the initial value.
    if (!anchorage_case(c, k)) continue;
    CaseSets& s = cases[k];
    if (anchor_pile) {
      s.anchor_side_depth = anchor_side_depth(c, run.anchor_pile->record, run.plane_start_depth, k);
    } else if (c.anchorage_type == 1) {
      s.anchor_side_depth = c.slab_bottom;
      s.anchorage_depth[0] = c.slab_top;
      s.anchorage_depth[1] = c.slab_bottom;
      s.anchorage_depth[2] = c.slab_tie;
    } else {
      s.anchorage_depth[2] = c.coupled_tie;
      s.anchor_side_depth = coupled_fixed_point(run, k).depth;
    }
    build_layer_sets(run.input, c, k, s, run.input.pressures);
    // Must precede the distance calculation, which reads the wedge from the record.
    set_backfill_geometry(c.replacement_switch, c.backfill_top, c.backfill_bottom, c.backfill_width,
                          c.backfill_slope, s.record);
    if (anchor_pile) {
      layers.push_back({s.active, s.passive, s.replacement_active, s.replacement_passive});
      pile_cases[k] = {&layers.back(), &s.record};
      distance[k] = anchor_pile_distance(run, pile_cases[k], k, s.anchor_side_depth, 0,
                                         c.anchorage_position_flag == 1);
    } else {
      DistanceSetting setting;
      // Slabs, and other types with the intersection switch set, refer to the ground surface; the
      // rest refer to the tie depth.
      setting.reference_depth =
          c.anchorage_type == 1 || c.plane_intersection_switch != 0 ? c.ground_surface : c.tie_level_depth;
      setting.ground_below_tie = run.ground_below_tie;
      const DistanceLayers sets{s.active, s.passive, s.replacement_active, s.replacement_passive};
      // c is the run's own input, so the tie angle found here stays in it for the following cases
      // and the output.
      if (c.anchorage_type == 2 && c.coupled_method == 1)
        converge_coupled_tie(c, setting, sets, run.plane_start_depth[k], coupled_fixed_point(run, k), s.record);
      else
        calc_anchorage_distance(c, setting, sets, run.plane_start_depth[k], s.anchor_side_depth, s.record);
      distance[k] = s.record.distance;
    }
    s.record.slab_x = s.record.slab_depth = 0;
    s.record.reduced_pressure_flag = 0;
  }
  if (anchor_pile) {
    // Runs after the loop because it takes all pile cases together. The records are read again
    // below, after it has had its turn.
    adjust_anchor_pile_protrusion(run, pile_cases, distance);
    const ChangRecord& r = run.anchor_pile->record;
    for (int k = 0; k < 3; ++k) {
      if (!anchorage_case(c, k)) continue;
      CaseSets& s = cases[k];
      s.record.slab_x = s.record.slab_depth = 0;
      s.record.reduced_pressure_flag = 0;
      s.anchor_side_depth = s.record.passive_start;
      // Layers are kept down to the start of the pile's passive plane.
      s.limit_depth = c.protrusion_flag != 0 ? r.lm1[k] / 3.0 : r.lm1[k] / 3.0 + c.protrusion[k];
    }
  }
  // Applies to slabs with a positive given distance. The pointers cover all three cases, including
  // skipped ones, whose tables are still empty.
  if (c.anchorage_type == 1 && c.distance_given == 1 && c.given_distance > 0) {
    std::array<SlabDistanceCase, 3> slab_cases{};
    for (std::size_t k = 0; k < 3; ++k)
      slab_cases[k] = {&cases[k].passive, &cases[k].replacement_passive, &cases[k].record};
    apply_slab_distance_reduction(run, slab_cases, distance);
  }
  for (int k = 0; k < 3; ++k) {
    if (!anchorage_case(c, k)) continue;
    CaseSets& s = cases[k];
    // The start depth of the anchorage is measured from the tie line: where the tie
    // descends to the anchorage the passive plane ends deeper, and the layers it
    // crosses there are listed with it.
    double limit = std::max(run.plane_start_depth[k], anchor_pile ? s.limit_depth : s.anchor_side_depth);
    // The limit is pushed down to the deepest segment end, so no layer that a plane passes through
    // is missing from the report.
    for (int i = 0; i < s.record.segment_count; ++i) limit = std::max(limit, s.record.lower_depth[i]);
    // Trimming has to wait until the distances are final, because the planes are traced through
    // these same tables.
    for (HkeSoilTable* t : {&s.active, &s.passive, &s.replacement_active, &s.replacement_passive})
      keep_layers_above(*t, limit);
    if (k == 1)
      for (HkeSeismicData& d : s.seismic) keep_seismic_layers_above(d, limit);
  }
  // All cases go in together, and the one result supplies the T_LEN line, the design value for the
  // pile and the closing block.
  const TieLengthResult result = decide_tie_length(c, distance);
  run.trl += write_t_len_line(result);
  if (anchor_pile) write_anchor_pile_results(run, result.design);
  if (c.anchorage_type == 1) write_slab_blocks(run);
  if (c.anchorage_type == 2) write_coupled_pile_results(run);

  static constexpr const char* kLayerTitles[4] = {
      "$ タイ材長さ用主働側土層データ", "$ タイ材長さ用受働側土層データ", "$ タイ材長さ用主働側置換え土層データ",
      "$ タイ材長さ用受働側置換え土層データ"};
  static constexpr const char* kSeismicTitles[4] = {
      "$ タイ材長さ用主働側震度データ", "$ タイ材長さ用受働側震度データ",
      "$ タイ材長さ用主働側置換え土層震度データ", "$ タイ材長さ用受働側置換え土層震度データ"};
  for (int k = 0; k < 3; ++k) {
    if (!anchorage_case(c, k)) continue;
    const CaseSets& s = cases[k];
    const HkeSoilTable* sets[4] = {&s.active, &s.passive, &s.replacement_active, &s.replacement_passive};
    // Pair 0 is the land soil, pair 1 the replacement soil. Within a pair both layer blocks come
    // before the seismic blocks, which exist for case 1 alone.
    for (int pair = 0; pair < 2; ++pair) {
      run.sik += ho::write_layer_block(layer_block(*sets[2 * pair]), kLayerTitles[2 * pair]);
      run.sik += ho::write_layer_block(layer_block(*sets[2 * pair + 1]), kLayerTitles[2 * pair + 1]);
      if (k == 1) {
        run.sik += ho::write_seismic_block(seismic_block(s.seismic[2 * pair]), kSeismicTitles[2 * pair]);
        run.sik += ho::write_seismic_block(seismic_block(s.seismic[2 * pair + 1]), kSeismicTitles[2 * pair + 1]);
      }
    }
    run.sik += ho::write_distance_block(distance_block(s));
  }
  // Written once, after the blocks of the last case.
  run.sik += write_decided_tie_length(result);
  run.ecj += kit::format_line("%f", result.decided);
}

}  // namespace kpz::hke
