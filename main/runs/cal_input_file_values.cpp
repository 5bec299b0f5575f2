/*
 * Derives values for the condition files from the design records and checks switches and counts. A
 * failed check throws CalDataError, which write_cal_input_file turns into an error text, so the
 * checks take effect only when they run inside its builder.
 */
#include "main/runs/cal_input_file_values.h"

#include <string>

#include "main/runs/cal_input_file.h"

namespace kpz {

double residual_water_level(const SekkeiJkRecord& sekkei) {
  const double hwl = sekkei.water_levels[0];
  const double lwl = sekkei.water_levels[1];
  switch (sekkei.residual_water_mode) {
    // Two thirds of the tidal range above the low level, rounded to two decimals: levels 2.0 and
    // 0.0 give 1.33. The other modes are not rounded.
    case SekkeiJkRecord::kRwlTwoThirds: return marume((2.0 / 3.0) * (hwl - lwl) + lwl, 2);
    case SekkeiJkRecord::kRwlFull: return (hwl - lwl) + lwl;
    default: return sekkei.water_levels[2];
  }
}

double design_seismic_coefficient(const SindoJkRecord& sindo) {
  if (sindo.kh_input_mode != SindoJkRecord::kKhFromFactors) return sindo.design_kh;
  const double product = sindo.kh_factors[0] * sindo.kh_factors[1] * sindo.kh_factors[2];
  if (sindo.kh_rounding == SindoJkRecord::kKhRoundHalfUp) return marume(product, sindo.kh_digits);
  // Rounding the doubled product to one digit fewer and halving it gives steps of 5 in the last
  // digit. With 3 digits, 0.137 becomes 0.274, then 0.27, then 0.135.
  return marume(2 * product, sindo.kh_digits - 1) * 0.5;
}

std::string_view seismic_pattern(const SindoJkRecord& sindo) {
  return sindo.kh_digits == 3 ? "###0.000 " : "###0.00 ";
}

// A row counts as a layer only when both unit weights are positive.
bool layer_written(const DosouRow& row) { return row.gamma[0] > 0 && row.gamma[1] > 0; }

double effective_unit_weight(const DosouRow& row, int calc_mode, const FuryokuValues& furyoku) {
  const bool clay = row.soil_kind == DosouRow::kClayey;
  // Port mode starts from the saturated weight gamma[1], every other mode from the wet weight
  // gamma[0].
  if (calc_mode == ProjectInfoRecord::kPortMode)
    return row.gamma[1] - (clay ? furyoku.port_clay : furyoku.port_sand);
  return row.gamma[0] - (clay ? furyoku.river_clay : furyoku.river_sand);
}

void require_range(long long value, long long low, long long high, std::string_view what) {
  if (value >= low && value <= high) return;
  throw CalDataError(std::string(what) + "の値 " + std::to_string(value) + " は " + std::to_string(low) + "～" +
                     std::to_string(high) + " の範囲にありません。プロジェクトファイルが壊れている可能性があります。");
}

void check_common_switches(const DesignData& data) {
  // seismic_pattern knows only 2 and 3 digits, and ground_type serves as a column index in
  // write_factor_block, so both must be within range beforehand.
  require_range(data.SindoJk.kh_digits, 2, 3, "震度の桁数");
  require_range(data.SekkeiJk.residual_water_mode, 0, 2, "残留水位の設定");
  require_range(data.SekkeiJk.ground_type, 0, 1, "地盤の種類");
  auto check_table = [](const InpDatTable& table) { require_range(table.count, 0, kInpDatRowSize, "任意土圧の土層数"); };
  for (const auto& kinds : {&data.NdatsJk.grid_set_a, &data.NdatsJk.grid_set_b})
    for (const auto& states : *kinds)
      for (const auto& table : states) check_table(table);
  for (const auto& tables : {&data.NdatsJk.grid_c, &data.NdatsJk.grid_d, &data.NdatsJk.grid_e})
    for (const auto& table : *tables) check_table(table);
}

}  // namespace kpz
