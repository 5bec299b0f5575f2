/*
 * Carries the anchor pile through its whole calculation: section choice, the fit of protrusion to
 * distance, and the result text. run_anchor_pile_branch must come first, because it creates
 * run.anchor_pile, which the later steps dereference. Once distances exist,
 * adjust_anchor_pile_protrusion either searches for protrusions that meet a given distance or
 * iterates the real protrusion, and write_anchor_pile_results then turns the final record into
 * levels and blocks. The steps share state through run.input.conditions.protrusion, the method's
 * record and the text buffers in run. A trial therefore sets the protrusion before it runs the
 * method or the distance, and the final pass runs again in mode 0 so that record, distances and
 * text agree.
 */
#include "engines/anchorage/anchor_pile.h"

#include <cmath>
#include <limits>

#include "engines/anchorage/case_setup.h"
#include "engines/anchorage/subgrade.h"
#include "engines/anchorage/trl_lines.h"
#include "engines/embedment/levels.h"
#include "engines/kit/engine.h"
#include "engines/kit/handover/hikae_ecj.h"
#include "engines/kit/output_file.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

namespace ho = kit::handover;

constexpr double kDegree = 3.141592653589793 / 180.0;

// True when both effective widths are unset (about 0) or both equal b, within 0.0001. A mix does
// not count: with b = 1.6, widths 1.6 and 1.6 give true, but 0 and 1.6 give false. Forms 4, 8 and
// 9 are false whatever the widths are.
bool per_unit_width_flag(const HkeConditions& c, double b) {
  const int m = c.anchor_pile_form;
  if (m == 4 || m == 8 || m == 9) return false;
  const double g = c.ground_effective_width, a = c.anchorage_effective_width;
  return (g < 0.0001 && a < 0.0001) || (std::fabs(g - b) < 0.0001 && std::fabs(a - b) < 0.0001);
}

emb::SectionSource section_source(const HkeConditions& c) {
  emb::SectionSource s;
  s.kind = c.anchor_pile_form;
  s.u_variety = c.u_pile_variety;
  // The condition arrays have their own counts, and only that many leading entries are in use, so
  // each count must not exceed its array's size.
  s.chosen.assign(c.chosen_piles.begin(), c.chosen_piles.begin() + c.chosen_pile_count);
  s.chosen_added.assign(c.chosen_added_piles.begin(), c.chosen_added_piles.begin() + c.chosen_added_pile_count);
  for (int i = 0; i < c.pipe_count; ++i) {
    const SteelPipeSection& p = c.pipes[i];
    s.pipes.push_back({p.outer_diameter, p.thickness, p.constant, p.inertia, p.modulus, 0.0});
  }
  for (int i = 0; i < c.h_count; ++i) {
    const HSection& h = c.h_sections[i];
    s.h_piles.push_back({h.h, h.b, h.t1, h.t2, h.inertia, h.modulus, 0.0});
  }
  return s;
}

// Fills the setup and the record parts that do not depend on a table row. The order matters: the
// tie forces need the per-unit-width flag, and the section table and corrosion rules need the
// Young's modulus that the material calls leave in section.
void set_up_method(HikaeRun& run, AnchorPileRun& p) {
  const HkeConditions& c = run.input.conditions;
  ChangSetup& s = p.setup;
  ChangRecord& r = p.record;
  // A pointer, not a copy: protrusions changed later in the run's conditions are visible through
  // the setup without building it again. The conditions must therefore stay in place as long as
  // the setup is used.
  s.c = &c;
  // Forms 5 to 7 set the flag, which is handed on below both as non_steel for the material and as
  // not_corroded for the corrosion rules.
  s.pc_flag = c.anchor_pile_form >= 5 && c.anchor_pile_form <= 7 ? 1 : 0;
  p.per_unit_width = per_unit_width_flag(c, run.burden_width);
  s.widths = {c.ground_effective_width, c.anchorage_effective_width, run.burden_width, p.per_unit_width};
  const ByCase reactions{run.reactions[0].line1[0], run.reactions[1].line1[0], run.reactions[2].line1[0]};
  r.tie_force = calc_anchorage_tie_forces(c, run.burden_width, reactions, p.per_unit_width);
  emb::MaterialInputs& m = s.material;
  m.kind = c.anchor_pile_form;
  m.non_steel = s.pc_flag;
  m.grade_switch = c.steel_grade_switch;
  m.yield_given[0] = c.anchor_yield[0];
  m.yield_given[1] = c.anchor_yield[1];
  m.construction_allowable = c.anchor_yield[2];
  m.young_mantissa = c.young_mantissa;
  m.young_exponent = c.young_exponent;
  // Any calc_mode other than 0 overrides the chosen design code with 3.
  const int design_code = c.calc_mode != 0 ? 3 : c.design_code;
  emb::SectionRecord section{};
  // These three calls build on the same section record, so the factors are in place before the
  // strength values are taken, and the values are copied into r only after the last call.
  emb::check_material_switch(design_code, m, section);
  emb::apply_partial_factors(c.anchor_yield_factor.data(), section);
  emb::get_strength_value(design_code, m, section);
  s.table = emb::load_section_table(1, section.young[0], section_source(c));
  for (int k = 0; k < 3; ++k) {
    r.input_factors[k] = section.input_factors[k];
    r.yield_strength[k] = section.yield_strength[k];
    r.resistance[k] = section.design_strength[k];
    r.e_modulus[k] = section.young[k];
  }
  r.kh_factor = c.subgrade_factor;
  r.gamma = c.anchor_analysis_factor;
  emb::CorrosionMaterial& rules = s.corrosion_rules;
  rules.kind = c.anchor_pile_form;
  rules.not_corroded = s.pc_flag;
  rules.young = section.young[0];
  rules.corrosion_switch = c.corrosion_switch;
  rules.significant_digits = c.significant_digits;
  rules.reduction_rate[0] = rules.reduction_rate[1] = c.added_pile_reduction;
}

