#pragma once
// What the user-section dialogs do to a catalogue, without any window: the rows
// they show, the numbering of rows at OK, the duplicate test, the rebuild and
// the import files of every layout.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "main/catalogues/catalogues.h"
#include "main/model/design_data_members.h"

namespace kpz {

// One user sheet pile as a dialog shows and edits it.
struct SheetPileRow {
  std::int16_t number = 0;
  std::string name;  // 32 characters in the catalogue
  double i = 0;
  double z = 0;
  double width = 0;
  double area = 0;
  std::int16_t pc_kind = 0;
  double cracking_moment = 0;
  double capacity_sls = 0;
  double capacity_uls = 0;
};

// The user entries of a catalogue (flag 1), in catalogue order; shown_only keeps
// those with a number above 0, which are the ones a dialog shows.
std::vector<SheetPileRow> user_sheet_piles(const SheetPileCatalogue& catalogue, bool shown_only);

// Numbers for the rows of an OK: a row named as a present section with a number
// above 0 keeps that number; every other row takes the smallest of 1..100 that
// no present section (by absolute value) and no earlier row holds. nullopt when
// some row finds no number left.
std::optional<std::vector<std::int16_t>> number_rows(const std::vector<std::string>& names,
                                                     const std::vector<std::pair<std::string, std::int16_t>>& present);

// True when two names are equal.
bool has_duplicate(const std::vector<std::string>& names);

// The installed entries of a catalogue: its room for user sections is the
// catalogue's capacity less these.
int installed_entries(const SheetPileCatalogue& catalogue);
int installed_entries(const HroksCatalogueRecord& catalogue);

// Appends the rows as user sections after the entries in use; false (and nothing
// appended) when they do not fit.
bool append_sheet_pile_rows(SheetPileCatalogue& catalogue, const std::vector<SheetPileRow>& rows, bool pc);

// An import file of the steel (pc false) or PC family: its rows, or the reason
// it was refused (naming the file and its line).
struct SheetPileImport {
  std::vector<SheetPileRow> rows;
  std::string error;
};
SheetPileImport read_sheet_pile_import(const std::filesystem::path& file, bool pc);

// One user wale as its dialog shows and edits it, with the selection flag of its entry.
struct WaleRow {
  std::int16_t number = 0;
  std::string name;  // whole, never cut or filled
  double i = 0;      // cm4
  double z = 0;      // cm3
  std::int16_t selected = 0;
};

// The user wales (flag 1) of entries 1..count with their flags from selected;
// shown_only keeps those numbered above 0.
std::vector<WaleRow> user_wales(const HroksCatalogueRecord& catalogue,
                                const std::array<std::int16_t, kWaleFlagSize>& selected, bool shown_only);

// Appends the rows after the wales in use, each with its flag; the flags of the
// entries beyond the new count are cleared. False (nothing changed) when they do not fit.
bool append_wale_rows(HroksCatalogueRecord& catalogue, std::array<std::int16_t, kWaleFlagSize>& selected,
                      const std::vector<WaleRow>& rows);

// A wale import file ("<1.00>"): its rows with flag 0, or why it was refused.
struct WaleImport {
  std::vector<WaleRow> rows;
  std::string error;
};
WaleImport read_wale_import(const std::filesystem::path& file);

}  // namespace kpz
