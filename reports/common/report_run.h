#pragma once
// The start of every report program: before anything is read, the figures the run
// may draw are removed, as an engine removes its result files, so that a run that
// stops before drawing leaves no earlier figure of the same name for the viewer.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kpz::report {

enum class ReportProgram { Conditions, EarthPressure, Embedment, Anchorage };

// Every figure file the program may write, whatever the run's states and steps.
std::vector<std::string> drawn_figure_names(ReportProgram program);

// kit::run_engine over the driver, after the program's figures are removed.
int run_report(std::string_view title, ReportProgram program, const std::function<void()>& driver);

}  // namespace kpz::report
