/*
 * Tries the rows of a section table in order and stops at the first whose moment or stress, and
 * deflection where that is checked, stay within the limits. For a row, the section values are set
 * up first, then each case is calculated either from curve lookups or from closed formulas,
 * depending on its protrusion, and the longest case gives the pile length. PhriState carries the
 * record, the logarithms and the loaded curves between these steps. A lookup outside a curve
 * travels back as a return code to the outer loop, which alone asks the user and retries.
 */
#include "engines/anchorage/phri.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "engines/anchorage/case_setup.h"
#include "engines/anchorage/trl_lines.h"
#include "engines/kit/engine.h"
#include "engines/kit/readers.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

using kit::round_to_decimals;

constexpr const char* kNoFormula = "(ERROR)-港研方式該当する計算式がありません.";

double power10(double x) { return std::pow(10.0, x); }

// Case 0 runs in every calculation, case 1 unless there is just one situation, and case 2 only
// when both traction flags are 1.
bool case_runs(const HkeConditions& c, int k) {
  if (k == 1) return c.situation_count != 1;
  if (k == 2) return c.traction_flag == 1 && c.traction_anchorage_flag == 1;
  return true;
}

}  // namespace

PhriCoefficients phri_coefficients(int method) {
  PhriCoefficients p;
  if (method == 1) {
    p.displacement = {2, 6, 8, 0.11328};
    p.slope = {3, 4, 7, -0.00634};
    p.moment = {1, 2, 6, -0.28846};
    p.lm1 = {1, 2, 1, 0.55205};
    p.n = 5;
  } else if (method == 2) {
    p.displacement = {4, 6, 10, 0.38958};
    p.slope = {5, 4, 9, 0.22539};
    p.moment = {1, 2, 8, -0.05825};
    p.lm1 = {1, 2, 1, 0.53473};
    p.n = 7;
  } else {
    kit::stop_with_error(kNoFormula);
  }
  return p;
}

double phri_log_term(double a, double b, double c, int decimals) { return round_to_decimals(a - b + 2.0 * c, decimals); }

double interpolate_log_value(double a, double b, double c, double e, double f, int decimals) {
  return round_to_decimals((b - c) * e / f + a, decimals);
}

StandardCurve parse_standard_curve(const std::string& bytes) {
  StandardCurve curve;
  kit::LineReader file(bytes);
  kit::CsvSlots slots;
  for (;;) {
    const int kind = kit::read_csv_line(file, slots);
    if (kind == kit::kCsvEnd) return curve;
    if (kind == kit::kCsvComment) continue;
    std::array<double, 7> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
      // A garbled cell makes the row unusable; reading it as 0 would bend the curve.
      const std::optional<double> value = kit::number_field(slots.number(i));
      // An empty cell ends the curve as well, so each stored row has seven real numbers.
      if (!value || slots.number(i).empty()) return curve;
      values[i] = *value;
    }
    slots.numbers.clear();
    curve.rows.push_back(values);
  }
}

// Relies on column 1 falling from row to row. With 3, 2, 1 in column 1, v = 1.5 gives row A = 2
// and row B = 1, and v = 2 gives the same pair because equality belongs to row A. v = 3.5 fails at
// the first row, and v = 1 runs off the end. On success A is strictly above B in column 1, so the
// interpolation never divides by zero.
int find_curve_rows(const StandardCurve& curve, double v, CurveRows& rows) {
  int counted = 0;
  for (const std::array<double, 7>& values : curve.rows) {
    if (values[0] >= v) {
      std::copy(values.begin(), values.end(), rows.a);
      ++counted;
      continue;
    }
    if (counted == 0) return 1;
    std::copy(values.begin(), values.end(), rows.b);
    return 0;
  }
  return 1;
}

int find_standard_curve_rows(const std::string& bytes, double v, CurveRows& rows) {
  return find_curve_rows(parse_standard_curve(bytes), v, rows);
}

int read_standard_curve_rows(PhriState& s, int table, double v, CurveRows& rows) {
  std::shared_ptr<const StandardCurve>& curve = s.curves[table == 1 ? 0 : 1];
  if (!curve) {
    std::ifstream file(table == 1 ? "CGATA.MST" : "SGATA.MST", std::ios::binary);
    if (!file) kit::stop_with_error("(ERROR)-基準曲線表ファイルがオープンできません.");
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file without a usable row still yields a curve object, so it is not opened again; each
    // lookup in it then returns 1.
    curve = std::make_shared<const StandardCurve>(parse_standard_curve(bytes));
  }
  return find_curve_rows(*curve, v, rows);
}

