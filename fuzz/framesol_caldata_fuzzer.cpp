// CALDATA as FRAMESOL reads it. Promise: the reader returns a model or stops the
// run with a reason for ERROR.txt; it never reads past its tables, allocates
// without bound or trips a sanitizer, whatever the counts of the file say.

#include <memory>

#include "frame/framesol/caldata.h"
#include "fuzz_support.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch();
  fuzz::write_input("CALDATA", fuzz::as_text(data, size));
  auto model = std::make_unique<framesol::FrameModel>();
  try {
    framesol::read_caldata(*model, "CALDATA");
  } catch (const framesol::FrameStop& stop) {
    fuzz::check(!stop.reason.empty(), "a stop without a reason");
  }
  return 0;
}
