/*
 * Splits a layered soil profile at a depth and rebuilds the values that depend on where its layers
 * end. Division interpolates the intensity at the cut but leaves the destination's cohesion and
 * overburden untouched. calc_cohesion_and_overburden therefore has to run after it, on the new
 * tops, bottoms, thicknesses and unit weights.
 */
#include "engines/anchorage/soil_tables.h"

#include <cmath>

#include "engines/embedment/levels.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

constexpr double kBoundaryTolerance = 0.00001;

}  // namespace

void copy_soil_layer(const HkeSoilTable& source, int i, HkeSoilTable& destination, int j) {
  const double cohesion_at[2] = {destination.layers[j].cohesion_at[0], destination.layers[j].cohesion_at[1]};
  const double overburden[2] = {destination.layers[j].overburden[0], destination.layers[j].overburden[1]};
  destination.layers[j] = source.layers[i];
  for (int end = 0; end < 2; ++end) {
    destination.layers[j].cohesion_at[end] = cohesion_at[end];
    destination.layers[j].overburden[end] = overburden[end];
  }
}

void copy_soil_table(const HkeSoilTable& source, HkeSoilTable& destination) { destination = source; }

int divide_soil_table(int mode, const HkeSoilTable& s, HkeSoilTable& d, double z) {
  // Dividing in place needs a copy: after a split, writes run one index ahead of reads and would
  // overwrite layers not yet read.
  if (&s == &d) {
    const HkeSoilTable source = s;
    return divide_soil_table(mode, source, d, z);
  }
  d.layer_index[1] = s.layer_index[1];
  d.wall_friction = s.wall_friction;
  d.ground_slope = s.ground_slope;
  d.surcharge = s.surcharge;
  d.closing_depth = s.closing_depth;
  int j = 0, result = 0;
  auto place = [&](int i, bool above) {
    if (j >= kMaxHkeSoilLayers)
      kit::stop_with_error("(ERROR)-土層の分割で土層数が18を超えました.");
    copy_soil_layer(s, i, d, j);
    if (mode == 1) d.layers[j].unit_weight_used = above ? s.layers[i].unit_weight_wet : s.layers[i].unit_weight_submerged;
  };
  for (int i = 0; i < s.count; ++i) {
    const HkeSoilLayer& layer = s.layers[i];
    // Snapping avoids a sliver layer: z = 3.999995 at a bottom of 4.0 becomes 4.0 and the layer
    // stays whole.
    if (std::fabs(z - layer.bottom) < kBoundaryTolerance) z = layer.bottom;
    if (z > layer.top && z >= layer.bottom) {
      place(i, true);
    } else if (z <= layer.top && z < layer.bottom) {
      place(i, false);
    } else if (layer.top < z && z < layer.bottom) {
      const double v = emb::interpolate_linear(layer.top, layer.intensity[0], layer.bottom, layer.intensity[1], z);
      place(i, true);
      d.layers[j].bottom = z;
      d.layers[j].intensity[1] = v;
      d.layers[j].thickness = d.layers[j].bottom - d.layers[j].top;
      // With layers 0 to 4 and 4 to 10 and z = 6, the parts get indices 1 and 2 and result is 2.
      ++j;
      result = j;
      place(i, false);
      d.layers[j].top = z;
      d.layers[j].intensity[0] = v;
      d.layers[j].thickness = d.layers[j].bottom - d.layers[j].top;
    } else {
      // A layer of no thickness lying at z: it is kept, as a layer above z.
      place(i, true);
    }
    ++j;
  }
  d.count = j;
  // An index naming the divided layer stays on its upper part, later ones move up: with result 2,
  // 1 stays 1 and 2 becomes 3.
  for (int k = 0; k < 3; ++k)
    d.layer_index[k] = result != 0 && result <= s.layer_index[k] ? s.layer_index[k] + 1 : s.layer_index[k];
  return result;
}

int calc_cohesion_and_overburden(HkeSoilTable& t, const HkeConditions& c) {
  for (int i = 0; i < t.count; ++i) {
    HkeSoilLayer& layer = t.layers[i];
    if (layer.soil_kind == 1) continue;
    const double ends[2] = {layer.top, layer.bottom};
    for (int end = 0; end < 2; ++end) {
      // Cohesion 20, gradient 2 and reference depth 2 give 26 at depth 5. The sign is tested
      // before rounding, so even a tiny negative value stops the run.
      const double value = (ends[end] - c.cohesion_reference) * layer.cohesion_gradient + layer.cohesion;
      if (value < 0.0) kit::stop_with_error("(ERROR)-粘着力Ｃが－値になりました.");
      layer.cohesion_at[end] = kit::round_to_decimals(value, 3);
    }
  }
  double s = 0.0;
  for (int i = 0; i < t.count; ++i) {
    HkeSoilLayer& layer = t.layers[i];
    layer.overburden[0] = s;
    // The sum uses weights already rounded to 3 decimals, so it depends on how the layers are
    // divided.
    s += kit::round_to_decimals(layer.thickness * layer.unit_weight_used, 3);
    layer.overburden[1] = s;
  }
  return 0;
}

double soil_value_at_depth(const HkeConditions& c, double a, double b, double z) {
  return a + b * (z - c.cohesion_reference);
}

double n_value_from_cohesion(const HkeConditions& c, double cohesion) {
  // A zero divisor would turn every cohesion into N = 0, so it stops instead.
  if (c.qu_divisor < 0.001)
    kit::stop_with_error("(ERROR)-qu=N/Xの分母値が0.0のため粘着力からＮ値が計算できません.");
  return c.qu_divisor * 0.001 * 2.0 * cohesion;
}

}  // namespace kpz::hke
