#pragma once
// Reading and writing the numbers of the input pages' text boxes and grid cells.

#include <cstdint>
#include <optional>

#include <QString>

namespace kpz {

// Full-width digits, point, signs and the ideographic space as their half-width forms.
QString half_width_number_text(const QString& text);

// The text's leading number: blanks before it skipped, '.' as the point, reading
// stops at the first character that cannot continue it; 0 when there is none.
double leading_number(const QString& text);

// The number when the whole text is one (blanks around it allowed); nullopt for
// any other text, the empty text included.
std::optional<double> whole_number(const QString& text);

// Whether the text holds nothing but blanks.
bool blank_text(const QString& text);

// The value with a fixed pattern ("###0.00", "#0.000": the decimals after the point).
QString format_number(double value, const QString& pattern);

// A 16-bit integer field's value: the nearest integer, halves to the even one,
// held within the type's range.
std::int16_t to_int16_half_even(double value);

// Whether the value rounds (halves to even) to a 32-bit integer, and that integer.
std::optional<std::int32_t> to_int32_half_even(double value);

}  // namespace kpz
