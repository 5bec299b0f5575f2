#pragma once
// NEIRE's hand-over files: NEIRE.SIK (read by EMBPRINT), NEIRE.DAT (read by HIKAE)
// and the blocks NEIRE.ECJ shares with them (read by PMBUILD). Each block is
// described once as a layout over IO (layout_io.h): NEIRE writes a record through
// it and a reader fills the same record from it. Readers take the blocks front to
// back in the order given below and never look a block up by its title. Levels
// are printed as levels (m, positive upwards); "%lf" prints six decimals.

#include <string>
#include <vector>

#include "engines/kit/handover/layout_io.h"
#include "engines/kit/handover/limits.h"

namespace kpz::kit::handover::neire {

inline constexpr const char* kSikFileName = "NEIRE.SIK";
inline constexpr const char* kDatFileName = "NEIRE.DAT";
inline constexpr const char* kEcjFileName = "NEIRE.ECJ";

// The situation label in the "[%s]" of the block titles of NEIRE.SIK and NEIRE.ECJ.
inline constexpr const char* kSituationLabel[2] = {"永続状態", "変動状態"};

// A block title with its situation label in place of "%s" (UTF-8).
std::string block_title(const char* format, const char* label = "");

// NEIRE.SIK header: 7 lines, no title; the values as read from CAL_NIR.DAT.
struct SikHeader {
  int calc_mode = 0, rounding = 0, situation_count = 0, method = 0, safety_switch = 0;
  double free_earth_safety[2] = {}, deflection_safety[2] = {};
  int virtual_seabed_switch = 0, corrosion_switch = 0, virtual_seabed_method = 0;
  double embedment_factor[2] = {}, stress_factor[2] = {};
  double seabed_level[2] = {}, ground_level = 0.0, tie_level = 0.0, low_water_level = 0.0;
  int protection_switch = 0;
  double protection_rate = 0.0, protection_life = 0.0;
  int rowe_switch = 0, toe_given = 0;
  int moment_position_count = 0;
  int traction_flag = 0;
};

template <class IO>
void sik_header(IO& io, SikHeader& h) {
  io.line(h.calc_mode, h.rounding, h.situation_count, h.method, h.safety_switch, h.free_earth_safety[0],
          h.free_earth_safety[1], h.deflection_safety[0], h.deflection_safety[1], h.virtual_seabed_switch,
          h.corrosion_switch, h.virtual_seabed_method);
  io.line(h.embedment_factor[0], h.embedment_factor[1], h.stress_factor[0], h.stress_factor[1]);
  io.line(h.seabed_level[0], h.seabed_level[1], h.ground_level, h.tie_level, h.low_water_level);
  io.line(h.protection_switch, h.protection_rate, h.protection_life);
  io.line(h.rowe_switch, h.toe_given);
  io.line(h.moment_position_count);
  io.line(h.traction_flag);
}

// Before the blocks of each (situation, case) pair NEIRE.SIK has one line with the
// hydrodynamic-pressure flag of the case.
template <class IO>
void hydrodynamic_flag(IO& io, int& flag) {
  io.line(flag);
}

// One end of a load row: level, intensity, and the triangle whose peak is there
// (resultant, the depth it acts at, its moment about the tie).
struct RowEnd {
  double level = 0.0, pressure = 0.0, resultant = 0.0, lever_arm = 0.0, moment = 0.0;
};
struct ReactionRow {
  int layer_kind = 0;
  double point_force = 0.0, point_moment = 0.0;
  RowEnd upper, lower;
};
// ReactionBlock: a load table of row_count rows and its closing row (only its
// upper end: the zero-shear point and Mmax in the maximum-moment table, else the
// tie attachment level and zeros). totals: triangle resultants, with the other
// forces, span, triangle moments, with the other forces. 3n + 5 lines with the title.
struct ReactionBlock {
  std::string title;
  int row_count = 0;
  double tie_reaction = 0.0, bottom_reaction = 0.0, top_term = 0.0;
  double totals[5] = {};
  int closing_flag = 1;
  std::vector<ReactionRow> rows;  // row_count + 1
};

template <class IO>
void reaction_block(IO& io, ReactionBlock& b) {
  io.title(b.title);
  io.line(b.row_count, b.tie_reaction, b.bottom_reaction, b.top_term);
  io.line(b.totals[0], b.totals[1], b.totals[2], b.totals[3], b.totals[4], b.closing_flag);
  // A count beyond the table's room would read later blocks as rows.
  io.resize(b.rows, io.room(b.row_count, kMaxLoadTableRows) + 1);
  for (std::size_t r = 0; r < b.rows.size(); ++r) {
    ReactionRow& row = b.rows[r];
    io.line(row.layer_kind, row.point_force, row.point_moment);
    io.line(row.upper.level, row.upper.pressure, row.upper.resultant, row.upper.lever_arm, row.upper.moment);
    if (r + 1 < b.rows.size())
      io.line(row.lower.level, row.lower.pressure, row.lower.resultant, row.lower.lever_arm, row.lower.moment);
  }
}

// OtherForceBlock: per force its level of action, lever arm, force as entered,
// design force, moment and its name (up to 32 bytes); with forces a closing line
// of the total moment and force (about the zero-shear point, else 0). An empty
// block has the title and its count only.
struct OtherForce {
  double level = 0.0, lever_arm = 0.0, entered_force = 0.0, force = 0.0, moment = 0.0;
  std::string name;  // CP932
};
struct OtherForceBlock {
  std::string title;
  std::vector<OtherForce> forces;
  double total_moment = 0.0, total_force = 0.0;
};

template <class IO>
void other_force_block(IO& io, OtherForceBlock& b) {
  io.title(b.title);
  int count = static_cast<int>(b.forces.size());
  io.line(count);
  io.resize(b.forces, count);
  for (OtherForce& f : b.forces) {
    io.line(f.level, f.lever_arm, f.entered_force, f.force, f.moment);
    io.text(f.name);
  }
  if (!b.forces.empty()) io.line(b.total_moment, b.total_force);
}

// MaxMomentBlock: row count, index of the maximum, second index (two blanks
// apart), then row_count + 2 points: level, shear, moment.
struct MomentPointLine {
  double level = 0.0, shear = 0.0, moment = 0.0;
};
struct MomentBlock {
  std::string title;
  int row_count = 0, max_row = 0, second_row = 0;
  std::vector<MomentPointLine> points;  // row_count + 2
};

template <class IO>
void moment_block(IO& io, MomentBlock& b) {
  io.title(b.title);
  io.line(b.row_count, Gap{}, b.max_row, Gap{}, b.second_row);
  io.resize(b.points, b.row_count + 2);
  for (MomentPointLine& p : b.points) io.line(p.level, p.shear, p.moment);
}

// The moment cubic of one side in the chosen layer: top intensity and its half,
// z1, the two terms, the five layer values (p1, p2, t, k, half), the three vector
// values and the four cubic coefficients.
struct CubicSide {
  double top_pressure = 0.0, half = 0.0, z1 = 0.0;
  double terms[2] = {}, layer[5] = {}, vector[3] = {}, cubic[4] = {};
};
// EmbedmentBlock: 13 lines after the title; line 13 holds the design seabed
// level, the level of the chosen layer's top, x below it and the balance depth
// below the seabed.
struct EmbedmentBlock {
  std::string title;
  double gamma = 0.0, layer_x = 0.0;
  double top_level = 0.0, gamma_ma_top = 0.0, mp_top = 0.0;
  double bottom_level = 0.0, gamma_ma_bottom = 0.0, mp_bottom = 0.0;
  CubicSide active, passive;
  double difference[4] = {};
  double seabed_level = 0.0, layer_top_level = 0.0, balance_depth = 0.0;
};

template <class IO>
void embedment_block(IO& io, EmbedmentBlock& b) {
  CubicSide &a = b.active, &p = b.passive;
  io.title(b.title);
  io.line(b.gamma, b.layer_x);
  io.line(b.top_level, b.gamma_ma_top, b.mp_top);
  io.line(b.bottom_level, b.gamma_ma_bottom, b.mp_bottom);
  io.line(a.top_pressure, a.half, p.top_pressure, p.half);
  io.line(a.z1, p.z1);
  io.line(a.terms[0], a.terms[1], p.terms[0], p.terms[1]);
  io.line(a.layer[0], a.layer[1], a.layer[2], a.layer[3], a.layer[4]);
  io.line(p.layer[0], p.layer[1], p.layer[2], p.layer[3], p.layer[4]);
  io.line(a.z1, p.z1);
  io.line(a.vector[0], a.vector[1], a.vector[2], p.vector[0], p.vector[1], p.vector[2]);
  io.line(a.cubic[0], a.cubic[1], a.cubic[2], a.cubic[3], p.cubic[0], p.cubic[1], p.cubic[2], p.cubic[3]);
  io.line(b.difference[0], b.difference[1], b.difference[2], b.difference[3]);
  io.line(b.seabed_level, b.layer_top_level, b.layer_x, b.balance_depth);
}

// DeflectionEmbedmentBlock: point count n, n + 1 grid points (level, rotation,
// tie reaction, bottom reaction; the last is the point of zero rotation), then the
// seabed level, the level of zero rotation and the required embedment depth.
struct GridPoint {
  double level = 0.0, rotation = 0.0, tie_reaction = 0.0, bottom_reaction = 0.0;
};
struct DeflectionEmbedmentBlock {
  std::string title;
  int count = 0;
  std::vector<GridPoint> points;  // count + 1
  double seabed_level = 0.0, zero_level = 0.0, required_embedment = 0.0;
};

template <class IO>
void deflection_embedment_block(IO& io, DeflectionEmbedmentBlock& b) {
  io.title(b.title);
  io.line(b.count);
  io.resize(b.points, b.count + 1);
  for (GridPoint& p : b.points) io.line(p.level, p.rotation, p.tie_reaction, p.bottom_reaction);
  io.line(b.seabed_level, b.zero_level, b.required_embedment);
}

// VirtualSeabedBlock: kind (1 when the layer searched has no height) and the
// virtual-seabed level; the layer's top and bottom levels with the active and
// passive intensities at its top and bottom.
struct VirtualSeabedBlock {
  std::string title;
  int kind = 0;
  double level = 0.0;
  double top_level = 0.0, bottom_level = 0.0;
  double active_top = 0.0, active_bottom = 0.0, passive_top = 0.0, passive_bottom = 0.0;
};

template <class IO>
void virtual_seabed_block(IO& io, VirtualSeabedBlock& b) {
  io.title(b.title);
  io.line(b.kind, b.level);
  io.line(b.top_level, b.bottom_level, b.active_top, b.active_bottom, b.passive_top, b.passive_bottom);
}

// ZeroShearBlock: row count and tie reaction; per row the level of its bottom,
// resultant, cumulative load and shear; the quadratic's terms; its solution (x,
// the level of zero shear, the intensity there).
struct ZeroShearRowLine {
  double level = 0.0, resultant = 0.0, cumulative_load = 0.0, shear = 0.0;
};
struct ZeroShearBlock {
  std::string title;
  int row_count = 0;
  double tie_reaction = 0.0;
  std::vector<ZeroShearRowLine> rows;
  double shear_top = 0.0, pressure_top = 0.0, pressure_top_copy = 0.0, gradient = 0.0;
  double shear_top_copy = 0.0, minus_pressure_top = 0.0, minus_half_gradient = 0.0;
  double x = 0.0, zero_shear_level = 0.0, zero_shear_pressure = 0.0;
};

template <class IO>
void zero_shear_block(IO& io, ZeroShearBlock& b) {
  io.title(b.title);
  io.line(b.row_count, b.tie_reaction);
  io.resize(b.rows, b.row_count);
  for (ZeroShearRowLine& r : b.rows) io.line(r.level, r.resultant, r.cumulative_load, r.shear);
  io.line(b.shear_top, b.pressure_top, b.pressure_top_copy, b.gradient);
  io.line(b.shear_top_copy, b.minus_pressure_top, b.minus_half_gradient);
  io.line(b.x, b.zero_shear_level, b.zero_shear_pressure);
}

// RoweBlock: 7 lines after the title ([0] persistent, [1] variable).
struct RoweBlock {
  std::string title;
  double young_modulus = 0.0, inertia_before = 0.0, inertia_after = 0.0, subgrade_modulus = 0.0;
  double height[2] = {};
  int section_switch = 0;
  double flexibility[2] = {}, similarity[2] = {}, tie_factor[2] = {}, moment_factor[2] = {};
  double reduced_moment[2] = {}, reduced_tie_reaction[2] = {}, moment[2] = {}, tie_reaction[2] = {};
  int free_earth_governs[2] = {};
  double flexibility_embedment[2] = {}, similarity_embedment[2] = {};
  double depth_ratio_rowe[2] = {}, depth_ratio[2] = {};
  int governing_situation = 0;
  double depth_free_earth[2] = {}, depth_adopted[2] = {}, rowe_governing_depth[2] = {};
};

template <class IO>
void rowe_block(IO& io, RoweBlock& b) {
  io.title(b.title);
  io.line(b.young_modulus, b.inertia_before, b.inertia_after, b.subgrade_modulus, b.height[0], b.height[1]);
  io.line(b.section_switch, b.flexibility[0], b.flexibility[1], b.similarity[0], b.similarity[1]);
  io.line(b.tie_factor[0], b.tie_factor[1], b.moment_factor[0], b.moment_factor[1]);
  io.line(b.reduced_moment[0], b.reduced_moment[1], b.reduced_tie_reaction[0], b.reduced_tie_reaction[1]);
  io.line(b.moment[0], b.moment[1], b.tie_reaction[0], b.tie_reaction[1]);
  io.line(b.free_earth_governs[0], b.free_earth_governs[1], b.flexibility_embedment[0], b.flexibility_embedment[1],
          b.similarity_embedment[0], b.similarity_embedment[1]);
  io.line(b.depth_ratio_rowe[0], b.depth_ratio_rowe[1], b.depth_ratio[0], b.depth_ratio[1], b.governing_situation,
          b.depth_free_earth[0], b.depth_free_earth[1], b.depth_adopted[0], b.depth_adopted[1],
          b.rowe_governing_depth[0], b.rowe_governing_depth[1]);
}

// SectionBlock: 16 lines after the title. [0] persistent, [1] variable (999.9 for
// the levels and depths of an uncomputed variable situation).
struct SectionBlock {
  std::string title;
  int case_code = 0, pile_kind = 0, added = 0;
  double governing_depth[2] = {}, required_depth = 0.0, governing_seabed_level = 0.0;
  double seabed_level[2] = {}, balance_level[2] = {}, balance_depth[2] = {};
  // The governing situation's length: pile top, seabed, balance depth, length, rounded length.
  double pile_top_level = 0.0, length_seabed_level = 0.0, length_balance_depth = 0.0, balance_length = 0.0;
  double rounded_length = 0.0;
  double toe_level = 0.0, mmax[2] = {};
  double corrosion_rate[2] = {}, service_life = 0.0;
  int swapped[2] = {};
  double corrosion[4] = {};
  int catalogue_row = 0;
  std::string name;  // CP932
  double section_values[8] = {};
  double modulus_ratio[2] = {}, design_stress[2] = {}, thickness_ratio[2] = {};
  double input_factors[3] = {}, yield_strength[3] = {}, design_strength[3] = {};
  double corrosion_coefficients[5] = {};
  double young[3] = {};  // E, mantissa, exponent
  // At the adopted toe, free-earth-support method (zeros otherwise).
  double toe_active_moment[2] = {}, toe_passive_moment[2] = {}, toe_level_of[2] = {}, safety_factor[2] = {};
};

template <class IO>
void section_block(IO& io, SectionBlock& b) {
  io.title(b.title);
  io.line(b.case_code, b.pile_kind, b.added, b.governing_depth[0], b.governing_depth[1], b.required_depth,
          b.governing_seabed_level);
  io.line(b.seabed_level[0], b.balance_level[0], b.balance_depth[0], b.seabed_level[1], b.balance_level[1],
          b.balance_depth[1]);
  io.line(b.pile_top_level, b.length_seabed_level, b.length_balance_depth, b.balance_length, b.rounded_length);
  io.line(b.pile_top_level, b.rounded_length, b.toe_level, b.mmax[0], b.mmax[1]);
  io.line(b.corrosion_rate[0], b.corrosion_rate[1], b.service_life, b.swapped[0], b.swapped[1], b.corrosion[0],
          b.corrosion[1], b.corrosion[2], b.corrosion[3]);
  io.line(b.catalogue_row);
  io.text(b.name);
  io.line(b.section_values[0], b.section_values[1], b.section_values[2], b.section_values[3], b.section_values[4],
          b.section_values[5], b.section_values[6], b.section_values[7]);
  io.line(b.modulus_ratio[0], b.modulus_ratio[1], b.design_stress[0], b.design_stress[1], b.thickness_ratio[0],
          b.thickness_ratio[1]);
  io.line(b.input_factors[0], b.input_factors[1], b.input_factors[2]);
  io.line(b.yield_strength[0], b.yield_strength[1], b.yield_strength[2]);
  io.line(b.design_strength[0], b.design_strength[1], b.design_strength[2]);
  io.line(b.corrosion_coefficients[0], b.corrosion_coefficients[1], b.corrosion_coefficients[2],
          b.corrosion_coefficients[3], b.corrosion_coefficients[4]);
  io.line(b.young[0], b.young[1], b.young[2]);
  for (int s = 0; s < 2; ++s)
    io.line(b.toe_active_moment[s], b.toe_passive_moment[s], b.toe_level_of[s], b.safety_factor[s]);
}

// Block titles ("%s": the situation label). NEIRE.SIK holds, in this order: the
// header; for every (situation, case) pair of the run the flag line and then
//  case 0 (both methods): active and passive embedment loads (ReactionBlock),
//    EmbedmentBlock, OtherForceBlock;
//  free earth support, cases 1 to 3: active and passive stress loads
//    (ReactionBlock), VirtualSeabedBlock, reaction table (ReactionBlock), other
//    forces, zero-shear loads (ReactionBlock), ZeroShearBlock, maximum-moment
//    table (ReactionBlock), other loads about the zero-shear point
//    (OtherForceBlock), moment curve (MomentBlock), and for case 1 with moment
//    positions the moments at them (MomentBlock);
//  deflection curve, every case: DeflectionEmbedmentBlock, moment-diagram loads
//    (ReactionBlock), maximum moment (MomentBlock) and with moment positions the
//    moments at them (MomentBlock);
// then the SectionBlock and the RoweBlocks (the traction one with the towing flag).
namespace titles {
inline constexpr const char* kActiveEmbedmentLoads = "$ 主働側根入れ計算用荷重データ[%s]";
inline constexpr const char* kPassiveEmbedmentLoads = "$ 受働側根入れ計算用荷重データ[%s]";
inline constexpr const char* kEmbedment = "$ 根入れ長データ[%s]";
inline constexpr const char* kOtherForces = "$ その他外力データ[%s]";
inline constexpr const char* kActiveStressLoads = "$ 主働側応力計算用荷重データ[%s]";
inline constexpr const char* kPassiveStressLoads = "$ 受働側応力計算用荷重データ[%s]";
inline constexpr const char* kVirtualSeabed = "$ 仮想海底面データ[%s]";
inline constexpr const char* kReaction = "$ 矢板反力データ[%s]";
inline constexpr const char* kZeroShearLoads = "$ せん断力０点計算用荷重データ[%s]";
inline constexpr const char* kZeroShear = "$ せん断力０点用データ[%s]";
inline constexpr const char* kMaxMomentLoads = "$ 最大曲げモーメント用データ[%s]";
inline constexpr const char* kZeroShearOtherLoads = "$ せん断力０点に関するその他の荷重データ[%s]";
inline constexpr const char* kFreeEarthMoments = "$ フリーアースサポート法曲げモーメントデータ[%s]";
inline constexpr const char* kFreeEarthPositionMoments = "$ フリーアースサポート法任意曲げモーメントデータ[%s]";
inline constexpr const char* kDeflectionEmbedment = "$ たわみ曲線法根入れデータ[%s]";
inline constexpr const char* kMomentDiagramLoads = "$ モーメント図作図用荷重データ[%s]";
inline constexpr const char* kDeflectionMaxMoment = "$ たわみ曲線法最大曲げモーメントデータ[%s]";
inline constexpr const char* kDeflectionPositionMoments = "$ たわみ曲線法任意曲げモーメントデータ[%s]";
inline constexpr const char* kSection = "$ 矢板の断面性能データ";
inline constexpr const char* kRowe = "$ ロウの方法データ";
inline constexpr const char* kRoweSection = "$ ロウの方法データ(断面計算用)";
inline constexpr const char* kRoweTraction = "$ ロウの方法データ(船舶の牽引力計算用)";
}  // namespace titles

// NEIRE.DAT, in this order: the adopted width under "$ 決定矢板幅"; then by method
//  free earth support: the reaction tables (ReactionBlock) of case 1 ([常  時],
//    [地震時] with two situations, [けん引時] with the towing flag, that of case 3),
//    the virtual seabeds (VirtualSeabedBlock) of the same pairs, the reaction
//    tables of case 2 ([常  時], [地震時]);
//  deflection curve: the moment-diagram tables (ReactionBlock) of case 0 ([常  時],
//    [地震時]) and of case 3 ([けん引時]), the maximum-moment curves (MomentBlock)
//    of the same pairs, the moment-diagram tables of case 2 ([常  時], [地震時]).
namespace dat {
inline constexpr const char* kWidthTitle = "$ 決定矢板幅";
inline constexpr const char* kLabel[3] = {"[常  時]", "[地震時]", "[けん引時]"};
inline constexpr const char* kFreeEarthReaction = "$ フリーアースサポート法矢板反力データ";
inline constexpr const char* kVirtualSeabed = "$ 仮想海底面データ";
inline constexpr const char* kFreeEarthSectionReaction = "$ 断面計算用フリーアースサポート法矢板反力データ";
inline constexpr const char* kDeflectionReaction = "$ たわみ曲線法矢板反力データ";
inline constexpr const char* kDeflectionMaxMoment = "$ たわみ曲線法最大曲げモーメントデータ";
inline constexpr const char* kDeflectionSectionReaction = "$ 断面計算用たわみ曲線法矢板反力データ";
}  // namespace dat

template <class IO>
void adopted_width(IO& io, double& width) {
  io.title(dat::kWidthTitle);
  io.line(width);
}

}  // namespace kpz::kit::handover::neire
