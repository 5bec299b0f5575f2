#pragma once
// The fixed-size records of DOATSU.SIK that EPCALC also computes with: partial
// factors, design values and apparent seismic coefficients of a case.

#include "engines/kit/handover/limits.h"

namespace kpz::kit::handover {

// The factors of one case.
struct PartialFactorSet {
  double phi_factor;  // on tan phi
  double cohesion_factor;
  double gamma_factor;             // unit weights
  double wall_friction_factor[2];  // persistent, seismic
  double surcharge_factor[2];      // persistent, seismic
  double residual_water_factor;
  double seismic_factor;
  double external_force_factor;
  int differs;  // 1 when the factors differ from those of case 0
};

// Characteristic and design values of one side, as the report prints them.
struct DesignValueSide {
  int layer_count;
  int first_layer;  // crown row (active) or DL row (passive)
  double wall_friction_k;
  double wall_friction_d;
  int surcharge_count;
  double top_level[kMaxSoilLayers];
  double bottom_level[kMaxSoilLayers];
  int soil_type[kMaxSoilLayers];
  double gamma_k[kMaxSoilLayers][3];  // wet, effective, saturated
  double gamma_d[kMaxSoilLayers][3];
  double friction_angle_k[kMaxSoilLayers];
  double tan_friction_d[kMaxSoilLayers];
  double friction_angle_d[kMaxSoilLayers];
  double cohesion_k[kMaxSoilLayers][2];
  double cohesion_d[kMaxSoilLayers][2];
  double surcharge_k[kMaxSoilLayers][2];
  double surcharge_d[kMaxSoilLayers][2];
};

// The design values of a case: both sides, then the values that close the record.
struct DesignValueSet {
  DesignValueSide sides[2];  // 0 active, 1 passive
  double residual_water_level_k;
  double residual_water_level_d;
  double seismic_coefficient_k;
  double seismic_coefficient_d;
};

// Apparent seismic coefficients of one side of the wall. Pairs hold the value at
// the layer top, then at its bottom.
struct ApparentSeismicData {
  int side;              // 0 active (land), 1 passive (sea)
  int layer_count;       // boundary rows of the side's table minus 1
  int first_layer;       // layer beginning at the crown (active) or at DL (passive); -1 none
  int water_layer;       // layer beginning at the water level handed to the fill; -1 none
  int water_level_rule;  // 1 kh above and kh' below the water level, 2 kh on both sides
  int clay_rule;         // clay rule between DL and DL - 10 m (passive side always 2)
  int crown_rule;        // weight ratio with no weight above: 0 unit-weight ratio, else kh
  int kh_digits;
  double kh;
  double given_apparent_kh;
  int method;      // 0 entered, 1 unit-weight ratio, 2 weight ratio, 3 wedge ratio
  int half_units;  // non-zero: round kh' to half units of its last decimal
  double seabed_level;
  double water_unit_weight;

  int soil_type[kMaxSoilLayers];
  double top_level[kMaxSoilLayers];
  double bottom_level[kMaxSoilLayers];
  double thickness[kMaxSoilLayers];
  double band_height[kMaxSoilLayers];
  double sat_unit_weight[kMaxSoilLayers];
  double load_unit_weight[kMaxSoilLayers];
  double overburden[kMaxSoilLayers][2];
  double overburden_dl[kMaxSoilLayers][2];
  double surcharge[kMaxSoilLayers][2];
  double water_depth[kMaxSoilLayers][2];
  double water_depth_dl[kMaxSoilLayers][2];
  double weight_above_water[kMaxSoilLayers];
  double sat_weight_to_top[kMaxSoilLayers];
  double sub_weight_to_top[kMaxSoilLayers];
  double apparent_kh[kMaxSoilLayers][2];
  int kh_kind[kMaxSoilLayers][2];  // 1 kh in air, 2 apparent kh'
  double composite_angle[kMaxSoilLayers][2];
  double apparent_kh_dl[kMaxSoilLayers][2];
  double composite_angle_dl[kMaxSoilLayers][2];
  double sat_weight_dl[kMaxSoilLayers];
  double sub_weight_dl[kMaxSoilLayers];
};

}  // namespace kpz::kit::handover
