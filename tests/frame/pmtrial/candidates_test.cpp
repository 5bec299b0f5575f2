// The candidate tables, tie rod and checks PMTRIAL runs through the engines'
// routines, with PMTRIAL's inputs. Expected values from the catalogues' own lines
// and from the formulas worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frame/pmtrial/candidates.h"
#include "platform/numfmt.h"
#include "platform/textio.h"
#include "tests/support/engine_harness.h"
#include "tests/support/installed_files.h"

using namespace kpz;
using namespace kpz::frame;

namespace {

namespace fs = std::filesystem;

// Loads tables of candidate sections, picks the first one strong enough, and sizes or rates the
// tie rod, each from a FrameBuildState filled in by hand. The routines read their catalogues from
// the work folder, so the test class copies them there first. work.run takes the answers to the
// boxes and gives back the exit code and the boxes shown, while results leave through variables
// captured by reference. A table is loaded before a row is picked from it, and a candidate has to
// exceed the required value, not just reach it.
void install_catalogues(const fs::path& folder) {
  for (const char* name : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04", "YAITA.D05", "TIRDD.DAT"})
    fs::copy_file(test::installed_data(name), folder / name);
}

// Lines are encoded in CP932 and end in CRLF, the last one included.
void write_lines(const fs::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) bytes += to_cp932_lossy(l) + "\r\n";
  write_file_bytes_atomic(path, bytes);
}

// The section numbers of a catalogue's data lines, in file order, read here directly.
std::vector<int> numbers_in(const fs::path& file) {
  std::vector<int> numbers;
  // A missing file gives an empty list here rather than a failure. Empty lines and lines starting
  // with # carry no section.
  for (const std::string& line : split_lines(read_file_bytes(file).value_or("")))
    if (!line.empty() && line[0] != '#') numbers.push_back(static_cast<int>(parse_long_prefix(line)));
  return numbers;
}

class PmtrialCandidates : public testing::Test {
 protected:
  // Members are built before this body runs, so the folder exists when the catalogues are copied.
  PmtrialCandidates() { install_catalogues(work.path()); }
  test::EngineFolder work;
  // Zeroed for each test, so a count or choice that a test does not set is 0.
  FrameBuildState s{};
};

}  // namespace

TEST_F(PmtrialCandidates, StandardTablesInFileOrder) {
  // For kind 1 the switch chooses among three catalogues; kinds 2 and 10 are given 0 and have one
  // catalogue each here.
  const struct {
    int kind, table_switch;
    const char* file;
  } cases[] = {{1, 1, "YAITA.D02"}, {1, 2, "YAITA.D01"}, {1, 3, "YAITA.D04"}, {2, 0, "YAITA.D03"}, {10, 0, "YAITA.D05"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    s.front_kind = c.kind;
    s.front_table_switch = c.table_switch;
    std::vector<emb::SectionTableRow> table;
    const auto outcome = work.run("", [&] { table = load_front_candidates(s, 200.0); });
    ASSERT_EQ(outcome.exit_code, 0);
    std::vector<int> numbers;
    for (const auto& row : table) numbers.push_back(row.number);
    // Equal lists show both that no row is lost and that the file order is kept.
    EXPECT_EQ(numbers, numbers_in(work / c.file));
  }
}

TEST_F(PmtrialCandidates, ChosenSectionsSortedByModulusUserFirstOnEqualZ) {
  // User section 50 has the Z of SP-ⅢA (1520, YAITA.D02); chosen out of file order.
  write_lines(work / "KOUYAITA.APD", {"KOUYAITA", "1", "50,\"ADD\",30000,1520,0,400,180"});
  s.front_kind = 3;
  s.front_selection_count = 3;
  // Section numbers, given out of order; they come back as 6, 7 and 9 by rising modulus.
  s.front_selection[0] = 9;
  s.front_selection[1] = 6;
  s.front_selection[2] = 7;
  s.front_added_selection_count = 1;
  s.front_added_selection[0] = 50;
  std::vector<emb::SectionTableRow> table;
  ASSERT_EQ(work.run("", [&] { table = load_front_candidates(s, 200.0); }).exit_code, 0);
  ASSERT_EQ(table.size(), 4u);
  const double z[] = {880, 1520, 1520, 3150};
  const int number[] = {6, 50, 7, 9};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(table[i].number, number[i]) << i;
    EXPECT_EQ(table[i].section_modulus[0], z[i]) << i;
  }
  // This mark tells the user's section from the catalogue's section of the same modulus.
  EXPECT_EQ(table[1].added, 1);
}

