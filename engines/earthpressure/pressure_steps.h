#pragma once
// The steps of a case from the design values to the load tables, in the order
// the run driver calls them.

#include "engines/earthpressure/apparent_seismic.h"
#include "engines/earthpressure/coefficients.h"
#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/driver.h"

namespace kpz::ep {

// Once the tables are split at the first key levels: design values of both sides
// (with the residual water levels and seismic coefficients that close the set),
// then the apparent seismic data of both sides.
void take_design_values_and_seismic_data(const Conditions& conditions, CaseState& state,
                                         ApparentSeismicData& active, ApparentSeismicData& passive);

// After the working tables: surcharges, and in the seismic situation the seismic
// coefficients and failure angles of the working rows.
void prepare_case_layers(const Conditions& conditions, CaseState& state, ApparentSeismicData& active,
                         ApparentSeismicData& passive);

// The active-side failure angles and intensities.
void calc_case_active_pressures(ClayAngleLog& log, const Conditions& conditions, CaseState& state);

// Clay zero levels, residual water, hydrodynamic pressure, the load tables and
// the clearing of negative pressures.
void build_case_loads(const Conditions& conditions, CaseState& state);

}  // namespace kpz::ep
