/*
 * Builds one complete set of input records in memory for the condition-file writers.
 * harbour_fixture calls a setter for each group of records and returns the result by value, so a
 * test can damage its own copy freely. Counts and filled slots have to agree, and several tables
 * hold gap rows or entries past their count on purpose. Other tests rely on single values, such as
 * the factor 0.75 of the coupled piles, so a change here reaches beyond the expected files.
 */
#pragma once
// The fixture project "harbour": every value distinct, so a line taken from the
// wrong field or column shows. The expected files in fixtures/harbour/ are
// written by hand from these values.

#include "main/catalogues/catalogues.h"
#include "main/catalogues/gamma.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/helpers.h"

// Holds everything the three writers take as arguments. The catalogues carry the user's selections
// too, so they belong to the fixture and not to shared data.
struct CalFixture {
  kpz::DesignData data;
  kpz::ProjectInfoRecord project;
  kpz::FuryokuValues furyoku;
  kpz::GammaJkRecord gamma;
  kpz::TieCatalogueRecord ties;
  kpz::HroksCatalogueRecord wales;
};

// Takes the arguments in the order of a soil table row. A saturated weight of 0 marks a gap row,
// so a real layer needs a value there.
inline kpz::DosouRow layer(double top, double wet, double saturated, int kind, double phi, double c0, double k) {
  kpz::DosouRow row;
  row.top_level = top;
  row.gamma = {wet, saturated, 0};
  row.soil_kind = static_cast<std::int16_t>(kind);
  row.strength = {phi, c0, k, 0};
  return row;
}

// The name is stored as given; trimming and the replacement of a leading $ are left to the
// writers.
inline kpz::SonotaPRow force(const char* name, double value, double height) {
  kpz::SonotaPRow row;
  row.name = name;
  row.force = value;
  row.height = height;
  return row;
}

// Sets the general conditions and the seismic switches. Anchorage type 0 and tie type 0 are the
// starting point from which other tests switch.
inline void set_basic(kpz::DesignData& d) {
  auto& s = d.SekkeiJk;
  s.design_standard = 0;
  s.anchorage_type = 0;
  s.embedment_method = 0;
  s.review_persistent = 1;
  s.review_seismic = 1;
  s.review_traction = 1;
  s.water_unit_weight = 10.1;
  s.ground_type = 1;
  s.deflection_factor_items = 1;
  s.surcharge_active = {10, 5, 0};
  s.surcharge_passive = {2.5, 1.25, 0};
  s.clay_failure_angle_persistent = {40, 50, 0};
  s.clay_failure_angle_variable = {35, 55, 0};
  s.clay_active_method = 0;
  s.wall_friction_persistent = {15, -15, 0};
  s.wall_friction_variable = {7.5, -7.5, 0};
  s.anchor_wall_friction_persistent = {12, -12, 0};
  s.anchor_wall_friction_variable = {6, -6, 0};
  s.consolidation_ratio = 0.5;
  s.arbitrary_ep_input = 0;
  s.rounding_method = 0;
  s.traction_force = 150;
  s.traction_tie_count = 2;
  s.traction_anchor_check = 1;
  // With mode 0 these levels give a residual water level of 0 + 2/3 x 2.0, rounded to 1.33, which
  // equals none of the three entered values.
  s.water_levels = {2.0, 0.0, 1.5, 0};
  s.residual_water_mode = 0;
  s.superstructure_top = 3.5;
  s.sheet_pile_top = 2.5;
  s.tie_level = 1.5;
  s.anchor_top_to_tie = 0.75;
  s.seabed_level = {-10.0, -10.5, 0};
  s.seabed_slope = 0;
  s.cohesion_ref_level = -10.0;
  s.calc_bottom_level = -30.0;

  auto& k = d.SindoJk;
  k.kh_input_mode = 1;
  // Mode 1 makes the coefficient 0.15 x 1.2 x 1.0 = 0.18. The entered design_kh of 0.25 below is
  // then not used for it and would stand out.
  k.kh_factors = {0.15, 1.2, 1.0, 0};
  k.kh_rounding = 0;
  k.kh_digits = 2;
  k.design_kh = 0.25;
  k.apparent_kh_mode = 1;
  k.apparent_kh = 0.3;
  k.apparent_kh_rounding = 1;
  k.rwl_kh_treatment = 0;
  k.lwl_kh_treatment = 1;
  k.clay_seismic_formula = 2;
  k.clay_seismic_method = 1;
  k.hydrodynamic_switch = 2;
  k.negative_root_method = 3;
  k.seismic_passive_angle_method = 1;
  k.clay_compare_upper = 1;
  k.clay_compare_lower = 0;
}

