#pragma once
// Plain number output: a blank in the sign position of a value that is not
// negative, the number, and one blank after it. The main program writes every
// unformatted number of its exchange files this way; readers take the first
// blank-separated token.

#include <string>

namespace kpz {

// The number alone: integers as their digits; reals in the shortest form of at
// most 15 significant digits, no trailing zeros, no zero before the point of a
// magnitude below 1 (".5", "-.25"), and the exponent form "1E-05", "1.5E+15"
// below 1E-04 and from 1E+15 on. Negative zero prints as "0".
std::string basic_number_text(long long value);
std::string basic_number_text(double value);

// The printed item: sign blank (or "-"), the number, one trailing blank.
// basic_print(2) is " 2 ", basic_print(-12.5) is "-12.5 ", basic_print(0.5) is " .5 ".
std::string basic_print(long long value);
std::string basic_print(double value);
inline std::string basic_print(int value) { return basic_print(static_cast<long long>(value)); }
inline std::string basic_print(short value) { return basic_print(static_cast<long long>(value)); }

}  // namespace kpz
