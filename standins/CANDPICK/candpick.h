#pragma once
// The candidate dialog: an engine writes CANDPICK.DAT (situation, case, list
// kind, one candidate per line), starts CANDPICK and reads the chosen 0-based
// index back from the first line of the same file. Kind 0 lists virtual-seabed
// levels (EPCALC), kind 2 balance levels and kind 1 "level,moment" pairs of
// maximum-moment positions (NEIRE).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kpz::candpick {

inline constexpr const char* kFileName = "CANDPICK.DAT";
inline constexpr const char* kTitle = "仮想海底面の選択";
// The program beside CANDPICK that shows the dialog when a person is asked.
inline constexpr const char* kWindowProgram = "CANDPICK_WINDOW";

// The dialog's title for a request kind.
const char* request_title(int kind);

// One list entry as shown: "-12.345 m", or "-12.345 m   M = 123.456 kN·m/m".
std::string describe_candidate(int kind, std::string_view line);

struct Request {
  int situation = 0;  // 0 persistent, 1 seismic
  int case_index = 0;
  int kind = 0;       // 0 virtual seabed, 1 maximum-moment position, 2 balance depth
  std::vector<std::string> levels;  // candidate lines as written, blanks trimmed
};

// nullopt when the bytes hold no request (fewer than three header lines, a
// header that is not a number, or no level).
std::optional<Request> parse_request(std::string_view bytes);

// The text that heads the list: situation and case in words.
std::string describe_request(const Request& request);

// The request in CANDPICK.DAT of the current folder; nullopt when unreadable.
std::optional<Request> read_request();
// Writes the answer as the file's only line; the exit code (1 when it fails).
int write_answer(const std::string& answer);
// The next scripted answer, written as given; "Cancel" leaves the file as it was.
int answer_from_script(const Request& request);

// CANDPICK: reads the request in the current folder, takes the scripted answer
// when headless and writes it as the file's only line; with a person there, or
// a request it cannot read, it hands over to CANDPICK_WINDOW and returns that
// program's exit code. Cancel leaves the file as it was. Returns the exit code.
int run_candpick();

// CANDPICK_WINDOW: the same, asking through the dialog module, and refusing an
// unreadable request with a box.
int run_candpick_window();

}  // namespace kpz::candpick
