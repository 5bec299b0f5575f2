/*
 * Paints the explanatory figures of the input pages in code and returns them as pixmaps. One set
 * shows the wall with its anchorage, black on white; the other shows earth-pressure sketches and
 * formulas on black. Lettering goes through one helper, which can also note each text with its
 * rectangle, so the text functions rerun the same drawing and collect what it wrote. That
 * note-taking uses a pointer shared by the whole file, so the drawings must not run on several
 * threads at once. Coordinates are pixels, with y growing downwards.
 */
#include "main/pages_rules/rule_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace kpz {
namespace {

// Null except while texts_of runs; ordinary drawing then records nothing.
std::vector<PictureText>* g_lettering = nullptr;  // where the texts drawn are noted, when asked

// The tight rectangle is measured around a baseline at the origin, so it is shifted to where the
// text was drawn.
void letter(QPainter& p, QPointF baseline, const QString& text) {
  p.drawText(baseline, text);
  if (g_lettering) g_lettering->push_back({text, QFontMetricsF(p.font()).tightBoundingRect(text).translated(baseline)});
}

// The pixmap is thrown away; only the notes count. The pointer refers to a local vector and must
// be cleared before returning, or the next drawing would write to a vector that is gone. Calls
// cannot be nested, since the inner one would clear the pointer of the outer.
std::vector<PictureText> texts_of(const std::function<QPixmap()>& draw) {
  std::vector<PictureText> texts;
  g_lettering = &texts;
  draw();
  g_lettering = nullptr;
  return texts;
}

constexpr int kFigureWidth = 300;
constexpr int kFigureHeight = 380;

// A dimension line with arrow heads at both ends and its letter beside it.
void dimension(QPainter& p, QPointF from, QPointF to, const QString& name, QPointF text_at) {
  p.drawLine(from, to);
  auto head = [&p](QPointF tip, QPointF toward) {
    const QPointF d = toward - tip;
    // The lower limit of 1 avoids a division by zero when both ends coincide.
    const double len = std::max(1.0, std::hypot(d.x(), d.y()));
    // The head is 6 pixels long and 3 to each side. For a line from (30, 20) down to (30, 70), u
    // is (0, 6) and n is (-3, 0), so the first head has its tip at (30, 20) and its base corners
    // at (27, 26) and (33, 26).
    const QPointF u = d / len * 6.0;
    const QPointF n(-u.y() / 2, u.x() / 2);
    p.drawPolygon(QPolygonF({tip, tip + u + n, tip + u - n}));
  };
  // Both tips lie on the ends of the line and point outwards, so the measured length is from tip
  // to tip.
  head(from, to);
  head(to, from);
  letter(p, text_at, name);
}

// The level a dimension starts from: a short horizontal tick.
void level(QPainter& p, double x0, double x1, double y) { p.drawLine(QPointF(x0, y), QPointF(x1, y)); }

}  // namespace

