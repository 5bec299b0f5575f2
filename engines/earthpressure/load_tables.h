#pragma once
// The load tables of a case: earth pressure, residual water and hydrodynamic
// pressure on one common set of levels from the superstructure top down.

#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/layers.h"

namespace kpz::ep {

inline constexpr int MAX_LOAD_ROWS = 50;
inline constexpr int MAX_HYDRODYNAMIC_POINTS = kit::handover::kMaxHydrodynamicPoints;

// A row describes the segment from its level down to the next row's level; the
// last row only closes the last segment. Pairs: (top, bottom) of the segment.
struct ActiveLoadRow {
  double level;
  double extra_intensity[2];  // never set, summed wherever the total is formed
  double earth_pressure[2];
  double residual_water[2];
  double hydrodynamic[2];
};

struct PassiveLoadRow {
  double level;
  double passive_intensity[2];
};

struct HydrodynamicProfile {
  int point_count;
  double step;         // m
  double start_level;  // m
  double depth[MAX_HYDRODYNAMIC_POINTS];      // below the L.W.L., m
  double intensity[MAX_HYDRODYNAMIC_POINTS];  // kN/m2
};

struct LoadTables {
  ActiveLoadRow active[MAX_LOAD_ROWS];
  int active_count;
  PassiveLoadRow passive[MAX_LOAD_ROWS];
  int passive_count;
  double residual_water_pressure;  // pw of the case
  int seabed_row;                  // first active row at DL (active_count when none)
  int search_start_row;            // where the virtual-seabed search begins
};

// Empties the tables and pw for a new case. The hydrodynamic profile is not part
// of it: its step and start level keep their last values.
void clear_load_tables(LoadTables& tables);

// 7/8 · kh · γw · √(H·y) (Westergaard), unrounded.
double calc_hydrodynamic_intensity(double water_depth, double depth, double kh, double water_unit_weight);

// Fills the profile from the superstructure top; count 0 unless the situation is
// the variable one, the switch is on and the L.W.L. stands above DL. More points
// than the profile holds end the program with its error box.
void calc_hydrodynamic_profile(HydrodynamicProfile& profile, int situation, int hydrodynamic_switch, double lwl,
                               double seabed_level, double superstructure_top, double kh, double water_unit_weight);

// Appends one row; a full table ends the program with its error box.
ActiveLoadRow& append_active_load_row(LoadTables& tables, double level, const double earth_pressure[2]);
PassiveLoadRow& append_passive_load_row(LoadTables& tables, double level, const double passive_intensity[2]);

// Cuts the segment that ends higher at the other one's bottom, interpolating its
// bottom intensity: 0 when the passive segment was cut, 1 the active one, -1 none.
int align_segment_bottoms(double active_top, double& active_bottom, double passive_top, double& passive_bottom,
                          double active_intensity[2], double passive_intensity[2]);

// Makes z a row of the table; the index of the segment that was cut, or -1 when
// z lies outside the table or within 0.01 m of a row.
int insert_active_load_level(LoadTables& tables, double z);
int insert_passive_load_level(LoadTables& tables, double z);

// Residual water: 0 above the entered RWL, linear to pw at the L.W.L., pw below.
void fill_residual_water_loads(LoadTables& tables, double residual_water_level, double lwl);

// Westergaard's pressure on the active segments above DL from the profile's start.
void fill_hydrodynamic_loads(LoadTables& tables, const HydrodynamicProfile& profile, int situation, double kh,
                             double lwl, double seabed_level, double water_unit_weight);

// The zero level of the formula-1 term of every clay layer where it changes sign
// from negative to positive (clay_zero_flag 1), from the crown row down.
void find_clay_zero_levels(int first_row, int row_count, ActiveLayerRow* rows, const LayerPressureRow* pressures,
                           double seabed_level);

// pw from the design residual water level, and the residual water pressure of the
// active layers from the row that begins at the entered residual water level down.
void calc_residual_water_pressure(const Conditions& conditions, double design_residual_water_level,
                                  const CaseIndices& indices, CaseTables& tables, LoadTables& loads);

// Both load tables of the case: the active layers from the superstructure top to
// DL, then both sides merged on the union of their boundaries, then the L.W.L.,
// the clay zero levels, DL, the force levels and the hydrodynamic points as rows;
// residual water and hydrodynamic pressure filled in.
void build_load_tables(const Conditions& conditions, int situation, double seabed_level, double kh,
                       const CaseIndices& indices, CaseTables& tables, const HydrodynamicProfile& profile,
                       LoadTables& loads);

// Negative active intensities of the layers and of the load table become 0.
void clear_negative_pressures(int first_row, int row_count, LayerPressureRow* pressures, LoadTables& loads);

}  // namespace kpz::ep
