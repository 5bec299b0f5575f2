// The summary's texts for hand-written trial-result files; every expected text
// is worked out from the display rules, not from the code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "main/results/kekka_pages.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

// Passes the texts of the three trial files through their apply functions into one KekkaResults,
// which fill_kekka_pages turns into label texts and visibility flags. Most tests then compare
// cells by array name and index through expect_labels. Where a file lists several trials of one
// member, the cells show the last, so the sample texts put a failing trial first. The reader tests
// stop at KekkaResults and check record counts and stored values, and the last test fills a
// KekkaResults by hand to check number formats.
struct Files {
  std::string neire, hikae, taihara;  // UTF-8 here, CP932 on the way in
};

KekkaTexts texts_of(const Files& f) {
  // One result is shared because a page can draw on more than one file: the distances in lblTai
  // come from T_LEN in the anchorage text, not from the tie text.
  KekkaResults r;
  apply_neire_trl(to_cp932_lossy(f.neire), r);
  apply_hikae_trl(to_cp932_lossy(f.hikae), r);
  apply_taihara_trl(to_cp932_lossy(f.taihara), r);
  return fill_kekka_pages(r);
}

const std::string& label(const KekkaTexts& t, const std::string& array, int i) {
  // The lambdas state their reference return type on purpose. Without it they would return a copy,
  // and the reference handed on by std::function would dangle.
  static const std::map<std::string, std::function<const std::string&(const KekkaTexts&, int)>> arrays = {
      {"lblZen", [](const KekkaTexts& t, int i) -> const std::string& { return t.lblZen.at(i); }},
      {"lblTai", [](const KekkaTexts& t, int i) -> const std::string& { return t.lblTai.at(i); }},
      {"lblHra", [](const KekkaTexts& t, int i) -> const std::string& { return t.lblHra.at(i); }},
      {"lblHke", [](const KekkaTexts& t, int i) -> const std::string& { return t.lblHke.at(i); }},
      {"lblHkm", [](const KekkaTexts& t, int i) -> const std::string& { return t.lblHkm.at(i); }},
      {"lblSiji", [](const KekkaTexts& t, int i) -> const std::string& { return t.lblSiji.at(i); }},
      {"lblTitle", [](const KekkaTexts& t, int i) -> const std::string& { return t.lblTitle.at(i); }},
  };
  // An unknown array name or an index past the end throws from at(), so a mistyped expectation
  // fails the test instead of reading outside the array.
  return arrays.at(array)(t, i);
}

// "lblZen" and texts from index 0 on.
using Expected = std::map<std::string, std::vector<std::string>>;

void expect_labels(const KekkaTexts& t, const Expected& expected) {
  for (const auto& [array, texts] : expected) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // "*" skips a cell the test does not care about. A list shorter than its array leaves the
      // remaining cells unchecked.
      if (texts[i] != "*") {
        EXPECT_EQ(label(t, array, static_cast<int>(i)), texts[i]) << array << "(" << i << ")";
      }
    }
  }
}

const std::string kWallTwoStates =
    "TRLSW,2\r\n"
    "ZDNMN,0,306,\"SP-IIA\"\r\nZSGM1,335.261,1829.7,295.0\r\nZSGM2,634.776,2323.4,295.0\r\n"
    "ZDNMN,0,2990,\"SP-VIL\"\r\nZSGM1,335.261,187.3,295.0\r\nZSGM2,634.776,300.0,295.0\r\n"
    "ZNEIR,-13.474,-14.153,-14.500\r\n";

const std::string kTieRodTwoStates =
    "TIZAI,1,3,0,\"  高張力鋼490 \"\r\n"
    "T_ELM,25,415.48\r\nT_TA1,248.294,1494.0,325.0,325.0,0.0\r\nT_TA2,386.786,1554.7,325.0,325.0,0.0\r\n"
    "T_ELM,55,2206.18\r\nT_TA1,248.294,281.4,325.0,325.0,0.0\r\nT_TA2,386.786,325.0,325.0,325.0,0.0\r\n"
    "HROKS,0,89.1,\"2[150×75×6.5×10.0\",1\r\nRSGM1,0,39.727,372.3,235.0\r\nRSGM2,0,61.886,389.0,235.0\r\n"
    "HROKS,0,153.7,\"2[200×80×7.5×11.0\",1\r\nRSGM1,0,39.727,215.8,235.0\r\nRSGM2,0,61.886,235.04,235.0\r\n"
    "HROKS,1,0,\"\",0\r\n";

