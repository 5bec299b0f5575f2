// Every value HIKAE reads that the table of physical domains bounds, each taken
// from a golden case's condition files with one line replaced: just outside its
// domain HIKAE stops with the box naming the file, the line and the value; the
// bound itself is taken where the domain holds it, and a value just inside where
// it does not.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engines/anchorage/conditions.h"
#include "engines/anchorage/driver.h"
#include "platform/value_domains.h"
#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::test;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const fs::path kGolden = fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases";

// The files are decoded from CP932 so that their Japanese keys compare equal to the literals in
// this source.
Lines read_lines(const fs::path& file) {
  Lines lines;
  for (const std::string& line : kpz::split_lines(kpz::read_file_bytes(file).value()))
    lines.push_back(kpz::from_cp932_lossy(line));
  return lines;
}

// The 1-based line whose key (the text from its "$", trailing blanks cut) is key, at
// its occurrence-th appearance; 0 when there is none.
int line_of(const Lines& lines, const std::string& key, int occurrence) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t at = lines[i].find('$');
    // A line that opens with "$" has no value in front of its key, so it is passed over and does
    // not count as an appearance.
    if (at == std::string::npos || at == 0) continue;
    std::string found = lines[i].substr(at);
    found.erase(found.find_last_not_of(' ') + 1);
    // The counter drops only on a matching key, because the comparison is evaluated first. With
    // occurrence 2 the first match leaves 1 and the second reaches 0 and returns.
    if (found == key && --occurrence == 0) return static_cast<int>(i) + 1;
  }
  return 0;
}

// A line of a file: by its key, or by its number where the main program writes no key.
struct At {
  std::string key;
  int occurrence = 1;
  int line = 0;
  // A non-empty key takes precedence and the stored line number is then ignored. The position is
  // looked up in the lines passed in, so it must be asked for after any edit that inserts a line.
  int in(const Lines& lines) const { return key.empty() ? line : line_of(lines, key, occurrence); }
};

// A further change of CAL_HKE.DAT that makes the run use the value.
using Edit = std::function<void(Lines&)>;
// The key is looked up when the edit is applied, not when it is created, so an earlier edit may
// already have moved the line. The arguments are captured by value because the edit is kept in a
// row and called later.
Edit set(const std::string& key, const std::string& value, int occurrence = 1) {
  return [=](Lines& lines) { set_value(lines, line_of(lines, key, occurrence), value); };
}
Edit insert_after(const std::string& key, const std::string& line) {
  // The 1-based number of the key's line is also the 0-based index just behind it, so the new line
  // lands directly below the key. A key that does not occur gives 0 and would put the line at the
  // top of the file.
  return [=](Lines& lines) { lines.insert(lines.begin() + line_of(lines, key, 1), line); };
}

// One bounded value: the golden case to start from, where the value stands, the domain that must
// bound it, and the edits that bring the run to use it.
struct Row {
  const char* golden;
  At at;
  const char* domain;
  std::vector<Edit> edits = {};
  const char* file = "CAL_HKE.DAT";
  bool whole = false;  // a count: the nearest value inside or outside is one away
};

// A value to write into the file and whether HIKAE must accept it.
struct Probe {
  double value;
  bool taken;
};

// Each finite bound yields two probes, the bound itself and a neighbour one step away on the side
// with the opposite outcome. A lower bound of 0 that is excluded gives 0 refused and 0.01 taken;
// if it is included, 0 is taken and −0.01 refused. An infinite bound yields none. The domain has
// to be wider than the step, or the inner probe could cross the other bound.
std::vector<Probe> probes(const kpz::ValueDomain& d, bool whole) {
  const double kStep = whole ? 1 : 0.01;
  std::vector<Probe> out;
  if (std::isfinite(d.lower)) {
    out.push_back({d.lower, d.lower_included});
    out.push_back(d.lower_included ? Probe{d.lower - kStep, false} : Probe{d.lower + kStep, true});
  }
  if (std::isfinite(d.upper)) {
    out.push_back({d.upper, d.upper_included});
    out.push_back(d.upper_included ? Probe{d.upper + kStep, false} : Probe{d.upper - kStep, true});
  }
  return out;
}

