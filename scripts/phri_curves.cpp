// Generator of the PHRI standard curves data/CGATA.MST and data/SGATA.MST.
//
//   g++ -O2 -std=c++20 scripts/phri_curves.cpp -o phri_curves && ./phri_curves data
//
// The free-head pile EI y'''' = -p with p = kB y^0.5 (C-type ground) or
// p = kB x y^0.5 (S-type ground), loaded by T at h0 above the ground, becomes with
// L^n = T EI / (kB)^2 (n = 5 C-type, 7 S-type), x = L xi, y = (T L^3 / EI) eta:
//   eta'''' = -w(xi) sqrt(eta), w = 1 or xi;  eta''(0) = mu = h0 / L, eta'''(0) = 1,
// free toe far below. Solved by central finite differences with Newton's method
// on a long pile (toe free, where the deflection has died out).
//
// The table columns are the logarithms that the method's formulas turn back into
// results with EI' = 0.0001 EI, kB' = kB / 1000, lambda = L / h0:
//   1 log Ts = log(T EI' / (kB'^2 h0^n))          = log(100 lambda^n)
//   2 head displacement  y_t  EI'^2 / (kB'^2 h0^(n+3)) = 0.01 f_t lambda^(n+3)
//   3 maximum moment     M    EI' / (kB'^2 h0^(n+1))   = 100 f_M lambda^(n+1)
//   4 lm1 / h0 (first zero of the moment below the ground) = f_l lambda
//   5 ground displacement y_0 EI'^2 / (kB'^2 h0^(n+3)) = 0.01 f_0 lambda^(n+3)
//   6 depth of the maximum moment / h0                  = f_m lambda
//   7 ground slope       i_0  EI'^2 / (kB'^2 h0^(n+2)) = 0.01 f_i lambda^(n+2)
// with the dimensionless f of the solution (displacements in T L^3 / EI, slope
// in T L^2 / EI, moment in T L, depths in L).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Solution {
  double head = 0, ground = 0, slope = 0, moment = 0, moment_depth = 0, lm1 = 0;
  bool converged = false;
};

// Largest residual of a beam row (h^4 times the equation's): near rounding.
constexpr double kTolerance = 1e-13;

double signed_root(double v) { return v < 0 ? -std::sqrt(-v) : std::sqrt(v); }

// Pentadiagonal solve without pivoting (the Newton matrices are diagonally
// dominated by the spring terms where the beam rows are not).
std::vector<double> solve_banded(std::vector<std::array<double, 5>> a, std::vector<double> b) {
  const int n = static_cast<int>(b.size());
  // a[i][k] is the coefficient of x[i + k - 2].
  for (int i = 0; i < n; ++i) {
    const double pivot = a[i][2];
    for (int r = 1; r <= 2 && i + r < n; ++r) {
      const double f = a[i + r][2 - r] / pivot;
      if (f == 0) continue;
      for (int k = 2 - r; k <= 4 - r; ++k) a[i + r][k] -= f * a[i][k + r];
      b[i + r] -= f * b[i];
    }
  }
  std::vector<double> x(n);
  for (int i = n - 1; i >= 0; --i) {
    double s = b[i];
    for (int k = 3; k <= 4; ++k)
      if (i + k - 2 < n) s -= a[i][k] * x[i + k - 2];
    x[i] = s / a[i][2];
  }
  return x;
}

