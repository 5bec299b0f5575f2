/*
 * Turns the lines of HIKAE.SIK into checked records for the chapters and adapts some of them for
 * the shared earth-pressure tables. The methods of SikReader share one file position, so they must
 * be called in the order of the blocks, with the header first because it decides which states and
 * blocks follow. A block is read whole and then tested, and a failed test stops the program before
 * the record reaches a chapter. The title tests look ahead without moving the position, which lets
 * the caller choose the next read.
 */
#include "reports/ancprint/anchorage_data.h"

#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"

namespace kpz::report::anchorage {

// The short-pile flag counts only under type 1: type 1 with flag 0 is a slab, while type 0 stays
// sheet piles whatever the flag says.
AnchorageKind anchorage_kind(const AnchorReportHeader& h) {
  if (h.anchorage_type == 0) return AnchorageKind::SheetPiles;
  if (h.anchorage_type == 1) return h.short_pile_flag == 1 ? AnchorageKind::ShortPiles : AnchorageKind::Slab;
  return AnchorageKind::CoupledPiles;
}

// A code outside 1 to 4 matches no case and falls through to the empty word.
std::string member_word(int tie_kind) {
  switch (static_cast<TieKind>(tie_kind)) {
    case TieKind::Rod: return "タイロッド";
    case TieKind::Bar: return "タイブル";
    case TieKind::Cable: return "タイケーブル";
    case TieKind::Rope: return "タイロープ";
  }
  return "";
}

// Unlike anchorage_states, this drops state 0 in trial mode and takes any switch other than 1 as
// having state 1.
StatePresence member_states(bool trial_mode, int states_switch, int traction_flag) {
  return StatePresence{{!trial_mode, states_switch != 1, traction_flag == 1}};
}

EarthPressureReportHeader earth_pressure_header(const AnchorReportHeader& h) {
  EarthPressureReportHeader out;
  auto& f = out.file;
  f.calc_mode = h.calc_mode;
  f.rounding = h.rounding;
  f.situations = h.situations;
  f.clay_seismic_formula = h.seismic_clay_formula;
  f.clay_seismic_method = 2;
  f.persistent_clay_method = h.persistent_clay_method;
  f.clay_compare_upper = h.seismic_clay_compare_upper;
  f.clay_compare_lower = h.seismic_clay_compare_lower;
  f.residual_water_level = h.residual_water_level;
  f.kh_digits = h.seismic_decimals;
  f.traction_flag = h.traction_flag;
  // Two flags stay apart here: traction_flag says the state exists, this one that the anchorage is
  // designed for it as well.
  out.traction_combined = h.traction_anchorage_flag;
  out.anchorage_tables = true;
  return out;
}

ho::EarthPressureSide earth_pressure_side(const SoilTable& t) {
  ho::EarthPressureSide out;
  out.first_index = t.second_index;
  out.second_index = t.first_index;
  out.wall_friction = t.wall_friction;
  out.slope = t.ground_slope;
  // In the paired values index 0 is the top of the layer and index 1 its bottom.
  for (const hikae::LayerBlockLayer& l : t.layers) {
    ho::EarthPressureLayer a;
    a.soil_type = l.soil_kind;
    a.apparent_kh[0] = l.seismic_top;
    a.apparent_kh[1] = l.seismic_bottom;
    a.top_level = l.top_level;
    a.bottom_level = l.bottom_level;
    a.thickness = l.thickness;
    // The file gives one surcharge per layer, so the top and bottom entries receive the same
    // value.
    a.surcharge[0] = a.surcharge[1] = l.surcharge;
    a.overburden[0] = l.overburden_top;
    a.overburden[1] = l.overburden_bottom;
    a.saturated_unit_weight = l.unit_weight_saturated;
    a.layer_unit_weight = l.unit_weight_used;
    a.friction_angle = l.friction_angle;
    a.wall_angle = l.wall_inclination;
    a.cohesion[0] = l.cohesion_top;
    a.cohesion[1] = l.cohesion_bottom;
    a.coefficient[0] = l.coefficient_top;
    a.coefficient[1] = l.coefficient_bottom;
    a.seismic_angle[0] = l.seismic_angle_top;
    a.seismic_angle[1] = l.seismic_angle_bottom;
    a.term1[0] = l.first_term_top;
    a.term1[1] = l.first_term_bottom;
    a.term2[0] = l.second_term_top;
    a.term2[1] = l.second_term_bottom;
    a.intensity[0] = l.intensity_top;
    a.intensity[1] = l.intensity_bottom;
    a.failure_angle[0] = l.failure_angle_top;
    a.failure_angle[1] = l.failure_angle_bottom;
    out.layers.push_back(a);
  }
  return out;
}

std::string sik_short_text() { return "(ERROR)-報告書データファイル(HIKAE.SIK)のデータが不足しています."; }
std::string sik_over_room_text() { return "(ERROR)-報告書データファイル(HIKAE.SIK)の件数が上限を超えています."; }

std::string sik_out_of_order_text() {
  return "(ERROR)-報告書データファイル(HIKAE.SIK)のタイ材データの位置が正しくありません.";
}

// These flags steer the reading as well as the printing. State 0 is therefore present even in
// trial mode; a wrong flag would make the reader take the next block's lines for this one.
StatePresence anchorage_states(const AnchorReportHeader& h) {
  return StatePresence{{true, h.situations == 2, h.traction_flag == 1 && h.traction_anchorage_flag == 1}};
}

// Called after a block has been read. The early end is tested first, so a file with both faults is
// reported as too short.
void SikReader::check() const {
  if (io_.ended()) kit::stop_with_error(sik_short_text());
  if (io_.over_room()) kit::stop_with_error(sik_over_room_text());
}

AnchorReportHeader SikReader::header() {
  AnchorReportHeader h;
  hikae::read_sik_header(io_, h);
  check();
  return h;
}

TieRodCheck SikReader::tie_rod() {
  TieRodCheck r;
  hikae::read_tie_rod_block(io_, r);
  check();
  return r;
}

TieMemberCheck SikReader::tie_member() {
  TieMemberCheck r;
  hikae::read_other_tie_block(io_, r);
  check();
  return r;
}

// Takes a single record; the report calls it twice, and the front wall's comes first.
WaleCheck SikReader::wale() {
  WaleCheck r;
  hikae::read_wale_block(io_, r);
  check();
  return r;
}

std::string sik_moment_curve_text() {
  return "(ERROR)-報告書データファイル(HIKAE.SIK)のモーメント図データが正しくありません.";
}

kit::handover::HikaeChangBlock SikReader::chang_block() {
  kit::handover::HikaeChangBlock block;
  kit::handover::read_hikae_chang(io_, block);
  check();
  // A moment list holds at most 148 points; the diagram's rows go down the pile.
  for (std::size_t k = 0; k < block.curves.size(); ++k) {
    const kit::handover::HikaeMomentCurve& curve = block.curves[k];
    // The count is tested before the loop below uses it to index the points.
    if (curve.count > kMomentListRoom) kit::stop_with_error(sik_over_room_text());
    // Only the first three lists are tested for order. Equal neighbours pass, so 0.0, 0.5, 0.5 is
    // accepted and 0.0, 0.5, 0.4 stops; the negated comparison also refuses a NaN. Lists of no or
    // one point need no test.
    for (int j = 1; k < 3 && j < curve.count; ++j)
      if (!(curve.points[static_cast<std::size_t>(j)][0] >= curve.points[static_cast<std::size_t>(j - 1)][0]))
        kit::stop_with_error(sik_moment_curve_text());
  }
  return block;
}

kit::handover::HikaePhriBlock SikReader::phri_block() {
  kit::handover::HikaePhriBlock block;
  kit::handover::read_hikae_phri(io_, block);
  check();
  return block;
}

kit::handover::HikaePhriProtrusionBlock SikReader::phri_protrusion(const AnchorReportHeader& h) {
  const StatePresence states = anchorage_states(h);
  kit::handover::HikaePhriProtrusionBlock block;
  // Each present state adds two groups: the persistent state alone asks for 2, all three states
  // for 6.
  kit::handover::read_hikae_phri_protrusion(io_, block, 2 * (states[0] + states[1] + states[2]));
  check();
  return block;
}

DistancePart SikReader::distance_part(const AnchorReportHeader& h) {
  DistancePart part;
  const StatePresence states = anchorage_states(h);
  for (int s = 0; s < 3; ++s) {
    // An absent state has no lines in the file, so nothing is read and its entry keeps present at
    // false.
    if (!states[s]) continue;
    DistanceState& d = part.states[static_cast<std::size_t>(s)];
    d.present = true;
    // Active and passive, then the replacement soil: each pair followed in state 1
    // by its seismic tables.
    for (int pair = 0; pair < 2; ++pair) {
      // Pair 0 fills entries 0 and 1, pair 1 entries 2 and 3. In state 1 the file order is thus
      // soil 0 and 1, seismic 0 and 1, soil 2 and 3, seismic 2 and 3.
      hikae::read_layer_block(io_, d.soil[2 * pair]);
      hikae::read_layer_block(io_, d.soil[2 * pair + 1]);
      if (s == 1) {
        hikae::read_seismic_block(io_, d.seismic[2 * pair]);
        hikae::read_seismic_block(io_, d.seismic[2 * pair + 1]);
      }
    }
    hikae::read_distance_block(io_, d.tie_length);
    check();
  }
  // The decided length stands once, behind the blocks of the last present state.
  hikae::read_decided_tie_length(io_, part.decided);
  check();
  return part;
}

SlabPart SikReader::slab_part(const AnchorReportHeader& h) {
  SlabPart part;
  const StatePresence states = anchorage_states(h);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    SlabState& d = part.states[static_cast<std::size_t>(s)];
    d.present = true;
    hikae::read_layer_block(io_, d.active_soil);
    hikae::read_layer_block(io_, d.passive_soil);
    hikae::read_slab_force_block(io_, d.active_force);
    hikae::read_slab_force_block(io_, d.passive_force);
    check();
  }
  // The seismic tables are read once after the loop and whatever the states are, unlike in
  // distance_part, where they sit inside state 1.
  hikae::read_seismic_block(io_, part.active_seismic);
  hikae::read_seismic_block(io_, part.passive_seismic);
  hikae::read_slab_safety_block(io_, part.safety);
  check();
  return part;
}

