/*
 * Draws the load diagrams into figure files and places them on the report page. The ranges of
 * level and intensity give a Scale, which together with a Layout turns table rows into integer
 * points; polygons, triangle numbers and labels are then built from those points. The active side
 * lies right of the wall and the passive side left, by negating its intensities. The FigureFile is
 * shared through a drawing and remembers lines and label areas, so lines must be drawn, or passed
 * as still to come, before numbers look for a clear place.
 */
#include "reports/embprint/load_figures.h"

#include <algorithm>
#include <cmath>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "platform/textio.h"
#include "reports/common/figure_labels.h"
#include "reports/common/report_format.h"

namespace kpz::report::embedment {
namespace {

constexpr double kSameLevel = 0.001;
// Text height in layout units. A half-width character is taken as half as wide, so nine characters
// cover 270 units.
constexpr int kLabelSize = 60;

// A truncated position in layout coordinates, before the sheet's rotation and offset are applied.
struct Point {
  int x = 0, y = 0;
};

// The box from left to bottom is what the diagram is stretched to fill, and X0, Y0 is its centre.
// The frame around it is larger and leaves room for labels and captions.
struct Layout {
  FigureFrame frame;
  double left = 0, right = 0, top = 0, bottom = 0;
  double X0 = 0, Y0 = 0;
};

// The centres are in load and level units, the factors in layout units per load or level unit.
struct Scale {
  double x_centre = 0, y_centre = 0, y_factor = 0, x_factor = 0;
};

// One drawn row: upper and lower layout points.
struct RowPoints {
  Point upper, lower;
};

// The box is 4260 by 3100 around (2770, 2050). Its right edge stops at 4900 so that the level
// labels starting at 5440 have a column of their own.
Layout landscape_layout() {
  Layout l;
  l.frame = {0, 300, 3900, 5900, 0, 0, kLabelSize, kLabelSize};
  l.left = 640;
  l.right = 4900;
  l.top = 500;
  l.bottom = 3600;
  l.X0 = (l.left + l.right) / 2;
  l.Y0 = (l.top + l.bottom) / 2;
  return l;
}

// Levels grow upwards but y grows downwards, so both the level and its centre are negated. With
// centre level -5, factor 200 and Y0 2050, level -3 lies 400 units higher, at 1650.
Point layout_point(const Layout& l, const Scale& s, double intensity, double level) {
  double X = 0, Y = 0;
  transform_point_xy(intensity, -level, s.x_centre, -s.y_centre, 1, 0, s.x_factor, s.y_factor, l.X0, l.Y0, X, Y);
  return {truncate_coordinate(X), truncate_coordinate(Y)};
}

// One past the last usable row, limited by the stored count, the rows really held and the fixed
// maximum, and never negative. Drawing loops begin at row 1, so a result below 2 means no
// distributed load.
int drawn_end(const neire::ReactionBlock& t) {
  return std::clamp(std::min(t.row_count, static_cast<int>(t.rows.size())), 0, kMaxReactionRows);
}

void line(FigureFile& file, Point a, Point b, int style) {
  // The line is noted in layout coordinates, before conversion, because the clearance tests for
  // numbers work in that system even on a turned sheet.
  file.noted_lines().push_back({double(a.x), double(a.y), double(b.x), double(b.y)});
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  file.to_written(a.x, a.y, X1, Y1);
  file.to_written(b.x, b.y, X2, Y2);
  file.recordf("L %4d %4d %4d %4d %d 2", X1, Y1, X2, Y2, style);
}

// The position record and the string record belong together in this order. Unlike a line, the text
// is not noted here; a caller that wants it avoided later has to register its area.
void text(FigureFile& file, double x, double y, int size, const std::string& value) {
  int X = 0, Y = 0;
  file.to_written(x, y, X, Y);
  file.recordf("K %4d %4d %4d %4d %4d 2", X, Y, size, size, file.sheet_angle());
  file.record(value);
}

// A full-width character takes two bytes in this code page and a half-width one takes one, so the
// byte count measures the printed width.
int cp932_bytes(const std::string& utf8) { return static_cast<int>(to_cp932_lossy(utf8).size()); }

// The coordinates are integers, so this is true as soon as the point is at least one unit away
// from the wall.
bool off_wall(int x, int wall) { return std::abs(x - wall) > kSameLevel; }

// The polygon of one side: horizontals from the wall, the outer edge and the
// dashed diagonal that splits each trapezoid into its two triangles.
void write_polygon(FigureFile& file, const std::vector<RowPoints>& rows, int wall, bool passive, int step_flag) {
  if (rows.empty()) return;
  int extreme = wall;
  for (const RowPoints& r : rows) {
    // An end with no visible intensity gets no horizontal, and a row with none at either end draws
    // nothing, which keeps zero-length strokes out of the file.
    const bool upper = off_wall(r.upper.x, wall), lower = off_wall(r.lower.x, wall);
    if (upper) line(file, {wall, r.upper.y}, r.upper, 0);
    if (lower) line(file, {wall, r.lower.y}, r.lower, 0);
    if (upper || lower) line(file, r.upper, r.lower, 0);
    // The diagonal runs from the outer upper point to the wall at the lower level. The triangle
    // numbering assumes this same split, so the two must change together.
    if (lower) line(file, r.upper, {wall, r.lower.y}, 1);
    for (const Point& q : {r.upper, r.lower}) extreme = passive ? std::min(extreme, q.x) : std::max(extreme, q.x);
  }
  const int below = rows.back().lower.y + 150;
  if (passive) {
    // Seven full-width characters at size 100 are 700 wide, so half of that is taken off to centre
    // the caption between the wall and the outermost point.
    text(file, (wall + extreme) / 2 - 350, below, 100, "（受働土圧図）");
  } else {
    const std::string caption = step_flag != 0 ? "（主働土圧＋残留水圧＋動水圧図）" : "（主働土圧＋残留水圧図）";
    // Half of the 50 units a byte occupies: the shorter caption has 24 bytes, is 1200 wide and
    // starts 600 left of the middle.
    text(file, (wall + extreme) / 2 - 25 * cp932_bytes(caption), below, 100, caption);
  }
}

using SheetLine = FigureFile::SheetLine;

// Areas that merely share an edge do not meet, since the comparisons are strict.
bool areas_meet(const LabelArea& a, const LabelArea& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A number's cells, and its glyphs: the cells less what a font leaves blank around them.
LabelArea number_cells(double x, double y, int chars) {
  // y is the bottom of the text, which extends upwards by its full height.
  LabelArea a;
  a.left = x, a.right = x + chars * kLabelSize / 2.0, a.top = y - kLabelSize, a.bottom = y;
  return a;
}

// A single digit has cells of 30 by 60, of which 15.6 by 42 remain as its glyph area.
LabelArea glyphs_of(const LabelArea& cells) {
  LabelArea g = cells;
  g.left += 0.12 * kLabelSize, g.right -= 0.12 * kLabelSize, g.top += 0.15 * kLabelSize, g.bottom -= 0.15 * kLabelSize;
  return g;
}

// A number's place (and its leader, when it has one) crosses no line and meets no
// text of the figure, nor the lines still to come; the glyphs keep two units more,
// which the truncation of written points may take.
bool clear_spot(FigureFile& file, const std::vector<LabelArea>& numbers, const LabelArea& cells,
                const SheetLine* leader, const std::vector<SheetLine>& later) {
  // Lines are tested against the widened glyphs, so they may pass through the blank rim of a cell;
  // other texts are tested against the full cells.
  LabelArea glyphs = glyphs_of(cells);
  glyphs.left -= 2, glyphs.right += 2, glyphs.top -= 2, glyphs.bottom += 2;
  const std::vector<SheetLine>* both[2] = {&file.noted_lines(), &later};
  for (const std::vector<SheetLine>* lines : both)
    for (const SheetLine& l : *lines)
      if (line_runs_through(l.x1, l.y1, l.x2, l.y2, glyphs)) return false;
  const std::vector<LabelArea>* texts[2] = {&file.label_areas(), &numbers};
  for (const std::vector<LabelArea>* areas : texts)
    for (const LabelArea& a : *areas) {
      if (areas_meet(a, cells)) return false;
      // A leader is checked against texts alone. It may cross lines of the diagram, which it must
      // do to get from a triangle to the far side of the wall.
      if (leader && line_runs_through(leader->x1, leader->y1, leader->x2, leader->y2, a)) return false;
    }
  return true;
}

// A number's leader: a thin line from its triangle's centroid.
void leader_line(FigureFile& file, const SheetLine& l) {
  file.noted_lines().push_back(l);
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  file.to_written(l.x1, l.y1, X1, Y1);
  file.to_written(l.x2, l.y2, X2, Y2);
  file.recordf("L %4d %4d %4d %4d 0 1", X1, Y1, X2, Y2);
}

// The centroid stays fixed as the start of a leader, while cells begins around it and is replaced
// if the number moves.
struct TriangleMark {
  double cx, cy;
  int away;  // the side of the wall away from the triangle, +1 or -1
  std::string label;
  LabelArea cells;
};

// Beside the wall on `side`, as near the centroid's height as a clear place allows:
// the number and its leader are written there; false when no place is clear.
bool place_beside_wall(FigureFile& file, std::vector<LabelArea>& numbers, TriangleMark& m, int wall, int side,
                       const std::vector<SheetLine>& later) {
  constexpr int kGap = 20, kSearchStep = 10, kSearchSteps = 40;
  const double length = m.cells.right - m.cells.left;
  // To the right the number starts 20 units from the wall; to the left it is shifted by its own
  // length as well, so that its right end keeps the same gap.
  const double nx = side > 0 ? wall + kGap : wall - kGap - length;
  for (int k = 0; k <= 2 * kSearchSteps; ++k) {
    // Heights alternate around the centroid in growing steps: offsets 0, -10, 10, -20, 20 and so
    // on to -400 and 400, 81 tries in all. The first clear one is therefore also the nearest on
    // this grid.
    const double middle = m.cy + (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * kSearchStep;
    // Half the text height is added because the cells are given by their bottom edge.
    const LabelArea spot = number_cells(nx, middle + 30, static_cast<int>(m.label.size()));
    // The leader meets the number's side that faces the centroid.
    const SheetLine leader{m.cx, m.cy, m.cx > nx + length / 2 ? nx + length : nx, middle};
    if (!clear_spot(file, numbers, spot, &leader, later)) continue;
    leader_line(file, leader);
    // The caller writes the number at m.cells, so moving the text takes no more than this
    // assignment.
    m.cells = spot;
    // The local list protects the spot during this call; the file's list keeps it for the other
    // side's numbers, which are placed in a later call.
    file.label_areas().push_back(spot);
    numbers.push_back(spot);
    return true;
  }
  return false;
}

// Each number stands at its triangle's centroid. A triangle too small for it (a
// line of the diagram would run through it, or it would meet another number) has
// its number beside the wall on the side away from the triangle (when `across`:
// the portrait diagrams keep that side for their level labels), or failing that
// beside the wall among the triangles, with a thin leader from the centroid; where
// neither side has room it stays at the centroid. later: lines drawn after the
// numbers.
void write_triangle_numbers(FigureFile& file, const std::vector<RowPoints>& rows, int wall,
                            const std::vector<SheetLine>& later, bool across) {
  std::vector<TriangleMark> marks;
  // The centroid is the mean of the corners. For (1000, 500), (1300, 500) and (1000, 800) it is
  // (1100, 600), and the digit 1 gets cells from 1085 to 1115 and from 570 to 630. The label is
  // the count of triangles so far plus one, so the order of the calls fixes the numbering.
  auto add = [&](Point a, Point b, Point c, int outer_x) {
    const double cx = kit::round_to_decimals((a.x + b.x + c.x) / 3.0, 3);
    const double cy = kit::round_to_decimals((a.y + b.y + c.y) / 3.0, 3);
    const std::string label = report_format("%d", static_cast<int>(marks.size()) + 1);
    const int chars = static_cast<int>(label.size());
    marks.push_back(
        {cx, cy, outer_x >= wall ? -1 : 1, label, number_cells(cx - chars * kLabelSize / 4, cy + 30, chars)});
  };
  // A row yields up to two triangles, the one of its upper intensity first and then that of its
  // lower one. An end lying on the wall yields none and takes no number, in keeping with the order
  // in which the moment tables count loaded ends.
  for (const RowPoints& r : rows) {
    const Point wall_upper{wall, r.upper.y}, wall_lower{wall, r.lower.y};
    if (std::abs(r.upper.x - wall) >= kSameLevel) add(wall_upper, r.upper, wall_lower, r.upper.x);
    if (std::abs(r.lower.x - wall) >= kSameLevel) add(r.upper, r.lower, wall_lower, r.lower.x);
  }
  // The numbers that fit their triangles first, so that those moved keep clear of them.
  std::vector<LabelArea> numbers;
  std::vector<bool> kept;
  // This pass decides without writing anything. A number that fits reserves its place at once, so
  // a later centroid that collides with it is the one that has to move.
  for (const TriangleMark& m : marks) {
    kept.push_back(clear_spot(file, numbers, m.cells, nullptr, later));
    if (kept.back()) numbers.push_back(m.cells);
  }
  for (std::size_t i = 0; i < marks.size(); ++i) {
    TriangleMark& m = marks[i];
    // The second place is tried when the first is not allowed or has no room. If both fail, the
    // cells are unchanged and the number is written at the centroid despite the overlap.
    if (!kept[i] && !(across && place_beside_wall(file, numbers, m, wall, m.away, later)))
      place_beside_wall(file, numbers, m, wall, -m.away, later);
    text(file, m.cells.left, m.cells.bottom, kLabelSize, m.label);
  }
}

// The lines of a side's polygon as write_polygon draws them.
std::vector<SheetLine> polygon_lines(const std::vector<RowPoints>& rows, int wall) {
  // These must stay in step with the polygon writer: the active numbers are placed before the
  // passive polygon exists in the file, and this list is how they learn of it.
  std::vector<SheetLine> lines;
  auto add = [&lines](Point a, Point b) { lines.push_back({double(a.x), double(a.y), double(b.x), double(b.y)}); };
  for (const RowPoints& r : rows) {
    const bool upper = off_wall(r.upper.x, wall), lower = off_wall(r.lower.x, wall);
    if (upper) add({wall, r.upper.y}, r.upper);
    if (lower) add({wall, r.lower.y}, r.lower), add(r.upper, {wall, r.lower.y});
    if (upper || lower) add(r.upper, r.lower);
  }
  return lines;
}

// The leaders of a portrait diagram's level and value labels run along its rows
// across the frame.
std::vector<SheetLine> label_leader_rows(const std::vector<RowPoints>& rows) {
  // The whole width of 3900 is treated as taken at each row level, as the exact course of the
  // leaders is not yet known when numbers are placed.
  std::vector<SheetLine> lines;
  for (const RowPoints& r : rows)
    for (int y : {r.upper.y, r.lower.y}) lines.push_back({0.0, double(y), 3900.0, double(y)});
  return lines;
}

// Intensity labels down one side: the value carried from the row above and the
// row's upper value, then the last lower value alone.
void write_pressure_labels(FigureFile& file, const FigureFrame& frame, const neire::ReactionBlock& t,
                           const std::vector<RowPoints>& rows, bool passive) {
  if (rows.empty()) return;
  // One box serves all labels of the side, so that a label can be set relative to the one above
  // it.
  LabelBox box{};
  const int side = passive ? 1 : 0;
  // Two intensities can meet at one level, the end of the row above and the start of this one.
  // Both are passed, and the leader goes to the larger: with 10.0 above and 14.5 below, to the
  // point of 14.5.
  auto label = [&](double carried, Point at_carried, double upper, Point at_upper) {
    const std::string first = report_format(" %8.3lfkN/m\\U2 ", carried);
    const std::string second = report_format(" %8.3lfkN/m\\U2 ", upper);
    const Point anchor = carried < upper ? at_upper : at_carried;
    // The code for the raised 2 takes three characters in the string but prints as one, so 17
    // characters count as 15.
    write_figure_label(file, frame, box, first, second, anchor.x, anchor.y, anchor.x, anchor.y,
                       static_cast<int>(first.size()) - 2, side);
  };
  // The points were built from table row 1 onwards, hence the shift by one below. The first label
  // has no row above and carries its own upper value, so both its strings are equal.
  double carried = t.rows[1].upper.pressure;
  Point carried_at = rows.front().upper;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const neire::ReactionRow& row = t.rows[i + 1];
    label(carried, carried_at, row.upper.pressure, rows[i].upper);
    carried = row.lower.pressure;
    carried_at = rows[i].lower;
  }
  // The bottom of the last row has no row below, so the same value is passed twice.
  label(carried, carried_at, carried, carried_at);
}


// Without passive pressure at the cut, the left part of the box is given up and the centre moves
// from 1680 to 2430, which leaves the space beside the wall to the level labels.
Layout portrait_layout(double passive_at_cut) {
  Layout l;
  l.frame = {0, 0, 3900, 0, 300, 5900, kLabelSize, kLabelSize};
  l.left = passive_at_cut > 0 ? 100 : 1600;
  l.right = 3260;
  l.top = 1000;
  l.bottom = 5000;
  l.X0 = (l.left + l.right) / 2;
  l.Y0 = (l.top + l.bottom) / 2;
  return l;
}

// The rows of one side down to the cut level c; the row that holds c ends there
// with the intensity at c.
std::vector<RowPoints> cut_rows(const Layout& l, const Scale& s, const neire::ReactionBlock& t, double c,
                                double at_cut, double sign) {
  std::vector<RowPoints> out;
  const int n = drawn_end(t);
  for (int r = 1; r < n; ++r) {
    const neire::ReactionRow& row = t.rows[static_cast<std::size_t>(r)];
    // Rows run downwards, so the first one that starts at or below the cut ends the work.
    if (!(row.upper.level > c)) break;
    RowPoints p;
    p.upper = layout_point(l, s, sign * row.upper.pressure, row.upper.level);
    // For a cut at -6, a row from -5 to -8 is drawn from -5 to -6 and closes with the intensity
    // passed in for the cut. A row that ends exactly at the cut is drawn whole by the lines below.
    if (c > row.lower.level) {
      p.lower = layout_point(l, s, sign * at_cut, c);
      out.push_back(p);
      break;
    }
    p.lower = layout_point(l, s, sign * row.lower.pressure, row.lower.level);
    out.push_back(p);
  }
  return out;
}

// Walks the rows under the same conditions as cut_rows, so the scale covers just what will be
// drawn. Values below the cut must stay out, or they would shrink the diagram.
void cut_range(const neire::ReactionBlock& t, double c, double at_cut, double sign, double& lo, double& hi) {
  auto take = [&](double v) { lo = std::min(lo, sign * v), hi = std::max(hi, sign * v); };
  const int n = drawn_end(t);
  for (int r = 1; r < n; ++r) {
    const neire::ReactionRow& row = t.rows[static_cast<std::size_t>(r)];
    if (!(row.upper.level > c)) break;
    take(row.upper.pressure);
    // The lower intensity of the row that holds the cut lies beneath it and is not taken; the
    // value at the cut replaces it after the loop.
    if (c > row.lower.level) break;
    take(row.lower.pressure);
  }
  take(at_cut);
}

// The active side drawn dashed where it does not coincide with the third table.
void write_active_pressure_outline(FigureFile& file, const std::vector<RowPoints>& rows,
                                   const std::vector<RowPoints>& third, int wall, int step_flag) {
  if (rows.empty()) return;
  int extreme = wall;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RowPoints& r = rows[i];
    // Rows are compared by their position in the two lists. Truncated integer points make the
    // exact comparison dependable for ends that print at the same place.
    const bool has_third = i < third.size();
    const bool same_upper = has_third && third[i].upper.x == r.upper.x && third[i].upper.y == r.upper.y;
    const bool same_lower = has_third && third[i].lower.x == r.lower.x && third[i].lower.y == r.lower.y;
    bool drawn = false;
    if (off_wall(r.upper.x, wall) && !same_upper) line(file, {wall, r.upper.y}, r.upper, 1), drawn = true;
    if (off_wall(r.lower.x, wall) && !same_lower) line(file, {wall, r.lower.y}, r.lower, 1), drawn = true;
    // The sloping edge follows whenever one horizontal was drawn, so a dashed part is closed on
    // its outer side.
    if (drawn) line(file, r.upper, r.lower, 1);
    for (const Point& q : {r.upper, r.lower}) extreme = std::max(extreme, q.x);
  }
  const std::string caption = step_flag != 0 ? "（主働土圧＋残留水圧＋動水圧図）" : "（主働土圧＋残留水圧図）";
  text(file, (wall + extreme) / 2 - 25 * cp932_bytes(caption), rows.back().lower.y + 150, 100, caption);
}

// The passive side, dashed, with its caption.
void write_pressure_distribution(FigureFile& file, const std::vector<RowPoints>& rows, int wall) {
  if (rows.empty()) return;
  // Passive points lie left of the wall, so the outermost one is the smallest x.
  int extreme = wall;
  for (const RowPoints& r : rows) {
    if (off_wall(r.upper.x, wall)) line(file, {wall, r.upper.y}, r.upper, 1);
    if (off_wall(r.lower.x, wall)) line(file, {wall, r.lower.y}, r.lower, 1);
    line(file, r.upper, r.lower, 1);
    for (const Point& q : {r.upper, r.lower}) extreme = std::min(extreme, q.x);
  }
  text(file, (wall + extreme) / 2 - 350, rows.back().lower.y + 150, 100, "（受働土圧図）");
}

// The polygon of the third table, without caption.
void write_load_polygon(FigureFile& file, const std::vector<RowPoints>& rows, int wall) {
  // Same strokes as in the landscape polygon, including the dashed diagonal, because the same
  // numbering routine is run over these rows.
  for (const RowPoints& r : rows) {
    const bool upper = off_wall(r.upper.x, wall), lower = off_wall(r.lower.x, wall);
    if (upper) line(file, {wall, r.upper.y}, r.upper, 0);
    if (lower) line(file, {wall, r.lower.y}, r.lower, 0);
    if (upper || lower) line(file, r.upper, r.lower, 0);
    if (lower) line(file, r.upper, {wall, r.lower.y}, 1);
  }
}

void write_load_level_labels(FigureFile& file, const FigureFrame& frame, const neire::ReactionBlock& t, int first,
                             const std::vector<RowPoints>& rows, int wall) {
  if (rows.empty()) return;
  LabelBox box{};
  auto label = [&](double level, int y) {
    const std::string text = report_format(" %+7.3lf ", level);
    const int chars = static_cast<int>(text.size());
    // Nine characters are 270 wide, so the label starts 360 left of the wall and ends 90 short of
    // it.
    const int x = wall - (3 * kLabelSize) / 2 - (kLabelSize * chars) / 2;
    // The label stands left of the wall, so its leader joins it from the left: a
    // label pushed down below the one above keeps its text clear of the stroke.
    write_figure_label(file, frame, box, text, text, wall, y, x, y, chars, 1);
  };
  // The points start at table row first, so that offset has to be added back. Upper levels are
  // labelled row by row, and the lower level of the last row closes the series.
  for (std::size_t i = 0; i < rows.size(); ++i)
    label(t.rows[static_cast<std::size_t>(first) + i].upper.level, rows[i].upper.y);
  label(t.rows[static_cast<std::size_t>(first) + rows.size() - 1].lower.level, rows.back().lower.y);
}

void write_load_value_labels(FigureFile& file, const FigureFrame& frame, const neire::ReactionBlock& t, int first,
                             const std::vector<RowPoints>& rows) {
  if (rows.empty()) return;
  LabelBox box{};
  auto label = [&](double carried, Point at_carried, double upper, Point at_upper) {
    const std::string one = report_format(" %8.3lfkN/m\\U2 ", carried);
    const std::string two = report_format(" %8.3lfkN/m\\U2 ", upper);
    const Point anchor = carried < upper ? at_upper : at_carried;
    const int chars = static_cast<int>(one.size());
    // Right-aligned to 3800, 100 inside the frame: 15 printed characters are 450 wide and start at
    // 3350.
    const int x = 3900 - 100 - ((chars - 2) * kLabelSize) / 2;
    write_figure_label(file, frame, box, one, two, anchor.x, anchor.y, x, anchor.y, chars - 2, 0);
  };
  double carried = t.rows[static_cast<std::size_t>(first)].upper.pressure;
  Point carried_at = rows.front().upper;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const neire::ReactionRow& row = t.rows[static_cast<std::size_t>(first) + i];
    label(carried, carried_at, row.upper.pressure, rows[i].upper);
    carried = row.lower.pressure;
    carried_at = rows[i].lower;
  }
  label(carried, carried_at, carried, carried_at);
}

// Common to the reaction and the maximum-moment figures. Returns 0 when the figure was placed, 1
// when a table has too few rows to draw, and -1 when the loads are zero and the run goes on
// without it.
int write_cut_load_figure(ReportPage& page, const std::string& name, const char* state_name,
                          const neire::ReactionBlock& active, const neire::ReactionBlock& passive,
                          const neire::ReactionBlock& third, int first, int step_flag) {
  const int nt = drawn_end(third);
  if (nt < 1 || drawn_end(active) < 2 || first >= nt) return 1;
  // The bottom of the third table is the cut: the active and passive loads are drawn down to this
  // level and no further.
  const double c = third.rows[static_cast<std::size_t>(nt - 1)].lower.level;
  const double pa = calc_pressure_at_level(active, c), pp = calc_pressure_at_level(passive, c);
  const Layout l = portrait_layout(pp);
  // The limits start the wrong way round so that the first value taken replaces both.
  double lo = 999999.9, hi = -999999.9;
  cut_range(passive, c, pp, -1, lo, hi);
  cut_range(active, c, pa, 1, lo, hi);
  // No width means no load on either side above the cut, and the scale below would divide by zero.
  if (std::fabs(hi - lo) < 0.0001) {
    kit::ask_to_continue("waring",
                         "突出部にかかる荷重が0.0のため、スケールの計算中にＸ方向の座標値が 0.0 になりました.．\n\n"
                         "        荷重図が作図できませんが計算を続行しますか？");
    return -1;
  }
  const double top = active.rows[1].upper.level;
  if (std::fabs(top - c) < 0.0001)
    kit::stop_with_error("(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.");
  Scale s;
  // For intensities from -30 to 50 and a box 3160 wide the factor is 39.5. The middle value 10
  // falls on 1680, which puts the wall, at intensity 0, on 1285.
  s.x_factor = (l.right - l.left) / std::fabs(hi - lo);
  s.y_factor = (l.bottom - l.top) / std::fabs(top - c);
  s.x_centre = (hi + lo) / 2;
  s.y_centre = (top + c) / 2;
  const Point wall_top = layout_point(l, s, 0, top), wall_bottom = layout_point(l, s, 0, c);
  const std::vector<RowPoints> set1 = cut_rows(l, s, active, c, pa, 1);
  const std::vector<RowPoints> set2 = cut_rows(l, s, passive, c, pp, -1);
  std::vector<RowPoints> set3, drawn3;
  for (int r = 0; r < nt; ++r) {
    const neire::ReactionRow& row = third.rows[static_cast<std::size_t>(r)];
    set3.push_back({layout_point(l, s, row.upper.pressure, row.upper.level),
                    layout_point(l, s, row.lower.pressure, row.lower.level)});
  }
  // The full list is kept for the comparison with the active outline, while polygon, numbers and
  // labels use the rows from first onwards.
  drawn3.assign(set3.begin() + first, set3.end());

  FigureFile file(name, report_format("荷重図[%s]", state_name), "46 65", 2);
  file.set_sheet(0, 0, 0);
  write_figure_caption_box(file, l.frame, report_format("（荷重図）［%s］", state_name), 0);
  line(file, wall_top, wall_bottom, 0);
  const int W = wall_top.x;
  write_active_pressure_outline(file, set1, set3, W, step_flag);
  write_pressure_distribution(file, set2, W);
  write_load_polygon(file, drawn3, W);
  // The outlines and the polygon are already noted, but the label leaders are drawn afterwards and
  // have to be announced here.
  write_triangle_numbers(file, drawn3, W, label_leader_rows(drawn3), false);
  write_load_level_labels(file, l.frame, third, first, drawn3, W);
  write_load_value_labels(file, l.frame, third, first, drawn3);
  file.write();
  page.place_figure(name);
  return 0;
}

}  // namespace

