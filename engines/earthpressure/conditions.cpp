#include "engines/earthpressure/conditions.h"

#include <charconv>

#include "engines/kit/engine.h"
#include "engines/kit/readers.h"

namespace kpz::ep {

using kit::ConditionReader;
using kit::stop_with_error;

void set_input_defaults(Conditions& c) {
  c = Conditions{};
  c.embedment_method = 1;
  c.review_switch = 3;
  c.ground_shape = 1;
  c.load_switch = 1;
  c.rwl_kh_treatment = 1;
  c.lwl_kh_treatment = 1;
  c.clay_seismic_formula = 1;
  c.clay_seismic_method = 2;
}

void clear_input_counts(Conditions& c) {
  c.forces[kPersistent].count = 0;
  c.forces[kSeismic].count = 0;
}

namespace {

// A count that must fit its table; anything else cannot be read on safely.
int read_count(ConditionReader& in, int capacity, const char* message) {
  const int count = in.integer();
  if (count < 0 || count > capacity) stop_with_error(message);
  return count;
}

// The fields of a soil table's columns (platform/value_domains.h).
struct LayerKeys {
  const char* wet;
  const char* saturated;
  const char* friction;
};

void read_layers(ConditionReader& in, LayerTable& table, const char* count_message, const LayerKeys& keys) {
  table.count = read_count(in, MAX_SOIL_LAYERS, count_message);
  for (int i = 0; i < table.count; ++i) {
    SoilLayerRow& row = table.rows[i];
    row.top_level = in.real();
    row.wet_unit_weight = in.domain_real(keys.wet);
    // Derived by the writer from the saturated weight; checked where it is used, below the water.
    row.effective_unit_weight = in.real();
    row.saturated_unit_weight = in.domain_real(keys.saturated);
    row.soil_type = in.integer();
    row.friction_angle = in.domain_real(keys.friction);
    // c0 is the cohesion at the reference level, which may lie outside the layer:
    // the cohesion at each boundary is checked when the profile is computed.
    row.base_cohesion = in.real();
    row.cohesion_gradient = in.real();
    in.integer();  // Ｋ値SW, Ｎ値 and Ｋ値 belong to other structure types
    in.real();
    in.real();
  }
}

void read_forces(ConditionReader& in, ExternalForces& forces) {
  forces.count = read_count(in, MAX_EXTERNAL_FORCES, "(ERROR)-その他外力の数が不正です.");
  for (int i = 0; i < forces.count; ++i) {
    ExternalForce& force = forces.rows[i];
    force.name = in.line();
    kit::cut_at_last_blank(force.name);
    force.force = in.real();
    force.level = in.real();
  }
}

void read_arbitrary_table(ConditionReader& in, ArbitraryPressureTable& table) {
  table.row_count = read_count(in, MAX_SOIL_LAYERS, "(ERROR)-任意土圧データの土層数が不正です.");
  for (int r = 0; r < table.row_count; ++r) {
    table.levels[r][0] = in.real();
    table.levels[r][1] = in.real();
    table.intensities[r][0] = in.real();
    table.intensities[r][1] = in.real();
  }
}

void read_ground_points(ConditionReader& in, GroundSurface& ground) {
  // One place stays free for the closing point of every case.
  ground.count = read_count(in, MAX_GROUND_POINTS - 1, "(ERROR)-地表面形状の座標数が不正です.");
  for (int i = 0; i < ground.count; ++i) {
    GroundSurfacePoint& p = ground.points[i];
    p.offset = in.real();
    p.level = in.real();
    p.surcharge[kPersistent] = in.domain_real("surcharge");
    p.surcharge[kSeismic] = in.domain_real("surcharge");
  }
}

void check_ground_points(const Conditions& c) {
  const GroundSurface& g = c.ground_points;
  if (c.ground_shape == 1 || g.count == 0) return;
  // The wedges start at the wall at the crown and find the ground segment by segment outwards.
  if (g.points[0].offset != 0.0 || g.points[0].level != c.crown_level)
    stop_with_error("(ERROR)-地表面形状の第1点が壁面位置(離れ0.0)の地表面天端高にありません.");
  for (int i = 1; i < g.count; ++i)
    if (!(g.points[i].offset > g.points[i - 1].offset))
      stop_with_error("(ERROR)-地表面形状の第" + std::to_string(i + 1) + "点の離れが前の点より大きくありません.");
}

void read_factor_column(ConditionReader& in, FactorColumn& f) {
  for (double* value : {&f.phi, &f.cohesion, &f.unit_weight, &f.wall_friction, &f.surcharge, &f.residual_water,
                        &f.seismic, &f.external_force})
    *value = in.real();
}

// Column 1 counts as the same factors as column 0 for the free-earth-support
// method when every soil factor is equal (the external-force factor is not compared).
// 検討SW: 1 the persistent situation alone, 2 the variable one alone, 3 both.
bool situation_computed(const Conditions& c, int s) {
  return !((s == kPersistent && c.review_switch == 2) || (s == kSeismic && c.review_switch == 1));
}

int column_one_differs(const Conditions& c, int situation) {
  if (c.embedment_method != 6) return 1;
  const FactorColumn& a = c.factors[situation][0];
  const FactorColumn& b = c.factors[situation][1];
  const bool same = a.phi == b.phi && a.cohesion == b.cohesion && a.unit_weight == b.unit_weight &&
                    a.wall_friction == b.wall_friction && a.surcharge == b.surcharge &&
                    a.residual_water == b.residual_water && a.seismic == b.seismic;
  return same ? 0 : 1;
}

void check_layers_below_water(const Conditions& c, const LayerTable& table, double water_level, const char* side) {
  for (int i = 0; i < table.count; ++i) {
    const double bottom = i + 1 < table.count ? table.rows[i + 1].top_level : c.calc_bottom_level;
    // Below the water a layer weighs its effective unit weight; one of 0 (a unit
    // weight equal to the buoyancy constant of Furyoku.dat) leaves nothing to divide by.
    if (bottom < water_level && !(table.rows[i].effective_unit_weight > 0.0)) {
      stop_with_error(std::string("(ERROR)-") + side + "の第" + std::to_string(i + 1) +
                      "層の水中単位体積重量が0以下です(単位体積重量が浮力の定数(Furyoku.dat)以下です).");
    }
  }
}

// Names the factor, its set and its value: "(ERROR)-単位体積重量の部分係数[根入れ長用・永続状態]「0」が0以下です."
void require_positive_factor(double value, const char* factor, const std::string& set) {
  if (value > 0.0) return;
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  stop_with_error(std::string("(ERROR)-") + factor + "の部分係数" + set + "「" + std::string(text, end) +
                  "」が0以下です.");
}

// The factors of the ground, the wall and the water that every set holds.
template <class Factors>
void require_positive_ground_factors(const Factors& f, const std::string& set) {
  require_positive_factor(f.phi, "せん断抵抗角", set);
  require_positive_factor(f.cohesion, "粘着力", set);
  require_positive_factor(f.unit_weight, "単位体積重量", set);
  require_positive_factor(f.wall_friction, "壁面摩擦角", set);
  require_positive_factor(f.surcharge, "上載荷重", set);
  require_positive_factor(f.residual_water, "残留水位", set);
}

// A factor at or below 0 turns a load or a resistance around: unit weights would
// weigh nothing, a failing wall would pass. The persistent kh factor is a dummy 0.
void check_partial_factors(const Conditions& c) {
  for (int s = 0; s < 2; ++s) {
    if (!situation_computed(c, s)) continue;
    for (int column = 0; column < 2; ++column) {
      if (c.embedment_method == 7 && column != c.deflection_factor_column) continue;
      const FactorColumn& f = c.factors[s][column];
      const std::string set = std::string("[") + (column == 0 ? "根入れ長用" : "応力計算用") + "・" +
                              (s == kPersistent ? "永続状態" : "変動状態") + "]";
      require_positive_ground_factors(f, set);
      if (s == kSeismic) require_positive_factor(f.seismic, "照査用震度", set);
      require_positive_factor(f.external_force, "その他の外力", set);
    }
  }
  if (c.traction_flag != 1) return;
  const TractionFactors& t = c.traction;
  const std::string set = "[船舶の牽引力用]";
  require_positive_ground_factors(t, set);
  require_positive_factor(t.external_force, "その他の外力", set);
}

// Values that index a table or divide: checked here, before anything uses them.
void check_read_values(const Conditions& c, const LayerTable& land, const LayerTable& sea) {
  if (c.embedment_method == 7 && (c.deflection_factor_column < 0 || c.deflection_factor_column > 1))
    stop_with_error("(ERROR)-計算条件ファイル(CAL_DAT.DAT)のたわみ曲線法使用部分係数フラグ(" +
                    std::to_string(c.deflection_factor_column) + ")が不正です.");
  if (c.kh_digits < 0 || c.kh_digits > kMaxSeismicDigits)
    stop_with_error("(ERROR)-計算条件ファイル(CAL_DAT.DAT)の震度の桁数(" + std::to_string(c.kh_digits) + ")が不正です.");
  check_partial_factors(c);
  check_ground_points(c);
  check_layers_below_water(c, land, c.residual_water_level, "陸側");
  check_layers_below_water(c, sea, c.lwl, "海側");
}

}  // namespace

int read_cal_dat(const std::filesystem::path& file, Conditions& c, LayerTable& land, LayerTable& sea) {
  auto lines = kit::LineReader::open(file);
  if (!lines) return 1;
  ConditionReader in(std::move(*lines), file.filename().string());

  c.structure_kind = in.integer();
  c.calc_mode = in.integer();
  c.rounding = in.integer();
  for (int* value : {&c.embedment_method, &c.review_switch, &c.traction_flag, &c.arbitrary_input, &c.ground_shape,
                     &c.load_switch, &c.rwl_kh_treatment, &c.lwl_kh_treatment, &c.clay_seismic_formula,
                     &c.negative_root_method, &c.passive_angle_method, &c.clay_seismic_method,
                     &c.clay_compare_upper, &c.clay_compare_lower, &c.moment_range_start, &c.moment_range_end,
                     &c.persistent_clay_method, &c.virtual_seabed_method})
    *value = in.integer();
  c.virtual_seabed_level[0] = in.real();
  c.virtual_seabed_level[1] = in.real();
  c.lwl = in.real();
  c.residual_water_level = in.real();
  const ConditionReader::HeldValue crown = in.held_real();
  c.superstructure_top = in.real();
  const ConditionReader::HeldValue tie = in.held_real();
  const ConditionReader::HeldValue seabed[2] = {in.held_real(), in.held_real()};
  c.crown_level = crown.value;
  c.tie_level = tie.value;
  c.seabed_level[0] = seabed[0].value;
  c.seabed_level[1] = seabed[1].value;
  c.cohesion_ref_level = in.real();
  c.calc_bottom_level = in.real();
  c.ground_slope = in.domain_real("inclination_angle");
  c.seabed_slope = in.domain_real("seabed_slope");
  c.water_unit_weight = in.domain_real("water_unit_weight");
  c.surcharge_active[0] = in.domain_real("surcharge_active_persistent");
  c.surcharge_active[1] = in.domain_real("surcharge_active_variable");
  c.surcharge_passive[0] = in.domain_real("surcharge_passive_persistent");
  c.surcharge_passive[1] = in.domain_real("surcharge_passive_variable");
  c.kh_digits = in.integer();
  c.design_kh = in.domain_real("design_kh");
  c.apparent_kh_mode = in.integer();
  c.apparent_kh = in.domain_real("apparent_kh");
  c.hydrodynamic_switch = in.integer();

  read_layers(in, land, "(ERROR)-陸側の土層数が不正です.",
              {"land_layer_wet", "land_layer_saturated", "land_layer_friction"});
  read_layers(in, sea, "(ERROR)-海側の土層数が不正です.",
              {"sea_layer_wet", "sea_layer_saturated", "sea_layer_friction"});
  read_forces(in, c.forces[kPersistent]);
  read_forces(in, c.forces[kSeismic]);

  c.wall_friction_active[0] = in.domain_real("wall_friction_front_persistent_active");
  c.wall_friction_passive[0] = in.domain_real("wall_friction_front_persistent_passive");
  c.wall_friction_active[1] = in.domain_real("wall_friction_front_variable_active");
  c.wall_friction_passive[1] = in.domain_real("wall_friction_front_variable_passive");
  c.wall_angle = in.domain_real("inclination_angle");
  // A negative passive angle is none given: the angle dialog asks for it.
  for (int situation = 0; situation < 2; ++situation) {
    c.clay_angle_active[situation] =
        in.domain_real(situation == 0 ? "clay_angle_persistent_active" : "clay_angle_variable_active");
    c.clay_angle_passive[situation] =
        in.domain_real(situation == 0 ? "clay_angle_persistent_passive" : "clay_angle_variable_passive");
  }
  c.crown_kh_switch = in.integer();
  c.hw_switch_active = in.integer();
  c.hw_switch_passive = in.integer();
  c.ground_dummy_length = in.domain_real("size");
  c.consolidation_ratio = in.domain_real("consolidation_ratio");
  c.apparent_kh_rounding = in.integer();
  c.design_kh_rounding = in.integer();

  for (auto& by_case : c.arbitrary)
    for (auto& by_side : by_case)
      for (auto& table : by_side) read_arbitrary_table(in, table);

  for (int s = 0; s < 2; ++s) {
    read_factor_column(in, c.factors[s][0]);
    read_factor_column(in, c.factors[s][1]);
    c.factors_differ[s][0] = 1;
    c.factors_differ[s][1] = column_one_differs(c, s);
  }
  TractionFactors& t = c.traction;
  for (double* value :
       {&t.phi, &t.cohesion, &t.unit_weight, &t.wall_friction, &t.surcharge, &t.residual_water, &t.external_force})
    *value = in.real();
  c.deflection_factor_column = in.integer();
  c.ground_points.count = 0;
  if (c.ground_shape != 1) read_ground_points(in, c.ground_points);

  if (in.ran_out()) stop_with_error("(ERROR)-計算条件ファイル(CAL_DAT.DAT)のデータが不足しています.");
  c.trial_step = in.integer();
  if (in.ran_out()) c.trial_step = 0;  // a single run's file ends before it
  // The design seabed of each situation computed lies below the crown and below
  // the tie; levels still at 0 are a design not entered yet, refused further on.
  for (int s = 0; s < 2; ++s) {
    if (!situation_computed(c, s)) continue;
    if (seabed[s].value != 0 || crown.value != 0)
      in.relate(seabed[s], crown, seabed[s].value < crown.value, "seabed_below_crown");
    if (seabed[s].value != 0 || tie.value != 0)
      in.relate(tie, seabed[s], tie.value > seabed[s].value, "tie_above_seabed");
  }
  check_read_values(c, land, sea);
  return 0;
}

}  // namespace kpz::ep
