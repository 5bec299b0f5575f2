#pragma once
// What the three user-section dialogs share: the window with its grid and the
// buttons ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ, OK, ｷｬﾝｾﾙ, ﾍﾙﾌﾟ under it, and their error box.

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <QDialog>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/section_edit.h"

namespace kpz {

class QvxFlg;

struct SectionDialogLayout {
  const char* object_name;
  const char* caption;
  std::span<const int> column_twips;  // the grid's columns: the dialog is as wide as they and the scroll bar need
  int button_width;                   // OK, ｷｬﾝｾﾙ, ﾍﾙﾌﾟ (ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ is 130)
  int button_gap;
};

struct SectionDialogActions {
  std::function<void()> import, ok, cancel, help;
};

// Sets up the dialog and returns its grid "qvxflg".
QvxFlg* build_section_dialog(QDialog& dialog, const SectionDialogLayout& layout, const SectionDialogActions& actions);

void section_error_box(const std::string& text);

// OK of the two sheet-pile dialogs: numbers the rows (keeping the numbers of `present`), refuses
// duplicate names, exhausted numbers and a full catalogue with a box naming `kind`, then appends
// them to the catalogue reloaded by `reload`; the catalogue is restored when that fails.
bool store_sheet_pile_rows(std::vector<SheetPileRow>& rows, const std::vector<SheetPileRow>& present,
                           SheetPileCatalogue& catalogue, const std::function<bool()>& reload, bool pc,
                           const std::string& kind);

// Whether the sections of an imported file fit beside the installed entries;
// when they do not, a box names the file, its sections and the catalogue's room,
// and the file is refused whole.
bool imported_rows_fit(const std::filesystem::path& file, int rows, int installed, int capacity,
                       const std::string& kind);

// OK of the three dialogs, before anything is stored: a grid row whose section no
// steel can have (an I, Z or width of 0 or below, a negative area) gets the
// error box naming its No., its name and the value, and the focus in that cell.
// The grid columns of I, Z, width and area; -1 where the grid has none.
struct SectionColumns {
  int i = -1, z = -1, width = -1, area = -1;
};
bool section_rows_possible(QvxFlg& grid, const SectionColumns& columns);

// The rows of an imported file that carry a number, the ones the grid shows.
std::vector<SheetPileRow> numbered_rows(const std::vector<SheetPileRow>& rows);

}  // namespace kpz