// Both block readers here work on file_ and report trouble in the flags of their own result, so
// those are tested in place of check().
CoupledPart SikReader::coupled_part(const AnchorReportHeader& h) {
  CoupledPart part;
  part.piles = kit::handover::read_hikae_ecj_coupled(file_);
  if (part.piles.ended) kit::stop_with_error(sik_short_text());
  std::vector<int> cases;
  const StatePresence states = anchorage_states(h);
  // The bearing block needs the state numbers themselves: one situation with traction gives 0 and
  // 2.
  for (int s = 0; s < 3; ++s)
    if (states[s]) cases.push_back(s);
  part.bearing = hikae::read_bearing_block(file_, h.installation_method, cases);
  if (part.bearing.ended) kit::stop_with_error(sik_short_text());
  if (part.bearing.over_room) kit::stop_with_error(sik_over_room_text());
  return part;
}

bool SikReader::next_title_is(const char* title) const {
  // Reading from a copy leaves file_ where it was, so the block that follows still finds its title
  // line.
  kit::LineReader ahead = file_;
  std::string line;
  if (!ahead.next(line)) return false;
  // The title is converted to CP932 to compare with the file's bytes, and line ends, including a
  // carriage return, are removed from both sides.
  std::string expected = kit::cp932_line(title);
  kit::strip_newline(line);
  kit::strip_newline(expected);
  for (std::string* text : {&line, &expected})
    if (!text->empty() && text->back() == '\r') text->pop_back();
  return line == expected;
}

void SikReader::expect_tie_block(const AnchorReportHeader& h) const {
  // Kind 1 expects the tie-rod title, any other value the title of the other ties, matching the
  // caller's choice between tie_rod and tie_member.
  const char* title = h.tie_kind == static_cast<int>(TieKind::Rod) ? hikae::kTieRodTitle : hikae::kOtherTieTitle;
  if (!next_title_is(title)) kit::stop_with_error(sik_out_of_order_text());
}

int read_value_precision() {
  auto file = kit::LineReader::open("KOKENSW.DAT");
  if (!file) kit::stop_with_error("(ERROR)-KOKENSW.DATが検索できません.");
  std::string line;
  // A line starting with $ is a title, not data, so it counts as having no value.
  if (!kit::read_line_skipping_comments(*file, line) || (!line.empty() && line[0] == '$')) return 3;
  kit::strip_newline(line);
  std::string token;
  kit::take_token(line, token);
  // Any non-zero number selects four decimals, so 1 and 2 both give 4.
  return kit::token_to_int(token) != 0 ? 4 : 3;
}

}  // namespace kpz::report::anchorage
