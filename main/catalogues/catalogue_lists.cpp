/*
 * Turns loaded catalogues into text rows and puts them into Qt list boxes. The row builders take a
 * catalogue and touch no widget; the fill functions pass them a global catalogue and hand the
 * result to refill, which clears the box first. Sheet piles and wales must already be loaded when
 * their fill runs, while load_tai_list loads its own table and refills only after success.
 */
#include "main/catalogues/catalogue_lists.h"

#include <QListWidget>

#include "main/model/app_state.h"
#include "main/model/helpers.h"
#include "platform/msgbox.h"
#include "platform/numfmt.h"
#include "platform/paths.h"

namespace kpz {

namespace {

std::string column(std::string_view text, int width, int mode)
{
    std::string fitted;
    add_space(text, width, mode, fitted);
    return fitted;
}

constexpr int kLeft = 1;
constexpr int kRight = 0;

void refill(QListWidget* list, const std::vector<std::string>& rows)
{
    // A null box is passed over, so load_tai_list can still load its table without a list on
    // screen.
    if (list == nullptr) return;
    list->clear();
    for (const std::string& row : rows) list->addItem(QString::fromStdString(row));
}

}  // namespace

std::string general_number(double value)
{
    if (value == 0) return "0";  // also for -0
    // Fifteen significant digits, trailing zeros dropped.
    return c_format("%.15g", value);
}

std::vector<std::string> sheet_pile_list_rows(const SheetPileCatalogue& catalogue)
{
    std::vector<std::string> rows;
    for (int e = 0; e < catalogue.count && e < kSheetPileCapacity; ++e) {
        // Skipped entries leave no gap: with numbers 1, 0, 3 the second row shows entry 2, so a
        // row index is not an entry index.
        if (catalogue.number[e] <= 0) continue;
        rows.push_back(column(catalogue.entries[e], 25, kLeft) + column(general_number(catalogue.i[e]), 10, kRight) +
                       column(general_number(catalogue.z[e]), 18, kRight));
    }
    return rows;
}

std::vector<std::string> hroks_list_rows(const HroksCatalogueRecord& catalogue)
{
    std::vector<std::string> rows{std::string(27, ' ') + "全 選 択"};
    // Row 0 is the select-all row, so row e shows entry e; the second bound keeps a too large
    // count inside the arrays.
    for (int e = 1; e <= catalogue.count && e < kListArraySize; ++e) {
        const auto& props = catalogue.props[e];
        std::string row;
        if (catalogue.user_added[e] == 0) {
            for (double value : props) row += column(format_fixed(value, 1), 10, kRight);
        } else {
            row = column(catalogue.names[e], 40, kLeft) + column(format_fixed(props[4], 1), 10, kRight) +
                  column(format_fixed(props[5], 1), 10, kRight);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> tie_list_rows(const TieList& list)
{
    std::vector<std::string> rows{"    全選択"};
    for (int e = 1; e <= list.count && e < kListArraySize; ++e) rows.push_back(list.names[e]);
    return rows;
}

void fill_kouyaita_list(QListWidget* list) { refill(list, sheet_pile_list_rows(YaitaCatalogue)); }

void fill_pcyaita_list(QListWidget* list) { refill(list, sheet_pile_list_rows(PcYaitaCatalogue)); }

void fill_hroks_list(QListWidget* list) { refill(list, hroks_list_rows(HroksCatalogue)); }

bool load_tai_list(int kind, QListWidget* list)
{
    // Another kind has no table, so nothing changes and the call counts as a success.
    if (kind < 1 || kind > 4) return true;
    const std::filesystem::path folder =
        AppState.program_folder.empty() ? program_folder() : std::filesystem::path(AppState.program_folder);
    // Kinds start at 1 and lists at 0: kind 3 loads lists[2].
    TieList& tie_list = TieCatalogue.lists[kind - 1];
    const CatalogueLoad load = load_tie_members(folder, kind, tie_list);
    if (!load.ok) {
        error_box(kProgramTitle, load.message);
        return false;
    }
    refill(list, tie_list_rows(tie_list));
    return true;
}

}  // namespace kpz
