/*
 * Passes the values of the project file one by one through calls on an IO object, so the same
 * statements either write the model out or fill it in. Small templates each handle one recurring
 * shape, such as a block of 100 picks, a soil table or a counted list, and two large ones string
 * them together for records 3 to 48. Values are known by position alone, so a call added, dropped
 * or moved shifts what the later calls read. Where version() or group() says a value is absent,
 * the model gets a substitute, sometimes one taken from an earlier record, so the record order
 * also matters there.
 */
#pragma once
// The order of the records 3 to 165 of the project file, written once for the
// writer and the reader so that the two cannot drift apart. IO is the writer
// (version 15, every group present) or the reader (the file's version state;
// a group is missing when the file has ended before it).
//
// IO provides: kWriting, version(), group(), i16(), i32(), real(), end_line(),
// force_name(), rows(count, capacity), tie_selections(), select_all_ties(),
// wale_selection(flags), select_all_wales(flags), at_end(); and, for a value
// with a physical domain, domain(value, key) with the key of its field
// (value_field() in platform/value_domains.h).

#include <cmath>
#include <string_view>

#include "main/model/app_state.h"
#include "main/model/design_data.h"

namespace kpz::projectfile_layout {

// Both limits come from the model's own array sizes and go to io.rows() together with the count,
// because the loops below index those arrays up to the number that rows() returns.
inline constexpr int kTableCapacity = kInpDatRowSize;
inline constexpr int kLevelCapacity = kMomentLevelSize;

template <class IO>
void pick_list(IO& io, PickList& list, std::int16_t& count) {
  for (int line = 0; line < 10; ++line) {
    for (int k = 0; k < 10; ++k) io.i16(list[line * 10 + k]);
    io.end_line();
  }
  // The count has no place in the file, so the reader derives it from the list, which must be
  // complete by then. The writer leaves the model's count as it is.
  if constexpr (!IO::kWriting) count = count_pick_entries(list);
}

// Strengths a soil kind does not use are cleared before a layer is written.
inline void clear_unused_strengths(DosouRow& row) {
  // A sandy or solidified layer keeps only strength[0], a clayey one only strength[1] and
  // strength[2]: a clayey row with {30, 20, 1} becomes {0, 20, 1}. Other kinds are left alone. The
  // row is changed in place, so writing alters the design data that was passed in and not just the
  // text.
  switch (row.soil_kind) {
    case DosouRow::kSandy:
    case DosouRow::kSolidified:
      row.strength[1] = 0;
      row.strength[2] = 0;
      break;
    case DosouRow::kClayey:
      row.strength[0] = 0;
      break;
    default:
      break;
  }
}

// The keys of a soil table's fields (platform/value_domains.h).
struct SoilRowKeys {
  // Belongs to gamma[0], as saturated does to gamma[1] and friction to strength[0]. The other two
  // strengths have no key and pass through real().
  const char* wet;
  const char* saturated;
  const char* friction;
};
// The three tables have the same line layout and differ only in their keys: kLandRows goes with
// the active layers, kSeaRows with the passive layers and kReplacementRows with the replacement
// layers of record 58.
inline constexpr SoilRowKeys kLandRows{"land_layer_wet", "land_layer_saturated", "land_layer_friction"};
inline constexpr SoilRowKeys kSeaRows{"sea_layer_wet", "sea_layer_saturated", "sea_layer_friction"};
inline constexpr SoilRowKeys kReplacementRows{"replacement_layer_wet", "replacement_layer_saturated",
                                              "replacement_layer_friction"};

// A soil table takes kMaxLayers lines of seven values, used or not, so it needs no count and its
// length does not depend on the design.
template <class IO>
void soil_rows(IO& io, std::array<DosouRow, kLayerRowSize>& rows, const SoilRowKeys& keys) {
  for (int i = 0; i < kMaxLayers; ++i) {
    DosouRow& row = rows[i];
    // Must run before the values go out, or strengths left over from another soil kind would reach
    // the file. The reader does not clear them, so a row holds what the file says.
    if constexpr (IO::kWriting) clear_unused_strengths(row);
    io.real(row.top_level);
    io.domain(row.gamma[0], keys.wet);
    io.domain(row.gamma[1], keys.saturated);
    io.i16(row.soil_kind);
    io.domain(row.strength[0], keys.friction);
    io.real(row.strength[1]);
    io.real(row.strength[2]);
    io.end_line();
  }
}

// A fixed kMaxLayers lines without a count, like soil_rows. The caller gives the key because the
// land and the replacement layers have separate fields for n_value.
template <class IO>
void bearing_rows(IO& io, std::array<DosouBearingRow, kLayerRowSize>& rows, const char* n_key) {
  for (int i = 0; i < kMaxLayers; ++i) {
    io.domain(rows[i].n_value, n_key);
    io.i16(rows[i].nsf_push);
    io.i16(rows[i].nsf_pull);
    io.end_line();
  }
}

// A fixed kMaxForces lines, empty rows included. The spare integer has to pass through even where
// nothing needs it, since it holds the place between the name and the force.
template <class IO>
void force_rows(IO& io, std::array<SonotaPRow, kForceRowSize>& rows) {
  for (int i = 0; i < kMaxForces; ++i) {
    io.force_name(rows[i].name);
    io.i16(rows[i].spare);
    io.real(rows[i].force);
    io.real(rows[i].height);
    io.end_line();
  }
}

// A count record, then one line of six values per row.
template <class IO>
void table(IO& io, InpDatTable& t) {
  // rows() deals with the count and returns how many lines follow, so the loop goes by its result
  // and not by t.count. Three rows make four lines: the count and three lines of six values. Rows
  // beyond that are not touched here.
  const int rows = io.rows(t.count, kTableCapacity);
  io.end_line();
  for (int r = 0; r < rows; ++r) {
    io.real(t.level[r][0]);
    io.real(t.level[r][1]);
    io.real(t.pressure[r][0]);
    io.real(t.pressure[r][1]);
    io.real(t.active_angle[r]);
    io.real(t.passive_angle[r]);
    io.end_line();
  }
}

// A missing table: rows 0 to 14 cleared; row 15 and the third columns are left.
inline void clear_table(InpDatTable& t) {
  t.count = 0;
  for (int r = 0; r < kMaxLayers; ++r) {
    t.level[r][0] = t.level[r][1] = 0;
    t.pressure[r][0] = t.pressure[r][1] = 0;
    t.active_angle[r] = t.passive_angle[r] = 0;
  }
}

// One level per line after the count, so two levels take three lines. Entries past the number
// returned by rows() keep what the array held before.
template <class IO>
void level_list(IO& io, std::int16_t& count, std::array<double, kMomentLevelSize>& levels) {
  const int rows = io.rows(count, kLevelCapacity);
  io.end_line();
  for (int i = 0; i < rows; ++i) {
    io.real(levels[i]);
    io.end_line();
  }
}

// For a record of a single integer. It also opens longer groups in which a switch stands alone on
// the first line, as in record 82.
template <class IO>
void one_i16(IO& io, std::int16_t& value) {
  io.i16(value);
  io.end_line();
}

// Goes through real(), so it suits values without a domain. A single value that has one calls
// domain() and end_line() itself, as record 30 does.
template <class IO>
void one_real(IO& io, double& value) {
  io.real(value);
  io.end_line();
}

// Records 3 to 26, which every version holds.
template <class IO>
void core_records(IO& io, ProjectInfoRecord& info, DesignData& d) {
  // The writer reports version 15, so the branches for older files run only while reading. They
  // must not call IO for a value the file lacks, and they set the field themselves so that nothing
  // remains from an earlier design.
  const int v = io.version();
  auto& sk = d.SekkeiJk;
  auto& sd = d.SindoJk;
  auto& ya = d.YaitaJk;
  auto& hk = d.HikaeJk;
  auto& fs = d.FusyokuJk;

  // 3
  if (v >= 9) {
    one_i16(io, info.calc_mode);
  } else {
    // Before version 9 the file starts with record 4 at this point. Reading a mode here would use
    // up design_standard and move every later value by one place.
    info.calc_mode = ProjectInfoRecord::kPortMode;
  }

  // 4
  io.i16(sk.design_standard);
  io.i16(sk.embedment_method);
  io.i16(hk.pile_embedment_method);
  io.i16(sk.review_persistent);
  io.i16(sk.review_seismic);
  io.domain(sk.water_unit_weight, "water_unit_weight");
  io.domain(sk.surcharge_active[0], "surcharge_active_persistent");
  io.domain(sk.surcharge_active[1], "surcharge_active_variable");
  io.domain(sk.clay_failure_angle_persistent[0], "clay_angle_persistent_active");
  io.domain(sk.clay_failure_angle_persistent[1], "clay_angle_persistent_passive");
  io.domain(sk.clay_failure_angle_variable[0], "clay_angle_variable_active");
  io.domain(sk.clay_failure_angle_variable[1], "clay_angle_variable_passive");
  io.end_line();

  // 5
  io.real(sk.water_levels[0]);
  io.real(sk.water_levels[1]);
  io.real(sk.water_levels[2]);
  io.i16(sk.residual_water_mode);
  io.real(sk.superstructure_top);
  io.real(sk.sheet_pile_top);
  io.real(sk.tie_level);
  io.domain(sk.anchor_top_to_tie, "anchor_top_to_tie");
  io.real(sk.seabed_level[0]);
  // Only files from version 8 on hold the second level, and they hold it in the middle of the
  // line. The read is skipped for older files, so that the slope is the next value taken.
  if (v >= 8) io.real(sk.seabed_level[1]);
  io.domain(sk.seabed_slope, "seabed_slope");
  io.real(sk.cohesion_ref_level);
  io.real(sk.calc_bottom_level);
  io.end_line();
  // An older file has one seabed level, which then serves for both places: -10 in the file gives
  // {-10, -10}. This relies on seabed_level[0] having been read just above.
  if (v < 8) sk.seabed_level[1] = sk.seabed_level[0];

  // 6
  io.i16(sd.kh_input_mode);
  io.domain(sd.design_kh, "design_kh");
  io.domain(sd.kh_factors[0], "regional_kh_factor");
  io.real(sd.kh_factors[1]);
  io.real(sd.kh_factors[2]);
  io.i16(sd.apparent_kh_mode);
  io.domain(sd.apparent_kh, "apparent_kh");
  io.i16(sd.apparent_kh_rounding);
  io.i16(sd.rwl_kh_treatment);
  io.i16(sd.lwl_kh_treatment);
  io.i16(sd.clay_seismic_formula);
  io.i16(sd.clay_seismic_method);
  io.end_line();

  // 7: the exponent's place holds 0 in every file this version writes.
  std::int16_t zero_exponent = 0;
  io.i16(ya.section_mode);
  io.i16(ya.u_pile_type);
  io.i16(ya.grade);
  io.domain(ya.young_modulus, "front_young_modulus");
  // Both operands can be assigned to, so the reader stores the item in ya.digits, while the writer
  // puts out the local zero and leaves ya.digits unchanged. The place itself has to stay, since
  // the yield stresses follow it.
  io.i16(IO::kWriting ? zero_exponent : ya.digits);
  io.domain(ya.yield_stress[0], "front_yield_stress");
  io.domain(ya.yield_stress[1], "front_yield_stress_variable");
  io.i16(ya.safety_factor_switch);
  io.i16(ya.moment_range_end);
  io.end_line();

  // 8, 9
  pick_list(io, ya.steel_picks, ya.steel_pick_count);
  pick_list(io, ya.steel_user_picks, ya.steel_user_pick_count);

  // 10
  for (int i = 0; i < kPileRowsInUse; ++i) {
    KokanYaitaRow& row = ya.pipe_piles[i];
    io.domain(row.diameter, "front_pipe_diameter");
    io.domain(row.thickness, "front_pipe_thickness");
    io.i16(row.joint_type);
    io.domain(row.joint_spacing, "front_pipe_joint_spacing");
    // A line holds seven values from version 6 on and four before that. The three missing ones
    // become 0.
    if (v >= 6) {
      io.domain(row.i, "front_pipe_i");
      io.domain(row.z, "front_pipe_z");
      io.domain(row.area, "front_pipe_area");
    } else {
      row.i = row.z = row.area = 0;
    }
    io.end_line();
    if (v <= 3) {
      // The order of these two tests matters. A row with type 0 loses its spacing, while a row
      // with type 4 becomes type 0 and keeps it: {4, 0.2} ends as {0, 0.2}, but {0, 0.2} ends as
      // {0, 0}. With the tests swapped, both would lose the spacing.
      if (row.joint_type == 0) row.joint_spacing = 0;
      if (row.joint_type == 4) row.joint_type = 0;
    }
  }

  // 11, 12
  pick_list(io, ya.pc_picks, ya.pc_pick_count);
  pick_list(io, ya.pc_user_picks, ya.pc_user_pick_count);

  // 13
  io.i16(d.TaiJk.tie_type);
  io.i16(d.TaiJk.tie_grade);
  io.domain(d.TaiJk.burden_width, "tie_load_width");
  io.real(d.TaiJk.tie_angle_section);
  io.end_line();

  // 14
  io.i16(hk.section_mode);
  io.i16(hk.u_pile_type);
  io.i16(hk.grade);
  io.domain(hk.young_modulus, "anchor_young_modulus");
  // Works as in record 7: the reader fills hk.digits, the writer puts out 0.
  io.i16(IO::kWriting ? zero_exponent : hk.digits);
  io.domain(hk.yield_stress[0], "anchor_yield_persistent");
  io.domain(hk.yield_stress[1], "anchor_yield_variable");
  // Files before version 7 have no traction state, so the line goes from the variable yield stress
  // straight to the effective widths.
  if (v >= 7) {
    io.domain(hk.yield_stress[2], "anchor_yield_traction");
  } else {
    hk.yield_stress[2] = 0;
  }
  io.domain(hk.effective_width[0], "effective_width_ground");
  io.domain(hk.effective_width[1], "effective_width_anchorage");
  io.real(hk.legacy_value);
  io.i16(hk.active_plane_start);
  io.i16(hk.kh_method);
  io.end_line();
  // Files up to version 3 use 3 for pipe piles. The mode is converted as soon as the line is read,
  // so later code, such as the fallback of record 125, tests a current value.
  if (v <= 3 && hk.section_mode == 3) hk.section_mode = HikaeJkRecord::kPipePiles;

  // 15
  io.domain(hk.kh_direct, "anchor_kh_direct");
  io.domain(hk.n_yokoyama, "anchor_n_yokoyama");
  io.domain(hk.n_1500n, "anchor_n_1500n");
  io.i16(hk.kc_method);
  io.domain(hk.kc_direct, "anchor_kc_direct");
  io.domain(hk.n_mean, "anchor_n_mean");
  io.domain(hk.n_increase, "anchor_n_increase");
  io.i16(d.DosouJk.replacement_soil);
  // The saturated value comes before the wet one here, while soil_rows takes the wet one first.
  // The order belongs to the file, so the two cannot be brought into line with each other.
  io.domain(d.DosouJk.replacement_soil_props[0], "replacement_saturated");
  io.domain(d.DosouJk.replacement_soil_props[1], "replacement_wet");
  io.domain(d.DosouJk.replacement_soil_props[2], "replacement_friction");
  io.domain(d.DosouJk.replacement_surcharge[0], "replacement_surcharge_persistent");
  io.domain(d.DosouJk.replacement_surcharge[1], "replacement_surcharge_variable");
  io.end_line();

  // 16, 17
  pick_list(io, hk.steel_picks, hk.steel_pick_count);
  pick_list(io, hk.steel_user_picks, hk.steel_user_pick_count);

  // 18
  for (int i = 0; i < kPileRowsInUse; ++i) {
    KokanKuiRow& row = hk.pipe_piles[i];
    io.domain(row.diameter, "anchor_pipe_diameter");
    io.domain(row.thickness, "anchor_pipe_thickness");
    if (v >= 6) {
      io.domain(row.i, "anchor_pipe_i");
      io.domain(row.z, "anchor_pipe_z");
      io.real(row.spare);
    } else {
      row.i = row.z = row.spare = 0;
    }
    io.end_line();
  }

  // 19, 20
  pick_list(io, hk.pc_picks, hk.pc_pick_count);
  pick_list(io, hk.pc_user_picks, hk.pc_user_pick_count);

  // 21
  for (int i = 0; i < kPileRowsInUse; ++i) {
    HKuiRow& row = hk.h_piles[i];
    io.domain(row.height, "anchor_h_height");
    io.domain(row.width, "anchor_h_width");
    io.domain(row.web, "anchor_h_web");
    io.domain(row.flange, "anchor_h_flange");
    io.domain(row.i, "anchor_h_i");
    io.domain(row.z, "anchor_h_z");
    // Unlike in record 18, i and z stand on the line in every version and only the spare value
    // depends on it. A line has six values before version 6 and seven from then on.
    if (v >= 6) {
      io.real(row.spare);
    } else {
      row.spare = 0;
    }
    io.end_line();
  }

  // 22
  io.i16(fs.cathodic_protection);
  io.domain(fs.protection_rate, "protection_rate");
  io.domain(fs.protection_years, "protection_years");
  io.domain(fs.front_rate[0], "front_corrosion_sea");
  io.domain(fs.front_rate[1], "front_corrosion_land");
  io.domain(fs.front_years, "front_service_life");
  io.domain(fs.front_reduction, "front_reduction");
  // The member index is 0 for the tie, 1 for the anchor, 2 for the anchor wale and 3 for the front
  // wale. This record has the rates of 0 and 1 and the years of 1 only; the other entries follow
  // in records 27 and 29.
  io.domain(fs.member_rate[0], "tie_corrosion_rate");
  io.domain(fs.member_rate[1], "anchor_corrosion_rate");
  io.domain(fs.member_years[1], "anchor_service_life");
  io.domain(fs.anchor_reduction, "anchor_reduction");
  io.i16(fs.corroded_section_mode);
  io.domain(fs.digits, "section_digits");
  io.end_line();

  // 23 to 26
  soil_rows(io, d.DosouJk.active_layers, kLandRows);
  soil_rows(io, d.DosouJk.passive_layers, kSeaRows);
  force_rows(io, d.GairyokuJk.persistent_forces);
  force_rows(io, d.GairyokuJk.seismic_forces);
}

// Records 27 to 48: corrosion, roundings, factors, selection lists, yields.
template <class IO>
void groups_27_to_48(IO& io, DesignData& d) {
  const int v = io.version();
  auto& sk = d.SekkeiJk;
  auto& sd = d.SindoJk;
  auto& ya = d.YaitaJk;
  auto& ta = d.TaiJk;
  auto& hk = d.HikaeJk;
  auto& fs = d.FusyokuJk;

  if (io.group()) {  // 27
    io.domain(fs.member_rate[2], "anchor_wale_corrosion_rate");
    io.domain(fs.member_years[0], "tie_service_life");
    io.domain(fs.member_years[2], "anchor_wale_service_life");
    io.end_line();
  } else {
    fs.member_rate[2] = 0;
    // Without record 27 the tie takes over the anchor's service life from record 22, so 50 years
    // there become 50 years here. Record 22 must therefore be done first.
    fs.member_years[0] = fs.member_years[1];
    fs.member_years[2] = 0;
  }

  if (io.group()) {  // 28: the two oldest states hold the number of decimals
    if (v <= 1) {
      one_i16(io, ta.old_format_flag);
      // Turns a number of decimals into a rounding step: 2 gives about 0.01, 1 gives 0.1 and 0
      // gives 1.0. Code that uses distance_rounding then has a step whatever the age of the file.
      ta.distance_rounding = ta.old_format_flag != 0 ? std::pow(0.1, ta.old_format_flag) : 1.0;
    } else {
      io.domain(ta.distance_rounding, "distance_rounding");
      io.end_line();
    }
  } else {
    ta.distance_rounding = 0.5;
    ta.old_format_flag = 0;
  }

  if (io.group()) {  // 29
    io.domain(fs.member_rate[3], "front_wale_corrosion_rate");
    io.domain(fs.member_years[3], "front_wale_service_life");
    io.end_line();
  } else {
    fs.member_rate[3] = 0;
    fs.member_years[3] = 0;
  }

  if (io.group()) {  // 30
    io.domain(hk.embedment_factor, "anchor_embedment_factor");
    io.end_line();
  } else {
    hk.embedment_factor = 3.0;
  }

  if (io.group()) {  // 31
    io.domain(ya.embedment_rounding, "front_embedment_rounding");
    io.domain(hk.embedment_rounding, "anchor_embedment_rounding");
    io.i16(hk.allowable_disp_switch);
    io.domain(hk.allowable_disp[0], "allowable_displacement_persistent");
    io.domain(hk.allowable_disp[1], "allowable_displacement_seismic");
    if (v >= 7) {
      io.domain(hk.allowable_disp[2], "allowable_displacement_traction");
    } else {
      hk.allowable_disp[2] = 0;
    }
    io.end_line();
  } else {
    ya.embedment_rounding = 0.5;
    hk.embedment_rounding = 0.5;
    hk.allowable_disp_switch = 0;
    hk.allowable_disp[0] = hk.allowable_disp[1] = hk.allowable_disp[2] = 0;
  }

  if (io.group()) {  // 32
    io.i16(sd.hydrodynamic_switch);
    io.real(ya.rowe_subgrade_modulus);
    io.i16(ya.embedment_depth_input);
    io.real(ya.embedment_depth);
    io.i16(ya.mmax_tie_correction);
    io.i16(sd.kh_rounding);
    io.end_line();
  } else {
    sd.hydrodynamic_switch = SindoJkRecord::kHydrodynamicNone;
    ya.rowe_subgrade_modulus = 0;
    ya.embedment_depth_input = 0;
    ya.embedment_depth = 0;
    ya.mmax_tie_correction = 0;
    sd.kh_rounding = 0;
  }

  if (io.group()) {  // 33 to 35
    // One group() call stands for three records, so they are taken together or not at all. Their
    // line layout is left to the IO object.
    io.tie_selections();
  } else {
    // A file without these lists selects all ties rather than none. The wales are treated the same
    // way below.
    io.select_all_ties();
  }

  if (io.group()) {  // 36 to 38
    io.wale_selection(ta.wale_selected);
  } else {
    io.select_all_wales(ta.wale_selected);
  }

  if (io.group()) {  // 39
    one_i16(io, sk.clay_active_method);
  } else {
    sk.clay_active_method = 0;
  }

  if (io.group()) {  // 40
    io.i16(sd.negative_root_method);
    io.i16(sd.seismic_passive_angle_method);
    io.end_line();
  } else {
    sd.negative_root_method = 0;
    sd.seismic_passive_angle_method = 0;
  }

  if (io.group()) {  // 41
    io.i16(ta.distance_input);
    io.domain(ta.distance, "anchor_distance");
    io.i16(hk.embedment_depth_input);
    io.real(hk.embedment_depth);
    io.end_line();
  } else {
    ta.distance_input = 0;
    ta.distance = 0;
    hk.embedment_depth_input = 0;
    hk.embedment_depth = 0;
  }

  if (io.group()) {  // 42
    one_i16(io, ya.moment_range_start);
  } else {
    // The end of this range stands in record 7, which every version has. Without record 42 only
    // the start is unknown, and it becomes 0.
    ya.moment_range_start = 0;
  }

  if (io.group()) {  // 43 to 45
    // From version 7 on there are three lines, with six rod yields, three wale yields and three
    // switches. Before that, one line of seven values covers two states and a single switch. Both
    // forms lie behind the same group() call.
    if (v >= 7) {
      // The first index is the state (persistent, variable, traction), the second the size (small,
      // large). The file lists the states of the small size first, so the second index changes
      // last.
      io.domain(ta.rod_yield_stress[0][0], "rod_yield_persistent_small");
      io.domain(ta.rod_yield_stress[1][0], "rod_yield_variable_small");
      io.domain(ta.rod_yield_stress[2][0], "rod_yield_traction_small");
      io.domain(ta.rod_yield_stress[0][1], "rod_yield_persistent_large");
      io.domain(ta.rod_yield_stress[1][1], "rod_yield_variable_large");
      io.domain(ta.rod_yield_stress[2][1], "rod_yield_traction_large");
      io.end_line();
      io.domain(ta.wale_yield_stress[0], "wale_yield_persistent");
      io.domain(ta.wale_yield_stress[1], "wale_yield_variable");
      io.domain(ta.wale_yield_stress[2], "wale_yield_traction");
      io.end_line();
      io.i16(ta.tensile_load_handling[0]);
      io.i16(ta.tensile_load_handling[1]);
      io.i16(ta.tensile_load_handling[2]);
      io.end_line();
    } else {
      io.domain(ta.rod_yield_stress[0][0], "rod_yield_persistent_small");
      io.domain(ta.rod_yield_stress[1][0], "rod_yield_variable_small");
      io.domain(ta.rod_yield_stress[0][1], "rod_yield_persistent_large");
      io.domain(ta.rod_yield_stress[1][1], "rod_yield_variable_large");
      io.domain(ta.wale_yield_stress[0], "wale_yield_persistent");
      io.domain(ta.wale_yield_stress[1], "wale_yield_variable");
      io.i16(ta.tensile_load_handling[0]);
      io.end_line();
      ta.rod_yield_stress[2][0] = ta.rod_yield_stress[2][1] = 0;
      ta.wale_yield_stress[2] = 0;
      // The old line has only the switch of state 0. The other two become 1 and not 0, just as
      // they do when the whole group is missing.
      ta.tensile_load_handling[1] = ta.tensile_load_handling[2] = 1;
    }
  } else {
    for (int state = 0; state < 3; ++state) {
      ta.rod_yield_stress[state][0] = ta.rod_yield_stress[state][1] = 0;
      ta.wale_yield_stress[state] = 0;
    }
    ta.tensile_load_handling[0] = 0;
    ta.tensile_load_handling[1] = 1;
    ta.tensile_load_handling[2] = 1;
  }

  if (io.group()) {  // 46
    io.domain(sk.wall_friction_persistent[0], "wall_friction_front_persistent_active");
    io.domain(sk.wall_friction_persistent[1], "wall_friction_front_persistent_passive");
    io.domain(sk.wall_friction_variable[0], "wall_friction_front_variable_active");
    io.domain(sk.wall_friction_variable[1], "wall_friction_front_variable_passive");
    io.end_line();
  } else {
    // The active side gets the positive angle and the passive side the negative one. Record 59
    // falls back to the same pairs for the anchorage wall.
    sk.wall_friction_persistent[0] = 15.0;
    sk.wall_friction_persistent[1] = -15.0;
    sk.wall_friction_variable[0] = 15.0;
    sk.wall_friction_variable[1] = -15.0;
  }

  if (io.group()) {  // 47
    io.i16(ya.virtual_seabed_method);
    io.real(ya.virtual_seabed_level[0]);
    io.real(ya.virtual_seabed_level[1]);
    io.domain(sk.consolidation_ratio, "consolidation_ratio");
    io.end_line();
  } else {
    ya.virtual_seabed_method = 0;
    ya.virtual_seabed_level[0] = ya.virtual_seabed_level[1] = 0;
    sk.consolidation_ratio = 0.5;
  }

  if (io.group()) {  // 48
    io.domain(ta.wale_moment_divisor[0], "front_wale_divisor");
    io.i16(hk.k_reduction);
    io.domain(hk.n_road_bridge, "anchor_n_road_bridge");
    io.domain(hk.cohesion_for_kh, "anchor_cohesion_for_kh");
    io.domain(hk.e0_for_kh, "anchor_e0_for_kh");
    io.i16(ta.burden_width_mode);
    io.domain(ta.burden_pile_count, "tie_load_pile_count");
    io.end_line();
  } else {
    // Sets the front wale's divisor only. The anchor wale's, entry 1, comes with record 134, which
    // copies this one if the file has none, so 10.0 can end up in both.
    ta.wale_moment_divisor[0] = 10.0;
    hk.k_reduction = 0;
    hk.n_road_bridge = 0;
    hk.cohesion_for_kh = 0;
    hk.e0_for_kh = 0;
    ta.burden_width_mode = 0;
    ta.burden_pile_count = 0;
  }
}

}  // namespace kpz::projectfile_layout
