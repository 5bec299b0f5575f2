// CAL_RQD.DAT as CONDPRINT reads it. Promise: the reader returns or ends the
// program with its box and exit code 1; it never reads past a record or trips a
// sanitizer, whatever the counts of the file say.

#include "engines/kit/engine.h"
#include "fuzz_support.h"
#include "reports/condprint/condition_reader.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch();
  fuzz::write_input("CAL_RQD.DAT", fuzz::as_text(data, size));
  const int code = kit::run_engine("設計条件出力", [] {
    auto conditions = std::make_unique<condprint::ConditionData>();
    condprint::read_condition_file(*conditions, "CAL_RQD.DAT");
  });
  fuzz::check(code == 0 || code == 1, "an exit code other than 0 or 1");
  return 0;
}