// The last two HSGM numbers are a value and its limit: 5.0 against 5.0 passes, as equality is
// enough. The stress 180.25 is exact in binary and prints as "180.3", so a half is rounded up here
// and not to the even digit.
const std::string kSinglePileTwoStates =
    "HKESW,0,0\r\nHTTRL,1\r\nT_LEN,20.5,21.25,0.0,22.0\r\n"
    "HDNMN,0,306,\"SP-IIA\"\r\nHSGM1,100.0,250.0,295.0,1.0,5.0\r\nHSGM2,150.0,300.0,295.0,6.0,5.0\r\n"
    "HDNMN,0,824,\"SP-IIIA\"\r\nHSGM1,100.0,120.5,295.0,1.0,5.0\r\nHSGM2,150.0,180.25,295.0,5.0,5.0\r\n"
    "HNEIR,-8.5,-9.25,0.0,-10.0\r\n";

TEST(KekkaPages, TwoStatesWithoutTractionFillsEveryCell) {
  // The third HNEIR and T_LEN numbers are 0.0 and belong to the traction state, which is off here;
  // their cells show a dash, while the fourth number still fills the last cell.
  const KekkaTexts t = texts_of({kWallTwoStates, kSinglePileTwoStates, kTieRodTwoStates});
  expect_labels(t, {
      {"lblZen", {"SP-VIL", "187.3", "○", "-13.474", "300.0", "×", "-14.153", "-14.500"}},
      {"lblTai", {"タイロッド：高張力鋼490 径：55 mm", "281.4", "○", "20.500", "325.0", "○", "21.250", "─", "─", "─",
                  "22.000"}},
      {"lblHra", {"2[200×80×7.5×11.0", "215.8", "○", "235.0", "×", "─", "─", "─", "─", "─", "─", "─", "─", "─"}},
      {"lblHke", {"SP-IIIA", "120.5", "○", "1.000", "○", "-8.500", "180.3", "○", "5.000", "○", "-9.250", "─", "─",
                  "─", "─", "─", "-10.000"}},
      {"lblTitle", {"永続状態", "変動状態", "発生応力(N/mm2)"}},
  });
  EXPECT_EQ(t.lblTitle[7], "発生応力(N/mm2)");
  EXPECT_EQ(t.lblTitle[18], "発生応力(N/mm2)");
  EXPECT_EQ(t.tab_visible, (std::array<bool, 6>{true, true, true, true, false, false}));
}

TEST(KekkaPages, OneStateLeavesTheVariableColumnsEmpty) {
  // The kind in ZDNMN and HDNMN decides which number is judged. Here it is the first against the
  // third, 1.0 against 1.0 for "○" and 2.5 against 2.4 for "×", and the number between them is not
  // shown. T_ELM carries a name instead of a diameter.
  const KekkaTexts t = texts_of({"TRLSW,1\r\nZDNMN,2,5,\"PC-A\"\r\nZSGM1,1.0,12.0,1.0\r\nZNEIR,-5,0,-6\r\n",
                                 "HKESW,0,0\r\nHTTRL,0\r\nT_LEN,10,0,0,11\r\nHDNMN,4,1,\"PC-B\"\r\n"
                                 "HSGM1,2.5,9.9,2.4,0,0\r\nHNEIR,-3,0,0,-4\r\n",
                                 "TIZAI,2,0,0,\"高強度ワイヤ\"\r\nT_ELM,\"F70TN\"\r\nT_TA1,1,1234.5678,1234.5678,0,0\r\n"});
  expect_labels(t, {
      {"lblZen", {"PC-A", "1.000", "○", "-5.000", "─", "─", "─", "-6.000"}},
      {"lblTai", {"高強度ワイヤ：F70TN", "1234.568", "○", "10.000", "─", "─", "─", "─", "─", "─", "11.000"}},
      {"lblHke", {"PC-B", "2.500", "×", "─", "─", "-3.000", "─", "─", "─", "─", "─", "─", "─", "─", "─", "─",
                  "-4.000"}},
  });
  EXPECT_EQ(t.lblTitle[2], "最大曲げモーメント(kN･m/m)");
  EXPECT_EQ(t.lblTitle[7], "降伏荷重(kN)");
  EXPECT_EQ(t.lblTitle[18], "最大曲げモーメント(kN･m)");
  // Both wale sides without a record: the frames stay at "─".
  for (const auto& cell : t.lblHra) EXPECT_EQ(cell, "─");
}