TEST_F(PmtrialCandidates, PipeRowsNamedByJointCode) {
  // A joint is given by a code or by a size: 180.0 gets the same label as code 2, and 247.8 the
  // same as code 3. With 0 the label is empty.
  const double joints[] = {1, 2, 180.0, 3, 247.8, 4, 5, 0};
  const char* labels[] = {"(L-T)型[L-65x65x8]", "(P-T)型", "(P-T)型", "(P-P)型", "(P-P)型",
                          "(L-T)型[L-75x75x9]", "(L-T)型[L-100x75x10]", ""};
  s.front_kind = 4;
  s.front_pipe_row_count = 8;
  for (int i = 0; i < 8; ++i) {
    const double row[6] = {1000.0, 12.0, joints[i], 0, 0, 0};
    std::copy(std::begin(row), std::end(row), s.front_pipe_rows[i]);
  }
  std::vector<emb::SectionTableRow> table;
  ASSERT_EQ(work.run("", [&] { table = load_front_candidates(s, 200.0); }).exit_code, 0);
  ASSERT_EQ(table.size(), 8u);
  // Names are kept in CP932 and decoded for the comparison. Without a joint, the blank after the
  // thickness stays in the name.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(from_cp932_lossy(table[i].name), std::string("φ1000.0 x t12.0 ") + labels[i]) << i;
}

TEST_F(PmtrialCandidates, HPilesFromHikaeListForTheAnchor) {
  s.anchor_section_kind = 8;
  s.anchor_h_row_count = 2;
  // The name is made from the first four numbers, with the two larger ones padded to six places,
  // which leaves the blank after "H-".
  const double rows[2][7] = {{300, 300, 10, 15, 0, 0, 0}, {350, 350, 12, 19, 0, 0, 0}};
  for (int i = 0; i < 2; ++i) std::copy(std::begin(rows[i]), std::end(rows[i]), s.anchor_h_rows[i]);
  std::vector<emb::SectionTableRow> table;
  ASSERT_EQ(work.run("", [&] { table = load_anchor_candidates(s, 200.0); }).exit_code, 0);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].name, "H- 300.0x 300.0x10.0x15.0");
  EXPECT_EQ(table[1].name, "H- 350.0x 350.0x12.0x19.0");
}

TEST_F(PmtrialCandidates, RefusedTables) {
  const struct {
    const char* name;
    int kind, table_switch;
    std::string box;
  } cases[] = {
      {"kind-1 switch 0", 1, 0, "error\t(ERROR)-Ｕ形矢板の指定方法(0)が正しくありません.\tOK"},
      {"kind-1 switch 4", 1, 4, "error\t(ERROR)-Ｕ形矢板の指定方法(4)が正しくありません.\tOK"},
      {"PC sheet piles", 5, 0, "error\t(ERROR)-PC矢板は現在のところ計算対象外です。\tOK"},
      {"no arbitrary choice", 3, 0, "error\t矢板任意指定－矢板が選択されていません.\tOK"},
      {"unknown kind", 11, 0, "error\t指定した番号に該当する矢板・杭データはありません.\tOK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case of kind 3 relies on the zeroed selection counts of the state: nothing is chosen.
    s.front_kind = c.kind;
    s.front_table_switch = c.table_switch;
    const auto outcome = work.run("", [&] { load_front_candidates(s, 200.0); });
    EXPECT_EQ(outcome.exit_code, 1);
    // Exactly one box is expected, so the routine has to stop at its first message.
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{c.box});
  }
}

