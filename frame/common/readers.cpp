/*
 * Moves the values of the five input files into the frame state and its records. CECJDATA,
 * PARICAL.DAT and the header of NEIRE.ECJ are read line by line; the other blocks come through the
 * engine kit's layouts, are checked for an early end and for table capacity, and are then copied
 * field by field. Because each reader goes on where the last one stopped in the same file, a
 * reader left out or called twice misplaces everything after it. Some readers also depend on state
 * filled earlier, such as the tie-rod flag for the tail of HIKAE.ECJ.
 */
#include "frame/common/readers.h"

#include <algorithm>

#include "engines/kit/engine.h"
#include "engines/kit/handover/doatsu_ecj.h"
#include "engines/kit/handover/hikae_ecj.h"
#include "engines/kit/handover/hikae_files.h"
#include "engines/kit/handover/neire_files.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::frame {
namespace {

// A count line and as many lines of one number each.
int read_number_list(HandoverFile& file, int* numbers, int capacity, int minimum = 0) {
  // count() has refused anything above capacity, so the loop cannot write past numbers. A count of
  // 0 reads no further line.
  const int n = file.count(capacity, minimum);
  for (int i = 0; i < n; ++i) numbers[i] = file.values().integer();
  return n;
}

// A count line and as many rows of width reals each.
template <int Width>
int read_real_rows(HandoverFile& file, double (*rows)[Width]) {
  const int n = file.count(kMaxPipeRows);
  for (int i = 0; i < n; ++i) {
    // A row shorter than Width is filled up with zeros, because a missing token reads as 0; tokens
    // beyond Width are ignored.
    ValueLine line = file.values();
    for (double& value : rows[i]) value = line.real();
  }
  return n;
}

void read_pair(HandoverFile& file, double& first, double& second) {
  ValueLine line = file.values();
  first = line.real();
  second = line.real();
}

// Does no bounds check: the caller must have made sure that from holds at most N entries, as
// read_hikae_ecj_header does before its first copy. Entries of to beyond the returned count keep
// their old values.
template <class T, std::size_t N>
int copy_list(const std::vector<T>& from, T (&to)[N]) {
  std::copy(from.begin(), from.end(), to);
  return static_cast<int>(from.size());
}

void copy_pair(const double* from, double (&to)[2]) {
  to[0] = from[0];
  to[1] = from[1];
}

// The first two values form the factor pair; the third is kept in a field of its own.
void copy_corrosion(const double* line, AnchorPileValues& pile) {
  pile.corrosion_factors[0] = line[0];
  pile.corrosion_factors[1] = line[1];
  pile.corrosion_third = line[2];
}

// The last line of both anchor-pile blocks: width values and width_factor.
void copy_widths(const double* line, AnchorPileValues& pile) {
  // line[1] is not carried over, so the factor pair starts at index 2.
  pile.width = line[0];
  pile.width_factor[0] = line[2];
  pile.width_factor[1] = line[3];
}

// DOATSU.ECJ holds the header and, for each situation, two cases of a line of
// three values and a line of two, nothing more. A line doubled or lost would
// shift unit weights, coefficients and pressures into each other's places:
// loads so far off that every trial of the sections and of the embedment runs
// to its limit. Refused with the line and what it holds.
void check_doatsu_layout(kit::LineReader lines, const std::string& name, int situation_count) {
  // One header line and four lines per situation: two situations give 1 + 4 * 2 = 9.
  const int data_lines = 1 + 4 * situation_count;
  int data_line = 0;
  for (std::string line; kit::read_line_skipping_comments(lines, line);) {
    kit::strip_newline(line);
    // A carriage return left after a blank would be counted as one more value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    int values = 0;
    // Counts the runs of characters between blanks. Only the space separates values here.
    for (std::size_t i = 0; i < line.size();) {
      while (i < line.size() && line[i] == ' ') ++i;
      if (i == line.size()) break;
      ++values;
      while (i < line.size() && line[i] != ' ') ++i;
    }
    const std::string where = "(ERROR)-データファイル(" + name + ")の" + std::to_string(lines.line_number()) +
                              "行目";
    ++data_line;
    if (data_line > data_lines) {
      // Blank lines after the last expected line are harmless and passed over. A blank line before
      // that point counts as a data line with 0 values and is refused below.
      if (values == 0) continue;
      kit::stop_with_error(where + "は余分な行です: " + from_cp932_lossy(line));
    }
    const int expected = data_line == 1 || data_line % 2 == 0 ? 3 : 2;
    if (values != expected)
      kit::stop_with_error(where + "の値の数が違います(" + std::to_string(expected) + "個のところ" +
                           std::to_string(values) + "個): " + from_cp932_lossy(line));
  }
}

}  // namespace

