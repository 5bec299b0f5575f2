/*
 * Turns the soil layers, water levels, seabed and surcharges of the design data into coloured
 * lines and texts, without drawing anything. build_schematic_lists appends them through add_Mse
 * and add_Mmo, which hold the lists to their capacity and the texts to their length.
 * fit_schematic_view then derives a view from the levels of the lines, so it has to run on
 * finished lists. A line end at the edge mark has no real x; the drawing side puts the current
 * view's edge in its place.
 */
#include "main/results/schematic_lists.h"

#include <cmath>

#include "platform/numfmt.h"

namespace kpz {
namespace {

constexpr double E = VIEW_EDGE_MARK;
constexpr double kPi = 3.14159265358979;
constexpr std::size_t kTextCharacters = 64;

enum Colour : std::int16_t { kGreen = 10, kCyan = 11, kRed = 12, kMagenta = 13, kYellow = 14, kWhite = 15 };
enum Style : std::int16_t { kSolid = 0, kDotted = 2 };

std::string F1(double v) { return format_pattern(v, "###0.0"); }
std::string F2(double v) { return format_pattern(v, "###0.00"); }
std::string F3(double v) { return format_pattern(v, "###0.000"); }
// As wide as "R.W.L. ", so that in a fixed-pitch font the plain levels at the right edge line up
// with the residual water level.
const std::string kSevenBlanks(7, ' ');

// A row whose gamma[0] is zero counts as unused; both the layer loops and bottom_of rely on this.
bool present(const DosouRow& row) { return row.gamma[0] > 0; }

// The effective unit weight of a label "γ'=".
double effective_weight(const DosouRow& row, std::int16_t calc_mode, const FuryokuValues& f) {
  // The mode switches the starting weight and the deduction together: gamma[1] goes with the port
  // values, gamma[0] with the river values. In mode 0 a sandy row with gamma[1] 20 and port_sand
  // 10 gives 10.
  const bool clay = row.soil_kind == DosouRow::kClayey;
  if (calc_mode == 0) return row.gamma[1] - (clay ? f.port_clay : f.port_sand);
  return row.gamma[0] - (clay ? f.river_clay : f.river_sand);
}

// The bottom of row i: the top of the next row when that is present, else B.
template <class Rows>
double bottom_of(const Rows& rows, std::size_t i, double lower_limit) {
  // Only the row directly below is examined. If it is unused, the layer reaches down to the limit
  // even when a later row is in use.
  return i + 1 < rows.size() && present(rows[i + 1]) ? rows[i + 1].top_level : lower_limit;
}

}  // namespace

void SchematicLists::add_Mse(const SchematicLine& line) {
  if (lines.size() < SCHEMATIC_LIST_CAPACITY) lines.push_back(line);
}

void SchematicLists::add_Mmo(SchematicText text) {
  if (texts.size() >= SCHEMATIC_LIST_CAPACITY) return;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only first bytes are counted. The
    // cut falls just before the 65th character and never splits one.
    if ((static_cast<unsigned char>(text.text[i]) & 0xC0) != 0x80 && chars++ == kTextCharacters) {
      text.text.resize(i);
      break;
    }
  }
  texts.push_back(std::move(text));
}

double residual_water_level(const DesignData& data) {
  const auto& s = data.SekkeiJk;
  const double hwl = s.water_levels[0], lwl = s.water_levels[1];
  // With H.W.L. 2.0 and L.W.L. 0.5, mode 0 gives 0.5 + 2/3 * 1.5 = 1.5 and mode 1 gives 2.0, the
  // high water level itself. Other modes take the level entered as the third value.
  switch (s.residual_water_mode) {
    case 0: return lwl + (2.0 / 3.0) * (hwl - lwl);
    case 1: return lwl + (hwl - lwl);
    default: return s.water_levels[2];
  }
}

