/*
 * Runs the sheet-pile embedment calculation from the condition and load files to the result files.
 * One EmbedmentRun carries everything: the conditions, a PairRecords for each situation and load
 * case, the section record, the Rowe records and the text of the outputs. The pairs are computed
 * first, then a section is chosen from their moments, then lengths and toe level are assembled,
 * and only then are the files written. The rounding method and the depth datum are set outside the
 * run object at start-up, so nothing that rounds or converts between level and depth may come
 * before that step.
 */
#include "engines/embedment/driver.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

#include "engines/embedment/blocks.h"
#include "engines/embedment/corrosion.h"
#include "engines/embedment/deflection.h"
#include "engines/embedment/gairyok.h"
#include "engines/embedment/levels.h"
#include "engines/embedment/moment_shear.h"
#include "engines/embedment/rowe.h"
#include "engines/embedment/section_check.h"
#include "engines/embedment/section_table.h"
#include "engines/embedment/stress.h"
#include "engines/kit/cal_file_info.h"
#include "engines/kit/candidates.h"
#include "engines/kit/engine.h"
#include "engines/kit/handover/neire_files.h"
#include "engines/kit/output_file.h"
#include "engines/kit/rounding.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::emb {

namespace layout = kit::handover::neire;
namespace titles = layout::titles;

