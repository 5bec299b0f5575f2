// The number fields: what leaving a box shows, what the store then reads, the
// refusals, the typing limit and the hints.
#include "main/widgets/number_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "main/widgets/field_domains.h"
#include "main/widgets/forms.h"
#include "main/widgets/number_text.h"
#include "platform/msgbox.h"
#include "platform/value_domains.h"
#include "tests/support/headless.h"
#include "tests/support/mouse_click.h"

namespace kpz::test {
namespace {

// Each test gets its own window, and the boxes it adds stay in it. A test that wants
// number_fields_ready to see only certain boxes replaces the window, which also deletes the combo,
// so digits must not be used after that.
class NumberFieldsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_test_application(); }
  void SetUp() override {
    window = std::make_unique<QWidget>();
    digits = add_combo(window.get(), "cbo_gm3_3", {"小数点以下2桁", "小数点以下3桁"}, {});
  }
  // The fields are installed anew after each added box, because the install is given the window
  // and not a single box. The status callback writes into the fixture, where a test can read it.
  QLineEdit* box(const char* name) {
    auto* b = add_text(window.get(), name, {});
    install_number_fields(window.get(), [this](const QString& text) { status = text; });
    return b;
  }
  // The boxes written to stderr while leaving the box.
  std::vector<std::string> leave(QLineEdit* b, bool* left = nullptr) {
    ::testing::internal::CaptureStderr();
    // Leaving is called directly and not through a focus change, so tests that use this helper
    // need no active window.
    const bool result = leave_number_field(b);
    if (left) *left = result;
    return record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
  }

  std::unique_ptr<QWidget> window;
  QComboBox* digits = nullptr;
  QString status = "untouched";
};

// Leaving formats the typed text and the store reads the shown text, so 12.346 becomes 12.35 and
// 12.35 is what gets stored. Empty counts as 0, full-width digits and signs are understood, and
// ties go away from zero, as the exact tie 1.25 giving 1.3 shows.
TEST_F(NumberFieldsTest, LeavingRewritesTheTypedNumberWithTheMembersPattern) {
  struct Case {
    const char* box;
    const char* typed;
    const char* shown;
    double stored;
  } cases[] = {
      {"txt_gm2_3", "12.346", "12.35", 12.35},
      {"txt_gm2_3", "-3", "-3.00", -3},
      {"txt_gm2_3", "", "0.00", 0},
      {"txt_gm2_3", "  7.5 ", "7.50", 7.5},
      {"txt_gm2_3", "１２．５", "12.50", 12.5},
      {"txt_gm2_3", "－０．２５", "-0.25", -0.25},
      {"txt_gm1_19", "2.0005", "2.001", 2.001},  // halves away from zero
      {"txt_gm1_4", "30.04", "30.0", 30},
      {"txt_gm2_8", "1.25", "1.3", 1.3},
      {"txt_gm2_19", "12", "12.000", 12},
      {"txt_gm1_12", "2.5", "2.5", 2.5},  // kept as typed
      {"txt_gm1_20", "2.5", "2.5", 2.5},  // kept; the store rounds to even
      {"txt_gm16_0", "12000", "12000.0", 12000},
      {"txt_gm18_3", "1.55", "1.6", 1.6},
      {"txt_gm9_7", "1234.56", "1234.6", 1234.6},  // "#####0.0"
      {"txt_gm20_29", "0.00005", "0.0001", 0.0001},
  };
  for (const Case& c : cases) {
    QLineEdit* b = box(c.box);
    b->setText(QString::fromUtf8(c.typed));
    bool left = false;
    EXPECT_TRUE(leave(b, &left).empty()) << c.box << " " << c.typed;
    EXPECT_TRUE(left);
    EXPECT_EQ(b->text().toStdString(), c.shown) << c.box << " " << c.typed;
    EXPECT_DOUBLE_EQ(leading_number(b->text()), c.stored) << c.box << " " << c.typed;
  }
}

// Ties go to the even neighbour here, unlike the formatted fields, which round away from zero. An
// integer field such as txt_gm1_20 keeps its text on leaving, so the rounding happens at the
// store; 4.49 is no tie and gives 4.
TEST_F(NumberFieldsTest, AStoreRoundsIntegerFieldsHalfToEven) {
  const std::pair<const char*, std::int16_t> cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"4.49", 4}, {"", 0}};
  for (auto [text, value] : cases) EXPECT_EQ(to_int16_half_even(leading_number(text)), value) << text;
}