void read_cecjdata(HandoverFile& file, FrameBuildState& s) {
  s.result_path = file.line();
  // Index 0 stays unused, so that lines[i] and v[i] are the i-th line after the result path.
  std::string lines[35];
  double v[35] = {};
  for (int i = 1; i <= 34; ++i) {
    lines[i] = file.line();
    // The line is read as a real even where only the integer is used later, so each of the 34
    // lines has to hold a number.
    v[i] = kit::file_real(file.lines(), lines[i]);
  }
  auto integer = [&](int i) { return static_cast<int>(parse_long_prefix(lines[i])); };

  // The file counts methods from 0, the state from 1: a 0 in the file becomes method 1.
  s.front_method = integer(1) + 1;
  s.front_k_source = 0;
  s.front_n = 0.0;
  if (s.front_method == 1 || s.front_method == 2) {
    // Any nonzero entry gives source 2, and 0 gives 1. The 0 set above remains for the other
    // methods, which have no such choice.
    s.front_k_source = (integer(3) != 0) + 1;
    s.front_k = v[4];
    s.front_n = s.front_method == 1 ? v[5] : v[6];
  } else {
    s.front_k = v[2] * 1000.0;
  }
  s.front_reduce = integer(7);

  s.anchor_method = integer(8) + 1;
  s.anchor_n = 0.0;
  if (s.anchor_method == 3) {
    s.anchor_k_method = integer(9) + 1;
    s.anchor_k = v[10];
    // Each method that needs an N value has its own line for it. For the others anchor_n keeps the
    // 0.0 set above.
    switch (s.anchor_k_method) {
      case 2: s.anchor_n = v[11]; break;
      case 3: s.anchor_n = v[12]; break;
      case 4: s.anchor_n = v[13]; break;
      case 7: s.anchor_n = v[14]; break;
      case 8: s.anchor_n = v[15]; break;
      default: break;
    }
    s.anchor_cohesion = v[16];
    s.anchor_e0 = v[17];
    s.given_bh = v[18];
    s.alpha_persistent = v[19];
    s.alpha_variable = v[20];
  } else {
    // Outside method 3 only two ways exist: 0 gives 1, anything else gives 2. The cohesion, E0 and
    // the other values of method 3 are left untouched in the state.
    s.anchor_k_method = (integer(21) != 0) + 1;
    s.anchor_k = v[22];
    s.anchor_n = s.anchor_method == 1 ? v[23] : v[24];
  }
  s.anchor_reduce = integer(25);
  s.slab_moment_of_inertia = v[26];
  // An entry below 0.001, such as 0 for a field left open, is replaced by 200.0; 205 would stay
  // 205.
  s.tie_young_modulus = v[27] < 0.001 ? 200.0 : v[27];
  // Kept apart from tie_area, because read_hikae_ecj_tail decides later which area applies.
  s.tie_area_input = v[28];
  s.dr_option = integer(29);
  s.embedded_pattern = integer(30);
  s.seabed_option = integer(31);
  s.k0 = v[32];
  s.embedment_rule = integer(33);
  s.section_state_option = integer(34);
}

