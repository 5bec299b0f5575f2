// Layer tables of one side's earth-pressure table (earth-pressure pages and the
// anchorage report).

#include <algorithm>
#include <cmath>

#include "engines/kit/rounding.h"
#include "reports/common/ep_sections.h"

namespace kpz::report {
namespace {

constexpr const char* kDash4 = "────";
constexpr const char* kDash3 = "───";

int layer_end(const ho::EarthPressureSide& t) { return static_cast<int>(t.layers.size()); }
// Clamping first_index keeps the start between 0 and the layer count. A start beyond the last
// layer yields an empty range, which the loops below pass over without indexing.
int layer_start(const ho::EarthPressureSide& t) { return std::clamp(t.first_index, 0, layer_end(t)); }

// Types 1 and 4 print a friction angle and pressure coefficients; every other type goes to the
// cohesion columns.
bool frictional(const ho::EarthPressureLayer& a) { return a.soil_type == 1 || a.soil_type == 4; }

// True for a type 2 layer that overlaps the zone between DL and DL − 10 m. With DL at −5 and the
// lower limit at −15, a layer from −3 to −8 counts, while one from −15 to −18 does not because its
// top is not above −15. The levels come from slot 1 only when s is 1.
bool in_band(const EarthPressureReportHeader& h, int s, const ho::EarthPressureLayer& a) {
  const int si = s == 1 ? 1 : 0;
  return a.soil_type == 2 && a.bottom_level < h.file.seabed_level[si] && a.top_level > h.file.seabed_level_minus_10[si];
}

void seabed_word(ReportPage& page, const EarthPressureReportHeader& h) {
  page.field(77, h.file.calc_mode == 0 ? "海底面" : "河床面");
}

// Fields 00 to 07 of a soil-constant row.
void soil_constant_fields(ReportPage& page, const ho::EarthPressureLayer& a) {
  page.fieldf(0, "%6.2lf", a.top_level);
  page.fieldf(1, "%6.2lf", a.bottom_level);
  page.fieldf(2, "%6.2lf", a.thickness);
  // The columns that do not apply get dashes, so fields 3 to 5 are filled for every soil type.
  if (frictional(a)) {
    page.fieldf(3, "%6.1lf", a.friction_angle);
    page.field(4, kDash4);
    page.field(5, kDash4);
  } else {
    page.field(3, kDash3);
    page.fieldf(4, "%8.3lf", a.cohesion[0]);
    page.fieldf(5, "%8.3lf", a.cohesion[1]);
  }
  page.fieldf(6, "%8.3lf", a.layer_unit_weight);
  // The product is rounded to three decimals by the kit before formatting, so the kit's rounding
  // rule settles the last digit and not that of the format. A weight of 18.0 over 2.5 m gives
  // 45.000.
  page.fieldf(7, "%8.3lf", kit::round_to_decimals(a.layer_unit_weight * a.thickness, 3));
}

// The file's side record carries the design δ and, in the slot after it, the
// slope of the side's surface; the characteristic δ is the entered angle.
double characteristic_wall_friction(const EarthPressureReportHeader& h, int s, bool active,
                                    const ho::EarthPressureSide& t) {
  // With anchorage tables both δ fields of the header show the same value, because field 98 prints
  // t.wall_friction as well.
  if (h.anchorage_tables) return t.wall_friction;
  const int si = s == 1 ? 1 : 0;
  return active ? h.file.wall_friction_active[si] : h.file.wall_friction_passive[si];
}

// The wall's inclination as entered: the sandy intensities depend on it, so an
// inclined wall prints it beside δ. The passive rows carry it reversed.
double entered_wall_angle(const ho::EarthPressureSide& t, bool active) {
  // An empty range has no first layer to read, so the wall counts as vertical and no ψ is printed.
  if (layer_start(t) >= layer_end(t)) return 0.0;
  const double psi = t.layers[static_cast<std::size_t>(layer_start(t))].wall_angle;
  return active ? psi : -psi;
}

// Places the header of a soil-constant table, registers it as the running header and fills δ, ψ
// and β on both. Rows must follow it, and the caller closes the table with end_table.
void soil_constant_header(ReportPage& page, const char* form, const EarthPressureReportHeader& h, int s, bool active,
                          const ho::EarthPressureSide& t) {
  std::string name(form);
  // The conditional chains to the right: the active side and anchorage tables name the ground
  // surface, and calc_mode matters only for the remaining passive tables.
  const char* surface = active || h.anchorage_tables ? "地表面" : h.file.calc_mode == 0 ? "海底面" : "河床面";
  // The placed form and the running header each need their own field values, so the same fields
  // are written once after each.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) page.place_form(name);
    else page.running_header(name);
    page.fieldf(99, "%5.1lf", characteristic_wall_friction(h, s, active, t));
    page.fieldf(98, "%5.1lf", t.wall_friction);
    const double psi = entered_wall_angle(t, active);
    // 0.05 is where a one-decimal angle stops printing as 0.0: 0.04 would show 0.0 and is left
    // out, 0.06 shows 0.1. The absolute value keeps negative angles in.
    if (std::abs(psi) >= 0.05) {
      if (std::abs(t.slope) >= 0.05)
        page.fieldf(97, "  ψ = %4.1lf°  β = %4.1lf°", psi, t.slope);
      else
        page.fieldf(97, "  ψ = %4.1lf°", psi);
    } else if (std::abs(t.slope) >= 0.05) {
      page.fieldf(97, "  %s傾斜角 β = %4.1lf°", surface, t.slope);
    }
  }
}

// Placement 0 has a chapter heading above it and uses level 4; 2 and 3 use level 3. Placement 1
// prints no heading here.
void soil_constant_heading(ReportPage& page, int placement) {
  if (placement == 0) {
    page.heading(4, "土質定数");
    page.spacer();
  } else if (placement == 2 || placement == 3) {
    page.heading(3, "土質定数");
    page.spacer();
  }
}

// The first pass counts the flagged layers, so that nothing is printed when there are none and the
// space for the list is known before its header is placed.
void zero_pressure_list(ReportPage& page, const ho::EarthPressureSide& t) {
  int m = 0;
  for (int i = layer_start(t); i < layer_end(t); ++i)
    if (t.layers[i].clay_zero_flag == 1) ++m;
  if (m == 0) return;
  page.keep_together(m + 3);
  page.place_form("FU_DAT1.PFM");
  for (int i = layer_start(t); i < layer_end(t); ++i) {
    const auto& a = t.layers[i];
    if (a.clay_zero_flag != 1) continue;
    page.place_form("FU_DAT2.PFM");
    page.fieldf(0, "%7.2lf", a.top_level);
    page.fieldf(1, "%7.2lf", a.bottom_level);
    page.fieldf(2, "%7.2lf", a.clay_zero_level);
  }
  page.spacer();
}

// Unlike soil_constant_heading, this prints nothing for placement 3.
void coefficient_heading(ReportPage& page, int placement) {
  if (placement == 0) {
    page.heading(4, "土圧係数及び、土圧強度の算定");
    page.spacer();
  } else if (placement == 2) {
    page.heading(3, "土圧係数及び、土圧強度の算定");
    page.spacer();
  }
}

}  // namespace

