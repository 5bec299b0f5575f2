/*
 * Turns a set of design values into the text of a condition file, one "value $key" entry per line
 * under "$" headings. A test changes members of the fixture, whose defaults already form a
 * complete condition set, and calls write, which takes the list from lines() and stores it as
 * CAL_DAT.DAT. Members hold the values as the page counts them, and lines() applies the shifts,
 * the number patterns and the dummy entries. The entries are positional in places, since keys such
 * as the layer count repeat, so their order in lines() is part of the format.
 */
#pragma once
// Writes CAL_DAT.DAT as the main program's condition writer lays it out, from a
// few design values, so the engine can be run on a realistic condition file.

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::test {

// A layer stores only its top. It reaches down to the top of the next layer, and the last one to
// the fixture's bottom, so tops must fall from row to row. Strength values that do not apply to
// the kind may be left at 0.
struct FixtureLayer {
  double top;
  double wet, saturated;  // kN/m3
  int kind;               // 0 sandy, 1 cohesive, 2 c-phi, 3 solidified
  double phi = 0, c0 = 0, gradient = 0;
};

// The level is an elevation, like the layer tops, not a depth.
struct FixtureForce {
  std::string name;
  double force, level;
};

struct FixtureGroundPoint {
  double offset, level, q_persistent, q_seismic;
};

// One row of a pressure table entered by hand. Unlike a soil layer it carries its own bottom, so a
// table can stop short of the last layer.
struct FixtureArbitraryRow {
  double top, bottom, p_top, p_bottom;
};

// The factors of one situation block: column 0 then column 1, eight each.
using FactorBlock = std::array<double, 16>;

struct CalDatFixture {
  int calc_mode = 0, rounding = 0;
  int embedment_method = 0;  // the page's value: 0 free earth support, 1 deflection curve, 2 Rowe
  int review_seismic = 1, review_traction = 0, arbitrary_input = 0;
  std::string review_text;  // the 検討SW value text when the writer's "3 " / "1 " is not wanted
  int rwl_kh = 0, lwl_kh = 0, clay_formula = 0, negative_root = 0, passive_angle_method = 0;
  int clay_method = 1;  // the page's value; the file holds it + 1
  int compare_upper = 0, compare_lower = 0, moment_start = 0, moment_end = 0, persistent_clay = 0;
  int virtual_seabed_method = 0;
  // In this and the other two-element members, index 0 is the persistent situation and index 1 the
  // seismic one.
  double virtual_seabed_level[2] = {0, 0};
  double lwl = 0.0, residual_water = 1.33, superstructure = 3.0, tie = 1.5;
  double seabed[2] = {-10.0, -10.0};
  double cohesion_ref = 0.0, bottom = -30.0, seabed_slope = 0.0, water = 10.1;
  double q_active[2] = {10.0, 5.0}, q_passive[2] = {0.0, 0.0};
  // With 3 the coefficients are written with three decimals, with any other value two, so a kh of
  // 0.125 needs 3 here.
  int kh_digits = 2;
  double kh = 0.15;
  int apparent_mode = 0;
  double apparent_kh = 0.0;
  int hydrodynamic = 0;
  // Unit weights subtracted to get the effective weight of a layer: the port pair when calc_mode
  // is 0, the river pair otherwise. The member water plays no part in that.
  double port_sand = 10.1, port_clay = 10.1, river_sand = 9.8, river_clay = 9.8;
  std::vector<FixtureLayer> land = {
      {3.0, 18.0, 20.0, 0, 30.0}, {-8.0, 16.0, 16.0, 1, 0, 20.0, 2.0}, {-25.0, 18.0, 20.0, 0, 35.0}};
  std::vector<FixtureLayer> sea = {{-10.0, 18.0, 20.0, 0, 35.0}, {-18.0, 16.0, 16.0, 1, 0, 30.0, 1.5}};
  std::vector<FixtureForce> forces[2] = {{{"係船柱 荷重", 5.0, 2.0}}, {}};
  double wall_friction[4] = {15.0, -15.0, 15.0, 0.0};  // persistent active, passive; seismic active, passive
  double clay_angles[4] = {45.0, 45.0, 45.0, 45.0};
  double consolidation = 0.5;
  int apparent_rounding = 0, kh_rounding = 0;
  // An empty table is still written, as a count of 0.
  std::vector<FixtureArbitraryRow> arbitrary[4][2][2];  // [case][side][situation]
  // The first block is persistent, the second seismic. The two 0.0 entries of the first block are
  // never read: lines() writes a dummy in their place.
  FactorBlock factors[2] = {{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 1.0},
                            {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}};
  std::array<double, 7> traction = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  int deflection_flag = 0;
  // An irregular ground surface: the shape, the load switch and the points the
  // engine reads after the last factor line when the shape is not 1.
  int ground_shape = 1, load_switch = 1;
  // Written only when ground_shape is not 1. With shape 1 points placed here have no effect.
  std::vector<FixtureGroundPoint> ground;

  std::vector<std::string> lines() const;
  void write(const std::filesystem::path& folder) const {
    write_text_lines(folder / "CAL_DAT.DAT", lines());
  }
};

// Value texts of the condition files.
inline std::string integer_text(int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }

// Keeps up to 15 significant digits and drops the zero before the decimal point: 0.5 gives " .5 ",
// -0.25 gives "-.25 ", while 0 stays " 0 " because it has no point.
inline std::string raw_real_text(double v) {
  std::string digits = c_format("%.15g", std::fabs(v));
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  return (v < 0 ? "-" : " ") + digits + " ";
}

// The trailing space separates the value from the "$" of the key that item appends.
inline std::string pattern_text(double v, const char* pattern) { return format_pattern(v, pattern) + " "; }

inline std::vector<std::string> CalDatFixture::lines() const {
  std::vector<std::string> out;
  // Joins value and key without a separator, so each value text must bring its own trailing space.
  auto item = [&](const std::string& value, const std::string& key) { out.push_back(value + key); };
  out.push_back("$プログラム名:Dorvan");
  out.push_back("2");
  out.push_back("$各種SWデータテーブル");
  item(integer_text(calc_mode), "$計算モードフラグ");
  item(integer_text(rounding), "$丸め方法");
  // Values 0 and 1 become 6 and 7. Value 2 is also written as 6, so only the longer key tells
  // Rowe's method from free earth support.
  item(integer_text(embedment_method == 2 ? 6 : embedment_method + 6),
       embedment_method == 2 ? "$根入れ部の計算方法(フリーアースサポート法[ロウの方法])" : "$根入れ部の計算方法");
  item(!review_text.empty() ? review_text : review_seismic ? "3 " : "1 ", "$検討SW");
  item(integer_text(review_traction), "$けん引時フラグ");
  item(integer_text(arbitrary_input), "$任意土圧入力フラグ");
  item(integer_text(ground_shape), "$地表面形状(矢板･棚の場合ダミー)");
  item(integer_text(load_switch), "$荷重SW(矢板･棚の場合ダミー)");
  // These switches count from 0 in the fixture and from 1 in the file, so rwl_kh 0 is written as
  // 1.
  item(integer_text(rwl_kh + 1), "$R.W.L.位置震度の取り扱い");
  item(integer_text(lwl_kh + 1), "$L.W.L.位置震度の取り扱い");
  item(integer_text(clay_formula + 1), "$地震時粘性土土圧式");
  item(integer_text(negative_root), "$√内負の値の場合の土圧の計算方法");
  item(integer_text(passive_angle_method), "$地震時受働崩壊角計算方法");
  // The default 1 is written as 2. A test that wants 4 in the file must set 3.
  item(integer_text(clay_method + 1), "$地震時粘性土土圧計算方法");
  item(integer_text(compare_upper), "$地震時粘性土比較方法(DL～DL-10m)");
  item(integer_text(compare_lower), "$地震時粘性土比較方法(DL-10m以深)");
  item(integer_text(moment_start), "$モーメントの計算範囲(開始)");
  // Only the end of the range is shifted: start 0 and end 0 are written as 0 and 1.
  item(integer_text(moment_end + 1), "$モーメントの計算範囲(終了)");
  item(integer_text(persistent_clay), "$常時粘性土主働度圧計算方法");
  item(integer_text(virtual_seabed_method), "$仮想海底面計算方法");
  item(raw_real_text(virtual_seabed_level[0]), "$仮想海底面位置[常時]");
  item(raw_real_text(virtual_seabed_level[1]), "$仮想海底面位置[地震時]");
  out.push_back("$設計条件データテーブル");
  // Two decimals for levels and loads. A test value with finer digits does not survive the trip
  // through the file.
  const char* m2 = "###0.00";
  item(pattern_text(lwl, m2), "$設計潮位 L.W.L.");
  item(pattern_text(residual_water, m2), "$残留水位");
  // The ground surface has no member of its own. It follows the top of the first land layer, or 0
  // when there is none.
  item(pattern_text(land.empty() ? 0.0 : land[0].top, m2), "$地表面天端高");
  item(pattern_text(superstructure, m2), "$上部工天端高");
  item(pattern_text(tie, m2), "$タイ材取付高");
  item(pattern_text(seabed[0], m2), "$設計海底面高[常時]");
  item(pattern_text(seabed[1], m2), "$設計海底面高[地震時]");
  item(pattern_text(cohesion_ref, m2), "$粘着基準高");
  item(pattern_text(bottom, m2), "$最終土層下限深さ");
  item("0.0 ", "$地表面傾斜角(矢板･棚の場合ダミー)");
  item(pattern_text(seabed_slope, "###0.0"), "$設計海底面傾斜角");
  item(pattern_text(water, m2), "$水の単位体積重量");
  item(pattern_text(q_active[0], m2), "$主働側上載荷重[常  時]");
  item(pattern_text(q_active[1], m2), "$主働側上載荷重[地震時]");
  item(pattern_text(q_passive[0], m2), "$受働側上載荷重[常  時]");
  item(pattern_text(q_passive[1], m2), "$受働側上載荷重[地震時]");
  out.push_back("$震度データテーブル");
  item(integer_text(kh_digits), "$震度の桁数");
  const char* kh_pattern = kh_digits == 3 ? "###0.000" : "###0.00";
  item(pattern_text(kh, kh_pattern), "$設計震度");
  item(integer_text(apparent_mode), "$みかけの震度計算SW");
  item(pattern_text(apparent_kh, kh_pattern), "$みかけの震度");
  item(integer_text(hydrodynamic), "$動水圧計算SW");

  // Writes one soil table for either side. The side matters only for which strength values are
  // written.
  auto layers = [&](const std::vector<FixtureLayer>& table, bool sea_side, const char* title) {
    out.push_back(title);
    item(integer_text(static_cast<int>(table.size())), "$土層数");
    for (const auto& l : table) {
      // With calc_mode 0 the weight comes from the saturated value, for example 20 - 10.1 = 9.9
      // for sand. Otherwise it comes from the wet value, 18 - 9.8 = 8.2.
      const double effective =
          calc_mode == 0 ? l.saturated - (l.kind == 1 ? port_clay : port_sand) : l.wet - (l.kind == 1 ? river_clay : river_sand);
      item(pattern_text(l.top, m2), "$土層上限の標高");
      item(pattern_text(l.wet, "###0.000"), "$土の単重[湿潤]");
      item(pattern_text(effective, "###0.000"), "$土の単重[有効]");
      item(pattern_text(l.saturated, "###0.000"), "$土の単重[飽和]");
      item(integer_text(l.kind), "$土性");
      // On the land side kind 2 writes both friction and cohesion, and kind 3 only friction. On
      // the sea side kind 0 writes friction and every other kind only cohesion. What is left out
      // becomes zero, whatever the layer holds.
      const bool friction = sea_side ? l.kind == 0 : l.kind != 1;
      const bool cohesion = sea_side ? l.kind != 0 : (l.kind == 1 || l.kind == 2);
      item(friction ? pattern_text(l.phi, "###0.0") : "0.0 ", "$内部摩擦角");
      item(cohesion ? pattern_text(l.c0, "###0.000") : "0.000 ", "$基準粘着力");
      item(cohesion ? pattern_text(l.gradient, "###0.000") : "0.000 ", "$粘着勾配");
      item("1 ", "$Ｋ値SW(矢板･棚の場合ダミー)");
      item("1.0 ", "$Ｎ値(矢板･棚の場合ダミー)");
      item("1.0 ", "$Ｋ値(矢板･棚の場合ダミー)");
    }
  };
  layers(land, false, "$土質常数データテーブル[主働側]");
  layers(sea, true, "$土質常数データテーブル[受働側]");

  const char* force_titles[2] = {"$その他外力データテーブル[常  時]", "$その他外力データテーブル[地震時]"};
  for (int s = 0; s < 2; ++s) {
    out.push_back(force_titles[s]);
    item(integer_text(static_cast<int>(forces[s].size())), "$外力数");
    for (const auto& f : forces[s]) {
      // The name takes the place of a value, so it gets the separating space here.
      out.push_back(f.name + " $名称");
      item(pattern_text(f.force, "###0.000"), "$水平外力");
      item(pattern_text(f.level, "###0.000"), "$作用位置");
    }
  }
  out.push_back("$カスタマイズ用データテーブル");
  item(pattern_text(wall_friction[0], "###0.0"), "$壁面摩擦角[常　時-主働]");
  item(pattern_text(wall_friction[1], "###0.0"), "$壁面摩擦角[常　時-受働]");
  item(pattern_text(wall_friction[2], "###0.0"), "$壁面摩擦角[地震時-主働]");
  item(pattern_text(wall_friction[3], "###0.0"), "$壁面摩擦角[地震時-受働]");
  item("0.0 ", "$壁面が鉛直となす角");
  item(pattern_text(clay_angles[0], "###0.0"), "$粘性土の崩壊角[常　時-主働]");
  item(pattern_text(clay_angles[1], "###0.0"), "$粘性土の崩壊角[常　時-受働]");
  item(pattern_text(clay_angles[2], "###0.0"), "$粘性土の崩壊角[地震時-主働]");
  item(pattern_text(clay_angles[3], "###0.0"), "$粘性土の崩壊角[地震時-受働]");
  item("0 ", "$天端位置の震度の計算SW");
  item("1 ", "$hw計算SW[主働側]");
  item("1 ", "$hw計算SW[受動側]");
  item("100.0 ", "$地表面形状ダミー長さ");
  item(pattern_text(consolidation, "###0.0"), "$圧密平衡係数");
  item(integer_text(apparent_rounding), "$みかけの震度丸め方法");
  item(integer_text(kh_rounding), "$設計震度丸め方法");

  // Runs by case, then side, then situation. All 16 tables appear, each with its count first, even
  // when arbitrary_input is 0.
  for (const auto& by_case : arbitrary)
    for (const auto& by_side : by_case)
      for (const auto& table : by_side) {
        item(integer_text(static_cast<int>(table.size())), "$土層数");
        for (const auto& r : table) {
          item(pattern_text(r.top, m2), "$土層上限の標高");
          item(pattern_text(r.bottom, m2), "$土層下限の標高");
          item(pattern_text(r.p_top, "###0.000"), "$土層上限の土圧強度");
          item(pattern_text(r.p_bottom, "###0.000"), "$土層上限の土圧強度");
        }
      }

  // Listed in the order of a FactorBlock: entries 0 to 7 are column 0, entries 8 to 15 column 1.
  const char* factor_keys[16] = {"$せん断抵抗角[根入れ長用]", "$粘着力[根入れ長用]",   "$単位体積重量[根入れ長用]",
                                 "$壁面摩擦角[根入れ長用]",   "$上載荷重[根入れ長用]", "$残留水位[根入れ長用]",
                                 "$照査用震度[根入れ長用]",   "$その他の外力[根入れ長用]", "$せん断抵抗角[応力計算用]",
                                 "$粘着力[応力計算用]",       "$単位体積重量[応力計算用]", "$壁面摩擦角[応力計算用]",
                                 "$上載荷重[応力計算用]",     "$残留水位[応力計算用]", "$照査用震度[応力計算用]",
                                 "$その他の外力[応力計算用]"};
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < 16; ++i) {
      // Entries 6 and 14 are the seismic coefficient factors of the two columns. They mean nothing
      // in the persistent block, so a fixed 0.0 is written and the key is marked as a dummy.
      const bool dummy = s == 0 && (i == 6 || i == 14);
      item(dummy ? "0.0 " : pattern_text(factors[s][i], m2), dummy ? std::string(factor_keys[i]) + "ダミー" : std::string(factor_keys[i]));
    }
  const char* traction_keys[7] = {"$せん断抵抗角[牽引力用]", "$粘着力[牽引力用]", "$単位体積重量[牽引力用]",
                                  "$壁面摩擦角[牽引力用]",   "$上載荷重[牽引力用]", "$残留水位[牽引力用]",
                                  "$その他の外力[牽引力用]"};
  for (int i = 0; i < 7; ++i) item(pattern_text(traction[i], m2), traction_keys[i]);
  item(integer_text(deflection_flag), "$たわみ曲線法使用部分係数フラグ");
  // This block must stay last and absent for shape 1, so a level ground file ends with the
  // deflection flag.
  if (ground_shape != 1) {
    item(integer_text(static_cast<int>(ground.size())), "$地表面形状の座標数");
    for (const auto& p : ground) {
      item(pattern_text(p.offset, m2), "$地表面の離れ");
      item(pattern_text(p.level, m2), "$地表面の標高");
      item(pattern_text(p.q_persistent, m2), "$地表面上載荷重[常  時]");
      item(pattern_text(p.q_seismic, m2), "$地表面上載荷重[地震時]");
    }
  }
  return out;
}

// Furyoku.dat as installed: two headings and four label-value records.
inline void write_furyoku(const std::filesystem::path& folder) {
  write_text_lines(folder / "Furyoku.dat",
                   {"港湾（海水）", "砂質土,10.1", "粘性土,10.1", "河川（淡水）", "砂質土,9.8", "粘性土,9.8"});
}

}  // namespace kpz::test