// Fills the front wall and corrosion records. Lists with a count must have as many slots set as
// the count says; the pipe piles have no count and are judged row by row.
inline void set_front_wall(kpz::DesignData& d) {
  auto& y = d.YaitaJk;
  y.section_mode = 2;
  y.u_pile_type = 1;
  y.grade = 1;
  y.young_modulus = 200;
  y.yield_stress = {295, 390, 0};
  y.safety_factor_switch = 0;
  y.fes_safety_factor = {1.5, 1.2, 0};
  y.deflection_safety_factor = {1.2, 1.0, 0};
  y.moment_range_start = 1;
  y.moment_range_end = 0;
  y.rowe_subgrade_modulus = 25.5;
  y.mmax_tie_correction = 1;
  y.embedment_rounding = 0.5;
  y.embedment_depth_input = 0;
  y.embedment_depth = 12.25;
  y.virtual_seabed_method = 0;
  y.virtual_seabed_level = {-12.5, -13.0, 0};
  y.moment_level_count = 2;
  y.moment_levels[0] = -5;
  y.moment_levels[1] = -7.25;
  // Three picks, 4, 7 and 12, for a count of 3. Raising the count alone would bring in slots that
  // are not set here.
  y.steel_pick_count = 3;
  y.steel_picks[0] = 4;
  y.steel_picks[1] = 7;
  y.steel_picks[2] = 12;
  y.steel_user_pick_count = 1;
  y.steel_user_picks[0] = 2;
  y.pc_pick_count = 2;
  y.pc_picks[0] = 1;
  y.pc_picks[1] = 3;
  y.pc_user_pick_count = 0;
  y.pipe_piles[0] = {1000, 12, 0, 150.5, 12345.6, 2468.4, 300.25};
  y.pipe_piles[1] = {800, 0, 0, 100, 1, 1, 1};  // no thickness: not a pipe pile
  // A filled row behind the gap, so a scan that stops at the first empty row gives a different
  // result from one that skips it.
  y.pipe_piles[2] = {600, 9, 3, 0, 5000, 800, 150};

  auto& f = d.FusyokuJk;
  f.corroded_section_mode = 1;
  f.cathodic_protection = 1;
  f.protection_rate = 0.9;
  f.protection_years = 30;
  f.front_rate = {0.2, 0.02, 0};
  f.front_years = 50;
  f.front_allowance = {2.0, 1.0, 0};
  f.front_reduction = 10;
  // Four of the six columns are in use. Rates, years and allowances each rise from column to
  // column, so a shifted column changes the text.
  f.member_rate = {0.03, 0.04, 0.05, 0.06, 0, 0};
  f.member_years = {40, 41, 42, 43, 0, 0};
  f.member_allowance = {1.5, 2.5, 3.5, 4.5, 0, 0};
  f.anchor_reduction = 20;
  f.digits = 3;
}