void fill_phri_section_values(const HkeConditions& c, const emb::SectionTableRow& row, PhriRecord& r) {
  ChangRecord& b = r.base;
  fill_chang_section_values(c, row, b);
  // E (kN/mm2) x 10^6 gives kN/m2; I (cm4) x 10^-8 gives m4.
  const double inertia[4] = {b.reduced[1], b.reduced[2], b.reduced[4], b.reduced[5]};
  for (int i = 0; i < 4; ++i)
    r.ei[i] = round_to_decimals(b.e_modulus[0] * 1e6 * inertia[i] * 1e-8 / 10000.0, 3) * 10000.0;
}

// Needs a protrusion that is still above zero at three decimals and a positive tie force, since
// the logarithms of both are taken. On a return of 1 the log and lookup records are only partly
// filled.
int calc_phri_chart_values(const HkeConditions& c, int k, int mode, PhriState& s) {
  if (c.anchor_pile_method != 1 && c.anchor_pile_method != 2) kit::stop_with_error(kNoFormula);
  const int d = s.decimals;
  const bool c_type = c.anchor_pile_method == 1;
  // The powers of h0 in the four terms g, h, i and j, which rise by one from term to term.
  const double e1 = c_type ? 5 : 7, e2 = c_type ? 6 : 8, e3 = c_type ? 7 : 9, e4 = c_type ? 8 : 10;
  PhriRecord& r = s.record;
  PhriLookupRecord& look = s.lookup[k];
  PhriLogRecord& g = s.logs[k];
  g.h0 = round_to_decimals(r.base.protrusion[k] / 1.0, 3);
  g.log_h0 = round_to_decimals(std::log10(g.h0), d);
  for (int i = 0; i < 2; ++i) {
    r.kb[k][i] = round_to_decimals(r.k_design[k] * r.base.width[i], 3);
    g.kb[i] = round_to_decimals(r.kb[k][i] / 1000.0, 3);
    g.log_kb[i] = round_to_decimals(std::log10(g.kb[i]), d);
  }
  const double log_t = std::log10(r.base.tie_force[k]);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const int x = 2 * i + j;
      g.ei[x] = round_to_decimals(round_to_decimals(r.ei[x] * 0.0001, 3) * 10000.0 / 10000.0, 3);
      g.log_ei[x] = round_to_decimals(std::log10(g.ei[x]), d);
      g.g[x] = phri_log_term(e1 * g.log_h0, g.log_ei[x], g.log_kb[i], d);
      g.h[x] = phri_log_term(e2 * g.log_h0, g.log_ei[x], g.log_kb[i], d);
      g.i[x] = phri_log_term(e3 * g.log_h0, 2.0 * g.log_ei[x], g.log_kb[i], d);
      g.j[x] = phri_log_term(e4 * g.log_h0, 2.0 * g.log_ei[x], g.log_kb[i], d);
      // For C-type ground with h0 = 2, E I = 2.469 and kB = 4 in chart units, the logs are 0.301,
      // 0.393 and 0.602. Then g = 1.505 − 0.393 + 1.204 = 2.316, and T = 100 gives log Ts =
      // −0.316.
      look.log_ts[x] = round_to_decimals(log_t - g.g[x], d);
      CurveRows& rows = look.rows[x];
      if (read_standard_curve_rows(s, c_type ? 1 : 2, look.log_ts[x], rows) != 0) return 1;
      auto at = [&](int column) {
        // Starts from row B: with column 1 at 1.0 and 1.2 in rows B and A, and the wanted column
        // at 2.0 and 2.6, log Ts = 1.1 gives 0.1 × 0.6 / 0.2 + 2.0 = 2.3.
        return interpolate_log_value(rows.b[column - 1], look.log_ts[x], rows.b[0],
                                     rows.a[column - 1] - rows.b[column - 1], rows.a[0] - rows.b[0], d);
      };
      g.col3[x] = at(3);
      g.col4[x] = at(4);
      g.col5[x] = at(5);
      g.col7[x] = at(7);
      g.col2[x] = at(2);
      g.col6[x] = at(6);
      g.p3[x] = g.col3[x] + g.h[x];
      g.p4[x] = g.col4[x] + g.log_h0;
      g.p5[x] = g.col5[x] + g.j[x];
      g.p7[x] = g.col7[x] + g.i[x];
      g.p2[x] = g.j[x] + g.col2[x];
      g.m[x] = round_to_decimals(power10(g.p3[x]), 3);
      // Mode 1 keeps lm1 unrounded here, and the closed formulas treat it the same way; the
      // embedment is rounded afterwards in either mode.
      g.lm1[x] = mode == 1 ? power10(g.p4[x]) : round_to_decimals(power10(g.p4[x]), 3);
      g.y5[x] = round_to_decimals(power10(g.p5[x]) * 100.0, 3);
      // Rounded in thousandths of a radian, so six decimals of the slope remain.
      g.slope[x] = round_to_decimals(power10(g.p7[x]) * 1000.0, 3) / 1000.0;
      g.y2[x] = round_to_decimals(power10(g.p2[x]) * 100.0, 3);
    }
  return 0;
}

