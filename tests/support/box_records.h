#pragma once
// The records a headless run writes to standard error: "KPZBOX\ttitle\ttext\tanswer"
// per message box and "KPZDLG\ttitle\tanswer" per dialog.

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kpz::test {

// The lines of captured stderr that begin with one of the record kinds ("KPZBOX", "KPZDLG").
inline std::vector<std::string> record_lines(const std::string& captured,
                                             std::initializer_list<std::string_view> kinds) {
  std::vector<std::string> lines;
  std::istringstream in(captured);
  for (std::string line; std::getline(in, line);)
    for (std::string_view kind : kinds)
      if (line.rfind(std::string(kind) + "\t", 0) == 0) {
        lines.push_back(line);
        break;
      }
  return lines;
}

}  // namespace kpz::test
