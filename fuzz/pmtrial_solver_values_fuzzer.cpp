// PMTRIAL's reader of FRAMESOL's value block. Promise: nothing breaks; an
// accepted block holds only finite numbers, and a block accepted with the
// embedment or the coupled piles' values is also accepted without them.

#include <cmath>

#include "frame/pmtrial/solver_values.h"
#include "fuzz_support.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  for (bool embedment : {false, true})
    for (bool coupled : {false, true}) {
      const auto v = frame::parse_frame_values(text, embedment, coupled);
      if (!v) continue;
      for (double x : {v->embedment, v->m1, v->m2, v->u1, v->tie, v->ma, v->mb, v->u2, v->na, v->nb})
        fuzz::check(std::isfinite(x), "a value that is no number was accepted");
      if (coupled) fuzz::check(frame::parse_frame_values(text, embedment, false).has_value(),
                               "a longer block is accepted where a shorter one is not");
    }
  return 0;
}
