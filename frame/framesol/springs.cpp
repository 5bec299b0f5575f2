/*
 * Holds the steps of one spring iteration. Depth-dependent wall springs are refreshed from the
 * latest displacements, the springs are added to a fresh copy of the frame matrix, the system is
 * solved, and the result is compared with the kept displacements. The steps share the model's
 * displacement array: the springs must be formed before solve_iteration overwrites it. The
 * convergence test keeps a copy for the next comparison.
 */
#include "frame/framesol/springs.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "frame/framesol/lu.h"
#include "platform/fortran_number.h"
#include "platform/numfmt.h"

namespace kpz::framesol {

namespace {

// Limits the secant stiffness to 1e10 times the spring coefficient, so that a node with zero
// displacement does not cause a division by zero.
constexpr double kRootFloor = 0.0000000001;
constexpr double kToeSupport = 1000000000000000.0;
constexpr double kSmallness = 1.000000013351432e-10;  // 1e-10 in single precision

// Iterations 0 and 1 are linear; from 2 on the square-root law (models 1 and 2)
// is the secant through the previous displacement.
double divisor(int model, int k, double w) {
  // For w = 0.01 the divisor is 0.1, so a coefficient K acts as a spring of 10K and its force is
  // 10K·0.01 = 0.1K, which is K·√w.
  if (model <= 2 && k >= 2) return std::max(kRootFloor, std::sqrt(std::fabs(w)));
  return 1.0;
}

}  // namespace

DirectionTerms direction_terms(double phi) {
  const double c = std::cos(phi), s = std::sin(phi);
  return {c, s, c * c, s * s, c * s};
}

void find_reaction_depth(FrameModel& m, double& dr, int k) {
  const int n = m.embedded_element_count;
  const double d = m.embedment;
  if (n < 2) {
    dr = d;
    return;
  }
  if (k == 0) {
    // The first guess, before there is a solution: half the embedment, at most 10. An embedment of
    // 8 gives 4, one of 30 gives 10.
    dr = 0.5 * d > 10.0 ? 10.0 : 0.5 * d;
    return;
  }
  const double c = m.wall_spring_modulus;
  for (int j = 2; j <= n; ++j) {
    const int a = m.wall_spring_node[j], b = m.wall_spring_node[j + 1];
    const double za = m.node_level[a], zb = m.node_level[b];
    const double ya = m.displacement[2 * a - 1], yb = m.displacement[2 * b - 1];
    double pa, pb;
    if (m.reaction_depth_mode != 1) {
      pa = -(ya * za);
      pb = -(yb * zb);
    } else {
      // The load less the spring reaction: the first sign change of the net pressure.
      const int piece = m.embedded_load_piece[j];
      // Divides by the depth left by the previous iteration, so dr has to be carried from call to
      // call and be non-zero.
      pa = c * ya * za / dr + m.load_piece_top_intensity[piece];
      pb = c * yb * zb / dr + m.load_piece_bottom_intensity[piece];
      // Segments whose upper end still has a positive net pressure are passed over; a crossing
      // counts once the upper value is zero or negative.
      if (pa > 0) continue;
    }
    if (pa * pb <= 0) {
      // Linear interpolation of the zero point, returned as a positive depth although levels below
      // zero are negative. Levels -2 and -3 with pressures 1 and -1 give (2 + 3) / 2 = 2.5.
      dr = (za * pb - zb * pa) / (pa - pb);
      return;
    }
  }
  // Without a crossing the whole embedment counts.
  dr = d;
}

void refresh_wall_springs(FrameModel& m, double& dr, int k) {
  if (m.wall_spring_model < 4) return;
  find_reaction_depth(m, dr, k);
  const int n = m.embedded_element_count, upper = m.upper_element_count;
  const double c = m.wall_spring_modulus;
  const auto& z = m.node_level;
  for (int i = 1; i <= n + 1; ++i) {
    const int h = upper + i;
    // The length of wall that the node stands for: half of each adjoining element. With elements
    // of 1 m, inner nodes get 1 m and the two end nodes 0.5 m.
    double t;
    if (i == 1) t = (z[h] - z[h + 1]) * 0.5;
    else if (i <= n) t = (z[h - 1] - z[h + 1]) * 0.5;
    else t = (z[h - 1] - z[h]) * 0.5;
    // The modulus grows linearly with depth, from zero at level 0 to c at depth dr, and is not
    // capped below that. The minus sign makes it positive for negative levels.
    m.wall_spring_modulus_at_node[i] = -(c * z[h] / dr);
    m.wall_spring[i] = -(t * (c * z[h]) / dr);
  }
}

void add_soil_springs(FrameModel& m, int k) {
  // Starting from the frame matrix each time keeps springs of earlier iterations from adding up,
  // and replaces the values that the factorization overwrote.
  m.system_matrix.values = m.stiffness_matrix.values;
  auto& a = m.system_matrix;
  const auto& y = m.displacement;
  for (int i = 1; i <= m.embedded_element_count + 1; ++i) {
    const int r = 2 * m.wall_spring_node[i] - 1;
    a(r, r) += m.wall_spring[i] / divisor(m.wall_spring_model, k, y[r]);
  }
  if (m.model_type != 3) {
    for (int i = 1; i <= m.anchor_element_count + 1; ++i) {
      const int r = 2 * m.anchor_spring_node[0][i] - 1;
      a(r, r) += m.anchor_spring[0][i] / divisor(m.anchor_spring_model, k, y[r]);
    }
    return;
  }
  const int wall_nodes = m.wall_node_count();
  const int counts[2] = {m.pile_a_element_count, m.pile_b_element_count};
  const double angles[2] = {m.pile_a_angle, m.pile_b_angle};
  for (int pile = 0; pile < 2; ++pile) {
    const DirectionTerms d = direction_terms(kHalfPiSingle - angles[pile]);
    for (int i = 1; i <= counts[pile] + 1; ++i) {
      // The first of the node's three unknowns. The wall's nodes have two each, so with 10 wall
      // nodes node 12 starts at 36 - 10 - 2 = 24.
      const int r = 3 * m.anchor_spring_node[pile][i] - wall_nodes - 2;
      // Across the pile axis; the shared head takes half of pile b's first spring.
      const double w = y[r + 1] * d.c - y[r] * d.s;
      const double coefficient = (pile == 1 && i == counts[1] + 1) ? m.anchor_spring[1][1] / 2 : m.anchor_spring[pile][i];
      const double kappa = coefficient / divisor(m.anchor_spring_model, k, w);
      // These four terms resist movement across the pile and leave movement along its axis free.
      // For a vertical pile c is about 0 and s about 1, so nearly all of kappa falls on the
      // horizontal entry.
      a(r, r) += d.ss * kappa;
      a(r + 1, r + 1) += d.cc * kappa;
      a(r, r + 1) -= d.cs * kappa;
      a(r + 1, r) -= d.cs * kappa;
    }
  }
  // A very stiff support along each pile's axis at its toe.
  const int toes[2] = {wall_nodes + counts[0] + 1, wall_nodes + counts[0] + counts[1] + 1};
  for (int pile = 0; pile < 2; ++pile) {
    const DirectionTerms d = direction_terms(kHalfPiSingle - angles[pile]);
    const int r = 3 * toes[pile] - wall_nodes - 2;
    // The support is added as a stiffness, so no unknown is removed and the numbering stays as it
    // is. Movement across the axis and rotation at the toe are not held by it.
    a(r, r) += kToeSupport * d.cc;
    a(r + 1, r + 1) += kToeSupport * d.ss;
    a(r, r + 1) += kToeSupport * d.cs;
    a(r + 1, r) += kToeSupport * d.cs;
  }
}

void solve_iteration(FrameModel& m) {
  const int n = m.dof_count;
  // The solution replaces the right-hand side in place, so the loads are copied in first and
  // load_vector stays intact for the next iteration. Entry 0 is unused.
  std::copy(m.load_vector.begin() + 1, m.load_vector.begin() + 1 + n, m.displacement.begin() + 1);
  factorize_lu(m.system_matrix.values.data(), n, n);
  // The solver itself tests no pivot: a singular frame would leave infinities or
  // values that are not numbers, which the convergence test takes as converged.
  for (int c = 1; c <= n; ++c) {
    const double pivot = m.system_matrix(c, c);
    if (pivot == 0 || !std::isfinite(pivot))
      stop_run("剛性行列が特異なので計算終了(自由度" + c_format("%6d", c) + ")");
  }
  substitute_lu(m.system_matrix.values.data(), m.displacement.data() + 1, n, n);
  for (int r = 1; r <= n; ++r)
    if (!std::isfinite(m.displacement[r]))
      stop_run("変位が有限の値にならないので計算終了(自由度" + c_format("%6d", r) + ")");
}

Change displacement_change(const FrameModel& m) {
  Change change;
  for (int i = 1; i <= m.node_count; ++i) {
    const double a = m.displacement[2 * i - 1], b = m.previous_displacement[2 * i - 1];
    // The change is relative to the larger of the two values: 0.011 after 0.010 gives 0.001 /
    // 0.011, about 0.09. When both are tiny the scale of 1 makes it an absolute change, so noise
    // around zero does not hold up convergence.
    double scale = std::max(std::fabs(a), std::fabs(b));
    if (scale <= kSmallness) scale = 1.0;
    const double r = std::fabs(a - b) / scale;
    if (r > change.largest) {
      change.largest = r;
      change.node = i;
    }
  }
  return change;
}

bool test_convergence(FrameModel& m, int k, double tolerance) {
  // With both models at 3 the springs do not depend on the displacements, so the first solution is
  // final.
  if (m.wall_spring_model == 3 && m.anchor_spring_model == 3) return true;
  if (k == 0) return false;
  const Change change = displacement_change(m);
  const std::string line = c_format("%6d%6d", k, change.node) + format_fortran_e(change.largest, 12, 5);
  if (tolerance > change.largest || k == kIterationLimit) {
    if (m.trial_mode == 1) std::cout << line << '\n';
    // True here when the iteration limit, not the tolerance, ended the loop. The count adds up
    // over all analyses, while the embedment and change kept are those of the latest such one.
    if (!(tolerance > change.largest)) {
      ++m.unsettled_analyses;
      m.unsettled_embedment = m.embedment;
      m.unsettled_change = change;
    }
    return true;
  }
  m.previous_displacement = m.displacement;
  // In a trial just the accepting iteration of each analysis prints its line; otherwise the
  // iterations that go on print theirs.
  if (m.trial_mode != 1) std::cout << line << '\n';
  return false;
}

}  // namespace kpz::framesol
