/*
 * Reads two texts and six integers in fixed line order; a missing file is left to the caller, a
 * bad number is fatal.
 */
#include "engines/kit/cal_file_info.h"

#include "engines/kit/engine.h"
#include "engines/kit/readers.h"
#include "platform/textio.h"

namespace kpz::kit {

int read_cal_file_info(CalFileInfo& info, std::size_t name_bytes) {
  info = CalFileInfo{};
  auto file = LineReader::open("CAL_FILE.INF");
  if (!file) return 1;
  std::string line;
  auto next = [&] {
    file->next(line);
    strip_newline(line);
    return line;
  };
  info.name = truncate_cp932_bytes(next(), name_bytes);
  info.title = truncate_cp932_bytes(next(), kCalFileTitleBytes);
  for (int& value : info.stamp) {
    const std::string text = next();
    // If the file ends after the title, that title arrives here again and normally fails as a
    // number.
    const auto number = integer_field(text);
    if (!number) stop_with_error(bad_number_message("CAL_FILE.INF", file->line_number(), text));
    value = *number;
  }
  return 0;
}

}  // namespace kpz::kit
