/*
 * Turns the embedment engine's result records into text blocks for the hand-over files. Each block
 * writer fills a layout record field by field and passes it to write, which runs the matching
 * layout function through write_with. Depths kept by the engine become levels through
 * depth_to_level on the way, while fields that already hold levels are copied as they are. Row
 * counts are clamped to the engine's array limits before they drive a loop. The writers share no
 * state and can be called in whatever order the file needs.
 */
#include "engines/embedment/blocks.h"

#include <algorithm>

#include "engines/embedment/levels.h"
#include "engines/kit/handover/neire_files.h"

namespace kpz::emb {

namespace layout = kit::handover::neire;
using kit::handover::write_with;

namespace {

// Block is deduced without const, so write_with has to supply a mutable object to the layout even
// though the caller's block is const. The generic lambda leaves the io type to write_with.
template <class Block, class Layout>
std::string write(const Block& block, Layout layout) {
  return write_with(block, [&](auto& io, Block& b) { layout(io, b); });
}

// Serves both the active and the passive side of the embedment block. The copy lengths 2, 5, 3 and
// 4 have to fit the arrays of both structs.
layout::CubicSide cubic_side(const LayerCubic& c) {
  layout::CubicSide side;
  side.top_pressure = c.top_pressure;
  side.half = c.half;
  side.z1 = c.z1;
  std::copy(c.terms, c.terms + 2, side.terms);
  std::copy(c.layer, c.layer + 5, side.layer);
  std::copy(c.vector, c.vector + 3, side.vector);
  std::copy(c.cubic, c.cubic + 4, side.cubic);
  return side;
}

}  // namespace

// situation indexes the label table directly, so it must be one of the table's indices.
std::string block_title(const char* format, int situation) {
  return layout::block_title(format, layout::kSituationLabel[situation]);
}

std::string write_neire_sik_header(const NirConditions& c) {
  layout::SikHeader h;
  h.calc_mode = c.calc_mode;
  h.rounding = c.rounding;
  h.situation_count = c.situation_count;
  h.method = c.method;
  h.safety_switch = c.safety_switch;
  // Values held per design situation go over as pairs with the same index; the remaining header
  // fields exist once for the whole calculation.
  for (int s = 0; s < 2; ++s) {
    h.free_earth_safety[s] = c.free_earth_safety[s];
    h.deflection_safety[s] = c.deflection_safety[s];
    h.embedment_factor[s] = c.embedment_factor[s];
    h.stress_factor[s] = c.stress_factor[s];
    h.seabed_level[s] = c.seabed_level[s];
  }
  h.virtual_seabed_switch = c.virtual_seabed_switch;
  h.corrosion_switch = c.corrosion_switch;
  h.virtual_seabed_method = c.virtual_seabed_method;
  h.ground_level = c.ground_level;
  h.tie_level = c.tie_level;
  h.low_water_level = c.low_water_level;
  h.protection_switch = c.protection_switch;
  h.protection_rate = c.protection_rate;
  h.protection_life = c.protection_life;
  h.rowe_switch = c.rowe_switch;
  h.toe_given = c.toe_given;
  h.moment_position_count = c.moment_position_count;
  h.traction_flag = c.traction_flag;
  return write(h, [](auto& io, layout::SikHeader& b) { layout::sik_header(io, b); });
}

std::string write_hydrodynamic_flag(int flag) {
  return write(flag, [](auto& io, int& f) { layout::hydrodynamic_flag(io, f); });
}

std::string write_adopted_width(double width) {
  return write(width, [](auto& io, double& w) { layout::adopted_width(io, w); });
}

// The tie and bottom reactions and the five totals are taken from the table as calculated; nothing
// is summed again from the rows written.
std::string write_reaction_block(const std::string& title, const LoadTable& t) {
  layout::ReactionBlock b;
  b.title = title;
  // The layout record gets the clamped count, so the count and the number of rows pushed below
  // agree even when the table's own count is out of range.
  b.row_count = std::clamp(t.row_count, 0, kMaxLoadRows);
  b.tie_reaction = t.tie_reaction;
  b.bottom_reaction = t.bottom_reaction;
  b.top_term = t.top_term;
  std::copy(t.totals, t.totals + 5, b.totals);
  // The bound is inclusive: a row_count of 3 writes rows 0 to 3, four in all, and 0 still writes
  // one. At the upper limit this reads rows[kMaxLoadRows], so the table needs one row more than
  // that constant.
  for (int r = 0; r <= b.row_count; ++r) {
    const LoadRow& row = t.rows[r];
    layout::ReactionRow out;
    out.layer_kind = row.layer_kind;
    out.point_force = row.point_force;
    out.point_moment = row.point_moment;
    // Pointers to the two row ends let one loop fill both, with end 0 going to upper and end 1 to
    // lower.
    layout::RowEnd* ends[2] = {&out.upper, &out.lower};
    for (int end = 0; end < 2; ++end)
      *ends[end] = {depth_to_level(row.depth[end]), row.pressure[end], row.resultant[end], row.lever_arm[end],
                    row.moment[end]};
    b.rows.push_back(out);
  }
  return write(b, [](auto& io, layout::ReactionBlock& x) { layout::reaction_block(io, x); });
}

std::string write_other_force_block(const std::string& title, const OtherForceSet& forces) {
  layout::OtherForceBlock b;
  b.title = title;
  // Unlike the reaction rows this bound is exclusive, so a count of 0 writes no force lines, only
  // the totals taken from the record.
  for (int f = 0; f < std::clamp(forces.force_count, 0, kMaxOtherForces); ++f)
    b.forces.push_back({depth_to_level(forces.depth[f]), forces.lever_arm[f], forces.entered_force[f], forces.force[f],
                        forces.moment[f], std::string(forces.name[f].view())});
  b.total_moment = forces.total_moment;
  b.total_force = forces.total_force;
  return write(b, [](auto& io, layout::OtherForceBlock& x) { layout::other_force_block(io, x); });
}

std::string write_moment_block(const std::string& title, const MomentCurve& curve) {
  layout::MomentBlock b;
  b.title = title;
  b.row_count = std::clamp(curve.row_count, 0, kMaxMomentPoints);
  // Both row indices pass through without clamping, so they must refer to points that are written
  // below.
  b.max_row = curve.max_row;
  b.second_row = curve.second_row;
  // Two points follow the counted ones: a row_count of 40 writes 42, and 0 still writes two. The
  // curve therefore has to hold kMaxMomentPoints + 2 points.
  for (int i = 0; i < b.row_count + 2; ++i) {
    const MomentPoint& p = curve.points[i];
    b.points.push_back({depth_to_level(p.depth), p.shear, p.moment});
  }
  return write(b, [](auto& io, layout::MomentBlock& x) { layout::moment_block(io, x); });
}

std::string write_embedment_block(const std::string& title, const EmbedmentRecord& e) {
  layout::EmbedmentBlock b;
  b.title = title;
  b.gamma = e.gamma;
  b.layer_x = e.layer_x;
  // Only the two layer depths need converting. seabed_level and layer_top_level are levels in the
  // record already, and balance_depth stays a depth.
  b.top_level = depth_to_level(e.layer_top_depth);
  b.gamma_ma_top = e.gamma_ma_top;
  b.mp_top = e.mp_top;
  b.bottom_level = depth_to_level(e.layer_bottom_depth);
  b.gamma_ma_bottom = e.gamma_ma_bottom;
  b.mp_bottom = e.mp_bottom;
  b.active = cubic_side(e.active);
  b.passive = cubic_side(e.passive);
  std::copy(e.difference, e.difference + 4, b.difference);
  b.seabed_level = e.seabed_level;
  b.layer_top_level = e.layer_top_level;
  b.balance_depth = e.balance_depth;
  return write(b, [](auto& io, layout::EmbedmentBlock& x) { layout::embedment_block(io, x); });
}

std::string write_deflection_embedment_block(const std::string& title, const DeflectionEmbedmentRecord& d) {
  layout::DeflectionEmbedmentBlock b;
  b.title = title;
  // zero_index is the last point to write, not a count, so it is clamped to the last valid index.
  // An index of 7 writes the eight points 0 to 7.
  b.count = std::clamp(d.zero_index, 0, kMaxGridDepths - 1);
  for (int i = 0; i <= b.count; ++i)
    b.points.push_back({depth_to_level(d.grid_depth[i]), d.grid_rotation[i], d.grid_tie_reaction[i],
                        d.grid_bottom_reaction[i]});
  b.seabed_level = d.seabed_level;
  b.zero_level = d.zero_level;
  b.required_embedment = d.required_embedment;
  return write(b, [](auto& io, layout::DeflectionEmbedmentBlock& x) { layout::deflection_embedment_block(io, x); });
}

std::string write_virtual_seabed_block(const std::string& title, const VirtualSeabedRecord& v) {
  layout::VirtualSeabedBlock b;
  b.title = title;
  b.kind = v.kind;
  // The virtual seabed and both layer limits are depths in the engine's record and are converted
  // alike; the four intensities are copied unchanged.
  b.level = depth_to_level(v.virtual_seabed_depth);
  b.top_level = depth_to_level(v.layer_top_depth);
  b.bottom_level = depth_to_level(v.layer_bottom_depth);
  b.active_top = v.active_top;
  b.active_bottom = v.active_bottom;
  b.passive_top = v.passive_top;
  b.passive_bottom = v.passive_bottom;
  return write(b, [](auto& io, layout::VirtualSeabedBlock& x) { layout::virtual_seabed_block(io, x); });
}

std::string write_zero_shear_block(const std::string& title, const ZeroShearRecord& z) {
  layout::ZeroShearBlock b;
  b.title = title;
  // A plain count here: r stops before row_count, so 0 leaves the row list empty while the values
  // after it are still written.
  b.row_count = std::clamp(z.row_count, 0, kMaxZeroShearRows);
  b.tie_reaction = z.tie_reaction;
  for (int r = 0; r < b.row_count; ++r)
    b.rows.push_back({depth_to_level(z.rows[r].depth), z.rows[r].resultant, z.rows[r].cumulative_load,
                      z.rows[r].shear});
  // The layout has two places each for the shear and the pressure at the top; filling both from
  // one source keeps them identical.
  b.shear_top = b.shear_top_copy = z.shear_top;
  b.pressure_top = b.pressure_top_copy = z.pressure_top;
  b.gradient = z.gradient;
  // The negated terms come ready from the record and are not derived here, so whoever fills it
  // must keep them consistent with pressure_top and gradient.
  b.minus_pressure_top = z.minus_pressure_top;
  b.minus_half_gradient = z.minus_half_gradient;
  b.x = z.x;
  b.zero_shear_level = depth_to_level(z.zero_shear_depth);
  b.zero_shear_pressure = z.zero_shear_pressure;
  return write(b, [](auto& io, layout::ZeroShearBlock& x) { layout::zero_shear_block(io, x); });
}

std::string write_rowe_block(const std::string& title, const RoweRecord& r) {
  layout::RoweBlock b;
  b.title = title;
  b.young_modulus = r.young_modulus;
  b.inertia_before = r.inertia_before;
  b.inertia_after = r.inertia_after;
  b.subgrade_modulus = r.subgrade_modulus;
  b.section_switch = r.section_switch;
  b.governing_situation = r.governing_situation;
  // Index s means the same entry in every array of this loop. governing_situation is copied
  // without shifting its numbering.
  for (int s = 0; s < 2; ++s) {
    b.height[s] = r.height[s];
    b.flexibility[s] = r.flexibility[s];
    b.similarity[s] = r.similarity[s];
    b.tie_factor[s] = r.tie_factor[s];
    b.moment_factor[s] = r.moment_factor[s];
    b.reduced_moment[s] = r.reduced_moment[s];
    b.reduced_tie_reaction[s] = r.reduced_tie_reaction[s];
    b.moment[s] = r.moment[s];
    b.tie_reaction[s] = r.tie_reaction[s];
    b.free_earth_governs[s] = r.free_earth_governs[s];
    b.flexibility_embedment[s] = r.flexibility_embedment[s];
    b.similarity_embedment[s] = r.similarity_embedment[s];
    b.depth_ratio_rowe[s] = r.depth_ratio_rowe[s];
    b.depth_ratio[s] = r.depth_ratio[s];
    b.depth_free_earth[s] = r.depth_free_earth[s];
    b.depth_adopted[s] = r.depth_adopted[s];
    b.rowe_governing_depth[s] = r.rowe_governing_depth[s];
  }
  return write(b, [](auto& io, layout::RoweBlock& x) { layout::rowe_block(io, x); });
}

// Levels in this record are levels already, so no depth conversion takes place, unlike in most of
// the writers above.
std::string write_section_block(const std::string& title, const SectionRecord& s) {
  layout::SectionBlock b;
  b.title = title;
  b.case_code = s.case_code;
  b.pile_kind = s.pile_kind;
  b.added = s.added;
  b.required_depth = s.required_depth;
  b.governing_seabed_level = s.governing_seabed_level;
  b.pile_top_level = s.pile_top_level;
  b.length_seabed_level = s.length_seabed_level;
  b.length_balance_depth = s.length_balance_depth;
  b.balance_length = s.balance_length;
  b.rounded_length = s.rounded_length;
  b.toe_level = s.toe_level;
  b.service_life = s.service_life;
  b.catalogue_row = s.catalogue_row;
  b.name = s.name;
  // The two-element arrays keep their index k; reordering them here would detach values such as
  // mmax from the seabed and balance levels they belong to.
  for (int k = 0; k < 2; ++k) {
    b.governing_depth[k] = s.governing_depth[k];
    b.seabed_level[k] = s.seabed_level[k];
    b.balance_level[k] = s.balance_level[k];
    b.balance_depth[k] = s.balance_depth[k];
    b.mmax[k] = s.mmax[k];
    b.corrosion_rate[k] = s.corrosion_rate[k];
    b.swapped[k] = s.swapped[k];
    b.modulus_ratio[k] = s.modulus_ratio[k];
    b.design_stress[k] = s.design_stress[k];
    b.thickness_ratio[k] = s.thickness_ratio[k];
    b.toe_active_moment[k] = s.toe_active_moment[k];
    b.toe_passive_moment[k] = s.toe_passive_moment[k];
    b.toe_level_of[k] = s.toe_level_of[k];
    b.safety_factor[k] = s.safety_factor[k];
  }
  std::copy(s.corrosion, s.corrosion + 4, b.corrosion);
  // Values 1 to 5, 8, 9 and 12 of the section's fourteen.
  const int kept[8] = {0, 1, 2, 3, 4, 7, 8, 11};
  // The chosen values close up in the output: slot 5 takes source index 7, slot 6 index 8 and slot
  // 7 index 11. A change to kept has to match the eight slots the loop fills.
  for (int i = 0; i < 8; ++i) b.section_values[i] = s.section_values[kept[i]];
  std::copy(s.input_factors, s.input_factors + 3, b.input_factors);
  std::copy(s.yield_strength, s.yield_strength + 3, b.yield_strength);
  std::copy(s.design_strength, s.design_strength + 3, b.design_strength);
  std::copy(s.corrosion_coefficients, s.corrosion_coefficients + 5, b.corrosion_coefficients);
  std::copy(s.young, s.young + 3, b.young);
  return write(b, [](auto& io, layout::SectionBlock& x) { layout::section_block(io, x); });
}

}  // namespace kpz::emb