// Every distance in this file gets its settings here, so trial and final distances differ by exact
// alone: the searches and the iteration pass 1, the adopted results pass 0.
DistanceSetting distance_setting(const HikaeRun& run, int exact, double protrusion) {
  const HkeConditions& c = run.input.conditions;
  DistanceSetting s;
  // Depths are measured from the ground surface when the plane intersection switch is set,
  // otherwise from the tie level.
  s.reference_depth = c.plane_intersection_switch != 0 ? c.ground_surface : c.tie_level_depth;
  s.exact = exact;
  s.ground_below_tie = run.ground_below_tie;
  s.protrusion = protrusion;
  return s;
}

// Goes up to the next whole millimetre: 0.4301 becomes 0.431.
double round_up_3(double p) { return std::ceil(p * 1000.0) / 1000.0; }

// Rounds up rather than to nearest because the search treats the distance as falling when the
// protrusion grows, so a larger value stays on the side that fits. The second case is skipped with
// a situation count of 1, and the third needs both traction flags; skipped entries keep their
// value.
void round_protrusions_up(HkeConditions& c) {
  c.protrusion[0] = round_up_3(c.protrusion[0]);
  if (c.situation_count != 1) c.protrusion[1] = round_up_3(c.protrusion[1]);
  if (c.traction_flag == 1 && c.traction_anchorage_flag == 1) c.protrusion[2] = round_up_3(c.protrusion[2]);
}

// S_k as anchor_side_depth gives it, without its checks of a given protrusion.
double pile_side_depth(const HkeConditions& c, const ChangRecord& r, int k) {
  // With lm1 = 3.0 and a protrusion of 0.4 this gives 0.6 with the flag and 1.0 without. The
  // result can be negative, which adopted_row_distances treats as no longer usable.
  return c.protrusion_flag != 0 ? r.lm1[k] / 3.0 - c.protrusion[k] : r.lm1[k] / 3.0;
}

// The distances at protrusions q with the row the method adopted last, as the
// method (mode 0) and the distance step would compute them, on copies so that the
// run keeps its state; nothing when that row would no longer be adopted at q (its
// checks fail where it passed, or the standard curves cannot be read).
std::optional<ByCase> adopted_row_distances(const HikaeRun& run, std::array<PileDistanceCase, 3>& cases,
                                            const ByCase& q, bool passed) {
  const AnchorPileRun& p = *run.anchor_pile;
  const bool pc = p.setup.pc_flag == 1;
  // The copy carries q because the method reads the conditions as well as the record; the run's
  // own protrusions must not change until a set q has been accepted.
  HkeConditions c = run.input.conditions;
  c.protrusion = q;
  ChangRecord r;
  ChangVerdict v;
  if (p.phri) {
    // Dereferencing copies the whole state; copying the shared pointer would let the trial write
    // into the run's record.
    PhriState s = *p.phri;
    s.record.base.protrusion = q;
    if (calc_phri_cases(c, 0, pc, s, v) != 0) return std::nullopt;
    r = s.record.base;
  } else {
    r = p.record;
    r.protrusion = q;
    std::array<MomentDiagram, 3> diagrams = p.diagrams;
    v = calc_chang_cases(c, 0, pc, r, diagrams);
  }
  // A row that had already failed is not rejected for failing again; otherwise a run without any
  // passing row could never have its protrusions raised. Deflection counts only with
  // displacement_switch 1.
  if (passed && (v.stress_fail || (c.displacement_switch == 1 && v.deflection_fail))) return std::nullopt;
  ByCase d{};
  for (int k = 0; k < 3; ++k) {
    // Cases not in use keep a distance of 0, and the caller skips them by its own case flags.
    if (!anchorage_case(c, k)) continue;
    const double s = pile_side_depth(c, r, k);
    if (s < 0) return std::nullopt;
    // The distance routines write into the record they get, so each case works on a copy and the
    // caller's record stays as it was.
    AnchorDistanceRecord record = *cases[k].record;
    // exact is 0 here, as in the final distances, so that the comparison with the target sees the
    // same rounding as the result.
    const DistanceSetting setting = distance_setting(run, 0, q[k]);
    if (c.anchorage_position_flag != 0)
      converge_fixed_tie_level(c, setting, *cases[k].layers, run.plane_start_depth[k], s, record);
    else
      calc_anchorage_distance(c, setting, *cases[k].layers, run.plane_start_depth[k], s, record);
    d[k] = record.distance;
  }
  return d;
}