// Layers run from top to bottom with falling top levels, and the active ones cover soil kinds 0 to
// 3. Bearing rows belong to the layer with the same index.
inline void set_ground(kpz::DesignData& d) {
  auto& g = d.DosouJk;
  g.active_layers[0] = layer(3.0, 18, 20, 0, 30, 0, 0);
  g.active_layers[1] = layer(0.0, 18, 0, 0, 31, 0, 0);  // gap row: no saturated unit weight
  g.active_layers[2] = layer(-2.0, 16, 17, 1, 0, 20, 1.5);
  g.active_layers[3] = layer(-8.0, 19, 20, 2, 25, 10, 0.5);
  g.active_layers[4] = layer(-15.0, 20, 21, 3, 35, 0, 0);
  g.active_layer_bearing[0] = {10, 0, 0};
  // Belongs to the gap row above; the 99 would be conspicuous in a file that failed to drop the
  // row together with its layer.
  g.active_layer_bearing[1] = {99, 1, 1};
  g.active_layer_bearing[2] = {3.5, 1, 2};
  g.active_layer_bearing[3] = {15, 2, 3};
  g.active_layer_bearing[4] = {30, 4, 0};
  g.passive_layers[0] = layer(-10.0, 17, 18, 1, 0, 30, 2);
  g.passive_layers[1] = layer(-14.0, 19, 20, 2, 28, 5, 0.25);
  g.passive_layers[2] = layer(-20.0, 18, 20, 0, 32, 0, 0);
  g.replacement_layers[0] = layer(-1.0, 17.5, 19.5, 3, 33, 1, 0.1);
  g.replacement_layer_bearing[0] = {12.5, 3, 0};
  g.replacement_soil = 1;
  // The two unit weights stand in the opposite order from the layer row above: here 19.5 comes
  // first, there the wet 17.5.
  g.replacement_soil_props = {19.5, 17.5, 33, 0};
  g.replacement_surcharge = {10, 5, 0};
  g.circle_kh = 0.15;
  g.backfill_top = 2.0;
  g.backfill_bottom = -6.0;
  g.backfill_top_width = 4.5;
  g.backfill_slope = 1.5;

  // Outer blanks must go and the inner one must stay, leaving "クレーン 荷重".
  d.GairyokuJk.persistent_forces[0] = force("  クレーン 荷重      ", 12.5, 2.25);
  // Small enough to read 0.00 with two decimals, yet not zero, and with a height that would be
  // noticed.
  d.GairyokuJk.persistent_forces[1] = force("微小", 0.0005, 9);
  // Joins a leading $, which has to become full-width, with a negative force, so both show on one
  // row.
  d.GairyokuJk.persistent_forces[2] = force("$係船柱", -3.0, 1.0);

  auto& n = d.NdatsJk;
  // Makes a table with its single row in slot 0 and a count of 1. Tables that are not assigned
  // below keep their default state.
  auto one_row = [](double top, double bottom, double p_top, double p_bottom, double active, double passive) {
    kpz::InpDatTable t;
    t.count = 1;
    t.level[0] = {top, bottom, 0};
    t.pressure[0] = {p_top, p_bottom, 0};
    t.active_angle[0] = active;
    t.passive_angle[0] = passive;
    return t;
  };
  // The filled tables sit at uneven places such as [2][1] and [3][1], so swapped indices or a
  // wrong loop order move the rows.
  n.grid_set_a[0][0] = one_row(3, -2, 0, 12.5, 50, 40);
  n.grid_set_a[2][1] = one_row(1, -1, 5, 6, 45.5, 30.25);
  n.grid_set_b[3][1] = one_row(-10, -12, 7, 8, 0, 0);
  n.grid_c[0] = one_row(0, -1, 1, 2, 55, 35);
  n.grid_d[1] = one_row(1.5, -0.5, 3.125, 4, 60, 20);
}

inline void set_ties(kpz::DesignData& d) {
  auto& t = d.TaiJk;
  t.tie_type = 0;
  t.tie_grade = 1;
  t.burden_width_mode = 1;
  t.burden_width = 1.6;
  t.burden_pile_count = 4;
  t.tie_angle_section = 5;
  t.tie_angle_plan = 0;
  // The first pair is a plausible 235 and 215; the next two count down from 999 to 996, so a value
  // from another row is recognised at once. The 888 and 777 of the wale do the same.
  t.rod_yield_stress = {{{235, 215, 0}, {999, 998, 0}, {997, 996, 0}, {0, 0, 0}}};
  t.tensile_load_handling = {0, 1, 1, 0};
  t.distance_rounding = 0.5;
  t.distance_input = 1;
  t.distance = 25.75;
  t.wale_present = {1, 0, 0};
  t.wale_yield_stress = {235, 888, 777, 0};
  t.wale_moment_divisor = {10, 8, 0};
  // These are flags by catalogue index, not a list of numbers as in the steel picks. Indices 0 and
  // 3 both lie within the 10 wales set in harbour_fixture.
  t.wale_selected[0] = 1;
  t.wale_selected[3] = 1;
}