void read_parical_dat(HandoverFile& file, FrameBuildState& s) {
  file.line();  // the proposed-model flag
  s.DelDD = file.line_real();
  s.TLEM = file.line_real();
  s.TLERF = file.line_real();
  s.initial_embedment_ratio = file.line_real();
}

void read_doatsu_ecj(HandoverFile& file, FrameBuildState& s) {
  // Taken before the layout reader advances the file, so that check_doatsu_layout can go through
  // the same lines again from the header.
  const kit::LineReader unread = file.lines();
  const kit::handover::DoatsuEcjFile doatsu = kit::handover::read_doatsu_ecj(file.lines());
  s.situation_count = doatsu.header.situations;
  s.traction_flag = doatsu.header.traction_flag;
  s.superstructure_top_level = doatsu.header.superstructure_top;
  // Two cases (sub-case 0 and 1) per situation, situation by situation.
  if (s.situation_count < 1 || s.situation_count > kMaxSituations) file.refuse();
  if (doatsu.cases.size() < static_cast<std::size_t>(2 * s.situation_count)) file.refuse();
  check_doatsu_layout(unread, file.name(), s.situation_count);
  for (int situation = 0; situation < s.situation_count; ++situation)
    for (int sub = 0; sub < 2; ++sub) {
      // The cases lie in one flat list: situation 1, sub-case 1 is entry 2 * 1 + 1 = 3. The size
      // test above covers the highest index.
      const kit::handover::DoatsuEcjCase& c = doatsu.cases[2 * situation + sub];
      s.pairs[situation][sub] = {c.pressure_above, c.pressure_below, c.residual_water, c.unit_weight,
                                 c.active_coefficient};
    }
}

void read_neire_ecj_header(HandoverFile& file, FrameBuildState& s) {
  // The order of these calls is the order of the tokens on the line; exchanging two of them
  // exchanges their values without any message.
  ValueLine first = file.values();
  s.embedment_method = first.integer();
  s.front_kind = first.integer();
  s.front_table_switch = first.integer();
  s.tie_level = first.real();
  read_pair(file, s.front_factor[0], s.front_factor[1]);
  s.front_selection_count = read_number_list(file, s.front_selection, kMaxSelections);
  s.front_added_selection_count = read_number_list(file, s.front_added_selection, kMaxSelections);
  s.front_pipe_row_count = read_real_rows<6>(file, s.front_pipe_rows);
  ValueLine last = file.values();
  s.front_corrosion_switch = last.integer();
  s.front_significant_digits = last.integer();
  s.front_reduction[0] = last.real();
  s.front_reduction[1] = last.real();
}

void read_neire_ecj_reactions(HandoverFile& file, ReactionLoadTable& t) {
  namespace neire = kit::handover::neire;
  kit::handover::LayoutReader io(file.lines());
  neire::ReactionBlock b;
  neire::reaction_block(io, b);
  // The regular rows and the closing row (its upper end only) must fit the table.
  if (io.ended() || b.row_count < 0 || b.row_count > kMaxReactionRows - 1) file.refuse();
  t.row_count = b.row_count;
  t.tie_reaction = b.tie_reaction;
  t.seabed_reaction = b.bottom_reaction;
  t.third_value = b.top_term;
  std::copy(std::begin(b.totals), std::end(b.totals), t.totals);
  t.extra_rows = b.closing_flag;
  auto point = [](const neire::RowEnd& end) {
    return ReactionLoadPoint{end.level, end.pressure, {end.resultant, end.lever_arm, end.moment}};
  };
  // Runs over the rows the layout delivered rather than over row_count, so that a closing row
  // among them is copied as well.
  for (std::size_t r = 0; r < b.rows.size(); ++r) {
    const neire::ReactionRow& from = b.rows[r];
    t.rows[r] = {from.layer_kind, from.point_force, from.point_moment, point(from.upper), point(from.lower)};
  }
}

