/*
 * Prints the tie check page, with one chapter for tie rods and one for other tie members. Both
 * begin with the heading, partial factors, material and tension; the rod then gets its required
 * diameter and stress, the other member a check against its yield load. The values are taken
 * ready-made from the check structures, so only the verdicts are decided here. Rows appear by
 * state: trial mode removes the persistent one, the number of situations decides the earthquake
 * one and the traction flag the last. Rows are labelled after their form is placed, because the
 * label is a field of that form.
 */
#include "reports/ancprint/anchorage_report.h"

#include "platform/textio.h"
#include "reports/common/report_format.h"

namespace kpz::report::anchorage {
namespace {

// Keep-together counts: the base holds the section with one state row; outside
// the trial mode add a state's lines for state 1 and for traction. A trial run
// keeps the base whatever rows follow, as every other trial-mode section does.
int keep_lines(const ReportContext& context, int base, int per_state, int traction_flag) {
  if (context.trial_mode) return base;
  // With a base of 14 and 3 lines per state, an earthquake and a traction state ask for 14 + 3 + 3
  // = 20 lines; with neither it stays at 14.
  return base + (context.header.situations != 1 ? per_state : 0) + (traction_flag == 1 ? per_state : 0);
}

// A kind without a word gets no heading, but the spacer is still placed.
void write_tie_heading(ReportPage& page, int tie_kind) {
  const std::string word = member_word(tie_kind);
  if (!word.empty()) page.heading(0, word + "の検討");
  page.spacer();
}

// A number outside the listed grades falls through the switch and gives a null pointer. The caller
// must test for it before formatting, as "%s" can't take null.
const char* grade_text(int grade) {
  switch (static_cast<TieGrade>(grade)) {
    case TieGrade::SS400: return "SS400";
    case TieGrade::SS490: return "SS490";
    case TieGrade::High490: return "高張力鋼490";
    case TieGrade::High590: return "高張力鋼590";
    case TieGrade::High690: return "高張力鋼690";
    case TieGrade::High740: return "高張力鋼740";
  }
  return nullptr;
}

void write_tie_rod_material(ReportPage& page, const ReportContext& context, const TieRodCheck& r) {
  page.heading(1, "使用タイロッド");
  page.place_form("TAIROD1.PFM");
  if (const char* grade = grade_text(context.header.tie_material)) page.fieldf(0, "%s", grade);
  const StatePresence states = member_states(context.trial_mode, context.header.situations, r.traction_flag);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    page.place_form("TAIROD2.PFM");
    write_state_label(page, s);
    page.fieldf(2, "%4.2lf", r.yield_factor[s]);
    page.fieldf(3, "%6.1lf", r.yield_stress[s]);
    page.fieldf(1, "%6.1lf", r.design_yield[s]);
  }
  // Without a loss the corrosion lines are left out. Otherwise calc_mode picks how the loss is
  // explained, by the given allowance or by rate and service life, and both forms end with the
  // loss itself in field 5.
  if (r.corrosion_loss > 0) {
    if (context.header.calc_mode != 0) {
      page.place_form("TAIRODFK.PFM");
      page.fieldf(3, "%5.2lf", context.header.corrosion_allowance[0]);
    } else {
      page.place_form("TAIRODFS.PFM");
      page.fieldf(3, "%5.3lf", r.corrosion_rate);
      page.fieldf(4, "%5.1lf", r.service_life);
    }
    page.fieldf(5, "%5.2lf", r.corrosion_loss);
  }
}

void write_tie_member_material(ReportPage& page, const ReportContext& context, const TieMemberCheck& r) {
  const std::string word = member_word(context.header.tie_kind);
  page.heading(1, "使用" + word);
  page.place_form("TAIZAI3.PFM");
  page.fieldf(0, "%sは、次のものを用いる。", word.c_str());
  // Padded in CP932 bytes, the width the form counts.
  page.field(1, from_cp932_lossy(report_format("%-20s", r.name.c_str())));
  page.fieldf(2, "%10.1lf", r.capacity);
  page.fieldf(3, "%10.1lf", r.allowable);
  const StatePresence states = member_states(context.trial_mode, context.header.situations, r.traction_flag);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    page.place_form("TAIWIRE1.PFM");
    write_state_label(page, s);
    page.fieldf(2, "%4.2lf", r.yield_factor[s]);
    // The same allowable is repeated in each state's row, while the factor and the design
    // resistance change with the state.
    page.fieldf(3, "%8.1lf", r.allowable);
    page.fieldf(1, "%8.1lf", r.design_resistance[s]);
  }
}

// The two arrays are held by reference, so a value of this type must not outlive the check
// structure it was built from. The callers fill it by position, so the order of the members
// matters: the two angles have the same type and could be swapped unnoticed.
struct TensionValues {
  int traction_flag;
  const std::array<double, 3>& reaction;
  double spacing, angle_section, angle_plan;
  const std::array<double, 3>& tension;
  double tractive_force;
  int sharing;
};

