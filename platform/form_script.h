#pragma once
// Modal forms of the main program under the headless contract: when no window
// may be shown, a form takes its answer from the answer script like a dialog
// stand-in, one line per showing.

#include <optional>
#include <string>
#include <string_view>

namespace kpz {

// nullopt when a person is there: show the form. Otherwise the next line of the
// answer script, or default_answer when the script has no line left (or an empty one).
std::optional<std::string> scripted_form_answer(std::string_view title, std::string_view default_answer);

}  // namespace kpz
