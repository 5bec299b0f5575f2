#pragma once
// The installed section catalogues of the main program: steel and PC sheet piles
// (YAITA.D01-D05, YAITA.C01-C02), wales (HROKS.DAT) and tie members (TIRDD.DAT,
// TIBL.DAT, TIKBL.DAT, TIROP.DAT). User-added sections are appended after the
// installed rows by their own module; the selection flags of the wale and tie
// entries are design data.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kpz {

// Room of a sheet-pile catalogue, installed and user-added entries together (entries from 0).
inline constexpr int kSheetPileCapacity = 101;
// Room of the wale catalogue and of each tie list (entries from 1; index 0 is the select-all row).
inline constexpr int kListCapacity = 100;
inline constexpr int kListArraySize = kListCapacity + 1;
// Rows of one steel sheet-pile table that the calculation programs can hold.
inline constexpr int kSteelTableRowLimit = 20;
// Width in characters of a sheet-pile name and of a tie display text.
inline constexpr int kCatalogueNameChars = 32;

struct SheetPileCatalogue {
    enum PcKind : std::int16_t { kJisPile = 0, kPortPile = 1 };  // "JIS矢板", "港湾矢板"

    std::int16_t count = 0;
    std::array<std::int16_t, kSheetPileCapacity> number{};   // > 0 shown and written
    std::array<std::string, kSheetPileCapacity> entries;     // name, exactly 32 characters
    std::array<double, kSheetPileCapacity> z{};              // cm3/m
    std::array<double, kSheetPileCapacity> i{};              // cm4/m
    std::array<std::int16_t, kSheetPileCapacity> pc_kind{};  // PC only
    std::array<double, kSheetPileCapacity> cracking_moment{}; // kN·m/m, PC only
    std::array<double, kSheetPileCapacity> capacity_sls{};   // kN·m/m, user PC rows only
    std::array<double, kSheetPileCapacity> capacity_uls{};   // kN·m/m, user PC rows only
    std::array<double, kSheetPileCapacity> width{};          // mm
    std::array<double, kSheetPileCapacity> area{};           // cm2/m
    std::array<std::int16_t, kSheetPileCapacity> user_added{};
};

// Wales, entries 1..count. props: [0..3] the four dimensions (mm), [4] I (cm4), [5] Z (cm3).
struct HroksCatalogueRecord {
    std::int16_t count = 0;
    std::array<std::int16_t, kListArraySize> number{};      // user number; 0 installed
    std::array<std::string, kListArraySize> names;          // user wales only
    std::array<std::array<double, 6>, kListArraySize> props{};
    std::array<std::int16_t, kListArraySize> user_added{};
};

// Tie members of one kind, entries 1..count; selected[0] belongs to the select-all row.
struct TieList {
    std::int16_t count = 0;
    std::array<std::string, kListArraySize> names;          // display text, 32 characters
    std::array<std::int16_t, kListArraySize> selected{};    // design data
};

// lists[t] for TaiJk.tie_type t: 0 rods, 1 bars, 2 cables, 3 ropes.
struct TieCatalogueRecord {
    std::array<TieList, 4> lists;
};

inline SheetPileCatalogue YaitaCatalogue;
inline SheetPileCatalogue PcYaitaCatalogue;
inline HroksCatalogueRecord HroksCatalogue;
inline TieCatalogueRecord TieCatalogue;

// Outcome of a load. On failure the target catalogue is left as it was and
// message names the table and what is wrong with it.
struct CatalogueLoad {
    bool ok = true;
    std::string message;
};

// Loaders over explicit targets (tests and the wrappers below).
CatalogueLoad load_steel_sheet_piles(const std::filesystem::path& folder, SheetPileCatalogue& catalogue);
CatalogueLoad load_pc_sheet_piles(const std::filesystem::path& folder, SheetPileCatalogue& catalogue);
CatalogueLoad load_wales(const std::filesystem::path& folder, HroksCatalogueRecord& catalogue);
// kind 1 tie rods, 2 tie bars, 3 tie cables, 4 tie ropes. The selection flags are kept.
CatalogueLoad load_tie_members(const std::filesystem::path& folder, int kind, TieList& list);

// File name of the tie table of a kind 1..4 ("" for any other kind).
std::string_view tie_table_name(int kind);

// The main program's entry points: load into the global catalogues from the
// program folder; a table that cannot be loaded is reported in an error box
// and the result is false, so the command can stop.
bool read_kouyaita_cat(const std::filesystem::path& folder);
bool read_pcyaita_cat(const std::filesystem::path& folder);
bool read_hroks_dat();

// The leading-number rule: blanks are ignored, the number ends at the first
// character that cannot continue it, nothing convertible gives 0.
double leading_number(std::string_view text);

}  // namespace kpz
