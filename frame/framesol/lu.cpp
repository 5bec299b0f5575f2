#include "frame/framesol/lu.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kpz::framesol {

// The frame couples neighbouring nodes only (and the two tie nodes), so the
// non-zero entries of a row or column end soon after the diagonal. Each row and
// column keeps a bound beyond which it holds only zeros, widened by every update;
// entries inside the bound are still tested, so the result is that of testing
// every entry. The updates of one pivot are independent of each other and run
// column by column, in memory order.
void factorize_lu(double* a, int n, int ld) {
  if (n < 2) return;
  auto at = [a, ld](int i, int j) -> double& { return a[static_cast<std::size_t>(j - 1) * ld + (i - 1)]; };
  std::vector<int> row_end(n + 1, 0), column_end(n + 1, 0);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      if (at(i, j) != 0) {
        row_end[i] = std::max(row_end[i], j);
        column_end[j] = std::max(column_end[j], i);
      }
  std::vector<int> rows, columns;
  rows.reserve(n);
  columns.reserve(n);
  for (int c = 1; c <= n - 1; ++c) {
    const double pivot = at(c, c);
    columns.clear();
    for (int j = c + 1; j <= row_end[c]; ++j) {
      double& u = at(c, j);
      if (u != 0) {
        u = u / pivot;
        if (u != 0) columns.push_back(j);
      }
    }
    rows.clear();
    for (int i = c + 1; i <= column_end[c]; ++i)
      if (at(i, c) != 0) rows.push_back(i);
    if (rows.empty() || columns.empty()) continue;
    const double* multipliers = &at(1, c);
    for (int j : columns) {
      const double u = at(c, j);
      double* column = &at(1, j);
      for (int i : rows) column[i - 1] = column[i - 1] - multipliers[i - 1] * u;
      column_end[j] = std::max(column_end[j], rows.back());
    }
    for (int i : rows) row_end[i] = std::max(row_end[i], columns.back());
  }
}

void substitute_lu(const double* a, double* b, int n, int ld) {
  auto at = [a, ld](int i, int j) { return a[static_cast<std::size_t>(j - 1) * ld + (i - 1)]; };
  for (int i = 1; i <= n - 1; ++i) {
    b[i - 1] = b[i - 1] / at(i, i);
    const double bi = b[i - 1];
    const double* column = a + static_cast<std::size_t>(i - 1) * ld;
    for (int j = i + 1; j <= n; ++j) b[j - 1] = b[j - 1] - bi * column[j - 1];
  }
  b[n - 1] = b[n - 1] / at(n, n);
  // Where a row of U ends in zeros their products add nothing (finite b; any
  // other b is refused by the caller): the sums stop at the last non-zero entry,
  // found in one pass in memory order.
  std::vector<int> row_end(n + 1, 0);
  for (int j = 2; j <= n; ++j) {
    const double* column = a + static_cast<std::size_t>(j - 1) * ld;
    for (int i = 1; i < j; ++i)
      if (column[i - 1] != 0) row_end[i] = j;
  }
  for (int i = n - 1; i >= 1; --i) {
    double sum = 0;
    for (int j = i + 1; j <= row_end[i]; ++j) sum += at(i, j) * b[j - 1];
    b[i - 1] = b[i - 1] - sum;
  }
}

}  // namespace kpz::framesol
