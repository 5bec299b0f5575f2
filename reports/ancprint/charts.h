#pragma once
// KHKSKC.PZK: the N-value charts of the lateral resistance on log-log axes (N
// across, the coefficient up), with the curve the coefficient was read from and
// the design point.

#include <string>

#include "reports/common/figure_file.h"

namespace kpz::report::anchorage {

inline constexpr const char* kChartFile = "KHKSKC.PZK";

// The kh chart's kinds.
enum class KhChart { Yokoyama = 0, FukuokaUto = 1, Correlation = 2 };

// Scales of one chart: log10 of the axis minima and sheet units per decade
// (ky negative: the coefficient grows upward).
struct ChartAxes {
  double lx0 = 0, ly0 = 0, kx = 0, ky = 0;
};

// The written sheet point of (N, k).
void chart_point(const ChartAxes& axes, double n, double k, int& X, int& Y);

// Each builds the chart for the design point (n, k) and writes KHKSKC.PZK anew.
// The point is drawn when n lies in the chart's range and k is positive (a k of
// 0 or less has no place on a log axis); k above the range is still drawn.
FigureFile kh_chart(double n, double k, KhChart kind);
FigureFile ks_chart(double n, double k);
FigureFile kc_chart(double n, double k);
int write_kh_chart(double n, double k, int kind);
int write_ks_chart(double n, double k);
int write_kc_chart(double n, double k);

// The axes of a chart, for tests: kind 0 to 2 the kh charts, 3 ks, 4 kc.
ChartAxes chart_axes(int chart);

}  // namespace kpz::report::anchorage
