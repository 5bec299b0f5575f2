// The proposed-model condition files the main program reads back: the project's
// .ECJ companion and PARICAL.DAT. Promise: nothing breaks; a refused file leaves
// the record as it was; an accepted one is written in a form that reads back to
// the same text.

#include "fuzz_support.h"
#include "main/runs/proposed_model.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::scratch() / "input.ECJ";
  fuzz::write_input(file, fuzz::as_text(data, size));

  ProposedModelParams params;
  params.wall_method = 7;
  params.k0 = 0.25;
  if (read_ecj_file(file, params).empty()) {
    const auto written = ecj_lines("path", params);
    ProposedModelParams again;
    fuzz::check(write_ecj_file(fuzz::scratch() / "again.ECJ", "path", params).empty(),
                "an accepted record is not written");
    fuzz::check(read_ecj_file(fuzz::scratch() / "again.ECJ", again).empty(), "a written record is refused");
    fuzz::check(ecj_lines("path", again) == written, "a written record reads back to other values");
  } else {
    fuzz::check(params.wall_method == 7 && params.k0 == 0.25, "a refused .ECJ changed the record");
  }

  PariCalParams pari{1, 2, 3, 4};
  if (!read_parical_values(file, pari).empty())
    fuzz::check(pari.DelDD == 1 && pari.TLEM == 2 && pari.TLERF == 3 && pari.initial_embedment_ratio == 4,
                "a refused PARICAL.DAT changed the values");
  return 0;
}
