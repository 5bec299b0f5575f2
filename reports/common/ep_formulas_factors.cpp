// Formula forms, partial factors and design values of the earth-pressure pages.

#include "reports/common/ep_sections.h"

#include <algorithm>

namespace kpz::report {
namespace {

void seabed_word(ReportPage& page, const EarthPressureReportHeader& h) {
  page.field(77, h.file.calc_mode == 0 ? "海底面" : "河床面");
}

// Field numbers are reused from form to form, so call this right after placing the form that
// carries the legend. Negative-root method 1 adds α to the legend; the other methods name ζ alone
// and keep the column width with blanks.
void failure_angle_line(ReportPage& page, const EarthPressureReportHeader& h) {
  page.field(99, h.file.negative_root_method == 1 ? "α,ζ$Sa$Z：土層の崩壊面が水平となす角(度)"
                                                   : "   ζ$Sa$Z：土層の崩壊面が水平となす角(度)");
}

void consolidation(ReportPage& page, const EarthPressureReportHeader& h) {
  page.fieldf(98, "%4.1lf", h.file.consolidation_ratio);
}

}  // namespace

void write_residual_water_formula(ReportPage& page) {
  page.heading(3, "残留水圧計算式");
  page.place_form("RWL_KYO.PFM");
}

// With s equal to 0 only the persistent formula is printed and the method returns. For other
// values the forms follow a fixed order: basic formula, negative-root treatment, upper comparison,
// lower comparison, then the closing forms of the chosen clay formula.
void write_active_pressure_formula(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                   const ho::EarthPressureSide& active) {
  const auto& f = h.file;
  page.heading(3, "主働土圧計算式");
  page.spacer();
  if (s == 0) {
    page.place_form_with_figure("JO_DTS1.PFM", "JO_DTS1.PZK");
    // Methods 0 and 2 or above use a form with a consolidation ratio, so field 98 is filled for
    // them; method 1 has none. The same method later decides which term columns
    // write_active_coefficients fills.
    if (f.persistent_clay_method == 0) {
      page.place_form("JO_DTS2.PFM");
      consolidation(page, h);
    } else if (f.persistent_clay_method == 1) {
      page.place_form("JO_DTS3.PFM");
    } else {
      page.place_form("JO_DTS4.PFM");
      consolidation(page, h);
    }
    return;
  }
  page.place_form_with_figure("JS_DTS1.PFM", "JS_DTS1.PZK");
  if (f.clay_seismic_formula == 1) page.place_form_with_figure("JS_DTS2.PFM", "JS_DTS2.PZK");
  else if (f.clay_seismic_formula == 2) page.place_form_with_figure("JS_DTS3.PFM", "JS_DTS3.PZK");
  else page.place_form("JS_DTS30.PFM");
  // Clay formula 3 skips the negative-root block altogether.
  if (f.clay_seismic_formula != 3) {
    // Method 0 prints the entered angle and method 1 explains itself with a figure. The remaining
    // methods share one form, where method 2 alone fills in the extra term.
    if (f.negative_root_method == 0) {
      page.place_form("JS_DTS10.PFM");
      page.fieldf(99, "%5.1lf", f.clay_angle_active_seismic);
    } else if (f.negative_root_method == 1) {
      page.place_form_with_figure("JS_DTS11.PFM", "JS_DTS11.PZK");
    } else {
      page.place_form("JS_DTS12.PFM");
      if (f.negative_root_method == 2) page.field(99, "-２ｃ");
    }
  }
  static const char* const upper_compared[] = {"JS_DTS5.PFM", "JS_DTS4.PFM", "JS_DTS13.PFM", "JS_DTS14.PFM"};
  static const char* const upper_plain[] = {"JS_DTS18.PFM", "JS_DTS17.PFM", "JS_DTS19.PFM", "JS_DTS20.PFM"};
  // Methods 1 to 3 become indexes 0 to 2 and every other value falls to 3, so the lookup stays
  // inside both four-entry arrays. Method 2 gives index 1: JS_DTS4.PFM with the upper comparison,
  // JS_DTS17.PFM without it.
  const int m = f.clay_seismic_method >= 1 && f.clay_seismic_method <= 3 ? f.clay_seismic_method - 1 : 3;
  page.place_form(f.clay_compare_upper == 1 ? upper_compared[m] : upper_plain[m]);
  seabed_word(page, h);
  if (m == 1 && f.clay_compare_upper == 1)
    // Method 2 compares only a bottom at DL − 10 m with its layer's top: say whether one was.
    page.field(99, count_band_bottoms_at_dl10(h, active) > 0
                       ? "土層下限が DL－１０ｍ位置の層は、その土圧強度を土層上限の土圧強度と比較し、大きい方とする。"
                       : "土層下限が DL－１０ｍ位置の層がないため、比較は行わない。");
  page.place_form(f.clay_compare_lower == 1 ? "JS_DTS15.PFM" : "JS_DTS16.PFM");
  seabed_word(page, h);
  // Formula 2 closes without a consolidation ratio, while the other two branches write it to field
  // 98. The angle legend and the ratio both go on the second form of each pair, so they must stay
  // after it.
  if (f.clay_seismic_formula == 1) {
    page.place_form("JS_DTS7.PFM");
    page.place_form("JS_DTS6.PFM");
    failure_angle_line(page, h);
    consolidation(page, h);
  } else if (f.clay_seismic_formula == 2) {
    page.place_form("JS_DTS8.PFM");
    page.place_form("JS_DTS9.PFM");
    failure_angle_line(page, h);
  } else {
    page.place_form("JS_DTS31.PFM");
    page.place_form("JS_DTS6.PFM");
    failure_angle_line(page, h);
    consolidation(page, h);
  }
}

// The passive side needs no layer data: s picks the persistent or the seismic forms, and
// passive_angle_method affects only the seismic ones.
void write_passive_pressure_formula(ReportPage& page, const EarthPressureReportHeader& h, int s) {
  if (s == 0) {
    page.heading(3, "受働土圧計算式");
    page.place_form_with_figure("JO_DTJ.PFM", "JO_DTJ.PZK");
    return;
  }
  const int method = h.file.passive_angle_method;
  page.heading(3, "受働土圧の算定");
  page.place_form_with_figure("JS_DTJ.PFM", "JS_DTJ.PZK");
  if (method == 1) page.place_form_with_figure("JS_DTJ1.PFM", "JS_DTJ1.PZK", Placement::Glued);
  page.place_form("JS_DTJ2.PFM", Placement::Glued);
  // This fills JS_DTJ2.PFM, placed just above, and not the optional JS_DTJ1.PFM. Method 0 alone
  // leaves α out of the legend.
  page.field(99, method == 0 ? "   ζ$Sp$Z：土層の崩壊面が水平となす角(度)" : "α,ζ$Sp$Z：土層の崩壊面が水平となす角(度)");
}

// Two independent choices are printed one after the other: how the apparent seismic coefficient is
// obtained, then the note for the clay method. Unlisted values of either take the default form, so
// some form is placed in both steps.
void write_apparent_seismic_formula(ReportPage& page, const EarthPressureReportHeader& h) {
  const auto& f = h.file;
  page.heading(3, "見かけの震度計算式");
  page.spacer();
  switch (f.apparent_kh_mode) {
    case 0:
      page.place_form("SHINDO3.PFM");
      // The asterisk takes the number of decimals from kh_digits, which must therefore come before
      // the value. With 2 digits, 0.15 prints as 0.15 padded to six characters.
      page.fieldf(98, "%6.*lf", f.kh_digits, f.apparent_kh);
      break;
    case 1: page.place_form("SHINDO2.PFM"); break;
    case 2: page.place_form("SHINDO1.PFM"); break;
    default: page.place_form("SHINDO7.PFM"); break;
  }
  switch (f.clay_seismic_method) {
    case 1: page.place_form("SND_MSG2.PFM"); break;
    case 2: page.place_form("SND_MSG1.PFM"); break;
    case 3: page.place_form("SND_MSG3.PFM"); break;
    default: page.place_form("SND_MSG4.PFM"); break;
  }
  seabed_word(page, h);
}

// With method_flag 1 there are three sub-cases, and k of 2 or more is the tie-rod one. Otherwise
// there are two, and any k other than 0 is the tie-rod one, so the same k can carry different
// titles.
void write_sub_case_heading(ReportPage& page, const EarthPressureReportHeader& h, int k) {
  if (h.file.method_flag == 1)
    page.heading(2, k == 0 ? "根入れ長の算出" : k == 1 ? "最大曲げモーメントの算出" : "タイ材反力の算出");
  else
    page.heading(2, k == 0 ? "前面矢板壁に関する設計用値の算出" : "タイ材反力の算出");
}

void write_factor_pages(ReportPage& page, const EarthPressureReportHeader& h, int s, const ho::PartialFactorSet& f,
                        int k) {
  // Three headings with their three spacers take 6 rows, the factors 6 or 7 and the closing spacer
  // 1, which gives 13 or 14. Change these numbers together with the row count below.
  page.keep_together(s == 0 ? 13 : 14);
  write_sub_case_heading(page, h, k);
  page.spacer();
  page.heading(3, "部分係数及び設計用値");
  page.spacer();
  page.heading(4, "土圧、残留水圧計算用部分係数");
  page.spacer();
  // The wall friction and surcharge factors have two slots: 0 for the persistent situation and 1
  // for anything else.
  const int si = s == 0 ? 0 : 1;
  struct Row {
    const char* symbol;
    const char* name;
    double factor;
  };
  const Row rows[] = {{"tanφ'", "せん断抵抗角φの正接", f.phi_factor},
                      {"c'", "粘着力", f.cohesion_factor},
                      {"w", "単位体積重量", f.gamma_factor},
                      {"δ", "壁面摩擦角", f.wall_friction_factor[si]},
                      {"q", "上載荷重", f.surcharge_factor[si]},
                      {"RWL", "残留水位", f.residual_water_factor},
                      {"kh", "照査用震度", f.seismic_factor}};
  // kh must stay the last entry of rows, because the persistent situation drops it simply by
  // stopping after six.
  for (int i = 0; i < (s == 0 ? 6 : 7); ++i) {
    page.place_form("DGANMA1.PFM");
    page.field(0, rows[i].symbol);
    page.field(1, rows[i].name);
    page.fieldf(2, "%8.2lf", rows[i].factor);
  }
  page.spacer();
}

// Prints three groups for one side: wall friction with the surcharges, then strength by layer,
// then unit weights by layer. Each group reserves its own space, so a page break may fall between
// groups.
void write_layer_design_values(ReportPage& page, int s, const ho::PartialFactorSet& f,
                               const ho::DesignValueSide& v, int side) {
  const int si = s == 0 ? 0 : 1;
  const int surcharges = std::clamp(v.surcharge_count, 0, kMaxReportLayers);
  int positive = 0;
  for (int i = 0; i < surcharges; ++i)
    if (v.surcharge_d[i][0] > 0) ++positive;
  // The heading, the two spacers and the closing spacer make 4 rows, and each positive surcharge
  // adds one. Two positive surcharges reserve 6, which is why they are counted before anything is
  // printed.
  page.keep_together(positive + 4);
  page.heading(4, side == 0 ? "主働側土層に関する設計用値" : "受働側土層に関する設計用値");
  page.spacer();
  page.spacer(Placement::Glued);
  // The text is written into field 99 of the spacer row placed just before it, so each such line
  // needs its own spacer first.
  page.fieldf(99, "  δ$Sd$Z = γ$Sδ$Z・δ$Sk$Z = %6.2lf×%8.1lf(°)    = %8.1lf(°)", f.wall_friction_factor[si],
              v.wall_friction_k, v.wall_friction_d);
  for (int i = 0; i < surcharges; ++i) {
    if (!(v.surcharge_d[i][0] > 0)) continue;
    page.spacer(Placement::Glued);
    // Numbering depends on the total count and not on how many are printed. With two surcharges of
    // which the first is zero, the second still appears as number 2.
    if (v.surcharge_count > 1)
      page.fieldf(99, "  q$Sd%d$Z = γ$Sq$Z ・q$Sk%d$Z = %6.2lf×%8.2lf(kN/m$U2$Z) = %8.2lf(kN/m$U2$Z)", i + 1, i + 1,
                  f.surcharge_factor[si], v.surcharge_k[i][0], v.surcharge_d[i][0]);
    else
      page.fieldf(99, "  q$Sd $Z = γ$Sq$Z ・q$Sk $Z = %6.2lf×%8.2lf(kN/m$U2$Z) = %8.2lf(kN/m$U2$Z)",
                  f.surcharge_factor[si], v.surcharge_k[i][0], v.surcharge_d[i][0]);
  }
  page.spacer(Placement::Glued);

  const int end = std::clamp(v.layer_count, 0, kMaxReportLayers);
  // end is settled first and is at least 0, so the limits given to this clamp are in order.
  // Without layers both are 0 and only the table headers are printed.
  const int start = std::clamp(v.first_layer, 0, end);
  // Three rows are reserved per layer here and one per layer in the unit-weight table below: five
  // layers ask for 18 and then 8.
  page.keep_together((end - start) * 3 + 3);
  page.place_form("SVALUE01.PFM");
  for (int i = start; i < end; ++i) {
    page.place_form("SVALUE02.PFM");
    page.fieldf(0, "%1.2lf", v.top_level[i]);
    page.fieldf(1, "%1.2lf", v.bottom_level[i]);
    // Types 0 and 3 print friction values here, whereas the layers of the pressure tables use 1
    // and 4 for that. The two numberings must not be interchanged.
    if (v.soil_type[i] == 0 || v.soil_type[i] == 3) {
      page.fieldf(2, "%1.1lf", v.friction_angle_k[i]);
      page.fieldf(3, "%1.4lf", v.tan_friction_d[i]);
      page.fieldf(4, "%1.1lf", v.friction_angle_d[i]);
      for (int n = 5; n <= 8; ++n) page.field(n, " ────");
    } else {
      page.field(2, " ───");
      page.field(3, " ────");
      page.field(4, " ───");
      page.fieldf(5, "%1.3lf", v.cohesion_k[i][0]);
      page.fieldf(6, "%1.3lf", v.cohesion_k[i][1]);
      page.fieldf(7, "%1.3lf", v.cohesion_d[i][0]);
      page.fieldf(8, "%1.3lf", v.cohesion_d[i][1]);
    }
  }
  page.spacer();

  page.keep_together((end - start) + 3);
  page.place_form("SVALUE03.PFM");
  for (int i = start; i < end; ++i) {
    page.place_form("SVALUE04.PFM");
    page.fieldf(0, "%1.2lf", v.top_level[i]);
    page.fieldf(1, "%7.2lf", v.bottom_level[i]);
    // Each of the three weights fills a pair of fields, characteristic value first: w = 0 gives
    // fields 2 and 3, w = 2 gives 6 and 7.
    for (int w = 0; w < 3; ++w) {
      page.fieldf(2 + 2 * w, "%1.3lf", v.gamma_k[i][w]);
      page.fieldf(3 + 2 * w, "%1.3lf", v.gamma_d[i][w]);
    }
  }
  page.spacer();
}

void write_rwl_design_value(ReportPage& page, const ho::PartialFactorSet& f, const ho::DesignValueSet& v) {
  // The four rows are the heading, its spacer and the two glued spacers, the first of which
  // carries the equation.
  page.keep_together(4);
  page.heading(4, "残留水位に関する設計用値");
  page.spacer();
  page.spacer(Placement::Glued);
  page.fieldf(99, "  RWL$Sd$Z = γ$SRWL$Z・RWL$Sk$Z = %6.2lf×%8.2lf(m)  = %8.2lf(m)", f.residual_water_factor,
              v.residual_water_level_k, v.residual_water_level_d);
  page.spacer(Placement::Glued);
}

void write_kh_design_value(ReportPage& page, const EarthPressureReportHeader& h, const ho::PartialFactorSet& f,
                           const ho::DesignValueSet& v) {
  const int digits = h.file.kh_digits;
  page.keep_together(4);
  page.heading(4, "照査用震度に関する設計用値");
  page.spacer();
  page.spacer(Placement::Glued);
  // Both coefficients use the same number of decimals, so digits is passed twice, each time
  // directly before its value.
  page.fieldf(99, "  kh$Sd$Z = γ$Skh$Z・kh$Sk$Z = %6.2lf×%8.*lf        = %8.*lf", f.seismic_factor, digits,
              v.seismic_coefficient_k, digits, v.seismic_coefficient_d);
  page.spacer(Placement::Glued);
}

}  // namespace kpz::report
