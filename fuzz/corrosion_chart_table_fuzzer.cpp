// The corrosion chart over any YAITA.FDM. Promise: the chart is drawn or left
// out, never a crash, a run-away grid or an exit code other than 0; only a file
// that is no CP932 text (a NUL byte, no CP932 character) is refused with its box.

#include "engines/kit/engine.h"
#include "fuzz_support.h"
#include "reports/common/corrosion_figure.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch();
  fuzz::write_input(report::kCorrosionChartFile, fuzz::as_text(data, size));
  const double k[5] = {138.41, 173.01, 207.61, 242.21, 276.81};
  const int code = kit::run_engine("EMBPRINT", [&k] {
    for (int row : {1, 10, 12})
      report::write_corrosion_table_figure(0, 0, 0, row, 3820, 2990, 2989.55, k, 5.0, 1);
  });
  const std::string_view bytes = fuzz::as_text(data, size);
  const bool text = bytes.find('\0') == std::string_view::npos && from_cp932(bytes).has_value();
  fuzz::check(code == 0 || (code == 1 && !text), "an exit code other than 0 for a text file");
  return 0;
}
