// Residual water and hydrodynamic pressure, apparent seismic coefficients, the
// load summary and the other external forces of the earth-pressure pages.

#include <algorithm>
#include <cmath>

#include "platform/textio.h"
#include "reports/common/ep_sections.h"

namespace kpz::report {
namespace {

// Drawing dashes take two cells each in CP932, so the four-dash text fills an %8.3lf column and
// the three-dash text a %6 column. A row with no value thus keeps the column width of the rows
// around it.
constexpr double kPi = 3.141592653589793;
constexpr const char* kDash4 = "────";
constexpr const char* kDash3 = "───";

// The records hold the composite angles in radians and the tables print degrees to one decimal, so
// 0.1 rad appears as 5.7.
double degrees(double radians) { return radians * 180.0 / kPi; }

// Field 77 is filled after the table heading has been placed. calc_mode 0 gives the sea wording
// and every other value the river wording.
void seabed_word(ReportPage& page, const EarthPressureReportHeader& h) {
  page.field(77, h.file.calc_mode == 0 ? "海底面" : "河床面");
}

// Both coefficients come from the record; the product is not worked out here, so the printed
// result is the engine's own design value. Each %8.*lf takes its precision from the int before it,
// which is why digits is passed twice.
void kh_design_line(ReportPage& page, const EarthPressureReportHeader& h, const ho::PartialFactorSet& f,
                    const ho::DesignValueSet& v) {
  const int digits = h.file.kh_digits;
  page.fieldf(99, "  kh$Sd$Z = γ$Skh$Z・kh$Sk$Z = %6.2lf×%8.*lf        = %8.*lf", f.seismic_factor, digits,
              v.seismic_coefficient_k, digits, v.seismic_coefficient_d);
}

// The fields of an apparent-seismic block by their place in the block: the
// first layer with an apparent coefficient and its mode, the clay method, the
// kh formula (3 荒井・横井, 2 二建, other the standard formula), the seabed
// level of the band tests and the 二建 factor.
int apparent_first(const ho::ApparentSeismicData& d) { return d.water_layer; }
int apparent_first_mode(const ho::ApparentSeismicData& d) { return d.water_level_rule; }
int clay_method(const ho::ApparentSeismicData& d) { return d.clay_rule; }
int kh_formula(const ho::ApparentSeismicData& d) { return d.method; }
double datum_level(const ho::ApparentSeismicData& d) { return d.seabed_level; }
double niken_factor(const ho::ApparentSeismicData& d) { return d.water_unit_weight; }
// values[0..3] of a layer's first line.
double layer_value(const ho::ApparentSeismicData& d, int i, int n) {
  // Callers pick a column by number: 0 thickness, 1 height within the band, 2 saturated and 3 load
  // unit weight. n is used as a plain index and must stay within 0 to 3.
  const double values[] = {d.thickness[i], d.band_height[i], d.sat_unit_weight[i], d.load_unit_weight[i]};
  return values[n];
}
// pairs[0..4] of a layer's second line.
const double* layer_pair(const ho::ApparentSeismicData& d, int i, int n) {
  // The local array holds only pointers; the one returned leads into d, so it stays valid after
  // the return but must not outlive d. Callers then take element 0 for the layer's top or 1 for
  // its bottom.
  const double* pairs[] = {d.overburden[i], d.overburden_dl[i], d.surcharge[i], d.water_depth[i], d.water_depth_dl[i]};
  return pairs[n];
}
double cumulative(const ho::ApparentSeismicData& d, int i, int n) {
  const double values[] = {d.weight_above_water[i], d.sat_weight_to_top[i], d.sub_weight_to_top[i]};
  return values[n];
}

// The heading names how k' was found; a directly entered coefficient (method 0)
// shares the standard formula's rows.
const char* interpolation_heading_form(int formula) {
  switch (formula) {
    case 3:
      return "HOKAN11.PFM";
    case 2:
      return "HOKAN21.PFM";
    case 0:
      return "HOKAN41.PFM";
    default:
      return "HOKAN31.PFM";
  }
}

// The layer count comes from a data file, so it is limited to the 25 layers of the report before
// it bounds a loop; a negative count gives 0.
int seismic_end(const ho::ApparentSeismicData& d) { return std::clamp(d.layer_count, 0, kMaxReportLayers); }
// Clamping to the end as well keeps the range valid: with first_layer 7 and 4 layers both ends
// become 4 and the loops run zero times instead of leaving a negative row count.
int seismic_start(const ho::ApparentSeismicData& d) { return std::clamp(d.first_layer, 0, seismic_end(d)); }

// The same form is set twice, first on the page and then as the running header, and its fields are
// filled after each, so that a continued page repeats the coefficient and not just the empty form.
// seismic_rows must follow, since it clears that header.
void seismic_header(ReportPage& page, const ho::ApparentSeismicData& d) {
  const int formula = kh_formula(d);
  const char* form = formula == 3 ? "ARAYOKO1.PFM" : formula == 2 ? "NIKEN1.PFM" : "HYOJN1.PFM";
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) page.place_form(form);
    else page.running_header(form);
    page.fieldf(98, "%6.*lf", d.kh_digits, d.kh);
    // The value printed for formula 3 belongs to the last layer. The count is clamped before 1 is
    // taken off, so a count of 30 reads index 24; with no layers the field is left unfilled.
    if (formula == 3 && d.layer_count > 0)
      page.fieldf(97, "%8.3lf", cumulative(d, std::clamp(d.layer_count, 1, kMaxReportLayers) - 1, 0));
  }
}

