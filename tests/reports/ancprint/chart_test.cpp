// The N-value charts of KHKSKC.PZK: scales, grid lines, labels, titles, curves and
// the design point, against numbers worked outside the code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "reports/ancprint/charts.h"

namespace kpz::report::anchorage {
namespace {

using Lines = std::vector<std::string>;

bool has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

// A text record and the text on the line after it.
bool has_text(const Lines& lines, const std::string& record, const std::string& text) {
  for (std::size_t k = 0; k + 1 < lines.size(); ++k)
    if (lines[k] == record && lines[k + 1] == text) return true;
  return false;
}

long count_prefix(const Lines& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
}

// Vertical grid lines run from y 2700 to y 200, horizontal ones from x 500 to x2.
long vertical_lines(const Lines& lines) {
  return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    int x1, y1, x2, y2, t, p;
    return std::sscanf(l.c_str(), "L %d %d %d %d %d %d", &x1, &y1, &x2, &y2, &t, &p) == 6 && x1 == x2 &&
           y1 == 2700 && y2 == 200;
  });
}
long horizontal_lines(const Lines& lines, int x2) {
  return std::count_if(lines.begin(), lines.end(), [x2](const std::string& l) {
    int a, y1, b, y2, t, p;
    return std::sscanf(l.c_str(), "L %d %d %d %d %d %d", &a, &y1, &b, &y2, &t, &p) == 6 && a == 500 && b == x2 &&
           y1 == y2;
  });
}

TEST(KhKsKcCharts, YokoyamaScalesGridAndLabels) {
  const ChartAxes axes = chart_axes(0);
  EXPECT_NEAR(axes.kx, 2500 / std::log10(50 / 0.3), 1e-9);
  EXPECT_NEAR(axes.kx, 1125.19, 0.01);
  EXPECT_NEAR(axes.ky, -1086.47, 0.01);
  const Lines f = kh_chart(10, 20000, KhChart::Yokoyama).lines();
  EXPECT_EQ(f[0], "KHKSKC.PZK  横抵抗定数表");
  EXPECT_EQ(f[1], "46 29");
  EXPECT_TRUE(has(f, "L  749 2700  749  200 0 2"));  // N = 0.5
  EXPECT_TRUE(has(f, "L  500 2700  500  200 0 3"));  // N minimum, thick
  EXPECT_TRUE(has(f, "L 3000 2700 3000  200 0 3"));  // N maximum
  EXPECT_TRUE(has_text(f, "K 1073 2775   60   60    0 2", "1"));
  EXPECT_TRUE(has(f, "L  500 1613 3000 1613 0 2"));  // k = 10000
  EXPECT_TRUE(has_text(f, "K  395 1643   60   60    0 2", "10\\U4"));
  EXPECT_EQ(vertical_lines(f), 21);
  EXPECT_EQ(horizontal_lines(f, 3000), 20);
  EXPECT_TRUE(has_text(f, "K 1820 2870   70   70    0 2", "Ｎ  値"));
  EXPECT_TRUE(has_text(f, "K  300 1380   70   70   90 2", "ｋ\\Dh(kN/m\\U3)"));
  EXPECT_TRUE(has_text(f, "K 1575  150   70   70    0 2", "横山の提案"));
  // kh = 2000·N and the band 1000·N to 4000·N.
  EXPECT_TRUE(has(f, "L  749 2700 3000  527 0 3"));
  EXPECT_EQ(count_prefix(f, "L") - 21 - 20, 3 + 2);
}

TEST(KhKsKcCharts, DesignPointOnlyInsideTheNRangeAndForAPositiveK) {
  const Lines at = kh_chart(10, 20000, KhChart::Yokoyama).lines();
  EXPECT_TRUE(has_text(at, "K 2213 1286   60   60    0 2", "(10.0,20000.0)"));
  EXPECT_TRUE(has(at, "L 2213 2700 2213 1286 0 3"));
  EXPECT_TRUE(has(at, "L  500 1286 2213 1286 0 3"));
  const struct {
    double n, k;
    bool drawn;
  } cases[] = {{60, 20000, false}, {0.2, 20000, false}, {0, 20000, false}, {50, 100000, true},
               {0.3, 1000, true},  {10, 0, false},      {10, -5, false},   {10, 500000, true}};
  for (const auto& c : cases) {
    const Lines f = kh_chart(c.n, c.k, KhChart::Yokoyama).lines();
    // The grid, three curves and the texts; a point adds two lines and one text.
    EXPECT_EQ(count_prefix(f, "L"), 41 + 3 + (c.drawn ? 2 : 0)) << c.n << " " << c.k;
    EXPECT_EQ(count_prefix(f, "K "), 3 + 3 + 3 + (c.drawn ? 1 : 0)) << c.n << " " << c.k;
  }
  // A k above the maximum still draws its lines, which leave the rectangle.
  const Lines high = kh_chart(10, 500000, KhChart::Yokoyama).lines();
  int y = 0;
  for (const std::string& l : high)
    if (l.starts_with("L 2213 2700 2213 ")) std::sscanf(l.c_str(), "L 2213 2700 2213 %d", &y);
  EXPECT_LT(y, 200);
}

