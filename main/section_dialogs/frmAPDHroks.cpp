/*
 * Shows the user's wales of HroksCatalogue in a grid and, on OK, turns the grid back into numbered
 * rows appended to a reread catalogue. Loading and importing each set two things together:
 * present_, the rows that numbers and selections are matched against, and the visible grid.
 * cmdOk_Click makes its checks first and replaces the catalogue and the selection flags after
 * them, putting both back if the rebuild fails.
 */
#include "main/section_dialogs/frmAPDHroks.h"

#include <QPushButton>
#include <QScreen>

#include "main/catalogues/frmGamma.h"
#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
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

std::filesystem::path g_folder;

// The least number of data rows, not a limit: 12 wales still give 31 grid rows with the header,
// while 42 wales give 43.
constexpr int kDataRows = 30;
const char* const kHeaders[] = {"No", "腹起し名称", "断面二次ﾓｰﾒﾝﾄ(cm4)", "断面係数(cm3)"};
// Indexed by column together with kHeaders, so a new column needs an entry in both, a larger
// ColCount and wider loops in set_hroks_grd and cmdOk_Click.
constexpr int kWidths[] = {500, 3400, 1400, 1400};

}  // namespace

frmAPDHroks::frmAPDHroks(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  // The handlers go in the order import, OK, cancel, help. The result of cmdOk_Click is dropped
  // here because a refusal keeps the dialog open simply by not reaching accept().
  grid_ = build_section_dialog(*this, {"frmAPDHroks", kCaption, kWidths, 90, 10},
                               {[this] { cmdImport_Click(); }, [this] { cmdOk_Click(); },
                                [this] { cmdCancel_Click(); }, [this] { cmdHelp_Click(); }});
  Form_Load();
}

void frmAPDHroks::SetPath(const std::filesystem::path& folder) { g_folder = folder; }

void frmAPDHroks::Form_Load() {
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  const auto& flags = design_data().TaiJk.wale_selected;
  present_ = user_wales(HroksCatalogue, flags, false);
  set_hroks_grd(user_wales(HroksCatalogue, flags, true));
}

void frmAPDHroks::set_hroks_grd(const std::vector<WaleRow>& rows) {
  QvxFlg& g = *grid_;
  g.Redraw(false);
  g.ClearGrid();
  g.RowCount(1 + std::max<int>(kDataRows, static_cast<int>(rows.size())));
  g.ColCount(4);
  g.HeaderRows(1);
  g.HeaderCols(1);
  g.RowHeightOf(0, 800);
  for (int c = 0; c < 4; ++c) {
    g.ColWidthOf(c, kWidths[c]);
    g.CellText(0, c, QString::fromUtf8(kHeaders[c]));
  }
  g.ColNumberFormat(1, "");
  g.ColNumberFormat(2, "#0.0");
  g.ColNumberFormat(3, "#0.0");
  g.GridStyle(4);
  g.ColAlign(0, 4);
  g.NumberRows(true, 0);
  g.GridId("Hroks");
  const int first = g.HeaderRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The cells are joined in column order, so this list must follow kHeaders. OK reads these
    // texts back, so a modulus of 1234.56 shown as 1234.6 is also stored as 1234.6.
    const QStringList cells = {QString::number(r + 1),
                               QString::fromStdString(std::string(trim_blanks(rows[r].name, " "))),
                               format_number(rows[r].i, "#0.0"), format_number(rows[r].z, "#0.0")};
    g.AddRowText(first + static_cast<int>(r), cells.join('\t'));
  }
  g.Redraw(true);
}

