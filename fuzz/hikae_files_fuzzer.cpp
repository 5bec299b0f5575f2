// HIKAE's input files through the whole run: the first byte chooses which file the
// rest replaces (0 CAL_HKE.DAT, 1 NEIRE.DAT, 2 KOKENSW.DAT, 3 HROKS.APD, 4 TIRDD.DAT);
// the others are the sample quay wall's. Promise: the run ends with its exit code
// (0, or 1 after its box), never with a sanitizer finding.

#include "engines/anchorage/driver.h"
#include "engines/kit/engine.h"
#include "fuzz_support.h"

using namespace kpz;

namespace {

const char* const kInputs[] = {"CAL_HKE.DAT", "NEIRE.DAT", "KOKENSW.DAT", "HROKS.APD", "TIRDD.DAT"};

void restore_inputs() {
  const std::string sample = "tests/golden/cases/sample_quay_wall_neire/";
  fuzz::copy_in(sample + "in/CAL_HKE.DAT", "CAL_HKE.DAT");
  fuzz::copy_in(sample + "out/NEIRE.DAT", "NEIRE.DAT");
  fuzz::copy_in("data/KOKENSW.DAT", "KOKENSW.DAT");
  fuzz::copy_in("data/TIRDD.DAT", "TIRDD.DAT");
  std::filesystem::remove("HROKS.APD");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz::engine_folder();
    fuzz::copy_in("tests/golden/cases/sample_quay_wall_neire/in/CAL_FILE.INF", "CAL_FILE.INF");
    for (const char* table : {"HROKS.DAT", "TIBL.DAT", "TIKBL.DAT", "TIROP.DAT"})
      fuzz::copy_in(std::string("data/") + table, table);
    return true;
  }();
  (void)ready;
  if (!fuzz::place_chosen_input(kInputs, restore_inputs, data, size)) return 0;
  const int code = kit::run_engine("HIKAE", [] { hke::run_anchorage_calculation(); });
  fuzz::check(code == 0 || code == 1, "HIKAE ended with an exit code other than 0 or 1");
  return 0;
}
