/*
 * Derives the apparent seismic coefficient and the seismic angle of soil layers above and below
 * the water level. The fill step copies settings and soil rows into a shared record and sums
 * weights and water depths; the query by level then finds the layer, stores the surcharge,
 * calculates that layer and picks the values for the two ends asked for. Within a layer the chosen
 * formula runs first, then the clay rule for the 10 m below DL, then the water level rule, and the
 * angles last. The record's side and layer_count must be set before it is filled.
 */
#include "engines/earthpressure/apparent_seismic.h"

#include <algorithm>
#include <cmath>

#include "engines/kit/angles.h"
#include "engines/kit/engine.h"
#include "engines/kit/levels.h"
#include "engines/kit/rounding.h"

namespace kpz::ep {
namespace {


// Each layer weight is rounded before it is added, so the sums are sums of rounded values: 1.234 x
// 18.1 = 22.3354 enters as 22.335.
double rounded_product(double a, double b) { return kit::round_to_decimals(a * b, 3); }

}  // namespace

ApparentSeismicSettings apparent_seismic_settings(const Conditions& c, int side, double seabed_level) {
  ApparentSeismicSettings s;
  s.seabed_level = seabed_level;
  s.start_level = side == 0 ? c.crown_level : seabed_level;
  s.water_unit_weight = c.water_unit_weight;
  s.method = c.apparent_kh_mode;
  s.crown_rule = c.crown_kh_switch;
  s.half_units = c.apparent_kh_rounding;
  s.kh_digits = c.kh_digits;
  s.water_level_rule = side == 0 ? c.rwl_kh_treatment : c.lwl_kh_treatment;
  // Any side but 0 gets the fixed clay rule 2. The clay adjustment skips that side anyway, but the
  // 2 also switches off the special treatment of DL in calc_apparent_seismic_at_level.
  s.clay_rule = side == 0 ? c.clay_seismic_method : 2;
  s.hw_from_start = side == 0 ? c.hw_switch_active : c.hw_switch_passive;
  return s;
}

// Only layer tops are compared, so a level inside a layer or at the lowest bottom gives -1.
int find_seismic_layer_index(double level, const ApparentSeismicData& r) {
  for (int i = 0; i < r.layer_count; ++i)
    if (kit::same_level(level, r.top_level[i])) return i;
  return -1;
}

int fill_apparent_seismic_data(const ApparentSeismicSettings& settings, double water_level, double kh,
                               double given_apparent_kh, ApparentSeismicData& r, const SoilLayerRow* rows) {
  r.water_unit_weight = settings.water_unit_weight;
  r.seabed_level = settings.seabed_level;
  r.kh = kh;
  r.given_apparent_kh = given_apparent_kh;
  r.method = settings.method;
  r.crown_rule = settings.crown_rule;
  r.half_units = settings.half_units;
  r.kh_digits = settings.kh_digits;
  r.water_level_rule = settings.water_level_rule;
  r.clay_rule = settings.clay_rule;

  const int n = r.layer_count;
  for (int i = 0; i < n; ++i) {
    r.top_level[i] = rows[i].top_level;
    r.soil_type[i] = rows[i].soil_type;
    // The bottom is the next row's top, so rows must hold layer_count + 1 entries, the last one
    // closing the table.
    r.bottom_level[i] = rows[i + 1].top_level;
    r.thickness[i] = r.top_level[i] - r.bottom_level[i];
    r.sat_unit_weight[i] = rows[i].saturated_unit_weight;
  }
  // The water level has to coincide with a layer top. If it does not, the index is -1 and every
  // layer is treated as lying below the water.
  r.water_layer = find_seismic_layer_index(water_level, r);
  r.first_layer = find_seismic_layer_index(settings.start_level, r);
  const int start = std::max(r.water_layer, r.first_layer);
  // hw is counted from the start level when the water stands at or above it.
  const bool hw_from_start = r.water_layer <= r.first_layer && settings.hw_from_start == 1;
  const double hw_origin = hw_from_start ? r.top_level[std::max(r.first_layer, 0)] : water_level;

  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    // Wet unit weight counts above the water and effective unit weight below it. Two layers of 2 m
    // with 18 above and 10 below give overburdens of 0 to 36 and then 36 to 56. Layers above the
    // start level add nothing.
    r.load_unit_weight[i] = i < r.water_layer ? rows[i].wet_unit_weight : rows[i].effective_unit_weight;
    if (i >= r.first_layer) {
      r.overburden[i][0] = sum;
      r.overburden[i][1] = sum + rounded_product(r.thickness[i], r.load_unit_weight[i]);
      sum = r.overburden[i][1];
    }
  }
  for (int i = 0; i < n; ++i) {
    // Water depths and the weight sums for the ratio formulas are set only for layers that lie
    // below both the water level and the start level.
    if (i < r.water_layer || i < r.first_layer) continue;
    r.water_depth[i][0] = hw_origin - r.top_level[i];
    r.water_depth[i][1] = hw_origin - r.bottom_level[i];
    double above = 0.0;
    for (int j = std::max(r.first_layer, 0); j < r.water_layer; ++j)
      above += rounded_product(r.thickness[j], r.load_unit_weight[j]);
    r.weight_above_water[i] = above;
    double sat = 0.0, sub = 0.0;
    // Sums stop at the top of layer i, whose own weight is left out because the wedge formula adds
    // it separately. Below a first layer of 2 m with 20 saturated and 10 effective, sat is 40 and
    // sub is 20.
    for (int j = std::max(start, 0); j < i; ++j) {
      sat += rounded_product(r.thickness[j], r.sat_unit_weight[j]);
      sub += rounded_product(r.thickness[j], r.load_unit_weight[j]);
    }
    r.sat_weight_to_top[i] = sat;
    r.sub_weight_to_top[i] = sub;
  }

