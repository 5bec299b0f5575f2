/*
 * Creates the controls of the pages at positions given in twips and treats controls named
 * array_index as the members of an array. The add functions set the object names by which the wire
 * functions later find the members, so a control has to exist before its array is wired; one added
 * afterwards stays unconnected. The remaining helpers turn check states into numbers and back,
 * tell a widget's own state from that of its parents, put the tab order in reading order and limit
 * what can be typed.
 */
#include "main/widgets/forms.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QValidator>

namespace kpz {
namespace {

// One pixel is 15 twips, as at 96 dpi. Adding 7 rounds to the nearest pixel for values from 0 up:
// 22 gives 29 / 15 = 1, and 23 gives 30 / 15 = 2.
int pixels(int twips) { return (twips + 7) / 15; }

// Members of one array under root, with their indexes.
template <class T>
std::vector<std::pair<T*, int>> members_of(QObject* root, std::string_view array) {
  std::vector<std::pair<T*, int>> found;
  // The underscore belongs to the prefix, so that opt_gm1 does not also collect opt_gm10_0.
  const QString prefix = QString::fromUtf8(array.data(), static_cast<qsizetype>(array.size())) + '_';
  for (T* widget : root->findChildren<T*>()) {
    const QString name = widget->objectName();
    if (!name.startsWith(prefix)) continue;
    bool ok = false;
    // The rest of the name must be a number as a whole: 3 is taken, 3_1 is not. The results keep
    // the order of findChildren, not that of the indexes.
    const int index = name.mid(prefix.size()).toInt(&ok);
    if (ok) found.emplace_back(widget, index);
  }
  return found;
}

// Refuses a typed text longer than the limit unless it is no longer than the
// text before it (a text set by code may be longer; deleting from it goes on).
class TypingLimit : public QValidator {
 public:
  TypingLimit(QLineEdit* box, int max_characters, std::function<bool(const QString&)> accept)
      : QValidator(box), max_(max_characters), accept_(std::move(accept)), previous_(box->text().size()) {
    // The line edit validates an edit before it emits textChanged, so validate still sees the
    // length from before that edit. Texts set by code are counted here too.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { previous_ = text.size(); });
  }
  State validate(QString& input, int&) const override {
    // With a limit of 5 and a text of 8 set by code, deleting down to 7 passes, but typing the
    // eighth character again does not, as 8 is more than the 7 before. A limit of 0 or less means
    // no limit.
    if (max_ > 0 && input.size() > max_ && input.size() > previous_) return Invalid;
    // Also applies to deletions, so accept must allow each shorter text the person passes through,
    // the empty one included.
    if (accept_ && !accept_(input)) return Invalid;
    return Acceptable;
  }

 private:
  int max_;
  std::function<bool(const QString&)> accept_;
  qsizetype previous_;
};

}  // namespace

QString member_name(std::string_view array, int index) {
  return QString::fromUtf8(array.data(), static_cast<qsizetype>(array.size())) + '_' + QString::number(index);
}

void place(QWidget* widget, const Twips& at) {
  // Position and size are rounded separately, so an edge can lie one pixel off the rounded sum:
  // left 8 and width 8 give 1 + 1 = 2, while 16 twips alone give 1.
  widget->move(pixels(at.left), pixels(at.top));
  widget->resize(pixels(at.width), pixels(at.height));
}

QWidget* add_panel(QWidget* parent, const QString& name, const Twips& at) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  place(panel, at);
  return panel;
}

QGroupBox* add_frame(QWidget* parent, const QString& name, const QString& caption, const Twips& at) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  place(frame, at);
  return frame;
}

QLabel* add_label(QWidget* parent, const QString& name, const QString& caption, const Twips& at) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  place(label, at);
  return label;
}

QRadioButton* add_option(QWidget* parent, const QString& name, const QString& caption, const Twips& at) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(name);
  place(option, at);
  return option;
}

QCheckBox* add_check(QWidget* parent, const QString& name, const QString& caption, const Twips& at) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  place(box, at);
  return box;
}

QLineEdit* add_text(QWidget* parent, const QString& name, const Twips& at) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  place(box, at);
  return box;
}

QComboBox* add_combo(QWidget* parent, const QString& name, const QStringList& items, const Twips& at) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(items);
  // Adding items to an empty combo box selects the first one; -1 leaves it without a choice until
  // one is made.
  combo->setCurrentIndex(-1);
  place(combo, at);
  return combo;
}

QPushButton* add_button(QWidget* parent, const QString& name, const QString& caption, const Twips& at) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  place(button, at);
  return button;
}

