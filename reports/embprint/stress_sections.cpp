/*
 * Lays the results of the free-earth-support calculation out on a ReportPage. Each section
 * function takes finished blocks, places forms and fills their numbered fields, so the order of
 * calls is the order in the report. A table first reserves room with keep_together, since its
 * number of rows is known only at run time. Little is computed here: net pressures, thicknesses,
 * running shear sums and the split of a value into sign and size. Totals of a ReactionBlock
 * reappear in several sections, which agree only if given the same block.
 */
#include "reports/embprint/stress_sections.h"

#include <algorithm>
#include <cmath>

#include "platform/textio.h"

namespace kpz::report::embedment {
namespace {

constexpr const char* kNoValue = "────";
constexpr double kSameLevel = 0.001;
constexpr double kAtTie = 0.0001;
// A row end whose pressure is below this, negative ones included, gets no line in the moment
// table.
constexpr double kLoaded = 0.0001;

// Limits the stated count to the rows the container holds, so a loop bounded by it cannot run past
// the end.
int rows_of(const neire::ReactionBlock& b) { return std::min(b.row_count, static_cast<int>(b.rows.size())); }
const neire::ReactionRow& row_at(const neire::ReactionBlock& b, int r) { return b.rows[static_cast<std::size_t>(r)]; }
const neire::RowEnd& end_of(const neire::ReactionRow& row, int j) { return j == 0 ? row.upper : row.lower; }

void sign(ReportPage& page, int number, bool negative) { page.field(number, negative ? " - " : " + "); }
void less_or_greater(ReportPage& page, int number, double a, double b) { page.field(number, a < b ? " ＜ " : " ＞ "); }

// The quadratic of the zero-shear point in the last interval of the table.
void write_zero_shear_result(ReportPage& page, const neire::ZeroShearBlock& z) {
  // Rows k - 2 and k - 1 bound the last interval; with fewer than two rows level() gives 0.0 for
  // the missing ones.
  const int k = std::min(z.row_count, static_cast<int>(z.rows.size()));
  const auto level = [&z](int i) { return i >= 0 && i < static_cast<int>(z.rows.size()) ? z.rows[static_cast<std::size_t>(i)].level : 0.0; };
  // The order matters: entries 0 to 4 go to fields 2 to 6 in one loop, and entry 3 has to stay the
  // gradient.
  const double closing[10] = {z.shear_top,      z.pressure_top,       z.pressure_top_copy,   z.gradient,
                              z.shear_top_copy, z.minus_pressure_top, z.minus_half_gradient, z.x,
                              z.zero_shear_level, z.zero_shear_pressure};
  // The form puts the sign before the gradient (field 05): a falling intensity takes the
  // form with the minus and prints the gradient's size.
  const bool falling = closing[3] < 0;
  page.place_form(falling ? "FRE_S0E3.PFM" : "FRE_S0E1.PFM");
  page.fieldf(0, "%7.3lf", level(k - 2));
  page.fieldf(1, "%7.3lf", level(k - 1));
  for (int i = 0; i < 5; ++i) page.fieldf(2 + i, "%8.3lf", i == 3 ? std::fabs(closing[i]) : closing[i]);
  sign(page, 7, closing[5] < 0);
  page.fieldf(8, "%8.3lf", std::fabs(closing[5]));
  sign(page, 9, closing[6] < 0);
  page.fieldf(10, "%8.3lf", std::fabs(closing[6]));
  page.fieldf(11, "%7.3lf", closing[7]);
  page.fieldf(12, "%7.3lf", level(k - 2));
  // x counts downwards from the interval's upper level, so the sign is turned round: level -3.0
  // with x = 1.2 reads -3.000 - 1.200.
  sign(page, 13, !(closing[7] < 0));
  page.fieldf(14, "%7.3lf", std::fabs(closing[7]));
  page.fieldf(15, "%7.3lf", closing[8]);
  page.fieldf(16, "%8.3lf", closing[9]);
}

}  // namespace

// Pairs active with passive rows by level and prints their difference. Both lists start at row 1
// and must run in the same order, as q only moves on when a pair is found.
void write_acting_pressures(ReportPage& page, const neire::ReactionBlock& active, const neire::ReactionBlock& passive) {
  const int n = rows_of(active);
  page.keep_together(2 * n + 3);
  page.heading(4, "作用力の算出");
  page.spacer();
  page.place_form("D_TUKI1.PFM");
  page.running_header("D_TUKI1.PFM");
  int q = 1;
  for (int r = 1; r < n; ++r) {
    const neire::ReactionRow& a = row_at(active, r);
    page.place_form("D_TUKI2.PFM");
    page.fieldf(0, "%6.2lf", a.upper.level);
    page.fieldf(1, "%6.2lf", a.lower.level);
    page.fieldf(2, "%8.3lf", a.upper.pressure);
    page.fieldf(3, "%8.3lf", a.lower.pressure);
    // Both ends have to agree. With active intervals 0 to -2 and -2 to -5 and a first passive
    // interval of -2 to -5, the first row prints dashes and the second one matches.
    const bool match = q < rows_of(passive) &&
                       std::fabs(a.upper.level - row_at(passive, q).upper.level) < kSameLevel &&
                       std::fabs(a.lower.level - row_at(passive, q).lower.level) < kSameLevel;
    if (match) {
      const neire::ReactionRow& p = row_at(passive, q++);
      page.fieldf(4, "%8.3lf", p.upper.pressure);
      page.fieldf(5, "%8.3lf", p.lower.pressure);
      page.fieldf(6, "%8.3lf", a.upper.pressure - p.upper.pressure);
      page.fieldf(7, "%8.3lf", a.lower.pressure - p.lower.pressure);
    } else {
      page.field(4, kNoValue);
      page.field(5, kNoValue);
      page.fieldf(6, "%8.3lf", a.upper.pressure);
      page.fieldf(7, "%8.3lf", a.lower.pressure);
    }
  }
  page.end_table();
}

// Chooses one of three presentations: switch 2 prints the seabed level of the state, a nonzero
// method prints the given level, and otherwise the comparison of active and passive pressures is
// written out.
void write_virtual_seabed_section(ReportPage& page, const neire::SikHeader& h, const neire::VirtualSeabedBlock& v,
                                  int state) {
  const bool port = h.calc_mode == 0;
  const char* datum = port ? "海底面" : "地盤面";
  const char* heading = port ? "仮想海底面の算出" : "仮想地盤面の算出";
  if (h.virtual_seabed_switch == 2) {
    page.heading(4, heading);
    page.place_form("KASOU3.PFM");
    page.field(77, datum);
    page.field(78, port ? "海底面" : "河床面");
    page.fieldf(0, "%7.3lf", h.seabed_level[state]);
    return;
  }
  // A given virtual seabed: its level on the single-level form under its own
  // heading (without a form of its own the two fields would fill the spacer).
  if (h.virtual_seabed_method != 0) {
    page.heading(4, heading);
    page.place_form("KASOU1.PFM");
    page.fieldf(0, "%7.3lf", v.level);
    page.field(77, datum);
    return;
  }
  page.heading(4, heading);
  // Kind 1 is settled at a single level; any other kind lies between two levels and needs the
  // second form with fields 8 to 10 as well.
  if (v.kind == 1) {
    page.place_form("KASOU1.PFM");
    page.fieldf(0, "%7.3lf", v.level);
  } else {
    page.place_form("KASOU2.PFM");
    page.fieldf(0, "%7.3lf", v.top_level);
    page.fieldf(1, "%7.3lf", v.bottom_level);
  }
  page.field(77, datum);
  less_or_greater(page, 2, v.active_top, v.passive_top);
  less_or_greater(page, 3, v.active_bottom, v.passive_bottom);
  page.fieldf(4, "%8.3lf", v.active_top);
  page.fieldf(5, "%8.3lf", v.passive_top);
  page.fieldf(6, "%8.3lf", v.active_bottom);
  page.fieldf(7, "%8.3lf", v.passive_bottom);
  if (v.kind != 1) {
    page.fieldf(8, "%6.2lf", v.top_level);
    page.fieldf(9, "%6.2lf", v.top_level - v.bottom_level);
    page.fieldf(10, "%7.3lf", v.level);
  }
}

void write_distributed_load_moments(ReportPage& page, const neire::ReactionBlock& b, int kind) {
  const int n = rows_of(b);
  const int first = kind == 1 ? 0 : 1;
  // The lines are counted first because keep_together comes before the heading; the test has to
  // stay the same as in the printing loop.
  int m = 0;
  for (int r = first; r < n; ++r)
    for (int j = 0; j < 2; ++j)
      if (end_of(row_at(b, r), j).pressure >= kLoaded) ++m;
  page.keep_together(m + 10);
  page.heading(4, kind == 1 ? "タイ材取付け点に関するモーメントの算出" : "分布荷重によるモーメントの算出");
  page.spacer();
  page.place_form("FRE_NMO1.PFM");
  page.running_header("FRE_NMO1.PFM");
  int c = 1;
  for (int r = first; r < n; ++r) {
    const neire::ReactionRow& row = row_at(b, r);
    for (int j = 0; j < 2; ++j) {
      const neire::RowEnd& e = end_of(row, j);
      if (!(e.pressure >= kLoaded)) continue;
      page.place_form("FRE_NMO2.PFM");
      page.fieldf(0, "%3d", c++);
      page.field(1, "1/2x");
      page.fieldf(2, "%8.3lfx", e.pressure);
      page.fieldf(3, "%7.3lf", row.upper.level - row.lower.level);
      // The line states the resultant as 1/2 x p x t, positive; a negative one
      // gives its sign to the arm instead, so R x l still equals M.
      const double turn = e.resultant < 0 ? -1.0 : 1.0;
      page.fieldf(4, "%8.3lf", turn * e.resultant);
      // Adding 0.0 turns a negative zero into plain zero, so a negative resultant with arm 0
      // prints 0.000 and not -0.000. A resultant of -12 with arm 2 prints 12 and -2.
      page.fieldf(5, "%8.3lf", turn * e.lever_arm + 0.0);
      page.fieldf(6, "%10.3lf", e.moment);
    }
  }
  page.place_form("FRE_NMO3.PFM");
  if (kind == 1) page.fieldf(0, "%8.3lf", b.totals[0]);
  else page.field(0, kNoValue);
  page.fieldf(1, "%10.3lf", b.totals[3]);
  page.place_form("FRE_NMO5.PFM");
  if (kind == 1) {
    page.field(98, "ｌ：タイ材取付け点からの距離(m)");
    page.field(99, "Ｍ：タイ材取付け点まわりのモーメント(kN･m/m)");
  } else {
    page.field(98, "ｌ：せん断力０点からの距離(m)");
    page.field(99, "Ｍ：せん断力０点に関するモーメント(kN･m/m)");
  }
  page.clear_running_header();
  page.end_of_table();
}

// Lists the single forces, then earth and water pressure as one more row without a number. The
// totals are read from b, not summed here, so b and f must belong together.
void write_all_force_moments(ReportPage& page, const neire::ReactionBlock& b, const neire::OtherForceBlock& f,
                             int kind) {
  page.keep_together(static_cast<int>(f.forces.size()) + 11);
  page.heading(4, "全外力によるモーメント");
  page.spacer();
  page.place_form("FRE_MG1.PFM");
  int i = 0;
  for (const auto& force : f.forces) {
    page.place_form("FRE_MG2.PFM");
    page.fieldf(0, "%4d", ++i);
    page.fieldf(1, "%-20s", from_cp932_lossy(force.name).c_str());
    page.fieldf(2, "%8.3lf", force.force);
    page.fieldf(3, "%8.3lf", force.lever_arm);
    page.fieldf(4, "%10.3lf", force.moment);
  }
  page.place_form("FRE_MG2.PFM");
  page.field(0, "──");
  page.field(1, "土圧・水圧");
  if (kind == 1) page.fieldf(2, "%8.3lf", b.totals[0]);
  else page.field(2, kNoValue);
  page.field(3, kNoValue);
  page.fieldf(4, "%10.3lf", b.totals[3]);
  page.place_form("FRE_MG3.PFM");
  if (kind == 1) page.fieldf(0, "%8.3lf", b.totals[1]);
  else page.field(0, kNoValue);
  page.fieldf(1, "%10.3lf", b.totals[4]);
  page.place_form("FRE_MG4.PFM");
}

// Prints stored values only. Fields 3 and 5 are the totals that close write_all_force_moments for
// kind 1, so the two sections can be read together.
void write_support_reactions(ReportPage& page, const neire::SikHeader& h, const neire::ReactionBlock& b,
                             double virtual_seabed_level) {
  page.heading(4, "矢板の支点反力の算出");
  page.place_form("FRE_SHNR.PFM");
  page.field(77, h.calc_mode != 0 ? "地盤面" : "海底面");
  page.fieldf(0, "%7.3lf", h.tie_level);
  page.fieldf(1, "%7.3lf", virtual_seabed_level);
  page.fieldf(2, "%7.3lf", b.totals[2]);
  page.fieldf(3, "%8.3lf", b.totals[4]);
  page.fieldf(4, "%8.3lf", b.bottom_reaction);
  page.fieldf(5, "%8.3lf", b.totals[1]);
  page.fieldf(6, "%8.3lf", b.tie_reaction);
}

// Follows the shear force down the wall: s is the load summed so far, t the tie reaction, 0 until
// a row reaches the tie. With loads of 10 and 15 the last column shows -25 above the tie, or 35
// once a reaction of 60 has entered.
void write_zero_shear_section(ReportPage& page, double tie_level, const neire::ReactionBlock& loads,
                              const neire::ZeroShearBlock& z) {
  const int n = rows_of(loads);
  // Row 0 is printed only if it ends at the tie level; it adds no load and brings in the tie
  // reaction at the top.
  const int first = n > 0 && std::fabs(row_at(loads, 0).lower.level - tie_level) < kAtTie ? 0 : 1;
  page.keep_together(first == 0 ? 2 * n + 6 : 2 * n + 4);
  page.heading(4, "せん断力０点の算出");
  page.spacer();
  page.place_form("FRE_S01.PFM");
  page.running_header("FRE_S01.PFM");
  double s = 0.0, t = 0.0;
  for (int r = first; r < n; ++r) {
    const neire::ReactionRow& row = row_at(loads, r);
    page.place_form("FRE_S02.PFM");
    if (r >= 1) {
      page.fieldf(0, "%6.2lf", row.upper.level);
      page.fieldf(1, "%8.3lf", row.upper.resultant);
      page.fieldf(2, "%6.2lf", row.lower.level);
      page.fieldf(3, "%8.3lf", row.lower.resultant);
      s += row.upper.resultant + row.lower.resultant;
      page.fieldf(4, "%8.3lf", s);
    } else {
      page.fieldf(2, "%6.2lf", row.lower.level);
    }
    if (row.lower.level <= tie_level) {
      page.fieldf(5, "%8.3lf", z.tie_reaction);
      t = z.tie_reaction;
    }
    page.fieldf(6, "%8.3lf", t - s);
  }
  page.place_form("FRE_S03.PFM");
  page.clear_running_header();
  page.end_of_table();
  write_zero_shear_result(page, z);
}

// Same running sum as write_zero_shear_section, with point forces added. A point moment in row 0
// also makes that row print, even if it lies off the tie level.
void write_zero_shear_section_with_forces(ReportPage& page, double tie_level, const neire::ReactionBlock& loads,
                                          const neire::ZeroShearBlock& z) {
  const int n = rows_of(loads);
  const bool from_0 = n > 0 && (std::fabs(row_at(loads, 0).point_moment) > 0 ||
                                std::fabs(row_at(loads, 0).lower.level - tie_level) < kAtTie);
  page.keep_together(from_0 ? 2 * n + 6 : 2 * n + 4);
  page.heading(4, "せん断力０点の算出");
  page.spacer();
  page.place_form("FRE_GS01.PFM");
  page.running_header("FRE_GS01.PFM");
  double s = 0.0, t = 0.0;
  bool at_boundary = false;
  for (int r = from_0 ? 0 : 1; r < n; ++r) {
    const neire::ReactionRow& row = row_at(loads, r);
    page.place_form("FRE_GS02.PFM");
    if (r >= 1) {
      page.fieldf(0, "%6.2lf", row.upper.level);
      page.fieldf(1, "%8.3lf", row.upper.resultant);
      page.fieldf(2, "%6.2lf", row.lower.level);
      page.fieldf(3, "%8.3lf", row.lower.resultant);
      s += row.upper.resultant + row.lower.resultant;
    } else {
      page.fieldf(2, "%6.2lf", row.lower.level);
    }
    // The point force joins s after the distributed load of the interval; field 4 is not filled
    // when there is none.
    if (std::fabs(row.point_force) > 0) {
      page.fieldf(4, "%8.3lf", row.point_force);
      s += row.point_force;
    }
    page.fieldf(5, "%8.3lf", s);
    if (row.lower.level <= tie_level) {
      page.fieldf(6, "%8.3lf", z.tie_reaction);
      t = z.tie_reaction;
    }
    page.fieldf(7, "%8.3lf", t - s);
    // When the zero-shear point falls on a row's lower end, the quadratic within an interval is
    // left out and the short form at the end gives level and pressure alone.
    if (r >= 1 && std::fabs(z.zero_shear_level - row.lower.level) < kSameLevel) at_boundary = true;
  }
  page.place_form("FRE_GS03.PFM");
  page.clear_running_header();
  page.end_of_table();
  if (!at_boundary) {
    write_zero_shear_result(page, z);
    return;
  }
  page.place_form("FRE_S0E2.PFM");
  page.fieldf(0, "%7.3lf", z.zero_shear_level);
  page.fieldf(1, "%8.3lf", z.zero_shear_pressure);
}

void write_max_moment_position(ReportPage& page, double tie_level, const neire::ReactionBlock& m) {
  // The row after the counted ones holds the maximum moment, so n is an index here: row_count 6
  // reads rows[6]. The limit of size - 1 keeps it inside the container, and an empty one leads to
  // a default RowEnd.
  const int n = std::min(m.row_count, static_cast<int>(m.rows.size()) - 1);
  const neire::RowEnd point = n >= 0 ? row_at(m, n).upper : neire::RowEnd{};
  page.heading(4, "最大曲げモーメント及び、タイ材取付け点までの距離の算出");
  page.place_form("FRE_NMO4.PFM");
  page.fieldf(0, "%7.3lf", tie_level);
  page.fieldf(1, "%7.3lf", point.level);
  page.fieldf(2, "%7.3lf", point.lever_arm);
  page.fieldf(3, "%8.3lf", m.tie_reaction);
  sign(page, 98, m.totals[4] < 0);
  page.fieldf(4, "%8.3lf", std::fabs(m.totals[4]));
  page.fieldf(5, "%8.3lf", point.moment);
}

void write_arbitrary_moments(ReportPage& page, const neire::MomentBlock& m, int heading_level) {
  const int n = std::min(m.row_count, static_cast<int>(m.points.size()));
  page.keep_together(2 * n + 2);
  page.heading(heading_level, "任意位置の曲げモーメント");
  page.spacer();
  for (int i = 0; i < n; ++i) {
    page.place_form("OPT_MO.PFM");
    page.fieldf(0, "%8.3lf", m.points[static_cast<std::size_t>(i)].level);
    page.fieldf(1, "%10.3lf", m.points[static_cast<std::size_t>(i)].moment);
  }
}

}  // namespace kpz::report::embedment
