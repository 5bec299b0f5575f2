#pragma once
// The viewer's layout model: report pages, forms and figures laid out on sheets
// of 92 columns by 66 lines, without any window. Rules of the viewer:
//
// - every RPTQ*.PDT of the folder in page-number order, each starting a new A4
//   sheet; the sheet header holds the project name of the stamp line and the
//   page title, the footer the sheet number;
// - one CP932 byte is one column, each character drawn in its own cells; lines
//   are decoded before parsing ('\', '{', '}' occur as trail bytes);
// - a heading is one line and never ends a sheet; spacing comes only from the
//   writers' spacer forms; "$R n" keeps the next n printed lines on one sheet;
// - "$0" and "$1" place a block kept whole on one sheet (split only when taller
//   than a sheet), "$2" glues it to the block before; a figure placed with a form
//   is drawn over the form's lines, the block as tall as the taller;
// - a figure "46 n" spans the body width (4000 units) and n lines (6200/65 units
//   each); line types 0-3 solid, dashed, dotted, dash-dot; pens 1-3 thin to thick;
//   "$U"/"$S" ... "$Z" and "\U"/"\D" raised or lowered, markup taking no column;
// - after a sheet break inside a table the "$H" form is repeated with its fields;
//   "$H" alone and "$F" end it; a table header placement stays with the first row;
// - a form's "{NN}" marker prints the value of field NN from its column over the
//   columns after it; an unfilled marker prints blanks;
// - a missing form or figure, or a name with a folder part, prints a visible note line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/common/markup.h"

namespace kpz::pgshow {

using report::Shift;

inline constexpr int kColumns = 92;
inline constexpr int kLines = 66;
inline constexpr double kFigureUnitsPerColumn = 4000.0 / kColumns;
inline constexpr double kFigureUnitsPerLine = 6200.0 / 65.0;

struct Cell {
  std::string ch;  // one UTF-8 character; empty for a blank
  int width = 1;   // columns: 1 or 2; 0 for the right half of a double-width character
  Shift shift = Shift::None;
};

enum class RowStyle { Body, Heading0, Heading1, Heading, Note };

struct Row {
  std::vector<Cell> cells = std::vector<Cell>(kColumns);
  RowStyle style = RowStyle::Body;
};

struct FigureRecord {
  char kind = 0;  // 'L', 'K', 'Q', 'Y', 'P'
  std::vector<int> numbers;
  std::string text;  // K only
};

struct Figure {
  std::string name;
  int width_chars = 46;  // full-width characters
  int height_lines = 65;
  std::vector<FigureRecord> records;
};

struct PlacedFigure {
  int top_line = 0;
  Figure figure;
};

struct Sheet {
  int number = 0;  // from 1 over the whole report
  std::string project;
  std::string title;
  std::vector<Row> rows = std::vector<Row>(kLines);
  std::vector<PlacedFigure> figures;
};

struct Document {
  std::vector<Sheet> sheets;
  // The project's whole name, for the PDF's file name and title: the name the
  // main program wrote to CAL_FILE.INF for the run when the sheets' name (which
  // a writer may shorten) begins it, else the sheets' name.
  std::string project;
};

// Millimetres of an A4 portrait sheet. One figure unit is the same length across
// and down, so figures come out to scale: 92 columns hold 4000 units, a line 6200/65.
struct SheetGeometry {
  double width_mm = 210, height_mm = 297;
  double column_mm = 165.0 / kColumns;
  double line_mm = column_mm * kFigureUnitsPerLine / kFigureUnitsPerColumn;
  double left_mm = (210 - 165.0) / 2;
  double body_top_mm = 22;
  double mm_per_unit() const { return column_mm / kFigureUnitsPerColumn; }
  // A figure point in sheet millimetres, for a figure whose top is on the given body line.
  double figure_x_mm(double x) const { return left_mm + x * mm_per_unit(); }
  double figure_y_mm(int top_line, double y) const { return body_top_mm + top_line * line_mm + y * mm_per_unit(); }
  double body_bottom_mm() const { return body_top_mm + kLines * line_mm; }
};

// Where forms and figures are looked for: the work folder first, then the
// program folder's forms/ and figures/.
struct Sources {
  std::filesystem::path work_folder;
  std::vector<std::filesystem::path> form_folders;
  std::vector<std::filesystem::path> figure_folders;
};
Sources default_sources(const std::filesystem::path& work_folder, const std::filesystem::path& program_folder);

// A page, form or figure file larger than any report writes: the folder is not
// laid out (thrown by lay_out_folder and lay_out_pages).
struct OversizedFile {
  std::string name;
};
inline constexpr std::uintmax_t kMaxReportFileBytes = 16u * 1024 * 1024;
// A page, form or figure file that is not CP932 text of its layout (random bytes,
// UTF-16, a NUL, lines of another kind of file): the report is not laid out
// rather than printed as blanks and zeros (thrown by lay_out_folder, and by
// lay_out_pages for the forms and figures it reads). The message names the file
// and its first such line.
struct RefusedFile {
  std::string message;
};

// Lays out every page file of the work folder; the project name from its CAL_FILE.INF.
Document lay_out_folder(const Sources& sources);
// Lays out the given page files (decoded lines, taken as they are) in this order.
Document lay_out_pages(const Sources& sources,
                       const std::vector<std::pair<std::string, std::vector<std::string>>>& pages);

// Figure files from their decoded lines; never fails on garbled records.
Figure parse_figure(const std::vector<std::string>& lines);

// Writes a text with span markup into a row from a column; returns the next column.
int put_text(Row& row, int column, std::string_view text, Shift shift = Shift::None);

// The printed text of a row, trailing blanks removed (tests and the sheet list).
std::string row_text(const Row& row);

}  // namespace kpz::pgshow
