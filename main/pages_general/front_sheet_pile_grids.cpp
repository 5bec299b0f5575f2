// The reference-moment depth grid (front wall and anchorage) and the steel pipe
// sheet-pile grid of the front wall.
#include <algorithm>
#include <array>

#include <QString>
#include <QStringList>

#include "main/pages/page_kit.h"
#include "main/pages_general/front_sheet_pile.h"
#include "main/widgets/number_text.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

// Fills and stores two grids through paired routines: a set routine lays the grid out and writes
// record values as formatted text, and its put routine commits a pending edit and parses the cells
// back. Each pair must agree on the column order, and the pipe pair also on the joint texts, since
// a joint is a code in the record and a text in the grid. Depth rows keep their positions, gaps
// included, while pipe rows are packed to the front in both directions.
constexpr int kDepthRows = kMaxMomentLevels;

// Joint texts by code; the drop-down list offers them in another order.
const char* const kJointTexts[] = {"継手有効間隔入力", "二港湾型(L-T型) [L-65×65×8]", "パイプ型(P-T型)", "パイプ型(P-P型)",
                                   "二港湾型(L-T型) [L-75×75×9]", "二港湾型(L-T型) [L-100×75×10]"};
// Each choice must be spelled exactly as its entry in kJointTexts. The store finds the code by
// comparing whole texts, so a choice that differs by one character would be stored as code 1.
const char* const kJointChoices =
    "二港湾型(L-T型) [L-65×65×8]|二港湾型(L-T型) [L-75×75×9]|二港湾型(L-T型) [L-100×75×10]|パイプ型(P-T型)|"
    "パイプ型(P-P型)|継手有効間隔入力";
constexpr int kPipeRows = 6;

// Both sizes must reach 0.001 for a row to count; a diameter without a thickness makes an empty
// row.
bool present(const KokanYaitaRow& row) { return row.diameter >= 0.001 && row.thickness >= 0.001; }

}  // namespace

// The position in kJointTexts is the stored code, so reordering that table would change the
// meaning of saved records. The bound 6 is repeated in set_kokanyaita_grd.
std::int16_t joint_code_of(const QString& text) {
  for (int code = 0; code < 6; ++code)
    if (text == QString::fromUtf8(kJointTexts[code])) return static_cast<std::int16_t>(code);
  return 1;
}

void set_optposm_grd(QvxFlg& grid, std::int16_t count, const std::array<double, kMomentLevelSize>& levels) {
  // The count comes from the record and is limited to the array before it is used as an index: -1
  // shows no depth, and a count above kMomentLevelSize shows kMomentLevelSize.
  const int shown = std::clamp<int>(count, 0, kMomentLevelSize);
  // A file may hold more depths than the usual rows: the grid grows to show them all.
  reset_grid(grid, 1 + std::max(kDepthRows, shown), 2, 250);
  grid.ColWidthOf(0, 500);
  grid.ColWidthOf(1, 1100);
  grid.CellText(0, 0, "No");
  grid.CellText(0, 1, "深度 (m)");
  grid.ColNumberFormat(1, "#0.000");
  grid.GridStyle(4);
  grid.ColAlign(0, 4);
  grid.NumberRows(true, 0);
  grid.GridId("OptPosM");
  for (int i = 0; i < shown; ++i)
    grid.AddRowText(grid.HeaderRows() + i,
                    QString::number(i + 1) + "\t" + format_number(levels[static_cast<std::size_t>(i)], "#0.000"));
  grid.Redraw(true);
}

void put_optposm_grd(QvxFlg& grid, std::int16_t& count, std::array<double, kMomentLevelSize>& levels) {
  grid.CommitEdit();
  // With one header row and row 3 the last used, 3 - 1 + 1 = 3 depths are stored. The clamp keeps
  // the count within the array.
  const int used = std::clamp(grid.LastUsedRow() - grid.HeaderRows() + 1, 0, kMomentLevelSize);
  count = static_cast<std::int16_t>(used);
  // Entries from used onward keep their old values, so readers must go by count.
  for (int i = 0; i < used; ++i)
    levels[static_cast<std::size_t>(i)] = leading_number(grid.CellText(grid.HeaderRows() + i, 1));
}