// Walks the section table in order. For each row it finds, case by case, the protrusion that meets
// the given distance, then checks the row with all of them together; the first row that passes
// ends the search. The result is left in the conditions' protrusions, which the caller rounds
// before running the method again.
void search_protrusion_chang(HikaeRun& run, std::array<PileDistanceCase, 3>& cases) {
  HkeConditions& c = run.input.conditions;
  AnchorPileRun& p = *run.anchor_pile;
  ChangRecord& r = p.record;
  const bool pc = p.setup.pc_flag == 1, fixed_tie = c.anchorage_position_flag != 0;
  const double z_ref = c.tie_level_depth, target = c.given_distance;
  // The search's own HIKAE.TRL lines would be dropped when the run recreates the
  // file, so it writes none.
  const ByCase steel_resistance = r.resistance;
  for (std::size_t i = 0; i < p.setup.table.size(); ++i) {
    // Each row starts from the resistance saved before the loop, so nothing a former row left
    // there carries over.
    r.resistance = steel_resistance;
    emb::CorrosionDepths depths;
    // A row that cannot be set up is passed over instead of ending the run.
    if (set_up_chang_row(p.setup, i, ByCase{}, r, depths) != 0) continue;
    factor_chang_kh(c, false, r);
    const emb::SectionTableRow& row = p.setup.table[i];
    fill_chang_section_values(c, row, r);
    bool all_found = true;
    for (int k = 0; k < 3 && all_found; ++k) {
      if (!anchorage_case(c, k)) continue;
      // The width of the range to try from 0 upwards, taken from the tie level. With the
      // protrusion flag it is bounded by lm1/3, otherwise by the depth where the plane starts.
      const double w = c.protrusion_flag != 0 ? r.lm1[k] / 3.0 - z_ref : run.plane_start_depth[k] - z_ref;
      // One trial: the method runs at h, because lm1 depends on the protrusion, and the distance
      // is then taken from that lm1.
      auto distance_at = [&](double h) {
        r.protrusion[k] = h;
        calc_chang_cases(c, 1, pc, r, p.diagrams);
        double s = r.lm1[k] / 3.0;
        if (c.protrusion_flag != 0) {
          s -= h;
          if (s < 0) kit::stop_with_error("(ERROR)-計算した突出長がlm1/3を超えました.");
        }
        // anchor_pile_distance reads the protrusion from the conditions, so h is put there for the
        // call and the former value restored. A trial thus leaves no trace in the conditions; only
        // an accepted h is stored below.
        const double saved = c.protrusion[k];
        c.protrusion[k] = h;
        const double d = anchor_pile_distance(run, cases[k], k, s, 1, fixed_tie);
        c.protrusion[k] = saved;
        return d;
      };
      double h = 0;
      all_found = search_case_protrusion(0.0, w, target, distance_at, h);
      if (all_found) {
        // Stored explicitly because a bisection that uses up its passes returns a new midpoint at
        // which the method has not run yet.
        r.protrusion[k] = h;
        c.protrusion[k] = h;
      }
    }
    // One case without a fitting protrusion rules out the row, and the remaining cases are not
    // tried.
    if (!all_found) continue;
    // The trials judged one case at a time, so the method runs once more with every found
    // protrusion in place before the verdict is read.
    const ChangVerdict v = calc_chang_cases(c, 1, pc, r, p.diagrams);
    if (!v.stress_fail && (c.displacement_switch != 1 || !v.deflection_fail)) {
      emb::confirm_corrosion_limits(row.t1_max, row.z_min, r.case_code, c.anchor_pile_form, row.added,
                                    depths.corrosion[1], row.section_modulus[2], row.name);
      return;
    }
  }
  kit::stop_with_error("(ERROR)-全てのケースで指定距離を満足する突出長は検索できません.");
}

// Like Chang's search, from a start value at which the standard curves can be
// read. A trial whose curves cannot be read counts as not satisfied.
void search_protrusion_phri(HikaeRun& run, std::array<PileDistanceCase, 3>& cases) {
  HkeConditions& c = run.input.conditions;
  AnchorPileRun& p = *run.anchor_pile;
  PhriState& st = *p.phri;
  PhriRecord& r = st.record;
  const bool pc = p.setup.pc_flag == 1, fixed_tie = c.anchorage_position_flag != 0;
  const double z_ref = c.tie_level_depth, target = c.given_distance;
  // Infinity lies beyond any finite target, so an unreadable trial misses in the scan, and in the
  // bisection it moves the lower bound up, away from the unreadable protrusion.
  constexpr double kUnreadable = std::numeric_limits<double>::infinity();
  const ByCase steel_resistance = r.base.resistance;
  for (std::size_t i = 0; i < p.setup.table.size(); ++i) {
    r.base.resistance = steel_resistance;
    emb::CorrosionDepths depths;
    if (set_up_phri_row(p.setup, i, ByCase{}, r, depths) != 0) continue;
    const emb::SectionTableRow& row = p.setup.table[i];
    bool all_found = true;
    for (int k = 0; k < 3 && all_found; ++k) {
      if (!anchorage_case(c, k)) continue;
      auto distance_at = [&](double h) {
        r.base.protrusion[k] = h;
        ChangVerdict v;
        if (calc_phri_cases(c, 1, pc, st, v) != 0) return kUnreadable;
        double s = r.base.lm1[k] / 3.0;
        if (c.protrusion_flag != 0) {
          s -= h;
          if (s < 0) kit::stop_with_error("(ERROR)-計算した突出長がlm1/3を超えました.");
        }
        const double saved = c.protrusion[k];
        c.protrusion[k] = h;
        const double d = anchor_pile_distance(run, cases[k], k, s, 1, fixed_tie);
        c.protrusion[k] = saved;
        return d;
      };
      // The start search expects an empty value for unreadable curves, so the infinity that
      // distance_at returns is translated back here.
      const double start = phri_start_protrusion(target, [&](double h) {
        const double d = distance_at(h);
        return d == kUnreadable ? std::optional<double>() : std::optional<double>(d);
      });
      double found = 0;
      // start is taken off the width so that the last trial still ends at the plane start: with
      // start 0.003, plane start 2.0 and z_ref 0.5 the width is 1.497 and the last trial 1.5.
      all_found = search_case_protrusion(start, run.plane_start_depth[k] - z_ref - start, target, distance_at, found);
      if (all_found) {
        r.base.protrusion[k] = found;
        c.protrusion[k] = found;
      }
    }
    if (!all_found) continue;
    ChangVerdict v;
    // Curves readable for each case's own trials must also be readable with all protrusions set;
    // if not, the next row is tried.
    if (calc_phri_cases(c, 1, pc, st, v) != 0) continue;
    if (!v.stress_fail && (c.displacement_switch != 1 || !v.deflection_fail)) {
      emb::confirm_corrosion_limits(row.t1_max, row.z_min, r.base.case_code, c.anchor_pile_form, row.added,
                                    depths.corrosion[1], row.section_modulus[2], row.name);
      p.record = r.base;
      return;
    }
  }
  kit::stop_with_error("(ERROR)-全てのケースで指定距離を満足する突出長は検索できません.");
}

