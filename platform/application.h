#pragma once
// The Qt application object for code that shows a window now and then
// (file dialogs, the box window). Programs with a window of their own create it
// themselves first.

namespace kpz {

// Makes sure one exists: QApplication, or QCoreApplication when headless.
void ensure_application();

}  // namespace kpz