namespace {

// Fills the level and depth slots of the second situation in the section record when only one
// situation is calculated. The governing depth gets 0.0 instead, so that it cannot win the
// comparison of the two situations.
constexpr double kNotComputed = 999.9;

// A value no reader could take back (inf, nan, beyond a field) ends the run with its box.
template <class... Args>
std::string line(const char* format, Args... args) {
  return kit::format_line(format, args...);
}

std::string title(const char* format, int situation) { return block_title(format, situation); }

void write_output(const char* name, const std::string& bytes) { kit::write_run_output(name, bytes); }

// What a run writes; removed first, so that a run that stops leaves none of an
// earlier run's results for HIKAE or the report to take.
constexpr std::string_view kRunResultFiles[] = {"NEIRE.SIK", "NEIRE.ECJ", "NEIRE.TRL", "KH_TFSDT.DAT", "NEIRE.DAT"};

// Reads the conditions and checks the switches that later code uses without checking again:
// situation_count bounds the loops over the situations, and each branch on method takes a value
// other than 1 as the deflection-curve method.
void start_up(EmbedmentRun& run) {
  kit::CalFileInfo info;
  kit::read_cal_file_info(info);
  NirConditions& c = run.conditions;
  if (read_cal_nir("CAL_NIR.DAT", c) != 0)
    kit::stop_with_error("(ERROR)-計算条件ファイル(CAL_NIR.DAT)がｵｰﾌﾟﾝできません.");
  kit::remember_candidate_answers(c.trial_step != 0);
  if (c.situation_count != 1 && c.situation_count != 2)
    kit::stop_with_error("(ERROR)-計算条件ファイル(CAL_NIR.DAT)の検討SWが不正です.");
  if (c.method != 1 && c.method != 2)
    kit::stop_with_error("(ERROR)-計算条件ファイル(CAL_NIR.DAT)の矢板計算SWが不正です.");
  // Rowe's reduction works on the reaction tables of the free-earth-support method.
  if (c.rowe_switch == 1 && c.method == 2)
    kit::stop_with_error("(ERROR)-たわみ曲線法ではロウの方法で照査できません.");
  kit::set_rounding_method(c.rounding);
  // Depths are measured downwards from the tie level from here on. level_to_depth and
  // depth_to_level take no datum of their own, so this must come before the first conversion.
  set_datum(c.tie_level);
}

// Builds the opening lines of NEIRE.ECJ. Each list follows a line with its count, so an empty list
// still leaves its 0 and the lines after it keep their order. The reactions and the section block
// are appended later.
std::string ecj_header(const NirConditions& c) {
  std::string out = line("%d %d %d %f", c.method, c.section_method, c.u_pile_variety, c.tie_level);
  out += line("%lf %lf", c.stress_factor[0], c.stress_factor[1]);
  out += line("%d", c.chosen_pile_count);
  for (int i = 0; i < c.chosen_pile_count; ++i) out += line("%d", c.chosen_piles[i]);
  out += line("%d", c.chosen_added_pile_count);
  for (int i = 0; i < c.chosen_added_pile_count; ++i) out += line("%d", c.chosen_added_piles[i]);
  out += line("%d", c.steel_pipe_count);
  for (int i = 0; i < c.steel_pipe_count; ++i) {
    const SteelPipe& p = c.steel_pipes[i];
    out += line("%lf %lf %lf %lf %lf %lf", p.outer_diameter, p.thickness, p.joint, p.inertia, p.modulus, p.area);
  }
  out += line("%d %d %lf %lf", c.corrosion_switch, c.significant_digits, c.reduction_rate, c.reduction_rate);
  return out;
}

// Finds the free-earth balance depth of situation s and logs its tables. It runs for load case 0
// with both methods, because the deflection-curve method compares its own toe with this one. Index
// 0 of the pressure and load arrays is the active side, 1 the passive side. The seabed goes in as
// a level here, whereas DeflectionInputs takes it as a depth.
void run_embedment_case(EmbedmentRun& run, int s, PairRecords& pair) {
  const NirConditions& c = run.conditions;
  const EmbedmentInputs in{s, 0, c.embedment_factor[s], c.seabed_level[s], c.pile_top_level, c.length_unit};
  find_balance_depth(in, pair.embedment_pressures[0], pair.embedment_pressures[1], pair.embedment_loads[0],
                     pair.embedment_loads[1], pair.forces, pair.embedment);
  run.sik += write_reaction_block(title(titles::kActiveEmbedmentLoads, s), pair.embedment_loads[0]);
  run.sik += write_reaction_block(title(titles::kPassiveEmbedmentLoads, s), pair.embedment_loads[1]);
  run.sik += write_embedment_block(title(titles::kEmbedment, s), pair.embedment);
  run.sik += write_other_force_block(title(titles::kOtherForces, s), pair.forces);
}

// Computes the reaction, the zero-shear point and the moment curve of one load case above 0. The
// steps feed each other: the reaction goes into the zero-shear table, the zero-shear search fills
// the maximum moment and the forces above that point, and the moment curve needs both the depth
// and the maximum found.
void run_free_earth_stress_case(EmbedmentRun& run, int s, int k, PairRecords& pair) {
  build_load_tables(pair.reaction_pressures[0], pair.reaction_pressures[1], pair.stress_loads[0],
                    pair.stress_loads[1], pair.forces);
  calc_virtual_seabed_reaction(true, pair.reaction, pair.virtual_seabed.virtual_seabed_depth);
  run.sik += write_reaction_block(title(titles::kActiveStressLoads, s), pair.stress_loads[0]);
  run.sik += write_reaction_block(title(titles::kPassiveStressLoads, s), pair.stress_loads[1]);
  run.sik += write_virtual_seabed_block(title(titles::kVirtualSeabed, s), pair.virtual_seabed);
  // The reaction and the other forces go to NEIRE.ECJ as well as to NEIRE.SIK, so each block is
  // built once and appended twice. The remaining tables of this case go to NEIRE.SIK alone.
  const std::string reaction = write_reaction_block(title(titles::kReaction, s), pair.reaction);
  run.sik += reaction;
  run.ecj += reaction;
  const std::string forces = write_other_force_block(title(titles::kOtherForces, s), pair.forces);
  run.sik += forces;
  run.ecj += forces;

  auto zero_shear_table = std::make_unique<LoadTable>();
  build_zero_shear_load_table(pair.reaction, pair.forces, *zero_shear_table);
  find_zero_shear_point(*zero_shear_table, pair.forces, pair.zero_shear, pair.max_moment,
                        pair.forces_above_zero_shear);
  run.sik += write_reaction_block(title(titles::kZeroShearLoads, s), *zero_shear_table);
  run.sik += write_zero_shear_block(title(titles::kZeroShear, s), pair.zero_shear);
  run.sik += write_reaction_block(title(titles::kMaxMomentLoads, s), pair.max_moment);
  run.sik += write_other_force_block(title(titles::kZeroShearOtherLoads, s), pair.forces_above_zero_shear);
  calc_moment_curve(*zero_shear_table, pair.moment_curve, pair.zero_shear.zero_shear_depth,
                    max_moment_of(pair.max_moment));
  run.sik += write_moment_block(title(titles::kFreeEarthMoments, s), pair.moment_curve);

  const NirConditions& c = run.conditions;
  if (k == 1 && c.moment_position_count >= 1) {
    // The table is built afresh so that the position moments start from its initial state,
    // whatever the search and the curve above did to it. This call also supplies the reference
    // row, which the first build had no use for.
    const int reference_row = build_zero_shear_load_table(pair.reaction, pair.forces, *zero_shear_table);
    calc_moments_at_positions(c.moment_position_count, c.moment_positions, *zero_shear_table,
                              pair.position_moments, reference_row);
    run.sik += write_moment_block(title(titles::kFreeEarthPositionMoments, s), pair.position_moments);
  }
}

}  // namespace

