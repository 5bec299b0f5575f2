/*
 * Paints laid-out sheets through QPainter and turns a whole document into PDF bytes in memory.
 * document_pdf sets up a PDF device and gives it to paint_sheets, which opens one page per sheet,
 * scales the painter to sheet units and calls render_sheet. That draws the frame, then the
 * character rows, then the figures over them. Positions come from SheetGeometry in millimetres and
 * are converted just before drawing, so the drawing helpers need a painter that is already scaled
 * and don't depend on the device's resolution.
 */
#include "standins/PGSHOW/render.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cmath>

#include "platform/textio.h"
#include "reports/common/markup.h"

namespace kpz::pgshow {
namespace {

double u(double mm) { return mm * kUnitsPerMm; }

// The pixel size counts sheet units, not device dots, because the painter is already scaled. It is
// rounded to a whole number and kept at 1 or more, since Qt rejects a pixel size of zero.
QFont sheet_font(double em_mm, bool bold = false) {
  QFont font;
  font.setFamilies(sheet_font_families());
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(u(em_mm)))));
  font.setBold(bold);
  return font;
}

// Draws one character into its cells (width half-width columns of cell_mm each),
// squeezed when the font's advance is wider, centred when narrower.
void draw_in_cells(QPainter& painter, const QString& ch, double x_mm, double baseline_mm, double cells_mm) {
  // Measures with the painter's current font, so the caller has to set the font first.
  const QFontMetricsF metrics(painter.font());
  const double advance = metrics.horizontalAdvance(ch);
  const double room = u(cells_mm);
  if (advance <= 0) return;
  painter.save();
  painter.translate(u(x_mm), u(baseline_mm));
  // The 1% allowance keeps rounding in the font size from squeezing glyphs that really fit. Only
  // the width shrinks: an advance twice the room is scaled by 0.5 across and keeps its height.
  if (advance > room * 1.01) {
    painter.scale(room / advance, 1);
    painter.drawText(QPointF(0, 0), ch);
  } else {
    painter.drawText(QPointF((room - advance) / 2, 0), ch);
  }
  painter.restore();
}

// Box-drawing characters are drawn as lines from the cell's centre to its edges,
// so table rules run unbroken across cells and lines whatever the font does.
// Arms up, right, down, left: 0 none, 1 light, 2 heavy.
struct BoxArms {
  char32_t code;
  int up, right, down, left;
};
// The numbers follow the field order, so {0x251D, 1, 2, 1, 0} has light arms up and down, a heavy
// one to the right and none to the left. A character not listed here is drawn with the font like
// ordinary text.
constexpr BoxArms kBoxArms[] = {
    {0x2500, 0, 1, 0, 1}, {0x2501, 0, 2, 0, 2}, {0x2502, 1, 0, 1, 0}, {0x2503, 2, 0, 2, 0}, {0x250C, 0, 1, 1, 0},
    {0x250F, 0, 2, 2, 0}, {0x2510, 0, 0, 1, 1}, {0x2513, 0, 0, 2, 2}, {0x2514, 1, 1, 0, 0}, {0x2517, 2, 2, 0, 0},
    {0x2518, 1, 0, 0, 1}, {0x251B, 2, 0, 0, 2}, {0x251C, 1, 1, 1, 0}, {0x251D, 1, 2, 1, 0}, {0x2520, 2, 1, 2, 0},
    {0x2523, 2, 2, 2, 0}, {0x2524, 1, 0, 1, 1}, {0x2525, 1, 0, 1, 2}, {0x2528, 2, 0, 2, 1}, {0x252B, 2, 0, 2, 2},
    {0x252C, 0, 1, 1, 1}, {0x252F, 0, 2, 1, 2}, {0x2530, 0, 1, 2, 1}, {0x2533, 0, 2, 2, 2}, {0x2534, 1, 1, 0, 1},
    {0x2537, 1, 2, 0, 2}, {0x2538, 2, 1, 0, 1}, {0x253B, 2, 2, 0, 2}, {0x253C, 1, 1, 1, 1}, {0x253F, 1, 2, 1, 2},
    {0x2542, 2, 1, 2, 1}, {0x254B, 2, 2, 2, 2},
};

// Returns null for text that is not exactly one UTF-16 unit, which includes the empty string and
// characters outside the basic plane; the caller then draws it as text.
const BoxArms* box_arms(const std::string& ch) {
  const QString text = QString::fromStdString(ch);
  if (text.size() != 1) return nullptr;
  const char32_t code = text.at(0).unicode();
  for (const auto& arms : kBoxArms)
    if (arms.code == code) return &arms;
  return nullptr;
}

