/*
 * Works out the seismic coefficient and angle at the top and bottom of each soil layer.
 * prepare_seismic_data collects weights and water pressures from a soil table,
 * calc_apparent_seismic_coefficients turns them into coefficients, and store_seismic_results
 * writes these back to the table. They must run in that order on the same HkeSeismicData, and the
 * table needs its overburden beforehand. Depths grow downward, so a layer lies under water when
 * its top is not above the residual water depth.
 */
#include "engines/anchorage/seismic.h"

#include <cmath>

#include "engines/earthpressure/apparent_seismic.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

double round_coefficient(const HkeConditions& c, double value) {
  return ep::round_seismic_coefficient(0, c.apparent_seismic_rounding, value, c.seismic_decimals);
}

// (σ + u + q)/(σ + q)·kh; with no soil above, γ/(γ − 10)·kh.
double kh_by_weight_ratio(const HkeConditions& c, double overburden, double pore, double q, double unit_weight) {
  return ep::seismic_by_weight_ratio(overburden, pore, q, unit_weight, 1, 0, c.design_seismic, 1.0);
}

}  // namespace

bool takes_design_kh_at_rwl(const HkeConditions& c, double depth) {
  return std::fabs(depth - c.residual_water) < 0.0001 && c.rwl_seismic_treatment == 2;
}

// Rounded to one decimal: kh = 0.2 gives atan 0.2 = 11.31°, stored as 11.3.
double seismic_angle_deg(double kh) {
  return kit::round_to_decimals(std::atan(kh) * 180.0 / 3.141592653589793, 1);
}

void prepare_seismic_data(const HkeSoilTable& t, const HkeConditions& c, HkeSeismicData& d) {
  d = HkeSeismicData{};
  d.count = t.count;
  d.layer_index = t.layer_index[1];
  d.surcharge = t.surcharge;
  for (int i = 0; i < t.count; ++i) {
    const HkeSoilLayer& l = t.layers[i];
    HkeSeismicLayer& s = d.layers[i];
    s.top = l.top;
    s.bottom = l.bottom;
    s.thickness = l.thickness;
    s.overburden[0] = l.overburden[0];
    s.overburden[1] = l.overburden[1];
    s.unit_weight_saturated = l.unit_weight_saturated;
    s.unit_weight_used = l.unit_weight_used;
  }
  const double rwl = c.residual_water;
  for (int i = 0; i < d.count; ++i) {
    HkeSeismicLayer& s = d.layers[i];
    // A layer that starts above the water keeps zero pressures and sums. The table must therefore
    // be divided at the water level beforehand, or the submerged part of such a layer is missed.
    if (rwl > s.top) continue;
    // Residual water above the ground: pore pressure from the top of the first layer.
    const double r = rwl >= d.layers[0].top ? rwl : d.layers[0].top;
    // With water at depth 2.0, a layer from 3.0 to 5.0 and a water unit weight of 10, the
    // pressures are 10 and 30.
    s.pore_pressure[0] = kit::round_to_decimals((s.top - r) * c.water_unit_weight, 3);
    s.pore_pressure[1] = kit::round_to_decimals((s.bottom - r) * c.water_unit_weight, 3);
    // Layers starting above the water go into weight_above_water. Those from there down to the
    // layer before this one go into the two sums; the layer itself is left out, as its own
    // thickness and unit weights are passed separately.
    int j = 0;
    for (; j < d.count && d.layers[j].top < rwl; ++j)
      s.weight_above_water += kit::round_to_decimals(d.layers[j].thickness * d.layers[j].unit_weight_used, 3);
    for (int k = j; k < i; ++k) {
      s.saturated_sum += kit::round_to_decimals(d.layers[k].thickness * d.layers[k].unit_weight_saturated, 3);
      s.used_sum += kit::round_to_decimals(d.layers[k].thickness * d.layers[k].unit_weight_used, 3);
    }
  }
}

// Layers starting above the water keep the design kh at both ends. The angles are taken from the
// rounded coefficients, so the two stored values agree.
int calc_apparent_seismic_coefficients(HkeSeismicData& d, const HkeConditions& c) {
  const double kh = c.design_seismic;
  for (int i = 0; i < d.count; ++i) {
    HkeSeismicLayer& s = d.layers[i];
    double top = kh, bottom = kh;
    if (!(c.residual_water > s.top)) {
      switch (c.apparent_seismic_switch) {
        case 0:
          top = bottom = c.apparent_seismic;
          break;
        case 1:
          top = bottom = round_coefficient(c, ep::seismic_by_unit_weight(s.unit_weight_saturated, kh));
          break;
        case 2:
          top = round_coefficient(c, kh_by_weight_ratio(c, s.overburden[0], s.pore_pressure[0], d.surcharge,
                                                        s.unit_weight_saturated));
          bottom = round_coefficient(c, kh_by_weight_ratio(c, s.overburden[1], s.pore_pressure[1], d.surcharge,
                                                           s.unit_weight_saturated));
          break;
        default:
          top = bottom = round_coefficient(
              c, ep::seismic_by_wedge_ratio(s.weight_above_water, s.saturated_sum, s.used_sum, d.surcharge, s.thickness,
                                            s.unit_weight_saturated, s.unit_weight_used, kh));
          break;
      }
      // Only the top is replaced, and only after the switch, so that it overrides each method; the
      // bottom keeps the apparent value.
      if (takes_design_kh_at_rwl(c, s.top)) top = kh;
    }
    s.apparent_seismic[0] = top;
    s.apparent_seismic[1] = bottom;
    s.seismic_angle[0] = seismic_angle_deg(top);
    s.seismic_angle[1] = seismic_angle_deg(bottom);
  }
  return 0;
}

void store_seismic_results(const HkeSeismicData& d, HkeSoilTable& t) {
  for (int i = 0; i < d.count && i < t.count; ++i)
    for (int end = 0; end < 2; ++end) {
      t.layers[i].apparent_seismic[end] = d.layers[i].apparent_seismic[end];
      t.layers[i].seismic_angle[end] = d.layers[i].seismic_angle[end];
    }
}

}  // namespace kpz::hke
