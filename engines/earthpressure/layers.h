#pragma once
// The layer tables of a case, split at the key levels, and the working rows built
// from them that the pressure steps read and complete.

#include "engines/earthpressure/conditions.h"
#include "engines/kit/handover/doatsu_sik_records.h"

namespace kpz::ep {

// Pairs are [0] at the layer top and [1] at the layer bottom unless said otherwise.
struct ActiveLayerRow {
  double top_level;
  double thickness;                // 3 decimals
  double layer_unit_weight;        // wet above the residual water level, effective from it down
  double saturated_unit_weight;
  double ground_slope;             // beta, radians
  int soil_type;
  double friction_angle;           // phi, radians
  double wall_friction[2];         // delta by situation, radians
  double wall_angle;               // psi, radians
  double failure_angle[2];         // radians
  double wedge_angles[MAX_SOIL_LAYERS];
  double wedge_failure_angle;
  double seismic_angle[2];         // theta, radians
  double seismic_angle_dl[2];      // theta at DL and at DL - 10 m
  double overburden[2];            // sum of gamma h, kN/m2
  double overburden_dl[2];         // at the upper and lower point of the DL band
  double apparent_kh[2];
  double apparent_kh_dl[2];
  int kh_kind[2];                  // 1 in air, 2 apparent
  double cohesion[2];
  double cohesion_dl[2];           // at the upper and lower point of the DL band
  double surcharge[2];
  int clay_zero_flag;
  double clay_zero_level;
  int dl_band_rule;
};

struct PassiveLayerRow {
  double top_level;
  double thickness;
  double layer_unit_weight;        // wet above L.W.L., effective from it down
  double saturated_unit_weight;
  double ground_slope;             // minus the seabed slope, radians
  int soil_type;
  double friction_angle;
  double wall_friction[2];
  double wall_angle;               // minus the wall angle, radians
  double failure_angle[2];
  double seismic_angle[2];
  double overburden[2];
  double apparent_kh[2];
  double surcharge[2];
  double cohesion[2];
};

// Pressure results of one land layer, kN/m2.
struct LayerPressureRow {
  double coefficient[2];  // horizontal active coefficient
  double term1[2];
  double term2[2];
  double intensity[2];    // adopted horizontal intensity
  double dl_term1, dl_term2, dl_intensity;
  double residual_water_pressure[2];
};

// Pressure results of one sea layer.
struct PassivePressureRow {
  double coefficient[2];  // horizontal passive coefficient (sandy soil and solidified material)
  double intensity[2];    // kN/m2
};

// Layer indices of the case, -1 when there is no such boundary.
struct CaseIndices {
  int land_dl = -1;
  int land_residual_water = -1;
  int land_crown = -1;  // the first working row of the land side
  int land_dl10 = -1;
  int land_superstructure = -1;
  int land_tie = -1;
  int sea_dl = -1;      // the first working row of the sea side
  int sea_lwl = -1;
};

// Everything a case builds, rebuilt from the input tables at its start.
struct CaseTables {
  LayerTable land;
  LayerTable sea;
  GroundSurface ground;
  ActiveLayerRow active[MAX_SOIL_LAYERS];
  int active_count;
  PassiveLayerRow passive[MAX_SOIL_LAYERS];
  int passive_count;
  LayerPressureRow active_pressure[MAX_SOIL_LAYERS];
  PassivePressureRow passive_pressure[MAX_SOIL_LAYERS];
};

// The factors of one case, handed by value to the steps that need them.
using PartialFactorSet = kit::handover::PartialFactorSet;

// A surcharge times the case's factor of the situation, to 0.01 kN/m2.
double factored_surcharge(double surcharge, const PartialFactorSet& factors, int situation);

// The level codes of insert_land_level; the code picks the message for a level outside the table.
enum LandLevelCode {
  kLevelSeabed = 0,
  kLevelResidualWater = 1,
  kLevelCrown = 2,
  kLevelSeabedMinus10 = 3,  // skipped outside the table; inserted only inside a cohesive layer
  kLevelSuperstructure = 4,
  kLevelTie = 5,
  kLevelSeabedAgain = 7,
};

void clear_case_tables(CaseTables& tables);
void reset_case_indices(CaseIndices& indices, CaseTables& tables);

// Appends the lower limit of the calculation as the last row of both tables.
void append_bottom_boundary(const Conditions& conditions, CaseTables& tables);
// The case's irregular ground surface: the points read from the condition file,
// their surcharges times the case's surcharge factors; with a flat one (shape 1) none.
void copy_ground_surface(const Conditions& conditions, const PartialFactorSet& factors, CaseTables& tables);
// Closes an irregular ground surface; with a flat one (shape 1) nothing happens.
void close_ground_surface(const Conditions& conditions, CaseTables& tables);
// The cohesion at the top and bottom of every cohesive and c-phi layer of both tables.
void compute_layer_cohesion(const Conditions& conditions, CaseTables& tables);
// Lets the first land layer reach up to 999.99 m.
void extend_top_land_layer(CaseTables& tables);

// Makes a level a boundary of the land table. Returns 0, or -1 when a level of
// code 3 lies outside the table; any other code outside ends the program.
int insert_land_level(const Conditions& conditions, LayerTable& land, double level, LandLevelCode code);
// The same on the sea table; outside, silent returns -1, otherwise the program ends.
int insert_sea_level(const Conditions& conditions, LayerTable& sea, double level, bool silent);

// Index of the first row whose top lies within 0.0001 m of the level, or -1.
int find_level(const LayerTable& table, double level);

// Fills both working tables of situation s from the split layer tables.
void fill_layer_working_tables(const Conditions& conditions, int s, const PartialFactorSet& factors,
                               const CaseIndices& indices, double dl, CaseTables& tables);

// Sets the adopted intensities from an arbitrary earth-pressure table, starting at first_row.
void map_arbitrary_active_layers(int first_row, int row_count, const ActiveLayerRow* rows,
                                 LayerPressureRow* pressures, const ArbitraryPressureTable& table);
void map_arbitrary_passive_layers(int first_row, int row_count, const PassiveLayerRow* rows,
                                  PassivePressureRow* pressures, const ArbitraryPressureTable& table);

}  // namespace kpz::ep
