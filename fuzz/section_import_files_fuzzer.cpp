// Import files of the user-section dialogs (steel, PC, wales). Promise: a file is
// either refused with a reason and no rows, or read whole; every row it gives
// fits the catalogue's fields, and appending the rows either fits or changes nothing.

#include "main/catalogues/catalogues.h"
#include "main/catalogues/section_edit.h"
#include "main/catalogues/user_sections.h"
#include "platform/numfmt.h"
#include "fuzz_support.h"

using namespace kpz;

namespace {

void sheet_piles(const std::filesystem::path& file, bool pc) {
  const SheetPileImport imported = read_sheet_pile_import(file, pc);
  fuzz::check(imported.error.empty() || imported.rows.empty(), "a refused import still gave rows");
  for (const SheetPileRow& row : imported.rows) {
    fuzz::check(catalogue_name_32(row.name) == row.name, "an imported name is not kept at 32 characters");
    for (double v : {row.i, row.z, row.width, row.area, row.cracking_moment, row.capacity_sls, row.capacity_uls})
      fuzz::check(fits_a_field(v), "an imported value fits no field");
  }
  SheetPileCatalogue catalogue;
  catalogue.count = 50;
  const SheetPileCatalogue before = catalogue;
  if (!append_sheet_pile_rows(catalogue, imported.rows, pc))
    fuzz::check(catalogue.count == before.count && catalogue.entries == before.entries, "a refused append changed the catalogue");
  else
    fuzz::check(catalogue.count == before.count + static_cast<int>(imported.rows.size()), "an append lost rows");
}

void wales(const std::filesystem::path& file) {
  const WaleImport imported = read_wale_import(file);
  fuzz::check(imported.error.empty() || imported.rows.empty(), "a refused import still gave rows");
  for (const WaleRow& row : imported.rows) {
    fuzz::check(fits_a_field(row.i) && fits_a_field(row.z), "an imported value fits no field");
    fuzz::check(row.selected == 0, "an imported wale came selected");
  }
  HroksCatalogueRecord catalogue;
  catalogue.count = 50;
  std::array<std::int16_t, kWaleFlagSize> flags{};
  if (!append_wale_rows(catalogue, flags, imported.rows))
    fuzz::check(catalogue.count == 50, "a refused append changed the catalogue");
  else
    fuzz::check(catalogue.count == 50 + static_cast<int>(imported.rows.size()), "an append lost rows");
}

}  // namespace

// The first byte picks the kind of file, the rest is its content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch();
  if (size == 0) return 0;
  const auto file = fuzz::scratch() / "input.imp";
  fuzz::write_input(file, fuzz::as_text(data + 1, size - 1));
  switch (data[0] % 3) {
    case 0: sheet_piles(file, false); break;
    case 1: sheet_piles(file, true); break;
    default: wales(file); break;
  }
  return 0;
}