void confirm_deflection_toe(double deflection_toe, double free_earth_toe) {
  // The arguments are levels, so the greater one is the higher toe and the shorter embedment:
  // -8.000 against -8.500 asks the user, while equal levels pass without a question.
  if (deflection_toe > free_earth_toe)
    kit::ask_to_continue("waring", c_format("たわみ曲線法  EL = %8.3lf\nﾌﾘｰｱｰｽｻﾎﾟｰﾄ法 EL = %8.3lf\n"
                                            "(ERROR)-たわみ曲線法の根入れ長がﾌﾘｰｱｰｽｻﾎﾟｰﾄ法の根入れ長より短いです.\n"
                                            "計算を続行しますか？",
                                            deflection_toe, free_earth_toe));
}

namespace {

// Computes one load case by the deflection-curve method. For case 0, run_embedment_case must
// already have filled the embedment record of the same situation, since its toe level is compared
// here.
void run_deflection_case(EmbedmentRun& run, int s, int k, PairRecords& pair) {
  const NirConditions& c = run.conditions;
  // Each force on the row that ends at its depth (the reader made one); forces
  // at one depth add up.
  for (int f = 0; f < pair.forces.force_count; ++f) {
    for (int r = 0; r < pair.deflection.row_count; ++r) {
      // Depths are matched within 0.0001 because both are computed values. The break gives a force
      // to the first matching row only, so it is not counted twice. Forces of 10 and 5 at depth
      // 2.0 add 15 to the row ending there.
      if (std::fabs(pair.deflection.rows[r].depth[1] - pair.forces.depth[f]) < 0.0001) {
        pair.deflection.rows[r].point_force += pair.forces.force[f];
        break;
      }
    }
  }
  const DeflectionInputs in{s, k, c.embedment_factor[s], level_to_depth(c.seabed_level[s]), c.pile_top_level,
                            c.length_unit};
  calc_deflection_curve_embedment(in, pair.deflection, pair.moment_diagram, pair.deflection_embedment);
  if (k == 0) confirm_deflection_toe(pair.deflection_embedment.toe_level, run.pairs[s][0].embedment.toe_level);
  run.sik += write_deflection_embedment_block(title(titles::kDeflectionEmbedment, s), pair.deflection_embedment);
  run.sik += write_reaction_block(title(titles::kMomentDiagramLoads, s), pair.moment_diagram);
  // find_deflection_max_moment takes its table by non-const reference, so the moments at the asked
  // positions work on a copy made before it runs. pair.moment_diagram, as that call leaves it, is
  // what write_results later puts into NEIRE.DAT.
  std::unique_ptr<LoadTable> copy;
  if (c.moment_position_count >= 1) {
    copy = std::make_unique<LoadTable>();
    copy_load_table(pair.moment_diagram, *copy);
  }
  find_deflection_max_moment(s, k, pair.moment_diagram, pair.deflection_curve);
  run.sik += write_moment_block(title(titles::kDeflectionMaxMoment, s), pair.deflection_curve);
  if (copy) {
    calc_deflection_moments_at_positions(c.moment_position_count, c.moment_positions, *copy, pair.position_moments,
                                         pair.inserted_rows);
    run.sik += write_moment_block(title(titles::kDeflectionPositionMoments, s), pair.position_moments);
  }
}

// Walks the situations and load cases in file order and computes each pair as soon as its block is
// read. Case 0 gives the embedment, case 1 the maximum moment of the free-earth method, case 2 the
// reactions for the section, and case 3, in the first situation only, those for traction.
void read_and_compute_pairs(EmbedmentRun& run, const kit::handover::GairyokFile& gairyok) {
  const NirConditions& c = run.conditions;
  std::size_t next = 0;
  for (int s = 0; s < c.situation_count; ++s) {
    for (int k = 0; k < case_count(c, s); ++k) {
      // The skip comes before next is advanced, because the blocks read for the deflection-curve
      // method hold none for case 1. With two situations and no traction the pairs taken are
      // (0,0), (0,2), (1,0), (1,2), from blocks 0 to 3.
      if (k == 1 && c.method == 2) continue;
      // The blocks come in the same order as the pairs.
      const kit::handover::GairyokCase& block = gairyok.cases.at(next++);
      PairRecords& pair = run.pairs[s][k];
      pair.present = true;
      pair.hydrodynamic =
          read_gairyok_embedment_block(block, pair.embedment_pressures[0], pair.embedment_pressures[1], pair.forces);
      run.sik += write_hydrodynamic_flag(pair.hydrodynamic);
      if (k == 0) run_embedment_case(run, s, pair);
      if (c.method == 1) {
        // The stress block is read for case 0 too, but no stress calculation follows it. The
        // max_moment and moment_curve of pairs[s][0] therefore stay unfilled with this method, and
        // later code must take them from case 1 or above.
        read_gairyok_stress_block(block, pair.reaction_pressures[0], pair.reaction_pressures[1], pair.reaction,
                                  pair.virtual_seabed);
        if (k != 0) run_free_earth_stress_case(run, s, k, pair);
      } else {
        pair.inserted_rows = read_gairyok_deflection_block(block, pair.forces, pair.deflection);
        run_deflection_case(run, s, k, pair);
      }
    }
  }
}

// Gathers the user's choice of piles for load_section_table. The vectors are copies cut to the
// given counts, so unused slots of the condition arrays do not reach the table, and a count of 0
// gives an empty list.
SectionSource section_source(const NirConditions& c) {
  SectionSource source;
  source.kind = c.section_method;
  source.u_variety = c.u_pile_variety;
  source.chosen.assign(c.chosen_piles, c.chosen_piles + c.chosen_pile_count);
  source.chosen_added.assign(c.chosen_added_piles, c.chosen_added_piles + c.chosen_added_pile_count);
  for (int i = 0; i < c.steel_pipe_count; ++i) {
    const SteelPipe& p = c.steel_pipes[i];
    source.pipes.push_back({p.outer_diameter, p.thickness, p.joint, p.inertia, p.modulus, p.area});
  }
  return source;
}

// Rowe's reduction of the row being checked: [design] reduces the moments,
// [section] and [traction] give their factors (moment 1.0).
void reduce_by_rowe(EmbedmentRun& run) {
  const NirConditions& c = run.conditions;
  SectionRecord& r = run.section;
  // These values belong to the row now being checked, so copy_row_to_section_record must have run
  // for it first. Each checked row overwrites the Rowe records, which leaves them describing the
  // last row checked when the search ends.
  const double young = r.young[0], before = r.section_values[3], after = r.section_values[7];
  const double k = c.rowe_subgrade_modulus;
  const int sw = c.corrected_section_switch;
  auto height = [&](int s) { return level_to_depth(run.pairs[s][0].embedment.seabed_level); };
  auto tie = [&](int s, int k_case) { return run.pairs[s][k_case].reaction.tie_reaction; };
  // Load case 1 goes with record 0, case 2 with record 1 and case 3 with record 2. Only record 0
  // receives a real moment and has its result kept. The other calls are made for what they store
  // in their records, such as the reduced tie reaction that NEIRE.DAT needs.
  r.mmax_rowe[0] = calc_rowe_reduction(0, run.rowe[0], r.mmax[0], tie(0, 1), height(0), young, before, after, k, sw);
  calc_rowe_reduction(0, run.rowe[1], 1.0, tie(0, 2), height(0), young, before, after, k, sw);
  if (c.traction_flag == 1)
    calc_rowe_reduction(0, run.rowe[2], 1.0, tie(0, 3), height(0), young, before, after, k, sw);
  if (c.situation_count == 2) {
    r.mmax_rowe[1] = calc_rowe_reduction(1, run.rowe[0], r.mmax[1], tie(1, 1), height(1), young, before, after, k, sw);
    calc_rowe_reduction(1, run.rowe[1], 1.0, tie(1, 2), height(1), young, before, after, k, sw);
  }
}

// Pile kinds 2 and 4 print the strength with three decimals, the others with one: a strength of
// 12.3456 appears as 12.346 or as 12.3.
std::string zsgm_line(const char* key, int pile_kind, double moment, double stress, double strength) {
  const bool by_moment = pile_kind == 2 || pile_kind == 4;
  return line(by_moment ? "%s,%1.3lf,%1.1lf,%1.3lf" : "%s,%1.3lf,%1.1lf,%1.1lf", key, moment, stress, strength);
}

// Tries the rows of the section table in order and keeps the first that passes
// in the section record. Returns whether one passed.
bool select_section(EmbedmentRun& run) {
  const NirConditions& c = run.conditions;
  SectionRecord& r = run.section;
  const int nsit = c.situation_count;
  for (int s = 0; s < nsit; ++s) {
    const MomentCurve& curve = run.pairs[s][0].deflection_curve;
    // The free-earth method takes the moment of case 1. The deflection-curve method has no case 1
    // and takes the row of largest moment from case 0.
    r.mmax[s] = c.method == 1 ? max_moment_of(run.pairs[s][1].max_moment) : curve.points[curve.max_row].moment;
  }
  const int non_steel = non_steel_flag(c.section_method);
  // Any calc_mode other than 0 overrides the design code of the conditions with 3, for the
  // material strength and the corrosion rules alike.
  const int design_code = c.calc_mode != 0 ? 3 : c.design_code;
  MaterialInputs material;
  material.kind = c.section_method;
  material.non_steel = non_steel;
  material.stage = run.gairyok_header;
  material.grade_switch = c.steel_grade_switch;
  material.yield_given[0] = c.yield_strength[0];
  material.yield_given[1] = c.yield_strength[1];
  material.construction_allowable = c.construction_allowable;
  material.young_mantissa = c.young_mantissa;
  material.young_exponent = c.young_exponent;
  // The three material calls work on the section record in turn and must come before the table is
  // loaded, because load_section_table and the corrosion rules take r.young[0] from it.
  check_material_switch(design_code, material, r);
  apply_partial_factors(c.yield_factor, r);
  get_strength_value(design_code, material, r);
  std::vector<SectionTableRow> table = load_section_table(0, r.young[0], section_source(c));

  run.trl = line("TRLSW,%d", nsit);

  CorrosionInputs corrosion;
  corrosion.not_corroded = non_steel;
  corrosion.design_code = design_code;
  corrosion.stage = run.gairyok_header;
  corrosion.mud_zone_only = 1;
  // Four corrosion slots are filled from two rates: slots 0 and 1 share the first, slots 2 and 3
  // the second. The loop below splits the resulting depths the same way into t1 and t2.
  corrosion.rate[0] = corrosion.rate[1] = c.corrosion_rate[0];
  corrosion.rate[2] = corrosion.rate[3] = c.corrosion_rate[1];
  corrosion.service_life = c.service_life;
  corrosion.protection = c.protection_switch != 0 ? 2 : 0;
  corrosion.protection_rate = c.protection_rate;
  corrosion.protection_life = c.protection_life;
  corrosion.allowance_water = c.corrosion_allowance[0];
  corrosion.allowance_land = c.corrosion_allowance[1];
  corrosion.reduction_rate[0] = corrosion.reduction_rate[1] = c.reduction_rate;
  CorrosionMaterial rules;
  rules.kind = c.section_method;
  rules.not_corroded = non_steel;
  rules.young = r.young[0];
  rules.corrosion_switch = c.corrosion_switch;
  rules.significant_digits = c.significant_digits;
  rules.reduction_rate[0] = rules.reduction_rate[1] = c.reduction_rate;

  // Remembers only the latest row. If the last row is too corroded the run stops, even when an
  // earlier row could be calculated and failed; if a too corroded row is followed by one that
  // fails the check, the function returns false. An empty table also returns false.
  bool last_too_corroded = false;
  for (SectionTableRow& row : table) {
    // Whether a row is an added pile affects its corrosion, so the depths are worked out again for
    // each row and not once before the loop.
    corrosion.added = row.added;
    const CorrosionDepths depths = check_corrosion_protection(corrosion);
    std::copy(depths.corrosion, depths.corrosion + 4, r.corrosion);
    r.case_code = depths.case_code;
    r.swapped[0] = depths.swapped[0];
    r.swapped[1] = depths.swapped[1];
    calc_section_resistance_vector(row, material, r.design_strength, 1.0);
    const double t1[2] = {depths.corrosion[0], depths.corrosion[1]};
    const double t2[2] = {depths.corrosion[2], depths.corrosion[3]};
    last_too_corroded = calc_corroded_section(row, rules, t1, t2, r.thickness_ratio) != 0;
    // A row whose corroded section cannot be calculated is passed over before it is copied into
    // the section record or written to NEIRE.TRL. The trial list therefore holds only rows that
    // were really checked.
    if (last_too_corroded) continue;
    copy_row_to_section_record(row, c.section_method, c.corrosion_rate, c.service_life, r);
    if (c.rowe_switch == 1) reduce_by_rowe(run);
    const int verdict = check_section_stress(r, non_steel, c.rowe_switch, nsit, c.stress_factor);
    // The logged moment must be the one the check used: the reduced moment with Rowe's method,
    // otherwise the moment from the load case.
    const double* moment = c.rowe_switch == 1 ? r.mmax_rowe : r.mmax;
    run.trl += line("ZDNMN,%d,%1.0lf,\"%s\"", r.pile_kind, row.section_modulus[2], row.name.c_str());
    run.trl += zsgm_line("ZSGM1", r.pile_kind, moment[0], r.design_stress[0], r.design_strength[0]);
    if (nsit == 2) run.trl += zsgm_line("ZSGM2", r.pile_kind, moment[1], r.design_stress[1], r.design_strength[1]);
    if (verdict == 0) {
      confirm_corrosion_limits(row.t1_max, row.z_min, r.case_code, c.section_method, row.added, depths.corrosion[0],
                               row.section_modulus[2], row.name);
      return true;
    }
  }
  if (last_too_corroded) kit::stop_with_error("(ERROR)-腐食が大きすぎて腐食後の矢板の断面性能が計算できません.");
  // No row passes: the results describe the last row checked, whose failing verdicts
  // NEIRE.TRL, the book and the summary show.
  return false;
}

// The embedment values of the section record, free-earth-support method.
// passed: a section passed the check (Rowe's range is then confirmed).
void assemble_free_earth_embedment(EmbedmentRun& run, bool passed) {
  const NirConditions& c = run.conditions;
  SectionRecord& r = run.section;
  RoweRecord& design = run.rowe[0];
  const bool rowe = c.rowe_switch == 1;
  const int nsit = c.situation_count;
  for (int s = 0; s < nsit; ++s) {
    const EmbedmentRecord& e = run.pairs[s][0].embedment;
    r.seabed_level[s] = e.seabed_level;
    // The balance point lies layer_x below the top of its layer: a layer top at -6.00 and a
    // layer_x of 1.25 give -7.25.
    r.balance_level[s] = e.layer_top_level - e.layer_x;
    r.balance_depth[s] = e.balance_depth;
    r.governing_depth[s] = e.balance_depth;
    if (rowe) apply_rowe_embedment(s, design, e.balance_depth);
  }
  r.governing_seabed_level = r.seabed_level[0];
  if (nsit == 2) {
    // Two situations are compared from one origin, the higher seabed. With seabeds at -5.0 and
    // -5.5 and balance levels at -8.0 and -8.2, the depths become 3.0 and 3.2, so the second
    // situation governs although its own depth is only 2.7.
    r.governing_seabed_level = std::max(r.seabed_level[0], r.seabed_level[1]);
    if (!rowe)
      for (int s = 0; s < 2; ++s) r.governing_depth[s] = r.governing_seabed_level - r.balance_level[s];
  } else {
    r.seabed_level[1] = r.balance_level[1] = r.balance_depth[1] = kNotComputed;
    r.governing_depth[1] = 0.0;
  }
  double compared[2] = {r.governing_depth[0], r.governing_depth[1]};
  if (rowe) {
    for (int s = 0; s < 2; ++s) {
      // Same shift to the higher seabed, applied to the depth that apply_rowe_embedment adopted
      // above. A situation that is not calculated gets 0.0 and cannot govern.
      design.rowe_governing_depth[s] =
          s < nsit ? r.governing_seabed_level - (run.pairs[s][0].embedment.seabed_level - design.depth_adopted[s]) : 0.0;
      compared[s] = design.rowe_governing_depth[s];
    }
    design.governing_situation = 0;
  }
  // Equal depths leave the first situation governing. The lengths below are then taken from that
  // situation's own seabed and not from the common one.
  const int governing = nsit == 2 && compared[1] > compared[0] ? 1 : 0;
  r.required_depth = compared[governing];
  const EmbedmentRecord& e = run.pairs[governing][0].embedment;
  r.pile_top_level = e.pile_top_level;
  r.length_seabed_level = e.seabed_level;
  r.length_balance_depth = e.balance_depth;
  r.balance_length = e.balance_length;
  r.rounded_length = e.rounded_length;
  r.toe_level = e.toe_level;
  if (!rowe) return;
  design.governing_situation = governing;
  if (design.free_earth_governs[governing] == 0) {
    // Rowe's depth ratio asks for more embedment than the balance of moments.
    r.length_balance_depth = design.depth_adopted[governing];
    // For a pile top at 3.0, a seabed at -5.0 and an adopted depth of 3.4 the length is 11.4. With
    // a unit of 0.5 it is rounded up to 11.5, which puts the toe at -8.5. The rounded length must
    // come first, since the toe level is derived from it.
    r.balance_length = r.pile_top_level - (r.length_seabed_level - r.length_balance_depth);
    r.rounded_length = kit::round_up_to_unit(r.balance_length, c.length_unit);
    r.toe_level = r.pile_top_level - r.rounded_length;
  }
  if (passed) confirm_rowe_range(design, nsit);
}

// The embedment values of the section record, deflection-curve method.
void assemble_deflection_embedment(EmbedmentRun& run) {
  const NirConditions& c = run.conditions;
  SectionRecord& r = run.section;
  const int nsit = c.situation_count;
  for (int s = 0; s < nsit; ++s) {
    const DeflectionEmbedmentRecord& d = run.pairs[s][0].deflection_embedment;
    r.seabed_level[s] = d.seabed_level;
    r.balance_level[s] = d.zero_level;
    r.balance_depth[s] = d.required_embedment;
  }
  r.governing_seabed_level = r.seabed_level[0];
  if (nsit == 2) {
    r.governing_seabed_level = std::max(r.seabed_level[0], r.seabed_level[1]);
    for (int s = 0; s < 2; ++s)
      r.governing_depth[s] = r.governing_seabed_level - (r.seabed_level[s] - r.balance_depth[s]);
  } else {
    r.governing_depth[0] = r.balance_depth[0];
    r.seabed_level[1] = r.balance_level[1] = r.balance_depth[1] = kNotComputed;
    r.governing_depth[1] = 0.0;
  }
  const int governing = nsit == 2 && r.governing_depth[1] > r.governing_depth[0] ? 1 : 0;
  r.required_depth = r.governing_depth[governing];
  const DeflectionEmbedmentRecord& d = run.pairs[governing][0].deflection_embedment;
  r.pile_top_level = d.pile_top_level;
  r.length_seabed_level = d.seabed_level;
  r.length_balance_depth = d.required_embedment;
  r.balance_length = d.balance_length;
  r.rounded_length = d.rounded_length;
  r.toe_level = d.toe_level;
}

// Fills the rest of the section record in a fixed order: the method's own lengths, then a toe
// level given by the user, then the safety factors, which must be calculated for the final toe.
void assemble_results(EmbedmentRun& run, bool passed) {
  const NirConditions& c = run.conditions;
  SectionRecord& r = run.section;
  if (c.method == 1) assemble_free_earth_embedment(run, passed);
  else assemble_deflection_embedment(run);
  if (c.toe_given == 1) {
    // A given toe replaces the calculated one without rounding to the length unit: a top at 3.0
    // and a toe at -9.0 give a length of 12.0.
    r.rounded_length = r.pile_top_level - c.given_toe_level;
    r.toe_level = r.pile_top_level - r.rounded_length;
  }
  if (c.method == 1) {
    for (int s = 0; s < c.situation_count; ++s) {
      PairRecords& pair = run.pairs[s][0];
      LoadTable active{}, passive{};
      // The two load tables are scratch space for this call. The results land in pair.embedment,
      // whose block in NEIRE.SIK was written earlier, so they are copied into the section record
      // to be output.
      calc_embedment_safety_factor(pair.embedment_pressures[0], pair.embedment_pressures[1], active, passive,
                                   pair.forces, r.toe_level, pair.embedment);
      r.toe_active_moment[s] = pair.embedment.toe_active_moment;
      r.toe_passive_moment[s] = pair.embedment.toe_passive_moment;
      r.toe_level_of[s] = depth_to_level(pair.embedment.toe_depth);
      r.safety_factor[s] = pair.embedment.safety_factor;
    }
    run.kh_tfsdt = line("%f %f", r.safety_factor[0], r.safety_factor[1]);
  }
  if (c.rowe_switch == 1) {
    // The reduced moments replace the originals only after the section search, because
    // reduce_by_rowe starts from mmax for every row and would otherwise reduce a moment twice.
    r.mmax[0] = r.mmax_rowe[0];
    r.mmax[1] = r.mmax_rowe[1];
  }
}

void write_results(EmbedmentRun& run) {
  const NirConditions& c = run.conditions;
  const SectionRecord& r = run.section;
  const std::string section = write_section_block(titles::kSection, r);
  run.sik += section;
  run.ecj += section;
  run.sik += write_rowe_block(titles::kRowe, run.rowe[0]);
  run.sik += write_rowe_block(titles::kRoweSection, run.rowe[1]);
  if (c.traction_flag == 1) run.sik += write_rowe_block(titles::kRoweTraction, run.rowe[2]);
  // The embedment bottom is the balance level for the free-earth method, and the seabed less the
  // required depth for the other. With one situation the second value is thus 999.9 in the first
  // case and 999.9 - 999.9 = 0 in the second.
  double zneir[2] = {
      c.method == 1 ? r.balance_level[0] : r.seabed_level[0] - r.balance_depth[0],
      c.method == 1 ? r.balance_level[1] : r.seabed_level[1] - r.balance_depth[1]};
  if (c.method == 1 && c.rowe_switch == 1)
    for (int s = 0; s < c.situation_count; ++s)
      if (run.rowe[0].free_earth_governs[s] == 0) zneir[s] = c.seabed_level[s] - run.rowe[0].depth_adopted[s];
  run.trl += line("ZNEIR,%1.3lf,%1.3lf,%1.3lf", zneir[0], zneir[1], r.toe_level);

  write_output(layout::kSikFileName, run.sik);
  write_output(layout::kEcjFileName, run.ecj);
  write_output("NEIRE.TRL", run.trl);
  write_output("KH_TFSDT.DAT", run.kh_tfsdt);

  namespace dat = layout::dat;
  std::string out = write_adopted_width(r.adopted_width);
  const bool seismic = c.situation_count == 2, towing = c.traction_flag == 1;
  // Label 0 marks the first situation, 1 the second and 2 the traction case, for every kind of
  // block in NEIRE.DAT.
  auto labelled = [](const char* text, int label) { return std::string(text) + dat::kLabel[label]; };
  if (c.method == 1) {
    // With Rowe's reduction HIKAE takes the reduced tie reactions.
    auto reaction = [&](int s, int k) {
      const LoadTable& table = run.pairs[s][k].reaction;
      // The lambda returns a copy, so the reduced tie reaction goes into the output alone and the
      // table in the run keeps the unreduced one.
      if (c.rowe_switch != 1) return table;
      LoadTable reduced = table;
      const RoweRecord& rowe = run.rowe[k == 1 ? 0 : k == 2 ? 1 : 2];
      reduced.tie_reaction = rowe.reduced_tie_reaction[s];
      return reduced;
    };
    out += write_reaction_block(labelled(dat::kFreeEarthReaction, 0), reaction(0, 1));
    if (seismic) out += write_reaction_block(labelled(dat::kFreeEarthReaction, 1), reaction(1, 1));
    if (towing) out += write_reaction_block(labelled(dat::kFreeEarthReaction, 2), reaction(0, 3));
    out += write_virtual_seabed_block(labelled(dat::kVirtualSeabed, 0), run.pairs[0][1].virtual_seabed);
    if (seismic) out += write_virtual_seabed_block(labelled(dat::kVirtualSeabed, 1), run.pairs[1][1].virtual_seabed);
    if (towing) out += write_virtual_seabed_block(labelled(dat::kVirtualSeabed, 2), run.pairs[0][3].virtual_seabed);
    out += write_reaction_block(labelled(dat::kFreeEarthSectionReaction, 0), reaction(0, 2));
    if (seismic) out += write_reaction_block(labelled(dat::kFreeEarthSectionReaction, 1), reaction(1, 2));
  } else {
    // Case 0 supplies the blocks that the free-earth branch takes from case 1, which this method
    // skips. Cases 2 and 3 have the same roles in both branches.
    out += write_reaction_block(labelled(dat::kDeflectionReaction, 0), run.pairs[0][0].moment_diagram);
    if (seismic) out += write_reaction_block(labelled(dat::kDeflectionReaction, 1), run.pairs[1][0].moment_diagram);
    if (towing) out += write_reaction_block(labelled(dat::kDeflectionReaction, 2), run.pairs[0][3].moment_diagram);
    out += write_moment_block(labelled(dat::kDeflectionMaxMoment, 0), run.pairs[0][0].deflection_curve);
    if (seismic) out += write_moment_block(labelled(dat::kDeflectionMaxMoment, 1), run.pairs[1][0].deflection_curve);
    if (towing) out += write_moment_block(labelled(dat::kDeflectionMaxMoment, 2), run.pairs[0][3].deflection_curve);
    out += write_reaction_block(labelled(dat::kDeflectionSectionReaction, 0), run.pairs[0][2].moment_diagram);
    if (seismic)
      out += write_reaction_block(labelled(dat::kDeflectionSectionReaction, 1), run.pairs[1][2].moment_diagram);
  }
  write_output(layout::kDatFileName, out);
}

}  // namespace

