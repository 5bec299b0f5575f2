#pragma once
// The result file that the callers read, and the listings for the engineer.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/framesol/model.h"

namespace kpz::framesol {

// One row of the trial over the embedment: D, M1, M2, T, G1, G2.
using TrialRow = std::array<double, 6>;

// The tie force of one tie, tension positive: EA/L·W·Δu·cos².
double tie_force(const FrameModel& model);
double signed_sqrt(double x);

// The title without leading and trailing blanks, as a path (the title is CP932).
std::filesystem::path result_file_path(const FrameModel& model);
// The trial table's path: the title less its last four characters, "_DD_Mmax_Tie.csv".
std::filesystem::path trial_table_path(const FrameModel& model);
// True when the title's last three characters ask for comma-separated tables.
bool comma_separated_tables(const FrameModel& model);

// Writes OUTPUT and the result file; converts the anchorage end forces in place,
// so it runs once. Stops the run when the result file cannot be written.
void write_results(FrameModel& model);

// Lines of the listings (UTF-8, without line ends).
std::vector<std::string> output_listing(const FrameModel& model);  // after the conversion
std::vector<std::string> trial_table_lines(const std::vector<TrialRow>& rows);
std::vector<std::string> load_listing(const FrameModel& model);
std::vector<std::string> reaction_listing(const FrameModel& model, double reaction_depth);

// The listings beside the result file; a listing that cannot be written is reported on the console only.
void write_trial_table(const FrameModel& model, const std::vector<TrialRow>& rows);
void write_load_listing(const FrameModel& model);
void write_reaction_listing(const FrameModel& model, double reaction_depth);

}  // namespace kpz::framesol
