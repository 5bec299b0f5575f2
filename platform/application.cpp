/*
 * Creates the process's one Qt application object on demand, with or without widget support, and
 * never deletes it.
 */
#include "platform/application.h"

#include <QApplication>
#include <QCoreApplication>

#include "platform/msgbox.h"

namespace kpz {

void ensure_application() {
  if (QCoreApplication::instance()) return;
  // Static because Qt keeps references to argc and argv for as long as the application object
  // lives.
  static int argc = 1;
  static char name[] = "kpz";
  static char* argv[] = {name, nullptr};
  if (is_headless()) new QCoreApplication(argc, argv);
  else new QApplication(argc, argv);
}

}  // namespace kpz
