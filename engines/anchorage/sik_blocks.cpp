/*
 * Copies soil tables and seismic records into the block structs of HIKAE.SIK. The layers keep
 * their order, depths become levels, and the other values pass unchanged, without rounding. Both
 * functions only read their argument, so a block shows the state of the set at the moment of the
 * call.
 */
#include "engines/anchorage/sik_blocks.h"

#include "engines/embedment/levels.h"

namespace kpz::hke {

namespace ho = kit::handover::hikae;

// Needs a table whose pressures are already calculated; otherwise the coefficients, terms,
// intensities and failure angles go out as they happen to stand. An empty table gives a block with
// no layers.
ho::LayerBlock layer_block(const HkeSoilTable& t) {
  ho::LayerBlock b;
  b.second_index = t.layer_index[1];
  b.first_index = t.layer_index[0];
  b.wall_friction = t.wall_friction;
  b.ground_slope = t.ground_slope;
  for (int i = 0; i < t.count; ++i) {
    const HkeSoilLayer& l = t.layers[i];
    ho::LayerBlockLayer o;
    o.soil_kind = l.soil_kind;
    o.seismic_top = l.apparent_seismic[0];
    o.seismic_bottom = l.apparent_seismic[1];
    o.top_level = emb::depth_to_level(l.top);
    o.bottom_level = emb::depth_to_level(l.bottom);
    o.thickness = l.thickness;
    // The surcharge belongs to the whole set and is repeated in each layer.
    o.surcharge = t.surcharge;
    o.overburden_top = l.overburden[0];
    o.overburden_bottom = l.overburden[1];
    o.unit_weight_saturated = l.unit_weight_saturated;
    o.unit_weight_wet = l.unit_weight_wet;
    o.unit_weight_submerged = l.unit_weight_submerged;
    o.unit_weight_used = l.unit_weight_used;
    o.friction_angle = l.friction_angle;
    o.wall_inclination = l.wall_inclination;
    o.cohesion = l.cohesion;
    o.cohesion_gradient = l.cohesion_gradient;
    o.cohesion_top = l.cohesion_at[0];
    o.cohesion_bottom = l.cohesion_at[1];
    // The first index of pressure_terms picks the quantity (0 the coefficient, 1 and 2 the two
    // terms), the second the end of the layer (0 top, 1 bottom). copy_back in the slab branch
    // fills them in this arrangement.
    o.coefficient_top = l.pressure_terms[0][0];
    o.coefficient_bottom = l.pressure_terms[0][1];
    o.seismic_angle_top = l.seismic_angle[0];
    o.seismic_angle_bottom = l.seismic_angle[1];
    o.first_term_top = l.pressure_terms[1][0];
    o.first_term_bottom = l.pressure_terms[1][1];
    o.second_term_top = l.pressure_terms[2][0];
    o.second_term_bottom = l.pressure_terms[2][1];
    o.intensity_top = l.intensity[0];
    o.intensity_bottom = l.intensity[1];
    o.failure_angle_top = l.failure_angle[0];
    o.failure_angle_bottom = l.failure_angle[1];
    b.layers.push_back(o);
  }
  return b;
}

// A default HkeSeismicData has count 0, so without a seismic case this gives a block with no
// layers.
ho::SeismicBlock seismic_block(const HkeSeismicData& d) {
  ho::SeismicBlock b;
  b.layer_index = d.layer_index;
  for (int i = 0; i < d.count; ++i) {
    const HkeSeismicLayer& l = d.layers[i];
    ho::SeismicBlockLayer o;
    o.seismic_top = l.apparent_seismic[0];
    o.seismic_bottom = l.apparent_seismic[1];
    o.top_level = emb::depth_to_level(l.top);
    o.bottom_level = emb::depth_to_level(l.bottom);
    o.thickness = l.thickness;
    o.surcharge = d.surcharge;
    o.water_top = l.pore_pressure[0];
    o.water_bottom = l.pore_pressure[1];
    o.overburden_top = l.overburden[0];
    o.overburden_bottom = l.overburden[1];
    o.unit_weight_saturated = l.unit_weight_saturated;
    o.unit_weight_used = l.unit_weight_used;
    o.seismic_angle_top = l.seismic_angle[0];
    o.seismic_angle_bottom = l.seismic_angle[1];
    o.weight_above = l.weight_above_water;
    o.saturated_sum = l.saturated_sum;
    o.used_sum = l.used_sum;
    b.layers.push_back(o);
  }
  return b;
}

}  // namespace kpz::hke