// The active tables use this count twice: to reserve space for the band note and to decide whether
// the note or the band table appears at all.
int count_band_layers(const EarthPressureReportHeader& h, int s, const ho::EarthPressureSide& t) {
  int b = 0;
  for (int i = layer_start(t); i < layer_end(t); ++i)
    if (in_band(h, s, t.layers[i])) ++b;
  return b;
}

int count_band_bottoms_at_dl10(const EarthPressureReportHeader& h, const ho::EarthPressureSide& t) {
  int b = 0;
  for (int i = layer_start(t); i < layer_end(t); ++i)
    if (in_band(h, 1, t.layers[i]) && std::fabs(t.layers[i].bottom_level - h.file.seabed_level_minus_10[1]) < 0.0001)
      ++b;
  return b;
}

void write_active_soil_constants(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                 const ho::EarthPressureSide& t, int no_band_marks, int placement) {
  const auto& f = h.file;
  const int n = layer_end(t) - layer_start(t);
  const bool persistent = s == 0 || s == 2;
  if (persistent) {
    // The base of 4 rows grows by 2 for each heading with its spacer. Placement 2 has three such
    // pairs and needs 10, placement 0 has two and needs 8, placement 3 has one and needs 6. Five
    // layers at placement 0 reserve 3 × 5 + 8 = 23.
    static const int extra[] = {8, 4, 10, 6};
    page.keep_together(3 * n + extra[std::clamp(placement, 0, 3)]);
    if (placement == 0) {
      page.heading(3, "主働土圧の算定");
      page.spacer();
    } else if (placement == 2) {
      // The vessel traction is named in the title only when the file has it and the header says it
      // was combined with the persistent situation.
      page.heading(1, f.traction_flag == 1 && h.traction_combined == 1 ? "永続状態・船舶のけん引力に関する変動状態"
                                                                       : "永続状態");
      page.spacer();
      page.heading(2, "主働土圧の算定");
      page.spacer();
    }
    soil_constant_heading(page, placement);
    soil_constant_header(page, "JO_DTT1.PFM", h, s, true, t);
    for (int i = layer_start(t); i < layer_end(t); ++i) {
      page.place_form("JO_DTT2.PFM");
      soil_constant_fields(page, t.layers[i]);
    }
    page.end_table();
    return;
  }
  // The band is counted only where its note can follow, that is at placement 0 with clay method 4.
  // Otherwise b stays 0 and no extra rows are reserved.
  const int b = placement == 0 && f.clay_seismic_method == 4 ? count_band_layers(h, s, t) : 0;
  // Placement 2 needs two rows fewer than in the persistent table, since no situation heading is
  // printed here.
  static const int extra[] = {8, 4, 8, 6};
  page.keep_together(3 * n + extra[std::clamp(placement, 0, 3)] + (placement == 0 && b > 0 ? 2 : 0));
  if (placement == 0) {
    page.heading(3, "主働土圧の算定");
    page.spacer();
  } else if (placement == 2) {
    page.heading(2, "主働土圧の算定");
    page.spacer();
  }
  soil_constant_heading(page, placement);
  soil_constant_header(page, "JS_DTT1.PFM", h, s, true, t);
  const int si = s == 1 ? 1 : 0;
  for (int i = layer_start(t); i < layer_end(t); ++i) {
    const auto& a = t.layers[i];
    page.place_form("JS_DTT2.PFM");
    soil_constant_fields(page, a);
    page.fieldf(8, "%6.*lf", f.kh_digits, a.apparent_kh[0]);
    page.fieldf(10, "%6.1lf", a.seismic_angle[0]);
    // Picks type 2 layers whose bottom lies below both the residual water level and DL but not
    // below DL − 10 m. Only clay methods 1 and 4 treat such a bottom specially, and no_band_marks
    // turns the treatment off.
    const bool banded = no_band_marks == 0 && a.bottom_level < f.residual_water_level &&
                        (f.clay_seismic_method == 1 || f.clay_seismic_method == 4) && a.soil_type == 2 &&
                        a.bottom_level < f.seabed_level[si] && a.bottom_level >= f.seabed_level_minus_10[si];
    // A bottom exactly at DL − 10 m keeps its own lower values. With limits of −5 and −15, a
    // bottom at −12 gets dashes and one at −15 prints its numbers.
    if (banded && a.bottom_level > f.seabed_level_minus_10[si]) {
      page.field(9, kDash3);
      page.field(11, kDash3);
    } else {
      page.fieldf(9, "%6.*lf", f.kh_digits, a.apparent_kh[1]);
      page.fieldf(11, "%6.1lf", a.seismic_angle[1]);
    }
    // Method 4 marks all banded rows, including a bottom exactly at DL − 10 m that still shows its
    // values.
    if (banded && f.clay_seismic_method == 4) page.field(99, "※");
  }
  page.end_table();
  // b is above 0 only at placement 0 with method 4, so no_band_marks is the one condition this
  // test adds.
  if (no_band_marks == 0 && placement == 0 && f.clay_seismic_method == 4 && b > 0) {
    page.place_form("JS_DLMSG.PFM");
    seabed_word(page, h);
  }
}

