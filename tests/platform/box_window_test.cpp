// The box shown to a person: message_box loads the box window module and
// returns the button that closed the box. Here a timer plays the person.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/support/headless.h"

namespace kpz {
namespace {

// Shown to a person for the test's duration.
class NotHeadless {
 public:
  NotHeadless() { unsetenv("KPZ_HEADLESS"); }
  ~NotHeadless() { setenv("KPZ_HEADLESS", "1", 1); }
  NotHeadless(const NotHeadless&) = delete;
  NotHeadless& operator=(const NotHeadless&) = delete;
};

struct Seen {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButton default_button = QMessageBox::NoButton;
  QMessageBox::StandardButtons buttons;
  bool topmost = false;
};

// Shows the box; once it is up, records it and lets the person act on it.
BoxAnswer show_and_act(std::string_view title, std::string_view text, const BoxOptions& options, Seen& seen,
                       const std::function<void(QMessageBox&)>& act) {
  QTimer person;
  person.setInterval(5);
  QObject::connect(&person, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    person.stop();
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButton(box->defaultButton()),
            box->standardButtons(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
    act(*box);
  });
  person.start();
  return message_box(title, text, options);
}

TEST(BoxWindow, ShowsTheBoxAndReturnsTheButtonThePersonChose) {
  test::ensure_test_application();
  set_program_folder(KPZ_BIN_DIR);
  NotHeadless shown;
  const auto press = [](QMessageBox::StandardButton button) {
    return [button](QMessageBox& box) { box.button(button)->click(); };
  };
  struct Case {
    BoxOptions options;
    std::function<void(QMessageBox&)> act;
    BoxAnswer expected;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton default_button;
    QMessageBox::StandardButtons buttons;
  } cases[] = {
      {{BoxIcon::Exclamation, BoxButtons::YesNo, BoxAnswer::No, true}, press(QMessageBox::Yes), BoxAnswer::Yes,
       QMessageBox::Warning, QMessageBox::No, QMessageBox::Yes | QMessageBox::No},
      {{BoxIcon::Question, BoxButtons::YesNoCancel, std::nullopt, false}, [](QMessageBox& box) { box.reject(); },
       BoxAnswer::Cancel, QMessageBox::Question, QMessageBox::Yes,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
      {{BoxIcon::Error, BoxButtons::Ok, std::nullopt, false}, press(QMessageBox::Ok), BoxAnswer::Ok,
       QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
  };
  for (const Case& c : cases) {
    Seen seen;
    const BoxAnswer answer = show_and_act("計算実行", "二行の\n本文", c.options, seen, c.act);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(seen.title, QString("計算実行"));
    EXPECT_EQ(seen.text, QString("二行の\n本文"));
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.default_button, c.default_button);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.topmost, c.options.topmost);
  }
}

// Keyboard shortcuts (F5) go only to the active window: the box must hand the
// activation back to the window that had it, as a window manager would.
TEST(BoxWindow, TheWindowActiveBeforeTheBoxIsActiveAgainAfterIt) {
  test::ensure_test_application();
  set_program_folder(KPZ_BIN_DIR);
  NotHeadless shown;
  QWidget window;
  window.setWindowTitle("main");
  window.show();
  window.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &window);
  Seen seen;
  show_and_act("入力値不正", "数値を入力してください.", {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false}, seen,
               [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
  EXPECT_EQ(seen.title, QString("入力値不正"));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &window);
}

}  // namespace
}  // namespace kpz