// Copies count + 2 points, so the diagram must hold two entries beyond its count. The depths are
// shifted by the protrusion of the same case.
ho::HikaeMomentCurve curve_of(const MomentDiagram& d, double protrusion) {
  ho::HikaeMomentCurve curve;
  curve.count = curve.second = d.count;
  curve.third = 0;
  for (int j = 0; j < d.count + 2; ++j) curve.points.push_back({d.depth[j] + protrusion, d.second[j], d.moment[j]});
  return curve;
}

// Codes, levels, corrosion and section values, which the Chang and the PHRI
// blocks hold in the same places.
template <class Block>
void copy_common_block_values(const ChangRecord& r, Block& b) {
  // The blocks are flat arrays whose meaning lies in the position alone, so the order in these
  // lists is part of the output format and must match what the block writer expects.
  const int codes[4] = {r.case_code, r.number, r.category, r.added};
  std::copy(codes, codes + 4, b.codes);
  const double levels[5] = {r.top_level, r.tie_level, r.protrusion[0], r.protrusion[1], r.protrusion[2]};
  std::copy(levels, levels + 5, b.levels);
  const double corrosion[7] = {r.corrosion_rate, r.service_life, r.corrosion_total, r.tie_share_width,
                               r.tie_force[0],   r.tie_force[1],  r.tie_force[2]};
  std::copy(corrosion, corrosion + 7, b.corrosion);
  b.name = r.name;
  const double values[10] = {r.z0, r.z0_w, r.i0, r.i0_w, r.z2, r.z2_w, r.i2, r.i2_w, r.z2_raw, r.z2_raw_w};
  std::copy(values, values + 10, b.sections);
  std::copy(r.reduced, r.reduced + 6, b.reduced);
  // Only the first ratio is common; chang_block and phri_block fill the places from 1 on, each
  // with its own layout.
  b.ratios[0] = r.z_ratio;
}

// Flattens Chang's record into the block. Levels and end values are copied as they stand, so
// write_anchor_pile_results has to set them before it calls this.
ho::HikaeChangBlock chang_block(const ChangRecord& r, const std::array<MomentDiagram, 3>& diagrams,
                                const std::array<MomentDiagram, 3>& at_depths) {
  ho::HikaeChangBlock b;
  copy_common_block_values(r, b);
  for (int k = 0; k < 3; ++k)
    for (int st = 0; st < 2; ++st) {
      // Pairs are laid out case by case: case index 1 with st 1 goes to place 3.
      b.kh[2 * k + st] = r.kh[k][st];
      b.kh_factored[2 * k + st] = r.kh_factored[k][st];
      b.kh_design[2 * k + st] = r.kh_design[k][st];
    }
  std::copy(r.kh_factor.begin(), r.kh_factor.end(), b.kh_factor);
  b.kh_switch = r.kh_switch;
  const double inputs[5] = {r.kh_input, r.e0[0], r.e0[1], r.pile_width[0], r.pile_width[1]};
  std::copy(inputs, inputs + 5, b.kh_inputs);
  for (int k = 0; k < 3; ++k) {
    // Places 1 to 3 take beta1, 4 to 6 beta2 and 7 to 9 the largest moments, after the common
    // ratio in place 0.
    b.ratios[1 + k] = r.beta1[k];
    b.ratios[4 + k] = r.beta2[k];
    b.ratios[7 + k] = r.m_max[k];
    b.per_case[0][k] = r.stress[k];
    b.per_case[1][k] = r.gamma[k];
    b.per_case[2][k] = r.input_factors[k];
    b.per_case[3][k] = r.yield_strength[k];
    b.per_case[4][k] = r.resistance[k];
    b.lm1[k] = r.lm1[k];
    b.embedment[k] = r.embedment[k];
    b.lengths[k] = r.length_below_tie[k];
    b.ends[3 + k] = r.top_deflection[k];
    b.slopes[k] = r.top_slope[k];
    b.slopes[3 + k] = r.e_modulus[k];
  }
  b.one = r.one;
  std::copy(r.coefficients, r.coefficients + 5, b.coefficients);
  b.lengths[3] = r.governing_length;
  const double pile[4] = {r.top_to_tie, r.governing_copy, r.pile_length, r.pile_length_rounded};
  std::copy(pile, pile + 4, b.pile_lengths);
  std::copy(r.end_values, r.end_values + 3, b.ends);
  const double widths[8] = {r.width[0],     r.width[1],     r.width_factor[0], r.width_factor[1],
                            r.pc_values[0], r.pc_values[1], r.pc_values[2],    r.pc_values[3]};
  std::copy(widths, widths + 8, b.widths);
  for (int k = 0; k < 3; ++k) {
    // Places 0 to 2 hold the method's own diagrams, 3 to 5 the moments at set depths for the same
    // cases.
    b.curves[k] = curve_of(diagrams[k], r.protrusion[k]);
    b.curves[3 + k] = curve_of(at_depths[k], r.protrusion[k]);
  }
  return b;
}