SchematicLists build_schematic_lists(const DesignData& data, std::int16_t calc_mode, const FuryokuValues& buoyancy,
                                     int situation) {
  SchematicLists out;
  const auto& s = data.SekkeiJk;
  const auto& land = data.DosouJk.active_layers;
  const auto& sea = data.DosouJk.passive_layers;
  // Selects the surcharges and the seabed level; water levels and soil layers are the same for
  // both situations.
  const std::size_t st = situation == 1 ? 1 : 0;
  const double G = land[0].top_level, B = s.calc_bottom_level, T = s.superstructure_top;
  // The ground line runs as far landward as the ground lies above the calculation bottom, and the
  // seabed line as far seaward as the wall is high. Ground at 3 and bottom at -10 give 13 m.
  const double Lg = G - B, Ls = T - B;
  const double t = std::tan(s.seabed_slope * kPi / 180.0);
  const double qa = s.surcharge_active[st], qp = s.surcharge_passive[st];
  const double HWL = s.water_levels[0], LWL = s.water_levels[1], D = s.seabed_level[st];
  auto line = [&](double x1, double y1, double x2, double y2, std::int16_t colour, std::int16_t style) {
    out.add_Mse({x1, y1, x2, y2, colour, style});
  };
  auto text = [&](std::int16_t kind, double y, std::int16_t colour, std::string words) {
    out.add_Mmo({kind, y, colour, std::move(words)});
  };

  line(0, G, Lg, G, kGreen, kSolid);
  text(999, G, kGreen, kSevenBlanks + F2(G));
  if (qa > 0) {
    // The surcharge is drawn as a dotted box a tenth of its value high, so 10 gives a box of 1 m.
    const double h = 0.1 * qa;
    line(0, G + h, Lg, G + h, kWhite, kDotted);
    line(0, G, 0, G + h, kWhite, kDotted);
    line(Lg, G, Lg, G + h, kWhite, kDotted);
  }
  line(-E, HWL, 0, HWL, kCyan, kDotted);
  text(-999, HWL, kYellow, "H.W.L. " + F2(HWL));
  line(-E, LWL, 0, LWL, kCyan, kDotted);
  text(-999, LWL, kYellow, "L.W.L. " + F2(LWL));
  const double R = residual_water_level(data);
  line(E, R, 0, R, kCyan, kDotted);
  text(999, R, kYellow, "R.W.L. " + F2(R));
  // A positive slope makes the seabed fall away from the wall: with D at -5, Ls of 15 and 10
  // degrees, the outer end lies near -7.64.
  const double P = D - Ls * t;
  line(0, D, -Ls, P, kGreen, kSolid);
  text(-999, D, kYellow, "D.L. " + F2(D));
  if (qp > 0) {
    const double h = 0.1 * qp;
    line(0, D + h, -Ls, P + h, kWhite, kDotted);
    line(0, D, 0, D + h, kWhite, kDotted);
    line(-Ls, P, -Ls, P + h, kWhite, kDotted);
  }
  line(-E, B, E, B, kRed, kSolid);
  text(-999, B, kGreen, F2(B));
  text(999, B, kGreen, kSevenBlanks + F2(B));

  bool first = true;
  for (std::size_t i = 0; i < land.size(); ++i) {
    const DosouRow& row = land[i];
    if (!present(row)) continue;
    // The first layer in use gets no boundary line or level text, since the ground line already
    // marks the top.
    if (!first) {
      line(0, row.top_level, E, row.top_level, kRed, kDotted);
      text(999, row.top_level, kGreen, kSevenBlanks + F2(row.top_level));
    }
    first = false;
    // The label lines of a layer share its middle level; their kind later spreads them vertically.
    // A layer from 3 to -2 is labelled around 0.5.
    const double ym = (row.top_level + bottom_of(land, i, B)) / 2;
    text(1, ym, kMagenta, "γ =" + F3(row.gamma[0]));
    text(2, ym, kMagenta, "γ'=" + F3(effective_weight(row, calc_mode, buoyancy)));
    switch (row.soil_kind) {
      case DosouRow::kClayey:
        text(3, ym, kMagenta, "Ｃ =" + F3(row.strength[2]) + "Ｚ");
        text(4, ym, kMagenta, "   +" + F3(row.strength[1]));
        break;
      case DosouRow::kCPhi:
        text(3, ym, kMagenta, "Φ =" + F1(row.strength[0]));
        text(4, ym, kMagenta, "Ｃ =" + F3(row.strength[2]) + "Ｚ");
        text(5, ym, kMagenta, "   +" + F3(row.strength[1]));
        break;
      case DosouRow::kSandy:
      case DosouRow::kSolidified:
        text(3, ym, kMagenta, "Φ =" + F1(row.strength[0]));
        break;
      default:
        break;
    }
  }

  first = true;
  for (std::size_t i = 0; i < sea.size(); ++i) {
    const DosouRow& row = sea[i];
    if (!present(row)) continue;
    const double bottom = bottom_of(sea, i, B);
    // A layer that ends at or above the seabed has no soil left on this side, so it is skipped and
    // does not count as the first.
    if (!(bottom < D)) continue;
    if (!first) {
      line(0, row.top_level, -E, row.top_level, kRed, kDotted);
      text(-999, row.top_level, kGreen, F2(row.top_level));
    }
    // The first layer shown is cut off by the seabed, so its middle is taken from D. With D at -5
    // and a bottom of -9 the labels stand at -7. The flag may be cleared only after this line.
    const double ym = ((first ? D : row.top_level) + bottom) / 2;
    first = false;
    text(-1, ym, kMagenta, "γ =" + F3(row.gamma[0]));
    text(-2, ym, kMagenta, "γ'=" + F3(effective_weight(row, calc_mode, buoyancy)));
    if (row.soil_kind == DosouRow::kSandy) {
      text(-3, ym, kMagenta, "Φ =" + F1(row.strength[0]));
    } else {
      text(-3, ym, kMagenta, "Ｃ =" + F3(row.strength[2]) + "Ｚ");
      text(-4, ym, kMagenta, "   +" + F3(row.strength[1]));
    }
  }

  line(0, T, 0, B, kWhite, kSolid);
  text(0, T, kWhite, F2(T));
  text(6, s.tie_level, kWhite, F2(s.tie_level) + " ﾀｲ材");
  return out;
}

SchematicView fit_schematic_view(const SchematicLists& lists) {
  if (lists.lines.empty()) return {};
  // Starting with the limits reversed lets the first real level replace both.
  double ymin = E, ymax = -E;
  for (const SchematicLine& l : lists.lines) {
    for (double y : {l.y1, l.y2}) {
      if (y == E || y == -E) continue;
      if (y > ymax) ymax = y;
      if (y < ymin) ymin = y;
    }
  }
  const double r = ymax - ymin;
  // Levels from -10 to 3 give a range of 13, a height of 15.6, a top of 4.3 and a left edge of
  // -7.8, which leaves 1.3 m free above and below.
  double h = 1.2 * r, w = h;
  SchematicView v;
  v.top = ymax + 0.1 * r;
  v.left = -w / 2;
  // Lines all on one level would give a zero size, by which the pixel conversion divides.
  if (h == 0) h = 1;
  if (w == 0) w = 1;
  v.width = w;
  v.height = -h;
  v.centre_x = (v.left + (v.left + w)) / 2;
  v.centre_y = (v.top + (v.top - h)) / 2;
  return v;
}

}  // namespace kpz
