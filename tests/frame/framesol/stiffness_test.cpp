// Element matrices, the assembled frame, the load vector and element end forces.

#include <gtest/gtest.h>

#include <cmath>

#include "frame/framesol/stiffness.h"
#include "tests/frame/framesol/caldata_fixture.h"

namespace kpz::test {
namespace {

using framesol::FrameModel;

// Checks framesol's matrices, load vector and end forces against results reached another way:
// written-out entries, a rotation product, an integrated load diagram and rigid motions that must
// meet no force. The model's arrays count from 1 and leave slot 0 unused. A wall node n moves
// horizontally at 2n − 1 and rotates at 2n, while the nodes past the wall in model type 3 have
// three degrees of freedom. The end forces need the load vector and the displacements first.
// Element matrices are stored column by column, and entry reads them by one-based row and column.
double entry(const std::array<double, 16>& k, int r, int c) { return k[(c - 1) * 4 + r - 1]; }
double entry(const std::array<double, 36>& k, int r, int c) { return k[(c - 1) * 6 + r - 1]; }

TEST(ElementMatrices, BeamOfUnitStiffnessAndLength) {
  const auto k = framesol::beam_element_stiffness(1.0, 1.0);
  // Unit stiffness and length leave whole numbers, so the comparison can be exact.
  const double expected[4][4] = {{12, 6, -12, 6}, {6, 4, -6, 2}, {-12, -6, 12, -6}, {6, 2, -6, 4}};
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(entry(k, r, c), expected[r - 1][c - 1]) << r << "," << c;
  // Length 1 hides the powers of the length; with length 2 the divisors 8, 4 and 2 show them as
  // L³, L² and L.
  const auto k2 = framesol::beam_element_stiffness(3.0, 2.0);
  EXPECT_DOUBLE_EQ(entry(k2, 1, 1), 12 * 3.0 / 8);
  EXPECT_DOUBLE_EQ(entry(k2, 1, 2), 6 * 3.0 / 4);
  EXPECT_DOUBLE_EQ(entry(k2, 4, 2), 2 * 3.0 / 2);
}

// Global = Tᵀ · local · T with the rotation of each node's (u, v, θ) into the axis.
TEST(ElementMatrices, FrameElementIsTheRotatedLocalMatrix) {
  for (double angle_degrees : {0.0, 15.0, -10.0, 30.0}) {
    // Angles are measured from the vertical and passed in radians, converted with π as single
    // precision holds it.
    const auto dir = framesol::pile_direction(angle_degrees * 3.1415927410125732 / 180);
    const auto k = framesol::frame_element_stiffness(2.5, 400.0, dir.c, dir.s, 0.7);
    double t[6][6] = {};
    for (int node = 0; node < 2; ++node) {
      const int o = 3 * node;
      // Each node has its own 3 × 3 block: the first row gives the axial part c·u + s·v, the
      // second the transverse part, and the rotation passes unchanged.
      t[o][o] = dir.c, t[o][o + 1] = dir.s;
      t[o + 1][o] = -dir.s, t[o + 1][o + 1] = dir.c;
      t[o + 2][o + 2] = 1;
    }
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 6; ++c) {
        double sum = 0;
        for (int a = 0; a < 6; ++a)
          for (int b = 0; b < 6; ++b) sum += t[a][r] * entry(k.local, a + 1, b + 1) * t[b][c];
        // The first factor is read as t[a][r], with row and column swapped, which makes it Tᵀ.
        EXPECT_NEAR(entry(k.global, r + 1, c + 1), sum, 1e-9) << angle_degrees << ": " << r << "," << c;
      }
    EXPECT_EQ(entry(k.local, 1, 1), 400.0 / 0.7);
    EXPECT_EQ(entry(k.local, 1, 4), -400.0 / 0.7);
    // In its own axes the element does not couple axial force with bending, so this entry stays
    // exactly zero.
    EXPECT_EQ(entry(k.local, 1, 2), 0.0);
  }
  // π/2 in single precision: a vertical pile's axis is not exactly vertical.
  const auto vertical = framesol::pile_direction(0.0);
  // The tolerance is far smaller than the value, so a cosine of exactly 0 would fail here.
  EXPECT_NEAR(vertical.c, -4.37e-8, 0.01e-8);
  EXPECT_NEAR(vertical.s, 1.0, 1e-14);
}

TEST(LoadVector, ConsistentForcesOfUniformAndTriangularPieces) {
  FrameModel m;
  m.element_count = 1;
  m.load_piece_count = 2;
  // Both pieces run from level 3 down to level 1, which gives L = 2.
  m.load_piece_top_level = {0, 3.0, 3.0};
  m.load_piece_bottom_level = {0, 1.0, 1.0};
  m.load_piece_top_intensity = {0, 6.0, 0.0};
  m.load_piece_bottom_intensity = {0, 6.0, 10.0};
  m.load_piece_element = {0, 1, 1};
  m.load_vector.assign(5, 0.0);
  m.fixed_end_forces.assign(2, {});
  // The uniform piece alone, then with a triangle on the same element.
  m.load_piece_count = 1;
  framesol::build_load_vector(m);
  const double L = 2.0;
  EXPECT_DOUBLE_EQ(m.load_vector[1], 6.0 * L / 2);
  EXPECT_DOUBLE_EQ(m.load_vector[2], 6.0 * L * L / 12);
  EXPECT_DOUBLE_EQ(m.load_vector[3], 6.0 * L / 2);
  EXPECT_DOUBLE_EQ(m.load_vector[4], -6.0 * L * L / 12);
  m.load_piece_count = 2;
  // The second build has to start from zero again: with 6 left over from the first, entry 1 would
  // be 15 instead of 6 + 3 = 9.
  framesol::build_load_vector(m);
  EXPECT_DOUBLE_EQ(m.load_vector[1], 6.0 + 3 * 10.0 * L / 20);
  EXPECT_DOUBLE_EQ(m.load_vector[3], 6.0 + 7 * 10.0 * L / 20);
  // With a single element no neighbour adds to these nodes, so nodal loads and fixed-end forces
  // agree.
  EXPECT_DOUBLE_EQ(m.fixed_end_forces[1][1], m.load_vector[1]);
  EXPECT_DOUBLE_EQ(m.fixed_end_forces[1][4], m.load_vector[4]);

  // A bottom level above the top gives a length of 3.0 − 3.5 = −0.5, which stops the calculation.
  m.load_piece_bottom_level[2] = 3.5;
  EXPECT_EQ(stop_reason([&] { framesol::build_load_vector(m); }), "要素長が負になったので計算終了");
}

// Area and first moment about level 0 of the fixture's loads, by integration of
// the load diagram: distributed loads, the embedded trapezoid, point loads per metre.
struct Moments {
  double force = 0, moment = 0;
};
Moments load_diagram(const Caldata& c, double toe_intensity) {
  Moments m;
  auto trapezoid = [&m](double z1, double q1, double z2, double q2) {
    const double l = z1 - z2;
    m.force += (q1 + q2) / 2 * l;
    // ∫ q z dz over the trapezoid, q linear from (z1, q1) to (z2, q2).
    m.moment += l / 6 * (q1 * (2 * z1 + z2) + q2 * (z1 + 2 * z2));
  };
  for (auto& r : c.distributed_loads) trapezoid(r[0], r[1], r[2], r[3]);
  trapezoid(0.0, c.embedded_coef[3], -c.embedment, toe_intensity);
  for (auto [z, p] : c.point_loads) {
    m.force += p / c.tie_spacing;
    m.moment += p / c.tie_spacing * z;
  }
  return m;
}

TEST(LoadVector, NodalForcesCarryTheAreaAndFirstMomentOfTheLoadDiagram) {
  Caldata c;
  // The third load overlaps the second and one point load is negative, so contributions have to
  // add up with their signs.
  c.distributed_loads = {{10.0, 0.0, 6.0, 24.0}, {6.0, 24.0, 2.05, 31.0}, {5.0, 5.0, 1.0, 5.0}};
  c.point_loads = {{9.0, 16.0}, {3.05, -8.0}};
  for (int pattern : {1, 2, 3}) {
    c.embedded_pattern = pattern;
    auto m = built_model(c);
    framesol::build_load_vector(*m);
    Moments sum;
    for (int n = 1; n <= m->wall_node_count(); ++n) {
      sum.force += m->load_vector[2 * n - 1];
      // A turn φ about level 0 moves a node by −φ · level and rotates it by φ, so the nodal moment
      // counts against force times level. The triangle of the test above gives 3 · 3 + 7 · 1 −
      // (4/3 − 2) = 16.67, the integral of its diagram.
      sum.moment += m->load_vector[2 * n - 1] * m->node_level[n] - m->load_vector[2 * n];
    }
    for (int d = 2 * m->wall_node_count() + 1; d <= m->dof_count; ++d) EXPECT_EQ(m->load_vector[d], 0.0);
    // Pattern 1 gives 18 · (−0.2) · 7.3 + 20 = −6.28, a negative intensity at the toe.
    const double toe = pattern == 1 ? 18.0 * (0.3 - 0.5) * 7.3 + 20.0 : pattern == 2 ? 0.0 : 5.0;
    const Moments expected = load_diagram(c, toe);
    EXPECT_NEAR(sum.force, expected.force, 1e-9) << pattern;
    EXPECT_NEAR(sum.moment, expected.moment, 1e-9) << pattern;
  }
}

// K · d for the assembled frame.
std::vector<double> stiffness_times(const FrameModel& m, const std::vector<double>& d) {
  std::vector<double> out(m.dof_count + 1, 0.0);
  for (int r = 1; r <= m.dof_count; ++r)
    for (int c = 1; c <= m.dof_count; ++c) out[r] += m.stiffness_matrix(r, c) * d[c];
  return out;
}

// Rounding errors in K · d grow with the terms that cancel, so the tolerances below are taken
// relative to this entry.
double largest_entry(const FrameModel& m) {
  double largest = 0;
  for (double v : m.stiffness_matrix.values) largest = std::max(largest, std::fabs(v));
  return largest;
}

TEST(Stiffness, RigidTranslationOfTheWholeFrameMeetsNoResistance) {
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    Caldata c;
    c.model_type = type;
    auto m = built_model(c);
    framesol::assemble_stiffness(*m);
    std::vector<double> d(m->dof_count + 1, 0.0);
    // horizontal_dof also finds the right index in model type 3, where 2n − 1 does not hold past
    // the wall.
    for (int n = 1; n <= m->node_count; ++n) d[m->horizontal_dof(n)] = 1.0;
    const auto f = stiffness_times(*m, d);
    const double scale = largest_entry(*m);
    // A matrix that already held ground springs would push back here.
    for (int r = 1; r <= m->dof_count; ++r) EXPECT_NEAR(f[r], 0.0, 1e-12 * scale) << r;
  }
}