namespace {

// Tie rods: material 3 (325 N/mm2) unless set, factors 1.0, corrosion loss 2·50·0.02 = 2.0 mm.
FrameBuildState rod_state(int material = 3) {
  FrameBuildState s{};
  // With two situations the third stress of a record stays 0.
  s.situation_count = 2;
  s.tie_material = material;
  // No list of chosen rods is set, so the tests below draw on the catalogue in TIRDD.DAT.
  s.tie_selection_count = -1;
  s.tie_service_life = 50.0;
  s.tie_corrosion_rate = 0.02;
  // Factors of 1 keep the partial factors out of the numbers worked by hand.
  for (int k = 0; k < 3; ++k) s.tie_analysis_factor[k] = s.tie_yield_factor[k] = 1.0;
  return s;
}

double required_diameter(double t, double strength) {
  // Solves t = strength · π·d²/4 for d, with kN turned into N, adds the 2 mm that rod_state loses
  // to corrosion and rounds to two decimals.
  return std::round((2.0 * std::sqrt(t * 1000.0 / (std::numbers::pi * strength)) + 2.0) * 100.0) / 100.0;
}

}  // namespace

TEST_F(PmtrialCandidates, TieRodByHand) {
  const FrameBuildState rs = rod_state();
  const double t[2] = {300.0, 120.0};
  hke::TieRodRecord r;
  ASSERT_EQ(work.run("", [&] { r = select_trial_tie_rod(rs, t); }).exit_code, 0);
  // d = 2·sqrt(300·1000/(π·325)) + 2 = 36.28 → the 38 mm rod (36 is smaller).
  EXPECT_DOUBLE_EQ(r.required_diameter[0], required_diameter(300.0, 325.0));
  // The same value as a plain number, so a mistake shared by the helper and the routine would
  // still show.
  EXPECT_DOUBLE_EQ(r.required_diameter[0], 36.28);
  EXPECT_DOUBLE_EQ(r.diameter, 38.0);
  EXPECT_DOUBLE_EQ(r.corrosion_loss, 2.0);
  EXPECT_DOUBLE_EQ(r.area, 1017.88);                // (38 − 2)²·π/4 = 1017.876
  EXPECT_DOUBLE_EQ(r.stress[0], 294.7);             // 300·1000/1017.88
  EXPECT_DOUBLE_EQ(r.stress[1], 117.9);             // 120·1000/1017.88
  EXPECT_DOUBLE_EQ(r.stress[2], 0.0);               // no third case
  EXPECT_DOUBLE_EQ(r.design_yield[0], 325.0);
}

TEST_F(PmtrialCandidates, TieRodOfEqualDiameterIsNotTaken) {
  // 295.063 kN: 2·sqrt(295063/(π·325)) = 34.000, + 2 = 36.00: the 36 mm rod equals it.
  const FrameBuildState rs = rod_state();
  // The second situation has no tension, so the first one decides.
  const double t[2] = {295.063, 0.0};
  hke::TieRodRecord r;
  ASSERT_EQ(work.run("", [&] { r = select_trial_tie_rod(rs, t); }).exit_code, 0);
  EXPECT_DOUBLE_EQ(r.required_diameter[0], 36.0);
  // Equal is not enough: the choice moves on to the next size.
  EXPECT_DOUBLE_EQ(r.diameter, 38.0);
}

TEST_F(PmtrialCandidates, ThickRodOfMaterial1TakesTheSecondPass) {
  // Pass 1 at 235: 2·sqrt(280000/(π·235)) + 2 = 40.95 → 42 mm, over 40: pass 2
  // at 215: 42.72 → 46 mm.
  const FrameBuildState rs = rod_state(1);
  const double t[2] = {280.0, 0.0};
  hke::TieRodRecord r;
  ASSERT_EQ(work.run("", [&] { r = select_trial_tie_rod(rs, t); }).exit_code, 0);
  // Confirms the starting point: at 235 the required size is just over 40 mm, which leads into the
  // thick class.
  EXPECT_DOUBLE_EQ(required_diameter(280.0, 235.0), 40.95);
  // The record keeps the figures of the second pass, not those of the first.
  EXPECT_DOUBLE_EQ(r.design_yield[0], 215.0);
  EXPECT_DOUBLE_EQ(r.required_diameter[0], required_diameter(280.0, 215.0));
  EXPECT_DOUBLE_EQ(r.diameter, 46.0);
  EXPECT_DOUBLE_EQ(r.area, std::round(44.0 * 44.0 * std::numbers::pi / 4.0 * 100.0) / 100.0);
}

