// CANDPICK_WINDOW's road: the dialog module for a person, the box for a refusal.
// Kept apart from candpick.cpp so that the static CANDPICK links no module loader.

#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/program_module.h"
#include "standins/CANDPICK/candpick.h"
#include "standins/CANDPICK/candpick_window.h"

namespace kpz::candpick {
namespace {

// The dialog, from its module: the candidate levels, highest first as the
// engine lists them. nullopt when cancelled or when the module cannot be loaded.
std::optional<int> ask_person(const Request& request) {
  const auto show = reinterpret_cast<KpzCandpickWindowFunction>(program_module_symbol(kWindowModule, kWindowSymbol));
  if (!show) return std::nullopt;
  const std::string caption = describe_request(request);
  std::vector<std::string> entries;
  for (const auto& level : request.levels) entries.push_back(describe_candidate(request.kind, level));
  std::vector<const char*> pointers;
  for (const auto& entry : entries) pointers.push_back(entry.c_str());
  const std::string title = step_title(request_title(request.kind));
  const KpzCandpickRequest window{title.c_str(), caption.c_str(), pointers.data(), static_cast<int>(pointers.size())};
  const int chosen = show(&window);
  if (chosen < 0) return std::nullopt;
  return chosen;
}

}  // namespace

int run_candpick_window() {
  const auto request = read_request();
  if (!request) {
    message_box(kTitle, "候補ファイル(CANDPICK.DAT)を読めません。", {BoxIcon::Error, BoxButtons::Ok, std::nullopt, true});
    return 1;
  }
  if (is_headless()) return answer_from_script(*request);
  const auto chosen = ask_person(*request);
  if (!chosen) return 1;
  return write_answer(std::to_string(*chosen));
}

}  // namespace kpz::candpick
