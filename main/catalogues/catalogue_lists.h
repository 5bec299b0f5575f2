#pragma once
// Rows of the section list boxes, built from the catalogues: fixed-width columns
// counted in CP932 bytes, so the columns line up in the lists' fixed font.

#include <string>
#include <vector>

#include "main/catalogues/catalogues.h"

class QListWidget;

namespace kpz {

// One row per entry whose number is above 0: name (25 bytes, left), I (10, right)
// and Z (18, right) in general number form. No select-all row.
std::vector<std::string> sheet_pile_list_rows(const SheetPileCatalogue& catalogue);
// The select-all row, then one row per wale: an installed wale shows its six
// values, a user wale its name (40 bytes) and I and Z, each value in 10 bytes.
std::vector<std::string> hroks_list_rows(const HroksCatalogueRecord& catalogue);
// The select-all row, then the display text of every entry.
std::vector<std::string> tie_list_rows(const TieList& list);

// As many digits as the value needs, no thousands separator ("16800", "0.5").
std::string general_number(double value);

// The list boxes of the pages. The fills rebuild the rows only; which rows are
// selected is restored by the page code.
void fill_kouyaita_list(QListWidget* list);
void fill_pcyaita_list(QListWidget* list);
void fill_hroks_list(QListWidget* list);
// Loads the tie list of a kind 1..4 from the program folder and refills the list
// box; false (with an error box shown) when the table cannot be loaded.
bool load_tai_list(int kind, QListWidget* list);

}  // namespace kpz
