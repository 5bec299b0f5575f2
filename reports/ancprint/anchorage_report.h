#pragma once
// ANCPRINT: reads KOKENSW.DAT, CAL_FILE.INF, HIKAE.SIK and the presence of
// KH_TRIAL.DAT from the work folder and writes the anchorage chapters: the
// anchor-slab chapter RPTQ3030.PDT, the front wall - anchorage distance pages
// RPTQ3040.PDT to RPTQ3070.PDT with their figures TAI_ZIT0-2.PZK, the anchor
// pile's chapter RPTQ3030 to RPTQ3034 by Chang's method or by the PHRI method,
// the tie-member page RPTQ3010.PDT and the wale page RPTQ3020.PDT.

#include <array>

#include "engines/kit/cal_file_info.h"
#include "reports/ancprint/anchorage_data.h"
#include "reports/common/report_page.h"

namespace kpz::report::anchorage {

inline constexpr const char* kTrialMarkerFile = "KH_TRIAL.DAT";

// What every chapter reads besides its own record.
struct ReportContext {
  kit::CalFileInfo info;
  AnchorReportHeader header;
  bool trial_mode = false;
  int value_precision = 3;
  // Set by the anchorage chapters for the distance chapter and its figure: the
  // protrusion of an anchor sheet pile or vertical pile per state (m), and for
  // coupled piles the method (1 = lateral resistance) and the inclinations of the
  // push-in and pull-out pile (degrees).
  std::array<double, 3> anchor_protrusion{};
  int coupled_calc_method = 0;
  std::array<double, 2> coupled_inclination{};
};

void make_anchorage_report();

// RPTQ3010.PDT.
void write_tie_rod_chapter(const ReportContext& context, const TieRodCheck& record);
void write_tie_member_chapter(const ReportContext& context, const TieMemberCheck& record);
// The table of partial factors; kind 1 labels the steel yield strength, any
// other kind the tensile yield load. The wale page uses it with kind 1.
void write_partial_factor_table(ReportPage& page, const ReportContext& context, const std::array<double, 3>& analysis,
                                const std::array<double, 3>& yield, int traction_flag, int kind);
// "99  (永続状態)" and the others.
void write_state_label(ReportPage& page, int state);

// RPTQ3020.PDT: the front-wall record first.
void write_wale_chapter(const ReportContext& context, const std::array<WaleCheck, 2>& records);
// " 10 ", "  8 ", "  4 " or the divisor with two decimals.
std::string moment_divisor_text(double divisor);

}  // namespace kpz::report::anchorage
