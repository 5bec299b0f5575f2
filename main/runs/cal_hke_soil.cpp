// Blocks 16 to 21 of CAL_HKE.DAT: soil tables, backfill, pile installation,
// arbitrary earth pressures of the anchorage side and reference depths.

#include "main/runs/cal_hke_blocks.h"
#include "main/runs/cal_input_file_values.h"

namespace kpz::hke {
namespace {

// 12 lines per written layer. HIKAE takes a solidified material of the land
// side as sand (kind written 1) but of the replacement soil as its own kind 4.
void write_layer_table(CalInputFile& out, const std::array<DosouRow, kLayerRowSize>& rows,
                       const std::array<DosouBearingRow, kLayerRowSize>& bearing, bool replacement, int calc_mode,
                       const FuryokuValues& furyoku) {
  // The rows are counted with the same layer_written test that the loop below uses to skip them.
  // HIKAE reads by position, so a count that differed from the number of 12-line groups would
  // shift every value after the table.
  int count = 0;
  for (int i = 0; i < kMaxLayers; ++i) count += layer_written(rows[i]) ? 1 : 0;
  out.integer(count, "$土層数");
  for (int i = 0; i < kMaxLayers; ++i) {
    const DosouRow& row = rows[i];
    // Rows may be skipped anywhere in the table, and the written layers then close up. The index i
    // still belongs to the stored row, so bearing[i] below stays with its own layer.
    if (!layer_written(row)) continue;
    const int kind = row.soil_kind;
    out.formatted(row.top_level, "###0.00 ", "$土層上限の標高");
    out.formatted(row.gamma[0], "###0.000 ", "$土の単重[湿潤]");
    out.formatted(effective_unit_weight(row, calc_mode, furyoku), "###0.000 ", "$土の単重[有効]");
    out.formatted(row.gamma[1], "###0.000 ", "$土の単重[飽和]");
    // The kind is written one higher than it is stored. The land side's solidified material is
    // caught first, because the plus one would give it 4, the number meant for the replacement
    // soil.
    out.integer(!replacement && kind == DosouRow::kSolidified ? 1 : kind + 1, "$土性");
    // Decides whether cohesion is written as zero. Solidified material counts as sand on the land
    // side and loses its cohesion there, but in the replacement soil it keeps strength[1] and
    // strength[2]. Clay is not sand-like in either table.
    const bool sand_like = replacement ? kind == DosouRow::kSandy
                                       : (kind == DosouRow::kSandy || kind == DosouRow::kSolidified);
    // Clay gets a zero friction angle whatever strength[0] holds. The line is still written, since
    // leaving it out would move the cohesion lines up by one place.
    if (kind == DosouRow::kClayey)
      out.fixed("0.0 ", "$内部摩擦角");
    else
      out.formatted(row.strength[0], "###0.0 ", "$内部摩擦角");
    if (sand_like) {
      out.fixed("0.000 ", "$基準粘着力");
      out.fixed("0.000 ", "$粘着勾配");
    } else {
      out.formatted(row.strength[1], "###0.000 ", "$基準粘着力");
      out.formatted(row.strength[2], "###0.000 ", "$粘着勾配");
    }
    out.fixed("0.0 ", "$壁面が鉛直となす角");
    out.formatted(bearing[i].n_value, "###0.0 ", "$土層の平均N値");
    out.integer(bearing[i].nsf_push, "$押し込み杭の負の周面摩擦フラグ");
    out.integer(bearing[i].nsf_pull, "$引き抜き杭の負の周面摩擦フラグ");
  }
}

void write_land_soil(CalInputFile& out, const DesignData& data, int calc_mode, const FuryokuValues& furyoku) {
  const auto& sekkei = data.SekkeiJk;
  out.line("$土質常数データテーブル[主働側]");
  write_layer_table(out, data.DosouJk.active_layers, data.DosouJk.active_layer_bearing, false, calc_mode, furyoku);
  // The calculation bottom level closes the table under the same key as the layer tops. It is not
  // part of the layer count, so it must come straight after the last layer.
  out.formatted(sekkei.calc_bottom_level, "###0.00 ", "$土層上限の標高");
  out.formatted(sekkei.wall_friction_persistent[0], "###0.0 ", "$壁面摩擦角[常　時-主働]");
  out.formatted(sekkei.wall_friction_persistent[1], "###0.0 ", "$壁面摩擦角[常　時-受働]");
  out.formatted(sekkei.wall_friction_variable[0], "###0.0 ", "$壁面摩擦角[地震時-主働]");
  out.formatted(sekkei.wall_friction_variable[1], "###0.0 ", "$壁面摩擦角[地震時-受働]");
  out.fixed("0.0 ", "$地表面傾斜角");
}

void write_replacement_soil(CalInputFile& out, const DesignData& data, int calc_mode,
                            const FuryokuValues& furyoku) {
  const auto& sekkei = data.SekkeiJk;
  out.line("$土質定数データテーブル[置換え土層]");
  // The true argument selects the replacement-soil rules for solidified material. The lines that
  // follow mirror the land side, but take the wall friction angles of the anchorage side.
  write_layer_table(out, data.DosouJk.replacement_layers, data.DosouJk.replacement_layer_bearing, true, calc_mode,
                    furyoku);
  out.formatted(sekkei.calc_bottom_level, "###0.00 ", "$土層上限の標高");
  out.formatted(sekkei.anchor_wall_friction_persistent[0], "###0.0 ", "$控え工側壁面摩擦角[常　時-主働]");
  out.formatted(sekkei.anchor_wall_friction_persistent[1], "###0.0 ", "$控え工側壁面摩擦角[常　時-受働]");
  out.formatted(sekkei.anchor_wall_friction_variable[0], "###0.0 ", "$控え工側壁面摩擦角[地震時-主働]");
  out.formatted(sekkei.anchor_wall_friction_variable[1], "###0.0 ", "$控え工側壁面摩擦角[地震時-受働]");
  out.fixed("0.0 ", "$地表面傾斜角");
}

void write_backfill(CalInputFile& out, const DosouJkRecord& dosou) {
  out.formatted(dosou.backfill_top, "###0.00 ", "$裏込め土天端高");
  out.formatted(dosou.backfill_bottom, "###0.00 ", "$裏込め土下端高");
  out.formatted(dosou.backfill_top_width, "###0.00 ", "$裏込め土天端幅");
  out.formatted(dosou.backfill_slope, "###0.0 ", "$裏込め土勾配");
}

// Block 19: the installation method alone, then its values side by side, no key.
void write_installation(CalInputFile& out, const HikaekumiJkRecord& kumi) {
  using Kumi = HikaekumiJkRecord;
  const auto& bv = kumi.bearing_values;
  // The method decides how many values the next line holds: six for driven piles, six for inner
  // excavation, four for embedded piles. Any other method leaves this line without a value line
  // after it.
  out.line(cal_integer(kumi.install_method));
  switch (kumi.install_method) {
    case Kumi::kDriven:
      // Three values for the first pile, then the same three for the second. No separator is
      // added, because each number text already ends with a blank, as in " 2 " followed by " .5 ".
      out.line(cal_raw_real(bv[Kumi::kN1][0]) + cal_raw_real(bv[Kumi::kN2][0]) + cal_raw_real(kumi.closure_ratio[0]) +
               cal_raw_real(bv[Kumi::kN1][1]) + cal_raw_real(bv[Kumi::kN2][1]) + cal_raw_real(kumi.closure_ratio[1]));
      break;
    case Kumi::kInnerExcavation: {
      // The tip input of each pile by the tip-resistance method.
      auto tip_input = [&](int p) -> double {
        switch (kumi.tip_method) {
          case Kumi::kTipFinalDriving: return bv[Kumi::kNTipMean][p];
          case Kumi::kTipCementMilkSand: return bv[Kumi::kNTipMethod2][p];
          case Kumi::kTipCementMilkGravel: return bv[Kumi::kNTipMethod3][p];
          case Kumi::kTipConcreteHardClay: return kumi.bearing_values_b[0][p];
          // An unlisted tip method yields zero, so the pile's place on the line is still filled.
          default: return 0.0;
        }
      };
      std::string text = cal_integer(kumi.tip_method);
      for (int p = 0; p < 2; ++p) {
        // Each pile takes two places whichever branch runs: tip_n and the mean value for final
        // driving, otherwise the tip value and a filler 0. That keeps the skin friction rule in
        // sixth place, after 1 method value and 2 x 2 pile values.
        if (kumi.tip_method == Kumi::kTipFinalDriving)
          text += cal_raw_real(kumi.tip_n[p]) + cal_raw_real(tip_input(p));
        else
          text += cal_raw_real(tip_input(p)) + cal_integer(0);
      }
      out.line(text + cal_integer(kumi.skin_friction_rule));
      break;
    }
    // Closure effect and N value of the first pile, then of the second.
    case Kumi::kEmbedded:
      out.line(cal_raw_real(kumi.closure_effect[0]) + cal_raw_real(bv[Kumi::kNEmbedded][0]) +
               cal_raw_real(kumi.closure_effect[1]) + cal_raw_real(bv[Kumi::kNEmbedded][1]));
      break;
    default:
      break;
  }
}

// Block 20: land side and replacement soil carry failure angles, the anchor
// slab's tables intensities (both intensity lines under the one key).
void write_pressure_table(CalInputFile& out, const InpDatTable& table, bool angles) {
  // The count also bounds the reads of the rows below, so it must lie within 0 to kInpDatRowSize,
  // the range check_common_switches tests. A table with count 0 is just this one line.
  out.integer(table.count, "$土層数");
  for (int r = 0; r < table.count; ++r) {
    out.formatted(table.level[r][0], "###0.00 ", "$土層上限の標高");
    out.formatted(table.level[r][1], "###0.00 ", "$土層下限の標高");
    // Both forms write two lines after the two levels, so a row takes four lines either way; a
    // table of 3 rows gives 1 + 3 x 4 = 13 lines.
    if (angles) {
      out.formatted(table.active_angle[r], "###0.0 ", "$主働崩壊角");
      out.formatted(table.passive_angle[r], "###0.0 ", "$受働崩壊角");
    } else {
      out.formatted(table.pressure[r][0], "###0.000 ", "$土層上限の土圧強度");
      out.formatted(table.pressure[r][1], "###0.000 ", "$土層上限の土圧強度");
    }
  }
}

}  // namespace

// Each call appends to the same output, so the order of the calls is the order of the blocks in
// the file. Of the project record only calc_mode is used; it picks the port or river value that
// effective_unit_weight subtracts.
void write_soil_blocks(CalInputFile& out, const DesignData& data, const ProjectInfoRecord& project,
                       const FuryokuValues& furyoku) {
  write_land_soil(out, data, project.calc_mode, furyoku);
  write_replacement_soil(out, data, project.calc_mode, furyoku);
  write_backfill(out, data.DosouJk);
  write_installation(out, data.HikaekumiJk);
  const auto& ndats = data.NdatsJk;
  // Characteristic values (index 2) of the land side.
  write_pressure_table(out, ndats.grid_set_a[2][0], true);
  write_pressure_table(out, ndats.grid_set_a[2][1], true);
  // The flag has to match what the grid holds: grid_c is written as angles, grid_d and grid_e as
  // intensities. All eight tables are written even when empty, since HIKAE expects a count line
  // for each.
  write_pressure_table(out, ndats.grid_c[0], true);
  write_pressure_table(out, ndats.grid_c[1], true);
  write_pressure_table(out, ndats.grid_d[0], false);
  write_pressure_table(out, ndats.grid_d[1], false);
  write_pressure_table(out, ndats.grid_e[0], false);
  write_pressure_table(out, ndats.grid_e[1], false);
  const auto& hikae = data.HikaeJk;
  // With no levels requested, the count 0 is the last line of these blocks.
  out.integer(hikae.moment_level_count, "$任意位置曲げモーメント算出個数");
  for (int i = 0; i < hikae.moment_level_count; ++i) out.formatted(hikae.moment_levels[i], "###0.000 ", "$標高");
}

}  // namespace kpz::hke
