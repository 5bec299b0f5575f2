/*
 * Carries one case through its calculation by handing the shared CaseState to the soil, pressure
 * and load routines in turn. Later steps read what earlier ones left in the state's tables, so the
 * calls cannot be swapped. The two apparent seismic records travel outside the state: the first
 * step fills them and the layer step passes them on to the seismic routine.
 */
#include "engines/earthpressure/pressure_steps.h"

#include "engines/earthpressure/active_pressure.h"
#include "engines/earthpressure/layer_pressure.h"
#include "engines/earthpressure/load_tables.h"

namespace kpz::ep {

void take_design_values_and_seismic_data(const Conditions& c, CaseState& state, ApparentSeismicData& active,
                                         ApparentSeismicData& passive) {
  CaseTables& t = state.tables;
  const int s = state.situation;
  DesignValueSet& values = state.design_values;
  apply_design_values(c, s, t.land, state.factors, values.sides[kLand], kLand);
  apply_design_values(c, s, t.sea, state.factors, values.sides[kSea], kSea);
  values.residual_water_level_k = state.residual_water_level[0];
  values.residual_water_level_d = state.residual_water_level[1];
  values.seismic_coefficient_k = state.seismic_coefficient[0];
  values.seismic_coefficient_d = state.seismic_coefficient[1];

  const double dl = state.design_seabed, kh = state.seismic_coefficient[1];
  active.side = kLand;
  // The last row is not counted as a layer, so a table of 5 rows gives 4. Side and count are set
  // before the fill call, which receives the record. The land side is filled with the residual
  // water level, the sea side with the low water level.
  active.layer_count = t.land.count - 1;
  fill_apparent_seismic_data(c, dl, c.residual_water_level, kh, c.apparent_kh, active, t.land);
  passive.side = kSea;
  passive.layer_count = t.sea.count - 1;
  fill_apparent_seismic_data(c, dl, c.lwl, kh, c.apparent_kh, passive, t.sea);
}

void prepare_case_layers(const Conditions& c, CaseState& state, ApparentSeismicData& active,
                         ApparentSeismicData& passive) {
  state.design_values.sides[kLand].first_layer = state.indices.land_crown;
  state.design_values.sides[kSea].first_layer = state.indices.sea_dl;
  prepare_persistent_layers(c, state.situation, state.design_seabed, state.factors, state.indices, state.tables);
  prepare_seismic_layers(c, state.situation, state.design_seabed, active, passive, state.factors, state.indices,
                         state.tables);
}

void calc_case_active_pressures(ClayAngleLog& log, const Conditions& c, CaseState& state) {
  calc_active_layer_pressures(&log, active_pressure_options(c), state.situation, state.design_seabed, state.indices.land_crown, state.tables);
}

void build_case_loads(const Conditions& c, CaseState& state) {
  CaseTables& t = state.tables;
  const int s = state.situation, crown = state.indices.land_crown;
  const double dl = state.design_seabed, kh = state.seismic_coefficient[1];
  // The zero levels are looked for while the layer pressures still hold their negative values; the
  // last call of this function clears those. The residual water and the hydrodynamic profile must
  // both be ready before build_load_tables, which takes them as input.
  find_clay_zero_levels(crown, t.active_count, t.active, t.active_pressure, dl);
  calc_residual_water_pressure(c, state.residual_water_level[1], state.indices, t, state.loads);
  calc_hydrodynamic_profile(state.hydrodynamic, s, c.hydrodynamic_switch, c.lwl, dl, c.superstructure_top, kh,
                            c.water_unit_weight);
  build_load_tables(c, s, dl, kh, state.indices, t, state.hydrodynamic, state.loads);
  clear_negative_pressures(crown, t.active_count, t.active_pressure, state.loads);
}

}  // namespace kpz::ep