// Prints overburden, surcharge, coefficients or clay terms, and intensities for the top and bottom
// of each layer. The seismic branch may add an interpolation note and the band table, and both
// branches end with the zero-pressure list.
void write_active_coefficients(ReportPage& page, const EarthPressureReportHeader& h, int s,
                               const ho::EarthPressureSide& t, int placement) {
  const auto& f = h.file;
  const int n = layer_end(t) - layer_start(t);
  if (s == 0) {
    page.keep_together(2 * n + 5);
    coefficient_heading(page, placement);
    page.place_form("JO_DTK1.PFM");
    page.running_header("JO_DTK1.PFM");
    for (int i = layer_start(t); i < layer_end(t); ++i) {
      const auto& a = t.layers[i];
      page.place_form("JO_DTK2.PFM");
      page.fieldf(0, "%6.2lf", a.top_level);
      page.fieldf(1, "%6.2lf", a.bottom_level);
      page.fieldf(2, "%8.3lf", a.overburden[0]);
      page.fieldf(3, "%8.3lf", a.overburden[1]);
      page.fieldf(4, "%8.3lf", a.surcharge[0]);
      page.fieldf(5, "%8.3lf", a.surcharge[1]);
      // The failure angles are written before the soil type is examined, since fields 14 and 15
      // apply to both kinds of layer.
      page.fieldf(14, "%6.1lf", a.failure_angle[0]);
      page.fieldf(15, "%6.1lf", a.failure_angle[1]);
      if (frictional(a)) {
        page.fieldf(6, "%8.4lf", a.coefficient[0]);
        page.fieldf(7, "%8.4lf", a.coefficient[1]);
        for (int m = 8; m <= 11; ++m) page.field(m, kDash4);
      } else {
        page.field(6, kDash4);
        page.field(7, kDash4);
        const int method = f.persistent_clay_method;
        // Method 0 fills both pairs of terms, method 1 only the first and any other method only
        // the second. This agrees with the forms chosen in write_active_pressure_formula.
        if (method == 0 || method == 1) {
          page.fieldf(8, "%8.3lf", a.term1[0]);
          page.fieldf(9, "%8.3lf", a.term1[1]);
        } else {
          page.field(8, kDash4);
          page.field(9, kDash4);
        }
        if (method != 1) {
          page.fieldf(10, "%8.3lf", a.term2[0]);
          page.fieldf(11, "%8.3lf", a.term2[1]);
        } else {
          page.field(10, kDash4);
          page.field(11, kDash4);
        }
      }
      page.fieldf(12, "%8.3lf", a.intensity[0]);
      page.fieldf(13, "%8.3lf", a.intensity[1]);
    }
    page.end_table();
    zero_pressure_list(page, t);
    return;
  }
  const int method = f.clay_seismic_method;
  // Clay method 2 prints no band table, so its count is left at 0.
  const int b = method != 2 ? count_band_layers(h, s, t) : 0;
  // The two extra rows are for the ※ note, which belongs to methods 1 and 4. Method 3 may print a
  // band table but has no note.
  page.keep_together(2 * n + 5 + ((method == 1 || method == 4) && b > 0 ? 2 : 0));
  coefficient_heading(page, placement);
  page.place_form("JS_DTK1.PFM");
  page.running_header("JS_DTK1.PFM");
  const int si = s == 1 ? 1 : 0;
  const double dl = f.seabed_level[si], dl10 = f.seabed_level_minus_10[si];
  const int formula = f.clay_seismic_formula;
  // Fills one first-term and one second-term field for a layer edge. Formula 1 shows both terms,
  // formula 2 only the first and any other formula only the second, with dashes in the unused
  // field.
  auto terms = [&](int first, int second, double t1, double t2) {
    if (formula == 1 || formula == 2) page.fieldf(first, "%8.3lf", t1);
    else page.field(first, kDash4);
    if (formula != 2) page.fieldf(second, "%8.3lf", t2);
    else page.field(second, kDash4);
  };
  for (int i = layer_start(t); i < layer_end(t); ++i) {
    const auto& a = t.layers[i];
    page.place_form("JS_DTK2.PFM");
    page.fieldf(0, "%6.2lf", a.top_level);
    page.fieldf(1, "%6.2lf", a.bottom_level);
    page.fieldf(2, "%8.3lf", a.overburden[0]);
    page.fieldf(3, "%8.3lf", a.overburden[1]);
    page.fieldf(4, "%8.3lf", a.surcharge[0]);
    page.fieldf(5, "%8.3lf", a.surcharge[1]);
    if (frictional(a)) {
      page.fieldf(6, "%6.1lf", a.failure_angle[0]);
      page.fieldf(7, "%6.1lf", a.failure_angle[1]);
      page.fieldf(8, "%8.4lf", a.coefficient[0]);
      page.fieldf(9, "%8.4lf", a.coefficient[1]);
      for (int m = 10; m <= 13; ++m) page.field(m, kDash4);
    } else {
      page.fieldf(6, "%6.1lf", a.failure_angle[0]);
      page.field(8, kDash4);
      // The limits are half-open: a top at DL is included and a top at DL − 10 m is not. Such a
      // top has no terms of its own, because its intensity comes from the line between the two
      // band values.
      if (method == 4 && a.top_level <= dl && a.top_level > dl10) {
        page.field(10, kDash4);
        page.field(12, kDash4);
        page.field(98, "※");
      } else {
        terms(10, 12, a.term1[0], a.term2[0]);
      }
      page.fieldf(7, "%6.1lf", a.failure_angle[1]);
      page.field(9, kDash4);
      // The bottom test mirrors the top one: DL is excluded and DL − 10 m included. With limits of
      // −5 and −15, a layer from −5 to −15 is marked at both edges under method 4, but only at the
      // bottom under method 1.
      if ((method == 1 || method == 4) && a.bottom_level < dl && a.bottom_level >= dl10) {
        page.field(11, kDash4);
        page.field(13, kDash4);
        page.field(99, "※");
      } else {
        terms(11, 13, a.term1[1], a.term2[1]);
      }
    }
    page.fieldf(14, "%8.3lf", a.intensity[0]);
    page.fieldf(15, "%8.3lf", a.intensity[1]);
  }
  page.end_table();
  // The last argument must suit the clay method: 1 lists values at DL − 10 m, 0 lists values at
  // DL, and 2 goes with the table that shows both.
  if (method != 2 && b > 0) {
    if (method == 1) {
      // The marked bottoms lie on the line from the layer top to DL − 10 m; with the
      // upper comparison the top's value is kept where it is the larger.
      page.place_form("JS_10MSG.PFM");
      page.field(99, f.clay_compare_upper == 1
                         ? "土層上限と DL－１０ｍ位置(下表)の値から直線補間し、土層上限の値と比較し大きい方とする。"
                         : "土層上限と DL－１０ｍ位置(下表)の値から直線補間で求める。");
      write_seabed_pressure_table(page, h, b, t, 1);
    } else if (method == 3) {
      // Method 3 needs the values at DL only as the other side of the upper comparison, so without
      // that comparison no table follows.
      if (f.clay_compare_upper == 1) write_seabed_pressure_table(page, h, b, t, 0);
    } else {
      // Top and bottom lie on the line from DL to DL − 10 m; with the upper comparison
      // neither is kept below the value at DL.
      page.place_form("JS_HKMSG.PFM");
      page.field(99, f.clay_compare_upper == 1
                         ? "DL 位置と DL－１０ｍ位置(下表)の値から直線補間し、DL 位置の値と比較し大きい方とする。"
                         : "DL 位置と DL－１０ｍ位置(下表)の値から直線補間で求める。");
      write_seabed_pressure_table(page, h, b, t, 2);
    }
  }
  zero_pressure_list(page, t);
}