double calc_pressure_at_level(const neire::ReactionBlock& table, double level) {
  const int n = drawn_end(table);
  for (int r = 0; r < n; ++r) {
    const neire::ReactionRow& row = table.rows[static_cast<std::size_t>(r)];
    // Both ends belong to the row, so at a shared level the upper row is found first and its lower
    // intensity is returned.
    if (!(row.lower.level <= level && level <= row.upper.level)) continue;
    // Catches a level that misses the row above by less than the tolerance; the value from above
    // the step in intensity is preferred here as well.
    if (std::fabs(level - row.upper.level) <= kSameLevel)
      return r > 0 ? table.rows[static_cast<std::size_t>(r - 1)].lower.pressure : row.upper.pressure;
    if (std::fabs(level - row.lower.level) <= kSameLevel) return row.lower.pressure;
    // The level is more than the tolerance away from both ends here, so the span cannot be zero.
    const double span = row.upper.level - row.lower.level;
    // A row from 10 at level -2 to 30 at level -6 gives 10 + 20 × 1 / 4 = 15 at level -3.
    return kit::round_to_decimals(
        row.upper.pressure + (row.lower.pressure - row.upper.pressure) * (row.upper.level - level) / span, 3);
  }
  // A level outside the table carries no pressure; portrait_layout relies on this to detect a
  // missing passive side.
  return 0.0;
}

