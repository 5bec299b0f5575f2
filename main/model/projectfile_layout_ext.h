/*
 * Takes the writer or the reader from record 49 to the end of the file, and all_records() runs the
 * whole sequence from record 3 on. Each optional block asks io.group() and then either passes its
 * lines through in order or gives its fields substitutes. Most substitutes are constants, but
 * records 116, 125, 134 and 135 fall back on values from records 14, 48 and 52, and the block from
 * 155 looks at record 119, so these have to be done first. The version is asked as well where a
 * newer format puts values inside a line or whole records before existing ones.
 */
#pragma once
// Records 49 to 165 of the project file: the anchorages, the earth-pressure
// tables and everything later versions appended (see projectfile_layout.h).

#include "main/model/projectfile_layout.h"

namespace kpz::projectfile_layout {

// Covers the kMaxLayers rows that soil_rows passes through, so a missing table leaves no layer of
// an earlier design behind. Any row beyond them is not touched.
inline void clear_soil_rows(std::array<DosouRow, kLayerRowSize>& rows) {
  for (int i = 0; i < kMaxLayers; ++i) {
    rows[i].top_level = 0;
    rows[i].gamma[0] = rows[i].gamma[1] = 0;
    rows[i].soil_kind = 0;
    rows[i].strength[0] = rows[i].strength[1] = rows[i].strength[2] = 0;
  }
}

// Replaces each row as a whole, so its fields take the initial values of the struct.
// clear_soil_rows sets its fields one by one instead.
inline void clear_bearing_rows(std::array<DosouBearingRow, kLayerRowSize>& rows) {
  for (int i = 0; i < kMaxLayers; ++i) rows[i] = DosouBearingRow{};
}

// Pile 0 is the push pile and pile 1 the pull pile. The index selects the array entry and the key
// alike, so values other than 0 and 1 have no meaning here.
template <class IO>
void coupled_pipe_pile(IO& io, HikaekumiJkRecord& hm, int pile) {
  io.real(hm.pipe_bottom[pile]);
  io.domain(hm.pipe_diameter[pile], pile == 0 ? "push_pipe_diameter" : "pull_pipe_diameter");
  io.domain(hm.pipe_thickness[pile], pile == 0 ? "push_pipe_thickness" : "pull_pipe_thickness");
  io.i16(hm.pipe_grade[pile]);
  io.real(hm.pipe_angle[pile]);
  // The line has eight values from version 6 on and five before. The three later ones stand at its
  // end and become 0 for an older file.
  if (io.version() >= 6) {
    io.domain(hm.pipe_i[pile], pile == 0 ? "push_pipe_i" : "pull_pipe_i");
    io.domain(hm.pipe_z[pile], pile == 0 ? "push_pipe_z" : "pull_pipe_z");
    io.real(hm.pipe_spare[pile]);
  } else {
    hm.pipe_i[pile] = hm.pipe_z[pile] = hm.pipe_spare[pile] = 0;
  }
  io.end_line();
}

// Follows the index rule of coupled_pipe_pile, but i and z stand before the grade and are there in
// every version. Only the spare value depends on it: ten values from version 6 on, nine before.
template <class IO>
void coupled_h_pile(IO& io, HikaekumiJkRecord& hm, int pile) {
  io.real(hm.h_bottom[pile]);
  io.domain(hm.h_height[pile], pile == 0 ? "push_h_height" : "pull_h_height");
  io.domain(hm.h_width[pile], pile == 0 ? "push_h_width" : "pull_h_width");
  io.domain(hm.h_web[pile], pile == 0 ? "push_h_web" : "pull_h_web");
  io.domain(hm.h_flange[pile], pile == 0 ? "push_h_flange" : "pull_h_flange");
  io.domain(hm.h_i[pile], pile == 0 ? "push_h_i" : "pull_h_i");
  io.domain(hm.h_z[pile], pile == 0 ? "push_h_z" : "pull_h_z");
  io.i16(hm.h_grade[pile]);
  io.real(hm.h_angle[pile]);
  if (io.version() >= 6) {
    io.real(hm.h_spare[pile]);
  } else {
    hm.h_spare[pile] = 0;
  }
  io.end_line();
}

// One line with half of a pile's ten values: first_item 5 and pile 1 give values[5][1] to
// values[9][1]. The array has 11 items, so first_item must not exceed 6.
template <class IO>
void five_values(IO& io, Array2<double, 11, 3>& values, int first_item, int pile) {
  for (int item = first_item; item < first_item + 5; ++item) io.real(values[item][pile]);
  io.end_line();
}

// Records 49 to 69: anchorage type, anchor slab, coupled piles, backfill,
// replacement soil layers, anchorage wall friction, bearing data.
template <class IO>
void group_49_to_69(IO& io, DesignData& d) {
  auto& sk = d.SekkeiJk;
  auto& hb = d.HikaebanJk;
  auto& hm = d.HikaekumiJk;
  auto& ds = d.DosouJk;
  // The 21 records are there together or not at all, so one test decides. A field added to the
  // records below also needs a value in this branch, or it would keep what the model held before.
  if (!io.group()) {
    sk.anchorage_type = SekkeiJkRecord::kAnchorPile;
    hb.slab_top = hb.slab_bottom = hb.tie_level = 0;
    hb.safety_factor[0] = 2.5;
    hb.safety_factor[1] = 2.0;
    // The same 2.0 is used for a file that has record 50 but is older than version 7, so both
    // kinds of older file end with the same traction factor.
    hb.safety_factor[2] = 2.0;
    hb.active_plane_start = 0;
    hm.cap_top = hm.cap_bottom = hm.cap_width = hm.tie_level = hm.top_to_tie = 0;
    hm.calc_method = 0;
    hm.active_plane_start = 0;
    hm.concrete_unit_weight = 24.0;
    hm.young_modulus = 0;
    hm.plane_intersection = 0;
    hm.kh_method = 0;
    hm.kh_direct = hm.n_yokoyama = hm.n_1500n = hm.n_road_bridge = hm.cohesion_for_kh = hm.e0_for_kh = 0;
    hm.k_reduction = 0;
    // Can decide two fields: when record 135 is missing as well, it copies this value into
    // head_spring_pull.
    hm.head_spring_push = 0;
    for (int pile = 0; pile < 2; ++pile) {
      hm.pipe_bottom[pile] = hm.pipe_diameter[pile] = hm.pipe_thickness[pile] = 0;
      hm.pipe_grade[pile] = 0;
      hm.pipe_angle[pile] = hm.pipe_i[pile] = hm.pipe_z[pile] = hm.pipe_spare[pile] = 0;
    }
    hm.qu_divisor = 40.0;
    ds.backfill_top = ds.backfill_bottom = ds.backfill_top_width = ds.backfill_slope = 0;
    clear_soil_rows(ds.replacement_layers);
    sk.anchor_wall_friction_persistent[0] = 15.0;
    sk.anchor_wall_friction_persistent[1] = -15.0;
    sk.anchor_wall_friction_variable[0] = 15.0;
    sk.anchor_wall_friction_variable[1] = -15.0;
    d.HikaeJk.plane_intersection = 0;
    clear_bearing_rows(ds.active_layer_bearing);
    clear_bearing_rows(ds.replacement_layer_bearing);
    hm.install_method = HikaekumiJkRecord::kDriven;
    hm.tip_method = HikaekumiJkRecord::kTipFinalDriving;
    hm.bearing_spare = 1;
    hm.tip_n[0] = hm.tip_n[1] = 0;
    hm.closure_effect[0] = hm.closure_effect[1] = 0;
    // Items 0 to 9 of two piles are the ones that records 64 to 67 carry. The array's item 10 and
    // its third column have no place in the file and are left alone.
    for (int item = 0; item < 10; ++item) hm.bearing_values[item][0] = hm.bearing_values[item][1] = 0;
    for (int item = 0; item < 5; ++item) hm.bearing_values_b[item][0] = hm.bearing_values_b[item][1] = 0;
    return;
  }
  const int v = io.version();

  one_i16(io, sk.anchorage_type);  // 49

  io.real(hb.slab_top);  // 50
  io.real(hb.slab_bottom);
  io.real(hb.tie_level);
  io.domain(hb.safety_factor[0], "slab_safety_persistent");
  io.domain(hb.safety_factor[1], "slab_safety_seismic");
  // An older line goes from the seismic factor straight to active_plane_start. Without the version
  // test that switch would be read as the traction factor, and the values after it would move up
  // by one.
  if (v >= 7) {
    io.domain(hb.safety_factor[2], "slab_safety_traction");
  } else {
    hb.safety_factor[2] = 2.0;
  }
  io.i16(hb.active_plane_start);
  io.end_line();

  io.real(hm.cap_top);  // 51
  io.real(hm.cap_bottom);
  io.domain(hm.cap_width, "coupled_cap_width");
  io.real(hm.tie_level);
  io.domain(hm.top_to_tie, "coupled_top_to_tie");
  io.end_line();

  io.i16(hm.calc_method);  // 52
  io.i16(hm.active_plane_start);
  io.domain(hm.concrete_unit_weight, "coupled_concrete_unit_weight");
  io.domain(hm.young_modulus, "coupled_young_modulus");
  io.i16(hm.plane_intersection);
  io.i16(hm.k_reduction);
  io.i16(hm.head_spring_push);
  io.end_line();

  io.i16(hm.kh_method);  // 53
  io.domain(hm.kh_direct, "coupled_kh_direct");
  io.domain(hm.n_yokoyama, "coupled_n_yokoyama");
  io.domain(hm.n_1500n, "coupled_n_1500n");
  io.domain(hm.n_road_bridge, "coupled_n_road_bridge");
  io.domain(hm.cohesion_for_kh, "coupled_cohesion_for_kh");
  io.domain(hm.e0_for_kh, "coupled_e0_for_kh");
  io.end_line();

  coupled_pipe_pile(io, hm, 0);  // 54
  coupled_pipe_pile(io, hm, 1);  // 55
  io.domain(hm.qu_divisor, "qu_divisor");  // 56
  io.end_line();

  io.real(ds.backfill_top);  // 57
  io.real(ds.backfill_bottom);
  io.domain(ds.backfill_top_width, "backfill_top_width");
  io.real(ds.backfill_slope);
  io.end_line();

  soil_rows(io, ds.replacement_layers, kReplacementRows);  // 58

  io.domain(sk.anchor_wall_friction_persistent[0], "wall_friction_anchor_persistent_active");  // 59
  io.domain(sk.anchor_wall_friction_persistent[1], "wall_friction_anchor_persistent_passive");
  io.domain(sk.anchor_wall_friction_variable[0], "wall_friction_anchor_variable_active");
  io.domain(sk.anchor_wall_friction_variable[1], "wall_friction_anchor_variable_passive");
  io.end_line();

  one_i16(io, d.HikaeJk.plane_intersection);  // 60
  bearing_rows(io, ds.active_layer_bearing, "land_layer_n");              // 61
  bearing_rows(io, ds.replacement_layer_bearing, "replacement_layer_n");  // 62

  io.i16(hm.install_method);  // 63
  io.i16(hm.tip_method);
  io.i16(hm.bearing_spare);
  io.real(hm.tip_n[0]);
  io.real(hm.tip_n[1]);
  io.real(hm.closure_effect[0]);
  io.real(hm.closure_effect[1]);
  io.end_line();

  // Pile 0 comes first with items 0 to 4 and 5 to 9 on a line each, then pile 1 in the same way.
  // The second array has five items per pile, so one line each is enough.
  five_values(io, hm.bearing_values, 0, 0);  // 64 to 67
  five_values(io, hm.bearing_values, 5, 0);
  five_values(io, hm.bearing_values, 0, 1);
  five_values(io, hm.bearing_values, 5, 1);
  for (int pile = 0; pile < 2; ++pile) {  // 68, 69
    for (int item = 0; item < 5; ++item) io.real(hm.bearing_values_b[item][pile]);
    io.end_line();
  }
}

// Records 70 to 79: section check of the anchor slab.
template <class IO>
void group_70_to_79(IO& io, HikaebanJkRecord& hb) {
  if (!io.group()) {
    hb.section_method = HikaebanJkRecord::kAllowableStress;
    hb.thickness = 0;
    hb.cover[0] = hb.cover[1] = hb.pitch[0] = hb.pitch[1] = 0;
    hb.rebar_grade = 0;
    hb.rebar_yield = 0;
    for (int s = 0; s < 3; ++s) {
      hb.rebar_allowable_tension[s] = 0;
      hb.concrete_allowable_compression[s] = 0;
      hb.concrete_allowable_shear[s] = 0;
      hb.concrete_allowable_bond[s] = 0;
    }
    hb.bar_diameter[0] = hb.bar_diameter[1] = 0;
    hb.concrete_strength = 18.0;
    hb.rebar_young = hb.concrete_young = 0;
    hb.crack_width_factor = 0.004;
    hb.material_factor_concrete[0] = 1.3;
    hb.material_factor_concrete[1] = 1.0;
    hb.material_factor_rebar[0] = 1.0;
    hb.material_factor_rebar[1] = 1.0;
    // Both rows get the same three factors. A file older than version 7 that has record 76 also
    // gets these values for row 1.
    for (int load = 0; load < 2; ++load) {
      hb.load_factor[load][0] = 1.1;
      hb.load_factor[load][1] = 1.0;
      hb.load_factor[load][2] = 1.0;
    }
    // Assigning a list replaces the whole array, so the fourth element is put back from the old
    // array. Left out of the list, it would become 0. Records 77 to 79 leave it alone too, since
    // they carry three values each.
    hb.member_factor_bending = {1.15, 1.0, 1.0, hb.member_factor_bending[3]};
    hb.member_factor_shear = {1.3, 1.15, 1.0, hb.member_factor_shear[3]};
    hb.structure_factor = {1.1, 1.0, 1.0, hb.structure_factor[3]};
    return;
  }
  // Files before version 7 know only the persistent and the seismic state. This affects records
  // 72, 73 and 76; the factors of records 77 to 79 have three values in every version.
  const bool three_states = io.version() >= 7;

  io.i16(hb.section_method);  // 70
  io.domain(hb.thickness, "slab_thickness");
  io.end_line();

  io.domain(hb.cover[0], "slab_cover_horizontal");  // 71
  io.domain(hb.cover[1], "slab_cover_vertical");
  io.domain(hb.pitch[0], "slab_pitch_horizontal");
  io.domain(hb.pitch[1], "slab_pitch_vertical");
  io.end_line();

  io.i16(hb.rebar_grade);  // 72
  io.domain(hb.rebar_yield, "rebar_yield");
  io.domain(hb.rebar_allowable_tension[0], "rebar_tension_persistent");
  io.domain(hb.rebar_allowable_tension[1], "rebar_tension_seismic");
  // The traction value stands between the seismic one and the bar diameters, so an older file must
  // pass over it, or a diameter would be taken as a stress.
  if (three_states) {
    io.domain(hb.rebar_allowable_tension[2], "rebar_tension_traction");
  } else {
    hb.rebar_allowable_tension[2] = 0;
  }
  io.i16(hb.bar_diameter[0]);
  io.i16(hb.bar_diameter[1]);
  io.end_line();

  io.real(hb.concrete_strength);  // 73
  // Ties an array to the keys of its three states, so the version rule is written once for the
  // three strengths. The array is held by pointer, so reading fills the model and not a copy.
  struct Allowable {
    std::array<double, 4>* values;
    const char* keys[3];
  };
  // The order of this list is the order in the file: the states of compression, then of shear,
  // then of bond. With concrete_strength in front, the line has ten values from version 7 on and
  // seven before.
  for (const Allowable& allowable :
       {Allowable{&hb.concrete_allowable_compression,
                  {"concrete_compression_persistent", "concrete_compression_seismic", "concrete_compression_traction"}},
        Allowable{&hb.concrete_allowable_shear,
                  {"concrete_shear_persistent", "concrete_shear_seismic", "concrete_shear_traction"}},
        Allowable{&hb.concrete_allowable_bond,
                  {"concrete_bond_persistent", "concrete_bond_seismic", "concrete_bond_traction"}}}) {
    auto* values = allowable.values;
    io.domain((*values)[0], allowable.keys[0]);
    io.domain((*values)[1], allowable.keys[1]);
    if (three_states) {
      io.domain((*values)[2], allowable.keys[2]);
    } else {
      (*values)[2] = 0;
    }
  }
  io.end_line();

  io.domain(hb.rebar_young, "slab_rebar_young");  // 74
  io.domain(hb.concrete_young, "slab_concrete_young");
  io.real(hb.crack_width_factor);
  io.end_line();

  io.real(hb.material_factor_concrete[0]);  // 75
  io.real(hb.material_factor_concrete[1]);
  io.real(hb.material_factor_rebar[0]);
  io.real(hb.material_factor_rebar[1]);
  io.end_line();

  // Row 0 comes first and is in every version. An older file leaves row 1 at fixed values and does
  // not copy row 0: {1.2, 1.0, 1.0} in the file still gives {1.1, 1.0, 1.0} in row 1.
  for (int state = 0; state < 3; ++state) io.real(hb.load_factor[0][state]);  // 76
  if (three_states) {
    for (int state = 0; state < 3; ++state) io.real(hb.load_factor[1][state]);
  } else {
    hb.load_factor[1][0] = 1.1;
    hb.load_factor[1][1] = 1.0;
    hb.load_factor[1][2] = 1.0;
  }
  io.end_line();

  for (auto* factors : {&hb.member_factor_bending, &hb.member_factor_shear, &hb.structure_factor}) {  // 77 to 79
    for (int state = 0; state < 3; ++state) io.real((*factors)[state]);
    io.end_line();
  }
}

// Records 80 to 130.
template <class IO>
void groups_80_to_130(IO& io, DesignData& d) {
  auto& sk = d.SekkeiJk;
  auto& sd = d.SindoJk;
  auto& ya = d.YaitaJk;
  auto& ta = d.TaiJk;
  auto& hk = d.HikaeJk;
  auto& hb = d.HikaebanJk;
  auto& hm = d.HikaekumiJk;
  auto& nd = d.NdatsJk;

  if (io.group()) {  // 80
    one_real(io, ta.tie_angle_plan);
  } else {
    ta.tie_angle_plan = 0;
  }

  if (io.group()) {  // 81
    io.domain(sk.surcharge_passive[0], "surcharge_passive_persistent");
    io.domain(sk.surcharge_passive[1], "surcharge_passive_variable");
    io.end_line();
  } else {
    sk.surcharge_passive[0] = sk.surcharge_passive[1] = 0;
  }

  {  // 82 to 102
    // The order of the pointers is the order of the tables in the file. Each table counts as two
    // records, its count and its rows, so ten tables and the switch in front make the 21 records
    // 82 to 102. Of the grid sets only index 2 stands here; 0 and 1 follow from record 138 and 3
    // from record 155.
    InpDatTable* tables[] = {&nd.grid_set_a[2][0], &nd.grid_set_a[2][1], &nd.grid_set_b[2][0],
                             &nd.grid_set_b[2][1], &nd.grid_c[0],        &nd.grid_c[1],
                             &nd.grid_d[0],        &nd.grid_d[1],        &nd.grid_e[0],
                             &nd.grid_e[1]};
    if (io.group()) {
      one_i16(io, sk.arbitrary_ep_input);
      for (InpDatTable* t : tables) table(io, *t);
    } else {
      sk.arbitrary_ep_input = 0;
      // Clearing also sets each count to 0, so tables of an earlier design do not stay in use
      // after such a file is read.
      for (InpDatTable* t : tables) clear_table(*t);
    }
  }

  if (io.group()) {  // 103 to 105
    // Stands once before the two H piles. The pipe piles in records 54 and 55 are passed through
    // as well, whatever kind is chosen here, so a file always has the places of both.
    one_i16(io, hm.pile_kind);
    coupled_h_pile(io, hm, 0);
    coupled_h_pile(io, hm, 1);
  } else {
    hm.pile_kind = 0;
    for (int pile = 0; pile < 2; ++pile) {
      hm.h_bottom[pile] = hm.h_height[pile] = hm.h_width[pile] = hm.h_web[pile] = hm.h_flange[pile] = 0;
      hm.h_i[pile] = hm.h_z[pile] = 0;
      hm.h_grade[pile] = 0;
      hm.h_angle[pile] = hm.h_spare[pile] = 0;
    }
  }

  if (io.group()) {  // 106
    io.i16(ta.wale_present[0]);
    io.i16(ta.wale_present[1]);
    io.end_line();
  } else {
    // Both wales count as present when the file has no say. The value 0 would change what an older
    // file describes.
    ta.wale_present[0] = ta.wale_present[1] = 1;
  }

  if (io.group()) {  // 107
    io.real(ya.fes_safety_factor[0]);
    io.real(ya.fes_safety_factor[1]);
    io.real(ya.deflection_safety_factor[0]);
    io.real(ya.deflection_safety_factor[1]);
    io.end_line();
  } else {
    ya.fes_safety_factor[0] = ya.fes_safety_factor[1] = 0;
    ya.deflection_safety_factor[0] = ya.deflection_safety_factor[1] = 0;
  }

  if (io.group()) {  // 108
    io.domain(hk.loading_width, "loading_width");
    io.end_line();
  } else {
    hk.loading_width = 10.0;
  }

  if (io.group()) {  // 109
    io.i16(hk.deflection_flag);
    io.i16(hb.deflection_flag);
    io.i16(hm.deflection_flag);
    io.end_line();
  } else {
    hk.deflection_flag = hb.deflection_flag = hm.deflection_flag = 0;
  }

  if (io.group()) {  // 110
    one_i16(io, hm.skin_friction_rule);
  } else {
    hm.skin_friction_rule = 0;
  }

  if (io.group()) {  // 111
    one_i16(io, sk.rounding_method);
  } else {
    sk.rounding_method = 0;
  }

  if (io.group()) {  // 112
    io.i16(sd.clay_compare_upper);
    io.i16(sd.clay_compare_lower);
    io.end_line();
  } else {
    sd.clay_compare_upper = sd.clay_compare_lower = 1;
  }

  if (io.group()) {  // 113
    one_i16(io, hb.crack_check_code);
  } else {
    hb.crack_check_code = 0;
  }

  if (io.group()) {  // 114
    io.i16(hk.position_mode);
    io.real(hk.tie_level);
    io.end_line();
  } else {
    hk.position_mode = 0;
    hk.tie_level = 0;
  }

  if (io.group()) {  // 115
    one_i16(io, sd.kh_digits);
  } else {
    sd.kh_digits = 2;
  }

  if (io.group()) {  // 116
    for (int s = 0; s < 3; ++s) io.real(hk.virtual_protrusion[s]);
    io.end_line();
  } else {
    // Older files have one protrusion value, in record 14, and it now serves for all three states:
    // 0.3 there gives {0.3, 0.3, 0.3}. Record 14 must already have been taken.
    for (int s = 0; s < 3; ++s) hk.virtual_protrusion[s] = hk.legacy_value;
  }

  if (io.group()) {  // 117
    for (int s = 0; s < 3; ++s) io.real(hm.virtual_protrusion[s]);
    io.end_line();
  } else {
    // The coupled piles have no such earlier value to take over, so theirs become 0.
    for (int s = 0; s < 3; ++s) hm.virtual_protrusion[s] = 0;
  }

  if (io.group()) {  // 118
    io.domain(d.DosouJk.circle_kh, "circle_kh");
    io.end_line();
  } else {
    d.DosouJk.circle_kh = 0;
  }

  if (io.group()) {  // 119
    io.i16(sk.review_traction);
    io.domain(sk.traction_force, "traction_force");
    io.domain(sk.traction_tie_count, "traction_tie_count");
    io.end_line();
  } else {
    // The block from record 155 tests this switch again, so it must have its value by then. With 0
    // here no notice is given there.
    sk.review_traction = 0;
    sk.traction_force = 0;
    sk.traction_tie_count = 4;
  }

  if (io.group()) {  // 120 to 123
    // Each list is a count and its levels, which makes two records apiece and four in all. The
    // front wall comes before the anchorage.
    level_list(io, ya.moment_level_count, ya.moment_levels);
    level_list(io, hk.moment_level_count, hk.moment_levels);
  } else {
    ya.moment_level_count = hk.moment_level_count = 0;
    // Clears the first 100 entries besides the counts, while the branch above touches only as many
    // entries as the file lists.
    for (int i = 0; i < 100; ++i) ya.moment_levels[i] = hk.moment_levels[i] = 0;
  }

  if (io.group()) {  // 124
    io.real(hk.kh_alpha[0]);
    io.real(hk.kh_alpha[1]);
    io.real(hm.kh_alpha[0]);
    io.real(hm.kh_alpha[1]);
    io.end_line();
  } else {
    hk.kh_alpha[0] = hk.kh_alpha[1] = hm.kh_alpha[0] = hm.kh_alpha[1] = 0;
  }

  if (io.group()) {  // 125
    io.i16(hk.joint_efficiency_mode);
    io.domain(hk.joint_efficiency_embedment, "joint_efficiency_embedment");
    io.domain(hk.joint_efficiency_section_i, "joint_efficiency_section_i");
    io.domain(hk.joint_efficiency_section_z, "joint_efficiency_section_z");
    io.end_line();
  } else {
    // The substitute depends on section_mode from record 14, after its conversion for the oldest
    // files. U-type and picked steel sections get mode 1, the others 0. The three efficiencies are
    // 1.0 in either case, so they reduce nothing.
    const bool sheet_pile = hk.section_mode == HikaeJkRecord::kUType || hk.section_mode == HikaeJkRecord::kSteelPicked;
    hk.joint_efficiency_mode = sheet_pile ? 1 : 0;
    hk.joint_efficiency_embedment = hk.joint_efficiency_section_i = hk.joint_efficiency_section_z = 1.0;
  }

  auto& fs = d.FusyokuJk;
  if (io.group()) {  // 126 to 128
    io.domain(fs.front_allowance[0], "front_allowance_water");
    io.domain(fs.front_allowance[1], "front_allowance_land");
    io.end_line();
    static constexpr const char* kMemberAllowances[4] = {"tie_allowance", "anchor_allowance", "anchor_wale_allowance",
                                                         "front_wale_allowance"};
    for (int m = 0; m < 4; ++m) io.domain(fs.member_allowance[m], kMemberAllowances[m]);
    io.real(fs.member_allowance[4]);  // spare: no page shows it, nothing uses it
    io.end_line();
    io.domain(hk.n_fukuoka_uto, "anchor_n_fukuoka_uto");
    io.domain(hm.n_fukuoka_uto, "coupled_n_fukuoka_uto");
    io.end_line();
  } else {
    fs.front_allowance[0] = fs.front_allowance[1] = 0;
    // Covers six entries, while the line above carries five. Entry 5 has no place in the file.
    for (int m = 0; m < 6; ++m) fs.member_allowance[m] = 0;
    hk.n_fukuoka_uto = hm.n_fukuoka_uto = 0;
  }

  if (io.group()) {  // 129
    io.i16(hb.surcharge_in_pressure[0]);
    io.i16(hb.surcharge_in_pressure[1]);
    io.i16(hb.surcharge_in_angle[0]);
    io.i16(hb.surcharge_in_angle[1]);
    io.end_line();
  } else {
    // These four are not alike: only the second pressure switch becomes 0. They cannot be folded
    // into one assignment.
    hb.surcharge_in_pressure[0] = 1;
    hb.surcharge_in_pressure[1] = 0;
    hb.surcharge_in_angle[0] = 1;
    hb.surcharge_in_angle[1] = 1;
  }

  if (io.group()) {  // 130
    one_i16(io, hk.virtual_protrusion_ref);
  } else {
    hk.virtual_protrusion_ref = 0;
  }
}

// Records 131 to 135, which versions 11 to 14 inserted before record 136: a
// file of an older state holds record 136 where these would stand.
template <class IO>
void records_131_to_135(IO& io, DesignData& d) {
  const int v = io.version();
  auto& hm = d.HikaekumiJk;
  auto& ta = d.TaiJk;

  // Version 10 has none of these five records, version 11 has 131 and 132, version 12 adds 133,
  // version 13 adds 134 and version 14 adds 135. Version 10 goes on with record 136 here, so
  // reading a list would take values that belong to later records.
  if (v != 10) io.retired_list();  // 131

  // The version has to be tested before group(). A version 10 file has not ended here, so group()
  // alone could not tell that this record is absent and the ratios would be read from record 136
  // onwards. States below 10 are left to group().
  if (v == 10) {  // 132
    hm.closure_ratio[0] = hm.closure_ratio[1] = 1.0;
  } else if (io.group()) {
    io.real(hm.closure_ratio[0]);
    io.real(hm.closure_ratio[1]);
    io.end_line();
  } else {
    hm.closure_ratio[0] = hm.closure_ratio[1] = 1.0;
  }

  if (v == 10 || v == 11) {  // 133
    hm.surcharge_flag = 0;
  } else if (io.group()) {
    one_i16(io, hm.surcharge_flag);
  } else {
    hm.surcharge_flag = 0;
  }

  if (v >= 10 && v <= 12) {  // 134
    // An older file has one divisor for both wales, the one from record 48. A value of 8 there
    // makes both entries 8.
    ta.wale_moment_divisor[1] = ta.wale_moment_divisor[0];
  } else if (io.group()) {
    io.domain(ta.wale_moment_divisor[1], "anchor_wale_divisor");
    io.end_line();
  } else {
    ta.wale_moment_divisor[1] = ta.wale_moment_divisor[0];
  }

  if (v >= 10 && v <= 13) {  // 135
    // Until version 13 a single switch in record 52 applies to both piles, so the pull pile takes
    // over that of the push pile.
    hm.head_spring_pull = hm.head_spring_push;
  } else if (io.group()) {
    one_i16(io, hm.head_spring_pull);
  } else {
    hm.head_spring_pull = hm.head_spring_push;
  }
}

// Records 136 to 165.
template <class IO>
void groups_136_to_165(IO& io, DesignData& d) {
  auto& sk = d.SekkeiJk;
  auto& nd = d.NdatsJk;

  if (io.group()) {  // 136
    one_i16(io, sk.ground_type);
  } else {
    sk.ground_type = 0;
  }

  if (io.group()) {  // 137
    one_i16(io, sk.deflection_factor_items);
  } else {
    sk.deflection_factor_items = 0;
  }

  {  // 138 to 154
    // Eight tables of two records each and the line with the two flags make the 17 records 138 to
    // 154. Set a and set b alternate within index 0 and then within index 1, and the pointers must
    // keep that order.
    InpDatTable* tables[] = {&nd.grid_set_a[0][0], &nd.grid_set_a[0][1], &nd.grid_set_b[0][0],
                             &nd.grid_set_b[0][1], &nd.grid_set_a[1][0], &nd.grid_set_a[1][1],
                             &nd.grid_set_b[1][0], &nd.grid_set_b[1][1]};
    if (io.group()) {
      for (InpDatTable* t : tables) table(io, *t);
      io.i16(nd.skip_l1_flags[0]);
      io.i16(nd.skip_l1_flags[1]);
      io.end_line();
    } else {
      for (InpDatTable* t : tables) clear_table(*t);
      // Without the tables both flags become 1. They are set together with the clearing, so the
      // flags and the empty tables belong to the same state.
      nd.skip_l1_flags[0] = nd.skip_l1_flags[1] = 1;
    }
    // The selection is not part of the file. Reading resets it in both branches above, so a choice
    // made for an earlier design does not carry over; writing leaves it alone.
    if constexpr (!IO::kWriting) nd.kind_selection[0] = nd.kind_selection[1] = 0;
  }

  {  // 155 to 163
    // Index 3 of both sets: four tables of two records and the switch after them make the nine
    // records 155 to 163.
    InpDatTable* tables[] = {&nd.grid_set_a[3][0], &nd.grid_set_a[3][1], &nd.grid_set_b[3][0],
                             &nd.grid_set_b[3][1]};
    if (io.group()) {
      for (InpDatTable* t : tables) table(io, *t);
      one_i16(io, sk.traction_anchor_check);
    } else {
      for (InpDatTable* t : tables) clear_table(*t);
      sk.traction_anchor_check = 1;
      // A notice is due only if the file asks for the traction review in record 119 but ends
      // before the traction tables. This is a plain if and both IO types compile it, so the writer
      // needs a traction_notice() too, even though its groups are always present.
      if (sk.review_traction == 1) io.traction_notice();
    }
  }

  if (io.group()) {  // 164
    one_i16(io, d.HikaekumiJk.moment_method);
  } else {
    d.HikaekumiJk.moment_method = 0;
  }

  if (io.group()) {  // 165
    io.domain(d.HikaeJk.n_correlation, "anchor_n_correlation");
    io.domain(d.HikaekumiJk.n_correlation, "coupled_n_correlation");
    io.end_line();
  } else {
    // Both anchorages get 0, and they share one record, so neither can be present without the
    // other.
    d.HikaeJk.n_correlation = d.HikaekumiJk.n_correlation = 0;
  }
}

// Records 3 to 165 in file order.
template <class IO>
void all_records(IO& io, ProjectInfoRecord& info, DesignData& d) {
  // The calls follow the file and must keep this order, for reading as well as for writing. It
  // also puts the source of each copied substitute first: record 14 before 116 and 125, 48 before
  // 134, 52 before 135. A new group belongs at the end, since a record put in between needs
  // version tests like those of 131 to 135.
  core_records(io, info, d);
  groups_27_to_48(io, d);
  group_49_to_69(io, d);
  group_70_to_79(io, d.HikaebanJk);
  groups_80_to_130(io, d);
  records_131_to_135(io, d);
  groups_136_to_165(io, d);
}

}  // namespace kpz::projectfile_layout