// count only sizes the space to reserve. The rows are picked again with in_band on the second
// seabed slot, so a change to that test affects the count and the rows alike.
void write_seabed_pressure_table(ReportPage& page, const EarthPressureReportHeader& h, int count,
                                 const ho::EarthPressureSide& t, int level_mode) {
  const auto& f = h.file;
  const int formula = f.clay_seismic_formula;
  // The band values hold at DL (the layer top with clay method 1) and at DL − 10 m,
  // not at the layer's bottom: the level column names where they hold.
  auto group = [&](int base, const ho::EarthPressureLayer& a, int at) {
    const double level = at == 1                      ? f.seabed_level_minus_10[1]
                         : f.clay_seismic_method == 1 ? a.top_level
                                                      : f.seabed_level[1];
    // A group takes seven consecutive fields from base. Bases 0 and 7 therefore fill fields 0 to
    // 13 without overlap in the two-level table.
    page.fieldf(base, "%6.2lf", level);
    page.fieldf(base + 1, "%8.3lf", a.overburden_dl[at]);
    page.fieldf(base + 2, "%8.3lf", a.surcharge[at]);
    page.fieldf(base + 3, "%8.3lf", a.cohesion_dl[at]);
    if (formula == 1 || formula == 2) page.fieldf(base + 4, "%8.3lf", a.dl_term1[at]);
    else page.field(base + 4, kDash4);
    if (formula == 1 || formula == 3) page.fieldf(base + 5, "%8.3lf", a.dl_term2[at]);
    else page.field(base + 5, kDash4);
    // The group ends with the larger of the two terms, whichever columns were dashed: terms of
    // 12.0 and 15.5 give 15.5.
    page.fieldf(base + 6, "%8.3lf", a.dl_term1[at] > a.dl_term2[at] ? a.dl_term1[at] : a.dl_term2[at]);
  };
  // Methods 1 and 3 need one level and get a single group per row. The remaining case shows DL and
  // DL − 10 m side by side.
  if (f.clay_seismic_method == 1 || f.clay_seismic_method == 3) {
    page.keep_together(count + 4);
    page.place_form("JS_TOK1.PFM");
    if (f.calc_mode == 0)
      page.field(99, level_mode == 0 ? "(海底面位置での土圧強度)" : "(海底面下－１０ｍ位置での土圧強度)");
    else
      page.field(99, level_mode == 0 ? "(河床面位置での土圧強度)" : "(河床面下－１０ｍ位置での土圧強度)");
    const int at = level_mode == 0 ? 0 : 1;
    for (int i = layer_start(t); i < layer_end(t); ++i) {
      if (!in_band(h, 1, t.layers[i])) continue;
      page.place_form("JS_TOK2.PFM");
      group(0, t.layers[i], at);
    }
    page.spacer();
    return;
  }
  // Rows of the two-level table reserve twice the space: three layers ask for 10 here and 7 in the
  // one-level table.
  page.keep_together(2 * count + 4);
  page.place_form("JS_TOK4.PFM");
  seabed_word(page, h);
  for (int i = layer_start(t); i < layer_end(t); ++i) {
    if (!in_band(h, 1, t.layers[i])) continue;
    page.place_form("JS_TOK5.PFM");
    group(0, t.layers[i], 0);
    group(7, t.layers[i], 1);
  }
  page.spacer();
}

