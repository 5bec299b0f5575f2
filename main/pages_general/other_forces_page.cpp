/*
 * Shows and reads back two tables of horizontal forces. Filling copies the records that count into
 * consecutive grid rows, and storing copies the rows that count back into consecutive records, so
 * gaps close in both directions. Both use force_present as their test, and the page routines tie
 * grid 0 to the persistent forces and grid 1 to the seismic forces of the shared design data.
 */
#include "main/pages_general/other_forces_page.h"

#include <cmath>

#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>

#include "main/model/projectfile_items.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/title_box.h"
#include "main/widgets/number_text.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

constexpr int kNameColumn = 1;
constexpr int kForceColumn = 2;
constexpr int kHeightColumn = 3;
constexpr const char* kNumberPattern = "#0.000";

QvxFlg* grid_of(const QWidget& form, int index) { return member<QvxFlg>(&form, "qvxflg_sonota_gairyoku", index); }

// The empty name goes through the same fitting as a typed one, so cleared and used records hold
// names of the same form.
SonotaPRow cleared_row() {
  SonotaPRow row;
  row.name = fit_characters("", SonotaPRow::kNameWidth);
  return row;
}

}  // namespace

bool force_present(double force) { return std::fabs(force) >= 0.001; }

QString force_name_refusal(const QString& name) {
  // Trailing spaces are dropped before counting, so a short name padded with spaces is not refused
  // for its length.
  QString trimmed = name;
  while (trimmed.endsWith(' ')) trimmed.chop(1);
  if (trimmed.size() > SonotaPRow::kNameWidth) return "外力名称は20文字以内で入力してください.";
  if (!title_text_storable(trimmed)) return "外力名称に使用できない文字が含まれています.";
  return {};
}

void set_sonotap_grd(QvxFlg& grid, const ForceRows& records) {
  reset_grid(grid, 4, 4, 800);
  const int widths[4] = {500, 3000, 900, 900};
  for (int c = 0; c < 4; ++c) grid.ColWidthOf(c, widths[c]);
  const char* const headers[4] = {"No", "外力名称", "水平力(kN/m)", "作用高さ(m)"};
  for (int c = 0; c < 4; ++c) grid.CellText(0, c, headers[c]);
  grid.ColNumberFormat(kForceColumn, kNumberPattern);
  grid.ColNumberFormat(kHeightColumn, kNumberPattern);
  grid.GridStyle(4);
  grid.ColAlign(0, 4);
  grid.NumberRows(true, 0);
  grid.GridId("SonotaP");
  grid.set_text_check(kNameColumn, force_name_refusal);

  int n = 0;
  for (int i = 0; i < kMaxForces; ++i) {
    const SonotaPRow& record = records[i];
    if (!force_present(record.force)) continue;
    ++n;
    // With one header row and forces in records 0 and 2, n becomes 1 and then 2, which gives grid
    // rows 1 and 2 with no empty row between them.
    const int row = grid.HeaderRows() + n - 1;
    // The name goes into its cell on its own: a tab or line break in a name read
    // from a file must not split the row text into other cells.
    const QStringList cells{QString::number(n), QString(), format_number(record.force, kNumberPattern),
                            format_number(record.height, kNumberPattern)};
    grid.AddRowText(row, cells.join('\t'));
    grid.CellText(row, kNameColumn, QString::fromStdString(fit_characters(record.name, SonotaPRow::kNameWidth)));
    // Names are read from the left, as a typed name stands.
    if (QTableWidgetItem* cell = grid.item(row, kNameColumn)) cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  grid.Redraw(true);
}

void put_sonotap_grd(QvxFlg& grid, ForceRows& records) {
  // An edit still open has to be committed first, or the cell text read below could be the old
  // one.
  grid.CommitEdit();
  int k = 0;
  // Clearing and packing share one loop. This works because k does not exceed j here, so a record
  // is cleared before it is written and not afterwards. With forces in rows 0 and 2, row 0 goes to
  // record 0, row 2 to record 1, and record 2 stays cleared.
  for (int j = 0; j < kMaxForces; ++j) {
    records[j] = cleared_row();
    const int row = grid.HeaderRows() + j;
    const double force = leading_number(grid.CellText(row, kForceColumn));
    if (!force_present(force)) continue;
    SonotaPRow& record = records[k];
    record.name = fit_characters(grid.CellText(row, kNameColumn).toStdString(), SonotaPRow::kNameWidth);
    record.force = force;
    record.height = leading_number(grid.CellText(row, kHeightColumn));
    ++k;
  }
}

void build_other_forces_page(const PageHost& host) {
  QWidget& form = *host.window;
  QWidget* f = add_sub_tab(tab_gm(form, 7), "その他外力", "fra_sgm7_0");
  const char* const states[2] = {"永続状態", "変動状態"};
  for (int k = 0; k < 2; ++k) {
    // The frames start at 8 and 160; with a height of 144 this leaves a gap of 8 between them.
    QGroupBox* frame = frame_at(f, "fra_gm17", k, states[k], px(8, 8 + 152 * k, 376, 144));
    QvxFlg* grid = grid_at(frame, member_name("qvxflg_sonota_gairyoku", k), px(10, 22, 358, 116));
    // Gives the grid its headings, formats and name check before the page is first filled.
    set_sonotap_grd(*grid, {});
  }
  QLabel* note = label_at(f, "lbl_gm17", 18,
                          "※本システムでは、その他外力が作用     する場合と作用しない場合の計算を      "
                          "同時に行うことはできません.本項目      を設定した場合、常に作用するものと    "
                          "して計算を行います.",
                          px(400, 16, 230, 100));
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  add_help_button(host, f, 35);
}

// Lays out both grids again from the records, so edits that were not stored are replaced.
void set_gairyoku_jk(QWidget& form) {
  const GairyokuJkRecord& g = design_data().GairyokuJk;
  if (QvxFlg* grid = grid_of(form, 0)) set_sonotap_grd(*grid, g.persistent_forces);
  if (QvxFlg* grid = grid_of(form, 1)) set_sonotap_grd(*grid, g.seismic_forces);
}

// A missing grid leaves its records as they are instead of clearing them.
void put_gairyoku_jk(QWidget& form) {
  GairyokuJkRecord& g = design_data().GairyokuJk;
  if (QvxFlg* grid = grid_of(form, 0)) put_sonotap_grd(*grid, g.persistent_forces);
  if (QvxFlg* grid = grid_of(form, 1)) put_sonotap_grd(*grid, g.seismic_forces);
}

}  // namespace kpz