std::vector<double> wall_label_levels(const neire::ReactionBlock& active, const neire::ReactionBlock& passive,
                                      double design_water_level) {
  std::vector<double> all;
  for (const neire::ReactionBlock* t : {&active, &passive}) {
    const int n = drawn_end(*t);
    if (n < 2) continue;
    // The top of row 1 and the lower levels are enough when rows adjoin, since an upper level
    // repeats the lower one above it.
    all.push_back(t->rows[1].upper.level);
    for (int r = 1; r < n; ++r) all.push_back(t->rows[static_cast<std::size_t>(r)].lower.level);
  }
  std::sort(all.begin(), all.end(), std::greater<>());
  std::vector<double> levels;
  // After the sort near-equal levels are neighbours, so comparing with the last one kept removes
  // the duplicates of both tables.
  for (double v : all)
    if (levels.empty() || std::fabs(levels.back() - v) >= kSameLevel) levels.push_back(v);
  if (levels.size() > 100) levels.resize(100);
  // The water level is added only strictly between two others: 0.5 goes between 2.0 and -1.0, but
  // a level above the top, below the bottom or equal to an entry is not added. The loop must end
  // after the insertion, which shifts the entries.
  for (std::size_t i = 0; i + 1 < levels.size(); ++i)
    if (levels[i] > design_water_level && design_water_level > levels[i + 1]) {
      levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(i + 1), design_water_level);
      break;
    }
  return levels;
}

