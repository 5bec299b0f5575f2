#include "platform/value_domains.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kpz {
namespace {

constexpr double kInf = kUnbounded;

// {key, name, lower, lower included, upper, upper included}
const std::vector<ValueDomain> kDomains = {
    // Ground and water. The passive wall friction angle is usually negative.
    {"internal_friction_angle", "内部摩擦角", 0, true, 90, false},
    {"wall_friction_angle", "壁面摩擦角", -90, false, 90, false},
    {"soil_unit_weight_wet", "土の単位体積重量[湿潤]", 0, false, kInf, false},
    {"soil_unit_weight_saturated", "土の単位体積重量[飽和]", 0, false, kInf, false},
    // The pile cap of coupled piles weighs down on them.
    {"concrete_unit_weight", "コンクリートの単位体積重量", 0, false, kInf, false},
    // 0 is asked about by the engines, not refused.
    {"water_unit_weight", "水の単位体積重量", 0, true, kInf, false},
    // A failure plane between the horizontal and the vertical; 0 is asked about by the engines.
    {"clay_failure_angle", "粘性土の崩壊角", 0, true, 90, false},
    // A negative passive default is none given: the engines ask for the clay's angles.
    {"passive_clay_failure_angle_default", "粘性土の崩壊角", -kInf, true, 90, false},
    // Slopes of the ground and the seabed and the wall's lean from the vertical.
    {"inclination_angle", "傾斜角", -90, false, 90, false},
    // A coefficient of earth pressure: a negative one would pull the wall towards the land.
    {"consolidation_ratio", "圧密平衡係数", 0, true, kInf, false},
    // Actions.
    {"seismic_coefficient", "震度", 0, true, kInf, false},
    {"surcharge", "上載荷重", 0, true, kInf, false},
    {"traction_force", "けん引力", 0, true, kInf, false},
    // Corrosion: a negative value would add steel to the section.
    {"corrosion_rate", "腐食速度", 0, true, kInf, false},
    {"corrosion_allowance", "腐食しろ", 0, true, kInf, false},
    {"service_life", "耐用年数", 0, true, kInf, false},
    {"period", "年数", 0, true, kInf, false},
    {"protection_rate", "電気防食率", 0, true, 1, true},
    // Materials: 0 takes the kind's value.
    {"young_modulus", "ヤング係数", 0, true, kInf, false},
    {"yield_stress", "降伏応力度", 0, true, kInf, false},
    {"allowable_stress", "許容応力度", 0, true, kInf, false},
    // Sizes of what is built and the divisors the calculation divides by.
    {"section_modulus", "断面係数", 0, false, kInf, false},
    {"moment_of_inertia", "断面二次モーメント", 0, false, kInf, false},
    {"section_area", "断面積", 0, false, kInf, false},
    // Section values that may be left out (0): a pipe's or an H section's I, Z and A
    // below 0.001 are computed from its dimensions; a user section read from an
    // older section file holds no area.
    {"given_moment_of_inertia", "断面二次モーメント", 0, true, kInf, false},
    {"given_section_modulus", "断面係数", 0, true, kInf, false},
    {"given_section_area", "断面積", 0, true, kInf, false},
    {"section_width", "幅", 0, false, kInf, false},
    {"pipe_diameter", "外径", 0, false, kInf, false},
    {"pipe_wall_thickness", "肉厚", 0, false, kInf, false},
    {"tie_load_width", "タイ材の負担幅", 0, false, kInf, false},
    {"tie_spacing", "タイ材間隔", 0, false, kInf, false},
    // Rows of the installed tie tables: a rod's nominal diameter, a bar's, cable's or rope's yield load.
    {"tie_rod_diameter", "呼び径", 0, false, kInf, false},
    {"tie_yield_load", "降伏荷重", 0, false, kInf, false},
    // The burden width counted in sheet piles: that many piles' widths.
    {"tie_load_pile_count", "タイ材負担幅矢板枚数", 0, false, kInf, false},
    {"wale_moment_divisor", "腹おこし材の曲げモーメント算出式分母値", 0, false, kInf, false},
    // The tractive force is divided among these ties.
    {"traction_tie_count", "けん引力を分担するタイ材本数", 0, false, kInf, false},
    // qu = N / X.
    {"qu_divisor", "qu算出式の分母値", 0, false, kInf, false},
    // A wall at or behind its own anchor is no design.
    {"anchor_distance", "前面矢板-控え工間距離", 0, false, kInf, false},
    {"size", "寸法", 0, false, kInf, false},
    // Lengths that may be 0 (the tie at the anchor's top).
    {"length", "長さ", 0, true, kInf, false},
    {"anchor_top_to_tie", "控え工の天端からタイ材までの長さ", 0, true, kInf, false},
    // 0 for both widths takes the tie spacing (the pile per unit width).
    {"effective_width", "有効幅", 0, true, kInf, false},
    // Rates that take away part of a section.
    {"reduction_rate_percent", "低減率（%）", 0, false, 100, true},
    {"reduction_rate_fraction", "低減率", 0, false, 1, true},
    {"required_safety_factor", "所要安全率", 0, false, kInf, false},
    // The calculation divides by a rounding unit; the two oldest file states hold 0.1ⁿ.
    {"rounding_unit", "丸め単位", 0, false, kInf, false},
    // The step the pages let a person type: a level is printed to 0.1 at the finest.
    {"rounding_unit_on_page", "丸め単位", 0.1, true, kInf, false},
    // A factor at or below 0 turns a check around: a failing wall would pass.
    {"partial_factor", "部分係数", 0, false, kInf, false},
    // The ground's stiffness for the subgrade reaction: 0 gives no kh, which the engines name.
    {"n_value", "N値", 0, true, kInf, false},
    {"n_value_increase", "N値増加率", 0, true, kInf, false},
    {"subgrade_reaction", "横方向地盤反力係数", 0, true, kInf, false},
    {"lateral_resistance_constant", "横抵抗定数", 0, true, kInf, false},
    {"deformation_modulus", "変形係数E0", 0, true, kInf, false},
    {"cohesion_for_kh", "粘着力", 0, true, kInf, false},
    // Below the water a layer weighs its effective unit weight.
    {"soil_unit_weight_effective", "土の単位体積重量[水中]", 0, false, kInf, false},
    // The anchor pile's embedment is this factor over beta; 0 at the page takes 3.00.
    {"embedment_factor", "根入れ長係数", 0, true, kInf, false},
    {"embedment_factor_in_file", "根入れ長係数", 0, false, kInf, false},
    // 0 rounds at the first decimal; a double holds 15 significant digits.
    {"significant_digits", "断面性能有効桁数", 0, true, 15, true},
};

const std::vector<ValueRelation> kRelations = {
    {"water_levels", "H.W.L.はL.W.L.以上にしてください。"},
    {"pipe_wall", "鋼管の肉厚は外径の1/2より小さくしてください。"},
    {"slab_levels", "控え版天端高は控え版下端高より高くしてください。"},
    {"given_toe_below_seabed", "根入れ深度(矢板先端の標高)は設計海底面高より低くしてください。"},
    {"seabed_below_crown", "設計海底面高は地表面天端高より低くしてください。"},
    {"tie_above_seabed", "タイ材取付高は設計海底面高より高くしてください。"},
};

// The shortest text that reads back as the value, with its leading zero ("0.1").
std::string bound_text(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

[[noreturn]] void unknown_key(std::string_view kind, std::string_view key) {
  std::fprintf(stderr, "unknown %.*s key: %.*s\n", static_cast<int>(kind.size()), kind.data(),
               static_cast<int>(key.size()), key.data());
  std::abort();
}

}  // namespace

const std::vector<ValueDomain>& value_domains() { return kDomains; }

const ValueDomain& value_domain(std::string_view key) {
  for (const ValueDomain& domain : kDomains)
    if (domain.key == key) return domain;
  unknown_key("value domain", key);
}

bool in_domain(const ValueDomain& domain, double value) {
  if (!std::isfinite(value)) return false;
  if (value < domain.lower || (value == domain.lower && !domain.lower_included)) return false;
  if (value > domain.upper || (value == domain.upper && !domain.upper_included)) return false;
  return true;
}

std::string domain_range_text(const ValueDomain& domain) {
  const bool has_lower = std::isfinite(domain.lower);
  const bool has_upper = std::isfinite(domain.upper);
  std::string text;
  if (has_lower) {
    text = bound_text(domain.lower);
    if (domain.lower_included)
      text += "以上";
    else
      text += has_upper ? "より大きく" : "より大きい値";
  }
  if (has_upper) text += bound_text(domain.upper) + (domain.upper_included ? "以下" : "未満");
  return text;
}

std::string page_domain_refusal(const ValueDomain& domain) {
  return std::string(domain.name) + "は" + domain_range_text(domain) + "を設定してください.";
}

std::string project_domain_refusal(const ValueDomain& domain, double value) {
  // "0より大きい値" names the value already.
  const std::string range = domain_range_text(domain);
  return std::string(domain.name) + "「" + bound_text(value) + "」が範囲外です。" + range +
         (range.ends_with("値") ? "にしてください。" : "の値にしてください。");
}

std::string engine_domain_refusal(const ValueDomain& domain) {
  return std::string(domain.name) + "は" + domain_range_text(domain) + "にして下さい.";
}

const std::vector<ValueRelation>& value_relations() { return kRelations; }

const ValueRelation& value_relation(std::string_view key) {
  for (const ValueRelation& relation : kRelations)
    if (relation.key == key) return relation;
  unknown_key("value relation", key);
}

}  // namespace kpz
