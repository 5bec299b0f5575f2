#pragma once
// Message boxes and the headless answer contract.
//
// Headless (KPZ_HEADLESS=1): each box writes one line to standard error,
// "KPZBOX<TAB>title<TAB>text<TAB>answer" (a line break as the two characters \n,
// a backslash as \\, any other control byte as \xHH, U+0085, U+2028 and U+2029
// as \uHHHH; KPZDLG records alike), shows nothing, and takes its answer from
// the first line of the file named by KPZ_ANSWERS (the line is removed); with no
// usable line the default answers.

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/headless_records.h"

namespace kpz {

enum class BoxIcon { None, Error, Exclamation, Information, Question };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };

struct BoxOptions {
  BoxIcon icon = BoxIcon::None;
  BoxButtons buttons = BoxButtons::Ok;
  // Must be one of the box's buttons; otherwise the first button is the default.
  std::optional<BoxAnswer> default_answer;
  bool topmost = false;
};

BoxAnswer message_box(std::string_view title, std::string_view text, const BoxOptions& options = {});

// Shorthands for the common boxes.
void error_box(std::string_view title, std::string_view text);
void warning_box(std::string_view title, std::string_view text);
void info_box(std::string_view title, std::string_view text);

std::string_view answer_name(BoxAnswer answer);

// For dialog programs: the next scripted answer line when headless (nullopt when
// there is none), or nullopt at once when a person is there to answer.
// Writes "KPZDLG<TAB>title<TAB>answer" to standard error when headless.
std::optional<std::string> scripted_dialog_answer(std::string_view title);

// A step of a seismic-coefficient trial: while a TrialStepNaming lives, the main
// program's children name the step's coefficient in the title of every box and
// dialog they show, so a person answering knows which step asks.
// (kTrialStepVariable and step_title are in platform/headless_records.h.)
class TrialStepNaming {
 public:
  explicit TrialStepNaming(const std::string& coefficient);
  ~TrialStepNaming();
  TrialStepNaming(const TrialStepNaming&) = delete;
  TrialStepNaming& operator=(const TrialStepNaming&) = delete;

 private:
  std::optional<std::string> previous_;
};

// True when no window may be shown. Only the platform layer and the dialog
// stand-ins' entry points ask.
inline bool is_headless() {
  const char* value = std::getenv("KPZ_HEADLESS");
  return value && std::string_view(value) == "1";
}

}  // namespace kpz
