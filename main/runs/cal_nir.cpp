/*
 * Turns the design data into the condition file that NEIRE reads, as one fixed sequence of
 * labelled values. build_cal_nir appends the values to a CalInputFile and hands the lists to two
 * helpers, which put a count in front of their entries. Counts and the ground type are
 * range-checked before they serve as loop bounds or indexes, and a value out of range ends the
 * build with an exception. write_cal_nir runs the builder inside write_cal_input_file and adds the
 * trial switch after everything else.
 */
#include "main/runs/cal_nir.h"

#include "main/runs/cal_input_file_values.h"

namespace kpz {
namespace {

// The count goes out before the entries, so a reader knows how many follow. It is checked first
// because it bounds the indexes into picks: kPickListSize itself is allowed and reads the last
// element, and 0 writes the count alone.
void write_pick_list(CalInputFile& out, int count, const PickList& picks, const char* count_key,
                     const char* entry_key) {
  require_range(count, 0, kPickListSize, "矢板の任意指定数");
  out.integer(count, count_key);
  for (int i = 0; i < count; ++i) out.integer(picks[i], entry_key);
}

// Goes over the rows twice, since the count has to stand before the first row. Both passes share
// the same test, which keeps the count equal to the rows written: a row with diameter 800 and
// thickness 0 is missing from both.
void write_pipe_sheet_piles(CalInputFile& out, const std::array<KokanYaitaRow, kPileRowSize>& rows) {
  // A pipe sheet pile counts only with both its diameter and its thickness.
  auto written = [](const KokanYaitaRow& row) { return row.diameter > 0 && row.thickness > 0; };
  int count = 0;
  for (int i = 0; i < kPileRowsInUse; ++i) count += written(rows[i]) ? 1 : 0;
  out.integer(count, "$鋼管矢板数");
  for (int i = 0; i < kPileRowsInUse; ++i) {
    const KokanYaitaRow& row = rows[i];
    if (!written(row)) continue;
    out.formatted(row.diameter, "###0.0 ", "$鋼管矢板外形");
    out.formatted(row.thickness, "###0.0 ", "$鋼管矢板厚さ");
    // One label carries two kinds of value: the entered spacing with a decimal when the row gives
    // one, otherwise the joint type's code as an integer.
    if (row.joint_type == KokanYaitaRow::kJointSpacingGiven)
      out.formatted(row.joint_spacing, "###0.0 ", "$継手有効間隔");
    else
      out.integer(row.joint_type, "$継手有効間隔");
    out.formatted(row.i, "###0 ", "$鋼管矢板 I");
    out.formatted(row.z, "###0 ", "$鋼管矢板 Z");
    out.formatted(row.area, "###0.0 ", "$鋼管矢板 A");
  }
}

}  // namespace

void build_cal_nir(CalInputFile& out, const DesignData& data, const ProjectInfoRecord& project,
                   const GammaJkRecord& gamma) {
  // The ground type indexes the partial-factor arrays at the end of this function, so it is
  // limited to 0 or 1 before anything is written.
  require_range(data.SekkeiJk.ground_type, 0, 1, "地盤の種類");
  const auto& sekkei = data.SekkeiJk;
  const auto& yaita = data.YaitaJk;
  const auto& fusyoku = data.FusyokuJk;
  out.header("\\n");  // a backslash and "n" in the text itself, as NEIRE expects it
  out.line("$各種SWデータテーブル");
  out.integer(project.calc_mode, "$計算モードフラグ");
  out.integer(sekkei.rounding_method, "$丸め方法");
  // Several switches are stored from 0 but written from 1, here and in the lines below with "+ 1":
  // a stored 0 goes out as 1.
  out.integer(sekkei.design_standard + 1, "$設計基準");
  // NEIRE reads 2 as "persistent and seismic" (EPCALC's file carries 3 for it).
  out.fixed(sekkei.review_seismic != 0 ? "2 " : "1 ", "$検討SW");
  out.integer(sekkei.review_traction, "$けん引時フラグ");
  out.integer(fusyoku.corroded_section_mode, "$腐食SW");
  // Rowe's method goes out as method 1 with the check flag on, whatever its stored number. Other
  // methods go out as their stored number plus one with the flag off, so the two lines must be
  // changed together.
  if (sekkei.embedment_method == SekkeiJkRecord::kRowe) {
    out.integer(1, "$矢板計算SW");
    out.integer(1, "$ロウの方法で照査する");
  } else {
    out.integer(sekkei.embedment_method + 1, "$矢板計算SW");
    out.integer(0, "$ロウの方法で照査しない");
  }
  out.integer(yaita.safety_factor_switch + 1, "$根入れ安全率SW");
  out.raw_real(yaita.fes_safety_factor[0], "$フリーアースサポート法根入れ安全率（常時）");
  out.raw_real(yaita.fes_safety_factor[1], "$フリーアースサポート法根入れ安全率（地震時）");
  out.raw_real(yaita.deflection_safety_factor[0], "$たわみ曲線法根入れ安全率（常時）");
  out.raw_real(yaita.deflection_safety_factor[1], "$たわみ曲線法根入れ安全率（地震時）");
  out.integer(yaita.moment_range_end + 1, "$仮想海底面計算SW");
  out.formatted(sekkei.seabed_level[0], "###0.00 ", "$設計海底面高[常時]");
  out.formatted(sekkei.seabed_level[1], "###0.00 ", "$設計海底面高[地震時]");
  // The ground surface is taken from the top of the first active layer, not from a level of its
  // own in SekkeiJk.
  out.formatted(data.DosouJk.active_layers[0].top_level, "###0.00 ", "$地表面天端高");
  out.formatted(sekkei.sheet_pile_top, "###0.00 ", "$矢板天端高");
  out.formatted(sekkei.tie_level, "###0.00 ", "$タイ材取付高");
  out.formatted(sekkei.water_levels[1], "###0.00 ", "$設計潮位 L.W.L.");
  out.integer(yaita.section_mode + 1, "$矢板の指定方法");
  out.integer(yaita.u_pile_type + 1, "$Ｕ型矢板の指定方法");
  out.integer(yaita.grade + 1, "$許容応力SW");
  // Both lines carry the persistent yield stress.
  out.raw_real(yaita.yield_stress[0], "$降伏応力度");
  out.raw_real(yaita.yield_stress[0], "$降伏応力度");
  out.fixed("0 ", "$許容応力[施工時]");
  out.formatted(yaita.young_modulus, "###0.0 ", "$ヤング係数[実数部]");
  // The exponent line is a constant 0, so the line before it carries the whole modulus.
  out.raw_real(0.0, "$ヤング係数[指数部]");
  out.raw_real(fusyoku.front_years, "$前面矢板耐用年数");
  out.formatted(fusyoku.front_rate[0], "###0.000 ", "$腐食速度[海側]");
  out.formatted(fusyoku.front_rate[1], "###0.000 ", "$腐食速度[陸側]");
  out.formatted(fusyoku.front_allowance[0], "###0.0 ", "$腐食しろ[水側]");
  out.formatted(fusyoku.front_allowance[1], "###0.0 ", "$腐食しろ[陸側]");
  out.integer(fusyoku.cathodic_protection, "$電気防食SW");
  out.formatted(fusyoku.protection_rate, "###0.00 ", "$電気防食率");
  out.raw_real(fusyoku.protection_years, "$電気防食耐用年数");
  out.integer(fusyoku.front_reduction, "$低減率");
  out.integer(fusyoku.digits, "$有効桁数");
  out.raw_real(yaita.rowe_subgrade_modulus, "$ロウの方法のための横方向地盤反力係数(MN/m3)");
  out.integer(yaita.embedment_depth_input, "$根入れ深度入力SW");
  out.raw_real(yaita.embedment_depth, "$根入れ深度(m)");
  out.integer(yaita.mmax_tie_correction, "$Mmax,タイ材反力修正断面選択用SW");
  out.raw_real(yaita.embedment_rounding, "$根入れ長丸め単位");
  out.integer(yaita.virtual_seabed_method, "$仮想海底面計算方法");

  // Only the free PC choice (mode 6) takes the PC lists.
  const bool pc = yaita.section_mode == YaitaJkRecord::kPcPicked;
  // The same flag picks the count and the list in both calls, so a count never goes out with
  // entries of the other material. Every section mode other than kPcPicked sends the steel lists.
  write_pick_list(out, pc ? yaita.pc_pick_count : yaita.steel_pick_count, pc ? yaita.pc_picks : yaita.steel_picks,
                  "$任意矢板指定数", "$任意矢板指定番号");
  write_pick_list(out, pc ? yaita.pc_user_pick_count : yaita.steel_user_pick_count,
                  pc ? yaita.pc_user_picks : yaita.steel_user_picks, "$任意追加矢板指定数", "$任意追加矢板指定番号");
  write_pipe_sheet_piles(out, yaita.pipe_piles);
  out.formatted(data.DosouJk.circle_kh, "###0.0 ", "$円弧データ作成用ｋｈ");
  // The check keeps the loop below inside moment_levels. A count of 0 writes no level lines.
  require_range(yaita.moment_level_count, 0, kMomentLevelSize, "曲げモーメント算出位置の個数");
  out.integer(yaita.moment_level_count, "$任意位置曲げモーメント算出個数");
  for (int i = 0; i < yaita.moment_level_count; ++i) out.formatted(yaita.moment_levels[i], "###0.000 ", "$標高");

  // Writes two groups of three factors: the column of the chosen ground type, then column 2.
  // Ground type 1 gives columns 1 and 2, six values in all.
  for (int c : {static_cast<int>(sekkei.ground_type), 2}) {
    out.formatted(gamma.embedment.structural_analysis[c], "###0.00 ", "$根入れ用構造解析係数");
    out.formatted(gamma.stress.structural_analysis[c], "###0.00 ", "$応力計算用構造解析係数");
    out.formatted(gamma.stress.yield_stress[c], "###0.00 ", "$応力計算用降伏応力度");
  }
}

std::string write_cal_nir(const std::filesystem::path& file, const DesignData& data, const ProjectInfoRecord& project,
                          const GammaJkRecord& gamma, ChainRun run) {
  // The trial switch comes after the builder, so the lines before it keep the same positions in a
  // single run and in a trial step.
  return write_cal_input_file(file, [&](CalInputFile& out) {
    build_cal_nir(out, data, project, gamma);
    out.trial_switch(run);
  });
}

std::string write_cal_nir(const std::filesystem::path& file, ChainRun run) {
  return write_cal_nir(file, design_data(), ProjectInfo, GammaJk, run);
}

}  // namespace kpz
