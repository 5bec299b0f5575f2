#pragma once
// Trial wedges behind the wall for a ground surface given as a polyline: the
// surcharge of each active layer is replaced by an equivalent one at the crown
// level, (weight of the soil above the crown inside the wedge + surcharge on the
// ground inside it) / width of the wedge at the crown level.

#include "engines/earthpressure/apparent_seismic.h"
#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/layers.h"

namespace kpz::ep {

inline constexpr int MAX_WEDGE_POINTS = 50;
inline constexpr double kWedgeCutLength = 100.0;  // horizontal cut lines run from the wall this far

// One end (top or bottom) of a layer's trial wedge.
struct WedgeEnd {
  double surcharge;           // the equivalent surcharge at the crown level, kN/m2
  double surcharge_load;      // Q: surcharge on the ground inside the wedge, kN/m
  double weight_above_crown;  // W: soil above the crown level inside the wedge, kN/m
  double width;               // x: width of the wedge at the crown level, m
  double ground_offset;       // X, Y: where the failure line meets the ground
  double ground_level;
};

// The wedges of every active working row: [row][0 top, 1 bottom]. The top of a
// row repeats the bottom of the row above.
struct WedgeTable {
  WedgeEnd ends[MAX_SOIL_LAYERS][2];
};

// What the wedges are drawn from: the active working rows (row 0 the first row of
// the table, first_row the one at the crown), the ground polyline from the wall
// outwards, and the situation whose surcharge column acts on the ground.
struct WedgeSetting {
  const ActiveLayerRow* rows;
  int row_count;
  int first_row;
  const GroundSurface* ground;
  int situation;
  double crown_level;
};

// The mean of a clay layer's top and bottom seismic angles; a negative one is
// replaced by the given clay angle (degrees).
int average_clay_failure_angle(double top, double bottom, double given_angle_degrees, double& angle);

// The weight W of the soil above the crown inside the wedge of working row i
// whose failure line reaches the crown level at (x, y), and the point (X, Y)
// where it meets the ground. A failure line that meets no ground segment ends the program.
int calc_wedge_weight_above_crown(const WedgeSetting& setting, int i, double x, double y, double& ground_x,
                                  double& ground_y, double& weight);

// The equivalent surcharge at the top (end 0) or bottom (end 1) of working row i,
// with its intermediate values stored in the table.
double calc_wedge_surcharge(const WedgeSetting& setting, int i, int end, WedgeTable& wedges);

// Persistent situation: failure angles of the wedges and the equivalent
// surcharges of every active working row.
void calc_persistent_wedges(const Conditions& conditions, const GroundSurface& ground, int first_row,
                            CaseTables& tables, WedgeTable& wedges);

// Variable situation: the surcharge depends on the failure angles through the
// apparent seismic coefficient, so each row's wedge is iterated (at most 20 rounds).
void calc_seismic_wedges(const Conditions& conditions, double seabed_level, const GroundSurface& ground, int first_row,
                         ApparentSeismicData& active, CaseTables& tables, WedgeTable& wedges);

// One wedge for all layers: every working row takes, at top and bottom, the
// wedge whose tip lies at the design seabed.
void use_seabed_wedge_for_all_rows(double seabed_level, int first_row, CaseTables& tables, WedgeTable& wedges);

}  // namespace kpz::ep
