#pragma once
// Inline markup of report text: "$U" raised and "$S" lowered spans closed by "$Z"
// (page, field and form text); "\U" and "\D" before one character (figure text).

#include <cstddef>
#include <string>
#include <string_view>

namespace kpz::report {

enum class Shift { None, Raised, Lowered };

// Bytes of span markup at position i (2 for "$U", "$S", "$Z"), else 0.
std::size_t markup_length_at(std::string_view text, std::size_t i);

// Bytes of the UTF-8 character starting at i (1 for a stray byte).
std::size_t utf8_char_length(std::string_view text, std::size_t i);

// The text without span markup.
std::string strip_span_markup(std::string_view text);
// The text without figure markup ("\U", "\D").
std::string strip_figure_markup(std::string_view text);

}  // namespace kpz::report