TEST(Stiffness, RigidRotationWithATieAtOneLevelMeetsNoResistance) {
  Caldata c;
  c.model_type = 2;
  c.anchorage_tie = 8.0;  // the tie is horizontal: both its ends move alike
  auto m = built_model(c);
  framesol::assemble_stiffness(*m);
  std::vector<double> d(m->dof_count + 1, 0.0);
  const double phi = 1e-3;
  // Rotations are the slope along the element from its upper to its lower end.
  for (int n = 1; n <= m->node_count; ++n) {
    // Going down by L raises the displacement by φ · L, so the slope along a downward element is
    // φ, the rotation set on the next line.
    d[2 * n - 1] = -phi * m->node_level[n];
    d[2 * n] = phi;
  }
  const auto f = stiffness_times(*m, d);
  const double scale = largest_entry(*m) * phi * 20;
  for (int r = 1; r <= m->dof_count; ++r) EXPECT_NEAR(f[r], 0.0, 1e-12 * scale) << r;
}

TEST(Stiffness, AHorizontalTieAddsItsAxialStiffness) {
  Caldata c;
  c.model_type = 2;
  c.anchorage_tie = 8.0;
  auto m = built_model(c);
  ASSERT_EQ(m->tie_cosine, 1.0);
  framesol::assemble_stiffness(*m);
  // The copy is already assembled; assembling it again must clear the matrix, or the differences
  // below would not be the tie's stiffness.
  FrameModel without = *m;
  without.tie_modulus = 0;
  framesol::assemble_stiffness(without);
  const int a = 2 * m->wall_tie_node - 1, b = 2 * m->anchor_tie_node - 1;
  // The area goes from cm² to m² and is divided by 1.6: 200e6 · 0.00125 / 20 = 12500.
  const double tie = 200e6 * (20.0 / 10000.0 / 1.6) / 20.0;
  EXPECT_DOUBLE_EQ(m->stiffness_matrix(a, a) - without.stiffness_matrix(a, a), tie);
  EXPECT_DOUBLE_EQ(m->stiffness_matrix(b, b) - without.stiffness_matrix(b, b), tie);
  // Nothing but the tie joins these two nodes, so the entry can be compared directly, without a
  // difference.
  EXPECT_EQ(m->stiffness_matrix(a, b), -tie);
  EXPECT_EQ(m->stiffness_matrix(b, a), -tie);
}

