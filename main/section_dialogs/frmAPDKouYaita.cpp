/*
 * Lets the user edit the steel sheet piles of YaitaCatalogue in a grid and hands the result to
 * store_sheet_pile_rows on OK. The constructor builds the grid and then loads it; an import later
 * replaces both the grid and present_, the list the edited rows are compared with. The folder must
 * be set before the form is used, because storing rereads the catalogue from it.
 */
#include "main/section_dialogs/frmAPDKouYaita.h"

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

// Serves two purposes: the import's file dialog starts here, and OK rereads the catalogue from
// here. It is shared by all instances of the form, and show_frmAPDKouYaita sets it before building
// one.
std::filesystem::path g_folder;

constexpr int kDataRows = 30;
const char* const kHeaders[] = {"No", "矢板名称", "断面二次ﾓｰﾒﾝﾄ(cm4/m)", "断面係数(cm3/m)", "矢板の幅(mm)",
                                "断面積(cm2/m)"};
constexpr int kWidths[] = {500, 2000, 1400, 1400, 1400, 1400};
// The display pattern of each column. The same patterns stand as literals where set_kouyaita_grd
// formats its rows, so a change of decimals has to be made in both places.
const char* const kPatterns[] = {"", "", "#0", "#0", "#0", "#0.0"};

}  // namespace

frmAPDKouYaita::frmAPDKouYaita(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  // The third and fifth columns of buttons and widths do not matter here, but the handler order
  // does: import, OK, cancel, help.
  grid_ = build_section_dialog(*this, {"frmAPDKouYaita", kCaption, kWidths, 100, 12},
                               {[this] { cmdImport_Click(); }, [this] { cmdOk_Click(); },
                                [this] { cmdCancel_Click(); }, [this] { cmdHelp_Click(); }});
  Form_Load();
}

void frmAPDKouYaita::SetPath(const std::filesystem::path& folder) { g_folder = folder; }

void frmAPDKouYaita::Form_Load() {
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  // The list kept for comparison and the list shown are fetched separately and may differ, as they
  // may after an import.
  present_ = user_sheet_piles(YaitaCatalogue, false);
  set_kouyaita_grd(user_sheet_piles(YaitaCatalogue, true));
}

void frmAPDKouYaita::set_kouyaita_grd(const std::vector<SheetPileRow>& rows) {
  QvxFlg& g = *grid_;
  // Drawing is switched off while the grid is rebuilt and must be switched on again at the end, so
  // this method has no early return.
  g.Redraw(false);
  g.ClearGrid();
  // More sections than the grid's rows (a larger import) get rows of their own.
  g.RowCount(1 + std::max<int>(kDataRows, static_cast<int>(rows.size())));
  g.ColCount(6);
  g.HeaderRows(1);
  g.HeaderCols(1);
  g.RowHeightOf(0, 800);
  for (int c = 0; c < 6; ++c) {
    g.ColWidthOf(c, kWidths[c]);
    g.CellText(0, c, QString::fromUtf8(kHeaders[c]));
    if (c > 0) g.ColNumberFormat(c, kPatterns[c]);
  }
  g.GridStyle(4);
  g.ColAlign(0, 4);
  g.NumberRows(true, 0);
  g.GridId("KouYaita");
  const int first = g.HeaderRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SheetPileRow& row = rows[r];
    // With one header row, rows[0] lands in grid row 1 and is numbered 1. An area of 153.04
    // appears as 153.0, and that text is what OK reads back.
    const QStringList cells = {QString::number(r + 1),
                               QString::fromStdString(std::string(trim_blanks(row.name, " "))),
                               format_number(row.i, "#0"),
                               format_number(row.z, "#0"),
                               format_number(row.width, "#0"),
                               format_number(row.area, "#0.0")};
    g.AddRowText(first + static_cast<int>(r), cells.join('\t'));
  }
  g.Redraw(true);
}

bool frmAPDKouYaita::cmdOk_Click() {
  QvxFlg& g = *grid_;
  g.CommitEdit();
  // Checks the four numeric columns, from the second moment of area to the sectional area, before
  // any row is collected.
  if (!section_rows_possible(g, {2, 3, 4, 5})) return false;
  const int first = g.HeaderRows();
  std::vector<SheetPileRow> rows;
  for (int r = first; r <= g.LastUsedRow(); ++r) {
    bool blank = true;
    // Starts at column 1, since the number in column 0 says nothing about whether the user filled
    // the row.
    for (int c = 1; c < 6; ++c) blank = blank && blank_text(g.CellText(r, c));
    // A wholly empty row between sections is no section.
    if (blank) continue;
    SheetPileRow row;
    // A quote or a line break in a name would break its record in the files.
    row.name = catalogue_name_32(clean_project_text(g.CellText(r, 1).toStdString()));
    row.i = leading_number(g.CellText(r, 2));
    row.z = leading_number(g.CellText(r, 3));
    row.width = leading_number(g.CellText(r, 4));
    row.area = leading_number(g.CellText(r, 5));
    rows.push_back(row);
  }
  // The reread is passed as a function, so the storing helper decides when it runs. A false result
  // returns before accept(), which keeps the dialog and its edits open.
  if (!store_sheet_pile_rows(rows, present_, YaitaCatalogue, [] { return read_kouyaita_cat(g_folder); }, false, "鋼矢板"))
    return false;
  accept();
  return true;
}

void frmAPDKouYaita::cmdCancel_Click() { reject(); }

void frmAPDKouYaita::cmdHelp_Click() { open_dialog_help(kHelpPage); }

void frmAPDKouYaita::cmdImport_Click() {
  auto file = open_file_dialog(this, "ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ",
                               {{"追加鋼矢板ﾃﾞｰﾀﾌｧｲﾙ (*.kyt)", {"kyt"}}, {"旧追加鋼矢板ﾃﾞｰﾀﾌｧｲﾙ (kouyaita.apd)", {"apd"}}},
                               g_folder);
  if (!file) return;
  // Both file types of the dialog go through the same reader; the false flag asks for steel piles,
  // where the PC dialog passes true.
  SheetPileImport imported = read_sheet_pile_import(*file, false);
  if (!imported.error.empty()) {
    section_error_box("ファイルを読み込めません。\n" + imported.error);
    return;
  }
  const std::vector<SheetPileRow> shown = numbered_rows(imported.rows);
  // The room check counts the rows to be shown, not all the imported ones, and comes before
  // present_ changes, so a refusal leaves the current grid usable.
  if (!imported_rows_fit(*file, static_cast<int>(shown.size()), installed_entries(YaitaCatalogue), kSheetPileCapacity,
                         "鋼矢板"))
    return;
  present_ = imported.rows;
  set_kouyaita_grd(shown);
}

// The result is true just when cmdOk_Click ran through to its end, whether by script or by the
// user; a refused scripted "OK" gives false.
bool show_frmAPDKouYaita(QWidget* owner) {
  frmAPDKouYaita::SetPath(AppState.program_folder);
  frmAPDKouYaita form(owner);
  if (auto answer = scripted_form_answer(frmAPDKouYaita::kCaption, "Cancel"))
    return *answer == "OK" && form.cmdOk_Click();
  return form.exec() == QDialog::Accepted;
}

}  // namespace kpz
