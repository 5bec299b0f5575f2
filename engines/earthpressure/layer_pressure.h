#pragma once
// What the pressure formulas consume, layer by layer: design values of the soil,
// surcharges, and in the seismic situation the seismic coefficients, composite
// angles and failure angles of the working rows.

#include "engines/earthpressure/apparent_seismic.h"
#include "engines/earthpressure/coefficients.h"
#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/layers.h"

namespace kpz::ep {

// Characteristic and design values of a case, as the report prints them.
using DesignValueSide = kit::handover::DesignValueSide;
using DesignValueSet = kit::handover::DesignValueSet;

// Turns the characteristic soil values of the side's table (boundary rows,
// the last closing) into design values, in the table and in the set.
void apply_design_values(const Conditions& conditions, int situation, LayerTable& table,
                         const PartialFactorSet& factors, DesignValueSide& set, int side);

// Persistent situation only: surcharges of both sides' working rows, failure angles 0;
// on an irregular ground surface the active rows' come from their trial wedges.
void prepare_persistent_layers(const Conditions& conditions, int situation, double seabed_level,
                               const PartialFactorSet& factors, const CaseIndices& indices, CaseTables& tables);

// Seismic situation only: surcharges, apparent seismic coefficients, composite
// angles and the active failure angles of the working rows.
void prepare_seismic_layers(const Conditions& conditions, int situation, double seabed_level,
                            ApparentSeismicData& active, ApparentSeismicData& passive,
                            const PartialFactorSet& factors, const CaseIndices& indices, CaseTables& tables);

// Active surcharges of the seismic situation: the factored surcharge on flat
// ground, else the iterated trial wedges.
void calc_seismic_wedge_surcharges(const Conditions& conditions, double seabed_level, ApparentSeismicData& active,
                                   const PartialFactorSet& factors, const CaseIndices& indices, CaseTables& tables);

// Seismic failure angles of active working row i by its soil: sand to 0.1 degree,
// clay to whole seconds (silently, with the negative-root rule).
void calc_seismic_failure_angles(const Conditions& conditions, double seabed_level, int i, CaseTables& tables);

}  // namespace kpz::ep
