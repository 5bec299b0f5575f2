/*
 * Turns the solved model into text: the end forces are reduced to maxima, joined with the
 * displacements and loads into lines, and written to a file whose name and table style both come
 * from the title. write_results drives this and must first rescale the anchorage forces in the
 * model, because the OUTPUT listing and the result file both read them afterwards. The tie force
 * is worked out from displacements, so that rescaling does not touch it. A result file that cannot
 * be written stops the run, while a failed listing is just printed.
 */
#include "frame/framesol/results.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/fortran_number.h"
#include "platform/numfmt.h"
#include "platform/text_tools.h"
#include "platform/textio.h"

namespace kpz::framesol {

namespace {

std::string field(double value) { return format_fortran_e(value); }
std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The title without trailing blanks.
std::string_view title_text(const FrameModel& m) {
  std::string_view title = m.title;
  return title.substr(0, title.find_last_not_of(' ') + 1);
}

// The strict conversion fails on bytes that are not valid CP932, and such a title, like an empty
// one, stops the run. The message uses the lossy conversion so that the title can still be shown.
std::filesystem::path path_from_title(const std::string& cp932) {
  auto utf8 = from_cp932(cp932);
  if (!utf8 || utf8->empty()) stop_run("結果ファイル名が不正です。(" + from_cp932_lossy(cp932) + ")");
  return std::filesystem::path(*utf8);
}

double horizontal(const FrameModel& m, int node) { return m.displacement[m.horizontal_dof(node)]; }

// The anchorage forces of the result file: per tie for type 1, per pile pair for
// type 3 with the axial force at end i in the pile's own sense.
void convert_anchorage_forces(FrameModel& m) {
  // The solver works per metre of wall, so multiplying by the tie spacing gives the force on one
  // tie or pile pair. Type 2 matches neither branch and stays per metre.
  const double w = m.tie_spacing;
  for (int e = m.wall_element_count() + 1; e <= m.element_count; ++e) {
    auto& f = m.element_end_forces[e];
    if (m.model_type == 1) {
      for (int k = 1; k <= 4; ++k) f[k] *= w;
    } else if (m.model_type == 3) {
      for (int k = 1; k <= 6; ++k) f[k] *= w;
      // The local matrix yields f[1] = EA/L·(ui - uj) and f[4] = EA/L·(uj - ui), equal and
      // opposite. After the sign change both ends of a pile element are positive in tension.
      f[1] = -f[1];
    }
  }
}

// Largest magnitudes: m1 and m2 are moments of the upper and embedded wall, ma and mb moments of
// the anchorage, na and nb axial forces of the two piles. mb, na and nb stay 0 unless the model is
// type 3.
struct Maxima {
  double m1 = 0, m2 = 0, ma = 0, mb = 0, na = 0, nb = 0;
};

// Larger magnitude of two end components over a range of elements.
double largest(const FrameModel& m, int first, int last, int k1, int k2) {
  // Starting from 0 makes an empty range, where last is below first, give 0.
  double value = 0;
  for (int e = first; e <= last; ++e)
    value = std::max({value, std::fabs(m.element_end_forces[e][k1]), std::fabs(m.element_end_forces[e][k2])});
  return value;
}

Maxima maxima(const FrameModel& m) {
  Maxima x;
  const int upper = m.upper_element_count, wall = m.wall_element_count();
  x.m1 = largest(m, 1, upper, 2, 4);
  x.m2 = largest(m, upper + 1, wall, 2, 4);
  if (m.model_type != 3) {
    // Beam elements hold four end components with the moments at 2 and 4; pile elements hold six,
    // with the axial forces at 1 and 4 and the moments at 3 and 6.
    x.ma = largest(m, wall + 1, m.element_count, 2, 4);
  } else {
    const int last_a = wall + m.pile_a_element_count;
    x.ma = largest(m, wall + 1, last_a, 3, 6);
    x.na = largest(m, wall + 1, last_a, 1, 4);
    x.mb = largest(m, last_a + 1, m.element_count, 3, 6);
    x.nb = largest(m, last_a + 1, m.element_count, 1, 4);
  }
  return x;
}

// The leading values have no labels, so a reader must find them by position, which depends on the
// model: six lines for types 1 and 2, nine for type 3, and one more in front when trial_mode is
// above 0. An empty line ends them.
std::vector<std::string> result_lines(const FrameModel& m, bool commas) {
  std::vector<std::string> lines;
  const Maxima x = maxima(m);
  const double u1 = std::fabs(m.displacement[1]);
  // The horizontal entry of the first node after the wall. It is the same in both numberings: with
  // W wall nodes, 2(W+1)-1 and 3(W+1)-W-2 both give 2W+1.
  const double u2 = std::fabs(m.displacement[2 * m.wall_node_count() + 1]);
  if (m.trial_mode > 0) lines.push_back(field(m.embedment));
  for (double v : {x.m1, x.m2, u1, tie_force(m), x.ma}) lines.push_back(field(v));
  if (m.model_type == 3) lines.push_back(field(x.mb));
  lines.push_back(field(u2));
  if (m.model_type == 3) {
    lines.push_back(field(x.na));
    lines.push_back(field(x.nb));
  }
  lines.push_back("");

  // With commas each value is followed by one, the last included, so data rows end in a comma
  // although the headers do not.
  auto row = [commas](std::initializer_list<double> values) {
    std::string text;
    for (double v : values) text += field(v) + (commas ? "," : "");
    return text;
  };
  const std::string wall_header =
      commas ? "h(m),U(m),M(kN・m)" : blanks(7) + "h(m)" + blanks(11) + "U(m)" + blanks(8) + "M(kN・m)";
  const std::string pile_header = commas ? "h(m),U(m),N(kN),M(kN・m)"
                                         : blanks(7) + "h(m)" + blanks(11) + "U(m)" + blanks(10) + "N(kN)" +
                                               blanks(8) + "M(kN・m)";
  // A beam line: the upper node of every element, then the lower node of the last.
  auto beam_rows = [&](int first, int last) {
    for (int e = first; e <= last; ++e) {
      const int n = m.element_node_i[e];
      lines.push_back(row({m.node_level[n], horizontal(m, n), -m.element_end_forces[e][2]}));
    }
    const int n = m.element_node_j[last];
    lines.push_back(row({m.node_level[n], horizontal(m, n), -m.element_end_forces[last][4]}));
  };
  // Relies on convert_anchorage_forces having run: f[1] already has the sign of f[4], so both are
  // printed as they stand.
  auto pile_rows = [&](int first, int last) {
    for (int e = first; e <= last; ++e) {
      const int n = m.element_node_i[e];
      const auto& f = m.element_end_forces[e];
      lines.push_back(row({m.node_level[n], horizontal(m, n), f[1], f[3]}));
    }
    const int n = m.element_node_j[last];
    const auto& f = m.element_end_forces[last];
    lines.push_back(row({m.node_level[n], horizontal(m, n), f[4], f[6]}));
  };

  const int wall = m.wall_element_count();
  lines.push_back(wall_header);
  beam_rows(1, wall);
  lines.push_back("");
  // The model keeps point loads per metre of wall; the spacing brings them to kN per tie in this
  // table.
  if (m.point_load_count > 0) {
    lines.push_back(commas ? "h(m),P(kN)" : blanks(7) + "h(m)" + blanks(8) + "P(kN)");
    for (int k = 1; k <= m.point_load_count; ++k)
      lines.push_back(row({m.point_load_level[k], m.point_load_value[k] * m.tie_spacing}));
    lines.push_back("");
  }
  lines.push_back(commas ? "h(m),f(kN/m2)" : blanks(7) + "h(m)" + blanks(8) + "f(kN/m2)");
  // Two rows per piece, top and bottom, so that a jump in intensity between neighbouring pieces
  // shows as two values at one level.
  for (int k = 1; k <= m.load_piece_count; ++k) {
    lines.push_back(row({m.load_piece_top_level[k], m.load_piece_top_intensity[k]}));
    lines.push_back(row({m.load_piece_bottom_level[k], m.load_piece_bottom_intensity[k]}));
  }
  lines.push_back("");
  if (m.model_type != 3) {
    lines.push_back(wall_header);
    beam_rows(wall + 1, m.element_count);
  } else {
    const int last_a = wall + m.pile_a_element_count;
    lines.push_back(pile_header);
    pile_rows(wall + 1, last_a);
    lines.push_back("");
    lines.push_back(pile_header);
    pile_rows(last_a + 1, m.element_count);
  }
  return lines;
}

void write_listing(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  const std::string error = write_text_lines(path, lines);
  if (!error.empty()) std::cout << error << std::endl;
}

}  // namespace

// One cosine turns the horizontal length into the tie's own length, the other projects the
// horizontal movement onto the tie. A cosine of 0.8 gives a factor of 0.64. The result is positive
// when the wall node moves further than the anchor node, which stretches the tie.
double tie_force(const FrameModel& m) {
  const double stretch = horizontal(m, m.wall_tie_node) - horizontal(m, m.anchor_tie_node);
  return m.tie_modulus * m.tie_area / m.tie_horizontal_length * m.tie_spacing * stretch * m.tie_cosine * m.tie_cosine;
}

// Keeps the sign of the argument: 9 gives 3 and -9 gives -3.
double signed_sqrt(double x) {
  if (x > 0) return std::sqrt(x);
  if (x < 0) return -std::sqrt(-x);
  return 0.0;
}

std::filesystem::path result_file_path(const FrameModel& m) { return path_from_title(std::string(trim_blanks(m.title))); }

// "CASE1.csv" becomes "CASE1_DD_Mmax_Tie.csv". A title of four characters or fewer leaves an empty
// stem, and the name is then the suffix alone, so the search for a first non-blank below still
// finds one.
std::filesystem::path trial_table_path(const FrameModel& m) {
  const std::string_view title = title_text(m);
  const std::string_view stem = title.size() <= 4 ? std::string_view() : title.substr(0, title.size() - 4);
  const std::string name = std::string(stem.substr(0, stem.find_last_not_of(' ') + 1)) + "_DD_Mmax_Tie.csv";
  return path_from_title(name.substr(name.find_first_not_of(' ')));
}

// The comparison is exact: "csv" and "CSV" match, mixed case such as "Csv" does not.
bool comma_separated_tables(const FrameModel& m) {
  const std::string_view title = title_text(m);
  if (title.size() < 3) return false;
  const std::string_view last = title.substr(title.size() - 3);
  return last == "csv" || last == "CSV";
}

void write_results(FrameModel& m) {
  convert_anchorage_forces(m);
  // Written before the title is turned into a path, so OUTPUT is attempted even when a bad title
  // then stops the run.
  write_listing("OUTPUT", output_listing(m));
  const std::filesystem::path path = result_file_path(m);
  const std::string error = write_text_lines(path, result_lines(m, comma_separated_tables(m)));
  if (!error.empty()) stop_run("結果ファイルが書き込めません。(" + error + ")");
}

void write_trial_table(const FrameModel& m, const std::vector<TrialRow>& rows) {
  write_listing(trial_table_path(m), trial_table_lines(rows));
}

void write_load_listing(const FrameModel& m) { write_listing("FORCE", load_listing(m)); }

void write_reaction_listing(const FrameModel& m, double reaction_depth) {
  write_listing("PREAC", reaction_listing(m, reaction_depth));
}

}  // namespace kpz::framesol
