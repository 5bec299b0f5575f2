#pragma once
// CONDPRINT: the design-conditions chapter. Reads the run stamp, CAL_RQD.DAT,
// Furyoku.dat and the trial marker; writes the sections to PFMTEMP.TMP, their
// counts and titles to PFMCNT.TMP and PFMTITLE.TMP, one generated form
// SEKLSTn.PFM per section, the page RPTQ1000.PDT and the figures SJOKEN0/1.PZK.

#include <string>
#include <vector>

#include "reports/condprint/condition_data.h"
#include "reports/condprint/condition_sections.h"

namespace kpz::condprint {

inline constexpr const char* kProgramTitle = "帳票作成";

struct SectionForm {
  std::string title;
  std::vector<std::string> lines;  // without the header line, closing empty line included
};

// The count pass: a line starting with "@" opens a section whose title is the
// second blank-separated word; every other line belongs to the open section.
std::vector<SectionForm> split_sections(const SectionLines& lines);

// The page lines of RPTQ1000.PDT for the sections and the figures to place.
std::vector<std::string> condition_page_lines(const ConditionData& d, const std::vector<SectionForm>& sections);

// The program's whole step, in the current (work) folder.
void make_condition_report();

// The program: run_engine around make_condition_report.
int run_condprint();

}  // namespace kpz::condprint
