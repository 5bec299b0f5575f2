#pragma once
// RPTQ3030.PDT for an anchor slab, or for anchor piles that cannot be regarded as
// long piles (checked like a slab): conditions, partial factors, per state the
// earth pressures on the slab and their horizontal resultants with the passive
// reduction, and the stability check γp·Pp ≧ S.

#include "reports/ancprint/anchorage_report.h"

namespace kpz::report::anchorage {

void write_anchor_slab_chapter(const ReportContext& c, const SlabPart& part);

void write_slab_conditions(ReportPage& page, const SlabSafetyData& safety);
void write_short_pile_conditions(ReportPage& page, const SlabSafetyData& safety);
void write_slab_partial_factors(ReportPage& page, const ReportContext& c, const SlabSafetyData& safety);
void write_slab_earth_pressure_pages(ReportPage& page, const ReportContext& c, const SlabPart& part, int state);
void write_slab_pressure_resultants(ReportPage& page, const SlabForceStrips& active, const SlabForceStrips& passive);
void write_passive_reduction(ReportPage& page, const SlabForceStrips& passive);
void write_slab_stability_check(ReportPage& page, const ReportContext& c, const SlabSafetyData& safety);

}  // namespace kpz::report::anchorage
