// ANCPRINT's whole run in a scratch work folder: the tie-member page and the wale
// page by state, mode and member, the numbers of a hand-worked file, and the
// files it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/textio.h"
#include "reports/ancprint/anchorage_report.h"
#include "tests/reports/ancprint/sik_fixture.h"
#include "tests/support/engine_harness.h"
#include "tests/support/report_lint.h"

namespace kpz::report::anchorage {
namespace {

using test::ancprint::Shape;
using test::ancprint::WaleShape;
using Lines = std::vector<std::string>;

class AnchorageRun : public testing::Test {
 protected:
  test::EngineOutcome run(const std::string& sik_bytes, bool trial = false, bool kokensw = true) {
    if (kokensw) std::ofstream(folder_ / "KOKENSW.DAT", std::ios::binary) << "$ 桁数\r\n1\r\n";
    std::ofstream(folder_ / "HIKAE.SIK", std::ios::binary) << sik_bytes;
    if (trial) std::ofstream(folder_ / "KH_TRIAL.DAT") << "";
    return folder_.run("", [] { make_anchorage_report(); });
  }
  Lines page(const std::string& name) const { return read_text_lines(folder_ / name).value_or(Lines{"<missing>"}); }
  bool has(const std::string& name, const std::string& line) const {
    const Lines lines = page(name);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  long count(const std::string& name, const std::string& line) const {
    const Lines lines = page(name);
    return std::count(lines.begin(), lines.end(), line);
  }
  test::EngineFolder folder_;
};

// The numbers worked by hand in sik_fixture.h stand on the pages with their verdicts.
TEST_F(AnchorageRun, HandWorkedTieRodAndWaleNumbersArePrinted) {
  ASSERT_EQ(run(test::ancprint::sik_file({})).exit_code, 0);
  const std::string tie = "RPTQ3010.PDT", wale = "RPTQ3020.PDT";
  EXPECT_EQ(page(tie)[0], "タイロッドの検討");
  for (const char* line : {"$M0 タイロッドの検討", "$0  THGANMA1.PFM", "00  1.00", "02  2.50", "01  1.00", "03  1.67",
                           "00  高張力鋼490", "03   325.0", "$R  17", "04   248.294", "04   386.786", "00   155.184",
                           "02   1.600", "$R  20", "03   51.31", "03   52.30", "07   55", "$R  28", "02   2206.18",
                           "04     281.4", "04     292.8", "$0  TAIRODFS.PFM", "03  0.020", "04   50.0", "05   2.00"})
    EXPECT_TRUE(has(tie, line)) << line;
  EXPECT_EQ(count(tie, "07  OK"), 2);
  EXPECT_EQ(count(tie, "05   ≦ "), 2);
  for (const char* line : {"$M1 前面矢板側の最大曲げモーメント", "97   10 ", "00   248.294", "02    39.727",
                           "02    61.886", "$0  HROKSMDS.PFM", "00  2[200×80×7.5×11.0", "01  SS400",
                           "$2  HROKSFSK.PFM", "02   153.7", "05   215.8", "05   225.5", "06  235.0", "09  1.67",
                           "$M1 控え工側の応力度"})
    EXPECT_TRUE(has(wale, line)) << line;
  EXPECT_EQ(count(wale, "08  OK"), 4);
}

TEST_F(AnchorageRun, StressAtTheDesignYieldStrengthPassesAndAboveItFails) {
  const struct {
    double stress;
    const char* sign;
    const char* verdict;
  } cases[] = {{325.0, "05   ≦ ", "07  OK"}, {325.1, "05   ＞ ", "07  OUT"}};
  for (const auto& c : cases) {
    Shape shape;
    shape.states = 1;
    ASSERT_EQ(run(test::ancprint::crlf(test::ancprint::header(shape) + test::ancprint::tie_rod(shape, c.stress) +
                                       test::ancprint::wale(shape, {1, 0, 10, 235.0}, true) +
                                       test::ancprint::wale(shape, {1, 0, 10, 235.1}, false)))
                  .exit_code,
              0);
    EXPECT_TRUE(has("RPTQ3010.PDT", c.sign)) << c.stress;
    EXPECT_TRUE(has("RPTQ3010.PDT", c.verdict)) << c.stress;
    EXPECT_EQ(count("RPTQ3020.PDT", "08  OK"), 1);
    EXPECT_EQ(count("RPTQ3020.PDT", "08  OUT"), 1);
    EXPECT_TRUE(has("RPTQ3020.PDT", "07   ＞ "));
  }
}

// Forms by states, traction in the record, trial mode and member kind.
TEST_F(AnchorageRun, FormsFollowStatesTractionAndTrialMode) {
  const struct {
    Shape shape;
    bool trial;
    const char* factor_form;
    long state_forms;  // TAIROD2 or TAIWIRE1
    std::vector<const char*> lines;
  } cases[] = {
      {{2, 0}, false, "$0  THGANMA1.PFM", 2, {"$R  17", "$R  20", "$R  28"}},
      {{1, 0}, false, "$0  THGANMA2.PFM", 1, {"$R  14", "$R  14", "$R  23"}},
      {{1, 1, 0}, false, "$0  THGANMA4.PFM", 2, {"04  1.00", "05  1.67", "$0  TAIZAI2A.PFM", "01   150.000", "05    4"}},
      {{2, 1, 1}, false, "$0  THGANMA3.PFM", 3, {"$R  20", "$R  26", "$R  33", "99  (変動状態-けん引力)"}},
      {{2, 0}, true, "$0  THGANMA1.PFM", 1, {"00  ─", "02  ─", "$R  14", "$R  23"}},
      {{2, 0, 0, 2}, false, "$0  THGANMA1.PFM", 2, {"99  γ$STy$Z", "98  引張降伏荷重", "$R  8", "01  TB-30               "}},
      {{2, 1, 0, 3}, true, "$0  THGANMA3.PFM", 2, {"$M0 タイケーブルの検討", "$R  5", "06   ≦ ", "08  OK"}},
  };
  for (const auto& c : cases) {
    for (const char* name : {"RPTQ3010.PDT", "RPTQ3020.PDT", "KH_TRIAL.DAT"}) std::filesystem::remove(folder_ / name);
    ASSERT_EQ(run(test::ancprint::sik_file(c.shape), c.trial).exit_code, 0);
    const std::string tie = "RPTQ3010.PDT";
    EXPECT_TRUE(has(tie, c.factor_form)) << c.factor_form;
    const bool rod = c.shape.tie_kind == 1;
    EXPECT_EQ(count(tie, rod ? "$0  TAIROD2.PFM" : "$0  TAIWIRE1.PFM"), c.state_forms) << c.factor_form;
    EXPECT_EQ(count(tie, rod ? "$0  TAIROD6.PFM" : "$0  TAIZAI4.PFM"), c.state_forms) << c.factor_form;
    EXPECT_EQ(count("RPTQ3020.PDT", "$2  HROKS4.PFM"), 2 * c.state_forms) << c.factor_form;
    EXPECT_EQ(has(tie, "99  (永続状態)"), !c.trial);
    for (const char* line : c.lines) EXPECT_TRUE(has(tie, line)) << c.factor_form << ": " << line;
  }
}

TEST_F(AnchorageRun, CorrosionFormsOfRiverAndPortModes) {
  Shape river;
  river.calc_mode = 1;
  ASSERT_EQ(run(test::ancprint::sik_file(river)).exit_code, 0);
  EXPECT_TRUE(has("RPTQ3010.PDT", "$0  TAIRODFK.PFM"));
  EXPECT_TRUE(has("RPTQ3010.PDT", "03   0.50"));
  EXPECT_TRUE(has("RPTQ3020.PDT", "$2  HROKSFS1.PFM"));
  EXPECT_TRUE(has("RPTQ3020.PDT", "03   1.25"));  // the front wall's own allowance
  EXPECT_TRUE(has("RPTQ3020.PDT", "03   1.50"));  // the anchorage's
  Shape none;
  none.corrosion = 0;
  ASSERT_EQ(run(test::ancprint::sik_file(none, {1, 0, 10, 215.8, 0}, {1, 0, 10, 215.8, 0})).exit_code, 0);
  for (const char* form : {"$0  TAIRODFS.PFM", "$0  TAIRODFK.PFM"}) EXPECT_FALSE(has("RPTQ3010.PDT", form));
  for (const char* form : {"$2  HROKSFSK.PFM", "$2  HROKSFS1.PFM"}) EXPECT_FALSE(has("RPTQ3020.PDT", form));
}

TEST_F(AnchorageRun, WaleSidesSectionsAndDivisors) {
  // No wale on either side: the one ETCMDS line.
  ASSERT_EQ(run(test::ancprint::sik_file({}, {0}, {0})).exit_code, 0);
  EXPECT_EQ(page("RPTQ3020.PDT"), (Lines{"腹起こしの検討", page("RPTQ3020.PDT")[1], "$M0 腹起こしの検討", "$0  1行.PFM",
                                         "$0  ETCMDS.PFM", "99    腹おこし材の検討は行わない。"}));
  // Anchorage side only, a user section with a corrosion allowance that does not apply.
  ASSERT_EQ(run(test::ancprint::sik_file({}, {0}, {1, 1, 9.0, 120.0, 2.0, "ユーザー 断面"})).exit_code, 0);
  const std::string wale = "RPTQ3020.PDT";
  EXPECT_TRUE(has(wale, "$0  THGANMA1.PFM"));
  EXPECT_FALSE(has(wale, "$M1 前面矢板側の最大曲げモーメント"));
  for (const char* line : {"$M1 控え工側の最大曲げモーメント", "97  9.00", "$0  HROKSMDT.PFM", "00  ユーザー 断面",
                           "$2  HROKS5.PFM", "$2  HROKS6.PFM"})
    EXPECT_TRUE(has(wale, line)) << line;
  for (const char* line : {"01  SS400", "$2  HROKSFSK.PFM", "$2  HROKS3.PFM", "$2  HROKS4.PFM"})
    EXPECT_FALSE(has(wale, line)) << line;
  ASSERT_EQ(run(test::ancprint::sik_file({}, {1, 0, 10.0005}, {1, 0, 8.0})).exit_code, 0);
  EXPECT_EQ(count(wale, "97   10 "), 3);
  EXPECT_EQ(count(wale, "97    8 "), 3);
}

// An anchor slab's HIKAE.SIK holds its tie-length blocks between the header and
// the tie block: the pages still show the hand-worked tie and wale numbers, and a
// file that ends inside those blocks ends with the shortage box.
TEST_F(AnchorageRun, TieLengthBlocksBeforeTheTieBlockAreReadPast) {
  test::ancprint::Shape shape{};
  shape.anchorage_type = 1;
  const std::string blocks =
      "$ タイ材長さ用主働側土層データ\n3 0 0 15.000000 0.000000\n1 0.000000 0.000000 3.000000 1.200000\n"
      "1.800000 10.000000 10.000000\n-999 -9999.9\n$ タイ材長さ用受働側土層データ\n3 0 0 -15.000000 0.000000\n";
  const std::string whole =
      test::ancprint::sik_file(shape, {}, {}, test::ancprint::distance_blocks(shape, {21.5, 24.25, 0}, 24.5));
  ASSERT_EQ(run(whole).exit_code, 0);
  // T = B R = 1.600 x 155.184 = 248.294 kN; d = 2 sqrt(2.50 x 248294 / (pi 325.0)) + 2.00 = 51.31 mm.
  for (const char* line : {"04   248.294", "00   155.184", "02   1.600", "03   51.31", "07   55", "04     281.4"})
    EXPECT_TRUE(has("RPTQ3010.PDT", line)) << line;
  EXPECT_EQ(count("RPTQ3010.PDT", "07  OK"), 2);
  EXPECT_TRUE(has("RPTQ3020.PDT", "02    39.727"));
  EXPECT_EQ(count("RPTQ3020.PDT", "08  OK"), 4);

  std::filesystem::remove(folder_ / "RPTQ3010.PDT");
  std::filesystem::remove(folder_ / "RPTQ3020.PDT");
  const test::EngineOutcome cut = run(test::ancprint::crlf(test::ancprint::header(shape) + blocks));
  EXPECT_EQ(cut.exit_code, 1);
  ASSERT_EQ(cut.boxes.size(), 1u);
  EXPECT_NE(cut.boxes[0].find("(ERROR)-報告書データファイル(HIKAE.SIK)のデータが不足しています."), std::string::npos)
      << cut.boxes[0];
  EXPECT_FALSE(std::filesystem::exists(folder_ / "RPTQ3010.PDT"));
}

TEST_F(AnchorageRun, MissingAndCutFilesEndWithTheBoxAndNoPage) {
  const std::string whole = test::ancprint::sik_file({});
  const auto cut_before_last_wale = whole.substr(0, whole.rfind("2[200"));
  const struct {
    std::string sik;
    bool kokensw;
    const char* text;
  } cases[] = {
      {whole, false, "(ERROR)-KOKENSW.DATが検索できません."},
      {cut_before_last_wale, true, "(ERROR)-報告書データファイル(HIKAE.SIK)のデータが不足しています."},
      {whole.substr(0, whole.size() / 2), true, "(ERROR)-報告書データファイル(HIKAE.SIK)のデータが不足しています."},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(folder_ / "KOKENSW.DAT");
    const test::EngineOutcome outcome = run(c.sik, false, c.kokensw);
    EXPECT_EQ(outcome.exit_code, 1);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_NE(outcome.boxes[0].find(c.text), std::string::npos) << outcome.boxes[0];
    EXPECT_FALSE(std::filesystem::exists(folder_ / "RPTQ3010.PDT"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "RPTQ3020.PDT"));
  }
  std::ofstream(folder_ / "KOKENSW.DAT") << "1\n";
  std::filesystem::remove(folder_ / "HIKAE.SIK");
  const test::EngineOutcome outcome = folder_.run("", [] { make_anchorage_report(); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("(HIKAE.SIK)がオープンできません."), std::string::npos) << outcome.boxes[0];
}

// HIKAE writes the distance blocks of an anchor slab, and of coupled piles whose
// tie length follows the failure planes, between the header and the tie block:
// the tie and wale pages still carry the hand-worked numbers. Coupled piles and
// sheet piles without those blocks go straight to the tie block.
TEST_F(AnchorageRun, TieAndWalePagesAfterTheDistanceBlocks) {
  const struct {
    Shape shape;
    bool distance;
  } cases[] = {{{2, 0, 0, 1, 0, 3, 1}, true},
               {{1, 1, 1, 1, 0, 3, 1}, true},
               {{2, 0, 0, 1, 0, 3, 2}, true},
               {{2, 0, 0, 1, 0, 3, 2}, false},
               {{2, 0, 0, 1, 0, 3, 0}, true},
               {{2, 0, 0, 1, 0, 3, 0}, false}};
  for (const auto& c : cases) {
    const std::string before =
        c.distance ? test::ancprint::distance_blocks(c.shape, {21.5, 24.25, 22.0}, 24.5) : std::string();
    const test::EngineOutcome outcome = run(test::ancprint::sik_file(c.shape, {}, {}, before));
    ASSERT_EQ(outcome.exit_code, 0) << c.shape.anchorage_type;
    EXPECT_TRUE(outcome.boxes.empty());
    for (const char* line : {"04   248.294", "03   51.31", "07   55", "04     281.4"})
      EXPECT_TRUE(has("RPTQ3010.PDT", line)) << line;
    for (const char* line : {"02    39.727", "05   215.8"}) EXPECT_TRUE(has("RPTQ3020.PDT", line)) << line;
  }
}

// Blocks out of step with the header (a block where none belongs, or distance
// blocks missing where they belong) are refused with the box, never printed as numbers.
TEST_F(AnchorageRun, TieBlockOutOfPlaceEndsWithTheBox) {
  const Shape sheet_piles{2, 0, 0, 1, 0, 3, 0}, slab{2, 0, 0, 1, 0, 3, 1};
  const std::string extra = test::ancprint::distance_blocks(slab, {21.5, 24.25, 0}, 24.5);
  const std::string cases[] = {
      test::ancprint::sik_file(sheet_piles, {}, {}, test::ancprint::crlf("$ タイ材長さ用データ\n")),
      test::ancprint::sik_file(slab),
      test::ancprint::sik_file(Shape{1, 0, 0, 1, 0, 3, 1}, {}, {}, extra),  // one state, blocks of two
  };
  for (const std::string& sik : cases) {
    std::filesystem::remove(folder_ / "RPTQ3010.PDT");
    const test::EngineOutcome outcome = run(sik);
    EXPECT_EQ(outcome.exit_code, 1);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_NE(outcome.boxes[0].find("(ERROR)-報告書データファイル(HIKAE.SIK)"), std::string::npos) << outcome.boxes[0];
    EXPECT_FALSE(std::filesystem::exists(folder_ / "RPTQ3010.PDT"));
  }
}

// The whole run over fixtures of every anchorage type: the anchor slab's chapter,
// the distance pages of every state read, the decision
// page, then the tie and wale pages; every page passes the report lint.
TEST_F(AnchorageRun, AnchorageAndDistancePagesOfEveryType) {
  const struct {
    Shape shape;
    bool slab_blocks, trial;
    std::vector<std::string> pages, absent;
  } cases[] = {
      {{2, 1, 1, 1, 0, 3, 1}, true, false,
       {"RPTQ3030.PDT", "RPTQ3040.PDT", "RPTQ3050.PDT", "RPTQ3060.PDT", "RPTQ3070.PDT", "TAI_ZIT0.PZK", "TAI_ZIT1.PZK",
        "TAI_ZIT2.PZK", "RPTQ3010.PDT", "RPTQ3020.PDT"},
       {"KH_TRIAL.TMP"}},
      {{1, 0, 0, 1, 0, 3, 1}, true, false, {"RPTQ3030.PDT", "RPTQ3040.PDT", "RPTQ3070.PDT"}, {"RPTQ3050.PDT"}},
      {{2, 0, 0, 4, 0, 3, 1}, true, true, {"RPTQ3030.PDT", "KH_TRIAL.TMP", "RPTQ3050.PDT", "RPTQ3070.PDT"},
       {"RPTQ3040.PDT"}},
      {{1, 0, 0, 1, 0, 3, 0}, false, false, {"RPTQ3040.PDT", "TAI_ZIT0.PZK", "RPTQ3070.PDT"},
       {"RPTQ3030.PDT", "RPTQ3050.PDT"}},
      {{2, 0, 0, 1, 0, 3, 2}, false, false, {"RPTQ3040.PDT", "RPTQ3050.PDT", "RPTQ3070.PDT"}, {"RPTQ3060.PDT"}},
  };
  for (const auto& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
      if (entry.path().extension() == ".PDT" || entry.path().extension() == ".PZK" ||
          entry.path().extension() == ".TMP" || entry.path().filename() == "KH_TRIAL.DAT")
        std::filesystem::remove(entry.path());
    // An anchor slab's own blocks come with its distance blocks.
    const std::string before = test::ancprint::distance_blocks(c.shape, {21.5, 24.25, 22.0}, 24.5);
    const test::EngineOutcome outcome = run(test::ancprint::sik_file(c.shape, {}, {}, before), c.trial);
    ASSERT_EQ(outcome.exit_code, 0) << c.shape.anchorage_type;
    for (const auto& name : c.pages) EXPECT_TRUE(std::filesystem::exists(folder_ / name)) << name;
    for (const auto& name : c.absent) EXPECT_FALSE(std::filesystem::exists(folder_ / name)) << name;
    EXPECT_TRUE(has("RPTQ3070.PDT", "04    24.500"));
    if (c.shape.tie_kind == 1) {
      EXPECT_TRUE(has("RPTQ3010.PDT", "04   248.294"));
    }
    if (c.slab_blocks) {
      const int states = (c.trial ? 0 : 1) + (c.shape.states == 2 ? 1 : 0) +
                         (c.shape.traction == 1 && c.shape.traction_anchor == 1 ? 1 : 0);
      EXPECT_EQ(count("RPTQ3030.PDT", "06  OK"), states);
      EXPECT_TRUE(has("RPTQ3030.PDT", "01   1/2"));
    }
    test::LintSources sources = test::installed_lint_sources();
    std::vector<std::string> problems;
    sources.optional_markers = test::read_optional_markers(
        std::filesystem::path(KPZ_SOURCE_DIR) / "tests/reports/optional_markers.txt", problems);
    EXPECT_EQ(test::lint_report_folder(folder_.path(), sources), problems) << c.shape.anchorage_type;
  }
}

TEST_F(AnchorageRun, PagesPassTheReportLint) {
  const struct {
    Shape shape;
    WaleShape front, back;
  } cases[] = {{{2, 1, 1}, {}, {1, 1, 9}}, {{1, 0, 0, 2}, {}, {}}, {{2, 0, 0, 4, 1}, {0}, {0}}};
  for (const auto& c : cases) {
    ASSERT_EQ(run(test::ancprint::sik_file(c.shape, c.front, c.back)).exit_code, 0);
    test::LintSources sources = test::installed_lint_sources();
    std::vector<std::string> problems;
    sources.optional_markers = test::read_optional_markers(
        std::filesystem::path(KPZ_SOURCE_DIR) / "tests/reports/optional_markers.txt", problems);
    EXPECT_EQ(test::lint_report_folder(folder_.path(), sources), problems);
  }
}

// The keep-together counts of the tie page: the base counts in trial mode, the
// base plus one state's lines for state 1 and for traction otherwise. A trial run
// with one situation and no traction prints no state row at all, yet keeps the
// base counts; the lint then finds exactly those counts longer than their lines.
// Every other page of every combination passes the lint.
TEST_F(AnchorageRun, TiePageKeepCountsFollowTheStateRowsInEveryMode) {
  const struct {
    int tie_kind, states, traction;
    bool trial;
    Lines keeps;  // rods: tension, diameter, stress; other members: tension, yield load
  } cases[] = {
      {1, 1, 0, true, {"$R  14", "$R  14", "$R  23"}},  // no state row follows, the base is kept
      {1, 1, 1, true, {"$R  14", "$R  14", "$R  23"}},
      {1, 2, 0, true, {"$R  14", "$R  14", "$R  23"}},
      {1, 2, 1, true, {"$R  14", "$R  14", "$R  23"}},
      {1, 1, 0, false, {"$R  14", "$R  14", "$R  23"}},
      {1, 1, 1, false, {"$R  17", "$R  20", "$R  28"}},
      {1, 2, 0, false, {"$R  17", "$R  20", "$R  28"}},
      {1, 2, 1, false, {"$R  20", "$R  26", "$R  33"}},
      {2, 1, 0, true, {"$R  14", "$R  5"}},
      {2, 1, 1, true, {"$R  14", "$R  5"}},
      {3, 2, 0, true, {"$R  14", "$R  5"}},
      {4, 2, 1, true, {"$R  14", "$R  5"}},
      {2, 1, 0, false, {"$R  14", "$R  5"}},
      {3, 1, 1, false, {"$R  17", "$R  8"}},
      {4, 2, 0, false, {"$R  17", "$R  8"}},
      {2, 2, 1, false, {"$R  20", "$R  11"}},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.tie_kind) + " " + std::to_string(c.states) + " " +
                              std::to_string(c.traction) + (c.trial ? " trial" : "");
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
      if (entry.path().filename().string().starts_with("RPTQ")) std::filesystem::remove(entry.path());
    std::filesystem::remove(folder_ / "KH_TRIAL.DAT");
    Shape shape;
    shape.tie_kind = c.tie_kind;
    shape.states = c.states;
    shape.traction = shape.traction_anchor = c.traction;
    ASSERT_EQ(run(test::ancprint::sik_file(shape), c.trial).exit_code, 0) << label;
    Lines keeps;
    for (const std::string& line : page("RPTQ3010.PDT"))
      if (line.starts_with("$R")) keeps.push_back(line);
    EXPECT_EQ(keeps, c.keeps) << label;
    test::LintSources sources = test::installed_lint_sources();
    std::vector<std::string> problems;
    sources.optional_markers = test::read_optional_markers(
        std::filesystem::path(KPZ_SOURCE_DIR) / "tests/reports/optional_markers.txt", problems);
    std::vector<std::string> found = test::lint_report_folder(folder_.path(), sources);
    if (c.trial && c.states == 1 && c.traction == 0) {
      // Only the tie page's keep counts, each over a section without state rows.
      const auto tie_keep = [](const std::string& p) {
        return p.find("RPTQ3010.PDT") != std::string::npos && p.find("keeps more lines") != std::string::npos;
      };
      EXPECT_EQ(std::count_if(found.begin(), found.end(), tie_keep), static_cast<long>(c.keeps.size())) << label;
      found.erase(std::remove_if(found.begin(), found.end(), tie_keep), found.end());
    }
    EXPECT_EQ(found, problems) << label;
  }
}

}  // namespace
}  // namespace kpz::report::anchorage
