#include "reports/ancprint/anchorage_data.h"

#include "engines/kit/engine.h"
#include "platform/textio.h"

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

void SikReader::skip_to_tie_block(int tie_kind) {
  const std::string title = to_cp932_lossy(tie_kind == static_cast<int>(TieKind::Rod)
                                               ? "$ タイロッド許容応力データ"
                                               : "$ タイロッド以外許容応力データ");
  std::string line;
  while (file_.next(line)) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line == title) return;
  }
  kit::stop_with_error(sik_short_text());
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
