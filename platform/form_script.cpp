/*
 * Answers a form from the answer script when headless, with the caller's default as the fallback.
 */
#include "platform/form_script.h"

#include "platform/msgbox.h"

namespace kpz {

std::optional<std::string> scripted_form_answer(std::string_view title, std::string_view default_answer) {
  if (!is_headless()) return std::nullopt;
  auto line = scripted_dialog_answer(title);
  // An empty line is still taken from the script and logged as empty; the default itself is not
  // logged.
  if (!line || line->empty()) return std::string(default_answer);
  return line;
}

}  // namespace kpz
