#include "engines/anchorage/conditions.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engines/anchorage/case_setup.h"
#include "engines/embedment/levels.h"
#include "engines/kit/engine.h"
#include "engines/kit/readers.h"
#include "platform/value_domains.h"

namespace kpz::hke {

namespace {

constexpr const char* kShortFile = "(ERROR)-計算条件ファイル(CAL_HKE.DAT)のデータが不足しています.";

// A value with a field of the table (platform/value_domains.h), tested where the
// run uses it: the main program writes every block whatever the anchorage type,
// and a value of another type's block stays unused. The field's "used when" rule
// is read off the switches read before the value; also is what this run alone
// knows besides.
struct InDomain {
  double& value;
  std::string_view key;
  bool also = true;
};
struct CountInDomain {
  int& value;
  std::string_view key;
  bool also = true;
};

bool anchor_pile(const HkeConditions& c) { return c.anchorage_type == 0; }

// The design facts of the table as the switches of the file tell them (the short
// vertical pile is read as the anchor slab it is computed as).
bool in_run(const HkeConditions& c, UsedWhen when) {
  const bool pile = anchor_pile(c), slab = c.anchorage_type == 1, coupled = c.anchorage_type == 2;
  switch (when) {
    case UsedWhen::kAlways:
      return true;
    case UsedWhen::kNever:
      return false;
    case UsedWhen::kFrontWale:
      return c.wale_present[0] == 1;
    case UsedWhen::kAnchorWale:
      return c.wale_present[1] == 1;
    case UsedWhen::kTraction:
      return c.traction_flag == 1;
    case UsedWhen::kAnchorPile:
      return pile;
    case UsedWhen::kAnchorSlab:
      return slab;
    case UsedWhen::kAnchorSlabTraction:
      return slab && c.traction_flag == 1;
    case UsedWhen::kCoupledPiles:
      return coupled;
    case UsedWhen::kCoupledPipePiles:
      return coupled && c.coupled_pile_kind == 0;
    case UsedWhen::kCoupledHPiles:
      return coupled && c.coupled_pile_kind != 0;
    case UsedWhen::kJointEfficiency:
      return pile;
    case UsedWhen::kRoadBridgeLoadingWidth:
      return pile && c.subgrade_method >= 4 && c.subgrade_method <= 6 && c.anchor_pile_form != 8 &&
             c.anchor_pile_form != 9;
    case UsedWhen::kBurdenWidthGiven:
      return c.burden_width_flag != 1;
    case UsedWhen::kBurdenWidthInPiles:
      return c.burden_width_flag == 1;
    case UsedWhen::kGivenDistance:
      return c.distance_given == 1;
    case UsedWhen::kReplacementSoil:
      return c.replacement_switch == 2;
    case UsedWhen::kSoilRow:
      return true;
    case UsedWhen::kFrontPipeRow:
      return false;  // NEIRE's
    case UsedWhen::kAnchorPipeRow:
      return pile && (c.anchor_pile_form == 4 || c.anchor_pile_form == 9);
    case UsedWhen::kAnchorHRow:
      return pile && c.anchor_pile_form == 8;
    case UsedWhen::kUserSheetPile:
      return false;  // NEIRE's
    case UsedWhen::kUserAnchorSheetPile:
      return pile && c.anchor_pile_form == 3 && c.chosen_added_pile_count > 0;
    case UsedWhen::kChangPile:
      return pile && c.anchor_pile_method == 3;
    case UsedWhen::kAnchorKhGiven:
    case UsedWhen::kAnchorKhYokoyama:
    case UsedWhen::kAnchorKh1500N:
    case UsedWhen::kAnchorKhRoadBridge:
    case UsedWhen::kAnchorKhCohesion:
    case UsedWhen::kAnchorKhE0:
    case UsedWhen::kAnchorKhFukuokaUto:
    case UsedWhen::kAnchorKhCorrelation:
      return pile && c.anchor_pile_method == 3 && c.subgrade_method == anchor_kh_method(when) + 1;
    // The PHRI method: given (1), or from N (2) by the ground's type.
    case UsedWhen::kAnchorKcGiven:
      return pile && c.anchor_pile_method != 3 && c.subgrade_method == 1;
    case UsedWhen::kAnchorKcMeanN:
      return pile && c.anchor_pile_method == 1 && c.subgrade_method == 2;
    case UsedWhen::kAnchorKcNIncrease:
      return pile && c.anchor_pile_method == 2 && c.subgrade_method == 2;
    case UsedWhen::kCoupledKhGiven:
    case UsedWhen::kCoupledKhYokoyama:
    case UsedWhen::kCoupledKh1500N:
    case UsedWhen::kCoupledKhRoadBridge:
    case UsedWhen::kCoupledKhCohesion:
    case UsedWhen::kCoupledKhE0:
    case UsedWhen::kCoupledKhFukuokaUto:
    case UsedWhen::kCoupledKhCorrelation:
      return coupled && c.subgrade_method == coupled_kh_method(when) + 1;
    case UsedWhen::kCoupledSoilRow:
      return coupled;
  }
  return true;
}

// A value whose bound depends on lines further down.
using Marked = kit::HeldValue;

// Values by position, each the first token of the next line that is not a "$"
// line. The end of the file is told apart from a value that is not a number.
class Reader {
 public:
  Reader(kit::LineReader lines, const HkeConditions& conditions) : lines_(std::move(lines)), conditions_(conditions) {}
  int integer() { return integer(next_token()); }
  double real() { return real(next_token()); }
  // A token of the line line() gave last.
  int integer(std::string_view token) const { return kit::file_integer(lines_, token); }
  double real(std::string_view token) const { return kit::file_real(lines_, token); }
  // The next value, or nothing at the end of the file (for a line a file may lack).
  std::optional<int> optional_integer() {
    if (!kit::read_line_skipping_comments(lines_, buffer_)) return std::nullopt;
    std::string text = buffer_, token;
    kit::take_token(text, token);
    return integer(token);
  }
  std::string line() {
    std::string text = next_line();
    kit::strip_newline(text);
    return text;
  }
  void read(int& value) { value = integer(); }
  void read(double& value) { value = real(); }
  void read(InDomain v) {
    const std::string token = next_token();
    v.value = used(v.key, v.also) ? kit::file_domain_real(lines_, token, v.key) : real(token);
  }
  void read(CountInDomain v) {
    const std::string token = next_token();
    v.value = integer(token);
    if (used(v.key, v.also)) kit::check_domain_at(lines_.name(), lines_.line_number(), token, v.value, v.key);
  }
  // Whether the run uses a value of the field, by the switches read so far.
  bool used(std::string_view key, bool also = true) const {
    return also && in_run(conditions_, value_field(key).used_when);
  }
  void read(Marked& v) {
    v.token = next_token();
    v.line = lines_.line_number();
    v.value = real(v.token);
  }
  template <class... T>
  void all(T&&... values) {
    (read(std::forward<T>(values)), ...);
  }
  void by_case(ByCase& values) {
    for (double& v : values) v = real();
  }
  void by_case(ByCase& values, const std::array<std::string_view, 3>& keys, bool also = true) {
    for (int k = 0; k < 3; ++k) read(InDomain{values[k], keys[k], also});
  }
  // The bound of a value read earlier, now that the lines deciding its use are read.
  void check(const Marked& v, std::string_view key) const {
    kit::check_domain_at(lines_.name(), v.line, v.token, v.value, key);
  }
  // Two values that a relation of value_relations() ties together; holds says whether it holds.
  void relate(const Marked& first, const Marked& second, bool holds, std::string_view key) const {
    if (!holds) kit::stop_outside_relation(lines_.name(), first.line, first.token, second.line, second.token, key);
  }
  // A count that must fit its table; a negative count is left to the caller.
  int count(int capacity, const char* what) {
    const int value = integer();
    if (value > capacity)
      kit::stop_with_error(std::string("(ERROR)-計算条件ファイル(CAL_HKE.DAT)の") + what + "が" +
                           std::to_string(capacity) + "を超えています.");
    return value;
  }

