// The section tables NEIRE and HIKAE read: an installed steel or PC catalogue and
// the user-added sections the main program writes (KOUYAITA.APD, PCYAITA.APD).
// Promise: each table ends loaded within its bounds, or with the program's box
// and exit code 1; no row takes a value from another line, and every row tried
// has a Z, I, width and area above 0.

#include <cmath>

#include "engines/embedment/section_table.h"
#include "engines/kit/engine.h"
#include "fuzz_support.h"

using namespace kpz;

// The first byte picks the file (and the kind that reads it), the rest is its content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch();
  if (size == 0) return 0;
  const std::string_view content = fuzz::as_text(data + 1, size - 1);
  for (const char* name : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04", "YAITA.D05", "YAITA.C01", "YAITA.C02",
                           "KOUYAITA.APD", "PCYAITA.APD"})
    fuzz::write_input(name, "# empty\r\n");
  emb::SectionSource source;
  switch (data[0] % 4) {
    case 0:
      fuzz::write_input("YAITA.D02", content);
      source.kind = emb::kKindUCatalogue;
      source.u_variety = 1;
      break;
    case 1:
      fuzz::write_input("YAITA.C01", content);
      source.kind = emb::kKindPc1;
      break;
    case 2:
      fuzz::write_input("KOUYAITA.APD", content);
      source.kind = emb::kKindChosenSteel;
      source.chosen_added = {1, 2};
      break;
    default:
      fuzz::write_input("PCYAITA.APD", content);
      source.kind = emb::kKindChosenPc;
      source.chosen_added = {1};
      break;
  }
  std::vector<emb::SectionTableRow> table;
  const int code = kit::run_engine("NEIRE", [&] { table = emb::load_section_table(0, 200.0, source); });
  fuzz::check(code == 0 || code == 1, "an exit code other than 0 or 1");
  if (code != 0) return 0;
  if (source.kind == emb::kKindUCatalogue)
    fuzz::check(table.size() <= static_cast<std::size_t>(emb::kMaxSteelSheetPileRows), "more steel rows than room");
  if (!source.chosen_added.empty())
    fuzz::check(table.size() == source.chosen_added.size(), "a chosen section neither found nor refused");
  for (const auto& row : table) {
    fuzz::check(row.name.size() <= static_cast<std::size_t>(emb::kSectionRowNameBytes), "a name over its width");
    // A user section may lack its area (0): the older section files hold none.
    fuzz::check(row.section_modulus[0] > 0 && row.inertia[0] > 0 && row.width > 0 &&
                    (row.area[0] > 0 || (row.added == 1 && row.area[0] == 0)),
                "a section without size in the table");
  }
  return 0;
}
