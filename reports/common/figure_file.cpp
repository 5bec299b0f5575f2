/*
 * Builds a drawing as a list of text lines in memory and writes it out as one file at the end.
 * Sheet points pass through the rotation and shift given to set_sheet, are cut to whole numbers
 * and become records; the record methods themselves take coordinates that are already converted.
 * The sheet has to be set before the first point is converted, because finished lines are not
 * changed later. The free functions draw ready-made symbols through the same path, and two helpers
 * test whether a line crosses a label.
 */
#include "reports/common/figure_file.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "engines/kit/output_file.h"
#include "reports/common/output_file.h"
#include "reports/common/report_format.h"

namespace kpz::report {

int transform_point(double x, double y, double x0, double y0, double c, double s, double k, double X0, double Y0,
                    double& X, double& Y) {
  return transform_point_xy(x, y, x0, y0, c, s, k, k, X0, Y0, X, Y);
}

// The point is taken relative to the source origin, rotated, scaled and then moved to the target
// origin. With c = 0 and s = 1 the offset (1, 0) becomes (0, -1), which is upward on the page
// because y grows downward. The result is always 0.
int transform_point_xy(double x, double y, double x0, double y0, double c, double s, double kx, double ky, double X0,
                       double Y0, double& X, double& Y) {
  const double dx = x - x0, dy = y - y0;
  const double u = dx * c + dy * s;
  const double v = dy * c - dx * s;
  X = u * kx + X0;
  Y = v * ky + Y0;
  return 0;
}

int transform_point(const FigureTransform& t, double x, double y, double& X, double& Y) {
  return transform_point(x, y, t.x0, t.y0, t.c, t.s, t.k, t.X0, t.Y0, X, Y);
}

// Cuts toward zero, so -3.7 gives -3 and not -4. A value that is not a number fails the first
// comparison and gives the lower limit.
int truncate_coordinate(double value) {
  // Out-of-range values would be undefined behaviour on conversion; no drawing reaches them.
  if (!(value > -1e9)) return -1000000000;
  if (!(value < 1e9)) return 1000000000;
  return static_cast<int>(std::trunc(value));
}

FigureFile::FigureFile(std::string file_name, std::string_view title, std::string_view size_line, int gap)
    : file_name_(std::move(file_name)) {
  // A run that stops before writing it must not leave an earlier run's figure.
  kit::note_result_file(file_name_);
  // Uses the member because the parameter has already been moved from. A negative gap is taken as
  // 0, since it would otherwise turn into a huge unsigned length.
  lines_.push_back(file_name_ + std::string(gap > 0 ? gap : 0, ' ') + std::string(title));
  lines_.emplace_back(size_line);
}

// For 4 bytes in cells of 30 by 40 at (100, 200), the area runs from 104.8 to 155.2 across and
// from 166 to 194 down. A short text in tall, narrow cells can end with left beyond right;
// line_runs_through treats that as no area.
LabelArea text_glyphs(double x, double y, int bytes, int w, int h) {
  LabelArea a;
  a.left = x + 0.12 * h;
  a.right = x + bytes * w / 2.0 - 0.12 * h;
  a.top = y - 0.85 * h;
  a.bottom = y - 0.15 * h;
  return a;
}

bool line_runs_through(double x1, double y1, double x2, double y2, const LabelArea& area) {
  if (!(area.left < area.right && area.top < area.bottom)) return false;
  // Liang-Barsky: clip the segment's parameter range to the area's four sides.
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - area.left, area.right - x1, y1 - area.top, area.bottom - y1};
  for (int k = 0; k < 4; ++k) {
    // The segment runs parallel to this side, so it can never cross it; lying on the edge counts
    // as outside.
    if (p[k] == 0) {
      if (q[k] <= 0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    // Equality also rejects, so touching a corner is not running through. For an area from (0, 0)
    // to (10, 10), the segment from (-10, 5) to (20, 5) keeps the range 1/3 to 2/3 and is
    // reported.
    if (t0 >= t1) return false;
  }
  return true;
}

void FigureFile::set_sheet(double angle_degrees, double X0, double Y0) {
  sheet_angle_ = angle_degrees;
  const double radians = angle_degrees * M_PI / 180.0;
  sheet_ = {0, 0, std::cos(radians), std::sin(radians), 1, X0, Y0};
}

void FigureFile::to_written(double x, double y, int& X, int& Y) const {
  double tx = 0, ty = 0;
  transform_point(sheet_, x, y, tx, ty);
  X = truncate_coordinate(tx);
  Y = truncate_coordinate(ty);
}

void FigureFile::recordf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  lines_.push_back(report_vformat(format, args));
  va_end(args);
}

void FigureFile::line_record(int x1, int y1, int x2, int y2, int type, int pen) {
  recordf("L %4d %4d %4d %4d %d %d", x1, y1, x2, y2, type, pen);
}

// A text takes two lines, and its string must directly follow the K line, so nothing may be added
// between the two calls.
void FigureFile::text_record(int x, int y, int w, int h, int angle, int pen, std::string_view text) {
  recordf("K %4d %4d %4d %4d %d %d", x, y, w, h, angle, pen);
  record(std::string(text));
}

void FigureFile::box_record(int x1, int y1, int x2, int y2) { recordf("Q %4d %4d %4d %4d 0 3", x1, y1, x2, y2); }

void FigureFile::arrow_record(int x1, int y1, int x2, int y2, int heads) {
  recordf("Y %4d %4d %4d %4d 30 20 %d", x1, y1, x2, y2, heads);
}

void FigureFile::triangle_record(int x1, int y1, int x2, int y2, int x3, int y3) {
  recordf("P %4d %4d %4d %4d %4d %4d 1", x1, y1, x2, y2, x3, y3);
}

void FigureFile::write() const { write_report_file(file_name_, lines_); }

void write_sheet_line(FigureFile& file, double x1, double y1, double x2, double y2) {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  file.to_written(x1, y1, X1, Y1);
  file.to_written(x2, y2, X2, Y2);
  file.recordf("L %4d %4d %4d %4d 0 2", X1, Y1, X2, Y2);
}

int write_figure_line(FigureFile& file, const int xs[2], const int ys[2]) {
  write_sheet_line(file, xs[0], ys[0], xs[1], ys[1]);
  return 0;
}

int write_ground_hatching(FigureFile& file, int x, int y, double angle) {
  struct Stroke {
    double x1, y1, x2, y2;
  };
  std::vector<Stroke> strokes;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double sx = x + 100 * i + 20 * j;
      strokes.push_back({sx, double(y), sx - 20, double(y + 50)});
    }
  const double t0 = std::atan(0.4);
  const double st = std::sin(t0), ct = std::cos(t0);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) {
      const double reach = 10 * j + 60 * st;
      // These strokes are cut to whole numbers before the rotation as well as when written. For i
      // = 0 and j = 0 the stroke runs from (x + 40, y) to (x + 91, y + 20).
      strokes.push_back({std::trunc(x + 100 * i + 40 - 10 * j * st), std::trunc(y + 10 * j * ct),
                         std::trunc(x + 100 * i + 100 - reach * st), std::trunc(y + reach * ct)});
    }
  const double c = std::cos(angle), s = std::sin(angle);
  for (const auto& stroke : strokes) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    // Source and target origin are both (x, y), so the symbol turns about its own starting point;
    // write_sheet_line then applies the sheet transform on top.
    transform_point(stroke.x1, stroke.y1, x, y, c, s, 1, x, y, ax, ay);
    transform_point(stroke.x2, stroke.y2, x, y, c, s, 1, x, y, bx, by);
    write_sheet_line(file, ax, ay, bx, by);
  }
  return 0;
}

// (x, y) is the tip of the triangle, whose base lies 50 higher because y grows downward.
int write_water_level_symbol(FigureFile& file, int x, int y) {
  const double tx = x, ty = y, px = x - 25, py = y - 50, qx = x + 25, qy = y - 50;
  write_sheet_line(file, tx, ty, px, py);
  write_sheet_line(file, px, py, qx, qy);
  write_sheet_line(file, qx, qy, tx, ty);
  write_sheet_line(file, x - 75, y + 10, x + 75, y + 10);
  write_sheet_line(file, x - 50, y + 20, x + 50, y + 20);
  write_sheet_line(file, x - 25, y + 30, x + 25, y + 30);
  return 0;
}

}  // namespace kpz::report