int calc_phri_case(const HkeConditions& c, int k, int mode, bool pc, PhriState& s) {
  PhriRecord& r = s.record;
  ChangRecord& b = r.base;
  const double t = b.tie_force[k], h0 = b.protrusion[k];
  // h0' keeps three decimals: below 0.0005 m it would be 0 and its log undefined,
  // so such a protrusion counts as none.
  if (h0 > 0.0005) {
    if (calc_phri_chart_values(c, k, mode, s) != 0) return 1;
    const PhriLogRecord& g = s.logs[k];
    // Moment and deflection use combination 2, the corroded section with Ri, while lm1 uses
    // combination 1, the uncorroded section with Re. The closed formulas below pair ei[2] with
    // kb[k][1] and ei[1] with kb[k][0] to match.
    b.m_max[k] = g.m[2];
    b.lm1[k] = g.lm1[1];
    r.deflection[k] = g.y2[2];
    r.slope[k] = 0.0;
    b.embedment[k] = round_to_decimals(1.5 * b.lm1[k], 3);
    // The tie acts h0 above the ground, so lm1 = 4 and h0 = 2 give an embedment of 6 and a length
    // of 8.
    b.length_below_tie[k] = h0 + b.embedment[k];
  } else {
    // The curve values of a case without protrusion are written as zeros.
    s.lookup[k] = PhriLookupRecord{};
    s.logs[k] = PhriLogRecord{};
    r.kb[k][0] = round_to_decimals(r.k_design[k] * b.width[0], 3);
    r.kb[k][1] = round_to_decimals(r.k_design[k] * b.width[1], 3);
    const PhriCoefficients& q = s.coefficients;
    const double log_t = std::log10(t), log_kb0 = std::log10(r.kb[k][0]), log_kb1 = std::log10(r.kb[k][1]);
    const double log_ei_b = std::log10(r.ei[1]), log_ei_c = std::log10(r.ei[2]);
    // For the C-type moment, log E I = 4, log kB = 3 and log T = 2 give (4 − 6 + 12) / 5 − 0.28846
    // = 1.71154, which is about 51.5 kN·m.
    auto value = [&](const PhriTerm& term, double sign, double log_ei, double log_kb) {
      return power10((sign * term.a * log_ei - term.b * log_kb + term.c * log_t) / q.n + term.constant);
    };
    b.m_max[k] = round_to_decimals(value(q.moment, 1, log_ei_c, log_kb1), 3);
    const double lm1 = value(q.lm1, 1, log_ei_b, log_kb0);
    b.lm1[k] = mode == 0 ? round_to_decimals(lm1, 3) : lm1;
    b.embedment[k] = round_to_decimals(1.5 * b.lm1[k], 3);
    b.length_below_tie[k] = b.embedment[k];
    // Five decimals of a metre are kept before the change to centimetres, the unit of the
    // allowable displacement it is compared with.
    r.deflection[k] = round_to_decimals(value(q.displacement, -1, log_ei_c, log_kb1), 5) * 100.0;
    r.slope[k] = value(q.slope, -1, log_ei_c, log_kb1);
  }
  // The factor 1e6 turns kN·m into N·mm and the 1000 turns cm3 into mm3: a moment of 100 with
  // gamma 1 and z_design 1000 gives 100.0. With pc set the stress is left as it was, and
  // calc_phri_cases compares the moment itself with the resistance.
  if (!pc) b.stress[k] = round_to_decimals(b.m_max[k] * b.gamma[k] * 1e6 / b.z_design / 1000.0, 1);
  return 0;
}