// eta on 0..X with N steps; eta holds the start and receives the solution.
Solution solve(bool s_type, double mu, double length, int steps, std::vector<double>& eta) {
  const int n = steps + 1;
  const double h = length / steps, h2 = h * h, h3 = h2 * h, h4 = h2 * h2;
  // Beam rows with the ghost points eliminated; const0, const1 from the head load.
  auto beam = [&](const std::vector<double>& e, int i) {
    if (i == 0) return 2 * e[0] - 4 * e[1] + 2 * e[2] - 2 * mu * h2 - 2 * h3;
    if (i == 1) return -2 * e[0] + 5 * e[1] - 4 * e[2] + e[3] + mu * h2;
    if (i == n - 1) return 2 * e[n - 1] - 4 * e[n - 2] + 2 * e[n - 3];
    if (i == n - 2) return e[n - 4] - 4 * e[n - 3] + 5 * e[n - 2] - 2 * e[n - 1];
    return e[i - 2] - 4 * e[i - 1] + 6 * e[i] - 4 * e[i + 1] + e[i + 2];
  };
  auto weight = [&](int i) { return s_type ? i * h : 1.0; };
  auto residual = [&](const std::vector<double>& e, std::vector<double>& r) {
    double worst = 0;
    for (int i = 0; i < n; ++i) {
      r[i] = beam(e, i) + h4 * weight(i) * signed_root(e[i]);
      worst = std::max(worst, std::fabs(r[i]));
    }
    return worst;
  };
  std::vector<double> r(n);
  double worst = residual(eta, r);
  Solution out;
  for (int pass = 0; pass < 200 && worst > kTolerance; ++pass) {
    std::vector<std::array<double, 5>> a(n);
    for (int i = 0; i < n; ++i) {
      std::array<double, 5>& row = a[i];
      row.fill(0);
      if (i == 0) row = {0, 0, 2, -4, 2};
      else if (i == 1) row = {0, -2, 5, -4, 1};
      else if (i == n - 1) row = {2, -4, 2, 0, 0};
      else if (i == n - 2) row = {1, -4, 5, -2, 0};
      else row = {1, -4, 6, -4, 1};
      row[2] += h4 * weight(i) * 0.5 / std::sqrt(std::max(std::fabs(eta[i]), 1e-14));
    }
    std::vector<double> minus(n);
    for (int i = 0; i < n; ++i) minus[i] = -r[i];
    const std::vector<double> dx = solve_banded(a, minus);
    // Damped step: halve until the residual falls.
    double t = 1.0;
    std::vector<double> trial(n), rt(n);
    for (int cut = 0; cut < 30; ++cut, t *= 0.5) {
      for (int i = 0; i < n; ++i) trial[i] = eta[i] + t * dx[i];
      const double w = residual(trial, rt);
      if (w < worst || cut == 29) {
        eta = trial;
        r = rt;
        worst = w;
        break;
      }
    }
  }
  out.converged = worst <= kTolerance;
  // Moment eta'' by central differences (ghost at the head from eta''(0) = mu).
  std::vector<double> m(n);
  m[0] = mu;
  for (int i = 1; i < n - 1; ++i) m[i] = (eta[i - 1] - 2 * eta[i] + eta[i + 1]) / h2;
  m[n - 1] = 0;
  int top = 0;
  for (int i = 1; i < n; ++i)
    if (std::fabs(m[i]) > std::fabs(m[top])) top = i;
  // Parabola through the three points around the largest moment.
  double depth = top * h, peak = m[top];
  if (top > 0 && top < n - 1) {
    const double a2 = (m[top - 1] - 2 * m[top] + m[top + 1]) / 2, a1 = (m[top + 1] - m[top - 1]) / 2;
    if (a2 != 0) {
      const double s = -a1 / (2 * a2);
      depth = (top + s) * h;
      peak = m[top] + a1 * s + a2 * s * s;
    }
  }
  out.moment = std::fabs(peak);
  out.moment_depth = depth;
  for (int i = top; i < n - 1; ++i)
    if (m[i] > 0 && m[i + 1] <= 0) {
      out.lm1 = (i + m[i] / (m[i] - m[i + 1])) * h;
      break;
    }
  const double ghost = mu * h2 + 2 * eta[0] - eta[1];
  const double d1 = (eta[1] - ghost) / (2 * h);
  out.ground = eta[0];
  out.slope = -d1;
  out.head = eta[0] - d1 * mu + mu * mu * mu / 3.0;
  return out;
}

