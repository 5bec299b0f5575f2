#pragma once
// What PMTRIAL and PMBUILD read from the hand-over files: the builder state of
// one run and the block records of the engines' files. Levels in m, positive
// upwards. Every record is a plain table, zero-filled before it is read.

#include <cstddef>
#include <string>

namespace kpz::frame {

// Fixed capacities of the records; a file that counts beyond one is refused.
inline constexpr int kMaxReactionRows = 50;
inline constexpr int kMaxOtherForces = 5;
inline constexpr int kMaxSelections = 50;
inline constexpr int kMaxTieSelections = 100;
inline constexpr int kMaxPipeRows = 16;
inline constexpr int kMaxCoupledRows = 18;
inline constexpr int kMaxCurveLines = 150;
inline constexpr int kMaxSituations = 2;
inline constexpr int kMaxCases = 4;

// Stored name widths in CP932 bytes (without the terminating zero).
inline constexpr std::size_t kForceNameBytes = 20;
inline constexpr std::size_t kSectionNameBytes = 67;
inline constexpr std::size_t kPileNameBytes = 64;

// One load point of a reaction row: value 1 the level, value 2 the intensity
// (kN/m2), values 3 to 5 as written.
struct ReactionLoadPoint {
  double level;
  double intensity;
  double others[3];
};

struct ReactionRow {
  int layer_kind;
  double point_force;
  double point_moment;
  ReactionLoadPoint upper;
  ReactionLoadPoint lower;  // not present in the first extra row
};

// ReactionBlock of NEIRE.ECJ: the sheet-pile reaction loads of one situation and case.
struct ReactionLoadTable {
  int row_count;
  double tie_reaction;     // at the tie-rod attachment point of the virtual beam (kN/m)
  double seabed_reaction;  // at the seabed (kN/m)
  double third_value;
  double totals[5];
  int extra_rows;
  ReactionRow rows[kMaxReactionRows];
};

struct OtherForce {
  double level;             // level of action
  double values[3];         // values 2, 3 and 5 of the force line
  double horizontal_force;  // kN
  char name[kForceNameBytes + 1];
};

// OtherForceBlock of NEIRE.ECJ.
struct OtherForceTable {
  int force_count;
  OtherForce forces[kMaxOtherForces];
  double total_moment;
  double total_force;
};

// SectionBlock of NEIRE.ECJ: the adopted front sheet-pile section.
struct WallSection {
  int case_code;
  int section_class;  // 0 steel sheet piles, 1 steel pipe sheet piles, 2 and 4 PC, 3 others
  int added;
  double toe_level;
  double max_moment[2];  // per situation, kN·m/m
  double corrosion[4];
  int catalogue_number;
  char name[kSectionNameBytes + 1];
  double moment_of_inertia;  // cm4/m
  double section_modulus;    // cm3/m
  double yield_stress[2];    // design yield stress per situation, N/mm2
  double young_modulus;      // kN/mm2
};

// Values both anchor-pile blocks of HIKAE.ECJ carry.
struct AnchorPileValues {
  int section_kind;
  double head_level;
  double corrosion_factors[2];  // their product is the corrosion allowance
  double corrosion_third;
  double section_modulus;
  double moment_of_inertia;
  double max_moment[2];
  double factor[2];
  double yield_stress[2];
  double length_below_tie[2];
  double toe_level;
  double young_modulus;  // kN/mm2
  double width;          // line's value 1
  double width_factor[2];
  char name[kSectionNameBytes + 1];
};

// ChangBlock of HIKAE.ECJ (anchor piles by Chang's method).
struct ChangAnchorData {
  AnchorPileValues pile;
  double pile_width;              // m
  double beta_moment_of_inertia;  // cm4, for β
};

// KokenBlock of HIKAE.ECJ (anchor piles by the port-research-institute method).
struct KokenAnchorData {
  AnchorPileValues pile;
};

// One pile of a coupled pair.
struct CoupledPile {
  char name[kPileNameBytes + 1];
  double length;        // used for the toe, m
  double angle;         // degrees
  double inertia;       // cm4, after corrosion
  double section_modulus;  // cm3, after corrosion
  double width;         // m
  double area;          // m2, after corrosion
  double pile_length;
  double force[2];       // push-in (pile a) or pull-out (pile b) force per situation, kN
  double max_moment[2];  // per situation
  double yield_stress[2];  // design yield strength per situation, N/mm2
};

// KumikuiBlock of HIKAE.ECJ: pile a pushed, pile b pulled.
struct KumikuiData {
  int moments_flag;
  double head_level;
  int table_rows;
  double young_modulus;  // kN/mm2
  double factor[2];      // on the piles' stresses, per situation
  CoupledPile piles[2];
};

// A moment-diagram block of the Chang part of HIKAE.ECJ; read only to pass it.
struct MomentCurveData {
  int point_count;
  int second;
  int third;
  double points[kMaxCurveLines][3];
};

// Earth pressure below the seabed of one situation and sub-case (DOATSU.ECJ).
struct EarthPressurePair {
  double seabed_pressure_above;
  double seabed_pressure_below;
  double toe_water_pressure;
  double embedded_unit_weight;
  double embedded_active_coefficient;
};

// The one builder state of a run; value-initialise it ({}).
struct FrameBuildState {
  // CECJDATA
  std::string result_path;  // line 1 as CP932 bytes, whole
  int front_method;          // 1 C-type ground, 2 S-type ground, 3 Rowe's method
  int front_k_source;        // 1 given, 2 from N (C-type and S-type only)
  double front_k;
  double front_n;
  int front_reduce;
  int anchor_method;  // 1 C-type ground, 2 S-type ground, 3 Chang's method
  int anchor_k_method;
  double anchor_k;
  double anchor_n;
  double anchor_cohesion;
  double anchor_e0;
  double given_bh;
  double alpha_persistent;
  double alpha_variable;
  int anchor_reduce;
  double slab_moment_of_inertia;
  double tie_young_modulus;
  double tie_area_input;
  int dr_option;
  int embedded_pattern;
  int seabed_option;
  double k0;
  int embedment_rule;
  int section_state_option;

