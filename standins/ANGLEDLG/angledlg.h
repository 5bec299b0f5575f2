#pragma once
// The failure-angle dialog: an engine writes ANGLEDLG.DAT (line 1: side,
// situation and two fixed numbers; line 2: top level, bottom level and the
// failure angles at the top and the bottom), starts ANGLEDLG and reads the two
// angles back, in degrees, from the third and fourth numbers of line 2.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kpz::angledlg {

inline constexpr const char* kFileName = "ANGLEDLG.DAT";
inline constexpr const char* kTitle = "受働崩壊角の入力";
// Exit code when no answer can be had (headless, no scripted line left).
inline constexpr int kNobodyToAnswer = 2;

struct Request {
  std::string header;  // line 1 as written, given back unchanged
  int side = 0;        // 0: the front wall's passive side (levels); 1: the anchorage's (depths)
  int situation = 0;   // 0 persistent, 1 seismic; with side 1 the design case, 2 traction
  double top_level = 0, bottom_level = 0;  // m
  double angle_top = 0, angle_bottom = 0;  // degrees when above 0; 0 or below: none
};

// nullopt when the bytes hold no request (fewer than two lines, or a line
// without its numbers).
std::optional<Request> parse_request(std::string_view bytes);

// Two angles in degrees, blank-separated, each 0 or more; nullopt otherwise.
std::optional<std::pair<double, double>> parse_angles(std::string_view text);

// The file with the answer: line 1 unchanged, line 2 with the given angles.
std::string format_answer(const Request& request, double angle_top, double angle_bottom);

// The text that heads the dialog: the layer and its levels.
std::string describe_request(const Request& request);

// The whole program: reads the request in the current folder, asks (dialog, or
// the scripted answer "top bottom" when headless) and writes the angles back.
// Cancel leaves the file as it was. Returns the exit code.
int run_angledlg();

}  // namespace kpz::angledlg