struct Table {
  const char* file;
  bool s_type;
  int n;
  double first, last, step;
  const char* ground;
  double closed[4];  // log constants: displacement, slope, moment, lm1
};

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  const Table tables[2] = {
      {"CGATA.MST", false, 5, 20.0, -4.0, 0.1, "C-type ground, p = kB y^0.5", {0.11328, -0.00634, -0.28846, 0.55205}},
      {"SGATA.MST", true, 7, 27.0, -6.0, 0.1, "S-type ground, p = kB x y^0.5", {0.38958, 0.22539, -0.05825, 0.53473}}};
  for (const Table& t : tables) {
    const int steps = 6000;
    // h0 = 0 first: the closed formulas' constants.
    double length = 12.0;
    std::vector<double> eta(steps + 1);
    for (int i = 0; i <= steps; ++i) {
      const double x = length * i / steps;
      eta[i] = 1.3 * std::exp(-x) * std::cos(x);
    }
    const Solution zero = solve(t.s_type, 0.0, length, steps, eta);
    const double closed[4] = {std::log10(zero.ground), std::log10(zero.slope), std::log10(zero.moment),
                              std::log10(zero.lm1)};
    std::string text;
    char line[400];
    auto add = [&](const char* fmt, auto... v) {
      std::snprintf(line, sizeof line, fmt, v...);
      text += line;
    };
    add("# PHRI standard curves, %s\r\n", t.ground);
    add("# Pile: EI y'''' = -p, free head, loaded by T at h0 above the ground.\r\n");
    add("# Dimensionless: L^%d = T EI / (kB)^2, lambda = L / h0, EI' = 0.0001 EI, kB' = kB / 1000.\r\n", t.n);
    add("# Solution: central finite differences, %d steps over a free pile of 12 L (or more for large h0),\r\n", steps);
    add("#   Newton's method; generated by scripts/phri_curves.cpp.\r\n");
    add("# Columns: 1 log Ts = log(100 lambda^%d); 2 head displacement; 3 maximum moment; 4 lm1 / h0;\r\n", t.n);
    add("#   5 ground displacement; 6 depth of the maximum moment / h0; 7 ground slope (logarithms, see the generator).\r\n");
    const int rows = static_cast<int>(std::lround((t.first - t.last) / t.step));
    add("# Rows: %d, log Ts from %.2f down to %.2f in steps of %.2f.\r\n", rows + 1, t.first, t.last, t.step);
    add("# Check h0 = 0: log constants displacement %.5f (closed %.5f), slope %.5f (%.5f), moment %.5f (%.5f),"
        " lm1 %.5f (%.5f).\r\n",
        closed[0], t.closed[0], closed[1], t.closed[1], closed[2], t.closed[2], closed[3], t.closed[3]);
    for (int i = 0; i < 4; ++i)
      if (std::fabs(closed[i] - t.closed[i]) > 0.0043) {  // 1 %
        std::fprintf(stderr, "%s: h0 = 0 constant %d is %.5f, the closed formula's %.5f\n", t.file, i, closed[i],
                     t.closed[i]);
        return 1;
      }
    std::vector<double> warm = eta;
    std::string body;
    double first_row_deviation = 0;  // largest of the largest log Ts row against the closed formulas
    for (int j = 0; j <= rows; ++j) {
      const double log_ts = t.first - j * t.step;
      const double lambda = std::pow(10.0, (log_ts - 2.0) / t.n), mu = 1.0 / lambda;
      const double scale = t.s_type ? std::pow(std::max(mu, 1.0), 1.0 / 8) : std::pow(std::max(mu, 1.0), 1.0 / 6);
      const double want = 12.0 * scale;
      if (want > length * 1.05) {
        // Stretch the previous solution over the longer pile.
        std::vector<double> stretched(steps + 1);
        for (int i = 0; i <= steps; ++i) {
          const double x = want * i / steps / length * steps;
          const int k = std::min(static_cast<int>(x), steps - 1);
          stretched[i] = x >= steps ? 0.0 : warm[k] + (x - k) * (warm[k + 1] - warm[k]);
        }
        warm = stretched;
        length = want;
      }
      const Solution s = solve(t.s_type, mu, length, steps, warm);
      if (!s.converged || s.lm1 <= 0) {
        std::fprintf(stderr, "%s: row log Ts %.2f did not converge\n", t.file, log_ts);
        return 1;
      }
      if (j == 0) {
        const double pairs[5][2] = {{s.head, t.closed[0]}, {s.ground, t.closed[0]}, {s.slope, t.closed[1]},
                                    {s.moment, t.closed[2]}, {s.lm1, t.closed[3]}};
        for (const auto& p : pairs)
          first_row_deviation = std::max(first_row_deviation, std::fabs(p[0] / std::pow(10.0, p[1]) - 1.0));
        if (first_row_deviation > 0.01) {
          std::fprintf(stderr, "%s: the first row is %.3f %% off the closed formulas\n", t.file, 100 * first_row_deviation);
          return 1;
        }
      }
      const double ll = std::log10(lambda);
      const double cols[7] = {log_ts,
                              std::log10(0.01 * s.head) + (t.n + 3) * ll,
                              std::log10(100.0 * s.moment) + (t.n + 1) * ll,
                              std::log10(s.lm1) + ll,
                              std::log10(0.01 * s.ground) + (t.n + 3) * ll,
                              std::log10(s.moment_depth) + ll,
                              std::log10(0.01 * s.slope) + (t.n + 2) * ll};
      std::string row;
      for (int c = 0; c < 7; ++c) {
        char cell[32];
        std::snprintf(cell, sizeof cell, "%.6f", cols[c]);
        if (std::string(cell).size() > 10) std::snprintf(cell, sizeof cell, "%.5f", cols[c]);
        row += (c ? "," : "") + std::string(cell);
      }
      body += row + "\r\n";
    }
    add("# Check: every row converged to h^4 times the residual below 1e-13; the largest log Ts row meets the closed formulas"
        " within %.3f %%,\r\n#   interior rows are recomputed by integrating the pile equation from the ground (tests).\r\n",
        100 * first_row_deviation);
    text += body;
    const std::string path = folder + "/" + t.file;
    const std::string temporary = path + ".tmp";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return 1;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::rename(temporary.c_str(), path.c_str());
    std::printf("%s: h0 = 0: %.5f %.5f %.5f %.5f\n", t.file, closed[0], closed[1], closed[2], closed[3]);
  }
  return 0;
}