// Takes only the colour from the painter's pen and leaves its own pen behind, so the caller has to
// set the pen again.
void draw_box_character(QPainter& painter, const BoxArms& arms, double x_mm, double top_mm, double width_mm,
                        double height_mm) {
  const QPointF centre(u(x_mm + width_mm / 2), u(top_mm + height_mm / 2));
  const QPointF ends[] = {{centre.x(), u(top_mm)},
                          {u(x_mm + width_mm), centre.y()},
                          {centre.x(), u(top_mm + height_mm)},
                          {u(x_mm), centre.y()}};
  const int weights[] = {arms.up, arms.right, arms.down, arms.left};
  for (int i = 0; i < 4; ++i) {
    if (weights[i] == 0) continue;
    QPen pen(painter.pen().color(), u(weights[i] == 2 ? 0.45 : 0.18));
    // Square caps run half a pen width past both ends, which closes the corner where two arms meet
    // at the centre and overlaps the arm of the neighbouring cell.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(centre, ends[i]);
  }
}

void draw_rows(QPainter& painter, const Sheet& sheet, const SheetGeometry& g) {
  // A full-width character is as wide as two columns: 2 * 165/92, about 3.59 mm.
  const double em = 2 * g.column_mm;
  const QFont normal = sheet_font(em), bold = sheet_font(em, true), small = sheet_font(em * 0.62);
  for (int line = 0; line < kLines; ++line) {
    const Row& row = sheet.rows[line];
    // Text stands on a baseline 78% down the line, leaving the rest for descenders.
    const double baseline = g.body_top_mm + line * g.line_mm + g.line_mm * 0.78;
    painter.setPen(row.style == RowStyle::Note ? QColor(160, 0, 0) : Qt::black);
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = row.cells[column];
      // The right half of a double-width character has width 0; its left cell has already drawn
      // across both columns.
      if (cell.width == 0 || cell.ch.empty()) continue;
      if (const BoxArms* arms = box_arms(cell.ch)) {
        const QColor colour = painter.pen().color();
        draw_box_character(painter, *arms, g.left_mm + column * g.column_mm, g.body_top_mm + line * g.line_mm,
                           cell.width * g.column_mm, g.line_mm);
        painter.setPen(colour);
        continue;
      }
      double shift = 0;
      if (cell.shift == Shift::None) {
        painter.setFont(row.style == RowStyle::Heading0 || row.style == RowStyle::Heading1 ? bold : normal);
      } else {
        painter.setFont(small);
        // Y grows downward, so a negative shift raises: about 1.29 mm up or 0.50 mm down at this
        // em. Shifted characters use the small normal-weight font even in a bold heading.
        shift = cell.shift == Shift::Raised ? -0.36 * em : 0.14 * em;
      }
      draw_in_cells(painter, QString::fromStdString(cell.ch), g.left_mm + column * g.column_mm, baseline + shift,
                    cell.width * g.column_mm);
    }
  }
}

// Out-of-range values are clamped rather than refused: type 7 becomes dash-dot, type -1 solid, and
// pen 0 is as thin as pen 1. Qt measures dash patterns in pen widths, so thicker pens also get
// longer dashes.
QPen figure_pen(int type, int pen) {
  const double widths[] = {0.1, 0.1, 0.22, 0.45};
  QPen result(Qt::black, u(widths[std::clamp(pen, 0, 3)]));
  const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
  result.setStyle(styles[std::clamp(type, 0, 3)]);
  result.setCapStyle(Qt::FlatCap);
  return result;
}

