#include "frame/common/readers.h"

#include "engines/kit/handover/doatsu_ecj.h"
#include "platform/numfmt.h"

namespace kpz::frame {
namespace {

// A count line and as many lines of one number each.
int read_number_list(HandoverFile& file, int* numbers, int capacity, int minimum = 0) {
  const int n = file.count(capacity, minimum);
  for (int i = 0; i < n; ++i) numbers[i] = file.values().integer();
  return n;
}

// A count line and as many rows of width reals each.
template <int Width>
int read_real_rows(HandoverFile& file, double (*rows)[Width]) {
  const int n = file.count(kMaxPipeRows);
  for (int i = 0; i < n; ++i) {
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

void read_triple(HandoverFile& file, double (&values)[3]) {
  ValueLine line = file.values();
  for (double& value : values) value = line.real();
}

ReactionLoadPoint read_load_point(HandoverFile& file) {
  ValueLine line = file.values();
  ReactionLoadPoint point{};
  point.level = line.real();
  point.intensity = line.real();
  for (double& value : point.others) value = line.real();
  return point;
}

// The last line of both anchor-pile blocks: width values and width_factor.
void read_width_line(HandoverFile& file, AnchorPileValues& pile) {
  ValueLine line = file.values();
  pile.width = line.real();
  line.skip(1);
  pile.width_factor[0] = line.real();
  pile.width_factor[1] = line.real();
}

void read_corrosion_line(ValueLine line, AnchorPileValues& pile) {
  pile.corrosion_factors[0] = line.real();
  pile.corrosion_factors[1] = line.real();
  pile.corrosion_third = line.real();
}

void read_section_line(ValueLine line, AnchorPileValues& pile) {
  line.skip(3);
  pile.section_modulus = line.real();
  pile.moment_of_inertia = line.real();
}

void read_per_situation(ValueLine line, double (&values)[2], int skipped = 0) {
  line.skip(skipped);
  values[0] = line.real();
  values[1] = line.real();
}

}  // namespace

void read_cecjdata(HandoverFile& file, FrameBuildState& s) {
  s.result_path = file.line();
  std::string lines[35];
  for (int i = 1; i <= 34; ++i) lines[i] = file.line();
  double v[35] = {};
  for (int i = 1; i <= 34; ++i) v[i] = parse_double_prefix(lines[i]);
  auto integer = [&](int i) { return static_cast<int>(parse_long_prefix(lines[i])); };

  s.front_method = integer(1) + 1;
  s.front_k_source = 0;
  s.front_n = 0.0;
  if (s.front_method == 1 || s.front_method == 2) {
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
    s.anchor_k_method = (integer(21) != 0) + 1;
    s.anchor_k = v[22];
    s.anchor_n = s.anchor_method == 1 ? v[23] : v[24];
  }
  s.anchor_reduce = integer(25);
  s.slab_moment_of_inertia = v[26];
  s.tie_young_modulus = v[27] < 0.001 ? 200.0 : v[27];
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
  const kit::handover::DoatsuEcjFile doatsu = kit::handover::read_doatsu_ecj(file.lines());
  s.situation_count = doatsu.header.situations;
  s.traction_flag = doatsu.header.traction_flag;
  s.superstructure_top_level = doatsu.header.superstructure_top;
  // Two cases (sub-case 0 and 1) per situation, situation by situation.
  if (s.situation_count < 1 || s.situation_count > kMaxSituations) file.refuse();
  if (doatsu.cases.size() < static_cast<std::size_t>(2 * s.situation_count)) file.refuse();
  for (int situation = 0; situation < s.situation_count; ++situation)
    for (int sub = 0; sub < 2; ++sub) {
      const kit::handover::DoatsuEcjCase& c = doatsu.cases[2 * situation + sub];
      s.pairs[situation][sub] = {c.pressure_above, c.pressure_below, c.residual_water, c.unit_weight,
                                 c.active_coefficient};
    }
}

void read_neire_ecj_header(HandoverFile& file, FrameBuildState& s) {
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
  ValueLine first = file.values();
  t.row_count = first.integer();
  t.tie_reaction = first.real();
  t.seabed_reaction = first.real();
  t.third_value = first.real();
  ValueLine second = file.values();
  for (double& total : t.totals) total = second.real();
  t.extra_rows = second.integer();
  if (t.row_count < 0 || t.extra_rows < 0 || t.row_count > kMaxReactionRows - t.extra_rows) file.refuse();
  for (int r = 0; r < t.row_count + t.extra_rows; ++r) {
    ReactionRow& row = t.rows[r];
    ValueLine head = file.values();
    row.layer_kind = head.integer();
    row.point_force = head.real();
    row.point_moment = head.real();
    row.upper = read_load_point(file);
    if (r != t.row_count) row.lower = read_load_point(file);
  }
}

void read_neire_ecj_other_forces(HandoverFile& file, OtherForceTable& t) {
  t.force_count = file.count(kMaxOtherForces);
  for (int i = 0; i < t.force_count; ++i) {
    OtherForce& force = t.forces[i];
    ValueLine line = file.values();
    force.level = line.real();
    force.values[0] = line.real();
    force.values[1] = line.real();
    force.horizontal_force = line.real();
    force.values[2] = line.real();
    store_name(file.line(), force.name, kForceNameBytes);
  }
  if (t.force_count > 0) read_pair(file, t.total_moment, t.total_force);
}

void read_neire_ecj_section(HandoverFile& file, WallSection& w) {
  ValueLine first = file.values();
  w.case_code = first.integer();
  w.section_class = first.integer();
  w.added = first.integer();
  file.skip(2);
  ValueLine fourth = file.values();
  fourth.skip(2);
  w.toe_level = fourth.real();
  w.max_moment[0] = fourth.real();
  w.max_moment[1] = fourth.real();
  ValueLine fifth = file.values();
  fifth.skip(3);
  fifth.skip(2);
  for (double& value : w.corrosion) value = fifth.real();
  w.catalogue_number = file.values().integer();
  store_name(file.line(), w.name, kSectionNameBytes);
  ValueLine eighth = file.values();
  eighth.skip(5);
  w.moment_of_inertia = eighth.real();
  w.section_modulus = eighth.real();
  file.skip(3);
  read_per_situation(file.values(), w.yield_stress);
  file.skip(1);
  w.young_modulus = file.values().real();
  file.skip(2);
}

void read_hikae_ecj_header(HandoverFile& file, FrameBuildState& s) {
  ValueLine first = file.values();
  s.anchorage_type = first.integer();
  s.short_pile_flag = first.integer();
  s.tie_share_width_flag = first.integer();
  s.tie_spacing = first.real();
  s.sheet_piles_per_tie = first.integer();
  s.anchor_section_kind = first.integer();
  s.anchor_table_switch = first.integer();
  s.tie_rod_flag = first.integer();
  s.tie_material = first.integer();
  s.anchor_selection_count = read_number_list(file, s.anchor_selection, kMaxSelections);
  s.anchor_added_selection_count = read_number_list(file, s.anchor_added_selection, kMaxSelections);
  s.anchor_pipe_row_count = read_real_rows<6>(file, s.anchor_pipe_rows);
  s.anchor_h_row_count = read_real_rows<7>(file, s.anchor_h_rows);
  read_pair(file, s.anchor_reduction[0], s.anchor_reduction[1]);
  // -1 selects every tie rod of the table.
  s.tie_selection_count = read_number_list(file, s.tie_selection, kMaxTieSelections, -1);
  read_pair(file, s.tie_service_life, s.tie_corrosion_rate);
  read_triple(file, s.tie_analysis_factor);
  read_triple(file, s.tie_yield_factor);
  for (auto& yield : s.tie_rod_yield) read_pair(file, yield[0], yield[1]);
  ValueLine widths = file.values();
  s.ground_width = widths.real();
  s.anchorage_width = widths.real();
  s.inertia_reduction = widths.real();
  s.modulus_reduction = widths.real();
  if (s.anchorage_type == 0) s.anchor_pile_width = file.values().real();
}

void read_hikae_ecj_chang(HandoverFile& file, ChangAnchorData& d) {
  AnchorPileValues& p = d.pile;
  ValueLine first = file.values();
  first.skip(2);
  p.section_kind = first.integer();
  ValueLine second = file.values();
  second.skip(1);
  p.head_level = second.real();
  file.skip(4);
  ValueLine seventh = file.values();
  seventh.skip(5);
  d.pile_width = seventh.real();
  read_corrosion_line(file.values(), p);
  store_name(file.line(), p.name, kSectionNameBytes);
  ValueLine tenth = file.values();
  tenth.skip(6);
  d.beta_moment_of_inertia = tenth.real();
  read_section_line(file.values(), p);
  read_per_situation(file.values(), p.max_moment, 7);
  file.skip(1);
  read_per_situation(file.values(), p.factor);
  file.skip(2);
  read_per_situation(file.values(), p.yield_stress);
  file.skip(4);
  read_per_situation(file.values(), p.length_below_tie);
  file.skip(1);
  ValueLine line24 = file.values();
  line24.skip(2);
  p.toe_level = line24.real();
  ValueLine line25 = file.values();
  line25.skip(3);
  p.young_modulus = line25.real();
  read_width_line(file, p);
}

void read_hikae_ecj_phri(HandoverFile& file, KokenAnchorData& d) {
  AnchorPileValues& p = d.pile;
  ValueLine first = file.values();
  first.skip(2);
  p.section_kind = first.integer();
  ValueLine second = file.values();
  second.skip(1);
  p.head_level = second.real();
  file.skip(2);
  read_corrosion_line(file.values(), p);
  store_name(file.line(), p.name, kSectionNameBytes);
  file.skip(1);
  read_section_line(file.values(), p);
  file.skip(1);
  read_per_situation(file.values(), p.max_moment);
  file.skip(1);
  read_per_situation(file.values(), p.factor);
  file.skip(2);
  read_per_situation(file.values(), p.yield_stress);
  file.skip(4);
  read_per_situation(file.values(), p.length_below_tie);
  file.skip(1);
  ValueLine line22 = file.values();
  line22.skip(2);
  p.toe_level = line22.real();
  ValueLine line23 = file.values();
  line23.skip(3);
  p.young_modulus = line23.real();
  read_width_line(file, p);
}

int read_hikae_ecj_coupled_piles(HandoverFile& file, KumikuiData& d) {
  ValueLine first = file.values();
  first.skip(4);
  d.moments_flag = first.integer();
  ValueLine second = file.values();
  second.skip(3);
  d.head_level = second.real();
  file.skip(1);
  d.table_rows = file.count(kMaxCoupledRows);
  file.skip(1);
  file.skip(2 * d.table_rows);
  file.skip(5);
  for (CoupledPile& pile : d.piles) {
    file.skip(3);
    ValueLine widths = file.values();
    widths.skip(3);
    pile.width = widths.real();
  }
  file.skip(3);
  d.young_modulus = file.values().real();
  file.skip(3);
  for (CoupledPile& pile : d.piles) {
    store_name(file.line(), pile.name, kPileNameBytes);
    pile.length = file.values().real();
    file.skip(2);
    ValueLine angle = file.values();
    angle.skip(1);
    pile.angle = angle.real();
    ValueLine section = file.values();
    section.skip(3);
    pile.inertia = section.real();
    file.skip(4);
    ValueLine area = file.values();
    area.skip(1);
    pile.area = area.real();
    pile.pile_length = area.real();
    file.skip(2);
    read_per_situation(file.values(), pile.force);
    file.skip(2);
    read_per_situation(file.values(), pile.max_moment);
    file.skip(1);
  }
  file.skip(4);
  return 0;
}

void read_hikae_ecj_moment_curve(HandoverFile& file, MomentCurveData& curve) {
  ValueLine first = file.values();
  curve.point_count = first.integer();
  curve.second = first.integer();
  curve.third = first.integer();
  if (curve.point_count < 0 || curve.point_count > kMaxCurveLines - 2) file.refuse();
  for (int i = 0; i < curve.point_count + 2; ++i) {
    ValueLine line = file.values();
    for (double& value : curve.points[i]) value = line.real();
  }
}

void read_hikae_ecj_tail(HandoverFile& file, FrameBuildState& s, bool with_tensions) {
  s.anchorage_distance = file.values().real();
  if (s.tie_rod_flag != 1) {
    s.tie_area = s.tie_area_input;
    return;
  }
  s.tie_area = file.values().real();
  if (with_tensions) read_pair(file, s.tie_tension[0], s.tie_tension[1]);
}

int case_count(const FrameBuildState& s, int situation) {
  return situation == 0 && s.traction_flag == 1 ? 4 : 3;
}

double level_relative_to_datum(const FrameBuildState& s, double x) { return x - s.datum_level; }

}  // namespace kpz::frame
