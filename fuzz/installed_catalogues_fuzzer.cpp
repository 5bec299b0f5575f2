// The installed section tables (YAITA.D01-D05, YAITA.C01/C02, HROKS.DAT and the
// four tie-member tables), one replaced by the input in a copy of the program's
// data. Promise: a refused table leaves its catalogue as it was; an accepted one
// stays within capacity and its list rows can be shown.

#include "main/catalogues/catalogue_lists.h"
#include "main/catalogues/catalogues.h"
#include "fuzz_support.h"

using namespace kpz;

namespace {

// The order is part of the logic: the entry point branches on the index, so 0 to 4 go to the steel
// sheet pile loader, 5 and 6 to the PC one, 7 to the wales and 8 to 11 to the tie members. A name
// inserted in the middle shifts these ranges.
const char* const kTables[] = {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04", "YAITA.D05", "YAITA.C01",
                               "YAITA.C02", "HROKS.DAT", "TIRDD.DAT", "TIBL.DAT",  "TIKBL.DAT", "TIROP.DAT"};

// The copy is made on the first call only and serves every later input of the process, so a run
// has to put back the table it replaced.
const std::filesystem::path& tables_folder() {
  static const std::filesystem::path folder = [] {
    const auto f = fuzz::scratch() / "tables";
    std::filesystem::create_directories(f);
    for (const char* name : kTables) fuzz::copy_bytes(fuzz::source_path("data") / name, f / name);
    return f;
  }();
  return folder;
}

bool same(const SheetPileCatalogue& a, const SheetPileCatalogue& b) {
  return a.count == b.count && a.number == b.number && a.entries == b.entries && a.z == b.z && a.i == b.i &&
         a.pc_kind == b.pc_kind && a.cracking_moment == b.cracking_moment && a.width == b.width && a.area == b.area;
}

bool same(const HroksCatalogueRecord& a, const HroksCatalogueRecord& b) {
  return a.count == b.count && a.number == b.number && a.names == b.names && a.props == b.props;
}

// A row fails when to_cp932 finds no CP932 form for its text.
void check_rows(const std::vector<std::string>& rows) {
  for (const auto& row : rows) fuzz::check(to_cp932(row).has_value(), "a list row holds what cannot be shown");
}

}  // namespace

// The first byte picks the table, the rest is its content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& folder = tables_folder();
  if (size == 0) return 0;
  // A first byte of 31 gives 31 % 12 = 7, the wale table.
  const std::size_t table = data[0] % std::size(kTables);
  const auto path = folder / kTables[table];
  const auto original = read_file_bytes(path);
  fuzz::write_input(path, fuzz::as_text(data + 1, size - 1));

  if (table < 7) {
    SheetPileCatalogue catalogue;
    // The marks give the catalogue something to lose: a loader that clears or part-fills it before
    // refusing then differs from the copy taken here.
    catalogue.count = 3;
    catalogue.entries[1] = "kept";
    const SheetPileCatalogue before = catalogue;
    // The loader is given the folder, not the file, so the replaced table is met together with the
    // installed ones beside it.
    const CatalogueLoad load = table < 5 ? load_steel_sheet_piles(folder, catalogue) : load_pc_sheet_piles(folder, catalogue);
    if (!load.ok) {
      fuzz::check(same(catalogue, before), "a refused section table changed its catalogue");
    } else {
      fuzz::check(catalogue.count >= 0 && catalogue.count <= kSheetPileCapacity, "a section table ran past capacity");
      check_rows(sheet_pile_list_rows(catalogue));
    }
  } else if (table == 7) {
    HroksCatalogueRecord catalogue;
    catalogue.count = 2;
    const HroksCatalogueRecord before = catalogue;
    const CatalogueLoad load = load_wales(folder, catalogue);
    if (!load.ok) {
      fuzz::check(same(catalogue, before), "a refused wale table changed its catalogue");
    } else {
      fuzz::check(catalogue.count >= 0 && catalogue.count <= kListCapacity, "the wale table ran past capacity");
      check_rows(hroks_list_rows(catalogue));
    }
  } else {
    TieList list;
    list.count = 4;
    list.names[2] = "kept";
    list.selected[3] = 1;
    const TieList before = list;
    // Indices 8 to 11 become tie kinds 0 to 3; TIKBL.DAT at 10 is loaded as kind 2.
    const CatalogueLoad load = load_tie_members(folder, static_cast<int>(table - 8), list);
    if (!load.ok) {
      fuzz::check(list.count == before.count && list.names == before.names && list.selected == before.selected,
                  "a refused tie table changed its list");
    } else {
      fuzz::check(list.count >= 0 && list.count <= kListCapacity, "a tie table ran past capacity");
      check_rows(tie_list_rows(list));
    }
  }
  // Without this the next input would meet two altered tables, and a finding could not be repeated
  // from its input alone.
  fuzz::write_input(path, *original);
  return 0;
}
