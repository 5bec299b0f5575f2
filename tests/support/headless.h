#pragma once
// What in-process tests of the main program share: one QApplication for the
// whole test program, and the box records a headless run writes to stderr.

#include <QApplication>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kpz::test {

inline void ensure_test_application() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "kpz_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// The lines of captured stderr that begin with one of the record kinds ("KPZBOX", "KPZDLG").
inline std::vector<std::string> record_lines(const std::string& captured, std::initializer_list<std::string_view> kinds) {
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
