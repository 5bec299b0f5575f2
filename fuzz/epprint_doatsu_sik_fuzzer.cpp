// EPPRINT over any DOATSU.SIK. Promise: the run ends with its pages written or
// with the program's box and exit code 1; a reader never reads outside its records.

#include "engines/kit/engine.h"
#include "fuzz_support.h"
#include "reports/epprint/earth_pressure_report.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch();
  fuzz::write_input("DOATSU.SIK", fuzz::as_text(data, size));
  const int code = kit::run_engine("EPPRINT", [] { report::make_earth_pressure_report(); });
  fuzz::check(code == 0 || code == 1, "an exit code other than 0 or 1");
  return 0;
}