// Leaving takes the whole text or refuses it. The store alone is more lenient and takes 12.5 from
// "12.5kN", so such a text has to be stopped here.
TEST_F(NumberFieldsTest, TextThatIsNoNumberStaysAndIsRefused) {
  const char* refused[] = {"abc", "12.5kN", "1.2.3", "--1", "."};
  for (const char* text : refused) {
    QLineEdit* b = box("txt_gm1_2");
    b->setText(QString::fromUtf8(text));
    bool left = true;
    const auto boxes = leave(b, &left);
    EXPECT_FALSE(left) << text;
    ASSERT_EQ(boxes.size(), 1u) << text;
    EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値を入力してください.\tOK");
    EXPECT_EQ(b->text().toStdString(), text) << "the typed text stays";
  }
}

// The bounds are those of a signed 16-bit integer: 32767 and -32768 are the last values taken, and
// one step past the upper end is refused instead of wrapping.
TEST_F(NumberFieldsTest, IntegerFieldsRefuseNumbersOutsideTheirType) {
  const std::pair<const char*, bool> cases[] = {{"32767", true}, {"-32768", true}, {"32768", false}, {"-40000", false}};
  for (auto [text, accepted] : cases) {
    QLineEdit* b = box("txt_gm9_29");
    b->setText(text);
    bool left = false;
    const auto boxes = leave(b, &left);
    EXPECT_EQ(left, accepted) << text;
    EXPECT_EQ(boxes.size(), accepted ? 0u : 1u) << text;
  }
}

// Empty is refused here although other fields read it as 0, because 0 lies below the smallest unit
// of 0.1. The limit is judged on the typed text: a 0.05 rounded to one decimal first would become
// 0.1 and pass.
TEST_F(NumberFieldsTest, TheDistanceRoundingUnitRefusesLessThanATenth) {
  const std::pair<const char*, bool> cases[] = {
      {"0.05", false}, {"0", false}, {"-1", false}, {"abc", false}, {"", false}, {"0.1", true}};
  for (const char* name : {"txt_gm8_2", "txt_gm4_6", "txt_gm9_19"})
  for (auto [text, accepted] : cases) {
    SCOPED_TRACE(name);
    QLineEdit* b = box(name);
    b->setText(text);
    bool left = false;
    const auto boxes = leave(b, &left);
    EXPECT_EQ(left, accepted) << text;
    if (accepted) {
      EXPECT_EQ(b->text(), "0.1");
    } else {
      ASSERT_EQ(boxes.size(), 1u) << text;
      EXPECT_EQ(b->text(), text) << "not re-formatted";
    }
  }
  // Commands stop at it too: the calculation divides by the unit.
  window = std::make_unique<QWidget>();
  box("txt_gm4_6")->setText("0.05");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(number_fields_ready(window.get()));
  const auto boxes = record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値は0.1以上を設定してください.\tOK");
}

// The same box is left three times, each time with the text it showed last: 0.1555 stays while the
// combo has no selection, becomes 0.156 with three decimals, and that becomes 0.16 with two.
TEST_F(NumberFieldsTest, SeismicCoefficientsFollowTheDigitsCombo) {
  QLineEdit* b = box("txt_gm3_0");
  b->setText("0.1555");
  EXPECT_TRUE(leave(b).empty());
  EXPECT_EQ(b->text(), "0.1555") << "no item selected: kept";
  digits->setCurrentIndex(1);
  EXPECT_TRUE(leave(b).empty());
  EXPECT_EQ(b->text(), "0.156");
  digits->setCurrentIndex(0);
  EXPECT_TRUE(leave(b).empty());
  EXPECT_EQ(b->text(), "0.16");
}

// Nothing is refused in this box: a text that is no number stays, and empty stays empty instead of
// turning into 0.00.
TEST_F(NumberFieldsTest, BearingInputsFormatOnlyATextThatIsANumber) {
  const std::pair<const char*, const char*> cases[] = {{"abc", "abc"}, {"1.5", "1.50"}, {"", ""}, {" 2 ", "2.00"}};
  for (auto [typed, shown] : cases) {
    QLineEdit* b = box("txt_gm22_2");
    b->setText(typed);
    EXPECT_TRUE(leave(b).empty()) << typed;
    EXPECT_EQ(b->text(), shown) << typed;
  }
}

