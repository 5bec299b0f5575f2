#include "reports/ancprint/anchorage_data.h"

#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"

namespace kpz::report::anchorage {

AnchorageKind anchorage_kind(const AnchorReportHeader& h) {
  if (h.anchorage_type == 0) return AnchorageKind::SheetPiles;
  if (h.anchorage_type == 1) return h.short_pile_flag == 1 ? AnchorageKind::ShortPiles : AnchorageKind::Slab;
  return AnchorageKind::CoupledPiles;
}

std::string member_word(int tie_kind) {
  switch (static_cast<TieKind>(tie_kind)) {
    case TieKind::Rod: return "タイロッド";
    case TieKind::Bar: return "タイブル";
    case TieKind::Cable: return "タイケーブル";
    case TieKind::Rope: return "タイロープ";
  }
  return "";
}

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
  out.traction_combined = h.traction_anchorage_flag;
  return out;
}

std::string sik_short_text() { return "(ERROR)-報告書データファイル(HIKAE.SIK)のデータが不足しています."; }
std::string sik_over_room_text() { return "(ERROR)-報告書データファイル(HIKAE.SIK)の件数が上限を超えています."; }

std::string sik_out_of_order_text() {
  return "(ERROR)-報告書データファイル(HIKAE.SIK)のタイ材データの位置が正しくありません.";
}

StatePresence anchorage_states(const AnchorReportHeader& h) {
  return StatePresence{{true, h.situations == 2, h.traction_flag == 1 && h.traction_anchorage_flag == 1}};
}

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
    if (curve.count > kMomentListRoom) kit::stop_with_error(sik_over_room_text());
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
  kit::handover::read_hikae_phri_protrusion(io_, block, 2 * (states[0] + states[1] + states[2]));
  check();
  return block;
}

DistancePart SikReader::distance_part(const AnchorReportHeader& h) {
  DistancePart part;
  const StatePresence states = anchorage_states(h);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    DistanceState& d = part.states[static_cast<std::size_t>(s)];
    d.present = true;
    // Active and passive, then the replacement soil: each pair followed in state 1
    // by its seismic tables.
    for (int pair = 0; pair < 2; ++pair) {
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
  hikae::read_seismic_block(io_, part.active_seismic);
  hikae::read_seismic_block(io_, part.passive_seismic);
  hikae::read_slab_safety_block(io_, part.safety);
  check();
  return part;
}

bool SikReader::next_title_is(const char* title) const {
  kit::LineReader ahead = file_;
  std::string line;
  if (!ahead.next(line)) return false;
  std::string expected = kit::cp932_line(title);
  kit::strip_newline(line);
  kit::strip_newline(expected);
  for (std::string* text : {&line, &expected})
    if (!text->empty() && text->back() == '\r') text->pop_back();
  return line == expected;
}

void SikReader::expect_tie_block(const AnchorReportHeader& h) const {
  const char* title = h.tie_kind == static_cast<int>(TieKind::Rod) ? hikae::kTieRodTitle : hikae::kOtherTieTitle;
  if (!next_title_is(title)) kit::stop_with_error(sik_out_of_order_text());
}

int read_value_precision() {
  auto file = kit::LineReader::open("KOKENSW.DAT");
  if (!file) kit::stop_with_error("(ERROR)-KOKENSW.DATが検索できません.");
  std::string line;
  if (!kit::read_line_skipping_comments(*file, line) || (!line.empty() && line[0] == '$')) return 3;
  kit::strip_newline(line);
  std::string token;
  kit::take_token(line, token);
  return kit::token_to_int(token) != 0 ? 4 : 3;
}

}  // namespace kpz::report::anchorage
