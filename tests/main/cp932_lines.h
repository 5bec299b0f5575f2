#pragma once
// The bytes of a text file the main program writes: each line in CP932, ended by CR LF.

#include <string>
#include <vector>

#include "platform/textio.h"

namespace kpz::test {

inline std::string cp932_crlf(const std::vector<std::string>& utf8_lines) {
  std::string bytes;
  for (const auto& line : utf8_lines) bytes += *to_cp932(line) + "\r\n";
  return bytes;
}

}  // namespace kpz::test
