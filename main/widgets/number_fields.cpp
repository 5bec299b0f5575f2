/*
 * Gives text boxes named by array and member their focus behaviour, and stops commands while a
 * refused text stands. The name is looked up in the tables below to build a NumberField, which is
 * worked out afresh at each step, not kept on the box. On focus-in the filter selects and hints;
 * on focus-out it rewrites the text or passes it to PendingRefusal, which shows the message once
 * the focus change has ended. check_box judges the text on leaving, in a pending refusal and
 * before commands. Shared state is the box properties, the status sinks and the single
 * PendingRefusal.
 */
#include "main/widgets/number_fields.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "main/widgets/field_domains.h"
#include "main/widgets/forms.h"
#include "main/widgets/number_text.h"

namespace kpz {
namespace {

using Pattern = NumberField::Pattern;
using OnEnter = NumberField::OnEnter;

bool in(int member, std::initializer_list<int> members) {
  for (int m : members)
    if (m == member) return true;
  return false;
}

bool in_range(int member, int first, int last) { return member >= first && member <= last; }

const QString kNotANumber = "数値を入力してください.";

// Hint texts, shared by several members.
const QString kYieldHint = "0.0を指定すれば､指定した材質の降伏応力度を使用します｡";
const QString kAllowable15Hint = "0.0を指定すれば､指定した材質の許容応力度を1.5倍した値を使用します｡";
const QString kSheetPileYoungHint =
    "0.0を指定すれば､指定した矢板のヤング係数を使用します｡ （鋼矢板/鋼管矢板 E=200.0 kN/mm2 PC矢板 E=35.0 kN/mm2）";
const QString kAlpha14Hint = "0を指定した場合、次のように設定します. α=1(道示 N→k)  α=4(道示 E0→k)";
const QString kAlpha28Hint = "0を指定した場合、次のように設定します. α=2(道示 N→k)  α=8(道示 E0→k)";

// An empty result means the member has no hint. Whether that empty text is still written to the
// status bar depends on on_enter_of.
QString hint_of(std::string_view array, int m) {
  if (array == "txt_gm4") {
    if (m == 0) return kYieldHint;
    if (in(m, {2, 3})) return kSheetPileYoungHint;
  } else if (array == "txt_gm8") {
    if (in(m, {4, 8})) return kYieldHint;
    if (in(m, {5, 9, 13, 14})) return kAllowable15Hint;
    if (in(m, {6, 15})) return "0.0を指定すれば､SS400の許容応力度を1.5倍した値を使用します｡";
    if (m == 7) return "0.0を指定すれば､SS400の降伏応力度を使用します｡";
  } else if (array == "txt_gm9") {
    if (m == 0) return kYieldHint;
    if (in(m, {1, 26})) return kAllowable15Hint;
    if (in(m, {2, 3})) return kSheetPileYoungHint;
    if (m == 4)
      return "0を指定すればタイ材間隔を使用します。同時に控え工の項目が０又はタイ材間隔であれば、壁幅１ｍ当たりで計算し"
             "ます。";
    if (m == 5)
      return "0を指定すればタイ材間隔を使用します。同時に地盤の項目が0又はタイ材間隔であれば、壁幅１ｍ当たりで計算しま"
             "す。";
    if (in(m, {6, 14, 28})) return "0又は負の値の場合、杭の突出はなしとします。";
    if (m == 18) return "根入れ長算出式[Ｘ／β]のＸの値を指定します。0を指定すれば[3.0／β]を用います。";
    if (m == 29) return kAlpha14Hint;
    if (m == 30) return kAlpha28Hint;
  } else if (array == "txt_gm14") {
    if (m == 10) return "0なら小数点以下１桁目を四捨五入します。   3を指定した場合(有効桁3桁)の例：12345→12300";
  } else if (array == "txt_gm16") {
    if (m == 0) return "円弧データを作成する場合に入力します.";
  } else if (array == "txt_gm20") {
    if (m == 7) return "0.0を指定すれば､指定した鉄筋の許容引張応力度を使用します｡";
    if (in(m, {8, 37})) return "0.0を指定すれば､指定した鉄筋の許容引張応力度を1.5倍した値を使用します｡";
    if (m == 9) return "0.0を指定すれば､指定した鉄筋の引張降伏強度を使用します｡";
    if (m == 11) return "0.0を指定すれば､指定したコンクリートのヤング係数を使用します｡";
    if (m == 12) return "0.0を指定すれば､鉄筋のヤング係数(E=200.0 kN/mm2)を使用します｡";
    if (m == 30) return "0.0を指定すれば､指定した鉄筋コンクリートの許容圧縮応力度を使用します｡";
    if (in(m, {31, 38})) return "0.0を指定すれば､指定した鉄筋コンクリートの許容圧縮応力度を1.5倍した値を使用します｡";
    if (m == 32) return "0.0を指定すれば､指定した鉄筋コンクリートの許容せん断応力度を使用します｡";
    if (in(m, {33, 39})) return "0.0を指定すれば､指定した鉄筋コンクリートの許容せん断応力度を1.5倍した値を使用します｡";
    if (m == 34) return "0.0を指定すれば､指定した鉄筋コンクリートの許容付着応力度を使用します｡";
    if (in(m, {35, 40})) return "0.0を指定すれば､指定した鉄筋コンクリートの許容付着応力度を1.5倍した値を使用します｡";
  } else if (array == "txt_gm21") {
    if (m == 1) return "0.0を指定すれば､指定した杭のヤング係数を使用します｡ （鋼管杭 E=200.0 kN/mm2）";
    if (m == 2) return kAlpha14Hint;
    if (m == 9) return "通常、40.0～80.0の値を入力します。";
    if (m == 12) return kAlpha28Hint;
  }
  return {};
}

// The fixed pattern of a member, "" for a member kept as typed.
QString pattern_of(std::string_view array, int m) {
  // An empty pattern only stops the rewriting, not the check: members 12 and 20 of txt_gm1 keep
  // their text as typed but must still hold a number when they are left.
  if (array == "txt_gm1") {
    if (in_range(m, 1, 3) || in(m, {17, 18})) return "###0.00";
    if (in_range(m, 4, 11) || in_range(m, 13, 16)) return "###0.0";
    if (m == 19) return "###0.000";
    return {};
  }
  if (array == "txt_gm2") return m == 8 ? "###0.0" : m == 19 ? "###0.000" : "###0.00";
  if (array == "txt_gm3") return "###0.00";
  if (array == "txt_gm4") {
    if (m == 3) return "###0";
    if (m == 5) return "###0.00";
    if (in(m, {7, 8})) return "###0.000";
    return "###0.0";
  }
  if (array == "txt_gm8") {
    if (in(m, {0, 1, 12})) return "###0.000";
    if (m == 2 || in_range(m, 4, 9) || in_range(m, 13, 15)) return "###0.0";
    if (m == 11) return "###0";
    return "###0.00";
  }
  if (array == "txt_gm9") {
    if (in(m, {3, 29, 30})) return "###0";
    if (in_range(m, 4, 6) || in_range(m, 14, 16) || in(m, {24, 28})) return "###0.000";
    if (in(m, {7, 10, 25})) return "#####0.0";
    if (in(m, {12, 18, 20, 21, 22, 27, 31, 32, 33})) return "###0.00";
    if (m == 35) return {};
    return "###0.0";
  }
  if (array == "txt_gm14") {
    if (m == 0) return "###0.00";
    if (in(m, {1, 4, 8, 12, 13}) || in_range(m, 15, 21)) return "###0.0";
    if (in(m, {5, 9, 10})) return "###0";
    return "###0.000";
  }
  if (array == "txt_gm16") return "###0.0";
  if (array == "txt_gm18") return m == 3 ? "###0.0" : "###0.00";
  if (array == "txt_gm20") {
    if (m == 2 || m == 7 || m == 8 || in_range(m, 13, 28) || in_range(m, 30, 35) || in_range(m, 37, 43))
      return "###0.00";
    if (m == 29) return "###0.0000";
    return "###0.0";
  }
  if (array == "txt_gm21") {
    if (in(m, {2, 12})) return "###0";
    if (m == 7) return "###0.000";
    return "###0.0";
  }
  if (array == "txt_gm22") return in(m, {2, 4, 12, 14, 19}) ? "0.00" : "0.0";
  return {};
}

// Longest text that may be typed, in characters. 0 means no limit, as for txt_gm22 and for members
// 0 and 21 of txt_gm1.
int max_length_of(std::string_view array, int m) {
  if (array == "txt_gm1") return in(m, {0, 21}) ? 0 : 10;
  if (array == "txt_gm2" || array == "txt_gm3" || array == "txt_gm16" || array == "txt_gm18") return 10;
  if (array == "txt_gm4") return m == 3 ? 4 : in(m, {2, 6, 7, 8}) ? 10 : 9;
  if (array == "txt_gm8") return m == 3 ? 9 : 10;
  if (array == "txt_gm9") return m == 3 ? 4 : in(m, {0, 1, 20, 21, 22, 26, 27}) ? 9 : 10;
  if (array == "txt_gm14") return in(m, {0, 1, 4, 5, 8, 9, 10, 12, 13, 15}) ? 4 : 10;
  if (array == "txt_gm20") return 9;
  if (array == "txt_gm21") return m == 9 ? 0 : in(m, {0, 2, 12}) ? 9 : 10;
  if (array == "txt_gm22") return 0;
  if (array == "txt_gm6" || array == "txt_gm11" || array == "txt_gm13" || array == "txt_gm19") return 10;
  if (array == "txt_gm17") return m == 0 ? 20 : m == 3 ? 0 : 10;
  return 0;
}

// Arrays with selection, hints and number checks. number_field returns nullopt for an array listed
// neither here nor in plain_box before it reads the other tables, so a new array needs an entry in
// one of the two lists first.
bool has_focus_behaviour(std::string_view array) {
  for (std::string_view a : {"txt_gm1", "txt_gm2", "txt_gm3", "txt_gm4", "txt_gm8", "txt_gm9", "txt_gm14", "txt_gm16",
                             "txt_gm18", "txt_gm20", "txt_gm21", "txt_gm22"})
    if (a == array) return true;
  return false;
}

// Boxes that are neither selected, hinted nor rewritten. Where box_domain has an entry for the
// member, that domain is still enforced on leaving.
bool plain_box(std::string_view array) {
  for (std::string_view a : {"txt_gm6", "txt_gm11", "txt_gm13", "txt_gm17", "txt_gm19"})
    if (a == array) return true;
  return false;
}

// kHint leaves the status bar alone when the member has no hint, while kHintOrEmpty then writes an
// empty text. Going from member 7 of txt_gm20, which has a hint, to member 6, which has none,
// therefore clears the old hint on entry.
OnEnter on_enter_of(std::string_view array) {
  if (array == "txt_gm4" || array == "txt_gm14" || array == "txt_gm16") return OnEnter::kHint;
  if (array == "txt_gm8" || array == "txt_gm9" || array == "txt_gm20" || array == "txt_gm21")
    return OnEnter::kHintOrEmpty;
  return OnEnter::kUntouched;
}

// txt_gm20 is not listed, so its hint stays in the status bar after the box is left, until another
// text replaces it.
bool empties_status_on_leave(std::string_view array) {
  for (std::string_view a : {"txt_gm4", "txt_gm8", "txt_gm9", "txt_gm14", "txt_gm16", "txt_gm21"})
    if (a == array) return true;
  return false;
}

struct BoxName {
  std::string array;
  int member = -1;
};

// "txt_gm9_3" gives {"txt_gm9", 3}. A name that does not match from start to end gives an empty
// array and member -1, which install_number_fields uses to skip the box. number_field only views
// the array string, so callers keep the BoxName alive during the call.
BoxName box_name(const QWidget* box) {
  static const QRegularExpression name("^(txt_gm\\d+)_(\\d+)$");
  const auto match = name.match(box->objectName());
  if (!match.hasMatch()) return {};
  return {match.captured(1).toStdString(), match.captured(2).toInt()};
}

// Sinks are keyed by the box's address. Looking up an unknown box creates an empty function, which
// show_status tests before calling.
StatusText& status_of(QLineEdit* box) {
  static std::map<const QLineEdit*, StatusText> sinks;
  return sinks[box];
}

// A refusal whose box comes once the focus change is over, not inside it (a box
// left with a refused text, a grid cell's editor to open again). Until then
// nothing the person does reaches another control (a key typed on, a click
// finished, a shortcut): the first such input brings the refusal at once and is
// dropped. After a box, the keys typed before it was seen are dropped too, as a
// box shown at once would have taken them, instead of landing in a field.
class PendingRefusal : public QObject {
 public:
  using Action = std::function<bool()>;  // true when it showed a box

