#pragma once
// EPPRINT: reads CAL_FILE.INF and DOATSU.SIK from the work folder and writes the
// earth-pressure chapter: per sub-case and situation a pressure page and a load
// page (RPTQ1001.PDT ...) and the earth-pressure diagram DOAT_Z{s}{k}.PZK.

#include <string>

#include "reports/common/ep_sections.h"

namespace kpz::report {

inline constexpr const char* kTrialMarkerFile = "KH_TRIAL.DAT";
inline constexpr const char* kTrialScratchPage = "KH_TRIAL.TMP";

void make_earth_pressure_report();

// The page names of sub-case k: P1, P2 (persistent) and V1, V2 (variable).
struct SubCasePages {
  std::string p1, p2, v1, v2;
};
SubCasePages sub_case_pages(int k);

// Line 1 of a page; loads 1 for the load pages.
std::string page_title(int embedment_method, int situation, int k, bool loads);

// pw = round((RWLd - L.W.L.) x γw, 3); not clamped at 0.
double page_residual_water_pressure(const EarthPressureReportHeader& h, const ho::DesignValueSet& v);

// The page composers.
int write_persistent_pressure_sections(ReportPage& page, const EarthPressureReportHeader& h,
                                       const ho::DoatsuBlock& tables, const ho::PartialFactorSet& f,
                                       const ho::DesignValueSet& v, int k);
int write_variable_pressure_sections(ReportPage& page, EarthPressureReportHeader& h, const ho::ShindoBlock& seismic,
                                     const ho::DoatsuBlock& tables, const ho::DosuiBlock& hydro,
                                     const ho::PartialFactorSet& f, const ho::DesignValueSet& v, int k);

}  // namespace kpz::report
