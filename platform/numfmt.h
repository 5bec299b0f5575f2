#pragma once
// Number formatting that ignores the C locale (Qt may set a decimal comma).

#include <string>
#include <string_view>

namespace kpz {

// The fixed number patterns "###0", "###0.0" ... "###0.0000": as many
// decimals as the pattern has after '.', halves away from zero, '.' always, no
// thousands separator, and no minus sign on a result that rounds to zero.
std::string format_pattern(double value, std::string_view pattern);
std::string format_fixed(double value, int decimals);

// printf-style formatting in the "C" locale.
std::string c_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same text as c_format("%lf", value) and c_format("%d", value), at a fraction
// of printf's cost, for files that hold thousands of numbers.
std::string c_format_lf(double value);
std::string c_format_d(int value);

// No field of a design, a catalogue or a factor file holds a value beyond this:
// the condition files print numbers in plain form, and every double below it
// prints exactly there. Non-finite values fit no field either.
inline constexpr double kLargestFieldValue = 1e15;
bool fits_a_field(double value);

// Locale-proof parsing by the decimal-prefix rule (sign, digits, point, exponent;
// the rest ignored; no digits gives 0), as the C runtime's atof/atoi do.
double parse_double_prefix(std::string_view text);
long parse_long_prefix(std::string_view text);

}  // namespace kpz