// The arrays treat the status panel differently: txt_gm16 shows a hint and clears it on leaving,
// txt_gm20 leaves the hint standing, txt_gm9 clears the panel on entering a member without a hint,
// and txt_gm2 does not touch it.
TEST_F(NumberFieldsTest, HintsOnEnteringAndTheStatusBarOnLeaving) {
  QLineEdit* kh = box("txt_gm16_0");
  kh->setText("12.0");
  enter_number_field(kh);
  EXPECT_EQ(status, "円弧データを作成する場合に入力します.");
  EXPECT_EQ(kh->selectedText(), "12.0");
  leave(kh);
  EXPECT_EQ(status, "") << "txt_gm16 empties the panel";

  status = "kept";
  QLineEdit* slab = box("txt_gm20_7");
  enter_number_field(slab);
  EXPECT_EQ(status, "0.0を指定すれば､指定した鉄筋の許容引張応力度を使用します｡");
  leave(slab);
  EXPECT_EQ(status, "0.0を指定すれば､指定した鉄筋の許容引張応力度を使用します｡") << "txt_gm20 leaves it";
  enter_number_field(box("txt_gm9_7"));
  EXPECT_EQ(status, "") << "a txt_gm9 member without a hint empties it";

  // Set back to a marker, because the panel is empty by now and an unwanted clearing would not
  // show.
  status = "kept";
  QLineEdit* level = box("txt_gm2_3");
  enter_number_field(level);
  leave(level);
  EXPECT_EQ(status, "kept") << "txt_gm2 has no hint and leaves the panel alone";
}

// The limit sits in a validator, as the maxLength of a QLineEdit would also cut text set by code.
// A new text is judged against the present one: with a limit of 10, going from 15 characters to 16
// is refused, but going to 14 is accepted so that a long text can be shortened.
TEST_F(NumberFieldsTest, TheLengthLimitStopsTypingButNotTextSetByCode) {
  QLineEdit* b = box("txt_gm2_3");
  b->setText("123456789012345");  // filled by code
  EXPECT_EQ(b->text(), "123456789012345") << "stays whole";
  int position = 0;
  QString longer = b->text() + "6";
  EXPECT_EQ(b->validator()->validate(longer, position), QValidator::Invalid) << "typing more is refused";
  QString shorter = "12345678901234";
  EXPECT_EQ(b->validator()->validate(shorter, position), QValidator::Acceptable) << "deleting goes on";
  b->setText("123456789");
  QString ten = "1234567890";
  QString eleven = "12345678901";
  EXPECT_EQ(b->validator()->validate(ten, position), QValidator::Acceptable);
  EXPECT_EQ(b->validator()->validate(eleven, position), QValidator::Invalid);
}

// Lengths belong to the single member, not to the array: txt_gm4 allows 4 for member 3 and 9 for
// member 0. A member that is not listed gives no value, hence the check before field is used.
TEST_F(NumberFieldsTest, EveryArrayHasItsLengthLimits) {
  const std::tuple<const char*, int, int> cases[] = {{"txt_gm1", 1, 10},  {"txt_gm1", 0, 0},   {"txt_gm4", 3, 4},
                                                     {"txt_gm4", 0, 9},   {"txt_gm9", 22, 9},  {"txt_gm14", 5, 4},
                                                     {"txt_gm20", 1, 9},  {"txt_gm21", 9, 0},  {"txt_gm22", 1, 0},
                                                     {"txt_gm17", 0, 20}, {"txt_gm19", 13, 10}};
  for (auto [array, member, length] : cases) {
    const auto field = number_field(array, member);
    ASSERT_TRUE(field.has_value()) << array << member;
    EXPECT_EQ(field->max_length, length) << array << member;
  }
  EXPECT_FALSE(number_field("txt_gm1", 21).has_value()) << "displays only";
  EXPECT_FALSE(number_field("txt_gm19", 13)->focus_behaviour);
}

