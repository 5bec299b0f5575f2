#pragma once
// The sheet-pile decision page: the adopted section before and after corrosion,
// the embedment of the wall, the pile levels, the resistance-to-action ratio, the
// stress or moment-capacity check, and Rowe's embedment and corrections.

#include "reports/common/report_page.h"
#include "reports/embprint/embedment_data.h"

namespace kpz::report::embedment {

// What these sections take from the run besides the SectionBlock.
struct SectionRun {
  neire::SikHeader header;
  bool trial = false;
};

void write_section_properties(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s);
void write_pile_embedment_section(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s);
void write_embedment_comparison(ReportPage& page, const SectionRun& run, double d0, double d1);
void write_pile_levels_section(ReportPage& page, const neire::SectionBlock& s);
void write_resistance_ratio_section(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s);
void write_stress_section(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s);
void write_pc_moment_section(ReportPage& page, const SectionRun& run, const neire::SectionBlock& s);

void write_rowe_embedment_section(ReportPage& page, const SectionRun& run, const neire::RoweBlock& r,
                                  const neire::SectionBlock& s);
void write_rowe_moment_correction(ReportPage& page, const SectionRun& run, const neire::RoweBlock& r);
// heading_level 0 on the decision page, 1 on the page of its own.
void write_rowe_tie_correction(ReportPage& page, const SectionRun& run, const neire::RoweBlock& r,
                               const neire::RoweBlock& traction, int heading_level);

}  // namespace kpz::report::embedment
