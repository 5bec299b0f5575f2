/*
 * Prints the wale check as one report chapter. write_wale_chapter opens the page, prints the
 * partial factor table, then gives each record whose present is 1 a moment section followed by a
 * stress section. The results arrive ready in WaleCheck; the one judgement made here is stress
 * against design yield. The record's index travels down as side and selects the heading word and
 * the corrosion allowance. The sections share one ReportPage, and fields are filled after the form
 * they belong to is placed, so that order matters.
 */
#include <cmath>

#include "platform/textio.h"
#include "reports/ancprint/anchorage_report.h"
#include "reports/common/report_format.h"

namespace kpz::report::anchorage {
namespace {

// Indexed by side, so the order must match the records array in write_wale_chapter.
const char* const kSideWord[2] = {"前面矢板側の", "控え工側の"};

// The slots line up with the index s of tie_force, moment, stress and the factor arrays. Slot 0 is
// dropped in trial mode, slot 1 needs two situations and slot 2 needs the traction flag.
StatePresence wale_states(const ReportContext& context, const WaleCheck& r) {
  return StatePresence{{!context.trial_mode, context.header.situations == 2, r.traction_flag == 1}};
}

void write_wale_moment(ReportPage& page, const ReportContext& context, const WaleCheck& r, int side) {
  const std::string word = member_word(context.header.tie_kind);
  page.heading(1, std::string(kSideWord[side]) + "最大曲げモーメント");
  page.place_form("HROKS1.PFM");
  page.field(99, word + "1本に作用する張力(kN)");
  page.field(98, word + "の取付間隔(m)");
  const std::string divisor = moment_divisor_text(r.divisor);
  page.fieldf(97, "%4s", divisor.c_str());
  const StatePresence states = wale_states(context, r);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    page.place_form("HROKS2.PFM");
    write_state_label(page, s);
    page.fieldf(97, "%4s", divisor.c_str());
    page.fieldf(0, "%8.3lf", r.tie_force[s]);
    page.fieldf(1, "%6.3lf", r.burden_width);
    page.fieldf(2, "%8.3lf", r.moment[s]);
  }
}

void write_wale_stress(ReportPage& page, const ReportContext& context, const WaleCheck& r, int side) {
  const bool user = r.user == 1;
  page.heading(1, std::string(kSideWord[side]) + "応力度");
  page.place_form(user ? "HROKSMDT.PFM" : "HROKSMDS.PFM");
  page.field(0, from_cp932_lossy(r.name));
  if (!user) page.field(1, "SS400");
  const StatePresence states = wale_states(context, r);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    page.place_form("HROKSSGM.PFM", Placement::Glued);
    write_state_label(page, s);
    page.fieldf(2, "%4.2lf", r.yield_factor[s]);
    page.fieldf(3, "%6.1lf", r.yield_stress[s]);
    page.fieldf(1, "%6.1lf", r.design_yield[s]);
  }
  if (!user && r.corrosion_loss > 0) {
    if (context.header.calc_mode != 0) {
      page.place_form("HROKSFS1.PFM", Placement::Glued);
      // Entry 1 belongs to side 0 and entry 2 to side 1, hence the offset.
      page.fieldf(3, "%5.2lf", context.header.corrosion_allowance[1 + side]);
    } else {
      page.place_form("HROKSFSK.PFM", Placement::Glued);
      page.fieldf(3, "%5.3lf", r.corrosion_rate);
      page.fieldf(4, "%5.1lf", r.service_life);
    }
    page.fieldf(5, "%5.2lf", r.corrosion_loss);
  }
  page.place_form(user ? "HROKS5.PFM" : "HROKS3.PFM", Placement::Glued);
  page.fieldf(2, "%6.1lf", r.modulus_used);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    page.place_form(user ? "HROKS6.PFM" : "HROKS4.PFM", Placement::Glued);
    write_state_label(page, s);
    page.fieldf(2, "%6.1lf", r.modulus_used);
    page.fieldf(3, "%8.3lf", r.moment[s]);
    page.fieldf(5, "%6.1lf", r.stress[s]);
    page.fieldf(6, "%5.1lf", r.design_yield[s]);
    page.fieldf(9, "%4.2lf", r.analysis_factor[s]);
    // The sign and the verdict both come from this one flag, so they cannot disagree on the page.
    const bool over = r.stress[s] > r.design_yield[s];  // equality passes
    page.field(7, over ? " ＞ " : " ≦ ");
    page.field(8, over ? "OUT" : "OK");
  }
}

}  // namespace

std::string moment_divisor_text(double divisor) {
  // The usual divisors are matched with a tolerance and padded to four characters for the %4s
  // fields. Another value keeps two decimals: 9 becomes "9.00".
  if (std::fabs(divisor - 10) <= 0.001) return " 10 ";
  if (std::fabs(divisor - 8) <= 0.001) return "  8 ";
  if (std::fabs(divisor - 4) <= 0.001) return "  4 ";
  return report_format("%4.2lf", divisor);
}

void write_wale_chapter(const ReportContext& context, const std::array<WaleCheck, 2>& records) {
  ReportPage page("RPTQ3020.PDT", "腹起こしの検討", context.info);
  page.heading(0, "腹起こしの検討");
  page.spacer();
  if (records[0].present == 1 || records[1].present == 1) {
    const WaleCheck& front = records[0];
    write_partial_factor_table(page, context, front.analysis_factor, front.yield_factor, front.traction_flag, 1);
    for (int side = 0; side < 2; ++side) {
      // A side without a check is skipped silently; the sentence in the else branch appears when
      // neither side has one.
      if (records[side].present != 1) continue;
      write_wale_moment(page, context, records[side], side);
      write_wale_stress(page, context, records[side], side);
    }
  } else {
    page.place_form("ETCMDS.PFM");
    page.field(99, "  腹おこし材の検討は行わない。");
  }
  page.write();
}

}  // namespace kpz::report::anchorage
