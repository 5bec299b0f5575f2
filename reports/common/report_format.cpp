/*
 * Formats printf-style text by walking the format string and handling one conversion at a time.
 * Numbers go through c_format with a specification rebuilt from the parsed parts, while strings
 * are cut and padded here because their width counts CP932 bytes. Each branch must take exactly
 * one argument of the right type from the list, or all later values are misread. report_format is
 * the variadic wrapper around report_vformat.
 */
#include "reports/common/report_format.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::report {
namespace {

// One conversion of a single value through the locale-proof printf.
template <class T>
std::string convert(const std::string& spec, T value) {
  return c_format(spec.c_str(), value);
}

// A value that rounds to zero at the printed precision prints without a sign,
// as a calculation book writes it: "0.000", never "-0.000".
bool is_negative_zero_text(const std::string& text) {
  if (text.find('-') == std::string::npos) return false;
  // The exponent is cut off first, since its digits say nothing about the value: "-0.00e+00" and
  // "-1.00e-05" are told apart by the mantissa alone.
  const std::size_t exponent = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, exponent);
  // Requiring a '0' as well leaves "-inf" and "-nan" as they are.
  return mantissa.find_first_of("123456789") == std::string::npos && mantissa.find_first_of("0") != std::string::npos;
}

// Zero is formatted again with the same specification instead of deleting the minus, so the width
// holds: -0.001 with "%6.2f" gives "  0.00", still six columns.
template <class T>
std::string convert_real(const std::string& spec, T value) {
  std::string text = convert(spec, value);
  if (is_negative_zero_text(text)) text = convert(spec, static_cast<T>(0));
  return text;
}

// A negative precision means no cut. The length is measured after the cut, and text at or over the
// width is returned unpadded; one double-byte character in width 5 gets three blanks.
std::string pad_text(std::string_view text, bool left, int width, int precision) {
  std::string value(text);
  if (precision >= 0) value = truncate_to_cp932_bytes(value, static_cast<std::size_t>(precision));
  const int used = cp932_byte_length(value);
  if (used >= width) return value;
  const std::string blanks(static_cast<std::size_t>(width - used), ' ');
  return left ? value + blanks : blanks + value;
}

}  // namespace

std::string report_vformat(const char* format, va_list args) {
  std::string out;
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    std::string flags;
    while (*p && std::strchr("-+ #0", *p)) flags += *p++;
    bool left = flags.find('-') != std::string::npos;
    int width = 0, precision = -1;
    if (*p == '*') {
      width = va_arg(args, int);
      ++p;
      // As in printf, a negative '*' width means left alignment with the positive width.
      if (width < 0) {
        left = true;
        width = -width;
      }
    } else {
      while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        // A negative '*' precision counts as not given, because the tests below accept only 0 and
        // up.
        precision = va_arg(args, int);
        ++p;
      } else {
        // A point without digits means precision 0, so "%.f" prints no decimals.
        precision = 0;
        while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
      }
    }
    std::string length;
    while (*p && std::strchr("hlLqjzt", *p)) length += *p++;
    // A format that ends inside a conversion gives '\0' without stepping past the terminator; the
    // default branch then copies the unfinished text.
    const char conversion = *p ? *p++ : '\0';
    if (left && flags.find('-') == std::string::npos) flags += '-';
    // Any '*' is already replaced by its number here: "%-*.2f" with width 8 becomes "%-8.2", and
    // the branch adds the length and the conversion letter. The length is kept apart because it
    // also selects the argument type.
    const std::string spec = "%" + flags + (width > 0 ? std::to_string(width) : "") +
                             (precision >= 0 ? "." + std::to_string(precision) : "");
    switch (conversion) {
      case 's': {
        const char* text = va_arg(args, const char*);
        out += pad_text(text ? text : "(null)", left, width, precision);
        break;
      }
      case 'c':
        out += convert(spec + "c", va_arg(args, int));
        break;
      // Values of type char and short arrive as int in a variable argument list, so "hh" and "h"
      // take the plain int branch.
      case 'd': case 'i':
        if (length == "l") out += convert(spec + "ld", va_arg(args, long));
        else if (length == "ll" || length == "q" || length == "j") out += convert(spec + "lld", va_arg(args, long long));
        else if (length == "z" || length == "t") out += convert(spec + "zd", va_arg(args, std::ptrdiff_t));
        else out += convert(spec + "d", va_arg(args, int));
        break;
      case 'u': case 'x': case 'X': case 'o': {
        const std::string tail(1, conversion);
        if (length == "l") out += convert(spec + "l" + tail, va_arg(args, unsigned long));
        else if (length == "ll" || length == "q" || length == "j") out += convert(spec + "ll" + tail, va_arg(args, unsigned long long));
        else if (length == "z" || length == "t") out += convert(spec + "z" + tail, va_arg(args, std::size_t));
        else out += convert(spec + tail, va_arg(args, unsigned));
        break;
      }
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': {
        const std::string tail(1, conversion);
        // Only "L" reads a long double; "l" changes nothing for a double and is dropped.
        if (length == "L")
          out += convert_real(spec + "L" + tail, va_arg(args, long double));
        else
          out += convert_real(spec + tail, va_arg(args, double));
        break;
      }
      default:
        // Not a conversion we know: keep the text as written.
        out.append(start, p);
        break;
    }
  }
  return out;
}

std::string report_format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = report_vformat(format, args);
  va_end(args);
  return out;
}

}  // namespace kpz::report