bool frmAPDHroks::cmdOk_Click() {
  QvxFlg& g = *grid_;
  // A cell still being edited has to reach the grid before the checks and the reading loop look at
  // it.
  g.CommitEdit();
  if (!section_rows_possible(g, {2, 3})) return false;
  std::vector<WaleRow> rows;
  for (int r = g.HeaderRows(); r <= g.LastUsedRow(); ++r) {
    // Column 0 is left out of the test because it carries the row number, which would make an
    // empty row look filled.
    bool blank = true;
    for (int c = 1; c < 4; ++c) blank = blank && blank_text(g.CellText(r, c));
    if (blank) continue;  // a wholly empty row is no wale
    WaleRow row;
    // A quote or a line break in a name would break its record in the files.
    row.name = clean_project_text(g.CellText(r, 1).toStdString());
    row.i = leading_number(g.CellText(r, 2));
    row.z = leading_number(g.CellText(r, 3));
    rows.push_back(row);
  }
  std::vector<std::string> names;
  for (const WaleRow& row : rows) names.push_back(row.name);
  if (has_duplicate(names)) {
    section_error_box("腹起し名称が重複しています。");
    return false;
  }
  // The grid shows names without their outer blanks, so a wale is recognised by
  // its name without them: an unchanged wale keeps its number and its selection.
  auto bare = [](const std::string& name) { return std::string(trim_blanks(name, " ")); };
  std::vector<std::pair<std::string, std::int16_t>> present;
  for (const WaleRow& row : present_) present.emplace_back(bare(row.name), row.number);
  std::vector<std::string> bare_names;
  for (const std::string& name : names) bare_names.push_back(bare(name));
  // One number comes back for each name, in the same order, so the loop below can pair numbers,
  // bare names and rows by index.
  auto numbers = number_rows(bare_names, present);
  if (!numbers) {
    section_error_box("追加できる腹起しは番号1から100までです。新しい腹起しに付ける番号が残っていません。");
    return false;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rows[r].number = (*numbers)[r];
    // A wale that keeps its name keeps its selection; its entry index may change.
    for (const WaleRow& before : present_)
      if (before.number > 0 && bare(before.name) == bare_names[r]) rows[r].selected = before.selected;
  }
  const int installed = installed_entries(HroksCatalogue);
  // A total equal to the capacity still fits. The installed entries count too, because the user's
  // wales share the list with them.
  if (installed + static_cast<int>(rows.size()) > kListCapacity) {
    section_error_box("表の " + std::to_string(rows.size()) + " 断面は入りません。\n" +
                      catalogue_room_text("腹起し", kListCapacity, installed));
    return false;
  }
  // Rereading the catalogue and appending to it can fail halfway, so both the record and the flags
  // are copied first. The flags variable is a reference into the design data, so assigning the
  // saved copy restores the project itself. The append is skipped when the reread fails.
  const HroksCatalogueRecord saved = HroksCatalogue;
  auto& flags = design_data().TaiJk.wale_selected;
  const auto saved_flags = flags;
  if (!read_hroks_dat() || !append_wale_rows(HroksCatalogue, flags, rows)) {
    HroksCatalogue = saved;
    flags = saved_flags;
    return false;
  }
  accept();
  return true;
}

void frmAPDHroks::cmdCancel_Click() { reject(); }

void frmAPDHroks::cmdHelp_Click() { open_dialog_help(kHelpPage); }

void frmAPDHroks::cmdImport_Click() {
  auto file = open_file_dialog(this, "ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ", {{"追加腹起しﾃﾞｰﾀﾌｧｲﾙ (*.hks)", {"hks"}}}, g_folder);
  if (!file) return;
  WaleImport imported = read_wale_import(*file);
  if (!imported.error.empty()) {
    section_error_box("ファイルを読み込めません。\n" + imported.error);
    return;
  }
  std::vector<WaleRow> shown;
  // Rows without a positive number stay out of the grid but remain in present_, which takes the
  // whole import.
  for (const WaleRow& row : imported.rows)
    if (row.number > 0) shown.push_back(row);
  if (!imported_rows_fit(*file, static_cast<int>(shown.size()), installed_entries(HroksCatalogue), kListCapacity,
                         "腹起し"))
    return;
  // Reached after the read and the room check have passed, so a refused file leaves the grid and
  // present_ as they were. The catalogue itself waits for OK.
  present_ = imported.rows;
  set_hroks_grd(shown);
}

// A scripted "OK" calls cmdOk_Click without showing the form, and the function still returns false
// when that call refuses the rows.
bool show_frmAPDHroks(QWidget* owner) {
  frmAPDHroks::SetPath(AppState.program_folder);
  frmAPDHroks form(owner);
  if (auto answer = scripted_form_answer(frmAPDHroks::kCaption, "Cancel"))
    return *answer == "OK" && form.cmdOk_Click();
  return form.exec() == QDialog::Accepted;
}

}  // namespace kpz
