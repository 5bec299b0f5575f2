#pragma once
// Text tools every program needs: blank trimming, list input (comma-separated
// items, quoted texts) and fitting a text into a column counted in CP932 bytes.
// Texts are UTF-8, as everywhere in memory.

#include <string>
#include <string_view>
#include <vector>

namespace kpz {

// The text without the given blank characters around it.
std::string_view trim_blanks(std::string_view text, std::string_view blanks = " ");

struct ListItem {
  std::string text;
  bool quoted = false;
};

// The items of a line: every one counted, the first kListItemsKept kept. No row
// holds more, so a line of a million commas costs no more memory than a row.
inline constexpr std::size_t kListItemsKept = 32;
struct ListItems {
  std::vector<ListItem> items;
  std::size_t count = 0;
};

// Items separated by commas, as list input reads them: blanks and tabs before an
// item are skipped and after an unquoted one trimmed; a quoted item runs to the
// next double quote and whatever follows it up to the comma is dropped. An empty
// line gives one empty item.
ListItems split_list_input(std::string_view line);

enum class Justify { Left, Right };

// The trimmed text fitted into width CP932 bytes, filled up with blanks on the
// other side; a text longer than the width gives width blanks.
std::string fit_to_byte_width(std::string_view text, int width, Justify justify);

}  // namespace kpz
