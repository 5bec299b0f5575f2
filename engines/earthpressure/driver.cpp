/*
 * Runs the earth-pressure calculation from the condition file to the result files, one case at a
 * time. The conditions and the two input layer tables are read once; a single CaseState is then
 * refilled for each pair of situation and case. Within a case the order is fixed: factors and
 * design values, layer tables split at the key levels, pressures, loads, then the virtual seabed
 * and resultants, and last the output. The input layer tables stay unchanged, so each case starts
 * from the same layers.
 */
#include "engines/earthpressure/driver.h"

#include <vector>

#include "engines/earthpressure/checks.h"
#include "engines/earthpressure/coefficients.h"
#include "engines/earthpressure/output_steps.h"
#include "engines/earthpressure/passive_side.h"
#include "engines/earthpressure/pressure_steps.h"
#include "engines/kit/cal_file_info.h"
#include "engines/kit/candidates.h"
#include "engines/kit/clear.h"
#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "engines/kit/rounding.h"

namespace kpz::ep {

using kit::round_to_decimals;

std::pair<int, int> get_situation_range(const Conditions& c) {
  if (c.review_switch == 1) return {kPersistent, kSeismic};
  if (c.review_switch == 2) return {kSeismic, kSeismic + 1};
  return {kPersistent, kSeismic + 1};
}

std::vector<int> cases_of_situation(const Conditions& c, int s) {
  std::vector<int> cases;
  // Case 3 runs only in the persistent situation with the traction flag set, and embedment method
  // 7 drops case 1. With both set, the persistent list is 0, 2, 3 and the seismic list is 0, 2.
  const int last = s == kPersistent && c.traction_flag == 1 ? 3 : 2;
  for (int k = 0; k <= last; ++k)
    if (!(k == 1 && c.embedment_method == 7)) cases.push_back(k);
  return cases;
}

PartialFactorSet make_partial_factor_set(const Conditions& c, int k, int s) {
  PartialFactorSet f{};
  if (k == 0 || k == 1) {
    // Cases 0 and 1 read the column of their own number, except that method 7 takes the column the
    // conditions name. The result indexes a two-column table, so it must be 0 or 1.
    const int column = c.embedment_method == 7 ? c.deflection_factor_column : k;
    const FactorColumn& own = c.factors[s][column];
    f.phi_factor = own.phi;
    f.cohesion_factor = own.cohesion;
    f.gamma_factor = own.unit_weight;
    f.residual_water_factor = own.residual_water;
    f.seismic_factor = own.seismic;
    f.external_force_factor = own.external_force;
    // Wall friction and surcharge factors are kept for both situations, taken from the same
    // column; the other factors come from situation s alone.
    for (int situation : {kPersistent, kSeismic}) {
      f.wall_friction_factor[situation] = c.factors[situation][column].wall_friction;
      f.surcharge_factor[situation] = c.factors[situation][column].surcharge;
    }
    f.differs = c.factors_differ[s][column];
  } else if (k == 2) {
    f = {1.0, 1.0, 1.0, {1.0, 1.0}, {1.0, 1.0}, 1.0, 1.0, 1.0, 1};
  } else {
    const TractionFactors& t = c.traction;
    // The values go in by position, so their order must follow the members of PartialFactorSet.
    // One wall friction and one surcharge factor fill both situations, and the 1.0 stands in the
    // seismic place because the traction factors have none.
    f = {t.phi,           t.cohesion, t.unit_weight, {t.wall_friction, t.wall_friction}, {t.surcharge, t.surcharge},
         t.residual_water, 1.0,       t.external_force, 1};
  }
  return f;
}

namespace {

// Splits both tables at the key levels of the case and finds their rows.
void split_at_key_levels(const Conditions& c, CaseState& state, ApparentSeismicData& active,
                         ApparentSeismicData& passive) {
  CaseTables& t = state.tables;
  const double dl = state.design_seabed;
  const bool apparent_kh_by_formula = c.apparent_kh_mode == 3;
  const bool surface_loads = c.ground_shape == 2 && c.load_switch == 1;

  // With apparent_kh_mode 3 the seabed, the tie and the level 10 m below the seabed are held back
  // in this first round, so the seismic data are taken before the table is split there.
  if (!apparent_kh_by_formula && (surface_loads || c.clay_seismic_method != 2))
    insert_land_level(c, t.land, dl, kLevelSeabed);
  insert_land_level(c, t.land, c.residual_water_level, kLevelResidualWater);
  insert_land_level(c, t.land, c.crown_level, kLevelCrown);
  if (!apparent_kh_by_formula) insert_land_level(c, t.land, dl - 10.0, kLevelSeabedMinus10);
  insert_land_level(c, t.land, c.superstructure_top, kLevelSuperstructure);
  if (c.structure_kind == 2 && !apparent_kh_by_formula) insert_land_level(c, t.land, c.tie_level, kLevelTie);
  insert_sea_level(c, t.sea, dl, false);
  insert_sea_level(c, t.sea, c.lwl, true);

  take_design_values_and_seismic_data(c, state, active, passive);

  // The second round adds the levels the first may have skipped. The seabed is now also inserted
  // when it lies in clay, which the first round does not test.
  if (c.structure_kind == 2) insert_land_level(c, t.land, c.tie_level, kLevelTie);
  if (surface_loads || state.seabed_in_clay || c.clay_seismic_method != 2)
    insert_land_level(c, t.land, dl, kLevelSeabedAgain);
  insert_land_level(c, t.land, dl - 10.0, kLevelSeabedMinus10);

  // Rows are looked up only after the last insertion, because a new row shifts the ones below it.
  // With the seabed at -8.0 m, land_dl10 is the row found at -18.0 m.
  CaseIndices& idx = state.indices;
  idx.land_dl = find_level(t.land, dl);
  idx.land_residual_water = find_level(t.land, c.residual_water_level);
  idx.land_crown = find_level(t.land, c.crown_level);
  idx.land_dl10 = find_level(t.land, dl - 10.0);
  idx.land_superstructure = find_level(t.land, c.superstructure_top);
  if (c.structure_kind == 2) idx.land_tie = find_level(t.land, c.tie_level);
  idx.sea_dl = find_level(t.sea, dl);
  idx.sea_lwl = find_level(t.sea, c.lwl);
}

void run_case(int s, int k, Conditions& c, const LayerTable& land_input, const LayerTable& sea_input,
              CaseState& state, ApparentSeismicData& active, ApparentSeismicData& passive, ClayAngleLog& clay_log) {
  CaseTables& t = state.tables;
  state.situation = s;
  state.case_index = k;
  state.factors = make_partial_factor_set(c, k, s);
  const PartialFactorSet& f = state.factors;
  // Index 0 keeps the value as given; index 1 is factored and then rounded, so later steps work
  // with the rounded design value.
  state.residual_water_level[0] = c.residual_water_level;
  state.residual_water_level[1] = round_to_decimals(c.residual_water_level * f.residual_water_factor, 2);
  state.seismic_coefficient[0] = c.design_kh;
  state.seismic_coefficient[1] = round_to_decimals(c.design_kh * f.seismic_factor, c.kh_digits);

  // Everything the previous case left in these tables is cleared before the input is copied in.
  // The hydrodynamic profile is not cleared here, since part of it carries over.
  kit::clear_array(active);
  kit::clear_array(passive);
  reset_case_indices(state.indices, t);
  clear_case_tables(t);
  kit::clear_array(state.design_values);
  clear_load_tables(state.loads);
  // These are copies, because the steps below extend and split the tables and the next case needs
  // the original layers again.
  t.land = land_input;
  t.sea = sea_input;
  state.design_seabed = c.seabed_level[s];

  // The seabed level must be set before this call, and split_at_key_levels later reads the stored
  // result.
  state.seabed_in_clay = check_case_conditions(k, s, state.design_seabed, c, t.land);
  check_layer_order(c, t.land, t.sea, state.design_seabed);
  append_bottom_boundary(c, t);
  copy_ground_surface(c, f, t);
  close_ground_surface(c, t);
  compute_layer_cohesion(c, t);
  extend_top_land_layer(t);
  split_at_key_levels(c, state, active, passive);

  // Needs the row indices that split_at_key_levels has just found, so no row may be inserted
  // between the two.
  fill_layer_working_tables(c, s, f, state.indices, state.design_seabed, t);
  prepare_case_layers(c, state, active, passive);

  // With arbitrary input the given intensities are mapped onto the layers of each side, and the
  // pressure formulas are not run.
  if (c.arbitrary_input == 0) {
    calc_case_active_pressures(clay_log, c, state);
    calc_passive_layer_angles(s, state.indices.sea_dl, t, c.clay_angle_passive[kPersistent],
                              c.clay_angle_passive[kSeismic], c.passive_angle_method);
  } else {
    map_arbitrary_active_layers(state.indices.land_crown, t.active_count, t.active, t.active_pressure,
                                c.arbitrary[k][kLand][s]);
    map_arbitrary_passive_layers(state.indices.sea_dl, t.passive_count, t.passive, t.passive_pressure,
                                 c.arbitrary[k][kSea][s]);
  }
  build_case_loads(c, state);
}

}  // namespace

void run_earth_pressure_calculation(const CaseObserver& after_case) {
  // Old results go first, so a run that stops early does not leave those of an earlier run behind.
  kit::remove_result_files(kRunResultFiles);
  auto land_input = kit::allocate_cleared<LayerTable>("(ERROR)-主働側土層入力用データ領域が確保できません.");
  auto sea_input = kit::allocate_cleared<LayerTable>("(ERROR)-受働側土層入力用データ領域が確保できません.");
  auto active = kit::allocate_cleared<ApparentSeismicData>("(ERROR)-主働側見かけの震度算出用データ領域が確保できません.");
  auto passive = kit::allocate_cleared<ApparentSeismicData>("(ERROR)-受働側見かけの震度算出用データ領域が確保できません.");
  auto state = kit::allocate_cleared<CaseState>("(ERROR)-土圧計算用データ領域が確保できません.");
  // The state only points to these tables and to the results; this function owns them and keeps
  // them alive through all cases.
  state->apparent_seismic[kLand] = active.get();
  state->apparent_seismic[kSea] = passive.get();
  auto results = kit::allocate_cleared<CaseResults>("(ERROR)-荷重合力計算用データ領域が確保できません.");
  state->results = results.get();

  Conditions conditions;
  set_input_defaults(conditions);
  clear_input_counts(conditions);
  kit::CalFileInfo stamp;
  kit::read_cal_file_info(stamp);
  if (read_cal_dat("CAL_DAT.DAT", conditions, *land_input, *sea_input) != 0)
    kit::stop_with_error("(ERROR)-計算条件ファイル(CAL_DAT.DAT)がｵｰﾌﾟﾝできません.");
  kit::remember_candidate_answers(conditions.trial_step != 0);
  // round_to_decimals is given no method by its callers, so the method has to be set before the
  // first case rounds anything.
  kit::set_rounding_method(conditions.rounding);
  read_furyoku_dat();

  ClayAngleLog clay_log("NENRTFU.DAT");
  clay_log.start();
  RunOutputs outputs;
  outputs.start(conditions);

  const auto [first, end] = get_situation_range(conditions);
  for (int s = first; s < end; ++s) {
    for (int k : cases_of_situation(conditions, s)) {
      run_case(s, k, conditions, *land_input, *sea_input, *state, *active, *passive, clay_log);
      // Fills the results that the state points to, so it has to come before the case is written.
      settle_virtual_seabed_and_resultants(conditions, *state, *results);
      outputs.write_case(conditions, *state, *results);
      // The next case overwrites the same state, so an observer must copy whatever it wants to
      // keep.
      if (after_case) after_case(*state);
    }
  }
  outputs.finish(conditions, *state);
}

}  // namespace kpz::ep
