#include "platform/msgbox.h"

#include <cstdio>
#include <cstdlib>

#include "platform/box_window.h"
#include "platform/program_module.h"
#include "platform/textio.h"

namespace kpz {
namespace {

// One record field: a line end (LF or CR LF) becomes "\n", a backslash "\\",
// every other control byte "\xHH" (a tab "\x09") and the Unicode line
// separators "\uHHHH", so that quoted raw bytes never split or cut the record.
std::string one_line(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
      out += "\\u0085";
      ++i;
    } else if (c == 0xE2 && text.substr(i + 1, 2) == "\x80\xA8") {
      out += "\\u2028";
      i += 2;
    } else if (c == 0xE2 && text.substr(i + 1, 2) == "\x80\xA9") {
      out += "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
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

// The box window module, loaded once on the first box shown to a person;
// nullptr when it cannot be loaded (the reason is on standard error).
KpzBoxWindowFunction box_window() {
  static const auto function =
      reinterpret_cast<KpzBoxWindowFunction>(program_module_symbol(kBoxWindowModule, kBoxWindowSymbol));
  return function;
}

void write_record(std::string_view title, std::string_view text, BoxAnswer answer) {
  std::string record =
      "KPZBOX\t" + one_line(title) + "\t" + one_line(text) + "\t" + std::string(answer_name(answer)) + "\n";
  std::fputs(record.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string_view answer_name(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::Ok: return "OK";
    case BoxAnswer::Cancel: return "Cancel";
    case BoxAnswer::Yes: return "Yes";
    case BoxAnswer::No: return "No";
  }
  return "OK";
}

std::string step_title(std::string_view title) {
  const char* coefficient = std::getenv(kTrialStepVariable);
  if (!coefficient || !*coefficient) return std::string(title);
  return std::string(title) + " (設計震度 " + coefficient + ")";
}

TrialStepNaming::TrialStepNaming(const std::string& coefficient) {
  if (const char* previous = std::getenv(kTrialStepVariable)) previous_ = previous;
  setenv(kTrialStepVariable, coefficient.c_str(), 1);
}

TrialStepNaming::~TrialStepNaming() {
  if (previous_) setenv(kTrialStepVariable, previous_->c_str(), 1);
  else unsetenv(kTrialStepVariable);
}

BoxAnswer message_box(std::string_view plain_title, std::string_view text, const BoxOptions& options) {
  const std::string title = step_title(plain_title);
  const std::vector<BoxAnswer> buttons = box_buttons(options.buttons);
  BoxAnswer fallback = buttons.front();
  for (BoxAnswer b : buttons)
    if (options.default_answer && b == *options.default_answer) fallback = b;

  if (is_headless()) {
    BoxAnswer answer = fallback;
    if (auto line = take_answer_line()) {
      for (BoxAnswer b : buttons)
        if (*line == answer_name(b)) answer = b;
    }
    write_record(title, text, answer);
    return answer;
  }

  const std::string& title_text = title;
  const std::string body_text(text);
  const KpzBoxRequest request{title_text.c_str(),
                              body_text.c_str(),
                              static_cast<int>(options.icon),
                              static_cast<int>(options.buttons),
                              static_cast<int>(fallback),
                              options.topmost ? 1 : 0};
  if (const KpzBoxWindowFunction show = box_window()) return static_cast<BoxAnswer>(show(&request));
  // Without the module the box still reaches the person as text; the default answers.
  write_record(title, text, fallback);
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
  std::string record = "KPZDLG\t" + one_line(step_title(title)) + "\t" + one_line(line.value_or("")) + "\n";
  std::fputs(record.c_str(), stderr);
  std::fflush(stderr);
  return line;
}

}  // namespace kpz
