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

}  // namespace

std::vector<const void*> zeros_not_in_use(const DesignData& d) {
  std::vector<const void*> open;
  const auto& ds = d.DosouJk;
  // A soil row with a unit weight of 0 is no layer: it is read, not counted, and
  // left where it is until the page is stored.
  for (const auto* layers : {&ds.active_layers, &ds.passive_layers, &ds.replacement_layers})
    for (const DosouRow& row : *layers) open.insert(open.end(), {&row.gamma[0], &row.gamma[1]});

  // Pile rows: a row counts only with every dimension above 0 (the page drops
  // the others), and I, Z and A not given are computed from the dimensions.
  for (const KokanYaitaRow& row : d.YaitaJk.pipe_piles)
    open.insert(open.end(), {&row.diameter, &row.thickness, &row.i, &row.z, &row.area});
  for (const KokanKuiRow& row : d.HikaeJk.pipe_piles)
    open.insert(open.end(), {&row.diameter, &row.thickness, &row.i, &row.z});
  for (const HKuiRow& row : d.HikaeJk.h_piles)
    open.insert(open.end(), {&row.height, &row.width, &row.web, &row.flange, &row.i, &row.z});

  // Not given yet: a new project starts with these at 0 whatever it is to have,
  // so a project saved before they are entered holds them so.
  const auto& hm = d.HikaekumiJk;
  for (int pile = 0; pile < 2; ++pile) {
    open.insert(open.end(), {&hm.pipe_diameter[pile], &hm.pipe_thickness[pile], &hm.pipe_i[pile], &hm.pipe_z[pile]});
    open.insert(open.end(), {&hm.h_height[pile], &hm.h_width[pile], &hm.h_web[pile], &hm.h_flange[pile], &hm.h_i[pile],
                             &hm.h_z[pile]});
  }
  open.insert(open.end(), {&hm.cap_width, &d.TaiJk.burden_width, &ds.replacement_soil_props[0],
                           &ds.replacement_soil_props[1], &d.FusyokuJk.front_reduction, &d.FusyokuJk.anchor_reduction});
  const auto& hb = d.HikaebanJk;
  open.insert(open.end(), {&hb.thickness, &hb.cover[0], &hb.cover[1], &hb.pitch[0], &hb.pitch[1]});

  // Values of a member or an anchorage the design does not have.
  const auto& ta = d.TaiJk;
  for (int side = 0; side < 2; ++side)
    if (ta.wale_present[side] != 1) open.push_back(&ta.wale_moment_divisor[side]);
  const auto& hk = d.HikaeJk;
  if (hk.joint_efficiency_mode != 1) {
    open.insert(open.end(),
                {&hk.joint_efficiency_embedment, &hk.joint_efficiency_section_i, &hk.joint_efficiency_section_z});
  }

  const bool slab = d.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorSlab;
  if (!slab) open.insert(open.end(), {&hb.safety_factor[0], &hb.safety_factor[1]});
  if (!slab || d.SekkeiJk.review_traction != 1) open.push_back(&hb.safety_factor[2]);
  return open;
}

std::optional<BrokenRelation> broken_relation(const DesignData& d) {
  const auto& levels = d.SekkeiJk.water_levels;
  if (levels[0] < levels[1]) {
    return BrokenRelation{&value_relation("water_levels"), &levels[0],
                          shown("H.W.L.", levels[0]) + "、" + shown("L.W.L.", levels[1])};
  }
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
