/*
 * Recognises and removes inline markup, and measures UTF-8 characters for callers that scan text
 * by position. Unpaired or unknown marks are not errors: a "$" or backslash without one of its
 * letters stays as text.
 */
#include "reports/common/markup.h"

namespace kpz::report {

std::size_t markup_length_at(std::string_view text, std::size_t i) {
  if (i + 1 < text.size() && text[i] == '$' && (text[i + 1] == 'U' || text[i + 1] == 'S' || text[i + 1] == 'Z'))
    return 2;
  return 0;
}

std::size_t utf8_char_length(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A character cut off by the end of the text, or lacking a continuation byte, counts as one
  // byte, so a scan still advances and never passes the end.
  if (i + length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return length;
}

std::string strip_span_markup(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (std::size_t skip = markup_length_at(text, i)) {
      i += skip;
      continue;
    }
    out += text[i++];
  }
  return out;
}

std::string strip_figure_markup(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // Only the two mark bytes go; "m\U2" becomes "m2".
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'U' || text[i + 1] == 'D')) {
      i += 2;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace kpz::report
