// The small files EPCALC reads through the engine kit: the run stamp
// CAL_FILE.INF and the buoyancy file Furyoku.dat. Promise: each read ends with
// its record filled within its widths or with the program's box and exit code 1.

#include <cmath>

#include "engines/earthpressure/conditions.h"
#include "engines/kit/cal_file_info.h"
#include "engines/kit/engine.h"
#include "fuzz_support.h"

using namespace kpz;

// The first byte picks the file, the rest is its content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch();
  if (size == 0) return 0;
  const std::string_view content = fuzz::as_text(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    fuzz::write_input("CAL_FILE.INF", content);
    kit::CalFileInfo info;
    int result = -1;
    const int code = kit::run_engine("EPCALC", [&] { result = kit::read_cal_file_info(info); });
    fuzz::check(code == 0 || code == 1, "an exit code other than 0 or 1");
    if (code == 0) {
      fuzz::check(result == 0, "an existing run stamp read as missing");
      fuzz::check(info.name.size() <= kit::kCalFileNameBytes && info.title.size() <= kit::kCalFileTitleBytes,
                  "a run stamp text longer than its width");
    }
  } else {
    fuzz::write_input("Furyoku.dat", content);
    ep::BuoyancyConstants constants{};
    const int code = kit::run_engine("EPCALC", [&] { constants = ep::read_furyoku_dat(); });
    fuzz::check(code == 0 || code == 1, "an exit code other than 0 or 1");
    if (code == 0) {
      for (double v : {constants.port_sand, constants.port_clay, constants.river_sand, constants.river_clay})
        fuzz::check(std::isfinite(v), "a buoyancy constant that is not a number");
    }
  }
  return 0;
}
