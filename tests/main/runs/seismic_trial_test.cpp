// The seismic-coefficient trials without windows: the steps from the
// thousandths, the tables' cells by project, the readings of the engines'
// result files (fresh at every step), the proposed model's design values by
// hand, and the loop with in-process stand-ins leaving per-step result files.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "main/catalogues/gamma.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/runs/cal_dat.h"
#include "main/runs/seismic_trial.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

namespace kpz::test {
namespace {

using Lines = std::vector<std::string>;

// An ASSERT needs a function returning void, and it leaves this helper but not the calling test.
// The streamed file name tells which of the many step files could not be written.
void write(const std::filesystem::path& file, const Lines& lines) {
  ASSERT_EQ(write_text_lines(file, lines), "") << file;
}
// A file that cannot be read becomes an empty list, so a missing table fails a line count and
// there is no access to an empty optional.
Lines lines_of(const std::filesystem::path& file) { return read_text_lines(file).value_or(Lines{}); }

// ---- steps ------------------------------------------------------------------

TEST(SeismicTrialSteps, CountFollowsTheThousandthsAndCoefficientsAccumulateAsEntered) {
  // The number of steps comes from whole thousandths: from 10 to 25 with pitch 10 the steps are 10
  // and 20. The coefficients are compared exactly, so the noise of repeated addition must not
  // remain in them. An empty range is not an error but gives an empty list. Halves go to the even
  // neighbour, 12.5 to 12 and 22.5 to 22, while the first coefficient keeps its entered four
  // decimals.
  struct Case {
    const char* what;
    TrialRange range;
    std::vector<double> coefficients;
  } cases[] = {
      {"initial texts", {0.010, 0.250, 0.010},
       {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.10, 0.11, 0.12, 0.13,
        0.14, 0.15, 0.16, 0.17, 0.18, 0.19, 0.20, 0.21, 0.22, 0.23, 0.24, 0.25}},
      {"start equal to end", {0.150, 0.150, 0.010}, {0.15}},
      {"end below start", {0.200, 0.100, 0.010}, {}},
      {"two steps, the end between", {0.010, 0.025, 0.010}, {0.01, 0.02}},
      {"negative pitch counts down", {0.050, 0.030, -0.010}, {0.05, 0.04, 0.03}},
      {"negative pitch, end above start", {0.030, 0.050, -0.010}, {}},
      // 12.5 thousandths go to 12: steps at 12, 22, 32 (end 40); 0.0225 rounds to 0.022.
      {"start with four decimals", {0.0125, 0.040, 0.010}, {0.0125, 0.022, 0.032}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(trial_range_refusal(c.range)) << c.what;
    EXPECT_EQ(trial_coefficients(c.range), c.coefficients) << c.what;
  }
}

TEST(SeismicTrialSteps, RangesThatCannotRunAreRefused) {
  // A refusal has to come before the loop starts, because a pitch of 0 thousandths would not move
  // the counter and a large value would not fit 16 bits. The third range is refused for its zero
  // pitch although its end lies below its start. In the last one the counter goes 32700, 32750 and
  // then 32800, which is above 32767, so the step after the last valid one counts too.
  const TrialRange refused[] = {
      {0.010, 0.250, 0.000},   // the loop would never end
      {0.010, 0.250, 0.0004},  // rounds to 0 thousandths
      {0.300, 0.100, 0.000},
      {40.0, 41.0, 0.010},     // beyond the 16-bit thousandths
      {0.010, -33.0, -0.010},
      {0.010, 0.250, 33.0},
      {32.700, 32.767, 0.050},  // the counter passes 32767 after the second step
  };
  for (const auto& r : refused) EXPECT_TRUE(trial_range_refusal(r)) << r.start << " " << r.end << " " << r.pitch;
  EXPECT_FALSE(trial_range_refusal({32.600, 32.700, 0.050}));  // the counter ends at 32750
}

// Bare numbers of at most 15 significant digits: the binary noise of a sum is not
// the engineer's number. The zero before the point stays, as the table has it.
TEST(SeismicTrialCells, NumbersAreTheShortestTextOfFifteenDigits) {
  // The cases fix where the form changes. 1e14 has 15 digits and stays plain, while 1.5e15 would
  // need 16 and goes to an exponent. At the small end 0.0001 stays plain and 0.00001234 does not.
  // Negative zero loses its sign. The zero before the point is kept here, unlike in the conditions
  // files with their " .5 ".
  const std::pair<double, const char*> cases[] = {
      {8.966000000000001, "8.966"},
      {0.1 + 0.2, "0.3"},
      {0.11, "0.11"},
      {0.25, "0.25"},
      {-0.5, "-0.5"},
      {-3.304, "-3.304"},
      {2323.4, "2323.4"},
      {240.0, "240"},
      {-12, "-12"},
      {0.0, "0"},
      {-0.0, "0"},
      {1.0 / 3.0, "0.333333333333333"},
      {123456789.123456789, "123456789.123457"},
      {1e14, "100000000000000"},
      {1.5e15, "1.5E+15"},
      {0.0001, "0.0001"},
      {0.00001234, "1.234E-05"},
      {-0.00001234, "-1.234E-05"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(shortest_decimal(value), text) << text;
  // Text cells are quoted and number cells are bare. An empty text still prints as a pair of
  // quotes, so the cell keeps its place in the row.
  EXPECT_EQ(csv_line({text_cell("設計震度"), number_cell(0.11), number_cell(8.966000000000001), text_cell("")}),
            "\"設計震度\",0.11,8.966,\"\"");
}

// ---- tables -------------------------------------------------------------------

DesignData project(int method, int type, int wale0, int wale1) {
  // The first argument is 0 for free earth support, 1 for the deflection curve and 2 for Rowe. The
  // second is 0 for an anchor sheet pile or straight pile, 2 for coupled piles, and 1 or 3 for an
  // anchor slab. The last two switch on the wale at the front wall and the one at the anchorage.
  // The tie starts as a rod, so a test for another member must change it afterwards.
  DesignData d;
  d.SekkeiJk.embedment_method = static_cast<std::int16_t>(method);
  d.SekkeiJk.anchorage_type = static_cast<std::int16_t>(type);
  d.TaiJk.wale_present = {static_cast<std::int16_t>(wale0), static_cast<std::int16_t>(wale1), 0};
  d.TaiJk.tie_type = TaiJkRecord::kTieRod;
  return d;
}

// The columns depend on the project. The deflection curve drops the ratio column after the front
// wall's verdict, each wale present adds a value and a verdict, and the anchorage type decides the
// tail. The three rows must keep the same columns, so a change to one needs the same change in the
// others. The raw strings use a ~ delimiter because a cell such as γa(APd+EAd) ends in a bracket
// and a quote, which would close a plain raw string.
TEST(SeismicTrialTable, HeaderRowsByEmbedmentMethodWalesAndAnchorageType) {
  struct Case {
    const char* what;
    DesignData data;
    Lines rows;
  } cases[] = {
      {"free earth support, both wales, anchor sheet pile",
       project(0, 0, 1, 1),
       {R"~("","前面矢板","","","タイ材","","腹おこし材","","","","控え工（控え矢板・直杭）")~",
        R"~("","","","","","","前面矢板側","","控え工側","","")~",
        R"~("設計震度","応力度","判定","耐力作用比","応力度","判定","応力度","判定","応力度","判定","応力度","判定","変位量","計算根入れ長","lm1/2","決定根入れ長","長杭判定")~"}},
      {"deflection curve, no wale, anchor slab",
       project(1, 1, 0, 0),
       {R"~("","前面矢板","","タイ材","","控え工（控え版）")~", R"~("","","","","","")~",
        R"~("設計震度","応力度","判定","応力度","判定","EPd","γa(APd+EAd)")~"}},
      {"Rowe, anchorage-side wale, not a long pile",
       project(2, 3, 0, 1),
       {R"~("","前面矢板","","","タイ材","","腹おこし材","","控え工（控え版）")~",
        R"~("","","","","","","控え工側","","")~",
        R"~("設計震度","応力度","判定","耐力作用比","応力度","判定","応力度","判定","EPd","γa(APd+EAd)")~"}},
      {"front-wall wale, coupled piles",
       project(0, 2, 1, 0),
       {R"~("","前面矢板","","","タイ材","","腹おこし材","","控え工（控え組杭）","","支持力","","","","負の周面摩擦力")~",
        R"~("","","","","","","前面矢板側","","押し込み杭","引き抜き杭","押し込み杭","","引き抜き杭","")~",
        R"~("設計震度","応力度","判定","耐力作用比","応力度","判定","応力度","判定","応力度","応力度","γaRtd","軸力+杭自重","γaRtd","軸力","Rad","γRpＲpk - Ｒnf,maxd","γσfσfkＡe - Ｒnf,maxd")~"}},
  };
  for (const Case& c : cases) {
    const auto rows = trial_header_rows(c.data);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(csv_line(rows[i]), c.rows[i]) << c.what << " row " << i + 1;
  }
  // PC sheet piles report the maximum moment; other tie members their yield load.
  DesignData pc = project(0, 0, 0, 0);
  // Modes 5 and 4 are taken as PC sections, so the stress caption becomes Mmax for the front wall
  // and the anchor pile. The cable changes the tie caption from stress to yield load. The number
  // of columns stays the same.
  pc.YaitaJk.section_mode = 5;
  pc.HikaeJk.section_mode = 4;
  pc.TaiJk.tie_type = TaiJkRecord::kTieCable;
  EXPECT_EQ(
      csv_line(trial_header_rows(pc)[2]),
      R"~("設計震度","Mmax","判定","耐力作用比","降伏荷重","判定","Mmax","判定","変位量","計算根入れ長","lm1/2","決定根入れ長","長杭判定")~");
}

// The result files of one step, their numbers moved by the step so that a
// reading left from an earlier step shows.
struct StepFiles {
  double k = 1;  // the step's scale
  bool coupled_negative_friction = true;
  void write_for(const std::filesystem::path& work, const DesignData& d) const {
    auto n = [&](double v) { return shortest_decimal(v * k); };
    // The wanted ratio is the second number, and the 1.99 before it is there to show a reader that
    // takes the first.
    write(work / "KH_TFSDT.DAT", {"1.990000 " + n(1.28)});
    // The first ZSGM2 record carries 999 as a decoy. The table must show 862.8, which comes from
    // the last record of that name. T_TA2 in the tie file is doubled for the same reason.
    write(work / "NEIRE.TRL", {"TRLSW,2", "ZDNMN,0,306,\"SP-Ⅱ\"", "ZSGM2,1," + n(999) + ",1", "ZSGM2," + n(634.776) +
                                                                                          "," + n(862.8) + ",295.0"});
    Lines hikae = {"HKESW,0,1"};
    Lines taihara = {"T_ELM,25,415.48", "T_TA2,1,1,1,1,1", "T_TA2,386.786," + n(1554.7) + ",325.0,325.0,0.0",
                     "RSGM2,0,61.886," + n(389.0) + ",235.0", "RSGM2,1,61.886," + n(300.5) + ",235.0"};
    const int type = d.SekkeiJk.anchorage_type;
    if (type == 0) {
      hikae.push_back("HSGM2," + n(104.895) + "," + n(170.5) + ",295.0," + n(1.799) + ",0.000");
      // The calculated embedment is the distance between the third and the second number, 1.000 +
      // 3.304 = 4.304 at k = 1 and 1.000 + 6.608 = 7.608 at k = 2. The last number is the decided
      // embedment before the part above the tie is taken off.
      hikae.push_back("HNEIR,-3.304," + n(-3.304) + ",1.000," + n(6));
      write(work / "KH_HFSDT.DAT", {"1.000000", n(2.2535)});
    } else if (type == 2) {
      // The two HSGM2 records differ by position alone, the front pile first and the rear pile
      // second. Their order gives the order of the cells 84.7 and 99.2.
      hikae.push_back("HSGM2," + n(520.692) + "," + n(84.7) + ",235.0,0.050," + n(0.79));
      hikae.push_back("HSGM2," + n(-263.548) + "," + n(99.2) + ",235.0,0.050," + n(0.81));
      // The third value of HSJSW says whether negative friction was checked. With 1 an HNEGA
      // record has to follow, and with 0 there is none and the row ends in one empty text.
      hikae.push_back("HSJSW,1,1," + std::string(coupled_negative_friction ? "1" : "0"));
      hikae.push_back("HSIJ2," + n(551.928) + "," + n(2991.4) + "," + n(263.548) + "," + n(699.8));
      if (coupled_negative_friction) hikae.push_back("HNEGA," + n(353.1) + "," + n(2474.4) + ",353.1," + n(3696.8));
      write(work / "KH_HFSDT.DAT", {"2923", "2923", "0.02029", "0.02029", n(145.979), n(220.835)});
    } else {
      hikae.push_back("HBNF2," + n(511.946) + "," + n(532.142));
    }
    write(work / "HIKAE.TRL", hikae);
    write(work / "TAIHARA.TRL", taihara);
  }
};

// The cases share one folder, so the second reads files written over those of the first. A value
// kept from before would stay at the scale of 1 in a row where the readings are doubled. The row
// must also have as many cells as the third header row, which ties the two builders together.
TEST(SeismicTrialTable, DataRowsTakeEachReadingOfTheStep) {
  ScratchFolder work;
  struct Case {
    const char* what;
    DesignData data;
    double k;
    std::string row;
  } cases[] = {
      {"anchor sheet pile, both wales, decided embedment short of lm1/2", project(0, 0, 1, 1), 1,
       "0.15,862.8,\"OUT\",1.28,1554.7,\"OUT\",389,\"OUT\",300.5,\"OUT\",170.5,\"OK\",1.799,4.304,2.2535,6,\"みなし得る\""},
      {"the next step's files", project(0, 0, 1, 1), 2,
       "0.15,1725.6,\"OUT\",2.56,3109.4,\"OUT\",778,\"OUT\",601,\"OUT\",341,\"OUT\",3.598,7.608,4.507,12,\"みなし得る\""},
      {"deflection curve, anchor slab", project(1, 1, 0, 0), 1, "0.15,862.8,\"OUT\",1554.7,\"OUT\",511.946,532.142"},
      {"coupled piles with negative friction", project(2, 2, 0, 1), 1,
       "0.15,862.8,\"OUT\",1.28,1554.7,\"OUT\",300.5,\"OUT\",84.7,99.2,2991.4,551.928,699.8,263.548,353.1,2474.4,3696.8"},
  };
  for (const Case& c : cases) {
    StepFiles{c.k}.write_for(work.path(), c.data);
    TrialReadings r;
    ASSERT_EQ(read_trial_results(work.path(), c.data, r), "") << c.what;
    const TrialRow row = trial_data_row(c.data, 0.15, r);
    EXPECT_EQ(csv_line(row), c.row) << c.what;
    EXPECT_EQ(row.size(), trial_header_rows(c.data)[2].size()) << c.what;
  }
  // PC sheet piles report the maximum moments.
  DesignData pc = project(0, 0, 0, 0);
  pc.YaitaJk.section_mode = 4;
  pc.HikaeJk.section_mode = 6;
  StepFiles{1}.write_for(work.path(), pc);
  TrialReadings pc_readings;
  ASSERT_EQ(read_trial_results(work.path(), pc, pc_readings), "");
  EXPECT_EQ(csv_line(trial_data_row(pc, 0.2, pc_readings)),
            "0.2,634.776,\"OUT\",1.28,1554.7,\"OUT\",104.895,\"OK\",1.799,4.304,2.2535,6,\"みなし得る\"");
  // The decided pile is 3.5 m long from a top 1.5 m above the tie: 2 m below the tie, short of lm1/2.
  DesignData d = project(0, 0, 0, 0);
  d.SekkeiJk.anchor_top_to_tie = 1.5;
  StepFiles{1}.write_for(work.path(), d);
  // HIKAE.TRL is replaced after write_for so that the other files stay valid. The decided
  // embedment becomes 3.5 - 1.5 = 2, below 2.2535, and the last cell changes to the text for a
  // pile that does not count as long.
  write(work / "HIKAE.TRL", {"HSGM2,104.895,170.5,295.0,1.799,0.000", "HNEIR,-3.304,-3.304,1.000,3.5"});
  TrialReadings r;
  ASSERT_EQ(read_trial_results(work.path(), d, r), "");
  EXPECT_EQ(csv_line(trial_data_row(d, 0.2, r)),
            "0.2,862.8,\"OUT\",1.28,1554.7,\"OUT\",170.5,\"OK\",1.799,4.304,2.2535,2,\"みなし得ない\"");
  // Coupled piles without negative friction end with one empty text.
  d = project(0, 2, 0, 0);
  StepFiles{1, false}.write_for(work.path(), d);
  ASSERT_EQ(read_trial_results(work.path(), d, r), "");
  EXPECT_EQ(csv_line(trial_data_row(d, 0.2, r)),
            "0.2,862.8,\"OUT\",1.28,1554.7,\"OUT\",84.7,99.2,2991.4,551.928,699.8,263.548,\"\"");
}

// The verdict is that of the section NEIRE tried last, in every situation it
// lists: the stress against its limit, or the moment for the sections checked by
// their moment; a value equal to its limit passes.
TEST(SeismicTrialTable, TheVerdictIsTheLastSectionsCheckInEverySituation) {
  // A ZDNMN record opens a new section, and the result of the section before it no longer counts:
  // 400.0 in the first does no harm when the second passes. The first number of that record
  // chooses the check, stress for 0 and moment for the 2 and 4 used here, while the project itself
  // stays the same. Moments are compared by size, so -300.000 passes against 300.000 and -300.001
  // fails. The verdict needs both the persistent and the variable record to pass.
  ScratchFolder work;
  const DesignData d = project(0, 1, 0, 0);
  struct Case {
    const char* what;
    Lines neire;
    bool passes;
  } cases[] = {
      {"passes, the variable stress at its limit",
       {"TRLSW,2", "ZDNMN,0,1520,\"SP-ⅡA\"", "ZSGM1,100.000,150.0,295.0", "ZSGM2,200.000,295.0,295.0"},
       true},
      {"an earlier section failed, the adopted one passes",
       {"TRLSW,2", "ZDNMN,0,1000,\"SP-Ⅱ\"", "ZSGM1,100.000,300.1,295.0", "ZSGM2,200.000,400.0,295.0",
        "ZDNMN,0,1520,\"SP-ⅡA\"", "ZSGM1,100.000,150.0,295.0", "ZSGM2,200.000,290.0,295.0"},
       true},
      {"no section passes: the last one fails in the variable situation",
       {"TRLSW,2", "ZDNMN,0,2270,\"SP-Ⅲ\"", "ZSGM1,100.000,100.0,295.0", "ZSGM2,700.000,308.4,295.0"},
       false},
      {"the persistent situation alone fails",
       {"TRLSW,2", "ZDNMN,0,2270,\"SP-Ⅲ\"", "ZSGM1,700.000,295.1,295.0", "ZSGM2,200.000,100.0,295.0"},
       false},
      {"a section checked by its moment passes",
       {"TRLSW,2", "ZDNMN,2,0,\"PC\"", "ZSGM1,-250.000,0.0,300.000", "ZSGM2,-300.000,0.0,300.000"},
       true},
      {"a section checked by its moment fails",
       {"TRLSW,2", "ZDNMN,4,0,\"PC\"", "ZSGM1,-250.000,0.0,300.000", "ZSGM2,-300.001,0.0,300.000"},
       false},
  };
  for (const Case& c : cases) {
    StepFiles{}.write_for(work.path(), d);
    write(work / "NEIRE.TRL", c.neire);
    TrialReadings r;
    ASSERT_EQ(read_trial_results(work.path(), d, r), "") << c.what;
    EXPECT_EQ(r.front_passes, c.passes) << c.what;
    const TrialRow row = trial_data_row(d, 0.2, r);
    // The verdict is the third cell, after the coefficient and the stress. The size is asserted
    // first so that a short row ends the test before it is indexed.
    ASSERT_GE(row.size(), 3u);
    EXPECT_EQ(row[2].text, c.passes ? "OK" : "OUT") << c.what;
  }
}

// The anchorage side's verdicts, each from its last member's records in every
// situation: a tie member and a wale pass only below their limits (as HIKAE adopts
// them), the wale of each side on its own; the anchor pile passes up to its limit.
TEST(SeismicTrialTable, TheTieWaleAndAnchorPileVerdictsAreTheirLastChecks) {
  // The limit is treated in two ways. A tie at 325.0 of 325.0 and a wale at 235.0 of 235.0 fail,
  // while an anchor pile at 295.0 of 295.0 passes. Making the comparisons uniform would break the
  // first two cases. In the wale case the anchorage side's records come first, so the side must be
  // taken from the index in the record and not from its position.
  ScratchFolder work;
  const DesignData d = project(0, 0, 1, 1);
  const Lines passing_tie = {"T_TA1,100.000,200.0,325.0,325.0,0.0", "T_TA2,150.000,324.9,325.0,325.0,0.0"};
  const Lines passing_wales = {"RSGM1,0,10.000,100.0,235.0", "RSGM2,0,20.000,200.0,235.0",
                               "RSGM1,1,10.000,100.0,235.0", "RSGM2,1,20.000,234.9,235.0"};
  const Lines passing_pile = {"HSGM1,50.000,100.0,295.0,0.500,0.000", "HSGM2,90.000,295.0,295.0,1.000,0.000"};
  auto join = [](std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    const char* what;
    Lines taihara, hikae;
    const char* verdicts;  // tie, front-side wale, anchorage-side wale, anchor pile
  } cases[] = {
      {"everything passes, the anchor pile at its limit", join({passing_tie, passing_wales}), passing_pile,
       "OK OK OK OK"},
      {"the tie at its limit fails", join({{"T_TA1,100.000,200.0,325.0,325.0,0.0", "T_TA2,150.000,325.0,325.0,325.0,0.0"},
                                           passing_wales}),
       passing_pile, "OUT OK OK OK"},
      {"an earlier rod failed, the adopted one passes",
       join({{"T_TA2,150.000,400.0,325.0,325.0,0.0"}, passing_tie, passing_wales}), passing_pile, "OK OK OK OK"},
      {"the anchorage-side wale fails in the persistent situation alone",
       join({passing_tie, {"RSGM1,1,10.000,235.0,235.0", "RSGM2,1,20.000,200.0,235.0"},
             {"RSGM1,0,10.000,100.0,235.0", "RSGM2,0,20.000,200.0,235.0"}}),
       passing_pile, "OK OK OUT OK"},
      {"the anchor pile fails in the persistent situation",
       join({passing_tie, passing_wales}),
       {"HSGM1,50.000,295.1,295.0,0.500,0.000", "HSGM2,90.000,200.0,295.0,1.000,0.000"}, "OK OK OK OUT"},
      {"a section checked by its moment fails by its moment",
       join({passing_tie, passing_wales}),
       {"HDNMN,2,0,\"PC\"", "HSGM1,50.000,0.0,300.000,0.500,0.000", "HSGM2,-300.001,0.0,300.000,1.000,0.000"},
       "OK OK OK OUT"},
      {"an earlier section failed, the adopted one passes by its moment",
       join({passing_tie, passing_wales}),
       {"HDNMN,0,1520,\"SP-ⅡA\"", "HSGM2,90.000,400.0,295.0,1.000,0.000", "HDNMN,4,0,\"PC\"",
        "HSGM1,50.000,500.0,300.000,0.500,0.000", "HSGM2,-300.000,0.0,300.000,1.000,0.000"},
       "OK OK OK OK"},
  };
  for (const Case& c : cases) {
    StepFiles{}.write_for(work.path(), d);
    write(work / "TAIHARA.TRL", c.taihara);
    // The case supplies just the records that carry verdicts. HNEIR is added because the embedment
    // cells of an anchor pile row are read from it, and without it the reading could end in an
    // error before any verdict is formed.
    write(work / "HIKAE.TRL", join({{"HKESW,0,1"}, c.hikae, {"HNEIR,-3.304,-3.304,1.000,6"}}));
    TrialReadings r;
    ASSERT_EQ(read_trial_results(work.path(), d, r), "") << c.what;
    const TrialRow row = trial_data_row(d, 0.2, r);
    ASSERT_GE(row.size(), 12u);
    // With both wales present the cells are the coefficient, three for the front wall, then pairs
    // of value and verdict. The tie's verdict is therefore at 5, the wales' at 7 and 9, and the
    // anchor pile's at 11. Adding or dropping a column before them moves these indexes.
    EXPECT_EQ(row[5].text + " " + row[7].text + " " + row[9].text + " " + row[11].text, c.verdicts) << c.what;
  }
}

// The moment is set to the right in 12 places and the displacement in 7. A longer number, such as
// 1234567.890123 with its 14 characters, is printed whole and widens the line. For coupled piles
// the front pile's displacement comes from previous_anchor_horizontal and the rear pile's from
// anchor_horizontal. A slab adds nothing after the front wall's two lines.
TEST(SeismicTrialTable, MomentSummaryPerAnchorageType) {
  TrialReadings r;
  r.front_moment = 634.776;
  r.anchor_moment = 104.895;
  r.anchor_displacement = 1.799;
  r.front_pile_moment = 145.979;
  r.rear_pile_moment = -220.835;
  r.previous_anchor_horizontal = 0.79;
  r.anchor_horizontal = 0.81;
  EXPECT_EQ(moment_summary_lines(project(0, 0, 0, 0), r),
            (Lines{"Mmax(kN･m/m)", "     634.776", "Mmax(kN･m/m) δ(cm)", "     104.895  1.799"}));
  DesignData piles = project(0, 0, 0, 0);
  piles.HikaeJk.section_mode = 7;
  EXPECT_EQ(moment_summary_lines(piles, r)[2], " Mmax(kN･m)  δ(cm)");
  EXPECT_EQ(moment_summary_lines(project(0, 2, 0, 0), r),
            (Lines{"Mmax(kN･m/m)", "     634.776", "(前)Mmax(kN･m) δH(cm)", "     145.979   0.79",
                   "(後)Mmax(kN･m) δH(cm)", "    -220.835   0.81"}));
  EXPECT_EQ(moment_summary_lines(project(0, 1, 0, 0), r), (Lines{"Mmax(kN･m/m)", "     634.776"}));
  r.front_moment = 1234567.890123;
  EXPECT_EQ(moment_summary_lines(project(0, 3, 0, 0), r)[1], "1234567.890123");
}

// Coupled piles with a front-side wale are used because they need nearly every kind of record.
// Each message names the file and the record or value, and the text is compared whole. A side
// index of 7 must be refused before it is used to pick a wale.
TEST(SeismicTrialTable, AMissingFileRecordOrValueIsNamedInsteadOfKeepingTheLastStep) {
  ScratchFolder work;
  const DesignData d = project(0, 2, 1, 0);
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    const char* error;
  } cases[] = {
      {"no KH_TFSDT.DAT", [](auto& w) { std::filesystem::remove(w / "KH_TFSDT.DAT"); }, "KH_TFSDT.DAT を読み込めません。"},
      {"no NEIRE.TRL", [](auto& w) { std::filesystem::remove(w / "NEIRE.TRL"); }, "NEIRE.TRL を読み込めません。"},
      {"short KH_HFSDT.DAT", [](auto& w) { write(w / "KH_HFSDT.DAT", {"1", "2", "3", "4", "5"}); },
       "KH_HFSDT.DAT の値が足りません（6個必要です）。"},
      {"no HNEGA although the switch is on",
       [](auto& w) {
         write(w / "HIKAE.TRL", {"HSGM2,1,2,3,4,5", "HSGM2,1,2,3,4,5", "HSJSW,1,1,1", "HSIJ2,1,2,3,4"});
       },
       "HIKAE.TRL に HNEGA のレコードがありません。"},
      {"only the front pile's HSGM2", [](auto& w) { write(w / "HIKAE.TRL", {"HSGM2,1,2,3,4,5"}); },
       "HIKAE.TRL に HSGM2 のレコードがありません。"},
      {"a short ZSGM2", [](auto& w) { write(w / "NEIRE.TRL", {"ZSGM2,634.776"}); },
       "NEIRE.TRL の ZSGM2 のレコードに値2がありません。"},
      {"no wale of the front-wall side", [](auto& w) { write(w / "TAIHARA.TRL", {"T_TA2,1,2,3,4,5"}); },
       "TAIHARA.TRL に 前面矢板側の RSGM2 のレコードがありません。"},
      {"a side index beyond the wales", [](auto& w) { write(w / "TAIHARA.TRL", {"T_TA2,1,2,3,4,5", "RSGM2,7,1,2,3"}); },
       "TAIHARA.TRL の RSGM2 のレコードの側の番号が不正です。"},
  };
  for (const Case& c : cases) {
    // A complete set is written before each damage. This brings back the files an earlier case
    // removed or shortened, so the one error reported belongs to the present case.
    StepFiles{}.write_for(work.path(), d);
    c.damage(work.path());
    TrialReadings r;
    EXPECT_EQ(read_trial_results(work.path(), d, r), c.error) << c.what;
  }
}

// ---- proposed model -------------------------------------------------------------

GammaJkRecord factors() {
  GammaJkRecord g;
  g.stress.structural_analysis = {9, 9, 1.1, 9};
  g.tie_member.structural_analysis = {9, 9, 1.2, 9, 9};
  g.anchor_pile.structural_analysis = {9, 1.2, 9, 9};
  return g;
}

// The nine results change their meaning with the anchorage type. For a single anchor pile r[4] is
// its moment and r[5] its displacement in metres. For coupled piles r[4] and r[5] are the moments
// of the front and rear pile, r[6] is the displacement, and r[7] and r[8] are the axial forces.
// Stresses are rounded to one decimal and displacements, given in centimetres, to three.
TEST(ProposedTrial, DesignValuesByHand) {
  // The rounding switch is a global that the rounded results here depend on, so it is set before
  // anything is calculated.
  AppState.rounding_switch = 0;
  ProposedTrialReadings in;
  in.front_modulus = 1410;
  in.anchor_modulus = 689;
  in.tie_area = 706.86;
  in.piles = {2923, 2923, 0.02029, 0.02029};
  in.r = {-150.25, 120, 0.0123456, 250, -80, 0.00456, 0.00789, 500, -300};
  ProposedTrialValues v;
  ASSERT_EQ(proposed_design_values(project(0, 0, 0, 0), factors(), in, v), "");
  EXPECT_DOUBLE_EQ(v.front_stress, 117.2);        // 150.25 x 1.1 x 10^6 / 1410 / 1000 = 117.216
  EXPECT_DOUBLE_EQ(v.front_displacement, 1.235);  // 0.0123456 x 100
  EXPECT_DOUBLE_EQ(v.tie_value, 424.4);           // 250 x 1.2 x 1000 / 706.86 = 424.412
  EXPECT_DOUBLE_EQ(v.anchor_stress, 139.3);       // 80 x 1.2 x 10^6 / 689 / 1000 = 139.332
  EXPECT_DOUBLE_EQ(v.anchor_displacement, 0.456);
  EXPECT_EQ(csv_line(proposed_data_row(project(0, 0, 0, 0), 0.13, v)), "0.13,117.2,1.235,424.4,139.3,0.456");

  // The larger magnitude of the two moments; other tie members: force x γt.
  in.r[1] = -160;
  // The front wall's moment is now 160, because -160 is larger in size than -150.25. With a tie
  // bar the value is the force times its factor, 250 x 1.2 = 300, and the tie area is not used.
  DesignData coupled = project(0, 2, 0, 0);
  coupled.TaiJk.tie_type = TaiJkRecord::kTieBar;
  ASSERT_EQ(proposed_design_values(coupled, factors(), in, v), "");
  EXPECT_DOUBLE_EQ(v.front_stress, 124.8);  // 160 x 1.1 x 10^6 / 1410 / 1000 = 124.823
  EXPECT_DOUBLE_EQ(v.tie_value, 300);       // 250 x 1.2
  // (500 x 1000 / 0.02029 / 10^6 + (-80) x 10^6 / 2923 / 1000) x 1.2 = -3.271
  EXPECT_DOUBLE_EQ(v.front_pile_stress, -3.3);
  // (-300 x 1000 / 0.02029 / 10^6 + 0.00456 x 10^6 / 2923 / 1000) x 1.2 = -17.741
  EXPECT_DOUBLE_EQ(v.rear_pile_stress, -17.7);
  EXPECT_DOUBLE_EQ(v.pile_displacement, 0.789);
  EXPECT_EQ(csv_line(proposed_data_row(coupled, 0.2, v)), "0.2,124.8,1.235,300,-3.3,-17.7,0.789");
}

// Each divisor is set to zero on its own, and the message must name the member it belongs to. The
// piles array holds the two section moduli first and the two areas after them, front before rear,
// so index 1 is the rear pile's modulus and index 2 the front pile's area.
TEST(ProposedTrial, AZeroDivisorEndsTheStepNamingIt) {
  ProposedTrialReadings base;
  base.front_modulus = 1410;
  base.anchor_modulus = 689;
  base.tie_area = 706.86;
  base.piles = {2923, 2923, 0.02029, 0.02029};
  struct Case {
    int type;
    std::function<void(ProposedTrialReadings&)> zero;
    const char* error;
  } cases[] = {
      {0, [](auto& r) { r.front_modulus = 0; }, "前面矢板の断面係数が 0 のため、設計値を計算できません。"},
      {0, [](auto& r) { r.tie_area = 0; }, "タイ材の断面積が 0 のため、設計値を計算できません。"},
      {0, [](auto& r) { r.anchor_modulus = 0; }, "控え工の断面係数が 0 のため、設計値を計算できません。"},
      {2, [](auto& r) { r.piles[1] = 0; }, "後杭の断面係数が 0 のため、設計値を計算できません。"},
      {2, [](auto& r) { r.piles[2] = 0; }, "前杭の断面積が 0 のため、設計値を計算できません。"},
  };
  for (const Case& c : cases) {
    ProposedTrialReadings in = base;
    c.zero(in);
    ProposedTrialValues v;
    EXPECT_EQ(proposed_design_values(project(0, c.type, 0, 0), factors(), in, v), c.error);
  }
}

TEST(ProposedTrial, TheFrameResultSkipsTheEmbedmentAndQuotesTheSolversError) {
  ScratchFolder work;
  const auto result = work.path() / "岸壁_pari.TXT";
  const auto error_file = work.path() / "ERROR.txt";
  // The file starts with seven numbers, one to a line, then a blank line and a table. The fourth
  // argument chooses where reading starts. With 1 the first number, the embedment, is skipped and
  // r[0] is 221.4969. With 2 it is kept and r[0] is 12.5, which moves everything after it by one
  // place.
  write(result, {"  0.1250000E+02", "  0.2214969E+03", " -0.2067446E+03", "  0.4144555E-02", "  0.1972155E+03",
                 "  0.5327166E+02", "  0.9174122E-02", "", "       h(m)           U(m)"});
  ProposedTrialReadings in;
  ASSERT_EQ(read_frame_result(result, error_file, project(0, 0, 0, 0), 1, in), "");
  EXPECT_EQ(in.r[0], 221.4969);
  EXPECT_EQ(in.r[5], 0.009174122);
  ASSERT_EQ(read_frame_result(result, error_file, project(0, 0, 0, 0), 2, in), "");
  EXPECT_EQ(in.r[0], 12.5);
  EXPECT_EQ(in.r[5], 53.27166);
  EXPECT_EQ(in.solver_warning, "");
  // A result the solver wrote although its iteration did not settle: the row says so.
  write(error_file, {"(WARNING)-地盤ばねの繰返し計算が200回で収束していません."});
  ASSERT_EQ(read_frame_result(result, error_file, project(0, 0, 0, 0), 2, in), "");
  EXPECT_EQ(in.r[0], 12.5);
  EXPECT_EQ(in.solver_warning, "(WARNING)-地盤ばねの繰返し計算が200回で収束していません.");
  // The divisors only have to differ from zero here, since the test looks at the warning. It
  // passes from the readings to the values and becomes a seventh cell after the usual six.
  in.front_modulus = in.anchor_modulus = in.tie_area = 1000;
  ProposedTrialValues values;
  ASSERT_EQ(proposed_design_values(project(0, 0, 0, 0), factors(), in, values), "");
  const TrialRow row = proposed_data_row(project(0, 0, 0, 0), 0.1, values);
  ASSERT_EQ(row.size(), 7u);
  EXPECT_EQ(csv_line({row.back()}), "\"(WARNING)-地盤ばねの繰返し計算が200回で収束していません.\"");
  // Coupled piles need nine values.
  write(error_file, {"収束しませんでした。"});
  // Seven numbers do for the six values of an anchor pile but not for the nine of coupled piles.
  // The text of ERROR.txt is added below the message, so the solver's reason is kept for a short
  // result and for a missing one.
  EXPECT_EQ(read_frame_result(result, error_file, project(0, 2, 0, 0), 2, in),
            "岸壁_pari.TXT の値が足りません（9個必要です）。\nERROR.txt: 収束しませんでした。");
  std::filesystem::remove(result);
  EXPECT_EQ(read_frame_result(result, error_file, project(0, 0, 0, 0), 2, in),
            "岸壁_pari.TXT がありません。\nERROR.txt: 収束しませんでした。");
}

TEST(ProposedTrial, HeaderRowsPerAnchorageType) {
  EXPECT_EQ(csv_line(proposed_header_rows(project(0, 0, 0, 0))[0]), R"~("","前面矢板","","タイ材","控え工（控え矢板・直杭）")~");
  EXPECT_EQ(csv_line(proposed_header_rows(project(0, 0, 0, 0))[2]),
            R"~("設計震度","応力度","天端変位量","応力度","応力度","天端変位量")~");
  EXPECT_EQ(csv_line(proposed_header_rows(project(0, 2, 0, 0))[1]), R"~("","","","","前杭","後杭")~");
  EXPECT_EQ(csv_line(proposed_header_rows(project(0, 2, 0, 0))[2]),
            R"~("設計震度","応力度","天端変位量","応力度","応力度","応力度","変位量")~");
  DesignData slab = project(0, 3, 0, 0);
  slab.TaiJk.tie_type = TaiJkRecord::kTieRope;
  EXPECT_EQ(csv_line(proposed_header_rows(slab)[0]), R"~("","前面矢板","","タイ材","控え工（控え版）")~");
  EXPECT_EQ(csv_line(proposed_header_rows(slab)[2]), R"~("設計震度","応力度","天端変位量","降伏荷重","EPd","γa(APd+EAd)")~");
  // For a slab the data row stops after the tie's value, although the header goes on with two slab
  // columns. The frame supplies no values for them, so equal widths must not be assumed for this
  // type.
  EXPECT_EQ(proposed_data_row(slab, 0.1, {}).size(), 4u);
}

// ---- the loop ---------------------------------------------------------------------

// In-process stand-ins for the engines: each leaves the step's result files,
// scaled by the step, and ends with the code the case gives it at that step.
struct LoopRig {
  ScratchFolder work;
  DesignData data = project(0, 0, 1, 0);
  std::vector<std::string> log;
  std::vector<double> written_kh;
  std::map<std::pair<std::string, int>, int> codes;  // (program, step) -> exit code
  int step = 0;

  // The hooks rely on the order within a step. write_conditions comes first and moves the counter,
  // the programs run next, and read_row then takes the files they left. The counter starts at 1
  // for the first coefficient and serves both as the scale of the files and as the key for the
  // exit codes.
  TrialOutcome run(std::span<const double> coefficients) {
    TrialStepHooks hooks;
    hooks.write_conditions = [&](const DesignData& s) {
      ++step;
      written_kh.push_back(s.SindoJk.design_kh);
      return std::string();
    };
    hooks.programs = kSeismicTrialPrograms;
    hooks.runner = [&](std::string_view program) {
      log.push_back(std::string(program));
      // The files appear with HIKAE.EXE and whatever exit code the case gives it. A step that
      // HIKAE.EXE ends with a stop therefore has complete files in the folder, and the missing row
      // shows that the loop did not read them.
      if (program == "HIKAE.EXE") StepFiles{static_cast<double>(step)}.write_for(work.path(), data);
      RunResult result;
      result.status = RunResult::Status::Exited;
      // A pair of program and step that has no entry ends with 0, so a case lists nothing but its
      // failures.
      result.exit_code = codes.count({std::string(program), step}) ? codes[{std::string(program), step}] : 0;
      return result;
    };
    hooks.read_row = [&](const DesignData& s, TrialRow& row) {
      TrialReadings r;
      std::string error = read_trial_results(work.path(), s, r);
      if (error.empty()) row = trial_data_row(s, s.SindoJk.design_kh, r);
      return error;
    };
    return run_trial_loop(table(), trial_header_rows(data), data, coefficients, hooks);
  }
  std::filesystem::path table() const { return work.path() / "岸壁_KhTrl.CSV"; }
};

// Three header rows and three steps make six lines, and the readings scale by 1, 2 and 3, so a row
// repeated from an earlier step would show. The project computes its coefficient from factors and
// holds 0.33. Each step must use its own coefficient in place of that, and the caller's record
// must still hold 0.33 at the end.
TEST(SeismicTrialLoop, EachStepWritesItsCoefficientAndAppendsItsOwnRow) {
  LoopRig rig;
  rig.data.SindoJk.kh_input_mode = SindoJkRecord::kKhFromFactors;
  rig.data.SindoJk.design_kh = 0.33;
  const double coefficients[] = {0.1, 0.11, 0.12};
  const TrialOutcome outcome = rig.run(coefficients);
  EXPECT_EQ(outcome.end, TrialOutcome::End::Completed);
  EXPECT_EQ(outcome.rows, 3);
  EXPECT_EQ(rig.written_kh, (std::vector<double>{0.1, 0.11, 0.12}));
  const Lines lines = lines_of(rig.table());
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "0.1,862.8,\"OUT\",1.28,1554.7,\"OUT\",389,\"OUT\",170.5,\"OK\",1.799,4.304,2.2535,6,\"みなし得る\"");
  EXPECT_EQ(lines[4], "0.11,1725.6,\"OUT\",2.56,3109.4,\"OUT\",778,\"OUT\",341,\"OUT\",3.598,7.608,4.507,12,\"みなし得る\"");
  EXPECT_EQ(lines[5], "0.12," + shortest_decimal(862.8 * 3) + ",\"OUT\",3.84," + shortest_decimal(1554.7 * 3) +
                          ",\"OUT\",1167,\"OUT\"," + shortest_decimal(170.5 * 3) + ",\"OUT\"," + shortest_decimal(1.799 * 3) + "," +
                          shortest_decimal(1 + 3.304 * 3) + "," + shortest_decimal(2.2535 * 3) + ",18,\"みなし得る\"");
  EXPECT_EQ(rig.data.SindoJk.design_kh, 0.33);
}

// Exit code 1 counts as a stop and not as a failure. The two finished rows stay in the table,
// three header rows and two steps making five lines, and no further program is started, so the log
// ends with the one that stopped. Whether the page is shown again depends on the program: it is
// for EPCALC.EXE and HIKAE.EXE and not for NEIRE.EXE.
TEST(SeismicTrialLoop, AProgramStoppingAtTheThirdStepKeepsTwoRows) {
  struct Case {
    const char* program;
    bool page_again;
  } cases[] = {{"EPCALC.EXE", true}, {"NEIRE.EXE", false}, {"HIKAE.EXE", true}};
  const double coefficients[] = {0.1, 0.2, 0.3, 0.4};
  for (const Case& c : cases) {
    LoopRig rig;
    rig.codes[{c.program, 3}] = 1;
    const TrialOutcome outcome = rig.run(coefficients);
    EXPECT_EQ(outcome.end, TrialOutcome::End::Stopped) << c.program;
    EXPECT_EQ(outcome.program, c.program);
    EXPECT_EQ(outcome.show_page_again, c.page_again) << c.program;
    EXPECT_EQ(outcome.rows, 2);
    EXPECT_EQ(lines_of(rig.table()).size(), 5u) << c.program;
    EXPECT_EQ(rig.log.back(), c.program);
  }
  // Another exit code is the run's own failure, named in its box.
  LoopRig rig;
  rig.codes[{"NEIRE.EXE", 3}] = 3;
  const TrialOutcome outcome = rig.run(coefficients);
  EXPECT_EQ(outcome.end, TrialOutcome::End::Failed);
  EXPECT_NE(outcome.message.find("設計震度 0.3 の計算で中止しました。"), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find("NEIRE.EXE"), std::string::npos) << outcome.message;
}

// The hooks are built here and not through rig.run, because the second step must end with exit
// code 0 and still leave an incomplete file. The rig lends its folder, project and table path. The
// table keeps three header rows and the first step's row, and the third coefficient is not run.
TEST(SeismicTrialLoop, AStepWhoseEngineLeftNoRecordEndsTheRunInsteadOfRepeatingTheLastRow) {
  LoopRig rig;
  TrialStepHooks hooks;
  const double coefficients[] = {0.1, 0.2, 0.3};
  int step = 0;
  hooks.write_conditions = [&](const DesignData&) {
    ++step;
    return std::string();
  };
  hooks.programs = kSeismicTrialPrograms;
  hooks.runner = [&](std::string_view program) {
    if (program == "HIKAE.EXE") {
      StepFiles{static_cast<double>(step)}.write_for(rig.work.path(), rig.data);
      // This replaces the good file just written for step 2 with its opening record alone, so
      // HSGM2 is missing although the program reported success.
      if (step == 2) write(rig.work.path() / "HIKAE.TRL", {"HKESW,0,1"});
    }
    RunResult result;
    result.status = RunResult::Status::Exited;
    result.exit_code = 0;
    return result;
  };
  hooks.read_row = [&](const DesignData& s, TrialRow& row) {
    TrialReadings r;
    std::string error = read_trial_results(rig.work.path(), s, r);
    if (error.empty()) row = trial_data_row(s, s.SindoJk.design_kh, r);
    return error;
  };
  const TrialOutcome outcome = run_trial_loop(rig.table(), trial_header_rows(rig.data), rig.data, coefficients, hooks);
  EXPECT_EQ(outcome.end, TrialOutcome::End::Failed);
  EXPECT_EQ(outcome.message, "設計震度 0.2 の計算で中止しました。\nHIKAE.TRL に HSGM2 のレコードがありません。");
  EXPECT_EQ(lines_of(rig.table()).size(), 4u);
}

// The factors multiply to 0.2 x 1.0 x 1.0 = 0.2, while the step asks for 0.15. step_design_data
// must give the same bytes as a project with 0.15 entered directly. Comparing with the unchanged
// factors project as well proves that the coefficient reaches the file, since otherwise the first
// comparison could hold for any value. The other records are shared by the three writes, so they
// cannot cause a difference.
TEST(SeismicTrialLoop, AProjectComputingItsCoefficientStillWritesTheStepValue) {
  ScratchFolder work;
  DesignData factors_project;
  factors_project.SindoJk.kh_input_mode = SindoJkRecord::kKhFromFactors;
  factors_project.SindoJk.kh_factors = {0.2, 1.0, 1.0};
  factors_project.SindoJk.kh_digits = 3;
  DesignData direct = factors_project;
  direct.SindoJk.kh_input_mode = SindoJkRecord::kKhDirect;
  direct.SindoJk.design_kh = 0.15;
  ProjectInfoRecord info;
  GammaJkRecord gamma;
  FuryokuValues furyoku{9, 9, 9.8, 9.8};
  ASSERT_EQ(write_cal_dat(work.path() / "step.DAT", step_design_data(factors_project, 0.15), info, furyoku, gamma), "");
  ASSERT_EQ(write_cal_dat(work.path() / "direct.DAT", direct, info, furyoku, gamma), "");
  ASSERT_EQ(write_cal_dat(work.path() / "factors.DAT", factors_project, info, furyoku, gamma), "");
  EXPECT_EQ(read_file_bytes(work.path() / "step.DAT"), read_file_bytes(work.path() / "direct.DAT"));
  EXPECT_NE(read_file_bytes(work.path() / "step.DAT"), read_file_bytes(work.path() / "factors.DAT"));
}

}  // namespace
}  // namespace kpz::test
