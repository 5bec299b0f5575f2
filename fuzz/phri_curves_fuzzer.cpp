// CGATA.MST and SGATA.MST, the standard curves of the PHRI method. Promise: any
// bytes either give no rows (the value outside the curves) or two rows around the
// value, row A at or above it and row B below it, with finite values.

#include <cmath>
#include <cstring>

#include "engines/anchorage/phri.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first eight bytes give the value looked up.
  double v = 0.0;
  if (size >= sizeof v) {
    std::memcpy(&v, data, sizeof v);
    data += sizeof v;
    size -= sizeof v;
  }
  if (!std::isfinite(v)) v = 0.0;
  const std::string bytes(kpz::fuzz::as_text(data, size));
  kpz::hke::CurveRows rows;
  if (kpz::hke::find_standard_curve_rows(bytes, v, rows) != 0) return 0;
  kpz::fuzz::check(rows.a[0] >= v && rows.b[0] < v, "the rows found do not enclose the value");
  for (int i = 0; i < 7; ++i)
    kpz::fuzz::check(std::isfinite(rows.a[i]) && std::isfinite(rows.b[i]), "a curve value is not finite");
  return 0;
}
