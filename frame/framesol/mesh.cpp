/*
 * Turns the values read for a wall, tie and anchorage into numbered nodes, elements, load pieces
 * and soil springs, all kept in the FrameModel. build_mesh drives it once: it checks the input,
 * merges the levels that need a node, settles the counts, then sizes and fills the tables, with
 * later steps reading what earlier ones wrote. Nodes run down the wall from 1 to its toe, then
 * down the anchorage from its head. For each further trial embedment the solver repeats only
 * layout_embedded_part and set_wall_springs, with the element counts unchanged.
 */
#include "frame/framesol/mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "frame/framesol/size_limits.h"
#include "platform/numfmt.h"

namespace kpz::framesol {

namespace {

// Element counts beyond this are far over every limit; the cap keeps the
// arithmetic of the counts inside 32 bits.
constexpr double kCountCap = 100000000.0;
// Anchor level lists longer than this are not built: such a member is far over
// its limit, and only its count is needed for the stop.
constexpr int kLongestAnchorList = 1000000;

// NINT of a count, at least the given minimum.
int element_count_for(double length, double step, int minimum) {
  const double n = std::round(length / step);  // halves away from zero
  // The negated test also catches NaN and positive infinity, which must not reach the cast to int.
  if (!(n < kCountCap)) return static_cast<int>(kCountCap);
  return std::max(minimum, static_cast<int>(n));
}

bool same_level(double a, double b) { return std::fabs(a - b) < kLevelTolerance; }

// The wall's level list before sorting: the 50-step grid, the tie level, the load levels.
std::vector<double> wall_level_list(const FrameModel& m) {
  // A wall top at 10 gives 10.0, 9.8 and so on down to 0.2, then a closing entry at the ground,
  // level 0, which becomes node U + 1. Load and tie levels may repeat grid levels here; build_mesh
  // sorts and merges the list before using it.
  std::vector<double> levels;
  const double wall_top = m.wall_top_level;
  for (int k = 0; k <= 49; ++k) levels.push_back(wall_top - k * (wall_top / 50.0));
  levels.push_back(wall_top - (wall_top / 50.0) * 50.0);
  levels.push_back(m.wall_tie_level);
  for (int i = 1; i <= m.distributed_load_count; ++i) {
    levels.push_back(m.distributed_load[i][0]);
    levels.push_back(m.distributed_load[i][2]);
  }
  for (int k = 1; k <= m.point_load_count; ++k) levels.push_back(m.point_load_level[k]);
  return levels;
}

// Both ends count as inside, and a NaN level counts as outside.
bool inside_wall(const FrameModel& m, double level) { return level >= 0.0 && level <= m.wall_top_level; }

// Levels the mesh cannot place on the wall; the writers never produce them.
void check_wall_levels(const FrameModel& m) {
  for (int k = 1; k <= m.point_load_count; ++k)
    if (!inside_wall(m, m.point_load_level[k]))
      stop_run("集中荷重の作用位置が矢板の範囲外です。(h=" + format_fixed(m.point_load_level[k], 3) + ")");
  for (int i = 1; i <= m.distributed_load_count; ++i) {
    const auto& load = m.distributed_load[i];
    if (!inside_wall(m, load[0]) || !inside_wall(m, load[2]))
      stop_run("分布荷重の作用位置が矢板の範囲外です。(h=" + format_fixed(load[0], 3) + "～" + format_fixed(load[2], 3) +
               ")");
    if (load[0] < load[2])
      stop_run("分布荷重の上端が下端より下にあります。(h=" + format_fixed(load[0], 3) + "～" + format_fixed(load[2], 3) +
               ")");
  }
  if (!inside_wall(m, m.wall_tie_level))
    stop_run("タイ材の取付位置が矢板の範囲外です。(h=" + format_fixed(m.wall_tie_level, 3) + ")");
}

// A member runs down from the anchorage head; one that does not has no elements to build.
void check_anchorage_lengths(const FrameModel& m) {
  const auto check = [](const char* member, double length) {
    if (!(length > 0.0)) stop_run(std::string(member) + "の長さが0以下です。(L=" + format_fixed(length, 3) + ")");
  };
  if (m.model_type != 3) {
    check("控え工", m.anchor_length);
    return;
  }
  check("前杭", m.anchor_head_level - m.pile_a_toe_level);
  check("後杭", m.anchor_head_level - m.pile_b_toe_level);
}

[[noreturn]] void no_node_at(const char* what, double level) {
  stop_run(std::string(what) + "の位置に節点がありません。(h=" + format_fixed(level, 3) + ")");
}

// Nodes of the point and distributed loads on the wall nodes 1 .. U + 1.
void find_load_nodes(FrameModel& m, const std::vector<double>& wall_levels) {
  const int last = static_cast<int>(wall_levels.size());
  auto level = [&](int node) { return wall_levels[node - 1]; };
  for (int k = 1; k <= m.point_load_count; ++k) {
    m.point_load_node[k] = 0;
    for (int n = 1; n <= last; ++n)
      if (same_level(level(n), m.point_load_level[k])) {
        m.point_load_node[k] = n;
        break;
      }
    if (m.point_load_node[k] == 0) no_node_at("集中荷重", m.point_load_level[k]);
  }
  for (int i = 1; i <= m.distributed_load_count; ++i) {
    const double upper = m.distributed_load[i][0], lower = m.distributed_load[i][2];
    int top = 0, bottom = 0;
    // The upper level is tested first, so for a load with equal levels bottom stays 0.
    // make_upper_load_pieces then gets a negative element count and adds no piece.
    for (int n = 1; n <= last; ++n) {
      if (same_level(level(n), upper)) {
        top = n;
      } else if (same_level(level(n), lower)) {
        bottom = n;
        break;
      }
    }
    m.distributed_load_top_node[i] = top;
    m.distributed_load_bottom_node[i] = bottom;
    // A load whose two levels share a node has no length; any other missing node would lose the load.
    if (top == 0) no_node_at("分布荷重の上端", upper);
    if (bottom == 0 && !same_level(upper, lower)) no_node_at("分布荷重の下端", lower);
  }
}

void add_load_piece(FrameModel& m, double top_level, double top_intensity, double bottom_level, double bottom_intensity,
                    int element) {
  // Entry 0 of each table is a filler, so the increased count is the index of the new piece. The
  // five tables must grow together.
  m.load_piece_top_level.push_back(top_level);
  m.load_piece_top_intensity.push_back(top_intensity);
  m.load_piece_bottom_level.push_back(bottom_level);
  m.load_piece_bottom_intensity.push_back(bottom_intensity);
  m.load_piece_element.push_back(element);
  ++m.load_piece_count;
}

// Load pieces of the distributed loads, one per wall element they cover.
void make_upper_load_pieces(FrameModel& m, const std::vector<double>& wall_levels) {
  m.load_piece_count = 0;
  for (auto* table : {&m.load_piece_top_level, &m.load_piece_top_intensity, &m.load_piece_bottom_level,
                      &m.load_piece_bottom_intensity})
    table->assign(1, 0.0);
  m.load_piece_element.assign(1, 0);
  auto level = [&](int node) { return wall_levels[node - 1]; };
  for (int i = 1; i <= m.distributed_load_count; ++i) {
    const auto& [z1, q1, z2, q2] = m.distributed_load[i];
    const int t = m.distributed_load_top_node[i], b = m.distributed_load_bottom_node[i];
    const int n = b - t;
    if (n == 1) {
      add_load_piece(m, z1, q1, z2, q2, t);
    } else if (n >= 2) {
      // Linear between the two ends. With 10 at level 4 and 30 at level 2, level 3 gets 10 + (3 -
      // 4) * 20 / (-2) = 20. The divisor is not zero, because the two levels lie on different
      // nodes.
      auto intensity = [&](double z) { return q1 + (z - z1) * (q2 - q1) / (z2 - z1); };
      for (int e = t; e <= b - 1; ++e)
        add_load_piece(m, level(e), intensity(level(e)), level(e + 1), intensity(level(e + 1)), e);
    }
  }
}

// The anchor member's levels from the head down, with the tie level on the anchorage.
std::vector<double> anchor_level_list(const FrameModel& m, int a) {
  std::vector<double> levels;
  const double step = m.anchor_length / a;
  for (int k = 0; k <= a; ++k) levels.push_back(m.anchor_head_level - k * step);
  // A tie level between two grid levels adds a node: 100 starting elements then give 102 levels
  // and so 101 elements. One that falls on a grid level is merged, and the count stays.
  levels.push_back(m.anchor_tie_level);
  sort_levels_descending(levels);
  remove_duplicate_levels(levels);
  return levels;
}

double pile_level(double head, double toe, int k, int count) { return head - k * (head - toe) / count; }

template <class T>
void resize_table(std::vector<T>& table, int entries) {
  table.assign(static_cast<std::size_t>(entries) + 1, T{});
}

// Tributary lengths of spring entries 1 .. N + 1 at levels z(1) .. z(N + 1).
double tributary_length(const std::vector<double>& z, int k) {
  const int last = static_cast<int>(z.size()) - 1;  // z is numbered from 1
  // Each node takes half of every element it touches, so the shares add up to the member's whole
  // height: levels 2, 1, 0 give 0.5, 1 and 0.5. At least two levels are needed.
  if (k == 1) return (z[1] - z[2]) / 2.0;
  if (k == last) return (z[last - 1] - z[last]) / 2.0;
  return (z[k - 1] - z[k + 1]) / 2.0;
}

}  // namespace

void sort_levels_descending(std::vector<double>& levels) {
  const std::size_t n = levels.size();
  if (n < 2) return;
  if (n > 5000) {
    // Same order for distinct levels; only used for lists far over the size limits.
    std::stable_sort(levels.begin(), levels.end(), std::greater<>());
    return;
  }
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (levels[j] > levels[i]) std::swap(levels[i], levels[j]);
}

void remove_duplicate_levels(std::vector<double>& levels) {
  const std::size_t n = levels.size();
  if (n < 1) return;
  // Relies on descending order: in an ascending pair the difference is negative, which counts as
  // close, and the earlier level would be lost. The list 5, 5, 3 is marked -999, 5, 3 and ends as
  // 5, 3.
  for (std::size_t i = 0; i + 1 < n; ++i)
    // levels[i + 1] has not been marked yet: marking runs in increasing order.
    if (levels[i] - levels[i + 1] < kLevelTolerance) levels[i] = -999.0;
  std::erase_if(levels, [](double z) { return !(z > -990.0); });
}

double batter_factor(double angle) {
  const double x = kDegreesPerRadian * angle;
  if (x < -30.0 || x > 30.0 || std::isnan(x)) stop_run("斜杭の傾斜角の絶対値が30°を超えています");
  // Five straight pieces that meet at their limits: 1.73 at -20, 1.34 at -10, 1 at 0, 0.74 at 10
  // and 0.5 at 20. An angle of 15 degrees gives 0.98 - 0.36 = 0.62.
  if (x <= -20.0) return 0.71 - 0.051 * x;
  if (x <= -10.0) return 0.95 - 0.039 * x;
  if (x <= 0.0) return 1.0 - 0.034 * x;
  if (x <= 10.0) return 1.0 - 0.026 * x;
  if (x <= 20.0) return 0.98 - 0.024 * x;
  return 0.84 - 0.017 * x;
}

// Called by build_mesh and again after each change of the embedment. It overwrites entries in
// place and keeps the element count, so a deeper wall gets longer elements, not more. The tables
// must already be sized, and the level of node upper + 1 set.
void layout_embedded_part(FrameModel& m, int upper_load_piece_count) {
  const double d = m.embedment;
  const int n = m.embedded_element_count, upper = m.upper_element_count;
  auto& c = m.embedded_load_coef;
  // Mode 1 makes the toe intensity depend on the embedment, so it is worked out anew on each call;
  // modes other than 1 and 2 keep the c5 already there.
  double toe_intensity = c[5];
  if (m.embedded_load_mode == 1) {
    toe_intensity = c[1] * (c[2] - c[3]) * d + c[4];
    c[5] = toe_intensity;
  } else if (m.embedded_load_mode == 2) {
    toe_intensity = 0.0;
    c[5] = toe_intensity;
  }
  const double dz = d / n;
  const double dq = (toe_intensity - c[4]) / n;
  for (int j = 0; j <= n - 1; ++j) {
    // Node upper + 1, the ground, is left alone. With an embedment of 5 and 100 elements dz is
    // 0.05: j = 0 sets node upper + 2 to -0.05 and a piece from 0 to -0.05.
    m.node_level[upper + 2 + j] = -(dz * (j + 1));
    const int p = upper_load_piece_count + 1 + j;
    m.load_piece_top_level[p] = -(dz * j);
    m.load_piece_bottom_level[p] = -(dz * (j + 1));
    m.load_piece_top_intensity[p] = c[4] + dq * j;
    m.load_piece_bottom_intensity[p] = c[4] + dq * (j + 1);
    m.load_piece_element[p] = upper + 1 + j;
    m.embedded_load_piece[j + 1] = p;
  }
  m.load_piece_count = upper_load_piece_count + n;
  for (int e = upper + 1; e <= upper + n; ++e) m.element_length[e] = m.node_level[e] - m.node_level[e + 1];
}

void set_wall_springs(FrameModel& m) {
  const int n = m.embedded_element_count, upper = m.upper_element_count;
  const double c = m.wall_spring_modulus;
  const auto& z = m.node_level;
  for (int i = 1; i <= n + 1; ++i) {
    const int h = upper + i;
    m.wall_spring_node[i] = h;
    double t;
    if (i == 1) t = (z[h] - z[h + 1]) * 0.5;
    else if (i <= n) t = (z[h - 1] - z[h + 1]) * 0.5;
    else t = (z[h - 1] - z[h]) * 0.5;
    // Levels below the ground are negative, so the minus sign makes model 1 grow with depth: a
    // modulus of 2000 gives 6000 at level -3. Other models up to 3 hold it constant; above 3 only
    // the node numbers are written here.
    if (m.wall_spring_model == 1) {
      m.wall_spring_modulus_at_node[i] = -(c * z[h]);
      m.wall_spring[i] = -(t * (c * z[h]));
    } else if (m.wall_spring_model <= 3) {
      m.wall_spring_modulus_at_node[i] = c;
      m.wall_spring[i] = t * c;
    }
  }
}

void set_anchor_springs(FrameModel& m) {
  const int base = m.upper_element_count + m.embedded_element_count;
  const double head = m.anchor_head_level;
  auto modulus = [&](double k, double z) {
    // Model 1 grows linearly with the depth below the anchorage head and is zero at or above it;
    // every other model is constant along the member.
    if (m.anchor_spring_model == 1) return z < head ? k * (head - z) : 0.0;
    return k;
  };
  if (m.model_type != 3) {
    const int count = m.anchor_element_count;
    std::vector<double> z(count + 2, 0.0);
    for (int k = 1; k <= count + 1; ++k) z[k] = m.node_level[base + 1 + k];
    for (int k = 1; k <= count + 1; ++k) {
      const double mu = modulus(m.anchor_spring_modulus, z[k]);
      m.anchor_spring_node[0][k] = base + 1 + k;
      m.anchor_spring[0][k] = tributary_length(z, k) * mu;
      m.anchor_spring_modulus_at_node[0][k] = mu;
    }
    return;
  }
  // Both factors first, so that an angle out of range stops before any entry is written.
  const double factor_a = batter_factor(m.pile_a_angle);
  const double factor_b = batter_factor(m.pile_b_angle);
  const int pa = m.pile_a_element_count, pb = m.pile_b_element_count;
  {
    std::vector<double> z(pa + 2, 0.0);
    for (int k = 1; k <= pa + 1; ++k) z[k] = m.node_level[base + 1 + k];
    const double k_a = factor_a * m.anchor_spring_modulus;
    for (int k = 1; k <= pa + 1; ++k) {
      const double mu = modulus(k_a, z[k]);
      m.anchor_spring_node[0][k] = base + 1 + k;
      // tributary_length measures vertically; dividing by the cosine turns it into length along
      // the raked pile. A height of 0.15 at 20 degrees becomes about 0.16.
      m.anchor_spring[0][k] = tributary_length(z, k) * mu / std::cos(m.pile_a_angle);
      m.anchor_spring_modulus_at_node[0][k] = mu;
    }
  }
  {
    // z(0) is the shared head: the upper neighbour of pile b's first node.
    std::vector<double> z(pb + 1, 0.0);
    z[0] = head;
    for (int k = 1; k <= pb; ++k) z[k] = m.node_level[base + pa + 2 + k];
    const double k_b = factor_b * m.pile_b_spring_modulus;
    for (int k = 1; k <= pb; ++k) {
      const double t = k == pb ? (z[k - 1] - z[k]) / 2.0 : (z[k - 1] - z[k + 1]) / 2.0;
      const double mu = modulus(k_b, z[k]);
      m.anchor_spring_node[1][k] = base + pa + 2 + k;
      m.anchor_spring[1][k] = t * mu / std::cos(m.pile_b_angle);
      m.anchor_spring_modulus_at_node[1][k] = mu;
    }
    // Only the node number is filled in; the spring and modulus of this entry keep the zeros from
    // size_model_tables, and column 0 carries the head's spring at entry 1.
    m.anchor_spring_node[1][pb + 1] = base + 2;
  }
}

void size_model_tables(FrameModel& m) {
  const int nodes = m.node_count, elements = m.element_count, embedded = m.embedded_element_count;
  resize_table(m.node_level, nodes);
  resize_table(m.element_node_i, elements);
  resize_table(m.element_node_j, elements);
  resize_table(m.element_section, elements);
  resize_table(m.element_length, elements);
  resize_table(m.embedded_load_piece, embedded);
  resize_table(m.wall_spring_node, embedded + 1);
  resize_table(m.wall_spring, embedded + 1);
  resize_table(m.wall_spring_modulus_at_node, embedded + 1);
  const int columns[2] = {(m.model_type != 3 ? m.anchor_element_count : m.pile_a_element_count) + 1,
                          m.pile_b_element_count + 1};
  for (int c = 0; c < 2; ++c) {
    resize_table(m.anchor_spring_node[c], columns[c]);
    resize_table(m.anchor_spring[c], columns[c]);
    resize_table(m.anchor_spring_modulus_at_node[c], columns[c]);
  }
  resize_table(m.displacement, m.dof_count);
  resize_table(m.previous_displacement, m.dof_count);
  resize_table(m.load_vector, m.dof_count);
  // Both matrices are square and full: at 2500 degrees of freedom each takes 6.25 million doubles,
  // or 50 MB, so the size check has to come before this call.
  m.stiffness_matrix.resize(m.dof_count);
  m.system_matrix.resize(m.dof_count);
  resize_table(m.beam_element_matrix, elements);
  resize_table(m.frame_element_matrix, elements);
  resize_table(m.fixed_end_forces, elements);
  resize_table(m.element_end_forces, elements);
}

namespace {

// Element counts of the embedded wall and the anchorage; for types 1 and 2 the
// anchor member's levels, whose tie level may add a node.
void set_element_counts(FrameModel& m, int upper, std::vector<double>& anchor_levels) {
  m.upper_element_count = upper;
  m.embedded_element_count = element_count_for(m.embedment, 0.1, 100);
  if (m.model_type != 3) {
    m.anchor_element_count = element_count_for(m.anchor_length, 0.1, 100);
    if (m.anchor_element_count <= kLongestAnchorList) {
      anchor_levels = anchor_level_list(m, m.anchor_element_count);
      m.anchor_element_count = static_cast<int>(anchor_levels.size()) - 1;
    }
  } else {
    m.pile_a_element_count = element_count_for(m.anchor_head_level - m.pile_a_toe_level, 0.15, 100);
    m.pile_b_element_count = element_count_for(m.anchor_head_level - m.pile_b_toe_level, 0.15, 100);
  }
  const int wall = upper + m.embedded_element_count;
  const int anchorage = m.model_type != 3 ? m.anchor_element_count : m.pile_a_element_count + m.pile_b_element_count;
  m.node_count = wall + anchorage + 2;
  m.element_count = wall + anchorage;
  // Nodes have 2 unknowns, but in type 3 the anchorage nodes have 3, which gives 2 * (wall + 1) +
  // 3 * (anchorage + 1) = 2 * wall + 3 * anchorage + 5. With 150 wall elements and 200 pile
  // elements that is 905.
  m.dof_count = m.model_type != 3 ? 2 * m.node_count : 2 * wall + 3 * anchorage + 5;
}

void place_anchorage_nodes(FrameModel& m, const std::vector<double>& anchor_levels) {
  const int base = m.wall_element_count();  // the anchorage's nodes start at base + 2
  if (m.model_type != 3) {
    for (int k = 0; k <= m.anchor_element_count; ++k) m.node_level[base + 2 + k] = anchor_levels[k];
    return;
  }
  const double head = m.anchor_head_level;
  const int pa = m.pile_a_element_count, pb = m.pile_b_element_count;
  for (int k = 0; k <= pa; ++k) m.node_level[base + 2 + k] = pile_level(head, m.pile_a_toe_level, k, pa);
  // k starts at 1 because the head is already stored as pile a's first node, base + 2.
  for (int k = 1; k <= pb; ++k) m.node_level[base + pa + 2 + k] = pile_level(head, m.pile_b_toe_level, k, pb);
}

// Element nodes, sections and lengths along each member's axis.
void connect_elements(FrameModel& m) {
  const int base = m.wall_element_count(), pa = m.pile_a_element_count;
  for (int e = 1; e <= m.element_count; ++e) {
    int section = 1;
    if (e > base) section = (m.model_type == 3 && e > base + pa) ? 3 : 2;
    m.element_section[e] = section;
    // Past the wall the numbers shift by one, so no element joins the wall toe, node base + 1, to
    // the anchorage head.
    m.element_node_i[e] = e <= base ? e : e + 1;
    m.element_node_j[e] = e <= base ? e + 1 : e + 2;
  }
  // With base = 150 and pa = 100, element 251 would start at node 252, the toe of pile a; it must
  // start at node 152. The lengths below read this node, so the correction comes first.
  if (m.model_type == 3) m.element_node_i[base + pa + 1] = base + 2;  // pile b starts at the shared head
  for (int e = 1; e <= m.element_count; ++e) {
    double length = m.node_level[m.element_node_i[e]] - m.node_level[m.element_node_j[e]];
    if (m.element_section[e] == 2 && m.model_type == 3) length /= std::cos(m.pile_a_angle);
    if (m.element_section[e] == 3) length /= std::cos(m.pile_b_angle);
    m.element_length[e] = length;
  }
}

void find_tie_nodes(FrameModel& m) {
  m.wall_tie_node = 0;
  m.anchor_tie_node = 0;
  for (int n = 1; n <= m.node_count; ++n) {
    // The wall search ends at the last node above the ground, so a wall tie at ground level finds
    // no node and stops the run. Of several matches the highest node number wins.
    if (n <= m.upper_element_count && same_level(m.node_level[n], m.wall_tie_level)) m.wall_tie_node = n;
    if (n >= m.wall_element_count() + 2 && same_level(m.node_level[n], m.anchor_tie_level)) m.anchor_tie_node = n;
  }
  if (m.wall_tie_node == 0) no_node_at("タイ材(矢板)", m.wall_tie_level);
  if (m.anchor_tie_node == 0) no_node_at("タイ材(控え工)", m.anchor_tie_level);
  const double rise = m.anchor_tie_level - m.wall_tie_level;
  m.tie_cosine = m.tie_horizontal_length / std::sqrt(rise * rise + m.tie_horizontal_length * m.tie_horizontal_length);
}

}  // namespace

int build_mesh(FrameModel& m) {
  if (!(m.embedment > 0.0)) stop_run("根入れ長が0以下です。(D=" + format_fixed(m.embedment, 3) + ")");
  check_anchorage_lengths(m);
  check_wall_levels(m);

  // Wall nodes above level 0 and the load pieces on them.
  std::vector<double> wall_levels = wall_level_list(m);
  // Merging expects a sorted list, and both load steps below need the merged one, since their node
  // numbers are positions in it.
  sort_levels_descending(wall_levels);
  remove_duplicate_levels(wall_levels);
  find_load_nodes(m, wall_levels);
  make_upper_load_pieces(m, wall_levels);
  const int upper_pieces = m.load_piece_count;
  // Divides the values in place, so a second build_mesh on the same model would divide them again.
  // With a spacing of 3, a load of 300 becomes 100.
  for (int k = 1; k <= m.point_load_count; ++k) m.point_load_value[k] /= m.tie_spacing;

  // The counts are checked before any table is sized by them.
  std::vector<double> anchor_levels;
  set_element_counts(m, static_cast<int>(wall_levels.size()) - 1, anchor_levels);
  // Levels too close to tell apart leave one node: a member without an element.
  if (m.model_type != 3 && m.anchor_element_count < 1)
    stop_run("控え工の長さが短すぎます。(L=" + format_fixed(m.anchor_length, 3) + ")");
  check_model_size(m.model_type, m.embedded_element_count, m.anchor_element_count, m.pile_a_element_count,
                   m.pile_b_element_count, m.element_count, m.dof_count);
  const int pieces = upper_pieces + m.embedded_element_count;
  if (pieces > kMaxLoadPieces) stop_run("分布荷重の区分が多すぎます。" + c_format("%6d  >%6d", pieces, kMaxLoadPieces));

  size_model_tables(m);
  for (int n = 1; n <= m.upper_element_count + 1; ++n) m.node_level[n] = wall_levels[n - 1];
  // resize keeps the pieces already written for the distributed loads and appends zeros for the
  // embedded ones; an assign, as in size_model_tables, would erase them.
  for (auto* table : {&m.load_piece_top_level, &m.load_piece_top_intensity, &m.load_piece_bottom_level,
                      &m.load_piece_bottom_intensity})
    table->resize(pieces + 1, 0.0);
  m.load_piece_element.resize(pieces + 1, 0);
  layout_embedded_part(m, upper_pieces);
  place_anchorage_nodes(m, anchor_levels);
  connect_elements(m);
  find_tie_nodes(m);
  set_wall_springs(m);
  set_anchor_springs(m);
  // The embedded pieces start after this number, so the caller passes it back to
  // layout_embedded_part on each new trial.
  return upper_pieces;
}

}  // namespace kpz::framesol