// std::to_chars writes the shortest text that reads back as the same double, and a whole number
// comes out without a decimal point. The same text goes into the file and into the expected box,
// so the two agree even when adding the step leaves binary noise. Such a text needs at most 24
// characters, so the buffer cannot overflow.
std::string text_of(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A scratch work folder for a whole run: the catalogues HIKAE reads, the golden
// case's condition files and the NEIRE.DAT of its chain.
struct RunFolder {
  ScratchFolder work;
  explicit RunFolder(const fs::path& chain) {
    // The run sees only its own folder, so the catalogues are copied into it by name and
    // everything else in the programs folder is left out.
    for (const auto& entry : fs::directory_iterator(kPrograms)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("YAITA.") || name == "TIRDD.DAT" || name == "TIBL.DAT" || name == "HROKS.DAT" ||
          name == "KOKENSW.DAT")
        fs::copy_file(entry.path(), work.path() / name);
    }
    fs::copy_file(chain / "in/CAL_FILE.INF", work.path() / "CAL_FILE.INF");
    // NEIRE.DAT comes from the chain's output folder because HIKAE reads what an earlier step of
    // the chain wrote. run_with then overwrites this copy with the edited lines.
    fs::copy_file(chain / "out/NEIRE.DAT", work.path() / "NEIRE.DAT");
  }
};

void write_lines(const fs::path& file, const Lines& lines) { write_cp932_lines(file, lines); }

// CAL_HKE.DAT as given; for a value of NEIRE.DAT, the whole run over the quay-wall chain.
EngineOutcome run_with(const Row& row, const Lines& hke, const Lines& neire) {
  // For CAL_HKE.DAT only the reader is run, so a refusal has to come from reading the conditions
  // and not from a later calculation. The neire lines play no part here, which is why some callers
  // pass an empty list.
  if (std::string(row.file) == "CAL_HKE.DAT") {
    ScratchFolder work;
    write_lines(work.path() / "CAL_HKE.DAT", hke);
    kpz::hke::HkeInput input;
    return run_in_folder(work, "", [&] { kpz::hke::read_cal_hke("CAL_HKE.DAT", input); });
  }
  // A value of NEIRE.DAT is not touched by that reader, so the full calculation runs in a folder
  // holding all of its inputs. Both files are written after the folder is filled, replacing the
  // golden copy of NEIRE.DAT.
  RunFolder folder(kGolden / "sample_quay_wall_neire");
  write_lines(folder.work.path() / "CAL_HKE.DAT", hke);
  write_lines(folder.work.path() / "NEIRE.DAT", neire);
  return run_in_folder(folder.work, "", [] { kpz::hke::run_anchorage_calculation(); });
}

std::string refusal(const std::string& file, int line, const std::string& text, const std::string& what) {
  // The harness reports a box as kind, text and button separated by tabs, and a line break inside
  // the text appears as a backslash followed by n, hence the doubled backslash.
  return "error\t(ERROR)-" + file + "の" + std::to_string(line) + "行目の値「" + text + "」が範囲外です.\\n" + what +
         "\tOK";
}

