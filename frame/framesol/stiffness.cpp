/*
 * Builds the linear system of the frame and, once it is solved, recovers the end forces.
 * assemble_stiffness and build_load_vector leave the element matrices and the fixed-end forces in
 * the model, and compute_element_forces reads them back, so both must have run for the current
 * geometry. Wall nodes, and the anchorage nodes of a beam model, have a displacement and a
 * rotation; pile nodes have horizontal and vertical displacements and a rotation. Soil springs are
 * not part of this matrix.
 */
#include "frame/framesol/stiffness.h"

#include <algorithm>
#include <cmath>

namespace kpz::framesol {

namespace {

// Entry (r, c) of a small column-major matrix, numbered from 1.
template <std::size_t N>
double& at(std::array<double, N * N>& k, int r, int c) {
  return k[static_cast<std::size_t>(c - 1) * N + (r - 1)];
}

// Adds instead of assigning, so elements that meet at a node sum their stiffness there. dofs holds
// positions counted from 1, and k is stored column by column.
void add_block(ColumnMatrix& target, const double* k, const int* dofs, int size) {
  for (int c = 0; c < size; ++c)
    for (int r = 0; r < size; ++r) target(dofs[r], dofs[c]) += k[c * size + r];
}

}  // namespace

// Euler-Bernoulli beam: p = 12EI/L³, q = 6EI/L², r = 4EI/L, t = 2EI/L.
std::array<double, 16> beam_element_stiffness(double ei, double length) {
  const double p = 12.0 * ei / (length * length * length), q = 6.0 * ei / (length * length);
  const double r = 4.0 * ei / length, t = 2.0 * ei / length;
  // The matrix is symmetric, so reading this list by rows or by columns gives the same entries.
  // With EI = 8 and L = 2, p = 12, q = 12, r = 16 and t = 8.
  return {p, q, -p, q,  q, r, -q, t,  -p, -q, p, -q,  q, t, -q, r};
}

// Returns the matrix twice: the global form goes into the system, the local form later gives
// forces along and across the pile. c and s are the cosine and sine of the element's direction.
FrameElementMatrices frame_element_stiffness(double ei, double ea, double c, double s, double length) {
  const double a = ea / length;
  const double p = 12.0 * ei / (length * length * length), q = 6.0 * ei / (length * length);
  const double r = 4.0 * ei / length, t = 2.0 * ei / length;
  FrameElementMatrices m;
  auto& k = m.local;
  at<6>(k, 1, 1) = a, at<6>(k, 1, 4) = -a, at<6>(k, 4, 1) = -a, at<6>(k, 4, 4) = a;
  // Each end has the local order axial, transverse, rotation, so the four beam unknowns land on 2,
  // 3, 5 and 6.
  const int bending[4] = {2, 3, 5, 6};
  const auto beam = beam_element_stiffness(ei, length);
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) at<6>(k, bending[row], bending[col]) = beam[col * 4 + row];

  // Axial and bending stiffness turned into horizontal and vertical directions. For a vertical
  // element, c = 0 and s = 1, the horizontal term is p, the vertical term a, and the coupling
  // vanishes.
  const double big_a = c * c * a + s * s * p, big_b = s * s * a + c * c * p, big_c = c * s * (a - p);
  const double upper[6][6] = {
      {big_a, big_c, -s * q, -big_a, -big_c, -s * q},
      {0, big_b, c * q, -big_c, -big_b, c * q},
      {0, 0, r, s * q, -c * q, t},
      {0, 0, 0, big_a, big_c, s * q},
      {0, 0, 0, 0, big_b, -c * q},
      {0, 0, 0, 0, 0, r},
  };
  // Only the upper triangle is written out above; mirroring it keeps the global matrix symmetric.
  for (int i = 0; i < 6; ++i)
    for (int j = i; j < 6; ++j) {
      at<6>(m.global, i + 1, j + 1) = upper[i][j];
      at<6>(m.global, j + 1, i + 1) = upper[i][j];
    }
  return m;
}

// The pile axis makes the angle π/2 - θ with the horizontal, π/2 in single precision.
Direction pile_direction(double angle) {
  const double phi = kHalfPiSingle - angle;
  return {std::cos(phi), std::sin(phi)};
}

