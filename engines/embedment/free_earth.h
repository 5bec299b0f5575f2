#pragma once
// Embedment of the front wall by the free-earth-support method: the load tables
// of both sides, the moments of their triangles about the tie, the balance depth
// where γ·Ma = Mp, the rounded pile length and the safety factor at the adopted toe.

#include "engines/embedment/load_records.h"

namespace kpz::emb {

// The moment cubic of one side in the chosen layer (top intensity p1, bottom p2,
// top depth z1, thickness t, k = (p2 - p1)/(2t), each term rounded to 3 decimals):
// M(x) = (2k/3)x³ + (p1/2 + k·z1)x² + p1·z1·x + M0 about the tie.
struct LayerCubic {
  double top_pressure;
  double half;      // p1/2
  double z1;
  double terms[2];  // half/3, half·z1
  double layer[5];  // p1, p2, t, k, half
  double vector[3];  // 2k/3, k·z1 + 2·half/3, half·z1
  double cubic[4];
};

// One situation's embedment (case 0). Boundary 0 is the seabed; boundary k the
// bottom of the k-th layer below it.
struct EmbedmentRecord {
  double gamma;
  int chosen_layer;
  int boundary_count;
  double boundary_depth[kMaxLoadRows + 1];
  double active_moment[kMaxLoadRows + 1];           // Ma, unrounded sums
  double factored_active_moment[kMaxLoadRows + 1];  // γ·Ma, rounded as accumulated
  double passive_moment[kMaxLoadRows + 1];          // Mp
  double layer_top_depth, layer_bottom_depth;
  double gamma_ma_top, gamma_ma_bottom, mp_top, mp_bottom;
  LayerCubic active, passive;
  double difference[4];  // passive - γ·active, coefficient by coefficient
  double seabed_level, layer_top_level, layer_x, balance_depth;
  double pile_top_level, balance_length, rounded_length, toe_level;
  double toe_active_moment, toe_passive_moment, toe_depth, safety_factor;
};

struct LoadSums {
  double force;
  double moment;
};

// The run values the embedment needs of one situation.
struct EmbedmentInputs {
  int situation;
  int case_index;
  double gamma;           // structural analysis factor of the embedment
  double seabed_level;    // design seabed level, m
  double pile_top_level;  // m
  double length_unit;     // rounding unit of the pile length, m
};

// Builds both load tables: row 0 from the level 999.9 to the top of the pressures,
// then the pressure rows. Each other force acts at its own depth: a row that holds
// it is split there (on both sides below the seabed, so the rows still pair) and
// forces at one depth add up. A force outside the tables ends the program. With
// cut_depth > 0 both tables also get a boundary there.
void build_load_tables(const PressureTable& active_pressures, const PressureTable& passive_pressures,
                       LoadTable& active, LoadTable& passive, const OtherForceSet& forces, double cut_depth = 0.0);

// Resolves every row into its two triangles and the point force (moments about
// the tie); with rounding each value is rounded to 3 decimals as formed.
LoadSums calc_load_resultants(bool rounding, LoadTable& table);

// The cubic of one side for row `row`, M0 the moment sum at the row's top.
LayerCubic calc_layer_moment_cubic(const LoadTable& table, int row, double top_moment);

// Finds the balance depth and the rounded length into the record; several
// balance layers are offered through CANDPICK. No balance ends the program.
void find_balance_depth(const EmbedmentInputs& in, const PressureTable& active_pressures,
                        const PressureTable& passive_pressures, LoadTable& active, LoadTable& passive,
                        const OtherForceSet& forces, EmbedmentRecord& record);

// Mp/Ma about the tie at the adopted toe level, into the record's safety values.
void calc_embedment_safety_factor(const PressureTable& active_pressures, const PressureTable& passive_pressures,
                                  LoadTable& active, LoadTable& passive, const OtherForceSet& forces,
                                  double toe_level, EmbedmentRecord& record);

}  // namespace kpz::emb
