#pragma once
// A left click as a person makes it: the focus moves first, then press and release.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace kpz::test {

inline void left_click(QWidget* widget) {
  widget->setFocus(Qt::MouseFocusReason);
  const QPointF inside(2, 2);
  QMouseEvent press(QEvent::MouseButtonPress, inside, widget->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, widget->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

}  // namespace kpz::test
