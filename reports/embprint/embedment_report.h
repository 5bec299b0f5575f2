#pragma once
// EMBPRINT: reads CAL_FILE.INF and NEIRE.SIK from the work folder and writes the
// embedment chapter: per state the embedment page, the stress or deflection-curve
// pages of its steps, then the sheet-pile decision page (and with Rowe's method
// the corrected tie reaction).

#include <string>

#include "engines/kit/cal_file_info.h"
#include "reports/common/moment_figure.h"
#include "reports/common/report_page.h"
#include "reports/embprint/embedment_data.h"

namespace kpz::report::embedment {

inline constexpr const char* kTrialMarkerFile = "KH_TRIAL.DAT";

void make_embedment_report();

// The page a step of a state writes with the method, or "" when it writes none.
std::string step_page_name(int method, int state, int step);
// The moments-by-depth page of the deflection-curve method.
std::string depth_moment_page_name(int state);
// Line 1 of a page file.
std::string page_title(const std::string& file_name);

// The page writers; each writes its file whole.
void write_fes_embedment_page(const kit::CalFileInfo& info, int state, double gamma, double design_water_level,
                              const EmbedmentStep& step);
void write_fes_stress_page(const kit::CalFileInfo& info, const neire::SikHeader& h, int state, int step,
                           const StressStep& records);
void write_deflection_page(const kit::CalFileInfo& info, const neire::SikHeader& h, int state, int step,
                           const DeflectionStep& records);
void write_depth_moment_page(const kit::CalFileInfo& info, int state, const std::vector<double>& point_levels,
                             const DeflectionStep& records);
void write_section_decision_page(const kit::CalFileInfo& info, const neire::SikHeader& h, bool trial,
                                 const SectionRecords& records);
void write_rowe_tie_reaction_page(const kit::CalFileInfo& info, const neire::SikHeader& h, bool trial,
                                  const SectionRecords& records);

}  // namespace kpz::report::embedment
