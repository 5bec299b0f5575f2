// PMTRIAL's input files as it reads them: the first byte chooses which file the
// rest replaces (0 CECJDATA, 1 PARICAL.DAT, 2 DOATSU.ECJ, 3 NEIRE.ECJ,
// 4 HIKAE.ECJ with its tie-rod tensions); the others are the sample quay wall's.
// Promise: the inputs are read, or the run ends with its box and exit code 1,
// never with a sanitizer finding.

#include "engines/kit/engine.h"
#include "frame/common/inputs.h"
#include "fuzz_support.h"

using namespace kpz;

namespace {

const char* const kInputs[] = {"CECJDATA", "PARICAL.DAT", "DOATSU.ECJ", "NEIRE.ECJ", "HIKAE.ECJ"};

void restore_inputs() {
  const std::string cases = "tests/golden/cases/";
  fuzz::copy_in(cases + "sample_quay_wall_chain_pmtrial/in/CECJDATA", "CECJDATA");
  fuzz::copy_in(cases + "sample_quay_wall_epcalc/out/DOATSU.ECJ", "DOATSU.ECJ");
  fuzz::copy_in(cases + "sample_quay_wall_neire/out/NEIRE.ECJ", "NEIRE.ECJ");
  fuzz::copy_in(cases + "sample_quay_wall_hikae/out/HIKAE.ECJ", "HIKAE.ECJ");
  fuzz::copy_in("data/PARICAL.DAT", "PARICAL.DAT");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzz::place_chosen_input(kInputs, restore_inputs, data, size)) return 0;
  const int code = kit::run_engine("データ作成", [] {
    frame::ProposedModelInputs in;
    frame::read_proposed_model_inputs(in, {.require_variable_situation = false, .read_tie_tensions = true});
  });
  fuzz::check(code == 0 || code == 1, "an exit code other than 0 or 1");
  return 0;
}