// One side's rows; band marks only on the active side.
void seismic_rows(ReportPage& page, const ho::ApparentSeismicData& d, bool active) {
  const int first = apparent_first(d);
  const int formula = kh_formula(d);
  const int digits = d.kh_digits;
  for (int i = seismic_start(d); i < seismic_end(d); ++i) {
    // These two marks decide only whether the angle is dashed. They need i >= first, so a layer
    // before the first one with an apparent coefficient still prints its angle although its
    // coefficient is dashed.
    const bool top_mark = active && i >= first && is_top_in_clay_band(i, d);
    const bool bottom_mark = active && i >= first && is_bottom_in_clay_band(i, d);
    // The top coefficient is dashed for three reasons: the layer comes before first, it is first
    // itself under mode 2, or its top lies in the clay band on the active side. With first = 2 and
    // mode 2, layer 2 has dashes for the top coefficient but prints its angle and, outside the
    // band, its bottom coefficient.
    const bool no_top = i < first || (i == first && apparent_first_mode(d) == 2) || (active && is_top_in_clay_band(i, d));
    const bool no_bottom = i < first || (active && is_bottom_in_clay_band(i, d));
    const double theta_top = degrees(d.composite_angle[i][0]), theta_bottom = degrees(d.composite_angle[i][1]);
    if (formula == 3) {
      page.place_form("ARAYOKO2.PFM");
      page.fieldf(0, "%6.2lf", d.top_level[i]);
      page.fieldf(1, "%6.2lf", d.bottom_level[i]);
      page.fieldf(2, "%6.2lf", layer_value(d, i, 0));
      page.fieldf(3, "%8.3lf", layer_value(d, i, 2));
      page.fieldf(4, "%8.3lf", layer_value(d, i, 3));
      // Cumulative weights are shown only from the first layer with an apparent coefficient
      // onward; the surcharge in field 7 is printed for every row.
      if (i < first) {
        page.field(5, kDash4);
        page.field(6, kDash4);
      } else {
        page.fieldf(5, "%8.3lf", cumulative(d, i, 1));
        page.fieldf(6, "%8.3lf", cumulative(d, i, 2));
      }
      page.fieldf(7, "%8.3lf", layer_pair(d, i, 2)[1]);
      if (no_top) page.field(8, kDash3);
      else page.fieldf(8, "%6.*lf", digits, d.apparent_kh[i][0]);
      if (top_mark) page.field(10, kDash3);
      else page.fieldf(10, "%6.1lf", theta_top);
      if (no_bottom) page.field(9, kDash3);
      else page.fieldf(9, "%6.*lf", digits, d.apparent_kh[i][1]);
      if (bottom_mark) page.field(11, kDash3);
      else page.fieldf(11, "%6.1lf", theta_bottom);
    } else if (formula == 2) {
      page.place_form("NIKEN2.PFM");
      page.fieldf(0, "%6.2lf", d.top_level[i]);
      page.fieldf(1, "%6.2lf", d.bottom_level[i]);
      page.fieldf(2, "%6.2lf", layer_value(d, i, 0));
      page.fieldf(3, "%8.3lf", layer_value(d, i, 3));
      page.fieldf(4, "%8.3lf", layer_pair(d, i, 0)[0]);
      page.fieldf(5, "%8.3lf", layer_pair(d, i, 0)[1]);
      page.fieldf(6, "%8.3lf", layer_pair(d, i, 2)[0]);
      page.fieldf(7, "%8.3lf", layer_pair(d, i, 2)[1]);
      // This form has its own water term, so the layers before first dash two fields. From first
      // onward the water term is printed even where the clay band dashes the coefficient next to
      // it, which is why the band is tested separately and no_top is not used.
      if (i < first) {
        page.field(8, kDash4);
        page.field(10, kDash3);
      } else {
        page.fieldf(8, "%8.3lf", niken_factor(d) * layer_pair(d, i, 3)[0]);
        if (active && is_top_in_clay_band(i, d)) page.field(10, kDash3);
        else page.fieldf(10, "%6.*lf", digits, d.apparent_kh[i][0]);
      }
      if (top_mark) page.field(12, kDash3);
      else page.fieldf(12, "%6.1lf", theta_top);
      if (i < first) {
        page.field(9, kDash4);
        page.field(11, kDash3);
      } else {
        page.fieldf(9, "%8.3lf", niken_factor(d) * layer_pair(d, i, 3)[1]);
        if (active && is_bottom_in_clay_band(i, d)) page.field(11, kDash3);
        else page.fieldf(11, "%6.*lf", digits, d.apparent_kh[i][1]);
      }
      if (bottom_mark) page.field(13, kDash3);
      else page.fieldf(13, "%6.1lf", theta_bottom);
    } else {
      page.place_form("HYOJN2.PFM");
      page.fieldf(0, "%6.2lf", d.top_level[i]);
      page.fieldf(1, "%6.2lf", d.bottom_level[i]);
      page.fieldf(2, "%6.2lf", layer_value(d, i, 0));
      page.fieldf(3, "%8.3lf", layer_value(d, i, 2));
      if (no_top) page.field(4, kDash3);
      else page.fieldf(4, "%6.*lf", digits, d.apparent_kh[i][0]);
      if (top_mark) page.field(6, kDash3);
      else page.fieldf(6, "%6.1lf", theta_top);
      if (no_bottom) page.field(5, kDash3);
      else page.fieldf(5, "%6.*lf", digits, d.apparent_kh[i][1]);
      if (bottom_mark) page.field(7, kDash3);
      else page.fieldf(7, "%6.1lf", theta_bottom);
    }
  }
  // The closing form still belongs to the table, so the running header is removed only after it;
  // otherwise the header set by seismic_header would stay in force for the sections that follow.
  page.place_form(formula == 3 ? "ARAYOKO3.PFM" : kOneLineForm);
  page.clear_running_header();
  page.end_of_table();
}

