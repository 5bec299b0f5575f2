#pragma once
// Drawing laid-out sheets with QPainter: on screen, on a printer and into a PDF.
// The painter's logical unit is 0.01 mm from the sheet's top-left corner.

#include <QByteArray>
#include <QStringList>

#include <optional>

#include "standins/PGSHOW/layout.h"

class QPainter;
class QPagedPaintDevice;

namespace kpz::pgshow {

inline constexpr double kUnitsPerMm = 100.0;

// The fixed-pitch CJK fonts of the sheets, preferred first.
QStringList sheet_font_families();

// Scales the painter so that one logical unit is 0.01 mm at the given device resolution.
void use_sheet_units(QPainter& painter, double device_dots_per_inch);

void render_sheet(QPainter& painter, const Sheet& sheet, const SheetGeometry& geometry = {});

// Paints sheets first..last (from 1) on a paged device, one A4 page each. False when painting fails.
bool paint_sheets(QPagedPaintDevice& device, const Document& document, int first, int last);

// The whole report as a PDF; nullopt when it cannot be made.
std::optional<QByteArray> document_pdf(const Document& document);

}  // namespace kpz::pgshow
