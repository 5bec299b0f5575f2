#pragma once
// The section lists of the front sheet-pile and anchorage pages: which rows are
// selected, matched against the stored picks by entry number and user-added flag.

#include <cstdint>
#include <string_view>

#include "main/catalogues/catalogues.h"
#include "main/model/design_data_members.h"

class QListWidget;
class QListWidgetItem;
class QWidget;

namespace kpz {

// The stored choice of one list: installed sections and user-added sections,
// each a count and a table of entry numbers.
struct SectionPicks {
  std::int16_t* count = nullptr;
  PickList* picks = nullptr;
  std::int16_t* user_count = nullptr;
  PickList* user_picks = nullptr;
};

// Rows remember the catalogue entry they show (the list builder gives a row only
// to entries numbered above 0), so the selection never slides onto a neighbour.
inline constexpr int kEntryRole = 0x0100 + 7;  // Qt::UserRole + 7
void tag_section_rows(QListWidget& list, const SheetPileCatalogue& catalogue);

// Selects the row of every non-zero pick that has an entry of its own kind
// (the first such entry); a pick without one selects nothing.
void select_section_picks(QListWidget& list, const SheetPileCatalogue& catalogue, const SectionPicks& picks);

// Rebuilds both tables from the selected rows, in catalogue order; the elements
// after each count become 0.
void store_section_picks(const QListWidget& list, const SheetPileCatalogue& catalogue, const SectionPicks& picks);

// A section list in frame, with its column headings above it; the headings are
// the labels label_array_0 to _5 when an array is named. A click on a row keeps
// the rows tagged and refuses a pick beyond what the file can hold.
QListWidget* build_section_list(QWidget* frame, const char* name, const SheetPileCatalogue& catalogue,
                                std::string_view label_array = {});

// How many picks of each kind the project file can hold.
inline constexpr int kMaxSectionPicks = 100;

// After the user selects a row: a selection beyond what the file can hold of
// the row's kind is undone with a box. True when the row was refused.
bool refuse_extra_pick(QListWidget& list, const SheetPileCatalogue& catalogue, QListWidgetItem* row);

}  // namespace kpz
