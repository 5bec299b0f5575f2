/*
 * Runs a report driver after deleting the figures that its program may have drawn before. The
 * names come from a fixed list per program, not from the project, because nothing has been read
 * yet at that point. A figure name missing from the list would survive from an earlier run.
 */
#include "reports/common/report_run.h"

#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "reports/common/report_format.h"

namespace kpz::report {
namespace {

// Design states 0 (persistent), 1 (variable) and 2 (traction).
constexpr int kStates = 3;

// The format must take exactly one int; "ZM_ZMT%02d.PZK" gives the numbers 00, 01 and 02.
void add_per_state(std::vector<std::string>& names, const char* format) {
  for (int s = 0; s < kStates; ++s) names.push_back(report_format(format, s));
}

}  // namespace

std::vector<std::string> drawn_figure_names(ReportProgram program) {
  std::vector<std::string> names;
  switch (program) {
    case ReportProgram::Conditions:
      names = {"SJOKEN0.PZK", "SJOKEN1.PZK"};
      break;
    case ReportProgram::EarthPressure:
      // DOAT_Z{state}{sub-case}: sub-cases 0 to 3.
      for (int s = 0; s < kStates; ++s)
        for (int k = 0; k <= 3; ++k) names.push_back(report_format("DOAT_Z%1d%1d.PZK", s, k));
      break;
    // Two fixed names, three sets of three states and twelve state and step pairs make 23 names.
    case ReportProgram::Embedment:
      names = {"FYAITA.PZK", "FRE_NEI.PZK"};
      add_per_state(names, "FRE_NMZ%1d.PZK");
      add_per_state(names, "FRE_MO%1d.PZK");
      add_per_state(names, "ZM_ZMT%02d.PZK");
      for (int s = 0; s < kStates; ++s)
        for (int step = 0; step <= 3; ++step) names.push_back(report_format("FREHNR%1d%1d.PZK", s, step));
      break;
    case ReportProgram::Anchorage:
      names = {"KHKSKC.PZK", "FHKE.PZK"};
      add_per_state(names, "TAI_ZIT%1d.PZK");
      add_per_state(names, "ZM_CMT%02d.PZK");
      break;
  }
  return names;
}

int run_report(std::string_view title, ReportProgram program, const std::function<void()>& driver) {
  return kit::run_engine(title, [&] {
    // Removal comes before the driver inside the same callable, so a driver that stops at its
    // first read has already lost the old figures.
    const std::vector<std::string> names = drawn_figure_names(program);
    // The views point into names, which must stay alive and unchanged until the removal returns.
    const std::vector<std::string_view> views(names.begin(), names.end());
    kit::remove_result_files(views);
    driver();
  });
}

}  // namespace kpz::report
