// The condition files and the run stamp of the fixture projects, byte for byte
// against files written by hand from the line tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "main/runs/cal_dat.h"
#include "main/runs/cal_file_info.h"
#include "main/runs/cal_hke.h"
#include "main/runs/cal_nir.h"
#include "tests/main/runs/expected_file.h"
#include "tests/main/runs/harbour_fixture.h"
#include "tests/support/scratch.h"

namespace {

using Lines = std::vector<std::string>;

// Holds one run's output: a scratch folder and the three paths inside it. The folder has to stay
// the first member, because members are initialised in declaration order and the path initialisers
// below read it.
struct Written {
  ScratchFolder folder;
  std::filesystem::path dat = folder / "CAL_DAT.DAT";
  std::filesystem::path nir = folder / "CAL_NIR.DAT";
  std::filesystem::path hke = folder / "CAL_HKE.DAT";
};

// Runs the three writers on one fixture. The fixture is passed by non-const reference because
// writing can change it: with anchorage type 2 the gamma data come back altered, which
// CoupledPilesFixTheirSeismicFactorAtOne relies on. An empty string from a writer is the expected
// result. EXPECT rather than ASSERT lets the remaining files be written and compared after one
// fails.
void write_all(CalFixture& f, Written& out) {
  // The rounding switch lives in AppState, outside the fixture, so it is copied on each call;
  // otherwise a value set by an earlier test would still be in force.
  kpz::AppState.rounding_switch = f.data.SekkeiJk.rounding_method;
  EXPECT_EQ(kpz::write_cal_dat(out.dat, f.data, f.project, f.furyoku, f.gamma), "");
  EXPECT_EQ(kpz::write_cal_nir(out.nir, f.data, f.project, f.gamma), "");
  EXPECT_EQ(kpz::write_cal_hke(out.hke, f.data, f.project, f.furyoku, f.gamma, f.ties, f.wales), "");
}

TEST(ConditionFiles, HarbourProjectLineForLine) {
  CalFixture f = harbour_fixture();
  Written out;
  write_all(f, out);
  expect_same_file(ExpectedFile("harbour/CAL_DAT.txt"), out.dat);
  expect_same_file(ExpectedFile("harbour/CAL_NIR.txt"), out.nir);
  expect_same_file(ExpectedFile("harbour/CAL_HKE.txt"), out.hke);
}

TEST(ConditionFiles, RunStamp) {
  ScratchFolder folder;
  EXPECT_EQ(kpz::write_run_stamp(folder / "CAL_FILE.INF", "岸壁", "岸壁A"), "");
  expect_same_file(ExpectedFile("harbour/CAL_FILE.txt"), folder / "CAL_FILE.INF");

  // A title of 10 characters gets 26 blanks; a longer one is cut at 36 characters.
  auto lines = kpz::run_stamp_lines("a.b", "0123456789");
  // ASSERT, because the next check indexes into the vector and must not run on a shorter one.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "0123456789" + std::string(26, ' '));
  // The cut counts characters, not bytes: 38 kana go in, 36 come out, and the last two (ゆよ) are
  // dropped although each kana takes several bytes.
  EXPECT_EQ(kpz::run_stamp_lines("x", "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよ")[1],
            "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもや");
  EXPECT_EQ(kpz::run_stamp_lines("無題", "")[0], "無題");
  // An empty title is still padded, so the line consists of 36 blanks and is not left empty.
  EXPECT_EQ(kpz::run_stamp_lines("無題", "")[1], std::string(36, ' '));
}

// A fixture project differing from "harbour" in a few data, and the hand edits
// that turn the harbour files into its expected files.
struct Variant {
  // Shown by SCOPED_TRACE when a comparison fails, which is how a failure is matched to its
  // variant.
  const char* name;
  // Applied to a fresh harbour fixture before the writers run.
  std::function<void(CalFixture&)> change;
  std::function<void(ExpectedFile&)> dat = {};  // empty: the harbour file unchanged
  std::function<void(ExpectedFile&)> nir = {};
  std::function<void(ExpectedFile&)> hke = {};
};

// Each variant starts from a new fixture, a new folder and newly loaded harbour files, so neither
// data changes nor hand edits carry over to the next one. All three files are compared each time,
// including those without an edit; a change that leaks into an unrelated file therefore fails too.
void check_variants(const std::vector<Variant>& variants) {
  for (const auto& v : variants) {
    SCOPED_TRACE(v.name);
    CalFixture f = harbour_fixture();
    v.change(f);
    Written out;
    write_all(f, out);
    ExpectedFile dat("harbour/CAL_DAT.txt"), nir("harbour/CAL_NIR.txt"), hke("harbour/CAL_HKE.txt");
    // An empty std::function throws when called, so a slot given as {} must be tested first; its
    // file then stays as loaded.
    if (v.dat) v.dat(dat);
    if (v.nir) v.nir(nir);
    if (v.hke) v.hke(hke);
    expect_same_file(dat, out.dat);
    expect_same_file(nir, out.nir);
    expect_same_file(hke, out.hke);
  }
}

// Block 8 of the anchorage file from the coupled-pile record (kh from the cohesion).
const Lines kKumiSubgrade = {" 5 $kh計算SW", " 0 $地盤反力係数", "45.125 $粘着力",
                             " 0 $(道路橋)矢板壁の場合の換算載荷幅(ダミー)", "80 $(道路橋)常時のα",
                             "120 $(道路橋)地震時のα", " 0 $Ｋ値の低減SW"};

// Factor lines of the anchor slab: three states of four lines, 12 in all. The last digit of a
// value is its state, so 2.3 in state 1 reads "2.31"; a factor taken from the wrong state or row
// shows up as a wrong number.
Lines slab_factors() {
  Lines lines;
  for (const char* k : {"0", "1", "2"}) {
    // The std::string comes first because two character pointers cannot be joined with +.
    lines.push_back(std::string("2.1") + k + " $[控え版]主働土圧");
    lines.push_back(std::string("2.2") + k + " $[控え版]受働土圧");
    lines.push_back(std::string("2.3") + k + " $[控え版]タイ材取付点反力");
    lines.push_back(std::string("2.4") + k + " $[控え版]構造解析係数");
  }
  return lines;
}

// Edits shared by anchorage types 1 and 3, whose anchorage files differ only in the type line
// passed in. Positions are looked up by line text with at(), so an edit that changes the number of
// lines does not disturb the others.
void slab_edits(ExpectedFile& e, const char* type_line) {
  e.set(" 0 $控え工形式", type_line);
  // The + 1 keeps the switch line itself and replaces the seven lines after it.
  e.replace(e.at(" 1 $控え矢板計算SW") + 1, 7,
            {"1 $崩壊角立ち上げ位置SW", " 0 $たわみ曲線法の場合のフラグ", " 1 $上載荷重考慮フラグ(主働土圧)",
             " 0 $上載荷重考慮フラグ(受働土圧)", " 0 $上載荷重考慮フラグ(主働崩壊角)",
             " 1 $上載荷重考慮フラグ(受働崩壊角)", " 1 $崩壊面交点位置SW"});
  e.set("200.0 $ヤング係数[実数部]", " 0 $ヤング係数[実数部]");
  e.replace(e.at("1 $kh,ks,kc計算SW"), 7, kKumiSubgrade);
  // Nine lines of the harbour file (three pile factors in three states) give way to the 12 slab
  // lines, so the file grows by three.
  e.replace(e.at("0.90 $[控え矢板・直杭]横抵抗定数"), 9, slab_factors());
}

TEST(ConditionFiles, AnchorageTypes) {
  // Builds the 40 lines that replace the nine anchor pile factors: 12 for each of the three
  // states, one extra in state 1, and three at the end that do not depend on the state.
  Lines coupled_factors;
  for (const char* k : {"0", "1", "2"}) {
    const std::string c = k;
    coupled_factors.insert(coupled_factors.end(),
                           {"3.1" + c + " $[控え組杭]上部工重量", "3.2" + c + " $[控え組杭]上部工上の土の重量",
                            "3.3" + c + " $[控え組杭]上載荷重"});
    // The check coefficient stands once, in the middle of state 1, so the order of these inserts
    // matters. It reads 1.00 although the fixture holds 0.75, because type 2 fixes it at one.
    if (c == "1") coupled_factors.push_back("1.00 $[控え組杭]照査用震度");
    coupled_factors.insert(coupled_factors.end(),
                           {"3.4" + c + " $[控え組杭]横方向地盤反力係数", "3.5" + c + " $[控え組杭]降伏応力度",
                            "3.6" + c + " $[控え組杭]構造解析係数", "4.1" + c + " $[控え組杭(支持力)]粘着力",
                            "4.2" + c + " $[控え組杭(支持力)]N値", "4.3" + c + " $[控え組杭(支持力)]抵抗力－引抜杭",
                            "4.4" + c + " $[控え組杭(支持力)]抵抗力－押込杭(支持杭)",
                            "4.5" + c + " $[控え組杭(支持力)]抵抗力－押込杭(摩擦杭)",
                            "4.6" + c + " $[控え組杭(支持力)]構造解析係数"});
  }
  coupled_factors.insert(coupled_factors.end(), {"4.70 $[控え組杭(負の周面)]負の周面抵抗に関する",
                                                 "4.80 $[控え組杭(負の周面)]杭の先端抵抗に関する",
                                                 "4.90 $[控え組杭(負の周面)]杭の圧縮応力度に関する"});
  // Only the anchorage type changes in these variants, so the condition file and the embedment
  // file must stay equal to the harbour ones. Whatever else differs in the anchorage file follows
  // from the type alone.
  check_variants({
      {"anchor slab", [](CalFixture& f) { f.data.SekkeiJk.anchorage_type = 1; }, {}, {},
       [](ExpectedFile& e) { slab_edits(e, " 1 $控え工形式"); }},
      {"vertical pile that is not a long pile", [](CalFixture& f) { f.data.SekkeiJk.anchorage_type = 3; }, {}, {},
       [](ExpectedFile& e) { slab_edits(e, " 3 $控え工形式"); }},
      {"coupled raked piles", [](CalFixture& f) { f.data.SekkeiJk.anchorage_type = 2; }, {}, {},
       [&](ExpectedFile& e) {
         e.set(" 0 $控え工形式", " 2 $控え工形式");
         e.replace(e.at(" 1 $控え矢板計算SW") + 1, 7,
                   {"2 $崩壊角立ち上げ位置SW", " 1 $たわみ曲線法の場合のフラグ", "1 $上載荷重考慮フラグ(主働土圧)",
                    "1 $上載荷重考慮フラグ(受働土圧)", "1 $上載荷重考慮フラグ(主働崩壊角)",
                    "1 $上載荷重考慮フラグ(受働崩壊角)", " 0 $崩壊面交点位置SW"});
         e.set("200.0 $ヤング係数[実数部]", "210.0 $ヤング係数[実数部]");
         e.replace(e.at("1 $kh,ks,kc計算SW"), 7, kKumiSubgrade);
         // The variant changes no length in the fixture; with type 2 the three lengths are taken
         // from other data than the 0.500 to 0.700 of the harbour file.
         e.set("0.500 $突出長(常時)", "1.100 $突出長(常時)");
         e.set("0.600 $突出長(地震時)", "1.200 $突出長(地震時)");
         e.set("0.700 $突出長(けん引時)", "1.300 $突出長(けん引時)");
         e.replace(e.at("0.90 $[控え矢板・直杭]横抵抗定数"), 9, coupled_factors);
       }},
  });
}

TEST(ConditionFiles, CoupledPilesFixTheirSeismicFactorAtOne) {
  // The same fixture is used for both writes on purpose: the test looks at what the writers leave
  // behind in it, not at the files.
  CalFixture f = harbour_fixture();
  Written out;
  write_all(f, out);
  EXPECT_EQ(f.gamma.coupled_piles.kh, 0.75) << "other anchorage types leave it";
  f.data.SekkeiJk.anchorage_type = 2;
  // Writes again after the switch to type 2, which must turn the stored 0.75 into 1.0.
  write_all(f, out);
  EXPECT_EQ(f.gamma.coupled_piles.kh, 1.0);
}

// HIKAE reads the factor block by a length it takes from the anchorage type.
// Counted from the factor page: tie members and wales 2 per state; anchor pile
// 3, anchor slab 4 per state; coupled piles 6 stress and 6 bearing factors per
// state, the seismic check coefficient once, then 3 negative-skin factors.
TEST(ConditionFiles, FactorBlockLengthByAnchorageType) {
  // The totals are 21 lines for type 0, 24 for types 1 and 3, and 52 for type 2. In the last sum,
  // 12 + 13 + 12 are the three states, the middle one carrying the extra seismic coefficient.
  const struct {
    int type;
    int lines;
  } cases[] = {{0, 6 + 6 + 9}, {1, 6 + 6 + 12}, {3, 6 + 6 + 12}, {2, 6 + 6 + 12 + 13 + 12 + 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CalFixture f = harbour_fixture();
    f.data.SekkeiJk.anchorage_type = static_cast<std::int16_t>(c.type);
    kpz::CalInputFile out;
    // Built in memory, since only the line count matters here and no file is needed.
    kpz::build_cal_hke(out, f.data, f.project, f.furyoku, f.gamma, f.ties, f.wales);
    const auto& lines = out.lines();
    // The block is measured from its first line, the tie member's yield stress, up to but not
    // including the title of the soil table that follows. A factor added to or lost from the block
    // shifts that title and changes the difference.
    const auto first = std::find(lines.begin(), lines.end(), "0.51 $[タイ材]降伏応力度");
    const auto end = std::find(lines.begin(), lines.end(), "$土質常数データテーブル[主働側]");
    // ASSERT on both, because a missing line would yield the end iterator and make the subtraction
    // below meaningless.
    ASSERT_NE(first, lines.end());
    ASSERT_NE(end, lines.end());
    EXPECT_EQ(end - first, c.lines);
  }
}

// Line 3 of the subgrade-reaction block carries the input of the kh method,
// each with its own pattern and key; line 2 the direct value only for method 0.
TEST(ConditionFiles, EveryKhMethodWritesItsOwnInput) {
  const struct {
    // Stored from 0, but written one higher: method 0 appears as 1 and method 7 as 8.
    int method;
    const char* direct;  // line 2 without its key
    const char* input;   // line 3 with the key of the anchor pile's variant
    const char* kumi_input;
  } cases[] = {
      {0, "4321.0 ", " 0 $Ｎ値･Ｎ値増加率", " 0 $Ｎ値"},
      {1, " 0 ", "11.0 $Ｎ値･Ｎ値増加率", "11.0 $Ｎ値"},
      {2, " 0 ", "12.0 $Ｎ値･Ｎ値増加率", "12.0 $Ｎ値"},
      {3, " 0 ", "13.0 $Ｎ値･Ｎ値増加率", "13.0 $Ｎ値"},
      {4, " 0 ", "14.500 $粘着力", "14.500 $粘着力"},
      {5, " 0 ", "1500.0 $E0", "1500.0 $E0"},
      {6, " 0 ", "16.0 $Ｎ値･Ｎ値増加率", "16.0 $Ｎ値"},
      {7, " 0 ", "17.0 $Ｎ値･Ｎ値増加率", "17.0 $Ｎ値"},
  };
  auto set_inputs = [](auto& record, int method) {
    record.kh_method = static_cast<std::int16_t>(method);
    record.kh_direct = 4321;
    record.n_yokoyama = 11;
    record.n_1500n = 12;
    record.n_road_bridge = 13;
    record.cohesion_for_kh = 14.5;
    record.e0_for_kh = 1500;
    record.n_fukuoka_uto = 16;
    record.n_correlation = 17;
  };
  // Returns three lines, starting with the one that ends in the given key. The search goes by the
  // ending because the number in front varies with the method.
  auto block8 = [](const CalFixture& f, const char* switch_key) {
    kpz::CalInputFile out;
    // The builder takes its data by non-const reference and may alter them, so it works on a copy
    // and the caller's fixture stays untouched.
    CalFixture copy = f;
    kpz::build_cal_hke(out, copy.data, copy.project, copy.furyoku, copy.gamma, copy.ties, copy.wales);
    const auto& lines = out.lines();
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.ends_with(switch_key); });
    EXPECT_NE(at, lines.end());
    // If the key is absent, an empty list is returned, so the comparison fails without reading
    // past the end.
    return at == lines.end() ? Lines{} : Lines(at, at + 3);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    CalFixture pile = harbour_fixture();
    // The anchor pile needs embedment method 2 here: with the other methods the block follows
    // kc_method, as AnchorPileSubgradeReaction shows.
    pile.data.HikaeJk.pile_embedment_method = 2;
    set_inputs(pile.data.HikaeJk, c.method);
    EXPECT_EQ(block8(pile, "$kh,ks,kc計算SW"),
              (Lines{kpz::cal_integer(c.method + 1) + "$kh,ks,kc計算SW",
                     std::string(c.direct) + "$地盤反力係数･横抵抗定数SW", c.input}));
    CalFixture kumi = harbour_fixture();
    // Type 2 makes the builder read the coupled-pile record, so the inputs go there and the anchor
    // pile record keeps its harbour data.
    kumi.data.SekkeiJk.anchorage_type = 2;
    set_inputs(kumi.data.HikaekumiJk, c.method);
    EXPECT_EQ(block8(kumi, "$kh計算SW"), (Lines{kpz::cal_integer(c.method + 1) + "$kh計算SW",
                                               std::string(c.direct) + "$地盤反力係数", c.kumi_input}));
  }
}