void read_neire_ecj_other_forces(HandoverFile& file, OtherForceTable& t) {
  namespace neire = kit::handover::neire;
  kit::handover::LayoutReader io(file.lines());
  neire::OtherForceBlock b;
  neire::other_force_block(io, b);
  // Tested before force_count is set, since the loop below writes into the fixed array t.forces.
  if (io.ended() || b.forces.size() > kMaxOtherForces) file.refuse();
  t.force_count = static_cast<int>(b.forces.size());
  for (int i = 0; i < t.force_count; ++i) {
    const neire::OtherForce& from = b.forces[i];
    OtherForce& force = t.forces[i];
    force.level = from.level;
    // The applied force goes to horizontal_force, while the entered force, lever arm and moment go
    // to values. Mixing up from.force and from.entered_force would compile without a word.
    force.values[0] = from.lever_arm;
    force.values[1] = from.entered_force;
    force.horizontal_force = from.force;
    force.values[2] = from.moment;
    store_name(from.name, force.name, kForceNameBytes);
  }
  t.total_moment = b.total_moment;
  t.total_force = b.total_force;
}

void read_neire_ecj_section(HandoverFile& file, WallSection& w) {
  namespace neire = kit::handover::neire;
  kit::handover::LayoutReader io(file.lines());
  neire::SectionBlock b;
  neire::section_block(io, b);
  // Tested before the copies, so that values of a block cut short do not reach the wall section.
  if (io.ended()) file.refuse();
  w.case_code = b.case_code;
  w.section_class = b.pile_kind;
  w.added = b.added;
  w.toe_level = b.toe_level;
  copy_pair(b.mmax, w.max_moment);
  std::copy(std::begin(b.corrosion), std::end(b.corrosion), w.corrosion);
  w.catalogue_number = b.catalogue_row;
  store_name(b.name, w.name, kSectionNameBytes);
  w.moment_of_inertia = b.section_values[5];
  w.section_modulus = b.section_values[6];
  copy_pair(b.design_strength, w.yield_stress);
  w.young_modulus = b.young[0];
}

