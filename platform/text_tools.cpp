/*
 * Trims texts, splits comma-separated lines and pads texts to a byte width. Trimming returns a
 * view into the caller's text, which must outlive it; the other two functions build on it and
 * return copies.
 */
#include "platform/text_tools.h"

#include <algorithm>

#include "platform/textio.h"

namespace kpz {

std::string_view trim_blanks(std::string_view text, std::string_view blanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

ListItems split_list_input(std::string_view line) {
  ListItems items;
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    std::string_view text;
    const bool quoted = pos < line.size() && line[pos] == '"';
    std::size_t comma;
    if (quoted) {
      const auto close = line.find('"', pos + 1);
      const auto end = close == std::string_view::npos ? line.size() : close;
      text = line.substr(pos + 1, end - pos - 1);
      // Searching from the closing quote keeps quoted commas in the item: "a,b" x,c gives a,b and
      // c. Without a closing quote the search starts at the line's end and the loop stops.
      comma = line.find(',', end);
    } else {
      comma = line.find(',', pos);
      const auto end = comma == std::string_view::npos ? line.size() : comma;
      text = trim_blanks(line.substr(pos, end - pos), " \t");
    }
    if (items.count++ < kListItemsKept) items.items.push_back({std::string(text), quoted});
    if (comma == std::string_view::npos) break;
    // After a trailing comma pos equals the line's size, so one more round adds an empty item: 1,
    // counts as two.
    pos = comma + 1;
  }
  return items;
}

std::string fit_to_byte_width(std::string_view text, int width, Justify justify) {
  const std::string_view trimmed = trim_blanks(text);
  // Two kanji take 4 bytes in CP932 though 6 in UTF-8, so width 6 leaves 2 blanks.
  const int pad = width - cp932_byte_length(trimmed);
  if (pad < 0) return std::string(static_cast<std::size_t>(std::max(width, 0)), ' ');
  const std::string blanks(static_cast<std::size_t>(pad), ' ');
  return justify == Justify::Left ? std::string(trimmed) + blanks : blanks + std::string(trimmed);
}

}  // namespace kpz