TEST_F(NumberFieldsTest, TheFocusComesBackToARefusedText) {
  QLineEdit* typed = box("txt_gm1_2");
  QLineEdit* next = box("txt_gm1_3");
  // Focus changes reach the boxes only in a shown, active window; where the platform gives none,
  // the test is skipped and not failed.
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  typed->setFocus(Qt::OtherFocusReason);
  if (!typed->hasFocus()) GTEST_SKIP() << "no focus without an active window on this platform";
  EXPECT_EQ(typed->selectedText(), typed->text());
  typed->setText("1,5");
  ::testing::internal::CaptureStderr();
  next->setFocus(Qt::TabFocusReason);
  // The refusal is not complete when setFocus returns: the message and the return of the focus
  // come through the event loop, so it gets a few rounds.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const auto boxes = record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(typed->hasFocus());
  EXPECT_EQ(typed->text(), "1,5");

  typed->setText("1.5");
  next->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(typed->text(), "1.50");
}

// The person leaves a refused box and goes on at once, before its box appears:
// the keys typed on reach no other field, the click that left the box does not
// land, and the focus comes back to the refused text, which holds.
TEST_F(NumberFieldsTest, NothingReachesAnotherControlWhileARefusalIsToCome) {
  QLineEdit* unit = box("txt_gm8_2");
  QLineEdit* next = box("txt_gm8_3");
  auto* button = new QPushButton("next", window.get());
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  unit->setFocus(Qt::OtherFocusReason);
  if (!unit->hasFocus()) GTEST_SKIP() << "no focus without an active window on this platform";
  next->setText("12.00");
  auto key = [](int code, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    // The focus is looked up again, because a Tab press may have moved it and the release belongs
    // to the widget that has it now.
    QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
  };
  // The first round must end with the focus back on unit, since the second starts from there
  // without setting it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "Tab and typing on" : "a click elsewhere");
    unit->setText("0.05");
    ::testing::internal::CaptureStderr();
    if (round == 0) {
      key(Qt::Key_Tab, QString());
      // A line edit inserts the text of the event, so the key code may be the same for all digits.
      for (QChar c : QString("-295.0")) key(c == '-' ? Qt::Key_Minus : Qt::Key_0, QString(c));
    } else {
      test::left_click(button);
    }
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const auto boxes = record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値は0.1以上を設定してください.\tOK");
    EXPECT_TRUE(unit->hasFocus());
    EXPECT_EQ(unit->text(), "0.05");
    EXPECT_EQ(next->text(), "12.00") << "nothing typed landed in the next field";
    EXPECT_EQ(clicks, 0) << "the click that left the box did not land";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(number_fields_ready(window.get())) << "and a command stops at it";
    EXPECT_EQ(record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"}).size(), 1u);
  }
  unit->setText("0.5");
  key(Qt::Key_Tab, QString());
  // Entering next selects its 12.00, so the single key replaces the text and leaves 1.
  key(Qt::Key_1, "1");
  QApplication::processEvents();
  EXPECT_EQ(next->text(), "1") << "a value inside lets the typing go on";
}