  // Created on first use and never deleted, so no destructor runs at exit when qApp may already be
  // gone.
  static PendingRefusal& instance() {
    static auto* pending = new PendingRefusal;
    return *pending;
  }
  // There is one slot: owner, box and action are replaced together. The owner's own input is let
  // through by the filter; box is given only when take() may hand the refusal over to a command.
  void start(QWidget* owner, Action action, QLineEdit* box = nullptr) {
    owner_ = owner;
    box_ = box;
    action_ = std::move(action);
    qApp->installEventFilter(this);
    // The zero timer fires after the current event has returned to the event loop. Using owner as
    // its context cancels it if the owner is destroyed, and the comparison makes an earlier timer
    // do nothing once another owner holds the slot.
    QTimer::singleShot(0, owner, [this, owner] {
      if (owner_ == owner) run();
    });
  }
  // Before a command: the box whose refusal is still to come, now no longer
  // pending (the command shows it); any other pending refusal comes now.
  QLineEdit* take() {
    QLineEdit* box = box_;
    if (box) {
      clear();
      return box;
    }
    if (action_) run();
    return nullptr;
  }
  void run() {
    // The action is moved out and the slot cleared before the call, because a message box runs its
    // own event loop. With action_ still set, the filter would swallow the click meant for that
    // box and start the same refusal again.
    Action action = std::move(action_);
    clear();
    if (action && action()) drop_keys_until_idle();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    // Tested before anything else and for all watched objects, so keys are dropped even though
    // run() has already emptied the slot.
    if (dropping_keys_ && key) {
      event->accept();
      return true;
    }
    // Input to the owner and its children passes, so the person can go back and correct the text.
    // Once the owner is destroyed, owner_ is null and everything passes.
    if (!action_ || !watched->isWidgetType() || !owner_ || watched == owner_.data() ||
        owner_->isAncestorOf(static_cast<QWidget*>(watched)))
      return false;
    if (type == QEvent::ShortcutOverride) {  // no shortcut; the key itself follows
      event->accept();
      return true;
    }
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
      // If the press itself moved the focus, the button is already drawn as pressed and its
      // release is swallowed here. Without this it would stay down.
      if (auto* button = qobject_cast<QAbstractButton*>(watched)) button->setDown(false);
      event->accept();
      run();
      return true;
    }
    return false;
  }

