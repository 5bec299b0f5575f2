#include "engines/anchorage/result_files.h"

#include "engines/embedment/levels.h"
#include "engines/kit/output_file.h"

namespace kpz::hke {

namespace {

using kit::format_line;

std::string title_line(const char* title) { return kit::cp932_line(title); }

}  // namespace

std::string write_sik_header(const HkeConditions& c, const RunValues& run) {
  std::string out;
  out += format_line("%d %d %d %d %d %d %d %d %d %d %d %d", c.calc_mode, c.rounding, c.situation_count,
                     c.traction_flag, c.traction_anchorage_flag, c.given_pressure_flag, c.anchorage_type,
                     c.corrosion_switch, c.tie_kind, c.tie_material, c.apparent_seismic_switch, c.short_pile_flag);
  out += format_line("%d %d %d %d %d %d %d %d", c.seismic_clay_formula, 2, c.rwl_seismic_treatment,
                     c.persistent_clay_method, c.negative_root_method, c.seismic_passive_angle_method,
                     c.seismic_clay_compare_upper, c.seismic_clay_compare_lower);
  out += format_line("%d %lf %lf", c.anchor_pile_method, c.n_value, c.embedment_factor);
  out += format_line("%f %f", c.tie_level, c.tie_angle_section);
  out += format_line("%f %f %f %f", c.preset_failure_angle[0], c.preset_failure_angle[1], c.preset_failure_angle[2],
                     c.preset_failure_angle[3]);
  out += format_line("%f %f %f %f %f %f %f %f %f", emb::depth_to_level(c.residual_water), c.design_seismic,
                     c.apparent_seismic, c.consolidation_coefficient, 0.0, 0.0, 0.0, 0.0, 0.0);
  out += format_line("%d %lf %lf %lf", c.displacement_switch, c.allowable_displacement[0],
                     c.allowable_displacement[1], c.allowable_displacement[2]);
  out += format_line("%lf %lf %d %lf %lf", c.superstructure_top, c.length_from_anchorage_top,
                     c.anchorage_position_flag, emb::depth_to_level(c.anchor_pile_tie),
                     emb::depth_to_level(c.coupled_tie));
  out += format_line("%lf %lf %lf", c.road_loading_width, c.road_alpha[0], c.road_alpha[1]);
  out += format_line("%d", c.k_reduction_switch);
  out += format_line("%d %d %d %d", c.design_code, c.installation_method, c.coupled_pile_kind + 1,
                     c.max_friction_rule);
  out += format_line("%d", c.seismic_decimals);
  out += format_line("%d", run.ground_below_tie);
  out += format_line("%lf %d", c.tractive_force, c.sharing_ties);
  out += format_line("%lf %lf %lf", c.joint_reduction[0], c.joint_reduction[1], c.joint_reduction[2]);
  out += format_line("%lf %lf %lf %lf", c.tie_corrosion_allowance, c.wale_corrosion_allowance[0],
                     c.wale_corrosion_allowance[1], c.anchor_corrosion_allowance);
  out += format_line("%d", c.protrusion_flag);
  out += format_line("%lf %lf %lf %lf %lf %lf", c.bearing_cohesion[0], c.bearing_cohesion[1], c.bearing_cohesion[2],
                     c.bearing_n[0], c.bearing_n[1], c.bearing_n[2]);
  out += format_line("%lf %lf %lf %lf %lf %lf %lf %lf %lf", c.bearing_pull[0], c.bearing_pull[1], c.bearing_pull[2],
                     c.bearing_push_end[0], c.bearing_push_end[1], c.bearing_push_end[2],
                     c.bearing_push_friction[0], c.bearing_push_friction[1], c.bearing_push_friction[2]);
  out += format_line("%lf %lf %lf", c.bearing_analysis[0], c.bearing_analysis[1], c.bearing_analysis[2]);
  return out;
}

std::string write_ecj_header(const HkeConditions& c, const RunValues& run) {
  std::string out;
  out += format_line("%d %d %d %f %d %d %d %d %d", c.anchorage_type, c.short_pile_flag, c.burden_width_flag,
                     run.burden_width, c.burden_width_piles, c.anchor_pile_form, c.u_pile_variety, c.tie_kind,
                     c.tie_material);
  out += format_line("%d", c.chosen_pile_count);
  for (int i = 0; i < c.chosen_pile_count; ++i) out += format_line("%d", c.chosen_piles[i]);
  out += format_line("%d", c.chosen_added_pile_count);
  for (int i = 0; i < c.chosen_added_pile_count; ++i) out += format_line("%d", c.chosen_added_piles[i]);
  out += format_line("%d", c.pipe_count);
  for (int i = 0; i < c.pipe_count; ++i) {
    const SteelPipeSection& p = c.pipes[i];
    out += format_line("%lf %lf %lf %lf %lf %lf", p.outer_diameter, p.thickness, p.constant, p.inertia, p.modulus, 0.0);
  }
  out += format_line("%d", c.h_count);
  for (int i = 0; i < c.h_count; ++i) {
    const HSection& h = c.h_sections[i];
    out += format_line("%lf %lf %lf %lf %lf %lf %lf", h.h, h.b, h.t1, h.t2, h.inertia, h.modulus, 0.0);
  }
  out += format_line("%lf %lf", c.added_pile_reduction, c.added_pile_reduction);
  out += format_line("%d", c.tie_selection_count);
  for (int i = 0; i < c.tie_selection_count; ++i) out += format_line("%d", c.tie_selection[i]);
  out += format_line("%lf %lf", c.tie_service_life, c.tie_corrosion_rate);
  out += format_line("%lf %lf %lf", c.tie_analysis_factor[0], c.tie_analysis_factor[1], c.tie_analysis_factor[2]);
  out += format_line("%lf %lf %lf", c.tie_yield_factor[0], c.tie_yield_factor[1], c.tie_yield_factor[2]);
  for (int k = 0; k < 3; ++k) out += format_line("%lf %lf", c.rod_yield_small[k], c.rod_yield_large[k]);
  out += format_line("%lf %lf %lf %lf", c.ground_effective_width, c.anchorage_effective_width, c.joint_reduction[1],
                     c.joint_reduction[2]);
  return out;
}

std::string write_tie_rod_block(const TieRodRecord& r, const char* title) {
  std::string out = title_line(title);
  out += format_line("%d %d %f %f %f", r.situations, r.traction_flag, r.service_life, r.corrosion_rate,
                     r.corrosion_loss);
  out += format_line("%f %f %f %f", r.reaction[0], r.reaction[1], r.reaction[2], r.burden_width);
  out += format_line("%f %f %f %d", r.angle_section, r.angle_plan, r.tractive_force, r.sharing_ties);
  for (const ByCase* values : {&r.tie_force, &r.analysis_factor, &r.yield_factor, &r.yield_stress, &r.design_yield})
    out += format_line("%f %f %f", (*values)[0], (*values)[1], (*values)[2]);
  out += format_line("%f %f %f %f %f %f %f %f", r.required_diameter[0], r.required_diameter[1],
                     r.required_diameter[2], r.diameter, r.area, r.stress[0], r.stress[1], r.stress[2]);
  return out;
}

std::string write_other_tie_block(const TieMemberRecord& r, const char* title) {
  std::string out = title_line(title);
  out += format_line("%d %d %f %f %f %f", r.situations, r.traction_flag, r.reaction[0], r.reaction[1], r.reaction[2],
                     r.burden_width);
  out += format_line("%f %f %f %d %f %f %f", r.angle_section, r.angle_plan, r.tractive_force, r.sharing_ties,
                     r.tie_force[0], r.tie_force[1], r.tie_force[2]);
  out += kit::cp932_line(c_format("%f  %f  %f  %f  %s", r.reserved, r.design_resistance[0], r.design_resistance[1],
                                  r.design_resistance[2], r.name.c_str()));
  out += format_line("%f %f", r.capacity, r.allowable);
  for (const ByCase* values : {&r.yield_factor, &r.analysis_factor, &r.design_tension})
    out += format_line("%f %f %f", (*values)[0], (*values)[1], (*values)[2]);
  return out;
}

std::string write_wale_block(const WaleRecord& r, const char* title) {
  std::string out = title_line(title);
  out += format_line("%d %d %f %f %f %f", r.situations, r.traction_flag, r.service_life, r.burden_width,
                     r.corrosion_rate, r.corrosion_loss);
  out += format_line("%f %d %f %f %f", r.tractive_force, r.sharing_ties, r.tie_force[0], r.tie_force[1],
                     r.tie_force[2]);
  out += format_line("%f %f %f %f", r.moment[0], r.moment[1], r.moment[2], r.governing_moment);
  out += format_line("%f %f %f %f", r.design_yield[0], r.design_yield[1], r.design_yield[2], r.governing_yield);
  out += format_line("%f %f %f", r.yield_stress[0], r.yield_stress[1], r.yield_stress[2]);
  out += format_line("%f %f %f", r.yield_factor[0], r.yield_factor[1], r.yield_factor[2]);
  out += format_line("%f %f %f %f", r.analysis_factor[0], r.analysis_factor[1], r.analysis_factor[2],
                     r.governing_factor);
  const WaleEntry& e = r.adopted;
  out += format_line("%f %f %f %f %f %f %f %f %f", e.h, e.b, e.t1, e.t2, e.modulus, e.modulus_used, r.stress[0],
                     r.stress[1], r.stress[2]);
  out += format_line("%f %d", r.divisor, r.present);
  out += format_line("%d", e.user ? 1 : 0);
  out += kit::cp932_line(r.adopted_name);
  return out;
}

std::string write_tie_rod_ecj_lines(const TieRodRecord& r) {
  return format_line("%f", r.area) + format_line("%f %f", r.tie_force[0], r.tie_force[1]);
}

std::string write_hikaeban(const HkeConditions& c, double b, double r0, double r1) {
  std::string out;
  out += format_line("%d", c.situation_count);
  out += format_line("%d", c.traction_flag);
  out += format_line("%d", c.traction_anchorage_flag);
  out += format_line("%f", b);
  out += format_line("%f", b * r0);
  out += format_line("%f", b * r1);
  out += format_line("%f", b * r0);
  out += format_line("%f", c.tractive_force);
  out += format_line("%d", c.sharing_ties);
  out += format_line("%f", r0);
  out += format_line("%f", r1);
  out += format_line("%f", r0);
  return out;
}

}  // namespace kpz::hke