void write_tension_fields(ReportPage& page, const TensionValues& v, int s) {
  page.fieldf(0, "%8.3lf", v.reaction[s]);
  page.fieldf(2, "%6.3lf", v.spacing);
  page.fieldf(3, "%6.3lf", v.angle_section);
  page.fieldf(4, "%8.3lf", v.tension[s]);
  page.fieldf(6, "%6.3lf", v.angle_plan);
}

void write_tie_tension(ReportPage& page, const ReportContext& context, const TensionValues& v) {
  const std::string word = member_word(context.header.tie_kind);
  page.keep_together(keep_lines(context, 14, 3, v.traction_flag));
  page.heading(1, word + "の張力");
  page.place_form("TAIZAI1.PFM");
  page.field(98, word + "の張力(kN/本)");
  page.field(97, word + "位置の矢板の反力(kN/m)");
  page.field(96, word + "1本あたりの負担幅(m/本)");
  page.field(95, word + "の傾斜角(度)[横断面]");
  page.field(94, word + "の傾斜角(度)[平面]");
  // One condition for each row: the persistent row is dropped in trial mode, the earthquake row
  // when situations is 1. Traction is handled after the loop because its form has two more fields,
  // the tractive force and the number of ties sharing it.
  for (int s = 0; s < 2; ++s) {
    if (s == 0 ? context.trial_mode : context.header.situations == 1) continue;
    page.place_form("TAIZAI2.PFM");
    write_state_label(page, s);
    write_tension_fields(page, v, s);
  }
  if (v.traction_flag == 1) {
    page.place_form("TAIZAI2A.PFM");
    write_state_label(page, 2);
    write_tension_fields(page, v, 2);
    page.fieldf(1, "%8.3lf", v.tractive_force);
    page.fieldf(5, "%3d", v.sharing);
  }
}

// The arguments are compared unrounded. A stress of 235.04 against 235.00 gives OUT although both
// print as 235.0 with one decimal.
void write_verdict(ReportPage& page, int sign_field, int verdict_field, double value, double limit) {
  const bool over = value > limit;  // equality passes
  page.field(sign_field, over ? " ＞ " : " ≦ ");
  page.field(verdict_field, over ? "OUT" : "OK");
}

// Each state shows the diameter it requires, and the adopted diameter follows once after the loop
// because it is common to all states. No verdict is given here; the stress section judges the
// adopted rod.
void write_tie_rod_diameter(ReportPage& page, const ReportContext& context, const TieRodCheck& r) {
  page.keep_together(keep_lines(context, 14, 6, r.traction_flag));
  page.heading(1, "タイロッドの必要径");
  page.place_form_with_figure("TAIROD3.PFM", "TAIROD3.PZK");
  const StatePresence states = member_states(context.trial_mode, context.header.situations, r.traction_flag);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    page.place_form_with_figure("TAIROD4.PFM", "TAIROD4.PZK");
    write_state_label(page, s);
    page.fieldf(4, "%4.2lf", r.analysis_factor[s]);
    page.fieldf(0, "%8.3lf", r.tie_force[s]);
    page.fieldf(1, "%6.1lf", r.design_yield[s]);
    page.fieldf(2, "%5.2lf", r.corrosion_loss);
    page.fieldf(3, "%6.2lf", r.required_diameter[s]);
  }
  page.place_form("TAIROD4A.PFM");
  page.fieldf(7, "%3.0lf", r.diameter);
}

// Diameter, loss and area are common to the states and stand in the first form. The area is
// repeated in each row because the stress is shown as worked out from it.
void write_tie_rod_stress(ReportPage& page, const ReportContext& context, const TieRodCheck& r) {
  page.keep_together(keep_lines(context, 23, 5, r.traction_flag));
  page.heading(1, "タイロッドの応力度");
  page.place_form("TAIROD5.PFM");
  page.fieldf(0, "%6.2lf", r.diameter);
  page.fieldf(1, "%6.2lf", r.corrosion_loss);
  page.fieldf(2, "%8.2lf", r.area);
  const StatePresence states = member_states(context.trial_mode, context.header.situations, r.traction_flag);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    page.place_form("TAIROD6.PFM");
    write_state_label(page, s);
    page.fieldf(2, "%8.2lf", r.area);
    page.fieldf(8, "%4.2lf", r.analysis_factor[s]);
    page.fieldf(3, "%8.3lf", r.tie_force[s]);
    page.fieldf(4, "%8.1lf", r.stress[s]);
    page.fieldf(6, "%6.1lf", r.design_yield[s]);
    write_verdict(page, 5, 7, r.stress[s], r.design_yield[s]);
  }
}

