#pragma once
// HIKAE's routines in a scratch work folder, and the sample CAL_HKE.DAT as lines
// that a test edits before writing it back as CP932.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/textio.h"
#include "tests/engines/embedment/embedment_harness.h"

namespace kpz::test {

inline const std::filesystem::path kSampleCase =
    std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases/sample_quay_wall_neire";

// The file's lines in UTF-8 without line ends; line i of the listing is [i - 1].
inline std::vector<std::string> sample_cal_hke_lines() {
  const std::string bytes = read_file_bytes(kSampleCase / "in/CAL_HKE.DAT").value();
  std::vector<std::string> lines;
  for (const std::string& line : split_lines(bytes)) lines.push_back(from_cp932_lossy(line));
  return lines;
}

inline void write_cp932_lines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += to_cp932_lossy(line) + "\r\n";
  write_file_bytes_atomic(file, bytes);
}

// Replaces the value of the 1-based file line, keeping its key.
inline void set_value(std::vector<std::string>& lines, int line_number, const std::string& value) {
  std::string& line = lines.at(line_number - 1);
  const std::size_t key = line.find('$');
  line = value + (key == std::string::npos ? std::string() : " " + line.substr(key));
}

}  // namespace kpz::test