TEST(HikaeDomains, EachBoundStopsHikaeJustOutsideItAndIsTakenOnIt) {
  const char* quay = "sample_quay_wall_neire";
  const char* slab = "sample_anchor_slab_hikae";
  const char* pipes = "sample_phri_pile_hikae";
  const char* h_pile = "hikae_chang_h_pile_road_bridge";
  const char* coupled = "sample_coupled_piles_hikae";
  const char* coupled_h = "coupled_piles_h_steel_hikae";
  // The reduction factor of an added pile is used only when the pile is specified that way, so
  // three edits work together. Their order matters: the inserted line goes below the count that
  // the edit before it has set to 1.
  const Edit added_pile = [](Lines& lines) {
    set("$控え矢板の指定方法", "3")(lines);
    set("$任意追加矢板指定数", "1")(lines);
    insert_after("$任意追加矢板指定数", "1 $任意追加矢板指定番号")(lines);
  };
  // The same line can be bounded by different domains depending on the switches: the N value line
  // is a blow count under some kh methods, a cohesion under method 5 and E0 under method 6. The
  // edits select the method, and the row names the domain that must then apply. The pipe diameter
  // row also thins the wall to 0.001, since a diameter has to exceed twice the wall thickness and
  // its small probes would otherwise meet that relation.
  const std::vector<Row> rows = {
      {quay, {"$けん引力"}, "traction_force", {set("$けん引時フラグ", "1")}},
      {quay, {"$分担本数"}, "traction_tie_count", {set("$けん引時フラグ", "1")}, "CAL_HKE.DAT", true},
      {quay, {"$崩壊角既定値(常時･主働)"}, "clay_angle_persistent_active"},
      {quay, {"$崩壊角既定値(常時･受働)"}, "clay_angle_persistent_passive"},
      {quay, {"$崩壊角既定値(地震時･主働)"}, "clay_angle_variable_active"},
      {quay, {"$崩壊角既定値(地震時･受働)"}, "clay_angle_variable_passive"},
      {quay, {"$圧密平衡係数"}, "consolidation_ratio"},
      {quay, {"$矢板間距離(m)"}, "anchor_distance", {set("$矢板間距離入力SW", "1")}},
      {quay, {"$(道路橋)矢板壁の場合の換算載荷幅"}, "loading_width", {set("$kh,ks,kc計算SW", "4")}},
      {quay, {"$壁面が鉛直となす角", 2}, "inclination_angle"},
      {quay, {"$地表面傾斜角"}, "inclination_angle"},
      {quay, {"$上載荷重[常  時]"}, "surcharge_active_persistent"},
      {quay, {"$上載荷重[地震時]"}, "surcharge_active_variable"},
      {quay, {"$水の単位体積重量"}, "water_unit_weight"},
      {quay, {"$設計震度"}, "design_kh"},
      {quay, {"$みかけの震度"}, "apparent_kh"},
      {quay, {"$タイ材耐用年数"}, "tie_service_life"},
      {quay, {"$タイ材腐食速度"}, "tie_corrosion_rate"},
      {quay, {"$タイ材腐食しろ"}, "tie_allowance"},
      {quay, {"$タイロッドの降伏応力度SS400,490はφ≦40mm"}, "rod_yield_persistent_small"},
      {quay, {"$タイロッドの降伏応力度[けん引時]SS400,490はφ＞40mm"}, "rod_yield_traction_large"},
      {quay, {"$矢板間距離丸め単位"}, "distance_rounding"},
      {quay, {"$腹おこし耐用年数[前面矢板側]"}, "front_wale_service_life"},
      {quay, {"$腹おこし腐食速度[前面矢板側]"}, "front_wale_corrosion_rate"},
      {quay, {"$腹おこし腐食しろ[前面矢板側]"}, "front_wale_allowance"},
      {quay, {"$腹おこし耐用年数[控え工側]"}, "anchor_wale_service_life"},
      {quay, {"$腹おこし腐食速度[控え工側]"}, "anchor_wale_corrosion_rate"},
      {quay, {"$腹おこし腐食しろ[控え工側]"}, "anchor_wale_allowance"},
      {quay, {"$腹おこし材の降伏応力度"}, "wale_yield_persistent"},
      {quay, {"$腹おこし材の曲げモーメント算出式分母値(前面)"}, "front_wale_divisor"},
      {quay, {"$腹おこし材の曲げモーメント算出式分母値(控え)"}, "anchor_wale_divisor"},
      {quay, {"$降伏応力度[けん引時]"}, "anchor_yield_traction"},
      {quay, {"$許容変位量(地震時)"}, "allowable_displacement_seismic", {set("$許容変位量SW", "1")}},
      {quay, {"$ヤング係数[実数部]"}, "anchor_young_modulus"},
      {quay, {"$地盤の有効幅"}, "effective_width_ground"},
      {quay, {"$控え工の有効幅"}, "effective_width_anchorage"},
      {quay, {"$控え矢板耐用年数"}, "anchor_service_life"},
      {quay, {"$控え矢板腐食速度"}, "anchor_corrosion_rate"},
      {quay, {"$控え矢板腐食しろ"}, "anchor_allowance"},
      {quay, {"$低減率"}, "anchor_reduction", {added_pile}},
      {quay, {"$控え工天端からの長さ"}, "anchor_top_to_tie"},
      {quay, {"$根入れ長丸め単位"}, "anchor_embedment_rounding"},
      {quay, {"$矢板の低減率[根入れ長(I)]"}, "joint_efficiency_embedment"},
      {quay, {"$矢板の低減率[矢板断面(I)]"}, "joint_efficiency_section_i"},
      {quay, {"$矢板の低減率[矢板断面(Z)]"}, "joint_efficiency_section_z"},
      {quay, {"$上載荷重[常時]"}, "replacement_surcharge_persistent", {set("$置き換え土SW", "2")}},
      {quay, {"$上載荷重[地震時]"}, "surcharge_active_variable"},
      // The first "$土の単重[...]" lines are the replacement soil's summary, which HIKAE does not use.
      {quay, {"$土の単重[湿潤]", 2}, "land_layer_wet"},
      {quay, {"$土の単重[飽和]", 4}, "land_layer_saturated"},
      {quay, {"$内部摩擦角", 3}, "land_layer_friction"},
      {quay, {"$壁面摩擦角[常　時-主働]"}, "wall_friction_front_persistent_active"},
      {quay, {"$壁面摩擦角[地震時-受働]"}, "wall_friction_front_variable_passive"},
      {quay, {"$控え工側壁面摩擦角[常　時-受働]"}, "wall_friction_anchor_persistent_passive"},
      {quay,
       {"", 1, 2},
       "section_width",
       {set("$タイ材負担幅ﾌﾗｸﾞ", "1"), set("$タイ材負担幅矢板枚数", "1000")},
       "NEIRE.DAT"},
      {slab, {"$安全率[常時]"}, "slab_safety_persistent"},
      {slab, {"$安全率[地震時]"}, "slab_safety_seismic"},
      {slab, {"$土の単重[湿潤]", 5}, "replacement_layer_wet"},  // the replacement soil's first layer
      {slab, {"$土の単重[飽和]", 7}, "replacement_layer_saturated"},
      {slab, {"$内部摩擦角", 4}, "replacement_layer_friction"},
      {slab, {"$壁面が鉛直となす角", 4}, "inclination_angle"},  // the replacement soil's first layer
      {slab, {"$地表面傾斜角", 2}, "inclination_angle"},
      {slab, {"$裏込め土天端幅"}, "backfill_top_width"},
      {pipes, {"$鋼管杭外形", 2}, "anchor_pipe_diameter", {set("$鋼管杭厚さ", "0.001", 2)}},
      {pipes, {"$鋼管杭厚さ", 3}, "anchor_pipe_thickness"},
      {pipes, {"$鋼管杭 I"}, "anchor_pipe_i"},
      {pipes, {"$鋼管杭 Z", 6}, "anchor_pipe_z"},
      {h_pile, {"", 1, 140}, "anchor_h_height"},
      {h_pile, {"", 1, 143}, "anchor_h_flange"},
      {h_pile, {"", 1, 144}, "anchor_h_i"},
      {h_pile, {"", 1, 145}, "anchor_h_z"},
      {coupled, {"$控え組杭上部工幅"}, "coupled_cap_width"},
      {coupled, {"$控え工天端からﾀｲ材取付け点までの長さ"}, "coupled_top_to_tie"},
      {coupled, {"$コンクリートの単重"}, "coupled_concrete_unit_weight"},
      {coupled, {"$鋼管杭厚さ", 2}, "pull_pipe_thickness"},
      {coupled, {"$鋼管杭 Z"}, "push_pipe_z"},
      {coupled_h, {"", 1, 182}, "pull_h_height"},
      {coupled_h, {"", 1, 177}, "push_h_i"},
      // The ground's stiffness of each kh method, given or from N, the cohesion or E0.
      {quay, {"$Ｎ値･Ｎ値増加率"}, "anchor_n_yokoyama"},
      {quay, {"$Ｎ値･Ｎ値増加率"}, "anchor_n_1500n", {set("$kh,ks,kc計算SW", "3")}},
      {quay, {"$Ｎ値･Ｎ値増加率"}, "anchor_n_road_bridge", {set("$kh,ks,kc計算SW", "4")}},
      {quay, {"$Ｎ値･Ｎ値増加率"}, "anchor_n_fukuoka_uto", {set("$kh,ks,kc計算SW", "7")}},
      {quay, {"$Ｎ値･Ｎ値増加率"}, "anchor_n_correlation", {set("$kh,ks,kc計算SW", "8")}},
      {quay, {"$地盤反力係数･横抵抗定数SW"}, "anchor_kh_direct", {set("$kh,ks,kc計算SW", "1")}},
      {quay, {"$Ｎ値･Ｎ値増加率"}, "anchor_cohesion_for_kh", {set("$kh,ks,kc計算SW", "5")}},
      {quay, {"$Ｎ値･Ｎ値増加率"}, "anchor_e0_for_kh", {set("$kh,ks,kc計算SW", "6")}},
      {pipes, {"$地盤反力係数･横抵抗定数SW"}, "anchor_kc_direct", {set("$kh,ks,kc計算SW", "1")}},
      {pipes, {"$Ｎ値･Ｎ値増加率"}, "anchor_n_increase"},                             // S-type ground
      {pipes, {"$Ｎ値･Ｎ値増加率"}, "anchor_n_mean", {set("$控え矢板計算SW", "1")}},  // C-type ground
      {coupled, {"$Ｎ値"}, "coupled_n_yokoyama"},
      {coupled, {"$Ｎ値"}, "coupled_n_correlation", {set("$kh計算SW", "8")}},
      {coupled, {"$Ｎ値"}, "coupled_cohesion_for_kh", {set("$kh計算SW", "5")}},
      {coupled, {"$Ｎ値"}, "coupled_e0_for_kh", {set("$kh計算SW", "6")}},
      {coupled, {"$地盤反力係数"}, "coupled_kh_direct", {set("$kh計算SW", "1")}},
      {coupled, {"$土層の平均N値", 2}, "land_layer_n"},
      {quay, {"$土の単重[有効]", 2}, "soil_unit_weight_effective"},
      {quay, {"$有効桁数"}, "section_digits", {}, "CAL_HKE.DAT", true},
      {quay, {"$根入れ長係数"}, "embedment_factor_in_file"},
      // Partial factors of the cases computed.
      {quay, {"$[タイ材]構造解析係数", 2}, "partial_factor"},
      {quay, {"$[腹おこし材]降伏応力度"}, "partial_factor"},
      {quay, {"$[控え矢板・直杭]横抵抗定数", 2}, "partial_factor"},
      {quay, {"$[控え矢板・直杭]構造解析係数"}, "partial_factor"},
      {coupled, {"$[控え組杭]横方向地盤反力係数"}, "partial_factor"},
      {coupled, {"$[控え組杭(支持力)]粘着力", 2}, "partial_factor"},
  };
  for (const Row& row : rows) {
    const fs::path in = kGolden / row.golden / "in";
    Lines hke = read_lines(in / "CAL_HKE.DAT");
    // Edits run in the order listed and before the target line is located, because an inserted
    // line moves those below it and the refusal must quote the final line number.
    for (const Edit& edit : row.edits) edit(hke);
    const bool neire = std::string(row.file) == "NEIRE.DAT";
    const Lines neire_lines = read_lines(kGolden / "sample_quay_wall_neire/out/NEIRE.DAT");
    const int line = row.at.in(neire ? neire_lines : hke);
    // A missing key gives 0. Stopping here keeps a misspelt key from being probed at a line that
    // does not exist.
    ASSERT_GT(line, 0) << row.golden << " " << row.at.key;
    // The field supplies both the bounds to probe and the wording expected in the refusal, so the
    // test follows the table when a bound is changed there.
    const kpz::ValueField& field = kpz::value_field(row.domain);
    const kpz::ValueDomain& domain = kpz::field_domain(field);
    for (const Probe& p : probes(domain, row.whole)) {
      // Each probe starts from fresh copies, so the value written for one cannot leak into the
      // next.
      Lines h = hke, n = neire_lines;
      set_value(neire ? n : h, line, text_of(p.value));
      const std::string where = std::string(row.golden) + " " + row.file + ":" + std::to_string(line) + " " +
                                row.domain + " = " + text_of(p.value);
      const EngineOutcome outcome = run_with(row, h, n);
      // A taken value must leave no box at all; the exit code alone would not show a message that
      // did not stop the run.
      if (p.taken) {
        EXPECT_EQ(outcome.exit_code, 0) << where;
        EXPECT_TRUE(outcome.boxes.empty()) << where << ": " << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
        continue;
      }
      EXPECT_EQ(outcome.exit_code, 1) << where;
      // The whole list of boxes is compared, so a second message after the refusal also fails the
      // test.
      EXPECT_EQ(outcome.boxes,
                std::vector<std::string>{refusal(row.file, line, text_of(p.value), kpz::engine_domain_refusal(field))})
          << where;
    }
  }

  // Relations: the first line's value against the second's, at the bound and just inside.
  struct Relation {
    // A relation ties two lines together, so neither value is wrong alone. Each entry holds one
    // pair that is refused and one that is only just accepted.
    const char* golden;
    At first, second;
    const char* key;
    std::pair<const char*, const char*> at_bound, inside;
  };
  // Equality is refused: a slab top at −1.50 over a bottom at −1.50 stops, while −1.49 passes. For
  // a pipe the limit is half the diameter, so a 600.0 pipe is refused with a 300.0 wall and taken
  // with 299.99.
  const Relation relations[] = {
      {slab, {"$控え版天端高"}, {"$控え版下端高"}, "slab_levels", {"-1.50", "-1.50"}, {"-1.49", "-1.50"}},
      {pipes, {"$鋼管杭外形", 4}, {"$鋼管杭厚さ", 4}, "pipe_wall", {"600.0", "300.0"}, {"600.0", "299.99"}},
      {coupled, {"$鋼管杭外形", 2}, {"$鋼管杭厚さ", 2}, "pipe_wall", {"600.0", "300.0"}, {"600.0", "299.99"}},
      {quay, {"$設計海底面高[常時]"}, {"$地表面天端高"}, "seabed_below_crown", {"1.50", "1.50"}, {"-7.00", "-6.99"}},
      {quay, {"$設計海底面高[地震時]"}, {"$地表面天端高"}, "seabed_below_crown", {"3.00", "3.00"}, {"-7.00", "-6.99"}},
      {quay, {"$タイ材取付高"}, {"$設計海底面高[常時]"}, "tie_above_seabed", {"-7.00", "-7.00"}, {"-6.99", "-7.00"}},
  };
  for (const Relation& r : relations) {
    const Lines hke = read_lines(kGolden / r.golden / "in/CAL_HKE.DAT");
    const int first = r.first.in(hke), second = r.second.in(hke);
    ASSERT_GT(first, 0) << r.golden << " " << r.key;
    ASSERT_GT(second, 0) << r.golden << " " << r.key;
    for (const bool taken : {false, true}) {
      const auto& [a, b] = taken ? r.inside : r.at_bound;
      Lines h = hke;
      set_value(h, first, a);
      // Both lines are written from the pair, so the golden case's own values cannot decide the
      // outcome.
      set_value(h, second, b);
      // The row carries no domain because run_with looks only at the file name, whose default
      // sends the lines through the reader alone.
      const EngineOutcome outcome = run_with(Row{r.golden, r.first, ""}, h, {});
      const std::string where = std::string(r.golden) + " " + r.key + " " + a + " " + b;
      if (taken) {
        EXPECT_EQ(outcome.exit_code, 0) << where;
        EXPECT_TRUE(outcome.boxes.empty()) << where;
        continue;
      }
      EXPECT_EQ(outcome.exit_code, 1) << where;
      // The expected box quotes the first line and value before the second, in the order of the
      // entry, followed by the text of the relation.
      EXPECT_EQ(outcome.boxes,
                std::vector<std::string>{"error\t(ERROR)-CAL_HKE.DATの" + std::to_string(first) + "行目の値「" + a +
                                         "」と" + std::to_string(second) + "行目の値「" + b + "」が範囲外です.\\n" +
                                         std::string(kpz::value_relation(r.key).text) + "\tOK"})
          << where;
    }
  }
}

