/*
 * Turns the calculation conditions and the member records into the text of the anchorage result
 * files. The header and block writers fill a layout struct and hand it to the layout function of
 * the same name, so the line format lives there and the choice and conversion of values lives
 * here. The last two functions format their lines directly, and the order of their statements is
 * the order in the file. Nothing is kept between calls; the caller places the returned text.
 */
#include "engines/anchorage/result_files.h"

#include "engines/embedment/levels.h"
#include "engines/kit/handover/hikae_files.h"
#include "engines/kit/output_file.h"
#include "platform/textio.h"

namespace kpz::hke {

namespace layout = kit::handover::hikae;

// Takes everything from the conditions except ground_below_tie, which comes from the run. The
// residual water, the anchor pile tie and the coupled tie are held as depths and pass through
// depth_to_level; tie_level is copied as it stands.
std::string write_sik_header(const HkeConditions& c, const RunValues& run) {
  layout::SikHeader h;
  h.calc_mode = c.calc_mode;
  h.rounding = c.rounding;
  h.situations = c.situation_count;
  h.traction_flag = c.traction_flag;
  h.traction_anchorage_flag = c.traction_anchorage_flag;
  h.given_pressure_flag = c.given_pressure_flag;
  h.anchorage_type = c.anchorage_type;
  h.corrosion_switch = c.corrosion_switch;
  h.tie_kind = c.tie_kind;
  h.tie_material = c.tie_material;
  h.apparent_seismic_switch = c.apparent_seismic_switch;
  h.short_pile_flag = c.short_pile_flag;
  h.seismic_clay_formula = c.seismic_clay_formula;
  h.rwl_seismic_treatment = c.rwl_seismic_treatment;
  h.persistent_clay_method = c.persistent_clay_method;
  h.negative_root_method = c.negative_root_method;
  h.seismic_passive_angle_method = c.seismic_passive_angle_method;
  h.seismic_clay_compare_upper = c.seismic_clay_compare_upper;
  h.seismic_clay_compare_lower = c.seismic_clay_compare_lower;
  h.anchor_pile_method = c.anchor_pile_method;
  h.n_value = c.n_value;
  h.embedment_factor = c.embedment_factor;
  h.tie_level = c.tie_level;
  h.tie_angle_section = c.tie_angle_section;
  // The order of the four angles matters: calc_slab_pressures reads 0 and 2 for the active side
  // and 1 and 3 for the passive side.
  for (int i = 0; i < 4; ++i) h.preset_failure_angle[i] = c.preset_failure_angle[i];
  h.residual_water_level = emb::depth_to_level(c.residual_water);
  h.design_seismic = c.design_seismic;
  h.apparent_seismic = c.apparent_seismic;
  h.consolidation_coefficient = c.consolidation_coefficient;
  h.displacement_switch = c.displacement_switch;
  h.allowable_displacement = c.allowable_displacement;
  h.superstructure_top = c.superstructure_top;
  h.length_from_anchorage_top = c.length_from_anchorage_top;
  h.anchorage_position_flag = c.anchorage_position_flag;
  h.anchor_pile_tie_level = emb::depth_to_level(c.anchor_pile_tie);
  h.coupled_tie_level = emb::depth_to_level(c.coupled_tie);
  h.road_loading_width = c.road_loading_width;
  h.road_alpha_persistent = c.road_alpha[0];
  h.road_alpha_seismic = c.road_alpha[1];
  h.k_reduction_switch = c.k_reduction_switch;
  h.design_code = c.design_code;
  h.installation_method = c.installation_method;
  // The header carries the kind shifted by one, so kind 0 is written as 1.
  h.coupled_pile_kind_plus_one = c.coupled_pile_kind + 1;
  h.max_friction_rule = c.max_friction_rule;
  h.seismic_decimals = c.seismic_decimals;
  h.ground_below_tie = run.ground_below_tie;
  h.tractive_force = c.tractive_force;
  h.sharing_ties = c.sharing_ties;
  // Factors 1 and 2 also go into the ECJ header, as reduction_i and reduction_z; factor 0 appears
  // only here.
  h.joint_reduction = {c.joint_reduction[0], c.joint_reduction[1], c.joint_reduction[2]};
  // The position in the list is the only mark of each allowance: the tie, the two wale values,
  // then the anchorage member.
  h.corrosion_allowance = {c.tie_corrosion_allowance, c.wale_corrosion_allowance[0], c.wale_corrosion_allowance[1],
                           c.anchor_corrosion_allowance};
  h.protrusion_flag = c.protrusion_flag;
  h.bearing_cohesion = c.bearing_cohesion;
  h.bearing_n = c.bearing_n;
  h.bearing_pull = c.bearing_pull;
  h.bearing_push_end = c.bearing_push_end;
  h.bearing_push_friction = c.bearing_push_friction;
  h.bearing_analysis = c.bearing_analysis;
  return layout::write_sik_header(h);
}

// Needs run.burden_width to be final, because the width written is the run's value, while its flag
// and its number of piles come from the conditions.
std::string write_ecj_header(const HkeConditions& c, const RunValues& run) {
  layout::EcjHeader h;
  h.anchorage_type = c.anchorage_type;
  h.short_pile_flag = c.short_pile_flag;
  h.burden_width_flag = c.burden_width_flag;
  h.burden_width = run.burden_width;
  h.burden_width_piles = c.burden_width_piles;
  h.anchor_pile_form = c.anchor_pile_form;
  h.u_pile_variety = c.u_pile_variety;
  h.tie_kind = c.tie_kind;
  h.tie_material = c.tie_material;
  // A negative count would put the end of the range before its beginning, so it is taken as 0 and
  // gives an empty list. There is no upper clamp: the count must not exceed the size of the array.
  h.chosen_piles.assign(c.chosen_piles.begin(), c.chosen_piles.begin() + std::max(c.chosen_pile_count, 0));
  h.chosen_added_piles.assign(c.chosen_added_piles.begin(),
                              c.chosen_added_piles.begin() + std::max(c.chosen_added_pile_count, 0));
  // Pipes and H sections keep their input order. A count of zero or less adds nothing, because the
  // loop does not start.
  for (int i = 0; i < c.pipe_count; ++i) {
    const SteelPipeSection& p = c.pipes[i];
    h.pipes.push_back({p.outer_diameter, p.thickness, p.constant, p.inertia, p.modulus});
  }
  for (int i = 0; i < c.h_count; ++i) {
    const HSection& s = c.h_sections[i];
    h.h_sections.push_back({s.h, s.b, s.t1, s.t2, s.inertia, s.modulus});
  }
  h.added_pile_reduction = c.added_pile_reduction;
  // The count goes out as it was given, while the list below treats a negative count as empty.
  h.tie_selection_count = c.tie_selection_count;
  h.tie_selection.assign(c.tie_selection.begin(), c.tie_selection.begin() + std::max(c.tie_selection_count, 0));
  h.tie_service_life = c.tie_service_life;
  h.tie_corrosion_rate = c.tie_corrosion_rate;
  h.tie_analysis_factor = c.tie_analysis_factor;
  h.tie_yield_factor = c.tie_yield_factor;
  h.rod_yield_small = c.rod_yield_small;
  h.rod_yield_large = c.rod_yield_large;
  h.ground_effective_width = c.ground_effective_width;
  h.anchorage_effective_width = c.anchorage_effective_width;
  h.reduction_i = c.joint_reduction[1];
  h.reduction_z = c.joint_reduction[2];
  return layout::write_ecj_header(h);
}

// A field-for-field copy without rounding or conversion, so the record must be complete, stress
// included, before this is called.
std::string write_tie_rod_block(const TieRodRecord& r, const char* title) {
  layout::TieRodBlock b;
  b.situations = r.situations;
  b.traction_flag = r.traction_flag;
  b.service_life = r.service_life;
  b.corrosion_rate = r.corrosion_rate;
  b.corrosion_loss = r.corrosion_loss;
  b.reaction = r.reaction;
  b.burden_width = r.burden_width;
  b.angle_section = r.angle_section;
  b.angle_plan = r.angle_plan;
  b.tractive_force = r.tractive_force;
  b.sharing_ties = r.sharing_ties;
  b.tie_force = r.tie_force;
  b.analysis_factor = r.analysis_factor;
  b.yield_factor = r.yield_factor;
  b.yield_stress = r.yield_stress;
  b.design_yield = r.design_yield;
  b.required_diameter = r.required_diameter;
  b.diameter = r.diameter;
  b.area = r.area;
  b.stress = r.stress;
  return layout::write_tie_rod_block(b, title);
}

// Serves ties described by a name and a capacity. It therefore has no diameter, area or corrosion
// fields, which the rod block has, and carries the design resistance and design tension instead.
std::string write_other_tie_block(const TieMemberRecord& r, const char* title) {
  layout::OtherTieBlock b;
  b.situations = r.situations;
  b.traction_flag = r.traction_flag;
  b.reaction = r.reaction;
  b.burden_width = r.burden_width;
  b.angle_section = r.angle_section;
  b.angle_plan = r.angle_plan;
  b.tractive_force = r.tractive_force;
  b.sharing_ties = r.sharing_ties;
  b.tie_force = r.tie_force;
  b.reserved = r.reserved;
  b.design_resistance = r.design_resistance;
  b.name = r.name;
  b.capacity = r.capacity;
  b.allowable = r.allowable;
  b.yield_factor = r.yield_factor;
  b.analysis_factor = r.analysis_factor;
  b.design_tension = r.design_tension;
  return layout::write_other_tie_block(b, title);
}

// The section's dimensions and moduli come from the adopted entry, but the printed name comes from
// adopted_name in the record itself. Both must be set together, or the block shows one section's
// name over another's dimensions.
std::string write_wale_block(const WaleRecord& r, const char* title) {
  layout::WaleBlock b;
  b.situations = r.situations;
  b.traction_flag = r.traction_flag;
  b.service_life = r.service_life;
  b.burden_width = r.burden_width;
  b.corrosion_rate = r.corrosion_rate;
  b.corrosion_loss = r.corrosion_loss;
  b.tractive_force = r.tractive_force;
  b.sharing_ties = r.sharing_ties;
  b.tie_force = r.tie_force;
  b.moment = r.moment;
  b.governing_moment = r.governing_moment;
  b.design_yield = r.design_yield;
  b.governing_yield = r.governing_yield;
  b.yield_stress = r.yield_stress;
  b.yield_factor = r.yield_factor;
  b.analysis_factor = r.analysis_factor;
  b.governing_factor = r.governing_factor;
  const WaleEntry& e = r.adopted;
  b.h = e.h;
  b.b = e.b;
  b.t1 = e.t1;
  b.t2 = e.t2;
  b.modulus = e.modulus;
  b.modulus_used = e.modulus_used;
  b.stress = r.stress;
  b.divisor = r.divisor;
  b.present = r.present;
  // The layout takes this flag as a number: 1 for an entry marked user, else 0.
  b.user = e.user ? 1 : 0;
  b.name = r.adopted_name;
  return layout::write_wale_block(b, title);
}

// Gives two lines, the area alone and then the tie forces at index 0 and 1. No force of the
// traction case is written.
std::string write_tie_rod_ecj_lines(const TieRodRecord& r) {
  return kit::format_line("%f", r.area) + kit::format_line("%f %f", r.tie_force[0], r.tie_force[1]);
}

// Writes the reactions twice, first per tie (b times the value per metre) and later per metre.
// With b = 2, r0 = 100 and r1 = 150 the first group is 200, 300, 200 and the second 100, 150, 100.
std::string write_hikaeban(const HkeConditions& c, double b, double r0, double r1) {
  using kit::format_line;
  std::string out;
  out += format_line("%d", c.situation_count);
  out += format_line("%d", c.traction_flag);
  out += format_line("%d", c.traction_anchorage_flag);
  out += format_line("%f", b);
  out += format_line("%f", b * r0);
  out += format_line("%f", b * r1);
  // The third reaction of each group repeats r0, as the function receives no separate value for a
  // third case. Dropping the repeated line would shift every later value by one position.
  out += format_line("%f", b * r0);
  out += format_line("%f", c.tractive_force);
  out += format_line("%d", c.sharing_ties);
  out += format_line("%f", r0);
  out += format_line("%f", r1);
  out += format_line("%f", r0);
  return out;
}

}  // namespace kpz::hke
