// The failure-angle figure of a distance page, drawn to scale: front wall,
// anchorage, tie, layer boundaries with their levels, the replacement-soil zone,
// the dimensions and both failure planes with their angles.

#include <cmath>
#include <numbers>

#include "engines/kit/engine.h"
#include "engines/kit/geometry.h"
#include "platform/textio.h"
#include "reports/ancprint/distance_chapter.h"
#include "reports/common/figure_labels.h"
#include "reports/common/report_format.h"

namespace kpz::report::anchorage {
namespace {

// In metres. It decides when two levels count as equal and when the window is too thin to divide
// by.
constexpr double kLevelTolerance = 0.0001;
constexpr int kLabelSize = 60;
constexpr int kMarkerReach = 90;  // 1.5 label heights
// The drawing area is centred here, so a window that fills it spans x 450 to 3600 and y 600 to
// 3600, inside the frame set in figure_frame.
constexpr double kCentreX = 2025, kCentreY = 2100;
constexpr double kAreaWidth = 3150, kAreaHeight = 3000;

const char* const kStateWord[3] = {"永続状態", "変動状態", "けん引力"};

// HIKAE.SIK gives these angles in degrees.
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The label size goes into the frame as well, so labels written through the frame match those
// written by write_text.
FigureFrame figure_frame() {
  FigureFrame f;
  f.x_left = 0;
  f.x_right = 3900;
  f.y_a = 0;
  f.caption_y = 300;
  f.y_b = 3700;
  f.label_char_w = kLabelSize;
  f.label_char_h = kLabelSize;
  return f;
}

// Text widths are reckoned in CP932 bytes, where a full-width character takes two. One byte is
// therefore half a label size wide, 30 units, and half a text's width is bytes * kLabelSize / 4.
int byte_length(const std::string& utf8) { return cp932_byte_length(utf8); }

// Page arithmetic in a wider type: a garbled file may put points far off the sheet.
int page_sum(long long a, long long b) { return truncate_coordinate(static_cast<double>(a + b)); }
// The halving is done in integers, so an odd sum loses its half: 101 and 200 give 150.
int page_mid(long long a, long long b) { return truncate_coordinate(static_cast<double>((a + b) / 2)); }

// The tie's level at the anchorage of sheet piles or vertical piles.
double sheet_pile_tie_level(const ReportContext& c, const TieLengthData& t) {
  // With the position flag set the level is read as given. Otherwise the tie drops from the wall
  // by tan(angle) times the distance: level 2.0, 10 degrees and 20 m give about -1.53.
  const AnchorReportHeader& h = c.header;
  return h.anchorage_position_flag != 0 ? h.anchor_pile_tie_level
                                        : h.tie_level - std::tan(radians(h.tie_angle_section)) * t.distance;
}

// Slabs and coupled piles get 0, so callers can subtract the value without testing the type. The
// clamp keeps a state outside 0 to 2 from indexing past the array.
double protrusion(const ReportContext& c, int state) {
  return distance_anchorage_type(c) == 0 ? c.anchor_protrusion[static_cast<std::size_t>(std::clamp(state, 0, 2))] : 0.0;
}

// One soil layer as drawn, levels in metres. top_on_slope marks the lower part of a split layer,
// whose top line starts on the replacement soil's slope instead of at the wall.
struct Layer {
  double top = 0, bottom = 0;
  bool top_on_slope = false;
};

// The active table's layers, split where a replacement-soil boundary lies inside one.
std::vector<Layer> layer_list(const DistanceState& d) {
  const TieLengthData& t = d.tie_length;
  std::vector<Layer> layers;
  const SoilTable& active = d.soil[0];
  // The clamp makes an index past the end yield an empty list, and a negative one start at the
  // first layer.
  for (std::size_t i = static_cast<std::size_t>(std::clamp(active.second_index, 0, int(active.layers.size())));
       i < active.layers.size(); ++i)
    layers.push_back({active.layers[i].top_level, active.layers[i].bottom_level, false});
  if (!has_replacement_soil(t)) return layers;
  const SoilTable& replacement = d.soil[2];
  for (std::size_t i =
           static_cast<std::size_t>(std::clamp(replacement.second_index, 0, int(replacement.layers.size())));
       i < replacement.layers.size(); ++i) {
    const double b = replacement.layers[i].bottom_level;
    // Boundaries on or outside the zone's top and bottom are skipped, because the zone's own
    // outline already draws those two levels.
    if (b > t.backfill_top_level - kLevelTolerance || b < t.backfill_bottom_level + kLevelTolerance) continue;
    for (std::size_t j = 0; j < layers.size(); ++j) {
      // The strict comparison leaves out a boundary that coincides with an existing one, so no
      // layer of zero height arises.
      if (!(layers[j].top > b && b > layers[j].bottom)) continue;
      // The lower part must be taken before the upper part's bottom is overwritten. A boundary at
      // -5 in a layer from -3 to -10 gives -3 to -5 and, marked as on the slope, -5 to -10.
      // Inserting it directly behind keeps the list in top-down order, which
      // compute_failure_figure_points relies on.
      const Layer lower{b, layers[j].bottom, true};
      layers[j].bottom = b;
      layers.insert(layers.begin() + static_cast<std::ptrdiff_t>(j) + 1, lower);
      break;
    }
  }
  return layers;
}

// The text is a record of its own and must directly follow the K record that carries its position,
// size and angle.
void write_text(FigureFile& file, int x, int y, int angle, const std::string& text) {
  file.recordf("K %4d %4d %4d %4d %4d 2", x, y, kLabelSize, kLabelSize, angle);
  file.record(text);
}

std::string length_text(double metres) { return report_format("%1.3lfm", metres); }

// A vertical dimension from (x, y1) to (x, y2) with its text at 90 degrees.
void vertical_dimension(FigureFile& file, int x, int y1, int y2, double metres) {
  file.arrow_record(x, y1, x, y2, 2);
  file.line_record(x - 100, y1, x + 20, y1, 0, 1);
  file.line_record(x - 100, y2, x + 20, y2, 0, 1);
  const std::string text = length_text(metres);
  // Page y grows downward and the text reads upward, so it starts half its length below the middle
  // of the dimension. "12.345m" has 7 bytes, which puts the start 7 * 60 / 4 = 105 units below.
  write_text(file, x - 20, page_sum(page_mid(y1, y2), byte_length(text) * kLabelSize / 4), 90, text);
}

// The box is passed on from one label to the next within a run of levels. The caller clears it
// before a label that does not belong to the run.
void level_label(FigureFile& file, const FigureFrame& frame, LabelBox& box, double level, int x, int y) {
  const std::string text = report_format(" %+7.3lf ", level);
  write_figure_label(file, frame, box, text, text, x, y, x, y, byte_length(text), 1);
}

// Takes zeta in radians. The triangle has its apex at the slice's foot, one corner on the
// horizontal and one on the failure plane; side 0 opens to the right, the passive side to the
// left. At 30 degrees the plane's corner lies about 78 units across and 45 up.
void write_angle_marker(FigureFile& file, int x, int y, double zeta, int side) {
  const double a = kMarkerReach, cz = std::cos(zeta), sz = std::sin(zeta);
  double px[3], py[3];
  if (side == 0) {
    px[0] = x + a, py[0] = y;
    px[1] = x, py[1] = y;
    px[2] = x + a * cz, py[2] = y - a * sz;
  } else {
    px[0] = x - a * cz, py[0] = y - a * sz;
    px[1] = x, py[1] = y;
    px[2] = x - a, py[2] = y;
  }
  int X[3], Y[3];
  for (int i = 0; i < 3; ++i) file.to_written(px[i], py[i], X[i], Y[i]);
  file.triangle_record(X[0], Y[0], X[1], Y[1], X[2], Y[2]);
}

void write_failure_angle_label(FigureFile& file, int x, int y, double degrees, int side) {
  const std::string text = report_format(side == 0 ? "ζa=%4.1lf°" : "ζp=%4.1lf°", degrees);
  const int n = byte_length(text);
  // The passive label is set back by its full width so that it ends 90 units left of the foot.
  // "ζa=45.0°" has 10 bytes, so an active label runs from x + 90 to x + 390.
  const int tx = side == 0 ? x + kMarkerReach : x - kMarkerReach - n * 30;
  // Angles of nearby slices stand one under the other rather than over each other.
  LabelArea wanted;
  wanted.left = tx;
  wanted.right = tx + n * 30;
  wanted.px = x;
  wanted.py = y;
  wanted.text1 = wanted.text2 = text;
  // Only the height may change here; the horizontal position stays as computed above.
  const int ty = truncate_coordinate(settle_clear_of_labels(file, wanted, y, kLabelSize, 0, kLabelSize / 2));
  file.recordf("K %4d %4d %4d %4d %4d 2", tx, ty, kLabelSize, kLabelSize, 0);
  file.record(text);
  const int near_end = side == 0 ? x + kMarkerReach : x - kMarkerReach;
  const int far_end = side == 0 ? x + kMarkerReach + n * 30 : x - kMarkerReach - n * 30;
  // A label that kept its height gets one horizontal line from the foot to its far end. One that
  // was moved gets a slanted leader to its near end and then its underline, so it can still be
  // traced to its slice.
  if (ty == y) {
    file.line_record(x, y, far_end, y, 0, 2);
  } else {
    file.line_record(x, y, near_end, ty, 0, 2);
    file.line_record(near_end, ty, far_end, ty, 0, 2);
  }
}

// The end is passed separately from s.upper because the slab's passive plane may stop part-way
// along a slice.
void write_slice(FigureFile& file, const FigureSlice& s, FigurePoint end, int side) {
  file.line_record(s.lower.x, s.lower.y, end.x, end.y, 0, 1);
  // A slice rising no more than the marker's reach would be hidden by it, so it gets the label
  // alone.
  if (std::abs(s.lower.y - end.y) > kMarkerReach)
    write_angle_marker(file, s.lower.x, s.lower.y, radians(s.angle), side);
  write_failure_angle_label(file, s.lower.x, s.lower.y, s.angle, side);
}

void write_failure_plane(FigureFile& file, const std::vector<FigureSlice>& slices, int side) {
  for (const FigureSlice& s : slices) write_slice(file, s, s.upper, side);
}

// The slab's passive plane ends where it crosses the front-wall line.
void write_clipped_failure_plane(FigureFile& file, const std::vector<FigureSlice>& slices, FigurePoint wall_top,
                                 FigurePoint wall_bottom) {
  // The slices must come in order from the anchorage toward the wall, as
  // compute_failure_figure_points stores them. A result of 0 is taken as a crossing: that slice is
  // drawn up to it and the ones beyond are dropped.
  for (const FigureSlice& s : slices) {
    double x = 0, y = 0;
    const int hit = kit::intersect_segments(wall_top.x, wall_top.y, wall_bottom.x, wall_bottom.y, s.lower.x, s.lower.y,
                                            s.upper.x, s.upper.y, x, y);
    if (hit == 0) {
      write_slice(file, s, {truncate_coordinate(x), truncate_coordinate(y)}, 1);
      return;
    }
    write_slice(file, s, s.upper, 1);
  }
}

}  // namespace

std::string failure_figure_name(int state) { return report_format("TAI_ZIT%1d.PZK", state); }

FailureFigureScale compute_failure_figure_scale(const ReportContext& c, int state, const TieLengthData& t) {
  const AnchorReportHeader& h = c.header;
  // The window reaches 1 m below the start of the active plane; b below is the matching level for
  // the anchorage side, and the lower of the two becomes the bottom.
  const double a = t.active_start_level - 1;
  const double hp = protrusion(c, state);
  double b = 0, r = t.distance;
  switch (distance_anchorage_type(c)) {
    case 0:
      b = h.anchorage_position_flag != 0
              ? h.anchor_pile_tie_level - hp - t.passive_start_depth - 1
              : h.tie_level - hp - std::tan(radians(h.tie_angle_section)) * t.distance - t.passive_start_depth - 1;
      break;
    case 1:
      b = t.slab_bottom_level - 1;
      break;
    default:
      // Method 0 takes the tie level without a passive depth, so the active side normally sets the
      // bottom.
      b = c.coupled_calc_method == 0 ? h.tie_level : h.coupled_tie_level - t.passive_start_depth - 1;
      // The window is widened by the horizontal run of the pile inclined away from the wall, from
      // the tie level down to a.
      r = t.distance + std::tan(radians(c.coupled_inclination[1])) * (t.anchorage_tie_level - a);
      break;
  }
  // A replacement-soil zone reaching beyond the anchorage widens the window, so its lower corner
  // stays on the sheet.
  if (has_replacement_soil(t) && t.backfill_bottom_x > r) r = t.backfill_bottom_x;
  FailureFigureScale s;
  s.top = h.superstructure_top;
  s.bottom = b < a ? b : a;
  // Both extents are checked before the scale divides by them.
  if (std::fabs(r) < kLevelTolerance)
    kit::stop_with_error("(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.");
  if (std::fabs(s.top - s.bottom) < kLevelTolerance)
    kit::stop_with_error("(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.");
  // One scale serves both directions, which keeps the drawn angles true. For 30 m by 20 m the
  // candidates are 3150 / 30 = 105 and 3000 / 20 = 150; taking 105 fits the width and leaves spare
  // height.
  s.k = std::min(kAreaWidth / std::fabs(r), kAreaHeight / std::fabs(s.top - s.bottom));
  s.xc = r / 2;
  s.yc = (s.top + s.bottom) / 2;
  return s;
}

FigurePoint figure_point(const FailureFigureScale& scale, double x, double z) {
  double X = 0, Y = 0;
  // Levels grow upward and page y downward, so both the point's level and the window centre's are
  // negated. At 105 units per metre a point 1 m above the centre lands at y 1995.
  transform_point_xy(x, -z, scale.xc, -scale.yc, 1, 0, scale.k, scale.k, kCentreX, kCentreY, X, Y);
  return {truncate_coordinate(X), truncate_coordinate(Y)};
}

FigurePoints compute_failure_figure_points(const ReportContext& c, int state, const DistanceState& d,
                                           const FailureFigureScale& scale) {
  const TieLengthData& t = d.tie_length;
  const AnchorReportHeader& h = c.header;
  const auto P = [&scale](double x, double z) { return figure_point(scale, x, z); };
  const double zb = scale.bottom;
  FigurePoints p;
  p.wall_top = P(0, scale.top);
  p.wall_bottom = P(0, zb);
  const int type = distance_anchorage_type(c);
  // Sheet piles and coupled piles are carried down to the window's bottom, while a slab ends at
  // its own lower edge.
  switch (type) {
    case 0:
      p.anchor_tie_level = sheet_pile_tie_level(c, t);
      p.anchor_top = P(t.distance, p.anchor_tie_level + h.length_from_anchorage_top);
      p.anchor_bottom = P(t.distance, zb);
      break;
    case 1:
      p.anchor_tie_level = t.anchorage_tie_level;
      p.anchor_top = P(t.distance, t.slab_top_level);
      p.anchor_bottom = P(t.distance, t.slab_bottom_level);
      break;
    default:
      p.anchor_tie_level = t.anchorage_tie_level;
      p.anchor_top = P(t.distance, t.anchorage_tie_level);
      p.anchor_bottom = P(t.distance, zb);
      break;
  }
  p.tie_wall = P(0, h.tie_level);
  p.tie_anchor = P(t.distance, p.anchor_tie_level);

  const std::vector<Layer> layers = layer_list(d);
  for (const Layer& l : layers) {
    // Stops at the first layer that does not fit wholly in the window, which assumes top-down
    // order. With the bottom at -10, layers 2 to -3 and -3 to -12 leave just the first.
    if (!(l.top > zb && l.bottom >= zb)) break;
    p.boundaries.push_back({l.top, P(0, l.top).y, l.top_on_slope});
  }
  // The closing bottom makes the list one longer than the number of layers shown; the drawing code
  // subtracts it again.
  if (!p.boundaries.empty()) {
    const double bottom = layers[p.boundaries.size() - 1].bottom;
    p.boundaries.push_back({bottom, P(0, bottom).y, false});
  }
  p.replacement_top = P(t.backfill_top_x, t.backfill_top_level);
  p.replacement_bottom = P(t.backfill_bottom_x, t.backfill_bottom_level);
  p.active_start = P(0, t.active_start_level);

  const int count = static_cast<int>(t.segments.size());
  // The rows hold the active slices first, then the passive ones up to the end. With reserved 1,
  // active_segments 4 and 7 rows, rows 1 to 3 are active and 4 to 6 passive. The clamps keep the
  // ranges ordered and inside the table, so inconsistent values give empty sides.
  const int active_first = std::clamp(t.reserved, 0, count);
  const int passive_first = std::clamp(t.active_segments, active_first, count);
  const auto& rows = t.segments;
  double x = 0;
  for (int i = active_first; i < passive_first; ++i) {
    const auto& r = rows[static_cast<std::size_t>(i)];
    FigureSlice s;
    s.lower = P(x, r.lower_level);
    x += r.run;
    // Each slice ends at the next one's lower level, so the plane has no gaps. The last has no
    // successor and rises by its own angle: from -1 at 45 degrees over a run of 3 m it ends at 2.
    const double z = i + 1 < passive_first ? rows[static_cast<std::size_t>(i) + 1].lower_level
                                           : r.lower_level + std::tan(radians(r.angle)) * r.run;
    s.upper = P(x, z);
    s.angle = r.angle;
    p.active.push_back(s);
  }
  x = t.distance - pile_offset(c, t);
  // The passive rows are read backwards, because the plane starts at the anchorage and runs toward
  // the wall. The preceding row therefore supplies the upper level, and row passive_first uses its
  // own angle.
  for (int i = count - 1; i >= passive_first; --i) {
    const auto& r = rows[static_cast<std::size_t>(i)];
    FigureSlice s;
    s.lower = P(x, r.lower_level);
    x -= r.run;
    const double z = i > passive_first ? rows[static_cast<std::size_t>(i) - 1].lower_level
                                       : r.lower_level + std::tan(radians(r.angle)) * r.run;
    s.upper = P(x, z);
    s.angle = r.angle;
    p.passive.push_back(s);
  }
  // Otherwise both points stay at 0, 0, so the drawing code has to test the same condition before
  // using them.
  if (type == 1 && t.reduced == 1) {
    const double ground = layers.empty() ? scale.top : layers.front().top;
    p.intersection_top = P(t.slab_intersection_x, ground);
    p.intersection_bottom = P(t.slab_intersection_x, ground - t.slab_intersection_depth);
  }
  static_cast<void>(state);
  return p;
}

void write_failure_angle_figure(ReportPage& page, const ReportContext& c, int state, const DistanceState& d) {
  const TieLengthData& t = d.tie_length;
  const AnchorReportHeader& h = c.header;
  // The clamped state indexes kStateWord and names the file, so a state of 5 is drawn and named as
  // 2.
  const int st = std::clamp(state, 0, 2);
  const FailureFigureScale scale = compute_failure_figure_scale(c, st, t);
  FigurePoints p = compute_failure_figure_points(c, st, d, scale);
  const FigureFrame frame = figure_frame();
  const std::string name = failure_figure_name(st);
  FigureFile file(name, std::string("崩壊角図[") + kStateWord[st] + "]", "46 38");
  file.set_sheet(0, 0, 0);
  write_figure_caption_box(file, frame, std::string("（崩壊角図）［") + kStateWord[st] + "］", 0);

  const auto line = [&file](FigurePoint a, FigurePoint b) {
    const int xs[2] = {a.x, b.x}, ys[2] = {a.y, b.y};
    write_figure_line(file, xs, ys);
  };
  line(p.wall_top, p.wall_bottom);
  const int type = distance_anchorage_type(c);
  if (type != 2) {
    line(p.anchor_top, p.anchor_bottom);
  } else {
    // Measured in page units down to the window's bottom. One pile leans toward the wall and the
    // other away from it, each by tan(inclination) times this rise: 1000 units at 15 degrees shift
    // the foot by about 268.
    const double rise = p.anchor_bottom.y - p.anchor_top.y;
    const FigurePoint push{truncate_coordinate(p.anchor_bottom.x - std::tan(radians(c.coupled_inclination[0])) * rise),
                           p.anchor_bottom.y};
    const FigurePoint pull{truncate_coordinate(p.anchor_bottom.x + std::tan(radians(c.coupled_inclination[1])) * rise),
                           p.anchor_bottom.y};
    line(p.anchor_top, push);
    line(p.anchor_top, pull);
  }

  // The distance, above the wall top.
  const int y0 = page_sum(p.wall_top.y, -40), xw = p.wall_top.x, xa = p.anchor_top.x;
  file.arrow_record(xw, y0, xa, y0, 2);
  file.line_record(xw, y0 - 20, xw, y0 + 20, 0, 1);
  file.line_record(xa, y0 - 20, xa, y0 + 20, 0, 1);
  const std::string distance_text = length_text(t.distance);
  write_text(file, page_sum(page_mid(xw, xa), -byte_length(distance_text) * kLabelSize / 4), y0 - 20, 0, distance_text);

  // Layer boundaries with their levels; none when no layer lies in the window.
  const bool replacement = has_replacement_soil(t);
  // Layer lines run to the anchorage, or farther when the replacement soil's lower corner lies
  // beyond it.
  int right = p.anchor_top.x;
  if (replacement && p.replacement_bottom.x > right) right = p.replacement_bottom.x;
  const FigurePoint rt = p.replacement_top, rb = p.replacement_bottom;
  LabelBox box{};
  // The last boundary is the closing bottom and not a layer top. An empty list gives -1, so the
  // loops and the tests for shown > 0 skip it.
  const int shown = static_cast<int>(p.boundaries.size()) - 1;
  for (int j = 0; j < shown; ++j) {
    const FigureLayerBoundary& b = p.boundaries[static_cast<std::size_t>(j)];
    int xs = xw;
    // The line starts where the slope reaches its height, interpolated between the zone's corners;
    // a flat slope is excluded because it would divide by zero. With corners (1000, 800) and
    // (1600, 1400), y 1100 gives 1000 + 600 * 300 / 600 = 1300. Multiplying first keeps the
    // integer division from losing the fraction.
    if (b.on_slope && rb.y != rt.y)
      xs = truncate_coordinate(static_cast<double>(rt.x + static_cast<long long>(rb.x - static_cast<long long>(rt.x)) *
                                                              (b.y - static_cast<long long>(rt.y)) /
                                                              (rb.y - static_cast<long long>(rt.y))));
    file.line_record(xs, b.y, right, b.y, j == 0 ? 0 : 2, 2);
    level_label(file, frame, box, b.level, xw, b.y);
  }
  if (shown > 0) {
    const FigureLayerBoundary& b = p.boundaries.back();
    file.line_record(xw, b.y, right, b.y, 2, 2);
    level_label(file, frame, box, b.level, xw, b.y);
  }
  // Three sides are enough, since the wall closes the fourth.
  if (replacement) {
    file.line_record(xw, rt.y, rt.x, rt.y, 2, 2);
    file.line_record(rt.x, rt.y, rb.x, rb.y, 2, 2);
    file.line_record(rb.x, rb.y, xw, rb.y, 2, 2);
  }
  if (shown > 0) write_ground_hatching(file, right - 250, p.boundaries.front().y, 0);

  line(p.tie_wall, p.tie_anchor);
  bool tie_on_layer_top = false;
  for (int j = 0; j < shown; ++j)
    if (std::fabs(h.tie_level - p.boundaries[static_cast<std::size_t>(j)].level) < kLevelTolerance)
      tie_on_layer_top = true;
  // When the tie lies on a layer's top, that layer's label already shows the same level.
  if (!tie_on_layer_top) {
    box = {};
    level_label(file, frame, box, h.tie_level, p.tie_wall.x, p.tie_wall.y);
  }

  // The anchorage's depths.
  if (type == 0) {
    const int x = page_sum(p.tie_anchor.x, 120);
    int y1 = p.tie_anchor.y;
    const double hp = protrusion(c, st);
    if (hp > 0) {
      // The protrusion is dimensioned first and y1 moved to its end, so the passive depth below is
      // measured from there. At 105 units per metre, 1.5 m gives a drop of 157 after truncation.
      const int drop = truncate_coordinate(hp * scale.k);
      if (h.ground_below_tie == 0)
        line({p.tie_wall.x, page_sum(p.tie_wall.y, drop)}, {p.tie_anchor.x, page_sum(p.tie_anchor.y, drop)});
      vertical_dimension(file, x, y1, page_sum(y1, drop), hp);
      y1 = page_sum(y1, drop);
    }
    vertical_dimension(file, x, y1, page_sum(y1, truncate_coordinate(t.passive_start_depth * scale.k)),
                       t.passive_start_depth);
  } else if (type == 1) {
    const int x = page_sum(p.anchor_top.x, 120);
    vertical_dimension(file, x, p.anchor_top.y, p.anchor_bottom.y, t.slab_top_level - t.slab_bottom_level);
    if (t.reduced == 1) {
      const FigurePoint a = p.intersection_top, b = p.intersection_bottom;
      file.arrow_record(a.x, a.y, b.x, b.y, 2);
      const std::string text = length_text(t.slab_intersection_depth);
      write_text(file, page_sum(a.x, -20), page_sum(page_mid(a.y, b.y), byte_length(text) * kLabelSize / 4), 90, text);
    }
  } else if (c.coupled_calc_method == 1) {
    // This dimension runs parallel to the pile leaning toward the wall. Its start is moved 120
    // units square to the pile, along (-cos, -sin), and it then follows the pile's direction
    // (-sin, cos) for the scaled depth. At 0 degrees it is a plain vertical dimension 120 units to
    // the left.
    const double theta = radians(c.coupled_inclination[0]);
    const double ct = std::cos(theta), sn = std::sin(theta);
    const FigurePoint s{page_sum(p.tie_anchor.x, -truncate_coordinate(120 * ct)),
                        page_sum(p.tie_anchor.y, -truncate_coordinate(120 * sn))};
    const double reach = t.passive_start_depth * scale.k;
    const FigurePoint e{page_sum(s.x, -truncate_coordinate(sn * reach)),
                        page_sum(s.y, truncate_coordinate(ct * reach))};
    file.arrow_record(s.x, s.y, e.x, e.y, 2);
    for (const FigurePoint& q : {s, e})
      file.line_record(truncate_coordinate(q.x + 100 * ct), truncate_coordinate(q.y + 100 * sn),
                       truncate_coordinate(q.x - 20 * ct), truncate_coordinate(q.y - 20 * sn), 0, 1);
    const std::string text = length_text(t.passive_start_depth);
    const double half = byte_length(text) * kLabelSize / 4.0;
    // The text is turned along the arrow, 75 degrees for a pile at 15, and starts half its length
    // down the arrow from the middle, as in vertical_dimension.
    write_text(file, truncate_coordinate(page_mid(s.x, e.x) - sn * half),
               truncate_coordinate(page_mid(s.y, e.y) + ct * half), 90 - truncate_coordinate(c.coupled_inclination[0]),
               text);
  }

  // The active plane's start level stands apart from the layer levels, so its label begins with a
  // cleared box.
  box = {};
  level_label(file, frame, box, t.active_start_level, p.active_start.x, p.active_start.y);
  write_failure_plane(file, p.active, 0);
  if (passive_side_shown(c)) {
    if (type == 1)
      write_clipped_failure_plane(file, p.passive, p.wall_top, p.wall_bottom);
    else
      write_failure_plane(file, p.passive, 1);
  }
  // The finished figure is written out before the page receives the line that refers to it by
  // name.
  file.write();
  page.place_figure(name, Placement::Normal);
}

}  // namespace kpz::report::anchorage
