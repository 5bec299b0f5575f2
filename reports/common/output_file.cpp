#include "reports/common/output_file.h"

#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "platform/textio.h"

namespace kpz::report {

std::string cannot_create_text(std::string_view file_name) {
  return "(ERROR)-出力ファイル(" + std::filesystem::path(file_name).filename().string() + ")に書き込めません.";
}

void write_report_file(const std::string& file_name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    const auto converted = to_cp932(line);
    // A character without a CP932 code would print as something else: refuse the file.
    if (!converted) kit::stop_with_error(cannot_create_text(file_name));
    bytes += *converted;
    bytes += "\r\n";
  }
  kit::write_run_output(file_name, bytes);
}

}  // namespace kpz::report
