// FRAMESOL's nonlinear solve on frame models of growing size with square-root
// springs: time per solve, iterations, and the fitted growth exponent.
//   build/bench/framesol_bench
// It first runs whole analyses of meshes built from generated CALDATA (the smallest
// mesh the model allows has about 500 degrees of freedom), then the spring
// iteration alone on generated frames from 300 degrees of freedom. Each size is
// also timed for one dense pass over its matrix (a copy), the reference.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/framesol/caldata.h"
#include "frame/framesol/mesh.h"
#include "frame/framesol/program.h"
#include "frame/framesol/springs.h"
#include "frame/framesol/stiffness.h"
#include "platform/numfmt.h"

namespace fs = kpz::framesol;
using Clock = std::chrono::steady_clock;

namespace {

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Console lines of the iteration go nowhere while timing.
struct QuietConsole {
  std::ostringstream sink;
  std::streambuf* saved = std::cout.rdbuf(sink.rdbuf());
  ~QuietConsole() { std::cout.rdbuf(saved); }
};

std::string caldata(int type, double embedment, double anchor_length) {
  auto f = [](double x) { return kpz::c_format("%f", x); };
  std::vector<std::string> lines{"BENCH.csv", f(0.1), f(0.001), f(0.0001), "1", f(10) + " " + f(16), "1",
                                 f(10) + " " + f(5) + " " + f(0) + " " + f(30), "3", "18 0.3 0.5 30 5",
                                 std::to_string(type), f(10), f(embedment) + " " + f(0.5), f(8)};
  const double head = 8.0;
  if (type == 3) {
    for (double v : {head, head - anchor_length, head - anchor_length, 15.0, 10.0, head}) lines.push_back(f(v));
  } else {
    for (double v : {head, head - anchor_length, head}) lines.push_back(f(v));
  }
  for (double v : {1.6, 200.0, 25.0, 20.0}) lines.push_back(f(v));
  for (std::string v : {std::string("2"), f(3000), f(200), f(25000), std::string("2")}) lines.push_back(v);
  if (type == 3) {
    for (double v : {3000.0, 2500.0, 200.0, 20000.0, 15000.0, 60.0, 50.0, 180.0, 150.0}) lines.push_back(f(v));
  } else {
    for (double v : {2500.0, 200.0, 12000.0, 50.0}) lines.push_back(f(v));
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Time of one copy of an n × n matrix, the reference of each size.
double dense_pass_seconds(int n) {
  std::vector<double> a(static_cast<std::size_t>(n) * n, 1.0), b(a.size());
  const auto start = Clock::now();
  int repeats = 0;
  do {
    std::memcpy(b.data(), a.data(), a.size() * sizeof(double));
    a[repeats % a.size()] = b[(repeats * 7) % b.size()];
    ++repeats;
  } while (seconds_since(start) < 0.05);
  return seconds_since(start) / repeats;
}

struct Figure {
  int dofs;
  int iterations;
  double seconds;  // per nonlinear solve
  double reference;
};

// The iteration of one analysis, as the driver runs it; returns the iterations made.
int iterate(fs::FrameModel& m, double tolerance) {
  double depth = 0;
  int k = 0;
  for (;; ++k) {
    fs::refresh_wall_springs(m, depth, k);
    fs::add_soil_springs(m, k);
    fs::solve_iteration(m);
    if (fs::test_convergence(m, k, tolerance)) break;
  }
  return k + 1;
}

// Best of several runs, each on a fresh copy of the model (the copy is not timed).
template <class Run>
double best_of(int repeats, const fs::FrameModel& prototype, Run run) {
  double best = 1e30;
  for (int r = 0; r < repeats; ++r) {
    fs::FrameModel m = prototype;
    const auto start = Clock::now();
    run(m);
    best = std::min(best, seconds_since(start));
  }
  return best;
}

// A frame of given counts without the mesh's minimum of 100 elements per member:
// the wall from 10 m to the toe, a tie at 8 m to an anchor member 20 m behind.
fs::FrameModel synthetic_frame(int upper, int embedded, int anchor) {
  fs::FrameModel m;
  const std::string text = caldata(2, 0.1 * embedded, 0.1 * anchor);
  fs::parse_caldata(m, text);
  m.upper_element_count = upper;
  m.embedded_element_count = embedded;
  m.anchor_element_count = anchor;
  m.node_count = upper + embedded + anchor + 2;
  m.element_count = upper + embedded + anchor;
  m.dof_count = 2 * m.node_count;
  fs::size_model_tables(m);
  auto size = [](auto& table, int n) { table.assign(static_cast<std::size_t>(n) + 1, {}); };
  for (int n = 1; n <= upper + 1; ++n) m.node_level[n] = 10.0 - (n - 1) * (10.0 / upper);
  m.node_level[upper + 1] = 0.0;
  for (auto* t : {&m.load_piece_top_level, &m.load_piece_bottom_level, &m.load_piece_top_intensity,
                  &m.load_piece_bottom_intensity})
    size(*t, embedded);
  size(m.load_piece_element, embedded);
  fs::layout_embedded_part(m, 0);
  const int base = upper + embedded;
  for (int k = 0; k <= anchor; ++k) m.node_level[base + 2 + k] = 8.0 - k * (m.anchor_length / anchor);
  for (int e = 1; e <= m.element_count; ++e) {
    m.element_node_i[e] = e <= base ? e : e + 1;
    m.element_node_j[e] = e <= base ? e + 1 : e + 2;
    m.element_section[e] = e <= base ? 1 : 2;
    m.element_length[e] = m.node_level[m.element_node_i[e]] - m.node_level[m.element_node_j[e]];
  }
  m.point_load_node[1] = 1;
  m.point_load_value[1] /= m.tie_spacing;
  m.wall_tie_node = 1 + static_cast<int>(std::lround(0.2 * upper));
  m.anchor_tie_node = base + 2;
  m.tie_cosine = 1.0;
  fs::set_wall_springs(m);
  fs::set_anchor_springs(m);
  return m;
}

double growth_exponent(const std::vector<Figure>& figures) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const Figure& f : figures) {
    const double x = std::log(f.dofs), y = std::log(f.seconds / f.iterations);
    sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  const double n = static_cast<double>(figures.size());
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void print(const char* title, const std::vector<Figure>& figures) {
  std::printf("%s\n%8s %6s %12s %14s %12s %10s\n", title, "dof", "iter", "solve (ms)", "per iter (ms)",
              "copy n² (ms)", "ratio");
  for (const Figure& f : figures)
    std::printf("%8d %6d %12.2f %14.3f %12.3f %10.1f\n", f.dofs, f.iterations, 1e3 * f.seconds,
                1e3 * f.seconds / f.iterations, 1e3 * f.reference, f.seconds / f.iterations / f.reference);
  std::printf("fitted growth of the time per iteration: n^%.2f\n\n", growth_exponent(figures));
}

}  // namespace

int run_benchmark() {
  QuietConsole quiet;
  std::vector<Figure> meshes;
  struct Size {
    int type;
    double embedment, anchor;
  };
  for (Size s : {Size{1, 7.3, 10.0}, Size{1, 20.0, 20.0}, Size{1, 35.0, 35.0}, Size{3, 15.0, 37.5},
                 Size{3, 15.6, 52.05}}) {
    fs::FrameModel prototype;
    const fs::ControlValues control = fs::parse_caldata(prototype, caldata(s.type, s.embedment, s.anchor));
    fs::build_mesh(prototype);
    int iterations = 0;
    const double seconds = best_of(3, prototype, [&](fs::FrameModel& m) {
      fs::assemble_stiffness(m);
      fs::build_load_vector(m);
      iterations = iterate(m, control.iteration_tolerance);
      fs::compute_element_forces(m);
    });
    meshes.push_back({prototype.dof_count, iterations, seconds, dense_pass_seconds(prototype.dof_count)});
  }

  std::vector<Figure> iterations_alone;
  for (int scale : {1, 2, 4, 8}) {
    fs::FrameModel prototype = synthetic_frame(20 * scale, 64 * scale, 64 * scale);
    fs::assemble_stiffness(prototype);
    fs::build_load_vector(prototype);
    int iterations = 0;
    const double seconds = best_of(5, prototype, [&](fs::FrameModel& m) {
      iterations = iterate(m, 0.0001);
    });
    iterations_alone.push_back({prototype.dof_count, iterations, seconds, dense_pass_seconds(prototype.dof_count)});
  }
  std::cout.rdbuf(quiet.saved);
  print("Whole analyses of generated meshes (square-root springs on wall and anchorage):", meshes);
  print("Spring iteration alone on generated frames:", iterations_alone);
  const Figure& smallest = iterations_alone.front();
  std::printf("goal: a %d-dof nonlinear solve well under 20 ms: %.2f ms\n", smallest.dofs, 1e3 * smallest.seconds);
  return 0;
}

int main() {
  try {
    return run_benchmark();
  } catch (const fs::FrameStop& stop) {
    std::cout << "stopped: " << stop.reason << std::endl;
    return 1;
  }
}