void wire_option_rule(QObject* root, std::string_view array, RuleHandler handler) {
  for (auto [option, index] : members_of<QRadioButton>(root, array))
    QObject::connect(option, &QRadioButton::toggled, option, [handler, index](bool on) {
      // toggled is emitted for the option switched off as well, so without this test one change
      // would call the handler twice.
      if (on) handler(index);
    });
}

void wire_check_rule(QObject* root, std::string_view array, RuleHandler handler) {
  for (auto [box, index] : members_of<QCheckBox>(root, array))
    QObject::connect(box, &QCheckBox::stateChanged, box, [handler, index](int) { handler(index); });
}

void wire_combo_rule(QObject* root, std::string_view array, RuleHandler handler) {
  // The handler gets the combo's index in the array; the item chosen has to be read from the combo
  // itself.
  for (auto [combo, index] : members_of<QComboBox>(root, array))
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [handler, index](int) { handler(index); });
}

void wire_list_rule(QObject* root, std::string_view array, RuleHandler handler) {
  // itemClicked comes only from a mouse click, so a row selected by code does not call the
  // handler.
  for (auto [list, index] : members_of<QListWidget>(root, array))
    QObject::connect(list, &QListWidget::itemClicked, list, [handler, index](QListWidgetItem*) { handler(index); });
}

void select_option(QRadioButton* option) {
  if (option) option->setChecked(true);
}

// The order of indexes decides if several options are checked, which can happen when they lie in
// different frames. -1 means that none is.
int selected_option(const QObject* root, std::string_view array, std::initializer_list<int> indexes) {
  for (int index : indexes)
    if (auto* option = member<QRadioButton>(root, array, index); option && option->isChecked()) return index;
  return -1;
}

void set_check_value(QCheckBox* box, int value) {
  if (!box) return;
  // On a box with two states, 2 becomes checked like any other nonzero value, and check_value then
  // reads it back as 1.
  if (value == 2 && box->isTristate())
    box->setCheckState(Qt::PartiallyChecked);
  else
    box->setCheckState(value != 0 ? Qt::Checked : Qt::Unchecked);
}

int check_value(const QCheckBox* box) {
  if (!box) return 0;
  switch (box->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

void set_sub_tab_enabled(QTabWidget* tabs, int index, bool enabled) {
  if (!tabs || index < 0 || index >= tabs->count()) return;
  tabs->setTabEnabled(index, enabled);
  if (!enabled && tabs->currentIndex() == index) tabs->setCurrentIndex(0);
}

// isEnabled() would also be false below a disabled parent; this attribute is set only when the
// widget itself was disabled.
bool own_enabled(const QWidget* widget) { return widget && !widget->testAttribute(Qt::WA_ForceDisabled); }
bool own_visible(const QWidget* widget) { return widget && !widget->isHidden(); }

void order_tabs_top_down(QWidget* root) {
  std::vector<QWidget*> stops;
  for (QWidget* widget : root->findChildren<QWidget*>())
    if (widget->focusPolicy() & Qt::TabFocus && !widget->focusProxy() &&
        !qobject_cast<QLineEdit*>(widget->parentWidget()) && widget->parentWidget() &&
        !widget->parentWidget()->inherits("QAbstractScrollArea") && !widget->parentWidget()->inherits("QComboBox"))
      stops.push_back(widget);
  // Frames go top-down among their siblings, and the controls inside a frame
  // follow one another before the next frame's.
  auto chain_of = [root](QWidget* widget) {
    // Positions count from the parent and compare only between siblings, so each control is
    // represented by its line of ancestors, outermost first.
    std::vector<QWidget*> chain;
    for (QWidget* w = widget; w && w != root; w = w->parentWidget()) chain.insert(chain.begin(), w);
    return chain;
  };
  auto before = [](const QWidget* a, const QWidget* b) {
    // One line holds controls whose tops lie within a few pixels of each other.
    if (std::abs(a->y() - b->y()) > 6) return a->y() < b->y();
    return a->x() < b->x();
  };
  std::stable_sort(stops.begin(), stops.end(), [&](QWidget* a, QWidget* b) {
    const auto ca = chain_of(a);
    const auto cb = chain_of(b);
    for (std::size_t i = 0; i < ca.size() && i < cb.size(); ++i)
      if (ca[i] != cb[i]) return before(ca[i], cb[i]);
    // One widget contains the other here, and the outer one comes first.
    return ca.size() < cb.size();
  });
  // Each call places the second widget after the first, so the pairs must be linked from the
  // front.
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void limit_typing(QLineEdit* box, int max_characters, std::function<bool(const QString&)> accept) {
  if (!box) return;
  // A smaller maximum would make the line edit cut off longer texts set by code, so the limit is
  // left to the validator, which stops only edits by the person.
  box->setMaxLength(32767);
  box->setValidator(new TypingLimit(box, max_characters, std::move(accept)));
}

}  // namespace kpz