  // PARICAL.DAT
  double DelDD;
  double TLEM;
  double TLERF;
  double initial_embedment_ratio;

  // DOATSU.ECJ
  int situation_count;
  int traction_flag;
  double superstructure_top_level;
  EarthPressurePair pairs[kMaxSituations][2];

  // The modelled situation's earth pressure below the seabed.
  double seabed_pressure_above;
  double seabed_pressure_below;
  double toe_water_pressure;
  double embedded_unit_weight;
  double embedded_active_coefficient;

  // NEIRE.ECJ header
  int embedment_method;  // 1 free earth support, 2 deflection curve
  int front_kind;
  int front_table_switch;
  double tie_level;
  double front_factor[2];
  int front_selection_count;
  int front_selection[kMaxSelections];
  int front_added_selection_count;
  int front_added_selection[kMaxSelections];
  int front_pipe_row_count;
  double front_pipe_rows[kMaxPipeRows][6];
  int front_corrosion_switch;
  int front_significant_digits;
  double front_reduction[2];

  // HIKAE.ECJ header
  int anchorage_type;  // 0 anchor sheet piles or piles, 1 anchor slab, 2 coupled raked piles
  int short_pile_flag;
  int tie_share_width_flag;
  double tie_spacing;
  int sheet_piles_per_tie;
  int anchor_section_kind;
  int anchor_table_switch;
  int tie_rod_flag;  // 1 tie rod
  int tie_material;
  int anchor_selection_count;
  int anchor_selection[kMaxSelections];
  int anchor_added_selection_count;
  int anchor_added_selection[kMaxSelections];
  int anchor_pipe_row_count;
  double anchor_pipe_rows[kMaxPipeRows][6];
  int anchor_h_row_count;
  double anchor_h_rows[kMaxPipeRows][7];
  double anchor_reduction[2];
  int tie_selection_count;  // -1 all
  int tie_selection[kMaxTieSelections];
  double tie_service_life;
  double tie_corrosion_rate;
  double tie_analysis_factor[3];
  double tie_yield_factor[3];
  double tie_rod_yield[3][2];  // per case: diameter up to 40 mm, above
  double ground_width;
  double anchorage_width;
  double inertia_reduction;
  double modulus_reduction;
  double anchor_pile_width;  // m, anchorage type 0 only

  // HIKAE.ECJ tail
  double anchorage_distance;
  double tie_area;  // mm2
  double tie_tension[2];

  // Set by the frame-input writer.
  double datum_level;
};

}  // namespace kpz::frame
