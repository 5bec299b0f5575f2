#pragma once
// The condition sections of the design-conditions chapter. Each section is its
// header line ("@-", number, blank, title), its text lines and one closing empty
// line; the lines go to the work file PFMTEMP.TMP in this order.

#include <string>
#include <vector>

#include "reports/condprint/condition_data.h"

namespace kpz::condprint {

using SectionLines = std::vector<std::string>;  // UTF-8, markup "$U2$Z" kept

void write_shape_section(const ConditionData& d, SectionLines& out);
void write_design_water_level_section(const ConditionData& d, SectionLines& out);
// Computes the residual water level, stores it in the data for the figures, writes it.
void write_residual_water_level_section(ConditionData& d, SectionLines& out);
void write_cohesion_reference_section(const ConditionData& d, SectionLines& out);
void write_surcharge_section(const ConditionData& d, SectionLines& out);
void write_water_unit_weight_section(const ConditionData& d, SectionLines& out);
void write_seismic_coefficient_section(const ConditionData& d, SectionLines& out);
void write_yield_stress_section(const ConditionData& d, SectionLines& out);
void write_anchor_displacement_section(const ConditionData& d, int allowable_disp_switch, SectionLines& out);
void write_corrosion_allowance_section(const ConditionData& d, SectionLines& out);

// The residual water level by the data's mode (0 two thirds up from L.W.L., 1 H.W.L., else as entered).
double residual_water_level(const ConditionData& d);

// Every section in report order.
SectionLines write_condition_sections(ConditionData& d);

}  // namespace kpz::condprint