// Follows the active table's layout without its band handling, so both ends of each seismic row
// print their own coefficient and angle. The situation heading is not printed here either, which
// is why placement 2 reserves the same 8 rows in all situations.
void write_passive_soil_constants(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                  const ho::EarthPressureSide& t, int placement) {
  const int n = layer_end(t) - layer_start(t);
  static const int extra[] = {8, 4, 8, 6};
  page.keep_together(3 * n + extra[std::clamp(placement, 0, 3)]);
  if (placement == 0) {
    page.heading(3, "受働土圧の算定");
    page.spacer();
  } else if (placement == 2) {
    page.heading(2, "受働土圧の算定");
    page.spacer();
  }
  soil_constant_heading(page, placement);
  const bool persistent = s == 0 || s == 2;
  soil_constant_header(page, persistent ? "JO_DTT1.PFM" : "JS_DTT1.PFM", h, s, false, t);
  for (int i = layer_start(t); i < layer_end(t); ++i) {
    const auto& a = t.layers[i];
    // The row form must match the header form chosen above, because only the seismic row has
    // fields 8 to 11.
    page.place_form(persistent ? "JO_DTT2.PFM" : "JS_DTT2.PFM");
    soil_constant_fields(page, a);
    if (!persistent) {
      page.fieldf(8, "%6.*lf", h.file.kh_digits, a.apparent_kh[0]);
      page.fieldf(9, "%6.*lf", h.file.kh_digits, a.apparent_kh[1]);
      page.fieldf(10, "%6.1lf", a.seismic_angle[0]);
      page.fieldf(11, "%6.1lf", a.seismic_angle[1]);
    }
  }
  page.end_table();
}

