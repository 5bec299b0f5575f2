#pragma once
// The message box shown to a person lives in a module of its own beside the
// executables, loaded on the first such box: a program that shows none (every
// headless run, every engine run without a question) never loads the widget
// library. The module and its caller agree on this plain C interface only.

#include <vector>

#include "platform/msgbox.h"

extern "C" {

struct KpzBoxRequest {
  const char* title;  // UTF-8
  const char* text;   // UTF-8
  int icon;           // kpz::BoxIcon
  int buttons;        // kpz::BoxButtons
  int default_answer; // kpz::BoxAnswer, one of the buttons
  int topmost;        // 0 or 1
};

// Shows the box modally and returns the kpz::BoxAnswer that closed it.
using KpzBoxWindowFunction = int (*)(const KpzBoxRequest* request);
}

namespace kpz {

inline constexpr const char* kBoxWindowModule = "kpz_boxwindow.so";
inline constexpr const char* kBoxWindowSymbol = "kpz_box_window";

// The box's buttons from left to right.
inline std::vector<BoxAnswer> box_buttons(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::Ok: return {BoxAnswer::Ok};
    case BoxButtons::OkCancel: return {BoxAnswer::Ok, BoxAnswer::Cancel};
    case BoxButtons::YesNo: return {BoxAnswer::Yes, BoxAnswer::No};
    case BoxButtons::YesNoCancel: return {BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::Cancel};
  }
  return {BoxAnswer::Ok};
}

}  // namespace kpz
