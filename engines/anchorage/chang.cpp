/*
 * Picks an anchor pile section by treating the pile as an elastic beam in the ground, loaded by
 * the tie force at its head. calc_anchor_pile_chang walks the section table and stops at the first
 * row that passes. For each row, set_up_chang_row gives corrosion, widths and kh, factor_chang_kh
 * the design kh, and fill_chang_section_values Z and EI; calc_chang_cases needs all of these, so
 * the order is fixed. Results gather in one ChangRecord that is reused from row to row.
 * calc_chang_moments_at_depths reads the beta left there and so comes last.
 */
#include "engines/anchorage/chang.h"

#include <cmath>

#include "engines/anchorage/case_setup.h"
#include "engines/anchorage/trl_lines.h"
#include "engines/embedment/levels.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

using kit::round_to_decimals;

constexpr double kPi = 3.141592653589793;
constexpr double kStep = 0.5;  // diagram rows every 0.5 m

// The diagram needs room for its rows and the maximum-moment row after them, and
// the hand-over writes two rows past the count.
void check_diagram_room(int rows) {
  if (rows + 2 > kMaxDiagramRows)
    kit::stop_with_error(
        "(ERROR)-モーメント図の点数が150点を超えます.突出長と根入れ長が検討範囲を超えていないか確認してください.");
}

// Steps of 0.5 m over a length, the last one the remainder: the count of steps.
int step_count(double length) {
  // 2.3 m gives 4 full steps and one of 0.3, so 5; 2.0 m gives 4. The threshold keeps a remainder
  // of mere rounding noise from adding a step.
  int n = static_cast<int>(std::floor(length / kStep));
  if (std::fmod(length, kStep) > 0.00001) ++n;
  return n;
}

// The cap puts the last row exactly on the end of the length.
double next_position(double position, double end) { return std::min(position + kStep, end); }

}  // namespace

