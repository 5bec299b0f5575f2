// The files the main program reads as it starts: SYSVER.DAT (version), PARICAL.DAT
// (proposed-model flag), Furyoku.dat (buoyancy constants) and the texts of the
// settings store. Promise: nothing breaks, and buoyancy constants that are
// accepted are numbers a condition file can hold.

#include "fuzz_support.h"
#include "platform/numfmt.h"
#include "main/model/helpers.h"
#include "main/shell/start_up_files.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::scratch() / "input.dat";
  const std::string_view bytes = fuzz::as_text(data, size);
  fuzz::write_input(file, bytes);

  read_program_version(file);
  if (const auto flag = read_proposed_model_flag(file)) fuzz::check(*flag >= -32768, "flag out of range");
  const FuryokuValues before{1, 2, 3, 4};
  FuryokuValues values = before;
  if (parse_furyoku(file, values)) {
    for (double v : {values.port_sand, values.port_clay, values.river_sand, values.river_clay})
      fuzz::check(fits_a_field(v), "an accepted buoyancy constant is no number a field holds");
  } else {
    fuzz::check(values.port_sand == 1 && values.port_clay == 2 && values.river_sand == 3 && values.river_clay == 4,
                "a refused buoyancy file changed the constants");
  }
  setting_is_true(bytes);
  const std::int16_t mode = calc_mode_from_setting(bytes);
  fuzz::check(mode == 0 || mode == 1, "a calculation mode other than 0 or 1");
  return 0;
}
