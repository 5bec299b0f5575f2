#include "main/model/project_domains.h"

#include "main/model/projectfile_items.h"

namespace kpz {
namespace {

std::string shown(const char* name, double value) {
  return std::string(name) + "「" + format_project_real(value) + "」";
}

// The wall of a pipe whose both dimensions are given must leave a hollow.
std::optional<BrokenRelation> pipe_wall(const double& diameter, const double& thickness) {
  if (!(diameter > 0 && thickness > 0) || thickness < diameter / 2) return std::nullopt;
  return BrokenRelation{&value_relation("pipe_wall"), &thickness,
                        shown("肉厚", thickness) + "、" + shown("外径", diameter)};
}

// The levels of the wall in each situation computed: the design seabed below the
// crown (the top of the land's first layer) and below the tie, a given toe below
// the seabed. Levels still at 0 are a design not entered yet.
std::optional<BrokenRelation> broken_levels(const DesignData& d) {
  const auto& sk = d.SekkeiJk;
  const DosouRow& first_land_layer = d.DosouJk.active_layers[0];
  const bool land = first_land_layer.gamma[0] != 0 || first_land_layer.gamma[1] != 0;
  const double& crown = first_land_layer.top_level;
  for (int s = 0; s < (sk.review_seismic != 0 ? 2 : 1); ++s) {
    const double& seabed = sk.seabed_level[s];
    const char* name = s == 0 ? "設計海底面高[常時]" : "設計海底面高[地震時]";
    if (land && (seabed != 0 || crown != 0) && !(seabed < crown)) {
      return BrokenRelation{&value_relation("seabed_below_crown"), &seabed,
                            shown(name, seabed) + "、" + shown("地表面天端高", crown)};
    }
    if ((seabed != 0 || sk.tie_level != 0) && !(sk.tie_level > seabed)) {
      return BrokenRelation{&value_relation("tie_above_seabed"), &sk.tie_level,
                            shown("タイ材取付高", sk.tie_level) + "、" + shown(name, seabed)};
    }
    const auto& ya = d.YaitaJk;
    if (ya.embedment_depth_input == 1 && !(ya.embedment_depth < seabed)) {
      return BrokenRelation{&value_relation("given_toe_below_seabed"), &ya.embedment_depth,
                            shown("根入れ深度", ya.embedment_depth) + "、" + shown(name, seabed)};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<const void*> zeros_not_in_use(const DesignData& d) {
  std::vector<const void*> open;
  const auto& ds = d.DosouJk;
  // A soil row with both unit weights 0 is no layer: it is read, not counted, and
  // left where it is until the page is stored. One weight alone is a layer whose
  // other weight no soil can have: the calculation would lose it without a word.
  for (const auto* layers : {&ds.active_layers, &ds.passive_layers, &ds.replacement_layers})
    for (const DosouRow& row : *layers)
      if (row.gamma[0] == 0 && row.gamma[1] == 0) open.insert(open.end(), {&row.gamma[0], &row.gamma[1]});

  // Pile rows: a row counts only with every dimension above 0 (the page drops
  // the others).
  for (const KokanYaitaRow& row : d.YaitaJk.pipe_piles) open.insert(open.end(), {&row.diameter, &row.thickness});
  for (const KokanKuiRow& row : d.HikaeJk.pipe_piles) open.insert(open.end(), {&row.diameter, &row.thickness});
  for (const HKuiRow& row : d.HikaeJk.h_piles)
    open.insert(open.end(), {&row.height, &row.width, &row.web, &row.flange});

  // Not given yet: a new project starts with these at 0 whatever it is to have,
  // so a project saved before they are entered holds them so.
  const auto& hm = d.HikaekumiJk;
  for (int pile = 0; pile < 2; ++pile) {
    open.insert(open.end(), {&hm.pipe_diameter[pile], &hm.pipe_thickness[pile]});
    open.insert(open.end(), {&hm.h_height[pile], &hm.h_width[pile], &hm.h_web[pile], &hm.h_flange[pile]});
  }
  open.insert(open.end(), {&hm.cap_width, &d.TaiJk.burden_width, &d.TaiJk.burden_pile_count, &d.TaiJk.distance,
                           &ds.replacement_soil_props[0], &ds.replacement_soil_props[1], &d.FusyokuJk.front_reduction,
                           &d.FusyokuJk.anchor_reduction});
  const auto& hb = d.HikaebanJk;
  open.insert(open.end(), {&hb.thickness, &hb.pitch[0], &hb.pitch[1]});

  // Values of a member, an anchorage or a case the design does not have, or of
  // an input it does not choose: the calculation never reads them.
  const auto& sk = d.SekkeiJk;
  const auto& ta = d.TaiJk;
  for (int side = 0; side < 2; ++side)
    if (ta.wale_present[side] != 1) open.push_back(&ta.wale_moment_divisor[side]);
  if (sk.review_traction != 1) open.push_back(&sk.traction_tie_count);
  const auto& hk = d.HikaeJk;
  if (hk.joint_efficiency_mode != 1) {
    open.insert(open.end(),
                {&hk.joint_efficiency_embedment, &hk.joint_efficiency_section_i, &hk.joint_efficiency_section_z});
  }
  const bool anchor_pile = sk.anchorage_type == SekkeiJkRecord::kAnchorPile;
  if (!anchor_pile) open.push_back(&hk.embedment_rounding);
  // The converted loading width of the road-bridge kh takes the place of a pile's
  // own width for a sheet-pile anchorage.
  const bool road_bridge_kh = hk.kh_method == HikaeJkRecord::kKhRoadBridge ||
                              hk.kh_method == HikaeJkRecord::kKhFromCohesion ||
                              hk.kh_method == HikaeJkRecord::kKhFromE0;
  const bool sheet_pile_anchor =
      hk.section_mode != HikaeJkRecord::kHPiles && hk.section_mode != HikaeJkRecord::kPipePiles;
  if (!(anchor_pile && hk.pile_embedment_method == HikaeJkRecord::kChang && road_bridge_kh && sheet_pile_anchor))
    open.push_back(&hk.loading_width);
  if (sk.anchorage_type != SekkeiJkRecord::kCoupledPiles)
    open.insert(open.end(), {&hm.concrete_unit_weight, &hm.qu_divisor});

  const bool slab = sk.anchorage_type == SekkeiJkRecord::kAnchorSlab;
  if (!slab) open.insert(open.end(), {&hb.safety_factor[0], &hb.safety_factor[1]});
  if (!slab || sk.review_traction != 1) open.push_back(&hb.safety_factor[2]);
  return open;
}

std::optional<BrokenRelation> broken_relation(const DesignData& d) {
  const auto& levels = d.SekkeiJk.water_levels;
  if (levels[0] < levels[1]) {
    return BrokenRelation{&value_relation("water_levels"), &levels[0],
                          shown("H.W.L.", levels[0]) + "、" + shown("L.W.L.", levels[1])};
  }
  if (auto broken = broken_levels(d)) return broken;
  for (const KokanYaitaRow& row : d.YaitaJk.pipe_piles)
    if (auto broken = pipe_wall(row.diameter, row.thickness)) return broken;
  for (const KokanKuiRow& row : d.HikaeJk.pipe_piles)
    if (auto broken = pipe_wall(row.diameter, row.thickness)) return broken;
  const auto& hm = d.HikaekumiJk;
  if (d.SekkeiJk.anchorage_type == SekkeiJkRecord::kCoupledPiles && hm.pile_kind == 0) {
    for (int pile = 0; pile < 2; ++pile)
      if (auto broken = pipe_wall(hm.pipe_diameter[pile], hm.pipe_thickness[pile])) return broken;
  }
  // A slab chosen keeps the levels at 0 until they are typed: a level of 0 with
  // the other one is a slab still being entered.
  const auto& hb = d.HikaebanJk;
  const bool entered = hb.slab_top != 0 && hb.slab_bottom != 0;
  if (d.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorSlab && entered && !(hb.slab_top > hb.slab_bottom)) {
    return BrokenRelation{&value_relation("slab_levels"), &hb.slab_top,
                          shown("控え版天端高", hb.slab_top) + "、" + shown("控え版下端高", hb.slab_bottom)};
  }
  return std::nullopt;
}

}  // namespace kpz
