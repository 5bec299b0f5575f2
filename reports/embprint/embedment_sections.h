#pragma once
// The sections of the embedment pages: the free-earth-support moments about the
// tie point and the embedment length, and the deflection-curve grid and moment
// table. Each writes directives and field lines into the page being built; the
// values are NEIRE.SIK's, the only arithmetic running sums, products with γ,
// rounding to 3 decimals and comparison signs.

#include "reports/common/report_page.h"
#include "reports/embprint/embedment_data.h"

namespace kpz::report::embedment {

// The moments of the loads of one side about the tie point; side 1 active (each
// moment times factor, a running sum printed), side 2 passive (factor 1.0).
// hydrodynamic: the step's flag; the active loads then hold the hydrodynamic pressure too.
void write_tie_moment_simple(ReportPage& page, const neire::ReactionBlock& loads, int side, double factor,
                             int hydrodynamic = 0);
// The same table without factor and sum, used when other forces act off the tie.
void write_tie_moment_detailed(ReportPage& page, const neire::ReactionBlock& loads, int side, int hydrodynamic = 0);
void write_other_force_tie_moments(ReportPage& page, const neire::OtherForceBlock& others);
void write_tie_moment_summary(ReportPage& page, const neire::ReactionBlock& active, const neire::ReactionBlock& passive,
                              double gamma);
void write_embedment_length_section(ReportPage& page, const neire::EmbedmentBlock& e, int state);

// calc_mode 0 prints the seabed word "海底面", any other "河床面".
void write_deflection_embedment_section(ReportPage& page, int state, const neire::DeflectionEmbedmentBlock& d,
                                        double gamma, int step, double design_seabed_level, int calc_mode);
void write_deflection_max_moment_section(ReportPage& page, const neire::MomentBlock& m);

}  // namespace kpz::report::embedment