// Takes the place of the rod's diameter and stress sections: here the design tension is compared
// with the design resistance as a load, so no area is needed.
void write_tie_yield_load_check(ReportPage& page, const ReportContext& context, const TieMemberCheck& r) {
  page.keep_together(keep_lines(context, 5, 3, r.traction_flag));
  page.heading(1, "降伏荷重のチェック");
  page.spacer();
  const StatePresence states = member_states(context.trial_mode, context.header.situations, r.traction_flag);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    page.place_form("TAIZAI4.PFM");
    write_state_label(page, s);
    page.fieldf(0, "%4.2lf", r.analysis_factor[s]);
    page.fieldf(7, "%10.3lf", r.tie_force[s]);
    page.fieldf(1, "%10.3lf", r.design_tension[s]);
    page.fieldf(5, "%8.1lf", r.design_resistance[s]);
    write_verdict(page, 6, 8, r.design_tension[s], r.design_resistance[s]);
  }
}

}  // namespace

// The state must be 0 to 2, as the index is not checked. Call it after the row's form is placed,
// or field 99 would go to the form before.
void write_state_label(ReportPage& page, int state) {
  static const char* const kLabels[3] = {"(永続状態)", "(変動状態-L1地震動)", "(変動状態-けん引力)"};
  page.field(99, kLabels[state]);
}

void write_partial_factor_table(ReportPage& page, const ReportContext& context, const std::array<double, 3>& analysis,
                                const std::array<double, 3>& yield, int traction_flag, int kind) {
  const bool traction = traction_flag == 1;
  page.heading(1, "使用する部分係数");
  page.spacer();
  // The form is chosen by whether there is an earthquake column and a traction column. Fields 0
  // and 2 are persistent, 1 and 3 earthquake, 4 and 5 traction, with the yield factor before the
  // analysis factor in each pair.
  if (context.header.situations == 1)
    page.place_form(traction ? "THGANMA4.PFM" : "THGANMA2.PFM");
  else
    page.place_form(traction ? "THGANMA3.PFM" : "THGANMA1.PFM");
  page.field(99, kind == 1 ? "γ$Sσy$Z" : "γ$STy$Z");
  page.field(98, kind == 1 ? "鋼材降伏強度" : "引張降伏荷重");
  // Dashes replace the persistent factors only when an earthquake column stands beside them. With
  // situations at 1, the numbers are printed even in trial mode.
  if (context.header.situations != 1 && context.trial_mode) {
    page.field(0, "─");
    page.field(2, "─");
  } else {
    page.fieldf(0, "%4.2lf", yield[0]);
    page.fieldf(2, "%4.2lf", analysis[0]);
  }
  if (context.header.situations != 1) {
    page.fieldf(1, "%4.2lf", yield[1]);
    page.fieldf(3, "%4.2lf", analysis[1]);
  }
  if (traction) {
    page.fieldf(4, "%4.2lf", yield[2]);
    page.fieldf(5, "%4.2lf", analysis[2]);
  }
  page.spacer();
}

void write_tie_rod_chapter(const ReportContext& context, const TieRodCheck& r) {
  ReportPage page("RPTQ3010.PDT", "タイロッドの検討", context.info);
  write_tie_heading(page, context.header.tie_kind);
  write_partial_factor_table(page, context, r.analysis_factor, r.yield_factor, r.traction_flag,
                             context.header.tie_kind);
  write_tie_rod_material(page, context, r);
  // The braces build a TensionValues by position: tie_force becomes tension and burden_width
  // becomes spacing. The temporary lives until the call ends, so its references into r stay valid.
  write_tie_tension(page, context,
                    {r.traction_flag, r.reaction, r.burden_width, r.angle_section, r.angle_plan, r.tie_force,
                     r.tractive_force, r.sharing_ties});
  write_tie_rod_diameter(page, context, r);
  write_tie_rod_stress(page, context, r);
  page.write();
}

// Uses the same page name as the rod chapter, so the two are alternatives for one page. Only the
// title, the material section and the final check differ.
void write_tie_member_chapter(const ReportContext& context, const TieMemberCheck& r) {
  ReportPage page("RPTQ3010.PDT", member_word(context.header.tie_kind) + "の検討", context.info);
  write_tie_heading(page, context.header.tie_kind);
  write_partial_factor_table(page, context, r.analysis_factor, r.yield_factor, r.traction_flag,
                             context.header.tie_kind);
  write_tie_member_material(page, context, r);
  write_tie_tension(page, context,
                    {r.traction_flag, r.reaction, r.burden_width, r.angle_section, r.angle_plan, r.tie_force,
                     r.tractive_force, r.sharing_ties});
  write_tie_yield_load_check(page, context, r);
  page.write();
}

}  // namespace kpz::report::anchorage