ho::HikaePhriBlock phri_block(const PhriRecord& p) {
  const ChangRecord& r = p.base;
  ho::HikaePhriBlock b;
  copy_common_block_values(r, b);
  b.k[0] = p.k_base;
  for (int k = 0; k < 3; ++k) {
    b.k[1 + k] = p.k_factor[k];
    b.k[4 + k] = p.k_factored[k];
    b.k_design[k] = p.k_design[k];
    // Two kb values per case follow the common ratio: case index 0 fills places 1 and 2, case
    // index 2 fills 5 and 6.
    b.ratios[1 + 2 * k] = p.kb[k][0];
    b.ratios[2 + 2 * k] = p.kb[k][1];
    b.per_case[0][k] = r.m_max[k];
    b.per_case[1][k] = r.stress[k];
    b.per_case[2][k] = r.gamma[k];
    b.per_case[3][k] = r.input_factors[k];
    b.per_case[4][k] = r.yield_strength[k];
    b.per_case[5][k] = r.resistance[k];
    b.lm1[k] = r.lm1[k];
    b.embedment[k] = r.embedment[k];
    b.lengths[k] = r.length_below_tie[k];
    b.ends[3 + k] = p.deflection[k];
    b.slopes[k] = p.slope[k];
    b.slopes[3 + k] = r.e_modulus[k];
  }
  b.coefficients[0] = r.one;
  std::copy(r.coefficients, r.coefficients + 5, b.coefficients + 1);
  std::copy(p.ei, p.ei + 4, b.ei);
  b.lengths[3] = r.governing_length;
  const double pile[4] = {r.top_to_tie, r.governing_copy, r.pile_length, r.pile_length_rounded};
  std::copy(pile, pile + 4, b.pile_lengths);
  std::copy(r.end_values, r.end_values + 3, b.ends);
  const double widths[8] = {r.width[0],     r.width[1],     r.width_factor[0], r.width_factor[1],
                            r.pc_values[0], r.pc_values[1], r.pc_values[2],    r.pc_values[3]};
  std::copy(widths, widths + 8, b.widths);
  return b;
}

// Per case of the anchorage and E I reduction j, the pair (B1 before corrosion, B2 after).
ho::HikaePhriProtrusionBlock phri_protrusion_block(const HkeConditions& c, const PhriState& s) {
  ho::HikaePhriProtrusionBlock block;
  for (int k = 0; k < 3; ++k) {
    // Unused cases add no group at all, so the block holds two groups for each case in use and a
    // group's index alone does not tell its case.
    if (!anchorage_case(c, k)) continue;
    const PhriLookupRecord& look = s.lookup[k];
    const PhriLogRecord& g = s.logs[k];
    for (int j = 0; j < 2; ++j) {
      // The four stored values run through both reductions before corrosion, then both after it.
      // So j = 0 picks entries 0 and 2, and j = 1 picks 1 and 3.
      const int x[2] = {j, 2 + j};
      ho::HikaePhriProtrusionGroup o;
      // Writes four numbers, a and b of the first picked row and then of the second. column counts
      // from 1, hence the subtraction; out must have room for all four.
      auto rows = [&](double* out, int column) {
        for (int q = 0; q < 2; ++q) {
          *out++ = look.rows[x[q]].a[column - 1];
          *out++ = look.rows[x[q]].b[column - 1];
        }
      };
      auto pair = [&](double* out, const double (&values)[4]) {
        out[0] = values[x[0]];
        out[1] = values[x[1]];
      };
      pair(o.log_ts, look.log_ts);
      rows(o.columns_1_3, 1);
      rows(o.columns_1_3 + 4, 3);
      rows(o.columns_4_5, 4);
      rows(o.columns_4_5 + 4, 5);
      // Column 7 comes before column 2 here, as the field name says; sorting them would swap
      // values in the output.
      rows(o.columns_7_2, 7);
      rows(o.columns_7_2 + 4, 2);
      rows(o.column_6, 6);
      // h0 and kb do not vary with the reduction, so both groups of a case repeat them.
      o.h0_ei[0] = g.h0;
      o.h0_ei[1] = g.log_h0;
      pair(o.h0_ei + 2, g.ei);
      pair(o.h0_ei + 4, g.log_ei);
      o.kb_g_h[0] = g.kb[0];
      o.kb_g_h[1] = g.kb[1];
      o.kb_g_h[2] = g.log_kb[0];
      o.kb_g_h[3] = g.log_kb[1];
      pair(o.kb_g_h + 4, g.g);
      pair(o.kb_g_h + 6, g.h);
      pair(o.j_i_3_4, g.j);
      pair(o.j_i_3_4 + 2, g.i);
      pair(o.j_i_3_4 + 4, g.col3);
      pair(o.j_i_3_4 + 6, g.col4);
      pair(o.columns_5_7_2_6, g.col5);
      pair(o.columns_5_7_2_6 + 2, g.col7);
      pair(o.columns_5_7_2_6 + 4, g.col2);
      pair(o.columns_5_7_2_6 + 6, g.col6);
      pair(o.p_3_4_5_7, g.p3);
      pair(o.p_3_4_5_7 + 2, g.p4);
      pair(o.p_3_4_5_7 + 4, g.p5);
      pair(o.p_3_4_5_7 + 6, g.p7);
      pair(o.p2, g.p2);
      pair(o.m_lm1_y5_slope, g.m);
      pair(o.m_lm1_y5_slope + 2, g.lm1);
      pair(o.m_lm1_y5_slope + 4, g.y5);
      pair(o.m_lm1_y5_slope + 6, g.slope);
      pair(o.y2, g.y2);
      block.groups.push_back(o);
    }
  }
  return block;
}

