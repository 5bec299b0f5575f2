#pragma once
// Bending-moment diagrams of a sheet pile (ZM_ZMTnn.PZK for the front wall,
// ZM_CMTnn.PZK for the anchor pile): a boxed sheet with the moment axis across
// the top, the zero line as the depth axis and the curve drawn in 0.05 m strokes.

#include <string>
#include <vector>

#include "engines/kit/handover/neire_files.h"
#include "reports/common/figure_file.h"
#include "reports/common/report_page.h"

namespace kpz::report {

namespace neire = kit::handover::neire;

// The scale of the diagram being drawn; positive moments lie to the left.
struct MomentScale {
  int h = 60;  // text height and width of every label
  double limit = 0, minimum = 0, step = 0;
  int step_count = 0;
  double x_factor = 0;
  double top = 0, bottom = 0;  // column 0 of the first and the last drawn row
  double depth_factor = 0;
};

// The page point of a moment at a distance below the first row.
int moment_x(const MomentScale& scale, double moment);
int depth_y(const MomentScale& scale, double distance);

// Cubic Lagrange interpolation through (x[j], y[j]).
int interpolate_lagrange4(const double x[4], const double y[4], double at, double& out);

void write_moment_figure_frame(FigureFile& file, MomentScale& scale, int state);
// Step from 0.1, 0.2, 0.25, 0.5 times powers of ten, 3 to 5 steps a side.
void scale_moment_axis(MomentScale& scale, const neire::MomentBlock& block);
// One stroke of the curve in page units.
struct CurveStroke {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// depth_labels 0: levels (top − d), 1: depths (top + d). A level's label that the
// curve would run through left of the depth axis stands right of it when the
// curve leaves room there.
void write_moment_axes(FigureFile& file, const MomentScale& scale, int depth_labels);
void write_moment_axes(FigureFile& file, const MomentScale& scale, int depth_labels,
                       const std::vector<CurveStroke>& curve);
// point_levels: the tie and the other point loads, top down; loads: the load table
// the moments came from (its levels are turned into depths below the datum).
void write_wall_moment_curve(FigureFile& file, const MomentScale& scale, const neire::MomentBlock& block,
                             const std::vector<double>& point_levels, const neire::ReactionBlock& loads,
                             double datum);
// moment_unit: the unit the anchor pile's page gives its Mmax, "(kN･m/m)" or "(kN･m/本)".
void write_anchor_moment_curve(FigureFile& file, const MomentScale& scale, const neire::MomentBlock& block,
                               const std::string& moment_unit);

// Where the anchor pile runs, in depths below the tie, as HIKAE.SIK gives its
// geometry.
struct PileSpan {
  double low = 0, high = 0;
  bool known = false;
};
// The span between two positions in either order; unknown unless both are finite.
PileSpan pile_span(double a, double b);

// A diagram needs two rows at different positions; otherwise neither the figure
// nor its placement is written and the result is 1. Every row is drawn, wherever
// the curve starts and ends; a row no engine writes (above the row before it, not a
// number, 200 m or more below the first row, or off the anchor pile's known span)
// ends the program with the error box naming the file and the row, and exit code 1.
int write_wall_moment_figure(ReportPage& page, int state, const neire::MomentBlock& block,
                             const std::vector<double>& point_levels, const neire::ReactionBlock& loads, double datum);
int write_anchor_moment_figure(ReportPage& page, int state, const neire::MomentBlock& block,
                               const std::string& moment_unit, const PileSpan& span = {});

}  // namespace kpz::report
