#pragma once
// The start routine of KPZMAIN.

#include <memory>

#include "main/shell/form1.h"
#include "platform/desktop.h"

namespace kpz {

struct StartUp {
  // Held while the main window lives: a second copy is refused meanwhile.
  std::unique_ptr<InstanceLock> instance;
  // Held with it: one instance per work folder, whoever runs it.
  std::unique_ptr<InstanceLock> work_folder_lock;
  // The main window, loaded and shown; nullptr when the start ended the program.
  std::unique_ptr<Form1> window;
  int exit_code = 0;  // when window is nullptr
};

// Refuses a second copy, reads the start-up settings, runs the update checker
// when asked to, checks PARICAL.DAT and the trial-mode marker, then loads and
// shows the main window. Needs a QApplication. Starts from the state of a fresh
// process each time, so tests may call it again.
StartUp Main();

// KPZMAIN's entry: the application object, Main, and the window's event loop.
int run_kpzmain(int argc, char** argv);

}  // namespace kpz