int calc_phri_cases(const HkeConditions& c, int mode, bool pc, PhriState& s, ChangVerdict& verdict) {
  ChangRecord& r = s.record.base;
  ByCase check{};
  for (int k = 0; k < 3; ++k) {
    if (!case_runs(c, k)) continue;
    // The case number is shifted by one so that a failure in case 0 differs from success. Later
    // cases and the lengths are then not calculated, so the caller must not use the verdict.
    if (calc_phri_case(c, k, mode, pc, s) != 0) return 1 + k;
    check[k] = pc ? r.m_max[k] : r.stress[k];
  }
  r.governing_length = r.length_below_tie[0] > r.length_below_tie[1] ? r.length_below_tie[0] : r.length_below_tie[1];
  if (case_runs(c, 2) && r.governing_length < r.length_below_tie[2]) r.governing_length = r.length_below_tie[2];
  r.top_to_tie = c.length_from_anchorage_top;
  r.governing_copy = r.governing_length;
  r.pile_length = r.top_to_tie + r.governing_copy;
  r.pile_length_rounded = kit::round_up_to_unit(r.pile_length, c.embedment_unit);
  verdict = ChangVerdict{};
  for (int k = 0; k < 3; ++k) {
    // A case not taken keeps check at 0. A value equal to its limit passes, here and for the
    // deflection.
    if (check[k] > r.resistance[k]) verdict.stress_fail = true;
    if (s.record.deflection[k] > c.allowable_displacement[k]) verdict.deflection_fail = true;
  }
  return 0;
}

int set_up_phri_row(ChangSetup& setup, std::size_t i, const ByCase& protrusion, PhriRecord& r,
                    emb::CorrosionDepths& depths) {
  if (set_up_chang_row(setup, i, protrusion, r.base, depths) != 0) return 1;
  fill_phri_section_values(*setup.c, setup.table[i], r);
  return 0;
}

int calc_anchor_pile_phri(ChangSetup& setup, HkeConditions& c, int mode, std::string& trl, PhriState& s,
                          bool& passed) {
  const bool pc = setup.pc_flag == 1;
  PhriRecord& r = s.record;
  trl += trl::hkesw(c.anchorage_type, c.traction_anchorage_flag);
  trl += trl::httrl(c.displacement_switch);
  // The caller must have put the resistances into the record already. They are restored for each
  // row, so nothing an earlier row left there carries over.
  const ByCase steel_resistance = r.base.resistance;
  int result = 0;
  passed = false;
  for (std::size_t i = 0; i < setup.table.size(); ++i) {
    r.base.resistance = steel_resistance;
    emb::CorrosionDepths depths;
    result = set_up_phri_row(setup, i, c.protrusion, r, depths);
    // A skipped row writes no trial lines. Its code survives to the final return only if no later
    // row can be set up.
    if (result != 0) continue;
    ChangVerdict v;
    // Each failure sets one case's protrusion to 0, and that case then takes the closed formulas,
    // which cannot fail. Three cases therefore need at most three questions, and the tenth attempt
    // is only a backstop.
    for (int attempt = 1;; ++attempt) {
      const int failed = calc_phri_cases(c, mode, pc, s, v);
      if (failed == 0) break;
      if (attempt == 10)
        kit::stop_with_error(
            "(ERROR)-突出長を変更して再計算しても次のエラーは解決しませんでした.(指定した logＴs "
            "が基準曲線表内に収まっていません.)");
      char text[400];
      std::snprintf(text, sizeof text,
                    "指定した logＴs が基準曲線表内に収まっていません.\n\n突出長が短すぎる可能性があります。\n"
                    "突出長を0.0として計算を続行しますか？\n\n突出長=%1.3lfm",
                    r.base.protrusion[failed - 1]);
      kit::ask_to_continue("waring", text);
      // Both copies must change: the record's serves the retry of this row, and c's is what the
      // set-up of the following rows reads.
      c.protrusion[failed - 1] = 0.0;
      r.base.protrusion[failed - 1] = 0.0;
    }
    const emb::SectionTableRow& row = setup.table[i];
    const bool three = r.base.category == 2 || r.base.category == 4;
    trl += trl::hdnmn_section(r.base.category, r.base.z_design, r.base.name);
    for (int k = 0; k < 3; ++k) {
      if (k == 1 && c.situation_count != 2) continue;
      if (k == 2 && !(c.traction_flag == 1 && c.traction_anchorage_flag == 1)) continue;
      const double values[5] = {r.base.m_max[k], r.base.stress[k], r.base.resistance[k], r.deflection[k],
                                c.allowable_displacement[k]};
      trl += trl::hsgm(k, values, three);
    }
    // Table order decides, as the first row to pass ends the search. The deflection verdict counts
    // only when displacement_switch is 1, though its values are written to the trial lines in
    // either case.
    if (!v.stress_fail && (c.displacement_switch != 1 || !v.deflection_fail)) {
      emb::confirm_corrosion_limits(row.t1_max, row.z_min, r.base.case_code, c.anchor_pile_form, row.added,
                                    depths.corrosion[1], row.section_modulus[2], row.name);
      passed = true;
      return 0;
    }
  }
  // Reached when no row passed. An empty table also ends here, with 0 and passed false, so the
  // caller has to look at passed as well as the code.
  return result;
}

}  // namespace kpz::hke
