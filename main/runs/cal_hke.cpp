/*
 * Builds the input file of HIKAE from the design data, the catalogues and the partial factors.
 * check_hke_data first rejects values that would upset the layout or index past a table. The
 * switch, tie and wale blocks are then written here, each catalogue selection following its own
 * block, and the hke:: functions append the anchorage, factor and soil blocks to the same
 * CalInputFile. The order of these calls is the file format, because HIKAE finds values by their
 * position.
 */
#include "main/runs/cal_hke.h"

#include "main/runs/cal_hke_blocks.h"
#include "main/runs/cal_input_file_values.h"

namespace kpz {
namespace {

// Block 2: switches, levels and seismic coefficients (42 lines).
void write_switch_block(CalInputFile& out, const DesignData& data, const ProjectInfoRecord& project) {
  // Every line of this block is written whatever the switches say. The traction force and tie
  // count, for instance, go out even when the traction review is off, which keeps the later lines
  // in place.
  const auto& sekkei = data.SekkeiJk;
  const auto& sindo = data.SindoJk;
  out.integer(project.calc_mode, "$計算モードフラグ");
  out.integer(sekkei.rounding_method, "$丸め方法");
  out.integer(sekkei.design_standard + 1, "$設計基準");
  // HIKAE reads 2 as "persistent and seismic" (EPCALC's file carries 3 for it).
  out.fixed(sekkei.review_seismic != 0 ? "2 " : "1 ", "$検討SW");
  out.integer(sekkei.review_traction, "$けん引時フラグ");
  out.formatted(sekkei.traction_force, "###0.000 ", "$けん引力");
  out.integer(sekkei.traction_tie_count, "$分担本数");
  out.integer(sekkei.traction_anchor_check, "$けん引時控えフラグ");
  out.integer(sekkei.arbitrary_ep_input, "$任意土圧入力フラグ");
  out.integer(sekkei.anchorage_type, "$控え工形式");
  out.integer(data.HikaeJk.allowable_disp_switch, "$許容変位量SW");
  out.integer(data.FusyokuJk.corroded_section_mode, "$腐食SW");
  // The same choice as in EPCALC's file, with another base: Rowe's method is 1 here and 6 there,
  // and another method n is n + 1 here and n + 6 there. A new method has to be added in both
  // places.
  out.integer(sekkei.embedment_method == SekkeiJkRecord::kRowe ? 1 : sekkei.embedment_method + 1, "$矢板計算SW");
  out.integer(sindo.rwl_kh_treatment + 1, "$R.W.L.位置震度の取り扱い");
  out.formatted(sekkei.cohesion_ref_level, "###0.00 ", "$粘着基準高");
  out.formatted(sekkei.surcharge_active[0], "###0.00 ", "$上載荷重[常  時]");
  out.formatted(sekkei.surcharge_active[1], "###0.00 ", "$上載荷重[地震時]");
  out.formatted(residual_water_level(sekkei), "###0.00 ", "$残留水位");
  out.formatted(sekkei.seabed_level[0], "###0.00 ", "$設計海底面高[常時]");
  out.formatted(sekkei.seabed_level[1], "###0.00 ", "$設計海底面高[地震時]");
  out.formatted(sekkei.water_unit_weight, "###0.00 ", "$水の単位体積重量");
  out.integer(sindo.kh_digits, "$震度の桁数");
  // The value, the digits and the pattern all come from the seismic record through the same
  // helpers as in EPCALC's file, so both engines receive the same printed coefficient.
  out.formatted(design_seismic_coefficient(sindo), seismic_pattern(sindo), "$設計震度");
  out.integer(sindo.kh_rounding, "$設計震度丸め方法");
  out.integer(sindo.apparent_kh_mode, "$みかけの震度計算SW");
  out.formatted(sindo.apparent_kh, seismic_pattern(sindo), "$みかけの震度");
  out.integer(sindo.apparent_kh_rounding, "$みかけの震度丸め方法");
  out.formatted(sekkei.clay_failure_angle_persistent[0], "###0.0 ", "$崩壊角既定値(常時･主働)");
  out.formatted(sekkei.clay_failure_angle_persistent[1], "###0.0 ", "$崩壊角既定値(常時･受働)");
  out.formatted(sekkei.clay_failure_angle_variable[0], "###0.0 ", "$崩壊角既定値(地震時･主働)");
  out.formatted(sekkei.clay_failure_angle_variable[1], "###0.0 ", "$崩壊角既定値(地震時･受働)");
  out.integer(sekkei.clay_active_method, "$常時粘性土主働度圧計算方法");
  out.integer(sindo.clay_seismic_formula + 1, "$地震時粘性土土圧式");
  out.formatted(sekkei.consolidation_ratio, "###0.0 ", "$圧密平衡係数");
  out.integer(sindo.negative_root_method, "$√内負の値の場合の土圧の計算方法");
  out.integer(sindo.seismic_passive_angle_method, "$地震時受働崩壊角計算方法");
  out.integer(sindo.clay_seismic_method + 1, "$地震時粘性土土圧計算方法");
  out.integer(sindo.clay_compare_upper, "$地震時粘性土比較方法(DL～DL-10m)");
  out.integer(sindo.clay_compare_lower, "$地震時粘性土比較方法(DL-10m以深)");
  out.formatted(data.DosouJk.active_layers[0].top_level, "###0.00 ", "$地表面天端高");
  out.formatted(sekkei.superstructure_top, "###0.00 ", "$上部工天端高");
  out.formatted(sekkei.tie_level, "###0.00 ", "$タイ材取付高");
}

// Block 3: tie members (22 lines). The yield stresses of every state carry the
// persistent value, as HIKAE expects them.
void write_tie_block(CalInputFile& out, const DesignData& data) {
  const auto& tai = data.TaiJk;
  const auto& fusyoku = data.FusyokuJk;
  out.integer(tai.burden_width_mode, "$タイ材負担幅ﾌﾗｸﾞ");
  out.formatted(tai.burden_width, "###0.000 ", "$タイ材負担幅");
  out.integer(tai.burden_pile_count, "$タイ材負担幅矢板枚数");
  out.formatted(tai.tie_angle_section, "###0.000 ", "$タイ材取付角(横断面)");
  out.formatted(tai.tie_angle_plan, "###0.000 ", "$タイ材取付角(平面)");
  out.integer(tai.tie_type + 1, "$タイ材種類");
  out.integer(tai.tie_grade + 1, "$タイ材材質");
  out.raw_real(fusyoku.member_years[FusyokuJkRecord::kMemberTie], "$タイ材耐用年数");
  out.formatted(fusyoku.member_rate[FusyokuJkRecord::kMemberTie], "###0.000 ", "$タイ材腐食速度");
  out.formatted(fusyoku.member_allowance[FusyokuJkRecord::kMemberTie], "###0.0 ", "$タイ材腐食しろ");
  // The first index is the state and the second the rod diameter class, up to 40 mm and above.
  // Only row 0 is read, so each class writes one value three times and the rows of the other
  // states never reach the file.
  const double thin = tai.rod_yield_stress[0][0];
  const double thick = tai.rod_yield_stress[0][1];
  out.raw_real(thin, "$タイロッドの降伏応力度SS400,490はφ≦40mm");
  out.raw_real(thin, "$タイロッドの降伏応力度SS400,490はφ≦40mm");
  out.raw_real(thin, "$タイロッドの降伏応力度[けん引時]SS400,490はφ≦40mm");
  out.raw_real(thick, "$タイロッドの降伏応力度SS400,490はφ＞40mm");
  out.raw_real(thick, "$タイロッドの降伏応力度SS400,490はφ＞40mm");
  out.raw_real(thick, "$タイロッドの降伏応力度[けん引時]SS400,490はφ＞40mm");
  out.integer(tai.tensile_load_handling[0], "$タイ材の引張り荷重の取り扱い(常時)");
  out.integer(tai.tensile_load_handling[1], "$タイ材の引張り荷重の取り扱い(地震時)");
  out.integer(tai.tensile_load_handling[2], "$タイ材の引張り荷重の取り扱い(けん引時)");
  out.raw_real(tai.distance_rounding, "$矢板間距離丸め単位");
  out.integer(tai.distance_input, "$矢板間距離入力SW");
  out.raw_real(tai.distance, "$矢板間距離(m)");
}

// Blocks 4 and 6: -1 for "all entries", else the count and the selected entries.
template <class Flags>
void write_selection(CalInputFile& out, const Flags& flags, int entries, const char* all_key, const char* count_key,
                     const char* entry_key) {
  // Entry 0 is the "all" flag and overrides the single flags. The code -1 keeps "all" apart from a
  // count of 0, which means that nothing is selected.
  if (flags[0] == 1) {
    out.integer(-1, all_key);
    return;
  }
  int count = 0;
  // Entries are numbered from 1, so flags needs entries + 1 elements. With flags 0, 1, 0, 1 and
  // three entries the lines are 2, 1, 3: the count, then the numbers of the selected entries.
  for (int j = 1; j <= entries; ++j) count += flags[j] == 1 ? 1 : 0;
  out.integer(count, count_key);
  for (int j = 1; j <= entries; ++j)
    if (flags[j] == 1) out.integer(j, entry_key);
}

// Block 5: wales (13 lines).
void write_wale_block(CalInputFile& out, const DesignData& data) {
  const auto& tai = data.TaiJk;
  const auto& fusyoku = data.FusyokuJk;
  // Corrosion data is kept per member, so the front wall's wale and the anchorage's wale each have
  // their own years, rate and allowance.
  constexpr int front = FusyokuJkRecord::kMemberWaleFront;
  constexpr int anchor = FusyokuJkRecord::kMemberWaleAnchor;
  out.integer(tai.wale_present[0], "$腹おこし材の有無(前面矢板)");
  out.integer(tai.wale_present[1], "$腹おこし材の有無(控え工)");
  out.raw_real(fusyoku.member_years[front], "$腹おこし耐用年数[前面矢板側]");
  out.formatted(fusyoku.member_rate[front], "###0.000 ", "$腹おこし腐食速度[前面矢板側]");
  out.formatted(fusyoku.member_allowance[front], "###0.0 ", "$腹おこし腐食しろ[前面矢板側]");
  out.raw_real(fusyoku.member_years[anchor], "$腹おこし耐用年数[控え工側]");
  out.formatted(fusyoku.member_rate[anchor], "###0.000 ", "$腹おこし腐食速度[控え工側]");
  out.formatted(fusyoku.member_allowance[anchor], "###0.0 ", "$腹おこし腐食しろ[控え工側]");
  // One yield stress serves all three states and both wales. The moment divisors below are
  // separate for the front side and the anchorage side.
  out.raw_real(tai.wale_yield_stress[0], "$腹おこし材の降伏応力度");
  out.raw_real(tai.wale_yield_stress[0], "$腹おこし材の降伏応力度");
  out.raw_real(tai.wale_yield_stress[0], "$腹おこし材の降伏応力度[けん引時]");
  out.raw_real(tai.wale_moment_divisor[0], "$腹おこし材の曲げモーメント算出式分母値(前面)");
  out.raw_real(tai.wale_moment_divisor[1], "$腹おこし材の曲げモーメント算出式分母値(控え)");
}

// Switches and counts that choose variants or bound tables: outside their range
// HIKAE would read every later line out of place.
void check_hke_data(const DesignData& data, const TieCatalogueRecord& ties, const HroksCatalogueRecord& wales) {
  check_common_switches(data);
  const auto& hikae = data.HikaeJk;
  require_range(data.SekkeiJk.anchorage_type, 0, 3, "控え工形式");
  require_range(data.TaiJk.tie_type, 0, 3, "タイ材種類");
  // The tie type must have passed its own check just above, because it is the index into
  // ties.lists here.
  require_range(ties.lists[data.TaiJk.tie_type].count, 0, kListCapacity, "タイ材の登録数");
  require_range(wales.count, 0, kListCapacity, "腹おこし材の登録数");
  // A kh method is checked only in the record that block 8 will read. An anchor pile uses HikaeJk,
  // and there only with Chang's method. Every other type, slabs included, uses HikaekumiJk.
  if (data.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorPile) {
    require_range(hikae.pile_embedment_method, 0, 2, "控え矢板の計算方法");
    if (hikae.pile_embedment_method == HikaeJkRecord::kChang) require_range(hikae.kh_method, 0, 7, "kh計算方法");
  } else {
    require_range(data.HikaekumiJk.kh_method, 0, 7, "kh計算方法");
  }
  // The same test picks the lists in the anchorage's pick block. Only the counts of the lists that
  // will be written are checked, and they bound the loops that read those lists.
  const bool pc = hikae.section_mode == HikaeJkRecord::kPcPicked;
  require_range(pc ? hikae.pc_pick_count : hikae.steel_pick_count, 0, kPickListSize, "矢板の任意指定数");
  require_range(pc ? hikae.pc_user_pick_count : hikae.steel_user_pick_count, 0, kPickListSize, "矢板の任意指定数");
  require_range(hikae.moment_level_count, 0, kMomentLevelSize, "曲げモーメント算出位置の個数");
}

}  // namespace

void build_cal_hke(CalInputFile& out, const DesignData& data, const ProjectInfoRecord& project,
                   const FuryokuValues& furyoku, GammaJkRecord& gamma, const TieCatalogueRecord& ties,
                   const HroksCatalogueRecord& wales) {
  // Must stay first: the tie type indexes a list below, and gamma can be changed by the factor
  // block, so a rejected design leaves it as it was.
  check_hke_data(data, ties, wales);
  out.header();
  out.line("$各種SWデータテーブル");
  write_switch_block(out, data, project);
  write_tie_block(out, data);
  // Each tie type has its own list with its own selection flags, so the entry numbers written next
  // mean something only together with the tie type sent in the tie block.
  const TieList& tie_list = ties.lists[data.TaiJk.tie_type];
  write_selection(out, tie_list.selected, tie_list.count, "$選択タイ材数(全選択)", "$選択タイ材数", "$タイ材指定番号");
  write_wale_block(out, data);
  write_selection(out, data.TaiJk.wale_selected, wales.count, "$選択腹おこし材数(全選択)", "$選択腹おこし材数",
                  "$腹おこし材指定番号");
  // These three calls complete the file from block 7 on. They depend on the checks above for the
  // anchorage type, the kh method and the pick counts.
  hke::write_anchorage_blocks(out, data);
  hke::write_factor_block(out, data, gamma);
  hke::write_soil_blocks(out, data, project, furyoku);
}

std::string write_cal_hke(const std::filesystem::path& file, const DesignData& data,
                          const ProjectInfoRecord& project, const FuryokuValues& furyoku, GammaJkRecord& gamma,
                          const TieCatalogueRecord& ties, const HroksCatalogueRecord& wales, ChainRun run) {
  // The lambda captures by reference, so gamma inside the build is the caller's own record and not
  // a copy.
  return write_cal_input_file(file, [&](CalInputFile& out) {
    build_cal_hke(out, data, project, furyoku, gamma, ties, wales);
    out.trial_switch(run);
  });
}

std::string write_cal_hke(const std::filesystem::path& file) {
  // GammaJk is handed over as the program's live record, so writing this file can change it. As no
  // run kind is given, the file is written for ChainRun::Single.
  return write_cal_hke(file, design_data(), ProjectInfo, FuryokuJk, GammaJk, TieCatalogue, HroksCatalogue);
}

}  // namespace kpz
