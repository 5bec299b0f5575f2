#pragma once
// The result records of the embedment engine that its hand-over blocks carry.
// Depths below the tie attachment level (m, positive downwards).

namespace kpz::emb {

inline constexpr int kMaxZeroShearRows = 30;
inline constexpr int kMaxMomentPoints = 150;
inline constexpr int kMaxGridDepths = 50;
inline constexpr int kSectionNameBytes = 72;

struct ZeroShearRow {
  double depth;  // bottom of the row
  double resultant;
  double cumulative_load;
  double shear;
};

struct ZeroShearRecord {
  int row_count;
  double tie_reaction;
  ZeroShearRow rows[kMaxZeroShearRows];
  double shear_top, pressure_top, gradient, minus_pressure_top, minus_half_gradient;
  double x, zero_shear_depth, zero_shear_pressure;
};

struct MomentPoint {
  double depth, shear, moment;
};

// Moment-diagram points; two closing entries follow the counted ones.
struct MomentCurve {
  int row_count;
  MomentPoint points[kMaxMomentPoints + 2];
  int max_row;
  int second_row;
};

struct DeflectionEmbedmentRecord {
  int zero_index;
  double grid_depth[kMaxGridDepths];
  double grid_rotation[kMaxGridDepths];
  double grid_tie_reaction[kMaxGridDepths];
  double grid_bottom_reaction[kMaxGridDepths];
  double seabed_level;
  double zero_level;
  double required_embedment;
  double pile_top_level;
  double balance_length;
  double rounded_length;
  double toe_level;
};

struct RoweRecord {
  double young_modulus, inertia_before, inertia_after, subgrade_modulus;
  double height[2];
  int section_switch;
  double flexibility[2], similarity[2], tie_factor[2], moment_factor[2];
  double reduced_moment[2], reduced_tie_reaction[2], moment[2], tie_reaction[2];
  double flexibility_embedment[2], similarity_embedment[2], depth_ratio_rowe[2], depth_ratio[2];
  int free_earth_governs[2];
  int governing_situation;
  double depth_free_earth[2], depth_adopted[2], rowe_governing_depth[2];
};

// The adopted section with the embedment results.
struct SectionRecord {
  int case_code;
  int pile_kind;
  int added;
  double governing_seabed_level;
  double governing_depth[2];
  double required_depth;
  double seabed_level[2], balance_level[2], balance_depth[2];
  // The length values and the toe of the governing situation.
  double pile_top_level, length_seabed_level, length_balance_depth, balance_length, rounded_length;
  double toe_level;
  double mmax[2], mmax_rowe[2];
  double corrosion_rate[2];
  double service_life;
  int swapped[2];
  double corrosion[4];
  int catalogue_row;
  char name[kSectionNameBytes + 1];  // CP932
  double section_values[14];
  double modulus_ratio[2];
  double design_stress[2];
  double input_factors[3];
  double yield_strength[3];
  double design_strength[3];
  double thickness_ratio[2];
  double corrosion_coefficients[5];
  double young[3];  // E, mantissa, exponent
  double adopted_width;
  double toe_active_moment[2], toe_passive_moment[2], toe_level_of[2], safety_factor[2];
};

}  // namespace kpz::emb
