/*
 * Produces the design-conditions chapter, from the input files to the page and figure files. The
 * data is gathered first, the sections are then written as one list of lines, and splitting that
 * list at its "@" lines gives the forms that the page refers to by number. Writing the sections
 * also stores the residual water level in the data, so the figures have to be built after them.
 */
#include "reports/condprint/condition_report.h"

#include <fstream>

#include "engines/kit/cal_file_info.h"
#include "engines/kit/engine.h"
#include "reports/common/form_file.h"
#include "reports/common/output_file.h"
#include "reports/common/report_format.h"
#include "reports/common/report_page.h"
#include "reports/common/report_run.h"
#include "reports/condprint/condition_figure.h"
#include "reports/condprint/condition_reader.h"

namespace kpz::condprint {

namespace {

// For "@-2 形状寸法" the result is 形状寸法. A line without a second word gives an empty title, and a run
// of blanks counts as one separator.
std::string second_word(const std::string& line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos) return "";
  const std::size_t start = line.find_first_not_of(' ', blank);
  if (start == std::string::npos) return "";
  return line.substr(start, line.find(' ', start) - start);
}

std::string form_name(std::size_t index) { return report::report_format("SEKLST%zu.PFM", index); }

// The trial mode is on when the marker can be opened for reading.
bool trial_marker_present() { return std::ifstream("KH_TRIAL.DAT").is_open(); }

}  // namespace

// Lines before the first "@" line belong to no section and are dropped.
std::vector<SectionForm> split_sections(const SectionLines& lines) {
  std::vector<SectionForm> sections;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '@') {
      sections.push_back(SectionForm{second_word(line), {}});
    } else if (!sections.empty()) {
      sections.back().lines.push_back(line);
    }
  }
  return sections;
}

// Form k is named by position from 0, so the sections must come in the order in which
// make_condition_report numbers the form files.
std::vector<std::string> condition_page_lines(const ConditionData& d, const std::vector<SectionForm>& sections) {
  report::ReportPage page(report::page_file_name(1000), "設計条件", d.stamp);
  page.heading(0, "設計条件");
  page.place_form(report::kOneLineForm);
  for (std::size_t k = 0; k < sections.size(); ++k) {
    page.heading(1, sections[k].title);
    page.place_form(form_name(k));
  }
  if (!d.trial_mode && d.sekkei.review_persistent == 1) page.place_figure("SJOKEN0.PZK");
  if (d.sekkei.review_seismic == 1) page.place_figure("SJOKEN1.PZK");
  return page.lines();
}

void make_condition_report() {
  ConditionData d;
  kit::read_cal_file_info(d.stamp, kReportNameBytes);
  read_condition_file(d);
  // Needed before the output steps: trial mode selects the surcharge lines, and buoyancy gives the
  // submerged weights in the figure's layer texts.
  d.buoyancy = kit::read_furyoku_dat();
  d.trial_mode = trial_marker_present();

  const SectionLines temp = write_condition_sections(d);
  report::write_report_file("PFMTEMP.TMP", temp);
  const std::vector<SectionForm> sections = split_sections(temp);
  std::vector<std::string> counts, titles;
  for (const SectionForm& section : sections) {
    counts.push_back(std::to_string(section.lines.size()));
    titles.push_back(section.title);
  }
  report::write_report_file("PFMCNT.TMP", counts);
  report::write_report_file("PFMTITLE.TMP", titles);
  for (std::size_t k = 0; k < sections.size(); ++k) report::write_generated_form(form_name(k), sections[k].lines);

  report::write_report_file(report::page_file_name(1000), condition_page_lines(d, sections));

  if (d.sekkei.review_persistent == 1) write_condition_figure(d, 0);
  if (d.sekkei.review_seismic == 1) write_condition_figure(d, 1);
}

int run_condprint() {
  return report::run_report(kProgramTitle, report::ReportProgram::Conditions, [] { make_condition_report(); });
}

}  // namespace kpz::condprint
