#pragma once
// The forms kit the input pages and the catalogue dialogs share: controls placed
// in twips and named as control-array members ("txt_gm9_3"), rule wiring that runs
// a handler whenever code or the user changes a value, tri-state boxes, per-sub-tab
// enabling and typing limits.

#include <functional>
#include <string_view>

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace kpz {

// "txt_gm9" and 3 give "txt_gm9_3".
QString member_name(std::string_view array, int index);
// The member of a control array under root; nullptr when there is none.
template <class T>
T* member(const QObject* root, std::string_view array, int index);

// Controls placed by twips within their parent; the name is the member's full name.
struct Twips {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
void place(QWidget* widget, const Twips& at);
QWidget* add_panel(QWidget* parent, const QString& name, const Twips& at);
QGroupBox* add_frame(QWidget* parent, const QString& name, const QString& caption, const Twips& at);
QLabel* add_label(QWidget* parent, const QString& name, const QString& caption, const Twips& at);
QRadioButton* add_option(QWidget* parent, const QString& name, const QString& caption, const Twips& at);
QCheckBox* add_check(QWidget* parent, const QString& name, const QString& caption, const Twips& at);
QLineEdit* add_text(QWidget* parent, const QString& name, const Twips& at);
QComboBox* add_combo(QWidget* parent, const QString& name, const QStringList& items, const Twips& at);
QPushButton* add_button(QWidget* parent, const QString& name, const QString& caption, const Twips& at);

// Rule wiring: the handler receives the member's index. Options run it when they
// become selected, check boxes when their state changes, combo boxes when their
// selection changes, from code or from the user alike. Lists run it only for the
// user's clicks, never for selections made by code.
using RuleHandler = std::function<void(int index)>;
void wire_option_rule(QObject* root, std::string_view array, RuleHandler handler);
void wire_check_rule(QObject* root, std::string_view array, RuleHandler handler);
void wire_combo_rule(QObject* root, std::string_view array, RuleHandler handler);
void wire_list_rule(QObject* root, std::string_view array, RuleHandler handler);

// Option groups: one per frame; a group may have no option selected.
void select_option(QRadioButton* option);
// The first selected of the listed members, -1 when none is.
int selected_option(const QObject* root, std::string_view array, std::initializer_list<int> indexes);

// Check boxes: 0 clear, 1 ticked, 2 greyed (tri-state boxes only).
void set_check_value(QCheckBox* box, int value);
int check_value(const QCheckBox* box);

// A sub-tab that cannot be chosen stays visible; a current sub-tab that becomes
// unavailable gives way to the first.
void set_sub_tab_enabled(QTabWidget* tabs, int index, bool enabled);

// The control's own switches, whatever its parents show.
bool own_enabled(const QWidget* widget);
bool own_visible(const QWidget* widget);

// Tab moves top-down through the controls under root: by their place on screen,
// top to bottom, then left to right.
void order_tabs_top_down(QWidget* root);

// At most max_characters may be typed or pasted into the box; text set by code is
// never cut. accept, when given, refuses a typed text that it does not accept.
void limit_typing(QLineEdit* box, int max_characters, std::function<bool(const QString&)> accept = {});

}  // namespace kpz

#include <QObject>

template <class T>
T* kpz::member(const QObject* root, std::string_view array, int index) {
  return root ? root->findChild<T*>(member_name(array, index)) : nullptr;
}
