#include "engines/embedment/blocks.h"

#include "engines/embedment/levels.h"
#include "engines/kit/handover/neire_files.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::emb {

namespace layout = kit::handover::neire;

namespace {

template <class... Args>
std::string line(const char* format, Args... args) {
  return c_format(format, args...) + "\r\n";
}

}  // namespace

std::string block_title(const char* format, std::string_view label) {
  std::string text = format;
  const auto slot = text.find("%s");
  if (slot != std::string::npos) text.replace(slot, 2, label);
  return to_cp932_lossy(text) + "\r\n";
}

std::string write_neire_sik_header(const NirConditions& c) {
  const auto& f = layout::kSikHeaderLines;
  std::string out;
  out += line(f[0], c.calc_mode, c.rounding, c.situation_count, c.method, c.safety_switch, c.free_earth_safety[0],
              c.free_earth_safety[1], c.deflection_safety[0], c.deflection_safety[1], c.virtual_seabed_switch,
              c.corrosion_switch, c.virtual_seabed_method);
  out += line(f[1], c.embedment_factor[0], c.embedment_factor[1], c.stress_factor[0], c.stress_factor[1]);
  out += line(f[2], c.seabed_level[0], c.seabed_level[1], c.ground_level, c.tie_level, c.low_water_level);
  out += line(f[3], c.protection_switch, c.protection_rate, c.protection_life);
  out += line(f[4], c.rowe_switch, c.toe_given);
  out += line(f[5], c.moment_position_count);
  out += line(f[6], c.traction_flag);
  return out;
}

std::string write_reaction_block(const std::string& title, const LoadTable& t) {
  namespace b = layout::reaction_block;
  std::string out = title;
  const int n = t.row_count;
  out += line(b::kCountLine, n, t.tie_reaction, t.bottom_reaction, t.top_term);
  out += line(b::kTotalsLine, t.totals[0], t.totals[1], t.totals[2], t.totals[3], t.totals[4], 1);
  for (int r = 0; r <= n; ++r) {
    const LoadRow& row = t.rows[r];
    out += line(b::kKindLine, row.layer_kind, row.point_force, row.point_moment);
    for (int end = 0; end < (r < n ? 2 : 1); ++end)
      out += line(b::kEndLine, depth_to_level(row.depth[end]), row.pressure[end], row.resultant[end],
                  row.lever_arm[end], row.moment[end]);
  }
  return out;
}

std::string write_other_force_block(const std::string& title, const OtherForceSet& forces) {
  namespace b = layout::other_force_block;
  std::string out = title;
  out += line(b::kCountLine, forces.force_count);
  for (int f = 0; f < forces.force_count; ++f) {
    out += line(b::kForceLine, depth_to_level(forces.depth[f]), forces.lever_arm[f], forces.entered_force[f],
                forces.force[f], forces.moment[f]);
    out += std::string(forces.name[f].view()) + "\r\n";
  }
  if (forces.force_count > 0) out += line(b::kTotalsLine, forces.total_moment, forces.total_force);
  return out;
}

std::string write_moment_block(const std::string& title, const MomentCurve& curve) {
  namespace b = layout::moment_block;
  std::string out = title;
  out += line(b::kCountLine, curve.row_count, curve.max_row, curve.second_row);
  for (int i = 0; i < curve.row_count + 2 && i < kMaxMomentPoints + 2; ++i) {
    const MomentPoint& p = curve.points[i];
    out += line(b::kPointLine, depth_to_level(p.depth), p.shear, p.moment);
  }
  return out;
}

std::string write_embedment_block(const std::string& title, const EmbedmentRecord& e) {
  const auto& f = layout::embedment_block::kLines;
  const LayerCubic &a = e.active, &p = e.passive;
  std::string out = title;
  out += line(f[0], e.gamma, e.layer_x);
  out += line(f[1], depth_to_level(e.layer_top_depth), e.gamma_ma_top, e.mp_top);
  out += line(f[2], depth_to_level(e.layer_bottom_depth), e.gamma_ma_bottom, e.mp_bottom);
  out += line(f[3], a.top_pressure, a.half, p.top_pressure, p.half);
  out += line(f[4], a.z1, p.z1);
  out += line(f[5], a.terms[0], a.terms[1], p.terms[0], p.terms[1]);
  out += line(f[6], a.layer[0], a.layer[1], a.layer[2], a.layer[3], a.layer[4]);
  out += line(f[7], p.layer[0], p.layer[1], p.layer[2], p.layer[3], p.layer[4]);
  out += line(f[8], a.z1, p.z1);
  out += line(f[9], a.vector[0], a.vector[1], a.vector[2], p.vector[0], p.vector[1], p.vector[2]);
  out += line(f[10], a.cubic[0], a.cubic[1], a.cubic[2], a.cubic[3], p.cubic[0], p.cubic[1], p.cubic[2], p.cubic[3]);
  out += line(f[11], e.difference[0], e.difference[1], e.difference[2], e.difference[3]);
  out += line(f[12], e.seabed_level, e.layer_top_level, e.layer_x, e.balance_depth);
  return out;
}