// Layouts 0 and 1 have their own case and any other value draws the raked piles. The wall and
// dimensions a to c are common; the later letters change meaning with the layout.
QPixmap anchorage_figure(int layout) {
  QPixmap picture(kFigureWidth, kFigureHeight);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPixelSize(13);
  p.setFont(font);
  const QPen thin(Qt::black, 1);
  const QPen wall(Qt::black, 3);
  // The brush fills the arrow heads, and also turns the coping, the slab and the cap into solid
  // shapes.
  p.setBrush(Qt::black);

  // Ground behind the wall, sea in front, sea bed below.
  const double ground = 90;
  const double seabed = 300;
  const double wall_x = 70;
  p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  level(p, wall_x, 290, ground);
  level(p, 10, wall_x, seabed);
  p.setPen(QPen(Qt::blue, 1));
  level(p, 10, wall_x, 150);
  letter(p, QPointF(14, 146), "▽");

  // The front wall: coping on top, the sheet pile below, the tie.
  p.setPen(wall);
  // The coping ends at y 92, where the sheet pile begins, and dimension b is drawn to the same
  // level.
  p.drawRect(QRectF(wall_x - 8, 70, 16, 22));
  p.drawLine(QPointF(wall_x, 92), QPointF(wall_x, 360));
  const double tie_front = 110;
  p.setPen(thin);
  p.setBrush(Qt::black);
  // The dimensions a, b and c all start from the reference level at y 20 and run to the top of the
  // coping, its underside and the tie. A change to the wall above must be repeated in these
  // numbers.
  dimension(p, {30, 0 + 20}, {30, 70}, "ａ", {12, 48});
  dimension(p, {46, 20}, {46, 92}, "ｂ", {34, 104});
  level(p, 26, wall_x, 20);
  dimension(p, {96, 20}, {96, tie_front}, "ｃ", {80, 64});
  level(p, 90, 110, 20);

  const double anchor_x = 230;
  switch (layout) {
    case 0: {  // anchor sheet pile or vertical pile, tie inclined to it
      const double tie_back = 130;
      p.setPen(wall);
      p.drawLine(QPointF(anchor_x, 100), QPointF(anchor_x, 330));
      p.setPen(QPen(Qt::black, 2));
      p.drawLine(QPointF(wall_x, tie_front), QPointF(anchor_x, tie_back));
      p.setPen(thin);
      dimension(p, {anchor_x + 20, 100}, {anchor_x + 20, tie_back}, "ｄ", {anchor_x + 26, 120});
      level(p, anchor_x, anchor_x + 26, 100);
      // Qt counts arc angles in sixteenths of a degree and negative values run clockwise. The arc
      // therefore sweeps 8 degrees down from the horizontal around the front end of the tie, which
      // itself drops 20 pixels over 160, about 7 degrees.
      p.drawArc(QRectF(wall_x - 30, tie_front - 30, 60, 60), 0, -16 * 8);
      letter(p, QPointF(wall_x + 34, tie_front + 14), "ｅ");
      dimension(p, {anchor_x - 20, 20}, {anchor_x - 20, tie_back}, "ｆ", {anchor_x - 38, 70});
      level(p, anchor_x - 26, anchor_x, 20);
      break;
    }
    case 1: {  // anchor slab
      const double top = 140, bottom = 230, tie_back = 175;
      p.setPen(wall);
      p.drawRect(QRectF(anchor_x - 6, top, 12, bottom - top));
      p.setPen(QPen(Qt::black, 2));
      // The tie stops at the front face of the slab, 6 pixels before its axis.
      p.drawLine(QPointF(wall_x, tie_front), QPointF(anchor_x - 6, tie_back));
      p.setPen(thin);
      // The reference level is drawn from x 170 to 290, wide enough to meet the dimension lines at
      // 200, 250 and 274.
      level(p, anchor_x - 60, anchor_x + 60, 20);
      dimension(p, {anchor_x + 20, 20}, {anchor_x + 20, top}, "ｄ", {anchor_x + 26, 84});
      dimension(p, {anchor_x + 44, 20}, {anchor_x + 44, bottom}, "ｅ", {anchor_x + 50, 210});
      dimension(p, {anchor_x - 30, 20}, {anchor_x - 30, tie_back}, "ｆ", {anchor_x - 48, 150});
      level(p, anchor_x, anchor_x + 50, bottom);
      break;
    }
    default: {  // coupled raked piles under a cap
      const double cap_top = 100, cap_bottom = 140, cap_left = 180, cap_right = 260, tie_back = 120;
      p.setPen(wall);
      p.drawRect(QRectF(cap_left, cap_top, cap_right - cap_left, cap_bottom - cap_top));
      // The piles start 15 pixels inside the edges of the cap and spread by 35 pixels each, to x
      // 160 and x 280 at y 340.
      p.drawLine(QPointF(cap_left + 15, cap_bottom), QPointF(cap_left - 20, 340));
      p.drawLine(QPointF(cap_right - 15, cap_bottom), QPointF(cap_right + 20, 340));
      p.setPen(QPen(Qt::black, 2));
      p.drawLine(QPointF(wall_x, tie_front), QPointF(cap_left, tie_back));
      p.setPen(thin);
      level(p, 140, 290, 20);
      dimension(p, {275, 20}, {275, cap_top}, "ｄ", {280, 64});
      dimension(p, {292, 20}, {292, cap_bottom}, "ｅ", {280, 160});
      dimension(p, {cap_left, 165}, {cap_right, 165}, "ｆ", {214, 182});
      dimension(p, {150, 20}, {150, tie_back}, "ｇ", {134, 70});
      // Unlike d, e and g, this one starts at the top of the cap, so it shows only the 20 pixels
      // from there down to the tie.
      dimension(p, {166, cap_top}, {166, tie_back}, "ｈ", {152, 98});
      level(p, 160, cap_left, cap_top);
      break;
    }
  }
  letter(p, QPointF(18, seabed + 18), "海底面");
  return picture;
}

