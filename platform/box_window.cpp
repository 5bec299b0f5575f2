// The box window module (see box_window.h).

#include "platform/box_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "platform/application.h"

namespace kpz {
namespace {

QMessageBox::StandardButton to_qt(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::Ok: return QMessageBox::Ok;
    case BoxAnswer::Cancel: return QMessageBox::Cancel;
    case BoxAnswer::Yes: return QMessageBox::Yes;
    case BoxAnswer::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon to_qt(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

BoxAnswer show(const KpzBoxRequest& request) {
  // An engine has no application object until its first box.
  ensure_application();
  const std::vector<BoxAnswer> buttons = box_buttons(static_cast<BoxButtons>(request.buttons));
  const auto fallback = static_cast<BoxAnswer>(request.default_answer);
  QMessageBox box(to_qt(static_cast<BoxIcon>(request.icon)), QString::fromUtf8(request.title),
                  QString::fromUtf8(request.text));
  for (BoxAnswer b : buttons) box.addButton(to_qt(b));
  box.setDefaultButton(to_qt(fallback));
  if (request.topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Without a window manager nothing gives the activation back when the box
  // goes, and the window's keyboard shortcuts (F5) would stay dead.
  const QPointer<QWidget> was_active = QApplication::activeWindow();
  const int result = box.exec();
  if (was_active && was_active->isVisible()) was_active->activateWindow();
  for (BoxAnswer b : buttons)
    if (result == to_qt(b)) return b;
  // Closed through the title bar: Cancel where there is one, else the default.
  for (BoxAnswer b : buttons)
    if (b == BoxAnswer::Cancel) return b;
  return fallback;
}

}  // namespace
}  // namespace kpz

extern "C" __attribute__((visibility("default"))) int kpz_box_window(const KpzBoxRequest* request) {
  return static_cast<int>(kpz::show(*request));
}
