#pragma once
// User-added steel sheet piles, PC sheet piles and wales: the files that carry
// them beside the project (.KYT, .PCY, .HKS), to the calculation programs
// (KOUYAITA.APD, PCYAITA.APD, HROKS.APD) and into the change snapshots
// (EDT_/ORG_KYT.DAT, _PCYT.DAT, _HRKS.DAT). One writer per family makes all of
// them, so equal catalogues give equal files.
//
// A file: the version tag in double quotes, the count of rows, then one
// comma-separated row per user section with a number above 0, in catalogue order.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main/catalogues/catalogues.h"
#include "main/model/design_data.h"
#include "main/model/design_data_members.h"
#include "platform/textio.h"

namespace kpz {

inline constexpr const char* kKouyaitaTag = "<2.00>";  // number, name, I, Z, 0, width, area
inline constexpr const char* kPcyaitaTag = "<3.00>";   // number, name, I, Z, Mcr, width, kind, SLS, ULS, area
inline constexpr const char* kHroksTag = "<1.00>";     // number, name, I, Z

// The lines of each family's file, UTF-8.
std::vector<std::string> kouyaita_apd_lines(const SheetPileCatalogue& catalogue);
std::vector<std::string> pcyaita_apd_lines(const SheetPileCatalogue& catalogue);
std::vector<std::string> hroks_apd_lines(const HroksCatalogueRecord& catalogue);

// Writers over the program's catalogues. A bare name lands in the current folder.
// The file is replaced atomically; the result is an error text, empty on success.
std::string write_kouyaita_apd(const std::filesystem::path& path, WriteKind kind = WriteKind::UserFile);
std::string write_pcyaita_apd(const std::filesystem::path& path, WriteKind kind = WriteKind::UserFile);
std::string write_hroks_apd(const std::filesystem::path& path, WriteKind kind = WriteKind::UserFile);

// A row of a taken file that the project does not keep as it stands.
struct SectionRowNote {
  int line = 0;        // 1-based line of the file
  std::string name;    // blanks at both ends removed
  std::string reason;  // the value that cannot be, or the number
};

// What an import appended, or why the file was refused: a typo must not become
// another section, so the whole file is refused and nothing of it appended.
struct SectionImport {
  int appended = 0;
  std::string error;  // empty when the file was taken (or is missing)
  int line = 0;       // 1-based line of the refusal, 0 for the file as a whole
  // Rows of a taken file that found no room (the last rows of the file), with
  // what the catalogue held before and could hold in all.
  int left_out = 0;
  std::string first_left_out, last_left_out;
  int in_use_before = 0;
  int capacity = 0;
  // Rows left out for a value no section can have (an I, Z or width of 0 or
  // below, a negative area): each is named with the value.
  std::vector<SectionRowNote> impossible;
  // Rows numbered 0 or below: appended, but no list shows them and no save writes them.
  std::vector<SectionRowNote> unnumbered;
  // Lines of a wale file that does not open with "<1.00>", none of them read.
  int untagged_lines = 0;
  // Each row of the file in order: the catalogue entry it became, -1 when left out.
  struct Row {
    int entry = -1;
    std::string name;
  };
  std::vector<Row> rows;
  explicit operator bool() const { return error.empty(); }
  // Whether Open has anything of this file to tell.
  bool noteworthy() const { return left_out > 0 || !impossible.empty() || !unnumbered.empty() || untagged_lines > 0; }
};

// Why a section with these values cannot be one ("断面係数「0」が範囲外です。…"),
// empty when every value lies in its domain. Width and area are tested where the
// row holds them; an area of 0 stands for not given (the older layouts hold
// none, and their sections are kept with 0).
std::string impossible_section_value(double i, double z, std::optional<double> width = std::nullopt,
                                     std::optional<double> area = std::nullopt);
// The same, with the value it is about: 0 I, 1 Z, 2 width, 3 area.
struct ImpossibleSectionValue {
  int item = 0;
  std::string reason;
};
std::optional<ImpossibleSectionValue> impossible_section_item(double i, double z,
                                                              std::optional<double> width = std::nullopt,
                                                              std::optional<double> area = std::nullopt);

// Importers over explicit targets: append the rows of a file after the entries
// in use, as user sections, until the file or the catalogue's room ends (the
// rows beyond it are counted in left_out); a row no section can have is left
// out and noted in impossible. One
// record per line: a line with another number of items, or an item that is not
// wholly a number where a number belongs ("5200O", "２６００", an empty item),
// refuses the file naming the line and the item. A missing file appends nothing.
SectionImport import_kyt_file(const std::filesystem::path& file, SheetPileCatalogue& catalogue);
SectionImport import_pcy_file(const std::filesystem::path& file, SheetPileCatalogue& catalogue);
// Each appended wale's selection flag is cleared.
SectionImport import_hks_file(const std::filesystem::path& file, HroksCatalogueRecord& catalogue,
                              std::array<std::int16_t, kWaleFlagSize>& wale_selected);

// A companion's sections that the project does not keep as the file holds them.
struct SectionsLeftOut {
  std::filesystem::path file;
  std::string kind;  // "鋼矢板", "PC矢板", "腹起し"
  SectionImport import;
};

// The project's companions folder + name + ".KYT" / ".PCY" / ".HKS" into the
// program's catalogues (folder ends with its separator). The extension's letter
// case does not matter when the exact name is not there. False, after a box
// naming the file, the line and the item, when the file is refused. A file with
// sections left out or never written back is added to left_out, for
// report_sections_left_out; import_hks also gives what it read.
bool import_kyt(const std::string& folder, const std::string& name, std::vector<SectionsLeftOut>& left_out);
bool import_pcy(const std::string& folder, const std::string& name, std::vector<SectionsLeftOut>& left_out);
bool import_hks(const std::string& folder, const std::string& name, std::vector<SectionsLeftOut>& left_out,
                SectionImport* read = nullptr);

// Picks of a list of the project that name no section the catalogue lists now.
struct DroppedPicks {
  std::string list;                   // the list as the box names it
  std::vector<std::string> sections;  // each pick dropped
  int kept = 0;                       // picks of the list still chosen
};

// The section picks of the front wall and the anchorage as their page lists show
// and store them: the picks with a listed entry of their kind (number above 0,
// the first such entry), in catalogue order, one each, at most 100. Picks with
// no such entry are dropped; the lists that lost one are returned.
std::vector<DroppedPicks> keep_listed_picks(DesignData& design, const SheetPileCatalogue& steel,
                                            const SheetPileCatalogue& pc);

// How many wales the project's selection is read against: every row of the wale
// file counts, read or left out, so that no pick of one is lost unseen.
int wale_rows_of_file(const SectionImport& read, const HroksCatalogueRecord& catalogue);
// Moves the flags read against the file's rows to the entries those rows became;
// a pick of a row left out is dropped and returned.
std::optional<DroppedPicks> move_wale_flags(std::array<std::int16_t, kWaleFlagSize>& flags, const SectionImport& read);

// One box naming each file, its sections not read (no room, or a value no
// section can have), those a save will not write back (numbered 0 or below, or a
// wale file without its tag), the picks dropped and what the page shows instead,
// and what a save then does. Nothing when there is nothing to tell.
void report_sections_left_out(const std::vector<SectionsLeftOut>& left_out,
                              const std::vector<DroppedPicks>& dropped = {});

// Why a catalogue of this kind cannot take more user sections: its room in all
// and what the installed sections leave of it.
std::string catalogue_room_text(std::string_view kind, int capacity, int installed);

// A section name as the catalogue keeps it: cut or filled with blanks to 32 characters.
std::string catalogue_name_32(std::string_view name);

// folder + name + extension, or the file of that name with the extension in
// another letter case; the name itself in another case only when no project file
// of that other name is in the folder (its companions are its own).
std::filesystem::path companion_path(const std::string& folder, const std::string& name, const std::string& extension);

}  // namespace kpz
