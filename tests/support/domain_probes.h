#pragma once
// Values a test of the domain table writes into an input file: a bound of an
// entry and the value just outside it, as a person would type them.

#include <cstdio>
#include <string>

namespace kpz::test {

// Just outside a bound: the bound itself when it is excluded, else 0.01 beyond it.
inline std::string outside(double bound, bool included, double direction) {
  char text[32];
  if (included)
    std::snprintf(text, sizeof text, "%.2f", bound + 0.01 * direction);
  else
    std::snprintf(text, sizeof text, "%g", bound);
  return text;
}

inline std::string bound_text(double bound) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", bound);
  return text;
}

}  // namespace kpz::test