namespace {

constexpr int kListWidth = 390;
constexpr int kListHeight = 190;

// Leaves a cyan pen behind, so the caller has to set its own colour again before drawing on.
void water_mark(QPainter& p, double x, double y, const QString& name) {
  p.setPen(QPen(Qt::cyan, 1));
  p.drawLine(QPointF(x - 30, y), QPointF(x + 60, y));
  letter(p, QPointF(x - 26, y - 3), "▽");
  letter(p, QPointF(x - 12, y - 3), name);
}

// One sketch of the wall with its earth-pressure line; kink_at is the depth
// where the pressure line changes slope (the coefficient changes there).
void pressure_sketch(QPainter& p, double left, const QString& mark, double water_y, const QString& water,
                     bool air_below, double seabed_y) {
  const QPen white(Qt::white, 1);
  p.setPen(white);
  letter(p, QPointF(left, 16), mark);
  const double wall_x = left + 40;
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(QPointF(wall_x, 24), QPointF(wall_x, 176));
  p.setPen(white);
  p.drawLine(QPointF(left + 10, seabed_y), QPointF(wall_x, seabed_y));
  letter(p, QPointF(left + 2, seabed_y + 14), "海底面");
  // Pressure grows with depth; below the water level the apparent coefficient
  // steepens the line unless the air coefficient is kept on both sides.
  const double slope_above = 0.35;
  const double slope_below = air_below ? 0.35 : 0.6;
  // With the wall at x 50 and the water at y 80, the line reaches x 69.6 at the water level. Below
  // it, the steeper factor gives 127.2 at the bottom, while the unchanged one gives 103.2 and a
  // straight line with no kink.
  const double at_water = wall_x + (water_y - 24) * slope_above;
  const double at_bottom = at_water + (176 - water_y) * slope_below;
  p.drawLine(QPointF(wall_x, 24), QPointF(at_water, water_y));
  p.drawLine(QPointF(at_water, water_y), QPointF(at_bottom, 176));
  p.drawLine(QPointF(wall_x, 176), QPointF(at_bottom, 176));
  water_mark(p, wall_x + 70, water_y, water);
  p.setPen(white);
  // The lower letter must agree with the slope chosen above: k' where the line changes, k where it
  // carries on.
  letter(p, QPointF(wall_x + 4, 140), air_below ? "k" : "k'");
  letter(p, QPointF(wall_x + 4, 50), "k");
}

void formula_picture(QPainter& p) {
  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  p.setPen(Qt::white);
  letter(p, QPointF(8, 20), "（式－1）");
  p.setPen(Qt::cyan);
  // This line and the next form one expression. As a check, θ = 0 makes ζ 45 degrees, and P
  // becomes Σrh + w − 2c.
  letter(p, QPointF(20, 42), "P = (Σrh + w) sin(ζ + θ) / (cos θ sin ζ)");
  letter(p, QPointF(44, 60), "− c / (cos ζ · sin ζ)");
  letter(p, QPointF(20, 82), "ζ = tan⁻¹ √(1 − ((Σrh + 2w) / (2c)) tan θ)");
  p.setPen(Qt::white);
  letter(p, QPointF(8, 122), "（式－2）");
  p.setPen(Qt::cyan);
  letter(p, QPointF(20, 146), "P = Kc(Σrh + w)");
}

void clay_picture(QPainter& p) {
  for (int sketch = 0; sketch < 2; ++sketch) {
    // The sketches start at x 10 and 205 and are 180 wide, so the second ends at 385, inside the
    // picture width of 390.
    const double left = 10 + sketch * 195;
    p.setPen(Qt::white);
    letter(p, QPointF(left, 16), sketch == 0 ? "(1)" : "(2)");
    const double wall_x = left + 40;
    const double seabed = 40, minus10 = 150;
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(wall_x, 24), QPointF(wall_x, 180));
    p.setPen(Qt::white);
    p.drawLine(QPointF(left, seabed), QPointF(left + 180, seabed));
    // The level names end where the sketch does, clear of the next one and of the edge.
    const QFontMetricsF metrics(p.font());
    const double right = left + 180;
    letter(p, QPointF(right - metrics.horizontalAdvance("海底面"), seabed - 4), "海底面");
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.drawLine(QPointF(left, minus10), QPointF(left + 180, minus10));
    p.setPen(Qt::white);
    letter(p, QPointF(right - metrics.horizontalAdvance("海底面-10m"), minus10 - 4), "海底面-10m");
    // sand, clay, sand
    letter(p, QPointF(left + 2, 70), "砂");
    letter(p, QPointF(left + 2, 110), "粘土");
    letter(p, QPointF(left + 2, 170), "砂");
    p.setPen(Qt::cyan);
    // The sketches differ between y 80 and the -10 m level. The first line moves on from 40 to 60
    // pixels off the wall, while the second stays at 50; both end 80 pixels off at the bottom.
    if (sketch == 0) {
      p.drawLine(QPointF(wall_x + 10, seabed), QPointF(wall_x + 40, 80));
      p.drawLine(QPointF(wall_x + 40, 80), QPointF(wall_x + 60, minus10));
      p.drawLine(QPointF(wall_x + 60, minus10), QPointF(wall_x + 80, 180));
      letter(p, QPointF(wall_x + 56 - metrics.horizontalAdvance("k'=0"), minus10 + 14), "k'=0");  // left of the line
    } else {
      p.drawLine(QPointF(wall_x + 10, seabed), QPointF(wall_x + 50, 80));
      p.drawLine(QPointF(wall_x + 50, 80), QPointF(wall_x + 50, minus10));
      p.drawLine(QPointF(wall_x + 50, minus10), QPointF(wall_x + 80, 180));
    }
  }
}

}  // namespace