// Counts the clay layers that overlap the open band from DL down to DL-10 m. With DL at -8 m, a
// layer from -6 to -12 counts, while one from -5 to -8 or from -18 to -20 only touches the band
// and does not. write_interpolation_tables repeats this test to choose its rows, so both must
// change together.
int count_seismic_band_layers(const ho::ApparentSeismicData& d) {
  int count = 0;
  for (int i = seismic_start(d); i < seismic_end(d); ++i)
    if (d.soil_type[i] == 1 && d.bottom_level[i] < datum_level(d) && d.top_level[i] > datum_level(d) - 10) ++count;
  return count;
}

}  // namespace

// Writes the heading in either case, then the table or the form for no pressure. The return value
// tells the caller which: 0 for the table, 1 for none.
int write_residual_water_pressure(ReportPage& page, const EarthPressureReportHeader& h,
                                  const ho::PartialFactorSet& f, const ho::DesignValueSet& v) {
  const double pw = h.residual_water_pressure;
  const bool arbitrary = h.file.arbitrary_input == 1;
  // The room is reserved before the heading so that heading and table stay on one page. The two
  // extra lines are for the spacers and design-value line that only arbitrary input with a
  // pressure writes.
  page.keep_together(arbitrary && pw > 0 ? 6 : 4);
  page.heading(3, "残留水圧強度");
  // Written as a negation so that a pressure that is not a number also takes the branch without a
  // table, along with zero and negative values.
  if (!(pw > 0)) {
    page.place_form("RWL_KYO2.PFM");
    return 1;
  }
  if (arbitrary) {
    page.spacer();
    page.spacer();
    page.fieldf(99, "  RWL$Sd$Z = γ$SRWL$Z・RWL$Sk$Z = %6.2lf×%8.2lf(m)  = %8.2lf(m)", f.residual_water_factor,
                v.residual_water_level_k, v.residual_water_level_d);
  }
  page.place_form("RWL_KYO1.PFM");
  page.fieldf(0, "%7.3lf", h.file.water_unit_weight);
  page.fieldf(1, "%7.3lf", v.residual_water_level_d);
  page.fieldf(3, "%7.3lf", h.file.lwl);
  page.fieldf(2, "%7.3lf", pw);
  return 0;
}