TEST(KekkaPages, TractionColumnsFollowTheAnchorageCheck) {
  // The wale record is for side 1, so it fills lblHra from index 7 on and leaves 0 to 6 at dashes.
  // Its third state has 20.04 against 20, shown as "20.0" with "×".
  const std::string taihara =
      "TIZAI,1,0,1,\"SS400\"\r\nT_ELM,32,804\r\nT_TA1,1,100.0,200,0,0\r\nT_TA2,1,150.0,200,0,0\r\n"
      "T_TA3,1,250.0,200,0,0\r\nHROKS,1,1,\"W\",1\r\nRSGM1,1,1,10,20\r\nRSGM2,1,1,20,20\r\nRSGM3,1,1,20.04,20\r\n";
  const std::string hikae_tail =
      "T_LEN,1,2,3,4\r\nHKSWT,1\r\nHDNMN,0,1,\"A\"\r\nHSGM1,0,10,20,0,0\r\nHSGM2,0,20,20,0,0\r\n"
      "HSGM3,0,30,20,0,0\r\nHNEIR,-1,-2,-3,-4\r\n";
  {
    const KekkaTexts t = texts_of({kWallTwoStates, "HKESW,0,1\r\nHTTRL,0\r\n" + hikae_tail, taihara});
    expect_labels(t, {
        {"lblTai", {"*", "100.0", "○", "1.000", "150.0", "○", "2.000", "250.0", "×", "3.000", "4.000"}},
        {"lblHra", {"─", "─", "─", "─", "─", "─", "─", "W", "10.0", "○", "20.0", "○", "20.0", "×"}},
        {"lblHke", {"A", "10.0", "○", "─", "─", "-1.000", "20.0", "○", "─", "─", "-2.000", "30.0", "×", "─", "─",
                    "-3.000", "-4.000"}},
    });
  }
  {
    // Only the second HKESW number differs from the block above. The tie's own traction check,
    // 250.0 against 200, remains, but the distance in lblTai cell 9 and the anchorage cells 11 to
    // 15 turn to dashes.
    const KekkaTexts t = texts_of({kWallTwoStates, "HKESW,0,0\r\nHTTRL,0\r\n" + hikae_tail, taihara});
    expect_labels(t, {
        {"lblTai", {"*", "*", "*", "*", "*", "*", "*", "250.0", "×", "─", "4.000"}},
        {"lblHke", {"A", "*", "*", "*", "*", "*", "*", "*", "*", "*", "*", "─", "─", "─", "─", "─", "-4.000"}},
    });
  }
}

// The built tie length (施工タイ材長さ) against the longest distance a shown state
// requires: shorter fails, equal passes; a traction state the anchorage is not
// checked for requires nothing.
TEST(KekkaPages, BuiltTieLengthShorterThanARequiredDistanceFails) {
  const std::string tail =
      "HDNMN,0,824,\"SP-IIIA\"\r\nHSGM1,100.0,120.5,295.0,1.0,5.0\r\nHSGM2,150.0,180.25,295.0,5.0,5.0\r\n"
      "HNEIR,-8.5,-9.25,0.0,-10.0\r\n";
  const std::string traction_tie =
      "TIZAI,1,0,1,\"SS400\"\r\nT_ELM,32,804\r\nT_TA1,1,100.0,200,0,0\r\nT_TA2,1,150.0,200,0,0\r\n"
      "T_TA3,1,250.0,200,0,0\r\n";
  // The first two cases differ only in the built length: 14.5 is 0.005 short of 14.505, and 14.505
  // meets it. The third moves 14.505 to the second state. The last two share their lengths, and
  // the HKESW flag alone decides whether the 16.0 for traction counts.
  const struct {
    const char* hikae_head;
    const std::string& taihara;
    const char* mark;
  } cases[] = {
      {"HKESW,0,0\r\nHTTRL,1\r\nT_LEN,14.505,10.0,0.0,14.5\r\n", kTieRodTwoStates, "×"},
      {"HKESW,0,0\r\nHTTRL,1\r\nT_LEN,14.505,10.0,0.0,14.505\r\n", kTieRodTwoStates, "○"},
      {"HKESW,0,0\r\nHTTRL,1\r\nT_LEN,10.0,14.505,0.0,14.5\r\n", kTieRodTwoStates, "×"},
      {"HKESW,0,0\r\nHTTRL,1\r\nT_LEN,10.0,11.0,16.0,14.5\r\n", traction_tie, "○"},
      {"HKESW,0,1\r\nHTTRL,1\r\nT_LEN,10.0,11.0,16.0,14.5\r\n", traction_tie, "×"},
  };
  for (const auto& c : cases) {
    const KekkaTexts t = texts_of({kWallTwoStates, std::string(c.hikae_head) + tail, c.taihara});
    // Cell 11 is the mark for the built length shown in cell 10.
    EXPECT_EQ(t.lblTai[11], c.mark) << c.hikae_head;
  }
}

