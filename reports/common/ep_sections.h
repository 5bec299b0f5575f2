#pragma once
// Sections of the earth-pressure pages: formulas, partial factors and design
// values, layer tables, residual water and hydrodynamic pressure, apparent seismic
// coefficients, load summary, other forces and the earth-pressure diagram. They
// only place forms and fill fields from the DOATSU.SIK records; the page
// composers of the report program call them in page order.
//
// s is the situation (0 persistent, 1 seismic; the anchorage report also passes 2,
// ship traction, to the soil-constant tables), k the sub-case (0 to 3).

#include "reports/common/ep_report_data.h"
#include "reports/common/report_page.h"

namespace kpz::report {

// Formulas (sub-case 0 only).
void write_residual_water_formula(ReportPage& page);
// active: the seismic active table, whose band layers tell which clay rule was applied.
void write_active_pressure_formula(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                   const ho::EarthPressureSide& active);
void write_passive_pressure_formula(ReportPage& page, const EarthPressureReportHeader& h, int s);
void write_apparent_seismic_formula(ReportPage& page, const EarthPressureReportHeader& h);

// Partial factors and design values.
void write_factor_pages(ReportPage& page, const EarthPressureReportHeader& h, int s, const ho::PartialFactorSet& f,
                        int k);
// The sub-case heading that opens the factor pages (also written alone with arbitrary pressures).
void write_sub_case_heading(ReportPage& page, const EarthPressureReportHeader& h, int k);
void write_layer_design_values(ReportPage& page, int s, const ho::PartialFactorSet& f,
                               const ho::DesignValueSide& side_values, int side);
void write_rwl_design_value(ReportPage& page, const ho::PartialFactorSet& f, const ho::DesignValueSet& v);
void write_kh_design_value(ReportPage& page, const EarthPressureReportHeader& h, const ho::PartialFactorSet& f,
                           const ho::DesignValueSet& v);

// Layer tables (shared with the anchorage report). placement: 0 a section of the
// earth-pressure page, 1 a further table, 2 its own chapter level, 3 the
// soil-constant heading only.
void write_active_soil_constants(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                 const ho::EarthPressureSide& t, int no_band_marks, int placement);
void write_active_coefficients(ReportPage& page, const EarthPressureReportHeader& h, int s,
                               const ho::EarthPressureSide& t, int placement);
// level_mode 0 values at DL, 1 at DL-10 m, 2 both.
void write_seabed_pressure_table(ReportPage& page, const EarthPressureReportHeader& h, int count,
                                 const ho::EarthPressureSide& t, int level_mode);
void write_passive_soil_constants(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                  const ho::EarthPressureSide& t, int placement);
void write_passive_coefficients(ReportPage& page, const ho::EarthPressureSide& t, int placement);
void write_arbitrary_pressure_table(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                    const ho::EarthPressureSide& t, int side, int chapter);
// Clay layers of the band DL .. DL-10 m of situation s.
int count_band_layers(const EarthPressureReportHeader& h, int s, const ho::EarthPressureSide& t);
// Seismic band layers whose bottom lies at DL-10 m (to 0.0001 m, as the engine compares them).
int count_band_bottoms_at_dl10(const EarthPressureReportHeader& h, const ho::EarthPressureSide& t);

// Residual water (result 0 written, 1 no pressure) and hydrodynamic pressure.
int write_residual_water_pressure(ReportPage& page, const EarthPressureReportHeader& h,
                                  const ho::PartialFactorSet& f, const ho::DesignValueSet& v);
void write_hydrodynamic_pressure(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                 const ho::DosuiBlock& dosui, const ho::PartialFactorSet& f,
                                 const ho::DesignValueSet& v);

// Apparent seismic coefficients.
int is_top_in_clay_band(int layer, const ho::ApparentSeismicData& d);
int is_bottom_in_clay_band(int layer, const ho::ApparentSeismicData& d);
void write_active_layer_seismic(ReportPage& page, const EarthPressureReportHeader& h,
                                const ho::ApparentSeismicData& d);
void write_passive_layer_seismic(ReportPage& page, const ho::ApparentSeismicData& d);
void write_interpolation_tables(ReportPage& page, const EarthPressureReportHeader& h, int count,
                                const ho::ApparentSeismicData& d);

// Loads (the passive rows line up with the last active rows) and other forces
// (result 1 when there is none, nothing written).
void write_loads_summary(ReportPage& page, const EarthPressureReportHeader& h, int s, const ho::KajyuBlock& loads);
int write_other_forces(ReportPage& page, const ho::EtcBlock& forces, const ho::PartialFactorSet& f);

// The earth-pressure diagram DOAT_Z{s}{k}.PZK, placed on the page.
int write_earth_pressure_diagram(ReportPage& page, const EarthPressureReportHeader& h, int s,
                                 const ho::EarthPressureSide& active, const ho::EarthPressureSide& passive, int k);

}  // namespace kpz::report