// h is read-only here, so this function does not set hydrodynamic_written. The caller has to set
// it before write_loads_summary, or the load table will leave out the hydrodynamic column.
void write_hydrodynamic_pressure(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                 const ho::DosuiBlock& dosui, const ho::PartialFactorSet& f,
                                 const ho::DesignValueSet& v) {
  const bool arbitrary = h.file.arbitrary_input == 1;
  // Depths and intensities are separate lists; the shorter one sets the number of rows, so neither
  // is read past its end.
  const int count = static_cast<int>(std::min(dosui.depth.size(), dosui.intensity.size()));
  page.heading(3, "分割後の動水圧の算定");
  page.spacer();
  page.keep_together(count + 14 + (arbitrary ? 2 : 0));
  page.place_form_with_figure("DOSUI_BT.PFM", "DOSUI_B1.PZK");
  if (arbitrary) {
    page.spacer();
    kh_design_line(page, h, f, v);
    page.spacer();
  }
  page.place_form("DOSUI_B1.PFM");
  // The full water depth is the same in every row: LWL 0.50 over a seabed at -10.00 gives 10.50.
  // Only situation 1 uses the second seabed level; any other value falls back to the first.
  const double depth = h.file.lwl - h.file.seabed_level[s == 1 ? 1 : 0];
  for (int i = 0; i < count; ++i) {
    page.place_form("DOSUI_B2.PFM");
    page.fieldf(0, "%6.2lf", dosui.depth[i]);
    page.fieldf(1, "%6.2lf", depth);
    page.fieldf(2, "%6.*lf", h.file.kh_digits, v.seismic_coefficient_d);
    page.fieldf(3, "%8.2lf", h.file.water_unit_weight);
    page.fieldf(4, "%8.3lf", dosui.intensity[i]);
  }
  page.spacer();
}

// Applies under clay method 4 only. A top at DL, to within 0.001 m, belongs to the band, but one
// at DL-10 m does not: with DL at -8, tops of -8.00 and -17.90 pass and -18.00 fails.
int is_top_in_clay_band(int i, const ho::ApparentSeismicData& d) {
  const double dl = datum_level(d), top = d.top_level[i];
  return clay_method(d) == 4 && d.soil_type[i] == 1 && (top < dl || std::fabs(top - dl) < 0.001) && dl - 10 < top;
}

// Differs from the top test in two ways: clay method 1 counts too, and a bottom exactly at DL is
// outside, since such a layer lies wholly above the band. A bottom at DL-10 m is outside as well.
int is_bottom_in_clay_band(int i, const ho::ApparentSeismicData& d) {
  const double dl = datum_level(d), bottom = d.bottom_level[i];
  return (clay_method(d) == 1 || clay_method(d) == 4) && d.soil_type[i] == 1 && bottom < dl && dl - 10 < bottom;
}

// Under clay methods 3 and 4 the active table is followed by the band table, but only when some
// clay layer overlaps the band, so no heading is left without rows.
void write_active_layer_seismic(ReportPage& page, const EarthPressureReportHeader& h,
                                const ho::ApparentSeismicData& d) {
  const int n = seismic_end(d) - seismic_start(d);
  page.keep_together(3 * n + 8 + (kh_formula(d) == 3 ? 1 : 0));
  page.heading(3, "各層毎の震度及び、地震合成角");
  page.spacer();
  page.heading(4, "主働側");
  page.spacer();
  seismic_header(page, d);
  seismic_rows(page, d, true);
  if (clay_method(d) == 3 || clay_method(d) == 4) {
    const int count = count_seismic_band_layers(d);
    if (count > 0) write_interpolation_tables(page, h, count, d);
  }
}

