#pragma once
// Where a frame's caption ends and its contents begin, in the style in use.

#include <QGroupBox>
#include <QRect>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace kpz::test {

inline QRect contents_of(const QGroupBox& frame) {
  QStyleOptionGroupBox option;
  option.initFrom(&frame);
  option.text = frame.title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, &frame);
}

}  // namespace kpz::test
