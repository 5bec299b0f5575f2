/*
 * Edits the user's prestressed concrete sheet piles of PcYaitaCatalogue in a grid where the kind
 * chosen in a row decides which strength cells apply. Loading or importing fills the grid and
 * present_ together, and OK reads the grid into rows, keeping the strength values that belong to
 * each row's kind. The rows, present_ and a function that rereads the catalogue from the set
 * folder then go to store_sheet_pile_rows, whose success closes the dialog.
 */
#include "main/section_dialogs/frmAPDPCYaita.h"

#include <QPushButton>
#include <QScreen>

#include "main/catalogues/frmGamma.h"
#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/model/projectfile_items.h"
#include "main/widgets/number_text.h"
#include "main/section_dialogs/section_dialog_frame.h"
#include "main/widgets/qvx_flg.h"
#include "platform/desktop.h"
#include "platform/form_script.h"
#include "platform/msgbox.h"
#include "platform/text_tools.h"

namespace kpz {
namespace {

// Must be set before OK as well as before an import, since the catalogue is reread from this
// folder when the rows are stored.
std::filesystem::path g_folder;

constexpr int kDataRows = 30;
// Sizes the three column tables and bounds the loops, but the cell indices in cmdOk_Click and the
// lock rules are written as plain numbers and must be moved by hand if a column is inserted.
constexpr int kColumns = 10;
const char* const kHeaders[kColumns] = {"No",
                                        "矢板名称",
                                        "断面二次ﾓｰﾒﾝﾄ(cm4/m)",
                                        "断面係数(cm3/m)",
                                        "種別",
                                        "ひび割れﾓｰﾒﾝﾄ(kN･m/m)",
                                        "断面耐力(曲げ)使用限界状態(kN･m/m)",
                                        "断面耐力(曲げ)終局限界状態(kN･m/m)",
                                        "矢板の幅(mm)",
                                        "断面積(cm2/m)"};
constexpr int kWidths[kColumns] = {500, 2000, 1400, 1400, 1000, 1400, 1400, 1400, 1400, 1400};
const char* const kPatterns[kColumns] = {"", "", "#0", "#0", "", "#0.000", "#0.0", "#0.0", "#0", "#0.0"};
// The index is the stored pc_kind: 0 for JIS piles, 1 for harbour piles. The choice list and the
// lock rules repeat these texts, and OK compares against the second one, so all of them have to
// stay identical.
const char* const kKinds[] = {"JIS矢板", "港湾矢板"};

}  // namespace

frmAPDPCYaita::frmAPDPCYaita(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  grid_ = build_section_dialog(*this, {"frmAPDPCYaita", kCaption, kWidths, 100, 12},
                               {[this] { cmdImport_Click(); }, [this] { cmdOk_Click(); },
                                [this] { cmdCancel_Click(); }, [this] { cmdHelp_Click(); }});
  Form_Load();
}

void frmAPDPCYaita::SetPath(const std::filesystem::path& folder) { g_folder = folder; }

void frmAPDPCYaita::Form_Load() {
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  // present_ holds what the edited rows are compared with at OK, so it is set along with the grid
  // here and in the import.
  present_ = user_sheet_piles(PcYaitaCatalogue, false);
  set_pcyaita_grd(user_sheet_piles(PcYaitaCatalogue, true));
}

void frmAPDPCYaita::set_pcyaita_grd(const std::vector<SheetPileRow>& rows) {
  QvxFlg& g = *grid_;
  g.Redraw(false);
  g.ClearGrid();
  g.RowCount(1 + std::max<int>(kDataRows, static_cast<int>(rows.size())));
  g.ColCount(kColumns);
  g.HeaderRows(1);
  g.HeaderCols(1);
  g.RowHeightOf(0, 800);
  for (int c = 0; c < kColumns; ++c) {
    g.ColWidthOf(c, kWidths[c]);
    g.CellText(0, c, QString::fromUtf8(kHeaders[c]));
    if (c > 0) g.ColNumberFormat(c, kPatterns[c]);
  }
  g.GridStyle(4);
  g.ColAlign(0, 4);
  g.ColAlign(4, 4);
  // Column 4 takes its value from the list set on the next line, whose entries are separated by a
  // bar.
  g.ColEditKind(4, 1);
  g.ColChoices(4, "JIS矢板|港湾矢板");
  // Harbour piles carry capacities instead of a cracking moment, JIS piles the reverse.
  g.LockCellsWhen(5, 4, "港湾矢板");
  g.LockCellsWhen(6, 4, "JIS矢板");
  g.LockCellsWhen(7, 4, "JIS矢板");
  g.NumberRows(true, 0);
  g.GridId("PCYaita");
  const int first = g.HeaderRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SheetPileRow& row = rows[r];
    // A kind other than 0 or 1 would index past kKinds, so it gives an empty cell instead. If the
    // cell is left empty, OK stores the row as kind 0.
    const QString kind = row.pc_kind == 0 || row.pc_kind == 1 ? QString::fromUtf8(kKinds[row.pc_kind]) : QString();
    const QStringList cells = {QString::number(r + 1),
                               QString::fromStdString(std::string(trim_blanks(row.name, " "))),
                               format_number(row.i, "#0"),
                               format_number(row.z, "#0"),
                               kind,
                               format_number(row.cracking_moment, "#0.000"),
                               format_number(row.capacity_sls, "#0.0"),
                               format_number(row.capacity_uls, "#0.0"),
                               format_number(row.width, "#0"),
                               format_number(row.area, "#0.0")};
    g.AddRowText(first + static_cast<int>(r), cells.join('\t'));
  }
  g.Redraw(true);
}

