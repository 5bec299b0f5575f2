#pragma once
// Captions that do not fit their controls in the font and style in use: a label's
// text wider or taller than the label, an option's or check box's indicator and
// text wider than the control, a button's or frame's caption wider than its room,
// a tab bar that needs more room than it has, a text that runs into the text or
// control beside it, and any control drawn across the border of the frame it
// stands in. Each text is given a little more room than it takes, so that a font
// a little wider still fits. Only what the window shows is looked at.

#include <string>
#include <string_view>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>

#include "tests/support/group_box_contents.h"

namespace kpz::test {

namespace caption_fit_detail {

constexpr int kGap = 2;  // pixels a text keeps from the controls beside it

// Room a text leaves in its control for a font a little wider than the one measured.
inline int slack(int width) { return 2 + width / 50; }

inline std::string name_of(const QWidget& w) {
  if (!w.objectName().isEmpty()) return w.objectName().toStdString();
  const QWidget* named = w.parentWidget();
  while (named && named->objectName().isEmpty()) named = named->parentWidget();
  return std::string(w.metaObject()->className()) + (named ? " in " + named->objectName().toStdString() : "");
}

inline std::string text_of(const QRect& r) {
  return std::to_string(r.left()) + ".." + std::to_string(r.right()) + " x " + std::to_string(r.top()) + ".." +
         std::to_string(r.bottom());
}

inline std::string describe(const QWidget& w, const QString& text, const QSize& need, const QSize& room) {
  return name_of(w) + " \"" + QString(text).replace('\n', "\\n").toStdString() + "\": needs " +
         std::to_string(need.width()) + "x" + std::to_string(need.height()) + ", has " + std::to_string(room.width()) +
         "x" + std::to_string(room.height());
}

// Where the text of a label is drawn, in the label's own coordinates; empty when
// it has no text to measure (a picture, rich text).
inline QRect label_ink(const QLabel& label, QSize& need) {
  if (label.text().isEmpty() || !label.pixmap().isNull() || label.textFormat() == Qt::RichText ||
      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text())))
    return {};
  const int margin = label.margin() + std::max(label.indent(), 0);
  const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
  const int flags = int(QStyle::visualAlignment(label.layoutDirection(), label.alignment())) | Qt::TextShowMnemonic |
                    (label.wordWrap() ? Qt::TextWordWrap : 0);
  const QRect ink = label.fontMetrics().boundingRect(room, flags, label.text());
  need = ink.size();
  if (label.wordWrap()) {
    // Wrapped in a little less room, as a wider font would wrap it; no wider than the room.
    const int narrower = room.width() - slack(room.width());
    need.setHeight(label.fontMetrics()
                       .boundingRect(QRect(room.topLeft(), QSize(narrower, room.height())), flags, label.text())
                       .height());
    need.setWidth(std::min(need.width(), narrower));
  }
  return ink;
}

// Where a button's indicator and text are drawn; for a push button the text with
// the style's margins, centred.
inline QRect button_ink(const QAbstractButton& button, QSize& need) {
  if (button.text().isEmpty()) return {};
  if (qobject_cast<const QPushButton*>(&button)) {
    const QStyle* style = button.style();
    const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                        2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    need = QSize(text.width() + margins, text.height());
    return QStyle::alignedRect(button.layoutDirection(), Qt::AlignCenter, need, button.rect());
  }
  // The indicator and text side by side; as tall as the taller of the two.
  const bool check = qobject_cast<const QCheckBox*>(&button) != nullptr;
  const int indicator = button.style()->pixelMetric(
      check ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight, nullptr, &button);
  need = QSize(button.sizeHint().width(), std::max(button.fontMetrics().height(), indicator));
  return QStyle::alignedRect(button.layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, need, button.rect());
}

