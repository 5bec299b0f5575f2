/*
 * Prints the sheet pile part of the embedment report: section properties, embedment length, pile
 * levels, resistance ratio, stress or moment check, and the corrections by Rowe's method. Each
 * writer places a form and then fills its numbered fields; numbers such as 0 come back after the
 * next form, so a fill must stay behind the form it belongs to. The values arrive ready in the
 * section and Rowe blocks, and little is worked out here beyond level differences, signs and
 * verdicts. State index 0 is the persistent state and 1 the variable one, and the run header with
 * the trial flag decides which of them appear.
 */
#include "reports/embprint/section_sections.h"

#include <cmath>

#include "platform/textio.h"

namespace kpz::report::embedment {
namespace {

const char* datum(const SectionRun& run) { return run.header.calc_mode == 0 ? "海底面" : "河床面"; }
bool two_states(const SectionRun& run) { return run.header.situation_count == 2; }
// The states a section prints: the persistent one is left out in trial mode.
bool prints_state(const SectionRun& run, int s) { return s == 0 ? !run.trial : two_states(run); }

// " - " for a level at or above the datum, " + " below: the forms read level minus level.
void level_sign(ReportPage& page, int number, double v) { page.field(number, v >= 0 ? " - " : " + "); }

// Fills fields 0 to 4 for both pile kinds; callers go on from field 5. Fields 1 and 2 keep the
// stored order of the rates, while 3 and 4 follow the swap: rates 0.300 and 0.020 with swapped set
// print 0.300, 0.020, then 0.020, 0.300.
void corrosion_values(ReportPage& page, const neire::SectionBlock& s, bool swapped) {
  page.fieldf(0, "%5.1lf", s.service_life);
  page.fieldf(1, "%5.3lf", s.corrosion_rate[0]);
  page.fieldf(2, "%5.3lf", s.corrosion_rate[1]);
  page.fieldf(3, "%5.3lf", swapped ? s.corrosion_rate[1] : s.corrosion_rate[0]);
  page.fieldf(4, "%5.3lf", swapped ? s.corrosion_rate[0] : s.corrosion_rate[1]);
}

// The field numbers depend on the form family: with a non-zero calc_mode the thickness values go
// to 3, 4 and 5 and the section values to 6 and 7, otherwise to 5, 6, 7 and 8, 9. The two halves
// therefore cannot share their fills, and the first returns early.
void write_sheet_pile_corrosion_properties(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s) {
  const auto& h = run.header;
  const bool governs = s.swapped[1] == 1;
  const bool given = s.added != 0;
  // Tests for exactly 1, unlike the form choice, which takes any non-zero switch. An added value
  // of 1 is enough by itself to print the ratio and section values 3 and 4.
  const bool before_too = h.corrosion_switch == 1 || s.added == 1;
  if (h.calc_mode != 0) {
    if (given) {
      page.place_form("YAITA_KT.PFM");
    } else {
      page.place_form(h.corrosion_switch != 0 ? "YAITA_KZ.PFM" : "YAITA_KS.PFM");
      page.fieldf(3, "%5.2lf", s.corrosion[1]);
      page.fieldf(4, "%5.2lf", s.corrosion[3]);
      page.fieldf(5, "%4.2lf", s.thickness_ratio[1]);
    }
    if (before_too) {
      // One ratio is printed twice, as a percentage and as a factor: 0.85 gives 85 in field 98 and
      // 0.85 in field 97.
      page.fieldf(98, "%3.0lf", s.modulus_ratio[1] * 100);
      page.fieldf(97, "%4.2lf", s.modulus_ratio[1]);
      page.fieldf(10, "%10.0lf", s.section_values[3]);
      page.fieldf(11, "%10.0lf", s.section_values[4]);
    }
    page.fieldf(6, "%10.0lf", s.section_values[5]);
    page.fieldf(7, "%10.0lf", s.section_values[6]);
    return;
  }
  const bool corrosion = h.corrosion_switch != 0;
  const bool cathodic = h.protection_switch != 0;
  // The first match wins, so given section values override both switches. The swap only matters
  // with cathodic protection: corrosion and protection both on give YAITA_EY when swapped and
  // YAITA_EZ when not.
  const char* form = given                     ? "YAITA_FT.PFM"
                     : corrosion && cathodic   ? (governs ? "YAITA_EY.PFM" : "YAITA_EZ.PFM")
                     : corrosion               ? "YAITA_FZ.PFM"
                     : cathodic                ? (governs ? "YAITA_EH.PFM" : "YAITA_ES.PFM")
                                               : "YAITA_FS.PFM";
  page.place_form(form);
  if (before_too) {
    page.fieldf(98, "%3.0lf", s.modulus_ratio[1] * 100);
    page.fieldf(97, "%4.2lf", s.modulus_ratio[1]);
  }
  if (!given) {
    if (h.protection_switch > 0) {
      page.fieldf(96, "%5.1lf", h.protection_life);
      page.fieldf(95, "%4.2lf", h.protection_rate);
    }
    corrosion_values(page, s, governs);
    page.fieldf(5, "%5.2lf", s.corrosion[1]);
    page.fieldf(6, "%5.2lf", s.corrosion[3]);
    page.fieldf(7, "%4.2lf", s.thickness_ratio[1]);
  }
  page.fieldf(8, "%10.0lf", s.section_values[5]);
  page.fieldf(9, "%10.0lf", s.section_values[6]);
  if (before_too) {
    page.fieldf(10, "%10.0lf", s.section_values[3]);
    page.fieldf(11, "%10.0lf", s.section_values[4]);
  }
}

// Only the calc_mode 0 forms take the life and rate values, so corrosion_values is skipped for
// KOKAN_KS. Fields 5 to 9 mean the same on all four forms and are filled once at the end.
void write_pipe_corrosion_properties(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s) {
  const auto& h = run.header;
  const bool governs = s.swapped[1] == 1;
  if (h.calc_mode != 0) {
    page.place_form("KOKAN_KS.PFM");
  } else {
    if (h.protection_switch != 0) {
      page.place_form(governs ? "KOKAN_EH.PFM" : "KOKAN_ES.PFM");
      page.fieldf(96, "%5.1lf", h.protection_life);
      page.fieldf(95, "%4.2lf", h.protection_rate);
    } else {
      page.place_form("KOKAN_FS.PFM");
    }
    corrosion_values(page, s, governs);
  }
  page.fieldf(5, "%5.2lf", s.corrosion[1]);
  page.fieldf(6, "%5.2lf", s.corrosion[3]);
  page.fieldf(7, "%8.3lf", s.section_values[0]);
  page.fieldf(8, "%10.0lf", s.section_values[5]);
  page.fieldf(9, "%10.0lf", s.section_values[6]);
}

const char* state_label(int s) { return s == 0 ? "(永続状態)" : "(変動状態)"; }

}  // namespace

// Prints the common form first and then the part that depends on the pile kind. A negative
// case_code ends the output before any corrosion form.
void write_section_properties(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s) {
  page.place_form("YAITA.PFM");
  page.field(0, from_cp932_lossy(s.name));
  page.fieldf(4, "%10.1lf", s.young[0]);
  // For kind 1 the common form takes section values 1 and 2, and values 3 and 4 move to KOKAN_FM.
  // Other kinds put 3 and 4 straight into the common form and add the "/m" unit.
  if (s.pile_kind == 1) {
    page.fieldf(1, "%10.0lf", s.section_values[1]);
    page.fieldf(2, "%10.0lf", s.section_values[2]);
    page.place_form("KOKAN_FM.PFM");
    page.fieldf(7, "%8.3lf", s.section_values[0]);
    page.fieldf(8, "%10.0lf", s.section_values[3]);
    page.fieldf(9, "%10.0lf", s.section_values[4]);
    if (s.case_code >= 0) write_pipe_corrosion_properties(page, run, s);
    return;
  }
  page.fieldf(1, "%10.0lf", s.section_values[3]);
  page.fieldf(2, "%10.0lf", s.section_values[4]);
  page.field(3, "/m");
  if (s.case_code >= 0) {
    write_sheet_pile_corrosion_properties(page, run, s);
    // Drawn under the same condition that makes the corrosion writer treat the section as not
    // given.
    if (s.added == 0) page.place_figure("FYAITA.PZK", Placement::Normal);
  }
}

// Shows both state depths and repeats the larger as the result: 12.340 and 11.900 print " ＞ " and
// then 12.340.
void write_embedment_comparison(ReportPage& page, const SectionRun& run, double d0, double d1) {
  page.place_form("YIT_NEI2.PFM");
  page.field(77, datum(run));
  page.fieldf(0, "%7.3lf", d0);
  page.fieldf(1, "%7.3lf", d1);
  page.field(2, d0 >= d1 ? " ＞ " : " ＜ ");
  page.fieldf(3, "%7.3lf", d0 >= d1 ? d0 : d1);
}

// Has three layouts: a single state, two states by method 1, and two states by other methods. Only
// the last two can end in a comparison of the state depths.
void write_pile_embedment_section(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s) {
  const auto& h = run.header;
  if (!two_states(run) || run.trial) {
    const int k = two_states(run) ? 1 : 0;  // trial mode: the variable state alone
    page.heading(2, "矢板の根入れ長");
    page.place_form(kOneLineForm, Placement::Full);
    if (h.method == 1) {
      page.place_form("YIT_NEF2.PFM");
      page.field(77, datum(run));
      page.fieldf(0, "%7.3lf", s.seabed_level[k]);
      // Magnitude and sign are printed apart because the form subtracts this level: a balance
      // level of -18.2 appears as " + " and 18.200.
      page.fieldf(1, "%7.3lf", std::fabs(s.balance_level[k]));
      level_sign(page, 3, s.balance_level[k]);
    } else {
      page.place_form("YIT_NET2.PFM");
      page.field(77, datum(run));
    }
    page.fieldf(2, "%7.3lf", s.governing_depth[k]);
    return;
  }
  if (h.method == 1) {
    const bool rowe = h.rowe_switch != 0;
    page.heading(2, "矢板の根入れ長");
    page.place_form(kOneLineForm, Placement::Full);
    // With rowe_switch on, each state shows its own seabed level and no comparison follows, since
    // write_rowe_embedment_section compares the depths by Rowe's method instead. Otherwise both
    // states start from the governing seabed level.
    page.place_form(rowe ? "YIT_NEF3.PFM" : "YIT_NEF1.PFM");
    page.field(77, datum(run));
    page.fieldf(0, "%7.3lf", rowe ? s.seabed_level[0] : s.governing_seabed_level);
    page.fieldf(1, "%7.3lf", std::fabs(s.balance_level[0]));
    level_sign(page, 3, s.balance_level[0]);
    page.fieldf(4, "%7.3lf", rowe ? s.seabed_level[1] : s.governing_seabed_level);
    page.fieldf(5, "%7.3lf", std::fabs(s.balance_level[1]));
    level_sign(page, 7, s.balance_level[1]);
    page.fieldf(2, "%7.3lf", s.governing_depth[0]);
    page.fieldf(6, "%7.3lf", s.governing_depth[1]);
    if (!rowe) write_embedment_comparison(page, run, s.governing_depth[0], s.governing_depth[1]);
    return;
  }
  page.keep_together(15);
  page.heading(2, "矢板の根入れ長");
  page.spacer();
  page.place_form("YIT_NET1.PFM");
  page.field(77, datum(run));
  // This layout starts from balance depths, so the level is derived first: seabed -7.5 and depth
  // 10.7 give -18.2, printed as " + " and 18.200.
  const double a = s.seabed_level[0] - s.balance_depth[0];
  const double b = s.seabed_level[1] - s.balance_depth[1];
  page.fieldf(0, "%7.3lf", s.governing_seabed_level);
  page.fieldf(1, "%7.3lf", std::fabs(a));
  level_sign(page, 3, a);
  page.fieldf(4, "%7.3lf", s.governing_seabed_level);
  page.fieldf(5, "%7.3lf", std::fabs(b));
  level_sign(page, 7, b);
  page.fieldf(2, "%7.3lf", s.governing_depth[0]);
  page.fieldf(6, "%7.3lf", s.governing_depth[1]);
  write_embedment_comparison(page, run, s.governing_depth[0], s.governing_depth[1]);
}

void write_pile_levels_section(ReportPage& page, const neire::SectionBlock& s) {
  page.place_form("YIT_NEI3.PFM");
  // Array order is field order here and in the levels below, so moving an entry moves its value to
  // another place on the form.
  const double length[5] = {s.pile_top_level, s.length_seabed_level, s.length_balance_depth, s.balance_length,
                            s.rounded_length};
  for (int i = 0; i < 5; ++i) page.fieldf(i, "%7.3lf", length[i]);
  page.place_form("YIT_NEI4.PFM");
  const double levels[3] = {s.pile_top_level, s.rounded_length, s.toe_level};
  for (int i = 0; i < 3; ++i) page.fieldf(i, "%7.3lf", levels[i]);
}

void write_resistance_ratio_section(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s) {
  // The second state adds 9 to the amount kept together; the test matches the number of states the
  // loop prints.
  page.keep_together(run.trial || !two_states(run) ? 23 : 32);
  page.heading(2, "耐力作用比の算定");
  page.place_form("Y_FRE_F1.PFM");
  for (int k = 0; k < 2; ++k) {
    if (!prints_state(run, k)) continue;
    page.place_form("Y_FRE_F2.PFM");
    if (two_states(run)) page.field(99, state_label(k));
    page.fieldf(0, "%6.2lf", s.toe_level_of[k]);
    page.fieldf(1, "%12.3lf", s.toe_active_moment[k]);
    page.fieldf(2, "%12.3lf", s.toe_passive_moment[k]);
    page.place_form("Y_FRE_F3.PFM");
    // The same two moments are filled again because Y_FRE_F3 is a new form with its own fields.
    page.fieldf(1, "%12.3lf", s.toe_active_moment[k]);
    page.fieldf(2, "%12.3lf", s.toe_passive_moment[k]);
    page.fieldf(3, "%6.2lf", s.safety_factor[k]);
    const double gamma = run.header.embedment_factor[k];
    page.fieldf(4, "%5.2lf", gamma);
    // Compares the unrounded values while the form shows two decimals: 1.196 against 1.20 prints
    // as 1.20 on both sides, yet gives " ＜ " and OUT. Equality passes.
    const bool ok = s.safety_factor[k] >= gamma;
    page.field(5, ok ? " ≧ " : " ＜ ");
    page.field(6, ok ? "OK" : "OUT");
  }
}

void write_stress_section(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s) {
  page.keep_together(run.trial || !two_states(run) ? 21 : 29);
  page.heading(2, "矢板の応力度");
  page.place_form("Y_ORYK1.PFM");
  for (int k = 0; k < 2; ++k) {
    if (!prints_state(run, k)) continue;
    page.place_form(k == 0 ? "Y_ORYK2.PFM" : "Y_ORYK3.PFM");
    page.field(99, k == 0 ? "永続状態" : "変動状態");
    page.fieldf(98, "%4.2lf", run.header.stress_factor[k]);
    page.fieldf(97, "%4.2lf", s.input_factors[k]);
    page.fieldf(96, "%6.1lf", s.yield_strength[k]);
    page.fieldf(0, "%10.3lf", std::fabs(s.mmax[k]));
    // Takes section value 6, which the corrosion writers also print, not value 4 from
    // write_section_properties.
    page.fieldf(1, "%10.0lf", s.section_values[6]);
    page.fieldf(2, "%7.1lf", s.design_stress[k]);
    page.fieldf(3, "%6.1lf", s.design_strength[k]);
    // The form reads stress, sign, strength, so the failing case prints " ＞ ". A stress equal to
    // the strength counts as OK.
    const bool out = s.design_strength[k] < s.design_stress[k];
    page.field(4, out ? " ＞ " : " ≦ ");
    page.field(5, out ? "OUT" : "OK");
  }
}

// Here design_strength holds a moment capacity, not a stress, and is compared directly with the
// size of the maximum moment. Kind 2 names a different limit moment for each state; other kinds
// share one caption and change only the state name.
void write_pc_moment_section(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s) {
  page.keep_together(run.trial || !two_states(run) ? 8 : 14);
  page.heading(2, "矢板の応力度");
  page.spacer();
  for (int k = 0; k < 2; ++k) {
    if (!prints_state(run, k)) continue;
    const double capacity = s.design_strength[k];
    if (s.pile_kind == 2) {
      page.place_form("Y_MMAX2.PFM");
      if (k == 0) {
        page.field(99, "永続状態");
        page.fieldf(0, "ひび割れモーメント Ｍγ = %8.3lf kN･m/m", capacity);
        page.field(1, "Ｍγ");
      } else {
        page.field(99, "変動状態");
        // The doubling named in the caption is not done here: the capacity is printed as stored
        // for the variable state.
        page.fieldf(0, "破壊規定モーメント Ｍγ'= 2･Ｍγ = %8.3lf kN･m/m", capacity);
        page.field(1, "Ｍγ'");
      }
    } else {
      page.place_form("Y_MMAX3.PFM");
      page.field(99, k == 0 ? "使用限界(永  続)状態" : "終局限界(変  動)状態");
      page.fieldf(0, "曲げによる断面耐力 γ$Si$ZＭ$Su$Z = %8.3lf kN･m/m", capacity);
    }
    const double moment = std::fabs(s.mmax[k]);
    page.fieldf(2, "%8.3lf", capacity);
    page.fieldf(3, "%10.3lf", moment);
    const bool ok = moment <= capacity;
    page.field(4, ok ? " ≦ " : " ＞ ");
    page.field(5, ok ? "OK " : "OUT");
  }
}

// Rowe's coefficients (a, b) per formula and state.
namespace rowe {
// The first index is the state and the second picks a or b. They are kept as text so that they
// print with exactly these digits.
constexpr const char* kEmbedment[2][2] = {{"4.9510", "0.2486"}, {"5.0916", "0.2591"}};
constexpr const char* kMoment[2][2] = {{"3.8625", "0.2255"}, {"4.5647", "0.1329"}};
constexpr const char* kTie[2][2] = {{"1.8259", "0.6232"}, {"2.3174", "0.5514"}};
}  // namespace rowe

// Prints the coefficients of both states first, then one check per printed state, and for two
// states a closing comparison of the depths.
void write_rowe_embedment_section(ReportPage& page, const SectionRun& run, const neire::RoweBlock& r,
                                  const neire::SectionBlock& s) {
  page.place_form("ROW_NE1.PFM");
  page.field(78, datum(run));
  page.field(99, rowe::kEmbedment[0][0]);
  page.field(98, rowe::kEmbedment[0][1]);
  page.field(97, rowe::kEmbedment[1][0]);
  page.field(96, rowe::kEmbedment[1][1]);
  for (int k = 0; k < 2; ++k) {
    if (!prints_state(run, k)) continue;
    // The verdict comes from this stored flag, not from comparing the two printed ratios again. It
    // also sets the space kept together: 16 for a pass, 25 when ROW_NE2 has to follow.
    const bool governs = r.free_earth_governs[k] == 1;
    page.keep_together(governs ? 16 : 25);
    page.place_form("ROW_NE3.PFM");
    page.field(99, rowe::kEmbedment[k][0]);
    page.field(98, rowe::kEmbedment[k][1]);
    if (two_states(run)) page.field(97, state_label(k));
    page.field(96, k == 0 ? "$SN$Z" : "$Ss$Z");
    page.fieldf(0, "%7.1lf", r.subgrade_modulus);
    page.fieldf(1, "%7.3lf", r.depth_free_earth[k]);
    page.fieldf(2, "%7.3lf", r.height[k]);
    page.fieldf(3, "%6.1lf", r.young_modulus);
    // The embedment check always takes the inertia before, whereas the moment and tie corrections
    // choose by section_switch.
    page.fieldf(4, "%10.0lf", r.inertia_before);
    page.fieldf(5, "%8.3lf", r.flexibility_embedment[k]);
    page.fieldf(6, "%8.3lf", r.similarity_embedment[k]);
    page.fieldf(7, "%8.4lf", r.depth_ratio[k]);
    page.fieldf(8, "%8.4lf", r.depth_ratio_rowe[k]);
    if (governs) {
      page.field(9, " ≧ ");
      page.field(10, "OK");
      page.field(11, "でも根入れ長は満足する。");
      continue;
    }
    page.field(9, " ＜ ");
    page.field(10, "OUT");
    page.field(11, "では根入れ長は満足しない。");
    page.place_form("ROW_NE2.PFM");
    page.fieldf(0, "%8.4lf", r.depth_ratio_rowe[k]);
    page.fieldf(1, "%7.3lf", r.height[k]);
    page.fieldf(2, "%7.3lf", r.depth_adopted[k]);
    page.fieldf(15, "%7.3lf", s.seabed_level[k]);
    // Depth is positive downwards and levels fall, so seabed -7.5 with an adopted depth of 12.0
    // gives -19.5, printed with its own sign.
    page.fieldf(16, "%7.3lf", s.seabed_level[k] - r.depth_adopted[k]);
  }
  // The comparison needs both states, so a trial run or a single state stops here.
  if (run.trial || !two_states(run)) return;
  page.place_form("YIT_NEF1.PFM");
  page.field(77, datum(run));
  // Turns each depth back into a level for the level-minus-level form: -7.5 less 12.3 is -19.8,
  // shown as " + " and 19.800.
  const double a = s.governing_seabed_level - r.rowe_governing_depth[0];
  const double b = s.governing_seabed_level - r.rowe_governing_depth[1];
  page.fieldf(0, "%7.3lf", s.governing_seabed_level);
  page.fieldf(1, "%7.3lf", std::fabs(a));
  level_sign(page, 3, a);
  page.fieldf(4, "%7.3lf", s.governing_seabed_level);
  page.fieldf(5, "%7.3lf", std::fabs(b));
  level_sign(page, 7, b);
  page.fieldf(2, "%7.3lf", r.rowe_governing_depth[0]);
  page.fieldf(6, "%7.3lf", r.rowe_governing_depth[1]);
  write_embedment_comparison(page, run, r.rowe_governing_depth[0], r.rowe_governing_depth[1]);
}

void write_rowe_moment_correction(ReportPage& page, const SectionRun& run, const neire::RoweBlock& r) {
  // Outside trial mode each state adds 14 to the base of 21, so two states ask for 49.
  page.keep_together(run.trial ? 21 : 14 * run.header.situation_count + 21);
  page.heading(2, "ロウの方法による最大曲げモーメントの修正");
  page.place_form("ROW_MF1.PFM");
  page.field(78, datum(run));
  page.field(99, rowe::kMoment[0][0]);
  page.field(98, rowe::kMoment[0][1]);
  page.field(96, rowe::kMoment[1][0]);
  page.field(95, rowe::kMoment[1][1]);
  for (int k = 0; k < 2; ++k) {
    if (!prints_state(run, k)) continue;
    page.place_form("ROW_MF2.PFM");
    page.field(99, rowe::kMoment[k][0]);
    page.field(98, rowe::kMoment[k][1]);
    if (two_states(run)) page.field(97, state_label(k));
    page.fieldf(0, "%7.1lf", r.subgrade_modulus);
    page.fieldf(1, "%10.3lf", r.moment[k]);
    page.fieldf(2, "%7.3lf", r.height[k]);
    page.fieldf(3, "%6.1lf", r.young_modulus);
    // Only a section_switch of exactly 1 selects the inertia after; any other value uses the one
    // before.
    page.fieldf(4, "%10.0lf", r.section_switch == 1 ? r.inertia_after : r.inertia_before);
    page.fieldf(5, "%8.3lf", r.flexibility[k]);
    page.fieldf(6, "%8.3lf", r.similarity[k]);
    page.fieldf(8, "%8.4lf", r.moment_factor[k]);
    page.fieldf(9, "%10.3lf", r.reduced_moment[k]);
  }
}

// Works like the moment correction, with the traction case as a possible third pass. A
// heading_level of 0 gives a level 2 heading, any other value level 1.
void write_rowe_tie_correction(ReportPage& page, const SectionRun& run, const neire::RoweBlock& r,
                               const neire::RoweBlock& traction, int heading_level) {
  const auto& h = run.header;
  // Counts the traction case as one more block: two states with traction make 3 rows and keep 14 *
  // 3 + 19 = 61 together.
  const int rows = h.situation_count + (h.traction_flag == 1 ? 1 : 0);
  page.keep_together(run.trial ? 19 : 14 * rows + 19);
  page.heading(heading_level == 0 ? 2 : 1, "ロウの方法によるタイ材取付点反力の修正");
  page.place_form("ROW_TF1.PFM");
  page.field(78, datum(run));
  page.field(99, rowe::kTie[0][0]);
  page.field(98, rowe::kTie[0][1]);
  page.field(96, rowe::kTie[1][0]);
  page.field(95, rowe::kTie[1][1]);
  // A lone state needs no label, but traction beside it does, to tell the two blocks apart.
  const bool labelled = two_states(run) || h.traction_flag == 1;
  for (int k = 0; k < 3; ++k) {
    // The conditions are spelled out because prints_state would treat index 2 like the variable
    // state and drop traction in a run with one state. Trial mode skips only the persistent pass.
    if (k == 0 && run.trial) continue;
    if (k == 1 && !two_states(run)) continue;
    if (k == 2 && h.traction_flag != 1) continue;
    const neire::RoweBlock& b = k == 2 ? traction : r;
    // The traction block keeps its values at index 0, so pass 2 reads there and also uses the
    // persistent coefficients.
    const int e = k == 2 ? 0 : k;
    page.place_form("ROW_TF2.PFM");
    page.field(99, rowe::kTie[k == 1 ? 1 : 0][0]);
    page.field(98, rowe::kTie[k == 1 ? 1 : 0][1]);
    if (labelled) page.field(97, k == 0 ? "(永続状態)" : k == 1 ? "(変動状態)" : "(けん引力)");
    page.fieldf(0, "%7.1lf", b.subgrade_modulus);
    page.fieldf(1, "%8.3lf", b.tie_reaction[e]);
    page.fieldf(2, "%7.3lf", b.height[e]);
    page.fieldf(3, "%6.1lf", b.young_modulus);
    page.fieldf(4, "%10.0lf", b.section_switch == 1 ? b.inertia_after : b.inertia_before);
    page.fieldf(5, "%8.3lf", b.flexibility[e]);
    page.fieldf(6, "%8.3lf", b.similarity[e]);
    page.fieldf(8, "%8.4lf", b.tie_factor[e]);
    page.fieldf(9, "%8.3lf", b.reduced_tie_reaction[e]);
  }
}

}  // namespace kpz::report::embedment
