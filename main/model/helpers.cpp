/*
 * Shared helpers for rounding and fixed-width text, plus the reader that fills the global
 * FuryokuJk from four numbers in Furyoku.dat.
 */
#include "main/model/helpers.h"

#include "main/model/app_state.h"

#include <algorithm>
#include <cctype>

#include "platform/numfmt.h"
#include "platform/rounding.h"
#include "platform/textio.h"

namespace kpz {

FuryokuValues FuryokuJk;

double marume(double value, double decimals) {
  return kpz::round_to_decimals(value, decimals, AppState.rounding_switch);
}

int get_byte_len(std::string_view text) { return kpz::cp932_byte_length(text); }

void add_space(std::string_view text, int width, int mode, std::string& result) {
  // Every mode other than 1 selects Justify::Right.
  result = fit_to_byte_width(text, width, mode == 1 ? Justify::Left : Justify::Right);
}

bool parse_furyoku(const std::filesystem::path& file, FuryokuValues& values) {
  auto lines = kpz::read_text_lines(file);
  if (!lines || lines->size() < 6) return false;
  // Lines 2, 3, 5 and 6 hold "label,value"; lines 1 and 4 are headings.
  double read[4];
  // Zero-based indices: 5 is the sixth line, which the size check above ensures is there.
  const int positions[4] = {1, 2, 4, 5};
  for (int i = 0; i < 4; ++i) {
    const std::string& line = (*lines)[positions[i]];
    auto comma = line.find(',');
    if (comma == std::string::npos) return false;
    std::string_view number(line);
    // The first comma ends the label, so "a,b,1.5" leaves "b,1.5" and is rejected by the
    // first-character check below.
    number.remove_prefix(comma + 1);
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    if (number.empty() || !(std::isdigit(static_cast<unsigned char>(number.front())) || number.front() == '.' ||
                            number.front() == '-'))
      return false;
    read[i] = kpz::parse_double_prefix(number);
    if (!kpz::fits_a_field(read[i])) return false;  // "1e400" reads as inf
  }
  // Assigned only after all four numbers pass, so a failed read leaves the caller's previous
  // values intact.
  values = {read[0], read[1], read[2], read[3]};
  return true;
}

bool load_furyoku(const std::filesystem::path& folder) { return parse_furyoku(folder / "Furyoku.dat", FuryokuJk); }

}  // namespace kpz
