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

// The dialog of the module: the candidate levels, highest first as the engine
// lists them. nullopt when cancelled.
std::optional<int> ask_person(KpzCandpickWindowFunction show, const Request& request) {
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

// The engine then says only that no answer was written: the person learns why here.
int refuse(const char* text) {
  message_box(kTitle, text, {BoxIcon::Error, BoxButtons::Ok, std::nullopt, true});
  return 1;
}

}  // namespace

int run_candpick_window() {
  const auto request = read_request();
  if (!request) return refuse("候補ファイル(CANDPICK.DAT)を読めません。");
  if (is_headless()) return answer_from_script(*request);
  const auto show = reinterpret_cast<KpzCandpickWindowFunction>(program_module_symbol(kWindowModule, kWindowSymbol));
  if (!show) return refuse("候補選択の画面を表示できません。プログラムフォルダの構成を確認してください。");
  const auto chosen = ask_person(show, *request);
  if (!chosen) return 1;
  if (write_answer(std::to_string(*chosen)) != 0) return refuse("候補選択結果(CANDPICK.DAT)を書き込めません。");
  return 0;
}

}  // namespace kpz::candpick