// A value of a kh method, a member or a design the run does not compute with is
// read and taken, whatever it holds.
TEST(HikaeDomains, AValueTheRunDoesNotComputeWithIsTaken) {
  // The counterpart of the bounds above: what is read, the case it stands in, and edits that turn
  // to a method which leaves the value unused.
  struct Unused {
    const char* what;
    const char* golden;
    At at;
    std::vector<Edit> edits = {};
  };
  // The first entry uses the line that is bounded as anchor_kh_direct when the kh switch is 1.
  // Here the switch keeps the golden case's setting, so the same line must pass unchecked.
  // Bounding a value without regard to the method chosen would break these cases.
  const Unused cases[] = {
      {"kh given, another method chosen", "sample_quay_wall_neire", {"$地盤反力係数･横抵抗定数SW"}},
      {"the cohesion line by the PHRI method",
       "sample_phri_pile_hikae",
       {"$Ｎ値･Ｎ値増加率"},
       {set("$kh,ks,kc計算SW", "5")}},
      {"a kh given for an anchor slab", "sample_anchor_slab_hikae", {"$地盤反力係数"}},
      {"a soil layer's N without coupled piles", "sample_quay_wall_neire", {"$土層の平均N値", 2}},
      {"the embedment factor by the PHRI method", "sample_phri_pile_hikae", {"$根入れ長係数"}},
  };
  for (const Unused& u : cases) {
    Lines hke = read_lines(kGolden / u.golden / "in/CAL_HKE.DAT");
    for (const Edit& edit : u.edits) edit(hke);
    const int line = u.at.in(hke);
    ASSERT_GT(line, 0) << u.what;
    // A single negative value serves for all the entries, whatever quantity the line stands for.
    set_value(hke, line, "-1");
    const EngineOutcome outcome = run_with(Row{u.golden, u.at, ""}, hke, {});
    EXPECT_EQ(outcome.exit_code, 0) << u.what;
    EXPECT_TRUE(outcome.boxes.empty()) << u.what << ": " << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  }
}

}  // namespace
