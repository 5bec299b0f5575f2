#include "platform/basic_print.h"

#include <cmath>

#include "platform/numfmt.h"

namespace kpz {

std::string basic_number_text(long long value) { return c_format("%lld", value); }

std::string basic_number_text(double value) {
  if (value == 0.0 || std::isnan(value)) return "0";
  // %.15G switches to the exponent form exactly where the plain form must
  // (decimal exponent below -4 or from 15 on) and drops trailing zeros.
  std::string text = c_format("%.15G", value);
  const std::size_t digits = text[0] == '-' ? 1 : 0;
  if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
  return text;
}

std::string basic_print(long long value) {
  return (value < 0 ? "" : " ") + basic_number_text(value) + " ";
}

std::string basic_print(double value) {
  std::string number = basic_number_text(value);
  return (number[0] == '-' ? "" : " ") + number + " ";
}

}  // namespace kpz