// No band note, band table or zero-pressure list follows on the passive side, so the reserved
// space depends on the layer count alone.
void write_passive_coefficients(ReportPage& page, const ho::EarthPressureSide& t, int placement) {
  const int n = layer_end(t) - layer_start(t);
  page.keep_together(2 * n + 5);
  coefficient_heading(page, placement);
  page.place_form("JU_DTP1.PFM");
  page.running_header("JU_DTP1.PFM");
  for (int i = layer_start(t); i < layer_end(t); ++i) {
    const auto& a = t.layers[i];
    page.place_form("JU_DTP2.PFM");
    page.fieldf(0, "%6.2lf", a.top_level);
    page.fieldf(1, "%6.2lf", a.bottom_level);
    page.fieldf(2, "%8.3lf", a.overburden[0]);
    page.fieldf(3, "%8.3lf", a.overburden[1]);
    // The field numbers follow the form and not the writing order: surcharge goes to 10 and 11,
    // the failure angles to 8 and 9, the intensities to 6 and 7.
    page.fieldf(10, "%8.3lf", a.surcharge[0]);
    page.fieldf(11, "%8.3lf", a.surcharge[1]);
    page.fieldf(8, "%6.1lf", a.failure_angle[0]);
    page.fieldf(9, "%6.1lf", a.failure_angle[1]);
    if (frictional(a)) {
      page.fieldf(4, "%8.4lf", a.coefficient[0]);
      page.fieldf(5, "%8.4lf", a.coefficient[1]);
    } else {
      page.field(4, kDash4);
      page.field(5, kDash4);
    }
    page.fieldf(6, "%8.3lf", a.intensity[0]);
    page.fieldf(7, "%8.3lf", a.intensity[1]);
  }
  page.end_table();
}