// The rod the design holds, given by its area after corrosion, is checked on the
// frame's tensions with the strength of its own diameter class.
TEST_F(PmtrialCandidates, TheDesignsRodIsCheckedByItsOwnArea) {
  struct Case {
    const char* what;
    int material;
    double nominal;  // mm; the area is (nominal − 2)²·π/4 rounded to 2 decimals
    double strength;
  } cases[] = {
      {"SS400, 38 mm: the small class", 1, 38.0, 235.0},
      {"SS400, 42 mm: over 40, the thick class", 1, 42.0, 215.0},
      {"SS490, 50 mm", 2, 50.0, 255.0},
      {"high-tensile 490, 55 mm: one class", 3, 55.0, 325.0},
  };
  const double t[2] = {229.6314, 346.8368};
  for (const Case& c : cases) {
    FrameBuildState rs = rod_state(c.material);
    rs.tie_analysis_factor[0] = 2.5;
    rs.tie_analysis_factor[1] = 1.67;
    // The state gives the rod's area and not its diameter, so the routine has to work back: √(4 ·
    // 1017.88 / π) + 2 = 38 mm.
    rs.tie_area = std::round((c.nominal - 2.0) * (c.nominal - 2.0) * std::numbers::pi / 4.0 * 100.0) / 100.0;
    hke::TieRodRecord r;
    ASSERT_EQ(work.run("", [&] { r = rate_trial_tie_rod(rs, t); }).exit_code, 0) << c.what;
    // Rounding the area to two decimals moves the diameter by less than this tolerance.
    EXPECT_NEAR(r.diameter, c.nominal, 0.001) << c.what;
    EXPECT_DOUBLE_EQ(r.area, rs.tie_area) << c.what;
    EXPECT_DOUBLE_EQ(r.design_yield[0], c.strength) << c.what;
    EXPECT_DOUBLE_EQ(r.design_yield[1], c.strength) << c.what;
    // For the 38 mm rod this is 564.0, far over its strength of 235: the routine reports the
    // stress and does not refuse the rod.
    EXPECT_DOUBLE_EQ(r.stress[0], std::round(2.5 * 229.6314 * 1000.0 / rs.tie_area * 10.0) / 10.0) << c.what;
    EXPECT_DOUBLE_EQ(r.stress[1], std::round(1.67 * 346.8368 * 1000.0 / rs.tie_area * 10.0) / 10.0) << c.what;
  }
  // The quay wall's rod of 55 mm (net 53 mm, 2206.18 mm2) by hand: 2.5 x 229.6314 x 1000 /
  // 2206.18 = 260.21 and 1.67 x 346.8368 x 1000 / 2206.18 = 262.54.
  FrameBuildState rs = rod_state();
  rs.tie_analysis_factor[0] = 2.5;
  rs.tie_analysis_factor[1] = 1.67;
  rs.tie_area = 2206.18;
  hke::TieRodRecord r;
  ASSERT_EQ(work.run("", [&] { r = rate_trial_tie_rod(rs, t); }).exit_code, 0);
  EXPECT_DOUBLE_EQ(r.stress[0], 260.2);
  EXPECT_DOUBLE_EQ(r.stress[1], 262.5);
}

TEST_F(PmtrialCandidates, NoRodLargeEnoughAsks) {
  FrameBuildState rs = rod_state();
  rs.tie_selection_count = 2;  // 25 and 28 mm only
  // Rods are chosen by their row in the catalogue counted from 0, unlike the front wall's section
  // numbers.
  rs.tie_selection[0] = 0;
  rs.tie_selection[1] = 1;
  // This tension needs 36.28 mm, more than either chosen rod has.
  const double t[2] = {300.0, 0.0};
  // Line breaks of a box's text are recorded as "\\n".
  const std::string question = "waring\t計算したタイロッド径が指定したタイロッド径を超えました.\\n計算を続行しますか？\t";
  hke::TieRodRecord r;
  auto yes = work.run("Yes\n", [&] { r = select_trial_tie_rod(rs, t); });
  EXPECT_EQ(yes.exit_code, 0);
  EXPECT_EQ(yes.boxes, std::vector<std::string>{question + "Yes"});
  EXPECT_DOUBLE_EQ(r.diameter, 28.0);  // the last selected rod
  // No ends the routine with exit code 1, where Yes lets it go on with a rod thinner than
  // required.
  auto no = work.run("No\n", [&] { select_trial_tie_rod(rs, t); });
  EXPECT_EQ(no.exit_code, 1);
  EXPECT_EQ(no.boxes, std::vector<std::string>{question + "No"});
}

