#pragma once
// The front wall - anchorage distance chapter: per calculated state a page with
// the conditions, the failure angles (or the given ones), in the variable state
// the per-layer seismic coefficients, the slices of both failure planes and the
// failure-angle figure; then the decision page. Values are printed as HIKAE
// wrote them; the pages compute only the mean failure angle of a layer.
//
// States: 0 persistent, 1 variable (L1 earthquake), 2 variable (ship traction).

#include <array>
#include <string>

#include "reports/ancprint/anchorage_report.h"
#include "reports/common/figure_file.h"

namespace kpz::report::anchorage {

// The anchorage as the distance chapter draws it: 0 sheet piles or vertical
// piles, 1 slab (also piles that are not long piles), 2 coupled piles.
int distance_anchorage_type(const ReportContext& c);
// The anchorage's passive failure plane is shown: not for coupled piles designed
// for axial forces only.
bool passive_side_shown(const ReportContext& c);
// How far toward the wall a coupled pile with lateral resistance starts its
// passive plane: the part of the distance that the two planes' runs leave. HIKAE
// keeps the plane's start depth, not this offset, in the block's last value.
// 0 for every other anchorage.
double pile_offset(const ReportContext& c, const TieLengthData& t);
// Whether the state's replacement-soil tables are printed.
bool has_replacement_soil(const TieLengthData& t);

// (top + bottom)·0.5 to one decimal under the project's rounding switch.
double mean_failure_angle(const ReportContext& c, double top, double bottom);

// Steps 9 and 10 of the driver: the state pages of the states read, then the decision page.
void write_distance_chapter(const ReportContext& c, const DistancePart& part);

void write_distance_persistent_page(const ReportContext& c, const DistanceState& d);
void write_distance_seismic_page(const ReportContext& c, const DistanceState& d);
void write_distance_traction_page(const ReportContext& c, const DistanceState& d);
void write_distance_decision_page(const ReportContext& c, const DecidedTieLength& decided);

// Sections.
void write_distance_conditions(ReportPage& page, const ReportContext& c, const TieLengthData& t, int state);
void write_failure_angle_formula(ReportPage& page, const ReportContext& c, int state, int side);
void write_failure_angle_table(ReportPage& page, const ReportContext& c, const SoilTable& t, int state,
                               int continuation);
void write_given_failure_angle_table(ReportPage& page, const ReportContext& c, const SoilTable& t, int continuation,
                                     int side);
void write_distance_calculation(ReportPage& page, const ReportContext& c, const TieLengthData& t);
void write_layer_seismic_heading(ReportPage& page, const ReportContext& c);
// kind 0 the first table of a side on a distance page, 1 the replacement-soil
// table continuing it, 2 the anchor-slab chapter.
void write_layer_seismic_table(ReportPage& page, const ReportContext& c, const SeismicCoefficientTable& t, int side,
                               int kind);

// The failure-angle figure TAI_ZIT{state}.PZK.
struct FailureFigureScale {
  double xc = 0, yc = 0, k = 0;
  double top = 0, bottom = 0;  // window top T and bottom Zb (m)
};
struct FigurePoint {
  int x = 0, y = 0;
};
struct FigureSlice {
  FigurePoint lower, upper;
  double angle = 0;  // degrees
};
struct FigureLayerBoundary {
  double level = 0;
  int y = 0;
  bool on_slope = false;  // starts on the replacement soil's slope
};
struct FigurePoints {
  FigurePoint wall_top, wall_bottom, anchor_top, anchor_bottom, tie_wall, tie_anchor;
  // Tops of the layers shown, then the bottom of the last one (empty when none is shown).
  std::vector<FigureLayerBoundary> boundaries;
  FigurePoint replacement_top, replacement_bottom;
  FigurePoint active_start;
  FigurePoint intersection_top, intersection_bottom;
  std::vector<FigureSlice> active, passive;
  double anchor_tie_level = 0;  // a: the tie's level at the anchorage (m)
};

// "TAI_ZIT0.PZK" and the others.
std::string failure_figure_name(int state);
// The window around wall, anchorage and failure planes; a window without width
// or height ends the program with its box.
FailureFigureScale compute_failure_figure_scale(const ReportContext& c, int state, const TieLengthData& t);
// A model point (x from the wall toward the anchorage, level z) on the page.
FigurePoint figure_point(const FailureFigureScale& scale, double x, double z);
FigurePoints compute_failure_figure_points(const ReportContext& c, int state, const DistanceState& d,
                                           const FailureFigureScale& scale);
// Writes the figure file and its placement line on the page.
void write_failure_angle_figure(ReportPage& page, const ReportContext& c, int state, const DistanceState& d);

}  // namespace kpz::report::anchorage
