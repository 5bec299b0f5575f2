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

// Items separated by commas, as list input reads them: blanks and tabs before an
// item are skipped and after an unquoted one trimmed; a quoted item runs to the
// next double quote and whatever follows it up to the comma is dropped. An empty
// line gives one empty item.
std::vector<ListItem> split_list_input(std::string_view line);

enum class Justify { Left, Right };

// The trimmed text fitted into width CP932 bytes, filled up with blanks on the
// other side; a text longer than the width gives width blanks.
std::string fit_to_byte_width(std::string_view text, int width, Justify justify);

}  // namespace kpz
