/*
 * Lays out a table of soil layers in a grid and reads it back into packed layer records. Codes and
 * texts are converted through two lists in which a text's position is its code. Bearing columns
 * appear for grids other than the sea grid when the anchorage is coupled piles; where they are
 * absent, the reader carries the stored bearing rows along instead. Rows without both unit weights
 * are left out when filling and when storing, and the reader hands back the new layer count.
 */
#include "main/pages_general/soil_layer_grid.h"

#include <QString>
#include <QStringList>

#include "main/pages/page_kit.h"
#include "main/widgets/number_text.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

// Positions are stored as codes, 粘性土 being 1 for example, so inserting or reordering texts would
// change what stored records mean.
const QStringList kKindTexts{"砂質土", "粘性土", "ｃ－φ", "固化材"};
const QStringList kPushTexts{"支○負×", "支○負○", "支持層", "支×負×", "支×負○"};

// Layouts take columns from the front, so the three bearing columns have to stay last.
// put_dosou_grd reads cells by these same positions.
const GridColumn kColumns[] = {
    {"No", 500, nullptr},
    {"層上限の標高(m)", 900, "#0.00"},
    {"土質", 700, ""},
    {"単位体積重量[湿潤](kN/m3)", 1200, "#0.000"},
    {"単位体積重量[飽和](kN/m3)", 1200, "#0.000"},
    {"内部摩擦角(度)", 800, "#0.0"},
    {"粘着基準面での粘着力 C0(kN/m2)", 1200, "#0.000"},
    {"粘着勾配\u3000K", 1200, "#0.000"},
    {"N値(回)", 700, "#0.0"},
    {"負の周面摩擦[押し込み杭]", 1200, ""},
    {"負の周面摩擦[引き抜き杭]", 1200, ""},
};

// A code outside the list gives a blank text instead of a read past its end.
QString kind_text(std::int16_t code) { return code >= 0 && code < kKindTexts.size() ? kKindTexts[code] : QString(); }

QString push_text(std::int16_t code) { return code >= 0 && code < kPushTexts.size() ? kPushTexts[code] : QString(); }

// The pull-out pile offers three conditions: codes 1 and 4 show as 0 and 3.
QString pull_text(std::int16_t code) {
  if (code == 1) return kPushTexts[0];
  if (code == 4) return kPushTexts[3];
  return push_text(code);
}

// An unknown text gives 0: a code must never come from another layer's row.
std::int16_t code_of(const QString& text, const QStringList& texts) {
  const auto index = texts.indexOf(text);
  return index < 0 ? 0 : static_cast<std::int16_t>(index);
}

// Reads the pull-out texts back as 0, 2 or 3. Because codes 1 and 4 share their texts with 0 and
// 3, a row shown from code 1 is stored as 0 and one from code 4 as 3.
std::int16_t pull_code_of(const QString& text) {
  if (text == kPushTexts[2]) return 2;
  if (text == kPushTexts[3]) return 3;
  return 0;
}

QString number(double value, const char* pattern) { return format_number(value, pattern); }

double cell_number(const QvxFlg& grid, int row, int column) { return leading_number(grid.CellText(row, column)); }

}  // namespace

// A row with just one of the two weights counts as empty. put_dosou_grd applies the same limit to
// the cells it reads.
bool layer_present(const DosouRow& row) { return row.gamma[0] >= 0.0001 && row.gamma[1] >= 0.0001; }

// Uses the anchorage type at the time of the call, so the answer may differ between laying out a
// grid and storing it.
bool has_bearing_columns(std::int16_t grid_number) {
  return grid_number != kSeaGrid && design_data().SekkeiJk.anchorage_type == SekkeiJkRecord::kCoupledPiles;
}

