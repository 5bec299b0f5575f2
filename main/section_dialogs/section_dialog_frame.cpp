/*
 * Lays out a section dialog and supplies the checks that stand between its grid and the catalogue.
 * The buttons only run callbacks the dialog passed in. The checks share one pattern: the first
 * problem found shows a box and returns false, so the caller can stop there. Only
 * store_sheet_pile_rows changes a catalogue, and it does so last, after names, numbers and room
 * have passed.
 */
#include "main/section_dialogs/section_dialog_frame.h"

#include <algorithm>

#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "main/catalogues/user_sections.h"
#include "main/widgets/number_text.h"
#include "main/widgets/qvx_flg.h"
#include "platform/msgbox.h"
#include "platform/text_tools.h"

namespace kpz {

QvxFlg* build_section_dialog(QDialog& dialog, const SectionDialogLayout& layout, const SectionDialogActions& actions) {
  dialog.setObjectName(layout.object_name);
  dialog.setWindowTitle(QString::fromUtf8(layout.caption));
  dialog.setModal(true);
  auto* grid = new QvxFlg(&dialog);
  grid->setObjectName("qvxflg");
  // Every column shows whole beside the vertical scroll bar; the buttons' row is the least.
  int columns = 0;
  // Twips become pixels at 15 to the pixel, each column rounded to the nearest: 1000 twips give
  // 1007 / 15 = 67.
  for (int twips : layout.column_twips) columns += (twips + 7) / 15;
  const int scroll_bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
  const int grid_width = columns + 2 * grid->frameWidth() + scroll_bar + 2;
  // Left margin, import button, three pairs of button and gap, right margin: a button width of 80
  // and a gap of 8 give 8 + 130 + 264 + 8 = 410.
  const int buttons = 8 + 130 + 3 * (layout.button_width + layout.button_gap) + 8;
  const int width = std::max(grid_width + 16, buttons);
  dialog.setFixedSize(width, 420);
  grid->setGeometry(8, 8, width - 16, 360);
  const char* names[] = {"cmdImport", "cmdOk", "cmdCancel", "cmdHelp"};
  const char* captions[] = {"ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ", "OK", "ｷｬﾝｾﾙ", "ﾍﾙﾌﾟ"};
  // The three arrays run in parallel, so a button's name, caption and callback must keep the same
  // index; index 0 is the wide import button.
  const std::function<void()>* handlers[] = {&actions.import, &actions.ok, &actions.cancel, &actions.help};
  int left = 8;
  for (int b = 0; b < 4; ++b) {
    auto* button = new QPushButton(QString::fromUtf8(captions[b]), &dialog);
    button->setObjectName(names[b]);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise click one while the
    // user works in the grid.
    button->setAutoDefault(false);
    const int width = b == 0 ? 130 : layout.button_width;
    button->setGeometry(left, 378, width, 30);
    left += width + layout.button_gap;
    // The callback is copied into the connection, because actions is only a reference and may be
    // gone when the button is clicked.
    QObject::connect(button, &QPushButton::clicked, &dialog, [handler = *handlers[b]] { handler(); });
  }
  return grid;
}

void section_error_box(const std::string& text) {
  message_box("エラー", text, {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
}

bool store_sheet_pile_rows(std::vector<SheetPileRow>& rows, const std::vector<SheetPileRow>& present,
                           SheetPileCatalogue& catalogue, const std::function<bool()>& reload, bool pc,
                           const std::string& kind) {
  std::vector<std::string> names;
  for (const SheetPileRow& row : rows) names.push_back(row.name);
  if (has_duplicate(names)) {
    section_error_box("矢板名称が重複しています。");
    return false;
  }
  std::vector<std::pair<std::string, std::int16_t>> numbered;
  for (const SheetPileRow& row : present) numbered.emplace_back(row.name, row.number);
  auto numbers = number_rows(names, numbered);
  if (!numbers) {
    section_error_box("追加できる" + kind + "は番号1から100までです。新しい断面に付ける番号が残っていません。");
    return false;
  }
  // From here the caller's rows carry their new numbers, even when a later step returns false.
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r].number = (*numbers)[r];
  const int installed = installed_entries(catalogue);
  if (installed + static_cast<int>(rows.size()) > kSheetPileCapacity) {
    section_error_box("表の " + std::to_string(rows.size()) + " 断面は入りません。\n" +
                      catalogue_room_text(kind, kSheetPileCapacity, installed));
    return false;
  }
  // The installed entries come back from their tables; the user rows follow them.
  const SheetPileCatalogue saved = catalogue;
  // The append runs only after a successful reload. Either failure puts the saved copy back,
  // without a box from this function.
  if (!reload() || !append_sheet_pile_rows(catalogue, rows, pc)) {
    catalogue = saved;
    return false;
  }
  return true;
}

bool imported_rows_fit(const std::filesystem::path& file, int rows, int installed, int capacity,
                       const std::string& kind) {
  if (installed + rows <= capacity) return true;
  section_error_box("ファイルを読み込めません。\n" + file.string() + "\nこのファイルの " + std::to_string(rows) +
                    " 断面は入りません。\n" + catalogue_room_text(kind, capacity, installed));
  return false;
}

bool section_rows_possible(QvxFlg& grid, const SectionColumns& columns) {
  // impossible->item indexes this array, so the order I, Z, width, area must match the item
  // numbering of impossible_section_item.
  const int value_columns[] = {columns.i, columns.z, columns.width, columns.area};
  auto value = [&](int r, int column) {
    return column < 0 ? std::nullopt : std::optional<double>(leading_number(grid.CellText(r, column)));
  };
  for (int r = grid.HeaderRows(); r <= grid.LastUsedRow(); ++r) {
    bool blank = true;
    for (int c = 1; c < grid.ColCount(); ++c) blank = blank && blank_text(grid.CellText(r, c));
    if (blank) continue;  // no section, as the store skips it
    const auto impossible = impossible_section_item(*value(r, columns.i), *value(r, columns.z), value(r, columns.width),
                                                    value(r, columns.area));
    if (!impossible) continue;
    const std::string name(trim_blanks(grid.CellText(r, 1).toStdString(), " "));
    // Counted from the first row under the header: with 2 header rows, grid row 4 is No.3.
    section_error_box("No." + std::to_string(r - grid.HeaderRows() + 1) + (name.empty() ? "" : "「" + name + "」") +
                      "：" + impossible->reason);
    grid.setFocus(Qt::OtherFocusReason);
    grid.setCurrentCell(r, value_columns[impossible->item]);
    return false;
  }
  return true;
}

std::vector<SheetPileRow> numbered_rows(const std::vector<SheetPileRow>& rows) {
  std::vector<SheetPileRow> shown;
  for (const SheetPileRow& row : rows)
    if (row.number > 0) shown.push_back(row);
  return shown;
}

}  // namespace kpz
