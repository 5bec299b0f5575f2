/*
 * Shows the cross-section in a canvas and connects its controls to the view state. set_mosikizu_jk
 * rebuilds the lists and fits the view, while zoom clicks and scroll arrows only change the shared
 * state. SchematicCanvas reads that state and the lists by reference, converts between metres and
 * pixels, and hands mouse events back through two callbacks. Changing either object draws nothing
 * by itself, so handlers call update() afterwards. Prompts reach the status bar through the
 * callback given to the page.
 */
#include "main/results/schematic_page.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/helpers.h"

namespace kpz {
namespace {

QColor palette_colour(int index) {
  switch (index) {
    case 10: return QColor(0, 255, 0);
    case 11: return QColor(0, 255, 255);
    case 12: return QColor(255, 0, 0);
    case 13: return QColor(255, 0, 255);
    case 14: return QColor(255, 255, 0);
    // White covers index 15 and also any index not listed above.
    default: return QColor(255, 255, 255);
  }
}

// The position is the top left corner of the text in view units, not its baseline.
struct Placement {
  bool shown;
  double x, y;
};

// Where a text of a kind stands in the view (L, W, H of the view).
Placement place_text(const SchematicText& t, double L, double W, double H) {
  const double y = t.y;
  // Land labels need the wall no further right than three quarters of the view, where they begin.
  // Sea labels need at least a quarter of the width to the left of the wall. Zooming or panning
  // beyond this hides them instead of letting them cross the wall.
  const bool land = L >= -0.75 * W, sea = L <= 0 && -L >= 0.25 * W;
  switch (t.kind) {
    // H is negative, so subtracting a share of it raises the text: with H at -15.6, 0.03 puts the
    // top edge 0.468 m above the level.
    case 999: return {L >= -0.9 * W, L + 0.8 * W, y - 0.03 * H};
    case -999: return {L <= 0 && -L >= 0.1 * W, L, y - 0.03 * H};
    // Successive label lines lie 0.025 of the height apart, which is 10.5 pixels on a canvas of
    // 420. The distance follows the view, so zooming does not push the lines together.
    case 1: return {land, L + 0.75 * W, y - 0.035 * H};
    case 2: return {land, L + 0.75 * W, y - 0.01 * H};
    case 3: return {land, L + 0.75 * W, y + 0.015 * H};
    case 4: return {land, L + 0.75 * W, y + 0.04 * H};
    case 5: return {land, L + 0.75 * W, y + 0.065 * H};
    case -1: return {sea, L + 0.1 * W, y - 0.035 * H};
    case -2: return {sea, L + 0.1 * W, y - 0.01 * H};
    case -3: return {sea, L + 0.1 * W, y + 0.015 * H};
    case -4: return {sea, L + 0.1 * W, y + 0.04 * H};
    // The wall top and tie level texts are tied to the wall at x 0 rather than to a view edge, so
    // they move with it when panning.
    case 0: return {true, -0.07 * W, y - 0.03 * H};
    case 6: return {true, 0.01 * W, y - 0.03 * H};
    default: return {false, 0, 0};
  }
}

}  // namespace

// The lists and the state are kept as references: their owner must outlive the canvas and may
// change them in place between repaints.
SchematicCanvas::SchematicCanvas(const SchematicLists& lists, SchematicViewState& state, QWidget* parent)
    : QWidget(parent), lists_(lists), state_(state) {
  setObjectName("pic_gm18");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  // The corners of the band are set by separate clicks, so moves must arrive while no button is
  // held down.
  setMouseTracking(true);
  // A Japanese fixed-pitch face, whose half-width characters are half a character
  // wide: the texts at the right edge then fit the fifth of the width they have.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"), font.family()});
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(9);
  setFont(font);
}

QPointF SchematicCanvas::to_pixel(double x, double y) const {
  const SchematicView& v = state_.view;
  // The negative view height turns upward levels into downward pixels. With top 4.3 and height
  // -15.6, level -3.5 gives 0.5, the middle of the widget. Width and height of the view must not
  // be zero.
  return {(x - v.left) / v.width * width(), (y - v.top) / v.height * height()};
}

QPointF SchematicCanvas::to_view(QPointF pixel) const {
  const SchematicView& v = state_.view;
  // Inverse of to_pixel; both must change together, or the band would leave the mouse pointer.
  return {v.left + pixel.x() / width() * v.width, v.top + pixel.y() / height() * v.height};
}

QRectF SchematicCanvas::text_rect(const SchematicText& t) const {
  const SchematicView& v = state_.view;
  const Placement at = place_text(t, v.left, v.width, v.height);
  if (!at.shown) return {};
  const QFontMetricsF metrics(font());
  QString text = QString::fromStdString(t.text);
  while (text.endsWith(' ')) text.chop(1);
  return {to_pixel(at.x, at.y), QSizeF(metrics.horizontalAdvance(text), metrics.height())};
}

void SchematicCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const SchematicView& v = state_.view;
  const double L = v.left, W = v.width, H = v.height;
  for (const SchematicLine& l : lists_.lines) {
    QPen pen(palette_colour(l.colour), 1, l.style == 2 ? Qt::DotLine : Qt::SolidLine);
    painter.setPen(pen);
    // Edge marks are resolved at each repaint, so these lines still reach the border after a zoom
    // or pan.
    auto edge = [&](double x) { return x > 999 ? L + W : x < -999 ? L : x; };
    painter.drawLine(to_pixel(edge(l.x1), l.y1), to_pixel(edge(l.x2), l.y2));
  }
  for (const SchematicText& t : lists_.texts) {
    const QRectF at = text_rect(t);
    if (at.isEmpty()) continue;
    // These two texts stand on a short white line from the wall, seaward for the wall top and
    // landward for the tie level.
    if (t.kind == 0 || t.kind == 6) {
      painter.setPen(QPen(palette_colour(15), 1, Qt::SolidLine));
      painter.drawLine(to_pixel(0, t.y), to_pixel((t.kind == 0 ? -0.08 : 0.18) * W, t.y));
    }
    painter.setPen(palette_colour(t.colour));
    // drawText expects the baseline, so the ascent is added to the top of the rectangle.
    painter.drawText(at.topLeft() + QPointF(0, QFontMetricsF(font()).ascent()), QString::fromStdString(t.text));
  }
  // Phase -1 means that the first corner is set and the band is open. It is drawn last to stay
  // above lines and texts.
  if (state_.band_phase == -1) {
    painter.setPen(QPen(palette_colour(14), 1, Qt::SolidLine));
    painter.drawRect(QRectF(to_pixel(state_.band_x0, state_.band_y0), to_pixel(state_.band_x1, state_.band_y1)));
  }
}

