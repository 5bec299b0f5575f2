#include "reports/common/output_file.h"

#include "engines/kit/engine.h"
#include "platform/textio.h"

namespace kpz::report {

std::string cannot_create_text(std::string_view file_name) {
  return "(ERROR)-帳票ファイル(" + std::string(file_name) + ")が作成できません.";
}

void write_report_file(const std::string& file_name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    const auto converted = to_cp932(line);
    if (!converted) kit::stop_with_error(cannot_create_text(file_name));
    bytes += *converted;
    bytes += "\r\n";
  }
  if (!write_file_bytes_atomic(file_name, bytes).empty()) kit::stop_with_error(cannot_create_text(file_name));
}

}  // namespace kpz::report
