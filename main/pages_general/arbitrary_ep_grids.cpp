/*
 * Moves earth-pressure tables between the stored records and the grid widget, in both directions.
 * A mode selects a list of Column descriptors, and drawing and reading back both walk that same
 * list, so a cell's heading, format and destination cannot drift apart. To read a grid, take the
 * row count from inpdat_rows_in_use, pass it to put_inpdat_grd, and store the returned number as
 * the count of both states, because the next set_inpdat_grd draws only that many rows.
 * set_inpdat_level replaces levels and counts but leaves pressures and angles alone.
 */
#include "main/pages_general/arbitrary_ep_grids.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <QStringList>

#include "main/pages/page_kit.h"
#include "main/widgets/number_text.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

enum class Field { kTop, kBottom, kPressureTop, kPressureBottom, kActiveAngle, kPassiveAngle };

// One data column: where it shows from, and whether its read-back goes into
// state 1 as well as the state it shows.
struct Column {
  const char* header;
  int width;
  const char* pattern;
  Field field;
  // Index into InpDatGroup of the table the cell is shown from. With both_states set, the
  // read-back writes state 1 as well, so such a column must have state 0 here.
  int state;
  bool both_states;
};

constexpr Column kTop{"層上限の標高(m)", 900, "#0.00", Field::kTop, 0, true};
constexpr Column kBottom{"層下限の標高(m)", 900, "#0.00", Field::kBottom, 0, true};
constexpr Column kPersistentTop{"  [永続状態]  層上限の土圧強度(kN/m2)", 1200, "#0.000", Field::kPressureTop, 0, false};
constexpr Column kPersistentBottom{
    "  [永続状態]  層下限の土圧強度(kN/m2)", 1200, "#0.000", Field::kPressureBottom, 0, false};
constexpr Column kPersistentActive{"[永続状態]主働崩壊角(度)", 1000, "#0.0", Field::kActiveAngle, 0, false};
constexpr Column kPersistentPassive{"[永続状態]受働崩壊角(度)", 1000, "#0.0", Field::kPassiveAngle, 0, false};
constexpr Column kVariableTop{"  [変動状態]  層上限の土圧強度(kN/m2)", 1200, "#0.000", Field::kPressureTop, 1, false};
constexpr Column kVariableBottom{
    "  [変動状態]  層下限の土圧強度(kN/m2)", 1200, "#0.000", Field::kPressureBottom, 1, false};
constexpr Column kVariableActive{"[変動状態]主働崩壊角(度)", 1000, "#0.0", Field::kActiveAngle, 1, false};
constexpr Column kVariablePassive{"[変動状態]受働崩壊角(度)", 1000, "#0.0", Field::kPassiveAngle, 1, false};
constexpr Column kTractionTop{"層上限の土圧強度(kN/m2)", 1200, "#0.000", Field::kPressureTop, 0, true};
constexpr Column kTractionBottom{"層下限の土圧強度(kN/m2)", 1200, "#0.000", Field::kPressureBottom, 0, true};

// Columns 1 onward of the four layouts.
constexpr Column kLayoutA[] = {
    kTop,         kBottom,         kPersistentTop,  kPersistentBottom, kPersistentActive, kPersistentPassive,
    kVariableTop, kVariableBottom, kVariableActive, kVariablePassive};
constexpr Column kLayoutB[] = {kTop, kBottom, kPersistentTop, kPersistentBottom, kVariableTop, kVariableBottom};
constexpr Column kLayoutC[] = {kTop, kBottom, kPersistentActive, kPersistentPassive, kVariableActive, kVariablePassive};
constexpr Column kLayoutD[] = {kTop, kBottom, kTractionTop, kTractionBottom};

// Grid 0 arrives as mode 1 and gets layout A with ten columns; grids 9 and 10 arrive as modes 10
// and 11 and get D. Every mode not named here, such as 2 or 6, falls through to B. The arrays have
// static storage, so the returned span stays valid.
std::span<const Column> layout_of(int mode) {
  if (mode == 1) return kLayoutA;
  if (mode == 3) return kLayoutC;
  if (mode == 10 || mode == 11) return kLayoutD;
  return kLayoutB;
}

// Returns a reference so that one mapping serves both reading and writing. The row is not checked:
// k must lie in 0 .. kInpDatRowSize - 1. The passive angle leaves the switch and is returned at
// the end, which gives every path a return value.
double& field_of(InpDatTable& table, int k, Field field) {
  switch (field) {
    case Field::kTop:
      return table.level[k][0];
    case Field::kBottom:
      return table.level[k][1];
    case Field::kPressureTop:
      return table.pressure[k][0];
    case Field::kPressureBottom:
      return table.pressure[k][1];
    case Field::kActiveAngle:
      return table.active_angle[k];
    case Field::kPassiveAngle:
      break;
  }
  return table.passive_angle[k];
}

// Borrows the mapping of the writable overload. It returns a copy, so no writable reference to a
// const table gets out.
double field_of(const InpDatTable& table, int k, Field field) {
  return field_of(const_cast<InpDatTable&>(table), k, field);
}

// Clears all six fields, including those the current layout has no column for. A table stored
// through layout D therefore ends with zero angles.
void zero_row(InpDatTable& table, int k) {
  for (Field field : {Field::kTop, Field::kBottom, Field::kPressureTop, Field::kPressureBottom, Field::kActiveAngle,
                      Field::kPassiveAngle})
    field_of(table, k, field) = 0;
}

}  // namespace

