// The parsers of numfmt.h, apart from its formatters: a program that only reads
// numbers does not carry the floating-point formatting and the maths library.

#include <cstdlib>
#include <string>

#include "platform/c_locale.h"
#include "platform/numfmt.h"

namespace kpz {

double parse_double_prefix(std::string_view text) {
  std::string copy(text);
  CLocaleScope scope;
  return std::strtod(copy.c_str(), nullptr);
}

long parse_long_prefix(std::string_view text) {
  std::string copy(text);
  return std::strtol(copy.c_str(), nullptr, 10);
}

}  // namespace kpz