  // Weights at DL, from the layer that reaches below it.
  const double dl = r.seabed_level;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    // Finds the first layer that reaches clearly below DL. The tolerance passes over a layer that
    // ends at DL itself, so that the one beneath it is used.
    if (r.bottom_level[i] <= dl && std::fabs(r.bottom_level[i] - dl) >= kit::kLevelBandTolerance) {
      k = i;
      break;
    }
  }
  double weight_dl = 0.0, sat_dl = 0.0, sub_dl = 0.0;
  if (n > 0) {
    // The part of layer k above DL: with its top at -8 and DL at -10, 2 m of it are added to the
    // weights at its top.
    const double d = r.top_level[k] - dl;
    weight_dl = rounded_product(d, r.load_unit_weight[k]) + r.overburden[k][0];
    sat_dl = rounded_product(d, r.sat_unit_weight[k]) + r.sat_weight_to_top[k];
    sub_dl = rounded_product(d, r.load_unit_weight[k]) + r.sub_weight_to_top[k];
  }

  for (int i = 0; i < n; ++i) {
    const double top = r.top_level[i], bottom = r.bottom_level[i];
    // Only layers overlapping the 10 m below DL by at least the tolerance get DL values; a layer
    // that merely touches either limit is skipped.
    if (!(dl - bottom >= kit::kLevelBandTolerance && top - (dl - 10.0) >= kit::kLevelBandTolerance)) continue;
    if (top - dl >= kit::kLevelBandTolerance) {
      r.band_height[i] = r.thickness[i];
      r.sat_weight_dl[i] = r.sat_weight_to_top[i];
      r.sub_weight_dl[i] = r.sub_weight_to_top[i];
    } else if ((dl - 10.0) - bottom >= kit::kLevelBandTolerance) {
      r.band_height[i] = dl - bottom;
      r.sat_weight_dl[i] = sat_dl;
      r.sub_weight_dl[i] = sub_dl;
    } else {
      r.band_height[i] = 10.0;
      r.sat_weight_dl[i] = sat_dl;
      r.sub_weight_dl[i] = sub_dl;
    }
    r.overburden_dl[i][0] = weight_dl;
    r.overburden_dl[i][1] = weight_dl + rounded_product(r.band_height[i], r.load_unit_weight[i]);
    r.water_depth_dl[i][0] = hw_origin - dl;
    r.water_depth_dl[i][1] = hw_origin - (dl - 10.0);
  }
  return 0;
}

int fill_apparent_seismic_data(const Conditions& conditions, double seabed_level, double water_level, double kh,
                               double given_apparent_kh, ApparentSeismicData& record, const LayerTable& table) {
  // The side is read from the record, so the caller must set it before this call.
  return fill_apparent_seismic_data(apparent_seismic_settings(conditions, record.side, seabed_level), water_level, kh,
                                    given_apparent_kh, record, table.rows.data());
}