// The caption of a frame: from the style's label rectangle, as wide as its text.
inline QRect frame_caption_ink(const QGroupBox& frame, QSize& need) {
  if (frame.title().isEmpty()) return {};
  QStyleOptionGroupBox option;
  option.initFrom(&frame);
  option.text = frame.title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect label = frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame);
  need = frame.fontMetrics().size(Qt::TextShowMnemonic, frame.title());
  return QRect(label.topLeft(), QSize(std::max(label.width(), need.width()), label.height()));
}

// The inside of the frame a control stands in, in the frame's coordinates; none for
// a flat or borderless frame.
inline bool frame_inside(const QWidget& parent, QRect& inside) {
  const auto* frame = qobject_cast<const QGroupBox*>(&parent);
  if (!frame || frame->isFlat() || frame->styleSheet().contains("border: 0")) return false;
  inside = contents_of(*frame);
  inside.setTop(1);  // a control may stand beside the caption, never on the border line
  return true;
}

}  // namespace caption_fit_detail

inline std::vector<std::string> caption_faults(const QWidget& window) {
  using namespace caption_fit_detail;
  struct Drawn {
    QWidget* widget;
    QString text;
    QRect area;  // in the parent's coordinates: the text where there is one, else the control
  };
  std::vector<std::string> faults;
  std::vector<Drawn> drawn;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || w->window() != &window || !w->parentWidget()) continue;
    QSize need;
    QRect ink;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      ink = label_ink(*label, need);
      text = label->text();
      if (ink.isEmpty()) continue;  // a picture or an empty label
    } else if (auto* button = qobject_cast<QAbstractButton*>(w);
               button &&
               (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
      ink = button_ink(*button, need);
      text = button->text();
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      const QRect caption = frame_caption_ink(*frame, need);
      const int end = caption.right() + slack(need.width()) + 8;
      if (!caption.isEmpty() && end > frame->width())
        faults.push_back(describe(*w, frame->title(), QSize(end, need.height()), frame->size()) + " (frame caption)");
    } else if (auto* bar = qobject_cast<QTabBar*>(w); bar && bar->count() > 0) {
      const int width = bar->sizeHint().width();
      if (width > bar->parentWidget()->width())
        faults.push_back(describe(*w, bar->tabText(0) + "...", QSize(width, 0), bar->parentWidget()->size()) +
                         " (tabs)");
      continue;
    }
    if (!ink.isEmpty() &&
        (need.width() + slack(need.width()) > w->width() || need.height() > w->height() || !w->rect().contains(ink)))
      faults.push_back(describe(*w, text, QSize(need.width() + slack(need.width()), need.height()), w->size()));
    // A bare panel draws nothing and an outline lies under the texts it frames:
    // only what stands on them counts.
    const std::string_view kind = w->metaObject()->className();
    if (ink.isEmpty() && (kind == "QWidget" || kind == "QFrame")) continue;
    const QRect area = ink.isEmpty() ? w->geometry() : ink.translated(w->pos()).intersected(w->geometry());
    // A control in a frame stays inside its border: its text, or the whole control.
    QRect inside;
    if (frame_inside(*w->parentWidget(), inside) && !inside.contains(area))
      faults.push_back(name_of(*w) + " \"" + QString(text).replace('\n', "\\n").toStdString() + "\" at " +
                       text_of(area) + " crosses the border of " + name_of(*w->parentWidget()) + ", inside " +
                       text_of(inside));
    if (!qobject_cast<QGroupBox*>(w)) drawn.push_back({w, text, area});
  }
  // A text keeps clear of the texts and controls beside it (a label that runs into its box).
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = 0; j < drawn.size(); ++j) {
      const Drawn &a = drawn[i], &b = drawn[j];
      if (i == j || a.text.isEmpty() || a.widget->parentWidget() != b.widget->parentWidget()) continue;
      if (!b.text.isEmpty() && j < i) continue;  // two texts: the pair once
      if (a.area.adjusted(-kGap, 0, kGap, 0).intersects(b.area))
        faults.push_back(name_of(*a.widget) + " \"" + QString(a.text).replace('\n', "\\n").toStdString() +
                         "\" runs into " + name_of(*b.widget));
    }
  return faults;
}

}  // namespace kpz::test
