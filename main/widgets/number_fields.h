#pragma once
// The number fields of the input pages: the text boxes of twelve control arrays
// share one behaviour, given here once by array and member. On entry the whole
// text is selected and a hint may appear in the status bar; on leaving, a text
// that is no number, or a value outside the physical domain of its input, is
// refused (the focus and the typed text stay), and a number is rewritten with the
// member's pattern. Pages get the behaviour by naming their boxes ("txt_gm1_19")
// and calling install_number_fields.

#include <functional>
#include <optional>
#include <string_view>

#include <QString>

#include "platform/value_domains.h"

class QLineEdit;
class QWidget;

namespace kpz {

struct BoxDomain;

struct NumberField {
  enum class Pattern { kFixed, kNone, kByDigitsCombo, kTextItself };
  enum class OnEnter { kUntouched, kHint, kHintOrEmpty };
  bool focus_behaviour = true;  // false: a plain box (length limit only)
  bool select_only = false;     // the title: selected on entry, never re-formatted
  Pattern kind = Pattern::kFixed;
  QString pattern;     // with kFixed and kTextItself
  int max_length = 0;  // characters; 0 for no limit
  OnEnter on_enter = OnEnter::kUntouched;
  QString hint;
  bool empty_status_on_leave = false;
  bool integer = false;  // bound to a 16-bit integer
  // The value's physical domain (field_domains.h): refused on leaving and by commands.
  const ValueDomain* domain = nullptr;
  const BoxDomain* box = nullptr;  // its entry, for the refusal's text
};

// The member's behaviour, nullopt for a box that has none of it.
std::optional<NumberField> number_field(std::string_view array, int member);

// The pattern a member's text is written with now ("" keeps the text as typed);
// the seismic-coefficient boxes follow the digits combo cbo_gm3_3 under root.
QString number_pattern(const QWidget* root, std::string_view array, int member);

using StatusText = std::function<void(const QString&)>;

// Gives every named box under root its behaviour (once per box).
void install_number_fields(QWidget* root, StatusText status);

// What leaving the box does. False, after the box "数値を入力してください." (or
// the refusal of a value outside the member's domain), when the text is refused:
// it stays as typed.
bool leave_number_field(QLineEdit* box);
// Entering the box: selection and hint.
void enter_number_field(QLineEdit* box);

// Whether the text may stand in the box: blank (0) or a number the field can
// hold, and, once typed, a value inside its domain. Not for boxes without a
// number check.
bool number_text_acceptable(const QLineEdit* box);

// Runs action once the focus change in progress is over (a refused grid cell's
// editor opened again); until then no key or click reaches a control outside
// owner: the first one runs it at once and is dropped.
void after_focus_change(QWidget* owner, std::function<void()> action);

// A fill writes the box: its text is the design's, not typed, until it changes.
// The domain of a value holds what the person types; what a fill shows came from
// a project or the template, whose own readers answer for it.
void fill_number_box(QLineEdit* box, const QString& text);
bool typed_since_fill(const QLineEdit* box);

// Before a command stores pages (and before the page menu leaves a page): the
// first box under root holding a refused text, then a grid cell being edited
// with one, then a relation that does not hold, gets the box and the focus, and
// the command must stop (false). A box left with a refused text whose box is
// still to come goes first.
bool number_fields_ready(QWidget* root);

}  // namespace kpz
