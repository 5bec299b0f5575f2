#pragma once
// The page 模式図: the schematic cross-section of the design data for one
// design situation in the picture box pic_gm18, with zoom, pan and "全表示".

#include <QWidget>
#include <functional>

#include "main/results/schematic_lists.h"
#include "main/results/schematic_view_state.h"

class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace kpz {

// pic_gm18: draws the lists in the view, the open band as an overlay on top.
class SchematicCanvas : public QWidget {
  Q_OBJECT

 public:
  SchematicCanvas(const SchematicLists& lists, SchematicViewState& state, QWidget* parent);

  // A point of the widget in view units (metres).
  QPointF to_view(QPointF pixel) const;
  // Where a text of the lists is drawn in the widget (its blanks at the end left
  // out); empty when the view does not show it.
  QRectF text_rect(const SchematicText& text) const;

  std::function<void(ViewButton, QPointF)> on_mouse_down;
  std::function<void(QPointF)> on_mouse_move;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QPointF to_pixel(double x, double y) const;
  const SchematicLists& lists_;
  SchematicViewState& state_;
};

class SchematicPage : public QObject {
  Q_OBJECT

 public:
  // Builds the page's controls into the page container; status shows a text
  // in panel 1 of the main window's status bar.
  SchematicPage(QTabWidget* container, std::function<void(const QString&)> status);

  // Rebuilds the lists for the chosen situation from the program's design data
  // and fits the view; does not repaint.
  void set_mosikizu_jk();

  const SchematicLists& lists() const { return lists_; }
  const SchematicViewState& state() const { return state_; }
  SchematicCanvas* canvas() const { return canvas_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show_prompt();

  SchematicLists lists_;
  SchematicViewState state_;
  SchematicCanvas* canvas_ = nullptr;
  QRadioButton* situation_[2] = {};
  QRadioButton* zoom_[2] = {};
  QScrollBar* hsb_ = nullptr;
  QScrollBar* vsb_ = nullptr;
  std::function<void(const QString&)> status_;
  QTabWidget* container_ = nullptr;
};

}  // namespace kpz