TEST(ConditionFiles, AnchorPileSubgradeReaction) {
  // Unlike the helper of the same name in the test above, this one makes an edit: it swaps the
  // seven lines of the block. The lines are captured by value, since the returned edit outlives
  // this call.
  auto block8 = [](Lines lines) {
    return [lines](ExpectedFile& e) { e.replace(e.at("1 $kh,ks,kc計算SW"), 7, lines); };
  };
  // Joins two edits into one, run in the order given, because a Variant has a single slot per
  // file.
  auto then = [](std::function<void(ExpectedFile&)> a, std::function<void(ExpectedFile&)> b) {
    return [a, b](ExpectedFile& e) { a(e); b(e); };
  };
  auto method_line = [](const char* line) {
    return [line](ExpectedFile& e) { e.set(" 1 $控え矢板計算SW", line); };
  };
  // The last four of the block's seven lines, as written with Chang's method; the head passed to
  // join supplies the first three.
  const Lines road_bridge_tail = {"6.5 $(道路橋)矢板壁の場合の換算載荷幅", "100 $(道路橋)常時のα",
                                  "150 $(道路橋)地震時のα", " 1 $Ｋ値の低減SW"};
  // The same four places when the road bridge values play no part: zeros under keys marked as
  // dummies, so the block keeps its length of seven.
  const Lines dummies = {" 0 $(道路橋)矢板壁の場合の換算載荷幅(ダミー)", " 0 $(道路橋)常時のα(ダミー)",
                         " 0 $(道路橋)地震時のα(ダミー)", " 1 $Ｋ値の低減SW"};
  auto join = [](Lines head, const Lines& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  check_variants({
      {"C-type ground, kc from the mean N", [](CalFixture& f) { f.data.HikaeJk.kc_method = 1; }, {}, {},
       block8(join({"2 $kh,ks,kc計算SW", " 0 $地盤反力係数･横抵抗定数SW", "8.0 $Ｎ値･Ｎ値増加率"}, dummies))},
      {"S-type ground, kc from the N increase rate",
       [](CalFixture& f) {
         f.data.HikaeJk.pile_embedment_method = 1;
         f.data.HikaeJk.kc_method = 2;
       },
       {}, {},
       then(method_line(" 2 $控え矢板計算SW"),
            block8(join({"2 $kh,ks,kc計算SW", " 0 $地盤反力係数･横抵抗定数SW", "0.50 $Ｎ値･Ｎ値増加率"}, dummies)))},
      {"Chang's method, kh given",
       [](CalFixture& f) {
         f.data.HikaeJk.pile_embedment_method = 2;
         f.data.HikaeJk.kh_method = 0;
       },
       {}, {},
       then(method_line(" 3 $控え矢板計算SW"),
            block8(join({" 1 $kh,ks,kc計算SW", "7777.0 $地盤反力係数･横抵抗定数SW", " 0 $Ｎ値･Ｎ値増加率"},
                        road_bridge_tail)))},
      {"Chang's method, kh from E0",
       [](CalFixture& f) {
         f.data.HikaeJk.pile_embedment_method = 2;
         f.data.HikaeJk.kh_method = 5;
       },
       {}, {},
       then(method_line(" 3 $控え矢板計算SW"),
            block8(join({" 6 $kh,ks,kc計算SW", " 0 $地盤反力係数･横抵抗定数SW", "2800.0 $E0"}, road_bridge_tail)))},
  });
}

TEST(ConditionFiles, PileInstallationLines) {
  // Replaces two lines, the bare method number and the line of tip data after it. The
  // cast-in-place variant supplies one line only, which makes the file one line shorter.
  auto install = [](Lines lines) { return [lines](ExpectedFile& e) { e.replace(e.at(" 1 "), 2, lines); }; };
  constexpr int kNTip = kpz::HikaekumiJkRecord::kNTipMean;
  check_variants({
      {"inner excavation, final blow",
       [&](CalFixture& f) {
         auto& k = f.data.HikaekumiJk;
         k.install_method = 2;
         k.tip_method = 1;
         // The values are written in pairs by state: 2.5 with 40, then 3 with 35. The third
         // element of each array has no place in the line; the closing 0 is the skin friction
         // rule.
         k.tip_n = {2.5, 3, 0};
         k.bearing_values[kNTip] = {40, 35, 0};
       },
       {}, {}, install({" 2 ", " 1  2.5  40  3  35  0 "})},
      {"inner excavation, cement milk with sand",
       [](CalFixture& f) {
         auto& k = f.data.HikaekumiJk;
         k.install_method = 2;
         k.tip_method = 2;
         // Appears as the last number of the line, which was 0 in the variant before.
         k.skin_friction_rule = 1;
         k.bearing_values[3] = {22, 24, 0};
       },
       {}, {}, install({" 2 ", " 2  22  0  24  0  1 "})},
      {"inner excavation, concrete in gravel and sand",
       [](CalFixture& f) {
         f.data.HikaekumiJk.install_method = 2;
         // No tip value is written for this method, so zeros hold the places and the line keeps
         // its six numbers.
         f.data.HikaekumiJk.tip_method = 4;
       },
       {}, {}, install({" 2 ", " 4  0  0  0  0  0 "})},
      {"inner excavation, concrete in hard clay",
       [](CalFixture& f) {
         auto& k = f.data.HikaekumiJk;
         k.install_method = 2;
         k.tip_method = 5;
         k.skin_friction_rule = 1;
         // The fraction is written without a leading zero, so 0.5 becomes .5 in the expected line.
         k.bearing_values_b[0] = {150, 0.5, 0};
       },
       {}, {}, install({" 2 ", " 5  150  0  .5  0  1 "})},
      {"embedded pile",
       [](CalFixture& f) {
         auto& k = f.data.HikaekumiJk;
         k.install_method = 3;
         // Paired with the bearing values by state, .7 with 20 and .65 with 18; this line carries
         // no tip method and no friction rule.
         k.closure_effect = {0.7, 0.65, 0};
         k.bearing_values[5] = {20, 18, 0};
       },
       {}, {}, install({" 3 ", " .7  20  .65  18 "})},
      {"cast-in-place pile", [](CalFixture& f) { f.data.HikaekumiJk.install_method = 4; }, {}, {},
       install({" 4 "})},
  });
}

TEST(ConditionFiles, SoilLayers) {
  // Effective unit weights in river mode: wet weight less 9.0 (sand) or 8.0 (clay).
  auto river_weights = [](ExpectedFile& e, int first_row_line, int rows_apart, Lines weights) {
    for (std::size_t k = 0; k < weights.size(); ++k)
      e.replace(first_row_line + 2 + static_cast<int>(k) * rows_apart, 1, {weights[k] + " $土の単重[有効]"});
  };
  check_variants({
      {"no soil layers",
       [](CalFixture& f) {
         for (auto* rows : {&f.data.DosouJk.active_layers, &f.data.DosouJk.passive_layers,
                            &f.data.DosouJk.replacement_layers})
           for (auto& row : *rows) row.gamma = {0, 0, 0};
       },
       [](ExpectedFile& e) {
         // 45 lines are the count and four layers of 11. Clearing the unit weights alone is enough
         // to bring the count to 0.
         e.replace(50, 45, {" 0 $土層数"});  // line 51 is then the sea-side title
         // Looked up by title, because the edit above has already moved this table. 34 lines are
         // the count and three layers of 11.
         e.replace(e.at("$土質常数データテーブル[受働側]") + 1, 34, {" 0 $土層数"});
       },
       {},
       [](ExpectedFile& e) {
         // Layers take 12 lines in the anchorage file: 49 is the count and four layers, and the 13
         // below is the count and one layer.
         e.replace(e.at("$土質常数データテーブル[主働側]") + 1, 49, {" 0 $土層数"});
         e.replace(e.at("$土質定数データテーブル[置換え土層]") + 1, 13, {" 0 $土層数"});
       }},
      {"river mode", [](CalFixture& f) { f.project.calc_mode = 1; },
       [&](ExpectedFile& e) {
         e.set(" 0 $計算モードフラグ", " 1 $計算モードフラグ");
         river_weights(e, 51, 11, {"9.000", "8.000", "10.000", "11.000"});
         // + 2 steps over the title and the count line to the first line of the first layer.
         river_weights(e, e.at("$土質常数データテーブル[受働側]") + 2, 11, {"9.000", "10.000", "9.000"});
       },
       [](ExpectedFile& e) { e.set(" 0 $計算モードフラグ", " 1 $計算モードフラグ"); },
       [&](ExpectedFile& e) {
         e.set(" 0 $計算モードフラグ", " 1 $計算モードフラグ");
         river_weights(e, e.at("$土質常数データテーブル[主働側]") + 2, 12, {"9.000", "8.000", "10.000", "11.000"});
         river_weights(e, e.at("$土質定数データテーブル[置換え土層]") + 2, 12, {"8.500"});
       }},
  });
}

TEST(ConditionFiles, SeismicCoefficientsAndWaterLevels) {
  // Makes one edit from a list of line pairs, for use on both the condition file and the anchorage
  // file. The list is captured by value, as the edit runs long after this call.
  auto both = [](std::vector<std::pair<const char*, const char*>> edits) {
    return [edits](ExpectedFile& e) {
      for (const auto& [from, to] : edits) e.set(from, to);
    };
  };
  // The embedment file has no edit in these variants and must stay as it is. In the two-digit case
  // 2 x 0.18 = 0.36 is rounded to 0.4 and halved, which gives 0.20.
  check_variants({
      {"three digits, halves of the last digit",
       [](CalFixture& f) {
         auto& s = f.data.SindoJk;
         s.kh_digits = 3;
         s.kh_rounding = 1;
         // The closing 0 does not cancel the product: 0.12 x 1.0 x 1.2 = 0.144.
         s.kh_factors = {0.12, 1.0, 1.2, 0};  // 0.144: 2 x 0.144 = 0.288 -> 0.29, halved 0.145
         s.apparent_kh = 0.2;
       },
       both({{" 2 $震度の桁数", " 3 $震度の桁数"},
             {"0.18 $設計震度", "0.145 $設計震度"},
             {"0.30 $みかけの震度", "0.200 $みかけの震度"},
             {" 0 $設計震度丸め方法", " 1 $設計震度丸め方法"}}),
       {},
       both({{" 2 $震度の桁数", " 3 $震度の桁数"},
             {"0.18 $設計震度", "0.145 $設計震度"},
             {"0.30 $みかけの震度", "0.200 $みかけの震度"},
             {" 0 $設計震度丸め方法", " 1 $設計震度丸め方法"}})},
      {"two digits, halves: 0.18 becomes 0.20", [](CalFixture& f) { f.data.SindoJk.kh_rounding = 1; },
       both({{"0.18 $設計震度", "0.20 $設計震度"}, {" 0 $設計震度丸め方法", " 1 $設計震度丸め方法"}}), {},
       both({{"0.18 $設計震度", "0.20 $設計震度"}, {" 0 $設計震度丸め方法", " 1 $設計震度丸め方法"}})},
      {"coefficient given directly", [](CalFixture& f) { f.data.SindoJk.kh_input_mode = 0; },
       both({{"0.18 $設計震度", "0.25 $設計震度"}}), {}, both({{"0.18 $設計震度", "0.25 $設計震度"}})},
      {"residual water at the H.W.L.", [](CalFixture& f) { f.data.SekkeiJk.residual_water_mode = 1; },
       both({{"1.33 $残留水位", "2.00 $残留水位"}}), {}, both({{"1.33 $残留水位", "2.00 $残留水位"}})},
      {"residual water entered", [](CalFixture& f) { f.data.SekkeiJk.residual_water_mode = 2; },
       both({{"1.33 $残留水位", "1.50 $残留水位"}}), {}, both({{"1.33 $残留水位", "1.50 $残留水位"}})},
  });
}

TEST(ConditionFiles, MethodsAndSwitches) {
  auto edit = [](std::vector<std::pair<const char*, const char*>> edits) {
    return [edits](ExpectedFile& e) {
      for (const auto& [from, to] : edits) e.set(from, to);
    };
  };
  check_variants({
      {"Rowe's method", [](CalFixture& f) { f.data.SekkeiJk.embedment_method = 2; },
       edit({{" 6 $根入れ部の計算方法", " 6 $根入れ部の計算方法(フリーアースサポート法[ロウの方法])"}}),
       edit({{" 0 $ロウの方法で照査しない", " 1 $ロウの方法で照査する"}})},
      {"deflection curve", [](CalFixture& f) { f.data.SekkeiJk.embedment_method = 1; },
       edit({{" 6 $根入れ部の計算方法", " 7 $根入れ部の計算方法"}}), edit({{" 1 $矢板計算SW", " 2 $矢板計算SW"}}),
       edit({{" 1 $矢板計算SW", " 2 $矢板計算SW"}})},
      {"no seismic situation", [](CalFixture& f) { f.data.SekkeiJk.review_seismic = 0; },
       edit({{"3 $検討SW", "1 $検討SW"}}), edit({{"2 $検討SW", "1 $検討SW"}}), edit({{"2 $検討SW", "1 $検討SW"}})},
      {"sandy ground takes factor column 0",
       [](CalFixture& f) { f.data.SekkeiJk.ground_type = 0; },
       [](ExpectedFile& e) {
         // Walks over 16 consecutive lines and turns the column digit from 1 to 0, so that 1.01
         // becomes 1.00.
         for (int i = e.at("1.01 $せん断抵抗角[根入れ長用]"), n = 0; n < 16; ++i, ++n) {
           // Line numbers count from 1, the vector from 0.
           std::string line = e.lines()[i - 1];
           // Lines with 0.0 carry no column digit and stay as they are.
           if (line.rfind("0.0 ", 0) == 0) continue;
           // The blank in the pattern ties the match to the end of the value, leaving the key
           // alone. If it were not found, replace would throw and end the test.
           line.replace(line.find(".01 "), 4, ".00 ");
           e.replace(i, 1, {line});
         }
       },
       edit({{"1.11 $根入れ用構造解析係数", "1.10 $根入れ用構造解析係数"},
             {"1.21 $応力計算用構造解析係数", "1.20 $応力計算用構造解析係数"},
             {"1.31 $応力計算用降伏応力度", "1.30 $応力計算用降伏応力度"}}),
       [](ExpectedFile& e) {
         // Two tie member lines follow the ground type; the rest of the factor block stays as in
         // the harbour file.
         e.replace(e.at("0.51 $[タイ材]降伏応力度"), 2, {"0.50 $[タイ材]降伏応力度", "0.60 $[タイ材]構造解析係数"});
       }},
      {"free choice of PC sheet piles",
       [](CalFixture& f) {
         f.data.YaitaJk.section_mode = 6;
         f.data.HikaeJk.section_mode = 6;
       },
       {},
       [](ExpectedFile& e) {
         e.set(" 3 $矢板の指定方法", " 7 $矢板の指定方法");
         // Each count is followed by that many number lines: 2 by the numbers 1 and 3, and 0 by
         // none.
         e.replace(e.at(" 3 $任意矢板指定数"), 6,
                   {" 2 $任意矢板指定数", " 1 $任意矢板指定番号", " 3 $任意矢板指定番号", " 0 $任意追加矢板指定数"});
       },
       [](ExpectedFile& e) {
         e.set(" 3 $控え矢板の指定方法", " 7 $控え矢板の指定方法");
         e.replace(e.at(" 2 $任意矢板指定数"), 4,
                   {" 1 $任意矢板指定数", " 9 $任意矢板指定番号", " 1 $任意追加矢板指定数", " 3 $任意追加矢板指定番号"});
       }},
      {"PC sheet piles of the catalogue keep the steel lists", [](CalFixture& f) { f.data.YaitaJk.section_mode = 4; },
       {}, edit({{" 3 $矢板の指定方法", " 5 $矢板の指定方法"}})},
      {"tie bars, all selected", [](CalFixture& f) { f.data.TaiJk.tie_type = 1; }, {}, {},
       [](ExpectedFile& e) {
         e.set(" 1 $タイ材種類", " 2 $タイ材種類");
         // -1 stands alone for a full selection, without number lines, so three lines shrink to
         // one.
         e.replace(e.at(" 2 $選択タイ材数"), 3, {"-1 $選択タイ材数(全選択)"});
       }},
      {"tie cables, none selected", [](CalFixture& f) { f.data.TaiJk.tie_type = 2; }, {}, {},
       [](ExpectedFile& e) {
         e.set(" 1 $タイ材種類", " 3 $タイ材種類");
         e.replace(e.at(" 2 $選択タイ材数"), 3, {" 0 $選択タイ材数"});
       }},
      {"wales chosen one by one",
       [](CalFixture& f) {
         auto& flags = f.data.TaiJk.wale_selected;
         // Entry 0 is the flag for all wales; clearing it replaces the single -1 line by a list.
         // An index is the number written, so entry 10 gives 10. Number 3 is already selected in
         // the fixture, and entry 11 is neither counted nor listed.
         flags[0] = 0;
         flags[10] = 1;
         flags[11] = 1;  // beyond the catalogue's 10 entries
       },
       {}, {},
       [](ExpectedFile& e) {
         e.replace(e.at("-1 $選択腹おこし材数(全選択)"), 1,
                   {" 2 $選択腹おこし材数", " 3 $腹おこし材指定番号", " 10 $腹おこし材指定番号"});
       }},
      {"no joint efficiencies, embedment factor given",
       [](CalFixture& f) {
         // Mode 0 writes all three reduction rates as 1.00, although the rates in the fixture are
         // left alone.
         f.data.HikaeJk.joint_efficiency_mode = 0;
         f.data.HikaeJk.embedment_factor = 2.5;
       },
       {}, {},
       edit({{"0.95 $矢板の低減率[根入れ長(I)]", "1.00 $矢板の低減率[根入れ長(I)]"},
             {"0.90 $矢板の低減率[矢板断面(I)]", "1.00 $矢板の低減率[矢板断面(I)]"},
             {"0.85 $矢板の低減率[矢板断面(Z)]", "1.00 $矢板の低減率[矢板断面(Z)]"},
             {"3.00 $根入れ長係数", "2.50 $根入れ長係数"}})},
  });
}

// The characters whose CP932 codes differ from the JIS tables, and the literal
// backslash-n of the embedment file's first line.
TEST(ConditionFiles, Cp932BytesOfTheKeys) {
  CalFixture f = harbour_fixture();
  Written out;
  write_all(f, out);
  // A file that cannot be read becomes an empty string, so the searches below fail as ordinary
  // test failures.
  const std::string dat = kpz::read_file_bytes(out.dat).value_or("");
  const std::string nir = kpz::read_file_bytes(out.nir).value_or("");
  const std::string hke = kpz::read_file_bytes(out.hke).value_or("");
  // The literal is split because a hex escape takes in every hex digit that follows: without the
  // break, the D of DL would be read as part of \x60.
  EXPECT_NE(dat.find("DL\x81\x60" "DL-10m"), std::string::npos) << "～ is 81 60";
  EXPECT_NE(dat.find("[\x8f\xed\x81\x40\x8e\x9e-"), std::string::npos) << "ideographic blank of [常　時";
  EXPECT_NE(dat.find("\x81\x90\x8c\x57\x91\x44\x92\x8c $"), std::string::npos) << "＄係船柱";
  // 24 bytes are the whole first line: 13 up to the colon, the colon, six for the name, a
  // backslash and an n as two characters, then CR and LF.
  EXPECT_EQ(nir.substr(0, 24), "$\x83v\x83\x8d\x83O\x83\x89\x83\x80\x96\xbc:Dorvan\\n\r\n");
  // Half-width katakana take one byte each, so ﾀｲ is just C0 B2.
  EXPECT_NE(hke.find("$\xc0\xb2\x8d\xde\x8e\xe6\x95\x74\x82\xaf\x8d\x82"), std::string::npos) << "$ﾀｲ材取付け高";
  // The key with the full-width minus belongs to the coupled-pile factors, so the files are
  // written once more with type 2.
  f.data.SekkeiJk.anchorage_type = 2;
  write_all(f, out);
  const std::string coupled = kpz::read_file_bytes(out.hke).value_or("");
  EXPECT_NE(coupled.find("\x92\xef\x8d\x52\x97\xcd\x81\x7c"), std::string::npos) << "抵抗力－: － is 81 7C";
}

}  // namespace