TEST(KekkaPages, AnchorSlabIsMetWhenResistanceReachesTheLoad) {
  // HBNF1 is equal, 100.0 to 100.0, and passes; HBNF2 is 0.0006 short and fails.
  const KekkaTexts t = texts_of(
      {kWallTwoStates, "HKESW,1,0\r\nHKSWT,1\r\nT_LEN,1,2,0,3\r\nHBNF1,100.0,100.0\r\nHBNF2,99.9994,100.0\r\n",
       kTieRodTwoStates});
  expect_labels(t, {{"lblHke", {"控え版", "100.000", "─", "100.000", "○", "─", "99.999", "─", "100.000", "×", "─",
                                "─", "─", "─", "─", "─", "─"}}});
  EXPECT_EQ(t.lblTitle[18], "EPd");
  EXPECT_EQ(t.lblTitle[21], "γa(APd+EAd)");
  EXPECT_FALSE(t.lblTitle16_visible);
  EXPECT_FALSE(t.lblTitle17_visible);
  // A slab has one comparison per state. The cells that hold the stress marks (2, 7, 12) and the
  // HNEIR values (5, 10, 15, 16) in a pile run are therefore hidden.
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(t.lblHke_visible[i], !(i == 2 || i == 5 || i == 7 || i == 10 || i == 12 || i == 15 || i == 16)) << i;
  EXPECT_EQ(t.tab_visible, (std::array<bool, 6>{true, true, true, true, false, false}));
}

TEST(KekkaPages, CoupledPilesWithOnlyThePullPileChecked) {
  // With coupled piles the two HDNMN records are two piles, not two trials: the first fills lblHkm
  // 0 to 13, the second 14 to 27. HSJSW,0,1,1 leaves the first pile's bearing cells at dashes and
  // switches on the second's and the HNEGA cells, where 10 against 20 passes and 40 against 30
  // fails.
  const std::string piles =
      "HKESW,2,0\r\nT_LEN,1,2,0,3\r\nHDNMN,1,600.0,\"φ600\"\r\nHSGM1,0,100,200,0.5,0.25\r\nHSGM2,0,210,200,1,2\r\n"
      "HDNMN,1,700.0,\"φ700\"\r\nHSGM1,0,50,200,0.1,0.2\r\nHSGM2,0,60,200,0.3,0.4\r\n"
      "HNEIR,-20.0,-25.5,0.0,0.0\r\nHSJSW,0,1,1\r\nHSIJ1,0.0,0.0,1500.25,2000.04\r\nHSIJ2,0.0,0.0,2100,2000\r\n"
      "HNEGA,10,20,40,30\r\n";
  const KekkaTexts t = texts_of({kWallTwoStates, "HTTRL,1\r\n" + piles, kTieRodTwoStates});
  EXPECT_EQ(t.tab_visible, (std::array<bool, 6>{true, true, true, false, true, true}));
  expect_labels(t, {
      {"lblHkm", {"φ600", "100.0", "○", "0.500", "0.250", "210.0", "×", "1.000", "2.000", "─", "─", "─", "─",
                  "-20.000", "φ700", "50.0", "○", "0.100", "0.200", "60.0", "○", "0.300", "0.400", "─", "─", "─",
                  "─", "-25.500"}},
      {"lblSiji", {"─", "─", "─", "2000.0", "1500.250", "○", "─", "─", "─", "2000.0", "2100.000", "×", "─", "─",
                   "─", "─", "─", "─", "20.0", "○", "30.0", "×"}},
  });
  // Without the displacement, bearing and friction checks.
  const KekkaTexts plain = texts_of({kWallTwoStates, "HTTRL,0\r\n" + piles.substr(0, piles.find("HSJSW")),
                                     kTieRodTwoStates});
  for (int i : {3, 4, 7, 8, 17, 18, 21, 22}) EXPECT_EQ(plain.lblHkm[i], "─") << i;
  for (const auto& cell : plain.lblSiji) EXPECT_EQ(cell, "─");
}