// Fills all three anchorage records although the type is 0, so a test can switch the type without
// having to supply further data.
inline void set_anchorages(kpz::DesignData& d) {
  auto& h = d.HikaeJk;
  h.pile_embedment_method = 0;
  h.allowable_disp_switch = 1;
  h.section_mode = 2;
  h.u_pile_type = 0;
  h.grade = 0;
  h.young_modulus = 200;
  h.yield_stress = {295, 444, 333, 0};
  h.allowable_disp = {5, 7.5, 10, 0};
  h.effective_width = {1.2, 0.8, 0};
  h.virtual_protrusion = {0.5, 0.6, 0.7, 0};
  h.virtual_protrusion_ref = 1;
  h.active_plane_start = 1;
  h.deflection_flag = 1;
  h.plane_intersection = 1;
  h.kh_method = 3;
  // With method 3 chosen, 7777 is a direct input that would catch the eye if written in place of
  // another; the coupled piles use 6666 likewise.
  h.kh_direct = 7777;
  h.e0_for_kh = 2800;
  h.loading_width = 6.5;
  h.kh_alpha = {100, 150, 0};
  h.kc_method = 0;
  h.kc_direct = 1500;
  h.n_mean = 8;
  h.n_increase = 0.5;
  h.k_reduction = 1;
  h.embedment_factor = 0;
  h.embedment_rounding = 0.1;
  h.embedment_depth_input = 1;
  h.embedment_depth = 9.5;
  h.joint_efficiency_mode = 1;
  h.joint_efficiency_embedment = 0.95;
  h.joint_efficiency_section_i = 0.9;
  h.joint_efficiency_section_z = 0.85;
  h.position_mode = 1;
  h.tie_level = 1.25;
  // The count is 1 and only slot 0 is set. The refusal test raises the count to 102 without
  // touching the levels.
  h.moment_level_count = 1;
  h.moment_levels[0] = 2.5;
  h.steel_pick_count = 2;
  h.steel_picks[0] = 5;
  h.steel_picks[1] = 6;
  h.steel_user_pick_count = 0;
  h.pc_pick_count = 1;
  h.pc_picks[0] = 9;
  h.pc_user_pick_count = 1;
  h.pc_user_picks[0] = 3;
  h.pipe_piles[0] = {0, 9, 100, 50, 1};  // thickness alone: counted
  // Sits at index 3 with two unset rows before it, so counted rows are not next to each other.
  h.pipe_piles[3] = {508, 9.5, 20000.4, 787.6, 1};
  h.h_piles[0] = {300, 300, 10, 15, 20400, 1360, 0};
  h.h_piles[1] = {250, 0, 9, 14, 1000, 100, 0};  // no width: not counted

  auto& b = d.HikaebanJk;
  b.slab_top = 1.0;
  b.slab_bottom = -1.0;
  b.tie_level = 0.25;
  b.safety_factor = {2.5, 2.0, 1.5, 0};
  b.active_plane_start = 0;
  b.deflection_flag = 0;
  b.surcharge_in_pressure = {1, 0, 0};
  b.surcharge_in_angle = {0, 1, 0};

  auto& k = d.HikaekumiJk;
  k.cap_top = 2.0;
  k.cap_bottom = 0.5;
  k.cap_width = 3.0;
  k.tie_level = 1.0;
  k.top_to_tie = 1.0;
  k.calc_method = 1;
  k.moment_method = 2;
  k.surcharge_flag = 1;
  k.active_plane_start = 2;
  k.deflection_flag = 1;
  k.concrete_unit_weight = 24.5;
  k.young_modulus = 210;
  k.plane_intersection = 0;
  k.kh_method = 4;
  k.kh_direct = 6666;
  k.cohesion_for_kh = 45.125;
  k.e0_for_kh = 3100;
  k.kh_alpha = {80, 120, 0};
  k.k_reduction = 0;
  k.head_spring_push = 1;
  k.head_spring_pull = 2;
  k.pile_kind = 0;
  // The first two columns belong to the two piles and the third stays 0. The H-pile fields below
  // are filled as well although pile_kind is 0, with other sizes, so a mix-up of the kinds shows.
  k.pipe_bottom = {-20, -22, 0};
  k.pipe_diameter = {600, 700, 0};
  k.pipe_thickness = {12, 14, 0};
  k.pipe_i = {120000, 190000, 0};
  k.pipe_z = {4000, 5400, 0};
  // Grades run 0, 1 here and 1, 0 for the H piles, which tells the two fields apart even with such
  // small numbers.
  k.pipe_grade = {0, 1, 0};
  k.pipe_angle = {15, 20, 0};
  k.h_bottom = {-18, -19, 0};
  k.h_height = {400, 350, 0};
  k.h_width = {400, 350, 0};
  k.h_web = {13, 12, 0};
  k.h_flange = {21, 19, 0};
  k.h_i = {66600, 39800, 0};
  k.h_z = {3330, 2280, 0};
  k.h_grade = {1, 0, 0};
  k.h_angle = {10, 12.5, 0};
  k.qu_divisor = 60;
  k.virtual_protrusion = {1.1, 1.2, 1.3, 0};
  k.install_method = 1;
  k.bearing_values[0] = {30, 28, 0};
  k.bearing_values[1] = {25, 20, 0};
  k.closure_ratio = {0.8, 0.6, 0};
}