// The pile width after corrosion (m) of the row the method ended with.
std::string width_line(const ChangRecord& r) { return kit::format_line("%f", r.pile_width[1]); }

// The protrusion search and the actual-protrusion iteration run the method again and
// may end with another row: the width line carries the row adopted last.
void rewrite_width_line(HikaeRun& run, const ChangRecord& adopted) {
  const AnchorPileRun& p = *run.anchor_pile;
  // The saved offset holds only while nothing before it in run.ecj changes length; text appended
  // after the line does no harm. The replaced span includes the CR LF, so the new line must bring
  // its own.
  const std::size_t end = run.ecj.find("\r\n", p.width_line_at);
  run.ecj.replace(p.width_line_at, end + 2 - p.width_line_at, width_line(adopted));
}

}  // namespace

// Chooses the method by whether a PHRI state exists. The method text goes to run.trl on every
// call, so callers that repeat the run clear it first. False does not mean an empty result: the
// record is still filled.
bool run_anchor_pile_method(HikaeRun& run, int mode) {
  AnchorPileRun& p = *run.anchor_pile;
  bool passed = false;
  int result = 0;
  if (p.phri) {
    result = calc_anchor_pile_phri(p.setup, run.input.conditions, mode, run.trl, *p.phri, passed);
    p.record = p.phri->record.base;
  } else {
    result = calc_anchor_pile_chang(p.setup, mode, run.trl, p.record, p.diagrams, passed);
  }
  if (result == 1) kit::stop_with_error("(ERROR)-腐食が大きすぎて腐食後の矢板の断面性能が計算できません.");
  // No row passes: the record holds the last row checked, whose failing verdicts
  // HIKAE.TRL, the book and the summary show.
  return passed;
}

double phri_lateral_constant(const HkeConditions& c) {
  double k = 0.0;
  if (c.subgrade_method == 1)
    k = c.subgrade_value;
  else if (c.subgrade_method == 2)
    k = calc_kh_from_n(c.anchor_pile_method == 1 ? 3 : 2, c.n_value);
  else
    kit::stop_with_error("(ERROR)-横抵抗定数(Kc,Ks)が計算できません.");
  // The limit also stops a negative constant, whether it was given or derived from N.
  if (k < 0.0001) kit::stop_with_error("(ERROR)-横抵抗定数(Kc,Ks)が0.0となっています.");
  return k;
}

// Methods 1 and 2 take the PHRI path and 3 takes Chang's; anything else stops before any state is
// created.
void run_anchor_pile_branch(HikaeRun& run) {
  HkeConditions& c = run.input.conditions;
  if (c.anchor_pile_method < 1 || c.anchor_pile_method > 3)
    kit::stop_with_error("(ERROR)-指定された控え矢板計算SWでは控え工が計算できません.");
  if (run.ground_below_tie == 1 && c.anchorage_position_flag == 1) {
    // With the tie position fixed and the ground below the tie, the protrusion follows directly:
    // ground surface 1.2 and tie 0.5 give 0.7 for all three cases. It has to be set before the
    // first run, and a value from 0.0001 up in a case in use also keeps the later distance search
    // from starting.
    const double p = c.ground_surface - c.anchor_pile_tie;
    if (p > 0) c.protrusion = {p, p, p};
  }
  run.anchor_pile = std::make_shared<AnchorPileRun>();
  AnchorPileRun& p = *run.anchor_pile;
  set_up_method(run, p);
  if (c.anchor_pile_method != 3) {
    p.phri = std::make_shared<PhriState>();
    PhriState& s = *p.phri;
    s.decimals = run.phri_decimals;
    s.coefficients = phri_coefficients(c.anchor_pile_method);
    // Copied after set_up_method, so the PHRI record starts with the same forces, strengths and
    // factors as Chang's.
    s.record.base = p.record;
    PhriRecord& r = s.record;
    r.k_base = phri_lateral_constant(c);
    r.k_factor = c.subgrade_factor;
    for (int k = 0; k < 3; ++k) {
      // The reduction works on the value already rounded to one decimal: base 1000 with factor
      // 0.85 gives 850.0, and three quarters of it 637.5.
      r.k_factored[k] = kit::round_to_decimals(r.k_factor[k] * r.k_base, 1);
      r.k_design[k] =
          c.k_reduction_switch == 1 ? kit::round_to_decimals(3.0 * r.k_factored[k] / 4.0, 1) : r.k_factored[k];
    }
  }
  run_anchor_pile_method(run, 0);
  // The offset must be taken before the line is appended, since rewrite_width_line starts from it.
  p.width_line_at = run.ecj.size();
  run.ecj += width_line(p.record);
}

double anchor_side_depth(const HkeConditions& c, const ChangRecord& r, const std::array<double, 3>& plane_start,
                         int k) {
  const double p = c.protrusion[k];
  if (c.protrusion_flag != 0) {
    // A protrusion of exactly lm1/3 is accepted and gives a depth of 0; only a negative rest ends
    // the run.
    const double s = r.lm1[k] / 3.0 - p;
    if (s < 0) kit::stop_with_error("(ERROR)-指定した突出長がlm1/3を超えました.");
    return s;
  }
  // Without the flag the protrusion does not shorten the depth, but it may not go beyond the plane
  // start of its case.
  if (p > 0 && p > plane_start[k]) kit::stop_with_error("(ERROR)-指定した突出長が矢板の突出部分を超えました.");
  return r.lm1[k] / 3.0;
}