 private:
  void clear() {
    owner_ = nullptr;
    box_ = nullptr;
    action_ = nullptr;
    // The filter must stay installed while keys are being dropped; the timer in
    // drop_keys_until_idle removes it then.
    if (!dropping_keys_) qApp->removeEventFilter(this);
  }
  void drop_keys_until_idle() {
    dropping_keys_ = true;
    // clear() has usually just removed the filter, so it is installed again. The timer leaves it
    // in place if a new refusal has been started in the meantime.
    qApp->installEventFilter(this);
    QTimer::singleShot(0, this, [this] {
      dropping_keys_ = false;
      if (!action_) qApp->removeEventFilter(this);
    });
  }

  // Guarded pointers: both turn null when their widget is destroyed, which eventFilter and take()
  // test for.
  QPointer<QWidget> owner_;
  QPointer<QLineEdit> box_;
  Action action_;
  bool dropping_keys_ = false;
};

void refuse_when_left(QLineEdit* box);

// Focus events of one box.
class NumberFieldFilter : public QObject {
 public:
  using QObject::QObject;
  // Returns false on all paths, so the line edit still does its own focus handling after this.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = static_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::FocusIn) {
      // The last text that stood, for a refused one that can no longer be corrected here.
      if (number_text_acceptable(box)) box->setProperty("kpz_entered_text", box->text());
      enter_number_field(box);
      const BoxName name = box_name(box);
      // This filter runs before the box handles the event, and a mouse press that gave the focus
      // sets the cursor afterwards, which undoes the selection made on entry. The zero timer
      // selects again when that is over.
      if (const auto field = number_field(name.array, name.member); field && field->focus_behaviour)
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The focus goes to a menu, a box or another window: it has not left the page.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      // An accepted text is rewritten at once. A refused one needs a message box, which would move
      // the focus again inside this focus change, so it is deferred.
      if (number_text_acceptable(box))
        leave_number_field(box);
      else
        refuse_when_left(box);
    }
    return false;
  }
};