void assemble_stiffness(FrameModel& m) {
  // Clearing first lets the routine run again for another embedment, since everything below adds
  // to the matrix.
  std::fill(m.stiffness_matrix.values.begin(), m.stiffness_matrix.values.end(), 0.0);
  const int wall_nodes = m.wall_node_count();
  const int wall_elements = m.wall_element_count();
  // In a type 3 model the anchorage consists of piles, which the second loop handles with six
  // unknowns per element.
  const int beams = wall_elements + (m.model_type != 3 ? m.anchor_element_count : 0);
  for (int e = 1; e <= beams; ++e) {
    const double modulus = e <= wall_elements ? m.wall_modulus : m.anchor_modulus;
    const double ei = modulus * m.section_inertia[m.element_section[e]];
    m.beam_element_matrix[e] = beam_element_stiffness(ei, m.element_length[e]);
    const int i = m.element_node_i[e], j = m.element_node_j[e];
    const int dofs[4] = {2 * i - 1, 2 * i, 2 * j - 1, 2 * j};
    add_block(m.stiffness_matrix, m.beam_element_matrix[e].data(), dofs, 4);
  }
  if (m.model_type == 3) {
    for (int e = wall_elements + 1; e <= m.element_count; ++e) {
      // Section 2 marks pile a; other sections met in this loop are treated as pile b.
      const bool pile_a = m.element_section[e] == 2;
      const Direction d = pile_direction(pile_a ? m.pile_a_angle : m.pile_b_angle);
      const double ei = m.anchor_modulus * m.section_inertia[m.element_section[e]];
      const double ea = m.anchor_modulus * (pile_a ? m.pile_a_area : m.pile_b_area);
      const FrameElementMatrices k = frame_element_stiffness(ei, ea, d.c, d.s, m.element_length[e]);
      m.frame_element_matrix[e - wall_elements] = k.local;
      const int i = m.element_node_i[e], j = m.element_node_j[e];
      // Node n beyond W wall nodes ends at unknown 2W + 3(n - W) = 3n - W, and its other two come
      // just before that.
      const int dofs[6] = {3 * i - wall_nodes - 2, 3 * i - wall_nodes - 1, 3 * i - wall_nodes,
                           3 * j - wall_nodes - 2, 3 * j - wall_nodes - 1, 3 * j - wall_nodes};
      add_block(m.stiffness_matrix, k.global.data(), dofs, 6);
    }
  }
  // The horizontal stiffness of the inclined tie per metre of wall: EA/L·cos³.
  const double tie = m.tie_modulus * m.tie_area / m.tie_horizontal_length * m.tie_cosine * m.tie_cosine * m.tie_cosine;
  // The tie joins two horizontal unknowns. The negative off-diagonal terms make its force depend
  // on the difference of the two movements, so moving both nodes equally does not load it.
  const int a = m.horizontal_dof(m.wall_tie_node), b = m.horizontal_dof(m.anchor_tie_node);
  m.stiffness_matrix(a, a) += tie;
  m.stiffness_matrix(b, b) += tie;
  m.stiffness_matrix(a, b) -= tie;
  m.stiffness_matrix(b, a) -= tie;
}

void build_load_vector(FrameModel& m) {
  std::fill(m.load_vector.begin(), m.load_vector.end(), 0.0);
  for (auto& f : m.fixed_end_forces) f.fill(0.0);
  for (int i = 1; i <= m.load_piece_count; ++i) {
    const double length = m.load_piece_top_level[i] - m.load_piece_bottom_level[i];
    // A piece of zero length passes and adds nothing; a bottom above the top stops the run.
    if (length < 0) stop_run("要素長が負になったので計算終了");
    const double q1 = m.load_piece_top_intensity[i], q2 = m.load_piece_bottom_intensity[i];
    const int e = m.load_piece_element[i];
    // Consistent nodal forces of a linearly varying load.
    const double forces[4] = {
        (7.0 * q1 + 3.0 * q2) * length / 20.0,
        length * length / 60.0 * (3.0 * q1 + 2.0 * q2),
        (7.0 * q2 + 3.0 * q1) * length / 20.0,
        -length * length / 60.0 * (2.0 * q1 + 3.0 * q2),
    };
    // For a uniform load q these come to qL/2 and ±qL²/12. Several pieces on one element add up.
    // The target entries 2e-1 to 2e+2 assume that loaded element e runs from node e to node e+1
    // and that the piece spans it.
    for (int k = 0; k < 4; ++k) {
      m.fixed_end_forces[e][k + 1] += forces[k];
      m.load_vector[2 * e - 1 + k] += forces[k];
    }
  }
  // Point loads act directly on a node's horizontal entry, so they need no fixed-end forces.
  for (int k = 1; k <= m.point_load_count; ++k) m.load_vector[2 * m.point_load_node[k] - 1] += m.point_load_value[k];
}

void compute_element_forces(FrameModel& m) {
  const int wall_nodes = m.wall_node_count();
  const int wall_elements = m.wall_element_count();
  const int beams = m.model_type != 3 ? m.element_count : wall_elements;
  const auto& u = m.displacement;
  for (int e = 1; e <= beams; ++e) {
    const int i = m.element_node_i[e], j = m.element_node_j[e];
    const double d[4] = {u[2 * i - 1], u[2 * i], u[2 * j - 1], u[2 * j]};
    auto& k = m.beam_element_matrix[e];
    for (int r = 1; r <= 4; ++r) {
      double sum = 0;
      for (int c = 1; c <= 4; ++c) sum += at<4>(k, r, c) * d[c - 1];
      // The nodal loads stood in for the load spread along the element, so they are taken off
      // again to get the true end forces. An element whose ends did not move carries just the
      // negative of them.
      m.element_end_forces[e][r] = sum - m.fixed_end_forces[e][r];
    }
  }
  if (m.model_type != 3) return;
  for (int e = wall_elements + 1; e <= m.element_count; ++e) {
    const Direction dir = pile_direction(m.element_section[e] == 2 ? m.pile_a_angle : m.pile_b_angle);
    double d[6];
    const int ends[2] = {m.element_node_i[e], m.element_node_j[e]};
    for (int end = 0; end < 2; ++end) {
      const int n = ends[end];
      const double uh = u[3 * n - wall_nodes - 2], v = u[3 * n - wall_nodes - 1], theta = u[3 * n - wall_nodes];
      // Turns the horizontal and vertical movement into parts along and across the pile, to match
      // the local matrix. For a vertical pile the axial part is v and the transverse part -uh.
      d[3 * end] = dir.c * uh + dir.s * v;
      d[3 * end + 1] = dir.c * v - dir.s * uh;
      d[3 * end + 2] = theta;
    }
    auto& k = m.frame_element_matrix[e - wall_elements];
    for (int r = 1; r <= 6; ++r) {
      double sum = 0;
      for (int c = 1; c <= 6; ++c) sum += at<6>(k, r, c) * d[c - 1];
      // Nothing is subtracted here, because build_load_vector puts its spread loads on wall
      // elements. The forces are still per metre of wall at this point.
      m.element_end_forces[e][r] = sum;
    }
  }
}

}  // namespace kpz::framesol