int write_embedment_load_figure(ReportPage& page, int state, const neire::ReactionBlock& active,
                                const neire::ReactionBlock& passive, double design_water_level, int step_flag) {
  const int na = drawn_end(active), np = drawn_end(passive);
  // Without an active row nothing is written and the page stays as it was; an empty passive table
  // is accepted.
  if (na < 2) return 1;
  const Layout l = landscape_layout();
  Scale s;
  const double top = active.rows[1].upper.level;
  double bottom = active.rows[static_cast<std::size_t>(na - 1)].lower.level;
  // The two sides may end at different depths, and the wall has to reach the deeper one.
  if (np >= 2) bottom = std::min(bottom, passive.rows[static_cast<std::size_t>(np - 1)].lower.level);
  double lo = 999999.9, hi = -999999.9;
  for (int r = 1; r < na; ++r)
    for (double p : {active.rows[static_cast<std::size_t>(r)].upper.pressure,
                     active.rows[static_cast<std::size_t>(r)].lower.pressure})
      lo = std::min(lo, p), hi = std::max(hi, p);
  for (int r = 1; r < np; ++r)
    for (double p : {passive.rows[static_cast<std::size_t>(r)].upper.pressure,
                     passive.rows[static_cast<std::size_t>(r)].lower.pressure})
      lo = std::min(lo, -p), hi = std::max(hi, -p);
  // Here a missing width stops the run, whereas the cut figures ask whether to go on.
  if (std::fabs(hi - lo) < 0.0001)
    kit::stop_with_error("(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.");
  if (std::fabs(top - bottom) < 0.0001)
    kit::stop_with_error("(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.");
  s.x_factor = (l.right - l.left) / std::fabs(hi - lo);
  s.y_factor = (l.bottom - l.top) / std::fabs(top - bottom);
  s.x_centre = (hi + lo) / 2;
  s.y_centre = (top + bottom) / 2;

  // The wall is the line of zero intensity, so both sides share its x.
  const Point wall_top = layout_point(l, s, 0, top), wall_bottom = layout_point(l, s, 0, bottom);
  std::vector<RowPoints> active_rows, passive_rows;
  for (int r = 1; r < na; ++r) {
    const auto& row = active.rows[static_cast<std::size_t>(r)];
    active_rows.push_back({layout_point(l, s, row.upper.pressure, row.upper.level),
                           layout_point(l, s, row.lower.pressure, row.lower.level)});
  }
  for (int r = 1; r < np; ++r) {
    const auto& row = passive.rows[static_cast<std::size_t>(r)];
    passive_rows.push_back({layout_point(l, s, -row.upper.pressure, row.upper.level),
                            layout_point(l, s, -row.lower.pressure, row.lower.level)});
  }

  const std::string name = report_format("FRE_NMZ%1d.PZK", state);
  const char* state_name = state == 0 ? "永続状態" : "変動状態";
  FigureFile file(name, report_format("荷重図[%s]", state_name), "46 65", 2);
  // The diagram is laid out in landscape and turned by 90 degrees on writing; the code after this
  // keeps using the unturned coordinates.
  file.set_sheet(90, 0, 5900);
  write_figure_caption_box(file, l.frame, report_format("（荷重図）［%s］", state_name), 1);
  line(file, wall_top, wall_bottom, 0);
  const int W = wall_top.x;
  write_polygon(file, active_rows, W, false, step_flag);
  // The passive polygon is drawn next, so its lines are passed along; otherwise an active number
  // moved across the wall could end up beneath them.
  write_triangle_numbers(file, active_rows, W, polygon_lines(passive_rows, W), true);
  write_polygon(file, passive_rows, W, true, step_flag);
  // Both polygons are in the file by now, so there are no further polygon lines to announce.
  write_triangle_numbers(file, passive_rows, W, {}, true);

  LabelBox box{};
  for (double level : wall_label_levels(active, passive, design_water_level)) {
    const std::string label = report_format(" %+7.3lf ", level);
    const int y = layout_point(l, s, 0, level).y;
    // The levels stand in a column starting at 5440, clear of the diagram, and share one box so
    // that close levels do not overprint.
    write_figure_label(file, l.frame, box, label, label, 5900 - 460, y, 5900 - 460, y,
                       static_cast<int>(label.size()), 0);
  }
  write_pressure_labels(file, l.frame, active, active_rows, false);
  write_pressure_labels(file, l.frame, passive, passive_rows, true);
  file.write();
  page.place_figure(name);
  return 0;
}

