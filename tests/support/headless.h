#pragma once
// What in-process tests of the main program share: one QApplication for the
// whole test program, and the box records a headless run writes to stderr.

#include <QApplication>

#include "tests/support/box_records.h"

namespace kpz::test {

inline void ensure_test_application() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "kpz_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace kpz::test
