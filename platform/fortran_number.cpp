/*
 * Formats a real as a fixed-width exponent field: the C runtime rounds the digits, the exponent is
 * shifted by one, and the text is padded on the left or replaced by asterisks.
 */
#include "platform/fortran_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kpz {

std::string format_fortran_e(double value, int width, int digits) {
  std::string text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-Infinity" : "Infinity";
  } else {
    std::string mantissa(static_cast<std::size_t>(digits), '0');
    int exponent = 0;
    if (value != 0) {
      // d.ddd…e±x rounded by the C runtime, then shifted to 0.dddd…: one more in the exponent.
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
      // With 12.5 and 7 digits the buffer holds "1.250000e+01": the mantissa becomes 1250000, and
      // the exponent is read from index 9 as 1, then raised to 2. The offsets rely on a decimal
      // point at index 1.
      mantissa = std::string(1, buffer[0]) + std::string(buffer + 2, static_cast<std::size_t>(digits - 1));
      exponent = std::atoi(buffer + digits + 2) + 1;
    }
    const char sign = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    char exponent_text[16];
    // Both forms are four characters long, so a three-digit exponent does not widen the field:
    // 1E+100 gives "0.1000000+101".
    if (magnitude <= 99) std::snprintf(exponent_text, sizeof exponent_text, "E%c%02d", sign, magnitude);
    else std::snprintf(exponent_text, sizeof exponent_text, "%c%03d", sign, magnitude);
    text = std::string(value < 0 ? "-" : "") + "0." + mantissa + exponent_text;
  }
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace kpz
