/*
 * Converts between levels and depths by subtracting from one shared datum, so a depth converts
 * back correctly only while that datum is unchanged.
 */
#include "engines/embedment/levels.h"

#include <cmath>
#include <cstdlib>

#include "engines/kit/engine.h"

namespace kpz::emb {
namespace {
double g_datum = 0.0;
}  // namespace

void set_datum(double datum) { g_datum = datum; }
double datum() { return g_datum; }

double level_to_depth(double level) { return g_datum - level; }
double depth_to_level(double depth) { return g_datum - depth; }

double interpolate_linear(double x1, double y1, double x2, double y2, double x) {
  if (std::fabs(x2 - x1) < 1e-15) kit::stop_with_error("(ERROR)-一次補間の計算で元の長さが0.0になっています.");
  return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

double power_int(double x, int n) {
  double result = 1.0;
  double base = x;
  // Widened first, so the lowest int has an absolute value. For n = 5 the bits pick x and x⁴.
  long long m = std::llabs(static_cast<long long>(n));
  while (m != 0) {
    if (m % 2 == 1) result *= base;
    m /= 2;
    if (m != 0) base *= base;
  }
  return n < 0 ? 1.0 / result : result;
}

void copy_load_table(const LoadTable& source, LoadTable& target) { target = source; }

}  // namespace kpz::emb