// Grids 0, 5, 6 and 9 are the four kinds of grid_set_a, and 1, 7, 8 and 10 those of grid_set_b, so
// the numbers are not consecutive within a set. An index outside 0 .. 9 lands on the last group.
InpDatGroup& inpdat_group(NdatsJkRecord& ndats, int grid) {
  switch (grid) {
    case 0:
      return ndats.grid_set_a[NdatsJkRecord::kCharacteristic];
    case 1:
      return ndats.grid_set_b[NdatsJkRecord::kCharacteristic];
    case 2:
      return ndats.grid_c;
    case 3:
      return ndats.grid_d;
    case 4:
      return ndats.grid_e;
    case 5:
      return ndats.grid_set_a[NdatsJkRecord::kDesignEmbedment];
    case 6:
      return ndats.grid_set_a[NdatsJkRecord::kDesignStress];
    case 7:
      return ndats.grid_set_b[NdatsJkRecord::kDesignEmbedment];
    case 8:
      return ndats.grid_set_b[NdatsJkRecord::kDesignStress];
    case 9:
      return ndats.grid_set_a[NdatsJkRecord::kDesignTraction];
    default:
      return ndats.grid_set_b[NdatsJkRecord::kDesignTraction];
  }
}

const InpDatGroup& inpdat_group(const NdatsJkRecord& ndats, int grid) {
  return inpdat_group(const_cast<NdatsJkRecord&>(ndats), grid);
}

void set_inpdat_grd(QvxFlg& grid, const InpDatGroup& group, int mode) {
  const std::span<const Column> columns = layout_of(mode);
  // The records hold 16 rows, the grid 15 data rows: a 16th stored row gets a row of its own.
  const int count = std::clamp<int>(group[0].count, 0, kInpDatRowSize);
  // The total includes the heading row: 3 stored rows give 16 grid rows, 16 stored rows give 17.
  // The extra column is the row number in column 0, which is why column c takes its descriptor
  // from columns[c - 1].
  reset_grid(grid, std::max(16, count + 1), static_cast<int>(columns.size()) + 1, 800);
  grid.ColWidthOf(0, 500);
  for (int c = 1; c <= static_cast<int>(columns.size()); ++c) grid.ColWidthOf(c, columns[c - 1].width);
  grid.CellText(0, 0, "No");
  for (int c = 1; c <= static_cast<int>(columns.size()); ++c) grid.CellText(0, c, columns[c - 1].header);
  for (int c = 1; c <= static_cast<int>(columns.size()); ++c) grid.ColNumberFormat(c, columns[c - 1].pattern);
  grid.GridStyle(4);
  grid.ColAlign(0, 4);
  grid.NumberRows(true, 0);
  grid.GridId("InpDat");
  // The count of state 0 governs both states: the variable-state columns of line k come from row k
  // of state 1, whatever count that table has.
  for (int k = 0; k < count; ++k) {
    QStringList cells{QString::number(k + 1)};
    for (const Column& column : columns)
      cells << format_number(field_of(group[column.state], k, column.field), column.pattern);
    grid.AddRowText(grid.HeaderRows() + k, cells.join('\t'));
  }
  grid.Redraw(true);
}

int put_inpdat_grd(QvxFlg& grid, InpDatGroup& group, int rows, int mode) {
  const std::span<const Column> columns = layout_of(mode);
  // Text still in the cell editor must reach its cell before the cells are read.
  grid.CommitEdit();
  int kept = 0;
  for (int k = 0; k < kInpDatRowSize; ++k) {
    // Clearing row k cannot hurt rows already kept, because those have indexes below kept, and
    // kept never exceeds k. Rows past the end of the grid are cleared too, so no old values remain
    // behind the new count.
    zero_row(group[0], k);
    zero_row(group[1], k);
    if (k >= rows) continue;
    const int row = grid.HeaderRows() + k;
    const double top = leading_number(grid.CellText(row, 1));
    const double bottom = leading_number(grid.CellText(row, 2));
    // Written as a negated comparison so that a NaN difference also drops the row. Dropped rows
    // close up: with 3.0/1.0, a blank row and 1.0/-2.0, the third line is stored at index 1 and
    // the result is 2.
    if (!(std::fabs(top - bottom) >= 0.001)) continue;
    for (int c = 1; c <= static_cast<int>(columns.size()); ++c) {
      const Column& column = columns[c - 1];
      const double value = leading_number(grid.CellText(row, c));
      field_of(group[column.state], kept, column.field) = value;
      if (column.both_states) field_of(group[1], kept, column.field) = value;
    }
    ++kept;
  }
  return kept;
}

int inpdat_rows_in_use(QvxFlg& grid) {
  // Done before counting, so that a value being typed into a new last row counts as used. With one
  // heading row and a last used row of 5, the result is 5.
  grid.CommitEdit();
  return grid.LastUsedRow() - grid.HeaderRows() + 1;
}

void set_inpdat_level(const std::array<DosouRow, kLayerRowSize>& layers, int layer_count, double bottom_level,
                      InpDatGroup& group) {
  const int n = std::min(layer_count, kLayerRowSize);
  // At least one row is made: with no layers, it runs from layers[0].top_level down to
  // bottom_level.
  const int m = n > 0 ? n : 1;
  for (int state = 0; state < 2; ++state) {
    InpDatTable& table = group[state];
    table.level[0][0] = layers[0].top_level;
    // Each boundary is written twice, as bottom of the row above and top of its own row. Tops 3, 1
    // and -2 with a lower limit of -10 give 3/1, 1/-2 and -2/-10.
    for (int i = 1; i < n; ++i) {
      table.level[i - 1][1] = layers[i].top_level;
      table.level[i][0] = layers[i].top_level;
    }
    table.level[m - 1][1] = bottom_level;
    table.count = static_cast<std::int16_t>(m);
  }
}

}  // namespace kpz
