/*
 * Puts a question to a person through the window module, or to the answer script when headless.
 * message_box() settles the title, the buttons and the fallback answer first, so both routes share
 * them. When the module cannot be loaded, the question is logged and the fallback is returned, so
 * a caller gets an answer in either case.
 */
#include "platform/msgbox.h"

#include <cstdio>
#include <cstdlib>

#include "platform/box_window.h"
#include "platform/headless_records.h"
#include "platform/program_module.h"

namespace kpz {
namespace {

// The box window module, loaded once on the first box shown to a person;
// nullptr when it cannot be loaded (the reason is on standard error).
KpzBoxWindowFunction box_window() {
  // The static keeps a null result too, so a failed load is not tried again in this process.
  static const auto function =
      reinterpret_cast<KpzBoxWindowFunction>(program_module_symbol(kBoxWindowModule, kBoxWindowSymbol));
  return function;
}

void write_record(std::string_view title, std::string_view text, BoxAnswer answer) {
  std::string record =
      "KPZBOX\t" + record_field(title) + "\t" + record_field(text) + "\t" + std::string(answer_name(answer)) + "\n";
  std::fputs(record.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

// These names are written to the records and also compared with the script's lines, so a change
// here affects both. The comparison is exact: "yes" does not match "Yes".
std::string_view answer_name(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::Ok: return "OK";
    case BoxAnswer::Cancel: return "Cancel";
    case BoxAnswer::Yes: return "Yes";
    case BoxAnswer::No: return "No";
  }
  return "OK";
}

// Remembers the earlier value, or that there was none, so the destructor can put back exactly that
// state. Nested objects must end in reverse order: 0.2 set inside 0.1 returns to 0.1.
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
  // The first button stands unless the requested default is among the buttons: YesNo with Cancel
  // as default falls back to Yes.
  BoxAnswer fallback = buttons.front();
  for (BoxAnswer b : buttons)
    if (options.default_answer && b == *options.default_answer) fallback = b;

  if (is_headless()) {
    BoxAnswer answer = fallback;
    // A line that names none of the box's buttons is used up all the same, and the fallback
    // answers.
    if (auto line = take_answer_line()) {
      for (BoxAnswer b : buttons)
        if (*line == answer_name(b)) answer = b;
    }
    write_record(title, text, answer);
    return answer;
  }

  const std::string& title_text = title;
  const std::string body_text(text);
  // The request holds bare pointers, so both strings must live until show returns. The copy in
  // body_text also supplies the terminating zero that a string_view does not promise.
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

}  // namespace kpz