void read_hikae_ecj_header(HandoverFile& file, FrameBuildState& s) {
  namespace hikae = kit::handover::hikae;
  kit::handover::LayoutReader io(file.lines());
  hikae::EcjHeader h;
  hikae::read_ecj_header(io, h);
  // An anchor pile's width line follows the header.
  if (h.anchorage_type == 0) io.line(s.anchor_pile_width);
  // All list sizes are tested together before anything is copied, since the copies below do not
  // check their targets. A tie selection count of -1 is let through as a special value; -2 and
  // below are refused.
  if (io.ended() || h.chosen_piles.size() > kMaxSelections || h.chosen_added_piles.size() > kMaxSelections ||
      h.pipes.size() > kMaxPipeRows || h.h_sections.size() > kMaxPipeRows ||
      h.tie_selection.size() > kMaxTieSelections || h.tie_selection_count < -1)
    file.refuse();
  s.anchorage_type = h.anchorage_type;
  s.short_pile_flag = h.short_pile_flag;
  s.tie_share_width_flag = h.burden_width_flag;
  s.tie_spacing = h.burden_width;
  s.sheet_piles_per_tie = h.burden_width_piles;
  s.anchor_section_kind = h.anchor_pile_form;
  s.anchor_table_switch = h.u_pile_variety;
  s.tie_rod_flag = h.tie_kind;
  s.tie_material = h.tie_material;
  s.anchor_selection_count = copy_list(h.chosen_piles, s.anchor_selection);
  s.anchor_added_selection_count = copy_list(h.chosen_added_piles, s.anchor_added_selection);
  s.anchor_pipe_row_count = static_cast<int>(h.pipes.size());
  for (std::size_t i = 0; i < h.pipes.size(); ++i) {
    const hikae::PipeSectionLine& p = h.pipes[i];
    // The line supplies five values for a row of six; the last column is set to 0.0.
    const double row[6] = {p.outer_diameter, p.thickness, p.constant, p.inertia, p.modulus, 0.0};
    std::copy(std::begin(row), std::end(row), s.anchor_pipe_rows[i]);
  }
  s.anchor_h_row_count = static_cast<int>(h.h_sections.size());
  for (std::size_t i = 0; i < h.h_sections.size(); ++i) {
    const hikae::HSectionLine& p = h.h_sections[i];
    // Six values for a row of seven, again with 0.0 in the last column.
    const double row[7] = {p.h, p.b, p.t1, p.t2, p.inertia, p.modulus, 0.0};
    std::copy(std::begin(row), std::end(row), s.anchor_h_rows[i]);
  }
  // HIKAE.ECJ has a single reduction for added piles, which fills both entries.
  s.anchor_reduction[0] = s.anchor_reduction[1] = h.added_pile_reduction;
  // A negative count is kept as it is, and the selection list is then not copied; code that loops
  // over the list must allow for -1.
  s.tie_selection_count = h.tie_selection_count < 0 ? h.tie_selection_count : copy_list(h.tie_selection, s.tie_selection);
  s.tie_service_life = h.tie_service_life;
  s.tie_corrosion_rate = h.tie_corrosion_rate;
  std::copy(h.tie_analysis_factor.begin(), h.tie_analysis_factor.end(), s.tie_analysis_factor);
  std::copy(h.tie_yield_factor.begin(), h.tie_yield_factor.end(), s.tie_yield_factor);
  // Turns two lists, small and large rods, into one table with a row per entry c and the rod size
  // as column.
  for (int c = 0; c < 3; ++c) {
    s.tie_rod_yield[c][0] = h.rod_yield_small[c];
    s.tie_rod_yield[c][1] = h.rod_yield_large[c];
  }
  s.ground_width = h.ground_effective_width;
  s.anchorage_width = h.anchorage_effective_width;
  s.inertia_reduction = h.reduction_i;
  s.modulus_reduction = h.reduction_z;
}

void read_hikae_ecj_chang(HandoverFile& file, ChangAnchorData& d, MomentCurveData* const (&curves)[6]) {
  const kit::handover::HikaeChangBlock b = kit::handover::read_hikae_ecj_chang(file.lines());
  if (b.ended) file.refuse();
  AnchorPileValues& p = d.pile;
  p.section_kind = b.codes[2];
  p.head_level = b.levels[1];
  d.pile_width = b.kh_inputs[4];
  copy_corrosion(b.corrosion, p);
  store_name(b.name, p.name, kSectionNameBytes);
  // This inertia comes from another line than the pile's own moment_of_inertia below; the two must
  // not be merged.
  d.beta_moment_of_inertia = b.sections[6];
  p.section_modulus = b.reduced[3];
  p.moment_of_inertia = b.reduced[4];
  // Takes ratios[7] and ratios[8] as the pair.
  copy_pair(&b.ratios[7], p.max_moment);
  copy_pair(b.per_case[1], p.factor);
  copy_pair(b.per_case[4], p.yield_stress);
  copy_pair(b.lengths, p.length_below_tie);
  p.toe_level = b.ends[2];
  p.young_modulus = b.slopes[3];
  copy_widths(b.widths, p);
  for (int i = 0; i < 6; ++i) {
    const kit::handover::HikaeMomentCurve& c = b.curves[i];
    // The limit stays two below kMaxCurveLines, and the loop below is bounded by the points
    // delivered, not by count.
    if (c.count < 0 || c.count > kMaxCurveLines - 2) file.refuse();
    MomentCurveData& curve = *curves[i];
    curve.point_count = c.count;
    curve.second = c.second;
    curve.third = c.third;
    for (std::size_t j = 0; j < c.points.size(); ++j)
      std::copy(c.points[j].begin(), c.points[j].end(), curve.points[j]);
  }
}

