#pragma once
// The corrosion chart of a catalogue steel sheet pile (FYAITA.PZK for the front
// wall, FHKE.PZK for the anchor pile): Z after corrosion against the corrosion
// thickness for the ratios 0 to 1.0, with the Z/Z0 scale and the design point.
// Axis ranges, grid steps and line ends come from the installed YAITA.FDM.

#include <optional>
#include <string>

namespace kpz::report {

inline constexpr const char* kCorrosionChartFile = "YAITA.FDM";

struct CorrosionChartRow {
  int row = 0;
  int z_min = 0, z_max = 0, z_step = 0, z_lines = 0;
  int t_min = 0, t_max = 0, t_step = 0, t_lines = 0;
  double t_end[5] = {};
  std::string name;  // CP932
};

// The line of YAITA.FDM for a catalogue row; nullopt when the file does not hold
// it. A missing file ends the run with the error box.
std::optional<CorrosionChartRow> read_corrosion_chart_row(int catalogue_row);

// The chart title for a catalogue row number (UTF-8 prefixes around the name).
std::string corrosion_chart_title(int catalogue_row, const std::string& name);

// Draws nothing unless pile_kind is 0, material_flag is not 1 and corrosion_case
// is 0 or more; nothing either for a row YAITA.FDM does not hold or whose ranges
// are empty. file_choice 1 writes FYAITA.PZK, otherwise FHKE.PZK. Result 0.
int write_corrosion_table_figure(int pile_kind, int corrosion_case, int material_flag, int catalogue_row, double z0,
                                 double label_z, double design_z, const double k[5], double design_t,
                                 int file_choice);

}  // namespace kpz::report