void show_status(QLineEdit* box, const QString& text) {
  if (StatusText& sink = status_of(box); sink) sink(text);
}

// Members without a pattern are included, since a text kept as typed must still be a number.
// kTextItself members are exempt and are never refused.
bool checks_number(const NumberField& field) {
  return field.focus_behaviour && !field.select_only && field.kind != Pattern::kTextItself;
}

}  // namespace

std::optional<NumberField> number_field(std::string_view array, int m) {
  if (!has_focus_behaviour(array) && !plain_box(array)) return std::nullopt;
  NumberField field;
  field.max_length = max_length_of(array, m);
  // Set before the return for plain boxes, so that they carry their domain too.
  if (const BoxDomain* bound = box_domain(array, m)) {
    field.domain = &box_value_domain(*bound);
    field.box = bound;
  }
  if (plain_box(array)) {
    field.focus_behaviour = false;
    field.kind = Pattern::kNone;
    return field;
  }
  if (array == "txt_gm1" && m == 21) return std::nullopt;  // displays only
  if (array == "txt_gm1" && m == 0) {
    field.select_only = true;
    field.kind = Pattern::kNone;
    return field;
  }
  field.pattern = pattern_of(array, m);
  // A kByDigitsCombo member still has "###0.00" in field.pattern, but number_pattern ignores it
  // and asks the combo box. Read a pattern through number_pattern, not from the field.
  if (array == "txt_gm22")
    field.kind = Pattern::kTextItself;
  else if (array == "txt_gm3" && (m == 0 || m == 4))
    field.kind = Pattern::kByDigitsCombo;
  else if (field.pattern.isEmpty())
    field.kind = Pattern::kNone;
  field.on_enter = on_enter_of(array);
  field.hint = hint_of(array, m);
  field.empty_status_on_leave = empties_status_on_leave(array);
  // Member 20 of txt_gm1 has no pattern to show that it is an integer, so it is named here;
  // without that it would miss the 16-bit range check.
  field.integer = field.pattern == "###0" || (array == "txt_gm1" && m == 20);
  return field;
}

