#include "engines/kit/cal_file_info.h"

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
  for (int& value : info.stamp) value = token_to_int(next());
  return 0;
}

}  // namespace kpz::kit
