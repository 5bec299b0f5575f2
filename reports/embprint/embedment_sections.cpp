/*
 * Fills the numbered fields of the page's forms from blocks of finished results. A section
 * reserves or opens its heading, places a form and then writes that form's fields, so a field call
 * must follow the form it belongs to. The tie-moment tables share one sub-row writer and skip row
 * 0 of a load table, which the summary uses for a point moment alone. Sums are rounded as they are
 * printed, so a reader adding up the printed column stays in step with the next line.
 */
#include "reports/embprint/embedment_sections.h"

#include <algorithm>
#include <cmath>

#include "engines/kit/rounding.h"

namespace kpz::report::embedment {
namespace {

constexpr const char* kNotApplicable = "─";
// A passive row belongs to an active row when their lower levels agree this closely.
constexpr double kSameLevel = 0.001;

double r3(double x) { return kit::round_to_decimals(x, 3); }

// Index 0 is the upper end and any other the lower, so a loop over j = 0, 1 visits a row from top
// to bottom.
const neire::RowEnd& row_end(const neire::ReactionRow& row, int j) { return j == 0 ? row.upper : row.lower; }

const char* state_word(int state) { return state == 0 ? "永続状態" : "変動状態"; }

// The hydrodynamic flag matters for side 1 alone; any other side gets the passive heading whatever
// the flag is.
void tie_moment_heading(ReportPage& page, int side, int hydrodynamic) {
  if (side != 1)
    page.heading(4, "受働土圧によるタイ材取付け点に関するモーメント");
  else if (hydrodynamic != 0)
    page.heading(4, "主働土圧、残留水圧および動水圧によるタイ材取付け点に関するモーメント");
  else
    page.heading(4, "主働土圧および残留水圧によるタイ材取付け点に関するモーメント");
}

// The eight fields of one sub-row; the counter advances only for a loaded sub-row.
void tie_moment_sub_row(ReportPage& page, const neire::ReactionRow& row, int j, int& counter) {
  // The upper end fills fields 0 to 7 and the lower end 9 to 16 of the same form, which leaves 17
  // free for the running sum of the simple table.
  const int b = 9 * j;
  const neire::RowEnd& end = row_end(row, j);
  // An end without positive pressure gets a dash and uses up no number. With 0 at the top of the
  // first row and 12.5 at its bottom, the row shows a dash and then 1.
  if (end.pressure > 0) page.fieldf(b, "%2d", counter++);
  else page.field(b, kNotApplicable);
  page.fieldf(b + 1, "%6.2lf", end.level);
  page.field(b + 2, "1/2x");
  page.fieldf(b + 3, "%8.3lfx", end.pressure);
  // The height is that of the whole row, so both sub-rows print the same figure.
  page.fieldf(b + 4, "%7.3lf", row.upper.level - row.lower.level);
  page.fieldf(b + 5, "%10.3lf", end.resultant);
  page.fieldf(b + 6, "%6.3lf", end.lever_arm);
  page.fieldf(b + 7, "%12.3lf", end.moment);
}

// The stored count may exceed the rows held, so the smaller of the two bounds every loop over a
// table.
int table_rows(const neire::ReactionBlock& loads) {
  return std::min(loads.row_count, static_cast<int>(loads.rows.size()));
}

// Used where the magnitude goes into a field of its own; zero counts as positive.
void sign_field(ReportPage& page, int number, double value) {
  page.field(number, value < 0 ? " - " : " + ");
}

}  // namespace

void write_tie_moment_simple(ReportPage& page, const neire::ReactionBlock& loads, int side, double factor,
                             int hydrodynamic) {
  const int n = table_rows(loads);
  // Each table row prints two lines; the constant is an allowance for the heading and the fixed
  // forms around the rows.
  page.keep_together(2 * n + 7);
  tie_moment_heading(page, side, hydrodynamic);
  page.spacer();
  const char* sum_head = side == 1 ? "γ$Sa$Z･Ｍ$Sa$Z" : "Ｍ$Sp$Z";
  page.place_form("FRE_TMO1.PFM");
  page.field(98, sum_head);
  page.running_header("FRE_TMO1.PFM");
  // The title is set again after the running header is registered, because the repeated header
  // needs its own copy of field 98.
  page.field(98, sum_head);
  double sum = 0.0;
  int counter = 1;
  for (int r = 1; r < n; ++r) {
    const neire::ReactionRow& row = loads.rows[static_cast<std::size_t>(r)];
    page.place_form("FRE_TMO2.PFM");
    for (int j = 0; j < 2; ++j) {
      tie_moment_sub_row(page, row, j, counter);
      sum += factor * row_end(row, j).moment;
    }
    // Rounding once per row makes the next row start from the printed value. With factor 1.1 and
    // moments 10.004 and 20.010 the row adds 11.0044 + 22.011 = 33.0154, and 33.015 is both
    // printed and carried on.
    sum = r3(sum);
    page.fieldf(17, "%12.3lf", sum);
  }
  page.place_form("FRE_TMO3.PFM");
  page.field(99, side == 1 ? "Ｍ$Sa$Z：タイ材取付け点まわりのモーメント(kN･m/m)"
                           : "Ｍ$Sp$Z：タイ材取付け点まわりのモーメント(kN･m/m)");
  // The running header has to be dropped before the table ends, or later page breaks would repeat
  // it above unrelated text.
  page.clear_running_header();
  page.end_of_table();
}

void write_tie_moment_detailed(ReportPage& page, const neire::ReactionBlock& loads, int side, int hydrodynamic) {
  const int n = table_rows(loads);
  page.keep_together(2 * n + 7);
  tie_moment_heading(page, side, hydrodynamic);
  page.spacer();
  page.place_form("FRE_TMG1.PFM");
  page.running_header("FRE_TMG1.PFM");
  int counter = 1;
  for (int r = 1; r < n; ++r) {
    page.place_form("FRE_TMG2.PFM");
    // The sub-rows and their numbering are those of the simple table, so a load keeps its number
    // whichever of the two tables is printed.
    for (int j = 0; j < 2; ++j) tie_moment_sub_row(page, loads.rows[static_cast<std::size_t>(r)], j, counter);
  }
  page.place_form("FRE_TMG3.PFM");
  page.clear_running_header();
  page.end_of_table();
}

void write_other_force_tie_moments(ReportPage& page, const neire::OtherForceBlock& others) {
  page.keep_together(static_cast<int>(others.forces.size()) + 9);
  page.heading(4, "その他外力によるタイ材取付け点に関するモーメント");
  page.spacer();
  page.place_form("FRE_TG1.PFM");
  int i = 0;
  for (const auto& force : others.forces) {
    page.place_form("FRE_TG2.PFM");
    page.fieldf(0, "%2d", ++i);
    page.fieldf(1, "%6.2lf", force.level);
    page.fieldf(2, "%10.3lf", force.force);
    page.fieldf(3, "%6.3lf", force.lever_arm);
    page.fieldf(4, "%12.3lf", force.moment);
  }
  page.place_form("FRE_TG3.PFM");
}

void write_tie_moment_summary(ReportPage& page, const neire::ReactionBlock& active, const neire::ReactionBlock& passive,
                              double gamma) {
  const int n = table_rows(active);
  const int passive_rows = table_rows(passive);
  // Row 0 is printed just when it carries a point moment; the space reserved above the heading
  // grows by two lines for it.
  const bool from_row_0 = n > 0 && std::fabs(active.rows[0].point_moment) > 0;
  page.keep_together(from_row_0 ? 2 * n + 5 : 2 * n + 3);
  page.heading(4, "タイ材取付け点に関するモーメントのまとめ");
  page.spacer();
  page.place_form("FRE_TMT1.PFM");
  page.running_header("FRE_TMT1.PFM");
  double sa = 0.0, sp = 0.0;
  int ka = 1, kp = 1, q = 1;
  // Numbers go to nonzero moments here, while the detail tables number ends with positive
  // pressure. The two numberings match as long as a loaded end has a moment and an unloaded one
  // has none.
  auto numbered = [&page](int field, double moment, int& counter) {
    if (std::fabs(moment) > 0) page.fieldf(field, "%2d", counter++);
    else page.field(field, kNotApplicable);
  };
  for (int r = from_row_0 ? 0 : 1; r < n; ++r) {
    const neire::ReactionRow& row = active.rows[static_cast<std::size_t>(r)];
    page.place_form("FRE_TMT2.PFM");
    // Row 0 has no triangles, so it prints its lower level, its point moment and the first sum,
    // and never takes part in the matching of passive rows.
    if (r == 0) {
      page.fieldf(1, "%6.2lf", row.lower.level);
      page.fieldf(6, "%8.3lf", row.point_moment);
      sa += r3(gamma * row.point_moment);
      page.fieldf(7, "%12.3lf", sa);
      continue;
    }
    page.fieldf(0, "%6.2lf", row.upper.level);
    page.fieldf(1, "%6.2lf", row.lower.level);
    numbered(2, row.upper.moment, ka);
    numbered(3, row.lower.moment, ka);
    page.fieldf(4, "%12.3lf", row.upper.moment);
    page.fieldf(5, "%12.3lf", row.lower.moment);
    // With γ 1.2, end moments 10.5 and 20.25 and a point moment of 5, the row adds 12.6 + 24.3 + 6
    // = 42.9.
    sa += gamma * row.upper.moment + gamma * row.lower.moment;
    if (std::fabs(row.point_moment) > 0) {
      page.fieldf(6, "%8.3lf", row.point_moment);
      sa += gamma * row.point_moment;
    }
    sa = r3(sa);
    page.fieldf(7, "%12.3lf", sa);
    // q waits at the first passive row not yet printed and moves on only after a match. The
    // passive lower levels must therefore occur among the active ones in the same order. For
    // active levels -2, -4, -6 and passive -4, -6, the first active row has no passive part and
    // the next two take passive rows 1 and 2.
    if (q < passive_rows &&
        std::fabs(row.lower.level - passive.rows[static_cast<std::size_t>(q)].lower.level) < kSameLevel) {
      const neire::ReactionRow& p = passive.rows[static_cast<std::size_t>(q)];
      numbered(8, p.upper.moment, kp);
      numbered(9, p.lower.moment, kp);
      page.fieldf(10, "%12.3lf", p.upper.moment);
      page.fieldf(11, "%12.3lf", p.lower.moment);
      // The passive sum takes no γ, since the factor belongs to the active side of the comparison.
      sp += p.upper.moment + p.lower.moment;
      page.fieldf(12, "%12.3lf", sp);
      ++q;
    }
  }
  page.spacer();
  page.clear_running_header();
  page.end_of_table();
}

void write_embedment_length_section(ReportPage& page, const neire::EmbedmentBlock& e, int state) {
  page.heading(4, "根入れ長の計算");
  page.spacer();
  page.place_form_with_figure("FRE_NE1.PFM", "FRE_NEI.PZK", Placement::Glued);
  page.place_form_with_figure("FRE_NE2.PFM", "FRE_NE2.PZK", Placement::Glued);
  page.place_form("FRE_NE3.PFM");
  page.fieldf(0, "%7.3lf", e.top_level);
  page.fieldf(1, "%7.3lf", e.bottom_level);
  page.fieldf(4, "%12.3lf", e.gamma_ma_top);
  // Equal moments print the greater-than sign, here and for the bottom level below.
  page.field(5, e.gamma_ma_top < e.mp_top ? " ＜ " : " ＞ ");
  page.fieldf(6, "%12.3lf", e.mp_top);
  page.fieldf(8, "%12.3lf", e.gamma_ma_bottom);
  page.field(9, e.gamma_ma_bottom < e.mp_bottom ? " ＜ " : " ＞ ");
  page.fieldf(10, "%12.3lf", e.mp_bottom);

  // The same form is placed twice, first with the active cubic and then with the passive one; the
  // labels tell them apart.
  for (int s = 0; s < 2; ++s) {
    const neire::CubicSide& c = s == 0 ? e.active : e.passive;
    page.place_form_with_figure("FRE_NE4.PFM", "FRE_NE4.PZK");
    static const char* const kLabels[2][6] = {{"a1 ", "a1'", "a2 ", "a2'", "a  ", "主働"},
                                              {"p1 ", "p1'", "p2 ", "p2'", "p  ", "受働"}};
    // Labels run down from field 99 to 94, clear of the values in fields 0 to 17.
    for (int i = 0; i < 6; ++i) page.field(99 - i, kLabels[s][i]);
    page.fieldf(0, "%8.3lf", c.top_pressure);
    page.fieldf(1, "%8.3lf", c.half);
    page.fieldf(2, "%7.3lf", c.z1);
    page.fieldf(3, "%8.3lf", c.terms[0]);
    page.fieldf(4, "%8.3lf", c.terms[1]);
    page.fieldf(5, "%8.3lf", c.layer[0]);
    page.fieldf(6, "%8.3lf", c.layer[1]);
    page.fieldf(7, "%7.3lf", c.layer[2]);
    page.fieldf(8, "%8.3lf", c.layer[3]);
    page.fieldf(9, "%8.3lf", c.layer[4]);
    // The moment of the top triangle about z1 (the layout reads line 9 into z1).
    page.fieldf(10, "%7.3lf", c.z1);
    for (int i = 0; i < 3; ++i) page.fieldf(11 + i, "%8.3lf", c.vector[i]);
    for (int i = 0; i < 4; ++i) page.fieldf(14 + i, "%10.3lf", c.cubic[i]);
  }

  page.place_form("FRE_NE5.PFM");
  page.fieldf(0, "%4.2lf", e.gamma);
  for (int i = 0; i < 4; ++i) page.fieldf(1 + i, "%10.3lf", e.active.cubic[i]);
  for (int i = 0; i < 4; ++i) page.fieldf(5 + i, "%10.3lf", e.passive.cubic[i]);
  page.fieldf(9, "%10.3lf", e.difference[0]);
  // The first coefficient prints with its own sign; the other three are split into sign and
  // magnitude so that the polynomial reads naturally. A value of -2.5 at i = 2 puts a minus in
  // field 98 and 2.500 in field 11.
  for (int i = 1; i < 4; ++i) {
    sign_field(page, 100 - i, e.difference[i]);
    page.fieldf(9 + i, "%10.3lf", std::fabs(e.difference[i]));
  }
  page.fieldf(13, "%7.3lf", e.layer_x);
  page.fieldf(15, "%7.3lf", e.layer_top_level);
  // x is measured downwards from the top of the layer: a top at -8.200 and x = 1.350 give -9.550.
  page.fieldf(16, "%7.3lf", e.layer_top_level - e.layer_x);
  page.field(17, state_word(state));
}

void write_deflection_embedment_section(ReportPage& page, int state, const neire::DeflectionEmbedmentBlock& d,
                                        double gamma, int step, double design_seabed_level, int calc_mode) {
  // One point is held back from the grid because the entry at index n, just after the last grid
  // row, is the zero point printed separately below.
  const int n = std::min(d.count, static_cast<int>(d.points.size()) - 1);
  page.heading(3, step == 0 ? "根入れの計算" : "タイ材反力の算出");
  page.place_form("TYM_NEIT.PFM", Placement::Full);
  page.fieldf(98, "%7.3lf", design_seabed_level);
  page.fieldf(97, "%3.1lf", gamma);
  page.field(77, calc_mode == 0 ? "海底面" : "河床面");
  page.place_form("TYM_NEI1.PFM");
  auto grid_row = [&page](const neire::GridPoint& p) {
    page.fieldf(0, "%10.3lf", p.level);
    page.fieldf(1, "%10.3lf", p.rotation);
    page.fieldf(2, "%10.3lf", p.tie_reaction);
    page.fieldf(3, "%10.3lf", p.bottom_reaction);
  };
  for (int r = 0; r < n; ++r) {
    page.place_form("TYM_NEI2.PFM");
    grid_row(d.points[static_cast<std::size_t>(r)]);
  }
  page.clear_running_header();
  page.end_of_table();
  // The grid interval that holds the zero point (a grid of fewer than two rows has none).
  const auto at = [&d](int r) { return d.points[static_cast<std::size_t>(std::max(r, 0))].level; };
  page.place_form("TYM_NEI3.PFM");
  // The last two grid rows are taken as the interval, which requires the grid to end at the first
  // row past the zero.
  page.fieldf(99, "%7.3lf", at(n - 2));
  page.fieldf(98, "%7.3lf", at(n - 1));
  const neire::GridPoint zero = n >= 0 ? d.points[static_cast<std::size_t>(n)] : neire::GridPoint{};
  page.place_form("TYM_NEI4.PFM");
  grid_row(zero);
  // Later steps need the tie reaction alone; the embedment depth is worked out on the page of step
  // 0.
  if (step != 0) return;
  page.place_form("TYM_NEI5.PFM");
  page.fieldf(99, "%3.1lf", gamma);
  page.fieldf(0, "%7.3lf", d.seabed_level);
  // The form shows the seabed level minus the zero level, so the sign is turned over for a
  // negative level: -8.000 and -12.500 print as -8.000 + 12.500.
  page.field(3, d.zero_level >= 0 ? " - " : " + ");
  page.fieldf(1, "%7.3lf", std::fabs(d.zero_level));
  page.fieldf(2, "%7.3lf", d.required_embedment);
  page.field(4, state_word(state));
  page.fieldf(5, "%7.3lf", d.seabed_level - d.required_embedment);
  page.place_form("TYM_NEI6.PFM");
  page.fieldf(0, "%8.3lf", zero.tie_reaction);
}

void write_deflection_max_moment_section(ReportPage& page, const neire::MomentBlock& m) {
  const int n = std::min(m.row_count, static_cast<int>(m.points.size()));
  page.keep_together(n + 11);
  page.heading(3, "最大曲げモーメントの算出");
  page.spacer();
  page.place_form("TYM_MO1.PFM");
  page.running_header("TYM_MO1.PFM");
  for (int i = 0; i < n; ++i) {
    const auto& p = m.points[static_cast<std::size_t>(i)];
    page.place_form("TYM_MO2.PFM");
    page.fieldf(0, "%8.3lf", p.level);
    page.fieldf(1, "%14.3lf", p.moment);
    page.fieldf(2, "%10.3lf", p.shear);
  }
  page.clear_running_header();
  page.end_of_table();
  // The row indices come from the data, so one outside the points yields an all-zero line instead
  // of a read past the end.
  const auto point = [&m](int i) {
    return i >= 0 && static_cast<std::size_t>(i) < m.points.size() ? m.points[static_cast<std::size_t>(i)]
                                                                    : neire::MomentPointLine{};
  };
  page.place_form("TYM_MO4.PFM");
  page.fieldf(0, "%10.3lf", point(m.max_row).moment);
  page.fieldf(1, "%10.3lf", point(m.max_row).level);
  // The second row contributes its level but not its moment.
  page.fieldf(2, "%10.3lf", point(m.second_row).level);
}

}  // namespace kpz::report::embedment
