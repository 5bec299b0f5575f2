#pragma once
// The sections of the free-earth-support stress pages: acting pressures, the
// virtual seabed, moments about the tie and the zero-shear point, the support
// reactions, the zero-shear point, the maximum moment and the moments at the
// levels the user chose.

#include "reports/common/report_page.h"
#include "reports/embprint/embedment_data.h"

namespace kpz::report::embedment {

void write_acting_pressures(ReportPage& page, const neire::ReactionBlock& active, const neire::ReactionBlock& passive);
void write_virtual_seabed_section(ReportPage& page, const neire::SikHeader& h, const neire::VirtualSeabedBlock& v,
                                  int state);
// kind 1: about the tie point (sheet-pile reaction block); 2: about the zero-shear point.
void write_distributed_load_moments(ReportPage& page, const neire::ReactionBlock& b, int kind);
void write_all_force_moments(ReportPage& page, const neire::ReactionBlock& b, const neire::OtherForceBlock& f,
                             int kind);
void write_support_reactions(ReportPage& page, const neire::SikHeader& h, const neire::ReactionBlock& b,
                             double virtual_seabed_level);
void write_zero_shear_section(ReportPage& page, double tie_level, const neire::ReactionBlock& loads,
                              const neire::ZeroShearBlock& z);
void write_zero_shear_section_with_forces(ReportPage& page, double tie_level, const neire::ReactionBlock& loads,
                                          const neire::ZeroShearBlock& z);
void write_max_moment_position(ReportPage& page, double tie_level, const neire::ReactionBlock& m);
void write_arbitrary_moments(ReportPage& page, const neire::MomentBlock& m, int heading_level);

}  // namespace kpz::report::embedment
