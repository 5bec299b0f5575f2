#include "engines/embedment/conditions.h"

#include "engines/embedment/section_table.h"
#include "engines/kit/engine.h"
#include "engines/kit/readers.h"
#include "platform/value_domains.h"

namespace kpz::emb {

namespace {

using kit::ConditionReader;

constexpr const char* kShortFile = "(ERROR)-計算条件ファイル(CAL_NIR.DAT)のデータが不足しています.";

int read_count(ConditionReader& in, int capacity, const char* message) {
  const int count = in.integer();
  if (in.ran_out()) kit::stop_with_error(kShortFile);
  if (count < 0 || count > capacity) kit::stop_with_error(message);
  return count;
}

}  // namespace

int read_cal_nir(const std::filesystem::path& path, NirConditions& c) {
  c = NirConditions{};
  auto lines = kit::LineReader::open(path);
  if (!lines) return 1;
  ConditionReader in(std::move(*lines));

  for (int* value : {&c.form_number, &c.calc_mode, &c.rounding, &c.design_code, &c.situation_count,
                     &c.traction_flag, &c.corrosion_switch, &c.method, &c.rowe_switch, &c.safety_switch})
    *value = in.integer();
  for (double* value : {&c.free_earth_safety[0], &c.free_earth_safety[1], &c.deflection_safety[0],
                        &c.deflection_safety[1]})
    *value = in.real();
  c.virtual_seabed_switch = in.integer();
  // Levels that no wall can have are refused once the situations computed are known.
  const ConditionReader::HeldValue seabed[2] = {in.held_real(), in.held_real()};
  const ConditionReader::HeldValue ground = in.held_real();
  c.pile_top_level = in.real();
  const ConditionReader::HeldValue tie = in.held_real();
  c.low_water_level = in.real();
  c.seabed_level[0] = seabed[0].value;
  c.seabed_level[1] = seabed[1].value;
  c.ground_level = ground.value;
  c.tie_level = tie.value;
  for (int* value : {&c.section_method, &c.u_pile_variety, &c.steel_grade_switch}) *value = in.integer();
  // 0 takes the kind's value; a negative one would be taken as 0 without a word.
  // Both lines carry the persistent yield stress.
  c.yield_strength[0] = in.domain_real("front_yield_stress");
  c.yield_strength[1] = in.domain_real("front_yield_stress");
  c.construction_allowable = in.domain_real("allowable_stress");
  c.young_mantissa = in.domain_real("front_young_modulus");
  c.young_exponent = in.real();
  // A negative corrosion would add steel to the section: the check would pass a wall that fails.
  c.service_life = in.domain_real("front_service_life");
  c.corrosion_rate[0] = in.domain_real("front_corrosion_sea");
  c.corrosion_rate[1] = in.domain_real("front_corrosion_land");
  c.corrosion_allowance[0] = in.domain_real("front_allowance_water");
  c.corrosion_allowance[1] = in.domain_real("front_allowance_land");
  c.protection_switch = in.integer();
  c.protection_rate = in.domain_real("protection_rate");
  c.protection_life = in.domain_real("protection_years");
  // Used by the added sheet piles alone; the writer puts 0 where none is chosen.
  const ConditionReader::HeldValue reduction_rate = in.held_real();
  c.reduction_rate = reduction_rate.value;
  c.significant_digits = in.domain_integer("section_digits");
  c.rowe_subgrade_modulus = in.real();
  c.toe_given = in.integer();
  const ConditionReader::HeldValue given_toe = in.held_real();
  c.given_toe_level = given_toe.value;
  c.corrected_section_switch = in.integer();
  c.length_unit = in.domain_real("front_embedment_rounding");
  c.virtual_seabed_method = in.integer();

  c.chosen_pile_count = read_count(in, kMaxChosenPiles, "(ERROR)-任意矢板指定数が50を超えています.");
  for (int i = 0; i < c.chosen_pile_count; ++i) c.chosen_piles[i] = in.integer();
  c.chosen_added_pile_count =
      read_count(in, kMaxChosenAddedPiles, "(ERROR)-任意追加矢板指定数が50を超えています.");
  for (int i = 0; i < c.chosen_added_pile_count; ++i) c.chosen_added_piles[i] = in.integer();
  c.steel_pipe_count = read_count(in, kMaxSteelPipes, "(ERROR)-鋼管矢板数が16を超えています.");
  // The pipe rows count where the pipe sheet piles are the section chosen.
  ConditionReader::HeldValue pipe_rows[kMaxSteelPipes][6];
  static constexpr const char* kPipeFields[6] = {
      "front_pipe_diameter", "front_pipe_thickness", "front_pipe_joint_spacing",
      "front_pipe_i",        "front_pipe_z",         "front_pipe_area"};
  for (int i = 0; i < c.steel_pipe_count; ++i) {
    for (ConditionReader::HeldValue& value : pipe_rows[i]) value = in.held_real();
    SteelPipe& p = c.steel_pipes[i];
    p.outer_diameter = pipe_rows[i][0].value;
    p.thickness = pipe_rows[i][1].value;
    p.joint = pipe_rows[i][2].value;  // a joint code or the effective spacing in mm
    p.inertia = pipe_rows[i][3].value;
    p.modulus = pipe_rows[i][4].value;
    p.area = pipe_rows[i][5].value;
  }
  c.arc_kh = in.domain_real("circle_kh");
  c.moment_position_count =
      read_count(in, kMaxMomentPositions, "(ERROR)-任意位置曲げモーメント算出個数が100を超えています.");
  for (int i = 0; i < c.moment_position_count; ++i) c.moment_positions[i] = in.real();
  ConditionReader::HeldValue factors[2][3];
  for (int s = 0; s < 2; ++s) {
    for (ConditionReader::HeldValue& factor : factors[s]) factor = in.held_real();
    c.embedment_factor[s] = factors[s][0].value;
    c.stress_factor[s] = factors[s][1].value;
    c.yield_factor[s] = factors[s][2].value;
  }
  c.yield_factor[2] = 1.0;

  if (in.ran_out()) kit::stop_with_error(kShortFile);
  const int situations = c.situation_count == 2 ? 2 : 1;
  for (int s = 0; s < situations; ++s) {
    // Levels still at 0 are a design not entered yet.
    if (seabed[s].value != 0 || ground.value != 0)
      in.relate(seabed[s], ground, seabed[s].value < ground.value, "seabed_below_crown");
    if (seabed[s].value != 0 || tie.value != 0)
      in.relate(tie, seabed[s], tie.value > seabed[s].value, "tie_above_seabed");
    if (c.toe_given == 1) in.relate(given_toe, seabed[s], given_toe.value < seabed[s].value, "given_toe_below_seabed");
    // A factor at or below 0 turns the check around: a failing wall would pass.
    for (const ConditionReader::HeldValue& factor : factors[s]) in.require_domain(factor, "partial_factor");
  }
  const ValueRelation& pipe_wall = value_relation("pipe_wall");
  for (int i = 0; i < c.steel_pipe_count && c.section_method == kKindPipeSheetPile; ++i) {
    for (int k = 0; k < 6; ++k) in.require_domain(pipe_rows[i][k], kPipeFields[k]);
    if (!pipe_wall.holds(c.steel_pipes[i].thickness, c.steel_pipes[i].outer_diameter))
      in.refuse_relation(pipe_rows[i][1], "pipe_wall");
  }
  if (c.section_method == kKindChosenSteel && c.chosen_added_pile_count > 0)
    in.require_domain(reduction_rate, "front_reduction");
  c.trial_step = in.integer();
  if (in.ran_out()) c.trial_step = 0;  // a single run's file ends before it
  return 0;
}

}  // namespace kpz::emb