bool frmAPDPCYaita::cmdOk_Click() {
  QvxFlg& g = *grid_;
  g.CommitEdit();
  // Covers the columns that both kinds use. Columns 5 to 7 are left out because which of them
  // applies depends on the row's kind.
  if (!section_rows_possible(g, {2, 3, 8, 9})) return false;
  std::vector<SheetPileRow> rows;
  for (int r = g.HeaderRows(); r <= g.LastUsedRow(); ++r) {
    bool blank = true;
    // The kind column counts as well, so a row with nothing but a kind chosen is not blank and is
    // collected as a section.
    for (int c = 1; c < kColumns; ++c) blank = blank && blank_text(g.CellText(r, c));
    if (blank) continue;  // a wholly empty row is no section
    SheetPileRow row;
    row.name = catalogue_name_32(clean_project_text(g.CellText(r, 1).toStdString()));
    row.i = leading_number(g.CellText(r, 2));
    row.z = leading_number(g.CellText(r, 3));
    // Anything but the exact harbour text counts as a JIS pile.
    row.pc_kind = g.CellText(r, 4) == QString::fromUtf8(kKinds[1]) ? 1 : 0;
    // Reads the strength cells of the row's own kind and leaves the others at the defaults of
    // SheetPileRow. If a JIS row with 45.000 in column 5 is switched to harbour, the 45.000 is
    // ignored and columns 6 and 7 are taken.
    if (row.pc_kind == 0) {
      row.cracking_moment = leading_number(g.CellText(r, 5));
    } else {
      row.capacity_sls = leading_number(g.CellText(r, 6));
      row.capacity_uls = leading_number(g.CellText(r, 7));
    }
    row.width = leading_number(g.CellText(r, 8));
    row.area = leading_number(g.CellText(r, 9));
    rows.push_back(row);
  }
  // The true flag marks the rows as PC piles. On false the function returns before accept(), so
  // the grid keeps what the user typed.
  if (!store_sheet_pile_rows(rows, present_, PcYaitaCatalogue, [] { return read_pcyaita_cat(g_folder); }, true, "PC矢板"))
    return false;
  accept();
  return true;
}

void frmAPDPCYaita::cmdCancel_Click() { reject(); }

void frmAPDPCYaita::cmdHelp_Click() { open_dialog_help(kHelpPage); }

void frmAPDPCYaita::cmdImport_Click() {
  auto file = open_file_dialog(this, "ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ",
                               {{"追加PC矢板ﾃﾞｰﾀﾌｧｲﾙ (*.pcy)", {"pcy"}}, {"旧追加PC矢板ﾃﾞｰﾀﾌｧｲﾙ (pcyaita.apd)", {"apd"}}},
                               g_folder);
  if (!file) return;
  SheetPileImport imported = read_sheet_pile_import(*file, true);
  if (!imported.error.empty()) {
    section_error_box("ファイルを読み込めません。\n" + imported.error);
    return;
  }
  // What the user sees is the list from numbered_rows, while present_ below receives every
  // imported row.
  const std::vector<SheetPileRow> shown = numbered_rows(imported.rows);
  if (!imported_rows_fit(*file, static_cast<int>(shown.size()), installed_entries(PcYaitaCatalogue), kSheetPileCapacity,
                         "PC矢板"))
    return;
  // From here the import replaces the earlier comparison list and any unsaved edits in the grid;
  // cancelling still leaves the catalogue as it was.
  present_ = imported.rows;
  set_pcyaita_grd(shown);
}

// The folder is set first because the form relies on it. Without a scripted answer, exec() waits
// until the user accepts or cancels.
bool show_frmAPDPCYaita(QWidget* owner) {
  frmAPDPCYaita::SetPath(AppState.program_folder);
  frmAPDPCYaita form(owner);
  if (auto answer = scripted_form_answer(frmAPDPCYaita::kCaption, "Cancel"))
    return *answer == "OK" && form.cmdOk_Click();
  return form.exec() == QDialog::Accepted;
}

}  // namespace kpz
