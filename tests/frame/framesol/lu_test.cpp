// The dense LU solver: small cases worked by hand, and generated frame-like systems.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "frame/framesol/lu.h"

namespace kpz::framesol {
namespace {

struct Dense {
  int n, ld;
  std::vector<double> a;
  Dense(int size, int leading) : n(size), ld(leading), a(static_cast<std::size_t>(size) * leading, 0.0) {}
  double& operator()(int i, int j) { return a[static_cast<std::size_t>(j - 1) * ld + i - 1]; }
};

// The elimination exactly as written: every pivot step row by row.
void factorize_as_written(Dense& m) {
  for (int c = 1; c <= m.n - 1; ++c) {
    for (int j = c + 1; j <= m.n; ++j)
      if (m(c, j) != 0) m(c, j) = m(c, j) / m(c, c);
    for (int i = c + 1; i <= m.n; ++i) {
      const double mult = m(i, c);
      if (mult == 0) continue;
      for (int j = c + 1; j <= m.n; ++j)
        if (m(c, j) != 0) m(i, j) = m(i, j) - mult * m(c, j);
    }
  }
}

TEST(DenseLu, TwoByTwoWorkedByHand) {
  Dense m(2, 2);
  m(1, 1) = 4, m(1, 2) = 2, m(2, 1) = 2, m(2, 2) = 3;
  factorize_lu(m.a.data(), 2, 2);
  EXPECT_EQ(m(1, 2), 0.5);
  EXPECT_EQ(m(2, 2), 2.0);
  EXPECT_EQ(m(2, 1), 2.0);  // column of L, unchanged
  std::vector<double> b{2, 1};
  substitute_lu(m.a.data(), b.data(), 2, 2);
  EXPECT_EQ(b, (std::vector<double>{0.5, 0.0}));
}

TEST(DenseLu, OneUnknownAndADiagonalMatrix) {
  Dense one(1, 1);
  one(1, 1) = 4;
  factorize_lu(one.a.data(), 1, 1);
  EXPECT_EQ(one(1, 1), 4.0);
  std::vector<double> b{2};
  substitute_lu(one.a.data(), b.data(), 1, 1);
  EXPECT_EQ(b[0], 0.5);

  Dense diagonal(3, 5);  // leading dimension larger than n
  diagonal(1, 1) = 2, diagonal(2, 2) = 4, diagonal(3, 3) = 8;
  const auto before = diagonal.a;
  factorize_lu(diagonal.a.data(), 3, 5);
  EXPECT_EQ(diagonal.a, before);
  std::vector<double> c{1, 1, 1};
  substitute_lu(diagonal.a.data(), c.data(), 3, 5);
  EXPECT_EQ(c, (std::vector<double>{0.5, 0.25, 0.125}));
}

TEST(DenseLu, AZeroBelowThePivotLeavesItsRowAlone) {
  Dense m(3, 3);
  const double values[3][3] = {{2, 1, 1}, {0, 3, 1}, {1, 1, 4}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m(i, j) = values[i - 1][j - 1];
  factorize_lu(m.a.data(), 3, 3);
  // Row 2 keeps its entries in the first step: U(2, 3) = 1 / 3 and L(2, 2) = 3.
  EXPECT_EQ(m(2, 2), 3.0);
  EXPECT_EQ(m(2, 3), 1.0 / 3.0);
  EXPECT_EQ(m(2, 1), 0.0);
  EXPECT_EQ(m(3, 3), 4.0 - 1 * 0.5 - 0.5 * (1.0 / 3.0));
}

// A beam-like band with a tie pair far apart and random entries, as the frame gives.
Dense frame_like_system(int n, std::mt19937& random) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  Dense m(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = std::max(1, i - 3); j <= std::min(n, i + 3); ++j) m(i, j) = value(random);
  for (int i = 1; i <= n; ++i) m(i, i) = 10.0 + std::fabs(value(random));
  const int a = 1 + n / 10, b = n - n / 5;
  m(a, b) = m(b, a) = -2.0;
  m(a, a) += 2.0;
  m(b, b) += 2.0;
  return m;
}

TEST(DenseLu, FrameLikeSystemsSolveToRoundOff) {
  std::mt19937 random(51);
  for (int n : {7, 60, 300}) {
    Dense m = frame_like_system(n, random);
    Dense reference = m;
    Dense original = m;
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = std::sin(0.1 * i) + 0.5;
    std::vector<double> b(n, 0.0);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) b[i - 1] += original(i, j) * x[j - 1];

    factorize_lu(m.a.data(), n, n);
    factorize_as_written(reference);
    // Walking the updates in memory order changes no bit of the factors.
    EXPECT_EQ(m.a, reference.a) << n;
    substitute_lu(m.a.data(), b.data(), n, n);
    double worst = 0;
    for (int i = 0; i < n; ++i) worst = std::max(worst, std::fabs(b[i] - x[i]));
    EXPECT_LT(worst, 1e-12) << n;
  }
}

}  // namespace
}  // namespace kpz::framesol