TEST_F(PmtrialCandidates, NoSelectedRodOrBadMaterialIsRefused) {
  FrameBuildState none = rod_state();
  none.tie_selection_count = 1;
  none.tie_selection[0] = 40;  // TIRDD.DAT has 20 rows
  const double t[2] = {100.0, 0.0};
  auto outcome = work.run("", [&] { select_trial_tie_rod(none, t); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t(ERROR)-選択したタイ材がテーブルにありません.\tOK"});
  // The state differs from the working ones in its material alone, so the refusal is due to it.
  outcome = work.run("", [&] { select_trial_tie_rod(rod_state(7), t); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes,
            std::vector<std::string>{"error\t(ERROR)-タイロッドの材質の指定が間違っています.\tOK"});
  // The file is taken away last, because the first case above needs the catalogue to reach its own
  // message.
  fs::remove(work / "TIRDD.DAT");
  outcome = work.run("", [&] { select_trial_tie_rod(rod_state(), t); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes, std::vector<std::string>{
                               "error\t(ERROR)-タイロッド標準寸法ファイル(TIRDD.DAT)が見つかりません.\tOK"});
}

TEST(PmtrialChecks, RequiredModulus) {
  // Moments in kN·m times 1000, divided by N/mm², give a modulus in cm³.
  const double factor[2] = {1.67, 1.12}, moment[2] = {300.0, 500.0}, yield[2] = {295.0, 295.0};
  // 1.67·300·1000/295 = 1698.3; 1.12·500·1000/295 = 1898.3
  EXPECT_NEAR(required_modulus(1, factor, moment, yield), 1.67 * 300.0 * 1000.0 / 295.0, 1e-9);
  // The largest value over the situations counts. With one situation, as in the check before, the
  // larger second moment is left out.
  EXPECT_NEAR(required_modulus(2, factor, moment, yield), 1.12 * 500.0 * 1000.0 / 295.0, 1e-9);
  // The second situation now needs 1.12 · 10 · 1000 / 295 = 38, so the first governs although it
  // is not the last.
  const double small_second[2] = {300.0, 10.0};
  EXPECT_NEAR(required_modulus(2, factor, small_second, yield), 1.67 * 300.0 * 1000.0 / 295.0, 1e-9);
}

TEST_F(PmtrialCandidates, FrontCandidateOnlyWhenStrictlyGreater) {
  // YAITA.D02 corroded by t1 = 5, t2 = 1 mm (t2/t1 = 0.2): Z = Z0 − (k0 + 0.8·(k1 − k0))·5,
  // SP-ⅡA 306, SP-ⅢA 824, SP-ⅣA 1411, SP-ⅤL 2372, SP-ⅥL 2990 (NEIRE's own 2989.55).
  s.front_kind = 1;
  s.front_table_switch = 1;
  WallSection wall{};
  wall.young_modulus = 200.0;
  const double corrosion[4] = {5.0, 5.0, 1.0, 1.0};
  std::copy(std::begin(corrosion), std::end(corrosion), wall.corrosion);
  std::vector<emb::SectionTableRow> table;
  ASSERT_EQ(work.run("", [&] { table = load_front_candidates(s, 200.0); }).exit_code, 0);
  // The search gives a row from 0 or −1 for none, so −2 would show that it never set a result.
  int pick = -2;
  ASSERT_EQ(work.run("", [&] { pick = pick_front_row(table, s, wall, 1000.0); }).exit_code, 0);
  ASSERT_EQ(pick, 2);
  // corroded_modulus is given the row alone, so the search has to have left the corroded figures
  // in the table.
  EXPECT_DOUBLE_EQ(corroded_modulus(table[2]), 1411.0);
  EXPECT_DOUBLE_EQ(corroded_modulus(table[1]), 824.0);
  work.run("", [&] { pick = pick_front_row(table, s, wall, 1411.0); });
  EXPECT_EQ(pick, 3);  // equal is not enough
  // Row 3 is read after the search that had to reach it; the first search ended at row 2.
  EXPECT_DOUBLE_EQ(corroded_modulus(table[3]), 2372.0);
  // This equals the strongest section, so no row exceeds it and the result is −1.
  work.run("", [&] { pick = pick_front_row(table, s, wall, 2990.0); });
  EXPECT_EQ(pick, -1);
}

TEST_F(PmtrialCandidates, AnchorCandidateScaledByWidthAndReductions) {
  s.anchorage_type = 0;
  s.anchor_section_kind = 1;
  s.anchor_table_switch = 1;
  s.tie_spacing = 1.6;
  // Both widths differ from the tie spacing of 1.6, so the width ratio applies and the flag below
  // is 0.
  s.ground_width = 1.2;
  s.anchorage_width = 1.5;
  s.modulus_reduction = 0.8;
  s.inertia_reduction = 0.45;
  EXPECT_EQ(no_width_ratio_flag(s), 0);
  std::vector<emb::SectionTableRow> table;
  ASSERT_EQ(work.run("", [&] { table = load_anchor_candidates(s, 200.0); }).exit_code, 0);
  AnchorCandidate a;
  int pick = -2;
  // The search returns the row and fills in a with the values of the section it picked.
  ASSERT_EQ(work.run("", [&] { pick = pick_anchor_row(table, s, 0.0, 200.0, 0, 2000.0, a); }).exit_code, 0);
  // Uncorroded: SP-ⅢA 1.5·1520 = 2280 · 0.8 = 1824 ≤ 2000; SP-ⅣA 1.5·2250 = 3375 · 0.8 = 2700.
  ASSERT_EQ(pick, 2);
  EXPECT_DOUBLE_EQ(a.modulus, 2700.0);
  // The inertia is rounded after the width is applied and before the reduction: 62400 · 0.45 =
  // 28080.
  EXPECT_DOUBLE_EQ(a.inertia, std::round(41600.0 * 1.5) * 0.45);
  EXPECT_DOUBLE_EQ(a.widths.loaded[0], 1.2);
  // A sheet pile has no pile width, and the field is then 0.
  EXPECT_DOUBLE_EQ(a.pile_width, 0.0);
  work.run("", [&] { pick = pick_anchor_row(table, s, 0.0, 200.0, 0, 2700.0, a); });
  EXPECT_EQ(pick, 3);  // equal is not enough
  // Widths equal to the tie spacing: no width ratio, every width 1.0.
  s.ground_width = s.anchorage_width = 1.6;
  EXPECT_EQ(no_width_ratio_flag(s), 1);
  // With the flag at 1 the 1.5 m width no longer multiplies the section, so 2250 · 0.8 = 1800
  // replaces the 2700 above.
  const AnchorCandidate one = anchor_candidate(s, table[2], 1, 0.0);
  EXPECT_DOUBLE_EQ(one.modulus, 2250.0 * 0.8);
}

TEST_F(PmtrialCandidates, PipeAnchorWidthIsItsDiameterLessCorrosion) {
  s.anchorage_type = 0;
  s.anchor_section_kind = 9;
  s.anchor_pipe_row_count = 1;
  const double row[6] = {600.0, 12.0, 0.0, 0.0, 0.0, 0.0};
  std::copy(std::begin(row), std::end(row), s.anchor_pipe_rows[0]);
  s.modulus_reduction = s.inertia_reduction = 1.0;
  // The widths and the tie spacing are equal here, each 0 in the zeroed state, yet the flag stays
  // 0 for this pile section.
  EXPECT_EQ(no_width_ratio_flag(s), 0);
  std::vector<emb::SectionTableRow> table;
  ASSERT_EQ(work.run("", [&] { table = load_anchor_candidates(s, 200.0); }).exit_code, 0);
  const AnchorCandidate a = anchor_candidate(s, table[0], 0, 1.5);
  EXPECT_DOUBLE_EQ(a.widths.factor[1], 1.0);
  // The loaded width keeps the full diameter of 0.6 m; corrosion is taken off the pile width
  // alone.
  EXPECT_DOUBLE_EQ(a.widths.loaded[0], 0.6);
  EXPECT_DOUBLE_EQ(a.pile_width, 0.597);  // (600 − 2·1.5)·0.001
}