void read_hikae_ecj_phri(HandoverFile& file, KokenAnchorData& d) {
  const kit::handover::HikaePhriBlock b = kit::handover::read_hikae_ecj_phri(file.lines());
  if (b.ended) file.refuse();
  AnchorPileValues& p = d.pile;
  p.section_kind = b.codes[2];
  p.head_level = b.levels[1];
  copy_corrosion(b.corrosion, p);
  store_name(b.name, p.name, kSectionNameBytes);
  p.section_modulus = b.reduced[3];
  p.moment_of_inertia = b.reduced[4];
  copy_pair(b.per_case[0], p.max_moment);
  copy_pair(b.per_case[2], p.factor);
  copy_pair(b.per_case[5], p.yield_stress);
  copy_pair(b.lengths, p.length_below_tie);
  p.toe_level = b.ends[2];
  p.young_modulus = b.slopes[3];
  copy_widths(b.widths, p);
}

// The result is 0 whenever the function returns; a block cut short or a layer count out of range
// ends the run instead.
int read_hikae_ecj_coupled_piles(HandoverFile& file, KumikuiData& d) {
  const kit::handover::HikaeCoupledBlock b = kit::handover::read_hikae_ecj_coupled(file.lines());
  if (b.ended || b.layer_count < 0 || b.layer_count > kMaxCoupledRows) file.refuse();
  d.moments_flag = b.methods[1];
  d.head_level = b.cap[3];
  d.table_rows = b.layer_count;
  d.young_modulus = b.young[0];
  copy_pair(b.gamma_i, d.factor);
  for (int i = 0; i < 2; ++i) {
    const kit::handover::HikaeCoupledPile& from = b.piles[i];
    CoupledPile& pile = d.piles[i];
    store_name(from.name, pile.name, kPileNameBytes);
    // length takes the toe value of the layout, while pile_length further down takes areas[2].
    // They are separate inputs despite their similar names.
    pile.length = from.toe;
    pile.angle = from.angle;
    // Inertia is entry 3 and section modulus entry 2, the reverse of the order in which the fields
    // are set here.
    pile.inertia = from.section[3];
    pile.section_modulus = from.section[2];
    copy_pair(from.design_strength, pile.yield_stress);
    // The width stands in the kh block, not in the pile block; both are indexed by the same pile
    // i.
    pile.width = b.kh[i].e0_widths[3];
    pile.area = from.areas[1];
    pile.pile_length = from.areas[2];
    copy_pair(from.forces, pile.force);
    copy_pair(from.design_moment, pile.max_moment);
  }
  return 0;
}

// Needs tie_rod_flag from the header of HIKAE.ECJ and tie_area_input from CECJDATA, so both must
// have been read before. The flag also tells the layout which lines to expect.
void read_hikae_ecj_tail(HandoverFile& file, FrameBuildState& s, bool with_tensions) {
  const kit::handover::HikaeEcjTail t = kit::handover::read_hikae_ecj_tail(file.lines(), s.tie_rod_flag, with_tensions);
  if (t.ended) file.refuse();
  s.anchorage_distance = t.distance;
  // With flag 1 the area comes from the line just read; with any other value the CECJDATA entry is
  // used.
  s.tie_area = s.tie_rod_flag == 1 ? t.rod_area : s.tie_area_input;
  // The copy is made in both modes, but the pair comes from a line of the file only when
  // with_tensions is set.
  copy_pair(t.tension, s.tie_tension);
}

// The number includes case 0, which has no lines in the file: 4 means cases 1 to 3 are read, 3
// means cases 1 and 2. Only situation 0 with the traction flag at 1 has the additional case.
int case_count(const FrameBuildState& s, int situation) {
  return situation == 0 && s.traction_flag == 1 ? 4 : 3;
}

// With datum_level at -10.0, a level of 2.0 gives 12.0. caldata_text sets datum_level, so a call
// before it measures from whatever the state held until then.
double level_relative_to_datum(const FrameBuildState& s, double x) { return x - s.datum_level; }

}  // namespace kpz::frame