// Two stiffness sets are in play: b1, from kh and EI of the first, fixes the embedment and the
// first moment zero, while b2, from the second, fixes moments, deflection and slope. Diagram
// depths count from the ground surface, positive downwards. kh_design, both EI values and, unless
// pc, z_design must be filled before the call.
void calc_chang_case(const HkeConditions& c, int k, int mode, bool pc, ChangRecord& r, MomentDiagram& d) {
  const double h = r.tie_force[k], h0 = r.protrusion[k];
  // β = (kh B / 4EI)^(1/4)
  const double b1 = round_to_decimals(std::sqrt(std::sqrt(r.kh_design[k][0] * r.width[0] / 4.0 / r.ei1)), 3);
  const double b2 = round_to_decimals(std::sqrt(std::sqrt(r.kh_design[k][1] * r.width[1] / 4.0 / r.ei2)), 3);
  // A kh of 0 (an N of 0, say) leaves no beta: every length would be infinite.
  if (!(b1 > 0.0) || !(b2 > 0.0) || !std::isfinite(b1) || !std::isfinite(b2))
    kit::stop_with_error("(ERROR)-横方向地盤反力係数(Kh)が0.0となっています.");
  r.beta1[k] = b1;
  r.beta2[k] = b2;
  d = MomentDiagram{};
  // b2 is per metre; dividing by 100 makes it per centimetre, so that the deflection comes out in
  // cm.
  const double cm3 = 10000.0 * emb::power_int(b2 / 100.0, 3), cm2 = 10000.0 * emb::power_int(b2 / 100.0, 2);
  double lm1 = 0.0, max_depth = 0.0;
  int row = 0;
  // So small a protrusion is treated as none, because the general Mmax below divides by h0 and
  // would become 0/0. The 0.3224 is that formula's value at J = 1: e^(-π/4)·√2/2.
  if (h0 < 0.0001) {
    r.m_max[k] = round_to_decimals(0.3224 * h / b2, 3);  // Mmax = 0.3224 H / β
    lm1 = kPi / b1;                                      // first zero of M at βx = π
    r.embedment[k] = round_to_decimals(c.embedment_factor / b1, 3);
    r.length_below_tie[k] = r.embedment[k];
    r.top_deflection[k] = round_to_decimals(h / 2.0 / r.ei2 / cm3, 3);  // y = H / (2EIβ³), cm
    r.top_slope[k] = h / 2.0 / r.ei2 / cm2;
    const int n = step_count(r.embedment[k]);
    check_diagram_room(n + 1);
    double x = 0.0;
    for (int j = 0; j <= n; ++j) {
      if (j > 0) x = next_position(x, r.embedment[k]);
      d.depth[row] = x;
      d.moment[row++] = round_to_decimals(-(h / b2) * std::exp(-b2 * x) * std::sin(b2 * x), 3);
    }
    // Without protrusion the moment e^(-βx)·sin βx peaks at βx = π/4.
    max_depth = kPi / 4.0 / b2;
  } else {
    const double j_value = 1.0 + 2.0 * b2 * h0;
    // Mmax = H √(J² + 1) / (2β) e^(−atan(1/J)), J = 1 + 2βh0
    r.m_max[k] =
        round_to_decimals(std::exp(-std::atan(1.0 / j_value)) * h * h0 * std::sqrt(j_value * j_value + 1.0) /
                              (2.0 * b2 * h0),
                          3);
    // The arctangent of a negative number is negative, so π is added to reach the first zero below
    // ground. For b1·h0 = 1 it is (-0.464 + 3.142) / b1 = 2.678 / b1.
    lm1 = (std::atan(-b1 * h0 / (b1 * h0 + 1.0)) + kPi) / b1;
    r.embedment[k] = round_to_decimals(c.embedment_factor / b1, 3);
    r.length_below_tie[k] = h0 + r.embedment[k];
    const double head = 1.0 + b2 * h0;
    // At h0 = 0 the bracket is 1.5, and over 3 that gives the H/2 of the branch above, so the two
    // formulas join.
    r.top_deflection[k] = round_to_decimals(h * (head * head * head + 0.5) / 3.0 / r.ei2 / cm3, 3);
    r.top_slope[k] = h * head * head / 2.0 / r.ei2 / cm2;
    const int above = step_count(h0), below = step_count(r.embedment[k]);
    check_diagram_room(above + 1 + below);
    // Rows above ground run from the load point at -h0 to the surface at 0, both included, with
    // the moment growing linearly to -H·h0.
    double s = -h0;
    for (int j = 0; j <= above; ++j) {
      if (j > 0) s = next_position(s, 0.0);
      d.depth[row] = s;
      d.moment[row++] = round_to_decimals(-h * (h0 + s), 3);
    }
    double x = 0.0;
    // Starts at 1 because the loop above has already written the surface row, where both formulas
    // give -H·h0.
    for (int j = 1; j <= below; ++j) {
      x = next_position(x, r.embedment[k]);
      d.depth[row] = x;
      d.moment[row++] = round_to_decimals(-(h / b2) * std::exp(-b2 * x) *
                                              ((b2 * h0 + 1.0) * std::sin(b2 * x) + b2 * h0 * std::cos(b2 * x)),
                                          3);
    }
    max_depth = std::atan(1.0 / j_value) / b2;
  }
  r.lm1[k] = mode == 0 ? round_to_decimals(lm1, 3) : lm1;
  // 1e6 turns kN·m into N·mm and 1000 turns cm3 into mm3: 150 kN·m on 1000 cm3 is 150 N/mm2 with a
  // gamma of 1. A pc pile gets no stress, since its moment is compared directly.
  if (!pc) r.stress[k] = round_to_decimals(r.m_max[k] * r.gamma[k] * 1e6 / r.z_design / 1000.0, 1);
  // The maximum goes to index count, just past the counted rows, so a loop over count does not
  // meet it. Its sign is negative like that of the other rows.
  d.count = row;
  d.depth[row] = max_depth;
  d.moment[row] = -r.m_max[k];
}

