/*
 * Describes the input values of the program in one table: which domain governs each value, what
 * label and page it has, when it is used and whether a zero still means missing. A lookup by key
 * goes through value_field, which scans the table first, then asks domain_as_field for an entry
 * built from a bare domain key, and aborts when both fail. From the entry found, field_domain
 * leads on to the domain. The table is constant, so the only state that changes is the locked list
 * in domain_as_field. The table is a namespace-scope vector filled at start-up, so static
 * initialisers in other files must not use these lookups.
 */
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "platform/value_domains.h"

namespace kpz {
namespace {

using U = UsedWhen;

// The page names mix character widths: this one ends in a half-width 1, while kAnchorage1 ends in
// a full-width １. A comparison or text search with the other width does not match, so copy the
// spelling exactly. In the table this page carries only the two traction fields, both under
// kTraction.
constexpr std::string_view kDesign1 = "基本条件／設計条件1";
// Wall friction takes eight entries on this page: front or anchor side, persistent or variable
// state, active or passive side. The clay angles take their domain by side, clay_failure_angle for
// active and passive_clay_failure_angle_default for passive, so a new entry must follow its side.
constexpr std::string_view kDesign2 = "基本条件／設計条件2";
// The water level and the two seabed levels on this page name no domain; seabed_slope is the one
// entry here that does.
constexpr std::string_view kHeights1 = "基本条件／高さ条件1";
// Which fields of this page count depends on the anchorage. The letter ｄ labels two of them:
// slab_top, a level without a domain under kAnchorSlab, and anchor_top_to_tie, a length with a
// domain under kAnchorPile. The label's letter therefore does not identify the value.
constexpr std::string_view kHeights2 = "基本条件／高さ条件2";
// All three fields here share the domain seismic_coefficient. regional_kh_factor is marked kNever
// although it has a page, so having a page does not mean that a value is used.
constexpr std::string_view kVariable = "変動状態／変動状態１";
constexpr std::string_view kFront = "前面矢板／前面矢板";
// The pipe fields are grid columns, so one entry serves every row of the grid. The labels 外径 and
// 厚さ come back on the anchor pipe page and on both coupled pile pages, so a message needs the page
// next to the label to be clear.
constexpr std::string_view kFrontPipes = "前面矢板／鋼管指定";
// The burden width has two alternative entries here: tie_load_width under kBurdenWidthGiven and
// tie_load_pile_count under kBurdenWidthInPiles. Both treat 0 as not entered, as does
// anchor_distance under kGivenDistance. The first part of the name is half-width ﾀｲ, the second
// full-width タイ.
constexpr std::string_view kTie = "ﾀｲ・腹材／タイ材";
constexpr std::string_view kWale = "ﾀｲ・腹材／腹起し材";
// Stresses, effective widths and allowable displacements of the anchor pile are on this page; its
// rounding unit, joint efficiencies and ground stiffness are on kAnchorage2.
constexpr std::string_view kAnchorage1 = "控え工／条件１";
// Several stiffness boxes on this page share the domain n_value and differ in their condition, for
// example kAnchorKhYokoyama against kAnchorKh1500N. A wrong condition on an entry would tie the
// check to a box that the chosen method does not read.
constexpr std::string_view kAnchorage2 = "控え工／条件２";
constexpr std::string_view kAnchorPipes = "控え工／鋼管杭指定";
// These columns do not set the zero flag, whereas the single boxes for the same H-section
// dimensions on the coupled pile pages do. The width also has its own domain here, section_width,
// where the coupled piles use size.
constexpr std::string_view kAnchorH = "控え工／Ｈ形鋼指定";
constexpr std::string_view kSlab = "控え工（控え版）／条件";
// Only the two Young's moduli of the slab are on this page. The required safety factors, despite
// this page's title, are entries of kSlab.
constexpr std::string_view kSlabFactors = "控え工（控え版）／安全係数";
constexpr std::string_view kCoupled = "控え工（控え組杭）／条件";
constexpr std::string_view kPushPile = "控え工（控え組杭）／杭条件（押し込み杭）";
// The pull-out pile repeats the push-in pile's entries one for one, with the prefix pull_ in place
// of push_. A change to a domain, condition or zero flag on one side normally has to be made on
// the other too.
constexpr std::string_view kPullPile = "控え工（控え組杭）／杭条件（引き抜き杭）";
// The wale entries on this page depend on kFrontWale or kAnchorWale, and the two reduction rates
// on user-defined sheet piles. In those two rates a 0 counts as not entered, not as a reduction of
// zero percent.
constexpr std::string_view kCorrosion = "腐食／腐食";
// The N value column has the condition kCoupledSoilRow, while the weights and the friction angle
// of the same grid have kSoilRow. A soil row can thus be complete for one calculation and still
// lack a value for another.
constexpr std::string_view kLand = "土層／陸側";
// Besides the grid columns this page has circle_kh, a single value outside the rows, which is why
// it does not carry kSoilRow. The sea side has no N value column.
constexpr std::string_view kSea = "土層／海側";
constexpr std::string_view kBackfill = "土層／裏込め形状";
// The grid columns and the two surcharges of this page are separate from replacement_saturated,
// replacement_wet and replacement_friction, which have similar labels but no page and are marked
// kNever.
constexpr std::string_view kReplacement = "土層／置換え土層";
// Marks a field that cannot be pointed to on a page. Each table entry with it is also marked
// kNever, but the reverse does not hold: qu_divisor is kNever and still names its page.
constexpr std::string_view kNoPage = "";

// {key, domain, label as the page shows it, page, used when, 0 = not entered yet};
// a field without a domain is a value a relation ties to another.
// The grid columns name a row's value; the place adds the row.
const std::vector<ValueField> kFields = {
    // Soil layer grids.
    {"land_layer_wet", "soil_unit_weight_wet", "単位体積重量[湿潤]", kLand, U::kSoilRow},
    {"land_layer_saturated", "soil_unit_weight_saturated", "単位体積重量[飽和]", kLand, U::kSoilRow},
    {"land_layer_friction", "internal_friction_angle", "内部摩擦角", kLand, U::kSoilRow},
    {"sea_layer_wet", "soil_unit_weight_wet", "単位体積重量[湿潤]", kSea, U::kSoilRow},
    {"sea_layer_saturated", "soil_unit_weight_saturated", "単位体積重量[飽和]", kSea, U::kSoilRow},
    {"sea_layer_friction", "internal_friction_angle", "内部摩擦角", kSea, U::kSoilRow},
    {"replacement_layer_wet", "soil_unit_weight_wet", "単位体積重量[湿潤]", kReplacement, U::kSoilRow},
    {"replacement_layer_saturated", "soil_unit_weight_saturated", "単位体積重量[飽和]", kReplacement, U::kSoilRow},
    {"replacement_layer_friction", "internal_friction_angle", "内部摩擦角", kReplacement, U::kSoilRow},
    // Basic conditions.
    {"water_unit_weight", "water_unit_weight", "水の単位体積重量", kDesign2},
    {"surcharge_active_persistent", "surcharge", "上載荷重（主働側・永続状態）", kDesign2},
    {"surcharge_active_variable", "surcharge", "上載荷重（主働側・変動状態）", kDesign2},
    {"surcharge_passive_persistent", "surcharge", "上載荷重（受働側・永続状態）", kDesign2},
    {"surcharge_passive_variable", "surcharge", "上載荷重（受働側・変動状態）", kDesign2},
    {"clay_angle_persistent_active", "clay_failure_angle", "粘性土 崩壊角既定値(永続状態) 主働側", kDesign2},
    {"clay_angle_persistent_passive", "passive_clay_failure_angle_default", "粘性土 崩壊角既定値(永続状態) 受働側",
     kDesign2},
    {"clay_angle_variable_active", "clay_failure_angle", "粘性土 崩壊角既定値(変動状態) 主働側", kDesign2},
    {"clay_angle_variable_passive", "passive_clay_failure_angle_default", "粘性土 崩壊角既定値(変動状態) 受働側",
     kDesign2},
    {"consolidation_ratio", "consolidation_ratio", "圧密平衡係数(Kc)", kDesign2},
    {"wall_friction_front_persistent_active", "wall_friction_angle", "壁面摩擦角（前面矢板側・永続状態・主働側）",
     kDesign2},
    {"wall_friction_front_persistent_passive", "wall_friction_angle", "壁面摩擦角（前面矢板側・永続状態・受働側）",
     kDesign2},
    {"wall_friction_front_variable_active", "wall_friction_angle", "壁面摩擦角（前面矢板側・変動状態・主働側）",
     kDesign2},
    {"wall_friction_front_variable_passive", "wall_friction_angle", "壁面摩擦角（前面矢板側・変動状態・受働側）",
     kDesign2},
    {"wall_friction_anchor_persistent_active", "wall_friction_angle", "壁面摩擦角（控え工側・永続状態・主働側）",
     kDesign2},
    {"wall_friction_anchor_persistent_passive", "wall_friction_angle", "壁面摩擦角（控え工側・永続状態・受働側）",
     kDesign2},
    {"wall_friction_anchor_variable_active", "wall_friction_angle", "壁面摩擦角（控え工側・変動状態・主働側）",
     kDesign2},
    {"wall_friction_anchor_variable_passive", "wall_friction_angle", "壁面摩擦角（控え工側・変動状態・受働側）",
     kDesign2},
    {"traction_force", "traction_force", "1個所の係船柱に作用するけん引力", kDesign1, U::kTraction},
    {"traction_tie_count", "traction_tie_count", "けん引力を分担するタイ材本数", kDesign1, U::kTraction},
    {"seabed_slope", "inclination_angle", "海底面傾斜角", kHeights1},
    // Levels: no domain of their own, but the first value of a relation.
    {"high_water_level", "", "Ｈ．Ｗ．Ｌ．", kHeights1},
    {"slab_top", "", "ｄ：控え版天端高", kHeights2, U::kAnchorSlab},
    {"seabed_level_persistent", "", "前面海底面高[永続状態]", kHeights1},
    {"seabed_level_variable", "", "前面海底面高[変動状態]", kHeights1},
    {"tie_level", "", "ｃ：タイ材取り付け高", kHeights2},
    {"given_toe_level", "", "根入れ深度", kFront},
    {"anchor_top_to_tie", "anchor_top_to_tie", "ｄ：控え工の天端からタイ材までの長さ", kHeights2, U::kAnchorPile},
    {"coupled_cap_width", "size", "f：上部工幅", kHeights2, U::kCoupledPiles, true},
    {"coupled_top_to_tie", "anchor_top_to_tie", "h：控え工の天端からタイ材までの長さ", kHeights2, U::kCoupledPiles},
    // Variable situation.
    {"design_kh", "seismic_coefficient", "照査用震度の特性値", kVariable},
    {"regional_kh_factor", "seismic_coefficient", "地域別震度", kVariable, U::kNever},
    {"apparent_kh", "seismic_coefficient", "見かけの震度", kVariable},
    // Front sheet pile.
    {"front_young_modulus", "young_modulus", "ヤング係数", kFront},
    {"front_yield_stress", "yield_stress", "矢板の降伏応力度", kFront},
    {"front_yield_stress_variable", "yield_stress", "前面矢板  地震時", kNoPage, U::kNever},
    {"front_embedment_rounding", "rounding_unit", "根入れ長丸め単位", kFront},
    {"front_pipe_diameter", "pipe_diameter", "外径", kFrontPipes, U::kFrontPipeRow},
    {"front_pipe_thickness", "pipe_wall_thickness", "厚さ", kFrontPipes, U::kFrontPipeRow},
    {"front_pipe_joint_spacing", "length", "継手の有効間隔", kFrontPipes, U::kFrontPipeRow},
    {"front_pipe_i", "given_moment_of_inertia", "断面二次ﾓｰﾒﾝﾄ", kFrontPipes, U::kFrontPipeRow},
    {"front_pipe_z", "given_section_modulus", "断面係数", kFrontPipes, U::kFrontPipeRow},
    {"front_pipe_area", "given_section_area", "断面積", kFrontPipes, U::kFrontPipeRow},
    // Ties and wales.
    {"tie_load_width", "tie_load_width", "タイ材の負担幅", kTie, U::kBurdenWidthGiven, true},
    {"tie_load_pile_count", "tie_load_pile_count", "タイ材の負担幅（前面矢板の幅から計算）", kTie,
     U::kBurdenWidthInPiles, true},
    {"distance_rounding", "rounding_unit", "前面矢板-控え工間距離丸め単位", kTie},
    {"anchor_distance", "anchor_distance", "前面矢板-控え工間距離", kTie, U::kGivenDistance, true},
    {"rod_yield_persistent_small", "yield_stress", "タイロッド降伏応力度（常時・φ≦40mm）", kTie},
    {"rod_yield_variable_small", "yield_stress", "タイロッド降伏応力度（地震時・φ≦40mm）", kTie},
    {"rod_yield_traction_small", "yield_stress", "タイロッド降伏応力度（けん引時・φ≦40mm）", kTie},
    {"rod_yield_persistent_large", "yield_stress", "タイロッド降伏応力度（常時・φ＞40mm）", kTie},
    {"rod_yield_variable_large", "yield_stress", "タイロッド降伏応力度（地震時・φ＞40mm）", kTie},
    {"rod_yield_traction_large", "yield_stress", "タイロッド降伏応力度（けん引時・φ＞40mm）", kTie},
    {"wale_yield_persistent", "yield_stress", "腹起し材降伏応力度（常時）", kWale},
    {"wale_yield_variable", "yield_stress", "腹起し材降伏応力度（地震時）", kWale},
    {"wale_yield_traction", "yield_stress", "腹起し材降伏応力度（けん引時）", kWale},
    {"front_wale_divisor", "wale_moment_divisor", "Mmax算出式【M=TL/X】 分母の値(X)（前面矢板側）", kWale,
     U::kFrontWale},
    {"anchor_wale_divisor", "wale_moment_divisor", "Mmax算出式【M=TL/X】 分母の値(X)（控え工側）", kWale,
     U::kAnchorWale},
    // Anchor sheet pile or vertical pile.
    {"anchor_young_modulus", "young_modulus", "ヤング係数", kAnchorage1, U::kAnchorPile},
    {"anchor_yield_persistent", "yield_stress", "控え工の降伏応力度", kAnchorage1, U::kAnchorPile},
    {"anchor_yield_variable", "yield_stress", "控え工の降伏応力度（地震時）", kAnchorage1, U::kAnchorPile},
    {"anchor_yield_traction", "yield_stress", "控え工の降伏応力度（けん引時）", kAnchorage1, U::kAnchorPile},
    {"effective_width_ground", "effective_width", "有効幅 Ｂ（地盤）", kAnchorage1, U::kAnchorPile},
    {"effective_width_anchorage", "effective_width", "有効幅 Ｂ（控え工）", kAnchorage1, U::kAnchorPile},
    {"anchor_embedment_rounding", "rounding_unit", "根入れ長丸め単位", kAnchorage2, U::kAnchorPile},
    {"allowable_displacement_persistent", "length", "控え工の許容変位量（永続状態）", kAnchorage1, U::kAnchorPile},
    {"allowable_displacement_seismic", "length", "控え工の許容変位量（変動状態(L1地震動)）", kAnchorage1,
     U::kAnchorPile},
    {"allowable_displacement_traction", "length", "控え工の許容変位量（変動状態(けん引力)）", kAnchorage1,
     U::kAnchorPile},
    {"loading_width", "size", "BH：矢板壁の場合の換算載荷幅", kAnchorage2, U::kRoadBridgeLoadingWidth},
    {"joint_efficiency_embedment", "reduction_rate_fraction", "矢板の継ぎ手効率（根入れ長計算時（ Ｉ ））", kAnchorage2,
     U::kJointEfficiency},
    {"joint_efficiency_section_i", "reduction_rate_fraction", "矢板の継ぎ手効率（矢板断面計算時（ I ））", kAnchorage2,
     U::kJointEfficiency},
    {"joint_efficiency_section_z", "reduction_rate_fraction", "矢板の継ぎ手効率（矢板断面計算時（ Z ））", kAnchorage2,
     U::kJointEfficiency},
    {"anchor_pipe_diameter", "pipe_diameter", "外径", kAnchorPipes, U::kAnchorPipeRow},
    {"anchor_pipe_thickness", "pipe_wall_thickness", "厚さ", kAnchorPipes, U::kAnchorPipeRow},
    {"anchor_pipe_i", "given_moment_of_inertia", "断面二次ﾓｰﾒﾝﾄ", kAnchorPipes, U::kAnchorPipeRow},
    {"anchor_pipe_z", "given_section_modulus", "断面係数", kAnchorPipes, U::kAnchorPipeRow},
    // The ground's stiffness: the box of the method chosen is read.
    {"anchor_kh_direct", "subgrade_reaction", "地盤反力係数(kh) 直接入力(kN/m3)", kAnchorage2, U::kAnchorKhGiven},
    {"anchor_n_yokoyama", "n_value", "地盤反力係数(kh) Ｎ値より計算（横山の図）", kAnchorage2, U::kAnchorKhYokoyama},
    {"anchor_n_1500n", "n_value", "地盤反力係数(kh) Ｎ値より計算（Kh=1500N）", kAnchorage2, U::kAnchorKh1500N},
    {"anchor_n_road_bridge", "n_value", "地盤反力係数(kh) Ｎ値より計算（道路橋）", kAnchorage2, U::kAnchorKhRoadBridge},
    {"anchor_cohesion_for_kh", "cohesion_for_kh", "地盤反力係数(kh) C(kN/m2)より計算（道路土工[仮設]）", kAnchorage2,
     U::kAnchorKhCohesion},
    {"anchor_e0_for_kh", "deformation_modulus", "地盤反力係数(kh) Ｅ0(kN/m2)より計算", kAnchorage2, U::kAnchorKhE0},
    {"anchor_n_fukuoka_uto", "n_value", "地盤反力係数(kh) Ｎ値より計算（福岡・宇都の図）", kAnchorage2,
     U::kAnchorKhFukuokaUto},
    {"anchor_n_correlation", "n_value", "地盤反力係数(kh) Ｎ値より計算（相関式）", kAnchorage2,
     U::kAnchorKhCorrelation},
    {"anchor_kc_direct", "lateral_resistance_constant", "横抵抗定数(kc,ks) 直接入力(Kc:kN/m2.5,Ks:kN/m3.5)",
     kAnchorage2, U::kAnchorKcGiven},
    {"anchor_n_mean", "n_value", "横抵抗定数(kc,ks) 平均Ｎ値より計算", kAnchorage2, U::kAnchorKcMeanN},
    {"anchor_n_increase", "n_value_increase", "横抵抗定数(kc,ks) Ｎ値の増加率より計算", kAnchorage2,
     U::kAnchorKcNIncrease},
    {"anchor_embedment_factor", "embedment_factor", "根入れ長係数", kAnchorage2, U::kChangPile},
    {"anchor_h_height", "size", "高さＨ", kAnchorH, U::kAnchorHRow},
    {"anchor_h_width", "section_width", "幅Ｂ", kAnchorH, U::kAnchorHRow},
    {"anchor_h_web", "size", "ｳｴﾌﾞ長 t1", kAnchorH, U::kAnchorHRow},
    {"anchor_h_flange", "size", "ﾌﾗﾝｼﾞ長 t2", kAnchorH, U::kAnchorHRow},
    {"anchor_h_i", "given_moment_of_inertia", "断面二次ﾓｰﾒﾝﾄ I", kAnchorH, U::kAnchorHRow},
    {"anchor_h_z", "given_section_modulus", "断面係数 Z", kAnchorH, U::kAnchorHRow},
    // Replacement soil: the values of the old dialog no page shows and no run reads.
    {"replacement_saturated", "soil_unit_weight_saturated", "置換え土の単位体積重量[飽和]", kNoPage, U::kNever},
    {"replacement_wet", "soil_unit_weight_wet", "置換え土の単位体積重量[湿潤]", kNoPage, U::kNever},
    {"replacement_friction", "internal_friction_angle", "置換え土の内部摩擦角", kNoPage, U::kNever},
    {"replacement_surcharge_persistent", "surcharge", "上載荷重（永続状態）", kReplacement, U::kReplacementSoil},
    {"replacement_surcharge_variable", "surcharge", "上載荷重（変動状態）", kReplacement, U::kReplacementSoil},
    {"backfill_top_width", "length", "c：裏込め天端幅", kBackfill, U::kReplacementSoil},
    {"circle_kh", "subgrade_reaction", "円弧データ kh：地盤反力係数", kSea},
    // The bearing of the coupled piles: a layer's N value.
    {"land_layer_n", "n_value", "N値", kLand, U::kCoupledSoilRow},
    {"replacement_layer_n", "n_value", "N値", kReplacement, U::kCoupledSoilRow},
    // Corrosion.
    {"protection_rate", "protection_rate", "電気防食率", kCorrosion},
    {"protection_years", "period", "電気防食有効年数", kCorrosion},
    {"front_corrosion_sea", "corrosion_rate", "前面矢板 腐食速度（海側）", kCorrosion},
    {"front_corrosion_land", "corrosion_rate", "前面矢板 腐食速度（陸側）", kCorrosion},
    {"front_service_life", "service_life", "前面矢板 耐用年数", kCorrosion},
    {"front_reduction", "reduction_rate_percent", "前面矢板 矢板の低減率（%）", kCorrosion, U::kUserSheetPile, true},
    {"anchor_corrosion_rate", "corrosion_rate", "控え工 腐食速度", kCorrosion},
    {"tie_corrosion_rate", "corrosion_rate", "タイ材 腐食速度", kCorrosion},
    {"anchor_service_life", "service_life", "控え工 耐用年数", kCorrosion},
    {"anchor_reduction", "reduction_rate_percent", "控え工 矢板の低減率（%）", kCorrosion, U::kUserAnchorSheetPile,
     true},
    {"front_wale_corrosion_rate", "corrosion_rate", "腹起し材（前面矢板側） 腐食速度", kCorrosion, U::kFrontWale},
    {"tie_service_life", "service_life", "タイ材 耐用年数", kCorrosion},
    {"front_wale_service_life", "service_life", "腹起し材（前面矢板側） 耐用年数", kCorrosion, U::kFrontWale},
    {"anchor_wale_corrosion_rate", "corrosion_rate", "腹起し材（控え工側） 腐食速度", kCorrosion, U::kAnchorWale},
    {"anchor_wale_service_life", "service_life", "腹起し材（控え工側） 耐用年数", kCorrosion, U::kAnchorWale},
    {"front_allowance_water", "corrosion_allowance", "前面矢板 腐食しろ（水側）", kCorrosion},
    {"front_allowance_land", "corrosion_allowance", "前面矢板 腐食しろ（陸側）", kCorrosion},
    {"tie_allowance", "corrosion_allowance", "タイ材 腐食しろ", kCorrosion},
    {"anchor_allowance", "corrosion_allowance", "控え工 腐食しろ", kCorrosion},
    {"front_wale_allowance", "corrosion_allowance", "腹起し材（前面矢板側） 腐食しろ", kCorrosion, U::kFrontWale},
    {"anchor_wale_allowance", "corrosion_allowance", "腹起し材（控え工側） 腐食しろ", kCorrosion, U::kAnchorWale},
    {"section_digits", "significant_digits", "断面性能有効桁数", kCorrosion},
    // Anchor slab.
    {"slab_safety_persistent", "required_safety_factor", "控え版安全率（常時）", kSlab, U::kAnchorSlab},
    {"slab_safety_seismic", "required_safety_factor", "控え版安全率（地震時）", kSlab, U::kAnchorSlab},
    {"slab_safety_traction", "required_safety_factor", "控え版安全率（けん引時）", kSlab, U::kAnchorSlabTraction},
    {"slab_thickness", "size", "控え版の厚さ", kSlab, U::kAnchorSlab, true},
    {"slab_cover_horizontal", "length", "かぶり（水平筋）", kSlab, U::kAnchorSlab},
    {"slab_cover_vertical", "length", "かぶり（鉛直筋）", kSlab, U::kAnchorSlab},
    {"slab_pitch_horizontal", "size", "ピッチ（水平筋）", kSlab, U::kAnchorSlab, true},
    {"slab_pitch_vertical", "size", "ピッチ（鉛直筋）", kSlab, U::kAnchorSlab, true},
    {"rebar_yield", "yield_stress", "鉄筋 引張降伏強度", kSlab, U::kAnchorSlab},
    {"rebar_tension_persistent", "allowable_stress", "鉄筋 許容引張応力度（常時）", kSlab, U::kAnchorSlab},
    {"rebar_tension_seismic", "allowable_stress", "鉄筋 許容引張応力度（地震時）", kSlab, U::kAnchorSlab},
    {"rebar_tension_traction", "allowable_stress", "鉄筋 許容引張応力度（けん引時）", kSlab, U::kAnchorSlab},
    {"concrete_compression_persistent", "allowable_stress", "許容圧縮応力度（常時）", kSlab, U::kAnchorSlab},
    {"concrete_compression_seismic", "allowable_stress", "許容圧縮応力度（地震時）", kSlab, U::kAnchorSlab},
    {"concrete_compression_traction", "allowable_stress", "許容圧縮応力度（けん引時）", kSlab, U::kAnchorSlab},
    {"concrete_shear_persistent", "allowable_stress", "許容せん断応力度（常時）", kSlab, U::kAnchorSlab},
    {"concrete_shear_seismic", "allowable_stress", "許容せん断応力度（地震時）", kSlab, U::kAnchorSlab},
    {"concrete_shear_traction", "allowable_stress", "許容せん断応力度（けん引時）", kSlab, U::kAnchorSlab},
    {"concrete_bond_persistent", "allowable_stress", "許容付着応力度（常時）", kSlab, U::kAnchorSlab},
    {"concrete_bond_seismic", "allowable_stress", "許容付着応力度（地震時）", kSlab, U::kAnchorSlab},
    {"concrete_bond_traction", "allowable_stress", "許容付着応力度（けん引時）", kSlab, U::kAnchorSlab},
    {"slab_concrete_young", "young_modulus", "ヤング係数（コンクリート）", kSlabFactors, U::kAnchorSlab},
    {"slab_rebar_young", "young_modulus", "ヤング係数（鉄筋）", kSlabFactors, U::kAnchorSlab},
    // Coupled raked piles.
    {"coupled_concrete_unit_weight", "concrete_unit_weight", "ｺﾝｸﾘｰﾄの単位体積重量", kCoupled, U::kCoupledPiles},
    {"coupled_young_modulus", "young_modulus", "ヤング係数", kCoupled, U::kCoupledPiles},
    // Read by HIKAE only where a clay's N is taken from its cohesion, with its own stop.
    {"qu_divisor", "qu_divisor", "qu=N/Xの分母の値(X)", kCoupled, U::kNever},
    {"coupled_kh_direct", "subgrade_reaction", "地盤反力係数(kh) 直接入力(kN/m3)", kCoupled, U::kCoupledKhGiven},
    {"coupled_n_yokoyama", "n_value", "地盤反力係数(kh) Ｎ値より計算（横山の図）", kCoupled, U::kCoupledKhYokoyama},
    {"coupled_n_1500n", "n_value", "地盤反力係数(kh) Ｎ値より計算（Kh=1500N）", kCoupled, U::kCoupledKh1500N},
    {"coupled_n_road_bridge", "n_value", "地盤反力係数(kh) Ｎ値より計算（道路橋）", kCoupled, U::kCoupledKhRoadBridge},
    {"coupled_cohesion_for_kh", "cohesion_for_kh", "地盤反力係数(kh) C(kN/m2)より計算（道路土工[仮設]）", kCoupled,
     U::kCoupledKhCohesion},
    {"coupled_e0_for_kh", "deformation_modulus", "地盤反力係数(kh) Ｅ0(kN/m2)より計算", kCoupled, U::kCoupledKhE0},
    {"coupled_n_fukuoka_uto", "n_value", "地盤反力係数(kh) Ｎ値より計算（福岡・宇都の図）", kCoupled,
     U::kCoupledKhFukuokaUto},
    {"coupled_n_correlation", "n_value", "地盤反力係数(kh) Ｎ値より計算（相関式）", kCoupled, U::kCoupledKhCorrelation},
    {"push_pipe_diameter", "pipe_diameter", "外径", kPushPile, U::kCoupledPipePiles, true},
    {"push_pipe_thickness", "pipe_wall_thickness", "厚さ", kPushPile, U::kCoupledPipePiles, true},
    {"push_pipe_i", "given_moment_of_inertia", "断面二次ﾓｰﾒﾝﾄ I", kPushPile, U::kCoupledPipePiles},
    {"push_pipe_z", "given_section_modulus", "断面係数 Z", kPushPile, U::kCoupledPipePiles},
    {"pull_pipe_diameter", "pipe_diameter", "外径", kPullPile, U::kCoupledPipePiles, true},
    {"pull_pipe_thickness", "pipe_wall_thickness", "厚さ", kPullPile, U::kCoupledPipePiles, true},
    {"pull_pipe_i", "given_moment_of_inertia", "断面二次ﾓｰﾒﾝﾄ I", kPullPile, U::kCoupledPipePiles},
    {"pull_pipe_z", "given_section_modulus", "断面係数 Z", kPullPile, U::kCoupledPipePiles},
    {"push_h_height", "size", "高さＨ", kPushPile, U::kCoupledHPiles, true},
    {"push_h_width", "size", "幅Ｂ", kPushPile, U::kCoupledHPiles, true},
    {"push_h_web", "size", "ｳｴﾌﾞ長 t1", kPushPile, U::kCoupledHPiles, true},
    {"push_h_flange", "size", "ﾌﾗﾝｼﾞ長 t2", kPushPile, U::kCoupledHPiles, true},
    {"push_h_i", "given_moment_of_inertia", "断面二次ﾓｰﾒﾝﾄ I", kPushPile, U::kCoupledHPiles},
    {"push_h_z", "given_section_modulus", "断面係数 Z", kPushPile, U::kCoupledHPiles},
    {"pull_h_height", "size", "高さＨ", kPullPile, U::kCoupledHPiles, true},
    {"pull_h_width", "size", "幅Ｂ", kPullPile, U::kCoupledHPiles, true},
    {"pull_h_web", "size", "ｳｴﾌﾞ長 t1", kPullPile, U::kCoupledHPiles, true},
    {"pull_h_flange", "size", "ﾌﾗﾝｼﾞ長 t2", kPullPile, U::kCoupledHPiles, true},
    {"pull_h_i", "given_moment_of_inertia", "断面二次ﾓｰﾒﾝﾄ I", kPullPile, U::kCoupledHPiles},
    {"pull_h_z", "given_section_modulus", "断面係数 Z", kPullPile, U::kCoupledHPiles},
};

// A domain key stands for a value of no page: an entry of its own, made once.
const ValueField* domain_as_field(std::string_view key) {
  // Function-local statics are built on the first call, and the language makes that construction
  // safe between threads. The list itself still needs the lock, because later calls append to it.
  static std::mutex lock;
  // A deque keeps references to its elements valid when it grows at the end, and callers keep the
  // addresses returned from here. A vector would move the entries on growth and leave those
  // addresses dangling. For the same reason nothing may be erased from it.
  static std::deque<ValueField> made;
  // The lock covers the search and the append as one step. Otherwise two threads asking for the
  // same new key could both miss it and add it twice, or one could scan while the other appends.
  // The caller reads the entry after the lock is released, which works because an entry is not
  // changed once made.
  const std::lock_guard<std::mutex> guard(lock);
  // Looking among the finished entries first gives repeated calls with one key the same address,
  // and keeps the list to at most one entry per domain key.
  for (const ValueField& field : made)
    if (field.key == key) return &field;
  // For example, surcharge is a domain key but no field key, so it gets an entry with surcharge as
  // both key and kind, the domain's name as label and no page. Because kind is the domain's own
  // key, field_domain leads back to the same domain. The key is taken from the domain and not from
  // the argument, so the entry does not depend on the caller's buffer.
  for (const ValueDomain& domain : value_domains())
    if (domain.key == key) return &made.emplace_back(ValueField{domain.key, domain.key, domain.name, kNoPage});
  // Null means that no domain has this key. The field table is not consulted here, so the caller
  // must have searched it before.
  return nullptr;
}

}  // namespace

// Turns a condition of the anchor pile's kh boxes into a method number from 0 to 7, or -1 for any
// other condition. It relies on the eight kAnchorKh conditions standing next to each other in
// UsedWhen with kAnchorKhGiven first. Inserting or reordering enumerators there shifts the numbers
// without a compile error.
int anchor_kh_method(UsedWhen when) {
  // The subtraction is done in int so that a condition declared before the first method gives a
  // negative number, which the range test then rejects.
  const int k = static_cast<int>(when) - static_cast<int>(UsedWhen::kAnchorKhGiven);
  // The condition two places after kAnchorKhGiven gives 2, the one eight places after gives 8 and
  // so -1. A ninth method needs this bound raised, here and in coupled_kh_method if it applies to
  // both.
  return k >= 0 && k < 8 ? k : -1;
}

// The same numbering for the coupled piles, counted from kCoupledKhGiven. A condition belongs to
// one group only, so a caller that accepts both has to try both functions and take the result that
// is not -1.
int coupled_kh_method(UsedWhen when) {
  const int k = static_cast<int>(when) - static_cast<int>(UsedWhen::kCoupledKhGiven);
  return k >= 0 && k < 8 ? k : -1;
}

// Gives the table in its written order. Entries made from domain keys are not part of it, so a
// loop over this list does not meet them even after value_field has returned some.
const std::vector<ValueField>& value_fields() { return kFields; }

// Finds the entry for a key, which must be a field key or a domain key. The reference stays valid
// until the program ends, whether it comes from the table or from the made entries, so callers may
// keep its address.
const ValueField& value_field(std::string_view key) {
  // The first match wins, so a second entry with the same key further down would never be found.
  // Keys must stay unique in the table.
  for (const ValueField& field : kFields)
    if (field.key == key) return field;
  // The table has to come first because some keys are both field and domain, such as
  // traction_force and water_unit_weight. Asking for the domain first would return an entry
  // without the page, the condition and the page's label.
  if (const ValueField* field = domain_as_field(key)) return *field;
  // A string_view need not end in a zero byte, so the length is passed as the precision, which
  // printf requires to be an int.
  std::fprintf(stderr, "unknown value field key: %.*s\n", static_cast<int>(key.size()), key.data());
  // A reference cannot express "not found", so an unknown key stops the program. Keys from outside
  // must be checked before they reach this function.
  std::abort();
}

// Follows the field's kind, not its key: land_layer_wet leads to soil_unit_weight_wet, which
// sea_layer_wet shares, so changing that domain affects both. Fields that name no domain, such as
// high_water_level, have nothing to look up, so test the kind before calling.
const ValueDomain& field_domain(const ValueField& field) { return value_domain(field.kind); }

}  // namespace kpz
