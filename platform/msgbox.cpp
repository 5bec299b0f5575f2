#include "platform/msgbox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/textio.h"

namespace kpz {
namespace {

std::string one_line(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += ' ';
    else out += c;
  }
  return out;
}

// Takes the first line of the KPZ_ANSWERS file and removes it from the file.
std::optional<std::string> take_answer_line() {
  const char* name = std::getenv("KPZ_ANSWERS");
  if (!name || !*name) return std::nullopt;
  auto bytes = read_file_bytes(name);
  if (!bytes || bytes->empty()) return std::nullopt;
  auto end = bytes->find('\n');
  std::string line = bytes->substr(0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string rest = end == std::string::npos ? std::string() : bytes->substr(end + 1);
  write_file_bytes_atomic(name, rest);
  return line;
}

std::vector<BoxAnswer> buttons_of(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::Ok: return {BoxAnswer::Ok};
    case BoxButtons::OkCancel: return {BoxAnswer::Ok, BoxAnswer::Cancel};
    case BoxButtons::YesNo: return {BoxAnswer::Yes, BoxAnswer::No};
    case BoxButtons::YesNoCancel: return {BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::Cancel};
  }
  return {BoxAnswer::Ok};
}

QMessageBox::StandardButton to_qt(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::Ok: return QMessageBox::Ok;
    case BoxAnswer::Cancel: return QMessageBox::Cancel;
    case BoxAnswer::Yes: return QMessageBox::Yes;
    case BoxAnswer::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon to_qt(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

bool is_headless() {
  const char* value = std::getenv("KPZ_HEADLESS");
  return value && std::string_view(value) == "1";
}

void ensure_application() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "kpz";
  static char* argv[] = {name, nullptr};
  if (is_headless()) new QCoreApplication(argc, argv);
  else new QApplication(argc, argv);
}

std::string_view answer_name(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::Ok: return "OK";
    case BoxAnswer::Cancel: return "Cancel";
    case BoxAnswer::Yes: return "Yes";
    case BoxAnswer::No: return "No";
  }
  return "OK";
}

BoxAnswer message_box(std::string_view title, std::string_view text, const BoxOptions& options) {
  const std::vector<BoxAnswer> buttons = buttons_of(options.buttons);
  BoxAnswer fallback = buttons.front();
  for (BoxAnswer b : buttons)
    if (options.default_answer && b == *options.default_answer) fallback = b;

  if (is_headless()) {
    BoxAnswer answer = fallback;
    if (auto line = take_answer_line()) {
      for (BoxAnswer b : buttons)
        if (*line == answer_name(b)) answer = b;
    }
    std::string record = "KPZBOX\t" + one_line(title) + "\t" + one_line(text) + "\t" +
                         std::string(answer_name(answer)) + "\n";
    std::fputs(record.c_str(), stderr);
    std::fflush(stderr);
    return answer;
  }

  ensure_application();
  QMessageBox box(to_qt(options.icon), QString::fromUtf8(title.data(), static_cast<int>(title.size())),
                  QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  for (BoxAnswer b : buttons) box.addButton(to_qt(b));
  box.setDefaultButton(to_qt(fallback));
  if (options.topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  int result = box.exec();
  for (BoxAnswer b : buttons)
    if (result == to_qt(b)) return b;
  // Closed through the title bar: Cancel where there is one, else the default.
  for (BoxAnswer b : buttons)
    if (b == BoxAnswer::Cancel) return b;
  return fallback;
}

void error_box(std::string_view title, std::string_view text) {
  message_box(title, text, {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
}
void warning_box(std::string_view title, std::string_view text) {
  message_box(title, text, {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}
void info_box(std::string_view title, std::string_view text) {
  message_box(title, text, {BoxIcon::Information, BoxButtons::Ok, std::nullopt, false});
}

std::optional<std::string> scripted_dialog_answer(std::string_view title) {
  if (!is_headless()) return std::nullopt;
  auto line = take_answer_line();
  std::string record = "KPZDLG\t" + one_line(title) + "\t" + one_line(line.value_or("")) + "\n";
  std::fputs(record.c_str(), stderr);
  std::fflush(stderr);
  return line;
}

}  // namespace kpz
