/*
 * Formats a solved frame model as lines of text: displacements and member forces, the table of
 * trial depths, the loads, and the spring reactions. The functions read the model without changing
 * it and leave the writing to their caller. The displacements and member forces must already be in
 * the model. Types 1 and 2 have two unknowns per node throughout; type 3 keeps two on the wall but
 * has three on the piles, which is why both large listings branch on the type.
 */
#include <cmath>

#include "frame/framesol/results.h"
#include "platform/fortran_number.h"
#include "platform/numfmt.h"

namespace kpz::framesol {

namespace {

std::string field(double value) { return format_fortran_e(value); }
std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }
double horizontal(const FrameModel& m, int node) { return m.displacement[m.horizontal_dof(node)]; }

std::string displacement_header() {
  return blanks(10) + "  No." + blanks(7) + "h(m)" + blanks(11) + "U(m)" + blanks(8) + "θ(rad)";
}
std::string pile_displacement_header() {
  return blanks(10) + "  No." + blanks(7) + "h(m)" + blanks(11) + "U(m)" + blanks(11) + "V(m)" + blanks(8) +
         "θ(rad)";
}
std::string beam_force_header() {
  return "  No.    i    j" + blanks(5) + "Si(KN)" + blanks(7) + "Mi(KN・m)" + blanks(8) + "Sj(KN)" + blanks(7) +
         "Mj(KN・m)";
}
std::string pile_force_header() {
  return "  No.    i    j" + blanks(5) + "Ni(KN)" + blanks(9) + "Si(KN)" + blanks(7) + "Mi(KN・m)" + blanks(8) +
         "Nj(KN)" + blanks(9) + "Sj(KN)" + blanks(7) + "Mj(KN・m)";
}

std::string spring_header(int model) {
  if (model == 1 || model == 2)
    return blanks(12) + "No." + blanks(7) + "h(m)" + blanks(9) + "B・ks・x" + blanks(8) + "√δ" + blanks(9) + "p(kN/m2)";
  return blanks(12) + "No." + blanks(7) + "h(m)" + blanks(9) + "B・kch" + blanks(11) + "δ" + blanks(10) + "p(kN/m2)";
}

std::string reaction_row(const FrameModel& m, int node, double modulus, double delta, double p) {
  return c_format("%15d", node) + field(m.node_level[node]) + field(modulus) + field(delta) + field(p);
}

}  // namespace

std::vector<std::string> output_listing(const FrameModel& m) {
  std::vector<std::string> lines{"[ 変位 ]", "", "< 矢板 >", displacement_header()};
  const int wall_nodes = m.wall_node_count(), wall = m.wall_element_count();
  const auto& u = m.displacement;
  if (m.model_type != 3) {
    // Node n owns unknowns 2n - 1 (horizontal) and 2n (rotation), so node 3 prints u[5] and -u[6].
    // The rotation changes sign for the listing.
    for (int n = 1; n <= m.node_count; ++n) {
      if (n == wall_nodes + 1) lines.insert(lines.end(), {"", "< 控え工 >", displacement_header()});
      lines.push_back(c_format("%15d", n) + field(m.node_level[n]) + field(u[2 * n - 1]) + field(-u[2 * n]));
    }
  } else {
    for (int n = 1; n <= wall_nodes; ++n)
      lines.push_back(c_format("%15d", n) + field(m.node_level[n]) + field(u[2 * n - 1]) + field(-u[2 * n]));
    lines.insert(lines.end(), {"", "< 控え工 >"});
    for (int n = wall_nodes + 1; n <= m.node_count; ++n) {
      // Pile a has one node more than it has elements, so pile b's nodes, and its own header,
      // start at wall_nodes + pile_a_element_count + 2.
      if (n == wall_nodes + 1 || n == wall_nodes + m.pile_a_element_count + 2) lines.push_back(pile_displacement_header());
      // The pile unknowns follow the two per wall node. With 10 wall nodes these fill 1 to 20, and
      // node 11 starts at 33 - 10 - 2 = 21, node 12 at 24.
      const int r = 3 * n - wall_nodes - 2;
      lines.push_back(c_format("%15d", n) + field(m.node_level[n]) + field(u[r]) + field(u[r + 1]) + field(u[r + 2]));
    }
  }

  lines.insert(lines.end(), {"", "[ 断面力 ]", "", "< 矢板 >", beam_force_header()});
  auto element_numbers = [&m](int e) {
    return c_format("%5d%5d%5d", e, m.element_node_i[e], m.element_node_j[e]);
  };
  // For type 3 this loop stops at the wall, since the pile elements carry six end forces instead
  // of four and are listed below.
  const int beams = m.model_type != 3 ? m.element_count : wall;
  for (int e = 1; e <= beams; ++e) {
    if (e == wall + 1) lines.insert(lines.end(), {"", "< 控え工 >", beam_force_header()});
    const auto& f = m.element_end_forces[e];
    // Beam end forces are printed with their signs reversed, whereas those of the piles go out as
    // stored.
    lines.push_back(element_numbers(e) + field(-f[1]) + field(-f[2]) + field(-f[3]) + field(-f[4]));
  }
  if (m.model_type == 3) {
    lines.insert(lines.end(), {"", "< 控え工 >"});
    for (int e = wall + 1; e <= m.element_count; ++e) {
      if (e == wall + 1 || e == wall + m.pile_a_element_count + 1) lines.push_back(pile_force_header());
      std::string text = element_numbers(e);
      for (int k = 1; k <= 6; ++k) text += field(m.element_end_forces[e][k]);
      lines.push_back(text);
    }
  }

  lines.insert(lines.end(), {"", "<タイ材張力>", "  No.    i    j      T(KN)"});
  // The tie is not among the elements; it is listed under the next free number, 41 after 40
  // elements.
  lines.push_back(c_format("%5d%5d%5d", m.element_count + 1, m.wall_tie_node, m.anchor_tie_node) + field(tie_force(m)));
  return lines;
}

