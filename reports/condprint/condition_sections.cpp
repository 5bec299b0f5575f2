/*
 * Turns the condition data into the text lines of the chapter's sections. A writer adds a header
 * line starting with "@", its formatted values and an empty closing line to a shared list, or adds
 * nothing where its section does not apply. River and port mode differ in wording and in how
 * corrosion is worked out, while the section modes and the anchorage type select the member lines.
 * write_condition_sections fixes the order; one step, the residual water level, also stores its
 * result in the data for the figures.
 */
#include "reports/condprint/condition_sections.h"

#include <algorithm>

#include "engines/kit/rounding.h"
#include "reports/common/report_format.h"

namespace kpz::condprint {

using report::report_format;

namespace {

bool river(const ConditionData& d) { return d.calc_mode == kRiverMode; }
// Modes 4 to 6 are the concrete walls, for which neither a yield stress nor a front corrosion line
// is written.
bool concrete_front_wall(const ConditionData& d) { return d.yaita.section_mode >= 4 && d.yaita.section_mode <= 6; }
bool concrete_anchorage(const ConditionData& d) { return d.hikae.section_mode >= 4 && d.hikae.section_mode <= 6; }

// The empty line is part of the section and is counted with it when the list is split.
void close_section(SectionLines& out) { out.emplace_back(); }

// A value of 0 or less means that none was given: with a standard of 295, 0 gives 295 and 300
// gives 300.
double user_or_standard(double user, double standard) { return user > 0 ? user : standard; }

void yield_line22(SectionLines& out, const char* name, double value) {
  out.push_back(report_format("    %22s                            %6.1lf N/mm$U2$Z", name, value));
}
void yield_line32(SectionLines& out, const char* name, double value) {
  out.push_back(report_format("    %32s                  %6.1lf N/mm$U2$Z", name, value));
}

// Section mode 3 is the steel pipe sheet pile with two grades; the other non-concrete modes are
// steel sheet piles with three. Grades beyond the listed ones fall into the last branch: a sheet
// pile of grade 5 is treated as SYW430.
void front_wall_yield(const ConditionData& d, SectionLines& out) {
  if (concrete_front_wall(d)) return;
  const YaitaConditions& y = d.yaita;
  const char* name;
  double standard;
  if (y.section_mode == 3) {
    name = y.grade == 0 ? " 鋼管矢板 (SKY400)    " : " 鋼管矢板 (SKY490)    ";
    standard = y.grade == 0 ? 235 : 315;
  } else if (y.grade == 0) {
    name = " 鋼 矢 板 (SYW295)    ";
    standard = 295;
  } else if (y.grade == 1) {
    name = " 鋼 矢 板 (SYW390)    ";
    standard = 390;
  } else {
    name = " 鋼 矢 板 (SYW430)    ";
    standard = 430;
  }
  yield_line22(out, name, user_or_standard(y.yield_stress, standard));
}

void tie_rod_yield(const ConditionData& d, SectionLines& out) {
  if (d.tai.tie_type != 0) return;
  struct Grade {
    const char* first;
    double first_value;
    const char* second;
    double second_value;
  };
  static const Grade grades[] = {
      {"タイロッド(SS400)     [φ≦40mm]", 235, "                      [40mm＜φ]", 215},
      {"タイロッド(SS490)     [φ≦40mm]", 275, "                      [40mm＜φ]", 255},
      {"タイロッド(高張力鋼490)         ", 325, nullptr, 0},
      {"タイロッド(高張力鋼590)         ", 390, nullptr, 0},
      {"タイロッド(高張力鋼690)         ", 440, nullptr, 0},
      {"タイロッド(高張力鋼740)         ", 540, nullptr, 0},
  };
  // Clamping keeps the index inside the six-entry table whatever the file holds: 9 becomes 5 and
  // -1 becomes 0.
  const int index = std::clamp(d.tai.tie_grade, 0, 5);
  const Grade& g = grades[index];
  yield_line32(out, g.first, user_or_standard(d.tai.rod_yield_stress[0], g.first_value));
  // The first two grades depend on the rod diameter and have a second line for rods over 40 mm,
  // with a user value of its own; a null name marks the grades with a single line.
  if (g.second) yield_line32(out, g.second, user_or_standard(d.tai.rod_yield_stress[1], g.second_value));
}

// Type 0 describes the anchorage by one section mode and grade, type 2 by two piles with a grade
// each; other types write nothing. Concrete sections of type 0 have no line either.
void anchorage_yield(const ConditionData& d, SectionLines& out) {
  const HikaeConditions& h = d.hikae;
  if (d.sekkei.anchorage_type == 0) {
    if (concrete_anchorage(d)) return;
    const char* name;
    double standard;
    if (h.section_mode == 8) {
      name = h.grade == 0 ? " 控 え 工 (SKK400)    " : " 控 え 工 (SKK490)    ";
      standard = h.grade == 0 ? 235 : 315;
    } else if (h.section_mode == 7) {
      name = h.grade == 0 ? " 控 え 工 (SHK400)    " : " 控 え 工 (SHK490)    ";
      standard = h.grade == 0 ? 235 : 315;
    } else if (h.grade == 0) {
      name = " 控え矢板 (SYW295)    ";
      standard = 295;
    } else if (h.grade == 1) {
      name = " 控え矢板 (SYW390)    ";
      standard = 390;
    } else {
      name = " 控え矢板 (SYW430)    ";
      standard = 430;
    }
    yield_line22(out, name, user_or_standard(h.yield_stress, standard));
  } else if (d.sekkei.anchorage_type == 2) {
    const HikaekumiConditions& k = d.hikaekumi;
    const bool h_piles = k.pile_kind != 0;
    const auto& grades = h_piles ? k.h_grade : k.pipe_grade;
    const char* names[2][2] = {
        {h_piles ? " 控え工1  (SHK400)    " : " 控え工1  (SKK400)    ",
         h_piles ? " 控え工1  (SHK490)    " : " 控え工1  (SKK490)    "},
        {h_piles ? " 控え工2  (SHK400)    " : " 控え工2  (SKK400)    ",
         h_piles ? " 控え工2  (SHK490)    " : " 控え工2  (SKK490)    "}};
    for (int pile = 0; pile < 2; ++pile) {
      const bool first_grade = grades[pile] == 0;
      yield_line22(out, names[pile][first_grade ? 0 : 1], first_grade ? 235 : 315);
    }
  }
}

// Member names of the corrosion section, each 27 columns wide before "2 x".
constexpr const char* kTieRod = "     タイロッド            ";
constexpr const char* kFrontWale = "     腹おこし (前面矢板側) ";
constexpr const char* kAnchorWale = "     腹おこし ( 控え工側 ) ";
constexpr const char* kAnchorPiles = "     控 え 工              ";
constexpr const char* kAnchorSheetPile = "     控え矢板              ";

// The anchorage line of the corrosion section, or nullptr where none is written.
const char* corrosion_anchorage_name(const ConditionData& d) {
  // Type 2 is settled before the concrete test, because that test reads the section mode, which
  // matters for type 0.
  if (d.sekkei.anchorage_type == 2) return kAnchorPiles;
  if (d.sekkei.anchorage_type != 0 || concrete_anchorage(d)) return nullptr;
  if (d.hikae.section_mode == 7 || d.hikae.section_mode == 8) return kAnchorPiles;
  return kAnchorSheetPile;
}

void river_corrosion(const ConditionData& d, SectionLines& out) {
  const FusyokuConditions& f = d.fusyoku;
  // A single value above 0 is enough to open the section; without one there is not even a header.
  bool any = f.front_allowance[0] > 0 || f.front_allowance[1] > 0;
  for (double a : f.member_allowance) any = any || a > 0;
  if (!any) return;
  out.emplace_back("@-10 腐食しろ");
  // Water side and land side are printed as a pair as soon as one of them reaches 0.001, so the
  // other may show 0.00.
  if (!concrete_front_wall(d) && (f.front_allowance[0] >= 0.001 || f.front_allowance[1] >= 0.001)) {
    out.push_back(report_format(d.yaita.section_mode == 3
                                    ? "     鋼管矢板   （水側）                              %5.2lf  mm"
                                    : "     鋼 矢 板   （水側）                              %5.2lf  mm",
                                f.front_allowance[0]));
    out.push_back(report_format("                （陸側）                              %5.2lf  mm", f.front_allowance[1]));
  }
  // The allowance counts twice for a member: 1.5 mm is printed as 2 x 1.5 mm = 3.00 mm.
  auto member = [&](const char* name, double a) {
    out.push_back(report_format("%s2 x %6.1lf mm            = %5.2lf  mm", name, a, kit::round_to_decimals(2 * a, 2)));
  };
  if (d.tai.tie_type == 0 && f.member_allowance[0] > 0) member(kTieRod, f.member_allowance[0]);
  if (f.member_allowance[3] > 0) member(kFrontWale, f.member_allowance[3]);
  if (f.member_allowance[2] > 0) member(kAnchorWale, f.member_allowance[2]);
  const char* anchorage = corrosion_anchorage_name(d);
  if (anchorage && f.member_allowance[1] >= 0.001) member(anchorage, f.member_allowance[1]);
  close_section(out);
}

// The allowance is worked out here as yearly rate times years, whereas river mode prints
// allowances given in the file.
void port_corrosion(const ConditionData& d, SectionLines& out) {
  const FusyokuConditions& f = d.fusyoku;
  bool any = f.front_rate[0] > 0 || f.front_rate[1] > 0;
  for (double r : f.member_rate) any = any || r > 0;
  if (!any) return;
  out.emplace_back("@-10 腐食しろ");
  if (!concrete_front_wall(d) && (f.front_rate[0] >= 0.001 || f.front_rate[1] >= 0.001)) {
    double sea_years = f.front_years;
    // During the protected years the steel corrodes at the share the protection leaves, afterwards
    // at the full rate. With 50 years, 30 of them protected at a rate of 0.9, the result is 0.1 *
    // 30 + 20 = 23 years, and 0.3 mm a year gives 6.90 mm. The protection rate is therefore a
    // fraction, not a percentage. The land side below keeps the full 50 years.
    if (f.cathodic_protection != 0)
      sea_years = (1 - f.protection_rate) * f.protection_years + (f.front_years - f.protection_years);
    out.push_back(report_format(d.yaita.section_mode == 3
                                    ? "     鋼管矢板   （海側）       %6.3lf mm/年 x%5.1lf 年 = %5.2lf  mm"
                                    : "     鋼 矢 板   （海側）       %6.3lf mm/年 x%5.1lf 年 = %5.2lf  mm",
                                f.front_rate[0], sea_years, kit::round_to_decimals(f.front_rate[0] * sea_years, 2)));
    out.push_back(report_format("                （陸側）       %6.3lf mm/年 x%5.1lf 年 = %5.2lf  mm", f.front_rate[1],
                                f.front_years, kit::round_to_decimals(f.front_rate[1] * f.front_years, 2)));
  }
  auto member = [&](const char* name, int index) {
    const double r = f.member_rate[index], t = f.member_years[index];
    out.push_back(report_format("%s2 x %6.3lf mm/年 x%5.1lf 年 = %5.2lf  mm", name, r, t,
                                kit::round_to_decimals(r * 2 * t, 2)));
  };
  if (d.tai.tie_type == 0 && f.member_rate[0] > 0) member(kTieRod, 0);
  if (f.member_rate[3] > 0) member(kFrontWale, 3);
  if (f.member_rate[2] > 0) member(kAnchorWale, 2);
  const char* anchorage = corrosion_anchorage_name(d);
  if (anchorage && f.member_rate[1] >= 0.001) member(anchorage, 1);
  close_section(out);
}

}  // namespace

void write_shape_section(const ConditionData& d, SectionLines& out) {
  const SekkeiConditions& s = d.sekkei;
  out.emplace_back("@-2 形状寸法");
  out.push_back(report_format("    地表面の天端高                                   %7.2lf m", d.active_layers[0].top_level));
  out.push_back(report_format("    上部工の天端高                                   %7.2lf m", s.superstructure_top));
  out.push_back(report_format("    矢板の天端高                                     %7.2lf m", s.sheet_pile_top));
  out.push_back(report_format("    タイ材の取り付け高                               %7.2lf m", s.tie_level));
  if (river(d)) {
    out.push_back(report_format("    矢板前面の河床面の高さ[永続状態]                 %7.2lf m", s.seabed_level[0]));
    out.push_back(report_format("    矢板前面の河床面の高さ[変動状態]                 %7.2lf m", s.seabed_level[1]));
    out.push_back(report_format("    矢板前面の河床面の傾き                           %6.1lf  度", s.seabed_slope));
  } else {
    out.push_back(report_format("    矢板前面の海底面の高さ[永続状態]                 %7.2lf m", s.seabed_level[0]));
    out.push_back(report_format("    矢板前面の海底面の高さ[変動状態]                 %7.2lf m", s.seabed_level[1]));
    out.push_back(report_format("    矢板前面の海底面の傾き                           %6.1lf  度", s.seabed_slope));
  }
  close_section(out);
}

void write_design_water_level_section(const ConditionData& d, SectionLines& out) {
  out.emplace_back(river(d) ? "@-3 設計水位" : "@-3 設計潮位");
  out.push_back(report_format("    H.W.L.                                           %+7.2lf m", d.sekkei.water_levels[0]));
  out.push_back(report_format("    L.W.L.                                           %+7.2lf m", d.sekkei.water_levels[1]));
  close_section(out);
}

// Mode 0 puts the level two thirds of the way up from low to high water and rounds it: 0.00 and
// 2.00 give 1.33. Mode 1 comes out at high water and is not rounded; other modes take the level
// given in the file.
double residual_water_level(const ConditionData& d) {
  const double hwl = d.sekkei.water_levels[0], lwl = d.sekkei.water_levels[1];
  switch (d.sekkei.residual_water_mode) {
    case 0:
      return kit::round_to_decimals(lwl + (hwl - lwl) * 0.6666666666666666, 2);
    case 1:
      return lwl + (hwl - lwl);
    default:
      return d.sekkei.water_levels[2];
  }
}

// The data is not const here because the level is stored for the figure, whose scale and water
// line read it; skipping this step would leave them without it.
void write_residual_water_level_section(ConditionData& d, SectionLines& out) {
  d.residual_water_level = residual_water_level(d);
  out.emplace_back("@-4 残留水位");
  out.push_back(report_format("                 R.W.L.                              %+7.2lf m", d.residual_water_level));
  close_section(out);
}

void write_cohesion_reference_section(const ConditionData& d, SectionLines& out) {
  out.emplace_back("@-5 粘着基準線");
  out.push_back(report_format("                                                     %+7.2lf m", d.sekkei.cohesion_ref_level));
  close_section(out);
}

void write_surcharge_section(const ConditionData& d, SectionLines& out) {
  const SekkeiConditions& s = d.sekkei;
  out.emplace_back("@-6 上載荷重");
  // In trial mode the variable values alone are printed, whatever the seismic flag says; otherwise
  // the persistent ones are printed and the variable ones join them if the seismic review is on.
  if (d.trial_mode) {
    out.push_back(report_format("                                  (主働側) 変動状態  %7.3lf kN/m$U2$Z", s.surcharge_active[1]));
    out.push_back(report_format("                                  (受働側) 変動状態  %7.3lf kN/m$U2$Z", s.surcharge_passive[1]));
  } else {
    const bool seismic = s.review_seismic == 1;
    out.push_back(report_format("                                  (主働側) 永続状態  %7.3lf kN/m$U2$Z", s.surcharge_active[0]));
    if (seismic)
      out.push_back(report_format("                                           変動状態  %7.3lf kN/m$U2$Z", s.surcharge_active[1]));
    out.push_back(report_format("                                  (受働側) 永続状態  %7.3lf kN/m$U2$Z", s.surcharge_passive[0]));
    if (seismic)
      out.push_back(report_format("                                           変動状態  %7.3lf kN/m$U2$Z", s.surcharge_passive[1]));
  }
  close_section(out);
}

void write_water_unit_weight_section(const ConditionData& d, SectionLines& out) {
  out.emplace_back("@-7 水の単位体積重量");
  out.push_back(report_format("                                                     %7.2lf kN/m$U3$Z", d.sekkei.water_unit_weight));
  close_section(out);
}

void write_seismic_coefficient_section(const ConditionData& d, SectionLines& out) {
  if (d.sekkei.review_seismic != 1) return;
  const SindoConditions& k = d.sindo;
  out.emplace_back("@-8 照査用震度");
  // The coefficient is printed as given unless it is to be formed from the three factors. The
  // digit count is held to 0 to 9 because it is used as the precision of the format.
  if (d.sekkei.design_standard == 1 || k.kh_input_mode != 1) {
    out.push_back(report_format("                                                       %5.*lf", std::clamp(k.kh_digits, 0, 9), k.design_kh));
  } else {
    // With two digits and rounding to the nearest, a product of 0.137 becomes 0.15 with the half
    // step (0.274 to 0.3, halved) and 0.14 without it.
    const double e = k.kh_factors[0] * k.kh_factors[1] * k.kh_factors[2];
    // The half step is the one the engines' condition files carry: 2e rounded one place coarser, halved.
    const double f = k.kh_rounding != 0 ? kit::round_to_decimals(2 * e, k.kh_digits - 1) * 0.5
                                        : kit::round_to_decimals(e, k.kh_digits);
    // Two digits show the product with three decimals and the rounded value beside it; other digit
    // counts print just the rounded value in a three-decimal field.
    if (k.kh_digits == 2)
      out.push_back(report_format("                     %5.2lf x %5.2lf x %5.2lf = %6.3lf = %5.2lf", k.kh_factors[0],
                                  k.kh_factors[1], k.kh_factors[2], e, f));
    else
      out.push_back(report_format("                     %5.2lf x %5.2lf x %5.2lf = %6.3lf", k.kh_factors[0],
                                  k.kh_factors[1], k.kh_factors[2], f));
  }
  close_section(out);
}

void write_yield_stress_section(const ConditionData& d, SectionLines& out) {
  out.emplace_back("@-9 降伏応力度");
  front_wall_yield(d, out);
  yield_line22(out, " 一般鋼材 (SS400)     ", user_or_standard(d.tai.wale_yield_stress, 235));
  tie_rod_yield(d, out);
  anchorage_yield(d, out);
  close_section(out);
}

// The section is for anchorage type 0 with the switch at 1. Its lines follow the reviews carried
// out: the seismic one needs one flag, the traction one two.
void write_anchor_displacement_section(const ConditionData& d, int allowable_disp_switch, SectionLines& out) {
  if (d.sekkei.anchorage_type != 0 || allowable_disp_switch != 1) return;
  const HikaeConditions& h = d.hikae;
  out.emplace_back("@-12 控え工天端許容変位量");
  out.push_back(report_format("%32s(永続状態)           %6.2lf cm", "", h.allowable_disp[0]));
  if (d.sekkei.review_seismic == 1)
    out.push_back(report_format("%32s(変動状態-L1地震動)   %6.2lf cm", "", h.allowable_disp[1]));
  if (d.sekkei.review_traction == 1 && d.sekkei.traction_anchor_check == 1)
    out.push_back(report_format("%32s(変動状態-けん引力)   %6.2lf cm", "", h.allowable_disp[2]));
  close_section(out);
}

void write_corrosion_allowance_section(const ConditionData& d, SectionLines& out) {
  if (river(d)) river_corrosion(d, out);
  else port_corrosion(d, out);
}

// Position in this list, not the number after "@-", decides the form a section ends up in. Without
// the seismic section, the yield stress section moves from index 7 to 6.
SectionLines write_condition_sections(ConditionData& d) {
  SectionLines out;
  write_shape_section(d, out);
  write_design_water_level_section(d, out);
  write_residual_water_level_section(d, out);
  write_cohesion_reference_section(d, out);
  write_surcharge_section(d, out);
  write_water_unit_weight_section(d, out);
  write_seismic_coefficient_section(d, out);
  write_yield_stress_section(d, out);
  write_anchor_displacement_section(d, d.hikae.allowable_disp_switch, out);
  write_corrosion_allowance_section(d, out);
  return out;
}

}  // namespace kpz::condprint