QString number_pattern(const QWidget* root, std::string_view array, int member) {
  const auto field = number_field(array, member);
  if (!field) return {};
  if (field->kind == Pattern::kByDigitsCombo) {
    // Callers in this code pass the text box itself as root, and the combo box is not beneath it,
    // so the search starts from its window. With no combo box, or a selection other than the first
    // two entries, the text is kept as typed.
    const auto* digits = root ? root->window()->findChild<QComboBox*>("cbo_gm3_3") : nullptr;
    if (!digits) return {};
    if (digits->currentIndex() == 0) return "###0.00";
    if (digits->currentIndex() == 1) return "###0.000";
    return {};
  }
  if (field->kind == Pattern::kNone) return {};
  return field->pattern;
}

void install_number_fields(QWidget* root, StatusText status) {
  for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
    // The mark keeps a second call from adding another filter to the same box. number_fields_ready
    // also uses it to tell which boxes to check.
    if (box->property("kpz_number_field").toBool()) continue;
    const BoxName name = box_name(box);
    if (name.member < 0) continue;
    const auto field = number_field(name.array, name.member);
    if (!field) continue;
    box->setProperty("kpz_number_field", true);
    if (!box->validator()) limit_typing(box, field->max_length);  // a box with its own limit keeps it
    // A plain box without a domain has nothing to check on leaving, so it gets the typing limit
    // and no filter.
    if (!field->focus_behaviour && !field->domain) continue;
    status_of(box) = status;
    box->installEventFilter(new NumberFieldFilter(box));
    // Releases what the sink captured and keeps a later box at the same address from inheriting
    // it. The box is already being destroyed here, so the pointer serves only as a key.
    QObject::connect(box, &QObject::destroyed, [box] { status_of(box) = nullptr; });
  }
}

void enter_number_field(QLineEdit* box) {
  const BoxName name = box_name(box);
  const auto field = number_field(name.array, name.member);
  if (!field || !field->focus_behaviour) return;
  box->setSelection(0, static_cast<int>(box->text().size()));
  if (field->on_enter == OnEnter::kHint && !field->hint.isEmpty())
    show_status(box, field->hint);
  else if (field->on_enter == OnEnter::kHintOrEmpty)
    show_status(box, field->hint);
}

