#pragma once
// Load diagrams of the embedment pages: the active and passive load polygons
// beside the wall line, split into numbered triangles, with level and intensity
// labels.

#include <vector>

#include "reports/common/report_page.h"
#include "reports/embprint/embedment_data.h"

namespace kpz::report::embedment {

// The intensity of a table at a level; 0 when no row holds it.
double calc_pressure_at_level(const neire::ReactionBlock& table, double level);

// The boundary levels of both tables falling, each once, with the design water
// level inserted between the first neighbours strictly above and below it.
std::vector<double> wall_label_levels(const neire::ReactionBlock& active, const neire::ReactionBlock& passive,
                                      double design_water_level);

// FRE_NMZ{state}.PZK, landscape, from the two embedment load tables; placed after
// it is written. step_flag selects the caption with the hydrodynamic pressure.
// Tables without a drawn row give no figure (result 1).
int write_embedment_load_figure(ReportPage& page, int state, const neire::ReactionBlock& active,
                                const neire::ReactionBlock& passive, double design_water_level, int step_flag);

// FREHNR{state}{step}.PZK (tie reaction, third table from row 0) and FRE_MO{state}.PZK
// (maximum moment, third table from row 1): portrait, both sides down to the
// third table's last level. Loads of zero width ask whether to go on without the
// figure: Yes gives -1 and no figure, No ends the run.
int write_reaction_load_figure(ReportPage& page, int state, const neire::ReactionBlock& active,
                               const neire::ReactionBlock& passive, const neire::ReactionBlock& reaction, int step,
                               int step_flag);
int write_max_moment_load_figure(ReportPage& page, int state, const neire::ReactionBlock& active,
                                 const neire::ReactionBlock& passive, const neire::ReactionBlock& max_moment,
                                 int step_flag);

// FRE_NEI.PZK: the fixed drawing of the symbols of the embedment calculation
// (wall, tie, pressure triangles, balance position); writes nothing to a page.
int write_embedment_explanatory_figure();

}  // namespace kpz::report::embedment