// Prints layers with intensities alone, without soil constants or coefficients. Chapter 1 raises
// the side's heading from level 3 to level 2, and its active side also opens the situation with a
// level 1 heading.
void write_arbitrary_pressure_table(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                    const ho::EarthPressureSide& t, int side, int chapter) {
  const int n = layer_end(t) - layer_start(t);
  // The two extra rows hold the situation heading and its spacer, which only the active side of
  // chapter 1 prints. Four layers reserve 17 rows, or 19 there.
  page.keep_together(3 * n + 5 + (chapter == 1 && side == 0 ? 2 : 0));
  const char* symbol = side == 1 ? "Ｐ$Sp$Z" : "Ｐ$Sa$Z";
  if (side == 1) {
    page.heading(chapter == 1 ? 2 : 3, "受働土圧");
    page.spacer();
  } else if (chapter == 1) {
    page.heading(1, s != 0 ? "レベル１地震動に関する変動状態"
                    : h.file.traction_flag == 1 && h.traction_combined == 1 ? "永続状態・船舶のけん引力に関する変動状態"
                                                                            : "永続状態");
    page.spacer();
    page.heading(2, "主働土圧");
    page.spacer();
  } else {
    page.heading(3, "主働土圧");
    page.spacer();
  }
  page.place_form("NDATS1.PFM");
  page.field(98, symbol);
  page.running_header("NDATS1.PFM");
  // The symbol is written a second time because the running header has its own copy of the field.
  page.field(98, symbol);
  for (int i = layer_start(t); i < layer_end(t); ++i) {
    const auto& a = t.layers[i];
    page.place_form("NDATS2.PFM");
    page.fieldf(0, "%6.2lf", a.top_level);
    page.fieldf(1, "%6.2lf", a.bottom_level);
    page.fieldf(2, "%6.2lf", a.thickness);
    page.fieldf(3, "%8.3lf", a.intensity[0]);
    page.fieldf(4, "%8.3lf", a.intensity[1]);
  }
  page.end_table();
}

}  // namespace kpz::report