void SchematicCanvas::mousePressEvent(QMouseEvent* event) {
  const ViewButton button = event->button() == Qt::LeftButton    ? ViewButton::Left
                            : event->button() == Qt::RightButton ? ViewButton::Right
                                                                 : ViewButton::Other;
  // Positions leave the canvas in metres, so the view state works without knowing the widget's
  // size.
  if (on_mouse_down) on_mouse_down(button, to_view(event->position()));
}

void SchematicCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (on_mouse_move) on_mouse_move(to_view(event->position()));
}

SchematicPage::SchematicPage(QTabWidget* container, std::function<void(const QString&)> status)
    : QObject(container), status_(std::move(status)), container_(container) {
  // The rubber band's prompt belongs to this page: it goes when the page does.
  container->installEventFilter(this);
  auto* sheet = new QWidget;
  container->addTab(sheet, QString::fromUtf8("模式図"));
  constexpr int kSide = 420, kArrow = 16, kLeft = 24, kTop = 24;

  // The scroll bars lie behind the drawing area; only their arrows show.
  hsb_ = new QScrollBar(Qt::Horizontal, sheet);
  hsb_->setObjectName("hsb_gm18");
  // The bar starts 16 pixels left of the canvas and is 32 wider, which leaves one arrow free at
  // each end. The vertical bar does the same above and below.
  hsb_->setGeometry(kLeft - kArrow, kTop, kSide + 2 * kArrow, kSide);
  vsb_ = new QScrollBar(Qt::Vertical, sheet);
  vsb_->setObjectName("vsb_gm18");
  vsb_->setGeometry(kLeft, kTop - kArrow, kSide, kSide + 2 * kArrow);
  for (QScrollBar* bar : {hsb_, vsb_}) {
    // The values serve only to tell the direction of a step. The range must stay within 16 bits
    // because the pan functions take std::int16_t.
    bar->setRange(-30000, 30000);
    bar->setValue(0);
  }
  // The canvas is bound to these two members, so later code assigns new contents to them and the
  // canvas sees the change.
  canvas_ = new SchematicCanvas(lists_, state_, sheet);
  canvas_->setGeometry(kLeft, kTop, kSide, kSide);
  canvas_->raise();

  auto* frame = new QGroupBox(QString::fromUtf8("検討種別"), sheet);
  frame->setObjectName("frm_gm18");
  frame->setGeometry(kLeft + kSide + 30, kTop, 130, 70);
  auto* situations = new QButtonGroup(this);
  const char* captions[2] = {"永続状態", "変動状態"};
  for (int i = 0; i < 2; ++i) {
    situation_[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
    situation_[i]->setObjectName("opt_gm18_" + QString::number(i));
    situation_[i]->setGeometry(10, 20 + 22 * i, 110, 20);
    situations->addButton(situation_[i]);
  }
  // This happens before the toggled signals are connected, so it does not build the lists; they
  // stay empty until set_mosikizu_jk runs.
  situation_[0]->setChecked(true);

  auto* whole = new QPushButton(QString::fromUtf8("全表示"), sheet);
  whole->setObjectName("cmd_gm18");
  whole->setGeometry(kLeft + kSide + 30, kTop + 80, 130, 26);
  connect(whole, &QPushButton::clicked, this, [this] {
    set_mosikizu_jk();
    canvas_->update();
    if (status_) status_(QString());
  });

  // The zoom options can all be unselected: no exclusive group.
  const char* zoom_captions[2] = {"拡大", "縮小"};
  for (int i = 0; i < 2; ++i) {
    zoom_[i] = new QRadioButton(QString::fromUtf8(zoom_captions[i]), sheet);
    zoom_[i]->setObjectName("opt_dgm18_" + QString::number(i));
    zoom_[i]->setAutoExclusive(false);
    zoom_[i]->setGeometry(kLeft + kSide + 30, kTop + 116 + 24 * i, 130, 20);
    connect(zoom_[i], &QRadioButton::clicked, this, [this, i] {
      // Without auto-exclusion, clicking a selected option would clear it, so it is set again and
      // the other one is cleared by hand. setChecked does not emit clicked, so the handler is not
      // re-entered.
      zoom_[i]->setChecked(true);
      zoom_[1 - i]->setChecked(false);
      choose_zoom_mode(state_, i);
      show_prompt();
    });
  }
  auto* help = new QPushButton(QString::fromUtf8("ヘルプ"), sheet);
  help->setObjectName("cmdHelp_36");
  help->setGeometry(kLeft + kSide + 30, kTop + kSide - 26, 130, 26);

  canvas_->on_mouse_down = [this](ViewButton button, QPointF at) {
    // False means that the click changed nothing, so prompt and drawing can stay as they are.
    if (!schematic_mouse_down(state_, button, at.x(), at.y())) return;
    // A right click has ended zooming, and the buttons must show that no option is chosen.
    if (state_.zoom_option < 0)
      for (QRadioButton* option : zoom_) option->setChecked(false);
    show_prompt();
    canvas_->update();
  };
  canvas_->on_mouse_move = [this](QPointF at) {
    // With tracking on, moves arrive all the time; without an open band they would only cause
    // needless repaints.
    if (state_.band_phase != -1) return;
    schematic_mouse_move(state_, at.x(), at.y());
    canvas_->update();
  };
  for (QRadioButton* option : situation_) {
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      // Changing the situation toggles both buttons. Only the one switched on rebuilds the lists,
      // so this happens once.
      if (!on) return;
      set_mosikizu_jk();
      canvas_->update();
    });
  }
  connect(hsb_, &QScrollBar::valueChanged, this, [this](int n) {
    schematic_pan_horizontal(state_, static_cast<std::int16_t>(n));
    canvas_->update();
  });
  connect(vsb_, &QScrollBar::valueChanged, this, [this](int n) {
    schematic_pan_vertical(state_, static_cast<std::int16_t>(n));
    canvas_->update();
  });
}

