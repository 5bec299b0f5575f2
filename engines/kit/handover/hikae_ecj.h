#pragma once
// HIKAE.ECJ after its header (hikae_files.h): what the anchorage engine HIKAE
// hands to the proposed model (PMTRIAL, PMBUILD).
//
// For an anchor pile (anchorage type 0) its width line and then the
// Chang block with six moment curves or the PHRI block (by the anchorage method
// the proposed model was asked for); for coupled raked piles (type 2) the
// coupled-pile block; nothing for an anchor slab (type 1); then the tail: the
// decided distance and, for tie rods, the rod's area and the two tensions.
// HIKAE fills the records and writes them with the write_* functions; a reader
// takes the parts back in the same order from one LineReader, e.g.
//   HikaePhriBlock block = read_hikae_ecj_phri(lines);
// Each read_* reports through `ended` whether the file ran out inside the part.
// The values of a line are held in the order of the line (see each field).

#include <array>
#include <string>
#include <vector>

#include "engines/kit/handover/layout_io.h"

namespace kpz::kit::handover {

// A moment diagram: row count n, the count again, 0; then n + 2 points
// (depth below the tie point, second value, moment).
struct HikaeMomentCurve {
  int count = 0, second = 0, third = 0;
  std::vector<std::array<double, 3>> points;  // count + 2
};

inline constexpr const char* kChangTitle = "$ 控え工（チャンの方式）データ";

// The Chang block, 26 lines; each array holds one line's values in order.
struct HikaeChangBlock {
  int codes[4] = {};       // case code, number, category (section kind), added
  double levels[5] = {};   // top level, tie level, protrusion per case
  double kh[6] = {};       // kh, factored kh and design kh: lines 3 to 6
  double kh_factor[3] = {};
  double kh_factored[6] = {};
  double kh_design[6] = {};
  int kh_switch = 0;
  double kh_inputs[5] = {};  // kh input, E0 [2], pile width [2] (m)
  double corrosion[7] = {};  // rate, service life, total, tie share width, tie forces [3]
  std::string name;          // CP932
  double sections[10] = {};  // z0, z0_w, i0, i0_w, z2, z2_w, i2, i2_w, z2_raw, z2_raw_w
  double reduced[6] = {};
  double ratios[10] = {};  // z ratio, β1 [3], β2 [3], Mmax [3]
  double per_case[5][3] = {};  // stress, γ, input factors, yield strength, resistance
  double one = 0.0;
  double coefficients[5] = {};
  double lm1[3] = {};
  double embedment[3] = {};
  double lengths[4] = {};       // length below the tie per case, governing length
  double pile_lengths[4] = {};  // top to tie, governing copy, pile length, rounded
  double ends[6] = {};          // three end values (the third the toe level), top deflection [3]
  double slopes[6] = {};        // top slope [3], E per case
  double widths[8] = {};        // width [2], width factor [2], four pc values
  std::array<HikaeMomentCurve, 6> curves;  // the cases' diagrams, then the moments at given depths
  bool ended = false;
};

// The PHRI block, 24 lines.
struct HikaePhriBlock {
  int codes[4] = {};
  double levels[5] = {};
  double k[7] = {};  // k base, k factor [3], factored k [3]
  double k_design[3] = {};
  double corrosion[7] = {};
  std::string name;
  double sections[10] = {};
  double reduced[6] = {};
  double ratios[7] = {};        // z ratio, kb [3][2]
  double per_case[6][3] = {};   // Mmax, stress, γ, input factors, yield strength, resistance
  double coefficients[6] = {};  // one, coefficients [5]
  double ei[4] = {};
  double lm1[3] = {};
  double embedment[3] = {};
  double lengths[4] = {};
  double pile_lengths[4] = {};
  double ends[6] = {};
  double slopes[6] = {};
  double widths[8] = {};
  bool ended = false;
};

inline constexpr const char* kPhriProtrusionTitle = "$ 控え工（港研方式）データ[突出あり]";

// One group of the PHRI block with protrusion (HIKAE.SIK only), thirteen lines:
// a case and an E I reduction j. "Pair" means width B1 with the section before
// corrosion, then width B2 with the section after; a curve column gives for each
// of the pair its row A and row B value.
struct HikaePhriProtrusionGroup {
  double log_ts[2] = {};
  double columns_1_3[8] = {};  // column 1 A, B of the pair; then column 3
  double columns_4_5[8] = {};
  double columns_7_2[8] = {};
  double column_6[4] = {};
  double h0_ei[6] = {};          // h0', log h0', EI' of the pair, log EI' of the pair
  double kb_g_h[8] = {};         // kB' [2], log kB' [2], G of the pair, H of the pair
  double j_i_3_4[8] = {};        // J, I, column 3, column 4: each of the pair
  double columns_5_7_2_6[8] = {};  // interpolated, each of the pair
  double p_3_4_5_7[8] = {};
  double p2[2] = {};
  double m_lm1_y5_slope[8] = {};
  double y2[2] = {};
};

// Per case of the anchorage's cases, the groups of j = 0 (E I by Ri) and j = 1 (by Re).
struct HikaePhriProtrusionBlock {
  std::vector<HikaePhriProtrusionGroup> groups;
  bool ended = false;
};

// One pile of the coupled-pile block, eighteen lines.
struct HikaeCoupledPile {
  std::string name;
  double toe = 0.0;
  double pipe[4] = {};
  double h_section[8] = {};
  int material = 0;
  double angle = 0.0;  // degrees
  double section[6] = {};  // the fourth: I (cm4)
  double stress[3] = {}, yield_strength[3] = {}, design_strength[3] = {};
  double widths[4] = {};  // B1, B2 (m), F1, F2
  double areas[3] = {};   // sound, corroded (m2), axial length L (m)
  double beta[6] = {};
  double springs[4] = {};
  double forces[6] = {};  // P per case, Q per case
  double m0[3] = {}, mmax[3] = {}, design_moment[3] = {};
  int bearing_flags[2] = {};
};

struct HikaeCoupledLayer {
  double values[6] = {};   // top depth, bottom depth, γv, W, γs, Ws
  double factored[4] = {};
};

// Kh values of one pile: as computed, factored, inclined; E0 [2], width before and after corrosion.
struct HikaeCoupledKh {
  double kh[3][6] = {};
  double e0_widths[4] = {};
};

inline constexpr const char* kCoupledPileTitle = "$ 控え組杭データ";

// The coupled-pile block (HIKAE.SIK and HIKAE.ECJ alike).
struct HikaeCoupledBlock {
  int switches[2] = {};  // "$検討SW", traction flag
  double traction = 0.0;
  int methods[6] = {};  // piles per tie, calculation method, moment method, spring types [2], installation
  double cap[5] = {};   // the fourth: the tie at the cap
  double seismic[5] = {};
  int layer_count = 0;
  double surcharge[8] = {};
  double soil_factors[3] = {};
  std::vector<HikaeCoupledLayer> layers;
  int cap_flag = 0;
  double cap_weights[6] = {};
  double cap_loads[6] = {};
  double cap_factored[7] = {};
  int kh_switch = 0;
  double kh_input = 0.0;
  double kh_factors[3] = {};
  HikaeCoupledKh kh[2];
  int corrosion_code = 0;
  double corrosion[3] = {};
  double geometry[5] = {};  // B, θp, R0, R1, R2
  double loads[6] = {};     // H0..H2, V0..V2
  double young[3] = {};     // E (kN/mm2) and its two inputs
  int pile_kind = 0;
  double gamma_i[3] = {}, yield_factor[3] = {};
  HikaeCoupledPile piles[2];  // pushed, pulled
  double determinant[3] = {}, vertical[3] = {}, horizontal[3] = {};
  int passes[2] = {};
  bool ended = false;
};

struct HikaeEcjTail {
  double distance = 0.0;  // decided distance from the front wall to the anchorage (m)
  double rod_area = 0.0;  // tie rods only (mm2)
  double tension[2] = {};
  bool ended = false;
};

std::string write_hikae_ecj_chang(const HikaeChangBlock& block);
std::string write_hikae_ecj_phri(const HikaePhriBlock& block);
std::string write_hikae_ecj_coupled(const HikaeCoupledBlock& block);
std::string write_hikae_sik_phri_protrusion(const HikaePhriProtrusionBlock& block);
// Tie rods (tie kind 1) carry the area and the tensions, other ties the distance only.
std::string write_hikae_ecj_tail(const HikaeEcjTail& tail, int tie_kind);

HikaeChangBlock read_hikae_ecj_chang(LineReader& file);
// The same block inside a file read through one LayoutReader (HIKAE.SIK), which
// then tells whether the file ended or a count overran.
void read_hikae_chang(LayoutReader& io, HikaeChangBlock& block);
HikaePhriBlock read_hikae_ecj_phri(LineReader& file);
HikaeCoupledBlock read_hikae_ecj_coupled(LineReader& file);
// group_count: two per case of the anchorage's cases.
HikaePhriProtrusionBlock read_hikae_sik_phri_protrusion(LineReader& file, int group_count);
// with_tensions: read the tension line too (tie rods only).
HikaeEcjTail read_hikae_ecj_tail(LineReader& file, int tie_kind, bool with_tensions);
// The PHRI blocks inside HIKAE.SIK, read through its one LayoutReader.
void read_hikae_phri(LayoutReader& io, HikaePhriBlock& block);
void read_hikae_phri_protrusion(LayoutReader& io, HikaePhriProtrusionBlock& block, int group_count);

}  // namespace kpz::kit::handover