std::string write_deflection_embedment_block(const std::string& title, const DeflectionEmbedmentRecord& d) {
  namespace b = layout::deflection_block;
  std::string out = title;
  const int n = d.zero_index < kMaxGridDepths ? d.zero_index : kMaxGridDepths - 1;
  out += line(b::kCountLine, n);
  for (int i = 0; i <= n; ++i)
    out += line(b::kPointLine, depth_to_level(d.grid_depth[i]), d.grid_rotation[i], d.grid_tie_reaction[i],
                d.grid_bottom_reaction[i]);
  out += line(b::kResultLine, d.seabed_level, d.zero_level, d.required_embedment);
  return out;
}

std::string write_virtual_seabed_block(const std::string& title, const VirtualSeabedRecord& v) {
  namespace b = layout::virtual_seabed_block;
  std::string out = title;
  out += line(b::kKindLine, v.kind, depth_to_level(v.virtual_seabed_depth));
  out += line(b::kLayerLine, depth_to_level(v.layer_top_depth), depth_to_level(v.layer_bottom_depth), v.active_top,
              v.active_bottom, v.passive_top, v.passive_bottom);
  return out;
}

std::string write_zero_shear_block(const std::string& title, const ZeroShearRecord& z) {
  namespace b = layout::zero_shear_block;
  std::string out = title;
  out += line(b::kCountLine, z.row_count, z.tie_reaction);
  for (int r = 0; r < z.row_count && r < kMaxZeroShearRows; ++r)
    out += line(b::kRowLine, depth_to_level(z.rows[r].depth), z.rows[r].resultant, z.rows[r].cumulative_load,
                z.rows[r].shear);
  out += line(b::kTermsLine, z.shear_top, z.pressure_top, z.pressure_top, z.gradient);
  out += line(b::kHalfTermsLine, z.shear_top, z.minus_pressure_top, z.minus_half_gradient);
  out += line(b::kSolutionLine, z.x, depth_to_level(z.zero_shear_depth), z.zero_shear_pressure);
  return out;
}

std::string write_rowe_block(const std::string& title, const RoweRecord& r) {
  const auto& f = layout::rowe_block::kLines;
  std::string out = title;
  out += line(f[0], r.young_modulus, r.inertia_before, r.inertia_after, r.subgrade_modulus, r.height[0], r.height[1]);
  out += line(f[1], r.section_switch, r.flexibility[0], r.flexibility[1], r.similarity[0], r.similarity[1]);
  out += line(f[2], r.tie_factor[0], r.tie_factor[1], r.moment_factor[0], r.moment_factor[1]);
  out += line(f[3], r.reduced_moment[0], r.reduced_moment[1], r.reduced_tie_reaction[0], r.reduced_tie_reaction[1]);
  out += line(f[4], r.moment[0], r.moment[1], r.tie_reaction[0], r.tie_reaction[1]);
  out += line(f[5], r.free_earth_governs[0], r.free_earth_governs[1], r.flexibility_embedment[0],
              r.flexibility_embedment[1], r.similarity_embedment[0], r.similarity_embedment[1]);
  out += line(f[6], r.depth_ratio_rowe[0], r.depth_ratio_rowe[1], r.depth_ratio[0], r.depth_ratio[1],
              r.governing_situation, r.depth_free_earth[0], r.depth_free_earth[1], r.depth_adopted[0],
              r.depth_adopted[1], r.rowe_governing_depth[0], r.rowe_governing_depth[1]);
  return out;
}

std::string write_section_block(const std::string& title, const SectionRecord& s) {
  const auto& f = layout::section_block::kLines;
  const double* v = s.section_values;
  std::string out = title;
  out += line(f[0], s.case_code, s.pile_kind, s.added, s.governing_depth[0], s.governing_depth[1], s.required_depth,
              s.governing_seabed_level);
  out += line(f[1], s.seabed_level[0], s.balance_level[0], s.balance_depth[0], s.seabed_level[1], s.balance_level[1],
              s.balance_depth[1]);
  out += line(f[2], s.pile_top_level, s.length_seabed_level, s.length_balance_depth, s.balance_length,
              s.rounded_length);
  out += line(f[3], s.pile_top_level, s.rounded_length, s.toe_level, s.mmax[0], s.mmax[1]);
  out += line(f[4], s.corrosion_rate[0], s.corrosion_rate[1], s.service_life, s.swapped[0], s.swapped[1],
              s.corrosion[0], s.corrosion[1], s.corrosion[2], s.corrosion[3]);
  out += line(f[5], s.catalogue_row);
  out += std::string(s.name) + "\r\n";
  out += line(f[7], v[1], v[2], v[3], v[4], v[5], v[8], v[9], v[12]);
  out += line(f[8], s.modulus_ratio[0], s.modulus_ratio[1], s.design_stress[0], s.design_stress[1],
              s.thickness_ratio[0], s.thickness_ratio[1]);
  out += line(f[9], s.input_factors[0], s.input_factors[1], s.input_factors[2]);
  out += line(f[10], s.yield_strength[0], s.yield_strength[1], s.yield_strength[2]);
  out += line(f[11], s.design_strength[0], s.design_strength[1], s.design_strength[2]);
  out += line(f[12], s.corrosion_coefficients[0], s.corrosion_coefficients[1], s.corrosion_coefficients[2],
              s.corrosion_coefficients[3], s.corrosion_coefficients[4]);
  out += line(f[13], s.young[0], s.young[1], s.young[2]);
  for (int k = 0; k < 2; ++k)
    out += line(f[14 + k], s.toe_active_moment[k], s.toe_passive_moment[k], s.toe_level_of[k], s.safety_factor[k]);
  return out;
}

}  // namespace kpz::emb