double seismic_by_unit_weight(double unit_weight, double kh) {
  // At 10 or less the divisor below would be 0 or negative. A unit weight of 20 doubles kh, from
  // 0.10 to 0.20.
  if (unit_weight <= 10.0) kit::stop_with_error("(ERROR)-震度の計算でγが 10.0 以下になっています.");
  return unit_weight / (unit_weight - 10.0) * kh;
}

double seismic_by_weight_ratio(double weight, double water_depth, double surcharge, double sat_unit_weight, int side,
                               int crown_rule, double kh, double water_unit_weight) {
  // With weight 50, water depth 3, surcharge 10 and water unit weight 10 the ratio is 90 / 60, so
  // kh 0.10 becomes 0.15. Practically no weight, as at the crown, would leave the divisor to the
  // surcharge alone, so the unit weight ratio is used instead, or plain kh on side 0 when
  // crown_rule is not 0.
  if (weight >= 0.00001)
    return (weight + water_unit_weight * water_depth + surcharge) / (weight + surcharge) * kh;
  if (side != 0 || crown_rule == 0) return seismic_by_unit_weight(sat_unit_weight, kh);
  return kh;
}

// With 20 above the water, 40 saturated, 20 submerged, surcharge 10, height 2 and unit weights 20
// and 10, the ratio is 180 / 120 = 1.5.
double seismic_by_wedge_ratio(double weight_above_water, double sat_weight, double sub_weight, double surcharge,
                              double height, double sat_unit_weight, double sub_unit_weight, double kh) {
  // Arai-Yokoi: ratio of the saturated to the submerged weight of the wedge.
  return (2.0 * (weight_above_water + sat_weight + surcharge) + sat_unit_weight * height) /
         (2.0 * (weight_above_water + sub_weight + surcharge) + sub_unit_weight * height) * kh;
}

// A negative rounding argument turns rounding off. Half units round the doubled value to one digit
// less and halve it: 0.163 with 3 digits becomes 0.326, then 0.33, then 0.165, which gives steps
// of 0.005.
double round_seismic_coefficient(int rounding, int half_units, double value, int digits) {
  if (rounding < 0) return value;
  if (half_units == 0) return kit::round_to_decimals(value, digits);
  return kit::round_to_decimals(2.0 * value, digits - 1) * 0.5;
}

double calc_seismic_angle(double kh, int rounding) {
  const double angle = std::atan(kh);
  if (rounding < 0) return angle;
  // The angle is rounded in degrees and returned in radians: kh = 0.2 gives 11.31 degrees, kept as
  // 11.3.
  return kit::radians(kit::round_to_decimals(kit::degrees(angle), 1));
}

int is_layer_of_method_two(int layer, const ApparentSeismicData& r) {
  return layer == r.water_layer && r.water_level_rule == 2 ? 1 : 0;
}