 private:
  std::string next_line() {
    if (!kit::read_line_skipping_comments(lines_, buffer_)) kit::stop_with_error(kShortFile);
    return buffer_;
  }
  std::string next_token() {
    std::string text = next_line();
    std::string token;
    kit::take_token(text, token);
    return token;
  }
  kit::LineReader lines_;
  const HkeConditions& conditions_;
  std::string buffer_;
};

// −1 selects every entry; n ≥ 1 reads n 1-based numbers and keeps them 0-based.
int read_selection(Reader& in, std::array<int, kMaxSelections>& list, const char* what, const char* none) {
  const int count = in.count(kMaxSelections, what);
  if (count == 0) kit::stop_with_error(none);
  for (int i = 0; i < count; ++i) list[i] = in.integer() - 1;
  return count;
}

// A table's columns, then its wall friction angles (persistent active, passive,
// seismic active, passive): the front wall's for the land, the anchorage's for the
// replacement soil.
struct SoilKeys {
  std::string_view wet, saturated, friction, n;
  std::string_view wall_friction[4];
};
constexpr SoilKeys kLandKeys{"land_layer_wet",
                             "land_layer_saturated",
                             "land_layer_friction",
                             "land_layer_n",
                             {"wall_friction_front_persistent_active", "wall_friction_front_persistent_passive",
                              "wall_friction_front_variable_active", "wall_friction_front_variable_passive"}};
constexpr SoilKeys kReplacementKeys{
    "replacement_layer_wet",
    "replacement_layer_saturated",
    "replacement_layer_friction",
    "replacement_layer_n",
    {"wall_friction_anchor_persistent_active", "wall_friction_anchor_persistent_passive",
     "wall_friction_anchor_variable_active", "wall_friction_anchor_variable_passive"}};

// used: the run computes with the table (the replacement soil only when it is present).
void read_soil_table(Reader& in, HkeSoilTable& table, double* friction, bool used, const SoilKeys& keys) {
  table.count = in.count(kMaxHkeSoilLayers, "土層数");
  if (table.count < 0) kit::stop_with_error("(ERROR)-計算条件ファイル(CAL_HKE.DAT)の土層数が負です.");
  for (int k = 0; k <= table.count; ++k) {
    const double top = emb::level_to_depth(in.real());
    if (k >= 1) {
      table.layers[k - 1].bottom = top;
      table.layers[k - 1].thickness = top - table.layers[k - 1].top;
    }
    if (k == table.count) {
      table.closing_depth = top;
      break;
    }
    HkeSoilLayer& layer = table.layers[k];
    layer.top = top;
    in.all(InDomain{layer.unit_weight_wet, keys.wet, used},
           InDomain{layer.unit_weight_submerged, "soil_unit_weight_effective", used},
           InDomain{layer.unit_weight_saturated, keys.saturated, used}, layer.soil_kind,
           InDomain{layer.friction_angle, keys.friction, used}, layer.cohesion, layer.cohesion_gradient,
           InDomain{layer.wall_inclination, "inclination_angle", used}, InDomain{layer.mean_n, keys.n, used},
           layer.negative_friction_push, layer.negative_friction_pull);
  }
  // The passive sets take the anchorage side's angles whether or not replacement soil is present.
  for (int i = 0; i < 4; ++i) in.read(InDomain{friction[i], keys.wall_friction[i]});
  in.read(InDomain{table.ground_slope, "inclination_angle", used});
}

void read_pressure_table(Reader& in, ArbitraryPressureTable& table) {
  table.count = in.count(kMaxArbitraryRows, "任意土圧の層数");
  if (table.count < 0) table.count = 0;
  for (int r = 0; r < table.count; ++r) {
    ArbitraryPressureRow& row = table.rows[r];
    row.top = emb::level_to_depth(in.real());
    row.bottom = emb::level_to_depth(in.real());
    in.all(row.value1, row.value2);
  }
}

// The design seabed of each situation computed lies below the crown and below
// the tie; levels still at 0 are a design not entered yet.
void check_levels(const Reader& in, HkeConditions& c, const Marked (&seabed)[2], const Marked& ground,
                  const Marked& tie) {
  for (int s = 0; s < (c.situation_count == 2 ? 2 : 1); ++s) {
    if (seabed[s].value != 0 || ground.value != 0)
      in.relate(seabed[s], ground, seabed[s].value < ground.value, "seabed_below_crown");
    if (seabed[s].value != 0 || tie.value != 0)
      in.relate(tie, seabed[s], tie.value > seabed[s].value, "tie_above_seabed");
  }
  c.seabed[0] = seabed[0].value;
  c.seabed[1] = seabed[1].value;
  c.ground_surface = ground.value;
  c.tie_level = tie.value;
}

// Blocks 1 to 65 of the file. A bound that a switch decides is built after the
// switch is read: in.all reads its values in order, but builds them all first.
void read_switches(Reader& in, HkeConditions& c) {
  Marked seabed[2], ground, tie;
  in.all(c.format_number, c.calc_mode, c.rounding, c.design_code, c.situation_count, c.traction_flag,
         InDomain{c.tractive_force, "traction_force"});
  // The tractive force is divided among the ties in the traction case alone.
  in.all(CountInDomain{c.sharing_ties, "traction_tie_count"}, c.traction_anchorage_flag, c.given_pressure_flag,
         c.anchorage_type);
  c.short_pile_flag = c.anchorage_type == 3 ? 1 : 0;
  if (c.anchorage_type == 3) c.anchorage_type = 1;
  in.all(c.displacement_switch, c.corrosion_switch, c.wall_method, c.rwl_seismic_treatment, c.cohesion_reference,
         InDomain{c.surcharge[0], "surcharge_active_persistent"}, InDomain{c.surcharge[1], "surcharge_active_variable"},
         c.residual_water, seabed[0], seabed[1], InDomain{c.water_unit_weight, "water_unit_weight"}, c.seismic_decimals,
         InDomain{c.design_seismic, "design_kh"}, c.design_seismic_rounding, c.apparent_seismic_switch,
         InDomain{c.apparent_seismic, "apparent_kh"}, c.apparent_seismic_rounding);
  // Persistent active, passive, seismic active, passive: a passive default below 0
  // (none given) is asked for, a default of 0 is asked about.
  static constexpr std::string_view kClayAngles[4] = {"clay_angle_persistent_active", "clay_angle_persistent_passive",
                                                      "clay_angle_variable_active", "clay_angle_variable_passive"};
  for (int k = 0; k < 4; ++k) in.read(InDomain{c.preset_failure_angle[k], kClayAngles[k]});
  in.all(c.persistent_clay_method, c.seismic_clay_formula, InDomain{c.consolidation_coefficient, "consolidation_ratio"},
         c.negative_root_method, c.seismic_passive_angle_method, c.seismic_clay_method, c.seismic_clay_compare_upper,
         c.seismic_clay_compare_lower, ground, c.superstructure_top, tie, c.burden_width_flag);
  check_levels(in, c, seabed, ground, tie);
  // The burden width, given or counted in sheet piles, is tested as the run frame
  // forms it, with its own stop (run_setup).
  in.all(c.burden_width, c.burden_width_piles, c.tie_angle_section, c.tie_angle_plan, c.tie_kind, c.tie_material,
         InDomain{c.tie_service_life, "tie_service_life"}, InDomain{c.tie_corrosion_rate, "tie_corrosion_rate"},
         InDomain{c.tie_corrosion_allowance, "tie_allowance"});
  in.by_case(c.rod_yield_small, {"rod_yield_persistent_small", "rod_yield_variable_small", "rod_yield_traction_small"});
  in.by_case(c.rod_yield_large, {"rod_yield_persistent_large", "rod_yield_variable_large", "rod_yield_traction_large"});
  for (int& treatment : c.tie_tension_treatment) treatment = in.integer();
  in.all(InDomain{c.distance_unit, "distance_rounding"}, c.distance_given);
  in.read(InDomain{c.given_distance, "anchor_distance"});
}

// The field of a kh input line for the switch given (1 direct .. 8 correlation).
// By the PHRI method the N line holds the mean N (C-type ground) or the rate at
// which N grows (S-type ground); its cohesion and E0 lines are read, not used.
std::string_view kh_field(const HkeConditions& c, int method) {
  static constexpr std::string_view kAnchor[8] = {"anchor_kh_direct",     "anchor_n_yokoyama",      "anchor_n_1500n",
                                                  "anchor_n_road_bridge", "anchor_cohesion_for_kh", "anchor_e0_for_kh",
                                                  "anchor_n_fukuoka_uto", "anchor_n_correlation"};
  static constexpr std::string_view kCoupled[8] = {
      "coupled_kh_direct",       "coupled_n_yokoyama", "coupled_n_1500n",       "coupled_n_road_bridge",
      "coupled_cohesion_for_kh", "coupled_e0_for_kh",  "coupled_n_fukuoka_uto", "coupled_n_correlation"};
  if (!anchor_pile(c)) return kCoupled[method - 1];
  if (c.anchor_pile_method == 3 || method == 5 || method == 6) return kAnchor[method - 1];
  if (method == 1) return "anchor_kc_direct";
  return c.anchor_pile_method == 1 ? "anchor_n_mean" : "anchor_n_increase";
}

// Nos. 67 to 117 (after the tie selection), up to the wale selection and from it on;
// the reduction rate of added sheet piles is bounded once No. 135 tells whether any is chosen.
void read_members(Reader& in, HkeConditions& c, Marked& added_pile_reduction) {
  in.all(c.wale_present[0], c.wale_present[1], InDomain{c.wale_service_life[0], "front_wale_service_life"},
         InDomain{c.wale_corrosion_rate[0], "front_wale_corrosion_rate"},
         InDomain{c.wale_corrosion_allowance[0], "front_wale_allowance"},
         InDomain{c.wale_service_life[1], "anchor_wale_service_life"},
         InDomain{c.wale_corrosion_rate[1], "anchor_wale_corrosion_rate"},
         InDomain{c.wale_corrosion_allowance[1], "anchor_wale_allowance"});
  in.by_case(c.wale_yield, {"wale_yield_persistent", "wale_yield_variable", "wale_yield_traction"});
  // A wale that is not there carries nothing: its divisor is read, not used.
  in.all(InDomain{c.wale_divisor[0], "front_wale_divisor"}, InDomain{c.wale_divisor[1], "anchor_wale_divisor"});
  c.wale_selection_count = read_selection(in, c.wale_selection, "選択腹おこし材数",
                                          "(ERROR)-腹おこし材が選択されていません.");
  in.all(c.anchor_pile_method, c.plane_start_switch, c.deflection_option, c.surcharge_flags[0], c.surcharge_flags[1],
         c.surcharge_flags[2], c.surcharge_flags[3], c.plane_intersection_switch, c.anchor_pile_form, c.u_pile_variety,
         c.steel_grade_switch);
  in.by_case(c.anchor_yield, {"anchor_yield_persistent", "anchor_yield_variable", "anchor_yield_traction"});
  in.by_case(c.allowable_displacement,
             {"allowable_displacement_persistent", "allowable_displacement_seismic", "allowable_displacement_traction"},
             c.displacement_switch == 1);
  in.all(InDomain{c.young_mantissa, "anchor_young_modulus"}, c.young_exponent,
         InDomain{c.ground_effective_width, "effective_width_ground"},
         InDomain{c.anchorage_effective_width, "effective_width_anchorage"}, c.subgrade_method);
  // The ground's stiffness of the method chosen: given, or from N, the cohesion or E0;
  // each field's rule says whether this run reads it (slabs take none).
  in.read(InDomain{c.subgrade_value, kh_field(c, 1)});
  switch (c.subgrade_method) {
    case 1: in.real(); break;
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
      in.read(InDomain{c.n_value, kh_field(c, c.subgrade_method)});
      break;
    case 5:
      in.read(InDomain{c.cohesion_input, kh_field(c, 5)});
      break;
    case 6:
      in.read(InDomain{c.e0, kh_field(c, 6)});
      break;
    default: break;
  }
  // The road-bridge kh of a sheet-pile anchorage takes the converted loading width
  // for the width of the member.
  in.all(InDomain{c.road_loading_width, "loading_width"}, c.road_alpha[0], c.road_alpha[1], c.k_reduction_switch,
         InDomain{c.anchor_service_life, "anchor_service_life"},
         InDomain{c.anchor_corrosion_rate, "anchor_corrosion_rate"},
         InDomain{c.anchor_corrosion_allowance, "anchor_allowance"}, added_pile_reduction,
         CountInDomain{c.significant_digits, "section_digits"});
  c.added_pile_reduction = added_pile_reduction.value;
  in.by_case(c.protrusion);
  // 0 or a negative protrusion is none: the pile's rows then start at the tie point.
  for (double& p : c.protrusion) p = std::max(p, 0.0);
  c.protrusion_flag = in.integer();
  if (c.anchorage_type != 0) {
    c.protrusion = {};
    c.protrusion_flag = 0;
  }
}

// A steel pipe's diameter and wall (fields named by keys), the wall thinner than half the diameter.
void read_pipe_wall(Reader& in, double& diameter, double& thickness, std::string_view diameter_key,
                    std::string_view thickness_key) {
  Marked d, t;
  in.all(d, t);
  if (in.used(diameter_key)) {
    in.check(d, diameter_key);
    in.check(t, thickness_key);
    in.relate(d, t, value_relation("pipe_wall").holds(t.value, d.value), "pipe_wall");
  }
  diameter = d.value;
  thickness = t.value;
}

// The partial factors of the cases the run computes: a factor at or below 0
// turns a check around, and a failing member would pass.
void read_partial_factors(Reader& in, HkeConditions& c) {
  const auto factor = [](double& value, bool used) { return InDomain{value, "partial_factor", used}; };
  const bool wale = c.wale_present[0] == 1 || c.wale_present[1] == 1;
  for (int k = 0; k < 3; ++k)
    in.all(factor(c.tie_yield_factor[k], case_present(c, k)), factor(c.tie_analysis_factor[k], case_present(c, k)));
  for (int k = 0; k < 3; ++k) {
    const bool used = wale && case_present(c, k);
    in.all(factor(c.wale_yield_factor[k], used), factor(c.wale_analysis_factor[k], used));
  }
  for (int k = 0; k < 3; ++k) {
    const bool used = anchorage_case(c, k);
    if (c.anchorage_type == 1) {
      in.all(factor(c.slab_active_factor[k], used), factor(c.slab_passive_factor[k], used),
             factor(c.slab_reaction_factor[k], used), factor(c.slab_analysis_factor[k], used));
    } else if (c.anchorage_type == 2) {
      in.all(factor(c.coupled_structure_weight[k], used), factor(c.coupled_soil_weight[k], used),
             factor(c.coupled_surcharge[k], used));
      if (k == 1) in.read(factor(c.coupled_check_seismic, used));
      in.all(factor(c.subgrade_factor[k], used), factor(c.anchor_yield_factor[k], used),
             factor(c.anchor_analysis_factor[k], used), factor(c.bearing_cohesion[k], used),
             factor(c.bearing_n[k], used), factor(c.bearing_pull[k], used), factor(c.bearing_push_end[k], used),
             factor(c.bearing_push_friction[k], used), factor(c.bearing_analysis[k], used));
    } else {
      in.all(factor(c.subgrade_factor[k], used), factor(c.anchor_yield_factor[k], used),
             factor(c.anchor_analysis_factor[k], used));
    }
  }
  if (c.anchorage_type == 2)
    for (double& value : c.negative_friction_factor) in.read(factor(value, true));
}

// Nos. 118 to 161.
void read_anchorage(Reader& in, HkeConditions& c, const Marked& added_pile_reduction) {
  const bool slab = c.anchorage_type == 1;
  // The writer puts 3.00 for a factor of 0 at the page: 0 here is no embedment.
  in.all(InDomain{c.length_from_anchorage_top, "anchor_top_to_tie"},
         InDomain{c.embedment_factor, "embedment_factor_in_file", in.used("anchor_embedment_factor")},
         InDomain{c.embedment_unit, "anchor_embedment_rounding"}, c.embedment_given, c.given_embedment,
         InDomain{c.joint_reduction[0], "joint_efficiency_embedment"},
         InDomain{c.joint_reduction[1], "joint_efficiency_section_i"},
         InDomain{c.joint_reduction[2], "joint_efficiency_section_z"}, c.anchorage_position_flag, c.anchor_pile_tie,
         c.replacement_switch, c.replacement_saturated, c.replacement_wet, c.replacement_friction,
         InDomain{c.replacement_surcharge[0], "replacement_surcharge_persistent"},
         InDomain{c.replacement_surcharge[1], "replacement_surcharge_variable"});
  c.chosen_pile_count = in.count(kMaxSelections, "任意矢板指定数");
  for (int i = 0; i < c.chosen_pile_count; ++i) c.chosen_piles[i] = in.integer();
  c.chosen_added_pile_count = in.count(kMaxSelections, "任意追加矢板指定数");
  for (int i = 0; i < c.chosen_added_pile_count; ++i) c.chosen_added_piles[i] = in.integer();
  // Added steel sheet piles keep this part of their section; PC ones do not corrode.
  if (in.used("anchor_reduction")) in.check(added_pile_reduction, "anchor_reduction");
  c.pipe_count = in.count(kMaxPipeSections, "鋼管杭数");
  for (int i = 0; i < c.pipe_count; ++i) {
    SteelPipeSection& p = c.pipes[i];
    read_pipe_wall(in, p.outer_diameter, p.thickness, "anchor_pipe_diameter", "anchor_pipe_thickness");
    in.all(InDomain{p.inertia, "anchor_pipe_i"}, InDomain{p.modulus, "anchor_pipe_z"}, p.constant);
  }
  c.h_count = in.count(kMaxHSections, "Ｈ形鋼数");
  for (int i = 0; i < c.h_count; ++i) {
    HSection& h = c.h_sections[i];
    in.all(InDomain{h.h, "anchor_h_height"}, InDomain{h.b, "anchor_h_width"}, InDomain{h.t1, "anchor_h_web"},
           InDomain{h.t2, "anchor_h_flange"}, InDomain{h.inertia, "anchor_h_i"}, InDomain{h.modulus, "anchor_h_z"});
  }
  Marked top, bottom;
  in.all(top, bottom, c.slab_tie);
  // The anchor slab's levels, and the short vertical pile's, which is computed as one.
  if (slab) in.relate(top, bottom, value_relation("slab_levels").holds(top.value, bottom.value), "slab_levels");
  c.slab_top = top.value;
  c.slab_bottom = bottom.value;
  static constexpr std::string_view kSlabSafety[3] = {"slab_safety_persistent", "slab_safety_seismic",
                                                      "slab_safety_traction"};
  for (int k = 0; k < 3; ++k) in.read(InDomain{c.slab_safety[k], kSlabSafety[k], anchorage_case(c, k)});
  in.all(c.coupled_top, c.coupled_bottom, InDomain{c.coupled_width, "coupled_cap_width"}, c.coupled_tie,
         InDomain{c.coupled_tie_length, "coupled_top_to_tie"}, c.coupled_method, c.coupled_moment_method,
         c.coupled_surcharge_flag, InDomain{c.concrete_unit_weight, "coupled_concrete_unit_weight"},
         c.head_spring_flag[0], c.head_spring_flag[1], c.coupled_pile_kind);
  for (int pile = 0; pile < 2; ++pile) {
    CoupledPipe& p = c.coupled_pipes[pile];
    const bool push = pile == 0;
    in.read(p.bottom);
    read_pipe_wall(in, p.outer_diameter, p.thickness, push ? "push_pipe_diameter" : "pull_pipe_diameter",
                   push ? "push_pipe_thickness" : "pull_pipe_thickness");
    in.all(InDomain{p.inertia, push ? "push_pipe_i" : "pull_pipe_i"},
           InDomain{p.modulus, push ? "push_pipe_z" : "pull_pipe_z"}, p.material, p.inclination);
  }
  for (int pile = 0; pile < 2; ++pile) {
    CoupledH& h = c.coupled_h[pile];
    const bool push = pile == 0;
    in.all(h.bottom, InDomain{h.h, push ? "push_h_height" : "pull_h_height"},
           InDomain{h.b, push ? "push_h_width" : "pull_h_width"}, InDomain{h.t1, push ? "push_h_web" : "pull_h_web"},
           InDomain{h.t2, push ? "push_h_flange" : "pull_h_flange"},
           InDomain{h.inertia, push ? "push_h_i" : "pull_h_i"}, InDomain{h.modulus, push ? "push_h_z" : "pull_h_z"},
           h.material, h.inclination);
  }
  // Used only where a clay's N is taken from its cohesion, which stops on a divisor below 0.001 itself.
  in.read(c.qu_divisor);
  read_partial_factors(in, c);
}

void convert_depths(HkeConditions& c) {
  for (double* level : {&c.cohesion_reference, &c.residual_water, &c.seabed[0], &c.seabed[1], &c.ground_surface,
                        &c.anchor_pile_tie, &c.slab_top, &c.slab_bottom, &c.slab_tie, &c.coupled_top,
                        &c.coupled_bottom, &c.coupled_tie, &c.coupled_pipes[0].bottom, &c.coupled_pipes[1].bottom,
                        &c.coupled_h[0].bottom, &c.coupled_h[1].bottom})
    *level = emb::level_to_depth(*level);
  c.tie_level_depth = emb::level_to_depth(c.tie_level);
}

void read_installation(Reader& in, HkeConditions& c) {
  c.installation_method = in.integer();
  if (c.installation_method < 1 || c.installation_method > 4)
    kit::stop_with_error("(ERROR)-該当する杭の打ち込み方法SWが検索できません.");
  // A cast-in-place pile has no bearing rule of its own here: say so rather than
  // stopping later on a tip kind it never had.
  if (c.installation_method == 4) {
    if (c.anchorage_type == 2)
      kit::stop_with_error("(ERROR)-場所打ち杭の支持力は計算できません.杭の施工方法を変更して下さい.");
    return;
  }
  std::string line = in.line();
  std::string token;
  auto next_real = [&] {
    kit::take_token(line, token);
    return in.real(token);
  };
  if (c.installation_method == 1) {
    for (double& value : c.driven) value = next_real();
    return;
  }
  if (c.installation_method == 2) {
    kit::take_token(line, token);
    c.tip_treatment = in.integer(token);
    if (c.tip_treatment < 1 || c.tip_treatment > 6)
      kit::stop_with_error("(ERROR)-中堀工法のSWの種類がどれにも該当しません.");
  }
  for (double& value : c.installation_parameter) value = next_real();
  if (c.installation_method == 2) {
    kit::take_token(line, token);
    c.max_friction_rule = in.integer(token);
    for (int pile : {1, 3})
      if (c.installation_parameter[pile] <= 0.0) c.installation_parameter[pile] = 100.0;
  }
}

void read_pressure_tables(Reader& in, HkeInput& input) {
  const HkeConditions& c = input.conditions;
  static constexpr const char* kMessages[4] = {
      "(ERROR)-陸側任意土圧データの開始位置が地表面天端高さではありません.",
      "(ERROR)-置換え土任意土圧データの開始位置が地表面天端高さではありません.",
      "(ERROR)-控え版-主働側任意土圧データの開始位置が地表面天端高さではありません.",
      "(ERROR)-控え版-受働側任意土圧データの開始位置が地表面天端高さではありません."};
  for (int kind = 0; kind < 4; ++kind) {
    const bool applies = c.given_pressure_flag == 1 &&
                         (kind == 0 || (kind == 1 && c.replacement_switch == 2) || (kind >= 2 && c.anchorage_type == 1));
    for (int situation = 0; situation < 2; ++situation) {
      ArbitraryPressureTable& table = input.pressures[kind][situation];
      read_pressure_table(in, table);
      if (situation == 0) input.pressures[kind][2] = table;
      const bool checked = applies && (situation == 0 || c.situation_count == 2);
      const double start = table.count > 0 ? table.rows[0].top : 0.0;
      if (checked && start != c.ground_surface) kit::stop_with_error(kMessages[kind]);
    }
  }
}

}  // namespace

int read_cal_hke(const std::filesystem::path& path, HkeInput& input) {
  input = HkeInput{};
  auto lines = kit::LineReader::open(path);
  if (!lines) return 1;
  Reader in{std::move(*lines), input.conditions};
  HkeConditions& c = input.conditions;

  read_switches(in, c);
  if (c.format_number != 1 && c.format_number != 2)
    kit::stop_with_error("(ERROR)-計算条件ファイル(CAL_HKE.DAT)の形式番号が不正です.");
  c.tie_selection_count = read_selection(in, c.tie_selection, "選択タイ材数", "(ERROR)-タイ材が選択されていません.");
  Marked added_pile_reduction;
  read_members(in, c, added_pile_reduction);
  read_anchorage(in, c, added_pile_reduction);
  emb::set_datum(c.tie_level);
  convert_depths(c);

  read_soil_table(in, input.land, c.land_wall_friction, true, kLandKeys);
  read_soil_table(in, input.replacement, c.anchorage_wall_friction, c.replacement_switch == 2, kReplacementKeys);
  in.all(c.backfill_top, c.backfill_bottom, InDomain{c.backfill_width, "backfill_top_width"}, c.backfill_slope);
  c.backfill_top = emb::level_to_depth(c.backfill_top);
  c.backfill_bottom = emb::level_to_depth(c.backfill_bottom);
  read_installation(in, c);
  read_pressure_tables(in, input);

  c.moment_depth_count = in.count(kMaxMomentDepths, "任意位置曲げモーメント算出個数");
  for (int i = 0; i < c.moment_depth_count; ++i) c.moment_depths[i] = in.real();
  c.trial_step = in.optional_integer().value_or(0);  // a single run's file ends before it

  if (c.anchorage_type == 0 && c.traction_flag == 1 && c.traction_anchorage_flag == 1 &&
      c.anchor_pile_form >= 5 && c.anchor_pile_form <= 7)
    kit::stop_with_error(
        "(ERROR)-控え工がPC矢板の場合、けん引力作用時は検討できません.けん引力はその他外力で設定して下さい.");
  return 0;
}

}  // namespace kpz::hke
