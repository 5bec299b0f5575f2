// The pile grids of the anchorage page: steel pipe piles and H-steel piles, six
// rows each. A row is kept when its dimensions are given; the stored rows close up.
#include <limits>

#include <QString>
#include <QStringList>

#include "main/pages/page_kit.h"
#include "main/pages_general/anchorage.h"
#include "main/widgets/number_text.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

// The limit lies well under the 0.1 step that "#0.0" shows, so a displayed 0.1 counts as given,
// while zero, a negative number and NaN do not.
bool given(double dimension) { return dimension >= 0.001; }
bool present(const KokanKuiRow& row) { return given(row.diameter) && given(row.thickness); }
bool present(const HKuiRow& row) {
  return given(row.height) && given(row.width) && given(row.web) && given(row.flange);
}

// Resets the grid to one header row plus the pile rows, so it has to run before any row text is
// added. Column 0 is left to the row number, which is why the store reads from column 1.
void lay_out(QvxFlg& grid, std::span<const GridColumn> columns, const char* id) {
  reset_grid(grid, 1 + kPileRowsInUse, static_cast<int>(columns.size()), 800);
  lay_out_columns(grid, columns);
  grid.GridStyle(4);
  grid.ColAlign(0, 4);
  grid.NumberRows(true, 0);
  grid.GridId(id);
}

// I and Z of one H-steel pile: a text that is no number, or none that fits, gives 0.
std::int32_t int32_of(const QString& text) { return to_int32_half_even(leading_number(text)).value_or(0); }

}  // namespace

void set_kokankui_grd(QvxFlg& grid, const std::array<KokanKuiRow, kPileRowSize>& rows) {
  static const GridColumn columns[] = {{"No", 500, ""},
                                   {"外径 (mm)", 900, "#0.0"},
                                   {"厚さ (mm)", 900, "#0.0"},
                                   {"断面二次ﾓｰﾒﾝﾄ(cm4)", 1400, "#0"},
                                   {"断面係数(cm3)", 1400, "#0"}};
  lay_out(grid, columns, "KokanKui");
  int n = 0;
  for (int r = 0; r < kPileRowsInUse; ++r) {
    const KokanKuiRow& row = rows[static_cast<std::size_t>(r)];
    // Rows that are not present leave no gap: with only rows 0 and 2 given, they appear as No 1
    // and No 2. The screen position therefore follows n and not r.
    if (!present(row)) continue;
    ++n;
    // The cells must stand in the order of the columns above, because put_kokankui_grd reads them
    // back by column number 1 to 4.
    const QStringList cells{QString::number(n), format_number(row.diameter, "#0.0"),
                            format_number(row.thickness, "#0.0"), format_number(row.i, "#0"),
                            format_number(row.z, "#0")};
    grid.AddRowText(grid.HeaderRows() + n - 1, cells.join('\t'));
  }
  grid.Redraw(true);
}

void put_kokankui_grd(QvxFlg& grid, std::array<KokanKuiRow, kPileRowSize>& rows) {
  // Ends an edit still open in a cell before the cells are read, so that the text being typed is
  // part of what gets stored.
  grid.CommitEdit();
  // The kept rows are written from index 0 upwards. Without this clearing, deleting one of three
  // piles would leave the old third row behind the two kept ones.
  for (int r = 0; r < kPileRowsInUse; ++r) rows[static_cast<std::size_t>(r)] = KokanKuiRow{};
  int kept = 0;
  for (int j = 0; j < kPileRowsInUse; ++j) {
    const int r = grid.HeaderRows() + j;
    if (r >= grid.RowCount()) break;
    const double diameter = leading_number(grid.CellText(r, 1));
    const double thickness = leading_number(grid.CellText(r, 2));
    if (!given(diameter) || !given(thickness)) continue;
    // The slot is taken only after the dimension test, so kept grows by one per stored pile and
    // never passes j.
    KokanKuiRow& row = rows[static_cast<std::size_t>(kept++)];
    row.diameter = diameter;
    row.thickness = thickness;
    row.i = leading_number(grid.CellText(r, 3));
    row.z = leading_number(grid.CellText(r, 4));
  }
}

void set_hkui_grd(QvxFlg& grid, const std::array<HKuiRow, kPileRowSize>& rows) {
  static const GridColumn columns[] = {{"No", 500, ""},
                                       {"高さＨ (mm)", 900, "#0.0"},
                                       {"幅Ｂ (mm)", 900, "#0.0"},
                                       {"ｳｴﾌﾞ長 t1 (mm)", 900, "#0.0"},
                                       {"ﾌﾗﾝｼﾞ長 t2 (mm)", 900, "#0.0"},
                                       {"断面二次ﾓｰﾒﾝﾄ I (cm4)", 1200, "#0"},
                                       {"断面係数 Z (cm3)", 1200, "#0"}};
  lay_out(grid, columns, "HKui");
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  grid.ColIntegerRange(5, low, high);
  grid.ColIntegerRange(6, low, high);
  int n = 0;
  for (int r = 0; r < kPileRowsInUse; ++r) {
    const HKuiRow& row = rows[static_cast<std::size_t>(r)];
    if (!present(row)) continue;
    ++n;
    const QStringList cells{QString::number(n),
                            format_number(row.height, "#0.0"),
                            format_number(row.width, "#0.0"),
                            format_number(row.web, "#0.0"),
                            format_number(row.flange, "#0.0"),
                            QString::number(row.i),
                            QString::number(row.z)};
    grid.AddRowText(grid.HeaderRows() + n - 1, cells.join('\t'));
  }
  grid.Redraw(true);
}

void put_hkui_grd(QvxFlg& grid, std::array<HKuiRow, kPileRowSize>& rows) {
  grid.CommitEdit();
  for (int r = 0; r < kPileRowsInUse; ++r) rows[static_cast<std::size_t>(r)] = HKuiRow{};
  int kept = 0;
  for (int j = 0; j < kPileRowsInUse; ++j) {
    const int r = grid.HeaderRows() + j;
    if (r >= grid.RowCount()) break;
    // Filled as a local first, so that the same present() test as in the fill decides on it before
    // a slot in rows is used up.
    HKuiRow row;
    row.height = leading_number(grid.CellText(r, 1));
    row.width = leading_number(grid.CellText(r, 2));
    row.web = leading_number(grid.CellText(r, 3));
    row.flange = leading_number(grid.CellText(r, 4));
    if (!present(row)) continue;
    // A text that does not fit gives 0 here, but the row is still stored, since the dimensions
    // alone decide whether it is kept.
    row.i = int32_of(grid.CellText(r, 5));
    row.z = int32_of(grid.CellText(r, 6));
    rows[static_cast<std::size_t>(kept++)] = row;
  }
}

}  // namespace kpz
