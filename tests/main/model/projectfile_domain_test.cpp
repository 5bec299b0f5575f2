// Values no ground, water or steel can have: the reader opens a file whatever
// its values, and the one list of the design (project_domains.h) names each value
// outside its domain that the design uses, by its page and field; a bound inside
// the domain, a 0 that only says "not given", and a value of a member the design
// lacks are named nowhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "main/model/project_domains.h"
#include "platform/value_domains.h"
#include "tests/main/model/old_files.h"
#include "tests/main/model/project_fixture.h"

namespace kpz {
namespace {

using Set = std::function<void(DesignData&, double)>;

// One row of the sweep: where to put a value and which domain judges it. The key must exist for
// value_domain() and must equal the kind of the ValueField that the walk reports for the place set
// writes, or the sweep fails. The name serves only the failure messages.
struct BoundItem {
  std::string name;
  const char* key;
  // Takes a double for each place, integer members included, so the sweep can push any bound
  // through one signature; setters of integer members cast it themselves.
  Set set;
  bool whole = false;  // an integer place: the nearest value outside is one away
};

// Each call reads the sample afresh, so a test may change the design without touching another
// case. The check is an EXPECT because gtest's ASSERT macros return without a value and cannot
// stand in a function that returns one; a failed open is recorded and the project is still handed
// back.
std::unique_ptr<test::TestProject> sample_project() {
  auto project = test::make_project();
  EXPECT_TRUE(openfile(test::source_path("data/samples/sample_quay_wall.vk3"), project->refs()).ok);
  return project;
}

// The project that receives a read is not blank: it already holds the template's design and a
// title, so a read here replaces existing content.
std::unique_ptr<test::TestProject> open_project() {
  auto project = test::make_project();
  EXPECT_TRUE(openfile(test::template_path(), project->refs()).ok);
  project->info.title = "開いている岸壁";
  return project;
}

// Builds a setter from two member pointers, first the record in the design, then the double in
// that record; `.*` groups from the left, so this is (d.*record).*value. The pointers are captured
// by value and so outlive the call. Members of another type, and array elements, do not fit this
// signature and get a lambda of their own.
template <class Field>
Set field(Field DesignData::*record, double Field::*value) {
  // An assignment without a range check: values outside the domain have to reach the design as
  // they are.
  return [=](DesignData& d, double v) { d.*record.*value = v; };
}

// Every project item with a physical domain, by the key of its entry.
std::vector<BoundItem> bound_items() {
  // Each row whose setter casts to an integer also sets whole to true. Without it a bound of 100
  // would be tried as 100.001, the cast would cut that back to 100, and a value inside the domain
  // would be expected to be named. The bound plus or minus 1 must also fit the integer type, since
  // converting a double out of its range is undefined.
  std::vector<BoundItem> items = {
      {"水の単位体積重量", "water_unit_weight", field(&DesignData::SekkeiJk, &SekkeiJkRecord::water_unit_weight)},
      {"控え工天端～タイ材", "anchor_top_to_tie", field(&DesignData::SekkeiJk, &SekkeiJkRecord::anchor_top_to_tie)},
      {"けん引力", "traction_force", field(&DesignData::SekkeiJk, &SekkeiJkRecord::traction_force)},
      {"照査用震度", "seismic_coefficient", field(&DesignData::SindoJk, &SindoJkRecord::design_kh)},
      {"地域別震度", "seismic_coefficient", [](DesignData& d, double v) { d.SindoJk.kh_factors[0] = v; }},
      {"みかけの震度", "seismic_coefficient", field(&DesignData::SindoJk, &SindoJkRecord::apparent_kh)},
      {"円弧データの地盤反力係数", "subgrade_reaction", field(&DesignData::DosouJk, &DosouJkRecord::circle_kh)},
      {"前面矢板ヤング係数", "young_modulus", field(&DesignData::YaitaJk, &YaitaJkRecord::young_modulus)},
      {"タイ材の負担幅", "tie_load_width", field(&DesignData::TaiJk, &TaiJkRecord::burden_width)},
      {"前面矢板-控え工間距離", "anchor_distance", field(&DesignData::TaiJk, &TaiJkRecord::distance)},
      {"距離丸め単位", "rounding_unit", field(&DesignData::TaiJk, &TaiJkRecord::distance_rounding)},
      {"前面矢板根入れ長丸め単位", "rounding_unit", field(&DesignData::YaitaJk, &YaitaJkRecord::embedment_rounding)},
      {"控え工根入れ長丸め単位", "rounding_unit", field(&DesignData::HikaeJk, &HikaeJkRecord::embedment_rounding)},
      {"タイ材負担幅矢板枚数", "tie_load_pile_count",
       [](DesignData& d, double v) { d.TaiJk.burden_pile_count = static_cast<std::int16_t>(v); }, true},
      {"けん引力分担本数", "traction_tie_count",
       [](DesignData& d, double v) { d.SekkeiJk.traction_tie_count = static_cast<std::int16_t>(v); }, true},
      {"設計海底面傾斜角", "inclination_angle", field(&DesignData::SekkeiJk, &SekkeiJkRecord::seabed_slope)},
      {"圧密平衡係数", "consolidation_ratio", field(&DesignData::SekkeiJk, &SekkeiJkRecord::consolidation_ratio)},
      {"換算載荷幅", "size", field(&DesignData::HikaeJk, &HikaeJkRecord::loading_width)},
      {"コンクリートの単位体積重量", "concrete_unit_weight",
       field(&DesignData::HikaekumiJk, &HikaekumiJkRecord::concrete_unit_weight)},
      {"qu算出式の分母値", "qu_divisor", field(&DesignData::HikaekumiJk, &HikaekumiJkRecord::qu_divisor)},
      {"控え工ヤング係数", "young_modulus", field(&DesignData::HikaeJk, &HikaeJkRecord::young_modulus)},
      {"継手効率（根入れ長）", "reduction_rate_fraction",
       field(&DesignData::HikaeJk, &HikaeJkRecord::joint_efficiency_embedment)},
      {"継手効率（I）", "reduction_rate_fraction",
       field(&DesignData::HikaeJk, &HikaeJkRecord::joint_efficiency_section_i)},
      {"継手効率（Z）", "reduction_rate_fraction",
       field(&DesignData::HikaeJk, &HikaeJkRecord::joint_efficiency_section_z)},
      {"前面矢板の低減率", "reduction_rate_percent",
       [](DesignData& d, double v) { d.FusyokuJk.front_reduction = static_cast<std::int16_t>(v); }, true},
      {"控え矢板の低減率", "reduction_rate_percent",
       [](DesignData& d, double v) { d.FusyokuJk.anchor_reduction = static_cast<std::int16_t>(v); }, true},
      {"裏込め土天端幅", "length", field(&DesignData::DosouJk, &DosouJkRecord::backfill_top_width)},
      {"控え版鉄筋降伏強度", "yield_stress", field(&DesignData::HikaebanJk, &HikaebanJkRecord::rebar_yield)},
      {"控え版厚さ", "size", field(&DesignData::HikaebanJk, &HikaebanJkRecord::thickness)},
      {"鉄筋ヤング係数", "young_modulus", field(&DesignData::HikaebanJk, &HikaebanJkRecord::rebar_young)},
      {"コンクリートヤング係数", "young_modulus", field(&DesignData::HikaebanJk, &HikaebanJkRecord::concrete_young)},
      {"組杭上部工幅", "size", field(&DesignData::HikaekumiJk, &HikaekumiJkRecord::cap_width)},
      {"組杭天端～タイ材", "anchor_top_to_tie", field(&DesignData::HikaekumiJk, &HikaekumiJkRecord::top_to_tie)},
      {"組杭ヤング係数", "young_modulus", field(&DesignData::HikaekumiJk, &HikaekumiJkRecord::young_modulus)},
      {"H形鋼杭 I", "given_moment_of_inertia",
       [](DesignData& d, double v) { d.HikaeJk.h_piles[0].i = static_cast<std::int32_t>(v); }, true},
      {"H形鋼杭 Z", "given_section_modulus",
       [](DesignData& d, double v) { d.HikaeJk.h_piles[0].z = static_cast<std::int32_t>(v); }, true},
      {"kh直接入力", "subgrade_reaction", field(&DesignData::HikaeJk, &HikaeJkRecord::kh_direct)},
      {"N値（横山の図）", "n_value", field(&DesignData::HikaeJk, &HikaeJkRecord::n_yokoyama)},
      {"N値（Kh=1500N）", "n_value", field(&DesignData::HikaeJk, &HikaeJkRecord::n_1500n)},
      {"N値（道路橋）", "n_value", field(&DesignData::HikaeJk, &HikaeJkRecord::n_road_bridge)},
      {"N値（福岡・宇都の図）", "n_value", field(&DesignData::HikaeJk, &HikaeJkRecord::n_fukuoka_uto)},
      {"N値（相関式）", "n_value", field(&DesignData::HikaeJk, &HikaeJkRecord::n_correlation)},
      {"kh算出用粘着力", "cohesion_for_kh", field(&DesignData::HikaeJk, &HikaeJkRecord::cohesion_for_kh)},
      {"kh算出用E0", "deformation_modulus", field(&DesignData::HikaeJk, &HikaeJkRecord::e0_for_kh)},
      {"kc直接入力", "lateral_resistance_constant", field(&DesignData::HikaeJk, &HikaeJkRecord::kc_direct)},
      {"平均N値", "n_value", field(&DesignData::HikaeJk, &HikaeJkRecord::n_mean)},
      {"N値増加率", "n_value_increase", field(&DesignData::HikaeJk, &HikaeJkRecord::n_increase)},
      {"根入れ長係数", "embedment_factor", field(&DesignData::HikaeJk, &HikaeJkRecord::embedment_factor)},
      {"組杭kh直接入力", "subgrade_reaction", field(&DesignData::HikaekumiJk, &HikaekumiJkRecord::kh_direct)},
      {"組杭N値（横山の図）", "n_value", field(&DesignData::HikaekumiJk, &HikaekumiJkRecord::n_yokoyama)},
      {"組杭N値（相関式）", "n_value", field(&DesignData::HikaekumiJk, &HikaekumiJkRecord::n_correlation)},
      {"組杭kh算出用粘着力", "cohesion_for_kh", field(&DesignData::HikaekumiJk, &HikaekumiJkRecord::cohesion_for_kh)},
      {"組杭kh算出用E0", "deformation_modulus", field(&DesignData::HikaekumiJk, &HikaekumiJkRecord::e0_for_kh)},
      {"土層のN値", "n_value", [](DesignData& d, double v) { d.DosouJk.active_layer_bearing[0].n_value = v; }},
      {"断面性能有効桁数", "significant_digits",
       [](DesignData& d, double v) { d.FusyokuJk.digits = static_cast<std::int16_t>(v); }, true},
  };
  // Rows added here keep whole at false and step by 0.001, so an integer member belongs in the
  // list above with its flag set, not here.
  auto add = [&](std::string name, const char* key, Set set) { items.push_back({std::move(name), key, set}); };
  // The setters run long after this loop has ended, so s is captured by value; a reference to it
  // would dangle. The index goes into the name too, so that a failure tells which element broke.
  for (int s = 0; s < 2; ++s) {
    const std::string state = "[" + std::to_string(s) + "]";
    add("主働側上載荷重" + state, "surcharge", [s](DesignData& d, double v) { d.SekkeiJk.surcharge_active[s] = v; });
    add("受働側上載荷重" + state, "surcharge", [s](DesignData& d, double v) { d.SekkeiJk.surcharge_passive[s] = v; });
    add("置換え土上載荷重" + state, "surcharge",
        [s](DesignData& d, double v) { d.DosouJk.replacement_surcharge[s] = v; });
    add("壁面摩擦角（常時）" + state, "wall_friction_angle",
        [s](DesignData& d, double v) { d.SekkeiJk.wall_friction_persistent[s] = v; });
    add("壁面摩擦角（地震時）" + state, "wall_friction_angle",
        [s](DesignData& d, double v) { d.SekkeiJk.wall_friction_variable[s] = v; });
    add("控え工壁面摩擦角（常時）" + state, "wall_friction_angle",
        [s](DesignData& d, double v) { d.SekkeiJk.anchor_wall_friction_persistent[s] = v; });
    add("控え工壁面摩擦角（地震時）" + state, "wall_friction_angle",
        [s](DesignData& d, double v) { d.SekkeiJk.anchor_wall_friction_variable[s] = v; });
    add("前面矢板降伏応力度" + state, "yield_stress", [s](DesignData& d, double v) { d.YaitaJk.yield_stress[s] = v; });
    add("腹起し曲げモーメント分母" + state, "wale_moment_divisor",
        [s](DesignData& d, double v) { d.TaiJk.wale_moment_divisor[s] = v; });
    add("かぶり" + state, "length", [s](DesignData& d, double v) { d.HikaebanJk.cover[s] = v; });
    add("有効幅" + state, "effective_width", [s](DesignData& d, double v) { d.HikaeJk.effective_width[s] = v; });
    // Side 0 is the active one; a negative passive angle is none given.
    const char* clay = s == 0 ? "clay_failure_angle" : "passive_clay_failure_angle_default";
    // Both clay angles of one side share the key chosen above: element 0 is tested against
    // clay_failure_angle, element 1 against passive_clay_failure_angle_default.
    add("粘性土の崩壊角（常時）" + state, clay,
        [s](DesignData& d, double v) { d.SekkeiJk.clay_failure_angle_persistent[s] = v; });
    add("粘性土の崩壊角（地震時）" + state, clay,
        [s](DesignData& d, double v) { d.SekkeiJk.clay_failure_angle_variable[s] = v; });
    add("ピッチ" + state, "size", [s](DesignData& d, double v) { d.HikaebanJk.pitch[s] = v; });
    // The arrays below are indexed by pile and not by state, so their names carry a suffix of
    // their own.
    const std::string pile = "（杭" + std::to_string(s) + "）";
    // The coupled piles' dimensions are swept although the sample need not use them. Where the
    // read design does not, the test demands the opposite: the value must stay unnamed.
    add("組杭外径" + pile, "pipe_diameter", [s](DesignData& d, double v) { d.HikaekumiJk.pipe_diameter[s] = v; });
    add("組杭肉厚" + pile, "pipe_wall_thickness",
        [s](DesignData& d, double v) { d.HikaekumiJk.pipe_thickness[s] = v; });
    add("組杭 I" + pile, "given_moment_of_inertia", [s](DesignData& d, double v) { d.HikaekumiJk.pipe_i[s] = v; });
    add("組杭 Z" + pile, "given_section_modulus", [s](DesignData& d, double v) { d.HikaekumiJk.pipe_z[s] = v; });
    add("組杭 H" + pile, "size", [s](DesignData& d, double v) { d.HikaekumiJk.h_height[s] = v; });
    add("組杭 B" + pile, "size", [s](DesignData& d, double v) { d.HikaekumiJk.h_width[s] = v; });
    add("組杭 t1" + pile, "size", [s](DesignData& d, double v) { d.HikaekumiJk.h_web[s] = v; });
    add("組杭 t2" + pile, "size", [s](DesignData& d, double v) { d.HikaekumiJk.h_flange[s] = v; });
    add("組杭 H形鋼 I" + pile, "given_moment_of_inertia", [s](DesignData& d, double v) { d.HikaekumiJk.h_i[s] = v; });
    add("組杭 H形鋼 Z" + pile, "given_section_modulus", [s](DesignData& d, double v) { d.HikaekumiJk.h_z[s] = v; });
  }
  // These arrays have three elements. The rod yield stress has a second index for the diameter
  // class, 0 up to φ40 and 1 above it, which gives six places in all.
  for (int s = 0; s < 3; ++s) {
    const std::string state = "[" + std::to_string(s) + "]";
    add("控え工降伏応力度" + state, "yield_stress", [s](DesignData& d, double v) { d.HikaeJk.yield_stress[s] = v; });
    add("許容変位量" + state, "length", [s](DesignData& d, double v) { d.HikaeJk.allowable_disp[s] = v; });
    add("タイロッド降伏応力度φ≦40" + state, "yield_stress",
        [s](DesignData& d, double v) { d.TaiJk.rod_yield_stress[s][0] = v; });
    add("タイロッド降伏応力度φ＞40" + state, "yield_stress",
        [s](DesignData& d, double v) { d.TaiJk.rod_yield_stress[s][1] = v; });
    add("腹起し降伏応力度" + state, "yield_stress", [s](DesignData& d, double v) { d.TaiJk.wale_yield_stress[s] = v; });
    add("控え版安全率" + state, "required_safety_factor",
        [s](DesignData& d, double v) { d.HikaebanJk.safety_factor[s] = v; });
    add("鉄筋許容引張応力度" + state, "allowable_stress",
        [s](DesignData& d, double v) { d.HikaebanJk.rebar_allowable_tension[s] = v; });
    add("コンクリート許容圧縮応力度" + state, "allowable_stress",
        [s](DesignData& d, double v) { d.HikaebanJk.concrete_allowable_compression[s] = v; });
    add("コンクリート許容せん断応力度" + state, "allowable_stress",
        [s](DesignData& d, double v) { d.HikaebanJk.concrete_allowable_shear[s] = v; });
    add("コンクリート許容付着応力度" + state, "allowable_stress",
        [s](DesignData& d, double v) { d.HikaebanJk.concrete_allowable_bond[s] = v; });
  }
  // One array holds three different quantities, so each index has its own key. The order of the
  // weights is the reverse of the layer rows below: here 0 is saturated and 1 is wet, while in
  // gamma 0 is wet and 1 is saturated. Mixing them up would test a weight against the other one's
  // domain.
  add("置換え土の単重[飽和]", "soil_unit_weight_saturated",
      [](DesignData& d, double v) { d.DosouJk.replacement_soil_props[0] = v; });
  add("置換え土の単重[湿潤]", "soil_unit_weight_wet",
      [](DesignData& d, double v) { d.DosouJk.replacement_soil_props[1] = v; });
  add("置換え土の内部摩擦角", "internal_friction_angle",
      [](DesignData& d, double v) { d.DosouJk.replacement_soil_props[2] = v; });
  // The first and the last rows of the soil tables, one with a layer and one empty.
  using Layers = std::array<DosouRow, kLayerRowSize> DosouJkRecord::*;
  // The three tables have the same array type, so a pointer to member lets one group of setters
  // serve them all.
  const std::pair<const char*, Layers> tables[] = {{"主働側", &DosouJkRecord::active_layers},
                                                   {"受働側", &DosouJkRecord::passive_layers},
                                                   {"置換え土", &DosouJkRecord::replacement_layers}};
  for (const auto& [side, layers] : tables) {
    // The label counts layers from 1 while the index counts from 0, so row 0 is reported as layer
    // 1 and the last row as layer kMaxLayers.
    for (int row : {0, kMaxLayers - 1}) {
      const std::string where = std::string(side) + " " + std::to_string(row + 1) + " 層目";
      add(where + "単重[湿潤]", "soil_unit_weight_wet",
          [layers, row](DesignData& d, double v) { (d.DosouJk.*layers)[row].gamma[0] = v; });
      add(where + "単重[飽和]", "soil_unit_weight_saturated",
          [layers, row](DesignData& d, double v) { (d.DosouJk.*layers)[row].gamma[1] = v; });
      add(where + "内部摩擦角", "internal_friction_angle", [layers, row](DesignData& d, double v) {
        DosouRow& layer = (d.DosouJk.*layers)[row];
        layer.soil_kind = DosouRow::kSandy;  // a clay row's angle is not written
        layer.strength[0] = v;
      });
    }
  }
  // Pile rows: the first of the front wall's and the anchorage's tables.
  add("鋼管矢板外径", "pipe_diameter", [](DesignData& d, double v) { d.YaitaJk.pipe_piles[0].diameter = v; });
  add("鋼管矢板肉厚", "pipe_wall_thickness", [](DesignData& d, double v) { d.YaitaJk.pipe_piles[0].thickness = v; });
  // Index 5 is written here, as for the anchorage's pipe diameter and the H pile's flange below,
  // so the sweep also reaches rows beyond the first.
  add("鋼管矢板継手間隔", "length", [](DesignData& d, double v) { d.YaitaJk.pipe_piles[5].joint_spacing = v; });
  add("鋼管矢板 I", "given_moment_of_inertia", [](DesignData& d, double v) { d.YaitaJk.pipe_piles[0].i = v; });
  add("鋼管矢板 Z", "given_section_modulus", [](DesignData& d, double v) { d.YaitaJk.pipe_piles[0].z = v; });
  add("鋼管矢板 A", "given_section_area", [](DesignData& d, double v) { d.YaitaJk.pipe_piles[0].area = v; });
  add("鋼管杭外径", "pipe_diameter", [](DesignData& d, double v) { d.HikaeJk.pipe_piles[5].diameter = v; });
  add("鋼管杭肉厚", "pipe_wall_thickness", [](DesignData& d, double v) { d.HikaeJk.pipe_piles[0].thickness = v; });
  add("鋼管杭 I", "given_moment_of_inertia", [](DesignData& d, double v) { d.HikaeJk.pipe_piles[0].i = v; });
  add("鋼管杭 Z", "given_section_modulus", [](DesignData& d, double v) { d.HikaeJk.pipe_piles[0].z = v; });
  add("H形鋼杭 H", "size", [](DesignData& d, double v) { d.HikaeJk.h_piles[0].height = v; });
  add("H形鋼杭 B", "section_width", [](DesignData& d, double v) { d.HikaeJk.h_piles[0].width = v; });
  add("H形鋼杭 t1", "size", [](DesignData& d, double v) { d.HikaeJk.h_piles[0].web = v; });
  add("H形鋼杭 t2", "size", [](DesignData& d, double v) { d.HikaeJk.h_piles[5].flange = v; });
  return items;
}

using Change = std::function<void(DesignData&)>;

// What a read of the sample, in the context given and with the value changed,
// gives: the file always opens; the values to mend (Open, Save) and all the
// findings (F5) of the design read, and the field the change wrote.
struct Read {
  // Filled by values_to_mend(), while the next member is filled by domain_findings(); the tests
  // here judge by this one.
  std::vector<DomainFinding> to_mend;
  std::vector<DomainFinding> all;
  // Points at an entry of the field table and is compared by address with the findings' field
  // pointers. That works because the walk and the findings refer to the same entry objects. It
  // stays null when the read design shows no difference.
  const ValueField* changed = nullptr;
  // Points into the design held by project below, and value_in_use() needs it together with that
  // design. It stays valid when a Read is moved, as moving the unique_ptr leaves the project where
  // it is, but not after the project is gone.
  const void* changed_address = nullptr;
  std::unique_ptr<test::TestProject> project;
  // The line of the field the change wrote, "" when there is none.
  std::string finding_of_changed() const {
    // The first finding with the same field entry wins. The address of the value is not compared,
    // so the match is by field and not by place.
    for (const DomainFinding& f : to_mend)
      if (f.field == changed) return f.text;
    return {};
  }
};

// The field whose value differs between two designs, by the walk of the table.
const ValueField* changed_field(DesignData& before, DesignData& after, const void** address) {
  // The walk gives no key that pairs two places, so they are paired by position: the first walk
  // stores its values in order and the second compares by index. Both walks must therefore visit
  // the same places in the same order whatever the designs hold.
  std::vector<double> values;
  for_each_domain_value(before, [&](double v, const void*, const ValueField&) { values.push_back(v); });
  std::size_t i = 0;
  const ValueField* found = nullptr;
  for_each_domain_value(after, [&](double v, const void* at, const ValueField& field) {
    // Keeps the first difference and ignores later ones, so a change of several members is
    // reported by the one the walk meets first. Two NaNs count as equal, as NaN == NaN is false
    // and an untouched NaN would otherwise pass for the change. The size check keeps a longer
    // second walk from reading past the stored values.
    if (!found && i < values.size() && !(values[i] == v || (std::isnan(values[i]) && std::isnan(v)))) {
      found = &field;
      *address = at;
    }
    // Advances on each visit, also once a difference is found, to keep the index in step with the
    // walk.
    ++i;
  });
  // Null when nothing differs; the caller's address is then left as it was.
  return found;
}

// Takes the sample through a full round trip: context, reference copy, change, lines, and a read
// into another project. The findings come from the design that was read, not from the one that was
// changed, so a value the writer drops cannot be reported by mistake.
Read read_with(const Change& context, const Change& change) {
  auto source = sample_project();
  context(source->design);
  // The copy is taken after the context and before the change, so only the change counts as a
  // difference. It has not been through the file itself: a value of the sample or the context that
  // came back altered from the round trip would be taken for the change if the walk met it first.
  auto unchanged = std::make_unique<DesignData>(source->design);
  change(source->design);
  // The project is written to lines in memory and read back from them, with no file on disk
  // between.
  const auto lines = project_file_lines(source->refs());
  Read read;
  read.project = open_project();
  const ProjectFileResult result = read_project_lines(lines, read.project->refs());
  // Checked on each call, so every test that uses this helper also proves that the odd value did
  // not keep the project from opening.
  EXPECT_TRUE(result.ok) << "a file whose structure is sound opens: " << result.error;
  read.to_mend = values_to_mend(read.project->design);
  read.all = domain_findings(read.project->design);
  // Runs after the read, as the field and the address must belong to the design the caller
  // receives.
  read.changed = changed_field(*unchanged, read.project->design, &read.changed_address);
  return read;
}

// The sample as it stands, with the change alone.
Read read_with(const Change& change) {
  return read_with([](DesignData&) {}, change);
}

// An anchor slab of the quay wall: a top above its bottom.
void slab(DesignData& d) {
  // The levels are set along with the type so that the context itself breaks no relation: 0.5 lies
  // above -1.5. Cases that move one level rely on the other, for example a top of -2 against this
  // bottom of -1.5.
  d.SekkeiJk.anchorage_type = SekkeiJkRecord::kAnchorSlab;
  d.HikaebanJk.slab_top = 0.5;
  d.HikaebanJk.slab_bottom = -1.5;
}

// Switches the type alone; a case that needs pile data sets it after this call.
void coupled(DesignData& d) { d.SekkeiJk.anchorage_type = SekkeiJkRecord::kCoupledPiles; }

// Fills the context column of a case that needs no preparation, as the table calls it for each
// row.
void none(DesignData&) {}

// A front wall of steel pipe sheet piles: its pipe rows are used.
void front_pipes(DesignData& d) { d.YaitaJk.section_mode = YaitaJkRecord::kSteelPipe; }

// The anchor sheet pile's kh by the road-bridge formula, from N.
void road_bridge_kh(DesignData& d) {
  // The three settings go together: this combination brings the loading width into use. A case
  // that wants another section calls this first and then overrides section_mode, as the H pile
  // case does.
  d.HikaeJk.pile_embedment_method = HikaeJkRecord::kChang;
  d.HikaeJk.kh_method = HikaeJkRecord::kKhRoadBridge;
  d.HikaeJk.section_mode = HikaeJkRecord::kUType;
}

// Each value just beyond each finite bound opens and is named by its field where
// the design uses it; each bound that belongs to the domain is named nowhere.
TEST(ProjectFileDomains, EveryBoundItemOpensAndIsNamedByItsFieldWhereUsed) {
  // Counts values and not items; an item with two finite bounds can add two.
  int named = 0;
  for (const BoundItem& item : bound_items()) {
    const ValueDomain& domain = value_domain(item.key);
    // An integer place needs a whole step, as a smaller one would be lost in the setter's cast.
    const double step = item.whole ? 1 : 0.001;
    std::vector<double> outside;
    std::vector<double> bounds;
    // An infinite bound has nothing beyond it, so it adds to neither list. For a domain above 0
    // and up to 1, this block adds -0.001 to outside and the next adds 1.001 to outside and 1 to
    // bounds. An excluded lower bound itself lands in neither list.
    if (std::isfinite(domain.lower)) {
      outside.push_back(domain.lower - step);
      if (domain.lower_included) bounds.push_back(domain.lower);
    }
    if (std::isfinite(domain.upper)) {
      // An excluded upper bound is itself the nearest value outside, so it is tried without a
      // step: with "below 90" the value is 90, with "up to 90" it is 90.001.
      outside.push_back(domain.upper_included ? domain.upper + step : domain.upper);
      if (domain.upper_included) bounds.push_back(domain.upper);
    }
    for (double value : outside) {
      const Read read = read_with([&](DesignData& d) { item.set(d, value); });
      // Null means that no domain value differs after the round trip: the value was not written,
      // or it came back equal to the sample's. The test has to stop here, since the lines below
      // dereference the field.
      ASSERT_NE(read.changed, nullptr) << item.name << ": the value is not in the file";
      // Catches a setter aimed at the wrong member and a table entry with the wrong domain; either
      // would make the rest of the check speak of another value.
      EXPECT_EQ(read.changed->kind, item.key) << item.name << ": the field lies in another domain";
      // Asked of the design that was read and of the exact place, since use depends on the
      // design's other choices and may differ between rows of one table.
      const bool used = value_in_use(read.project->design, *read.changed, read.changed_address);
      const std::string expected = project_domain_refusal(*read.changed, value);
      // Checks both directions at once: a value in use must be named with the refusal text for the
      // number that was set, and a value not in use must not be named so.
      EXPECT_EQ(read.finding_of_changed().find(expected) != std::string::npos, used)
          << item.name << " " << value << ": " << finding_lines(read.to_mend);
      // rfind with position 0 tests whether the line starts with the opening bracket and the page.
      // Fields without a page are left out of this check.
      if (used && !read.changed->page.empty()) {
        EXPECT_EQ(read.finding_of_changed().rfind("［" + std::string(read.changed->page), 0), 0u);
      }
      // Adds 1 for a value in use and 0 otherwise.
      named += used;
    }
    // A value on an included bound belongs to the domain and must leave no finding for its field,
    // used or not. The changed field is not asserted here, as it may be null where the sample
    // already holds the bound.
    for (double value : bounds) {
      const Read read = read_with([&](DesignData& d) { item.set(d, value); });
      EXPECT_EQ(read.finding_of_changed(), "") << item.name << " " << value;
    }
  }
  // Keeps the sweep from passing emptily: if value_in_use() answered false throughout and nothing
  // were named, each comparison above would still hold.
  EXPECT_GT(named, 70);
}

// A 0 outside the domain is named where the design uses the value, and taken
// where it only says that the value is not given or not used.
TEST(ProjectFileDomains, AZeroIsNamedOnlyWhereTheDesignUsesTheValue) {
  struct Case {
    const char* what;
    // Applied before the reference copy is taken, so its settings are not mistaken for the change
    // under test.
    Change context;
    Change change;
    const char* key;  // named, with this domain; nullptr: taken
  };
  // Many rows come in pairs that set the same member to 0 with and without the choice that uses
  // it. A new rule about use needs both halves, or naming too much and naming too little cannot be
  // told apart.
  const Case cases[] = {
      {"wale on the front wall", none, [](DesignData& d) { d.TaiJk.wale_moment_divisor[0] = 0; },
       "wale_moment_divisor"},
      {"wale on the anchorage", none, [](DesignData& d) { d.TaiJk.wale_moment_divisor[1] = 0; }, "wale_moment_divisor"},
      {"no wale on the front wall", [](DesignData& d) { d.TaiJk.wale_present[0] = 0; },
       [](DesignData& d) { d.TaiJk.wale_moment_divisor[0] = 0; }, nullptr},
      {"joint efficiency applied", none, [](DesignData& d) { d.HikaeJk.joint_efficiency_section_z = 0; },
       "reduction_rate_fraction"},
      {"joint efficiency not applied", [](DesignData& d) { d.HikaeJk.joint_efficiency_mode = 0; },
       [](DesignData& d) { d.HikaeJk.joint_efficiency_section_z = 0; }, nullptr},
      {"safety factor of a slab", slab, [](DesignData& d) { d.HikaebanJk.safety_factor[0] = 0; },
       "required_safety_factor"},
      {"slab safety factor of an anchor pile", none, [](DesignData& d) { d.HikaebanJk.safety_factor[1] = 0; }, nullptr},
      {"traction safety factor of a slab, traction checked",
       [](DesignData& d) {
         // Factor 2 belongs to the traction check, so the slab alone does not bring it into use;
         // the next row sets the same 0 without the check and expects silence.
         slab(d);
         d.SekkeiJk.review_traction = 1;
       },
       [](DesignData& d) { d.HikaebanJk.safety_factor[2] = 0; }, "required_safety_factor"},
      {"traction safety factor of a slab, no traction", slab, [](DesignData& d) { d.HikaebanJk.safety_factor[2] = 0; },
       nullptr},
      // A new project starts with these at 0: a project saved before they are entered opens.
      {"tie load width not entered", none, [](DesignData& d) { d.TaiJk.burden_width = 0; }, nullptr},
      {"user sheet pile reduction not entered",
       [](DesignData& d) {
         // With a picked user section the front reduction would count, yet its 0 is taken as not
         // entered.
         d.YaitaJk.section_mode = YaitaJkRecord::kSteelPicked;
         d.YaitaJk.steel_user_picks[0] = 1;
       },
       [](DesignData& d) { d.FusyokuJk.front_reduction = 0; }, nullptr},
      {"coupled pile cap not entered", coupled, [](DesignData& d) { d.HikaekumiJk.cap_width = 0; }, nullptr},
      // A soil row with both unit weights 0 is no layer (it is read and not counted);
      // with one of them 0 it is a layer no soil can make.
      {"soil row without unit weights", none,
       [](DesignData& d) { d.DosouJk.active_layers[1].gamma[0] = d.DosouJk.active_layers[1].gamma[1] = 0; }, nullptr},
      {"soil row without saturated weight", none, [](DesignData& d) { d.DosouJk.active_layers[1].gamma[1] = 0; },
       "soil_unit_weight_saturated"},
      {"sea-side row without wet weight", none, [](DesignData& d) { d.DosouJk.passive_layers[0].gamma[0] = 0; },
       "soil_unit_weight_wet"},
      {"replacement row without saturated weight", [](DesignData& d) { d.DosouJk.replacement_soil = 1; },
       [](DesignData& d) {
         // The row ends with a wet weight of 18 and a saturated weight of 0. One weight is enough
         // to make it a layer, so the missing one is named; the context has turned the replacement
         // soil on, which brings the table into use.
         d.DosouJk.replacement_layers[0] = DosouRow{0, {18, 0}, 0, {30, 0, 0}};
         d.DosouJk.replacement_layers[0].gamma[0] = 18;
       },
       "soil_unit_weight_saturated"},
      // Rounding units divide; the anchorage's embedment unit only rounds an anchor pile.
      {"front wall embedment rounding", none, [](DesignData& d) { d.YaitaJk.embedment_rounding = 0; }, "rounding_unit"},
      {"distance rounding", none, [](DesignData& d) { d.TaiJk.distance_rounding = 0; }, "rounding_unit"},
      {"anchor pile embedment rounding", none, [](DesignData& d) { d.HikaeJk.embedment_rounding = 0; },
       "rounding_unit"},
      {"embedment rounding of an anchor slab", slab, [](DesignData& d) { d.HikaeJk.embedment_rounding = 0; }, nullptr},
      // Values of an input the design does not choose.
      {"traction tie count, traction checked", [](DesignData& d) { d.SekkeiJk.review_traction = 1; },
       [](DesignData& d) { d.SekkeiJk.traction_tie_count = 0; }, "traction_tie_count"},
      {"traction tie count, no traction", [](DesignData& d) { d.SekkeiJk.review_traction = 0; },
       [](DesignData& d) { d.SekkeiJk.traction_tie_count = 0; }, nullptr},
      // A new project holds 0 there: given, but not entered yet.
      {"given distance not entered", [](DesignData& d) { d.TaiJk.distance_input = 1; },
       [](DesignData& d) { d.TaiJk.distance = 0; }, nullptr},
      {"burden width in sheet piles not entered",
       [](DesignData& d) {
         // The mode makes the pile count the chosen input, and the 2 gives the change something to
         // differ from: had the count been 0 already, no changed field would be found.
         d.TaiJk.burden_width_mode = TaiJkRecord::kBurdenFromPiles;
         d.TaiJk.burden_pile_count = 2;
       },
       [](DesignData& d) { d.TaiJk.burden_pile_count = 0; }, nullptr},
      {"coupled piles' concrete", coupled, [](DesignData& d) { d.HikaekumiJk.concrete_unit_weight = 0; },
       "concrete_unit_weight"},
      {"concrete of an anchor pile's project", none, [](DesignData& d) { d.HikaekumiJk.concrete_unit_weight = 0; },
       nullptr},
      // HIKAE stops on it with its own text, and only where a clay's N comes from its cohesion.
      {"coupled piles' qu divisor", coupled, [](DesignData& d) { d.HikaekumiJk.qu_divisor = 0; }, nullptr},
      {"qu divisor of an anchor pile's project", none, [](DesignData& d) { d.HikaekumiJk.qu_divisor = 0; }, nullptr},
      {"loading width of the road-bridge kh", road_bridge_kh, [](DesignData& d) { d.HikaeJk.loading_width = 0; },
       "size"},
      {"loading width of another kh", none, [](DesignData& d) { d.HikaeJk.loading_width = 0; }, nullptr},
      {"loading width of an H pile",
       [](DesignData& d) {
         // The order matters: the helper sets a U-type section, and the next line must replace it.
         // The same kh formula then leaves the loading width unused.
         road_bridge_kh(d);
         d.HikaeJk.section_mode = HikaeJkRecord::kHPiles;
       },
       [](DesignData& d) { d.HikaeJk.loading_width = 0; }, nullptr},
      {"pipe row without thickness", none,
       [](DesignData& d) {
         // Replaces the whole row with diameter 600 and thickness 0; members not listed take their
         // defaults.
         d.YaitaJk.pipe_piles[0] = {600, 0, 1, 0};
       },
       nullptr},
      {"pipe I left to the dimensions", none, [](DesignData& d) { d.YaitaJk.pipe_piles[0] = {600, 9, 1, 0, 0, 0, 0}; },
       nullptr},
  };
  // Each case starts from a fresh sample, so the order of the rows has no effect.
  for (const Case& c : cases) {
    const Read read = read_with(c.context, c.change);
    // Here only the changed field must be silent; the check says nothing of other findings.
    if (!c.key) {
      EXPECT_EQ(read.finding_of_changed(), "") << c.what;
      continue;
    }
    // Searches by domain and value instead of by the changed field, because some changes replace
    // several members of a row. Findings about a relation are skipped, as they speak of two
    // values.
    const auto named = std::find_if(read.to_mend.begin(), read.to_mend.end(), [&](const DomainFinding& f) {
      return f.field && !f.relation && f.field->kind == c.key && f.value == 0;
    });
    ASSERT_NE(named, read.to_mend.end()) << c.what << ": " << finding_lines(read.to_mend);
    // Exactly one finding also shows that the sample with its context names nothing by itself and
    // that one 0 is not reported twice.
    EXPECT_EQ(read.to_mend.size(), 1u) << c.what << ": " << finding_lines(read.to_mend);
    EXPECT_NE(named->text.find(project_domain_refusal(*named->field, 0)), std::string::npos) << named->text;
  }
}

// Values tied together: H.W.L. not below L.W.L., a pipe wall thinner than half
// the diameter, a slab's top above its bottom (also the short vertical pile's,
// which is computed as a slab).
TEST(ProjectFileDomains, RelationsOfTwoValuesAreNamedWithBoth) {
  // The relation and the values are both null in a row that expects no finding, and both set
  // otherwise.
  struct Case {
    const char* what;
    Change context;
    Change change;
    const char* relation;  // nullptr: taken
    // The two values as the message prints them, not as they are typed: 99999999999 appears as
    // 1e+11.
    const char* values;
  };
  // Equality is decided per relation: H.W.L. may equal L.W.L., but a slab top at its bottom, a
  // seabed at the crown and a tie at the seabed are broken. Several expected texts rest on the
  // sample's own levels, a crown of 3 and a persistent seabed of -7, so editing the sample changes
  // them.
  const Case cases[] = {
      {"H.W.L. below L.W.L.", [](DesignData& d) { d.SekkeiJk.water_levels[1] = 0; },
       [](DesignData& d) { d.SekkeiJk.water_levels[0] = -1; }, "water_levels", "H.W.L.「-1」、L.W.L.「0」"},
      {"H.W.L. at L.W.L.", none, [](DesignData& d) { d.SekkeiJk.water_levels[0] = d.SekkeiJk.water_levels[1]; },
       nullptr, nullptr},
      {"front pipe wall of half the diameter", front_pipes,
       [](DesignData& d) {
         // The boundary itself: half of 600 is 300, and a wall of 300 leaves no bore, so it is not
         // thinner than half. The row at index 2 shows that the relation is checked beyond the
         // first row.
         d.YaitaJk.pipe_piles[2] = {600, 300, 1, 0};
       },
       "pipe_wall", "肉厚「300」、外径「600」"},
      {"front pipe wall of 400 on 600", front_pipes,
       [](DesignData& d) {
         // Past the boundary, 400 against a limit of 300.
         d.YaitaJk.pipe_piles[0] = {600, 400, 1, 0};
       },
       "pipe_wall", "肉厚「400」、外径「600」"},
      {"front pipe wall just thinner", front_pipes,
       [](DesignData& d) {
         // Just inside the boundary: 299.9 is less than 300, so nothing is named.
         d.YaitaJk.pipe_piles[0] = {600, 299.9, 1, 0};
       },
       nullptr, nullptr},
      {"anchor pipe wall", [](DesignData& d) { d.HikaeJk.section_mode = HikaeJkRecord::kPipePiles; },
       [](DesignData& d) {
         // The same boundary in the anchorage's table, 250 being half of 500; the context selects
         // pipe piles, so this table is in use.
         d.HikaeJk.pipe_piles[1] = {500, 250};
       },
       "pipe_wall", "肉厚「250」、外径「500」"},
      {"coupled pipe wall in use",
       [](DesignData& d) {
         // The diameter is part of the context, so the thickness is the one change. Its 450
         // exceeds half of 800, which is 400.
         coupled(d);
         d.HikaekumiJk.pile_kind = 0;
         d.HikaekumiJk.pipe_diameter[1] = 800;
       },
       [](DesignData& d) { d.HikaekumiJk.pipe_thickness[1] = 450; }, "pipe_wall", "肉厚「450」、外径「800」"},
      {"coupled pipe wall of an anchor pile's project", none,
       [](DesignData& d) {
         // The same 800 and 450 as in the row above, but the anchorage is not of coupled piles, so
         // the pair is not compared.
         d.HikaekumiJk.pipe_diameter[1] = 800;
         d.HikaekumiJk.pipe_thickness[1] = 450;
       },
       nullptr, nullptr},
      {"slab top at its bottom", slab, [](DesignData& d) { d.HikaebanJk.slab_top = d.HikaebanJk.slab_bottom; },
       "slab_levels", "控え版天端高「-1.5」、控え版下端高「-1.5」"},
      {"slab top below its bottom", slab, [](DesignData& d) { d.HikaebanJk.slab_top = -2; }, "slab_levels",
       "控え版天端高「-2」、控え版下端高「-1.5」"},
      {"slab levels not entered yet",
       [](DesignData& d) {
         // The bottom is reset after the helper gave it -1.5. With the top then changed to 0 both
         // levels are 0, which would break the relation if 0 were read as a level; it is read as
         // not entered.
         slab(d);
         d.HikaebanJk.slab_bottom = 0;
       },
       [](DesignData& d) { d.HikaebanJk.slab_top = 0; }, nullptr, nullptr},
      {"slab top typed, bottom not yet", slab,
       [](DesignData& d) {
         // By number the top of -0.5 lies below the bottom of 0, yet a bottom of 0 counts as not
         // entered and the pair is left alone.
         d.HikaebanJk.slab_top = -0.5;
         d.HikaebanJk.slab_bottom = 0;
       },
       nullptr, nullptr},
      {"slab levels of an anchor pile's project", none, [](DesignData& d) { d.HikaebanJk.slab_top = -2; }, nullptr,
       nullptr},
      {"design seabed at the crown", none, [](DesignData& d) { d.SekkeiJk.seabed_level[0] = 3; }, "seabed_below_crown",
       "設計海底面高[常時]「3」、地表面天端高「3」"},
      {"variable design seabed of 99999999999", none, [](DesignData& d) { d.SekkeiJk.seabed_level[1] = 99999999999.0; },
       "seabed_below_crown", "設計海底面高[地震時]「1e+11」、地表面天端高「3」"},
      {"variable design seabed without the variable situation", [](DesignData& d) { d.SekkeiJk.review_seismic = 0; },
       [](DesignData& d) { d.SekkeiJk.seabed_level[1] = 5; }, nullptr, nullptr},
      {"tie at the design seabed", none, [](DesignData& d) { d.SekkeiJk.tie_level = -7; }, "tie_above_seabed",
       "タイ材取付高「-7」、設計海底面高[常時]「-7」"},
      {"given toe above the design seabed", [](DesignData& d) { d.YaitaJk.embedment_depth_input = 1; },
       [](DesignData& d) { d.YaitaJk.embedment_depth = -5; }, "given_toe_below_seabed",
       "根入れ深度「-5」、設計海底面高[常時]「-7」"},
      {"given toe just below the design seabed",
       [](DesignData& d) {
         // The toe counts as given once the input flag is set. Both -8 in the context and -7.01 in
         // the change lie below the seabed of -7, the second by only 0.01, while the row above
         // fails with -5.
         d.YaitaJk.embedment_depth_input = 1;
         d.YaitaJk.embedment_depth = -8;
       },
       [](DesignData& d) { d.YaitaJk.embedment_depth = -7.01; }, nullptr, nullptr},
      {"toe level not given", none, [](DesignData& d) { d.YaitaJk.embedment_depth = 8; }, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const Read read = read_with(c.context, c.change);
    // Takes the first finding that carries a relation; findings about single values are allowed
    // beside it and not checked.
    const auto broken = std::find_if(read.to_mend.begin(), read.to_mend.end(),
                                     [](const DomainFinding& f) { return f.relation != nullptr; });
    // A row without a relation demands that no relation at all is broken, not just the one it is
    // about.
    if (!c.relation) {
      EXPECT_EQ(broken, read.to_mend.end()) << c.what << ": " << finding_lines(read.to_mend);
      continue;
    }
    // Must stop here when nothing is found, as the lines below read through the iterator.
    ASSERT_NE(broken, read.to_mend.end()) << c.what;
    EXPECT_EQ(broken->relation->key, c.relation) << c.what;
    // The message joins the two values and the relation's text with a full-width colon. The text
    // is taken from the relation table, so rewording it there needs no change here.
    const std::string expected = std::string(c.values) + "：" + std::string(value_relation(c.relation).text);
    EXPECT_NE(broken->text.find(expected), std::string::npos) << c.what << ": " << broken->text;
  }
}

// Versions 10 to 12 hold one wale divisor for both wales: the anchorage's takes
// the front wall's. A value the file does not hold is named as the save will
// write it, and a project named nothing saves and opens again naming nothing.
TEST(ProjectFileDomains, AValueAnOlderFileDoesNotHoldIsCheckedAsItWillBeSaved) {
  struct Case {
    const char* wales;  // record 106: front wall, anchorage
    // Tells whether the design names nothing; the read itself must succeed for both rows.
    bool opens;
  } cases[] = {{"0,1", false}, {"0,0", true}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = test::OldFile(12, 0).lines(165);
    // Both records are found by their full text, and the first equal line wins, so the old file's
    // data must keep these lines as they are. The leading 8 is the single wale divisor that is
    // turned into 0 below.
    auto divisor = std::find(lines.begin(), lines.end(), "8,1,5,30,2800,1,2");
    auto wales = std::find(lines.begin(), lines.end(), "1,0");
    // Without these checks a missing line would mean writing through the end iterator.
    ASSERT_NE(divisor, lines.end());
    ASSERT_NE(wales, lines.end());
    *divisor = "0,1,5,30,2800,1,2";
    *wales = c.wales;
    // The lines are read into a filled project, so a divisor left over from the template would
    // show up as a wrong result.
    auto project = open_project();
    const ProjectFileResult result = read_project_lines(lines, project->refs());
    ASSERT_TRUE(result.ok) << c.wales << ": " << result.error;
    const std::vector<DomainFinding> to_mend = values_to_mend(project->design);
    // With "0,1" only the anchorage has a wale. The front wall's divisor of 0 is not used there,
    // but the anchorage takes it over and does use it, so one finding names anchor_wale_divisor
    // although the file has no such value.
    if (!c.opens) {
      ASSERT_EQ(to_mend.size(), 1u) << finding_lines(to_mend);
      // Compares the whole line, page included, not just a part of it.
      EXPECT_EQ(to_mend[0].text,
                "［ﾀｲ・腹材／腹起し材］" + project_domain_refusal(value_field("anchor_wale_divisor"), 0));
      continue;
    }
    // With "0,0" neither wale exists, so the same divisor of 0 is unused and nothing is named.
    EXPECT_TRUE(to_mend.empty()) << finding_lines(to_mend);
    auto reopened = open_project();
    // Writes the project that came from the older file and reads the result back, which shows that
    // the values filled in for missing ones survive a save.
    EXPECT_TRUE(read_project_lines(project_file_lines(project->refs()), reopened->refs()).ok) << c.wales;
    EXPECT_TRUE(values_to_mend(reopened->design).empty()) << c.wales;
  }
}

}  // namespace
}  // namespace kpz
