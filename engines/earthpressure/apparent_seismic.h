#pragma once
// Apparent seismic coefficient kh' of the soil below a water level, per layer of
// one side of the wall, and the seismic composite angle atan(kh').

#include "engines/earthpressure/conditions.h"
#include "engines/kit/handover/doatsu_sik_records.h"

namespace kpz::ep {

// One side of the wall. Pairs hold the value at the layer top, then at its bottom.
using ApparentSeismicData = kit::handover::ApparentSeismicData;

// The condition values a fill takes besides its arguments.
struct ApparentSeismicSettings {
  double seabed_level = 0.0;  // DL of the situation
  double start_level = 0.0;   // crown (active) or DL (passive)
  double water_unit_weight = 0.0;
  int method = 0;
  int crown_rule = 0;
  int half_units = 0;
  int kh_digits = 2;
  int water_level_rule = 1;
  int clay_rule = 2;
  int hw_from_start = 0;  // the side's hw switch
};

// The settings of a side from the condition values (DL of the situation given).
ApparentSeismicSettings apparent_seismic_settings(const Conditions& conditions, int side, double seabed_level);

// Fills header, geometry and weights from the side's boundary rows (row i + 1 gives
// the bottom of layer i); side and layer_count must already be set. Returns 0.
int fill_apparent_seismic_data(const ApparentSeismicSettings& settings, double water_level, double kh,
                               double given_apparent_kh, ApparentSeismicData& record, const SoilLayerRow* rows);
// The same with the settings of the record's side taken from the conditions.
int fill_apparent_seismic_data(const Conditions& conditions, double seabed_level, double water_level, double kh,
                               double given_apparent_kh, ApparentSeismicData& record, const LayerTable& table);

// The first layer whose top lies within 0.0001 m of the level, else -1.
int find_seismic_layer_index(double level, const ApparentSeismicData& record);

// kh', kind and angles of layer i (rounding < 0 leaves kh' and the angles unrounded).
int calc_layer_apparent_seismic(int layer, ApparentSeismicData& record, int rounding);

// The lookup for one layer from z down to z2 of a pressure table. Ends the program
// when no layer of the record holds z.
int calc_apparent_seismic_at_level(double z, double z2, ApparentSeismicData& record, int rounding,
                                   const double surcharge[2], int kind[2], double apparent_kh[2], double angle[2],
                                   double apparent_kh_dl[2], double angle_dl[2]);

// γ / (γ - 10) · kh; γ ≤ 10 ends the program.
double seismic_by_unit_weight(double unit_weight, double kh);
// (S + γw·hw + q) / (S + q) · kh, with the crown rule where no weight lies above.
double seismic_by_weight_ratio(double weight, double water_depth, double surcharge, double sat_unit_weight, int side,
                               int crown_rule, double kh, double water_unit_weight);
// [2(S + Wsat + q) + γsat·H] / [2(S + Wsub + q) + γ'·H] · kh.
double seismic_by_wedge_ratio(double weight_above_water, double sat_weight, double sub_weight, double surcharge,
                              double height, double sat_unit_weight, double sub_unit_weight, double kh);
double round_seismic_coefficient(int rounding, int half_units, double value, int digits);
// 1 when the clay rule between DL and DL - 10 m set the layer's values.
int adjust_clay_seismic_dl10(int layer, ApparentSeismicData& record, int rounding);
int is_layer_of_method_two(int layer, const ApparentSeismicData& record);
// atan(kh), rounded to 0.1 degree unless rounding < 0.
double calc_seismic_angle(double kh, int rounding);

}  // namespace kpz::ep
