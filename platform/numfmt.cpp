#include "platform/numfmt.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/c_locale.h"
#include "platform/rounding.h"

namespace kpz {

std::string format_fixed(double value, int decimals) {
  // Halves away from zero on the decimal value, as the patterns require.
  // Beyond 2^53 every double is whole: nothing to round, and the rounding's own
  // arithmetic would only disturb the digits or overflow.
  double rounded = std::fabs(value) < 9007199254740992.0 ? round_to_decimals(value, decimals, 1) : value;
  if (rounded == 0.0) rounded = 0.0;  // no "-0.00"
  // Room for the largest double in plain form; a failed conversion gives no text
  // rather than whatever the buffer held.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return {};
  return std::string(buffer, result.ptr);
}

std::string format_pattern(double value, std::string_view pattern) {
  auto dot = pattern.find('.');
  int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
  return format_fixed(value, decimals);
}

std::string c_format(const char* format, ...) {
  CLocaleScope scope;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // One pass for the usual short number, a second only for a longer text.
  char buffer[128];
  const int needed = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  std::string out;
  if (needed > 0 && static_cast<std::size_t>(needed) < sizeof buffer) {
    out.assign(buffer, static_cast<std::size_t>(needed));
  } else if (needed > 0) {
    out.resize(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(needed));
  }
  va_end(args);
  return out;
}

std::string c_format_lf(double value) {
  // to_chars prints a fixed precision as printf does in the "C" locale.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return c_format("%lf", value);
  return std::string(buffer, result.ptr);
}

std::string c_format_d(int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool fits_a_field(double value) { return std::isfinite(value) && std::fabs(value) <= kLargestFieldValue; }

}  // namespace kpz
