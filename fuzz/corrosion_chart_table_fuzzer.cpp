// The corrosion chart over any YAITA.FDM. Promise: the chart is drawn, or the
// file is refused with its box (no CP932 text, or a row that is not whole numbers
// of its layout); never a crash, a run-away grid or an exit code other than 0 or 1.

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
  fuzz::check(code == 0 || code == 1, "an exit code other than 0 or 1");
  return 0;
}