void set_kokanyaita_grd(QvxFlg& grid, const std::array<KokanYaitaRow, kPileRowSize>& rows) {
  static const GridColumn columns[] = {{"No", 500, ""},
                                       {"外径 (mm)", 900, "#0.0"},
                                       {"厚さ (mm)", 900, "#0.0"},
                                       {"矢板の継手", 3000, ""},
                                       {"継手の有効間隔 (mm)", 900, "#0.0"},
                                       {"断面二次ﾓｰﾒﾝﾄ(cm4/m)", 1400, "#0"},
                                       {"断面係数(cm3/m)", 1400, "#0"},
                                       {"断面積(cm2/m)", 1400, "#0.0"}};
  reset_grid(grid, 1 + kPipeRows, 8, 800);
  lay_out_columns(grid, columns);
  grid.GridStyle(4);
  grid.ColAlign(0, 4);
  grid.ColAlign(3, 4);
  grid.NumberRows(true, 0);
  grid.ColEditKind(3, 1);
  grid.ColChoices(3, QString::fromUtf8(kJointChoices));
  // Every joint text except code 0, where the effective spacing is typed in, locks the spacing
  // cell in column 4.
  for (int code : {1, 4, 5, 2, 3}) grid.LockCellsWhen(4, 3, QString::fromUtf8(kJointTexts[code]));
  grid.GridId("KokanYaita");
  int n = 0;
  for (int r = 0; r < kPipeRows; ++r) {
    const KokanYaitaRow& row = rows[static_cast<std::size_t>(r)];
    if (!present(row)) continue;
    ++n;
    // A code outside 0 to 5 leaves the joint cell empty, which the store then turns into code 1.
    const QString joint =
        row.joint_type >= 0 && row.joint_type < 6 ? QString::fromUtf8(kJointTexts[row.joint_type]) : QString();
    const QStringList cells{QString::number(n),
                            format_number(row.diameter, "#0.0"),
                            format_number(row.thickness, "#0.0"),
                            joint,
                            format_number(row.joint_spacing, "#0.0"),
                            format_number(row.i, "#0"),
                            format_number(row.z, "#0"),
                            format_number(row.area, "#0.0")};
    grid.AddRowText(grid.HeaderRows() + n - 1, cells.join('\t'));
  }
  grid.Redraw(true);
}

void put_kokanyaita_grd(QvxFlg& grid, std::array<KokanYaitaRow, kPileRowSize>& rows) {
  grid.CommitEdit();
  // The rows are cleared before packing, so those left over after a deletion do not keep old
  // piles. Unused rows get joint code 1, not the default of the type.
  for (int r = 0; r < kPipeRows; ++r) {
    rows[static_cast<std::size_t>(r)] = KokanYaitaRow{};
    rows[static_cast<std::size_t>(r)].joint_type = 1;
  }
  int kept = 0;
  for (int j = 0; j < kPipeRows; ++j) {
    const int r = grid.HeaderRows() + j;
    if (r >= grid.RowCount()) break;
    const double diameter = leading_number(grid.CellText(r, 1));
    const double thickness = leading_number(grid.CellText(r, 2));
    // These are the limits of present(), so fill and store skip the same rows. If only grid rows 1
    // and 3 are complete, they become entries 0 and 1.
    if (!(diameter >= 0.001 && thickness >= 0.001)) continue;
    KokanYaitaRow& row = rows[static_cast<std::size_t>(kept++)];
    row.diameter = diameter;
    row.thickness = thickness;
    row.joint_type = joint_code_of(grid.CellText(r, 3));
    row.joint_spacing = leading_number(grid.CellText(r, 4));
    row.i = leading_number(grid.CellText(r, 5));
    row.z = leading_number(grid.CellText(r, 6));
    row.area = leading_number(grid.CellText(r, 7));
  }
}

}  // namespace kpz
