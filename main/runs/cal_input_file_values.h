#pragma once
// Values that the condition-file writers derive from the design data, and the
// checks that keep a damaged project from shifting the lines of a file.

#include <string_view>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/helpers.h"

namespace kpz {

// Residual water level by SekkeiJk.residual_water_mode: 0 two thirds from the
// L.W.L. to the H.W.L. (marume to 2 decimals), 1 the H.W.L., 2 the entered level.
double residual_water_level(const SekkeiJkRecord& sekkei);

// Design seismic coefficient: the product of the three factors rounded to
// SindoJk.kh_digits decimals, by halves of the last digit under "二捨三入、七捨八入";
// the stored coefficient when it is given directly.
double design_seismic_coefficient(const SindoJkRecord& sindo);

// "###0.00 " or "###0.000 " by SindoJk.kh_digits.
std::string_view seismic_pattern(const SindoJkRecord& sindo);

// A soil-layer row is written when both unit weights are above zero.
bool layer_written(const DosouRow& row);

// Unit weight under water: the saturated weight less the port constant of its
// kind (clay or other) in port mode; the wet weight less the river constant in
// river mode (any calc_mode but 0).
double effective_unit_weight(const DosouRow& row, int calc_mode, const FuryokuValues& furyoku);

// Throw CalDataError unless value lies in [low, high]; what names the datum.
void require_range(long long value, long long low, long long high, std::string_view what);

// The switches and counts every condition file relies on: kh digits, residual
// water mode, ground type, the arbitrary earth-pressure row counts.
void check_common_switches(const DesignData& data);

}  // namespace kpz
