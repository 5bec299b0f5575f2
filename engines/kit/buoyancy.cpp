/*
 * Fills four constants by line position in the file, stopping the program on an unreadable number.
 */
#include "engines/kit/buoyancy.h"

#include "engines/kit/engine.h"
#include "engines/kit/readers.h"

namespace kpz::kit {

BuoyancyConstants read_furyoku_dat() {
  auto file = LineReader::open("Furyoku.dat");
  if (!file) stop_with_error("(ERROR)-浮力用ﾌｧｲﾙ(Furyoku.dat)がｵｰﾌﾟﾝできません.");
  BuoyancyConstants constants;
  double* kept[6] = {nullptr, &constants.port_sand, &constants.port_clay, nullptr, &constants.river_sand,
                     &constants.river_clay};
  CsvSlots slots;
  for (double* value : kept) {
    // Null slots still consume their line, keeping later ones aligned; a line that yields no
    // record leaves its constant at 0.
    if (read_csv_line(*file, slots) != kCsvRecord || !value) continue;
    const auto number = number_field(slots.number(1));
    if (!number) stop_with_error(bad_number_message("Furyoku.dat", file->line_number(), slots.number(1)));
    *value = *number;
  }
  return constants;
}

}  // namespace kpz::kit