TEST(ElementForces, EndForcesAreTheElementStiffnessTimesDisplacementLessTheFixedEndForces) {
  for (int type : {1, 3}) {
    SCOPED_TRACE(type);
    Caldata c;
    c.model_type = type;
    c.distributed_loads = {{10.0, 0.0, 6.0, 24.0}};
    auto m = built_model(c);
    framesol::assemble_stiffness(*m);
    framesol::build_load_vector(*m);
    for (int d = 1; d <= m->dof_count; ++d) m->displacement[d] = 1e-3 * std::sin(0.37 * d);
    framesol::compute_element_forces(*m);
    // Scattered back to the degrees of freedom, the end forces of the elements are
    // K · d less the loads, without the tie.
    auto k_d = stiffness_times(*m, m->displacement);
    // The tie is L / cos long, and both its stretch and its horizontal pull take another factor
    // cos, which gives EA · cos³ / L.
    const double tie = m->tie_modulus * m->tie_area / m->tie_horizontal_length * std::pow(m->tie_cosine, 3);
    const int a = m->horizontal_dof(m->wall_tie_node), b = m->horizontal_dof(m->anchor_tie_node);
    const double stretch = m->displacement[a] - m->displacement[b];
    // K · d includes the tie's pull but the element end forces do not, so it is taken out at both
    // ends.
    k_d[a] -= tie * stretch;
    k_d[b] += tie * stretch;
    std::vector<double> scattered(m->dof_count + 1, 0.0);
    const int wall_nodes = m->wall_node_count();
    for (int e = 1; e <= m->element_count; ++e) {
      const int i = m->element_node_i[e], j = m->element_node_j[e];
      const auto& f = m->element_end_forces[e];
      if (type != 3 || e <= m->wall_element_count()) {
        const int dofs[4] = {2 * i - 1, 2 * i, 2 * j - 1, 2 * j};
        for (int k = 0; k < 4; ++k) scattered[dofs[k]] += f[k + 1];
      } else {
        const auto dir = framesol::pile_direction(m->element_section[e] == 2 ? m->pile_a_angle : m->pile_b_angle);
        const int ends[2] = {i, j};
        for (int end = 0; end < 2; ++end) {
          // Pile nodes follow the 2 · wall_nodes entries of the wall: with 10 wall nodes, node 11
          // starts at 33 − 10 − 2 = 21.
          const int u = 3 * ends[end] - wall_nodes - 2;
          const double axial = f[3 * end + 1], transverse = f[3 * end + 2];
          // Pile end forces are in the pile's own axes; this turns them back to horizontal and
          // vertical, the Tᵀ of the matrix test.
          scattered[u] += dir.c * axial - dir.s * transverse;
          scattered[u + 1] += dir.s * axial + dir.c * transverse;
          scattered[u + 2] += f[3 * end + 3];
        }
      }
    }
    const double scale = largest_entry(*m) * 1e-3;
    for (int d = 1; d <= m->dof_count; ++d)
      EXPECT_NEAR(scattered[d], k_d[d] - m->load_vector[d], 1e-10 * scale) << d;
  }
}

}  // namespace
}  // namespace kpz::test