ChangVerdict calc_chang_cases(const HkeConditions& c, int mode, bool pc, ChangRecord& r,
                              std::array<MomentDiagram, 3>& diagrams) {
  const bool run[3] = {true, c.situation_count != 1, c.traction_flag == 1 && c.traction_anchorage_flag == 1};
  ByCase check{};
  for (int k = 0; k < 3; ++k) {
    if (!run[k]) continue;
    calc_chang_case(c, k, mode, pc, r, diagrams[k]);
    // For pc the resistance is a moment, otherwise a stress, so the compared value has to match. A
    // case not run leaves 0 here.
    check[k] = pc ? r.m_max[k] : r.stress[k];
  }
  r.governing_length = r.length_below_tie[0] > r.length_below_tie[1] ? r.length_below_tie[0] : r.length_below_tie[1];
  if (run[2] && r.governing_length < r.length_below_tie[2]) r.governing_length = r.length_below_tie[2];
  r.top_to_tie = c.length_from_anchorage_top;
  r.governing_copy = r.governing_length;
  r.pile_length = r.top_to_tie + r.governing_copy;
  r.pile_length_rounded = kit::round_up_to_unit(r.pile_length, c.embedment_unit);
  ChangVerdict v;
  for (int k = 0; k < 3; ++k) {
    // A value equal to its limit passes. The deflection verdict is set whatever the displacement
    // switch says; calc_anchor_pile_chang decides whether it counts.
    if (check[k] > r.resistance[k]) v.stress_fail = true;
    if (r.top_deflection[k] > c.allowable_displacement[k]) v.deflection_fail = true;
  }
  return v;
}

// Needs width_factor from set_up_chang_row. Index 0 of the row goes with the first width factor
// and index 2 with the second, and the pairs must not be mixed, as EI and Z here feed
// calc_chang_case.
void fill_chang_section_values(const HkeConditions& c, const emb::SectionTableRow& row, ChangRecord& r) {
  r.added = row.added;
  r.number = row.number;
  r.name = row.name;
  r.pc_values[0] = row.pc_value;
  r.pc_values[1] = row.pc_port_values[0];
  r.pc_values[2] = row.pc_port_values[1];
  r.pc_values[3] = row.pc_port_values[0];
  r.z0 = row.section_modulus[0];
  r.i0 = row.inertia[0];
  r.z2 = row.section_modulus[2];
  r.i2 = row.inertia[2];
  r.z2_raw = row.section_modulus_raw[1];
  r.z_ratio = row.modulus_ratio[1];
  const double f1 = r.width_factor[0], f2 = r.width_factor[1];
  r.z0_w = round_to_decimals(r.z0 * f1, 0);
  r.i0_w = round_to_decimals(r.i0 * f1, 0);
  r.z2_w = round_to_decimals(r.z2 * f2, 0);
  r.i2_w = round_to_decimals(r.i2 * f2, 0);
  r.z2_raw_w = r.z2_raw * f2;
  // Reduction rates of the section (Z, I) and of the embedment (I).
  const double rz = c.joint_reduction[2], ri = c.joint_reduction[1], re = c.joint_reduction[0];
  r.reduced[0] = rz * r.z0_w;
  r.reduced[1] = ri * r.i0_w;
  r.reduced[2] = re * r.i0_w;
  r.reduced[3] = rz * r.z2_w;
  r.reduced[4] = ri * r.i2_w;
  r.reduced[5] = re * r.i2_w;
  r.z_design = rz * r.z2_w;
  // The first stiffness takes the embedment's reduction rate and the second the section's,
  // matching their use for pile length and for forces.
  r.ei1 = row.rigidity[0] * f1 * re;
  r.ei2 = row.rigidity[2] * f2 * ri;
  r.one = 1.0;
  for (int i = 0; i < 5; ++i) r.coefficients[i] = row.corrosion_coefficients[i];
}

