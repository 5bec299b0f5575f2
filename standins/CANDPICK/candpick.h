#pragma once
// The candidate dialog: EPCALC writes CANDPICK.DAT (situation, case, list kind,
// one level per line), starts CANDPICK and reads the chosen 0-based index back
// from the first line of the same file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kpz::candpick {

inline constexpr const char* kFileName = "CANDPICK.DAT";
inline constexpr const char* kTitle = "仮想海底面の選択";

struct Request {
  int situation = 0;  // 0 persistent, 1 seismic
  int case_index = 0;
  int kind = 0;       // 0: virtual-seabed candidates
  std::vector<std::string> levels;  // as written, blanks trimmed
};

// nullopt when the bytes hold no request (fewer than three header lines, a
// header that is not a number, or no level).
std::optional<Request> parse_request(std::string_view bytes);

// The text that heads the list: situation and case in words.
std::string describe_request(const Request& request);

// The whole program: reads the request in the current folder, asks (dialog, or
// the scripted answer when headless) and writes the answer as the file's only
// line. Cancel leaves the file as it was. Returns the exit code.
int run_candpick();

}  // namespace kpz::candpick
