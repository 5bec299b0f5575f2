/*
 * Builds the cross-section drawing of the design conditions as figure records for one state,
 * persistent (0) or variable (1). The levels in the condition data are first fitted to a vertical
 * scale, the scale turns them into line positions for a layout, and the write functions then add
 * the records for lines, hatching, labels and arrows to one FigureFile. Unrotated labels leave
 * their areas in that file and the surcharge rows read them back, so the arrows have to come last.
 * The residual water level must already be stored in the data, since both the scale and the layout
 * use it.
 */
#include "reports/condprint/condition_figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/textio.h"
#include "reports/common/markup.h"
#include "reports/common/report_format.h"

namespace kpz::condprint {

using report::FigureFile;
using report::report_format;
using report::transform_point;
using report::truncate_coordinate;

namespace {

constexpr int kAreaTop = 500, kAreaBottom = 5700, kMargin = 200;
constexpr int kCentreY = 3100;
constexpr int kArrowSpacing = 100, kArrowLength = 200;

// Label widths are estimated as bytes times half the character height.
int label_bytes(const std::string& text) { return cp932_byte_length(report::strip_figure_markup(text)); }

// Each label's cells are noted with a clearance of a quarter character on either
// side, so that the surcharge arrows drawn last leave it clear.
void write_label(FigureFile& file, double x, double y, const std::string& text, int angle = 0) {
  int X = 0, Y = 0;
  file.to_written(x, y, X, Y);
  file.recordf("K %4d %4d %4d %4d %4d 2", X, Y, kLabelWidth, kLabelHeight, angle);
  file.record(text);
  // A rotated label leaves no area, since the area is an upright box and would not fit it; arrows
  // therefore do not avoid such a label.
  if (angle != 0) return;
  report::LabelArea area;
  // Integer arithmetic: the clearance is 70 / 4 = 17, so a label of 10 bytes at X reaches from X -
  // 17 to X + 350 + 17.
  area.left = X - kLabelWidth / 4;
  area.right = X + label_bytes(text) * kLabelWidth / 2 + kLabelWidth / 4;
  area.top = Y - kLabelHeight;
  area.bottom = Y;
  file.label_areas().push_back(area);
}

// An arrow of a surcharge row is left out where it would run through a label.
void write_surcharge_arrow(FigureFile& file, int x, int top, int foot) {
  for (const report::LabelArea& a : file.label_areas())
    if (report::line_runs_through(x, top, x, foot, a)) return;
  file.arrow_record(x, top, x, foot, 1);
}

void write_segment(FigureFile& file, const Segment& s) {
  const int xs[2] = {s.a.x, s.b.x}, ys[2] = {s.a.y, s.b.y};
  report::write_figure_line(file, xs, ys);
}

Segment horizontal(int x_end, int y) { return Segment{{kWallX, y}, {x_end, y}}; }

// The x of a label that ends near the land-side end of its line.
int land_label_x(const std::string& text) { return kLandEndX - 2 * kLabelHeight - label_bytes(text) * kLabelHeight / 2; }

std::string level_text(double level) { return report_format("%+1.2lf", level); }

double slope_radians(const ConditionData& d) { return d.sekkei.seabed_slope * std::numbers::pi / 180; }

// The sea-side end of the datum line, lowered by a positive slope.
double datum_end_y(const ConditionData& d, const Segment& datum) {
  // Sheet y grows downwards and the run is 1950 - 100 = 1850, so a slope of 10 degrees puts the
  // sea end about 326 below the wall end.
  return datum.a.y - std::tan(-slope_radians(d)) * (kWallX - kSeaEndX);
}

void write_caption(FigureFile& file, const std::string& caption) {
  file.box_record(0, 15, 3900, 5900);
  file.line_record(0, 300, 3900, 300, 0, 3);
  file.text_record(100, 225, 150, 150, 0, 3, caption);
}

void write_ground_surface(FigureFile& file, const ConditionData& d, const ConditionFigureLayout& l) {
  file.recordf("L %4d %4d %4d %4d 0 2", l.ground.a.x, l.ground.a.y, l.ground.b.x, l.ground.b.y);
  report::write_ground_hatching(file, l.ground.b.x - 2 * kLabelHeight - 320, l.ground.b.y, 0);
  const std::string text = level_text(d.active_layers[0].top_level);
  write_label(file, land_label_x(text), l.ground.a.y, text);
}

void write_seabed(FigureFile& file, const ConditionData& d, int state, const ConditionFigureLayout& l) {
  const double angle = slope_radians(d);
  const double y_end = datum_end_y(d, l.datum);
  report::write_sheet_line(file, kWallX, l.datum.a.y, kSeaEndX, y_end);
  // The hatching point is moved 2 * 75 = 150 along the sloping line from its sea end; taking the
  // sine part off y keeps the point on the line, which rises towards the wall for a positive
  // slope.
  report::write_ground_hatching(file, truncate_coordinate(kSeaEndX + 2 * kLabelHeight * std::cos(angle)),
                                truncate_coordinate(y_end - 2 * kLabelHeight * std::sin(angle)), angle);
  const std::string text = "D.L. " + level_text(d.sekkei.seabed_level[state]);
  write_label(file, kSeaEndX + kLabelHeight / 2, l.datum.a.y, text);
  // The label stays at the datum level while a sloping line leaves it, so a level stroke is added
  // for the text. For a 10-byte text it runs from x 100 + 150 + 375 = 625 to 100. Below 0.0001
  // radians the seabed line itself serves as that stroke.
  if (std::fabs(angle) >= 0.0001) {
    const int xs[2] = {kSeaEndX + 2 * kLabelHeight + label_bytes(text) * kLabelHeight / 2, kSeaEndX};
    const int ys[2] = {l.datum.a.y, l.datum.a.y};
    report::write_figure_line(file, xs, ys);
  }
}

// The soil properties of one layer between its upper and lower boundary points.
void write_layer_properties(FigureFile& file, const ConditionData& d, int side, const SoilLayer& layer,
                            FigurePoint upper, const FigurePoint* lower, const LevelTransform& t) {
  const double x = (lower ? std::min(upper.x, lower->x) : upper.x) + (side == 1 ? 2.5 : 5.0) * kLabelHeight;
  const double y = lower ? (upper.y + lower->y) / 2.0 : upper.y + 2.5 * t.m;
  const bool clay = layer.soil_kind == 1;
  const kit::BuoyancyConstants& b = d.buoyancy;
  const bool river = d.calc_mode == kRiverMode;
  const double buoyancy = river ? (clay ? b.river_clay : b.river_sand) : (clay ? b.port_clay : b.port_sand);
  const double gamma = layer.wet_unit_weight;
  // River mode takes the submerged weight from the wet unit weight, the other mode from the
  // saturated one. With 18 wet, 20 saturated and a buoyancy of 10 the results are 8 and 10.
  const double gamma_dash = (river ? layer.wet_unit_weight : layer.saturated_unit_weight) - buoyancy;
  if (clay) {
    write_label(file, x, y - kLabelWidth * 0.25, report_format("γ =%8.3lf,γ'=%8.3lf", gamma, gamma_dash));
    write_label(file, x, y + kLabelWidth * 1.25,
                report_format("ｃ =%8.3lf・Ｚ+%8.3lf", layer.cohesion_gradient, layer.cohesion));
  } else {
    write_label(file, x, y + kLabelWidth * 0.5,
                report_format("γ =%8.3lf,γ'=%8.3lf,φ =%4.1lfﾟ", gamma, gamma_dash, layer.friction_angle));
  }
}

void write_land_layers(FigureFile& file, const ConditionData& d, const ConditionFigureLayout& l,
                       const LevelTransform& t) {
  const int n = static_cast<int>(l.land_rows.size()) - 1;
  auto boundary = [&](int row, double level) {
    write_segment(file, l.land_rows[row]);
    const std::string text = level_text(level);
    write_label(file, land_label_x(text), l.land_rows[row].a.y, text);
  };
  // Row 0 is the ground line, which write_ground_surface has already drawn and labelled.
  for (int row = 1; row < n; ++row) boundary(row, d.active_layers[row].top_level);
  boundary(n, d.sekkei.calc_bottom_level);
  for (int r = 0; r < n; ++r)
    write_layer_properties(file, d, 1, d.active_layers[r], l.land_rows[r].a, &l.land_rows[r + 1].a, t);
}

void write_sea_layers(FigureFile& file, const ConditionData& d, int state, const ConditionFigureLayout& l,
                      const LevelTransform& t) {
  const int n = static_cast<int>(l.sea_rows.size()) - 1;
  const double seabed = d.sekkei.seabed_level[state];
  const int label_x = kSeaEndX + 2 * kLabelHeight;
  for (int row = 1; row < n; ++row) {
    // A boundary at or above the seabed of this state is not drawn. With the seabed at -5.00, a
    // top at -5.00 is skipped and one at -8.00 is drawn.
    if (!(d.passive_layers[row].top_level < seabed)) continue;
    write_segment(file, l.sea_rows[row]);
    write_label(file, label_x, l.sea_rows[row].a.y, level_text(d.passive_layers[row].top_level));
  }
  write_segment(file, l.sea_rows[n]);
  write_label(file, label_x, l.sea_rows[n].a.y, level_text(d.sekkei.calc_bottom_level));
  // The loop reads the top of layer r + 1, so it has to stop one short of the array size.
  for (int r = 0; r < std::min(n, kMaxLayers - 1); ++r) {
    const double top = d.passive_layers[r].top_level;
    const double next_top = d.passive_layers[r + 1].top_level;
    // A layer cut by the seabed still gets its text: with the seabed at -5, tops at -3 and -8 pass
    // because -5 > -8, whereas tops at 0 and -5 fail both tests.
    if (top <= seabed || seabed > next_top)
      write_layer_properties(file, d, 2, d.passive_layers[r], l.sea_rows[r].b, &l.sea_rows[r + 1].b, t);
  }
}

void write_residual_water_line(FigureFile& file, const ConditionData& d, const ConditionFigureLayout& l) {
  write_segment(file, l.residual_water);
  const std::string text = "R.W.L. " + level_text(d.residual_water_level);
  const int a = land_label_x(text);
  write_label(file, a, l.residual_water.a.y, text);
  report::write_water_level_symbol(file, truncate_coordinate(a - 1.5 * kLabelHeight), l.residual_water.a.y);
}

void write_sea_water_line(FigureFile& file, const Segment& line, const std::string& name, double level) {
  write_segment(file, line);
  report::write_water_level_symbol(file, kSeaEndX + 2 * kLabelHeight, line.a.y);
  write_label(file, truncate_coordinate(250 + 1.5 * kLabelHeight), line.a.y, name + " " + level_text(level));
}

void write_leader_label(FigureFile& file, const Segment& leader, const std::string& text) {
  write_segment(file, leader);
  write_label(file, leader.b.x + kLabelHeight / 2, leader.a.y, text);
}

// The arrows start from the drawing transform of the level at the wall, before truncation.
void write_surcharge_arrows(FigureFile& file, const ConditionData& d, int state, const ConditionFigureLayout& l,
                            const LevelTransform& t) {
  const double active = d.sekkei.surcharge_active[state], passive = d.sekkei.surcharge_passive[state];
  // Both values have to be below 0.001 to skip everything; once one of them reaches it, the other
  // is drawn for any value above 0.
  if (active < 0.001 && passive < 0.001) return;
  const char* format = state == 0 ? "ｗ =%8.3lf kN/m\\U2" : "ｗ'=%8.3lf kN/m\\U2";
  if (active > 0) {
    const double gy = t.y_of(d.active_layers[0].top_level);
    const int top = truncate_coordinate(gy - kArrowLength), foot = truncate_coordinate(gy);
    file.arrow_record(kWallX, top, kWallX, foot, 1);
    file.recordf("L %4d %4d %4d %4d 0 1", kWallX, top, kLandEndX, l.ground.b.y - kArrowLength);
    // 1850 / 100 gives 18 arrows after the one at the wall, at x 2050 to 3750.
    const int count = (kLandEndX - kWallX) / kArrowSpacing;
    for (int i = 0; i < count; ++i) {
      const int x = kWallX + kArrowSpacing + kArrowSpacing * i;
      write_surcharge_arrow(file, x, top, foot);
    }
    write_label(file, kWallX, gy - kArrowLength, report_format(format, active));
  }
  if (passive > 0) {
    const double b = -slope_radians(d);
    const double gy = t.y_of(d.sekkei.seabed_level[state]);
    const double y_end = datum_end_y(d, l.datum);
    file.arrow_record(kWallX, truncate_coordinate(gy - kArrowLength), kWallX, truncate_coordinate(gy), 1);
    file.recordf("L %4d %4d %4d %4d 0 1", kWallX, truncate_coordinate(gy - kArrowLength), kSeaEndX,
                 truncate_coordinate(y_end - kArrowLength));
    // H and V are the horizontal and vertical parts of a length of 1850 along the slope; V / H is
    // the tangent that carries the arrow feet onto the seabed line. The count comes from H, so it
    // falls as the slope grows: 18 arrows when level, 16 at 30 degrees.
    const double H = std::cos(b) * (kWallX - kSeaEndX), V = std::sin(b) * (kWallX - kSeaEndX);
    const int count = truncate_coordinate(H / kArrowSpacing);
    for (int i = 0; i < count; ++i) {
      const int x = kWallX - kArrowSpacing - kArrowSpacing * i;
      const double y = gy - (kArrowSpacing + kArrowSpacing * i) * V / H;
      write_surcharge_arrow(file, x, truncate_coordinate(y - kArrowLength), truncate_coordinate(y));
    }
    // The load text follows the slope, turned by whole degrees.
    write_label(file, kSeaEndX, y_end - kArrowLength, report_format(format, passive),
                truncate_coordinate(d.sekkei.seabed_slope));
  }
}

}  // namespace

// Levels grow upwards and sheet y downwards, hence the negated level and origin. Only y is of use
// here, so x goes in as 0 and its result is dropped.
double LevelTransform::y_of(double level) const {
  double X = 0, Y = 0;
  transform_point(0, -level, x0, -y0, 1, 0, m, kWallX, kCentreY, X, Y);
  return Y;
}

int LevelTransform::Y(double level) const { return truncate_coordinate(y_of(level)); }

int counted_layers(const std::array<SoilLayer, kMaxLayers>& layers) {
  // The first row with both unit weights under 0.001 ends the count, even if filled rows follow:
  // wet weights 18, 19, 0, 17 with saturated ones filled in the same rows give 2.
  int n = 0;
  while (n < kMaxLayers && (layers[n].wet_unit_weight >= 0.001 || layers[n].saturated_unit_weight >= 0.001)) ++n;
  return n;
}

LevelTransform fit_condition_figure(const ConditionData& d) {
  double high = -999999.9, low = 999999.9;
  auto include = [&](double level) {
    if (level > high) high = level;
    if (level < low) low = level;
  };
  for (int r = 0; r < counted_layers(d.active_layers); ++r) include(d.active_layers[r].top_level);
  for (int r = 0; r < counted_layers(d.passive_layers); ++r) include(d.passive_layers[r].top_level);
  include(d.sekkei.calc_bottom_level);
  include(d.residual_water_level);
  include(d.sekkei.water_levels[0]);
  // The seabed, the low water level and the tie level take no part in the fit; they are drawn at
  // the scale found from the others.
  include(d.sekkei.superstructure_top);

  double range = std::fabs(high - low);
  double middle = (high + low) / 2;
  if (!(range > 0)) range = 1;  // all levels equal: a 1 m range around them
  LevelTransform t;
  // 5700 - 500 - 200 leaves 5000 units for the range, so 20 m gives 250 units per metre.
  t.m = (kAreaBottom - kAreaTop - kMargin) / range;
  double xa = 0, ya = 0, xb = 0, yb = 0;
  // Two opposite corners of the drawing area are mapped back to level coordinates with the inverse
  // scale; the point midway between them becomes the origin of the transform.
  transform_point(100, kAreaTop, kWallX, kCentreY + kMargin, 1, 0, 1 / t.m, 0, -middle, xa, ya);
  transform_point(3800, kAreaBottom, kWallX, kCentreY + kMargin, 1, 0, 1 / t.m, 0, -middle, xb, yb);
  t.x0 = (xa + xb) / 2;
  t.y0 = (-ya - yb) / 2;
  return t;
}

ConditionFigureLayout layout_condition_figure(const ConditionData& d, int state, const LevelTransform& t) {
  const SekkeiConditions& s = d.sekkei;
  ConditionFigureLayout l;
  l.wall = Segment{{kWallX, t.Y(s.superstructure_top)}, {kWallX, t.Y(s.calc_bottom_level)}};
  l.ground = horizontal(kLandEndX, t.Y(d.active_layers[0].top_level));
  l.residual_water = horizontal(kLandEndX, t.Y(d.residual_water_level));
  l.datum = horizontal(kSeaEndX, t.Y(s.seabed_level[state]));
  // Both row lists end with the bottom level, so a side without counted layers still has one row,
  // and the writers can take size - 1 as the layer count and as the index of the bottom row.
  const int land = counted_layers(d.active_layers), sea = counted_layers(d.passive_layers);
  for (int r = 0; r < land; ++r) l.land_rows.push_back(horizontal(kLandEndX, t.Y(d.active_layers[r].top_level)));
  l.land_rows.push_back(horizontal(kLandEndX, t.Y(s.calc_bottom_level)));
  for (int r = 0; r < sea; ++r) l.sea_rows.push_back(horizontal(kSeaEndX, t.Y(d.passive_layers[r].top_level)));
  l.sea_rows.push_back(horizontal(kSeaEndX, t.Y(s.calc_bottom_level)));
  l.high_water = horizontal(kSeaEndX, t.Y(s.water_levels[0]));
  l.low_water = horizontal(kSeaEndX, t.Y(s.water_levels[1]));
  // The leader's length comes from the byte count of its text plus two: a crown of "+3.500" has 6
  // bytes, giving 1950 - 8 * 37.5 = 1650. The text is measured with three decimals although two
  // are drawn, which leaves a little extra length.
  auto leader = [&](double level, const std::string& measured) {
    const int end = truncate_coordinate(kWallX - (label_bytes(measured) + 2) * kLabelHeight / 2.0);
    return horizontal(end, t.Y(level));
  };
  l.crown_leader = leader(s.superstructure_top, report_format("%+1.3lf", s.superstructure_top));
  l.tie_leader = leader(s.tie_level, report_format("ﾀｲ材取付高 %+1.3lf", s.tie_level));
  return l;
}

FigureFile build_condition_figure(const ConditionData& d, int state) {
  const LevelTransform t = fit_condition_figure(d);
  const ConditionFigureLayout l = layout_condition_figure(d, state, t);
  const std::string name = state == 0 ? "SJOKEN0.PZK" : "SJOKEN1.PZK";
  FigureFile file(name, state == 0 ? "設計条件図[永続状態]" : "設計条件図[変動状態]", "46 65");
  write_caption(file, state == 0 ? "（設計条件図）［永続状態］" : "（設計条件図）［変動状態］");
  write_segment(file, l.wall);
  write_ground_surface(file, d, l);
  write_seabed(file, d, state, l);
  write_land_layers(file, d, l, t);
  write_sea_layers(file, d, state, l, t);
  write_residual_water_line(file, d, l);
  write_sea_water_line(file, l.high_water, "H.W.L.", d.sekkei.water_levels[0]);
  write_sea_water_line(file, l.low_water, "L.W.L.", d.sekkei.water_levels[1]);
  write_leader_label(file, l.crown_leader, level_text(d.sekkei.superstructure_top));
  write_leader_label(file, l.tie_leader, "ﾀｲ材取付高 " + level_text(d.sekkei.tie_level));
  write_surcharge_arrows(file, d, state, l, t);
  return file;
}

void write_condition_figure(const ConditionData& d, int state) { build_condition_figure(d, state).write(); }

}  // namespace kpz::condprint