// Returns 1 when the corroded section cannot be worked out, leaving the record partly filled. The
// steps depend on each other: corrosion depths set the widths, the widths set the resistance, and
// the rigidity taken after calc_corroded_section goes into kh.
int set_up_chang_row(ChangSetup& s, std::size_t i, const ByCase& protrusion, ChangRecord& r,
                     emb::CorrosionDepths& depths) {
  const HkeConditions& c = *s.c;
  emb::SectionTableRow& row = s.table[i];
  emb::CorrosionInputs in;
  in.not_corroded = s.pc_flag;
  // A nonzero calc_mode forces code 3, whatever design code the conditions hold.
  in.design_code = c.calc_mode != 0 ? 3 : c.design_code;
  in.stage = 0;
  in.mud_zone_only = 1;
  for (double& rate : in.rate) rate = c.anchor_corrosion_rate;
  in.service_life = c.anchor_service_life;
  in.allowance_water = in.allowance_land = c.anchor_corrosion_allowance;
  in.added = row.added;
  depths = emb::check_corrosion_protection(in);
  r.corrosion_total = depths.corrosion[1] + depths.corrosion[3];
  r.corrosion_rate = c.anchor_corrosion_rate;
  r.service_life = c.anchor_service_life;
  r.tie_share_width = s.widths.burden_width;
  r.protrusion = protrusion;
  r.case_code = depths.case_code;
  r.category = classify_anchor_section(c.anchor_pile_form, row.pc_port_type);
  const AnchorWidths w =
      set_anchor_widths(s.widths, r.category,
                        anchor_pile_width(c.anchor_pile_form, {row.pipe.outer_diameter, row.h_pile.flange_width}),
                        r.corrosion_total);
  for (int j = 0; j < 2; ++j) {
    r.width[j] = w.loaded[j];
    r.width_factor[j] = w.factor[j];
    r.pile_width[j] = w.diameter[j];
  }
  emb::calc_section_resistance_vector(row, s.material, r.resistance.data(), r.width_factor[0]);
  const double t1[2] = {depths.corrosion[0], depths.corrosion[1]};
  const double t2[2] = {depths.corrosion[2], depths.corrosion[3]};
  double ratio[2] = {};
  if (emb::calc_corroded_section(row, s.corrosion_rules, t1, t2, ratio) != 0) return 1;
  const double rigidity[2] = {row.rigidity[0], row.rigidity[2]};
  const SubgradeByCase kh = calc_subgrade_by_switch(c, c.anchor_pile_form, r.pile_width, rigidity);
  for (int k = 0; k < 3; ++k)
    for (int st = 0; st < 2; ++st) r.kh[k][st] = kh.kh[k][st];
  // With other methods e0 and kh_input are left untouched in the record.
  if (c.subgrade_method >= 4 && c.subgrade_method <= 6) {
    r.e0[0] = kh.e0[0];
    r.e0[1] = kh.e0[1];
    r.kh_input = kh.input;
  }
  r.kh_switch = c.subgrade_method;
  return 0;
}

void factor_chang_kh(const HkeConditions& c, bool rounded, ChangRecord& r) {
  for (int k = 0; k < 3; ++k)
    for (int st = 0; st < 2; ++st) {
      const double factored = r.kh_factor[k] * r.kh[k][st];
      r.kh_factored[k][st] = rounded ? round_to_decimals(factored, 1) : factored;
      // The three-quarter reduction works on the already factored kh: with rounding on, 10.5 gives
      // 7.875 and is kept as 7.9.
      r.kh_design[k][st] =
          c.k_reduction_switch == 1 ? round_to_decimals(3.0 * r.kh_factored[k][st] / 4.0, 1) : r.kh_factored[k][st];
    }
}