// Changes only clay on side 0 that reaches below DL, and returns 1 when a rule has settled the
// layer. It needs the top coefficient from the layer formula to be in the record already.
int adjust_clay_seismic_dl10(int i, ApparentSeismicData& r, int rounding) {
  const double dl = r.seabed_level, dl10 = dl - 10.0;
  const double top = r.top_level[i], bottom = r.bottom_level[i];
  if (r.side != 0 || r.soil_type[i] != 1 || !(bottom < dl)) return 0;
  if (top <= dl10) {
    r.apparent_kh[i][0] = r.apparent_kh[i][1] = 0.0;
    return 1;
  }
  if (bottom < dl10) {
    r.apparent_kh_dl[i][1] = 0.0;
    r.apparent_kh[i][1] = 0.0;
  }
  // Kept in a local because rule 3 overwrites the top coefficient before it calculates the bottom
  // one, which must start from the unreduced value.
  const double top_kh = r.apparent_kh[i][0];
  const int rule = r.clay_rule;
  if (rule == 1 || (rule == 2 && std::fabs(bottom - dl10) < kit::kLevelBandTolerance)) {
    r.apparent_kh_dl[i][0] = top_kh;
    r.apparent_kh_dl[i][1] = 0.0;
    r.apparent_kh[i][1] = 0.0;
    return 1;
  }
  if (rule == 3) {
    // kh' falls linearly from its value at DL to 0 at DL - 10 m.
    r.apparent_kh_dl[i][0] = top_kh;
    r.apparent_kh_dl[i][1] = 0.0;
    // With DL at -5, a layer from -7 to -11 and a coefficient of 0.20, the top gets 8 / 10 of it,
    // 0.16, and the bottom 4 / 10, 0.08. Rounding here is to plain digits, whatever half_units
    // says.
    r.apparent_kh[i][0] =
        top >= dl ? top_kh : round_seismic_coefficient(rounding, 0, (top - dl10) * top_kh / 10.0, r.kh_digits);
    r.apparent_kh[i][1] =
        bottom <= dl10 ? 0.0 : round_seismic_coefficient(rounding, 0, (bottom - dl10) * top_kh / 10.0, r.kh_digits);
    return 1;
  }
  // Rule 4 evaluates the selected formula again with the weights and water depth at DL, then uses
  // the result at the top end and 0 at the bottom.
  if (rule == 4) {
    double at_dl = 0.0;
    switch (r.method) {
      case 0:
        at_dl = r.given_apparent_kh;
        break;
      case 1:
        at_dl = round_seismic_coefficient(rounding, r.half_units, seismic_by_unit_weight(r.sat_unit_weight[i], r.kh),
                                          r.kh_digits);
        break;
      case 2:
        at_dl = round_seismic_coefficient(
            rounding, r.half_units,
            seismic_by_weight_ratio(r.overburden_dl[i][0], r.water_depth_dl[i][0], r.surcharge[i][0],
                                    r.sat_unit_weight[i], r.side, r.crown_rule, r.kh, r.water_unit_weight),
            r.kh_digits);
        break;
      case 3:
        at_dl = round_seismic_coefficient(
            rounding, r.half_units,
            seismic_by_wedge_ratio(r.weight_above_water[i], r.sat_weight_dl[i], r.sub_weight_dl[i], r.surcharge[i][1],
                                   r.band_height[i], r.sat_unit_weight[i], r.load_unit_weight[i], r.kh),
            r.kh_digits);
        break;
      default:
        break;
    }
    r.apparent_kh_dl[i][0] = at_dl;
    r.apparent_kh_dl[i][1] = 0.0;
    r.apparent_kh[i][0] = at_dl;
    r.apparent_kh[i][1] = 0.0;
    return 1;
  }
  return 0;
}

int calc_layer_apparent_seismic(int i, ApparentSeismicData& r, int rounding) {
  // Cleared first because the clay adjustment writes the DL values only for the layers it applies
  // to; a repeated call would otherwise keep old ones.
  r.apparent_kh_dl[i][0] = r.apparent_kh_dl[i][1] = 0.0;
  if (i < r.water_layer) {
    r.kh_kind[i][0] = r.kh_kind[i][1] = 1;
    r.apparent_kh[i][0] = r.apparent_kh[i][1] = r.kh;
  } else {
    r.kh_kind[i][0] = r.kh_kind[i][1] = 2;
    auto rounded = [&](double v) { return round_seismic_coefficient(rounding, r.half_units, v, r.kh_digits); };
    switch (r.method) {
      case 0:
        r.apparent_kh[i][0] = r.apparent_kh[i][1] = r.given_apparent_kh;
        break;
      case 1:
        r.apparent_kh[i][0] = r.apparent_kh[i][1] = rounded(seismic_by_unit_weight(r.sat_unit_weight[i], r.kh));
        break;
      case 2:
        for (int e = 0; e < 2; ++e)
          r.apparent_kh[i][e] =
              rounded(seismic_by_weight_ratio(r.overburden[i][e], r.water_depth[i][e], r.surcharge[i][e],
                                              r.sat_unit_weight[i], r.side, r.crown_rule, r.kh, r.water_unit_weight));
        break;
      case 3:
        r.apparent_kh[i][0] = r.apparent_kh[i][1] = rounded(
            seismic_by_wedge_ratio(r.weight_above_water[i], r.sat_weight_to_top[i], r.sub_weight_to_top[i],
                                   r.surcharge[i][1], r.thickness[i], r.sat_unit_weight[i], r.load_unit_weight[i], r.kh));
        break;
      default:
        break;
    }
    // Runs after the formula, whose top value it reads, and before the water level rule, which
    // would otherwise lose its plain kh at the top to the clay rule. The angles follow at the end
    // because they are taken from the final coefficients.
    adjust_clay_seismic_dl10(i, r, rounding);
    if (is_layer_of_method_two(i, r)) {
      r.apparent_kh[i][0] = r.kh;
      r.kh_kind[i][0] = 1;
    }
  }
  for (int e = 0; e < 2; ++e) {
    r.composite_angle[i][e] = calc_seismic_angle(r.apparent_kh[i][e], rounding);
    r.composite_angle_dl[i][e] = calc_seismic_angle(r.apparent_kh_dl[i][e], rounding);
  }
  return 0;
}

