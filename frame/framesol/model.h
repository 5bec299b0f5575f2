#pragma once
// The frame model of one FRAMESOL run: front wall, tie and anchorage on soil
// springs. Tables are numbered from 1 (entry 0 is unused) so that node, element
// and degree-of-freedom numbers index them directly.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kpz::framesol {

// Capacities of the model's tables; the size limits are checked against them.
inline constexpr int kMaxElements = 900;
inline constexpr int kMaxLevels = 902;
inline constexpr int kMaxLoadPieces = 900;
inline constexpr int kMaxPointLoads = 900;
inline constexpr int kMaxDistributedLoads = 352;
inline constexpr int kMaxMemberElements = 350;
inline constexpr int kMaxDegreesOfFreedom = 2500;

// π and π/2 as single-precision values: the angles of the model are built with them.
inline constexpr double kPiSingle = 3.1415927410125732;
inline constexpr double kHalfPiSingle = 1.5707963705062866;
inline constexpr double kDegreesPerRadian = 57.29577791868205;
// Levels closer than this are one node.
inline constexpr double kLevelTolerance = 1e-14;

// One of FRAMESOL's own stops: the reason goes to ERROR.txt, and to the console
// unless the stop is a size limit (which writes its line to ERROR.txt only).
struct FrameStop {
  std::string reason;  // UTF-8
  bool to_console = true;
};

[[noreturn]] void stop_run(const std::string& reason, bool to_console = true);

// A square matrix stored column after column: entry (i, j) at (j - 1) * n + i - 1.
struct ColumnMatrix {
  int n = 0;
  std::vector<double> values;
  void resize(int size) {
    n = size;
    values.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0.0);
  }
  double& operator()(int i, int j) { return values[static_cast<std::size_t>(j - 1) * n + (i - 1)]; }
  double operator()(int i, int j) const { return values[static_cast<std::size_t>(j - 1) * n + (i - 1)]; }
};

// The largest relative change of the odd displacement entries and its node.
struct Change {
  double largest = 0;
  int node = 0;
};

struct FrameModel {
  // Control and trial values.
  std::string title;  // line 1 of CALDATA as read (CP932 bytes, no line end)
  int trial_mode = 0;
  double embedment = 0;
  double start_ratio = 0;
  double wall_top_level = 0;

  // Loads.
  int point_load_count = 0;
  std::vector<double> point_load_level, point_load_value;
  std::vector<int> point_load_node;
  int distributed_load_count = 0;
  std::vector<std::array<double, 4>> distributed_load;  // upper level, upper intensity, lower level, lower intensity
  std::vector<int> distributed_load_top_node, distributed_load_bottom_node;
  int load_piece_count = 0;
  std::vector<double> load_piece_top_level, load_piece_bottom_level;
  std::vector<double> load_piece_top_intensity, load_piece_bottom_intensity;
  std::vector<int> load_piece_element;
  int embedded_load_mode = 0;
  std::array<double, 6> embedded_load_coef{};  // c1 .. c5 at 1 .. 5

  // Geometry, sections and springs.
  int model_type = 0;
  double wall_tie_level = 0;    // tie level on the wall
  double anchor_tie_level = 0;  // tie level on the anchorage (the head except for model type 2)
  double anchor_head_level = 0;
  double anchor_length = 0;
  double pile_a_toe_level = 0, pile_b_toe_level = 0;
  double pile_a_angle = 0, pile_b_angle = 0;
  double tie_spacing = 0;
  double tie_horizontal_length = 0;
  double tie_cosine = 0;
  double wall_modulus = 0, anchor_modulus = 0, tie_modulus = 0;
  std::array<double, 4> section_inertia{};  // 1 wall, 2 anchor member or pile a, 3 pile b
  double tie_area = 0;
  double pile_a_area = 0, pile_b_area = 0;
  int wall_spring_model = 0, anchor_spring_model = 0;
  int reaction_depth_mode = 0;
  double wall_spring_modulus = 0;
  double anchor_spring_modulus = 0;
  double pile_b_spring_modulus = 0;

  // Mesh.
  int upper_element_count = 0;
  int embedded_element_count = 0;
  int anchor_element_count = 0;
  int pile_a_element_count = 0, pile_b_element_count = 0;
  int node_count = 0;
  int element_count = 0;
  int dof_count = 0;
  std::vector<double> node_level;
  std::vector<int> element_node_i, element_node_j, element_section;
  std::vector<double> element_length;
  int wall_tie_node = 0, anchor_tie_node = 0;
  std::vector<int> wall_spring_node;
  std::vector<double> wall_spring, wall_spring_modulus_at_node;
  // Column 0 the anchor member or pile a, column 1 pile b.
  std::array<std::vector<int>, 2> anchor_spring_node;
  std::array<std::vector<double>, 2> anchor_spring, anchor_spring_modulus_at_node;
  std::vector<int> embedded_load_piece;

  // Working arrays of the analysis, sized to the model once its size is checked.
  std::vector<double> displacement, previous_displacement, load_vector;
  // Analyses whose spring iteration was still moving when the limit accepted it,
  // and the last of them: its embedment and its largest change with the node.
  int unsettled_analyses = 0;
  double unsettled_embedment = 0;
  Change unsettled_change;
  ColumnMatrix stiffness_matrix, system_matrix;
  std::vector<std::array<double, 16>> beam_element_matrix;   // per element, column after column
  std::vector<std::array<double, 36>> frame_element_matrix;  // per pile element e' = e - wall elements
  std::vector<std::array<double, 5>> fixed_end_forces;       // F1, M1, F2, M2 at 1 .. 4
  std::vector<std::array<double, 7>> element_end_forces;     // components 1 .. 6

  // Number of wall nodes and wall elements.
  int wall_node_count() const { return upper_element_count + embedded_element_count + 1; }
  int wall_element_count() const { return upper_element_count + embedded_element_count; }
  // Degree of freedom of the horizontal displacement of a node.
  int horizontal_dof(int node) const {
    if (model_type == 3 && node > wall_node_count()) return 3 * node - wall_node_count() - 2;
    return 2 * node - 1;
  }
};

}  // namespace kpz::framesol