int write_reaction_load_figure(ReportPage& page, int state, const neire::ReactionBlock& active,
                               const neire::ReactionBlock& passive, const neire::ReactionBlock& reaction, int step,
                               int step_flag) {
  // Step 3 has a name of its own in state 0 alone; any other state keeps its usual name at every
  // step.
  const char* state_name = state == 0 ? (step == 3 ? "けん引力" : "永続状態") : "変動状態";
  // The 0 keeps all rows of the reaction table in the drawing.
  return write_cut_load_figure(page, report_format("FREHNR%1d%1d.PZK", state, step), state_name, active, passive,
                               reaction, 0, step_flag);
}

int write_max_moment_load_figure(ReportPage& page, int state, const neire::ReactionBlock& active,
                                 const neire::ReactionBlock& passive, const neire::ReactionBlock& max_moment,
                                 int step_flag) {
  // The 1 leaves row 0 of this table out of the polygon, the numbers and the labels.
  return write_cut_load_figure(page, report_format("FRE_MO%1d.PZK", state), state == 0 ? "永続状態" : "変動状態",
                               active, passive, max_moment, 1, step_flag);
}


int write_embedment_explanatory_figure() {
  // The length section asks for this file by name, so the name must match there. Fixed coordinates
  // go straight into the records, without scaling or noting of lines.
  FigureFile file("FRE_NEI.PZK", "説明図", "46 23", 2);
  // Text size 60, angle 0.
  auto text = [&file](int x, int y, const char* value) {
    file.recordf("K %4d %4d %4d %4d %4d 2", x, y, 60, 60, 0);
    file.record(value);
  };
  file.recordf("L %4d %4d %4d %4d 0 3", 2000, 300, 2000, 2200);
  file.recordf("L %4d %4d %4d %4d 0 3", 2000, 300, 2600, 300);
  text(2000, 300, "タイ材取付け位置");
  // The outline of the layer: pressures widen from the top at 1200 to the bottom at 2200, passive
  // on the left and active on the right of the wall at 2000.
  file.recordf("L %4d %4d %4d %4d 0 3", 1500, 1200, 2700, 1200);
  text(1690, 1170, "Ｐp1");
  text(2290, 1170, "Ｐa1");
  file.recordf("L %4d %4d %4d %4d 0 3", 2700, 1200, 3000, 2200);
  file.recordf("L %4d %4d %4d %4d 0 3", 3000, 2200, 700, 2200);
  text(1290, 2170, "Ｐp2");
  text(2440, 2170, "Ｐa2");
  file.recordf("L %4d %4d %4d %4d 0 3", 700, 2200, 1500, 1200);
  // The balance level lies 400 below the top of a layer 1000 high; the arrows for Ｘ and ｈ further
  // down measure these same two distances.
  file.recordf("L %4d %4d %4d %4d 3 3", 700, 1600, 3150, 1600);
  text(700, 1570, "つり合い位置");
  text(700, 1660, "Ｍp＝Ｆ･Ｍa");
  // The dashed lines run from the outer corners at the top to the wall at the balance level,
  // dividing each side into the two triangles whose forces are named 1 and 2.
  file.recordf("L %4d %4d %4d %4d 2 3", 1500, 1200, 2000, 1600);
  file.recordf("L %4d %4d %4d %4d 2 3", 2700, 1200, 2000, 1600);
  file.recordf("L %4d %4d %4d %4d 0 2", 2750, 1200, 3450, 1200);
  file.recordf("L %4d %4d %4d %4d 0 2", 3050, 2200, 3450, 2200);
  file.arrow_record(3100, 1200, 3100, 1600, 2);
  text(3100, 1430, "Ｘ");
  file.arrow_record(3400, 1200, 3400, 2200, 2);
  text(3400, 1730, "ｈ");
  file.recordf("L %4d %4d %4d %4d 0 2", 1400, 300, 1950, 300);
  // Arms are measured from the tie at 300. The forces sit about one third and two thirds down the
  // part between 1200 and 1600, near 1333 and 1467, drawn at 1350 and 1450.
  file.arrow_record(1450, 300, 1450, 1450, 2);
  text(1450, 905, "Ｌp2");
  file.arrow_record(1350, 1450, 1550, 1450, 1);
  text(1390, 1510, "Ｓp2");
  file.arrow_record(1850, 300, 1850, 1350, 2);
  text(1850, 855, "Ｌp1");
  file.arrow_record(1750, 1350, 1950, 1350, 1);
  text(1790, 1410, "Ｓp1");
  file.arrow_record(2250, 300, 2250, 1350, 2);
  text(2250, 855, "Ｌa1");
  file.arrow_record(2350, 1350, 2150, 1350, 1);
  text(2190, 1410, "Ｓa1");
  file.arrow_record(2550, 300, 2550, 1450, 2);
  text(2550, 905, "Ｌa2");
  file.arrow_record(2650, 1450, 2450, 1450, 1);
  text(2490, 1510, "Ｓa2");
  file.write();
  return 0;
}

}  // namespace kpz::report::embedment
