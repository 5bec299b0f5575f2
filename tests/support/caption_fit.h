#pragma once
// Captions that do not fit their controls in the font and style in use: a label's
// text wider or taller than the label, an option's or check box's indicator and
// text wider than the control, a button's or frame's caption wider than its room,
// a tab bar that needs more room than it has, a text that runs into the text or
// control beside it, and any control drawn across the border of the frame it
// stands in. Each text is given a little more room than it takes, so that a font
// a little wider still fits. The header cells of a grid show whole and break
// between words only; a number field, and a grid's number column, holds the
// longest value its pattern writes. Only what the window shows is looked at.

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>

#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionFrame>

#include "main/widgets/field_domains.h"
#include "main/widgets/number_fields.h"
#include "main/widgets/number_text.h"
#include "main/widgets/qvx_flg.h"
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

// A character of a run of half-width letters, digits and signs ("(kN/m3)", "ﾓｰﾒﾝﾄ"),
// inside which a line must not break.
inline bool in_half_width_word(QChar c) {
  const char16_t u = c.unicode();
  return !c.isSpace() && (u < 0x2E80 || (u >= 0xFF61 && u <= 0xFF9F));
}

// The header cells of a grid: every line as wide as its column takes, all lines as
// high as the row, no line broken inside a word, nothing of the text lost, and in a
// dialog, each column whole inside the grid as it opens (a page's grid, bound by the
// main window's width, may scroll to its last columns).
inline void grid_header_faults(const kpz::QvxFlg& grid, bool dialog, std::vector<std::string>& faults) {
  const QFontMetrics metrics = grid.fontMetrics();
  for (int r = 0; r < std::min(grid.HeaderRows(), grid.RowCount()); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) {
      const QString text = grid.CellText(r, c);
      if (text.trimmed().isEmpty() || grid.isColumnHidden(c) || grid.columnWidth(c) <= 0) continue;
      const std::string where = name_of(grid) + " header \"" + QString(text).replace('\n', "\\n").toStdString() + "\"";
      const QStringList lines = grid.header_lines(r, c);
      QString joined = lines.join(QString()), whole = text;
      joined.remove(QRegularExpression("\\s"));
      whole.remove(QRegularExpression("\\s"));
      if (joined != whole) faults.push_back(where + " shows as \"" + lines.join('|').toStdString() + "\"");
      for (int i = 0; i < lines.size(); ++i) {
        // No slack: the grid breaks its headers again for the font it draws with.
        const int need = metrics.horizontalAdvance(lines[i]);
        if (need > grid.text_room(c))
          faults.push_back(where + ": line \"" + lines[i].toStdString() + "\" needs " + std::to_string(need) +
                           ", has " + std::to_string(grid.text_room(c)));
        if (i > 0 && !lines[i - 1].isEmpty() && !lines[i].isEmpty()) {
          const QChar a = lines[i - 1].back(), b = lines[i].front();
          if (in_half_width_word(a) && in_half_width_word(b) && b != '(' && b != '[' && a != ')' && a != ']')
            faults.push_back(where + " breaks inside a word: \"" + lines.join('|').toStdString() + "\"");
        }
      }
      if (static_cast<int>(lines.size()) * metrics.lineSpacing() > grid.rowHeight(r) - 1)
        faults.push_back(where + " needs " + std::to_string(lines.size()) + " lines, the row holds " +
                         std::to_string((grid.rowHeight(r) - 1) / metrics.lineSpacing()));
      if (r == 0 && dialog && grid.columnViewportPosition(c) + grid.columnWidth(c) > grid.viewport()->width())
        faults.push_back(where + " is cut by the grid's edge at " + std::to_string(grid.viewport()->width()));
    }
}

// The longest value a number field's pattern writes: the wider of its domain's bounds
// where both are finite, else its digits before and after the point, and a sign besides where the value's domain reaches below 0 (a level's sign
// takes the place of a leading digit); no more characters than the field takes.
inline QString longest_value(const QString& pattern, const kpz::ValueDomain* domain, int max_length) {
  // A domain bounded on both sides: the wider of its bounds as the pattern writes them.
  if (domain && std::isfinite(domain->lower) && std::isfinite(domain->upper)) {
    const QString low = kpz::format_number(domain->lower, pattern), high = kpz::format_number(domain->upper, pattern);
    return low.size() > high.size() ? low : high;
  }
  const qsizetype point = pattern.indexOf('.');
  const QString whole = point < 0 ? pattern : pattern.left(point);
  const QString decimals = point < 0 ? QString() : pattern.mid(point + 1);
  auto digits = [](const QString& part) { return static_cast<int>(part.count('#') + part.count('0')); };
  QString text = QString(digits(whole), '8');
  if (digits(decimals) > 0) text += '.' + QString(digits(decimals), '8');
  if (domain && domain->lower < 0) text.prepend('-');
  if (max_length > 0 && text.size() > max_length) text = text.right(max_length);
  return text;
}

// A number field of the pages narrower than the longest value its pattern writes.
inline void field_width_faults(const QWidget& window, QLineEdit& box, std::vector<std::string>& faults) {
  static const QRegularExpression named("^(txt_gm\\d+)_(\\d+)$");
  const auto match = named.match(box.objectName());
  if (!match.hasMatch() || !box.property("kpz_number_field").toBool()) return;
  const std::string array = match.captured(1).toStdString();
  const int member = match.captured(2).toInt();
  const auto field = kpz::number_field(array, member);
  const QString pattern = kpz::number_pattern(&window, array, member);
  if (!field || pattern.isEmpty()) return;
  const QString longest = longest_value(pattern, field->domain, field->max_length);
  QStyleOptionFrame option;
  option.initFrom(&box);
  option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
  const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
  const QMargins margins = box.textMargins();
  const int room = contents.width() - margins.left() - margins.right() - 4;  // the line edit's own margin of 2
  const int need = box.fontMetrics().horizontalAdvance(longest);
  if (need + slack(need) > room)
    faults.push_back(box.objectName().toStdString() + " (\"" + pattern.toStdString() + "\") needs " +
                     std::to_string(need + slack(need)) + " for \"" + longest.toStdString() + "\", has " +
                     std::to_string(room));
}

// A grid's number columns narrower than the longest value their pattern writes.
inline void grid_column_faults(const kpz::QvxFlg& grid, std::vector<std::string>& faults) {
  for (int c = grid.HeaderCols(); c < grid.ColCount(); ++c) {
    const QString pattern = grid.ColNumberFormat(c);
    if (pattern.isEmpty() || grid.isColumnHidden(c) || grid.columnWidth(c) <= 0) continue;
    const QString longest = longest_value(pattern, kpz::cell_domain(grid.GridId(), c), 0);
    const int need = grid.fontMetrics().horizontalAdvance(longest);
    if (need + slack(need) > grid.text_room(c))
      faults.push_back(name_of(grid) + " column " + std::to_string(c) + " (\"" + pattern.toStdString() + "\") needs " +
                       std::to_string(need + slack(need)) + " for \"" + longest.toStdString() + "\", has " +
                       std::to_string(grid.text_room(c)));
  }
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
    if (auto* grid = qobject_cast<kpz::QvxFlg*>(w)) {
      grid_header_faults(*grid, qobject_cast<const QDialog*>(&window) != nullptr, faults);
      grid_column_faults(*grid, faults);
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
      field_width_faults(window, *box, faults);
    }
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