namespace {

enum class Refusal { kNone, kNotANumber, kIntegerRange, kDomain };

struct Check {
  Refusal refusal = Refusal::kNone;
  double value = 0;  // the value refused
};

// What the box's text gives: refused or not, and the value the refusal is about.
Check check_box(const QLineEdit* box) {
  // The tests run from coarse to fine: is it a number, does it fit the integer, does it lie in the
  // domain. The first failure decides the message. A blank text counts as 0 and goes through the
  // later tests with that value.
  const BoxName name = box_name(box);
  const auto field = number_field(name.array, name.member);
  if (!field) return {};
  double value = 0;
  if (checks_number(*field)) {
    if (!blank_text(box->text())) {  // blank stores 0
      const auto typed = whole_number(box->text());
      if (!typed) return {Refusal::kNotANumber, 0};
      value = *typed;
    }
    // The uneven bounds follow rounding halves to even: -32768.5 becomes -32768 and still fits,
    // while 32767.5 becomes 32768, one more than 16 bits can hold.
    if (field->integer && (value < -32768.5 || value >= 32767.5)) return {Refusal::kIntegerRange, value};
  } else if (field->domain && !field->select_only && field->kind != Pattern::kTextItself) {
    value = leading_number(box->text());  // a plain box stores the leading number
  } else {
    return {};
  }
  // A text left as its fill wrote it has passed the tests above like any other, but is not held to
  // the domain.
  if (!field->domain || !typed_since_fill(box)) return {};
  // What was typed, what leaving the box shows and what a store reads all lie in the domain.
  if (!in_domain(*field->domain, value)) return {Refusal::kDomain, value};
  // Rewriting can push a value over the edge of its domain. With "###0.00", a typed 0.004 is shown
  // as 0.00, so a domain that excludes 0 refuses it, and the message is about 0, not 0.004.
  const QString pattern = number_pattern(box, name.array, name.member);
  if (!pattern.isEmpty()) {
    const double shown = leading_number(format_number(value, pattern));
    if (!in_domain(*field->domain, shown)) return {Refusal::kDomain, shown};
  }
  // The integer is tested apart from the typed value, since rounding can leave the domain: 0.5
  // becomes 0, 2.5 becomes 2 and 3.5 becomes 4.
  if (field->integer && !in_domain(*field->domain, to_int16_half_even(value)))
    return {Refusal::kDomain, static_cast<double>(to_int16_half_even(value))};
  return {};
}

// The not-a-number text is the fallback, also for a domain refusal whose field has no domain entry
// to take a text from.
void refuse_text(QLineEdit* box, const Check& check) {
  const BoxName name = box_name(box);
  const auto field = number_field(name.array, name.member);
  QString text = kNotANumber;
  if (check.refusal == Refusal::kDomain && field && field->box)
    text = domain_refusal_text(*field->box, check.value);
  else if (check.refusal == Refusal::kIntegerRange)
    text = "-32768～32767の整数を入力してください.";
  refuse_input(text);
}

// The box, and the focus back in it with the text as typed; a box that can no
// longer take the focus gets back the text it had when it was entered, so that
// the refused value cannot stay behind.
void refuse_and_focus(QLineEdit* box, const Check& check) {
  reveal_on_page(box);
  refuse_text(box, check);
  // Asked only after the page has been revealed and the message closed, because both may change
  // whether the box can take input.
  if (takes_input_on_page(box)) {
    // This triggers focus-in again. The text is still refused, so kpz_entered_text is not
    // overwritten and keeps the last accepted text.
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
  } else if (box->property("kpz_entered_text").isValid()) {
    box->setText(box->property("kpz_entered_text").toString());
  }
}

// The box is passed as owner, so typing in it is not blocked, and as box, so that
// number_fields_ready can take the refusal over. The guarded pointer covers a box destroyed before
// the action runs.
void refuse_when_left(QLineEdit* box) {
  PendingRefusal::instance().start(
      box,
      [box = QPointer<QLineEdit>(box)] {
        if (!box || box->hasFocus()) return false;  // back in the box: it is checked again when left
        const Check check = check_box(box);
        // The text may have been changed by code since the focus left. If it is acceptable now, it
        // gets the rewriting that was put off at focus-out.
        if (check.refusal == Refusal::kNone) {
          leave_number_field(box);
          return false;
        }
        refuse_and_focus(box, check);
        return true;
      },
      box);
}

}  // namespace