// Factors named by field and column: the column shows in the last digit.
inline void set_factors(kpz::GammaJkRecord& g) {
  // columns(1.1) gives 1.10, 1.11, 1.12 and 1.13. Bases must stay at least 0.04 apart or two
  // fields would share a value. The sums can differ from the written decimals in the last bit.
  auto columns = [](double base) { return kpz::FrontWallFactors{base, base + 0.01, base + 0.02, base + 0.03}; };
  auto& e = g.embedment;
  e.tan_phi = columns(1);
  e.cohesion = columns(2);
  e.effective_unit_weight = columns(3);
  e.wall_friction = columns(4);
  e.surcharge = columns(5);
  e.residual_water = columns(6);
  e.other_forces = columns(7);
  e.kh = 8.5;
  e.structural_analysis = columns(1.1);
  // The bases of the embedment factors plus 10, 1 to 11 and 8.5 to 18.5, tell which block a value
  // came from; the structural analysis factor goes from 1.1 to 1.2 instead.
  auto& s = g.stress;
  s.tan_phi = columns(11);
  s.cohesion = columns(12);
  s.effective_unit_weight = columns(13);
  s.wall_friction = columns(14);
  s.surcharge = columns(15);
  s.residual_water = columns(16);
  s.other_forces = columns(17);
  s.kh = 18.5;
  s.structural_analysis = columns(1.2);
  s.yield_stress = columns(1.3);
  g.traction = {21, 22, 23, 24, 25, 26, 27};
  // Written out because this list has five places, the last one 0, while columns yields four.
  g.tie_member.yield_stress = {0.5, 0.51, 0.52, 0.53, 0};
  g.tie_member.structural_analysis = {0.6, 0.61, 0.62, 0.63, 0};
  g.wale.yield_stress = columns(0.7);
  g.wale.structural_analysis = columns(0.8);
  g.anchor_pile.lateral_resistance = columns(0.9);
  g.anchor_pile.yield_stress = columns(1.4);
  g.anchor_pile.structural_analysis = columns(1.5);
  g.anchor_slab.active_pressure = columns(2.1);
  g.anchor_slab.passive_pressure = columns(2.2);
  g.anchor_slab.tie_reaction = columns(2.3);
  g.anchor_slab.structural_analysis = columns(2.4);
  g.coupled_piles.superstructure_weight = columns(3.1);
  g.coupled_piles.soil_on_superstructure = columns(3.2);
  g.coupled_piles.surcharge = columns(3.3);
  // A single number, not four columns. The refused anchorage file test compares it exactly, which
  // is sound because 0.75 has an exact binary form.
  g.coupled_piles.kh = 0.75;
  g.coupled_piles.lateral_subgrade = columns(3.4);
  g.coupled_piles.yield_stress = columns(3.5);
  g.coupled_piles.structural_analysis = columns(3.6);
  g.coupled_bearing.cohesion = columns(4.1);
  g.coupled_bearing.n_value = columns(4.2);
  g.coupled_bearing.pullout_resistance = columns(4.3);
  g.coupled_bearing.pushin_resistance[0] = columns(4.4);
  g.coupled_bearing.pushin_resistance[1] = columns(4.5);
  g.coupled_bearing.structural_analysis = columns(4.6);
  g.coupled_bearing.nsf_skin = 4.7;
  g.coupled_bearing.nsf_tip = 4.8;
  g.coupled_bearing.nsf_compression = 4.9;
}

// The setters write to separate records, so their order does not matter, but leaving one out
// leaves its records at their defaults.
inline CalFixture harbour_fixture() {
  CalFixture f;
  set_basic(f.data);
  set_front_wall(f.data);
  set_ground(f.data);
  set_ties(f.data);
  set_anchorages(f.data);
  set_factors(f.gamma);
  f.project.calc_mode = 0;
  f.project.title = "岸壁A";
  f.furyoku = {10.1, 10.0, 9.0, 8.0};
  // With a count of 6 the valid indices are 0 to 5, so flags 2 and 5 are two selections and flag 7
  // must be ignored.
  auto& rods = f.ties.lists[0];
  rods.count = 6;
  rods.selected[2] = 1;
  rods.selected[5] = 1;
  rods.selected[7] = 1;  // beyond the list: not a selection
  // A selection in the second list as well, which would show if the wrong list were read for tie
  // type 0.
  f.ties.lists[1].count = 3;
  f.ties.lists[1].selected[0] = 1;
  f.wales.count = 10;
  return f;
}