// A negative corrosion rate, allowance or service life would add steel to the
// section: the box refuses it on leaving and before a command stores the page.
TEST_F(NumberFieldsTest, CorrosionFieldsRefuseNegativeValues) {
  // Member 10 is left out because it holds a number of digits with bounds of its own, checked
  // after the loop.
  const int corrosion_members[] = {0, 1, 2, 3, 4, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  struct Case {
    const char* typed;
    bool accepted;
  } cases[] = {{"-0.1", false}, {"-2.0", false}, {"-1000000", false}, {"0", true}, {"", true}, {"0.1", true}};
  for (int member : corrosion_members) {
    const std::string name = "txt_gm14_" + std::to_string(member);
    SCOPED_TRACE(name);
    for (const Case& c : cases) {
      QLineEdit* b = box(name.c_str());
      b->setText(c.typed);
      bool left = !c.accepted;
      const auto boxes = leave(b, &left);
      EXPECT_EQ(left, c.accepted) << c.typed;
      if (c.accepted) continue;
      ASSERT_EQ(boxes.size(), 1u) << c.typed;
      EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値は0以上を設定してください.\tOK");
      EXPECT_EQ(b->text(), c.typed) << "the typed text stays";
      EXPECT_FALSE(number_text_acceptable(b)) << "a command refuses it too";
    }
  }
  // The significant digits are no corrosion value: their own bounds, 0 to the 15 a double holds.
  QLineEdit* digits = box("txt_gm14_10");
  // This local digits hides the combo of the fixture. Both ends of the range, 0 and 15, are taken,
  // and the refusal names both bounds in one message.
  for (const char* typed : {"0", "3", "15"}) {
    digits->setText(typed);
    EXPECT_TRUE(number_text_acceptable(digits)) << typed;
  }
  for (const char* typed : {"-1", "16", "60"}) {
    digits->setText(typed);
    bool left = false;
    const auto boxes = leave(digits, &left);
    EXPECT_FALSE(left) << typed;
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"KPZBOX\t入力値不正\t断面性能有効桁数は0以上15以下を設定してください.\tOK"}))
        << typed;
  }
  window = std::make_unique<QWidget>();
  box("txt_gm14_3")->setText("0.02");
  box("txt_gm14_2")->setText("-0.1");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(number_fields_ready(window.get()));
  EXPECT_EQ(record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"}).size(), 1u);
}

// The protection rate is the fraction of the corrosion removed: above 1 the
// allowance goes negative and a failing section passes.
TEST_F(NumberFieldsTest, TheProtectionRateIsAFraction) {
  // The rate is bounded on both sides and each side has its own message. The upper bound counts as
  // inside, so 1 and 1.00 pass, and an empty text passes as 0.
  struct Case {
    const char* typed;
    const char* box;  // nullptr: accepted
  } cases[] = {{"2.0", "数値は1以下を設定してください."},  {"1.01", "数値は1以下を設定してください."},
               {"1000", "数値は1以下を設定してください."}, {"-0.1", "数値は0以上を設定してください."},
               {"1", nullptr},                             {"1.00", nullptr},
               {"0.9", nullptr},                           {"", nullptr}};
  for (const Case& c : cases) {
    QLineEdit* b = box("txt_gm14_0");
    b->setText(c.typed);
    bool left = c.box != nullptr;
    const auto boxes = leave(b, &left);
    EXPECT_EQ(left, c.box == nullptr) << c.typed;
    EXPECT_EQ(number_text_acceptable(b), c.box == nullptr) << c.typed << ": commands are bound alike";
    if (!c.box) continue;
    ASSERT_EQ(boxes.size(), 1u) << c.typed;
    EXPECT_EQ(boxes[0], std::string("KPZBOX\t入力値不正\t") + c.box + "\tOK");
    EXPECT_EQ(b->text(), c.typed) << "the typed text stays";
  }
  box("txt_gm14_1")->setText("2.0");
  EXPECT_TRUE(number_text_acceptable(box("txt_gm14_1"))) << "the protection years are no fraction";
  window = std::make_unique<QWidget>();
  box("txt_gm14_3")->setText("0.02");
  box("txt_gm14_0")->setText("2.00");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(number_fields_ready(window.get()));
  const auto boxes = record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値は1以下を設定してください.\tOK");
}

// The refusal a box of the domain list shows, worked from the table's bounds.
std::string expected_refusal(const BoxDomain& entry, bool below) {
  const ValueDomain& d = value_domain(entry.key);
  // Entries without bound_text have one message for the whole range. For the others the side that
  // was crossed picks the wording: an included lower bound of 0.1 gives "数値は0.1以上を設定してください.".
  if (!entry.bound_text) return page_domain_refusal(d);
  if (below)
    return "数値は" + QString::number(d.lower).toStdString() + (d.lower_included ? "以上" : "より大きい値") +
           "を設定してください.";
  return "数値は" + QString::number(d.upper).toStdString() + (d.upper_included ? "以下" : "未満") +
         "を設定してください.";
}

