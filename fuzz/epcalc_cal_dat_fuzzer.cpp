// CAL_DAT.DAT through EPCALC: the whole calculation on the condition file, with
// the installed buoyancy file and a run stamp. Promise: the run ends with its
// exit code (0, or 1 after its box), never with a sanitizer finding, and a run
// that ends with 0 wrote no result that is not a number.

#include <cctype>

#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/driver.h"
#include "engines/kit/engine.h"
#include "fuzz_support.h"

using namespace kpz;

namespace {

// "nan" or "inf" standing as a number: at the start of a line or after a blank
// or a sign, and not followed by a letter.
bool holds_non_finite_number(std::string_view text) {
  for (const char* word : {"nan", "inf"}) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
      const bool starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == '-' || text[at - 1] == '+' ||
                          text[at - 1] == '\n' || text[at - 1] == ',';
      const std::size_t after = at + 3;
      const bool ends = after == text.size() || !std::isalpha(static_cast<unsigned char>(text[after]));
      if (starts && ends) return true;
    }
  }
  return false;
}

const char* const kOutputs[] = {"GAIRYOK.DAT", "DOATSU.SIK", "DOATSU.ECJ", "NENRTFU.DAT"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    // No dialog programs here: a run that would ask ends with its box.
    fuzz::engine_folder();
    fuzz::copy_in("data/Furyoku.dat", "Furyoku.dat");
    fuzz::copy_in("tests/golden/cases/sample_quay_wall_epcalc/in/CAL_FILE.INF", "CAL_FILE.INF");
    return true;
  }();
  (void)ready;
  for (const char* name : kOutputs) std::filesystem::remove(name);
  const std::string_view input = fuzz::as_text(data, size);
  fuzz::write_input("CAL_DAT.DAT", input);

  const int code = kit::run_engine("EPCALC", [] { ep::run_earth_pressure_calculation(); });
  fuzz::check(code == 0 || code == 1, "EPCALC ended with an exit code other than 0 or 1");
  // A name given in the file is text, not a result.
  if (code != 0 || holds_non_finite_number(input)) return 0;
  for (const char* name : kOutputs) {
    const auto bytes = read_file_bytes(name);
    if (bytes) fuzz::check(!holds_non_finite_number(*bytes), "EPCALC wrote a result that is not a number");
  }
  return 0;
}