void set_dosou_grd(std::int16_t grid_number, QvxFlg& grid, const LayerRows& layers, const BearingRows& bearing) {
  const bool bearing_columns = has_bearing_columns(grid_number);
  const int columns = bearing_columns ? 11 : 8;
  reset_grid(grid, 16, columns, 800);
  lay_out_columns(grid, std::span(kColumns).first(static_cast<std::size_t>(columns)));
  grid.GridStyle(4);
  grid.ColAlign(0, 4);
  grid.ColAlign(2, 4);
  grid.ColEditKind(2, 1);
  if (bearing_columns) {
    grid.ColAlign(9, 4);
    grid.ColAlign(10, 4);
    grid.ColEditKind(9, 1);
    grid.ColEditKind(10, 1);
  }
  grid.ColChoices(2, grid_number == kLandGrid ? "砂質土|粘性土|固化材" : "砂質土|粘性土");
  if (bearing_columns) {
    grid.ColChoices(9, "支○負×|支○負○|支持層|支×負×|支×負○");
    grid.ColChoices(10, "支○負×|支持層|支×負×");
  }
  // The locks match what put_dosou_grd reads: it skips column 5 for 粘性土, and columns 6 and 7 for
  // 砂質土 and 固化材.
  grid.LockCellsWhen(5, 2, "粘性土");
  grid.LockCellsWhen(6, 2, "砂質土");
  grid.LockCellsWhen(7, 2, "砂質土");
  grid.LockCellsWhen(6, 2, "固化材");
  grid.LockCellsWhen(7, 2, "固化材");
  grid.NumberRows(true, 0);
  grid.GridId("Dosou");

  // n numbers the layers shown, while i stays the record index that layers and bearing share. If
  // record 1 is empty, record 2 appears as number 2.
  int n = 0;
  for (int i = 0; i < kMaxLayers; ++i) {
    const DosouRow& layer = layers[i];
    if (!layer_present(layer)) continue;
    ++n;
    QStringList cells{QString::number(n),
                      number(layer.top_level, "#0.00"),
                      kind_text(layer.soil_kind),
                      number(layer.gamma[0], "#0.000"),
                      number(layer.gamma[1], "#0.000"),
                      number(layer.strength[0], "#0.0"),
                      number(layer.strength[1], "#0.000"),
                      number(layer.strength[2], "#0.000")};
    if (bearing_columns)
      cells << number(bearing[i].n_value, "#0.0") << push_text(bearing[i].nsf_push) << pull_text(bearing[i].nsf_pull);
    grid.AddRowText(grid.HeaderRows() + n - 1, cells.join('\t'));
  }
  grid.Redraw(true);
}

void put_dosou_grd(std::int16_t grid_number, QvxFlg& grid, LayerRows& layers, BearingRows& bearing,
                   std::int16_t& count) {
  grid.CommitEdit();
  // A grid laid out before the anchorage type became coupled piles has no
  // bearing columns to read: its layers keep their stored bearing rows.
  const bool bearing_columns = has_bearing_columns(grid_number) && grid.ColCount() >= 11;
  // The copy is needed because bearing is overwritten from the front while old rows still have to
  // be read from their former places.
  const BearingRows before = bearing;
  int kept = 0;
  std::array<bool, kLayerRowSize> moved{};
  // Clears and packs in one pass: kept does not exceed j here, so a record is cleared before it is
  // written and not afterwards. Strengths that the soil kind does not use therefore stay 0.
  for (int j = 0; j < kMaxLayers; ++j) {
    DosouRow& reset = layers[j];
    reset.top_level = 0;
    reset.soil_kind = 0;
    reset.gamma[0] = reset.gamma[1] = 0;
    reset.strength[0] = reset.strength[1] = reset.strength[2] = 0;
    // On entry count is the number of rows to read, and on return the number kept. Records past it
    // are cleared without looking at the grid.
    if (j >= count) continue;
    const int r = grid.HeaderRows() + j;
    const double wet = cell_number(grid, r, 3);
    const double saturated = cell_number(grid, r, 4);
    if (wet < 0.0001 || saturated < 0.0001) continue;

    DosouRow& layer = layers[kept];
    layer.top_level = cell_number(grid, r, 1);
    const auto kind = kKindTexts.indexOf(grid.CellText(r, 2));
    layer.soil_kind = kind < 0 ? 0 : static_cast<std::int16_t>(kind);
    layer.gamma[0] = wet;
    layer.gamma[1] = saturated;
    switch (layer.soil_kind) {
      case DosouRow::kClayey:
        layer.strength[1] = cell_number(grid, r, 6);
        layer.strength[2] = cell_number(grid, r, 7);
        break;
      case DosouRow::kCPhi:
        layer.strength[0] = cell_number(grid, r, 5);
        layer.strength[1] = cell_number(grid, r, 6);
        layer.strength[2] = cell_number(grid, r, 7);
        break;
      default:
        layer.strength[0] = cell_number(grid, r, 5);
        break;
    }
    // For the sea grid, bearing is left untouched.
    if (grid_number != kSeaGrid) {
      if (bearing_columns) {
        bearing[kept].n_value = cell_number(grid, r, 8);
        bearing[kept].nsf_push = code_of(grid.CellText(r, 9), kPushTexts);
        bearing[kept].nsf_pull = pull_code_of(grid.CellText(r, 10));
      } else {
        // Hidden columns: the layer's bearing row moves with it.
        bearing[kept] = before[j];
      }
      moved[j] = true;
    }
    ++kept;
  }
  // The bearing rows of dropped layers follow the kept ones, so nothing is lost
  // and a grid without gaps leaves every row where it was.
  if (grid_number != kSeaGrid && !bearing_columns) {
    // With count 3 and row 1 dropped, old rows 0 and 2 take places 0 and 1, old row 1 goes to
    // place 2, and rows from 3 on stay where they were. Each old row is placed once, so next stays
    // within the table.
    int next = kept;
    for (int j = 0; j < kMaxLayers; ++j)
      if (!moved[j] && j < count) bearing[next++] = before[j];
    for (int j = count; j < kMaxLayers && next < kMaxLayers; ++j) bearing[next++] = before[j];
  }
  count = static_cast<std::int16_t>(kept);
}

}  // namespace kpz
