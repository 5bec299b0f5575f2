// NEIRE's two hand-over inputs as it reads them: the first byte chooses the file
// (even: CAL_NIR.DAT; odd: GAIRYOK.DAT, read for the situations, traction and
// method its other bits give) and the rest is the file. Promise: the reader
// returns or ends the program with its box and exit code 1, never with a
// sanitizer finding, whatever the counts and values of the file say.

#include "engines/embedment/conditions.h"
#include "engines/embedment/gairyok.h"
#include "engines/kit/engine.h"
#include "fuzz_support.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch();
  if (size == 0) return 0;
  const unsigned selector = data[0];
  const std::string_view bytes = fuzz::as_text(data + 1, size - 1);
  int code = 0;
  if (selector % 2 == 0) {
    fuzz::write_input("CAL_NIR.DAT", bytes);
    code = kit::run_engine("根入れ長計算", [] {
      emb::NirConditions conditions{};
      emb::read_cal_nir("CAL_NIR.DAT", conditions);
    });
  } else {
    const int situations = 1 + ((selector >> 1) & 1);
    const int traction = (selector >> 2) & 1;
    const int method = 1 + ((selector >> 3) & 1);
    code = kit::run_engine("根入れ長計算", [&] {
      const auto file = emb::read_gairyok_file(std::string(bytes), situations, traction, method);
      for (const auto& c : file.cases) fuzz::check(c.key.situation >= 0 && c.key.situation < 2, "a case of no situation");
    });
  }
  fuzz::check(code == 0 || code == 1, "an exit code other than 0 or 1");
  return 0;
}
