// PMBUILD's five input files through the whole run: the first byte chooses which
// file the rest replaces (0 CECJDATA, 1 PARICAL.DAT, 2 DOATSU.ECJ, 3 NEIRE.ECJ,
// 4 HIKAE.ECJ); the others are those of the golden PMBUILD run. Promise: the run
// ends with exit code 0 and a CALDATA, or with 1 after its box and no CALDATA,
// never with a sanitizer finding.

#include "engines/kit/engine.h"
#include "frame/pmbuild/pmbuild.h"
#include "fuzz_support.h"

using namespace kpz;

namespace {

const char* const kInputs[] = {"CECJDATA", "PARICAL.DAT", "DOATSU.ECJ", "NEIRE.ECJ", "HIKAE.ECJ"};

void restore_inputs() {
  const std::string sample = "tests/golden/cases/sample_quay_wall_pmbuild/in/";
  for (const char* name : {"CECJDATA", "DOATSU.ECJ", "NEIRE.ECJ", "HIKAE.ECJ"}) fuzz::copy_in(sample + name, name);
  fuzz::copy_in("data/PARICAL.DAT", "PARICAL.DAT");
  std::filesystem::remove("CALDATA");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzz::place_chosen_input(kInputs, restore_inputs, data, size)) return 0;
  const int code = kit::run_engine("データ作成", [] { frame::make_caldata_once(); });
  fuzz::check(code == 0 || code == 1, "PMBUILD ended with an exit code other than 0 or 1");
  fuzz::check(std::filesystem::exists("CALDATA") == (code == 0), "CALDATA written although the run failed, or missing");
  return 0;
}