// Uses the protrusion found in the conditions, so a caller testing another value has to store it
// there first. The case's record is overwritten on every call and therefore holds the last
// distance computed; both pointers in dc must be set.
double anchor_pile_distance(HikaeRun& run, PileDistanceCase& dc, int k, double s, int exact, bool fixed_tie) {
  HkeConditions& c = run.input.conditions;
  const DistanceSetting setting = distance_setting(run, exact, c.protrusion[k]);
  if (fixed_tie)
    converge_fixed_tie_level(c, setting, *dc.layers, run.plane_start_depth[k], s, *dc.record);
  else
    calc_anchorage_distance(c, setting, *dc.layers, run.plane_start_depth[k], s, *dc.record);
  return dc.record->distance;
}

std::vector<double> protrusion_trials(double s, double w) {
  // With s = 0 and w = 0.25, n is 2: the trials are 0, 0.1 and 0.2, and the line after the loop
  // adds 0.25 so the end of the range is tried too. A width of 0 gives the single trial s.
  const int n = static_cast<int>(std::floor(w / 0.1));
  std::vector<double> trials;
  for (int j = 0; j <= n; ++j) trials.push_back(s + 0.1 * j);
  if (0.1 * n < w) trials.push_back(s + w);
  return trials;
}

bool search_case_protrusion(double s, double w, double target, const std::function<double(double)>& distance_at,
                            double& h) {
  const std::vector<double> trials = protrusion_trials(s, w);
  // lower follows the last trial that missed, so at the first hit the two neighbours enclose the
  // target: a miss at 0.3 and a hit at 0.4 start the bisection at 0.35.
  double lower = s;
  std::size_t hit = trials.size();
  for (std::size_t i = 0; i < trials.size(); ++i) {
    if (distance_at(trials[i]) <= target) {
      hit = i;
      break;
    }
    lower = trials[i];
  }
  if (hit == trials.size()) return false;
  h = trials[hit];
  // With no miss below it there is nothing to bisect, and the start value itself is the answer.
  if (hit == 0) return true;
  double upper = trials[hit];
  h = (lower + upper) / 2.0;
  for (int pass = 0; pass < 50; ++pass) {
    const double d = distance_at(h);
    // The stop applies on either side of the target, so the accepted distance may lie up to 0.0005
    // beyond it.
    if (std::fabs(target - d) < 0.0005) break;
    (target >= d ? upper : lower) = h;
    h = (lower + upper) / 2.0;
  }
  return true;
}

double phri_start_protrusion(double target, const std::function<std::optional<double>(double)>& distance_at) {
  for (int pass = 0; pass < 100; ++pass) {
    const double h = pass * 0.001;
    const std::optional<double> d = distance_at(h);
    if (!d) continue;
    // Readable at 0 but too far: the search goes on, because a start above 0 is wanted unless 0
    // already fits. From the second pass on, the first readable value is returned whether it fits
    // or not.
    if (pass == 0) {
      if (*d <= target) return 0.0;
      continue;
    }
    if (*d <= target)
      kit::show_warning_notice("ﾒｯｾｰｼﾞ", "突出長なしで計算した距離と、指定した距離が非常に近いため、これ以上調整できません.");
    return h;
  }
  kit::stop_with_error("(ERROR)-0.0～0.1の範囲でも指定した logＴs が基準曲線表内に収まっていません.");
}

// Compares whole millimetres, as printed: against a target of 12.345, a distance of 12.3454 fits
// and 12.346 does not.
bool distance_fits(double d, double target) { return std::lround(d * 1000.0) <= std::lround(target * 1000.0); }

std::optional<ByCase> raise_protrusions_to_fit(
    const ByCase& protrusion, const ByCase& distance, const std::array<bool, 3>& cases, double target,
    const std::function<std::optional<ByCase>(const ByCase&)>& distances_at) {
  ByCase q = protrusion, d = distance;
  // The fit is tested before the step limit, so the distances after the hundredth raise are still
  // examined.
  for (int step = 0;; ++step) {
    bool fits = true;
    for (int k = 0; k < 3; ++k)
      if (cases[k] && !distance_fits(d[k], target)) fits = false;
    if (fits) return q;
    if (step == 100) return std::nullopt;
    // Cases that fit keep their protrusion while others rise. Rounding after each step keeps the
    // values on whole millimetres instead of letting addition errors build up.
    for (int k = 0; k < 3; ++k)
      if (cases[k] && !distance_fits(d[k], target)) q[k] = kit::round_to_decimals(q[k] + 0.001, 3);
    const std::optional<ByCase> next = distances_at(q);
    if (!next) return std::nullopt;
    d = *next;
  }
}

double iterate_actual_protrusion(double p, const std::function<double(double)>& next) {
  double previous = p;
  for (int pass = 0; pass < 50; ++pass) {
    const double q = next(p);
    // Returns p, not q, since p is the value next last ran with and the caller's state belongs to
    // it: from 1.000, a result of 1.003 ends the iteration with 1.000.
    if (std::fabs(q - p) < 0.005 || std::fabs(q - previous) < 0.005) return p;
    p = previous = q;
  }
  kit::stop_with_error("(ERROR)-地表面から上の実際の突出長が決定しませんでした.");
}