QPixmap img_lst1_picture(int number) {
  // Any other number gives a null pixmap, so the default case below stands for picture 4 alone.
  if (number < 1 || number > 4) return {};
  QPixmap picture(kListWidth, kListHeight);
  picture.fill(Qt::black);
  QPainter p(&picture);
  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  switch (number) {
    case 1:
      // The two sketches of a picture differ only in the flag for keeping the same coefficient
      // below the water. Here the water at y 80 lies above the sea bed at 150; in picture 2 it
      // lies below, at 165 against 120.
      pressure_sketch(p, 10, "(1)", 80, "R.W.L.", false, 150);
      pressure_sketch(p, 205, "(2)", 80, "R.W.L.", true, 150);
      break;
    case 2:
      pressure_sketch(p, 10, "(1)", 165, "L.W.L.", false, 120);
      pressure_sketch(p, 205, "(2)", 165, "L.W.L.", true, 120);
      break;
    case 3:
      formula_picture(p);
      break;
    default:
      clay_picture(p);
      break;
  }
  return picture;
}

std::vector<PictureText> anchorage_figure_texts(int layout) {
  return texts_of([layout] { return anchorage_figure(layout); });
}

// A number without a picture gives an empty list, because nothing is lettered before the early
// return.
std::vector<PictureText> img_lst1_texts(int number) {
  return texts_of([number] { return img_lst1_picture(number); });
}

}  // namespace kpz