bool SchematicPage::eventFilter(QObject* watched, QEvent* event) {
  // Spontaneous hide events come from the window system, such as when the window is minimised, and
  // leave the prompt in place. The event is passed on in either case.
  if (watched == container_ && event->type() == QEvent::Hide && !event->spontaneous() && status_) status_(QString());
  return QObject::eventFilter(watched, event);
}

void SchematicPage::show_prompt() {
  if (status_) status_(QString::fromStdString(state_.prompt));
}

void SchematicPage::set_mosikizu_jk() {
  // Clearing first leaves the drawing empty when the function returns early because the chosen
  // situation is not under review.
  lists_ = {};
  // The bars keep their positions, so their current values become the reference for the direction
  // of the next step.
  reset_schematic_view_state(state_, static_cast<std::int16_t>(hsb_->value()), static_cast<std::int16_t>(vsb_->value()));
  show_prompt();
  for (QRadioButton* option : zoom_) option->setChecked(false);
  const auto& s = design_data().SekkeiJk;
  // Must come before the isEnabled test below, which relies on it. Disabling a button does not
  // move the selection to the other one.
  situation_[0]->setEnabled(s.review_persistent != 0);
  situation_[1]->setEnabled(s.review_seismic != 0);
  const int situation = situation_[0]->isChecked() ? 0 : situation_[1]->isChecked() ? 1 : -1;
  if (situation < 0 || !situation_[situation]->isEnabled()) return;
  lists_ = build_schematic_lists(design_data(), ProjectInfo.calc_mode, FuryokuJk, situation);
  state_.view = fit_schematic_view(lists_);
}

}  // namespace kpz