// Every box of the domain list, each bound of its entry: a value just outside is
// refused on leaving and by a command, the bound itself (or the value just
// inside an excluded one) is taken, and a value that leaving would round onto an
// excluded bound is refused as well.
TEST_F(NumberFieldsTest, EveryBoxOfTheDomainListHoldsItsTablesBounds) {
  for (const BoxDomain& entry : box_domains()) {
    const std::string name(entry.box);
    SCOPED_TRACE(name);
    const ValueDomain& d = value_domain(entry.key);
    // The name is split at its last underscore: txt_gm14_10 is member 10 of txt_gm14.
    const auto cut = name.rfind('_');
    const auto field = number_field(name.substr(0, cut), std::stoi(name.substr(cut + 1)));
    ASSERT_TRUE(field.has_value());
    // Addresses are compared: the field has to point at the table's own entry and not at a copy
    // that could drift from it.
    ASSERT_EQ(field->domain, &d);
    // The smallest step the box shows: what "just outside" means for it.
    const QString pattern = field->integer ? "###0" : field->pattern;
    const auto point = pattern.indexOf('.');
    // For "#0.00" the point is at index 2 of 5 characters, leaving two decimals and a step of
    // 0.01. Integer fields step by 1, patterns without a point by 0.001.
    const double step = field->integer ? 1 : point < 0 ? 0.001 : std::pow(10.0, -(pattern.size() - point - 1));
    const QString shape = field->integer ? "###0" : point < 0 ? "###0.000" : pattern;
    struct Probe {
      double value;
      bool taken;
      bool below;
    };
    std::vector<Probe> probes;
    // An infinite bound has no outside to probe. With a step of 0.01, an included lower bound of 0
    // gives -0.01 as refused and 0 as taken; an excluded one gives 0 as refused and 0.01 as taken.
    if (std::isfinite(d.lower)) {
      probes.push_back({d.lower_included ? d.lower - step : d.lower, false, true});
      probes.push_back({d.lower_included ? d.lower : d.lower + step, true, true});
      // With an excluded 0 and a step of 0.01 this is 0.004, above the bound as typed but shown as
      // 0.00. Integer fields and fields without a pattern are left out, as leaving does not round
      // their text.
      if (!d.lower_included && !field->integer && !pattern.isEmpty())
        probes.push_back({d.lower + 0.4 * step, false, true});  // shown and stored as the bound
    }
    if (std::isfinite(d.upper)) {
      probes.push_back({d.upper_included ? d.upper + step : d.upper, false, false});
      probes.push_back({d.upper_included ? d.upper : d.upper - step, true, false});
    }
    for (const Probe& probe : probes) {
      // A new window for each probe, or number_fields_ready would come upon the refused boxes of
      // earlier probes.
      window = std::make_unique<QWidget>();
      QLineEdit* b = box(name.c_str());
      // The probe close to an excluded bound is written with six decimals, because the shape would
      // already round 0.004 to 0.00 and the case would be lost. The exact comparison works since
      // both sides come from the same expression.
      const QString typed = probe.value == d.lower + 0.4 * step ? QString::number(probe.value, 'f', 6)
                                                                : format_number(probe.value, shape);
      b->setText(typed);
      SCOPED_TRACE(typed.toStdString());
      bool left = !probe.taken;
      const auto boxes = leave(b, &left);
      EXPECT_EQ(left, probe.taken);
      ::testing::internal::CaptureStderr();
      EXPECT_EQ(number_fields_ready(window.get()), probe.taken) << "a command stops at what leaving refuses";
      const auto command_boxes = record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
      if (probe.taken) {
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(command_boxes.empty());
        continue;
      }
      const std::string line = "KPZBOX\t入力値不正\t" + expected_refusal(entry, probe.below) + "\tOK";
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], line);
      ASSERT_EQ(command_boxes.size(), 1u);
      EXPECT_EQ(command_boxes[0], line);
      EXPECT_EQ(b->text(), typed) << "the typed text stays";
    }
  }
}

TEST_F(NumberFieldsTest, ACommandFindsTheRefusedText) {
  QLineEdit* good = box("txt_gm1_2");
  QLineEdit* bad = box("txt_gm2_3");
  good->setText("1.00");
  bad->setText("x1");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(number_fields_ready(window.get()));
  const auto boxes = record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値を入力してください.\tOK");
  // The corrected text is accepted without leaving the box first: the command check judges the
  // text as it stands, formatted or not.
  bad->setText("-1.5");
  EXPECT_TRUE(number_fields_ready(window.get()));
}

}  // namespace
}  // namespace kpz::test