std::vector<std::string> trial_table_lines(const std::vector<TrialRow>& rows) {
  std::vector<std::string> lines{"D(m),M1(kN・m),M2(kN・m),T(kN),G1(m),G2(m)"};
  for (const TrialRow& row : rows) {
    std::string text;
    // The values go out in stored order, which has to match the heading, and a comma follows the
    // last one too.
    for (double v : row) text += field(v) + ",";
    lines.push_back(text);
  }
  return lines;
}

std::vector<std::string> load_listing(const FrameModel& m) {
  std::vector<std::string> lines{"分布荷重",
                                 blanks(6) + "hu(m)" + blanks(8) + "fu(kN/m2)" + blanks(8) + "hl(m)" + blanks(8) + "fl(kN/m2)"};
  // These are the pieces the loads were divided into for the mesh, not the rows of the input.
  for (int k = 1; k <= m.load_piece_count; ++k)
    lines.push_back(field(m.load_piece_top_level[k]) + field(m.load_piece_top_intensity[k]) +
                    field(m.load_piece_bottom_level[k]) + field(m.load_piece_bottom_intensity[k]));
  if (m.point_load_count > 0) {
    lines.insert(lines.end(), {"", "集中荷重", blanks(6) + "h(m)" + blanks(11) + "f(kN)"});
    for (int k = 1; k <= m.point_load_count; ++k)
      lines.push_back(field(m.point_load_level[k]) + field(m.point_load_value[k] * m.tie_spacing));
  }
  return lines;
}

std::vector<std::string> reaction_listing(const FrameModel& m, double reaction_depth) {
  std::vector<std::string> lines{"< 矢板 >"};
  const int wall_model = m.wall_spring_model;
  if (wall_model >= 1 && wall_model <= 3) {
    lines.push_back(spring_header(wall_model));
  } else {
    lines.insert(lines.end(), {"", blanks(12) + "Dr=" + field(reaction_depth), "",
                               blanks(12) + "No." + blanks(7) + "h(m)" + blanks(7) + "B・lh・x/Dr" + blanks(8) + "δ" +
                                   blanks(10) + "p(kN/m2)"});
  }
  // The n embedded elements have n + 1 nodes, and each of these gets a row.
  const int n = m.embedded_element_count;
  for (int i = 1; i <= n + 1; ++i) {
    const int node = m.wall_spring_node[i];
    const double k = m.wall_spring_modulus_at_node[i];
    const double u = horizontal(m, node);
    double delta = u, p;
    if (wall_model == 1 || wall_model == 2) {
      // With k = 5000 and u = 0.0004 the root is 0.02 and p is 100. The sign of u is kept, so the
      // reaction follows the direction of movement.
      delta = signed_sqrt(u);
      p = k * delta;
    } else if (wall_model != 3 && m.reaction_depth_mode == 1) {
      // The net pressure: the load on the embedded wall less the spring reaction.
      const double q = i <= n ? m.load_piece_top_intensity[m.embedded_load_piece[i]]
                              : m.load_piece_bottom_intensity[m.embedded_load_piece[i - 1]];
      // Nodes 1 to n take the load at the top of their own piece; the last node has no piece below
      // it and takes the bottom value of piece n. A load of 30 with k = 2000 and δ = 0.01 leaves
      // 30 - 20 = 10.
      p = q - k * delta;
    } else {
      p = k * delta;
    }
    lines.push_back(reaction_row(m, node, k, delta, p));
  }

  lines.insert(lines.end(), {"", "< 控え杭 >"});
  const int anchor_model = m.anchor_spring_model;
  if (anchor_model >= 1 && anchor_model <= 3) lines.push_back(spring_header(anchor_model));
  // The anchorage has its own spring model, so its rows may show √δ while those of the wall show
  // δ, or the reverse.
  auto delta_of = [anchor_model](double d) { return (anchor_model == 1 || anchor_model == 2) ? signed_sqrt(d) : d; };
  if (m.model_type != 3) {
    for (int j = 1; j <= m.anchor_element_count + 1; ++j) {
      const int node = m.anchor_spring_node[0][j];
      const double k = m.anchor_spring_modulus_at_node[0][j];
      const double delta = delta_of(horizontal(m, node));
      lines.push_back(reaction_row(m, node, k, delta, k * delta));
    }
    // Types 1 and 2 have a single anchor member, held at index 0, and are complete here.
    return lines;
  }
  const int wall_nodes = m.wall_node_count();
  // Pile a has a row more than its elements, pile b exactly as many as its elements.
  const int counts[2] = {m.pile_a_element_count + 1, m.pile_b_element_count};
  const double angles[2] = {m.pile_a_angle, m.pile_b_angle};
  for (int pile = 0; pile < 2; ++pile) {
    const double phi = kHalfPiSingle - angles[pile];
    for (int j = 1; j <= counts[pile]; ++j) {
      const int node = m.anchor_spring_node[pile][j];
      const int r = 3 * node - wall_nodes - 2;
      // The springs act at right angles to the raked pile, so the horizontal and vertical
      // movements are projected on that direction. For an angle of 0, φ is π/2 and the result is
      // practically the horizontal movement with its sign reversed.
      const double across = m.displacement[r + 1] * std::cos(phi) - m.displacement[r] * std::sin(phi);
      const double k = m.anchor_spring_modulus_at_node[pile][j];
      const double delta = delta_of(across);
      lines.push_back(reaction_row(m, node, k, delta, k * delta));
    }
  }
  return lines;
}

}  // namespace kpz::framesol