bool number_text_acceptable(const QLineEdit* box) { return check_box(box).refusal == Refusal::kNone; }

void fill_number_box(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setProperty("kpz_filled_text", text);
}

// No box is passed, so take() runs the action at once instead of handing it to a command.
// Returning false means that keys typed afterwards are not dropped.
void after_focus_change(QWidget* owner, std::function<void()> action) {
  PendingRefusal::instance().start(owner, [action = std::move(action)] {
    action();
    return false;
  });
}

// Compares texts, not edits: typing the filled text again counts as filled. A box that was never
// filled counts as typed.
bool typed_since_fill(const QLineEdit* box) {
  const QVariant filled = box->property("kpz_filled_text");
  return !filled.isValid() || filled.toString() != box->text();
}

namespace {

// A box left as its fill wrote it keeps a value its pattern cannot show (a
// rounding unit of 0.01 from an older file): only what was typed is rewritten.
QString text_on_leaving(const QLineEdit* box, const QString& pattern) {
  // Filled 0.01 with "###0.0" formats as 0.0, which reads back as 0, so the box keeps 0.01; the
  // same text typed becomes 0.0. Filled 2.5 with "###0.00" reads back equal and becomes 2.50.
  const double value = leading_number(box->text());
  QString formatted = format_number(value, pattern);
  if (!typed_since_fill(box) && leading_number(formatted) != value) return box->text();
  return formatted;
}

}  // namespace

bool leave_number_field(QLineEdit* box) {
  const BoxName name = box_name(box);
  const auto field = number_field(name.array, name.member);
  if (!field || field->select_only) return true;
  // Checked again although the filter has done so, because this can be called directly. Here the
  // message comes at once and the focus is not moved.
  if (const Check check = check_box(box); check.refusal != Refusal::kNone) {
    refuse_text(box, check);
    return false;
  }
  if (!field->focus_behaviour) return true;
  if (field->kind == Pattern::kTextItself) {
    // A text that is no number is left as it stands, without a message.
    if (const auto value = whole_number(box->text())) box->setText(format_number(*value, field->pattern));
  } else {
    const QString pattern = number_pattern(box, name.array, name.member);
    if (!pattern.isEmpty()) box->setText(text_on_leaving(box, pattern));
  }
  if (field->empty_status_on_leave) show_status(box, QString());
  return true;
}

bool number_fields_ready(QWidget* root) {
  if (!root) return true;
  // Taken first, so that the message comes from this call and not later from the timer. A pending
  // action without a box runs inside take(), before the boxes are looked at.
  QLineEdit* pending = PendingRefusal::instance().take();
  auto* focused_box = qobject_cast<QLineEdit*>(root->focusWidget());
  // The box just left with a refused text, then the box being typed in: that is
  // the text the person sees.
  std::vector<QLineEdit*> boxes;
  // Both can be null or the same box, and a pending box may lie outside root; the conditions keep
  // out each of these cases. Boxes put in here are not added again by the loop below.
  for (QLineEdit* first : {pending, focused_box})
    if (first && root->isAncestorOf(first) && std::find(boxes.begin(), boxes.end(), first) == boxes.end())
      boxes.push_back(first);
  for (QLineEdit* box : root->findChildren<QLineEdit*>())
    if (std::find(boxes.begin(), boxes.end(), box) == boxes.end()) boxes.push_back(box);
  for (QLineEdit* box : boxes) {
    if (!box->property("kpz_number_field").toBool()) continue;
    const Check check = check_box(box);
    if (check.refusal == Refusal::kNone) continue;
    // A value outside its domain counts where the person can see and change it;
    // a text that is no number, wherever it stands.
    if (check.refusal == Refusal::kDomain && !takes_input_on_page(box)) continue;
    refuse_and_focus(box, check);
    return false;
  }
  // Reached only when no box is refused. Relations are not looked at while a grid edit is refused.
  return grid_edits_ready(root) && relations_hold(root);
}

}  // namespace kpz
