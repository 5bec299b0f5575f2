// The dialog exchanges of EPCALC: ANGLEDLG.DAT as the dialog reads the request
// and EPCALC reads the answer, the angles typed into the dialog, and
// CANDPICK.DAT as the candidate dialog reads the request and EPCALC the answer.
// Promise: an answer is taken only within its range (angles 0 to 90 degrees or
// none, an index of a listed candidate); everything else is refused.

#include <cmath>

#include "engines/earthpressure/passive_side.h"
#include "engines/earthpressure/virtual_seabed.h"
#include "engines/kit/engine.h"
#include "fuzz_support.h"
#include "standins/ANGLEDLG/angledlg.h"
#include "standins/CANDPICK/candpick.h"

using namespace kpz;

namespace {

bool angle_in_range(double degrees) { return std::isfinite(degrees) && degrees >= 0 && degrees <= 90; }

}  // namespace

// The first byte picks the exchange, the second is a candidate count; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch();
  if (size < 2) return 0;
  const std::string_view text = fuzz::as_text(data + 2, size - 2);
  switch (data[0] % 5) {
    case 0:
      if (const auto request = angledlg::parse_request(text)) {
        angledlg::describe_request(*request);
        angledlg::format_answer(*request, 30.0, 45.0);
      }
      break;
    case 1:
      if (const auto angles = angledlg::parse_angles(text))
        fuzz::check(angle_in_range(angles->first) && angle_in_range(angles->second), "the dialog took an angle out of range");
      break;
    case 2: {
      fuzz::write_input(angledlg::kFileName, text);
      std::pair<double, double> angles{0, 0};
      const int code = kit::run_engine("EPCALC", [&] { angles = ep::read_angle_answer(); });
      fuzz::check(code == 0 || code == 1, "an exit code other than 0 or 1");
      if (code == 0) {
        for (double a : {angles.first, angles.second})
          fuzz::check(std::isfinite(a) && (a < 0 || angle_in_range(a)), "EPCALC took an angle out of range");  // < 0: none
      }
      break;
    }
    case 3:
      if (const auto request = candpick::parse_request(text)) candpick::describe_request(*request);
      break;
    default: {
      const int count = 2 + data[1] % 100;  // EPCALC asks only with two candidates or more
      const int index = ep::parse_candidate_answer(text.substr(0, text.find('\n')), count);
      fuzz::check(index == -1 || (index >= 0 && index < count), "EPCALC took a candidate that is not listed");
      break;
    }
  }
  return 0;
}
