// HIKAE.SIK as ANCPRINT reads it. Promise: the run writes its pages or ends with
// its box and exit code 1; it never reads past a record or crashes, whatever the
// numbers and names of the file say.

#include "engines/kit/engine.h"
#include "fuzz_support.h"
#include "reports/ancprint/anchorage_report.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch();
  fuzz::write_input("KOKENSW.DAT", "1\r\n");
  // The anchor pile's corrosion chart reads its row of the installed table.
  fuzz::write_input("YAITA.FDM", "2,600,1400,100,2,0,7,1,2,6.500,5.200,4.333,3.714,3.250,\"SP\"\r\n");
  fuzz::write_input("HIKAE.SIK", fuzz::as_text(data, size));
  const int code = kit::run_engine("報告書作成", [] { report::anchorage::make_anchorage_report(); });
  fuzz::check(code == 0 || code == 1, "an exit code other than 0 or 1");
  return 0;
}