// A figure text: each CP932 byte takes half the character width; "\U" and "\D"
// raise or lower the one character after them.
void draw_figure_text(QPainter& painter, const FigureRecord& record, QPointF at, double mm_per_unit) {
  const auto& n = record.numbers;
  // Reads the character width and height without a size check; draw_figure has already made sure
  // of four numbers. At 165/4000 mm per unit, a width of 80 gives 3.3 mm for a two-byte character
  // and 1.65 mm for a one-byte one.
  const double w = n[2] * mm_per_unit, h = n[3] * mm_per_unit;
  const int angle = n.size() > 4 ? n[4] : 0;
  if (w <= 0 || h <= 0) return;
  painter.save();
  painter.translate(at);
  // Qt turns clockwise for positive degrees, so the minus sign makes positive angles run
  // counter-clockwise. The text's start point is the pivot, because the origin was moved there
  // first.
  painter.rotate(-angle);
  painter.setPen(Qt::black);
  const QFont normal = sheet_font(h), small = sheet_font(h * 0.62);
  double x = 0;
  const std::string& text = record.text;
  Shift next = Shift::None;
  for (std::size_t i = 0; i < text.size();) {
    // A marker takes no width and holds until the next character is drawn. Of two markers in a row
    // the last one counts, and one at the end of the text has no effect.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'U' || text[i + 1] == 'D')) {
      next = text[i + 1] == 'U' ? Shift::Raised : Shift::Lowered;
      i += 2;
      continue;
    }
    const std::size_t length = report::utf8_char_length(text, i);
    const std::string ch = text.substr(i, length);
    const double cells = (cp932_byte_length(ch) >= 2 ? 2 : 1) * w / 2;
    painter.setFont(next == Shift::None ? normal : small);
    const double rise = next == Shift::Raised ? -0.4 * h : next == Shift::Lowered ? 0.15 * h : 0;
    // A blank draws nothing but still advances x and uses up a pending shift.
    if (ch != " ") draw_in_cells(painter, QString::fromStdString(ch), x, rise, cells);
    x += cells;
    next = Shift::None;
    i += length;
  }
  painter.restore();
}

// Fills a triangle with its tip on the given point, pointing away from the other end of the line.
// When both points coincide there is no direction, and the division by the length would fail, so
// nothing is drawn.
void draw_arrow_head(QPainter& painter, QPointF tip, QPointF from, double length, double half_width) {
  const QPointF d = tip - from;
  const double norm = std::hypot(d.x(), d.y());
  if (norm <= 0) return;
  const QPointF along = d / norm, across(-along.y(), along.x());
  const QPointF base = tip - along * length;
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(base + across * half_width);
  head.lineTo(base - across * half_width);
  head.closeSubpath();
  painter.fillPath(head, Qt::black);
}

void draw_figure(QPainter& painter, const PlacedFigure& placed, const SheetGeometry& g) {
  const double k = g.mm_per_unit();
  auto at = [&](int x, int y) { return QPointF(u(g.figure_x_mm(x)), u(g.figure_y_mm(placed.top_line, y))); };
  painter.save();
  // Figures are clipped to the body, so coordinates beyond it can't paint over the header, the
  // footer or the margins.
  painter.setClipRect(QRectF(QPointF(u(g.left_mm), u(g.body_top_mm)),
                             QPointF(u(g.left_mm + kColumns * g.column_mm), u(g.body_bottom_mm()))));
  // Without a brush, rectangles and triangles stay outlines and the form's text shows through;
  // arrow heads bring their own fill.
  painter.setBrush(Qt::NoBrush);
  for (const auto& r : placed.figure.records) {
    const auto& n = r.numbers;
    switch (r.kind) {
      case 'L':
        // Each kind checks its count before indexing, so a record that is too short is skipped
        // while the rest of the figure is still drawn. Later numbers are optional and have
        // defaults.
        if (n.size() < 4) break;
        painter.setPen(figure_pen(n.size() > 4 ? n[4] : 0, n.size() > 5 ? n[5] : 2));
        painter.drawLine(at(n[0], n[1]), at(n[2], n[3]));
        break;
      case 'Q':
        if (n.size() < 4) break;
        painter.setPen(figure_pen(n.size() > 4 ? n[4] : 0, n.size() > 5 ? n[5] : 3));
        // The two corners may come in any order; normalizing turns a negative width or height into
        // a proper rectangle.
        painter.drawRect(QRectF(at(n[0], n[1]), at(n[2], n[3])).normalized());
        break;
      case 'Y': {
        if (n.size() < 4) break;
        painter.setPen(figure_pen(0, 2));
        const QPointF a = at(n[0], n[1]), b = at(n[2], n[3]);
        painter.drawLine(a, b);
        // Defaults of 30 and 20 units give a head about 1.24 mm long and 0.83 mm wide; the width
        // is halved because the head is built outward from the line.
        const double length = u((n.size() > 4 ? n[4] : 30) * k), half = u((n.size() > 5 ? n[5] : 20) * k) / 2;
        draw_arrow_head(painter, b, a, length, half);
        if (n.size() > 6 && n[6] == 2) draw_arrow_head(painter, a, b, length, half);
        break;
      }
      case 'P': {
        if (n.size() < 6) break;
        painter.setPen(figure_pen(0, 2));
        const QPointF points[] = {at(n[0], n[1]), at(n[2], n[3]), at(n[4], n[5])};
        painter.drawPolygon(points, 3);
        break;
      }
      case 'K':
        if (n.size() < 4) break;
        draw_figure_text(painter, r, at(n[0], n[1]), k);
        break;
      default:
        break;
    }
  }
  painter.restore();
}