// Traction adds a fourth load case to the first situation only. The reading loop relies on this
// count to stay in step with the blocks of the load file.
int case_count(const NirConditions& conditions, int situation) {
  return situation == 0 && conditions.traction_flag == 1 ? 4 : 3;
}

// Runs the calculation and hands the complete record to the caller, who owns it. Results are
// written even when no section passes.
std::unique_ptr<EmbedmentRun> run_embedment_calculation_kept() {
  std::unique_ptr<EmbedmentRun> run;
  try {
    run = std::make_unique<EmbedmentRun>();
  } catch (const std::bad_alloc&) {
    kit::stop_with_error("(ERROR)-根入れ長計算用の領域が確保できません.");
  }
  // Old results go before the conditions are read, so that even a run stopped by a bad condition
  // file leaves none behind.
  kit::remove_result_files(kRunResultFiles);
  start_up(*run);
  auto bytes = read_file_bytes(kGairyokFileName);
  if (!bytes) kit::stop_with_error("(ERROR)-外力データファイル(GAIRYOK.DAT)がオープンできません.");
  const NirConditions& c = run->conditions;
  // How the load file is split into blocks depends on the situation count, the traction flag and
  // the method, so the conditions must be read first. The bytes are moved in and must not be used
  // afterwards.
  const kit::handover::GairyokFile gairyok =
      read_gairyok_file(std::move(*bytes), c.situation_count, c.traction_flag, c.method);
  run->gairyok_header = gairyok.header;
  // Both texts are assigned here and only appended to later, so the headers must be in place
  // before the pairs are computed.
  run->ecj = ecj_header(run->conditions);
  run->sik = write_neire_sik_header(run->conditions);

  read_and_compute_pairs(*run, gairyok);

  const bool passed = select_section(*run);
  assemble_results(*run, passed);
  write_results(*run);
  return run;
}

// For callers that need only the files; the record is freed on return.
void run_embedment_calculation() { run_embedment_calculation_kept(); }

}  // namespace kpz::emb
