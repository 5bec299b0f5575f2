#pragma once
// The headless contract's records and answer script, apart from the boxes: a
// dialog stand-in that only ever answers a script (the static CANDPICK) links
// these without the module loader that a box shown to a person needs.

#include <optional>
#include <string>
#include <string_view>

namespace kpz {

// One record field: a line end (LF or CR LF) becomes "\n", a backslash "\\",
// every other control byte "\xHH" (a tab "\x09") and the Unicode line
// separators "\uHHHH", so that quoted raw bytes never split or cut the record.
std::string record_field(std::string_view text);

// Takes the first line of the KPZ_ANSWERS file and removes it from the file.
std::optional<std::string> take_answer_line();

// The step of a seismic-coefficient trial that the main program runs, named by its
// coefficient in this variable; a title of every box and dialog then carries it.
inline constexpr const char* kTrialStepVariable = "KPZ_TRIAL_KH";
std::string step_title(std::string_view title);

}  // namespace kpz
