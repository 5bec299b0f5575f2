#pragma once
// Small services many parts of the main program use: rounding by the project's
// rule, CP932 byte-width columns and the buoyancy constants.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/rounding.h"    // calc_log10
#include "platform/text_tools.h"  // trim_blanks

namespace kpz {

// Rounds to the given count of decimals by AppState.rounding_switch.
double marume(double value, double decimals);

// Width of a text in CP932 bytes.
int get_byte_len(std::string_view text);
// The trimmed text fitted into width bytes: mode 1 left-justifies, any other
// mode right-justifies; a text longer than the width gives width blanks.
void add_space(std::string_view text, int width, int mode, std::string& result);

// Unit weights of water (kN/m3) subtracted from saturated unit weights below the water table.
struct FuryokuValues {
  double port_sand = 0;
  double port_clay = 0;
  double river_sand = 0;
  double river_clay = 0;
};
extern FuryokuValues FuryokuJk;

// Reads Furyoku.dat from the folder into FuryokuJk; false (FuryokuJk unchanged)
// when the file is missing, short or holds no number where one belongs.
bool load_furyoku(const std::filesystem::path& folder);
bool parse_furyoku(const std::filesystem::path& file, FuryokuValues& values);

}  // namespace kpz
