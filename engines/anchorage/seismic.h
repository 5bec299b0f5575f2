#pragma once
// Apparent seismic coefficients and seismic angles of an anchor-side layer set in
// the seismic case: the weights and pore pressures of each layer, kh' by the
// method of "$みかけの震度計算SW", and θ = atan kh'.

#include <array>

#include "engines/anchorage/conditions.h"

namespace kpz::hke {

struct HkeSeismicLayer {
  double apparent_seismic[2]{};
  double top = 0, bottom = 0, thickness = 0;
  double pore_pressure[2]{}, overburden[2]{};
  double unit_weight_saturated = 0, unit_weight_used = 0;
  double seismic_angle[2]{};
  double weight_above_water = 0, saturated_sum = 0, used_sum = 0;  // W, S_sat, S_use
};

struct HkeSeismicData {
  int count = 0;
  int layer_index = 0;
  double surcharge = 0;
  std::array<HkeSeismicLayer, kMaxHkeSoilLayers> layers{};
};

void prepare_seismic_data(const HkeSoilTable& table, const HkeConditions& c, HkeSeismicData& data);
int calc_apparent_seismic_coefficients(HkeSeismicData& data, const HkeConditions& c);
void store_seismic_results(const HkeSeismicData& data, HkeSoilTable& table);

// round(atan(kh')·180/π, 1).
double seismic_angle_deg(double apparent_seismic);
// At the residual water level the design kh is taken when "$R.W.L.位置震度の取り扱い" is 2.
bool takes_design_kh_at_rwl(const HkeConditions& c, double depth);

}  // namespace kpz::hke