int calc_apparent_seismic_at_level(double z, double z2, ApparentSeismicData& r, int rounding, const double surcharge[2],
                                   int kind[2], double kh[2], double angle[2], double kh_dl[2], double angle_dl[2]) {
  int i = find_seismic_layer_index(z, r);
  // A level on a boundary belongs to the layer that starts there; only if no top matches is a
  // layer strictly containing it looked for. The lowest bottom therefore matches nothing and ends
  // the program.
  if (i < 0) {
    for (int j = 0; j < r.layer_count; ++j) {
      if (r.top_level[j] > z && z > r.bottom_level[j]) {
        i = j;
        break;
      }
    }
  }
  if (i < 0) kit::stop_with_error("見かけの震度構造体に該当する土層がありません。");
  // The formulas read the surcharge from the record, so it has to be stored before the layer is
  // calculated.
  r.surcharge[i][0] = surcharge[0];
  r.surcharge[i][1] = surcharge[1];
  calc_layer_apparent_seismic(i, r, rounding);

  const double dl = r.seabed_level;
  const bool wedge_band = r.method == 3 && r.clay_rule != 2;
  const bool water_rule_two = i == r.water_layer && r.water_level_rule == 2;
  // Under water level rule 2 the layer calculation has put plain kh at the top. For a point at DL
  // the DL coefficient is taken instead, with kind 2 to match.
  if (std::fabs(z - dl) < kit::kLevelBandTolerance && wedge_band && water_rule_two) {
    kind[0] = 2;
    kh[0] = kh_dl[0] = r.apparent_kh_dl[i][0];
    angle[0] = angle_dl[0] = r.composite_angle_dl[i][0];
  } else if (std::fabs(z - (dl - 10.0)) < kit::kLevelBandTolerance && r.method == 3 && r.soil_type[i] == 1) {
    kind[0] = r.kh_kind[i][0];
    kh[0] = angle[0] = kh_dl[0] = angle_dl[0] = 0.0;
  } else {
    kind[0] = r.kh_kind[i][0];
    kh[0] = r.apparent_kh[i][0];
    angle[0] = r.composite_angle[i][0];
    kh_dl[0] = r.apparent_kh_dl[i][0];
    angle_dl[0] = r.composite_angle_dl[i][0];
  }

  const bool straddles_dl = r.top_level[i] > dl && dl > r.bottom_level[i];
  // When the lower point is DL inside this layer, the layer's bottom value belongs to a deeper
  // level and does not fit. The values found for the upper point are reused, and under water level
  // rule 2 those are the DL values, since kh[0] may be the plain coefficient.
  if (straddles_dl && std::fabs(z2 - dl) < kit::kLevelBandTolerance && wedge_band) {
    if (water_rule_two) {
      kind[1] = 2;
      kh[1] = kh_dl[1] = kh_dl[0];
      angle[1] = angle_dl[1] = angle_dl[0];
    } else {
      kind[1] = r.kh_kind[i][1];
      kh[1] = kh[0];
      angle[1] = angle[0];
      kh_dl[1] = kh_dl[0];
      angle_dl[1] = angle_dl[0];
    }
  } else {
    kind[1] = r.kh_kind[i][1];
    kh[1] = r.apparent_kh[i][1];
    angle[1] = r.composite_angle[i][1];
    kh_dl[1] = r.apparent_kh_dl[i][1];
    angle_dl[1] = r.composite_angle_dl[i][1];
  }
  return 0;
}

}  // namespace kpz::ep