void draw_frame(QPainter& painter, const Sheet& sheet, const SheetGeometry& g) {
  const double right = g.left_mm + kColumns * g.column_mm;
  painter.setPen(Qt::black);
  painter.setFont(sheet_font(3.2));
  painter.drawText(QPointF(u(g.left_mm), u(g.body_top_mm - 4)), QString::fromStdString(sheet.project));
  painter.setFont(sheet_font(3.6, true));
  const QString title = QString::fromStdString(sheet.title);
  const double title_width = QFontMetricsF(painter.font()).horizontalAdvance(title);
  // The title ends at the right edge of the body, so its start is found by subtracting the
  // measured width, which is already in sheet units.
  painter.drawText(QPointF(u(right) - title_width, u(g.body_top_mm - 4)), title);
  painter.setPen(QPen(Qt::black, u(0.3)));
  painter.drawLine(QPointF(u(g.left_mm), u(g.body_top_mm - 2.5)), QPointF(u(right), u(g.body_top_mm - 2.5)));
  painter.setFont(sheet_font(3.2));
  const QString number = QString("- %1 -").arg(sheet.number);
  const double number_width = QFontMetricsF(painter.font()).horizontalAdvance(number);
  painter.drawText(QPointF(u(g.width_mm / 2) - number_width / 2, u(g.body_bottom_mm() + 7)), number);
}

}  // namespace

QStringList sheet_font_families() {
  // IPAGothic first: its character map has no Kangxi radicals, so the PDF's text layer
  // gives 土 and 矢 back as themselves; the Noto CJK fonts map those glyphs to
  // U+2F1F and U+2F6E. Noto stays as the fallback where IPAGothic is missing.
  return {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")};
}

// Multiplies the painter's current scale, so call it once per saved state. At 1200 dots per inch a
// millimetre becomes 1200 / 25.4, about 47.2 dots.
void use_sheet_units(QPainter& painter, double device_dots_per_inch) {
  const double scale = device_dots_per_inch / 25.4 / kUnitsPerMm;
  painter.scale(scale, scale);
}

// Expects a painter in sheet units with its origin at the paper's corner, and gives it back in the
// state it had.
void render_sheet(QPainter& painter, const Sheet& sheet, const SheetGeometry& geometry) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  draw_frame(painter, sheet, geometry);
  draw_rows(painter, sheet, geometry);
  for (const auto& figure : sheet.figures) draw_figure(painter, figure, geometry);
  painter.restore();
}

bool paint_sheets(QPagedPaintDevice& device, const Document& document, int first, int last) {
  // Has to be set before painting begins, as the first page opens with it. Zero margins put the
  // origin at the paper's corner, where the geometry measures from.
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  bool first_page = true;
  for (const auto& sheet : document.sheets) {
    if (sheet.number < first || sheet.number > last) continue;
    // Beginning to paint already opens a page, so a new one is asked for only from the second
    // printed sheet on; otherwise the output would start with a blank page.
    if (!first_page && !device.newPage()) return false;
    first_page = false;
    // Saving and restoring around each sheet keeps the scale from multiplying from page to page.
    painter.save();
    use_sheet_units(painter, device.logicalDpiX());
    render_sheet(painter, sheet);
    painter.restore();
  }
  return painter.end();
}

std::optional<QByteArray> document_pdf(const Document& document) {
  QByteArray bytes;
  {
    // The inner block destroys the writer and then the buffer before the bytes are returned. The
    // buffer is declared first because the writer uses it until its own end.
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("PGSHOW"));
    const std::string title = !document.project.empty() ? document.project
                              : document.sheets.empty() ? std::string()
                                                        : document.sheets.front().project;
    if (!title.empty()) writer.setTitle(QString::fromStdString(title));
    // Relies on sheets being numbered from 1 without gaps, so this range takes in the whole
    // document.
    if (!paint_sheets(writer, document, 1, static_cast<int>(document.sheets.size()))) return std::nullopt;
  }
  return bytes;
}

}  // namespace kpz::pgshow
