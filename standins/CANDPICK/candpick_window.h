#pragma once
// The candidate dialog lives in a module of its own beside the executables,
// loaded only when a person is asked: CANDPICK's scripted answer starts like a
// plain program. The module and its caller agree on this plain C interface only.

extern "C" {

struct KpzCandpickRequest {
  const char* title;           // UTF-8
  const char* caption;         // UTF-8, the text above the list
  const char* const* entries;  // UTF-8, the list from top to bottom
  int count;
};

// Shows the dialog modally; the chosen 0-based row, or -1 when cancelled.
using KpzCandpickWindowFunction = int (*)(const KpzCandpickRequest* request);
}

namespace kpz::candpick {

inline constexpr const char* kWindowModule = "kpz_candpick_window.so";
inline constexpr const char* kWindowSymbol = "kpz_candpick_window";

}  // namespace kpz::candpick