int calc_anchor_pile_chang(ChangSetup& s, int mode, std::string& trl, ChangRecord& r,
                           std::array<MomentDiagram, 3>& diagrams, bool& passed) {
  const HkeConditions& c = *s.c;
  const bool pc = s.pc_flag == 1;
  trl += trl::hkesw(c.anchorage_type, c.traction_anchorage_flag);
  trl += trl::httrl(c.displacement_switch);
  // set_up_chang_row hands r.resistance to a routine that can write to it, so the caller's values
  // are saved and put back before each row.
  const ByCase steel_resistance = r.resistance;
  int result = 0;
  passed = false;
  for (std::size_t i = 0; i < s.table.size(); ++i) {
    r.resistance = steel_resistance;
    emb::CorrosionDepths depths;
    result = set_up_chang_row(s, i, c.protrusion, r, depths);
    // A row that cannot be computed is skipped without trace lines, and the search goes on with
    // the next.
    if (result != 0) continue;
    factor_chang_kh(c, true, r);
    const emb::SectionTableRow& row = s.table[i];
    fill_chang_section_values(c, row, r);
    const ChangVerdict v = calc_chang_cases(c, mode, pc, r, diagrams);
    const bool three = r.category == 2 || r.category == 4;
    trl += trl::hdnmn_section(r.category, r.z_design, r.name);
    for (int k = 0; k < 3; ++k) {
      if (k == 1 && c.situation_count != 2) continue;
      if (k == 2 && !(c.traction_flag == 1 && c.traction_anchorage_flag == 1)) continue;
      const double values[5] = {r.m_max[k], r.stress[k], r.resistance[k], r.top_deflection[k],
                                c.allowable_displacement[k]};
      trl += trl::hsgm(k, values, three);
    }
    // Deflection rejects a row just when displacement_switch is 1. Trace lines are already written
    // by now, so rejected rows show up in them too.
    if (!v.stress_fail && (c.displacement_switch != 1 || !v.deflection_fail)) {
      emb::confirm_corrosion_limits(row.t1_max, row.z_min, r.case_code, c.anchor_pile_form, row.added,
                                    depths.corrosion[1], row.section_modulus[2], row.name);
      passed = true;
      // Leaving here keeps the chosen row's values in r and diagrams; a further pass would
      // overwrite them.
      return 0;
    }
  }
  // The code of the last row tried. It is 0 when that row was computed but rejected, so callers
  // must look at passed to learn whether a section was found.
  return result;
}

// Evaluates the diagram's formulas at the requested depths. It relies on beta2 from
// calc_chang_case for the same k, as a beta of 0 would divide by zero. A case not checked at the
// anchorage returns an empty diagram.
void calc_chang_moments_at_depths(const HkeConditions& c, int k, const ChangRecord& r, MomentDiagram& out) {
  out = MomentDiagram{};
  if (!anchorage_case(c, k)) return;
  const double h = r.tie_force[k], h0 = r.protrusion[k], b2 = r.beta2[k];
  for (int i = 0; i < c.moment_depth_count; ++i) {
    const double b = c.moment_depths[i];
    if (b < 0.0)
      kit::stop_with_error("(ERROR)-任意位置の曲げモーメントの算出で指定した位置が範囲を越えています.");
    // Requested depths count from the load point, the formulas from the ground: 3.0 with a
    // protrusion of 1.2 gives x = 1.8, and 1.0 gives -0.2, which takes the linear part above
    // ground.
    const double x = b - h0;
    double m = 0.0;
    if (h0 <= 0.0)
      m = -(h / b2) * std::exp(-b2 * x) * std::sin(b2 * x);
    else if (x >= 0.0)
      m = -(h / b2) * std::exp(-b2 * x) * ((1.0 + b2 * h0) * std::sin(b2 * x) + b2 * h0 * std::cos(b2 * x));
    else
      m = -h * (h0 + x);
    out.depth[i] = x;
    out.moment[i] = round_to_decimals(m, 3);
  }
  out.count = c.moment_depth_count;
}

}  // namespace kpz::hke