// No clay-band marks or interpolation tables are written on this side. It has only the level 4
// heading, because the level 3 heading above it comes from write_active_layer_seismic, which has
// to run first.
void write_passive_layer_seismic(ReportPage& page, const ho::ApparentSeismicData& d) {
  const int n = seismic_end(d) - seismic_start(d);
  page.keep_together(3 * n + 6 + (kh_formula(d) == 3 ? 1 : 0));
  page.heading(4, "受働側");
  page.spacer();
  seismic_header(page, d);
  seismic_rows(page, d, false);
}

void write_interpolation_tables(ReportPage& page, const EarthPressureReportHeader& h, int count,
                                const ho::ApparentSeismicData& d) {
  const int method = clay_method(d);
  if (method != 3 && method != 4) return;
  const double dl = datum_level(d);
  const int digits = d.kh_digits;
  const int formula = kh_formula(d);
  // count must be the number of layers that pass the test in the loop below, or the reserved room
  // will not match the rows.
  page.keep_together(count + (method == 3 ? 3 : 4));
  if (method == 3) page.place_form("HOKAN01.PFM");
  else
    page.place_form(interpolation_heading_form(formula));
  seabed_word(page, h);
  for (int i = seismic_start(d); i < seismic_end(d); ++i) {
    if (!(d.soil_type[i] == 1 && d.bottom_level[i] < dl && d.top_level[i] > dl - 10)) continue;
    const double kh_dl = d.apparent_kh_dl[i][0];
    const double theta_dl = degrees(d.composite_angle_dl[i][0]);
    if (method == 3) {
      page.place_form("HOKAN02.PFM");
      page.fieldf(0, "%6.2lf～%6.2lf", d.top_level[i], d.bottom_level[i]);
      page.fieldf(2, "%8.*lf", digits, kh_dl);
      // The top value is dashed when the layer straddles DL, because its top then lies above the
      // band. With DL at -8, a layer from -6 to -12 gets dashes here, while one starting at -8
      // prints its coefficient.
      if (d.top_level[i] > dl && d.bottom_level[i] < dl) page.field(3, "─────");
      else page.fieldf(3, "%10.*lf", digits, d.apparent_kh[i][0]);
      // A bottom at DL-10 m, to within 0.001 m, is dashed; a bottom deeper than that still prints
      // its coefficient.
      if (std::fabs(d.bottom_level[i] - (dl - 10)) < 0.001) page.field(4, "─────");
      else page.fieldf(4, "%10.*lf", digits, d.apparent_kh[i][1]);
    } else if (formula == 3) {
      page.place_form("HOKAN12.PFM");
      page.fieldf(0, "%6.2lf～%6.2lf", d.top_level[i], d.bottom_level[i]);
      page.fieldf(2, "%6.2lf", layer_value(d, i, 1));
      page.fieldf(3, "%8.3lf", d.sat_weight_dl[i]);
      page.fieldf(4, "%8.3lf", d.sub_weight_dl[i]);
      page.fieldf(5, "%6.*lf", digits, kh_dl);
      page.fieldf(6, "%6.1lf", theta_dl);
    } else if (formula == 2) {
      page.place_form("HOKAN22.PFM");
      page.fieldf(0, "%6.2lf～%6.2lf", d.top_level[i], d.bottom_level[i]);
      page.fieldf(2, "%8.3lf", layer_pair(d, i, 1)[0]);
      page.fieldf(3, "%8.3lf", niken_factor(d) * layer_pair(d, i, 4)[0]);
      page.fieldf(4, "%6.*lf", digits, kh_dl);
      page.fieldf(5, "%6.1lf", theta_dl);
    } else {
      page.place_form("HOKAN32.PFM");
      page.fieldf(0, "%6.2lf～%6.2lf", d.top_level[i], d.bottom_level[i]);
      page.fieldf(2, "%8.3lf", layer_value(d, i, 2));
      page.fieldf(3, "%6.*lf", digits, kh_dl);
      page.fieldf(4, "%6.1lf", theta_dl);
    }
  }
  page.spacer();
}

