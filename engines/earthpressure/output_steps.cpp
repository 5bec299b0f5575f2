/*
 * Takes a case from its finished load tables to the output files. Settling comes first, since
 * writing the case reads the virtual seabed, reference level and resultants it leaves in
 * CaseResults. The run's files are started once, then get a block per case, while the report is
 * collected in memory and written at the end. Writing a case can cut its load tables, so whatever
 * needs the full loads must come before.
 */
#include "engines/earthpressure/output_steps.h"

#include "engines/kit/levels.h"

namespace kpz::ep {

int land_layer_below(const CaseTables& tables, double level) {
  // Both tests use the level less the tolerance, so a boundary at the level counts as the top of
  // the layer below. With rows at 0, -5 and -9 and level -5, the first pair fails and index 1 is
  // returned.
  for (int i = 0; i + 1 < tables.active_count; ++i)
    if (tables.active[i].top_level > level - kit::kLevelTolerance && tables.active[i + 1].top_level < level - kit::kLevelTolerance) return i;
  return -1;
}

void settle_virtual_seabed_and_resultants(const Conditions& c, const CaseState& state, CaseResults& r) {
  const int s = state.situation;
  const LoadTables& loads = state.loads;
  r.candidates.count = 0;
  if (c.embedment_method == 7 || (c.embedment_method == 6 && c.moment_range_end == 2)) {
    use_design_seabed_as_candidate(state.design_seabed, r.candidates);
  } else {
    search_virtual_seabed(loads, c.virtual_seabed_method, r.candidates);
    if (c.virtual_seabed_method == 1)
      r.specified_index = add_specified_virtual_seabed(loads, c.virtual_seabed_level[s], r.candidates);
  }
  const int index = choose_virtual_seabed(c.virtual_seabed_method, r.specified_index, s, state.case_index, r.candidates);
  r.virtual_seabed[s] = apply_virtual_seabed_choice(loads, r.candidates, index);

  // Without a tie the moments are taken about the virtual seabed itself, so this must follow its
  // choice.
  r.reference_level = c.structure_kind != 0 ? c.tie_level : r.virtual_seabed[s].level;
  clear_resultant_tables(r.results);
  build_ground_reaction_tables(loads, r.candidates, r.results);
  // Works on what the ground reaction tables left in the results, so the order of these two calls
  // matters.
  build_net_load_table(c.embedment_method == 7 ? 1 : 0, loads.seabed_row, r.results);
  calc_other_force_resultants(c.forces[s], state.factors.external_force_factor, r.reference_level, r.results);
  calc_earth_pressure_resultants(r.virtual_seabed[s].level, r.reference_level, r.results);
}

RunOutputs::RunOutputs() : gairyok_(kGairyokFileName), doatsu_ecj_(kDoatsuEcjFileName) {}

void RunOutputs::start(const Conditions& c) {
  gairyok_.create();
  gairyok_.append(gairyok_header());
  doatsu_ecj_.create();
  doatsu_ecj_.append(doatsu_ecj_header(c));
}

void RunOutputs::write_case(const Conditions& c, CaseState& state, CaseResults& r) {
  const int s = state.situation, k = state.case_index;
  const CaseReport report{s,
                          k,
                          &c,
                          &state.factors,
                          &state.design_values,
                          state.apparent_seismic[kLand],
                          state.apparent_seismic[kSea],
                          &state.tables,
                          &state.indices,
                          &state.loads,
                          &state.hydrodynamic,
                          &r.results};
  report_.add_case(report);

  // The report keeps the full loads; the embedment engine gets those below the tie.
  if (c.moment_range_start == 1) {
    cut_loads_above_tie(c.tie_level, state.loads, r.results);
    // The resultants still describe the full loads; both are formed again from the cut tables
    // before the block is written.
    calc_other_force_resultants(c.forces[s], state.factors.external_force_factor, r.reference_level, r.results);
    calc_earth_pressure_resultants(r.virtual_seabed[s].level, r.reference_level, r.results);
  }

  const GairyokCase block{s, k, c.embedment_method, state.hydrodynamic.point_count, &c.forces[s],
                          &state.loads, &r.results, &r.virtual_seabed[s]};
  gairyok_.append(gairyok_case_block(block));

  if (k == 0 || k == 1) {
    // With no layer found, unit weight and coefficient go out as 0 and the tables are not read at
    // index -1.
    const int row = land_layer_below(state.tables, state.design_seabed);
    const bool found = row >= 0;
    doatsu_ecj_.append(doatsu_ecj_case_lines(state.loads, found ? state.tables.active[row].layer_unit_weight : 0.0,
                                             found ? state.tables.active_pressure[row].coefficient[1] : 0.0));
  }
}

void RunOutputs::finish(const Conditions& c, const CaseState& last_case) {
  // The report takes a single pw for the whole run, that of the last case.
  report_.write(c, last_case.loads.residual_water_pressure);
}

}  // namespace kpz::ep
