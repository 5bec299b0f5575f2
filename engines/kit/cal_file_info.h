#pragma once
// The run stamp CAL_FILE.INF that the main program writes before a run.

#include <array>
#include <cstddef>
#include <string>

namespace kpz::kit {

inline constexpr std::size_t kCalFileNameBytes = 32;
inline constexpr std::size_t kCalFileTitleBytes = 66;

// Texts are CP932 bytes, cut to their widths on a character boundary.
struct CalFileInfo {
  std::string name;            // line 1: project base name
  std::string title;           // line 2: job title
  std::array<int, 6> stamp{};  // lines 3-8: year, month, day, hour, minute, second
};

// Clears the record and reads "CAL_FILE.INF" from the current folder. Returns 1
// (record left cleared) when the file cannot be opened, else 0. A missing line
// repeats the last line read. The report writers pass their wider name width.
int read_cal_file_info(CalFileInfo& info, std::size_t name_bytes = kCalFileNameBytes);

}  // namespace kpz::kit
