// User-section files (.KYT steel, .PCY PC sheet piles, .HKS wales) imported into
// the installed catalogues. Promise: the import only appends (the entries before
// stay as they were, the count grows by what it reports, never past capacity),
// and what it appended is written and imported back the same.

#include "main/catalogues/catalogues.h"
#include "main/catalogues/user_sections.h"
#include "fuzz_support.h"

using namespace kpz;

namespace {

// Compares the first count entries, indexes 0 to count - 1, field by field and without tolerance.
// Callers pass the count from before the import, which leaves the appended entries out.
bool same_entries(const SheetPileCatalogue& a, const SheetPileCatalogue& b, int count) {
  for (int e = 0; e < count; ++e) {
    if (a.number[e] != b.number[e] || a.entries[e] != b.entries[e] || a.z[e] != b.z[e] || a.i[e] != b.i[e] ||
        a.pc_kind[e] != b.pc_kind[e] || a.cracking_moment[e] != b.cracking_moment[e] ||
        a.capacity_sls[e] != b.capacity_sls[e] || a.capacity_uls[e] != b.capacity_uls[e] ||
        a.width[e] != b.width[e] || a.area[e] != b.area[e] || a.user_added[e] != b.user_added[e])
      return false;
  }
  return true;
}

bool same_entries(const HroksCatalogueRecord& a, const HroksCatalogueRecord& b, int count) {
  // Wale entries start at index 1: a count of 3 compares entries 1, 2 and 3 and leaves slot 0 out.
  for (int e = 1; e <= count; ++e) {
    if (a.number[e] != b.number[e] || a.names[e] != b.names[e] || a.props[e] != b.props[e] ||
        a.user_added[e] != b.user_added[e])
      return false;
  }
  return true;
}

struct Installed {
  SheetPileCatalogue steel, pc;
  HroksCatalogueRecord wales;
};

// Loads the tables on the first call and hands out the same ones afterwards. Each import works on
// a copy, so that one input's sections never reach the next.
const Installed& installed() {
  static const Installed tables = [] {
    fuzz::scratch();
    Installed t;
    const auto data = fuzz::source_path("data");
    if (!load_steel_sheet_piles(data, t.steel).ok || !load_pc_sheet_piles(data, t.pc).ok || !load_wales(data, t.wales).ok)
      fuzz::setup_failed("cannot read the installed section tables of data/");
    return t;
  }();
  return tables;
}

// cp932_crlf reports through storable whether the text could be encoded, so the check can only
// come after the call.
void write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  bool storable = false;
  fuzz::write_input(path, fuzz::cp932_crlf(lines, storable));
  fuzz::check(storable, "imported user sections hold text their file cannot store");
}

// Imports the file into a copy of the installed table, then saves the result and imports that into
// a second copy. The flag pc has to pick the table, the reader and the writer alike.
void sheet_piles(const std::filesystem::path& file, bool pc) {
  const SheetPileCatalogue& base = pc ? installed().pc : installed().steel;
  SheetPileCatalogue catalogue = base;
  const SectionImport result = pc ? import_pcy_file(file, catalogue) : import_kyt_file(file, catalogue);
  const int appended = result.appended;
  // With 100 entries installed and 3 reported as appended, the count must be 103.
  fuzz::check(appended >= 0 && catalogue.count == base.count + appended, "an import's count and its report differ");
  // Together with the check above, a refused import must leave the count at base.count.
  fuzz::check(result || appended == 0, "a refused import appended rows");
  fuzz::check(catalogue.count <= kSheetPileCapacity, "an import ran past the catalogue's capacity");
  fuzz::check(same_entries(catalogue, base, base.count), "an import changed the entries before it");
  if (appended == 0) return;
  const auto saved = fuzz::scratch() / "saved.apd";
  write_lines(saved, pc ? pcyaita_apd_lines(catalogue) : kouyaita_apd_lines(catalogue));
  // Entries numbered 0 or below are neither shown nor written: compare what is written.
  SheetPileCatalogue again = base;
  // The number appended here is not compared with the first import's, as it may be lower: of 3
  // sections appended with one numbered 0, only 2 are written.
  const SectionImport back = pc ? import_pcy_file(saved, again) : import_kyt_file(saved, again);
  fuzz::check(static_cast<bool>(back), "written user sections are refused on import");
  fuzz::check((pc ? pcyaita_apd_lines(again) : kouyaita_apd_lines(again)) ==
                  (pc ? pcyaita_apd_lines(catalogue) : kouyaita_apd_lines(catalogue)),
              "written user sections import back other values");
}

// Takes the same steps as sheet_piles, with the wale table's own reader, writer and capacity.
void wales(const std::filesystem::path& file) {
  const HroksCatalogueRecord& base = installed().wales;
  HroksCatalogueRecord catalogue = base;
  // import_hks_file requires the flags, but no check reads them, so the second import can take
  // them as the first left them.
  std::array<std::int16_t, kWaleFlagSize> flags{};
  const SectionImport result = import_hks_file(file, catalogue, flags);
  const int appended = result.appended;
  fuzz::check(appended >= 0 && catalogue.count == base.count + appended, "an import's count and its report differ");
  fuzz::check(result || appended == 0, "a refused import appended rows");
  fuzz::check(catalogue.count <= kListCapacity, "an import ran past the catalogue's capacity");
  fuzz::check(same_entries(catalogue, base, base.count), "an import changed the entries before it");
  if (appended == 0) return;
  const auto saved = fuzz::scratch() / "saved.apd";
  write_lines(saved, hroks_apd_lines(catalogue));
  // Starts from the installed table as catalogue did, so a difference between the two sets of
  // lines comes from the saved wales.
  HroksCatalogueRecord again = base;
  fuzz::check(static_cast<bool>(import_hks_file(saved, again, flags)), "written wales are refused on import");
  fuzz::check(hroks_apd_lines(again) == hroks_apd_lines(catalogue), "written wales import back other values");
}

}  // namespace

// The first byte picks the kind of file, the rest is its content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Comes before the size test, so the tables are loaded even when the first input is empty.
  installed();
  // Without a first byte there is no kind to pick, and size - 1 would wrap round to a huge length.
  // One byte alone is enough: it imports an empty file.
  if (size == 0) return 0;
  const auto file = fuzz::scratch() / "input.usr";
  fuzz::write_input(file, fuzz::as_text(data + 1, size - 1));
  // A first byte of 6 gives steel, 7 PC and 8 wales.
  switch (data[0] % 3) {
    case 0: sheet_piles(file, false); break;
    case 1: sheet_piles(file, true); break;
    default: wales(file); break;
  }
  return 0;
}