// Each active row carries its own sum, and the passive rows are set against the lowest active
// ones. The sums are worked out from unrounded values, so the last digit can differ from the sum
// of the printed terms.
void write_loads_summary(ReportPage& page, const EarthPressureReportHeader& h, int s, const ho::KajyuBlock& loads) {
  // The hydrodynamic column appears only in a situation other than 0, and only once the flag in h
  // is set. The choice must hold for title, heading, running header and rows alike, since the two
  // sets of forms differ in columns.
  const bool plain = s == 0 || h.hydrodynamic_written == 0;
  const int na = static_cast<int>(loads.active.size()), np = static_cast<int>(loads.passive.size());
  // With 5 active and 2 passive rows shift is 3: active rows 0 to 2 get dashes and rows 3 and 4
  // take passive rows 0 and 1. With 2 active and 4 passive rows it is negative, both lists start
  // together and passive rows 2 and 3 follow in the second loop.
  const int shift = na - np;
  const int rows = std::max(na, np);
  page.keep_together(2 * rows + (plain ? 10 : 11));
  page.heading(3, "荷重のまとめ");
  page.place_form(plain ? "KAJYUT.PFM" : "KAJYUDT.PFM");
  page.place_form(plain ? "KAJYU1.PFM" : "KAJYUD1.PFM");
  page.running_header(plain ? "KAJYU1.PFM" : "KAJYUD1.PFM");
  const char* row_form = plain ? "KAJYU2.PFM" : "KAJYUD2.PFM";
  auto passive_fields = [&](int m) {
    if (m < 0) {
      page.field(4, "───────");
      page.field(5, "───────");
    } else {
      page.fieldf(4, "%14.3lf", loads.passive[m].top);
      page.fieldf(5, "%14.3lf", loads.passive[m].bottom);
    }
  };
  for (int i = 0; i < na; ++i) {
    const auto& a = loads.active[i];
    page.place_form(row_form);
    page.fieldf(0, "%6.2lf", a.top_level);
    page.fieldf(1, "%6.2lf", a.bottom_level);
    for (int e = 0; e < 2; ++e) {
      if (plain)
        page.fieldf(2 + e, "%8.3lf+%8.3lf=%8.3lf", a.earth_pressure[e], a.residual_water[e],
                    a.earth_pressure[e] + a.residual_water[e]);
      else
        page.fieldf(2 + e, "%8.3lf+%8.3lf+%8.3lf= %8.3lf", a.earth_pressure[e], a.residual_water[e],
                    a.hydrodynamic[e], a.earth_pressure[e] + a.residual_water[e] + a.hydrodynamic[e]);
    }
    // The passive rows line up with the last active rows.
    passive_fields(shift >= 0 ? (i < shift ? -1 : i - shift) : i);
  }
  // More passive rows than active ones: the surplus is printed, not dropped,
  // with dashes in the active columns.
  for (int m = na; m < np; ++m) {
    page.place_form(row_form);
    page.fieldf(0, "%6.2lf", loads.passive[m].top_level);
    page.fieldf(1, "%6.2lf", loads.passive[m].bottom_level);
    page.field(2, "───────");
    page.field(3, "───────");
    passive_fields(m);
  }
  page.end_table();
}

int write_other_forces(ReportPage& page, const ho::EtcBlock& forces, const ho::PartialFactorSet& f) {
  // Entries beyond the fifth are not printed. An empty list returns 1 before anything is placed,
  // so the page is left untouched.
  const int count = std::min(static_cast<int>(forces.forces.size()), kMaxOtherForces);
  if (count == 0) return 1;
  page.keep_together(count + 7);
  page.heading(3, "その他外力");
  page.place_form("GAI_MTMT.PFM");
  page.place_form("GAI_MTM1.PFM");
  for (int i = 0; i < count; ++i) {
    const auto& force = forces.forces[i];
    page.place_form("GAI_MTM2.PFM");
    page.fieldf(0, "%4d", i + 1);
    // The 20-byte limit counts CP932 bytes, so the name is cut before it is converted; cutting
    // afterwards would measure another encoding.
    page.fieldf(1, "%-20s", from_cp932_lossy(cut_cp932(force.name, kForceNameBytes)).c_str());
    page.fieldf(2, "%8.3lf", force.force);
    page.fieldf(4, "%8.2lf", f.external_force_factor);
    page.fieldf(5, "%8.3lf", force.design_force);
    page.fieldf(3, "%8.3lf", force.level);
  }
  page.spacer();
  return 0;
}

}  // namespace kpz::report
