/*
 * Turns the design data into the ordered lines of EPCALC's input file, each value paired with a
 * "$" key. build_cal_dat checks the switches and then calls one writer per table in a fixed order,
 * with all of them appending to the same CalInputFile. Where a table has a variable number of
 * rows, its count goes out first, so the layer and force writers pass over their rows twice with
 * the same test. write_cal_dat runs the build inside write_cal_input_file and adds the trial
 * switch as the last step.
 */
#include "main/runs/cal_dat.h"

#include <cmath>

#include "main/runs/cal_input_file_values.h"

namespace kpz {
namespace {

// Stored switches and file codes do not share one base: a "+ 1" turns a stored 0 into code 1,
// while switches without an offset go out as stored. Changing a stored numbering therefore means
// changing its offset here, and in the HIKAE writer where the same switch is repeated.
void write_switches(CalInputFile& out, const DesignData& data, const ProjectInfoRecord& project) {
  const auto& sekkei = data.SekkeiJk;
  const auto& sindo = data.SindoJk;
  const auto& yaita = data.YaitaJk;
  out.line("$各種SWデータテーブル");
  out.integer(project.calc_mode, "$計算モードフラグ");
  out.integer(sekkei.rounding_method, "$丸め方法");
  // Rowe's method goes out as 6, the code a stored 0 would also get. Every other stored method n
  // goes out as n + 6.
  if (sekkei.embedment_method == SekkeiJkRecord::kRowe)
    out.integer(6, "$根入れ部の計算方法(フリーアースサポート法[ロウの方法])");
  else
    out.integer(sekkei.embedment_method + 6, "$根入れ部の計算方法");
  // EPCALC reads 3 as "persistent and seismic"; the other engines use 2 for it.
  out.fixed(sekkei.review_seismic != 0 ? "3 " : "1 ", "$検討SW");
  out.integer(sekkei.review_traction, "$けん引時フラグ");
  out.integer(sekkei.arbitrary_ep_input, "$任意土圧入力フラグ");
  // These two values are placeholders, as their keys say, but their lines are still written so
  // that the switches after them keep their places.
  out.fixed("1 ", "$地表面形状(矢板･棚の場合ダミー)");
  out.fixed("1 ", "$荷重SW(矢板･棚の場合ダミー)");
  out.integer(sindo.rwl_kh_treatment + 1, "$R.W.L.位置震度の取り扱い");
  out.integer(sindo.lwl_kh_treatment + 1, "$L.W.L.位置震度の取り扱い");
  out.integer(sindo.clay_seismic_formula + 1, "$地震時粘性土土圧式");
  out.integer(sindo.negative_root_method, "$√内負の値の場合の土圧の計算方法");
  out.integer(sindo.seismic_passive_angle_method, "$地震時受働崩壊角計算方法");
  out.integer(sindo.clay_seismic_method + 1, "$地震時粘性土土圧計算方法");
  out.integer(sindo.clay_compare_upper, "$地震時粘性土比較方法(DL～DL-10m)");
  out.integer(sindo.clay_compare_lower, "$地震時粘性土比較方法(DL-10m以深)");
  out.integer(yaita.moment_range_start, "$モーメントの計算範囲(開始)");
  // Only the end of the range is shifted: a stored start of 1 is written as 1, a stored end of 1
  // as 2.
  out.integer(yaita.moment_range_end + 1, "$モーメントの計算範囲(終了)");
  out.integer(sekkei.clay_active_method, "$常時粘性土主働度圧計算方法");
  out.integer(yaita.virtual_seabed_method, "$仮想海底面計算方法");
  out.raw_real(yaita.virtual_seabed_level[0], "$仮想海底面位置[常時]");
  out.raw_real(yaita.virtual_seabed_level[1], "$仮想海底面位置[地震時]");
}

void write_design_conditions(CalInputFile& out, const DesignData& data) {
  const auto& sekkei = data.SekkeiJk;
  out.line("$設計条件データテーブル");
  out.formatted(sekkei.water_levels[1], "###0.00 ", "$設計潮位 L.W.L.");
  out.formatted(residual_water_level(sekkei), "###0.00 ", "$残留水位");
  // The ground surface has no field of its own here. Its level is the top of the first land-side
  // layer row, read without asking whether that row passes layer_written.
  out.formatted(data.DosouJk.active_layers[0].top_level, "###0.00 ", "$地表面天端高");
  out.formatted(sekkei.superstructure_top, "###0.00 ", "$上部工天端高");
  out.formatted(sekkei.tie_level, "###0.00 ", "$タイ材取付高");
  out.formatted(sekkei.seabed_level[0], "###0.00 ", "$設計海底面高[常時]");
  out.formatted(sekkei.seabed_level[1], "###0.00 ", "$設計海底面高[地震時]");
  out.formatted(sekkei.cohesion_ref_level, "###0.00 ", "$粘着基準高");
  out.formatted(sekkei.calc_bottom_level, "###0.00 ", "$最終土層下限深さ");
  out.fixed("0.0 ", "$地表面傾斜角(矢板･棚の場合ダミー)");
  out.formatted(sekkei.seabed_slope, "###0.0 ", "$設計海底面傾斜角");
  out.formatted(sekkei.water_unit_weight, "###0.00 ", "$水の単位体積重量");
  out.formatted(sekkei.surcharge_active[0], "###0.00 ", "$主働側上載荷重[常  時]");
  out.formatted(sekkei.surcharge_active[1], "###0.00 ", "$主働側上載荷重[地震時]");
  out.formatted(sekkei.surcharge_passive[0], "###0.00 ", "$受働側上載荷重[常  時]");
  out.formatted(sekkei.surcharge_passive[1], "###0.00 ", "$受働側上載荷重[地震時]");
}

// Both coefficients take their number pattern from the same record through seismic_pattern, so the
// design value and the apparent value are printed alike. The design value is computed by
// design_seismic_coefficient, while the apparent one goes out as stored.
void write_seismic(CalInputFile& out, const SindoJkRecord& sindo) {
  out.line("$震度データテーブル");
  out.integer(sindo.kh_digits, "$震度の桁数");
  out.formatted(design_seismic_coefficient(sindo), seismic_pattern(sindo), "$設計震度");
  out.integer(sindo.apparent_kh_mode, "$みかけの震度計算SW");
  out.formatted(sindo.apparent_kh, seismic_pattern(sindo), "$みかけの震度");
  out.integer(sindo.hydrodynamic_switch, "$動水圧計算SW");
}

void write_layers(CalInputFile& out, const std::array<DosouRow, kLayerRowSize>& rows, bool active_side,
                  int calc_mode, const FuryokuValues& furyoku) {
  int count = 0;
  // The same layer_written test must decide the count here and the rows below, otherwise the count
  // would not match the layers that follow. Each written layer takes 11 lines, so two layers give
  // 1 + 22 lines. Rows that fail the test may lie between used ones and are skipped.
  for (int i = 0; i < kMaxLayers; ++i) count += layer_written(rows[i]) ? 1 : 0;
  out.integer(count, "$土層数");
  for (int i = 0; i < kMaxLayers; ++i) {
    const DosouRow& row = rows[i];
    if (!layer_written(row)) continue;
    out.formatted(row.top_level, "###0.00 ", "$土層上限の標高");
    out.formatted(row.gamma[0], "###0.000 ", "$土の単重[湿潤]");
    // The effective weight is the one value of a layer that is worked out rather than copied. It
    // is also the only use of calc_mode and furyoku in this function.
    out.formatted(effective_unit_weight(row, calc_mode, furyoku), "###0.000 ", "$土の単重[有効]");
    out.formatted(row.gamma[1], "###0.000 ", "$土の単重[飽和]");
    out.integer(row.soil_kind, "$土性");
    // Land side: sand and solidified material have φ only, clay C0 and K only,
    // c-φ soil all three. Sea side: sand φ only, every other kind C0 and K.
    const int kind = row.soil_kind;
    const bool friction = active_side ? kind != DosouRow::kClayey : kind == DosouRow::kSandy;
    const bool cohesion = active_side ? (kind == DosouRow::kClayey || kind == DosouRow::kCPhi)
                                      : kind != DosouRow::kSandy;
    // A strength that does not apply is printed as zero instead of being left out, which keeps
    // every layer at 11 lines. A c-φ layer with φ = 30 prints 30.0 on the land side but 0.0 on the
    // sea side, whatever its row holds.
    if (friction)
      out.formatted(row.strength[0], "###0.0 ", "$内部摩擦角");
    else
      out.fixed("0.0 ", "$内部摩擦角");
    if (cohesion) {
      out.formatted(row.strength[1], "###0.000 ", "$基準粘着力");
      out.formatted(row.strength[2], "###0.000 ", "$粘着勾配");
    } else {
      out.fixed("0.000 ", "$基準粘着力");
      out.fixed("0.000 ", "$粘着勾配");
    }
    out.fixed("1 ", "$Ｋ値SW(矢板･棚の場合ダミー)");
    out.fixed("1.0 ", "$Ｎ値(矢板･棚の場合ダミー)");
    out.fixed("1.0 ", "$Ｋ値(矢板･棚の場合ダミー)");
  }
}

void write_forces(CalInputFile& out, const std::array<SonotaPRow, kForceRowSize>& rows) {
  // The size of the force decides, not its sign or its name: -5.0 is written, while a named row
  // with 0.0009 is dropped. The limit equals the smallest step of the three-decimal pattern used
  // below.
  auto written = [](const SonotaPRow& row) { return std::fabs(row.force) >= 0.001; };
  int count = 0;
  for (int i = 0; i < kMaxForces; ++i) count += written(rows[i]) ? 1 : 0;
  out.integer(count, "$外力数");
  for (int i = 0; i < kMaxForces; ++i) {
    if (!written(rows[i])) continue;
    // Each force takes three lines, name first. With no force above the limit the table is just
    // its count line, 0.
    out.name(rows[i].name, " $名称");
    out.formatted(rows[i].force, "###0.000 ", "$水平外力");
    out.formatted(rows[i].height, "###0.000 ", "$作用位置");
  }
}

void write_customisation(CalInputFile& out, const DesignData& data) {
  const auto& sekkei = data.SekkeiJk;
  out.line("$カスタマイズ用データテーブル");
  // Persistent angles come before seismic ones, and within each pair index 0 is the active side
  // and index 1 the passive side. The failure angles below follow the same order.
  out.formatted(sekkei.wall_friction_persistent[0], "###0.0 ", "$壁面摩擦角[常　時-主働]");
  out.formatted(sekkei.wall_friction_persistent[1], "###0.0 ", "$壁面摩擦角[常　時-受働]");
  out.formatted(sekkei.wall_friction_variable[0], "###0.0 ", "$壁面摩擦角[地震時-主働]");
  out.formatted(sekkei.wall_friction_variable[1], "###0.0 ", "$壁面摩擦角[地震時-受働]");
  out.fixed("0.0 ", "$壁面が鉛直となす角");
  out.formatted(sekkei.clay_failure_angle_persistent[0], "###0.0 ", "$粘性土の崩壊角[常　時-主働]");
  out.formatted(sekkei.clay_failure_angle_persistent[1], "###0.0 ", "$粘性土の崩壊角[常　時-受働]");
  out.formatted(sekkei.clay_failure_angle_variable[0], "###0.0 ", "$粘性土の崩壊角[地震時-主働]");
  out.formatted(sekkei.clay_failure_angle_variable[1], "###0.0 ", "$粘性土の崩壊角[地震時-受働]");
  out.fixed("0 ", "$天端位置の震度の計算SW");
  out.fixed("1 ", "$hw計算SW[主働側]");
  out.fixed("1 ", "$hw計算SW[受動側]");
  out.fixed("100.0 ", "$地表面形状ダミー長さ");
  out.formatted(sekkei.consolidation_ratio, "###0.0 ", "$圧密平衡係数");
  // The two rounding methods belong to the seismic record, but this file carries them at the end
  // of the customisation table and not beside the coefficients.
  out.integer(data.SindoJk.apparent_kh_rounding, "$みかけの震度丸め方法");
  out.integer(data.SindoJk.kh_rounding, "$設計震度丸め方法");
}

void write_pressure_table(CalInputFile& out, const InpDatTable& table) {
  // The count must not exceed the rows held by level and pressure, since the loop relies on it
  // alone. An empty table still writes its count of 0, and each row adds four lines.
  out.integer(table.count, "$土層数");
  for (int r = 0; r < table.count; ++r) {
    out.formatted(table.level[r][0], "###0.00 ", "$土層上限の標高");
    out.formatted(table.level[r][1], "###0.00 ", "$土層下限の標高");
    out.formatted(table.pressure[r][0], "###0.000 ", "$土層上限の土圧強度");
    out.formatted(table.pressure[r][1], "###0.000 ", "$土層上限の土圧強度");
  }
}

// One state's factors: c is the column (ground type, or 2 for the variable state).
void write_factor_block(CalInputFile& out, const GammaJkRecord& gamma, int c, bool variable) {
  // The embedment factors and then the stress factors go out in the same order, eight lines each.
  // Column c is used as an index without a check and must exist in every factor array of both
  // sets.
  const auto& e = gamma.embedment;
  out.formatted(e.tan_phi[c], "###0.00 ", "$せん断抵抗角[根入れ長用]");
  out.formatted(e.cohesion[c], "###0.00 ", "$粘着力[根入れ長用]");
  out.formatted(e.effective_unit_weight[c], "###0.00 ", "$単位体積重量[根入れ長用]");
  out.formatted(e.wall_friction[c], "###0.00 ", "$壁面摩擦角[根入れ長用]");
  out.formatted(e.surcharge[c], "###0.00 ", "$上載荷重[根入れ長用]");
  out.formatted(e.residual_water[c], "###0.00 ", "$残留水位[根入れ長用]");
  // kh is a single value without columns and belongs to the variable state only. The persistent
  // state prints a placeholder, so both states give 16 lines.
  if (variable)
    out.formatted(e.kh, "###0.00 ", "$照査用震度[根入れ長用]");
  else
    out.fixed("0.0 ", "$照査用震度[根入れ長用]ダミー");
  out.formatted(e.other_forces[c], "###0.00 ", "$その他の外力[根入れ長用]");
  const auto& s = gamma.stress;
  out.formatted(s.tan_phi[c], "###0.00 ", "$せん断抵抗角[応力計算用]");
  out.formatted(s.cohesion[c], "###0.00 ", "$粘着力[応力計算用]");
  out.formatted(s.effective_unit_weight[c], "###0.00 ", "$単位体積重量[応力計算用]");
  out.formatted(s.wall_friction[c], "###0.00 ", "$壁面摩擦角[応力計算用]");
  out.formatted(s.surcharge[c], "###0.00 ", "$上載荷重[応力計算用]");
  out.formatted(s.residual_water[c], "###0.00 ", "$残留水位[応力計算用]");
  if (variable)
    out.formatted(s.kh, "###0.00 ", "$照査用震度[応力計算用]");
  else
    out.fixed("0.0 ", "$照査用震度[応力計算用]ダミー");
  out.formatted(s.other_forces[c], "###0.00 ", "$その他の外力[応力計算用]");
}

// Traction has one value per factor instead of columns, and no line for the seismic coefficient.
// Its seven factors are followed by the deflection-curve flag, which comes from the design
// conditions.
void write_traction_factors(CalInputFile& out, const GammaJkRecord& gamma, const SekkeiJkRecord& sekkei) {
  const auto& t = gamma.traction;
  out.formatted(t.tan_phi, "###0.00 ", "$せん断抵抗角[牽引力用]");
  out.formatted(t.cohesion, "###0.00 ", "$粘着力[牽引力用]");
  out.formatted(t.effective_unit_weight, "###0.00 ", "$単位体積重量[牽引力用]");
  out.formatted(t.wall_friction, "###0.00 ", "$壁面摩擦角[牽引力用]");
  out.formatted(t.surcharge, "###0.00 ", "$上載荷重[牽引力用]");
  out.formatted(t.residual_water, "###0.00 ", "$残留水位[牽引力用]");
  out.formatted(t.other_forces, "###0.00 ", "$その他の外力[牽引力用]");
  out.integer(sekkei.deflection_factor_items, "$たわみ曲線法使用部分係数フラグ");
}

}  // namespace

void build_cal_dat(CalInputFile& out, const DesignData& data, const ProjectInfoRecord& project,
                   const FuryokuValues& furyoku, const GammaJkRecord& gamma) {
  // Runs before the header, so a switch out of range stops the build before a single line has been
  // added.
  check_common_switches(data);
  out.header();
  write_switches(out, data, project);
  write_design_conditions(out, data);
  write_seismic(out, data.SindoJk);
  out.line("$土質常数データテーブル[主働側]");
  // The boolean tells write_layers which side it handles, and with it which strengths count. It
  // must agree with the layer array passed beside it.
  write_layers(out, data.DosouJk.active_layers, true, project.calc_mode, furyoku);
  out.line("$土質常数データテーブル[受働側]");
  write_layers(out, data.DosouJk.passive_layers, false, project.calc_mode, furyoku);
  out.line("$その他外力データテーブル[常  時]");
  write_forces(out, data.GairyokuJk.persistent_forces);
  out.line("$その他外力データテーブル[地震時]");
  write_forces(out, data.GairyokuJk.seismic_forces);
  write_customisation(out, data);
  // Cases 0 to 3: embedment design, stress design, characteristic, traction design.
  for (int k = 0; k < 4; ++k) {
    // Four cases with four tables each give 16 tables. None is skipped when empty, so a table can
    // be told by its position.
    write_pressure_table(out, data.NdatsJk.grid_set_a[k][0]);
    write_pressure_table(out, data.NdatsJk.grid_set_a[k][1]);
    write_pressure_table(out, data.NdatsJk.grid_set_b[k][0]);
    write_pressure_table(out, data.NdatsJk.grid_set_b[k][1]);
  }
  // The persistent block reads the column of the chosen ground type and the variable block reads
  // column 2. Together they write 32 lines for either ground type.
  write_factor_block(out, gamma, data.SekkeiJk.ground_type, false);
  write_factor_block(out, gamma, 2, true);
  write_traction_factors(out, gamma, data.SekkeiJk);
}

std::string write_cal_dat(const std::filesystem::path& file, const DesignData& data,
                          const ProjectInfoRecord& project, const FuryokuValues& furyoku,
                          const GammaJkRecord& gamma, ChainRun run) {
  return write_cal_input_file(file, [&](CalInputFile& out) {
    build_cal_dat(out, data, project, furyoku, gamma);
    // Added here and not in build_cal_dat, so that the built lines depend on the design data alone
    // and a trial run differs only by this call.
    out.trial_switch(run);
  });
}

std::string write_cal_dat(const std::filesystem::path& file) {
  // No run kind is passed, so the default ChainRun::Single applies. A caller that needs another
  // kind has to use the long overload.
  return write_cal_dat(file, design_data(), ProjectInfo, FuryokuJk, GammaJk);
}

}  // namespace kpz