void adjust_anchor_pile_protrusion(HikaeRun& run, std::array<PileDistanceCase, 3>& cases, ByCase& distance) {
  HkeConditions& c = run.input.conditions;
  AnchorPileRun& p = *run.anchor_pile;
  // One protrusion in a case in use is enough to rule out the search for all cases.
  bool protrusion_given = false;
  for (int k = 0; k < 3; ++k)
    if (anchorage_case(c, k) && c.protrusion[k] >= 0.0001) protrusion_given = true;
  const bool fixed_tie = c.anchorage_position_flag != 0;
  if (c.plane_intersection_switch == 0 && !protrusion_given && c.distance_given == 1 && c.given_distance > 0) {
    if (p.phri)
      search_protrusion_phri(run, cases);
    else
      search_protrusion_chang(run, cases);
    round_protrusions_up(c);
    // Runs the method afresh over the whole table with the rounded protrusions, so it may adopt
    // another row than the search did, and refreshes the distances to match. The text is cleared
    // first so that it holds this run alone.
    auto compute = [&] {
      run.trl.clear();
      const bool passed = run_anchor_pile_method(run, 0);
      for (int k = 0; k < 3; ++k) {
        if (!anchorage_case(c, k)) continue;
        const double s = pile_side_depth(c, p.record, k);
        distance[k] = anchor_pile_distance(run, cases[k], k, s, 0, fixed_tie);
      }
      return passed;
    };
    // Whether a row passed is kept because the raising step may only demand passing checks from a
    // row that had them.
    const bool passed = compute();
    const std::array<bool, 3> searched{anchorage_case(c, 0), anchorage_case(c, 1), anchorage_case(c, 2)};
    const std::optional<ByCase> raised =
        raise_protrusions_to_fit(c.protrusion, distance, searched, c.given_distance,
                                 [&](const ByCase& q) { return adopted_row_distances(run, cases, q, passed); });
    // When nothing was raised, or no fit was found within the steps, the results of the first
    // compute stand. Otherwise the method has to run again, as the raising worked on copies.
    if (raised && *raised != c.protrusion) {
      c.protrusion = *raised;
      compute();
    }
    return;
  }
  // The iteration applies with the ground below the tie and a tie position that is not fixed;
  // otherwise the distances are already final.
  if (run.ground_below_tie != 1 || fixed_tie) return;
  const double g = c.ground_surface, slope = std::tan(c.tie_angle_section * kDegree);
  for (int k = 0; k < 3; ++k) {
    if (!anchorage_case(c, k)) continue;
    // The inclined tie drops by slope times distance on its way to the pile, and what remains up
    // to the ground depth is protrusion: 2.0 - 0.1 * 12 = 0.8. A negative rest means no
    // protrusion, hence the floor of 0.
    const double start = std::max(g - slope * distance[k], 0.0);
    c.protrusion[k] = iterate_actual_protrusion(start, [&](double h) {
      // Set before the method and the distance, both of which work from the conditions. Cases
      // settle in order, so a later case runs with the earlier ones already fixed.
      c.protrusion[k] = h;
      run_anchor_pile_method(run, 1);
      const double d = anchor_pile_distance(run, cases[k], k, p.record.lm1[k] / 3.0, 1, false);
      return std::max(g - slope * d, 0.0);
    });
  }
  // Drops the text of the iteration passes; the run after the rounding writes the lines that
  // remain, and the distances are then taken from that run's record.
  run.trl.clear();
  round_protrusions_up(c);
  run_anchor_pile_method(run, 0);
  for (int k = 0; k < 3; ++k)
    if (anchorage_case(c, k)) distance[k] = anchor_pile_distance(run, cases[k], k, p.record.lm1[k] / 3.0, 0, false);
}


void write_anchor_pile_results(HikaeRun& run, double design_distance) {
  const HkeConditions& c = run.input.conditions;
  AnchorPileRun& p = *run.anchor_pile;
  // A reference into the record the method owns, so the levels set below reach the block builders
  // without another copy.
  ChangRecord& r = p.phri ? p.phri->record.base : p.record;
  // The tie's depth at the pile: given when the position is fixed, otherwise its drop over the
  // design distance.
  const double a = c.anchorage_position_flag != 0 ? c.anchor_pile_tie
                                                  : std::tan(c.tie_angle_section * kDegree) * design_distance;
  const double top = emb::depth_to_level(a - c.length_from_anchorage_top);
  const double tie_level = top - c.length_from_anchorage_top;
  // A given embedment replaces the calculated rounded length, so the length below equals whichever
  // of the two was used.
  const double toe = c.embedment_given == 1 ? top - c.given_embedment : top - r.pile_length_rounded;
  const double length = top - toe;
  r.top_level = top;
  r.tie_level = tie_level;
  // The proposed model takes the toe level as the third end value.
  r.end_values[0] = top;
  r.end_values[1] = length;
  r.end_values[2] = toe;
  std::array<MomentDiagram, 3> at_depths{};
  // Needed for the second set of curves in Chang's block; the PHRI block has no curves.
  if (!p.phri)
    for (int k = 0; k < 3; ++k) calc_chang_moments_at_depths(c, k, r, at_depths[k]);
  run.trl += trl::hneir(top - (c.length_from_anchorage_top + r.length_below_tie[0]),
                        top - (c.length_from_anchorage_top + r.length_below_tie[1]),
                        top - (c.length_from_anchorage_top + r.length_below_tie[2]), length);
  run.kh_hfsdt += trl::kh_hfsdt_value(tie_level);
  run.kh_hfsdt += trl::kh_hfsdt_value(r.lm1[1] / 2.0 + r.protrusion[1]);
  // Done here because r is now final, after every repeat of the method.
  rewrite_width_line(run, r);
  if (p.phri) {
    p.record = r;
    const std::string block = ho::write_hikae_ecj_phri(phri_block(p.phri->record));
    run.sik += block;
    run.ecj += block;
    // The protrusion block goes to run.sik alone, whereas the method block goes to both outputs.
    run.sik += ho::write_hikae_sik_phri_protrusion(phri_protrusion_block(c, *p.phri));
    return;
  }
  const std::string block = ho::write_hikae_ecj_chang(chang_block(r, p.diagrams, at_depths));
  run.sik += block;
  run.ecj += block;
}

}  // namespace kpz::hke