TEST(KhKsKcCharts, FukuokaUtoChartIsWiderAndLabelsKIn10000s) {
  const Lines f = kh_chart(2, 10000, KhChart::FukuokaUto).lines();
  EXPECT_EQ(vertical_lines(f), 28);
  EXPECT_EQ(horizontal_lines(f, 4000), 19);
  EXPECT_TRUE(has(f, "L 4000 2700 4000  200 0 3"));
  EXPECT_TRUE(has_text(f, "K  200  270   70   70    0 2", "×10\\U4"));
  EXPECT_TRUE(has_text(f, "K 2320 2870   70   70    0 2", "Ｎ  値"));
  EXPECT_TRUE(has_text(f, "K 1970  150   70   70    0 2", "福岡・宇都の提案"));
  // The labels "0.2" at k 2000 and "1" at k 10000, right-aligned before the axis.
  EXPECT_TRUE(has_text(f, "K  395 " + std::to_string(static_cast<int>(2700 - std::log10(2.0) * 1250) + 30) +
                              "   60   60    0 2",
                       "0.2"));
  EXPECT_TRUE(has_text(f, "K  455 1480   60   60    0 2", "1"));
  // kh = 6910·N^0.406 passes through both ends: 6910·0.24^0.406 = 3871.18, 6910·100^0.406 = 44820.64.
  EXPECT_NEAR(6910 * std::pow(0.24, 0.406), 3871.18, 0.01);
  EXPECT_NEAR(6910 * std::pow(100.0, 0.406), 44820.64, 0.01);
  EXPECT_TRUE(has(f, "L  943 1965 4000  635 0 3"));
  EXPECT_TRUE(has_text(f, "K 2017 1450   60   60    0 2", "(2.0,10000.0)"));
}

// Each correlation's line between the chart's ends; the end values worked apart:
// 3910·0.3^0.733 = 1617.73, 3910·50^0.733 = 68789.44; 592·0.3^0.654 = 269.38,
// 592·100^0.654 = 12031.55; 540·0.5^0.648 = 344.61, 540·100^0.648 = 10675.64.
TEST(KhKsKcCharts, CorrelationLines) {
  EXPECT_NEAR(3910 * std::pow(0.3, 0.733), 1617.73, 0.01);
  EXPECT_NEAR(592 * std::pow(100.0, 0.654), 12031.55, 0.01);
  EXPECT_NEAR(540 * std::pow(0.5, 0.648), 344.61, 0.01);
  const Lines kh = kh_chart(10, 20000, KhChart::Correlation).lines();
  EXPECT_TRUE(has(kh, "L  500 2473 3000  703 0 3") || has(kh, "L  500 2473 2999  703 0 3"));
  EXPECT_TRUE(has_text(kh, "K 1400  150   70   70    0 2", "相関式：kh=3910N\\U0\\U.\\U7\\U3\\U3"));
  const Lines ks = ks_chart(2.5, 1000).lines();
  EXPECT_TRUE(has(ks, "L  500 2265 3000  600 0 3") || has(ks, "L  500 2265 2999  600 0 3"));
  EXPECT_EQ(vertical_lines(ks), 26);
  EXPECT_EQ(horizontal_lines(ks, 3000), 21);
  EXPECT_TRUE(has_text(ks, "K 1412 1690   60   60    0 2", "(2.50,1000.0)"));
  EXPECT_TRUE(has(ks, "L 1680 2786 1750 2786 0 1"));
  EXPECT_TRUE(has(ks, "L 1890   66 1925   66 0 1"));
  EXPECT_TRUE(has_text(ks, "K  290 1380   70   70   90 2", "ｋ\\Ds(kN/m\\U3\\U.\\U5)"));
  // The exponent labels of ks and kc count every byte: 500 − 30·5 − 15.
  EXPECT_TRUE(has_text(ks, "K  335 2730   60   60    0 2", "10\\U2"));
  const Lines kc = kc_chart(5, 1000).lines();
  EXPECT_TRUE(has(kc, "L  500 2116 3000  496 0 3") || has(kc, "L  500 2116 2999  496 0 3"));
  EXPECT_EQ(vertical_lines(kc), 24);
  EXPECT_EQ(horizontal_lines(kc, 3000), 20);
  EXPECT_TRUE(has_text(kc, "K  325 1380   70   70   90 2", "ｋ\\Dc(kN/m\\U2\\U.\\U5)"));
}

}  // namespace
}  // namespace kpz::report::anchorage