TEST(KekkaPages, MissingFilesAndEmptyListsShowDashes) {
  // A folder that does not exist is no error: the results keep their defaults, and the pages show
  // those as dashes.
  const KekkaTexts t = fill_kekka_pages(read_kekka_results("/nonexistent-folder"));
  for (const auto& cell : t.lblZen) EXPECT_EQ(cell, "─");
  for (const auto& cell : t.lblTai) EXPECT_EQ(cell, "─");
  for (const auto& cell : t.lblHke) EXPECT_EQ(cell, "─");
  // A coupled-pile file with one record: block 1 stays empty.
  const KekkaTexts one = texts_of({kWallTwoStates, "HKESW,2,0\r\nHDNMN,1,1,\"P\"\r\nHSGM1,0,1,2,0,0\r\n", ""});
  EXPECT_EQ(one.lblHkm[0], "P");
  for (int i = 14; i < 28; ++i) EXPECT_EQ(one.lblHkm[i], "─") << i;
}

TEST(KekkaResultsReader, KeepsEveryRecordAndSkipsUnknownKeys) {
  std::string many = "TRLSW,1\r\n";
  for (int i = 0; i < 40; ++i) many += "ZDNMN,0," + std::to_string(i) + ",\"S" + std::to_string(i) + "\"\r\nZSGM1,1,2,3\r\n";
  KekkaResults r;
  apply_neire_trl(many, r);
  EXPECT_EQ(r.wall_trial_count, 40);
  // The list grows with the file, and back() is the last record read, the one the pages show.
  EXPECT_EQ(r.wall_trials.back().name, "S39");

  // Lines naming a record that does not exist yet, garbled and cut lines.
  KekkaResults g;
  // The first HSGM1 comes before any HDNMN and is dropped. The unclosed name still opens a record,
  // and the last line, cut after two numbers and without a line end, fills values[0] and values[1]
  // for state 0 and leaves values[2] at 0.0.
  apply_hikae_trl("HSGM1,1,2,3,4,5\r\nno comma\r\nHKESW\r\nHDNMN,0,1,\"unclosed\r\nHSGM1,1,2", g);
  EXPECT_EQ(g.anchor_trial_count, 1);
  EXPECT_EQ(g.anchor_trials[0].values[1][0], 2.0);
  EXPECT_EQ(g.anchor_trials[0].values[2][0], 0.0);
  KekkaResults w;
  // Stress lines without a record to belong to are dropped, and so are wale sides other than 0 and
  // 1; the indexes 7 and -1 must not reach the wales array.
  apply_taihara_trl("RSGM1,0,1,2,3\r\nHROKS,7,1,\"x\",1\r\nHROKS,-1,1,\"x\",1\r\nT_TA1,1,2,3,4,5\r\n", w);
  EXPECT_EQ(w.wales[0].trial_count, 0);
  EXPECT_EQ(w.tie_trial_count, 0);
}

TEST(KekkaResultsReader, ReadsTheThreeFilesOfAFolder) {
  const ScratchFolder scratch;
  const auto& dir = scratch.path();
  std::ofstream(dir / "NEIRE.TRL", std::ios::binary) << to_cp932_lossy(kWallTwoStates);
  std::ofstream(dir / "TAIHARA.TRL", std::ios::binary) << to_cp932_lossy(kTieRodTwoStates);
  // Makes sure the anchorage file is absent; std::filesystem::remove simply returns false if there
  // was none. The other two files must still be read.
  std::filesystem::remove(dir / "HIKAE.TRL");
  const KekkaResults r = read_kekka_results(dir);
  EXPECT_EQ(r.state_count, 2);
  EXPECT_EQ(r.wall_trial_count, 2);
  // The reader keeps the padding of the name; it is removed only when the label text is made.
  EXPECT_EQ(r.tie_material, "  高張力鋼490 ");
  EXPECT_EQ(r.wales[0].trials.back().name, "2[200×80×7.5×11.0");
  EXPECT_EQ(r.anchor_trial_count, 0);
}

TEST(KekkaPages, NumberPatterns) {
  KekkaResults r;
  r.state_count = 1;
  r.wall_trials.resize(1);
  // The count is a field of its own beside the vector, so a result built by hand has to set both.
  r.wall_trial_count = 1;
  // In values the first index is the position in the record's line and the second the state, so
  // this is the stress of state 0.
  r.wall_trials[0].values[1][0] = 1234.56;
  r.wall_depth[0] = 1.0;
  r.wall_depth[2] = 0.04;
  KekkaTexts t = fill_kekka_pages(r);
  EXPECT_EQ(t.lblZen[1], "1234.6");
  EXPECT_EQ(t.lblZen[3], "1.000");
  // The pattern keeps a zero before the point: 0.04 rounds to "0.0", neither ".0" nor an empty
  // text.
  r.wall_trials[0].values[1][0] = 0.04;
  EXPECT_EQ(fill_kekka_pages(r).lblZen[1], "0.0");
}

}  // namespace
}  // namespace kpz
